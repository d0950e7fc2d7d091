#pragma once
// Logic of "Contabilizar remesa" (frmTraFacSop): the posting of a bank
// remittance of SoporteHist into the linked accounting company (program "C"
// TnCon<n> or "O" TnBrelt<n>). Each remittance line credits the client's
// account; the bank is debited with the entry's total ("C") or with each
// line ("O", the entry then locked as coming from invoices). One entry per
// cost centre.
//
// The posting of every centre and the mark "CONTABILIZADO" run in one
// transaction on the accounting connection (the company's SoporteHist is
// reached through its catalog name): any failure undoes the journal lines
// of every centre and leaves the remittance unmarked. The remittance's state
// is read again inside the transaction, so that a remittance posted
// meanwhile at another workstation is not posted twice without the question.
//
// The window shows the logic's texts, disabled and hidden controls by name;
// pickers, the set-up window, the access check and the catalog probe are
// seams, so every step runs without a screen.

#include "accounting/posting/ClsContabilizaF.h"

#include <QDate>
#include <QMap>
#include <QSet>
#include <QString>
#include <cstdint>
#include <functional>
#include <utility>

namespace db {
class Connection;
}

class frmTraFacSopLogica {
 public:
  // Texts by control name: Txtser, Txttra, txtAno, lblPeriodo, lblNomSop,
  // TxtFecSop, txtImpSop, txtCtaSop, lblEstadoSop, txtCuantos, txtFecCob,
  // txtCtaBanco, tnAyu, txtBasu1, txtBasu2, LblTitulo, lblEmp.
  QMap<QString, QString> Texto;
  QSet<QString> Deshabilitados, Ocultos;
  QString Foco;                 // the control that takes the focus after a step
  QDate FechaSoporte;           // the Tag of txtBasu2: the remittance's date
  int Progreso = 0;             // Pbar1, 0 to 100
  bool Traspasando = false;     // a posting runs: Esc is ignored
  bool PrimeraActivacion = true;

  // The posting set-up of the open company.
  ClsContabilizaF Conf;
  std::uint8_t Digitos = 8;     // account length of the accounting company
  bool Centros = false;         // the accounting company works with centres
  QDate FecIniEjer;             // first day of its accounting year
  bool EjerNoNatural = false;   // that year does not begin on 1 January
  QString Ini = QStringLiteral("c:\\tornalw\\Zerorivu.ini");
  QString CadenaRakoval;        // the shared register on the configured server

  // ---- seams --------------------------------------------------------------------
  // The accounting-company picker over the shared register (text typed, program
  // letter, connection string of Rakoval): the code, empty when not found; sets
  // the account length and the centres flag.
  std::function<QString(const QString& texto, const QString& aplicacion, const QString& cadena,
                        std::uint8_t& digitos, bool& centros)>
      EligeEmpresa;
  // The ledger picker: the account chosen, "" not found, "-1" cancelled.
  std::function<QString(const QString& texto, const QString& condicion)> EligeCuenta;
  // The remittance list: false when nothing was chosen.
  std::function<bool(QString& nombre, QString& orden, QDate& fecha)> EligeRemesa;
  std::function<bool(const QString& empresa, const QString& aplicacion)> TieneAcceso;
  // The posting set-up window of the company, shown modally.
  std::function<void(std::int32_t empresa)> AbreConfiguracion;
  // Whether a catalog exists on the configured server.
  std::function<bool(const QString& catalogo)> ExisteCatalogo;
  // Called inside the posting's transaction before each centre is posted.
  std::function<void(const QString& centro)> AntesDeCentro;
  // Lets the window repaint its progress.
  std::function<void()> Repinta;

  frmTraFacSopLogica();

  // ---- the window's events ------------------------------------------------------
  void Carga();                  // Form_Load
  // First activation; false when the window must close.
  bool Activa();
  bool CompruebaConfiguracion();
  bool ValidaDatos(int codigo, bool todos);
  void ActivaDatos(bool activo);
  void LimpiaSoporte();
  void CargaCuentaBanco();
  void GuardaConfiguracion();
  bool CompruebaCuentas();
  // Enter in the accounting-company box (element 1).
  bool EnterEmpresa();
  void CambiaAno(const QString& texto);
  bool EnterAno();
  bool EnterFecCob();
  bool EnterCtaBanco();
  void BuscaCtaBanco();          // the search button of txtCtaBanco
  // "cmdHistorico": the remittance list, then its summary.
  void Historico();
  void EligeSoporte(const QString& nombre, const QString& orden, const QDate& fecha);
  // "Cmdaceptar": the posting. True when the remittance was posted and marked.
  bool Aceptar();

  // ---- helpers ----------------------------------------------------------------------
  // The first day of the company's accounting year in the working year, and
  // whether it is 1 January (or not recorded).
  std::pair<QDate, bool> EjercicioNatural(std::int32_t empresa) const;
  // The working year, or the one before when the year begins elsewhere and
  // the date lies before its first day.
  static QString EjercicioFecha(const QDate& fecha, bool noNatural, const QDate& primera);
  // The account of the remittance line's description: "COBRO DUDEREA Nº: "
  // series/number, or for a grouped line "COBRO FRAS Nº: " and its invoices.
  static QString DescripcionLinea(const QString& serie, const QString& f02, const QString& op1,
                                  const QString& agrup);
  // The suspense account: "555" and zeros up to the length.
  static QString CuentaEspera(int digitos);
  // The client account to post to: the suspense account unless it begins
  // with 43, 44 or 55.
  static QString CuentaValida(const QString& cuenta, int digitos);
  // The remittance list: those of the working year and of December of the
  // year before, newest first, with their totals.
  static QString SentenciaRemesas();
  // The range text of the posting year.
  QString TextoPeriodo(int ano) const;

  const QString& t(const QString& c) const;
  void pon(const QString& c, const QString& v) { Texto[c] = v; }
  void habilita(const QString& c, bool si);
  void muestra(const QString& c, bool si);

  // Counters of the last posting.
  int LineasTraspasadas = 0;
  double ImporteTraspasado = 0;
  // The remittance's lines the last run left, each "Serie/Número: reason".
  QStringList NoTraspasadas;
  // The lines (Sop_Lin) the last run booked.
  QList<int> Contabilizadas;

 private:
  QString aplicacion() const { return Conf.TApli == QLatin1String("C") ? QStringLiteral("C") : QStringLiteral("O"); }
  QString programa() const;
  QString seccion() const;
  bool soporteElegido() const;
  // Posts every centre and marks the remittance, all in one transaction.
  // Throws on failure (everything undone).
  void traspasaTodo(const QStringList& centros, const QString& estadoVisto, bool confirmado);
  // Posts one centre on the transaction's connection; false when it had no lines.
  // Books the centre's lines ("" all of them); only those not yet booked when
  // soloPendientes. Each line booked goes into Contabilizadas.
  bool traspasaCentro(db::Connection& c, const QString& catEmp, const QString& centro, bool soloPendientes);
  QString cuentaClienteNif(db::Connection& c, const QString& nif) const;
  std::int32_t empresaConta() const;
  QStringList centrosSoporte() const;
};
