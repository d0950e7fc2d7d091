// The vehicle window's fiscal value, offscreen, through the message seam: the
// fill from the national valuation catalogue, the regional model of a company
// of Galicia or Castilla-La Mancha, a catalogue of an older structure.

#include "traffic/TraficoPrueba.h"
#include "traffic/vehicles/frmRefer.h"
#include "ui/GridPrueba.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/VentanaNoDisponible.h"
#include "ui/pickers/FElegir.h"

#include <QApplication>
#include <QComboBox>
#include <functional>
#include <memory>

namespace {

using testing_support::ScriptedMessages;
using trafico_prueba::Trafico;
using vehiculos::Variante;

struct Hacienda : ::testing::TestWithParam<Variante> {
  std::unique_ptr<Trafico> e = std::make_unique<Trafico>();
  ScriptedMessages msgs;
  struct Llamada {
    QString marca, modelo;
    bool aproximado;
  };
  std::vector<Llamada> llamadas;
  int respuesta = 101;  // the catalogue window's choice

  void SetUp() override {
    msgs.allowUnscripted();
    e->principal().execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des, VehT_Tar) VALUES (1, 'TURISMO', 'N')");
    e->principal().execute(
        "INSERT INTO Vehiculos (Veh_Cod, Veh_Marca, Veh_ModTipo, Veh_CC, Veh_Cilindros, Veh_CVF, Veh_Valor, Veh_Comb, "
        "Veh_Hda, Veh_CMar, Veh_CNum) VALUES "
        "(101, 'VOLKSWAGEN', 'GOLF 1.6 TDI', 1598, 4, 11.67, 18500.5, 'GLP', 'GOLF', 'VW1', '0042'), "
        "(102, 'MOTOCICLETAS', 'SCOOTER 125', 125, 1, 5.5, 3000, 'G', 'SCOOTER', 'MOT', '0001'), "
        "(103, 'SEAT', 'IBIZA', 1390, 4, 10.5, 9000, 'dye', 'IBIZA', 'SEA', '0007'), "
        "(104, 'SEAT', 'LEON', 1390, 4, 10.5, 9000, 'D ', 'LEON', 'SEA', '0008')");
    e->principal().execute(
        "INSERT INTO VehiculosGA (Veh_Cod, Marca, Modelo, Cilindrada, Veh_CMar, Veh_CNum) VALUES "
        "(501, 'VW1 VOLKSWAGEN', ' GOLF VARIANT', 1598, 'XXX', '9999'), (502, 'VW1 VOLKSWAGEN', 'GOLF PLUS', 1390, NULL, "
        "NULL), (503, 'VW1 VOLKSWAGEN', 'POLO', 1598, NULL, NULL), (504, 'SEA SEAT', 'GOLF', 1598, NULL, NULL)");
    e->principal().execute(
        "INSERT INTO VehiculosCM (Veh_Cod, Marca, Modelo, Veh_CC) VALUES (601, 'VW1 VW', 'GOLF CM', 1598), "
        "(602, 'VW1 VW', 'PASSAT', 1598)");
    frmRefer::frmVehiculos() = [this](const QString& marca, const QString& modelo, bool aproximado) {
      llamadas.push_back({marca, modelo, aproximado});
      return respuesta;
    };
  }
  void TearDown() override {
    frmRefer::frmVehiculos() = nullptr;
    MMain::EmpresaEnGalicia = false;
    MMain::ProvinciaEmpresa.clear();
  }
  std::unique_ptr<frmRefer> ventana(Variante v) {
    auto w = std::make_unique<frmRefer>(v);
    w->show();
    QApplication::processEvents();
    w->TxtCod->setText("NUEVA1");
    w->EnterMatricula();
    return w;
  }
  static QString txt(frmRefer& w, const char* n) { return w.campo<QLineEdit>(n)->text(); }
  static double num(frmRefer& w, const char* n) { return w.campo<TnControl::txtNum>(n)->Value(); }
};

INSTANTIATE_TEST_SUITE_P(Variantes, Hacienda, ::testing::Values(Variante::S, Variante::N, Variante::R),
                         [](const auto& i) { return QString::fromLatin1(vehiculos::Datos(i.param).nombre).toStdString(); });

TEST(ReglasHacienda, FuelCodesAndTheMakeThatGivesWay) {
  struct Combustible {
    const char* codigo;
    int posicion;
  };
  for (const Combustible& c : std::initializer_list<Combustible>{{"dye", 0},  {"D", 0},   {"gye", 1}, {"ELEC", 2},
                                                                  {"GLP", 7},  {"S", 7},   {"GNC", 8}, {"GNL", 9},
                                                                  {"he", 10},  {"BM", 11}, {"M", 12},  {"BD", 13},
                                                                  {"O", 5},    {"D ", -1}, {"X", -1},  {"", -1}})
    EXPECT_EQ(vehiculos::PosicionCombustibleHacienda(c.codigo), c.posicion) << c.codigo;
  struct Marca {
    Variante v;
    const char *tecleada, *catalogo, *queda;
  };
  for (const Marca& m : std::initializer_list<Marca>{{Variante::N, "VW", "VOLKSWAGEN", "VOLKSWAGEN"},
                                                      {Variante::S, "VW", "VOLKSWAGEN", "VW"},
                                                      {Variante::R, "VW", "VOLKSWAGEN", "VW"},
                                                      {Variante::N, "VOLKSW", "VOLKSWAGEN", "VOLKSW"},
                                                      {Variante::N, "VOLKS", "VOLKSWAGEN", "VOLKSWAGEN"},
                                                      {Variante::N, "VOLKS", "VOLKSWAGEN1", "VOLKSWAGEN1"},
                                                      {Variante::N, "VOLKSW", "VOLKSWAGEN1", "VOLKSW"},
                                                      {Variante::R, "", "VOLKSWAGEN", "VOLKSWAGEN"}})
    EXPECT_EQ(vehiculos::MarcaHacienda(m.v, m.tecleada, m.catalogo), m.queda) << m.tecleada << int(m.v);
}

TEST_P(Hacienda, TheCatalogueChoiceFillsTheFiscalFields) {
  const Variante v = GetParam();
  auto w = ventana(v);
  w->campo<QLineEdit>("txtMarca")->setText("VW");
  w->campo<QLineEdit>("txtModTipo")->setText("GOLF");
  w->campo<QComboBox>("CmbCom")->setCurrentIndex(1);
  // F4 in the make: the catalogue at make and model, the model itself
  grid_prueba::tecla(w->campo("txtMarca"), Qt::Key_F4);
  ASSERT_EQ(llamadas.size(), 1u);
  EXPECT_EQ(llamadas[0].marca, "VW");
  EXPECT_EQ(llamadas[0].modelo, "GOLF");
  EXPECT_FALSE(llamadas[0].aproximado);
  EXPECT_EQ(txt(*w, "txtMarca"), v == Variante::N ? "VOLKSWAGEN" : "VW");
  EXPECT_EQ(txt(*w, "txtModTipo"), "GOLF 1.6 TDI");
  EXPECT_DOUBLE_EQ(num(*w, "txtValor"), 18500.5);
  EXPECT_DOUBLE_EQ(num(*w, "txtPot"), 11.7);
  EXPECT_EQ(num(*w, "txtCil"), 4);
  EXPECT_EQ(num(*w, "txtCilin"), 1598);
  EXPECT_EQ(num(*w, "txtAnoVal"), QDate::currentDate().year());
  EXPECT_EQ(w->campo<QComboBox>("CmbCom")->currentText(), QString::fromUtf8("7  - Gas Licuado de Petróleo"));
  EXPECT_EQ(txt(*w, "txtDCHda"), "GOLF");
  // "dye" selects the diesel, "D " leaves the list as it was
  w->CargaModeloHacienda(103);
  EXPECT_EQ(w->campo<QComboBox>("CmbCom")->currentIndex(), 0);
  w->campo<QComboBox>("CmbCom")->setCurrentIndex(1);
  w->CargaModeloHacienda(104);
  EXPECT_EQ(w->campo<QComboBox>("CmbCom")->currentIndex(), 1);
  // a cancelled catalogue changes nothing
  respuesta = 0;
  w->campo<QLineEdit>("txtDCHda")->setText("X");
  grid_prueba::tecla(w->campo("txtMarca"), Qt::Key_F4);
  EXPECT_EQ(txt(*w, "txtDCHda"), "X");
  EXPECT_TRUE(msgs.asked().empty());
}

TEST_P(Hacienda, AMotorcycleMakeEndsWithMotoButCodeZeroDoesNothing) {
  auto w = ventana(GetParam());
  w->campo<QLineEdit>("txtMarca")->setText("motocicletas");
  w->campo<QLineEdit>("txtDCHda")->setText("X");
  w->CargaModeloHacienda(0);
  EXPECT_EQ(txt(*w, "txtDCHda"), "X");
  w->CargaModeloHacienda(999);  // no such model: the make alone decides
  EXPECT_EQ(txt(*w, "txtDCHda"), "MOTO");
  w->campo<QLineEdit>("txtMarca")->setText("");
  w->CargaModeloHacienda(102);
  EXPECT_EQ(txt(*w, "txtMarca"), "MOTOCICLETAS");
  EXPECT_EQ(txt(*w, "txtDCHda"), "MOTO");
}

TEST_P(Hacienda, TheTypeApprovalFillOpensTheCatalogueApproximatelyWhileThereIsNoValue) {
  e->principal().execute(
      "INSERT INTO CodITV (Itv_Cod, Itv_Marca, Itv_Modelo, Itv_Plazas, Itv_PlazasPie) VALUES ('ABC12345C', 'VOLKSWAGEN', "
      "'GOLF', '5', '0')");
  auto w = ventana(GetParam());
  w->campo<TnControl::txtNum>("txtTipo")->setValue(1);
  w->campo<QLineEdit>("txtCITV")->setText("ABC12345C");
  grid_prueba::tecla(w->campo("txtCITV"), Qt::Key_Return);
  ASSERT_EQ(llamadas.size(), 1u);
  EXPECT_EQ(llamadas[0].marca, "VOLKSWAGEN");
  EXPECT_EQ(llamadas[0].modelo, "GOLF");
  EXPECT_TRUE(llamadas[0].aproximado);
  EXPECT_DOUBLE_EQ(num(*w, "txtValor"), 18500.5);
  // with a value the catalogue stays closed
  w->campo<QLineEdit>("txtMarca")->setText("");
  grid_prueba::tecla(w->campo("txtCITV"), Qt::Key_Return);
  EXPECT_EQ(llamadas.size(), 1u);
}

TEST_P(Hacienda, TheRegionalModelByTheCompanysPostcode) {
  struct Caso {
    const char* provincia;
    bool galicia;
    const char* modelo;  // nullptr: no regional list
    int filas;
  };
  const Caso casos[] = {{"45", false, "GOLF CM", 1}, {"27", true, " GOLF VARIANT", 1}, {"28", false, nullptr, 0}};
  for (const Caso& c : casos) {
    MMain::ProvinciaEmpresa = c.provincia;
    MMain::EmpresaEnGalicia = c.galicia;
    auto w = ventana(GetParam());
    w->campo<QLineEdit>("txtMarca")->setText("VOLKSWAGEN");
    w->cmdDCHda->click();
    EXPECT_TRUE(w->campo("txtDCHda")->isEnabled());
    EXPECT_TRUE(w->CmdSelecVeh->isEnabled());
    w->campo<QLineEdit>("txtDCHda")->setText("GOLF");
    int filas = -1;
    QString cabecera;
    if (c.modelo)
      grid_prueba::alMostrarse<FElegir>([&](FElegir* d) {
        filas = d->Dbgpri()->filas();
        cabecera = d->Cabecera;
        d->Dbgpri()->setRow(0);
        d->Elegir();
      });
    llamadas.clear();
    w->CmdSelecVeh->click();
    ASSERT_EQ(llamadas.size(), 1u);
    EXPECT_EQ(llamadas[0].modelo, "GOLF");
    EXPECT_FALSE(llamadas[0].aproximado);
    EXPECT_EQ(txt(*w, "txtDCHda"), c.modelo ? c.modelo : "GOLF") << c.provincia;
    if (c.modelo) {
      EXPECT_EQ(filas, c.filas) << c.provincia;
      EXPECT_EQ(cabecera, QString::fromUtf8("Selección Vehículos (AEAT)"));
    }
    EXPECT_EQ(w->focusWidget(), w->campo("txtDCHda")) << c.provincia;
  }
  // the Galician row records the national model it matches, over a former match
  EXPECT_EQ(e->valorPrincipal("SELECT Veh_CMar FROM VehiculosGA WHERE Veh_Cod = 501").toString(), "VW1");
  EXPECT_EQ(e->valorPrincipal("SELECT Veh_CNum FROM VehiculosGA WHERE Veh_Cod = 501").toString(), "0042");
}

TEST_P(Hacienda, ACancelledRegionalPickLeavesTheModel) {
  MMain::ProvinciaEmpresa = "45";
  auto w = ventana(GetParam());
  w->campo<QLineEdit>("txtMarca")->setText("VOLKSWAGEN");
  w->campo<QLineEdit>("txtDCHda")->setText("GOLF");
  grid_prueba::alMostrarse<FElegir>([](FElegir* d) { d->Cerrar(); });
  w->EligeModeloRegional("GOLF");
  EXPECT_EQ(txt(*w, "txtDCHda"), "GOLF");
  // a national model without regional rows: the list reports it, the model stays
  respuesta = 103;
  w->EligeModeloRegional("GOLF");
  EXPECT_EQ(txt(*w, "txtDCHda"), "GOLF");
}

TEST_P(Hacienda, ACatalogueWithoutItsTablesSaysSo) {
  const Variante v = GetParam();
  e->principal().execute("DROP TABLE Vehiculos");
  auto w = ventana(v);
  w->campo<QLineEdit>("txtMarca")->setText("MOTOCICLETAS");
  w->CargaModeloHacienda(101);
  const QString primera = QString::fromUtf8("No se ha podido completar el proceso de captura de datos del vehículo.\r\n");
  ASSERT_EQ(msgs.asked().size(), 1u);
  EXPECT_EQ(msgs.last().text, primera + QString::fromUtf8("Debe actualizar la tabla de vehículos para el año ") +
                                  (v == Variante::S ? "2006" : "2021") + ".");
  EXPECT_TRUE(txt(*w, "txtDCHda").isEmpty());  // nothing after the failure
  MMain::ProvinciaEmpresa = "45";
  w->EligeModeloRegional("GOLF");
  EXPECT_EQ(msgs.last().text, primera + QString::fromUtf8("Debe actualizar la tabla de vehículos para el año 2006."));
}

}  // namespace

namespace {

// A national catalogue of an older structure, without the model in the tax
// agency's table: the same message, alike on both engines.
TEST_F(Hacienda, ACatalogueWithoutAColumnSaysSo) {
  e->principal().execute("ALTER TABLE Vehiculos DROP COLUMN Veh_Hda");
  auto w = ventana(Variante::R);
  w->CargaModeloHacienda(101);
  ASSERT_EQ(msgs.asked().size(), 1u);
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("No se ha podido completar el proceso de captura de datos del "
                                                "vehículo.\r\nDebe actualizar la tabla de vehículos para el año 2021."));
}

}  // namespace

// While the catalogue window is not built, F4 and the magnifier of the make
// and "Seleccionar Vehículo" show its notice and change nothing.
TEST_P(Hacienda, WithoutTheCatalogueWindowItsNoticeIsShown) {
  frmRefer::frmVehiculos() = nullptr;
  MMain::ProvinciaEmpresa = "45";
  auto w = ventana(GetParam());
  w->campo<QLineEdit>("txtMarca")->setText("VW");
  w->cmdDCHda->click();
  w->campo<QLineEdit>("txtDCHda")->setText("X");
  const QString aviso = ui::TextoVentanaNoDisponible(QString::fromUtf8("Lista de Vehículos por Marcas."), "frmVehiculos");
  const std::vector<std::pair<const char*, std::function<void()>>> pasos = {
      {"F4", [&] { grid_prueba::tecla(w->campo("txtMarca"), Qt::Key_F4); }},
      {"lupa", [&] { Q_EMIT w->campo<TnControl::txtLetras>("txtMarca")->LupaClick(); }},
      {"Seleccionar", [&] { w->CmdSelecVeh->click(); }},
  };
  for (const auto& [nombre, paso] : pasos) {
    msgs.clear();
    paso();
    ASSERT_EQ(msgs.asked().size(), 1u) << nombre;
    EXPECT_EQ(msgs.last().text, aviso) << nombre;
    EXPECT_EQ(txt(*w, "txtDCHda"), "X") << nombre;
    EXPECT_EQ(txt(*w, "txtModTipo"), "") << nombre;
  }
}
