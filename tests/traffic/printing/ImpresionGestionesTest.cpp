// The document printing window frmLImpGest offscreen: its state at load, the
// kinds and their remembered templates, the range fields, the preview and the
// printer (a file sink), the editor's fields, a refused query, the folder
// field; and the shared way out of a template print when the merged file
// cannot be written.

#include "ImpresionPrueba.h"
#include "collections/Enganches.h"
#include "collections/Formatrec.h"
#include "collections/Frmeditor.h"
#include "collections/Matricial.h"
#include "ini/Ficini.h"
#include "invoicing/routines/RutComu.h"
#include "startup/Configuracion.h"
#include "support/ScriptedMessages.h"
#include "traffic/AjustePantalla.h"
#include "traffic/Inicio.h"
#include "traffic/printing/ConsultasGestion.h"
#include "traffic/printing/frmLImpGest.h"
#include "ui/pickers/FElegir.h"
#include "ui/controls/TnControl.h"
#include "traffic/documents/ImpresionGuardada.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

using testing_support::ScriptedMessages;

QString u(const char* s) { return QString::fromUtf8(s); }

void escribe(const QString& ruta, const QByteArray& datos) {
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(datos);
}

void pulsa(QWidget* w, int tecla) {
  QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

QString ajuste(const QString& seccion, const QString& clave) {
  return Ficini::LeerValorIni(seccion, clave, Configuracion::ZerorivuIni);
}
void graba(const QString& seccion, const QString& clave, const QString& valor) {
  Ficini::GrabarValorIni(seccion, clave, valor, Configuracion::ZerorivuIni);
}

// The fixture's company, its templates folder (the program folder), the
// preview taken by the test and the printer a file.
struct Ventana : impresion_prueba::Impresion {
  Ventana() {
    MMain::RutaPrograma = raiz.filePath("TNFAC21");
    QDir().mkpath(MMain::RutaPrograma);
    escribe(MMain::RutaPrograma + "/Modelo620.pla", "EXP {0,5} NIF {1,12}|\r\n");
    escribe(MMain::RutaPrograma + "/MARCA.PLA", "$/ EXP {0,5}\r\n");
    escribe(MMain::RutaPrograma + "/Vehiculo.tnf", "MAT {0,10}\r\n");
    escribe(MMain::RutaPrograma + "/nota.txt", "no es plantilla\r\n");
    collections::Ganchos().VistaPreviaCombinado = [this](const QString& d, const QString& marcador) {
      QFile f(d);
      EXPECT_TRUE(f.open(QIODevice::ReadOnly));
      vistas.push_back({QString::fromLatin1(f.readAll()), marcador});
    };
    salida = std::make_shared<Matricial::SalidaFichero>(impresora.path(), QStringList{"Matricial1"});
    anterior = Matricial::PonSalida(salida);
    Matricial::PonImpresoraActual("Matricial1");
  }
  ~Ventana() {
    delete w.data();
    collections::Ganchos().VistaPreviaCombinado = {};
    Matricial::PonSalida(anterior);
    Matricial::PonImpresoraActual({});
    MMain::RutaPrograma.clear();
  }
  frmLImpGest* abre() {
    w = frmLImpGest::Abre();
    QApplication::processEvents();
    return w;
  }
  struct Vista {
    QString texto, marcador;
  };
  std::vector<Vista> vistas;
  QTemporaryDir impresora;
  std::shared_ptr<Matricial::SalidaFichero> salida;
  std::shared_ptr<Matricial::SalidaRaw> anterior;
  QPointer<frmLImpGest> w;
};

}  // namespace

// At load: kind 1 and "Modelo 620", the range 0 to 0, only the first model
// group, the plate hidden, the folder and the last template remembered, the
// templates of the folder in any case.
TEST(ImpresionGestiones, TheStateAtLoad) {
  Ventana e;
  ScriptedMessages msgs;
  graba(Configuracion::Seccion::Plantillas, "frmLImpGest", "Vehiculo.tnf");
  frmLImpGest* w = e.abre();
  EXPECT_EQ(w->windowTitle(), u("Impresión de Documentos"));
  EXPECT_EQ(w->TipoGestion, 1);
  EXPECT_TRUE(w->optTipoTrans[1]->isChecked());
  EXPECT_TRUE(w->Modelos[1][0]->isChecked());
  EXPECT_EQ(w->Modelos[1][0]->text(), "Modelo 620");
  EXPECT_EQ(w->CodigoActual(), 0);
  EXPECT_EQ(w->txtExpeIni->text(), "0");
  EXPECT_EQ(w->txtExpeFin->text(), "0");
  EXPECT_EQ(w->lblIni->text(), u("Nº Expediente Inicial....."));
  EXPECT_EQ(w->lblFin->text(), u("Nº Expediente Final........."));
  EXPECT_FALSE(w->txtMatIni->isVisible());
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(w->fraModelos[k]->isVisible(), k == 1) << k;
  EXPECT_EQ(w->txtRPlan->text(), MMain::RutaPrograma);
  EXPECT_EQ(w->txtPlantilla->text(), "Vehiculo.tnf");
  QStringList lista;
  for (int i = 0; i < w->archPlan->count(); ++i) lista << w->archPlan->item(i)->text();
  EXPECT_EQ(lista, QStringList({"MARCA.PLA", "Modelo620.pla", "Vehiculo.tnf"}));
  EXPECT_EQ(w->txtPlantilla->focusPolicy(), Qt::ClickFocus);
  EXPECT_EQ(w->cmdAbrEditor->focusPolicy(), Qt::ClickFocus);
  // The codes of the models, and each model's code has a query.
  const std::map<int, std::vector<int>> codigos = {
      {1, {0, 1, 2, 3, 17, 12}}, {2, {10, 11, 19}}, {3, {5, 7, 8, 18, 13}}, {4, {4, 20, 23}}, {5, {14, 15, 16, 21, 22}}};
  for (const auto& [k, lista] : codigos) {
    std::vector<int> dados;
    for (const auto& [i, o] : w->Modelos[k]) dados.push_back(o->property("Tag").toInt());
    EXPECT_EQ(dados, lista) << k;
    for (int c : dados) EXPECT_TRUE(ConsultasGestion::De(c, 0, 0, {}).has_value()) << c;
  }
  // Leaving keeps the folder.
  w->txtRPlan->setText(MMain::RutaPrograma + "/otra");
  w->close();
  EXPECT_EQ(ajuste(Configuracion::Seccion::RutaPlan, "frmLImpGest"), MMain::RutaPrograma + "/otra");
}

// The folder remembered shows whole at load, however wide its letters: the
// box takes the width of the path it holds.
TEST(ImpresionGestiones, TheFolderShowsWhole) {
  Ventana e;
  ScriptedMessages msgs;
  const QString carpeta = e.raiz.filePath("MWMWMWMWMW/WWMMWWMM/Tornal/TNFAC21");
  graba(Configuracion::Seccion::RutaPlan, "frmLImpGest", carpeta);
  frmLImpGest* w = e.abre();
  w->show();
  QApplication::processEvents();
  ASSERT_EQ(w->txtRPlan->text(), carpeta);
  const int texto = QFontMetrics(w->txtRPlan->font()).horizontalAdvance(carpeta);
  EXPECT_LE(texto, ajuste_pantalla::anchoTexto(w->txtRPlan)) << texto;
}

// A kind always selects its first model and restores that model's template;
// one no longer in the folder changes nothing. Kind 5's models relabel the
// range.
TEST(ImpresionGestiones, KindsModelsAndRememberedTemplates) {
  Ventana e;
  ScriptedMessages msgs;
  graba(Configuracion::Seccion::Plantillas, "LImpGest10", " marca.pla ");
  graba(Configuracion::Seccion::Plantillas, "LImpGest4", "Borrada.pla");
  frmLImpGest* w = e.abre();
  w->Modelos[2][2]->click();
  EXPECT_EQ(w->CodigoActual(), 19);
  w->optTipoTrans[2]->click();
  EXPECT_TRUE(w->Modelos[2][0]->isChecked());
  EXPECT_EQ(w->CodigoActual(), 10);
  EXPECT_EQ(w->txtPlantilla->text(), "marca.pla");
  EXPECT_EQ(w->archPlan->currentItem()->text(), "MARCA.PLA");
  EXPECT_TRUE(w->fraModelos[2]->isVisible());
  EXPECT_FALSE(w->fraModelos[1]->isVisible());
  EXPECT_EQ(w->lblIni->text(), u("Nº Expediente Inicial........"));
  // Kind 4's remembered template has gone from the folder.
  w->optTipoTrans[4]->click();
  EXPECT_EQ(w->CodigoActual(), 4);
  EXPECT_EQ(w->txtPlantilla->text(), "marca.pla");
  EXPECT_EQ(w->archPlan->currentItem()->text(), "MARCA.PLA");
  // Kind 5.
  w->optTipoTrans[5]->click();
  EXPECT_EQ(w->CodigoActual(), 14);
  EXPECT_EQ(w->lblIni->text(), u("Cliente Inicial..................."));
  w->Modelos[5][1]->click();
  EXPECT_EQ(w->CodigoActual(), 15);
  EXPECT_TRUE(w->txtMatIni->isVisible());
  EXPECT_FALSE(w->txtExpeIni->isVisible());
  EXPECT_FALSE(w->txtExpeFin->isVisible());
  EXPECT_EQ(w->lblFin->text(), u("Matrícula................"));
  w->Modelos[5][2]->click();
  EXPECT_TRUE(w->txtExpeIni->isVisible());
  EXPECT_FALSE(w->txtExpeFin->isVisible());
  EXPECT_EQ(w->lblIni->text(), u("Cliente...................."));
  w->Modelos[5][3]->click();
  EXPECT_EQ(w->lblFin->text(), u("Campo Cliente 2..................."));
  EXPECT_FALSE(w->txtMatIni->isVisible());
  // The preview remembers the template of the code.
  w->Modelos[5][4]->click();
  w->archPlan->setCurrentRow(2);
  w->TomaEntrada();
  w->txtExpeIni->setText("1");
  w->txtExpeFin->setText("1");
  w->VistaPrevia();
  EXPECT_EQ(ajuste(Configuracion::Seccion::Plantillas, "LImpGest22"), "Vehiculo.tnf");
  EXPECT_EQ(ajuste(Configuracion::Seccion::Plantillas, "frmLImpGest"), "Vehiculo.tnf");
}

// The range fields: Enter copies a valid start into the end; kind 5's case
// files by description (a "%" stands for itself); a text that is not a whole
// number is refused.
TEST(ImpresionGestiones, RangeFields) {
  Ventana e;
  ScriptedMessages msgs;
  frmLImpGest* w = e.abre();
  w->txtExpeIni->setFocus();
  w->txtExpeIni->setText("3");
  pulsa(w->txtExpeIni, Qt::Key_Return);
  EXPECT_EQ(w->txtExpeFin->text(), "3");
  w->txtExpeIni->setText("-12");
  pulsa(w->txtExpeIni, Qt::Key_Return);
  EXPECT_EQ(w->txtExpeIni->text(), "12");
  EXPECT_EQ(w->txtExpeFin->text(), "12");
  // Kind 5, by case file: a number as it is; a text that no description
  // starts with lists nothing, and the field goes back to 0.
  w->optTipoTrans[5]->click();
  w->Modelos[5][4]->click();
  QString t = "-21";
  EXPECT_EQ(w->EligeExpedienteGeneral(t, w->txtExpeIni), "21");
  w->txtExpeIni->setText("100%");
  msgs.allowUnscripted();
  EXPECT_FALSE(w->ValidaCampoRango(1));
  EXPECT_EQ(w->txtExpeIni->text(), "0");
  // A "%" typed stands for itself: of "50% DESCUENTO" and "500 UNIDADES",
  // only the first; the row chosen goes into the field.
  e.expediente(40, "50% DESCUENTO", 20, "1234BCD");
  e.expediente(41, "500 UNIDADES", 20, "1234BCD");
  int filas = -1;
  QTimer::singleShot(0, [&] {
    if (auto* d = qobject_cast<FElegir*>(QApplication::activeModalWidget())) {
      filas = d->Dbgpri()->filas();
      d->Elegir();
    }
  });
  w->txtExpeIni->setText("50%");
  EXPECT_TRUE(w->ValidaCampoRango(1));
  EXPECT_EQ(filas, 1);
  EXPECT_EQ(w->txtExpeIni->text(), "40");
  // The plate is accepted without a picker while case files are asked.
  w->txtMatIni->setText("XX");
  EXPECT_TRUE(w->ValidaCampoRango(3));
  msgs.allowUnscripted(false);
  msgs.clear();
  msgs.button(seam::Ok);
  w->txtExpeIni->setText("ABC");
  w->VistaPrevia();
  ASSERT_EQ(msgs.asked().size(), 1u);
  EXPECT_EQ(msgs.last().text, u("Debe elegir un modelo de plantilla"));
  w->txtPlantilla->setText("Modelo620.pla");
  msgs.button(seam::Ok);
  w->VistaPrevia();
  EXPECT_EQ(msgs.last().text, u("El rango debe ser un número entero"));
  EXPECT_TRUE(e.vistas.empty());
}

// Preview and print: no rows says so with the focus rule; "$/" printed goes
// to the preview with the marker; another template reaches the printer as
// the merged bytes and a form feed; the plate chosen is the one printed.
TEST(ImpresionGestiones, PreviewAndPrint) {
  Ventana e;
  ScriptedMessages msgs;
  frmLImpGest* w = e.abre();
  w->activateWindow();
  w->archPlan->setCurrentRow(1);
  w->TomaEntrada();
  EXPECT_EQ(w->txtPlantilla->text(), "Modelo620.pla");
  // No case file 900.
  w->txtExpeIni->setText("900");
  w->txtExpeFin->setText("900");
  msgs.button(seam::Ok);
  w->VistaPrevia();
  EXPECT_EQ(msgs.last().text, u("No existen datos en la condición especificada"));
  EXPECT_EQ(QApplication::focusWidget(), w->txtExpeIni);
  EXPECT_TRUE(e.vistas.empty());
  // Kind 5, "Matriculas": the focus on the plate.
  w->optTipoTrans[5]->click();
  w->Modelos[5][1]->click();
  w->txtMatIni->setText("NOHAY");
  msgs.button(seam::Ok);
  w->VistaPrevia();
  EXPECT_EQ(QApplication::focusWidget(), w->txtMatIni);
  // The preview of code 0.
  w->optTipoTrans[1]->click();
  w->archPlan->setCurrentRow(1);
  w->TomaEntrada();
  w->txtExpeIni->setText("1");
  w->txtExpeFin->setText("2");
  w->VistaPrevia();
  ASSERT_EQ(e.vistas.size(), 1u);
  EXPECT_EQ(e.vistas[0].texto, "EXP     1 NIF 20000000C   |\r\nEXP     2 NIF 22000000E   |\r\n");
  EXPECT_EQ(e.vistas[0].marcador, "");
  // Printed: the merged bytes and a form feed, as the golden file.
  w->Imprimir();
  ASSERT_EQ(e.salida->trabajos().size(), 1u);
  QFile oro(testing_support::sourceDir() + "/tests/traffic/datos/LImpGest620.prn");
  ASSERT_TRUE(oro.open(QIODevice::ReadOnly));
  EXPECT_EQ(e.salida->trabajos()[0].datos, oro.readAll());
  EXPECT_EQ(e.vistas.size(), 1u);
  // "$/": the preview of the printer's text with the marker.
  w->archPlan->setCurrentRow(0);
  w->TomaEntrada();
  w->Imprimir();
  // (the template chosen, not the one remembered for the code)
  EXPECT_EQ(w->txtPlantilla->text(), "MARCA.PLA");
  ASSERT_EQ(e.salida->trabajos().size(), 1u);
  ASSERT_EQ(e.vistas.size(), 2u);
  EXPECT_EQ(e.vistas[1].marcador, "$/");
  EXPECT_TRUE(e.vistas[1].texto.startsWith("$/ EXP     1")) << e.vistas[1].texto.toStdString();
  // "Matriculas" printed: the plate chosen only (quote and all).
  w->optTipoTrans[5]->click();
  w->Modelos[5][1]->click();
  w->archPlan->setCurrentRow(2);
  w->TomaEntrada();
  w->txtMatIni->setText("O'BRIEN1");
  w->Imprimir();
  ASSERT_EQ(e.salida->trabajos().size(), 2u);
  EXPECT_EQ(e.salida->trabajos()[1].datos, QByteArray("MAT O'BRIEN1  \r\n\x0C"));
}

// A refused statement shows the error window and stops; the editor gets the
// code's columns and the list is read again after it.
TEST(ImpresionGestiones, RefusedQueryAndTheEditorFields) {
  Ventana e;
  ScriptedMessages msgs;
  frmLImpGest* w = e.abre();
  w->archPlan->setCurrentRow(1);
  w->TomaEntrada();
  w->txtExpeIni->setText("1");
  w->txtExpeFin->setText("4");
  e.bd().execute("DROP TABLE DocTrans");
  msgs.button(seam::Ok);
  w->VistaPrevia();
  ASSERT_EQ(msgs.asked().size(), 1u);
  EXPECT_EQ(msgs.last().kind, seam::Request::Kind::Error);
  EXPECT_TRUE(msgs.last().statement.contains("DocTrans"));
  EXPECT_TRUE(e.vistas.empty());
  // The editor: the selected template and code 8's columns.
  w->optTipoTrans[3]->click();
  w->Modelos[3][3]->click();
  w->archPlan->setCurrentRow(2);
  int campos = -1;
  QString titulo, primero;
  escribe(MMain::RutaPrograma + "/Nueva.pla", "{0,5}\r\n");
  QTimer::singleShot(0, [&] {
    if (auto* ed = qobject_cast<Frmeditor*>(QApplication::activeModalWidget())) {
      campos = ed->lstCampos()->count();
      titulo = ed->windowTitle();
      primero = ed->lstCampos()->item(0)->text();
      ed->reject();
    }
  });
  w->AbreEditor();
  const auto q = ConsultasGestion::SqlIvtm(0, 0);
  EXPECT_EQ(campos, int(q.campos.size()));
  EXPECT_TRUE(titulo.contains("Vehiculo.tnf")) << titulo.toStdString();
  EXPECT_TRUE(primero.contains("Exp_num", Qt::CaseInsensitive)) << primero.toStdString();
  EXPECT_EQ(w->archPlan->count(), 4);  // the new template is listed
}

// The folder field: F3 the maker's folder; Enter on a folder that does not
// exist says so and puts back the program folder.
TEST(ImpresionGestiones, TheTemplatesFolder) {
  Ventana e;
  ScriptedMessages msgs;
  frmLImpGest* w = e.abre();
  w->txtRPlan->setFocus();
  pulsa(w->txtRPlan, Qt::Key_F3);
  EXPECT_EQ(w->txtRPlan->text(), "C:\\TORNALW\\TNFAC");
  msgs.button(seam::Ok);
  pulsa(w->txtRPlan, Qt::Key_Return);
  EXPECT_EQ(msgs.last().text, u(" No existe el Directorio de Plantillas"));
  EXPECT_EQ(msgs.last().style & 0xF0, 16);
  EXPECT_EQ(w->txtRPlan->text(), MMain::RutaPrograma);
  EXPECT_EQ(w->archPlan->count(), 3);
  EXPECT_EQ(QApplication::focusWidget(), w->txtRPlan);
  const std::size_t antes = msgs.asked().size();
  pulsa(w->txtRPlan, Qt::Key_Return);
  EXPECT_EQ(msgs.asked().size(), antes);
  // The window as the user sees it, kind 3 chosen.
  w->optTipoTrans[3]->click();
  w->Modelos[3][2]->click();
  w->archPlan->setCurrentRow(1);
  w->TomaEntrada();
  QApplication::processEvents();
  EXPECT_TRUE(w->grab().save(QCoreApplication::applicationDirPath() + "/traffic_frmlimpgest.png"));
}

// The menus' opener is the window once the area is installed.
TEST(ImpresionGestiones, TheOpenerShowsTheWindow) {
  Ventana e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  impresion_guardada::ImpresionGuardada guarda;
  traffic::InstalaInicio();
  RutComu::AbreImpresionGestiones();
  e.w = frmLImpGest::Instancia();
  ASSERT_TRUE(e.w);
  EXPECT_TRUE(e.w->isVisible());
  EXPECT_FALSE(e.w->isModal());
  for (const auto& a : msgs.asked()) EXPECT_FALSE(a.text.contains("no está disponible")) << a.text.toStdString();
  RutComu::Aperturas() = RutComu::AperturasProvisionales();
}

// A merged file that cannot be written: three merges, then the error, and
// nothing reaches the printer.
TEST(ImpresionGestiones, AnUnwritableMergeEnds) {
  Ventana e;
  ScriptedMessages msgs;
  QFile::remove(Formatrec::FicheroCombinado());
  ASSERT_TRUE(QDir().mkpath(Formatrec::FicheroCombinado()));  // a folder in its place
  const auto q = ConsultasGestion::SqlModelo620(1, 2);
  auto rs = e.bd().query(q.sql(e.bd()));
  msgs.button(seam::Ok);
  EXPECT_FALSE(Formatrec::SacaPlantilla(*rs, MMain::RutaPrograma, "Modelo620.pla", false,
                                        Formatrec::ReglaMarcador::VistaConMarcador));
  ASSERT_EQ(msgs.asked().size(), 1u);
  EXPECT_TRUE(msgs.last().text.startsWith(u("Error de acceso a la ruta o el archivo: "))) << msgs.last().text.toStdString();
  EXPECT_TRUE(e.salida->trabajos().empty());
  QDir(Formatrec::FicheroCombinado()).removeRecursively();
}
