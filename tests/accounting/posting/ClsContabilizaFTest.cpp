// The posting settings of the company and of its accounting company.
#include "accounting/posting/ClsContabilizaF.h"
#include "foundation/Estado.h"
#include "support/OficinaCatalogos.h"

#include <gtest/gtest.h>

namespace {

class AjustesTest : public testing_support::OficinaCatalogos {
 protected:
  void SetUp() override {
    MMain::Ejercicio = "2021";
    empresas();
    rakoval();
    empresa();
  }
  void TearDown() override {
    ClsContabilizaF::EstableceActualizador({});
    MMain::ConexionConta.clear();
    db::clearPool();
  }
  void fila(int cod, const QVariant& gesProv, const QVariant& apli, const QVariant& iva, const QVariant& vtas,
            const QVariant& gtos, const QVariant& cobro, const QVariant& criCP = "S") {
    db::Connection(MMain::ConexionEmpresas)
        .execute("INSERT INTO Empresas (emp_cod, EMP_GesProv, emp_TApli, EMP_EmpCon, emp_Tctaiva, Emp_TCtaVtas, "
                 "Emp_TCtaGtos, Emp_TCtaCobro, Emp_CriCP, Emp_TDesVtas) VALUES (?,?,?,7,?,?,?,?,?,'s')",
                 {cod, gesProv, apli, iva, vtas, gtos, cobro, criCP});
  }
};

TEST_F(AjustesTest, RequiredAccountsByApplicationAndMode) {
  fila(1, "S", "C", QVariant(), QVariant(), "600000000", QVariant());
  fila(2, "N", "C", QVariant(), "700000000", QVariant(), QVariant());
  fila(3, "N", "O", QVariant(), "7000000000", QVariant(), QVariant());
  fila(4, "N", "O", QVariant(), "7000000000", QVariant(), "5700000000", "s");
  const struct {
    int empresa;
    bool resultado;
    const char* iva;
  } casos[] = {{1, true, "472000000?"}, {2, false, ""}, {3, false, ""}, {4, true, ""}};
  for (const auto& c : casos) {
    ClsContabilizaF p;
    EXPECT_EQ(p.CargaCuentas(c.empresa), c.resultado) << c.empresa;
    EXPECT_EQ(p.TCtaIva, c.iva) << c.empresa;
    EXPECT_EQ(p.TEmpCon, 7);
    EXPECT_FALSE(p.TDesVtas);
  }
  ClsContabilizaF p;
  EXPECT_TRUE(p.CargaCuentas(1));
  EXPECT_TRUE(p.EmpFacCriCP);
  EXPECT_TRUE(p.CargaCuentas(99));  // no row: the values held
  EXPECT_TRUE(p.CargaCuentas(4));
  EXPECT_FALSE(p.EmpFacCriCP);  // "s" is No
}

TEST_F(AjustesTest, DigitsAndCashCriterion) {
  db::Connection r(MMain::ConexionRakoval);
  r.execute("INSERT INTO EmpConta (emp_cod, Apli, emp_niv_08) VALUES (7, 'C', 9)");
  r.execute("INSERT INTO EjerConta (Emp, ejer, CriCP) VALUES (7, 2021, 'S')");
  r.execute("INSERT INTO Ramas (ram_cod, Ram_emp, EJER, Ram_CriCP) VALUES (1, 8, 2021, 'N'), (2, 8, 2021, 'S')");
  ClsContabilizaF p;
  p.TApli = "C";
  p.TEmpCon = 7;
  EXPECT_EQ(p.CargaDigitosCuenta(), 9);
  EXPECT_TRUE(p.CriterioCaja);
  p.TEmpCon = 6;
  EXPECT_EQ(p.CargaDigitosCuenta(), 8);
  EXPECT_FALSE(p.CriterioCaja);
  p.TApli = "O";
  EXPECT_EQ(p.CargaDigitosCuenta(), 10);
  p.CargarCriterioCaja(8, "O", 0);
  EXPECT_TRUE(p.CriterioCaja);
  p.CargarCriterioCaja(8, "O", 1);
  EXPECT_FALSE(p.CriterioCaja);
  p.CargarCriterioCaja(8, "O", 2);
  EXPECT_TRUE(p.CriterioCaja);
}

TEST_F(AjustesTest, BookOf340ByCompanyOrActivity) {
  db::Connection r(MMain::ConexionRakoval);
  r.execute("INSERT INTO EmpConta (emp_cod, Apli, Emp_m340) VALUES (7, 'C', 'S'), (8, 'C', 'N'), (9, 'O', 'S'), "
            "(10, 'C', NULL)");
  r.execute("INSERT INTO Ramas (ram_cod, Ram_emp, EJER, Ram_340) VALUES (1, 8, 2021, 'S'), (2, 8, 2021, 'N'), "
            "(3, 8, 2021, NULL), (4, 8, 2020, 'S'), (1, 9, 2020, 'S')");
  // Read through the accounting database being posted.
  server.createCatalog("TnCon7");
  MMain::ConexionConta = server.connectionString("TnCon7");
  const struct {
    int empresa;
    const char* actividad;
    const char* aplicacion;
    const char* ejercicio;
    const char* lleva;
  } casos[] = {
      {7, "0", "C", "2021", "S"},  {7, "5", "C", "2021", "S"},  // the activity plays no part
      {8, "0", "C", "2021", "N"},  {9, "0", "C", "2021", "N"},  {10, "0", "C", "2021", "N"}, {11, "0", "C", "2021", "N"},
      {8, "1", "O", "2021", "S"},  {8, " 1 ", "O", "2021", "S"}, {8, "2", "O", "2021", "N"}, {8, "3", "O", "2021", "N"},
      {8, "4", "O", "2021", "N"},  {8, "4", "O", "2020", "S"},  {9, "1", "O", "2021", "N"},  {9, "1", "O", "2020", "S"},
      {7, "1", "O", "2021", "N"},  // only the activities count outside the accounting program
  };
  for (const auto& c : casos) {
    MMain::Ejercicio = c.ejercicio;
    ClsContabilizaF p;
    EXPECT_EQ(p.Lleva340(c.empresa, c.actividad, c.aplicacion), c.lleva)
        << c.empresa << " " << c.actividad << " " << c.aplicacion << " " << c.ejercicio;
  }
}

TEST_F(AjustesTest, EachAccountingDatabaseIsPreparedOncePerRun) {
  // The client's accounting databases, from before the SII columns.
  for (const char* cat : {"TNBRELT5", "TNCON6"}) {
    server.createCatalog(cat);
    db::Connection c(server.connectionString(cat));
    c.execute("CREATE TABLE diario (ejer INT, dia_asien INT, dia_lin INT, dia_fecha DATETIME, dia_cuent NVARCHAR(20), "
              "dia_fact NVARCHAR(60), dia_t_dia NVARCHAR(2), dia_clop NVARCHAR(100), dia_basei FLOAT, dia_iva FLOAT, "
              "dia_haber FLOAT, dia_imprec FLOAT, dia_impret FLOAT, dia_pais NVARCHAR(20), dia_cricp NVARCHAR(1), "
              "dia_concacre NVARCHAR(1), dia_intra NVARCHAR(1))");
    c.execute("CREATE TABLE Mayor (may_cuenta NVARCHAR(20), may_nif NVARCHAR(20), may_clop NVARCHAR(100), "
              "may_cricp NVARCHAR(100), may_pais NVARCHAR(20))");
    c.execute("CREATE TABLE Vencim (Ven_Num INT)");
  }
  MMain::NomServidor = server.source();
  std::vector<std::pair<QString, int>> llamadas;
  ClsContabilizaF::EstableceActualizador([&](const QString& e, int a) { llamadas.push_back({e, a}); });
  ClsContabilizaF p;
  p.ActualizaDatosProgCliente(5, "O");
  EXPECT_TRUE(MMain::ConexionConta.contains("Initial Catalog=TNBRELT5"));
  EXPECT_FALSE(MMain::ConexionConta.contains("Password=", Qt::CaseInsensitive));
  p.ActualizaDatosProgCliente(6, "C");
  p.ActualizaDatosProgCliente(5, "O");
  EXPECT_TRUE(MMain::ConexionConta.contains("Initial Catalog=TNBRELT5"));
  ASSERT_EQ(llamadas.size(), 2u);
  EXPECT_EQ(llamadas[0], std::make_pair(QString("5"), 1));
  EXPECT_EQ(llamadas[1], std::make_pair(QString("6"), 5));
  db::Connection c(server.connectionString("TNCON6"));
  EXPECT_EQ(c.columns("Vencim").size(), 5u);
}

}  // namespace
