#pragma once
// The mail-merge window's logic, without widgets: the merge table (this
// workstation's "Fusion"), built here for the origins "" (every client not
// withdrawn) and "E" (with two notice columns, optionally one row per case
// file chosen by notice cause and date), or handed over ready by the window
// that opens this one ("F" owed invoices, "P" programs and fees); the grid's
// rows under the e-mail filter and the order; marking by code and by ranges;
// and the merge: the marked rows become "Fusion1", the merge workbook
// c:\tornalw\fusion.xlsx is written and the letters are merged from the model
// (ModWord), or an e-mail is prepared to the rows' addresses.
//
//   combinar::FrmcombinarLogica l("E");
//   l.Carga();                    // drops and builds Fusion, rows without address
//   l.Marca(12);                  // Enter on client 12
//   l.MarcaRango(true, "1", "99999", "");
//   l.Opcion = combinar::Opcion::Correo; l.Tplan = "/home/ana/aviso.odt";
//   l.Combinar();

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace combinar {

// The selection of case files: notice causes and notice dates, both ends
// included (the values go to the statement as parameters).
struct CondicionExpedientes {
  int causaDesde = 0, causaHasta = 0;
  QDate fechaDesde, fechaHasta;
};

enum class Opcion { Ninguna, Correo, Email };

struct FilaRejilla {
  int cod = 0;
  QString nombre;
  int sel = 0;
};

// The texts of the window's messages.
QString MensajeSinPlantilla();
QString MensajeSinSeleccion();

class FrmcombinarLogica {
 public:
  // `tabla`: the merge table the opener prepared (origins "F" and "P"); empty
  // for this workstation's own.
  explicit FrmcombinarLogica(const QString& origen = {}, const QString& tabla = {});

  const QString& Origen() const { return origen_; }
  const QString& Tabla() const { return tabla_; }
  QString TablaMarcadas() const;

  // Loading: drops and builds the table (origins "" and "E"), rows without address.
  void Carga();
  void BorraTablaFusion();
  void CreaTablaFusion(const std::optional<CondicionExpedientes>& condicion);
  // The e-mail filter: only rows without address, only rows with one, or all.
  void FiltraEmail(bool sinDireccion, bool conDireccion);
  // Reloads the rows ordered by a grid column ("cod", "nombre" or "sel").
  void CargaRejilla(const QString& orden);
  const std::vector<FilaRejilla>& Filas() const { return filas_; }
  const QString& Orden() const { return orden_; }
  const QString& Filtro() const { return filtro_; }

  // The options.
  Opcion opcion = Opcion::Ninguna;
  bool chkCli = false;
  QString Tplan;
  void EligeOpcion(Opcion o);
  void PulsaChkCli(bool marcada);

  // Enter on a row: toggles every row of that code.
  void Marca(int cod);
  // The range panel: marks or unmarks codes from..to, with the print key when
  // not blank. False (after the message) when a bound is not a number or the
  // table has no print key.
  bool MarcaRango(bool marcar, const QString& desde, const QString& hasta, const QString& claImp);

  // The case-file selection (origin "E"): a condition rebuilds the table
  // with one row per selected case file; none rebuilds it without.
  void SeleccionExpedientes(const std::optional<CondicionExpedientes>& condicion);
  const std::optional<CondicionExpedientes>& Condicion() const { return condicion_; }

  // "Modificar Plantilla de Word": the structure workbook, then the model
  // opens in the desktop's word processor with the field names listed.
  bool ModificaPlantilla();
  // "Combinar". True when letters were written or the e-mail handed over.
  bool Combinar();

 private:
  QString orderBy() const;
  bool tieneColumna(const QString& columna);
  QString origen_, tabla_;
  QString filtro_, orden_ = QStringLiteral("cod");
  std::optional<CondicionExpedientes> condicion_;
  std::vector<FilaRejilla> filas_;
};

}  // namespace combinar
