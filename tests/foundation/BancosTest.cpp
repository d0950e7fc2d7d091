// Bank and SEPA identifiers: CCC check digits, IBAN (ISO 13616), BIC look-up,
// creditor and message identifiers, the natural-person test.

#include "foundation/Bancos.h"
#include "foundation/Estado.h"
#include "OficinaPrueba.h"
#include "support/ScriptedMessages.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(Bancos, DigitosCcc) {
  struct Caso {
    const char *bancoOficina, *cuenta, *digitos;
  } casos[] = {
      {"21000418", "0200051332", "45"},
      {"21000418", "450200051332", "45"},   // the stated digits do not count
      {"21000813", "0123456789", "61"},
      {"00492352", "2414205416", "08"},
      {"  21000418 ", "0200051332", "45"},   // trimmed
      {"492352", "2414205416", "08"},        // padded with "0" on the left
  };
  for (const auto& c : casos)
    EXPECT_EQ(Mutilidades::CalculaDigitosCcc(c.bancoOficina, c.cuenta), c.digitos) << c.bancoOficina << c.cuenta;
  EXPECT_EQ(Mutilidades::DigitoCcc("0200051332"), "5");
  EXPECT_EQ(Mutilidades::DigitoCcc("21000418"), "4");
  EXPECT_EQ(Mutilidades::DigitoCcc("2100 418"), Mutilidades::DigitoCcc("21000418"));  // a blank counts 0
}

TEST(Bancos, CompruebaCcc) {
  struct Caso {
    const char *bancoOficina, *cuenta;
    bool valida;
  } casos[] = {
      {"21000418", "450200051332", true},  {"21000418", "440200051332", false},
      {"21000813", "610123456789", true},  {"21000813", "160123456789", false},
      {"00492352", "082414205416", true},  {"00492352", "082414205417", false},
  };
  for (const auto& c : casos) {
    QString calculados = "x";
    EXPECT_EQ(Mutilidades::CompruebaCcc(c.bancoOficina, c.cuenta, calculados), c.valida) << c.cuenta;
    EXPECT_EQ(calculados.size(), 2);
  }
  QString calculados;
  Mutilidades::CompruebaCcc("21000418", "440200051332", calculados);
  EXPECT_EQ(calculados, "45");
}

TEST(Bancos, FormaDelBic) {
  for (const char* bic : {"CAIXESBB", "CAIXESBBXXX", "BSCHESMM", "DEUTDEFF500", "NWBKGB2L", "ABCDES2A234", "ABCDESB9"})
    EXPECT_TRUE(Mutilidades::EsBic(bic)) << bic;
  for (const char* bic : {"", "1234567890", "12345678", "12345678901", "1AIXESBBXXX", "CAIX1SBBXXX", "CAIXE1BB",
                          "CAIXESBBX", "CAIXESBBXX", "CAIXESBBXXXX", "caixesbb", "CAIX ESBB", "CAIXESB_",
                          "CAIXESBBXX-", "ABCDES1A234", "ABCDES0A", "ABCDESAO", "CAIXESBB\n", "CAIXESBBXXX\n"})
    EXPECT_FALSE(Mutilidades::EsBic(bic)) << '"' << bic << '"';
}

TEST(Bancos, Mod97) {
  EXPECT_EQ(Mutilidades::LetrasANumeros("ES00"), "142800");
  EXPECT_EQ(Mutilidades::LetrasANumeros("es-0 0"), "142800");  // other characters dropped
  EXPECT_EQ(Mutilidades::DigitosMod97("21000418450200051332ES00"), "91");
  EXPECT_EQ(Mutilidades::DigitosMod97("B12345678ES00"), "97");
}

TEST(Bancos, IbanDesdeCcc) {
  EXPECT_EQ(Mutilidades::IbanDesdeCcc("21000418450200051332", false), "91");
  EXPECT_EQ(Mutilidades::IbanDesdeCcc("21000418450200051332", true), "ES9121000418450200051332");
  EXPECT_EQ(Mutilidades::IbanDesdeCcc("00120345030000067890", true), "ES0700120345030000067890");  // check digits < 10
  for (const char* mal : {"2100041845020005133", "210004184502000513321", "", "                    ",
                          "A1000418450200051332", "2100041845020005133A", "2100 418450200051332"})
    EXPECT_EQ(Mutilidades::IbanDesdeCcc(mal, true), "") << '"' << mal << '"';
}

// A typed IBAN is valid when it is the one of the account (ISO 13616 check
// digits); the paper form with blanks and small letters is the same IBAN.
TEST(Bancos, CompruebaIban) {
  const QString ccc = "21000418450200051332";
  const QString iban = "ES9121000418450200051332";
  struct Caso {
    const char* tecleado;
    bool pregunta;
    const char* resultadoSi;  // when the question is answered Yes (or not asked)
  } casos[] = {
      {"", false, "ES9121000418450200051332"},
      {"ES9121000418450200051332", false, "ES9121000418450200051332"},
      {"ES91 2100 0418 4502 0005 1332", false, "ES9121000418450200051332"},
      {"es9121000418450200051332", false, "ES9121000418450200051332"},
      {"ES9221000418450200051332", true, "ES9121000418450200051332"},  // wrong check digits
      {"ES9121000418450200051333", true, "ES9121000418450200051332"},  // another account
      {"DE89370400440532013000", true, "ES9121000418450200051332"},    // valid, but not this account
  };
  for (const auto& c : casos) {
    testing_support::ScriptedMessages m;
    if (c.pregunta) m.button(seam::Yes);
    EXPECT_EQ(Mutilidades::CompruebaIban(ccc, c.tecleado), c.resultadoSi) << c.tecleado;
    EXPECT_EQ(m.asked().size(), c.pregunta ? 1u : 0u) << c.tecleado;
  }
  {
    testing_support::ScriptedMessages m;
    m.button(seam::No);
    EXPECT_EQ(Mutilidades::CompruebaIban(ccc, "ES9221000418450200051332"), "ES9221000418450200051332");
    EXPECT_EQ(m.last().text, "El Iban tecleado es erróneo. ¿ Desea cambiarlo por el correcto ?");
  }
  testing_support::ScriptedMessages m;  // nothing may be asked below
  EXPECT_EQ(Mutilidades::CompruebaIban("", "DE89370400440532013000"), "DE89370400440532013000");
  EXPECT_EQ(Mutilidades::CompruebaIban("  ", ""), "");
  EXPECT_EQ(Mutilidades::CompruebaIban("2100041845020005133", "XX"), "XX");  // no IBAN from a short account
  EXPECT_EQ(iban.size(), 24);
}

TEST(Bancos, IdentificadorSepa) {
  QString sufijo, pais;
  const QString id = Mutilidades::IdentificadorSepa("B12345678", sufijo, pais);
  EXPECT_EQ(id, "ES97000B12345678" + QString(19, ' '));
  EXPECT_EQ(sufijo, "000");
  EXPECT_EQ(pais, "ES");
  // The suffix takes no part in the check digits; a wrong country becomes "ES".
  sufijo = "001";
  pais = "ESP";
  EXPECT_EQ(Mutilidades::IdentificadorSepa("B12345678", sufijo, pais).trimmed(), "ES97001B12345678");
  EXPECT_EQ(pais, "ES");
  // Blanks and small letters of the tax number do not change the identifier.
  sufijo.clear();
  EXPECT_EQ(Mutilidades::IdentificadorSepa(" b-12345678 ", sufijo, pais).trimmed(), "ES97000B12345678");
  // A long tax number is cut at 35 characters.
  EXPECT_EQ(Mutilidades::IdentificadorSepa(QString(40, '1'), sufijo, pais).size(), 35);
}

TEST(Bancos, IdentificadorFichero) {
  const QString hoy = Mutilidades::FechaAnsi(QDate::currentDate());
  const QString sin = Mutilidades::IdentificadorFichero(false);
  EXPECT_EQ(sin.size(), 35);
  EXPECT_TRUE(sin.startsWith("PRE" + hoy)) << sin.toStdString();
  EXPECT_FALSE(sin.endsWith(' '));
  const QString con = Mutilidades::IdentificadorFichero(true);
  EXPECT_EQ(con.size(), 35);
  EXPECT_TRUE(con.startsWith("FSDDPRE" + hoy)) << con.toStdString();
  EXPECT_NE(Mutilidades::IdentificadorFichero(false).right(13), sin.right(13));
  EXPECT_EQ(Mutilidades::FechaAnsi(QDate(2021, 3, 5)), "20210305");
  EXPECT_TRUE(QRegularExpression("^\\d{11}$").match(Mutilidades::MarcaTiempo()).hasMatch());
  const QString r = Mutilidades::TextoAleatorio(200);
  EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9]{200}$").match(r).hasMatch());
  EXPECT_EQ(Mutilidades::TextoAleatorio(0), "");
}

TEST(Bancos, EsPersonaFisica) {
  for (const char* si : {"12345678Z", "X1234567L", "Y1234567X", "K1234567A"}) EXPECT_TRUE(ComunF::EsPersonaFisica(si)) << si;
  for (const char* no : {"B12345678", "x1234567L", "", "A58818501"}) EXPECT_FALSE(ComunF::EsPersonaFisica(no)) << no;
}

class BicDeBancoTest : public testing_support::OficinaPrueba {};

TEST_F(BicDeBancoTest, TablaDeBancos) {
  MMain::ConexionComun = creaCatalogo("tornal", "data/catalogs/tornal.sql");
  db::Connection c(MMain::ConexionComun);
  c.execute("INSERT INTO bicbanco (cod, bic) VALUES ('2100', 'CAIXESBBXXX'), ('0049', 'BSCHESMMXXX')");
  struct Caso {
    const char *banco, *bic;
  } casos[] = {
      {"2100", "CAIXESBBXXX"}, {"21000418", "CAIXESBBXXX"}, {"0049", "BSCHESMMXXX"},
      {"9999", ""},            {"210", ""},                 {"21A0", ""},
      {"", ""},                {"' OR 1=1 --", ""},
  };
  for (const auto& k : casos) EXPECT_EQ(Mutilidades::BicDeBanco(k.banco), k.bic) << k.banco;
}

}  // namespace
