#pragma once
// A small office for the tests of the common helpers: a throw-away server with
// the catalogs a test asks for, made from the creation scripts of data/, and
// the run-time state pointed at them (company 1, this workstation "PC01").

#include "foundation/EnganchesComunes.h"
#include "support/OficinaCatalogos.h"

namespace testing_support {

class OficinaPrueba : public OficinaCatalogos {
 protected:
  // Company 1's database, opened as the company's connection.
  void empresa() {
    OficinaCatalogos::empresa();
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
};

}  // namespace testing_support
