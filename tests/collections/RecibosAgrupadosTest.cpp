// Grouped receipts of the remittance in preparation, the collections listing
// and the credit bank of an invoice, on a company of the test server.
#include "collections/Enganches.h"
#include "collections/bancos/FrmLCobBcoLogica.h"
#include "collections/bancos/FrmPedFPagoLogica.h"
#include "collections/bancos/FrmRecAgrLogica.h"
#include "output/MICrystal.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace collections;
using testing_support::ScriptedMessages;

const QString kPre = "B15000000000";

class Agrupados : public ::testing::Test {
 protected:
  void SetUp() override {
    persona("N10", "GARCIA", "LOPEZ", "ANA");
    persona("N20", "AGENTE", "", "PACO");
    e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, cli_ban, cli_cta) VALUES "
                   "(10, 'N10', 0, '21000418', '450200051332'), (20, 'N20', 0, '21000418', '450200051332')");
  }
  void persona(const QString& nif, const QString& a1, const QString& a2, const QString& nom) {
    e.bd().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) VALUES (?,0,?,?,?)",
                   {nif, a1, a2, nom});
  }
  void factura(const QString& serie, int num, int cli, int colab, double tot, int lin) {
    e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_Colab, Fac_fec, Fac_tot, Fac_Ent, "
                   "Fac_LinSop) VALUES (?,2021,?,?,?,?,?,0,?)",
                   {serie, num, cli, colab, QDate(2021, 3, num % 28 + 1), tot, lin});
    e.bd().execute("INSERT INTO SoporteAgr (Serie, Ejer, Fac_cod, Fac_LinSop) VALUES (?,2021,?,?)", {serie, num, lin});
  }
  void entrega(int lin, int cli, const QString& serie, int fac, double importe) {
    e.bd().execute("INSERT INTO Entregas (Ent_Lin, Ent_Cli, Ent_Fac, Ent_FacSer, Ent_FacEjer, Ent_Importe, "
                   "Ent_Fecha, Ent_Exp, Ent_NAlb, Ent_ET) VALUES (?,?,?,?,2021,?,?,0,0,'E')",
                   {lin, cli, fac, serie, importe, QDate(2021, 3, 10)});
  }
  void linea(int lin, int cod, bool agente) {
    e.bd().execute("INSERT INTO Soporte (Sop_Lin, Sop_CodCli, Sop_PorAgente, sop_pre, sop_fac, sop_f02, sop_pts, "
                   "Sop_NumFac, sop_op1, sop_op2, sop_op3, sop_op4, sop_op5, Sop_Agrup, sop_nom) "
                   "VALUES (?,?,?,?,'0','   AGRUP','0000000000','AGRUPADO','X','X','X','X','X','S','ANA')",
                   {lin, cod, agente ? "S" : "N", kPre});
  }
  QVariantList fila(int lin) {
    auto rs = e.bd().query("SELECT sop_f02, sop_pts, Sop_NumFac, sop_op1, sop_op2, sop_op3, sop_op4, sop_op5, "
                           "Sop_Agrup FROM Soporte WHERE Sop_Lin = ?",
                           {lin});
    QVariantList v;
    for (int i = 0; i < 9; ++i) v << rs->value(i).toString();
    return v;
  }
  QString registro(int k, const QString& c1) {
    const QString b(40, ' ');
    return "568" + QString::number(k) + kPre + "000000000010" + c1.leftJustified(40) + b + b + QString(13, ' ') + ".";
  }
  empresa_prueba::Empresa e;
};

TEST_F(Agrupados, QuitarLaDelMedioDeTres) {
  linea(1, 10, false);
  factura("01", 101, 10, 0, 100, 1);
  factura("01", 102, 10, 0, 50, 1);
  factura("01", 103, 10, 0, 30.5, 1);
  entrega(1, 10, "01", 101, 20);   // 101 still owes 80
  entrega(2, 10, "02", 103, 30);   // another series: does not count
  FrmRecAgrLogica l(10, 1, false);
  EXPECT_EQ(e.bd().query(l.Sentencia(), l.Parametros())->recordCount(), 3);
  ScriptedMessages m;
  m.button(seam::No);
  EXPECT_FALSE(l.QuitaRecibo("01", 2021, 102));
  EXPECT_EQ(e.cuenta("SoporteAgr"), 3);
  m.button(seam::Yes);
  ASSERT_TRUE(l.QuitaRecibo("01", 2021, 102));
  const auto v = fila(1);
  EXPECT_EQ(v[0], "   AGRUP");
  EXPECT_EQ(v[1], "0000011050");
  EXPECT_EQ(v[2], "AGRUPADO");
  EXPECT_EQ(v[3], registro(1, "SUS ZERORIVU Nº: 101 - 103"));
  EXPECT_EQ(v[3].toString().size(), 162);
  EXPECT_EQ(v[4], "0");
  EXPECT_EQ(v[7], "0");
  EXPECT_EQ(v[8], "S");
  EXPECT_EQ(e.valor("SELECT Fac_LinSop FROM CabFac WHERE Fac_cod = 102").toInt(), 0);
  EXPECT_EQ(e.cuenta("SoporteAgr WHERE Fac_cod = 102"), 0);
  EXPECT_DOUBLE_EQ(l.Total(), 130.5);  // the payments the invoices record
}

TEST_F(Agrupados, QuitarUnaDeDosYDeOtraSerie) {
  linea(1, 10, false);
  factura("A", 5, 10, 0, 10, 1);
  factura("B", 5, 10, 0, 10, 1);  // same number and total in another series
  FrmRecAgrLogica l(10, 1, false);
  ScriptedMessages m;
  m.button(seam::Yes);
  ASSERT_TRUE(l.QuitaRecibo("A", 2021, 5));
  const auto v = fila(1);
  EXPECT_EQ(v[0], "         5");
  EXPECT_EQ(v[1], "0000001000");
  EXPECT_EQ(v[2], "5");
  EXPECT_EQ(v[8], "N");
  EXPECT_EQ(e.valor("SELECT Fac_LinSop FROM CabFac WHERE Serie = 'B'").toInt(), 1);
  EXPECT_EQ(e.cuenta("SoporteAgr"), 1);
}

TEST_F(Agrupados, LineaDeAgente) {
  linea(2, 20, true);
  factura("01", 201, 10, 20, 40, 2);
  factura("01", 202, 10, 20, 60, 2);
  factura("01", 203, 10, 20, 70, 2);
  FrmRecAgrLogica l(20, 2, true);
  EXPECT_EQ(e.bd().query(l.Sentencia(), l.Parametros())->recordCount(), 3);
  ScriptedMessages m;
  m.button(seam::Yes);
  ASSERT_TRUE(l.QuitaRecibo("01", 2021, 203));
  const auto v = fila(2);
  EXPECT_EQ(v[1], "0000010000");
  EXPECT_TRUE(v[3].toString().startsWith("5681" + kPre + "000000000020SUS ZERORIVU Nº: 201 - 202  "));
}

TEST_F(Agrupados, UnFalloLoDejaTodoComoEstaba) {
  linea(1, 10, false);
  factura("01", 101, 10, 0, 100, 1);
  factura("01", 102, 10, 0, 50, 1);
  e.bd().execute("UPDATE Clientes SET cli_cta = '' WHERE Cli_cod = 10");  // the debtor lost its account
  const auto antes = fila(1);
  FrmRecAgrLogica l(10, 1, false);
  ScriptedMessages m;
  m.button(seam::Yes).button(seam::Ok);
  EXPECT_FALSE(l.QuitaRecibo("01", 2021, 102));
  EXPECT_EQ(m.last().text, "Error al quitar la duderea, vuelva a generar el soporte");
  EXPECT_EQ(fila(1), antes);
  EXPECT_EQ(e.cuenta("SoporteAgr"), 2);
  EXPECT_EQ(e.cuenta("CabFac WHERE Fac_LinSop = 1"), 2);
}

TEST_F(Agrupados, LaQuitadaVuelveADeberSalvoEnUnaLineaYaGenerada) {
  struct Gancho {
    ~Gancho() { Ganchos().RecalculaEstadoPago = nullptr; }
  } restaura;
  std::vector<int> recalculadas;
  Ganchos().RecalculaEstadoPago = [&](std::int32_t n, const QString& s, std::int16_t ej) {
    recalculadas.push_back(n);
    e.bd().execute("UPDATE CabFac SET Fac_est = 'DEBIDA' WHERE Fac_cod = ? AND Serie = ? AND Ejer = ?", {n, s, int(ej)});
  };
  linea(1, 10, false);
  linea(2, 10, false);
  for (int n : {101, 102, 103}) factura("01", n, 10, 0, 50, n == 103 ? 2 : 1);
  factura("01", 104, 10, 0, 50, 2);
  e.bd().execute("UPDATE CabFac SET Fac_est = 'PAGADA'");
  e.bd().execute("UPDATE Soporte SET Sop_Mar = CASE WHEN Sop_Lin = 1 THEN 'P' ELSE 'L' END");
  const auto estado = [&](int n) { return e.valor("SELECT Fac_est FROM CabFac WHERE Fac_cod = ?", {n}).toString(); };
  ScriptedMessages m;
  m.button(seam::Yes).button(seam::Yes);
  ASSERT_TRUE(FrmRecAgrLogica(10, 1, false).QuitaRecibo("01", 2021, 102));
  EXPECT_EQ(estado(102), "DEBIDA");
  EXPECT_EQ(estado(101), "PAGADA");
  EXPECT_EQ(e.valor("SELECT Fac_LinSop FROM CabFac WHERE Fac_cod = 102").toInt(), 0);
  EXPECT_EQ(e.cuenta("SoporteAgr WHERE Fac_cod = 102"), 0);
  // Out of a line already written to a bank file it stays paid.
  ASSERT_TRUE(FrmRecAgrLogica(10, 2, false).QuitaRecibo("01", 2021, 104));
  EXPECT_EQ(estado(104), "PAGADA");
  EXPECT_EQ(recalculadas, std::vector<int>{102});
  // A line that cannot be rebuilt undoes the recompute too.
  e.bd().execute("UPDATE Clientes SET cli_cta = '' WHERE Cli_cod = 10");
  m.button(seam::Yes).button(seam::Ok);
  EXPECT_FALSE(FrmRecAgrLogica(10, 1, false).QuitaRecibo("01", 2021, 101));
  EXPECT_EQ(estado(101), "PAGADA");
  EXPECT_EQ(e.valor("SELECT Fac_LinSop FROM CabFac WHERE Fac_cod = 101").toInt(), 1);
}

TEST(LineasConcepto, NumerosQueNoCabenNoSeListan) {
  QStringList n;
  for (int i = 0; i < 80; ++i) n << QString::number(100000 + i);
  const auto l = FrmRecAgrLogica::LineasConcepto(n);
  EXPECT_TRUE(l[0].startsWith("SUS ZERORIVU Nº: 100000 - 100001"));
  EXPECT_FALSE(l[0].endsWith(" - "));
  EXPECT_TRUE(l[1].startsWith("100002 - "));
  EXPECT_TRUE(l[3].startsWith("SUS ZERORIVU Nº: "));
  for (const auto& s : l) EXPECT_EQ(s.size(), 40);
  EXPECT_NE(l[14].trimmed(), "");
  EXPECT_FALSE(l[14].contains("100079"));
}

// ---- collections listing ---------------------------------------------------------

class Cobros : public Agrupados {
 protected:
  void SetUp() override {
    Agrupados::SetUp();
    MMain::RutaPrograma = testing_support::sourceDir() + "/data";
    entrega(1, 10, "01", 101, 20);
    entrega(2, 20, "01", 102, 15);
    e.bd().execute("INSERT INTO Entregas (Ent_Lin, Ent_Cli, Ent_Fac, Ent_FacSer, Ent_FacEjer, Ent_Importe, "
                   "Ent_Fecha, Ent_Exp, Ent_NAlb, Ent_ET) VALUES (3, 10, 0, '', 2021, 7, ?, 0, 8, 'T'), "
                   "(4, 10, 104, '01', 2021, 9, ?, 55, 0, 'E')",
                   {QDate(2021, 3, 12), QDate(2021, 3, 13)});
    // Delivery note 8 totals 7.
    e.bd().execute("INSERT INTO CabAlb (Alb_cod, Ejer, Alb_Tipo, Alb_estado) VALUES (8, 2021, 'A', 2)");
    e.bd().execute("INSERT INTO LinAlb (Alb_cod, Ejer, Alb_Tipo, Alb_Lin, alb_tli, alb_bas, alb_can, alb_dto, alb_iva, "
                   "alb_rec) VALUES (8, 2021, 'A', 1, 7, 7, 1, 0, 0, 0)");
  }
  long long filas(const QString& tabla) { return e.cuenta(tabla); }
};

TEST_F(Cobros, CadaPestanaYOpcion) {
  RangoCobros r;
  r.inicio = QDate(2021, 3, 1);
  r.fin = QDate(2021, 3, 31);
  struct Caso {
    bool entregas;
    int opcion;
    bool albaranes, porClientes;
    QString forma;
    int cliF;
    long long filas;
    QString informe;
  };
  const Caso casos[] = {
      {false, 1, false, false, "", 999999, 2, "LEImpCobrSql.rpt"},  // the case file's payment is left out
      {false, 1, false, false, "T", 999999, 0, "LEImpCobrSql.rpt"},
      {true, 1, false, false, "", 999999, 3, "ListEntSql.rpt"},
      {true, 2, false, false, "", 999999, 1, "ListEntSql.rpt"},
      {true, 2, true, false, "", 999999, 1, "ListAlbCobSql.rpt"},
      {true, 3, false, false, "", 999999, 1, "ListEntSql.rpt"},
      {true, 0, false, false, "", 999999, 4, "ListEntSql.rpt"},
      {true, 1, false, true, "", 10, 2, "ListEntCliSql.rpt"},
      {true, 1, false, true, "E'", 999999, 0, "ListEntCliSql.rpt"},
  };
  for (const auto& c : casos) {
    FrmLCobBcoLogica l;
    l.Entregas = c.entregas;
    l.Opcion = c.opcion;
    l.AlbaranesCobrados = c.albaranes;
    r.formaPago = c.forma;
    r.cliF = c.cliF;
    const QString tabla = l.Prepara(c.porClientes, r);
    EXPECT_TRUE(tabla.startsWith("PC01"));
    EXPECT_EQ(filas(tabla), c.filas) << c.opcion << c.entregas << c.porClientes;
    EXPECT_EQ(l.Informe(c.porClientes), c.informe);
  }
  // Delivery notes collected in full carry the note's state and total.
  FrmLCobBcoLogica l;
  l.Entregas = true;
  l.Opcion = 2;
  l.AlbaranesCobrados = true;
  r.formaPago.clear();
  const QString t = l.Prepara(false, r);
  EXPECT_EQ(e.valor("SELECT TotalAlb FROM " + t).toDouble(), 7);
  EXPECT_EQ(e.valor("SELECT Alb_estado FROM " + t).toInt(), 2);
  // Opened without a document kind there is no document column.
  l.Opcion = 0;
  l.AlbaranesCobrados = false;
  auto rs = e.bd().query("SELECT * FROM " + l.Prepara(false, r));
  bool conExp = false;
  for (int i = 0; i < rs->fieldCount(); ++i) conExp |= rs->field(i).name.compare("Ent_Exp", Qt::CaseInsensitive) == 0;
  EXPECT_FALSE(conExp);
}

TEST_F(Cobros, FormulasYPdf) {
  MMain::CodEmpresa = 7;
  MMain::NomEmpresa30 = QString("EMPRESA DE PRUEBA").leftJustified(30);
  RangoCobros r;
  r.inicio = QDate(2021, 3, 1);
  r.fin = QDate(2021, 3, 31);
  for (const bool entregas : {false, true}) {
    FrmLCobBcoLogica l;
    l.Entregas = entregas;
    l.Opcion = 1;
    const QString tabla = l.Prepara(false, r);
    l.Formulas();
    ASSERT_TRUE(MICrystal::NombresFormulas.has_value());
    EXPECT_EQ((*MICrystal::ValoresFormulas)[1].toString(), "7 - EMPRESA DE PRUEBA             ");
    EXPECT_EQ((*MICrystal::ValoresFormulas)[2].toString(), "1");
    const QString pdf = e.raiz.filePath(entregas ? "entregas.pdf" : "cobros.pdf");
    ScriptedMessages m;
    m.allowUnscripted();
    EXPECT_TRUE(MICrystal::ExportaInforme(tabla, MMain::ConexionEmpresa, l.Informe(false), {}, true, false, {}, {}, {},
                                          {}, pdf, false));
    EXPECT_TRUE(QFile::exists(pdf));
  }
  EXPECT_EQ(FrmLCobBcoLogica::RangoInicial(QDate(2026, 2, 14)).fin, QDate(2021, 2, 28));
}

// ---- credit bank ---------------------------------------------------------------

TEST_F(Agrupados, BancoDeAbonoDeUnaSolaDuderea) {
  factura("01", 7, 10, 0, 10, 0);
  factura("02", 7, 10, 0, 10, 0);
  e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_tot) VALUES ('01', 2020, 7, 10, 1)");
  const QStringList entradas = {"1 -CAIXA-ES91***051332 [572.001]", "3 -SANTANDER", "103 -OTRO"};
  struct Caso {
    int banco, indice;
  };
  for (const Caso c : {Caso{0, 0}, Caso{3, 1}, Caso{103, 2}, Caso{9, 0}})
    EXPECT_EQ(FrmPedFPagoLogica::EntradaInicial(entradas, c.banco), c.indice) << c.banco;
  EXPECT_EQ(FrmPedFPagoLogica::EntradaInicial({}, 3), -1);
  ScriptedMessages m;
  std::int32_t banco = 0;
  m.button(seam::Ok);
  EXPECT_FALSE(FrmPedFPagoLogica::Acepta({}, -1, 7, "01", 2021, banco));
  EXPECT_EQ(m.last().text, "Debe seleccionar un banco de abono.");
  ASSERT_TRUE(FrmPedFPagoLogica::Acepta(entradas, 2, 7, "01", 2021, banco));
  EXPECT_EQ(banco, 103);
  EXPECT_EQ(e.cuenta("CabFac WHERE Fac_ban = 103"), 1);
  EXPECT_EQ(e.valor("SELECT Serie FROM CabFac WHERE Fac_ban = 103").toString(), "01");
  EXPECT_EQ(e.valor("SELECT Ejer FROM CabFac WHERE Fac_ban = 103").toInt(), 2021);
}

}  // namespace
