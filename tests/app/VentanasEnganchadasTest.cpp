// Windows that other areas reach through a hook open once start-up has wired
// them: the company window's posting set-up, the employee code of the
// workstation, the layout designer, the reference prompt and the model
// catalogue.

#include "app/Arranque.h"
#include "foundation/Estado.h"
#include "invoicing/routines/RutComu.h"
#include "invoicing/window/AperturasDuderea.h"
#include "traffic/registration/Mod576.h"
#include "traffic/vehicledata/frmSop576.h"
#include "traffic/vehicles/frmRefer.h"
#include "invoicing/tools/FrmConfiguraDudereaLogica.h"
#include "parties/Frmempresa.h"
#include "parties/FrmImportCli.h"
#include "paths/Paths.h"
#include "ui/controls/TnControl.h"
#include "support/OficinaCatalogos.h"
#include "support/ScriptedMessages.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class VentanasEnganchadas : public testing_support::OficinaCatalogos {
 protected:
  void TearDown() override { db::clearPool(); }
};

// Runs `haz` on the modal window once it is shown, after checking its name.
void AlAbrir(const QString& nombre, std::function<void(QWidget*)> haz) {
  QTimer::singleShot(0, [nombre, haz] {
    QWidget* w = QApplication::activeModalWidget();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), nombre);
    haz(w);
  });
}

TEST_F(VentanasEnganchadas, ConfiguracionDelTraspasoYCodigoDeEmpleado) {
  empresas();
  rakoval();
  MMain::NomServidor = server.source();
  arranque::InstalaVentanas();
  ASSERT_TRUE(Frmempresa::Ganchos().ConfTraspaso);
  bool abierta = false;
  AlAbrir("frmConfTraspaso", [&](QWidget* w) {
    abierta = true;
    for (QAction* a : w->findChildren<QAction*>())
      if (a->objectName() == "Salir") a->trigger();
  });
  Frmempresa::Ganchos().ConfTraspaso(1);
  EXPECT_TRUE(abierta);

  AlAbrir("frmCodEmpleado", [](QWidget* w) {
    w->findChild<QLineEdit*>("txtCodEmp")->setText("4");
    w->findChild<QPushButton*>("Cmdaceptar")->click();
  });
  EXPECT_EQ(RutComu::Aperturas().CodigoEmpleado("2"), "4");

  // "Avanzado" of the invoice layouts hands the personal file to the designer.
  bool disenador = false;
  AlAbrir("FrmCRysDes", [&](QWidget* w) {
    disenador = true;
    w->close();
  });
  DisenoDuderea::Ganchos().Disenador(QStringLiteral("/tmp/Pers0001F1DP001.json"));
  EXPECT_TRUE(disenador);
}

// A vehicle type that a picker does not find is offered for creation and
// opens the vehicle-type window on its number.
TEST_F(VentanasEnganchadas, TipoDeVehiculoInexistenteAbreSuVentana) {
  empresas();
  MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
  arranque::InstalaVentanas();
  testing_support::ScriptedMessages msgs;
  msgs.button(seam::Yes);
  bool abierta = false;
  AlAbrir("frmVehTipo", [&](QWidget* w) {
    abierta = true;
    EXPECT_EQ(w->findChild<QLineEdit*>("TxtCod")->text(), "9");
    w->close();
  });
  QLineEdit campo;
  QString codigo = "9";
  EXPECT_EQ(ComunF::EligeTipoVehiculo(codigo, &campo, true), "");
  EXPECT_TRUE(abierta);
  MMain::ConexionPrincipal().close();
}

// The reference prompt of the invoice window and the model catalogue of the
// vehicle windows open their windows; what they hand back reaches the caller.
TEST_F(VentanasEnganchadas, ReferenciaYCatalogoDeModelos) {
  empresas();
  MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
  MMain::ConexionPrincipal().execute(
      "INSERT INTO Vehiculos (Veh_Cod, Veh_Marca, Veh_ModTipo) VALUES (41, 'SEAT', 'LEON 1.6 TDI')");
  arranque::InstalaVentanas();
  AlAbrir("frmBusRef", [](QWidget* w) {
    auto* t = w->findChild<QLineEdit*>("Txtref");
    t->setText("ALB-15");
    QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(t, &k);
  });
  EXPECT_EQ(Duderea::AperturasDuderea().BuscaReferencia(), "ALB-15");
  AlAbrir("frmVehiculos", [](QWidget* w) { w->findChild<QPushButton*>("cmdFijar")->click(); });
  ASSERT_TRUE(frmRefer::frmVehiculos());
  EXPECT_EQ(frmRefer::frmVehiculos()("SEAT", "LEON 1.6 TDI", false), 41);
  MMain::ConexionPrincipal().close();
}

// The model 576 window's export reaches the writer, not its stand-in.
TEST_F(VentanasEnganchadas, ElSoporteDelModelo576LlegaAlGenerador) {
  QTemporaryDir raiz;
  paths::setRoot(raiz.path());
  empresas();
  rakoval();
  // The company open, as the program has it whenever the form runs (its
  // books settle the folder before a run).
  empresa();
  MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
  MMain::NomServidor = server.source();
  arranque::InstalaVentanas();
  Mod576::Llamadas().clear();
  testing_support::ScriptedMessages msgs;
  bool mostrada = false;
  const auto lista = Mod576::GanchosSoporte().MuestraLista;
  Mod576::GanchosSoporte().MuestraLista = [&](const QString&) { mostrada = true; };
  QString mensaje;
  Mod576::Ganchos().GeneraSoporte576({}, mensaje, 1, QString(), 0, QStringLiteral("C:\\AEAT\\576"));
  EXPECT_TRUE(Mod576::Llamadas().empty());
  EXPECT_TRUE(msgs.asked().empty());
  EXPECT_TRUE(mensaje.isEmpty());
  EXPECT_FALSE(mostrada);  // nothing selected, nothing written, no list
  Mod576::GanchosSoporte().MuestraLista = lista;
  MMain::ConexionBDEmpresa().close();
  paths::setRoot({});
}

}  // namespace

namespace {

// Both kinds of the client import window reach their XML importer once
// start-up has wired it: a procedure file opens its case file, an invoice
// file writes its client, and neither shows a stand-in notice.
TEST_F(VentanasEnganchadas, ImportacionXmlDeAmbosTipos) {
  QTemporaryDir raiz;
  paths::setRoot(raiz.path());
  QDir().mkpath(raiz.path() + "/tornalw");
  empresas();
  rakoval();
  comun();
  empresa();
  MMain::ConexionEmpresasCopia = MMain::ConexionEmpresas;
  MMain::CodEmpresa = 1;
  MMain::Ejercicio = "2021";
  MMain::Colaborador.clear();
  MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
  FrmImportCli::Ganchos() = {};
  arranque::InstalaVentanas();
  FrmImportCli::Ganchos().ActualizaSerie = nullptr;
  const QList<std::pair<QString, QByteArray>> ficheros = {
      {"A", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><MATRICULA><FECHAPRESENTACION>15/03/2021</FECHAPRESENTACION>"
            "<TITULAR><DOI>12345678Z</DOI></TITULAR></MATRICULA>"},
      {"S", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><R><CLIENTE><CLI_NIF>B12345678</CLI_NIF></CLIENTE></R>"}};
  for (const auto& [tipo, contenido] : ficheros) {
    const QString ruta = raiz.path() + "/" + tipo + ".xml";
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenido);
    f.close();
    testing_support::ScriptedMessages msgs;
    msgs.allowUnscripted();
    FrmImportCli frm(tipo);
    frm.txtRuta()->setText(ruta);
    EXPECT_TRUE(frm.Importar());
    ASSERT_FALSE(msgs.asked().empty()) << tipo.toStdString();
    EXPECT_EQ(msgs.last().text, "Proceso terminado") << tipo.toStdString();
  }
  auto& c = MMain::ConexionBDEmpresa();
  EXPECT_EQ(c.query("SELECT COUNT(*) FROM Expedien")->value(0).toInt(), 1);
  EXPECT_EQ(c.query("SELECT COUNT(*) FROM Clientes WHERE Cli_Nif = 'B12345678'")->value(0).toInt(), 1);
  c.close();
  MMain::ConexionEmpresasCopia.clear();
  MMain::CodEmpresa = 0;
  paths::setRoot({});
}

}  // namespace
