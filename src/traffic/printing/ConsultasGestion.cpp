#include "traffic/printing/ConsultasGestion.h"

#include "db/Importes.h"
#include "db/RecordSave.h"
#include "foundation/ComunF.h"
#include "invoicing/listings/MarcoListado.h"

#include <QStringList>

namespace ConsultasGestion {

namespace {

using Campos = std::vector<Campo>;

void pon(Campos& c, const QString& nombre, const QString& expresion) { c.push_back({nombre, expresion}); }
void todas(Campos& c, const QString& alias, const QString& tabla) { c.push_back({{}, alias + ".*", tabla}); }
void anade(Campos& c, const Campos& bloque) { c.insert(c.end(), bloque.begin(), bloque.end()); }

const QString kDirCon = QStringLiteral("Rakoval.dbo.DirCon");
const QString kVehTipo = QStringLiteral("empresas.dbo.VehTipo");

QString marca(const QString& condicion) { return "CASE WHEN " + condicion + " THEN 'X' ELSE ' ' END"; }
QString nombreCompleto(const QString& alias) { return ComunF::NombreCompletoSql({}, alias); }
// A text column read as a whole number: 0 when it is NULL or not one.
QString entero(const QString& columna) { return "ISNULL(" + listados::EnteroSql(columna) + ", 0)"; }
// An amount as text, to cents.
QString texto(const QString& importe) { return "CAST(" + db::importes::redondeoSql(importe, 2) + " AS NVARCHAR(30))"; }

// A person of the register joined on its tax number and address number.
QString persona(const char* union_, const QString& alias, const QString& nif, const QString& ndir) {
  return QString(" %1 JOIN %2 %3 ON %4 = %3.Dir_Nif AND %5 = %3.Dir_NDir").arg(QString::fromLatin1(union_), kDirCon, alias, nif, ndir);
}
QString rango(std::int32_t desde, std::int32_t hasta) {
  return "expedien.Exp_num >= " + QString::number(desde) + " AND expedien.Exp_num <= " + QString::number(hasta);
}

// ---- the common blocks -------------------------------------------------

Campos hoy() {
  return {{"DiaHoy", "DAY(GETDATE())"}, {"MesHoy", "MONTH(GETDATE())"}, {"AñoHoy", "YEAR(GETDATE())"}};
}
Campos partesFecha(const QString& fecha) {
  return {{"Dia", "DAY(" + fecha + ")"}, {"Mes", "MONTH(" + fecha + ")"}, {"Año", "YEAR(" + fecha + ")"}};
}
// Names over the register columns of one alias, in the given order.
Campos sobre(const QString& a, const QStringList& nombres, const QStringList& columnas) {
  Campos c;
  for (qsizetype i = 0; i < nombres.size(); ++i) c.push_back({nombres[i], a + "." + columnas[i]});
  return c;
}
Campos domicilioCliente(const QString& a, bool conTelefono = true) {
  QStringList n = {"Cli_Sig", "Cli_Dom", "Cli_Num", "Cli_Esc", "Cli_pis", "Cli_Pue", "Cli_Tel", "Cli_Pob", "Cli_Pro", "Cli_cpo"};
  QStringList c = {"Dir_sig", "Dir_dom", "Dir_num", "Dir_esc", "Dir_pis", "Dir_pue", "Dir_tel", "Dir_pob", "Dir_pro", "Dir_cpo"};
  if (!conTelefono) n.removeAt(6), c.removeAt(6);
  return sobre(a, n, c);
}
Campos domicilioVehiculo(const QString& r) {
  return sobre(r, {"SigVeh", "DomVeh", "NumVeh", "EscVeh", "PisoVeh", "LetraVeh", "PobVeh", "ProVeh", "CPVeh"},
               {"Ref_Sig", "Ref_Dom", "Ref_Num", "Ref_Esc", "Ref_Piso", "Ref_Letra", "Ref_Pob", "Ref_Pro", "Ref_CP"});
}
// Marks of a column against '0', '1', ... in the names' order (a text column).
Campos marcas(const QString& columna, const QStringList& nombres, int primero = 0) {
  Campos c;
  for (qsizetype i = 0; i < nombres.size(); ++i)
    c.push_back({nombres[i], marca(columna + " = '" + QString::number(primero + i) + "'")});
  return c;
}
Campos servicio(const QString& columna) {
  return marcas(columna, {"Particular", "Publico", "AutoTaxi", "AlqCCond", "AlqSCond", "AutoEscuela", "Agricola",
                          "ObySer", "TrEscolar", "MPeligrosas"});
}
const QStringList kCombustibles = {"Diesel", "Gasolina", "Electrico", "Butano", "Solar", "OtMed", "STracc"};
Campos combustible(const QString& r) { return marcas(r + ".Ref_com", kCombustibles); }
QString textoCombustible(const QString& r) {
  const QString c = r + ".Ref_com";
  return "CASE WHEN " + c + " = '0' THEN 'DIESEL' WHEN " + c + " = '1' THEN 'GASOLINA' WHEN " + c +
         " = '2' THEN 'ELECTRICO' WHEN " + c + " = '3' THEN 'BUTANO' WHEN " + c + " = '4' THEN 'SOLAR' WHEN " + c +
         " = '5' THEN 'OTROS MEDIOS' ELSE 'SIN TRACCION' END";
}
Campos domicilioTitular(const QString& a, bool conTelefono) {
  Campos c = sobre(a, {"SigCom", "DomCom", "NumCom", "PisCom", "PueCom", "EscCom", "CpoCom", "PobCom", "ProCom"},
                   {"Dir_sig", "Dir_dom", "Dir_num", "Dir_pis", "Dir_pue", "Dir_esc", "Dir_cpo", "Dir_pob", "Dir_pro"});
  if (conTelefono) pon(c, "TelCom", a + ".Dir_tel");
  return c;
}
Campos domicilioRepresentante(const QString& r) {
  return sobre(r, {"SigRep", "DomRep", "NumRep", "PisRep", "PueRep", "EscRep", "CpoRep", "PobRep", "ProRep", "TelRep"},
               {"Dir_sig", "Dir_dom", "Dir_num", "Dir_pis", "Dir_pue", "Dir_esc", "Dir_cpo", "Dir_pob", "Dir_pro",
                "Dir_tel"});
}
Campos domicilioSolicitante(const QString& a) {
  return sobre(a, {"Sig", "Domicilio", "Numero", "Esc", "Piso", "Puerta", "Telefono", "Poblacion", "Provincia", "CPo"},
               {"Dir_sig", "Dir_dom", "Dir_num", "Dir_esc", "Dir_pis", "Dir_pue", "Dir_tel", "Dir_pob", "Dir_pro",
                "Dir_cpo"});
}
Campos marcasBaja() {
  const QString temp = "ISNULL(DocBaja.Baja_Temp, 0) <> 0", def = "ISNULL(DocBaja.Baja_Def, 0) <> 0";
  Campos c;
  pon(c, "BajaTemp", marca(temp));
  const QStringList t = {"Sustracion_0", "Ausencia_1", "BTmpOCausa_2"};
  for (qsizetype i = 0; i < t.size(); ++i)
    pon(c, t[i], marca(temp + " AND DocBaja.Baja_TMotivos = '" + QString::number(i) + "'"));
  pon(c, "BajaDef", marca(def));
  const QStringList d = {"Desguace_0", "Agotamiento_1", "Antiguedad_2", "Renovacion_3", "BDefOCausa_4"};
  for (qsizetype i = 0; i < d.size(); ++i)
    pon(c, d[i], marca(def + " AND DocBaja.Baja_DMotivos = '" + QString::number(i) + "'"));
  const QStringList n = {"PerCirc", "TarITV", "BajaImpMuni", "JusDenSust", "AcrePdad", "PagoImpMuni"};
  const QStringList col = {"Baja_DocPC", "Baja_DocTITV", "Baja_DocBIM", "Baja_DocJDS", "Baja_DocPdad", "Baja_DocPIM"};
  for (qsizetype i = 0; i < n.size(); ++i) pon(c, n[i], marca("ISNULL(DocBaja." + col[i] + ", 0) <> 0"));
  return c;
}

// The seller's four name columns under the given names.
Campos nombresPersona(const QString& a, const QStringList& nombres) {
  return sobre(a, nombres, {"Dir_Nif", "Dir_ape1", "Dir_ape2", "Dir_nom"});
}

// The joins every transfer query starts from.
QString origenTransferencia(bool conCliente) {
  return "expedien INNER JOIN DocTrans ON DocTrans.Trans_Exp = expedien.Exp_num" +
         QString(conCliente ? " INNER JOIN clientes ON clientes.Cli_cod = expedien.Exp_cli" : "") +
         " INNER JOIN Referen ON Referen.Ref_cod = expedien.Exp_ref";
}
QString vendedor(const char* union_, const QString& alias = QStringLiteral("DirCon"), const QString& doc = "DocTrans") {
  return persona(union_, alias, doc + ".Trans_NVend", doc + ".Trans_NDirV");
}
QString compraventa(const char* union_, const QString& alias, const QString& doc = "DocTrans") {
  return persona(union_, alias, doc + ".Trans_NCVta", doc + ".Trans_NDirCV");
}
QString cliente(const char* union_, const QString& alias) {
  return persona(union_, alias, "clientes.Cli_Nif", "clientes.Cli_NDirCli");
}
QString representante(const char* union_, const QString& alias) {
  return persona(union_, alias, "clientes.Cli_RepNif", "clientes.Cli_NDirRep");
}

QString numeroTotal(const QString& t) {
  return "CASE WHEN " + t + ".Trans_NSujeto = '1' THEN " + texto(t + ".Trans_Cuota") + " WHEN " + t +
         ".Trans_Exento = '1' THEN 'EXENTO' ELSE " + texto(t + ".Trans_Cuota") + " END";
}
QString caucional(const QString& t) {
  return "CASE WHEN " + t + ".Trans_NSujeto = '1' THEN 'CAUCIONAL' WHEN " + t +
         ".Trans_Exento = '1' THEN 'EXENTO' ELSE ' ' END";
}

Consulta expedientes(Campos campos, const QString& origen, std::int32_t desde, std::int32_t hasta, bool ordenado) {
  return {std::move(campos), origen, rango(desde, hasta), ordenado ? QStringLiteral("expedien.Exp_num") : QString(), {}};
}

// The register, name-part and representative columns of the client lists.
const QStringList kRegistro = {"Dir_sig", "Dir_dom", "Dir_num", "Dir_pis", "Dir_pue", "Dir_esc", "Dir_cpo",
                               "Dir_pob", "Dir_pro", "Dir_tel", "Dir_fax", "Dir_email", "Dir_FNac"};
const QStringList kRepresentante = {"Dir_NifRep", "Dir_nomRep", "Dir_ConRep", "Dir_DocRep"};
Campos mismas(const QString& a, const QStringList& columnas) { return sobre(a, columnas, columnas); }
Campos partesNombre(const QString& a) {
  return sobre(a, {"APE1", "APE2", "Nombre", "NomRep"}, {"dir_Ape1", "dir_ape2", "dir_nom", "dir_nomrep"});
}
Campos columnasVehiculo(bool lista15) {
  QStringList c = {"Ref_bas", "Ref_ModTipo", "Ref_mar", "Ref_TVeh", "Ref_pot",   "Ref_cil",    "Ref_pla",
                   "Ref_tar", "Ref_pma",     "Ref_mat", "Ref_itv",  "Ref_cilin", "Ref_eje",    "Ref_com",
                   "Ref_carga", "Ref_Valor", "Ref_VTasa", "Ref_AnoVal", "Ref_Sig", "Ref_Dom",  "Ref_Num",
                   "Ref_Esc", "Ref_Piso",    "Ref_Letra", "Ref_Pob", "Ref_Pro",   "Ref_CP",     "Ref_Clasif",
                   "REF_MProv"};
  QStringList n = c;
  if (lista15) {
    n[9] = "FMat";
    n[28] = "Ref_MProv";
  }
  Campos r = sobre("Referen", n, c);
  pon(r, "F1ªMatri", "Referen.Ref_fcom");
  return r;
}
Campos columnasTarjeta() {
  return mismas("VehTarj", {"VTar_Clase", "VTar_Ambito", "VTar_Numero", "VTar_FExp", "VTar_Jef", "VTar_FPres",
                            "VTar_FCom", "VTar_FCad", "VTar_VMes", "VTar_VAño", "VTar_FBaja", "VTar_MBaja",
                            "VTar_Notas"});
}
Campos columnasExpediente() {
  return mismas("expedien", {"Exp_num", "Exp_des", "Exp_nfac", "Exp_ini", "Exp_fin", "Exp_avi"});
}

}  // namespace

QString Consulta::sql(db::Connection& bd) const {
  QStringList c;
  for (const Campo& f : campos) {
    const QString identidad = f.tabla.isEmpty() ? QString() : db::identityColumn(f.tabla);
    if (!identidad.isEmpty()) {
      const QString alias = f.expresion.chopped(2);
      QStringList columnas;
      for (const db::ColumnInfo& ci : bd.columns(f.tabla))
        if (ci.name.compare(identidad, Qt::CaseInsensitive) != 0) columnas << alias + "." + ci.name;
      c << columnas.join(", ");
      continue;
    }
    c << (f.nombre.isEmpty() ? f.expresion : f.expresion + " AS [" + f.nombre + "]");
  }
  QString s = "SELECT " + c.join(", ") + " FROM " + origen;
  if (!condicion.isEmpty()) s += " WHERE " + condicion;
  if (!orden.isEmpty()) s += " ORDER BY " + orden;
  return s;
}

// ---- transfers ---------------------------------------------------------------

Consulta SqlModelo620(std::int32_t desde, std::int32_t hasta) {
  Campos c;
  pon(c, "Exp_num", "expedien.Exp_num");
  anade(c, mismas("clientes", {"Cli_Nif", "Cli_Nom"}));
  anade(c, sobre("DirCon_2", {"APE1", "APE2", "Nombre", "CliPueblo"}, {"Dir_Ape1", "Dir_ape2", "Dir_nom", "Dir_Pueblo"}));
  anade(c, nombresPersona("DirCon", {"NifVen", "Ape1Ven", "Ape2Ven", "NomVen"}));
  anade(c, sobre("DirCon", {"CPVen", "SigVen", "DomVen", "NumVen", "EscVen", "PisVen", "PueVen", "PobVen", "ProVen"},
                 {"Dir_cpo", "Dir_sig", "Dir_dom", "Dir_num", "Dir_esc", "Dir_pis", "Dir_pue", "Dir_pob", "Dir_pro"}));
  pon(c, "NombreVen", nombreCompleto("DirCon"));
  pon(c, "VendPueblo", "DirCon.Dir_Pueblo");
  anade(c, sobre("Referen", {"Marca", "Modelo", "FMatri", "Matricula", "PFiscal", "CC", "Bastidor", "Fec1Mat",
                             "Ref_CITV", "Ref_Pueblo"},
                 {"Ref_mar", "Ref_ModTipo", "Ref_mat", "Ref_cod", "Ref_pot", "Ref_cilin", "Ref_bas", "Ref_FCom",
                  "Ref_CITV", "Ref_Pueblo"}));
  pon(c, "Exento", marca("DocTrans.Trans_Exento = '1'"));
  pon(c, "NSujeto", marca("DocTrans.Trans_NSujeto = '1'"));
  anade(c, sobre("DocTrans", {"FLegal", "BImp", "TGra", "CTrib"},
                 {"Trans_FLegal", "Trans_VTasa", "Trans_Gravamen", "Trans_Cuota"}));
  pon(c, "Total", numeroTotal("DocTrans"));
  pon(c, "Cau_Exe", caucional("DocTrans"));
  anade(c, partesFecha("DocTrans.Trans_Fecha"));
  anade(c, mismas("DocTrans", {"Trans_Observa", "Trans_Tasa"}));
  anade(c, domicilioCliente("DirCon_2"));
  anade(c, hoy());
  anade(c, combustible("Referen"));
  return expedientes(c, origenTransferencia(true) + vendedor("LEFT") + cliente("LEFT", "DirCon_2"), desde, hasta, true);
}

Consulta SqlSolicitudTransmision(std::int32_t desde, std::int32_t hasta) {
  Campos c;
  pon(c, "Exp_num", "expedien.Exp_num");
  anade(c, sobre("Referen", {"Matricula", "FMatri"}, {"Ref_cod", "Ref_mat"}));
  pon(c, "Cli_Nif", "clientes.Cli_Nif");
  anade(c, sobre("DirCon_2", {"FNac", "APE1", "APE2", "Nombre", "Sexo", "Cli_DocAcr", "NifRep", "Ape1Rep", "Ape2Rep",
                              "NomRep", "CliPueblo"},
                 {"Dir_FNac", "Dir_ape1", "Dir_ape2", "Dir_nom", "Dir_Sexo", "Dir_DocRep", "Dir_NifRep", "Dir_nomrep",
                  "Dir_nomrep", "Dir_nomrep", "Dir_Pueblo"}));
  const QStringList tans = {"NifTans", "Ape1Tans", "Ape2Tans", "NomTans"};
  const QStringList col = {"Dir_Nif", "Dir_ape1", "Dir_Ape2", "Dir_nom"};
  for (qsizetype i = 0; i < tans.size(); ++i)
    pon(c, tans[i], "CASE WHEN DocTrans.Trans_NVend = '0' THEN ' ' ELSE DirCon." + col[i] + " END");
  anade(c, sobre("DirCon", {"NifTransRep", "NomTransRep"}, {"Dir_NifRep", "Dir_nomRep"}));
  pon(c, "NomyApeCli", nombreCompleto("DirCon"));
  pon(c, "VendPueblo", "DirCon.Dir_Pueblo");
  pon(c, "NifCVta", "DirCon_1.Dir_Nif");
  pon(c, "NomCVta", nombreCompleto("DirCon_1"));
  anade(c, sobre("DirCon_1", {"NifCVtaRep", "NomCVtaRep", "CVtaPueblo"}, {"Dir_NifRep", "Dir_nomRep", "Dir_Pueblo"}));
  anade(c, marcas("DocTrans.Trans_TAdj", {"Venta", "Donacion", "Herencia", "Subasta", "Otros"}));
  pon(c, "FPres", "DocTrans.Trans_Fecha");
  anade(c, mismas("DocTrans", {"Trans_Observa", "Trans_Tasa"}));
  pon(c, "VehPueblo", "Referen.Ref_Pueblo");
  anade(c, domicilioCliente("DirCon_2"));
  anade(c, domicilioVehiculo("Referen"));
  anade(c, servicio("DocTrans.Trans_Ser"));
  anade(c, hoy());
  return expedientes(c,
                     origenTransferencia(true) + vendedor("LEFT") + compraventa("LEFT", "DirCon_1") +
                         cliente("INNER", "DirCon_2"),
                     desde, hasta, true);
}

Consulta SqlNotificacionTransmision(std::int32_t desde, std::int32_t hasta) {
  Campos c;
  pon(c, "Exp_num", "expedien.Exp_num");
  anade(c, sobre("Referen", {"Matricula", "FMatri"}, {"Ref_cod", "Ref_mat"}));
  anade(c, nombresPersona("DirCon", {"NifVen", "Ape1Ven", "Ape2Ven", "NomVen"}));
  const QStringList dom = {"Dir_sig", "Dir_dom", "Dir_num", "Dir_esc", "Dir_pis", "Dir_pue", "Dir_pob", "Dir_pro",
                           "Dir_cpo", "Dir_DocRep"};
  anade(c, sobre("DirCon", {"SigVen", "DomVen", "NumVen", "EscVen", "PisoVen", "PuerVen", "PoblVen", "ProvVen",
                            "CPVen", "DocRepVen"},
                 dom));
  anade(c, sobre("DirCon", {"VendNifRep", "VendNomRep", "VendPueblo"}, {"Dir_NifRep", "Dir_nomRep", "Dir_Pueblo"}));
  pon(c, "NomyApeCli", db::concat({"DirCon.dir_nom", "' '", "DirCon.dir_Ape1", "' '", "DirCon.dir_Ape2"}));
  pon(c, "Adquirente", "CASE WHEN DocTrans.Trans_NCVta = '0' THEN ' ' ELSE 'X' END");
  pon(c, "CompVta", "CASE WHEN DocTrans.Trans_NCVta = '0' THEN 'X' ELSE ' ' END");
  anade(c, sobre("DirCon_1", {"NifCVta", "APE1CVta", "APE2CVta", "NomCVta", "FNacCVta"},
                 {"Dir_Nif", "Dir_Ape1", "Dir_Ape2", "Dir_nom", "Dir_FNac"}));
  anade(c, sobre("DirCon_1", {"SigCVta", "DomCVta", "NumCVta", "EscCVta", "PisoCVta", "PuerCVta", "PoblCVta",
                              "ProvCVta", "CPCVta", "DocRepCVta"},
                 dom));
  anade(c, sobre("DirCon_1", {"NifRepCVta", "NomRepCVta", "CVtaPueblo"}, {"Dir_NifRep", "Dir_nomRep", "Dir_Pueblo"}));
  anade(c, marcas("DocTrans.Trans_TTrans", {"Venta", "Donacion", "Herencia", "Subasta", "CompraVenta", "Otros"}));
  anade(c, partesFecha("DocTrans.Trans_Fecha"));
  anade(c, mismas("DocTrans", {"Trans_Observa", "Trans_Tasa"}));
  anade(c, sobre("Referen", {"Ref_CITV", "VehPueblo"}, {"Ref_CITV", "Ref_Pueblo"}));
  anade(c, hoy());
  return expedientes(c, origenTransferencia(false) + vendedor("INNER") + compraventa("LEFT", "DirCon_1"), desde, hasta,
                     true);
}

Consulta SqlContratoCompraVenta(std::int32_t desde, std::int32_t hasta) {
  const QStringList dom = {"Dir_cpo", "Dir_sig", "Dir_dom", "Dir_num", "Dir_esc", "Dir_pis", "Dir_pue", "Dir_pob", "Dir_pro"};
  Campos c;
  pon(c, "Exp_num", "expedien.Exp_num");
  pon(c, "Cli_Nif", "clientes.Cli_Nif");
  pon(c, "Cli_Nom", nombreCompleto("DirCon_1"));
  anade(c, domicilioCliente("DirCon_1"));
  pon(c, "NifVend", "DirCon.Dir_Nif");
  pon(c, "NomVend", nombreCompleto("DirCon"));
  anade(c, mismas("DirCon", dom));
  anade(c, sobre("Referen", {"Marca", "Modelo", "FMatri", "Matricula", "Bastidor"},
                 {"Ref_mar", "Ref_ModTipo", "Ref_mat", "Ref_cod", "Ref_bas"}));
  anade(c, partesFecha("DocTrans.Trans_Fecha"));
  pon(c, "ValVenta", "DocTrans.Trans_VTasa");
  anade(c, hoy());
  pon(c, "CliPueblo", "DirCon_1.Dir_Pueblo");
  pon(c, "VendPueblo", "DirCon.Dir_Pueblo");
  anade(c, mismas("DocTrans", {"Trans_Observa", "Trans_Tasa"}));
  pon(c, "Ref_Pueblo", "Referen.Ref_Pueblo");
  pon(c, "NifCV", "DirCV.Dir_Nif");
  pon(c, "NomCV", nombreCompleto("DirCV"));
  // The buyer-seller's address under names of its own: the seller's columns
  // above keep theirs.
  anade(c, sobre("DirCV", {"CpoCV", "SigCV", "DomCV", "NumCV", "EscCV", "PisCV", "PueCV", "PobCV", "ProCV"}, dom));
  pon(c, "PuebloCV", "DirCV.Dir_Pueblo");
  return expedientes(c,
                     origenTransferencia(true) + vendedor("INNER") + cliente("INNER", "DirCon_1") +
                         compraventa("LEFT", "DirCV"),
                     desde, hasta, false);
}

Consulta SqlOtrosTransferencia(std::int32_t desde, std::int32_t hasta) {
  Campos c;
  anade(c, {{"Exp_num", "expedien.Exp_num"}, {"Cli_Nif", "clientes.Cli_Nif"}, {"Cli_Nom", nombreCompleto("D")}});
  anade(c, sobre("DirCon_2", {"APE1", "APE2", "Nombre", "CliPueblo"}, {"Dir_Ape1", "Dir_Ape2", "Dir_nom", "Dir_Pueblo"}));
  anade(c, nombresPersona("DirCon", {"NifVen", "Ape1Ven", "Ape2Ven", "NomVen"}));
  anade(c, sobre("DirCon", {"CPVen", "SigVen", "DomVen", "NumVen", "EscVen", "PisVen", "PueVen", "PobVen", "ProVen",
                            "VendPueblo"},
                 {"Dir_cpo", "Dir_sig", "Dir_dom", "Dir_num", "Dir_esc", "Dir_pis", "Dir_pue", "Dir_pob", "Dir_pro",
                  "Dir_Pueblo"}));
  anade(c, {{"Marca", "Referen.Ref_mar"}, {"Modelo", "Referen.Ref_ModTipo"}, {"Tipo", "VehTipo.VehT_Des"}});
  anade(c, sobre("Referen", {"FMatri", "Matricula", "PFiscal", "CC", "Bastidor"},
                 {"Ref_mat", "Ref_cod", "Ref_pot", "Ref_cilin", "Ref_bas"}));
  pon(c, "Combustible", textoCombustible("Referen"));
  anade(c, marcas("DocTrans.Trans_TAdj", {"MaqNueva", "UsadaImp", "PSecObras", "CAntTitular", "Otros"}));
  pon(c, "FLegal", "DocTrans.Trans_FLegal");
  anade(c, partesFecha("DocTrans.Trans_Fecha"));
  anade(c, mismas("DocTrans", {"Trans_Observa", "Trans_Tasa"}));
  anade(c, sobre("Referen", {"Ref_CITV", "VehPueblo"}, {"Ref_CITV", "Ref_Pueblo"}));
  anade(c, domicilioCliente("DirCon_2"));
  anade(c, hoy());
  const QString origen = "expedien INNER JOIN DocTrans ON DocTrans.Trans_Exp = expedien.Exp_num"
                         " INNER JOIN clientes ON clientes.Cli_cod = expedien.Exp_cli " +
                         ComunF::JoinDirConSql("D", "C") +
                         "INNER JOIN Referen ON Referen.Ref_cod = expedien.Exp_ref" + vendedor("INNER") +
                         cliente("INNER", "DirCon_2") + " LEFT JOIN " + kVehTipo +
                         " VehTipo ON Referen.Ref_TVeh = VehTipo.VehT_Cod";
  return expedientes(c, origen, desde, hasta, true);
}

Consulta SqlRegistrosTransferencia(std::int32_t desde, std::int32_t hasta) {
  Campos c;
  anade(c, {{"Exp_num", "expedien.Exp_num"}, {"Exp_des", "expedien.Exp_des"}, {"Cli_Nif", "clientes.Cli_Nif"},
            {"Cli_Nom", nombreCompleto("D")}});
  anade(c, sobre("D", {"APE1", "APE2", "Nombre"}, {"Dir_Ape1", "Dir_ape2", "Dir_nom"}));
  todas(c, "DirCli", kDirCon);
  anade(c, nombresPersona("DirVen", {"NifVen", "Ape1Ven", "Ape2Ven", "NomVen"}));
  todas(c, "DirVen", kDirCon);
  todas(c, "Vehiculos", "Referen");
  anade(c, {{"PFiscal", "Vehiculos.Ref_pot"}, {"CC", "Vehiculos.Ref_cilin"},
            {"Gasolina", marca("Vehiculos.Ref_com = '1'")}, {"Diesel", marca("Vehiculos.Ref_com = '0'")}});
  pon(c, "Exento", marca("Transfer.Trans_Exento = '1'"));
  pon(c, "NSujeto", marca("Transfer.Trans_NSujeto = '1'"));
  anade(c, sobre("Transfer", {"FLegal", "BImp", "TGra"}, {"Trans_FLegal", "Trans_VTasa", "Trans_Gravamen"}));
  pon(c, "CTrib", "Transfer.Trans_VTasa * Transfer.Trans_Gravamen / 100");
  pon(c, "Total", numeroTotal("Transfer"));
  anade(c, partesFecha("Transfer.Trans_Fecha"));
  pon(c, "Cau_Exe", caucional("Transfer"));
  todas(c, "Transfer", "DocTrans");
  pon(c, "TipoVeh", "VehTipo.VehT_Des");
  todas(c, "VehTarj", "VehTarj");
  todas(c, "RepCli", kDirCon);
  anade(c, nombresPersona("DirCVta", {"NifCVta", "Ape1CVta", "Ape2CVta", "NomCVta"}));
  todas(c, "DirCVta", kDirCon);
  anade(c, hoy());
  for (int i = 2; i < kCombustibles.size(); ++i)
    pon(c, kCombustibles[i], marca("Vehiculos.Ref_com = '" + QString::number(i) + "'"));
  const QString origen =
      "expedien INNER JOIN DocTrans Transfer ON Transfer.Trans_Exp = expedien.Exp_num"
      " INNER JOIN clientes ON clientes.Cli_cod = expedien.Exp_cli " +
      ComunF::JoinDirConSql("D", "C") + "INNER JOIN Referen Vehiculos ON Vehiculos.Ref_cod = expedien.Exp_ref" +
      vendedor("INNER", "DirVen", "Transfer") + cliente("INNER", "DirCli") + representante("LEFT", "RepCli") +
      " INNER JOIN " + kVehTipo + " VehTipo ON Vehiculos.Ref_TVeh = VehTipo.VehT_Cod"
      " LEFT JOIN VehTarj ON VehTarj.VTar_cod = Vehiculos.Ref_cod" +
      compraventa("LEFT", "DirCVta", "Transfer");
  return expedientes(c, origen, desde, hasta, true);
}

// ---- registrations -----------------------------------------------------------

namespace {

QString origenMatriculacion(const QString& clienteAlias, const QString& vehiculo) {
  const QString r = vehiculo == QLatin1String("Referen") ? QStringLiteral("Referen") : "Referen " + vehiculo;
  return "expedien INNER JOIN clientes ON clientes.Cli_cod = expedien.Exp_cli" + cliente("LEFT", clienteAlias) +
         " INNER JOIN " + r + " ON " + vehiculo + ".Ref_cod = expedien.Exp_ref"
         " INNER JOIN DocMat ON DocMat.Mat_Exp = expedien.Exp_num";
}
Campos procedencia() { return marcas("DocMat.Mat_Proc", {"ProcEEE", "ProcFN", "ProcI", "ProcS"}); }
Campos tarayPma(const QString& r) {
  return {{"Tara", entero(r + ".Ref_tar")}, {"PMA", entero(r + ".Ref_pma")}};
}
Campos documentosMatricula() {
  Campos c = {{"DocTITV", marca("DocMat.Mat_TITV = 1")}, {"DocCerMatr", marca("DocMat.Mat_CMVM = 1")},
              {"DocALImVE", marca("DocMat.Mat_ALIV = 1")}, {"DocALImEsp", marca("DocMat.Mat_ALIEMT = 1")}};
  anade(c, sobre("DocMat", {"DocOtros1", "DocOtros2"}, {"Mat_Otros1", "Mat_Otros2"}));
  return c;
}

// Codes 5 and 13: the request and the "Otros" of registrations.
Consulta solicitudMatriculacion(std::int32_t desde, std::int32_t hasta, bool otros) {
  Campos c;
  anade(c, {{"Exp_num", "expedien.Exp_num"}, {"FechaMat", "DocMat.Mat_Fecha"}, {"Fecha", "DocMat.Mat_Fecha"},
            {"NifCom", "clientes.Cli_Nif"}, {"SexoCom", "clientes.Cli_Sexo"}});
  anade(c, sobre("DirCon", {"FNacCom", "APE1Com", "APE2Com", "NomCom", "DocRCom"},
                 {"Dir_FNac", "dir_Ape1", "dir_Ape2", "dir_nom", "Dir_DocRep"}));
  pon(c, "NifRep", otros ? "clientes.Cli_RepNif" : "DirCon.Dir_NifRep");
  anade(c, sobre("DirCon", {"APE1Rep", "APE2Rep", "NomRep", "ConRRep"},
                 {"dir_nomrep", "dir_nomrep", "dir_nomrep", "Dir_ConRep"}));
  if (!otros) anade(c, {{"NomyApeCli", nombreCompleto("DirCon")}});
  pon(c, "CliPueblo", "DirCon.Dir_Pueblo");
  anade(c, sobre("Referen", {"Matricula", "Bastidor", "Marca", "Modelo"}, {"Ref_cod", "Ref_bas", "Ref_mar", "Ref_ModTipo"}));
  pon(c, "FCadITV", "DocMat.Mat_FCadITV");
  if (otros)
    anade(c, marcas("DocMat.Mat_Proc", {"MaqNueva", "UsadaImp", "PSecObras", "CAntTitular", "Otros"}));
  else
    anade(c, procedencia());
  anade(c, {{"Tipo", "VehTipo.VehT_Des"}, {"Clave", "Referen.Ref_Clasif"}, {"Potencia", "Referen.Ref_pot"},
            {"Plazas", "Referen.Ref_pla"}, {"Cilindrada", "CAST(Referen.Ref_cilin AS INT)"}});
  anade(c, tarayPma("Referen"));
  if (otros) pon(c, "Carga", entero("Referen.Ref_Carga"));
  pon(c, "F1ªMatri", "Referen.Ref_fcom");
  anade(c, documentosMatricula());
  anade(c, sobre("Referen", {"Ref_CITV", "VehPueblo"}, {"Ref_CITV", "Ref_Pueblo"}));
  anade(c, mismas("DocMat", {"Mat_Observa", "Mat_Tasa"}));
  if (otros) anade(c, partesFecha("DocMat.Mat_Fecha"));
  anade(c, domicilioTitular("DirCon", false));
  anade(c, domicilioVehiculo("Referen"));
  if (!otros) anade(c, servicio("DocMat.Mat_Ser"));
  anade(c, hoy());
  pon(c, "Carburante", textoCombustible("Referen"));
  const QString origen = origenMatriculacion("DirCon", "Referen") + (otros ? " INNER JOIN " : " LEFT JOIN ") +
                         kVehTipo + " VehTipo ON Referen.Ref_TVeh = VehTipo.VehT_Cod";
  return expedientes(c, origen, desde, hasta, true);
}

// The client, its representative's name and the holder's and representative's
// addresses of codes 7 and 8.
Campos titularYRepresentante() {
  Campos c = {{"Exp_num", "expedien.Exp_num"}, {"NifCom", "clientes.Cli_Nif"}};
  anade(c, sobre("DirCon", {"APE1Com", "APE2Com", "NomCom"}, {"dir_Ape1", "dir_Ape2", "dir_nom"}));
  pon(c, "NifRep", "clientes.Cli_RepNif");
  anade(c, sobre("DirCon", {"APE1Rep", "APE2Rep", "NomRep"}, {"dir_nomrep", "dir_nomrep", "dir_nomrep"}));
  return c;
}
Campos cierreMatricula() {
  return {{"NomyApeCli", nombreCompleto("DirCon")}, {"CliPueblo", "DirCon.Dir_Pueblo"},
          {"Mat_Observa", "DocMat.Mat_Observa"},    {"Mat_Tasa", "DocMat.Mat_Tasa"},
          {"Ref_CITV", "Referen.Ref_CITV"},         {"VehPueblo", "Referen.Ref_Pueblo"}};
}

}  // namespace

Consulta SqlSolicitudMatriculacion(std::int32_t desde, std::int32_t hasta) {
  return solicitudMatriculacion(desde, hasta, false);
}

Consulta SqlOtrosMatriculacion(std::int32_t desde, std::int32_t hasta) {
  return solicitudMatriculacion(desde, hasta, true);
}

Consulta SqlModelo06(std::int32_t desde, std::int32_t hasta) {
  const QString sinCuota = "(DocMat.Mat_Exento = 1 OR DocMat.Mat_NSujeto = 1)";
  const QString familia = "ISNULL(DocMat.Mat_FNum, 0)";
  // The registration tax: half the base for a large family.
  const QString cuota = "(CASE WHEN " + sinCuota + " THEN 0 ELSE DocMat.Mat_BImpo * CASE WHEN " + familia +
                        " = 0 THEN 1 ELSE 0.5 END * DocMat.Mat_Gravamen / 100 END)";
  const QString aIngresar = db::importes::redondeoSql(cuota + " - ISNULL(DocMat.Mat_Deduc, 0)", 2);
  // A decimal in every row, 0 too, and of one type on both engines: the
  // embedded engine types the column by the first row's value, so an integer
  // 0 there would print 137,50 as 138.
  const QString cIngresar = "CAST(CASE WHEN " + aIngresar + " > 0 THEN " + aIngresar + " ELSE 0.0 END AS FLOAT)";
  Campos c = titularYRepresentante();
  anade(c, {{"VAntMarca", "Referen_1.Ref_mar"}, {"VAntTipo", "VehTipo.VehT_Des"}, {"VAntModelo", "Referen_1.Ref_ModTipo"},
            {"VAntBastidor", "Referen_1.Ref_bas"}, {"VAntClasificacion", "Referen_1.Ref_Clasif"},
            {"VAntMatricula", "Referen_1.Ref_cod"}});
  anade(c, {{"MTNuevo", marca("DocMat.Mat_MedioTrans IN ('0', '2')")}, {"MTUsado", marca("DocMat.Mat_MedioTrans = '1'")},
            {"MTEUE", marca("DocMat.Mat_MedioTrans = '2'")}});
  anade(c, sobre("Referen", {"Marca", "Modelo", "Bastidor", "Clasificacion"}, {"Ref_mar", "Ref_ModTipo", "Ref_bas", "Ref_Clasif"}));
  pon(c, "Cilindrada", "CAST(Referen.Ref_cilin AS INT)");
  pon(c, "Exento", marca("DocMat.Mat_Exento = 1"));
  pon(c, "NSujeto", marca("DocMat.Mat_NSujeto = 1"));
  pon(c, "ClaveFund", "DocMat.Mat_ClaveF");
  pon(c, "BImpo", "CASE WHEN " + sinCuota + " THEN NULL ELSE DocMat.Mat_BImpo END");
  pon(c, "Tipo", "CASE WHEN " + sinCuota + " THEN NULL ELSE DocMat.Mat_Gravamen END");
  pon(c, "Cuota", "CASE WHEN DocMat.Mat_Exento = 1 THEN 'EXENTO' WHEN DocMat.Mat_NSujeto = 1 THEN 'NO SUJETO' ELSE " +
                      texto(cuota) + " END");
  pon(c, "Deduccion", "DocMat.Mat_Deduc");
  pon(c, "CIngresar", cIngresar);
  anade(c, {{"Efectivo", marca("DocMat.Mat_PagoCta = '0'")}, {"Adeudo", marca("DocMat.Mat_PagoCta = '1'")},
            {"Cta", "DocMat.Mat_Cta"}, {"Banco", "DocMat.Mat_Banco"}});
  pon(c, "Importe", "CASE WHEN DocMat.Mat_PagoCta = '1' THEN " + cIngresar + " ELSE NULL END");
  pon(c, "BIRec", "CASE WHEN " + sinCuota + " OR " + familia + " = 0 THEN NULL ELSE DocMat.Mat_BImpo * 0.5 END");
  pon(c, "FamNum", "CASE WHEN " + familia + " = 0 THEN ' ' ELSE 'X' END");
  anade(c, partesFecha("DocMat.Mat_Fecha"));
  anade(c, cierreMatricula());
  anade(c, domicilioTitular("DirCon", true));
  anade(c, domicilioRepresentante("DirCon_1"));
  anade(c, hoy());
  anade(c, combustible("Referen"));
  const QString origen = origenMatriculacion("DirCon", "Referen") + representante("LEFT", "DirCon_1") +
                         " LEFT JOIN Referen Referen_1 ON DocMat.Mat_MatVAnt = Referen_1.Ref_cod LEFT JOIN " +
                         kVehTipo + " VehTipo ON Referen_1.Ref_TVeh = VehTipo.VehT_Cod";
  return expedientes(c, origen, desde, hasta, true);
}

Consulta SqlIvtm(std::int32_t desde, std::int32_t hasta) {
  const QString pma = listados::EnteroSql("Referen.Ref_pma"), tara = listados::EnteroSql("Referen.Ref_tar");
  Campos c = titularYRepresentante();
  anade(c, sobre("Referen", {"Matricula", "Marca", "Modelo", "Bastidor"}, {"Ref_cod", "Ref_mar", "Ref_ModTipo", "Ref_bas"}));
  anade(c, {{"Fecha", "DocMat.Mat_Fecha"}, {"Potencia", "Referen.Ref_pot"}, {"Plazas", "Referen.Ref_pla"}});
  pon(c, "Carga", "CASE WHEN " + pma + " IS NULL OR " + tara + " IS NULL THEN 0 ELSE " + pma + " - " + tara + " END");
  pon(c, "Cilindrada", "CAST(Referen.Ref_cilin AS INT)");
  pon(c, "Trimestres", "CASE WHEN DocMat.Mat_NTrim = 4 THEN 'Cuatro' WHEN DocMat.Mat_NTrim = 3 THEN 'Tres' WHEN "
                       "DocMat.Mat_NTrim = 2 THEN 'Dos' ELSE 'Uno' END");
  pon(c, "TarAnual", "CAST(DocMat.Mat_TarTri * 4 AS REAL)");
  pon(c, "TarTri", "DocMat.Mat_TarTri");
  pon(c, "AIngresar", "DocMat.Mat_NTrim * DocMat.Mat_TarTri");
  anade(c, partesFecha("DocMat.Mat_Fecha"));
  pon(c, "TipoV", "VehTipo.VehT_Des");
  anade(c, cierreMatricula());
  anade(c, domicilioTitular("DirCon", true));
  anade(c, domicilioRepresentante("DirCon_1"));
  anade(c, domicilioVehiculo("Referen"));
  anade(c, hoy());
  const QString origen = origenMatriculacion("DirCon", "Referen") + representante("LEFT", "DirCon_1") + " INNER JOIN " +
                         kVehTipo + " VehTipo ON Referen.Ref_TVeh = VehTipo.VehT_Cod";
  return expedientes(c, origen, desde, hasta, true);
}

Consulta SqlRegistrosMatriculacion(std::int32_t desde, std::int32_t hasta) {
  Campos c = {{"Exp_num", "expedien.Exp_num"}, {"Exp_des", "expedien.Exp_des"}, {"FechaMat", "DocMat.Mat_Fecha"},
              {"NifCom", "clientes.Cli_Nif"}};
  anade(c, sobre("DirCli", {"FNacCom", "APE1Com", "APE2Com", "NomCom"}, {"Dir_FNac", "dir_Ape1", "dir_Ape2", "dir_nom"}));
  todas(c, "clientes", "clientes");
  todas(c, "DirCli", kDirCon);
  anade(c, {{"SexoCom", "clientes.Cli_Sexo"}, {"DocRCom", "DirCli.Dir_DocRep"}});
  todas(c, "Vehiculos", "Referen");
  pon(c, "TipoVeh", "VehTipo.VehT_Des");
  todas(c, "VehTarj", "VehTarj");
  todas(c, "DocMat", "DocMat");
  anade(c, procedencia());
  anade(c, servicio("DocMat.Mat_Ser"));
  anade(c, tarayPma("Vehiculos"));
  anade(c, {{"Plazas", "Vehiculos.Ref_pla"}, {"Carburante", textoCombustible("Vehiculos")},
            {"F1ªMatri", "Vehiculos.Ref_fcom"}, {"Fecha", "DocMat.Mat_Fecha"}, {"NifRep", "clientes.Cli_RepNif"}});
  anade(c, sobre("DirCli", {"APE1Rep", "APE2Rep", "NomRep"}, {"dir_nomrep", "dir_nomrep", "dir_nomrep"}));
  anade(c, documentosMatricula());
  anade(c, hoy());
  pon(c, "Dir_Nif", "DirVend.Dir_Nif");
  pon(c, "Dir_nom", nombreCompleto("DirVend"));
  anade(c, mismas("DirVend", {"Dir_sig", "Dir_dom", "Dir_num", "Dir_pis", "Dir_pue", "Dir_esc", "Dir_cpo", "Dir_pob", "Dir_pro"}));
  const QString origen = origenMatriculacion("DirCli", "Vehiculos") + " LEFT JOIN " + kVehTipo +
                         " VehTipo ON Vehiculos.Ref_TVeh = VehTipo.VehT_Cod"
                         " LEFT JOIN VehTarj ON Vehiculos.Ref_cod = VehTarj.VTar_cod" +
                         persona("LEFT", "DirVend", "DocMat.Mat_NVend", "DocMat.Mat_NDirV");
  return expedientes(c, origen, desde, hasta, true);
}

// ---- duplicates, extensions and de-registrations --------------------------

namespace {

QString origenDocumento(const QString& tabla, const QString& columna) {
  return "expedien INNER JOIN clientes ON clientes.Cli_cod = expedien.Exp_cli"
         " INNER JOIN Referen ON Referen.Ref_cod = expedien.Exp_ref INNER JOIN " +
         tabla + " ON " + tabla + "." + columna + " = expedien.Exp_num";
}
Campos tipoDuplicado() { return marcas("DocDupli.Dup_Tipo", {"PCond", "LCiclo", "PCirc"}); }
Campos motivosDuplicado() {
  return marcas("DocDupli.Dup_Motivos", {"Extravio", "Deterioro", "Sustraccion", "CambioDom"});
}
// The vehicle of a registration certificate's duplicate; a blank otherwise
// (no date for the registration date).
Campos vehiculoDuplicado(bool conDomicilio) {
  Campos c;
  const QString es = "CASE WHEN DocDupli.Dup_Tipo = '2' THEN Referen.";
  pon(c, "Matricula", es + "Ref_cod ELSE ' ' END");
  pon(c, "FMatri", es + "Ref_mat ELSE NULL END");
  if (!conDomicilio) return c;
  const QStringList n = {"SigVeh", "DomVeh", "NumVeh", "PobVeh", "ProVeh", "CPVeh"};
  const QStringList col = {"Ref_Sig", "Ref_Dom", "Ref_Num", "Ref_Pob", "Ref_Pro", "Ref_CP"};
  for (qsizetype i = 0; i < n.size(); ++i) pon(c, n[i], es + col[i] + " ELSE ' ' END");
  return c;
}
Campos otrosDocumentos(const QString& doc, const QString& prefijo, bool dos) {
  Campos c = {{"DocOtros1", marca("ISNULL(" + doc + "." + prefijo + "_DOtro1, '') <> ''")},
              {"Otros1", doc + "." + prefijo + "_DOtro1"}};
  if (dos)
    anade(c, {{"DocOtros2", marca("ISNULL(" + doc + "." + prefijo + "_DOtro2, '') <> ''")},
              {"Otros2", doc + "." + prefijo + "_DOtro2"}});
  return c;
}
Campos solicitante(const QString& a, const QString& ape2) {
  return sobre(a, {"FNac", "APE1", "APE2", "Nombre", "Sexo"}, {"Dir_FNac", "Dir_Ape1", ape2, "Dir_nom", "Dir_Sexo"});
}

}  // namespace

Consulta SqlSolicitudDuplicado(std::int32_t desde, std::int32_t hasta) {
  Campos c = {{"Exp_num", "expedien.Exp_num"}};
  anade(c, tipoDuplicado());
  anade(c, sobre("DocDupli", {"Jefatura", "Permiso", "FechPres"}, {"Dup_Jef", "Dup_Permiso", "Dup_Fecha"}));
  pon(c, "NIF", "clientes.Cli_Nif");
  anade(c, solicitante("DirCon", "Dir_ape2"));
  pon(c, "Cli_Nom", nombreCompleto("DirCon"));
  anade(c, motivosDuplicado());
  anade(c, vehiculoDuplicado(true));
  anade(c, {{"DocDNI", marca("DocDupli.Dup_DDNI = 1")}, {"DocFoto", marca("DocDupli.Dup_DFoto = 1")},
            {"DocPermiso", marca("DocDupli.Dup_DPer = 1")}});
  anade(c, otrosDocumentos("DocDupli", "Dup", true));
  anade(c, {{"NomyApeCli", "clientes.Cli_Nom"}, {"Ref_CITV", "Referen.Ref_CITV"}, {"VehPueblo", "Referen.Ref_Pueblo"},
            {"CliPueblo", "DirCon.Dir_Pueblo"}});
  anade(c, hoy());
  anade(c, domicilioSolicitante("DirCon"));
  return expedientes(c, origenDocumento("DocDupli", "Dup_Exp") + cliente("INNER", "DirCon"), desde, hasta, true);
}

Consulta SqlSolicitudProrroga(std::int32_t desde, std::int32_t hasta) {
  Campos c = {{"Exp_num", "expedien.Exp_num"}};
  anade(c, sobre("DocPro", {"Jefatura", "FechPres", "Permiso", "NCRec"}, {"Pro_Jef", "Pro_Fecha", "Pro_Permiso", "Pro_CRecon"}));
  pon(c, "NIF", "clientes.Cli_Nif");
  anade(c, solicitante("DirCon", "Dir_Ape2"));
  anade(c, {{"Cli_Nom", nombreCompleto("D")}, {"LgNac", "''"}, {"DocDNI", marca("DocPro.Pro_DDNI = 1")},
            {"DocFoto", marca("DocPro.Pro_DFoto = 1")}, {"DocPermiso", marca("DocPro.Pro_DPer = 1")},
            {"DocPsico", "DocPro.Pro_Psico"}});
  anade(c, otrosDocumentos("DocPro", "Pro", false));
  anade(c, {{"NomyApeCli", nombreCompleto("DirCon")}, {"Ref_CITV", "Referen.Ref_CITV"},
            {"VehPueblo", "Referen.Ref_Pueblo"}, {"CliPueblo", "DirCon.Dir_Pueblo"}});
  anade(c, hoy());
  anade(c, domicilioSolicitante("DirCon"));
  const QString origen = "expedien INNER JOIN clientes ON clientes.Cli_cod = expedien.Exp_cli " +
                         ComunF::JoinDirConSql("D", "C") +
                         "INNER JOIN Referen ON Referen.Ref_cod = expedien.Exp_ref"
                         " INNER JOIN DocPro ON DocPro.Pro_Exp = expedien.Exp_num" +
                         cliente("INNER", "DirCon");
  return expedientes(c, origen, desde, hasta, true);
}

Consulta SqlRegistrosDuplicado(std::int32_t desde, std::int32_t hasta) {
  Campos c = {{"Exp_num", "expedien.Exp_num"}, {"Exp_des", "expedien.Exp_des"}};
  anade(c, tipoDuplicado());
  anade(c, sobre("DocDupli", {"Permiso", "FechPres"}, {"Dup_Permiso", "Dup_Fecha"}));
  todas(c, "clientes", "clientes");
  pon(c, "Dir_Nif", "dir.Dir_Nif");
  anade(c, sobre("dir", {"APE1", "APE2", "Nombre"}, {"dir_Ape1", "dir_Ape2", "dir_Nom"}));
  todas(c, "dir", kDirCon);
  anade(c, motivosDuplicado());
  anade(c, vehiculoDuplicado(false));
  anade(c, {{"DocFoto", marca("DocDupli.Dup_DFoto = 1")}, {"DocPermiso", marca("DocDupli.Dup_DPer = 1")}});
  anade(c, otrosDocumentos("DocDupli", "Dup", true));
  anade(c, hoy());
  anade(c, {{"Ref_CITV", "Referen.Ref_CITV"}, {"VehPueblo", "Referen.Ref_Pueblo"}, {"CliPueblo", "dir.Dir_Pueblo"}});
  const QString origen = origenDocumento("DocDupli", "Dup_Exp") + cliente("INNER", "dir") + " INNER JOIN " + kVehTipo +
                         " VehTipo ON Referen.Ref_TVeh = VehTipo.VehT_Cod"
                         " LEFT JOIN VehTarj ON VehTarj.VTar_cod = Referen.Ref_cod";
  return expedientes(c, origen, desde, hasta, true);
}

Consulta SqlSolicitudBaja(std::int32_t desde, std::int32_t hasta) {
  Campos c = {{"Exp_num", "expedien.Exp_num"}, {"JefaturaTr", "DocBaja.Baja_Jef"}, {"FPresen", "DocBaja.Baja_Fecha"},
              {"Matricula", "Referen.Ref_cod"}, {"FMatri", "Referen.Ref_mat"}, {"Cli_Nif", "clientes.Cli_Nif"}};
  anade(c, sobre("DirCon", {"APE1", "APE2", "Nombre", "NifRep", "APE1Rep", "APE2Rep", "NombreRep", "ConceptoRep"},
                 {"Dir_Ape1", "Dir_Ape2", "Dir_nom", "Dir_NifRep", "Dir_nomRep", "Dir_nomRep", "Dir_nomRep", "Dir_ConRep"}));
  anade(c, {{"Ref_CITV", "Referen.Ref_CITV"}, {"VehPueblo", "Referen.Ref_Pueblo"},
            {"Baja_Observa", "DocBaja.Baja_Observa"}, {"Baja_Tasa", "DocBaja.Baja_Tasa"},
            {"CliPueblo", "DirCon.Dir_Pueblo"}});
  anade(c, domicilioCliente("DirCon", false));
  anade(c, marcasBaja());
  anade(c, hoy());
  return expedientes(c, origenDocumento("DocBaja", "Baja_Exp") + cliente("LEFT", "DirCon"), desde, hasta, false);
}

Consulta SqlRegistrosBaja(std::int32_t desde, std::int32_t hasta) {
  Campos c = {{"Exp_num", "expedien.Exp_num"}, {"Exp_des", "expedien.Exp_des"}, {"TipoVeh", "VehTipo.VehT_Des"}};
  todas(c, "Referen", "Referen");
  todas(c, "VehTarj", "VehTarj");
  pon(c, "FPresen", "DocBaja.Baja_Fecha");
  todas(c, "DocBaja", "DocBaja");
  todas(c, "clientes", "clientes");
  pon(c, "Cli_Nif", "clientes.Cli_Nif");
  anade(c, sobre("DirCli", {"APE1", "APE2", "Nombre"}, {"dir_Ape1", "dir_ape2", "dir_nom"}));
  todas(c, "DirCli", kDirCon);
  anade(c, marcasBaja());
  anade(c, sobre("DirCli", {"NifRep", "APE1Rep", "APE2Rep", "NombreRep"},
                 {"Dir_NifRep", "Dir_nomrep", "Dir_nomrep", "Dir_nomrep"}));
  anade(c, hoy());
  const QString origen = origenDocumento("DocBaja", "Baja_Exp") + cliente("LEFT", "DirCli") +
                         " LEFT JOIN VehTarj ON VehTarj.VTar_cod = Referen.Ref_cod INNER JOIN " + kVehTipo +
                         " VehTipo ON Referen.Ref_TVeh = VehTipo.VehT_Cod";
  return expedientes(c, origen, desde, hasta, true);
}

Consulta SqlContratoCompraVentaBaja(std::int32_t desde, std::int32_t hasta) {
  Campos c = {{"Exp_num", "expedien.Exp_num"}, {"NifAdq", "Dir1.Dir_Nif"}, {"NomAdq", nombreCompleto("Dir1")}};
  anade(c, sobre("Dir1", {"SigAdq", "DomAdq", "NumAdq", "EscAdq", "PisAdq", "PueAdq", "TelAdq", "PobAdq", "ProAdq",
                          "CpoAdq", "PuebloAdq"},
                 {"Dir_sig", "Dir_dom", "Dir_num", "Dir_esc", "Dir_pis", "Dir_pue", "Dir_tel", "Dir_pob", "Dir_pro",
                  "Dir_cpo", "Dir_Pueblo"}));
  anade(c, {{"NifVen", "Dir.Dir_Nif"}, {"NomVen", nombreCompleto("Dir")}});
  anade(c, sobre("Dir", {"CpoVen", "SigVen", "DomVen", "NumVen", "EscVen", "PisVen", "PueVen", "PobVen", "ProVen",
                         "PuebloVen"},
                 {"Dir_cpo", "Dir_sig", "Dir_dom", "Dir_num", "Dir_esc", "Dir_pis", "Dir_pue", "Dir_pob", "Dir_pro",
                  "Dir_Pueblo"}));
  anade(c, sobre("Ref", {"Matricula", "Bastidor", "Marca", "ModeloTipo", "FecMat", "PuebloVeh"},
                 {"Ref_cod", "Ref_bas", "Ref_mar", "Ref_ModTipo", "Ref_mat", "Ref_Pueblo"}));
  anade(c, {{"FecBaja", "DocBaja.Baja_Fecha"}, {"ValorVenta", "DocBaja.Baja_VVenta"},
            {"Dia", "DAY(DocBaja.Baja_Fecha)"}});
  // The month's name in Spanish whatever the server's language.
  static const char* const kMeses[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio",
                                       "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};
  QString mes = "CASE MONTH(DocBaja.Baja_Fecha)";
  for (int i = 0; i < 12; ++i) mes += " WHEN " + QString::number(i + 1) + " THEN '" + kMeses[i] + "'";
  pon(c, "Mes", mes + " END");
  pon(c, "Año", "YEAR(DocBaja.Baja_Fecha)");
  const QString origen = "expedien INNER JOIN clientes ON clientes.Cli_cod = expedien.Exp_cli" + cliente("INNER", "Dir") +
                         " INNER JOIN DocBaja ON DocBaja.Baja_Exp = expedien.Exp_num" +
                         persona("INNER", "Dir1", "DocBaja.Baja_NifA", "DocBaja.Baja_NDirA") +
                         " INNER JOIN Referen Ref ON Ref.Ref_cod = expedien.Exp_ref";
  Consulta r = expedientes(c, origen, desde, hasta, false);
  r.condicion += " AND DocBaja.Baja_Temp = 1 AND DocBaja.Baja_TMotivos = '3'";
  return r;
}

// ---- clients and vehicles ----------------------------------------------------

namespace {

Campos inicioCliente() {
  return {{"Cli_cod", "clientes.Cli_cod"}, {"Cli_Nif", "clientes.Cli_Nif"}, {"Dir_nom", nombreCompleto("DirCon")}};
}

// Codes 16 and 22: the case files with their client and vehicle.
Campos clientesMatriculas(bool porExpediente) {
  Campos c = inicioCliente();
  anade(c, mismas("DirCon", kRegistro));
  anade(c, mismas("DirCon", kRepresentante));
  anade(c, columnasExpediente());
  pon(c, porExpediente ? "Ref_cod" : "ref_cod", "Referen.Ref_cod");
  anade(c, columnasVehiculo(false));
  anade(c, columnasTarjeta());
  if (porExpediente) pon(c, "TipoVeh", "VehTipo.VehT_Des");
  anade(c, hoy());
  anade(c, partesNombre("DirCon"));
  if (!porExpediente) anade(c, {{"CliPueblo", "DirCon.Dir_Pueblo"}, {"VehPueblo", "Referen.Ref_Pueblo"}});
  return c;
}
QString origenClientesMatriculas() {
  return "expedien INNER JOIN Referen ON Referen.Ref_cod = expedien.Exp_ref"
         " INNER JOIN clientes ON clientes.Cli_cod = expedien.Exp_cli" +
         cliente("LEFT", "DirCon") + " LEFT JOIN VehTarj ON VehTarj.VTar_cod = Referen.Ref_cod";
}

}  // namespace

Consulta SqlClientes(std::int32_t primero, std::int32_t ultimo) {
  Campos c = inicioCliente();
  pon(c, "Cli_raz", "clientes.Cli_raz");
  anade(c, mismas("DirCon", kRegistro));
  anade(c, mismas("clientes", {"Cli_ban", "Cli_cta", "Cli_ret", "Cli_rec", "Cli_tar", "Cli_dto", "Cli_pago", "Cli_ser",
                               "Cli_bemp", "Cli_sec", "Cli_ccta", "Cli_sop", "Cli_aplaza", "Age_cod", "Cli_Tipo",
                               "Cli_Cola", "Cli_Fact", "Cli_LgNac", "Cli_FNac", "Cli_Sexo"}));
  pon(c, "Notas", "NotCli.Notas");
  anade(c, mismas("DirCon", kRepresentante));
  pon(c, "Dir_NDir", "DirCon.Dir_NDir");
  anade(c, hoy());
  anade(c, partesNombre("DirCon"));
  pon(c, "CliPueblo", "DirCon.Dir_Pueblo");
  return {c, "clientes LEFT JOIN NotCli ON NotCli.Cli_Cod = clientes.Cli_cod" + cliente("LEFT", "DirCon"),
          "clientes.Cli_cod >= " + QString::number(primero) + " AND clientes.Cli_cod <= " + QString::number(ultimo),
          "clientes.Cli_cod", {}};
}

Consulta SqlMatriculas(const QString& matricula) {
  Campos c = {{"Ref_cod", "Referen.Ref_cod"}};
  anade(c, columnasVehiculo(true));
  pon(c, "Tipo", "VehTipo.VehT_Des");
  anade(c, columnasTarjeta());
  anade(c, hoy());
  pon(c, "VehPueblo", "Referen.Ref_Pueblo");
  Consulta r{c, "Referen LEFT JOIN VehTarj ON VehTarj.VTar_cod = Referen.Ref_cod INNER JOIN " + kVehTipo +
                    " VehTipo ON Referen.Ref_TVeh = VehTipo.VehT_Cod",
             {}, {}, {}};
  if (!matricula.isEmpty()) {
    r.condicion = QStringLiteral("Referen.Ref_cod = ?");
    r.valores = {matricula};
  }
  return r;
}

Consulta SqlClientesMatriculas(const QString& matricula, std::int32_t cliente) {
  Consulta r{clientesMatriculas(false), origenClientesMatriculas(), {}, {}, {}};
  QStringList donde;
  if (cliente > 0) donde << "clientes.Cli_cod = " + QString::number(cliente);
  if (!matricula.isEmpty()) {
    donde << QStringLiteral("Referen.Ref_cod = ?");
    r.valores = {matricula};
  }
  r.condicion = donde.join(" AND ");
  return r;
}

Consulta SqlClientesClientes(std::int32_t cliente1, std::int32_t cliente2) {
  Campos c;
  todas(c, "clientes", "clientes");
  todas(c, "DirCli", kDirCon);
  todas(c, "clientes1", "clientes");
  todas(c, "DirCli1", kDirCon);
  anade(c, {{"Cli_cod", "clientes.Cli_cod"}, {"Cli_cod", "clientes1.Cli_cod"}});
  anade(c, hoy());
  anade(c, sobre("DirCli", {"APE1Cli1", "APE2Cli1", "NomCli1"}, {"Dir_Ape1", "Dir_ape2", "Dir_nom"}));
  anade(c, sobre("DirCli1", {"APE1Cli2", "APE2Cli2", "NomCli2"}, {"Dir_Ape1", "Dir_ape2", "Dir_nom"}));
  return {c,
          "clientes" + cliente("INNER", "DirCli") + " CROSS JOIN clientes clientes1" +
              persona("INNER", "DirCli1", "clientes1.Cli_Nif", "clientes1.Cli_NDirCli"),
          "clientes.Cli_cod = " + QString::number(cliente1) + " AND clientes1.Cli_cod = " + QString::number(cliente2),
          {}, {}};
}

Consulta SqlClientesMatriculasExpediente(std::int32_t desde, std::int32_t hasta) {
  return expedientes(clientesMatriculas(true),
                     origenClientesMatriculas() + " INNER JOIN " + kVehTipo +
                         " VehTipo ON Referen.Ref_TVeh = VehTipo.VehT_Cod",
                     desde, hasta, false);
}

std::optional<Consulta> De(int codigo, std::int32_t desde, std::int32_t hasta, const QString& matricula) {
  switch (codigo) {
    case 0: return SqlModelo620(desde, hasta);
    case 1: return SqlSolicitudTransmision(desde, hasta);
    case 2: return SqlNotificacionTransmision(desde, hasta);
    case 3: return SqlContratoCompraVenta(desde, hasta);
    case 4: return SqlSolicitudBaja(desde, hasta);
    case 5: return SqlSolicitudMatriculacion(desde, hasta);
    case 7: return SqlModelo06(desde, hasta);
    case 8: return SqlIvtm(desde, hasta);
    case 10: return SqlSolicitudDuplicado(desde, hasta);
    case 11: return SqlSolicitudProrroga(desde, hasta);
    case 12: return SqlOtrosTransferencia(desde, hasta);
    case 13: return SqlOtrosMatriculacion(desde, hasta);
    case 14: return SqlClientes(desde, hasta);
    case 15: return SqlMatriculas(matricula);
    case 16: return SqlClientesMatriculas(matricula, desde);
    case 17: return SqlRegistrosTransferencia(desde, hasta);
    case 18: return SqlRegistrosMatriculacion(desde, hasta);
    case 19: return SqlRegistrosDuplicado(desde, hasta);
    case 20: return SqlRegistrosBaja(desde, hasta);
    case 21: return SqlClientesClientes(desde, hasta);
    case 22: return SqlClientesMatriculasExpediente(desde, hasta);
    case 23: return SqlContratoCompraVentaBaja(desde, hasta);
    default: return std::nullopt;
  }
}

std::vector<int> Codigos() { return {0, 1, 2, 3, 4, 5, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}; }

}  // namespace ConsultasGestion
