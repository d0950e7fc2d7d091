// Cash-collection prompt: the year check, the unticked box and cancelling.

#include "invoicing/tools/frmCobEfec.h"
#include "foundation/Estado.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"

#include <gtest/gtest.h>

using testing_support::ScriptedMessages;

TEST(CobEfec, AnoDeCobroYCasilla) {
  MMain::Ejercicio = "2021";
  ScriptedMessages m;
  CobEfec::Logica l;
  l.CobEfec = "S";
  l.AnoCobro = 2021;
  l.Carga();
  EXPECT_TRUE(l.chkCobEfec);
  l.txtEjer = 2022;
  m.button(1);
  EXPECT_FALSE(l.Acepta());
  EXPECT_EQ(m.last().text, "El cobro no puede ser superior al ejercicio.");
  EXPECT_EQ(l.txtEjer, 2021);
  for (int ano : {2021, 2019, 0}) {
    l.txtEjer = ano;
    EXPECT_TRUE(l.Acepta());
    EXPECT_EQ(l.AnoCobro, ano);
    EXPECT_EQ(l.CobEfec, "S");
  }
  // The box unticked and Enter on it: accepted at once, year 0.
  l.txtEjer = 2020;
  l.chkCobEfec = false;
  EXPECT_TRUE(l.EnterEnCasilla());
  EXPECT_EQ(l.CobEfec, "N");
  EXPECT_EQ(l.AnoCobro, 0);
  EXPECT_EQ(l.Tag, "");
}

TEST(CobEfec, CancelarDejaLosValores) {
  MMain::Ejercicio = "2021";
  frmCobEfec f;
  f.L.CobEfec = "N";
  f.L.AnoCobro = 2018;
  f.Carga();
  EXPECT_FALSE(f.chkCobEfec()->isChecked());
  f.Cancelar();
  EXPECT_EQ(f.L.Tag, "ESC");
  EXPECT_EQ(f.L.CobEfec, "N");
  EXPECT_EQ(f.L.AnoCobro, 2018);
}
