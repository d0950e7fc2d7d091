#include "foundation/ComunFCuotas.h"
#include "OficinaPrueba.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

using testing_support::ScriptedMessages;

namespace {

class RevisaCuotasTest : public testing_support::OficinaPrueba {
 protected:
  void SetUp() override {
    OficinaPrueba::SetUp();
    empresa();
    GanchosComunes().ImprimeInforme = [this](const ComunF::PeticionInforme& p) { informes.push_back(p); };
  }
  static ComunF::EnganchesComunes& GanchosComunes() { return ComunF::GanchosComunes(); }
  db::Connection& emp() { return MMain::ConexionBDEmpresa(); }
  db::RecordsetPtr listado() {
    return emp().query("SELECT Tipo, CodCli, ConCod, ConDes, NFac, CuoA, CuoB FROM PC01TblDis ORDER BY Tipo, CodCli, NFac");
  }
  std::vector<ComunF::PeticionInforme> informes;
};

TEST_F(RevisaCuotasTest, ListsFeeAndInvoiceLinesWhoseQuotaIsOff) {
  emp().execute(
      "INSERT INTO Lineas (Cli_cod, con_cod, Lin_des, Lin_bas, lin_dto, Lin_Iva, Lin_cuo) VALUES "
      "(5, 1, 'CUOTA BUENA', 100, 10, 21, 18.90), "
      "(5, 2, 'CUOTA MALA', 100, 10, 21, 18.92), "
      "(3, 7, 'IGUALA D''ORS', 200, 0, 21, 40), "
      "(4, 1, 'SIN BASE', NULL, 0, 21, 0.005), "
      "(4, 2, 'SIN BASE, CUOTA', NULL, 0, 21, 3)");
  emp().execute(
      "INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod) VALUES ('A', 2021, 7, 3), ('A', 2020, 7, 3), ('B', 2021, 2, 8)");
  emp().execute(
      "INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Con_cod, Fac_des, Fac_biva, fac_iva, Fac_cuo) VALUES "
      "('A', 2021, 7, 1, 4, 'BIEN', 100, 21, 21), "
      "('A', 2021, 7, 2, 5, 'MAL', 100, 21, 20), "
      "('A', 2020, 7, 1, 5, 'AÑO ANTERIOR', 100, 21, 1), "
      "('B', 2021, 2, 1, 9, '" + QString(80, 'x') + "', 50, 10, 5.02), "
      "('B', 2021, 2, 2, 9, 'CENTIMO', 50, 10, 5.01)");
  ComunF::RevisaCuotasLineas();

  auto rs = listado();
  ASSERT_EQ(rs->recordCount(), 5);
  struct Fila {
    int tipo, cli, con;
    QString des, nfac;
    double a, b;
  };
  const Fila filas[] = {
      {1, 3, 7, "IGUALA D'ORS", "", 42, 40},
      {1, 4, 2, "SIN BASE, CUOTA", "", 0, 3},
      {1, 5, 2, "CUOTA MALA", "", 18.9, 18.92},
      {2, 3, 5, "MAL", "A-7", 21, 20},
      {2, 8, 9, QString(50, 'x'), "B-2", 5, 5.02},
  };
  for (const Fila& f : filas) {
    SCOPED_TRACE(f.des.toStdString());
    EXPECT_EQ(rs->value("Tipo").toInt(), f.tipo);
    EXPECT_EQ(rs->value("CodCli").toInt(), f.cli);
    EXPECT_EQ(rs->value("ConCod").toInt(), f.con);
    EXPECT_EQ(rs->value("ConDes").toString(), f.des);
    EXPECT_EQ(rs->value("NFac").toString(), f.nfac);
    EXPECT_NEAR(rs->value("CuoA").toDouble(), f.a, 1e-9);
    EXPECT_NEAR(rs->value("CuoB").toDouble(), f.b, 1e-9);
    rs->moveNext();
  }

  ASSERT_EQ(informes.size(), 1u);
  const ComunF::PeticionInforme& p = informes[0];
  EXPECT_EQ(p.informe, "LDiscrepa.rpt");
  EXPECT_EQ(p.tabla1, "PC01TblDis");
  EXPECT_TRUE(p.vistaPrevia);
  EXPECT_EQ(p.conexion, &MMain::ConexionBDEmpresa());
  EXPECT_EQ(p.copias, 1);
  ASSERT_EQ(TorRCom::LimiteVector(p.formulas), 1);
  EXPECT_EQ((*p.formulas)[1].toString(), "empresa");
  EXPECT_EQ((*p.valores)[1].toString(), "1 - " + QString("GESTORIA PRUEBA").leftJustified(30));
}

TEST_F(RevisaCuotasTest, NothingOffShowsTheMessageAndNoReport) {
  emp().execute("INSERT INTO Lineas (Cli_cod, con_cod, Lin_des, Lin_bas, lin_dto, Lin_Iva, Lin_cuo) VALUES "
                "(5, 1, 'CUOTA BUENA', 100, 10, 21, 18.90)");
  // A listing left by the previous run is dropped first.
  emp().execute("CREATE TABLE PC01TblDis (Tipo SMALLINT, Viejo INT)");
  emp().execute("INSERT INTO PC01TblDis VALUES (1, 1)");
  ScriptedMessages script;
  script.button(seam::Ok);
  ComunF::RevisaCuotasLineas();
  ASSERT_EQ(script.asked().size(), 1u);
  EXPECT_EQ(script.last().text, "No hay discrepancias en bases y cuotas de la empresa.");
  EXPECT_EQ(script.last().style, 64);
  EXPECT_TRUE(informes.empty());
  EXPECT_EQ(listado()->recordCount(), 0);
}

TEST_F(RevisaCuotasTest, EachWorkstationHasItsOwnListing) {
  emp().execute("INSERT INTO Lineas (Cli_cod, con_cod, Lin_des, Lin_bas, lin_dto, Lin_Iva, Lin_cuo) VALUES "
                "(5, 2, 'CUOTA MALA', 100, 10, 21, 18.92)");
  ComunF::RevisaCuotasLineas();
  MMain::NomEquipoLimpio = "PC02";
  emp().execute("DELETE FROM Lineas");
  ScriptedMessages script;
  script.button(seam::Ok);
  ComunF::RevisaCuotasLineas();
  EXPECT_EQ(listado()->recordCount(), 1);  // PC01's rows stay
  EXPECT_EQ(emp().query("SELECT Tipo FROM PC02TblDis")->recordCount(), 0);
}

TEST_F(RevisaCuotasTest, WithoutTheReportEngineTheListingIsNotAvailableYet) {
  GanchosComunes().ImprimeInforme = nullptr;
  emp().execute("INSERT INTO Lineas (Cli_cod, con_cod, Lin_des, Lin_bas, lin_dto, Lin_Iva, Lin_cuo) VALUES "
                "(5, 2, 'CUOTA MALA', 100, 10, 21, 18.92)");
  ScriptedMessages script;
  script.button(seam::Ok);
  ComunF::RevisaCuotasLineas();
  ASSERT_EQ(script.asked().size(), 1u);
  EXPECT_EQ(script.last().text, "La impresión del listado LDiscrepa.rpt no está disponible todavía.");
  EXPECT_EQ(listado()->recordCount(), 1);
}

}  // namespace
