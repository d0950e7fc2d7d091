#include "foundation/ComunFGestorDocumental.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "paths/Paths.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using testing_support::ScriptedMessages;

namespace {

TEST(ArgumentosGestorDocumental, ThirteenFieldsInTheirOrder) {
  MMain::RutaGesDoc = "C:\\tornalw\\gesdoc";
  EXPECT_EQ(ComunF::ArgumentosGestorDocumental("12345678Z", "PEREZ ANA", "f", "B12345678", "GESTORIA", 1, " 3 ",
                                               " 120 ", "2021", false, "", "001"),
            "C:\\tornalw\\gesdoc;12345678Z;PEREZ ANA;F;B12345678;GESTORIA;1;3;120;2021;N;001;");
  // The general call from the company chooser: five empty fields.
  const QString general =
      ComunF::ArgumentosGestorDocumental("", "", "F", "", "", 5, "0", "0", "2021", true, "", "001");
  EXPECT_EQ(general, "C:\\tornalw\\gesdoc;;;F;;;5;0;0;2021;S;001;");
  EXPECT_EQ(general.split(';').size(), 13);
  // A ";" in a name cannot shift the fields after it.
  const QString raro =
      ComunF::ArgumentosGestorDocumental("X", "ANA; Y PEPE", "F", "", "A;B", 1, "3", "7", "2021", false, "", "001");
  EXPECT_EQ(raro.split(';').size(), 13);
  EXPECT_EQ(raro.split(';')[2], "ANA, Y PEPE");
}

class GestorDocumentalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rootAnterior = paths::root();
    paths::setRoot(dir.path());
    qunsetenv("MORVAN_GESTOR_DOCUMENTAL");
    MMain::RutaInf = "C:\\tornalw\\datos";
    MMain::TelefonoSoporte = "900 000 000";
    QDir(dir.path()).mkpath("tornalw/datos");
  }
  void TearDown() override {
    paths::setRoot(rootAnterior);
    qunsetenv("MORVAN_GESTOR_DOCUMENTAL");
  }
  // A stand-in document manager that writes down its arguments, one a line.
  QString instala(const QString& ruta) {
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/argumentos.tmp\"\n"
            "mv \"$(dirname \"$0\")/argumentos.tmp\" \"$(dirname \"$0\")/argumentos.txt\"\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return QFileInfo(ruta).absolutePath() + "/argumentos.txt";
  }
  static QStringList espera(const QString& fichero) {
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(fichero) && t.elapsed() < 10000) QThread::msleep(20);
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lineas = QString::fromUtf8(f.readAll()).split('\n');
    if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
    return lineas;
  }
  QTemporaryDir dir;
  QString rootAnterior;
};

TEST_F(GestorDocumentalTest, TheProgramIsBesideTheDataFolder) {
  EXPECT_EQ(ComunF::RutaGestorDocumental(), paths::local("C:\\tornalw\\tndoc.exe"));
  EXPECT_EQ(ComunF::RutaGestorDocumental(), dir.path() + "/tornalw/tndoc.exe");
  MMain::RutaInf = dir.path() + "/tornalw/datos";  // a local data folder
  EXPECT_EQ(ComunF::RutaGestorDocumental(), dir.path() + "/tornalw/tndoc.exe");
  qputenv("MORVAN_GESTOR_DOCUMENTAL", (dir.path() + "/otro/gestor").toLocal8Bit());
  EXPECT_EQ(ComunF::RutaGestorDocumental(), dir.path() + "/otro/gestor");
}

TEST_F(GestorDocumentalTest, MissingProgramIsReported) {
  ScriptedMessages script;
  script.button(seam::Ok);
  ComunF::LanzaGestorDocumental("x;y");
  ASSERT_EQ(script.asked().size(), 1u);
  EXPECT_EQ(script.last().text,
            "No tiene la aplicación de gestión de documentos.\r\nPóngase en contacto con su distribuidor. 900 000 000");
  EXPECT_EQ(script.last().style, 64);
}

TEST_F(GestorDocumentalTest, StartsTheProgramWithTheListAsOneArgument) {
  const QString salida = instala(dir.path() + "/tornalw/TNDOC.EXE");  // found without regard to case
  const QString lista = "C:\\gesdoc;12345678Z;O'HARA \"ANA\" $(rm -rf x);F;;;1;3;120;2021;N;001;";
  ScriptedMessages script;
  ComunF::LanzaGestorDocumental(lista);
  EXPECT_EQ(espera(salida), QStringList({"1", lista}));
  EXPECT_TRUE(script.asked().empty());
}

TEST_F(GestorDocumentalTest, TheSettingNamesAnotherProgram) {
  QDir(dir.path()).mkpath("otro");
  const QString salida = instala(dir.path() + "/otro/gestor");
  qputenv("MORVAN_GESTOR_DOCUMENTAL", (dir.path() + "/otro/gestor").toLocal8Bit());
  ComunF::LanzaGestorDocumental("a;b");
  EXPECT_EQ(espera(salida), QStringList({"1", "a;b"}));
}

TEST_F(GestorDocumentalTest, AProgramThatCannotStartIsRaised) {
  QFile f(dir.path() + "/tornalw/tndoc.exe");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a program");
  f.close();
  f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);  // not executable
  EXPECT_THROW(ComunF::LanzaGestorDocumental("a"), TorRCom::Error);
}

}  // namespace
