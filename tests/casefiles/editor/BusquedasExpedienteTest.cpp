// The case-file header's searches, keys and lookups through the fake
// window: the search statements of the seven boxes run on the engine, the
// placement of the search window, the long-description panel, the line
// permission's texts, the keys of the party boxes and the notice-cause
// creation.

#include "../ExpedientePrueba.h"
#include "VistaPrueba.h"
#include "casefiles/editor/BusquedaExpediente.h"
#include "foundation/ModFacExpComun.h"
#include "ui/pickers/frmBusqueda.h"

#include <gtest/gtest.h>

namespace {

using casefiles::BusquedaCaja;
using casefiles::CampoCab;
using casefiles::EditorExpediente;
using casefiles::VarianteExpediente;
using testing_support::ScriptedMessages;
using vista_prueba::VistaPrueba;
QString u(const char* s) { return QString::fromUtf8(s); }

// Case files 100 (traffic, client 20, collaborator 30, plate 1234ABC), 101
// (no kind, plate 1234ABC, state 7), 200 (advisory, client 21).
struct Busquedas : expediente_prueba::Expediente {
  Busquedas() {
    principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) "
                        "VALUES ('N20',0,'GARCIA','PEREZ','ANA'), ('N21',0,'MARTIN','SOLA','CARLOS'), "
                        "('N30',0,'LOPEZ','RUIZ','BEA')");
    bd().execute("INSERT INTO Referen (Ref_cod, Ref_mar) VALUES ('1234ABC', 'SEAT')");
    bd().execute("UPDATE Expedien SET Exp_ref = '1234ABC' WHERE Exp_num = 100");
    bd().execute("INSERT INTO Expedien (Exp_num, Exp_est, Exp_ref, Exp_cli, Exp_age, Exp_clic) "
                 "VALUES (101, 7, '1234ABC', 21, 30, 21)");
    expediente(200, 3, "A", "A", 21);
  }
  // The rows of a search: its returned column, in order.
  QStringList filas(const BusquedaCaja& b, int columna) {
    QStringList r;
    for (auto rs = bd().query(b.StrBus); !rs->eof(); rs->moveNext()) r << rs->value(columna).toString();
    r.sort();
    return r;
  }
};

TEST(BusquedasExpediente, TheStatementsOfTheSevenBoxesRunOnTheEngine) {
  Busquedas e;
  const auto g = VarianteExpediente::ClasicoG(), a = VarianteExpediente::ClasicoA(),
             f = VarianteExpediente::Formulario_();
  const auto busca = [&](CampoCab c, const VarianteExpediente& v, const QString& cli = {}, const QString& mat = {}) {
    return *casefiles::BusquedaDe(c, v, casefiles::FiltroTipo(v.TExpediente), "X", 1, 0, {}, cli, mat);
  };
  // Clients not withdrawn, with the tax number as the second field.
  const auto cli = busca(CampoCab::txtCodCli, g);
  EXPECT_EQ(cli.CampSec, "NIF");
  EXPECT_EQ(cli.StrWhere, "Dir_ape1 LIKE ");
  EXPECT_TRUE(cli.StrBus.endsWith("ORDER BY cliente "));
  EXPECT_EQ(e.filas(cli, 0), QStringList({"20", "21", "30"}));
  EXPECT_TRUE(busca(CampoCab::txtCodCli, f).StrBus.endsWith(" where isnull(cli_baja,'')<>'S' "));
  EXPECT_EQ(e.filas(busca(CampoCab::Txtagente, g), 0), QStringList({"30"}));
  EXPECT_EQ(e.filas(busca(CampoCab::txtCliCobro, f), 0), QStringList({"20", "21", "30"}));
  EXPECT_EQ(e.filas(busca(CampoCab::txtTipo, g), 0), QStringList({"5"}));
  {
    // The procedure types' search headed as the others are, not by column names.
    auto rs = e.bd().query(busca(CampoCab::txtTipo, g).StrBus);
    EXPECT_EQ(rs->field(0).name.toLower(), QString::fromUtf8("código"));
    EXPECT_EQ(rs->field(1).name.toLower(), QString::fromUtf8("descripción"));
  }
  EXPECT_EQ(e.filas(busca(CampoCab::txtCAviso, g), 0), QStringList({"0"}));
  // Plate: the typed plate is the initial text; by collaborator; client and plate narrow it.
  const auto mat = busca(CampoCab::txtMatricula, g, "20", "1234ABC");
  EXPECT_EQ(mat.Pulsacion, "1234ABC");
  EXPECT_TRUE(mat.StrWhere.isEmpty());
  EXPECT_EQ(mat.CampSec, "Expediente");
  EXPECT_EQ(e.filas(mat, 1), QStringList({"100"}));
  EXPECT_EQ(e.filas(busca(CampoCab::txtMatricula, g, {}, "1234ABC"), 3), QStringList({"Dispensado", "EN CURSO"}));
  EXPECT_TRUE(e.filas(busca(CampoCab::txtMatricula, g, {}, "O'X"), 1).isEmpty());  // quoted
  EXPECT_TRUE(e.filas(busca(CampoCab::txtMatricula, g, "20 OR 1=1", {}), 1).isEmpty());  // no number
  // Case number: traffic lists every kind but "A" (also none), advisory its own with the raw state.
  const auto nt = busca(CampoCab::txtExpediente, g);
  EXPECT_EQ(nt.StrWhere, "exp_des LIKE ");
  EXPECT_EQ(e.filas(nt, 2), QStringList({"100", "101"}));
  const auto na = busca(CampoCab::txtExpediente, a);
  EXPECT_EQ(na.lColBus, 1);
  EXPECT_EQ(na.lColMos, 1);
  EXPECT_EQ(e.filas(na, 1), QStringList({"200"}));
  EXPECT_EQ(e.filas(na, 3), QStringList({"3"}));
  const auto nf = busca(CampoCab::txtExpediente, f);
  EXPECT_EQ(nf.lColBus, 2);
  EXPECT_EQ(nf.lColMos, 2);
  EXPECT_FALSE(casefiles::BusquedaDe(CampoCab::txtFInicio, g, {}, {}, 1, 0, {}, {}, {}));
}

TEST(BusquedasExpediente, PlacementAndTheLongDescription) {
  casefiles::MedidasBusqueda m;
  m.cajaTop = 300, m.cajaLeft = 1000, m.cajaAlto = 285, m.fraTop = 600, m.fraLeft = 100, m.ventanaTop = 0,
  m.ventanaLeft = 0, m.ventanaAncho = 15000, m.bandaTop = 0, m.bandaAlto = 400, m.busquedaAncho = 6000,
  m.shapeLeft = 100, m.shapeAncho = 5800;
  const auto g = VarianteExpediente::ClasicoG(), f = VarianteExpediente::Formulario_();
  auto c = casefiles::ColocaBusqueda(CampoCab::txtCodCli, g, m);
  EXPECT_EQ(c.factor, 1);
  EXPECT_EQ(c.ancho, 6000);
  EXPECT_EQ(c.top, 300 + 600 + 285 + 400 + 170);
  EXPECT_EQ(c.left, 1000 + 100 + 60);
  c = casefiles::ColocaBusqueda(CampoCab::txtExpediente, g, m);
  EXPECT_EQ(c.factor, 1.45);
  EXPECT_EQ(c.ancho, 5800 + 145 + 60);
  EXPECT_EQ(casefiles::ColocaBusqueda(CampoCab::txtMatricula, g, m).ancho, 5800 + 175 + 60);
  // Near the right edge: 30 twips inside it.
  m.cajaLeft = 12000;
  c = casefiles::ColocaBusqueda(CampoCab::Txtagente, g, m);
  EXPECT_EQ(c.left, 15000 - 6000 - 30);
  m.cajaLeft = 1000;
  c = casefiles::ColocaBusqueda(CampoCab::Txtagente, f, m);
  EXPECT_EQ(c.top, 300 + 600 + 285 + 400 + 550);
  EXPECT_EQ(c.left, 1000 + 100 + 150);
  EXPECT_FALSE(casefiles::MuestraDescripcionLarga(QString(40, 'A')));
  EXPECT_TRUE(casefiles::MuestraDescripcionLarga(QString(41, 'A')));
}

// The editor's search hands the box's place on screen to the search
// window, which goes under the box, widened for the plate and kept 30 twips
// inside the window's right edge.
TEST(BusquedasExpediente, TheSearchWindowGoesUnderItsBox) {
  Busquedas e;
  ScriptedMessages m;
  VistaPrueba v;
  auto g = vista_prueba::ganchos();
  std::vector<BusquedaCaja> pedidas;
  g.Busca = [&](const BusquedaCaja& b, QVariant&) {
    pedidas.push_back(b);
    return QStringLiteral("ESC");
  };
  EditorExpediente ed(v, VarianteExpediente::ClasicoG(), g);
  ed.Carga();
  ed.Activa();
  // Not on screen: the search window keeps its own place.
  ed.AbreBusqueda(CampoCab::txtCodCli, {}, 1, 0, "NIF");
  ASSERT_EQ(pedidas.size(), 1u);
  EXPECT_FALSE(pedidas[0].medidas);
  casefiles::MedidasBusqueda medidas;
  medidas.cajaTop = 300, medidas.cajaLeft = 1500, medidas.cajaAlto = 285, medidas.fraTop = 600,
  medidas.fraLeft = 150, medidas.ventanaTop = 1500, medidas.ventanaLeft = 3000, medidas.ventanaAncho = 15000;
  v.medidas = medidas;
  ed.AbreBusqueda(CampoCab::txtCodCli, {}, 1, 0, "NIF");
  v.pantalla.txtMatricula.clear();
  ed.EnterCaja(CampoCab::txtMatricula);
  ASSERT_EQ(pedidas.size(), 3u);
  ASSERT_TRUE(pedidas[1].medidas && pedidas[2].medidas);
  EXPECT_EQ(pedidas[2].caja, CampoCab::txtMatricula);
  EXPECT_EQ(pedidas[2].medidas->cajaLeft, 1500);
  // The real search window, placed from those measures (pixels of 15 twips).
  frmBusqueda f;
  const int ancho = f.width();
  casefiles::ColocaBusqueda(f, pedidas[1], VarianteExpediente::ClasicoG());
  EXPECT_EQ(f.width(), ancho);
  EXPECT_EQ(f.pos(), QPoint((1500 + 150 + 3000 + 60) / 15, (300 + 600 + 1500 + 285 + 170) / 15));
  frmBusqueda plate;
  casefiles::ColocaBusqueda(plate, pedidas[2], VarianteExpediente::ClasicoG());
  const int anchoMatricula = static_cast<int>(std::lround((ancho * 15 - 60) * 1.75)) + 60;
  EXPECT_EQ(plate.width(), anchoMatricula / 15);
  EXPECT_EQ(plate.x(), (3000 + 15000 - anchoMatricula - 30) / 15);  // 30 twips inside the right edge
  // The form: 150 and 550.
  frmBusqueda form;
  casefiles::ColocaBusqueda(form, pedidas[1], VarianteExpediente::Formulario_());
  EXPECT_EQ(form.pos(), QPoint((1500 + 150 + 3000 + 150) / 15, (300 + 600 + 1500 + 285 + 550) / 15));
}

// The plate box: a "%" pattern and F2 open the plate picker, a plate not on
// file offers the vehicle's creation, a found plate moves on or lists its
// case files; the form never lists them.
TEST(BusquedasExpediente, ThePlateBoxPickerCreationAndSearch) {
  Busquedas e;
  ScriptedMessages m;
  using Mueve = casefiles::PantallaExpediente::Mueve;
  for (const auto& variante : {VarianteExpediente::ClasicoG(), VarianteExpediente::Formulario_()}) {
    const bool form = variante.Formulario;
    VistaPrueba v;
    auto g = vista_prueba::ganchos();
    std::vector<BusquedaCaja> pedidas;
    QStringList eligen, crean;
    QString plate, creada;
    g.Busca = [&](const BusquedaCaja& b, QVariant&) {
      pedidas.push_back(b);
      return QStringLiteral("ESC");
    };
    g.EligeMatricula = [&](const QString& t) {
      eligen << t;
      return plate;
    };
    g.CreaVehiculo = [&](const QString& t) {
      crean << t;
      if (!creada.isEmpty()) e.bd().execute("INSERT INTO Referen (Ref_cod, Ref_mar) VALUES (?, 'FORD')", {creada});
      return creada;
    };
    EditorExpediente ed(v, variante, g);
    ed.Carga();
    ed.Activa();
    const auto enter = [&](const QString& t, const QString& cliente = {}) {
      v.pantalla.txtMatricula = t;
      v.pantalla.txtCodCli = cliente;
      v.pantalla.txtMarca = v.pantalla.Txtmodelo = "X";
      v.pantalla.foco = CampoCab::Gexp;
      pedidas.clear();
      return ed.EnterCaja(CampoCab::txtMatricula);
    };
    // A pattern with nothing picked: make and model emptied, the focus kept.
    plate.clear();
    EXPECT_FALSE(enter("12%"));
    EXPECT_EQ(eligen.last(), "12%");
    EXPECT_TRUE(v.pantalla.txtMarca.isEmpty() && v.pantalla.Txtmodelo.isEmpty());
    EXPECT_EQ(v.pantalla.foco, CampoCab::txtMatricula);
    // Picked: the classic window lists its case files, the form moves on.
    plate = "1234ABC";
    enter("12%");
    EXPECT_EQ(v.pantalla.txtMatricula, form ? "1234ABC" : "");  // Esc in the search empties the box
    EXPECT_EQ(pedidas.size(), form ? 0u : 1u);
    if (form) {
      EXPECT_EQ(v.pantalla.mueveFoco, Mueve::Siguiente);
    }
    // Not on file: the creation declined keeps the focus; accepted, it is looked up and we move on.
    const QString nueva = form ? "8888YYY" : "9999ZZZ";
    creada.clear();
    EXPECT_FALSE(enter(nueva));
    EXPECT_EQ(crean.last(), nueva);
    EXPECT_TRUE(v.pantalla.txtMatricula.isEmpty());
    EXPECT_EQ(v.pantalla.foco, CampoCab::txtMatricula);
    creada = nueva;
    EXPECT_TRUE(enter(creada));
    EXPECT_EQ(v.pantalla.txtMarca, "FORD");
    EXPECT_EQ(v.pantalla.mueveFoco, Mueve::Siguiente);
    EXPECT_TRUE(pedidas.empty());
    // A key longer than the vehicle record's (10) is refused as typed and kept: no creation offered.
    const qsizetype pedidasCrear = crean.size();
    m.button(seam::Ok);
    EXPECT_FALSE(enter("VF1ABCDEFGH123456"));
    EXPECT_EQ(m.last().text, u("El código del vehículo admite 10 caracteres y el tecleado tiene 17."));
    EXPECT_EQ(crean.size(), pedidasCrear);
    EXPECT_EQ(v.pantalla.txtMatricula, "VF1ABCDEFGH123456");
    EXPECT_EQ(v.pantalla.foco, CampoCab::txtMatricula);
    // Found with a client: on; without one, the classic window lists its case files.
    EXPECT_TRUE(enter("1234ABC", "20"));
    EXPECT_EQ(v.pantalla.txtMarca, "SEAT");
    EXPECT_EQ(v.pantalla.mueveFoco, Mueve::Siguiente);
    EXPECT_TRUE(pedidas.empty());
    enter("1234ABC");
    EXPECT_EQ(pedidas.size(), form ? 0u : 1u);
    // The empty box: the case-file search, or on in the form.
    enter("");
    EXPECT_EQ(pedidas.size(), form ? 0u : 1u);
    // F2: the picker on the box; nothing picked empties make and model.
    plate.clear();
    v.pantalla.txtMatricula = "1234";
    v.pantalla.txtMarca = "X";
    EXPECT_TRUE(ed.TeclaCaja(CampoCab::txtMatricula, Qt::Key_F2, {}, false));
    EXPECT_EQ(eligen.last(), "1234");
    EXPECT_TRUE(v.pantalla.txtMarca.isEmpty());
    EXPECT_EQ(v.pantalla.foco, CampoCab::txtMatricula);
    plate = "1234ABC";
    EXPECT_TRUE(ed.TeclaCaja(CampoCab::txtMatricula, Qt::Key_F2, {}, false));
    EXPECT_EQ(v.pantalla.txtMatricula, "1234ABC");
    EXPECT_EQ(v.pantalla.txtMarca, form ? "SEAT" : "");  // the form runs the plate's Enter
  }
}

TEST(BusquedasExpediente, LinePermissionByState) {
  Busquedas e;
  ScriptedMessages m;
  VistaPrueba v;
  EditorExpediente ed(v, VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
  EXPECT_EQ(EditorExpediente::TextoPermiteLineas(1, false),
            u("El Expediente está - Pendiente Duderear. \r\nCambie el estado para Insertar Lineas"));
  EXPECT_EQ(EditorExpediente::TextoPermiteLineas(2, true),
            u("El Expediente está - Liquidado  y Cerrado; \r\nCambie el estado para Insertar Lineas"));
  for (int estado = 0; estado <= 8; ++estado) {
    v.pantalla.Cmbestado = estado;
    v.pantalla.txtFFin = estado == 2 ? QDate(2021, 5, 1) : QDate();
    m.clear();
    if (estado == 1 || estado == 2) m.button(seam::Ok);
    EXPECT_EQ(ed.PermiteLineas(), estado != 1 && estado != 2) << estado;
    if (estado == 1 || estado == 2) {
      EXPECT_EQ(m.last().text, EditorExpediente::TextoPermiteLineas(estado, estado == 2));
      EXPECT_EQ(m.last().style, 64);
    }
  }
}

TEST(BusquedasExpediente, KeysOfThePartyBoxes) {
  Busquedas e;
  ScriptedMessages m;
  VistaPrueba v;
  auto g = vista_prueba::ganchos();
  std::vector<BusquedaCaja> pedidas;
  QString respuesta;
  QVariant segundo;
  g.Busca = [&](const BusquedaCaja& b, QVariant& valSec) {
    pedidas.push_back(b);
    valSec = segundo;
    return respuesta;
  };
  g.EligeColaborador = [](const QString& t, QString& n) {
    n = "LOPEZ RUIZ BEA";
    return t == "30" ? t : QString();
  };
  QString codigoNif;
  g.PideNif = [&](QString& nif) {
    nif = "00000000T";
    return codigoNif;
  };
  EditorExpediente ed(v, VarianteExpediente::ClasicoG(), g);
  ed.Carga();
  ed.Activa();
  // A letter opens the collaborator search with it; Esc there: empty, focus kept, Enter swallowed.
  v.pantalla.Txtagente = "L";
  respuesta = "ESC";
  EXPECT_TRUE(ed.TeclaCaja(CampoCab::Txtagente, Qt::Key_L, "L", false));
  ASSERT_EQ(pedidas.size(), 1u);
  EXPECT_EQ(pedidas[0].Pulsacion, "L");
  EXPECT_EQ(pedidas[0].caja, CampoCab::Txtagente);
  EXPECT_TRUE(v.pantalla.Txtagente.isEmpty());
  EXPECT_EQ(v.pantalla.foco, CampoCab::Txtagente);
  EXPECT_FALSE(ed.EnterCaja(CampoCab::Txtagente));
  EXPECT_EQ(pedidas.size(), 2u);
  // The plate search: the chosen case number goes to its box and loads.
  respuesta = "1234ABC";
  segundo = 100;
  v.pantalla.txtMatricula = "1234ABC";
  pedidas.clear();
  v.pantalla.txtExpediente.clear();
  EXPECT_TRUE(ed.AbreBusqueda(CampoCab::txtMatricula, {}, 0, 0, "Expediente"));
  EXPECT_EQ(v.pantalla.txtExpediente, "100");
  EXPECT_FALSE(ed.ExpedienteNuevo);
  EXPECT_EQ(v.pantalla.txtCodCli, "20");
  // Client: F2 the next code, F3 the lowest free one, "*" the tax-number prompt.
  ed.LimpiaPantalla();
  EXPECT_TRUE(ed.TeclaCaja(CampoCab::txtCodCli, Qt::Key_F2, {}, false));
  EXPECT_TRUE(v.pantalla.txtCodCli.isEmpty());  // 31 is no client: the check empties it
  EXPECT_EQ(v.pantalla.foco, CampoCab::txtCodCli);
  EXPECT_TRUE(ed.TeclaCaja(CampoCab::txtCodCli, Qt::Key_F3, {}, false));
  EXPECT_EQ(v.pantalla.txtCodCli, QString::number(ModFacExp::SiguienteCliente()));
  codigoNif = "";
  v.pantalla.txtCodCli.clear();
  EXPECT_TRUE(ed.TeclaCaja(CampoCab::txtCodCli, Qt::Key_Asterisk, "*", false));
  EXPECT_TRUE(v.pantalla.txtCodCli.isEmpty());
  codigoNif = "21";
  EXPECT_TRUE(ed.TeclaCaja(CampoCab::txtCodCli, Qt::Key_Plus, "*", true));
  EXPECT_EQ(v.pantalla.txtCodCli, "21");
  EXPECT_EQ(v.pantalla.Txtnomc, "MARTIN SOLA CARLOS");
  EXPECT_FALSE(ed.TeclaCaja(CampoCab::txtCodCli, Qt::Key_Plus, "+", false));
  // F4 opens the card of the client shown.
  EXPECT_TRUE(ed.TeclaCaja(CampoCab::txtCodCli, Qt::Key_F4, {}, false));
  EXPECT_EQ(v.ventanas.last(), "frmCliExp modal NifCli= CodCli=21");
}

TEST(BusquedasExpediente, NoticeCauseCreation) {
  Busquedas e;
  VistaPrueba v;
  EditorExpediente ed(v, VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
  for (int respuesta : {seam::No, seam::Yes}) {
    ScriptedMessages m;
    v.alAbrir = [&](const QString& nombre) {
      if (nombre == "frmCAviso") e.bd().execute("INSERT INTO CAviso (CAviso_Cod, CAviso_Des) VALUES (7, 'ITV')");
    };
    v.pantalla.txtCAviso = "7";
    m.button(respuesta);
    EXPECT_EQ(ed.EnterCaja(CampoCab::txtCAviso), respuesta == seam::Yes);
    EXPECT_EQ(m.last().text, u("El codigo de aviso no existe ¿Desea crearlo ahora?"));
    if (respuesta == seam::No) {
      EXPECT_TRUE(v.pantalla.txtCAviso.isEmpty());
      EXPECT_EQ(v.pantalla.foco, CampoCab::txtCAviso);
    } else {
      EXPECT_EQ(v.ventanas.last(), "frmCAviso modal Tag=frmexpe TxtCod=7");
      EXPECT_EQ(v.pantalla.TxtDesAvi, "ITV");
    }
  }
}

TEST(BusquedasExpediente, ViewActionsFolderTextsAndCards) {
  EXPECT_EQ(EditorExpediente::TextoCarpetaExpediente("100", "VENTA", "", "ANA"), "100 VENTA -  - ANA");
  EXPECT_EQ(EditorExpediente::TextoCarpetaExpediente("100", "VENTA", "0", "ANA"), "100 VENTA - ANA");
  EXPECT_EQ(EditorExpediente::TextoCarpetaExpediente("100", "VENTA", "1234ABC", "ANA"), "100 VENTA - 1234ABC - ANA");
  Busquedas e;
  e.bd().execute("UPDATE Clientes SET Cli_Nif = 'N30' WHERE Cli_cod = 30");
  e.bd().execute("UPDATE Expedien SET Exp_des = 'VENTA; COCHE' WHERE Exp_num = 100");
  MMain::CifEmpresa = "B00000000";
  ScriptedMessages m;
  VistaPrueba v;
  auto g = vista_prueba::ganchos();
  QStringList lanzados;
  g.LanzaGestor = [&](const QString& a) { lanzados << a; };
  EditorExpediente ed(v, VarianteExpediente::ClasicoG(), g);
  ed.Colocate(100);
  ed.EjecutaAccionVer(9);
  ASSERT_EQ(lanzados.size(), 1);
  // A ";" in the description does not shift the fields: thirteen of them.
  const QStringList campos = lanzados[0].split(';');
  ASSERT_EQ(campos.size(), 13);
  EXPECT_EQ(campos[1], "N30");
  EXPECT_EQ(campos[6], "4");
  EXPECT_EQ(campos[8], "30");
  EXPECT_EQ(campos[12], "100 VENTA, COCHE - 1234ABC - GARCIA PEREZ ANA");
  ed.EjecutaAccionVer(1);
  ASSERT_EQ(lanzados.size(), 2);
  EXPECT_EQ(lanzados[1].split(';')[1], "N20");
  EXPECT_EQ(lanzados[1].split(';')[12], "");
  ed.EjecutaAccionVer(7);
  EXPECT_EQ(v.ventanas.last(), "Frmrefer modal Dato=1234ABC");
  v.pantalla.txtMatricula = "1234";
  ed.EjecutaAccionVer(7);  // four characters: nothing
  EXPECT_EQ(v.ventanas.size(), 1);
  // F6: Shift the collaborator, Ctrl the paying client, both or none the client.
  v.pantalla.txtCliCobro = "21";
  ed.AbreFichaCliente(true, false);
  EXPECT_EQ(v.ventanas.last(), "frmCliExp modal NifCli= CodCli=30");
  ed.AbreFichaCliente(false, true);
  EXPECT_EQ(v.ventanas.last(), "frmCliExp modal NifCli= CodCli=21");
  ed.AbreFichaCliente(true, true);
  EXPECT_EQ(v.ventanas.last(), "frmCliExp modal NifCli= CodCli=20");
  MMain::CifEmpresa.clear();
}

}  // namespace
