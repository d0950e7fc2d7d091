// The vehicle window across boundaries: two workstations (two processes)
// saving the same new plate through the window, and the vehicle card printed
// from an office laid out by MorvanInstala, read back with pdftotext.

#include "traffic/TraficoPrueba.h"
#include "foundation/Estado.h"
#include "output/FrmLisCrN.h"
#include "output/MICrystal.h"
#include "paths/Paths.h"
#include "startup/Conexiones.h"
#include "startup/CreaBDemp.h"
#include "startup/MMain.h"
#include "support/OficinaInstalada.h"
#include "traffic/vehicles/frmRefer.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

namespace {

using trafico_prueba::Trafico;

TEST(VehiculoDosPuestos, TheSameNewPlateSavedOnTwoWorkstationsLeavesOneRow) {
  Trafico e;
  e.principal().execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des, VehT_Tar) VALUES (1, 'TURISMO', 'N')");
  QTemporaryDir carpeta;
  std::vector<std::unique_ptr<QProcess>> p;
  for (const char* plate : {"1234BCD", "1234bcd"}) {
    p.push_back(std::make_unique<QProcess>());
    p.back()->start(PUESTO_VEHICULO,
                    {"N", MMain::ConexionEmpresas, MMain::ConexionEmpresa, carpeta.path(), QString(plate)});
  }
  for (auto& q : p) {
    ASSERT_TRUE(q->canReadLine() || q->waitForReadyRead(60000)) << q->readAllStandardError().toStdString();
    EXPECT_EQ(q->readLine().trimmed(), "listo");  // both loaded the plate as new
  }
  QFile f(carpeta.path() + "/sigue");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  QStringList r;
  for (auto& q : p) {
    ASSERT_TRUE(q->waitForFinished(120000));
    EXPECT_EQ(q->exitCode(), 0) << q->readAllStandardError().toStdString();
    r << QString::fromUtf8(q->readAllStandardOutput().trimmed());
  }
  r.sort();
  EXPECT_EQ(r, QStringList({"grabado", "refusado"}));
  EXPECT_EQ(e.cuenta("Referen"), 1);
}

QString pdfText(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
  EXPECT_TRUE(p.waitForFinished(30000));
  return QString::fromUtf8(p.readAllStandardOutput());
}

class OficinaFichaVehiculo : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(
        testing_support::instalaYAbreOficina(QStringLiteral(MORVAN_INSTALA), server, raiz.path()));
  }
  void TearDown() override {
    if (FrmLisCrN::Existe()) FrmLisCrN::Instancia()->close();
    QCoreApplication::processEvents();
    testing_support::cierraOficina();
  }
  testing_support::TestServer server;
  QTemporaryDir raiz;
};

TEST_F(OficinaFichaVehiculo, TheVehicleCardPrintsFromAnInstalledOffice) {
  testing_support::ScriptedMessages msgs;
  auto& bd = MMain::ConexionBDEmpresa();
  MMain::ConexionPrincipal().execute("DELETE FROM VehTipo WHERE VehT_Cod = 41");
  MMain::ConexionPrincipal().execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des, VehT_Tar) VALUES (41, 'FURGONETA', 'N')");
  bd.execute("INSERT INTO Referen (Ref_cod, Ref_TVeh, Ref_Mar, Ref_ModTipo, Ref_com, Ref_Obser, Ref_Mat) "
             "VALUES ('1234BCD', 41, 'RENAULT', 'KANGOO', '0 ', '03', ?)",
             {QDate(2020, 5, 4)});
  frmRefer w(vehiculos::Variante::R);
  w.show();
  QApplication::processEvents();
  w.TxtCod->setText("1234BCD");
  w.EnterMatricula();
  w.TnTool1->Pulsa(6);
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(FrmLisCrN::Existe());  // the preview of the card, over the opener
  EXPECT_EQ(msgs.count(seam::Request::Kind::Error), 0) << (msgs.asked().empty() ? "" : msgs.last().text.toStdString());
  const QString pdf = raiz.filePath("ficha.pdf");
  ASSERT_TRUE(MICrystal::ExportaInforme(frmRefer::TablaFicha(), MMain::ConexionEmpresa, "lFicITV.rpt", {}, true, false,
                                        {}, {}, {}, {}, pdf, false));
  const QString t = pdfText(pdf);
  EXPECT_TRUE(t.contains(QString::fromUtf8("FICHA DEL VEHÍCULO"))) << t.toStdString();
  for (const char* s : {"1234BCD", "RENAULT", "KANGOO", "DIESEL", "FURGONETA", "04/05/2020"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
  EXPECT_TRUE(t.contains(QString::fromUtf8("Vehículo Vivienda")));
}

}  // namespace
