// The envelopes of case files: the layout and formulas of each report name,
// the registration tax texts, the company's address line, the range of the
// window's Tag, the template merge to the preview or the printer, the notes
// panel, the settings, the openers, an installed office's definitions and
// two workstations printing at once.

#include "SobresPrueba.h"
#include "casefiles/Inicio.h"
#include "casefiles/listings/frmlSobExp.h"
#include "casefiles/listings/frmlSobExpLogica.h"
#include "collections/Enganches.h"
#include "collections/Formatrec.h"
#include "collections/Matricial.h"
#include "ini/Ficini.h"
#include "invoicing/routines/RutComu.h"
#include "output/FrmLisCrN.h"
#include "startup/Configuracion.h"
#include "support/OficinaInstalada.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

using sobres_prueba::pdfTexto;
using testing_support::ScriptedMessages;
namespace sobres = casefiles::sobres;
using sobres::Disposicion;

QString u(const char* s) { return QString::fromUtf8(s); }

QString texto(db::Connection& c, const QString& sql) {
  auto rs = c.query(sql);
  return rs->eof() ? QStringLiteral("<none>") : rs->value(0).toString();
}

void escribe(const QString& ruta, const QByteArray& datos) {
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(datos);
}

void pulsa(QWidget* w, int tecla) {
  QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

}  // namespace

TEST(ImpresionSobres, EachReportNameHasItsLayoutWithoutRegardToCase) {
  const struct {
    const char* informe;
    Disposicion d;
    const char* columna;
    bool empresa, tipo;
  } casos[] = {
      {"SQLImSobre.rpt", Disposicion::A, "Exp_num", false, false},
      {"sqlimsobre4.RPT", Disposicion::A, "Exp_num", false, false},
      {"SQLImSobre1.rpt", Disposicion::B, "Expediente", false, false},
      {"SQLImSobre5.rpt", Disposicion::B, "Expediente", false, false},
      {"SQLIMSOBRE6.rpt", Disposicion::B, "Expediente", false, false},
      {"SQLImSobre2.rpt", Disposicion::C, "NExpe", true, false},
      {"sqlImSobre3.rpt", Disposicion::C, "NExpe", true, true},
      {"LImSobre.rpt", Disposicion::A, "Exp_num", false, false},  // the case-file windows' default
      {"SQLImSobre7.rpt", Disposicion::Ninguna, "", false, false},
      {"SOBRE2.rpt", Disposicion::Ninguna, "", false, false},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(sobres::DisposicionDe(c.informe), c.d) << c.informe;
    EXPECT_EQ(sobres::ColumnaFilas(c.d), c.columna) << c.informe;
    EXPECT_EQ(sobres::ConDatosEmpresa(c.informe), c.empresa) << c.informe;
    EXPECT_EQ(sobres::ConTipoExpe(c.informe), c.tipo) << c.informe;
  }
}

TEST(ImpresionSobres, CompanyAddressLineAndTheTagRange) {
  EXPECT_EQ(sobres::Domicilio("AV", "BUENOS AIRES", "7", "988111222", "988111222"),
            u("AV BUENOS AIRES, 7 Teléf. y Fax: 988111222"));
  EXPECT_EQ(sobres::Domicilio("CL", "MAYOR", "12", "988111222", "988333444"),
            u("CL MAYOR, 12 Teléf.: 988111222 Fax: 988333444"));
  EXPECT_EQ(sobres::Provincia("32003", "OURENSE"), "32003 - OURENSE");
  const struct {
    const char* tag;
    bool cambia;
    std::int32_t desde, hasta;
  } tags[] = {{"", true, 0, 999999999}, {"125", true, 125, 125}, {" 125 ", true, 125, 125}, {"NO", false, 7, 8}};
  for (const auto& t : tags) {
    std::int32_t d = 7, h = 8;
    EXPECT_EQ(sobres::RangoDeTag(t.tag, d, h), t.cambia) << t.tag;
    EXPECT_EQ(d, t.desde) << t.tag;
    EXPECT_EQ(h, t.hasta) << t.tag;
  }
  const QStringList lista = {"Sobre1.pla", "Sobre2.pla", "ZONA.tnf"};
  EXPECT_EQ(sobres::EntradaGuardada(lista, ""), 0);
  EXPECT_EQ(sobres::EntradaGuardada(lista, " SOBRE2.PLA "), 1);
  EXPECT_EQ(sobres::EntradaGuardada(lista, "Otra.pla"), -1);
  EXPECT_EQ(sobres::NombrePlantillaNueva(3), "Sobre4.Pla");
}

// Layout B: the registration tax to cents as text, the exempt and not subject
// texts, the inspection date as text, the outer joins, and a case file whose
// collaborator has no register entry left out.
TEST(ImpresionSobres, FullLayoutRegistrationTaxAndJoins) {
  sobres_prueba::Sobres e;
  auto& c = e.bd();
  c.execute(sobres::SqlDatosSobre(0, 999999999, false));
  const QString t = sobres::TablaImpSobre();
  EXPECT_EQ(t, "PC01ImpSobre");
  QStringList numeros;
  for (auto rs = c.query("SELECT Expediente FROM " + t + " ORDER BY Expediente"); !rs->eof(); rs->moveNext())
    numeros << rs->value(0).toString();
  EXPECT_EQ(numeros, QStringList({"1", "2", "3", "4", "6", "7", "8"}));
  auto v = [&](const char* col, int n) {
    return texto(c, QString("SELECT %1 FROM %2 WHERE Expediente = %3").arg(col, t).arg(n));
  };
  // 45.678,95 for a whole year at 4,75: 2.169,750125, to cents; less 100.
  EXPECT_EQ(v("Cuota", 1), "2169.75");
  EXPECT_EQ(v("CIngresar", 1), "2069.75");
  EXPECT_EQ(v("Cuota", 2), "EXENTO");
  EXPECT_EQ(v("CIngresar", 2), " ");
  EXPECT_EQ(v("Cuota", 7), "NO SUJETO");
  EXPECT_EQ(v("CIngresar", 7), " ");
  EXPECT_EQ(v("Deduccion", 1).toDouble(), 100.0);
  EXPECT_EQ(v("CodAdmon", 1).trimmed(), "32");
  EXPECT_EQ(v("Ref_itv", 1), "09/05/2022");
  EXPECT_EQ(v("Ref_itv", 2), "");  // the zero date
  EXPECT_EQ(v("TipoVeh", 1).trimmed(), "TURISMO");
  EXPECT_EQ(v("Ref_mar", 2).trimmed(), "FORD");
  EXPECT_EQ(v("Notas", 1), "NOTA DEL UNO");
  EXPECT_EQ(v("NifVend", 1).trimmed(), "40000000E");
  EXPECT_EQ(v("NomVend", 1).simplified(), "VENDEDOR CUARENTA EVA");
  EXPECT_EQ(v("Cliente", 1).simplified(), "CLIENTE VEINTE CARLOS");
  EXPECT_EQ(v("NomCola", 7).simplified(), "AGENTE TREINTAYUNO BEA");
  EXPECT_EQ(v("Domicilio", 1).simplified(), "CL MAYOR 12 2 A 1");
  EXPECT_EQ(v("APE1", 1).trimmed(), "CLIENTE");
  EXPECT_EQ(v("Matricula", 7).trimmed(), "0000XXX");
  // A round half cent: 1000,10 at 4,75 gives 47,50475, written to cents.
  c.execute("UPDATE DocMat SET Mat_BImpo = 1000.1, Mat_FNum = 0, Mat_Deduc = 0 WHERE Mat_Exp = 1");
  c.execute("DROP TABLE " + t);
  c.execute(sobres::SqlDatosSobre(1, 1, false));
  EXPECT_EQ(v("Cuota", 1), "47.5");
  EXPECT_EQ(v("CIngresar", 1), "47.5");
  // The bare statement, as the templates get it.
  auto rs = c.query(sobres::SqlDatosSobre(3, 4, true));
  EXPECT_EQ(rs->recordCount(), 2);
}

// Each report name prints its layout with its formulas, on screen and on the
// printer; a note reaches the envelope.
TEST(ImpresionSobres, EachReportPrintsItsLayoutAndFormulas) {
  sobres_prueba::Sobres e;
  ScriptedMessages msgs;
  const struct {
    const char* informe;
    std::vector<const char*> hay, falta;
  } casos[] = {
      {"SQLImSobre.rpt", {"Exp.: 1", "CLIENTE VEINTE CARLOS", "CL MAYOR 12 2 A", "32001 OURENSE", "NOTA PARA TODOS"},
       {"Exp.: 7", "Exp.: 5"}},
      {"SQLImSobre4.rpt", {"Exp.: 1 TRANSFERENCIA", "1234BCD", "AGENTE TREINTA ANA"}, {"Exp.: 7"}},
      {"SQLImSobre1.rpt", {"Exp.: 7 Matrícula: 0000XXX", "CL MAYOR 12 2 A 1", "CLIENTE VEINTIUNO DORA"}, {"Exp.: 5"}},
      {"SQLImSobre5.rpt", {"Cuota: 2.169,75", "A ingresar: 2.069,75", "Cuota: EXENTO", "Cuota: NO SUJETO", "TURISMO"}, {}},
      {"SQLImSobre6.rpt", {"Vendedor: 40000000E VENDEDOR CUARENTA EVA", "Colaborador: 31 AGENTE TREINTAYUNO BEA"}, {}},
      {"SQLImSobre2.rpt",
       {"GESTORIA DE PRUEBA", "C.I.F.: B32000007", "AV BUENOS AIRES, 7 Teléf. y Fax: 988111222", "32003 - OURENSE",
        "Exp.: 7", "Colaborador: AGENTE TREINTA ANA"},
       {"Gestión de Tr", "Exp.: 5"}},
      // "Tráfico" comes out of the PDF with its "fi" joined.
      {"SQLIMSOBRE3.RPT", {"GESTORIA DE PRUEBA", "Gestión de Tr"}, {}},
      {"LImSobre.rpt", {"Exp.: 1", "CLIENTE VEINTE CARLOS", "NOTA PARA TODOS"}, {"Exp.: 7"}},
  };
  for (const auto& c : casos) {
    QFile::remove(e.pdf);
    ASSERT_TRUE(sobres::ImprimeSobre(0, 999999999, c.informe, false, "NOTA PARA TODOS")) << c.informe;
    EXPECT_TRUE(msgs.asked().empty()) << c.informe << ": " << msgs.last().text.toStdString();
    const QString t = pdfTexto(e.pdf);
    for (const char* h : c.hay) EXPECT_TRUE(t.contains(QString::fromUtf8(h))) << c.informe << ": " << h << "\n" << t.toStdString();
    for (const char* f : c.falta) EXPECT_FALSE(t.contains(QString::fromUtf8(f))) << c.informe << ": " << f;
    if (QString(c.informe) == "SQLImSobre5.rpt") {
      QProcess png;
      png.start("pdftoppm", {"-png", "-r", "80", "-f", "1", "-l", "1", "-singlefile", e.pdf,
                             QApplication::applicationDirPath() + "/casefiles_sobre_cuota"});
      EXPECT_TRUE(png.waitForFinished(30000));
    }
  }
  // The company's telephone and fax apart.
  e.principal().execute("UPDATE Rakoval.dbo.DirCon SET Dir_fax = '988333444' WHERE Dir_Nif = 'B32000007'");
  ASSERT_TRUE(sobres::ImprimeSobre(1, 1, "SQLImSobre2.rpt", false, ""));
  EXPECT_TRUE(pdfTexto(e.pdf).contains(u("AV BUENOS AIRES, 7 Teléf.: 988111222 Fax: 988333444")));
  // The screen: the preview shows.
  EXPECT_TRUE(sobres::ImprimeSobre(1, 1, "SQLImSobre.rpt", true, ""));
  EXPECT_TRUE(FrmLisCrN::Instancia()->isVisible());
  FrmLisCrN::Instancia()->close();
}

TEST(ImpresionSobres, EveryFailureSaysWhyAndPrintsNothing) {
  sobres_prueba::Sobres e;
  ScriptedMessages msgs;
  msgs.button(seam::Ok);
  EXPECT_FALSE(sobres::ImprimeSobre(1, 9, "", false, ""));
  EXPECT_EQ(msgs.last().text, "No hay definida ninguna plantilla de sobre");
  EXPECT_EQ(msgs.last().style, 64);
  // A name of no layout is said, not silently skipped.
  msgs.button(seam::Ok);
  EXPECT_FALSE(sobres::ImprimeSobre(1, 9, "SQLImSobre7.rpt", false, ""));
  EXPECT_TRUE(msgs.last().text.contains("SQLImSobre7.rpt")) << msgs.last().text.toStdString();
  // No case file in the range (5 only: its collaborator has no register entry).
  for (const char* n : {"SQLImSobre.rpt", "SQLImSobre1.rpt", "SQLImSobre2.rpt"}) {
    msgs.button(seam::Ok);
    EXPECT_FALSE(sobres::ImprimeSobre(5, 5, n, false, "")) << n;
    EXPECT_EQ(msgs.last().text, " No existen Expedientes en el Rango Seleccionado.") << n;
    EXPECT_EQ(msgs.last().style, 16);
  }
  EXPECT_FALSE(QFileInfo::exists(e.pdf));
  // A failing statement is reported.
  e.bd().execute("DROP TABLE Notas");
  msgs.allowUnscripted();
  const std::size_t antes = msgs.asked().size();
  EXPECT_FALSE(sobres::ImprimeSobre(1, 9, "SQLImSobre1.rpt", false, ""));
  ASSERT_GT(msgs.asked().size(), antes);
  EXPECT_FALSE(QFileInfo::exists(e.pdf));
  // A report without its definition: the report routine says so.
  QFile::remove(MMain::RutaPrograma + "/informes/SQLImSobre.json");
  const std::size_t antes2 = msgs.asked().size();
  EXPECT_FALSE(sobres::ImprimeSobre(1, 9, "SQLImSobre.rpt", false, ""));
  EXPECT_GT(msgs.asked().size(), antes2);
}

// Templates: merged into the output document, previewed from the screen,
// printed raw from the printer unless the template holds "$/".
TEST(ImpresionSobres, TemplatesPreviewOrPrint) {
  sobres_prueba::Sobres e;
  ScriptedMessages msgs;
  // {0,9} the case file, {5,30} the client.
  escribe(MMain::RutaPrograma + "/Sobre1.pla", "EXP {0,9} {5,30}\r\n");
  escribe(MMain::RutaPrograma + "/Sobre2.pla", "$/ EXP {0,9}\r\n");
  QStringList vistas;
  collections::Ganchos().VistaPreviaCombinado = [&](const QString& d, const QString&) {
    QFile f(d);
    f.open(QIODevice::ReadOnly);
    vistas << QString::fromLatin1(f.readAll());
  };
  QTemporaryDir dir;
  auto salida = std::make_shared<Matricial::SalidaFichero>(dir.path(), QStringList{"Matricial1"});
  auto anterior = Matricial::PonSalida(salida);
  Matricial::PonImpresoraActual("Matricial1");
  const QString p1 = MMain::RutaPrograma + "/Sobre1.pla", p2 = MMain::RutaPrograma + "/Sobre2.pla";

  EXPECT_TRUE(sobres::ImpresionSobrePla(1, 2, p1, true));
  ASSERT_EQ(vistas.size(), 1);
  EXPECT_TRUE(vistas[0].contains("CLIENTE VEINTE CARLOS")) << vistas[0].toStdString();
  EXPECT_TRUE(salida->trabajos().empty());
  // The printer, without "$/": one raw job with a form feed.
  EXPECT_TRUE(sobres::ImpresionSobrePla(7, 7, p1, false));
  ASSERT_EQ(salida->trabajos().size(), 1u);
  EXPECT_TRUE(salida->trabajos()[0].datos.contains("CLIENTE VEINTIUNO DORA"));
  EXPECT_TRUE(salida->trabajos()[0].datos.endsWith("\x0C"));
  EXPECT_EQ(vistas.size(), 1);
  // The printer with "$/": the preview instead.
  EXPECT_TRUE(sobres::ImpresionSobrePla(1, 1, p2, false));
  EXPECT_EQ(salida->trabajos().size(), 1u);
  ASSERT_EQ(vistas.size(), 2);
  EXPECT_TRUE(vistas[1].contains("EXP")) << vistas[1].toStdString();
  // No template, no rows, a template that is not there: said, nothing printed.
  msgs.button(seam::Ok);
  EXPECT_FALSE(sobres::ImpresionSobrePla(1, 1, "", false));
  EXPECT_EQ(msgs.last().text, "No hay ninguna plantilla seleccionada");
  EXPECT_EQ(msgs.last().style, 0);
  msgs.button(seam::Ok);
  EXPECT_FALSE(sobres::ImpresionSobrePla(5, 5, p1, false));
  EXPECT_EQ(msgs.last().text, u("No existen datos en la condición especificada"));
  msgs.button(seam::Ok);
  EXPECT_FALSE(sobres::ImpresionSobrePla(1, 1, MMain::RutaPrograma + "/Sobre9.pla", false));
  EXPECT_TRUE(msgs.last().text.startsWith("No se ha encontrado el archivo: "));
  EXPECT_EQ(salida->trabajos().size(), 1u);

  // The envelope dialog's print goes here once the area is installed, and
  // closes the envelope window.
  casefiles::InstalaInicio();
  frmlSobExp* w = frmlSobExp::Abre("");
  QPointer<frmlSobExp> vigia(w);
  collections::Ganchos().ImpresionSobrePla(2, 2, p1, false);
  ASSERT_EQ(salida->trabajos().size(), 2u);
  EXPECT_TRUE(salida->trabajos()[1].datos.simplified().contains("EXP 2"));
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(!vigia || !vigia->isVisible());

  Matricial::PonSalida(anterior);
  Matricial::PonImpresoraActual({});
  collections::Ganchos().VistaPreviaCombinado = {};
}

// The window: the range from Tag at each activation, the settings, the list
// of each mode, the first number above the last, the notes panel.
TEST(ImpresionSobres, TheWindowRangeSettingsAndNotes) {
  sobres_prueba::Sobres e;
  ScriptedMessages msgs;
  escribe(MMain::RutaPrograma + "/Sobre1.pla", "EXP {0,9}\r\n");
  escribe(MMain::RutaPrograma + "/Sobre2.pla", "EXP {0,9}\r\n");
  sobres::GrabaAjuste(Configuracion::Clave::NPlaSobre, "sqlimsobre2.rpt");
  frmlSobExp w;
  EXPECT_EQ(w.windowTitle(), u("Impresión de Sobres de Expedientes."));
  // Report mode: the report names, the remembered one selected.
  EXPECT_FALSE(w.chkImpPla->isChecked());
  EXPECT_FALSE(w.cmdAbrEditor->isEnabled());
  ASSERT_EQ(w.archPlan->count(), 7);
  EXPECT_EQ(w.archPlan->item(0)->text(), "SQLImSobre.rpt");
  ASSERT_TRUE(w.archPlan->currentItem());
  EXPECT_EQ(w.archPlan->currentItem()->text(), "SQLImSobre2.rpt");
  EXPECT_TRUE(w.txtPlantilla->text().endsWith("SQLImSobre2.rpt"));
  // From the desk: every case file, each activation, whatever was typed.
  w.Tag = "";
  w.Activa();
  EXPECT_EQ(w.txtSec0->Value(), 0);
  EXPECT_EQ(w.txtSec1->Value(), 999999999);
  w.txtSec0->setValue(3);
  w.Activa();
  EXPECT_EQ(w.txtSec0->Value(), 0);
  // From a case file.
  w.Tag = "125";
  w.Activa();
  EXPECT_EQ(w.txtSec0->Value(), 125);
  EXPECT_EQ(w.txtSec1->Value(), 125);
  // The first above the last: the message, nothing printed.
  w.txtSec0->setValue(8);
  w.txtSec1->setValue(2);
  msgs.button(seam::Ok);
  w.Imprimir(false);
  EXPECT_EQ(msgs.last().text, "El expediente de inicio no puede ser mayor que el expediente de fin");
  EXPECT_EQ(msgs.last().style, 16);
  EXPECT_FALSE(QFileInfo::exists(e.pdf));
  // A print from the buttons keeps the range and the remembered report.
  w.txtSec0->setValue(1);
  w.txtSec1->setValue(2);
  w.Imprimir(false);
  EXPECT_TRUE(pdfTexto(e.pdf).contains("GESTORIA DE PRUEBA"));
  EXPECT_EQ(w.txtSec0->Value(), 1);
  EXPECT_EQ(w.archPlan->currentItem()->text(), "SQLImSobre2.rpt");
  // The settings change the moment a box is ticked.
  w.chkImpr->setChecked(true);
  EXPECT_EQ(sobres::Ajuste(Configuracion::Clave::ImpSobre), "1");
  w.chkImpPla->setChecked(true);
  EXPECT_EQ(Ficini::LeerValorIni("Opciones", "impPla", Configuracion::ZerorivuIni), "1");
  EXPECT_EQ(w.archPlan->count(), 2);
  EXPECT_FALSE(w.cmdAbrEditor->isEnabled());  // as the last load left it
  EXPECT_TRUE(w.txtPlantilla->text().endsWith("SQLImSobre2.rpt"));
  // Taking an entry remembers it; the editor opens it, or a new one.
  w.archPlan->setCurrentRow(1);
  w.TomaEntrada();
  EXPECT_EQ(sobres::Ajuste(Configuracion::Clave::NPlaSobre), "Sobre2.pla");
  EXPECT_TRUE(w.FicheroEditor().endsWith("Sobre2.pla"));
  w.archPlan->setCurrentRow(-1);
  EXPECT_TRUE(w.FicheroEditor().endsWith("Sobre3.Pla"));
  w.Carga();
  EXPECT_TRUE(w.cmdAbrEditor->isEnabled());
  EXPECT_EQ(w.archPlan->currentItem()->text(), "Sobre2.pla");
  w.chkImpPla->setChecked(false);

  // The notes panel: the range and the report kept, Tag "NO", Enter prints
  // the note and closes the window.
  w.show();
  w.ImpresionSobre(7, 7, "SQLImSobre.rpt", false, false);
  EXPECT_TRUE(w.pctNot->isVisible());
  EXPECT_EQ(w.Tag, "NO");
  EXPECT_EQ(w.txtSec0->Value(), 7);
  w.Activa();
  EXPECT_EQ(w.txtSec0->Value(), 7);
  QApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + "/casefiles_frmlsobexp.png"));
  msgs.allowUnscripted();
  w.txtNotas->setText("URGENTE");
  QFile::remove(e.pdf);
  pulsa(w.txtNotas, Qt::Key_Return);
  EXPECT_FALSE(w.isVisible());
  // Case file 7 has no vehicle record: layout A leaves it out.
  EXPECT_TRUE(msgs.last().text.contains("No existen Expedientes")) << msgs.last().text.toStdString();
  w.show();
  w.ImpresionSobre(1, 1, "SQLImSobre.rpt", false, false);
  pulsa(w.txtNotas, Qt::Key_PageDown);
  EXPECT_FALSE(w.isVisible());
  const QString t = pdfTexto(e.pdf);
  EXPECT_TRUE(t.contains("Exp.: 1") && t.contains("CLIENTE VEINTE CARLOS")) << t.toStdString();
}

// In the running program the desk's entry, the classic window's (a case-file
// number) and the case-file store reach the window by its openers.
TEST(ImpresionSobres, TheOpenersReachTheWindow) {
  sobres_prueba::Sobres e;
  ScriptedMessages msgs;
  casefiles::InstalaInicio();
  RutComu::AbreSobres("125");
  frmlSobExp* w = frmlSobExp::Instancia();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->txtSec0->Value(), 125);
  RutComu::AbreSobres("");
  EXPECT_EQ(frmlSobExp::Instancia(), w);  // one instance
  EXPECT_EQ(w->txtSec1->Value(), 999999999);
  // After a store: the notes panel with that case file and the report.
  casefiles::AbreVentana("frmlSobExp", {{"ImpresionSobre", 1}, {"Hasta", 1}, {"Informe", "LImSobre.rpt"}});
  EXPECT_TRUE(w->pctNot->isVisible());
  EXPECT_EQ(w->txtSec0->Value(), 1);
  pulsa(w->txtNotas, Qt::Key_Return);
  EXPECT_TRUE(pdfTexto(e.pdf).contains("CLIENTE VEINTE CARLOS"));
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(frmlSobExp::Instancia(), nullptr);
  EXPECT_TRUE(bool(casefiles::AperturasExpedientes().Registradas.value("frmlSobPla")));
  EXPECT_TRUE(bool(collections::Ganchos().ImpresionSobrePla));
}

// The definitions an office laid out by MorvanInstala holds print each layout.
TEST(ImpresionSobres, TheInstalledOfficesDefinitionsPrintTheEnvelopes) {
  testing_support::TestServer server;
  QTemporaryDir raiz;
  ASSERT_NO_FATAL_FAILURE(testing_support::instalaOficina(QStringLiteral(MORVAN_INSTALA), server, raiz.path()));
  sobres_prueba::Sobres e;
  ScriptedMessages msgs;
  MMain::RutaPrograma = raiz.path() + "/Tornal/TNFAC21";
  frmlSobExp w;
  ASSERT_EQ(w.archPlan->count(), 7);
  const struct {
    const char* informe;
    const char* texto;
  } casos[] = {{"SQLImSobre.rpt", "CL MAYOR 12 2 A"},        {"SQLImSobre1.rpt", "CL MAYOR 12 2 A 1"},
               {"SQLImSobre2.rpt", "32003 - OURENSE"},        {"SQLImSobre3.rpt", "C.I.F.: B32000007"},
               {"SQLImSobre4.rpt", "AGENTE TREINTA ANA"},     {"SQLImSobre5.rpt", "A ingresar: 2.069,75"},
               {"SQLImSobre6.rpt", "VENDEDOR CUARENTA EVA"}, {"LImSobre.rpt", "CLIENTE VEINTE CARLOS"}};
  for (const auto& c : casos) {
    EXPECT_TRUE(MICrystal::FicheroDefinicion(c.informe).startsWith(MMain::RutaPrograma)) << c.informe;
    QFile::remove(e.pdf);
    ASSERT_TRUE(sobres::ImprimeSobre(1, 1, c.informe, false, "")) << c.informe;
    const QString t = pdfTexto(e.pdf);
    EXPECT_TRUE(t.contains(c.texto)) << c.informe << "\n" << t.toStdString();
  }
}

// Two workstations print envelopes of the same company at once, each its own
// range: each prints its own rows, from its own work table.
TEST(ImpresionSobres, TwoWorkstationsPrintingAtOnceEachPrintTheirOwnRows) {
  sobres_prueba::Sobres e;
  QTemporaryDir carpeta;
  {
    QFile f(carpeta.filePath("puestos"));
    f.open(QIODevice::WriteOnly);
    f.write("PCA PCB");
  }
  std::vector<std::unique_ptr<QProcess>> p;
  const std::pair<const char*, const char*> puestos[] = {{"PCA", "1"}, {"PCB", "7"}};
  for (const auto& [nombre, expediente] : puestos) {
    p.push_back(std::make_unique<QProcess>());
    p.back()->start(PUESTO_SOBRES, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, carpeta.path(),
                                    MMain::RutaPrograma, nombre, expediente});
  }
  {
    QFile f(carpeta.filePath("sigue"));
    f.open(QIODevice::WriteOnly);
  }
  for (auto& q : p) {
    ASSERT_TRUE(q->waitForFinished(120000));
    EXPECT_EQ(q->exitCode(), 0) << q->readAllStandardError().toStdString();
  }
  EXPECT_EQ(p[0]->readAllStandardOutput().trimmed(), "1");
  EXPECT_EQ(p[1]->readAllStandardOutput().trimmed(), "1");
  const QString a = pdfTexto(carpeta.filePath("PCA.pdf"));
  const QString b = pdfTexto(carpeta.filePath("PCB.pdf"));
  EXPECT_TRUE(a.contains("Exp.: 1") && a.contains("CLIENTE VEINTE CARLOS")) << a.toStdString();
  EXPECT_FALSE(a.contains("CLIENTE VEINTIUNO DORA"));
  EXPECT_TRUE(b.contains("Exp.: 7") && b.contains("CLIENTE VEINTIUNO DORA")) << b.toStdString();
  EXPECT_FALSE(b.contains("CLIENTE VEINTE CARLOS"));
  EXPECT_TRUE(e.bd().tableExists("PCAImpSobre"));
  EXPECT_TRUE(e.bd().tableExists("PCBImpSobre"));
}
