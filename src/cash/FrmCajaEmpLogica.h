#pragma once
// The logic of the company cash book FrmCajaEmp ("Caja de la Empresa"),
// without widgets. The book lists, for a period and one employee's cash (or
// "T" all of them), three sources in one statement (SqlCaja): the lines of
// CajaEmp, the case-file lines that advance a fee or take a payment, and the
// payments on account taken at the cash desk. Under the list go the totals.
//
// The entry line (nine fields and the held values of the line) writes
// CajaEmp; the operation letters A, C, E, F and P run the cash operation
// dialog (through the hook MuestraDialogo) and write CajaEmp, Entregas and
// CabFac, each operation in one transaction with its numbers taken inside.
// A chain of invoice collections paid in cash or by bank is a loop, not a
// recursion.
//
//   FrmCajaEmpLogica l(MMain::ConexionBDEmpresa());
//   l.Abre();                                   // today, employee "0"
//   auto rs = c.query(l.Sql());  l.CalculaSaldos(*rs);

#include "db/Database.h"
#include "db/RecordSave.h"
#include "ui/grid/ComGrid.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class FrmCajaEmpLogica {
 public:
  enum class Modo { Browse, Anadir, Modificar };

  explicit FrmCajaEmpLogica(db::Connection& c) : c_(c) {}

  // ---- the list ---------------------------------------------------------------
  // One row of the book (the twenty columns of SqlCaja).
  struct Linea {
    std::int32_t Cod = 0;
    QDate Fecha;
    QString Oper;
    QString FacSerie;
    std::int16_t FacEjer = 0;
    std::int32_t Fac = 0;
    std::int32_t Exp = 0;
    std::int32_t NAlb = 0;
    QString Des;
    std::int32_t CodCli = 0;
    std::int32_t CodEm = 0;
    QString Nombre;
    double Debe = 0, Haber = 0;
    QString ET, Conta;
    std::int32_t Estado = 0;
    QString CtaCtb;
    std::int32_t Cola = 0;
    QString ClaBus;
    // The columns a modification writes, as the list read them: the base of
    // the record save.
    db::Record Leida;
  };
  static Linea DeFila(const db::Recordset& rs);
  static const QStringList& ColumnasGrabadas();

  // The statement of the book: dates as date literals, the employee "T" for
  // all or its numeric value (anything else 0), then " Where 1=1 " and the
  // order: sort column 0 by date newest first, code and invoice; another
  // number by that grid column's field, ascending.
  static QString SqlCaja(const QDate& inicio, const QDate& fin, const QString& empleado, int orden);
  // The fields of the thirteen grid columns, in order.
  static const QStringList& CamposGrid();

  // Filters (today to today, employee "0" at opening) and the sort column.
  QDate txtFInicio, txtFFin;
  QString txtEmpIni = QStringLiteral("0");
  int orden = 0;
  QString Sql() const { return SqlCaja(txtFInicio, txtFFin, txtEmpIni, orden); }
  // Opening: dates today, employee "0", "Acumular Saldo" from the settings.
  void Abre();
  // Exit: "Acumular Saldo" written back.
  void Cierra();
  bool chkAcumula = false;

  // Totals over the rows from the recordset's current row to its end; the
  // current row does not move.
  void CalculaSaldos(const db::Recordset& rs);
  double txtSDebe = 0, txtSHaber = 0, txtSaldo = 0;
  bool saldoRojo = false;

  // The help line and kind label of the current row (none: no row).
  void FilaActual(const Linea* l);
  QString Ayuda;
  bool ayudaRoja = false;
  QString lblOper;
  // "La línea no se puede Modificar, " and the reason, on the help line.
  void AvisaLineaNoModificable(const QString& letra);
  static QString EtiquetaOper(const QString& letra);

  // The modify rule: false (reason on the help line) for case-file, invoice
  // and delivery-note lines; true when the line opens for change
  // (CambiaModo("M") has run, and for A, C, E and F the dialog).
  bool Modificar(const Linea& l);
  // Deletion of the current line after the question; `permiso` is the
  // toolbar's delete permission. True when something was deleted. An invoice
  // collection is deleted and its invoice recomputed in one transaction.
  bool Borra(const Linea& l, bool permiso);
  QDate fechaBorrada;

  // ---- the entry line ------------------------------------------------------------
  Modo modo() const { return modo_; }
  QDate Txtfec;
  QString txtOper, Txtcon, txtTitular, txtET = QStringLiteral("E"), Txtdebe = QStringLiteral("0"),
                   Txthaber = QStringLiteral("0"), txtConta = QStringLiteral("N"), txtCtaCtb;
  bool operEditable = true;
  // Held values of the line.
  std::int32_t Cod = 0, CodCli = 0, CodEm = 0, Exp = 0, Fac = 0;
  QString FacSerie;
  std::int16_t FacEjer = 0;
  // The field that takes the focus after a step ("Txtfec", "txtOper",
  // "Txtcon", "txtTitular", "txtET", "Txtdebe", "Txthaber", "txtConta",
  // "txtCtaCtb"; empty: the grid).
  QString foco;
  // Where the grid goes after a write: field ("ClaBus" or "CEm_cod") and value.
  QString posCampo, posValor;

  // "A" new line, "M" the current row `l` for change, "B" back to browsing.
  void CambiaModo(const QString& m, const Linea* l = nullptr);
  // Enter in the concept: a text under 4 characters is a code or a search.
  // False when the focus stays.
  bool EnterConcepto();
  // F2 in an empty concept: the next free concept code.
  void F2Concepto();
  // Enter in the holder: under 6 characters a client search (focus stays).
  bool EnterTitular();
  // Enter in the posting flag: "N" (or empty) saves; "S" moves to the account.
  bool EnterConta();
  // Enter in the account: a letter looks the client's account up; a good
  // account saves. False when the focus stays.
  bool EnterCuenta();
  // The checks before writing (all) or the numeric check of one field
  // ("Txtdebe", "Txthaber").
  bool ValidaApunte(const QString& campo, bool todos);
  // Checks and writes the line (CEm_Estado 0). A new line then prepares the
  // next one, a changed line goes back to browsing. On a database error the
  // line stays open with what was typed.
  bool GrabaApunte();
  // "C" + client or "F" + invoice number: the client's ledger account
  // (empty when none); any other text unchanged.
  QString CuentaCliente(const QString& texto);
  // Prepares the next line. True when it starts the next collection of a
  // chain (letter "F" paid "B" or "E"): the letter is then "F" and the date
  // the one of the collection just made.
  bool NuevoApunte(const QString& letra, const QString& formaPago);

  // The pickers, replaceable in tests: the concept code chosen for the text
  // (the description in `descripcion`), the client code chosen for the text
  // (its name in `nombre`); empty or "0" when none.
  std::function<QString(const QString& texto, QString& descripcion)> EligeConcepto;
  std::function<QString(const QString& texto, QString& nombre)> EligeCliente;

  // ---- operations ------------------------------------------------------------------
  // What the cash operation dialog is given and what it gives back.
  struct Dialogo {
    QString Oper;
    QString EjerCobroFac;
    QString txtET;
    // A change of a line (CDatos): code, holder, concept, amount, series, year.
    bool cambio = false;
    QString Cod, Nom, Con;
    double Impt = 0;
    QString Ser;
    std::int16_t Ejer = 0;
    QString ET;
    // Results.
    QString Tag = QStringLiteral("1");
    QString Txtcon, Txtcli, txtEmp, lblNomEmp, txtNExp, TxtNfac, Txtser, lblCliFac, txtProveedor, txtFacPago;
    double txtImp = 0;
    double ImpFac = 0;
    std::int16_t Ejercicio = 0;
  };
  std::function<void(Dialogo&)> MuestraDialogo;
  // The window's refresh of the grid and its totals (positioned by posCampo).
  std::function<void()> Refresca;
  QString fpRecordada, ejerRecordado;
  // Enter in the letter field: runs the operation of the letter, and the
  // chain of collections after it.
  void EjecutaOperacion();
  // The dialog part of a change of an A, C, E or F line.
  void CambiaOperacion();

  // ---- listing -------------------------------------------------------------------------
  // This workstation's work table of the listing.
  static QString TablaListado();
  // Fills the work table with the rows of the book, filtered by the filter
  // bar's cells, and sets the report's formulas. False with nothing to list.
  bool PreparaListado(const std::vector<ComGrid::CeldaFiltro>& celdas, const std::vector<ComGrid::CampoRs>& campos);
  // Previews "LisCajaEmpresa.rpt", or writes it to `pdf`.
  bool ImprimeListado(const std::vector<ComGrid::CeldaFiltro>& celdas, const std::vector<ComGrid::CampoRs>& campos,
                      const QString& pdf = {}, QWidget* padre = nullptr);
  // The preview's page header.
  QString CabeceraVista() const;

 private:
  bool operacion(const QString& letra);
  void limpiaLinea();
  db::Connection& c_;
  Modo modo_ = Modo::Browse;
  db::Record cargada_;  // the line being modified as the list showed it
};
