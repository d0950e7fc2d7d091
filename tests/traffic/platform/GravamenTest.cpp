// The transfer-tax rate by province as a table of cases: the community's
// rate, the power split, the fixed quotas of old vehicles and their bands,
// the notes, and the quote window's recalculation through the installed entry.

#include "support/ScriptedMessages.h"
#include "traffic/platform/Gravamen.h"
#include "traffic/transfers/Tarificacion.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
  int provincia;
  double cilindrada;
  int kw;
  int edad;
  bool sinModelo;
  const char* resultado;
  double tipo;
  double cuota;  // -1: left as it was
  const char* nota;
};

TEST(Gravamen, CadaComunidadDaSuTipoSuCuotaYSuNota) {
  const char* baleares = "Varios tipos de gravamen.";
  const char* madrid =
      "Para vehículos adquiridos en 2008 y 2009 con derecho a la exención provisional. El Gravamen sera 0.5";
  const char* ceuta = "Para residentes el Gravamen es el 2%";
  const Caso casos[] = {
      {7, 1600, 90, 5, false, "N", 8, -1, baleares},
      {28, 1600, 90, 5, false, "N", 4, -1, madrid},
      {51, 1600, 90, 5, false, "N", 4, -1, ceuta},
      {52, 1600, 90, 5, false, "N", 8, -1, ""},
      {1, 1600, 10, 5, false, "N", 8, -1, ""},
      {20, 1600, 10, 5, false, "N", 8, -1, ""},
      {31, 1600, 10, 5, false, "N", 8, -1, ""},
      {48, 1600, 10, 5, false, "N", 8, -1, ""},
      {0, 1600, 10, 5, false, "N", 8, -1, ""},
      {53, 1600, 10, 5, false, "N", 8, -1, ""},
      // The power above 15.
      {11, 1600, 16, 5, false, "N", 8, -1, ""},
      {11, 1600, 15, 5, false, "N", 4, -1, ""},
      {33, 1600, 15, 5, false, "N", 4, -1, ""},
      {39, 1600, 16, 5, false, "N", 8, -1, ""},
      {47, 1600, 15, 5, false, "N", 5, -1, ""},
      {47, 1600, 16, 5, false, "N", 8, -1, ""},
      // Community 2: old vehicles by capacity.
      {22, 1000, 90, 11, false, "N", 0, 0, ""},
      {22, 1000.5, 90, 11, false, "N", 4, -1, ""},
      {22, 1200, 90, 11, false, "S", 0, 20, ""},
      {22, 1500, 90, 11, false, "S", 0, 20, ""},
      {50, 1500.5, 90, 11, false, "S", 0, 30, ""},
      {44, 2000, 90, 11, false, "S", 0, 30, ""},
      {22, 2100, 90, 11, false, "N", 4, -1, ""},
      {22, 1200, 90, 10, false, "N", 4, -1, ""},
      {22, 900, 90, 10, false, "N", 4, -1, ""},
      // Community 5.
      {35, 1000, 90, 11, false, "S", 0, 40, ""},
      {38, 1400, 90, 11, false, "S", 0, 70, ""},
      {35, 1600, 90, 11, false, "S", 0, 115, ""},
      {35, 2500, 90, 11, false, "N", 5.5, -1, ""},
      {35, 1000, 90, 10, false, "N", 5.5, -1, ""},
      // Community 11.
      {15, 1199, 90, 16, false, "S", 0, 22, ""},
      {36, 1200, 90, 16, false, "S", 0, 38, ""},
      {15, 1599, 90, 16, false, "S", 0, 38, ""},
      {15, 1600, 90, 16, false, "N", 8, -1, ""},
      {15, 1199, 90, 15, false, "N", 8, -1, ""},
      // Community 7: above 12 years without model, a fixed quota by power.
      {45, 1600, 59, 13, true, "S", 0, 630, ""},
      {2, 1600, 60, 13, true, "S", 0, 1150, ""},
      {13, 1600, 88, 13, true, "S", 0, 1150, ""},
      {16, 1600, 89, 13, true, "S", 0, 1560, ""},
      {19, 1600, 119, 13, true, "S", 0, 2240, ""},
      {45, 1600, 147, 13, true, "S", 0, 2240, ""},
      {45, 1600, 148, 13, true, "S", 0, 3960, ""},
      {45, 1600, 148, 12, true, "N", 6, -1, ""},
      {45, 1600, 148, 13, false, "N", 6, -1, ""},
      // The other communities.
      {8, 1600, 90, 20, false, "N", 5, -1, ""},
      {6, 1600, 90, 20, false, "N", 6, -1, ""},
      {46, 1600, 90, 20, false, "N", 6, -1, ""},
      {30, 1600, 90, 20, false, "N", 4, -1, ""},
      {26, 1600, 90, 20, false, "N", 4, -1, ""},
  };
  for (const Caso& c : casos) {
    double tipo = 0, cuota = -1;
    QString nota = "antes";
    const QString r = MExpGestTrans::CalculaGravamen(std::uint8_t(c.provincia), c.cilindrada, std::int16_t(c.kw),
                                                     std::uint8_t(c.edad), tipo, cuota, c.sinModelo, nota);
    const std::string donde = "provincia " + std::to_string(c.provincia) + " cc " + std::to_string(c.cilindrada) +
                              " kw " + std::to_string(c.kw) + " edad " + std::to_string(c.edad);
    EXPECT_EQ(r, c.resultado) << donde;
    EXPECT_DOUBLE_EQ(tipo, c.tipo) << donde;
    EXPECT_DOUBLE_EQ(cuota, c.cuota) << donde;
    EXPECT_EQ(nota, QString::fromUtf8(c.nota)) << donde;
  }
}

// The quote window's recalculation through its default entry: the note
// shown on every call, the fixed quota of community 7 reaching the quote.
TEST(Gravamen, LaVentanaDeTarificacionLoUsaYMuestraLaNotaCadaVez) {
  testing_support::ScriptedMessages msg;
  msg.allowUnscripted();
  tarificacion::Presupuesto p;
  p.ProvTrans = "07";
  p.VTasa = 10000.05;
  p.Cilindrada = 1600;
  p.KW = 90;
  p.Anios = 5;
  p.ModTipo = "MODELO";
  tarificacion::RecalculaTransferencia(p, false);
  tarificacion::RecalculaTransferencia(p, false);
  EXPECT_DOUBLE_EQ(p.GraTrans, 8);
  EXPECT_DOUBLE_EQ(p.ImpTrans, 800.00);  // 10000.05 at 8 % rounds to 800.00
  ASSERT_EQ(msg.asked().size(), 2u);
  EXPECT_EQ(msg.asked()[0].text, "Varios tipos de gravamen.");

  p.ProvTrans = "45";
  p.Anios = 13;
  p.ModTipo.clear();
  tarificacion::RecalculaTransferencia(p, false);
  EXPECT_EQ(p.CTribFijo, "S");
  EXPECT_DOUBLE_EQ(p.GraTrans, 0);
  EXPECT_DOUBLE_EQ(p.ImpTrans, 1560);
}

}  // namespace
