// The SEPA remittance files: the flat 19.14/19.15/19.44 records and the
// pain.008 and pain.001 messages against golden files written by hand from
// the record tables and element trees (fixed clock, a random source that
// always draws the first character), the XML validated with libxml2 against
// the ISO 20022 schemas.
#include "collections/sepa/ClsSepa.h"
#include "EsquemaSepa.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using collections::ClsSepa;
using collections::ErrorSepa;

QByteArray lee(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
QByteArray golden(const char* nombre) { return lee(QStringLiteral(MORVAN_GOLDEN_DIR "/sepa/") + nombre); }
// Compares with a golden file; a difference leaves the file written beside
// the test program (<name>.real) for a look.
void comparaGolden(const QByteArray& real, const char* nombre) {
  if (real == golden(nombre)) return;
  QFile f(QDir(QCoreApplication::applicationDirPath()).filePath(QString(nombre) + ".real"));
  if (f.open(QIODevice::WriteOnly)) f.write(real);
  ADD_FAILURE() << "differs from " << nombre << ", see " << f.fileName().toStdString();
}

using sepa_prueba::errorEsquema;

const QString kNombre71 = "COMERCIAL DE SUMINISTROS INDUSTRIALES DEL NORTE Y DEL SUR DE ESPANA SLU";

class Sepa : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  ClsSepa s;

  // The presenter of every case; the creditor is left to the defaults.
  void cabecera(std::int32_t norma, std::int32_t formato, const QString& iban = "ES9121000418450200051332",
                const QString& bic = "CAIXESBBXXX") {
    s.Reloj = [] { return QDateTime(QDate(2026, 12, 18), QTime(10, 20, 30, 45)); };
    s.Azar = [](std::uint32_t) { return 0u; };
    s.Norma = norma;
    s.Formato = formato;
    s.FicheroSalida = dir.filePath(formato ? "remesa.xml" : "remesa.txt");
    s.NifPresentador = "B12345678";
    s.NombrePresentador = "TALLERES MORVAN S.L.";
    s.SufijoPresentador = "000";
    s.FechaCreacion = QDate(2026, 12, 18);
    s.FechaCobro = QDate(2026, 12, 28);
    s.setIbanEmpresa(iban);
    s.BicEmpresa = bic;
    s.Empresa = "7";
    s.Aplicacion = "F";
  }
  void adeudo(const QString& cod, const QString& serie, const QString& num, QDate fecha, double importe,
              const QString& mandato, QDate firma, const QString& iban, const QString& bic, const QString& nombre,
              const QString& tipo, const QString& nif = {}, const QString& concepto = {}) {
    s.CodigoDeudor = cod;
    s.SerieDuderea = serie;
    s.NumeroDuderea = num;
    s.FechaDuderea = fecha;
    s.ImporteDuderea = importe;
    s.ReferenciaMandato = mandato;
    s.FirmaMandato = firma;
    s.IbanDeudor = iban;
    s.BicDeudor = bic;
    s.NombreDeudor = nombre;
    s.TipoAdeudo = tipo;
    s.NifDeudor = nif;
    s.Concepto = concepto;
    s.DireccionDeudor = s.PoblacionDeudor = s.ProvinciaDeudor = s.PaisDeudor = QString();
  }
  void primero(const QString& tipo = "FRST") {
    adeudo("123", "A", "456", QDate(2021, 1, 15), 12.34, "0007/000123/F/12345678Z", QDate(2020, 5, 4),
           "ES7620770024003102575766", "CAHMESMMXXX", "GARCIA PEREZ JUANA", tipo, "12345678Z", "Factura A-456");
    s.DireccionDeudor = "CL MAYOR N.- 5 2";
    s.PoblacionDeudor = "28001 MADRID";
    s.ProvinciaDeudor = "MADRID";
    s.PaisDeudor = "ES";
  }
  void agrupado(const QString& tipo) {
    adeudo("124", "", "AGRUPADO", QDate(2021, 2, 1), 100.5, "", QDate(), "ES7620770024003102575766", "CAHMESMMXXX",
           " " + kNombre71 + " ", tipo, QString::fromUtf8("12345678Ñ"), "Recibos de enero");
  }
  void munoz(const QString& tipo, const QString& nombre = QString::fromUtf8("MUÑOZ ÚBEDA, ÁLVARO")) {
    adeudo("125", "B", "7", QDate(2021, 3, 2), 0.07, "REF-125", QDate(2019, 6, 30), "ES6000491500051234567892",
           "BSCHESMMXXX", nombre, tipo, "A28000000");
  }
  void lopez(const QString& tipo) {
    adeudo("126", "", "9", QDate(2021, 3, 3), 1000, "REF-126", QDate(2018, 1, 1), "ES35 0182 1234 5612 3456 7890",
           "", "LOPEZ", tipo);
  }
};

TEST_F(Sepa, FicheroPlanoDeUnAdeudo) {
  cabecera(0, 0);
  primero();
  s.GeneraLinea(false);
  s.GeneraTotales();
  const QByteArray b = lee(s.FicheroSalida);
  comparaGolden(b, "sepa_1914_uno.txt");
  const QList<QByteArray> r = b.split('\n');
  EXPECT_EQ(r[2].mid(88, 11), "00000001234");
  EXPECT_EQ(r[3].mid(45, 17), "00000000000001234");
  EXPECT_EQ(r[3].mid(70, 10), "0000000003");
  EXPECT_EQ(r[4].mid(62, 10), "0000000004");
  EXPECT_EQ(r[5].mid(27, 10), "0000000006");
}

// Three debits: a 71-character name, an automatic mandate reference and no
// signature date on the first; an empty sequence type on the second; an IBAN
// in its paper form and no BIC on the third.
TEST_F(Sepa, FicheroPlanoDeTresAdeudos) {
  cabecera(3, 0);
  agrupado("");
  s.GeneraLinea(false);
  munoz("");
  s.GeneraLinea(false);
  lopez("FNAL");
  s.GeneraLinea(false);
  s.GeneraTotales();
  const QByteArray b = lee(s.FicheroSalida);
  comparaGolden(b, "sepa_1915_tres.txt");
  const QList<QByteArray> r = b.split('\n');
  EXPECT_EQ(r[2].mid(99, 8), "20091031");
  EXPECT_EQ(r[2].mid(80, 4), "RCUR");
  EXPECT_EQ(r[3].mid(80, 4), "    ");
  EXPECT_EQ(r[5].mid(70, 10), "0000000005");
  EXPECT_EQ(r[6].mid(62, 10), "0000000006");
  EXPECT_EQ(r[7].mid(27, 10), "0000000008");
  for (int i = 0; i < 8; ++i) EXPECT_EQ(r[i].size(), 601) << i;  // 600 + CR
  // The flat file carries the SEPA character set only.
  EXPECT_TRUE(r[3].contains("MUNOZ UBEDA, ALVARO"));
}

TEST_F(Sepa, VersionesDelFicheroPlano) {
  const std::pair<int, const char*> casos[] = {{0, "19143"}, {3, "19154"}, {1, "19445"}};
  for (const auto& [norma, version] : casos) {
    s = ClsSepa();
    cabecera(norma, 0);
    munoz("RCUR", QString::fromUtf8("ŁÓDŹ €"));
    s.GeneraLinea(false);
    s.GeneraTotales();
    const QList<QByteArray> r = lee(s.FicheroSalida).split('\n');
    for (int i : {0, 1, 2}) EXPECT_EQ(r[i].mid(2, 5), version) << norma;
    EXPECT_EQ(r[2].mid(118, 6), QByteArray("LODZ E"));
  }
}

TEST_F(Sepa, Pain008Simple) {
  cabecera(0, 1);
  primero();
  s.GeneraLinea(false);
  munoz("FRST", QString::fromUtf8("Peña & Cía. S.L. – Tienda à"));
  s.BicDeudor.clear();
  s.NifDeudor.clear();
  s.GeneraLinea(false);
  s.GeneraTotales();
  const QByteArray b = lee(s.FicheroSalida);
  comparaGolden(b, "pain008_simple.xml");
  EXPECT_EQ(errorEsquema(b, "pain.008.001.02.xsd"), "");
  EXPECT_TRUE(b.endsWith("</Document>\r\n\r\n"));
}

// One payment block per sequence type, in the order they first appear; an
// empty type is RCUR.
// The creation time of the XML file is the moment it is written, whatever
// the creation date of the window; the collection date is the one given.
TEST_F(Sepa, LaHoraDeCreacionEsLaDeEscribirElFichero) {
  cabecera(0, 1);
  s.FechaCreacion = QDate(2021, 3, 1);
  s.FechaCobro = QDate(2021, 3, 5);
  primero();
  s.GeneraLinea(false);
  s.GeneraTotales();
  const QString x = QString::fromUtf8(lee(s.FicheroSalida));
  EXPECT_TRUE(x.contains("<CreDtTm>2026-12-18T10:20:30</CreDtTm>")) << x.toStdString();
  EXPECT_TRUE(x.contains("<ReqdColltnDt>2021-03-05</ReqdColltnDt>")) << x.toStdString();
}

TEST_F(Sepa, Pain008UnBloquePorTipoDeAdeudo) {
  cabecera(3, 1, "ES7620800001230001234567");
  primero("FRST");
  s.GeneraLinea(true);
  lopez("");
  s.GeneraLinea(true);
  munoz("FRST");
  s.GeneraLinea(true);
  agrupado("RCUR");
  s.GeneraLinea(true);
  s.GeneraTotales();
  const QString x = QString::fromLatin1(lee(s.FicheroSalida));
  EXPECT_EQ(errorEsquema(x.toLatin1(), "pain.008.001.02.xsd"), "");
  EXPECT_TRUE(x.startsWith(R"(<?xml version="1.0" encoding="UTF-8" standalone="no"  ?>)"));
  EXPECT_EQ(x.count("<PmtInf>"), 2);
  EXPECT_EQ(x.count("<SeqTp>"), 2);
  EXPECT_LT(x.indexOf("<SeqTp>FRST</SeqTp>"), x.indexOf("<SeqTp>RCUR</SeqTp>"));
  EXPECT_TRUE(x.contains("<NbOfTxs>4</NbOfTxs>"));
  EXPECT_TRUE(x.contains("<CtrlSum>1112.91</CtrlSum>"));  // the group header
  EXPECT_TRUE(x.contains("<NbOfTxs>2</NbOfTxs>\r\n         <CtrlSum>12.41</CtrlSum>"));
  EXPECT_TRUE(x.contains("<NbOfTxs>2</NbOfTxs>\r\n         <CtrlSum>1100.50</CtrlSum>"));
  EXPECT_TRUE(x.contains("<MsgId>FSDDPRE2026121810203000045AAAAAAAAA</MsgId>"));
  EXPECT_TRUE(x.contains("<LclInstrm>\r\n               <Cd>COR1</Cd>"));
}

// The caller's calling order of a financed remittance: three due dates.
TEST_F(Sepa, Pain008Financiado) {
  cabecera(1, 1, "ES7620800001230001234567", "CAGLESMMXXX");
  EXPECT_TRUE(s.mCC);
  s.InicioFichero_XmlFinanciado();
  s.NumRecSoporte = 3;
  s.TotalSoporte = 1100.57;
  s.CabeceraFichero_XmlFinanciado();
  const QDate fechas[] = {{2027, 1, 5}, {2027, 1, 10}, {2027, 1, 15}};
  for (int g = 0; g < 3; ++g) {
    s.FechaVenciGrupo = fechas[g];
    s.NumRecGrupo = 1;
    s.InicioGrupo_XmlFinanciado();
    s.IdentificacionGrupo_XmlFinanciado(g + 1);
    if (g == 0) agrupado("FRST");
    if (g == 1) munoz("RCUR");
    if (g == 2) lopez("");
    s.Grupo_XmlFinanciado();
    s.FinGrupo_XmlFinanciado();
  }
  s.FinFichero_XmlFinanciado();
  const QByteArray b = lee(s.FicheroSalida);
  comparaGolden(b, "pain008_financiado.xml");
  EXPECT_EQ(errorEsquema(b, "pain.008.001.02.xsd"), "");
}

TEST_F(Sepa, Pain001) {
  cabecera(2, 0);
  s.ClausulaGastos = "SLEV";
  auto transferencia = [&](const QString& id, double importe, const QString& iban, const QString& bic,
                           const QString& nombre, const QString& nif, const QString& pais, const QString& dir,
                           const QString& cp, const QString& pob, const QString& concepto) {
    s.IdenTransferencia = id;
    s.ImporteTransferencia = importe;
    s.IbanBeneficiario = iban;
    s.BicBeneficiario = bic;
    s.NombreBeneficiario = nombre;
    s.NifBeneficiario = nif;
    s.IncluirDireccion = true;
    s.PaisBeneficiario = pais;
    s.DireccionBeneficiario = dir;
    s.CodigoPostalBeneficiario = cp;
    s.PoblacionBeneficiario = s.ProvinciaBeneficiario = pob;
    s.Concepto = concepto;
    s.GeneraLinea(false);
  };
  transferencia("TRF-2026-1", 100, "PT50000201231234567890154", "CGDIPTPLXXX", "FORNECEDORA LDA", "PT501234567",
                "PT", "RUA AUGUSTA 10", "1100-053", "LISBOA", "Pago factura 77");
  transferencia("TRF-2026-2", 250.5, "ES7620770024003102575766", "", QString::fromUtf8("José Núñez"), "12345678Z",
                "ESP", "CL MAYOR 1", "46001", "VALENCIA", "");
  EXPECT_TRUE(s.mCC);
  s.GeneraTotales();
  const QByteArray b = lee(s.FicheroSalida);
  comparaGolden(b, "pain001.xml");
  EXPECT_EQ(errorEsquema(b, "pain.001.001.03.xsd"), "");
}

// A bad line refuses the whole file, naming the line, before anything is
// written; an earlier file of the same name stays as it was.
TEST_F(Sepa, LineaIncorrectaNoGeneraFichero) {
  struct Caso {
    std::function<void(ClsSepa&)> estropea;
    const char* motivo;
  };
  const Caso casos[] = {
      {[](ClsSepa& t) { t.NombreDeudor = "  "; }, "no tiene nombre"},
      {[](ClsSepa& t) { t.IbanDeudor = "ES7620770024003102575767"; }, "IBAN no v"},
      {[](ClsSepa& t) { t.IbanDeudor = ""; }, "IBAN no v"},
      {[](ClsSepa& t) { t.ImporteDuderea = 0; }, "importe positivo"},
      {[](ClsSepa& t) { t.ImporteDuderea = -3; }, "importe positivo"},
      {[](ClsSepa& t) { t.BicDeudor = "BSCHES1MXXX"; }, "BIC no v"},
      {[](ClsSepa& t) { t.BicDeudor = "BSCHESMMXXXX"; }, "BIC no v"},
      {[](ClsSepa& t) { t.BicDeudor = "BSCHESMM12"; }, "BIC no v"},
      {[](ClsSepa& t) { t.ReferenciaMandato = "REF//125"; }, "\"//\""},
      // Judged as it goes out: "º" and "ª" are dropped by the conversion.
      {[](ClsSepa& t) { t.ReferenciaMandato = QString::fromUtf8("MAND/º/10"); }, "\"MAND//10\", que no puede llevar \"//\""},
      {[](ClsSepa& t) { t.ReferenciaMandato = QString::fromUtf8("MAND/ª/10"); }, "\"//\""},
      {[](ClsSepa& t) { t.ReferenciaMandato = "/MAND10"; }, "no puede empezar ni acabar en \"/\""},
      {[](ClsSepa& t) { t.ReferenciaMandato = "MAND10/ "; }, "no puede empezar ni acabar en \"/\""},
      {[](ClsSepa& t) { t.ReferenciaMandato = QString::fromUtf8("MAND10/º"); }, "no puede empezar ni acabar en \"/\""},
      {[](ClsSepa& t) { t.FirmaMandato = QDate(2026, 12, 29); }, "firmado el 29/12/2026, después de la fecha de cobro 28/12/2026"},
  };
  for (int formato : {0, 1})
    for (const Caso& c : casos) {
      s = ClsSepa();
      cabecera(0, formato);
      QFile viejo(s.FicheroSalida);
      ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
      viejo.write("anterior");
      viejo.close();
      primero();
      s.GeneraLinea(false);
      munoz("RCUR");
      c.estropea(s);
      try {
        s.GeneraLinea(false);
        ADD_FAILURE() << c.motivo;
      } catch (const ErrorSepa& e) {
        EXPECT_TRUE(e.texto().startsWith("La línea 2 de la remesa (cliente 125)")) << e.texto().toStdString();
        EXPECT_TRUE(e.texto().contains(QString::fromUtf8(c.motivo))) << e.texto().toStdString();
      }
      EXPECT_EQ(lee(s.FicheroSalida), "anterior");
    }
}

// Amounts in whole cents: more than 2^31 cents in one debit and in a file,
// and more than 32,767 debits.
TEST_F(Sepa, ImportesYCuentasGrandes) {
  cabecera(0, 1);
  for (double importe : {21474836.48, 0.01}) {
    primero("RCUR");
    s.ImporteDuderea = importe;
    s.GeneraLinea(false);
  }
  s.GeneraTotales();
  const QString x = QString::fromLatin1(lee(s.FicheroSalida));
  EXPECT_EQ(x.count("<CtrlSum>21474836.49</CtrlSum>"), 2);
  EXPECT_TRUE(x.contains(R"(<InstdAmt Ccy="EUR">21474836.48</InstdAmt>)"));

  s = ClsSepa();
  cabecera(0, 0);
  for (int i = 0; i < 33000; ++i) {
    primero("RCUR");
    s.ImporteDuderea = i == 0 ? 21474836.48 : 0.01;
    s.GeneraLinea(false);
  }
  s.GeneraTotales();
  const QList<QByteArray> r = lee(s.FicheroSalida).split('\n');
  EXPECT_EQ(r[33004].left(37), "99" "00000002147516647" "00033000" "0000033005");
}

TEST_F(Sepa, CambiaUTF) {
  const std::pair<const char*, const char*> casos[] = {
      {"Peña & Cía. S.L.", "Pena &amp; Cia. S.L."},
      {"MUÑOZ ÚBEDA", "MUNOZ UBEDA"},
      {"1ª planta, 2º", "1 planta, 2"},
      {"Ça <va> \"bien\" l'été´", "Ca &lt;va&gt; &quot;bien&quot; l&apos;ete&apos;"},
      {"&amp;", "&amp;amp;"},
      {"Ü ü Ç ñ Í í Ó", "U u C n I i O"},
      {"àè €", "àè €"},  // left to the file's own folding
  };
  for (const auto& [de, a] : casos) {
    QString t = QString::fromUtf8(de);
    EXPECT_EQ(ClsSepa::CambiaUTF(t), QString::fromUtf8(a)) << de;
    EXPECT_EQ(t, QString::fromUtf8(a));
  }
  EXPECT_EQ(ClsSepa::TextoXml(QString::fromUtf8("àè € ø\tñ l'a")), "ae E o n l&apos;a");
}

// The one conversion of every bank file: what the SEPA character set lacks
// becomes its letter or a blank.
TEST_F(Sepa, TextoBanco) {
  const std::pair<const char*, const char*> casos[] = {
      {"Peña & Cía. S.L.", "Pena   Cia. S.L."},
      {"«GROßE» <Ñu> \"x\" 1ª €5", " GROSSE   Nu   x  1 E5"},
      {"Æsir Œuvre Ø ł ÿ ŷ", "AEsir OEuvre O l y y"},
      {"a\r\nb\tc\x1b\x0c" "d", "a  b c  d"},
      {"/-?:().,'+ az AZ 09", "/-?:().,'+ az AZ 09"},
      {"l´a @ # % * _ ~ ;", "l'a              "},
      {"\xF0\x9F\x98\x80x", "?x"},
  };
  for (const auto& [de, a] : casos) EXPECT_EQ(ClsSepa::TextoBanco(QString::fromUtf8(de)), QString::fromUtf8(a)) << de;
}

// A BIC the schema refuses never reaches a file: the company's stops the file
// before the first line.
TEST_F(Sepa, BicDeLaEmpresaNoValido) {
  for (int formato : {0, 1})
    for (const char* bic : {"CAIXESBBX", "CAIXES0BXXX", "CAIXESB_"}) {
      s = ClsSepa();
      cabecera(0, formato, "ES9121000418450200051332", bic);
      primero();
      try {
        s.GeneraLinea(false);
        ADD_FAILURE() << bic;
      } catch (const ErrorSepa& e) {
        EXPECT_TRUE(e.texto().startsWith("El BIC de la cuenta de la empresa no es válido")) << e.texto().toStdString();
      }
      EXPECT_FALSE(QFile::exists(s.FicheroSalida));
    }
}

// Whatever gets past the line checks, the file is validated against the pain
// schema before it is written: a failing file is never written and the
// message names the invoices whose transactions fail.
TEST_F(Sepa, FicheroQueNoCumpleElEsquemaNoSeEscribe) {
  for (bool financiado : {false, true}) {
    SCOPED_TRACE(financiado);
    s = ClsSepa();
    cabecera(0, 1);
    QFile viejo(s.FicheroSalida);
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("anterior");
    viejo.close();
    auto malos = [&] {
      munoz("XXXX");  // no sequence type the schema knows
    };
    try {
      if (financiado) {
        s.InicioFichero_XmlFinanciado();
        s.CabeceraFichero_XmlFinanciado();
        s.FechaVenciGrupo = QDate(2027, 1, 5);
        s.InicioGrupo_XmlFinanciado();
        s.IdentificacionGrupo_XmlFinanciado(1);
        primero("RCUR");
        s.Grupo_XmlFinanciado();
        s.FinGrupo_XmlFinanciado();
        s.FechaVenciGrupo = QDate(2027, 1, 10);
        s.InicioGrupo_XmlFinanciado();
        s.IdentificacionGrupo_XmlFinanciado(2);
        malos();
        s.Grupo_XmlFinanciado();
        s.FinGrupo_XmlFinanciado();
        s.FinFichero_XmlFinanciado();
      } else {
        primero("RCUR");
        s.GeneraLinea(false);
        malos();
        s.GeneraLinea(false);
        s.GeneraTotales();
      }
      ADD_FAILURE() << "written";
    } catch (const ErrorSepa& e) {
      EXPECT_TRUE(e.texto().contains("esquema pain.008.001.02")) << e.texto().toStdString();
      EXPECT_TRUE(e.texto().contains("cliente 125, factura B-7")) << e.texto().toStdString();
      EXPECT_FALSE(e.texto().contains("cliente 123")) << e.texto().toStdString();
    }
    EXPECT_EQ(lee(s.FicheroSalida), "anterior");
  }
  // The schemas the program carries are the public ones.
  EXPECT_EQ(ClsSepa::ErroresEsquema(golden("pain008_simple.xml"), "008.001.02"), QStringList());
  EXPECT_EQ(ClsSepa::ErroresEsquema(golden("pain001.xml"), "001.001.03"), QStringList());
  EXPECT_FALSE(ClsSepa::ErroresEsquema(golden("pain001.xml"), "008.001.02").isEmpty());
}

// Names with the characters the bank refuses: the XML carries their SEPA
// form and passes the schema; the flat record keeps its 600 characters.
TEST_F(Sepa, CaracteresFueraDelJuegoSepa) {
  const QString nombre = QString::fromUtf8("GROßE & «HIJOS» <Ñ> \"Œ\" €\r\n\tFIN");
  for (int formato : {0, 1}) {
    s = ClsSepa();
    cabecera(0, formato);
    munoz("RCUR", nombre);
    s.ReferenciaMandato = QString::fromUtf8("REF&125");
    s.Concepto = QString::fromUtf8("Cuota €\x0c ñ");
    s.GeneraLinea(false);
    s.GeneraTotales();
    const QByteArray b = lee(s.FicheroSalida);
    if (formato) {
      EXPECT_EQ(errorEsquema(b, "pain.008.001.02.xsd"), "");
      EXPECT_TRUE(b.contains("<Nm>GROSSE    HIJOS   N   OE  E   FIN</Nm>")) << b.toStdString();
      // The fixed-width name of the remittance line leaves its blanks behind.
      s = ClsSepa();
      cabecera(0, formato);
      munoz("RCUR", "TALLERES DEL NORTE SL  ");
      s.GeneraLinea(false);
      s.GeneraTotales();
      const QByteArray t = lee(s.FicheroSalida);
      EXPECT_TRUE(t.contains("<Nm>TALLERES DEL NORTE SL</Nm>")) << t.toStdString();
      EXPECT_EQ(errorEsquema(t, "pain.008.001.02.xsd"), "");
      EXPECT_TRUE(b.contains("<MndtId>REF 125</MndtId>")) << b.toStdString();
      EXPECT_TRUE(b.contains("<Ustrd>Cuota E  n</Ustrd>")) << b.toStdString();
    } else {
      const QList<QByteArray> r = b.split('\n');
      ASSERT_GE(r.size(), 3);
      EXPECT_EQ(r[2].size(), 601);
      EXPECT_EQ(r[2].mid(45, 35), QByteArray("REF 125").leftJustified(35));
      EXPECT_EQ(r[2].mid(118, 40), QByteArray("GROSSE    HIJOS   N   OE  E   FIN").leftJustified(40));
    }
    for (char c : b)
      EXPECT_TRUE(c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7F)) << int(c);
  }
}

TEST_F(Sepa, IdentificadoresYReferencias) {
  cabecera(0, 0);
  s.SufijoPresentador.clear();
  s.NifPresentador = "1234567Z";
  agrupado("");
  s.SerieDuderea = "A";
  s.NumeroDuderea = " 456 ";
  s.CodigoDeudor = "123";
  s.FechaDuderea = QDate(2021, 1, 15);
  s.GeneraLinea(false);
  EXPECT_EQ(s.IdenPresentador, QString("ES02000" "01234567Z").leftJustified(35));
  EXPECT_EQ(s.IdenAcreedor, s.IdenPresentador);
  EXPECT_EQ(s.NifAcreedor, "1234567Z");
  EXPECT_EQ(s.NombreAcreedor, "TALLERES MORVAN S.L.");
  EXPECT_EQ(s.TipoAdeudo, "RCUR");
  EXPECT_EQ(s.ReferenciaMandato, "0007/00000000123/F/12345678N");
  EXPECT_EQ(s.FirmaMandato, QDate(2009, 10, 31));
  s.GeneraTotales();
  const QList<QByteArray> r = lee(s.FicheroSalida).split('\n');
  EXPECT_EQ(r[0].mid(123, 35), "PRE2026121810203000045AAAAAAAAAAAAA");
  EXPECT_EQ(r[2].mid(10, 35), QByteArray("123/A-456/20210115111").leftJustified(35));

  s = ClsSepa();
  cabecera(2, 0);
  s.NifPresentador = "B12345678";
  s.IdenTransferencia = "A-123456789012345678901234567890123";
  s.ImporteTransferencia = 1;
  s.IbanBeneficiario = "ES7620770024003102575766";
  s.NombreBeneficiario = "X";
  s.GeneraLinea(false);
  EXPECT_EQ(s.IdenPresentador, "B12345678000");

  const std::pair<const char*, bool> ibanes[] = {{"ES9121000418450200051332", true},
                                                 {"es91 2100 0418 4502 0005 1332", true},
                                                 {"ES9221000418450200051332", false},
                                                 {"ES91210004184502000513321234567890123", false},
                                                 {"1291210004184502", false}};
  for (const auto& [iban, valido] : ibanes) EXPECT_EQ(ClsSepa::IbanValido(iban), valido) << iban;
}

TEST_F(Sepa, PrologoPorEntidadYNormaDesconocida) {
  const std::pair<const char*, bool> casos[] = {{"ES7620800001230001234567", true},
                                                {"ES0000190000000000000000", true},
                                                {"ES0030450000000000000000", true},
                                                {"ES9121000418450200051332", false},
                                                {"ES12208", false}};
  for (const auto& [iban, utf8] : casos) {
    s.setIbanEmpresa(iban);
    EXPECT_EQ(s.mCC, utf8) << iban;
    EXPECT_EQ(s.IbanEmpresa(), iban);
  }
  cabecera(4, 0);
  primero();
  s.GeneraLinea(false);
  s.GeneraTotales();
  EXPECT_FALSE(QFile::exists(s.FicheroSalida));
}

}  // namespace
