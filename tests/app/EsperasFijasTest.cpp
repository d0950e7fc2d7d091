// The tests wait for the state they check, never for a time that stands for
// it: every fixed sleep of the tests' sources (QThread::sleep/msleep/usleep,
// std::this_thread::sleep_for/until, QTest::qWait/qSleep, sleep/usleep/
// nanosleep, testing_support::esperaReal with a length) is either the
// interval of a poll (the sleep in the body of a loop on one line whose
// condition asks for a state, not only the clock), or a time the test means
// (a lease left to expire, a clock's step, a process parked until it is
// killed, the work a unit would take), marked on its line or the one above
// by "sleep-is-time:" and the reason. The same for a wait disguised as a
// poll: a loop that turns the event loop (or sleeps) on the clock alone or
// on a constant, and a wait for a condition that is a constant
// (esperaHasta([] { return false; }, 400), QTest::qWaitFor on one,
// QTRY_VERIFY(false)): each is a pause of its bound's length.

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
  // The event loop turned where a loop's body is on its own line or the
  // loop's line.
  static const QRegularExpression giro(R"((?:\b\w+::)*\b(?:processEvents|esperaReal|qWait)\s*\()");
  // A wait whose condition is a constant.
  static const QRegularExpression constante(
      R"((?i)\b\w*(?:espera|wait|hasta)\w*\s*\(\s*\[[^\]]*\]\s*(?:\([^)]*\)\s*)?(?:->\s*\w+\s*)?)"
      R"(\{\s*return\s+(?:true|false|\d+|nullptr)\s*;\s*\}|\bQTRY_\w+\s*\(\s*(?:true|false|\d+)\s*[,)])");
  static const QRegularExpression bucle(R"(^\s*(?:\}\s*)?(?:while|for)\s*\((.*)\)\s*$)");
  // The qualifier of a call ("testing_support::"), ahead of its name.
  static const QRegularExpression calificador(R"((?:\b\w+::)+\s*$)");
  static const QRegularExpression nada(R"(^(?:;\s*;|true|false|\d+)$)");
  static const QRegularExpression cabecera(R"(^\s*(?:\}\s*)?(?:while|for)\s*\((.*)\)\s*\{?\s*$)");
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
      const bool marcada = motivo.match(l).hasMatch() || (i > 0 && motivo.match(lineas[i - 1]).hasMatch());
      const auto anota = [&] {
        sin << QStringLiteral("%1:%2: %3").arg(ruta.mid(raiz.size() + 1)).arg(i + 1).arg(l.trimmed());
      };
      // Whether a loop's condition asks for a state (a call or a negation
      // left once the clock's reads are taken out).
      const auto pideEstado = [&](const QString& condicion) {
        return estado.match(QString(condicion).remove(reloj)).hasMatch();
      };
      if (constante.match(codigo).hasMatch() && !marcada) {
        anota();
        continue;
      }
      const QRegularExpressionMatch m = pausa.match(codigo);
      if (!m.hasMatch()) {
        // The event loop turned in a loop on the clock alone (the loop on
        // this line, or the one whose header is the line above), or in one
        // on this line that asks for nothing (a counted loop lets posted
        // events run: no time).
        const QRegularExpressionMatch g = giro.match(codigo);
        if (!g.hasMatch() || marcada) continue;
        const QRegularExpressionMatch b = bucle.match(codigo.left(g.capturedStart()));
        if (b.hasMatch()) {
          const QString c = b.captured(1).trimmed();
          if (!pideEstado(c) && (reloj.match(c).hasMatch() || nada.match(c).hasMatch())) anota();
        } else if (codigo.left(g.capturedStart()).trimmed().isEmpty() && i > 0) {
          const QRegularExpressionMatch h =
              cabecera.match(QString(lineas[i - 1]).replace(cadena, QStringLiteral("\"\"")));
          if (h.hasMatch() && !pideEstado(h.captured(1)) && reloj.match(h.captured(1)).hasMatch()) anota();
        }
        continue;
      }
      if (marcada) continue;
      // A poll: a loop whose condition asks for a state.
      const QRegularExpressionMatch b = bucle.match(QString(codigo.left(m.capturedStart())).remove(calificador));
      if (b.hasMatch() && pideEstado(b.captured(1))) continue;
      anota();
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
      "  // QThread::msleep(1) in a comment\n"
      "  esperaHasta([] { return false; }, 400);\n"                           // a constant
      "  QTest::qWaitFor([]() { return false; }, 300);\n"                     // a constant
      "  QTRY_VERIFY_WITH_TIMEOUT(false, 500);\n"                             // a constant
      "  while (false) QThread::msleep(5);\n"                                 // a constant
      "  while (t.elapsed() < 400) QCoreApplication::processEvents();\n"      // the clock only
      "  while (reloj.elapsed() < 300) {\n"
      "    QCoreApplication::processEvents();\n"                              // the clock only
      "  }\n"
      "  while (!listo() && t.elapsed() < 400) QCoreApplication::processEvents();\n"  // a poll
      "  esperaHasta([&] { return listo(); }, 400);\n"                        // a condition
      "  Ganchos().Abre = [] { return false; };\n"                            // no wait
      "  QCoreApplication::processEvents();\n"                                // no loop
      "  while (!listo() && t.elapsed() < 900) testing_support::esperaReal(20);\n");  // a poll
  f.close();
  const QStringList sin = PausasSinMotivo(dir.path());
  QStringList lineas;
  for (const QString& s : sin) lineas << s.section(QLatin1Char(':'), 1, 1);
  EXPECT_EQ(lineas, (QStringList{"11", "13", "14", "15", "16", "17", "19", "3", "4", "8", "9"}))
      << sin.join("\n").toStdString();
}
