// The two contract print windows: the model lists (the option's model, the
// province's families), the saved model, the town and date of COMVTAC2, a
// personal model from the template, and the four definitions of an office
// laid out by the installer printed to PDF with the buyer and the seller.

#include "ContratosPrueba.h"
#include "ini/Ficini.h"
#include "mandates/FrmListV.h"
#include "mandates/ModComVta.h"
#include "mandates/frmLisCV.h"
#include "output/MICrystal.h"
#include "startup/Configuracion.h"
#include "support/OficinaInstalada.h"
#include "ui/controls/TnControl.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

using contratos_prueba::Contratos;
using contratos_prueba::kDia;
using testing_support::ScriptedMessages;

QString pdfTexto(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
  EXPECT_TRUE(p.waitForFinished(30000));
  return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

struct Ventanas : Contratos {
  Ventanas() {
    MMain::RutaPrograma = raiz.filePath("TNFAC21");
    QDir().mkpath(MMain::RutaPrograma + "/informes");
    for (const char* n : {"ComVta1", "COMVTAC2", "ComVta_Mandato", "comvtap9", "ComVtaX", "PlantComVta",
                          "ComVta1.propio-20210305"})
      QFile::copy(testing_support::sourceDir() + "/data/informes/COMVTAC1.json",
                  MMain::RutaPrograma + "/informes/" + n + ".json");
    ContratosCV::Imprime() = [this](const QString& informe, bool pantalla, QWidget*) {
      impresos << informe + (pantalla ? " pantalla" : " impresora");
      formulas.clear();
      if (MICrystal::NombresFormulas)
        for (qsizetype i = 0; i < static_cast<qsizetype>(MICrystal::NombresFormulas->size()); ++i)
          if (!(*MICrystal::NombresFormulas)[i].toString().isEmpty())
            formulas << (*MICrystal::NombresFormulas)[i].toString() + "=" + (*MICrystal::ValoresFormulas)[i].toString();
      return true;
    };
  }
  ~Ventanas() {
    ContratosCV::Imprime() = [](const QString& informe, bool pantalla, QWidget* padre) {
      return MICrystal::ImprimeInforme(ModComVta::Tabla(), MMain::ConexionBDEmpresa(), informe, pantalla, padre);
    };
    MMain::RutaPrograma.clear();
  }
  QStringList impresos;
  QStringList formulas;
};

TEST(VentanaContratoCV, ModelsByTheOptionSavedEntryTownAndDate) {
  Ventanas e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  EXPECT_EQ(frmLisCVLogica::Informes(false), (QStringList{"COMVTA1", "COMVTAC2", "COMVTAP9", "COMVTAX"}));
  EXPECT_EQ(frmLisCVLogica::Informes(true), FrmListVLogica::Formatos("32"));
  Ficini::GrabarValorIni("Opciones", "ContratoCV", "COMVTAC2", Configuracion::ZerorivuIni);
  frmLisCV w(20);
  EXPECT_EQ(w.txtExpe->text(), "20");
  EXPECT_EQ(w.LstInf->currentText(), "COMVTAC2");
  EXPECT_TRUE(w.txtPob->isEnabled());
  w.txtPob->setText("OURENSE");
  w.ImprimeContrato(true);
  EXPECT_EQ(e.impresos, QStringList{"COMVTAC2.rpt pantalla"});
  EXPECT_EQ(e.formulas, (QStringList{"Pob=OURENSE", "Fecha="}));  // an empty date
  w.LstInf->setCurrentText("COMVTA1");
  EXPECT_FALSE(w.txtPob->isEnabled());
  w.ImprimeContrato(false);
  EXPECT_TRUE(e.formulas.isEmpty());
  EXPECT_EQ(Ficini::LeerValorIni("Opciones", "ContratoCV", Configuracion::ZerorivuIni), "COMVTA1");
  trafico_prueba::pantallazo(w, "frmLisCV.png");
}

TEST(VentanaListadoCompraVenta, FamiliesByProvinceAPersonalModelAndTheDefaults) {
  Ventanas e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  EXPECT_EQ(FrmListVLogica::Formatos("32"), (QStringList{"COMVTA1", "COMVTA_MANDATO", "COMVTAC2", "COMVTAP9", "COMVTAX"}));
  EXPECT_EQ(FrmListVLogica::Formatos("28"), (QStringList{"COMVTAC2", "COMVTAP9"}));
  EXPECT_EQ(FrmListVLogica::NombrePersonal("007"), "ComVtaPers7.rpt");
  ASSERT_TRUE(FrmListVLogica::CreaPersonal("ComVtaPers7.rpt"));
  EXPECT_FALSE(MICrystal::FicheroDefinicion("ComVtaPers7.rpt").isEmpty());
  Ficini::GrabarValorIni("Formatos", "ComVta", "COMVTAC2", Configuracion::ZerorivuIni);
  FrmListV w;
  EXPECT_EQ(w.CmbFormato->count(), 3);  // no company postcode: the families outside Galicia
  ASSERT_TRUE(w.SeleccionaFormatoDefecto());
  EXPECT_EQ(w.CmbFormato->currentText(), "COMVTAC2");
  EXPECT_FALSE(w.btnModificar->isEnabled());
  w.CmbFormato->setCurrentText("COMVTAPERS7");
  EXPECT_TRUE(w.btnBorrar->isEnabled());
  w.CmbFormato->setCurrentText("COMVTAC2");
  w.txtExpeIni->setText("20");
  w.txtExpeFin->setText("21");
  w.txtFecIni->setValue(kDia);
  w.txtFecFin->setValue(kDia);
  EXPECT_TRUE(w.ImprimeContratos(true));
  EXPECT_EQ(e.impresos, QStringList{"COMVTAC2.rpt pantalla"});
  EXPECT_EQ(w.txtExpeFin->text(), "999999");  // the defaults after a print
  // A last client below the first stops with its message.
  w.txtCliIni->setText("5");
  w.txtCliFin->setText("2");
  w.txtExpeIni->setText("20");
  w.txtExpeFin->setText("20");
  EXPECT_FALSE(w.ImprimeContratos(false));
  EXPECT_EQ(msgs.last().text,
            QString::fromUtf8("El código del cliente final no puede ser mayor que el código de cliente inicial."));
  trafico_prueba::pantallazo(w, "FrmListV.png");
}

// The office laid out by MorvanInstala holds the four contract definitions;
// each prints the contract of the company's transfer to a PDF file.
TEST(VentanaContratoCV, TheInstalledOfficesContractsPrintBuyerAndSeller) {
  testing_support::TestServer server;
  QTemporaryDir raiz;
  ASSERT_NO_FATAL_FAILURE(testing_support::instalaOficina(QStringLiteral(MORVAN_INSTALA), server, raiz.path()));
  const QString programa = raiz.path() + "/Tornal/TNFAC21";
  Contratos e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  MMain::RutaPrograma = programa;
  MMain::OpcionRaverad = true;
  ASSERT_TRUE(ModComVta::CargaContratosCompraVenta(e.bd(), {20, 20, 0, 0, {}, {}}, true, kDia));
  for (const char* n : {"COMVTAC1", "COMVTAC2", "COMVTA_MANDATO", "PlantComVta"}) {
    const QString f = MICrystal::FicheroDefinicion(QString(n) + ".rpt");
    ASSERT_TRUE(f.startsWith(programa)) << n << " " << f.toStdString();
    const QString pdf = e.raiz.filePath(QString(n) + ".pdf");
    MICrystal::NombresFormulas.reset();
    MICrystal::ValoresFormulas.reset();
    ASSERT_TRUE(MICrystal::ExportaInforme(ModComVta::Tabla(), MMain::ConexionEmpresa, QString(n) + ".rpt", {}, true,
                                          false, {}, {}, {}, {}, pdf, false))
        << n;
    const QString texto = pdfTexto(pdf);
    for (const char* t : {"PEREZ GIL ANA y D. SOTO MAR EVA", "LOPEZ RIO LUIS", "22222222J", "T20"})
      EXPECT_TRUE(texto.contains(t)) << n << ": " << t << "\n" << texto.toStdString();
    EXPECT_EQ(texto.contains("GESTOR PRO"), QString(n) == "COMVTA_MANDATO") << n;
  }
  MMain::RutaPrograma.clear();
}

}  // namespace
