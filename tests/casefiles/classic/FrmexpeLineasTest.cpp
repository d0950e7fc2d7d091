// The lines tab of the classic case-file window offscreen: the line toolbar,
// a line typed into the entry frame and saved by the withholding box's Enter,
// the VAT box's tab order, the totals, and the screenshot of the entry.

#include "../ExpedientePrueba.h"
#include "casefiles/classic/Frmexpe.h"
#include "casefiles/classic/PanelLineasExpediente.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/grid/TnGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

using casefiles::Frmexpe;
using testing_support::ScriptedMessages;

void enter(QWidget* w) {
  QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &k);
}

TEST(FrmexpeLineas, EnteringALineFromTheToolbarAndTheScreenshot) {
  expediente_prueba::Expediente e;
  e.principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) "
                        "VALUES ('N20',0,'GARCIA','PEREZ','ANA'), ('N30',0,'LOPEZ','RUIZ','BEA')");
  e.linea(100, 1, 1, 100, "0", QDate(2021, 3, 1), 21, "S", 20);
  ScriptedMessages m;
  QPointer<Frmexpe> w = Frmexpe::Abre("G", true);
  ASSERT_TRUE(w);
  w->Editor().GanchosLineas(expediente_prueba::Expediente::ganchos());
  w->resize(1100, 720);
  w->show();
  QApplication::processEvents();
  w->txtExpediente->setText("100");
  enter(w->txtExpediente);
  QApplication::processEvents();
  auto* p = w->Lineas;
  EXPECT_EQ(w->Gexp->filas(), 1);
  EXPECT_TRUE(w->Gexp->isEnabled());
  EXPECT_FALSE(w->FraLin->isVisible());
  EXPECT_TRUE(w->TntoolG->BotonActivo(2));    // add
  EXPECT_FALSE(w->TntoolG->BotonActivo(14));  // save
  EXPECT_TRUE(w->TntoolG->BotonActivo(10));   // payments on account
  EXPECT_DOUBLE_EQ(p->Lbltot->Value(), 126);
  EXPECT_DOUBLE_EQ(p->txtSumRet->Value(), 15);
  // Add from the toolbar: the entry frame with today and the focus on the date.
  w->TntoolG->Pulsa(2);
  QApplication::processEvents();
  ASSERT_TRUE(w->FraLin->isVisible());
  EXPECT_FALSE(w->Gexp->isEnabled());
  EXPECT_TRUE(w->TntoolG->BotonActivo(14));
  EXPECT_FALSE(w->TntoolG->BotonActivo(10));
  EXPECT_EQ(p->Txtfec->Value(), QDate::currentDate());
  EXPECT_EQ(p->Cmbest->count(), 6);
  EXPECT_EQ(p->Cmbest->currentIndex(), 0);
  EXPECT_EQ(p->txtRet->text(), "S");
  // A line typed in: the concept's Enter fills it.
  p->Txtcon->setText("2");
  p->Txtcon->setFocus();
  QApplication::processEvents();
  enter(p->Txtcon);
  QApplication::processEvents();
  EXPECT_EQ(p->Txtdes->text(), "GESTION DGT");
  EXPECT_DOUBLE_EQ(p->txtImp->Value(), 30);
  EXPECT_EQ(p->txtIva->focusPolicy(), Qt::StrongFocus);
  EXPECT_TRUE(w->grab().save(QCoreApplication::applicationDirPath() + "/casefiles_frmexpe_linea.png"));
  // The line-state list: its hint, and Enter moves on to the withholding box.
  QFocusEvent entra(QEvent::FocusIn);
  QCoreApplication::sendEvent(p->Cmbest, &entra);
  EXPECT_EQ(w->Lblmensa->text(), "Estado del concepto");
  enter(p->Cmbest);
  EXPECT_EQ(w->focusWidget(), p->txtRet);
  // Enter in the withholding box saves; a fresh line follows.
  enter(p->txtRet);
  QApplication::processEvents();
  EXPECT_EQ(e.cuenta("linexp WHERE Exp_num = 100 AND Lin_lin = 2 AND Lin_lcon = 2"), 1);
  EXPECT_EQ(w->Gexp->filas(), 2);
  EXPECT_TRUE(w->FraLin->isVisible());
  EXPECT_TRUE(p->Txtdes->text().isEmpty());
  EXPECT_DOUBLE_EQ(p->txtSumImp->Value(), 130);
  // An amount of 0 takes the VAT box out of the tab order.
  p->txtImp->setValue(0);
  Q_EMIT p->txtImp->Change();
  EXPECT_EQ(p->txtIva->focusPolicy(), Qt::ClickFocus);
  // Back to browsing.
  w->Editor().ModoLinea("B");
  QApplication::processEvents();
  EXPECT_FALSE(w->FraLin->isVisible());
  EXPECT_TRUE(w->Gexp->isEnabled());
  w->close();
  QApplication::processEvents();
}

// The lines tab inside the whole window: the keypad's "+" and "-" on the grid
// move to the next and previous case file as ToolExp does, and Esc during
// line entry only leaves the entry.
TEST(FrmexpeLineas, KeypadMovesBetweenCaseFilesAndEscLeavesTheEntry) {
  expediente_prueba::Expediente e;
  e.expediente(101, 0);
  e.linea(100, 1, 1, 100.55);
  ScriptedMessages m;
  QPointer<Frmexpe> w = Frmexpe::Abre("G", true);
  ASSERT_TRUE(w);
  w->Editor().GanchosLineas(expediente_prueba::Expediente::ganchos());
  w->show();
  QApplication::processEvents();
  w->txtExpediente->setText("100");
  enter(w->txtExpediente);
  QApplication::processEvents();
  ASSERT_EQ(w->txtExpediente->text(), "100");
  int tecla = Qt::Key_Plus;
  Q_EMIT w->Gexp->KeyDown(tecla, 16);
  QApplication::processEvents();
  EXPECT_EQ(w->txtExpediente->text(), "101");
  tecla = Qt::Key_Minus;
  Q_EMIT w->Gexp->KeyDown(tecla, 16);
  QApplication::processEvents();
  EXPECT_EQ(w->txtExpediente->text(), "100");
  EXPECT_EQ(w->Gexp->filas(), 1);
  w->TntoolG->Pulsa(2);
  QApplication::processEvents();
  ASSERT_TRUE(w->FraLin->isVisible());
  QKeyEvent esc(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &esc);
  QApplication::processEvents();
  EXPECT_FALSE(w->FraLin->isVisible());
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->txtExpediente->text(), "100");
  w->close();
  QApplication::processEvents();
}

}  // namespace
