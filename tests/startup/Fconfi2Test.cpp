// The connection settings window: proposals, folder checks, the save (only
// the administrator; the settings written and start-up run again), the
// user-login switch, and the window itself offscreen.

#include "OficinaPrueba.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "startup/Configuracion.h"
#include "startup/Fconfi2.h"
#include "startup/ModEncrP.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <gtest/gtest.h>

using testing_support::ScriptedMessages;

namespace {

class Fconfi2Test : public ::testing::Test {
 protected:
  void SetUp() override { MMain::CodUsuario = "001"; }
  void TearDown() override { MMain::CodUsuario = "001"; }
  QString leer(const QString& clave) { return Ficini::LeerValorIni("Confi", clave, Configuracion::ZerorivuIni); }
  static QStringList textos(const ScriptedMessages& s) {
    QStringList r;
    for (const auto& q : s.asked()) r << q.text;
    return r;
  }
  oficina_prueba::Oficina o{false};
};

TEST_F(Fconfi2Test, WithoutSavedServerProposesThisComputer) {
  const Fconfi2Logica::Datos d = Fconfi2Logica::Cargar();
  EXPECT_EQ(d.servidor, ModEncrP::NombreUsuarioEquipo(0));
  EXPECT_EQ(d.rutaInf, "C:\\TORNALW\\DATOS");
  EXPECT_EQ(d.rutaCon, "C:\\TORNALW\\TNCON");
}

// Opening the window on a workstation with nothing saved must not move a
// running program off the office's server; with nothing running, the
// proposal is what start-up goes on with.
TEST_F(Fconfi2Test, ProposalLeavesTheRunningServerAlone) {
  const QString servidor = MMain::NomServidor, inf = MMain::RutaInf, con = MMain::RutaCon;
  MMain::NomServidor = "oficina";
  MMain::RutaInf = "datos";
  Fconfi2Logica::Cargar();
  EXPECT_EQ(MMain::NomServidor, "oficina");
  EXPECT_EQ(MMain::RutaInf, "datos");
  MMain::NomServidor.clear();
  Fconfi2Logica::Cargar();
  EXPECT_EQ(MMain::NomServidor, ModEncrP::NombreUsuarioEquipo(0));
  EXPECT_EQ(MMain::RutaInf, "C:\\TORNALW\\DATOS");
  MMain::NomServidor = servidor;
  MMain::RutaInf = inf;
  MMain::RutaCon = con;
}

TEST_F(Fconfi2Test, FolderChecks) {
  ScriptedMessages s;
  s.allowUnscripted();
  EXPECT_TRUE(Fconfi2Logica::CompruebaDatos(o.datos));
  EXPECT_FALSE(Fconfi2Logica::CompruebaDatos(o.datos + "/no"));
  EXPECT_TRUE(Fconfi2Logica::CompruebaConta(QString()));
  const QString conta = o.base + "/conta";
  QDir().mkpath(conta);
  EXPECT_FALSE(Fconfi2Logica::CompruebaConta(conta));  // exists but holds no file
  QFile(conta + "/x.db").open(QIODevice::WriteOnly);
  EXPECT_TRUE(Fconfi2Logica::CompruebaConta(conta));
  EXPECT_EQ(textos(s), QStringList({" No existe el Directorio de Informes",
                                    "No existe el Directorio de Contabilidad.\r\nSi no Tiene la contabilidad deje la "
                                    "casilla en blanco."}));
}

TEST_F(Fconfi2Test, OnlyTheAdministratorSavesAndStartUpRunsAgain) {
  const Fconfi2Logica::Datos d{"pg:host=servidor dbname=oficina", o.datos, QString(), true};
  int reinicios = 0;
  auto reinicio = [&] { ++reinicios; };
  {
    MMain::CodUsuario = "002";
    ScriptedMessages s;
    s.allowUnscripted();
    EXPECT_FALSE(Fconfi2Logica::Guardar(d, nullptr, reinicio));
    EXPECT_EQ(textos(s), QStringList({"Esta Opción sólo puede ser gestionada por el administrador"}));
    EXPECT_EQ(leer("NomServidor"), "");
  }
  MMain::CodUsuario = "001";
  {
    ScriptedMessages s;
    s.allowUnscripted();
    int foco = 0;
    EXPECT_FALSE(Fconfi2Logica::Guardar({d.servidor, o.datos + "/no", QString(), false}, &foco, reinicio));
    EXPECT_EQ(foco, 1);
  }
  ScriptedMessages s;
  EXPECT_TRUE(Fconfi2Logica::Guardar(d, nullptr, reinicio));
  EXPECT_EQ(reinicios, 1);
  EXPECT_EQ(leer("NomServidor"), d.servidor);
  EXPECT_EQ(leer("RutaInf"), o.datos);
  EXPECT_EQ(leer("RutaCon"), "");
  EXPECT_EQ(leer("AutenSql"), "S");
  // Start-up reads the server from the base folder's IniTor.ini.
  EXPECT_EQ(Ficini::LeerValorIni("Confi", "NomServidor", o.base + "/IniTor.ini"), d.servidor);
  // The next opening shows what was saved.
  const Fconfi2Logica::Datos leido = Fconfi2Logica::Cargar();
  EXPECT_EQ(leido.servidor, d.servidor);
  // The launcher's IniTor.ini names the authentication kind ("N") and takes
  // precedence over this program's setting.
  EXPECT_FALSE(leido.autenticacionSql);
}

TEST_F(Fconfi2Test, UserLoginSwitchIsTheAdministratorsAndFollowsTheDataFolder) {
  MMain::RutaInf = o.datos;
  {
    MMain::CodUsuario = "003";
    ScriptedMessages s;
    s.allowUnscripted();
    EXPECT_FALSE(Fconfi2Logica::OpcionAdministrador());
  }
  MMain::CodUsuario = "001";
  ScriptedMessages s;
  s.button(6).button(1);
  EXPECT_TRUE(Fconfi2Logica::OpcionAdministrador());
  EXPECT_EQ(s.asked()[0].text, "¿ Permitir control de usuarios ?");
  EXPECT_EQ(Configuracion::LeerCifrado("Confi", "Pedusu", Configuracion::ZerorivuPadreDatos(o.datos)), "S");
}

TEST_F(Fconfi2Test, SharedDataFolderOfAnotherHost) {
  const QString equipo = ModEncrP::NombreUsuarioEquipo(0);
  EXPECT_EQ(Fconfi2Logica::CarpetaDatosDelServidor("OTRO\\SQL", equipo, "c:\\x"), "\\\\OTRO\\c\\tornalw\\datos");
  EXPECT_EQ(Fconfi2Logica::CarpetaDatosDelServidor(equipo + "\\SQL", equipo, "c:\\x"), "c:\\x");
  EXPECT_EQ(Fconfi2Logica::CarpetaDatosDelServidor("pg:host=a", "b", "c:\\x"), "c:\\x");
}

TEST_F(Fconfi2Test, WindowSavesWithPageDown) {
  Ficini::GrabarValorIni("Confi", "NomServidor", o.servidor.source(), Configuracion::ZerorivuIni);
  Ficini::GrabarValorIni("Confi", "RutaInf", o.datos, Configuracion::ZerorivuIni);
  Fconfi2 f;
  EXPECT_EQ(f.windowTitle(), "Datos de Configuración");
  EXPECT_EQ(f.txtConfSer()->text(), o.servidor.source());
  EXPECT_EQ(f.txtrfac()->text(), o.datos);
  f.show();
  f.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("fconfi2.png"));
  f.txtrcon()->clear();
  ScriptedMessages s;
  s.allowUnscripted();
  int foco = 0;
  // The window's save runs start-up again, which needs the launcher's
  // command line: here it only tells so.
  EXPECT_TRUE(Fconfi2Logica::Guardar(f.Datos(), &foco, [] {}));
  EXPECT_EQ(leer("RutaCon"), "");
}

}  // namespace
