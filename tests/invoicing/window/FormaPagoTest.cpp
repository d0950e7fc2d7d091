// The invoice window's payment label: a double-click opens the credited-bank
// prompt only while "&Cambiar " is on, and the label shows the bank chosen;
// not on a posted invoice.

#include "invoicing/window/FrmdudereaPrueba.h"
#include "ini/Ficini.h"
#include "invoicing/window/Frmduderea.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMouseEvent>
#include <QToolBar>

using frmduderea_prueba::AperturasDePrueba;
using frmduderea_prueba::Oficina;

namespace {

void dobleClic(QWidget* w) {
  QMouseEvent m(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                Qt::NoModifier);
  QApplication::sendEvent(w, &m);
}

void escribe(QLineEdit* campo, const QString& texto) {
  campo->setText(texto);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(campo, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(campo, &release);
}

struct Peticion {
  std::int32_t nfac;
  QString serie;
  std::uint8_t banco;
  std::int16_t ejer;
};

}  // namespace

TEST(Frmduderea, DobleClicEnFormaDePago) {
  Oficina o;
  AperturasDePrueba a;
  testing_support::ScriptedMessages msg;
  o.principal().execute("INSERT INTO Bancos (Ban_cod, Ban_Nom) VALUES ('3000','BANCO DOS')");
  o.principal().execute("INSERT INTO BancosE (emp_cod, emp_numban, emp_ban) VALUES (7,2,'3000')");
  std::vector<Peticion> pedidas;
  Duderea::AperturasDuderea().PideFormaPago = [&](std::int32_t nfac, const QString& serie, std::uint8_t banco,
                                         std::int16_t ejer) {
    pedidas.push_back({nfac, serie, banco, ejer});
    return std::optional<std::uint8_t>(2);
  };
  Ficini::GrabarValorIni("Emp7", "SerDef", "01", "c:\\tornalw\\Zerorivu.ini");
  QMdiArea mdi;
  mdi.resize(1200, 800);
  mdi.show();
  Frmduderea* w = Frmduderea::Abre(&mdi);
  ASSERT_NE(w, nullptr);
  auto* fpago = w->findChild<QLabel*>("lblFPago");
  ASSERT_NE(fpago, nullptr);

  // No invoice yet: "&Cambiar " is off.
  dobleClic(fpago);
  EXPECT_TRUE(pedidas.empty());

  // Invoice 5 of 2020 (no credited bank stored): the prompt gets the invoice
  // and its bank; the label then names the bank chosen.
  w->CmbEjercicios()->setCurrentIndex(1);
  Q_EMIT w->CmbEjercicios()->activated(1);
  escribe(w->TxtNfac(), "5");
  ASSERT_EQ(w->Txtclien()->text(), "1");
  EXPECT_EQ(fpago->text(), " 2100-0001  ");
  dobleClic(fpago);
  ASSERT_EQ(pedidas.size(), 1u);
  EXPECT_EQ(pedidas[0].nfac, 5);
  EXPECT_EQ(pedidas[0].serie, "01");
  EXPECT_EQ(pedidas[0].banco, 0);
  EXPECT_EQ(pedidas[0].ejer, 2020);
  EXPECT_EQ(fpago->text(), " 2100-0001  ( Abono -> BANCO DOS)");

  // A posted invoice: "&Cambiar " off, the double-click does nothing.
  o.bd().execute("UPDATE CabFac SET Fac_EstCon = 'C' WHERE Ejer = 2020 AND Fac_cod = 5");
  w->MuestraFact(5, "01", 2020);
  ASSERT_EQ(w->Txtclien()->text(), "1");
  QToolBar* ext = w->findChild<QToolBar*>("ToolExt");
  EXPECT_FALSE(ext->widgetForAction(ext->actions().first())->isEnabled());
  dobleClic(fpago);
  EXPECT_EQ(pedidas.size(), 1u);
}
