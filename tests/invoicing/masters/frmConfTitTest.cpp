// The titles of the extra invoice fields and the extra data of an invoice.
#include "support/EmpresaPrueba.h"
#include "ini/Ficini.h"
#include "invoicing/masters/frmConfTitLogica.h"

using empresa_prueba::Empresa;

namespace {

struct Titulos : ::testing::Test {
  Empresa e;
  void SetUp() override {
    QDir().mkpath(e.raiz.path() + "/datos");
    MMain::RutaInf = "c:\\datos";
  }
  std::array<QString, 3> etiquetas() { return ConfiNotFac::Etiquetas(); }
};

TEST_F(Titulos, SinAjustesLosValoresDeSiempre) {
  EXPECT_EQ(etiquetas(), (std::array<QString, 3>{"Campo1:", "Campo2:", "Campo3"}));
  bool porEmpresa = true;
  const auto a = ConfiNotFac::CargaTitulos(porEmpresa);
  EXPECT_FALSE(porEmpresa);
  EXPECT_FALSE(a.abrir);
  EXPECT_EQ(a.titulos, (std::array<QString, 3>{"Campo1", "Campo2", "Campo3"}));
  // shared titles are not read while the company's flag is empty
  Ficini::GrabarValorIni("ConfiNotFac", "Campo1", "PEDIDO", ConfiNotFac::FicheroComun());
  EXPECT_EQ(etiquetas()[0], "Campo1:");
}

TEST_F(Titulos, ResolucionPorEmpresaYComun) {
  ASSERT_TRUE(ConfiNotFac::GrabaTitulos(true, {"PEDIDO", "", "OBRA"}, true));
  EXPECT_EQ(etiquetas(), (std::array<QString, 3>{"PEDIDO", "Campo2:", "OBRA"}));
  EXPECT_TRUE(ConfiNotFac::Resuelve().abrir);
  bool porEmpresa = false;
  EXPECT_EQ(ConfiNotFac::CargaTitulos(porEmpresa).titulos[1], "Campo2");
  EXPECT_TRUE(porEmpresa);
  // shared scope: the workstation's file, for this company only
  ASSERT_TRUE(ConfiNotFac::GrabaTitulos(false, {"COMUN1", "COMUN2", ""}, false));
  EXPECT_EQ(Ficini::LeerValorIni("ConfiNotFac", "7PorEmpresa", ConfiNotFac::FicheroEmpresa()), "N");
  EXPECT_EQ(etiquetas(), (std::array<QString, 3>{"COMUN1", "COMUN2", "Campo3"}));
  EXPECT_FALSE(ConfiNotFac::Resuelve().abrir);
  MMain::CodEmpresa = 8;  // a company with nothing configured
  EXPECT_EQ(etiquetas()[0], "Campo1:");
  MMain::CodEmpresa = 7;
  // Borrar empties the company's keys and leaves the shared ones
  ASSERT_TRUE(ConfiNotFac::BorraTitulos());
  EXPECT_EQ(etiquetas()[0], "Campo1:");
  EXPECT_EQ(Ficini::LeerValorIni("ConfiNotFac", "Campo1", ConfiNotFac::FicheroComun()), "COMUN1");
}

TEST_F(Titulos, NotasDeUnaFacturaCrearModificarYBorrar) {
  EXPECT_FALSE(NotasFac::Lee("01", 2021, 5).has_value());
  // The invoice the notes belong to.
  e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod) VALUES ('01', 2021, 5, 1)");
  NotasFac::Graba(true, "01", 2021, 5, {"P1", "", "O'1", "REF", "NOTA"});
  auto n = NotasFac::Lee("01", 2021, 5);
  ASSERT_TRUE(n.has_value());
  EXPECT_EQ(n->CObra, "O'1");
  EXPECT_EQ(n->NAlb, "");
  NotasFac::Graba(false, "01", 2021, 5, {"P2", "A2", "", "", "OTRA"});
  n = NotasFac::Lee("01", 2021, 5);
  EXPECT_EQ(n->NPed, "P2");
  EXPECT_EQ(n->Notas, "OTRA");
  EXPECT_EQ(e.cuenta("DatFacAux"), 1);
  NotasFac::Borra("01", 2021, 5);
  EXPECT_EQ(e.cuenta("DatFacAux"), 0);
}

}  // namespace
