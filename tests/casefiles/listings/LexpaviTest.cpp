// The listing by notice date: the working year's notices in notice order,
// the empty notice date and collaborator 0 never listed, the report of the
// two options, the defaults after every run, a database error reported and
// stopping, the installed office's reports and two workstations at once.

#include "../AvisosPrueba.h"
#include "casefiles/listings/Frmlexpavi.h"
#include "casefiles/Inicio.h"
#include "output/MICrystal.h"
#include "support/ScriptedMessages.h"
#include "support/OficinaInstalada.h"
#include "ui/GridPrueba.h"
#include "ui/controls/TnControl.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/FElegir.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

using testing_support::ScriptedMessages;

QString pdfTexto(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
  EXPECT_TRUE(p.waitForFinished(30000));
  return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

const char* const kInformes[] = {"lexpaviSql", "lexpaviagrSql", "lexpaviapaSql", "lexpaviagrapaSql"};

// The program folder with the four report definitions of the source tree; the
// printer writes to a PDF file.
struct Listado : avisos_prueba::Avisos {
  Listado() {
    MMain::RutaPrograma = raiz.filePath("TNFAC21");
    QDir().mkpath(MMain::RutaPrograma + "/informes");
    for (const char* n : kInformes)
      QFile::copy(testing_support::sourceDir() + "/data/informes/" + n + ".json",
                  MMain::RutaPrograma + "/informes/" + n + ".json");
    pdf = raiz.filePath("listado.pdf");
    MICrystal::Ganchos().DialogoImpresion = [this](QPrinter& p, QWidget*) {
      QFile::remove(pdf);
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(pdf);
      return true;
    };
  }
  ~Listado() {
    MICrystal::Ganchos() = {};
    MMain::RutaPrograma.clear();
  }
  QStringList numeros() {
    QStringList r;
    for (auto rs = bd().query("SELECT lexpavi_num FROM PC01lexpavi ORDER BY lexpavi_avi"); !rs->eof(); rs->moveNext())
      r << rs->value(0).toString();
    return r;
  }
  QString pdf;
};

void esperaDefectos(const Frmlexpavi& w) {
  EXPECT_EQ(w.Txtnum0->text(), "1");
  EXPECT_EQ(w.Txtnum1->text(), "999999999");
  EXPECT_EQ(w.Txtfec0->Value(), QDate(2021, 1, 1));
  EXPECT_EQ(w.Txtfec1->Value(), QDate(2021, 12, 31));
  EXPECT_EQ(w.Txtage1->text(), "1");
  EXPECT_EQ(w.Txtage2->text(), "999999");
  EXPECT_EQ(w.txtCavi1->text(), "1");
  EXPECT_EQ(w.txtCavi2->text(), "999");
}

}  // namespace

TEST(ListadoAvisos, TheReportFileFollowsTheTwoOptions) {
  EXPECT_EQ(casefiles::InformeLexpavi(false, false), "lexpaviSql.rpt");
  EXPECT_EQ(casefiles::InformeLexpavi(true, false), "lexpaviagrSql.rpt");
  EXPECT_EQ(casefiles::InformeLexpavi(false, true), "lexpaviapaSql.rpt");
  EXPECT_EQ(casefiles::InformeLexpavi(true, true), "lexpaviagrapaSql.rpt");
}

TEST(ListadoAvisos, DefaultRunListsTheWorkingYearsNoticesByDateAndPutsTheDefaultsBack) {
  Listado e;
  ScriptedMessages msgs;
  Frmlexpavi w;
  EXPECT_EQ(w.windowTitle(), "Listado por Fecha de Aviso");
  EXPECT_TRUE(w.Desactiva);
  esperaDefectos(w);
  ASSERT_TRUE(w.Ejecuta(false));
  EXPECT_TRUE(msgs.asked().empty()) << msgs.last().text.toStdString();
  EXPECT_EQ(casefiles::TablaLexpavi(), "PC01lexpavi");
  EXPECT_EQ(e.numeros(), QStringList({"2", "1", "7"}));
  EXPECT_EQ(e.valor("SELECT lexpavi_age FROM PC01lexpavi WHERE lexpavi_num = 7").toString().trimmed(),
            "AGENTE TREINTAYUNO BEA");
  EXPECT_EQ(e.valor("SELECT lexpavi_Cli FROM PC01lexpavi WHERE lexpavi_num = 7").toString().trimmed(),
            "CLIENTE VEINTIUNO DORA");
  EXPECT_EQ(e.valor("SELECT lexpavi_cau FROM PC01lexpavi WHERE lexpavi_num = 1").toString(), "LLAMAR");
  EXPECT_TRUE(e.valor("SELECT lexpavi_cau FROM PC01lexpavi WHERE lexpavi_num = 2").toString().isEmpty());
  // "lexpaviSql.rpt": portrait, the collaborator a column, no groups.
  const QString texto = pdfTexto(e.pdf);
  for (const char* t : {"LISTADO DE EXPEDIENTES POR FECHA DE AVISO", "01/02/2021", "10/06/2021", "31/12/2021",
                        "MATRICULA DOS", "TRANSFERENCIA UNO", "FIN DE ANO SIETE", "Total expedientes: 3"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
  for (const char* t : {"SIN AVISO TRES", "FECHA VACIA", "SIN AGENTE", "ANTERIOR SEIS", "CAUSA CERO", "Total agente"})
    EXPECT_FALSE(texto.contains(t)) << t;
  EXPECT_LT(texto.indexOf("MATRICULA DOS"), texto.indexOf("TRANSFERENCIA UNO"));
  EXPECT_LT(texto.indexOf("TRANSFERENCIA UNO"), texto.indexOf("FIN DE ANO SIETE"));
  QApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + "/casefiles_frmlexpavi.png"));

  // Narrowed ranges give their rows, then every field is back to its default.
  w.Txtnum0->setText("2");
  w.Txtnum1->setText("8");
  w.Txtfec0->setValue(QDate(2021, 1, 15));
  w.Txtage1->setText("31");
  w.Txtage2->setText("31");
  w.txtCavi1->setText("3");
  w.txtCavi2->setText("3");
  ASSERT_TRUE(w.Ejecuta(false));
  EXPECT_EQ(e.numeros(), QStringList({"7"}));
  esperaDefectos(w);

  // Nothing in the ranges: the message, no report, the defaults again.
  w.Txtnum0->setText("100");
  w.txtCavi2->setText("");  // an empty number counts as 0
  QFile::remove(e.pdf);
  msgs.button(seam::Ok);
  EXPECT_FALSE(w.Ejecuta(false));
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("No existen datos en la condición especificada"));
  EXPECT_EQ(msgs.last().style, 64);
  EXPECT_FALSE(QFileInfo::exists(e.pdf));
  EXPECT_EQ(e.cuenta("PC01lexpavi"), 0);
  esperaDefectos(w);
}

TEST(ListadoAvisos, GroupingByCollaboratorAloneGivesTheGroupedReport) {
  Listado e;
  ScriptedMessages msgs;
  Frmlexpavi w;
  w.chkAgrAgente->setChecked(true);
  ASSERT_TRUE(w.Ejecuta(false));
  const QString texto = pdfTexto(e.pdf);
  for (const char* t : {"Agente: AGENTE TREINTA ANA", "Agente: AGENTE TREINTAYUNO BEA", "Total agente: 2",
                        "Total agente: 1", "Total expedientes: 3"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
  EXPECT_TRUE(w.chkAgrAgente->isChecked());  // the options are kept
}

TEST(ListadoAvisos, ADatabaseErrorIsReportedAndStopsTheRun) {
  Listado e;
  ScriptedMessages msgs;
  Frmlexpavi w;
  e.bd().execute("DROP TABLE CAviso");
  w.Txtage1->setText("30");
  msgs.button(seam::Ok);
  EXPECT_FALSE(w.Ejecuta(false));
  ASSERT_EQ(msgs.asked().size(), 1u);  // no "no data" after it
  EXPECT_EQ(msgs.last().style, 16);
  EXPECT_NE(msgs.last().text, QString::fromUtf8("No existen datos en la condición especificada"));
  EXPECT_FALSE(QFileInfo::exists(e.pdf));
  EXPECT_EQ(w.Txtage1->text(), "30");  // the typed ranges stay for another try
}

TEST(ListadoAvisos, TheCaseFileOpenerTableOpensTheWindow) {
  casefiles::InstalaInicio();
  ASSERT_TRUE(casefiles::AperturasExpedientes().Registradas.contains("Frmlexpavi"));
  avisos_prueba::Avisos e;
  casefiles::AbreVentana("Frmlexpavi");
  Frmlexpavi* abierta = nullptr;
  for (QWidget* v : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<Frmlexpavi*>(v); f && f->isVisible()) abierta = f;
  ASSERT_NE(abierta, nullptr);
  EXPECT_EQ(Frmlexpavi::Abre(), abierta);  // one instance
  abierta->close();
  QApplication::processEvents();
}

// Two workstations list at once, each one collaborator: each prints its own
// rows, from its own work table.
TEST(ListadoAvisos, TwoWorkstationsListingAtOnceEachPrintTheirOwnRows) {
  Listado e;
  QTemporaryDir carpeta;
  {
    QFile f(carpeta.filePath("puestos"));
    f.open(QIODevice::WriteOnly);
    f.write("PCA PCB");
  }
  std::vector<std::unique_ptr<QProcess>> p;
  const std::pair<const char*, const char*> puestos[] = {{"PCA", "30"}, {"PCB", "31"}};
  for (const auto& [nombre, agente] : puestos) {
    p.push_back(std::make_unique<QProcess>());
    p.back()->start(PUESTO_AVISOS, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, carpeta.path(),
                                    MMain::RutaPrograma, nombre, agente, agente});
  }
  {
    QFile f(carpeta.filePath("sigue"));
    f.open(QIODevice::WriteOnly);
  }
  for (auto& q : p) {
    ASSERT_TRUE(q->waitForFinished(120000));
    EXPECT_EQ(q->exitCode(), 0) << q->readAllStandardError().toStdString();
  }
  EXPECT_EQ(p[0]->readAllStandardOutput().trimmed(), "2");  // 2 and 1
  EXPECT_EQ(p[1]->readAllStandardOutput().trimmed(), "1");  // 7
  const QString a = pdfTexto(carpeta.filePath("PCA.pdf"));
  const QString b = pdfTexto(carpeta.filePath("PCB.pdf"));
  EXPECT_TRUE(a.contains("MATRICULA DOS") && a.contains("TRANSFERENCIA UNO")) << a.toStdString();
  EXPECT_FALSE(a.contains("FIN DE ANO SIETE"));
  EXPECT_TRUE(b.contains("FIN DE ANO SIETE")) << b.toStdString();
  EXPECT_FALSE(b.contains("TRANSFERENCIA UNO"));
  EXPECT_TRUE(e.bd().tableExists("PCAlexpavi"));
  EXPECT_TRUE(e.bd().tableExists("PCBlexpavi"));
}

// An office laid out by MorvanInstala carries the four report definitions;
// each prints the listing to a PDF file from the installed program folder.
TEST(ListadoAvisos, TheInstalledOfficesReportsPrintTheListing) {
  testing_support::TestServer server;
  QTemporaryDir raiz;
  ASSERT_NO_FATAL_FAILURE(testing_support::instalaOficina(QStringLiteral(MORVAN_INSTALA), server, raiz.path()));
  const QString programa = raiz.path() + "/Tornal/TNFAC21";

  // The listing's rows in a company of the test server, printed with the
  // definitions the installer laid out.
  Listado e;
  MMain::RutaPrograma = programa;
  for (const char* n : kInformes) {
    const QString informe = QString(n) + ".rpt";
    const QString f = MICrystal::FicheroDefinicion(informe);
    ASSERT_FALSE(f.isEmpty()) << n;
    EXPECT_TRUE(f.startsWith(programa)) << f.toStdString();
  }
  casefiles::RangoAvisos r;
  r.fIni = QDate(2021, 1, 1);
  r.fFin = QDate(2021, 12, 31);
  ASSERT_EQ(casefiles::LlenaLexpavi(e.bd(), r), 3);
  ScriptedMessages msgs;
  for (const char* n : kInformes) {
    const QString pdf = e.raiz.filePath(QString(n) + ".pdf");
    MICrystal::NombresFormulas.reset();
    MICrystal::ValoresFormulas.reset();
    ASSERT_TRUE(MICrystal::ExportaInforme(casefiles::TablaLexpavi(), MMain::ConexionEmpresa, QString(n) + ".rpt", {},
                                          true, false, {}, {}, {}, {}, pdf, false))
        << n;
    const QString texto = pdfTexto(pdf);
    for (const char* t : {"LISTADO DE EXPEDIENTES POR FECHA DE AVISO", "TRANSFERENCIA UNO", "FIN DE ANO SIETE",
                          "Total expedientes: 3"})
      EXPECT_TRUE(texto.contains(t)) << n << ": " << t << "\n" << texto.toStdString();
    EXPECT_EQ(texto.contains("Agente: AGENTE TREINTA ANA"), QString(n).contains("agr")) << n;
    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString tamano = QString::fromUtf8(info.readAllStandardOutput()).section("Page size:", 1).simplified();
    const double ancho = tamano.section(' ', 0, 0).toDouble(), alto = tamano.section(' ', 2, 2).toDouble();
    EXPECT_EQ(ancho > alto, QString(n).contains("apa")) << n << ": " << tamano.toStdString();
  }
}

// Enter in a collaborator or cause field that holds no number opens its pick;
// the code chosen replaces the text, an empty choice keeps the focus there.
TEST(ListadoAvisos, EnterOnAFieldWithoutANumberOpensItsPick) {
  Listado e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  Frmlexpavi w;
  w.show();
  int filas = -1;
  w.txtCavi1->clear();
  grid_prueba::alMostrarse<FElegir>([&](FElegir* f) {
    filas = f->Dbgpri()->filas();
    f->Dbgpri()->setRow(1);  // sorted by code: 0, 2, 3
    f->Elegir();
  });
  EXPECT_TRUE(w.ValidaCampo(w.txtCavi1));
  EXPECT_EQ(filas, 3);
  EXPECT_EQ(w.txtCavi1->text(), "2");
  w.txtCavi2->setText("NADA");
  grid_prueba::alMostrarse<FElegir>([&](FElegir* f) { f->Cerrar(); });
  EXPECT_FALSE(w.ValidaCampo(w.txtCavi2));
  EXPECT_TRUE(w.txtCavi2->text().isEmpty());
  w.Txtage1->setText("AGENTE TREINTAYUNO");
  grid_prueba::alMostrarse<FElegir>([&](FElegir* f) {
    f->Dbgpri()->setRow(0);
    f->Elegir();
  });
  EXPECT_TRUE(w.ValidaCampo(w.Txtage1));
  EXPECT_EQ(w.Txtage1->text(), "31");
  EXPECT_TRUE(w.ValidaCampo(w.Txtage2));  // a number: no pick
  w.close();
}

// A run to the screen clears Desactiva; the preview shows the listing.
TEST(ListadoAvisos, ARunToTheScreenClearsDesactiva) {
  Listado e;
  ScriptedMessages msgs;
  Frmlexpavi w;
  w.show();
  ASSERT_TRUE(w.Ejecuta(true));
  EXPECT_FALSE(w.Desactiva);
  for (QWidget* v : QApplication::topLevelWidgets())
    if (v != &w && v->isVisible()) v->close();
  QApplication::processEvents();
}
