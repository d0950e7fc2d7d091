// The program as it starts: the demo office installed in a temporary root,
// the start-up wiring of the programs, the demo company opened on its invoice
// window; F9 in the number field opens the client finder and a missing client
// code opens the client window to create it.

#include "app/Arranque.h"

#include "accounting/posting/frmContabiliza.h"
#include "invoicing/window/MenuDuderea.h"

#include "startup/Recientes.h"
#include "foundation/Estado.h"
#include "invoicing/window/AperturasDuderea.h"
#include "invoicing/window/Frmduderea.h"
#include "paths/Paths.h"
#include "startup/FElegirEmpresa.h"
#include "startup/Frmini1.h"
#include "startup/Instalacion.h"
#include "startup/Conexiones.h"
#include "startup/MMain.h"
#include "startup/OficinaPrueba.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "ui/controls/TnControl.h"

#include <QApplication>
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QKeyEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

void tecla(QWidget* w, int key) {
  QKeyEvent p(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &p);
  QKeyEvent r(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &r);
}

void espera() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// Closes each modal window as it appears and keeps its name and caption.
struct VigilaModales {
  QStringList nombres, titulos;
  QTimer t;
  VigilaModales() {
    t.setInterval(20);
    QObject::connect(&t, &QTimer::timeout, [this] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!d) return;
      nombres << d->objectName();
      titulos << d->windowTitle();
      d->reject();
    });
    t.start();
  }
};

}  // namespace

TEST(ProgramaDemo, LaVentanaDeZerorivuBuscaYCreaClientes) {
  QTemporaryDir raiz;
  testing_support::TestServer servidor;
  oficina_prueba::InstalaDemo(raiz, servidor, "001;Usuario;0");
  if (HasFatalFailure()) return;
  const Duderea::VentanasDuderea previas = Duderea::AperturasDuderea();
  arranque::InstalaVentanas();
  testing_support::ScriptedMessages msg;
  msg.allowUnscripted();

  MMain::Main();
  espera();
  QPointer<Frmini1> w = Frmini1::Instancia();
  ASSERT_TRUE(w);
  FElegirEmpresa* e = FElegirEmpresa::Instancia();
  ASSERT_TRUE(e);
  tecla(e->Filtro(0), Qt::Key_Return);
  espera();
  Frmduderea* f = Frmduderea::Instancia();
  ASSERT_TRUE(f);

  {
    // F9 in the number field: the client finder asks for a name.
    VigilaModales v;
    tecla(f->TxtNfac(), Qt::Key_F9);
    espera();
    EXPECT_EQ(v.nombres, QStringList{"frmBusCli"});
    EXPECT_EQ(v.titulos, QStringList{"Teclee el Nombre del cliente que desee localizar."});
  }
  {
    // A new invoice and a client code that does not exist: Yes opens the
    // client window on that code.
    const QString serie = MMain::ConexionPrincipal()
                              .query("SELECT MIN(Ser_Serie) FROM Series WHERE Emp = 1 AND Ejer = 2021")
                              ->value(0)
                              .toString();
    f->Txtser()->setText(serie);
    tecla(f->Txtser(), Qt::Key_Return);
    tecla(f->TxtNfac(), Qt::Key_F2);
    tecla(f->TxtNfac(), Qt::Key_Return);
    espera();
    ASSERT_TRUE(f->Txtclien()->isEnabled());
    f->Txtclien()->setText("9876");
    VigilaModales v;
    msg.button(seam::Yes);
    tecla(f->Txtclien(), Qt::Key_Return);
    espera();
    EXPECT_TRUE(v.nombres.contains("FrmcliFac")) << v.nombres.join(',').toStdString();
  }
  for (const seam::Request& r : msg.asked())
    EXPECT_FALSE(r.text.contains("no está disponible todavía")) << r.text.toStdString();

  Duderea::AperturasDuderea() = previas;
  delete w.data();
  ComunF::EstableceAlmacenRecientes({});
  MMain::ConexionBDEmpresa().close();
  MMain::ConexionPrincipal().close();
  db::clearPool();
  oficina_prueba::reiniciaEstado();
  paths::setRoot({});
}

// The demo office comes with its accounting company: Utilidades >
// Contabilización de Zerorivu opens without asking for a set-up, and an
// invoice of two VAT rates is posted into the demo books.
TEST(ProgramaDemo, UnaDudereaSeContabilizaEnLaContabilidadDeDemostracion) {
  QTemporaryDir raiz;
  testing_support::TestServer servidor;
  oficina_prueba::InstalaDemo(raiz, servidor, "001;Usuario;0");
  if (HasFatalFailure()) return;
  const Duderea::VentanasDuderea previas = Duderea::AperturasDuderea();
  arranque::InstalaVentanas();
  testing_support::ScriptedMessages msg;
  msg.allowUnscripted();
  MMain::Main();
  espera();
  QPointer<Frmini1> w = Frmini1::Instancia();
  ASSERT_TRUE(w);
  tecla(FElegirEmpresa::Instancia()->Filtro(0), Qt::Key_Return);
  espera();
  Frmduderea* f = Frmduderea::Instancia();
  ASSERT_TRUE(f);
  EXPECT_EQ(MMain::EmpresaConta, Instalacion::EmpresaContaDemo);
  MMain::ConexionBDEmpresa().execute(
      "INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, fac_bas21, fac_cuo21, fac_bas10, fac_cuo10, Fac_Bas, "
      "Fac_tot, fac_dto, Fac_Rec, Fac_Ret) VALUES ('01', 2021, 1, 1, ?, 100.00, 21.00, 50.00, 5.00, 150.00, 176.00, 0, "
      "0, 0)",
      {QDateTime(QDate(2021, 3, 15), QTime())});

  auto* menu = f->findChild<Duderea::MenuDuderea*>();
  ASSERT_TRUE(menu);
  menu->Accion("mnuNOTraspaso")->trigger();
  espera();
  frmContabiliza* c = nullptr;
  for (QWidget* x : QApplication::topLevelWidgets())
    if (auto* y = dynamic_cast<frmContabiliza*>(x); y && y->isVisible()) c = y;
  ASSERT_TRUE(c);
  QEvent activa(QEvent::WindowActivate);
  QCoreApplication::sendEvent(c, &activa);
  for (const seam::Request& r : msg.asked()) EXPECT_FALSE(r.text.contains("debe configurar")) << r.text.toStdString();
  EXPECT_TRUE(c->Boton(1)->isEnabled());
  c->Campo("txtSerI")->setText("01");
  c->Campo("txtSerF")->setText("01");
  c->Campo("txtFecI")->setText("01/01/2021");
  c->Campo("txtFecF")->setText("31/12/2021");
  msg.clear();
  c->PulsaBoton(1);
  QStringList textos;
  for (const seam::Request& r : msg.asked()) textos << r.text + r.errorDescription;
  EXPECT_TRUE(textos.contains("Traspaso de zerorivu realizado correctamente.\r\nZerorivu Traspasadas: 1.\r\n"))
      << textos.join("|").toStdString();
  db::Connection conta(MMain::CadenaConexionContabilidad(Instalacion::EmpresaContaDemo, MMain::NomServidor, "", "C"));
  // The only entry of the books: the client's debit and the sales credit.
  auto rs = conta.query("SELECT dia_cuent, dia_debe, dia_haber FROM diario ORDER BY dia_cuent");
  QStringList lineas;
  for (; !rs->eof(); rs->moveNext())
    lineas << rs->value(0).toString().trimmed() + " " + QString::number(rs->value(1).toDouble(), 'f', 2) + " " +
                  QString::number(rs->value(2).toDouble(), 'f', 2);
  EXPECT_TRUE(lineas.contains("43000001 176.00 0.00")) << lineas.join("|").toStdString();
  EXPECT_TRUE(lineas.contains("70500000 0.00 150.00")) << lineas.join("|").toStdString();
  EXPECT_EQ(MMain::ConexionBDEmpresa()
                .query("SELECT Fac_EstCon FROM CabFac WHERE Serie = '01' AND Fac_cod = 1")
                ->value(0)
                .toString()
                .trimmed(),
            "C");
  c->PulsaBoton(5);
  espera();

  Duderea::AperturasDuderea() = previas;
  delete w.data();
  ComunF::EstableceAlmacenRecientes({});
  MMain::ConexionBDEmpresa().close();
  MMain::ConexionPrincipal().close();
  db::clearPool();
  oficina_prueba::reiniciaEstado();
  paths::setRoot({});
}
