// The shared vehicle catalogues: vehicle types, the tax agency's classes and
// the inspection stations, their rules and their windows offscreen.

#include "traffic/Inicio.h"
#include "traffic/vehicledata/EstacionItv.h"
#include "traffic/vehicledata/FrmGestItv.h"
#include "traffic/vehicledata/FrmManVeh.h"
#include "traffic/vehicledata/Tipveh.h"
#include "traffic/vehicledata/VehTipo.h"
#include "traffic/vehicledata/frmVehTipo.h"
#include "TraficoPrueba.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/ElegirCodigos.h"
#include "traffic/documents/ImpresionGuardada.h"

#include <QFrame>
#include <QApplication>
#include <QTimer>

namespace {

using testing_support::ScriptedMessages;
using trafico_prueba::Trafico;

void tipo(Trafico& e, int cod, const QString& des, const QString& clave = "", const QString& tar = "N") {
  e.principal().execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des, VehT_Clave, VehT_Tar) VALUES (?,?,?,?)",
                        {cod, des, clave, tar});
}

TEST(VehTipo, AddProposesTheNextNumberAndRefusesNumbersOutOfRangeOrTaken) {
  Trafico e;
  frmVehTipoLogica l(e.principal());
  l.CargaLista();
  l.Anadir();
  EXPECT_EQ(l.TxtCod, "1");  // an empty table
  tipo(e, 7, "TURISMO");
  tipo(e, 255, "ULTIMO");
  l.Cancela();
  l.CargaLista();
  l.Anadir();
  EXPECT_EQ(l.TxtCod, "256");
  l.Txtdes = "NUEVO";
  ScriptedMessages msgs;
  bool cerrar = true;
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.Grabar(cerrar));
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("El código introducido no es válido"));
  for (const char* malo : {"", "0", "abc", "300"}) {
    l.TxtCod = malo;
    msgs.button(seam::Ok);
    EXPECT_FALSE(l.ValidaCampos(1, false)) << malo;
  }
  l.TxtCod = "7";
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.ValidaCampos(1, false));
  EXPECT_EQ(msgs.last().text, QString::fromUtf8(" El Código: 7  Ya Existe. Imposible añadir."));
  l.TxtCod = "8";
  l.Txtdes = " ";
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.Grabar(cerrar));
  EXPECT_EQ(msgs.last().text, QString::fromUtf8(" La descripción del Tipo de Vehículo no puede quedar en blanco"));
  EXPECT_EQ(msgs.last().style, 16);
  l.Txtdes = "FURGONETA";
  l.txtTar = "s";
  EXPECT_TRUE(l.Grabar(cerrar));
  EXPECT_FALSE(cerrar);
  EXPECT_EQ(e.valorPrincipal("SELECT VehT_Tar FROM VehTipo WHERE VehT_Cod = 8").toString(), "S");
  EXPECT_EQ(l.Lista()[l.Actual()].cod, 8);
  // Modifying keeps the number.
  ASSERT_TRUE(l.Modificar());
  EXPECT_FALSE(l.codEditable);
  l.Txtdes = "FURGON";
  EXPECT_TRUE(l.Grabar(cerrar));
  EXPECT_EQ(e.valorPrincipal("SELECT VehT_Des FROM VehTipo WHERE VehT_Cod = 8").toString(), "FURGON");
  EXPECT_TRUE(frmVehTipoLogica::AceptaTarjeta('n'));
  EXPECT_FALSE(frmVehTipoLogica::AceptaTarjeta('x'));
}

TEST(VehTipo, SituarseByNumberOrDescription) {
  Trafico e;
  for (auto [c, d] : {std::pair{3, "MOTO"}, std::pair{7, "TURISMO"}, std::pair{9, "CAMION"}, std::pair{12, "REMOLQUE"}})
    tipo(e, c, d);
  frmVehTipoLogica l(e.principal());
  l.CargaLista();
  struct Caso {
    const char* respuesta;
    int cod;
  } casos[] = {{"7", 7}, {"8", 9}, {"7,9", 7}, {"300", 12}, {"mion", 9}, {"ZZZ", 12}};
  for (const Caso& c : casos) EXPECT_EQ(l.Lista()[l.Situarse(c.respuesta)].cod, c.cod) << c.respuesta;
  ScriptedMessages msgs;
  msgs.button(seam::Ok);
  EXPECT_EQ(l.Situarse(""), -1);
  EXPECT_EQ(msgs.last().text, QString::fromUtf8(" No especificó ningún Código o descripción de Tipo de Vehículo, o "
                                                "bien no es correcto."));
}

TEST(VehTipo, TheClassFieldChecksTwoCharactersAndLeavesOneUnchecked) {
  Trafico e;
  e.principal().execute("INSERT INTO Tipveh (TV_Cod, TV_Des, TV_AEAT) VALUES ('40', 'TURISMO', 'TURISMOS')");
  frmVehTipoLogica l(e.principal());
  l.CargaLista();
  l.Anadir();
  TnControl::txtLetras campo;
  l.TxtClave = "40";
  EXPECT_TRUE(l.EnterClave(&campo));
  EXPECT_EQ(l.Txtdes, "TURISMO");
  ScriptedMessages msgs;
  msgs.button(seam::Ok);
  l.TxtClave = "99";
  EXPECT_FALSE(l.EnterClave(&campo));
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("La clave no coincide con ningún tipo de vehículo"));
  l.TxtClave = "4";
  EXPECT_TRUE(l.EnterClave(&campo));
  EXPECT_EQ(msgs.asked().size(), 1u);
}

TEST(VehTipo, ATypeUsedByAVehicleOfAnyCompanyIsNotDeleted) {
  Trafico e;
  tipo(e, 3, "MOTO");
  tipo(e, 4, "TURISMO");
  tipo(e, 5, "LIBRE");
  e.vehiculo("1234BCD", 3);
  e.otraEmpresa(8, "OTRA EMPRESA");
  {
    db::Connection otra(e.servidor.connectionString("TnEmp8"));
    otra.execute("INSERT INTO Referen (Ref_cod, Ref_TVeh) VALUES ('9999ZZZ', 4)");
  }
  frmVehTipoLogica l(e.principal());
  l.CargaLista();
  ScriptedMessages msgs;
  struct Caso {
    int fila;
    const char* empresa;
  } casos[] = {{0, "7 EMPRESA DE PRUEBA"}, {1, "8 OTRA EMPRESA"}};
  for (const Caso& c : casos) {
    msgs.button(seam::Yes).button(seam::Ok);
    l.setActual(c.fila);
    EXPECT_FALSE(l.Borrar());
    EXPECT_EQ(msgs.last().text,
              QString::fromUtf8(" El Tipo de Vehículo está asignado a algún Vehículo. ¡Imposible Eliminarlo. !\nEmpresa: ") +
                  c.empresa);
  }
  msgs.button(seam::No);
  l.setActual(2);
  EXPECT_FALSE(l.Borrar());
  msgs.button(seam::Yes);
  EXPECT_TRUE(l.Borrar());
  EXPECT_EQ(e.valorPrincipal("SELECT COUNT(*) FROM VehTipo").toInt(), 2);
}

// The pickers' creation: opened on number 12, the number locked, Save
// inserts it and closes; Esc closes without inserting.
TEST(VehTipo, AMissingTypeOfferedForCreationOpensTheWindowOnItsNumber) {
  Trafico e;
  impresion_guardada::ImpresionGuardada guarda;
  traffic::InstalaInicio();
  ScriptedMessages msgs;
  msgs.button(seam::Yes);
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<frmVehTipo*>(w); f && f->isVisible()) {
        EXPECT_EQ(f->TxtCod->text(), "12");
        EXPECT_TRUE(f->TxtCod->isReadOnly());
        EXPECT_TRUE(f->fraDat->isVisible());
        f->Txtdes->setText("REMOLQUE");
        f->txtTar->setText("N");
        f->Grabar();
      }
  });
  EXPECT_EQ(ComunF::CreaTipoVehiculo("12"), "12");
  EXPECT_EQ(e.valorPrincipal("SELECT VehT_Des FROM VehTipo WHERE VehT_Cod = 12").toString(), "REMOLQUE");
  msgs.button(seam::Yes);
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<frmVehTipo*>(w); f && f->isVisible()) f->Salir();
  });
  EXPECT_EQ(ComunF::CreaTipoVehiculo("13"), "");
  EXPECT_EQ(e.valorPrincipal("SELECT COUNT(*) FROM VehTipo").toInt(), 1);
  ElegirCodigos::Aperturas().frmVehTipo = {};
}

TEST(VehTipo, TheWindowAddsModifiesAndSeeksWithAScreenshot) {
  Trafico e;
  tipo(e, 3, "MOTOCICLETA", "50", "N");
  tipo(e, 7, "TURISMO", "40", "S");
  tipo(e, 255, "ULTIMO");
  frmVehTipo f;
  f.show();
  EXPECT_FALSE(f.fraDat->isVisible());
  EXPECT_EQ(f.Grid1->filas(), 3);
  f.Anadir();
  EXPECT_EQ(f.TxtCod->text(), "256");
  f.Txtdes->setText("NUEVO");
  ScriptedMessages msgs;
  msgs.button(seam::Ok);
  f.Grabar();
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("El código introducido no es válido"));
  EXPECT_TRUE(f.fraDat->isVisible());
  f.TxtCod->setText("8");
  f.Grabar();
  EXPECT_FALSE(f.fraDat->isVisible());
  EXPECT_EQ(f.Grid1->valor(0).toInt(), 8);
  msgs.text("7");
  f.Situarse();
  EXPECT_EQ(f.Grid1->valor(0).toInt(), 7);
  f.Modificar();
  EXPECT_FALSE(f.TxtCod->isEnabled());
  EXPECT_TRUE(trafico_prueba::pantallazo(f, "frmVehTipo.png"));
  f.Salir();
  EXPECT_FALSE(f.fraDat->isVisible());
}

TEST(FrmManVeh, AnEmptyTableOffersOnlyAddAndExit) {
  Trafico e;
  FrmManVeh w;
  EXPECT_TRUE(w.TnTool1->BotonActivo(2));
  EXPECT_FALSE(w.TnTool1->BotonActivo(3));
  EXPECT_FALSE(w.TnTool1->BotonActivo(4));
  EXPECT_FALSE(w.TnTool1->BotonActivo(10));  // "V.Previa"
  EXPECT_TRUE(w.TnTool1->BotonActivo(15));
}

TEST(FrmManVeh, AddingAnExistingCodeModifiesItsRow) {
  Trafico e;
  e.principal().execute("INSERT INTO Tipveh (TV_Cod, TV_Des, TV_AEAT) VALUES ('40', 'TURISMO', 'TURISMOS')");
  FrmManVehLogica l(e.principal());
  ASSERT_TRUE(l.CargaLista());
  // Enter in the code brings the stored descriptions in.
  l.Anadir();
  l.TxtCod = "40";
  EXPECT_TRUE(l.ValidaCampos(1, false));
  EXPECT_EQ(l.TxtDes, "TURISMO");
  EXPECT_FALSE(l.anadiendo());
  // Save without Enter in the code: what was typed is written over that row.
  l.Cancela();
  l.Anadir();
  l.TxtCod = "40";
  l.TxtDes = "TURISMO NUEVO";
  l.txtDAEAT = "M1";
  EXPECT_TRUE(l.Grabar());
  EXPECT_EQ(e.valorPrincipal("SELECT COUNT(*) FROM Tipveh").toInt(), 1);
  EXPECT_EQ(e.valorPrincipal("SELECT TV_Des FROM Tipveh WHERE TV_Cod = '40'").toString(), "TURISMO NUEVO");
  EXPECT_EQ(e.valorPrincipal("SELECT TV_AEAT FROM Tipveh WHERE TV_Cod = '40'").toString(), "M1");
  // Empty descriptions keep the entry open.
  ScriptedMessages msgs;
  l.Anadir();
  l.TxtCod = "50";
  for (auto [des, aeat] : {std::pair{"", "X"}, std::pair{"MOTO", ""}}) {
    l.TxtDes = des;
    l.txtDAEAT = aeat;
    msgs.button(seam::Ok);
    EXPECT_FALSE(l.Grabar());
    EXPECT_EQ(msgs.last().text, QString::fromUtf8(" La descripción del concepto no puede quedar en blanco"));
    EXPECT_TRUE(l.anadiendo());
  }
  l.TxtCod = "";
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.ValidaCampos(1, false));
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("El código de Vehículo no puede estar vacío."));
}

TEST(FrmManVeh, TheWindowSavesAndDeletesWithAScreenshot) {
  Trafico e;
  e.principal().execute("INSERT INTO Tipveh (TV_Cod, TV_Des, TV_AEAT) VALUES ('40', 'TURISMO', 'TURISMOS'), "
                        "('50', 'MOTOCICLETA', 'MOTOS')");
  FrmManVeh w;
  w.show();
  EXPECT_EQ(w.Grid1->filas(), 2);
  w.Anadir();
  w.TxtCod->setText("45");
  w.TxtDes->setText("CAMION");
  w.txtDAEAT->setText("CAMIONES");
  w.Grabar();
  EXPECT_FALSE(w.FraDatos->isVisible());
  EXPECT_EQ(w.Grid1->filas(), 3);
  EXPECT_EQ(w.Grid1->valor(0).toString().trimmed(), "45");
  w.Modificar();
  EXPECT_TRUE(trafico_prueba::pantallazo(w, "FrmManVeh.png"));
  w.Salir();
  ScriptedMessages msgs;
  msgs.button(seam::Yes);
  w.Borrar();
  EXPECT_EQ(w.Grid1->filas(), 2);
  EXPECT_EQ(e.valorPrincipal("SELECT COUNT(*) FROM Tipveh WHERE TV_Cod = '45'").toInt(), 0);
}

void provincia(Trafico& e, const QString& cod, const QString& des) {
  e.comun().execute("INSERT INTO Provincias (Cod, Des) VALUES (?, ?)", {cod, des});
}
void estacion(Trafico& e, const QString& pro, const QString& cod, const QString& des) {
  e.comun().execute("INSERT INTO EstacionItv (CodPro, CodEstacion, Estacion) VALUES (?,?,?)", {pro, cod, des});
}

TEST(FrmGestItv, CodesOfThreeDigitsAndNoEntryWithoutAProvince) {
  Trafico e;
  provincia(e, "15", "A CORUÑA");
  estacion(e, "15", "001", "ARTEIXO");
  FrmGestItvLogica l;
  EXPECT_FALSE(l.Anadir());  // no province yet
  TnControl::txtLetras campo;
  l.txtProItv = "15";
  ASSERT_TRUE(l.EnterProvincia(&campo));
  EXPECT_EQ(l.LblCodPro, QString::fromUtf8("A CORUÑA"));
  ASSERT_EQ(l.Lista().size(), 1u);
  ASSERT_TRUE(l.Anadir());
  ScriptedMessages msgs;
  l.Txtcod = "0";
  EXPECT_FALSE(l.ValidaDatos(1, false));
  EXPECT_TRUE(msgs.asked().empty());
  l.Txtcod = "12";
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.ValidaDatos(1, false));
  EXPECT_EQ(msgs.last().text, QString::fromUtf8(" El Código debe tener tres dígitos."));
  EXPECT_EQ(l.Txtcod, "012");
  EXPECT_TRUE(l.ValidaDatos(1, false));
  l.Txtcod = "001";
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.ValidaDatos(1, false));
  EXPECT_EQ(msgs.last().text, QString::fromUtf8(" El Código: 001  Ya Existe. Imposible añadir."));
  l.Txtcod = "000";
  l.Txtdes = "";
  msgs.button(seam::Ok);
  bool cerrar = false;
  EXPECT_FALSE(l.Grabar(cerrar));
  EXPECT_EQ(msgs.last().text, QString::fromUtf8(" La descripción de la estación ITV no puede quedar en blanco"));
  l.Txtdes = "SANTIAGO";
  EXPECT_TRUE(l.Grabar(cerrar));
  EXPECT_EQ(e.comun().query("SELECT Estacion FROM EstacionItv WHERE CodPro = '15' AND CodEstacion = '000'")->value(0)
                .toString(),
            "SANTIAGO");
  // A failed write keeps the entry open: the station added meanwhile elsewhere.
  ASSERT_TRUE(l.Anadir());
  l.Txtcod = "002";
  l.Txtdes = "OTRO";
  estacion(e, "15", "002", "OTRO PUESTO");
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.Grabar(cerrar));
  EXPECT_TRUE(l.anadiendo());
  EXPECT_EQ(l.Txtdes, "OTRO");
  // A province that does not exist empties the field: nothing can be entered.
  l.Cancela();
  l.txtProItv = "77";
  EXPECT_FALSE(l.EnterProvincia(&campo));
  EXPECT_FALSE(l.hayProvincia());
  EXPECT_FALSE(l.Anadir());
  EXPECT_FALSE(l.Modificar());
  EXPECT_FALSE(l.Borrar());
}

TEST(FrmGestItv, AStationUsedByAVehicleOfAnyCompanyIsNotDeleted) {
  Trafico e;
  provincia(e, "15", "A CORUÑA");
  estacion(e, "15", "001", "ARTEIXO");
  estacion(e, "15", "002", "SANTIAGO");
  estacion(e, "15", "003", "LIBRE");
  e.vehiculo("1234BCD", 0, "15", "001");
  e.otraEmpresa(8, "OTRA EMPRESA");
  {
    db::Connection otra(e.servidor.connectionString("TnEmp8"));
    otra.execute("INSERT INTO Referen (Ref_cod, Ref_ItvPro, Ref_CodEstITV) VALUES ('9999ZZZ', '15', '002')");
  }
  FrmGestItvLogica l;
  TnControl::txtLetras campo;
  l.txtProItv = "15";
  ASSERT_TRUE(l.EnterProvincia(&campo));
  ScriptedMessages msgs;
  for (auto [fila, empresa] : {std::pair{0, "7 EMPRESA DE PRUEBA"}, std::pair{1, "8 OTRA EMPRESA"}}) {
    msgs.button(seam::Ok);
    l.setActual(fila);
    EXPECT_FALSE(l.Borrar());
    EXPECT_EQ(msgs.last().text,
              QString::fromUtf8(" La estación de ITV está asignada a algún vehículo. ¡Imposible Eliminarla!\nEmpresa: ") +
                  empresa);
  }
  msgs.button(seam::No);
  l.setActual(2);
  EXPECT_FALSE(l.Borrar());
  msgs.button(seam::Yes);
  l.setActual(2);
  EXPECT_TRUE(l.Borrar());
  EXPECT_EQ(l.Lista().size(), 2u);
}

// Two workstations modifying one station: the second save, over a name the
// first saved since it showed it, is refused and writes nothing.
TEST(FrmGestItv, ANameSavedElsewhereSinceItWasShownIsNotWrittenOver) {
  Trafico e;
  provincia(e, "15", "A CORUÑA");
  estacion(e, "15", "001", "ARTEIXO");
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  FrmGestItvLogica a, b;
  TnControl::txtLetras campo;
  for (FrmGestItvLogica* l : {&a, &b}) {
    l->txtProItv = "15";
    ASSERT_TRUE(l->EnterProvincia(&campo));
    l->setActual(0);
    ASSERT_TRUE(l->Modificar());
  }
  bool cerrar = false;
  a.Txtdes = "ARTEIXO NORTE";
  EXPECT_TRUE(a.Grabar(cerrar));
  b.Txtdes = "ARTEIXO SUR";
  EXPECT_FALSE(b.Grabar(cerrar));
  EXPECT_TRUE(msgs.last().text.contains("modificado por otro usuario")) << msgs.last().text.toStdString();
  EXPECT_EQ(e.comun().query("SELECT Estacion FROM EstacionItv WHERE CodPro = '15'")->value(0).toString(),
            "ARTEIXO NORTE");
}

// Opened for a province (Cod): the province loaded, Add at once with the
// proposed code, and after the save the window hides with the code in Tag.
TEST(FrmGestItv, OpenedForAProvinceAddsAndHandsTheCodeBack) {
  Trafico e;
  provincia(e, "08", "BARCELONA");
  FrmGestItv f(nullptr, 8);
  f.logica().CodCrea = "004";
  f.show();
  EXPECT_EQ(f.txtProItv->text(), "08");
  EXPECT_EQ(f.LblCodPro->text(), "BARCELONA");
  EXPECT_TRUE(f.fraDat->isVisible());
  EXPECT_EQ(f.Txtcod->text(), "004");
  f.Txtdes->setText("SABADELL");
  f.Grabar();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.property("Tag").toString(), "004");
  EXPECT_EQ(e.comun().query("SELECT Estacion FROM EstacionItv WHERE CodPro = '08'")->value(0).toString(), "SABADELL");
}

TEST(FrmGestItv, TheWindowWithAScreenshot) {
  Trafico e;
  provincia(e, "15", "A CORUÑA");
  estacion(e, "15", "001", "ARTEIXO");
  FrmGestItv f;
  f.show();
  // From a menu: no province, only Exit.
  EXPECT_FALSE(f.TnTool1->BotonActivo(2));
  EXPECT_TRUE(f.TnTool1->BotonActivo(15));
  f.txtProItv->setText("15");
  f.EnterProvincia();
  EXPECT_EQ(f.LblCodPro->text(), QString::fromUtf8("A CORUÑA"));
  EXPECT_EQ(f.Grid1->filas(), 1);
  EXPECT_TRUE(f.TnTool1->BotonActivo(2));
  f.Anadir();
  EXPECT_FALSE(f.txtProItv->isEnabled());
  f.Txtcod->setText("2");
  ScriptedMessages msgs;
  msgs.button(seam::Ok);
  EXPECT_FALSE(f.EnterCodigo());
  EXPECT_EQ(f.Txtcod->text(), "002");
  EXPECT_TRUE(f.EnterCodigo());
  f.Txtdes->setText("SANTIAGO");
  f.Grabar();
  EXPECT_FALSE(f.fraDat->isVisible());
  EXPECT_EQ(f.Grid1->filas(), 2);
  f.Grid1->setRow(1);
  f.Modificar();
  EXPECT_FALSE(f.Txtcod->isEnabled());
  EXPECT_TRUE(trafico_prueba::pantallazo(f, "FrmGestItv.png"));
  f.Salir();
  EXPECT_FALSE(f.fraDat->isVisible());
}

}  // namespace
