// The tests wait for the state they check, never for a time that stands for
// it: every fixed sleep of the tests' sources (QThread::sleep/msleep/usleep,
// std::this_thread::sleep_for/until, QTest::qWait/qSleep, sleep/usleep/
// nanosleep, testing_support::esperaReal with a length) is either the
// interval of a poll (the sleep in the body of a loop on one line whose
// condition asks for a state, not only the clock), or a time the test means
// (a lease left to expire, a clock's step, a process parked until it is
// killed, the work a unit would take), marked on its line or the one above
// by "sleep-is-time:" and the reason.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// Every fixed sleep of the tests' sources that is neither a poll nor marked:
// "path:line: text".
QStringList PausasSinMotivo(const QString& raiz) {
  static const QRegularExpression pausa(
      R"((\bQThread::(?:sleep|msleep|usleep)\s*\(|\bstd::this_thread::sleep_(?:for|until)\s*\(|)"
      R"(\bQTest::q(?:Wait|Sleep)\s*\(|(?<![\w:.])(?:::)?(?:u|nano)?sleep\s*\(|(?<!void )\besperaReal\s*\(\s*[^)\s]))");
  static const QRegularExpression bucle(R"(^\s*(?:\}\s*)?(?:while|for)\s*\((.*)\)\s*$)");
  static const QRegularExpression reloj(
      R"(\w+\.elapsed\(\)|QDateTime::currentMSecsSinceEpoch\(\)|QDateTime::currentDateTime\(\)|\w+::now\(\))");
  static const QRegularExpression estado(R"(\w\s*\(|!)");
  static const QRegularExpression motivo(R"(sleep-is-time:\s*\S)");
  static const QRegularExpression cadena(R"re("(?:[^"\\]|\\.)*")re");
  QStringList sin;
  QDirIterator it(raiz, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString ruta = it.next();
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QStringList lineas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lineas.size(); ++i) {
      const QString& l = lineas[i];
      // The line's code: its strings and its comment taken out.
      QString codigo = QString(l).replace(cadena, QStringLiteral("\"\""));
      if (const qsizetype c = codigo.indexOf(QLatin1String("//")); c >= 0) codigo.truncate(c);
      const QRegularExpressionMatch m = pausa.match(codigo);
      if (!m.hasMatch()) continue;
      if (motivo.match(l).hasMatch() || (i > 0 && motivo.match(lineas[i - 1]).hasMatch())) continue;
      // A poll: a loop whose condition asks for a state (a call or a
      // negation left once the clock's reads are taken out).
      const QRegularExpressionMatch b = bucle.match(codigo.left(m.capturedStart()));
      if (b.hasMatch() && estado.match(QString(b.captured(1)).remove(reloj)).hasMatch()) continue;
      sin << QStringLiteral("%1:%2: %3").arg(ruta.mid(raiz.size() + 1)).arg(i + 1).arg(l.trimmed());
    }
  }
  sin.sort();
  return sin;
}

}  // namespace

TEST(EsperasFijas, NingunaPruebaDuermeEnLugarDeEsperarUnEstado) {
  const QStringList sin = PausasSinMotivo(QStringLiteral(MORVAN_SOURCE_DIR "/tests"));
  EXPECT_TRUE(sin.isEmpty()) << sin.size()
                             << " fixed sleeps that wait for no state and are marked as no time "
                                "(wait for the state, or mark the time with \"sleep-is-time:\" and why):\n"
                             << sin.join("\n").toStdString();
}

// The scan tells a poll and a marked time from a pause that stands for a
// state.
TEST(EsperasFijas, LaRevisionDistingueUnSondeoYUnTiempoDeUnaPausa) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile f(dir.filePath("a/CasoTest.cpp"));
  ASSERT_TRUE(QDir().mkpath(dir.filePath("a")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(
      "  while (!QFile::exists(x)) QThread::msleep(20);\n"                        // a poll
      "  for (int i = 0; i < 50 && !listo(); ++i) QThread::msleep(10);\n"        // a poll
      "  while (reloj.elapsed() < 900) QThread::msleep(50);\n"                   // the clock only
      "  QThread::msleep(300);  // the other one asks meanwhile\n"               // a pause
      "  QThread::msleep(4500);  // sleep-is-time: the lease expires\n"          // a time
      "  // sleep-is-time: parked until killed\n"
      "  for (;;) QThread::sleep(1);\n"                                          // a time
      "  std::this_thread::sleep_for(std::chrono::milliseconds(5));\n"           // a pause
      "  testing_support::esperaReal(300);\n"                                    // a pause
      "  testing_support::esperaReal();\n"                                       // a condition
      "  QTest::qWait(100);\n"                                                   // a pause
      "  // QThread::msleep(1) in a comment\n");
  f.close();
  const QStringList sin = PausasSinMotivo(dir.path());
  QStringList lineas;
  for (const QString& s : sin) lineas << s.section(QLatin1Char(':'), 1, 1);
  EXPECT_EQ(lineas, (QStringList{"11", "3", "4", "8", "9"})) << sin.join("\n").toStdString();
}
