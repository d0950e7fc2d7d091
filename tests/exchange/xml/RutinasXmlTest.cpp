// The register routines the XML imports share, and the invoice file's
// client rules that the fixtures of the imports do not reach: a root that is
// itself a client, a second account in one client, an existing collaborator.
#include "OficinaImportacion.h"
#include "exchange/xml/ModImporCli.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

namespace {

using oficina_importacion::Oficina;
using testing_support::ScriptedMessages;

TEST(RutinasXml, RegisterRecordDefaultsCutsUpdateAndNumbering) {
  Oficina o;
  db::Connection& c = o.bd();
  ModImporCli::RegistroDireccion r;
  ModImporCli::IniciaDireccion(r);
  r.Nif = "  12345678Z ";
  r.Ape1 = "O'" + QString(58, 'a');
  r.Sig = "CALLE";
  r.Pueblo = QString(30, 'p');
  r.Tel = "91'234";
  r.Pis = "2";
  r.Pue = "B";
  r.FNac = QDate(1899, 12, 31);
  ModImporCli::GrabaDireccion(c, r, true);
  EXPECT_EQ(r.Nif, "12345678Z");
  EXPECT_EQ(r.Nie, "1");
  const QString sql = "SELECT dir_ape1, dir_sig, dir_pueblo, dir_tel, dir_cpro, dir_num, dir_tiponum, dir_pais, "
                      "Dir_TipNif, dir_fnac, Dir_Nie, dir_pis, dir_pue, dir_dom FROM Rakoval.dbo.DirCon WHERE "
                      "Dir_Nif = '12345678Z' AND Dir_NDir = 0";
  auto d = c.query(sql);
  ASSERT_FALSE(d->eof());
  EXPECT_EQ(d->value(0).toString(), ("O " + QString(58, 'a')).left(50));
  EXPECT_EQ(d->value(1).toString(), "CA");
  EXPECT_EQ(d->value(2).toString(), QString(25, 'p'));
  EXPECT_EQ(d->value(3).toString(), "91'234");
  EXPECT_EQ(d->value(4).toString(), "0");
  EXPECT_EQ(d->value(5).toString(), "0");
  EXPECT_EQ(d->value(6).toString(), "NUM");
  EXPECT_EQ(d->value(7).toString(), "ES");
  EXPECT_EQ(d->value(8).toInt(), 1);
  EXPECT_EQ(d->value(9).toDate(), QDate(1900, 1, 1));
  EXPECT_EQ(d->value(10).toString(), "1");
  EXPECT_TRUE(d->value(11).isNull());
  EXPECT_TRUE(d->value(12).isNull());

  // An update over the same key: floor and door still nowhere.
  r.Dom = "Nueva";
  r.Pis = "5";
  ModImporCli::GrabaDireccion(c, r, false);
  d = c.query(sql);
  ASSERT_FALSE(d->eof());
  EXPECT_EQ(d->value(13).toString(), "Nueva");
  EXPECT_TRUE(d->value(11).isNull());
  EXPECT_EQ(o.cuenta("Rakoval.dbo.DirCon WHERE Dir_Nif = '12345678Z'"), 1);

  // Next numbers: none, then after 0 and 3.
  EXPECT_EQ(ModImporCli::SiguienteNumero(c, "00000000T"), 0);
  c.execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir) VALUES ('12345678Z', 3)");
  EXPECT_EQ(ModImporCli::SiguienteNumero(c, "12345678Z"), 4);

  EXPECT_EQ(ModImporCli::NombreMunicipio(c, 28, "079"), "MADRID");
  EXPECT_EQ(ModImporCli::NombreMunicipio(c, 28, "999"), "");
  EXPECT_EQ(ModImporCli::NombreMunicipio(c, 8, "079"), "");
  QString t = "a'b'c";
  EXPECT_EQ(ModImporCli::QuitaApostrofes(t), "a b c");
  EXPECT_EQ(t, "a b c");
}

TEST(RutinasXml, InvoiceFileClientRules) {
  Oficina o;
  // An active client with the collaborator's tax number and street: found,
  // marked a collaborator and linked.
  o.bd().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, Dir_dom) VALUES ('B11111111', 0, 'Prado')");
  o.bd().execute("INSERT INTO Clientes (cli_cod, Cli_Nif, Cli_NDirCli, Cli_Cola, Cli_Ape1) VALUES "
                 "(40, 'B11111111', 0, 0, 'YA ESTABA')");
  struct Caso {
    const char* nombre;
    int respuesta;  // to the IBAN question
    const char* iban;
  };
  const std::vector<Caso> casos = {{"sí: el IBAN de la cuenta nueva", seam::Yes, "ES6000491500051234567892"},
                                   {"no: el IBAN de la primera", seam::No, "ES9121000418450200051332"}};
  int n = 0;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    ScriptedMessages s;
    s.button(caso.respuesta).allowUnscripted();
    const QString nif = QString("X%1L").arg(1234567 + n++);
    ModImporCli::ImportaZerorivuXml(o.fichero("c.xml", (R"(<R><CLIENTE><CLI_NIF>)" + nif + R"(</CLI_NIF>
        <CLI_NOM>ana</CLI_NOM><CLI_APE1>gil</CLI_APE1><CLI_APE2>sanz</CLI_APE2>
        <CLI_CUENTA>21000418450200051332</CLI_CUENTA><CLI_CUENTA>00491500051234567892</CLI_CUENTA>
        <COLAB_NIF>B11111111</COLAB_NIF><COLAB_DIR_DOM>Prado</COLAB_DIR_DOM></CLIENTE></R>)").toUtf8()));
    ASSERT_EQ(s.asked().size(), 2u);
    EXPECT_EQ(s.asked()[0].text, QString::fromUtf8("El Iban tecleado es erróneo. ¿ Desea cambiarlo por el correcto ?"));
    EXPECT_EQ(s.last().text, "Proceso terminado");
    auto c = o.bd().query("SELECT Cli_Nom, Cli_Ape1, Cli_Ape2, Cli_ban, Cli_cta, Iban, Age_cod FROM Clientes WHERE "
                          "Cli_Nif = ?",
                          {nif});
    ASSERT_FALSE(c->eof());
    EXPECT_EQ(c->value(0).toString(), "ANA");  // a foreigner's number keeps the three names apart
    EXPECT_EQ(c->value(1).toString(), "GIL");
    EXPECT_EQ(c->value(2).toString(), "SANZ");
    EXPECT_EQ(c->value(3).toString(), "00491500");
    EXPECT_EQ(c->value(4).toString(), "051234567892");
    EXPECT_EQ(c->value(5).toString(), caso.iban);
    EXPECT_EQ(c->value(6).toInt(), 40);
  }
  EXPECT_EQ(o.valor("SELECT Cli_Cola FROM Clientes WHERE cli_cod = 40").toInt(), 1);
  EXPECT_EQ(o.valor("SELECT Cli_Ape1 FROM Clientes WHERE cli_cod = 40").toString(), "YA ESTABA");
  EXPECT_EQ(o.cuenta("Clientes WHERE Cli_Nif = 'B11111111'"), 1);

  // A root that is itself a client is no client.
  ScriptedMessages s;
  s.allowUnscripted();
  const auto antes = o.cuentas();
  ModImporCli::ImportaZerorivuXml(o.fichero("r.xml", "<CLIENTE><CLI_NIF>22222222J</CLI_NIF></CLIENTE>"));
  EXPECT_EQ(s.last().text, "Proceso terminado");
  EXPECT_EQ(o.cuentas(), antes);
}

}  // namespace
