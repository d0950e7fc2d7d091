// The stock movements window: every article, those under their minimum ("*"),
// one code, the style of negative stock, and "Borrar línea" on the working year.

#include "invoicing/masters/frmMovimientos.h"

#include "support/EmpresaPrueba.h"
#include "foundation/Estado.h"
#include "support/ScriptedMessages.h"
#include "ui/grid/TnGrid.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <gtest/gtest.h>

TEST(frmMovimientos, FiltrosEstiloYBorrado) {
  empresa_prueba::Empresa e;
  e.concepto(1, "K", 5, 20, "TORNILLO");
  e.concepto(2, "K", 1, 10, "TUERCA");
  e.concepto(3, "K", 0, 0, "ARANDELA");
  auto m = [&](int ejer, int con, double ent, double sal, const QDate& f) {
    e.bd().execute("INSERT INTO FicMov (Ejer, Serie, FM_Concod, FM_Ent, FM_Sal, FM_Fec) VALUES (?, 'A', ?, ?, ?, ?)",
                   {ejer, con, ent, sal, QDateTime(f, QTime(0, 0))});
  };
  m(2021, 1, 10, 7, QDate(2021, 3, 1));  // stock 3, under its minimum 5
  m(2021, 2, 8, 0, QDate(2021, 3, 1));   // stock 8
  m(2020, 2, 2, 0, QDate(2020, 3, 1));   // earlier year: stock 10, entries of 2021 stay 8
  m(2021, 3, 0, 4, QDate(2021, 6, 1));   // stock -4
  testing_support::ScriptedMessages msg;
  frmMovimientos w;
  w.show();
  EXPECT_EQ(w.txtFIni->text(), "01/01/2021");
  ASSERT_EQ(w.GCon->filas(), 3);
  w.GCon->setRow(1);
  EXPECT_DOUBLE_EQ(w.GCon->valor("Ent").toDouble(), 8);
  EXPECT_DOUBLE_EQ(w.GCon->valor("Stock").toDouble(), 10);
  EXPECT_EQ(frmMovimientos::EstiloFila(-4.0), "Negativo");
  EXPECT_EQ(frmMovimientos::EstiloFila(0.0), "Normal");
  EXPECT_EQ(frmMovimientos::EstiloFila(QVariant()), "Normal");

  w.Txtcon->setText("*");
  ASSERT_TRUE(w.CargaMovimientos());
  ASSERT_EQ(w.GCon->filas(), 2);  // 1 (3 <= 5) and 3 (-4 <= 0)
  EXPECT_EQ(w.GCon->valor("Marca").toString(), "*");

  w.Txtcon->setText("2");
  ASSERT_TRUE(w.CargaMovimientos());
  EXPECT_EQ(w.GCon->filas(), 1);
  w.Txtcon->setText("ABC");
  msg.button(seam::Ok);
  EXPECT_FALSE(w.CargaMovimientos());

  // "Borrar línea" removes the concept's movements of the working year only.
  w.Txtcon->setText("2");
  w.CargaMovimientos();
  w.GCon->setRow(0);
  msg.button(seam::Yes);
  w.BorraLinea();
  EXPECT_EQ(e.cuenta("FicMov WHERE FM_Concod = 2"), 1);
  EXPECT_EQ(e.cuenta("FicMov WHERE FM_Concod = 2 AND Ejer = 2020"), 1);

  w.Txtcon->setText("T");
  w.CargaMovimientos();
  w.resize(900, 400);
  EXPECT_TRUE(w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("frmMovimientos.png")));
}
