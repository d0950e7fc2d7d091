#pragma once
// The posting of the open company's invoices into its accounting company.
// This part holds the posting settings: the company's set-up from its row of
// "Empresas", what the run needs of the accounting company (sub-account
// digits, cash criterion, the 340/SII book), and the preparation of the
// accounting database (update scripts, connection, structure update).

#include <QSet>
#include <QString>
#include <cstdint>
#include <functional>

class ClsContabilizaF {
 public:
  // ---- settings of the company (Empresas) ----
  QString GesProv, TApli;
  std::int32_t TEmpCon = 0;
  QString TraCon, TCentro, TCtaIva, TCtaRet, TCtaVtas, TCtaTasas, TCtaGtos, TCtaCobro, TClRet, TSubClRet;
  bool TDesVtas = false, TDesTasas = false, TCtblSup = false;
  QString TTituloSup, CtrFacGas;
  bool TFacGas = false;
  QString TCtaIvaSop;
  bool EmpFacCriCP = false;

  // ---- settings of the accounting company ----
  std::uint8_t DigitosCta = 0;
  bool CriterioCaja = false;

  // Loads the settings of the company; true when the two accounts the posting
  // needs are set. With no row the earlier values stay.
  bool CargaCuentas(std::int32_t empresa);
  std::uint8_t CargaDigitosCuenta();
  void CargarCriterioCaja(std::int32_t empresa, const QString& aplicacion, std::uint8_t actividad);
  // Update scripts, MMain::ConexionConta and structure update of the run's
  // accounting company, or of a client's.
  void ActualizaDatosProg(std::int32_t empresa);
  void ActualizaDatosProgCliente(std::int32_t empresa, const QString& aplicacion);
  // MMain::ConexionConta for the accounting database of the application
  // ("C" TnCon<n>, other TnBrelt<n>), with the installation's authentication.
  void CadenaConexionConta(const QString& aplicacion, std::int32_t empresa);
  void ActualizaConta(const QString& empresa);
  void ActualizaEstimacion(const QString& empresa);
  // "S" when the accounting company (or, for "O", the activity) keeps the 340/SII book.
  QString Lleva340(std::int32_t empresa, const QString& actividad, const QString& aplicacion);

  // The update runner of an accounting database: (company, application
  // number 5 "C" or 1 "O"). The default runs ClsActualiza and, when it
  // fails, every update again from the start.
  using Actualizador = std::function<void(const QString& empresa, int aplicacion)>;
  static Actualizador EstableceActualizador(Actualizador a);

 private:
  void preparaConta(std::int32_t empresa, const QString& aplicacion);
  // Accounting databases already brought up to date in this run.
  QSet<QString> actualizadas_;
};
