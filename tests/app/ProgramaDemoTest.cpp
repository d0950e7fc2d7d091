// The program as it starts: the demo office installed in a temporary root,
// the start-up wiring of the programs, the demo company opened on its invoice
// window; F9 in the number field opens the client finder and a missing client
// code opens the client window to create it.

#include "app/Arranque.h"
#include "app/DudereaNueva.h"

#include "accounting/posting/frmContabiliza.h"
#include "invoicing/window/MenuDuderea.h"

#include "startup/Recientes.h"
#include "foundation/Estado.h"
#include "invoicing/window/AperturasDuderea.h"
#include "invoicing/window/FraDatos.h"
#include "invoicing/window/Frmduderea.h"
#include "paths/Paths.h"
#include "startup/FElegirEmpresa.h"
#include "startup/Frmini1.h"
#include "startup/Instalacion.h"
#include "startup/Conexiones.h"
#include "startup/MMain.h"
#include "startup/OficinaPrueba.h"
#include "support/ScriptedMessages.h"
#include "support/Teclado.h"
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
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

using testing_support::espera;
using testing_support::tecla;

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
    ASSERT_NO_FATAL_FAILURE(duderea_nueva::Nueva(f, serie));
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
  oficina_prueba::CierraOficina();
}

// The demo office comes with its accounting company: an invoice of two VAT
// rates typed in the invoice window, then Utilidades > Contabilización de
// Zerorivu: it opens without asking for a set-up, the update before the run
// finds the accounting program's scripts, and the invoice is posted into the
// demo books with one VAT line per rate. Nothing but the success text is said.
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

  // Invoice 1 of series "01" for client 1 on 15/03/2021: a line at 21 % and
  // one at 10 %, each typed in the line editor and saved with its button.
  // No window asks anything on the way.
  VigilaModales v;
  ASSERT_NO_FATAL_FAILURE(duderea_nueva::Nueva(f, "01", "1"));
  f->txtFecFac()->setValue(QDate(2021, 3, 15));
  tecla(f->txtFecFac(), Qt::Key_Return);
  espera();
  ASSERT_TRUE(f->Lineas());
  QAction* grabar = nullptr;
  for (QAction* a : f->Lineas()->TnTool()->actions())
    if (a->text() == "Grabar") grabar = a;
  ASSERT_TRUE(grabar);
  struct Linea {
    const char* descripcion;
    double precio, iva;
  };
  for (const Linea& l : {Linea{"REVISION", 100.25, 21}, Linea{"LIBRO", 50.10, 10}}) {
    auto* con = f->findChild<TnControl::txtLetras*>("Txtcon");
    ASSERT_TRUE(con && con->isVisible()) << l.descripcion;
    con->setText("0");
    f->findChild<TnControl::txtLetras*>("Txtdes")->setText(l.descripcion);
    f->findChild<TnControl::txtNum*>("Txtuds")->setValue(1);
    f->findChild<TnControl::txtNum*>("txtBas")->setValue(l.precio);
    f->findChild<TnControl::txtNum*>("txtIva")->setValue(l.iva);
    // The company's employee of each line (employee 0 comes with every company).
    if (auto* emp = f->findChild<TnControl::txtLetras*>("txtCEmp"); emp && emp->isVisible()) emp->setText("0");
    grabar->trigger();
    espera();
  }
  tecla(f, Qt::Key_Escape);
  espera();
  EXPECT_TRUE(v.nombres.isEmpty()) << v.nombres.join(',').toStdString() << " " << v.titulos.join(',').toStdString();
  v.t.stop();
  auto cab = MMain::ConexionBDEmpresa().query(
      "SELECT fac_bas21, fac_cuo21, fac_bas10, fac_cuo10, Fac_tot FROM CabFac WHERE Serie = '01' AND Fac_cod = 1");
  ASSERT_FALSE(cab->eof());
  EXPECT_NEAR(cab->value(4).toDouble(), 176.41, 0.001);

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
  EXPECT_EQ(textos.join(" | ").toStdString(), "Traspaso de zerorivu realizado correctamente.\r\nZerorivu Traspasadas: 1.\r\n");
  db::Connection conta(MMain::CadenaConexionContabilidad(Instalacion::EmpresaContaDemo, MMain::NomServidor, "", "C"));
  // The only entry of the books: the client's debit, the VAT of each rate and the sales credit.
  auto rs = conta.query("SELECT dia_cuent, dia_debe, dia_haber FROM diario ORDER BY dia_cuent");
  QStringList lineas;
  for (; !rs->eof(); rs->moveNext())
    lineas << rs->value(0).toString().trimmed() + " " + QString::number(rs->value(1).toDouble(), 'f', 2) + " " +
                  QString::number(rs->value(2).toDouble(), 'f', 2);
  EXPECT_EQ(lineas.join(" | ").toStdString(),
            "43000001 176.41 0.00 | 47700021 0.00 21.05 | 47700110 0.00 5.01 | 70500000 0.00 150.35");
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
  oficina_prueba::CierraOficina();
}
