// The developer's tax number in an office laid out by MorvanInstala: a fresh
// office refuses the platform files until the installer (or the presenter and
// professional window) sets it, checked for 9 characters; then a platform
// file is written with no hand edit of an INI file.

#include "foundation/Estado.h"
#include "startup/MMain.h"
#include "support/OficinaInstalada.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "traffic/documents/Presentador.h"
#include "traffic/platform/FormatoGA.h"
#include "traffic/platform/MExpGest.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class OficinaPlataforma : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(
        testing_support::instalaYAbreOficina(QStringLiteral(MORVAN_INSTALA), server, raiz.path()));
    MMain::EstableceCarpetaPrograma(raiz.path() + "/Tornal/TNFAC21");
  }
  void TearDown() override {
    MMain::EstableceCarpetaPrograma({});
    testing_support::cierraOficina();
  }
  // The installer run again on the office with the developer's tax number.
  int instala(const QString& nif, QString* salida) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MORVAN_ROOT", raiz.path());
    p.setProcessEnvironment(env);
    QStringList args = {"--data", testing_support::sourceDir() + "/data", "--nif-desarrollador", nif};
    if (server.isPostgres()) args << "--server" << server.source();
    p.start(QStringLiteral(MORVAN_INSTALA), args);
    EXPECT_TRUE(p.waitForFinished(240000));
    *salida = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitCode();
  }
  testing_support::TestServer server;
  QTemporaryDir raiz;
};

TEST_F(OficinaPlataforma, TheInstallerOrTheProfessionalWindowSetsTheDevelopersTaxNumber) {
  testing_support::ScriptedMessages msgs;
  msgs.allowUnscripted();
  FormatoGA::Ejecucion e;
  e.prefijo = "Baja";
  e.carpeta = raiz.path() + "/salida";
  e.gestoria = {"33333333P", "GESTOR", "123", "36", "VIGO"};
  // Freshly installed: refused, nothing written.
  EXPECT_FALSE(MExpGest::CompruebaNifDesarrollador().isEmpty());
  EXPECT_TRUE(FormatoGA::Genera(e).isEmpty());

  QString salida;
  EXPECT_NE(instala("A1234567", &salida), 0) << salida.toStdString();
  EXPECT_TRUE(salida.contains("9 caracteres")) << salida.toStdString();
  EXPECT_TRUE(MExpGest::NifDesarrollador().isEmpty());
  ASSERT_EQ(instala("A11111111", &salida), 0) << salida.toStdString();
  EXPECT_EQ(MExpGest::NifDesarrollador(), "A11111111");
  const QString ruta = FormatoGA::Genera(e);
  ASSERT_FALSE(ruta.isEmpty()) << msgs.last().text.toStdString();
  EXPECT_TRUE(QFileInfo(ruta).isFile());

  // The professional window shows it and saves a changed one of 9 characters.
  frmPresLogica w(MMain::ConexionPrincipal());
  w.Carga(1);
  EXPECT_EQ(w.NifDesarrollador, "A11111111");
  w.NifDesarrollador = "B2222222";
  EXPECT_FALSE(w.GrabaPresentador(1));
  EXPECT_EQ(w.Rechazo(), QString::fromUtf8("El NIF del desarrollador debe tener 9 caracteres."));
  EXPECT_EQ(MExpGest::NifDesarrollador(), "A11111111");
  w.NifDesarrollador = " B22222222 ";
  EXPECT_TRUE(w.GrabaPresentador(1)) << w.Rechazo().toStdString();
  EXPECT_EQ(MExpGest::NifDesarrollador(), "B22222222");
  // Upper-cased; a blank inside, a tenth character or anything but letters
  // and digits refused whole, nothing cut; an empty one not saved, said.
  const struct {
    const char* tecleado;
    const char* rechazo;
  } malos[] = {{"B1234 678", "no puede llevar espacios"},
               {"B123456789", "debe tener 9 caracteres y el tecleado tiene 10"},
               {"B1234-678", "solo puede llevar letras y cifras"}};
  for (const auto& m : malos) {
    w.NifDesarrollador = m.tecleado;
    EXPECT_FALSE(w.GrabaPresentador(1)) << m.tecleado;
    EXPECT_TRUE(w.Rechazo().contains(QString::fromUtf8(m.rechazo))) << w.Rechazo().toStdString();
    EXPECT_EQ(MExpGest::NifDesarrollador(), "B22222222");
  }
  w.NifDesarrollador = "b12345678";
  EXPECT_TRUE(w.GrabaPresentador(1)) << w.Rechazo().toStdString();
  EXPECT_EQ(MExpGest::NifDesarrollador(), "B12345678");
  EXPECT_TRUE(w.Aviso().isEmpty());
  w.NifDesarrollador = "  ";
  EXPECT_TRUE(w.GrabaPresentador(1));
  EXPECT_TRUE(w.Aviso().startsWith("Falta el NIF del desarrollador")) << w.Aviso().toStdString();
  EXPECT_EQ(MExpGest::NifDesarrollador(), "B12345678");

  // The installer: the same checks.
  for (const char* malo : {"B1234 678", "B123456789", "b1234567"}) {
    EXPECT_NE(instala(malo, &salida), 0) << malo;
    EXPECT_EQ(MExpGest::NifDesarrollador(), "B12345678");
  }
  ASSERT_EQ(instala("c33333333", &salida), 0) << salida.toStdString();
  EXPECT_EQ(MExpGest::NifDesarrollador(), "C33333333");
}

// Every street type and province the installer lays out gives the platform
// files its key: "CL" and "AV" their own, none empty.
TEST_F(OficinaPlataforma, EveryInstalledStreetTypeAndProvinceHasItsPlatformKey) {
  db::Connection& comun = db::pooled(MMain::ConexionCOMUN);
  int tipos = 0, provincias = 0;
  for (auto rs = comun.query("SELECT Cod FROM Siglas"); !rs->eof(); rs->moveNext(), ++tipos)
    EXPECT_FALSE(FormatoGA::ClaveSiglaTabla(rs->value(0).toString()).isEmpty()) << rs->value(0).toString().toStdString();
  for (auto rs = comun.query("SELECT Cod FROM Provincias"); !rs->eof(); rs->moveNext(), ++provincias)
    EXPECT_FALSE(FormatoGA::ClaveProvinciaTabla(std::uint8_t(rs->value(0).toInt())).isEmpty())
        << rs->value(0).toString().toStdString();
  EXPECT_EQ(tipos, 31);
  EXPECT_EQ(provincias, 52);
  EXPECT_EQ(FormatoGA::ClaveSiglaTabla("CL"), "CL");
  EXPECT_EQ(FormatoGA::ClaveSiglaTabla("av"), "AV");
  EXPECT_EQ(FormatoGA::ClaveSiglaTabla(""), "41");
}

}  // namespace
