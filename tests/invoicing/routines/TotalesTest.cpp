// Totals of an invoice by VAT (or IGIC) rate: the filing table, the two
// rounding modes, the client of the special regime, fee mode, payments on
// account; stored on the header and read back on the test's engine.

#include "support/EmpresaPrueba.h"
#include "invoicing/routines/RutComu.h"
#include "invoicing/routines/LineasSencillas.h"

#include <map>

using namespace RutComu;

TEST(TotalesDuderea, CadaTipoVaASuTramoSegunLaTablaDeLaEmpresa) {
  struct Caso {
    std::optional<double> iva;
    bool igic, regimen;
    std::optional<Tramo> tramo;
  };
  const Caso casos[] = {
      {21, false, false, T21}, {12, false, false, T21}, {10, false, false, T10}, {10, false, true, T18},
      {10.5, false, true, T10}, {18, false, false, T18}, {16, false, false, T16}, {9, false, false, T16},
      {8, false, false, T8},   {8.5, false, false, T8},  {7, false, false, T7},   {7.5, false, false, T7},
      {4, false, false, T4},   {0, false, false, T0},    {5, false, false, {}},  {-21, false, false, {}},
      {{}, false, false, {}},  {13, true, false, T18},   {13.5, true, false, T18}, {15, true, false, T18},
      {9, true, false, T16},   {9.5, true, false, T16},  {5, true, false, T8},   {7, true, false, T8},
      {6.5, true, false, T8},  {2, true, false, T7},     {3, true, false, T7},   {0, true, false, T0},
      {21, true, false, {}},   {20, true, false, {}},    {4, true, false, {}},   {10, true, true, {}},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(TramoDeTipo(c.iva, c.igic, c.regimen), c.tramo)
        << (c.iva ? *c.iva : -999) << " igic " << c.igic << " regimen " << c.regimen;
}

TEST(TotalesDuderea, AcumulaSobreLoQueTraeElRegistroYAsignaElTotal) {
  TotalesDuderea t;
  t.Bas = 10;
  t.Tot = 999;
  AcumulaTotales({{1, 21.0, 100, 0, 0, 0, 100}}, {}, t);
  EXPECT_DOUBLE_EQ(t.Bas, 110);
  EXPECT_DOUBLE_EQ(t.CuoT[T21], 21);
  EXPECT_DOUBLE_EQ(t.Tot, 131);  // 110 + 21, not added to the 999 it held
}

TEST(TotalesDuderea, CampoPorNombreDeColumna) {
  TotalesDuderea t;
  t.BasT[T16] = 1;
  t.CuoT[T21] = 2;
  t.BrT[T0] = 3;
  t.Tot = 4;
  EXPECT_EQ(CampoTotales(t, "Bas16"), 1);
  EXPECT_EQ(CampoTotales(t, "cuo21"), 2);
  EXPECT_EQ(CampoTotales(t, "BR0"), 3);
  EXPECT_EQ(CampoTotales(t, "tot"), 4);
  EXPECT_THROW(CampoTotales(t, "cuo0"), std::out_of_range);
  EXPECT_THROW(CampoTotales(t, "bas5"), std::out_of_range);
}

namespace {

struct Linea {
  double can, iva, biva;
  double ret = 0, rec = 0, cdto = 0;
  std::int32_t concepto = 1;
  double tli() const { return biva + cdto; }
};

struct CasoBD {
  const char* nombre;
  bool igic = false, tasas = false, gesProv = false, redondeo = false;
  const char* tiva = "1";
  std::vector<Linea> lineas;
  std::map<QString, double> esperado;  // the other amounts are 0
  double entregas = 0;
};

QStringList columnasImporte() {
  QStringList c = {"bas", "dto", "rec", "ret", "tot", "ent"};
  for (int tipo : kTipoTramo) {
    for (const char* g : {"bas", "cuo", "rec", "ret", "br"}) {
      if (tipo == 0 && (QString(g) == "cuo" || QString(g) == "rec")) continue;
      c << QString(g) + QString::number(tipo);
    }
  }
  return c;
}

}  // namespace

TEST(TotalesDuderea, ReglasDeLasTablasGuardadasEnLaCabeceraYLeidasDeNuevo) {
  const std::vector<CasoBD> casos = {
      {"tres lineas de 0,07 al 21 sumando", false, false, false, false, "1",
       {{1, 21, 0.07}, {1, 21, 0.07}, {1, 21, 0.07}},
       {{"bas", 0.21}, {"bas21", 0.21}, {"cuo21", 0.0441}, {"tot", 0.25}}},
      {"tres lineas de 0,07 al 21 redondeando cada linea", false, false, false, true, "1",
       {{1, 21, 0.07}, {1, 21, 0.07}, {1, 21, 0.07}},
       {{"bas", 0.21}, {"bas21", 0.21}, {"cuo21", 0.03}, {"tot", 0.24}}},
      {"tipos del regimen especial en sus tramos", false, false, false, false, "1",
       {{1, 12, 100}, {1, 9, 100}, {1, 10.5, 100}, {1, 8.5, 100}, {1, 7.5, 100}},
       {{"bas", 500}, {"bas21", 100}, {"cuo21", 12}, {"bas16", 100}, {"cuo16", 9}, {"bas10", 100},
        {"cuo10", 10.5}, {"bas8", 100}, {"cuo8", 8.5}, {"bas7", 100}, {"cuo7", 7.5}, {"tot", 547.5}}},
      {"cliente de tipo 4 con gestion de proveedores", false, false, true, false, "4",
       {{1, 12, 100, 2.24}, {1, 10, 100, 1}, {1, 4, 100, 1}, {1, 0, 100, 1}, {1, 21, 50}},
       {{"bas", 450}, {"ret", 5.24}, {"bas21", 150}, {"cuo21", 22.5}, {"ret21", 2.24}, {"br21", 112},
        {"bas18", 100}, {"cuo18", 10}, {"ret18", 1}, {"br18", 110}, {"bas4", 100}, {"cuo4", 4}, {"ret4", 1},
        {"br4", 100}, {"bas0", 100}, {"ret0", 1}, {"br0", 100}, {"tot", 450 + 36.5 - 5.24}}},
      {"el mismo cliente sin gestion de proveedores", false, false, false, false, "4",
       {{1, 12, 100, 2.24}, {1, 10, 100, 1}},
       {{"bas", 200}, {"ret", 3.24}, {"bas21", 100}, {"cuo21", 12}, {"ret21", 2.24}, {"br21", 100},
        {"bas10", 100}, {"cuo10", 10}, {"ret10", 1}, {"br10", 100}, {"tot", 200 + 22 - 3.24}}},
      {"modo tasas: la tasa por unidades en el total", false, true, false, false, "1",
       {{3, 21, 10, 0, 1.5}},
       {{"bas", 10}, {"rec", 4.5}, {"bas21", 10}, {"cuo21", 2.1}, {"rec21", 1.5}, {"tot", 16.6}}},
      {"sin modo tasas el recargo tal cual", false, false, false, false, "1",
       {{3, 21, 10, 0, 1.5}},
       {{"bas", 10}, {"rec", 1.5}, {"bas21", 10}, {"cuo21", 2.1}, {"rec21", 1.5}, {"tot", 13.6}}},
      {"el 5 por ciento sin IGIC no va a ningun tramo", false, false, false, false, "1",
       {{1, 5, 100, 0, 0, 10}},
       {{"bas", 110}, {"dto", 10}, {"tot", 100}}},
      {"IGIC", true, false, false, false, "1",
       {{1, 7, 100}, {1, 13.5, 100}, {1, 3, 100}, {1, 9.5, 100}, {1, 0, 100}, {1, 21, 100}, {1, 20, 100}},
       {{"bas", 700}, {"bas8", 100}, {"cuo8", 7}, {"bas18", 100}, {"cuo18", 13.5}, {"bas7", 100}, {"cuo7", 3},
        {"bas16", 100}, {"cuo16", 9.5}, {"bas0", 100}, {"tot", 733}}},
      {"lineas de abono y tipo negativo", false, false, false, false, "1",
       {{-2, 21, -50}, {1, -21, 10}},
       {{"bas", -40}, {"bas21", -50}, {"cuo21", -10.5}, {"tot", -50.5}}},
      {"concepto 9999 y cantidad 0 fuera; entregas aparte", false, false, false, false, "1",
       {{1, 21, 100, 0, 0, 0, 9999}, {0, 21, 100}},
       {{"ent", 30}},
       30},
  };
  empresa_prueba::Empresa e;
  const QStringList columnas = columnasImporte();
  int numero = 0;
  for (const CasoBD& c : casos) {
    SCOPED_TRACE(c.nombre);
    ++numero;
    MMain::EmpresaIgic = c.igic;
    MMain::ControlTasas = c.tasas ? "S" : "N";
    MMain::GestionProveedores = c.gesProv ? "S" : "N";
    MMain::EDudereaActiva = c.redondeo;
    e.cliente(numero, c.tiva);
    InsertaCabeceraDuderea(numero, "A", numero, QDate(2021, 5, 3), QDate(2021, 6, 3), 0, 1, {}, "", "", {}, {});
    int lin = 0;
    for (const Linea& l : c.lineas) {
      LineaDuderea r;
      r.serie = "A";
      r.ejer = 2021;
      r.Fac_cod = numero;
      r.Fac_Lin = ++lin;
      r.Con_cod = l.concepto;
      r.Fac_dia = QDate(2021, 5, 3);
      r.Fac_can = l.can;
      r.fac_iva = l.iva;
      r.Fac_biva = l.biva;
      r.fac_ret = l.ret;
      r.Fac_rec = l.rec;
      r.Fac_cdto = l.cdto;
      r.Fac_tli = l.tli();
      GrabaLineaDuderea(true, r);
    }
    if (c.entregas != 0)
      e.bd().execute("INSERT INTO Entregas (Ent_Cli, Ent_Lin, Ent_Importe, Ent_Fac, Ent_FacSer, Ent_FacEjer, Ent_Exp, "
                     "Ent_NAlb) VALUES (?,?,?,?,?,?,0,0)",
                     {numero, 1, c.entregas, numero, "A", 2021});
    ActualizaTotalesDuderea(numero, "A", 2021, false, "-1");
    auto rs = e.bd().query("SELECT * FROM CabFac WHERE Serie='A' AND Ejer=2021 AND Fac_cod=?", {numero});
    ASSERT_FALSE(rs->eof());
    for (const QString& col : columnas) {
      const auto it = c.esperado.find(col);
      const double esperado = it == c.esperado.end() ? 0 : it->second;
      EXPECT_NEAR(rs->value("fac_" + col).toDouble(), esperado, 1e-9) << col.toStdString();
    }
  }
}

TEST(TotalesDuderea, GuardarLasDejaSinRedondearYFijaLosEstados) {
  empresa_prueba::Empresa e;
  e.cliente(1);
  InsertaCabeceraDuderea(1, "A", 1, QDate(2021, 1, 4), QVariant(), 0, 1, {}, "", "", {}, {});
  e.bd().execute("UPDATE CabFac SET Fac_est='PAGADA', Fac_EstCon='C', Fac_EstCGtos='G'");
  for (int i = 1; i <= 3; ++i) {
    LineaDuderea r;
    r.serie = "A";
    r.ejer = 2021;
    r.Fac_cod = 1;
    r.Fac_Lin = i;
    r.Con_cod = 1;
    r.Fac_can = 1;
    r.fac_iva = 21;
    r.Fac_biva = r.Fac_tli = 0.07;
    GrabaLineaDuderea(true, r);
  }
  ActualizaTotalesDuderea(1, "A", 2021, false, "-1");
  EXPECT_NEAR(e.valor("SELECT fac_cuo21 FROM CabFac").toDouble(), 0.0441, 1e-12);
  EXPECT_EQ(e.valor("SELECT Fac_est FROM CabFac").toString(), "");
  EXPECT_EQ(e.valor("SELECT Fac_EstCon FROM CabFac").toString(), "N");
  EXPECT_EQ(e.valor("SELECT Fac_EstCGtos FROM CabFac").toString(), "G");  // "-1": untouched
  ActualizaTotalesDuderea(1, "A", 2021, true, "");
  EXPECT_EQ(e.valor("SELECT Fac_EstCon FROM CabFac").toString(), "C");
  EXPECT_EQ(e.valor("SELECT Fac_EstCGtos FROM CabFac").toString(), "");
  // Another invoice's key matches nothing and raises nothing.
  EXPECT_NO_THROW(ActualizaTotalesDuderea(2, "A", 2021, false, "-1"));
}

// The total stored to its cents: 1,02 at 21 % and 1,03 at 10 % sum, in
// binary, to 2,3699...; the header keeps 2,37 itself (2,36 with each line's
// quota rounded: 0,21 + 0,10).
TEST(TotalesDuderea, ElTotalSeGuardaEnCentimos) {
  empresa_prueba::Empresa e;
  e.cliente(1);
  for (const auto& [redondeo, total] : {std::pair{false, 2.37}, {true, 2.36}}) {
    SCOPED_TRACE(redondeo);
    MMain::EDudereaActiva = redondeo;
    e.bd().execute("DELETE FROM LinFac");
    e.bd().execute("DELETE FROM CabFac");
    InsertaCabeceraDuderea(1, "A", 1, QDate(2021, 1, 4), QVariant(), 0, 1, {}, "", "", {}, {});
    lineas_sencillas::graba("A", 2021, 1, {{1.02, 21.0}, {1.03, 10.0}});
    ActualizaTotalesDuderea(1, "A", 2021, false, "-1");
    EXPECT_EQ(e.valor("SELECT Fac_Tot FROM CabFac").toDouble(), total);
    EXPECT_EQ(e.valor("SELECT Fac_Bas FROM CabFac").toDouble(), 2.05);
    EXPECT_EQ(e.valor("SELECT fac_bas21 FROM CabFac").toDouble(), 1.02);
    // the quota keeps its line's decimals unless each line's is rounded
    EXPECT_NEAR(e.valor("SELECT fac_cuo21 FROM CabFac").toDouble(), redondeo ? 0.21 : 0.2142, 1e-12);
  }
  MMain::EDudereaActiva = false;
}

// Only the total is rounded: the sums of the lines' amounts, discounts and
// bases keep what the lines add up to (0,10 + 0,20 as it comes; three bases
// of 10,005 of a company of 3 decimals are 30,015), the quotas their decimals.
TEST(TotalesDuderea, SoloElTotalSeRedondea) {
  TotalesDuderea t;
  //  can, iva, biva, cdto, ret, rec, tli
  AcumulaTotales({{1, 21.0, 0.1, 0.1, 0, 0, 0.2}, {1, 21.0, 0.2, 0.2, 0, 0, 0.4}, {1, 0.0, 0.2, 0, 0, 0, 0.2}}, {}, t);
  EXPECT_DOUBLE_EQ(t.Bas, 0.8);
  EXPECT_DOUBLE_EQ(t.Dto, 0.3);
  EXPECT_DOUBLE_EQ(t.BasT[T21], 0.3);
  EXPECT_DOUBLE_EQ(t.BasT[T0], 0.2);
  EXPECT_NEAR(t.CuoT[T21], 0.063, 1e-15);
  EXPECT_EQ(t.Tot, 0.56);  // 0,50 + 0,06
  TotalesDuderea u;
  AcumulaTotales({{1, 21.0, 10.005, 0, 0, 0, 10.005}, {1, 10.0, 10.005, 0, 0, 0, 10.005},
                  {1, 4.0, 10.005, 0, 0, 0, 10.005}},
                 {}, u);
  EXPECT_DOUBLE_EQ(u.Bas, 30.015);
  for (const Tramo b : {T21, T10, T4}) EXPECT_DOUBLE_EQ(u.BasT[b], 10.005);
  EXPECT_NEAR(u.Tot, 33.52, 1e-9);  // 30,02 + (2,10105 + 1,0005 + 0,4002 = 3,50175) 3,50
}

TEST(TotalesDuderea, ElClienteDelTipo4SeBuscaSoloCuandoHaceFalta) {
  empresa_prueba::Empresa e;
  e.cliente(5, "4");
  InsertaCabeceraDuderea(1, "A", 5, QDate(2021, 1, 4), QVariant(), 0, 1, {}, "", "", {}, {});
  EXPECT_TRUE(TipoIvaCliente(1, "A", 2021, 0));   // from the stored header
  EXPECT_TRUE(TipoIvaCliente(0, "A", 2021, 5));   // the client given
  EXPECT_FALSE(TipoIvaCliente(9, "A", 2021, 0));  // no header: no flag
  // A series with an apostrophe is a value, not SQL.
  EXPECT_FALSE(TipoIvaCliente(1, "A'", 2021, 0));
}
