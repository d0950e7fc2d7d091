#pragma once
// "Generar remesa" / "Incluir apuntes en la remesa" (Frmgensop): the build of
// the remittance in preparation from the invoices still owed. The window's
// values live in `Pantalla`; the build (Genera) checks them, prepares the
// work tables, reads the collecting company bank, selects the invoices and
// writes one line of Soporte per invoice or per grouped debtor, with its
// texts (records "5680" to "5685"), the invoice marks and the SoporteAgr rows.
//
// The whole build is one transaction on the company connection with the
// remittance in preparation locked (numbering lock "Soporte"): two
// workstations building at once wait for each other, line numbers stay
// unique, and a failure leaves Soporte, SoporteAgr and CabFac as they were.
// Invoices already in a line or paid are left out. The rejected invoices go
// to ErrSop (this workstation's rows) and are listed after the commit; the
// posting hand-over (TblCtbl) runs after the commit too.

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

namespace remesas {

// What the window shows and the user typed.
struct Pantalla {
  QString caption = QStringLiteral("Generar remesa");  // "G...": new remittance
  QString serieIni, serieFin;                          // Txtser(0), Txtser(1)
  QString facIni, facFin;                              // Txtfac(0), Txtfac(1)
  bool porVencimiento = false;                         // OptSel(1)
  QDate fechaIni, fechaFin;                            // Txtfec(0), Txtfec(1)
  QString ejer;                                        // txtEjer
  QString cliIni, cliFin;                              // txtCliIni, txtCliFin
  bool colaborador = false;                            // cmdColaborador
  QString colabora;                                    // txtColabora
  QStringList bancos;                                  // Cmbbanco entries
  int banco = -1;                                      // chosen entry
  QString dir = QStringLiteral("N");                   // txtDir
  QString dircli = QStringLiteral("N");                // Txtdircli
  QString recAgr = QStringLiteral("N");                // txtRecAgr
  bool desglose = true;                                // Optsi(1) "S&i"
  // Enabled and visible states the range rules set.
  bool fechasActivas = true, clientesActivos = true;
  bool fraSelVisible = true, fraEjerVisible = false, fraColaboraVisible = false;
  bool clientesVisibles = true;                        // hidden in collaborator mode
  bool fechaFinVisible = true;
  bool dircliActivo = false;
  QString etiquetaFecha = QStringLiteral("Fecha inicial.........");
  QString ayudaFecha = QStringLiteral("Fecha de duderea inical a incluir en el soporte");
};

// One row of the invoice selection.
struct FilaDuderea {
  std::int32_t facCod = 0;
  QString serie;
  std::int16_t ejer = 0;
  double tot = 0, ret = 0, ent = 0;
  std::array<double, 8> bas{};  // 21, 18, 16, 10, 8, 7, 4, 0
  std::array<double, 7> cuo{};  // 21, 18, 16, 10, 8, 7, 4
  QString est;
  std::int32_t linSop = 0;
  QDate fec;
  QString cliBan, cliSop, cliCta, cliNom, cliNif, iban, bic;
  std::int32_t cliPago = 0;
  std::int32_t cliCod = 0;  // the client, or the collaborator in collaborator mode
  QString porIva;
  QDate fVenci;
};

// The line being prepared.
struct LineaSoporte {
  QString reg, pre, cli, nom, ban, cta, pts, f01, f02, fac, ent, ibancli;
  std::array<QString, 5> op;
  QDate venci;
  double totalGrupo = 0;
};

// The outcome of a build.
enum class Resultado { CamposMal, SinBanco, SinIban, SinDudereas, Hecho, ConRechazos };

class FrmgensopLogica {
 public:
  FrmgensopLogica();

  Pantalla& P() { return p_; }
  const Pantalla& P() const { return p_; }
  bool NuevaRemesa() const { return p_.caption.startsWith(QLatin1Char('G')); }

  // Load: company data, banks, defaults. Shows " No existen bancos creados..."
  // when the company has none.
  void Carga();
  void CargaDatosEmpresa();
  void ValoresIniciales();
  void AjustaRangoZerorivu();
  void CambiaTipoFecha(bool porVencimiento);
  void CambiaColaborador(bool colaborador);
  // txtDir changed: only a capital "S" enables Txtdircli; anything else sets it "N".
  void CambiaDir(const QString& dir);

  // Field checks: 0 initial series, 1 final series, 2 initial client, 3 final
  // client, 4 year, 5 collaborator; `todos` runs every step. `foco` receives
  // the code of the field that failed (6: the bank list).
  bool CompruebaCampos(int codigo, bool todos, int* foco = nullptr);
  // The field that the last failed check left the focus in.
  int CampoFallido() const { return campoFallido_; }

  // The build. Afterwards `Rechazadas()` holds the rejected invoices' count.
  Resultado Genera();
  int Rechazadas() const { return rechazadas_; }
  // The invoices of the ranges left out because a generated bank file
  // already debits them, and the text that says so (empty when none).
  int EnFichero() const { return enFichero_; }
  QString AvisoEnFichero() const;
  // The error of the posting hand-over after the build's commit (empty when
  // it went well or did not run): the remittance is built all the same.
  const QString& ErrorContabilizacion() const { return errorContabilizacion_; }
  int LineasEscritas() const { return lineas_; }

  // The work tables a build writes besides Soporte.
  void PreparaColumnaFVenci();
  void PreparaErrSop();
  void PreparaSoporteAgr();
  // The ErrSop listing ("LerrGenSop.rpt"), then the default ranges again.
  void ListaErroresSoporte(QWidget* padre);

  // The selection statement and its values, from the window's values.
  QString SentenciaSeleccion(db::Params& valores) const;
  // columnas: the selection's columns in the order LeeFila reads them, as
  // ColumnasFila found them once for all the rows (null: looked up by name).
  static FilaDuderea LeeFila(db::Recordset& rs, const std::vector<int>* columnas = nullptr);
  static std::vector<int> ColumnasFila(const db::Recordset& rs);

  // State the builders share (names as the window always had them).
  std::int32_t NumBancoSoporte = 0;
  QString BancoEmpresa, CuentaEmpresa, SufijoEmpresa, IbanBancoEmpresa;
  std::int32_t UltimaLineaSoporte = 0;
  std::array<QString, 13> CantidadConcepto, TextoConcepto;  // positions 1..12
  std::array<double, 13> ImporteConcepto{};
  int PosicionConcepto = 1;
  double EntregasDuderea = 0;
  LineaSoporte Linea;
  QString CifEmpresa, DireccionEmpresa;
  bool Desactiva = true;

  // The builders and the line writer (also run by the build).
  bool GeneraLineasDuderea(const QString& agrupar, const FilaDuderea& f, bool colaborador);
  bool LineasPorVencimiento(const QString& agrupar, const FilaDuderea& f, bool colaborador);
  bool LineasPorCliente(const QString& agrupar, const FilaDuderea& f, bool colaborador);
  void DatosOrdenanteCliente(QString& concepto, std::array<QString, 16>& lineas, std::int32_t cliente);
  bool GrabaLineaSoporte(const QString& agrupada, const FilaDuderea& f, bool existe, bool colaborador);
  // Fills the concept lists of an accepted invoice from its payments and lines.
  void CargaConceptos(const FilaDuderea& f);
  void VaciaConceptos();

  // The reason an invoice is not taken, or empty when it is.
  static QString MotivoRechazo(const FilaDuderea& f);

  // Seams: the progress window (text of each invoice; empty closes it) and
  // the pickers of the field checks. The window fills them; a test may stand
  // in for them.
  std::function<void(const QString&)> Progreso;
  std::function<QString(const QString&)> EligeSerie, EligeCliente, EligeColaborador;

 private:
  // Common start of both builders: the line number, the main record fields,
  // the text lines. True when the invoice joins an existing line.
  bool InicioLinea(const QString& agrupar, const FilaDuderea& f, std::array<QString, 16>& lineas,
                   QDate* venciLinea);
  // The invoices already in the line (number, total less payments).
  struct EnLinea {
    std::int32_t num;
    double debe;
  };
  std::vector<EnLinea> DudereasEnLinea(const FilaDuderea& f, bool colaborador, bool condicionFechas);
  void Rechaza(const FilaDuderea& f, const QString& motivo);
  void VaciaPreparacion();

  Pantalla p_;
  int rechazadas_ = 0;
  // The last invoice left out because its header was gone when its line was
  // to be written (deleted at another workstation since it was selected).
  bool borradaEntretanto_ = false;
  int enFichero_ = 0;
  int campoFallido_ = -1;
  int lineas_ = 0;
  QString errorContabilizacion_;
  std::vector<FilaDuderea> aceptadas_;
};

}  // namespace remesas
