// Mail dispatch: the settings lookup, the buffer, the protection of PDFs, the
// hand-over to the desktop's mail program and the sent-mail log; and the
// mail account settings window's logic. On both engines.
#include "mail/GestionCorreo.h"
#include "mail/ventanas/FrmConfMail.h"
#include "mail/ventanas/AyudaCorreo.h"
#include "ini/Ficini.h"
#include "foundation/TorRCom.h"
#include "paths/Paths.h"
#include "secretos/Secretos.h"
#include "startup/Configuracion.h"
#include "startup/ModEncrP.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QWidget>
#include <QApplication>
#include <QKeyEvent>
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

using testing_support::ScriptedMessages;
namespace gc = GestionCorreo;

namespace {

struct Correo : ::testing::Test {
  empresa_prueba::Empresa e;
  std::shared_ptr<secretos::AlmacenMemoria> almacen = std::make_shared<secretos::AlmacenMemoria>();
  Correo() {
    secretos::PonAlmacen(almacen);
    gc::OlvidaTecleadas();
  }
  ~Correo() override { secretos::PonAlmacen(nullptr); }

  db::Connection& empresas() { return e.principal(); }
  db::Connection tornal{MMain::ConexionComun};
  void propia(int codEmp, const QVariant& email, int outlook, int visMsg, int portal, const QString& pass = {}) {
    empresas().execute("INSERT INTO ConfMail (Apli, CodUsu, CodEmp, Email, Smtp, Puerto, Ssl, Usuario, Password, "
                       "Outlook, VisMsg, Portal) VALUES ('F', '001', ?, ?, ' smtp.x.es ', '587', 1, ' yo ', ?, ?, ?, ?)",
                       {codEmp, email, pass, outlook, visMsg, portal});
  }
  void lanzador(const QVariant& email, int outlook, int visMsg = 0) {
    tornal.execute("INSERT INTO ConfMail (Apli, CodUsu, Email, Smtp, Puerto, Ssl, Usuario, Password, Outlook, VisMsg, "
                   "Portal) VALUES ('G', '001', ?, 'smtp.g.es', 25, 0, 'g', ?, ?, ?, 0)",
                   {email, ModEncrP::Encripta("clave-g"), outlook, visMsg});
  }
  gc::ConfiguracionCorreo lee(std::int16_t emp = 7) { return gc::LeeConfiguracionCorreo(MMain::ConexionEmpresas, emp); }
  // Company 7's settings saved by one window, and another window that
  // loaded them.
  FrmConfMailLogica guardadaYLeida(const FrmConfMailLogica::Pantalla& p) {
    FrmConfMailLogica l;
    l.CodEmp = 7;
    l.p = p;
    EXPECT_TRUE(l.Graba());
    FrmConfMailLogica v;
    v.CodEmp = 7;
    v.Carga();
    return v;
  }
};

QByteArray leeZip(const QString& zip, const QString& password, QString* nombre = nullptr) {
  archive* a = archive_read_new();
  archive_read_support_format_zip(a);
  archive_read_add_passphrase(a, password.toUtf8().constData());
  QByteArray datos;
  if (archive_read_open_filename(a, QFile::encodeName(zip).constData(), 10240) == ARCHIVE_OK) {
    archive_entry* e = nullptr;
    if (archive_read_next_header(a, &e) == ARCHIVE_OK) {
      if (nombre) *nombre = QString::fromUtf8(archive_entry_pathname(e));
      char buf[4096];
      la_ssize_t n;
      while ((n = archive_read_data(a, buf, sizeof buf)) > 0) datos.append(buf, n);
      if (n < 0) datos = "ERROR";
    }
  }
  archive_read_free(a);
  return datos;
}

}  // namespace

TEST_F(Correo, TipoDeLaConfiguracion) {
  EXPECT_EQ(lee().Tipo, 0);  // nothing anywhere

  lanzador("g@x.es", 1, 1);  // no own row, launcher: mail program
  auto c = lee();
  EXPECT_EQ(c.Tipo, 3);
  EXPECT_TRUE(c.Outlook);
  EXPECT_TRUE(c.VisMsg);
  tornal.execute("DELETE FROM ConfMail");
  lanzador(" g@x.es ", 0);  // launcher with an address: its SMTP fields, password read
  c = lee();
  EXPECT_EQ(c.Tipo, 3);
  EXPECT_FALSE(c.Outlook);
  EXPECT_EQ(c.Email, "g@x.es");
  EXPECT_EQ(c.Password, "clave-g");
  tornal.execute("DELETE FROM ConfMail");
  lanzador(QString(), 0);  // launcher row with neither
  EXPECT_EQ(lee().Tipo, 0);
  tornal.execute("DELETE FROM ConfMail");

  propia(7, "a@b.es", 0, 0, 1);  // own row Portal, no launcher row: 3, empty
  c = lee();
  EXPECT_EQ(c.Tipo, 3);
  EXPECT_TRUE(c.Email.isEmpty());
  EXPECT_TRUE(c.Smtp.isEmpty());
  empresas().execute("DELETE FROM ConfMail");

  propia(7, QVariant(), 1, 1, 0);  // own row: mail program
  c = lee();
  EXPECT_EQ(c.Tipo, 1);
  EXPECT_FALSE(c.Outlook);
  EXPECT_TRUE(c.VisMsg);
  empresas().execute("DELETE FROM ConfMail");

  almacen->valores[gc::ClavePassword(MMain::ConexionEmpresas, "001", 7)] = "p";
  propia(7, "   ", 0, 0, 0);  // blanks count as an address
  c = lee();
  EXPECT_EQ(c.Tipo, 2);
  EXPECT_EQ(c.Email, "");
  EXPECT_EQ(c.Smtp, "smtp.x.es");
  EXPECT_EQ(c.Usuario, "yo");
  EXPECT_EQ(c.Puerto, 587);
  EXPECT_TRUE(c.Ssl);
  empresas().execute("DELETE FROM ConfMail");
  propia(7, QVariant(), 0, 0, 0);  // null address
  EXPECT_EQ(lee().Tipo, 0);
  empresas().execute("DELETE FROM ConfMail");

  propia(3, QVariant(), 1, 0, 0);  // company 0: the user's first row, any company
  EXPECT_EQ(lee(0).Tipo, 1);
  EXPECT_EQ(lee(7).Tipo, 0);
}

TEST_F(Correo, PasswordAntiguaPasaAlAlmacenYSePideUnaVez) {
  propia(7, "a@b.es", 0, 0, 0, ModEncrP::Encripta("se'creta"));
  const QString clave = gc::ClavePassword(MMain::ConexionEmpresas, "001", 7);
  EXPECT_EQ(lee().Password, "se'creta");
  EXPECT_EQ(almacen->valores.value(clave), "se'creta");
  EXPECT_EQ(e.principal().query("SELECT Password FROM ConfMail")->value(0).toString(), "");
  EXPECT_EQ(lee().Password, "se'creta");  // from the store now

  almacen->valores.clear();  // another workstation: asked once, masked
  ScriptedMessages m;
  m.text("otra");
  EXPECT_EQ(lee().Password, "otra");
  ASSERT_EQ(m.asked().size(), 1u);
  EXPECT_TRUE(m.last().password);
  EXPECT_EQ(lee().Password, "otra");
  EXPECT_EQ(m.asked().size(), 1u);
  EXPECT_FALSE(m.last().text.contains("otra"));
}

TEST_F(Correo, EmpresaSoloSeLee) {
  db::Connection rak(e.servidor.connectionString("Rakoval"));
  rak.execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, Dir_Email) VALUES ('B1', 1, ' emp@x.es ')");
  e.principal().execute("INSERT INTO Empresas (emp_cod, emp_cif, emp_ndir, Emp_Smtp, Emp_PtoMail, Emp_UsuMail, "
                        "Emp_PassMail) VALUES (7, 'B1', 1, 'smtp.e.es', 587, 'u', ?)",
                        {ModEncrP::Encripta("pe")});
  auto c = gc::ConfiguracionCorreoEmpresa(MMain::ConexionEmpresas, 7);
  EXPECT_EQ(c.Tipo, 2);
  EXPECT_EQ(c.Email, "emp@x.es");
  EXPECT_EQ(c.Password, "pe");
  EXPECT_EQ(e.principal().query("SELECT Emp_PassMail FROM Empresas WHERE emp_cod = 7")->value(0).toString(),
            ModEncrP::Encripta("pe"));
  e.principal().execute("UPDATE Empresas SET Emp_UsuMail = NULL");
  c = gc::ConfiguracionCorreoEmpresa(MMain::ConexionEmpresas, 7);
  EXPECT_EQ(c.Tipo, 0);
  EXPECT_TRUE(c.Smtp.isEmpty());
}

TEST_F(Correo, AnadeAdjuntos) {
  struct Caso {
    QString texto;
    QStringList entradas;
  };
  const Caso casos[] = {{"a.pdf;b.pdf;", {"a.pdf", "b.pdf", ""}},
                        {"", {""}},
                        {" a.pdf ; b.pdf", {" a.pdf ", " b.pdf"}},
                        {"uno", {"uno"}}};
  for (const Caso& c : casos) {
    gc::InicializaCorreo();
    EXPECT_TRUE(gc::AnadeAdjuntos(c.texto));
    for (int i = 0; i < c.entradas.size(); ++i) EXPECT_EQ(gc::Adjuntos[size_t(i)], c.entradas[i]) << c.texto.toStdString();
    EXPECT_TRUE(gc::Adjuntos[size_t(c.entradas.size())].isEmpty());
  }
  gc::InicializaCorreo();
  QStringList muchas;
  for (int i = 0; i < 101; ++i) muchas << QString::number(i);
  ScriptedMessages m;
  m.button(1);
  EXPECT_FALSE(gc::AnadeAdjuntos(muchas.join(';')));
  EXPECT_EQ(gc::Adjuntos[99], "99");
  EXPECT_TRUE(m.last().text.startsWith("Error: 9."));
}

TEST_F(Correo, EntradaNoventaYNueveNoSeUsa) {
  gc::InicializaCorreo();
  for (int i = 0; i < 100; ++i) {
    gc::Destinatarios[size_t(i)] = QString("d%1@x.es").arg(i);
    gc::Adjuntos[size_t(i)] = QString("/f%1.pdf").arg(i);
  }
  const QStringList a = gc::ArgumentosCliente();
  EXPECT_TRUE(a.contains("d98@x.es"));
  EXPECT_FALSE(a.contains("d99@x.es"));
  EXPECT_EQ(a.count("--attach"), 99);
  // Separate arguments: a recipient that looks like an option stays an argument.
  gc::InicializaCorreo();
  gc::Destinatarios[0] = "a@x.es";
  gc::Asunto = "Factura; \"12\"";
  const QStringList b = gc::ArgumentosCliente();
  EXPECT_EQ(b, (QStringList{"--utf8", "--subject", "Factura; \"12\"", "--body", " ", "a@x.es"}));
}

TEST_F(Correo, EntregaAlProgramaDeCorreoSegunSuCodigo) {
  auto previo = gc::Ganchos().EjecutaCliente;
  QString programa;
  int codigo = 0;
  gc::Ganchos().EjecutaCliente = [&](const QString& p, const QStringList&) {
    programa = p;
    return codigo;
  };
  gc::InicializaCorreo();
  gc::Destinatarios[0] = "a@x.es";
  EXPECT_TRUE(gc::EnvioOutlook({}));
  EXPECT_EQ(programa, "xdg-email");
  codigo = 3;
  ScriptedMessages m;
  m.button(1);
  EXPECT_FALSE(gc::EnvioOutlook({}));
  EXPECT_EQ(m.count(seam::Request::Kind::Message), 1);
  gc::Ganchos().EjecutaCliente = previo;
}

TEST_F(Correo, ProteccionEmpaquetaEnZipAes) {
  const QString carpeta = e.servidor.folder();
  auto pdf = [&](const QString& n) {
    QFile f(carpeta + "/" + n);
    f.open(QIODevice::WriteOnly);
    f.write("%PDF-1.4 " + n.toUtf8());
    return f.fileName();
  };
  const QString a = pdf("F1.pdf"), b = pdf("F2.pdf");
  EXPECT_EQ(gc::RutaArchivo("/datos.pdf/F1.pdf"), "/datos.pdf/F1.zip");
  // Off: nothing changes.
  gc::InicializaCorreo();
  gc::AnadeAdjuntos(a + ";" + b);
  EXPECT_TRUE(gc::ComprimeAdjuntos());
  EXPECT_EQ(gc::Adjuntos[0], a);
  // On with a password: each PDF into its archive beside it.
  Ficini::GrabarValorIni("ExportaDuderea", "Proteccion", "S", Configuracion::ZerorivuIni);
  almacen->valores["ExportaDuderea/Password"] = "c1ave";
  gc::InicializaCorreo();
  gc::AnadeAdjuntos(a + ";" + b);
  EXPECT_TRUE(gc::ComprimeAdjuntos());
  EXPECT_EQ(gc::Adjuntos[0], carpeta + "/F1.zip");
  EXPECT_EQ(gc::Adjuntos[1], carpeta + "/F2.zip");
  QString nombre;
  EXPECT_EQ(leeZip(gc::Adjuntos[0], "c1ave", &nombre), "%PDF-1.4 F1.pdf");
  EXPECT_EQ(nombre, "F1.pdf");
  EXPECT_NE(leeZip(gc::Adjuntos[0], "otra"), "%PDF-1.4 F1.pdf");
  QFile z(gc::Adjuntos[1]);
  z.open(QIODevice::ReadOnly);
  EXPECT_FALSE(z.readAll().contains("PDF-1.4"));  // not stored in clear
  // A file that cannot be packed: the entry stays, the message must not go.
  gc::InicializaCorreo();
  gc::AnadeAdjuntos(carpeta + "/falta.pdf");
  ScriptedMessages m;
  m.button(1);
  EXPECT_FALSE(gc::ComprimeAdjuntos());
  EXPECT_EQ(gc::Adjuntos[0], carpeta + "/falta.pdf");
  EXPECT_FALSE(QFile::exists(carpeta + "/falta.zip"));
  EXPECT_FALSE(m.last().text.contains("c1ave"));
}

TEST_F(Correo, RegistroConLimitesYComillas) {
  ClsCorreo c;
  c.Para = QString(300, 'p');
  c.Asunto = "L'" + QString(98, 'a');
  c.Adjuntos = QString(2100, 'x');
  MMain::NomEquipo = QString(60, 'e');
  gc::GrabaRegistroCorreo("7", 1, false, &c, {}, MMain::ConexionEmpresa);
  auto rs = e.bd().query("SELECT Para, Asunto, Adjuntos, Usuario, Estado, EmpCli FROM RegistroCorreo");
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->value("Para").toString().size(), 250);
  EXPECT_EQ(rs->value("Asunto").toString(), c.Asunto.left(64));
  EXPECT_EQ(rs->value("Adjuntos").toString().size(), 2000);
  EXPECT_EQ(rs->value("Usuario").toString(), QString(50, 'E'));
  EXPECT_EQ(rs->value("Estado").toInt(), 1);
  EXPECT_EQ(rs->value("EmpCli").toString(), "7");
  MMain::NomEquipo.clear();
}

// ---- the settings window ---------------------------------------------------------

TEST_F(Correo, ConfMailComprobacionesEnOrden) {
  FrmConfMailLogica l;
  l.CodEmp = 7;
  l.p.OpcMail = 2;
  ScriptedMessages m;
  const std::pair<QString*, const char*> pasos[] = {
      {&l.p.TxtMail, "Debe cubrir la dirección de Email"},
      {&l.p.TxtSmtp, "Debe cubrir el servidor SMTP"},
      {&l.p.TxtPto, "Debe cubrir el puerto del servidor SMTP"},
      // a password without user: the user is asked for
      {&l.p.TxtPass, nullptr},
      {&l.p.Txtusu, "Debe cubrir el nombre de usuario de la cuenta de correo"}};
  for (const auto& [campo, texto] : pasos) {
    if (texto) {
      m.button(1);
      EXPECT_FALSE(l.Graba());
      EXPECT_EQ(m.last().text, QString::fromUtf8(texto));
    }
    *campo = " ";  // blanks count as content
  }
  // a user without password: the password is asked for
  l.p.TxtPass.clear();
  m.button(1);
  EXPECT_FALSE(l.Graba());
  EXPECT_EQ(m.last().text, "Debe cubrir la contraseña de la cuenta de correo");
  EXPECT_EQ(e.principal().query("SELECT COUNT(*) FROM ConfMail")->value(0).toInt(), 0);
  l.p.OpcMail = 1;
  EXPECT_TRUE(l.ValidaDatos().isEmpty());
}

TEST_F(Correo, ConfMailGrabaCambiaYBorra) {
  FrmConfMailLogica l;
  l.CodEmp = 7;
  l.p = {2, true, "yo@gmail.com", "", "", false, "yo", "pa'ss"};
  EXPECT_TRUE(l.AplicaPreset());
  EXPECT_EQ(l.p.TxtPto, "465");
  EXPECT_TRUE(l.p.ChkSsl);
  ASSERT_TRUE(l.Graba());
  auto fila = [&] { return e.principal().query("SELECT * FROM ConfMail WHERE Apli = 'F' AND CodUsu = '001' AND CodEmp = 7"); };
  auto rs = fila();
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->value("Password").toString(), "");
  EXPECT_EQ(rs->value("VisMsg").toInt(), 0);
  EXPECT_EQ(almacen->valores.value(gc::ClavePassword(MMain::ConexionEmpresas, "001", 7)), "pa'ss");
  rs.reset();

  FrmConfMailLogica otra;  // reopened: the SMTP account, password from the store
  otra.CodEmp = 7;
  otra.Carga();
  EXPECT_EQ(otra.p.OpcMail, 2);
  EXPECT_EQ(otra.p.TxtSmtp, "smtp.gmail.com");
  EXPECT_EQ(otra.p.TxtPass, "pa'ss");

  otra.p.OpcMail = 1;  // to the mail program, preview off
  otra.p.ChkVisMsg = false;
  ASSERT_TRUE(otra.Graba());
  rs = fila();
  EXPECT_EQ(rs->value("Outlook").toInt(), 1);
  EXPECT_EQ(rs->value("Ssl").toInt(), 0);
  EXPECT_EQ(rs->value("VisMsg").toInt(), 0);
  EXPECT_TRUE(TorRCom::TextoNoNulo(rs->value("Smtp")).isEmpty());
  rs.reset();
  EXPECT_FALSE(almacen->valores.contains(gc::ClavePassword(MMain::ConexionEmpresas, "001", 7)));
  EXPECT_EQ(e.principal().query("SELECT COUNT(*) FROM ConfMail")->value(0).toInt(), 1);

  otra.p.OpcMail = 0;
  ASSERT_TRUE(otra.Graba());
  EXPECT_EQ(e.principal().query("SELECT COUNT(*) FROM ConfMail")->value(0).toInt(), 0);

  FrmConfMailLogica y;
  y.p.TxtMail = "x@yahoo.es";
  y.p.ChkSsl = true;
  EXPECT_TRUE(y.AplicaPreset());
  EXPECT_EQ(y.p.TxtPto, "25");
  EXPECT_FALSE(y.p.ChkSsl);
  y.p.TxtMail = "x@GMAIL.COM";  // case-sensitive: nothing changes
  y.p.TxtPto = "1";
  EXPECT_FALSE(y.AplicaPreset());
}

// A store that refuses the password: the settings save all the same, the
// password in the row in the settings' scrambled form, read back from there.
TEST_F(Correo, ConfMailAlmacenQueFallaGuardaLaClaveCifradaEnLaFila) {
  almacen->falla = true;
  FrmConfMailLogica l;
  l.CodEmp = 7;
  l.p = {2, false, "a@b.es", "s", "25", false, "u", "p"};
  ScriptedMessages m;
  m.button(1);
  EXPECT_TRUE(l.Graba());
  EXPECT_TRUE(m.last().text.contains("Se guarda en la configuración del correo")) << m.last().text.toStdString();
  EXPECT_EQ(e.principal().query("SELECT Password FROM ConfMail")->value(0).toString(), ModEncrP::Encripta("p"));
  const auto c = lee();
  EXPECT_EQ(c.Password, "p");
  EXPECT_FALSE(c.SinPassword);
  // The port: five digits, within the ports there are.
  l.p.TxtPto = "70000";
  m.button(1);
  EXPECT_EQ(l.ValidaDatos(), "TxtPto");
  EXPECT_EQ(m.last().text, "El puerto del servidor SMTP debe estar entre 1 y 65535");
  l.p.TxtPto = "8025";
  EXPECT_TRUE(l.ValidaDatos().isEmpty());
}

// A save refused because another workstation changed the same setting
// meanwhile leaves the stored password as it was too.
TEST_F(Correo, ConfMailRechazadaDejaLaClaveComoEstaba) {
  const QString clave = gc::ClavePassword(MMain::ConexionEmpresas, "001", 7);
  FrmConfMailLogica v = guardadaYLeida({2, false, "a@b.es", "smtp.b.es", "25", false, "u", "vieja"});
  e.principal().execute("UPDATE ConfMail SET Smtp = 'smtp.otro.es' WHERE CodEmp = 7");
  v.p.TxtSmtp = "smtp.mio.es";
  v.p.TxtPass = "nueva";
  ScriptedMessages m;
  m.allowUnscripted();
  EXPECT_FALSE(v.Graba());
  ASSERT_FALSE(m.asked().empty());
  EXPECT_TRUE(m.last().text.contains("modificado por otro usuario")) << m.last().text.toStdString();
  EXPECT_EQ(almacen->valores.value(clave), "vieja");
  EXPECT_EQ(e.principal().query("SELECT Smtp FROM ConfMail WHERE CodEmp = 7")->value(0).toString(), "smtp.otro.es");
}

// After a refusal the window compares with the row as stored then: the
// boxes it did not change show what the other workstation stored, and a
// second save writes what was typed here and keeps the rest.
TEST_F(Correo, ConfMailTrasUnRechazoSigueDesdeLaFilaGuardada) {
  FrmConfMailLogica v = guardadaYLeida({2, false, "a@b.es", "smtp.b.es", "25", false, "u", "clave"});
  e.principal().execute("UPDATE ConfMail SET Smtp = 'smtp.otro.es', Usuario = 'otro' WHERE CodEmp = 7");
  v.p.TxtSmtp = "smtp.mio.es";
  v.p.TxtPto = "587";
  ScriptedMessages m;
  m.allowUnscripted();
  EXPECT_FALSE(v.Graba());
  EXPECT_EQ(v.p.TxtSmtp, "smtp.mio.es");
  EXPECT_EQ(v.p.TxtPto, "587");
  EXPECT_EQ(v.p.Txtusu, "otro");
  EXPECT_TRUE(v.Graba());
  auto rs = e.principal().query("SELECT Smtp, Puerto, Usuario FROM ConfMail WHERE CodEmp = 7");
  EXPECT_EQ(rs->value(0).toString().trimmed(), "smtp.mio.es");
  EXPECT_EQ(rs->value(1).toString().trimmed(), "587");
  EXPECT_EQ(rs->value(2).toString().trimmed(), "otro");
  rs.reset();
  // A row created meanwhile: refused once, then this window's settings.
  e.principal().execute("DELETE FROM ConfMail");
  FrmConfMailLogica n;
  n.CodEmp = 7;
  n.Carga();
  e.principal().execute("INSERT INTO ConfMail (Apli, CodUsu, CodEmp, Email, Smtp, Puerto, Ssl, Usuario, Password, "
                        "Outlook, VisMsg, Portal) VALUES ('F', '001', 7, 'otro@b.es', 'smtp.otro.es', 25, 0, 'otro', "
                        "'', 0, 0, 0)");
  n.p = {2, false, "yo@b.es", "smtp.yo.es", "465", true, "yo", "clave"};
  EXPECT_FALSE(n.Graba());
  EXPECT_TRUE(n.Graba());
  EXPECT_EQ(e.principal().query("SELECT Email FROM ConfMail WHERE CodEmp = 7")->value(0).toString().trimmed(),
            "yo@b.es");
  EXPECT_EQ(e.principal().query("SELECT COUNT(*) FROM ConfMail")->value(0).toInt(), 1);
}

// A desktop without keyring: the settings that keep no password save; a
// server that needs no login takes neither user nor password; a password
// to keep is refused with the store's own words, which say what to install.
TEST_F(Correo, ConfMailSinAlmacenDeClaves) {
  almacen->sinAlmacen = true;
  const auto filas = [&] { return e.principal().query("SELECT COUNT(*) FROM ConfMail")->value(0).toInt(); };
  ScriptedMessages m;
  m.allowUnscripted();
  FrmConfMailLogica l;
  l.CodEmp = 7;
  l.p = {1, true, "", "", "", false, "", ""};
  EXPECT_TRUE(l.Graba());
  EXPECT_EQ(filas(), 1);
  l.p = {2, false, "a@b.es", "127.0.0.1", "25", false, "", ""};
  EXPECT_TRUE(l.ValidaDatos().isEmpty());
  EXPECT_TRUE(l.Graba());
  EXPECT_TRUE(m.asked().empty());
  auto rs = e.principal().query("SELECT Smtp, Usuario FROM ConfMail");
  EXPECT_EQ(rs->value(0).toString(), "127.0.0.1");
  EXPECT_TRUE(TorRCom::TextoNoNulo(rs->value(1)).isEmpty());
  rs.reset();
  // A user without password is still asked for it.
  l.p = {2, false, "a@b.es", "127.0.0.1", "25", false, "u", ""};
  EXPECT_EQ(l.ValidaDatos(), "TxtPass");
  l.p = {2, false, "a@b.es", "127.0.0.1", "587", false, "u", "p"};
  EXPECT_TRUE(l.Graba());
  ASSERT_FALSE(m.asked().empty());
  EXPECT_TRUE(m.last().text.contains("Instale gnome-keyring")) << m.last().text.toStdString();
  EXPECT_EQ(e.principal().query("SELECT Puerto FROM ConfMail")->value(0).toString().trimmed(), "587");
  // Without a user no password is asked when mail goes.
  l.p = {2, false, "a@b.es", "127.0.0.1", "25", false, "", ""};
  EXPECT_TRUE(l.Graba());
  m.clear();
  const auto c = lee();
  EXPECT_EQ(c.Tipo, 2);
  EXPECT_TRUE(c.Password.isEmpty());
  EXPECT_FALSE(c.SinPassword);
  EXPECT_TRUE(m.asked().empty());
}

TEST_F(Correo, VentanaConfMail) {
  propia(7, QVariant(), 1, 1, 0);
  FrmConfMail v(7);
  v.show();
  EXPECT_EQ(v.OpcMail->currentIndex(), 1);
  EXPECT_TRUE(v.FOutlook->isVisible());
  EXPECT_FALSE(v.FConfManual->isVisible());
  EXPECT_TRUE(v.ChkVisMsg->isChecked());
  // Up on the preview box, as in the address box, goes back to the option.
  v.ChkVisMsg->setFocus();
  QKeyEvent arriba(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  QApplication::sendEvent(v.ChkVisMsg, &arriba);
  EXPECT_EQ(v.focusWidget(), v.OpcMail);
  v.OpcMail->setCurrentIndex(2);
  EXPECT_TRUE(v.FConfManual->isVisible());
  v.TxtPto->setText("8025");
  EXPECT_EQ(v.TxtPto->text(), "8025");
  v.TxtPto->setText("123456");
  EXPECT_EQ(v.TxtPto->text(), "12345");
  v.TxtMail->setText("yo@gmail.com");
  ASSERT_TRUE(v.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("frmconfmail.png")));
  // F1 in a field and on the window: the help of this window.
  QStringList ayudas;
  AyudaCorreo::Abre() = [&](QWidget* w) { ayudas << w->objectName(); };
  for (QWidget* o : std::initializer_list<QWidget*>{v.TxtMail, &v}) {
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(o, &f1);
  }
  AyudaCorreo::Abre() = nullptr;
  EXPECT_EQ(ayudas, QStringList({"FrmConfMail", "FrmConfMail"}));
}
