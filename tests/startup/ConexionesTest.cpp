#include "foundation/Estado.h"
#include "paths/Paths.h"
#include "startup/Conexiones.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using testing_support::ScriptedMessages;
using testing_support::TestServer;

TEST(Conexiones, EveryConnectionStringOpens) {
  TestServer server;
  QTemporaryDir root;
  paths::setRoot(root.path());
  for (const char* c : {"empresas", "Tornal", "Rakoval", "comun", "TnEmp3", "TnCon5", "TnBrelt6"})
    server.createCatalog(c);
  MMain::NomServidor = server.source();
  MMain::AutenSql = "N";
  ASSERT_TRUE(MMain::AbrirConexionPrincipal());
  EXPECT_TRUE(MMain::ConexionPrincipal().isOpen());
  EXPECT_EQ(MMain::ConexionEmpresasCopia, MMain::ConexionEmpresas);
  EXPECT_TRUE(MMain::ConexionComun.contains("Initial Catalog= Tornal;Data Source="));
  for (const QString& s : {MMain::ConexionComun, MMain::ConexionRakoval, MMain::ConexionCOMUN}) {
    db::Connection c;
    EXPECT_NO_THROW(c.open(s)) << s.toStdString();
  }
  ASSERT_TRUE(MMain::AbrirConexionEmpresa("3"));
  EXPECT_EQ(MMain::ConexionBDEmpresa().catalog(), "TnEmp3");
  EXPECT_EQ(MMain::ConexionBDEmpresa().commandTimeout(), 300);
  struct Case { QString cadena; QString catalogo; } cases[] = {
      {MMain::CadenaConexionEmpresa(3, MMain::NomServidor), "TNEMP3"},
      {MMain::CadenaConexionContabilidad(5, MMain::NomServidor, "", "C"), "TNCON5"},
      {MMain::CadenaConexionContabilidad(6, MMain::NomServidor, "", "O"), "TNBRELT6"},
      {MMain::CadenaConexionContabilidad(6, MMain::NomServidor, "E", "O"), "Rakoval"},
  };
  for (const auto& c : cases) {
    db::Connection con;
    EXPECT_NO_THROW(con.open(c.cadena)) << c.cadena.toStdString();
    EXPECT_EQ(con.catalog(), c.catalogo);
  }
  EXPECT_TRUE(MMain::CadenaConexionContabilidad(6, "srv", "", "").endsWith("Initial Catalog=;Data Source=srv"));

  {
    ScriptedMessages script;
    script.button(seam::Ok);
    EXPECT_FALSE(MMain::AbrirConexionEmpresa("4"));  // no such database: reported, not raised
    EXPECT_EQ(script.last().style, 16);
  }
  EXPECT_TRUE(ModBDSql::CadenaConexion(MMain::NomServidor, "N"));
  {
    ScriptedMessages script;
    script.button(seam::Ok);
    EXPECT_FALSE(ModBDSql::CadenaConexion(root.path() + "/nowhere", "N"));
    EXPECT_EQ(script.count(seam::Request::Kind::Message), 1);
  }
  MMain::ConexionPrincipal().close();
  MMain::ConexionBDEmpresa().close();
  paths::setRoot({});
}

TEST(Conexiones, NoBuiltInCredentials) {
  qputenv("MORVAN_DB_USER", "gestor");
  qputenv("MORVAN_DB_PASSWORD", "s3creta");
  EXPECT_EQ(MMain::PrefijoAutenticacion("S"), "Provider=SQLOLEDB.1;Persist Security Info=true;User ID=gestor;Password=s3creta;");
  qunsetenv("MORVAN_DB_USER");
  qunsetenv("MORVAN_DB_PASSWORD");
  EXPECT_FALSE(MMain::PrefijoAutenticacion("S").contains("Password"));
  EXPECT_EQ(MMain::PrefijoAutenticacion("s"), "Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;");
}

// A company code is digits only: a code that carries more of a connection
// string never opens another catalog; a password with ';' stays whole.
TEST(Conexiones, CompanyCodesAreDigitsAndPasswordsStayWhole) {
  TestServer server;
  QTemporaryDir root;
  paths::setRoot(root.path());
  server.createCatalog("empresas");
  MMain::NomServidor = server.source();
  MMain::AutenSql = "N";
  for (const QString codigo : {"5;Initial Catalog=empresas", "1 ", "-1", "", "1e3"}) {
    ScriptedMessages script;
    script.button(seam::Ok);
    EXPECT_FALSE(MMain::AbrirConexionEmpresa(codigo)) << codigo.toStdString();
    EXPECT_FALSE(MMain::ConexionBDEmpresa().isOpen());
  }
  qputenv("MORVAN_DB_USER", "ana");
  qputenv("MORVAN_DB_PASSWORD", "a;b\"c");
  EXPECT_EQ(db::ConnectionInfo::parse(MMain::PrefijoAutenticacion("S") + "Data Source=x").password, "a;b\"c");
  qunsetenv("MORVAN_DB_USER");
  qunsetenv("MORVAN_DB_PASSWORD");
  paths::setRoot({});
}
