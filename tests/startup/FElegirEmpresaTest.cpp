// The company chooser window offscreen: the list, the filter bar, the keys, the
// recent-companies check box, the toolbar of the main window; and the whole
// road from the demo office's command line to a company's start window.

#include "ElegirEmpresaPrueba.h"
#include "files/FicheroSaliente.h"
#include "foundation/Estado.h"
#include "paths/Paths.h"
#include "startup/FElegirEmpresa.h"
#include "startup/Frmini1.h"
#include "startup/Instalacion.h"
#include "startup/MMain.h"
#include "support/ScriptedMessages.h"
#include "ui/grid/TnGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTableView>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

using elegir_prueba::OficinaEmpresas;
using testing_support::ScriptedMessages;
namespace L = FElegirEmpresaLogica;

void tecla(QWidget* w, int key) {
  QKeyEvent p(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &p);
}

void espera() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

QString ruta(const char* nombre) { return QDir(QCoreApplication::applicationDirPath()).filePath(nombre); }

class Ventana : public OficinaEmpresas {
 protected:
  void SetUp() override {
    OficinaEmpresas::SetUp();
    empresa(1, "B11111111", "ASESORIA ALFA SL", "F");
    empresa(2, "B22222222", "GESTORIA BETA SL", "E", "G");
    empresa(3, "B33333333", "TRANSPORTES GAMMA SA", "A");
    empresa(12, "B12121212", "ALMACENES DELTA SL", "E", "A");
    w = new Frmini1;
    w->resize(1100, 720);
    w->show();
    e = FElegirEmpresa::Mostrar();
    espera();
  }
  void TearDown() override {
    delete w;
    OficinaEmpresas::TearDown();
  }
  void filtra(int col, const QString& texto) {
    e->Gemp()->setFilterText(col, texto);
    e->Gemp()->FiltrarGrid();
  }
  QStringList codigos() {
    QStringList v;
    for (int i = 0; i < e->Filas(); ++i) v << QString::number(e->CodigoFila(i));
    return v;
  }
  Frmini1* w = nullptr;
  FElegirEmpresa* e = nullptr;
};

TEST_F(Ventana, ListFilterKeysAndToolbar) {
  ScriptedMessages s;
  ASSERT_TRUE(e);
  EXPECT_EQ(codigos(), QStringList({"1", "2", "3", "12"}));
  EXPECT_EQ(e->Texto(1, 3), "Gestorias");
  EXPECT_EQ(e->Texto(3, 3), "Asesorias");
  EXPECT_EQ(w->Panel(5), "Usuario: 001 - Usuario");
  EXPECT_TRUE(e->windowTitle().startsWith("Tornal Informática" + QString(46, '_') + "Atención al cliente "));
  EXPECT_TRUE(e->Filtro(0)->hasFocus() || !QApplication::focusWidget());

  // The filter bar narrows the list; text that matches nothing leaves it as it was.
  filtra(1, "gest");
  EXPECT_EQ(codigos(), QStringList({"2"}));
  filtra(1, "gestx");
  EXPECT_EQ(codigos(), QStringList({"2"}));
  filtra(1, "");
  EXPECT_EQ(codigos().size(), 4);
  filtra(1, "a");
  EXPECT_EQ(codigos(), QStringList({"1", "12"}));  // ASESORIA ALFA, ALMACENES DELTA
  filtra(1, "");

  // A heading click orders by its column.
  e->Cargar("Emp_nom");
  EXPECT_EQ(codigos(), QStringList({"12", "1", "2", "3"}));
  Q_EMIT e->Gemp()->HeadClick(3);  // a click on the heading "Tipo"
  EXPECT_EQ(codigos(), QStringList({"3", "12", "2", "1"}));  // A, EA, EG, F
  EXPECT_TRUE(e->Sentencia().endsWith("Order by Inicio"));
  e->Cargar("cod");
  ASSERT_TRUE(w->grab().save(ruta("felegirempresa.png")));

  // F2 in the filter bar: the company record window for a new code; on a row: that company.
  QStringList fichas;
  L::Ganchos().AbreFrmempresa = [&](const QString& c) { fichas << c; };
  e->Gemp()->EntrarFiltro(0);
  tecla(e->Filtro(0), Qt::Key_F2);
  e->Gemp()->EntrarFilas();
  e->Gemp()->setRow(1);
  tecla(e->Gemp()->vista(), Qt::Key_F2);
  EXPECT_EQ(fichas, QStringList({"13", "2"}));
  w->Toolbar6Click(3);  // "Mantenimiento de Empresas": a new company
  EXPECT_EQ(fichas.last(), "0");

  // Recent companies: ticked, only those; Escape turns the filter off only.
  ComunF::GuardaReciente("F", "12");
  e->chkRecientes()->click();
  EXPECT_EQ(codigos(), QStringList({"12"}));
  MMain::Ganchos().MostrarLanzador = [] { return true; };
  tecla(e, Qt::Key_Escape);
  EXPECT_FALSE(e->chkRecientes()->isChecked());
  EXPECT_EQ(codigos().size(), 4);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(s.asked().empty());

  // Enter on a row launches that company; its start window's stand-in opens.
  e->Gemp()->EntrarFilas();
  e->Gemp()->setRow(2);
  tecla(e->Gemp()->vista(), Qt::Key_Return);
  espera();
  EXPECT_EQ(MMain::CodEmpresa, 3);
  EXPECT_TRUE(w->CoolBar1()->isHidden());
  EXPECT_FALSE(e->isVisible());
  QMdiSubWindow* activa = nullptr;
  for (QMdiSubWindow* sub : w->Mdi()->subWindowList())
    if (sub->widget() && sub->widget()->objectName() == "FrmAlbaran1") activa = sub;
  ASSERT_TRUE(activa);
  // Closing the start window brings the chooser and the cool bar back, the company panel emptied.
  activa->close();
  espera();
  EXPECT_TRUE(e->isVisible());
  EXPECT_FALSE(w->CoolBar1()->isHidden());
  EXPECT_EQ(w->Panel(4), "");
  EXPECT_TRUE(s.asked().empty());
}

TEST_F(Ventana, AnEmptyListLaunchesNothingAndTheExitButtonEndsTheProgram) {
  ScriptedMessages s;
  principal().execute("DELETE FROM empresas");
  e->Cargar("emp_cod");
  EXPECT_EQ(e->Filas(), 0);
  tecla(e->Gemp()->vista(), Qt::Key_Return);
  tecla(e->Filtro(0), Qt::Key_Return);
  e->GempDblClick();
  EXPECT_EQ(MMain::CodEmpresa, 0);
  int lanzador = 0;
  MMain::Ganchos().MostrarLanzador = [&] { return ++lanzador > 0; };
  w->Toolbar3Click(4);  // "Salir o cancelar"
  espera();
  EXPECT_EQ(lanzador, 1);
  EXPECT_FALSE(MMain::ConexionPrincipal().isOpen());
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(s.asked().empty());
  w = nullptr;  // closed and released with the program
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(Ventana, ToolbarButtonsWithoutTheirWindowsSaySo) {
  ScriptedMessages s;
  s.button(seam::Ok).button(seam::Ok);
  w->Toolbar3Click(1);  // "Avisos"
  w->Toolbar3Click(3);  // "Ayuda"
  ASSERT_EQ(s.asked().size(), 2u);
  EXPECT_TRUE(s.asked()[0].text.contains("FrmMavisos"));
  EXPECT_TRUE(s.asked()[1].text.contains("FrmPanAyuda"));
  // "Entrar en la empresa seleccionada": the chooser's current company.
  L::Ganchos().AbreVentanaInicio = [](L::VentanaInicio) {};
  e->Gemp()->EntrarFilas();
  e->Gemp()->setRow(3);
  w->Toolbar6Click(1);
  EXPECT_EQ(MMain::CodEmpresa, 12);
  EXPECT_EQ(ComunF::LeeRecientes("F"), "12");
}

TEST_F(Ventana, DistributorLayoutAndVersion) {
  oficina_prueba::escribe(o.programa + "/Verfac21.txt", "05.1001\r\n");
  QImage img(40, 120, QImage::Format_RGB32);
  img.fill(Qt::darkGreen);
  ASSERT_TRUE(img.save(o.datos + "/colabora.png"));
  oficina_prueba::escribe(o.datos + "/Tickets.con");
  MMain::ImagenColaborador = o.datos + "/colabora.png";
  MMain::Colaborador = "SV47";
  MMain::TelefonoSoporte = "900 000 000";
  FElegirEmpresa d;
  auto etiqueta = [&](const char* n) { return d.findChild<QLabel*>(n); };
  EXPECT_FALSE(etiqueta("Label2")->isHidden());
  EXPECT_TRUE(etiqueta("Lbleje")->isHidden());
  EXPECT_EQ(etiqueta("LblEje2")->text(), "Ejercicio 2021");
  EXPECT_TRUE(etiqueta("Lblver")->isHidden());
  EXPECT_EQ(etiqueta("LblVer2")->text(), "Versión 05.1001");
  EXPECT_FALSE(etiqueta("Image1")->pixmap().isNull());
  EXPECT_EQ(d.windowTitle(), "SV47" + QString(46, '_') + "Atención al cliente 900 000 000");
  auto accion = [&](const char* n) { return d.findChild<QAction*>(n); };
  EXPECT_TRUE(accion("mnuImpCITV")->isVisible() == false);
  EXPECT_TRUE(accion("mnuConfTickets")->isVisible());
  EXPECT_TRUE(d.findChild<QMenu*>("mnuImpor")->menuAction()->isVisible());
  MMain::ImagenColaborador.clear();
  MMain::Colaborador.clear();
  FElegirEmpresa normal;
  EXPECT_EQ(normal.findChild<QLabel*>("Lblver")->text(), "05.1001");
  EXPECT_FALSE(normal.findChild<QMenu*>("mnuImpor")->menuAction()->isVisible());
  EXPECT_TRUE(normal.findChild<QAction*>("mnuImpCITV")->isVisible());
}

// The demo office installed in a temporary root, the program started from
// its folder; the run-time state put back afterwards.
class ProgramaDemo : public ::testing::Test {
 protected:
  // Installs the demo office and sets the program's command line.
  void instala(const QString& argumentos) {
    oficina_prueba::InstalaDemo(raiz, servidor, argumentos);
    if (HasFatalFailure()) return;
    FElegirEmpresa::InstalaEnganches();
  }
  void TearDown() override {
    oficina_prueba::CierraOficina();
  }

  // Starts the program, records in the demo company's journal the outgoing
  // file `destino` as a stopped run left it (kind `tipo`) and opens the
  // company from the chooser with Enter.
  void abreConFichero(const QString& destino, const QString& tipo) {
    MMain::Main();
    espera();
    {
      db::Connection libros(MMain::PrefijoAutenticacion(MMain::AutenSql) + "Initial Catalog=TnEmp" +
                            QString::number(Instalacion::EmpresaDemo) + ";Data Source=" + MMain::NomServidor);
      libros.execute(
          "INSERT INTO FicSal (FicSal_Privado, FicSal_Destino, FicSal_Tipo, FicSal_Modo) VALUES (?, ?, ?, 0)",
          {ficheros::NombrePrivado(destino), destino, tipo});
    }
    ASSERT_TRUE(Frmini1::Instancia());
    FElegirEmpresa* e = FElegirEmpresa::Instancia();
    ASSERT_TRUE(e);
    tecla(e->Filtro(0), Qt::Key_Return);
    espera();
  }

  QTemporaryDir raiz;
  testing_support::TestServer servidor;
};

// From the demo office's command line to the chooser, Enter on the demo
// company, and its start window with the company in the main window's status bar.
TEST_F(ProgramaDemo, FromTheCommandLineToTheStartWindow) {
  ASSERT_NO_FATAL_FAILURE(instala("001;Usuario;0"));
  ScriptedMessages s;

  MMain::Main();
  espera();
  Frmini1* w = Frmini1::Instancia();
  ASSERT_TRUE(w);
  w->resize(1100, 720);
  FElegirEmpresa* e = FElegirEmpresa::Instancia();
  ASSERT_TRUE(e);
  ASSERT_TRUE(e->isVisible());
  ASSERT_GE(e->Filas(), 1);
  EXPECT_EQ(e->CodigoFila(0), Instalacion::EmpresaDemo);
  EXPECT_EQ(e->Texto(0, 1).trimmed(), Instalacion::NombreEmpresaDemo);
  espera();
  ASSERT_TRUE(w->grab().save(ruta("demo_elegir_empresa.png")));

  // The user types in the filter bar and presses Enter.
  tecla(e->Filtro(0), Qt::Key_Return);
  espera();
  EXPECT_EQ(MMain::CodEmpresa, Instalacion::EmpresaDemo);
  EXPECT_EQ(w->Panel(4), "1 - " + Instalacion::NombreEmpresaDemo.leftJustified(30));
  EXPECT_EQ(w->Panel(3), "Ejer: 2021 ");
  QWidget* inicio = nullptr;
  for (QMdiSubWindow* sub : w->Mdi()->subWindowList())
    if (sub->widget() && sub->widget() != e && sub->isVisible()) inicio = sub->widget();
  ASSERT_TRUE(inicio);
  EXPECT_EQ(inicio->objectName(), L::NombreVentana(L::EligeVentanaInicio(MMain::InicioEmpresa, MMain::TipoExpediente,
                                                                         MMain::OpcionAntiguo)));
  auto* barra = inicio->findChild<QStatusBar*>("StbProvisional");
  ASSERT_TRUE(barra);
  EXPECT_TRUE(barra->currentMessage().contains(inicio->objectName()));
  espera();
  ASSERT_TRUE(w->grab().save(ruta("demo_ventana_inicio.png")));
  EXPECT_TRUE(s.asked().empty()) << s.last().text.toStdString();

  delete w;
}

// A recorded file whose folder is out of reach when the company opens: the
// failed placement is said, naming the file, as an error; the company opens
// and the row waits for the next settling.
TEST_F(ProgramaDemo, OpeningTheCompanySaysAPlacementThatFailed) {
  ASSERT_NO_FATAL_FAILURE(instala("001;Usuario;0"));
  QTemporaryDir carpeta;
  const QString lejos = carpeta.filePath("ausente/Trans_20210305143012.ga.xml");
  ScriptedMessages s;
  s.button(seam::Ok);
  ASSERT_NO_FATAL_FAILURE(abreConFichero(lejos, "Trans"));
  EXPECT_EQ(MMain::CodEmpresa, Instalacion::EmpresaDemo);
  ASSERT_EQ(s.asked().size(), 1u);
  EXPECT_EQ(s.last().style & 16, 16);
  EXPECT_TRUE(s.last().text.contains("Trans_20210305143012.ga.xml")) << s.last().text.toStdString();
  EXPECT_EQ(MMain::ConexionBDEmpresa().query("SELECT COUNT(*) FROM FicSal")->value(0).toInt(), 1);
  delete Frmini1::Instancia();
}

// Opening a company settles the outgoing files its stopped runs left: the
// one its books recorded is placed, the other removed, nothing asked.
TEST_F(ProgramaDemo, OpeningTheCompanySettlesTheFilesStoppedRunsLeft) {
  ASSERT_NO_FATAL_FAILURE(instala("001;Usuario;0"));
  QTemporaryDir carpeta;
  const QString grabado = carpeta.filePath("Baja_20210305143012.ga.xml"), roto = carpeta.filePath("Matri2.xml");
  for (const QString& f : {grabado, roto}) {
    QFile p(ficheros::NombrePrivado(f));
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.write("<BAJA>12,50</BAJA>");
  }
  ScriptedMessages s;
  s.button(seam::Ok);  // the file placed is named
  ASSERT_NO_FATAL_FAILURE(abreConFichero(grabado, "Baja"));
  EXPECT_EQ(MMain::CodEmpresa, Instalacion::EmpresaDemo);
  EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Baja_20210305143012.ga.xml"});
  EXPECT_EQ(MMain::ConexionBDEmpresa().query("SELECT COUNT(*) FROM FicSal")->value(0).toInt(), 0);
  // Nothing asked; the file placed is named.
  ASSERT_EQ(s.asked().size(), 1u);
  EXPECT_EQ(s.last().style & 7, 0);
  EXPECT_TRUE(s.last().text.contains("Baja_20210305143012.ga.xml")) << s.last().text.toStdString();
  delete Frmini1::Instancia();
}

// A run started by the launcher for the demo company: launched at the chooser's
// first activation; closing its start window ends the program.
TEST_F(ProgramaDemo, ARunForOneCompanyEndsWhenItsStartWindowCloses) {
  ASSERT_NO_FATAL_FAILURE(instala("001;Usuario;1;NO;;0"));
  int lanzador = 0;
  MMain::Ganchos().MostrarLanzador = [&] { return ++lanzador > 0; };
  ScriptedMessages s;

  MMain::Main();
  espera();
  QPointer<Frmini1> w = Frmini1::Instancia();
  ASSERT_TRUE(w);
  EXPECT_FALSE(MMain::InicioNormal);
  EXPECT_EQ(MMain::CodEmpresa, 1);
  EXPECT_EQ(w->Panel(4), "1 - " + Instalacion::NombreEmpresaDemo.leftJustified(30));
  QMdiSubWindow* inicio = nullptr;
  for (QMdiSubWindow* sub : w->Mdi()->subWindowList())
    if (sub->widget() && sub->widget() != FElegirEmpresa::Instancia()) inicio = sub;
  ASSERT_TRUE(inicio);
  inicio->close();
  espera();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(!w || !w->isVisible());
  EXPECT_EQ(lanzador, 1);
  EXPECT_TRUE(s.asked().empty());

  delete w.data();
}

}  // namespace
