// After start-up has installed its openers (arranque::InstalaVentanas),
// every member of every hook and opener table of the program is filled, or
// is listed below with the reason it may stay empty. A member added to one
// of these structs without a row here fails the count check.

#include "app/Arranque.h"
#include "accounting/EnganchesDiario.h"
#include "accounting/exchange/EnganchesEnlace.h"
#include "accounting/posting/ClsContabilizaF.h"
#include "casefiles/Inicio.h"
#include "casefiles/desk/FrmIniExp.h"
#include "casefiles/listings/ListadosExpedientes.h"
#include "casefiles/routines/DocumentosGestion.h"
#include "collections/Enganches.h"
#include "collections/sepa/CorreoMandatos.h"
#include "foundation/EnganchesComunes.h"
#include "invoicing/albaranes/ExportaAlbaranes.h"
#include "invoicing/albaranes/FrmAlbaran1Logica.h"
#include "invoicing/emission/Emitir.h"
#include "invoicing/generation/MGenFacGanchos.h"
#include "invoicing/listings/MarcoListado.h"
#include "invoicing/routines/ImportesLinea.h"
#include "invoicing/routines/RutComu.h"
#include "invoicing/state/Frmctrfac.h"
#include "invoicing/tools/FrmConfiguraDudereaLogica.h"
#include "invoicing/tools/FrmVistaP.h"
#include "invoicing/window/AperturasDuderea.h"
#include "invoicing/window/EDuderea.h"
#include "invoicing/window/LineasDuderea.h"
#include "invoicing/window/MenuDuderea.h"
#include "mail/GestionCorreo.h"
#include "mail/ventanas/frmExportPDF.h"
#include "output/MICrystal.h"
#include "parties/CliExpLogica.h"
#include "parties/EnganchesParties.h"
#include "parties/FrmFicCli.h"
#include "parties/FrmImportCli.h"
#include "parties/FrmProveedo.h"
#include "parties/FrmcliFac.h"
#include "parties/Frmempresa.h"
#include "parties/ModCli.h"
#include "parties/ctrldireccion/CtrlDireccionLogica.h"
#include "parties/frmDirFacLogica.h"
#include "startup/ActBD.h"
#include "startup/FElegirEmpresa.h"
#include "startup/FElegirEmpresaLogica.h"
#include "startup/Frmini1.h"
#include "startup/MMain.h"
#include "traffic/documents/Impresion.h"
#include "traffic/vehicledata/MComVtaVehiculos.h"
#include "traffic/vehicledata/frmDocTransAux.h"
#include "traffic/registration/Mod576.h"
#include "traffic/vehicledata/frmSop576.h"
#include "traffic/vehicles/frmRefer.h"
#include "ui/pickers/ElegirCodigos.h"
#include "support/OficinaCatalogos.h"

#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <type_traits>

namespace {

// The number of members of an aggregate: the most initialisers, each
// convertible to anything, that brace-initialise it.
struct Cualquiera {
  template <class T>
  operator T() const;
};
template <class T, class... A>
constexpr std::size_t miembros() {
  if constexpr (requires { T{A{}..., Cualquiera{}}; })
    return miembros<T, A..., Cualquiera>();
  else
    return sizeof...(A);
}

template <class F>
bool lleno(const std::function<F>& f) {
  return bool(f);
}
bool lleno(const QStringList& l) { return !l.isEmpty(); }
template <class K, class V>
bool lleno(const QMap<K, V>& m) {
  return !m.isEmpty();
}
template <class K, class V, class C, class A>
bool lleno(const std::map<K, V, C, A>& m) {
  return !m.empty();
}

struct Gancho {
  const char* tabla;
  const char* miembro;
  bool (*lleno)();
  // Why the member may be empty once start-up has run; nullptr: it is filled.
  const char* motivo;
};
struct Cuenta {
  const char* tabla;
  std::size_t miembros;
};

#define GANCHO(tabla, miembro, motivo) Gancho{#tabla, #miembro, [] { return lleno(tabla.miembro); }, motivo}
#define CUENTA(tabla) Cuenta{#tabla, miembros<std::remove_cvref_t<decltype(tabla)>>()}

const Gancho kGanchos[] = {
    GANCHO(MMain::Ganchos(), Login,
           "a test's stand-in; empty: the login window (FrmPClave)"),
    GANCHO(MMain::Ganchos(), ClavePrograma,
           "a test's stand-in; empty: the program password box (Frmclave)"),
    GANCHO(MMain::Ganchos(), MostrarElegirEmpresa, nullptr),
    GANCHO(MMain::Ganchos(), RecargarElegirEmpresa, nullptr),
    GANCHO(MMain::Ganchos(), HayAvisos, nullptr),
    GANCHO(MMain::Ganchos(), MostrarAvisos, nullptr),
    GANCHO(MMain::Ganchos(), CargaXmlAeat, nullptr),
    GANCHO(MMain::Ganchos(), MuestraProgreso,
           "filled by the program's main() before the openers (the progress window)"),
    GANCHO(MMain::Ganchos(), ConfiguracionConexion, nullptr),
    GANCHO(MMain::Ganchos(), MostrarLanzador,
           "a test's stand-in; empty: the launcher program when installed"),
    GANCHO(ActBD::Ganchos(), MostrarIncidenciasCuentas, nullptr),
    GANCHO(FElegirEmpresaLogica::Ganchos(), AbreVentanaInicio, nullptr),
    GANCHO(FElegirEmpresaLogica::Ganchos(), AbreFrmempresa, nullptr),
    GANCHO(FElegirEmpresaLogica::Ganchos(), OcultaElegir,
           "filled when the company chooser is built (MMain::Main)"),
    GANCHO(FElegirEmpresaLogica::Ganchos(), Cursor,
           "filled when the company chooser is built (MMain::Main)"),
    GANCHO(FElegirEmpresaLogica::Ganchos(), VuelveElegir,
           "filled when the company chooser is built (MMain::Main)"),
    GANCHO(FElegirEmpresaLogica::Ganchos(), AbreMantBic, nullptr),
    GANCHO(FElegirEmpresaLogica::Ganchos(), AbreConTicket, nullptr),
    GANCHO(FElegirEmpresaLogica::Ganchos(), EmpresaAbierta, nullptr),
    GANCHO(Frmini1::Ganchos(), EntrarEmpresa,
           "an override; empty: the button acts on the company chooser"),
    GANCHO(Frmini1::Ganchos(), MantenimientoEmpresas,
           "an override; empty: the button acts on the company chooser"),
    GANCHO(Frmini1::Ganchos(), GestionDocumental,
           "an override; empty: the button acts on the company chooser"),
    GANCHO(Frmini1::Ganchos(), Ayuda, nullptr),
    GANCHO(Frmini1::Ganchos(), Salir,
           "an override; empty: the chooser (or the main window) closes"),
    GANCHO(Frmini1::Ganchos(), ImportaAlbaranesCarpeta, nullptr),
    GANCHO(Frmini1::Ganchos(), Cargados,
           "a test's stand-in; empty: the main window and its children"),
    GANCHO(ElegirCodigos::Aperturas(), frmEmpleados, nullptr),
    GANCHO(ElegirCodigos::Aperturas(), Frmconceptos, nullptr),
    GANCHO(ElegirCodigos::Aperturas(), Frmconex, nullptr),
    GANCHO(ElegirCodigos::Aperturas(), Frmbancos, nullptr),
    GANCHO(ElegirCodigos::Aperturas(), frmReferN, nullptr),
    GANCHO(ElegirCodigos::Aperturas(), Frmrefer, nullptr),
    GANCHO(ElegirCodigos::Aperturas(), frmGestiones, nullptr),
    GANCHO(ElegirCodigos::Aperturas(), frmVehTipo, nullptr),
    GANCHO(ElegirCodigos::Aperturas(), frmCliExpS, nullptr),
    GANCHO(ElegirCodigos::Aperturas(), frmCliExp, nullptr),
    GANCHO(ElegirCodigos::Aperturas(), FrmcliFac, nullptr),
    GANCHO(ElegirCodigos::Aperturas(), FrmProveedo, nullptr),
    GANCHO(ElegirCodigos::Aperturas(), DialogoGuardar,
           "a test's stand-in; empty: the platform's save dialog"),
    GANCHO(ModCli::Aperturas(), TiposCliente, nullptr),
    GANCHO(FrmImportCli::Ganchos(), ImportaGestionesXml, nullptr),
    GANCHO(FrmImportCli::Ganchos(), ImportaZerorivuXml, nullptr),
    GANCHO(FrmImportCli::Ganchos(), DialogoAbrir,
           "a test's stand-in; empty: the platform's open dialog"),
    GANCHO(FrmImportCli::Ganchos(), ActualizaSerie, nullptr),
    GANCHO(parties::FrmProveedo::Ventanas(), Frmctacon, nullptr),
    GANCHO(parties::FrmProveedo::Ventanas(), ActualizaVentanaOrigen, nullptr),
    GANCHO(parties::frmDirFacLogica::Ventanas(), frmPurgaNif, nullptr),
    GANCHO(parties::frmDirFacLogica::Ventanas(), frmDepuraNif, nullptr),
    GANCHO(parties::frmDirFacLogica::Ventanas(), Representante, nullptr),
    GANCHO(parties::FrmcliFac::Ventanas(), FrmMandato, nullptr),
    GANCHO(parties::FrmcliFac::Ventanas(), Frmasig, nullptr),
    GANCHO(parties::FrmcliFac::Ventanas(), frmDatCont, nullptr),
    GANCHO(parties::FrmcliFac::Ventanas(), Frmctacon, nullptr),
    GANCHO(parties::FrmcliFac::Ventanas(), FrmExtracto, nullptr),
    GANCHO(parties::FrmcliFac::Ventanas(), frmDirFac, nullptr),
    GANCHO(parties::FrmcliFac::Ventanas(), frmTarFac, nullptr),
    GANCHO(parties::FrmcliFac::Ventanas(), FrmFicCli, nullptr),
    GANCHO(parties::FrmcliFac::Ventanas(), ActualizaVentanaOrigen, nullptr),
    GANCHO(Frmempresa::Ganchos(), Bancos, nullptr),
    GANCHO(Frmempresa::Ganchos(), Series, nullptr),
    GANCHO(Frmempresa::Ganchos(), ConfTraspaso, nullptr),
    GANCHO(Frmempresa::Ganchos(), EmpConta, nullptr),
    GANCHO(Frmempresa::Ganchos(), RegMerc, nullptr),
    GANCHO(Frmempresa::Ganchos(), ConfMail, nullptr),
    GANCHO(parties::Ganchos(), AbreDirecciones, nullptr),
    GANCHO(parties::Ganchos(), AbreElegir, nullptr),
    GANCHO(parties::Ganchos(), ElegirDeXml, nullptr),
    GANCHO(ctrldireccion::Ganchos(), AbreBuscador,
           "a test's stand-in; empty: the client finder (frmBusCli)"),
    GANCHO(ctrldireccion::Ganchos(), AbreVies,
           "a test's stand-in; empty: the VIES page in the browser"),
    GANCHO(parties::CliExpLogica::Ventanas(), frmListCli, nullptr),
    GANCHO(parties::CliExpLogica::Ventanas(), actualizadatos, nullptr),
    GANCHO(parties::CliExpLogica::Ventanas(), frmBusCli, nullptr),
    GANCHO(parties::CliExpLogica::Ventanas(), frmDirFacRepresentante, nullptr),
    GANCHO(FrmFicCli::Ganchos(), MuestraFact, nullptr),
    GANCHO(FrmFicCli::Ganchos(), Entregas, nullptr),
    GANCHO(FrmFicCli::Ganchos(), CierraVentanaCliente,
           "set by the client card's opener while the card is shown"),
    GANCHO(FrmIniExp::Ganchos(), AbreVentana, nullptr),
    GANCHO(FrmIniExp::Ganchos(), AbreDocumentoGestion, nullptr),
    GANCHO(FrmIniExp::Ganchos(), BorraExpediente, nullptr),
    GANCHO(FrmIniExp::Ganchos(), BorraGestion, nullptr),
    GANCHO(FrmIniExp::Ganchos(), BorraCliente, nullptr),
    GANCHO(FrmIniExp::Ganchos(), BorraVehiculo, nullptr),
    GANCHO(FrmIniExp::Ganchos(), AbrePdfAyuda, nullptr),
    GANCHO(FrmIniExp::Ganchos(), AbreDocumento, nullptr),
    GANCHO(FrmIniExp::Ganchos(), Avisos, nullptr),
    GANCHO(FrmIniExp::Ganchos(), Rutina, nullptr),
    GANCHO(FrmIniExp::Ganchos(), Colocate, nullptr),
    GANCHO(FrmIniExp::Ganchos(), BuscaExpediente, nullptr),
    GANCHO(FrmIniExp::Ganchos(), PideFichero, nullptr),
    GANCHO(ComunF12::VentanasDocumento(), Ventanas, nullptr),
    GANCHO(ComunF12::VentanasExpediente(), frmExpeS,
           "filled when the case-file form is built"),
    GANCHO(ComunF12::VentanasExpediente(), Frmexpe,
           "filled when the classic case-file window is built"),
    GANCHO(casefiles::AperturasExpedientes(), Registradas, nullptr),
    GANCHO(casefiles::AperturasExpedientes(), frmInsConceptos, nullptr),
    GANCHO(casefiles::AperturasExpedientes(), ConResultado, nullptr),
    GANCHO(casefiles::listados_exp::Ganchos(), Colaborador, nullptr),
    GANCHO(casefiles::listados_exp::Ganchos(), Cliente, nullptr),
    GANCHO(casefiles::listados_exp::Ganchos(), Empleado, nullptr),
    GANCHO(casefiles::listados_exp::Ganchos(), Gestion, nullptr),
    GANCHO(casefiles::listados_exp::Ganchos(), ConceptoExp, nullptr),
    GANCHO(MGenFac::Ganchos(), EligeFormato, nullptr),
    GANCHO(MGenFac::Ganchos(), Emite, nullptr),
    GANCHO(Emitir::Ganchos(), TextoFacturas,
           "text layouts of a firm's own; empty: the emitted-invoice writers"),
    GANCHO(Emitir::Ganchos(), TextoFacturasEmitidas, nullptr),
    GANCHO(Emitir::Ganchos(), TextoRecibos, nullptr),
    GANCHO(Emitir::Ganchos(), ImprimeInforme, nullptr),
    GANCHO(Emitir::Ganchos(), ExportaPDF, nullptr),
    GANCHO(Emitir::Ganchos(), Contabiliza, nullptr),
    GANCHO(Duderea::AperturasEDuderea(), FrmGDudereaE, nullptr),
    GANCHO(Duderea::AperturasEDuderea(), FrmDudereae, nullptr),
    GANCHO(Duderea::AperturasDuderea(), EligeSerie, nullptr),
    GANCHO(Duderea::AperturasDuderea(), Elige, nullptr),
    GANCHO(Duderea::AperturasDuderea(), BuscaReferencia, nullptr),
    GANCHO(Duderea::AperturasDuderea(), BuscaCliente, nullptr),
    GANCHO(Duderea::AperturasDuderea(), CreaCliente, nullptr),
    GANCHO(Duderea::AperturasDuderea(), PideTipoVenta, nullptr),
    GANCHO(Duderea::AperturasDuderea(), PideFormaPago, nullptr),
    GANCHO(Duderea::AperturasDuderea(), EmiteDuderea, nullptr),
    GANCHO(Duderea::AperturasDuderea(), DatosAuxiliares, nullptr),
    GANCHO(Duderea::AperturasDuderea(), NotasDuderea, nullptr),
    GANCHO(Duderea::AperturasDuderea(), DudereaRectificada, nullptr),
    GANCHO(Duderea::AperturasDuderea(), PeriodoDudereacion, nullptr),
    GANCHO(Duderea::AperturasDuderea(), Ayuda, nullptr),
    GANCHO(Duderea::AperturasDuderea(), OtraVentanaPrincipal, nullptr),
    GANCHO(Duderea::AperturasDuderea(), VuelveAlElegidor, nullptr),
    GANCHO(Duderea::AperturasDuderea(), MuestraAlbaranes, nullptr),
    GANCHO(Duderea::Ganchos(), CalculaImportes, nullptr),
    GANCHO(Duderea::Ganchos(), EligeEmpleado, nullptr),
    GANCHO(Duderea::Ganchos(), PideDatosEDudereaLinea, nullptr),
    GANCHO(Duderea::Ganchos(), CompruebaTipoVentaIva, nullptr),
    GANCHO(Duderea::Ganchos(), BorradoRango, nullptr),
    GANCHO(Duderea::Ganchos(), Entregas, nullptr),
    GANCHO(Duderea::Ganchos(), AbreExpediente, nullptr),
    GANCHO(Duderea::Ganchos(), ValidaConcepto, nullptr),
    GANCHO(Duderea::Ganchos(), NombreEmpleado, nullptr),
    GANCHO(Duderea::AperturasMenu(), Registradas, nullptr),
    GANCHO(Duderea::AperturasMenu(), Provisional, nullptr),
    GANCHO(Duderea::AperturasMenu(), RevisaCuotasLineas, nullptr),
    GANCHO(Duderea::AperturasMenu(), ValidarCuentasBancarias, nullptr),
    GANCHO(Duderea::AperturasMenu(), AmpliaTranspor1, nullptr),
    GANCHO(Duderea::AperturasMenu(), TieneAcceso, nullptr),
    GANCHO(Duderea::AperturasMenu(), ActualizaBaseDatos, nullptr),
    GANCHO(Duderea::AperturasMenu(), VentanaCargada, nullptr),
    GANCHO(RutComu::Aperturas(), DireccionesDudereacion, nullptr),
    GANCHO(RutComu::Aperturas(), Empleados, nullptr),
    GANCHO(RutComu::Aperturas(), Empresa, nullptr),
    GANCHO(RutComu::Aperturas(), TiposCliente, nullptr),
    GANCHO(RutComu::Aperturas(), Sobres, nullptr),
    GANCHO(RutComu::Aperturas(), ImpresionGestiones, nullptr),
    GANCHO(RutComu::Aperturas(), Modelo620, nullptr),
    GANCHO(RutComu::Aperturas(), CodigoEmpleado, nullptr),
    GANCHO(RutComu::Aperturas(), EligeCliente, nullptr),
    GANCHO(RutComu::Aperturas(), DesgloseMovimientos, nullptr),
    GANCHO(RutComu::Aperturas(), AbrePdfAyuda, nullptr),
    GANCHO(FrmVistaP::Aperturas(), AbreDuderea, nullptr),
    GANCHO(DisenoDuderea::Ganchos(), Disenador, nullptr),
    GANCHO(DisenoDuderea::Ganchos(), Imprime, nullptr),
    GANCHO(DisenoDuderea::Ganchos(), VentanaEmision, nullptr),
    GANCHO(DisenoDuderea::Ganchos(), DesactivaEmision, nullptr),
    GANCHO(DisenoDuderea::Ganchos(), InicializaEmision, nullptr),
    GANCHO(Frmctrfac::Aperturas(), Entregas, nullptr),
    GANCHO(Frmctrfac::Aperturas(), Combinar, nullptr),
    GANCHO(Frmctrfac::Aperturas(), Desmarcar, nullptr),
    GANCHO(Frmctrfac::Aperturas(), MuestraFact, nullptr),
    GANCHO(Albaranes::AperturasAlbaran(), Cobro, nullptr),
    GANCHO(Albaranes::AperturasAlbaran(), Entregas, nullptr),
    GANCHO(Albaranes::AperturasAlbaran(), ImprimeAlbaranes, nullptr),
    GANCHO(Albaranes::AperturasAlbaran(), PideTipoVenta, nullptr),
    GANCHO(Albaranes::AperturasAlbaran(), ConfiguraImportacion, nullptr),
    GANCHO(listados::Ganchos(), Cliente, nullptr),
    GANCHO(listados::Ganchos(), Agente, nullptr),
    GANCHO(listados::Ganchos(), Serie, nullptr),
    GANCHO(listados::Ganchos(), Concepto, nullptr),
    GANCHO(listados::Ganchos(), Empleado, nullptr),
    GANCHO(GestionCorreo::Ganchos(), EjecutaCliente, nullptr),
    GANCHO(frmExportPDF::Ganchos(), Configuracion, nullptr),
    GANCHO(frmExportPDF::Ganchos(), Ayuda, nullptr),
    GANCHO(MICrystal::Ganchos(), DialogoImpresion,
           "a test's stand-in; empty: the platform's print dialog"),
    GANCHO(ClsContabilizaF::GanchosTraspaso(), MuestraIncidencias, nullptr),
    GANCHO(ClsContabilizaF::GanchosTraspaso(), AbreAyuda, nullptr),
    GANCHO(ClsContabilizaF::GanchosTraspaso(), TrasAsiento,
           "a test's probe between the entry and its commit"),
    GANCHO(ClsContabilizaF::GanchosTraspaso(), TrasContabilidad,
           "a test's probe between the two commits"),
    GANCHO(enlace::Ganchos(), TipoSerie, nullptr),
    GANCHO(enlace::Ganchos(), RestauraControl, nullptr),
    GANCHO(enlace::Ganchos(), Ayuda, nullptr),
    GANCHO(contabilidad::Ganchos(), frmCtaIva,
           "the journal's VAT-book window is not built; empty: the entry keeps its values"),
    GANCHO(contabilidad::Ganchos(), frmInversiones,
           "the journal's investment window is not built; empty: the entry keeps its values"),
    GANCHO(contabilidad::Ganchos(), frmPideAmor,
           "the journal's depreciation window is not built; empty: the entry keeps its values"),
    GANCHO(contabilidad::Ganchos(), FrmLibSubven,
           "the journal's subsidy book is not built; empty: the entry keeps its values"),
    GANCHO(contabilidad::Ganchos(), frmPideRet,
           "the journal's withholding window is not built; empty: the entry keeps its values"),
    GANCHO(contabilidad::Ganchos(), frmInmueble,
           "the journal's property window is not built; empty: the entry keeps its values"),
    GANCHO(contabilidad::Ganchos(), frmCobEfec, nullptr),
    GANCHO(ComunF::GanchosComunes(), ImprimeInforme, nullptr),
    GANCHO(ComunF::GanchosComunes(), AbreElegir, nullptr),
    GANCHO(ComunF::GanchosComunes(), AbreDocumento,
           "a test's stand-in; empty: the desktop's program for the file"),
    GANCHO(Mod576::Ganchos(), GeneraSoporte576, nullptr),
    GANCHO(Mod576::GanchosSoporte(), Ahora, nullptr),
    GANCHO(Mod576::GanchosSoporte(), MuestraLista, nullptr),
    GANCHO(frmDocTransAux::Ganchos(), frmDirFac, nullptr),
    GANCHO(MComVta::Ganchos(), RenombraCarpetas, nullptr),
    GANCHO(MComVta::Ganchos(), RefrescaExpediente, nullptr),
    GANCHO(documentos::Impresion(), ImprimeSolicitud, nullptr),
    GANCHO(documentos::Impresion(), ImprimeDocumentoTrafico, nullptr),
    GANCHO(documentos::Impresion(), ImprimeTramites, nullptr),
    GANCHO(documentos::Impresion(), ImprimePlantillaTextos, nullptr),
    GANCHO(documentos::Impresion(), Registro, "what the stand-ins were asked; empty once the printing is installed"),
    GANCHO(collections::Ganchos(), VistaPreviaRecibos,
           "a test's stand-in; empty: the text preview (FrmLista)"),
    GANCHO(collections::Ganchos(), VistaPreviaCombinado,
           "a test's stand-in; empty: the text preview of a merged template (FrmLista)"),
    GANCHO(collections::Ganchos(), ImpresionSobrePla, nullptr),
    GANCHO(collections::Ganchos(), DudereaCambiada, nullptr),
    GANCHO(collections::Ganchos(), OpcionesNorma32, nullptr),
    GANCHO(collections::Ganchos(), AbreFicheroRemesa,
           "a test's stand-in; empty: the remittance file window (Frmgendis)"),
    GANCHO(collections::Ganchos(), AbreTraspasoRemesa, nullptr),
    GANCHO(collections::Ganchos(), AbreMarcarRangos, nullptr),
    GANCHO(collections::Ganchos(), AbreRelacionSoporte, nullptr),
    GANCHO(collections::Ganchos(), BancosSoporte, nullptr),
    GANCHO(collections::Ganchos(), CreaTblCtbl, nullptr),
    GANCHO(collections::Ganchos(), AnadeTblCtbl, nullptr),
    GANCHO(collections::Ganchos(), ContabilizaTblCtbl, nullptr),
    GANCHO(collections::Ganchos(), RecalculaEstadoPago, nullptr),
    GANCHO(collections::Ganchos(), TeclaAyuda, nullptr),
    GANCHO(collections::CorreoMandatos(), Envia, nullptr),
    GANCHO(collections::CorreoMandatos(), Empresa, nullptr),
    GANCHO(collections::CorreoMandatos(), Usuario, nullptr),
    GANCHO(ImportesLinea::ganchos(), EligeConcepto, nullptr),
    // Opener tables that are a single function or a table by name.
    Gancho{"Albaranes::VentanaExportacion()", "", [] { return lleno(Albaranes::VentanaExportacion()); }, nullptr},
    Gancho{"FElegirEmpresa::Aperturas()", "", [] { return lleno(FElegirEmpresa::Aperturas()); }, nullptr},
    Gancho{"frmRefer::frmVehiculos()", "", [] { return lleno(frmRefer::frmVehiculos()); }, nullptr},
};

const Cuenta kCuentas[] = {
    CUENTA(MMain::Ganchos()),
    CUENTA(ActBD::Ganchos()),
    CUENTA(FElegirEmpresaLogica::Ganchos()),
    CUENTA(Frmini1::Ganchos()),
    CUENTA(ElegirCodigos::Aperturas()),
    CUENTA(ModCli::Aperturas()),
    CUENTA(FrmImportCli::Ganchos()),
    CUENTA(parties::FrmProveedo::Ventanas()),
    CUENTA(parties::frmDirFacLogica::Ventanas()),
    CUENTA(parties::FrmcliFac::Ventanas()),
    CUENTA(Frmempresa::Ganchos()),
    CUENTA(parties::Ganchos()),
    CUENTA(ctrldireccion::Ganchos()),
    CUENTA(parties::CliExpLogica::Ventanas()),
    CUENTA(FrmFicCli::Ganchos()),
    CUENTA(FrmIniExp::Ganchos()),
    CUENTA(ComunF12::VentanasDocumento()),
    CUENTA(ComunF12::VentanasExpediente()),
    CUENTA(casefiles::AperturasExpedientes()),
    CUENTA(casefiles::listados_exp::Ganchos()),
    CUENTA(MGenFac::Ganchos()),
    CUENTA(Emitir::Ganchos()),
    CUENTA(Duderea::AperturasEDuderea()),
    CUENTA(Duderea::AperturasDuderea()),
    CUENTA(Duderea::Ganchos()),
    CUENTA(Duderea::AperturasMenu()),
    CUENTA(RutComu::Aperturas()),
    CUENTA(FrmVistaP::Aperturas()),
    CUENTA(DisenoDuderea::Ganchos()),
    CUENTA(Frmctrfac::Aperturas()),
    CUENTA(Albaranes::AperturasAlbaran()),
    CUENTA(listados::Ganchos()),
    CUENTA(GestionCorreo::Ganchos()),
    CUENTA(frmExportPDF::Ganchos()),
    CUENTA(MICrystal::Ganchos()),
    CUENTA(ClsContabilizaF::GanchosTraspaso()),
    CUENTA(enlace::Ganchos()),
    CUENTA(contabilidad::Ganchos()),
    CUENTA(ComunF::GanchosComunes()),
    CUENTA(Mod576::Ganchos()),
    CUENTA(Mod576::GanchosSoporte()),
    CUENTA(frmDocTransAux::Ganchos()),
    CUENTA(MComVta::Ganchos()),
    CUENTA(documentos::Impresion()),
    CUENTA(collections::Ganchos()),
    CUENTA(collections::CorreoMandatos()),
    CUENTA(ImportesLinea::ganchos()),
};

class GanchosArranque : public testing_support::OficinaCatalogos {
 protected:
  void TearDown() override { db::clearPool(); }
};

TEST_F(GanchosArranque, CadaGanchoQuedaLlenoOTieneSuMotivo) {
  empresas();
  rakoval();
  MMain::NomServidor = server.source();
  arranque::InstalaVentanas();
  QStringList vacios;
  for (const Gancho& g : kGanchos)
    if (!g.motivo && !g.lleno()) vacios << QString::fromLatin1(g.tabla) + "." + g.miembro;
  EXPECT_TRUE(vacios.isEmpty()) << "Empty after start-up, with no reason in the table:\n"
                                << vacios.join("\n").toStdString();
  // Every member of every table has its row.
  for (const Cuenta& c : kCuentas) {
    std::size_t filas = 0;
    for (const Gancho& g : kGanchos) filas += qstrcmp(g.tabla, c.tabla) == 0;
    EXPECT_EQ(filas, c.miembros) << c.tabla << ": a member without its row in kGanchos (or a row too many)";
  }
}

}  // namespace
