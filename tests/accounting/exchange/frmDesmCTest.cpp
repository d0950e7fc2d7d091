// Unmarking of posted invoices: the states after the update, the key, the
// series check and the window.
#include "accounting/exchange/EnganchesEnlace.h"
#include "accounting/exchange/frmDesmC.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

using testing_support::ScriptedMessages;

namespace {

class Desmarca : public ::testing::Test {
 protected:
  void SetUp() override {
    enlace::Ganchos().RestauraControl = [this] { ++restauraciones; };
    l.Hoy = [] { return QDate(2021, 3, 10); };
    l.EligeSerie = [](const QString&) { return QString(); };
    l.ParametrosPorDefecto();
  }
  void TearDown() override { enlace::Ganchos().RestauraControl = {}; }
  void factura(const QString& serie, int ejer, int numero, const QDate& fecha, const QVariant& con,
               const QVariant& gastos) {
    e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Fac_fec, Fac_EstCon, Fac_EstCGtos) VALUES (?,?,?,?,?,?)",
                   {serie, ejer, numero, fecha, con, gastos});
  }
  QString estado(const QString& serie, int ejer, int numero) {
    auto rs = e.bd().query("SELECT Fac_EstCon, Fac_EstCGtos FROM CabFac WHERE Serie = ? AND Ejer = ? AND Fac_cod = ?",
                           {serie, ejer, numero});
    return rs->value(0).toString().trimmed() + "/" + rs->value(1).toString().trimmed();
  }
  empresa_prueba::Empresa e;
  frmDesmCLogica l;
  int restauraciones = 0;
};

TEST_F(Desmarca, StatesOfTheRangeAfterTheKey) {
  factura("A", 2021, 1, {2021, 3, 1}, "C", "T");
  factura("A", 2021, 2, {2021, 3, 31}, "C", "G");
  factura("A", 2021, 3, {2021, 3, 2}, "N", "");
  factura("A", 2020, 4, {2021, 3, 3}, "C", "T");   // another year, in the range
  factura("A", 2021, 5, {2021, 4, 1}, "C", "T");   // after the range
  factura("B'", 2021, 6, {2021, 3, 4}, "C", QVariant());
  l.PideClave = [] { return true; };
  EXPECT_EQ(l.P.txtFecI, "01/03/2021");
  EXPECT_EQ(l.P.txtFecF, "31/03/2021");
  EXPECT_TRUE(l.Desmarca());
  EXPECT_EQ(estado("A", 2021, 1), "N/G");
  EXPECT_EQ(estado("A", 2021, 2), "N/");
  EXPECT_EQ(estado("A", 2021, 3), "N/");
  EXPECT_EQ(estado("A", 2020, 4), "N/G");
  EXPECT_EQ(estado("A", 2021, 5), "C/T");
  EXPECT_EQ(estado("B'", 2021, 6), "N/");
  EXPECT_EQ(restauraciones, 1);
}

TEST_F(Desmarca, RefusedKeyChangesNothingAndEmptySeriesStaysOpen) {
  factura("A", 2021, 1, {2021, 3, 1}, "C", "T");
  {
    // The deletion-key prompt itself: three wrong keys.
    ScriptedMessages script;
    script.text("X").text("Y").text("Z").allowUnscripted();
    EXPECT_TRUE(l.Desmarca());
    EXPECT_EQ(script.asked()[0].text, "Teclee la clave de borrado");
    EXPECT_EQ(estado("A", 2021, 1), "C/T");
    EXPECT_EQ(restauraciones, 1);
  }
  l.P.txtSerF.clear();
  EXPECT_FALSE(l.Desmarca());
  EXPECT_EQ(l.P.txtSerF, "ZZ");
  EXPECT_EQ(l.P.Foco, "txtSerF");
  EXPECT_EQ(restauraciones, 1);
}

TEST_F(Desmarca, WindowEnterInTheLastDateAsksForTheKey) {
  ScriptedMessages script;
  script.cancel().allowUnscripted();
  auto* w = frmDesmC::Abre();
  EXPECT_EQ(frmDesmC::Abre(), w);
  w->grab().save(QCoreApplication::applicationDirPath() + "/exchange_frmDesmC.png");
  auto* fecha = w->findChild<QLineEdit*>("txtFecF");
  ASSERT_NE(fecha, nullptr);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(fecha, &enter);
  ASSERT_FALSE(script.asked().empty());
  EXPECT_EQ(script.asked()[0].text, "Teclee la clave de borrado");
  EXPECT_EQ(restauraciones, 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A database error in the update: shown through the error window, the
// window stays open with its range, and no invoice changes.
TEST_F(Desmarca, ADatabaseErrorIsShownAndChangesNothing) {
  factura("A", 2021, 1, {2021, 3, 1}, "C", "T");
  ScriptedMessages script;
  script.allowUnscripted();
  auto* w = frmDesmC::Abre();
  w->findChild<QLineEdit*>("txtFecI")->setText("01/03/2021");
  w->findChild<QLineEdit*>("txtFecF")->setText("31/03/2021");
  w->Logica().PideClave = [this] {
    e.bd().execute("ALTER TABLE CabFac RENAME TO CabFacFuera");  // the update cannot find its table
    return true;
  };
  w->PulsaBoton(1);
  e.bd().execute("ALTER TABLE CabFacFuera RENAME TO CabFac");
  ASSERT_EQ(script.count(seam::Request::Kind::Error), 1);
  EXPECT_TRUE(script.last().statement.contains("UPDATE CabFac")) << script.last().statement.toStdString();
  EXPECT_EQ(estado("A", 2021, 1), "C/T");
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->findChild<QLineEdit*>("txtFecI")->text(), "01/03/2021");
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
