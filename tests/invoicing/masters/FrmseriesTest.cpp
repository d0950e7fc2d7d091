// "Mantenimiento de Series" offscreen, with its screenshot.
#include "support/EmpresaPrueba.h"
#include "invoicing/masters/Frmseries.h"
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

// A save the database refuses (the series moved to a year that already has
// that code) is said, and the entry stays open with what was typed.
TEST(Frmseries, GrabarRechazadoSeQuedaEnLaEdicion) {
  Empresa e;
  ScriptedMessages m;
  e.principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, Ser_Tipo, Ser_NumFac, Ser_Centro) "
                        "VALUES (2021, 7, '01', 'SERIE 1', 'A', 0, 0), (2022, 7, '01', 'OTRO AÑO', 'A', 0, 0)");
  Frmseries f(7);
  f.show();
  ASSERT_EQ(f.Gser->filas(), 1);
  f.TnTool1->Pulsa(3);
  f.Teje->setText("2022");
  f.Tdes->setText("CAMBIADA");
  m.button(seam::Ok);
  EXPECT_NO_THROW(f.TnTool1->Pulsa(14));
  EXPECT_EQ(m.asked().size(), 1u);
  EXPECT_TRUE(f.FraDatos->isVisible());
  EXPECT_EQ(f.Tdes->text(), "CAMBIADA");
  EXPECT_EQ(e.principal().query("SELECT Ser_Des FROM Series WHERE Ejer = 2021")->value(0).toString(), "SERIE 1");
}

// A deletion or purge the database refuses is said; the window goes on.
TEST(Frmseries, BorrarYDepurarRechazadosSeDicen) {
  Empresa e;
  ScriptedMessages m;
  e.principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, Ser_Tipo, Ser_NumFac, Ser_Centro) "
                        "VALUES (2021, 7, '01', 'SERIE 1', 'A', 0, 0)");
  Frmseries f(7);
  f.show();
  ASSERT_EQ(f.Gser->filas(), 1);
  e.principal().execute("DROP TABLE Series");  // the deletion cannot reach the table
  m.button(seam::Yes);
  m.button(seam::Ok);
  EXPECT_NO_THROW(f.Borra());
  m.button(seam::Ok);
  EXPECT_NO_THROW(f.Depura());
  EXPECT_EQ(m.asked().size(), 3u);
}
