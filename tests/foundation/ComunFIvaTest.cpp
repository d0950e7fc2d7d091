#include "foundation/ComunFIva.h"
#include "foundation/Estado.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

using testing_support::ScriptedMessages;

namespace {

enum Esperado { Acepta, Confirma, Rechaza };

struct Caso {
  const char* tipo;
  bool igic;
  const char* clase;
  bool negativos;
  Esperado esperado;
};

const char* kCortoIgic = " Valores soportados de IGIC:  0, 2, 3, 5, 6.5, 7, 9, 9.5, 13, 13.5 o 15";
const char* kLargoIgic =
    " Valores soportados de IGIC:  0, 2, -2, 3, -3, 5, -5, 6.5, -6.5, 7, -7, 9, -9, 9.5, -9.5, 13, -13, 13.5, "
    "-13.5, 15 o -15";
const char* kTabaco = "La aplicación no soporta IGIC de las labores del tabaco.\r\n";
const char* kReayp = " Valores Correctos de Iva para el REAYP:  0, 7.5, 8.5, 9, 10, 10.5, 12, -7.5, -8.5, -9, -10, -10.5 o -12 ";
const char* kGeneral = " Valores Correctos de Iva:  0, 4, -4, 7, -7, 8, -8, 10, -10,  16, -16, 18, -18, 21 o -21 ";
const char* kCualquieraCorto = " Valores Correctos de Iva:  0, 4, 7, 7.5, 8, 8.5, 9, 10, 10.5, 12, 16, 18 o 21";

// Every regime's rows, with the edge rates: decimal comma, signs, the rows
// that depend on whether negatives are allowed.
const Caso kCasos[] = {
    // IGIC: the kind is ignored
    {"6,5", true, "N", false, Acepta},
    {"6.5", true, "N", false, Rechaza},
    {"15", true, "S", false, Acepta},
    {"-9,5", true, "N", true, Acepta},
    {"-9,5", true, "N", false, Rechaza},
    {"21", true, "X", false, Rechaza},
    {"7,0", true, "N", false, Rechaza},  // compared as written
    // VAT, any regime
    {"8,5", false, "X", false, Acepta},
    {"21", false, "X", false, Acepta},
    {"16", false, "X", false, Confirma},
    {"7,5", false, "X", false, Confirma},
    {"-12", false, "X", true, Acepta},
    {"-12", false, "X", false, Rechaza},
    {"-16", false, "X", true, Confirma},
    {"-16", false, "X", false, Rechaza},
    {"5", false, "X", false, Rechaza},
    // VAT, farming regime: negatives of the regime whatever the caller allows
    {"12", false, "S", false, Acepta},
    {"9", false, "S", false, Confirma},
    {"21", false, "S", false, Rechaza},
    {"4", false, "S", false, Rechaza},
    {"-10", false, "S", true, Acepta},
    {"-10", false, "S", false, Acepta},
    {"-9", false, "S", true, Confirma},
    {"-9", false, "S", false, Acepta},
    // VAT, general regime: negatives only when allowed
    {"0", false, "N", false, Acepta},
    {"10", false, "N", false, Acepta},
    {"21", false, "", false, Acepta},
    {"16", false, "N", false, Confirma},
    {"8", false, "N", false, Confirma},
    {"8,5", false, "N", false, Rechaza},
    {"-4", false, "N", true, Acepta},
    {"-4", false, "N", false, Rechaza},
    {"-8", false, "N", true, Confirma},
    {"-8", false, "N", false, Rechaza},
    {"-10", false, "N", true, Acepta},
    {"-10", false, "N", false, Rechaza},
    {"-21", false, "N", true, Acepta},
    {"-21", false, "N", false, Rechaza},
    {"-7", false, "N", false, Rechaza},
    {"21,00", false, "N", false, Rechaza},
};

TEST(ValidaTipoIva, AcceptedConfirmedAndRefusedRatesOfEachRegime) {
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(std::string(c.tipo) + (c.igic ? " IGIC " : " IVA ") + c.clase + (c.negativos ? " neg" : ""));
    ScriptedMessages script;
    script.button(c.esperado == Confirma ? seam::Yes : seam::Ok);
    const bool r = ComunF::ValidaTipoIva(c.tipo, c.igic, c.clase, c.negativos);
    EXPECT_EQ(r, c.esperado != Rechaza);
    if (c.esperado == Acepta) {
      EXPECT_TRUE(script.asked().empty());
      continue;
    }
    ASSERT_EQ(script.asked().size(), 1u);
    if (c.esperado == Confirma) {
      EXPECT_EQ(script.last().title, "IVA");
      EXPECT_EQ(script.last().style, 36);
    } else {
      EXPECT_EQ(script.last().style, 16);
      EXPECT_EQ(script.last().title, MMain::TituloAplicacion);
    }
  }
}

TEST(ValidaTipoIva, AnsweringNoToAnOldRateRefusesIt) {
  ScriptedMessages script;
  script.button(seam::No);
  EXPECT_FALSE(ComunF::ValidaTipoIva("16", false, "N", false));
  EXPECT_EQ(script.last().text,
            "Está introduciendo un apunte con el valor de iva antigüo.\r\n¿Desea continuar de todas formas?");
  script.button(seam::Yes);
  EXPECT_TRUE(ComunF::ValidaTipoIva("16", false, "X", false));
}

TEST(ValidaTipoIva, RefusalListsTheSupportedValues) {
  struct Mensaje {
    const char* tipo;
    bool igic;
    const char* clase;
    bool negativos;
    QString texto;
  };
  const Mensaje mensajes[] = {
      {"6.5", true, "N", false, kCortoIgic},
      {"-1", true, "N", true, kLargoIgic},
      {"20", true, "N", false, QString(kTabaco) + kCortoIgic},
      {"-35", true, "N", true, QString(kTabaco) + kLargoIgic},
      {"21", true, "N", false, kCortoIgic},
      {"abc", true, "N", false, kCortoIgic},  // not a number: refused like any other
      {"21", false, "S", false, kReayp},
      {"-7", false, "N", false, kGeneral},
      {"5", false, "X", false, kCualquieraCorto},
  };
  for (const Mensaje& m : mensajes) {
    SCOPED_TRACE(m.tipo);
    ScriptedMessages script;
    script.button(seam::Ok);
    EXPECT_FALSE(ComunF::ValidaTipoIva(m.tipo, m.igic, m.clase, m.negativos));
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.last().text, m.texto);
  }
}

}  // namespace
