// What an office laid out by MorvanInstala gives the traffic request
// documents: the seven report definitions and the form templates in the
// program folder, and the printing installed in the running program, reached
// by the document windows' entry and by option 9 of the case-file windows.

#include "foundation/Estado.h"
#include "invoicing/window/MenuDuderea.h"
#include "output/Fdf.h"
#include "output/MICrystal.h"
#include "paths/Paths.h"
#include "reports/Report.h"
#include "support/OficinaInstalada.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "traffic/Inicio.h"
#include "traffic/documents/Impresion.h"
#include "traffic/documents/ImpresionGuardada.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>

namespace {

class OficinaSolicitudes : public ::testing::Test {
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

TEST_F(OficinaSolicitudes, LasDefinicionesYLasPlantillasEstanInstaladasYSeImprimen) {
  for (const char* n : {"DocSolMatSQL.rpt", "DocSolDupSQL.rpt", "DocSolProSQL.rpt", "DocSolCanPCon.rpt",
                        "DocSolCodCiclo.rpt", "DocSolCVar.rpt", "DocSolMatSQLNu1.rpt"}) {
    const QString f = MICrystal::FicheroDefinicion(n);
    ASSERT_FALSE(f.isEmpty()) << n;
    EXPECT_TRUE(f.startsWith(MMain::RutaPrograma)) << f.toStdString();
    EXPECT_NO_THROW(reports::Definition::load(f)) << n;
  }
  for (const char* p : {"Plantilla Transferencia y notificacion", "Plantilla solicitudes 2021", "PlantillaDRPJ2017",
                        "PlantillaSolicitudMatricula", "PlantillaSolicitudBaja"})
    EXPECT_TRUE(QFileInfo::exists(MMain::RutaPrograma + "/plantillas/" + p + ".pdf")) << p;

  impresion_guardada::ImpresionGuardada guarda;
  traffic::InstalaInicio();
  auto& impresion = documentos::Impresion();
  impresion.Registro.clear();
  testing_support::ScriptedMessages msgs;
  QStringList abiertos;
  auto abre = ModRutPdf::AbreDocumento();
  ModRutPdf::AbreDocumento() = [&](const QString& r) { abiertos << r; };

  // Option 9 of the case-file windows, by name: the text template of a case
  // file, filled from the installed template.
  const auto& r = Duderea::AperturasMenu().Registradas;
  ASSERT_TRUE(r.contains("ImprimePlantillaTextos"));
  r.value("ImprimePlantillaTextos")({{"Expediente", 1}, {"Plantilla", "PlantillaDRPJ2017"}}, false);
  EXPECT_TRUE(msgs.asked().empty()) << msgs.last().text.toStdString();
  ASSERT_EQ(abiertos.size(), 1);
  QPDF pdf;
  pdf.setSuppressWarnings(true);
  pdf.processFile(QFile::encodeName(abiertos[0]).constData());
  QPDFAcroFormDocumentHelper af(pdf);
  std::map<std::string, std::string> campos;
  for (auto& c : af.getFormFields()) campos[c.getFullyQualifiedName()] = c.getValueAsString();
  EXPECT_EQ(campos.size(), 12u);
  EXPECT_FALSE(campos["Texto1"].empty());
  EXPECT_EQ(campos["Texto9"], QString::number(QDate::currentDate().year()).right(3).toStdString());

  // The document windows' entry prints, no stand-in recording it: a case
  // file that is not there is reported.
  msgs.button(1);
  impresion.ImprimeSolicitud(999, 3);
  ASSERT_EQ(msgs.asked().size(), 1u);
  EXPECT_EQ(msgs.last().text, "No se han podido cargar los datos del expediente");
  EXPECT_TRUE(impresion.Registro.isEmpty());

  // A duplicate request over its work table, from the installed definition.
  auto& bd = MMain::ConexionBDEmpresa();
  MMain::ConexionPrincipal().execute(
      "INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, Dir_Ape1, Dir_Ape2, Dir_Nom, Dir_Sexo, Dir_Dom) "
      "VALUES ('30000000A', 0, 'GARCIA', 'LOPEZ', 'ANA', 'M', 'MAYOR')");
  bd.execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli) VALUES (9001, '30000000A', 0)");
  bd.execute("INSERT INTO Referen (Ref_cod, Ref_Dom) VALUES ('1234BCD', 'NOVA')");
  bd.execute("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_ref, Exp_TipoE) VALUES (9001, 9001, '1234BCD', 'G')");
  bd.execute("INSERT INTO DocDupli (Dup_Exp, Dup_Tipo, Dup_Motivos) VALUES (9001, '3', '2')");
  const QString salida = raiz.filePath("duplicado.pdf");
  MICrystal::Ganchos().DialogoImpresion = [&](QPrinter& p, QWidget*) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(salida);
    return true;
  };
  impresion.ImprimeDocumentoTrafico(6, 9001, 9001, nullptr, false, false);
  ModRutPdf::AbreDocumento() = abre;
  EXPECT_EQ(msgs.asked().size(), 1u) << msgs.last().text.toStdString();
  QProcess t;
  t.start("pdftotext", {"-layout", "-enc", "UTF-8", salida, "-"});
  ASSERT_TRUE(t.waitForFinished(30000));
  const QString texto = QString::fromUtf8(t.readAllStandardOutput()).simplified();
  EXPECT_TRUE(texto.contains("SOLICITUD DE DUPLICADO") && texto.contains("GARCIA") && texto.contains("1234BCD"))
      << texto.toStdString();
  EXPECT_TRUE(bd.tableExists("PC01TblSolDup"));
}

}  // namespace
