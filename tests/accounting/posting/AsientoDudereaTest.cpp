// The journal entry of one invoice on an accounting database and a company
// database: the lines written (account, sides, rate, base, keys, numbers),
// collections, due-date entries, the check that every entry balances, the
// lookups of a posting and the two posting reports.
#include "accounting/DiarioPrueba.h"
#include "accounting/posting/ClsContabilizaF.h"
#include "accounting/posting/ModTrasContaBrelt.h"
#include "foundation/EnganchesComunes.h"
#include "foundation/TorRCom.h"
#include "ini/Ansi.h"
#include "paths/Paths.h"

#include <QDir>
#include <QProcess>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <set>

namespace {

struct Fila {
  int asiento, lin;
  QString cuenta;
  double debe, haber, iva, base;
  QString clave;
  bool operator==(const Fila& o) const {
    return lin == o.lin && cuenta == o.cuenta && qAbs(debe - o.debe) < 0.001 && qAbs(haber - o.haber) < 0.001 &&
           qAbs(iva - o.iva) < 0.001 && qAbs(base - o.base) < 0.001 && clave == o.clave;
  }
};
// Lines compared without the entry number (asiento 0 in the tables).
void PrintTo(const Fila& f, std::ostream* os) {
  *os << "{" << f.lin << " " << f.cuenta.toStdString() << " D" << f.debe << " H" << f.haber << " iva" << f.iva
      << " base" << f.base << " '" << f.clave.toStdString() << "'}";
}

using Valores = std::map<QString, QVariant>;

class AsientoTest : public diario_prueba::Conta {
 protected:
  ClsContabilizaF p;
  ContextoAsiento c;
  int numero = 0;

  void SetUp() override {
    Conta::SetUp();
    mensajes.allowUnscripted();
    servidor.createCatalog("TnEmp1");
    MMain::ConexionEmpresa = servidor.connectionString("TnEmp1");
    {
      db::Connection e(MMain::ConexionEmpresa);
      testing_support::ejecutaScript(e, "data/scripsF/TablasEmpFac.sql");
    }
    MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
    // The company list (series, banks) on the main connection.
    servidor.createCatalog("empresas");
    MMain::ConexionEmpresas = servidor.connectionString("empresas");
    MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
    testing_support::ejecutaScript(MMain::ConexionPrincipal(), "data/catalogs/empresas.sql");
    MMain::CodEmpresa = 1;
    MMain::ConexionContaEmisor = MMain::ConexionConta;
    MMain::EmpresaIgic = false;
    MMain::ControlTasas = "N";
    p.TApli = "C";
    p.GesProv = "N";
    p.DigitosCta = 10;
    p.TCtaIva = "4770000000";
    p.TTituloSup = "SUPLIDOS";
    p.Edicion2020 = false;
  }
  void TearDown() override {
    MMain::ConexionBDEmpresa().close();
    MMain::ConexionPrincipal().close();
    MMain::ConexionEmpresas.clear();
    MMain::EmpresaIgic = false;
    MMain::ControlTasas.clear();
    Conta::TearDown();
  }

  // Invoice A/<n> with the given header columns; the context filled from it.
  db::RecordsetPtr factura(const Valores& v, double suplidos = 0) {
    ++numero;
    QStringList cols{"Serie", "Ejer", "Fac_cod", "Cli_cod", "Fac_fec"};
    db::Params vals{"A", 2021, numero, 1, QDateTime(QDate(2021, 3, 15), QTime(0, 0))};
    for (const auto& [k, x] : v) {
      cols << k;
      vals << x;
    }
    QStringList marcas;
    for (int i = 0; i < cols.size(); ++i) marcas << "?";
    MMain::ConexionBDEmpresa().execute("INSERT INTO CabFac (" + cols.join(",") + ") VALUES (" + marcas.join(",") + ")",
                                       vals);
    auto rs = MMain::ConexionBDEmpresa().query("SELECT * FROM CabFac WHERE Serie='A' AND Ejer=2021 AND Fac_cod=?",
                                               {numero});
    const auto n = [&](const QString& col) { return rs->value(col).toDouble(); };
    c.Limpia();
    c.NumDuderea = "A/" + QString::number(numero);
    c.FecDuderea = QDate(2021, 3, 15);
    c.CtaCliente = p.GesProv == "S" ? "4000000001" : "4300000001";
    c.DesAsiento = (p.GesProv == "S" ? "S/FRA.- " : "N/FRA.- ") + c.NumDuderea;
    c.CtaContrapartida = p.GesProv == "S" ? "6000000000" : "7050000000";
    c.CtaSuplidos = "5550000000";
    c.CtaCobro = "5700000000";
    c.TituloCuenta = "CLIENTE UNO";
    c.NifCliente = "12345678Z";
    c.RetCliente = "15";
    for (const char* t : {"21", "18", "16", "10", "8", "7", "4", "0"}) c.TotBase += n(QString("fac_bas") + t);
    for (const char* t : {"21", "18", "16", "10", "8", "7", "4"}) {
      c.TotCuota += n(QString("fac_cuo") + t);
      c.TotRecargo += n(QString("fac_rec") + t);
    }
    c.TotRetencion = n("Fac_Ret");
    c.TotSuplidos = suplidos;
    return rs;
  }
  void lineaFactura(int lin, double iva, double base, double cuota, double rec, double ret, const QString& ctaImp,
                    int sup = 0, double tli = 0, const QString& ctaTasa = QString()) {
    MMain::ConexionBDEmpresa().execute(
        "INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_lin, fac_iva, Fac_biva, Fac_cuo, Fac_rec, fac_ret, Fac_can, "
        "Fac_tli, Fac_sup, Fac_ctaimp, Fac_ctatasa) VALUES ('A', 2021, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?)",
        {numero, lin, iva, base, cuota, rec, ret, tli, sup, ctaImp, ctaTasa});
  }
  // Posts the invoice's entry; true when it was kept.
  bool contabiliza(const db::Recordset& f, ClsDiario& d, const QString& tipoIva = "1", bool noDeducible = false,
                   double prorrata = 0, const QString& rect = "N") {
    if (!d.Fecha.isValid()) d.Fecha = c.FecDuderea;
    d.CliNif = c.NifCliente;
    EjercicioDelAsiento ejer(c);
    p.GrabaApuntesDuderea(c, f, rect, tipoIva, p.TDesVtas, d, p.TDesTasas, noDeducible, p.TApli, prorrata,
                          prorrata != 0 ? "1" : "");
    return p.ConfirmaAsientoDuderea(d, 2021, "A", numero);
  }
  bool contabiliza(const db::Recordset& f, const QString& tipoIva = "1") {
    ClsDiario d;
    return contabiliza(f, d, tipoIva);
  }
  // The lines of an entry, in order.
  std::vector<Fila> filas(std::int32_t asiento) {
    auto rs = bd->query("SELECT dia_asien, dia_lin, dia_cuent, dia_debe, dia_haber, dia_iva, dia_basei, dia_clop "
                        "FROM diario WHERE dia_asien = ? AND ejer = 2021 ORDER BY dia_lin",
                        {asiento});
    std::vector<Fila> r;
    for (; !rs->eof(); rs->moveNext())
      r.push_back({rs->value(0).toInt(), rs->value(1).toInt(), rs->value(2).toString(), rs->value(3).toDouble(),
                   rs->value(4).toDouble(), rs->value(5).toDouble(), rs->value(6).toDouble(),
                   TorRCom::TextoNoNulo(rs->value(7))});
    return r;
  }
  // Every entry of the journal balances to the cent.
  void cuadran() {
    auto rs = bd->query("SELECT dia_asien, SUM(dia_debe), SUM(dia_haber) FROM diario GROUP BY dia_asien");
    for (; !rs->eof(); rs->moveNext())
      EXPECT_NEAR(rs->value(1).toDouble(), rs->value(2).toDouble(), 0.001) << "asiento " << rs->value(0).toInt();
  }
};

using F = Fila;

TEST_F(AsientoTest, SaleAndSupplierWithVatAndWithholding) {
  auto f = factura({{"fac_bas21", 100}, {"fac_cuo21", 21}, {"fac_br21", 100}, {"fac_ret21", 15}, {"Fac_Ret", 15}});
  ClsDiario d;
  ASSERT_TRUE(contabiliza(*f, d));
  EXPECT_EQ(filas(d.Asto), (std::vector<Fila>{{0, 1, "4300000001", 106, 0, 0, 0, ""},
                                              {0, 2, "7050000000", 0, 100, 0, 0, ""},
                                              {0, 3, "4770000000", 0, 21, 21, 100, ""},
                                              {0, 4, "4730000000", 15, 0, 15, 100, ""}}));
  EXPECT_EQ(valor("SELECT dia_descr FROM diario WHERE dia_asien = ? AND dia_lin = 1", {d.Asto}).toString(),
            "N/FRA.- A/1");
  EXPECT_EQ(valor("SELECT dia_descr FROM diario WHERE dia_asien = ? AND dia_lin = 2", {d.Asto}).toString(),
            "N/FRA.- A/1 CLIENTE UNO");
  EXPECT_EQ(valor("SELECT dia_tipofac FROM diario WHERE dia_asien = ? AND dia_lin = 3", {d.Asto}).toString(), "F1");

  // The same invoice of a company that posts its invoices as supplier invoices.
  p.GesProv = "S";
  p.TCtaIva = "472000000?";
  auto g = factura({{"fac_bas21", 100}, {"fac_cuo21", 21}, {"fac_br21", 100}, {"fac_ret21", 15}, {"Fac_Ret", 15}});
  ClsDiario e;
  ASSERT_TRUE(contabiliza(*g, e));
  EXPECT_EQ(filas(e.Asto), (std::vector<Fila>{{0, 1, "4000000001", 0, 106, 0, 0, ""},
                                              {0, 2, "6000000000", 100, 0, 0, 0, ""},
                                              {0, 3, "4720000021", 21, 0, 21, 100, ""},
                                              {0, 4, "4751000000", 0, 15, 15, 100, ""}}));
  EXPECT_EQ(valor("SELECT dia_descr FROM diario WHERE dia_asien = ? AND dia_lin = 1", {e.Asto}).toString(),
            "S/FRA.- A/2");
  cuadran();
}

TEST_F(AsientoTest, ProrrataOnAPurchase) {
  p.GesProv = "S";
  p.TCtaIva = "472000000?";
  auto f = factura({{"fac_bas21", 100}, {"fac_cuo21", 21}});
  ClsDiario d;
  d.Prorra = "S";
  ASSERT_TRUE(contabiliza(*f, d, "1", false, 40));
  EXPECT_EQ(filas(d.Asto), (std::vector<Fila>{{0, 1, "4000000001", 0, 121, 0, 0, ""},
                                              {0, 2, "6000000000", 112.6, 0, 0, 0, ""},
                                              {0, 3, "4720000021", 8.4, 0, 21, 100, ""}}));
  EXPECT_EQ(valor("SELECT dia_PorProrra FROM diario WHERE dia_asien = ? AND dia_lin = 3", {d.Asto}).toDouble(), 40);
}

TEST_F(AsientoTest, IncomeBreakdownLastLineTakesTheRounding) {
  p.TDesVtas = true;
  auto f = factura({{"fac_bas21", 100.01}, {"fac_cuo21", 21}});
  c.TotBase = 100.005;
  for (int i = 1; i <= 3; ++i) lineaFactura(i, 21, 33.335, 7.00035, 0, 0, "705000000" + QString::number(i));
  ClsDiario d;
  ASSERT_TRUE(contabiliza(*f, d));
  const auto r = filas(d.Asto);
  ASSERT_EQ(r.size(), 7u);
  EXPECT_EQ(r[0], (F{0, 1, "4300000001", 121.01, 0, 0, 0, ""}));
  EXPECT_EQ(r[1], (F{0, 2, "7050000003", 0, 33.34, 0, 0, ""}));
  EXPECT_EQ(r[2], (F{0, 3, "7050000002", 0, 33.34, 0, 0, ""}));
  EXPECT_EQ(r[3], (F{0, 4, "7050000001", 0, 33.33, 0, 0, ""}));
  EXPECT_EQ(valor("SELECT dia_Punt FROM diario WHERE dia_asien = ? AND dia_lin = 5", {d.Asto}).toString(), "S");
  cuadran();
}

TEST_F(AsientoTest, WithholdingsOfTwoGroupsAddUpToTheTotal) {
  p.TDesVtas = true;
  auto f = factura({{"fac_bas21", 47.5}, {"fac_cuo21", 9.98}, {"fac_bas10", 47.5}, {"fac_cuo10", 4.75},
                    {"fac_br21", 47.5}, {"fac_br10", 47.5}, {"Fac_Ret", 14.25}});
  lineaFactura(1, 21, 47.5, 9.975, 0, 7.125, "");
  lineaFactura(2, 10, 47.5, 4.75, 0, 7.125, "");
  ClsDiario d;
  ASSERT_TRUE(contabiliza(*f, d));
  EXPECT_EQ(filas(d.Asto), (std::vector<Fila>{{0, 1, "4300000001", 95.48, 0, 0, 0, ""},
                                              {0, 2, "7050000000", 0, 95, 0, 0, ""},
                                              {0, 3, "4770000000", 0, 4.75, 10, 47.5, ""},
                                              {0, 4, "4730000000", 7.13, 0, 15, 47.5, ""},
                                              {0, 5, "4770000000", 0, 9.98, 21, 47.5, ""},
                                              {0, 6, "4730000000", 7.12, 0, 15, 47.5, ""}}));
}

TEST_F(AsientoTest, ByAccountLastRowTakesTheVatLeft) {
  p.TDesVtas = true;
  auto f = factura({{"fac_bas21", 100}, {"fac_cuo21", 20.99}, {"fac_bas10", 100.1}, {"fac_cuo10", 10.01}});
  lineaFactura(1, 21, 100, 21, 0, 0, "");
  lineaFactura(2, 10, 100.1, 10.01, 0, 0, "");
  ClsDiario d;
  ASSERT_TRUE(contabiliza(*f, d));
  EXPECT_EQ(filas(d.Asto), (std::vector<Fila>{{0, 1, "4300000001", 231.1, 0, 0, 0, ""},
                                              {0, 2, "7050000000", 0, 200.1, 0, 0, ""},
                                              {0, 3, "4770000000", 0, 10.01, 10, 100.1, ""},
                                              {0, 4, "4770000000", 0, 20.99, 21, 100, ""}}));
}

// The outlays line locks the whole entry unless its account begins with
// "7"; the lines are the same whether the lock is written with them or
// after them, and the next entry of the same journal object is not locked.
TEST_F(AsientoTest, OutlaysLockTheWholeEntryOnly) {
  for (const char* cta : {"5550000000", "7590000000"}) {
    auto f = factura({{"fac_bas21", 100}, {"fac_cuo21", 21}}, 50);
    c.CtaSuplidos = cta;
    ClsDiario d;
    ASSERT_TRUE(contabiliza(*f, d));
    const auto r = filas(d.Asto);
    ASSERT_EQ(r.size(), 4u) << cta;
    EXPECT_EQ(r[3].cuenta, cta);
    EXPECT_EQ(cuenta("diario WHERE dia_asien = ? AND Dia_BloqueoFac = 'S'", {d.Asto}),
              QString(cta).startsWith('7') ? 0 : 4)
        << cta;
    EXPECT_FALSE(d.BloqueoPrevisto);
  }
}

TEST_F(AsientoTest, OutlaysAlonePostedOutsideTheClientTotal) {
  p.TCtblSup = true;
  auto f = factura({}, 50);
  ClsDiario d;
  ASSERT_TRUE(contabiliza(*f, d));
  EXPECT_EQ(filas(d.Asto), (std::vector<Fila>{{0, 1, "5550000000", 50, 0, 0, 0, ""},
                                              {0, 2, "5550000000", 0, 50, 0, 0, ""}}));
  EXPECT_EQ(valor("SELECT dia_descr FROM diario WHERE dia_asien = ? AND dia_lin = 1", {d.Asto}).toString(),
            "N/FRA.- A/1 SUPLIDOS");
  EXPECT_EQ(cuenta("diario WHERE dia_asien = ? AND Dia_BloqueoFac = 'S'", {d.Asto}), 2);
  EXPECT_EQ(valor("SELECT may_titulo FROM mayor WHERE may_cuenta = '5550000000'").toString(), "SUPLIDOS");

  // With a base: the client's line leaves the outlays out.
  auto g = factura({{"fac_bas21", 100}, {"fac_cuo21", 21}}, 50);
  ClsDiario e;
  ASSERT_TRUE(contabiliza(*g, e));
  const auto r = filas(e.Asto);
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0], (F{0, 1, "4300000001", 121, 0, 0, 0, ""}));
  EXPECT_EQ(r[3], (F{0, 4, "5550000000", 50, 0, 0, 0, ""}));
  EXPECT_EQ(r[4], (F{0, 5, "5550000000", 0, 50, 0, 0, ""}));
}

// A client total of 0 without the outlays account: every line is still
// written as a line of its own, and the entry balances.
TEST_F(AsientoTest, ClientTotalZeroWithoutTheOutlaysAccount) {
  p.TCtblSup = false;
  auto f = factura({{"fac_bas21", 100}, {"fac_cuo21", 21}}, -121);
  ClsDiario d;
  ASSERT_TRUE(contabiliza(*f, d));
  const auto r = filas(d.Asto);
  ASSERT_GE(r.size(), 2u);
  std::set<int> lineas;
  double debe = 0, haber = 0;
  for (const Fila& x : r) {
    lineas.insert(x.lin);
    debe += x.debe;
    haber += x.haber;
  }
  EXPECT_EQ(lineas.size(), r.size());
  EXPECT_NEAR(debe, haber, 0.005);
  for (const Fila& x : r) EXPECT_NE(x.cuenta, "4300000001") << "no client line for a total of 0";
}

TEST_F(AsientoTest, TwoRatesOnOneAccountOrOneAccountPerRate) {
  auto f = factura({{"fac_bas21", 100}, {"fac_cuo21", 21}, {"fac_bas10", 50}, {"fac_cuo10", 5}});
  ClsDiario d;
  ASSERT_TRUE(contabiliza(*f, d));
  auto r = filas(d.Asto);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[2], (F{0, 3, "4770000000", 0, 26, 31, 150, "C"}));  // more than one base: "C"

  p.TCtaIva = "4770000000?";
  auto g = factura({{"fac_bas21", 100}, {"fac_cuo21", 21}, {"fac_bas10", 50}, {"fac_cuo10", 5}});
  ClsDiario e;
  ASSERT_TRUE(contabiliza(*g, e));
  r = filas(e.Asto);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[2], (F{0, 3, "4770000021", 0, 21, 21, 100, "C"}));
  EXPECT_EQ(r[3], (F{0, 4, "4770000110", 0, 5, 10, 50, "C"}));

  // A farmer (VAT type 4) of a company in supplier mode: compensations.
  p.GesProv = "S";
  p.TCtaIva = "472000000?";
  p.DigitosCta = 9;
  auto h = factura({{"fac_bas21", 100}, {"fac_cuo21", 12}, {"fac_bas10", 100}, {"fac_cuo10", 10.5}});
  ClsDiario a;
  ASSERT_TRUE(contabiliza(*h, a, "4"));
  r = filas(a.Asto);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[2], (F{0, 3, "472000012", 12, 0, 12, 100, "X"}));
  EXPECT_EQ(r[3], (F{0, 4, "472000105", 10.5, 0, 10.5, 100, "X"}));
  EXPECT_EQ(valor("SELECT dia_tipofac FROM diario WHERE dia_asien = ? AND dia_lin = 3", {a.Asto}).toString(), "F6");
}

// The operation key the posting sets by its table is the one stored: more
// than one base "C", "2" under the cash criterion, "I" for a sale not subject
// or of services to another EU state.
TEST_F(AsientoTest, LaClaveDeOperacionDelTraspasoEsLaQueSeGuarda) {
  const struct {
    const char* caso;
    const char* criCP;
    const char* intra;
    bool dosBases;
    const char* clave;
  } casos[] = {{"dos bases", "", "", true, "C"},
               {"criterio de caja", "Z", "", true, "2"},
               {"no sujeta", "", "Z", false, "I"},
               {"servicios a la UE", "", "S", false, "I"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    Valores v{{"fac_bas21", 100.05}, {"fac_cuo21", 21.01}};
    if (k.dosBases) {
      v["fac_bas10"] = 50.05;
      v["fac_cuo10"] = 5.01;
    }
    auto f = factura(v);
    ClsDiario d;
    d.CriCP = k.criCP;
    d.Intra = k.intra;
    ASSERT_TRUE(contabiliza(*f, d));
    bool vista = false;
    for (const Fila& l : filas(d.Asto))
      if (!vista && l.cuenta.startsWith("477")) {
        vista = true;
        EXPECT_EQ(l.clave, k.clave);
        EXPECT_NEAR(l.haber, k.dosBases ? 26.02 : 21.01, 0.001);
      }
    EXPECT_TRUE(vista);
  }
}

// The posting's key is the VAT lines' only: the withholding line written after
// them takes none.
TEST_F(AsientoTest, LaClaveDelTraspasoNoPasaALaRetencion) {
  auto f = factura({{"fac_bas21", 100.05}, {"fac_cuo21", 21.01}, {"fac_bas10", 50.05}, {"fac_cuo10", 5.01},
                    {"fac_br21", 100.05}, {"fac_ret21", 15.01}, {"Fac_Ret", 15.01}});
  ClsDiario d;
  ASSERT_TRUE(contabiliza(*f, d));
  QStringList claves;
  for (const Fila& l : filas(d.Asto)) claves << l.cuenta.left(3) + ":" + l.clave;
  EXPECT_EQ(claves.join(" ").toStdString(), "430: 705: 477:C 473:");
  cuadran();
}

TEST_F(AsientoTest, IgicRateBands) {
  MMain::EmpresaIgic = true;
  p.TCtaIva = "4770000000?";
  const struct {
    const char* base;
    const char* cuota;
    double cuotaValor;
    double tipo;
    const char* cuenta;
  } casos[] = {{"fac_bas18", "fac_cuo18", 13.5, 13.5, "4770000135"}, {"fac_bas18", "fac_cuo18", 14.99, 13.5, "4770000135"},
               {"fac_bas18", "fac_cuo18", 15, 15, "4770000015"},     {"fac_bas18", "fac_cuo18", 13, 13, "4770000013"},
               {"fac_bas16", "fac_cuo16", 9.5, 9.5, "4770000095"},   {"fac_bas8", "fac_cuo8", 6.5, 6.5, "4770000065"},
               {"fac_bas8", "fac_cuo8", 5, 5, "4770000005"},         {"fac_bas7", "fac_cuo7", 2, 2, "4770000002"}};
  for (const auto& k : casos) {
    auto f = factura({{k.base, 100}, {k.cuota, k.cuotaValor}});
    ClsDiario d;
    ASSERT_TRUE(contabiliza(*f, d)) << k.cuotaValor;
    const auto r = filas(d.Asto);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[2], (F{0, 3, k.cuenta, 0, k.cuotaValor, k.tipo, 100, ""})) << k.base << " " << k.cuotaValor;
    EXPECT_EQ(valor("SELECT dia_clregesp FROM diario WHERE dia_asien = ? AND dia_lin = 3", {d.Asto}).toString(), "08");
  }
}

// The rate is the line's: on a base of 0,10 the rounded quota (0,01) would
// give 10 %. Lines of two rates in one slot leave the rate to the quota.
TEST_F(AsientoTest, IgicRateOfTheLines) {
  MMain::EmpresaIgic = true;
  p.TCtaIva = "4770000000?";
  const struct {
    const char *base, *cuota;
    std::vector<double> tipos;
    double tipo;
    const char* cuenta;
  } casos[] = {{"fac_bas18", "fac_cuo18", {13.5}, 13.5, "4770000135"},
               {"fac_bas8", "fac_cuo8", {6.5}, 6.5, "4770000065"},
               {"fac_bas18", "fac_cuo18", {13.5, 15}, 13, "4770000013"}};
  for (const auto& k : casos) {
    auto f = factura({{k.base, 0.1}, {k.cuota, 0.01}});
    int lin = 0;
    for (double t : k.tipos) lineaFactura(++lin, t, 0.1 / double(k.tipos.size()), 0, 0, 0, "");
    ClsDiario d;
    ASSERT_TRUE(contabiliza(*f, d)) << k.tipo;
    const auto r = filas(d.Asto);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[2], (F{0, 3, k.cuenta, 0, 0.01, k.tipo, 0.1, ""})) << k.tipo;
  }
}

TEST_F(AsientoTest, ReverseChargeInSupplierModeIsLogged) {
  QTemporaryDir raiz;
  paths::setRoot(raiz.path());
  QDir().mkpath(paths::local("C:\\Tornalw"));
  ClsContabilizaF::BorraInformeISP("ContabilizaISP.txt");
  p.GesProv = "S";
  p.TCtaIva = "472000000?";
  auto f = factura({{"fac_bas21", 100}});
  ClsDiario d;
  d.Intra = "I";
  ASSERT_TRUE(contabiliza(*f, d));
  EXPECT_EQ(filas(d.Asto), (std::vector<Fila>{{0, 1, "4000000001", 0, 100, 0, 0, ""},
                                              {0, 2, "6000000000", 100, 0, 0, 0, ""},
                                              {0, 3, "4720000021", 0, 0, 21, 100, ""},
                                              {0, 4, "4770000021", 0, 0, 21, 100, "I"}}));
  QFile log(paths::local("C:\\Tornalw\\ContabilizaISP.txt"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QByteArray esperado = ansi::encode(
      " Contabilización de zerorivu\r\n"
      "\r\n"
      "Zerorivu contabilizadas con INVERSIÓN DE SUJETO PASIVO.\r\n"
      "Revise los siguientes apuntes y ponga el % de IVA Correcto.\r\n"
      "\r\n"
      "    Duderea         Asiento \r\n"
      " -------------    ----------- \r\n"
      "        A/1                " + QString::number(d.Asto) + "\r\n");
  EXPECT_EQ(log.readAll(), esperado);
  paths::setRoot(QString());
}

TEST_F(AsientoTest, CollectionInTheEntryOrOnItsOwnDate) {
  p.AnotaCobro = true;
  auto f = factura({{"fac_bas21", 100}, {"fac_cuo21", 21}, {"fac_br21", 100}, {"fac_ret21", 15}, {"Fac_Ret", 15}});
  ClsDiario d;
  {
    d.Fecha = c.FecDuderea;
    EjercicioDelAsiento ejer(c);
    p.GrabaApuntesDuderea(c, *f, "N", "1", false, d, false, false, "C", 0, "");
    p.AnotaCobroDuderea(c, true, d);
    ASSERT_TRUE(p.ConfirmaAsientoDuderea(d, 2021, "A", numero));
  }
  auto r = filas(d.Asto);
  ASSERT_EQ(r.size(), 6u);
  EXPECT_EQ(r[4], (F{0, 5, "4300000001", 0, 106, 0, 0, ""}));
  EXPECT_EQ(r[5], (F{0, 6, "5700000000", 106, 0, 0, 0, ""}));
  EXPECT_EQ(valor("SELECT dia_descr FROM diario WHERE dia_asien = ? AND dia_lin = 6", {d.Asto}).toString(),
            "COBRO DUDEREA Nº A/1");

  p.FecCobro = QDate(2021, 4, 2);
  auto g = factura({{"fac_bas21", 100}, {"fac_cuo21", 21}, {"fac_br21", 100}, {"fac_ret21", 15}, {"Fac_Ret", 15}});
  ClsDiario e;
  {
    e.Fecha = c.FecDuderea;
    EjercicioDelAsiento ejer(c);
    p.GrabaApuntesDuderea(c, *g, "N", "1", false, e, false, false, "C", 0, "");
    const std::int32_t factura = e.Asto;
    p.AnotaCobroDuderea(c, true, e);
    ASSERT_TRUE(p.ConfirmaAsientoDuderea(e, 2021, "A", numero));
    EXPECT_NE(e.Asto, factura);
    EXPECT_EQ(filas(factura).size(), 4u);
    EXPECT_EQ(cuenta("diario WHERE dia_asien = ? AND dia_NumAsto = ? AND dia_fecha = ?",
                     {e.Asto, factura, contabilidad::FechaSql(QDate(2021, 4, 2))}),
              2);
  }
  r = filas(e.Asto);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0], (F{0, 5, "4300000001", 0, 106, 0, 0, ""}));
  EXPECT_EQ(r[1], (F{0, 6, "5700000000", 106, 0, 0, 0, ""}));
  cuadran();
}

TEST_F(AsientoTest, ThreeDueDatesGiveThreeEntries) {
  bd->execute("INSERT INTO Mayor (may_cuenta, may_titulo) VALUES ('4300000001', 'CLIENTE UNO')");
  for (int i = 0; i < 3; ++i)
    bd->execute("INSERT INTO Vencim (Ven_Num, Ven_plazo, Ven_Carte, Ven_Eje, Ven_ven, ven_cta_08, ven_contra_08, "
                "ven_impore, Ven_FecLiq) VALUES (77, ?, 'C', 2021, ?, '4300000001', '5700000000', ?, ?)",
                {i + 1, contabilidad::FechaSql(QDate(2021, 6 - i, 1)), 40.005 + i,
                 contabilidad::FechaSql(i == 0 ? QDate(2021, 2, 2) : QDate())});
  ContextoAsiento k;
  k.TipoFpa = "C";
  k.CtaCobro = "5700000000";
  k.CtaCliente = "4300000001";
  ClsDiario w;
  w.NumVen = 77;
  w.Asto = 5;
  w.Duderea = "A/9";
  w.Pagofecha = QDate(2021, 3, 20);
  p.AnotaCobroCriterioCaja(k, w, "C");
  w.Confirma();
  const auto asientos = bd->query("SELECT dia_asien, MIN(dia_fecha) FROM diario GROUP BY dia_asien ORDER BY 2");
  std::vector<std::int32_t> n;
  for (; !asientos->eof(); asientos->moveNext()) n.push_back(asientos->value(0).toInt());
  ASSERT_EQ(n.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const double importe = TorRCom::Redondea(40.005 + (2 - i), 2);
    EXPECT_EQ(filas(n[i]), (std::vector<Fila>{{0, 1, "4300000001", 0, importe, 0, 0, ""},
                                              {0, 2, "5700000000", importe, 0, 0, 0, ""}}));
  }
  EXPECT_EQ(valor("SELECT dia_descr FROM diario WHERE dia_asien = ? AND dia_lin = 2", {n[0]}).toString(),
            "COBRO N/FRA. Nº A/9 CLIENTE UNO");
  EXPECT_EQ(valor("SELECT dia_NumAsto FROM diario WHERE dia_asien = ? AND dia_lin = 1", {n[0]}).toInt(), 5);
  // The settlement date is kept where it was set.
  EXPECT_EQ(contabilidad::FechaLeida(valor("SELECT Ven_FecLiq FROM Vencim WHERE Ven_plazo = 1")), QDate(2021, 2, 2));
  EXPECT_EQ(contabilidad::FechaLeida(valor("SELECT Ven_FecLiq FROM Vencim WHERE Ven_plazo = 2")), QDate(2021, 3, 20));
  EXPECT_EQ(cuenta("Vencim WHERE Ven_MedioCobro = 'CONTADO' AND Ven_ultimo = 'C'"), 3);
  cuadran();
}

// Every combination of side and options on an invoice with two rates,
// surcharge, withholding and outlays gives entries that balance.
TEST_F(AsientoTest, EveryOptionGivesABalancedEntry) {
  int casos = 0;
  for (const char* gesProv : {"N", "S"})
    for (bool desVtas : {false, true})
      for (bool desTasas : {false, true})
        for (bool ctblSup : {false, true}) {
          p.GesProv = gesProv;
          p.TCtaIva = p.GesProv == "S" ? "472000000?" : "4770000000";
          p.TDesVtas = desVtas;
          p.TDesTasas = desTasas;
          p.TCtblSup = ctblSup;
          auto f = factura({{"fac_bas21", 100}, {"fac_cuo21", 21}, {"fac_rec21", 5.2}, {"fac_br21", 100},
                            {"fac_ret21", 15}, {"fac_bas10", 50}, {"fac_cuo10", 5}, {"fac_rec10", 0.7},
                            {"fac_br10", 50}, {"fac_ret10", 7.5}, {"Fac_Ret", 22.5}},
                           30);
          lineaFactura(1, 21, 100, 21, 5.2, 15, "7050000001");
          lineaFactura(2, 10, 50, 5, 0.7, 7.5, "");
          lineaFactura(3, 0, 0, 0, 0, 0, "", 1, 30, "5550000009");
          ClsDiario d;
          EXPECT_TRUE(contabiliza(*f, d)) << gesProv << desVtas << desTasas << ctblSup;
          ++casos;
        }
  EXPECT_EQ(casos, 16);
  cuadran();
  EXPECT_EQ(MMain::ConexionBDEmpresa().query("SELECT COUNT(*) FROM ErrContables")->value(0).toInt(), 0);
}

TEST_F(AsientoTest, AnEntryThatDoesNotBalanceIsNotKept) {
  // Header quotas that do not add up to the invoice's VAT.
  auto f = factura({{"fac_bas21", 100}, {"fac_cuo21", 21}});
  c.TotCuota = 22;
  ClsDiario d;
  EXPECT_FALSE(contabiliza(*f, d));
  EXPECT_EQ(cuenta("diario"), 0);
  auto rs = MMain::ConexionBDEmpresa().query("SELECT Serie, NFac, Tipo, Motivo FROM ErrContables");
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->value(1).toInt(), numero);
  EXPECT_EQ(rs->value(2).toString(), "I");
  EXPECT_TRUE(rs->value(3).toString().contains("no está cuadrado"));
  EXPECT_EQ(MMain::Ejercicio, "2021");
  EXPECT_EQ(c.TotBase, 0);

  // Outlays alone with a VAT nothing posts: refused, and the outlays account
  // it had to make goes with it.
  p.TCtblSup = true;
  auto g = factura({}, 50);
  c.TotCuota = 5;
  ClsDiario e;
  EXPECT_FALSE(contabiliza(*g, e));
  EXPECT_EQ(cuenta("diario"), 0);
  EXPECT_EQ(cuenta("mayor WHERE may_cuenta = '5550000000'"), 0);
}

TEST_F(AsientoTest, NonDeductibleYearAndThe2020Edition) {
  // The income line takes the VAT that the VAT line leaves out; the VAT line's
  // base includes it and it has no rate. The 2020 edition leaves CuoFac at 0.
  for (bool edicion2020 : {false, true}) {
    p.Edicion2020 = edicion2020;
    auto g = factura({{"fac_bas21", 100}, {"fac_cuo21", 21}});
    ClsDiario e;
    ASSERT_TRUE(contabiliza(*g, e, "1", true));
    EXPECT_EQ(filas(e.Asto), (std::vector<Fila>{{0, 1, "4300000001", 121, 0, 0, 0, ""},
                                                {0, 2, "7050000000", 0, 121, 0, 0, ""},
                                                {0, 3, "4770000000", 0, 0, 0, 121, ""}}));
    EXPECT_EQ(valor("SELECT dia_cuotaf FROM diario WHERE dia_asien = ? AND dia_lin = 3", {e.Asto}).toDouble(),
              edicion2020 ? 0 : 21);
  }
}

TEST_F(AsientoTest, EstimationProgramAccountsAndOutlaysOnly) {
  p.TApli = "O";
  auto f = factura({{"fac_bas10", 100}, {"fac_cuo10", 10}});
  ClsDiario d;
  ASSERT_TRUE(contabiliza(*f, d));
  const auto r = filas(d.Asto);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[2], (F{0, 3, "4770000021", 0, 10, 10, 100, ""}));  // the account of slot 1's rate

  p.TCtblSup = true;
  auto g = factura({}, 50);
  ClsDiario e;
  ASSERT_TRUE(contabiliza(*g, e));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM diario WHERE dia_asien = ? AND dia_cuent LIKE '477%' AND dia_supli = 50",
                  {e.Asto})
                .toInt(),
            1);
  EXPECT_EQ(cuenta("diario WHERE dia_asien = ? AND Dia_BloqueoFac = 'S'", {e.Asto}), 0);  // never locked
}

TEST_F(AsientoTest, EntryOfTheYearBeforeReadsTheInvoiceLines) {
  bd->execute("INSERT INTO Diario (ejer, dia_asien, dia_lin, dia_cuent) VALUES (2020, 1, 1, '1290000000')");
  p.TDesVtas = true;
  auto f = factura({{"fac_bas21", 100}, {"fac_cuo21", 21}});
  lineaFactura(1, 21, 100, 21, 0, 0, "7050000001");
  c.EjerAsiento = "2020";
  ClsDiario d;
  d.Fecha = c.FecDuderea;
  {
    EjercicioDelAsiento ejer(c);
    EXPECT_EQ(MMain::Ejercicio, "2020");
    p.GrabaApuntesDuderea(c, *f, "N", "1", true, d, false, false, "C", 0, "");
    ASSERT_TRUE(p.ConfirmaAsientoDuderea(d, 2021, "A", numero));
  }
  EXPECT_EQ(MMain::Ejercicio, "2021");
  EXPECT_EQ(cuenta("diario WHERE ejer = 2020 AND dia_asien = ?", {d.Asto}), 3);
  EXPECT_EQ(cuenta("diario WHERE ejer = 2020 AND dia_cuent = '7050000001' AND dia_haber = 100"), 1);
}

TEST_F(AsientoTest, PaymentUnderTheCashCriterionMarksPaymentDueDatesOnly) {
  bd->execute("INSERT INTO Vencim (Ven_Num, Ven_plazo, Ven_Carte, Ven_Eje, Ven_ven, ven_impore) VALUES "
              "(5, 1, 'P', 2021, ?, 100), (5, 1, 'C', 2021, ?, 100)",
              {contabilidad::FechaSql(QDate(2021, 5, 1)), contabilidad::FechaSql(QDate(2021, 5, 1))});
  ContextoAsiento k;
  k.TipoFpa = "C";
  k.CtaCobro = "5700000000";
  ClsDiario w;
  w.NumVen = 5;
  w.Pagofecha = QDate(2021, 3, 20);
  p.AnotaCobroCriterioCaja(k, w, "P");
  w.Confirma();
  EXPECT_EQ(cuenta("diario"), 0);
  EXPECT_EQ(cuenta("Vencim WHERE Ven_MedioCobro = 'CONTADO' AND Ven_Carte = 'P'"), 1);
  EXPECT_EQ(cuenta("Vencim WHERE Ven_MedioCobro = 'CONTADO'"), 1);
}

TEST_F(AsientoTest, EntryYearHeldDuringTheInvoiceOnly) {
  c.EjerAsiento = "2020";
  c.TotBase = 5;
  {
    EjercicioDelAsiento e(c);
    EXPECT_EQ(MMain::Ejercicio, "2020");
  }
  EXPECT_EQ(MMain::Ejercicio, "2021");
  EXPECT_EQ(c.TotBase, 0);
  EXPECT_EQ(c.EjerAsiento, "2020");  // text members stay until the next invoice
  try {
    EjercicioDelAsiento e(c);
    throw std::runtime_error("x");
  } catch (const std::exception&) {
  }
  EXPECT_EQ(MMain::Ejercicio, "2021");
  c.SubClaveRetencion = "01";
  c.Limpia();
  EXPECT_TRUE(c.SubClaveRetencion.isEmpty());
  EXPECT_EQ(c.TipoFpa, "C");
}

TEST_F(AsientoTest, SiiKeys) {
  auto f = factura({{"Fac_NumRecti", "A/7"}});
  const struct {
    bool igic;
    const char* tipoIva;
    const char* criCP;
    const char* rect;
    const char* tipofact;
    const char* regimen;
  } casos[] = {{false, "1", "", "N", "F1", "01"}, {true, "1", "", "N", "F1", "08"}, {true, "4", "", "N", "F6", "02"},
               {false, "4", "Z", "N", "F6", "07"}, {false, "1", "", "S", "R4", "01"}};
  for (const auto& k : casos) {
    MMain::EmpresaIgic = k.igic;
    ClsDiario d;
    d.CriCP = k.criCP;
    p.AsignaClavesSII(*f, d, k.tipoIva, k.rect);
    EXPECT_EQ(d.Tipofact, k.tipofact);
    EXPECT_EQ(d.ClRegEspecial, k.regimen);
    if (QString(k.rect) == "S") {
      EXPECT_EQ(d.Tiporecti, "I");
      EXPECT_EQ(d.FacRect, "A/7");
    }
  }
  const struct {
    double iva;
    const char* ctaCv;
    const char* intra;
    const char* desglose;
  } desgloses[] = {{21, "7050000000", "", "P"}, {21, "7000000000", "", "E"}, {0, "7000000000", "S", "P"},
                   {0, "7000000000", "I", "E"}};
  for (const auto& k : desgloses) {
    ClsDiario d;
    d.PorIva = k.iva;
    d.Cta_Cv = k.ctaCv;
    d.Intra = k.intra;
    p.AsignaClavesSII(*f, d, "1", "N");
    EXPECT_EQ(d.DesgloseTO, k.desglose);
  }
  ClsDiario d;
  d.DesgloseTO = "X";
  p.Edicion2020 = true;
  p.AsignaClavesSII(*f, d, "1", "N");
  EXPECT_EQ(d.DesgloseTO, "X");
}

TEST_F(AsientoTest, LookupsOfAPosting) {
  EXPECT_EQ(ClsContabilizaF::EjercicioAsiento(QDate(2021, 6, 30), true, QDate(2021, 7, 1), QDate()), "2020");
  EXPECT_EQ(ClsContabilizaF::EjercicioAsiento(QDate(2021, 7, 1), true, QDate(2021, 7, 1), QDate()), "2021");
  EXPECT_EQ(ClsContabilizaF::EjercicioAsiento(QDate(2021, 6, 30), false, QDate(2021, 7, 1), QDate()), "2021");

  factura({});
  p.MarcaDudereaContabilizada(numero, "A", 2021, "T");
  auto rs = MMain::ConexionBDEmpresa().query("SELECT Fac_EstCon, Fac_EstCGtos FROM CabFac WHERE Fac_cod = ?", {numero});
  EXPECT_EQ(rs->value(0).toString(), "C");
  EXPECT_EQ(rs->value(1).toString(), "T");

  db::RecordsetPtr may;
  bd->execute("INSERT INTO mayor (may_cuenta, may_titulo, may_fpago) VALUES ('4300000001', 'UNO', 1)");
  p.AbreCuentaMayor(may, "4300000001");
  ASSERT_FALSE(may->eof());
  EXPECT_EQ(may->value("may_titulo").toString(), "UNO");
  p.AbreCuentaMayor(may, "4300000002");
  EXPECT_TRUE(may->eof());

  QString tipo = "C";
  p.TipoFormaPago("1", tipo);
  EXPECT_EQ(tipo, "A");
  tipo = "C";
  p.TipoFormaPago("9", tipo);
  EXPECT_EQ(tipo, "C");

  // Posted but not sent to the SII, then sent.
  bd->execute("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fact, dia_nif, CierreI) VALUES "
              "(2021, 3, 1, '4770000000', 'A/5', 'X1', NULL)");
  EXPECT_FALSE(p.EnviadaSII(false, "X1", "A/5"));
  bd->execute("UPDATE diario SET CierreI = ? WHERE dia_asien = 3", {contabilidad::FechaSql(QDate(2021, 4, 1))});
  EXPECT_TRUE(p.EnviadaSII(false, "X1", "A/5 "));
  EXPECT_FALSE(p.EnviadaSII(true, "X1", "A/5"));
}

TEST_F(AsientoTest, CentresClientsAndTheirAccounts) {
  MMain::ConexionPrincipal().execute(
      "INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Centro) VALUES (2021, 1, 'A', 3), (2020, 1, 'B', 4)");
  EXPECT_EQ(p.CentroSerie("A"), "3");
  EXPECT_EQ(p.CentroSerie("B"), "001");  // no row in the working year

  db::Connection r(MMain::ConexionComun);
  r.execute("INSERT INTO EmpConta (emp_cod, Apli, emp_niv_08, emp_regpr2) VALUES (7, 'C', 10, 'S'), (8, 'C', 10, NULL)");
  p.TEmpCon = 7;
  EXPECT_TRUE(p.CentrosPorSerie());
  p.TEmpCon = 8;
  EXPECT_FALSE(p.CentrosPorSerie());

  r.execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, dir_nom, Dir_Pais) VALUES ('B1', 0, 'UNO', 'ES'), "
            "('B2', 0, 'DOS', 'ES'), ('B3', 0, 'TRES', 'ES')");
  MMain::ConexionBDEmpresa().execute(
      "INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_Nom, Cli_ban, Cli_cta) VALUES "
      "(123, 'B1', 0, 'UNO', '12345678', '901234567890'), (123456, 'B2', 0, 'DOS', '1234567A', '901234567890'), "
      "(124, 'B3', 0, 'TRES', NULL, NULL)");
  const auto busca = [&](int cliente) {
    db::RecordsetPtr rs;
    p.AbreCliente(rs, cliente, 0);
    EXPECT_FALSE(rs->eof()) << cliente;
    return p.BuscaCuentaCliente(*rs);
  };
  EXPECT_EQ(busca(123), "4300000123");
  EXPECT_EQ(valor("SELECT may_fpago FROM mayor WHERE may_cuenta = '4300000123'").toString().trimmed(), "2");
  EXPECT_EQ(busca(123), "4300000123");  // found by its tax id
  // Found as the client windows find it: a ledger that pads its accounts
  // with blanks gives the account itself.
  bd->execute("UPDATE mayor SET may_cuenta = '4300000123 ' WHERE may_cuenta = '4300000123'");
  EXPECT_EQ(busca(123), "4300000123");
  bd->execute("UPDATE mayor SET may_cuenta = '4300000123' WHERE may_nif = 'B1'");
  EXPECT_EQ(Mayor::SiguienteCuenta(MMain::ConexionConta, "430", 10), "4300000124");
  EXPECT_EQ(busca(123456), "4300000124");
  EXPECT_EQ(valor("SELECT may_fpago FROM mayor WHERE may_cuenta = '4300000124'").toString().trimmed(), "1");

  // Supplier mode: an account of group 410 is found, a missing one made in 400.
  p.GesProv = "S";
  bd->execute("INSERT INTO mayor (may_cuenta, may_nif) VALUES ('4100000009', 'B1')");
  EXPECT_EQ(busca(123), "4100000009");
  EXPECT_EQ(busca(124), "4000000124");

  // An account that cannot be made (longer than the ledger's) is no account.
  p.GesProv = "N";
  bd->execute("DELETE FROM mayor WHERE may_nif = 'B2'");
  bd->execute("INSERT INTO mayor (may_cuenta) VALUES ('430000000099')");
  EXPECT_EQ(busca(123456), "");
  EXPECT_EQ(cuenta("mayor WHERE may_nif = 'B2'"), 0);
}

// Two workstations post invoices of one company into one accounting company
// at the same time: every entry gets a number of its own and balances, and
// every invoice is marked posted.
TEST_F(AsientoTest, TwoWorkstationsPostAtOnce) {
  const int porPuesto = 6;
  for (int i = 0; i < 2 * porPuesto; ++i) {
    factura({{"fac_bas21", 100 + i}, {"fac_cuo21", TorRCom::Redondea((100 + i) * 0.21, 2)}});
    lineaFactura(1, 21, 60, 12.6, 0, 0, "7050000001");
    lineaFactura(2, 21, 40 + i, TorRCom::Redondea((40 + i) * 0.21, 2), 0, 0, "7050000002");
  }
  std::vector<std::unique_ptr<QProcess>> puestos;
  for (int i = 0; i < 2; ++i) {
    puestos.push_back(std::make_unique<QProcess>());
    puestos.back()->start(PUESTO_ASIENTO, {MMain::ConexionConta, MMain::ConexionEmpresa,
                                           QString::number(1 + i * porPuesto), QString::number(porPuesto)});
  }
  std::set<int> asientos;
  for (auto& proceso : puestos) {
    ASSERT_TRUE(proceso->waitForFinished(240000));
    EXPECT_EQ(proceso->exitCode(), 0) << proceso->readAllStandardError().toStdString();
    for (const QByteArray& l : proceso->readAllStandardOutput().split('\n')) {
      const auto partes = l.trimmed().split(' ');
      if (partes.size() != 2) continue;
      asientos.insert(partes[0].toInt());
      asientos.insert(partes[1].toInt());
    }
  }
  EXPECT_EQ(int(asientos.size()), 4 * porPuesto);
  // Client, two income and two VAT lines; two collection lines.
  EXPECT_EQ(cuenta("diario"), 2 * porPuesto * 7);
  cuadran();
  EXPECT_EQ(MMain::ConexionBDEmpresa().query("SELECT COUNT(*) FROM CabFac WHERE Fac_EstCon = 'C'")->value(0).toInt(),
            2 * porPuesto);
}

TEST_F(AsientoTest, PostingReportsByteForByte) {
  QTemporaryDir raiz;
  paths::setRoot(raiz.path());
  const QString ruta = "C:\\Datos\\ConfigCuentas.txt";
  QDir().mkpath(paths::local("C:\\Datos"));
  QDir().mkpath(paths::local("C:\\Tornalw"));
  ClsContabilizaF::CreaInformeCuentas(ruta);
  ClsContabilizaF::AnaFError(ruta, "705000000001", "12", "La cuenta con nivel contable erroneo.");
  ClsContabilizaF::AnaFError(ruta, "7050000", "1234567", "La cuenta no está creada en el mayor.");
  ClsContabilizaF::CreaInformeCuentas(ruta);  // anew each time
  ClsContabilizaF::AnaFError(ruta, "705000000001", "12", "La cuenta con nivel contable erroneo.");
  ClsContabilizaF::AnaFError(ruta, "7050000", "1234567", "La cuenta no está creada en el mayor.");
  QFile f(paths::local(ruta));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray(" Errores de Configuraci\xf3n en Cuentas Contables\r\n"
                                    "\r\n"
                                    "    Cuenta   C. Conc.                     Error                \r\n"
                                    " ----------- -------- --------------------------------------------- \r\n"
                                    " 05000000001     12   La cuenta con nivel contable erroneo.\r\n"
                                    "     7050000 234567   La cuenta no est\xe1 creada en el mayor.\r\n"));

  ClsContabilizaF::BorraInformeISP("ContabilizaISP.txt");
  ClsContabilizaF::AnotaInformeISP(70000, "A/12345678901");
  ClsContabilizaF::AnotaInformeISP(3, "B/1");
  QFile isp(paths::local("C:\\Tornalw\\ContabilizaISP.txt"));
  ASSERT_TRUE(isp.open(QIODevice::ReadOnly));
  EXPECT_EQ(isp.readAll(), QByteArray(" Contabilizaci\xf3n de zerorivu\r\n"
                                      "\r\n"
                                      "Zerorivu contabilizadas con INVERSI\xd3N DE SUJETO PASIVO.\r\n"
                                      "Revise los siguientes apuntes y ponga el % de IVA Correcto.\r\n"
                                      "\r\n"
                                      "    Duderea         Asiento \r\n"
                                      " -------------    ----------- \r\n"
                                      " 2345678901            70000\r\n"
                                      "        B/1                3\r\n"));
  isp.close();
  // Shown with the desktop's program only while it exists.
  QStringList abiertos;
  ComunF::GanchosComunes().AbreDocumento = [&](const QString& fichero) {
    abiertos << fichero;
    return true;
  };
  ClsContabilizaF::MuestraInformeISP();
  ClsContabilizaF::BorraInformeISP("ContabilizaISP.txt");
  ClsContabilizaF::MuestraInformeISP();
  ComunF::GanchosComunes().AbreDocumento = nullptr;
  EXPECT_EQ(abiertos, QStringList{isp.fileName()});
  EXPECT_FALSE(QFile::exists(paths::local("C:\\Tornalw\\ContabilizaISP.txt")));
  paths::setRoot(QString());
}

}  // namespace
