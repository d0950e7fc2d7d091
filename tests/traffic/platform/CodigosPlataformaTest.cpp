// The platform's pure routines: fixed-width text, the document number, the
// plate form, the code tables, the company-name split, the 576 log line and
// the "&" warning.

#include "foundation/Estado.h"
#include "support/ScriptedMessages.h"
#include "traffic/platform/MExpGest.h"
#include "traffic/platform/MExpGestMat.h"

#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedMessages;

TEST(CodigosPlataforma, FixedWidthTextKeepsTheLastCharacters) {
  struct Caso {
    QString texto;
    int n;
    QString ceros, derecha;
  } casos[] = {
      {"7", 3, "007", "  7"},
      {"12345", 3, "345", "345"},
      {"", 3, "000", "   "},
      {"AB", 5, "000AB", "   AB"},
      {"ABCDEFGHIJ", 9, "BCDEFGHIJ", "BCDEFGHIJ"},
      {"AB", 0, "", ""},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(MExpGest::RellenaCeros(c.texto, std::int16_t(c.n)), c.ceros) << c.texto.toStdString();
    EXPECT_EQ(MExpGest::AlineaDerecha(c.texto, std::int16_t(c.n)), c.derecha) << c.texto.toStdString();
  }
}

TEST(CodigosPlataforma, DocumentNumberOfCase1234) {
  struct Caso {
    QString cif, tipo, esperado;
  } casos[] = {
      {"B12345678", "030", "A11111111B12345678030G00001234"},
      {"B12345678", "040", "A11111111B12345678040G00001234"},
      {"B12345678", "020", "A11111111B12345678020G00001234"},
      {"B1234567", "030", "A11111111 B1234567030G00001234"},    // 8: a blank at 10
      {"XB12345678", "030", "A11111111B12345678030G00001234"},  // 10: the first goes
      {"B12345678", "30", "A11111111B12345678030G00001234"},
  };
  for (const auto& c : casos) {
    const QString n = MExpGest::NumeroDocumento("A11111111", c.cif, c.tipo, 1234);
    EXPECT_EQ(n, c.esperado) << c.cif.toStdString();
    EXPECT_EQ(n.size(), 30);
  }
}

TEST(CodigosPlataforma, PlatesTakeThePlatformForm) {
  const std::pair<QString, QString> casos[] = {
      {"1234bcd", "1234BCD"}, {"E1234BCD", "E1234BCD"}, {"M1234AB", "M1234AB"}, {"M1234VE", "M1234E"},
      {"M123456", "M0123456"}, {"123456", "0123456"},   {"1234AB", "1234AB"},   {"X1234BCD", "1234BCD"},
      {"ABC", "ABC"},          {"", "0"},               {"M-1234-AB", "1234-AB"}, {"c1234bcd", "C1234BCD"},
  };
  for (const auto& [placa, esperada] : casos)
    EXPECT_EQ(MExpGest::FormateaMatricula(placa), esperada) << placa.toStdString();
  QString l1, d, l2;
  MExpGest::DescomponeMatricula("M-1234-AB", l1, d, l2);
  EXPECT_EQ(l1, "M-");
  EXPECT_EQ(d, "1234");
  EXPECT_EQ(l2, "-AB");
  MExpGest::DescomponeMatricula("ABC", l1, d, l2);
  EXPECT_EQ(l1, "ABC");
  EXPECT_EQ(d, "");
  EXPECT_EQ(l2, "ABC");
}

TEST(CodigosPlataforma, TransferTypeAndSexCodes) {
  const std::pair<QString, QString> tipos[] = {{"0", "1"}, {"1", "2"}, {"2", "3"}, {"3", "N"},
                                               {"4", "4"}, {"5", "1"}, {"", "1"}};
  for (const auto& [t, c] : tipos) EXPECT_EQ(MExpGest::CodigoTipoTransferencia(t), c) << t.toStdString();
  const std::pair<QString, QString> sexos[] = {{"M", "H"}, {"V", "V"}, {"H", "V"}, {"", "V"},
                                               {"m", "m"}, {"X", "X"}, {"h", "h"}};
  for (const auto& [s, c] : sexos) EXPECT_EQ(MExpGest::CodigoSexo(s), c) << s.toStdString();
}

TEST(CodigosPlataforma, FixedPointNumbers) {
  struct Caso {
    QString (*f)(const QString&);
    QString numero, esperado;
  } casos[] = {
      {MExpGest::NumeroFijo2, "0", "00000"},
      {MExpGest::NumeroFijo2, "12,5", "01250"},
      {MExpGest::NumeroFijo2, "12,345", "01234"},
      {MExpGest::NumeroFijo2, "1234,5", "23450"},
      {MExpGest::NumeroFijo2, "-1,5", "0-250"},
      {MExpGest::NumeroFijo2, "", "00000"},          // no number reads as 0
      {MExpGest::NumeroFijo2, "ABC", "00000"},
      {MExpGest::NumeroFijo2, "40000,25", "00025"},  // beyond 16 bits: the last digits
      {MExpGest::NumeroFijo2, "123456789012,5", "01250"},
      {MExpGest::NumeroFijo2, " 0012,5 ", "01250"},             // blanks and leading zeros
      {MExpGest::NumeroFijo2, "123456789,999999", "78999"},     // never rounded up
      {MExpGest::NumeroFijo2, "999999999,9999999", "99999"},    // past six decimals: read as a number
      {MExpGest::NumeroFijo3, "12,345", "000000012340"},
      {MExpGest::NumeroFijo3, "12,5", "000000012500"},
      {MExpGest::NumeroFijo4, "0,123456", "001234"},
      {MExpGest::NumeroFijo4, "5", "050000"},
      {MExpGest::NumeroFijo4, "-0,5", "-15000"},
  };
  for (const auto& c : casos) EXPECT_EQ(c.f(c.numero), c.esperado) << c.numero.toStdString();
}

TEST(CodigosPlataforma, FuelAndServiceCodes) {
  const char* const combustibles[] = {"GO", "GA", "EL", "BU", "SO", "OT", "OT", "OT"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(MExpGest::CodigoCarburante(i, "R"), combustibles[i]) << i;
  EXPECT_EQ(MExpGest::CodigoCarburante(6, "SG"), "  ");
  EXPECT_EQ(MExpGest::CodigoCarburante(5, "SG"), "OT");
  EXPECT_EQ(MExpGest::CodigoCarburante(9, "SG"), "OT");
  EXPECT_EQ(MExpGest::CodigoCarburante(-1, "R"), "OT");
  const std::pair<int, QString> servicios[] = {{0, "B00"}, {1, "A00"}, {7, "B09"}, {17, "B17"},
                                               {23, "A05"}, {24, "A09"}, {25, ""}, {-1, ""}};
  for (const auto& [i, c] : servicios) EXPECT_EQ(MExpGestMat::CodigoServicio(i), c) << i;
}

TEST(CodigosPlataforma, CompanyNameSplit) {
  struct Caso {
    QString nif;
    bool empresa;
  } casos[] = {{"B12345678", true}, {"X1234567L", false}, {"12345678Z", false},
               {"x1234567L", true}, {"", false},          {"  ", false},
               {"M1234567L", false}, {"K1234567L", false}};
  for (const auto& c : casos) {
    QString a1 = "TALLERES & CIA", a2 = "DOS", n = "NOMBRE", r = "PREVIO";
    MExpGestMat::SeparaRazonSocial(c.nif, a1, a2, n, r);
    if (c.empresa) {
      EXPECT_EQ(r, "TALLERES & CIA") << c.nif.toStdString();
      EXPECT_TRUE(a1.isEmpty() && a2.isEmpty() && n.isEmpty()) << c.nif.toStdString();
    } else {
      EXPECT_EQ(r, "") << c.nif.toStdString();
      EXPECT_EQ(a1 + "|" + a2 + "|" + n, "TALLERES & CIA|DOS|NOMBRE") << c.nif.toStdString();
    }
  }
}

// A line of log576.txt laid out by positions.
QString lineaLog(const QString& modelo, const QString& nif, const QString& ano, const QString& vin,
                 const QString& cem, const QString& referencia) {
  return modelo.leftJustified(3) + nif.leftJustified(9) + ano.leftJustified(4) + vin.leftJustified(17) +
         QString(6, 'Z') + cem.leftJustified(8) + referencia.leftJustified(30) + "FIN";
}

TEST(CodigosPlataforma, Log576LineMatchesItsCaseFileVehicleAndYear) {
  MMain::Ejercicio = "2021";
  const QString vin = "VF1ABC12345678901";
  struct Caso {
    QString linea, placa;
    bool coincide;
  } casos[] = {
      {lineaLog("576", "11111111h", "2021", "vf1abc12345678901", "CEM12345", "57 1234BCD"), "1234BCD", true},
      {lineaLog("575", "11111111H", "2021", vin, "CEM12345", "57 1234BCD"), "1234BCD", false},
      {lineaLog("576", "22222222J", "2021", vin, "CEM12345", "57 1234BCD"), "1234BCD", false},
      {lineaLog("576", "11111111H", "2020", vin, "CEM12345", "57 1234BCD"), "1234BCD", false},
      {lineaLog("576", "11111111H", "2021", "OTROVIN", "CEM12345", "57 1234BCD"), "1234BCD", false},
      {lineaLog("576", "11111111H", "2021", vin, "CEM12345", "57"), "1234BCD", false},
      {lineaLog("576", "11111111H", "2021", vin, "CEM12345", "58 1234BCD"), "1234BCD", false},
      {lineaLog("576", "11111111H", "2021", vin, "CEM12345", "57 1234bcd"), "1234bcd", false},
      {lineaLog("576", "11111111H", "2021", vin, "CEM12345", "57  1234BCD"), " 1234BCD ", true},
      {"576", "1234BCD", false},
  };
  for (const auto& c : casos)
    EXPECT_EQ(MExpGestMat::LineaLog576Coincide(c.placa, 57, "11111111h", vin.toLower(), c.linea), c.coincide)
        << c.linea.toStdString();
}

TEST(CodigosPlataforma, AmpersandWarningOneBoxPerText) {
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  MExpGestBaja::CompruebaCaracteresPlataforma("PEREZ SA", 1, 57, "");
  MExpGestBaja::CompruebaCaracteresPlataforma("", 1, 57, "");
  EXPECT_TRUE(msgs.asked().empty());
  struct Caso {
    QString texto;
    int tipo;
    QString nif, esperado;
  } casos[] = {
      {"PEREZ & HIJOS", 1, "",
       QString::fromUtf8("Expediente: 57\r\n\r\nEn la tramitación a la plataforma no se permite el caracter [ & ] en "
                         "el Nombre.\r\n")},
      {"PEREZ & HIJOS", 1, "B12345678",
       QString::fromUtf8("NIF: B12345678\r\n\r\nEn la tramitación a la plataforma no se permite el caracter [ & ] en "
                         "el Nombre.\r\n")},
      {"A&B&C", 2, "",
       QString::fromUtf8("Expediente: 57\r\n\r\nEn la tramitación a la plataforma no se permite el caracter [ & ] en "
                         "la marca del vehículo.\r\n")},
      {"A&B", 3, "",
       QString::fromUtf8("Expediente: 57\r\n\r\nEn la tramitación a la plataforma no se permite el caracter [ & ] en "
                         "el modelo del vehículo.\r\n")},
      {"A&B", 4, "",
       QString::fromUtf8("Expediente: 57\r\n\r\nEn la tramitación a la plataforma no se permite el caracter [ & ] en "
                         "\r\n")},
  };
  for (const auto& c : casos) {
    msgs.clear();
    MExpGestBaja::CompruebaCaracteresPlataforma(c.texto, std::uint8_t(c.tipo), 57, c.nif);
    ASSERT_EQ(msgs.asked().size(), 1u) << c.texto.toStdString();
    EXPECT_EQ(msgs.last().text, c.esperado);
    EXPECT_EQ(msgs.last().title, QString::fromUtf8("Tramitación Plataforma"));
    EXPECT_EQ(msgs.last().style, 64);
  }
}

}  // namespace
