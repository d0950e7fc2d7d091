#pragma once
// The invoice routines every part of the program goes through to make or
// change an invoice: the header and line records of CabFac and LinFac, the
// numbering by series and year, the totals by VAT (or IGIC) rate computed from
// the stored lines, the payment state, the deletion of an invoice with what
// hangs on it; beside them small shared helpers (progress window, record
// navigation, company banks, agent check, version, stock text, HTML export of
// a view, case-file settings, window openers, sibling programs).
//
// An invoice is named by series (text), year (16-bit) and number (32-bit).
// Statements run on the open company's connection (MMain::ConexionBDEmpresa)
// and the series on the main connection (MMain::ConexionPrincipal); every
// value enters them as a bound parameter. A new invoice takes its number and
// is written under it in one transaction (NumeraYGraba), so two workstations
// never get the same number. Errors of the database reach the caller.

#include "db/Database.h"
#include "db/RecordSave.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
namespace TnControl {
class TnEntrada;
}

namespace RutComu {

// ---- records -------------------------------------------------------------------

// The data of the invoice that a rectifying invoice corrects.
struct DatosRectificacion {
  std::int32_t EjerRecti = 0;
  QString SerRecti;
  std::int32_t NumFacRecti = 0;
  QString NumRecti;
  QVariant FechaRecti;  // a date; null or of 1900 or earlier: empty
  double BaseRecti = 0;
  double CuotaRecti = 0;
  double RecargoRecti = 0;
  QString ClaveRecti;
  QString TipoRecti;
};

// One invoice line as the callers of GrabaLineaDuderea fill it (the fields
// carry the names of the LinFac columns they feed).
struct LineaDuderea {
  QString serie;
  std::int16_t ejer = 0;
  std::int32_t Fac_cod = 0;
  std::int32_t Fac_Lin = 0;
  std::int32_t Con_cod = 0;
  QVariant Fac_dia;  // date of the line; empty as 01/01/1900
  double Fac_can = 0;
  QString Fac_des;
  double Fac_bas = 0;
  double Fac_dto = 0;
  double fac_iva = 0;
  double Fac_cuo = 0;
  double Fac_rec = 0;
  double fac_ret = 0;
  double Fac_cdto = 0;
  double Fac_biva = 0;
  double Fac_tli = 0;
  bool Fac_sup = false;
  std::int32_t Lin_exp = 0;
  QString Fac_ctaimp;
  QString Fac_ctatasa;
  std::int32_t Lin_car = 0;
  std::int32_t fac_deslin = 0;
  QString SinStock;  // "S": the line moves no stock (its delivery note moved it)
  std::int32_t Fac_CEmp = 0;  // employee code (Empleados.Emp_Cod)
  QVariant Fac_ExpFec;
  QString Fac_ExpRef;
  QString Fac_TipoOper;
  QString Fac_DesOper;
  QString Fac_InfAdicional;
  QString Fac_oper;  // written by the 2020 edition only
};

// Inserts the header of an invoice typed in the invoice window: every total
// 0, the states empty, the year the working year (MMain::Ejercicio).
void InsertaCabeceraDuderea(std::int32_t numero, const QString& serie, std::int32_t cliente,
                            const QVariant& fecha, const QVariant& vencimiento, std::int32_t colaborador,
                            std::uint8_t banco, const DatosRectificacion& recti, const QString& tipoVenta,
                            const QString& tipoVentaTexto, const QVariant& periodoInicio,
                            const QVariant& periodoFin);

// Inserts the header of a generated invoice whose lines are stored already,
// with the totals computed from them; the expense-posting state is "G" when
// the client keeps an accounting company of its own.
void GrabaDudereaCalculada(std::int32_t numero, const QString& serie, std::int16_t ejer, std::int32_t cliente,
                           const QVariant& fecha, const QVariant& vencimiento, std::int32_t colaborador,
                           std::uint8_t banco, std::int32_t expediente, const QString& tipoVenta,
                           const QString& tipoVentaTexto);

struct LineaTotales;
// The same, for a run that knows the counted lines it has just written (as
// CalculaTotales would read them back, in line order): the totals are taken
// from them instead of reading the lines again.
void GrabaDudereaCalculada(std::int32_t numero, const QString& serie, std::int16_t ejer, std::int32_t cliente,
                           const QVariant& fecha, const QVariant& vencimiento, std::int32_t colaborador,
                           std::uint8_t banco, std::int32_t expediente, const QString& tipoVenta,
                           const QString& tipoVentaTexto, const std::vector<LineaTotales>& lineas);

// Inserts (nueva) or updates one line, then records its stock movement unless
// SinStock is "S", quantity and concept are both 0, or the line comes from a
// case file.
void GrabaLineaDuderea(bool nueva, const LineaDuderea& linea);

// Whether the client keeps an accounting company of its own (EmpCon > 0).
bool ClienteTieneEmpresaConta(std::int32_t cliente);

// The standing notes of a client or supplier (`tabla` NotCli or NotProv, one
// row per party) as a window showed them (`leidas`) and as edited: the row is
// written (created, or removed when emptied) in one transaction holding the
// party, unless the stored notes changed meanwhile at another workstation or
// the party is gone; then nothing is written and the refusal is returned to
// show ("<quien> ... modificado por otro usuario", "El cliente 12 ya no
// existe..."). Empty when saved.
QString GrabaNotasParte(db::Connection& c, const QString& tabla, std::int32_t parte, const QString& leidas,
                        const QString& nuevas, const QString& quien);

// The invoice (CabFac) as the parent of the rows that belong to it (its
// notes, its aux data), named "La duderea <serie>/<número>".
db::ParentRecord PadreDuderea(const QString& serie, int ejer, std::int32_t codigo);
// What tells the invoice apart from another one given its number once it is
// deleted: its client and date as stored now (empty when there is none). A
// window keeps it from its load and holds the invoice so at the save.
db::Record IdentidadDuderea(db::Connection& c, const QString& serie, int ejer, std::int32_t codigo);
db::ParentRecord PadreDuderea(const QString& serie, int ejer, std::int32_t codigo, const db::Record& leida);

// ---- numbering -------------------------------------------------------------------

// The next number of the series in the working year (the year before it with
// anteriorEjercicio): the greater of ser_numfac + 1 and the highest stored
// number + 1; 0 for an empty series. `descripcion` gets " " + Ser_Des (empty
// without a series row); `tipo` gets Ser_Tipo only when the row exists.
std::int32_t SiguienteNumeroDuderea(const QString& serie, QString& descripcion, bool anteriorEjercicio,
                                    QString& tipo);

// Type of the series in the year; empty when the series is empty or has no
// row. `descripcion` gets " " + Ser_Des.
QString TipoSerie(const QString& serie, std::int16_t ejer, QString& descripcion);

// Takes the next number of the series in the working year and runs `graba`
// with it (which writes the invoice: header, or lines then header) in one
// transaction on the company connection that holds the numbering of CabFac,
// so that another workstation asking at the same moment waits and then gets
// the next number. Returns the number; 0 (and nothing run) for an empty series.
std::int32_t NumeraYGraba(const QString& serie, const std::function<void(std::int32_t numero)>& graba);

// ---- totals ----------------------------------------------------------------------

// The eight buckets a header keeps its breakdown in, by the rate they are named after.
enum Tramo : int { T16, T18, T21, T10, T7, T8, T4, T0, NumTramos };
inline constexpr std::array<int, NumTramos> kTipoTramo = {16, 18, 21, 10, 7, 8, 4, 0};

// The totals of one invoice: 43 amounts, each stored in the CabFac column of
// its name with the prefix "fac_". The 0 bucket has no quota nor surcharge.
struct TotalesDuderea {
  double Bas = 0, Dto = 0, Rec = 0, Ret = 0, Tot = 0;
  std::array<double, NumTramos> BasT{};  // Bas16 ... Bas0
  std::array<double, NumTramos> CuoT{};  // Cuo16 ... Cuo4 (Cuo0 always 0)
  std::array<double, NumTramos> RecT{};  // Rec16 ... Rec4 (Rec0 always 0)
  std::array<double, NumTramos> RetT{};  // Ret16 ... Ret0
  std::array<double, NumTramos> BrT{};   // Br16 ... Br0
  // The first exact sum (a base at the company's decimals, the total at
  // cents) that no double holds, as the message that names it and the
  // limit; empty when every one is held (db::importes::cabeExacto).
  QString NoCabe;
};

// Throws NoCabe's message, when there is one: every store of the header's
// totals asks it first, so no figure is stored as another.
void CompruebaLimitesTotales(const TotalesDuderea& t);

// The amount a column takes, by the column's name without "fac_" ("Bas16",
// "cuo21", "Tot", "br0"...), letter case aside. Throws std::out_of_range for
// a name that is no field.
double CampoTotales(const TotalesDuderea& t, const QString& nombre);

// Where CampoTotales finds a name's amount, found once for a statement that
// writes the same columns for many invoices: a single amount, or one bucket
// of a table. Throws std::out_of_range as CampoTotales does.
struct LugarTotales {
  double TotalesDuderea::*escalar = nullptr;
  std::array<double, NumTramos> TotalesDuderea::*tabla = nullptr;
  int tramo = 0;
  double de(const TotalesDuderea& t) const { return escalar ? t.*escalar : (t.*tabla)[size_t(tramo)]; }
};
LugarTotales LugarCampoTotales(const QString& nombre);

// The values of one counted line as the totals read them.
struct LineaTotales {
  double can = 0;                // fac_can
  std::optional<double> iva;     // fac_iva; null files the line nowhere
  double biva = 0, cdto = 0, ret = 0, rec = 0, tli = 0;
};
// Adds a line just written to the counted lines of its invoice, when the
// totals count it (a quantity, and not the text concept 9999).
void CuentaLinea(const LineaDuderea& linea, std::vector<LineaTotales>& contadas);

struct OpcionesTotales {
  bool igic = false;             // the company charges IGIC
  bool controlTasas = false;     // fee mode: fac_rec is a fee per unit
  bool clienteRegimenEspecial = false;  // GestionProveedores "S" and client VAT type 4
  bool redondeoLinea = false;    // each line's quota rounded to cents
};

// The bucket of a rate by the table of the company (VAT or IGIC); nullopt
// when it is in none.
std::optional<Tramo> TramoDeTipo(std::optional<double> iva, bool igic, bool clienteRegimenEspecial);

// Accumulates the lines into the record (every field but Tot added to) and
// assigns Tot. The pure part of the totals.
void AcumulaTotales(const std::vector<LineaTotales>& lineas, const OpcionesTotales& op, TotalesDuderea& t);

// Reads the counted lines of the invoice (concept other than 9999, quantity
// other than 0) and accumulates them with the company's settings; `entregas`
// gets the payments on account of the invoice. A client of 0 or less is taken
// from the stored header. CalculaTotales adds unrounded quotas;
// CalculaTotalesRedondeoLinea rounds each line's quota to cents.
void CalculaTotales(double& entregas, TotalesDuderea& t, std::int32_t numero, const QString& serie,
                    std::int16_t ejer, std::int32_t cliente);
void CalculaTotalesRedondeoLinea(double& entregas, TotalesDuderea& t, std::int32_t numero,
                                 const QString& serie, std::int16_t ejer, std::int32_t cliente);
// The same from the counted lines given (rounded per line when the company's
// e-invoicing is active, as GrabaDudereaCalculada picks), the payments read.
void CalculaTotalesDeLineas(double& entregas, TotalesDuderea& t, std::int32_t numero, const QString& serie,
                            std::int16_t ejer, std::int32_t cliente, const std::vector<LineaTotales>& lineas);

// Whether the client (or, for 0 or less, the client of the stored header) has
// VAT type 4.
bool TipoIvaCliente(std::int32_t numero, const QString& serie, std::int16_t ejer, std::int32_t cliente);

// Sum of the payments on account of the invoice in Entregas, rounded to cents.
double SumaEntregasDuderea(std::int32_t numero, const QString& serie, std::int16_t ejer);

// Computes the totals and stores them on the header in one UPDATE, with the
// payments on account, Fac_est emptied, Fac_EstCon "C" or "N" by
// `contabilizada`, and Fac_EstCGtos = estadoGastos unless it is "-1".
void ActualizaTotalesDuderea(std::int32_t numero, const QString& serie, std::int16_t ejer, bool contabilizada,
                             const QString& estadoGastos);
// The same store from the lines the invoice was just written with, not read
// back: those counted (concept not 9999, quantity not 0) in their line
// order, the header's client and the sum of its payments on account.
void ActualizaTotalesDudereaLineas(std::int32_t numero, const QString& serie, std::int16_t ejer,
                                   std::int32_t cliente, const std::vector<LineaTotales>& lineas, double entregas,
                                   bool contabilizada, const QString& estadoGastos);
// The same totals for a header written with them at once: the columns that
// store sets (the expenses state aside) and, appended to `valores` in their
// order, the values it would set. The client's VAT type is read by its code.
const QStringList& ColumnasTotalesDuderea();
void ValoresTotalesDudereaLineas(std::int32_t numero, const QString& serie, std::int16_t ejer, std::int32_t cliente,
                                 const std::vector<LineaTotales>& lineas, double entregas, bool contabilizada,
                                 QVariantList& valores);

// ---- deletion and payment state --------------------------------------------------

// Deletes the invoice and everything that hangs on it, and gives back their
// earlier state to the payments, delivery notes, case files and client
// charges it had absorbed; the cash entries that name it no longer do. All or
// nothing. An invoice another one rectifies, or that went into a bank
// remittance, is not deleted: the result is the message that says why (empty
// when deleted). `leida`: the invoice's identity as the window or list read
// it (IdentidadDuderea): the invoice is held by it first (db::deleteRecord),
// then judged; one deleted meanwhile, or another one under its number now,
// is refused so; empty (no invoice stood under the number when read):
// nothing to delete, nothing raised. Nothing is shown here: the caller shows the message once its
// unit of work is over.
[[nodiscard]] QString BorraDuderea(std::int32_t numero, const QString& serie, std::int16_t ejer,
                                   const db::Record& leida);

// The invoices a deletion judges and releases: a condition on the headers of
// CabFac under the alias `sel`, with its parameters. The single deletion and
// the range deletion send the same statements, each with its own selection.
struct SeleccionDudereas {
  QString condicion;
  QVariantList parametros;
};
SeleccionDudereas LaDuderea(std::int32_t numero, const QString& serie, std::int16_t ejer);

// The first selected invoice (by series and number) that may not be deleted,
// with why ("La Duderea no se puede borrar. ..."); empty motivo when all may.
// One query per kind of reason over the whole selection.
struct DudereaRechazada {
  std::int32_t numero = 0;
  QString serie;
  QString motivo;
};
DudereaRechazada PrimeraQueNoSePuedeBorrar(db::Connection& c, const SeleccionDudereas& seleccion);

// Why the invoice cannot be deleted ("La Duderea no se puede borrar. ..."),
// or empty. BorraDuderea asks it again inside its own unit.
QString MotivoNoBorrarDuderea(db::Connection& c, std::int32_t numero, const QString& serie, std::int16_t ejer);

// What BorraDuderea gives back or removes of the rows that name the selected
// invoices outside their own (case files, cash entries, the charges' history,
// posting errors), one statement per table. Run before the invoices' lines go
// (a case file is found through them too), inside the caller's unit. The
// range deletion runs it over its selection.
void LiberaLoQueNombranLasDudereas(db::Connection& c, const SeleccionDudereas& seleccion);
void LiberaLoQueNombraLaDuderea(db::Connection& c, std::int32_t numero, const QString& serie, std::int16_t ejer);

// The tables that name an invoice by series, number and year, with what the
// deletion does with their rows: "borra" (deleted with it), "libera" (given
// back their state before the invoice) or "rechaza" (a row stops it).
struct TablaDeLaDuderea {
  QString tabla;
  QString trato;
};
const std::vector<TablaDeLaDuderea>& TablasDeLaDuderea();

// The payment state that the total, the amount paid and the previous state
// give, and whether Fac_Ent is written (and with what).
struct EstadoPago {
  QString estado;
  bool grabaEntregas = false;
  double entregas = 0;
};
EstadoPago DecideEstadoPago(double total, double entregas, const QString& estadoAnterior);
void ActualizaEstadoPago(std::int32_t numero, const QString& serie, std::int16_t ejer, double total,
                         double entregas, const QString& estadoAnterior);
// After a cash-desk payment of the invoice was removed: totals again, then the state.
void ActualizaPagoDesdeCaja(std::int32_t numero, const QString& serie, std::int16_t ejer);

// ---- progress and navigation -------------------------------------------------------

void MuestraProgreso(bool mantener, const QString& texto, bool yaAbierto);

// Key of the next (adelante) or previous record of the table; 0 at either end,
// after the message "LLegamos al último registro." / "LLegamos al primer
// Registro.". Table, key column and extra condition are the program's own
// texts, never a user's.
std::int32_t NavegaRegistro(const QString& tabla, const QString& clave, db::Connection& conexion,
                            std::int32_t actual, bool adelante, const QString& condicion, bool permisos);

// Previous or next invoice of the series across years, by (year, number);
// `ejer` receives the year of the invoice found. 0 at either end.
std::int32_t NavegaDuderea(std::int32_t actual, const QString& serie, std::int16_t& ejer,
                           db::Connection& conexion, bool adelante);

// ---- lookups and lists --------------------------------------------------------------

// The entries of the open company's banks: "1 -NAME-ES91***051332 [572.001]".
QStringList BancosEmpresa(bool todos, bool soloNumericos);
void CargaBancosEmpresa(QComboBox* lista, bool todos, bool soloNumericos);
void CargaBancosEmpresa(QListWidget* lista, bool todos, bool soloNumericos);

// Checks the agent code typed in a client card and shows the agent's name
// ("EL MISMO" when it is the client itself).
bool ValidaColaborador(TnControl::TnEntrada* colaborador, QLabel* nombre, TnControl::TnEntrada* cliente);
// The same routine under the name the client cards call it by.
inline bool CargaColaboradores(TnControl::TnEntrada* colaborador, QLabel* nombre, TnControl::TnEntrada* cliente) {
  return ValidaColaborador(colaborador, nombre, cliente);
}

bool FaltaDireccion(const QString& nif, std::int32_t ndir);
QString LeeVersion();
void TextoStock(std::int32_t concepto, QLabel* etiqueta, bool ocultar);
// "   Stock: " + the stock in "#,##0.00" right-aligned in ten characters.
QString TextoDeStock(double stock);

// ---- HTML table, case-file settings, openers --------------------------------------------

// A column of the view that TablaHtml writes.
struct ColumnaVista {
  bool visible = true;
  QString caption;
  QString campo;  // the recordset field it shows
  QHash<QString, QString> valores{};  // a stored value written by name, as the view shows it
};
// Writes the view (its visible columns over the records) as an HTML table in
// Windows-1252, replacing the file; leaves the recordset on its first record.
void TablaHtml(const std::vector<ColumnaVista>& columnas, db::Recordset& rs, const QString& titulo,
               const QString& fichero);

void CargaConfigExpedientes(std::int32_t& empleado, std::int32_t& tasasTransferencia,
                            std::int32_t& tasasMatriculacion, std::int32_t& honorarios,
                            std::int32_t& honorarios2);

// The windows the openers show. Each entry is the window's own opening, filled
// when the window exists; until then a stand-in with the window's caption.
struct Ventanas {
  std::function<void()> DireccionesDudereacion;  // frmDirFac, modal
  std::function<void()> Empleados;               // frmEmpleados, modal
  std::function<void(const QString& valor, const QString& tag)> Empresa;  // Frmempresa, modeless
  std::function<void(std::int32_t cod)> TiposCliente;  // frmCliTipo, modal
  std::function<void(const QString& tag)> Sobres;      // frmlSobExp, modeless
  std::function<void()> ImpresionGestiones;            // frmLImpGest, modeless
  // frmMod620, modeless: the regional variant, and the case file (0 none)
  // with the date of its procedure (null none).
  std::function<void(const QString& tipo, std::int32_t expediente, const QDate& fecha)> Modelo620;
  // frmCodEmpleado, modal: the code accepted, or "" when left without accepting.
  std::function<QString(const QString& codigoEmpleado)> CodigoEmpleado;
  // The client picker (list "Selección de Clientes"): the text typed, the two
  // conditions on Clientes; returns the code accepted ("" none, "-1" list
  // closed) and leaves the client's name in `nombre`.
  std::function<QString(const QString& texto, const QString& condicion, const QString& condicion2,
                        QString& nombre)>
      EligeCliente;
  // frmDesgloseMov "Desglose de Movimientos", modal: the movements of one
  // concept (its code as text and its description) within the period.
  std::function<void(const QString& codcon, const QString& descripcion, const QDate& fini, const QDate& ffin)>
      DesgloseMovimientos;
  // The help viewer on a manual: a PDF path, optionally ending in
  // "#page=<n>" (ModPdf.AbrePdfAyuda).
  std::function<void(const QString& pdf)> AbrePdfAyuda;
};
Ventanas& Aperturas();
// The stand-ins and the built-in client lookup.
Ventanas AperturasProvisionales();

void AbreDireccionesDudereacion();
void AbreEmpleados();
void AbreEmpresa();
void AbreTiposCliente();
void AbreSobres(const QString& expediente);
void AbreImpresionGestiones();
void AbreModelo620();
// The "Tipo" model 620 opens with: "G" Galicia, "CM" Castilla-La Mancha, "R".
QString TipoModelo620();
void CambiaEmpleado(QString& codigo);
// The invoicing manual in the program folder, at a page (none when 0):
// "<RutaPrograma>\Vazide\ManualDuderea09.pdf#page=<n>".
QString ManualDuderea(int pagina);
// Opens the invoicing manual at that page through the help viewer.
void AbreManual(int pagina);

// ---- sibling programs ------------------------------------------------------------------------

// Starts a program detached: the program path (local) and its arguments, no
// shell. Tests replace it to record what would start.
using ArrancaProceso = std::function<bool(const QString& programa, const QStringList& argumentos)>;
ArrancaProceso EstableceArranque(ArrancaProceso arranque);

bool ExisteCarpetaAplicacion(std::uint8_t aplicacion, const QString& base);
bool ExistePrograma(const QString& base, const QString& relativa);
// The relative path of a program's executable for the year, "Tncon\Conta21.Exe";
// empty for an unknown application number.
QString EjecutableAplicacion(std::uint8_t aplicacion, int ejer);
// The base folder: the data folder cut before its last "\" (or "/").
QString CarpetaBase(const QString& rutaInf);
void LanzaAplicacion(std::uint8_t aplicacion, const QString& nombre, const QString& empresa,
                     const QString& regimen, int ejer, const QString& libro);

}  // namespace RutComu
