// Issued invoices by VAT rate: the row kinds of each invoice and their order,
// fee control, and the report.
#include "invoicing/listings/FrmLEmiDes.h"
#include "invoicing/listings/FrmLEmiDesLogica.h"
#include "invoicing/listings/ListadosPrueba.h"
#include "output/MICrystal.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

class EmiDes : public listados_prueba::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    // 21 %, an exempt base and outlays; A-2 also at 10 % with a surcharge;
    // exempt base and outlays; A-40: a difference that rounds to nothing.
    e.bd().execute("UPDATE CabFac SET fac_bas0 = 20, Fac_Bas = 150, fac_rec21 = 5.2, Fac_Rec = 5.2 WHERE Serie = 'A' AND Fac_cod = 1");
    e.bd().execute("UPDATE CabFac SET fac_bas10 = 10, fac_cuo10 = 1, fac_bas4 = 10 WHERE Serie = 'A' AND Fac_cod = 2");
    factura({{"Serie", "A"}, {"Fac_cod", 40}, {"Cli_cod", 2}, {"Fac_fec", QDate(2021, 1, 20)}, {"fac_bas21", -100},
             {"fac_cuo21", -21}, {"Fac_Bas", -99.999}, {"Fac_tot", -121}});
    l.P().r.fec = {QDate(2021, 1, 1), QDate(2021, 1, 31)};
  }
  void TearDown() override { listados::Imprime() = nullptr; }
  QStringList filas() {
    QStringList r;
    auto rs = e.bd().query("SELECT Fac_cod, TipIva, Base, Cuota, Recargo, Suplido, Orden FROM " + l.Tabla() +
                           " ORDER BY Fac_cod, Orden, TipIva");
    for (; !rs->eof(); rs->moveNext()) {
      QStringList f{rs->value(0).toString(), rs->value(1).toString()};
      for (int i = 2; i < 7; ++i) f << QString::number(rs->value(i).toDouble());
      r << f.join('|');
    }
    return r;
  }
  listados::FrmLEmiDesLogica l{QDate(2021, 3, 2)};
};

TEST_F(EmiDes, RowsPerRateInTheirOrder) {
  ASSERT_TRUE(l.LlenaTabla());
  EXPECT_EQ(l.Tabla(), "PC01EmiFacDes");
  const QStringList f = filas();
  EXPECT_EQ(f, (QStringList{"1|21|100|21|5.2|0|1", "1|0|20|0|0|0|6", "1|Sup|0|0|0|30|7", "2|10|10|1|0|0|1",
                            "2|21|200|42|0|0|1", "2|Sup|0|0|0|-20|7", "3|0|50|0|0|0|6", "3|Sup|0|0|0|30|7", "40|21|-100|-21|0|0|1"}))
      << f.join('\n').toStdString();
  MMain::ControlTasas = "S";  // the surcharge is an outlay, no row carries it
  ASSERT_TRUE(l.LlenaTabla());
  EXPECT_EQ(filas().mid(0, 3), (QStringList{"1|21|100|21|0|0|1", "1|0|20|0|0|0|6", "1|Sup|0|0|0|35.2|7"}));
}

TEST_F(EmiDes, NoDataKeepsTheFieldsAndAPrintedRunPutsThemBack) {
  testing_support::ScriptedMessages m;
  m.allowUnscripted();
  l.P().r.cli = {"300", "400"};
  EXPECT_FALSE(l.ImprimeListado(true));
  EXPECT_EQ(m.last().text, "No existen datos para imprimir el listado");
  EXPECT_EQ(l.P().r.cli[0], "300");
  l.P().r.cli = {"1", "x"};
  EXPECT_FALSE(l.ImprimeListado(true));
  EXPECT_EQ(m.last().text, QString::fromUtf8("El campo Cliente debe ser numérico."));

  MMain::RutaPrograma = e.raiz.path() + "/TNFAC21";
  QDir().mkpath(MMain::RutaPrograma + "/informes");
  ASSERT_TRUE(QFile::copy(testing_support::sourceDir() + "/data/informes/LFacDesIva.json",
                          MMain::RutaPrograma + "/informes/LFacDesIva.json"));
  const QString pdf = e.raiz.path() + "/des.pdf";
  listados::Imprime() = [&](const QString& tabla, const QString& informe, bool, QWidget*, const QString& orden) {
    return MICrystal::ExportaInforme(tabla, MMain::ConexionEmpresa, informe, orden, true, false, {}, {}, {}, {}, pdf,
                                     false);
  };
  l.P().r.cli = {"1", "999999"};
  m.clear();
  ASSERT_TRUE(l.ImprimeListado(false));
  EXPECT_TRUE(m.asked().empty());
  QProcess p;
  p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString t = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(t.contains("Del 01/01/2021 al 31/01/2021")) << t.toStdString();
  EXPECT_TRUE(t.contains("7 - EMPRESA DE PRUEBA"));
  EXPECT_TRUE(t.contains("Sup") && t.contains("30,00") && t.contains("-121,00") == false) << t.toStdString();
  EXPECT_EQ(l.P().r.fec[0], QDate(2021, 3, 1));
  FrmLEmiDes w(nullptr, QDate(2021, 3, 2));
  w.show();
  w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("FrmLEmiDes.png"));
}

}  // namespace
