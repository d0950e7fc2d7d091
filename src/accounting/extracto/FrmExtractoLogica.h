#pragma once
// Logic of "Consulta de Extractos" (FrmExtracto): the statement of one ledger
// account of the linked accounting company (MMain::ConexionConta) in one
// fiscal year, with its running balance in the order shown, footers, marks,
// reconciliation of whole entries, cash-collection marks, notes, searches and
// the attached document of an entry.
//
// Every row keeps the fiscal year of its journal line: a statement by dates
// may hold lines of two fiscal years, and marks, reconciliation and cash
// marks reach each line in its own year. The window shows this state; the
// search window, the notes viewer, the document viewer and the year list are
// seams, so every step runs without a screen.

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class FrmExtractoLogica {
 public:
  // One line of the statement (the fourteen columns of the grid, and the year).
  struct Fila {
    QString marca;        // 0 "M": the mark, "*" when none and the entry has a note
    std::int32_t asiento = 0;
    QString concilia;     // "C" reconciled, "X" pending
    QDate fecha;
    double debe = 0, haber = 0, saldo = 0;
    QString concepto;
    QString efect;        // "S" collected in cash
    QString tipoFic;      // "E", "G", "S" or blank
    std::int32_t lin = 0;
    QString cen, nomFic, rutaFic;
    int ejer = 0;         // the line's own fiscal year
  };

  // What the search window answers.
  struct Busqueda {
    QString tipo;         // "A", "F", "M", "C", "I"; "X" cancelled
    std::int32_t asiento = 0;
    QDate fecha;
    QString marca, texto;
    double imp1 = 0, imp2 = 0;
  };

  // ---- opening contract ----------------------------------------------------------
  QString Cuenta;
  bool AnaDiario = false;
  std::int32_t Apte = 0;
  QString CtaSeg, miEjerSeg;
  // Set by the opener from ModTrasContaBrelt::FechasEjercicio (with
  // MMain::FechaInicioConta and FechaFinConta): the statement then goes by dates.
  bool EjercicioNaturalConta = false;

  // ---- what the window shows -------------------------------------------------------
  QStringList Ejercicios;       // CmbEjercicios
  QString EjerSel;              // the year selected
  std::vector<Fila> Filas;
  int Actual = -1;              // current row, -1 none
  double TotDebe = 0, TotHaber = 0;
  QMap<QString, QString> Pie;   // footers by column caption: "Fecha", "Debe", "Haber", "Saldo", "Concepto"
  QString TxtCta, TxtNom, Alerta;
  bool AlertaVisible = false;
  bool NoConcilia = false;      // chkNoConcilia ticked
  bool ColConcilia = false;     // column "C" and chkNoConcilia shown
  bool ColEfect = false;        // column "Ef" shown
  int TopEjer = 1350;           // CBEjer, twips
  double AnchoConcepto = 4440.1896;
  bool FormatoAno = true;       // "Fecha" as dd/mm/yy (false: dd/mm)
  bool NotasCuenta = false;     // CmdNot in bold red
  bool VerDuderea = false;      // "Visualizar Duderea" and cmdVerFac enabled
  bool PicSig = false;          // the search panel
  bool SoloSalir = false;       // the toolbar enables only exit
  bool Cerrar = false;          // the window must close
  bool PrimeraActivacion = true;
  QString Foco;
  static const QString TextoAyuda;

  // ---- seams ------------------------------------------------------------------------
  std::function<Busqueda()> PideBusqueda;
  // The notes viewer: of the account (asiento 0) or of an entry.
  std::function<void(const QString& cta, const QString& nomCta, std::int32_t apte, int ejer)> VerNotas;
  std::function<void(const QString& tipo, const QString& fichero, const QString& carpeta)> VerDocumento;
  // "&Ejercicios": the year list takes the focus and opens.
  std::function<void()> AbreEjercicios;

  FrmExtractoLogica();

  // ---- steps ----------------------------------------------------------------------------
  void Carga();
  // First activation (when pending), then MiraNotas.
  void Activa();
  void CargaCta(const QString& cta, bool primera, int colOrd, bool cambiaOrden);
  // The year list takes the focus: the year to come back to.
  void FocoEjercicios() { miEjerSeg = EjerSel; }
  // A click on the year list.
  void ClickEjercicio(const QString& ano);
  void SeleccionaEjercicio(const QString& ano);
  void ClickNoConcilia(bool marcado);
  void ClickCabecera(int col);
  void CambiaFila(int fila);
  void MuestraContrapartida(std::int32_t asiento, int ejer);
  // A key on the grid (Qt key code) without modifiers: the mark.
  bool Tecla(int tecla);
  // The pop-up menu for the right button: "MnuEmer" or "mnuVerNotas"; for the
  // latter, whether "Conciliar Apunte" (true) or "Desmarcar Conciliación" shows.
  QString Menu(bool* conciliar = nullptr) const;
  void Concilia(bool conciliar);
  void MarcaCobroEfectivo(bool cobrado);
  void MiraNotas();
  void NotasCuentaVer();
  void VerNotApteExt();
  void AbreDocumento();
  void Buscar();
  void BuscaSiguiente(bool primera);
  void Salir();
  // The sort direction of a column: "A", "D" or none.
  QString Orden(int col) const { return orden_.value(col); }

  // Class of the account.
  bool CuentaBanco() const;
  bool CuentaCliente() const;
  bool CuentaProveedor() const;

 private:
  QMap<int, QString> orden_;
  Busqueda criterio_;
  bool pideCierre_ = false;
  const Fila* fila() const { return Actual >= 0 && Actual < int(Filas.size()) ? &Filas[size_t(Actual)] : nullptr; }
};
