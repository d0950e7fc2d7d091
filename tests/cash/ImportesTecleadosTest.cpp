// The amount boxes of the cash windows, typed into as a user types: a point
// before one or two digits and the numeric keypad's decimal key are the
// decimal separator, a thousands point is taken in a valid grouping, and a
// text that is no amount is refused naming the box, never stored as another
// number: the payment on account stored, the cash operation's and the
// collection's amounts handed on, and the cash close's transfer.

#include "cash/FrmCaja.h"
#include "cash/FrmCajaEmp.h"
#include "cash/frmCierreCaja.h"
#include "cash/frmCobroAlb.h"
#include "cash/frmCtrCaja.h"
#include "cash/frmEntregas.h"
#include "CajaAgentesPrueba.h"
#include "CajaPrueba.h"
#include "support/CajasImporte.h"

#include "foundation/TorRCom.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/grid/TnGrid.h"

#include <QGroupBox>
#include <QPushButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <optional>

namespace {

using testing_support::ScriptedMessages;

struct Caso {
  const char* tecleado;  // "|": the numeric keypad's decimal key
  std::optional<double> leido;  // the reading of the text whole
  // What a box of two decimals keeps of the keys, when it is not the
  // reading: "0.125" is no amount read whole, but the box refuses the 5.
  std::optional<double> enLaCaja = std::nullopt;
};
const Caso kCasos[] = {{"12.50", 12.5},          {"0.5", 0.5},           {"1.234,56", 1234.56},
                       {"12,5", 12.5},           {"12|5", 12.5},         {"1.2.3", std::nullopt},
                       {"1.234", 1234},          {"1,234.56", std::nullopt}, {"1e3", std::nullopt},
                       {"12.5.0", std::nullopt}, {"0.125", std::nullopt, 0.12}};

// What a box of two decimals keeps of the case typed.
std::optional<double> queda(const Caso& c) { return c.enLaCaja ? c.enLaCaja : c.leido; }

// Types the case into the box as keys, over what it held.
void teclea(TnControl::txtNum* caja, const char* texto) {
  caja->setFocus();
  testing_support::TecleaImporte(caja, texto);
}

// The refusal names the box and what it holds of the keys typed; nothing was
// stored.
void refusado(const ScriptedMessages& msgs, const QString& caja, const char* texto) {
  ASSERT_GE(msgs.count(seam::Request::Kind::Message), 1) << texto;
  EXPECT_EQ(msgs.last().text, TorRCom::ImporteIncorrecto(caja, testing_support::TecleoEnCaja(texto, 2).queda));
}

TEST(ImportesTecleados, TheReadingOfAnAmount) {
  for (const Caso& c : kCasos) {
    const QString t = QString::fromLatin1(c.tecleado).replace('|', '.');
    EXPECT_EQ(TorRCom::LeeImporte(t), c.leido) << c.tecleado;
  }
  EXPECT_EQ(TorRCom::LeeImporte(""), 0.0);
  EXPECT_EQ(TorRCom::LeeImporte("-1.234,5"), -1234.5);
  EXPECT_EQ(TorRCom::LeeImporte("1.234", 3), 1.234);  // a box of three decimals
  for (const char* no : {".", "1.23.4", "12,5,0", "12a", "1,2.3", "--1"}) EXPECT_FALSE(TorRCom::LeeImporte(no)) << no;
  // A code typed is a whole number, or nothing.
  EXPECT_EQ(TorRCom::LeeCodigo(" 12 "), 12);
  EXPECT_EQ(TorRCom::LeeCodigo("-3"), -3);
  for (const char* no : {"", "1.5", "1,5", "12a"}) EXPECT_FALSE(TorRCom::LeeCodigo(no)) << no;
}

TEST(ImportesTecleados, ThePaymentOnAccountIsStoredAsTyped) {
  for (const Caso& c : kCasos) {
    caja_prueba::Caja e;
    ScriptedMessages msgs;
    frmEntregas w;
    auto& l = w.logica();
    l.Origen = l.Pantalla = "C";
    l.Cliente = 12;
    w.Carga();
    w.show();
    w.TnTool1->Pulsa(2);
    ASSERT_TRUE(w.FraDatos->isVisibleTo(&w));
    w.Txtfec->setText("05/03/2021");
    teclea(w.TxtImporte, c.tecleado);
    w.txtET->setText("B");
    if (!queda(c)) msgs.button(seam::Ok);
    w.Grabar();
    if (queda(c)) {
      EXPECT_EQ(e.cuenta("Entregas WHERE ABS(Ent_Importe - " + QString::number(*queda(c), 'f', 2) + ") < 0.001"), 1)
          << c.tecleado;
    } else {
      refusado(msgs, "Importe", c.tecleado);
      EXPECT_EQ(e.cuenta("Entregas"), 0) << c.tecleado;
      EXPECT_TRUE(w.FraDatos->isVisibleTo(&w));  // kept to be corrected
    }
  }
}

TEST(ImportesTecleados, TheCashOperationAndTheCollectionHandOnTheAmountTyped) {
  caja_prueba::Caja e;
  for (const Caso& c : kCasos) {
    {
      ScriptedMessages msgs;
      frmCtrCaja w;
      w.ControlOperacion("P");
      w.show();
      teclea(w.txtImp, c.tecleado);
      if (!queda(c)) msgs.button(seam::Ok);
      w.Cmdaceptar->click();
      if (queda(c)) {
        EXPECT_DOUBLE_EQ(w.logica().txtImp, *queda(c)) << c.tecleado;
      } else {
        refusado(msgs, "Importe", c.tecleado);
        EXPECT_TRUE(w.isVisible());
      }
    }
    ScriptedMessages msgs;
    frmCobroAlb w;
    w.Abre(5000);
    w.show();
    teclea(w.txtCobrar, c.tecleado);
    if (!queda(c)) msgs.button(seam::Ok);
    w.cmdCobrar->click();
    if (queda(c)) {
      EXPECT_DOUBLE_EQ(w.logica().ImpCob, *queda(c)) << c.tecleado;
    } else {
      refusado(msgs, "Entregado", c.tecleado);
      EXPECT_TRUE(w.isVisible());
    }
  }
}

TEST(ImportesTecleados, TheCashCloseTakesTheTransferTyped) {
  for (const Caso& c : kCasos) {
    caja_prueba::Agentes e;
    const QDate d = caja_prueba::Agentes::Dia();
    e.linea(1, d, 1, "COBROS", 5000, 0, "E");
    ScriptedMessages msgs;
    frmCierreCaja w;
    w.logica().FecCierre = d;
    w.Carga();
    w.show();
    w.txtEmp->setText("1");
    teclea(w.txtTraEfec, c.tecleado);
    msgs.button(seam::Ok);
    w.PulsaBoton(1);
    if (queda(c)) {
      EXPECT_DOUBLE_EQ(w.logica().txtTraEfec, *queda(c)) << c.tecleado;
    } else {
      refusado(msgs, "Efectivo", c.tecleado);
      EXPECT_EQ(e.cuenta("Caja"), 1) << c.tecleado;  // nothing closed
    }
  }
}


// The cash books' debit and credit are number boxes: the table of typed
// amounts on each (read the one way as the box is left, or refused naming the
// box), then a credit typed "12.50" stored as 12,50: the agents' book and the
// company's.
TEST(ImportesTecleados, TheCashBooksDebitAndCredit) {
  const auto enter = [](QWidget* w) {
    w->setFocus();
    QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &k);
  };
  {
    caja_prueba::Agentes e;
    e.DiaCompleto();
    ScriptedMessages msgs;
    msgs.text("9");  // the account length, asked on the first showing
    FrmCaja w;
    w.Carga();
    w.show();
    w.logica().DigitosCuenta = 9;
    w.TnTool1->Pulsa(2);
    ASSERT_TRUE(w.fraDat->isVisible());
    msgs.allowUnscripted();
    testing_support::CajasImporte cajas;
    cajas.prueba(&w, msgs, "FrmCaja");
    EXPECT_EQ(cajas.probadas, 2);
    EXPECT_TRUE(cajas.fallos.isEmpty()) << cajas.fallos.join("\n").toStdString();
    w.Txtfec->setText(caja_prueba::Agentes::Dia().addDays(1).toString("dd/MM/yyyy"));
    w.Txtcodage->setText("1");
    w.Txtcon->setText("GASOLINA");
    teclea(w.Txthaber, "12.50");
    ASSERT_TRUE(w.Txthaber->ValidarSalida());
    enter(w.txtConta);
    EXPECT_EQ(e.cuenta("Caja WHERE Caj_des = 'GASOLINA' AND ABS(Caj_haber - 12.5) < 0.001"), 1);
  }
  caja_prueba::Caja e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  FrmCajaEmp w;
  w.Inicia();
  w.show();
  w.TnTool1->Pulsa(2);
  ASSERT_FALSE(w.fraDat->isHidden());
  testing_support::CajasImporte cajas;
  cajas.prueba(&w, msgs, "FrmCajaEmp");
  EXPECT_EQ(cajas.probadas, 2);
  EXPECT_TRUE(cajas.fallos.isEmpty()) << cajas.fallos.join("\n").toStdString();
  w.Txtfec->setText(QDate::currentDate().toString("dd/MM/yyyy"));
  w.Txtcon->setText("PAGO CORREOS");
  w.txtTitular->setText("CORREOS");
  w.Txtdebe->setText("0");
  teclea(w.Txthaber, "12.50");
  ASSERT_TRUE(w.Txthaber->ValidarSalida());
  w.txtConta->setText("N");
  enter(w.txtConta);
  EXPECT_EQ(e.cuenta("CajaEmp WHERE CEm_des = 'PAGO CORREOS' AND ABS(CEm_haber - 12.5) < 0.001"), 1);
}

}  // namespace
