// "Borrado entre Rangos" offscreen, with a screenshot.
#include "support/EmpresaPrueba.h"
#include "invoicing/masters/Frmbran.h"
#include "invoicing/masters/Series.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using empresa_prueba::Empresa;
using testing_support::ScriptedMessages;

TEST(FrmbranVentana, NoRestableceSiBorraYCierra) {
  Empresa e;
  ScriptedMessages m;
  e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Fac_fec) VALUES ('01', 2021, 4, ?)", {QDate(2021, 3, 9)});
  FrmbranVentana f("CabFac", "");
  f.show();
  EXPECT_EQ(f.windowTitle(), "Borrado entre Rangos del Ejercicio: 2021");
  EXPECT_TRUE(f.Txtser1->isEnabled());
  EXPECT_EQ(f.Txtfec1->date(), QDate(2021, QDate::currentDate().month(), 1));
  f.Txtcod1->setText("3");
  m.button(seam::No);
  f.Cmdaceptar->click();
  EXPECT_EQ(f.Txtcod1->text(), "1");
  EXPECT_TRUE(f.isVisible());
  // an empty series field opens the pick; left without a choice it gets its bound back
  auto anterior = Series::EligeSerie();
  Series::EligeSerie() = [](const QString&, std::int32_t, bool) { return QString(); };
  f.Txtser2->clear();
  EXPECT_FALSE(f.ValidaSerie(2));
  EXPECT_EQ(f.Txtser2->text(), "ZZ");
  Series::EligeSerie() = anterior;
  f.Txtfec1->setDate(QDate(2021, 3, 1));
  f.Txtfec2->setDate(QDate(2021, 3, 31));
  EXPECT_TRUE(f.grab().save(QCoreApplication::applicationDirPath() + "/frmbran.png"));
  m.button(seam::Yes).button(seam::Ok);
  f.Cmdaceptar->click();
  EXPECT_EQ(m.last().text, " Los registros seleccionados se han borrado correctamente.");
  EXPECT_EQ(e.cuenta("CabFac"), 0);
  EXPECT_FALSE(f.isVisible());
  FrmbranVentana p("CabAlb", "P");
  EXPECT_FALSE(p.Txtser1->isEnabled());
  EXPECT_EQ(p.Label1[0]->text(), "Presupuesto Inicial ");
}
