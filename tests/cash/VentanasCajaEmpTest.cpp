// The company cash book and the bulk collection offscreen: driven through
// their toolbar, keys and buttons, and photographed (PNG files beside the
// test program).

#include "cash/FrmCajaEmp.h"
#include "cash/frmCargaMasiva.h"
#include "cash/frmCtrCaja.h"
#include "CajaPrueba.h"

#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/grid/TnGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

using caja_prueba::Caja;
using testing_support::ScriptedMessages;

void foto(QWidget& w, const char* nombre) {
  w.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + "/" + nombre));
}

void enter(QWidget* w) {
  QKeyEvent p(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QCoreApplication::sendEvent(w, &p);
}

// Runs `accion` on the dialog of that kind as soon as it shows (modal).
template <typename T>
void alMostrarse(std::function<void(T*)> accion) {
  auto paso = std::make_shared<std::function<void()>>();
  auto intentos = std::make_shared<int>(0);
  *paso = [=] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) {
        accion(t);
        return;
      }
    if (++*intentos < 300) QTimer::singleShot(10, *paso);
  };
  QTimer::singleShot(0, *paso);
}

TEST(VentanaCajaEmp, ListsAddsDeletesAndRunsTheDialog) {
  Caja e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  const QDate hoy = QDate::currentDate();
  e.entrega(5, 12, 40);
  e.bd().execute("UPDATE Entregas SET Ent_Fecha = ?", {hoy});
  e.bd().execute("INSERT INTO CajaEmp (CEm_cod, CEm_fecha, CEm_Oper, CEm_des, CEm_CodEm, CEm_Nombre, CEm_debe, "
                 "CEm_haber, CEm_ET, CEm_Conta, CEm_Estado, CEm_CtaCtb) "
                 "VALUES (1, ?, ' ', 'GASOLINA', 0, 'REPSOL', 0, 40.01, 'E', 'N', 0, '0')",
                 {hoy});
  FrmCajaEmp w;
  w.Inicia();
  EXPECT_EQ(w.txtEmpIni->text(), "0");
  EXPECT_EQ(w.GCaja->filas(), 2);
  EXPECT_EQ(w.txtSaldo->text(), "-0,01");
  EXPECT_TRUE(w.txtSaldo->styleSheet().contains("255,0,0"));
  // A new plain line typed field by field; "N" in the posting flag saves it.
  w.TnTool1->Pulsa(2);
  EXPECT_FALSE(w.fraDat->isHidden());
  w.Txtfec->setText(hoy.toString("dd/MM/yyyy"));
  w.Txtcon->setText("PAGO CORREOS");
  w.txtTitular->setText("CORREOS");
  w.Txtdebe->setText("0");
  w.Txthaber->setText("3,50");
  foto(w, "cash_cajaemp.png");
  w.txtConta->setText("N");
  enter(w.txtConta);
  EXPECT_EQ(e.cuenta("CajaEmp WHERE CEm_des = 'PAGO CORREOS' AND CEm_haber = 3.5"), 1);
  EXPECT_TRUE(w.Txtcon->text().isEmpty());  // the next line is waiting
  // An invoice collection opens the cash operation dialog; Esc writes nothing.
  w.txtOper->setText("F");
  alMostrarse<frmCtrCaja>([](frmCtrCaja* d) { d->Cancelar(); });
  enter(w.txtOper);
  EXPECT_EQ(w.txtOper->text(), "F");
  EXPECT_EQ(e.cuenta("Entregas"), 1);
  // Back to browsing; the client payment is deleted after the question.
  w.TnTool1->Pulsa(15);
  EXPECT_TRUE(w.fraDat->isHidden());
  EXPECT_EQ(w.GCaja->filas(), 3);
  for (int f = 0; f < w.GCaja->filas(); ++f) {
    w.GCaja->setRow(f);
    FrmCajaEmpLogica::Linea l;
    ASSERT_TRUE(w.LineaActual(l));
    if (l.Oper == "C") break;
  }
  EXPECT_EQ(w.lblOper->text(), "Entregas A Cta del Cliente.");
  msgs.button(seam::Yes);
  w.TnTool1->Pulsa(4);
  EXPECT_EQ(e.cuenta("Entregas"), 0);
  EXPECT_EQ(w.GCaja->filas(), 2);
  // A header orders by its column.
  Q_EMIT w.GCaja->HeadClick(9);
  EXPECT_EQ(w.logica().orden, 9);
}

TEST(VentanaCargaMasiva, LoadsMarksAndTransfers) {
  Caja e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  e.bd().execute("UPDATE Clientes SET Cli_NDirEnv = 0 WHERE Cli_cod = 12");
  e.factura("01", 2021, 1, 12, 121, "DEBIDA");
  e.factura("01", 2021, 2, 12, 60.5, "DEVUELTA");
  e.bd().execute("UPDATE CabFac SET Fac_Ent = 21 WHERE Fac_cod = 1");
  frmCargaMasiva w;
  w.logica().EligeCliente = [](const QString& t, QString& nombre) {
    nombre = "GARCIA LOPEZ ANA";
    return t;
  };
  EXPECT_EQ(w.Txtser1->text(), "01");
  EXPECT_EQ(w.txtFacFin->text(), "999999999");
  EXPECT_FALSE(w.cmdTraspasar->isEnabled());
  w.txtCli->setText("12");
  w.cmdCargar->click();
  EXPECT_EQ(w.Grid->filas(), 2);
  EXPECT_EQ(w.Ttot->text(), "160,50");
  EXPECT_EQ(w.Lbltit->text(), "Datos del Cliente: GARCIA LOPEZ ANA");
  EXPECT_TRUE(w.cmdTraspasar->isEnabled());
  w.Grid->setRow(1);
  Q_EMIT w.Grid->TeclaEnter();  // the returned invoice is not collected
  EXPECT_EQ(w.Ttot->text(), "100,00");
  foto(w, "cash_cargamasiva.png");
  w.cmdTraspasar->click();
  EXPECT_EQ(msgs.last().text, "Proceso Terminado.");
  EXPECT_EQ(e.valor("SELECT Fac_est FROM CabFac WHERE Fac_cod = 1").toString(), "PAGADA");
  EXPECT_EQ(e.valor("SELECT Fac_est FROM CabFac WHERE Fac_cod = 2").toString(), "DEVUELTA");
  EXPECT_EQ(w.Grid->filas(), 1);
}

}  // namespace
