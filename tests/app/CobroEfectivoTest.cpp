// The journal writer's cash question reaches the program's own window once
// start-up has wired it: accepted, the answer goes back into the entry;
// cancelled, the entry keeps what it had.

#include "accounting/EnganchesDiario.h"
#include "app/Arranque.h"
#include "foundation/Estado.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Presses the named button of the modal window once it is shown.
void PulsaAlAbrir(const QString& boton) {
  QTimer::singleShot(0, [boton] {
    QWidget* w = QApplication::activeModalWidget();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), "frmCobEfec");
    if (auto* b = w->findChild<QPushButton*>(boton)) b->click();
  });
}

}  // namespace

TEST(CobroEfectivo, LaPreguntaDelDiarioAbreSuVentana) {
  const QString ejercicio = MMain::Ejercicio;
  MMain::Ejercicio = "2021";
  arranque::InstalaVentanas();
  ASSERT_TRUE(contabilidad::Ganchos().frmCobEfec);

  contabilidad::VentanaCobEfec aceptada{QStringLiteral("S"), 2020, QString()};
  PulsaAlAbrir("CmdCopiar");
  contabilidad::Ganchos().frmCobEfec(aceptada);
  EXPECT_TRUE(aceptada.Tag.isEmpty());
  EXPECT_EQ(aceptada.CobEfec, "S");
  EXPECT_EQ(aceptada.AnoCobro, 2020);

  contabilidad::VentanaCobEfec cancelada{QStringLiteral("S"), 2019, QString()};
  PulsaAlAbrir("cmdCancelar");
  contabilidad::Ganchos().frmCobEfec(cancelada);
  EXPECT_EQ(cancelada.Tag, "ESC");
  EXPECT_EQ(cancelada.CobEfec, "S");
  EXPECT_EQ(cancelada.AnoCobro, 2019);
  MMain::Ejercicio = ejercicio;
}
