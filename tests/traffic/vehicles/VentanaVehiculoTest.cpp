// The vehicle window in its three variants, offscreen, through the message
// seam: opening and first activation, plate entry and pick lists, the record
// load, validation and save, the transport card, the coded lists, delete and
// exit, the vehicle card's work table; a screenshot of each variant.

#include "traffic/TraficoPrueba.h"
#include "db/RecordSave.h"
#include "foundation/ComunF12.h"
#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "invoicing/window/MenuDuderea.h"
#include "output/FrmLisCrN.h"
#include "traffic/vehicledata/frmImpVeh.h"
#include "traffic/vehicles/InicioVehiculos.h"
#include "traffic/vehicles/frmRefer.h"
#include "ui/GridPrueba.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/ElegirCodigos.h"
#include "ui/pickers/FElegir.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTabWidget>
#include <QTemporaryDir>
#include <memory>

namespace {

using testing_support::ScriptedMessages;
using trafico_prueba::Trafico;
using vehiculos::Variante;

const QString kCodigoItv = "ABC12345C";  // a type-approval code whose check character is right

const char* nombreDe(Variante v) { return vehiculos::Datos(v).nombre; }

struct Ventana : ::testing::Test {
  std::unique_ptr<Trafico> e = std::make_unique<Trafico>();
  ScriptedMessages msgs;

  void SetUp() override {
    msgs.allowUnscripted();
    e->principal().execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des, VehT_Tar) VALUES (1, 'TURISMO', 'N')");
    e->principal().execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des, VehT_Tar) VALUES (2, 'CAMION', 'S')");
  }
  void TearDown() override {
    if (FrmLisCrN::Existe()) FrmLisCrN::Instancia()->close();
    QApplication::processEvents();
    ElegirCodigos::Aperturas() = {};
  }

  std::unique_ptr<frmRefer> ventana(Variante v, const QString& dato = {}) {
    auto w = std::make_unique<frmRefer>(v);
    w->Dato = dato;
    w->show();
    QApplication::processEvents();
    return w;
  }
  static TnControl::txtLetras* letras(frmRefer& w, const char* n) { return w.campo<TnControl::txtLetras>(n); }
  static TnControl::txtNum* num(frmRefer& w, const char* n) { return w.campo<TnControl::txtNum>(n); }
  static TnControl::txtFec* fec(frmRefer& w, const char* n) { return w.campo<TnControl::txtFec>(n); }
  static QComboBox* lista(frmRefer& w, const char* n) { return w.campo<QComboBox>(n); }
  static TnControl::TnCheck* marca(frmRefer& w, const char* n) { return w.campo<TnControl::TnCheck>(n); }
  static void carga(frmRefer& w, const QString& plate) {
    w.TxtCod->setText(plate);
    w.EnterMatricula();
  }
  // The fields whose emptiness asks or reminds at a save.
  static void completa(frmRefer& w, int tipo = 1) {
    num(w, "txtTipo")->setValue(tipo);
    letras(w, "txtCITV")->setText(kCodigoItv);
    letras(w, "txtITVTipo")->setText("T1");
    letras(w, "txtClasif")->setText("1000");
    letras(w, "txtEpi")->setText("01");
  }
  QStringList textos() const {
    QStringList t;
    for (const auto& r : msgs.asked()) t << r.text;
    return t;
  }
  QVariant columna(const QString& col, const QString& plate) {
    return e->valor("SELECT " + col + " FROM Referen WHERE Ref_cod = ?", {plate});
  }
  void guardado(const QString& plate, int tipo = 1, const QString& extra = {}, const QString& valores = {}) {
    e->bd().execute("INSERT INTO Referen (Ref_cod, Ref_TVeh, Ref_Mar" + extra + ") VALUES (?, ?, 'SEAT'" + valores + ")",
                    {plate, tipo});
  }
};

struct Vehiculos : Ventana, ::testing::WithParamInterface<Variante> {};

// ---- the variants -----------------------------------------------------------------------------------

TEST_P(Vehiculos, EachVariantHasItsCaptionTabsCommandsAndFieldRules) {
  const Variante v = GetParam();
  auto w = ventana(v);
  EXPECT_EQ(w->objectName(), nombreDe(v));
  const QStringList titulos = {QString::fromUtf8("Vehículos [Nuevo]"), QString::fromUtf8("Vehículos"),
                               QString::fromUtf8("Mantenimiento de vehículos")};
  EXPECT_EQ(w->windowTitle(), titulos[int(v)]);
  EXPECT_EQ(w->SSTab1->count(), v == Variante::R ? 4 : 5);
  EXPECT_EQ(w->SSTab1->tabText(0), v == Variante::S ? "&General" : QString::fromUtf8("&Vehículos"));
  EXPECT_EQ(w->SSTab2 != nullptr, v == Variante::S);
  EXPECT_EQ(w->TnTool1 != nullptr, v != Variante::S);
  EXPECT_EQ(w->cmdBorrar != nullptr, v == Variante::S);
  EXPECT_EQ(w->campo("txtCProvMatri") != nullptr, v != Variante::S);
  EXPECT_EQ(lista(*w, "cmbObs")->count(), v == Variante::S ? 6 : 8);
  EXPECT_EQ(vehiculos::Datos(v).obsAncha > 0, v == Variante::N);  // only frmReferN widens its observations
  EXPECT_EQ(letras(*w, "txtClaDirec")->maxLength(), v == Variante::S ? 4 : 3);
  EXPECT_EQ(letras(*w, "txtNumHomBase")->maxLength(), v == Variante::S ? 20 : 50);
  EXPECT_EQ(letras(*w, "txtClaveITV")->toolTip().endsWith(v == Variante::R ? "(A, B, C ó D)" : "(A, B, C y O)"),
            true);
  EXPECT_EQ(marca(*w, "chkFicITV")->text(),
            v == Variante::N ? "Ficha de ITV nueva? " : "Es Ficha de ITV nueva? ");
  // waiting for a plate: every bound field disabled, only exit, card tab off
  EXPECT_FALSE(letras(*w, "txtMarca")->isEnabled());
  EXPECT_TRUE(w->TxtCod->isEnabled());
  EXPECT_FALSE(w->SSTab1->isTabEnabled(2));
  EXPECT_FALSE(w->GrabarHabilitado());
  if (w->TnTool1) {
    EXPECT_TRUE(w->TnTool1->BotonActivo(15));
    EXPECT_FALSE(w->TnTool1->BotonActivo(4));
  }
  EXPECT_TRUE(trafico_prueba::pantallazo(*w, QString("vehiculo-%1.png").arg(nombreDe(v))));
}

// ---- opening, activation, exit -----------------------------------------------------------------------------

TEST_P(Vehiculos, DatoLoadsAtTheFirstActivationOnlyAndExitClosesAtOnce) {
  guardado("1234BCD");
  auto w = ventana(GetParam(), "1234BCD");
  EXPECT_EQ(letras(*w, "txtMarca")->text(), "SEAT");
  EXPECT_FALSE(w->TxtCod->isEnabled());
  EXPECT_FALSE(w->Nuevo);
  EXPECT_EQ(w->MatriculaCargada, "1234BCD");
  letras(*w, "txtMarca")->setText("OTRA");
  w->hide();
  w->show();  // a child window closed: nothing is loaded again
  QApplication::processEvents();
  EXPECT_EQ(letras(*w, "txtMarca")->text(), "OTRA");
  // opened with Dato: the first exit closes
  grid_prueba::tecla(w.get(), Qt::Key_Escape);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->result(), QDialog::Rejected);
}

TEST_P(Vehiculos, ANewPlateUnderDatoStartsANewVehicle) {
  auto w = ventana(GetParam(), "9999ZZZ");
  EXPECT_TRUE(w->Nuevo);
  EXPECT_TRUE(w->TxtCod->isEnabled());
  EXPECT_EQ(w->TxtCod->text(), "9999ZZZ");
  EXPECT_TRUE(letras(*w, "txtMarca")->isEnabled());
  EXPECT_EQ(lista(*w, "CmbCom")->currentIndex(), 0);
  EXPECT_TRUE(w->GrabarHabilitado());
  if (w->cmdBorrar) {
    EXPECT_FALSE(w->cmdBorrar->isEnabled());
  }
  if (w->TnTool1) {
    EXPECT_FALSE(w->TnTool1->BotonActivo(4));
  }
}

TEST_P(Vehiculos, ExitLeavesTheVehicleFirstAndClosesSecondWithoutDato) {
  const Variante v = GetParam();
  guardado("1234BCD");
  auto w = ventana(v);
  carga(*w, "1234BCD");
  w->Salir();
  if (v == Variante::S) {
    EXPECT_FALSE(w->isVisible());  // frmReferS closes at once
    return;
  }
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->TxtCod->text().isEmpty());
  EXPECT_TRUE(w->TxtCod->isEnabled());
  EXPECT_FALSE(letras(*w, "txtMarca")->isEnabled());
  w->Salir();
  EXPECT_FALSE(w->isVisible());
}

TEST_P(Vehiculos, PageDownSavesOnlyWhileSaveIsEnabled) {
  auto w = ventana(GetParam());
  grid_prueba::tecla(w->TxtCod, Qt::Key_PageDown);  // waiting: nothing happens
  EXPECT_TRUE(msgs.asked().empty());
  carga(*w, "5555BBB");
  completa(*w);
  grid_prueba::tecla(letras(*w, "txtMarca"), Qt::Key_PageDown);
  EXPECT_EQ(e->cuenta("Referen"), 1);
  EXPECT_TRUE(w->TxtCod->text().isEmpty());  // no Tag, no Dato: cleared for the next plate
}

TEST_P(Vehiculos, EnterInTheLastFieldsSavesAndF12WithoutImportLeavesThePlate) {
  const Variante v = GetParam();
  auto w = ventana(v);
  // F12: the import window left without a vehicle changes nothing
  w->TxtCod->setText("12AB");
  bool importa = false;
  grid_prueba::alMostrarse<frmImpVeh>([&](frmImpVeh* d) {
    importa = true;
    d->reject();
  });
  grid_prueba::tecla(w->TxtCod, Qt::Key_F12);
  EXPECT_TRUE(importa);
  EXPECT_EQ(w->TxtCod->text(), "12AB");
  EXPECT_FALSE(letras(*w, "txtMarca")->isEnabled());
  // Enter in the year of manufacture, and in the variant's own last field, saves
  const char* ultimo = v == Variante::S ? "txtMaSerBas" : v == Variante::N ? "txtFecUTrans" : "txtVTasa";
  int n = 0;
  for (const char* campo : {"tAnoFab", ultimo}) {
    carga(*w, QString("ENTER%1").arg(++n));
    completa(*w);
    grid_prueba::tecla(w->campo(campo), Qt::Key_Return);
    EXPECT_EQ(e->cuenta("Referen"), n) << campo;
  }
}

TEST_F(Ventana, CreaVehiculoOpensTheVariantOfTheCompanyAndClosesAfterTheSave) {
  vehiculos::InstalaVentanas();
  for (bool ampliada : {true, false}) {
    MMain::FichaVehiculoAmpliada = ampliada;
    const QString plate = ampliada ? "1111AAA" : "2222BBB";
    TnControl::txtLetras campo;
    campo.setText(plate);
    QString visto;
    bool cargadoAntes = true;
    grid_prueba::alMostrarse<frmRefer>([&](frmRefer* w) {
      visto = w->objectName();
      cargadoAntes = letras(*w, "txtMarca")->isEnabled();  // nothing loaded until Enter
      EXPECT_EQ(w->TxtCod->text(), plate);
      EXPECT_EQ(w->property("Tag").toString(), "SoloUno");
      grid_prueba::tecla(w->TxtCod, Qt::Key_Return);
      EXPECT_TRUE(w->Nuevo);
      completa(*w);
      w->GrabaDatosVehiculo();
    });
    msgs.button(seam::Yes);  // " El Vehículo Especificado No Existe. ¿ Desea Crearlo ?"
    EXPECT_EQ(ComunF::CreaVehiculo(&campo), plate);
    EXPECT_EQ(visto, ampliada ? "frmReferN" : "Frmrefer");
    EXPECT_FALSE(cargadoAntes);
  }
  MMain::FichaVehiculoAmpliada = false;
  EXPECT_EQ(e->cuenta("Referen"), 2);
  EXPECT_TRUE(Duderea::AperturasMenu().Registradas.contains("frmReferS"));
  EXPECT_TRUE(Duderea::AperturasMenu().Registradas.contains("frmReferN"));
  EXPECT_TRUE(Duderea::AperturasMenu().Registradas.contains("Frmrefer"));
}

// ---- delete ---------------------------------------------------------------------------------------------

TEST_P(Vehiculos, AUsedVehicleIsNotDeletedAndAFreeOneLeavesItsCard) {
  const Variante v = GetParam();
  guardado("1234BCD");
  guardado("5678CDF");
  e->bd().execute("INSERT INTO Expedien (Exp_num, Exp_ref) VALUES (12, '1234BCD')");
  e->bd().execute("INSERT INTO FichaITV (Matricula, ClaveITV, ValorClave, Orden) VALUES ('5678CDF', 'K', 'V', 1)");
  e->bd().execute("INSERT INTO VehTarj (VTar_cod, VTar_Clase) VALUES ('5678CDF', 'MDP')");
  auto w = ventana(v);
  carga(*w, "1234BCD");
  msgs.button(seam::Yes);
  w->Borrar();
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("El Vehículo no se puede borrar. \r\nSe esta utilizando en el "
                                                "Expediente: 12"));
  EXPECT_EQ(e->cuenta("Referen WHERE Ref_cod = '1234BCD'"), 1);
  EXPECT_TRUE(w->isVisible());
  // named as the previous vehicle of a registration
  guardado("5555XYZ");
  e->bd().execute("INSERT INTO DocMat (Mat_Exp, Mat_MatVAnt) VALUES (34, '5555XYZ')");
  EXPECT_FALSE((msgs.button(seam::Yes), ComunF12::BorraVehiculo("5555XYZ")));
  EXPECT_TRUE(msgs.last().text.endsWith("Expediente: 34"));
  EXPECT_EQ(e->cuenta("Referen WHERE Ref_cod = '5555XYZ'"), 1);
  w->LimpiaVehiculo();
  carga(*w, "5678CDF");
  msgs.button(seam::No);
  w->Borrar();  // No: nothing happens
  EXPECT_EQ(e->cuenta("Referen WHERE Ref_cod = '5678CDF'"), 1);
  msgs.button(seam::Yes);
  w->Borrar();
  EXPECT_EQ(e->cuenta("Referen WHERE Ref_cod = '5678CDF'"), 0);
  EXPECT_EQ(e->cuenta("FichaITV"), 0);
  EXPECT_EQ(e->cuenta("VehTarj"), 1);
  EXPECT_EQ(w->isVisible(), v != Variante::S);
  if (v != Variante::S) {
    EXPECT_TRUE(w->TxtCod->isEnabled());
  }
}

// ---- plate entry --------------------------------------------------------------------------------------

TEST_F(Ventana, PickListsByEveryPlateByMakeAndByPatternThenASecondEnterLoads) {
  guardado("1234BCD");
  e->bd().execute("INSERT INTO Referen (Ref_cod, Ref_Mar) VALUES ('9000AAA', 'SEAR')");
  e->bd().execute("INSERT INTO Referen (Ref_cod, Ref_Mar) VALUES ('0001SEX', 'OPEL')");
  e->bd().execute("INSERT INTO Referen (Ref_cod, Ref_Mar) VALUES ('SE12345', 'AUDI')");
  auto w = ventana(Variante::N);
  struct Vista {
    QString cabecera;
    int orden = 0;
    QStringList columnas, filas;
  };
  auto mira = [&](const QString& elegir) {
    auto v = std::make_shared<Vista>();
    grid_prueba::alMostrarse<FElegir>([v, elegir](FElegir* d) {
      v->cabecera = d->Cabecera;
      v->orden = d->Orden;
      ui::grid::TnGrid* g = d->Dbgpri();
      for (int c = 0; c < g->modelo()->columnCount(); ++c)
        v->columnas << g->modelo()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
      int fila = -1;
      for (int r = 0; r < g->filas(); ++r) {
        v->filas << g->modelo()->texto(r, 0).trimmed();
        if (v->filas.back() == elegir) fila = r;
      }
      if (fila >= 0) {
        g->EntrarFilas();
        g->setRow(fila);
        d->Elegir();
      } else {
        d->Cerrar();
      }
    });
    return v;
  };
  // empty: every vehicle by plate; closed without a choice: nothing
  auto v = mira("");
  grid_prueba::tecla(w->TxtCod, Qt::Key_Return);
  EXPECT_EQ(v->cabecera, QString::fromUtf8("Selección de Matricula"));
  EXPECT_EQ(v->orden, 1);
  EXPECT_EQ(v->columnas, QStringList({"Matricula", "Marca", "modelo", "Mat Prov"}));
  EXPECT_EQ(v->filas, QStringList({"0001SEX", "1234BCD", "9000AAA", "SE12345"}));
  EXPECT_FALSE(letras(*w, "txtMarca")->isEnabled());
  // two characters: the makes that begin with them, sorted by make
  v = mira("1234BCD");
  w->TxtCod->setText("SE");
  grid_prueba::tecla(w->TxtCod, Qt::Key_Return);
  EXPECT_EQ(v->orden, 2);
  EXPECT_EQ(v->filas, QStringList({"9000AAA", "1234BCD"}));
  EXPECT_EQ(letras(*w, "txtMarca")->text(), "SEAT");
  w->LimpiaVehiculo();
  // a pattern: the plates that contain it; the choice is left, not loaded
  v = mira("1234BCD");
  grid_prueba::teclea(w->TxtCod, "%1234");
  EXPECT_EQ(w->TxtCod->text(), "%1234");
  grid_prueba::tecla(w->TxtCod, Qt::Key_Return);
  EXPECT_EQ(v->cabecera, QString::fromUtf8("Selección de Matriculas por descripción"));
  EXPECT_EQ(v->filas, QStringList({"SE12345", "1234BCD"}));  // by make
  EXPECT_EQ(w->TxtCod->text(), "1234BCD");
  EXPECT_FALSE(letras(*w, "txtMarca")->isEnabled());
  grid_prueba::tecla(w->TxtCod, Qt::Key_Return);
  EXPECT_EQ(letras(*w, "txtMarca")->text(), "SEAT");
  w->LimpiaVehiculo();
  // F2 on two digits: the plates that begin with them
  v = mira("");
  w->TxtCod->setText("12");
  grid_prueba::tecla(w->TxtCod, Qt::Key_F2);
  EXPECT_EQ(v->orden, 2);
  EXPECT_EQ(v->filas, QStringList({"1234BCD"}));
}

TEST_F(Ventana, ThePlateFieldRefusesTheHyphenKeepsPlusAndPercentAndTakesCapitals) {
  auto w = ventana(Variante::R);
  grid_prueba::teclea(w->TxtCod, "ab-1+%c.d");
  EXPECT_EQ(w->TxtCod->text(), "AB1+%CD");
  w->TxtCod->clear();
  grid_prueba::teclea(w->TxtCod, "12345678901");
  EXPECT_EQ(w->TxtCod->text(), "1234567890");
}

TEST_F(Ventana, TheHistoricCheckCountsYearNumbersFromTheReferenceDate) {
  const int y = QDate::currentDate().year();
  struct Caso {
    QVariant fcom, mat;
    bool habilitado;
  } casos[] = {
      {QDate(y - 25, 12, 31), QVariant(), true},        // December of that year counts from 1 January
      {QDate(y - 24, 1, 1), QDate(y - 40, 1, 1), false}, // the first registration decides
      {QVariant(), QDate(y - 30, 6, 1), true},          // else the current one
      {QVariant(), QVariant(), true},                   // both empty: the zero date
  };
  auto w = ventana(Variante::S);
  int i = 0;
  for (const Caso& c : casos) {
    const QString plate = QString("HIS%1").arg(i++);
    e->bd().execute("INSERT INTO Referen (Ref_cod, Ref_TVeh, Ref_FCom, Ref_Mat, Ref_Historico) VALUES (?, 1, ?, ?, 'S')",
                    {plate, c.fcom.isNull() ? QVariant(db::emptyDate()) : c.fcom,
                     c.mat.isNull() ? QVariant(db::emptyDate()) : c.mat});
    w->LimpiaVehiculo();
    carga(*w, plate);
    EXPECT_EQ(marca(*w, "chkHistorico")->isEnabled(), c.habilitado) << plate.toStdString();
    EXPECT_EQ(marca(*w, "chkHistorico")->isChecked(), c.habilitado) << plate.toStdString();
  }
  // the younger vehicle saves unticked
  w->LimpiaVehiculo();
  carga(*w, "HIS1");
  completa(*w);
  w->GrabaDatosVehiculo();
  EXPECT_EQ(columna("Ref_Historico", "HIS1").toString(), "N");
}

// ---- validation and save --------------------------------------------------------------------------------

TEST_P(Vehiculos, CategoryEpigraphAndStationByVariant) {
  const Variante v = GetParam();
  e->comun().execute("INSERT INTO EstacionITV (CodPro, CodEstacion, Estacion) VALUES ('28', '005', 'ITV MADRID')");
  auto w = ventana(v);
  carga(*w, "7777CCC");
  struct Caso {
    const char* campo;
    const char* valor;
    bool pasa;
  } casos[] = {
      {"txtClaDirec", "m1", false}, {"txtClaDirec", "M1G", v != Variante::S}, {"txtClaDirec", "L3E", true},
      {"txtClaDirec", "", true},    {"txtEpi", "10", false},                  {"txtEpi", "1", false},
      {"txtEpi", "05", true},       {"txtEpi", "", true},
  };
  for (const Caso& c : casos) {
    msgs.clear();
    letras(*w, c.campo)->setText(c.valor);
    EXPECT_EQ(w->ValidaDatosVehiculo(c.campo, false), c.pasa) << c.campo << " " << c.valor;
    if (!c.pasa) {
      EXPECT_TRUE(letras(*w, c.campo)->text().isEmpty());
      EXPECT_EQ(msgs.last().text, QString::fromUtf8(QString(c.campo) == "txtEpi"
                                                        ? "El Valor introducido para el Epígrafe no es correcto."
                                                        : "El Valor introducido para la Clasificación no es correcto."));
    }
  }
  // station 5 of province 28 is looked up as 005 and gives its name
  letras(*w, "txtCodEstITV")->setText("5");
  letras(*w, "txtProItv")->setText("28");
  EXPECT_TRUE(w->ValidaDatosVehiculo("txtCodEstITV", false));
  EXPECT_EQ(letras(*w, "txtCodEstITV")->text(), "005");
  EXPECT_EQ(letras(*w, "txtEstItv")->text(), "ITV MADRID");
  // without province, or province 0: the program's message, nothing else
  for (const char* p : {"", "0"}) {
    msgs.clear();
    letras(*w, "txtProItv")->setText(p);
    EXPECT_FALSE(w->ValidaDatosVehiculo("txtCodEstITV", false));
    EXPECT_EQ(msgs.last().text, QString::fromUtf8("Debe seleccionar la provincia de la estación de ITV."));
  }
  // a provisional plate equal to the plate but for letter case
  letras(*w, "txtMatProv")->setText("7777ccc");
  EXPECT_FALSE(w->ValidaDatosVehiculo("txtMatProv", false));
  EXPECT_TRUE(letras(*w, "txtMatProv")->text().isEmpty());
}

TEST_P(Vehiculos, TheWholeRecordCheckAsksWhatTheVariantAsks) {
  const Variante v = GetParam();
  auto w = ventana(v);
  carga(*w, "8888DDD");
  num(*w, "txtTipo")->setValue(1);
  letras(*w, "txtClasif")->setText("1000");
  letras(*w, "txtEpi")->setText("01");
  letras(*w, "txtNive")->setText("VF1AAAA");
  const QString citv = QString::fromUtf8("El Codigo de I.T.V. Esta vacio, \r\n\r\n¿Desea continuar de todas Formas?");
  const QString tipo = QString::fromUtf8(
      "El campo Tipo es obligatorio para la matriculación debería cubrirlo. \r\n\r\n¿Desea continuar de todas Formas?");
  if (v == Variante::N) {
    // neither the empty type-approval code nor, with txtNive, the empty card type is asked
    w->GrabaDatosVehiculo();
    EXPECT_TRUE(msgs.asked().empty()) << textos().join('|').toStdString();
    EXPECT_EQ(e->cuenta("Referen"), 1);
    // with txtNive empty the card type is asked; No writes nothing
    carga(*w, "8888EEE");
    completa(*w);
    letras(*w, "txtITVTipo")->clear();
    msgs.button(seam::No);
    w->GrabaDatosVehiculo();
    EXPECT_EQ(textos(), QStringList({tipo}));
    EXPECT_EQ(e->cuenta("Referen"), 1);
  } else {
    // the empty type-approval code is asked; No writes nothing
    msgs.button(seam::No);
    w->GrabaDatosVehiculo();
    EXPECT_EQ(textos(), QStringList({citv}));
    EXPECT_EQ(e->cuenta("Referen"), 0);
    // the empty card type is asked even with txtNive
    msgs.clear();
    letras(*w, "txtCITV")->setText(kCodigoItv);
    msgs.button(seam::No);
    w->GrabaDatosVehiculo();
    EXPECT_EQ(textos(), QStringList({tipo}));
    EXPECT_EQ(e->cuenta("Referen"), 0);
    msgs.clear();
    msgs.button(seam::Yes);
    w->GrabaDatosVehiculo();
    EXPECT_EQ(e->cuenta("Referen"), 1);
  }
  EXPECT_EQ(columna("Ref_AnoVal", "8888DDD").toInt(), QDate::currentDate().year());
  EXPECT_EQ(columna("Ref_Plomo", "8888DDD").toString(), "S");
}

TEST_P(Vehiculos, RemindersAndThePlateWarningNeverStopTheSave) {
  const Variante v = GetParam();
  auto w = ventana(v);
  carga(*w, "AB 12-3");
  completa(*w);
  letras(*w, "txtClasif")->clear();
  letras(*w, "txtEpi")->clear();
  w->GrabaDatosVehiculo();
  QStringList esperado = {QString::fromUtf8("La matrícula no debe llevar espacios ni guiones."),
                          QString::fromUtf8("RECUERDE:\r\n\r\nLa clasificación es imprescindible en la transmisión "
                                            "telemática, debería cubrirlo.\r\n\r\n")};
  if (v != Variante::S)
    esperado << QString::fromUtf8(
        "RECUERDE:\r\n\r\nEl epígrafe es necesario para el calculo del gravamen, debería cubrirlo.\r\n\r\n");
  EXPECT_EQ(textos(), esperado);
  EXPECT_EQ(e->cuenta("Referen"), 1);
}

TEST_P(Vehiculos, TheSaveWritesChecksAsSNAndCopiesTheExpiryToTheRegistrations) {
  const Variante v = GetParam();
  e->bd().execute("INSERT INTO DocMat (Mat_Exp, Mat_Ref) VALUES (1, '3333FFF')");
  e->bd().execute("INSERT INTO DocMat (Mat_Exp, Mat_Ref) VALUES (2, '3333FFF')");
  auto w = ventana(v, "3333FFF");
  completa(*w);
  marca(*w, "ChkExcPeso")->setChecked(true);
  fec(*w, "txtFEDR")->setValue(QDate(2027, 3, 31));
  w->GrabaDatosVehiculo();
  EXPECT_FALSE(w->isVisible());  // opened with Dato: closes after the save
  EXPECT_EQ(columna("Ref_ExcPeso", "3333FFF").toString(), "S");
  EXPECT_EQ(columna("Ref_RenItv", "3333FFF").toString(), "N");
  auto caducidad = [&](int exp) {
    return e->valor("SELECT Mat_FCadITV FROM DocMat WHERE Mat_Exp = ?", {exp}).toDate();
  };
  EXPECT_EQ(caducidad(1), QDate(2027, 3, 31));
  EXPECT_EQ(caducidad(2), QDate(2027, 3, 31));
  // an update without expiry leaves the documents as they are
  auto w2 = ventana(v, "3333FFF");
  EXPECT_FALSE(w2->Nuevo);
  EXPECT_TRUE(marca(*w2, "ChkExcPeso")->isChecked());
  fec(*w2, "txtFEDR")->clear();
  completa(*w2);
  w2->GrabaDatosVehiculo();
  EXPECT_EQ(caducidad(2), QDate(2027, 3, 31));
  EXPECT_EQ(e->cuenta("Referen"), 1);
}

TEST_F(Ventana, AFailedSaveWritesNothingAndTheNextSaveInsertsTheRowOnce) {
  auto w = ventana(Variante::R);
  carga(*w, "4444GGG");
  completa(*w);
  fec(*w, "txtFEDR")->setValue(QDate(2027, 1, 15));
  e->bd().execute("ALTER TABLE DocMat RENAME TO DocMatFuera");
  w->GrabaDatosVehiculo();
  EXPECT_EQ(msgs.count(seam::Request::Kind::Error), 1);
  EXPECT_EQ(e->cuenta("Referen"), 0);  // the row went with the failed transaction
  EXPECT_TRUE(w->Nuevo);
  EXPECT_EQ(w->TxtCod->text(), "4444GGG");
  e->bd().execute("ALTER TABLE DocMatFuera RENAME TO DocMat");
  w->GrabaDatosVehiculo();
  EXPECT_EQ(e->cuenta("Referen"), 1);
  EXPECT_FALSE(w->Nuevo);
}

TEST_F(Ventana, APlateRecordedElsewhereSinceTheLoadIsNotWrittenAgain) {
  auto w = ventana(Variante::N);
  carga(*w, "6666HHH");
  completa(*w);
  letras(*w, "txtMarca")->setText("MIA");
  guardado("6666hhh");  // another workstation, meanwhile
  w->GrabaDatosVehiculo();
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("Ya existe un vehículo con código: 6666HHH"));
  EXPECT_EQ(e->cuenta("Referen"), 1);
  EXPECT_EQ(columna("Ref_Mar", "6666HHH").toString(), "SEAT");
}

TEST_F(Ventana, TwoWindowsOnOneVehicleTheSecondSaveIsRefused) {
  guardado("1234BCD", 2);
  auto a = ventana(Variante::N, "1234BCD");
  auto b = ventana(Variante::R, "1234BCD");
  completa(*a, 2);
  completa(*b, 2);
  letras(*a, "txtMarca")->setText("PRIMERA");
  letras(*b, "txtMarca")->setText("SEGUNDA");
  a->GrabaDatosVehiculo();
  EXPECT_FALSE(a->isVisible());
  msgs.clear();
  b->GrabaDatosVehiculo();
  EXPECT_EQ(textos(), QStringList({db::textoModificadoPorOtro(QString::fromUtf8("El vehículo 1234BCD"),
                                                              {QString::fromUtf8("Marca del vehículo Completado")})}));
  EXPECT_TRUE(b->isVisible());
  EXPECT_EQ(columna("Ref_Mar", "1234BCD").toString(), "PRIMERA");
  // A window that changed another field keeps what the first one saved.
  auto d = ventana(Variante::N, "1234BCD");
  completa(*d, 2);
  e->bd().execute("UPDATE Referen SET Ref_Mar = 'DE OTRO PUESTO' WHERE Ref_cod = '1234BCD'");
  letras(*d, "txtModTipo")->setText("IBIZA ROJO");
  msgs.clear();
  d->GrabaDatosVehiculo();
  EXPECT_TRUE(textos().isEmpty()) << textos().join("|").toStdString();
  EXPECT_EQ(columna("Ref_Mar", "1234BCD").toString(), "DE OTRO PUESTO");
  EXPECT_EQ(columna("Ref_ModTipo", "1234BCD").toString(), "IBIZA ROJO");
  e->bd().execute("UPDATE Referen SET Ref_Mar = 'PRIMERA' WHERE Ref_cod = '1234BCD'");
  // a card written elsewhere since the load counts too
  auto c = ventana(Variante::S, "1234BCD");
  e->bd().execute("INSERT INTO VehTarj (VTar_cod, VTar_Clase) VALUES ('1234BCD', 'MDP')");
  letras(*c, "txtMarca")->setText("TERCERA");
  c->GrabaDatosVehiculo();
  EXPECT_EQ(columna("Ref_Mar", "1234BCD").toString(), "PRIMERA");
}

// A refusal names each field the save writes by the caption the variant
// shows for it: its label, or a check box's own text.
TEST_P(Vehiculos, EveryFieldTheSaveWritesHasTheCaptionTheVariantShows) {
  const Variante v = GetParam();
  auto w = ventana(v);
  const auto titulos = w->Titulos();
  EXPECT_EQ(titulos.size(), vehiculos::CamposDe(v).size());
  QMap<QString, QString> por;
  for (const auto& [col, t] : titulos) {
    EXPECT_FALSE(t.isEmpty()) << col.toStdString();
    EXPECT_NE(t.toLower(), col.toLower());
    por.insert(col, t);
  }
  const bool s = v == Variante::S;
  EXPECT_EQ(por["Ref_Mar"], s ? QString::fromUtf8("Marca del vehículo") : QString::fromUtf8("Marca del vehículo Completado"));
  EXPECT_EQ(por["Ref_ModTipo"], QString::fromUtf8("Denominación Comercial"));
  EXPECT_EQ(por["Ref_ExcPeso"], "Exceso peso");
  EXPECT_EQ(por["Ref_AnoFab"], s ? QString::fromUtf8("Año de fabricación") : QString::fromUtf8("Año Fabricación"));
  EXPECT_EQ(por["Ref_Historico"], QString::fromUtf8("Es Vehículo Histórico"));
}

TEST_F(Ventana, AnEmptyPlateOnlyMovesTheFocus) {
  auto w = ventana(Variante::S);
  w->GrabaDatosVehiculo();
  EXPECT_TRUE(msgs.asked().empty());
  EXPECT_EQ(e->cuenta("Referen"), 0);
}

// ---- the clearing --------------------------------------------------------------------------------------

TEST_P(Vehiculos, AClearingStartsTheNextVehicleWithoutTicksOrCard) {
  guardado("1234BCD", 2);
  e->bd().execute("INSERT INTO VehTarj (VTar_cod, VTar_Clase, VTar_Jef, VTar_TAmbito) VALUES ('1234BCD', 'MDP', 'MADRID', 1)");
  auto w = ventana(GetParam());
  carga(*w, "1234BCD");
  EXPECT_TRUE(w->TieneTarjeta);
  EXPECT_EQ(w->cboClase->currentText(), "MDP");
  EXPECT_EQ(w->CmbAmbito->currentIndex(), 1);
  for (const char* c : {"ChkExcPeso", "ChkRenItv", "chkFicITV", "chkFicElectronica"}) marca(*w, c)->setChecked(true);
  w->LimpiaVehiculo();
  carga(*w, "NUEVA1");
  for (const char* c : {"ChkExcPeso", "ChkRenItv", "chkFicITV", "chkFicElectronica", "chkHistorico"})
    EXPECT_FALSE(marca(*w, c)->isChecked()) << c;
  EXPECT_TRUE(w->cboClase->currentText().isEmpty());
  EXPECT_TRUE(w->txtJefatura->text().isEmpty());
  EXPECT_EQ(w->CmbAmbito->currentIndex(), -1);
  EXPECT_FALSE(w->TieneTarjeta);
  EXPECT_FALSE(w->SSTab1->isTabEnabled(2));
}

// ---- transport card -------------------------------------------------------------------------------------

TEST(TarjetaTransporte, CertificateNoticeAndLoad) {
  struct Caso {
    const char* plazas;
    double masa, carga;
    int cuenta;
    bool aviso;
  } casos[] = {
      {"10", 0, 0, 10, true},         {"9", 6000, 3600, 9, false},  {"5/12", 0, 0, 12, true},
      {"12/5", 0, 0, 5, false},       {"5", 6001, 3501, 5, true},   {"5", 7000, 3500, 5, false},
      {"", 0, 0, 0, false},           {"/", 0, 0, 0, false},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(vehiculos::PlazasCertificado(c.plazas), c.cuenta) << c.plazas;
    EXPECT_EQ(!vehiculos::AvisoCertificado(c.plazas, c.masa, c.carga).isEmpty(), c.aviso) << c.plazas;
  }
  EXPECT_EQ(vehiculos::AvisoCertificado("5", 16001, 3501),
            QString::fromUtf8("Este Vehículo necesita Certificado de trasnportes\r\n\r\nNº de Plazas: 5\r\n"
                              "P.M.A.: 16.001\r\nCarga: 3.501\r\n"));
  EXPECT_EQ(vehiculos::CalculaCarga(1800, 1200), 600);
  EXPECT_EQ(vehiculos::CalculaCarga(1800, 0), 0);
  EXPECT_EQ(vehiculos::CalculaCarga(1200, 1200), 0);
  EXPECT_EQ(vehiculos::NombreAmbito(-1), "$/");
  EXPECT_EQ(vehiculos::NombreAmbito(0), "$/");
  EXPECT_EQ(vehiculos::NombreAmbito(7), QString::fromUtf8("Autonómico Superligero"));
}

TEST_P(Vehiculos, TheCardIsValidatedWrittenOnceAndReadBack) {
  e->bd().execute("INSERT INTO VehTarj (VTar_cod, VTar_Clase) VALUES ('OTRA1', 'MPC')");
  e->bd().execute("INSERT INTO VehTarj (VTar_cod, VTar_Clase) VALUES ('OTRA2', 'MDP')");
  e->bd().execute("INSERT INTO VehTarj (VTar_cod, VTar_Clase) VALUES ('OTRA3', 'MPC')");
  auto w = ventana(GetParam());
  QStringList clases;
  for (int i = 0; i < w->cboClase->count(); ++i) clases << w->cboClase->itemText(i);
  EXPECT_EQ(clases, QStringList({"MDP", "MPC"}));
  carga(*w, "1234BCD");
  completa(*w, 2);
  w->TieneTarjeta = true;  // the type with a card, as the type's entry sets it
  w->SSTab1->setTabEnabled(2, true);
  // the scope "0 - " with a class: refused, nothing written
  w->cboClase->setEditText("MDP");
  w->CmbAmbito->setCurrentIndex(0);
  w->GrabaDatosVehiculo();
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("Debe elegir un ambito."));
  EXPECT_EQ(w->SSTab1->currentIndex(), 2);
  EXPECT_EQ(e->cuenta("Referen"), 0);
  // a scope without a class: refused
  w->cboClase->setEditText("");
  w->CmbAmbito->setCurrentIndex(3);
  w->GrabaDatosVehiculo();
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("Debe elegir una clase."));
  EXPECT_EQ(e->cuenta("Referen"), 0);
  // a class, no scope, the four required values: saved with -1 and "$/"
  w->cboClase->setEditText("MDP");
  w->CmbAmbito->setCurrentIndex(-1);
  w->txtFExpe->setValue(QDate(2024, 1, 10));
  w->txtJefatura->setText("O'DONNELL");
  w->txtFPres->setValue(QDate(2024, 1, 5));
  w->txtFCad->setValue(QDate(2029, 1, 10));
  w->Txtnotas->setText("l'any");
  w->txtVisMes->setValue(3);
  w->txtVisAno->setValue(2026);
  msgs.clear();
  w->GrabaDatosVehiculo();
  EXPECT_TRUE(msgs.asked().empty()) << textos().join('|').toStdString();
  EXPECT_EQ(e->cuenta("Referen"), 1);
  EXPECT_EQ(e->valor("SELECT VTar_TAmbito FROM VehTarj WHERE VTar_cod = '1234BCD'").toInt(), -1);
  EXPECT_EQ(e->valor("SELECT VTar_Ambito FROM VehTarj WHERE VTar_cod = '1234BCD'").toString(), "$/");
  EXPECT_EQ(e->valor("SELECT VTar_Jef FROM VehTarj WHERE VTar_cod = '1234BCD'").toString(), "O'DONNELL");
  // the stored vehicle again: the card is read back, empty dates empty
  carga(*w, "1234BCD");
  EXPECT_TRUE(w->TieneTarjeta);
  EXPECT_EQ(w->cboClase->currentText(), "MDP");
  EXPECT_EQ(w->txtFCad->Value(), QDate(2029, 1, 10));
  EXPECT_TRUE(w->txtFComp->text().isEmpty());
  EXPECT_TRUE(w->txtFBaja->text().isEmpty());
  EXPECT_EQ(w->Txtnotas->text(), "l'any");
  EXPECT_EQ(w->txtVisMes->Value(), 3);
  EXPECT_EQ(w->CmbAmbito->currentIndex(), -1);
  // the next save updates the same row
  w->CmbAmbito->setCurrentIndex(5);
  w->GrabaDatosVehiculo();
  EXPECT_EQ(e->cuenta("VehTarj WHERE VTar_cod = '1234BCD'"), 1);
  EXPECT_EQ(e->valor("SELECT VTar_Ambito FROM VehTarj WHERE VTar_cod = '1234BCD'").toString(), "Provincial");
  EXPECT_EQ(e->valor("SELECT VTar_TAmbito FROM VehTarj WHERE VTar_cod = '1234BCD'").toInt(), 5);
}

TEST_F(Ventana, NoClassAndNoScopeSaveTheVehicleWithoutCard) {
  auto w = ventana(Variante::S);
  carga(*w, "1234BCD");
  completa(*w, 2);
  w->TieneTarjeta = true;
  w->GrabaDatosVehiculo();
  EXPECT_EQ(e->cuenta("Referen"), 1);
  EXPECT_EQ(e->cuenta("VehTarj"), 0);
}

// ---- lists ---------------------------------------------------------------------------------------------

TEST_P(Vehiculos, ListsStoreTheirCodeAndFindItAgain) {
  const Variante v = GetParam();
  auto w = ventana(v);
  carga(*w, "1234BCD");
  completa(*w);
  lista(*w, "cmbColor")->setCurrentIndex(6);    // "MA - Marrón"
  lista(*w, "CmbCom")->setCurrentIndex(3);      // "3  - Butano"
  lista(*w, "cmbFabricacion")->setCurrentIndex(2);  // "IM "
  lista(*w, "cmbTpAlimentacion")->setCurrentIndex(2);  // "B  - Bifuel"
  w->GrabaDatosVehiculo();
  EXPECT_EQ(columna("Ref_Color", "1234BCD").toString(), "MA");
  EXPECT_EQ(columna("Ref_com", "1234BCD").toString(), "3 ");
  EXPECT_EQ(columna("Ref_Fabricacion", "1234BCD").toString(), "IM ");
  EXPECT_EQ(columna("Ref_TPAlimentacion", "1234BCD").toString(), "B");
  EXPECT_EQ(e->cuenta("Referen WHERE Ref_CatEle = ''") + e->cuenta("Referen WHERE Ref_CatEle IS NULL"), 1);
  // stored in other letters and widths: the same items
  e->bd().execute("UPDATE Referen SET Ref_Color = 'ma', Ref_com = '3', Ref_Obser = '07'");
  carga(*w, "1234BCD");
  EXPECT_EQ(lista(*w, "cmbColor")->currentText(), QString::fromUtf8("MA - Marrón"));
  EXPECT_EQ(lista(*w, "CmbCom")->currentText(), "3  - Butano");
  EXPECT_EQ(lista(*w, "cmbFabricacion")->currentIndex(), 2);
  // "07" has no item in frmReferS; its save keeps it
  EXPECT_EQ(lista(*w, "cmbObs")->currentIndex(), v == Variante::S ? -1 : 7);
  w->GrabaDatosVehiculo();
  EXPECT_EQ(columna("Ref_Obser", "1234BCD").toString(), "07");
}

TEST_F(Ventana, TheFuelSwitchesTheElectricFieldsAndTheCategoryHelpOpens) {
  auto w = ventana(Variante::N);
  carga(*w, "1234BCD");
  auto* cat = lista(*w, "CmbCatEle");
  lista(*w, "CmbCom")->setCurrentIndex(2);
  EXPECT_TRUE(cat->isEnabled());
  EXPECT_EQ(cat->currentText(), QString::fromUtf8("0 - BEV - Vehiculo Eléctrico de Batería"));
  num(*w, "txtAutEle")->setValue(300);
  cat->setCurrentIndex(1);
  completa(*w);
  w->GrabaDatosVehiculo();
  EXPECT_EQ(columna("Ref_CatEle", "1234BCD").toString(), "1 - PHEV");
  EXPECT_EQ(columna("Ref_AutEle", "1234BCD").toInt(), 300);
  carga(*w, "1234BCD");
  EXPECT_EQ(cat->currentIndex(), 1);
  lista(*w, "CmbCom")->setCurrentIndex(1);
  EXPECT_FALSE(cat->isEnabled());
  EXPECT_EQ(cat->currentIndex(), -1);
  EXPECT_EQ(num(*w, "txtAutEle")->Value(), 0);

  QTemporaryDir programa;
  QDir().mkpath(programa.path() + "/Vazide");
  QFile f(programa.path() + "/Vazide/Clasificacion vehiculos.pdf");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("%PDF-1.4\n");
  f.close();
  MMain::RutaPrograma = programa.path();
  QString abierto;
  auto previo = ModPdf::Visor();
  ModPdf::Visor() = [&](const QString& d) { abierto = d; };
  Q_EMIT letras(*w, "txtClaDirec")->LupaClick();
  ModPdf::Visor() = previo;
  MMain::RutaPrograma.clear();
  EXPECT_TRUE(abierto.endsWith("Clasificacion vehiculos.pdf")) << abierto.toStdString();
  EXPECT_TRUE(abierto.contains("Vazide"));
}

// ---- print ----------------------------------------------------------------------------------------------

TEST_F(Ventana, ThePrintFillsTheWorkstationsTableWithOptionalClientAndHolder) {
  e->principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_Prin) "
                         "VALUES ('11111111H', 1, 'GARCIA', 'LOPEZ', 'ANA', 'S')");
  e->bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli) VALUES (5, '11111111H', 1)");
  e->bd().execute("INSERT INTO Referen (Ref_cod, Ref_TVeh, Ref_Mar, Ref_com, Ref_Obser, Ref_Cli, Ref_Tit) "
                  "VALUES ('1234BCD', 1, 'SEAT', '1 ', '02', '5', '77')");
  e->bd().execute("INSERT INTO Referen (Ref_cod, Ref_TVeh, Ref_Mar, Ref_com) VALUES ('SOLO1', 1, 'OPEL', '6 ')");
  EXPECT_EQ(frmRefer::TablaFicha(), "PC01FicITV");
  struct Caso {
    const char* plate;
    const char* carburante;
    const char* observaciones;
    const char* cliente;
  } casos[] = {{"1234BCD", "GASOLINA", "Vehíc Todo Terreno", "GARCIA LOPEZ ANA"},
               {"SOLO1", "SIN TRACCION", "", "  "}};
  for (const Caso& c : casos) {
    auto w = ventana(Variante::N);
    carga(*w, c.plate);
    ASSERT_TRUE(w->TnTool1->BotonActivo(6));
    w->TnTool1->Pulsa(6);
    EXPECT_FALSE(w->isVisible());  // the window closes; the preview belongs to the opener
    EXPECT_EQ(e->cuenta("PC01FicITV"), 1) << c.plate;
    EXPECT_EQ(e->valor("SELECT Carburante FROM PC01FicITV").toString(), c.carburante);
    EXPECT_EQ(e->valor("SELECT Observaciones FROM PC01FicITV").toString().trimmed(), QString::fromUtf8(c.observaciones));
    EXPECT_EQ(e->valor("SELECT cliente FROM PC01FicITV").toString(), c.cliente);
    EXPECT_EQ(e->valor("SELECT VehT_Des FROM PC01FicITV").toString(), "TURISMO");
  }
  EXPECT_EQ(e->valor("SELECT Titular FROM PC01FicITV").toString(), "  ");
}

INSTANTIATE_TEST_SUITE_P(Variantes, Vehiculos, ::testing::Values(Variante::S, Variante::N, Variante::R),
                         [](const auto& i) { return std::string(nombreDe(i.param)); });

}  // namespace
