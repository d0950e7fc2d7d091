#include "foundation/ComunF.h"
#include "foundation/Mutilidades.h"
#include "foundation/TorRCom.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QDateTime dt(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

TEST(TorRCom, TextoYNumeroNoNulo) {
  EXPECT_EQ(TorRCom::TextoNoNulo(QVariant()), "");
  EXPECT_EQ(TorRCom::TextoNoNulo(QVariant::fromValue(nullptr)), "");
  EXPECT_EQ(TorRCom::TextoNoNulo(12), "12");
  EXPECT_EQ(TorRCom::TextoNoNulo(7.5), "7,5");
  EXPECT_EQ(TorRCom::TextoNoNulo(-0.1), "-0,1");
  EXPECT_EQ(TorRCom::TextoNoNulo(QDate(2021, 3, 1)), "01/03/2021");
  EXPECT_EQ(TorRCom::TextoNoNulo(TorRCom::FechaCero()), "0:00:00");

  EXPECT_EQ(TorRCom::NumeroNoNulo(QVariant()), QVariant(0));
  EXPECT_EQ(TorRCom::NumeroNoNulo(QString("")), QVariant(0));
  EXPECT_EQ(TorRCom::NumeroNoNulo(QString("abc")), QVariant(QString("abc")));
  EXPECT_EQ(TorRCom::NumeroNoNulo(7.5), QVariant(7.5));

  EXPECT_EQ(TorRCom::TextoNoNuloCorto(QString("abcdef"), 3), "abc");
  EXPECT_EQ(TorRCom::TextoNoNuloCorto(QString("abcdef"), -1), "abcdef");
  EXPECT_EQ(TorRCom::TextoNoNuloCorto(QVariant(), 3), "");
}

// The short way gives the general conversion's text wherever it answers, and
// leaves to it the numbers of more digits or with an exponent.
TEST(TorRCom, TextoDecimalCortoComoLaConversionGeneral) {
  const double casos[] = {1598.25,   77.5,  -0.1,  0.001,  0.0015, 1.0 / 3, 2.675, 0.1 + 0.2, 20000.5,
                          99999999999999.9, 12345678901234.5, 1234567890123.45, 0.000999, 1e14 + 0.5, -5000.25,
                          123456.7890123, 1e-5};
  for (const double d : casos) {
    SCOPED_TRACE(d);
    const QString general = QString::number(d, 'g', 15).replace('.', ',');
    QString t = QStringLiteral("sin tocar");
    if (TorRCom::TextoDecimalCorto(d, t))
      EXPECT_EQ(t, general);
    else
      EXPECT_EQ(t, "sin tocar");
    EXPECT_EQ(TorRCom::TextoNoNulo(d), QString(general).replace('e', 'E'));
  }
  QString t;
  EXPECT_TRUE(TorRCom::TextoDecimalCorto(1598.25, t));
  EXPECT_EQ(t, "1598,25");
  EXPECT_FALSE(TorRCom::TextoDecimalCorto(1.0 / 3, t));  // 16 digits and more
  EXPECT_FALSE(TorRCom::TextoDecimalCorto(1e-5, t));     // an exponent
}

TEST(TorRCom, FechaNoNula) {
  const QDateTime cero = dt(1899, 12, 30);
  for (const QVariant& v : {QVariant(), QVariant(QString()), QVariant(QString("0:00:00")),
                            QVariant(dt(1899, 12, 31)), QVariant(dt(1900, 1, 1)), QVariant(QDate(1900, 12, 31)),
                            QVariant(QString("01/01/1900")), QVariant(QDateTime())})
    EXPECT_EQ(TorRCom::FechaNoNula(v), cero) << v.toString().toStdString();

  EXPECT_EQ(TorRCom::FechaNoNula(dt(1901, 1, 2)), dt(1901, 1, 2));
  EXPECT_EQ(TorRCom::FechaNoNula(QString("02/01/1901")), dt(1901, 1, 2));  // day first
  EXPECT_EQ(TorRCom::FechaNoNula(QString("5-3-21")), dt(2021, 3, 5));
  EXPECT_EQ(TorRCom::FechaNoNula(QString("2021-03-05 10:30:00")), QDateTime(QDate(2021, 3, 5), QTime(10, 30)));
  EXPECT_EQ(TorRCom::FechaNoNula(44256), dt(2021, 3, 1));  // a day count
  EXPECT_THROW(TorRCom::FechaNoNula(QString("abc")), TorRCom::ErrorConversion);
  EXPECT_THROW(TorRCom::FechaNoNula(QString("31/02/2021")), TorRCom::ErrorConversion);
  try {
    TorRCom::FechaNoNula(QString("x"));
  } catch (const TorRCom::Error& e) {
    EXPECT_EQ(e.number(), 13);
  }
}

TEST(TorRCom, DiasDelMes) {
  EXPECT_EQ(TorRCom::UltimoDiaMes(QDateTime(QDate(2024, 2, 15), QTime(13, 5))), dt(2024, 2, 29));
  EXPECT_EQ(TorRCom::UltimoDiaMes(dt(2021, 12, 10)), dt(2021, 12, 31));
  EXPECT_EQ(TorRCom::UltimoDiaMes(QDate(2021, 4, 3)), QDate(2021, 4, 30));
  EXPECT_EQ(TorRCom::PrimerDiaMes(QDateTime(QDate(2021, 5, 31), QTime(8, 0))), dt(2021, 5, 1));
}

TEST(TorRCom, Vectores) {
  TorRCom::Vector v;
  EXPECT_EQ(TorRCom::LimiteVector(v), -1);
  TorRCom::AnadeAVector(v, QString("a"));
  ASSERT_TRUE(v.has_value());
  ASSERT_EQ(v->size(), 2u);
  EXPECT_FALSE((*v)[0].isValid());
  EXPECT_EQ((*v)[1], QVariant(QString("a")));
  EXPECT_EQ(TorRCom::LimiteVector(v), 1);
  TorRCom::AnadeAVector(v, QString("b"));
  EXPECT_EQ(TorRCom::LimiteVector(v), 2);
  EXPECT_EQ((*v)[2], QVariant(QString("b")));
}

TEST(TorRCom, RedondeaMitadLejosDeCero) {
  struct Case { double value; int decimals; double expected; };
  for (const Case& c : {Case{2.675, 2, 2.68}, Case{1.005, 2, 1.01}, Case{-2.5, 0, -3}, Case{2.5, 0, 3},
                        Case{-1.235, 2, -1.24}, Case{1234.567, 2, 1234.57}, Case{0.0049, 2, 0}}) {
    EXPECT_DOUBLE_EQ(TorRCom::Redondea(c.value, c.decimals), c.expected) << c.value;
    const QVariant r = TorRCom::Redondea(QVariant(c.value), c.decimals);
    EXPECT_EQ(r.typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(r.toDouble(), c.expected);
  }
  EXPECT_TRUE(TorRCom::Redondea(QVariant(), 2).isNull());
  EXPECT_DOUBLE_EQ(TorRCom::Redondea(QVariant(QString("-2,675")), 2).toDouble(), -2.68);
  EXPECT_DOUBLE_EQ(TorRCom::Redondea(QVariant(3), 2).toDouble(), 3.0);
  EXPECT_THROW(TorRCom::Redondea(QVariant(QString("abc")), 2), TorRCom::ErrorConversion);
}

TEST(TorRCom, TextosAuxiliares) {
  EXPECT_EQ(TorRCom::UltimaPosicion("a.b.c", "."), 4);
  EXPECT_EQ(TorRCom::UltimaPosicion("a.b.c", "x"), 0);
  EXPECT_EQ(TorRCom::UltimaPosicion("aaa", "aa"), 2);

  QVariant v = QString("  a   b  ");
  EXPECT_EQ(TorRCom::CompactaEspacios(v), "a b");
  EXPECT_EQ(v, QVariant(QString("a b")));
  QVariant nulo;
  EXPECT_EQ(TorRCom::CompactaEspacios(nulo), "");
  EXPECT_EQ(nulo.toString(), "");
}

TEST(TorRCom, LeeFicheroTextoWindows1252) {
  QTemporaryDir dir;
  const QString path = dir.filePath("texto.txt");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  QStringEncoder enc("windows-1252");
  f.write(enc.encode(QString::fromUtf8("Año € ñ\r\nlínea 2")));
  f.close();
  EXPECT_EQ(TorRCom::LeeFicheroTexto(path), QString::fromUtf8("Año € ñ\r\nlínea 2"));
  try {
    TorRCom::LeeFicheroTexto(dir.filePath("falta.txt"));
    FAIL() << "missing file read";
  } catch (const TorRCom::Error& e) {
    EXPECT_EQ(e.number(), 53);
  }
  EXPECT_FALSE(QFile::exists(dir.filePath("falta.txt")));
}

TEST(ComunF, TextoANumero) {
  QString t = "12.50";
  EXPECT_DOUBLE_EQ(ComunF::TextoANumero(t), 12.5);
  EXPECT_EQ(t, "12,50");
  QString tres = "3";
  EXPECT_DOUBLE_EQ(ComunF::TextoANumero(tres), 3);
  QString negativo = "-0.25";
  EXPECT_DOUBLE_EQ(ComunF::TextoANumero(negativo), -0.25);
  for (QString bad : {QString(""), QString("abc"), QString("1,2,3")})
    EXPECT_THROW(ComunF::TextoANumero(bad), TorRCom::ErrorConversion) << bad.toStdString();
}

TEST(Mutilidades, EsNifExtranjero) {
  for (const char* yes : {"X", "Y", "Z", "K", "L", "M", " X "}) EXPECT_TRUE(Mutilidades::EsNifExtranjero(yes)) << yes;
  for (const char* no : {"x", "A", "1", "", " ", "XY"}) EXPECT_FALSE(Mutilidades::EsNifExtranjero(no)) << no;
}

// ---- fixed-width fields ---------------------------------------------------------

struct Campo {
  QVariant value;
  const char* type;
  int width, integers, decimals;
  QString expected;
};

TEST(TorRCom, CampoFijo) {
  const QVariant nulo;
  const std::vector<Campo> cases = {
      {QString("Calle  Mayor "), "C", 15, 0, 0, "CALLE MAYOR    "},
      {QString("abcdefgh"), "C", 5, 0, 0, "abcde"},
      // As written: a line break and C0 and C1 controls blanks, a character
      // outside the basic plane one '?', cut and padded on those.
      {QString("ANA\r\nPEREZ"), "C", 12, 0, 0, "ANA PEREZ   "},
      {QString::fromUtf8("A\u0085B\u0007C"), "C", 6, 0, 0, "A B C "},
      {QString::fromUtf8("\U0001D538BCDEF"), "C", 3, 0, 0, "?BC"},
      {42, "N", 5, 0, 0, "00042"},
      {-42, "N", 5, 0, 0, "N0042"},
      {nulo, "N", 5, 0, 0, "00000"},
      {-42, "S", 5, 0, 0, "00042"},
      {1234.567, "D", 0, 10, 2, "000000123457"},
      {-1234.567, "D", 0, 10, 2, "N00000123457"},
      {0, "D", 0, 10, 2, "000000000000"},
      {0.5, "D", 0, 10, 2, "000000000050"},
      {nulo, "D", 0, 3, 2, "00000"},
      {7, "D", 0, 3, 0, "007"},
      {5.5, "I", 0, 3, 2, " 00550"},
      {-5.5, "I", 0, 3, 2, "N00550"},
      {QString("1234567Z"), "F", 9, 0, 0, "01234567Z"},
      {QString("X123L"), "F", 9, 0, 0, "X0000123L"},
      {QString("B123"), "F", 9, 0, 0, "     B123"},
      {QString(" 12345678901Z"), "F", 9, 0, 0, "45678901Z"},
      {nulo, "F", 9, 0, 0, "         "},
      {42, "Q", 5, 0, 0, ""},
      {42, "n", 5, 0, 0, ""},
  };
  for (const Campo& c : cases) {
    QVariant v = c.value;
    EXPECT_EQ(TorRCom::CampoFijo(v, c.type, c.width, c.integers, c.decimals), c.expected)
        << c.type << " " << c.value.toString().toStdString();
  }
}

TEST(TorRCom, CampoFijoDevuelveElValorLimpio) {
  QVariant d = 1234.567;
  TorRCom::CampoFijo(d, "D", 0, 10, 2);
  EXPECT_DOUBLE_EQ(d.toDouble(), 1234.57);
  QVariant c = QString("  a   b ");
  TorRCom::CampoFijo(c, "C", 5, 0, 0);
  EXPECT_EQ(c.toString(), "a b");
  QVariant f = QString(" X123L ");
  TorRCom::CampoFijo(f, "F", 9, 0, 0);
  EXPECT_EQ(f.toString(), "X123L");
}

TEST(TorRCom, CampoFijoValorQueNoCabe) {
  struct Case { QVariant value; const char* type; int width, integers, decimals; };
  for (const Case& c : {Case{123456, "N", 5, 0, 0}, Case{-12345, "N", 5, 0, 0}, Case{123456, "S", 5, 0, 0},
                        Case{1234.5, "D", 0, 3, 2}, Case{-123.5, "D", 0, 3, 2}, Case{1234.5, "I", 0, 3, 2}}) {
    QVariant v = c.value;
    try {
      TorRCom::CampoFijo(v, c.type, c.width, c.integers, c.decimals);
      ADD_FAILURE() << "no error for " << c.type << " " << c.value.toString().toStdString();
    } catch (const TorRCom::Error& e) {
      EXPECT_TRUE(e.description().contains("no cabe")) << e.description().toStdString();
    }
  }
  // The largest values that fit.
  QVariant n = -9999;
  EXPECT_EQ(TorRCom::CampoFijo(n, "N", 5, 0, 0), "N9999");
  QVariant i = -999.99;
  EXPECT_EQ(TorRCom::CampoFijo(i, "I", 0, 3, 2), "N99999");
}

TEST(TorRCom, LimpiaYRellena) {
  QString t = "12.34-56/7 8";
  EXPECT_EQ(TorRCom::LimpiaYRellena(t, 10), "0012345678");
  EXPECT_EQ(t, "12345678");
  QString u = "12.34-56/7 8";
  EXPECT_EQ(TorRCom::LimpiaYRellena(u, 0), "12345678");
  QString acentos = QString::fromUtf8("Ñáb-12");
  EXPECT_EQ(TorRCom::LimpiaYRellena(acentos, 3), "b12");
  QString largo = "123456";
  EXPECT_EQ(TorRCom::LimpiaYRellena(largo, 4), "3456");
}

}  // namespace
