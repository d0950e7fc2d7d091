#include "parties/Vnif.h"
#include "parties/clsDirConBrelt.h"
#include "support/ScriptedMessages.h"

#include <QObject>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedMessages;

TEST(VnifTest, CompletesOrCorrectsTheControlLetterOfNifFormNumbers) {
  const struct {
    const char* typed;
    const char* expected;
  } cases[] = {
      {"12345678", "12345678Z"},   {"12345678Z", "12345678Z"},   {"12345678A", "12345678Z"},
      {"12345678-z", "12345678Z"}, {"x1234567", "X1234567L"},    {"Y1234567", "Y1234567X"},
      {"Z1234567", "Z1234567R"},   {"K1234567", "K1234567L"},    {"L1234567", "L1234567L"},
      {"M1234567", "M1234567L"},   {"00000000", "00000000T"},    {"1", "1R"},
      {"123456789", "123456789"},  {"X123456789", "X123456789"}, {"B12345674", "B12345674"},
      {"GARCIA", "GARCIA"},        {"X", "X"},                   {"", ""},
      {"12.345.678", "12345678Z"},
  };
  Vnif v;
  for (const auto& c : cases) {
    v.setNif(c.typed);
    EXPECT_EQ(v.Nif(), c.expected) << c.typed;
    EXPECT_EQ(v.Validar(c.typed), c.expected) << c.typed;
  }
}

TEST(VnifTest, IdentifierKindFollowsTheShapeOfTheNumber) {
  const struct {
    const char* nif;
    const char* kind;
  } cases[] = {
      {"12345678Z", "1"}, {"X1234567L", "6"}, {"K1234567L", "6"}, {"B12345678", "9"}, {"12345678", "2"},
      {"AB123456", "2"},  {"", "2"},          {"CONTADO", "9"},   {"contado 2", "9"}, {"REGULARIZ", "9"},
      {"RETENCION", "9"}, {"  12345678Z ", "1"}, {"x1234567l", "6"}, {"-1234", "9"},
  };
  for (const auto& c : cases) EXPECT_EQ(clsDirConBrelt::Cal_Ipf(c.nif, "ES"), c.kind) << c.nif;
}

TEST(VnifTest, CifControlAcceptsTheDigitOrTheLetterExactly) {
  const struct {
    const char* cif;
    bool ok;
  } cases[] = {
      {"B12345674", true}, {"B1234567D", true}, {"A58818501", true}, {"Q2826000H", true},
      {"B12345670", false}, {"b1234567d", false}, {"B1234567E", false}, {"ABC", false},
  };
  for (const auto& c : cases) EXPECT_EQ(NifUtil::ControlCifCorrecto(c.cif), c.ok) << c.cif;
  EXPECT_EQ(NifUtil::DigitoControlCif("B1234567"), 4);
  EXPECT_EQ(NifUtil::DigitoControlCif(""), 0);
}

TEST(ValNCifTest, ValidCifsAndForeignNumbersPassWithoutQuestion) {
  ScriptedMessages s;  // any question fails the test
  clsDirConBrelt r;
  for (const char* t : {"B12345674", "B1234567D"}) {
    QString x = t;
    EXPECT_TRUE(r.ValNCif(x, "ES", true)) << t;
    EXPECT_EQ(x, t);
  }
  QString frances = "FR12345678901";
  EXPECT_TRUE(r.ValNCif(frances, "FR", true));
  EXPECT_EQ(frances, "FR12345678901");
  QString largo = "1234567890";
  EXPECT_TRUE(r.ValNCif(largo, "ES", true));
  EXPECT_EQ(largo, "1234567890");
  EXPECT_TRUE(s.asked().empty());
}

TEST(ValNCifTest, AWrongCifAsksWhetherToGoOn) {
  clsDirConBrelt r;
  for (const char* t : {"B12345670", "b1234567d", "ABC", ""}) {
    ScriptedMessages s;
    s.button(seam::No).button(seam::Yes);
    QString x = t;
    EXPECT_FALSE(r.ValNCif(x, "", true)) << t;
    EXPECT_TRUE(r.ValNCif(x, "ES", false)) << t;  // asked whatever Msg says
    ASSERT_EQ(s.asked().size(), 2u);
    EXPECT_EQ(s.last().text, "El Cif introducido no es válido. ¿ Desea Continuar ?");
    EXPECT_EQ(s.last().style, 36);
    EXPECT_EQ(x, t);  // never rewritten
  }
}

TEST(ValNCifTest, NamesAndPlaceholders) {
  ScriptedMessages s;
  clsDirConBrelt r;
  const struct {
    const char* t;
    bool ok;
  } cases[] = {{"ABCD", false}, {"GARCIA", false}, {"contado", true}, {"CONTADO X", false},
               {"RETENCION", true}, {"REGULARIZ", true}};
  for (const auto& c : cases) {
    QString x = c.t;
    EXPECT_EQ(r.ValNCif(x, "ES", true), c.ok) << c.t;
  }
  EXPECT_TRUE(s.asked().empty());
}

TEST(ValNCifTest, ANifWithoutLetterIsCompletedSilentlyOrOnYes) {
  clsDirConBrelt r;
  QObject campo;
  campo.setProperty("text", QString("12345678"));
  {
    ScriptedMessages s;
    EXPECT_TRUE(r.ValNCif(&campo, "ES", false));
    EXPECT_EQ(campo.property("text").toString(), "12345678Z");
    EXPECT_TRUE(s.asked().empty());
  }
  {
    ScriptedMessages s;
    s.button(seam::No);
    campo.setProperty("text", QString("12345678"));
    EXPECT_FALSE(r.ValNCif(&campo, "ES", true));
    EXPECT_EQ(campo.property("text").toString(), "12345678");
    EXPECT_EQ(s.last().text, "Nif Erróneo. ¿Desea Calcular la letra ? ");
    s.button(seam::Yes);
    EXPECT_TRUE(r.ValNCif(&campo, "ES", true));
    EXPECT_EQ(campo.property("text").toString(), "12345678Z");
  }
  {
    ScriptedMessages s;  // already right, lower case: no question
    campo.setProperty("text", QString("x1234567l"));
    EXPECT_TRUE(r.ValNCif(&campo, "ES", true));
    EXPECT_TRUE(s.asked().empty());
  }
}

TEST(NombreTest, SplitsSurnamesAndName) {
  const struct {
    const char *nif, *a1, *a2, *nom, *t1, *t2, *tn, *completo;
  } cases[] = {
      {"12345678Z", "GARCIA LOPEZ", "", "JUAN", "GARCIA", "LOPEZ", "JUAN", "GARCIA LOPEZ JUAN"},
      {"12345678Z", "GARCIA LOPEZ, JUAN", "", "", "GARCIA", "LOPEZ", "JUAN", "GARCIA LOPEZ JUAN"},
      {"B12345674", "TALLERES GARCIA", "", "", "TALLERES GARCIA", "", "", "TALLERES GARCIA  "},
      {"x1234567L", "DE LA FUENTE RUIZ ANA", "", "", "DE", "LA", "FUENTE RUIZ ANA", "DE LA FUENTE RUIZ ANA"},
      {"K1234567L", "GARCIA", "LOPEZ", "JUAN", "GARCIA LOPEZ JUAN", "", "", "GARCIA LOPEZ JUAN  "},
      {"12345678Z", "GARCIA", "LOPEZ", "J.M.", "GARCIA", "LOPEZ", "J M ", "GARCIA LOPEZ J M "},
      {"", "GARCIA", "", "", "GARCIA", "", "", "GARCIA  "},
  };
  for (const auto& c : cases) {
    clsDirConBrelt r;
    r.Nif = c.nif;
    r.Ape1 = c.a1;
    r.Ape2 = c.a2;
    r.Nombre = c.nom;
    r.DescomponMeNombre();
    EXPECT_EQ(r.TmpApe1, c.t1) << c.a1;
    EXPECT_EQ(r.TmpApe2, c.t2) << c.a1;
    EXPECT_EQ(r.TmpNombre, c.tn) << c.a1;
    EXPECT_EQ(r.NombreCompleto, c.completo) << c.a1;
  }
}

TEST(NombreTest, AbbreviatedNameAndStreetTypes) {
  clsDirConBrelt r;
  r.Ape1 = " GARCIA";
  r.Nombre = "JUAN";
  r.Nabre = "XXXXX";
  r.CalculaNombreAbreviado();
  EXPECT_EQ(r.Nabre, "GAJ");
  r.Nie = "9";
  r.CalculaNombreAbreviado();
  EXPECT_EQ(r.Nabre, "");

  const struct {
    const char *sig, *sigla;
  } desdeSig[] = {{"GL", "GTA"}, {"MZ", "CALLE"}, {"XX", ""}, {"cl", ""}};
  for (const auto& c : desdeSig) {
    r.Sig = c.sig;
    r.Sigla.clear();
    r.SiglaDesdeSig();
    EXPECT_EQ(r.Sigla, c.sigla) << c.sig;
  }
  const struct {
    const char *sigla, *sig;
  } desdeSigla[] = {{"PLAZA", "PZ"}, {"CALLE", "CL"}, {"FOO", "CL"}, {"plaza", "CL"}, {"GTA", "GL"}};
  for (const auto& c : desdeSigla) {
    r.Sigla = c.sigla;
    r.Sig.clear();
    r.SigDesdeSigla();
    EXPECT_EQ(r.Sig, c.sig) << c.sigla;
  }
  EXPECT_EQ(clsDirConBrelt::SustituyeCaracter("a.b.c", '.', ""), "abc");
}

TEST(PersonaFisicaTest, FollowsCountryKindAndResidenceKey) {
  const struct {
    const char *pais, *nie, *tipNif, *pfAntes, *pf;
    bool aviso;
  } cases[] = {
      {"ES", "9", "1", "S", "N", false}, {"ES", "1", "5", "N", "S", false}, {"ES", "6", "", "", "S", false},
      {"FR", "2", "5", "S", "S", false}, {"FR", "2", "3", "N", "N", false}, {"FR", "2", "5", "", "N", true},
      {"FR", "2", "3", "", "S", true},   {"FR", "2", "", "", "", true},
  };
  for (const auto& c : cases) {
    for (bool avisar : {true, false}) {
      ScriptedMessages s;
      s.allowUnscripted();
      clsDirConBrelt r;
      r.Pais = c.pais;
      r.Nie = c.nie;
      r.TipNif = c.tipNif;
      r.PF = c.pfAntes;
      r.CompruebaPersonaFisica(avisar);
      EXPECT_EQ(r.PF, c.pf) << c.pais << c.tipNif << c.pfAntes;
      EXPECT_EQ(s.asked().size(), (avisar && c.aviso) ? 1u : 0u) << c.pais << c.tipNif << c.pfAntes;
    }
  }
  EXPECT_EQ(clsDirConBrelt::TextoClaveResidencia(2), "2.- Nif/Iva (Nif Operador Intracomunitario)");
}

}  // namespace
