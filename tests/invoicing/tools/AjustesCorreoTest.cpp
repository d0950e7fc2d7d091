// The mail settings of the workstation: the PDF export and mail options
// (defaults, the company's template and its fallback, Outlook, the password
// in the secret store and its move out of the INI file) and the texts of
// mailed electronic invoices ("\n" round trip, per company, Escape, the
// body limit).

#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "invoicing/tools/FrmEnvCor.h"
#include "invoicing/tools/FrmExportConfMail.h"
#include "paths/Paths.h"
#include "secretos/Secretos.h"
#include "startup/Configuracion.h"
#include "startup/ModEncrP.h"
#include "support/ScriptedMessages.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct AjustesCorreo : ::testing::Test {
  QTemporaryDir raiz;
  QString raizAnterior = paths::root();
  std::shared_ptr<secretos::AlmacenMemoria> almacen = std::make_shared<secretos::AlmacenMemoria>();
  testing_support::ScriptedMessages msg;

  void SetUp() override {
    paths::setRoot(raiz.path());
    QDir().mkpath(raiz.path() + "/tornalw");
    secretos::PonAlmacen(almacen);
    MMain::CodEmpresa = 12;
  }
  void TearDown() override {
    paths::setRoot(raizAnterior);
    secretos::PonAlmacen(std::make_shared<secretos::AlmacenMemoria>());
  }
  static QString ini(const QString& sec, const QString& clave) {
    return Ficini::LeerValorIni(sec, clave, Configuracion::ZerorivuIni);
  }
  static void pon(const QString& sec, const QString& clave, const QString& valor) {
    ASSERT_TRUE(Ficini::GrabarValorIni(sec, clave, valor, Configuracion::ZerorivuIni));
  }
  static QString fichero() { return paths::local(Configuracion::ZerorivuIni); }
  static QString foto(const char* nombre) { return QDir(QCoreApplication::applicationDirPath()).filePath(nombre); }
};

TEST_F(AjustesCorreo, ExportacionSinSeccionYPlantillaDeLaEmpresa) {
  {
    FrmExportConfMail f;
    f.Carga();
    EXPECT_TRUE(f.chkAcuse->isChecked());
    EXPECT_TRUE(f.chkIncCif->isChecked());
    EXPECT_TRUE(f.chkGenNoMail->isChecked());
    EXPECT_FALSE(f.chkPass->isChecked());
    EXPECT_TRUE(f.TxtPass->text().isEmpty());
    EXPECT_FALSE(f.TxtPass->isEnabled());
    EXPECT_TRUE(f.txtRutaPlantilla->isEnabled());
    f.show();
    ASSERT_TRUE(f.grab().save(foto("frmexportconfmail.png")));
  }
  // Company 12 without its own key shows the general one; saving writes it
  // under the company's key and leaves the general one alone.
  pon("ExportaDuderea", "RutaPlantilla", "C:\\plantillas\\general.html");
  pon("ExportaDuderea", "Acuse", "N");
  FrmExportConfMail f;
  f.Carga();
  EXPECT_FALSE(f.chkAcuse->isChecked());
  EXPECT_EQ(f.txtRutaPlantilla->text(), "C:\\plantillas\\general.html");
  msg.button(1);
  ASSERT_TRUE(f.Graba());
  EXPECT_EQ(msg.last().text, QString::fromUtf8("Configuración grabada correctamente."));
  EXPECT_EQ(msg.last().title, MMain::TituloAplicacion);
  EXPECT_EQ(ini("ExportaDuderea", "12RutaPlantilla"), "C:\\plantillas\\general.html");
  EXPECT_EQ(ini("ExportaDuderea", "Acuse"), "N");
  EXPECT_EQ(ini("ExportaDuderea", "Proteccion"), "N");
  EXPECT_EQ(ini("ExportaDuderea", "IncluirCIF"), "S");
  EXPECT_EQ(ini("ExportaDuderea", "GenNoMail"), "S");
  EXPECT_EQ(ini("ExportaDuderea", "RutaPlantilla"), "C:\\plantillas\\general.html");
  EXPECT_EQ(ExportaDuderea::RutaPlantilla(12), "C:\\plantillas\\general.html");
  pon("ExportaDuderea", "12RutaPlantilla", "C:\\p\\doce.html");
  EXPECT_EQ(ExportaDuderea::RutaPlantilla(12), "C:\\p\\doce.html");
  EXPECT_EQ(ExportaDuderea::RutaPlantilla(3), "C:\\plantillas\\general.html");

  // Through Outlook the template is not used: empty, disabled, saved empty.
  FrmExportConfMail o;
  o.Outlook = true;
  o.Carga();
  EXPECT_TRUE(o.txtRutaPlantilla->text().isEmpty());
  EXPECT_FALSE(o.txtRutaPlantilla->isEnabled());
  msg.button(1);
  ASSERT_TRUE(o.Graba());
  EXPECT_TRUE(Ficini::LeerValorIni("ExportaDuderea", "12RutaPlantilla", Configuracion::ZerorivuIni).isEmpty());
}

// The extra certificate-authority files are a setting of the window: what
// is typed is saved as "ArchivosCA" and shown again; through Outlook the
// field is off.
TEST_F(AjustesCorreo, CertificadosCaAdicionalesEnLosAjustes) {
  const QString ca = QStringLiteral("c:\\tornalw\\ca-oficina.pem; c:\\tornalw\\ca-otra.pem");
  {
    FrmExportConfMail f;
    f.Carga();
    ASSERT_TRUE(f.txtArchivosCA);
    EXPECT_TRUE(f.txtArchivosCA->isEnabled());
    EXPECT_TRUE(f.txtArchivosCA->text().isEmpty());
    f.txtArchivosCA->setText(ca);
    msg.button(1);
    ASSERT_TRUE(f.Graba());
  }
  EXPECT_EQ(ini("ExportaDuderea", "ArchivosCA"), ca);
  EXPECT_EQ(ExportaDuderea::ArchivosCA().size(), 2);
  FrmExportConfMail g;
  g.Carga();
  EXPECT_EQ(g.txtArchivosCA->text(), ca);
  FrmExportConfMail o;
  o.Outlook = true;
  o.Carga();
  EXPECT_FALSE(o.txtArchivosCA->isEnabled());
}

TEST_F(AjustesCorreo, DosVentanasAbiertasConservanLaPlantillaDeCadaEmpresa) {
  // Two windows on one file, for two companies: each save keeps the other's key.
  FrmExportConfMail doce;
  doce.Carga();
  MMain::CodEmpresa = 7;
  FrmExportConfMail siete;
  siete.Carga();
  siete.txtRutaPlantilla->setText("C:\\p\\siete.html");
  MMain::CodEmpresa = 12;
  doce.txtRutaPlantilla->setText("C:\\p\\doce.html");
  msg.button(1).button(1);
  ASSERT_TRUE(doce.Graba());
  MMain::CodEmpresa = 7;
  ASSERT_TRUE(siete.Graba());
  EXPECT_EQ(ExportaDuderea::RutaPlantilla(12), "C:\\p\\doce.html");
  EXPECT_EQ(ExportaDuderea::RutaPlantilla(7), "C:\\p\\siete.html");
}

TEST_F(AjustesCorreo, LaContrasenaVaAlAlmacenDeClaves) {
  FrmExportConfMail f;
  f.Carga();
  // Protection without a password: refused, the file untouched.
  f.chkPass->setChecked(true);
  EXPECT_TRUE(f.TxtPass->isEnabled());
  msg.button(1);
  EXPECT_FALSE(f.Graba());
  EXPECT_EQ(msg.last().text, QString::fromUtf8("Debe especificar una contraseña"));
  EXPECT_FALSE(QFile::exists(fichero()));

  // With one: the store keeps it, the INI file only a blank key.
  f.TxtPass->setText("s3creta");
  msg.button(1);
  ASSERT_TRUE(f.Graba());
  EXPECT_EQ(almacen->valores.value(ExportaDuderea::ClaveSecreto), "s3creta");
  EXPECT_EQ(ini("ExportaDuderea", "Proteccion"), "S");
  EXPECT_TRUE(ini("ExportaDuderea", "Password").isEmpty());
  QFile fi(fichero());
  ASSERT_TRUE(fi.open(QIODevice::ReadOnly));
  const QByteArray contenido = fi.readAll();
  EXPECT_FALSE(contenido.contains("s3creta"));
  EXPECT_FALSE(contenido.contains(ModEncrP::Encripta("s3creta").toLatin1()));
  EXPECT_TRUE(contenido.contains("Password="));
  fi.close();

  FrmExportConfMail g;
  g.Carga();
  EXPECT_TRUE(g.chkPass->isChecked());
  EXPECT_EQ(g.TxtPass->text(), "s3creta");
  EXPECT_EQ(g.TxtPass->echoMode(), QLineEdit::Password);
  // Unticking empties the field; saved: "N" and no secret kept.
  g.chkPass->setChecked(false);
  EXPECT_TRUE(g.TxtPass->text().isEmpty());
  EXPECT_FALSE(g.TxtPass->isEnabled());
  msg.button(1);
  ASSERT_TRUE(g.Graba());
  EXPECT_EQ(ini("ExportaDuderea", "Proteccion"), "N");
  EXPECT_FALSE(almacen->valores.contains(ExportaDuderea::ClaveSecreto));
  EXPECT_TRUE(ExportaDuderea::Password().isEmpty());
}

TEST_F(AjustesCorreo, ContrasenaAntiguaDelIniPasaAlAlmacenUnaVez) {
  pon("ExportaDuderea", "Proteccion", "S");
  pon("ExportaDuderea", "Password", ModEncrP::Encripta("vieja"));
  FrmExportConfMail f;
  f.Carga();
  EXPECT_EQ(f.TxtPass->text(), "vieja");
  EXPECT_EQ(almacen->valores.value(ExportaDuderea::ClaveSecreto), "vieja");
  EXPECT_TRUE(ini("ExportaDuderea", "Password").isEmpty());
  EXPECT_EQ(ExportaDuderea::Password(), "vieja");

  // A store that cannot be reached: the old value is still read and stays
  // in the file; saving reports the store and writes nothing.
  pon("ExportaDuderea", "Password", ModEncrP::Encripta("otra"));
  almacen->falla = true;
  EXPECT_EQ(ExportaDuderea::Password(), "otra");
  EXPECT_EQ(ini("ExportaDuderea", "Password"), ModEncrP::Encripta("otra"));
  f.chkAcuse->setChecked(false);
  msg.button(1);
  EXPECT_FALSE(f.Graba());
  EXPECT_TRUE(msg.last().text.startsWith(QString::fromUtf8("No se ha podido guardar la contraseña")));
  EXPECT_EQ(ini("ExportaDuderea", "Acuse"), "");
}

TEST_F(AjustesCorreo, TextosDelCorreoPorEmpresa) {
  // Nothing stored: empty texts, read receipt asked.
  {
    FrmEnvCor f;
    f.Carga();
    EXPECT_TRUE(f.Asunto().isEmpty());
    EXPECT_TRUE(f.Contenido().isEmpty());
    EXPECT_TRUE(f.Acuse());
    EXPECT_FALSE(f.Acepto);
  }
  // Two lines go as one value with "\n" and come back as two; a typed "\n"
  // comes back as a line break.
  FrmEnvCor f;
  f.Carga();
  f.TxtAsunMail->setText("Duderea *");
  f.TxtConteMail->setPlainText("Buenos días,\nadjuntamos C:\\new\\fichero");
  f.ChkAcuse->setChecked(false);
  f.show();
  ASSERT_TRUE(f.grab().save(foto("frmenvcor.png")));
  f.Aceptar();
  EXPECT_TRUE(f.Acepto);
  EXPECT_EQ(ini("Emp12", "CorreoAsun"), "Duderea *");
  EXPECT_EQ(ini("Emp12", "CorreoCont"), QString::fromUtf8("Buenos días,\\nadjuntamos C:\\new\\fichero"));
  EXPECT_EQ(ini("Emp12", "CorreoAcuse"), "N");
  EXPECT_EQ(f.Contenido(), QString::fromUtf8("Buenos días,\r\nadjuntamos C:\\new\\fichero"));

  FrmEnvCor g;
  g.Carga();
  EXPECT_EQ(g.Asunto(), "Duderea *");
  EXPECT_EQ(g.Contenido(), QString::fromUtf8("Buenos días,\r\nadjuntamos C:\r\new\\fichero"));
  EXPECT_FALSE(g.Acuse());

  // Another company keeps its own.
  MMain::CodEmpresa = 7;
  FrmEnvCor h;
  h.Carga();
  EXPECT_TRUE(h.Asunto().isEmpty());
  EXPECT_TRUE(h.Acuse());

  // Escape stores nothing and leaves Acepto false.
  MMain::CodEmpresa = 12;
  FrmEnvCor e;
  e.Carga();
  e.TxtAsunMail->setText("cambiado");
  QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(&e, &suelta);
  EXPECT_FALSE(e.Acepto);
  EXPECT_EQ(ini("Emp12", "CorreoAsun"), "Duderea *");
  EXPECT_TRUE(msg.asked().empty());
}

TEST_F(AjustesCorreo, ElCuerpoCabeEnUnValorDelIni) {
  const int limite = Ficini::TamanoBuffer - 1;
  EXPECT_TRUE(CorreoDudereas::Cabe(QString(limite, 'a')));
  EXPECT_FALSE(CorreoDudereas::Cabe(QString(limite + 1, 'a')));
  EXPECT_FALSE(CorreoDudereas::Cabe(QString(limite - 1, 'a') + "\n"));  // a break takes two

  FrmEnvCor f;
  f.Carga();
  f.TxtConteMail->setPlainText(QString(limite - 2, 'a'));
  f.TxtConteMail->moveCursor(QTextCursor::End);
  f.TxtConteMail->insertPlainText("\nbb");  // would need limit + 2
  EXPECT_EQ(f.TxtConteMail->toPlainText(), QString(limite - 2, 'a'));
  f.TxtConteMail->insertPlainText("b");
  f.Aceptar();
  const QString guardado = ini("Emp12", "CorreoCont");
  EXPECT_EQ(guardado.size(), limite - 1);
  EXPECT_EQ(CorreoDudereas::Lee(12).Contenido, QString(limite - 2, 'a') + "b");
}

}  // namespace
