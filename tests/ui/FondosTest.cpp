// Window backgrounds behind the window's own drawing, and the flat combo box.
#include "ui/controls/Fondos.h"
#include "ui/controls/TnCombo.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {
QColor rgb(quint32 bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
}  // namespace

TEST(ModSubClassing, DesplazarColorYFundido) {
  EXPECT_EQ(rgb(ModSubClassing::DesplazarColor(0x00C7D0D4, 20)), QColor(232, 228, 219));
  EXPECT_EQ(rgb(ModSubClassing::DesplazarColor(0x00606414, -50)), QColor(0, 50, 71));
  EXPECT_EQ(ModSubClassing::DesplazarColor(0x00C7D0D4, 0), 0x00C7D0D4u);
  EXPECT_EQ(rgb(ModSubClassing::DesplazarColor(0x00FFFFF0, 40)), QColor(255, 255, 255));

  int nivel = 0;
  bool bajando = false;
  QList<int> niveles;
  for (int i = 0; i < 28; ++i) {
    ModSubClassing::PasoFundido(nivel, bajando, 20);
    niveles << nivel;
  }
  EXPECT_EQ(niveles.mid(10, 4), (QList<int>{220, 240, 255, 235}));
  EXPECT_EQ(niveles.mid(24, 3), (QList<int>{15, 0, 20}));
  nivel = 0;
  bajando = false;
  ModSubClassing::PasoFundido(nivel, bajando, 0);
  EXPECT_EQ(nivel, 0);
}

TEST(ModSubClassing, FondoSolidoDeUnaFicha) {
  const quint32 caraBoton = ModSubClassing::ColorSistema(0x8000000F);
  EXPECT_EQ(rgb(caraBoton), QApplication::palette().color(QPalette::Button));
  EXPECT_EQ(ModSubClassing::ColorSistema(0x00C7D0D4), 0x00C7D0D4u);

  QTabWidget ficha;
  ficha.addTab(new QLabel("Datos"), "Datos");
  ficha.resize(300, 200);
  ModSubClassing::FondoSolido(&ficha, 0x00C7D0D4);
  ModSubClassing::Enganchar(&ficha);
  ModSubClassing::Enganchar(&ficha);  // once only
  EXPECT_TRUE(ModSubClassing::EstaEnganchado(&ficha));
  EXPECT_EQ(ficha.findChildren<QObject*>("ModSubClassing", Qt::FindDirectChildrenOnly).size(), 1);
  const QImage img = ficha.grab().toImage();
  EXPECT_EQ(QColor(img.pixel(150, 190)), QColor(212, 208, 199));

  // Without a colour the background is black; a gradient follows the size.
  QWidget w;
  w.resize(100, 50);
  ModSubClassing::Enganchar(&w);
  EXPECT_EQ(w.palette().color(QPalette::Window), QColor(Qt::black));
  w.setProperty("MyStyle", 2);
  w.setProperty("MyGradientColor1", 0x000000FFu);
  w.setProperty("MyGradientColor2", 0x00FF0000u);
  const QImage g = w.grab().toImage();
  EXPECT_GT(QColor(g.pixel(2, 25)).red(), 240);
  EXPECT_GT(QColor(g.pixel(97, 25)).blue(), 240);
}

TEST(CSubclass, DegradadoYPropiedades) {
  const QList<QColor> l = CSubclass::ColoresDegradado(0x00000000, 0x00FF8040, 10);
  ASSERT_EQ(l.size(), 11);
  EXPECT_EQ(l.first(), QColor(0, 0, 0));
  EXPECT_EQ(l.last(), QColor(0x40, 0x80, 0xFF));

  CSubclass c;
  QWidget w;
  w.resize(40, 20);
  quint32 solido = 0x00C7D0D4, c1 = 0, c2 = 0;
  int dir = 0;
  c.SubClassMe(&w, 0, nullptr, solido, dir, c1, c2);
  EXPECT_EQ(w.property("ImSubClassed").toInt(), 1);
  EXPECT_EQ(w.palette().color(QPalette::Window), QColor(212, 208, 199));
  solido = 0;  // a colour of 0 keeps the earlier one
  c.SubClassMe(&w, 0, nullptr, solido, dir, c1, c2);
  EXPECT_EQ(w.property("MySolidColor").toUInt(), 0x00C7D0D4u);
  EXPECT_EQ(c.Ventanas().size(), 1);
  c1 = 0x8000000F;  // translated and written back
  c2 = 0x00FFFFFF;
  c.SubClassMe(&w, 2, nullptr, solido, dir, c1, c2);
  EXPECT_EQ(rgb(c1), QApplication::palette().color(QPalette::Button));
  EXPECT_EQ(QColor(w.grab().toImage().pixel(39, 10)), QColor(255, 255, 255));
  c.Subclass_StopAll();
  EXPECT_EQ(w.property("ImSubClassed").toInt(), 0);
  EXPECT_TRUE(c.Ventanas().isEmpty());
}

TEST(TnCombo, ListaColoresYMarco) {
  const QColor resalte(49, 106, 197), blanco(255, 255, 255);
  const QColor claro = TnCombo::MezclarColores(resalte, blanco, 70);
  EXPECT_EQ(claro, QColor(198, 214, 239));
  EXPECT_EQ(TnCombo::MezclarColores(resalte, claro, 70), QColor(157, 184, 227));

  TnCombo c;
  EXPECT_EQ(c.FontName(), "Tahoma");
  EXPECT_EQ(c.NewIndex(), -1);
  int clicks = 0;
  QObject::connect(&c, &TnCombo::Click, [&] { ++clicks; });
  c.AddItem("Uno");
  c.AddItem("Cero", 0);
  EXPECT_EQ(c.NewIndex(), 0);
  EXPECT_EQ(c.ListCount(), 2);
  EXPECT_EQ(c.List(1), "Uno");
  c.setListIndex(1);
  EXPECT_EQ(c.Text(), "Uno");
  EXPECT_GE(clicks, 1);
  c.setItemData(1, 42);
  EXPECT_EQ(c.ItemData(1), 42);

  c.resize(150, 24);
  c.setBorderColor(0x000000FF);
  EXPECT_EQ(QColor(c.grab().toImage().pixel(0, 0)), QColor(255, 0, 0));
  EXPECT_EQ(c.palette().color(QPalette::Base), QColor(255, 255, 255));
  c.show();
  c.showPopup();
  EXPECT_TRUE(c.DroppedDown());
  EXPECT_EQ(c.palette().color(QPalette::Base), QColor(198, 214, 239));
  c.hidePopup();
  EXPECT_FALSE(c.DroppedDown());
  EXPECT_EQ(c.palette().color(QPalette::Base), QColor(255, 255, 255));
  c.Clear();
  EXPECT_EQ(c.ListCount(), 0);
}
