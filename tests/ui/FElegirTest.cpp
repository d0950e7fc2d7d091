// The pick window and the search window on a real database of each engine.
#include "GridPrueba.h"
#include "foundation/Estado.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"
#include "ui/pickers/FElegir.h"
#include "ui/pickers/frmBusqueda.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using grid_prueba::alMostrarse;
using grid_prueba::tecla;
using grid_prueba::teclea;

namespace {

const QString kConceptos = "SELECT Con_cod as Código, Con_des as Nombre FROM Conceptos";

struct PickFixture : ::testing::Test {
  testing_support::TestServer server;
  QString cadena;
  TnControl::txtLetras campo;
  testing_support::ScriptedMessages msgs;

  void SetUp() override {
    server.createCatalog("prueba");
    cadena = server.connectionString("prueba");
    db::Connection& c = db::pooled(cadena);
    c.execute("CREATE TABLE Conceptos (Con_cod INT, Con_des NVARCHAR(60))");
    c.execute("INSERT INTO Conceptos VALUES (1, 'CONSULTA'), (2, 'ALTA'), (5, 'BAJA')");
    MMain::ConexionBDEmpresa().open(cadena);
  }
  void TearDown() override {
    MMain::ConexionBDEmpresa().close();
    db::clearPool();
  }
  int cuenta(const QString& sql) { return db::pooled(cadena).query(sql)->value(0).toInt(); }
};

}  // namespace

TEST_F(PickFixture, AnEmptyListEndsWithOneMessageUnlessShowAllIsOffered) {
  msgs.button(seam::Ok);
  campo.setText("9");
  FElegir f;
  f.sSql = kConceptos + " WHERE Con_cod > 100";
  f.CString = cadena;
  f.cControl = &campo;
  f.Mostrar();
  ASSERT_EQ(msgs.asked().size(), 1u);
  EXPECT_EQ(msgs.last().text, "No existen datos en la condición especificada.");
  EXPECT_EQ(campo.text(), "");
  EXPECT_TRUE(f.SinDatos());

  // with "Ver Todos" the window opens empty; the button asks for the whole list
  campo.setTag("antes");
  FElegir g;
  g.sSql = kConceptos + " WHERE Con_cod > 100";
  g.CString = cadena;
  g.cControl = &campo;
  g.VerTodos = true;
  bool visto = false;
  alMostrarse<FElegir>([&](FElegir* d) {
    visto = d->cmdTodos()->isVisible();
    d->cmdTodos()->click();
  });
  g.Mostrar();
  EXPECT_TRUE(visto);
  EXPECT_EQ(campo.Tag(), "VERTODOS");
  EXPECT_EQ(campo.text(), "");
  // ... and creation proposes 999
  FElegir h;
  h.sSql = kConceptos + " WHERE Con_cod > 100";
  h.CString = cadena;
  h.cControl = &campo;
  h.VerTodos = true;
  h.Crear = true;
  alMostrarse<FElegir>([&](FElegir* d) { d->Cmdcrear()->click(); });
  h.Mostrar();
  EXPECT_EQ(campo.text(), "999");
  EXPECT_EQ(msgs.asked().size(), 1u);
}

TEST_F(PickFixture, OneRowIsTakenAtOnceWhenAsked) {
  bool mostrada = false;
  FElegir f;
  f.sSql = kConceptos + " WHERE Con_cod = 2 ; ";  // a trailing ";" and blank are dropped
  f.CString = cadena;
  f.cControl = &campo;
  f.EleGen = true;
  alMostrarse<FElegir>([&](FElegir* d) {
    mostrada = true;
    d->Cerrar();
  });
  f.Mostrar();
  EXPECT_FALSE(mostrada);
  EXPECT_EQ(campo.text(), "2");
  EXPECT_EQ(campo.Tag(), "ALTA");
  // two rows: the window is shown as usual
  FElegir g;
  g.sSql = kConceptos + " WHERE Con_cod <= 2";
  g.CString = cadena;
  g.cControl = &campo;
  g.EleGen = true;
  g.Mostrar();
  EXPECT_TRUE(mostrada);
  EXPECT_EQ(campo.text(), "");
  EXPECT_EQ(campo.Tag(), "ALTA");  // closing does not touch the Tag
}

TEST_F(PickFixture, FilterBarSortAndChoice) {
  FElegir f;
  f.sSql = kConceptos;
  f.CString = cadena;
  f.cControl = &campo;
  f.Orden = 2;
  f.Cabecera = "Conceptos de la empresa";
  f.malinea = "D,I";
  QStringList orden;
  alMostrarse<FElegir>([&](FElegir* d) {
    ui::grid::TnGrid* g = d->Dbgpri();
    for (int r = 0; r < g->filas(); ++r) orden << g->modelo()->texto(r, 1);
    // the cursor waits in the filter cell of the sort column
    EXPECT_TRUE(g->EnBarraFiltro());
    EXPECT_EQ(g->Col(), 1);
    EXPECT_EQ(g->ColorCabecera(1), QColor(192, 0, 192));
    EXPECT_EQ(d->LblCabecera()->text(), " Conceptos de la empresa");
    EXPECT_TRUE(d->LblCabecera()->isVisible());
    EXPECT_EQ(g->columna(0).alineacion, Qt::AlignRight);
    EXPECT_EQ(g->columna(1).alineacion, Qt::Alignment());
    teclea(g->celdaFiltro(1), "con");
    EXPECT_EQ(g->filas(), 1);
    d->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("felegir.png"));
    tecla(g->celdaFiltro(1), Qt::Key_Return);
  });
  f.Mostrar();
  EXPECT_EQ(orden, QStringList({"ALTA", "BAJA", "CONSULTA"}));
  EXPECT_EQ(campo.text(), "1");
  EXPECT_EQ(campo.Tag(), "CONSULTA");

  // Esc: the text is emptied, the Tag stays
  FElegir g;
  g.sSql = kConceptos;
  g.CString = cadena;
  g.cControl = &campo;
  alMostrarse<FElegir>([&](FElegir* d) {
    EXPECT_FALSE(d->LblCabecera()->isVisible());
    tecla(d, Qt::Key_Escape);
  });
  g.Mostrar();
  EXPECT_EQ(campo.text(), "");
  EXPECT_EQ(campo.Tag(), "CONSULTA");
}

TEST_F(PickFixture, HeadingClicksReplaceTheStatementsOrder) {
  FElegir f;
  f.sSql = kConceptos + " ORDER BY Con_des";
  f.CString = cadena;
  f.cControl = &campo;
  f.malinea = "D,I,I,";
  alMostrarse<FElegir>([&](FElegir* d) {
    ui::grid::TnGrid* g = d->Dbgpri();
    EXPECT_EQ(g->modelo()->texto(0, 1), "ALTA");
    g->EntrarFilas();
    d->Reordenar(0);  // a number with its base table and column
    EXPECT_TRUE(g->RecordSource().endsWith("ORDER BY Conceptos.Con_cod", Qt::CaseInsensitive))
        << g->RecordSource().toStdString();
    EXPECT_EQ(g->modelo()->texto(0, 0), "1");
    d->Reordenar(1);  // a text: by position
    EXPECT_TRUE(g->RecordSource().endsWith("ORDER BY 2")) << g->RecordSource().toStdString();
    EXPECT_EQ(g->modelo()->texto(0, 1), "ALTA");
    d->Cerrar();
  });
  f.Mostrar();
  // the table named under an alias: the position sorts it
  FElegir g;
  g.sSql = "SELECT C.Con_cod as Código, C.Con_des as Nombre FROM Conceptos C ORDER BY C.Con_des";
  g.CString = cadena;
  g.cControl = &campo;
  g.Orden = 1;
  alMostrarse<FElegir>([&](FElegir* d) {
    EXPECT_EQ(d->Dbgpri()->modelo()->texto(2, 0), "5");
    d->Cerrar();
  });
  g.Mostrar();
}

TEST_F(PickFixture, ProposedCodeFromTheListsBaseTable) {
  FElegir f;
  f.sSql = kConceptos;
  f.CString = cadena;
  f.cControl = &campo;
  f.Crear = true;
  f.Texto = "Nuevo concepto:";
  alMostrarse<FElegir>([&](FElegir* d) {
    EXPECT_EQ(d->Lblcrea()->text(), " Nuevo concepto: 6");
    EXPECT_TRUE(d->Cmdcrear()->isEnabled());
    d->Dbgpri()->EntrarFilas();
    tecla(d->Dbgpri()->vista(), Qt::Key_Insert);
  });
  f.Mostrar();
  EXPECT_EQ(campo.text(), "6");

  // the caller's own proposal
  FElegir g;
  g.sSql = kConceptos;
  g.CString = cadena;
  g.cControl = &campo;
  g.SigCrear = "40";
  g.Texto = "Código:";
  alMostrarse<FElegir>([&](FElegir* d) {
    EXPECT_EQ(d->Lblcrea()->text(), " Código: 40");
    EXPECT_FALSE(d->Cmdcrear()->isEnabled());  // creation not offered
    d->Dbgpri()->EntrarFilas();
    tecla(d->Dbgpri()->vista(), Qt::Key_Insert);  // does nothing
    EXPECT_TRUE(d->isVisible());
    d->Cerrar();
  });
  g.Mostrar();
  EXPECT_EQ(campo.text(), "");

  // the vehicles table proposes nothing
  db::pooled(cadena).execute("CREATE TABLE Referen (Ref_cod NVARCHAR(10), Ref_des NVARCHAR(40))");
  db::pooled(cadena).execute("INSERT INTO Referen VALUES ('7', 'FURGONETA')");
  FElegir h;
  h.sSql = "SELECT Ref_cod, Ref_des FROM Referen";
  h.CString = cadena;
  h.cControl = &campo;
  h.Crear = true;
  alMostrarse<FElegir>([&](FElegir* d) {
    EXPECT_EQ(d->Propuesta(), "");
    d->Cmdcrear()->click();
  });
  h.Mostrar();
  EXPECT_EQ(campo.text(), "");
}

TEST_F(PickFixture, DeletionAsksFirstAndDeletesFromBothRemittanceTablesOrNothing) {
  db::Connection& c = db::pooled(cadena);
  c.execute("CREATE TABLE SoporteHist (Soporte INT, Orden SMALLINT, Importe FLOAT)");
  c.execute("CREATE TABLE SoporteHistAgr (Soporte INT, Orden SMALLINT)");
  c.execute("INSERT INTO SoporteHist VALUES (10, 1, 5), (10, 2, 6), (11, 1, 7)");
  c.execute("INSERT INTO SoporteHistAgr VALUES (10, 1), (10, 2), (11, 1)");
  auto abre = [&](std::function<void(FElegir*)> accion) {
    FElegir f;
    f.sSql = "SELECT Soporte, Orden, Importe FROM SoporteHist ORDER BY Soporte, Orden";
    f.CString = cadena;
    f.cControl = &campo;
    f.Eliminar = true;
    f.Ruta = "soporte";
    alMostrarse<FElegir>([accion](FElegir* d) {
      EXPECT_TRUE(d->lblEliminar()->isVisible());
      d->Dbgpri()->EntrarFilas();
      d->Dbgpri()->setRow(1);
      accion(d);
      d->Cerrar();
    });
    f.Mostrar();
  };
  msgs.button(seam::No);
  abre([](FElegir* d) { d->EliminarRegistro(); });
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM SoporteHist"), 3);
  EXPECT_EQ(msgs.last().text, "¿Desea eliminar el registro seleccionado?");

  msgs.button(seam::Yes);
  int filas = -1;
  abre([&](FElegir* d) {
    d->EliminarRegistro();
    filas = d->Dbgpri()->filas();
  });
  EXPECT_EQ(filas, 2);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM SoporteHist WHERE Soporte = 10 AND Orden = 2"), 0);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM SoporteHistAgr WHERE Soporte = 10 AND Orden = 2"), 0);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM SoporteHistAgr"), 2);

  // the second delete fails: the first one is undone
  c.execute("DROP TABLE SoporteHistAgr");
  msgs.button(seam::Yes).button(seam::Ok);
  abre([](FElegir* d) { d->EliminarRegistro(); });
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM SoporteHist"), 2);
  EXPECT_EQ(msgs.asked().size(), 4u);
}

TEST_F(PickFixture, ChoiceFillsTheOtherControlsAndTheCountry) {
  db::Connection& c = db::pooled(cadena);
  c.execute("CREATE TABLE Direcciones (Dir_nif NVARCHAR(15), Dir_nom NVARCHAR(40), Clave2 NVARCHAR(10), pais NVARCHAR(2), ndir INT)");
  c.execute("INSERT INTO Direcciones VALUES ('B1', 'UNO', 'K1', NULL, NULL), ('B2', 'DOS', 'K2', 'PT', 3)");
  TnControl::txtLetras segundo, tercero;
  FElegir f;
  f.sSql = "SELECT Dir_nif, Dir_nom, Clave2, pais, ndir FROM Direcciones ORDER BY Dir_nif";
  f.CString = cadena;
  f.cControl = &campo;
  f.cCont2 = &segundo;
  f.Campo2 = "Clave2";
  f.cCont3 = &tercero;
  f.ElegirNif = true;
  alMostrarse<FElegir>([](FElegir* d) { d->Elegir(); });
  f.Mostrar();
  EXPECT_EQ(campo.text(), "B1");
  EXPECT_EQ(campo.Tag(), "UNO");
  EXPECT_EQ(segundo.text(), "K1");
  EXPECT_EQ(segundo.Tag(), "K1");
  EXPECT_EQ(tercero.text(), "K1");
  EXPECT_EQ(f.MPais, "ES");
  EXPECT_EQ(f.Mndir, "0");
}

// ---- search window ------------------------------------------------------------------

namespace {
struct BusquedaFixture : PickFixture {
  void SetUp() override {
    PickFixture::SetUp();
    db::Connection& c = db::pooled(cadena);
    c.execute("CREATE TABLE Clientes (cli_cod INT, cli_nom NVARCHAR(60), exp_est INT)");
    c.execute("INSERT INTO Clientes VALUES (1, 'ZAPATA', 0), (2, 'ALBERTO', 1), (3, 'ALBA', 2), (7, 'BENITO', 5), "
              "(8, 'CARMEN', 0)");
  }
};
}  // namespace

TEST_F(BusquedaFixture, NarrowsPositionsAndWraps) {
  frmBusqueda b;
  b.StrBus = "SELECT cli_cod as Codigo, cli_nom as Nombre, exp_est as Estado FROM Clientes ORDER BY cli_cod";
  b.StrWhere = "cli_nom LIKE ";
  b.Pulsacion = "AL";
  b.lColBus = 1;
  b.lColMos = 0;
  b.CampSec = "Nombre";
  alMostrarse<frmBusqueda>([&](frmBusqueda* d) {
    ui::grid::TnGrid* g = d->dbDatos();
    // narrowed to the typed beginning, sorted on the searched column
    EXPECT_EQ(g->filas(), 2);
    EXPECT_EQ(g->modelo()->texto(0, 1), "ALBA");
    EXPECT_EQ(d->lblColBusqueda()->text().toUpper(), "NOMBRE");
    EXPECT_TRUE(d->cmdNuevo()->isVisible());
    EXPECT_EQ(d->lblACrear()->text(), "9");
    EXPECT_EQ(g->modelo()->texto(1, 2), "Pen Fact");  // the state by name
    // emptying the search box shows every row again
    d->Txtbus()->setText("");
    EXPECT_EQ(g->filas(), 5);
    d->Txtbus()->setText("be");
    EXPECT_EQ(g->Row(), 2);  // BENITO
    d->Txtbus()->setText("c");
    EXPECT_EQ(g->Row(), 3);
    d->Txtbus()->setText("a");  // nothing after CARMEN starts with A: from the top
    EXPECT_EQ(g->Row(), 0);
    d->Txtbus()->setText("x%");
    EXPECT_EQ(g->Row(), -1);  // past the last row
    // numbers on the code column: the first value not below
    d->PulsarCabecera(0);
    d->Txtbus()->setText("4");
    EXPECT_EQ(g->valor(0).toInt(), 7);
    // Up and Down stop at the ends
    g->setRow(0);
    tecla(d->Txtbus(), Qt::Key_Up);
    EXPECT_EQ(g->Row(), 0);
    g->setRow(4);
    tecla(d->Txtbus(), Qt::Key_Down);
    EXPECT_EQ(g->Row(), 4);
    g->setRow(2);
    d->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("frmbusqueda.png"));
    d->Seleccionar();
  });
  b.Mostrar();
  EXPECT_EQ(b.Tag, "3");
  EXPECT_EQ(b.ValSec.toString(), "ALBA");

  frmBusqueda n;
  n.StrBus = "SELECT cli_cod as Codigo, cli_nom as Nombre FROM Clientes";
  alMostrarse<frmBusqueda>([](frmBusqueda* d) { d->cmdNuevo()->click(); });
  n.Mostrar();
  EXPECT_EQ(n.Tag, "9");

  frmBusqueda e;
  e.StrBus = "SELECT Con_cod, Con_des FROM Conceptos";
  alMostrarse<frmBusqueda>([](frmBusqueda* d) {
    EXPECT_FALSE(d->cmdNuevo()->isVisible());
    tecla(d, Qt::Key_Escape);
  });
  e.Mostrar();
  EXPECT_EQ(e.Tag, "ESC");
}

TEST_F(BusquedaFixture, AnEmptyListEndsTheSearch) {
  msgs.button(seam::Ok);
  frmBusqueda b;
  b.StrBus = "SELECT cli_cod, cli_nom FROM Clientes WHERE cli_cod > 1";
  b.StrWhere = "cli_nom LIKE ";
  b.Pulsacion = "O'x";
  b.Mostrar();
  EXPECT_EQ(b.Tag, "ESC");
  EXPECT_EQ(msgs.last().text, "No existen datos con la condición especificada");
  EXPECT_TRUE(b.Condicion().contains("'O''x%'"));
}

// A money column of the list shows the money format ("2,37", "128,30"),
// however its sum was kept in binary.
TEST_F(PickFixture, MoneyColumnsShowTheMoneyFormat) {
  db::Connection& c = db::pooled(cadena);
  c.execute("CREATE TABLE Totales (Num INT, Total FLOAT)");
  c.execute("INSERT INTO Totales VALUES (1, ?), (2, 128.3)", {1.02 + 0.1 + 1.03 + 0.22});
  FElegir f;
  f.sSql = "SELECT Num, Total FROM Totales";
  f.CString = cadena;
  f.cControl = &campo;
  f.importes = {"total"};
  QStringList vistos;
  alMostrarse<FElegir>([&](FElegir* d) {
    ui::grid::TnGrid* g = d->Dbgpri();
    for (int r = 0; r < g->filas(); ++r) vistos << g->modelo()->texto(r, 1);
    d->reject();
  });
  f.Mostrar();
  EXPECT_EQ(vistos, QStringList({"2,37", "128,30"}));
}
