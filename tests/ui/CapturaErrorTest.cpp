// The error window: its texts, the error log, and how each way out ends.
#include "foundation/Estado.h"
#include "foundation/LogErrores.h"
#include "foundation/ModSQL.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "support/TestDatabase.h"
#include "ui/Presentador.h"
#include "ui/dialogs/Formularios.h"
#include "ui/dialogs/FrmCapturaError.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

FrmCapturaError* ventanaDeError() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<FrmCapturaError*>(w); f && f->isVisible()) return f;
  return nullptr;
}

struct Entorno {
  QTemporaryDir dir;
  int finales = 0;
  std::function<void()> anterior;
  Entorno() {
    paths::setRoot(dir.path());
    anterior = FrmCapturaError::FinPrograma([this] { ++finales; });
  }
  ~Entorno() { FrmCapturaError::FinPrograma(anterior); }
  QByteArray log() {
    QFile f(FrmCapturaError::RutaLog());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

// The invoice window at work, under the progress window.
struct FacturasBajoProgreso {
  QWidget facturas;
  QWidget progreso;
  FacturasBajoProgreso() {
    facturas.setObjectName("Frmduderea");
    ui::formularios::Registra(&facturas);
    progreso.setObjectName("Frmprogre");
    ui::formularios::Registra(&progreso);
  }
};

}  // namespace

TEST(FrmCapturaError, WindowNamedAfterPantalla) {
  EXPECT_EQ(FrmCapturaError::Pantalla({}), "");
  EXPECT_EQ(FrmCapturaError::Pantalla({"Frmini1", "Frmduderea"}), "Frmduderea");
  EXPECT_EQ(FrmCapturaError::Pantalla({"Frmini1", "Frmduderea", "Frmprogre"}), "Frmduderea");
  EXPECT_EQ(FrmCapturaError::Pantalla({"Frmprogre"}), "Frmprogre");
}

TEST(FrmCapturaError, LabelsAndContinue) {
  Entorno e;
  FacturasBajoProgreso ventanas;

  FrmCapturaError frm;
  frm.Carga(208, "Invalid object name 'Facturas'.", "SELECT *\r\nFROM Facturas");
  EXPECT_EQ(frm.windowTitle(), "Error en el programa");
  EXPECT_EQ(frm.textoApp(), "Aplicación: " + MMain::NombreEjecutable + "   Pantalla: Frmduderea");
  EXPECT_EQ(frm.textoError(), "Error: 208");
  EXPECT_EQ(frm.textoDescripcion(), "Descripción: Invalid object name 'Facturas'.");
  // Esc goes on like "Continuar"
  QTimer::singleShot(0, [] {
    FrmCapturaError* f = ventanaDeError();
    ASSERT_NE(f, nullptr);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f, &esc);
  });
  EXPECT_FALSE(frm.Muestra());
  EXPECT_EQ(e.finales, 0);
  EXPECT_TRUE(e.log().isEmpty());  // the window writes no log line of its own
}

// The error path writes one line per failed statement, naming the window at
// work (the one under the progress window), whether the window then shows.
TEST(FrmCapturaError, TheErrorPathLogsEachFailureOnce) {
  Entorno e;
  ui::installPresenter();
  FacturasBajoProgreso ventanas;
  for (int vez = 0; vez < 2; ++vez) {
    QTimer::singleShot(0, [] {
      FrmCapturaError* f = ventanaDeError();
      ASSERT_NE(f, nullptr);
      f->botonContinuar()->click();
    });
    ModSQL::MuestraErrorSentencia(db::Error(208, "Invalid object name 'Facturas'."), "SELECT *\r\nFROM Facturas");
  }
  seam::setPresenter({});
  LogErrores::EstablecePantalla({});
  EXPECT_EQ(e.finales, 0);
  const QByteArray log = e.log();
  const QList<QByteArray> lineas = log.split('\n');
  ASSERT_EQ(lineas.size(), 3);  // two entries and the end
  EXPECT_TRUE(lineas[0].contains("Aplicaci\xf3n: " + MMain::NombreEjecutable.toLatin1() +
                                 "   Pantalla: Frmduderea Error: 208 "));  // Windows-1252
  EXPECT_TRUE(lineas[0].contains(" Error: 208 Descripci\xf3n: Invalid object name 'Facturas'. Instrucci\xf3n: SELECT * FROM Facturas"));
  EXPECT_TRUE(lineas[0].endsWith('\r'));
  EXPECT_TRUE(lineas[1].contains(" Error: 208 "));
}

// Without windows (the installer, an unattended run) a failing statement still
// leaves its line, and no window is named.
TEST(FrmCapturaError, AFailingStatementWithoutWindowsIsLogged) {
  Entorno e;
  seam::setPresenter({});
  testing_support::TestServer server;
  server.createCatalog("Prueba");
  EXPECT_THROW(ModSQL::EjecutaCadena("UPDATE NoExiste SET x = 1", server.connectionString("Prueba"), true),
               db::Error);
  const QByteArray log = e.log();
  EXPECT_EQ(log.count('\n'), 1);
  EXPECT_TRUE(log.contains("Aplicaci\xf3n: " + MMain::NombreEjecutable.toLatin1() + " Error: "));
  EXPECT_TRUE(log.contains("Instrucci\xf3n: UPDATE NoExiste SET x = 1\r\n"));
}

TEST(FrmCapturaError, CloseProgramRunsTheHookAfterLogging) {
  Entorno e;
  ui::installPresenter();
  QTimer::singleShot(0, [] {
    FrmCapturaError* f = ventanaDeError();
    ASSERT_NE(f, nullptr);
    f->botonSalir()->click();
  });
  ModSQL::MuestraErrorSentencia(db::Error(-2147217865, "Timeout"), "UPDATE x");
  seam::setPresenter({});
  LogErrores::EstablecePantalla({});
  EXPECT_EQ(e.finales, 1);
  EXPECT_TRUE(e.log().contains("Error: -2147217865 Descripci\xf3n: Timeout Instrucci\xf3n: UPDATE x"));
}
