// Delivery notes to PDF and by e-mail from the print dialog: notes saved
// through the window's logic are written into this workstation's export
// table and the export window runs over it, exporting one PDF per note and
// mailing each client's notes to the scripted SMTP server on 127.0.0.1.
#include "invoicing/albaranes/AlbaranPrueba.h"
#include "invoicing/albaranes/DialogosAlbaranLogica.h"
#include "invoicing/albaranes/ExportaAlbaranes.h"
#include "invoicing/albaranes/FrmAlbaran1Logica.h"
#include "foundation/Estado.h"
#include "mail/ClsSendMail.h"
#include "mail/GestionCorreo.h"
#include "mail/Red.h"
#include "mail/ventanas/FrmExportPDFLogica.h"
#include "secretos/Secretos.h"
#include "support/ScriptedMessages.h"
#include "support/ServidoresCorreo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>

using albaran_prueba::cliente;
using albaran_prueba::fila;
using Albaranes::FrmAlbaran1Logica;
using pruebas_correo::ServidorGuionado;
using testing_support::ScriptedMessages;

namespace {

struct ExportacionAlbaranes : ::testing::Test {
  empresa_prueba::Empresa e;
  std::shared_ptr<secretos::AlmacenMemoria> almacen = std::make_shared<secretos::AlmacenMemoria>();
  QTemporaryDir ajustes;
  Albaranes::AperturaExportacion anterior = Albaranes::VentanaExportacion();
  QString carpeta;
  struct Apertura {
    QString origen, tabla, informe, orden;
    bool envioMail;
  };
  std::vector<Apertura> aperturas;
  std::vector<std::pair<QString, QStringList>> exportados;  // file, note numbers of the report table

  void SetUp() override {
    secretos::PonAlmacen(almacen);
    correo::PonGuardaRed(correo::SoloLocal);
    clsSendMail::EstableceAlmacen(ajustes.filePath("clsSendMail.ini"));
    MMain::RutaPrograma = e.servidor.folder() + "/programa";
    QDir().mkpath(MMain::RutaPrograma);
    carpeta = e.servidor.folder() + "/pdf";
    QDir().mkpath(carpeta);
    MMain::DecimalesEmpresa = 2;
    cliente(e, 7, "ACME");
    cliente(e, 9, "BETA");
    db::Connection r(e.servidor.connectionString("Rakoval"));
    r.execute("UPDATE DirCon SET Dir_email = 'acme@x.es' WHERE Dir_Nif = 'N7'");
    r.execute("UPDATE DirCon SET Dir_email = 'beta@x.es' WHERE Dir_Nif = 'N9'");
    // The export window as its logic: choice 0, the box as the settings leave it.
    Albaranes::VentanaExportacion() = [this](const QString& origen, const QString& tabla, const QString& informe,
                                             const QString& orden, bool envioMail) {
      aperturas.push_back({origen, tabla, informe, orden, envioMail});
      FrmExportPDFLogica l;
      l.Origen = origen;
      l.Tabla = tabla;
      l.NomInforme = informe;
      l.Orden = orden;
      l.EnvioMail = envioMail;
      l.g.Exporta = [this](const QString& t, const QString&, const QString&, const QString& fichero) {
        QStringList numeros;
        auto rs = e.bd().query("SELECT DISTINCT Alb_Cod FROM " + t + " ORDER BY Alb_Cod");
        for (; !rs->eof(); rs->moveNext()) numeros << rs->value(0).toString();
        exportados.push_back({QFileInfo(fichero).fileName(), numeros});
        QFile f(fichero);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4 " + numeros.join(',').toUtf8());
        return true;
      };
      l.Abre();
      l.p.txtRutafic = carpeta;
      l.p.TxtAsunMail = "Sus albaranes";
      l.p.TxtConteMail = "Adjuntamos sus albaranes";
      l.Generar();
    };
  }
  void TearDown() override {
    Albaranes::VentanaExportacion() = anterior;
    secretos::PonAlmacen(nullptr);
    MMain::DecimalesEmpresa = 0;
  }
  // A client note saved by the window's logic, with its lines.
  void nota(std::int32_t numero, const QString& cli, const QDate& fecha, int lineas) {
    FrmAlbaran1Logica l("A", "C");
    l.LimpiaAlbaran();
    l.TxtNAlb = numero;
    l.CargaAlbaran(fecha);
    l.txtDCli = cli;
    l.txtFecAlb = fecha;
    l.Txtser = "01";
    ASSERT_TRUE(l.GrabaCabecera());
    for (int i = 1; i <= lineas; ++i) fila(e, "LinAlb", "A", numero, i, QString("LINEA %1").arg(i));
  }
  void smtp(int puerto) {
    e.principal().execute("INSERT INTO ConfMail (Apli, CodUsu, CodEmp, Email, Smtp, Puerto, Ssl, Usuario, Password, "
                          "Outlook, VisMsg, Portal) VALUES ('F', '001', 7, 'ventas@x.es', '127.0.0.1', ?, 0, 'u', '', "
                          "0, 0, 0)",
                          {QString::number(puerto)});
    almacen->valores[GestionCorreo::ClavePassword(MMain::ConexionEmpresas, "001", 7)] = "c";
  }
};

QJsonObject guion() {
  correo::PonArchivosCA({pruebas_correo::certificado().cert});
  return QJsonObject{{"tls", "starttls"},
                     {"ehlo", QJsonArray{"250-scripted", "250-STARTTLS", "250 AUTH LOGIN"}},
                     {"usuario", "u"},
                     {"clave", "c"},
                     {"respuestas", QJsonObject{}}};
}

}  // namespace

TEST_F(ExportacionAlbaranes, DialogoDeImpresionExportaYEnviaPorCliente) {
  ServidorGuionado s(guion());
  smtp(s.puerto());
  nota(5, "7", QDate(2021, 6, 1), 2);
  nota(6, "7", QDate(2021, 6, 2), 1);
  nota(8, "9", QDate(2021, 7, 1), 1);
  nota(10, "9", QDate(2021, 7, 2), 1);  // outside the chosen range
  ScriptedMessages m;
  m.allowUnscripted();
  Albaranes::FrmImpAlbLogica d;
  d.TipoAlba = "A1";
  d.ValoresIniciales();
  d.txtAlb[1] = "8";
  ASSERT_TRUE(d.Imprimir(5));  // "PDF / Email"

  ASSERT_EQ(aperturas.size(), 1u);
  const QString lisAlb = db::workTable(MMain::NomEquipoLimpio, "lisAlb");
  EXPECT_EQ(aperturas[0].origen, "A");
  EXPECT_EQ(aperturas[0].tabla, lisAlb);
  EXPECT_EQ(aperturas[0].informe, "SlAlba" + QString("A1") + ".rpt");
  EXPECT_EQ(aperturas[0].orden, lisAlb + ".Alb_cod");
  EXPECT_TRUE(aperturas[0].envioMail);
  // This workstation's export table: one row per line of the chosen notes.
  auto rs = e.bd().query("SELECT Alb_Cod, Cli_Cod, CliNom, Dir_email FROM " +
                         db::workTable(MMain::NomEquipoLimpio, "ExporAlb") + " ORDER BY Alb_Cod, Alb_Lin");
  QStringList filas;
  for (; !rs->eof(); rs->moveNext())
    filas << QString("%1:%2:%3:%4")
                 .arg(rs->value(0).toInt())
                 .arg(rs->value(1).toInt())
                 .arg(rs->value(2).toString().trimmed(), rs->value(3).toString());
  EXPECT_EQ(filas, QStringList({"5:7:ACME:acme@x.es", "5:7:ACME:acme@x.es", "6:7:ACME:acme@x.es", "8:9:BETA:beta@x.es"}));
  // One PDF per note, one message per client.
  ASSERT_EQ(exportados.size(), 3u);
  EXPECT_EQ(exportados[0].first, "2021_5_JUN_ACME.pdf");
  EXPECT_EQ(exportados[0].second, QStringList({"5"}));
  EXPECT_EQ(exportados[2].first, "2021_8_JUL_BETA.pdf");
  const QByteArray r = s.registro();
  EXPECT_EQ(r.count("MAIL FROM"), 2);
  EXPECT_TRUE(r.contains("RCPT TO:<acme@x.es>"));
  EXPECT_TRUE(r.contains("RCPT TO:<beta@x.es>"));
  EXPECT_EQ(m.last().text, "Envío de Albaranes finalizado.");
}

TEST_F(ExportacionAlbaranes, CadaPuestoSuTablaYPantallaSigueSinExportar) {
  nota(5, "7", QDate(2021, 6, 1), 1);
  nota(8, "9", QDate(2021, 7, 1), 1);
  Albaranes::ArgumentosImpresion a;
  a.formato = "A1";
  a.tipo = "A";
  a.tpAlb = "C";
  a.albI = a.albF = 5;
  a.fecI = QDate(2021, 1, 1);
  a.fecF = QDate(2021, 12, 31);
  EXPECT_EQ(Albaranes::LlenaExporAlb(a), 1);
  // Another workstation on the same company fills its own table.
  const QString puesto = MMain::NomEquipoLimpio;
  MMain::NomEquipoLimpio = "OTRO2";
  a.albI = 1;
  a.albF = 999999;
  EXPECT_EQ(Albaranes::LlenaExporAlb(a), 2);
  MMain::NomEquipoLimpio = puesto;
  EXPECT_EQ(e.bd().query("SELECT COUNT(*) FROM " + db::workTable(puesto, "ExporAlb"))->value(0).toInt(), 1);
  EXPECT_EQ(e.bd().query("SELECT COUNT(*) FROM OTRO2ExporAlb")->value(0).toInt(), 2);
  // The last day of the range counts; a client outside the range does not.
  a.fecF = QDate(2021, 7, 1);
  a.cliI = 8;
  EXPECT_EQ(Albaranes::LlenaExporAlb(a), 1);
  // Screen and printer do not open the export window.
  ScriptedMessages m;
  m.allowUnscripted();
  a.salida = 1;
  Albaranes::AperturasAlbaranProvisionales().ImprimeAlbaranes(a);
  EXPECT_TRUE(aperturas.empty());
}
