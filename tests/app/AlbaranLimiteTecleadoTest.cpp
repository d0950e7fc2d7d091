// A delivery note typed key by key in the delivery-note window of the demo
// office as shipped, opened from the invoice window's menu, in a company of
// four decimals: a figure of sixteen digits past 549.755.813.887,9999 has no
// double of its own, so the line that would have one is refused with a
// message naming the figure and the limit, and nothing is stored; a line
// that holds is stored exactly and read back from the database.
//
// 905,38 x 830.137.950,352 = 751.590.297.489,69376: refused (its amount,
//   ...489,6938 at four decimals, has sixteen digits past the limit).
// 184,07 x 933.927.777,64 = 171.908.086.030,1948: stored as it is.
// 905,38 x 830.137.950,35 = 751.590.297.487,883 holds alone, but the note's
//   base with the line before is 923.498.383.518,0778: refused, the note
//   left with its one line.

#include "app/PasosOficina.h"

#include "db/Importes.h"
#include "invoicing/albaranes/FrmAlbaran1.h"
#include "ui/controls/TnControl.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

FrmAlbaran1* ventanaAlbaranes() {
  for (QWidget* w : QApplication::allWidgets())
    if (auto* a = qobject_cast<FrmAlbaran1*>(w)) return a;
  return nullptr;
}

QString dichos(const testing_support::ScriptedMessages& m) {
  QStringList t;
  for (const seam::Request& r : m.asked()) t << r.text;
  return t.join('|');
}

}  // namespace

TEST(AlbaranLimiteTecleado, UnaCifraQueNoGuardaUnDobleSeRechazaConSuLimite) {
  programa_demo::ProgramaDemo p;
  Frmduderea* f = nullptr;
  ASSERT_NO_FATAL_FAILURE(duderea_nueva::AbreDemo(p, 4, f));
  auto* menu = f->window()->findChild<QAction*>("mnuAlbaranes");
  ASSERT_TRUE(menu);
  menu->trigger();
  testing_support::espera();
  FrmAlbaran1* w = ventanaAlbaranes();
  ASSERT_TRUE(w);
  // F2 in the number: a new note, the focus in its date.
  w->TxtNAlb->setFocus();
  testing_support::tecla(w->TxtNAlb, Qt::Key_F2);
  testing_support::espera();
  const int numero = w->TxtNAlb->text().toInt();
  ASSERT_GT(numero, 0);
  for (const char* caja : {"15/03/2021", "1"}) ASSERT_NO_FATAL_FAILURE(testing_support::escribeEnFoco(caja));
  // Enter in the series: the demo office asks the vehicle's plate, left
  // empty with Escape.
  QTimer::singleShot(0, [] {
    if (QWidget* d = QApplication::activeModalWidget()) testing_support::tecla(d, Qt::Key_Escape);
  });
  ASSERT_NO_FATAL_FAILURE(testing_support::escribeEnFoco(""));
  // the window active again once the question closes, as a desktop's
  // window manager makes it (offscreen has none)
  w->window()->activateWindow();
  testing_support::espera();
  ASSERT_EQ(QApplication::focusWidget(), w->Txtcon) << dichos(p.msg).toStdString();
  const auto lineas = [&] {
    return MMain::ConexionBDEmpresa()
        .query("SELECT COUNT(*) FROM LinAlb WHERE Alb_Tipo = 'A' AND Alb_Cod = ? AND Alb_can <> 0", {numero})
        ->value(0)
        .toInt();
  };
  // The refused line: every box typed, the Enter of the last answered by
  // the message.
  p.msg.clear();
  for (const char* caja : {"0", "OBRA", "905,38", "830137950,352", "0", "21", ""})
    ASSERT_NO_FATAL_FAILURE(testing_support::escribeEnFoco(QString::fromLatin1(caja)));
  EXPECT_TRUE(dichos(p.msg).contains(QString::fromUtf8(
      "El importe de la línea, 751.590.297.489,6938, no se puede guardar exacto con 4 decimales: el programa guarda "
      "exacto todo importe de 4 decimales hasta 549.755.813.887,9999 y, por encima, solo los de quince cifras.")))
      << dichos(p.msg).toStdString();
  EXPECT_EQ(lineas(), 0);
  EXPECT_TRUE(w->window()->grab().save(
      QDir(QCoreApplication::applicationDirPath()).filePath("app_albaran_limite_linea.png")));
  // Corrected from its quantity on: stored as it is.
  QTest::mouseClick(w->Txtuds, Qt::LeftButton);
  for (const char* caja : {"184,07", "933927777,64", "0", "21", ""})
    ASSERT_NO_FATAL_FAILURE(testing_support::escribeEnFoco(QString::fromLatin1(caja)));
  ASSERT_EQ(lineas(), 1) << dichos(p.msg).toStdString();
  auto rs = MMain::ConexionBDEmpresa().query(
      "SELECT Alb_can, Alb_bas, Alb_tli FROM LinAlb WHERE Alb_Tipo = 'A' AND Alb_Cod = ?", {numero});
  const auto leida = [](const QVariant& v) { return db::importes::textoImporte(db::importes::decimal(v.toDouble()), 4); };
  EXPECT_EQ(leida(rs->value(0)), "184,0700");
  EXPECT_EQ(leida(rs->value(1)), "933.927.777,6400");
  EXPECT_EQ(leida(rs->value(2)), "171.908.086.030,1948");
  EXPECT_EQ(w->Lblsbases->text(), "171.908.086.030,19");
  // A line that holds alone, whose note's base does not.
  p.msg.clear();
  ASSERT_EQ(QApplication::focusWidget(), w->Txtcon);
  for (const char* caja : {"0", "OBRA", "905,38", "830137950,35", "0", "21", ""})
    ASSERT_NO_FATAL_FAILURE(testing_support::escribeEnFoco(QString::fromLatin1(caja)));
  EXPECT_TRUE(dichos(p.msg).contains(QString::fromUtf8(
      "La base del albarán, 923.498.383.518,0778, no se puede guardar exacto con 4 decimales")))
      << dichos(p.msg).toStdString();
  EXPECT_EQ(lineas(), 1);
  EXPECT_EQ(w->Lblsbases->text(), "171.908.086.030,19");
  EXPECT_TRUE(w->window()->grab().save(
      QDir(QCoreApplication::applicationDirPath()).filePath("app_albaran_limite_total.png")));
}
