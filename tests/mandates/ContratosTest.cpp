// The contract work table and the mandate rows from a small company: a
// transfer with a second buyer, a sale through a dealer, a de-registration
// with an acquirer, the option off and on, co-owners and the person kinds.

#include "ContratosPrueba.h"
#include "mandates/ModComVta.h"
#include "mandates/ModMandato.h"

namespace {

using testing_support::ScriptedMessages;

using contratos_prueba::Contratos;
using contratos_prueba::kDia;

TEST(ContratoCompraVenta, TransferDealerAndDeRegistrationRowsAsATable) {
  Contratos e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  ASSERT_TRUE(ModComVta::CargaContratosCompraVenta(e.bd(), {20, 22, 0, 0, {}, {}}, true, kDia));
  EXPECT_EQ(e.filas().toStdString(),
            "20 C|11111111H y 33333333P|PEREZ GIL ANA y D. SOTO MAR EVA|22222222J|LOPEZ RIO LUIS||05/03/2021|4500.50\n"
            "21 C|11111111H|PEREZ GIL ANA|B12345678|AUTOS NORTE SL||05/03/2021|1200.25\n"
            "22 C|11111111H|PEREZ GIL ANA|Y1234567X|O'NEILL  MARY||01/02/2021|300.75\n");
  // Option off: no mandate columns, even when asked.
  EXPECT_FALSE(e.bd().query("SELECT * FROM " + ModComVta::Tabla())->fieldIndex("CifRep") >= 0);
  // Client bounds: the client and date range and motive 3 apply.
  ASSERT_TRUE(ModComVta::CargaContratosCompraVenta(e.bd(), {20, 22, 2, 2, kDia, kDia}, false, kDia))
      << msgs.last().text.toStdString();
  EXPECT_EQ(e.filas().toStdString(), "22 C|11111111H|PEREZ GIL ANA|Y1234567X|O'NEILL  MARY||01/02/2021|300.75\n");
  // Nothing in the range: the message and False.
  EXPECT_FALSE(ModComVta::CargaContratosCompraVenta(e.bd(), {90, 99, 0, 0, {}, {}}, false, kDia));
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("No existen datos que cumplan la condición especificada."));
}

// Two buyers and two sellers of full names at their widest: each side's
// joined names (152 + " y D. " + 152) are stored whole on either engine.
TEST(ContratoCompraVenta, JoinedNamesOfTwoWidestFullNamesStayWhole) {
  Contratos e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  for (const char* nif : {"11111111H", "22222222J", "33333333P"})
    e.principal().execute("UPDATE Rakoval.dbo.DirCon SET Dir_Ape1 = ?, Dir_Ape2 = ?, Dir_Nom = ? WHERE Dir_Nif = ?",
                          {QString(50, 'A'), QString(50, 'B'), QString(50, 'C'), QString::fromLatin1(nif)});
  e.bd().execute("UPDATE DocTrans SET Trans_N2Vend = '33333333P', Trans_NDir2V = 0 WHERE Trans_Exp = 20");
  ASSERT_TRUE(ModComVta::CargaContratosCompraVenta(e.bd(), {20, 20, 0, 0, {}, {}}, false, kDia))
      << msgs.last().text.toStdString();
  const QString uno = QString(50, 'A') + ' ' + QString(50, 'B') + ' ' + QString(50, 'C');
  auto rs = e.bd().query("SELECT Cli_nom, NomVend FROM " + ModComVta::Tabla());
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->value(0).toString().trimmed(), uno + " y D. " + uno);
  EXPECT_EQ(rs->value(1).toString().trimmed(), uno + " y D. " + uno);
  EXPECT_EQ((uno + " y D. " + uno).size(), 310);
}

TEST(ContratoCompraVenta, MandateRowsWithTheOptionCoOwnersAndPersonKinds) {
  Contratos e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  MMain::OpcionRaverad = true;
  ASSERT_TRUE(ModComVta::CargaContratosCompraVenta(e.bd(), {20, 22, 0, 0, {}, {}}, false, kDia));
  auto vacias = e.bd().query("SELECT CifRep FROM " + ModComVta::Tabla() + " WHERE Tipo = 'C'");
  ASSERT_FALSE(vacias->eof());
  EXPECT_TRUE(vacias->value(0).isNull());
  ASSERT_TRUE(ModComVta::CargaContratosCompraVenta(e.bd(), {20, 22, 0, 0, {}, {}}, true, kDia))
      << msgs.last().text.toStdString();
  auto rs = e.bd().query("SELECT Exp_num, Tipo, CifRep, NomRep, CifMand, NomMand, Sociedad, NumCot, CifCot1, CifCot2, "
                         "FecPres, NifProf, NProfGes, DomProf, FMatri, ValVenta, Matri FROM " +
                         ModComVta::Tabla() + " WHERE Tipo <> 'C' ORDER BY Tipo, Exp_num");
  QString r;
  for (; !rs->eof(); rs->moveNext())
    r += QString("%1 %2|%3|%4|%5|%6|%7|%8|%9|%10\n")
             .arg(rs->value(0).toInt())
             .arg(rs->value(1).toString(), rs->value(2).toString().trimmed(), rs->value(3).toString().trimmed(),
                  rs->value(4).toString(), rs->value(5).toString().trimmed(), rs->value(6).toString(),
                  rs->value(7).toString(), rs->value(8).toString().trimmed())
             .arg(rs->value(9).toString().trimmed());
  // 20: the transfer's second buyer; 22: both holders of the registration.
  EXPECT_EQ(r.toStdString(),
            "20 M|11111111H|PEREZ GIL ANA| ||0|1|33333333P|\n"
            "21 M|11111111H|PEREZ GIL ANA| ||0|0||\n"
            "22 M|Y1234567X|O'NEILL  MARY| ||0|2|Z7654321B|33333333P\n"
            "20 V|22222222J|LOPEZ RIO LUIS| ||0|0||\n"
            "21 V|0|SIN  VENDEDOR| ||0|0||\n");
  auto m = e.bd().query("SELECT FecPres, NifProf, NProfGes, DomProf, FMatri, ValVenta, Matri, NumDProf FROM " +
                        ModComVta::Tabla() + " WHERE Tipo = 'M' AND Exp_num = 20");
  ASSERT_FALSE(m->eof());
  EXPECT_EQ(m->value(0).toString(), " a 5 de marzo de 2021");
  EXPECT_EQ(m->value(1).toString(), QString(15, ' '));  // an empty agent tax number
  EXPECT_EQ(m->value(2).toString(), "123");
  EXPECT_EQ(m->value(3).toString(), QString("CL PAZ").leftJustified(35));
  EXPECT_EQ(m->value(4).toDateTime().date(), QDate(1900, 1, 1));
  EXPECT_EQ(m->value(5).toDouble(), 0.0);
  EXPECT_EQ(m->value(6).toString(), "T20");
  // The street number is padded to 10 for the mandate tables and cut to the
  // contract table's 5 (a wider value would refuse every mandate row).
  EXPECT_EQ(m->value(7).toString(), QString("4").leftJustified(5));
}

// A load that fails half way (here a missing table) leaves the table of the
// previous load as it was: drop, create and fill are one unit.
TEST(ContratoCompraVenta, AFailedLoadLeavesThePreviousTable) {
  Contratos e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  ASSERT_TRUE(ModComVta::CargaContratosCompraVenta(e.bd(), {20, 20, 0, 0, {}, {}}, false, kDia));
  const std::string antes = e.filas().toStdString();
  e.bd().execute("DROP TABLE DocBaja");
  EXPECT_FALSE(ModComVta::CargaContratosCompraVenta(e.bd(), {20, 22, 0, 0, {}, {}}, false, kDia));
  EXPECT_EQ(e.filas().toStdString(), antes);
}

TEST(DatosMandato, PersonKindsLongDateAndMissingAgent) {
  for (const auto& [nif, fisica] : std::vector<std::pair<QString, bool>>{
           {"12345678Z", true}, {"X1234567L", true}, {"Y1234567X", true}, {"z7654321b", true},
           {"B12345678", false}, {"K1234567L", false}, {"", false}})
    EXPECT_EQ(ModMandato::EsPersonaFisica(nif), fisica) << nif.toStdString();
  EXPECT_EQ(ModMandato::FechaLarga(QDate(2021, 3, 5), 30), " a 5 de marzo de 2021");
  EXPECT_EQ(ModMandato::FechaLarga(QDate(2021, 12, 31), 30), " a 31 de diciembre de 2021");
  EXPECT_EQ(ModMandato::FechaLarga(QDate(), 30), QString(30, '.'));
  Contratos e;
  ModMandato::Gestor g;
  MMain::TipoExpediente = "A";
  e.principal().execute("UPDATE Repres SET REP_NOM = 'ASESORIA' WHERE rep_emp = 7");
  ASSERT_TRUE(ModMandato::DatosGestor(g));
  EXPECT_EQ(g.nombre, "ASESORIA");
  MMain::TipoExpediente.clear();
  MMain::CodEmpresa = 8;  // no presenter row
  ModMandato::Gestor h;
  h.nombre = "X";
  EXPECT_FALSE(ModMandato::DatosGestor(h));
  EXPECT_EQ(h.nombre, "X");
}

}  // namespace
