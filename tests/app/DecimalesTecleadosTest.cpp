// A number box shows what it keeps: in the invoice window of the demo office
// at 2 decimals, "0", the numeric keypad's decimal key and "125" typed into a
// line's price box leave "0,12" in it, the 5 refused with a beep and a tooltip
// naming the box, and the line is stored at 0,12, what the box showed. On the
// real screen (scripts/real-screen.sh, at any --pt, and --vnc) the keys go
// through the X server or the VNC viewer with the keypad's own keys; elsewhere
// as Qt's events with the keypad modifier. "12,345" pasted into the next
// line's price is judged as the keys are: it keeps 12,34 and says so. Both
// engines.

#include "app/DudereaNueva.h"
#include "app/ProgramaDemo.h"
#include "invoicing/window/FraDatos.h"
#include "invoicing/window/Frmduderea.h"
#include "startup/MMain.h"
#include "support/PantallaReal.h"
#include "support/Teclado.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QToolBar>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

using testing_support::escribeEnFoco;
using testing_support::espera;

QWidget* foco() { return QApplication::focusWidget(); }

std::string nombreFoco() { return foco() ? foco()->objectName().toStdString() : std::string("none"); }

// A key of the keypad as the user presses it, to the box with the focus: X's
// keypad keysym on the real screens, Qt's event with the keypad modifier
// elsewhere.
bool teclaTeclado(QWidget* w, const char* nombre, Qt::Key qt) {
  return testing_support::teclaUsuario(w, QString::fromLatin1(nombre), qt, Qt::KeypadModifier);
}

}  // namespace

TEST(DecimalesTecleados, LaCajaDelPrecioMuestraLoQueGuarda) {
  programa_demo::ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  Frmduderea* f = p.AbreEmpresa();
  ASSERT_TRUE(f);
  MMain::ConexionPrincipal().execute("UPDATE Empresas SET EMP_NDec = 2 WHERE emp_cod = ?", {MMain::CodEmpresa});
  MMain::CargarDatosEmpresa(MMain::CodEmpresa);
  ASSERT_EQ(MMain::DecimalesEmpresa, 2);
  ASSERT_TRUE(testing_support::activaVentana(f));

  ASSERT_NO_FATAL_FAILURE(duderea_nueva::Nueva(f, "01", "1"));
  const int numero = f->TxtNfac()->text().toInt();
  f->txtFecFac()->setValue(QDate(2021, 3, 15));
  testing_support::tecla(f->txtFecFac(), Qt::Key_Return);
  espera();
  ASSERT_TRUE(f->Lineas());
  if (foco() != f->findChild<QWidget*>("Txtfec")) {
    for (QAction* a : f->Lineas()->TnTool()->actions())
      if (a->text() == "Añadir") a->trigger();
    espera();
  }
  ASSERT_EQ(foco(), f->findChild<QWidget*>("Txtfec")) << nombreFoco();
  // Date, quantity, free text and description; then the price.
  for (const char* caja : {"", "1", "0", "REVISION"}) escribeEnFoco(QString::fromLatin1(caja));
  auto* precio = qobject_cast<TnControl::txtNum*>(foco());
  ASSERT_TRUE(precio && precio->objectName() == "txtBas") << nombreFoco();
  ASSERT_EQ(precio->decimales(), 2);
  precio->selectAll();
  const int antes = precio->rehusadas();
  const struct {
    const char* nombre;
    Qt::Key qt;
    const char* queda;
  } teclas[] = {{"KP_0", Qt::Key_0, "0"},
                {"KP_Decimal", Qt::Key_Period, "0,"},
                {"KP_1", Qt::Key_1, "0,1"},
                {"KP_2", Qt::Key_2, "0,12"},
                {"KP_5", Qt::Key_5, "0,12"}};
  for (const auto& t : teclas) {
    ASSERT_TRUE(teclaTeclado(precio, t.nombre, t.qt)) << t.nombre;
    // Qt's VNC screen gives a viewer's keypad key without the keypad's mark:
    // its decimal key arrives as the point, which before these digits is the
    // decimal one too.
    const QString queda = testing_support::EnVnc() ? QString::fromLatin1(t.queda).replace(',', '.')
                                                   : QString::fromLatin1(t.queda);
    EXPECT_TRUE(testing_support::esperaHasta([&] { return precio->text() == queda; }))
        << t.nombre << ": " << precio->text().toStdString();
  }
  EXPECT_EQ(precio->rehusadas() - antes, 1);
  const QString dicho = precio->titulo() + ": admite 2 decimales.";
  EXPECT_EQ(precio->rehusada(), dicho);
  EXPECT_NE(precio->titulo(), "txtBas");
  // The tooltip under the box says it, once the key is let go.
  EXPECT_TRUE(testing_support::esperaHasta([&] { return QToolTip::isVisible() && QToolTip::text() == dicho; }))
      << QToolTip::text().toStdString();
  testing_support::PantallazoReal("app_decimales_tecleados");
  EXPECT_TRUE(f->grab().save(QCoreApplication::applicationDirPath() + "/app_decimales_tecleados.png"));
  // The rest of the line as offered, the rate typed, employee 0: Enter saves.
  testing_support::teclaUsuario(precio, "Return", Qt::Key_Return);
  for (const char* caja : {"0", "21", "", "", "0"}) escribeEnFoco(QString::fromLatin1(caja));
  auto l = MMain::ConexionBDEmpresa().query(
      "SELECT Fac_bas FROM LinFac WHERE Serie = '01' AND Ejer = 2021 AND Fac_cod = ?", {numero});
  ASSERT_FALSE(l->eof());
  EXPECT_NEAR(l->value(0).toDouble(), 0.12, 1e-9);

  // The next line's price pasted with Ctrl+V: judged as the keys are, it keeps
  // 12,34 and says the 5 is refused; the line is stored at what it shows.
  ASSERT_EQ(foco(), f->findChild<QWidget*>("Txtfec")) << nombreFoco();
  for (const char* caja : {"", "1", "0", "PEGADA"}) escribeEnFoco(QString::fromLatin1(caja));
  ASSERT_EQ(foco(), precio) << nombreFoco();
  precio->selectAll();
  QGuiApplication::clipboard()->setText(QStringLiteral("12,345"));
  QToolTip::hideText();
  const int antesPegar = precio->rehusadas();
  ASSERT_TRUE(testing_support::teclaUsuario(precio, "ctrl+v", Qt::Key_V, Qt::ControlModifier));
  EXPECT_TRUE(testing_support::esperaHasta([&] { return precio->text() == "12,34"; })) << precio->text().toStdString();
  EXPECT_EQ(precio->rehusadas() - antesPegar, 1);
  EXPECT_EQ(precio->rehusada(), dicho);
  EXPECT_TRUE(testing_support::esperaHasta([&] { return QToolTip::isVisible() && QToolTip::text() == dicho; }))
      << QToolTip::text().toStdString();
  testing_support::PantallazoReal("app_decimales_pegados");
  testing_support::teclaUsuario(precio, "Return", Qt::Key_Return);
  EXPECT_EQ(precio->text(), "12,34");
  for (const char* caja : {"0", "21", "", "", "0"}) escribeEnFoco(QString::fromLatin1(caja));
  l = MMain::ConexionBDEmpresa().query(
      "SELECT Fac_bas FROM LinFac WHERE Serie = '01' AND Ejer = 2021 AND Fac_cod = ? AND Fac_des = 'PEGADA'", {numero});
  ASSERT_FALSE(l->eof());
  EXPECT_NEAR(l->value(0).toDouble(), 12.34, 1e-9);
  testing_support::tecla(f, Qt::Key_Escape);
  espera();
}
