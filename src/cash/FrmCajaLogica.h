#pragma once
// The logic of the employees' cash book window FrmCaja ("Entrada de Caja de
// agentes"), without widgets: the statement of the list (CargaCaja, also used
// by the cash close), the totals, the entry line of table Caja with its
// checks and its save (and the optional mirror row of the company cash book),
// the collection of an invoice and the payment of a supplier's invoice through
// the cash operation dialog, deletion by the origin of the row, the report
// listing over this workstation's LisCajaAgentes and the employee balance.
//
// The list has rows of five origins (Caja, CajaEmp, case-file fees, Entregas
// and case-file advances); MLin is not 0 only for rows of Caja and Caj_Exp is
// -1 only for rows of CajaEmp. Every write that holds more than one statement
// is one transaction, with its codes taken inside it. A line is written only
// after its day is read again, inside its transaction and under the lock the
// cash close takes: a day closed at another workstation meanwhile refuses it.

#include "db/Database.h"
#include "db/RecordSave.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

class FrmCajaLogica {
 public:
  enum class Modo { Browse, Anadir, Modificar };

  explicit FrmCajaLogica(db::Connection& c);

  // ---- the statement of the list ----------------------------------------------
  // The 21 columns of the list over the five origins; range mode (unDia false)
  // or the single day of the cash close (all employees). Orden 0 is the
  // default order (newest date first), else the data field of that column of
  // the grid. The company settings TasasACaja and EntregaCuentaACaja decide the
  // third and fifth selects.
  static QString CargaCaja(const QDate& fIni, const QDate& fFin, const QString& empIni, const QString& empFin,
                           int orden, bool unDia);
  // The number the leading digits of an employee bound give, as written into
  // the statement ("12" -> "12", "abc" -> "0").
  static QString LimiteEmpleado(const QString& texto);
  // Data fields and captions of the grid's 15 columns.
  struct Columna {
    const char* titulo;
    const char* campo;
    const char* formato;
  };
  static const Columna kColumnas[15];

  // ---- the list ----------------------------------------------------------------
  QDate txtFInicio, txtFFin;
  QString txtEmpIni = QStringLiteral("1"), txtEmpFin = QStringLiteral("999");
  // Load: today, employees 1 to 999, the list.
  void Carga();
  // Reloads the list from the filter fields; the statement stays in Sql().
  void CargaGrid(int orden = 0);
  const QString& Sql() const { return sql_; }
  // The rows the grid now shows (after its filter bar); totals again.
  void TomaFilas(const db::Recordset& filas);
  const db::Recordset& Filas() const { return filas_; }
  int filas() const { return int(filas_.rowCount()); }
  int Actual() const { return actual_; }
  void setActual(int fila);
  QVariant valor(const QString& campo) const;  // current row; null when none
  // Whether a row draws in the style "Cierre" ("C" or "A" rows).
  bool EsCierre(int fila) const;

  double txtSDebe = 0, txtSHaber = 0, txtSaldo = 0;
  bool vPreviaActivo = true;  // custom button 1; off on a closed first day

  // The message line.
  QString Lblmensa;
  QColor colorMensaje{0, 0, 192};
  // For the current row when the grid takes the focus (foco) or moves.
  void MensajeFila(bool foco);

  // ---- the entry line ----------------------------------------------------------------
  Modo modo() const { return modo_; }
  bool anadiendo = false;
  std::uint8_t DigitosCuenta = 9;
  std::int32_t CodigoActual = 0;
  QString Txtfec, Txtcodage, Txtage, txtOper, Txtcon, txtET = QStringLiteral("E"), Txtdebe, Txthaber,
                                                       txtConta = QStringLiteral("N"), txtCtaCtb;
  // The field that takes the focus after a refused check (its name).
  QString Foco;

  void Anadir();
  // Modify with `seleccionadas` rows selected in the grid; false when refused.
  bool Modificar(int seleccionadas = 1);
  void CambiaModo(QChar modo);
  void MotivoNoModificable();
  bool ValidaApunte(const QString& campo, bool completo);
  // Validates and writes the line; true when written.
  bool GrabaApunte();
  static QString CuentaCliente(db::Connection& c, const QString& texto);
  // An amount for the Debe or Haber column of the cash books (`lado`):
  // rounded to the cent; past the columns' 9 whole digits the message says so
  // and nothing comes back.
  static std::optional<double> ImporteDeCaja(double importe, const QString& lado);

  // Enter in each field of the entry: true when the key goes on, false when
  // swallowed.
  bool EnterFecha();
  bool EnterEmpleado();
  bool EnterDescripcion();
  bool EnterDebe() { return ValidaApunte(QStringLiteral("Txtdebe"), false); }
  bool EnterHaber() { return ValidaApunte(QStringLiteral("Txthaber"), false); }
  bool EnterConta();
  bool EnterCuenta();
  // F2 in the employee code (name empty) and in the description (empty).
  void F2Empleado();
  void F2Descripcion();
  // The operation field losing the focus: "A", "C", "E" and "F" are emptied
  // and the focus stays (true).
  bool SalidaOperacion();

  // ---- collections and payments ----------------------------------------------------------
  // What the cash operation dialog hands back.
  struct Dialogo {
    QString Tag;  // "0" accepted
    QString TxtNfac, Txtser, Txtcon, txtET, Txtcli, txtProveedor, txtFacPago;
    double txtImp = 0;
    std::int16_t Ejercicio = 0;
    QString EjerCobroFac;
    double ImpFac = 0;
  };
  // Shows the dialog for the operation letter with the proposed year, form of
  // money and concept; replaceable in tests.
  std::function<Dialogo(const QString& oper, const QString& ejerCobroFac, const QString& ultimaForma,
                        const QString& concepto)>
      DialogoOperacion;
  QString EjerCobroFac = QStringLiteral("0");
  QString UltimaFormaPago;
  // Enter in the operation field with "F" or "P"; false when it ran (the key
  // is swallowed), true when the key goes on.
  bool CobroPagoDuderea();

  // ---- deletion, listing, balance -----------------------------------------------------------
  // Delete on the current row with `seleccionadas` rows selected.
  bool Borra(int seleccionadas = 1);
  // The conditions of the grid's filter bar for a statement; set by the window.
  std::function<QString(const QString& sentencia)> CondicionesFiltro;
  // This workstation's LisCajaAgentes.
  static QString TablaListado();
  // Fills the work table and previews "LisCajaAgentes.rpt" over `padre`, the
  // window the preview disables while it is open (or writes `pdf`).
  bool ImprimeListadoCaja(const QString& pdf = {}, QWidget* padre = nullptr);
  // The second title of the grid print.
  QString CabeceraImpresion() const;
  // Keeps the employee's balance on its newest line; false when it has none.
  static bool CexSaldo(db::Connection& c, std::int32_t empleado);

  // Exit: true when the window closes. `enFiltro`: the active control is one
  // of the filter fields (the grid then takes the focus).
  bool Salir(bool enFiltro);

  // The pickers, replaceable in tests: the employee ("" none; the name in
  // `nombre`) and the case-file concept ("" none).
  std::function<QString(const QString& typed, QString& nombre)> EligeEmpleado;
  std::function<QString(const QString& typed)> EligeConceptoExpediente;

 private:
  void limpiaEntrada();
  void cargaEntrada();
  void reposiciona(const QString& campo, const QVariant& valor);
  void calculaTotales();
  void compruebaFechaCierre();
  // Whether the day has its close made (a row of it carries the close date).
  bool diaCerrado(const QDate& dia) const;
  void avisaDiaCerrado(const QDate& dia) const;
  db::Connection& c_;
  // The line being modified as the list showed it, for the record save.
  db::Record apunteLeido_;
  Modo modo_ = Modo::Browse;
  QString sql_;
  db::Recordset filas_;
  int actual_ = -1;
};
