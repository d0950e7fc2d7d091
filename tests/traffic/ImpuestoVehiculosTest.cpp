// The municipal vehicle-tax form of Ourense: the tax basis, the FDF compared
// byte for byte with files written by hand, the filled copy read back with
// qpdf, the template name compared exactly; the vehicle-tax listing of the
// registrations whose client lives in Ourense; the kept template against
// its generator.

#include "DatosVehiculoPrueba.h"
#include "output/Fdf.h"
#include "traffic/vehicledata/FrmListImpVeh.h"
#include "traffic/vehicledata/ModImpVeh.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Frmprogre.h"
#include "ui/grid/TnGrid.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <map>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>

namespace {

using datos_vehiculo::Datos;
using testing_support::ScriptedMessages;

QByteArray lee(const QString& f) {
  QFile x(f);
  return x.open(QIODevice::ReadOnly) ? x.readAll() : QByteArray();
}
QString golden(const QString& nombre) { return testing_support::sourceDir() + "/tests/traffic/datos/" + nombre; }

// The form fields of a PDF and their values, as qpdf reads them.
std::map<QString, QString> camposPdf(const QString& ruta) {
  QPDF pdf;
  pdf.setSuppressWarnings(true);
  pdf.processFile(QFile::encodeName(ruta).constData());
  QPDFAcroFormDocumentHelper af(pdf);
  std::map<QString, QString> r;
  for (auto& c : af.getFormFields())
    r[QString::fromStdString(c.getFullyQualifiedName())] = QString::fromStdString(c.getValueAsString());
  return r;
}

TEST(ImpuestoVehiculos, TheTaxBasisFollowsTheConstructionCriterion) {
  struct Caso {
    const char *clasif, *plazas;
    int pie;
    const char *pma, *tara;
    double cil, pot;
    const char* esperado;
  };
  const Caso casos[] = {
      {"1200", "55", 20, "", "", 0, 30, "55 / 20"},  // bus: seats and standing places
      {"12", "55", 0, "", "", 0, 30, "55"},
      {"2100", "", 0, "18000", "8000", 0, 30, "10000"},  // truck: payload
      {"4300", "", 0, "3500,5", "1200", 0, 30, "2300,5"},
      {"0400", "", 0, "", "", 49.5, 30, "49,5"},  // moped: cylinder capacity
      {"1000", "5", 0, "", "", 1600, 12.345, "12,35"},  // car: fiscal power to 2 decimals
      {"", "5", 0, "", "", 0, 8.5, "8,5"},
      {"27", "", 0, "9", "1", 0, 11, "11"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(ModImpVeh::UnidadesFiscales(c.clasif, c.plazas, c.pie, c.pma, c.tara, c.cil, c.pot), c.esperado)
        << c.clasif;
  EXPECT_EQ(ModImpVeh::NumeroFormulario(102), "102");
  EXPECT_EQ(ModImpVeh::NumeroFormulario(76.5), "76,5");
  EXPECT_EQ(ModImpVeh::NumeroFormulario(0), "0");
  EXPECT_EQ(ModImpVeh::NumeroFormulario(1234567.25), "1234567,25");
}

struct Formularios : Datos {
  Formularios() {
    MMain::RutaPrograma = raiz.filePath("TNFAC21");
    QDir().mkpath(MMain::RutaPrograma + "/plantillas");
    QFile::copy(testing_support::sourceDir() + "/data/plantillas/T03Ourense.pdf",
                MMain::RutaPrograma + "/plantillas/T03Ourense.pdf");
    abierto_ = ModRutPdf::AbreDocumento();
    ModRutPdf::AbreDocumento() = [this](const QString& r) { abiertos << r; };
    // The bus of a client without representative.
    persona("33333333P", 0, "GARCIA", "PAZ", "ROSA", "OURENSE", "32");
    cliente(3, "33333333P");
    principal().execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des) VALUES (7, 'AUTOBUS')");
    bd().execute(
        "INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo, Ref_TVeh, Ref_bas, Ref_Clasif, Ref_Pla, Ref_ITVPlaPie, "
        "Ref_Pot) VALUES ('1234BCD', 'IRIZAR', 'I6 MERCEDES', 7, 'WDB123', '1200', '55', 20, 35.5)");
    matriculacion(12, "1234BCD", QDate(2021, 3, 1), QDate(2021, 3, 1), "", 25.5, 3);
    // The truck, without a vehicle type, of a client with a representative.
    persona("55555555K", 0, "SOTO", "REY", "XOAN", "VERIN", "32");
    persona("44444444A", 0, "BLANCO", "DIAZ", "EVA", "OURENSE", "32", "55555555K");
    cliente(4, "44444444A");
    bd().execute(
        "INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo, Ref_bas, Ref_Clasif, Ref_Pma, Ref_Tar, Ref_Pot) "
        "VALUES ('5678CDF', 'PEGASO', 'TECNO 1223', 'VSA987', '2100', '18000', '8000', 20)");
    matriculacion(14, "5678CDF", QDate(2022, 12, 1), QDate(2022, 12, 1), "", 100.25, 4);
  }
  ~Formularios() {
    ModRutPdf::AbreDocumento() = abierto_;
    ModImpVeh::Hoy() = [] { return QDate::currentDate(); };
    MMain::RutaPrograma.clear();
  }
  void modelo(int exp, int cli, const QString& mat) {
    ModImpVeh::ExpedienteModelo = exp;
    ModImpVeh::ClienteModelo = cli;
    ModImpVeh::MatriculaModelo = mat;
  }
  QString carpeta() const { return paths::local("c:\\tornalw\\Formularios"); }
  QStringList abiertos;

 private:
  std::function<void(const QString&)> abierto_;
};

TEST(ImpuestoVehiculos, TheFormDataIsWrittenAsTheFilesWrittenByHandAndFillsTheTemplate) {
  Formularios e;
  ScriptedMessages msgs;
  e.modelo(12, 3, "1234BCD");
  ModImpVeh::Hoy() = [] { return QDate(2021, 3, 5); };
  ModImpVeh::LanzaModelo("T03Ourense");
  EXPECT_TRUE(msgs.asked().empty()) << msgs.last().text.toStdString();
  const QString fdf = QDir(e.carpeta()).filePath("T03Ourense.fdf");
  EXPECT_EQ(lee(fdf), lee(golden("T03Ourense-autobus.fdf")));
  // The template copied beside the FDF, the filled copy opened.
  EXPECT_TRUE(QFileInfo::exists(QDir(e.carpeta()).filePath("T03Ourense.pdf")));
  ASSERT_EQ(e.abiertos.size(), 1);
  const auto campos = camposPdf(e.abiertos[0]);
  EXPECT_EQ(campos.size(), 28u);
  EXPECT_EQ(campos.at("unidades fiscales"), "55 / 20");
  EXPECT_EQ(campos.at(QString::fromUtf8("tipo vehículo")), "AUTOBUS");
  EXPECT_EQ(campos.at("cota integra"), "76,5");
  EXPECT_EQ(campos.at("nif representante"), "");
  EXPECT_EQ(campos.at("mes sinatura"), "MARZO");

  e.modelo(14, 4, "5678CDF");
  ModImpVeh::Hoy() = [] { return QDate(2022, 12, 31); };
  ModImpVeh::LanzaModelo("T03Ourense");
  EXPECT_TRUE(msgs.asked().empty()) << msgs.last().text.toStdString();
  EXPECT_EQ(lee(fdf), lee(golden("T03Ourense-camion.fdf")));
  ASSERT_EQ(e.abiertos.size(), 2);
  EXPECT_EQ(camposPdf(e.abiertos[1]).at("municipio representante"), "VERIN");
}

TEST(ImpuestoVehiculos, TheNameIsComparedExactlyAndFailuresAreShown) {
  Formularios e;
  ScriptedMessages msgs;
  e.modelo(12, 3, "1234BCD");
  // Another letter case finds the template but writes no FDF: nothing to open.
  msgs.button(seam::Ok).button(seam::Ok);
  ModImpVeh::LanzaModelo("t03ourense");
  EXPECT_FALSE(QFileInfo::exists(QDir(e.carpeta()).filePath("T03Ourense.fdf")));
  EXPECT_FALSE(QFileInfo::exists(QDir(e.carpeta()).filePath("t03ourense.fdf")));
  EXPECT_TRUE(QFileInfo::exists(QDir(e.carpeta()).filePath("t03ourense.pdf")));
  ASSERT_EQ(msgs.asked().size(), 2u);
  EXPECT_TRUE(msgs.asked()[0].text.startsWith("Error: ")) << msgs.asked()[0].text.toStdString();
  EXPECT_EQ(msgs.asked()[1].text, QString::fromUtf8("Procedimiento: LanzaModelo. Línea: 15"));
  EXPECT_TRUE(e.abiertos.isEmpty());

  // An FDF that cannot be written: the step is named and the progress
  // window does not stay open.
  QDir().mkpath(QDir(e.carpeta()).filePath("T03Ourense.fdf"));
  msgs.clear();
  msgs.button(seam::Ok).button(seam::Ok);
  ModImpVeh::LanzaModelo("T03Ourense");
  ASSERT_EQ(msgs.asked().size(), 2u);
  EXPECT_EQ(msgs.asked()[1].text, QString::fromUtf8("Procedimiento: LanzaModelo. Línea: 13"));
  EXPECT_FALSE(Frmprogre::Instancia()->isVisible());
  EXPECT_TRUE(e.abiertos.isEmpty());

  msgs.clear();
  msgs.button(seam::Ok);
  ModImpVeh::LanzaModelo("T04Vigo");
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("No existe el PDF correspondiente al Formulario que está generando:"
                                                "T04Vigo.\r\rConsulte con su Proveedor: 900100200"));
  EXPECT_EQ(msgs.last().style, 64);
  EXPECT_FALSE(QFileInfo::exists(QDir(e.carpeta()).filePath("T04Vigo.pdf")));
}

// The quarters settled are a byte: 255 is printed, a number beyond it (or
// below 0) stops the form with the overflow of the step that writes it.
TEST(ImpuestoVehiculos, QuartersBeyondAByteStopTheFormAsAnOverflow) {
  Formularios e;
  e.modelo(12, 3, "1234BCD");
  for (int trimestres : {255, 256, 300, -1}) {
    e.bd().execute("UPDATE DocMat SET Mat_NTrim = ? WHERE Mat_Exp = 12", {trimestres});
    e.abiertos.clear();
    ScriptedMessages msgs;
    if (trimestres == 255) {
      ModImpVeh::LanzaModelo("T03Ourense");
      EXPECT_TRUE(msgs.asked().empty()) << msgs.last().text.toStdString();
      ASSERT_EQ(e.abiertos.size(), 1);
      EXPECT_EQ(camposPdf(e.abiertos[0]).at("trimestres liquidados"), "255");
      EXPECT_EQ(camposPdf(e.abiertos[0]).at("cota integra"), "6502,5");
      continue;
    }
    msgs.button(seam::Ok).button(seam::Ok);
    ModImpVeh::LanzaModelo("T03Ourense");
    ASSERT_EQ(msgs.asked().size(), 2u) << trimestres;
    EXPECT_EQ(msgs.asked()[0].text, "Error: 6. Desbordamiento\r\n") << trimestres;
    EXPECT_EQ(msgs.asked()[1].text, QString::fromUtf8("Procedimiento: LanzaModelo. Línea: 13"));
    EXPECT_TRUE(e.abiertos.isEmpty()) << trimestres;
  }
}

TEST(ImpuestoVehiculos, TheListingTakesEveryAddressOfTheClientInOurense) {
  Formularios e;
  const QDate d(2021, 3, 1);
  // Client 3: a second address in Ourense too; client 4 lives in Ourense.
  e.persona("33333333P", 1, "GARCIA", "PAZ", "ROSA", "ORENSE", "32");
  // Client 6: "Ourense" written otherwise, or another province.
  e.persona("66666666Q", 0, "VAZ", "MOS", "PIA", "O OURENSE", "32");
  e.persona("66666666Q", 1, "VAZ", "MOS", "PIA", "OURENSE", "15");
  e.cliente(6, "66666666Q");
  e.gestion(30, 3);
  e.expediente(12, 3, 30, "1234BCD", d, 3);
  e.expediente(14, 4, 30, "5678CDF", QDate(2022, 12, 1), 3);
  e.expediente(15, 6, 30, "9999XYZ", d, 3);
  e.matriculacion(15, "9999XYZ", d, d);
  // A transfer of client 3's vehicle in the range: another kind.
  e.expediente(16, 3, 30, "1234BCD", d, 1);
  e.matriculacion(16, "1234BCD", d, d);
  // Registered on the 1st, presented on the 10th: the registration date counts.
  e.expediente(17, 4, 30, "5678CDF", QDate(2021, 3, 10), 3);
  e.matriculacion(17, "5678CDF", d, QDate(2021, 3, 10));

  ScriptedMessages msgs;
  FrmListImpVeh w;
  w.txtFInicio->setValue(d);
  w.txtFFin->setValue(d);
  // Enter in the end date loads the list; Enter in the others does not.
  auto enter = [](QWidget* c) {
    QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(c, &k);
  };
  enter(w.txtFInicio);
  EXPECT_EQ(w.GImpVeh->filas(), 0);
  enter(w.txtFFin);
  EXPECT_EQ(w.GImpVeh->filas(), 3);
  ASSERT_TRUE(w.CargaLista());
  QStringList filas;
  for (int i = 0; i < w.GImpVeh->filas(); ++i) {
    w.GImpVeh->setRow(i);
    filas << w.GImpVeh->valor("NExp").toString() + "/" + w.GImpVeh->valor("CodCli").toString();
  }
  EXPECT_EQ(filas, QStringList({"12/3", "12/3", "17/4"}));
  trafico_prueba::pantallazo(w, "FrmListImpVeh.png");

  // "&Pantalla" opens the form of the row.
  ModImpVeh::Hoy() = [] { return QDate(2021, 3, 5); };
  w.GImpVeh->setRow(0);
  w.Pantalla();
  EXPECT_TRUE(msgs.asked().empty()) << msgs.last().text.toStdString();
  EXPECT_EQ(lee(QDir(e.carpeta()).filePath("T03Ourense.fdf")), lee(golden("T03Ourense-autobus.fdf")));
  EXPECT_EQ(e.abiertos.size(), 1);

  // An empty range: the message, and "&Pantalla" on the empty grid does nothing.
  w.txtExpeIni->setText("20");
  w.txtExpeFin->setText("30");
  msgs.button(seam::Ok);
  EXPECT_FALSE(w.CargaLista());
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("No existen ningún expediente en el rango seleccionado."));
  w.Pantalla();
  EXPECT_EQ(e.abiertos.size(), 1);
  w.txtExpeIni->setText("31");
  msgs.button(seam::Ok);
  EXPECT_FALSE(w.CargaLista());
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("El Nº de expediente inicial no puede ser mayor que el Nº de expediente final "));
}

// The templates kept in data/plantillas are what the generator of
// tools/plantillas writes; the vehicle-tax form has its 28 fields.
TEST(ImpuestoVehiculos, TheKeptTemplateIsTheGeneratorsOwn) {
  QTemporaryDir d;
  QProcess p;
  p.start(GENERA_PLANTILLAS, {d.path()});
  ASSERT_TRUE(p.waitForFinished(60000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  // Every form the generator writes is kept, as it writes it.
  const QDir generados(d.path());
  const QStringList pdfs = generados.entryList({"*.pdf"}, QDir::Files);
  EXPECT_EQ(QDir(testing_support::sourceDir() + "/data/plantillas").entryList({"*.pdf"}, QDir::Files), pdfs);
  for (const QString& f : pdfs)
    EXPECT_EQ(lee(generados.filePath(f)), lee(testing_support::sourceDir() + "/data/plantillas/" + f)) << f.toStdString();
  const QString kept = testing_support::sourceDir() + "/data/plantillas/T03Ourense.pdf";
  const auto campos = camposPdf(kept);
  EXPECT_EQ(campos.size(), 28u);
  for (const char* n : {"nif", "nome representante", "tipo vehículo", "nº bastidor", "ano sinatura"})
    EXPECT_TRUE(campos.count(QString::fromUtf8(n))) << n;
}

}  // namespace
