// The issued-invoice listing: its statements over a small company on both
// engines, the report and sort choice, the formulas, the comments, the rules
// between options, the reports rendered to PDF and two workstations at once.
#include "invoicing/listings/Frmlemi.h"
#include "invoicing/listings/FrmlemiLogica.h"
#include "db/WorkTable.h"
#include "invoicing/listings/ListadosPrueba.h"
#include "output/MICrystal.h"
#include "startup/MMain.h"
#include "support/FacturasCalculadas.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <map>
#include <set>

namespace {

using listados::FrmlemiLogica;
using Resultado = FrmlemiLogica::Resultado;

class Lemi : public listados_prueba::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    l.P().r.fec = {QDate(2021, 1, 1), QDate(2021, 1, 31)};
  }
  void TearDown() override {
    listados::Imprime() = nullptr;
    listados::MuestraVistaPrevia() = nullptr;
    listados::Ganchos() = {};
  }
  // "serie-number" of every row the last run left in this workstation's table.
  std::set<QString> filas() {
    std::set<QString> r;
    auto rs = e.bd().query("SELECT * FROM " + l.Tabla());
    int serie = -1, num = -1;
    for (int i = 0; i < rs->fieldCount(); ++i) {
      if (rs->field(i).name.compare("serie", Qt::CaseInsensitive) == 0) serie = i;
      if (rs->field(i).name.compare("fac_cod", Qt::CaseInsensitive) == 0) num = i;
    }
    for (; !rs->eof(); rs->moveNext())
      r.insert((serie >= 0 ? rs->value(serie).toString() : QString("?")) + "-" + rs->value(num).toString());
    return r;
  }
  std::set<QString> corre() {
    EXPECT_EQ(l.ImprimeListado(true, true), Resultado::Tabla);
    return filas();
  }
  void estados(std::array<bool, 5> e) { l.P().Chkop = e; }
  FrmlemiLogica l{QDate(2021, 3, 15)};
};

using S = std::set<QString>;

TEST_F(Lemi, StatesPostedAndYearsSelectTheInvoices) {
  EXPECT_EQ(l.Tabla(), "PC01emifac");
  EXPECT_EQ(corre(), (S{"A-1", "A-2", "A-3"}));  // not pro-forma, not series Z, not 2020
  estados({false, false, false, false, true});    // only "Contabilizadas": posted of every state
  EXPECT_EQ(corre(), (S{"A-1", "A-3"}));
  estados({true, true, false, false, false});     // "Sin Emitir" and "Pagadas"
  EXPECT_EQ(corre(), (S{"A-1", "A-2"}));
  estados({true, true, false, false, true});      // ... and posted
  EXPECT_EQ(corre(), (S{"A-1"}));
  estados({true, true, true, true, false});
  l.P().r.fec = {QDate(2020, 12, 15), QDate(2021, 1, 15)};  // both years
  EXPECT_EQ(corre(), (S{"A-1", "A-2", "A-3", "A-7"}));
}

TEST_F(Lemi, SaleTypeConceptAndProForma) {
  l.P().CmbIntra = 1;  // "N": invoices stored without a sale type
  EXPECT_EQ(corre(), (S{"A-1", "A-3"}));
  l.P().CmbIntra = 2;  // "E"
  EXPECT_EQ(corre(), (S{"A-2"}));
  l.P().CmbIntra = 0;
  l.P().txtConce = "   ";  // blanks filter nothing
  EXPECT_EQ(corre(), (S{"A-1", "A-2", "A-3"}));
  l.P().txtConce = "TRAFICO";  // any case, anywhere in a line
  EXPECT_EQ(corre(), (S{"A-2"}));
  l.P().txtConce = "o'brien";  // typed text is a value, never statement text
  EXPECT_EQ(corre(), S{});
  l.P().txtConce.clear();
  l.P().chkProforma = true;
  EXPECT_EQ(corre(), (S{"PR-1"}));
}

TEST_F(Lemi, PlainListAmounts) {
  // A 3's outlays are its outlay line; A 4, stored with a line amount of
  // 2,175 against its base of 2,18, has none.
  e.bd().execute("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Con_cod, Fac_des, Fac_can, Fac_bas, Fac_tli, "
                 "Fac_cdto, Fac_biva, Fac_sup) VALUES ('A', 2021, 3, 5, 30, 'TASA', 1, 30, 30, 0, 0, 1)");
  factura({{"Serie", "A"}, {"Fac_cod", 4}, {"Cli_cod", 1}, {"Fac_fec", QDate(2021, 1, 16)}, {"Fac_est", "DEBIDA"},
           {"fac_bas21", 2.18}, {"fac_cuo21", 0.46}, {"Fac_Bas", 2.175}, {"Fac_tot", 2.64}});
  e.bd().execute("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Con_cod, Fac_des, Fac_can, Fac_bas, Fac_tli, "
                 "Fac_cdto, Fac_biva, Fac_sup, fac_iva) VALUES ('A', 2021, 4, 1, 1, 'SELLOS', 3, 0.725, 2.175, 0, "
                 "2.18, 0, 21)");
  corre();
  EXPECT_DOUBLE_EQ(e.valor("SELECT Suplido FROM " + l.Tabla() + " WHERE Fac_cod = 4").toDouble(), 0);
  auto rs = e.bd().query("SELECT Suplido, fac_biva, fac_cuo, fac_tot, cli_nom FROM " + l.Tabla() +
                         " WHERE Fac_cod = 3");
  ASSERT_FALSE(rs->eof());
  EXPECT_DOUBLE_EQ(rs->value(0).toDouble(), 30);
  EXPECT_DOUBLE_EQ(rs->value(1).toDouble(), 50);
  EXPECT_DOUBLE_EQ(rs->value(2).toDouble(), 0);
  EXPECT_DOUBLE_EQ(rs->value(3).toDouble(), 80);
  EXPECT_EQ(rs->value(4).toString(), "ALVAREZ RIOS ANA");
}

TEST_F(Lemi, TotalsPerClientAndSeriesAndByAgent) {
  l.P().chkAgrCli = true;
  l.P().r.fec = {QDate(2020, 12, 1), QDate(2021, 1, 31)};
  ASSERT_EQ(l.ImprimeListado(true, true), Resultado::Tabla);
  auto rs = e.bd().query("SELECT Cli_Cod, serie, Fac_Tot FROM " + l.Tabla() + " ORDER BY Cli_Cod");
  std::vector<std::pair<QString, double>> t;
  for (; !rs->eof(); rs->moveNext()) t.push_back({rs->value(0).toString().trimmed(), rs->value(2).toDouble()});
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0], (std::pair<QString, double>{"1", 201}));
  EXPECT_EQ(t[1], (std::pair<QString, double>{"2", 363}));

  l.P().chkAgrCli = false;
  l.P().chkAgrAgente = true;
  EXPECT_EQ(corre(), (S{"A-1", "A-2", "A-3", "A-7"}));
  EXPECT_EQ(e.valor("SELECT NomColab FROM " + l.Tabla() + " WHERE Fac_cod = 1").toString(), "CASTRO RIOS AGENTE");
  EXPECT_TRUE(e.valor("SELECT NomColab FROM " + l.Tabla() + " WHERE Fac_cod = 2").isNull());
}

TEST_F(Lemi, PaymentsOnAccount) {
  l.P().ChkEntregas = true;
  EXPECT_EQ(corre(), (S{"A-1", "A-2", "A-3", "PR-1"}));  // pro-forma included
  EXPECT_DOUBLE_EQ(e.valor("SELECT Paga FROM " + l.Tabla() + " WHERE Fac_cod = 3").toDouble(), -20);
  l.P().chkNegativos = true;
  EXPECT_EQ(corre(), (S{"A-3"}));
  // By agent, with "Contabilizadas", which the agent statement carries too.
  l.P().chkNegativos = false;
  l.P().chkAgrAgente = true;
  estados({false, false, false, false, true});
  EXPECT_EQ(corre(), (S{"A-1", "A-3"}));
  EXPECT_EQ(e.valor("SELECT NomAge FROM " + l.Tabla() + " WHERE Fac_cod = 3").toString(), "CASTRO RIOS AGENTE");
}

TEST_F(Lemi, CaseFileStatements) {
  e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_ref, Exp_des) VALUES (40, 2, '1234ABC', 'TRANSFERENCIA')");
  e.bd().execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo, Ref_bas) VALUES ('1234ABC', 'SEAT', 'IBIZA', 'VIN1')");
  e.bd().execute("UPDATE CabFac SET Fac_Exp = 40 WHERE Serie = 'A' AND Fac_cod = 1");
  // Another series with the same number, client and amounts: another invoice.
  factura({{"Serie", "B"}, {"Fac_cod", 3}, {"Cli_cod", 1}, {"Fac_fec", QDate(2021, 1, 15)}, {"Fac_est", "DEBIDA"},
           {"Fac_EstCon", "C"}, {"Fac_Colab", 5}, {"fac_bas0", 50}, {"Fac_Bas", 80}, {"Fac_tot", 80}, {"Fac_Ent", 100}});
  l.P().chkExpe = true;
  l.ClickExpe();
  ASSERT_EQ(l.ImprimeListado(true, true), Resultado::Tabla);
  EXPECT_EQ(l.Informe(), "SQLemifExAgr.rpt");
  // Agent 0 names no client: invoice 2 is missing; invoice 1 is listed under
  // the case file's client, invoice 3 (twice, two series) under its own.
  EXPECT_EQ(e.cuenta(l.Tabla()), 3);
  EXPECT_EQ(e.valor("SELECT cli_nom FROM " + l.Tabla() + " WHERE Fac_cod = 1").toString(), "BOUZAS RIOS LUIS");
  EXPECT_TRUE(e.valor("SELECT Exp_ref FROM " + l.Tabla() + " WHERE Fac_cod = 3").isNull());
  estados({false, false, false, false, true});  // "Contabilizadas" works on case files too
  ASSERT_EQ(l.ImprimeListado(true, true), Resultado::Tabla);
  EXPECT_EQ(e.cuenta(l.Tabla()), 3);
  estados({true, true, true, true, false});

  l.P().chkMarca = true;
  l.ClickMarca();
  ASSERT_EQ(l.ImprimeListado(true, true), Resultado::Tabla);
  EXPECT_EQ(e.valor("SELECT Exp_des FROM " + l.Tabla() + " WHERE Fac_cod = 1").toString(), "TRANSFEREN - SEAT - IBIZA");
  EXPECT_EQ(e.valor("SELECT Bastidor FROM " + l.Tabla() + " WHERE Fac_cod = 1").toString(), "VIN1");
  l.P().chkMarca = false;
  l.ClickMarca();

  // Without fees: agent 0 present; with fee control the total leaves the fees out.
  MMain::ControlTasas = "S";
  e.bd().execute("UPDATE CabFac SET Fac_tot = 150, Fac_Rec = 30 WHERE Serie = 'A' AND Fac_cod = 2");
  l.P().chkSuplid = true;
  l.ClickSinTasas();
  ASSERT_EQ(l.ImprimeListado(true, true), Resultado::Tabla);
  EXPECT_EQ(l.Informe(), "SQLemifConta.rpt");
  EXPECT_DOUBLE_EQ(e.valor("SELECT Fac_tot FROM " + l.Tabla() + " WHERE Fac_cod = 2").toDouble(), 120);
  l.P().chkAgrAgente = true;
  ASSERT_EQ(l.ImprimeListado(true, true), Resultado::Tabla);
  EXPECT_EQ(e.cuenta(l.Tabla() + " WHERE Fac_cod = 2"), 0);
  l.P().chkAgrAgente = false;

  l.P().chKDesglose = true;
  l.ClickDesglose();
  ASSERT_EQ(l.ImprimeListado(true, true), Resultado::Tabla);
  EXPECT_EQ(l.Informe(), "SQLemifExDet.rpt");
  EXPECT_EQ(e.cuenta(l.Tabla()), 3);
}

TEST_F(Lemi, ReportFileAndSortListFollowTheOptions) {
  struct Caso {
    bool expe, entregas, agente, cliente, totcli, desglose, sintasas, marca, bastidor;
    int orden;
    const char* informe;
    const char* claves;
  } casos[] = {
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "lemisql.rpt", "serie,fac_cod"},
      {0, 0, 0, 0, 1, 0, 0, 0, 0, 1, "lemitotsql.rpt", "cli_nom,serie,fac_cod"},
      {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, "SqlemifacAgr.rpt", "Fac_colab,serie,fac_cod"},
      {0, 0, 1, 0, 0, 0, 0, 0, 0, 2, "SqlemifacAgr.rpt", "CodAge,cli_cod,serie,fac_cod"},
      {0, 0, 0, 1, 0, 0, 0, 0, 0, 2, "lemisqlAgrCli.rpt", "cli_cod,serie,fac_cod"},
      {0, 1, 1, 0, 0, 0, 0, 0, 0, 0, "SqlemiFEntAgr.rpt", "Fac_colab,serie,fac_cod"},
      {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, "SqlemiFEnt.rpt", "serie,fac_cod"},
      {1, 0, 0, 0, 0, 1, 1, 1, 0, 0, "SQLemifExDet.rpt", "serie,fac_cod"},  // the breakdown wins
      {1, 0, 1, 0, 0, 0, 1, 0, 0, 0, "SQLemifConta.rpt", "Fac_colab,serie,fac_cod"},
      {1, 0, 0, 0, 0, 0, 0, 1, 1, 0, "SQLemifExAgrApa.rpt", "serie,fac_cod"},
      {1, 0, 0, 0, 0, 0, 0, 1, 0, 0, "SQLemifExAgr.rpt", "serie,fac_cod"},
      {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, "SQLemifExAgr.rpt", "serie,fac_cod"},
  };
  for (const Caso& c : casos) {
    auto& p = l.P();
    p.chkExpe = c.expe;
    p.ChkEntregas = c.entregas;
    p.chkAgrAgente = c.agente;
    p.chkAgrCli = c.cliente;
    p.chkTotCli = c.totcli;
    p.chKDesglose = c.desglose;
    p.chkSuplid = c.sintasas;
    p.chkMarca = c.marca;
    p.chkBastidor = c.bastidor;
    p.Lstorden = c.orden;
    listados::Sentencia s;
    ASSERT_TRUE(l.Prepara(s));
    EXPECT_EQ(l.Informe(), c.informe);
    QStringList esperado;
    for (const QString& k : QString(c.claves).split(',')) esperado << "PC01emifac." + k;
    EXPECT_EQ(l.Orden(), esperado.join(',')) << c.informe;
    // Every statement runs on the engine.
    EXPECT_NO_THROW(listados::LlenaTabla(l.Tabla(), s.sql, s.valores)) << c.informe;
  }
}

TEST_F(Lemi, ChecksStopTheRunBeforeAnyStatementAndKeepTheValues) {
  testing_support::ScriptedMessages m;
  m.allowUnscripted();
  listados::Imprime() = [](auto&&...) {
    ADD_FAILURE() << "nothing prints";
    return false;
  };
  e.bd().execute("CREATE TABLE PC01emifac (x INT)");
  estados({false, false, false, false, false});
  l.P().r.fac = {"5", "9"};
  EXPECT_EQ(l.ImprimeListado(false, false), Resultado::Detenido);
  ASSERT_EQ(m.asked().size(), 1u);
  EXPECT_EQ(m.last().text, " Debe elegir el estado/s de las zerorivu a listar.");
  EXPECT_EQ(l.P().r.fac[0], "5");
  estados({true, true, true, true, false});
  for (const QString& malo : {QString(), QString("ABC")}) {
    l.P().r.age[1] = malo;
    EXPECT_EQ(l.ImprimeListado(false, false), Resultado::Detenido);
    EXPECT_EQ(m.last().text, QString::fromUtf8("El campo Agente debe ser numérico."));
    EXPECT_EQ(l.P().r.age[1], malo);
  }
  EXPECT_EQ(e.cuenta("PC01emifac"), 0);  // the table was not touched
  EXPECT_EQ(m.asked().size(), 3u);
}

TEST_F(Lemi, OpeningValuesAndTheirReturnAfterAPrintedRun) {
  FrmlemiLogica nueva(QDate(2026, 3, 9));  // working year 2021
  EXPECT_EQ(nueva.P().r.fec[0], QDate(2021, 3, 1));
  EXPECT_EQ(nueva.P().r.fec[1], QDate(2021, 3, 31));
  EXPECT_EQ(nueva.P().r.ser[1], "ZZ");
  EXPECT_EQ(nueva.P().r.age[0], "0");
  QStringList formulas;
  listados::Imprime() = [&](const QString&, const QString&, bool, QWidget*, const QString&) {
    const auto& n = *MICrystal::NombresFormulas;
    const auto& v = *MICrystal::ValoresFormulas;
    for (size_t i = 1; i < n.size(); ++i) formulas << n[i].toString() + "=" + v[i].toString();
    return true;
  };
  l.P().r.fac = {"2", "3"};
  l.P().chkEstado = true;
  l.P().Chkop[4] = true;
  EXPECT_EQ(l.ImprimeListado(false, false), Resultado::Impreso);
  EXPECT_EQ(formulas, (QStringList{"IGIC=N", "Filtro=", "empresa=7 - EMPRESA DE PRUEBA             ",
                                   "EstadoSiNo=N", QString::fromUtf8("rango=Período del 01/01/2021 al 31/01/2021.    ")}));
  EXPECT_EQ(l.P().r.fac[0], "1");
  EXPECT_EQ(l.P().r.fec[0], QDate(2021, 3, 1));
  EXPECT_TRUE(l.P().Chkop[4]);  // keeps its state

  // With case files, a sale type and a comment with its date.
  formulas.clear();
  l.P().r.fec = {QDate(2021, 1, 1), QDate(2021, 1, 31)};
  l.P().chkExpe = true;
  l.ClickExpe();
  l.P().CmbIntra = 2;
  l.EntraComentario("pago en banco");
  l.P().txtFPago = QDate(2002, 1, 31);
  l.ImprimeListado(false, false);
  EXPECT_TRUE(formulas.contains(QString::fromUtf8("erango=Período del 01/01/2021 al 31/01/2021.    - Entrega  Intrac.- C59-303 y 349")))
      << formulas.join('|').toStdString();
  EXPECT_TRUE(formulas.contains("moneda=PAGO EN BANCO  31/01/2002"));
}

TEST_F(Lemi, CommentsAreUpperCaseFiveAtMostAndRemembered) {
  for (const char* c : {"uno", "dos", "tres", "cuatro", "cinco"}) l.EntraComentario(c);
  EXPECT_EQ(l.P().txtComentario, (QStringList{"CINCO", "CUATRO", "TRES", "DOS", "UNO"}));
  l.EntraComentario("Tres");  // third: to the top, nothing added
  EXPECT_EQ(l.P().txtComentario, (QStringList{"TRES", "CINCO", "CUATRO", "DOS", "UNO"}));
  l.EntraComentario("seis");  // the oldest drops
  EXPECT_EQ(l.P().txtComentario, (QStringList{"SEIS", "TRES", "CINCO", "CUATRO", "DOS"}));
  EXPECT_EQ(l.P().comentarioElegido, 0);
  l.EntraComentario("  ");
  EXPECT_EQ(l.P().txtComentario.size(), 5);
  l.GuardaComentarios();
  FrmlemiLogica otra(QDate(2021, 3, 1));
  EXPECT_EQ(otra.P().txtComentario, (QStringList{"SEIS", "TRES", "CINCO", "CUATRO", "DOS"}));
  EXPECT_EQ(otra.P().comentarioElegido, -1);
}

TEST_F(Lemi, RulesBetweenOptions) {
  auto& p = l.P();
  p.chkExpe = true;
  l.ClickExpe();
  EXPECT_TRUE(p.comentarioVisible);
  EXPECT_FALSE(p.conceptoVisible);
  EXPECT_FALSE(p.chkProformaEnabled);
  p.chkMarca = true;
  l.ClickMarca();
  EXPECT_TRUE(p.chkBastidorEnabled);
  p.chkAgrCli = true;  // clears the case-file options and disables both frames
  l.ClickAgrCli();
  EXPECT_FALSE(p.chkExpe || p.chkMarca || p.chkBastidor || p.chKDesglose);
  EXPECT_FALSE(p.fraExpeEnabled || p.fraEntregasEnabled);
  EXPECT_FALSE(p.chkTotCliEnabled);
  EXPECT_TRUE(p.conceptoVisible);
  p.chkAgrCli = false;
  l.ClickAgrCli();
  EXPECT_TRUE(p.fraExpeEnabled && p.chkTotCliEnabled);
  p.chkExpe = true;
  l.ClickExpe();
  p.chkProforma = true;
  p.ChkEntregas = true;  // disables and clears the case files and the pro-forma option
  l.ClickEntregas();
  EXPECT_FALSE(p.chkExpe || p.chkExpeEnabled || p.chkProforma || p.chkProformaEnabled);
  EXPECT_TRUE(p.chkNegativosEnabled);
  EXPECT_FALSE(p.conceptoVisible);
  p.ChkEntregas = false;
  l.ClickEntregas();
  EXPECT_TRUE(p.chkExpeEnabled && p.chkProformaEnabled && p.conceptoVisible);
  EXPECT_FALSE(p.chkNegativosEnabled);
}

TEST_F(Lemi, EnterInRangeFieldsUsesThePickers) {
  QStringList pedidos;
  listados::Ganchos().Cliente = [&](const QString& t) {
    pedidos << "cli:" + t;
    return t == "ANA" ? QString("1") : QString();
  };
  listados::Ganchos().Serie = [&](const QString&) {
    pedidos << "serie";
    return QString();
  };
  auto& p = l.P();
  p.r.cli[0] = "ANA";
  EXPECT_TRUE(l.ValidaCampo(0));
  EXPECT_EQ(p.r.cli[0], "1");
  p.r.cli[1] = "77";
  EXPECT_TRUE(l.ValidaCampo(1));  // a number passes without a lookup
  p.r.cli[1] = "";
  EXPECT_FALSE(l.ValidaCampo(1));
  p.r.ser[1] = "";
  EXPECT_FALSE(l.ValidaCampo(5));
  EXPECT_EQ(p.r.ser[1], "ZZ");
  p.r.ser[0] = "";
  EXPECT_FALSE(l.ValidaCampo(4));
  EXPECT_EQ(p.r.ser[0], "00");
  p.r.ser[0] = "B";
  EXPECT_TRUE(l.ValidaCampo(4));
  EXPECT_EQ(pedidos, (QStringList{"cli:ANA", "cli:", "serie", "serie"}));
}

TEST_F(Lemi, ThePreviewGridReadsThisWorkstationsTable) {
  listados::VistaPrevia visto;
  listados::MuestraVistaPrevia() = [&](const listados::VistaPrevia& v) { visto = v; };
  l.P().chkEstado = true;
  ASSERT_TRUE(l.VistaPrevia());
  EXPECT_TRUE(visto.consulta.endsWith("FROM PC01emifac ORDER BY Fac_fec"));
  EXPECT_EQ(visto.ocultaColumna, "3");
  EXPECT_TRUE(visto.courier);
  EXPECT_EQ(l.P().chkEstado, true);  // values kept after the preview grid
  auto rs = e.bd().query(visto.consulta.replace("[Fecha Duderea]", "FechaD").replace("[Base Duderea]", "BaseD"));
  EXPECT_FALSE(rs->eof());
}

// Every report file of the listing prints its rows and its formulas.
TEST_F(Lemi, EveryReportRendersToPdf) {
  MMain::RutaPrograma = e.raiz.path() + "/TNFAC21";
  QDir().mkpath(MMain::RutaPrograma + "/informes");
  for (const QString& f : QDir(testing_support::sourceDir() + "/data/informes").entryList({"*.json"}))
    QFile::copy(testing_support::sourceDir() + "/data/informes/" + f, MMain::RutaPrograma + "/informes/" + f);
  e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_ref, Exp_des) VALUES (40, 2, '1234ABC', 'TRANSFERENCIA')");
  e.bd().execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo, Ref_bas) VALUES ('1234ABC', 'SEAT', 'IBIZA', 'VIN1')");
  e.bd().execute("UPDATE CabFac SET Fac_Exp = 40 WHERE Serie = 'A' AND Fac_cod = 1");
  const QString pdf = e.raiz.path() + "/lemi.pdf";
  listados::Imprime() = [&](const QString& tabla, const QString& informe, bool, QWidget*, const QString& orden) {
    QFile::remove(pdf);
    return MICrystal::ExportaInforme(tabla, MMain::ConexionEmpresa, informe, orden, true, false, {}, {}, {}, {}, pdf,
                                     false);
  };
  auto texto = [&] {
    QProcess p;
    p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
  };
  struct Caso {
    std::function<void(listados::PantallaLemi&)> opciones;
    const char* informe;
    QStringList vistos;
  } casos[] = {
      {[](auto&) {}, "lemisql.rpt", {"ALVAREZ RIOS ANA", "BOUZAS RIOS LUIS", "121,00", "PAGADA", "7 - EMPRESA DE PRUEBA",
                                     QString::fromUtf8("Período del 01/01/2021 al 31/01/2021.")}},
      {[](auto& p) { p.chkTotCli = true; }, "lemitotsql.rpt", {"ALVAREZ RIOS ANA", "201,00", "242,00"}},
      {[](auto& p) { p.chkAgrCli = true; }, "lemisqlAgrCli.rpt", {"ALVAREZ RIOS ANA", "201,00"}},
      {[](auto& p) { p.chkAgrAgente = true; }, "SqlemifacAgr.rpt", {"CASTRO RIOS AGENTE", "Agente: 0", "Agente: 5"}},
      {[](auto& p) { p.ChkEntregas = true; }, "SqlemiFEnt.rpt", {"-20,00", "100,00"}},
      {[](auto& p) { p.ChkEntregas = p.chkAgrAgente = true; }, "SqlemiFEntAgr.rpt", {"CASTRO RIOS AGENTE"}},
      {[](auto& p) { p.chkExpe = true; }, "SQLemifExAgr.rpt", {"1234ABC", "TRANSFERENCIA", "BOUZAS RIOS LUIS"}},
      {[](auto& p) { p.chkExpe = p.chkMarca = p.chkBastidor = true; }, "SQLemifExAgrApa.rpt", {"VIN1"}},
      {[](auto& p) { p.chkExpe = p.chKDesglose = true; }, "SQLemifExDet.rpt", {"TRANSFERENCIA", "121,00"}},
      {[](auto& p) { p.chkExpe = p.chkSuplid = true; }, "SQLemifConta.rpt", {"BOUZAS RIOS LUIS", "242,00"}},
  };
  testing_support::ScriptedMessages m;
  for (const Caso& c : casos) {
    FrmlemiLogica v(QDate(2021, 1, 20));
    c.opciones(v.P());
    ASSERT_EQ(v.ImprimeListado(false, false), Resultado::Impreso) << c.informe;
    EXPECT_EQ(v.Informe(), c.informe);
    const QString t = texto();
    for (const QString& s : c.vistos) EXPECT_TRUE(t.contains(s)) << c.informe << ": " << s.toStdString() << "\n" << t.toStdString();
  }
  EXPECT_TRUE(m.asked().empty());
}

TEST_F(Lemi, WindowOffscreen) {
  testing_support::ScriptedMessages m;
  m.allowUnscripted();
  Frmlemi w(nullptr, QDate(2021, 3, 9));
  w.show();
  EXPECT_EQ(w.Txtfec[0]->Value(), QDate(2021, 3, 1));
  EXPECT_TRUE(w.property("Desactiva").toBool());
  EXPECT_FALSE(w.txtComentario->isVisible());
  w.chkExpe->click();
  EXPECT_TRUE(w.txtComentario->isVisible());
  EXPECT_FALSE(w.txtConce->isVisible());
  EXPECT_FALSE(w.chkProforma->isEnabled());
  w.chkAgrCli->click();
  EXPECT_FALSE(w.chkExpe->isChecked());
  EXPECT_FALSE(w.fraExpe->isEnabled());
  w.chkAgrCli->click();
  w.chkExpe->click();
  w.txtComentario->lineEdit()->setFocus();
  w.txtComentario->lineEdit()->setText("COBRO");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(w.txtComentario->lineEdit(), &enter);
  EXPECT_EQ(w.txtComentario->itemText(0), "COBRO");
  w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("Frmlemi.png"));
}

// Two workstations fill their tables at once, each with its own range of
// clients, and each reads back only its own rows.
TEST_F(Lemi, DosPuestosALaVezListanSusPropiasZerorivu) {
  for (int n = 10; n < 70; ++n)
    factura({{"Serie", "A"}, {"Fac_cod", n}, {"Cli_cod", n % 2 ? 1 : 2}, {"Fac_fec", QDate(2021, 1, 20)},
             {"Fac_est", "PAGADA"}, {"Fac_tot", n}});
  const int veces = 15;
  QProcess p1, p2;
  p1.start(LISTADO_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "PUESTO1", "1", QString::number(veces)});
  p2.start(LISTADO_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "PUESTO2", "2", QString::number(veces)});
  ASSERT_TRUE(p1.waitForFinished(120000));
  ASSERT_TRUE(p2.waitForFinished(120000));
  for (QProcess* p : {&p1, &p2}) {
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    const QList<QByteArray> l = p->readAllStandardOutput().trimmed().split('\n');
    EXPECT_EQ(l.size(), veces);
  }
  EXPECT_EQ(e.cuenta("PUESTO1emifac WHERE cli_nom <> 'ALVAREZ RIOS ANA'"), 0);
  EXPECT_EQ(e.cuenta("PUESTO2emifac WHERE cli_nom <> 'BOUZAS RIOS LUIS'"), 0);
  EXPECT_EQ(e.cuenta("PUESTO1emifac"), 32);  // 30 of the loop, A-1 and A-3
}

// Two running programs of one computer (a terminal server), each a process
// of its own, list at once: two users, one user twice, and two users whose
// names differ only in a dot; each fills the table of its own instance and
// never reads the other's rows.
TEST_F(Lemi, DosProgramasDeUnEquipoListanCadaUnoLoSuyo) {
  for (int n = 10; n < 70; ++n)
    factura({{"Serie", "A"}, {"Fac_cod", n}, {"Cli_cod", n % 2 ? 1 : 2}, {"Fac_fec", QDate(2021, 1, 20)},
             {"Fac_est", "PAGADA"}, {"Fac_tot", n + 0.05}});
  const int veces = 15;
  const char* const usuarios[][2] = {{"ana", "luis"}, {"ana", "ana"}, {"ana.perez", "anaperez"}};
  for (const auto& u : usuarios) {
    QProcess p1, p2;
    p1.start(LISTADO_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "TS01", "1", QString::number(veces), u[0]});
    p2.start(LISTADO_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "TS01", "2", QString::number(veces), u[1]});
    ASSERT_TRUE(p1.waitForFinished(120000));
    ASSERT_TRUE(p2.waitForFinished(120000));
    for (QProcess* p : {&p1, &p2}) {
      EXPECT_EQ(p->exitCode(), 0) << u[0] << " / " << u[1] << ": " << p->readAllStandardError().toStdString();
      EXPECT_EQ(p->readAllStandardOutput().trimmed().split('\n').size(), veces) << u[0] << " / " << u[1];
    }
  }
  EXPECT_EQ(e.cuenta("TS01_LUIS_1_emifac WHERE cli_nom <> 'BOUZAS RIOS LUIS'"), 0);
}

// The instance's name is written in letters, digits and "_"; a computer whose name begins
// with a digit lists as any other, its table quoted.
TEST_F(Lemi, UnEquipoQueEmpiezaPorDigitoLista) {
  db::setWorkTableInstance(db::nameText("ana.pérez") + "_2");
  EXPECT_EQ(db::workTableInstance(), "ANA_002EP_00E9REZ_2");
  EXPECT_EQ(db::workTable("PC01", "emifac"), "PC01_ANA_002EP_00E9REZ_2_emifac");
  EXPECT_EQ(db::workTable("1PC", "emifac"), "[1PC_ANA_002EP_00E9REZ_2_emifac]");
  db::setWorkTableInstance({});
  EXPECT_EQ(db::workTable("PC01", "emifac"), "PC01emifac");
  MMain::NomEquipoLimpio = "1PC";
  EXPECT_EQ(l.Tabla(), "[1PCemifac]");
  ASSERT_EQ(l.ImprimeListado(true, true), Resultado::Tabla);
  EXPECT_GT(e.cuenta(l.Tabla()), 0);
  ASSERT_EQ(l.ImprimeListado(true, true), Resultado::Tabla);  // dropped and made again
  EXPECT_GT(e.cuenta("[1PCemifac] WHERE Fac_tot > 0"), 0);
  MMain::NomEquipoLimpio = "PC01";
}

}  // namespace

// The invoices worked out by hand, listed in companies of 2, 3 and 4
// decimals: each row shows the base, quota, withholding, outlays and total
// the invoice's totals panel shows, and the listing's sums are theirs.
TEST_F(Lemi, LasDudereasCalculadasSeListanComoSuPanel) {
  struct Vuelve {
    int decimales = MMain::DecimalesEmpresa;
    QString tasas = MMain::ControlTasas;
    ~Vuelve() { MMain::DecimalesEmpresa = decimales, MMain::ControlTasas = tasas; }
  } vuelve;
  MMain::ControlTasas = "N";
  e.principal().execute(
      "INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES (2021, 7, 'C', 'MANO', 0, 'F')");
  l.P().r.ser = {"C", "C"};
  int n = 0;
  for (const int decimales : {2, 3, 4}) {
    MMain::DecimalesEmpresa = decimales;
    e.bd().execute("DELETE FROM CabFac WHERE Serie = 'C'");
    e.bd().execute("DELETE FROM LinFac WHERE Serie = 'C'");
    std::map<int, const testing_support::FacturaCalculada*> facturas;
    for (const testing_support::FacturaCalculada& f : testing_support::FacturasCalculadas()) {
      QVariantMap v{{"Serie", "C"},      {"Fac_cod", ++n},  {"Cli_cod", 1},    {"Fac_fec", QDate(2021, 1, 20)},
                    {"Fac_est", "DEBIDA"}, {"Fac_Bas", f.bas}, {"Fac_dto", f.dto}, {"Fac_Ret", f.ret},
                    {"Fac_tot", f.tot}};
      for (const testing_support::TramoCalculado& t : f.tramos) {
        v["fac_bas" + QString::number(int(t.tipo))] = t.base;
        if (t.tipo != 0) v["fac_cuo" + QString::number(int(t.tipo))] = t.cuota;
      }
      factura(v);
      int lin = 0;
      for (const testing_support::LineaCalculada& k : f.lineas)
        e.bd().execute("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Con_cod, Fac_des, Fac_can, Fac_bas, "
                       "Fac_tli, Fac_cdto, Fac_biva, Fac_sup, fac_iva) VALUES ('C', 2021, ?, ?, 1, 'LINEA', ?, ?, ?, "
                       "?, ?, ?, ?)",
                       {n, ++lin, k.cantidad, k.precio, k.tli, k.cdto, k.biva, k.suplido ? 1 : 0, k.tipo});
      facturas[n] = &f;
    }
    ASSERT_EQ(l.ImprimeListado(true, true), Resultado::Tabla);
    auto rs = e.bd().query("SELECT Fac_cod, fac_biva, fac_cuo, fac_ret, Suplido, fac_tot FROM " + l.Tabla());
    double sumas[5] = {}, esperadas[5] = {};
    int filas = 0;
    for (; !rs->eof(); rs->moveNext(), ++filas) {
      const testing_support::FacturaCalculada* f = facturas.at(rs->value(0).toInt());
      SCOPED_TRACE(QString("%1 %2").arg(f->nombre).arg(decimales).toStdString());
      const double mano[5] = {f->panelBase, f->panelCuota, f->panelRetencion, f->asientoSuplidos, f->tot};
      for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(rs->value(i + 1).toDouble(), mano[i], 1e-9) << i;
        sumas[i] += rs->value(i + 1).toDouble(), esperadas[i] += mano[i];
      }
    }
    EXPECT_EQ(filas, int(facturas.size()));
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(sumas[i], esperadas[i], 1e-6) << i;
  }
}
