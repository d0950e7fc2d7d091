// The sent-mail history: filters by months and client codes (as numbers) or
// the company, the folder line and the attachment panel. On both engines.
#include "mail/GestionCorreo.h"
#include "mail/ventanas/FrmRegistroCorreo.h"
#include "mail/ventanas/AyudaCorreo.h"
#include "mail/ventanas/frmExportPDF.h"
#include "support/EmpresaPrueba.h"
#include "startup/ActBD.h"
#include "startup/ActualizaBD.h"
#include "startup/ClsActualiza.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "ui/grid/TnGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QDirIterator>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using testing_support::ScriptedMessages;

namespace {

struct Historico : ::testing::Test {
  empresa_prueba::Empresa e;
  FrmRegistroCorreoLogica l;
  Historico() {
    for (auto [fecha, empCli, estado] : std::initializer_list<std::tuple<QDate, const char*, int>>{
             {QDate(2021, 3, 10), "7", 1},
             {QDate(2021, 4, 2), "10000", 0},
             {QDate(2021, 4, 5), "E7", 2},
             {QDate(2021, 5, 1), "12", 1},
             {QDate(2020, 4, 1), "7", 1}})
      e.bd().execute("INSERT INTO RegistroCorreo (Fecha, EmpCli, Para, Asunto, Adjuntos, Estado, Usuario) VALUES "
                     "(?, ?, 'a@x.es', 'Asunto', ?, ?, 'PC01')",
                     {fecha, QString(empCli), "C:\\Exporta\\pdf\\a_1.pdf;C:\\Exporta\\pdf\\b_2.pdf", estado});
    l.Abre(2021, 3);
  }
  QStringList codigos() {
    db::Params v;
    const QString sql = l.Consulta(v);
    QStringList r;
    auto rs = e.bd().query(sql, v);
    for (; !rs->eof(); rs->moveNext()) r << rs->value("EmpCli").toString();
    return r;
  }
};

}  // namespace

TEST_F(Historico, MesesYClientesComoNumeros) {
  EXPECT_EQ(l.p.txtDato1, "0001");
  EXPECT_EQ(l.p.Label3, "Envío de Correos       Ejercicio 2021");
  l.p.txtMesI = "3";
  l.p.txtMesF = "5";
  EXPECT_EQ(codigos(), (QStringList{"12", "7"}));  // newest first; 10000 is outside 1..9999; no company row
  l.p.txtDato2 = "10000";
  EXPECT_EQ(codigos(), (QStringList{"12", "10000", "7"}));
  l.p.txtMesI = "5";
  l.p.txtMesF = "3";
  EXPECT_TRUE(codigos().isEmpty());
}

TEST_F(Historico, ModoEmpresa) {
  MMain::CodEmpresa = 7;
  l.CambiaModo(true);
  EXPECT_EQ(l.Modo, "E");
  EXPECT_FALSE(l.p.DatosHabilitados);
  EXPECT_EQ(l.p.txtDato1, "7");
  l.p.txtMesI = "1";
  l.p.txtMesF = "12";
  EXPECT_EQ(codigos(), (QStringList{"7"}));  // "E7" shown as 7
  EXPECT_EQ(FrmRegistroCorreoLogica::CodigoMostrado("E12"), "12");
  l.CambiaModo(false);
  EXPECT_TRUE(l.p.DatosHabilitados);
  EXPECT_EQ(l.p.Label1_0, "Cliente Inicial...................");
}

TEST_F(Historico, MesFueraDeRango) {
  ScriptedMessages m;
  for (const char* mal : {"0", "13", "x", ""}) {
    l.p.txtMesI = mal;
    m.button(1);
    EXPECT_EQ(l.ValidaMeses(), "txtMesI");
    EXPECT_EQ(m.last().text, "El mes tiene que ser del 1 al 12.");
  }
  l.p.txtMesI = "5";
  l.p.txtMesF = "3";
  EXPECT_TRUE(l.ValidaMeses().isEmpty());
}

TEST_F(Historico, CarpetaYAdjuntos) {
  const QString a = "c:\\Exporta\\pdf\\a_1.pdf;C:\\Exporta\\pdf\\b_2.pdf";
  EXPECT_EQ(FrmRegistroCorreoLogica::MensajeFila("PC01", a), "Usuario:PC01        Carpeta:C:\\EXPORTA\\PDF\\");
  EXPECT_EQ(FrmRegistroCorreoLogica::CarpetaDeRuta("c:\\x\\a.zip"), "");
  l.MuestraAdjuntos(a + ";;c:\\otra\\c.pdf;");
  EXPECT_TRUE(l.p.PicDesVisible);
  EXPECT_EQ(l.p.List1, (QStringList{"A_1.PDF", "B_2.PDF", "", "C.PDF"}));
  EXPECT_EQ(FrmRegistroCorreoLogica::TextoEstado(2), "Outlook");
}

TEST_F(Historico, Ventana) {
  ScriptedMessages m;
  FrmRegistroCorreo v(2021);
  v.show();
  v.txtMesI->setText("1");
  v.txtMesF->setText("12");
  ASSERT_TRUE(v.Consultar());
  EXPECT_TRUE(v.Grid->isEnabled());
  EXPECT_TRUE(v.Lblmensa->text().contains("Carpeta:C:\\EXPORTA\\PDF\\"));
  v.MuestraAdjuntos();
  EXPECT_TRUE(v.PicDes->isVisible());
  EXPECT_EQ(v.List1->count(), 2);
  EXPECT_FALSE(v.txtDato1->isEnabled());
  ASSERT_TRUE(v.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("frmregistrocorreo.png")));
  // F1 in a field and on the window: the help of this window.
  QStringList ayudas;
  AyudaCorreo::Abre() = [&](QWidget* w) { ayudas << w->objectName(); };
  for (QWidget* o : std::initializer_list<QWidget*>{v.txtMesI, &v}) {
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(o, &f1);
  }
  AyudaCorreo::Abre() = nullptr;
  EXPECT_EQ(ayudas, QStringList({"FrmRegistroCorreo", "FrmRegistroCorreo"}));
  v.CierraAdjuntos();
  EXPECT_TRUE(v.txtDato1->isEnabled());
  v.txtMesI->setText("5");
  v.txtMesF->setText("3");
  m.button(1);
  EXPECT_FALSE(v.Consultar());
  EXPECT_EQ(m.last().text, "No existen resultados en el periodo");
  EXPECT_FALSE(v.Grid->isEnabled());
}

TEST_F(Historico, VentanaDeExportacion) {
  ScriptedMessages m;
  m.allowUnscripted();
  frmExportPDF v;
  v.logica.Tabla = "PC01lisfac";
  v.logica.EnvioMail = true;
  v.Carga();
  v.show();
  EXPECT_EQ(v.windowTitle(), "Envío de zerorivu por E-Mail");
  EXPECT_FALSE(v.ChkEnvMail->isVisible());  // invoices by mail: mail on through EnvioMail alone
  EXPECT_TRUE(v.FraCorreo->isVisible());
  v.txtRutafic->setText("/tmp/exporta");
  v.TxtAsunMail->setText("Sus zerorivu");
  ASSERT_TRUE(v.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("frmexportpdf.png")));
}

// Every way of leaving the export window without exporting leaves "ESC":
// the title bar's close button as the exit button and Esc.
TEST_F(Historico, CerrarLaVentanaDeExportacionEsEsc) {
  ScriptedMessages m;
  m.allowUnscripted();
  for (int forma = 0; forma < 3; ++forma) {
    SCOPED_TRACE(forma);
    frmExportPDF v;
    v.logica.Tabla = "PC01lisfac";
    v.Carga();
    v.show();
    EXPECT_TRUE(v.logica.Tag.isEmpty());
    if (forma == 0) v.close();
    if (forma == 1) v.CmdSalir->click();
    if (forma == 2) {
      QKeyEvent esc(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
      QCoreApplication::sendEvent(&v, &esc);
    }
    EXPECT_EQ(v.logica.Tag, "ESC");
    EXPECT_FALSE(v.isVisible());
  }
}

// A failed mailing keeps why, in Spanish, and the history shows it.
TEST_F(Historico, MotivoDelFalloEnElHistorico) {
  e.bd().execute("INSERT INTO RegistroCorreo (Fecha, EmpCli, Para, Asunto, Adjuntos, Estado, Usuario, Motivo) VALUES "
                 "(?, '7', 'a@x.es', 'Asunto', '', 0, 'PC01', ?)",
                 {QDate(2021, 3, 20), QString::fromUtf8("El servidor de correo no ha respondido a tiempo.")});
  l.p.txtMesI = "3";
  l.p.txtMesF = "3";
  db::Params v;
  auto rs = e.bd().query(l.Consulta(v) , v);
  bool visto = false;
  for (; !rs->eof(); rs->moveNext())
    visto |= rs->value("Motivo").toString() == QString::fromUtf8("El servidor de correo no ha respondido a tiempo.");
  EXPECT_TRUE(visto);
}

// The reason column reaches a company database made before it through the
// update scripts shipped with the program, and a database that already has it
// goes through the same script untouched; nothing adds it while mail is sent.
TEST(RegistroCorreoActualiza, MotivoLlegaPorLosScriptsDeActualizacion) {
  for (const bool antigua : {true, false}) {
    SCOPED_TRACE(antigua ? "base anterior" : "base nueva");
    empresa_prueba::Empresa e;
    MMain::NomServidor = e.servidor.source();
    MMain::AutenSql = "N";
    MMain::RutaPrograma = e.raiz.path() + "/TNFAC21";
    const QString destino = MMain::RutaPrograma + "/actualiza/TnF";
    QDir().mkpath(destino);
    for (QDirIterator it(testing_support::sourceDir() + "/data/actualiza/TnF", QDir::Files); it.hasNext();) {
      it.next();
      QFile::copy(it.filePath(), destino + "/" + it.fileName());
    }
    if (antigua) {
      e.bd().execute("DROP TABLE RegistroCorreo");
      e.bd().execute("CREATE TABLE RegistroCorreo (Fecha DATETIME, EmpCli NVARCHAR(20), Para NVARCHAR(250), "
                     "Asunto NVARCHAR(64), Adjuntos NVARCHAR(2000), Estado INT, Usuario NVARCHAR(50))");
      e.bd().execute("INSERT INTO RegistroCorreo (Fecha, EmpCli, Estado) VALUES (?, '7', 1)", {QDate(2021, 3, 1)});
    }
    db::Connection r(e.servidor.connectionString("Rakoval"));
    r.execute("INSERT INTO Actualiza (version, Apli, emp) VALUES ('V0000007', 'F', '7')");
    const ClsActualiza::Paso previo = ClsActualiza::EstablecePaso(&ActBD::ActualizarVersion);
    ScriptedMessages m;
    ComunF::ActualizaBaseDatos(7, false);
    ClsActualiza::EstablecePaso(previo);
    EXPECT_TRUE(m.asked().empty());
    // Every script after V0000007 ran: the version is the newest shipped.
    QStringList scripts = QDir(destino).entryList({"V*.act"}, QDir::Files, QDir::Name);
    EXPECT_EQ(r.query("SELECT version FROM Actualiza WHERE Apli = 'F' AND emp = '7'")->value(0).toString(),
              QFileInfo(scripts.last()).baseName());
    bool conMotivo = false;
    for (const auto& col : e.bd().columns("RegistroCorreo")) conMotivo |= col.name.compare("Motivo", Qt::CaseInsensitive) == 0;
    EXPECT_TRUE(conMotivo);
    ClsCorreo correo;
    correo.Para = "a@x.es";
    correo.Motivo = QString::fromUtf8("El servidor de correo no ha respondido a tiempo.");
    GestionCorreo::GrabaRegistroCorreo("7", 0, false, &correo, {}, MMain::ConexionEmpresa);
    EXPECT_EQ(e.bd().query("SELECT Motivo FROM RegistroCorreo WHERE Estado = 0")->value(0).toString(), correo.Motivo);
    EXPECT_EQ(e.bd().query("SELECT COUNT(*) FROM RegistroCorreo")->value(0).toInt(), antigua ? 2 : 1);
    MMain::RutaPrograma.clear();
    MMain::NomServidor.clear();
  }
}

TEST_F(Historico, EnterEnElUltimoMesConsultaUnaVez) {
  ScriptedMessages m;
  FrmRegistroCorreo v(2021);
  v.show();
  v.txtMesI->setText("5");
  v.txtMesF->setText("3");
  m.button(1);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(v.txtMesF, &enter);
  EXPECT_EQ(m.count(seam::Request::Kind::Message), 1);  // "No existen resultados en el periodo", once
}
