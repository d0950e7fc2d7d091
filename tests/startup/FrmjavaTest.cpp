// The "running" notice: runs its command line while shown modally and hides
// itself when the program ends.

#include "startup/Frmjava.h"
#include "support/ScriptedMessages.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

using testing_support::ScriptedMessages;

TEST(Frmjava, RunsTheProgramWhileShownAndEndsTheModalWait) {
  struct Caso {
    QString orden;
    bool correcto;
    bool mensaje;
  } casos[] = {
      {"sh -c \"sleep 0.3\"", true, false},
      {"c:\\tornalw\\noexiste.exe -jar x.jar", false, true},
  };
  for (const Caso& c : casos) {
    ScriptedMessages s;
    if (c.mensaje) s.button(seam::Ok);
    Frmjava f;
    f.Modelo = "Generando Fichero Pdf";
    f.Orden = c.orden;
    bool visibleDuranteLaEspera = false;
    QTimer::singleShot(100, [&] { visibleDuranteLaEspera = f.isVisible() && f.Timer1()->isActive(); });
    QElapsedTimer reloj;
    reloj.start();
    f.exec();
    const std::string n = c.orden.toStdString();
    EXPECT_EQ(f.Correcto, c.correcto) << n;
    EXPECT_FALSE(f.isVisible()) << n;
    EXPECT_FALSE(f.Timer1()->isActive()) << n;
    EXPECT_EQ(f.Label1()->text(), "Generando Fichero Pdf") << n;
    EXPECT_EQ(f.windowTitle(), "Ejecutando");
    if (c.correcto) {
      EXPECT_TRUE(visibleDuranteLaEspera);
      EXPECT_GE(reloj.elapsed(), 290);
      EXPECT_TRUE(s.asked().empty());
    } else {
      ASSERT_EQ(s.asked().size(), 1u);
      EXPECT_EQ(s.last().text, "El programa: " + c.orden + " NO puede ser Ejecutado NO EXISTE.");
      EXPECT_EQ(s.last().title, "Zerorivu");
    }
  }
}

TEST(Frmjava, TheWaitingLineBlinksGreyAndRed) {
  Frmjava f;
  const auto color = [&] { return f.Label3()->palette().color(QPalette::WindowText); };
  EXPECT_EQ(f.Label3()->text(), QString::fromUtf8("Proceso en ejecución. Espere por favor....."));
  EXPECT_EQ(f.Timer1()->interval(), 800);
  EXPECT_EQ(color(), QColor(0x5F, 0x5F, 0x5F));
  f.Timer1Timer();
  EXPECT_EQ(color(), QColor(Qt::red));
  f.Timer1Timer();
  EXPECT_EQ(color(), QColor(0x5F, 0x5F, 0x5F));
}
