// Start-up: the command line, the launcher configuration, the marker files
// and what start-up leaves in the run-time state, the logs and the main window.

#include "OficinaPrueba.h"
#include "db/OfficeGroup.h"
#include "startup/AccessLogs.h"
#include "startup/Configuracion.h"
#include "startup/ModEncrP.h"
#include "support/ScriptedMessages.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

using oficina_prueba::Oficina;
using testing_support::ScriptedMessages;

namespace {

const QString kLanzador = "Debe acceder a la aplicación desde el gestor de aplicaciones";
const QString kSinConexion =
    " La conexión al servidor no es correcta. Revise la configuración en el gestor de aplicaciones ";
const QString kSinCatalogo =
    " No Existe el Directorio de informes de dudereación. Revise la configuración en el gestor de aplicaciones";

int lineasFichero(const QString& ruta) {
  QFile f(paths::local(ruta));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  return int(f.readAll().count('\n'));
}

// Hooks that record what start-up opened.
struct Registro {
  int eleccion = 0, login = 0, clave = 0, avisos = 0, xml = 0;
  bool respuestaLogin = true;
  bool cancelaClave = false;
  bool hayAvisos = false;
  void instala() {
    auto& g = MMain::Ganchos();
    g.MostrarElegirEmpresa = [this] { ++eleccion; };
    g.Login = [this] { ++login; return respuestaLogin; };
    g.ClavePrograma = [this] { ++clave; if (cancelaClave) MMain::CancelarInicio = true; };
    g.HayAvisos = [this] { return hayAvisos; };
    g.MostrarAvisos = [this](bool, const QString&) { ++avisos; };
    g.CargaXmlAeat = [this](const QString&) { ++xml; };
  }
};

}  // namespace

TEST(LineaOrdenes, ItemsAndConversions) {
  EXPECT_TRUE(MMain::ItemsLineaOrdenes("").isEmpty());
  EXPECT_EQ(MMain::ItemsLineaOrdenes("x").size(), 1);
  EXPECT_EQ(MMain::ItemsLineaOrdenes(" 001 ; Ana ;3").value(1), " Ana ");  // no trimming
  EXPECT_EQ(MMain::ItemsLineaOrdenes("a;;").size(), 3);

  struct Caso { QString item; int numero; int esperado; } enteros[] = {
      {"7", 0, 7}, {" 12 ", 0, 12}, {"-3", 0, -3}, {"2,5", 0, 2}, {"3.5", 0, 4},
      {"abc", 13, 0}, {"", 13, 0}, {"99999999999", 6, 0}};
  for (const Caso& c : enteros) {
    try {
      EXPECT_EQ(MMain::ItemEntero(c.item), c.esperado) << c.item.toStdString();
      EXPECT_EQ(c.numero, 0) << c.item.toStdString();
    } catch (const MMain::ErrorInicio& e) {
      EXPECT_EQ(e.numero(), c.numero) << c.item.toStdString();
    }
  }
  EXPECT_EQ(MMain::ItemByte("255"), 255);
  EXPECT_EQ(MMain::ItemByte("0"), 0);
  for (const char* malo : {"256", "-1", "1000"}) {
    try {
      MMain::ItemByte(malo);
      ADD_FAILURE() << malo;
    } catch (const MMain::ErrorInicio& e) {
      EXPECT_EQ(e.numero(), 6);
      EXPECT_EQ(e.descripcion(), "Desbordamiento");
    }
  }
  EXPECT_THROW(MMain::Item({"a", "b"}, 3), MMain::ErrorInicio);
}

TEST(LeerConfiguracion, BaseFolderByLastProductFolder) {
  EXPECT_EQ(MMain::CarpetaBase("/m/Tornal/TNFAC21"), "/m/Tornal");
  EXPECT_EQ(MMain::CarpetaBase("/m/Tornal/tnfac21"), "/m/Tornal");
  EXPECT_EQ(MMain::CarpetaBase("C:\\Tornal\\TNFAC21"), "C:/Tornal");
  EXPECT_EQ(MMain::CarpetaBase("/m/TNFAC1/otra/TNFAC21"), "/m/TNFAC1/otra");
  EXPECT_EQ(MMain::CarpetaBase("/m/Tornal/bin"), "");
}

TEST(LeerConfiguracion, MessagesOfEachFailure) {
  Oficina o(false);
  {
    // Outside the product folder: no message.
    ScriptedMessages s;
    MMain::EstableceCarpetaPrograma(o.base + "/bin");
    EXPECT_FALSE(MMain::LeerConfiguracion());
    EXPECT_TRUE(s.asked().empty());
    MMain::EstableceCarpetaPrograma(o.programa);
  }
  {
    // The catalog of the companies is missing on the server.
    ScriptedMessages s;
    s.button(seam::Ok);
    EXPECT_FALSE(MMain::LeerConfiguracion());
    ASSERT_EQ(s.asked().size(), 1u);
    EXPECT_EQ(s.last().text, kSinCatalogo);
    EXPECT_EQ(s.last().style, 16);
    EXPECT_EQ(MMain::RutaInf, o.base + "/datos");
    EXPECT_EQ(MMain::RutaCon, MMain::RutaInf);
    EXPECT_EQ(MMain::AutenSql, "N");
  }
  o.servidor.createCatalog("empresas");
  {
    ScriptedMessages s;
    EXPECT_TRUE(MMain::LeerConfiguracion());
    EXPECT_TRUE(s.asked().empty());
    EXPECT_EQ(MMain::NomServidor, o.servidor.source());
    EXPECT_EQ(MMain::RutaPrograma, o.programa);
  }
  {
    // No server named.
    Ficini::GrabarValorIni("Confi", "NomServidor", "", o.base + "/IniTor.ini");
    ScriptedMessages s;
    s.button(seam::Ok);
    EXPECT_FALSE(MMain::LeerConfiguracion());
    ASSERT_EQ(s.asked().size(), 1u);
    EXPECT_EQ(s.last().text, kSinConexion);
  }
  {
    // A server that cannot be reached: the engine's description, then the message.
    const QString inalcanzable = testing_support::TestServer::usingPostgres()
                                     ? "pg:host=127.0.0.1 port=1 dbname=x connect_timeout=2"
                                     : o.raiz.path() + "/no-existe";
    Ficini::GrabarValorIni("Confi", "NomServidor", inalcanzable, o.base + "/IniTor.ini");
    ScriptedMessages s;
    s.button(seam::Ok).button(seam::Ok);
    EXPECT_FALSE(MMain::LeerConfiguracion());
    ASSERT_EQ(s.asked().size(), 2u);
    EXPECT_EQ(s.asked()[0].style, 16);
    EXPECT_EQ(s.last().text, kSinConexion);
  }
  {
    // Anything but an exact "S" is Windows authentication.
    Ficini::GrabarValorIni("Confi", "NomServidor", o.servidor.source(), o.base + "/IniTor.ini");
    Ficini::GrabarValorIni("Confi", "AutenSql", "s", "c:\\tornalw\\IniTor.ini");
    ScriptedMessages s;
    EXPECT_TRUE(MMain::LeerConfiguracion());
    EXPECT_EQ(MMain::AutenSql, "N");
  }
}

TEST(Marcadores, FlagsOfTheProgramFolder) {
  struct Caso {
    QStringList ficheros;
    bool importa, lemar, delivery, dirCon, antiguo, raverad;
  } casos[] = {
      {{}, false, false, false, false, false, false},
      {{"ImportaAlbaranes.com"}, true, false, false, false, false, false},
      {{"ImpAlbLemar.com", "ImpAlbDELIVERY.com"}, true, true, false, false, false, false},
      {{"ImpAlbDELIVERY.com"}, true, false, true, false, false, false},
      {{"dir.con", "antiguo.com", "OptDrunela.con"}, false, false, false, true, true, true},
      {{"DIR.CON"}, false, false, false, false, false, false},  // exact name only
  };
  for (const Caso& c : casos) {
    QTemporaryDir carpeta;
    for (const QString& f : c.ficheros) oficina_prueba::escribe(carpeta.path() + "/" + f);
    MMain::RutaPrograma = carpeta.path();
    MMain::ImportaAlbaranes = MMain::ImportaAlbaranesLemar = MMain::ImportaAlbaranesDelivery = true;
    MMain::LeerMarcadoresImportacion();
    MMain::LeerMarcadoresOpciones();
    const std::string n = c.ficheros.join(",").toStdString();
    EXPECT_EQ(MMain::ImportaAlbaranes, c.importa) << n;
    EXPECT_EQ(MMain::ImportaAlbaranesLemar, c.lemar) << n;
    EXPECT_EQ(MMain::ImportaAlbaranesDelivery, c.delivery) << n;
    EXPECT_EQ(MMain::OpcionDirCon, c.dirCon) << n;
    EXPECT_EQ(MMain::OpcionAntiguo, c.antiguo) << n;
    EXPECT_EQ(MMain::OpcionRaverad, c.raverad) << n;
  }
  MMain::RutaPrograma.clear();
}

TEST(IniciarAplicacion, WithoutArgumentsHandsOverToTheLauncher) {
  Oficina o;
  int lanzador = 0;
  MMain::Ganchos().MostrarLanzador = [&] { ++lanzador; return true; };
  ScriptedMessages s;
  s.button(seam::Ok);
  EXPECT_FALSE(MMain::IniciarAplicacion(true));
  ASSERT_EQ(s.asked().size(), 1u);
  EXPECT_EQ(s.last().text, kLanzador);
  EXPECT_EQ(lanzador, 1);
  EXPECT_TRUE(QDir(o.datos).entryList(QDir::Files).isEmpty());  // no log created
}

TEST(IniciarAplicacion, OutsideTheProductFolderStartsTheLauncherSilently) {
  Oficina o;
  MMain::EstableceCarpetaPrograma(o.base + "/bin");
  MMain::EstableceArgumentosPrograma("007;Ana;0");
  // No launcher window to bring up: its program is started when it exists.
  const QString lanzador = o.raiz.path() + "/lanzador.sh";
  const QString huella = o.raiz.path() + "/lanzado";
  oficina_prueba::escribe(lanzador, ("#!/bin/sh\ntouch '" + huella + "'\n").toUtf8());
  QFile::setPermissions(lanzador, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("MORVAN_LANZADOR", lanzador.toLocal8Bit());
  ScriptedMessages s;
  EXPECT_FALSE(MMain::IniciarAplicacion(true));
  qunsetenv("MORVAN_LANZADOR");
  EXPECT_TRUE(s.asked().empty());
  QElapsedTimer reloj;
  reloj.start();
  while (!QFile::exists(huella) && reloj.elapsed() < 5000) QThread::msleep(20);
  EXPECT_TRUE(QFile::exists(huella));
  EXPECT_TRUE(QDir(o.datos).entryList(QDir::Files).isEmpty());
}

TEST(IniciarAplicacion, ExistingLogsAreLeftAndMissingOnesMadeAgain) {
  Oficina o;
  MMain::EstableceArgumentosPrograma("007;Ana;0");
  ASSERT_TRUE(MMain::IniciarAplicacion(true));
  ASSERT_TRUE(QFile::remove(o.datos + "/FacAcc21.acc"));
  ASSERT_TRUE(MMain::IniciarAplicacion(true));
  EXPECT_EQ(lineasFichero(o.datos + "/FacAcc21.acc"), 4);      // made again with its header
  EXPECT_EQ(lineasFichero(o.datos + "/FacEnt21.acc"), 4 + 2);  // one header, two entries
}

TEST(IniciarAplicacion, ErrorsAfterTheConnection) {
  struct Caso {
    std::function<void()> falla;
    QString mensaje;  // empty: none
    int estilo;
    bool configuracion;    // the connection settings window is shown
    bool ventanaAbierta;
  } casos[] = {
      {[] { throw db::Error(db::kErrGeneral, "sin servidor"); },
       QString::fromUtf8("No está disponible el servidor de Sql. Compruebe que está activo.\r\n"
                         "Si está en Red Revise que el servidor esté conectado."),
       64, false, false},
      {[] { throw db::Error(db::kErrNotInOfficeGroup, "El usuario ana del servidor no es del grupo morvan"); },
       "El usuario ana del servidor no es del grupo morvan", 16, false, false},
      {[] { throw MMain::ErrorArchivo(52, "Nombre o número de archivo incorrecto", "x"); }, "", 0, true, true},
      {[] { throw db::Error(db::kErrCommand, "Sintaxis incorrecta"); }, "Sintaxis incorrecta", 0, false, true},
  };
  for (const Caso& c : casos) {
    Oficina o;
    auto* w = new Frmini1;
    w->show();
    QPointer<Frmini1> ventana(w);
    int configuracion = 0;
    MMain::Ganchos().CargaXmlAeat = [&](const QString&) { c.falla(); };
    MMain::Ganchos().ConfiguracionConexion = [&] { ++configuracion; };
    MMain::EstableceArgumentosPrograma("007;Ana;0");
    ScriptedMessages s;
    if (!c.mensaje.isEmpty()) s.button(seam::Ok);
    EXPECT_TRUE(MMain::IniciarAplicacion(true));  // the failure comes after the user's work began
    if (c.mensaje.isEmpty()) {
      EXPECT_TRUE(s.asked().empty());
    } else {
      ASSERT_EQ(s.asked().size(), 1u);
      EXPECT_EQ(s.last().text, c.mensaje);
      EXPECT_EQ(s.last().style, c.estilo);
      EXPECT_EQ(s.last().title, "Zerorivu");
    }
    EXPECT_EQ(configuracion, c.configuracion ? 1 : 0);
    EXPECT_EQ(ventana && ventana->isVisible(), c.ventanaAbierta);
  }
}

TEST(IniciarAplicacion, CommandLineCases) {
  struct Caso {
    QString argumentos;
    bool resultado;
    QString error;  // message shown, or empty
    QString usuario;
    std::int32_t empresa;
    bool inicioNormal;
    int eleccion;  // times the company chooser was shown
    int lineasEntrada;
  } casos[] = {
      {"cualquier cosa", true, "", "Usuario", 0, true, 1, 1},
      {"007;Ana;0", true, "", "Ana", 0, true, 1, 1},
      {"007;Ana;3;SI;12345678Z;2", true, "", "Ana", 3, false, 1, 1},
      {"007;Ana", true, "El subíndice está fuera del intervalo", "Ana", 0, true, 0, 0},
      {"007;Ana;tres", true, "No coinciden los tipos", "Ana", 0, true, 0, 0},
      {"007;Ana;3;SI;12345678Z", true, "El subíndice está fuera del intervalo", "Ana", 3, false, 0, 0},
      {"007;Ana;3;SI;12345678Z;256", true, "Desbordamiento", "Ana", 3, false, 0, 0},
  };
  for (const Caso& c : casos) {
    Oficina o;
    Registro r;
    r.instala();
    MMain::EstableceArgumentosPrograma(c.argumentos);
    ScriptedMessages s;
    if (!c.error.isEmpty()) s.button(seam::Ok);
    const std::string n = c.argumentos.toStdString();
    EXPECT_EQ(MMain::IniciarAplicacion(true), c.resultado) << n;
    if (c.error.isEmpty()) {
      EXPECT_TRUE(s.asked().empty()) << n;
    } else {
      ASSERT_EQ(s.asked().size(), 1u) << n;
      EXPECT_EQ(s.last().text, c.error) << n;
    }
    EXPECT_EQ(MMain::NomUsuario, c.usuario) << n;
    EXPECT_EQ(MMain::CodEmpresa, c.empresa) << n;
    EXPECT_EQ(MMain::InicioNormal, c.inicioNormal) << n;
    EXPECT_EQ(r.eleccion, c.eleccion) << n;
    EXPECT_EQ(r.login, 0) << n;
    EXPECT_EQ(lineasFichero(o.datos + "/FacEnt21.acc"), 4 + c.lineasEntrada) << n;
    EXPECT_EQ(lineasFichero(o.datos + "/FacAcc21.acc"), 4) << n;
    if (c.argumentos == "007;Ana;3;SI;12345678Z;2") {
      EXPECT_TRUE(MMain::TareaLanzadorSI);
      EXPECT_EQ(MMain::TareaLanzadorNif, "12345678Z");
      EXPECT_EQ(MMain::TareaLanzadorNDir, 2);
      EXPECT_EQ(MMain::CodUsuario, "007");
    }
  }
}

TEST(IniciarAplicacion, LoginPasswordBoxAndReminders) {
  {
    // The login flag of the data folder's parent asks for the login; refused: False.
    Oficina o;
    Registro r;
    r.instala();
    r.respuestaLogin = false;
    o.marcador("clave.con");
    ASSERT_TRUE(Configuracion::GrabarCifrado("Confi", "Pedusu", "S", o.base + "/Zerorivu.ini"));
    MMain::EstableceArgumentosPrograma("solo");
    EXPECT_FALSE(MMain::IniciarAplicacion(true));
    EXPECT_EQ(r.login, 1);
    EXPECT_EQ(r.eleccion, 0);
    EXPECT_EQ(lineasFichero(o.datos + "/FacEnt21.acc"), 4);
  }
  {
    // Accepted login: the password box is not asked although "clave.con" exists.
    Oficina o;
    Registro r;
    r.instala();
    o.marcador("clave.con");
    Configuracion::GrabarCifrado("Confi", "Pedusu", "S", o.base + "/Zerorivu.ini");
    MMain::EstableceArgumentosPrograma("solo");
    EXPECT_TRUE(MMain::IniciarAplicacion(true));
    EXPECT_EQ(r.login, 1);
    EXPECT_EQ(r.clave, 0);
    EXPECT_EQ(r.eleccion, 1);
  }
  {
    // No login: the password box; cancelled, no chooser.
    Oficina o;
    Registro r;
    r.instala();
    r.cancelaClave = true;
    o.marcador("clave.con");
    MMain::EstableceArgumentosPrograma("solo");
    EXPECT_TRUE(MMain::IniciarAplicacion(true));
    EXPECT_EQ(r.clave, 1);
    EXPECT_EQ(r.eleccion, 0);
    EXPECT_TRUE(MMain::CancelarInicio);
  }
  {
    // Reminders only when no company was named.
    for (const char* args : {"007;Ana;0", "007;Ana;4;NO;;0"}) {
      Oficina o;
      Registro r;
      r.instala();
      r.hayAvisos = true;
      MMain::EstableceArgumentosPrograma(args);
      EXPECT_TRUE(MMain::IniciarAplicacion(true));
      EXPECT_EQ(r.avisos, QString(args) == "007;Ana;0" ? 1 : 0) << args;
      EXPECT_EQ(r.xml, 1);
    }
  }
}

TEST(IniciarAplicacion, RunAgainAfterNewSettings) {
  Oficina o;
  Registro r;
  r.instala();
  int recargas = 0;
  MMain::Ganchos().RecargarElegirEmpresa = [&] { ++recargas; };
  r.hayAvisos = true;
  o.marcador("clave.con");
  o.marcador("dir.con");
  Configuracion::GrabarCifrado("Confi", "Pedusu", "S", o.base + "/Zerorivu.ini");
  MMain::EstableceArgumentosPrograma("solo");
  EXPECT_TRUE(MMain::IniciarAplicacion(false));
  EXPECT_EQ(r.login + r.clave + r.avisos + r.eleccion, 0);
  EXPECT_EQ(recargas, 1);
  EXPECT_EQ(r.xml, 1);
  EXPECT_TRUE(MMain::OpcionDirCon);
  EXPECT_TRUE(MMain::ConexionPrincipal().isOpen());
  EXPECT_EQ(lineasFichero(o.datos + "/FacEnt21.acc"), 5);
}

TEST(IniciarAplicacion, EInvoiceFlagOfCompaniesMarkedX) {
  for (bool marcador : {false, true}) {
    Oficina o;
    db::Connection e(o.servidor.connectionString("empresas"));
    e.execute("INSERT INTO Empresas (emp_cod, EMP_CalEduderea) VALUES (1, 'X')");
    e.execute("INSERT INTO Empresas (emp_cod, EMP_CalEduderea) VALUES (2, 'S')");
    if (marcador) o.marcador("NOeduderea.com");
    MMain::EstableceArgumentosPrograma("007;Ana;0");
    ASSERT_TRUE(MMain::IniciarAplicacion(true));
    auto rs = e.query("SELECT emp_caleduderea FROM Empresas ORDER BY emp_cod");
    for (; !rs->eof(); rs->moveNext()) EXPECT_EQ(rs->value(0).toString(), marcador ? "N" : "S");
  }
}

TEST(IniciarAplicacion, CaptionPanelsAndFolders) {
  Oficina o;
  auto* w = new Frmini1;
  Ficini::GrabarValorIni("Confi", "RutaGesDoc", "/srv/gesdoc", o.base + "/IniTor.ini");
  MMain::EstableceArgumentosPrograma("007;Ana;0");
  ASSERT_TRUE(MMain::IniciarAplicacion(true));
  EXPECT_EQ(w->windowTitle(), "Zerorivu 2021         Ruta: " + o.datos);
  EXPECT_EQ(w->Panel(1), " Tornal - Dudereación");
  EXPECT_TRUE(w->Panel(2).startsWith("Servidor: "));
  EXPECT_TRUE(w->Panel(2).endsWith(" "));
  EXPECT_EQ(MMain::RutaGesDoc, "/srv/gesdoc");
  EXPECT_EQ(MMain::InicioEmpresa, "F");
  EXPECT_EQ(MMain::FicheroAyuda, o.datos + "/zerorivu.chm");
  EXPECT_EQ(MMain::LogEntradas, o.datos + "\\FacEnt21.acc");
  EXPECT_TRUE(MMain::ConexionPrincipal().isOpen());
}

TEST(IniciarAplicacion, ServerPanelShowsNoPassword) {
  EXPECT_EQ(MMain::ServidorVisible("pg:host=db port=5432 user=ana password=s3creta dbname=m"),
            "pg:host=db port=5432 user=ana password=*** dbname=m");
  EXPECT_EQ(MMain::ServidorVisible("pg:password = 'a b' host=db"), "pg:password = *** host=db");
  EXPECT_EQ(MMain::ServidorVisible("postgresql://ana:s3creta@db/m"), "postgresql://ana:***@db/m");
  EXPECT_EQ(MMain::ServidorVisible("/srv/datos/servidor"), "/srv/datos/servidor");
}

TEST(CargarDatosColaborador, BrandingAndIcon) {
  Oficina o(false);
  MMain::RutaInf = o.datos;
  auto* w = new Frmini1;
  MMain::CargarDatosColaborador();
  EXPECT_EQ(MMain::Colaborador, "");
  EXPECT_EQ(MMain::TelefonoSoporte, MMain::TelefonoSoporteDefecto());
  oficina_prueba::escribe(o.datos + "/logo.png");
  Ficini::GrabarValorIni("Confi", "empresa", "SV47", o.datos + "/colabora.ini");
  Ficini::GrabarValorIni("Confi", "pfac", "logo.png", o.datos + "/colabora.ini");
  MMain::CargarDatosColaborador();
  EXPECT_EQ(MMain::Colaborador, "SV47");
  EXPECT_EQ(MMain::TelefonoSoporte, "");  // the key is missing
  EXPECT_EQ(MMain::ImagenColaborador, o.datos + "/logo.png");
  EXPECT_TRUE(w->IconoColaborador());
  Ficini::GrabarValorIni("Confi", "empresa", "OTRO", o.datos + "/colabora.ini");
  Ficini::GrabarValorIni("Confi", "pfac", "falta.png", o.datos + "/colabora.ini");
  Ficini::GrabarValorIni("Confi", "tel", "900 000 000", o.datos + "/colabora.ini");
  MMain::CargarDatosColaborador();
  EXPECT_EQ(MMain::ImagenColaborador, "");
  EXPECT_EQ(MMain::TelefonoSoporte, "900 000 000");
  EXPECT_FALSE(w->IconoColaborador());
}
