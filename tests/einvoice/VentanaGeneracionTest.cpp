// The generation window on screen (offscreen): its fields and defaults, a
// second "&Genera XML" or Esc ignored during a run, an error of a run shown
// through the message seam, and its screenshot.

#include "einvoice/FrmGDudereaE.h"
#include "invoicing/emission/EmisionFixture.h"
#include "invoicing/window/EDuderea.h"
#include "OficinaInstalada.h"
#include "ui/controls/TnControl.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace testing_support {
namespace {

class VentanaGeneracion : public EmisionPrueba {
 protected:
  void SetUp() override {
    EmisionPrueba::SetUp();
    comun();
    MMain::NomEquipo = MMain::NomEquipoLimpio = "PC01";
    MMain::RutaInf = DatosOficinaInstalada();
    QDir(Duderea::CarpetaEDuderea()).removeRecursively();
  }
  void TearDown() override {
    QDir(Duderea::CarpetaEDuderea()).removeRecursively();
    EmisionPrueba::TearDown();
  }
};

TEST_F(VentanaGeneracion, CamposYCaptura) {
  FrmGDudereaE w;
  EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Generación de eZerorivu"));
  EXPECT_EQ(w.Txtage->text(), "0");
  EXPECT_EQ(w.Txtfac[1]->text(), "999999");
  EXPECT_EQ(w.Txtfec[0]->text(), "01/01/2021");
  EXPECT_EQ(w.Txtfec[1]->text(), "31/12/2021");
  EXPECT_TRUE(w.chkVisor->isChecked());
  EXPECT_EQ(w.cmdExporta->text(), "&Genera XML");
  EXPECT_EQ(w.Txtser->maxLength(), 2);
  EXPECT_FALSE(w.Progres->isVisible());
  w.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + "/FrmGDudereaE.png"));
}

// During a run (the progress after each invoice lets messages through) a
// second action and Esc do nothing; the window closes at the end.
TEST_F(VentanaGeneracion, DuranteLaEjecucionNadaMas) {
  for (int n = 1; n <= 3; ++n) factura("A", n, 1, QDate(2021, 2, 1), {Linea{}});
  FrmGDudereaE w;
  int avances = 0;
  bool abierta = true;
  ScriptedMessages m;
  w.Logica().G().EligeSerie = [](const QString& t) { return t; };
  w.Logica().G().MuestraProgreso = [&] {
    ++avances;
    w.cmdExporta->click();  // ignored: a run is going on
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &esc);
    w.close();
    abierta = abierta && w.isVisible() && w.Logica().Ejecutando();
  };
  m.allowUnscripted();
  w.show();
  w.Txtser->setText("A");
  w.Txtfac[0]->setText("1");
  w.Genera();
  EXPECT_EQ(avances, 4);  // an invoice each, and the end
  EXPECT_TRUE(abierta);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(QDir(Duderea::CarpetaEDuderea()).entryList(QDir::Files).size(), 3);
  ASSERT_EQ(m.asked().size(), 1u);
  EXPECT_EQ(m.last().text, QString::fromUtf8("Generación de ficheros Xml terminada."));
}

// A run of one invoice (its bar of two steps at half while it is written)
// ends with the bar full before it says it ended.
TEST_F(VentanaGeneracion, LaBarraTerminaLlena) {
  factura("A", 1, 1, QDate(2021, 2, 1), {Linea{}});
  FrmGDudereaE w;
  ScriptedMessages m;
  m.allowUnscripted();
  QList<int> avance;  // percent shown, while nothing was said yet
  w.Logica().G().EligeSerie = [](const QString& t) { return t; };
  w.Logica().G().MuestraProgreso = [&] {
    const auto& p = w.Logica().P();
    if (m.asked().empty() && p.ProgresVisible && p.ProgresMax > 0) avance << 100 * p.ProgresValor / p.ProgresMax;
  };
  w.show();
  w.Txtser->setText("A");
  w.Txtfac[0]->setText("1");
  w.Genera();
  ASSERT_EQ(m.asked().size(), 1u);
  EXPECT_EQ(m.last().text, QString::fromUtf8("Generación de ficheros Xml terminada."));
  EXPECT_EQ(avance, (QList<int>{50, 100}));
}

// An error that ends a run is shown; nothing is marked and the program goes on.
TEST_F(VentanaGeneracion, UnErrorSeMuestra) {
  factura("A", 1, 1, QDate(2021, 2, 1), {Linea{}});
  FrmGDudereaE w;
  w.Logica().G().EligeSerie = [](const QString& t) { return t; };
  ScriptedMessages m;
  m.allowUnscripted();
  w.show();
  w.Txtser->setText("A");
  w.Txtfac[0]->setText("1");
  w.Txtfec[0]->setText("31/02/2021");  // no date
  w.Genera();
  EXPECT_FALSE(w.isVisible());
  ASSERT_FALSE(m.asked().empty());
  EXPECT_TRUE(m.last().text.startsWith(QString::fromUtf8("No se ha podido terminar la generación")))
      << m.last().text.toStdString();
  EXPECT_TRUE(QDir(Duderea::CarpetaEDuderea()).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace testing_support
