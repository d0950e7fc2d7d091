#include "invoicing/albaranes/MenuAlbaran.h"

namespace Albaranes {

namespace {

enum Muestra { Siempre, Clientes, Nunca, Presu, AlbProv, Gen, Generar, Zerorivu, Importacion };

struct Fila {
  const char *padre, *nombre, *caption, *captionProv, *captionPresu;
  Muestra muestra;
};

const Fila kFilas[] = {
    {"", "mnumante", "&Mantenimiento", nullptr, nullptr, Siempre},
    {"mnumante", "mnuCli", "&Clientes", "Proveedores", nullptr, Siempre},
    {"mnumante", "mnuAgenda", "&Agenda", nullptr, nullptr, Siempre},
    {"mnumante", "mnuban", "&Bancos", nullptr, nullptr, Siempre},
    {"mnumante", "mnuconce", "C&onceptos", nullptr, nullptr, Siempre},
    {"mnumante", "mnuTarFac", "Tarifas", nullptr, nullptr, Siempre},
    {"mnumante", "mnumandir", "&Direcciones", nullptr, nullptr, Siempre},
    {"mnumante", "mnuCargos", "Ca&rgos a clientes", nullptr, nullptr, Clientes},
    {"", "mnuGestion", "Ges&tión", nullptr, nullptr, Siempre},
    {"mnuGestion", "mnuPresu", "&Presupuestos Clientes", nullptr, nullptr, Presu},
    {"mnuGestion", "mnuAlbProv", "Albaranes Proveedores", nullptr, nullptr, AlbProv},
    {"mnuGestion", "mnuLMovConce", "Movimientos Conceptos", nullptr, nullptr, Siempre},
    {"", "mnuCaja", "C&aja", nullptr, nullptr, Siempre},
    {"mnuCaja", "mnuCage", "Caja &Agentes", nullptr, nullptr, Siempre},
    {"mnuCaja", "mnuCEmp", "Caja &Empresa", nullptr, nullptr, Siempre},
    {"mnuCaja", "mnuLCage", "Listado Caja Agentes", nullptr, nullptr, Nunca},
    {"mnuCaja", "mnuLisC", "Listados Caja", nullptr, nullptr, Siempre},
    {"mnuCaja", "mnuLisCboBco", "Listado Cobros Fra", nullptr, nullptr, Siempre},
    {"mnuCaja", "mnuListEnt", "Listado de En&tregas", nullptr, nullptr, Siempre},
    {"mnuCaja", "mnuLConceEmp", "Listado C&onceptos por Empleado", nullptr, nullptr, Siempre},
    {"", "mnuZerorivu", "&Zerorivu", nullptr, nullptr, Zerorivu},
    {"", "mnuGen", "&Generar Zerorivu", nullptr, nullptr, Gen},
    {"", "mnuGenerar", "&Generar", nullptr, nullptr, Generar},
    {"mnuGenerar", "mnuGenerar_Albaranes", "Generar &Albaranes", nullptr, nullptr, Generar},
    {"mnuGenerar", "mnuGenerar_Zerorivu", "Generar &Zerorivu", nullptr, nullptr, Generar},
    {"", "mnulistados", "&Listados", nullptr, nullptr, Siempre},
    {"mnulistados", "mnuAlbaranes", "&Albaranes", nullptr, "Presupuestos", Siempre},
    {"mnulistados", "mnuConAlb", "Control Albaranes", nullptr, "Control Presupuestos", Clientes},
    {"mnulistados", "mnuTotAlb", "&Total Entregado Conceptos/Clientes", "&Total Recibido Conceptos/Proveedores",
     nullptr, Siempre},
    {"mnulistados", "menuNotTrans", "Nota para Transporte", nullptr, nullptr, Siempre},
    {"mnulistados", "mnuListCli", "Clien&tes", "Proveedores", nullptr, Siempre},
    {"mnulistados", "MnuEti", "&Etiquetas", nullptr, nullptr, Clientes},
    {"mnulistados", "Mnucob", "&Previsión de Cobros", nullptr, nullptr, Clientes},
    {"mnulistados", "mnulisasig", "&Conceptos Asignados a Clientes", nullptr, nullptr, Clientes},
    {"mnulistados", "mnulistfaccli", "Conceptos &Dudereados a Clientes", nullptr, nullptr, Clientes},
    {"mnulistados", "mnulisfic", "F&ichas clientes ", nullptr, nullptr, Clientes},
    {"mnulistados", "mnulissec", "&Secciones", nullptr, nullptr, Clientes},
    {"mnulistados", "mnulissup", "S&uplidos", nullptr, nullptr, Clientes},
    {"mnulistados", "mnulisret", "&Retenciones", nullptr, nullptr, Clientes},
    {"mnulistados", "mnulisemi", "Zerorivu Emiti&das", nullptr, nullptr, Clientes},
    {"", "mnuUtil", "Utilidades", nullptr, nullptr, Siempre},
    {"mnuUtil", "mnuAct", "Control de actualizaciones", nullptr, nullptr, Siempre},
    {"mnuUtil", "mnuImportacion", "Importación", nullptr, nullptr, Importacion},
    {"mnuImportacion", "mnuConfiguracion", "Configuración", nullptr, nullptr, Importacion},
    {"mnuImportacion", "mnuImpalb", "Importar Albaranes", nullptr, nullptr, Importacion},
    {"", "mnuayu", "A&yuda", nullptr, nullptr, Siempre},
    {"mnuayu", "Mnuaycon", "&Contenido de la Ayuda", nullptr, nullptr, Siempre},
    {"mnuayu", "Mnuacer", "A&cerca de...", nullptr, nullptr, Siempre},
    {"", "mnusalir", "&Salir", nullptr, nullptr, Siempre},
};

bool visible(Muestra m, const QString& tipo, const QString& tpAlb, const QString& inicio, bool importa) {
  const bool cliente = tpAlb != QLatin1String("P");
  const bool albaran = tipo == QLatin1String("A");
  const bool inicioA = inicio == QLatin1String("A");
  switch (m) {
    case Siempre: return true;
    case Clientes: return cliente;
    case Nunca: return false;
    case Presu: return cliente && albaran && inicioA;
    case AlbProv: return cliente && (!inicioA || albaran);
    case Gen: return albaran;
    case Generar: return !albaran;
    case Zerorivu: return cliente && !(inicioA && !albaran);
    case Importacion: return cliente && albaran && importa;
  }
  return false;
}

}  // namespace

QList<EntradaMenuAlbaran> EntradasMenuAlbaran(const QString& tipo, const QString& tpAlb, const QString& inicio,
                                              bool importa) {
  QList<EntradaMenuAlbaran> r;
  for (const Fila& f : kFilas) {
    if (!visible(f.muestra, tipo, tpAlb, inicio, importa)) continue;
    QString caption = QString::fromUtf8(f.caption);
    if (f.captionProv && tpAlb == QLatin1String("P")) caption = QString::fromUtf8(f.captionProv);
    if (f.captionPresu && tipo == QLatin1String("P")) caption = QString::fromUtf8(f.captionPresu);
    r.push_back({QString::fromUtf8(f.padre), QString::fromUtf8(f.nombre), caption});
  }
  return r;
}

bool MenuAlbaranHabilitado(const QString& nombre, const QString& tpAlb, const QString& inicio) {
  if (nombre == QLatin1String("mnuZerorivu")) return tpAlb != QLatin1String("P") && inicio == QLatin1String("A");
  return true;
}

DestinoMenu DestinoMenuAlbaran(const QString& n, const QString& tipo, const QString& tpAlb) {
  const bool prov = tpAlb == QLatin1String("P");
  if (n == QLatin1String("mnuCli")) return {prov ? "FrmProveedo" : "FrmcliFac", {}, true};
  if (n == QLatin1String("mnuAgenda")) return {"frmAgenda", {}, false};
  if (n == QLatin1String("mnuban")) return {"Frmbancos", {{"Tag", QString()}}, true};
  if (n == QLatin1String("mnuconce")) return {"Frmconceptos", {{"Mcod", 0}}, true};
  if (n == QLatin1String("mnuTarFac")) return {"frmTarFac", {{"Cliente", 0}}, true};
  if (n == QLatin1String("mnumandir")) return {"frmDirFac", {{"Tag", QString()}}, true};
  if (n == QLatin1String("mnuCargos")) return {"frmCarCli", {}, false};
  if (n == QLatin1String("mnuPresu")) return {"FrmAlbaran1", {{"TpAlb", "C"}, {"Tipo", "P"}}, false};
  if (n == QLatin1String("mnuAlbProv")) return {"FrmAlbaran1", {{"TpAlb", "P"}, {"Tipo", "A"}}, false};
  if (n == QLatin1String("mnuLMovConce")) return {"frmMovimientos", {{"Codcon", "T"}}, true};
  if (n == QLatin1String("mnuCage")) return {"FrmCaja", {}, false};
  if (n == QLatin1String("mnuCEmp")) return {"FrmCajaEmp", {}, false};
  if (n == QLatin1String("mnuLisC")) return {"frmLCaja", {}, false};
  if (n == QLatin1String("mnuLisCboBco")) return {"frmLCobBco", {{"Entregas", false}, {"Opcion", 2}}, false};
  if (n == QLatin1String("mnuListEnt")) return {"frmLCobBco", {{"Entregas", true}, {"Opcion", 2}}, false};
  if (n == QLatin1String("mnuLConceEmp")) return {"frmTotConceEmp", {{"Tipo", "A"}}, false};
  if (n == QLatin1String("mnuZerorivu")) return {"Frmduderea", {}, false};
  if (n == QLatin1String("mnuGen") || n == QLatin1String("mnuGenerar_Zerorivu"))
    return {"frmGTFacAlb", {{"Tipo", tipo}, {"Duderea", true}}, true};
  if (n == QLatin1String("mnuGenerar_Albaranes")) return {"frmGTFacAlb", {{"Tipo", tipo}, {"Duderea", false}}, true};
  if (n == QLatin1String("mnuAlbaranes")) return {"FrmImpAlb", {{"TpAlb", tpAlb}, {"Tipo", tipo}}, false};
  if (n == QLatin1String("mnuConAlb")) return {"frmLConAlb", {{"Tipo", tipo}}, false};
  if (n == QLatin1String("mnuTotAlb")) return {"frmTotAlb", {{"Tipo", tipo}, {"TpAlb", tpAlb}}, false};
  if (n == QLatin1String("menuNotTrans")) return {"FrmNotTran", {}, false};
  if (n == QLatin1String("mnuListCli")) return {"frmListCli", {{"Tipo", tpAlb}}, false};
  if (n == QLatin1String("MnuEti")) return {"Frmeti", {}, false};
  if (n == QLatin1String("Mnucob")) return {"FrmLCobros", {}, false};
  if (n == QLatin1String("mnulisasig")) return {"Frmlcon", {}, false};
  if (n == QLatin1String("mnulistfaccli")) return {"Frmlasig", {}, false};
  if (n == QLatin1String("mnulisfic")) return {"Frmlcuenta", {}, false};
  if (n == QLatin1String("mnulissec")) return {"Frmlsec", {}, false};
  if (n == QLatin1String("mnulissup")) return {"FrmlsupFac", {}, false};
  if (n == QLatin1String("mnulisret")) return {"Frmlreten", {}, false};
  if (n == QLatin1String("mnulisemi")) return {"Frmlemi", {}, false};
  if (n == QLatin1String("mnuImpalb")) return {"frmImportaAlb", {{"Tipo", "I"}}, true};
  if (n == QLatin1String("Mnuacer")) return {"Frmacerca", {{"Tipo", "F"}}, false};
  return {};
}

QList<GrupoLblMar> BarraLblMar(const QString& tpAlb) {
  const bool prov = tpAlb == QLatin1String("P");
  return {{QStringLiteral("Mantenimiento"),
           {{1, prov ? QStringLiteral("Proveedores") : QStringLiteral("Clientes")},
            {2, QStringLiteral("Direcciones")},
            {3, QStringLiteral("Agenda")}}},
          {QStringLiteral("Conceptos"),
           {{6, QStringLiteral("Conceptos")}, {7, QStringLiteral("Asignar conceptos")}, {8, QStringLiteral("Cargos a clientes")}}},
          {QStringLiteral("Otros"), {{9, QStringLiteral("Bancos")}, {10, QStringLiteral("Tarifas Clientes")}}}};
}

DestinoMenu DestinoLblMar(int indice, const QString& tipo, const QString& tpAlb, const QString& inicio,
                          bool parteFijada, std::int32_t parte) {
  const bool prov = tpAlb == QLatin1String("P");
  switch (indice) {
    case 1:
      if (!parteFijada) return DestinoMenuAlbaran(QStringLiteral("mnuCli"), tipo, tpAlb);
      if (prov) return {"FrmProveedo", {{"CodCli", parte}}, true};
      if (inicio == QLatin1String("E")) return {"frmCliExp", {{"NifCli", QString()}, {"CodCli", parte}}, true};
      return {"FrmcliFac", {{"CodCli", parte}}, true};
    case 2:
      // The invoice addresses without a person: nothing in this window names one.
      return {"frmDirFac", {}, true};
    case 3: return DestinoMenuAlbaran(QStringLiteral("mnuAgenda"), tipo, tpAlb);
    case 6: return DestinoMenuAlbaran(QStringLiteral("mnuconce"), tipo, tpAlb);
    case 7: return {"Frmasig", {{"DesdeDuderea", true}, {"CodCliente", parte}}, false};
    case 8: return {"frmCarCli", parte != 0 ? QList<QPair<QString, QVariant>>{{"CodCliente", parte}} : QList<QPair<QString, QVariant>>{}, false};
    case 9: return DestinoMenuAlbaran(QStringLiteral("mnuban"), tipo, tpAlb);
    case 10: return {"frmTarFac", {{"Cliente", parteFijada ? parte : 0}}, true};
    default: return {};
  }
}

}  // namespace Albaranes
