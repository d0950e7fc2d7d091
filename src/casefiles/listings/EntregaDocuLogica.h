#pragma once
// "Entrega de documentación" without its widgets: the case files of a range
// copied into this workstation's work table EntregaDocu (all marked), the
// marks, the delivery run with its list "lEntregaDocu.rpt", the person who
// received the documentation remembered per collaborator in Zerorivu.ini,
// the note line appended to the notes of the marked case files, and the
// certified-mail list for the postal operator: the template's sheet "Hoja1"
// with one row per marked case file whose client has a principal address,
// written as "C:\Tornalw\EnvioCorreos<n>.xlsx".

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class QWidget;

namespace casefiles::entrega {

// This workstation's EntregaDocu.
QString Tabla();

// The INI keys of the person who received documentation for a collaborator
// of a company: 12, 345 -> "12Nif345", "12Nombre345".
QString ClaveNif(int empresa, int colaborador);
QString ClaveNombre(int empresa, int colaborador);

// The note line: "*** Documentación entregada el día dd/mm/yyyy" (or "...
// enviada por correo certificado el día ..."), with " a <name> con Dni <nif>"
// when either is given, and CR LF at the end.
QString LineaNota(const QString& nif, const QString& nombre, const QDate& fecha, bool certificado);

// One row of the certified-mail list: the 22 cells by column (1-based).
struct RegistroCorreos {
  QString posicion, version = QStringLiteral("2018v002"), producto = QStringLiteral("S0003");
  int totalBultos = 1;
  QString bulto, nombre, apellido1, apellido2, empresa, direccion, numero, portal, bloque, escalera, piso, puerta,
      localidad, provincia, cp, referencia2;
  int peso = 50;
  QString fin = QStringLiteral("E");
};
// The columns the record fills, in field order (1, 2, 3, 14, 15 ... 186).
const std::vector<int>& ColumnasCorreos();
// "U" for a single row, else "C" first, "F" last and "R" between.
QString Posicion(int secuencia, bool ultima);

struct Campos {
  QString txtColaborador = QStringLiteral("0"), txtNomColaborador;
  QString txtExpeIni = QStringLiteral("1"), txtExpeFin = QStringLiteral("999999999");
  QDate txtFInicio, txtFFin;
  QString txtNifEntrega, txtNomEntrega;
  bool entregadoActivo = true;  // txtNifEntrega and txtNomEntrega available
  QDate txtFEntrega;
  bool chkNotaEntrega = true;
  bool cmdMarcar = true;  // pressed: "Desmar&car todos"
  bool Cmdaceptar = true, cmdImprimir = true, cmdCorreos = true;
  enum Foco { Ninguno, Colaborador, ExpeIni, FInicio, NifEntrega, FEntrega };
  int foco = Ninguno;
};

class EntregaDocuLogica {
 public:
  explicit EntregaDocuLogica(const QDate& hoy = QDate::currentDate());
  Campos& C() { return c_; }
  const Campos& C() const { return c_; }

  void ValoresIniciales();
  // Mode 0 collaborator, 1 numbers, 2 dates, 3 delivered-to tax number; all
  // of them with `todos`. The first group that fails ends the check.
  bool ValidaCampos(int modo, bool todos);
  bool ValidaNifEntrega();
  // Enter in the collaborator field: the check, the remembered person of the
  // collaborator (none for 0) and the selection.
  bool ConfirmaColaborador();
  // Rebuilds the work table from the fields (after checking every group) and
  // sets the buttons; the number of rows, -1 when the check failed.
  int CargaExpedientes();
  // The marks: one row toggled (not 0 -> 0, 0 -> 1); every row -1 or 0 as
  // the toggle button now stands (its caption follows).
  void MarcaFila(int nexp);
  void MarcaTodas();
  QString RotuloMarcar() const;
  bool HayMarcadas();
  // The remembered person of a collaborator, read into or written from the fields.
  void DatosEntregaIni(bool grabar, int colaborador);
  // "&Pantalla" (true) or "&Impresora" (false). True when the list was produced.
  bool RegistraEntrega(bool pantalla, QWidget* padre = nullptr);
  // Appends the line to the notes of every marked case file (with
  // `soloConDireccion`, only those whose client has a principal address), in
  // one transaction; the number of case files noted.
  int AnadeNotaEntrega(const QString& nif, const QString& nombre, const QDate& fecha, bool certificado,
                       bool soloConDireccion = false);

  // ---- the certified-mail list ----
  // The run of "&Fichero correos". True when the list was written.
  bool GeneraEnvioCorreos();
  // The first free name "C:\Tornalw\<base><n>.xlsx" (n empty, then 1 to
  // 250), a name taken as .xls or as .xlsx counting as taken; empty when all
  // are taken.
  static QString NombreLibre(const QString& base);
  // The template, "\Plantillas\PlantillaCorreos.xls" of the data folder.
  static QString Plantilla();
  // The path of the last list written.
  QString UltimoFichero() const { return ultimo_; }

  // What the run opens the list with (the desktop's program by default).
  std::function<bool(const QString&)> Abre;

 private:
  bool fechaEntregaValida();
  Campos c_;
  QDate hoy_;
  QString ultimo_;
};

// The cells of a worksheet of an .xls file, read with freexl: (row, column,
// value), 1-based, texts and numbers as they are stored. False (with the
// reason) when the file or the sheet cannot be read.
struct CeldaXls {
  int fila, columna;
  QVariant valor;
};
bool LeeHojaXls(const QString& fichero, const QString& hoja, std::vector<CeldaXls>& celdas, QString& error);
// The cells of the active worksheet of an open freexl handle, in row and
// column order (from 0), each with its value as LeeHojaXls gives it; a
// shared string (`comun`) is converted once and its cells share the text.
// `cada` returns false to stop, and so does this then.
bool RecorreCeldasXls(const void* libro,
                      const std::function<bool(unsigned fila, unsigned columna, const QVariant& valor, bool comun)>& cada);

}  // namespace casefiles::entrega
