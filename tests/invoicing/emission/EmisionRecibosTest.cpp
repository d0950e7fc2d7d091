// The receipt work table: line limits by code, overflow texts, payment texts,
// dates and number texts, on both engines.

#include "invoicing/emission/EmisionFixture.h"

#include "collections/Matricial.h"
#include "reports/Report.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using testing_support::EmisionPrueba;
using testing_support::Linea;

class EmisionRecibos : public EmisionPrueba {
 protected:
  db::RecordsetPtr recibos(const QString& codigo, int bancoEmpresa = 0) {
    auto p = peticion(codigo);
    p.bancoEmpresa = bancoEmpresa;
    Emitir::LlenaRecibos(p);
    return filas("lisrec");
  }
  static QStringList lineas(const db::Recordset& rs) {
    QStringList l;
    for (int i = 1; i <= 8; ++i)
      l << rs.value(QString("lin%1").arg(i)).toString() + "=" + QString::number(rs.value(QString("Imp%1").arg(i)).toDouble());
    return l;
  }
};

TEST_F(EmisionRecibos, LineasPorCodigo) {
  const Linea a{2, 10, "UNO"}, cero{0, 10, "CERO"}, b{1, 20, "DOS"};
  factura("A", 1, 1, QDate(2021, 2, 1), {a, cero, b});
  factura("A", 2, 1, QDate(2021, 2, 1), {a, a, a, a, a});
  factura("A", 3, 1, QDate(2021, 2, 1), {a, a, a, a, cero});
  factura("A", 15, 1, QDate(2021, 2, 1), {a, a, a, a, a});
  const QString vacias = "=0,=0,=0,=0,=0,=0";
  struct Caso {
    QString codigo;
    int recibo;
    QString esperado;
  } casos[] = {
      {"R3", 1, "UNO=20,DOS=20," + vacias},
      {"R3", 2, "SE ADJUNTA DUDEREA=0,=0," + vacias},
      {"R3", 3, "SE ADJUNTA DUDEREA=0,=0," + vacias},
      {"R7", 15, QStringLiteral("Importe duderea Nº A-15=0,=0,") + vacias},
      {"R12", 2, "UNO=20,UNO=20,UNO=20,UNO=20,UNO=20,=0,=0,=0"},
      {"R5", 2, "UNO=20,UNO=20,UNO=20,UNO=20,UNO=20,=0,=0,=0"},
      {"R14", 1, "SE ADJUNTA DUDEREA=0,=0," + vacias},
      {"R17", 1, "=0,=0," + vacias},
      {"R24", 1, "UNO=20,DOS=20,=0,=0,=0,=0,=0,PEPE=0"},
      {"R24", 2, "SE ADJUNTA DUDEREA=0,=0," + vacias},
  };
  for (const auto& k : casos) {
    auto rs = recibos(k.codigo);
    ASSERT_TRUE(rs->find("recibo", k.recibo));
    EXPECT_EQ(lineas(*rs).join(','), k.esperado) << k.codigo.toStdString() << " " << k.recibo;
  }
}

TEST_F(EmisionRecibos, CabeceraDelRecibo) {
  factura("A", 7, 1, QDate(2021, 2, 1), {Linea{1, 1234.5, QString(60, 'x'), 0}}, QVariant());
  factura("B", 7, 5, QDate(2021, 2, 2), {Linea{3, 100, "Y", 21}});
  factura("A", 8, 3, QDate(2021, 2, 3), {Linea{}});
  auto rs = recibos("R3");
  ASSERT_EQ(rs->recordCount(), 3);
  // Equal numbers in two series: two receipts, in number, series order.
  EXPECT_EQ(rs->value("recibo").toInt(), 7);
  EXPECT_EQ(rs->value("serie").toString(), "A");
  EXPECT_EQ(rs->value("lin1").toString(), QString(50, 'x'));
  EXPECT_EQ(rs->value("basiva").toString(), "1234,5");
  EXPECT_EQ(rs->value("cuota").toString(), "0");
  EXPECT_EQ(rs->value("Venci").toDate(), QDate(1900, 1, 1));
  EXPECT_EQ(rs->value("fecha").toDate(), QDate(2021, 2, 1));
  EXPECT_EQ(rs->value("ImpLetra").toString(), Matricial::ImporteEnLetra(1234.5));
  EXPECT_EQ(rs->value("clidir").toString(), "C/ SOL 1 2 A ");
  EXPECT_EQ(rs->value("climun").toString(), "28001 - MADRID (MADRID)");
  EXPECT_EQ(rs->value("iva").toString(), "0");
  EXPECT_EQ(rs->value("CliRaz").toString(), "LOPEZ GARCIA ANA");
  EXPECT_EQ(rs->value("domicilia").toString(),
            QString("SANTANDER OF SOL").leftJustified(45) + "ES7600491500051234567892");
  EXPECT_EQ(rs->value("Ejer").toInt(), 2021);
  rs->moveNext();
  EXPECT_EQ(rs->value("recibo").toInt(), 7);
  EXPECT_EQ(rs->value("serie").toString(), "B");
  EXPECT_EQ(rs->value("cuota").toString(), "63");
  EXPECT_EQ(rs->value("iva").toString(), "21");
  EXPECT_EQ(rs->value("clidir").toString(), "C/ ENVIO 1 2 A ");
  rs->moveNext();
  EXPECT_EQ(rs->value("domicilia").toString(),
            "Transferencia: CAIXA - OF MAYOR CCC: ES9121000418450200051332");
}

TEST_F(EmisionRecibos, TextosDePago) {
  emp().execute("UPDATE Clientes SET Cli_ban = '9999', Iban = NULL WHERE Cli_cod = 1");
  factura("A", 1, 1, QDate(2021, 2, 1), {Linea{}});
  EXPECT_EQ(recibos("R3")->value("domicilia").toString(), "PAGO AL CONTADO");
  EXPECT_EQ(recibos("R5")->value("domicilia").toString(),
            QString("Pago al Contado ").leftJustified(45) + "9999 - 1234567890");
  EXPECT_EQ(recibos("R17", 1)->value("domicilia").toString(),
            QString("CAIXA OF MAYOR").leftJustified(45) + "2100 - 0200051332");
  EXPECT_EQ(Emitir::DatosBancoEmpresa(7), "PAGO AL CONTADO");
  EXPECT_EQ(Emitir::DatosBancoEmpresa(1), QString("CAIXA OF MAYOR").leftJustified(45) + "2100 - 0200051332");
}

TEST_F(EmisionRecibos, RecibosExYVacia) {
  auto rs = recibos("R3");
  EXPECT_TRUE(rs->eof());  // created with its columns, no row
  EXPECT_EQ(rs->fieldIndex("Basret"), 35);
  factura("A", 1, 1, QDate(2021, 2, 1), {Linea{}});
  recibos("R3");
  Emitir::ConstruyeRecibosEx();
  auto ex = filas("lisRecEx", "recibo");
  ASSERT_FALSE(ex->eof());
  EXPECT_EQ(ex->value("Cli_Nif").toString(), "11111111H");
  EXPECT_EQ(ex->value("Dir_dom").toString(), "SOL");
}

TEST(EmisionRecibosTexto, NumerosYLimites) {
  EXPECT_EQ(Emitir::NumeroComoTexto(1234.5), "1234,5");
  EXPECT_EQ(Emitir::NumeroComoTexto(100), "100");
  EXPECT_EQ(Emitir::NumeroComoTexto(0.1 + 0.2), "0,3");
  for (auto [codigo, limite] : std::vector<std::pair<QString, int>>{
           {"R12", 8}, {"R5", 8}, {"R14", 0}, {"R17", 0}, {"R29", 5}, {"R3", 4}, {"R1", 4}})
    EXPECT_EQ(Emitir::LimiteLineasRecibo(codigo), limite) << codigo.toStdString();
}

// A client's full name (two surnames and the name, 152 characters) and a town
// line longer than 50 reach the receipt table whole, as wide as their
// sources, and R1 prints them whole from the rows the emission built.
TEST_F(EmisionRecibos, ElNombreYLaPoblacionLleganEnterosAlRecibo) {
  const QString completo = nombreYPoblacionMasLargos();
  factura("A", 1, 1, QDate(2021, 2, 1), {Linea{1, 1234.5, "HONORARIOS", 21}});
  auto rs = recibos("R1");
  ASSERT_FALSE(rs->eof());
  ASSERT_EQ(completo.size(), 152);
  EXPECT_EQ(rs->value("clinom").toString(), completo);
  EXPECT_EQ(rs->value("CliRaz").toString().trimmed(), completo);
  EXPECT_EQ(rs->value("climun").toString(), "38611 - SAN MIGUEL DE ABONA (SANTA CRUZ DE TENERIFE)");
  QFile f(testing_support::sourceDir() + "/data/informes/SlfacR1.json");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  reports::Report r(reports::Definition::fromJson(f.readAll()));
  r.setRows(std::move(*rs));
  EXPECT_TRUE(r.log().isEmpty()) << r.log().join('\n').toStdString();
  QTemporaryDir d;
  const QString pdf = d.filePath("r1.pdf");
  r.toPdf(pdf);
  QProcess p;
  p.start("pdftotext", {"-enc", "UTF-8", pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString texto = QString::fromUtf8(p.readAllStandardOutput()).simplified();
  for (const QString& w : (completo + " 38611 - SAN MIGUEL DE ABONA (SANTA CRUZ DE TENERIFE)").split(' ', Qt::SkipEmptyParts))
    EXPECT_TRUE(texto.contains(w)) << w.toStdString() << "\n" << texto.toStdString();
  EXPECT_TRUE(texto.contains("(SANTA CRUZ DE TENERIFE)")) << texto.toStdString();
  QProcess png;
  png.start("pdftoppm", {"-png", "-r", "80", "-f", "1", "-l", "1", "-singlefile", pdf,
                         QCoreApplication::applicationDirPath() + "/invoicing_recibo_R1_nombre_152"});
  EXPECT_TRUE(png.waitForFinished(30000));
}
