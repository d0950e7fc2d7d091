// What an office laid out by MorvanInstala gives the vehicle windows: the six
// report definitions of the vehicle listings and the municipal vehicle-tax
// template, which fills from the installed program folder.

#include "foundation/Estado.h"
#include "output/Fdf.h"
#include "output/MICrystal.h"
#include "paths/Paths.h"
#include "reports/Report.h"
#include "startup/Conexiones.h"
#include "startup/CreaBDemp.h"
#include "startup/MMain.h"
#include "support/OficinaInstalada.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "traffic/vehicledata/ModImpVeh.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>

namespace {

class OficinaVehiculos : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(
        testing_support::instalaYAbreOficina(QStringLiteral(MORVAN_INSTALA), server, raiz.path()));
  }
  void TearDown() override {
    testing_support::cierraOficina();
  }
  testing_support::TestServer server;
  QTemporaryDir raiz;
};

TEST_F(OficinaVehiculos, TheListingsReportsAndTheTaxFormTemplateAreInstalled) {
  for (const char* n : {"LVehGesSql.rpt", "lVisadoSql.rpt", "lVisadoagrSql.rpt", "lVisadoFBSql.rpt",
                        "lVisadoagrFBSql.rpt", "LTransfItvCad.rpt", "lFicITV.rpt", "LVtoExencion.rpt"}) {
    const QString f = MICrystal::FicheroDefinicion(n);
    ASSERT_FALSE(f.isEmpty()) << n;
    EXPECT_TRUE(f.startsWith(MMain::RutaPrograma)) << f.toStdString();
    EXPECT_NO_THROW(reports::Definition::load(f)) << n;
  }
  const QString plantilla = MMain::RutaPrograma + "/plantillas/T03Ourense.pdf";
  ASSERT_TRUE(QFileInfo::exists(plantilla));

  // The form fills from the installed template.
  testing_support::ScriptedMessages msgs;
  QStringList abiertos;
  auto abre = ModRutPdf::AbreDocumento();
  ModRutPdf::AbreDocumento() = [&](const QString& r) { abiertos << r; };
  ModImpVeh::ExpedienteModelo = 0;
  ModImpVeh::ClienteModelo = 0;
  ModImpVeh::MatriculaModelo = "0000AAA";
  ModImpVeh::LanzaModelo("T03Ourense");
  ModRutPdf::AbreDocumento() = abre;
  EXPECT_TRUE(msgs.asked().empty()) << msgs.last().text.toStdString();
  ASSERT_EQ(abiertos.size(), 1);
  EXPECT_TRUE(abiertos[0].startsWith(paths::local("c:\\tornalw\\Formularios")));
  QPDF pdf;
  pdf.setSuppressWarnings(true);
  pdf.processFile(QFile::encodeName(abiertos[0]).constData());
  QPDFAcroFormDocumentHelper af(pdf);
  int campos = 0;
  for (auto& c : af.getFormFields()) {
    ++campos;
    if (c.getFullyQualifiedName() == "matricula") {
      EXPECT_EQ(c.getValueAsString(), "0000AAA");
    }
    if (c.getFullyQualifiedName() == "localidade sinatura") {
      EXPECT_EQ(c.getValueAsString(), "OURENSE");
    }
  }
  EXPECT_EQ(campos, 28);
}

}  // namespace
