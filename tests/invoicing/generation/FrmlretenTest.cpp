// The withholding listing: per client, withholding bases and withholdings
// rounded per invoice, pro-forma series left out, the report in PDF.
#include "invoicing/generation/Frmlreten.h"
#include "invoicing/generation/FrmlretenLogica.h"
#include "invoicing/listings/InformePdf.h"
#include "invoicing/listings/ListadosPrueba.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

class Retenciones : public listados_prueba::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    // Series B of the company; client 2 has two invoices numbered 5.
    e.principal().execute(
        "INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES (2021, 7, 'B', 'OTRA', 0, 'F')");
    conRetencion({{"Serie", "A"}, {"Fac_cod", 5}, {"Cli_cod", 2}, {"Fac_fec", QDate(2021, 3, 1)}, {"fac_br21", 100},
             {"Fac_Ret", 12.345}});
    conRetencion({{"Serie", "B"}, {"Fac_cod", 5}, {"Cli_cod", 2}, {"Fac_fec", QDate(2021, 3, 2)}, {"fac_br10", 50},
             {"Fac_Ret", 12.344}});
    conRetencion({{"Serie", "A"}, {"Fac_cod", 6}, {"Cli_cod", 1}, {"Fac_fec", QDate(2021, 3, 3)}, {"fac_br21", 40},
             {"Fac_Ret", 6}});
    // Rectifying invoices of client 1: halves of negative withholdings go away from zero.
    conRetencion({{"Serie", "A"}, {"Fac_cod", 7}, {"Cli_cod", 1}, {"Fac_fec", QDate(2021, 3, 4)}, {"fac_br21", -40},
             {"Fac_Ret", -12.345}});
    conRetencion({{"Serie", "A"}, {"Fac_cod", 8}, {"Cli_cod", 1}, {"Fac_fec", QDate(2021, 3, 4)}, {"fac_br21", -10},
             {"Fac_Ret", -12.346}});
    // Pro-forma: never counts.
    conRetencion({{"Serie", "PR"}, {"Fac_cod", 5}, {"Cli_cod", 1}, {"Fac_fec", QDate(2021, 3, 3)}, {"fac_br21", 1000},
             {"Fac_Ret", 150}});
  }
  void TearDown() override { listados::Imprime() = nullptr; }
  // An invoice with its withholding bases (those not given are 0).
  void conRetencion(QVariantMap v) {
    for (const char* c : {"fac_br21", "fac_br18", "fac_br16", "fac_br10", "fac_br8", "fac_br7", "fac_br4", "fac_br0"})
      if (!v.contains(c)) v[c] = 0;
    factura(v);
  }
  FrmlretenLogica l;
};

TEST_F(Retenciones, RedondeoPorDudereaYProformaFuera) {
  QString orden;
  listados::Imprime() = [&](const QString&, const QString& informe, bool, QWidget*, const QString& o) {
    EXPECT_EQ(informe, "LretenSql.rpt");
    orden = o;
    return true;
  };
  l.P().Txtfac = {"1", "10"};
  ASSERT_TRUE(l.ImprimeListado(true));
  EXPECT_EQ(FrmlretenLogica::Tabla(), "PC01retencion");
  EXPECT_EQ(orden, "PC01retencion.Cli_Nif");
  QStringList filas;
  auto rs = e.bd().query("SELECT Cli_Nif, Cli_Nom, Sumbas, SumRet FROM PC01retencion ORDER BY Cli_Nif");
  for (; !rs->eof(); rs->moveNext())
    filas << QString("%1|%2|%3|%4")
                 .arg(rs->value(0).toString().trimmed(), rs->value(1).toString().simplified())
                 .arg(rs->value(2).toDouble())
                 .arg(rs->value(3).toDouble());
  // 12.345 counts 12.35 and 12.344 counts 12.34; -12.345 counts -12.35, as
  // -12.346 does: halves away from zero.
  EXPECT_EQ(filas, (QStringList{"00000001X|ALVAREZ RIOS ANA|-10|-18.7", "00000002X|BOUZAS RIOS LUIS|150|24.69"}));
  EXPECT_EQ(l.P().Txtfac[1], "999999");  // opening values back
  l.P().chkOrden = true;
  ASSERT_TRUE(l.ImprimeListado(true));
  EXPECT_EQ(orden, "PC01retencion.Cli_Nom");
}

TEST_F(Retenciones, InformeEnPdfYVentana) {
  listados_prueba::InformePdf pdf(e.raiz.path(), {"LretenSql"});
  ASSERT_TRUE(l.ImprimeListado(false));
  const QString t = pdf.Texto();
  EXPECT_TRUE(t.contains("7 - EMPRESA DE PRUEBA")) << t.toStdString();
  EXPECT_TRUE(t.contains("LISTADO DE RETENCIONES")) << t.toStdString();
  EXPECT_TRUE(t.contains(QRegularExpression("00000002X\\s+BOUZAS RIOS LUIS\\s+150,00\\s+24,69"))) << t.toStdString();

  Frmlreten w;
  w.show();
  EXPECT_EQ(w.windowTitle(), "Listado de Retenciones");
  EXPECT_EQ(w.Txtcli[1]->text(), "999999");
  EXPECT_EQ(w.Txtfec[1]->text(), "31/12");
  w.Txtfec[0]->setText("15/03");
  w.Recoge();
  EXPECT_EQ(w.Logica().P().Txtfec[0], QDate(2021, 3, 15));
  EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + "/frmlreten.png"));
}

}  // namespace
