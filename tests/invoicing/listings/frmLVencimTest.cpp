// Due dates: the invoices due in a range with their way of collection,
// state and agent, the date check and the two reports.
#include "invoicing/listings/ListadosPrueba.h"
#include "invoicing/listings/frmLVencim.h"
#include "invoicing/listings/frmLVencimLogica.h"
#include "output/MICrystal.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

class Vencim : public listados_prueba::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    e.bd().execute("UPDATE Clientes SET cli_ban = '20800001', cli_cta = '1234567890' WHERE Cli_cod = 1");
    e.bd().execute("UPDATE Clientes SET cli_ban = '20800001', cli_cta = '' WHERE Cli_cod = 2");
    e.bd().execute("UPDATE CabFac SET fac_ven = Fac_fec");
    e.bd().execute("UPDATE CabFac SET fac_ven = ?, Fac_Colab = 77 WHERE Serie = 'A' AND Fac_cod = 7", {QDate(2021, 1, 31)});
    l.P().txtFInicio = QDate(2021, 1, 1);
    l.P().txtFFin = QDate(2021, 1, 31);
  }
  void TearDown() override { listados::Imprime() = nullptr; }
  QStringList filas(const QString& extra = {}) {
    QStringList r;
    auto rs = e.bd().query("SELECT serie, CodFac, FPago" + extra + " FROM " + l.Tabla() + " ORDER BY serie, CodFac");
    for (; !rs->eof(); rs->moveNext()) {
      QStringList f;
      for (int i = 0; i < rs->fieldCount(); ++i) f << rs->value(i).toString();
      r << f.join('|');
    }
    return r;
  }
  listados::frmLVencimLogica l{QDate(2021, 3, 4)};
};

TEST_F(Vencim, DueInTheRangeWithWayOfCollectionStateAndAgent) {
  ASSERT_TRUE(l.LlenaTablaListado());
  // The invoice of 2020 due on the last day is listed; pro-forma and the
  // series missing from the catalogue are not.
  EXPECT_EQ(filas(), (QStringList{"A|1|BANCO", "A|2|CONTADO", "A|3|BANCO", "A|7|CONTADO"}));
  l.P().txtFPago = "C";
  ASSERT_TRUE(l.LlenaTablaListado());
  EXPECT_EQ(filas(), (QStringList{"A|2|CONTADO", "A|7|CONTADO"}));
  l.P().txtFPago = "c";  // any other text: bank clients
  ASSERT_TRUE(l.LlenaTablaListado());
  EXPECT_EQ(filas(), (QStringList{"A|1|BANCO", "A|3|BANCO"}));
  l.P().txtFPago.clear();
  l.P().Cmbestado = 4;  // "S - Sin Emitir"
  ASSERT_TRUE(l.LlenaTablaListado());
  EXPECT_EQ(filas(), (QStringList{"A|2|CONTADO"}));
  l.P().Cmbestado = 0;
  l.P().chkAgrAgente = true;
  ASSERT_TRUE(l.LlenaTablaListado());
  EXPECT_EQ(filas(", Agente"), (QStringList{"A|1|BANCO|CASTRO RIOS AGENTE", "A|2|CONTADO|Sin Agente ",
                                            "A|3|BANCO|CASTRO RIOS AGENTE", "A|7|CONTADO|"}));
  l.P().txtFInicio = QDate();  // from the earliest due date
  ASSERT_TRUE(l.LlenaTablaListado());
  EXPECT_EQ(filas().size(), 4);
}

TEST_F(Vencim, DateCheckNoDataAndTheReports) {
  testing_support::ScriptedMessages m;
  m.allowUnscripted();
  l.P().txtFFin = QDate();  // an empty last date counts as day 0
  EXPECT_FALSE(l.ImprimeListado(true));
  EXPECT_EQ(m.last().text, "La Fecha Final no puede ser inferior a la Fecha Inicial");
  EXPECT_EQ(l.P().txtFFin, QDate(2021, 1, 1));
  l.P().txtFInicio = l.P().txtFFin = QDate(2022, 5, 5);
  EXPECT_FALSE(l.ImprimeListado(true));
  EXPECT_EQ(m.last().text, "No existen Zerorivu con vencimiento en el rango especificado.");
  EXPECT_EQ(l.P().txtFInicio, QDate(2022, 5, 5));  // the fields keep their values

  MMain::RutaPrograma = e.raiz.path() + "/TNFAC21";
  QDir().mkpath(MMain::RutaPrograma + "/informes");
  for (const char* f : {"LvencimSql.json", "LvencimAgrSql.json"})
    ASSERT_TRUE(QFile::copy(testing_support::sourceDir() + "/data/informes/" + f, MMain::RutaPrograma + "/informes/" + f));
  const QString pdf = e.raiz.path() + "/ven.pdf";
  listados::Imprime() = [&](const QString& tabla, const QString& informe, bool, QWidget*, const QString& orden) {
    return MICrystal::ExportaInforme(tabla, MMain::ConexionEmpresa, informe, orden, true, false, {}, {}, {}, {}, pdf,
                                     false);
  };
  auto texto = [&] {
    QProcess p;
    p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
  };
  m.clear();
  for (bool agente : {false, true}) {
    l.P().txtFInicio = QDate(2021, 1, 1);
    l.P().txtFFin = QDate(2021, 1, 31);
    l.P().chkAgrAgente = agente;
    ASSERT_TRUE(l.ImprimeListado(false));
    const QString t = texto();
    EXPECT_TRUE(t.contains(QString::fromUtf8("Período del 01/01/2021 al 31/01/2021."))) << t.toStdString();
    EXPECT_TRUE(t.contains("CONTADO") && t.contains("BANCO") && t.contains("BOUZAS RIOS LUIS")) << t.toStdString();
    if (agente) {
      EXPECT_TRUE(t.contains("Sin Agente")) << t.toStdString();
    }
    EXPECT_EQ(l.P().txtFInicio, QDate(2021, 3, 1));  // opening values back
    EXPECT_TRUE(l.P().chkAgrAgente == agente);
  }
  EXPECT_TRUE(m.asked().empty());
  frmLVencim w(nullptr, QDate(2021, 3, 4));
  w.show();
  w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("frmLVencim.png"));
}

}  // namespace
