// The traffic side of an office laid out by MorvanInstala, on the engine of
// the suite: the tax delegations and administrations the transfer document's
// fields take (and their update step for an office laid out while the table
// was shipped empty), and the demo company's traffic master data with its fee
// control on.

#include "foundation/Estado.h"
#include "startup/ClsActualiza.h"
#include "support/OficinaInstalada.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"
#include "ui/pickers/Campo.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedMessages;

struct OficinaTrafico : ::testing::Test {
  testing_support::TestServer server;
  QTemporaryDir raiz;
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(testing_support::instalaYAbreOficina(QStringLiteral(MORVAN_INSTALA), server, raiz.path()));
  }
  void TearDown() override { testing_support::cierraOficina(); }
  static qlonglong cuenta(db::Connection& c, const QString& sql) { return c.query(sql)->value(0).toLongLong(); }
};

TEST_F(OficinaTrafico, TheTaxOfficesOfTheTransferDocumentAreThereAndAnEmptyTableIsFilledByTheUpdate) {
  ScriptedMessages m;
  {
    db::Connection c(MMain::ConexionCOMUN);
    EXPECT_EQ(cuenta(c, "SELECT COUNT(*) FROM Admon WHERE cod LIKE '__'"), 52);
    EXPECT_EQ(cuenta(c, "SELECT COUNT(*) FROM Admon WHERE cod LIKE '_____'"), 52);
  }
  // The transfer document's two fields: a delegation, then one of its
  // administrations typed as its own three digits.
  TnControl::txtLetras delegacion, administracion;
  QString codigo = "28";
  EXPECT_EQ(ComunF::EligeAdministracion("0", codigo, &delegacion), "28");
  EXPECT_EQ(ui::campo::Tag(&delegacion), "MADRID");
  codigo = "600";
  EXPECT_EQ(ComunF::EligeAdministracion("28", codigo, &administracion), "600");
  EXPECT_EQ(ui::campo::Tag(&administracion), QString::fromUtf8("DELEGACIÓN DE MADRID"));
  EXPECT_TRUE(m.asked().empty());

  // An office laid out before the rows were shipped: the shared data's
  // update fills the table and leaves a row the office already had.
  {
    db::Connection c(MMain::ConexionCOMUN);
    c.execute("DELETE FROM Admon");
    c.execute("INSERT INTO Admon (cod, des) VALUES ('45', 'TOLEDO (PROPIA)')");
  }
  MMain::ConexionPrincipal().execute("DELETE FROM Rakoval.dbo.Actualiza WHERE Apli = 'E'");
  MMain::ConexionPrincipal().execute(
      "INSERT INTO Rakoval.dbo.Actualiza (version, Apli, emp) VALUES ('V0000005', 'E', '0')");
  ClsActualiza a;
  a.Servidor = MMain::NomServidor;
  a.setAplicacion(7);
  ASSERT_TRUE(a.Actualiza(true));
  db::Connection c(MMain::ConexionCOMUN);
  EXPECT_EQ(cuenta(c, "SELECT COUNT(*) FROM Admon"), 104);
  EXPECT_EQ(c.query("SELECT des FROM Admon WHERE cod = '45'")->value(0).toString(), "TOLEDO (PROPIA)");
  EXPECT_EQ(c.query("SELECT des FROM Admon WHERE cod = '08600'")->value(0).toString(),
            QString::fromUtf8("DELEGACIÓN DE BARCELONA"));
  EXPECT_TRUE(m.asked().empty()) << m.last().text.toStdString();
}

TEST_F(OficinaTrafico, TheDemoCompanyHasTheTrafficMasterDataAndItsFeeControlOn) {
  db::Connection& p = MMain::ConexionPrincipal();
  EXPECT_EQ(p.query("SELECT EMP_CTasa FROM Empresas WHERE emp_cod = 1")->value(0).toString(), "S");
  EXPECT_GE(cuenta(p, "SELECT COUNT(*) FROM Tipveh"), 4);
  EXPECT_GE(cuenta(p, "SELECT COUNT(*) FROM VehTipo"), 4);
  EXPECT_EQ(p.query("SELECT Veh_Valor FROM Vehiculos WHERE Veh_Marca = 'SEAT' AND Veh_Cod = 1")->value(0).toDouble(),
            16900);
  db::Connection& e = MMain::ConexionBDEmpresa();
  struct Tabla {
    const char* sql;
    qlonglong filas;
  } tablas[] = {{"SELECT COUNT(*) FROM Gestiones WHERE Ges_Tipo = 1", 1},
                {"SELECT COUNT(*) FROM GestAux WHERE Ges_cod = 1", 3},
                {"SELECT COUNT(*) FROM Conceexp", 8},
                {"SELECT COUNT(*) FROM Conceexp WHERE CExp_Tasa > 0 AND Cexp_Iva = 0", 3},
                {"SELECT COUNT(*) FROM CliTipo", 5},
                {"SELECT COUNT(*) FROM Clientes WHERE Cli_Cola = 1", 1},
                {"SELECT COUNT(*) FROM CAviso WHERE CAviso_Cod = 0", 1},
                {"SELECT COUNT(*) FROM Porcentajes", 15}};
  for (const Tabla& t : tablas) EXPECT_EQ(cuenta(e, t.sql), t.filas) << t.sql;
  EXPECT_DOUBLE_EQ(e.query("SELECT Por_Porcen FROM Porcentajes WHERE Por_A\xc3\xb1o = 2")->value(0).toDouble(), 84);
  db::Connection c(MMain::ConexionCOMUN);
  EXPECT_GE(cuenta(c, "SELECT COUNT(*) FROM EstacionITV WHERE CodPro = '28'"), 3);
}

}  // namespace
