#include "invoicing/listings/FrmlemiLogica.h"

#include "db/Importes.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModSQLTexto.h"
#include "foundation/SuplidosDuderea.h"
#include "ini/Ficini.h"
#include "seam/MessageSeam.h"

namespace listados {

namespace {

constexpr int kCritico = 16;
const QString kIni = QStringLiteral("c:\\tornalw\\Zerorivu.ini");

QString R(const QString& e) { return ModSQL::RedondeoSql(e, 2); }

// The full name of a client's register entry under alias a.
QString Nombre(const QString& a) { return ComunF::NombreCompletoSql(QString(), a); }
// The register entry of the client record c under alias a.
QString Registro(const QString& c, const QString& a) {
  return "INNER JOIN Rakoval.dbo.DirCon " + a + " ON " + c + ".Cli_Nif = " + a + ".dir_nif AND " + c +
         ".Cli_NDirCli = " + a + ".dir_ndir ";
}
QString Identidad() { return MMain::HayCodigo2Clientes ? QStringLiteral("Clientes.Cli_cod2") : QStringLiteral("Clientes.Cli_Nif"); }

// A range "col BETWEEN ? AND ?" with its two values.
template <typename T>
void Rango(Sentencia& s, const QString& columna, const std::array<T, 2>& v, bool primero = false) {
  s.sql += (primero ? QString() : QStringLiteral(" AND ")) + columna + " BETWEEN ? AND ?";
  s.valores << QVariant::fromValue(v[0]) << QVariant::fromValue(v[1]);
}

}  // namespace

const QStringList& TiposVenta() {
  static const QStringList t{
      QStringLiteral("   - Todas las zerorivu"),
      QString::fromUtf8("N - Exenta por el artículo 20"),
      QStringLiteral("E - Entrega  Intrac.- C59-303 y 349"),
      QString::fromUtf8("M - Ent. Intrac. posterior importación exenta"),
      QString::fromUtf8("H - Ent. Intrac. Post. importación exenta efec. Repres legal"),
      QString::fromUtf8("T - Operación Triangular - 349"),
      QStringLiteral("S - Pre. servicio UE - C59-303 y 349"),
      QStringLiteral("X - Exportaciones - C60-303"),
      QStringLiteral("Z - Op. No sujeta - C61-303"),
      QStringLiteral("I - Sujeta - No Exenta - Inv. Suj. Pasivo"),
      QStringLiteral("O - Operaciones asimiladas a las exportaciones"),
      QStringLiteral("R - Regimenes aduaneros y fiscales"),
      QString::fromUtf8("F - Otros / Zonas francas y depósitos")};
  return t;
}

FrmlemiLogica::FrmlemiLogica(const QDate& hoy) : hoy_(hoy) {
  p_.chkSuplidEnabled = p_.chKDesgloseEnabled = p_.chkBastidorEnabled = p_.chkMarcaEnabled = false;
  PonValoresIniciales();
}

void FrmlemiLogica::PonValoresIniciales() {
  p_.CmbIntra = 0;
  p_.r = RangosIniciales(hoy_);
  for (int i = 0; i < 4; ++i) p_.Chkop[i] = true;
  p_.Lstorden = 0;
  p_.chkAgrCli = false;
  p_.txtConce.clear();
  ActivaProforma();
  CargaComentarios();
}

void FrmlemiLogica::ActivaProforma() {
  p_.chkProformaEnabled = true;
  if (p_.chkExpe || p_.ChkEntregas) {
    p_.chkProforma = false;
    p_.chkProformaEnabled = false;
  }
}

namespace {
void TotalizarSigue(PantallaLemi& p) {
  const bool agrupado = p.chkAgrAgente || p.chkAgrCli;
  if (agrupado) p.chkTotCli = false;
  p.chkTotCliEnabled = !agrupado;
}
}  // namespace

void FrmlemiLogica::ClickAgrAgente() {
  if (p_.chkAgrAgente && p_.chkAgrCli) {
    p_.chkAgrCli = false;
    ClickAgrCli();
  }
  TotalizarSigue(p_);
}

void FrmlemiLogica::ClickAgrCli() {
  if (p_.chkAgrCli) {
    if (p_.chkAgrAgente) {
      p_.chkAgrAgente = false;
      ClickAgrAgente();
    }
    p_.chKDesglose = p_.ChkEntregas = p_.chkExpe = p_.chkMarca = p_.chkBastidor = false;
    p_.chkBastidorEnabled = false;
    p_.chkNegativos = p_.chkSuplid = false;
    // The boxes' own rules, as their clicks would run them.
    ClickEntregas();
    ClickExpe();
  }
  p_.fraEntregasEnabled = p_.fraExpeEnabled = !p_.chkAgrCli;
  TotalizarSigue(p_);
}

void FrmlemiLogica::ClickEntregas() {
  p_.chkNegativosEnabled = p_.ChkEntregas;
  if (!p_.chkNegativosEnabled) p_.chkNegativos = false;
  p_.chkExpeEnabled = !p_.ChkEntregas;
  if (!p_.chkExpeEnabled) {
    p_.chkExpe = false;
    p_.chKDesglose = false;
    ClickExpe();
  }
  p_.conceptoVisible = !p_.ChkEntregas && !p_.chkExpe;
  ActivaProforma();
}

void FrmlemiLogica::ClickExpe() {
  p_.comentarioVisible = p_.chkExpe;
  p_.chKDesgloseEnabled = p_.chkSuplidEnabled = p_.chkMarcaEnabled = p_.chkExpe;
  p_.chkBastidorEnabled = p_.chkExpe && p_.chkMarca && !p_.chKDesglose;
  if (!p_.chKDesgloseEnabled) p_.chKDesglose = p_.chkSuplid = false;
  if (!p_.chkExpe) p_.chKDesglose = p_.chkSuplid = p_.chkMarca = p_.chkBastidor = false;
  p_.conceptoVisible = !p_.chkExpe && !p_.ChkEntregas;
  ActivaProforma();
}

void FrmlemiLogica::ClickDesglose() {
  p_.comentarioVisible = p_.chkExpe;
  if (p_.chKDesglose) p_.chkSuplid = p_.chkBastidor = false;
  p_.chkBastidorEnabled = p_.chkMarca && !p_.chKDesglose;
}

void FrmlemiLogica::ClickSinTasas() {
  if (p_.chkSuplid) p_.chKDesglose = false;
  p_.comentarioVisible = !p_.chkSuplid && p_.chkExpe;
}

void FrmlemiLogica::ClickMarca() {
  p_.chkBastidorEnabled = p_.chkMarca && !p_.chKDesglose;
  if (!p_.chkMarca) p_.chkBastidor = false;
}

bool FrmlemiLogica::ValidaCampo(int n) {
  switch (n) {
    case 0:
    case 1: return listados::ValidaCampo(Campo::Cliente, p_.r.cli[n]);
    case 2:
    case 3: return listados::ValidaCampo(Campo::Agente, p_.r.age[n - 2]);
    case 4: return listados::ValidaCampo(Campo::SerieDesde, p_.r.ser[0]);
    case 5: return listados::ValidaCampo(Campo::SerieHasta, p_.r.ser[1]);
    default: return true;
  }
}

void FrmlemiLogica::CargaComentarios() {
  p_.txtComentario.clear();
  const QString seccion = Ficini::SeccionEmpresa(QString::number(MMain::CodEmpresa));
  for (int n = 0; n < 5; ++n) {
    const QString c = Ficini::LeerValorIni(seccion, "Comentario" + QString::number(n), kIni).trimmed();
    if (!c.isEmpty()) p_.txtComentario << c;
  }
  p_.comentarioElegido = -1;
}

void FrmlemiLogica::GuardaComentarios() {
  const QString seccion = Ficini::SeccionEmpresa(QString::number(MMain::CodEmpresa));
  for (int n = 0; n < p_.txtComentario.size(); ++n)
    Ficini::GrabarValorIni(seccion, "Comentario" + QString::number(n), p_.txtComentario[n], kIni);
}

void FrmlemiLogica::EntraComentario(const QString& texto) {
  const QString t = texto.toUpper();
  if (t.trimmed().isEmpty()) return;
  for (int i = int(p_.txtComentario.size()) - 1; i >= 0; --i)
    if (p_.txtComentario[i].compare(t, Qt::CaseInsensitive) == 0) p_.txtComentario.removeAt(i);
  p_.txtComentario.prepend(t);
  while (p_.txtComentario.size() > 5) p_.txtComentario.removeLast();
  p_.comentarioElegido = 0;
}

// ---- amounts -------------------------------------------------------------------------

QString FrmlemiLogica::Bases() const {
  return R("(fac_bas21+fac_bas18+fac_bas16+fac_bas10+fac_bas8+fac_bas7+fac_bas4+fac_bas0)");
}

QString FrmlemiLogica::Suplidos() const {
  // What the outlay lines carry (and, controlling fees, the fees), never a
  // remainder of the header's sums.
  const QString lineas = ComunF::SuplidosDudereaSql(QStringLiteral("CabFac.Serie"), QStringLiteral("CabFac.Fac_cod"),
                                                    QStringLiteral("CabFac.Ejer"));
  if (MMain::ControlTasas == QLatin1String("S")) return "(" + R("CabFac.Fac_Rec") + " + " + lineas + ")";
  return lineas;
}

QString FrmlemiLogica::Cuota() const {
  if (MMain::ControlTasas == QLatin1String("S"))
    return QStringLiteral("(fac_cuo21+fac_cuo18+fac_cuo16+fac_cuo10+fac_cuo8+fac_cuo7+fac_cuo4)");
  // The quotas rounded in one sum, as the invoice's total and its page take
  // them (rounded by groups of rates a three-rate invoice of 7,085 showed
  // 7,08 beside its total of 7,09), and the surcharges likewise.
  return "(" + R("(fac_cuo21+fac_cuo18+fac_cuo16+fac_cuo10+fac_cuo8+fac_cuo7+fac_cuo4)") + "+" +
         R("(FAC_REC21+FAC_REC18+FAC_REC16+FAC_REC10+FAC_REC8+FAC_REC7+FAC_REC4)") + ")";
}

// ---- the shared clauses ----------------------------------------------------------------

bool FrmlemiLogica::Lee(Leidos& l) {
  if (!LeeLimites({{QString::fromUtf8("Duderea"), &p_.r.fac, &l.fac},
                   {QStringLiteral("Cliente"), &p_.r.cli, &l.cli},
                   {QStringLiteral("Agente"), &p_.r.age, &l.age}}))
    return false;
  for (int i = 0; i < 2; ++i) {
    if (!p_.r.fec[i].isValid()) {
      seam::message(QStringLiteral("Fecha incorrecta."), kCritico, MMain::TituloAplicacion);
      return false;
    }
    l.fec[i] = p_.r.fec[i];
    l.ser[i] = p_.r.ser[i];
  }
  const QString item = TiposVenta().value(p_.CmbIntra);
  const QString codigo = item.left(1).trimmed();
  l.hayTipo = !codigo.isEmpty();
  l.tipoVenta = codigo == QLatin1String("N") ? QString() : codigo;
  if (!(p_.Chkop[0] || p_.Chkop[1] || p_.Chkop[2] || p_.Chkop[3] || p_.Chkop[4])) {
    seam::message(QStringLiteral(" Debe elegir el estado/s de las zerorivu a listar."), kCritico,
                  MMain::TituloAplicacion);
    return false;
  }
  return true;
}

void FrmlemiLogica::EstadoYAnio(Sentencia& s, const Leidos& l, const QString& q) const {
  // An invoice not yet emitted holds an empty state or none at all.
  static const char* estados[] = {"ISNULL(Fac_est, '') = ''", "Fac_est = 'PAGADA'", "Fac_est = 'DEVUELTA'",
                                  "Fac_est = 'DEBIDA'"};
  QStringList c;
  for (int i = 0; i < 4; ++i)
    if (p_.Chkop[i]) c << estados[i];
  QString clausula = c.isEmpty() ? QString() : "(" + c.join(" Or ") + ")";
  if (p_.Chkop[4]) clausula = clausula.isEmpty() ? "(fac_estcon = 'C')" : "(" + clausula + " AND fac_estcon = 'C')";
  if (p_.chkNegativos) clausula = "(" + clausula + " and (fac_tot < fac_ent)) ";
  if (!clausula.isEmpty()) s.sql += " AND " + clausula;
  const QString anio = q.isEmpty() ? QStringLiteral("Ejer") : q + ".Ejer";
  s.sql += " AND " + anio + " >= ? AND " + anio + " <= ?";
  s.valores << l.fec[0].year() << l.fec[1].year();
}

void FrmlemiLogica::TipoVenta(Sentencia& s, const Leidos& l, const QString& enlace) const {
  if (!l.hayTipo) return;
  s.sql += enlace + "ISNULL(fac_TVenta, '') = ?";
  s.valores << l.tipoVenta;
}

namespace {
// The pro-forma rule and the series catalogue check of the invoice statements.
void Proforma(Sentencia& s, bool proforma) {
  s.sql += proforma ? " AND series.Ser_Tipo = 'P'" : " AND ISNULL(series.Ser_Tipo, '') <> 'P'";
  s.sql += " AND series.emp = ?";
  s.valores << MMain::CodEmpresa;
}
const QString kSeries = QStringLiteral(
    "INNER JOIN empresas.dbo.series series ON CabFac.serie = series.Ser_Serie AND CabFac.Ejer = series.ejer ");
const QString kCliente = QStringLiteral("INNER JOIN Clientes ON CabFac.Cli_cod = Clientes.Cli_cod ");
}  // namespace

// ---- invoice statements ------------------------------------------------------------------

Sentencia FrmlemiLogica::Zerorivu(const Leidos& l) const {
  Sentencia s;
  s.sql = "SELECT CabFac.Fac_cod, CabFac.fac_est, CabFac.Fac_fec, " + Identidad() + " AS Cli_Nif, " + Nombre("DirCon") +
          " AS cli_nom, CabFac.Cli_cod AS cli_cod, " + Suplidos() + " AS Suplido, " + Bases() + " AS fac_biva, " +
          Cuota() + " AS fac_cuo, " + R("CabFac.fac_ret") + " AS fac_ret, " + R("CabFac.fac_tot") +
          " AS fac_tot, CabFac.serie AS serie FROM CabFac " + kCliente + Registro("Clientes", "DirCon") + kSeries +
          "WHERE ";
  Rango(s, "CabFac.fac_Colab", l.age, true);
  Rango(s, "CabFac.fac_fec", l.fec);
  Rango(s, "CabFac.Fac_cod", l.fac);
  Rango(s, "CabFac.Cli_cod", l.cli);
  Rango(s, "CabFac.serie", l.ser);
  Proforma(s, p_.chkProforma);
  TipoVenta(s, l, " AND ");
  const QString concepto = p_.txtConce.trimmed();
  if (!concepto.isEmpty()) {
    // An invoice is listed when one of its lines holds the text.
    s.sql += " AND EXISTS (SELECT 1 FROM LinFac WHERE LinFac.Serie = CabFac.Serie AND LinFac.Ejer = CabFac.Ejer AND "
             "LinFac.Fac_cod = CabFac.Fac_cod AND LinFac.fac_des LIKE ?)";
    s.valores << "%" + p_.txtConce + "%";
  }
  EstadoYAnio(s, l, "CabFac");
  return s;
}

Sentencia FrmlemiLogica::TotalesCliente(const Leidos& l) const {
  const QString codigo =
      MMain::HayCodigo2Clientes ? QStringLiteral("Clientes.Cli_cod2") : QStringLiteral("CAST(Clientes.Cli_cod AS NVARCHAR(10))");
  Sentencia s;
  s.sql = "SELECT " + codigo + " AS Cli_Cod, " + Nombre("DirCon") + " AS cli_nom, Clientes.Cli_Nif AS Cli_Nif, SUM(" +
          Suplidos() + ") AS Suplido, SUM(" + Bases() + ") AS fac_biva, SUM(" + Cuota() +
          ") AS fac_cuo, SUM(CabFac.fac_ret) AS fac_ret, SUM(CabFac.fac_tot) AS Fac_Tot, CabFac.Serie AS serie FROM CabFac " +
          kCliente + Registro("Clientes", "DirCon") + kSeries + "WHERE ";
  Rango(s, "CabFac.fac_Colab", l.age, true);
  Rango(s, "CabFac.fac_fec", l.fec);
  Rango(s, "CabFac.Fac_cod", l.fac);
  Rango(s, "CabFac.Cli_cod", l.cli);
  Rango(s, "CabFac.serie", l.ser);
  Proforma(s, p_.chkProforma);
  EstadoYAnio(s, l, "CabFac");
  TipoVenta(s, l, " AND ");
  s.sql += " GROUP BY " + codigo + ", Clientes.Cli_Nif, " + Nombre("DirCon") + ", CabFac.Serie";
  return s;
}

Sentencia FrmlemiLogica::PorAgente(const Leidos& l) const {
  Sentencia s;
  s.sql = "SELECT Fact.fac_colab, Fact.Fac_cod, Fact.fac_est, Fact.Cli_Nif, Fact.cli_nom, Fact.Suplido, Fact.Fac_biva, "
          "Fact.fac_cuo, Fact.fac_ret AS Fac_ret, Fact.fac_tot AS Fac_tot, Fact.fac_fec, Fact.serie, " +
          Nombre("DirAge") + " AS NomColab FROM (SELECT CabFac.ejer, CabFac.Fac_cod, CabFac.Fac_est, CabFac.fac_colab, " +
          Identidad() + " AS Cli_Nif, " + Nombre("DirCon") + " AS cli_nom, " + Suplidos() + " AS Suplido, " + Bases() +
          " AS Fac_biva, " + Cuota() + " AS Fac_cuo, CabFac.fac_ret, CabFac.fac_tot, CabFac.fac_colab AS age_cod, "
          "CabFac.fac_fec, CabFac.serie, CabFac.fac_estcon, CabFac.fac_ent FROM CabFac " +
          kCliente + Registro("Clientes", "DirCon") + kSeries + "WHERE ";
  Rango(s, "CabFac.Fac_cod", l.fac, true);
  Rango(s, "CabFac.fac_fec", l.fec);
  Rango(s, "CabFac.fac_colab", l.age);
  Rango(s, "Clientes.cli_cod", l.cli);
  Proforma(s, p_.chkProforma);
  TipoVenta(s, l, " AND ");
  s.sql += ") Fact LEFT JOIN Clientes Agente ON Agente.Cli_cod = Fact.fac_colab "
           "LEFT JOIN Rakoval.dbo.DirCon DirAge ON Agente.Cli_Nif = DirAge.dir_nif AND "
           "Agente.Cli_NDirCli = DirAge.dir_ndir WHERE ";
  Rango(s, "Fact.Fac_cod", l.fac, true);
  Rango(s, "Fact.fac_fec", l.fec);
  Rango(s, "Fact.fac_colab", l.age);
  Rango(s, "Fact.serie", l.ser);
  EstadoYAnio(s, l, "Fact");
  s.sql += " GROUP BY Fact.fac_colab, Fact.Fac_cod, Fact.fac_est, Fact.Cli_Nif, Fact.cli_nom, Fact.Suplido, "
           "Fact.Fac_biva, Fact.fac_cuo, Fact.fac_ret, Fact.fac_tot, Fact.fac_fec, Fact.serie, Fact.Ejer, " +
           Nombre("DirAge");
  return s;
}

Sentencia FrmlemiLogica::Entregas(const Leidos& l) const {
  Sentencia s;
  s.sql = "SELECT CabFac.Fac_cod, CabFac.serie, CabFac.Fac_est, Clientes.Cli_Nif, " + Nombre("DirCon") +
          " AS cli_nom, CabFac.Fac_tot, CabFac.fac_ent, (CabFac.Fac_tot - CabFac.Fac_ent) AS Paga FROM CabFac " +
          kCliente + Registro("Clientes", "DirCon") + kSeries + "WHERE ";
  Rango(s, "CabFac.fac_Colab", l.age, true);
  Rango(s, "CabFac.fac_fec", l.fec);
  Rango(s, "CabFac.Fac_cod", l.fac);
  Rango(s, "CabFac.Cli_cod", l.cli);
  Rango(s, "CabFac.serie", l.ser);
  s.sql += " AND series.emp = ?";
  s.valores << MMain::CodEmpresa;
  EstadoYAnio(s, l, "CabFac");
  if (p_.chkNegativos) s.sql += " AND CabFac.fac_tot <= CabFac.fac_ent";
  TipoVenta(s, l, " AND ");
  return s;
}

Sentencia FrmlemiLogica::EntregasAgente(const Leidos& l) const {
  Sentencia s;
  s.sql = "SELECT Fact.fac_colab, Fact.Fac_cod, Fact.serie, Fact.fac_est, Fact.Cli_Nif, Fact.Cli_Nom, Fact.fac_tot, "
          "Fact.Fac_ent, (Fact.fac_tot - Fact.fac_ent) AS Paga, " +
          Nombre("DirAge") + " AS NomAge FROM (SELECT CabFac.ejer, CabFac.fac_colab, CabFac.fac_fec, CabFac.serie, "
          "CabFac.Fac_cod, CabFac.fac_est, CabFac.fac_estcon, Clientes.Cli_Nif, " + Nombre("DirCon") +
          " AS cli_nom, CabFac.Fac_tot, CabFac.Fac_ent FROM CabFac " + kCliente + Registro("Clientes", "DirCon");
  TipoVenta(s, l, " WHERE ");
  s.sql += ") Fact LEFT JOIN Clientes Agente ON Fact.fac_colab = Agente.Cli_cod "
           "LEFT JOIN Rakoval.dbo.DirCon DirAge ON Agente.Cli_Nif = DirAge.dir_nif AND "
           "Agente.Cli_NDirCli = DirAge.dir_ndir WHERE ";
  Rango(s, "Fact.Fac_cod", l.fac, true);
  Rango(s, "Fact.fac_fec", l.fec);
  Rango(s, "Fact.fac_colab", l.age);
  Rango(s, "Fact.serie", l.ser);
  EstadoYAnio(s, l, "Fact");
  if (p_.chkNegativos) s.sql += " AND (Fact.fac_tot < Fact.fac_ent)";
  s.sql += " GROUP BY Fact.fac_colab, Fact.Fac_cod, Fact.serie, Fact.Ejer, Fact.fac_est, Fact.Cli_Nif, Fact.Cli_Nom, "
           "Fact.fac_tot, Fact.Fac_ent, " + Nombre("DirAge");
  return s;
}

// ---- case-file statements ------------------------------------------------------------------

namespace {
const QString kClienteListado =
    QStringLiteral("CASE WHEN ISNULL(CabFac.fac_exp, 0) = 0 THEN CabFac.Cli_cod ELSE Expedien.exp_cli END");
}  // namespace

Sentencia FrmlemiLogica::Expedientes(const Leidos& l, bool marca) const {
  Sentencia s;
  // Innermost: every invoice with its case file (with make and model, only
  // case files whose plate has a vehicle record) and the client listed.
  QString fact = "SELECT CabFac.ejer, CabFac.serie, CabFac.Fac_cod, Expedien.Exp_ref, ";
  if (marca)
    fact += "CASE WHEN ISNULL(CabFac.fac_exp, 0) = 0 THEN ' ' ELSE " +
            db::concat({"RTRIM(LEFT(Expedien.Exp_des, 10))", "' - '", "RTRIM(LEFT(Referen.Ref_mar, 10))", "' - '",
                        "RTRIM(LEFT(Referen.Ref_ModTipo, 20))"}) +
            " END AS Exp_des, Referen.Ref_Bas AS Bastidor, ";
  else
    fact += "Expedien.Exp_des, ";
  fact += "CabFac.fac_ent, CabFac.fac_tot, " + kClienteListado +
          " AS codcli, CabFac.fac_est, CabFac.fac_estcon, CabFac.fac_fec, CabFac.fac_colab FROM CabFac ";
  fact += marca ? QStringLiteral("LEFT JOIN (Expedien INNER JOIN Referen ON Expedien.Exp_ref = Referen.Ref_cod) ON "
                                 "CabFac.Fac_Exp = Expedien.Exp_num ")
                : QStringLiteral("LEFT JOIN Expedien ON CabFac.fac_Exp = Expedien.Exp_num ");
  s.sql = "SELECT Agente.Cli_cod AS CodAge, " + Nombre("DirC") +
          " AS NomAge, exp.cli_nom, exp.Fac_cod, exp.Exp_ref, exp.Exp_des, exp.fac_ent, exp.fac_tot" +
          (marca ? QStringLiteral(", exp.Bastidor") : QString()) + " FROM (SELECT Fact.ejer, Fact.serie, Fact.fac_fec, "
          "Fact.fac_est, Fact.fac_estcon, Fact.Fac_cod, Fact.Exp_ref, " + Nombre("DirA") +
          " AS cli_nom, Fact.codcli, Fact.Exp_des, Fact.fac_ent, Fact.fac_tot, Fact.fac_colab" +
          (marca ? QStringLiteral(", Fact.Bastidor") : QString()) + " FROM (" + fact;
  TipoVenta(s, l, " WHERE ");
  s.sql += ") Fact INNER JOIN Clientes ON Fact.codcli = Clientes.Cli_cod " + Registro("Clientes", "DirA") +
           ") exp INNER JOIN Clientes Agente ON Agente.Cli_cod = exp.fac_colab " + Registro("Agente", "DirC") + "WHERE ";
  Rango(s, "exp.fac_fec", l.fec, true);
  Rango(s, "exp.Fac_cod", l.fac);
  Rango(s, "exp.codcli", l.cli);
  Rango(s, "exp.fac_colab", l.age);
  EstadoYAnio(s, l, "exp");
  // Invoices of other series or years are other invoices, even with equal numbers.
  s.sql += " GROUP BY Agente.Cli_cod, " + Nombre("DirC") +
           ", exp.cli_nom, exp.serie, exp.ejer, exp.Fac_cod, exp.Exp_ref, exp.Exp_des, exp.fac_ent, exp.fac_tot" +
           (marca ? QStringLiteral(", exp.Bastidor") : QString());
  return s;
}

Sentencia FrmlemiLogica::SinTasas(const Leidos& l) const {
  const bool tasas = MMain::ControlTasas == QLatin1String("S");
  Sentencia s;
  s.sql = "SELECT CabFac.fac_fec, CabFac.Fac_cod, CabFac.fac_Exp, Clientes.Cli_Nif, " + Nombre("DirCon") +
          " AS cli_nom, CabFac.fac_bas, " + Cuota() + " AS Fac_Cuo, " +
          (tasas ? QStringLiteral("(CabFac.fac_tot - CabFac.fac_rec)") : QStringLiteral("CabFac.fac_tot")) +
          " AS Fac_tot, (CabFac.fac_bas16 + CabFac.fac_bas18 + CabFac.fac_bas21) AS fac_bas16, "
          "(CabFac.fac_bas10 + CabFac.fac_bas8 + CabFac.fac_bas7) AS fac_bas7, CabFac.fac_bas4, CabFac.fac_bas0 "
          "FROM CabFac " + kCliente + Registro("Clientes", "DirCon") + "WHERE CabFac.fac_Colab >= ?";
  s.valores << l.age[0];
  EstadoYAnio(s, l, "CabFac");
  s.sql += " AND CabFac.fac_Colab <= ?";
  s.valores << l.age[1];
  Rango(s, "CabFac.Fac_cod", l.fac);
  Rango(s, "CabFac.Cli_cod", l.cli);
  Rango(s, "CabFac.fac_fec", l.fec);
  Rango(s, "CabFac.serie", l.ser);
  TipoVenta(s, l, " AND ");
  return s;
}

Sentencia FrmlemiLogica::SinTasasAgente(const Leidos& l) const {
  const bool tasas = MMain::ControlTasas == QLatin1String("S");
  Sentencia s;
  s.sql = "SELECT Fact.fac_fec, Fact.Fac_cod, Fact.fac_Exp, Fact.Cli_Nif, Fact.Cli_Nom, Fact.fac_bas, Fact.Fac_Cuo, "
          "Fact.fac_tot, Fact.fac_bas16, Fact.fac_bas7, Fact.fac_bas4, Fact.fac_bas0, Agente.Cli_cod AS CodAge, " +
          Nombre("DirAge") + " AS NomAge FROM (SELECT CabFac.ejer, CabFac.serie, CabFac.fac_est, CabFac.fac_estcon, "
          "CabFac.fac_fec, CabFac.Fac_cod, CabFac.fac_Exp, Clientes.Cli_Nif, " + Nombre("DirCon") +
          " AS cli_nom, CabFac.fac_bas, " + Cuota() + " AS Fac_Cuo, " +
          (tasas ? QStringLiteral("(CabFac.fac_tot - CabFac.fac_rec)") : QStringLiteral("CabFac.fac_tot")) +
          " AS Fac_tot, (CabFac.fac_bas16 + CabFac.fac_bas18 + CabFac.fac_bas21) AS fac_bas16, "
          "(CabFac.fac_bas10 + CabFac.fac_bas8 + CabFac.fac_bas7) AS fac_bas7, CabFac.fac_bas4, CabFac.fac_bas0, "
          "CabFac.fac_rec, CabFac.fac_colab FROM CabFac " + kCliente + Registro("Clientes", "DirCon");
  TipoVenta(s, l, " WHERE ");
  s.sql += ") Fact INNER JOIN Clientes Agente ON Fact.fac_colab = Agente.Cli_cod " + Registro("Agente", "DirAge") +
           "WHERE ";
  Rango(s, "Agente.Cli_cod", l.cli, true);
  Rango(s, "Fact.fac_colab", l.age);
  Rango(s, "Fact.Fac_cod", l.fac);
  Rango(s, "Fact.fac_fec", l.fec);
  EstadoYAnio(s, l, "Fact");
  s.sql += " GROUP BY Fact.serie, Fact.ejer, Fact.fac_fec, Fact.Fac_cod, Fact.fac_Exp, Fact.Cli_Nif, Fact.Cli_Nom, "
           "Fact.fac_bas, Fact.Fac_Cuo, Fact.fac_tot, Fact.fac_bas16, Fact.fac_bas7, Fact.fac_bas4, Fact.fac_bas0, "
           "Agente.Cli_cod, " + Nombre("DirAge");
  return s;
}

Sentencia FrmlemiLogica::Desglose(const Leidos& l) const {
  Sentencia s;
  s.sql = "SELECT Reg.Fac_cod, Reg.Exp_ref, Reg.Cli_Nom, Reg.Exp_Num, Reg.Exp_des, Reg.fac_bas, Reg.Fac_Ent, "
          "Reg.fac_tot, Reg.Suplido, Agente.Cli_cod AS CodAge, " + Nombre("DirAge") +
          " AS NomAge FROM (SELECT fact.ejer, fact.serie, fact.fac_fec, fact.fac_est, fact.fac_estcon, fact.Fac_cod, "
          "fact.Exp_ref, " + Nombre("DirCon") + " AS cli_nom, fact.Exp_Num, fact.Exp_des, fact.Suplido, fact.fac_bas, "
          "fact.fac_ent, fact.fac_tot, fact.fac_colab FROM (SELECT CabFac.ejer, CabFac.serie, CabFac.fac_est, "
          "CabFac.fac_estcon, CabFac.fac_fec, CabFac.fac_colab, CabFac.Fac_cod, Expedien.Exp_ref, Expedien.Exp_num, "
          "Expedien.Exp_des, CabFac.fac_bas, CabFac.fac_ent, CabFac.fac_tot, " +
          db::importes::redondeoSql("CabFac.fac_tot - CabFac.fac_ret - " + Cuota() + " - CabFac.fac_bas", 2) +
          " AS Suplido, " + kClienteListado +
          " AS codcli FROM CabFac LEFT JOIN Expedien ON Expedien.Exp_num = CabFac.fac_Exp";
  TipoVenta(s, l, " WHERE ");
  s.sql += ") fact INNER JOIN Clientes ON fact.codcli = Clientes.Cli_cod " + Registro("Clientes", "DirCon") +
           ") Reg INNER JOIN Clientes Agente ON Reg.fac_colab = Agente.Cli_cod " + Registro("Agente", "DirAge") +
           "WHERE ";
  Rango(s, "Agente.Cli_cod", l.cli, true);
  EstadoYAnio(s, l, "Reg");
  Rango(s, "Reg.fac_colab", l.age);
  Rango(s, "Reg.fac_fec", l.fec);
  Rango(s, "Reg.Fac_cod", l.fac);
  s.sql += " GROUP BY Reg.serie, Reg.ejer, Reg.Fac_cod, Reg.Exp_ref, Reg.Cli_Nom, Reg.Exp_Num, Reg.Exp_des, "
           "Reg.fac_bas, Reg.Fac_Ent, Reg.fac_tot, Reg.Suplido, Agente.Cli_cod, " + Nombre("DirAge");
  return s;
}

// ---- the run -----------------------------------------------------------------------------

bool FrmlemiLogica::Prepara(Sentencia& s) {
  Leidos l;
  if (!Lee(l)) return false;
  const bool agente = p_.chkAgrAgente;
  if (!p_.chkExpe && !p_.ChkEntregas) {
    if (agente) {
      s = PorAgente(l);
      informe_ = "SqlemifacAgr.rpt";
    } else if (p_.chkAgrCli) {
      s = TotalesCliente(l);
      informe_ = "lemisqlAgrCli.rpt";
    } else {
      s = Zerorivu(l);
      informe_ = p_.chkTotCli ? "lemitotsql.rpt" : "lemisql.rpt";
    }
  } else if (!p_.chkExpe) {
    s = agente ? EntregasAgente(l) : Entregas(l);
    informe_ = agente ? "SqlemiFEntAgr.rpt" : "SqlemiFEnt.rpt";
  } else if (p_.chKDesglose) {
    s = Desglose(l);
    informe_ = "SQLemifExDet.rpt";
  } else if (p_.chkSuplid) {
    s = agente ? SinTasasAgente(l) : SinTasas(l);
    informe_ = "SQLemifConta.rpt";
  } else if (p_.chkMarca) {
    s = Expedientes(l, true);
    informe_ = p_.chkBastidor ? "SQLemifExAgrApa.rpt" : "SQLemifExAgr.rpt";
  } else {
    s = Expedientes(l, false);
    informe_ = "SQLemifExAgr.rpt";
  }
  const QString t = Tabla() + ".";
  const QString base = QStringList{t + "serie", t + "fac_cod"}.join(",");
  QString orden = p_.Lstorden == 1 ? t + "cli_nom," + base : p_.Lstorden == 2 ? t + "cli_cod," + base : base;
  if (agente) orden = (p_.Lstorden == 2 ? t + "CodAge," : t + "Fac_colab,") + orden;
  orden_ = orden;
  return true;
}

FrmlemiLogica::Resultado FrmlemiLogica::ImprimeListado(bool preliminar, bool soloTabla, QWidget* padre) {
  Sentencia s;
  if (!Prepara(s)) return Resultado::Detenido;
  VaciaFormulas();
  const bool lista = !p_.chkExpe && !p_.ChkEntregas && !p_.chkAgrAgente && !p_.chkAgrCli;
  if (lista) {
    AnadeFormula("IGIC", FormulaIgic());
    AnadeFormula("Filtro", p_.txtConce);
  }
  LlenaTabla(Tabla(), s.sql, s.valores);
  if (soloTabla) return Resultado::Tabla;
  const QString item = TiposVenta().value(p_.CmbIntra);
  const QString descripcion = item.left(1).trimmed().isEmpty() ? QString() : item.mid(item.indexOf('-'));
  AnadeFormula("empresa", FormulaEmpresa());
  AnadeFormula("EstadoSiNo", p_.chkEstado ? "N" : "S");
  AnadeFormula(p_.chkExpe ? "erango" : "rango", Periodo(p_.r.fec[0], p_.r.fec[1]) + "    " + descripcion);
  if (p_.comentarioElegido >= 0 && p_.comentarioElegido < p_.txtComentario.size() &&
      !p_.txtComentario[p_.comentarioElegido].isEmpty()) {
    const bool fecha = p_.txtFPago.isValid() && p_.txtFPago.year() > 1900;
    AnadeFormula("moneda", p_.txtComentario[p_.comentarioElegido] + "  " +
                               (fecha ? p_.txtFPago.toString("dd/MM/yyyy") : QString()));
  }
  const bool hecho = Imprime()(Tabla(), informe_, preliminar, padre, orden_);
  if (!p_.txtComentario.isEmpty()) GuardaComentarios();
  PonValoresIniciales();
  return hecho ? Resultado::Impreso : Resultado::SinSalida;
}

bool FrmlemiLogica::VistaPrevia() {
  if (ImprimeListado(true, true) != Resultado::Tabla) return false;
  listados::VistaPrevia v;
  v.titulo = QString::fromUtf8("Vista Previa Emisión Zerorivu");
  v.consulta = "SELECT Fac_cod AS Duderea,Serie,Fac_fec AS [Fecha Duderea],Fac_est AS Est,Cli_nif AS Nif,"
               "Cli_nom AS Nombre,Suplido AS Suplidos,Fac_biva AS [Base Duderea],Fac_cuo AS Iva,Fac_ret AS Reten,"
               "Fac_tot AS Total FROM " + Tabla() + " ORDER BY Fac_fec";
  v.courier = true;
  if (p_.chkEstado) v.ocultaColumna = "3";
  MuestraVistaPrevia()(v);
  return true;
}

}  // namespace listados
