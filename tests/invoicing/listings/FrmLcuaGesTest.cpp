// The monthly table per client: months over a range, with or without VAT,
// states, agents, the grid's totals and the two reports.
#include "invoicing/listings/FrmLcuaGes.h"
#include "invoicing/listings/FrmLcuaGesLogica.h"
#include "invoicing/listings/ListadosPrueba.h"
#include "output/MICrystal.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"
#include "ui/grid/TnGrid.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>

namespace {

class CuaGes : public listados_prueba::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    factura({{"Serie", "A"}, {"Fac_cod", 50}, {"Cli_cod", 1}, {"Fac_fec", QDate(2021, 3, 9)}, {"Fac_est", "PAGADA"},
             {"Fac_Bas", 1000}, {"Fac_dto", 10}, {"Fac_tot", 1089}});
    factura({{"Serie", "A"}, {"Ejer", 2020}, {"Fac_cod", 51}, {"Cli_cod", 1}, {"Fac_fec", QDate(2020, 3, 2)},
             {"Fac_est", "PAGADA"}, {"Fac_Bas", -10}, {"Fac_tot", -12.1}});
    e.bd().execute("UPDATE CabFac SET Fac_Colab = 77 WHERE Fac_cod = 50");
    l.P().fec = {QDate(2020, 1, 1), QDate(2021, 12, 31)};
  }
  void TearDown() override {
    listados::Imprime() = nullptr;
    listados::Ganchos() = {};
  }
  QStringList filas(bool agente = false) {
    listados::Sentencia s;
    EXPECT_TRUE(l.ConsultaMensual(s, false));
    QStringList r;
    auto rs = e.bd().query(s.sql, s.valores);
    for (; !rs->eof(); rs->moveNext())
      r << QString("%1|%2|%3|%4").arg(rs->value("Cod").toInt()).arg(rs->value("Ene").toDouble()).arg(rs->value("Mar").toDouble())
                .arg(rs->value("Dic").toDouble()) +
               (agente ? "|" + rs->value("Fac_colab").toString() + "|" + rs->value("Agente").toString() : QString());
    return r;
  }
  listados::FrmLcuaGesLogica l{QDate(2021, 5, 17)};
};

TEST_F(CuaGes, MonthsOfEveryYearAddUp) {
  // March holds 2021's invoice and 2020's credit note; pro-forma and series Z out.
  EXPECT_EQ(filas(), (QStringList{"1|201|1076.9|0", "2|242|0|121"}));
  l.P().chkIva = false;  // base less discount
  EXPECT_EQ(filas(), (QStringList{"1|180|980|0", "2|200|0|100"}));
  l.P().chkIva = true;
  l.P().CmbTip = 4;  // not emitted
  EXPECT_EQ(filas(), (QStringList{"2|242|0|0"}));
  l.P().CmbTip = 2;  // owed
  EXPECT_EQ(filas(), (QStringList{"1|80|0|0"}));
  l.P().CmbTip = 0;
  l.P().chkAgrAgente = true;
  l.ClickAgrAgente();
  EXPECT_TRUE(l.P().ageEnabled);
  // Agents from 1: the invoices without agent are left out; agent 77 names no client.
  EXPECT_EQ(filas(true), (QStringList{"1|201|0|0|5|CASTRO RIOS AGENTE", "2|0|0|121|5|CASTRO RIOS AGENTE",
                                      "1|0|1089|0|77|"}));
  l.P().age[0] = "0";
  EXPECT_EQ(filas(true).first(), "1|0|-12.1|0|0|Sin Agente ");
}

TEST_F(CuaGes, GridTotalsChecksAndReports) {
  testing_support::ScriptedMessages m;
  m.allowUnscripted();
  ASSERT_TRUE(l.HacerListado('V'));
  EXPECT_EQ(l.P().pies[0], "443,00");
  EXPECT_EQ(l.P().pies[2], "1.076,90");
  EXPECT_EQ(l.P().TxtRes, "1.640,90");
  EXPECT_EQ(l.P().fec[0], QDate(2020, 1, 1));  // the grid keeps the values
  l.P().fec = {QDate(2021, 2, 1), QDate(2021, 1, 1)};
  EXPECT_FALSE(l.HacerListado('V'));
  EXPECT_EQ(m.last().text, "La fecha inicial no puede ser superior a la final.");
  l.P().fec = {QDate(2021, 6, 1), QDate(2021, 6, 30)};
  EXPECT_FALSE(l.HacerListado('P'));
  EXPECT_EQ(m.last().text, "No existen datos para el listado");
  l.P().age = {"9", "3"};
  l.P().chkAgrAgente = true;
  EXPECT_FALSE(l.HacerListado('V'));
  EXPECT_EQ(m.last().text, "El agente inicial no puede ser superior al final.");
  l.P().age = {"1", "999999"};

  MMain::RutaPrograma = e.raiz.path() + "/TNFAC21";
  QDir().mkpath(MMain::RutaPrograma + "/informes");
  for (const char* f : {"LControlF.json", "LControlFAgr.json"})
    ASSERT_TRUE(QFile::copy(testing_support::sourceDir() + "/data/informes/" + f, MMain::RutaPrograma + "/informes/" + f));
  const QString pdf = e.raiz.path() + "/cua.pdf";
  bool preliminar = false;
  listados::Imprime() = [&](const QString& tabla, const QString& informe, bool p, QWidget*, const QString& orden) {
    preliminar = p;
    return MICrystal::ExportaInforme(tabla, MMain::ConexionEmpresa, informe, orden, true, false, {}, {}, {}, {}, pdf,
                                     false);
  };
  m.clear();
  for (bool agente : {false, true}) {
    l.P().fec = {QDate(2020, 1, 1), QDate(2021, 12, 31)};
    l.P().chkAgrAgente = agente;
    l.P().chkIva = false;
    ASSERT_TRUE(l.HacerListado('I'));
    EXPECT_TRUE(preliminar);  // the print button opens the viewer too
    QProcess p;
    p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString t = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(t.contains(QString::fromUtf8("Desde el día 01/01/2020 hasta el 31/12/2021"))) << t.toStdString();
    EXPECT_TRUE(t.contains("Todas las Zerorivu") && t.contains("Fecha listado: 17/05/2021")) << t.toStdString();
    EXPECT_TRUE(t.contains(agente ? "990,00" : "980,00")) << t.toStdString();
    if (agente) {
      EXPECT_TRUE(t.contains("CASTRO RIOS AGENTE")) << t.toStdString();
    }
    EXPECT_EQ(l.P().fec[0], QDate(2021, 5, 1));  // back to the opening values
    EXPECT_FALSE(l.P().chkIva);                 // but "Incluir IVA" as left
  }
  EXPECT_TRUE(m.asked().empty());
}

TEST_F(CuaGes, WindowShowsTheGridWithItsTotals) {
  FrmLcuaGes w(nullptr, QDate(2021, 5, 17));
  w.show();
  EXPECT_FALSE(w.txtAgeIni->isEnabled());
  w.txtFecIni->setValue(QDate(2020, 1, 1));
  w.txtFecFin->setValue(QDate(2021, 12, 31));
  w.HacerListado('V');
  EXPECT_EQ(w.Grid->filas(), 2);
  EXPECT_EQ(w.TxtRes->text(), "1.640,90");
  EXPECT_EQ(w.Pies[11]->text(), "121,00");
  w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("FrmLcuaGes.png"));
}

}  // namespace
