// The vehicle window's type-approval data, offscreen, through the message
// seam: Enter in the code field and the fill from its CodITV row in each
// variant, the lists' codes, the vehicle type and its transport-card tab, the
// CV label and the power and mass fields' Enter.

#include "traffic/TraficoPrueba.h"
#include "traffic/vehicles/frmRefer.h"
#include "ui/GridPrueba.h"
#include "ui/controls/TnControl.h"
#include "ui/pickers/ElegirCodigos.h"
#include "ui/pickers/FElegir.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <memory>

namespace {

using testing_support::ScriptedMessages;
using trafico_prueba::Trafico;
using vehiculos::Variante;

const QString kCodigo = "ABC12345C";  // check character right
const QString kNoEncontrado = QString::fromUtf8("No se ha encontrado el codigo de I.T.V. correspondiente al Vehículo");
const QString kNoValidado = QString::fromUtf8("El código de I.T.V. no se ha validado, Revise los datos");

struct DatosItv : ::testing::TestWithParam<Variante> {
  std::unique_ptr<Trafico> e = std::make_unique<Trafico>();
  ScriptedMessages msgs;

  void SetUp() override {
    msgs.allowUnscripted();
    e->principal().execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des, VehT_Tar) VALUES (1, 'TURISMO', 'N')");
    e->principal().execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des, VehT_Tar) VALUES (2, 'CAMION', 'S')");
  }
  void TearDown() override { ElegirCodigos::Aperturas() = {}; }

  // A CodITV row under kCodigo; extra columns override the defaults.
  void fila(const QString& carb = "GLP", const QString& alim = "F", const QString& proc = "IM", int relacion = 5,
            int tara = 1200, int pma = 1800) {
    e->principal().execute(
        "INSERT INTO CodITV (Itv_Cod, Itv_Bast, Itv_Marca, Itv_Modelo, Itv_Carb, Itv_Cilind, Itv_Plazas, "
        "Itv_PlazasPie, Itv_Tara, Itv_PMA, Itv_Ind, Itv_PReal, Itv_CO2, Itv_Fab, Itv_Homo, Itv_Car, Itv_Consumo, "
        "Itv_DEjes, Itv_VAnt, Itv_VPos, Itv_TAlim, Itv_NivEmi, Itv_ConHomo, Itv_Tipo, Itv_Variante, Itv_Version, "
        "Itv_RelPotPeso, Itv_Procedencia) VALUES (?, 'VSS12345', 'SEAT', 'IBIZA 1.4', ?, 1390, 5, 2, ?, ?, "
        "'1000', 73.5, 139.5, 'SEAT SA', 'M1', 'AA', 6, 2460, 1435, 1425, ?, 'EURO6', 'E9*2007/46', 'KJ', 'A1', "
        "'V1', ?, ?)",
        {kCodigo, carb, tara, pma, alim, relacion, proc});
  }
  std::unique_ptr<frmRefer> ventana(const QString& plate = "NUEVA1") {
    auto w = std::make_unique<frmRefer>(GetParam());
    w->show();
    QApplication::processEvents();
    w->TxtCod->setText(plate);
    w->EnterMatricula();
    return w;
  }
  static QString txt(frmRefer& w, const char* n) { return w.campo<QLineEdit>(n)->text(); }
  static double num(frmRefer& w, const char* n) { return w.campo<TnControl::txtNum>(n)->Value(); }
  static int pos(frmRefer& w, const char* n) { return w.campo<QComboBox>(n)->currentIndex(); }
  static TnControl::TnCheck* ficha(frmRefer& w) { return w.campo<TnControl::TnCheck>("chkFicITV"); }
  // The type pick list a 0 type opens, left without a choice.
  static void sinEleccion(bool& abierta) {
    grid_prueba::alMostrarse<FElegir>([&abierta](FElegir* d) {
      abierta = true;
      d->reject();
    });
  }
  static void enterCodigo(frmRefer& w, const QString& codigo) {
    w.campo<QLineEdit>("txtCITV")->setText(codigo);
    grid_prueba::tecla(w.campo("txtCITV"), Qt::Key_Return);
  }
  QStringList textos() const {
    QStringList t;
    for (const auto& r : msgs.asked()) t << r.text;
    return t;
  }
};

INSTANTIATE_TEST_SUITE_P(Variantes, DatosItv, ::testing::Values(Variante::S, Variante::N, Variante::R),
                         [](const auto& i) { return QString::fromLatin1(vehiculos::Datos(i.param).nombre).toStdString(); });

TEST_P(DatosItv, AValidCodeWithoutMakeFillsInTheVariantsOrderAndTicksTheCard) {
  const bool completa = GetParam() != Variante::S;
  fila();
  auto w = ventana();
  w->campo<TnControl::txtNum>("txtRelPotPeso")->setValue(0.25);
  w->campo<QComboBox>("cmbTpAlimentacion")->setCurrentIndex(1);
  w->campo<TnControl::txtNum>("txtTipo")->setValue(0);
  bool lista = false;
  sinEleccion(lista);
  enterCodigo(*w, kCodigo);
  EXPECT_TRUE(lista);  // a 0 type opens the type list; nothing chosen empties it
  EXPECT_TRUE(txt(*w, "txtTipo").isEmpty());
  EXPECT_TRUE(msgs.asked().empty()) << textos().join('|').toStdString();
  EXPECT_TRUE(ficha(*w)->isChecked());
  EXPECT_EQ(txt(*w, "txtBas"), "VSS12345");
  EXPECT_EQ(txt(*w, "txtMarca"), "SEAT");
  EXPECT_EQ(txt(*w, "txtModTipo"), "IBIZA 1.4");
  EXPECT_EQ(txt(*w, "txtDCHda"), "IBIZA 1.4");
  EXPECT_EQ(w->campo<QComboBox>("CmbCom")->currentText(), QString::fromUtf8("7  - Gas Licuado de Petróleo"));
  EXPECT_EQ(num(*w, "txtCilin"), 1390);
  EXPECT_EQ(txt(*w, "txtPla"), "5");
  EXPECT_EQ(num(*w, "txtTar"), 1200);
  EXPECT_EQ(num(*w, "txtPMA"), 1800);
  EXPECT_EQ(num(*w, "txtCarga"), 600);
  EXPECT_EQ(txt(*w, "txtClasif"), "1000");
  EXPECT_DOUBLE_EQ(num(*w, "txtITVPotenciaNM"), 73.5);
  EXPECT_EQ(txt(*w, "txtFabricante"), "SEAT SA");
  EXPECT_EQ(txt(*w, "txtClaDirec"), "M1");
  EXPECT_EQ(txt(*w, "txtCarroceria"), "AA");
  EXPECT_EQ(num(*w, "txtDistEjes"), 2460);
  EXPECT_EQ(num(*w, "txtVPost"), 1425);
  EXPECT_EQ(pos(*w, "cmbTpAlimentacion"), 3);
  EXPECT_EQ(txt(*w, "txtITVHomologacion"), "E9*2007/46");
  EXPECT_EQ(txt(*w, "txtITVVariante"), "A1");
  // the fields frmReferS does not read keep their values
  EXPECT_EQ(txt(*w, "txtITVVersion"), completa ? "V1" : "");
  EXPECT_DOUBLE_EQ(num(*w, "txtRelPotPeso"), completa ? 5 : 0.25);
  EXPECT_EQ(num(*w, "txtITVPlPie"), completa ? 2 : 0);
  EXPECT_EQ(w->campo<QComboBox>("cmbFabricacion")->currentText(), completa ? "IM " : "");
  // a new vehicle: the CV label follows the power
  EXPECT_EQ(w->lblCV->text(), "100 CV");
  // what the fill wrote is saved with the record (the bodywork code is
  // checked against a table this office lacks)
  w->campo<TnControl::txtNum>("txtTipo")->setValue(1);
  w->campo<QLineEdit>("txtCarroceria")->clear();
  w->GrabaDatosVehiculo();
  EXPECT_EQ(e->cuenta("Referen"), 1) << textos().join('|').toStdString();
  EXPECT_EQ(e->valor("SELECT Ref_Mar FROM Referen WHERE Ref_cod = ?", {"NUEVA1"}).toString(), "SEAT");
  EXPECT_EQ(e->valor("SELECT Ref_ModTipo FROM Referen WHERE Ref_cod = ?", {"NUEVA1"}).toString(), "IBIZA 1.4");
}

TEST_P(DatosItv, WithAMakeNothingChangesAndAnInvalidCodeWarns) {
  fila();
  auto w = ventana();
  w->campo<QLineEdit>("txtMarca")->setText("RENAULT");
  ficha(*w)->setChecked(false);
  enterCodigo(*w, kCodigo);
  EXPECT_TRUE(msgs.asked().empty());
  EXPECT_EQ(txt(*w, "txtMarca"), "RENAULT");
  EXPECT_TRUE(txt(*w, "txtBas").isEmpty());
  EXPECT_FALSE(ficha(*w)->isChecked());
  // invalid with a make: the message, the tick unchanged
  ficha(*w)->setChecked(true);
  enterCodigo(*w, "ABC12345D");
  EXPECT_EQ(textos(), QStringList{kNoValidado});
  EXPECT_TRUE(ficha(*w)->isChecked());
  // invalid without a make: the tick is cleared
  msgs.clear();
  w->campo<QLineEdit>("txtMarca")->clear();
  enterCodigo(*w, "abc12345c");
  EXPECT_EQ(textos(), QStringList{kNoValidado});
  EXPECT_FALSE(ficha(*w)->isChecked());
  EXPECT_TRUE(txt(*w, "txtBas").isEmpty());
}

TEST_P(DatosItv, AMissingCodeTicksTheCardOnlyAndTheEnterPassesOn) {
  auto w = ventana();
  w->campo<QLineEdit>("txtBas")->setText("KEEP");
  w->campo<QComboBox>("CmbCom")->setCurrentIndex(1);
  w->campo("txtCITV")->setFocus();
  enterCodigo(*w, kCodigo);
  EXPECT_EQ(textos(), QStringList{kNoEncontrado});
  EXPECT_TRUE(ficha(*w)->isChecked());
  EXPECT_EQ(txt(*w, "txtBas"), "KEEP");
  EXPECT_EQ(pos(*w, "CmbCom"), 1);
}

TEST_P(DatosItv, CodesOutsideTheTablesKeepTheFuelAndEmptyTheFeedingAndOrigin) {
  const bool completa = GetParam() != Variante::S;
  for (const char* carb : {"glp", " D", "XX"}) {
    e->principal().execute("DELETE FROM CodITV");
    fila(carb, "", "", 0, 1800, 1200);
    auto w = ventana();
    w->campo<QComboBox>("CmbCom")->setCurrentIndex(1);
    w->campo<QComboBox>("cmbTpAlimentacion")->setCurrentIndex(1);
    w->campo<QComboBox>("cmbFabricacion")->setCurrentIndex(1);
    w->campo<TnControl::txtNum>("txtRelPotPeso")->setValue(0.5);
    w->campo<QLineEdit>("txtTipo")->clear();
    enterCodigo(*w, kCodigo);
    EXPECT_EQ(pos(*w, "CmbCom"), 1) << carb;
    EXPECT_EQ(pos(*w, "cmbTpAlimentacion"), 0);
    EXPECT_EQ(pos(*w, "cmbFabricacion"), completa ? 0 : 1);
    // a ratio of 0 keeps the field's; a tare above the mass gives no load
    EXPECT_DOUBLE_EQ(num(*w, "txtRelPotPeso"), 0.5);
    EXPECT_EQ(num(*w, "txtCarga"), 0);
  }
  // "E" selects the electric item and enables its category
  e->principal().execute("DELETE FROM CodITV");
  fila("E", "M", "EEE");
  auto w = ventana();
  w->campo<QLineEdit>("txtTipo")->clear();
  enterCodigo(*w, kCodigo);
  EXPECT_EQ(pos(*w, "CmbCom"), 2);
  EXPECT_TRUE(w->campo("CmbCatEle")->isEnabled());
  EXPECT_EQ(pos(*w, "cmbTpAlimentacion"), 1);
  EXPECT_EQ(w->campo<QComboBox>("cmbFabricacion")->currentText(), completa ? "EEE" : "");
}

TEST_P(DatosItv, TheFillConfirmsTheTypeAndSetsTheCardTab) {
  fila();
  auto w = ventana();
  // an empty type stays empty and the tab follows the flag as it stood
  w->campo<QLineEdit>("txtTipo")->clear();
  enterCodigo(*w, kCodigo);
  EXPECT_TRUE(txt(*w, "txtTipo").isEmpty());
  EXPECT_FALSE(w->SSTab1->isTabEnabled(2));
  // a type with a transport card
  w->campo<QLineEdit>("txtMarca")->clear();
  w->campo<TnControl::txtNum>("txtTipo")->setValue(2);
  enterCodigo(*w, kCodigo);
  EXPECT_TRUE(w->TieneTarjeta);
  EXPECT_TRUE(w->SSTab1->isTabEnabled(2));
  EXPECT_EQ(w->lblVehTipo->text(), "CAMION");
  EXPECT_EQ(w->lblVehTipo2->text(), "CAMION");
  // a type VehTipo lacks, its creation not possible: the field is emptied
  w->campo<QLineEdit>("txtMarca")->clear();
  w->campo<TnControl::txtNum>("txtTipo")->setValue(9);
  msgs.clear();
  enterCodigo(*w, kCodigo);
  EXPECT_TRUE(txt(*w, "txtTipo").isEmpty());
  EXPECT_TRUE(w->TieneTarjeta);
}

TEST_P(DatosItv, EnterInTheTypeAcceptsAKnownTypeAndRefusesAnUnknownOneWithZero) {
  auto w = ventana();
  w->campo<TnControl::txtNum>("txtTipo")->setValue(2);
  EXPECT_TRUE(w->EnterTipoVehiculo());
  EXPECT_TRUE(w->TieneTarjeta);
  EXPECT_TRUE(w->SSTab1->isTabEnabled(2));
  EXPECT_EQ(w->lblVehTipo2->text(), "CAMION");
  w->campo<TnControl::txtNum>("txtTipo")->setValue(9);
  EXPECT_FALSE(w->EnterTipoVehiculo());
  EXPECT_EQ(txt(*w, "txtTipo"), "0");
  EXPECT_FALSE(w->TieneTarjeta);
  EXPECT_TRUE(w->SSTab1->isTabEnabled(2));  // the tab keeps its state
  // through the key as well
  w->campo<TnControl::txtNum>("txtTipo")->setValue(1);
  grid_prueba::tecla(w->campo("txtTipo"), Qt::Key_Return);
  EXPECT_EQ(w->lblVehTipo->text(), "TURISMO");
  EXPECT_FALSE(w->SSTab1->isTabEnabled(2));
}

TEST_P(DatosItv, TheCVLabelFollowsThePowerAndTheMassEnterFillsThePMA) {
  auto w = ventana();
  auto* kw = w->campo<TnControl::txtNum>("txtITVPotenciaNM");
  kw->setValue(100);
  EXPECT_EQ(w->lblCV->text(), "136 CV");
  kw->setValue(0.3);
  EXPECT_TRUE(w->lblCV->text().isEmpty());
  kw->setValue(73.5);
  EXPECT_EQ(w->lblCV->text(), "100 CV");
  // a mass or tare change alone leaves the label
  w->campo<TnControl::txtNum>("txtTar")->setValue(900);
  EXPECT_EQ(w->lblCV->text(), "100 CV");
  // Enter in the technically admissible mass fills an empty PMA only
  w->campo<TnControl::txtNum>("txtMTMA")->setValue(2100);
  grid_prueba::tecla(w->campo("txtMTMA"), Qt::Key_Return);
  EXPECT_EQ(num(*w, "txtPMA"), 2100);
  w->campo<TnControl::txtNum>("txtMTMA")->setValue(2500);
  grid_prueba::tecla(w->campo("txtMTMA"), Qt::Key_Return);
  EXPECT_EQ(num(*w, "txtPMA"), 2100);
  EXPECT_TRUE(msgs.asked().empty());
}

TEST(ReglasItv, ListsSeatsAndCV) {
  using namespace vehiculos;
  const std::pair<const char*, int> combustibles[] = {{"D", 0},  {"G", 1},   {"E", 2},    {"O", 5},  {"GLP", 7},
                                                      {"GNC", 8}, {"GNL", 9}, {"H", 10},   {"BM", 11}, {"ET", 12},
                                                      {"BD", 13}, {"glp", -1}, {"D ", -1}, {"", -1},  {"B", -1}};
  for (const auto& [c, p] : combustibles) EXPECT_EQ(PosicionCombustibleItv(c), p) << c;
  EXPECT_EQ(PosicionAlimentacionItv("B"), 2);
  EXPECT_EQ(PosicionAlimentacionItv("m"), 0);
  EXPECT_EQ(PosicionProcedenciaItv("IM "), 0);
  EXPECT_EQ(PosicionProcedenciaItv("EEE"), 1);
  EXPECT_EQ(PlazasItv(Variante::S, "5/7"), "5/7");
  EXPECT_EQ(PlazasItv(Variante::N, "5/7"), "5");
  EXPECT_EQ(PlazasItv(Variante::R, "5/7"), "5");
  EXPECT_EQ(PlazasItv(Variante::S, "5"), "5");
  EXPECT_EQ(PlazasItv(Variante::N, "X"), "0");
  EXPECT_EQ(PlazasItv(Variante::S, ""), "0");
  EXPECT_EQ(PotenciaCV(100), "136 CV");
  EXPECT_EQ(PotenciaCV(73.5), "100 CV");
  EXPECT_EQ(PotenciaCV(0.3), "");
  EXPECT_EQ(PotenciaCV(0), "");
  EXPECT_EQ(PotenciaCV(0.375), "1 CV");  // 0.51 rounds up
}

}  // namespace
