// The real program on a real X screen at the desktop's font: started as a
// user starts it (its own process, `MORVAN_FUENTE_PT` of
// scripts/real-screen.sh --pt N in its environment), its first window is
// drawn at that font and the whole screen kept as a picture
// (programa_real_<N>pt_pantalla.png beside the test program). Offscreen there
// is no screen to look at: skipped.

#include "support/PantallaReal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

TEST(ProgramaReal, SeMuestraALaFuenteDelEscritorio) {
  if (!testing_support::EnPantallaReal() || testing_support::EnVnc()) GTEST_SKIP() << "no X screen";
  const int pt = qEnvironmentVariableIntValue("MORVAN_FUENTE_PT");
  if (pt <= 0) GTEST_SKIP() << "no desktop font set (MORVAN_FUENTE_PT)";
  // This program runs at that font too (the tests' shared main, the same
  // routine as the program's).
  EXPECT_EQ(QCoreApplication::instance() ? QFont().pointSize() : 0, pt);
  QTemporaryDir raiz;
  QProcess programa;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("MORVAN_ROOT", raiz.path());
  programa.setProcessEnvironment(env);
  programa.start(QStringLiteral(MORVAN_PROGRAMA), {});
  ASSERT_TRUE(programa.waitForStarted(10000));
  // Its first window, drawn (a few seconds on a loaded machine): a window
  // of its own shown by the X server, and the screen no longer one colour.
  const auto dibujada = [&] {
    QProcess x;
    x.start(QStringLiteral("xdotool"),
            {"search", "--onlyvisible", "--pid", QString::number(programa.processId()), "--name", "."});
    if (!x.waitForFinished(5000) || x.readAllStandardOutput().trimmed().isEmpty()) return false;
    const QImage p = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    for (int y = 0; y < p.height(); y += 8)
      for (int c = 0; c < p.width(); c += 8)
        if (p.pixel(c, y) != p.pixel(0, 0)) return true;
    return false;
  };
  EXPECT_TRUE(testing_support::esperaHasta([&] { return programa.state() != QProcess::Running || dibujada(); }, 30000))
      << "its first window not drawn within 30 s";
  testing_support::PantallazoReal(QStringLiteral("programa_real_%1pt").arg(pt));
  EXPECT_EQ(programa.state(), QProcess::Running) << programa.readAllStandardError().toStdString();
  programa.kill();
  programa.waitForFinished(5000);
}

}  // namespace
