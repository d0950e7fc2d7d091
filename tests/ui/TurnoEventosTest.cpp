// The event-loop helper beside the progress window: a turn inside a writing
// unit of work is reported like a box; the repaint lets no timer run; in the
// program the error log names the box and the unit's caller.
#include "db/Database.h"
#include "foundation/Estado.h"
#include "foundation/LogErrores.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "ui/Presentador.h"
#include "ui/dialogs/Frmprogre.h"
#include "ui/dialogs/TurnoEventos.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {
struct Registro {
  testing_support::TestServer server;
  db::Connection c;
  Registro() {
    server.createCatalog("Rakoval");
    c.open(server.connectionString("Rakoval"));
  }
};
}  // namespace

TEST(TurnoEventos, DentroDeUnaUnidadFallaYElRepintadoNoDejaCorrerTemporizadores) {
  Registro r;
  int disparos = 0;
  QTimer t;
  t.setInterval(0);
  QObject::connect(&t, &QTimer::timeout, [&] { ++disparos; });
  t.start();
  db::Transaction unidad(r.c);
  // Progress inside the unit: the window repaints, the timer waits.
  Frmprogre::Instancia()->Inicia();
  Frmprogre::Instancia()->Mensa("Procesando 1");
  ui::RepintaProgreso();
  EXPECT_EQ(disparos, 0);
  EXPECT_EQ(Frmprogre::Instancia()->texto(), "Procesando 1");
  // A turn of the event loop inside it fails the test, and runs all the same.
  EXPECT_NONFATAL_FAILURE(ui::TurnoEventos(), "event-loop turn at");
  EXPECT_GT(disparos, 0);
  unidad.commit();
  const int antes = disparos;
  ui::TurnoEventos();  // outside the unit: nothing to say
  EXPECT_GT(disparos, antes);
  Frmprogre::Instancia()->Fin();
}

// The running program writes a line in its error log with the box's text and
// the place that opened the unit; the box is still shown.
TEST(TurnoEventos, ElProgramaLoEscribeEnElRegistroDeErrores) {
  Registro r;
  QTemporaryDir raiz;
  paths::setRoot(raiz.path());
  const db::OpenUnitReport delTest = db::setOpenUnitReport({});
  const seam::Presenter antes = seam::setPresenter({});
  ui::installPresenter();
  testing_support::ScriptedMessages msgs;  // the boxes, as the user would answer them
  msgs.button(seam::Ok).button(seam::Ok);
  const QString puesto = MMain::NomEquipo;
  MMain::NomEquipo = QStringLiteral("PUESTO7");
  {
    // Two boxes (and a turn of the loop) in one unit: one line.
    db::Transaction unidad(r.c);
    seam::message("Falta por cubrir la Fecha de ITV.", 48);
    QCoreApplication::processEvents();
    seam::message("Falta por cubrir la Fecha de ITV.", 48);
  }
  MMain::NomEquipo = puesto;
  EXPECT_EQ(msgs.asked().size(), 2u);
  db::setOpenUnitReport(delTest);
  seam::setPresenter(antes);
  LogErrores::EstablecePantalla({});
  QFile f(LogErrores::Ruta());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString linea = QString::fromLatin1(f.readAll());
  EXPECT_TRUE(linea.contains("Falta por cubrir la Fecha de ITV.")) << linea.toStdString();
  EXPECT_TRUE(linea.contains("tests/ui/TurnoEventosTest.cpp:")) << linea.toStdString();
  EXPECT_TRUE(linea.contains("Rakoval")) << linea.toStdString();
  EXPECT_TRUE(linea.contains("puesto PUESTO7")) << linea.toStdString();
  EXPECT_EQ(linea.count("Ventana con una unidad de trabajo abierta"), 1) << linea.toStdString();
}
