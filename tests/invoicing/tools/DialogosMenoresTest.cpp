// The preview's totals and hidden columns, and the payment bank of a range.

#include "invoicing/window/FrmdudereaPrueba.h"
#include "invoicing/tools/FrmVistaPLogica.h"
#include "invoicing/tools/frmCambBAbonoLogica.h"
#include "support/ScriptedMessages.h"

using frmduderea_prueba::Oficina;

TEST(VistaP, ColumnasOcultasYSumadas) {
  for (int c = 0; c <= 13; ++c) EXPECT_EQ(VistaP::ColumnaOculta(c, "3"), c == 3) << c;
  for (int c = 0; c <= 13; ++c) EXPECT_EQ(VistaP::ColumnaOculta(c, "13"), c == 1 || c == 3 || c == 13) << c;
  EXPECT_FALSE(VistaP::ColumnaOculta(0, ""));
  EXPECT_EQ(VistaP::ColumnasSuma("7,8,x,10"), (std::vector<int>{7, 8, 10}));
  EXPECT_TRUE(VistaP::ColumnasSuma("").empty());
  QStringList muchas;
  for (int i = 0; i < 40; ++i) muchas << QString::number(i);
  EXPECT_EQ(VistaP::ColumnasSuma(muchas.join(',')).size(), 30u);
}

TEST(CambBAbono, BancoDelRangoDelEjercicio) {
  Oficina o;
  testing_support::ScriptedMessages m;
  m.button(1);
  EXPECT_EQ(CambBAbono::ValidaNumeros(200, 100, "1 -BANCO"), "Txttra2");
  EXPECT_EQ(m.last().text, "La duderea inicial no puede ser mayor que la final.");
  m.button(1);
  EXPECT_EQ(CambBAbono::ValidaNumeros(0, 999999, ""), "Cmbbanco");
  EXPECT_EQ(CambBAbono::ValidaNumeros(0, 999999, "3 -X"), "");
  o.cabecera("01", 2021, 5, 1, QDate(2021, 3, 4), 1, 1, 0);
  o.cabecera("01", 2021, 6, 1, QDate(2021, 4, 4), 1, 1, 0);
  CambBAbono::CambiaBanco("3 -OTRO BANCO-ES91***051332 [572.001]", "00", "ZZ", 0, 999999, {2021, 3, 1},
                          {2021, 3, 31});
  EXPECT_EQ(o.valor("SELECT Fac_ban FROM CabFac WHERE Fac_cod = 5 AND Ejer = 2021").toInt(), 3);
  EXPECT_NE(o.valor("SELECT Fac_ban FROM CabFac WHERE Fac_cod = 6 AND Ejer = 2021").toInt(), 3);
  EXPECT_NE(o.valor("SELECT Fac_ban FROM CabFac WHERE Fac_cod = 5 AND Ejer = 2020").toInt(), 3);
}
