// "Mantenimiento de Series" offscreen, with its screenshot.
#include "EmpresaPrueba.h"
#include "invoicing/Frmseries.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnTool.h"
#include "ui/grid/TnGrid.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>

using empresa_prueba::Empresa;
using testing_support::ScriptedMessages;

TEST(Frmseries, ListaVaciaAnadirGrabarYDepurar) {
  Empresa e;
  ScriptedMessages m;
  Frmseries f(7);
  f.show();
  EXPECT_EQ(f.Gser->filas(), 0);
  EXPECT_TRUE(f.TnTool1->BotonActivo(2));
  EXPECT_FALSE(f.TnTool1->BotonActivo(3));
  EXPECT_FALSE(f.TnTool1->BotonActivo(4));
  for (const auto& [cod, des, tipo] : {std::tuple{"01", "SERIE 1", "a"}, std::tuple{"R", "RECTIFICATIVAS", "R"}}) {
    f.TnTool1->Pulsa(2);
    ASSERT_TRUE(f.FraDatos->isVisible());
    EXPECT_EQ(f.Teje->text(), "2021");
    f.Tcod->setText(cod);
    f.Ttip->setText(tipo);
    f.Tdes->setText(des);
    f.TFac->setText("1500");
    f.TnTool1->Pulsa(14);
    EXPECT_FALSE(f.FraDatos->isVisible());
  }
  EXPECT_EQ(f.Gser->filas(), 2);
  EXPECT_EQ(f.Gser->valor("ser_serie").toString(), "R");
  // adding an existing code is refused and keeps the edit
  f.TnTool1->Pulsa(2);
  f.Tcod->setText("01");
  f.Tdes->setText("OTRA");
  m.button(seam::Ok);
  f.TnTool1->Pulsa(14);
  EXPECT_EQ(m.last().text, "EL código de serie: 01 ya está asignado. Imposible asignar de nuevo.");
  EXPECT_TRUE(f.FraDatos->isVisible());
  f.TnTool1->Pulsa(15);
  EXPECT_FALSE(f.FraDatos->isVisible());
  // modifying keeps the code locked
  f.Gser->setRow(0);
  f.TnTool1->Pulsa(3);
  EXPECT_FALSE(f.Tcod->isEnabled());
  EXPECT_EQ(f.Tdes->text(), "SERIE 1");
  f.Tdes->setText("SERIE UNO");
  f.TnTool1->Pulsa(14);
  EXPECT_EQ(e.principal().query("SELECT Ser_Des FROM Series WHERE Ser_Serie = '01'")->value(0).toString(), "SERIE UNO");
  m.button(seam::Ok);
  f.TnTool1->Pulsa(10);
  EXPECT_EQ(m.last().text, "No existen series duplicadas.");
  const QString ruta = QCoreApplication::applicationDirPath() + "/frmseries.png";
  EXPECT_TRUE(f.grab().save(ruta));
  m.button(seam::Yes);
  f.TnTool1->Pulsa(4);
  EXPECT_EQ(m.last().text, "¿ Está seguro de borrar la serie actual ?");
  EXPECT_EQ(f.Gser->filas(), 1);
}
