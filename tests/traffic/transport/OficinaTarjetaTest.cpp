// What an office laid out by MorvanInstala gives the transport card and visa
// applications: the report definitions, printed to a PDF and read back, and
// the form templates, every field present and the filled copy showing the
// stored application.

#include "foundation/Estado.h"
#include "output/Fdf.h"
#include "output/MICrystal.h"
#include "reports/Report.h"
#include "support/OficinaInstalada.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "foundation/TorRCom.h"
#include "traffic/transport/PdfVisadoPrivado.h"
#include "traffic/transport/SolicitudTarjeta.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <tuple>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>

namespace {

class OficinaTarjeta : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(testing_support::instalaYAbreOficina(QStringLiteral(MORVAN_INSTALA), server, raiz.path()));
  }
  void TearDown() override {
    MICrystal::Ganchos() = {};
    testing_support::cierraOficina();
  }
  testing_support::TestServer server;
  QTemporaryDir raiz;
};

TEST_F(OficinaTarjeta, TheReportAndTheFormTemplateAreInstalledAndPrint) {
  const QString def = MICrystal::FicheroDefinicion("transpor1SQL.rpt");
  ASSERT_FALSE(def.isEmpty());
  EXPECT_TRUE(def.startsWith(MMain::RutaPrograma)) << def.toStdString();
  EXPECT_NO_THROW(reports::Definition::load(def));
  const QString plantilla = MMain::RutaPrograma + "/plantillas/SolicAutTranActAux.pdf";
  ASSERT_TRUE(QFileInfo::exists(plantilla));

  auto& bd = MMain::ConexionBDEmpresa();
  bd.execute("INSERT INTO Expedien (Exp_num, Exp_Est) VALUES (9101, 0)");
  bd.execute("INSERT INTO Expedien (Exp_num, Exp_Est) VALUES (9102, 0)");
  for (int n : {9100, 9101, 9102})
    bd.execute("INSERT INTO Transpor1 (exp_num, Cli_cod, Matri, Dato1, Dato2, Dato25, Dato26, Opt1, Opt19, Fecha3) "
               "VALUES (?, '123456', ?, ?, 'B27000001', '77', '2021', 'X', 'X', ?)",
               {n, "M" + QString::number(n), "TRANSPORTES " + QString::number(n),
                QDateTime(QDate(2021, 3, 5), QTime(0, 0))});
  testing_support::ScriptedMessages msgs;
  QStringList abiertos;
  auto abre = ModRutPdf::AbreDocumento();
  ModRutPdf::AbreDocumento() = [&](const QString& r) { abiertos << r; };

  // The first model's report of case file 9101 only, to the printer.
  const QString salida = raiz.filePath("tarjeta.pdf");
  MICrystal::Ganchos().DialogoImpresion = [&](QPrinter& p, QWidget*) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(salida);
    return true;
  };
  transporte::SolicitudTarjeta a(bd, transporte::Modelo::A);
  a.Expe = 9101;
  a.Clien = 123456;
  a.PantaSiga = true;
  a.CargaSolicitud();
  ASSERT_FALSE(a.EsNueva);
  msgs.button(seam::No);
  a.Imprime();
  ASSERT_EQ(msgs.asked().size(), 1u) << msgs.last().text.toStdString();
  QProcess t;
  t.start("pdftotext", {"-layout", "-enc", "UTF-8", salida, "-"});
  ASSERT_TRUE(t.waitForFinished(30000));
  const QString texto = QString::fromUtf8(t.readAllStandardOutput()).simplified();
  EXPECT_TRUE(texto.contains("SOLICITUD DE TARJETA DE TRANSPORTE") && texto.contains("TRANSPORTES 9101") &&
              texto.contains("M9101"))
      << texto.toStdString();
  EXPECT_FALSE(texto.contains("TRANSPORTES 9100") || texto.contains("TRANSPORTES 9102")) << texto.toStdString();

  // The second model's form of case file 9102: the template's fields, and
  // the filled copy opened with the stored values.
  transporte::SolicitudTarjeta b(bd, transporte::Modelo::B);
  b.Expe = 9102;
  b.Clien = 123456;
  b.PantaSiga = true;
  b.CargaSolicitud();
  b.Imprime();
  ModRutPdf::AbreDocumento() = abre;
  EXPECT_EQ(msgs.asked().size(), 1u) << msgs.last().text.toStdString();
  auto campos = [](const QString& ruta) {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(QFile::encodeName(ruta).constData());
    QPDFAcroFormDocumentHelper af(pdf);
    std::map<std::string, std::string> r;
    // A check box's value is a name ("/X", "/Off").
    for (auto& c : af.getFormFields()) {
      QPDFObjectHandle v = c.getValue();
      r[c.getFullyQualifiedName()] = v.isName() ? v.getName() : c.getValueAsString();
    }
    return r;
  };
  const auto vacios = campos(plantilla);
  EXPECT_EQ(vacios.size(), 104u);
  for (const char* n : {"NumExpediente", "Matricula", "Dato1", "Dato40", "Opt1", "Opt57", "Fecha1", "Fecha2",
                        "DiaFecha3", "MesFecha3", "AnoFecha3"})
    EXPECT_TRUE(vacios.count(n)) << n;
  ASSERT_EQ(abiertos.size(), 1);
  const auto llenos = campos(abiertos[0]);
  EXPECT_EQ(llenos.size(), 104u);
  EXPECT_EQ(llenos.at("NumExpediente"), "77/2021");
  EXPECT_EQ(llenos.at("Matricula"), "M9102");
  EXPECT_EQ(llenos.at("Dato1"), "TRANSPORTES 9102");
  EXPECT_EQ(llenos.at("Opt19"), "/X");
  EXPECT_NE(llenos.at("Opt18"), "/X");
  EXPECT_EQ(llenos.at("MesFecha3"), "marzo");
  EXPECT_EQ(llenos.at("AnoFecha3"), "1");
}

// The visa reports pick the case file's row of their kind and its vehicle
// lines by number; the private visa's templates merge into a form whose
// filled copy shows the stored application.
TEST_F(OficinaTarjeta, TheVisaReportsAndTemplatesAreInstalledAndPrint) {
  for (const char* r : {"VisPublSQL.rpt", "VisPrivSQL.rpt", "VisRevSQL.rpt"}) {
    const QString def = MICrystal::FicheroDefinicion(QString::fromLatin1(r));
    ASSERT_FALSE(def.isEmpty()) << r;
    EXPECT_NO_THROW(reports::Definition::load(def)) << r;
  }
  for (const char* f : {"P1SolicVisAutTranAux.pdf", "P2SolicVisAutTranAux.pdf"})
    ASSERT_TRUE(QFileInfo::exists(MMain::RutaPrograma + "/plantillas/" + f)) << f;

  auto& bd = MMain::ConexionBDEmpresa();
  for (const auto& [tipo, expe, nombre] : {std::tuple{0, 9201, "PUBLICO 9201"}, std::tuple{1, 9201, "PRIVADO 9201"},
                                           std::tuple{0, 9202, "PUBLICO 9202"}})
    bd.execute("INSERT INTO Visado (VisTipo, Exp_num, Cli_cod, Dato1, Dato13, Opt0, Opt10) VALUES (?, ?, '123456', ?, "
               "'GESTOR UNO', 'X', 'X')",
               {tipo, expe, QString::fromLatin1(nombre)});
  for (const auto& [expe, lin, mat] : {std::tuple{9201, 2, "2222BCD"}, std::tuple{9201, 1, "1111BCD"},
                                       std::tuple{9202, 1, "9999BCD"}})
    bd.execute("INSERT INTO RelVeh (Exp_num, Lin, Matricula, NumAuto, ClaseAmbito) VALUES (?, ?, ?, 'AUT-1', "
               "'MDP  NACIONAL')",
               {expe, lin, QString::fromLatin1(mat)});
  testing_support::ScriptedMessages msgs;
  QString salida;
  MICrystal::Ganchos().DialogoImpresion = [&](QPrinter& p, QWidget*) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(salida);
    return true;
  };
  auto imprime = [&](const char* tabla, const char* informe) {
    salida = raiz.filePath(QString::fromLatin1(informe) + ".pdf");
    MICrystal::NombresFormulas.reset();
    MICrystal::ValoresFormulas.reset();
    TorRCom::AnadeAVector(MICrystal::NombresFormulas, QStringLiteral("expe"));
    TorRCom::AnadeAVector(MICrystal::ValoresFormulas, QStringLiteral("9201"));
    MICrystal::ImprimeInforme(QString::fromLatin1(tabla), bd, QString::fromLatin1(informe), false, nullptr);
    QProcess t;
    t.start("pdftotext", {"-layout", "-enc", "UTF-8", salida, "-"});
    EXPECT_TRUE(t.waitForFinished(30000));
    return QString::fromUtf8(t.readAllStandardOutput()).simplified().toStdString();
  };
  const std::string publico = imprime("Visado", "VisPublSQL.rpt");
  EXPECT_NE(publico.find("PUBLICO 9201"), std::string::npos) << publico;
  EXPECT_NE(publico.find("LIGERO Y PESADO"), std::string::npos) << publico;
  EXPECT_EQ(publico.find("PRIVADO 9201"), std::string::npos) << publico;
  EXPECT_EQ(publico.find("PUBLICO 9202"), std::string::npos) << publico;
  const std::string privado = imprime("Visado", "VisPrivSQL.rpt");
  EXPECT_NE(privado.find("PRIVADO 9201"), std::string::npos) << privado;
  EXPECT_EQ(privado.find("PUBLICO"), std::string::npos) << privado;
  const std::string reverso = imprime("RelVeh", "VisRevSQL.rpt");
  const auto l1 = reverso.find("1111BCD"), l2 = reverso.find("2222BCD");
  EXPECT_TRUE(l1 != std::string::npos && l2 != std::string::npos && l1 < l2) << reverso;
  EXPECT_EQ(reverso.find("9999BCD"), std::string::npos) << reverso;
  EXPECT_EQ(msgs.asked().size(), 0u) << msgs.last().text.toStdString();

  // The private visa's form of case file 9201 from the installed templates.
  bd.execute("INSERT INTO Transpor1 (exp_num, Dato1, Dato24, Opt54, Fecha2) VALUES (9201, 'TRANSPORTES 9201', "
             "'LUGO', 'X', ?)",
             {QDateTime(QDate(2021, 3, 5), QTime(0, 0))});
  QStringList abiertos;
  auto abre = ModRutPdf::AbreDocumento();
  ModRutPdf::AbreDocumento() = [&](const QString& r) { abiertos << r; };
  const QString copia = transporte::GeneraPdfSolicitudVisado(bd, 9201);
  ModRutPdf::AbreDocumento() = abre;
  ASSERT_FALSE(copia.isEmpty()) << (msgs.asked().empty() ? "" : msgs.last().text.toStdString());
  EXPECT_EQ(abiertos, QStringList{copia});
  QPDF pdf;
  pdf.setSuppressWarnings(true);
  pdf.processFile(QFile::encodeName(copia).constData());
  std::map<std::string, std::string> v;
  for (auto& c : QPDFAcroFormDocumentHelper(pdf).getFormFields()) {
    QPDFObjectHandle o = c.getValue();
    v[c.getFullyQualifiedName()] = o.isName() ? o.getName() : c.getValueAsString();
  }
  EXPECT_EQ(v.size(), 57u + 9u);  // one sheet and the closing sheet
  EXPECT_EQ(v["P1Dato1"], "TRANSPORTES 9201");
  EXPECT_EQ(v["P1DesgMat1"], "1111BCD");
  EXPECT_EQ(v["P1DesgMat2"], "2222BCD");
  EXPECT_EQ(v["Opt54"], "/X");
  EXPECT_EQ(v["MesFecha2"], "marzo");
  EXPECT_EQ(v["AnoFecha2"], "21");
}

}  // namespace
