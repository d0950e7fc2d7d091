// The classic case-file window offscreen: an advisory window on a stored
// case file (parties, notes, lines), a new one stored from the window, the
// one instance, and the screenshot.

#include "../ExpedientePrueba.h"
#include "casefiles/lines/DetExp.h"
#include "casefiles/routines/DocumentosGestion.h"
#include "casefiles/classic/Frmexpe.h"
#include "ui/controls/TnControl.h"
#include "ui/grid/TnGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using casefiles::Frmexpe;
using testing_support::ScriptedMessages;

struct Clasico : expediente_prueba::Expediente {
  Clasico() {
    principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) "
                        "VALUES ('N21',0,'MARTIN','SOLA','CARLOS'), ('N30',0,'LOPEZ','RUIZ','BEA'), "
                        "('N20',0,'GARCIA','PEREZ','ANA')");
    expediente(200, 3, "A", "A", 21);
    bd().execute("UPDATE Expedien SET Exp_des = 'DECLARACION RENTA', Exp_CAviso = 0, Exp_ini = ? WHERE Exp_num = 200",
                 {QDateTime(QDate(2021, 3, 1), QTime(0, 0))});
    bd().execute("INSERT INTO Notas (Exp_num, Not_tex) VALUES (200, 'FALTA EL CERTIFICADO')");
    linea(200, 1, 1, 100.05, "0");
    linea(200, 2, 2, 30.5, "2");
  }
};

void enter(QWidget* w) {
  QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &k);
}

TEST(Frmexpe, AnAdvisoryWindowOnAStoredCaseFileAndTheScreenshot) {
  Clasico e;
  ScriptedMessages m;
  m.allowUnscripted();
  QPointer<Frmexpe> w = Frmexpe::Abre("A", false);
  ASSERT_TRUE(w);
  EXPECT_EQ(Frmexpe::Abre("G", true), w.data());  // one instance
  EXPECT_TRUE(w->windowTitle().startsWith("Fichero Expedientes de Asesorias. [ Empresa: 7 - EMPRESA DE PRUEBA ] "));
  EXPECT_FALSE(w->txtMatricula->isVisibleTo(w));
  EXPECT_EQ(w->Fichas->tabText(0), "Ficha &Expediente");
  EXPECT_EQ(w->Fichas->tabText(1), "&Notas del Expediente");
  w->txtExpediente->setText("200");
  enter(w->txtExpediente);
  QApplication::processEvents();
  EXPECT_FALSE(w->Editor().ExpedienteNuevo);
  EXPECT_EQ(w->txtCodCli->text(), "21");
  EXPECT_EQ(w->Txtnomc->text(), "MARTIN SOLA CARLOS");
  EXPECT_EQ(w->Txtnage->text(), "LOPEZ RUIZ BEA");
  EXPECT_EQ(w->Txtges->text(), "TRANSFERENCIA");
  EXPECT_EQ(w->Cmbestado->currentIndex(), 3);
  EXPECT_EQ(w->Txtnotas->toPlainText(), "FALTA EL CERTIFICADO");
  EXPECT_TRUE(w->Fichas->tabBar()->font().bold());
  EXPECT_EQ(w->Gexp->filas(), 2);
  EXPECT_FALSE(w->txtCodCli->isEnabled());
  // The presentation date sees the open window.
  ASSERT_TRUE(ComunF12::VentanasExpediente().Frmexpe);
  auto* vp = ComunF12::VentanasExpediente().Frmexpe();
  ASSERT_TRUE(vp);
  EXPECT_EQ(vp->EstadoMostrado(), 3);
  w->resize(1100, 720);
  w->show();
  QApplication::processEvents();
  EXPECT_TRUE(w->grab().save(QCoreApplication::applicationDirPath() + "/casefiles_frmexpe.png"));
  // The search window's place: the client box's, inside FraCab, in twips.
  const auto medidas = w->MedidasDe(casefiles::CampoCab::txtCodCli);
  ASSERT_TRUE(medidas);
  EXPECT_EQ(medidas->cajaLeft, w->txtCodCli->x() * 15);
  EXPECT_EQ(medidas->cajaAlto, w->txtCodCli->height() * 15);
  EXPECT_EQ(medidas->fraTop, w->FraCab->y() * 15);
  EXPECT_EQ(medidas->ventanaAncho, w->width() * 15);
  EXPECT_FALSE(w->MedidasDe(casefiles::CampoCab::Txtnotas));  // no search, not in FraCab
  // The notes, changed and left: one row after the question.
  m.allowUnscripted(false);
  w->Fichas->setCurrentIndex(1);
  w->Txtnotas->setPlainText("CERTIFICADO RECIBIDO");
  m.button(seam::Yes);
  w->Editor().GrabaNotas();
  EXPECT_EQ(m.last().text, QString::fromUtf8("¿ Grabamos las Notas introducidas en este Expediente ?"));
  EXPECT_EQ(e.cuenta("Notas WHERE Exp_num = 200"), 1);
  EXPECT_EQ(e.valor("SELECT Not_tex FROM Notas WHERE Exp_num = 200").toString(), "CERTIFICADO RECIBIDO");
  // The box stays open for writing while its tab is shown, through the
  // redraws of the window's steps.
  EXPECT_TRUE(w->Txtnotas->isEnabled());
  w->Txtnotas->setFocus();
  w->Editor().MuestraPantalla();
  EXPECT_TRUE(w->Txtnotas->isEnabled());
  EXPECT_EQ(w->Fichas->currentIndex(), 1);
  w->close();
  QApplication::processEvents();
  EXPECT_FALSE(w);
  EXPECT_FALSE(ComunF12::VentanasExpediente().Frmexpe());
}

void tecla(QWidget* w, int k) {
  QKeyEvent p(QEvent::KeyPress, k, Qt::NoModifier), r(QEvent::KeyRelease, k, Qt::NoModifier);
  QApplication::sendEvent(w, &p);
  QApplication::sendEvent(w, &r);
}

// The arrows move the focus from the plate; the series says what it is.
TEST(Frmexpe, ArrowsTheSeriesLineAndTheFocusTheUserChose) {
  Clasico e;
  ScriptedMessages m;
  QPointer<Frmexpe> w = Frmexpe::Abre("G", true);
  w->show();
  w->activateWindow();
  QApplication::processEvents();
  w->txtMatricula->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(w->txtMatricula->hasFocus());
  tecla(w->txtMatricula, Qt::Key_Right);
  QApplication::processEvents();
  EXPECT_FALSE(w->txtMatricula->hasFocus());
  w->txtMatricula->setFocus();
  tecla(w->txtMatricula, Qt::Key_Left);
  QApplication::processEvents();
  EXPECT_FALSE(w->txtMatricula->hasFocus());
  // The series' message line.
  w->Editor().P().Habilita(casefiles::CampoCab::Txtserie, true);
  w->Txtserie->setEnabled(true);
  w->Txtserie->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(w->Lblmensa->text(), QString::fromUtf8("Serie en la que se dudereará el expediente; [Enter] Seleccionar. "));
  EXPECT_TRUE(w->Txtserie->hasFocus());
  w->close();
  QApplication::processEvents();
}

// Keys typed into the box the user clicked stay there after an Enter step
// chose another box, with the cursor where the keys left it.
TEST(Frmexpe, KeysTypedStayInTheBoxTheUserClicked) {
  Clasico e;
  ScriptedMessages m;
  m.allowUnscripted();
  QPointer<Frmexpe> w = Frmexpe::Abre("A", true);
  w->show();
  w->activateWindow();
  QApplication::processEvents();
  const auto teclea = [](const QString& t) {
    for (QChar c : t) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
  };
  QTest::mouseClick(w->txtExpediente, Qt::LeftButton);
  teclea("201");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_TRUE(w->Editor().ExpedienteNuevo);
  QWidget* elegida = QApplication::focusWidget();
  QWidget* otra = elegida == w->Txtagente ? static_cast<QWidget*>(w->txtCodCli) : w->Txtagente;
  QTest::mouseClick(otra, Qt::LeftButton);
  teclea("30");
  QTest::keyClick(otra, Qt::Key_Home);
  teclea("1");
  EXPECT_EQ(static_cast<QLineEdit*>(otra)->text(), "130");
  EXPECT_EQ(static_cast<QLineEdit*>(otra)->cursorPosition(), 1);
  if (auto* l = qobject_cast<QLineEdit*>(elegida)) {
    EXPECT_TRUE(l->text().isEmpty());
  }
  EXPECT_TRUE(otra->hasFocus());
  w->close();
  QApplication::processEvents();
}

// The toolbar's "Salir" clicked while a header box has the focus takes its
// step on that click: a new case file being typed clears, the empty window
// closes.
TEST(Frmexpe, TheToolbarLeaveActsOnTheFirstClickFromAFocusedBox) {
  Clasico e;
  ScriptedMessages m;
  m.allowUnscripted();
  // The case files are the company's start window: leaving them closes
  // them (another start window would open the invoice window).
  const QString inicio = MMain::InicioEmpresa;
  MMain::InicioEmpresa = "E";
  QPointer<Frmexpe> w = Frmexpe::Abre("A", true);
  // Closed whatever the test finds, so the next one opens its own.
  const std::unique_ptr<void, std::function<void(void*)>> cierra(&w, [&w, inicio](void*) {
    if (w) w->close();
    QApplication::processEvents();
    MMain::InicioEmpresa = inicio;
  });
  w->show();
  w->activateWindow();
  QApplication::processEvents();
  auto* barra = w->findChild<QToolBar*>(QStringLiteral("ToolExp"));
  ASSERT_TRUE(barra);
  QWidget* salir = barra->widgetForAction(w->BotonExp(12));
  ASSERT_TRUE(salir);
  QTest::mouseClick(w->txtExpediente, Qt::LeftButton);
  QTest::keyClicks(w->txtExpediente, "201");
  QTest::keyClick(w->txtExpediente, Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_TRUE(w->Editor().ExpedienteNuevo);
  auto* caja = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_TRUE(caja && caja != w->txtExpediente);
  QTest::keyClicks(caja, "2");
  QTest::mouseClick(salir, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->txtExpediente->text().isEmpty());
  QTest::mouseClick(w->txtExpediente, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(w->txtExpediente->hasFocus());
  QTest::mouseClick(salir, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(w);
}

TEST(Frmexpe, ANewCaseFileStoredFromTheWindow) {
  Clasico e;
  ScriptedMessages m;
  QPointer<Frmexpe> w = Frmexpe::Abre("A", true);
  w->show();
  QApplication::processEvents();
  w->txtExpediente->setText("201");
  enter(w->txtExpediente);
  EXPECT_TRUE(w->Editor().ExpedienteNuevo);
  EXPECT_EQ(w->Txtserie->text(), "01");
  EXPECT_TRUE(w->txtCliCobro->isEnabled());
  // The advisory header: the series picker is the program's, so the series
  // of the fixture is typed.
  w->txtCodCli->setText("20");
  w->Txtagente->setText("30");
  w->txtTipo->setText("5");
  w->Txtserie->setText("A");
  w->txtCAviso->setText("0");
  w->txtFacAgr->setText("N");
  w->txtCliCobro->setText("20");
  m.allowUnscripted();
  enter(w->txtCliCobro);
  EXPECT_EQ(e.cuenta("Expedien WHERE Exp_num = 201 AND Exp_TipoE = 'A' AND Exp_cli = 20"), 1)
      << (m.asked().empty() ? std::string() : m.last().text.toStdString());
  EXPECT_FALSE(w->Editor().ExpedienteNuevo);
  w->close();
  QApplication::processEvents();
}

}  // namespace

namespace {

// The window loaded before the classic window waits disabled until it
// closes; the header's captions and the lengths its boxes take.
TEST(Frmexpe, ThePreviousWindowWaitsAndTheCaptionsAndLengths) {
  Clasico e;
  ScriptedMessages m;
  m.allowUnscripted();
  QMdiArea area;
  area.resize(1200, 820);
  auto* mesa = new QWidget;
  mesa->setObjectName("FrmIniExp");
  QMdiSubWindow* subMesa = area.addSubWindow(mesa);
  area.show();
  subMesa->show();
  QPointer<Frmexpe> w = Frmexpe::Abre("G", false, &area);
  ASSERT_TRUE(w);
  QApplication::processEvents();
  EXPECT_FALSE(subMesa->isEnabled());
  QStringList rotulos;
  for (QLabel* l : w->FraCab->findChildren<QLabel*>()) rotulos << l->text();
  for (const char* r : {"Num. Expe.", "Duderear a: ", "Fecha Aviso", "Fecha Inicio", "Causa Aviso", "Matricula",
                        "Modelo - Tipo", "Duderea"})
    EXPECT_TRUE(rotulos.contains(QString::fromUtf8(r))) << r;
  for (const char* r : {"Expediente", "Cliente cobro", "F. Aviso", "Factura", "Año"})
    EXPECT_FALSE(rotulos.contains(QString::fromUtf8(r))) << r;
  QStringList notas;
  for (QLabel* l : w->Fichas->widget(1)->findChildren<QLabel*>()) notas << l->text();
  EXPECT_EQ(notas, QStringList{"Consideraciones y Notas del Expediente"});
  EXPECT_EQ(w->txtExpDes->maxLength(), 100);
  EXPECT_EQ(w->txtFacAgr->maxLength(), 1);
  EXPECT_EQ(w->Txtserie->maxLength(), 2);
  w->close();
  QApplication::processEvents();
  EXPECT_TRUE(subMesa->isEnabled());
}

}  // namespace
