#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "startup/Configuracion.h"
#include "startup/ModEncrP.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

namespace C = Configuracion;

class Configuracion : public ::testing::Test {
 protected:
  void SetUp() override {
    paths::setRoot(tmp.path());
    QDir(tmp.path()).mkpath("tornalw/datos");
  }
  void TearDown() override { paths::setRoot({}); }
  QTemporaryDir tmp;
};

TEST_F(Configuracion, FilesOfTheDataFolderAndItsParent) {
  EXPECT_EQ(C::ZerorivuDatos("C:\\TORNALW\\DATOS"), "C:\\TORNALW\\DATOS\\Zerorivu.ini");
  EXPECT_EQ(C::ZerorivuPadreDatos("C:\\TORNALW\\DATOS\\"), "C:\\TORNALW\\Zerorivu.ini");
  EXPECT_EQ(C::ColaboraIni("C:\\TORNALW\\DATOS"), "C:\\TORNALW\\DATOS\\colabora.ini");
  EXPECT_EQ(C::IniTorBase("D:\\Programas"), "D:\\Programas\\IniTor.ini");
  EXPECT_EQ(C::Seccion::Empresa("007"), "Emp7");
  EXPECT_EQ(C::Seccion::InifacEmpresa("7"), "Inifac7");
  EXPECT_EQ(C::Clave::DgCon("2021"), "DgCon2021");
  EXPECT_EQ(C::Clave::EntregaNif("7", 2), "7Nif2");
}

TEST_F(Configuracion, AuthenticationKindPrefersIniTor) {
  const struct {
    QString iniTor, zerorivu, esperado;
  } casos[] = {
      {"", "", "N"}, {"", "S", "S"}, {"N", "S", "N"}, {"S", "N", "S"}, {"s", "", "N"}, {"", "x", "N"},
  };
  for (const auto& c : casos) {
    Ficini::GrabarValorIni("Confi", "AutenSql", c.iniTor, C::IniTorIni);
    Ficini::GrabarValorIni("Confi", "AutenSql", c.zerorivu, C::ZerorivuIni);
    EXPECT_EQ(C::LeerAutenSql(), c.esperado) << c.iniTor.toStdString() << "/" << c.zerorivu.toStdString();
  }
}

TEST_F(Configuracion, ReadersApplyTheFallbacks) {
  const QString emp = C::Seccion::Empresa("7");
  EXPECT_EQ(C::LeerNumero(emp, C::Clave::NormaSop, C::ZerorivuIni, C::Defecto::NormaSop), 1);
  EXPECT_EQ(C::LeerNumero(C::Seccion::Opciones, C::Clave::Linea, C::ZerorivuIni), 0);
  Ficini::GrabarValorIni(emp, "NormaSop", "19", C::ZerorivuIni);
  Ficini::GrabarValorIni(C::Seccion::Opciones, "Linea", "x", C::ZerorivuIni);
  EXPECT_EQ(C::LeerNumero(emp, C::Clave::NormaSop, C::ZerorivuIni, C::Defecto::NormaSop), 19);
  EXPECT_EQ(C::LeerNumero(C::Seccion::Opciones, C::Clave::Linea, C::ZerorivuIni), 0);
  EXPECT_EQ(C::Leer(C::Seccion::TipoVenta, C::Clave::TextoTVenta("7"), C::ZerorivuIni, C::Defecto::TextoTVenta),
            QString::fromUtf8("Inversión del Sujeto Pasivo (Art. 84. Uno. 2º f) L IVA)"));
}

TEST_F(Configuracion, ScrambledKeysAreStoredScrambled) {
  const QString padre = C::ZerorivuPadreDatos("C:\\TORNALW\\DATOS");
  ASSERT_TRUE(C::GrabarCifrado(C::Seccion::Confi, C::Clave::Pedusu, "S", padre));
  EXPECT_EQ(Ficini::LeerValorIni("Confi", "Pedusu", padre), ModEncrP::Encripta("S"));
  EXPECT_NE(Ficini::LeerValorIni("Confi", "Pedusu", padre), "S");
  EXPECT_EQ(C::LeerCifrado(C::Seccion::Confi, C::Clave::Pedusu, padre), "S");
  EXPECT_EQ(C::LeerCifrado(C::Seccion::Confi, C::Clave::BloqueoApli, padre), "");
}

}  // namespace

namespace {

// The embedded server folder is stored relative to the base folder when it lies
// in it, and read back against the base folder the program found.
TEST_F(Configuracion, ServerFolderInsideTheBaseFolderIsStoredRelative) {
  const QString base = tmp.path() + "/Tornal";
  QDir().mkpath(base + "/datos");
  const struct {
    QString servidor;
    QString guardado;
  } casos[] = {
      {base + "/datos/servidor", "datos\\servidor"},
      {"c:\\Tornal\\datos\\servidor", "datos\\servidor"},  // the Windows form of the same folder
      {base + "/", base + "/"},                              // the base folder itself
      {tmp.path() + "/Tornal2/servidor", tmp.path() + "/Tornal2/servidor"},  // outside, despite the prefix
      {"/srv/morvan/servidor", "/srv/morvan/servidor"},
      {"pg:host=127.0.0.1 port=5432 dbname=morvan", "pg:host=127.0.0.1 port=5432 dbname=morvan"},
      {"", ""},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.servidor.toStdString());
    EXPECT_EQ(C::ServidorParaGuardar(k.servidor, base), k.guardado);
  }
  EXPECT_EQ(C::ServidorGuardado("datos\\servidor", base), base + "/datos/servidor");
  EXPECT_EQ(C::ServidorGuardado("datos/servidor", base), base + "/datos/servidor");
  // Another base folder (a copied office) resolves the same setting to its own folder.
  QDir().mkpath(tmp.path() + "/Copia/datos");
  EXPECT_EQ(C::ServidorGuardado("datos\\servidor", tmp.path() + "/Copia"), tmp.path() + "/Copia/datos/servidor");
  for (const QString& tal : {QString("/srv/morvan/servidor"), QString("c:\\otra\\servidor"),
                             QString("pg:host=127.0.0.1"), QString()})
    EXPECT_EQ(C::ServidorGuardado(tal, base), tal);
}

}  // namespace
