// The key box (access key at start-up, deletion key), the deletion-key
// prompt, the confirmation box, and how start-up and company creation use
// them.

#include "OficinaPrueba.h"
#include "startup/Claves.h"
#include "startup/Conexiones.h"
#include "startup/Configuracion.h"
#include "startup/CreaBDemp.h"
#include "startup/FrmPClave.h"
#include "startup/Frmclave.h"
#include "startup/VentanasModales.h"
#include "startup/frmConfirmacion.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using testing_support::ScriptedMessages;

namespace {

const QString kFin = "Falló en los tres intentos posibles. Finalizamos la aplicación.";
const QString kCancela = "Falló en los tres intentos posibles. Se cancela la operación.";

// The installation keys in a settings file of the test.
struct Ajustes {
  Ajustes() { Claves::EstableceFicheroAjustes(dir.path() + "/ajustes.ini"); }
  ~Ajustes() {
    Claves::EstableceFicheroAjustes({});
    MMain::CancelarInicio = false;
  }
  QString fichero() const { return dir.path() + "/ajustes.ini"; }
  QTemporaryDir dir;
};

// Types each key into the box in turn; answers the box's messages with Ok.
struct Tecleo {
  bool correcto;
  int intentos;
  std::vector<seam::Request> mensajes;
};
Tecleo teclea(std::uint8_t tipo, const QStringList& claves) {
  ScriptedMessages s;
  s.allowUnscripted();
  Tecleo t{};
  {
    Frmclave f;
    f.Tipo = tipo;
    QTimer::singleShot(0, [&] {
      for (const QString& c : claves) {
        if (!f.isVisible()) break;
        f.TxtClave()->setText(c);
        f.CmdaceptarClick();
      }
      if (f.isVisible()) f.CmdsalirClick();
    });
    f.exec();
    t.correcto = f.Correcto;
    t.intentos = f.Intentos();
  }
  t.mensajes = s.asked();
  return t;
}

}  // namespace

TEST(Frmclave, AccessKeyExactAfterTrimmingThreeAttempts) {
  Ajustes a;
  struct Caso { QStringList claves; bool correcto; int mensajes; } casos[] = {
      {{"KWD"}, true, 0},
      {{"  KWD "}, true, 0},
      {{"kwd", "x", "KWD"}, true, 2},  // right at the third attempt
      {{"kwd", "Kwd", "KW"}, false, 3},
  };
  for (const Caso& c : casos) {
    const Tecleo t = teclea(0, c.claves);
    const std::string n = c.claves.join('|').toStdString();
    EXPECT_EQ(t.correcto, c.correcto) << n;
    ASSERT_EQ(int(t.mensajes.size()), c.mensajes) << n;
    if (c.mensajes >= 2) {
      EXPECT_EQ(t.mensajes[0].text, "La clave es Incorrecta. Tiene 2 intentos.");
      EXPECT_EQ(t.mensajes[0].style, 16);
      EXPECT_EQ(t.mensajes[1].text, "La clave es Incorrecta. Tiene 1 intentos.");
    }
    if (c.mensajes == 3) {
      EXPECT_EQ(t.mensajes[2].text, kFin);
      EXPECT_EQ(t.mensajes[2].style, 64);
    }
    // Unloading the box tells start-up whether to go on.
    EXPECT_EQ(MMain::CancelarInicio, !c.correcto) << n;
  }
}

TEST(Frmclave, DeletionKeyAndItsCaptionsEscAndTheSettings) {
  Ajustes a;
  {
    Frmclave f;
    f.show();
    EXPECT_EQ(f.windowTitle(), "Petición de Clave");
    EXPECT_EQ(f.Label1()->text(), "Clave Acceso....");
    EXPECT_EQ(f.Label2()->text(), " Introducir la clave de acceso ");
    EXPECT_EQ(f.TxtClave()->maxLength(), 7);
    Frmclave g;
    g.Tipo = 2;
    g.show();
    EXPECT_EQ(g.Label1()->text(), "Clave Borrado....");
    EXPECT_EQ(g.Label2()->text(), " Introducir Clave de Borrado ");
  }
  EXPECT_TRUE(teclea(2, {"PLUMO"}).correcto);
  EXPECT_FALSE(teclea(2, {"KWD"}).correcto);
  // Three wrong deletion keys cancel the deletion only; the message says so.
  Tecleo t = teclea(2, {"plumo", "a", "b"});
  EXPECT_FALSE(t.correcto);
  ASSERT_EQ(t.mensajes.size(), 3u);
  EXPECT_EQ(t.mensajes[2].text, kCancela);
  // Esc (or the exit button): no key, no message.
  t = teclea(0, {});
  EXPECT_FALSE(t.correcto);
  EXPECT_TRUE(t.mensajes.empty());
  EXPECT_TRUE(MMain::CancelarInicio);

  // Keys set for the installation replace the delivered ones, stored hashed.
  ASSERT_TRUE(Claves::EstableceClave(Claves::Tipo::Acceso, "Zeta9"));
  ASSERT_TRUE(Claves::EstableceClave(Claves::Tipo::Borrado, "Xq7Lw"));
  EXPECT_FALSE(Claves::EstableceClave(Claves::Tipo::Borrado, "  "));
  EXPECT_FALSE(teclea(0, {"KWD"}).correcto);
  EXPECT_TRUE(teclea(0, {"Zeta9"}).correcto);
  EXPECT_FALSE(teclea(0, {"ZETA9"}).correcto);
  EXPECT_TRUE(teclea(2, {"Xq7Lw"}).correcto);
  QFile f(a.fichero());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray guardado = f.readAll();
  EXPECT_FALSE(guardado.contains("Zeta9"));
  EXPECT_FALSE(guardado.contains("ZETA9"));
  EXPECT_FALSE(guardado.contains("Xq7Lw"));
  EXPECT_TRUE(guardado.contains("argon2id"));
  Claves::RestableceClave(Claves::Tipo::Acceso);
  EXPECT_TRUE(teclea(0, {"KWD"}).correcto);
}

TEST(Frmclave, WithoutAScreenTheKeyIsAskedThroughTheMessageSeam) {
  Ajustes a;
  {
    ScriptedMessages s;
    s.text("x").button(seam::Ok).text(" KWD");
    EXPECT_TRUE(Frmclave::Pide(0));
    EXPECT_FALSE(MMain::CancelarInicio);
    EXPECT_TRUE(s.asked()[0].password);
    EXPECT_EQ(s.asked()[0].text, "Introducir la clave de acceso");
  }
  {
    ScriptedMessages s;
    s.cancel();
    EXPECT_FALSE(Frmclave::Pide(0));
    EXPECT_TRUE(MMain::CancelarInicio);
  }
  {
    ScriptedMessages s;
    s.text("a").button(seam::Ok).text("b").button(seam::Ok).text("c").button(seam::Ok);
    EXPECT_FALSE(Frmclave::Pide(2));
    EXPECT_EQ(s.last().text, kCancela);
  }
}

TEST(PedirClaveBorrado, DeletionKeyWithoutRegardToCase) {
  Ajustes a;
  {
    ScriptedMessages s;
    s.text("plumo");
    EXPECT_TRUE(Claves::PedirClaveBorrado("Clave de borrado"));
    EXPECT_TRUE(s.last().password);
  }
  {
    ScriptedMessages s;
    s.text("x").button(seam::Ok).text("y").button(seam::Ok).text("z").button(seam::Ok);
    EXPECT_FALSE(Claves::PedirClaveBorrado("Clave de borrado"));
    EXPECT_EQ(s.asked()[1].text, "La clave es Incorrecta. Tiene 2 intentos.");
    EXPECT_EQ(s.last().text, kCancela);
  }
  {
    ScriptedMessages s;
    s.cancel();
    EXPECT_FALSE(Claves::PedirClaveBorrado("Clave de borrado"));
    EXPECT_EQ(s.asked().size(), 1u);
  }
  Claves::EstableceClave(Claves::Tipo::Borrado, "Otra1");
  ScriptedMessages s;
  s.text("OTRA1");
  EXPECT_TRUE(Claves::PedirClaveBorrado("Clave de borrado"));
}

TEST(frmConfirmacion, AnswersSiOnlyAfterTheTickAndAceptar) {
  MMain::CodEmpresa = 7;
  MMain::NomEmpresa30 = "TRANSPORTES DEL NORTE";
  struct Caso { QString accion; QString tag; } casos[] = {
      {"aceptar", "SI"}, {"aceptarSinMarca", "ESC"}, {"cancelar", "ESC"}, {"cerrar", ""},
  };
  for (const Caso& c : casos) {
    frmConfirmacion f;
    f.Apli = "F";
    QTimer::singleShot(0, [&] {
      EXPECT_FALSE(f.CmdAceptar()->isEnabled());
      EXPECT_EQ(f.ChkContinua()->Value(), 0);
      f.ChkContinua()->click();
      EXPECT_TRUE(f.CmdAceptar()->isEnabled());
      f.ChkContinua()->click();
      EXPECT_FALSE(f.CmdAceptar()->isEnabled());
      if (c.accion == "aceptar") {
        f.ChkContinua()->click();
        f.grab().save(QCoreApplication::applicationDirPath() + "/startup_confirmacion.png");
        f.CmdAceptar()->click();
      } else if (c.accion == "aceptarSinMarca") {
        f.CmdAceptarClick();
        EXPECT_TRUE(f.isVisible());
        f.CmdSalClick();
      } else if (c.accion == "cancelar") {
        f.CmdSal()->click();
      } else {
        static_cast<QDialog&>(f).reject();
      }
    });
    f.exec();
    EXPECT_EQ(f.Tag, c.tag) << c.accion.toStdString();
    EXPECT_EQ(f.windowTitle(), "Proceso Crítico");
    EXPECT_EQ(f.LblEmpresa()->text(), "   Empresa: 7 TRANSPORTES DEL NORTE         ");
    EXPECT_EQ(f.Lblmen()->text(), "    Al crear la estructura de los datos  de la empresa se perderá la información "
                                  "guardada si ya existiera ");
  }
  struct Texto { QString apli, parte; } textos[] = {{"C", "del diario"}, {"O", "de los libros"}, {"X", ""}};
  for (const Texto& t : textos) {
    frmConfirmacion f;
    f.Apli = t.apli;
    f.Carga();
    if (t.parte.isEmpty()) {
      EXPECT_TRUE(f.Lblmen()->text().isEmpty());
      EXPECT_EQ(f.LblEmpresa()->text(), "   Empresa: ");
    } else {
      EXPECT_TRUE(f.Lblmen()->text().startsWith("    Al crear la estructura " + t.parte + " de la empresa"));
    }
  }
  MMain::CodEmpresa = 0;
  MMain::NomEmpresa30.clear();
}

TEST(frmConfirmacion, WithoutAScreenTheQuestionGoesThroughTheMessageSeam) {
  ScriptedMessages s;
  s.button(seam::Yes).button(seam::No);
  EXPECT_EQ(frmConfirmacion::Pregunta("F"), "SI");
  EXPECT_EQ(frmConfirmacion::Pregunta("F"), "ESC");
  EXPECT_EQ(s.last().title, "Proceso Crítico");
  EXPECT_EQ(s.last().style, 4 + 32 + 256);  // No unless someone says Yes
}

// Company creation asks the confirmation box itself when windows can be shown.
TEST(frmConfirmacion, CompanyCreationAsksTheBox) {
  oficina_prueba::Oficina o;
  ASSERT_TRUE(MMain::LeerConfiguracion());
  ASSERT_TRUE(MMain::AbrirConexionPrincipal());
  VentanasModales::Fuerza(true);
  QString visto;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<frmConfirmacion*>(w); f && f->isVisible()) {
        visto = f->Apli;
        f->CmdSalClick();
      }
  });
  EXPECT_FALSE(CreaBDemp::AbrirBDEmpresa("9"));
  VentanasModales::Fuerza(false);
  EXPECT_EQ(visto, "F");
  EXPECT_FALSE(o.servidor.source().isEmpty());
  db::Connection c(o.servidor.connectionString("empresas"));
  EXPECT_FALSE(c.catalogExists("TnEmp9"));
}

// Start-up with the real login and key box in place of the stand-ins.
TEST(IniciarAplicacion, LoginWindowAndKeyBoxAtStart) {
  Ajustes a;
  {
    // Login required and nobody to answer it: refused, never taken as given.
    oficina_prueba::Oficina o;
    ASSERT_TRUE(Configuracion::GrabarCifrado("Confi", "Pedusu", "S", o.base + "/Zerorivu.ini"));
    MMain::EstableceArgumentosPrograma("solo");
    ScriptedMessages s;
    s.button(seam::Ok);
    EXPECT_FALSE(MMain::IniciarAplicacion(true));
    EXPECT_EQ(s.last().text, "No se puede identificar al usuario en este puesto.");
  }
  {
    // The login window: the user logs in and start-up goes on as that user.
    oficina_prueba::Oficina o;
    db::Connection t(testing_support::creaCatalogo(o.servidor, "tornal", "data/catalogs/tornal.sql"));
    t.execute("INSERT INTO Usuarios (usu, nom, Pass, Mostrar) VALUES ('002', 'ANA', ?, 1)", {Claves::Resumen("UNO")});
    ASSERT_TRUE(Configuracion::GrabarCifrado("Confi", "Pedusu", "S", o.base + "/Zerorivu.ini"));
    o.marcador("clave.con");  // not asked after a login
    MMain::EstableceArgumentosPrograma("solo");
    int eleccion = 0;
    MMain::Ganchos().MostrarElegirEmpresa = [&] { ++eleccion; };
    VentanasModales::Fuerza(true);
    QTimer::singleShot(0, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<FrmPClave*>(w); f && f->isVisible()) {
          f->Cmb()->setCurrentIndex(f->Cmb()->findText("ANA", Qt::MatchStartsWith));
          f->TxtPass()->setText("uno");
          f->CmdaceptarClick();
        }
    });
    ScriptedMessages s;
    EXPECT_TRUE(MMain::IniciarAplicacion(true));
    VentanasModales::Fuerza(false);
    EXPECT_EQ(MMain::CodUsuario, "002");
    EXPECT_EQ(MMain::NomUsuario, "ANA");
    EXPECT_EQ(eleccion, 1);
    EXPECT_TRUE(s.asked().empty());
    QFile log(o.datos + "/FacEnt21.acc");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll().count("ANA           ACEPTADO"), 2);  // the login's line and start-up's
  }
  for (bool correcta : {true, false}) {
    // "clave.con" without a login: the access key, asked through the seam.
    oficina_prueba::Oficina o;
    o.marcador("clave.con");
    MMain::EstableceArgumentosPrograma("solo");
    int eleccion = 0;
    MMain::Ganchos().MostrarElegirEmpresa = [&] { ++eleccion; };
    ScriptedMessages s;
    if (correcta) s.text("KWD");
    else s.text("a").button(seam::Ok).text("b").button(seam::Ok).text("c").button(seam::Ok);
    EXPECT_TRUE(MMain::IniciarAplicacion(true));
    EXPECT_EQ(eleccion, correcta ? 1 : 0);
    EXPECT_EQ(MMain::CancelarInicio, !correcta);
    if (!correcta) {
      EXPECT_EQ(s.last().text, kFin);
    }
  }
}
