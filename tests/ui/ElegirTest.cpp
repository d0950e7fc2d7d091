// The company, accounting and BIC pickers over the shared catalogs, created
// from the repository's scripts on each engine.
#include "GridPrueba.h"
#include "foundation/Estado.h"
#include "support/ScriptedMessages.h"
#include "support/Scripts.h"
#include "ui/controls/TnControl.h"
#include "ui/pickers/Elegir.h"
#include "ui/pickers/FElegir.h"

#include <QLabel>

using grid_prueba::alMostrarse;

namespace {

struct ElegirFixture : ::testing::Test {
  testing_support::TestServer server;
  TnControl::txtLetras campo;
  testing_support::ScriptedMessages msgs;
  QString conta;
  QString usuario, ejercicio, empresas, empresa, comun;

  void SetUp() override {
    usuario = MMain::CodUsuario;
    ejercicio = MMain::Ejercicio;
    empresas = MMain::ConexionEmpresas;
    empresa = MMain::ConexionEmpresa;
    comun = MMain::ConexionComun;
    for (const char* cat : {"empresas", "Rakoval", "tornal", "TnCon1", "TnEmp1"}) server.createCatalog(cat);
    MMain::ConexionEmpresas = server.connectionString("empresas");
    MMain::ConexionEmpresa = server.connectionString("TnEmp1");
    MMain::ConexionComun = server.connectionString("tornal");
    MMain::Ejercicio = "2021";
    MMain::CodUsuario = "001";
    conta = server.connectionString("TnCon1");
    db::Connection e(MMain::ConexionEmpresas), r(server.connectionString("Rakoval")), t(MMain::ConexionComun),
        c(conta);
    testing_support::ejecutaScript(e, "data/catalogs/empresas.sql");
    testing_support::ejecutaScript(r, "data/catalogs/rakoval.sql");
    testing_support::ejecutaScript(t, "data/catalogs/tornal.sql");
    testing_support::ejecutaScript(c, "data/catalogs/contabilidad.sql");
    const struct {
      int cod;
      const char* cif;
      const char* ape1;
      QDate baja;
    } emps[] = {{1, "B01", "GARCIA", {}}, {2, "B02", "ALONSO", {}}, {3, "B03", "GARRIDO", {}},
                {4, "B04", "GARCES", {2019, 6, 30}}};
    for (const auto& x : emps) {
      r.execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) VALUES (?, 1, ?, 'SL', '')",
                {x.cif, x.ape1});
      e.execute("INSERT INTO Empresas (emp_cod, emp_cif, emp_ndir, emp_nom, Emp_Baja) VALUES (?, ?, 1, ?, ?)",
                {x.cod, x.cif, x.ape1, x.baja.isValid() ? QVariant(x.baja) : QVariant()});
    }
    t.execute("INSERT INTO Permisos (emp, usu, apli, deneg) VALUES ('3', '002', 'F', 1)");
    t.execute("INSERT INTO BicBanco (cod, bic, Banco) VALUES ('2100', 'CAIXESBBXXX', 'CAIXABANK'), "
              "('0049', 'BSCHESMMXXX', 'BANCO SANTANDER'), ('0182', 'BBVAESMMXXX', 'BANCO BILBAO VIZCAYA')");
    r.execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) VALUES ('C01', 1, 'ASESORIA', 'NORTE', '')");
    c.execute("INSERT INTO Empresas (emp_cod, emp_nom, emp_cif, emp_ndir) VALUES (1, 'ASESORIA NORTE', 'C01', 1)");
    c.execute("INSERT INTO Ramas (ram_cod, ram_nom, Ram_emp, EJER) VALUES ('1', 'GESTORIA', 1, '2021'), "
              "('2', 'SEGUROS', 1, '2021'), ('3', 'ANTIGUA', 1, '2020')");
    c.execute("INSERT INTO Mayor (may_cuenta, may_titulo) VALUES ('7000001', 'VENTAS'), ('7050001', 'SERVICIOS'), "
              "('7200001', 'OTROS'), ('4300001', 'CLIENTE')");
  }
  void TearDown() override {
    MMain::CodUsuario = usuario;
    MMain::Ejercicio = ejercicio;
    MMain::ConexionEmpresas = empresas;
    MMain::ConexionEmpresa = empresa;
    MMain::ConexionComun = comun;
    db::clearPool();
  }
};

}  // namespace

TEST_F(ElegirFixture, CompanyPickerListsNarrowsAndValidates) {
  // empty field: the active companies by code
  struct Lista {
    QStringList filas;
    QString cabecera;
  };
  auto vista = std::make_shared<Lista>();
  alMostrarse<FElegir>([vista](FElegir* d) {
    ui::grid::TnGrid* g = d->Dbgpri();
    for (int r = 0; r < g->filas(); ++r) vista->filas << g->modelo()->texto(r, 1).trimmed();
    vista->cabecera = d->LblCabecera()->text();
    g->EntrarFilas();
    g->setRow(1);
    d->Elegir();
  });
  EXPECT_EQ(Elegir::ElegirEmpresa(&campo, false, false, false), "2");
  EXPECT_EQ(vista->filas, QStringList({"GARCIA SL", "ALONSO SL", "GARRIDO SL"}));
  EXPECT_EQ(vista->cabecera, " Selección de Empresas");
  EXPECT_EQ(campo.Tag().trimmed(), "ALONSO SL");

  // a short name fragment: the companies whose name begins with it, by name
  campo.setText("gar");
  vista->filas.clear();
  alMostrarse<FElegir>([vista](FElegir* d) {
    ui::grid::TnGrid* g = d->Dbgpri();
    for (int r = 0; r < g->filas(); ++r) vista->filas << g->modelo()->texto(r, 1).trimmed();
    d->Cerrar();
  });
  EXPECT_EQ(Elegir::ElegirEmpresa(&campo, false, false, false), "");
  EXPECT_EQ(vista->filas, QStringList({"GARCIA SL", "GARRIDO SL"}));

  // a number is validated at once; a missing one is reported unless it may be new
  campo.setText("3");
  EXPECT_EQ(Elegir::ElegirEmpresa(&campo, false, false, false), "3");
  EXPECT_EQ(campo.Tag().trimmed(), "GARRIDO SL");
  msgs.button(seam::Ok);
  campo.setText("99");
  EXPECT_EQ(Elegir::ElegirEmpresa(&campo, false, false, false), "");
  EXPECT_EQ(msgs.last().text, "La Empresa no Existe");
  campo.setText("99");
  EXPECT_EQ(Elegir::ElegirEmpresa(&campo, true, false, false), "");
  EXPECT_EQ(msgs.asked().size(), 1u);

  // text that is not a number never reaches the statement unquoted
  msgs.button(seam::Ok);
  campo.setText("1 OR 1=1");
  EXPECT_EQ(Elegir::ElegirEmpresa(&campo, false, false, false), "");
  EXPECT_EQ(msgs.last().text, "La Empresa no Existe");
  msgs.button(seam::Ok);
  campo.setText("x'--");
  EXPECT_EQ(Elegir::ElegirEmpresa(&campo, false, false, false), "");
  EXPECT_EQ(msgs.last().text, "No existen datos en la condición especificada.");

  // withdrawn before the working year
  vista->filas.clear();
  campo.setText("0");
  alMostrarse<FElegir>([vista](FElegir* d) {
    ui::grid::TnGrid* g = d->Dbgpri();
    for (int r = 0; r < g->filas(); ++r) vista->filas << g->modelo()->texto(r, 1).trimmed();
    d->Elegir();
  });
  EXPECT_EQ(Elegir::ElegirEmpresa(&campo, false, false, true), "4");
  EXPECT_EQ(vista->filas, QStringList({"GARCES SL"}));
}

TEST_F(ElegirFixture, CompaniesDeniedToTheUserAreLeftOutAndRefused) {
  MMain::CodUsuario = "002";
  auto vista = std::make_shared<QStringList>();
  alMostrarse<FElegir>([vista](FElegir* d) {
    ui::grid::TnGrid* g = d->Dbgpri();
    for (int r = 0; r < g->filas(); ++r) *vista << g->modelo()->texto(r, 0);
    d->Cerrar();
  });
  campo.setText("");
  EXPECT_EQ(Elegir::ElegirEmpresa(&campo, false, false, false), "");
  EXPECT_EQ(*vista, QStringList({"1", "2"}));
  msgs.button(seam::Ok);
  campo.setText("3");
  EXPECT_EQ(Elegir::ElegirEmpresa(&campo, false, true, false), "");
  EXPECT_EQ(msgs.last().text, "No tiene acceso a la empresa: 3");
  campo.setText("2");
  EXPECT_EQ(Elegir::ElegirEmpresa(&campo, false, true, false), "2");
  EXPECT_EQ(Elegir::FiltroPermisosPorDefecto("emp_cod", true, true),
            " And CAST(emp_cod AS VARCHAR(10)) NOT IN (SELECT emp FROM tornal.dbo.permisos WHERE usu = '002' And apli = 'F' and deneg = 1) ");
  MMain::CodUsuario = "001";
  EXPECT_EQ(Elegir::FiltroPermisosPorDefecto("emp_cod", true, true), "");
}

TEST_F(ElegirFixture, AccountingDatabasePicker) {
  // accounts: with a condition and a four-digit prefix, only those accounts
  QString codigo = "7000", condicion = "may_cuenta like '7%'";
  auto vista = std::make_shared<QStringList>();
  alMostrarse<FElegir>([vista](FElegir* d) {
    ui::grid::TnGrid* g = d->Dbgpri();
    for (int r = 0; r < g->filas(); ++r) *vista << g->modelo()->texto(r, 0);
    d->Elegir();
  });
  EXPECT_EQ(Elegir::ElegirEmpresaConta("Mayor", codigo, &campo, conta, condicion), "7000001");
  EXPECT_EQ(*vista, QStringList({"7000001"}));
  EXPECT_EQ(campo.Tag(), "VENTAS");
  // without a condition: the income groups only
  codigo.clear();
  condicion.clear();
  vista->clear();
  alMostrarse<FElegir>([vista](FElegir* d) {
    ui::grid::TnGrid* g = d->Dbgpri();
    for (int r = 0; r < g->filas(); ++r) *vista << g->modelo()->texto(r, 0);
    d->Cerrar();
  });
  EXPECT_EQ(Elegir::ElegirEmpresaConta("MAYOR", codigo, &campo, conta, condicion), "-1");
  EXPECT_EQ(*vista, QStringList({"7000001", "7200001"}));

  // activities: the caller's condition comes back with the working year
  codigo = "seg";
  condicion = "Ram_emp = 1";
  alMostrarse<FElegir>([](FElegir* d) { d->Elegir(); });
  EXPECT_EQ(Elegir::ElegirEmpresaConta("RAMAS", codigo, &campo, conta, condicion), "2");
  EXPECT_EQ(condicion, "Ram_emp = 1 and EJER='2021' ");
  EXPECT_EQ(campo.Tag(), "SEGUROS");

  // companies: a number is validated, a missing one is just empty; typed quotes stay text
  codigo = "1";
  condicion.clear();
  EXPECT_EQ(Elegir::ElegirEmpresaConta("EMPRESAS", codigo, &campo, conta, condicion), "1");
  EXPECT_EQ(campo.Tag(), "ASESORIA NORTE");
  codigo = "7";
  EXPECT_EQ(Elegir::ElegirEmpresaConta("EMPRESAS", codigo, &campo, conta, condicion), "");
  codigo = "ase";
  alMostrarse<FElegir>([](FElegir* d) { d->Elegir(); });
  EXPECT_EQ(Elegir::ElegirEmpresaConta("EMPRESAS", codigo, &campo, conta, condicion), "1");
  msgs.button(seam::Ok);
  codigo = "a' OR '1'='1";
  EXPECT_EQ(Elegir::ElegirEmpresaConta("EMPRESAS", codigo, &campo, conta, condicion), "-1");
  EXPECT_EQ(msgs.last().text, "No existen datos en la condición especificada.");
}

TEST_F(ElegirFixture, BicPicker) {
  auto vista = std::make_shared<QStringList>();
  alMostrarse<FElegir>([vista](FElegir* d) {
    ui::grid::TnGrid* g = d->Dbgpri();
    for (int r = 0; r < g->filas(); ++r) *vista << g->modelo()->texto(r, 0);
    g->EntrarFilas();
    g->setRow(1);
    d->Elegir();
  });
  campo.setText("banco");
  EXPECT_EQ(Elegir::ElegirBic(&campo), "BSCHESMMXXX");
  EXPECT_EQ(*vista, QStringList({"BBVAESMMXXX", "BSCHESMMXXX"}));
  EXPECT_EQ(campo.Tag(), "BANCO SANTANDER");
  // a BIC typed in full reads as the beginning of a bank name: nothing found
  msgs.button(seam::Ok);
  campo.setText("CAIXESBBXXX");
  EXPECT_EQ(Elegir::ElegirBic(&campo), "");
  EXPECT_EQ(msgs.last().text, "No existen datos en la condición especificada.");
  // a number is validated as a BIC at once
  msgs.button(seam::Ok);
  campo.setText("2100");
  EXPECT_EQ(Elegir::ElegirBic(&campo), "");
  EXPECT_EQ(msgs.last().text, "El Bic especificado no existe.");
  EXPECT_EQ(campo.text(), "");
}
