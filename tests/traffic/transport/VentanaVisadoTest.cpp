// The goods transport visa window on screen: the layout of each kind, the
// box dependencies, the vehicle line editor, the print order of "&Imprimir"
// on a new application and the result of leaving.

#include "foundation/Estado.h"
#include "output/MICrystal.h"
#include "support/ScriptedMessages.h"
#include "traffic/TraficoPrueba.h"
#include "traffic/transport/VisadoPrueba.h"
#include "traffic/transport/VentanaVisado.h"
#include "ui/controls/TnControl.h"
#include "ui/grid/TnGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFrame>
#include <QKeyEvent>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedMessages;

struct VentanaVisado : visado_prueba::Visados {
  ScriptedMessages msgs;
  std::shared_ptr<frmSolVMer> abre(int tipo) {
    auto w = frmSolVMer::Nueva();
    w->PonMiembro("ExpeSiga", false);
    w->PonMiembro("PantaSiga", true);
    w->PonMiembro("Tipo", QVariant::fromValue<std::uint8_t>(std::uint8_t(tipo)));
    w->PonMiembro("Expe", 40);
    w->PonMiembro("Clien", 123456);
    w->Muestra(false);
    QApplication::processEvents();
    return w;
  }
  int cuenta(const char* tabla) {
    return bd().query(QString("SELECT COUNT(*) FROM ") + tabla + " WHERE Exp_num = 40")->value(0).toInt();
  }
  static QCheckBox* casilla(frmSolVMer& w, const QString& c) { return static_cast<QCheckBox*>(w.Campo(c)); }
};

TEST(VentanaVisadoMercancias, ThePublicKindsLayoutBoxesLinesPrintAndLeaving) {
  VentanaVisado t;
  auto w = t.abre(0);
  EXPECT_EQ(w->objectName(), "frmSolVMer");
  EXPECT_EQ(w->windowTitle(), "SOLICITUD DE VISADO DE AUTORIZACION: MERCANCIAS PUBLICO: LIGERO Y PESADO");
  EXPECT_TRUE(w->fraDoc->isVisible() && w->fraDocPres->isVisible());
  EXPECT_FALSE(w->fraDocPres1->isVisible());
  // At its opening size the range reaches every control of the panel: at
  // its end the line buttons and "Subir F3" are in view.
  w->resize(900, 640);
  QApplication::processEvents();
  EXPECT_GE(w->Vsc->maximum(), 600);
  w->Vsc->setValue(w->Vsc->maximum());
  QApplication::processEvents();
  QWidget* marco = w->Picture1->parentWidget();
  w->cmdSubir->show();  // as the grid's focus shows it
  QApplication::processEvents();
  for (QWidget* b : std::initializer_list<QWidget*>{w->cmdAnadir, w->cmdModifi, w->CmdBorrar, w->cmdSubir}) {
    const QRect r(b->mapTo(marco, QPoint(0, 0)), b->size());
    EXPECT_TRUE(marco->rect().contains(r)) << b->objectName().toStdString() << " at " << r.y() << " of "
                                           << marco->height();
  }
  EXPECT_TRUE(trafico_prueba::pantallazo(*w, "frmSolVMer-publico-final.png"));
  w->cmdSubir->hide();
  w->Vsc->setValue(0);
  // The check boxes' colour is the panel's.
  EXPECT_EQ(w->Picture1->palette().color(QPalette::Window),
            t.casilla(*w, "Opt9")->palette().color(QPalette::Window));
  EXPECT_EQ(frmSolVMer::TopPanel(0), 45);
  EXPECT_EQ(frmSolVMer::TopPanel(600), -6000);
  // The public defaults: boxes 0 to 3 and the adscription kind 2 (box 6).
  for (int i : {0, 1, 2, 3, 6}) EXPECT_TRUE(t.casilla(*w, "Opt" + QString::number(i))->isChecked()) << i;
  EXPECT_TRUE(w->Campo("Dato8")->isEnabled());
  EXPECT_EQ(w->GVeh->filas(), 1);
  EXPECT_TRUE(trafico_prueba::pantallazo(*w, "frmSolVMer-publico.png"));

  // Box 3 unticked: boxes 5 to 8 unticked and disabled; box 2 empties the date.
  t.casilla(*w, "Opt3")->click();
  for (int j = 5; j <= 8; ++j) {
    EXPECT_FALSE(t.casilla(*w, "Opt" + QString::number(j))->isChecked()) << j;
    EXPECT_FALSE(t.casilla(*w, "Opt" + QString::number(j))->isEnabled()) << j;
  }
  t.casilla(*w, "Opt2")->click();
  EXPECT_FALSE(static_cast<TnControl::txtFec*>(w->Campo("Fecha1"))->Value().isValid());
  EXPECT_FALSE(w->Campo("Fecha1")->isEnabled());

  // A line added: a 5-character plate refused, then stored as line 2; the
  // editor opens again for the next vehicle and Salir closes it only.
  w->cmdAnadir->click();
  EXPECT_TRUE(w->fraDat->isVisible());
  EXPECT_FALSE(w->Cmdgra->isEnabled());
  w->txtDV[0]->setText("1234B");
  w->txtDV[1]->setText("88");
  w->txtDV[2]->setText("MDP  NAC");
  t.msgs.button(seam::Ok);
  EXPECT_FALSE(w->GrabaLinea());
  EXPECT_TRUE(t.msgs.last().text.contains("inferior a 6"));
  w->txtDV[0]->setText("5678CDF");
  EXPECT_TRUE(w->GrabaLinea());
  EXPECT_EQ(w->GVeh->filas(), 2);
  EXPECT_EQ(t.bd().query("SELECT MAX(Lin) FROM RelVeh WHERE Exp_num = 40")->value(0).toInt(), 2);
  EXPECT_TRUE(w->fraDat->isVisible());
  w->Salir();
  EXPECT_FALSE(w->fraDat->isVisible());
  EXPECT_TRUE(w->isVisible());

  // "&Imprimir" on the new application stores it, prints the front, asks to
  // turn the sheet, then prints the back.
  QStringList orden;
  MICrystal::Ganchos().DialogoImpresion = [&](QPrinter& p, QWidget*) {
    orden << p.docName() + "@" + QString::number(t.msgs.asked().size());
    return false;
  };
  const QString programa = MMain::RutaPrograma;
  MMain::RutaPrograma = testing_support::sourceDir() + "/data";  // the report definitions
  const size_t antes = t.msgs.asked().size();
  t.msgs.button(seam::Ok);
  w->Imprimir();
  MMain::RutaPrograma = programa;
  MICrystal::Ganchos() = {};
  EXPECT_EQ(t.cuenta("Visado"), 1);
  ASSERT_EQ(t.msgs.asked().size(), antes + 1);
  EXPECT_EQ(t.msgs.last().text, QString::fromUtf8("Introduzca la hoja por la otra carilla para imprimir el reverso."));
  ASSERT_EQ(orden.size(), 2) << orden.join(", ").toStdString();
  EXPECT_TRUE(orden[0].endsWith("@" + QString::number(antes))) << orden[0].toStdString();
  EXPECT_TRUE(orden[1].endsWith("@" + QString::number(antes + 1))) << orden[1].toStdString();
  EXPECT_NE(orden[0].section('@', 0, 0), orden[1].section('@', 0, 0));

  // Leaving: the print stored it, but it was never saved: asked; Yes removes
  // the lines and the row, result "0".
  t.msgs.button(seam::Yes);
  w->Salir();
  EXPECT_EQ(t.msgs.last().text, QStringLiteral("¿Desea salir sin grabar los datos "));
  EXPECT_EQ(w->Tag(), "0");
  EXPECT_EQ(t.cuenta("Visado"), 0);
  EXPECT_EQ(t.cuenta("RelVeh"), 0);
  EXPECT_FALSE(w->isVisible());
}

TEST(VentanaVisadoMercancias, ThePrivateKindShowsItsFrameAndAnswersNoSaves) {
  VentanaVisado t;
  auto w = t.abre(1);
  EXPECT_EQ(w->windowTitle(), "SOLICITUD DE VISADO DE AUTORIZACION: MERCANCIAS PRIVADO: MPC");
  EXPECT_FALSE(w->fraDoc->isVisible() || w->fraDocPres->isVisible());
  EXPECT_TRUE(w->fraDocPres1->isVisible());
  EXPECT_EQ(w->Vsc->maximum(), 400);
  EXPECT_TRUE(trafico_prueba::pantallazo(*w, "frmSolVMer-privado.png"));
  // The private boxes write the shared columns.
  t.casilla(*w, "Priv19")->setChecked(true);
  // Page Up with the editor open does nothing.
  w->Vsc->setValue(200);
  w->cmdAnadir->click();
  QKeyEvent arriba(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
  QApplication::sendEvent(w.get(), &arriba);
  EXPECT_EQ(w->Vsc->value(), 200);
  w->Salir();  // closes the editor
  // Leaving, No: saved, result "8".
  t.msgs.button(seam::No);
  w->Salir();
  EXPECT_EQ(w->Tag(), "8");
  EXPECT_EQ(t.bd().query("SELECT Opt19 FROM Visado WHERE Exp_num = 40 AND VisTipo = 1")->value(0).toString(), "X");
  EXPECT_FALSE(w->isVisible());
}

// The title bar's close runs Salir: a new application asks, and the window
// stays when the question is answered by saving... here Yes leaves.
TEST(VentanaVisadoMercancias, TheTitleBarCloseLeavesAsSalir) {
  VentanaVisado t;
  auto w = t.abre(0);
  t.msgs.button(seam::Yes);
  w->close();
  EXPECT_EQ(w->Tag(), "0");
  EXPECT_EQ(t.cuenta("RelVeh"), 0);
  // Saved, the public kind leaves with its procedure kind: "7".
  auto g = t.abre(0);
  g->Grabar();
  g->close();
  EXPECT_EQ(g->Tag(), "7");
  EXPECT_EQ(t.cuenta("Visado"), 1);
}

// A database error while saving is shown; the window stays and saves once
// the table is back.
TEST(VentanaVisadoMercancias, ADatabaseErrorIsShownAndTheWindowStays) {
  VentanaVisado t;
  auto w = t.abre(0);
  t.bd().execute("ALTER TABLE Visado RENAME TO VisadoFuera");
  t.msgs.button(seam::Ok);
  w->Grabar();
  EXPECT_EQ(t.msgs.count(seam::Request::Kind::Error), 1);
  EXPECT_TRUE(w->isVisible());
  t.bd().execute("ALTER TABLE VisadoFuera RENAME TO Visado");
  w->Grabar();
  EXPECT_EQ(t.cuenta("Visado"), 1);
  w->Salir();
  EXPECT_EQ(w->Tag(), "7");
}

}  // namespace
