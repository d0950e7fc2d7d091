// The series of a company: checks, save, purge; and their accounting centres.
#include "support/EmpresaPrueba.h"
#include "invoicing/masters/Series.h"
#include "invoicing/masters/frmConfSer.h"
#include "invoicing/masters/frmConfSerLogica.h"
#include "ui/controls/TnTool.h"
#include "ui/grid/TnGrid.h"

#include <QGroupBox>
#include <QLineEdit>
#include "support/ScriptedMessages.h"

using empresa_prueba::Empresa;
using testing_support::ScriptedMessages;

namespace {

void serie(Empresa& e, int ejer, const QString& cod, const QString& des = "D", int centro = 0, int emp = 7) {
  e.principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, Ser_NumFac, Ser_Tipo, Ser_Centro) "
                        "VALUES (?,?,?,?,0,'A',?)",
                        {ejer, emp, cod, des, centro});
}
long long filas(Empresa& e, const QString& cond, const db::Params& p = {}) {
  return e.principal().query("SELECT COUNT(*) FROM Series WHERE " + cond, p)->value(0).toLongLong();
}

TEST(Series, ElCodigoRepetidoSeRechazaEnElAnioTecleadoYSeAceptaEnOtro) {
  Empresa e;
  ScriptedMessages m;
  serie(e, 2021, "01");
  Series::Serie s{2021, "01", "OTRA", "A", 0, 0};
  m.button(seam::Ok);
  EXPECT_EQ(Series::ValidaSerie(1, false, true, 7, s), 1);
  EXPECT_EQ(m.last().text, "EL código de serie: 01 ya está asignado. Imposible asignar de nuevo.");
  s.ejer = 2022;
  EXPECT_EQ(Series::ValidaSerie(1, true, true, 7, s), 0);
  // modifying never looks for the code
  s.ejer = 2021;
  EXPECT_EQ(Series::ValidaSerie(1, false, false, 7, s), 0);
  m.button(seam::Ok).button(seam::Ok);
  EXPECT_EQ(Series::ValidaSerie(1, false, true, 7, {2021, " ", "X"}), 1);
  EXPECT_EQ(m.last().text, "Debe especificar el código de la serie.");
  EXPECT_EQ(Series::ValidaSerie(3, false, true, 7, {2021, "09", " "}), 3);
  EXPECT_EQ(m.last().text, "Debe especificar la descripción de la serie.");
}

TEST(Series, AnadirEscribeCentroCeroYModificarLoConserva) {
  Empresa e;
  Series::GrabaSerie(7, 2021, {2021, "05", "NUEVA", "b", 10, 99}, true);
  auto l = Series::Lista(7, 2021);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].tipo, "B");
  EXPECT_EQ(l[0].centro, 0);
  e.principal().execute("UPDATE Series SET Ser_Centro = 3 WHERE Ser_Serie = '05'");
  const auto cargada = [](int ejer, const char* des, const char* tipo, int num) {
    return db::Record{{"Ejer", ejer}, {"Ser_Des", des}, {"Ser_Tipo", tipo}, {"Ser_NumFac", num}};
  };
  Series::GrabaSerie(7, 2021, {2021, "05", "CAMBIADA", "A", 20, 0}, false, cargada(2021, "NUEVA", "B", 10));
  l = Series::Lista(7, 2021);
  EXPECT_EQ(l[0].des, "CAMBIADA");
  EXPECT_EQ(l[0].numFac, 20);
  EXPECT_EQ(l[0].centro, 3);
  // a change of year moves the row out of the list
  Series::GrabaSerie(7, 2021, {2022, "05", "CAMBIADA", "A", 20, 0}, false, cargada(2021, "CAMBIADA", "A", 20));
  EXPECT_TRUE(Series::Lista(7, 2021).empty());
  Series::BorraSerie(7, 2022, "05");
  EXPECT_EQ(filas(e, "Emp = 7"), 0);
}

TEST(Series, LaDepuracionRecorreTodosLosAniosEnUnaTablaSinClave) {
  Empresa e;
  // Rows written without the window's check: the table as older databases had it.
  e.principal().execute("DROP TABLE Series");
  e.principal().execute("CREATE TABLE Series (Ejer INT, Emp INT, Ser_Serie NVARCHAR(2), Ser_Des NVARCHAR(20), "
                        "ser_numfac INT, Ser_Tipo NVARCHAR(1), Ser_Centro INT)");
  for (int i = 0; i < 3; ++i) serie(e, 2021, "01", QString("PRIMERA%1").arg(i), i);
  serie(e, 2021, "02");
  serie(e, 2021, "03");
  serie(e, 2021, "03");
  serie(e, 2020, "01");
  serie(e, 2020, "01");
  serie(e, 2021, "01", "OTRA EMPRESA", 0, 8);
  serie(e, 2021, "01", "OTRA EMPRESA", 0, 8);
  EXPECT_EQ(Series::DepuraSeries(7), 3);
  EXPECT_EQ(filas(e, "Emp = 7"), 4);
  EXPECT_EQ(filas(e, "Emp = 7 AND Ejer = 2020"), 1);
  EXPECT_EQ(filas(e, "Emp = 8"), 2);
  // the group keeps one row; its values are those of one of the rows (the engine's order among equals)
  auto rs = e.principal().query("SELECT Ser_Des FROM Series WHERE Emp = 7 AND Ejer = 2021 AND Ser_Serie = '01'");
  EXPECT_TRUE(rs->value(0).toString().startsWith("PRIMERA"));
  EXPECT_EQ(Series::MensajeDepuracion(3),
            "Se han eliminado las series duplicadas.\n\nProceso de depuración terminado.");
  EXPECT_EQ(Series::DepuraSeries(7), 0);
  EXPECT_EQ(Series::MensajeDepuracion(0), "No existen series duplicadas.");
  EXPECT_EQ(filas(e, "Emp = 7"), 4);
}

// ---- centres -------------------------------------------------------------------------------

struct Centros : ::testing::Test {
  Empresa e;
  void SetUp() override {
    MMain::NomServidor = db::ConnectionInfo::parse(e.servidor.connectionString("empresas")).server;
    e.servidor.createCatalog("TNCON5");
    db::Connection c(e.servidor.connectionString("TNCON5"));
    c.execute("CREATE TABLE centros (cen_cod NVARCHAR(3) NOT NULL, cen_des NVARCHAR(100))");
    c.execute("INSERT INTO centros VALUES ('005', 'CENTRO CINCO')");
    serie(e, 2021, "01");
    e.principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, Ser_NumFac, Ser_Tipo, Ser_Centro) "
                          "VALUES (2021, 7, 'PR', 'PROFORMA', 0, 'P', 0)");
  }
  void TearDown() override {
    MMain::NomServidor.clear();
    MMain::ConexionContaEmisor.clear();
  }
  void empconta(const QString& regpr2) {
    db::Connection r(e.servidor.connectionString("Rakoval"));
    r.execute("INSERT INTO EmpConta (emp_cod, Apli, emp_regpr2) VALUES (5, 'C', ?)", {regpr2});
  }
  int centro() {
    return e.principal().query("SELECT Ser_Centro FROM Series WHERE Emp = 7 AND Ser_Serie = '01'")->value(0).toInt();
  }
  // The settings of company 7's series for the application, posted to
  // accounting company 5.
  static void carga(frmConfSerLogica& f, const QString& aplicacion) {
    f.CEmp = 7;
    f.Aplicacion = aplicacion;
    f.CodApli = 5;
    f.Carga();
  }
};

TEST_F(Centros, SinCentrosEnLaContabilidadSeGuardaUnoYSeMuestra001) {
  empconta("N");
  frmConfSerLogica f;
  carga(f, "C");
  EXPECT_FALSE(f.CentrosActivos());
  EXPECT_TRUE(MMain::ConexionContaEmisor.contains("TNCON5"));
  QString c = "7";
  EXPECT_TRUE(f.GrabaCentro("01", c));
  EXPECT_EQ(c, "001");
  EXPECT_EQ(centro(), 1);
  auto rs = e.principal().query(f.SentenciaLista());
  ASSERT_EQ(rs->recordCount(), 1);  // the pro-forma series is not shown
  EXPECT_EQ(rs->value("Ser_Centro").toString(), "001");
}

TEST_F(Centros, ConCentrosSeBuscaElCodigoDeTresCifras) {
  empconta("S");
  ScriptedMessages m;
  frmConfSerLogica f;
  carga(f, "C");
  ASSERT_TRUE(f.CentrosActivos());
  QString c = "5";
  EXPECT_TRUE(f.GrabaCentro("01", c));
  EXPECT_EQ(c, "005");
  EXPECT_EQ(centro(), 5);
  m.button(seam::Ok);
  c = "7";
  EXPECT_FALSE(f.GrabaCentro("01", c));
  EXPECT_EQ(m.last().text, "El centro no existe.");
  EXPECT_TRUE(c.isEmpty());
  EXPECT_EQ(centro(), 5);
  // an empty field opens the list; leaving it stores nothing
  frmConfSerLogica::EligeCentroLista() = [] { return QString(); };
  c = "0";
  EXPECT_FALSE(f.ValidaCentro(c));
}

TEST_F(Centros, LaEstimacionBuscaLasActividadesDelAnio) {
  db::Connection r(e.servidor.connectionString("Rakoval"));
  r.execute("INSERT INTO Ramas (ram_cod, ram_nom, Ram_emp, EJER, RAM_TIP, RAM_RGD) VALUES (3, 'TIENDA', 5, 2021, 1, 1)");
  r.execute("INSERT INTO Ramas (ram_cod, ram_nom, Ram_emp, EJER, RAM_TIP, RAM_RGD) VALUES (4, 'FUERA', 5, 2021, 2, 3)");
  frmConfSerLogica f;
  carga(f, "O");
  EXPECT_EQ(f.TituloCentro(), "Actividad");
  QString condicion;
  frmConfSerLogica::EligeActividadLista() = [&](const QString& c) {
    condicion = c;
    return QStringLiteral("-1");
  };
  QString c;
  EXPECT_FALSE(f.ValidaCentro(c));
  EXPECT_EQ(c, "-1");
  EXPECT_TRUE(condicion.contains("NOT (RAM_TIP = 2 AND RAM_RGD = 3)"));
  c = "4";
  EXPECT_FALSE(f.ValidaCentro(c));
  c = "3";
  EXPECT_TRUE(f.GrabaCentro("01", c));
  EXPECT_EQ(centro(), 3);
  EXPECT_EQ(e.principal().query(f.SentenciaLista())->value("Ser_Centro").toInt(), 3);
}

TEST_F(Centros, VentanaGrabaElCentroYNuncaBorra) {
  empconta("S");
  ScriptedMessages m;
  frmConfSer f(7, "C", 5);
  ASSERT_EQ(f.Gser->filas(), 1);
  m.button(seam::Ok);
  f.TnTool1->Pulsa(4);
  EXPECT_EQ(m.last().text, "Para borrar la serie. Debe hacerlo desde el fichero de empresas.");
  EXPECT_EQ(e.principal().query("SELECT COUNT(*) FROM Series")->value(0).toInt(), 2);
  f.TnTool1->Pulsa(3);
  ASSERT_TRUE(f.FraDatos->isVisibleTo(&f));
  f.TCentro->setText("5");
  EXPECT_TRUE(f.GrabaCentro());
  EXPECT_EQ(f.Gser->valor("Ser_Centro").toString(), "005");
  EXPECT_EQ(centro(), 5);
  f.TnTool1->Pulsa(3);
  f.Salir();  // Esc abandons the edit
  EXPECT_FALSE(f.FraDatos->isVisibleTo(&f));
  EXPECT_EQ(centro(), 5);
}

}  // namespace
