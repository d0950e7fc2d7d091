// The assignment window offscreen: a client entered, a line added through the
// editor, the duplicate refused, the range panels, and the price update window.

#include "invoicing/charges/Frmasig.h"
#include "invoicing/charges/frmActPvP.h"

#include "support/CajasImporte.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"
#include "ui/dialogs/Formularios.h"

#include <QPointer>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {
void siembra(empresa_prueba::Empresa& e) {
  e.bd().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) VALUES "
                 "('N1', 0, 'GARCIA', 'LOPEZ', 'ANA')");
  e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_sec, Cli_dto, Cli_Ret, Cli_rec, Cli_tar) "
                 "VALUES (25, 'N1', 0, '0', 10, 15, 'S', 1)");
  e.bd().execute("INSERT INTO Conceptos (con_cod, con_des, con_per, con_iva, con_imp1, con_imp2) VALUES "
                 "(1, 'CONTABILIDAD', 'M', 21, 100, 90), (2, 'NOMINAS', 'T', 21, 40, 40)");
}
}  // namespace

TEST(FrmasigVentana, ClienteLineaYCaptura) {
  empresa_prueba::Empresa e;
  struct Ajustes {
    std::uint8_t dec = MMain::DecimalesEmpresa;
    bool emp = MMain::ControlEmpleadosDuderea;
    ~Ajustes() {
      MMain::DecimalesEmpresa = dec;
      MMain::ControlEmpleadosDuderea = emp;
    }
  } guarda;
  MMain::DecimalesEmpresa = 2;
  MMain::ControlEmpleadosDuderea = false;
  siembra(e);
  testing_support::ScriptedMessages msg;
  auto* w = Frmasig::Abre(25, true);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->TxtNom->text(), "GARCIA LOPEZ ANA");
  EXPECT_FALSE(w->cmdAsigRan->isEnabled());
  // Add: concept 1 fills from the concept (tariff 1: first price), the
  // client's discount 10 %, quotas at 21 % with surcharge and withholding.
  w->Logica().editor.anadiendo = true;
  w->CambiaModo("A");
  EXPECT_TRUE(w->Editor->isVisible());
  w->Txtcon->setText("1");
  ASSERT_TRUE(w->EnterConcepto());
  EXPECT_EQ(w->Txtdes->text(), "CONTABILIDAD");
  w->Txtini->setText("01/02/2021");
  w->GrabaLinea(true);
  ASSERT_EQ(w->Filas().size(), 1u);
  EXPECT_NEAR(w->Filas()[0].bas, 100, 1e-9);
  EXPECT_NEAR(w->Filas()[0].dto, 10, 1e-9);
  EXPECT_NEAR(w->Filas()[0].cuo, 18.9, 1e-9);
  EXPECT_NEAR(w->Filas()[0].rec, 4.68, 1e-9);
  EXPECT_NEAR(w->Filas()[0].ret, 13.5, 1e-9);
  EXPECT_FALSE(w->Editor->isVisible());
  EXPECT_EQ(w->txtSumBas->text(), "100,00");
  // The same concept again is refused.
  w->Logica().editor.anadiendo = true;
  w->CambiaModo("A");
  w->Txtcon->setText("1");
  msg.button(seam::Ok);
  EXPECT_FALSE(w->EnterConcepto());
  w->Salir();  // leaves the editor
  EXPECT_FALSE(w->Editor->isVisible());
  // A second line for the screenshot.
  w->Logica().editor.anadiendo = true;
  w->CambiaModo("A");
  w->Txtcon->setText("2");
  ASSERT_TRUE(w->EnterConcepto());
  w->Txtini->setText("15/03/2021");
  w->GrabaLinea(true);
  EXPECT_EQ(w->Filas().size(), 2u);
  w->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("Frmasig.png"));
  // The program panel of concept 2: only the first two regimes, relabelled;
  // the first five fields are stored too.
  w->Grid->setCurrentCell(1, 0);
  w->CargaRangosPrograma();
  EXPECT_TRUE(w->fraProg->isVisible());
  EXPECT_EQ(w->txtRan->text(), "I");
  EXPECT_TRUE(w->txtRegG->isVisible());
  EXPECT_TRUE(w->txtRegA->isVisible());
  EXPECT_FALSE(w->txtRegM->isVisible());
  EXPECT_FALSE(w->txtRegT->isVisible());
  EXPECT_EQ(w->lblRegG->text(), "Gestorias");
  EXPECT_EQ(w->lblRegA->text(), "Asesorias");
  EXPECT_EQ(w->lblModelos->text(), "Albaranes..");
  // Its save with "1e3" left in any number box of the window (the panel's
  // boxes are text; the line editor's, hidden behind it): refused naming the
  // box, nothing written, the panel left open.
  {
    msg.allowUnscripted();
    testing_support::CajasImporte cajas;
    auto* graba = w->findChild<QPushButton*>("cmdGrabaProg");
    ASSERT_TRUE(graba && graba->isVisible());
    cajas.rechaza(w, "Frmasig.cmdGrabaProg", msg, false, true, [graba] { graba->click(); });
    EXPECT_TRUE(cajas.fallos.isEmpty()) << cajas.fallos.join("\n").toStdString();
    EXPECT_GE(cajas.refusadas.size(), 2);
    EXPECT_TRUE(w->fraProg->isVisible());
    msg.allowUnscripted(false);
  }
  w->txtRuta->setText("NOMINAS PLUS");
  w->GrabaRangosPrograma();
  EXPECT_FALSE(w->fraProg->isVisible());
  EXPECT_EQ(e.valor("SELECT lin_ruta FROM LinAux WHERE cli_cod = 25 AND con_cod = 2").toString().trimmed(),
            "NOMINAS PLUS");
  // The grid's amounts in the money format, past a thousand too; the
  // discount and the rate as they are.
  e.bd().execute("INSERT INTO Conceptos (con_cod, con_des, con_per, con_iva, con_imp1, con_imp2) VALUES "
                 "(3, 'AUDITORIA', 'A', 21, 1500, 1500)");
  w->Logica().editor.anadiendo = true;
  w->CambiaModo("A");
  w->Txtcon->setText("3");
  ASSERT_TRUE(w->EnterConcepto());
  w->Txtini->setText("01/04/2021");
  w->GrabaLinea(true);
  ASSERT_EQ(w->Grid->rowCount(), 3);
  int fila = -1;
  for (int r = 0; r < 3; ++r)
    if (w->Grid->item(r, 0)->text() == "3") fila = r;
  ASSERT_GE(fila, 0);
  QStringList celdas;
  for (int c : {5, 6, 7, 8, 9, 10}) celdas << w->Grid->item(fila, c)->text();
  // base 1.500, 10 %: quota 21 % of 1.350, withholding 15 %, surcharge 5,2 %
  EXPECT_EQ(celdas.join(" | ").toStdString(), "1.500,00 | 10,00 | 21 | 283,50 | 202,50 | 70,20");
  // Opened with a client: the first exit closes.
  w->Salir();
  QCoreApplication::processEvents();
}

// The grid's keys: Enter modifies the current line, Insert adds, Delete
// asks, the keypad's "+" and "-" go to the next and previous client with
// lines.
TEST(FrmasigVentana, TeclasDeLaRejilla) {
  empresa_prueba::Empresa e;
  siembra(e);
  e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_sec, Cli_dto, Cli_Ret, Cli_rec, Cli_tar) "
                 "VALUES (30, 'N1', 0, '0', 0, 0, 'N', 1)");
  e.bd().execute("INSERT INTO Lineas (cli_cod, con_cod, lin_des, lin_per, lin_bas, lin_dto, lin_iva, lin_fec) VALUES "
                 "(25, 1, 'CONTABILIDAD', 'M', 100.55, 0, 21, '2021-02-01'), "
                 "(30, 2, 'NOMINAS', 'T', 40.05, 0, 21, '2021-03-01')");
  testing_support::ScriptedMessages msg;
  auto* w = Frmasig::Abre(25, true);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Filas().size(), 1u);
  auto tecla = [&](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QKeyEvent ev(QEvent::KeyPress, k, m);
    QCoreApplication::sendEvent(w->Grid, &ev);
  };
  w->Grid->setCurrentCell(0, 0);
  msg.button(seam::No);  // the amounts kept
  tecla(Qt::Key_Return);
  EXPECT_TRUE(w->Editor->isVisible());
  EXPECT_FALSE(w->Logica().editor.anadiendo);
  EXPECT_EQ(w->Txtcon->text(), "1");
  w->Salir();
  tecla(Qt::Key_Insert);
  EXPECT_TRUE(w->Editor->isVisible());
  EXPECT_TRUE(w->Logica().editor.anadiendo);
  w->Salir();
  msg.button(seam::No);
  tecla(Qt::Key_Delete);
  EXPECT_EQ(msg.last().text, QString::fromUtf8(" ¿ Está Seguro de Eliminar el concepto Actual ?"));
  EXPECT_EQ(w->Filas().size(), 1u);
  tecla(Qt::Key_Plus);  // not from the keypad
  EXPECT_EQ(w->Txtcli->text(), "25");
  tecla(Qt::Key_Plus, Qt::KeypadModifier);
  EXPECT_EQ(w->Txtcli->text(), "30");
  tecla(Qt::Key_Minus, Qt::KeypadModifier);
  EXPECT_EQ(w->Txtcli->text(), "25");
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// With employees on lines: Enter in the employee field checks the code and
// names the employee; an unknown code leaves 0 and the focus, and a line
// with an unknown code is not saved.
TEST(FrmasigVentana, EmpleadoDeLaLinea) {
  empresa_prueba::Empresa e;
  struct Ajustes {
    bool emp = MMain::ControlEmpleadosDuderea;
    ~Ajustes() { MMain::ControlEmpleadosDuderea = emp; }
  } guarda;
  MMain::ControlEmpleadosDuderea = true;
  siembra(e);
  e.bd().execute("INSERT INTO Empleados (Emp_Cod, Emp_Nom) VALUES (3, 'LUISA')");
  testing_support::ScriptedMessages msg;
  auto* w = Frmasig::Abre(25, true);
  ASSERT_NE(w, nullptr);
  w->Logica().editor.anadiendo = true;
  w->CambiaModo("A");
  w->Txtcon->setText("1");
  ASSERT_TRUE(w->EnterConcepto());
  auto enter = [&](QWidget* campo) {
    QKeyEvent ev(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(campo, &ev);
  };
  w->txtCEmp->setText("3");
  enter(w->txtCEmp);
  EXPECT_EQ(w->lblNomEmp->text(), "Empleado: LUISA");
  w->txtCEmp->setText("77");
  enter(w->txtCEmp);
  EXPECT_EQ(w->txtCEmp->text(), "0");
  EXPECT_EQ(w->focusWidget(), w->txtCEmp);
  w->Txtini->setText("01/02/2021");
  w->txtCEmp->setText("77");
  w->GrabaLinea(true);
  EXPECT_EQ(w->txtCEmp->text(), "0");
  EXPECT_TRUE(w->Filas().empty());
  EXPECT_TRUE(w->Editor->isVisible());
  w->txtCEmp->setText("3");
  w->GrabaLinea(true);
  ASSERT_EQ(w->Filas().size(), 1u);
  EXPECT_EQ(e.valor("SELECT Lin_CEmp FROM Lineas WHERE cli_cod = 25 AND con_cod = 1").toInt(), 3);
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(FrmasigVentana, PanelesDeRangos) {
  empresa_prueba::Empresa e;
  siembra(e);
  testing_support::ScriptedMessages msg;
  Frmasig w;
  w.show();
  EXPECT_TRUE(w.cmdAsigRan->isEnabled());
  w.AbreAsignar();
  EXPECT_TRUE(w.fraAsig->isVisible());
  EXPECT_FALSE(w.Txtcli->isEnabled());
  EXPECT_TRUE(w.Logica().ModoRangos);
  w.Txtcli1->setText("1");
  w.Txtcli2->setText("100");
  w.Logica().editor.anadiendo = true;
  w.CambiaModo("A");
  w.Txtcon->setText("2");
  ASSERT_TRUE(w.EnterConcepto());
  w.Txtini->setText("01/01/2021");
  msg.button(seam::Yes).button(seam::No).button(seam::Ok);
  w.GrabaLinea(true);
  EXPECT_EQ(e.cuenta("Lineas WHERE cli_cod = 25 AND con_cod = 2"), 1);
  EXPECT_EQ(e.valor("SELECT lin_rec FROM Lineas WHERE cli_cod = 25").toDouble(), 0);  // No to the surcharge
  EXPECT_FALSE(w.fraAsig->isVisible());
  // Escape with nothing saved leaves nothing.
  w.AbreBorrar();
  w.Txtcbor1->setText("1");
  w.Txtcbor2->setText("100");
  w.Txtccb->setText("2");
  msg.button(seam::Yes);
  w.EnterConceptoBorrar();
  EXPECT_EQ(e.cuenta("Lineas"), 0);
  EXPECT_FALSE(w.fraBor->isVisible());
}

TEST(frmActPvPVentana, PromptsYCaptura) {
  empresa_prueba::Empresa e;
  siembra(e);
  e.bd().execute("INSERT INTO Lineas (cli_cod, con_cod, lin_bas, lin_dto, lin_iva, lin_per, lin_ret) VALUES "
                 "(25, 1, 10.23, 0, 21, 'M', 0)");
  testing_support::ScriptedMessages msg;
  frmActPvP w;
  w.show();
  EXPECT_EQ(w.txtCli[1]->text(), "999999");
  EXPECT_EQ(w.txtCon[1]->text(), "9999");
  EXPECT_EQ(w.Lstper->currentRow(), 0);
  EXPECT_FALSE(w.txtTarAct->isVisible());
  w.txtDec->setText("0");
  EXPECT_FALSE(w.chkMultiplo->isEnabled());
  w.txtDec->setText("2");
  w.chkMultiplo->setChecked(true);
  w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("frmActPvP.png"));
  msg.button(seam::No).button(seam::Ok);
  w.CmdAceptar_Click();
  EXPECT_EQ(msg.asked()[0].title, "Actualización Cuotas de Retención");
  EXPECT_EQ(msg.last().text, "Proceso de actualización de PVP Terminado.");
  EXPECT_NEAR(e.valor("SELECT lin_bas FROM Lineas").toDouble(), 10.25, 1e-9);
}

// The opener: the delivery-note window loaded after the invoice window is the
// one kept disabled; it comes back when the window goes.
TEST(FrmasigVentana, AbridorDesactivado) {
  QWidget factura, albaran, otra;
  factura.setObjectName("Frmduderea");
  albaran.setObjectName("FrmAlbaran1");
  otra.setObjectName("frmOtra");
  bool origen = true;
  EXPECT_EQ(Frmasig::BuscaAbridor({&albaran, &factura, &otra}, nullptr, origen), &factura);
  EXPECT_FALSE(origen);
  EXPECT_EQ(Frmasig::BuscaAbridor({&factura, &albaran, &otra}, nullptr, origen), &albaran);
  EXPECT_TRUE(origen);
  EXPECT_EQ(Frmasig::BuscaAbridor({&otra}, nullptr, origen), nullptr);

  empresa_prueba::Empresa e;
  siembra(e);
  testing_support::ScriptedMessages msg;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // a window left by an earlier test
  ui::formularios::Registra(&factura);
  ui::formularios::Registra(&albaran);
  QPointer<Frmasig> w = Frmasig::Abre(0, true);
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->OrigenAlbaran);
  EXPECT_FALSE(albaran.isEnabled());
  EXPECT_TRUE(factura.isEnabled());
  w->Salir();  // no client: the window closes
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(w);
  EXPECT_TRUE(albaran.isEnabled());
}
