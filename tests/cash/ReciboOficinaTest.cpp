// The receipt of a payment on account printed from an office laid out by
// MorvanInstala, as a user gets it: the amount in words on a PDF.

#include "cash/Entregas.h"

#include "foundation/Estado.h"
#include "output/MICrystal.h"
#include "paths/Paths.h"
#include "startup/Conexiones.h"
#include "startup/CreaBDemp.h"
#include "startup/MMain.h"
#include "support/OficinaInstalada.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString pdfText(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
  EXPECT_TRUE(p.waitForFinished(30000));
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Client 12 of C/ MAYOR 3, A CORUÑA, with its names and e-mail, and a
// payment on account of it; the payment's line.
std::int32_t entregaDe(const QString& ape1, const QString& ape2, const QString& nom, const QString& correo,
                       double importe) {
  MMain::ConexionPrincipal().execute(
      "INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_sig, Dir_dom, dir_num, "
      "Dir_cpo, Dir_pob, Dir_pro, Dir_email) VALUES ('11111111H', 0, ?, ?, ?, 'C/', 'MAYOR', '3', '15001', "
      "'A CORUÑA', 'A CORUÑA', ?)",
      {ape1, ape2, nom, correo.isEmpty() ? QVariant() : QVariant(correo)});
  auto& bd = MMain::ConexionBDEmpresa();
  bd.execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli) VALUES (12, '11111111H', 0)");
  Entregas::Entrega e;
  e.Cli = 12;
  e.Importe = importe;
  e.Fecha = QDate(2021, 3, 5);
  e.ET = "E";
  return Entregas::Inserta(bd, e);
}

// An office laid out by MorvanInstala, open for the test and closed after it.
struct ReciboEntrega : testing::Test {
  testing_support::TestServer server;
  QTemporaryDir raiz;
  void SetUp() override {
    MMain::Ejercicio = "2021";
    ASSERT_NO_FATAL_FAILURE(
        testing_support::instalaYAbreOficina(QStringLiteral(MORVAN_INSTALA), server, raiz.path()));
  }
  void TearDown() override { testing_support::cierraOficina(); }
};

TEST_F(ReciboEntrega, PrintsFromAnInstalledOfficeWithTheAmountInWords) {
  auto& bd = MMain::ConexionBDEmpresa();
  const std::int32_t lin = entregaDe("GARCIA", "LOPEZ", "ANA", QString(), 125.5);

  testing_support::ScriptedMessages msgs;
  const QString pdf = raiz.filePath("recibo.pdf");
  ASSERT_TRUE(Entregas::ImprimeRecibo(12, lin, pdf));
  EXPECT_TRUE(msgs.asked().empty());
  auto rs = bd.query("SELECT * FROM PC01LEnt");
  EXPECT_EQ(rs->fieldCount(), 34);
  EXPECT_EQ(rs->fieldIndex("ImpLet"), 32);
  const QString texto = pdfText(pdf).simplified();
  EXPECT_TRUE(texto.contains(QString::fromUtf8("Ciento Veinticinco Euros y Cincuenta Céntimos"), Qt::CaseInsensitive))
      << texto.toStdString();
  EXPECT_TRUE(texto.contains("GARCIA LOPEZ ANA")) << texto.toStdString();
  EXPECT_TRUE(texto.contains("125,50"));

  // A payment that is not there: nothing to print.
  msgs.button(seam::Ok);
  EXPECT_FALSE(Entregas::ImprimeRecibo(12, lin + 1, pdf));
  EXPECT_EQ(msgs.last().text, "No existen datos para listar.");

}

// A client whose names and e-mail fill their columns: the work table takes
// the full name of 152 characters and prints it, on both engines.
TEST_F(ReciboEntrega, PrintsNamesAtTheirColumnsLength) {
  auto& bd = MMain::ConexionBDEmpresa();
  const QString ape1 = QString("ÑUÑEZ").repeated(10), ape2 = QString("MUÑOZ").repeated(10),
                nom = QString("WENCESLAO ").repeated(5).left(50), correo = QString("m").repeated(240) + "@correo.es";
  const std::int32_t lin = entregaDe(ape1, ape2, nom, correo, 1234.56);
  testing_support::ScriptedMessages msgs;
  const QString pdf = raiz.filePath("recibo.pdf");
  ASSERT_TRUE(Entregas::ImprimeRecibo(12, lin, pdf));
  EXPECT_TRUE(msgs.asked().empty());
  auto rs = bd.query("SELECT Cli_Nom, Dir_email FROM PC01LEnt");
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->value(0).toString().trimmed().toStdString(), (ape1 + " " + ape2 + " " + nom.trimmed()).toStdString());
  EXPECT_EQ(rs->value(1).toString(), correo);
  const QString texto = pdfText(pdf).simplified();
  EXPECT_TRUE(texto.contains(ape1.left(25))) << texto.toStdString();
  EXPECT_TRUE(texto.contains("1.234,56"));
}

}  // namespace
