// The mandate documents on a company of the test server: which clients
// qualify, marking and the mandate references, the checks before the output,
// the PDF files (read back with pdftotext), the mail through a recording
// sender, the listings, two windows on the shared table and a screenshot.
#include "collections/bancos/ClsMandato.h"
#include "collections/sepa/CorreoMandatos.h"
#include "collections/sepa/FrmMandatoDoc.h"
#include "foundation/EnganchesComunes.h"
#include "mail/GestionCorreo.h"
#include "output/FrmLisCrN.h"
#include "paths/Paths.h"
#include "secretos/Secretos.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"
#include "ui/grid/TnGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

using namespace collections;
using testing_support::ScriptedMessages;

QString textoPdf(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
  EXPECT_TRUE(p.waitForFinished(30000));
  return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

const QString kIban = "ES7620770024003102575766";  // 24 characters
const QString kBic = "CAHMESMMXXX";

// What the recording sender was handed.
struct Enviado {
  QString de, servidor, puerto, usuario, password, para, asunto, adjuntos, mensaje;
  bool ssl = false, autentica = false, acuse = true;
};

class MandatoDoc : public ::testing::Test {
 protected:
  void SetUp() override {
    MMain::RutaPrograma = testing_support::sourceDir() + "/data";
    MMain::CifEmpresa = "B12345678";
    e.principal().execute("INSERT INTO Empresas (emp_cod, emp_cif, emp_ndir) VALUES (7, 'B12345678', 0)");
    direccion("B12345678", "TALLERES", "", "MORVAN", "CL", "INDUSTRIA", "7", "", "46001", "VALENCIA", "VALENCIA",
              "ES", "taller@morvan.test");
    cliente(1, "11111111H", "GARCIA PEREZ", "JUANA", kIban, kBic, "", "", "juana@cliente.test");
    cliente(2, "22222222J", "LOPEZ", "ANA", kIban.left(23), kBic);        // short IBAN
    cliente(3, "33333333P", "RUIZ", "LUIS", kIban, "CAHMESMM");          // 8-character BIC
    cliente(4, "44444444A", "SANZ", "EVA", "", "", "CUBRIR");             // covered by the bank code
    cliente(5, "55555555K", "MORA", "PIO", kIban, kBic, "", "S");         // withdrawn
    cliente(6, "66666666Q", "DIAZ ROS", "OTTO", kIban, kBic);                 // no e-mail
    previo_ = CorreoMandatos();
    CorreoMandatos().Envia = [this](ClsCorreo& c, QString& error) {
      enviados.push_back({c.De, c.ServidorSMTP, c.Puerto, c.Usuario, c.Password, c.Para, c.Asunto, c.Adjuntos,
                          c.Mensaje, c.UsarSSL, c.UsarAutentificacion, c.AcuseRecibo});
      if (fallaPara.contains(c.Para)) {
        error = "550 buzón inexistente";
        return false;
      }
      return true;
    };
    CorreoMandatos().Empresa = [this](std::int32_t) { return cfgEmpresa; };
    CorreoMandatos().Usuario = [this](std::int32_t) { return cfgUsuario; };
    cfgUsuario.tipo = 2;
    cfgUsuario.email = "usuario@morvan.test";
    cfgUsuario.servidor = "smtp.morvan.test";
    cfgUsuario.usuario = "usuario";
    cfgUsuario.password = "secreto";
    ComunF::GanchosComunes().AbreDocumento = [this](const QString& f) {
      abiertos << f;
      return true;
    };
  }
  void TearDown() override {
    CorreoMandatos() = previo_;
    ComunF::GanchosComunes().AbreDocumento = {};
    MMain::RutaPrograma.clear();
    MMain::CifEmpresa.clear();
    if (auto* v = FrmLisCrN::Instancia()) v->close();
  }

  void direccion(const QString& nif, const QString& ape1, const QString& ape2, const QString& nom,
                 const QString& sig, const QString& dom, const QString& num, const QString& pis, const QString& cpo,
                 const QString& pob, const QString& pro, const QString& pais, const QString& email) {
    e.bd().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_sig, "
                   "Dir_dom, dir_num, Dir_pis, Dir_cpo, Dir_pob, Dir_pro, dir_pais, Dir_email) VALUES "
                   "(?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {nif, ape1, ape2, nom, sig, dom, num, pis, cpo, pob, pro, pais, email});
  }
  void cliente(int cod, const QString& nif, const QString& ape, const QString& nom, const QString& iban,
               const QString& bic, const QString& ban = "", const QString& baja = "", const QString& email = "") {
    e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, iban, bic, cli_ban, cli_baja) VALUES "
                   "(?, ?, 0, ?, ?, ?, ?)",
                   {cod, nif, iban, bic, ban, baja});
    const QString ape1 = ape.section(' ', 0, 0), ape2 = ape.section(' ', 1);
    direccion(nif, ape1, ape2, nom, "CL", "MAYOR", "5", "2", "28001", "MADRID", "MADRID", "ES", email);
  }
  void mandato(int cod, const QString& ref, const QDate& firma) {
    e.bd().execute("INSERT INTO tornal.dbo.Mandato (emp, Apli, Codigo, Firma, Referen) VALUES ('7', 'F', ?, ?, ?)",
                   {QString::number(cod), firma.isValid() ? firma : QDate(1900, 1, 1), ref});
  }
  QString registro(int cod) {
    return TorRCom::TextoNoNulo(e.valor("SELECT Referen FROM tornal.dbo.Mandato WHERE emp = '7' AND Apli = 'F' "
                                        "AND Codigo = ?",
                                        {QString::number(cod)}));
  }
  bool sinFecha(const QVariant& v) { return TorRCom::FechaNoNula(v).date().year() <= 1900; }
  QVariant doc(const QString& columna, int cod) {
    return e.valor("SELECT " + columna + " FROM MandatoDoc WHERE CodCli = ?", {cod});
  }
  std::vector<int> codigos(const FrmMandatoDocLogica& l) {
    std::vector<int> r;
    for (const auto& f : l.Filas()) r.push_back(f.cliCod);
    return r;
  }
  FrmMandatoDocLogica logica() {
    FrmMandatoDocLogica l;
    l.Hoy = [] { return QDate(2026, 12, 18); };
    l.CargaDatosEmpresa();
    return l;
  }

  empresa_prueba::Empresa e;
  EnganchesCorreoMandatos previo_;
  std::vector<Enviado> enviados;
  QStringList fallaPara;
  QStringList abiertos;
  ConfiguracionCorreo cfgEmpresa, cfgUsuario;
};

TEST_F(MandatoDoc, ClientesYVistas) {
  FrmMandatoDocLogica l = logica();
  FrmMandatoDocLogica::CreaTablaMandatoDoc();  // the script made it: left alone
  EXPECT_EQ(codigos(l), (std::vector<int>{1, 4, 6}));
  l.SoloMail = true;
  EXPECT_EQ(codigos(l), (std::vector<int>{1}));
  l.SoloMail = false;
  l.MarcaClientes(1);
  l.AnotaFechaEnvio();
  EXPECT_EQ(codigos(l), (std::vector<int>{4, 6}));
  l.Mostrar = 1;
  EXPECT_EQ(codigos(l), (std::vector<int>{1}));
  EXPECT_EQ(l.Filas()[0].fecha, QDate(2026, 12, 18));
  l.Mostrar = 2;
  EXPECT_EQ(codigos(l), (std::vector<int>{1, 4, 6}));
  l.CodigoCliente = 6;
  EXPECT_EQ(codigos(l), (std::vector<int>{6}));
  // The company data of the documents.
  EXPECT_EQ(l.Iden, "ES97000B12345678");
  EXPECT_EQ(l.DirEmp, "CL INDUSTRIA N.- 7 ");
  EXPECT_EQ(l.Dir1Emp, "46001 VALENCIA VALENCIA");
  EXPECT_EQ(l.NomEmp, "EMPRESA DE PRUEBA");
}

TEST_F(MandatoDoc, CreaLaTablaCuandoFalta) {
  e.bd().execute("DROP TABLE MandatoDoc");
  FrmMandatoDocLogica::CreaTablaMandatoDoc();
  FrmMandatoDocLogica l = logica();
  l.MarcaClientes(0);
  EXPECT_EQ(e.cuenta("MandatoDoc WHERE Sel = 1"), 3);
}

// The references as marking leaves them, in the document and in the register.
TEST_F(MandatoDoc, ReferenciasAlMarcar) {
  const QString r21 = "REF-0001-0002-0003-04";  // 21 characters: replaced
  const QString r22 = "REF-0001-0002-0003-045";
  mandato(1, r21, QDate(2020, 5, 4));
  mandato(4, r22, QDate(2021, 1, 1));
  FrmMandatoDocLogica l = logica();
  l.MarcaClientes(0);
  const QString auto1 = "0007/000001/F/11111111H";
  EXPECT_EQ(doc("Ref", 1).toString().trimmed(), auto1);
  EXPECT_EQ(registro(1), auto1);  // what the remittance will carry
  ClsMandato m;
  m.Empresa = "7";
  m.Codigo = "1";
  m.CargarDatosSoporte();
  EXPECT_EQ(m.Referencia.trimmed(), auto1);
  EXPECT_EQ(m.Firma, QDate(2020, 5, 4));
  EXPECT_EQ(doc("Ref", 4).toString().trimmed(), r22);
  EXPECT_EQ(registro(4), r22);
  // A client without a mandate gets its own automatic reference, not the one
  // of the client before; the register is not written.
  EXPECT_EQ(doc("Ref", 6).toString().trimmed(), "0007/000006/F/66666666Q");
  EXPECT_EQ(e.cuenta("tornal.dbo.Mandato WHERE Codigo = '6'"), 0);
  EXPECT_EQ(e.cuenta("MandatoDoc"), 3);

  // A new reference: the counter moves on, a 2009 signature is cleared.
  e.bd().execute("UPDATE tornal.dbo.Mandato SET Referen = '01/ABC', Firma = ? WHERE Codigo = '4'", {QDate(2009, 10, 31)});
  l.NuevaReferencia = true;
  l.MarcaClientes(4);
  l.MarcaClientes(6);
  EXPECT_EQ(registro(4), "02/ABC");
  EXPECT_EQ(doc("Ref", 4).toString().trimmed(), "02/ABC");
  EXPECT_TRUE(sinFecha(e.valor("SELECT Firma FROM tornal.dbo.Mandato WHERE Codigo = '4'")));
  EXPECT_EQ(registro(6), "01/0007/000006/F/66666666Q");
  EXPECT_EQ(e.cuenta("MandatoDoc"), 3);
}

// A new reference that would pass 35 characters: that client keeps its
// mandate and document row, one message names it; the others are renewed.
TEST_F(MandatoDoc, UnaReferenciaSinSitioParaRenovarSeConserva) {
  ScriptedMessages m;
  const QString r33 = QString("B").repeated(33);            // "01/" would make 36
  const QString r35 = "07/" + QString("C").repeated(32);    // a counter: stays 35
  mandato(1, r33, QDate(2020, 5, 4));
  mandato(4, r35, QDate(2021, 1, 1));
  FrmMandatoDocLogica l = logica();
  l.NuevaReferencia = true;
  m.button(seam::Ok);
  l.MarcaClientes(0);
  ASSERT_EQ(m.asked().size(), 1u);
  EXPECT_TRUE(m.last().text.startsWith("Cliente 1 (")) << m.last().text.toStdString();
  EXPECT_TRUE(m.last().text.contains("El mandato no se ha cambiado.")) << m.last().text.toStdString();
  EXPECT_FALSE(m.last().text.contains("Cliente 4"));
  EXPECT_EQ(registro(1), r33);
  EXPECT_EQ(TorRCom::FechaNoNula(e.valor("SELECT Firma FROM tornal.dbo.Mandato WHERE Codigo = '1'")).date(),
            QDate(2020, 5, 4));
  EXPECT_EQ(e.cuenta("MandatoDoc WHERE CodCli = 1"), 0);
  EXPECT_EQ(registro(4), "08/" + QString("C").repeated(32));
  EXPECT_EQ(doc("Ref", 4).toString().trimmed(), registro(4));
  EXPECT_EQ(registro(6), "01/0007/000006/F/66666666Q");
  EXPECT_EQ(e.cuenta("MandatoDoc WHERE Sel = 1"), 2);

  // One client alone: the same message; marked again with a reference that
  // fits, it is renewed.
  m.button(seam::Ok);
  l.MarcaClientes(1);
  EXPECT_EQ(m.asked().size(), 2u);
  EXPECT_EQ(registro(1), r33);
  e.bd().execute("UPDATE tornal.dbo.Mandato SET Referen = ? WHERE Codigo = '1'", {r33.left(32)});
  l.MarcaClientes(1);
  EXPECT_EQ(m.asked().size(), 2u);
  EXPECT_EQ(registro(1), "01/" + r33.left(32));
  EXPECT_EQ(doc("Ref", 1).toString().trimmed(), registro(1));
}

TEST_F(MandatoDoc, FilaDelDocumento) {
  cliente(7, "77777777B", QString(50, 'A'), QString(20, 'B'), kIban, kBic);
  e.bd().execute("UPDATE Rakoval.dbo.DirCon SET Dir_dom = ? WHERE Dir_Nif = '77777777B'", {QString(50, 'C')});
  FrmMandatoDocLogica l = logica();
  l.Mostrar = 2;
  l.MarcaClientes(7);
  EXPECT_EQ(doc("NomCli", 7).toString(), QString(50, 'A'));  // cut to the column
  EXPECT_EQ(doc("DirCli", 7).toString(), "CL " + QString(50, 'C') + " N.- 5 2");
  EXPECT_EQ(doc("Iden", 7).toString(), "ES97000B12345678");
  EXPECT_EQ(doc("Dir1Cli", 7).toString(), "28001 MADRID MADRID");
  l.DesmarcaClientes(0);
  EXPECT_EQ(doc("Sel", 7).toInt(), 0);

  // A sent client keeps its date and its stored address when marked again...
  l.MarcaClientes(7);
  l.AnotaFechaEnvio();
  e.bd().execute("UPDATE Rakoval.dbo.DirCon SET Dir_dom = 'NUEVA' WHERE Dir_Nif = '77777777B'");
  l.DesmarcaClientes(0);
  l.MarcaClientes(7);
  EXPECT_EQ(doc("Sel", 7).toInt(), 1);
  EXPECT_EQ(TorRCom::FechaNoNula(doc("Fecha", 7)).date(), QDate(2026, 12, 18));
  EXPECT_TRUE(doc("DirCli", 7).toString().contains("CCCC"));
  // ... unless the address is to be renewed: written anew, not sent.
  l.ActualizaDireccion = true;
  l.MarcaClientes(7);
  EXPECT_EQ(doc("DirCli", 7).toString(), "CL NUEVA N.- 5 2");
  EXPECT_TRUE(sinFecha(doc("Fecha", 7)));
}

TEST_F(MandatoDoc, ComprobacionesAntesDeGenerar) {
  ScriptedMessages m;
  FrmMandatoDocLogica l = logica();
  FrmMandatoDocLogica::Foco foco;
  m.button(seam::Ok);
  EXPECT_FALSE(l.ValidaGeneracion(foco));
  EXPECT_EQ(m.last().text, "Debe seleccionar los clientes a los que enviar el mandato");
  EXPECT_EQ(foco, FrmMandatoDocLogica::Foco::Grid);

  // Mail: the marked clients without an address are unmarked first.
  l.MarcaClientes(6);
  l.ModoEnvio = 2;
  m.button(seam::Ok);
  EXPECT_FALSE(l.ValidaGeneracion(foco));
  EXPECT_EQ(m.last().text, "Debe seleccionar los clientes a los que enviar el mandato");
  l.MarcaClientes(1);
  m.button(seam::Ok).button(seam::Ok);
  EXPECT_FALSE(l.ValidaGeneracion(foco));
  EXPECT_EQ(m.last().text, "Debe especificar el asunto del correo");
  l.Asunto = "Mandato";
  EXPECT_FALSE(l.ValidaGeneracion(foco));
  EXPECT_EQ(m.last().text, "Debe especificar el contenido del correo");
  EXPECT_EQ(foco, FrmMandatoDocLogica::Foco::Contenido);
  l.Contenido = "Adjunto";
  EXPECT_TRUE(l.ValidaGeneracion(foco));
  EXPECT_EQ(l.InformeMandato, "Mandatobasico.rpt");

  // Export: the folder.
  l.ModoEnvio = 1;
  l.Formato = 0;
  l.Carpeta.clear();
  m.button(seam::Ok);
  EXPECT_FALSE(l.ValidaGeneracion(foco));
  EXPECT_EQ(m.last().text, "Debe especificar la carpeta de exportación");
  l.Carpeta = "c:\\tornalw\\mandatos";
  m.button(seam::No);
  EXPECT_FALSE(l.ValidaGeneracion(foco));
  EXPECT_EQ(m.last().text, "No existe la carpeta de exportación especificada.\n¿Desea crearla?");
  EXPECT_TRUE(l.Carpeta.isEmpty());
  l.Carpeta = "c:\\tornalw\\mandatos";
  m.button(seam::Yes);
  EXPECT_TRUE(l.ValidaGeneracion(foco));
  EXPECT_TRUE(QFileInfo(paths::local(l.Carpeta)).isDir());
  EXPECT_EQ(l.InformeMandato, "Mandato2b2.rpt");
}

TEST_F(MandatoDoc, NombresDeFichero) {
  FrmMandatoDocLogica l;
  l.Carpeta = "c:\\tornalw\\tmp";
  MMain::CodEmpresa = 3;
  EXPECT_EQ(l.NombreFicheroPdf(false, "GARCIA PEREZ, JUAN/ANTONIO", 1, nullptr),
            "C:\\TORNALW\\TMP\\MANDATO_3_GARCIA PEREZ JUANA.pdf");
  MMain::CodEmpresa = 7;
  QSet<QString> usados;
  const std::tuple<const char*, int, const char*> casos[] = {
      {"", 0, "C:\\TORNALW\\TMP\\MANDATO_7.pdf"},
      {"ACME INTERNACIONAL S.A. DE C.V.", 1, "C:\\TORNALW\\TMP\\MANDATO_7_ACME INTERNACIONAL S.pdf"},
      {"..A:B*C?D\"E<F>G|H\\I", 2, "C:\\TORNALW\\TMP\\MANDATO_7_ABCDEFGHI.pdf"},
      {"ACME INTERNACIONAL S.L.", 3, "C:\\TORNALW\\TMP\\MANDATO_7_ACME INTERNACIONAL S_3.pdf"},
  };
  for (const auto& [nombre, cod, fichero] : casos)
    EXPECT_EQ(l.NombreFicheroPdf(cod == 0, nombre, cod, &usados), fichero) << nombre;
  // An earlier file of the same name is replaced.
  const QString viejo = paths::local("c:\\tornalw\\tmp\\MANDATO_7.pdf");
  QDir().mkpath(QFileInfo(viejo).path());
  QFile f(viejo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  l.NombreFicheroPdf(true, {}, 0, nullptr);
  EXPECT_FALSE(QFileInfo::exists(viejo));
}

TEST_F(MandatoDoc, PdfPorClienteYDeTodos) {
  ScriptedMessages m;
  mandato(1, "MANDATO-DE-JUANA-GARCIA-01", QDate(2020, 5, 4));
  FrmMandatoDocLogica l = logica();
  l.ModoEnvio = 1;
  l.CambiaModoEnvio();
  l.TipoSalida = 1;
  l.MarcaClientes(0);
  FrmMandatoDocLogica::Foco foco;
  ASSERT_TRUE(l.ValidaGeneracion(foco));
  m.button(seam::Yes);
  l.GeneraMandatos(false);
  EXPECT_EQ(m.last().text, "Proceso de exportación terminado.\n¿ Desea abrir la carpeta de los documentos ?");
  EXPECT_EQ(abiertos, QStringList{paths::local("c:\\tornalw\\tmp")});
  const QString juana = textoPdf(paths::local("c:\\tornalw\\tmp\\MANDATO_7_GARCIA PEREZ JUANA.pdf"));
  EXPECT_TRUE(juana.contains("MANDATO-DE-JUANA-GARCIA-01")) << juana.toStdString();
  EXPECT_TRUE(juana.contains("Orden de domiciliación de adeudo directo SEPA"));
  EXPECT_TRUE(juana.contains("ocho semanas"));
  EXPECT_TRUE(juana.contains("ES97000B12345678"));
  EXPECT_TRUE(juana.contains(kIban));
  EXPECT_FALSE(juana.contains("DIAZ"));
  EXPECT_TRUE(QFileInfo::exists(paths::local("c:\\tornalw\\tmp\\MANDATO_7_DIAZ ROS OTTO.pdf")));
  EXPECT_EQ(e.cuenta("MandatoDoc WHERE YEAR(Fecha) = 2026"), 3);
  EXPECT_EQ(e.cuenta("MandatoDoc WHERE Sel = 1"), 1);  // the last one handled

  // One B2B document for all the marked clients.
  e.bd().execute("UPDATE MandatoDoc SET Sel = 1, Fecha = NULL");
  l.Formato = 0;
  l.TipoSalida = 0;
  ASSERT_TRUE(l.ValidaGeneracion(foco));
  m.button(seam::No);
  l.GeneraMandatos(false);
  const QString pdf = paths::local("c:\\tornalw\\tmp\\MANDATO_7.pdf");
  const QString copia = QDir(QCoreApplication::applicationDirPath()).filePath("mandato2b2.pdf");
  QFile::remove(copia);
  QFile::copy(pdf, copia);  // beside the test program, for a look
  const QString todos = textoPdf(pdf);
  EXPECT_TRUE(todos.contains("GARCIA PEREZ JUANA") && todos.contains("DIAZ ROS OTTO") && todos.contains("SANZ EVA"));
  EXPECT_TRUE(todos.contains("empresas y/o autónomos"));
  EXPECT_EQ(e.cuenta("MandatoDoc WHERE YEAR(Fecha) = 2026"), 3);
}

TEST_F(MandatoDoc, EnvioPorCorreo) {
  ScriptedMessages m;
  FrmMandatoDocLogica l = logica();
  l.ModoEnvio = 2;
  l.CambiaModoEnvio();
  l.Asunto = "Mandato SEPA";
  l.Contenido = "Buenos días:\nadjuntamos el mandato.";
  cliente(8, "88888888Y", "VERA", "LIA", kIban, kBic, "", "", "lia@cliente.test");
  l.MarcaClientes(0);
  FrmMandatoDocLogica::Foco foco;
  ASSERT_TRUE(l.ValidaGeneracion(foco));
  EXPECT_EQ(e.cuenta("MandatoDoc WHERE Sel = 1"), 2);  // client 6 has no address
  fallaPara << "lia@cliente.test";
  m.button(seam::Ok);
  l.GeneraMandatos(true);
  ASSERT_EQ(enviados.size(), 2u);
  const Enviado& a = enviados[0];
  EXPECT_EQ(a.para, "juana@cliente.test");
  EXPECT_EQ(a.de, "usuario@morvan.test");
  EXPECT_EQ(a.servidor, "smtp.morvan.test");
  EXPECT_EQ(a.puerto, "25");
  EXPECT_EQ(a.usuario, "usuario");
  EXPECT_EQ(a.password, "secreto");
  EXPECT_TRUE(a.autentica);
  EXPECT_FALSE(a.acuse);
  EXPECT_EQ(a.asunto, "Mandato SEPA");
  EXPECT_EQ(a.mensaje, "Buenos días:<br/>adjuntamos el mandato.");
  EXPECT_EQ(a.adjuntos, paths::local("c:\\tornalw\\tmp\\MANDATO_7_GARCIA PEREZ JUANA.pdf"));
  EXPECT_TRUE(textoPdf(a.adjuntos).contains("GARCIA PEREZ JUANA"));
  EXPECT_EQ(TorRCom::FechaNoNula(doc("Fecha", 1)).date(), QDate(2026, 12, 18));
  EXPECT_TRUE(sinFecha(doc("Fecha", 8)));
  EXPECT_TRUE(m.last().text.startsWith("Hay errores en el envio de correo. Los clientes que no tengan fecha de Envío "
                                       "no fueros enviados"));
  EXPECT_TRUE(m.last().text.contains("Cliente 8: 550 buzón inexistente"));

  // One document for all goes to the company's own address.
  cfgEmpresa = cfgUsuario;
  cfgEmpresa.email = "taller@morvan.test";
  l.TipoSalida = 0;
  e.bd().execute("UPDATE MandatoDoc SET Sel = 1 WHERE CodCli IN (1, 8)");
  m.button(seam::Ok);
  l.GeneraMandatos(true);
  ASSERT_EQ(enviados.size(), 3u);
  EXPECT_EQ(enviados[2].para, "taller@morvan.test");
  EXPECT_EQ(m.last().text, "Envío zerorivu realizado correctamente.");
  EXPECT_EQ(TorRCom::FechaNoNula(doc("Fecha", 8)).date(), QDate(2026, 12, 18));

  // No mail settings at all: reported, nothing dated.
  e.bd().execute("UPDATE MandatoDoc SET Fecha = NULL");
  cfgEmpresa = cfgUsuario = ConfiguracionCorreo{};
  m.button(seam::Ok);
  l.GeneraMandatos(true);
  EXPECT_TRUE(m.last().text.startsWith("Envío fallido.")) << m.last().text.toStdString();
  EXPECT_EQ(enviados.size(), 3u);
  EXPECT_EQ(e.cuenta("MandatoDoc WHERE YEAR(Fecha) > 1900"), 0);

  // A document that cannot be made is neither sent nor dated.
  cfgUsuario.tipo = 2;
  cfgUsuario.email = "usuario@morvan.test";
  l.TipoSalida = 1;
  l.InformeMandato = "NoExiste.rpt";
  m.allowUnscripted();
  l.GeneraMandatos(true);
  EXPECT_EQ(enviados.size(), 3u);
  EXPECT_EQ(e.cuenta("MandatoDoc WHERE YEAR(Fecha) > 1900"), 0);
}

TEST_F(MandatoDoc, ConfiguracionDeCorreoConClaveEnElLlavero) {
  auto almacen = std::make_shared<secretos::AlmacenMemoria>();
  secretos::PonAlmacen(almacen);
  e.principal().execute("INSERT INTO ConfMail (Email, Smtp, Usuario, Password, Puerto, Ssl, Outlook, Apli, CodUsu, "
                        "CodEmp) VALUES ('yo@morvan.test', 'smtp.morvan.test', 'yo', '', '587', 1, 1, 'F', '001', 7)");
  e.principal().execute("UPDATE Empresas SET Emp_Smtp = 'smtp.taller.test', Emp_UsuMail = 'taller' WHERE emp_cod = 7");
  ConfiguracionCorreo u = LeeConfiguracionCorreo(MMain::ConexionEmpresas, 7);
  EXPECT_EQ(u.tipo, 1);  // Outlook's settings, sent through the program's transport
  EXPECT_EQ(u.puerto, 587);
  EXPECT_TRUE(u.ssl);
  EXPECT_TRUE(u.password.isEmpty());
  almacen->valores[GestionCorreo::ClavePassword(MMain::ConexionEmpresas, "001", 7)] = "clave";
  EXPECT_EQ(LeeConfiguracionCorreo(MMain::ConexionEmpresas, 7).password, "clave");
  // The company's settings count only with their password.
  EXPECT_EQ(ConfiguracionCorreoEmpresa(MMain::ConexionEmpresas, 7).tipo, 0);
  almacen->valores["CorreoEmpresa/7"] = "otra";
  const ConfiguracionCorreo c = ConfiguracionCorreoEmpresa(MMain::ConexionEmpresas, 7);
  EXPECT_EQ(c.tipo, 2);
  EXPECT_EQ(c.email, "taller@morvan.test");
  EXPECT_EQ(c.password, "otra");
  secretos::PonAlmacen(std::make_shared<secretos::AlmacenMemoria>());
}

TEST_F(MandatoDoc, ListaDeReferencias) {
  ScriptedMessages m;
  FrmMandatoDocLogica l = logica();
  m.button(seam::Ok);
  EXPECT_FALSE(l.ListaReferencias(nullptr));
  EXPECT_EQ(m.last().text, "No hay datos para el listado.");
  mandato(1, "REF-1", QDate(2020, 5, 4));
  mandato(6, "REF-6", QDate());
  e.bd().execute("INSERT INTO tornal.dbo.Mandato (emp, Apli, Codigo, Referen) VALUES ('8', 'F', '4', 'OTRA')");
  m.button(seam::Yes);
  EXPECT_TRUE(l.ListaReferencias(nullptr));
  EXPECT_EQ(m.last().text, "¿Desea sacar el listado por pantalla?");
  EXPECT_EQ(FrmMandatoDocLogica::TablaListaMandato(), "PC01ListaMandato");
  EXPECT_EQ(e.cuenta("PC01ListaMandato"), 2);
  EXPECT_EQ(e.valor("SELECT referen FROM PC01ListaMandato WHERE Cli_cod = 6").toString(), "REF-6");
  EXPECT_TRUE(e.valor("SELECT firma FROM PC01ListaMandato WHERE Cli_cod = 6").isNull());
  EXPECT_EQ(FrmMandatoDocLogica::TituloListado(2), "LISTADO DE CLIENTES ");
}

// Two windows on the shared table: opening one unmarks the other's clients,
// and both marking one client leave one document row.
TEST_F(MandatoDoc, DosVentanas) {
  ScriptedMessages m;
  FrmMandatoDoc a;
  a.Carga();
  a.Marcar(0);
  EXPECT_EQ(e.cuenta("MandatoDoc WHERE Sel = 1"), 3);
  FrmMandatoDoc b;
  b.Carga();
  EXPECT_EQ(e.cuenta("MandatoDoc WHERE Sel = 1"), 0);
  m.button(seam::Ok);
  a.Aceptar();
  EXPECT_EQ(m.last().text, "Debe seleccionar los clientes a los que enviar el mandato");
  a.Marcar(1);
  b.Marcar(1);
  EXPECT_EQ(e.cuenta("MandatoDoc WHERE CodCli = 1"), 1);
}

TEST_F(MandatoDoc, Ventana) {
  ScriptedMessages m;
  FrmMandatoDoc w;
  w.Carga();
  EXPECT_EQ(w.windowTitle(), "Generación de mandatos (SEPA)");
  EXPECT_EQ(w.GDat()->filas(), 3);
  EXPECT_FALSE(w.FraPdf()->isVisibleTo(&w));
  EXPECT_EQ(w.TxtRutafic()->text(), "c:\\tornalw\\tmp");
  EXPECT_EQ(w.Combo("CmbFor")->currentIndex(), 1);
  w.GDat()->setRow(2);
  w.CambiaMarcaFilaActual();
  EXPECT_EQ(e.cuenta("MandatoDoc WHERE Sel = 1 AND CodCli = 6"), 1);
  EXPECT_EQ(w.GDat()->valor("sel").toInt(), 1);
  w.CambiaMarcaFilaActual();
  EXPECT_EQ(e.cuenta("MandatoDoc WHERE Sel = 1"), 0);
  // Printing dates the marked clients and moves them to the other view.
  w.Marcar(1);
  w.Aceptar();
  EXPECT_EQ(TorRCom::FechaNoNula(doc("Fecha", 1)).date(), QDate::currentDate());
  EXPECT_EQ(w.GDat()->filas(), 2);
  w.Combo("cmbMostrar")->setCurrentIndex(1);
  EXPECT_EQ(w.GDat()->filas(), 1);
  w.Combo("CmbEnv")->setCurrentIndex(1);
  EXPECT_TRUE(w.FraPdf()->isVisibleTo(&w));
  EXPECT_EQ(w.Combo("cmbTipSal")->currentIndex(), 0);
  w.Combo("CmbEnv")->setCurrentIndex(2);
  EXPECT_TRUE(w.FraCorreo()->isVisibleTo(&w));
  EXPECT_FALSE(w.FraPdf()->isVisibleTo(&w));
  w.TxtAsunMail()->setText("Mandato SEPA");
  w.TxtConteMail()->setPlainText("Le adjuntamos el mandato para su firma.");
  w.Combo("cmbMostrar")->setCurrentIndex(2);
  w.resize(820, 640);
  w.show();
  QCoreApplication::processEvents();
  ASSERT_TRUE(w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("frmmandatodoc.png")));

  // One client only: the view is fixed and the client marked at once.
  FrmMandatoDoc uno;
  uno.CodigoCliente = 4;
  uno.Carga();
  EXPECT_FALSE(uno.Combo("cmbMostrar")->isEnabled());
  EXPECT_EQ(uno.GDat()->filas(), 1);
  EXPECT_EQ(e.cuenta("MandatoDoc WHERE Sel = 1 AND CodCli = 4"), 1);
}

}  // namespace

// Another workstation deletes a client the run has listed but not reached,
// gone for good or with its code given to the next client: that client gets
// no document row (the next one would carry the old client's name and
// account), one message names it; the others are marked.
TEST_F(MandatoDoc, UnClienteBorradoAMitadNoRecibeDocumento) {
  const struct {
    const char* recrea;
    const char* texto;
  } casos[] = {
      {nullptr, "El cliente 4 ya no existe: se ha borrado desde otro puesto."},
      {"INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, iban, bic) VALUES (4, 'N654321', 0, "
       "'ES7620770024003102575766', 'CAHMESMMXXX')",
       "El cliente 4 ya no existe: se ha borrado desde otro puesto y su número es ahora el de otro registro."},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.texto);
    e.bd().execute("DELETE FROM MandatoDoc");
    e.bd().execute("DELETE FROM Clientes WHERE Cli_cod = 4");
    e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, iban, bic, cli_ban, cli_baja) VALUES "
                   "(4, '44444444A', 0, '', '', 'CUBRIR', '')");
    ScriptedMessages m;
    m.button(seam::Ok);
    FrmMandatoDocLogica l = logica();
    l.Progreso = [&](const QString& texto) {
      if (texto != "Marcando cliente 4") return;
      db::Connection otro(MMain::ConexionEmpresa);
      otro.execute("DELETE FROM Clientes WHERE Cli_cod = 4");
      if (k.recrea) otro.execute(k.recrea);
    };
    l.MarcaClientes(0);
    ASSERT_EQ(m.asked().size(), 1u);
    EXPECT_TRUE(m.last().text.startsWith("Cliente 4 (")) << m.last().text.toStdString();
    EXPECT_TRUE(m.last().text.contains(k.texto)) << m.last().text.toStdString();
    EXPECT_EQ(e.cuenta("MandatoDoc WHERE CodCli = 4"), 0);
    EXPECT_EQ(e.cuenta("MandatoDoc WHERE CodCli IN (1, 6) AND Sel = 1"), 2);
  }
}
