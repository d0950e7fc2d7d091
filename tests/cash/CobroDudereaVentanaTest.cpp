// The invoice window shows invoice 5 of series "01" of 2020 (58,18) while
// the cash window collects it: once each collection commits, "Entrega Cta"
// and "T. PAGAR" show the new figures without a touch, a line being typed
// stays as typed, and a collection rolled back tells nothing. A collection by
// another program (another workstation) shows when the window comes to the
// front again. A screenshot of the window after the collection.

#include "CobroCajaPrueba.h"
#include "cash/FrmCajaLogica.h"
#include "collections/Enganches.h"
#include "invoicing/window/FraDatos.h"
#include "invoicing/window/Frmduderea.h"
#include "invoicing/window/FrmdudereaPrueba.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QProcess>
#include <QMdiArea>
#include <QToolBar>

#include <functional>
#include <gtest/gtest.h>

namespace {

using frmduderea_prueba::AperturasDePrueba;
using frmduderea_prueba::Oficina;
using testing_support::ScriptedMessages;

struct CobroConDudereaAbierta : ::testing::Test {
  CobroConDudereaAbierta() : caja(o.bd()) {
    // 28,08 + 20,00 at 21 %: 48,08 + 10,10 = 58,18, nothing paid.
    o.bd().execute("UPDATE LinFac SET Fac_bas = 28.08, Fac_tli = 28.08 WHERE Fac_cod = 5 AND Fac_Lin = 1");
    o.bd().execute("UPDATE LinFac SET Fac_bas = 20, Fac_tli = 20 WHERE Fac_cod = 5 AND Fac_Lin = 2");
    o.bd().execute("UPDATE CabFac SET Fac_tot = 58.18, Fac_Bas = 48.08, fac_bas21 = 48.08, fac_cuo21 = 10.10, "
                   "Fac_est = 'DEBIDA' WHERE Fac_cod = 5");
    o.bd().execute("DELETE FROM Empleados WHERE Emp_Cod = 1");
    o.bd().execute("INSERT INTO Empleados (Emp_Cod, Emp_Nom, Emp_Cta) VALUES (1, 'ANA AGENTE', '4300001')");
    // As start-up installs it, counting each call.
    previo = collections::Ganchos().DudereaCambiada;
    collections::Ganchos().DudereaCambiada = [this](std::int32_t n, const QString& s, std::int16_t e) {
      avisos << QStringLiteral("%1/%2/%3").arg(s).arg(e).arg(n);
      if (auto* f = Frmduderea::Instancia()) f->DudereaCambiada(n, s, e);
    };
    mdi.resize(1200, 800);
    mdi.show();
    w = Frmduderea::Abre(&mdi);
    if (w) {
      w->parentWidget()->showMaximized();
      w->MuestraFact(5, "01", 2020);
    }
    caja.txtFInicio = caja.txtFFin = QDate(2021, 3, 5);
    caja.CargaGrid();
  }
  ~CobroConDudereaAbierta() override { collections::Ganchos().DudereaCambiada = previo; }

  // The user enters "F" in the operation box of a new row and accepts the
  // dialog with the amount (the dialog proposes what is pending).
  void cobra(double importe, double pendiente) {
    msgs.button(seam::Ok);
    caja_prueba::CobraDudereaCinco(caja, importe, pendiente);
  }
  QString texto(const char* nombre) const { return w->findChild<QLineEdit*>(nombre)->text(); }

  Oficina o;
  AperturasDePrueba a;
  ScriptedMessages msgs;
  QMdiArea mdi;
  Frmduderea* w = nullptr;
  FrmCajaLogica caja;
  QStringList avisos;
  std::function<void(std::int32_t, const QString&, std::int16_t)> previo;
};

QAction* boton(QToolBar* t, const QString& texto) {
  for (QAction* a : t->actions())
    if (a->text() == texto) return a;
  return nullptr;
}

TEST_F(CobroConDudereaAbierta, LaVentanaDeLaDudereaMuestraCadaCobroAlConfirmarse) {
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(texto("Lbltot"), "58,18");
  EXPECT_EQ(texto("lblEntCta"), "0,00");
  EXPECT_EQ(texto("lblTotal"), "58,18");

  // A part: the payment on account and what is left, the state unchanged.
  cobra(20.5, 58.18);
  EXPECT_EQ(msgs.last().text, "El importe ingresado no es igual al de la Fra, Se ha efectuado una entrega a Cta. ");
  EXPECT_EQ(avisos, QStringList{"01/2020/5"});
  EXPECT_EQ(texto("lblEntCta"), "20,50");
  EXPECT_EQ(texto("lblTotal"), "37,68");
  EXPECT_EQ(texto("Lbltot"), "58,18");
  EXPECT_EQ(w->findChild<QLabel*>("lblEstado")->text(), "DEBIDA");

  // A collection that fails half-way (its payment row cannot be written) is
  // rolled back whole and tells nothing.
  avisos.clear();
  o.bd().execute("ALTER TABLE Entregas RENAME TO EntregasAparte");
  msgs.button(seam::Ok);  // the statement's error, then the operation's
  cobra(37.68, 37.68);
  o.bd().execute("ALTER TABLE EntregasAparte RENAME TO Entregas");
  EXPECT_TRUE(msgs.last().text.contains("no ha podido completar")) << msgs.last().text.toStdString();
  EXPECT_TRUE(avisos.isEmpty());
  EXPECT_EQ(o.valor("SELECT Fac_est FROM CabFac WHERE Fac_cod = 5").toString(), "DEBIDA");
  EXPECT_EQ(texto("lblEntCta"), "20,50");
  EXPECT_EQ(texto("lblTotal"), "37,68");

  // The rest while a new line is being typed: the figures and the state are
  // the stored ones, the editor keeps what was typed.
  FraDatosLineas* lineas = w->Lineas();
  ASSERT_NE(lineas, nullptr);
  boton(lineas->TnTool(), "Añadir")->trigger();
  auto* fra = w->findChild<QFrame*>("FraDatos");
  ASSERT_TRUE(fra->isVisible());
  auto* des = w->findChild<TnControl::txtLetras*>("Txtdes");
  des->setText("INFORME PERICIAL");
  cobra(37.68, 37.68);
  EXPECT_EQ(msgs.last().text, "El pago ha sido efectuado");
  EXPECT_EQ(avisos, QStringList{"01/2020/5"});
  EXPECT_EQ(texto("lblEntCta"), "58,18");
  EXPECT_EQ(texto("lblTotal"), "0,00");
  EXPECT_EQ(w->findChild<QLabel*>("lblEstado")->text(), "PAGADA");
  EXPECT_TRUE(fra->isVisible());
  EXPECT_EQ(des->text(), "INFORME PERICIAL");

  QApplication::processEvents();
  const QString ruta = QDir(QCoreApplication::applicationDirPath()).filePath("cash_cobro_duderea_abierta.png");
  ASSERT_TRUE(mdi.grab().save(ruta));
  EXPECT_GT(QFileInfo(ruta).size(), 0);
  w->Tecla(Qt::Key_Escape);
}

// Another program collects the invoice shown while another window is in
// front: nothing reaches this program; once the invoice window comes to the
// front again it shows the stored payments and what is left, the line being
// typed kept.
TEST_F(CobroConDudereaAbierta, ElCobroDeOtroProgramaSeVeAlVolverLaVentanaAlFrente) {
  ASSERT_NE(w, nullptr);
  const auto hasta = [](const std::function<bool()>& hecho) {
    QElapsedTimer t;
    t.start();
    while (!hecho() && t.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return hecho();
  };
  mdi.activateWindow();
  ASSERT_TRUE(hasta([this] { return w->isActiveWindow(); }));
  cobra(20.5, 58.18);
  ASSERT_EQ(texto("lblEntCta"), "20,50");
  boton(w->Lineas()->TnTool(), "Añadir")->trigger();
  auto* fra = w->findChild<QFrame*>("FraDatos");
  ASSERT_TRUE(fra->isVisible());
  auto* des = w->findChild<TnControl::txtLetras*>("Txtdes");
  des->setText("INFORME PERICIAL");
  QWidget delante;
  delante.resize(300, 200);
  delante.show();
  delante.activateWindow();
  ASSERT_TRUE(hasta([&delante] { return delante.isActiveWindow(); }));
  avisos.clear();
  QProcess otro;
  otro.start(PUESTO_COBRO_CAJA, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "30", "37.68"});
  ASSERT_TRUE(otro.waitForFinished(60000));
  ASSERT_EQ(otro.exitCode(), 0) << otro.readAllStandardError().toStdString();
  ASSERT_NEAR(o.valor("SELECT Fac_Ent FROM CabFac WHERE Fac_cod = 5 AND Ejer = 2020").toDouble(), 50.5, 1e-9);
  EXPECT_TRUE(avisos.isEmpty());
  EXPECT_EQ(texto("lblEntCta"), "20,50");
  mdi.activateWindow();
  ASSERT_TRUE(hasta([this] { return w->isActiveWindow(); }));
  EXPECT_EQ(texto("lblEntCta"), "50,50");
  EXPECT_EQ(texto("lblTotal"), "7,68");
  EXPECT_EQ(texto("Lbltot"), "58,18");
  EXPECT_TRUE(fra->isVisible());
  EXPECT_EQ(des->text(), "INFORME PERICIAL");
  w->Tecla(Qt::Key_Escape);
}

// Another invoice collected leaves the one shown as it is.
TEST_F(CobroConDudereaAbierta, OtraDudereaNoTocaLaMostrada) {
  ASSERT_NE(w, nullptr);
  o.cabecera("01", 2020, 6, 1, QDate(2020, 3, 5), 58.18, 48.08, 10.10);
  o.bd().execute("UPDATE CabFac SET Fac_Ent = 10 WHERE Fac_cod = 5");  // written outside the program
  w->DudereaCambiada(6, "01", 2020);
  w->DudereaCambiada(5, "01", 2021);
  w->DudereaCambiada(5, "02", 2020);
  EXPECT_EQ(texto("lblEntCta"), "0,00");
  w->DudereaCambiada(5, "01", 2020);
  EXPECT_EQ(texto("lblEntCta"), "10,00");
  EXPECT_EQ(texto("lblTotal"), "48,18");
}

}  // namespace
