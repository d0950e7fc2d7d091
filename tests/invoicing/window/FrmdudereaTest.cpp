// The invoice window offscreen, driven by its keys: a new invoice up to its
// header, an invoice of an earlier year through the year combo and through
// MuestraFact, the Escape chain, and a screenshot of a stored invoice with its
// lines and totals.

#include "invoicing/window/FrmdudereaPrueba.h"
#include "ini/Ficini.h"
#include "invoicing/window/Frmduderea.h"
#include "startup/FElegirEmpresaLogica.h"
#include "startup/Frmini1.h"
#include "support/CajasTecleo.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"
#include "ui/grid/TnGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QFrame>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>

using frmduderea_prueba::AperturasDePrueba;
using frmduderea_prueba::Oficina;

namespace {

// A key pressed and released on a control, as the keyboard sends it.
void tecla(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, mods);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods);
  QApplication::sendEvent(w, &release);
}

void escribe(QLineEdit* campo, const QString& texto) {
  campo->setText(texto);
  tecla(campo, Qt::Key_Return);
}

}  // namespace

TEST(Frmduderea, VentanaDeZerorivu) {
  Oficina o;
  AperturasDePrueba a;
  testing_support::ScriptedMessages msg;
  MMain::NomEmpresa30 = QString("ASESORIA DEL NORTE").leftJustified(30);
  Ficini::GrabarValorIni("Emp7", "SerDef", "01", "c:\\tornalw\\Zerorivu.ini");
  QMdiArea mdi;
  mdi.resize(1200, 800);
  mdi.show();
  Frmduderea* w = Frmduderea::Abre(&mdi);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Frmduderea::Abre(&mdi), w);  // once per company
  EXPECT_EQ(mdi.subWindowList().size(), 1);
  w->parentWidget()->showMaximized();
  EXPECT_TRUE(w->windowTitle().startsWith("Fichero de Zerorivu. [ Empresa: 7 - ASESORIA DEL NORTE ]"));
  for (const auto& [nombre, titulo] : {std::pair{"Frame1", "Datos Duderea"}, std::pair{"Fracli", "Datos Cliente"},
                                       std::pair{"Frame4", "Otros datos"}, std::pair{"Frame3", "Estado Duderea"},
                                       std::pair{"Frame7", "Totales"}, std::pair{"Frame6", "Líneas Duderea"}}) {
    auto* g = w->findChild<QGroupBox*>(nombre);
    ASSERT_NE(g, nullptr) << nombre;
    EXPECT_EQ(g->title(), QString::fromUtf8(titulo));
  }
  for (const char* n : {"ToolFac", "ToolExt", "ToolVer"}) EXPECT_NE(w->findChild<QToolBar*>(n), nullptr) << n;
  EXPECT_EQ(w->findChild<QPushButton*>("cmdEjer")->text(), "&Ejercicios");
  EXPECT_NE(w->findChild<QWidget*>("tnAyu"), nullptr);
  EXPECT_NE(w->findChild<QWidget*>("Picture1"), nullptr);
  EXPECT_EQ(w->Txtser()->text(), "01");
  EXPECT_EQ(w->CmbEjercicios()->count(), 2);  // the years of the default series

  // A missing number, its client, its date: the header is written.
  escribe(w->Txtser(), "01");
  EXPECT_EQ(w->CmbEjercicios()->count(), 2);
  escribe(w->TxtNfac(), "7");
  EXPECT_FALSE(w->TxtNfac()->isEnabled());
  EXPECT_TRUE(w->Txtclien()->isEnabled());
  escribe(w->Txtclien(), "1");
  EXPECT_FALSE(w->Txtclien()->isEnabled());
  ASSERT_TRUE(w->txtFecFac()->isEnabled());
  w->txtFecFac()->setValue(QDate(2021, 3, 15));
  tecla(w->txtFecFac(), Qt::Key_Return);
  EXPECT_EQ(o.valor("SELECT Cli_cod FROM CabFac WHERE Serie='01' AND Ejer=2021 AND Fac_cod=7").toInt(), 1);
  EXPECT_EQ(o.valor("SELECT Fac_ven FROM CabFac WHERE Serie='01' AND Ejer=2021 AND Fac_cod=7").toDate(),
            QDate(2021, 4, 10));
  EXPECT_EQ(w->findChild<QWidget*>("TSerCrea")->property("Text").toString(), "8");
  // The line editor opens for the first line, dated as the invoice.
  auto* fraDatos = w->findChild<QFrame*>("FraDatos");
  auto* txtfec = w->findChild<TnControl::txtFec*>("Txtfec");
  ASSERT_NE(txtfec, nullptr);
  EXPECT_TRUE(fraDatos->isVisible());
  EXPECT_FALSE(w->Gfac()->isEnabled());
  EXPECT_EQ(txtfec->Value(), QDate(2021, 3, 15));
  // Every date and number box of the header and the line editor selects its
  // text on a click that finds the focus in it, so digits typed replace it.
  EXPECT_EQ(testing_support::CajasQueNoSeleccionanAlPulsar(w), QStringList());
  // The invoice toolbar is off while the line is edited, but "Salir".
  const QList<QAction*> toolFac = w->findChild<QToolBar*>("ToolFac")->actions();
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(toolFac[i]->isEnabled()) << i;
  EXPECT_TRUE(toolFac[7]->isEnabled());
  // Page Down saves from the editor: without a concept the save refuses.
  msg.button(seam::Ok);
  tecla(txtfec, Qt::Key_PageDown);
  EXPECT_EQ(msg.last().text, "Debe seleccionar un codigo de concepto.");
  EXPECT_TRUE(fraDatos->isVisible());
  // Escape leaves the editor unsaved, the empty grid to browse.
  tecla(txtfec, Qt::Key_Escape);
  EXPECT_FALSE(fraDatos->isVisible());
  EXPECT_TRUE(w->Gfac()->isEnabled());
  EXPECT_FALSE(w->TxtNfac()->isEnabled());
  EXPECT_EQ(o.cuenta("LinFac WHERE Ejer = 2021"), 0);
  EXPECT_TRUE(toolFac[2]->isEnabled());  // "Imprimir" back

  // Escape from the invoice shown: the search state, the number field ready.
  tecla(w->Gfac(), Qt::Key_Escape);
  EXPECT_TRUE(w->TxtNfac()->isEnabled());
  EXPECT_EQ(w->TxtNfac()->text(), "");

  // The invoice of 2020 through the year combo.
  w->CmbEjercicios()->setCurrentIndex(1);
  Q_EMIT w->CmbEjercicios()->activated(1);
  EXPECT_EQ(w->Ejercicio(), 2020);
  escribe(w->TxtNfac(), "5");
  EXPECT_EQ(w->Txtclien()->text(), "1");
  EXPECT_EQ(w->findChild<QLineEdit*>("txtNomCli")->text(), "GARCIA PEREZ ANA");
  EXPECT_EQ(w->Gfac()->filas(), 2);
  EXPECT_EQ(w->Gfac()->texto(3), "CONSULTA");
  EXPECT_EQ(w->findChild<QLineEdit*>("Lbltot")->text(), "121,00");
  ASSERT_EQ(w->Flexiva()->rowCount(), 3);
  EXPECT_EQ(w->Flexiva()->item(0, 1)->text(), "21");
  w->findChild<QPushButton*>("Cmddes")->click();
  EXPECT_TRUE(w->Flexiva()->isVisible());
  QApplication::processEvents();
  // A long posting error wraps in its frame: the window is not widened.
  {
    auto* error = w->findChild<QLabel*>("lblErrCtbl");
    ASSERT_NE(error, nullptr);
    const int ancho = w->minimumSizeHint().width();
    const QString antes = error->text();
    error->setText(QString("Error al contabilizar: la cuenta 4300000001 del cliente no existe en el plan; ").repeated(4));
    error->show();
    QApplication::processEvents();
    EXPECT_LE(w->minimumSizeHint().width(), ancho);
    error->setText(antes);
  }
  const QString ruta = QDir(QCoreApplication::applicationDirPath()).filePath("invoicing_frmduderea.png");
  ASSERT_TRUE(mdi.grab().save(ruta));
  EXPECT_GT(QFileInfo(ruta).size(), 0);

  // MuestraFact while an invoice is shown: back a step, then the one asked for.
  w->MuestraFact(7, "01", 2021);
  EXPECT_EQ(w->Ejercicio(), 2021);
  EXPECT_EQ(w->CmbEjercicios()->currentText(), "2021");
  EXPECT_EQ(w->txtFecFac()->Value(), QDate(2021, 3, 15));
  EXPECT_EQ(w->Gfac()->filas(), 0);

  // F2 in the search state takes the proposal and starts a new invoice;
  // Escape leaves it unwritten.
  tecla(w->Gfac(), Qt::Key_Escape);
  tecla(w->TxtNfac(), Qt::Key_F2);
  EXPECT_EQ(w->TxtNfac()->text(), "8");
  EXPECT_TRUE(w->Txtclien()->isEnabled());
  tecla(w->Txtclien(), Qt::Key_Escape);
  EXPECT_TRUE(w->TxtNfac()->isEnabled());
  EXPECT_EQ(o.cuenta("CabFac WHERE Ejer = 2021"), 1);

  // Escape in the search state: the question to leave the company (No stays).
  msg.button(seam::No);
  tecla(w->TxtNfac(), Qt::Key_Escape);
  EXPECT_EQ(msg.last().text, "¿ Desea salir de la empresa actual ?");
  EXPECT_NE(Frmduderea::Instancia(), nullptr);
  msg.button(seam::Yes);
  tecla(w->TxtNfac(), Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Ficini::LeerValorIni("Emp7", "SerDef", "c:\\tornalw\\Zerorivu.ini"), "01");
  EXPECT_TRUE(mdi.subWindowList().isEmpty());
  EXPECT_FALSE(MMain::ConexionBDEmpresa().isOpen());  // back to the company chooser
}

TEST(Frmduderea, VentanaDeInicioDeLaEmpresa) {
  Oficina o;
  AperturasDePrueba a;
  testing_support::ScriptedMessages msg;
  auto& g = FElegirEmpresaLogica::Ganchos();
  const auto previa = g.AbreVentanaInicio;
  const auto vuelve = g.VuelveElegir;
  int vueltas = 0;
  g.AbreVentanaInicio = nullptr;
  g.VuelveElegir = [&] { ++vueltas; };
  Frmduderea::InstalaInicio();
  {
    Frmini1 m;
    g.AbreVentanaInicio(FElegirEmpresaLogica::VentanaInicio::Facturas);
    ASSERT_NE(Frmduderea::Instancia(), nullptr);
    EXPECT_EQ(m.Mdi()->subWindowList().size(), 1);
    EXPECT_EQ(m.Mdi()->subWindowList().first()->widget(), Frmduderea::Instancia());
    // Another start window is still a stand-in that names its window.
    g.AbreVentanaInicio(FElegirEmpresaLogica::VentanaInicio::Albaranes);
    ASSERT_EQ(m.Mdi()->subWindowList().size(), 2);
    EXPECT_EQ(m.Mdi()->subWindowList().last()->widget()->objectName(),
              FElegirEmpresaLogica::NombreVentana(FElegirEmpresaLogica::VentanaInicio::Albaranes));
    // Leaving the invoice window with the delivery-note window loaded: no
    // question, and the company stays open.
    m.Mdi()->subWindowList().last()->widget()->setObjectName("frmAlbaran1");
    MMain::InicioEmpresa = "A";
    Frmduderea::Instancia()->Tecla(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MMain::InicioEmpresa.clear();
    EXPECT_EQ(Frmduderea::Instancia(), nullptr);
    EXPECT_TRUE(MMain::ConexionBDEmpresa().isOpen());
    EXPECT_EQ(vueltas, 0);
    EXPECT_TRUE(msg.asked().empty());
    EXPECT_FALSE(m.Mdi()->subWindowList().last()->isHidden());  // the delivery-note window shown again
    m.Mdi()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(vueltas, 1);
  }
  g.AbreVentanaInicio = previa;
  g.VuelveElegir = vuelve;
}
