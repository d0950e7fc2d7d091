// The stock movements' date filters take the short forms the program's date
// boxes take everywhere, and the period they give filters the movements.

#include "invoicing/masters/frmMovimientos.h"

#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"
#include "ui/grid/TnGrid.h"

#include <QDateTime>
#include <QLineEdit>
#include <gtest/gtest.h>

TEST(frmMovimientos, FechasEnFormaCorta) {
  empresa_prueba::Empresa e;
  e.concepto(1, "K", 0, 0, "TORNILLO");
  e.bd().execute("INSERT INTO FicMov (Ejer, Serie, FM_Concod, FM_Ent, FM_Sal, FM_Fec) VALUES (2021, 'A', 1, 10, 0, ?), "
                 "(2021, 'A', 1, 5, 0, ?)",
                 {QDateTime(QDate(2021, 1, 1), QTime(0, 0)), QDateTime(QDate(2021, 3, 1), QTime(0, 0))});
  testing_support::ScriptedMessages msg;
  frmMovimientos w;
  w.show();
  struct Caso {
    const char *ini, *fin;
    double entradas;
  };
  const Caso casos[] = {
      {"1/1/21", "31/1/21", 10},
      {"010121", "311221", 15},
      {"1-3-2021", "31.3.21", 5},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.ini);
    w.txtFIni->setText(k.ini);
    w.txtFFin->setText(k.fin);
    ASSERT_TRUE(w.CargaMovimientos());
    ASSERT_EQ(w.GCon->filas(), 1);
    EXPECT_DOUBLE_EQ(w.GCon->valor("Ent").toDouble(), k.entradas);
  }
  EXPECT_TRUE(msg.asked().empty());
  // A text that is no date is still refused.
  w.txtFIni->setText("32/1/21");
  msg.button(seam::Ok);
  EXPECT_FALSE(w.CargaMovimientos());
  EXPECT_EQ(msg.last().text, "La fecha no es válida.");
}
