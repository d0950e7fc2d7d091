// The windows of every area wired into each other's openers: see Arranque.h.

#include "app/Arranque.h"

#include "accounting/AyudaVentanas.h"
#include "accounting/EnganchesDiario.h"
#include "accounting/exchange/EnganchesEnlace.h"
#include "accounting/exchange/frmDesmC.h"
#include "accounting/exchange/frmExpFacConta.h"
#include "accounting/exchange/frmExpFac.h"
#include "accounting/exchange/frmImpCli.h"
#include "invoicing/state/Frmctrfac.h"
#include "accounting/posting/ModTrasContaBrelt.h"
#include "accounting/posting/ClsContabilizaF.h"
#include "accounting/clientes/frmCliConta.h"
#include "accounting/clientes/frmDatCont.h"
#include "accounting/remesas/frmTraFacSop.h"
#include "accounting/extracto/FrmExtracto.h"
#include "accounting/posting/frmConfTraspaso.h"
#include "accounting/posting/frmContabiliza.h"
#include "accounting/posting/frmEmpConta.h"
#include "cash/Inicio.h"
#include "cash/frmCobroAlb.h"
#include "cash/frmEntregas.h"
#include "casefiles/Inicio.h"
#include "exchange/Inicio.h"
#include "maintenance/Inicio.h"
#include "traffic/Inicio.h"
#include "taxforms/Inicio.h"
#include "mandates/Inicio.h"
#include "traffic/vehicles/InicioVehiculos.h"
#include "collections/bancos/FrmPedFPagoLogica.h"
#include "collections/bancos/InstalaBancos.h"
#include "collections/bancos/frmDigitoControl.h"
#include "collections/bancos/frmLCobBco.h"
#include "collections/bancos/frmPedFPago.h"
#include "collections/Enganches.h"
#include "einvoice/Inicio.h"
#include "invoicing/listings/VentanasSoporte.h"
#include "foundation/Estado.h"
#include "invoicing/charges/Frmasig.h"
#include "invoicing/emission/Emitir.h"
#include "invoicing/albaranes/FrmAlbaran1.h"
#include "invoicing/listings/FrmCRysDes.h"
#include "invoicing/listings/frmListCli.h"
#include "invoicing/masters/Frmbran.h"
#include "invoicing/masters/FrmNotTran.h"
#include "invoicing/masters/Frmconceptos.h"
#include "invoicing/masters/Frmseries.h"
#include "invoicing/masters/frmActIVA.h"
#include "invoicing/masters/frmConfSer.h"
#include "invoicing/masters/frmTarFac.h"
#include "invoicing/routines/RutComu.h"
#include "invoicing/tools/FrmConfiguraDuderea.h"
#include "invoicing/tools/FrmPanAyuda.h"
#include "invoicing/tools/ModPdf.h"
#include "invoicing/tools/frmCobEfec.h"
#include "invoicing/tools/frmCodEmpleado.h"
#include "invoicing/window/AperturasDuderea.h"
#include "invoicing/window/Frmduderea.h"
#include "invoicing/window/LineasDuderea.h"
#include "invoicing/window/MenuDuderea.h"
#include "output/Enlaces.h"
#include "parties/Clientes.h"
#include "parties/EnganchesParties.h"
#include "parties/FrmFicCli.h"
#include "parties/FrmProveedo.h"
#include "parties/FrmRegMerc.h"
#include "parties/FrmcliFac.h"
#include "parties/Frmempresa.h"
#include "parties/Inicio.h"
#include "parties/frmAgenda.h"
#include "parties/frmBusCli.h"
#include "parties/frmCliExp.h"
#include "parties/frmCliTipo.h"
#include "parties/frmDirFac.h"
#include "traffic/vehicledata/frmDocTransAux.h"
#include "startup/Enlaces.h"
#include "startup/FElegirEmpresa.h"
#include "startup/FElegirEmpresaLogica.h"
#include "traffic/documents/ModTasas.h"
#include "startup/Frmini1.h"
#include "startup/MMain.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include "invoicing/tools/FrmExportConfMail.h"
#include "mail/ventanas/FrmConfMail.h"
#include "mail/ventanas/FrmRegistroCorreo.h"
#include "mail/ventanas/frmExportPDF.h"
#include "mail/ventanas/AyudaCorreo.h"
#include "invoicing/generation/MGenFac.h"
#include "ui/dialogs/Pantalla.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/dialogs/VentanaRehecha.h"

#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTranslator>

namespace arranque {

namespace {

// The few texts of Qt that its Spanish catalogue leaves in English: the
// kinds of entry the file dialogs show.
class TextosQtPropios : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* contexto, const char* texto, const char*, int) const override {
    if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0 && qstrcmp(contexto, "QFileSystemModel") != 0)
      return {};
    if (qstrcmp(texto, "Folder") == 0 || qstrcmp(texto, "File Folder") == 0) return QStringLiteral("Carpeta");
    if (qstrcmp(texto, "Drive") == 0) return QStringLiteral("Unidad");
    if (qstrcmp(texto, "File") == 0) return QStringLiteral("Fichero");
    if (qstrcmp(texto, "%1 File") == 0) return QStringLiteral("Fichero %1");
    return {};
  }
};

}  // namespace

bool CargaTraduccionesQt() {
  // Every widget speaks Spanish: the calendar's month and day names, the
  // week starting on Monday, the numbers of spin boxes.
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  static QTranslator* qt = nullptr;
  if (qt) return true;
  auto* t = new QTranslator(QCoreApplication::instance());
  if (!t->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qt"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete t;
    return false;
  }
  QCoreApplication::installTranslator(t);
  QCoreApplication::installTranslator(new TextosQtPropios(QCoreApplication::instance()));
  qt = t;
  return true;
}

void InstalaVentanas() {
  // Every window opens inside the screen it opens on.
  ui::AjustaVentanasAlAbrir();
  // Windows closed and shown again are drawn on a screen the program
  // composes itself.
  ui::RehaceVentanasCerradas();
  // Listings asked for by the common routines print through the report engine.
  MICrystal::EnlazaRutinasComunes();
  // The pickers' company permissions and the common routines' pick window.
  MMain::EnlazaVentanasComunes();

  // The company chooser, the reminders test and its stand-in window.
  FElegirEmpresa::InstalaEnganches();
  // A company opened: the fees that windows of programs now gone took and
  // left unsaved go back to the stock.
  FElegirEmpresaLogica::Ganchos().EmpresaAbierta = [] { ModTasas::DevuelveDeProcesosIdos(MMain::ConexionBDEmpresa()); };
  Frmempresa::InstalaEnganches();  // company record window, connection settings
  // Companies that open on invoices open the invoice window.
  Frmduderea::InstalaInicio();
  // The windows the menus, side panels and toolbars open, for every window
  // that has them (a company may open on its delivery notes).
  Duderea::InstalaAperturasMenu();
  // The company record window opened from inside a company.
  RutComu::Aperturas().Empresa = [](const QString& valor, const QString& tag) { Frmempresa::Abrir(valor, tag); };
  // The client, client-type and bank windows behind the pickers' creation
  // prompts; the client types and the client's tariffs from the invoicing side.
  parties::InstalaClientes();
  RutComu::Aperturas().TiposCliente = [](std::int32_t cod) { parties::AbreTiposCliente(cod); };
  parties::FrmcliFac::Ventanas().frmTarFac = [](std::int32_t cod) {
    frmTarFac w;
    w.Cliente = cod;
    w.exec();
  };
  // The client window and the contact agenda from the invoice window's menu.
  Duderea::AperturasMenu().Registradas["FrmcliFac"] = [](const Duderea::Propiedades& p, bool) {
    parties::FrmcliFac f;
    if (f.Cerrada()) return;
    for (const auto& [nombre, valor] : p)
      if (nombre == QLatin1String("CodCli") && valor.toInt() > 0) f.CodCli = valor.toString();
    f.exec();
  };
  Duderea::AperturasMenu().Registradas["frmAgenda"] = [](const Duderea::Propiedades&, bool) {
    static QPointer<parties::frmAgenda> agenda;
    Mutilidades::VentanaUnica(agenda, nullptr);
  };
  // The supplier window behind the supplier picker's creation prompt; the
  // client card from the client window; series and mercantile register from
  // the company window.
  parties::InstalaProveedores();
  parties::FrmcliFac::Ventanas().FrmFicCli = [](std::int32_t cod, const QString& nombre) {
    // Opening an invoice from the card closes the client window under it.
    QPointer<QWidget> cliente = QApplication::activeModalWidget();
    FrmFicCli::Ganchos().CierraVentanaCliente = [cliente] {
      if (cliente) cliente->close();
    };
    FrmFicCli::Muestra(cod, nombre, false);
    FrmFicCli::Ganchos().CierraVentanaCliente = nullptr;
  };
  // A client or supplier window opened on one party refreshes, after its
  // save, the invoice window it was opened over (the main window's active
  // child while the modal window is shown); other openers are left alone.
  const auto refrescaOrigen = [] {
    Frmduderea* w = Frmduderea::Instancia();
    if (!w) return;
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    if (sub && sub->mdiArea() && sub->mdiArea()->activeSubWindow() != sub) return;
    w->actualizadatos();
  };
  parties::FrmcliFac::Ventanas().ActualizaVentanaOrigen = refrescaOrigen;
  // The periodic concepts of a client from its card, and the card again when
  // that window closes.
  parties::FrmcliFac::Ventanas().Frmasig = [](std::int32_t cod) { Frmasig::Abre(cod, false); };
  Frmasig::FichaCliente() = [](std::int32_t cod) {
    parties::FrmcliFac f;
    if (f.Cerrada()) return;
    f.DesdeAsig = true;
    f.CodCli = QString::number(cod);
    f.exec();
  };
  parties::FrmProveedo::Ventanas().ActualizaVentanaOrigen = refrescaOrigen;
  Frmempresa::Ganchos().Series = [](std::int32_t emp) { Frmseries::Abre(emp); };
  Frmempresa::Ganchos().RegMerc = [](const QString& emp) { parties::MuestraRegistroMercantil(emp); };
  Frmempresa::Ganchos().EmpConta = [](const QString& emp) { frmEmpConta::Abrir(emp); };
  Frmempresa::Ganchos().ConfTraspaso = [](std::int32_t emp) { frmConfTraspasoVentana::Abrir(emp); };
  Frmempresa::Ganchos().ConfMail = [](std::int16_t emp) { FrmConfMail::Abre(emp); };
  // Mail: the sent-mail history from the invoice menu; the export window's
  // settings and help.
  Duderea::AperturasMenu().Registradas["FrmRegistroCorreo"] = [](const Duderea::Propiedades&, bool) {
    FrmRegistroCorreo::Abre();
  };
  frmExportPDF::Ganchos().Configuracion = [](bool outlook) { FrmExportConfMail::Muestra(outlook); };
  frmExportPDF::Ganchos().Ayuda = [] { ModPdf::AbrePdfAyuda(MMain::RutaPrograma + QStringLiteral("\\Vazide\\DudereEmail.pdf")); };
  AyudaCorreo::Abre() = [](QWidget* ventana) { ModPdf::AyudaFormulario(ventana); };
  frmConfTraspasoVentana::AbreCentros() = [](std::int32_t emp, const QString& apli, std::int32_t codApli) {
    frmConfSer::Abre(emp, apli, codApli);
  };
  // The invoice window's range deletion (no invoice shown).
  Duderea::Ganchos().BorradoRango = [] { FrmbranVentana::Abre(QStringLiteral("CabFac"), QString()); };
  // The concepts master as the concept picker's creation window.
  Frmconceptos::InstalaApertura();

  // The company chooser's IGIC rate change across companies ("mnuActIGIC");
  // its VAT change ("mnuActIVA") is the maintenance area's.
  FElegirEmpresa::Aperturas()["frmActIVA"] = [] {
    frmActIVA w;
    w.DesdeEmpresa = false;
    w.IGIC = true;
    w.exec();
  };

  // The tax agency's catalogs at the end of start-up; the register's windows.
  parties::InstalaInicio();

  // The invoice window's client finder (F5, F9) and the client window that
  // creates a missing client from its code.
  auto& factura = Duderea::AperturasDuderea();
  factura.BuscaCliente = [](bool porNombre) {
    parties::frmBusCli b(Frmduderea::Instancia());
    b.TpOr = QStringLiteral("C");
    b.DesdeF9 = porNombre;
    b.exec();
    return b.Tag;
  };
  factura.CreaCliente = [](const QString& codigo) { parties::AbreClienteCreacion(codigo, {}); };

  // Company banks, BIC table, mandates and the account review's incidences;
  // from the invoice window the credit bank and the collections listings.
  collections::InstalaBancos();
  collections::BancosEmpresaAbono() = [] { return RutComu::BancosEmpresa(false, false); };
  // The remittance in preparation: the banks it collects through, the posting
  // hand-over, the payment state of invoices taken out of it, the marking and
  // listing windows of the invoicing side.
  {
    auto& g = collections::Ganchos();
    g.BancosSoporte = [] { return RutComu::BancosEmpresa(false, true); };
    g.CreaTblCtbl = [] { ModTrasContaBrelt::CreaTblCtbl(); };
    g.AnadeTblCtbl = [](const QString& serie, std::int32_t numero, std::int16_t ejer) {
      ModTrasContaBrelt::AnadeTblCtbl(serie, numero, ejer);
    };
    // "Contabilizar" of the review window: the remittance posting window.
    g.AbreTraspasoRemesa = [](QWidget* padre) { AbreFrmTraFacSop(padre); };
    // The invoices listed by the build are posted once, after the last one.
    g.ContabilizaTblCtbl = [] {
      ClsContabilizaF p;
      p.DesdeForm = false;
      p.TablaCtbl = QStringLiteral("TblCtbl");
      p.Contabilizar();
    };
    g.RecalculaEstadoPago = [](std::int32_t numero, const QString& serie, std::int16_t ejer) {
      const auto rs = MMain::ConexionBDEmpresa().query(
          "SELECT Fac_Tot, Fac_Ent, Fac_est FROM CabFac WHERE Fac_cod = ? AND Serie = ? AND Ejer = ?",
          {numero, serie, int(ejer)});
      if (rs->eof()) return;
      RutComu::ActualizaEstadoPago(numero, serie, ejer, rs->value("Fac_Tot").toDouble(), rs->value("Fac_Ent").toDouble(),
                                   rs->value("Fac_est").toString().trimmed());
    };
    g.AbreMarcarRangos = [](QWidget* padre) { return int(FrmSopRan::Abre(padre)); };
    g.AbreRelacionSoporte = [](QWidget* padre) { Frmrelsop::Abre(padre); };
    g.TeclaAyuda = [](QWidget* ventana) { ModPdf::TeclaAyuda(ventana); };
  }
  factura.PideFormaPago = [](std::int32_t nfac, const QString& serie, std::uint8_t banco,
                             std::int16_t ejer) -> std::optional<std::uint8_t> {
    // The invoice window saves the bank through its header save.
    const auto b = collections::frmPedFPago::Pide(nfac, serie, banco, ejer, true);
    if (!b) return std::nullopt;
    return static_cast<std::uint8_t>(*b);
  };
  // The bank-account check-digit calculator, modal; the repair utilities
  // window opens it by this name.
  Duderea::AperturasMenu().Registradas["frmDigitoControl"] = [](const Duderea::Propiedades&, bool) {
    collections::frmDigitoControl::Abre();
  };
  Duderea::AperturasMenu().Registradas["frmLCobBco"] = [](const Duderea::Propiedades& p, bool) {
    bool entregas = false;
    int opcion = 0;
    for (const auto& [nombre, valor] : p) {
      if (nombre == QLatin1String("Entregas")) entregas = valor.toBool();
      if (nombre == QLatin1String("Opcion")) opcion = valor.toInt();
    }
    collections::frmLCobBco::Abre(entregas, static_cast<std::uint8_t>(opcion));
  };
  // An invoice the remittance file collected, shown again where it is shown.
  collections::Ganchos().DudereaCambiada = [](std::int32_t numero, const QString& serie, std::int16_t ejer) {
    if (auto* f = Frmduderea::Instancia()) f->DudereaCambiada(numero, serie, ejer);
  };
  // The bills file's options ("Opciones Norma 32") for the remittance file window.
  collections::Ganchos().OpcionesNorma32 = [] {
    FrmOp32 f;
    f.exec();
    return std::pair<std::int16_t, QString>(f.NOrd(), f.Cgas());
  };
  // The cash desk: employees, payments on account, ticket settings.
  cash::InstalaInicio();
  // The case-file client card (toolbar layout) from the invoice and
  // delivery-note menus of a company that starts on its case files, and the
  // address window from the menus, side panels and the client window. The
  // card refreshes, after a save, the window that opened it: the active child
  // of the main window, or the active window, when the opener was shown.
  {
    const auto llamadora = []() -> QObject* {
      if (QWidget* m = QApplication::activeModalWidget()) return m;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* area = w->findChild<QMdiArea*>())
          if (QMdiSubWindow* sub = area->activeSubWindow()) return sub->widget();
      return QApplication::activeWindow();
    };
    Duderea::AperturasMenu().Registradas["frmCliExp"] = [llamadora](const Duderea::Propiedades& p, bool) {
      QString cod;
      for (const auto& [nombre, valor] : p)
        if (nombre == QLatin1String("CodCli") && valor.toInt() > 0) cod = valor.toString();
      parties::AbreFicha(parties::DisenoFicha::Barra, cod, llamadora());
    };
    Duderea::AperturasMenu().Registradas["frmDirFac"] = [](const Duderea::Propiedades& p, bool) {
      QString nif, ndir;
      for (const auto& [nombre, valor] : p) {
        if (nombre == QLatin1String("MiNIF")) nif = valor.toString();
        else if (nombre == QLatin1String("MiNdir")) ndir = valor.toString();
      }
      parties::AbreDirecciones(nif, ndir);
    };
    RutComu::Aperturas().DireccionesDudereacion = [] { parties::AbreDirecciones(QString(), QString()); };
    parties::FrmcliFac::Ventanas().frmDirFac = [](const QString& nif, const QString& ndir) {
      parties::AbreDirecciones(nif, ndir);
    };
    // The tax-number check and the address buttons of the transfer
    // document's auxiliary window: the window hands nothing back, the
    // opener reads the register again.
    frmDocTransAux::Ganchos().frmDirFac = [](QString& nif, QString& ndir) { parties::AbreDirecciones(nif, ndir); };
    parties::frmDirFac::Ayuda() = [](QWidget* w) { ModPdf::AyudaFormulario(w); };
    // The case-file client card is modal: the listing it opens is modal too,
    // in front of it, until closed.
    parties::CliExpLogica::Ventanas().frmListCli = [] {
      if (frmListCli* l = frmListCli::Abre(QString(), QApplication::activeModalWidget())) {
        // Shown again as modal: a window already on screen takes no modality.
        l->hide();
        l->exec();
      }
    };
    parties::CliExpLogica::Ventanas().actualizadatos = [](QObject* o) {
      if (auto* f = qobject_cast<Frmduderea*>(o)) f->actualizadatos();
      else if (o) QMetaObject::invokeMethod(o, "actualizadatos");
    };
  }
  // The case-file side: its windows by name, published to the menus.
  casefiles::InstalaInicio();
  // The traffic side: the vehicle catalogues and the vehicle-type pickers' creation.
  traffic::InstalaInicio();
  // Imports and exports: the client import window's XML importers, the other
  // program's database take-over, the workbook imports and the client export.
  exchange::InstalaInicio();
  // The tax forms 06 and 05 by name.
  taxforms::InstalaInicio();
  // The sale-contract windows by name.
  mandates::InstalaInicio();
  // The maintenance utilities: their windows by name.
  maintenance::InstalaInicio();
  // The vehicle window in its three variants: the creation offered by the
  // plate pickers and the openers by name of the road desk and case files.
  vehiculos::InstalaVentanas();
  // The delivery-note window: start window, menu entries, and its collection
  // and payments on account from the cash desk.
  FrmAlbaran1::InstalaAlbaranes();
  Albaranes::AperturasAlbaran().Cobro = [](std::int32_t, double importe) {
    frmCobroAlb f;
    f.Abre(importe);
    f.exec();
    const auto& l = f.logica();
    Albaranes::ResultadoCobro r;
    r.Tag = l.Tag;
    r.Imprimir = l.Imprimir;
    r.FPago = l.FPago;
    r.ImpCob = l.ImpCob;
    r.empleado = l.txtCli.trimmed().toInt();
    return r;
  };
  Albaranes::AperturasAlbaran().Entregas = [](std::int32_t cliente, std::int32_t nalb, const QString& serie,
                                              std::int32_t, const QDate& fecha) {
    frmEntregas::Abre(QStringLiteral("A"), cliente, nalb, serie, std::int16_t(MMain::Ejercicio.toInt()), 0, fecha);
  };
  // The invoicing of delivery notes and quotes, their printing and emission,
  // the sale-type prompt.
  MGenFac::InstalaGeneracion();
  // Help: the manuals in the help viewer, the help panel from the main
  // window's toolbar and the invoice window's menu.
  RutComu::Aperturas().AbrePdfAyuda = [](const QString& pdf) { ModPdf::AbrePdfAyuda(pdf); };
  RutComu::Aperturas().CodigoEmpleado = [](const QString& codigo) { return frmCodEmpleado::Pide(codigo); };
  Duderea::AperturasMenu().Registradas["FrmAyuda"] = [](const Duderea::Propiedades& p, bool) {
    for (const auto& [nombre, valor] : p)
      if (nombre == QLatin1String("Fichero") || nombre == QLatin1String("NomPdf"))
        ModPdf::AbrePdfAyuda(valor.toString());
  };
  Duderea::AperturasMenu().Registradas["FrmPanAyuda"] = [](const Duderea::Propiedades&, bool) {
    FrmPanAyuda::Abre();
  };
  Frmini1::Ganchos().Ayuda = [] { FrmPanAyuda::Abre(); };
  // The invoice layouts, opened by the emission window with the layout's code.
  Duderea::AperturasMenu().Registradas["FrmConfiguraDuderea"] = [](const Duderea::Propiedades& p, bool) {
    QString formato;
    for (const auto& [nombre, valor] : p)
      if (nombre == QLatin1String("Formato")) formato = valor.toString();
    FrmConfiguraDuderea::Abre(formato);
  };
  // "Avanzado" edits the layout's personal file in the layout designer.
  DisenoDuderea::Ganchos().Disenador = [](const QString& fichero) {
    FrmCRysDes::Abre(QFileInfo(fichero).completeBaseName() + QStringLiteral(".rpt"), QStringLiteral("DUDEREA"),
                     QApplication::activeWindow());
  };
  // The journal writer asks whether a cash entry was collected in cash.
  contabilidad::Ganchos().frmCobEfec = [](contabilidad::VentanaCobEfec& w) {
    int ano = w.AnoCobro;
    if (CobEfec::Pide(w.CobEfec, ano))
      w.AnoCobro = std::int16_t(ano);
    else
      w.Tag = QStringLiteral("ESC");
  };
  // The exchange windows of the accounting link.
  enlace::Ganchos().TipoSerie = [](const QString& serie, std::int16_t ejer) {
    QString descripcion;
    return RutComu::TipoSerie(serie, ejer, descripcion);
  };
  enlace::Ganchos().RestauraControl = [] {
    if (Frmctrfac* w = Frmctrfac::Instancia()) w->Restaura();
  };
  enlace::Ganchos().Ayuda = [](QWidget* w) { ModPdf::AyudaFormulario(w); };
  auto& enlaces = Duderea::AperturasMenu().Registradas;
  enlaces["frmExpFacConta"] = [](const Duderea::Propiedades&, bool) { frmExpFacConta::Abre(); };
  Frmctrfac::Aperturas().Desmarcar = [] { frmDesmC::Abre(); };
  enlaces["frmImpCli"] = [](const Duderea::Propiedades& p, bool) {
    QString apli = QStringLiteral("C");
    for (const auto& [nombre, valor] : p)
      if (nombre == QLatin1String("Apli")) apli = valor.toString();
    frmImpCli::Abre(apli);
  };
  enlaces["frmExpFac"] = [](const Duderea::Propiedades&, bool) { frmExpFac::Abre(); };
  // The posting run: on emission (the emission's work table) and from the
  // invoice window's menu.
  Emitir::Ganchos().Contabiliza = [](const QString& tabla) {
    ClsContabilizaF p;
    p.TablaCtbl = tabla;
    p.DesdeForm = false;
    p.Contabilizar();
  };
  ClsContabilizaF::GanchosTraspaso().AbreAyuda = [](const QString& d) { ModPdf::AbrePdfAyuda(d); };
  Duderea::AperturasMenu().Registradas["frmContabiliza"] = [](const Duderea::Propiedades&, bool) {
    frmContabiliza::Abre();
  };
  // The clients' accounting windows from the client and supplier cards, and
  // the review of the clients in the ledger from the invoice window's menu.
  parties::FrmcliFac::Ventanas().frmDatCont = [](std::int32_t cod) { frmDatCont::Abre(cod); };
  parties::FrmcliFac::Ventanas().Frmctacon = [](std::int32_t cod, const QString& cuenta) {
    Frmctacon::Abre(QString::number(cod), cuenta, false);
  };
  parties::FrmcliFac::Ventanas().FrmExtracto = [](const QString& cuenta) { FrmExtracto::Abre(cuenta); };
  parties::FrmProveedo::Ventanas().Frmctacon = [](const QString& cod, const QString& cuenta) {
    Frmctacon::Abre(cod, cuenta, true);
  };
  Duderea::AperturasMenu().Registradas["frmCliConta"] = [](const Duderea::Propiedades&, bool) { frmCliConta::Abre(); };
  contabilidad::AyudaVentana() = [](QWidget* ventana) { ModPdf::AyudaFormulario(ventana); };
  // Electronic invoices: the generation window behind the invoice window's
  // e-invoice button.
  einvoice::InstalaInicio();
  // What the delivery-note window's menu and side bar open besides the
  // invoicing windows: the invoice window, the transport note (modeless) and
  // the supplier window of a supplier note's party.
  Duderea::AperturasMenu().Registradas["Frmduderea"] = [](const Duderea::Propiedades&, bool) {
    if (Frmduderea* w = Frmduderea::Abre())
      if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->showMaximized();
  };
  Duderea::AperturasMenu().Registradas["FrmNotTran"] = [](const Duderea::Propiedades&, bool) {
    auto* w = new FrmNotTran(QApplication::activeWindow());
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
  };
  Duderea::AperturasMenu().Registradas["FrmProveedo"] = [](const Duderea::Propiedades& p, bool) {
    QString codigo;
    for (const auto& [nombre, valor] : p)
      if (nombre == QLatin1String("CodCli") && valor.toInt() > 0) codigo = valor.toString();
    parties::FrmProveedo f(nullptr, codigo);
    f.exec();
  };
  // The state control's payments on account: the client's payments without
  // document.
  Frmctrfac::Aperturas().Entregas = [](std::int32_t cliente) {
    frmEntregas::Abre(QStringLiteral("R"), cliente, 0, QString(), 0);
  };
}

}  // namespace arranque
