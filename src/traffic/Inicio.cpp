#include "traffic/Inicio.h"

#include "casefiles/Inicio.h"
#include "casefiles/classic/Frmexpe.h"
#include "casefiles/routines/DocumentosGestion.h"
#include "foundation/ComunF12.h"
#include "invoicing/routines/RutComu.h"
#include "invoicing/window/AperturasDuderea.h"
#include "invoicing/window/MenuDuderea.h"
#include "startup/FElegirEmpresa.h"
#include "traffic/documents/FrmSolDatos.h"
#include "traffic/documents/frmBusRef.h"
#include "traffic/documents/frmDocMat.h"
#include "traffic/documents/frmDocBaja.h"
#include "traffic/documents/frmDocDupli.h"
#include "traffic/documents/frmDocTramites.h"
#include "traffic/documents/frmDocVar.h"
#include "traffic/documents/frmFicITV.h"
#include "traffic/documents/frmLVtosExcepciones.h"
#include "traffic/documents/frmPres.h"
#include "traffic/documents/frmVehiculos.h"
#include "traffic/documents/ClsTramites.h"
#include "traffic/documents/Impresion.h"
#include "traffic/printing/ModImpGestPDF.h"
#include "traffic/printing/ModImpGestionesFDF.h"
#include "traffic/platform/frmExpGest.h"
#include "traffic/printing/frmLImpGest.h"
#include "traffic/registration/Mod576.h"
#include "traffic/registration/frmGestMat.h"
#include "traffic/transfers/FrmManMuni.h"
#include "traffic/transfers/frmDocTrans.h"
#include "traffic/transfers/frmGesTasa.h"
#include "traffic/transfers/frmTarMat.h"
#include "traffic/transfers/frmTarTrans.h"
#include "traffic/transport/VentanaTarjeta.h"
#include "traffic/transport/VentanaVisado.h"
#include "traffic/transport/VentanaVisadoPrivado.h"
#include "traffic/vehicledata/FrmGestItv.h"
#include "traffic/vehicledata/FrmItvCaduc.h"
#include "traffic/vehicledata/FrmListImpVeh.h"
#include "traffic/vehicledata/FrmManVeh.h"
#include "traffic/vehicledata/MComVtaVehiculos.h"
#include "traffic/vehicledata/ModImpVeh.h"
#include "traffic/vehicledata/frmCalAnt.h"
#include "traffic/vehicledata/frmImpITV.h"
#include "traffic/vehicledata/frmImpTasas.h"
#include "traffic/vehicledata/frmImpVeh.h"
#include "traffic/vehicledata/frmImpor.h"
#include "traffic/vehicledata/frmLVeh.h"
#include "traffic/vehicledata/frmLVisados.h"
#include "traffic/vehicledata/frmSop576.h"
#include "traffic/vehicledata/frmVehTipo.h"
#include "traffic/vehicles/frmRefer.h"
#include "ui/controls/TnControl.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace traffic {

namespace {
// A property the opener passes, by name (no regard to case).
QVariant propiedad(const Duderea::Propiedades& p, const QString& nombre) {
  for (const auto& [n, v] : p)
    if (n.compare(nombre, Qt::CaseInsensitive) == 0) return v;
  return {};
}
}  // namespace

void InstalaInicio() {
  // A vehicle type that a picker does not find: the window opens on the
  // number, locked, and closes after the save.
  ElegirCodigos::Aperturas().frmVehTipo = [](const ElegirCodigos::Alta& a) {
    return frmVehTipo::AbreParaCrear(a.codigo.trimmed());
  };
  // The catalogue windows by name, for the menus that open them.
  auto& r = Duderea::AperturasMenu().Registradas;
  r["frmVehTipo"] = [](const Duderea::Propiedades&, bool) { frmVehTipo::Abre(); };
  r["FrmManVeh"] = [](const Duderea::Propiedades&, bool) { FrmManVeh::Abre(); };
  r["FrmGestItv"] = [](const Duderea::Propiedades&, bool) { FrmGestItv::Abre(); };
  r["frmImpor"] = [](const Duderea::Propiedades&, bool) { frmImpor::Abre(); };
  r["frmImpTasas"] = [](const Duderea::Propiedades&, bool) { frmImpTasas::Abre(); };
  // The company chooser's "&Importar Codigos I.T.V.".
  FElegirEmpresa::Aperturas()["frmImpITV"] = [] { frmImpITV::Abre(); };
  // The vehicle-tax and fleet windows and listings of the case-file menus and
  // of the options drop-down of the case-file windows ("Modelo 576" with NExp
  // and FecGes, "Impuesto Vehículos" through LanzaModelo with the case file,
  // client and plate).
  r["frmCalAnt"] = [](const Duderea::Propiedades&, bool) { frmCalAnt::Abre(); };
  r["frmSop576"] = [](const Duderea::Propiedades& p, bool) {
    frmSop576::Abre(propiedad(p, "NExp").toInt(), propiedad(p, "FecGes").toDate());
  };
  // The model 576 files of the registrations marked in it.
  Mod576::Instala();
  r["LanzaModelo"] = [](const Duderea::Propiedades& p, bool) {
    ModImpVeh::ExpedienteModelo = propiedad(p, "ExpedienteModelo").toInt();
    ModImpVeh::ClienteModelo = propiedad(p, "ClienteModelo").toInt();
    ModImpVeh::MatriculaModelo = propiedad(p, "MatriculaModelo").toString();
    const QString nombre = propiedad(p, "nombre").toString();
    ModImpVeh::LanzaModelo(nombre.isEmpty() ? QStringLiteral("T03Ourense") : nombre);
  };
  r["FrmListImpVeh"] = [](const Duderea::Propiedades&, bool) { FrmListImpVeh::Abre(); };
  r["frmLVeh"] = [](const Duderea::Propiedades&, bool) { frmLVeh::Abre(); };
  r["frmLVisados"] = [](const Duderea::Propiedades&, bool) { frmLVisados::Abre(); };
  r["FrmItvCaduc"] = [](const Duderea::Propiedades& p, bool) {
    FrmItvCaduc::Abre(propiedad(p, "NumExp").toInt(), propiedad(p, "FecExp").toDate());
  };
  // The presenter's data (modal) and the municipalities (modeless) of the
  // case-file menus.
  r["frmPres"] = [](const Duderea::Propiedades&, bool) { frmPres::Abre(); };
  r["FrmManMuni"] = [](const Duderea::Propiedades&, bool) { FrmManMuni::Abre(); };
  // The stock book of the traffic fees (modeless).
  r["frmGesTasa"] = [](const Duderea::Propiedades&, bool) { frmGesTasa::Abre(); };
  // The transfer document of the case files' document button.
  ComunF12::VentanasDocumento().Ventanas["frmDocTrans"] = [] { return std::make_shared<frmDocTrans>(); };
  // The registration document of the case files' document button.
  ComunF12::VentanasDocumento().Ventanas["frmDocMat"] = [] { return std::make_shared<frmDocMat>(); };
  // The registration case window of development runs (the traffic desk's
  // create button, and its "Editar" on a registration while that button is
  // offered): modeless, one instance.
  registro::InstalaGestMat();
  // The de-registration, duplicate, extension, data-request, request and
  // miscellaneous-procedure documents of the same button (kinds 4, 5, 2, 9,
  // 12 to 14 and 15 to 19).
  auto& documentos = ComunF12::VentanasDocumento().Ventanas;
  documentos["frmDocBaja"] = [] { return std::make_shared<frmDocBaja>(); };
  documentos["frmDocDupli"] = [] { return std::make_shared<frmDocDupli>(); };
  documentos["frmDocProrroga"] = [] { return std::make_shared<frmDocProrroga>(); };
  documentos["FrmSolDatos"] = [] { return std::make_shared<FrmSolDatos>(); };
  documentos["frmDocVar"] = [] { return std::make_shared<frmDocVar>(); };
  documentos["frmDocTramites"] = [] { return std::make_shared<frmDocTramites>(); };
  // The transport card applications of kinds 6 and 10 (modeless, kept
  // until closed): the first model for "A", the second otherwise.
  documentos["Frmsoltar"] = [] { return VentanaTarjeta::Nueva<Frmsoltar>(); };
  documentos["frmSoltarB"] = [] { return VentanaTarjeta::Nueva<frmSoltarB>(); };
  // The goods transport visa of kinds 7 and 8 (modeless, kept until closed).
  documentos["frmSolVMer"] = [] { return frmSolVMer::Nueva(); };
  // The private transport visa of kind 11 (modeless, kept until closed).
  documentos["frmSolVisPriv"] = [] { return frmSolVisPriv::Nueva(); };
  // The transfer and registration cost quotes (modeless, one each).
  r["frmTarTrans"] = [](const Duderea::Propiedades&, bool) { frmTarTrans::Abre(); };
  r["frmTarMat"] = [](const Duderea::Propiedades&, bool) { frmTarMat::Abre(); };
  // The platform export desk (modeless, one at a time) of the traffic desk's
  // "Enviar", the case-file windows' options and the classic menu.
  r["frmExpGest"] = [](const Duderea::Propiedades& p, bool) {
    frmExpGest::Abre(propiedad(p, "PantaSiga").toBool(), propiedad(p, "Gestion").toInt(),
                     propiedad(p, "FecGes").toDate(), propiedad(p, "NExp").toInt());
  };
  // The inspection-card listing and the exemption deadlines (modeless).
  r["frmFicITV"] = [](const Duderea::Propiedades&, bool) { frmFicITV::Abre(); };
  r["frmLVtosExcepciones"] = [](const Duderea::Propiedades&, bool) { frmLVtosExcepciones::Abre(); };
  // The reference prompt of the invoice window and of the case files' search.
  Duderea::AperturasDuderea().BuscaReferencia = [] { return frmBusRef::Pide(); };
  // The model catalogue of the vehicle windows.
  frmRefer::frmVehiculos() = &frmVehiculos::Elige;
  // The document printing from templates (modeless): "Impresión &Gestiones"
  // of the case-file menus, through RutComu::AbreImpresionGestiones.
  RutComu::Aperturas().ImpresionGestiones = [] { frmLImpGest::Abre(); };
  // The request documents of the procedure document windows: the PDF forms
  // of the transfer, registration and de-registration windows and of the
  // procedures window, and the reports over work tables of the duplicate,
  // extension, miscellaneous-request and registration windows.
  auto& impresion = documentos::Impresion();
  impresion.ImprimeSolicitud = [](int expediente, int tipo) {
    ModImpGestionesFDF::ImprimeSolicitud(std::int16_t(tipo), expediente);
  };
  impresion.ImprimeDocumentoTrafico = [](int tipo, int primero, int ultimo, QWidget* ventana, bool vista,
                                         bool soloDatos) {
    MxmL::ImprimeDocumentoTrafico(std::int16_t(tipo), primero, ultimo, ventana, vista, soloDatos);
  };
  impresion.ImprimeTramites = [](const documentos::ClsTramites& t, const QString& plantilla) {
    ModImpGestionesFDF::ImprimeTramites(t, plantilla);
  };
  impresion.ImprimePlantillaTextos = [](int expediente, const QString& plantilla) {
    ModImpGestionesFDF::ImprimePlantillaTextos(expediente, plantilla);
  };
  // The text template of option 9 of the case-file windows' options
  // ("Expediente", "Plantilla").
  r["ImprimePlantillaTextos"] = [](const Duderea::Propiedades& p, bool) {
    const QString plantilla = propiedad(p, "Plantilla").toString();
    documentos::Impresion().ImprimePlantillaTextos(propiedad(p, "Expediente").toInt(),
                                                   plantilla.isEmpty() ? QStringLiteral("PlantillaDRPJ2017") : plantilla);
  };
  // The vehicle import of the case-file windows' plate (F12): modal, its Tag
  // (the plate imported, empty when left) back to the case-file window.
  casefiles::AperturasExpedientes().ConResultado["frmImpVeh"] = [](const Duderea::Propiedades&) {
    return QVariant(frmImpVeh::Pide());
  };
  // A plate change: the document folders of the vehicle's case files take
  // the new plate, and the classic case-file window, when it is the window
  // under the one that changed the plate (the active child of the main
  // window) and shows a case file, reloads it.
  MComVta::Ganchos().RenombraCarpetas = [](const QString& vieja, const QString& nueva) {
    ComunF12::RenombraCarpetasMatricula(vieja, nueva);
  };
  MComVta::Ganchos().RefrescaExpediente = [] {
    casefiles::Frmexpe* w = casefiles::Frmexpe::Instancia();
    if (!w || !w->txtExpediente || w->txtExpediente->text().trimmed().isEmpty()) return;
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    if (sub && sub->mdiArea() && sub->mdiArea()->activeSubWindow() != sub) return;
    w->actualizadatos();
  };
}

}  // namespace traffic
