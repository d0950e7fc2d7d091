#pragma once
// The posting of the open company's invoices into its accounting company.
// This part holds the posting settings: the company's set-up from its row of
// "Empresas", what the run needs of the accounting company (sub-account
// digits, cash criterion, the 340/SII book), and the preparation of the
// accounting database (update scripts, connection, structure update).

#include "accounting/posting/ContextoAsiento.h"
#include "db/Database.h"
#include "foundation/Estado.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class ClsDiario;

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

  // ---- run fields read by the entry writers ----
  bool EnGastos = false;               // expense invoices into the clients' books
  QDate FecCobro;                      // collection date; none: in the invoice's entry
  bool AnotaCobro = false;             // post the collection of invoices paid on the spot
  bool CriterioCajaTraspaso = false;   // collections under the cash criterion
  bool PorCentros = false;             // the entries carry the centre of the series
  // The 2020 edition posts a few lines its own way (income line under a
  // non-deductible year, operation breakdown, VAT lines of that year).
  bool Edicion2020 = MMain::Ejercicio.trimmed() == QLatin1String("2020");

  // A purchase (supplier mode or expense posting), else a sale.
  bool EsCompra() const { return GesProv == QLatin1String("S") || EnGastos; }

  // ---- lookups of a posting ----
  // Centre of the series in the working year; "001" when it has none.
  QString CentroSerie(const QString& serie);
  // The accounting company works with centres (emp_regpr2 "S").
  bool CentrosPorSerie();
  // The client's row with its address-register data.
  void AbreCliente(db::RecordsetPtr& rs, std::int32_t cliente, std::uint8_t ndir);
  // Year of an invoice's entry: the one before the working year for an
  // invoice dated before the start of a split year.
  static QString EjercicioAsiento(const QDate& fecha, bool ejercicioPartido, const QDate& fecIniEjer,
                                  const QDate& fecFinEjer);
  // The ledger row of an account (no row: it does not exist).
  void AbreCuentaMayor(db::RecordsetPtr& rs, const QString& cuenta);
  // The kind of a payment form; unchanged when the form does not exist.
  void TipoFormaPago(const QString& codigo, QString& tipo);
  // Marks the invoice posted: "I" issued, "G" expense, "T" both.
  void MarcaDudereaContabilizada(std::int32_t numero, const QString& serie, std::int32_t ejer, const QString& tipo);
  // The client's ledger account by tax id (430, or 400/410 in supplier mode),
  // created when missing; empty when it could not be created.
  QString BuscaCuentaCliente(const db::Recordset& cliente);
  // The invoice's VAT line was already sent to the SII.
  bool EnviadaSII(bool gastos, const QString& nif, const QString& numDuderea);

  // ---- the entry of one invoice ----
  // SII keys of a journal line (invoice type, regime, rectification, breakdown).
  void AsignaClavesSII(const db::Recordset& factura, ClsDiario& d, const QString& tipoIva,
                       const QString& rectificativa);
  // Every line of the invoice's entry: client, income, VAT, withholding and
  // outlays lines, and the lock of the entry.
  void GrabaApuntesDuderea(ContextoAsiento& c, const db::Recordset& factura, const QString& rectificativa,
                           const QString& tipoIva, bool desgloseVentas, ClsDiario& d, bool abreSuplidos,
                           bool noDeducible, const QString& aplicacion, double prorrata, const QString& claveProrrata);
  // The invoice's line sums by income and fee account (and VAT rate).
  db::RecordsetPtr SumaLineasPorCuenta(const QString& serie, std::int32_t numero, int suplidos, bool desgloseTasas);
  db::RecordsetPtr SumaLineasPorCuentaIva(const QString& serie, std::int32_t numero, int suplidos,
                                          bool desgloseTasas);
  // A missing outlays account, written in the entry's own work.
  void CreaCuentaMayor(ClsDiario& d, const QString& cuenta, const QString& titulo);
  // VAT lines: per rate from the invoice's columns, the same under IGIC, and
  // one row of the line sums by account.
  void GrabaApuntesIva(const ContextoAsiento& c, const db::Recordset& factura, const QString& rectificativa,
                       const QString& tipoIva, ClsDiario& d, bool regimenEjercicio, const QString& aplicacion,
                       double prorrata, const QString& claveProrrata);
  void GrabaApuntesIgic(const ContextoAsiento& c, const db::Recordset& factura, const QString& rectificativa,
                        const QString& tipoIva, ClsDiario& d, bool regimenEjercicio, const QString& aplicacion,
                        double prorrata, const QString& claveProrrata);
  // `cuota` and `recargo` are the row's VAT and surcharge to the cent, as
  // TorRCom::CuadraPorTipo shares them out.
  void GrabaApuntesIvaCuenta(const ContextoAsiento& c, const db::Recordset& factura, const QString& rectificativa,
                             const QString& tipoIva, ClsDiario& d, bool regimenEjercicio, db::Recordset& sumas,
                             double cuota, double recargo, const QString& aplicacion, double prorrata,
                             const QString& claveProrrata);
  // Checks that the invoice's entries balance and makes them final; one that
  // does not is undone, its reason recorded in ErrContables, and false returned.
  bool ConfirmaAsientoDuderea(ClsDiario& d, std::int32_t ejer, const QString& serie, std::int32_t numero);

  // ---- collections ----
  // Two lines from the client's account to the collection account, in the
  // invoice's entry or, with FecCobro, in a new entry on that date.
  void AnotaCobroDuderea(const ContextoAsiento& c, bool grabar, ClsDiario& d);
  // Collection ("C") or payment ("P") under the cash criterion.
  void AnotaCobroCriterioCaja(const ContextoAsiento& c, ClsDiario& d, const QString& tipo);
  // One two-line collection entry per due date of the invoice's entry.
  void GrabaCobrosVencimientos(ClsDiario& d);

  // ---- reports ----
  // The concept-account report: created anew with its heading; one line per error.
  static void CreaInformeCuentas(const QString& ruta);
  static void AnaFError(const QString& ruta, const QString& cuenta, const QString& concepto, const QString& error);
  // The reverse-charge log "C:\Tornalw\ContabilizaISP.txt".
  static QString RutaInformeISP(const QString& nombre = QStringLiteral("ContabilizaISP.txt"));
  static void BorraInformeISP(const QString& nombre);
  static void CreaInformeISP(const QString& ruta);
  static void AnotaInformeISP(std::int32_t asiento, const QString& factura);
  static void MuestraInformeISP();


  // ---- the posting run ----
  // What a posting run shows on the window that started it: its progress
  // bar (Pbar1) and its help line (tnAyu).
  struct VentanaTraspaso {
    virtual ~VentanaTraspaso() = default;
    virtual void MuestraBarra(bool visible) = 0;
    virtual void ValorBarra(int valor) = 0;
    virtual void Mensa(const QString& texto) = 0;
  };
  // Windows a run shows outside the message seam: the concept-account report
  // (caption, label, file) in the incidents window. Replaced by tests.
  struct EnganchesTraspaso {
    std::function<void(const QString& titulo, const QString& etiqueta, const QString& fichero)> MuestraIncidencias;
    // Opens a page of the manual ("<file>#page=<n>"); filled at start.
    std::function<void(const QString& direccion)> AbreAyuda;
    // Called after each invoice's entry is written, before it is confirmed.
    std::function<void(const QString& numDuderea)> TrasAsiento;
    // Called once the accounting side of a run is committed, before the
    // company side (marks and error rows) is.
    std::function<void()> TrasContabilidad;
  };
  static EnganchesTraspaso& GanchosTraspaso();

  QString TablaCtbl;                   // work table of chosen invoices; empty: the ranges
  QString SerieI, SerieF;
  std::int32_t NFacI = 0, NFacF = 0;
  QDate FecI, FecF;
  std::int32_t CliI = 0, CliF = 0;     // kept for callers; the selection does not use them
  bool DesdeForm = false;              // started from the posting window
  bool Ingresos = false, Gastos = false;
  VentanaTraspaso* FrmOr = nullptr;

  // Posts the chosen invoices into the accounting company (one transaction
  // on the accounting database, then one on the company database).
  void Contabilizar();
  // Invoices of the ranges whose client has no account.
  std::int32_t NumFacNoTraspasadas();

  // ---- run state ----
  std::int32_t NumZerorivu = 0;        // invoices of the range selection (progress)
  bool EjercicioPartido = false;
  QDate FecIniEjer, FecFinEjer;
  QString Lleva340Conta;               // "S": the accounting company keeps the SII book
  std::int32_t Contabilizadas = 0;     // invoices posted by the last loop
  // The invoices the last loop took and did not post, each "Serie/Número: reason".
  QStringList NoContabilizadas;
  // The invoices the last loop posted at a stored total their stored parts
  // do not add up to, each "Serie/Número: ..." with the difference and the
  // account that took it.
  QStringList ConDiferencia;
  // The outlays of the invoice of row `f` (its Serie, Fac_cod and Ejer): what
  // its outlay lines carry outside every taxed base, to the cent; a remainder
  // between the header's sums of line amounts and of bases is no outlay.
  static double SuplidosDeLineas(const db::Recordset& f);
  static double SuplidosDeLineas(const QString& serie, qint64 numero, int ejer);
  // The cents by which an invoice's stored total exceeds its stored parts,
  // each taken to cents (base + quota + surcharge - withholding + outlays):
  // 0 but for a header formed before the line amounts were kept at the
  // company's decimals. The client's line is the stored total; the
  // difference goes with the outlays, on their account.
  static long long DiferenciaConTotal(double total, double base, double cuota, double recargo, double retencion,
                                      double suplidos);
  // The part of a run's summary on what it was given and did not do: how
  // many, then each "Serie/Número: reason"; empty when it did everything.
  static QString TextoNoTraspasadas(const QStringList& no);
  bool Continuar = true;               // false when the user cancelled the last loop

  // ---- selection and checks ----
  QString CondicionRangos(bool conCuenta, bool pruebaCuenta) const;
  QString SqlZerorivu(bool agrupado) const;
  std::int32_t CuentaZerorivu();
  bool CompruebaCuentasConceptos(QString& ruta);
  static bool ExisteCuentaMayor(const QString& cuenta, const QString& cadena);
  bool CompruebaCuentasVentas(bool mostrar);
  bool CompruebaCierre();
  bool CompruebaFechasActividad(std::int32_t empresa, const QString& aplicacion);
  bool CompruebaActividades(std::int32_t empresa);
  // One row of ErrContables; during a run it is written with the company's
  // side of the run, after the accounting side is committed.
  void AnotaErrorContable(std::int16_t ejer, const QString& serie, std::int32_t numero, const QString& motivo,
                          bool gastos);

  // ---- the posting loops ----
  void ContabilizaIngresosConta(db::Recordset& seleccion, bool& continuar);
  void ContabilizaIngresosEstimacion(db::Recordset& seleccion, bool& continuar);

  // ---- expense copies in the clients' own books ----
  // Each invoice of a client that keeps its books with the firm, as a
  // received invoice of that client: one transaction per client entry; the
  // refusals in ErrConta.txt (of the data folder) and ErrContables.
  bool ContabilizaGastosClientes(db::Recordset& seleccion);
  // One invoice into the client's books; false with the error code ("4",
  // "5" or "8") and, for "4", the missing accounts in `estado`.
  bool ContabilizaDudereaGasto(const db::Recordset& factura, const db::Recordset& cliente, QString& codigo,
                               QString& estado, const QString& aplicacion);
  void CargaDatosContablesCliente(db::RecordsetPtr& rs, std::int32_t cliente);
  // The prorrata of the year before the working year (-1: none).
  double ProrrataEmpresa(const QString& empresa, const QString& aplicacion, bool& total);
  double ProrrataActividad(const QString& empresa, const QString& aplicacion, std::uint8_t actividad, QString& clave,
                           bool& total);
  bool EmpresaModificaFecRegCont(std::int32_t empresa);
  bool ModFecRegContCliente = false;

 private:
  struct FilaEmpresa {
    bool marca;             // true: posted mark; false: error row
    std::int32_t ejer;
    QString serie;
    std::int32_t numero;
    QString texto;          // mark kind, or the reason
    QString tipo;           // "I" / "G" of an error row
  };
  std::vector<FilaEmpresa> ladoEmpresa_;
  // The difference of the invoice being posted, for ConDiferencia once its
  // entry is kept.
  QString diferenciaPendiente_;
  // The run's summary: posted, and those not posted with their reasons.
  QString resumenTraspaso() const;
  // The accounting-program loop: the series last seen and its data, and
  // the client and outlays accounts found in the ledger during the run.
  QString serieVista_, rectVista_, centroVisto_;
  bool serieLeida_ = false;
  QSet<QString> cuentasVistas_;
  // Rows read for every invoice that the run itself never changes once they
  // exist: the clients (company database), the ledger rows of the client
  // accounts and the kinds of the payment forms. A missing client or ledger
  // row is read again each time (the run may create it); everything is
  // forgotten when an invoice's work is undone, and at the start of a run.
  struct ClienteVisto {
    QString tiva, nif, ret, nom, ccta, cod;
    double ndir = 0;
  };
  QHash<QString, ClienteVisto> clientesVistos_;
  struct MayorVisto {
    QString contra, cobro, titulo, c190, subcla;
    double fpago = 0, ndir = 0;
  };
  QHash<QString, MayorVisto> mayoresVistos_;
  QHash<int, std::optional<QString>> formasVistas_;  // none: no such form
  QHash<QString, bool> planAmortizable_;              // the journal writer's plan questions
  QHash<int, std::int32_t> ultimoAsiento_;            // entry numbers taken in the run, per year
  // The invoices (text and date) that may have an entry in the books: those
  // with one when the run took the books, and those the run has written
  // since. Only these are looked for one by one to be replaced.
  std::optional<QSet<QString>> conAsiento_;
  void leeConAsiento(db::Recordset& sel, db::Connection& conta);
  void olvidaVistos();
  // The cached row of a ledger account; null when the account has no row.
  const MayorVisto* mayorVisto(const QString& cuenta);
  bool enLote_ = false;
  struct Decision;
  void escribeLadoEmpresa();
  // The buffered marks and error rows, into the caller's transaction.
  void escribeFilasEmpresa(db::Connection& empresa);
  void progreso(int posicion, const QString& numeroFactura);
  // The writing pass shared by the two loops.
  void grabaSeleccion(db::Recordset& seleccion, const std::vector<Decision>& decisiones, bool conta, bool regimen);
  void grabaUna(db::Recordset& seleccion, const Decision& dec, bool conta, bool regimen, db::Connection& conta_);
 public:
 private:
  // Year of the invoice whose lines are summed.
  int ejercicioFactura_ = 0;
  void grabaPorTasa(bool igic, const ContextoAsiento& c, const db::Recordset& factura, const QString& rectificativa,
                    const QString& tipoIva, ClsDiario& d, bool regimenEjercicio, const QString& aplicacion,
                    double prorrata, const QString& claveProrrata);
  // The input-VAT account of the expense posting.
  QString cuentaIvaGastos() const;
  bool existeCuentaEnAsiento(ClsDiario& d, const QString& cuenta);
  void preparaConta(std::int32_t empresa, const QString& aplicacion);
  // Accounting databases already brought up to date in this run.
  QSet<QString> actualizadas_;
};
