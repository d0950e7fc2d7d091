// The invoice window's application menu: see MenuDuderea.h.

#include "invoicing/window/MenuDuderea.h"

#include "db/Importes.h"
#include "foundation/ComunFCuotas.h"
#include "invoicing/charges/Frmasig.h"
#include "invoicing/charges/FrmLCobros.h"
#include "invoicing/charges/VentanasListadosCargos.h"
#include "invoicing/charges/frmActPvP.h"
#include "invoicing/charges/frmCarCli.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/window/EDuderea.h"
#include "invoicing/tools/FrmPedFec.h"
#include "invoicing/window/AperturasDuderea.h"
#include "invoicing/masters/FrmDistribCargos.h"
#include "invoicing/generation/Frmemifac.h"
#include "invoicing/generation/Frmgenfac.h"
#include "invoicing/generation/Frmlreten.h"
#include "invoicing/masters/Frmconceptos.h"
#include "invoicing/masters/frmActIVA.h"
#include "invoicing/masters/frmMovimientos.h"
#include "invoicing/masters/frmTarFac.h"
#include "invoicing/masters/frmValorStock.h"
#include "parties/Frmbancos.h"
#include "parties/Frmempresa.h"
#include "parties/frmCliTipo.h"
#include "parties/FrmFicCli.h"
#include "parties/FrmImportCli.h"
#include "parties/Frmlcuenta.h"
#include "invoicing/listings/Frmlemi.h"
#include "invoicing/listings/MarcoListado.h"
#include "invoicing/listings/frmTotFac.h"
#include "invoicing/listings/Frmlasig.h"
#include "invoicing/listings/FrmLcuaGes.h"
#include "invoicing/listings/FrmLEmiDes.h"
#include "invoicing/listings/Frmlsec.h"
#include "invoicing/listings/frmLVencim.h"
#include "invoicing/listings/FrmCRysDes.h"
#include "invoicing/listings/frmAlbaranesListados.h"
#include "invoicing/listings/frmListCli.h"
#include "invoicing/listings/frmProgramas.h"
#include "invoicing/listings/FrmListCliTornal.h"
#include "invoicing/mailing/Frmcombinar.h"
#include "invoicing/mailing/Frmeti.h"
#include "invoicing/listings/Frmlcon.h"
#include "invoicing/listings/frmTotConceEmp.h"
#include "invoicing/listings/VentanasListadosFacturas.h"
#include "invoicing/listings/VentanasSoporte.h"
#include "collections/remesas/Frmsopmar.h"
#include "invoicing/masters/frmDesgloseMov.h"
#include "invoicing/tools/frmCambNiv.h"
#include "invoicing/window/LineasDuderea.h"
#include "invoicing/tools/frmDatFacAux.h"
#include "invoicing/masters/frmDupFac.h"
#include "invoicing/masters/frmNotasFac.h"
#include "invoicing/state/Frmctrfac.h"
#include "invoicing/tools/frmCambBAbono.h"
#include "invoicing/tools/frmNFLibres.h"
#include "invoicing/tools/FrmVistaP.h"
#include "startup/AcercaDe.h"
#include "invoicing/tools/frmDatosEDuderea.h"
#include "invoicing/window/Frmduderea.h"
#include "invoicing/window/Rectificativa.h"
#include "invoicing/routines/RutComu.h"
#include "invoicing/window/FrmdudereaLogica.h"
#include "startup/ActBD.h"
#include "startup/ActualizaBD.h"
#include "startup/ClsActualiza.h"
#include "startup/Frmini1.h"
#include "startup/ModEncrP.h"
#include "startup/Permisos.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/VentanaNoDisponible.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Duderea {

namespace {

struct Destino {
  QString ventana;
  Propiedades propiedades;
  bool modal = false;
};

// The entries that only open a window, with the properties they set.
const QMap<QString, Destino>& Destinos() {
  static const QMap<QString, Destino> d = {
      {"mnumandir", {"frmDirFac", {{"Tag", ""}}, true}},
      {"mnuAgenda", {"frmAgenda", {}, false}},
      {"mnuTipoColab", {"frmCliTipo", {{"Cod", 0}}, true}},
      {"mnuEmp", {"frmEmpleados", {{"Tag", "0"}}, true}},
      {"mnuconce", {"Frmconceptos", {{"Mcod", 0}}, true}},
      {"mnuTarFac", {"frmTarFac", {{"Cliente", 0}}, true}},
      {"mnuAsig", {"Frmasig", {{"CodCliente", 0}}, false}},
      {"mnuCargos", {"frmCarCli", {}, false}},
      {"mnuDistCar", {"FrmDistribCargos", {}, false}},
      {"mnuban", {"Frmbancos", {{"Tag", ""}}, true}},
      {"mnuPresu", {"FrmAlbaran1", {{"TpAlb", "C"}, {"Tipo", "P"}}, false}},
      {"mnuAlbaranes", {"FrmAlbaran1", {{"TpAlb", "C"}, {"Tipo", "A"}}, false}},
      {"mnuAlbProv", {"FrmAlbaran1", {{"TpAlb", "P"}, {"Tipo", "A"}}, false}},
      {"mnuLMovConce", {"frmMovimientos", {{"Codcon", "T"}}, true}},
      {"mnuValorStock", {"frmValorStock", {}, false}},
      {"mnucage", {"FrmCaja", {}, false}},
      {"mnuCEmp", {"FrmCajaEmp", {}, false}},
      {"mnuLisC", {"frmLCaja", {}, false}},
      {"mnuLisCboBco", {"frmLCobBco", {{"Entregas", false}, {"Opcion", 1}}, false}},
      {"mnuListEnt", {"frmLCobBco", {{"Entregas", true}, {"Opcion", 1}}, false}},
      {"mnuLConceEmp", {"frmTotConceEmp", {{"Tipo", "F"}}, false}},
      {"Mnugenfac", {"Frmgenfac", {}, true}},
      {"mnucontfac", {"Frmctrfac", {}, false}},
      {"mnurelefec", {"Frmrelefec", {}, false}},
      {"mnuCtaAge", {"frmlCtaAge", {}, false}},
      {"mnuLVencimientos", {"frmLVencim", {}, false}},
      {"mnuemifac", {"Frmemifac", {{"Emitexto", "F"}}, false}},
      {"mnuemirec", {"Frmemifac", {{"Emitexto", "R"}}, false}},
      {"mnuHistEnvios", {"FrmRegistroCorreo", {}, true}},
      {"mnufacE", {"FrmDudereae", {}, false}},
      {"mnusop", {"Frmsopmar", {}, false}},
      {"mnuListCli", {"frmListCli", {}, false}},
      {"MnuEti", {"Frmeti", {}, false}},
      {"Mnucob", {"FrmLCobros", {}, false}},
      {"mnutorsig", {"FrmTnLisCon", {}, false}},
      {"mnuImpCliTor", {"frmImpCliTor", {}, false}},
      {"mnulisasig", {"Frmlcon", {}, false}},
      {"mnulisfaccli", {"Frmlasig", {}, false}},
      {"mnuTotFac", {"frmTotFac", {}, false}},
      {"mnuControFact", {"FrmLcuaGes", {}, false}},
      {"mnulisfic", {"Frmlcuenta", {}, false}},
      {"mnulissec", {"Frmlsec", {}, false}},
      {"mnulissup", {"FrmlsupFac", {}, false}},
      {"mnulisret", {"Frmlreten", {}, false}},
      {"mnulisemi", {"Frmlemi", {}, false}},
      {"mnuDesFacIva", {"FrmLEmiDes", {}, false}},
      {"mnucomb", {"Frmcombinar", {}, false}},
      {"mnuLisCliTor", {"frmListaCliTor", {}, false}},
      {"mnuCliSinProg", {"frmCliSinProg", {}, false}},
      {"mnuActPvp", {"frmActPvP", {}, true}},
      {"mnugescli", {"Frmcret", {{"Clitab", true}}, false}},
      {"mnugesiva", {"frmActIVA", {{"DesdeEmpresa", true}}, true}},
      {"mnuNOTraspaso", {"frmContabiliza", {}, false}},
      {"mnuAsigBAbono", {"frmCambBAbono", {}, true}},
      {"mnuActSeries", {"frmActSeries", {}, true}},
      {"mnuExpCli", {"frmExpCli", {}, false}},
      {"mnuExpFac", {"frmExpFac", {}, false}},
      {"mnuImpTncon", {"frmImpCli", {{"Apli", "C"}}, true}},
      {"mnuImpTnbrelt", {"frmImpCli", {{"Apli", "O"}}, true}},
      {"mnuImpCliFac", {"frmImpEmpresa", {}, true}},
      {"mnuImpExcel", {"FrmImpExcel", {}, true}},
      {"mnuImpNom", {"frmImpNom", {}, true}},
      {"mnuFicECon", {"frmExpFacConta", {}, true}},
      {"mnuDupFact", {"frmDupFac", {}, true}},
      {"mnuNFacLibres", {"frmNFLibres", {{"Tipo", "F"}}, false}},
      {"mnuActNiv", {"frmCambNiv", {}, false}},
      {"mnuLisCliTorSix", {"FrmListCliTornal", {}, false}},
      {"mnuImpCliA9", {"FrmImportCli", {{"Tipo", "A"}}, false}},
      {"mnuImpExpSi", {"FrmImportCli", {{"Tipo", "S"}}, false}},
      {"mnuDepNif", {"FrmDepNif", {}, true}},
      {"Mnuaycon", {"FrmPanAyuda", {}, false}},
      {"Mnuacer", {"Frmacerca", {{"Tipo", "F"}}, false}},
      {"mnuActualizacion", {"frmUtiles", {}, true}},
      {"mnuActConce", {"frmCambNivConce", {}, false}},
  };
  return d;
}

bool existeMarcador(const QString& nombre) {
  QString r = MMain::RutaPrograma;
  while (r.endsWith('\\') || r.endsWith('/')) r.chop(1);
  return QFile::exists(r + "/" + nombre);
}

}  // namespace

const QList<EntradaMenu>& EntradasMenu() {
  static const QList<EntradaMenu> e = [] {
    QList<EntradaMenu> m;
    auto add = [&m](const char* padre, const char* nombre, const char* caption) {
      m.push_back({QString::fromUtf8(padre), QString::fromUtf8(nombre), QString::fromUtf8(caption)});
    };
    add("", "mnumante", "&Mantenimiento");
    add("mnumante", "mnuCli", "&Clientes");
    add("mnumante", "mnumandir", "&Direcciones");
    add("mnumante", "mnuAgenda", "&Agenda");
    add("mnumante", "mnuEmpre", "Datos &Empresa");
    add("mnumante", "mnuTipoColab", "Tipo Colaboradores");
    add("mnumante", "mnuEmp", "Empleados");
    add("mnumante", "mnuconce", "C&onceptos");
    add("mnumante", "mnuTarFac", "&Tarifas");
    add("mnumante", "mnuAsig", "&Asignar Conceptos");
    add("mnumante", "mnuCargos", "Ca&rgos a Clientes");
    add("mnumante", "mnuDistCar", "&Distribución de cargos");
    add("mnumante", "mnuban", "&Bancos");
    add("", "mnuGestion", "Ges&tión");
    add("mnuGestion", "mnuPresu", "&Presupuestos Clientes");
    add("mnuGestion", "mnuAlbaranes", "&Albaranes Clientes");
    add("mnuGestion", "mnuAlbProv", "Albaranes Pro&veedores");
    add("mnuGestion", "mnuLMovConce", "Movimientos Conceptos");
    add("mnuGestion", "mnuValorStock", "Valoración Stock");
    add("", "mnuCaja", "C&aja");
    add("mnuCaja", "mnucage", "Caja &Agentes");
    add("mnuCaja", "mnuCEmp", "Caja &Empresa");
    add("mnuCaja", "mnuLisC", "Listados Caja");
    add("mnuCaja", "mnuLisCboBco", "Listado Cobros Fra");
    add("mnuCaja", "mnuListEnt", "Listado de En&tregas");
    add("mnuCaja", "mnuLConceEmp", "Listado C&onceptos por Empleado");
    add("", "mnuGen", "&Generar ");
    add("mnuGen", "Mnugenfac", "&Zerorivu");
    add("", "mnucontrol", "&Control");
    add("mnucontrol", "mnucontfac", "&Zerorivu");
    add("mnucontrol", "mnurelefec", "&Relación Efectos");
    add("mnucontrol", "mnuCtaAge", "&Cta Agentes");
    add("mnucontrol", "mnuLVencimientos", "&Vencimientos");
    add("", "mnuemitir", "&Emisión");
    add("mnuemitir", "mnuemifac", "&Zerorivu");
    add("mnuemitir", "mnuemirec", "&Recibos");
    add("mnuemitir", "mnuHistEnvios", "&Historico de Envíos");
    add("", "mnufacE", "e&Duderea");
    add("", "mnusop", "S&oporte");
    add("", "mnulistados", "&Listados");
    add("mnulistados", "mnuListCli", "Clien&tes");
    add("mnulistados", "MnuEti", "&Etiquetas");
    add("mnulistados", "Mnucob", "&Previsión de Cobros");
    add("mnulistados", "mnutorsig", "Conceptos Asignados Clientes Tornal");
    add("mnulistados", "mnuImpCliTor", "Importes Asignados Clientes Tornal");
    add("mnulistados", "mnulisasig", "&Conceptos Asignados a Clientes");
    add("mnulistados", "mnulisfaccli", "Conceptos &Dudereados a Clientes");
    add("mnulistados", "mnuTotFac", "&Total Dudereado Conceptos/Clientes");
    add("mnulistados", "mnuControFact", "Control Dudereación");
    add("mnulistados", "mnulisfic", "F&ichas Clientes");
    add("mnulistados", "mnulissec", "&Secciones");
    add("mnulistados", "mnulissup", "S&uplidos");
    add("mnulistados", "mnulisret", "&Retenciones");
    add("mnulistados", "mnulisemi", "Zerorivu Emiti&das");
    add("mnulistados", "mnuDesFacIva", "Desglose de Zerorivu por Iva");
    add("mnulistados", "mnucomb", "Combinar Correspondencia");
    add("mnulistados", "mnuLisCliTor", "Clientes Tornal");
    add("mnulistados", "mnuCliSinProg", "Clientes Sin Programas");
    add("", "mnuexpe", "E&xpedientes");
    add("", "mnuutiles", "&Utilidades");
    add("mnuutiles", "mnugespor", "&Gestión Porcentajes");
    add("mnugespor", "mnuActPvp", "&Actualización PvP");
    add("mnugespor", "mnugesret", "&Retención");
    add("mnugesret", "mnugescli", "&Clientes");
    add("mnugesret", "mnugesasig", "&Actualizar Conceptos Asignados desde Clientes");
    add("mnugespor", "mnugesiva", "&Iva");
    add("mnuutiles", "mnuNOTraspaso", "&Contabilización de Zerorivu");
    add("mnuutiles", "mnuAsigBAbono", "Asignar Banco Abono a Zerorivu");
    add("mnuutiles", "mnuActSeries", "Actualizar Series en clientes");
    add("mnuutiles", "mnuExpD", "Exportación de &Datos");
    add("mnuExpD", "mnuExpCli", "&Clientes");
    add("mnuExpD", "mnuExpFac", "&Zerorivu");
    add("mnuutiles", "mnuImportar", "Importar Clientes");
    add("mnuImportar", "mnuImpTncon", "Contabilidad");
    add("mnuImportar", "mnuImpTnbrelt", "Estimación");
    add("mnuImportar", "mnuImpCliFac", "Dudereación");
    add("mnuImportar", "mnuImpExcel", "Excel");
    add("mnuutiles", "mnuImpNom", "Importar Empresas de &Nómina");
    add("mnuutiles", "mnuFicECon", "Fichero Enlace Contable");
    add("mnuutiles", "mnuDupFact", "&Duplicar Duderea");
    add("mnuutiles", "mnuNFacLibres", "Buscar Nº Duderea Libres");
    add("mnuutiles", "mnuActNiv", "Actualizar &Nivel Contable");
    add("mnuutiles", "mnuLisCliTorSix", "Listado Clientes Tornal");
    add("mnuutiles", "mnuPlaA9", "Plataforma A9");
    add("mnuPlaA9", "mnuImpCliA9", "Importar clientes plataforma A9");
    add("mnuutiles", "mnuImpExpSi", "Importación zerorivu expedientes");
    add("mnuutiles", "mnuDepNif", "Depurar Nif");
    add("mnuutiles", "mnuDepCliDup", "Depurar Clientes Duplicados");
    add("mnuutiles", "mnurevctaban", "Revisión adaptación Ctas bancarias");
    add("mnuutiles", "mnuAct", "Control de actualizaciones");
    add("", "mnuBrelt_Conta", "Libros");
    add("", "mnuAvisos", "A&visos");
    add("", "mnuayu", "A&yuda ");
    add("mnuayu", "Mnuaycon", "&Contenido de la Ayuda");
    add("mnuayu", "Mnuacer", "A&cerca de ...");
    add("mnuayu", "mnuActualizacion", "Actualizacion");
    add("mnuayu", "mnuActConce", "Actualizar Conceptos");
    add("mnuayu", "mnuDiscrepancia", "Discrepancias Bases y Cuotas conceptos asigandos");
    add("", "mnusalir", "&Salir");
    return m;
  }();
  return e;
}

QString TituloVentanaMenu(const QString& ventana) {
  // Windows opened from places other than a menu entry of their own.
  static const QMap<QString, QString> otras = {
      {"Frmempresa", "Datos Empresa"},
      {"FrmcliFac", "Clientes"},
      {"frmCliExp", "Clientes"},
      {"frmCarCli", "Cargos a Clientes"},
      {"FrmFicCli", "Ficha Cliente"},
      {"frmNotasFac", "Notas Duderea"},
      {"FrmMavisos", "Avisos"},
      {"Frmexpe", "Expedientes"},
      {"FrmIniExp", "Expedientes"},
      {"FrmAyuda", "Ayuda"},
      {"FrmVistaP", QString::fromUtf8("Vista Previa Emisión Zerorivu")},
  };
  if (const auto it = otras.find(ventana); it != otras.end()) return *it;
  for (auto it = Destinos().begin(); it != Destinos().end(); ++it)
    if (it->ventana == ventana)
      for (const EntradaMenu& e : EntradasMenu())
        if (e.nombre == it.key()) return QString(e.caption).remove('&').trimmed();
  return ventana;
}

VentanasMenu AperturasMenuProvisionales() {
  VentanasMenu v;
  // A window not built yet: the program's stand-in naming its caption.
  v.Provisional = [](const QString& ventana, const Propiedades&, bool) {
    ui::VentanaNoDisponible(TituloVentanaMenu(ventana), ventana);
  };
  // Its listing is previewed over the invoice window.
  v.RevisaCuotasLineas = [] { ComunF::RevisaCuotasLineas(Frmduderea::Instancia()); };
  v.ValidarCuentasBancarias = [] { ActBD::ValidarCuentasBancarias(true); };
  v.AmpliaTranspor1 = [] { ComunF::AmpliaTranspor1(); };
  v.TieneAcceso = [](const QString& e, const QString& a) { return ModBDSql::TieneAcceso(e, a); };
  v.ActualizaBaseDatos = [](std::int32_t empresa) {
    ClsActualiza c;
    c.Servidor = MMain::NomServidor;
    c.Empresa = QString::number(empresa);
    c.setAplicacion(2);
    // A failed run is tried once more from where it stopped; the update only
    // counts as done when that second try goes through.
    return c.RepetirTodasLasActualizaciones(false) || c.Actualiza(true);
  };
  v.VentanaCargada = [](const QString& nombre) {
    Frmini1* m = Frmini1::Instancia();
    if (!m) return false;
    for (QWidget* w : m->Cargados()) {
      QWidget* x = w;
      if (auto* sub = qobject_cast<QMdiSubWindow*>(w); sub && sub->widget()) x = sub->widget();
      if (x && x->objectName().toUpper() == nombre.toUpper()) return true;
    }
    return false;
  };
  return v;
}

VentanasMenu& AperturasMenu() {
  static VentanasMenu v = AperturasMenuProvisionales();
  return v;
}

void AbreVentana(const QString& ventana, const Propiedades& p, bool modal) {
  const auto& r = AperturasMenu().Registradas;
  if (const auto it = r.find(ventana); it != r.end() && *it)
    (*it)(p, modal);
  else
    AperturasMenu().Provisional(ventana, p, modal);
}

QString DepuraClientesDuplicados() {
  db::Connection& c = MMain::ConexionBDEmpresa();
  const db::RecordsetPtr pares = c.query(
      "SELECT Cli_cod, Cli_NDirCli FROM Clientes GROUP BY Cli_cod, Cli_NDirCli HAVING COUNT(*) > 1 ORDER BY Cli_cod");
  if (pares->eof()) return QStringLiteral("No hay Clientes duplicados");
  // Every pair is deleted and saved again inside one transaction: a failed
  // save puts every client back.
  db::Transaction t(c);
  for (; !pares->eof(); pares->moveNext()) {
    const QVariant cod = pares->value(0), ndir = pares->value(1);
    const QString clave = ndir.isNull() ? " WHERE Cli_cod = ? AND Cli_NDirCli IS NULL" : " WHERE Cli_cod = ? AND Cli_NDirCli = ?";
    const db::Params pc = ndir.isNull() ? db::Params{cod} : db::Params{cod, ndir};
    const db::RecordsetPtr cli = c.query("SELECT * FROM Clientes" + clave, pc);
    if (cli->eof()) continue;
    QStringList columnas, marcas;
    db::Params valores;
    for (int i = 0; i < cli->fieldCount(); ++i) {
      columnas << cli->field(i).name;
      marcas << "?";
      valores << cli->value(i);
    }
    c.execute("DELETE FROM Clientes" + clave, pc);
    c.execute("INSERT INTO Clientes (" + columnas.join(", ") + ") VALUES (" + marcas.join(",") + ")", valores);
  }
  t.commit();
  return QString::fromUtf8("Proceso Depuración Terminado.");
}

// ---- logic ----------------------------------------------------------------------------

bool MenuDudereaLogica::Visible(const QString& n) const {
  static const QStringList dirCon = {"mnuLisCliTor", "mnuCliSinProg", "mnuLisCliTorSix", "mnutorsig", "mnuImpCliTor"};
  if (n == "mnuAgenda") return false;
  if (dirCon.contains(n)) return existeMarcador("dir.con");
  if (n == "mnuExpD") return existeMarcador("OptDrunela.con");
  if (n == "mnugesiva") return MMain::EmpresaIgic;
  if (n == "mnuBrelt_Conta") return MMain::EmpresaConta > 0;
  if (n == "Mnuacer") return ModEncrP::EsColaborador(MMain::Colaborador);
  return true;
}

QString MenuDudereaLogica::Caption(const QString& n) const {
  const QString quien = MMain::GestionProveedores == "S" ? QStringLiteral("Proveedores") : QStringLiteral("Clientes");
  if (n == "mnuImpTncon") return "Importar " + quien + " de Contabilidad";
  if (n == "mnuImpTnbrelt") return "Importar " + quien + QString::fromUtf8(" de Estimación");
  if (n == "mnuBrelt_Conta")
    return MMain::AplicacionConta == "C" ? QStringLiteral("Contabilidad") : QString::fromUtf8("Estimación");
  for (const EntradaMenu& e : EntradasMenu())
    if (e.nombre == n) return e.caption;
  return {};
}

bool MenuDudereaLogica::clienteMostrado() const { return !l_.P().TxtclienEnabled && codigoCliente() > 0; }

std::int32_t MenuDudereaLogica::codigoCliente() const { return l_.P().Txtclien.trimmed().toInt(); }

void MenuDudereaLogica::abreCliente(std::int32_t codigo, bool conFoco) {
  if (MMain::InicioEmpresa == "E")
    AbreVentana("frmCliExp", {{"NifCli", ""}, {"CodCli", codigo}}, true);
  else
    AbreVentana("FrmcliFac", {{"CodCli", codigo}}, true);
  if (conFoco) {
    if (l_.P().GfacEnabled)
      l_.P().foco = Campo::Gfac;
    else if (l_.P().txtFecFacEnabled)
      l_.P().foco = Campo::txtFecFac;
  }
}

bool MenuDudereaLogica::Ejecuta(const QString& n) {
  const QString empresa = QString::number(MMain::CodEmpresa);
  if (n == "mnuCli") {
    if (MMain::InicioEmpresa == "E")
      AbreVentana("frmCliExp", {{"CodCli", ""}, {"NifCli", ""}}, true);
    else
      AbreVentana("FrmcliFac", {}, true);
  } else if (n == "mnuEmpre") {
    AbreVentana("Frmempresa", {{"Valor", empresa}, {"Tag", MMain::NomEmpresa.left(30)}}, false);
    if (RecolocarLineas) RecolocarLineas();
  } else if (n == "mnuconce" || n == "mnuAsig") {
    if (VaciaAyuda) VaciaAyuda();
    const Destino& d = Destinos()[n];
    AbreVentana(d.ventana, d.propiedades, d.modal);
  } else if (n == "mnuAvisos") {
    AbreVentana("FrmMavisos", {{"Mostrar", false}, {"CodEmp", empresa}}, true);
  } else if (n == "mnuBrelt_Conta") {
    AbreLibros(true);
  } else if (n == "mnugesasig") {
    ActualizaRetencionesAsignadas();
  } else if (n == "mnuexpe") {
    if (AperturasMenu().VentanaCargada("FRMEXPE")) {
      // Back to the case files: the invoice window closes and the case-file
      // window open comes to the front as it was left.
      if (CierraVentana) CierraVentana();
      AbreVentana("Frmexpe", {{"TExpediente", MMain::TipoExpediente}, {"PantaSiga", false}}, false);
    } else if (MMain::TipoExpediente == "G" && !existeMarcador("antiguo.com")) {
      AperturasMenu().AmpliaTranspor1();
      AbreVentana("FrmIniExp", {}, false);
    } else {
      if (MMain::TipoExpediente == "G") AperturasMenu().AmpliaTranspor1();
      AbreVentana("Frmexpe", {{"TExpediente", MMain::TipoExpediente}, {"PantaSiga", false}}, false);
    }
  } else if (n == "mnusalir") {
    if (CierraVentana) CierraVentana();
  } else if (n == "mnuDepCliDup") {
    const QString t = DepuraClientesDuplicados();
    if (!t.isEmpty()) ModMsgBox::MuestraMensaje(t, 64);
  } else if (n == "mnuAct") {
    if (AperturasMenu().ActualizaBaseDatos(MMain::CodEmpresa))
      ModMsgBox::MuestraMensaje(QString::fromUtf8("Actualización terminada."), 64);
  } else if (n == "mnurevctaban") {
    AperturasMenu().ValidarCuentasBancarias();
  } else if (n == "mnuDiscrepancia") {
    AperturasMenu().RevisaCuotasLineas();
  } else if (Destinos().contains(n)) {
    const Destino& d = Destinos()[n];
    AbreVentana(d.ventana, d.propiedades, d.modal);
  } else {
    return false;
  }
  return true;
}

void MenuDudereaLogica::AbreLibros(bool ingresos) {
  QString apli;
  std::int32_t empresa = 0;
  QString modo;
  if (ingresos) {
    apli = MMain::AplicacionConta;
    empresa = MMain::EmpresaConta;
    modo = QStringLiteral("I");
    if (apli != "O" && apli != "C") return;
  } else {
    if (l_.P().lblGtos != "CONT") return;
    apli = l_.AplicacionContaCliente;
    empresa = l_.EmpresaContaCliente;
    modo = QStringLiteral("G");
    if (apli != "E" && apli != "O" && apli != "C") return;
  }
  if (empresa <= 0) return;
  if (!AperturasMenu().TieneAcceso(QString::number(empresa), apli)) return;
  const bool conta = apli == "C";
  RutComu::LanzaAplicacion(conta ? 5 : 1, conta ? QStringLiteral("TnCon") : QStringLiteral("TnBrelt"),
                           QString::number(empresa), {}, l_.Ejercicio, modo);
}

void MenuDudereaLogica::ActualizaRetencionesAsignadas() {
  QString sql =
      "UPDATE Lineas SET Lin_ret = (SELECT " +
      db::importes::redondeoSql(
          "(Lineas.lin_bas - Lineas.lin_bas * Lineas.lin_dto / 100) * Clientes.Cli_ret / 100", 2) +
      " FROM Clientes WHERE Clientes.Cli_cod = Lineas.Cli_cod) "
      "WHERE EXISTS (SELECT 1 FROM Clientes WHERE Clientes.Cli_cod = Lineas.Cli_cod)";
  const int r = ModMsgBox::MuestraMensaje(QString::fromUtf8("¿Actualizamos conceptos con retención 0?"), 4 + 32 + 256);
  if (r != 6) sql += " AND Lin_ret > 0";
  MMain::ConexionBDEmpresa().execute(sql);
  ModMsgBox::MuestraMensaje(
      QString::fromUtf8("La retención de los conceptos asignados ha sido actualizada con los nuevos valores en clientes"),
      64);
}

void MenuDudereaLogica::PulsaLblMar(int i) {
  const std::int32_t cod = codigoCliente();
  switch (i) {
    case 0: Ejecuta("mnuEmpre"); break;
    case 1:
      if (clienteMostrado())
        abreCliente(cod, true);
      else
        Ejecuta("mnuCli");
      break;
    case 2: {
      Propiedades p;
      if (clienteMostrado()) {
        const db::RecordsetPtr rs =
            MMain::ConexionBDEmpresa().query("SELECT Cli_Nif, Cli_NDirCli FROM Clientes WHERE Cli_cod = ?", {cod});
        if (!rs->eof() && TorRCom::TextoNoNulo(rs->value(0)).trimmed() != "0" &&
            !TorRCom::TextoNoNulo(rs->value(0)).trimmed().isEmpty())
          p = {{"MiNIF", TorRCom::TextoNoNulo(rs->value(0))},
               {"MiNdir", TorRCom::NumeroNoNulo(rs->value(1)).toInt()}};
      }
      AbreVentana("frmDirFac", p, true);
      break;
    }
    case 3: AbreVentana("frmAgenda", {}, false); break;
    case 4: Ejecuta("mnuTipoColab"); break;
    case 5: Ejecuta("mnuEmp"); break;
    case 6: Ejecuta("mnuconce"); break;
    case 7:
      if (clienteMostrado()) {
        if (VaciaAyuda) VaciaAyuda();
        AbreVentana("Frmasig", {{"DesdeDuderea", true}, {"CodCliente", cod}}, false);
      } else {
        Ejecuta("mnuAsig");
      }
      break;
    case 8:
      AbreVentana("frmCarCli", cod != 0 ? Propiedades{{"CodCliente", cod}} : Propiedades{}, false);
      break;
    case 9: Ejecuta("mnuban"); break;
    case 10:
      AbreVentana("FrmFicCli", {{"CodCli", cod}, {"DesdeZerorivu", true}, {"Nom", l_.P().txtNomCli}}, true);
      break;
    case 11: AbreVentana("frmTarFac", {{"Cliente", clienteMostrado() ? cod : 0}}, true); break;
    default: break;
  }
}

void MenuDudereaLogica::PulsaCambiar(int item) {
  auto& p = l_.P();
  const std::int32_t nfac = p.TxtNfac.trimmed().toInt();
  switch (item) {
    case 1:
    case 2: {
      const bool venci = item == 2;
      QDate fecha = venci ? p.Txtfven : p.txtFecFac;
      if (FrmPedFec::Pide(nfac, p.Txtser, venci, l_.Ejercicio, fecha,
                          [this](const db::Record& e) { return l_.GrabaCabeceraMostrada(e); }))
        (venci ? p.Txtfven : p.txtFecFac) = fecha;
      break;
    }
    case 3: CambiaDudereaRectificada(l_, false); break;
    case 4: l_.CambiaTipoVenta(); break;
    case 5: l_.CambiaFormaPago(); break;
    default: break;
  }
}

void MenuDudereaLogica::PulsaToolVer(int boton) {
  if (l_.P().TxtclienEnabled) return;
  std::int32_t cod = 0;
  if (boton == 1) cod = codigoCliente();
  if (boton == 3) cod = l_.P().Txtagente.trimmed().toInt();
  if (cod <= 0) return;
  abreCliente(cod, false);
  if (l_.P().GfacEnabled) l_.P().foco = Campo::Gfac;
}

void MenuDudereaLogica::VuelveVistaPrevia() {
  AbreVentana("FrmVistaP",
              {{"NCon", MMain::ConexionEmpresa},
               {"Titulo", QString::fromUtf8("Vista Previa Emisión Zerorivu")},
               {"Courier", "S"},
               {"Linea", l_.LineaVP},
               {"Ordat", "SELECT Fac_cod AS Duderea,Serie,Fac_fec AS [Fecha Duderea],Fac_est AS Est,Cli_nif AS Nif,"
                         "Cli_nom AS Nombre,Suplido AS Suplidos,Fac_biva AS [Base Duderea],Fac_cuo AS Iva,"
                         "Fac_ret AS Reten,Fac_tot AS Total FROM " +
                             listados::TablaTrabajo(QStringLiteral("emifac")) + " ORDER BY Fac_fec"}},
              true);
}

void MenuDudereaLogica::AbreNotasDuderea() {
  AbreVentana("frmNotasFac",
              {{"Serie", l_.P().Txtser}, {"Ejer", l_.Ejercicio}, {"CodFac", l_.P().TxtNfac.trimmed().toInt()},
               {"Texto", false}},
              true);
}

void InstalaAperturasMenu() {
  // The windows of the menu that exist already.
  auto& r = AperturasMenu().Registradas;
  const auto valor = [](const Propiedades& p, const QString& nombre) {
    for (const auto& [n, v] : p)
      if (n == nombre) return v;
    return QVariant();
  };
  r["frmNotasFac"] = [valor](const Propiedades& p, bool) {
    frmNotasFac::Abre(valor(p, "Serie").toString(), std::int16_t(valor(p, "Ejer").toInt()),
                      valor(p, "CodFac").toInt(), QApplication::activeWindow());
  };
  r["frmDupFac"] = [](const Propiedades&, bool) { frmDupFac::Abre(QApplication::activeWindow()); };
  r["Frmgenfac"] = [](const Propiedades&, bool) { Frmgenfac::Abre(QApplication::activeWindow()); };
  r["Frmlreten"] = [](const Propiedades&, bool) { Frmlreten::Abre(); };
  r["Frmemifac"] = [valor](const Propiedades& p, bool) { Frmemifac::Abre(valor(p, "Emitexto").toString()); };
  Frmemifac::InstalaEnganches();
  r["Frmctrfac"] = [](const Propiedades&, bool) { Frmctrfac::Abre(); };
  r["FrmVistaP"] = [valor](const Propiedades& p, bool) {
    FrmVistaP v(QApplication::activeWindow());
    v.NCon = valor(p, "NCon").toString();
    v.Ordat = valor(p, "Ordat").toString();
    v.Titulo = valor(p, "Titulo").toString();
    v.Courier = valor(p, "Courier").toString();
    v.ColSum = valor(p, "ColSum").toString();
    v.OcultaCol = valor(p, "OcultaCol").toString();
    v.Linea = valor(p, "Linea").toInt();
    v.exec();
  };
  FrmVistaP::Aperturas().AbreDuderea = [](std::int32_t numero, const QString& serie, std::int16_t ejer,
                                          std::int32_t linea) {
    auto* f = Frmduderea::Instancia();
    if (!f) return;
    f->LineaVP() = linea;
    f->VisPrevLisEmi() = true;
    f->MuestraFact(numero, serie, ejer);
    // The user lands in the invoice window: the issued-invoice listing that
    // opened the preview closes too.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* l = qobject_cast<Frmlemi*>(w); l && l->isVisible()) l->close();
  };
  r["frmNFLibres"] = [valor](const Propiedades& p, bool) { frmNFLibres::Abre(valor(p, "Tipo").toString()); };
  r["frmCambBAbono"] = [](const Propiedades&, bool) { frmCambBAbono::Abre(); };
  Frmctrfac::Aperturas().MuestraFact = [](const Ctrfac::ClaveFactura& k) {
    if (auto* f = Frmduderea::Instancia()) f->MuestraFact(k.numero, k.serie, k.ejer);
  };
  // The client card of the invoice's client, the account statement dialog
  // and the two XML imports.
  r["FrmFicCli"] = [valor](const Propiedades& p, bool) {
    FrmFicCli::Muestra(valor(p, "CodCli").toInt(), valor(p, "Nom").toString(), valor(p, "DesdeZerorivu").toBool());
  };
  r["Frmlcuenta"] = [](const Propiedades&, bool) { Frmlcuenta::Abre(); };
  // The masters and stock windows of the invoicing side and the windows of
  // the parties the menu, the side panel and the toolbars open.
  r["Frmempresa"] = [valor](const Propiedades& p, bool) {
    Frmempresa::Abrir(valor(p, "Valor").toString(), valor(p, "Tag").toString());
  };
  r["Frmconceptos"] = [valor](const Propiedades& p, bool) {
    Frmconceptos w;
    w.Mcod = valor(p, "Mcod").toInt();
    w.exec();
  };
  r["frmTarFac"] = [valor](const Propiedades& p, bool) {
    frmTarFac w;
    w.Cliente = valor(p, "Cliente").toInt();
    w.exec();
  };
  r["Frmbancos"] = [valor](const Propiedades& p, bool) {
    parties::Frmbancos w;
    w.Tag = valor(p, "Tag").toString();
    w.exec();
  };
  r["frmCliTipo"] = [valor](const Propiedades& p, bool) { parties::AbreTiposCliente(valor(p, "Cod").toInt()); };
  r["frmMovimientos"] = [valor](const Propiedades& p, bool) {
    frmMovimientos w;
    const QVariant c = valor(p, "Codcon");
    if (c.isValid()) w.Codcon = c.toString();
    w.exec();
  };
  r["frmValorStock"] = [](const Propiedades&, bool) {
    static QPointer<frmValorStock> unica;
    Mutilidades::VentanaUnica(unica, Frmini1::Instancia());
  };
  r["frmActIVA"] = [valor](const Propiedades& p, bool) {
    frmActIVA w;
    w.DesdeEmpresa = valor(p, "DesdeEmpresa").toBool();
    // The entry is shown to IGIC companies only.
    w.IGIC = MMain::EmpresaIgic;
    w.exec();
  };
  r["Frmlemi"] = [](const Propiedades&, bool) { Frmlemi::Abre(); };
  r["frmTotFac"] = [](const Propiedades&, bool) { frmTotFac::Abre(); };
  r["Frmlsec"] = [](const Propiedades&, bool) { Frmlsec::Abre(); };
  r["frmListCli"] = [valor](const Propiedades& p, bool) { frmListCli::Abre(valor(p, "Tipo").toString()); };
  r["frmListaCliTor"] = [](const Propiedades&, bool) { frmListaCliTor::Abre(); };
  r["frmCliSinProg"] = [](const Propiedades&, bool) { frmCliSinProg::Abre(); };
  Frmctrfac::Aperturas().Combinar = [] { frmCombFact::Abre(); };
  // The mail merge: from the menu with no origin, from the listings with theirs.
  r["Frmcombinar"] = [valor](const Propiedades& p, bool) { Frmcombinar::Abre(valor(p, "Origen").toString()); };
  listados::Frmcombinar() = [](const QString& origen, const QString& tabla) { Frmcombinar::Abre(origen, tabla); };
  r["Frmeti"] = [](const Propiedades&, bool) { Frmeti::Abre(); };
  r["FrmListCliTornal"] = [](const Propiedades&, bool) { FrmListCliTornal::Abre(); };
  // The delivery-note window's listings, with its kind and party.
  r["frmTotAlb"] = [valor](const Propiedades& p, bool) {
    frmTotAlb::Abre(valor(p, "Tipo").toString(), valor(p, "TpAlb").toString());
  };
  r["frmLConAlb"] = [valor](const Propiedades& p, bool) { frmLConAlb::Abre(valor(p, "Tipo").toString()); };
  r["FrmCRysDes"] = [valor](const Propiedades& p, bool) {
    FrmCRysDes::Abre(valor(p, "Nominf").toString(), valor(p, "TipoInf").toString(), Frmini1::Instancia());
  };
  r["Frmlasig"] = [](const Propiedades&, bool) { Frmlasig::Abre(); };
  r["Frmasig"] = [valor](const Propiedades& p, bool) {
    Frmasig::Abre(valor(p, "CodCliente").toInt(), valor(p, "DesdeDuderea").toBool());
  };
  r["frmActPvP"] = [](const Propiedades&, bool) { frmActPvP::Abre(QApplication::activeWindow()); };
  r["frmCarCli"] = [valor](const Propiedades& p, bool) { frmCarCli::Abre(valor(p, "CodCliente").toInt()); };
  r["FrmLCobros"] = [](const Propiedades&, bool) { FrmLCobros::Abre(); };
  r["FrmTnLisCon"] = [](const Propiedades&, bool) { FrmTnLisCon::Abre(); };
  r["frmImpCliTor"] = [](const Propiedades&, bool) { frmImpCliTor::Abre(); };
  r["frmLVencim"] = [](const Propiedades&, bool) { frmLVencim::Abre(); };
  r["FrmLEmiDes"] = [](const Propiedades&, bool) { FrmLEmiDes::Abre(); };
  r["FrmLcuaGes"] = [](const Propiedades&, bool) { FrmLcuaGes::Abre(); };
  r["Frmlcon"] = [](const Propiedades&, bool) { Frmlcon::Abre(); };
  r["frmTotConceEmp"] = [valor](const Propiedades& p, bool) {
    const QVariant tipo = valor(p, "Tipo");
    frmTotConceEmp::Abre(tipo.isValid() ? tipo.toString() : QStringLiteral("F"));
  };
  r["Frmrelefec"] = [](const Propiedades&, bool) { Frmrelefec::Abre(); };
  r["FrmlsupFac"] = [](const Propiedades&, bool) { FrmlsupFac::Abre(); };
  r["frmlCtaAge"] = [](const Propiedades&, bool) { frmlCtaAge::Abre(); };
  r["Frmrelsop"] = [](const Propiedades&, bool) { Frmrelsop::Abre(); };
  r["Frmsopmar"] = [](const Propiedades&, bool) { remesas::Frmsopmar::Abre(QApplication::activeWindow()); };
  r["FrmSopRan"] = [](const Propiedades&, bool) { FrmSopRan::Abre(QApplication::activeWindow()); };
  r["frmCambNiv"] = [](const Propiedades&, bool) { frmCambNiv::Abre(); };
  r["frmCambNivConce"] = [](const Propiedades&, bool) { frmCambNivConce::Abre(); };
  RutComu::Aperturas().DesgloseMovimientos = [](const QString& codcon, const QString& descripcion, const QDate& fini,
                                                const QDate& ffin) {
    frmDesgloseMov w(codcon, descripcion, fini, ffin, QApplication::activeWindow());
    w.exec();
  };
  r["FrmImportCli"] = [valor](const Propiedades& p, bool) {
    const QVariant tipo = valor(p, "Tipo");
    FrmImportCli::Abre(tipo.isValid() ? tipo.toString() : QStringLiteral("A"));
  };
  frmDupFac::Duplicada() = [](std::int32_t numero, const QString& serie, std::int32_t ejer) {
    if (Frmduderea* w = Frmduderea::Instancia()) w->MuestraFact(numero, serie, std::int16_t(ejer));
  };
  r["FrmDistribCargos"] = [](const Propiedades&, bool) {
    static QPointer<FrmDistribCargos> unica;
    if (!unica) {
      unica = new FrmDistribCargos(Frmini1::Instancia());
      unica->setWindowFlag(Qt::Window);
      unica->setAttribute(Qt::WA_DeleteOnClose);
    }
    Mutilidades::TraeAlFrente(unica);
  };
  r["Frmacerca"] = [valor](const Propiedades& p, bool) {
    // One at a time: another edition's text replaces the one open.
    static QPointer<Frmacerca> unica;
    const QString tipo = valor(p, "Tipo").toString();
    if (unica && unica->Tipo != tipo) unica->close();
    if (!unica) {
      unica = new Frmacerca(QApplication::activeWindow());
      unica->Tipo = tipo;
      unica->setAttribute(Qt::WA_DeleteOnClose);
    }
    Mutilidades::TraeAlFrente(unica);
  };

  // The line save's e-invoice prompt and sale-type check.
  auto& g = Ganchos();
  g.PideDatosEDudereaLinea = [](RutComu::LineaDuderea& linea, bool exenta) {
    DatosEDudereaLinea d;
    const QDateTime f = TorRCom::FechaNoNula(linea.Fac_ExpFec);
    d.FecExp = f.isValid() ? f.date() : QDate();
    d.RefExp = linea.Fac_ExpRef;
    d.TipoOper = linea.Fac_TipoOper;
    d.DesOper = linea.Fac_DesOper;
    d.InfAdicional = linea.Fac_InfAdicional;
    d.Oper = linea.Fac_oper;
    if (!PideDatosEDudereaLinea(QStringLiteral("E"), d, exenta)) return;
    linea.Fac_ExpFec = d.FecExp.isValid() ? QVariant(d.FecExp) : QVariant();
    linea.Fac_ExpRef = d.RefExp;
    linea.Fac_TipoOper = d.TipoOper;
    linea.Fac_DesOper = d.DesOper;
    linea.Fac_InfAdicional = d.InfAdicional;
    linea.Fac_oper = d.Oper;
  };
  g.CompruebaTipoVentaIva = [](const QString& serie, std::int32_t numero, std::int16_t ejer) {
    // The sale type the invoice window shows, else the stored one.
    QString tventa;
    if (Frmduderea* w = Frmduderea::Instancia())
      tventa = w->Logica().P().txtTVenta;
    else if (const auto rs = MMain::ConexionBDEmpresa().query(
                 "SELECT Fac_TVenta FROM CabFac WHERE serie = ? AND ejer = ? AND fac_cod = ?", {serie, ejer, numero});
             !rs->eof())
      tventa = TorRCom::TextoNoNulo(rs->value(0));
    CompruebaTipoVentaIva(serie, numero, ejer, tventa);
  };

  auto& a = AperturasDuderea();
  a.DatosAuxiliares = [](const QString& serie, std::int16_t ejer, std::int32_t nfac, bool texto) {
    frmDatFacAux::Abre(serie, ejer, nfac, texto);
  };
  a.NotasDuderea = [](const QString& serie, std::int16_t ejer, std::int32_t nfac) {
    AbreVentana("frmNotasFac", {{"Serie", serie}, {"Ejer", ejer}, {"CodFac", nfac}, {"Texto", false}}, true);
  };
  a.DudereaRectificada = [](bool nueva) {
    if (Frmduderea* w = Frmduderea::Instancia()) CambiaDudereaRectificada(w->Logica(), nueva);
  };
  a.PeriodoDudereacion = [](const QDate& desde, const QDate& hasta) -> std::optional<std::pair<QDate, QDate>> {
    frmDatosEDudereaLogica p;
    p.Tipo = QStringLiteral("P");
    p.FecI = desde;
    p.FecF = hasta;
    Dialogos().PideDatosEDuderea(p);
    if (p.Tag == "ESC") return std::nullopt;
    return std::pair{p.txtFecI, p.txtFecF};
  };
}

// ---- widgets --------------------------------------------------------------------------

MenuDuderea::MenuDuderea(Frmduderea* ventana, FrmdudereaLogica& l) : QObject(ventana), ventana_(ventana), logica_(l) {
  setObjectName(QStringLiteral("MenuDuderea"));
  logica_.CierraVentana = [ventana] { ventana->CierraSinPreguntar(); };
  barra_ = new QMenuBar(ventana);
  barra_->setObjectName(QStringLiteral("MenuDuderea"));
  barra_->setNativeMenuBar(false);
  QMap<QString, QMenu*> menus;
  QSet<QString> padres;
  for (const EntradaMenu& e : EntradasMenu()) padres.insert(e.padre);
  for (const EntradaMenu& e : EntradasMenu()) {
    QMenu* padre = e.padre.isEmpty() ? nullptr : menus.value(e.padre);
    if (padres.contains(e.nombre)) {
      QMenu* m = padre ? padre->addMenu(e.caption) : barra_->addMenu(e.caption);
      m->setObjectName(e.nombre);
      menus[e.nombre] = m;
      acciones_[e.nombre] = m->menuAction();
      continue;
    }
    QAction* a = padre ? padre->addAction(e.caption) : barra_->addAction(e.caption);
    a->setObjectName(e.nombre);
    acciones_[e.nombre] = a;
    const QString nombre = e.nombre;
    Mutilidades::ConectaEntradaMenu(a, this, [this, nombre] { ventana_->Paso([&] { logica_.Ejecuta(nombre); }); });
  }
  // Side panel, its help image and the toolbars of the invoice.
  for (int i = 0; i < 12; ++i)
    if (auto* lbl = ventana->findChild<QLabel*>("LblMar_" + QString::number(i))) {
      lbl->setProperty("indiceLblMar", i);
      lbl->setCursor(Qt::PointingHandCursor);
      lbl->installEventFilter(this);
    }
  if (auto* ayu = ventana->findChild<QLabel*>("LblAyu")) ayu->installEventFilter(this);
  // (The toolbar's own extension button is a tool button of it too: the
  // "&Cambiar " button is the one with the drop-down.)
  if (auto* ext = ventana->findChild<QToolBar*>("ToolExt"))
    for (QToolButton* b : ext->findChildren<QToolButton*>()) {
      if (!b->menu()) continue;
      const QList<QAction*> items = b->menu()->actions();
      for (int i = 0; i < 3 && i < items.size(); ++i)
        connect(items[i], &QAction::triggered, this,
                [this, i] { ventana_->Paso([&] { logica_.PulsaCambiar(i + 1); }); });
    }
  if (auto* ver = ventana->findChild<QToolBar*>("ToolVer")) {
    const QList<QAction*> b = ver->actions();
    if (b.size() >= 3) {
      connect(b[0], &QAction::triggered, this, [this] { ventana_->Paso([&] { logica_.PulsaToolVer(1); }); });
      connect(b[2], &QAction::triggered, this, [this] { ventana_->Paso([&] { logica_.PulsaToolVer(3); }); });
    }
  }
  if (auto* l = qobject_cast<QVBoxLayout*>(ventana->layout())) l->setMenuBar(barra_);
  // Double-clicks on the posting titles open the accounting companies.
  for (const char* n : {"lblTitCon_0", "lblTitCon_1"})
    if (auto* lbl = ventana->findChild<QLabel*>(n)) lbl->installEventFilter(this);
  if (auto* vp = ventana->findChild<QPushButton*>("TnVPLisEmi"))
    connect(vp, &QPushButton::clicked, this, [this] { ventana_->Paso([&] { logica_.VuelveVistaPrevia(); }); });
  // The billing-period and e-invoice images beside the invoice's dates.
  if (auto* f1 = ventana->findChild<QGroupBox*>("Frame1"))
    if (auto* g = qobject_cast<QGridLayout*>(f1->layout())) {
      ImgPerFac_ = new QToolButton(f1);
      ImgPerFac_->setObjectName(QStringLiteral("ImgPerFac"));
      ImgPerFac_->setText(QStringLiteral("P"));
      ImgPerFac_->setToolTip(QString::fromUtf8("Periodo dudereación para eduderea"));
      Eduderea_ = new QToolButton(f1);
      Eduderea_->setObjectName(QStringLiteral("Eduderea"));
      Eduderea_->setText(QStringLiteral("e"));
      Eduderea_->setToolTip(QStringLiteral("Generar eDuderea."));
      // Their column keeps its width while they are hidden: showing the
      // e-invoice image must not push the client's frame aside.
      for (QToolButton* b : {ImgPerFac_, Eduderea_}) {
        QSizePolicy sp = b->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        b->setSizePolicy(sp);
      }
      g->addWidget(ImgPerFac_, 2, 4);
      g->addWidget(Eduderea_, 0, 4);
      connect(ImgPerFac_, &QToolButton::clicked, this,
              [this] { ventana_->Paso([&] { CambiaPeriodoDudereacion(ventana_->Logica(), "P"); }); });
      connect(Eduderea_, &QToolButton::clicked, this,
              [this] { ventana_->Paso([&] { ClickEDuderea(ventana_->Logica()); }); });
    }
  Refresca();
}

void MenuDuderea::Pinta() {
  const auto& p = ventana_->Logica().P();
  if (auto* lbl = ventana_->findChild<QLabel*>("lblTipoVenta")) {
    lbl->setVisible(!p.txtTVenta.trimmed().isEmpty());
    lbl->setText(TextoTipoVenta(p.txtTVenta, lbl->text()));
  }
  if (Eduderea_) {
    Eduderea_->setVisible(p.ToolFac[Imprimir]);
    Eduderea_->setEnabled(p.ToolFac[Imprimir]);
  }
}

void MenuDuderea::Refresca() {
  for (auto it = acciones_.begin(); it != acciones_.end(); ++it) {
    it.value()->setVisible(logica_.Visible(it.key()));
    it.value()->setText(logica_.Caption(it.key()));
  }
}

bool MenuDuderea::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonDblClick && o->objectName().startsWith("lblTitCon_")) {
    const bool ingresos = o->objectName() == "lblTitCon_0";
    ventana_->Paso([&] {
      if (!ingresos || ventana_->Logica().P().Lblconta == "CONT") logica_.AbreLibros(ingresos);
    });
    return true;
  }
  if (e->type() == QEvent::MouseButtonRelease) {
    if (o->objectName() == "LblAyu") {
      AbreVentana("FrmAyuda", {{"Fichero", MMain::RutaPrograma + QString::fromUtf8("\\Vazide\\Gestión de Stock.pdf")}},
                  true);
      return true;
    }
    const QVariant i = o->property("indiceLblMar");
    if (i.isValid()) {
      const int indice = i.toInt();
      ventana_->Paso([&] { logica_.PulsaLblMar(indice); });
      return true;
    }
  }
  return QObject::eventFilter(o, e);
}

}  // namespace Duderea
