// The transfer document window and the two cost-quote windows on screen:
// the document's load, first activation and save through its fields (the
// card shown by its last four digits), its faces, the unknown codes of its
// coded boxes named with their field (and the pick window's no-data text
// with the field's caption); the quotes' recalculation
// from their fields, the model pick, the save on leaving, the reload and
// the print of the window to a PDF file.

#include "../DatosVehiculoPrueba.h"
#include "collections/Matricial.h"
#include "invoicing/tools/ModPdf.h"
#include "traffic/documents/CampoTasa.h"
#include "traffic/transfers/frmDocTrans.h"
#include "traffic/transfers/frmTarMat.h"
#include "traffic/transfers/frmTarTrans.h"
#include "traffic/vehicledata/frmDocTransAux.h"
#include "ui/GridPrueba.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/FElegir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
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
    trafico_prueba::cargaTransferencia(w);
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

// A refusal names the columns as the window captions their fields: every
// column the save writes has a caption, and a field with a label of its own
// (or a check box's text) is named by it; one without, by the label or check
// box of its row or its group's title.
TEST(frmDocTrans, TheRefusalNamesEveryColumnAsTheWindowCaptionsItsField) {
  Documento e;
  frmDocTrans w;
  e.abre(w);
  QMap<QString, QString> titulos;
  for (const auto& [col, t] : frmDocTransLogica::Titulos()) titulos.insert(col, t);
  for (const auto& col : frmDocTransLogica::Columnas())
    EXPECT_FALSE(titulos.value(QString::fromLatin1(col.nombre)).isEmpty()) << col.nombre;
  for (const char* n : {"Trans_NifRenting", "Trans_NDirRenting", "Trans_NifCond", "Trans_NDirCond",
                        "Trans_NifArrendador", "Trans_NDirArrendador"})
    EXPECT_FALSE(titulos.value(QString::fromLatin1(n)).isEmpty()) << n;
  int propios = 0;
  for (const auto& [col, campo] : w.Enlazados()) {
    QString propio = qobject_cast<QAbstractButton*>(campo) ? Mutilidades::TituloDe(campo) : QString();
    for (const QLabel* l : w.findChildren<QLabel*>())
      if (l->buddy() == campo) propio = Mutilidades::EtiquetaDe(campo);
    if (propio.isEmpty()) continue;
    ++propios;
    EXPECT_EQ(titulos.value(col).toStdString(), propio.toStdString()) << col.toStdString();
  }
  EXPECT_GT(propios, 40);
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

void tecla(QWidget* w, int key, const QString& texto = {}) {
  QKeyEvent p(QEvent::KeyPress, key, Qt::NoModifier, texto);
  QApplication::sendEvent(w, &p);
  QKeyEvent r(QEvent::KeyRelease, key, Qt::NoModifier, texto);
  QApplication::sendEvent(w, &r);
}

// F1 in a window: the manual through the viewer, or the notice that it is missing.
bool abreAyuda(QWidget* ventana, QWidget* campo, ScriptedMessages& msgs) {
  QString ayuda;
  const auto visor = ModPdf::Visor();
  ModPdf::Visor() = [&](const QString& d) { ayuda = d; };
  const std::size_t antes = msgs.asked().size();
  ventana->activateWindow();
  campo->setFocus();
  espera();
  tecla(campo, Qt::Key_F1);
  espera();
  ModPdf::Visor() = visor;
  return !ayuda.isEmpty() ||
         (msgs.asked().size() > antes && msgs.asked().back().text.contains("fichero de ayuda"));
}

// Enter in the combos and the named fields, Up, the notes in upper case, the
// help line and F1.
TEST(frmDocTrans, KeysMoveTheFocusAsTheFieldsAskAndTheHelpLineFollows) {
  Documento e;
  frmDocTrans w;
  e.abre(w);
  w.activateWindow();
  espera();
  w.logica().Provincia = [](QString& c) { return c == "27" ? QString("LUGO") : QString(); };
  w.CmbModISP->setCurrentIndex(1);
  w.txtNLiqIsd->setEnabled(true);
  struct Caso {
    QWidget* desde;
    QWidget* hasta;
  } casos[] = {
      {w.CmbMotivoITV, w.chkEsCVta},  // its own next field
      {w.CmbUso, w.CmbModISP},
      {w.CmbModISP, w.txtNLiqIsd},    // a self-assessment to fill
      {w.txtAutonomo, w.txtIAE},
      {w.CmbTipoTrans, w.CmbTTrans},  // any other combo: the next field
      {w.CmbTTrans, w.CmbTadj},
  };
  for (const Caso& c : casos) {
    c.desde->setFocus();
    espera();
    enter(c.desde);
    espera();
    EXPECT_EQ(QApplication::focusWidget(), c.hasta) << c.desde->objectName().toStdString() << " -> "
                                                    << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
  }
  // The contract's Enter: the form when ticked.
  w.chkContrato->setChecked(true);
  w.CmbModItp->setEnabled(true);
  w.chkContrato->setFocus();
  enter(w.chkContrato);
  EXPECT_EQ(QApplication::focusWidget(), w.CmbModItp);
  enter(w.CmbModItp);
  EXPECT_EQ(QApplication::focusWidget(), w.CmbUso);
  // No invoice number: Enter empties its date, which Tab then skips.
  w.chkContrato->setChecked(false);
  w.txtNRC->setEnabled(true);
  w.txtFecFac->setEnabled(true);
  w.txtNRC->setText("F-1");
  EXPECT_TRUE(w.txtFecFac->focusPolicy() & Qt::TabFocus);
  w.txtFecFac->setValue(QDate(2021, 5, 6));
  w.txtNRC->clear();
  w.txtNRC->setFocus();
  enter(w.txtNRC);
  EXPECT_FALSE(w.txtFecFac->Value().isValid());
  EXPECT_FALSE(w.txtFecFac->focusPolicy() & Qt::TabFocus);
  EXPECT_NE(QApplication::focusWidget(), w.txtFecFac);
  // The province: a code that fails keeps the Enter and the focus; a good
  // one names the office and moves on.
  w.txtCProv->setFocus();
  w.txtCProv->setText("99");
  enter(w.txtCProv);
  EXPECT_EQ(QApplication::focusWidget(), w.txtCProv);
  w.txtCProv->setText("27");
  enter(w.txtCProv);
  EXPECT_EQ(w.txtJefatura->text(), "LUGO");
  EXPECT_NE(QApplication::focusWidget(), w.txtCProv);
  // The help line of the combos and of the notes.
  for (auto [campo, texto] : {std::pair<QWidget*, QString>{w.CmbModISP, "Modelo Impuestos Sucesiones y Donaciones"},
                              {w.CmbModItp, "Modelo Impuesto Transmisiones Patrimoniales"},
                              {w.CmbUso, "Tipo de Uso."}}) {
    w.txtCAdmon->setFocus();
    campo->setFocus();
    espera();
    EXPECT_EQ(w.Lblmensa->text(), texto);
  }
  // The back face: the limitation's type, the notes typed in upper case,
  // Up back to the previous field.
  w.Reverso();
  espera();
  w.txtTpLim->setFocus();
  w.txtTpLim->setText("E");
  enter(w.txtTpLim);
  EXPECT_EQ(w.txtFinLim->text(), "EXENTO PR IEDMT ");
  EXPECT_TRUE(w.txtFecLim->isEnabled());
  w.txtTpLim->setText("");
  enter(w.txtTpLim);
  EXPECT_TRUE(w.txtFinLim->text().isEmpty());
  EXPECT_FALSE(w.txtFecLim->isEnabled());
  w.txtObserva->setFocus();
  espera();
  EXPECT_EQ(w.Lblmensa->text(), "Notas y observaciones de la transferencia");
  for (const char* c : {"v", "e", "n", "t", "a", " ", "1", "ñ"}) tecla(w.txtObserva, 0, QString::fromUtf8(c));
  EXPECT_EQ(w.txtObserva->toPlainText(), "VENTA 1Ñ");
  tecla(w.txtObserva, Qt::Key_Up);
  espera();
  EXPECT_EQ(QApplication::focusWidget(), w.txtTpLim);
  w.Reverso();
  espera();
  EXPECT_TRUE(abreAyuda(&w, w.txtGravamen, e.msgs));
}

// The legal bases under their field, the address card of a party and the
// provinces of the electronic codes.
TEST(frmDocTrans, TheLegalBasisListTheAddressCardAndTheCodesProvinces) {
  Documento e;
    e.comun().execute("DELETE FROM Provincias WHERE Cod = '27'");
  e.comun().execute("INSERT INTO Provincias (Cod, Des) VALUES ('27', 'LUGO')");
  frmDocTrans w;
  e.abre(w);
  w.activateWindow();
  espera();
  w.chkExento->click();
  w.txtFLegal->setFocus();
  espera();
  EXPECT_EQ(w.txtFLegal->text(), "Reventa de vehiculos usados");
  ASSERT_TRUE(w.lstExencion->isVisible());
  EXPECT_FALSE(w.lstExencion->isWindow());
  const QPoint bajo = w.txtFLegal->mapTo(&w, QPoint(0, w.txtFLegal->height()));
  EXPECT_EQ(w.lstExencion->geometry().topLeft(), bajo);
  EXPECT_EQ(w.lstExencion->width(), w.txtFLegal->width());
  EXPECT_LE(w.lstExencion->geometry().bottom(), w.height());
  EXPECT_TRUE(trafico_prueba::pantallazo(w, "frmDocTrans-exenciones.png"));
  // Enter in the empty field goes into the list; Enter on an entry takes it.
  w.txtFLegal->clear();
  enter(w.txtFLegal);
  EXPECT_EQ(QApplication::focusWidget(), w.lstExencion);
  w.lstExencion->setCurrentRow(1);
  enter(w.lstExencion);
  EXPECT_EQ(w.txtFLegal->text(), w.lstExencion->item(1)->text());
  EXPECT_EQ(QApplication::focusWidget(), w.txtFLegal);
  tecla(w.txtFLegal, Qt::Key_Up);
  espera();
  EXPECT_NE(QApplication::focusWidget(), w.txtFLegal);
  EXPECT_FALSE(w.lstExencion->isVisible());

  // The address card: F2 or the row's button, with the row's NIF and address.
  frmDocTransAux::LlamadasDirFac().clear();
  w.txtNComp->setText("22222222J");
  w.txtNComp->setFocus();
  QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
  QApplication::sendEvent(w.txtNComp, &f2);
  w.cmdVerDir[1]->click();
  EXPECT_EQ(frmDocTransAux::LlamadasDirFac(), std::vector<QString>({"22222222J", w.txtNCVta->text().trimmed()}));
  EXPECT_EQ(QApplication::focusWidget(), w.txtNCVta);
  EXPECT_EQ(w.cmdVerDir[0]->toolTip(), "Ir a Formulario Direcciones");

  // The C.E.T. province through the province check, its result written back.
  w.txtCET->setText("27");
  QMetaObject::invokeMethod(w.txtCET, "LupaClick");
  EXPECT_EQ(w.txtCET->text(), "27");
  w.txtCEM->setText("XX");
  QMetaObject::invokeMethod(w.txtCEM, "LupaClick");
  EXPECT_TRUE(w.txtCEM->text().isEmpty());
}

// A code no catalog row holds, in each coded box of the document: typed
// (Enter, or the box's search button) and at "Grabar", the message names the
// field and the code, never the bare "no data" text; the box is emptied and
// nothing is saved.
TEST(frmDocTrans, AnUnknownCodeInACodedBoxIsSaidNamingItsField) {
  Documento e;
  e.comun().execute("DELETE FROM Provincias WHERE Cod = '28'");
  e.comun().execute("INSERT INTO Provincias (Cod, Des) VALUES ('28', 'MADRID')");
  e.comun().execute("DELETE FROM Admon");
  e.comun().execute("INSERT INTO Admon (cod, des) VALUES ('28', 'MADRID')");
  e.comun().execute(QString::fromUtf8("INSERT INTO Admon (cod, des) VALUES ('28600', 'DELEGACIÓN DE MADRID')"));
  const QString sinDatos = QString::fromUtf8("No existen datos en la condición especificada.\r\n\r\n");
  struct Caso {
    const char* caja;
    const char* codigo;
    bool lupa;  // the box's search button instead of Enter
    QString mensaje;
  };
  const Caso casos[] = {
      {"txtCProv", "99", false, "No existe la Provincia 99."},
      {"txtCProv", "ZZ", false, "No existe la Provincia ZZ."},
      {"txtCAdmon", "99", false, QString::fromUtf8("No existe la Delegación de Hacienda 99.")},
      {"txtCAdmon", "ZZ", false, sinDatos + QString::fromUtf8("Delegación: ZZ")},
      {"txtCDeleg", "999", false, QString::fromUtf8("No existe la Administración de Hacienda 999 en la delegación 28.")},
      {"txtCDeleg", "ZZ", false, sinDatos + QString::fromUtf8("Administración: ZZ")},
      {"txtCET", "99", true, "No existe la Provincia 99 del C.E.T."},
      {"txtCEM", "99", true, "No existe la Provincia 99 del C.E.M."},
      {"txtNComp", "ZZZ", false, sinDatos + "Vendedor: ZZZ"},
  };
  for (bool graba : {false, true}) {
    for (const Caso& k : casos) {
      if (graba && (k.lupa || QByteArray(k.caja) == "txtNComp")) continue;  // not checked by the save
      SCOPED_TRACE(std::string(k.caja) + " " + k.codigo + (graba ? " at Grabar" : " typed"));
      frmDocTrans w;
      e.abre(w);
      w.activateWindow();
      w.txtCProv->setText("28");
      w.txtCAdmon->setText("28");
      w.txtCDeleg->setText("600");
      w.txtNComp->setText("22222222J");
      auto* caja = w.findChild<TnControl::txtLetras*>(k.caja);
      ASSERT_TRUE(caja);
      caja->setText(QString::fromLatin1(k.codigo));
      e.msgs.clear();
      if (graba) {
        EXPECT_FALSE(w.Graba());
      } else if (k.lupa) {
        QMetaObject::invokeMethod(caja, "LupaClick");
      } else {
        caja->setFocus();
        enter(caja);
      }
      espera();
      QStringList dichos;
      for (const auto& r : e.msgs.asked()) dichos << r.text;
      EXPECT_TRUE(dichos.contains(k.mensaje)) << dichos.join(" | ").toStdString();
      for (const QString& d : dichos)
        EXPECT_FALSE(d == QString::fromUtf8("No existen datos en la condición especificada.")) << d.toStdString();
      if (QByteArray(k.caja) != "txtNComp") {
        EXPECT_TRUE(caja->text().trimmed().isEmpty()) << caja->text().toStdString();
      }
      EXPECT_EQ(e.cuenta("DocTrans"), 0);
    }
  }
  // An administration typed with no delegation: the delegation asked for,
  // the focus on it (nothing to look the code up in).
  frmDocTrans w;
  e.abre(w);
  w.activateWindow();
  w.txtCAdmon->clear();
  w.txtCDeleg->setText("600");
  e.msgs.clear();
  w.txtCDeleg->setFocus();
  enter(w.txtCDeleg);
  espera();
  ASSERT_EQ(e.msgs.asked().size(), 1u);
  EXPECT_EQ(e.msgs.last().text, QString::fromUtf8("Debe indicar antes la Delegación de Hacienda."));
  EXPECT_EQ(QApplication::focusWidget(), w.txtCAdmon);
}

// The pick window names the field it fills in its no-data message: by the
// caption the caller gives, else by the box's label (its buddy); a box
// without either keeps the bare text.
TEST(FElegir, TheNoDataMessageNamesTheFieldByItsCaptionOrItsLabel) {
  Documento e;
  QWidget ventana;
  auto* etiqueta = new QLabel("&Municipio....:", &ventana);
  auto* conEtiqueta = new TnControl::txtLetras(&ventana);
  etiqueta->setBuddy(conEtiqueta);
  auto* sinEtiqueta = new TnControl::txtLetras(&ventana);
  const QString base = QString::fromUtf8("No existen datos en la condición especificada.");
  struct Caso {
    TnControl::txtLetras* caja;
    QString nombre;
    QString mensaje;
  } casos[] = {
      {conEtiqueta, {}, base + "\r\n\r\nMunicipio: XYZ"},
      {sinEtiqueta, "Provincia del titular", base + "\r\n\r\nProvincia del titular: XYZ"},
      {sinEtiqueta, {}, base},
  };
  for (const Caso& k : casos) {
    k.caja->setText("XYZ");
    e.msgs.clear();
    FElegir f;
    f.sSql = "SELECT Cod, Des FROM Provincias WHERE Cod = 'no'";
    f.CString = MMain::ConexionCOMUN;
    f.cControl = k.caja;
    f.NombreCampo = k.nombre;
    f.Mostrar();
    ASSERT_EQ(e.msgs.asked().size(), 1u);
    EXPECT_EQ(e.msgs.last().text, k.mensaje);
    EXPECT_TRUE(k.caja->text().isEmpty());
  }
}

// The surname start picks a person from the register; a NIF the register
// lacks is offered for creation.
TEST(frmDocTrans, ASurnamePicksTheSellerAndAMissingNifIsOfferedForCreation) {
  datos_vehiculo::Datos e;
  ScriptedMessages msgs;
  e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_Est) VALUES (12, 0)");
  e.vehiculo("1234BCD");
  e.persona("11111111H", 0, "COMPRADOR", "UNO", "ANA");
  e.cliente(5, "11111111H");
  e.persona("12345678Z", 0, "VENDEDOR", "DOS", "LUIS");
  e.persona("33333333P", 0, "VENDIMIA", "TRES", "ROSA");
  frmDocTrans w;
  w.PonMiembro("Matricula", "1234BCD");
  w.PonMiembro("Expediente", 12);
  w.PonMiembro("CodCli", 5);
  w.Carga();
  w.show();
  msgs.allowUnscripted();
  ASSERT_TRUE(w.PrimeraActivacion());
  msgs.clear();
  msgs.allowUnscripted(false);
  int filas = -1;
  grid_prueba::alMostrarse<FElegir>([&](FElegir* f) {
    filas = f->Dbgpri()->filas();
    for (int i = 0; i < f->Dbgpri()->filas(); ++i) {
      f->Dbgpri()->setRow(i);
      if (f->Dbgpri()->valor(0).toString().trimmed() == "33333333P") break;
    }
    f->Elegir();
  });
  w.txtNComp->setText("VEND");
  enter(w.txtNComp);
  EXPECT_EQ(filas, 2);
  EXPECT_EQ(w.txtNComp->text(), "33333333P");
  EXPECT_EQ(w.LblNomComp->text(), "VENDIMIA TRES ROSA");
  // Cancelling the list leaves no seller.
  grid_prueba::alMostrarse<FElegir>([&](FElegir* f) { f->Cerrar(); });
  w.txtN2Comp->setText("VENDI");
  enter(w.txtN2Comp);
  EXPECT_EQ(w.txtN2Comp->text(), "0");
  EXPECT_TRUE(w.LblNom2Comp->text().isEmpty());

  // A NIF the register lacks: No keeps the focus with no party; Yes opens
  // the address window and the person it saved is shown.
  const auto antes = frmDocTransAux::Ganchos();
  QStringList abiertas;
  frmDocTransAux::Ganchos().frmDirFac = [&](QString& nif, QString& ndir) {
    abiertas << nif + "/" + ndir;
    e.persona(nif, ndir.toInt(), "NUEVO", "CREADO", "PEPE");
  };
  w.txtN2Vend->setFocus();
  w.txtN2Vend->setText("99999999R");
  msgs.button(seam::No);
  enter(w.txtN2Vend);
  EXPECT_EQ(msgs.last().text, "El NIF no existe en el fichero de Direcciones. ¿Desea Crearlo?");
  EXPECT_EQ(w.txtN2Vend->text(), "0");
  EXPECT_TRUE(abiertas.isEmpty());
  w.txtN2Vend->setText("99999999R");
  msgs.button(seam::Yes);
  enter(w.txtN2Vend);
  frmDocTransAux::Ganchos() = antes;
  EXPECT_EQ(abiertas, QStringList({"99999999R/0"}));
  EXPECT_EQ(w.txtN2Vend->text(), "99999999R");
  EXPECT_EQ(w.LblNom2Vend->text(), "NUEVO CREADO PEPE");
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
      // sleep-is-time: the interval of the poll on the busy indicator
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
    // The search lists the quote's total in the money format.
    QString total;
    grid_prueba::alMostrarse<FElegir>([&](FElegir* f) {
      total = f->Dbgpri()->modelo()->texto(0, 5);
      f->Cerrar();
    });
    w.Busca();
    EXPECT_EQ(total, "361,70");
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
    // The help line of the notes and of the delete button; F1.
    w.activateWindow();
    w.Txtnotas->setFocus();
    espera();
    EXPECT_TRUE(w.tnAyu->text().startsWith("Notas de la Tarificación.")) << w.tnAyu->text().toStdString();
    w.TxtClave->setValue(1);
    w.cmdBorrar->setFocus();
    espera();
    EXPECT_EQ(w.tnAyu->text(), "Borrar el registro actual");
    EXPECT_TRUE(abreAyuda(&w, w.txtVTasa, e.msgs));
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
  // The help line follows the focus; Enter in the fuel list moves on; F1.
  w.activateWindow();
  w.cboCombus->setFocus();
  espera();
  EXPECT_EQ(w.tnAyu->text(), "Tipo de combustible");
  enter(w.cboCombus);
  espera();
  EXPECT_NE(QApplication::focusWidget(), w.cboCombus);
  w.txtEpigrafe->setFocus();
  espera();
  EXPECT_TRUE(w.tnAyu->text().startsWith("Epígrafe según Ley")) << w.tnAyu->text().toStdString();
  EXPECT_TRUE(abreAyuda(&w, w.txtVTasa, e.msgs));
}

}  // namespace

namespace {

// A document window destroyed while shown, the keyboard in a fee field
// typed into: the field's leaving must not reach the window's logic, which
// is gone by then.
TEST(frmDocTrans, DestroyedWhileShownWithAFeeTypedIntoItsField) {
  Documento e;
  e.bd().execute("INSERT INTO FicTasas (Fic_Autoli, Fic_Lin, Fic_Fec, Fic_Tasa, Fic_Grupo, Fic_Tipo, Fic_Importe, "
                 "Fic_Expe) VALUES ('A1', 1, ?, '10000000001', 1, '5', 20.05, 0)",
                 {QDateTime(QDate(2021, 1, 4), QTime(0, 0))});
  auto* w = new frmDocTrans;
  e.abre(*w);
  w->activateWindow();
  w->txtTasa->setFocus();
  espera();
  w->txtTasa->setText("10000000001");
  const bool tieneFoco = w->txtTasa->hasFocus();
  delete w;
  espera();
  EXPECT_TRUE(tieneFoco);
  auto rs = e.bd().query("SELECT Fic_Expe FROM FicTasas WHERE Fic_Tasa = '10000000001'");
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->value(0).toInt(), 0) << "the fee was taken as its window went";
}

}  // namespace
