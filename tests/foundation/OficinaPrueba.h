#pragma once
// A small office for the tests of the common helpers: a throw-away server with
// the catalogs a test asks for, made from the creation scripts of data/, and
// the run-time state pointed at them (company 1, this workstation "PC01").

#include "db/Database.h"
#include "foundation/EnganchesComunes.h"
#include "foundation/Estado.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <gtest/gtest.h>

namespace testing_support {

class OficinaPrueba : public ::testing::Test {
 protected:
  // Creates the catalog from its script (path under the repository).
  QString creaCatalogo(const QString& catalogo, const QString& script) {
    server.createCatalog(catalogo);
    const QString cadena = server.connectionString(catalogo);
    QFile f(sourceDir() + "/" + script);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << script.toStdString();
    db::Connection c(cadena);
    db::Transaction t(c);
    c.execute(QString::fromUtf8(f.readAll()));
    t.commit();
    return cadena;
  }

  void empresas() { MMain::ConexionEmpresas = creaCatalogo("empresas", "data/catalogs/empresas.sql"); }
  void rakoval() { MMain::ConexionRakoval = creaCatalogo("Rakoval", "data/catalogs/rakoval.sql"); }
  void comun() { MMain::ConexionCOMUN = creaCatalogo("COMUN", "data/catalogs/comun.sql"); }
  void empresa() {
    MMain::ConexionEmpresa = creaCatalogo("TnEmp1", "data/scripsF/TablasEmpFac.sql");
    MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
  }
  // The main connection, on catalog "empresas".
  void principal() { MMain::ConexionPrincipal().open(MMain::ConexionEmpresas); }

  void SetUp() override {
    MMain::CodEmpresa = 1;
    MMain::NomEquipoLimpio = "PC01";
    MMain::Ejercicio = "2021";
    MMain::NomEmpresa30 = QString("GESTORIA PRUEBA").leftJustified(30);
    ComunF::GanchosComunes() = {};
  }
  void TearDown() override {
    ComunF::GanchosComunes() = {};
    MMain::ConexionBDEmpresa().close();
    MMain::ConexionPrincipal().close();
    db::clearPool();
  }

  TestServer server;
};

}  // namespace testing_support
