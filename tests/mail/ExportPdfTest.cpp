// The PDF export and mailing runs on a small export table of this
// workstation, with the report output replaced by a recorder and the mail
// going to the scripted SMTP server on 127.0.0.1. On both engines.
#include "mail/ventanas/FrmExportPDFLogica.h"
#include "mail/ventanas/FrmConfMailLogica.h"
#include "startup/ModEncrP.h"
#include "foundation/TorRCom.h"
#include "ini/Ansi.h"
#include "ini/Ficini.h"
#include "secretos/Secretos.h"
#include "startup/Configuracion.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"
#include "mail/Red.h"
#include "support/ServidoresCorreo.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <gtest/gtest.h>

using pruebas_correo::ServidorGuionado;
using testing_support::ScriptedMessages;

namespace {

struct Exportacion : ::testing::Test {
  empresa_prueba::Empresa e;
  std::shared_ptr<secretos::AlmacenMemoria> almacen = std::make_shared<secretos::AlmacenMemoria>();
  QString carpeta;
  FrmExportPDFLogica l;
  std::vector<std::pair<QString, QStringList>> exportados;  // file, numbers in the report table
  QStringList erroresVistos;

  Exportacion() {
    secretos::PonAlmacen(almacen);
    GestionCorreo::OlvidaTecleadas();
    MMain::RutaPrograma = e.servidor.folder() + "/programa";
    QDir().mkpath(MMain::RutaPrograma);
    carpeta = e.servidor.folder() + "/pdf";
    QDir().mkpath(carpeta);
    e.bd().execute("CREATE TABLE PC01lisfacEx (Fac_cod INT, Serie NVARCHAR(2), Ejer INT, FecFac DATETIME, fac_lin INT, "
                   "Cli_cod INT, Cli_Nom NVARCHAR(100), Cli_nif NVARCHAR(20), Dir_email NVARCHAR(100), "
                   "NomEmp NVARCHAR(100), EmailEmp NVARCHAR(100))");
    l.Tabla = "PC01lisfac";
    l.NomInforme = "SlfacF2.rpt";
    l.Orden = "PC01lisfac.fac_lin";
    l.g.Exporta = [this](const QString& tabla, const QString&, const QString&, const QString& fichero) {
      QStringList numeros;
      auto rs = e.bd().query("SELECT Fac_cod FROM " + tabla + " ORDER BY fac_lin");
      for (; !rs->eof(); rs->moveNext()) numeros << rs->value(0).toString();
      exportados.push_back({QFileInfo(fichero).fileName(), numeros});
      QFile f(fichero);
      f.open(QIODevice::WriteOnly);
      f.write("%PDF-1.4 " + numeros.join(',').toUtf8());
      return true;
    };
    l.g.MuestraErrores = [this](const QString&, const QString&, const QString& fichero, const QString&) {
      QFile f(fichero);
      f.open(QIODevice::ReadOnly);
      erroresVistos = ansi::decode(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    };
  }
  ~Exportacion() override { secretos::PonAlmacen(nullptr); }

  void factura(int num, int cli, const QString& nombre, const QString& email, const QDate& fecha = QDate(2021, 2, 3),
               int lineas = 1, const QString& serie = "A") {
    for (int i = 1; i <= lineas; ++i)
      e.bd().execute("INSERT INTO PC01lisfacEx VALUES (?, ?, 2021, ?, ?, ?, ?, ?, ?, 'GESTORIA', 'gestoria@x.es')",
                     {num, serie, fecha, i, cli, nombre, QString("B%1").arg(cli), email});
  }
  void smtp(int puerto) {
    e.principal().execute("INSERT INTO ConfMail (Apli, CodUsu, CodEmp, Email, Smtp, Puerto, Ssl, Usuario, Password, "
                          "Outlook, VisMsg, Portal) VALUES ('F', '001', 7, 'ventas@x.es', '127.0.0.1', ?, 0, 'u', '', "
                          "0, 0, 0)",
                          {QString::number(puerto)});
    almacen->valores[GestionCorreo::ClavePassword(MMain::ConexionEmpresas, "001", 7)] = "c";
  }
  void ini(const QString& clave, const QString& valor, const QString& seccion = "ExportaDuderea") {
    Ficini::GrabarValorIni(seccion, clave, valor, Configuracion::ZerorivuIni);
  }
  void abre(bool mail) {
    l.EnvioMail = mail;
    l.Abre();
    l.p.txtRutafic = carpeta;
    l.p.TxtAsunMail = "Sus zerorivu";
    l.p.TxtConteMail = "Adjuntamos\r\nsus documentos";
  }
  QStringList registro(const char* col) {
    QStringList r;
    auto rs = e.bd().query(QString("SELECT %1 FROM RegistroCorreo ORDER BY EmpCli").arg(col));
    for (; !rs->eof(); rs->moveNext()) r << rs->value(0).toString();
    return r;
  }
};

QJsonObject guion(const QJsonObject& respuestas = {}) {
  correo::PonArchivosCA({pruebas_correo::certificado().cert});
  return QJsonObject{{"tls", "starttls"},
                     {"ehlo", QJsonArray{"250-scripted", "250-STARTTLS", "250 AUTH LOGIN"}},
                     {"usuario", "u"},
                     {"clave", "c"},
                     {"respuestas", respuestas}};
}

}  // namespace

TEST_F(Exportacion, NombresDeFichero) {
  EXPECT_EQ(FrmExportPDFLogica::Mes(QDate(2021, 2, 1)), "FEB");
  EXPECT_EQ(FrmExportPDFLogica::Mes(QDate(2021, 12, 1)), "DIC");
  struct Caso {
    QString nombre, esperado;
  };
  const Caso casos[] = {{"125_FEB_ACME, S.L.", "/d/125_FEB_ACME S.L.pdf"},
                        {"a/b\\c", "/d/ABC.pdf"},
                        {QString("x") + QChar(7) + "y", "/d/XY.pdf"},
                        {"..", ""},
                        {".", ""},
                        {"", ""}};
  for (const Caso& c : casos) EXPECT_EQ(FrmExportPDFLogica::RutaPdf("/d", c.nombre), c.esperado) << c.nombre.toStdString();
  // The folder keeps its case; only the name is upper case.
  EXPECT_EQ(FrmExportPDFLogica::RutaPdf("/Datos/pdf/", "acme"), "/Datos/pdf/ACME.pdf");
  EXPECT_EQ(FrmExportPDFLogica::Nombre({" 2021", "125 ", "FEB"}), "2021_125_FEB");
}

TEST_F(Exportacion, SinMailCadaDocumentoSuPdf) {
  ScriptedMessages m;
  factura(125, 7, "ACME, S.L.", "acme@x.es", QDate(2021, 2, 3), 2);
  ini("IncluirCIF", "N");
  abre(false);
  EXPECT_TRUE(l.Generar());
  ASSERT_EQ(exportados.size(), 1u);
  EXPECT_EQ(exportados[0].first, "125_FEB_ACME S.L.pdf");
  EXPECT_EQ(exportados[0].second, (QStringList{"125", "125"}));
  EXPECT_TRUE(QFile::exists(carpeta + "/125_FEB_ACME S.L.pdf"));
  EXPECT_TRUE(m.asked().empty());  // no closing message without mail

  ini("IncluirCIF", "");
  exportados.clear();
  EXPECT_TRUE(l.Generar());
  ASSERT_EQ(exportados.size(), 1u);
  EXPECT_EQ(exportados[0].first, "2021_125_FEB_B7_ACME S.L.pdf");
}

TEST_F(Exportacion, UnMensajePorTandaDeCliente) {
  ServidorGuionado s(guion());
  smtp(s.puerto());
  for (int n : {10, 11, 12}) factura(n, 7, "ACME, S.L.", "acme@x.es");
  for (int n : {20, 21}) factura(n, 9, "BETA", "beta@x.es");
  ScriptedMessages m;
  m.allowUnscripted();
  abre(true);
  EXPECT_TRUE(l.Generar());
  EXPECT_EQ(exportados.size(), 5u);
  const QByteArray r = s.registro();
  EXPECT_EQ(r.count("MAIL FROM"), 2);
  EXPECT_EQ(registro("EmpCli"), (QStringList{"7", "9"}));
  EXPECT_EQ(registro("Estado"), (QStringList{"1", "1"}));
  const QStringList adj = registro("Adjuntos");
  EXPECT_EQ(adj[0].count(".pdf"), 3);
  EXPECT_EQ(adj[1].count(".pdf"), 2);
  EXPECT_EQ(m.last().text, "Envío de zerorivu finalizado.");
  EXPECT_FALSE(QFile::exists(MMain::RutaPrograma + "/ErrorEnvioMail.txt"));
}

TEST_F(Exportacion, TandaFallidaYSusLineas) {
  ServidorGuionado s(guion({{"MAIL", QJsonArray{"550 5.7.1 no", "550 5.7.1 no", "250 2.0.0 OK"}}}));
  smtp(s.puerto());
  for (int n : {12, 13}) factura(n, 7, "ACME", "acme@x.es");
  factura(30, 9, "BETA", "beta@x.es");
  ScriptedMessages m;
  m.allowUnscripted();
  m.button(6);  // "¿Desea ver las zerorivu no enviadas?"
  abre(true);
  EXPECT_TRUE(l.Generar());
  // Each line says why, in Spanish.
  const QString motivo = " - El servidor de correo ha rechazado el mensaje: 550 5.7.1 no";
  EXPECT_EQ(erroresVistos, (QStringList{"Serie: A - Duderea: 12 - Cliente: 7" + motivo,
                                        "Serie: A - Duderea: 13 - Cliente: 7" + motivo}));
  EXPECT_EQ(registro("Motivo"), (QStringList{motivo.mid(3), ""}));
  EXPECT_EQ(registro("Estado"), (QStringList{"0", "1"}));
  bool pregunta = false;
  for (const auto& q : m.asked())
    pregunta |= q.text == "Envío de zerorivu finalizado.\n\n¿Desea ver las zerorivu no enviadas?";
  EXPECT_TRUE(pregunta);
  EXPECT_FALSE(QFile::exists(MMain::RutaPrograma + "/ErrorEnvioMail.txt"));
}

TEST_F(Exportacion, ClientesSinCorreoSegunGenNoMail) {
  ServidorGuionado s(guion());
  smtp(s.puerto());
  factura(1, 7, "ACME", "acme@x.es");
  factura(2, 8, "SIN CORREO", "");
  ScriptedMessages m;
  m.allowUnscripted();
  abre(true);
  EXPECT_TRUE(l.Generar());  // "GenNoMail" unset: left out
  EXPECT_EQ(exportados.size(), 1u);

  ini("GenNoMail", "N");
  exportados.clear();
  m.button(6);
  EXPECT_TRUE(l.Generar());
  EXPECT_EQ(exportados.size(), 2u);  // its PDF and an error line, no log row for it
  EXPECT_EQ(erroresVistos, (QStringList{"Serie: A - Duderea: 2 - Cliente: 8 - No tiene dirección de correo."}));
  EXPECT_EQ(registro("EmpCli"), (QStringList{"7", "7"}));
}

TEST_F(Exportacion, FalloDeExportacionNoSeEnvia) {
  ServidorGuionado s(guion());
  smtp(s.puerto());
  factura(1, 7, "ACME", "acme@x.es");
  factura(2, 7, "ACME", "acme@x.es");
  l.g.Exporta = [](const QString&, const QString&, const QString&, const QString& f) {
    if (f.contains("_2_")) return false;
    QFile p(f);
    return p.open(QIODevice::WriteOnly) && p.write("%PDF") == 4;
  };
  ScriptedMessages m;
  m.allowUnscripted();
  m.button(6);
  abre(true);
  EXPECT_TRUE(l.Generar());
  EXPECT_EQ(erroresVistos,
            (QStringList{"Serie: A - Duderea: 2 - Cliente: 7 - No se ha podido exportar el documento."}));
  EXPECT_EQ(registro("Adjuntos"), (QStringList{carpeta + "/2021_1_FEB_B7_ACME.pdf"}));
}

TEST_F(Exportacion, TablaVaciaYEscape) {
  ScriptedMessages m;
  m.button(1);
  abre(true);
  EXPECT_TRUE(l.Generar());
  EXPECT_EQ(m.last().text, "No existen zerorivu para enviar en el rango especificado.");
  EXPECT_TRUE(l.Tag.isEmpty());
  l.Sal();
  EXPECT_EQ(l.Tag, "ESC");
}

TEST_F(Exportacion, CarpetaQueNoExiste) {
  factura(1, 7, "ACME", "");
  ScriptedMessages m;
  abre(false);
  l.p.txtRutafic = carpeta + "/nueva";
  m.button(7);
  EXPECT_FALSE(l.Generar());
  EXPECT_TRUE(l.p.txtRutafic.isEmpty());
  l.p.txtRutafic = carpeta + "/nueva";
  m.button(6);
  EXPECT_TRUE(l.Generar());
  EXPECT_TRUE(QFile::exists(carpeta + "/nueva/2021_1_FEB_B7_ACME.pdf"));
}

TEST_F(Exportacion, UnSoloDocumentoAlCorreoDeLaGestoria) {
  ServidorGuionado s(guion());
  smtp(s.puerto());
  factura(1, 7, "ACME", "acme@x.es");
  factura(2, 9, "BETA", "beta@x.es");
  ScriptedMessages m;
  m.allowUnscripted();
  abre(true);
  l.EligeSalida(2);
  EXPECT_TRUE(l.Generar());
  ASSERT_EQ(exportados.size(), 1u);
  EXPECT_EQ(exportados[0].first, "2021_ZERORIVU_" + FrmExportPDFLogica::Mes(QDate::currentDate()) + ".pdf");
  EXPECT_EQ(exportados[0].second.size(), 2);
  EXPECT_TRUE(s.registro().contains("RCPT TO:<gestoria@x.es>"));
  EXPECT_EQ(registro("EmpCli"), (QStringList{"E7"}));  // what the history finds
  EXPECT_EQ(m.last().text, "Envío zerorivu realizado correctamente.");
}

TEST_F(Exportacion, ProtegidosTambienPorSmtp) {
  ServidorGuionado s(guion());
  smtp(s.puerto());
  factura(1, 7, "ACME", "acme@x.es");
  ini("Proteccion", "S");
  almacen->valores["ExportaDuderea/Password"] = "zz";
  ScriptedMessages m;
  m.allowUnscripted();
  abre(true);
  EXPECT_TRUE(l.Generar());
  const QByteArray r = s.registro();
  EXPECT_TRUE(r.contains("2021_1_FEB_B7_ACME.zip")) << r.toStdString();
  EXPECT_FALSE(r.contains("ACME.pdf\""));
  EXPECT_TRUE(registro("Adjuntos").value(0).endsWith(".zip"));
}

TEST_F(Exportacion, ProgramaDeCorreoDelEscritorio) {
  e.principal().execute("INSERT INTO ConfMail (Apli, CodUsu, CodEmp, Outlook, VisMsg, Portal) VALUES ('F','001',7,1,0,0)");
  factura(1, 7, "ACME", "acme@x.es;otra@x.es");
  QStringList argumentos;
  auto previo = GestionCorreo::Ganchos().EjecutaCliente;
  GestionCorreo::Ganchos().EjecutaCliente = [&](const QString&, const QStringList& a) {
    argumentos = a;
    return 0;
  };
  ScriptedMessages m;
  m.allowUnscripted();
  abre(true);
  EXPECT_TRUE(l.EnvioMapi);
  EXPECT_TRUE(l.Generar());
  GestionCorreo::Ganchos().EjecutaCliente = previo;
  EXPECT_TRUE(argumentos.contains("acme@x.es"));
  EXPECT_TRUE(argumentos.contains("otra@x.es"));
  EXPECT_TRUE(argumentos.contains("Adjuntamos\r\nsus documentos"));
  EXPECT_TRUE(QFile::exists(carpeta + "/2021_1_FEB_B7_ACME.pdf"));  // kept for the mail program
  EXPECT_EQ(registro("Estado"), (QStringList{"1"}));
}

// ---- the mail body ----------------------------------------------------------------------

TEST_F(Exportacion, CuerpoEnLaPlantilla) {
  const QString d = e.servidor.folder() + "/plantilla";
  QDir().mkpath(d + "/img");
  QImage(4, 4, QImage::Format_RGB32).save(d + "/img/logo.png");
  QImage(4, 4, QImage::Format_RGB32).save(d + "/pie.png");
  QFile(d + "/datos.txt").open(QIODevice::WriteOnly);
  auto plantilla = [&](const QByteArray& html) {
    QFile f(d + "/p.html");
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(html);
    return f.fileName();
  };
  l.p.TxtConteMail = "Hola\r\nadios";
  struct Caso {
    QByteArray html, esperado;
    int imagenes;
  };
  const Caso casos[] = {
      {"<BODY x><IMG src=\"img/logo.png\"><IMG src=\"pie.png\">fin",
       "<BODY x><IMG src=\"CID:logo.png\"><IMG src=\"CID:pie.png\"><p align=\"Justify\">Hola<br/>adios</p>fin", 2},
      {"<html>sin anclas</html>", "<html>sin anclas</html>", 0},
      {"<body><img src=\"pie.png\"></body>", "<body><img src=\"pie.png\"></body>", 0},
      {"<BODY><IMG src=\"datos.txt\">", "<BODY><IMG src=\"datos.txt\"><p align=\"Justify\">Hola<br/>adios</p>", 0},
  };
  for (const Caso& c : casos) {
    ClsCorreo correo;
    EXPECT_EQ(l.ComponeCuerpoHtml(correo, plantilla(c.html)).toUtf8(), c.esperado);
  }
  ClsCorreo correo;
  EXPECT_THROW(l.ComponeCuerpoHtml(correo, plantilla("<BODY><IMG src=\"falta.png\">")), TorRCom::Error);
  EXPECT_THROW(l.ComponeCuerpoHtml(correo, d + "/no.html"), TorRCom::Error);
}

TEST_F(Exportacion, EnviaMensajeSinDestinatarioNiRegistro) {
  ScriptedMessages m;
  EXPECT_FALSE(l.EnviaMensaje("   ", "x.pdf", true, "7"));
  EXPECT_TRUE(m.asked().empty());
  EXPECT_TRUE(registro("EmpCli").isEmpty());
}

TEST_F(Exportacion, AcuseYRespaldoPropio) {
  // The HTML sender fails, the program's own SMTP client gets it through.
  ServidorGuionado s(guion({{"MAIL", QJsonArray{"550 5.7.1 no", "250 2.0.0 OK"}}}));
  smtp(s.puerto());
  factura(1, 7, "ACME", "acme@x.es");
  ScriptedMessages m;
  m.allowUnscripted();
  abre(true);
  EXPECT_TRUE(l.Generar());
  EXPECT_EQ(s.registro().count("MAIL FROM"), 2);
  EXPECT_EQ(registro("Estado"), (QStringList{"1"}));
  EXPECT_TRUE(s.registro().contains("Disposition-Notification-To"));  // "Acuse" unset asks for it

  ini("Acuse", "N");
  e.bd().execute("DELETE FROM RegistroCorreo");
  ServidorGuionado t(guion());
  e.principal().execute("UPDATE ConfMail SET Puerto = ?", {QString::number(t.puerto())});
  EXPECT_TRUE(l.Generar());
  EXPECT_FALSE(t.registro().contains("Disposition-Notification-To"));
}

TEST_F(Exportacion, AjustesDelLanzadorConProgramaDeCorreo) {
  db::Connection tornal(MMain::ConexionComun);
  tornal.execute("INSERT INTO ConfMail (Apli, CodUsu, Outlook, VisMsg) VALUES ('G', '001', 1, 0)");
  factura(1, 7, "ACME", "acme@x.es");
  auto previo = GestionCorreo::Ganchos().EjecutaCliente;
  int codigo = 0;
  GestionCorreo::Ganchos().EjecutaCliente = [&](const QString&, const QStringList&) { return codigo; };
  ScriptedMessages m;
  m.allowUnscripted();
  abre(true);
  EXPECT_TRUE(l.Generar());
  codigo = 1;  // refused: still status 2 under the launcher's settings
  EXPECT_TRUE(l.Generar());
  GestionCorreo::Ganchos().EjecutaCliente = previo;
  EXPECT_EQ(registro("Estado"), (QStringList{"2", "2"}));
}

TEST_F(Exportacion, AlbaranesPorClienteConSuCasilla) {
  ServidorGuionado s(guion());
  smtp(s.puerto());
  e.bd().execute("CREATE TABLE PC01ExporAlb (Alb_cod INT, Alb_Fec DATETIME, Cli_cod INT, CliNom NVARCHAR(100), "
                 "Dir_email NVARCHAR(100), Fac_cod INT, fac_lin INT)");
  for (int n : {5, 6})
    e.bd().execute("INSERT INTO PC01ExporAlb VALUES (?, ?, 7, 'ACME', 'acme@x.es', ?, 1)", {n, QDate(2021, 6, 1), n});
  l.Origen = "A";
  l.Tabla = "PC01lisfac";  // the recorder reads Fac_cod of the report table
  ScriptedMessages m;
  m.allowUnscripted();
  abre(false);
  EXPECT_TRUE(l.p.ChkEnvMail);  // settings exist: delivery notes tick the box
  EXPECT_TRUE(l.Generar());
  ASSERT_EQ(exportados.size(), 2u);
  EXPECT_EQ(exportados[0].first, "2021_5_JUN_ACME.pdf");
  EXPECT_EQ(exportados[0].second, (QStringList{"5"}));
  EXPECT_EQ(s.registro().count("MAIL FROM"), 1);
  EXPECT_EQ(m.last().text, "Envío de Albaranes finalizado.");
}

TEST_F(Exportacion, TandaGrandeSinLimite) {
  ServidorGuionado s(guion());
  smtp(s.puerto());
  for (int n = 1; n <= 120; ++n) factura(n, 7, "ACME", "acme@x.es");
  ScriptedMessages m;
  m.allowUnscripted();
  abre(true);
  EXPECT_TRUE(l.Generar());
  EXPECT_EQ(s.registro().count("MAIL FROM"), 1);
  EXPECT_EQ(s.registro().count("Content-Disposition: attachment"), 120);
}

TEST_F(Exportacion, RecibosEnUnSoloDocumentoCopianSuTabla) {
  ServidorGuionado s(guion());
  smtp(s.puerto());
  db::Connection rak(e.servidor.connectionString("Rakoval"));
  rak.execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, Dir_Email) VALUES ('B1', 1, 'oficina@x.es')");
  e.principal().execute("INSERT INTO Empresas (emp_cod, emp_cif, emp_ndir) VALUES (7, 'B1', 1)");
  e.bd().execute("CREATE TABLE PC01lisRecEx (recibo INT, serie NVARCHAR(2), fecha DATETIME, clicod INT, "
                 "clinom NVARCHAR(50), cli_cod INT, Cli_nif NVARCHAR(20), dir_email NVARCHAR(100))");
  for (int n : {3, 4})
    e.bd().execute("INSERT INTO PC01lisRecEx VALUES (?, 'A', ?, 7, 'ACME', 7, 'B7', 'acme@x.es')", {n, QDate(2021, 2, 1)});
  l.Tabla = "PC01lisrec";
  int filas = -1;
  l.g.Exporta = [&](const QString& tabla, const QString&, const QString&, const QString& fichero) {
    filas = e.bd().query("SELECT COUNT(*) FROM " + tabla)->value(0).toInt();
    QFile f(fichero);
    return f.open(QIODevice::WriteOnly) && f.write("%PDF") == 4;
  };
  ScriptedMessages m;
  m.allowUnscripted();
  abre(true);
  l.EligeSalida(2);
  EXPECT_TRUE(l.Generar());
  EXPECT_EQ(filas, 2);
  EXPECT_TRUE(s.registro().contains("RCPT TO:<oficina@x.es>"));
  EXPECT_EQ(m.last().text, "Envío zerorivu realizado correctamente.");
}

// Two invoices of one client with one number in two series, in one month:
// each has its own file and both go in the message.
TEST_F(Exportacion, MismoNumeroEnDosSeriesNoCompartenFichero) {
  ServidorGuionado s(guion());
  smtp(s.puerto());
  factura(125, 7, "ACME", "acme@x.es", QDate(2021, 2, 3), 1, "A");
  factura(125, 7, "ACME", "acme@x.es", QDate(2021, 2, 9), 1, "B");
  factura(126, 7, "ACME", "acme@x.es", QDate(2021, 2, 9), 1, "B");
  ScriptedMessages m;
  m.allowUnscripted();
  abre(true);
  EXPECT_TRUE(l.Generar());
  ASSERT_EQ(exportados.size(), 3u);
  QStringList nombres;
  for (const auto& x : exportados) nombres << x.first;
  nombres.sort();
  EXPECT_EQ(nombres, (QStringList{"2021_126_FEB_B7_ACME.pdf", "2021_A-125_FEB_B7_ACME.pdf", "2021_B-125_FEB_B7_ACME.pdf"}));
  const QStringList adjuntos = registro("Adjuntos");
  ASSERT_EQ(adjuntos.size(), 1u);
  EXPECT_EQ(adjuntos[0].split(';').size(), 3);
  EXPECT_EQ(registro("Estado"), (QStringList{"1"}));
  // The message carries each document once, with its own content.
  const QByteArray r = s.registro();
  EXPECT_EQ(r.count("2021_A-125_FEB_B7_ACME.pdf\"") + r.count("2021_B-125_FEB_B7_ACME.pdf\""), 4);
  EXPECT_TRUE(r.contains(QByteArray("%PDF-1.4 125").toBase64()));
}

// The connection drops after the whole message reached the server: whether
// it answered or not, the message is never sent again by the own client.
TEST_F(Exportacion, UnMensajeEntregadoNoSeEnviaDosVeces) {
  struct Caso {
    QJsonValue fin;
    const char* estado;
    bool motivo;
  };
  const Caso casos[] = {{QJsonValue("250 2.0.0 OK queued"), "1", false}, {QJsonValue(QJsonValue::Null), "0", true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.estado);
    e.bd().execute("DELETE FROM RegistroCorreo");
    e.bd().execute("DELETE FROM PC01lisfacEx");
    QJsonObject g = guion({{"FIN", c.fin}});
    g["cerrar_tras_fin"] = true;
    ServidorGuionado s(g);
    e.principal().execute("DELETE FROM ConfMail");
    smtp(s.puerto());
    factura(1, 7, "ACME", "acme@x.es");
    ScriptedMessages m;
    m.allowUnscripted();
    abre(true);
    EXPECT_TRUE(l.Generar());
    EXPECT_EQ(s.registro().count("MAIL FROM"), 1);
    EXPECT_EQ(s.registro().count("\r\nDATA\r\n"), 1);
    EXPECT_EQ(registro("Estado"), (QStringList{c.estado}));
    if (c.motivo) {
      EXPECT_TRUE(registro("Motivo").value(0).contains("no se envía de nuevo")) << registro("Motivo").value(0).toStdString();
    }
  }
}

// A template's remote image stays a link and the message goes out.
TEST_F(Exportacion, ImagenRemotaDeLaPlantillaQuedaComoEnlace) {
  const QString d = e.servidor.folder() + "/plantilla";
  QDir().mkpath(d);
  QImage(4, 4, QImage::Format_RGB32).save(d + "/pie.png");
  QFile f(d + "/p.html");
  f.open(QIODevice::WriteOnly);
  f.write("<BODY><IMG src=\"https://www.ejemplo.es/logo.png\"><IMG src=\"pie.png\"><IMG src=\"HTTP://x.es/a.gif\">");
  f.close();
  l.p.TxtConteMail = "Hola";
  ClsCorreo correo;
  EXPECT_EQ(l.ComponeCuerpoHtml(correo, f.fileName()).toUtf8(),
            "<BODY><IMG src=\"https://www.ejemplo.es/logo.png\"><IMG src=\"CID:pie.png\"><IMG src=\"HTTP://x.es/a.gif\">"
            "<p align=\"Justify\">Hola</p>");

  ServidorGuionado s(guion());
  smtp(s.puerto());
  Ficini::GrabarValorIni("ExportaDuderea", "7RutaPlantilla", f.fileName(), Configuracion::ZerorivuIni);
  factura(1, 7, "ACME", "acme@x.es");
  ScriptedMessages m;
  m.allowUnscripted();
  abre(true);
  EXPECT_TRUE(l.Generar());
  EXPECT_EQ(registro("Estado"), (QStringList{"1"}));
  EXPECT_EQ(s.registro().count("MAIL FROM"), 1);
  Ficini::GrabarValorIni("ExportaDuderea", "7RutaPlantilla", "", Configuracion::ZerorivuIni);
}

// A keyring that refuses: the password is asked once for the whole run, and
// the question says why.
TEST_F(Exportacion, PasswordPedidaUnaVezPorTanda) {
  ServidorGuionado s(guion());
  smtp(s.puerto());
  almacen->valores.clear();
  almacen->falla = true;
  for (int cli : {7, 8, 9}) factura(cli, cli, "CLIENTE", "c@x.es");
  ScriptedMessages m;
  m.allowUnscripted();
  m.text("c");
  abre(true);
  EXPECT_TRUE(l.Generar());
  int preguntas = 0;
  for (const auto& q : m.asked())
    if (q.text.startsWith("Contraseña de la cuenta de correo")) {
      ++preguntas;
      EXPECT_TRUE(q.text.contains("El almacén de claves no está disponible")) << q.text.toStdString();
    }
  EXPECT_EQ(preguntas, 1);
  EXPECT_EQ(registro("Estado"), (QStringList{"1", "1", "1"}));
  almacen->falla = false;
}

// Cancelling the password question stops the mailing through that account:
// nothing reaches the server, no second question in the same mailing, and the
// history says why each message did not go.
TEST_F(Exportacion, PasswordCanceladaNoEnviaNada) {
  ServidorGuionado s(guion());
  smtp(s.puerto());
  almacen->valores.clear();
  for (int cli : {7, 8}) factura(cli, cli, "CLIENTE", "c@x.es");
  ScriptedMessages m;
  m.allowUnscripted();
  m.cancel();
  abre(true);
  l.Generar();
  int preguntas = 0;
  for (const auto& q : m.asked()) preguntas += q.text.startsWith("Contraseña de la cuenta de correo");
  EXPECT_EQ(preguntas, 1);
  EXPECT_FALSE(s.registro().contains("[CONEXION]")) << s.registro().toStdString();
  EXPECT_EQ(registro("Estado"), (QStringList{"0", "0"}));
  EXPECT_EQ(registro("Motivo"), (QStringList{GestionCorreo::kSinPassword, GestionCorreo::kSinPassword}));
}

// The office relay: settings saved on a desktop without a key store, with the
// user box empty, send through a server that offers neither AUTH nor TLS and
// ask no password. Then a user and a password, kept in the settings' own
// scrambled form (said once), go to a server that offers both: the password
// only over TLS, the server taking nothing else.
TEST_F(Exportacion, SinLoginPorElReleDeLaOficinaYConLoginSoloCifrado) {
  almacen->sinAlmacen = true;
  correo::PonArchivosCA({pruebas_correo::certificado().cert});
  const auto rele = pruebas_correo::ServidorEstandar::SinLoginNiTls();
  ASSERT_GT(rele->puerto(), 0);
  ScriptedMessages m;
  m.allowUnscripted();
  {
    FrmConfMailLogica conf;
    conf.CodEmp = 7;
    conf.p = {2, false, "ventas@x.es", "127.0.0.1", QString::number(rele->puerto()), false, "", ""};
    ASSERT_TRUE(conf.Graba());
  }
  EXPECT_TRUE(m.asked().empty());
  factura(30, 7, "ACME", "acme@x.es");
  abre(true);
  EXPECT_TRUE(l.Generar());
  for (const auto& q : m.asked()) EXPECT_FALSE(q.text.startsWith("Contraseña")) << q.text.toStdString();
  EXPECT_TRUE(QFile::exists(rele->carpeta() + "/mensaje1.eml"));
  EXPECT_EQ(registro("Estado"), QStringList{"1"});

  pruebas_correo::ServidorEstandar cifrado(QStringLiteral("u"), QStringLiteral("c"));
  ASSERT_GT(cifrado.puerto(), 0);
  m.clear();
  {
    FrmConfMailLogica conf;
    conf.CodEmp = 7;
    conf.Carga();
    conf.p.TxtPto = QString::number(cifrado.puerto());
    conf.p.Txtusu = "u";
    conf.p.TxtPass = "c";
    ASSERT_TRUE(conf.Graba());
  }
  ASSERT_EQ(m.asked().size(), 1u);
  EXPECT_TRUE(m.last().text.startsWith("No se ha podido guardar la contraseña en el almacén de claves del sistema"));
  EXPECT_EQ(e.principal().query("SELECT Password FROM ConfMail WHERE CodEmp = 7")->value(0).toString(),
            ModEncrP::Encripta("c"));
  m.clear();
  e.bd().execute("DELETE FROM PC01lisfacEx");
  factura(31, 8, "BETA", "beta@x.es");
  abre(true);
  EXPECT_TRUE(l.Generar());
  for (const auto& q : m.asked()) EXPECT_FALSE(q.text.startsWith("Contraseña")) << q.text.toStdString();
  EXPECT_TRUE(QFile::exists(cifrado.carpeta() + "/mensaje1.eml"));
  EXPECT_EQ(registro("Estado"), (QStringList{"1", "1"}));
  correo::PonArchivosCA({});
}
