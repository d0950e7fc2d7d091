#include "foundation/ComunFMatriculacion.h"
#include "OficinaPrueba.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

namespace {

TEST(ComunidadDeProvincia, EveryProvinceToItsCommunity) {
  const std::pair<int, int> casos[] = {
      {4, 1},  {41, 1}, {29, 1}, {22, 2},  {50, 2},  {33, 3},  {7, 4},   {35, 5},  {38, 5},  {39, 6},
      {2, 7},  {45, 7}, {5, 8},  {49, 8},  {8, 9},   {43, 9},  {6, 10},  {10, 10}, {15, 11}, {27, 11},
      {36, 11}, {28, 12}, {30, 13}, {26, 16}, {3, 17}, {46, 17}, {51, 18}, {52, 19}, {1, 20}, {20, 20},
      {31, 20}, {48, 20}, {0, 20}, {53, 20}, {255, 20}};
  for (const auto& [provincia, comunidad] : casos)
    EXPECT_EQ(ComunF::ComunidadDeProvincia(std::uint8_t(provincia)), comunidad) << provincia;
}

// Rates by community and band; the band text as the windows give it.
TEST(TipoImpuestoMatriculacion, RateByCommunityAndBand) {
  struct Caso {
    int comunidad;
    const char* banda;
    double tipo;
  };
  const Caso casos[] = {
      {1, "4", 16.9},   {1, "5", 13.8},   {1, "", 16.9},    {1, "2", 4.75},   {1, "0", 16.9},
      {5, "3", 8.75},   {5, "1", 0},      {5, "7", 3.75},   {5, "9", 13.75},  {4, "4", 16},
      {4, "9", 14.75},  {18, "4", 0},     {19, "9", 0},     {12, "8", 9.75},  {12, "10", 0},
      {12, "4", 14.75}, {20, "5", 12},    {10, "2", 5.2},   {10, "8", 11},    {13, "4", 15.9},
      {6, "9", 15},     {3, "5", 12},     {9, "4", 16},     {17, "9", 16},    {11, "6", 0},
      {12, "4,6", 14.75}, {12, "4.6", 12}, {12, " 3", 9.75}, {12, "2A", 4.75}, {12, "-1", 0},
      {12, "300", 0},   {12, "A", 14.75},
  };
  for (const Caso& c : casos)
    EXPECT_DOUBLE_EQ(ComunF::TipoImpuestoMatriculacion(c.banda, std::uint8_t(c.comunidad)), c.tipo)
        << c.comunidad << " band '" << c.banda << "'";
}

class ProvinciaProfesionalTest : public testing_support::OficinaPrueba {};

TEST_F(ProvinciaProfesionalTest, ProvinceOfTheAssociationAndItsRates) {
  empresas();
  db::Connection c(MMain::ConexionEmpresas);
  c.execute("INSERT INTO Repres (rep_emp, Rep_CProvProf) VALUES (1, '41'), (2, '35'), (3, ''), (4, '0'), "
            "(5, NULL), (6, '07'), (7, '51')");
  const std::pair<int, int> casos[] = {{1, 41}, {2, 35}, {3, 27}, {4, 27}, {5, 27}, {6, 7}, {7, 51}, {99, 27}};
  for (const auto& [empresa, provincia] : casos)
    EXPECT_EQ(ComunF::ProvinciaProfesional(empresa), provincia) << empresa;

  // The open company's community decides.
  MMain::CodEmpresa = 1;
  EXPECT_DOUBLE_EQ(ComunF::TipoImpuestoMatriculacion("4"), 16.9);
  MMain::CodEmpresa = 2;
  EXPECT_DOUBLE_EQ(ComunF::TipoImpuestoMatriculacion("3"), 8.75);
  MMain::CodEmpresa = 6;
  EXPECT_DOUBLE_EQ(ComunF::TipoImpuestoMatriculacion("9"), 14.75);
  MMain::CodEmpresa = 7;
  EXPECT_DOUBLE_EQ(ComunF::TipoImpuestoMatriculacion("4"), 0);
  MMain::CodEmpresa = 99;  // no Repres row: province 27, Galicia
  EXPECT_DOUBLE_EQ(ComunF::TipoImpuestoMatriculacion("4"), 14.75);
}

TEST_F(ProvinciaProfesionalTest, AFailedQueryShowsTheErrorAndIsRaised) {
  server.createCatalog("empresas");  // no tables
  MMain::ConexionEmpresas = server.connectionString("empresas");
  testing_support::ScriptedMessages script;
  script.allowUnscripted();
  EXPECT_THROW(ComunF::ProvinciaProfesional(1), db::Error);
  ASSERT_EQ(script.count(seam::Request::Kind::Error), 1);
}

}  // namespace
