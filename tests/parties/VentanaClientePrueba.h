#pragma once
// The client window's common set-up: company 1 of exercise 2021 on the
// register's office, the tax agency's catalogs read as at start, both
// connections open and series "01"; the client window's openers are put back
// after each test. Each suite adds its own banks.

#include "parties/FrmcliFac.h"
#include "parties/LeeXmlAeat.h"

#include "OficinaRegistro.h"

namespace testing_support {

class VentanaClientePrueba : public OficinaRegistro {
 protected:
  void SetUp() override {
    OficinaRegistro::SetUp();
    MMain::CodEmpresa = 1;
    MMain::Ejercicio = "2021";
    MMain::DigitosCuenta = 0;
    MMain::GestionProveedores.clear();
    MMain::OpcionDirCon = false;
    // The tax agency's catalogs, read at start by the program (the address
    // block checks countries against them when it saves a person).
    LeeXmlAeat::CargaXmlAeat(testing_support::sourceDir() + "/data/catalogos/2021");
    MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
    MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
    registro().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, Ser_Tipo) VALUES (2021, 1, '01', "
                       "'GENERAL', 'N')");
    ventanas_ = parties::FrmcliFac::Ventanas();
    parties::FrmcliFac::Ventanas().frmDatCont = [](std::int32_t) {};
  }
  void TearDown() override {
    parties::FrmcliFac::Ventanas() = ventanas_;
    MMain::ConexionPrincipal().close();
    MMain::ConexionBDEmpresa().close();
    LeeXmlAeat::Vacia();
    OficinaRegistro::TearDown();
  }
  db::Connection& empresa() { return db::pooled(MMain::ConexionEmpresa); }

 private:
  parties::FrmcliFac::Enlaces ventanas_;
};

}  // namespace testing_support
