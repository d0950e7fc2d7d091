// A text box's limit counts whole characters, as the column it is saved to
// does: a name of 50 characters that ends in a character outside the basic
// plane (two UTF-16 units) is saved whole on both engines, never ending in
// "?", and a longer one loses whole characters only.

#include "support/TestDatabase.h"
#include "ui/binding/ModCtrl1.h"
#include "ui/controls/TnControl.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

const QString kClave = QString::fromUcs4(U"\U0001D11E");  // musical G clef, two UTF-16 units

QString nombre50() { return QString::fromUtf8("FERNÁNDEZ DE LA PEÑA Y ") + QString(26, 'X') + kClave; }

TEST(TextoCortado, LaCajaCuentaCaracteresEnteros) {
  ASSERT_EQ(nombre50().size(), 51);
  TnControl::txtLetras caja;
  caja.setTipotexto(0);
  caja.setMaxLength(50);
  EXPECT_EQ(caja.maxLength(), 50);
  caja.insert(nombre50());  // pasted
  EXPECT_EQ(caja.text(), nombre50());
  // Full: a key or a paste in the middle adds nothing.
  caja.setCursorPosition(3);
  QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, "Z");
  QApplication::sendEvent(&caja, &tecla);
  EXPECT_EQ(caja.text(), nombre50());
  caja.insert("ZZ");
  EXPECT_EQ(caja.text(), nombre50());
  // A paste that does not fit keeps what fits, in whole characters.
  caja.clear();
  caja.insert(QString(49, 'A') + kClave + kClave + "B");
  EXPECT_EQ(caja.text(), QString(49, 'A') + kClave);
  caja.clear();
  caja.insert(QString(49, 'A') + "B" + kClave);
  EXPECT_EQ(caja.text(), QString(49, 'A') + "B");
  // A text set by code keeps its first 50 characters.
  caja.setText(QString(50, 'C') + kClave);
  EXPECT_EQ(caja.text(), QString(50, 'C'));
  caja.setText(kClave.repeated(60));
  EXPECT_EQ(caja.text(), kClave.repeated(50));
  // Lowering the limit cuts what the box holds.
  caja.setMaxLength(3);
  EXPECT_EQ(caja.text(), kClave.repeated(3));
  caja.setMaxLength(32767);
  caja.setText(QString(200, 'D'));
  EXPECT_EQ(caja.text().size(), 200);
  // A limit set by the property's name is the same limit.
  caja.setMaxLength(3);
  caja.setProperty("maxLength", 6);
  EXPECT_EQ(caja.maxLength(), 6);
  caja.setText("123456");
  EXPECT_EQ(caja.text(), "123456");
  caja.setText(kClave.repeated(7));
  EXPECT_EQ(caja.text(), kClave.repeated(6));
}

TEST(TextoCortado, UnNombreDe50CaracteresSeGuardaEnteroEnAmbosMotores) {
  testing_support::TestServer servidor;
  servidor.createCatalog("pruebas");
  db::Connection c(servidor.connectionString("pruebas"));
  c.execute("CREATE TABLE Personas (Id INT, Nom NVARCHAR(50), Tipo NVARCHAR(3))");
  QWidget w;
  w.setObjectName("FrmPrueba");
  auto* marco = new QWidget(&w);
  marco->setObjectName("Marco");
  auto* nom = new TnControl::txtLetras(marco);
  nom->setTipotexto(0);
  nom->setDataField("Nom");
  nom->setProperty("maxlength", 50);  // as the window designs set it
  auto* tipo = new QComboBox(marco);
  tipo->addItem(kClave + QString::fromUtf8("ÑB uno"));
  tipo->setProperty("DataField", "Tipo");
  tipo->setProperty("Tag", "3");
  tipo->setCurrentIndex(0);
  nom->insert(nombre50());
  ModCtrl1::GrabaControles(&w, "Marco", true, "Personas", {{"Id", "N", 1}}, QString(), {}, c, false);
  auto rs = c.query("SELECT Nom, Tipo FROM Personas WHERE Id = 1");
  EXPECT_EQ(rs->value(0).toString().trimmed(), nombre50());
  EXPECT_EQ(rs->value(1).toString(), kClave + QString::fromUtf8("ÑB"));
}

}  // namespace
