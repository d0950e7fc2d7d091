#include "process/Ejecucion.h"
#include "support/ScriptedMessages.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(Ejecucion, WaitsForTheEndWhateverTheExitCode) {
  testing_support::ScriptedMessages script;
  EXPECT_TRUE(Ejecucion::EjecutaPrograma("/bin/true", 0));
  EXPECT_TRUE(Ejecucion::EjecutaPrograma("/bin/false", 0));
  EXPECT_TRUE(Ejecucion::EjecutaPrograma("/bin/sh", {"-c", "exit 3"}, 0));
  EXPECT_TRUE(script.asked().empty());
}

TEST(Ejecucion, AMissingProgramIsReported) {
  testing_support::ScriptedMessages script;
  script.button(seam::Ok).button(seam::Ok);
  const QString linea = "c:\\tornalw\\noexiste.exe -x \"a b\"";
  EXPECT_FALSE(Ejecucion::EjecutaPrograma(linea, 0, "Zerorivu"));
  ASSERT_EQ(script.asked().size(), 1u);
  EXPECT_EQ(script.last().text, "El programa: " + linea + " NO puede ser Ejecutado NO EXISTE.");
  EXPECT_EQ(script.last().style, 64);
  EXPECT_EQ(script.last().title, "Zerorivu");
  EXPECT_FALSE(Ejecucion::EjecutaPrograma("", 0));
  EXPECT_EQ(script.last().text, "El programa:  NO puede ser Ejecutado NO EXISTE.");
}

TEST(Ejecucion, NoShellInterpretsTheCommandLine) {
  testing_support::ScriptedMessages script;
  script.allowUnscripted();
  // Were this given to a shell, "true" would run and the result would be True
  // with no message.
  EXPECT_FALSE(Ejecucion::EjecutaPrograma("/no/such/program;true", 0));
  EXPECT_EQ(script.asked().size(), 1u);
}

TEST(Ejecucion, WindowsCommandLinesSplitIntoItems) {
  const struct {
    QString linea;
    QStringList items;
  } casos[] = {
      {"", {}},
      {"  prog  a   b ", {"prog", "a", "b"}},
      {"\"c:\\program files\\java.exe\" -jar \"c:\\tornalw\\x y.jar\"",
       {"c:\\program files\\java.exe", "-jar", "c:\\tornalw\\x y.jar"}},
      {"p a\\b\\c \"d e\"f", {"p", "a\\b\\c", "d ef"}},
      {"p \\\"x\\\" \"a\\\\\" \"\"", {"p", "\"x\"", "a\\", ""}},
      {"p \"say \"\"hi\"\"\"", {"p", "say \"hi\""}},
      {"p ;rm -rf $HOME |x", {"p", ";rm", "-rf", "$HOME", "|x"}},
  };
  for (const auto& c : casos) EXPECT_EQ(Ejecucion::PartirLineaOrdenes(c.linea), c.items) << c.linea.toStdString();
}

TEST(Ejecucion, EventsAreHandledWhileWaitingAndNestedWaitsReturnFirst) {
  testing_support::ScriptedMessages script;
  QStringList orden;
  QTimer::singleShot(50, [&] {
    orden << "timer";
    EXPECT_TRUE(Ejecucion::EjecutaPrograma("sleep 0.05", 0));
    orden << "inner done";
  });
  QElapsedTimer reloj;
  reloj.start();
  EXPECT_TRUE(Ejecucion::EjecutaPrograma("sleep 0.2", 0));
  orden << "outer done";
  EXPECT_GE(reloj.elapsed(), 190);
  EXPECT_EQ(orden, (QStringList{"timer", "inner done", "outer done"}));
}

}  // namespace
