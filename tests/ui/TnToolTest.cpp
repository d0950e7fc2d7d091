// The record toolbar's availability in each window state, its events and its
// layout properties.
#include "ui/controls/TnTool.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {
// Enabled state of add, modify, delete, filter, print, previous, next, save,
// exit as "E" / "-".
QString estado(const TnTool& t) {
  QString s;
  for (int n : {2, 3, 4, 5, 6, 8, 9, 14, 15}) s += t.BotonActivo(n) ? 'E' : '-';
  return s;
}
}  // namespace

TEST(TnTool, AvailabilityInEachMode) {
  struct Caso {
    bool grid, reposo, vacia, nuevo;
    const char* esperado;
  };
  const Caso casos[] = {
      {true, true, false, false, "EEEEEEE-E"},   // "B" browsing a list
      {true, true, true, false, "E-------E"},    // browsing an empty list
      {true, false, false, false, "-------EE"},  // "M" / "A" editing
      {true, false, true, false, "-------EE"},
      {false, true, false, false, "EE-EE---E"},  // record window browsing
      {false, true, false, true, "EEEEEEE-E"},
      {false, false, false, false, "--E--EEEE"},  // modifying a record
      {false, false, false, true, "-------EE"},   // adding a record
  };
  for (const Caso& c : casos) {
    TnTool t;
    t.setPantaGrid(c.grid);
    int cambios = 0;
    QObject::connect(&t, &TnTool::CambioEstadoBoton, [&] { ++cambios; });
    t.Habilita(c.reposo, c.vacia, c.nuevo);
    EXPECT_EQ(estado(t), c.esperado) << c.grid << c.reposo << c.vacia << c.nuevo;
    EXPECT_EQ(cambios, 1);
    // the availability properties read back the buttons
    EXPECT_EQ(t.Anadir(), t.BotonActivo(2));
    EXPECT_EQ(t.Borrar(), t.BotonActivo(4));
    EXPECT_EQ(t.Grabar(), t.BotonActivo(14));
  }
}

TEST(TnTool, DisabledBarRaisesNothing) {
  TnTool t;
  int cambios = 0, anadidos = 0;
  QObject::connect(&t, &TnTool::CambioEstadoBoton, [&] { ++cambios; });
  QObject::connect(&t, &TnTool::BotAna, [&] { ++anadidos; });
  t.setEnabledBarra(false);
  t.Habilita(true);
  EXPECT_EQ(cambios, 0);
  for (int n = 1; n <= 15; ++n) EXPECT_FALSE(t.BotonActivo(n)) << n;
  t.Pulsa(2);
  EXPECT_EQ(anadidos, 0);
  t.setEnabledBarra(true);  // stays disabled until the next Habilita
  EXPECT_FALSE(t.BotonActivo(2));
  t.Habilita(true);
  t.Boton(2)->trigger();
  EXPECT_EQ(anadidos, 1);
}

TEST(TnTool, EventsCustomButtonsAndVisibility) {
  TnTool t;
  QStringList eventos;
  QObject::connect(&t, &TnTool::BotGra, [&] { eventos << "Gra"; });
  QObject::connect(&t, &TnTool::BotSal, [&] { eventos << "Sal"; });
  QObject::connect(&t, &TnTool::BotBot1, [&] { eventos << "Bot1"; });
  QObject::connect(&t, &TnTool::BotBot2, [&] { eventos << "Bot2"; });
  t.Habilita(false);
  for (int n = 1; n <= 15; ++n) t.Pulsa(n);
  EXPECT_EQ(eventos, (QStringList{"Bot1", "Bot2", "Gra", "Sal"}));  // custom buttons untouched by Habilita

  t.HabiAux(false, 0);
  t.HabiAux(false, 4);
  EXPECT_TRUE(t.BotonActivo(10));
  t.setBoton2(false);  // only recorded
  EXPECT_TRUE(t.BotonActivo(11));
  t.setBoton1(false);  // at once
  EXPECT_FALSE(t.BotonActivo(10));

  t.setBot1Img(3);
  t.setBot1Tool("Ayuda");
  t.setBot1Caption("   ");
  EXPECT_EQ(t.Boton(10)->text(), "");  // blank caption leaves the button untouched
  t.setBot2Tool("Ver");
  t.setBot2Caption("V Previa");
  EXPECT_EQ(t.Boton(11)->text(), "V Previa");
  EXPECT_EQ(t.Boton(11)->toolTip(), "Ver");
  t.setBot2Tool("Otro");
  EXPECT_EQ(t.Boton(11)->toolTip(), "Ver");  // until the next refresh
  t.Refresca();
  EXPECT_EQ(t.Boton(11)->toolTip(), "Otro");

  EXPECT_FALSE(t.Boton(13)->isVisible());  // grid window: separator hidden
  EXPECT_FALSE(t.Boton(5)->isVisible());
  EXPECT_TRUE(t.Boton(2)->isVisible());
  t.setPantaGrid(false);
  t.setVisibleFil(true);
  EXPECT_TRUE(t.Boton(13)->isVisible());
  EXPECT_TRUE(t.Boton(5)->isVisible());

  t.HabiManual(true, false, false, false, false, false, false, true, false, false, false, true);
  EXPECT_EQ(estado(t), "E-------E");
  EXPECT_FALSE(t.Modificar());
  EXPECT_TRUE(t.Boton1());
  EXPECT_EQ(t.Boton(2)->text(), "Añadir   ");
  EXPECT_EQ(t.Boton(15)->text(), "Salir       ");
}

TEST(TnTool, OutsideToolbarHidesSaveAndDelete) {
  TnControl1::Tntool t;
  EXPECT_TRUE(t.Boton(4)->isVisible());
  t.setVisibleGra(false);
  t.setVisibleBor(false);
  t.setVisibleMod(false);
  t.Habilita(true);
  EXPECT_FALSE(t.Boton(14)->isVisible());
  EXPECT_FALSE(t.Boton(4)->isVisible());
  EXPECT_FALSE(t.Boton(3)->isVisible());
  EXPECT_TRUE(t.Anadir());
}
