// The mandates where workstations and the installed office meet: the kept
// templates are the generator's own, the installed office's definitions print
// and its templates are read, and two workstations produce transfer
// mandates at once on one company, each FDF with its own rows.

#include "MandatosPrueba.h"
#include "files/FicheroSaliente.h"
#include "mandates/MandatoPdf.h"
#include "output/MICrystal.h"
#include "support/OficinaInstalada.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <memory>

namespace {

using mandatos_prueba::Mandatos;
using testing_support::ScriptedMessages;

QByteArray lee(const QString& f) {
  QFile x(f);
  x.open(QIODevice::ReadOnly);
  return x.readAll();
}

TEST(MandatoOficina, TheKeptTemplatesAreTheGeneratorsOwn) {
  QTemporaryDir d;
  QProcess p;
  p.start(GENERA_PLANTILLAS, {d.path()});
  ASSERT_TRUE(p.waitForFinished(60000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  const QDir kept(testing_support::sourceDir() + "/data/plantillas");
  QStringList hechas = QDir(d.path()).entryList({"PlantillaMandato*.pdf", "Plantilla*_20??.pdf"}, QDir::Files);
  hechas.sort();
  // The 21 mandate templates.
  EXPECT_EQ(hechas.size(), 21) << hechas.join(", ").toStdString();
  QStringList guardadas = kept.entryList({"PlantillaMandato*.pdf", "Plantilla*_20??.pdf"}, QDir::Files);
  guardadas.sort();
  EXPECT_EQ(guardadas, hechas);
  for (const QString& f : hechas) EXPECT_EQ(lee(d.filePath(f)), lee(kept.filePath(f))) << f.toStdString();
}

TEST(MandatoOficina, TheInstalledOfficesDefinitionsPrintAndItsTemplatesAreRead) {
  testing_support::TestServer server;
  QTemporaryDir raiz;
  ASSERT_NO_FATAL_FAILURE(testing_support::instalaOficina(QStringLiteral(MORVAN_INSTALA), server, raiz.path()));
  const QString programa = raiz.path() + "/Tornal/TNFAC21";
  Mandatos e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  MMain::RutaPrograma = programa;
  for (const char* n : {"MandatoEsp", "MandatoEspG", "MandatoEspA", "MandatoEspVA", "MandatoGen", "MandatoGenG",
                        "MandatoGenA", "MandatoGenVA", "MandatoEspNue2", "MandatoGenNue2", "PlantMandato",
                        "PlantMandatoEspVA"})
    EXPECT_TRUE(MICrystal::FicheroDefinicion(QString(n) + ".rpt").startsWith(programa)) << n;
  // A report model of layout B over the client selection.
  mandatos::DocMandato d;
  ASSERT_TRUE(d.Carga());
  d.CambiaModelo(d.p.modelos.indexOf(QString::fromUtf8("Específico Nuevo 2")));
  d.p.txtExpeIni = "20";
  d.p.txtExpeFin = "23";
  QString tabla, informe;
  mandatos::DocMandato::Imprime() = [&](const QString& t, const QString& i, bool, QWidget*) {
    tabla = t;
    informe = i;
    return true;
  };
  ASSERT_TRUE(d.ImprimeMandato(false));
  EXPECT_EQ(informe, "MandatoEspNue2.rpt");
  const QString pdf = e.raiz.filePath("nue2.pdf");
  ASSERT_TRUE(MICrystal::ExportaInforme(tabla, MMain::ConexionEmpresa, informe, {}, true, false, {}, {}, {}, {}, pdf,
                                        false));
  QProcess p;
  p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString texto = QString::fromUtf8(p.readAllStandardOutput()).simplified();
  for (const char* t : {"PEREZ GIL ANA", "O'NEILL MARY", "RUIZ PAZ JOSE", "DESPACHO"})
    EXPECT_TRUE(texto.contains(t)) << t << "\n" << texto.toStdString();
  mandatos::DocMandato::Imprime() = [](const QString& t, const QString& i, bool pantalla, QWidget* padre) {
    return MICrystal::ImprimeInforme(t, MMain::ConexionBDEmpresa(), i, pantalla, padre, {}, true);
  };
  // Every dated model's template is the installed one.
  for (const QString& m : mandatos::ModelosFijos("G"))
    if (m.contains('_')) {
      const QString n = "Plantilla" + (m.startsWith("Transf") ? QString("MandatoFirmaVendComp") : m.toUpper());
      EXPECT_TRUE(MandatoPdf::Plantilla(n).startsWith(programa)) << n.toStdString();
    }
  EXPECT_TRUE(MandatoPdf::Plantilla("PlantillaMandatoFirmaVendComp").startsWith(programa));
  d.CambiaModelo(d.p.modelos.indexOf("Especifico03_2019"));
  ASSERT_TRUE(d.ImprimeMandato(false));
  const QByteArray fdf = lee(MandatoPdf::Salida("Plantilla", "ESPECIFICO03_2019", ".fdf"));
  EXPECT_TRUE(fdf.contains("<</T(DespachoGestor4)/V(DESPACHO")) << fdf.toStdString();
  EXPECT_TRUE(fdf.contains("<</T(NomRepresA4)/V(RUIZ PAZ JOSE)>>"));
}

TEST(MandatoDosPuestos, TwoWorkstationsProduceTransferMandatesAtOnceEachItsOwnRows) {
  Mandatos e;
  QTemporaryDir carpeta;
  std::vector<std::unique_ptr<QProcess>> p;
  const std::pair<const char*, const char*> puestos[] = {{"PCA", "20"}, {"PCB", "21"}};
  for (const auto& [nombre, exp] : puestos) {
    p.push_back(std::make_unique<QProcess>());
    p.back()->start(PUESTO_MANDATO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, carpeta.path(),
                                     MMain::RutaPrograma, nombre, "TRANS_2016", exp, exp});
  }
  {
    QFile f(carpeta.filePath("sigue"));
    f.open(QIODevice::WriteOnly);
  }
  QStringList fdf;
  for (auto& q : p) {
    ASSERT_TRUE(q->waitForFinished(120000));
    EXPECT_EQ(q->exitCode(), 0) << q->readAllStandardError().toStdString();
    fdf << QString::fromUtf8(q->readAllStandardOutput().trimmed());
  }
  const QByteArray a = lee(fdf[0]), b = lee(fdf[1]);
  EXPECT_TRUE(a.contains("<</T(NumeroExpediente1)/V(20)>>")) << a.toStdString();
  EXPECT_TRUE(a.contains("<</T(NombreTransmitente1)/V(LUIS LOPEZ RIO)>>"));
  EXPECT_FALSE(a.contains("NumeroExpediente2"));
  EXPECT_TRUE(b.contains("<</T(NumeroExpediente1)/V(21)>>")) << b.toStdString();
  EXPECT_TRUE(b.contains("<</T(NombreTransmitente1)/V(VENDEDOR SIN )>>"));
  EXPECT_FALSE(b.contains("NumeroExpediente2"));
  EXPECT_TRUE(e.bd().tableExists("PCATransferEspecif"));
  EXPECT_TRUE(e.bd().tableExists("PCBTransferEspecif"));
}

// A mandate run of another workstation killed with -9 just before the
// commit that records its form and data file, or between the form's
// placement and the data file's: the next settling (the next run into the
// folder, the program's start) removes the unrecorded pair and places the
// recorded data file beside its form, asking nothing, so no form is left
// with another run's data file.
TEST(MandatoDosPuestos, ARunKilledBeforeItsFilesHaveTheirNamesIsSettledByTheBooks) {
  const struct {
    const char* paso;
    bool alArrancar;
  } casos[] = {{"commit", false}, {"colocando", false}, {"colocando", true}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.paso) + (caso.alArrancar ? " start" : " run"));
    Mandatos e;
    QTemporaryDir carpeta;
    QProcess q;
    q.start(PUESTO_MANDATO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, carpeta.path(), MMain::RutaPrograma,
                             "PCA", "TRANS_2016", "20", "20", caso.paso});
    {
      QFile f(carpeta.filePath("sigue"));
      f.open(QIODevice::WriteOnly);
    }
    QByteArray visto;
    while (!visto.contains("parado") && q.waitForReadyRead(120000)) visto += q.readAllStandardOutput();
    ASSERT_TRUE(visto.contains("parado")) << q.readAllStandardError().toStdString();
    ::kill(pid_t(q.processId()), SIGKILL);
    q.waitForFinished();
    const QString tornalw = carpeta.filePath("PCA/tornalw");
    const bool confirmado = QString(caso.paso) == "colocando";
    EXPECT_EQ(QDir(tornalw).entryList({".*.parcial"}, QDir::Files | QDir::Hidden).size(), confirmado ? 1 : 2);
    EXPECT_EQ(QDir(tornalw).entryList(QDir::Files), confirmado ? QStringList{"MandatoTRANS_2016.pdf"} : QStringList());

    ScriptedMessages msgs;
    msgs.allowUnscripted();
    EXPECT_TRUE(ficheros::AsientaYAvisa(e.bd(), caso.alArrancar ? QString() : tornalw));
    for (const auto& m : msgs.asked()) EXPECT_EQ(m.style & 7, 0) << m.text.toStdString();
    EXPECT_EQ(QDir(tornalw).entryList({".*.parcial"}, QDir::Files | QDir::Hidden), QStringList());
    if (confirmado) {
      EXPECT_EQ(QDir(tornalw).entryList(QDir::Files), QStringList({"MandatoTRANS_2016.fdf", "MandatoTRANS_2016.pdf"}));
      const QByteArray fdf = lee(tornalw + "/MandatoTRANS_2016.fdf");
      EXPECT_TRUE(fdf.contains("<</T(NumeroExpediente1)/V(20)>>")) << fdf.toStdString();
      ASSERT_EQ(msgs.asked().size(), 1u);
      EXPECT_TRUE(msgs.last().text.contains("MandatoTRANS_2016.fdf")) << msgs.last().text.toStdString();
    } else {
      EXPECT_EQ(QDir(tornalw).entryList(QDir::Files), QStringList());
      EXPECT_EQ(msgs.asked().size(), 0u);
    }
    EXPECT_EQ(e.bd().query("SELECT COUNT(*) FROM FicSal")->value(0).toInt(), 0);
  }
}

}  // namespace
