#include "ini/Ansi.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Ini : public ::testing::Test {
 protected:
  void SetUp() override {
    paths::setRoot(tmp.path());
    QDir(tmp.path()).mkpath("TornalW");
  }
  void TearDown() override { paths::setRoot({}); }

  QString ruta(const QString& nombre = "TornalW/Zerorivu.ini") const { return tmp.path() + '/' + nombre; }
  void poner(const QByteArray& bytes, const QString& nombre = "TornalW/Zerorivu.ini") const {
    QFile f(ruta(nombre));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray contenido(const QString& nombre = "TornalW/Zerorivu.ini") const {
    QFile f(ruta(nombre));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }

  QTemporaryDir tmp;
  const QString ini = "c:\\tornalw\\Zerorivu.ini";
};

TEST_F(Ini, ReadsWithoutRegardToCaseAndBlanks) {
  poner("[Confi]\r\nRutacon = C:\\TORNALW\\TNCON \r\nLLevarBastidor=1\r\n[ Opciones ]\r\n"
        "Linea=2\r\n[Emp7]\r\nSerDef=A\r\n");
  EXPECT_EQ(Ficini::LeerValorIni("Confi", "RutaCon", ini), "C:\\TORNALW\\TNCON");
  EXPECT_EQ(Ficini::LeerValorIni("CONFI", "LlevarBastidor ", ini), "1");
  EXPECT_EQ(Ficini::LeerValorIni("opciones", "linea", "C:\\TORNALW\\zerorivu.ini"), "2");
  EXPECT_EQ(Ficini::LeerValorIni(Ficini::SeccionEmpresa("007"), "SerDef", ini), "A");
  EXPECT_EQ(Ficini::SeccionEmpresa("7"), "Emp7");
  // A key of another section is not found.
  EXPECT_EQ(Ficini::LeerValorIni("Opciones", "SerDef", ini), "");
  EXPECT_EQ(Ficini::LeerValorIni("Nada", "Linea", ini), "");
}

// Several keys of one section with one reading, each as LeerValorIni gives it.
TEST_F(Ini, SeveralKeysOfASectionAtOnce) {
  poner("[Opciones]\r\nLinea=1\r\n TPComen = 2 \r\nLLevarBastidor =1\r\n[Otra]\r\nDatVeh=9\r\n");
  const QStringList claves = {"linea", "DatVeh", "LlevarBastidor ", "TPComen"};
  EXPECT_EQ(Ficini::LeerValoresIni("Opciones", claves, ini), (QStringList{"1", "", "1", "2"}));
  for (const QString& c : claves)
    EXPECT_EQ(Ficini::LeerValorIni("Opciones", c, ini), Ficini::LeerValoresIni("Opciones", {c}, ini).first());
  EXPECT_EQ(Ficini::LeerValoresIni("Nada", claves, ini), QStringList(4, QString()));
  EXPECT_EQ(Ficini::LeerValoresIni("Opciones", claves, "C:\\TORNALW\\otro.ini"), QStringList(4, QString()));
}

TEST_F(Ini, MissingFileReadsEmptyAndIsNotCreated) {
  EXPECT_EQ(Ficini::LeerValorIni("Confi", "NomServidor", "c:\\tornalw\\IniTor.ini"), "");
  EXPECT_FALSE(QFile::exists(ruta("TornalW/IniTor.ini")));
  EXPECT_TRUE(Ficini::BorrarValorIni("Confi", "c:\\tornalw\\IniTor.ini"));
  EXPECT_FALSE(QFile::exists(ruta("TornalW/IniTor.ini")));
}

TEST_F(Ini, LongValuesAreCutTo3071Characters) {
  const QString largo = QString(4000, 'x').replace(3070, 1, "y");
  ASSERT_TRUE(Ficini::GrabarValorIni("Confi", "Largo", largo, ini));
  const QString leido = Ficini::LeerValorIni("Confi", "Largo", ini);
  EXPECT_EQ(leido.size(), 3071);
  EXPECT_EQ(leido, largo.left(3071));
}

TEST_F(Ini, WritingCreatesFileAndSectionAndKeepsOtherLines) {
  ASSERT_TRUE(Ficini::GrabarValorIni("Confi", "NomServidor", "SERVIDOR", ini));
  EXPECT_EQ(contenido(), QByteArray("[Confi]\r\nNomServidor=SERVIDOR\r\n"));

  poner("; notas\r\n[Confi]\r\nRutacon=C:\\X\r\n\r\n[Opciones]\r\nLinea = 1\r\nSin igual\r\n[Tickets]\r\nCom1=a");
  ASSERT_TRUE(Ficini::GrabarValorIni("confi", "RutaCon", "C:\\Y", ini));      // replaced in place
  ASSERT_TRUE(Ficini::GrabarValorIni("Confi", "CodUsu", "002", ini));         // after the last key
  ASSERT_TRUE(Ficini::GrabarValorIni("Tickets", "Com2", "b", ini));           // last line had no end
  ASSERT_TRUE(Ficini::GrabarValorIni("Emp7", "SerDef", "A", ini));            // new section at the end
  EXPECT_EQ(contenido(),
            QByteArray("; notas\r\n[Confi]\r\nRutacon=C:\\Y\r\nCodUsu=002\r\n\r\n[Opciones]\r\nLinea = 1\r\n"
            "Sin igual\r\n[Tickets]\r\nCom1=a\r\nCom2=b\r\n[Emp7]\r\nSerDef=A\r\n"));

  // Files with bare line feeds keep them.
  poner("[A]\nk=1\n", "TornalW/unix.ini");
  ASSERT_TRUE(Ficini::GrabarValorIni("A", "j", "2", "c:\\tornalw\\unix.ini"));
  EXPECT_EQ(contenido("TornalW/unix.ini"), QByteArray("[A]\nk=1\nj=2\n"));
}

TEST_F(Ini, ValuesAreWindows1252) {
  const QString valor = QString::fromUtf8("Inversión ñ € \u0081 中");
  ASSERT_TRUE(Ficini::GrabarValorIni("TipoVenta", "7TextoTVenta", valor, ini));
  EXPECT_EQ(contenido(), QByteArray("[TipoVenta]\r\n7TextoTVenta=Inversi\xf3n \xf1 \x80 \x81 ?\r\n"));
  EXPECT_EQ(Ficini::LeerValorIni("TipoVenta", "7textotventa", ini),
            QString::fromUtf8("Inversión ñ € \u0081 ?"));
  // All 256 codes survive a round trip through the code page.
  QByteArray todos;
  for (int c = 0; c < 256; ++c) todos.append(char(c));
  EXPECT_EQ(ansi::encode(ansi::decode(todos)), todos);
  // One call's unmappable or unfinished text leaves nothing behind for the next.
  const QChar alto(char16_t(0xD83D));
  EXPECT_EQ(ansi::encode(QString("a") + alto), QByteArray("a?"));
  EXPECT_EQ(ansi::encode(QString::fromUtf8("b中")), QByteArray("b?"));
  EXPECT_EQ(ansi::encode(QString::fromUtf8("ñ€")), QByteArray("\xf1\x80"));
}

// What a field of a text file or a raw printer gets: every control character
// (C0 with TAB, CR, LF, FF and ESC; DEL; C1; the line and paragraph
// separators) is one blank, a character outside the BMP one '?', so the
// field keeps its width and never splits a record or drives a printer.
TEST(Ansi, AsWrittenBlanksEveryControlCharacter) {
  const struct {
    QString entra, sale;
  } casos[] = {
      {"PEREZ\tGARCIA", "PEREZ GARCIA"},
      {"LINEA 1\r\nLINEA 2", "LINEA 1  LINEA 2"},
      {QString("A") + QChar(0x0C) + QChar(0x1B) + "E", "A  E"},
      {QString("B") + QChar(0x7F) + QChar(0x85) + QChar(0x9B) + "C", "B   C"},
      {QString("D") + QChar(0x2028) + QChar(0x2029) + "F", "D  F"},
      {QString("G") + QChar(0x00) + QChar(0x1F) + "H", "G  H"},
      {QString::fromUtf8("MUÑOZ € ß «x»"), QString::fromUtf8("MUÑOZ € ß «x»")},
      {QString("I") + QString::fromUtf8("\U0001F600") + "J", "I?J"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(ansi::asWritten(c.entra), c.sale) << c.entra.toStdString();
    EXPECT_EQ(ansi::encode(ansi::asWritten(c.entra)).size(), c.sale.size()) << c.entra.toStdString();
  }
}

// A file of the code page may end in an accented letter: the byte that would
// start a UTF-8 sequence, with nothing after it, is no UTF-8.
TEST(Ansi, ForeignEncodingOfTheFileAsAWhole) {
  const std::pair<QByteArray, const char*> casos[] = {
      {"Caf\xE9", ""},                 {"Caf\xE9\r\n", ""},     {"Espa\xC3", ""},
      {"Espa\xC3\xB1" "a", "UTF-8"},      {"\xEF\xBB\xBF" "abc", "UTF-8"}, {"\xFF\xFE" "a", "UTF-16"},
      {"ASCII solo", ""},              {QByteArray(), ""}};
  for (const auto& [bytes, codificacion] : casos)
    EXPECT_EQ(ansi::foreignEncoding(QByteArrayView(bytes)), QString::fromLatin1(codificacion)) << bytes.toHex().constData();
}

TEST_F(Ini, RefusedWritesGiveFalse) {
  poner("[Confi]\r\nCodUsu=001\r\n");
  QFile::setPermissions(ruta(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  EXPECT_FALSE(Ficini::GrabarValorIni("Confi", "CodUsu", "002", ini));
  EXPECT_FALSE(Ficini::BorrarValorIni("Confi", ini));
  EXPECT_EQ(Ficini::LeerValorIni("Confi", "CodUsu", ini), "001");
  QFile::setPermissions(ruta(), QFile::ReadOwner | QFile::WriteOwner);

  EXPECT_FALSE(Ficini::GrabarValorIni("Confi", "X", "1", "c:\\noexiste\\Zerorivu.ini"));
  // A line break would split the value and could forge other keys.
  EXPECT_FALSE(Ficini::GrabarValorIni("Confi", "CodUsu", "1\r\n[Otra]", ini));
  EXPECT_EQ(contenido(), QByteArray("[Confi]\r\nCodUsu=001\r\n"));
}

TEST_F(Ini, RemovingASectionTakesAllItsKeys) {
  poner("[Confi]\r\nA=1\r\n[Emp7]\r\nB=2\r\nC=3\r\n[Opciones]\r\nD=4\r\n");
  EXPECT_TRUE(Ficini::BorrarValorIni("EMP7", ini));
  EXPECT_EQ(contenido(), QByteArray("[Confi]\r\nA=1\r\n[Opciones]\r\nD=4\r\n"));
  EXPECT_TRUE(Ficini::BorrarValorIni("Nada", ini));
}

// Names the file format cannot hold are refused and leave the file as it was.
TEST_F(Ini, NamesTheFormatCannotHoldAreRefused) {
  poner("[Confi]\r\nA=1\r\n");
  const struct { QString seccion, clave; } casos[] = {
      {"Con]fi", "A"}, {"Confi]\r\n[X", "A"}, {"Confi", "[Otra]"}, {"Confi", " [x"}, {"Confi", "a=b"}};
  for (const auto& k : casos) EXPECT_FALSE(Ficini::GrabarValorIni(k.seccion, k.clave, "2", ini)) << k.clave.toStdString();
  EXPECT_EQ(contenido(), QByteArray("[Confi]\r\nA=1\r\n"));
}

// Two processes writing one file at once: every key of both is there, and a
// new file is not for every user.
TEST_F(Ini, TwoWritersLoseNoKey) {
  constexpr int kClaves = 60;
  QProcess a, b;
  for (QProcess* p : {&a, &b}) p->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
  a.start(QStringLiteral(INI_ESCRITOR), {ruta(), "1", QString::number(kClaves)});
  b.start(QStringLiteral(INI_ESCRITOR), {ruta(), "2", QString::number(kClaves)});
  for (QProcess* p : {&a, &b}) {
    ASSERT_TRUE(p->waitForFinished(60000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardOutput().toStdString();
  }
  for (int i = 0; i < kClaves; ++i) {
    EXPECT_EQ(Ficini::LeerValorIni("S1", QStringLiteral("K%1").arg(i), ini), QString::number(i));
    EXPECT_EQ(Ficini::LeerValorIni("S2", QStringLiteral("K%1").arg(i), ini), QString::number(i));
  }
  EXPECT_FALSE(QFile::permissions(ruta()) & (QFile::ReadOther | QFile::WriteOther));
  EXPECT_FALSE(QFile::exists(ruta() + ".lck"));
}

}  // namespace
