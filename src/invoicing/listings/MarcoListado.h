#pragma once
// What every listing window of the invoicing side shares: the range fields
// and their opening values, the pickers behind Enter, the work table of this
// workstation (dropped and filled at every run), the formula arrays and the
// way out to the report engine. The windows keep only their own statements.
//
//   listados::Rangos r = listados::RangosIniciales();       // opening values
//   if (!listados::ValidaCampo(listados::Campo::SerieHasta, texto)) ...  // Enter
//   const QString t = listados::TablaTrabajo("emifac");       // "PC01emifac"
//   listados::LlenaTabla(t, "SELECT ... WHERE Fac_cod BETWEEN ? AND ?", {1, 10});
//   listados::VaciaFormulas(); listados::AnadeFormula("empresa", listados::FormulaEmpresa());
//   listados::Imprime()(t, "lemisql.rpt", true, ventana, t + ".serie," + t + ".fac_cod");

#include "db/Database.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class QBoxLayout;
class QHBoxLayout;
class QObject;
class QPushButton;
class QTableWidget;
class QWidget;

namespace listados {

// The ranges as the fields hold them (texts: the user types into them).
struct Rangos {
  std::array<QString, 2> fac{"1", "999999"};
  std::array<QString, 2> cli{"1", "999999"};
  std::array<QString, 2> age{"0", "999999"};
  std::array<QString, 2> ser{"00", "ZZ"};
  std::array<QDate, 2> fec;
};

// First and last day of today's month in the working year (MMain::Ejercicio);
// 29 February of a working year without it gives the 28th.
std::array<QDate, 2> MesDeTrabajo(const QDate& hoy = QDate::currentDate());
Rangos RangosIniciales(const QDate& hoy = QDate::currentDate());
// First and last day of today's month.
std::array<QDate, 2> MesActual(const QDate& hoy = QDate::currentDate());

// The range fields that look something up on Enter.
enum class Campo { Cliente, Agente, SerieDesde, SerieHasta, Concepto, Empleado };

// The pickers: each gets the field's text and gives the code chosen, empty
// when nothing was chosen. Default: the program's pickers (series without
// pro-forma ones). Tests replace them.
struct Selectores {
  std::function<QString(const QString&)> Cliente;
  std::function<QString(const QString&)> Agente;
  std::function<QString(const QString&)> Serie;
  std::function<QString(const QString&)> Concepto;
  std::function<QString(const QString&)> Empleado;
};
Selectores& Ganchos();

// Enter in a range field: a client or agent field that is empty or not a
// number opens its picker and takes its result; an empty series field opens
// the series picker and, when nothing is chosen, gets "00" (from) or "ZZ"
// (to) back. False when the Enter must not pass (the focus stays).
bool ValidaCampo(Campo campo, QString& texto);

// Shows the message with the information icon and the program's title.
void Aviso(const QString& texto);

// A whole-number bound typed in a range field; nothing when it is empty or
// not a number of the 32-bit range.
std::optional<std::int32_t> Numero(const QString& texto);

// The run's check of numeric ranges: each pair must hold two numbers. On the
// first one that does not, the message "El campo <nombre> debe ser
// numérico." is shown and false comes back, before any statement runs.
struct LimiteNumerico {
  QString nombre;
  const std::array<QString, 2>* textos;
  std::array<std::int32_t, 2>* valores;
};
bool LeeLimites(std::initializer_list<LimiteNumerico> limites);

// The work table of this workstation: the cleaned computer name and the
// base name ("emifac" -> "PC01emifac"), so that two workstations listing one
// company at once never print each other's rows.
QString TablaTrabajo(const QString& base);

// Drops the table (a missing one is no error) and creates it from the
// select with its bound values, on the company connection, as one unit.
void LlenaTabla(const QString& tabla, const QString& select, const db::Params& valores = {});

// The formula arrays of the report engine.
void VaciaFormulas();
void AnadeFormula(const QString& nombre, const QString& valor);
// "empresa": the open company's number, " - " and its name of 30 characters.
QString FormulaEmpresa();
// "IGIC": "S" under the Canary Islands tax, else "N".
QString FormulaIgic();
// "Período del <desde> al <hasta>." as the listings head their reports.
QString Periodo(const QDate& desde, const QDate& hasta);

// The month's name in Spanish and upper case ("MARZO"), whatever the
// system's language; empty outside 1 to 12.
QString MesMayusculas(int mes);

// A text column read as a whole number: its trimmed text when it holds
// digits only, else null (so a range test on it is false, never an error).
QString EnteroSql(const QString& columna);

// The bank number an entry of the company's bank list starts with: the
// whole number before " -" ("12 -BANCO" gives 12); -1 when there is none.
int NumeroBanco(const QString& entrada);

// The way to the report engine: work table, report file, preview flag,
// parent window, sort list; true when something was shown or printed.
// Default: MICrystal::ImprimeInforme on the company connection. Tests put
// the PDF export here.
using Impresion = std::function<bool(const QString& tabla, const QString& informe, bool preliminar, QWidget* padre,
                                     const QString& orden)>;
Impresion& Imprime();

// The preview grid: connection, title, query, hidden column ("" none), and
// the Courier font. Default: the invoice window's opener of "FrmVistaP".
struct VistaPrevia {
  QString titulo;
  QString consulta;
  QString ocultaColumna;
  bool courier = false;
};
std::function<void(const VistaPrevia&)>& MuestraVistaPrevia();

// A failure as the listing windows show it, with the critical icon and the
// program's title: a database error as "Error " + its number, a line break
// and its description; any other its text.
void ErrorBaseDatos(const std::exception& e);

// The grids of clients to mark (code first, the mark last): whole rows, one
// at a time, not editable, no row header; `filtro` watches its keys. The
// caller sizes the columns.
QTableWidget* RejillaMarcas(QWidget* padre, const QString& nombre, const QStringList& cabeceras, QObject* filtro);
// Refills such a grid with `filas` rows, the cells of row i from celdas(i),
// and puts the current row back on the code (column 0) it stood on, else on
// the first row.
void LlenaRejilla(QTableWidget* rejilla, int filas, const std::function<QStringList(int)>& celdas);
// Enter or a double click on the grid: `marca` marks or unmarks the code of
// the current row (a failure is shown), then `muestra` refills the grid and
// the grid keeps the focus. Nothing without a current row.
void MarcaFilaActual(QTableWidget* rejilla, const std::function<void(std::int32_t)>& marca,
                     const std::function<void()>& muestra);

// The window frame of every listing: while Desactiva is set, losing the
// activation sends it to the bottom of the window order
// (Mutilidades::AlFondoAlDesactivar); Esc closes it.
// Boton and FilaBotones build the button rows of the windows.
class VentanaListado : public QDialog {
  Q_OBJECT
  Q_PROPERTY(bool Desactiva MEMBER Desactiva)
 public:
  explicit VentanaListado(QWidget* parent = nullptr);
  bool Desactiva = true;

 protected:
  // A listing that stays in front instead answers false.
  virtual bool VaAlFondo() const { return true; }
  void keyPressEvent(QKeyEvent* e) override;

  // Adds a button to a row: object name, caption, tip (none when empty) and
  // what a click does.
  QPushButton* Boton(QBoxLayout* fila, const QString& nombre, const QString& rotulo, const QString& ayuda,
                     std::function<void()> accion);
  // The usual row: "&Aceptar" (Cmdaceptar) lists on screen, "&Imprimir"
  // (cmdImprimir, with its tip) prints, "&Salir" (Cmdsalir) closes;
  // `listar` gets true for the screen. The caller places the row.
  QHBoxLayout* FilaBotones(const QString& ayudaImprimir, std::function<void(bool)> listar);
  // The other usual row: "&Pantalla" (Cmdaceptar) previews, "&Impresora"
  // (`nombreImpresora`) prints, "&Salir" (`nombreSalir`) closes.
  QHBoxLayout* FilaPantalla(std::function<void(bool)> listar, const QString& ayudaPantalla = {},
                            const QString& ayudaImpresora = {}, const QString& ayudaSalir = {},
                            const QString& nombreImpresora = QStringLiteral("cmdImprimir"),
                            const QString& nombreSalir = QStringLiteral("Cmdsalir"),
                            const QString& nombrePantalla = QStringLiteral("Cmdaceptar"));
};

}  // namespace listados
