#pragma once
// A throw-away office for the suites of the foundation area and above: its own
// server, where each shared catalog a test asks for is made from its creation
// script and the run-time connection string pointed at it.

#include "foundation/Estado.h"
#include "support/Scripts.h"

namespace testing_support {

class OficinaCatalogos : public ::testing::Test {
 protected:
  QString creaCatalogo(const QString& catalogo, const QString& script) {
    return testing_support::creaCatalogo(server, catalogo, script);
  }
  void empresas() { MMain::ConexionEmpresas = creaCatalogo("empresas", "data/catalogs/empresas.sql"); }
  void rakoval() { MMain::ConexionRakoval = creaCatalogo("Rakoval", "data/catalogs/rakoval.sql"); }
  void comun() { MMain::ConexionCOMUN = creaCatalogo("COMUN", "data/catalogs/comun.sql"); }
  // Company 1's database (catalog "TnEmp1").
  void empresa() { MMain::ConexionEmpresa = creaCatalogo("TnEmp1", "data/scripsF/TablasEmpFac.sql"); }

  TestServer server;
};

}  // namespace testing_support
