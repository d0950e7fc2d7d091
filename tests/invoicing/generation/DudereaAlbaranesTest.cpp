// Invoicing of delivery notes and quotes: line amounts, the VAT-date guards,
// the renumbering of invoice lines, the run over a company (grouping,
// reference lines, merging, requested numbers, payments, long texts), its
// undoing on a failure and two workstations invoicing one series at once.
#include "invoicing/generation/EstadoAlbaran.h"
#include "invoicing/generation/MGenFac.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>
#include <set>

using empresa_prueba::Empresa;
using testing_support::ScriptedMessages;

namespace {

TEST(EstadoAlbaran, TextosDeEstadoYDeTipoDeVenta) {
  struct Caso {
    const char* tipo;
    int estado;
    const char* texto;
  };
  const Caso casos[] = {{"A", 0, "SIN DUDEREAR"}, {"P", 0, "PENDIENTE"},  {"A", 1, "DUDEREADO"},
                        {"P", 1, "DUDEREADO"},    {"P", 2, "RECHAZADO"},  {"P", 3, "EN ALBARAN"},
                        {"A", 7, "PENDIENTE"},    {"P", -1, "PENDIENTE"}};
  for (const Caso& c : casos) EXPECT_EQ(EstadoAlbaran::TextoEstado(c.tipo, c.estado), c.texto) << c.tipo << c.estado;
  EXPECT_EQ(EstadoAlbaran::EtiquetaTipoVenta(" "), "Operación Normal");
  EXPECT_EQ(EstadoAlbaran::EtiquetaTipoVenta("E"), "Entrega  Intrac.- C59-303 y 349");
  EXPECT_EQ(EstadoAlbaran::EtiquetaTipoVenta("X"), "Exportaciones - C60 - 303");
  EXPECT_EQ(EstadoAlbaran::EtiquetaTipoVenta("F"), "Otros / Zonas francas y depósitos");
  EXPECT_FALSE(EstadoAlbaran::EtiquetaTipoVenta("Q").has_value());
}

TEST(MGenFac, ImportesDeLinea) {
  struct Caso {
    double q, p, d, v;
    bool suplido;
    double k;
    bool reg4, redondeo;
    double bruto, dto, base, cuota, ret;
  };
  const Caso casos[] = {
      {3, 0.335, 10, 21, false, 0, false, true, 1.01, 0.1, 0.91, 0.19, 0},
      {3, 0.335, 10, 21, false, 0, false, false, 1.005, 0.1, 0.91, 0.1911, 0},
      {1, 100, 0, 12, false, 2, true, true, 100, 0, 100, 12, 2.24},
      {1, 100, 0, 21, false, 2, true, true, 100, 0, 100, 21, 2.00},
      {1, 100, 0, 12, false, 1, true, true, 100, 0, 100, 12, 1.00},
      {1, 100, 0, 10.5, false, 2, false, false, 100, 0, 100, 10.5, 2.00},  // not regime 4: base only
      {1, 50, 10, 21, true, 15, false, true, 50, 0, 0, 0, 0},              // an outlay
      // half cents of the withholding, as the invoice window's line gives them
      {1, 14.50, 0, 4, false, 15, false, false, 14.50, 0, 14.50, 0.58, 2.18},
      {1, 30.10, 0, 4, false, 15, false, false, 30.10, 0, 30.10, 1.204, 4.52},
  };
  for (const Caso& c : casos) {
    const auto r = MGenFac::CalculaImportes(c.q, c.p, c.d, c.v, c.suplido, c.k, c.reg4, c.redondeo, 2);
    EXPECT_NEAR(r.bruto, c.bruto, 1e-9) << c.p << " " << c.v;
    EXPECT_NEAR(r.descuento, c.dto, 1e-9) << c.p << " " << c.v;
    EXPECT_NEAR(r.base, c.base, 1e-9) << c.p << " " << c.v;
    EXPECT_NEAR(r.cuota, c.cuota, 1e-9) << c.p << " " << c.v;
    EXPECT_NEAR(r.retencion, c.ret, 1e-9) << c.p << " " << c.v << " " << c.k;
  }
  EXPECT_EQ(MGenFac::TextoReferencia("A", 5, QDate(2021, 2, 3), "1234ABC ", true),
            "ALBARAN Nº. 5  DE FECHA: 03/02/2021 MAT.: 1234ABC ");
  EXPECT_EQ(MGenFac::TextoReferencia("P", 12, QDate(2021, 11, 30), "X", false), "PRESUPUESTO Nº. 12  DE FECHA: 30/11/2021");
}

// A company with series A and B, and the helpers that write documents.
struct Dudereacion : ::testing::Test {
  Empresa e;
  ScriptedMessages m;

  void SetUp() override {
    serie("A", "A");
    serie("B", "B");
    MMain::DecimalesEmpresa = 2;
    MMain::DatosAuxAlbaran = true;
    MMain::ControlEmpleadosDuderea = true;
  }
  void TearDown() override {
    MMain::DecimalesEmpresa = 0;
    MMain::DatosAuxAlbaran = false;
    MMain::ControlEmpleadosDuderea = false;
  }
  void serie(const QString& s, const QString& tipo, int numfac = 0) {
    e.principal().execute(
        "INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES (2021,7,?,'S',?,?)",
        {s, numfac, tipo});
  }
  void cliente(int cod, double ret = 0, int tiva = 1, int pago = 0) {
    e.cliente(cod, QString::number(tiva));
    e.bd().execute("UPDATE Clientes SET Cli_Ret = ?, Cli_pago = ?, Age_cod = 3, Cli_bemp = 2 WHERE Cli_cod = ?",
                   {ret, pago, cod});
  }
  void albaran(int cod, int cli, const QString& serie, const QDate& f, const QVariant& tventa = QVariant(),
               const QString& tipo = "A", const QString& matricula = "") {
    e.bd().execute("INSERT INTO CabAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Serie, Cli_Cod, Alb_Fec, Alb_Estado, Alb_Marca, "
                   "Alb_NFac, Alb_EjerFac, Alb_CEmp, Alb_TVenta, Alb_TVentaTexto, Alb_Matricula) "
                   "VALUES (?,?,?,?,?,?,0,' ',0,0,0,?,'',?)",
                   {f.year(), tipo, cod, serie, cli, f, tventa, matricula});
  }
  void linea(int cod, int lin, const QString& des, double q, double p, double iva, int con = 0,
             const QString& tipo = "A", int ejer = 2021, int deslin = 0, int sup = 0, double dto = 0) {
    e.bd().execute("INSERT INTO LinAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Lin, con_cod, Alb_can, Alb_des, Alb_bas, "
                   "Alb_dto, Alb_iva, Alb_rec, Alb_tli, Alb_Sup, Alb_deslin, Alb_CEmp) "
                   "VALUES (?,?,?,?,?,?,?,?,?,?,0,?,?,?,0)",
                   {ejer, tipo, cod, lin, con, q, des, p, dto, iva, q * p, sup, deslin});
  }
  void entrega(int lin, int cli, int nalb, int ejer, double importe, int fac = 0) {
    e.bd().execute("INSERT INTO Entregas (Ent_Lin, Ent_Cli, Ent_NAlb, Ent_FacEjer, Ent_Fac, Ent_FacSer, Ent_Importe, "
                   "Ent_Exp, Ent_ET) VALUES (?,?,?,?,?,'',?,0,'E')",
                   {lin, cli, nalb, ejer, fac, importe});
  }
  ArgumentosGeneracion rango(const QString& tipo = "A") {
    ArgumentosGeneracion a;
    a.fecI = QDate(2020, 1, 1);
    a.fecF = QDate(2021, 12, 31);
    a.fecFac = QDate(2021, 6, 30);
    a.tipo = tipo;
    return a;
  }
  QStringList lineas(const QString& serie, int fac) {
    QStringList r;
    auto rs = e.bd().query("SELECT Fac_Lin, Fac_des, Fac_can FROM LinFac WHERE serie = ? AND Fac_cod = ? AND Ejer = 2021 "
                           "ORDER BY Fac_Lin",
                           {serie, fac});
    for (; !rs->eof(); rs->moveNext())
      r << rs->value(0).toString() + ":" + rs->value(1).toString() + ":" + QString::number(rs->value(2).toDouble());
    return r;
  }
};

TEST_F(Dudereacion, GuardasDeIvaPorFecha) {
  cliente(7);
  albaran(1, 7, "A", QDate(2021, 3, 1));
  linea(1, 1, "X", 1, 10, 21);
  linea(1, 2, "Y", 1, 10, 21);
  albaran(2, 7, "A", QDate(2021, 3, 1));
  linea(2, 1, "Z", 1, 10, 18);
  ArgumentosGeneracion a = rango();
  a.fecFac = QDate(2012, 8, 31);
  m.button(seam::Ok);
  EXPECT_FALSE(MGenFac::CompruebaIvaFecha(a));
  EXPECT_EQ(m.last().text,
            "No se puede duderear con fecha anterior al '01/09/2012'. \nTiene conceptos con tipo de IVA del 21% ó del 10%. ");
  a.albI = a.albF = 2;  // only 18 %
  EXPECT_TRUE(MGenFac::CompruebaIvaFecha(a));
  a.albI = 1;
  a.fecFac = QDate(2012, 9, 1);
  EXPECT_TRUE(MGenFac::CompruebaIvaFecha(a));
  // 21 and 18 together: refused whatever the date; the client range is not looked at.
  a.cliI = a.cliF = 99;
  m.button(seam::Ok);
  EXPECT_TRUE(MGenFac::CompruebaIvaMezclado(a));
  EXPECT_EQ(m.last().text, "No se puede duderear. \nHay conceptos con tipos de IVA anteriores y posteriores al 01/09/2012. ");
  // 21 and 4: 4 % has no class.
  e.bd().execute("UPDATE LinAlb SET Alb_iva = 4 WHERE Alb_Cod = 2");
  EXPECT_FALSE(MGenFac::CompruebaIvaMezclado(a));
  // Marked only: the unmarked documents do not count.
  e.bd().execute("UPDATE LinAlb SET Alb_iva = 8 WHERE Alb_Cod = 2");
  a.marcados = true;
  e.bd().execute("UPDATE CabAlb SET Alb_Marca = 'X' WHERE Alb_Cod = 2");
  EXPECT_FALSE(MGenFac::CompruebaIvaMezclado(a));
}

TEST_F(Dudereacion, RenumeraLasLineasConSusTextosLargos) {
  auto lin = [&](const QString& s, int fac, int l, int deslin = 0) {
    e.bd().execute("INSERT INTO LinFac (serie, ejer, Fac_cod, Fac_Lin, Fac_des, fac_deslin) VALUES (?,2021,?,?,'T',?)",
                   {s, fac, l, deslin});
  };
  lin("A", 12, 1);
  lin("A", 12, 2);
  lin("A", 12, 400000, 400000);
  e.bd().execute("INSERT INTO LinFacAux (serie, ejer, Fac_cod, Fac_Lin, Fac_des) VALUES ('A',2021,12,400000,'LARGO')");
  std::int32_t actual = 400000;
  MGenFac::RenumeraLineasAltas("A", 12, actual);
  EXPECT_EQ(actual, 3);
  EXPECT_EQ(lineas("A", 12), (QStringList{"1:T:0", "2:T:0", "3:T:0"}));
  EXPECT_EQ(e.valor("SELECT fac_deslin FROM LinFac WHERE serie='A' AND Fac_cod=12 AND Fac_Lin=3").toInt(), 3);
  EXPECT_EQ(e.valor("SELECT Fac_Lin FROM LinFacAux WHERE serie='A' AND Fac_cod=12").toInt(), 3);

  // The utilities' form: only invoices with a line above 15000.
  lin("A", 5, 1);
  lin("A", 5, 15001);
  lin("B", 7, 1);
  lin("B", 7, 3);
  std::int32_t cero = 0;
  MGenFac::RenumeraLineasAltas("", 0, cero);
  EXPECT_EQ(lineas("A", 5), (QStringList{"1:T:0", "2:T:0"}));
  EXPECT_EQ(lineas("B", 7), (QStringList{"1:T:0", "3:T:0"}));
  EXPECT_EQ(cero, 0);
}

// A description group re-created after the last line (its rows from 400000,
// the first with a stock article) renumbered as the invoice line save does:
// every row of the group names its first row by the new number, and the
// movement follows its row.
TEST_F(Dudereacion, RenumeracionConservaGruposYMovimientos) {
  e.concepto(12, "K");
  auto lin = [&](int l, int con, int deslin) {
    e.bd().execute("INSERT INTO LinFac (serie, ejer, Fac_cod, Fac_Lin, con_cod, Fac_can, Fac_des, fac_deslin) "
                   "VALUES ('A',2021,12,?,?,2,'T',?)",
                   {l, con, deslin});
  };
  lin(1, 0, 0);
  lin(400000, 12, 400000);
  lin(400001, 0, 400000);
  lin(400002, 0, 400000);
  e.bd().execute("INSERT INTO FicMov (Ejer, Serie, FM_NumAlb, FM_NumFac, FM_NumPed, FM_Concod, FM_Lin, FM_Ent, FM_Sal) "
                 "VALUES (2021,'A',0,12,0,12,400000,0,2.5)");
  std::int32_t actual = 400000;
  MGenFac::RenumeraLineasAltas("A", 12, actual);
  EXPECT_EQ(actual, 2);
  EXPECT_EQ(lineas("A", 12), (QStringList{"1:T:2", "2:T:2", "3:T:2", "4:T:2"}));
  QList<int> grupos;
  for (auto rs = e.bd().query("SELECT fac_deslin FROM LinFac WHERE serie = 'A' AND Fac_cod = 12 ORDER BY Fac_Lin");
       !rs->eof(); rs->moveNext())
    grupos << rs->value(0).toInt();
  EXPECT_EQ(grupos, QList<int>({0, 2, 2, 2}));
  EXPECT_EQ(e.valor("SELECT FM_Lin FROM FicMov WHERE FM_NumFac = 12").toInt(), 2);
}

TEST_F(Dudereacion, ImportesGuardadosEnLasLineas) {
  // Discount amount, base, quota and withholding as LinFac holds them after a run.
  auto importes = [&](const QString& des) {
    auto rs = e.bd().query("SELECT Fac_cdto, Fac_biva, Fac_cuo, fac_ret FROM LinFac WHERE Fac_des = ?", {des});
    if (rs->eof()) return QString("no hay linea");
    QStringList r;
    for (int i = 0; i < 4; ++i) r << QString::number(rs->value(i).toDouble(), 'f', 4);
    return r.join(' ');
  };
  cliente(7);
  albaran(1, 7, "A", QDate(2021, 3, 1));
  linea(1, 1, "REDONDEO POR LINEA", 3, 0.335, 21, 0, "A", 2021, 0, 0, 10);
  // The note's employee, above 255, reaches the invoice line whole.
  e.bd().execute("UPDATE CabAlb SET Alb_CEmp = 1234 WHERE Alb_Cod = 1");
  ASSERT_EQ(MGenFac::DudereaAlbaranes(rango(), true).size(), 1);
  EXPECT_EQ(importes("REDONDEO POR LINEA"), "0.1000 0.9100 0.1900 0.0000");
  EXPECT_EQ(e.bd().query("SELECT Fac_CEmp FROM LinFac WHERE Fac_des = ?", {QString("REDONDEO POR LINEA")})->value(0).toInt(),
            1234);
  albaran(2, 7, "A", QDate(2021, 3, 2));
  linea(2, 1, "SIN REDONDEO", 3, 0.335, 21, 0, "A", 2021, 0, 0, 10);
  ASSERT_EQ(MGenFac::DudereaAlbaranes(rango(), false).size(), 1);
  EXPECT_EQ(importes("SIN REDONDEO"), "0.1000 0.9100 0.1911 0.0000");
  // 3 x 0,335 kept at the base's decimals: less its discount it is the base,
  // and the header's sums leave nothing over for an outlay.
  EXPECT_NEAR(
      e.bd().query("SELECT Fac_tli FROM LinFac WHERE Fac_des = ?", {QString("SIN REDONDEO")})->value(0).toDouble(),
      1.01, 1e-9);
  // Agrarian clients (VAT kind 4): withholding 2 on base and quota at 12 %, on the base at 21 %; 1 on the base.
  cliente(9, 2, 4);
  cliente(10, 1, 4);
  albaran(3, 9, "A", QDate(2021, 3, 3));
  linea(3, 1, "AGRARIO 12", 1, 100, 12);
  linea(3, 2, "AGRARIO 21", 1, 100, 21);
  albaran(4, 10, "A", QDate(2021, 3, 3));
  linea(4, 1, "RETENCION 1", 1, 100, 12);
  ASSERT_EQ(MGenFac::DudereaAlbaranes(rango(), true).size(), 2);
  EXPECT_EQ(importes("AGRARIO 12"), "0.0000 100.0000 12.0000 2.2400");
  EXPECT_EQ(importes("AGRARIO 21"), "0.0000 100.0000 21.0000 2.0000");
  EXPECT_EQ(importes("RETENCION 1"), "0.0000 100.0000 12.0000 1.0000");
}

TEST_F(Dudereacion, UnaDudereaPorSerieClienteYTipoDeVenta) {
  cliente(7, 0, 1, 10);
  cliente(9);
  albaran(1, 7, "A", QDate(2021, 3, 1));
  linea(1, 1, "UNO", 1, 10, 21, 0);
  linea(1, 2, "DOS", 2, 10, 21, 0);
  linea(1, 3, "TRES", 3, 10, 21, 0);
  albaran(2, 7, "A", QDate(2021, 3, 2), "E");
  albaran(3, 7, "A", QDate(2021, 3, 3), " ");  // blanks are no sale type
  linea(3, 1, "CUATRO", 1, 5, 21);
  albaran(4, 9, "A", QDate(2021, 3, 4), "");
  albaran(5, 7, "A", QDate(2021, 3, 5), QVariant(), "A", "1234ABC");
  QStringList textos;
  const QStringList hechas = MGenFac::DudereaAlbaranes(rango(), false, [&](const QString& t) { textos << t; });
  EXPECT_EQ(hechas, (QStringList{"A-1", "A-2", "A-3"}));
  EXPECT_EQ(textos.first(), "Abriendo Tablas...");
  EXPECT_TRUE(textos.contains("Dudereando Albarán: A/3"));
  // Client 7 without a sale type: notes 1, 3 and 5 in date order, reference
  // lines 1, 5 and 7.
  EXPECT_EQ(lineas("A", 1), (QStringList{"1:ALBARAN Nº. 1  DE FECHA: 01/03/2021:0", "2:UNO:1", "3:DOS:2", "4:TRES:3",
                                         "5:ALBARAN Nº. 3  DE FECHA: 03/03/2021:0", "6:CUATRO:1",
                                         "7:ALBARAN Nº. 5  DE FECHA: 05/03/2021 MAT.: 1234ABC:0"}));
  EXPECT_EQ(e.valor("SELECT Fac_ExpRef FROM LinFac WHERE serie='A' AND Fac_cod=1 AND Fac_Lin=7").toString().trimmed(),
            "1234ABC");
  EXPECT_EQ(e.valor("SELECT Cli_cod FROM CabFac WHERE serie='A' AND Fac_cod=2").toInt(), 7);
  EXPECT_EQ(e.valor("SELECT Fac_TVenta FROM CabFac WHERE serie='A' AND Fac_cod=2").toString(), "E");
  EXPECT_EQ(e.valor("SELECT Cli_cod FROM CabFac WHERE serie='A' AND Fac_cod=3").toInt(), 9);
  // Header: totals of the counted lines, due date, agent and bank of the client.
  auto rs = e.bd().query("SELECT Fac_Tot, Fac_ven, Fac_Colab, Fac_ban, Fac_fec FROM CabFac WHERE serie='A' AND Fac_cod=1");
  ASSERT_FALSE(rs->eof());
  EXPECT_NEAR(rs->value(0).toDouble(), 65 * 1.21, 1e-6);
  EXPECT_EQ(rs->value(1).toDate(), QDate(2021, 7, 10));
  EXPECT_EQ(rs->value(2).toInt(), 3);
  EXPECT_EQ(rs->value(3).toInt(), 2);
  EXPECT_EQ(e.cuenta("CabAlb WHERE Alb_Estado = 1 AND Alb_EjerFac = 2021"), 5);
  EXPECT_EQ(e.valor("SELECT Alb_NFac FROM CabAlb WHERE Alb_Cod = 4").toInt(), 3);
  // Nothing left: a second run says so and makes nothing.
  m.button(seam::Ok);
  EXPECT_TRUE(MGenFac::DudereaAlbaranes(rango(), false).isEmpty());
  EXPECT_EQ(m.last().text, "No existen albaranes en el rango especificado");
}

TEST_F(Dudereacion, AgrupaConceptosIgualesSinLineasDeReferencia) {
  cliente(7);
  e.concepto(12, "N");
  e.bd().execute("UPDATE Conceptos SET Con_CtaCtb = '7050012' WHERE Con_cod = 12");
  albaran(1, 7, "A", QDate(2021, 3, 1));
  linea(1, 1, "PORTES", 1, 10, 21, 12);
  albaran(2, 7, "A", QDate(2021, 3, 2));
  linea(2, 1, "PORTES", 2, 10, 21, 12);
  linea(2, 2, "portes", 3, 10, 21, 12);
  linea(2, 3, "PORTES", 1, 10.5, 21, 12);
  ArgumentosGeneracion a = rango();
  a.agrupar = true;
  EXPECT_EQ(MGenFac::DudereaAlbaranes(a, true), QStringList{"A-1"});
  EXPECT_EQ(lineas("A", 1), (QStringList{"1:PORTES:6", "2:PORTES:1"}));
  auto rs = e.bd().query("SELECT Fac_biva, Fac_cuo, Fac_tli, Fac_ctaimp FROM LinFac WHERE serie='A' AND Fac_cod=1 "
                         "AND Fac_Lin=1");
  EXPECT_NEAR(rs->value(0).toDouble(), 60, 1e-9);
  EXPECT_NEAR(rs->value(1).toDouble(), 12.6, 1e-9);
  EXPECT_NEAR(rs->value(2).toDouble(), 60, 1e-9);
  EXPECT_EQ(rs->value(3).toString().trimmed(), "7050012");
}

TEST_F(Dudereacion, NumeroPedidoSoloParaLaPrimeraYDeSuSerie) {
  cliente(7);
  cliente(9);
  albaran(1, 7, "A", QDate(2021, 3, 1));
  albaran(2, 7, "B", QDate(2021, 3, 1));
  ArgumentosGeneracion a = rango();
  a.numero = 500;
  a.serie = "B";
  // Asked for series B while the first invoice is of series A: 500 is never used.
  EXPECT_EQ(MGenFac::DudereaAlbaranes(a, false), (QStringList{"A-1", "B-1"}));
  // 500 free and the first invoice of series A: taken; then the next of A.
  a.serie = "A";
  albaran(3, 7, "A", QDate(2021, 3, 1));
  albaran(4, 9, "A", QDate(2021, 3, 1));
  EXPECT_EQ(MGenFac::DudereaAlbaranes(a, false), (QStringList{"A-500", "A-501"}));
  // 500 taken already: the next number.
  albaran(5, 7, "A", QDate(2021, 3, 1));
  EXPECT_EQ(MGenFac::DudereaAlbaranes(a, false), (QStringList{"A-502"}));
}

TEST_F(Dudereacion, RangoDeSeriesSoloConLosDosExtremos) {
  cliente(7);
  albaran(1, 7, "A", QDate(2021, 3, 1));
  albaran(2, 7, "B", QDate(2021, 3, 1));
  ArgumentosGeneracion a = rango();
  a.serieI = "B";  // the other end empty: no series condition at all
  EXPECT_EQ(MGenFac::DudereaAlbaranes(a, false), (QStringList{"A-1", "B-1"}));
  albaran(3, 7, "A", QDate(2021, 3, 2));
  albaran(4, 7, "B", QDate(2021, 3, 2));
  a.serieF = "B";
  EXPECT_EQ(MGenFac::DudereaAlbaranes(a, false), QStringList{"B-2"});
  // One series named: only that one, whatever the range.
  a.serieUnica = "A";
  EXPECT_EQ(MGenFac::DudereaAlbaranes(a, false), QStringList{"A-2"});
}

TEST_F(Dudereacion, EntregasTextosLargosYAlbaranDelAnoAnterior) {
  cliente(7);
  albaran(1, 7, "A", QDate(2020, 12, 20));
  linea(1, 1, "CABEZA", 1, 10, 21, 0, "A", 2020, 1);
  linea(1, 2, "SIGUE", 1, 0, 21, 0, "A", 2020, 1);
  e.bd().execute("INSERT INTO LinAlbAux (Ejer, Alb_Tipo, Alb_cod, Alb_Lin, Alb_des) VALUES (2020,'A',1,1,'TEXTO LARGO')");
  entrega(1, 7, 1, 2020, 5);
  entrega(2, 7, 1, 2020, 6, 77);  // already on an invoice: stays there
  entrega(3, 7, 2, 2021, 7);      // payment of a quote numbered 2: never moved
  albaran(2, 7, "A", QDate(2021, 1, 5), QVariant(), "P");
  EXPECT_EQ(MGenFac::DudereaAlbaranes(rango(), false), QStringList{"A-1"});
  EXPECT_EQ(e.valor("SELECT Ejer FROM CabAlb WHERE Alb_Cod = 1 AND Alb_Tipo = 'A'").toInt(), 2020);
  EXPECT_EQ(e.valor("SELECT Alb_EjerFac FROM CabAlb WHERE Alb_Cod = 1 AND Alb_Tipo = 'A'").toInt(), 2021);
  EXPECT_EQ(lineas("A", 1).size(), 3);
  EXPECT_EQ(e.valor("SELECT fac_deslin FROM LinFac WHERE serie='A' AND Fac_cod=1 AND Fac_Lin=3").toInt(), 2);
  EXPECT_EQ(e.cuenta("LinFacAux WHERE serie='A' AND Fac_cod=1 AND Fac_Lin=2"), 1);
  EXPECT_EQ(e.cuenta("LinFacAux"), 1);
  EXPECT_EQ(e.valor("SELECT Ent_Fac FROM Entregas WHERE Ent_Lin = 1").toInt(), 1);
  EXPECT_EQ(e.valor("SELECT Ent_FacEjer FROM Entregas WHERE Ent_Lin = 1").toInt(), 2020);
  EXPECT_EQ(e.valor("SELECT Ent_Fac FROM Entregas WHERE Ent_Lin = 2").toInt(), 77);
  // The quote: invoiced on its own run, no payment moves.
  EXPECT_EQ(MGenFac::DudereaAlbaranes(rango("P"), false), QStringList{"A-2"});
  EXPECT_EQ(lineas("A", 2), QStringList{"1:PRESUPUESTO Nº. 2  DE FECHA: 05/01/2021:0"});
  EXPECT_EQ(e.valor("SELECT Ent_Fac FROM Entregas WHERE Ent_Lin = 3").toInt(), 0);
  // Plate and the company's auxiliary data off: no plate on the line.
  MMain::DatosAuxAlbaran = false;
  albaran(3, 7, "A", QDate(2021, 2, 1), QVariant(), "A", "9999ZZZ");
  EXPECT_EQ(MGenFac::DudereaAlbaranes(rango(), false), QStringList{"A-3"});
  EXPECT_EQ(lineas("A", 3), QStringList{"1:ALBARAN Nº. 3  DE FECHA: 01/02/2021:0"});
}

TEST_F(Dudereacion, UnFalloDejaTodoComoEstaba) {
  cliente(7);
  cliente(9);
  albaran(1, 7, "A", QDate(2021, 3, 1));
  linea(1, 1, "UNO", 1, 10, 21);
  entrega(1, 7, 1, 2021, 5);
  albaran(2, 9, "A", QDate(2021, 3, 2));
  linea(2, 1, "DOS", 1, 10, 21);
  // The first invoice is complete when the second document fails.
  EXPECT_THROW(MGenFac::DudereaAlbaranes(rango(), false,
                                         [](const QString& t) {
                                           if (t == "Dudereando Albarán: A/2") throw std::runtime_error("fallo");
                                         }),
               std::runtime_error);
  EXPECT_EQ(e.cuenta("CabFac"), 0);
  EXPECT_EQ(e.cuenta("LinFac"), 0);
  EXPECT_EQ(e.cuenta("CabAlb WHERE Alb_Estado = 0 AND Alb_NFac = 0"), 2);
  EXPECT_EQ(e.valor("SELECT Ent_Fac FROM Entregas WHERE Ent_Lin = 1").toInt(), 0);
  // And the run goes through afterwards.
  EXPECT_EQ(MGenFac::DudereaAlbaranes(rango(), false), (QStringList{"A-1", "A-2"}));
}

#ifdef GENERACION_PUESTO
// Two workstations invoice overlapping client ranges of one series at the
// same time: every note is invoiced once and no number is given twice.
TEST_F(Dudereacion, DosPuestosDudereanUnaSerieALaVez) {
  const int clientes = 20;
  for (int c = 1; c <= clientes; ++c) {
    cliente(c);
    for (int k = 0; k < 2; ++k) {
      albaran(c * 10 + k, c, "A", QDate(2021, 3, 1));
      linea(c * 10 + k, 1, "L", 1, 10, 21);
    }
  }
  const QStringList base = {MMain::ConexionEmpresas, MMain::ConexionEmpresa};
  QProcess p1, p2;
  p1.start(GENERACION_PUESTO, base + QStringList{"1", "15"});
  p2.start(GENERACION_PUESTO, base + QStringList{"6", "20"});
  ASSERT_TRUE(p1.waitForFinished(120000));
  ASSERT_TRUE(p2.waitForFinished(120000));
  EXPECT_EQ(p1.exitCode(), 0) << p1.readAllStandardError().toStdString();
  EXPECT_EQ(p2.exitCode(), 0) << p2.readAllStandardError().toStdString();
  std::set<QString> todas;
  int leidas = 0;
  for (QProcess* p : {&p1, &p2})
    for (const QByteArray& l : p->readAllStandardOutput().split('\n'))
      if (!l.trimmed().isEmpty()) {
        todas.insert(QString::fromUtf8(l.trimmed()));
        ++leidas;
      }
  EXPECT_EQ(leidas, clientes);
  EXPECT_EQ(int(todas.size()), clientes);
  EXPECT_EQ(e.cuenta("CabFac WHERE serie = 'A'"), clientes);
  EXPECT_EQ(e.valor("SELECT MAX(Fac_cod) FROM CabFac").toInt(), clientes);
  EXPECT_EQ(e.cuenta("CabAlb WHERE Alb_Estado = 1"), 2 * clientes);
  EXPECT_EQ(e.cuenta("LinFac WHERE NOT EXISTS (SELECT 1 FROM CabFac WHERE CabFac.serie = LinFac.serie "
                     "AND CabFac.Fac_cod = LinFac.Fac_cod AND CabFac.Ejer = LinFac.Ejer)"),
            0);
}
#endif

}  // namespace

// The other workstation's statement: run only as the child of the test
// below, on the company database it names.
TEST(DudereacionHijo, OtroPuesto) {
  const QString cadena = qEnvironmentVariable("MORVAN_HIJO_CADENA");
  if (cadena.isEmpty()) GTEST_SKIP() << "child of UnAlbaranOUnClienteBorradoAMitadNoSeDuderea";
  db::Connection c(cadena);
  std::printf("FILAS=%lld\n", c.execute(qEnvironmentVariable("MORVAN_HIJO_SENTENCIA")).rows());
}

// Another workstation deletes a note the run has selected but not reached,
// or its client: whichever comes first, no invoice carries a note or a
// client that is gone, and the others are invoiced.
TEST_F(Dudereacion, UnAlbaranOUnClienteBorradoAMitadNoSeDuderea) {
  const struct {
    const char* sentencia;
    const char* queda;  // what then stands of the deleted one
  } casos[] = {
      {"DELETE FROM CabAlb WHERE Alb_Cod = 2", "CabAlb WHERE Alb_Cod = 2"},
      {"DELETE FROM Clientes WHERE Cli_cod = 9", "Clientes WHERE Cli_cod = 9"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.sentencia);
    for (const char* t : {"CabAlb", "LinAlb", "CabFac", "LinFac", "Clientes"}) e.bd().execute(QString("DELETE FROM ") + t);
    cliente(7);
    cliente(9);
    albaran(1, 7, "A", QDate(2021, 3, 1));
    linea(1, 1, "UNO", 1, 10, 21);
    albaran(2, 9, "A", QDate(2021, 3, 2));
    linea(2, 1, "DOS", 1, 20, 21);
    QProcess hijo;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("MORVAN_HIJO_CADENA", MMain::ConexionEmpresa);
    env.insert("MORVAN_HIJO_SENTENCIA", k.sentencia);
    hijo.setProcessEnvironment(env);
    bool antes = false;
    const QStringList hechas = MGenFac::DudereaAlbaranes(rango(), false, [&](const QString& t) {
      if (t != "Dudereando Albarán: A/2") return;
      hijo.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=DudereacionHijo.OtroPuesto"});
      ASSERT_TRUE(hijo.waitForStarted());
      // Where the deletion need not wait for this run, it ends before the run goes on.
      antes = hijo.waitForFinished(5000);
    });
    ASSERT_TRUE(hijo.state() == QProcess::NotRunning || hijo.waitForFinished(120000));
    ASSERT_EQ(hijo.exitCode(), 0) << hijo.readAllStandardError().toStdString();
    EXPECT_TRUE(hijo.readAllStandardOutput().contains("FILAS=1"));
    EXPECT_EQ(e.cuenta(k.queda), 0);
    // Deleted first: only client 7's invoice; else the run went first.
    EXPECT_EQ(hechas, antes ? QStringList{"A-1"} : (QStringList{"A-1", "A-2"}));
    if (antes) {
      EXPECT_EQ(e.cuenta("CabFac"), 1);
      EXPECT_EQ(e.cuenta("CabFac WHERE Cli_cod = 9"), 0);
      EXPECT_EQ(e.cuenta("LinFac WHERE Fac_des = 'DOS'"), 0);
    }
    EXPECT_EQ(e.cuenta("CabFac WHERE Cli_cod = 7"), 1);
  }
}
