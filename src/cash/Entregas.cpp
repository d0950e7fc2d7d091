#include "cash/Entregas.h"

#include "collections/Enganches.h"
#include "collections/Matricial.h"
#include "db/Importes.h"
#include "foundation/ComunF.h"
#include "foundation/ComunF12.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "invoicing/routines/RutComu.h"
#include "output/MICrystal.h"
#include "seam/MessageSeam.h"

namespace Entregas {

namespace {

const QString kColumnas = QStringLiteral(
    "Ent_Lin, Ent_Cli, Ent_Exp, Ent_FacSer, Ent_FacEjer, Ent_Fac, Ent_NAlb, Ent_Importe, Ent_Fecha, "
    "Ent_ET, Ent_Caja, Ent_CtaCtb, Ent_CEmp, Lin_car, Ent_Ope");

QString texto(const QVariant& v) { return TorRCom::TextoNoNulo(v).trimmed(); }
std::int32_t entero(const QVariant& v) { return std::int32_t(TorRCom::NumeroNoNulo(v).toLongLong()); }

}  // namespace

QString SqlLista(const Documento& d, db::Params& p) {
  QString sql = "SELECT " + kColumnas + " FROM Entregas";
  p.clear();
  if (d.Origen == "C") {
    sql += " WHERE Ent_Cli = ?";
    p << d.Cliente;
  } else if (d.Origen == "F") {
    sql += " WHERE Ent_Fac = ? AND Ent_FacSer = ? AND Ent_FacEjer = ?";
    p << d.Codigo << d.Serie << d.Ejercicio;
  } else if (d.Origen == "E") {
    sql += " WHERE Ent_Exp = ?";
    p << d.Codigo;
  } else if (d.Origen == "R") {
    sql += " WHERE Ent_Cli = ? AND COALESCE(Ent_Fac, 0) = 0 AND COALESCE(Ent_Exp, 0) = 0";
    p << d.Cliente;
  } else if (d.Origen == "A") {
    sql += " WHERE Ent_NAlb = ? AND Ent_FacEjer = ?";
    p << d.Codigo << d.Ejercicio;
  }
  return sql + " ORDER BY Ent_Fecha DESC, Ent_Lin DESC";
}

Entrega DeFila(const db::Recordset& rs) {
  Entrega e;
  e.Lin = entero(rs.value("Ent_Lin"));
  e.Cli = entero(rs.value("Ent_Cli"));
  e.Exp = entero(rs.value("Ent_Exp"));
  e.FacSer = texto(rs.value("Ent_FacSer"));
  e.FacEjer = std::int16_t(entero(rs.value("Ent_FacEjer")));
  e.Fac = entero(rs.value("Ent_Fac"));
  e.NAlb = entero(rs.value("Ent_NAlb"));
  e.Importe = TorRCom::NumeroNoNulo(rs.value("Ent_Importe")).toDouble();
  e.Fecha = TorRCom::FechaNoNula(rs.value("Ent_Fecha")).date();
  e.ET = texto(rs.value("Ent_ET"));
  e.Caja = texto(rs.value("Ent_Caja"));
  e.CtaCtb = texto(rs.value("Ent_CtaCtb"));
  e.CEmp = entero(rs.value("Ent_CEmp"));  // other writers may leave it NULL: 0
  e.LinCar = entero(rs.value("Lin_car"));
  e.Ope = texto(rs.value("Ent_Ope"));
  for (const char* c : {"Ent_Cli", "Ent_Importe", "Ent_Fecha", "Ent_ET", "Ent_Caja", "Ent_CtaCtb", "Ent_CEmp"})
    e.Leida.emplace_back(QString::fromLatin1(c), rs.value(QString::fromLatin1(c)));
  return e;
}

bool Lee(db::Connection& c, std::int32_t lin, Entrega& e) {
  auto rs = c.query("SELECT " + kColumnas + " FROM Entregas WHERE Ent_Lin = ?", {lin});
  if (rs->eof()) return false;
  e = DeFila(*rs);
  return true;
}

void EnlacesNuevos(const Documento& d, Entrega& e) {
  e.Exp = 0;
  e.FacSer.clear();
  e.FacEjer = 0;
  e.Fac = 0;
  e.NAlb = 0;
  if (d.Origen == "A") {
    e.FacEjer = d.Ejercicio;
    e.NAlb = d.Codigo;
  } else if (d.Origen == "C") {
  } else if (d.Origen == "E") {
    e.Exp = d.Codigo;
  } else {  // "F", "R" and any other kind
    e.FacSer = d.Serie;
    e.FacEjer = d.Ejercicio;
    e.Fac = d.Codigo;
  }
}

QString AjustaCaja(const QString& formaPago, const QString& caja, bool& editable) {
  const QString f = formaPago.trimmed().toUpper();
  editable = f == "T";
  if (f == "B") return QStringLiteral("N");
  if (f == "E") return QStringLiteral("S");
  return caja;
}

namespace {
// The note (CabAlb) a payment belongs to, named "El albarán <n>".
db::ParentRecord padreAlbaran(std::int32_t numero, int ejercicio) {
  return {QStringLiteral("CabAlb"), QStringLiteral("Alb_Cod = ? AND Ejer = ?"), {numero, ejercicio},
          QStringLiteral("Alb_Cod"), QString::fromUtf8("El albarán ") + QString::number(numero)};
}
}  // namespace

db::Record IdentidadDocumento(db::Connection& c, const Documento& d) {
  Entrega e;
  EnlacesNuevos(d, e);
  if (e.Exp != 0) return ComunF12::IdentidadExpediente(c, e.Exp);
  if (e.Fac != 0) return RutComu::IdentidadDuderea(c, e.FacSer, e.FacEjer, e.Fac);
  if (e.NAlb != 0)
    return db::readParent(c, padreAlbaran(e.NAlb, e.FacEjer)).read;
  return d.Cliente > 0 ? ComunF12::IdentidadCliente(c, d.Cliente) : db::Record{};
}

void RetieneDocumento(db::Connection& c, const Entrega& e) {
  // Leido is what the window read of the payment's own document, the first
  // link it carries: that one is held as read, any other by its number.
  bool propio = true;
  const auto retiene = [&](db::ParentRecord documento) {
    if (propio) documento.read = e.Leido;
    propio = false;
    const db::ParentHold h = db::holdParent(c, documento);
    if (h.outcome == db::ParentHold::Replaced) throw db::Error(db::kErrCommand, h.refusal());
    if (!h)
      throw db::Error(db::kErrCommand, documento.name + QStringLiteral(" ya no existe: se ha borrado desde otro puesto.\n\n"
                                                                       "La entrega no se ha grabado."));
  };
  if (e.Exp != 0) retiene(ComunF12::PadreExpediente(e.Exp));
  if (e.Fac != 0) retiene(RutComu::PadreDuderea(e.FacSer, e.FacEjer, e.Fac));
  if (e.NAlb != 0) retiene(padreAlbaran(e.NAlb, e.FacEjer));
  // A payment of the client alone belongs to the client.
  if (e.Exp == 0 && e.Fac == 0 && e.NAlb == 0 && e.Cli != 0) retiene(ComunF12::PadreCliente(e.Cli));
}

Numeracion::Numeracion(db::Connection& c) {
  if (!c.inTransaction())
    throw db::Error(db::kErrCommand, QString::fromUtf8("Error interno: la numeración de las entregas se pide fuera de una transacción."));
  siguiente_ = ModSQL::SiguienteCodigo(c, QStringLiteral("Entregas"), QStringLiteral("Ent_Lin"), QString()).toInt();
}

namespace {
// `retenido`: the caller holds the payment's only document already.
std::int32_t inserta(db::Connection& c, Entrega& e, Numeracion* numeros, bool retenido) {
  const bool propia = !c.inTransaction();
  std::optional<db::Transaction> t;
  if (propia) t.emplace(c, db::UnitKind::Write, std::source_location::current());
  // Written holding the document it belongs to: one deleted at another
  // workstation meanwhile gets no payment under its number.
  if (!retenido) RetieneDocumento(c, e);
  e.Lin = numeros ? numeros->Siguiente() : ModSQL::SiguienteCodigo(c, "Entregas", "Ent_Lin", QString()).toInt();
  c.execute("INSERT INTO Entregas (" + kColumnas + ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
            {e.Lin, e.Cli, e.Exp, e.FacSer, e.FacEjer, e.Fac, e.NAlb, e.Importe, e.Fecha, e.ET, e.Caja,
             e.CtaCtb.isEmpty() ? QStringLiteral("0") : e.CtaCtb, e.CEmp, e.LinCar, e.Ope});
  if (t) t->commit();
  return e.Lin;
}
}  // namespace

std::int32_t Inserta(db::Connection& c, Entrega& e, Numeracion* numeros) { return inserta(c, e, numeros, false); }

db::RecordSave Modifica(db::Connection& c, const Entrega& e) {
  const db::Record editada{{QStringLiteral("Ent_Cli"), e.Cli},
                           {QStringLiteral("Ent_Importe"), e.Importe},
                           {QStringLiteral("Ent_Fecha"), e.Fecha},
                           {QStringLiteral("Ent_ET"), e.ET},
                           {QStringLiteral("Ent_Caja"), e.Caja},
                           {QStringLiteral("Ent_CtaCtb"), e.CtaCtb.isEmpty() ? QStringLiteral("0") : e.CtaCtb},
                           {QStringLiteral("Ent_CEmp"), e.CEmp}};
  return db::saveRecord(c, {QStringLiteral("Entregas"), QStringLiteral("Ent_Lin = ?"), {e.Lin}}, e.Leida, editada);
}

bool Borra(db::Connection& c, std::int32_t lin) {
  std::optional<db::Transaction> t;
  if (!c.inTransaction()) t.emplace(c, db::UnitKind::Write, std::source_location::current());
  auto rs = c.query("SELECT Lin_car FROM Entregas WHERE Ent_Lin = ?", {lin});
  if (rs->eof()) return false;
  const std::int32_t cargo = entero(rs->value(0));
  c.execute("DELETE FROM Entregas WHERE Ent_Lin = ?", {lin});
  if (cargo > 0)
    c.execute("UPDATE CargosCli SET Ejer = '', Car_SerFac = '', Car_NFac = '', Car_Estado = Car_EstadoAnt "
              "WHERE Car_lin = ?",
              {cargo});
  if (t) t->commit();
  return true;
}

bool CobraFactura(db::Connection& c, Entrega& e, double importeFactura, Numeracion* numeros, bool facturaRetenida) {
  const bool propia = !c.inTransaction();
  std::optional<db::Transaction> t;
  if (propia) t.emplace(c, db::UnitKind::Write, std::source_location::current());
  const bool pagada = TorRCom::Redondea(e.Importe, 2) == TorRCom::Redondea(importeFactura, 2);
  inserta(c, e, numeros, facturaRetenida && e.Exp == 0 && e.NAlb == 0);
  // The paid amount raised and, paid in full, the state: one write of the row.
  static const QString sube = "UPDATE CabFac SET Fac_Ent = " + db::importes::alCentimo("ISNULL(Fac_Ent, 0) + ?");
  static const QString donde = QStringLiteral(" WHERE Fac_cod = ? AND Serie = ? AND Ejer = ?");
  static const QString soloImporte = sube + donde, yEstado = sube + QStringLiteral(", Fac_est = 'PAGADA'") + donde;
  c.execute(pagada ? yEstado : soloImporte, {e.Importe, e.Fac, e.FacSer, int(e.FacEjer)});
  collections::AvisaDudereaCambiada(c, e.Fac, e.FacSer, e.FacEjer);
  if (t) t->commit();
  return pagada;
}

bool BorraCobroFactura(db::Connection& c, std::int32_t lin, std::int32_t fac, const QString& serie,
                       std::int16_t ejer) {
  db::Transaction t(c);
  if (!Borra(c, lin)) return false;
  RutComu::ActualizaPagoDesdeCaja(fac, serie, ejer);
  t.commit();
  return true;
}

bool CompruebaExpediente(db::Connection& c, std::int32_t numero, QString& mensaje) {
  mensaje.clear();
  auto rs = c.query("SELECT Exp_est FROM expedien WHERE Exp_num = ?", {numero});
  if (rs->eof()) {
    mensaje = "No Existe el expediente Nº: " + QString::number(numero);
    return false;
  }
  if (entero(rs->value(0)) == 2) {
    mensaje = QStringLiteral("El Expediente ya esta liquidado, no se puede modificar ");
    return false;
  }
  return true;
}

// ---- the receipt ---------------------------------------------------------------

QString TablaRecibo() { return db::workTable(MMain::NomEquipoLimpio, QStringLiteral("LEnt")); }

namespace {

// The company's part of the receipt, from the company list and its entry in
// the address register; empty when the company or its address is missing.
std::optional<QVariantList> datosEmpresa() {
  auto rs = MMain::ConexionPrincipal().query(
      "SELECT Emp_Cif, " + ComunF::NombreCompletoSql("NomEmp", "D") +
          ", Emp_Razon, D.Dir_sig, D.Dir_dom, D.dir_num, D.Dir_pis, D.Dir_pue, D.Dir_esc, D.Dir_cpo, "
          "D.Dir_pob, D.Dir_pro, D.Dir_tel, D.Dir_fax, D.Dir_email, Emp_Http "
          "FROM empresas INNER JOIN Rakoval.dbo.DirCon D ON empresas.Emp_Cif = D.Dir_nif "
          "AND empresas.Emp_NDir = D.Dir_NDir WHERE Emp_cod = ?",
      {MMain::CodEmpresa});
  if (rs->eof()) return std::nullopt;
  auto t = [&](const char* c) { return texto(rs->value(QString::fromLatin1(c))); };
  // Street type, street, then ", " and the number, ", " floor "º " door, "-" staircase.
  QString dir = t("Dir_sig") + " " + t("Dir_dom") + " ";
  if (!t("dir_num").isEmpty()) dir += ", " + t("dir_num");
  if (!t("Dir_pis").isEmpty()) dir += ", " + t("Dir_pis") + "º " + t("Dir_pue");
  if (!t("Dir_esc").isEmpty()) dir += "-" + t("Dir_esc");
  return QVariantList{t("Emp_Cif"), t("NomEmp"), t("Emp_Razon"), dir, t("Dir_cpo") + " " + t("Dir_pob"),
                      t("Dir_pob"), t("Dir_pro"), t("Dir_tel"), t("Dir_fax"), t("Dir_email"), t("Emp_Http")};
}

}  // namespace

bool PreparaRecibo(std::int32_t cliente, std::int32_t lin) {
  db::Connection& c = MMain::ConexionBDEmpresa();
  const QString tabla = TablaRecibo();
  ModSQL::BorraTablaConexion(tabla, c);
  // Each column as wide as what is put in it: the full names (two surnames
  // and the name, 152), the company's CIF (50) and e-mail addresses (250).
  c.execute("CREATE TABLE " + tabla +
            " (NumEmp INT, Fecha DATETIME, Numexp INT, Serie NVARCHAR(20), Numfac INT, Importe FLOAT, "
            "CifEmp NVARCHAR(50), NomEmp NVARCHAR(152), RazEmp NVARCHAR(100), DirEmp NVARCHAR(200), "
            "PobEmp NVARCHAR(100), LocEmp NVARCHAR(100), ProEmp NVARCHAR(100), TelEmp NVARCHAR(40), "
            "FaxEmp NVARCHAR(40), EmailEmp NVARCHAR(250), httpEmp NVARCHAR(100), cli_cod INT, "
            "Cli_Nif NVARCHAR(20), Cli_Raz NVARCHAR(100), Cli_Nom NVARCHAR(152), Cli_Sig NVARCHAR(20), "
            "Cli_Dom NVARCHAR(100), cli_num NVARCHAR(20), cli_pis NVARCHAR(20), cli_pue NVARCHAR(20), "
            "Cli_esc NVARCHAR(20), Cli_cpo NVARCHAR(20), Cli_pob NVARCHAR(100), Cli_pro NVARCHAR(100), "
            "Dir_email NVARCHAR(250), Cli_tel NVARCHAR(40), ImpLet NVARCHAR(255), NAlb INT)");
  const auto empresa = datosEmpresa();
  if (!empresa) return false;
  db::Params p{MMain::CodEmpresa};
  p += *empresa;
  p << cliente << lin;
  c.execute("INSERT INTO " + tabla +
                " SELECT ?, Ent_Fecha, Ent_Exp, Ent_FacSer, Ent_Fac, Ent_Importe, "
                "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "Clientes.Cli_cod, Clientes.Cli_Nif, D.Dir_Raz, " +
                ComunF::NombreCompletoSql(QString(), "D") +
                ", COALESCE(D.Dir_sig, ''), COALESCE(D.Dir_dom, ''), COALESCE(D.dir_num, ''), "
                "COALESCE(D.Dir_pis, ''), COALESCE(D.Dir_pue, ''), COALESCE(D.Dir_esc, ''), D.Dir_cpo, D.Dir_pob, "
                "D.Dir_pro, D.Dir_email, D.Dir_tel, " +
                db::quote(QString(200, ' ')) +
                ", Ent_NAlb FROM Entregas INNER JOIN Clientes ON Entregas.Ent_Cli = Clientes.Cli_cod "
                "INNER JOIN Rakoval.dbo.DirCon D ON Clientes.Cli_Nif = D.Dir_nif AND D.Dir_NDir = "
                "CASE WHEN Clientes.Cli_IFDirEnv = 'S' THEN Clientes.Cli_NDirEnv ELSE Clientes.Cli_NDirCli END "
                "WHERE Ent_Cli = ? AND Ent_Lin = ?",
            p);
  auto rs = c.query("SELECT Importe FROM " + tabla);
  if (rs->eof()) return false;
  c.execute("UPDATE " + tabla + " SET ImpLet = ?", {Matricial::ImporteEnLetra(rs->value(0))});
  return true;
}

bool ImprimeRecibo(std::int32_t cliente, std::int32_t lin, const QString& pdf) {
  if (!PreparaRecibo(cliente, lin)) {
    seam::message(QStringLiteral("No existen datos para listar."), 64);
    return false;
  }
  MICrystal::NombresFormulas.reset();
  MICrystal::ValoresFormulas.reset();
  if (!pdf.isEmpty())
    return MICrystal::ExportaInforme(TablaRecibo(), MMain::ConexionEmpresa, QStringLiteral("RecibiEntregas.rpt"),
                                     QString(), true, true, QString(), QString(), QString(), QVariant(), pdf, false);
  return MICrystal::ImprimeInforme(TablaRecibo(), MMain::ConexionBDEmpresa(), QStringLiteral("RecibiEntregas.rpt"),
                                   false, nullptr, QString(), true);
}

}  // namespace Entregas
