// The case-file side's menu table and the classic window's menu logic: see
// MenuExpediente.h.

#include "casefiles/classic/MenuExpediente.h"

#include "casefiles/Inicio.h"
#include "casefiles/editor/EditorExpediente.h"
#include "casefiles/routines/frmBusExp.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/routines/RutComu.h"
#include "invoicing/window/Frmduderea.h"
#include "ui/dialogs/ModMsgBox.h"

#include <cmath>

namespace casefiles {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

using M = MostradaMenu;
using B = BarraMenu;

std::int32_t entero(const QString& t) {
  bool ok = false;
  const double d = t.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(d) || std::abs(d) > 2147483647.0) return 0;
  return static_cast<std::int32_t>(std::lround(d));
}

}  // namespace

const std::vector<EntradaMenuExpediente>& EntradasMenuExpediente() {
  static const std::vector<EntradaMenuExpediente> e = [] {
    std::vector<EntradaMenuExpediente> m;
    const auto add = [&m](const char* padre, const char* nombre, const char* caption, const char* ventana = "",
                          Duderea::Propiedades p = {}, bool modal = false, M cuando = M::Siempre,
                          B barra = B::Ambas) {
      m.push_back({u(padre), u(nombre), u(caption), u(ventana), std::move(p), modal, cuando, barra});
    };
    const QString vacio;
    add("", "mnuFic", "&Ficheros");
    add("mnuFic", "mnuCli", "&Clientes", "frmCliExp", {{"CodCli", vacio}, {"NifCli", vacio}}, true, M::Siempre,
        B::Clasica);
    add("mnuFic", "mnuCli", "&Clientes", "frmCliExpS", {{"NifCli", vacio}}, true, M::Siempre, B::Escritorio);
    add("mnuFic", "mnudir", "&Direcciones");
    add("mnuFic", "mnuEmp", "&Empleados");
    add("mnuFic", "mnuEmpre", "Datos Empresa");
    add("mnuFic", "mnuCargos", "Ca&rgos a Clientes", "frmCarCli");
    add("mnuFic", "MnuSep6", "-");
    add("mnuFic", "mnuListin", "L&istin", "frmListin");
    add("mnuFic", "Sep3", "-");
    add("mnuFic", "mnuTarifas", "&Tarifas", "frmTarifa");
    add("mnuFic", "mnuCliTipo", "T&ipo Colaboradores");
    add("mnuFic", "MnuSep2", "-");
    add("mnuFic", "mnuGes", "&Gestiones", "frmGestiones", {{"NCod", u("0")}}, true);
    add("mnuFic", "mnuref", "&Matriculas", "", {}, true, M::NoAsesoria, B::Clasica);
    add("mnuFic", "mnuref", "&Matriculas", "frmReferS", {}, true, M::Siempre, B::Escritorio);
    add("mnuFic", "mnuTpVeh", "Tipos &Vehículos", "frmVehTipo", {}, true, M::NoAsesoria);
    add("mnuFic", "mnuCAviso", "Causas &Avisos", "frmCAviso", {}, true);
    add("mnuFic", "mnuconexp", "Co&Nceptos", "Frmconex", {{"Cod", 0}}, true);
    add("mnuFic", "mnuPorc", "&Porcentajes", "frmPorcent", {}, false, M::NoAsesoria);
    add("", "mnuCaja", "&Caja");
    add("mnuCaja", "mnucage", "Caja &Agentes", "FrmCaja");
    add("mnuCaja", "mnuCEmp", "Caja &Empresa", "FrmCajaEmp");
    add("mnuCaja", "mnuseo", "-");
    add("mnuCaja", "mnuLisC", "Listado Caja", "frmLCaja");
    add("mnuCaja", "mnuLisCboBco", "Listado Cobros Fra", "frmLCobBco", {{"Entregas", false}, {"Opcion", 3}}, false,
        M::NoAsesoria, B::Clasica);
    add("mnuCaja", "mnuLisCboBco", "Listado Cobros Fra", "frmLCobBco", {{"Entregas", false}}, false, M::Siempre,
        B::Escritorio);
    add("mnuCaja", "mnuListEnt", "Listado de En&tregas", "frmLCobBco", {{"Entregas", true}, {"Opcion", 3}}, false,
        M::Siempre, B::Clasica);
    add("mnuCaja", "mnuListEnt", "Listado de En&tregas", "frmLCobBco", {{"Entregas", true}}, false, M::Siempre,
        B::Escritorio);
    add("", "mnugenex", "&Generar");
    add("mnugenex", "mnuFacAgr", "&Dudereación Agrupada", "frmFacAgr");  // with the two fee concepts
    add("", "mnulisex", "&Listados");
    add("mnulisex", "mnulexpest", "Expedientes por &Estado", "Frmlexpest");
    add("mnulisex", "mnulavi", "Expedientes por &Fecha de aviso", "Frmlexpavi");
    add("mnulisex", "mnuEstadis", "Esta&disticas de Gestiones", "FrmLEstGes");
    add("mnulisex", "mnuRelVG", "&Relación de transferencias de Vehículos", "frmLVeh", {}, false, M::NoAsesoria);
    add("mnulisex", "mnuVisados", "&Visados", "frmLVisados", {}, false, M::NoAsesoria);
    add("mnulisex", "mnuFicITV", "Ficha ITV", "frmFicITV", {}, false, M::Siempre, B::Clasica);
    add("mnulisex", "MnuTot", "&Totales Expedientes", "Frmltotexp");
    add("mnulisex", "mnuCtrTiempos", "Control de &Tiempos", "", {}, false, M::ControlTiempo);
    add("mnuCtrTiempos", "mnuCtrTmpClientes", "&Clientes", "frmLCtrTiempo", {{"Tipo", u("C")}});
    add("mnuCtrTiempos", "mnuCtrTmpEmpleados", "&Empleados", "frmLCtrTiempo", {{"Tipo", u("E")}});
    add("mnulisex", "mnuLEstadosMandatos", "Estados Mandatos", "frmLEstadosMandatos");
    add("mnulisex", "mnuLVtoExcepciones", "Vencimientos de Excepciones", "frmLVtosExcepciones", {}, false,
        M::Siempre, B::Clasica);
    add("mnulisex", "mnuLVtoExcepciones", "Vencimientos Exenciones", "frmLVtosExcepciones", {}, false, M::Siempre,
        B::Escritorio);
    add("mnulisex", "mnuSep5", "-");
    add("mnulisex", "mnulImpSobres", "&Impresion de Sobres");
    add("mnulisex", "mnuImpGes", "Impresión &Gestiones", "", {}, false, M::NoAsesoria);
    add("mnulisex", "mnuCompVta", "Contrato Compra/Venta", "FrmListV", {{"TipoGest", -10}, {"TipoLis", 1}}, false,
        M::NoAsesoria);
    add("mnulisex", "mnuMandato", "Contrato Mandato", "frmDocMandato", {{"TpMandato", 1}});
    add("mnulisex", "mnuEntregaDocumentacion", "Entrega Documentación", "frmEntregaDocu");
    add("mnulisex", "MnuSep4", "-", "", {}, false, M::NoAsesoria);
    add("mnulisex", "mnuPresentador", "&Presentador", "frmPres", {}, true);
    add("mnulisex", "mnuMod05", "Solicitud Exención (Mod 05)", "frmMod06", {{"Modelo", u("05")}, {"NExp", 0}}, false,
        M::NoAsesoria);
    add("mnulisex", "mnuMod06", "Solicitud Exención (Mod 06)", "frmMod06", {{"Modelo", u("06")}, {"NExp", 0}}, false,
        M::NoAsesoria);
    add("mnulisex", "mnuSop576", "&Soporte 576", "frmSop576", {{"NExp", 0}}, false, M::NoAsesoria);
    add("mnulisex", "mnuMod620", "&Modelo 620", "", {}, false, M::NoAsesoria);
    add("mnulisex", "mnuT03", "Impuesto vehículos", "FrmListImpVeh", {}, false, M::Provincia32);
    add("mnulisex", "mnu001", "-", "", {}, false, M::NoAsesoria);
    add("mnulisex", "mnuItvCad", "Transferencia ITV Caducada", "FrmItvCaduc", {}, false, M::NoAsesoria);
    add("mnulisex", "mnuSep05", "-", "", {}, false, M::NoAsesoria);
    add("mnulisex", "MnuEti", "&Etiquetas", "FrmExpEti");
    add("mnulisex", "Sep5", "-");
    add("mnulisex", "mnuCombinar", "&Combinar Correspondencia", "Frmcombinar", {{"Origen", u("E")}});
    add("", "mnuFac", "Fac&Turas", "", {}, false, M::InicioExpedientes);
    add("", "mnuBusquedas", "Bus&Quedas", "", {}, false, M::Siempre, B::Clasica);
    add("mnuBusquedas", "mnuBusNif", "Por &N.I.F.", "", {}, false, M::Siempre, B::Clasica);
    add("mnuBusquedas", "mnuBusFecPres", "Por &Fecha Presentación", "", {}, false, M::Siempre, B::Clasica);
    add("", "mnuUtilidades", "&Utilidades");
    add("mnuUtilidades", "mnuSIGA", "&Captura Datos (Rozi 98)", "frmExpGest",
        {{"NExp", 0}, {"PantaSiga", false}, {"Tipo", u("SIGA")}}, false, M::NoAsesoria, B::Clasica);
    add("mnuUtilidades", "mnuBusqueda", "Búsquedas", "", {}, false, M::Siempre, B::Escritorio);
    add("mnuBusqueda", "mnuBusNif", "Por Nif", "", {}, false, M::Siempre, B::Escritorio);
    add("mnuBusqueda", "mnuBusFec", "Por Fecha Presentación", "", {}, false, M::Siempre, B::Escritorio);
    add("mnuUtilidades", "mnuImpVeh", "&Importar Vehiculos", "frmImpor", {}, true, M::NoAsesoria);
    add("mnuUtilidades", "mnuTarTrans", "&Tarifar Transferencias", "frmTarTrans", {}, false, M::NoAsesoria);
    add("mnuUtilidades", "mnuTarMat", "Tarifar &Matriculaciones", "frmTarMat", {}, false, M::NoAsesoria);
    add("mnuUtilidades", "mnuSep13", "-", "", {}, false, M::NoAsesoria);
    add("mnuUtilidades", "mnuCalAnt", "Antigüedad Media Flota", "frmCalAnt", {}, true, M::NoAsesoria);
    add("mnuUtilidades", "mnusep11", "-", "", {}, false, M::NoAsesoria);
    add("mnuUtilidades", "mnuOpcConfi", "Opciones de Con&figuración", "frmConfEmp", {}, true);
    add("mnuUtilidades", "mnuCambEmpleado", "Cambiar Empleado");
    add("mnuUtilidades", "MnuSep10", "-");
    add("mnuUtilidades", "MnuTra", "Tablas Trá&fico", "", {}, false, M::NoAsesoria);
    add("MnuTra", "Mnumun", "Mantenimiento &Municipios", "FrmManMuni");
    add("MnuTra", "MnuTVeh", "Mantenimiento &Tipos de Vehículo", "FrmManVeh", {}, false, M::NoAsesoria);
    add("MnuTra", "mnuEstItv", "Mantenimiento &Estaciones ITV", "FrmGestItv", {{"Cod", 0}}, true);
    add("mnuUtilidades", "mnuSep12", "-", "", {}, false, M::NoAsesoria);
    add("mnuUtilidades", "mnuCambNExpe", "Cambio &Nº Expediente", "frmCambNExp", {}, true);
    add("mnuUtilidades", "mnuBusExpLibres", "Buscar Nº Expedientes libres", "frmNFLibres", {{"Tipo", u("E")}});
    add("mnuUtilidades", "mnusep14", "-");
    add("mnuUtilidades", "mnuAct", "Control de actualizaciones");
    add("", "mnuTasas", "&Tasas", "", {}, false, M::NoAsesoria);
    add("mnuTasas", "mnuImpTasas", "Importar Tasas", "frmImpTasas", {}, true);
    add("mnuTasas", "mnuGesTasas", "Gestión Tasas", "frmGesTasa", {}, true);
    add("", "mnuAvisos", "Avisos");
    add("", "mnuayu", "A&yuda ");
    add("mnuayu", "Mnuaycon", "&Contenido de la Ayuda");
    add("mnuayu", "Mnuacer", "A&cerca de ...", "Frmacerca", {{"Tipo", u("E")}});
    add("mnuayu", "mnusep1", "-");
    add("mnuayu", "mnuActualizacion", "Actualización", "frmUtiles", {}, true);
    add("", "mnugsal", "&Salir");
    return m;
  }();
  return e;
}

std::vector<EntradaMenuExpediente> EntradasBarra(bool escritorio) {
  std::vector<EntradaMenuExpediente> r;
  const BarraMenu otra = escritorio ? BarraMenu::Clasica : BarraMenu::Escritorio;
  for (const EntradaMenuExpediente& e : EntradasMenuExpediente())
    if (e.barra != otra) r.push_back(e);
  return r;
}

bool EsMenuPadre(const QString& nombre, bool escritorio) {
  const BarraMenu otra = escritorio ? BarraMenu::Clasica : BarraMenu::Escritorio;
  for (const EntradaMenuExpediente& e : EntradasMenuExpediente())
    if (e.barra != otra && e.padre == nombre) return true;
  return false;
}

bool VisibleEnClasica(const EntradaMenuExpediente& e, const QString& tipoExpediente) {
  switch (e.mostrada) {
    case MostradaMenu::NoAsesoria: return tipoExpediente != QLatin1String("A");
    case MostradaMenu::ControlTiempo: return MMain::ControlTiempo;
    case MostradaMenu::InicioExpedientes: return MMain::InicioEmpresa == QLatin1String("E");
    case MostradaMenu::Provincia32: return MMain::ProvinciaEmpresa == QLatin1String("32");
    case MostradaMenu::Siempre: break;
  }
  return true;
}

void AbreVentanaMenuExpediente(const QString& ventana, const Duderea::Propiedades& p, bool modal) {
  const auto& propias = AperturasExpedientes().Registradas;
  if (const auto it = propias.find(ventana); it != propias.end() && *it) {
    (*it)(p, modal);
    return;
  }
  Duderea::AbreVentana(ventana, p, modal);
}

void ControlActualizaciones() {
  const auto& actualiza = Duderea::AperturasMenu().ActualizaBaseDatos;
  if (actualiza && actualiza(MMain::CodEmpresa)) ModMsgBox::MuestraMensaje(u("Actualización terminada."), 64);
}

// ---- toolbars and side panel ----------------------------------------------------------

const std::vector<BotonBarra>& BotonesToolExp() {
  static const std::vector<BotonBarra> b = {
      {1, u("Borrar    "), {}},         {3, u("Imprimir"), u("Resumen económico del expediente")},
      {5, u("Anterior"), {}},           {6, u("Siguiente"), {}},
      {8, u("Duderear"), {}},           {9, u("Cabecera"), {}},
      {11, u("Grabar   "), {}},         {12, u("Salir      "), {}}};
  return b;
}

const std::vector<BotonBarra>& BotonesToolVer() {
  static const std::vector<BotonBarra> b = {{1, {}, u("Gestión Documentos (Cliente) [F11]")},
                                            {3, {}, u("Ver Cliente")},
                                            {5, {}, u("Ver Colaborador")},
                                            {7, {}, u("Ver Vehículos")},
                                            {9, {}, u("Gestión Documentos (Colaborador) [F12]")}};
  return b;
}

std::array<bool, 13> EstadoBarraExpediente(bool borrar, bool anterior, bool siguiente, bool imprimir, bool cabecera,
                                           bool grabar) {
  std::array<bool, 13> r{};
  r[1] = borrar;
  r[5] = anterior;
  r[6] = siguiente;
  r[3] = r[8] = imprimir;
  r[9] = cabecera;
  r[11] = grabar;
  r[12] = true;
  return r;
}

std::array<bool, 6> EstadosDeAcciones(const std::array<bool, 3>& a) {
  // A stored case file on screen: everything; an empty window: the range
  // delete and the browsing; a new case file or a header being modified:
  // only the save; a line being entered: nothing.
  const bool guardado = a[0], nuevo = a[1], navega = a[2];
  return {navega, navega, navega, guardado, guardado, guardado || nuevo};
}

std::array<bool, 10> EstadoBarraVer(bool valor, const QString& tipoExpedienteEmpresa) {
  std::array<bool, 10> r{};
  for (int i : {1, 3, 5, 9}) r[size_t(i)] = valor;
  r[7] = valor && tipoExpedienteEmpresa == QLatin1String("G");
  return r;
}

const std::vector<GrupoEnlaces>& PanelLateralExpediente() {
  static const std::vector<GrupoEnlaces> g = {
      {u("Mantenimiento"), {{0, u("Datos Empresa")}, {1, u("Clientes")}, {2, u("Direcciones")}, {3, u("Agenda")}}},
      {u("Cola / Emple"), {{4, u("Tipo Colaborador")}, {5, u("Empleados")}, {10, u("Tarifas")}}},
      {u("Conceptos"), {{6, u("Conceptos")}, {7, u("Gestiones")}, {8, u("Cargos a clientes")}}},
      {u("Otros"), {{9, u("Vehículos")}, {11, u("Tipos de Vehículos")}}}};
  return g;
}

// ---- logic ------------------------------------------------------------------------------

MenuExpedienteLogica::MenuExpedienteLogica(EditorExpediente& e) : e_(e) {
  Abre = [](const QString& v, const Duderea::Propiedades& p, bool modal) { AbreVentanaMenuExpediente(v, p, modal); };
  BuscaExpediente = [](const QString& tipo) { return frmBusExp::Abre(tipo); };
  AbreDuderea = [] { Frmduderea::Abre(); };
}

void MenuExpedienteLogica::abre(const QString& ventana, const Duderea::Propiedades& p, bool modal) {
  if (Abre) Abre(ventana, p, modal);
}

bool MenuExpedienteLogica::Visible(const QString& nombre) const {
  for (const EntradaMenuExpediente& x : EntradasBarra(false))
    if (x.nombre == nombre) return VisibleEnClasica(x, e_.Variante().TExpediente);
  return false;
}

bool MenuExpedienteLogica::Ejecuta(const QString& n) {
  e_.LeePantalla();
  auto& p = e_.P();
  const auto vehiculo = [] {
    return MMain::FichaVehiculoAmpliada ? QStringLiteral("frmReferN") : QStringLiteral("Frmrefer");
  };
  if (n == "mnudir") {
    RutComu::AbreDireccionesDudereacion();
  } else if (n == "mnuEmp") {
    RutComu::AbreEmpleados();
  } else if (n == "mnuEmpre") {
    RutComu::AbreEmpresa();
  } else if (n == "mnuCliTipo") {
    RutComu::AbreTiposCliente();
  } else if (n == "mnuref") {
    abre(vehiculo(), {}, true);
  } else if (n == "mnuTpVeh" || n == "mnuImpGes") {
    p.Lblmensa.clear();
    e_.MuestraPantalla();
    if (n == "mnuTpVeh")
      abre(QStringLiteral("frmVehTipo"), {}, true);
    else
      RutComu::AbreImpresionGestiones();
  } else if (n == "mnuFacAgr") {
    abre(QStringLiteral("frmFacAgr"),
         {{QStringLiteral("CodHono"), e_.ConceptoHonorarios}, {QStringLiteral("CodHono2"), e_.ConceptoHonorarios2}},
         false);
  } else if (n == "mnulImpSobres") {
    RutComu::AbreSobres(p.txtExpediente.trimmed());
  } else if (n == "mnuCompVta") {
    Duderea::Propiedades x;
    if (!p.txtCodCli.trimmed().isEmpty()) x.append({QStringLiteral("CodCli"), entero(p.txtCodCli)});
    if (!p.txtExpediente.trimmed().isEmpty()) x.append({QStringLiteral("NumExp"), entero(p.txtExpediente)});
    if (p.txtFInicio.isValid()) x.append({QStringLiteral("FecExp"), p.txtFInicio});
    x.append({QStringLiteral("TipoGest"), -10});
    x.append({QStringLiteral("TipoLis"), 1});
    abre(QStringLiteral("FrmListV"), x, false);
  } else if (n == "mnuItvCad") {
    Duderea::Propiedades x;
    if (!p.txtExpediente.trimmed().isEmpty()) x.append({QStringLiteral("NumExp"), entero(p.txtExpediente)});
    if (p.txtFPres.isValid()) x.append({QStringLiteral("FecExp"), p.txtFPres});
    abre(QStringLiteral("FrmItvCaduc"), x, false);
  } else if (n == "mnuMod620") {
    RutComu::AbreModelo620();
  } else if (n == "mnuFac") {
    if (AbreDuderea) AbreDuderea();
  } else if (n == "mnuBusNif" || n == "mnuBusFecPres") {
    const QString tag = BuscaExpediente ? BuscaExpediente(n == "mnuBusNif" ? QStringLiteral("N") : QStringLiteral("F"))
                                        : QString();
    bool ok = false;
    const double numero = tag.trimmed().toDouble(&ok);
    if (!tag.trimmed().isEmpty() && ok && std::isfinite(numero) && std::abs(numero) <= 2147483647.0)
      e_.Colocate(static_cast<std::int32_t>(std::lround(numero)));
  } else if (n == "mnuOpcConfi") {
    abre(QStringLiteral("frmConfEmp"), {}, true);
    try {
      RutComu::CargaConfigExpedientes(e_.EmpleadoDefecto, e_.ConceptoTasasTransferencia, e_.ConceptoTasasMatriculacion,
                                      e_.ConceptoHonorarios, e_.ConceptoHonorarios2);
    } catch (const db::Error& err) {
      ModMsgBox::MuestraMensaje(db::UserText(err), 16);
    }
  } else if (n == "mnuCambEmpleado") {
    RutComu::CambiaEmpleado(e_.EmpleadoEquipo);
  } else if (n == "mnuAct") {
    ControlActualizaciones();
  } else if (n == "mnuAvisos") {
    abre(QStringLiteral("FrmMavisos"),
         {{QStringLiteral("Mostrar"), false}, {QStringLiteral("CodEmp"), QString::number(MMain::CodEmpresa)}}, true);
  } else if (n == "Mnuaycon") {
    if (Ayuda) Ayuda();
  } else if (n == "mnugsal") {
    if (Salir) Salir();
  } else {
    for (const EntradaMenuExpediente& x : EntradasBarra(false)) {
      if (x.nombre != n || x.ventana.isEmpty()) continue;
      abre(x.ventana, x.propiedades, x.modal);
      return true;
    }
    return false;
  }
  return true;
}

void MenuExpedienteLogica::PulsaLblMar(int i) {
  e_.LeePantalla();
  auto& p = e_.P();
  const auto vacio = [](const QString& t) { return t.trimmed().isEmpty(); };
  switch (i) {
    case 0: Ejecuta(QStringLiteral("mnuEmpre")); break;
    case 1:
      if (!vacio(p.txtNif)) {
        abre(QStringLiteral("frmCliExp"), {{QStringLiteral("NifCli"), QString()}, {QStringLiteral("CodCli"), p.txtCodCli}},
             true);
        e_.LeePantalla();
        if (p.fichasEnabled) p.foco = CampoCab::Gexp;
      } else {
        abre(QStringLiteral("frmCliExp"), {{QStringLiteral("CodCli"), QString()}, {QStringLiteral("NifCli"), QString()}},
             true);
        e_.LeePantalla();
        p.foco = CampoCab::txtCodCli;
      }
      e_.MuestraPantalla();
      break;
    case 2:
      abre(QStringLiteral("frmDirFac"),
           vacio(p.txtNif) ? Duderea::Propiedades{} : Duderea::Propiedades{{QStringLiteral("MiNIF"), p.txtNif}}, true);
      break;
    case 3: abre(QStringLiteral("frmAgenda"), {}, false); break;
    case 4: Ejecuta(QStringLiteral("mnuCliTipo")); break;
    case 5: Ejecuta(QStringLiteral("mnuEmp")); break;
    case 6: Ejecuta(QStringLiteral("mnuconexp")); break;
    case 7:
      abre(QStringLiteral("frmGestiones"),
           vacio(p.txtTipo) ? Duderea::Propiedades{} : Duderea::Propiedades{{QStringLiteral("NCod"), p.txtTipo}}, true);
      break;
    case 8: {
      const std::int32_t cli = entero(p.txtCodCli);
      abre(QStringLiteral("frmCarCli"),
           cli != 0 ? Duderea::Propiedades{{QStringLiteral("CodCliente"), cli}} : Duderea::Propiedades{}, false);
      break;
    }
    case 9:
      abre(MMain::FichaVehiculoAmpliada ? QStringLiteral("frmReferN") : QStringLiteral("Frmrefer"),
           vacio(p.Txtmodelo) ? Duderea::Propiedades{} : Duderea::Propiedades{{QStringLiteral("Dato"), p.txtMatricula}},
           true);
      break;
    case 10: {
      Duderea::Propiedades x;
      if (!vacio(p.txtTipo)) x.append({QStringLiteral("Tipo"), entero(p.txtTipo)});
      // A client on screen: the tariffs of its collaborator's type (the
      // tariffs' Tar_CliT), as the lines price them; none without one.
      if (!vacio(p.txtCodCli) && !vacio(p.Txtagente)) {
        try {
          auto rs = MMain::ConexionBDEmpresa().query(
              QStringLiteral("SELECT Cli_tipo FROM Clientes WHERE Cli_cod = ? AND Cli_cola = 1"),
              {static_cast<qlonglong>(entero(p.Txtagente))});
          if (!rs->eof() && TorRCom::NumeroNoNulo(rs->value(0)).toInt() != 0)
            x.append({QStringLiteral("Colabora"), TorRCom::NumeroNoNulo(rs->value(0)).toInt()});
        } catch (const db::Error& err) {
          ModMsgBox::MuestraMensaje(db::UserText(err), 16);
        }
      }
      abre(QStringLiteral("frmTarifa"), x, false);
      break;
    }
    case 11: Ejecuta(QStringLiteral("mnuTpVeh")); break;
    default: break;
  }
}

void MenuExpedienteLogica::PulsaToolExp(int i) {
  switch (i) {
    case 1:
      if (Borra) Borra();
      break;
    case 3: e_.ImprimeResumen(); break;
    case 5: e_.ExpedienteAnterior(); break;
    case 6: e_.ExpedienteSiguiente(); break;
    case 8: e_.Duderear(true); break;
    case 9: e_.ModificaCabecera(); break;
    case 11: e_.Grabar(); break;
    case 12:
      if (Salir) Salir();
      break;
    default: break;
  }
}

void MenuExpedienteLogica::PulsaToolVer(int i) { e_.EjecutaAccionVer(i); }

}  // namespace casefiles
