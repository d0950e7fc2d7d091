// The transfer document window and the two cost-quote windows on screen:
// the document's load, first activation and save through its fields (the
// card shown by its last four digits), its faces; the quotes' recalculation
// from their fields, the model pick, the save on leaving, the reload and
// the print of the window to a PDF file.

#include "../DatosVehiculoPrueba.h"
#include "collections/Matricial.h"
#include "traffic/documents/CampoTasa.h"
#include "traffic/transfers/frmDocTrans.h"
#include "traffic/transfers/frmTarMat.h"
#include "traffic/transfers/frmTarTrans.h"
#include "ui/controls/TnControl.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QThread>

namespace {

using testing_support::ScriptedMessages;
using trafico_prueba::Trafico;

void espera() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

struct Documento : Trafico {
  ScriptedMessages msgs;
  Documento() {
    msgs.allowUnscripted();
    bd().execute("INSERT INTO Expedien (Exp_num, Exp_Est) VALUES (12, 0)");
    bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli) VALUES (5, '11111111H', 0)");
    bd().execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo, Ref_Valor, Ref_VTasa, Ref_AnoVal, Ref_mat, "
                 "Ref_Clasif, Ref_cilin) VALUES ('1234BCD', 'SEAT', 'IBIZA 1.2', 15000.50, 10000.00, 2020, ?, "
                 "'1000', 1900)",
                 {QDateTime(QDate(2018, 3, 15), QTime(0, 0))});
  }
  void abre(frmDocTrans& w) {
    w.PonMiembro("ExpeSiga", false);
    w.PonMiembro("PantaSiga", true);
    w.PonMiembro("Matricula", "1234BCD");
    w.PonMiembro("Expediente", 12);
    w.PonMiembro("CodCli", 5);
    w.Carga();
    w.show();
    ASSERT_TRUE(w.PrimeraActivacion());
    espera();
  }
};

TEST(frmDocTrans, ANewDocumentStartsFromTheVehicleAndSavesThroughItsFields) {
  Documento e;
  frmDocTrans w;
  e.abre(w);
  EXPECT_EQ(w.Tag(), "0");
  EXPECT_EQ(w.lblDatVeh->text(), "TRANSFERENCIA: SEAT - IBIZA 1.2");
  EXPECT_EQ(w.CmbMotivoITV->currentText(), "P - Periodica");
  EXPECT_EQ(w.CmbSer->currentText(), "0 - Particular");
  EXPECT_DOUBLE_EQ(w.txtGravamen->Value(), 8);
  EXPECT_DOUBLE_EQ(w.txtCTrib->Value(), 800.00);
  EXPECT_DOUBLE_EQ(w.Importe("txtTotal"), 800.00);
  // The card: its last four digits while the field has not the focus.
  w.Cmbfpago->setCurrentIndex(2);
  QFocusEvent entra(QEvent::FocusIn), sale(QEvent::FocusOut);
  QApplication::sendEvent(w.txtNTarj, &entra);
  w.txtNTarj->setText("4111222233334444");
  QApplication::sendEvent(w.txtNTarj, &sale);
  EXPECT_EQ(w.txtNTarj->text(), "************4444");
  EXPECT_EQ(w.Tarjeta(), "4111222233334444");
  EXPECT_TRUE(trafico_prueba::pantallazo(w, "frmDocTrans.png"));
  w.Reverso();
  espera();
  EXPECT_TRUE(w.ReversoVisible());
  EXPECT_EQ(w.cmdReverso->text(), "An&verso <F3>");
  EXPECT_TRUE(trafico_prueba::pantallazo(w, "frmDocTrans-reverso.png"));
  w.Reverso();

  w.logica().Provincia = [](QString& c) { return c == "27" ? QString("LUGO") : QString(); };
  w.logica().Administracion = [](const QString&, QString& c) { return c.isEmpty() ? QString() : QString("ADM"); };
  w.txtCProv->setText("27");
  w.txtCAdmon->setText("27");
  w.txtCDeleg->setText("27600");
  w.txtNComp->setText("22222222J");
  w.CmbSer->setCurrentIndex(10);
  w.chkCamSer->setChecked(true);
  e.msgs.clear();
  e.msgs.button(seam::Yes).button(seam::No);  // no fee: go on; print: no
  ASSERT_TRUE(w.Graba());
  EXPECT_EQ(w.Tag(), "1");
  auto rs = e.bd().query("SELECT Trans_Ser, Trans_CambSer, Trans_NTarj, Trans_Jef, Trans_PagoCta FROM DocTrans "
                         "WHERE Trans_Exp = 12 AND Trans_Ref = '1234BCD'");
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->value(0).toString(), "10");
  EXPECT_EQ(rs->value(1).toString(), "S");
  EXPECT_EQ(rs->value(2).toString(), "4111222233334444");
  EXPECT_EQ(rs->value(3).toString(), "LUGO");
  EXPECT_EQ(rs->value(4).toString(), "2");
  for (const auto& r : e.msgs.asked()) EXPECT_FALSE(r.text.contains("4111")) << r.text.toStdString();
}

TEST(frmDocTrans, WithoutAVehicleTheFirstActivationStops) {
  Documento e;
  e.bd().execute("DELETE FROM Referen");
  frmDocTrans w;
  w.PonMiembro("Matricula", "1234BCD");
  w.PonMiembro("Expediente", 12);
  w.Carga();
  EXPECT_FALSE(w.PrimeraActivacion());
  EXPECT_EQ(e.msgs.last().text, "Debe introducir primero los datos del vehiculo");
  EXPECT_EQ(e.cuenta("DocTrans"), 0);
}

void enter(QWidget* w) {
  QKeyEvent p(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(w, &p);
}

TEST(frmDocTrans, PartiesFromTheClientAndTheRegister) {
  datos_vehiculo::Datos e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_Est) VALUES (12, 0)");
  e.vehiculo("1234BCD");
  e.persona("11111111H", 0, "COMPRADOR", "UNO", "ANA");
  e.cliente(5, "11111111H");
  e.persona("12345678Z", 0, "VENDEDOR", "DOS", "LUIS", "VIGO", "36", "X1234567L");
  e.cliente(9, "12345678Z");
  e.cliente(8, "12345678Z");
  e.bd().execute("UPDATE Clientes SET Autonomo = 'S', Cli_IAE = '6541' WHERE Cli_cod = 8");
  frmDocTrans w;
  w.PonMiembro("Matricula", "1234BCD");
  w.PonMiembro("Expediente", 12);
  w.PonMiembro("CodCli", 5);
  w.Carga();
  ASSERT_TRUE(w.PrimeraActivacion());
  EXPECT_EQ(w.txtNVend->text(), "11111111H");
  EXPECT_EQ(w.LblNomVend->text(), "COMPRADOR UNO ANA");
  // Eight digits take their letter; the seller's business data come from
  // the lowest client code of that NIF and address.
  w.txtNComp->setText("12345678");
  enter(w.txtNComp);
  EXPECT_EQ(w.txtNComp->text(), "12345678Z");
  EXPECT_EQ(w.LblNomComp->text(), "VENDEDOR DOS LUIS");
  EXPECT_TRUE(w.txtNComp->toolTip().startsWith("Nif Rep: X1234567L"));
  EXPECT_EQ(w.txtAutonomo->text(), "S");
  EXPECT_EQ(w.txtIAE->text(), "6541");
  // "0": no such party.
  w.txtNComp->setText("0");
  enter(w.txtNComp);
  w.txtNCVta->setText("0");
  enter(w.txtNCVta);
  EXPECT_FALSE(w.txtTNot->isEnabled());
}

struct Cotizacion : Trafico {
  ScriptedMessages msgs;
  QTemporaryDir carpeta;
  Cotizacion() {
    msgs.allowUnscripted();
    comun().execute("DELETE FROM Provincias WHERE Cod = '27'");
    comun().execute("INSERT INTO Provincias (Cod, Des) VALUES ('27', 'LUGO')");
    principal().execute("INSERT INTO Vehiculos (Veh_Cod, Veh_Marca, Veh_ModTipo, Veh_CC, Veh_Cilindros, Veh_CVF, "
                        "Veh_Valor, Veh_KW) VALUES (7, 'SEAT', ?, 1197, 4, 8.5, 14000.00, 63)",
                        {QString("IBIZA 1.2 TSI STYLE ").leftJustified(75, 'X')});
  }
};

TEST(frmTarTrans, TheQuoteRecalculatesPicksAModelSavesAndReloads) {
  Cotizacion e;
  MExpGestTrans::FuncionGravamen antes = MExpGestTrans::TextoGravamen();
  MExpGestTrans::TextoGravamen() = [](std::uint8_t, double, std::uint8_t, std::int16_t, std::uint8_t, double& tipo,
                                      double&, bool) {
    tipo = 4;
    return QString("N");
  };
  {
    frmTarTrans w;
    w.ElegirModelo = [](const QString&, const QString&, bool) { return 7; };
    w.show();
    espera();
    EXPECT_EQ(w.txtCProv->text(), "27");
    w.EligeModelo();
    EXPECT_EQ(w.txtModTipo->text().size(), 75);
    EXPECT_DOUBLE_EQ(w.txtKW->Value(), 63);
    w.txtVTasa->setValue(5000.00);
    w.Txttasas->setValue(55.70);
    w.txtHonorarios->setValue(100.00);
    w.chkIva->setChecked(true);
    w.txtIva->setValue(21);
    w.chkReten->setChecked(true);
    w.txtRet->setValue(15);
    w.RecalcularImportes();
    // A recalculation asked while the indicator shows runs after it.
    EXPECT_TRUE(w.Ocupado());
    w.Recalcula();
    for (QElapsedTimer t; t.isValid() ? t.elapsed() < 5000 : (t.start(), true);) {
      if (!w.Ocupado()) break;
      QApplication::processEvents();
      QThread::msleep(10);
    }
    EXPECT_DOUBLE_EQ(w.txtCTrib->Value(), 200.00);
    EXPECT_DOUBLE_EQ(w.txtTotal->Value(), 361.70);
    EXPECT_TRUE(trafico_prueba::pantallazo(w, "frmTarTrans.png"));
    // Printed as shown.
    const QString pdf = e.carpeta.path() + "/tarifa.pdf";
    Matricial::PonFicheroPdf(pdf);
    w.TxtClave->setValue(1);
    w.Imprime();
    Matricial::PonFicheroPdf({});
    EXPECT_TRUE(QFile(pdf).size() > 0);
    w.TxtClave->setValue(0);
    // Leaving with a make: save under a code, the window cleared and open.
    e.msgs.button(seam::Yes).text("O'BRIEN");
    w.Salir();
    EXPECT_TRUE(w.txtMarca->text().isEmpty());
    EXPECT_EQ(e.valor("SELECT Clave FROM PresTar WHERE Linea = 1").toString(), "O'BRIEN");
    ASSERT_TRUE(w.Recarga(1));
    EXPECT_DOUBLE_EQ(w.txtTotal->Value(), 361.70);
    EXPECT_TRUE(w.chkIva->isChecked());
    EXPECT_TRUE(w.cmdBorrar->isEnabled());
    // Delete: No is the default and keeps the row.
    e.msgs.button(seam::No);
    w.Borra();
    EXPECT_EQ(e.cuenta("PresTar"), 1);
    e.msgs.button(seam::Yes);
    w.Borra();
    EXPECT_EQ(e.cuenta("PresTar"), 0);
    EXPECT_FALSE(w.cmdBorrar->isEnabled());
  }
  MExpGestTrans::TextoGravamen() = antes;
}

TEST(frmTarMat, TheRegistrationQuoteFromTheHeadingAndTheDate) {
  Cotizacion e;
  frmTarMat w;
  w.ElegirModelo = [](const QString&, const QString&, bool) { return 7; };
  w.show();
  espera();
  w.EligeModelo();
  EXPECT_EQ(w.cboCombus->currentText(), "Gasolina");
  w.txtEpigrafe->setText("4");
  w.AplicaEpigrafe();
  EXPECT_DOUBLE_EQ(w.txtGravamen->Value(), 14.75);
  w.txtVTasa->setValue(14000.00);
  w.Recalcula();
  EXPECT_DOUBLE_EQ(w.txtCTrib->Value(), 2065.00);
  EXPECT_DOUBLE_EQ(w.txtGraTrans->Value(), 0);
  EXPECT_TRUE(trafico_prueba::pantallazo(w, "frmTarMat.png"));
  e.msgs.button(seam::Yes).text("MAT");
  w.Salir();
  auto p = tarificacion::Lee(e.bd(), 1);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Tipo, 0);
  EXPECT_EQ(p->Epigrafe, "4");
  EXPECT_EQ(p->Combustible, 0);
  EXPECT_DOUBLE_EQ(p->ImpMat, 2065.00);
}

}  // namespace
