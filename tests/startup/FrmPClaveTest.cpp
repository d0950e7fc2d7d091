// The login: the user list, the password check with its three attempts, the
// lock, the expiry and renewal, the older stored passwords, the run-time
// state and the entry log; the login and password windows offscreen.

#include "UsuariosPrueba.h"
#include "ini/Ficini.h"
#include "startup/FrmPClave.h"
#include "startup/FrmcambClave.h"
#include "startup/ModEncrP.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

using Accion = FrmPClaveLogica::Accion;
using testing_support::ScriptedMessages;
using usuarios_prueba::Oficina;

namespace {

const QString kSalto = "\r\n\r\n";
QString linea(const QString& nombre, const QString& codigo) { return Usuarios::LineaLista(nombre, codigo); }
QString recordado() { return Ficini::LeerValorIni("Confi", "CodUsu", "c:\\tornalw\\Zerorivu.ini"); }

// A login with three users: the administrator (hidden), ANA and LUIS.
struct Login : Oficina {
  Login() {
    altaConClave("001", "ADMINISTRADOR", "admin", {}, 0);
    altaConClave("002", "ANA", "uno");
    altaConClave("003", "LUIS", "dos");
    alta("004", "OCULTO", "", {}, 0);
    Usuarios::EstableceHoy(QDate(2021, 6, 10));
    l.CambiarClave = [this](const QString& codigo, const QString& nombre) {
      cambios << codigo + "/" + nombre;
      if (nuevaClave.isEmpty()) return QString();
      Usuarios::GrabaClave(codigo, nuevaClave, Usuarios::Hoy());
      return nuevaClave;
    };
  }
  Accion acepta(const QString& nombre, const QString& codigo, QString password) {
    return l.Aceptar(linea(nombre, codigo), password);
  }
  FrmPClaveLogica l;
  QStringList cambios;
  QString nuevaClave;
};

}  // namespace

TEST(FrmPClave, ListOffersShownUsersAndTheAdministratorAndTheRememberedOne) {
  Login o;
  Ficini::GrabarValorIni("Confi", "CodUsu", "003", "c:\\tornalw\\Zerorivu.ini");
  o.l.Carga();
  EXPECT_EQ(o.l.Lineas(), (QStringList{linea("ADMINISTRADOR", "001"), linea("ANA", "002"), linea("LUIS", "003")}));
  EXPECT_EQ(o.l.Recordado(), 2);
  for (const char* perdido : {"004", "099"}) {  // not offered, or gone
    Ficini::GrabarValorIni("Confi", "CodUsu", perdido, "c:\\tornalw\\Zerorivu.ini");
    o.l.Carga();
    EXPECT_EQ(o.l.Recordado(), -1);
  }
}

TEST(FrmPClave, CorrectLoginSetsTheUserAndWritesTheAcceptedLine) {
  Login o;
  ScriptedMessages s;
  EXPECT_EQ(o.acepta("ANA", "002", "UNO"), Accion::Ocultar);  // letter case ignored
  EXPECT_TRUE(o.l.Correcto);
  EXPECT_TRUE(s.asked().empty());
  EXPECT_EQ(MMain::CodUsuario, "002");
  EXPECT_EQ(MMain::NomUsuario, "ANA");
  EXPECT_FALSE(MMain::EsAdministrador);
  EXPECT_EQ(recordado(), "002");
  ASSERT_EQ(o.lineasLog().size(), 1);
  EXPECT_TRUE(o.lineasLog()[0].endsWith("ANA           ACEPTADO")) << o.lineasLog()[0].toStdString();

  FrmPClaveLogica admin;
  QString p = "admin";
  EXPECT_EQ(admin.Aceptar(linea("ADMINISTRADOR", "001"), p), Accion::Ocultar);
  EXPECT_TRUE(MMain::EsAdministrador);
  EXPECT_EQ(MMain::CodUsuario, "001");
}

TEST(FrmPClave, ThreeWrongPasswordsLockAUserButNeverTheAdministrator) {
  {
    Login o;
    ScriptedMessages s;
    s.button(seam::Ok).button(seam::Ok).button(seam::Ok);
    EXPECT_EQ(o.acepta("ANA", "002", "mal"), Accion::FocoPassword);
    EXPECT_EQ(s.last().text, "Clave de Acceso Incorrecta" + kSalto + " le quedan 2 Intentos " + kSalto +
                                 "Con 3 intentos fallidos el usuario se bloqueará");
    EXPECT_EQ(s.last().style, 16);
    EXPECT_EQ(o.acepta("ANA", "002", "mal"), Accion::FocoPassword);
    EXPECT_TRUE(s.last().text.contains(" le quedan 1 Intentos "));
    EXPECT_EQ(o.acepta("ANA", "002", "mal"), Accion::Descargar);
    EXPECT_EQ(s.last().text, "Usuario Bloqueado" + kSalto + "Contacte con el administrador para desbloquearlo");
    EXPECT_FALSE(o.l.Correcto);
    EXPECT_EQ(o.bloqueo("002"), 1);
    // Two refused lines; the third attempt writes none.
    ASSERT_EQ(o.lineasLog().size(), 2);
    EXPECT_TRUE(o.lineasLog()[1].endsWith("ANA           RECHAZADO"));
    EXPECT_EQ(MMain::CodUsuario, "001");  // nobody logged in

    // Locked: refused before the password is compared, nothing counted or logged.
    FrmPClaveLogica otra;
    s.button(seam::Ok);
    QString p = "uno";
    EXPECT_EQ(otra.Aceptar(linea("ANA", "002"), p), Accion::FocoPassword);
    EXPECT_EQ(s.last().text, "EL usuario está bloqueado" + kSalto + "Consulte con el administrador para desbloquearlo");
    EXPECT_EQ(otra.Intentos(), 0);
    EXPECT_EQ(o.lineasLog().size(), 2);
  }
  {
    Login o;
    ScriptedMessages s;
    s.button(seam::Ok).button(seam::Ok);
    EXPECT_EQ(o.acepta("ADMINISTRADOR", "001", "x"), Accion::FocoPassword);
    EXPECT_EQ(s.last().text, "Clave de Acceso Incorrecta" + kSalto + " le quedan 2 Intentos ");
    o.acepta("ADMINISTRADOR", "001", "x");
    EXPECT_EQ(o.acepta("ADMINISTRADOR", "001", "x"), Accion::Descargar);
    EXPECT_EQ(s.asked().size(), 2u);  // no lock message
    EXPECT_EQ(o.bloqueo("001"), 0);
  }
  {
    // One counter for the whole showing: the third failure locks whoever it is.
    Login o;
    ScriptedMessages s;
    s.button(seam::Ok).button(seam::Ok).button(seam::Ok);
    o.acepta("ANA", "002", "x");
    o.acepta("ANA", "002", "x");
    EXPECT_EQ(o.acepta("LUIS", "003", "x"), Accion::Descargar);
    EXPECT_EQ(o.bloqueo("003"), 1);
    EXPECT_EQ(o.bloqueo("002"), 0);
  }
}

TEST(FrmPClave, ExpiredPasswordForcesTheRenewal) {
  Login o;
  o.comun().execute("UPDATE Usuarios SET Caduca = ? WHERE usu IN ('002', '001')",
                    {QDateTime(QDate(2021, 6, 10), QTime(0, 0))});
  ScriptedMessages s;
  // No: nothing renewed, nothing counted, the user types again.
  s.button(seam::No);
  EXPECT_EQ(o.acepta("ANA", "002", "uno"), Accion::FocoPassword);
  EXPECT_EQ(s.last().text, "La contraseña está caducada" + kSalto + "Desea renobarla ahora");
  EXPECT_EQ(s.last().style, 36);
  EXPECT_TRUE(o.cambios.isEmpty());
  EXPECT_FALSE(o.l.Correcto);
  // Yes: the renewal, then the new password logs in.
  o.nuevaClave = "tres";
  s.button(seam::Yes);
  EXPECT_EQ(o.acepta("ANA", "002", "uno"), Accion::FocoPassword);
  EXPECT_EQ(o.cambios, QStringList{"002/ANA"});
  EXPECT_EQ(o.l.Intentos(), 0);
  EXPECT_EQ(Usuarios::Lee("002").caduca, QDate(2023, 6, 10));
  EXPECT_EQ(o.acepta("ANA", "002", "TRES"), Accion::Ocultar);
  // The administrator's password never expires.
  FrmPClaveLogica admin;
  QString p = "admin";
  EXPECT_EQ(admin.Aceptar(linea("ADMINISTRADOR", "001"), p), Accion::Ocultar);
  EXPECT_EQ(s.asked().size(), 2u);
}

TEST(FrmPClave, TwentyNinthOfFebruary) {
  Login o;
  ScriptedMessages s;
  // Renewed on 29/02/2020: expires on 28/02/2022, so it still logs in on the
  // 27th and has expired on the 28th.
  Usuarios::EstableceHoy(QDate(2020, 2, 29));
  Usuarios::GrabaClave("003", "dos", Usuarios::Hoy());
  EXPECT_EQ(Usuarios::Lee("003").caduca, QDate(2022, 2, 28));
  Usuarios::EstableceHoy(QDate(2022, 2, 27));
  EXPECT_EQ(o.acepta("LUIS", "003", "dos"), Accion::Ocultar);
  Usuarios::EstableceHoy(QDate(2022, 2, 28));
  s.button(seam::No);
  FrmPClaveLogica otra;
  QString p = "dos";
  EXPECT_EQ(otra.Aceptar(linea("LUIS", "003"), p), Accion::FocoPassword);
  EXPECT_EQ(s.last().text, "La contraseña está caducada" + kSalto + "Desea renobarla ahora");
}

TEST(FrmPClave, UserWithoutPasswordSetsOneFirst) {
  Login o;
  o.alta("005", "EVA", "");
  ScriptedMessages s;
  // Leaving the assignment: the window stays, nothing counted.
  QString p;
  EXPECT_EQ(o.l.Aceptar(linea("EVA", "005"), p), Accion::FocoPassword);
  EXPECT_TRUE(p.isEmpty());
  EXPECT_EQ(o.l.Intentos(), 0);
  // Saving one: it is put in the password box and checked.
  o.nuevaClave = "cinco";
  EXPECT_EQ(o.l.Aceptar(linea("EVA", "005"), p), Accion::Ocultar);
  EXPECT_EQ(p, "cinco");
  EXPECT_EQ(o.cambios, (QStringList{"005/EVA", "005/EVA"}));
  EXPECT_EQ(MMain::CodUsuario, "005");
  EXPECT_TRUE(s.asked().empty());
}

TEST(FrmPClave, OlderScrambledPasswordLogsInOnceAndIsRewrittenAsAHash) {
  Login o;
  o.alta("006", "PACO", ModEncrP::Encripta("VIEJA"));
  ScriptedMessages s;
  s.button(seam::Ok);
  EXPECT_EQ(o.acepta("PACO", "006", "nueva"), Accion::FocoPassword);  // a wrong one leaves it as it was
  EXPECT_EQ(o.pass("006"), ModEncrP::Encripta("VIEJA"));
  EXPECT_EQ(o.acepta("PACO", "006", "vieja"), Accion::Ocultar);
  const QString guardada = o.pass("006");
  EXPECT_TRUE(Claves::EsResumen(guardada));
  EXPECT_TRUE(Claves::Coincide("VIEJA", guardada));
  FrmPClaveLogica otra;
  QString p = "Vieja";
  EXPECT_EQ(otra.Aceptar(linea("PACO", "006"), p), Accion::Ocultar);
  EXPECT_EQ(o.pass("006"), guardada);  // not rewritten again
}

TEST(FrmPClave, LoginForCopiesNeedsThePermission) {
  Login o;
  o.l.Copias = true;
  ScriptedMessages s;
  s.button(seam::Ok);
  EXPECT_EQ(o.acepta("ANA", "002", "uno"), Accion::Descargar);
  EXPECT_EQ(s.last().text, "El Usuario no tiene permisos para realizar copias" + kSalto + "Contacte con el administrador");
  EXPECT_FALSE(o.l.Correcto);
  o.comun().execute("UPDATE Usuarios SET copias = 1 WHERE usu = '002'");
  EXPECT_EQ(o.acepta("ANA", "002", "uno"), Accion::Ocultar);
  EXPECT_TRUE(recordado().isEmpty());  // a copies login is not remembered
}

TEST(FrmPClave, WindowLogsInThroughItsControls) {
  Login o;
  Ficini::GrabarValorIni("Confi", "CodUsu", "002", "c:\\tornalw\\Zerorivu.ini");
  ScriptedMessages s;
  s.button(seam::Ok);
  FrmPClave f;
  bool visto = false;
  QTimer::singleShot(0, [&] {
    visto = f.isVisible();
    EXPECT_EQ(f.Cmb()->count(), 3);
    EXPECT_EQ(f.Cmb()->currentIndex(), 1);
    f.TxtPass()->setText("malo");
    f.CmdaceptarClick();  // first failure: the window stays
    EXPECT_TRUE(f.isVisible());
    f.TxtPass()->setText("uno");
    const QString ruta = QCoreApplication::applicationDirPath() + "/startup_login.png";
    EXPECT_TRUE(f.grab().save(ruta));
    f.CmdaceptarClick();
  });
  f.exec();
  EXPECT_TRUE(visto);
  EXPECT_EQ(f.windowTitle(), "Inicio de Sesión");
  EXPECT_EQ(f.findChild<QLabel*>("Label3")->text(), "Acceso Dudereación y Expedientes.");
  EXPECT_TRUE(f.Correcto());
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(MMain::NomUsuario, "ANA");
  EXPECT_EQ(s.asked().size(), 1u);

  // Salir: no login.
  FrmPClave g;
  QTimer::singleShot(0, [&] { g.CmdsalClick(); });
  g.exec();
  EXPECT_FALSE(g.Correcto());
}

TEST(FrmcambClave, SavesOnlyTwoEqualPasswordsThatAreNotBlank) {
  Login o;
  ScriptedMessages s;
  FrmcambClave f;
  f.CodU = "003";
  f.Nombre = "LUIS";
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(f.Lbltit()->text(), "Teclear Password del Usuario: LUIS");
    struct Caso { QString p1, p2, mensaje; } casos[] = {
        {"   ", "   ", "El Password no puede estar en blanco."},
        {"Nueva", "nueva", "Las Claves no coinciden. Repita la introducción"},
    };
    for (const Caso& c : casos) {
      s.button(seam::Ok);
      f.TxtPass1()->setText(c.p1);
      f.TxtPass2()->setText(c.p2);
      f.CmdgraClick();
      EXPECT_EQ(s.last().text, c.mensaje);
      EXPECT_TRUE(f.TxtPass1()->text().isEmpty());
      EXPECT_TRUE(f.TxtPass2()->text().isEmpty());
      EXPECT_TRUE(f.isVisible());
    }
    // ANA's password is accepted for LUIS: nobody learns whose it is.
    f.TxtPass1()->setText("Uno");
    f.TxtPass2()->setText("Uno");
    f.CmdgraClick();
  });
  f.exec();
  EXPECT_EQ(f.MPass, "Uno");
  EXPECT_EQ(s.asked().size(), 2u);
  const Usuarios::Usuario u = Usuarios::Lee("003");
  EXPECT_TRUE(Usuarios::ClaveCorrecta("uno", u.pass));
  EXPECT_EQ(u.caduca, QDate(2023, 6, 10));

  FrmcambClave g;
  g.MPass = "x";
  QTimer::singleShot(0, [&] { g.CmdsalClick(); });
  g.exec();
  EXPECT_TRUE(g.MPass.isEmpty());
}
