// The listing by mandate state: the defaults of the month, the selection by
// state, numbers and opening dates, the rows left out, a second listing
// replacing the first, the report from the source tree and from an office
// laid out by MorvanInstala.

#include "../AvisosPrueba.h"
#include "casefiles/Inicio.h"
#include "casefiles/listings/frmLEstadosMandatos.h"
#include "output/MICrystal.h"
#include "support/ScriptedMessages.h"
#include "support/OficinaInstalada.h"
#include "ui/controls/TnControl.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedMessages;
QString u(const char* s) { return QString::fromUtf8(s); }

QString pdfTexto(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
  EXPECT_TRUE(p.waitForFinished(30000));
  return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// Case files opened in March 2021 (collaborators 30 and 31, clients 20 and
// 21): 201 and 203 pending signature, 202 received, 204 received without a
// collaborator client row (77), 205 pending signature opened in April.
struct Mandatos : avisos_prueba::Avisos {
  Mandatos() {
    MMain::NomEmpresa = "GESTORIA DE PRUEBA";
    MMain::CifEmpresa = "B32000000";
    bd().execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (5, 'TRANSFERENCIA', 1), (6, 'BAJA', 4)");
    caso(201, 30, 20, 5, 0, QDate(2021, 3, 1), "1111AAA");
    caso(202, 31, 21, 6, 2, QDate(2021, 3, 31), "2222BBB");
    caso(203, 30, 21, 6, 0, QDate(2021, 3, 15), "3333CCC");
    caso(204, 77, 20, 5, 2, QDate(2021, 3, 10), "4444DDD");
    caso(205, 30, 20, 5, 0, QDate(2021, 4, 1), "5555EEE");
  }
  ~Mandatos() {
    MMain::NomEmpresa.clear();
    MMain::CifEmpresa.clear();
  }
  void caso(int n, int age, int cli, int ges, int estado, const QDate& ini, const QString& ref) {
    bd().execute("INSERT INTO Expedien (Exp_num, Exp_age, Exp_cli, Exp_ges, Exp_EstadoMandato, Exp_ini, Exp_ref) "
                 "VALUES (?,?,?,?,?,?,?)",
                 {n, age, cli, ges, estado, QDateTime(ini, QTime(0, 0)), ref});
  }
  QStringList filas() {
    QStringList r;
    const QString t = casefiles::TablaLEstadoMandato();
    for (auto rs = bd().query("SELECT * FROM " + t + " ORDER BY Expediente"); !rs->eof(); rs->moveNext())
      r << QString("%1|%2|%3|%4|%5|%6|%7")
               .arg(rs->value("Expediente").toInt())
               .arg(rs->value("exp_cli").toInt())
               .arg(rs->value("Cliente").toString().simplified())
               .arg(rs->value(u("Gestión")).toString().trimmed())
               .arg(rs->value("Exp_age").toInt())
               .arg(rs->value("Colaborador").toString().simplified())
               .arg(rs->value("Matricula").toString().trimmed());
    return r;
  }
};

// The definition of the source tree in a program folder; the printer writes
// a PDF file.
struct ConInforme : Mandatos {
  ConInforme() {
    MMain::RutaPrograma = raiz.filePath("TNFAC21");
    QDir().mkpath(MMain::RutaPrograma + "/informes");
    QFile::copy(testing_support::sourceDir() + "/data/informes/LEstadoMandato.json",
                MMain::RutaPrograma + "/informes/LEstadoMandato.json");
    pdf = raiz.filePath("mandatos.pdf");
    MICrystal::Ganchos().DialogoImpresion = [this](QPrinter& p, QWidget*) {
      QFile::remove(pdf);
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(pdf);
      return true;
    };
  }
  ~ConInforme() {
    MICrystal::Ganchos() = {};
    MMain::RutaPrograma.clear();
  }
  QString pdf;
};

TEST(EstadosMandatos, OpenedInMidMarchTheFieldsTakeTheMonth) {
  Mandatos e;
  frmLEstadosMandatos w;
  EXPECT_EQ(w.windowTitle(), "Estados Mandatos");
  w.PonDefectos(QDate(2021, 3, 15));
  EXPECT_EQ(w.Txtfec0->Value(), QDate(2021, 3, 1));
  EXPECT_EQ(w.Txtfec1->Value(), QDate(2021, 3, 31));
  EXPECT_EQ(w.txtExp0->text(), "1");
  EXPECT_EQ(w.txtExp1->text(), "9999999");
  EXPECT_EQ(w.cmbEstadoMandato->currentText(), "Pendientes de Firma");
  EXPECT_EQ(w.cmbEstadoMandato->count(), 3);
  EXPECT_EQ(w.Cmdaceptar->text(), "&Pantalla");
  EXPECT_EQ(w.cmdImprimir->text(), "&Impresora");
  EXPECT_EQ(w.Cmdsalir->text(), "&Salir");
  w.show();
  QApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + "/casefiles_frmlestadosmandatos.png"));
}

TEST(EstadosMandatos, TheStateNumbersAndDatesSelectAndASecondListingReplacesTheFirst) {
  Mandatos e;
  casefiles::SeleccionMandatos s;
  s.fIni = QDate(2021, 3, 1);
  s.fFin = QDate(2021, 3, 31);
  EXPECT_EQ(casefiles::LlenaLEstadoMandato(e.bd(), s), 2);
  EXPECT_EQ(casefiles::TablaLEstadoMandato(), "PC01LEstadoMandato");
  EXPECT_EQ(e.filas(), QStringList({"201|20|CLIENTE VEINTE CARLOS|TRANSFERENCIA|30|AGENTE TREINTA ANA|1111AAA",
                                    "203|21|CLIENTE VEINTIUNO DORA|BAJA|30|AGENTE TREINTA ANA|3333CCC"}));
  // "Recibidos": state 2; 204's collaborator has no client row.
  s.estado = 2;
  EXPECT_EQ(casefiles::LlenaLEstadoMandato(e.bd(), s), 1);
  EXPECT_EQ(e.filas(), QStringList({"202|21|CLIENTE VEINTIUNO DORA|BAJA|31|AGENTE TREINTAYUNO BEA|2222BBB"}));
  s.estado = 0;
  s.expIni = 202;
  s.expFin = 210;
  s.fFin = QDate(2021, 4, 1);
  EXPECT_EQ(casefiles::LlenaLEstadoMandato(e.bd(), s), 2);  // 203 and 205
  EXPECT_EQ(casefiles::TextoEstadoMandato(0), "Mandatos pendientes de firma");
  EXPECT_EQ(casefiles::TextoEstadoMandato(1), "Mandatos pendientes de recibir");
  EXPECT_EQ(casefiles::TextoEstadoMandato(2), "Mandatos recibidos");
}

TEST(EstadosMandatos, TheListingPrintsItsRowsAndSaysWhenThereAreNone) {
  ConInforme e;
  ScriptedMessages m;
  frmLEstadosMandatos w;
  w.PonDefectos(QDate(2021, 3, 15));
  w.cmbEstadoMandato->setCurrentIndex(2);
  ASSERT_TRUE(w.Listar(false));
  EXPECT_TRUE(m.asked().empty());
  const QString texto = pdfTexto(e.pdf);
  for (const char* t : {"Listado del estado de los mandatos", "Mandatos recibidos",
                        "7 - GESTORIA DE PRUEBA - B32000000.", "CLIENTE VEINTIUNO DORA", "AGENTE TREINTAYUNO BEA",
                        "BAJA", "2222BBB", "202"})
    EXPECT_TRUE(texto.contains(u(t))) << t << "\n" << texto.toStdString();
  EXPECT_FALSE(texto.contains("4444DDD"));
  // Nothing in the selection: the report routine's message, no report.
  w.txtExp0->setText("900");
  QFile::remove(e.pdf);
  m.button(seam::Ok);
  EXPECT_FALSE(w.Listar(false));
  EXPECT_EQ(m.last().text, "No Existen datos para imprimir el Listado");
  EXPECT_FALSE(QFileInfo::exists(e.pdf));
}

TEST(EstadosMandatos, ADatabaseErrorShowsItsNumberAndEndsTheListing) {
  ConInforme e;
  ScriptedMessages m;
  frmLEstadosMandatos w;
  w.PonDefectos(QDate(2021, 3, 15));
  e.bd().execute("DROP TABLE Gestiones");
  m.button(seam::Ok);
  EXPECT_FALSE(w.Listar(false));
  ASSERT_EQ(m.asked().size(), 1u);
  EXPECT_EQ(m.last().style, 16);
  EXPECT_FALSE(QFileInfo::exists(e.pdf));
}

TEST(EstadosMandatos, TheWindowIsInTheOpenerTable) {
  casefiles::InstalaInicio();
  ASSERT_TRUE(casefiles::AperturasExpedientes().Registradas.contains("frmLEstadosMandatos"));
  Mandatos e;
  casefiles::AbreVentana("frmLEstadosMandatos");
  frmLEstadosMandatos* abierta = nullptr;
  for (QWidget* v : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<frmLEstadosMandatos*>(v); f && f->isVisible()) abierta = f;
  ASSERT_NE(abierta, nullptr);
  EXPECT_EQ(frmLEstadosMandatos::Abre(), abierta);
  abierta->close();
  QApplication::processEvents();
}

// An office laid out by MorvanInstala carries the definition; it prints the
// listing to a PDF file from the installed program folder.
TEST(EstadosMandatos, TheInstalledOfficesReportPrintsTheListing) {
  testing_support::TestServer server;
  QTemporaryDir raiz;
  ASSERT_NO_FATAL_FAILURE(testing_support::instalaOficina(QStringLiteral(MORVAN_INSTALA), server, raiz.path()));
  Mandatos e;
  MMain::RutaPrograma = raiz.path() + "/Tornal/TNFAC21";
  const QString f = MICrystal::FicheroDefinicion("LEstadoMandato.rpt");
  ASSERT_FALSE(f.isEmpty());
  EXPECT_TRUE(f.startsWith(MMain::RutaPrograma)) << f.toStdString();
  casefiles::SeleccionMandatos s;
  s.fIni = QDate(2021, 3, 1);
  s.fFin = QDate(2021, 3, 31);
  ASSERT_EQ(casefiles::LlenaLEstadoMandato(e.bd(), s), 2);
  ScriptedMessages m;
  MICrystal::NombresFormulas.reset();
  MICrystal::ValoresFormulas.reset();
  TorRCom::AnadeAVector(MICrystal::NombresFormulas, QStringLiteral("EstadoMandato"));
  TorRCom::AnadeAVector(MICrystal::ValoresFormulas, casefiles::TextoEstadoMandato(0));
  const QString pdf = e.raiz.filePath("instalado.pdf");
  ASSERT_TRUE(MICrystal::ExportaInforme(casefiles::TablaLEstadoMandato(), MMain::ConexionEmpresa,
                                        "LEstadoMandato.rpt", {}, true, false, {}, {}, {}, {}, pdf, false));
  const QString texto = pdfTexto(pdf);
  for (const char* t : {"Mandatos pendientes de", "1111AAA", "3333CCC", "Total expedientes: 2"})
    EXPECT_TRUE(texto.contains(t)) << t << "\n" << texto.toStdString();
  MMain::RutaPrograma.clear();
}

}  // namespace
