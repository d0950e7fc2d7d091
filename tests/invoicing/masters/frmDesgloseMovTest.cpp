// The movement breakdown of a concept: rows per date and document with
// their quantities summed, the row styles, and the window.
#include "invoicing/masters/frmDesgloseMov.h"
#include "support/EmpresaPrueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QTableWidget>

namespace {

TEST(frmDesgloseMov, RowStyles) {
  EXPECT_EQ(frmDesgloseMov::EstiloFila(3, 2), "Entradas");  // both: entries win
  EXPECT_EQ(frmDesgloseMov::EstiloFila(QVariant(), 2), "Salidas");
  EXPECT_EQ(frmDesgloseMov::EstiloFila(0, 0), "Normal");
  EXPECT_EQ(frmDesgloseMov::EstiloFila(QVariant(), QVariant()), "Normal");
}

TEST(frmDesgloseMov, MovementsOfTheRangeOneRowPerDocument) {
  empresa_prueba::Empresa e;
  auto mov = [&](int alb, int fac, const char* serie, double ent, double sal, const QDate& fec, int con = 20) {
    e.bd().execute("INSERT INTO FicMov (Ejer, Serie, FM_NumAlb, FM_NumFac, FM_NumPed, FM_Concod, FM_Lin, FM_Ent, "
                   "FM_Sal, FM_Fec) VALUES (2021, ?, ?, ?, 0, ?, 1, ?, ?, ?)",
                   {serie, alb, fac, con, ent, sal, fec});
  };
  mov(5, 0, "", 2, 0, QDate(2021, 2, 1));
  mov(5, 0, "", 3, 0, QDate(2021, 2, 1));  // the same note and date: one row of 5
  mov(6, 12, "A", 0, 4, QDate(2021, 3, 1));
  mov(7, 0, "", 1, 0, QDate(2022, 1, 1));   // outside the range
  mov(8, 0, "", 9, 0, QDate(2021, 3, 1), 21);  // another concept
  mov(9, 0, "", 1234.5, 0.125, QDate(2021, 4, 1));  // quantities as they are, no raw number
  frmDesgloseMov w("20", "TORNILLO", QDate(2021, 1, 1), QDate(2021, 12, 31));
  EXPECT_EQ(w.Lbltit->text(), "Concepto: 20 - TORNILLO");
  ASSERT_EQ(w.GCon->rowCount(), 3);
  EXPECT_EQ(w.GCon->item(0, 0)->text(), "01/02/2021");
  EXPECT_EQ(w.GCon->item(0, 2)->text(), "");  // no invoice
  EXPECT_EQ(w.GCon->item(0, 4)->text(), "5");
  EXPECT_EQ(w.GCon->item(0, 0)->data(Qt::UserRole).toString(), "Entradas");
  EXPECT_EQ(w.GCon->item(1, 2)->text(), "A/12");
  EXPECT_EQ(w.GCon->item(1, 0)->data(Qt::UserRole).toString(), "Salidas");
  EXPECT_EQ(w.GCon->item(2, 4)->text().toStdString(), "1.234,5");
  EXPECT_EQ(w.GCon->item(2, 5)->text().toStdString(), "0,125");
  w.show();
  w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("frmDesgloseMov.png"));
}

}  // namespace
