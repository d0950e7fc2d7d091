// The cash-desk windows offscreen: each driven through its buttons and keys
// and photographed in a meaningful state (the PNG files beside the test
// program).

#include "cash/Inicio.h"
#include "cash/frmCobroAlb.h"
#include "cash/frmConTicket.h"
#include "cash/frmCtrCaja.h"
#include "cash/frmEmpleados.h"
#include "cash/frmEntregas.h"
#include "CajaPrueba.h"

#include "ini/Ficini.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

namespace {

using caja_prueba::Caja;
using testing_support::ScriptedMessages;

void foto(QWidget& w, const char* nombre) {
  w.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + "/" + nombre));
}

void tecla(QWidget* w, int k, const QString& texto = {}) {
  QKeyEvent p(QEvent::KeyPress, k, Qt::NoModifier, texto);
  QCoreApplication::sendEvent(w, &p);
  QKeyEvent r(QEvent::KeyRelease, k, Qt::NoModifier, texto);
  QCoreApplication::sendEvent(w, &r);
}

// Runs `accion` on the window of that kind as soon as it shows (modal).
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

TEST(VentanaEmpleados, AddSaveAndTheCreationAskedByAPicker) {
  Caja e;
  cash::InstalaInicio();
  e.bd().execute("INSERT INTO Empleados (Emp_Cod, Emp_Nom, Emp_Tel) VALUES (5, 'LUIS', '600111222')");
  {
    frmEmpleados w;
    ASSERT_TRUE(w.Inicia());
    EXPECT_EQ(w.tdbEmp->filas(), 2);
    EXPECT_FALSE(w.fraDat->isVisible());
    w.TnTool1->Pulsa(2);  // Add
    EXPECT_EQ(w.Txtcod->text(), "6");
    w.txtNom->setText("ANA");
    w.txtTel->setText("981000000");
    foto(w, "cash_empleados.png");
    tecla(w.txtTel, Qt::Key_Return);  // Enter in the telephone saves
    EXPECT_FALSE(w.fraDat->isVisible());
    EXPECT_EQ(w.tdbEmp->filas(), 3);
    EXPECT_EQ(e.valor("SELECT Emp_Nom FROM Empleados WHERE Emp_Cod = 6").toString(), "ANA");
  }
  // A picker on code 12 offers the creation; the window closes after the save
  // and the caller's field shows the new employee.
  ScriptedMessages msgs;
  msgs.button(seam::Yes);
  TnControl::txtLetras campo;
  campo.setText("12");
  alMostrarse<frmEmpleados>([](frmEmpleados* w) {
    EXPECT_EQ(w->Txtcod->text(), "12");
    EXPECT_FALSE(w->Txtcod->isEnabled());
    w->txtNom->setText("MARTA");
    w->TnTool1->Pulsa(14);  // Save
  });
  EXPECT_EQ(ComunF::EligeEmpleado(&campo, true), "12");
  EXPECT_EQ(campo.Tag(), "MARTA");
  ElegirCodigos::Aperturas() = {};
}

TEST(VentanaEntregas, AddAPaymentThroughTheFieldsAndDeleteIt) {
  Caja e;
  e.entrega(1, 12, 40);
  ScriptedMessages msgs;
  frmEntregas w;
  auto& l = w.logica();
  l.Origen = l.Pantalla = "C";
  l.Cliente = 12;
  w.Carga();
  EXPECT_EQ(w.windowTitle(), "Entregas a Cuenta  del cliente: GARCIA LOPEZ ANA");
  EXPECT_EQ(w.Txttotal->text(), "40,00");
  w.TnTool1->Pulsa(2);
  ASSERT_TRUE(w.FraDatos->isVisibleTo(&w));
  w.Txtfec->setText("05/03/2021");
  w.TxtImporte->setText("60,00");
  w.txtET->setText("B");
  EXPECT_EQ(w.txtConta->text(), "N");
  foto(w, "cash_entregas.png");
  tecla(w.txtET, Qt::Key_Return);  // no account digits: saved at once
  EXPECT_FALSE(w.FraDatos->isVisibleTo(&w));
  EXPECT_EQ(w.GEntregas->filas(), 2);
  EXPECT_EQ(w.Txttotal->text(), "100,00");
  EXPECT_EQ(e.cuenta("Entregas WHERE Ent_Importe = 60 AND Ent_Caja = 'N' AND Ent_ET = 'B'"), 1);
  msgs.button(seam::Yes);
  w.TnTool1->Pulsa(4);
  EXPECT_EQ(w.GEntregas->filas(), 1);
}

TEST(VentanaCtrCaja, ACollectionProposesThePendingAmount) {
  Caja e;
  e.factura("A", 2021, 8, 12, 100, "DEBIDA");
  e.entrega(1, 12, 30, 0, 8, "A", 2021);
  Ficini::GrabarValorIni("Emp7", "SerDef", "A", "c:\\tornalw\\Zerorivu.ini");
  frmCtrCaja w;
  w.logica().EjerCobroFac = "2021";
  w.ControlOperacion("F");
  EXPECT_EQ(w.windowTitle(), "Cobros Zerorivu");
  EXPECT_TRUE(w.fraFac->isVisibleTo(&w));
  EXPECT_FALSE(w.fraCli->isVisibleTo(&w));
  w.TxtNfac->setText("8");
  tecla(w.TxtNfac, Qt::Key_Return);
  EXPECT_EQ(w.txtImp->text(), "70,00");
  EXPECT_DOUBLE_EQ(w.logica().ImpFac, 70);
  EXPECT_EQ(w.lblCliFac->text(), "GARCIA LOPEZ ANA");
  foto(w, "cash_ctrcaja.png");
  tecla(w.Txtcon, Qt::Key_Escape);
  EXPECT_EQ(w.property("Tag").toString(), "1");
}

TEST(VentanaCobroAlb, TheDifferenceAndTheAmountCollected) {
  Caja e;
  struct Caso {
    const char* entregado;
    const char* etiqueta;
    bool rojo;
    double cobrado;
  } casos[] = {{"0", "A Devolver.", false, 0}, {"50", "Pendiente.", true, 50}, {"150", "A Devolver.", false, 120}};
  for (const Caso& c : casos) {
    frmCobroAlb w;
    w.Abre(120);
    EXPECT_EQ(w.windowTitle(), "Cobro Albarán." + QString(40, ' ') + "(Esc para Salir)");
    w.txtCobrar->setText(c.entregado);
    tecla(w.txtCobrar, Qt::Key_Return);
    EXPECT_EQ(w.lblADev->text(), c.etiqueta);
    EXPECT_EQ(w.lblADev->styleSheet().contains("255,0,0"), c.rojo);
    if (c.rojo) foto(w, "cash_cobroalb.png");
    tecla(&w, Qt::Key_T, "T");
    EXPECT_EQ(w.cmbFPago->currentText(), "TARJETA");
    w.cmbFPago->hidePopup();
    w.cmdCobrar->click();
    EXPECT_DOUBLE_EQ(w.logica().ImpCob, c.cobrado);
    EXPECT_EQ(w.logica().FPago, "J");
  }
  frmCobroAlb w;
  w.Abre(10);
  tecla(w.txtCobrar, Qt::Key_Escape);
  EXPECT_EQ(w.property("Tag").toString(), "ESC");
}

TEST(VentanaConTicket, TheFrameFollowsTheCheckAndAMissingPrinterIsReplaced) {
  Caja e;
  Ficini::GrabarValorIni("Tickets", "Impresora", "VIEJA", "c:\\tornalw\\Zerorivu.ini");
  frmConTicket::Impresoras() = [] { return QStringList{"LASER", "TICKETS"}; };
  {
    frmConTicket w;
    EXPECT_FALSE(w.chkTicket->isChecked());
    EXPECT_FALSE(w.fraTicket->isEnabled());
    EXPECT_TRUE(w.optImp[0]->isChecked());
    w.chkTicket->setChecked(true);
    EXPECT_TRUE(w.fraTicket->isEnabled());
    w.txtFDuderea->setText("T1");
    w.txtCom1->setText("GRACIAS POR SU VISITA");
    w.optImp[1]->setChecked(true);
    w.tabs->setCurrentIndex(1);
    EXPECT_EQ(w.lstImpresoras->count(), 2);
    EXPECT_EQ(w.lstImpresoras->currentRow(), 0);
    EXPECT_EQ(w.txtPrnPredet->text(), "LASER");
    foto(w, "cash_conticket.png");
    w.cmdAceptar->click();
  }
  const ConTicket::Ajustes a = ConTicket::Lee();
  EXPECT_TRUE(a.chkTicket);
  EXPECT_EQ(a.FDuderea, "T1");
  EXPECT_EQ(a.optimp, 1);
  EXPECT_EQ(a.Impresora, "LASER");
  EXPECT_EQ(a.Com1, "GRACIAS POR SU VISITA");
  {
    frmConTicket w;  // Cancel leaves the file as it was
    w.chkTicket->setChecked(false);
    w.cmdCancelar->click();
  }
  EXPECT_TRUE(ConTicket::Lee().chkTicket);
  frmConTicket::Impresoras() = [] { return ConTicket::ImpresorasInstaladas(); };
}

}  // namespace
