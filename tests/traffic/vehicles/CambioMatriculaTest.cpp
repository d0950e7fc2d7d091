// The vehicle window's plate change, registration dates and depreciation
// value, offscreen, through the message seam; the plate changed on another
// workstation (a second process) while this one holds the vehicle.

#include "traffic/TraficoPrueba.h"
#include "traffic/vehicledata/MComVtaVehiculos.h"
#include "traffic/vehicles/frmRefer.h"
#include "ui/GridPrueba.h"
#include "ui/controls/TnControl.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

namespace {

using testing_support::ScriptedMessages;
using trafico_prueba::Trafico;
using vehiculos::Variante;

const QString kCambiada = QString::fromUtf8("Con esta operación cambiara la matricula del vehículo.\r\n¿Desea continuar "
                                            "con la operación?");

struct Cambio : ::testing::TestWithParam<Variante> {
  std::unique_ptr<Trafico> e = std::make_unique<Trafico>();
  ScriptedMessages msgs;

  void SetUp() override {
    msgs.allowUnscripted();
    e->principal().execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des, VehT_Tar) VALUES (1, 'TURISMO', 'N')");
    e->principal().execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des, VehT_Tar) VALUES (2, 'CAMION', 'S')");
    e->bd().execute("INSERT INTO Referen (Ref_cod, Ref_TVeh, Ref_Mar, Ref_Valor, Ref_VTasa) VALUES "
                    "('1234BCD', 1, 'SEAT', 0, 0), ('9999ZZZ', 1, 'FIAT', 0, 0)");
    e->bd().execute("INSERT INTO VehTarj (VTar_cod, VTar_Clase, VTar_Numero) VALUES ('1234BCD', 'PESADO', '77')");
    e->bd().execute("INSERT INTO FichaITV (Matricula, ClaveITV, ValorClave, Orden) VALUES "
                    "('1234BCD', 'MATRICULA', '1234BCD', 1), ('1234BCD', 'MARCA', 'SEAT', 2)");
    e->bd().execute("INSERT INTO Expedien (Exp_num, Exp_ref, Exp_des) VALUES (10, '1234BCD', 'ALTA')");
    // the percentages of the depreciation scale
    e->bd().execute(QString::fromUtf8("INSERT INTO Porcentajes (Por_Año, Por_Porcen) VALUES (1, 100), (2, 84), "
                                      "(3, 67), (5, 47), (30, 10)"));
  }
  void TearDown() override { MComVta::Ganchos() = {}; }
  std::unique_ptr<frmRefer> ventana(const QString& plate = "1234BCD") {
    auto w = std::make_unique<frmRefer>(GetParam());
    w->show();
    QApplication::processEvents();
    w->TxtCod->setText(plate);
    w->EnterMatricula();
    return w;
  }
  static TnControl::txtFec* fec(frmRefer& w, const char* n) { return w.campo<TnControl::txtFec>(n); }
  static TnControl::txtNum* num(frmRefer& w, const char* n) { return w.campo<TnControl::txtNum>(n); }
  QStringList textos() const {
    QStringList t;
    for (const auto& r : msgs.asked()) t << r.text;
    return t;
  }
};

INSTANTIATE_TEST_SUITE_P(Variantes, Cambio, ::testing::Values(Variante::S, Variante::N, Variante::R),
                         [](const auto& i) { return QString::fromLatin1(vehiculos::Datos(i.param).nombre).toStdString(); });

TEST_P(Cambio, TheNewPlateInCapitalsMovesTheVehicleAndTheWindowSavesUnderIt) {
  auto w = ventana();
  ASSERT_FALSE(w->Nuevo);
  int refrescos = 0;
  MComVta::Ganchos().RefrescaExpediente = [&] { ++refrescos; };
  msgs.text("5678xyz").button(seam::Yes);
  w->cmdCambio->click();
  EXPECT_EQ(msgs.asked().front().text, QString::fromUtf8("Teclee la nueva Matrícula"));
  EXPECT_EQ(msgs.asked().at(1).text, kCambiada);
  EXPECT_EQ(w->TxtCod->text(), "5678XYZ");
  EXPECT_EQ(w->MatriculaCargada, "5678XYZ");
  EXPECT_EQ(refrescos, 1);  // the classic case-file window, through its opener's callback
  EXPECT_EQ(e->cuenta("Referen WHERE Ref_cod = '5678XYZ'"), 1);
  EXPECT_EQ(e->cuenta("Referen WHERE Ref_cod = '1234BCD'"), 0);
  EXPECT_EQ(e->cuenta("FichaITV WHERE Matricula = '5678XYZ'"), 2);
  EXPECT_EQ(e->valor("SELECT ValorClave FROM FichaITV WHERE ClaveITV = 'MATRICULA'").toString(), "5678XYZ");
  EXPECT_EQ(e->valor("SELECT Exp_ref FROM Expedien WHERE Exp_num = 10").toString(), "5678XYZ");
  EXPECT_EQ(e->valor("SELECT VTar_Numero FROM VehTarj WHERE VTar_cod = '5678XYZ'").toString(), "77");
  // the save that follows writes the vehicle under the new plate
  msgs.clear();
  w->campo<TnControl::txtLetras>("txtMarca")->setText("SEAT LEON");
  for (auto [campo, valor] : {std::pair{"txtCITV", "ABC12345C"}, {"txtITVTipo", "T1"}, {"txtClasif", "1000"},
                              {"txtEpi", "01"}})
    w->campo<TnControl::txtLetras>(campo)->setText(valor);
  w->GrabaDatosVehiculo();
  for (const QString& t : textos()) EXPECT_FALSE(t.contains("otro puesto")) << t.toStdString();
  EXPECT_TRUE(textos().isEmpty()) << textos().join("|").toStdString();
  EXPECT_EQ(e->valor("SELECT Ref_Mar FROM Referen WHERE Ref_cod = '5678XYZ'").toString(), "SEAT LEON");
  EXPECT_EQ(e->cuenta("Referen"), 2);
}

TEST_P(Cambio, TheSamePlateACancelAnEmptyAnswerOrNoChangeNothing) {
  auto w = ventana();
  struct Caso {
    const char* respuesta;  // nullptr: the prompt cancelled
    int preguntas;          // what was shown in all
  };
  const Caso casos[] = {{"1234bcd", 1}, {nullptr, 1}, {"", 1}, {"  ", 1}, {"4321CBA", 2}};
  for (const Caso& c : casos) {
    msgs.clear();
    if (c.respuesta) msgs.text(c.respuesta);
    else msgs.cancel();
    if (c.preguntas > 1) msgs.button(seam::No);
    w->cmdCambio->click();
    EXPECT_EQ(int(msgs.asked().size()), c.preguntas) << (c.respuesta ? c.respuesta : "cancel");
    EXPECT_EQ(w->TxtCod->text(), "1234BCD");
    EXPECT_EQ(e->cuenta("Referen WHERE Ref_cod = '1234BCD'"), 1);
  }
}

TEST_P(Cambio, ABlankWarnsButStillAsksAndARecordedPlateIsRefused) {
  auto w = ventana();
  msgs.text("AB 12").button(seam::Ok).button(seam::No);
  w->cmdCambio->click();
  ASSERT_EQ(msgs.asked().size(), 3u);
  EXPECT_EQ(msgs.asked().at(1).text, vehiculos::AvisoMatricula());
  EXPECT_EQ(msgs.asked().at(2).text, kCambiada);
  EXPECT_EQ(w->TxtCod->text(), "1234BCD");
  // another vehicle's plate: refused, the documents and case files keep the old one
  msgs.clear();
  msgs.text("9999zzz").button(seam::Yes);
  w->cmdCambio->click();
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("La Matrícula ya está creada"));
  EXPECT_EQ(w->TxtCod->text(), "1234BCD");
  EXPECT_EQ(e->valor("SELECT Exp_ref FROM Expedien WHERE Exp_num = 10").toString(), "1234BCD");
  EXPECT_EQ(e->cuenta("FichaITV WHERE Matricula = '1234BCD'"), 2);
}

TEST_P(Cambio, ANewVehicleOnlyShowsTheNewPlate) {
  auto w = ventana("NUEVA1");
  ASSERT_TRUE(w->Nuevo);
  msgs.text("NUEVA2").button(seam::Yes);
  w->cmdCambio->click();
  EXPECT_EQ(w->TxtCod->text(), "NUEVA2");
  EXPECT_EQ(e->cuenta("Referen"), 2);
  EXPECT_EQ(msgs.asked().size(), 2u);
}

// ---- registration dates --------------------------------------------------------------------------

TEST_P(Cambio, EnterInADateSetsTheLastInspectionAndTheHistoricMarkByCalendarYears) {
  auto w = ventana();
  const int ano = QDate::currentDate().year();
  auto* h = w->campo<TnControl::TnCheck>("chkHistorico");
  struct Caso {
    const char* campo;
    QDate fecha;
    bool ultimaItv, historico;
  };
  // 31/12 of 25 calendar years ago counts as 25 (as 31/12/1996 in 2021)
  const Caso casos[] = {{"txtMat", QDate(ano, 1, 2), true, false},
                        {"txtMat", QDate(ano - 5, 12, 31), false, false},
                        {"txtFCom", QDate(ano - 4, 1, 1), true, false},
                        {"txtMat", QDate(ano - 25, 12, 31), false, true},
                        {"txtFCom", QDate(ano - 24, 1, 1), false, false}};
  for (const Caso& c : casos) {
    fec(*w, "txtFecUltItv")->setValue(QDate(2000, 1, 1));
    h->setChecked(true);
    fec(*w, c.campo)->setValue(c.fecha);
    grid_prueba::tecla(w->campo(c.campo), Qt::Key_Return);
    EXPECT_EQ(fec(*w, "txtFecUltItv")->Value(), c.ultimaItv ? c.fecha : QDate(2000, 1, 1)) << c.campo;
    EXPECT_EQ(h->isEnabled(), c.historico) << c.fecha.toString().toStdString();
    EXPECT_EQ(h->isChecked(), c.historico) << c.fecha.toString().toStdString();  // unticked when disabled
  }
}

TEST_P(Cambio, LeavingTheRegistrationDateComputesTheDepreciationValue) {
  auto w = ventana();
  const QDate hoy = QDate::currentDate();
  num(*w, "txtValor")->setValue(1000.5);
  // entered where there was none, no depreciation value yet: computed without a question
  w->campo("txtMat")->setFocus();
  fec(*w, "txtMat")->setValue(hoy.addYears(-2).addDays(-1));  // year of use 3: 67 %
  w->campo("txtFCom")->setFocus();
  EXPECT_DOUBLE_EQ(num(*w, "txtVTasa")->Value(), 670.3);  // 1000.50 x 67 % = 670.335, one decimal shown
  EXPECT_TRUE(msgs.asked().empty());
  // a first registration date governs: the registration date changed again computes nothing
  msgs.button(seam::No);
  fec(*w, "txtFCom")->setValue(hoy.addMonths(-2));
  w->campo("txtMat")->setFocus();  // leaving txtFCom: changed, the question (No)
  fec(*w, "txtMat")->setValue(hoy.addYears(-10));
  w->campo("txtBas")->setFocus();
  EXPECT_EQ(msgs.asked().size(), 1u);  // only the question of the first registration date
  EXPECT_DOUBLE_EQ(num(*w, "txtVTasa")->Value(), 670.3);
  // a registration later than today, without a first registration date: the message and 0
  fec(*w, "txtFCom")->setText(QString());
  num(*w, "txtVTasa")->setValue(0);
  w->campo("txtMat")->setFocus();
  fec(*w, "txtMat")->setValue(hoy.addDays(3));
  msgs.clear();
  w->campo("txtBas")->setFocus();
  ASSERT_FALSE(msgs.asked().empty());
  EXPECT_EQ(msgs.last().text, "La fecha de matriculacion no puede ser superior a la Actual");
  EXPECT_EQ(num(*w, "txtVTasa")->Value(), 0);
}

TEST_P(Cambio, TheNotesHelpAndTheArrowKeysMoveTheFocus) {
  const Variante v = GetParam();
  e->bd().execute("UPDATE Referen SET Ref_TVeh = 2 WHERE Ref_cod = '1234BCD'");  // with a transport card
  auto w = ventana();
  w->SSTab1->setCurrentIndex(2);
  w->Txtnotas->setFocus();
  EXPECT_EQ(w->tnAyu->text(), "Notas de la matricula");
  QWidget* antes = w->Txtnotas->previousInFocusChain();
  while (antes && !(antes->focusPolicy() & Qt::TabFocus && antes->isEnabled() && antes->isVisibleTo(w.get())))
    antes = antes->previousInFocusChain();
  grid_prueba::tecla(w->Txtnotas, Qt::Key_Up);
  EXPECT_EQ(w->focusWidget(), antes);
  // Up in the identification number: frmReferN goes to the depreciation value
  w->SSTab1->setCurrentIndex(0);
  w->campo("txtNive")->setFocus();
  grid_prueba::tecla(w->campo("txtNive"), Qt::Key_Up);
  EXPECT_EQ(w->focusWidget() == w->campo("txtVTasa"), v == Variante::N);
  // the provisional plate and the depreciation value bring tab 0 forward
  w->SSTab1->setCurrentIndex(1);
  w->campo("txtMatProv")->setFocus();
  EXPECT_EQ(w->SSTab1->currentIndex(), 0);
}

TEST(CambioValor, TheVehicleValueRecalculatesOnlyInFrmReferN) {
  Trafico e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  e.principal().execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des, VehT_Tar) VALUES (1, 'TURISMO', 'N')");
  e.bd().execute(QString::fromUtf8("INSERT INTO Porcentajes (Por_Año, Por_Porcen) VALUES (1, 100), (3, 50)"));
  e.bd().execute("INSERT INTO Referen (Ref_cod, Ref_TVeh, Ref_Mar, Ref_Valor, Ref_VTasa, Ref_Mat) VALUES "
                 "('1234BCD', 1, 'SEAT', 0, 0, ?)",
                 {QDate::currentDate().addYears(-2).addDays(-1)});
  for (Variante v : {Variante::N, Variante::R}) {
    frmRefer w(v);
    w.show();
    QApplication::processEvents();
    w.TxtCod->setText("1234BCD");
    w.EnterMatricula();
    auto* valor = w.campo<TnControl::txtNum>("txtValor");
    auto* tasa = w.campo<TnControl::txtNum>("txtVTasa");
    msgs.clear();
    // from 0 to a value: no question
    valor->setFocus();
    valor->setValue(2000.2);
    w.campo("txtBas")->setFocus();
    EXPECT_DOUBLE_EQ(tasa->Value(), v == Variante::N ? 1000.1 : 0) << int(v);
    EXPECT_TRUE(msgs.asked().empty());
    if (v != Variante::N) continue;
    // from one value to another: asked first
    msgs.button(seam::Yes);
    valor->setFocus();
    valor->setValue(3000);
    w.campo("txtBas")->setFocus();
    ASSERT_EQ(msgs.asked().size(), 1u);
    EXPECT_EQ(msgs.last().text, QString::fromUtf8("El valor del vehículo ha cambiado.\r\n¿Desea recalcular el Valor de "
                                                  "Tasación?\r\n\r\n"));
    EXPECT_DOUBLE_EQ(tasa->Value(), 1500);
    // cleared to 0: after Yes, 0
    msgs.button(seam::Yes);
    valor->setFocus();
    valor->setValue(0);
    w.campo("txtBas")->setFocus();
    EXPECT_EQ(tasa->Value(), 0);
    // the make's focus remembers the value too
    valor->setValue(800);
    w.campo("txtMarca")->setFocus();
    EXPECT_EQ(w.ValorAnterior, 800);
  }
}

// ---- two workstations ----------------------------------------------------------------------------------

TEST(CambioDosPuestos, APlateChangedElsewhereMakesTheHeldVehicleRefuseItsSave) {
  Trafico e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  e.principal().execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des, VehT_Tar) VALUES (1, 'TURISMO', 'N')");
  e.bd().execute("INSERT INTO Referen (Ref_cod, Ref_TVeh, Ref_Mar) VALUES ('1234BCD', 1, 'SEAT')");
  frmRefer w(Variante::N);
  w.show();
  QApplication::processEvents();
  w.TxtCod->setText("1234BCD");
  w.EnterMatricula();
  ASSERT_FALSE(w.Nuevo);
  w.campo<TnControl::txtLetras>("txtMarca")->setText("SEAT IBIZA");
  // the other workstation gives the vehicle a new plate through its window
  QTemporaryDir carpeta;
  QProcess p;
  p.start(PUESTO_VEHICULO,
          {"N", MMain::ConexionEmpresas, MMain::ConexionEmpresa, carpeta.path(), "1234BCD", "5678XYZ"});
  ASSERT_TRUE(p.waitForFinished(120000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  EXPECT_EQ(p.readAllStandardOutput().trimmed(), "cambiada");
  // this workstation's save writes nothing and says so
  msgs.clear();
  w.GrabaDatosVehiculo();
  bool dicho = false;
  for (const auto& r : msgs.asked()) dicho = dicho || r.text.contains("ha cambiado en otro puesto");
  EXPECT_TRUE(dicho);
  EXPECT_EQ(e.cuenta("Referen"), 1);
  EXPECT_EQ(e.valor("SELECT Ref_Mar FROM Referen WHERE Ref_cod = '5678XYZ'").toString(), "SEAT");
}

}  // namespace
