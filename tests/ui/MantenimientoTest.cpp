// The maintenance windows' shared pieces: the header band, the grid's record
// keys (only while the toolbar's button is enabled) and the window's keys.

#include "ui/controls/Mantenimiento.h"
#include "ui/controls/TnTool.h"
#include "ui/grid/TnGrid.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

bool pulsa(QWidget* w, int key) {
  QKeyEvent p(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &p);
  return p.isAccepted();
}

TEST(Mantenimiento, TheHeaderBandAndTheRecordKeys) {
  QWidget w;
  QFrame* cab = ui::mantenimiento::Cabecera(&w, "Tipos", "Mantenimiento de tipos");
  EXPECT_EQ(cab->objectName(), "PicCabe");
  EXPECT_EQ(cab->findChild<QLabel*>("Lblcabe")->text(), "Tipos");
  EXPECT_TRUE(cab->findChild<QLabel*>("Lblcabe")->font().bold());
  EXPECT_EQ(cab->findChild<QLabel*>("Label7_0")->text(), "Mantenimiento de tipos");

  TnTool barra(&w);
  ui::grid::TnGrid grid(&w);
  QStringList hechas;
  ui::mantenimiento::TeclasRegistro(&grid, &barra, {[&] { hechas << "A"; }, [&] { hechas << "M"; },
                                                    [&] { hechas << "B"; }});
  barra.Habilita(true);  // browsing: Add, Modify and Delete on
  for (int k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Insert, Qt::Key_Delete}) pulsa(grid.vista(), k);
  Q_EMIT grid.DobleClick();
  EXPECT_EQ(hechas, QStringList({"M", "M", "A", "B", "M"}));
  hechas.clear();
  barra.Habilita(false);  // editing: none of them
  for (int k : {Qt::Key_Return, Qt::Key_Insert, Qt::Key_Delete}) pulsa(grid.vista(), k);
  Q_EMIT grid.DobleClick();
  EXPECT_TRUE(hechas.isEmpty());
}

TEST(Mantenimiento, TheWindowKeys) {
  QStringList hechas;
  const auto salir = [&] { hechas << "S"; };
  const auto grabar = [&] { hechas << "G"; };
  struct Caso {
    int tecla;
    bool grabable, tomada;
    const char* hecho;
  } casos[] = {{Qt::Key_Escape, false, true, "S"},   {Qt::Key_PageDown, true, true, "G"},
               {Qt::Key_PageDown, false, true, ""},  {Qt::Key_Return, true, true, ""},
               {Qt::Key_Enter, true, true, ""},      {Qt::Key_A, true, false, ""}};
  for (const Caso& c : casos) {
    hechas.clear();
    EXPECT_EQ(ui::mantenimiento::TeclaVentana(c.tecla, c.grabable, salir, grabar), c.tomada) << c.tecla;
    EXPECT_EQ(hechas.join(""), c.hecho) << c.tecla;
  }
}

}  // namespace
