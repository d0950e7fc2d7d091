// The running program's openers, walked with the demo office: every menu
// entry of the company chooser, the main window's toolbar, every menu entry
// and side-panel entry of the invoice window. An entry whose window is built
// must open that window, never the stand-in. The windows built are the window
// classes of the source tree, so a window added later is held to it too.
// Also: the client window and the company record on a 1280 x 800 screen, and
// Qt's own texts in Spanish.

#include "app/Arranque.h"
#include "app/DudereaNueva.h"
#include "app/FilasGuardado.h"
#include "app/ProgramaDemo.h"
#include "app/RejillasImporte.h"

#include "casefiles/lines/DetExp.h"
#include "casefiles/classic/Frmexpe.h"
#include "collections/Frmeditor.h"
#include "casefiles/desk/FrmIniExp.h"
#include "casefiles/form/frmExpeS.h"
#include "startup/FElegirEmpresaLogica.h"

#include "foundation/Estado.h"
#include "invoicing/albaranes/DialogosAlbaran.h"
#include "invoicing/albaranes/MenuAlbaran.h"
#include "invoicing/albaranes/FrmAlbaran1Logica.h"
#include "accounting/exchange/frmExpFac.h"
#include "accounting/extracto/FrmExtracto.h"
#include "accounting/exchange/frmExpFacConta.h"
#include "cash/FrmCaja.h"
#include "cash/FrmCajaEmp.h"
#include "cash/frmConTicket.h"
#include "cash/frmLCaja.h"
#include "collections/sepa/FrmMandatoDoc.h"
#include "invoicing/charges/FrmLCobros.h"
#include "invoicing/charges/Frmasig.h"
#include "invoicing/generation/Frmlreten.h"
#include "invoicing/listings/FrmCRysDes.h"
#include "invoicing/listings/Frmlemi.h"
#include "invoicing/masters/FrmNotTran.h"
#include "invoicing/masters/frmActIVA.h"
#include "invoicing/masters/frmValorStock.h"
#include "invoicing/tools/frmFacAgr.h"
#include "parties/FrmImportCli.h"
#include "parties/frmDirFacLogica.h"
#include "maintenance/FrmDepNif.h"
#include "maintenance/frmPurgaNif.h"
#include "maintenance/Frmcret.h"
#include "maintenance/frmActualizaIVA.h"
#include "maintenance/frmImpEmpresa.h"
#include "parties/Frmlcuenta.h"
#include "parties/frmAgenda.h"
#include "support/CajasImporte.h"
#include "support/ListasRueda.h"
#include "support/PantallaReal.h"
#include "support/Teclado.h"
#include "traffic/platform/frmExpGest.h"
#include "traffic/printing/frmLImpGest.h"
#include "traffic/transport/VentanaTarjeta.h"
#include "traffic/vehicledata/FrmManVeh.h"
#include "traffic/vehicledata/MComVtaVehiculos.h"
#include "foundation/ComunF12.h"
#include "collections/bancos/frmLCobBco.h"
#include "collections/remesas/Frmgensop.h"
#include "collections/remesas/Frmsopmar.h"
#include "einvoice/FrmDudereae.h"
#include "invoicing/generation/Frmemifac.h"
#include "invoicing/listings/frmAlbaranesListados.h"
#include "invoicing/listings/frmListCli.h"
#include "parties/CliExpLogica.h"
#include "invoicing/state/Frmctrfac.h"
#include "invoicing/tools/frmNFLibres.h"
#include "output/FrmLisCrN.h"
#include "reports/Report.h"
#include "seam/MessageSeam.h"
#include "ui/Presentador.h"
#include "ui/dialogs/Formularios.h"
#include "ui/dialogs/MsgFrm.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/AlFondo.h"
#include "invoicing/tools/ModPdf.h"
#include "invoicing/window/AperturasDuderea.h"
#include "invoicing/window/EDuderea.h"
#include "invoicing/albaranes/FrmAlbaran1.h"
#include "invoicing/window/Frmduderea.h"
#include "casefiles/Inicio.h"
#include "casefiles/listings/frmlSobExp.h"
#include "collections/Enganches.h"
#include "ui/controls/TnBotones.h"
#include "ui/controls/TnControl.h"
#include "ui/grid/TnGrid.h"
#include "invoicing/routines/RutComu.h"
#include "foundation/Mutilidades.h"
#include "traffic/documents/frmDocMat.h"
#include "traffic/registration/frmGestMat.h"
#include "traffic/vehicledata/frmDocTransAux.h"
#include "invoicing/window/MenuDuderea.h"
#include "parties/FrmcliFac.h"
#include "parties/Frmempresa.h"
#include "paths/Paths.h"
#include "startup/FElegirEmpresa.h"
#include "startup/Frmini1.h"
#include "startup/MMain.h"
#include "startup/OficinaPrueba.h"
#include "startup/Recientes.h"
#include "support/ScriptedMessages.h"
#include "startup/Conexiones.h"
#include "support/Scripts.h"
#include "support/TestDatabase.h"
#include "ui/dialogs/Pantalla.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QAbstractFileIconProvider>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QFileSystemModel>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QSet>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <iostream>

namespace {

using testing_support::espera;
using testing_support::tecla;

// The program's tests run on a 1280 x 800 screen (the offscreen platform's
// own is 800 x 600): every fit of a window uses that area.
class Pantalla1280x800 : public ::testing::Environment {
 public:
  void SetUp() override { ui::FijaAreaPantalla(QRect(0, 0, 1280, 800)); }
  void TearDown() override { ui::FijaAreaPantalla({}); }
};
[[maybe_unused]] ::testing::Environment* const kPantalla =
    ::testing::AddGlobalTestEnvironment(new Pantalla1280x800);

// A window that does not fit the screen's free area, frame included, or
// whose contents ask for more room than it has: its name and geometry.
QString FueraDePantalla(QWidget* w) {
  const QRect area = ui::AreaPantalla(w);
  const QRect marco = ui::MarcoPrevisto(w);
  const QSize minimo = w->minimumSizeHint();
  if (area.contains(marco) && minimo.width() <= w->width() && minimo.height() <= w->height()) return {};
  return QStringLiteral("%1 (%2): %3x%4 at %5,%6, contents %7x%8")
      .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()))
      .arg(marco.width())
      .arg(marco.height())
      .arg(marco.x())
      .arg(marco.y())
      .arg(minimo.width())
      .arg(minimo.height());
}

// Closes each modal window as it appears; keeps those that did not fit.
struct CierraModales {
  QTimer t;
  // `atascadas`: the modal windows found hidden yet still modal (closed by
  // their own activation before their loop ran: exec() would never return).
  // `clases`: the class of each modal window closed. `antes`: run on each
  // modal window before it is closed.
  explicit CierraModales(QStringList* fuera = nullptr, QStringList* atascadas = nullptr, QStringList* clases = nullptr,
                         std::function<void(QDialog*)> antes = {}) {
    t.setInterval(20);
    QObject::connect(&t, &QTimer::timeout, [fuera, atascadas, clases, antes] {
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        if (clases) *clases << QString::fromLatin1(d->metaObject()->className());
        if (antes) antes(d);
        if (!d->isVisible()) {
          // Hidden with its loop waiting: shown again, so that closing it
          // ends that loop, and named.
          if (atascadas) *atascadas << d->objectName();
          d->show();
        }
        if (fuera) {
          const QString f = FueraDePantalla(d);
          if (!f.isEmpty()) *fuera << f;
        }
        d->reject();
      }
    });
    t.start();
  }
};

// The names of the modal windows shown while it lives, in order.
struct ModalesVistas {
  QStringList nombres;
  QTimer t;
  ModalesVistas() {
    t.setInterval(5);
    QObject::connect(&t, &QTimer::timeout, [this] {
      if (QWidget* m = QApplication::activeModalWidget())
        if (!nombres.contains(m->objectName())) nombres << m->objectName();
    });
    t.start();
  }
};

// The window classes of the source tree, by name in lower case ("Ventana" at
// the end of a class name is the window's own name plus that word).
QSet<QString> VentanasConstruidas() {
  QSet<QString> v;
  static const QRegularExpression clase(
      R"(^class\s+(\w+)(?:\s+final)?\s*:\s*public\s+Q(?:Dialog|Widget|MainWindow)\b)",
      QRegularExpression::MultilineOption);
  QDirIterator it(QStringLiteral(MORVAN_SOURCE_DIR "/src"), {"*.h"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    if (!f.open(QIODevice::ReadOnly)) continue;
    auto m = clase.globalMatch(QString::fromUtf8(f.readAll()));
    while (m.hasNext()) {
      QString n = m.next().captured(1).toLower();
      v.insert(n);
      if (n.endsWith("ventana") && n.size() > 7) v.insert(n.chopped(7));
    }
  }
  return v;
}

// The window a stand-in notice names; empty for any other message.
QString VentanaDelProvisional(const QString& texto) {
  static const QRegularExpression re(QStringLiteral(R"(^La ventana .* \((\w+)\) no está disponible todavía\.)"));
  const auto m = re.match(texto);
  return m.hasMatch() ? m.captured(1) : QString();
}

// The office's rows that the windows' tables show: a client's pending charge
// (the charges' own table) and a fee not yet used (the fees' grid), of
// amounts past a thousand with a float's tail, so the walk's money check has
// cells to read.
void ConImportesEnLasTablas() {
  db::Connection& c = MMain::ConexionBDEmpresa();
  const auto cli = c.query("SELECT MIN(Cli_cod) FROM Clientes");
  ASSERT_TRUE(cli && !cli->value(0).isNull());
  c.execute("INSERT INTO CargosCli (Car_Lin, Car_Clicod, Car_CodCon, Car_DesCon, Car_Importe, Car_Dto, Car_IVA, "
            "Car_Reten, Car_Fecha, Car_Estado, Car_Sup, Car_Unid, CEmp, Car_DesLA, Ejer, Car_NFac, Car_SerFac, "
            "Car_EstadoAnt) VALUES (9002, ?, 1, 'HONORARIOS', 1234.3699999999999, 0, 21, 'N', ?, 'S', 'N', 1.5, 0, "
            "'', '', '', '', 'S')",
            {cli->value(0), QDate::currentDate()});
  c.execute("INSERT INTO FicTasas (Fic_Tasa, Fic_Lin, Fic_Fec, Fic_Grupo, Fic_Tipo, Fic_Importe, Fic_Expe) VALUES "
            "('999000000001', 1, ?, 1, '1', 1234.3699999999999, 0)",
            {QDateTime(QDate::currentDate(), QTime(0, 0))});
}

// Runs one entry and closes what it opened; keeps the stand-ins it showed.
struct Recorrido {
  explicit Recorrido(testing_support::ScriptedMessages& m) : msg(m) {}
  // No walk leaves a modal window hidden with its loop waiting.
  // Nor saves with a refused text in a number box: in every walk, each save
  // it could press is refused naming the box, nothing written.
  ~Recorrido() {
    EXPECT_TRUE(atascadas.isEmpty()) << atascadas.join(", ").toStdString();
    EXPECT_TRUE(cajas.fallos.isEmpty()) << cajas.fallos.join("\n").toStdString();
  }
  testing_support::ScriptedMessages& msg;
  QSet<QString> construidas = VentanasConstruidas();
  QStringList falsas;          // "entry -> window": a built window behind a stand-in
  QStringList provisionales;   // every stand-in seen
  QStringList fuera;           // "entry -> window": a window that opened out of the screen
  QStringList atascadas;       // "entry -> window": a modal window left hidden with its loop waiting
  QStringList detras;          // "entry -> window": a window that opened without the focus
  QStringList alcanzadas;      // the class of every window an entry opened (modal ones too)
  rejillas_importe::Revision importes;  // the money columns of every grid it showed
  // Whether each entry runs a second time while what it opened is open, and
  // the entries whose window did not come back to the front, active and on
  // the screen, or opened a second instance.
  bool otraVez = false;
  QStringList repetidas;
  // The table of typed amounts run on every amount box of every window the
  // walk opens.
  testing_support::CajasImporte cajas;
  // The wheel over every drop-down of every window it opens, the focus
  // elsewhere.
  testing_support::ListasRueda listas;

  void entrada(const QString& donde, const std::function<void()>& pulsa, bool dosVeces = true) {
    const std::size_t antes = msg.asked().size();
    QList<QPointer<QWidget>> previas;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) previas << w;
    // Closing one window may close others (a form and the window it keeps
    // disabled): what was open is kept by guarded pointers.
    QList<QPointer<QMdiSubWindow>> hijas;
    if (Frmini1* m = Frmini1::Instancia())
      for (QMdiSubWindow* s : m->Mdi()->subWindowList()) hijas << s;
    {
      QStringList modales, atascos;
      CierraModales c(&modales, &atascos, &alcanzadas, [this, &donde](QDialog* d) {
        importes.revisa(donde, d);
        cajas.prueba(d, msg, donde + " -> " + d->objectName());
        listas.prueba(d, donde + " -> " + d->objectName());
      });
      pulsa();
      espera();
      // On the real screen the window manager places and activates what it
      // opened first: the last window opened (or the main window with the
      // last child opened) active.
      testing_support::esperaHasta([&] {
        QWidget* activa = QApplication::activeWindow();
        QMdiSubWindow* ultima = nullptr;
        if (Frmini1* m = Frmini1::Instancia())
          for (QMdiSubWindow* s : m->Mdi()->subWindowList())
            if (!hijas.contains(s) && s->isVisible()) ultima = s;
        if (ultima) return activa == Frmini1::Instancia() && Frmini1::Instancia()->Mdi()->activeSubWindow() == ultima;
        bool hay = false;
        for (QWidget* w : QApplication::topLevelWidgets())
          if (w->isVisible() && !previas.contains(w) && !qobject_cast<QMenu*>(w)) {
            if (w == activa) return true;
            hay = true;
          }
        return !hay;
      }, testing_support::EnPantallaReal() ? 3000 : 0);
      for (const QString& f : modales) fuera << donde + " -> " + f;
      for (const QString& f : atascos) atascadas << donde + " -> " + f;
      // A window opened comes to the front with the focus: the active window
      // of the desktop, or the main window's active child.
      QList<QWidget*> nuevas;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !previas.contains(w) && !qobject_cast<QMenu*>(w)) nuevas << w;
      QList<QMdiSubWindow*> nuevasHijas;
      if (Frmini1* m = Frmini1::Instancia())
        for (QMdiSubWindow* s : m->Mdi()->subWindowList())
          if (!hijas.contains(s) && s->isVisible()) nuevasHijas << s;
      if (!nuevasHijas.isEmpty()) {
        QMdiSubWindow* activa = Frmini1::Instancia()->Mdi()->activeSubWindow();
        if (!nuevasHijas.contains(activa) || QApplication::activeWindow() != Frmini1::Instancia())
          detras << donde + " -> " + nuevasHijas.last()->widget()->objectName();
      } else if (!nuevas.isEmpty() && !nuevas.contains(QApplication::activeWindow())) {
        detras << donde + " -> " + nuevas.last()->objectName();
      }
      for (QMdiSubWindow* s : nuevasHijas)
        if (s->widget()) {
          alcanzadas << QString::fromLatin1(s->widget()->metaObject()->className());
          importes.revisa(donde, s->widget());
          cajas.prueba(s->widget(), msg, donde + " -> " + s->widget()->objectName());
          listas.prueba(s->widget(), donde + " -> " + s->widget()->objectName());
        }
      for (QWidget* w : nuevas) {
        alcanzadas << QString::fromLatin1(w->metaObject()->className());
        importes.revisa(donde, w);
        cajas.prueba(w, msg, donde + " -> " + w->objectName());
        listas.prueba(w, donde + " -> " + w->objectName());
        const QString f = FueraDePantalla(w);
        if (!f.isEmpty()) fuera << donde + " -> " + f;
      }
      // Running the entry again may replace what it opened: guarded too.
      const QList<QPointer<QWidget>> abiertas(nuevas.begin(), nuevas.end());
      if (otraVez && dosVeces && !nuevasHijas.isEmpty()) otraVezHija(donde, pulsa, hijas, nuevasHijas.last());
      else if (otraVez && dosVeces && !nuevas.isEmpty()) otraVezVentana(donde, pulsa, previas, nuevas.last());
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !previas.contains(w) && !abiertas.contains(w) && !qobject_cast<QMenu*>(w)) w->close();
      for (const QPointer<QWidget>& w : abiertas)
        if (w) w->close();
      if (Frmini1* m = Frmini1::Instancia()) {
        QList<QPointer<QMdiSubWindow>> abiertas;
        for (QMdiSubWindow* s : m->Mdi()->subWindowList())
          if (!hijas.contains(s)) abiertas << s;
        for (const QPointer<QMdiSubWindow>& s : abiertas)
          if (s) s->close();
      }
      espera();
    }
    for (std::size_t i = antes; i < msg.asked().size(); ++i) {
      const QString v = VentanaDelProvisional(msg.asked()[i].text);
      if (v.isEmpty()) continue;
      provisionales << donde + " -> " + v;
      if (construidas.contains(v.toLower())) falsas << donde + " -> " + v;
    }
  }

  // The entry run again while its sub-window is open, after another window
  // came in front: the same sub-window back in front, active, on screen.
  void otraVezHija(const QString& donde, const std::function<void()>& pulsa,
                   const QList<QPointer<QMdiSubWindow>>& hijas, QMdiSubWindow* hija) {
    QMdiArea* area = Frmini1::Instancia()->Mdi();
    const QPointer<QMdiSubWindow> primera(hija);
    const QString nombre = hija->widget() ? hija->widget()->objectName() : hija->objectName();
    // Put away first, as a user leaves it: another sub-window active, this
    // one minimised.
    for (QMdiSubWindow* s : area->subWindowList())
      if (s != hija) {
        area->setActiveSubWindow(s);
        break;
      }
    hija->showMinimized();
    espera();
    testing_support::esperaHasta([&] { return area->activeSubWindow() != hija; }, testing_support::EnPantallaReal() ? 3000 : 0);
    QList<QPointer<QMdiSubWindow>> antes;
    for (QMdiSubWindow* s : area->subWindowList()) antes << s;
    pulsa();
    espera();
    // Back in front and active (the window manager activates the main
    // window on the real screen).
    testing_support::esperaHasta([&] {
      return !primera || (area->activeSubWindow() == primera && QApplication::activeWindow() == Frmini1::Instancia());
    }, testing_support::EnPantallaReal() ? 3000 : 0);
    if (!primera) {
      repetidas << donde + " -> " + nombre + ": closed on opening again";
      return;
    }
    for (QMdiSubWindow* s : area->subWindowList())
      if (!antes.contains(s) && !hijas.contains(s) && s->widget() &&
          s->widget()->metaObject() == (primera->widget() ? primera->widget()->metaObject() : nullptr))
        repetidas << donde + " -> " + nombre + ": a second instance";
    const QRect vista = area->viewport()->rect();
    if (area->activeSubWindow() != primera || QApplication::activeWindow() != Frmini1::Instancia())
      repetidas << donde + " -> " + nombre + ": not active";
    else if (!primera->isVisible() || primera->isMinimized() || !vista.contains(primera->geometry()))
      repetidas << donde + " -> " + nombre + ": not on screen";
  }

  // The entry run again while the separate window it opened is open, after
  // another window came in front and this one was minimised (where its frame
  // offers it): the same window back, shown, active and on screen.
  void otraVezVentana(const QString& donde, const std::function<void()>& pulsa,
                      const QList<QPointer<QWidget>>& previas, QWidget* ventana) {
    const QPointer<QWidget> primera(ventana);
    const QString nombre = ventana->objectName().isEmpty()
                               ? QString::fromLatin1(ventana->metaObject()->className())
                               : ventana->objectName();
    const QMetaObject* clase = ventana->metaObject();
    QWidget* otra = nullptr;
    for (const QPointer<QWidget>& w : previas)
      if (w && w->isVisible() && !w->isMinimized() && w != ventana) otra = w;
    if (otra) {
      otra->raise();
      otra->activateWindow();
    }
    if (!qobject_cast<QDialog*>(ventana) || ventana->windowFlags().testFlag(Qt::WindowMinimizeButtonHint))
      ventana->showMinimized();
    espera();
    testing_support::esperaHasta([&] { return !primera || QApplication::activeWindow() != primera; },
                                 testing_support::EnPantallaReal() ? 3000 : 0);
    QList<QPointer<QWidget>> antes;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) antes << w;
    pulsa();
    espera();
    testing_support::esperaHasta([&] { return !primera || QApplication::activeWindow() == primera; },
                                 testing_support::EnPantallaReal() ? 3000 : 0);
    if (!primera) {
      repetidas << donde + " -> " + nombre + ": closed on opening again";
      return;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w != primera && !antes.contains(w) && w->metaObject() == clase)
        repetidas << donde + " -> " + nombre + ": a second instance";
    if (!primera->isVisible() || primera->isMinimized())
      repetidas << donde + " -> " + nombre + ": not shown";
    else if (QApplication::activeWindow() != primera)
      repetidas << donde + " -> " + nombre + ": not active";
    else if (!FueraDePantalla(primera).isEmpty())
      repetidas << donde + " -> " + nombre + ": not on screen";
  }
};

// The leaf actions of a menu bar, in menu order.
void accionesHoja(const QList<QAction*>& acciones, QList<QAction*>& hojas) {
  for (QAction* a : acciones) {
    if (a->isSeparator()) continue;
    if (a->menu())
      accionesHoja(a->menu()->actions(), hojas);
    else if (!a->objectName().isEmpty())
      hojas << a;
  }
}

using programa_demo::ProgramaDemo;

}  // namespace

TEST(Aperturas, UnaEntradaCuyaVentanaExisteLaAbre) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  Recorrido r(p.msg);
  r.otraVez = true;
  // The walk knows the windows built (a few that every walk reaches).
  for (const char* v : {"frmconceptos", "frmbancos", "frmclitipo", "frmtarfac", "frmempresa", "frmactiva"})
    ASSERT_TRUE(r.construidas.contains(v)) << v;

  // The company chooser's menus. The document manager and the course
  // documents start programs of the desktop, not windows.
  const QStringList fuera = {"mnuGestion", "mnuExpe", "mnuFact", "mnuGesDoc"};
  QList<QAction*> elegir;
  accionesHoja(FElegirEmpresa::Instancia()->findChild<QMenuBar*>()->actions(), elegir);
  ASSERT_GE(elegir.size(), 10);
  for (QAction* a : elegir) {
    if (fuera.contains(a->objectName())) continue;
    a->setVisible(true);
    a->setEnabled(true);
    // The connection settings window loads the workstation's settings into
    // the run-time state even when it is left; the walk goes on with the
    // office's server.
    const QString servidor = MMain::NomServidor, inf = MMain::RutaInf, con = MMain::RutaCon;
    r.entrada("FElegirEmpresa." + a->objectName(), [a] { a->trigger(); });
    MMain::NomServidor = servidor;
    MMain::RutaInf = inf;
    MMain::RutaCon = con;
  }
  // The chooser's Utilidades are all walked; the VAT-rate change is built,
  // so its entry opens it (the window class has another name); so is the
  // type-approval code import.
  QStringList utilidades;
  QList<QAction*> util;
  accionesHoja(FElegirEmpresa::Instancia()->findChild<QMenu*>("Mnuutil")->actions(), util);
  for (QAction* a : util) utilidades << "FElegirEmpresa." + a->objectName();
  EXPECT_GE(utilidades.size(), 9);
  for (const QString& v : r.provisionales)
    if (v.startsWith("FElegirEmpresa.mnuActIVA ") || v.startsWith("FElegirEmpresa.mnuActIGIC ") ||
        v.startsWith("FElegirEmpresa.mnumanbic ") || v.startsWith("FElegirEmpresa.mnuConfTickets ") ||
        v.startsWith("FElegirEmpresa.mnuDuplEmpresa ") || v.startsWith("FElegirEmpresa.mnuImpCITV ") ||
        v.startsWith("FElegirEmpresa.mnuActRet ") || v.startsWith("FElegirEmpresa.mnuDepNif ") ||
        v.startsWith("FElegirEmpresa.mnuImpV47 "))
      ADD_FAILURE() << v.toStdString();
  // The main window's toolbar: reminders, help, company record.
  r.entrada("Toolbar3.Avisos", [&] { p.principal->Toolbar3Click(1); });
  r.entrada("Toolbar3.Ayuda", [&] { p.principal->Toolbar3Click(3); });
  r.entrada("Toolbar6.Empresas", [&] { p.principal->Toolbar6Click(3); });

  // The invoice window: every menu entry, then the side panel.
  Frmduderea* f = p.AbreEmpresa();
  ASSERT_TRUE(f);
  ConImportesEnLasTablas();
  auto* menu = f->findChild<Duderea::MenuDuderea*>();
  ASSERT_TRUE(menu);
  // Entries that run a routine or leave rather than open a window.
  const QStringList rutinas = {"mnusalir",   "mnuDepCliDup",     "mnuAct",         "mnurevctaban",
                               "mnugesasig", "mnuDiscrepancia", "mnuBrelt_Conta"};
  QSet<QString> padres;
  for (const Duderea::EntradaMenu& e : Duderea::EntradasMenu()) padres.insert(e.padre);
  int entradas = 0;
  for (const Duderea::EntradaMenu& e : Duderea::EntradasMenu()) {
    if (padres.contains(e.nombre) || rutinas.contains(e.nombre)) continue;
    ++entradas;
    QAction* a = menu->Accion(e.nombre);
    ASSERT_TRUE(a) << e.nombre.toStdString();
    // The case files of an advisory company open the classic case-file
    // window (a traffic one opens the desk: walked below).
    const QString tipoExpediente = MMain::TipoExpediente;
    if (e.nombre == "mnuexpe") MMain::TipoExpediente = "A";
    // With the case-file window open, "Expedientes" closes the invoice
    // window (it goes back to the case files): the walk goes on from the
    // invoice window, so that entry is not run a second time.
    const bool dosVeces = e.nombre != "mnuexpe";
    // A hidden entry (its company does not show it) is run as its action would.
    r.entrada("Frmduderea." + e.nombre, [&] {
      if (a->isEnabled())
        a->trigger();
      else
        f->Paso([&] { menu->Logica().Ejecuta(e.nombre); });
    }, dosVeces);
    MMain::TipoExpediente = tipoExpediente;
    ASSERT_EQ(Frmduderea::Instancia(), f) << e.nombre.toStdString();
  }
  EXPECT_GE(entradas, 70);
  for (const QString& v : r.provisionales)
    for (const char* m : {"mnuexpe", "mnuImpNom", "mnuImpCliFac", "mnuActSeries", "mnugescli", "mnuDepNif"})
      EXPECT_FALSE(v.startsWith(QString("Frmduderea.") + m + " ")) << v.toStdString();
  // "mnuexpe" of a traffic company without the marker, and the company
  // launch's start window of such a company, open the traffic desk.
  {
    const QString tipo = MMain::TipoExpediente;
    MMain::TipoExpediente = "G";
    bool mesa = false;
    r.entrada("Frmduderea.mnuexpe", [&] {
      f->Paso([&] { menu->Logica().Ejecuta("mnuexpe"); });
      mesa = FrmIniExp::Instancia() != nullptr;
    });
    MMain::TipoExpediente = tipo;
    EXPECT_TRUE(mesa);
    mesa = false;
    r.entrada("FElegirEmpresa.LanzaEmp MesaTrafico", [&] {
      FElegirEmpresaLogica::Ganchos().AbreVentanaInicio(FElegirEmpresaLogica::VentanaInicio::MesaTrafico);
      mesa = FrmIniExp::Instancia() != nullptr;
    });
    EXPECT_TRUE(mesa);
    ASSERT_EQ(Frmduderea::Instancia(), f);
  }
  // The traffic desk's own menu: every entry that opens a window.
  {
    FrmIniExp* mesa = FrmIniExp::Abre();
    espera();
    ASSERT_TRUE(mesa);
    QList<QAction*> hojas;
    accionesHoja(mesa->Menu->actions(), hojas);
    EXPECT_GE(hojas.size(), 60);
    const QStringList propias = {"mnugsal", "mnuFac", "mnuAct", "mnuCambEmpleado", "Mnuaycon"};
    for (QAction* a : hojas) {
      if (propias.contains(a->objectName())) continue;
      r.entrada("FrmIniExp." + a->objectName(), [a] { a->trigger(); });
      if (!FrmIniExp::Instancia()) break;
    }
    bool impresion = false;
    for (QAction* a : hojas)
      if (a->objectName() == "mnuImpGes" && FrmIniExp::Instancia())
        r.entrada("FrmIniExp.mnuImpGes (ventana)", [&] {
          a->trigger();
          impresion = frmLImpGest::Instancia() && frmLImpGest::Instancia()->isVisible();
        });
    EXPECT_TRUE(impresion);
    if (FrmIniExp::Instancia()) {
      if (auto* sub = qobject_cast<QMdiSubWindow*>(FrmIniExp::Instancia()->parentWidget()))
        sub->close();
      else
        FrmIniExp::Instancia()->close();
    }
    espera();
    ASSERT_EQ(Frmduderea::Instancia(), f);
  }
  for (int i = 0; i < 12; ++i) {
    auto* lbl = f->findChild<QLabel*>("LblMar_" + QString::number(i));
    ASSERT_TRUE(lbl) << i;
    r.entrada("LblMar_" + QString::number(i), [lbl] {
      QMouseEvent suelta(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                         Qt::NoModifier);
      QCoreApplication::sendEvent(lbl, &suelta);
    });
  }

  // The e-invoice button: the generation window (no invoice on screen, so
  // it waits for a selection), then the e-invoice desk.
  auto* eduderea = f->findChild<QToolButton*>("Eduderea");
  ASSERT_TRUE(eduderea);
  bool escritorio = false;
  r.entrada("Frmduderea.Eduderea", [&] {
    // Without an invoice on screen the button is off: its action is run as the button would.
    if (eduderea->isEnabled())
      eduderea->click();
    else
      f->Paso([&] { Duderea::ClickEDuderea(f->Logica()); });
    escritorio = FrmDudereae::Instancia() != nullptr;
  });
  EXPECT_FALSE(r.provisionales.contains("Frmduderea.Eduderea -> FrmGDudereaE"))
      << r.provisionales.join("\n").toStdString();
  EXPECT_TRUE(escritorio);
  // The menu entry "e&Duderea" opens the e-invoice desk too.
  escritorio = false;
  r.entrada("Frmduderea.mnufacE", [&] {
    QAction* a = menu->Accion("mnufacE");
    if (a && a->isEnabled())
      a->trigger();
    else
      f->Paso([&] { menu->Logica().Ejecuta("mnufacE"); });
    escritorio = FrmDudereae::Instancia() != nullptr;
  });
  EXPECT_TRUE(escritorio);
  for (const QString& v : r.provisionales) EXPECT_FALSE(v.endsWith(" -> FrmDudereae")) << v.toStdString();
  // The state control: its menu bar's unmarking, its payments on account and
  // F1, the manual at the window's page.
  {
    Frmctrfac* c = Frmctrfac::Abre();
    espera();
    auto* barra = c->findChild<QMenuBar*>();
    ASSERT_TRUE(barra);
    QList<QAction*> hojas;
    accionesHoja(barra->actions(), hojas);
    QAction* desm = nullptr;
    for (QAction* a : hojas)
      if (a->objectName() == "mnuDesmarcarC") desm = a;
    ASSERT_TRUE(desm);
    r.entrada("Frmctrfac.mnuDesmarcarC", [desm] { desm->trigger(); });
    r.entrada("Frmctrfac.cmdEntregas", [] { Frmctrfac::Aperturas().Entregas(1); });
    // Without the manual F1 says which file is missing; with it, the viewer
    // opens the manual at the state control's page.
    QString ayuda;
    const auto visor = ModPdf::Visor();
    ModPdf::Visor() = [&](const QString& d) { ayuda = d; };
    const std::size_t antes = p.msg.asked().size();
    tecla(c, Qt::Key_F1);
    espera();
    ASSERT_GT(p.msg.asked().size(), antes);
    EXPECT_TRUE(p.msg.asked()[antes].text.startsWith("No existe el fichero de ayuda: ManualDuderea09.pdf"))
        << p.msg.asked()[antes].text.toStdString();
    EXPECT_TRUE(ayuda.isEmpty());
    const QString manual = paths::local(MMain::RutaPrograma + "\\Vazide\\ManualDuderea09.pdf");
    QDir().mkpath(QFileInfo(manual).path());
    QFile(manual).open(QIODevice::WriteOnly);
    tecla(c, Qt::Key_F1);
    espera();
    ModPdf::Visor() = visor;
    EXPECT_TRUE(ayuda.endsWith("\\Vazide\\ManualDuderea09.pdf#page=42")) << ayuda.toStdString();
    QFile::remove(manual);
    c->close();
    espera();
  }

  EXPECT_TRUE(r.falsas.isEmpty()) << r.falsas.join("\n").toStdString();
  EXPECT_TRUE(r.fuera.isEmpty()) << r.fuera.join("\n").toStdString();
  EXPECT_TRUE(r.detras.isEmpty()) << r.detras.join("\n").toStdString();
  EXPECT_TRUE(r.repetidas.isEmpty()) << r.repetidas.join("\n").toStdString();
  // Every grid column of money the walk showed, in the money format,
  EXPECT_TRUE(r.importes.mal.isEmpty()) << r.importes.mal.join("\n").toStdString();
  EXPECT_GT(r.importes.columnas, 0);
  // and the line tables the windows fill themselves (the office's charge
  // among their rows): no raw double, money in the money format.
  EXPECT_GT(r.importes.celdas, 0);
  EXPECT_TRUE(r.importes.vistas.filter(QRegularExpression(R"(-> frmCarCli\.tdbgCar: [1-9])")).size() >= 1)
      << r.importes.vistas.join("\n").toStdString();
  // Every amount box of every window the walk opened reads a typed amount
  // the one way and refuses what is none naming the box.
  EXPECT_GE(r.cajas.probadas, 20);
  EXPECT_GE(r.cajas.grabaciones, 10);
  // Among them a button the source scan found writing the window's boxes.
  EXPECT_FALSE(r.cajas.refusadas.filter(" (clicked)").isEmpty()) << r.cajas.refusadas.join("\n").toStdString();
  // No drop-down of those windows changes under a wheel it was not given.
  EXPECT_GE(r.listas.probadas, 20);
  EXPECT_TRUE(r.listas.clases.contains("QComboBox")) << r.listas.clases.join(", ").toStdString();
  EXPECT_TRUE(r.listas.fallos.isEmpty()) << r.listas.fallos.join("\n").toStdString();
  // Every window of the menus that saves a record has its row in the
  // two-workstation harness of the record save.
  const QStringList sinFila = guardado_registros::VentanasDeRegistroSinFila(r.alcanzadas);
  EXPECT_TRUE(sinFila.isEmpty()) << sinFila.join("\n").toStdString();
  // The batch emission window is built: no stand-in opens in its place.
  EXPECT_FALSE(r.provisionales.contains("Frmduderea.mnuemifac -> Frmemifac"))
      << r.provisionales.join("\n").toStdString();
}

// The invoice window's "Expedientes" with the case-file window open: the
// invoice window closes and hands over to that case-file window. As a user
// meets it: the case files open, the invoice window opened from them, then
// "Expedientes"; the invoice window opened again (the case files minimised
// behind it) and "Expedientes" again: each time the same case-file window in
// front, active, on screen, alone, with what it showed.
TEST(Aperturas, ExpedientesDesdeLaFacturacionVuelveALaMismaVentana) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  // An advisory company that starts in its case files.
  MMain::ConexionPrincipal().execute("UPDATE Empresas SET EMP_IniExp = 'E', EMP_TipExp = 'A'");
  p.AbreEmpresa();
  QPointer<casefiles::Frmexpe> exp = casefiles::Frmexpe::Instancia();
  ASSERT_TRUE(exp);
  auto* sub = qobject_cast<QMdiSubWindow*>(exp->parentWidget());
  ASSERT_TRUE(sub);
  QMdiArea* area = p.principal->Mdi();
  QStringList textos;
  for (QLineEdit* e : exp->findChildren<QLineEdit*>()) textos << e->objectName() + "=" + e->text();
  for (int vez = 1; vez <= 2; ++vez) {
    SCOPED_TRACE(vez);
    Frmduderea* fac = Frmduderea::Abre();
    espera();
    ASSERT_TRUE(fac);
    ASSERT_TRUE(fac->isEnabled());
    EXPECT_EQ(area->activeSubWindow() ? area->activeSubWindow()->widget() : nullptr, fac);
    if (vez == 2) {
      sub->showMinimized();
      area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(fac->parentWidget()));
      espera();
    }
    auto* menu = fac->findChild<Duderea::MenuDuderea*>();
    ASSERT_TRUE(menu);
    QAction* a = menu->Accion("mnuexpe");
    ASSERT_TRUE(a);
    if (a->isEnabled() && a->isVisible())
      a->trigger();
    else
      fac->Paso([&] { menu->Logica().Ejecuta("mnuexpe"); });
    espera();
    // What the event loop deletes once back in it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    espera();
    EXPECT_FALSE(Frmduderea::Instancia()) << "the invoice window stays";
    ASSERT_TRUE(exp) << "the case-file window closed";
    EXPECT_EQ(casefiles::Frmexpe::Instancia(), exp.data());
    int casos = 0;
    for (QMdiSubWindow* s : area->subWindowList())
      if (qobject_cast<casefiles::Frmexpe*>(s->widget())) ++casos;
    EXPECT_EQ(casos, 1);
    EXPECT_EQ(area->activeSubWindow(), sub);
    EXPECT_EQ(QApplication::activeWindow(), p.principal.data());
    EXPECT_TRUE(sub->isVisible());
    EXPECT_FALSE(sub->isMinimized());
    EXPECT_TRUE(area->viewport()->rect().contains(sub->geometry()));
    QStringList despues;
    for (QLineEdit* e : exp->findChildren<QLineEdit*>()) despues << e->objectName() + "=" + e->text();
    EXPECT_EQ(despues, textos);
  }
  sub->close();
  espera();
}

// Whether the menu shows dropped down: shown in front, drawn: the
// application's active popup, the window under its middle is the menu's
// own and the screen shows its picture there (a screen of the program's own
// stacks and draws its windows itself).
bool Caido(QMenu* menu) {
  return menu->isVisible() && QApplication::activePopupWidget() == menu &&
         QGuiApplication::topLevelAt(menu->mapToGlobal(menu->rect().center())) == menu->windowHandle() &&
         testing_support::SeVeEnPantalla(menu);
}

// A menu of a menu bar opened by a click on its title, as a user opens it:
// whether it dropped down within a few seconds of the click's arrival; if
// not, `porque` (when given) says whether the click reached the program.
bool CaeAlPulsar(QMenuBar* barra, QMenu* menu, QString* porque = nullptr) {
  const qint64 desde = testing_support::AntesDeEntrada();
  const bool llego = testing_support::clicUsuario(barra, barra->actionGeometry(menu->menuAction()).center());
  espera();
  const bool cae = testing_support::esperaHasta([&] { return Caido(menu); }, 5000, "the menu dropped down and drawn");
  if (!cae && porque) *porque = testing_support::PorQue(llego, desde);
  // Closed as it opened, by a click on its title.
  if (menu->isVisible()) {
    testing_support::clicUsuario(barra, barra->actionGeometry(menu->menuAction()).center());
    testing_support::esperaHasta([&] { return !menu->isVisible(); }, testing_support::EnPantallaReal() ? 3000 : 0);
  }
  espera();
  return cae;
}

// The modal window that a pick opened, left by Esc (else by its Cancel, as
// a last resort): its name.
struct SaleConEscape {
  QString nombre;
  int vueltas = 0;
  QTimer t;
  SaleConEscape() {
    t.setInterval(20);
    QObject::connect(&t, &QTimer::timeout, [this] {
      QWidget* m = QApplication::activeModalWidget();
      if (!m) return;
      if (nombre.isEmpty()) nombre = m->objectName();
      if (++vueltas < 4)
        QTest::keyClick(m, Qt::Key_Escape);
      else if (auto* d = qobject_cast<QDialog*>(m))
        d->reject();
      else
        m->close();
    });
    t.start();
  }
};

// A menu entry that opens a modal window, picked by clicks (its title, then
// the entry): the window opens once the click is over; left by Esc; then the same and another title are
// clicked again and their menus must drop down, with nothing left behind: no
// popup, no grab, no active title, the window enabled.
QStringList MenusTrasUnModal(const QString& donde, QMenuBar* barra, const QString& titulo, const QString& entrada,
                             const QString& otro) {
  QStringList fallos;
  QMenu* menu = barra->findChild<QMenu*>(titulo);
  QMenu* segundo = barra->findChild<QMenu*>(otro);
  if (!menu || !segundo) return {donde + ": no menu " + titulo + " or " + otro};
  QAction* a = nullptr;
  for (QAction* x : menu->actions())
    if (x->objectName() == entrada) a = x;
  if (!a) return {donde + ": no entry " + entrada};
  testing_support::activaVentana(barra);
  espera();
  QString porque;
  if (!CaeAlPulsar(barra, menu, &porque)) fallos << donde + ": " + titulo + " does not drop down at first" + porque;
  {
    const qint64 desde = testing_support::AntesDeEntrada();
    const bool llego = testing_support::clicUsuario(barra, barra->actionGeometry(menu->menuAction()).center());
    espera();
    if (!testing_support::esperaHasta([&] { return menu->isVisible(); }))
      return fallos << donde + ": " + titulo + " not shown to pick " + entrada + testing_support::PorQue(llego, desde);
  }
  QString modal;
  {
    SaleConEscape sale;
    testing_support::clicUsuario(menu, menu->actionGeometry(a).center());
    // The pick opens its window once the click is over, not inside it (on
    // the real screen the whole click, and what it opens, runs inside the
    // call that gives it).
    if (!sale.nombre.isEmpty() && !testing_support::EnPantallaReal()) fallos << donde + ": " + entrada + " ran its modal window inside the menu's click";
    espera();
    modal = sale.nombre;
  }
  espera();
  if (modal.isEmpty()) fallos << donde + ": " + entrada + " opened no modal window";
  if (QApplication::activeModalWidget()) fallos << donde + ": a modal window left open";
  if (QApplication::activePopupWidget()) fallos << donde + ": a popup left open";
  if (QWidget::mouseGrabber()) fallos << donde + ": the mouse left grabbed by " + QWidget::mouseGrabber()->objectName();
  if (QWidget::keyboardGrabber())
    fallos << donde + ": the keyboard left grabbed by " + QWidget::keyboardGrabber()->objectName();
  if (barra->activeAction()) fallos << donde + ": the title " + barra->activeAction()->text() + " left active";
  if (!barra->isEnabled() || !barra->window()->isEnabled()) fallos << donde + ": the window left disabled";
  if (!CaeAlPulsar(barra, menu, &porque)) fallos << donde + ": " + titulo + " does not drop down after " + modal + porque;
  if (!CaeAlPulsar(barra, segundo, &porque)) fallos << donde + ": " + otro + " does not drop down after " + modal + porque;
  return fallos;
}

TEST(Aperturas, LosMenusCaenTrasUnaVentanaModalAbiertaDesdeEllos) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  QStringList fallos;
  // The company chooser's menus: the installation data.
  {
    const QString servidor = MMain::NomServidor, inf = MMain::RutaInf, con = MMain::RutaCon;
    auto* barra = FElegirEmpresa::Instancia()->findChild<QMenuBar*>();
    ASSERT_TRUE(barra);
    fallos << MenusTrasUnModal("FElegirEmpresa", barra, "Mnuutil", "Mnuinst", "mnuEjemplo");
    MMain::NomServidor = servidor;
    MMain::RutaInf = inf;
    MMain::RutaCon = con;
  }
  Frmduderea* f = p.AbreEmpresa();
  ASSERT_TRUE(f);
  // The invoice window's menus: the concepts.
  auto* barraFac = f->findChild<QMenuBar*>("MenuDuderea");
  ASSERT_TRUE(barraFac);
  fallos << MenusTrasUnModal("Frmduderea", barraFac, "mnumante", "mnuconce", "mnuayu");
  // The traffic desk's menus: the warning causes; and the main window's
  // toolbar's company record, then the desk's menus again.
  FrmIniExp* mesa = FrmIniExp::Abre();
  espera();
  ASSERT_TRUE(mesa && mesa->Menu);
  fallos << MenusTrasUnModal("FrmIniExp", mesa->Menu, "mnuFic", "mnuCAviso", "mnuayu");
  QToolButton* avisos = nullptr;
  for (QToolButton* b : p.principal->findChildren<QToolButton*>())
    if (b->defaultAction() && b->defaultAction()->toolTip() == "Avisos") avisos = b;
  ASSERT_TRUE(avisos);
  {
    SaleConEscape sale;
    QTest::mouseClick(avisos, Qt::LeftButton);
    espera();
    EXPECT_FALSE(sale.nombre.isEmpty()) << "the reminders opened no modal window";
  }
  espera();
  QMenu* fic = mesa->Menu->findChild<QMenu*>("mnuFic");
  ASSERT_TRUE(fic);
  EXPECT_TRUE(CaeAlPulsar(mesa->Menu, fic)) << "after the main window's toolbar";
  EXPECT_TRUE(fallos.isEmpty()) << fallos.join("\n").toStdString();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(mesa->parentWidget())) sub->close();
  espera();
}

// Each title of a menu bar dropped by a click and closed by Esc as a user
// does: the next title drops at its first click.
QStringList MenusTrasEscape(const QString& donde, QMenuBar* barra) {
  QStringList fallos;
  QList<QMenu*> menus;
  for (QAction* a : barra->actions())
    if (a->menu() && a->isVisible() && a->isEnabled() && !barra->actionGeometry(a).isEmpty() &&
        barra->rect().contains(barra->actionGeometry(a)))
      menus << a->menu();
  if (menus.size() < 2) return {donde + ": fewer than two titles"};
  testing_support::activaVentana(barra);
  espera();
  const QPointer<QMenuBar> viva(barra);
  for (int i = 0; i + 1 < menus.size(); ++i) {
    // Esc meant for a menu that reached the window instead closes it.
    const QString titulo = menus[i]->objectName();
    if (!viva) return fallos << donde + ": the window closed before " + titulo;
    qint64 desde = testing_support::AntesDeEntrada();
    bool llego = testing_support::clicUsuario(barra, barra->actionGeometry(menus[i]->menuAction()).center());
    espera();
    if (!testing_support::esperaHasta([&] { return menus[i]->isVisible(); })) {
      fallos << donde + ": " + menus[i]->objectName() + " does not drop down" + testing_support::PorQue(llego, desde);
      continue;
    }
    desde = testing_support::AntesDeEntrada();
    llego = testing_support::teclaUsuario(menus[i], "Escape", Qt::Key_Escape);
    espera();
    testing_support::esperaHasta([&] { return !viva || !menus[i]->isVisible(); },
                                 testing_support::EnPantallaReal() ? 3000 : 0);
    if (!viva) return fallos << donde + ": Esc on " + titulo + " closed the window";
    if (menus[i]->isVisible())
      fallos << donde + ": Esc leaves " + menus[i]->objectName() + " open" + testing_support::PorQue(llego, desde);
    QString porque;
    if (!CaeAlPulsar(barra, menus[i + 1], &porque))
      fallos << donde + ": " + menus[i + 1]->objectName() + " does not drop down at the first click after Esc on " +
                    menus[i]->objectName() + porque;
    // Nothing left in the bar's keyboard mode for the next title.
    if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
    espera();
  }
  return fallos;
}

TEST(Aperturas, LosMenusCaenAlPrimerClicTrasCerrarOtroConEsc) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  QStringList fallos;
  fallos << MenusTrasEscape("FElegirEmpresa", FElegirEmpresa::Instancia()->findChild<QMenuBar*>());
  Frmduderea* f = p.AbreEmpresa();
  ASSERT_TRUE(f);
  auto* barraFac = f->findChild<QMenuBar*>("MenuDuderea");
  ASSERT_TRUE(barraFac);
  fallos << MenusTrasEscape("Frmduderea", barraFac);
  // The delivery notes' window, a window of its own menu bar.
  if (FrmAlbaran1* alb = FrmAlbaran1::Abre("A", "C")) {
    espera();
    fallos << MenusTrasEscape("FrmAlbaran1", alb->Barra);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(alb->parentWidget())) sub->close();
    espera();
  } else {
    fallos << "FrmAlbaran1: not opened";
  }
  FrmIniExp* mesa = FrmIniExp::Abre();
  espera();
  ASSERT_TRUE(mesa && mesa->Menu);
  fallos << MenusTrasEscape("FrmIniExp", mesa->Menu);
  EXPECT_TRUE(fallos.isEmpty()) << fallos.join("\n").toStdString();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(mesa->parentWidget())) sub->close();
  espera();
}

// The other windows with menus of their own: the classic case-file window
// and the template editor (the envelopes' and the documents' printing open
// it), each title dropped by a click and closed by Esc, the next at its
// first click; and the case-file form's options drop-down, closed by Esc,
// leaves the form open (those windows act on Esc released).
TEST(Aperturas, LosMenusDeLasDemasVentanasCaenAlPrimerClicTrasEsc) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  ASSERT_TRUE(p.AbreEmpresa());
  QStringList fallos;
  QPointer<casefiles::Frmexpe> w = casefiles::Frmexpe::Abre("G", false);
  espera();
  ASSERT_TRUE(w && w->Menu);
  fallos << MenusTrasEscape("Frmexpe", w->Menu);
  if (w)
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
  espera();
  // The case-file form's options drop-down closed by Esc: the form stays.
  MMain::ConexionBDEmpresa().execute(
      "INSERT INTO Expedien (Exp_num, Exp_est, Exp_TipoE, Exp_ges) VALUES (99002, 0, 'G', 1)");
  casefiles::AbreVentana("frmExpeS", {{"NExpe", 99002}}, false);
  espera();
  QPointer<casefiles::frmExpeS> form = casefiles::frmExpeS::Instancia();
  ASSERT_TRUE(form && form->TnOpciones && form->menuOpciones);
  testing_support::activaVentana(form);
  const qint64 desde = testing_support::AntesDeEntrada();
  const bool llego = testing_support::clicUsuario(form->TnOpciones, form->TnOpciones->rect().center());
  espera();
  if (!testing_support::esperaHasta([&] { return form->menuOpciones->isVisible(); })) {
    fallos << "frmExpeS: the options do not drop down" + testing_support::PorQue(llego, desde);
  } else {
    testing_support::teclaUsuario(form->menuOpciones, "Escape", Qt::Key_Escape);
    espera();
    testing_support::esperaHasta([&] { return !form || !form->isVisible() || !form->menuOpciones->isVisible(); },
                                 testing_support::EnPantallaReal() ? 3000 : 0);
    if (!form || !form->isVisible()) fallos << "frmExpeS: Esc on the options closed the form";
    else if (form->menuOpciones->isVisible()) fallos << "frmExpeS: Esc leaves the options open";
  }
  if (form)
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) sub->close();
  espera();
  {
    Frmeditor editor(p.principal);
    editor.show();
    testing_support::quedaActiva(&editor);
    auto* barra = editor.findChild<QMenuBar*>();
    ASSERT_TRUE(barra);
    fallos << MenusTrasEscape("Frmeditor", barra);
  }
  EXPECT_TRUE(fallos.isEmpty()) << fallos.join("\n").toStdString();
}

// The classic case-file window's menu and side panel in the running
// program: every entry and link that opens a window opens it, never the
// stand-in of a window built.
TEST(Aperturas, ElMenuYElPanelDeFrmexpeAbrenSusVentanas) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  ASSERT_TRUE(p.AbreEmpresa());
  Recorrido r(p.msg);
  r.otraVez = true;
  QPointer<casefiles::Frmexpe> w = casefiles::Frmexpe::Abre("G", true);
  espera();
  ASSERT_TRUE(w && w->Menu);
  QList<QAction*> hojas;
  accionesHoja(w->Menu->actions(), hojas);
  EXPECT_GE(hojas.size(), 60);
  // Leaving, the invoice window, the update run, the employee and the help.
  const QStringList propias = {"mnugsal", "mnuFac", "mnuAct", "mnuCambEmpleado", "Mnuaycon"};
  for (QAction* a : hojas) {
    if (propias.contains(a->objectName())) continue;
    r.entrada("Frmexpe." + a->objectName(), [a] { a->trigger(); });
    ASSERT_TRUE(w) << a->objectName().toStdString();
  }
  // "Impresión &Gestiones" opens the document printing window.
  bool impresion = false;
  for (QAction* a : hojas)
    if (a->objectName() == "mnuImpGes")
      r.entrada("Frmexpe.mnuImpGes (ventana)", [&] {
        a->trigger();
        impresion = frmLImpGest::Instancia() && frmLImpGest::Instancia()->isVisible();
      });
  EXPECT_TRUE(impresion);
  ASSERT_EQ(w->LblMar.size(), 12);
  for (int i = 0; i < 12; ++i)
    r.entrada("Frmexpe.LblMar_" + QString::number(i), [&w, i] {
      QMouseEvent suelta(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                         Qt::NoModifier);
      QCoreApplication::sendEvent(w->LblMar[i], &suelta);
    });
  EXPECT_TRUE(r.falsas.isEmpty()) << r.falsas.join("\n").toStdString();
  EXPECT_TRUE(r.detras.isEmpty()) << r.detras.join("\n").toStdString();
  EXPECT_TRUE(r.repetidas.isEmpty()) << r.repetidas.join("\n").toStdString();
  // "Contrato Mandato" opens the mandate window.
  for (const QString& v : r.provisionales) EXPECT_FALSE(v.endsWith("-> frmDocMandato")) << v.toStdString();
  // The windows no area has built yet.
  std::cout << "Frmexpe stand-ins:\n" << r.provisionales.join("\n").toStdString() << std::endl;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
    sub->close();
  else
    w->close();
  espera();
}

// A company whose start window is the case files, of the advisory kind,
// opens the classic case-file window, not the stand-in child; closing it
// brings the chooser back.
TEST(Aperturas, UnaEmpresaDeExpedientesDeAsesoriaAbreFrmexpe) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  MMain::ConexionPrincipal().execute("UPDATE Empresas SET EMP_IniExp = 'E', EMP_TipExp = 'A'");
  p.AbreEmpresa();
  casefiles::Frmexpe* w = casefiles::Frmexpe::Instancia();
  ASSERT_TRUE(w);
  EXPECT_EQ(MMain::InicioEmpresa, "E");
  EXPECT_TRUE(w->windowTitle().startsWith("Fichero Expedientes de Asesorias."));
  auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
  ASSERT_TRUE(sub);
  EXPECT_EQ(sub->mdiArea(), p.principal->Mdi());
  for (QMdiSubWindow* s : p.principal->Mdi()->subWindowList())
    EXPECT_NE(s->widget()->objectName(), "ExpedientesAsesoria");
  for (const auto& a : p.msg.asked()) EXPECT_TRUE(VentanaDelProvisional(a.text).isEmpty()) << a.text.toStdString();
  EXPECT_FALSE(FElegirEmpresa::Instancia()->isVisible());
  sub->close();
  espera();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(casefiles::Frmexpe::Instancia());
  EXPECT_TRUE(FElegirEmpresa::Instancia()->isVisible());
}

// A company that opens on its delivery notes never builds the invoice
// window: the windows its menu and side bar open are the program's openers
// from the start, not the invoice window's.
TEST(Aperturas, ElAlbaranNoEsperaALaVentanaDeZerorivu) {
  Duderea::AperturasMenu().Registradas.clear();  // as a program that has just started
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  ASSERT_FALSE(Frmduderea::Instancia());
  const QSet<QString> construidas = VentanasConstruidas();
  const auto& r = Duderea::AperturasMenu().Registradas;
  QStringList faltan;
  for (const char* tpAlb : {"C", "P"}) {
    QList<Albaranes::DestinoMenu> destinos;
    for (const auto& e : Albaranes::EntradasMenuAlbaran("A", tpAlb, "A", true))
      destinos << Albaranes::DestinoMenuAlbaran(e.nombre, "A", tpAlb);
    for (int i = 0; i < 12; ++i) destinos << Albaranes::DestinoLblMar(i, "A", tpAlb, "A", false, 0);
    for (const auto& d : destinos)
      if (!d.ventana.isEmpty() && construidas.contains(d.ventana.toLower()) &&
          !(r.contains(d.ventana) && r.value(d.ventana)) && !faltan.contains(d.ventana))
        faltan << d.ventana;
  }
  // The delivery-note window handles these two itself.
  faltan.removeAll("frmGTFacAlb");
  faltan.removeAll("FrmImpAlb");
  for (const char* v : {"Frmlasig", "FrmlsupFac", "frmTotConceEmp", "Frmconceptos", "frmMovimientos"})
    EXPECT_TRUE(r.contains(v) && r.value(v)) << v;
  EXPECT_TRUE(faltan.isEmpty()) << faltan.join(", ").toStdString();
}

// The delivery-note import window in the running program: "Importar
// Albaranes" of the delivery-note menu (mode "I") and the delivery-note
// window's set-up of the timed import (mode "C") open it, not the stand-in;
// left with Esc, the set-up hands nothing back.
TEST(Aperturas, LaImportacionDeAlbaranesAbreSuVentana) {
  Duderea::AperturasMenu().Registradas.clear();
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  const auto& r = Duderea::AperturasMenu().Registradas;
  ASSERT_TRUE(r.contains("frmImportaAlb") && r.value("frmImportaAlb"));
  // The client export and the client workbook import wait by name for the
  // invoice window's menu too.
  EXPECT_TRUE(r.contains("frmExpCli") && r.value("frmExpCli"));
  EXPECT_TRUE(r.contains("FrmImpExcel") && r.value("FrmImpExcel"));
  const std::size_t antes = p.msg.asked().size();
  ModalesVistas vistas;
  {
    CierraModales c;
    r.value("frmImportaAlb")({{"Tipo", "I"}}, true);
    EXPECT_FALSE(Albaranes::AperturasAlbaran().ConfiguraImportacion());
  }
  EXPECT_EQ(vistas.nombres, QStringList{"frmImportaAlb"});
  for (std::size_t i = antes; i < p.msg.asked().size(); ++i)
    EXPECT_TRUE(VentanaDelProvisional(p.msg.asked()[i].text).isEmpty()) << p.msg.asked()[i].text.toStdString();
}

// The vehicle-tax, fleet and vehicle-listing windows and the text template
// wait, registered by name, for the case-file menus and options drop-downs
// that open them.
TEST(Aperturas, LasVentanasDeDatosDeVehiculosEstanRegistradas) {
  Duderea::AperturasMenu().Registradas.clear();
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  const auto& r = Duderea::AperturasMenu().Registradas;
  for (const char* v : {"frmCalAnt", "frmSop576", "LanzaModelo", "ImprimePlantillaTextos", "FrmListImpVeh", "frmLVeh",
                        "frmLVisados", "FrmItvCaduc"})
    EXPECT_TRUE(r.contains(v) && r.value(v)) << v;
}

// Forms 06 and 05, the two sale-contract windows and the mandate window
// wait, registered by name, for the case-file menus and options that open
// them.
TEST(Aperturas, LosModelosYLosContratosEstanRegistrados) {
  Duderea::AperturasMenu().Registradas.clear();
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  const auto& r = Duderea::AperturasMenu().Registradas;
  for (const char* v : {"frmMod06", "FrmListV", "frmLisCV", "frmDocMandato"})
    EXPECT_TRUE(r.contains(v) && r.value(v)) << v;
}

// The shared vehicle catalogues in the running program: the four windows by
// name for the case-file menus, and a missing vehicle type that a picker
// offers for creation opens its window.
TEST(Aperturas, LosCatalogosDeVehiculosEstanRegistrados) {
  Duderea::AperturasMenu().Registradas.clear();
  ElegirCodigos::Aperturas() = {};
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  const auto& r = Duderea::AperturasMenu().Registradas;
  for (const char* v : {"frmVehTipo", "FrmManVeh", "FrmGestItv", "frmImpor"})
    EXPECT_TRUE(r.contains(v) && r.value(v)) << v;
  EXPECT_TRUE(bool(ElegirCodigos::Aperturas().frmVehTipo));
}

// The check-digit calculator opens by name from the menu openers, for the
// repair utilities window: the real window, not the stand-in.
TEST(Aperturas, ElCalculoDelDigitoDeControlSeAbrePorSuNombre) {
  Duderea::AperturasMenu().Registradas.clear();
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  ASSERT_TRUE(p.AbreEmpresa());
  const auto& r = Duderea::AperturasMenu().Registradas;
  ASSERT_TRUE(r.contains("frmDigitoControl") && r.value("frmDigitoControl"));
  QString abierta;
  QTimer::singleShot(0, [&] {
    if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      abierta = w->metaObject()->className();
      w->reject();
    }
  });
  r.value("frmDigitoControl")({}, true);
  EXPECT_EQ(abierta, "collections::frmDigitoControl");
}

// The reminders in the running program: the hook the start-up, the launch,
// the chooser and the main window's toolbar call opens the real window.
TEST(Aperturas, LosAvisosSeAbrenDesdeElGanchoDelPrograma) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  ASSERT_TRUE(p.AbreEmpresa());
  ASSERT_TRUE(bool(MMain::Ganchos().MostrarAvisos));
  QString abierta;
  QTimer::singleShot(0, [&] {
    if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      abierta = w->objectName();
      w->reject();
    }
  });
  MMain::Ganchos().MostrarAvisos(false, QString());
  EXPECT_EQ(abierta, "FrmMavisos");
}

// The listing windows that a preview treats declare its "Desactiva", and the
// windows that go behind the others when they lose the activation do so.
TEST(Aperturas, VistaPreviaYAlFondoDeLosListados) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  ASSERT_TRUE(p.AbreEmpresa());
  auto informe = std::make_shared<reports::Report>(reports::Definition::fromJson(
      R"j({"detail": {"height": 5, "elements": [{"type": "text", "x": 0, "y": 0, "width": 50, "height": 5, "text": "{N}"}]}})j"));
  std::vector<db::Column> columnas(1);
  columnas[0].name = QStringLiteral("N");
  informe->setRows(db::Recordset::fromRows(columnas, {{QVariant(1)}}));
  QList<QPointer<QWidget>> listados = {Frmemifac::Abre("F"), collections::frmLCobBco::Abre(false, 0),
                                       remesas::Frmgensop::Abre(true)};
  for (QWidget* w : listados) {
    ASSERT_TRUE(w);
    espera();
    const std::string n = w->objectName().toStdString();
    ASSERT_TRUE(w->property("Desactiva").isValid()) << n;
    w->setProperty("Desactiva", true);
    FrmLisCrN* v = FrmLisCrN::Instancia();
    v->FormPadre = w;
    v->Crp = informe;
    EXPECT_NO_THROW(v->Imprime()) << n;
    EXPECT_FALSE(w->property("Desactiva").toBool()) << n;
    v->close();
    espera();
    EXPECT_TRUE(w->property("Desactiva").toBool()) << n;
  }

  QList<QWidget*> alFondo;
  const auto anterior = Mutilidades::PonMandaAlFondo([&](QWidget* w) { alFondo << w; });
  auto* libres = new frmNFLibres("F");
  libres->setAttribute(Qt::WA_DeleteOnClose);
  frmExpFacConta enlace;
  QList<QWidget*> vuelven = {listados[1], libres, &enlace, frmExpFac::Abre()};
  for (QWidget* w : vuelven) {
    w->show();
    espera();
    QEvent e(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(w, &e);
    EXPECT_TRUE(alFondo.contains(w)) << w->objectName().toStdString();
  }
  // A listing whose flag is off (after a preview) stays where it is.
  alFondo.clear();
  listados[1]->setProperty("Desactiva", false);
  QEvent e(QEvent::WindowDeactivate);
  QCoreApplication::sendEvent(listados[1], &e);
  EXPECT_TRUE(alFondo.isEmpty());
  Mutilidades::PonMandaAlFondo(anterior);
  for (QWidget* w : vuelven) w->close();
  for (QWidget* w : listados)
    if (w) w->close();
  espera();
}

// Every built window whose losing the activation sends it behind the others
// goes through the one helper (Mutilidades::AlFondoAlDesactivar), the listings
// by their common frame among them; the withholding listing is the one that
// stays in front instead.
TEST(Aperturas, LasVentanasQueSeVanAlFondoUsanElAyudante) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  ASSERT_TRUE(p.AbreEmpresa());
  QList<QWidget*> alFondo;
  const auto anterior = Mutilidades::PonMandaAlFondo([&](QWidget* w) { alFondo << w; });
  const QList<QWidget*> van = {new FrmCajaEmp,
                               new FrmCaja,
                               new frmLCaja,
                               new Frmlcuenta,
                               new parties::frmAgenda,
                               new Frmasig,
                               new FrmCRysDes,
                               new FrmManVeh,
                               collections::FrmMandatoDoc::Abre(0),
                               new frmFacAgr,
                               new frmConTicket,
                               new FrmImportCli("A"),
                               new frmActIVA,
                               new frmActualizaIVA,
                               new frmActualizaReten,
                               new Frmcret,
                               new frmImpEmpresa,
                               new FrmNotTran,
                               new frmValorStock,
                               new Frmlemi,
                               new FrmLCobros,
                               new frmTotAlb("A", "C"),
                               new FrmImpAlb("A", "C", "A1"),
                               remesas::Frmgensop::Abre(true),
                               Frmemifac::Abre("F")};
  auto* reten = new Frmlreten;
  for (QWidget* w : van + QList<QWidget*>{reten}) {
    ASSERT_TRUE(w);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    espera();
    QEvent e(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(w, &e);
  }
  for (QWidget* w : van) EXPECT_TRUE(alFondo.contains(w)) << w->objectName().toStdString();
  EXPECT_FALSE(alFondo.contains(reten));
  Mutilidades::PonMandaAlFondo(anterior);
  for (QWidget* w : van + QList<QWidget*>{reten}) w->close();
  espera();
}

// A second entry of a listing window opens with its own settings: the window
// open with the other ones makes way and the new one stays on screen.
TEST(Aperturas, UnaSegundaEntradaAbreSusAjustes) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  ASSERT_TRUE(p.AbreEmpresa());
  const auto sigue = [](QWidget* w) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    espera();
    return QPointer<QWidget>(w) && w->isVisible();
  };
  QPointer<collections::frmLCobBco> cobros = collections::frmLCobBco::Abre(false, 0);
  QPointer<collections::frmLCobBco> entregas = collections::frmLCobBco::Abre(true, 1);
  EXPECT_TRUE(sigue(entregas));
  EXPECT_TRUE(entregas->Entregas);
  EXPECT_EQ(entregas->Opcion, 1);
  EXPECT_TRUE(!cobros || cobros == entregas || !cobros->isVisible());
  entregas->close();
  QPointer<frmListCli> c = frmListCli::Abre("C");
  QPointer<frmListCli> pr = frmListCli::Abre("P");
  EXPECT_TRUE(sigue(pr));
  EXPECT_EQ(pr->Logica().Tipo(), "P");
  pr->close();
  QPointer<frmTotAlb> t1 = frmTotAlb::Abre("A", "C");
  QPointer<frmTotAlb> t2 = frmTotAlb::Abre("P", "C");
  EXPECT_TRUE(sigue(t2));
  // The quotes' totals of clients, not the delivery notes' the first entry
  // opened.
  EXPECT_EQ(t2->Logica().Tipo(), "P");
  EXPECT_EQ(t2->Logica().TpAlb(), "C");
  EXPECT_TRUE(!t1 || t1 == t2 || !t1->isVisible());
  t2->close();
  QPointer<frmLConAlb> l1 = frmLConAlb::Abre("A");
  QPointer<frmLConAlb> l2 = frmLConAlb::Abre("P");
  EXPECT_TRUE(sigue(l2));
  EXPECT_FALSE(l2->Logica().Albaranes());
  l2->close();
  espera();
}

// Every window opens inside the 1280 x 800 screen: the program fits each
// top-level window as it is shown, wherever it was put and however large it
// was made, and leaves maximised windows alone. The remittance
// review's toolbar and buttons open their windows inside it too (the menu
// walk above checks the windows of every menu entry).
TEST(Aperturas, CadaVentanaAbreDentroDeLaPantalla) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  ASSERT_TRUE(p.AbreEmpresa());
  const QRect pantalla(0, 0, 1280, 800);
  ASSERT_EQ(ui::AreaPantalla(p.principal), pantalla);
  {
    QWidget grande;
    grande.setObjectName("grande");
    grande.resize(1500, 1000);
    grande.move(900, 700);
    grande.show();
    espera();
    EXPECT_TRUE(FueraDePantalla(&grande).isEmpty()) << FueraDePantalla(&grande).toStdString();
    EXPECT_EQ(grande.width(), 1280 - 16);
    // Shown again after the user moved it out: back inside.
    grande.hide();
    grande.move(1200, 780);
    grande.show();
    espera();
    EXPECT_TRUE(pantalla.contains(ui::MarcoPrevisto(&grande)));
    QDialog dialogo(p.principal);
    dialogo.resize(400, 300);
    dialogo.move(1100, 760);
    dialogo.show();
    espera();
    EXPECT_TRUE(pantalla.contains(ui::MarcoPrevisto(&dialogo)));
    // A maximised window stays maximised.
    QWidget maxima;
    maxima.resize(300, 200);
    maxima.showMaximized();
    espera();
    EXPECT_TRUE(maxima.isMaximized());
  }

  Recorrido r(p.msg);
  r.otraVez = true;
  remesas::Frmsopmar* s = remesas::Frmsopmar::Abre();
  ASSERT_TRUE(s);
  espera();
  EXPECT_TRUE(FueraDePantalla(s).isEmpty()) << FueraDePantalla(s).toStdString();
  int entradas = 0;
  for (QAction* a : s->Toolbar1()->actions()) {
    if (a->isSeparator() || a->objectName() == "Salir") continue;
    ++entradas;
    r.entrada("Frmsopmar." + a->objectName(), [a] { a->trigger(); });
  }
  for (const char* b : {"cmdHistorico", "cmdMandatos"}) {
    auto* boton = s->findChild<QPushButton*>(b);
    ASSERT_TRUE(boton) << b;
    ++entradas;
    r.entrada(QString("Frmsopmar.") + b, [boton] { boton->click(); });
  }
  EXPECT_GE(entradas, 9);
  EXPECT_TRUE(r.fuera.isEmpty()) << r.fuera.join("\n").toStdString();
  EXPECT_TRUE(r.falsas.isEmpty()) << r.falsas.join("\n").toStdString();
  EXPECT_TRUE(r.detras.isEmpty()) << r.detras.join("\n").toStdString();
  EXPECT_TRUE(r.repetidas.isEmpty()) << r.repetidas.join("\n").toStdString();
  s->close();
  espera();
}

TEST(Aperturas, VentanasEnUnaPantallaDe1280x800) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  ASSERT_TRUE(p.AbreEmpresa());
  const QRect pantalla(0, 0, 1280, 800);
  const QString carpeta = QCoreApplication::applicationDirPath();

  // The client window: inside the screen with its frame, every tab whole.
  {
    parties::FrmcliFac c;
    ui::AjustaAPantalla(&c, QSize(1040, 820), pantalla);
    c.move(0, 40);
    c.show();
    espera();
    ui::MantenEnPantalla(&c, pantalla);
    EXPECT_TRUE(pantalla.contains(c.frameGeometry())) << c.frameGeometry().height();
    EXPECT_LE(c.height() + 40, pantalla.height());
    const QSize minimo = c.minimumSizeHint();
    EXPECT_LE(minimo.height(), c.height());
    EXPECT_LE(minimo.width(), c.width());
    EXPECT_TRUE(c.grab().save(carpeta + "/app_frmclifac_1280x800.png"));
    c.close();
  }

  // The emission windows, invoices and receipts: inside the screen with
  // every button of theirs in sight.
  for (const char* modo : {"F", "R"}) {
    Frmemifac* w = Frmemifac::Abre(modo);
    ASSERT_TRUE(w);
    espera();
    // As it opens, the window already fits the screen's free area.
    EXPECT_TRUE(ui::AreaPantalla(w).contains(w->frameGeometry())) << modo;
    ui::AjustaAPantalla(w, w->sizeHint().expandedTo(w->size()), pantalla);
    espera();
    ui::MantenEnPantalla(w, pantalla);
    EXPECT_TRUE(pantalla.contains(w->frameGeometry())) << modo << " " << w->frameGeometry().height();
    EXPECT_LE(w->minimumSizeHint().height(), w->height()) << modo;
    for (QPushButton* b : w->findChildren<QPushButton*>()) {
      if (!b->isVisibleTo(w)) continue;
      const QRect r(b->mapTo(w, QPoint(0, 0)), b->size());
      EXPECT_TRUE(w->rect().contains(r)) << modo << " " << b->text().toStdString();
    }
    EXPECT_TRUE(w->grab().save(carpeta + QString("/app_frmemifac_%1_1280x800.png").arg(modo)));
  }
  if (Frmemifac* w = Frmemifac::Instancia()) w->close();
  espera();

  // The company record: the main window grows to hold it; on a 1280 x 800
  // screen the record fits its area whole.
  Frmini1* m = p.principal;
  m->showNormal();
  m->resize(1024, 700);
  Frmempresa* e = Frmempresa::Abrir(QString::number(MMain::CodEmpresa));
  ASSERT_TRUE(e);
  espera();
  auto* sub = qobject_cast<QMdiSubWindow*>(e->parentWidget());
  ASSERT_TRUE(sub);
  m->AjustaAHijo(sub);
  const QRect area = ui::AreaPantalla(m);
  EXPECT_TRUE(m->width() > 1024 || m->width() + 16 >= area.width());
  ui::AjustaAPantalla(m, QSize(1280, 800), pantalla);
  espera();
  const QSize hueco = m->Mdi()->viewport()->size();
  EXPECT_LE(e->minimumSizeHint().width(), hueco.width());
  EXPECT_LE(e->minimumSizeHint().height(), hueco.height());
  EXPECT_TRUE(sub->isMaximized());
  // Each tab whole in width (its fields, the banks' IBAN column, the
  // buttons at the right); a tab taller than the area scrolls.
  auto* fichas = e->findChild<QTabWidget*>("Fichas");
  ASSERT_TRUE(fichas);
  for (int i = 0; i < fichas->count(); ++i) {
    fichas->setCurrentIndex(i);
    espera();
    auto* a = qobject_cast<QScrollArea*>(fichas->widget(i));
    ASSERT_TRUE(a) << i;
    EXPECT_LE(a->widget()->minimumSizeHint().width(), a->viewport()->width()) << fichas->tabText(i).toStdString();
    EXPECT_FALSE(a->horizontalScrollBar()->isVisible()) << fichas->tabText(i).toStdString();
    EXPECT_TRUE(m->grab().save(carpeta + QString("/app_frmempresa_1280x800_%1.png").arg(i)));
  }
  fichas->setCurrentIndex(0);
  sub->close();
  espera();
}

namespace {

// What a box of the window cuts of what it holds: a label or box narrower
// than its text, a field lower than its text line; empty when nothing is cut.
QStringList CortadosEn(QWidget* ventana) {
  QStringList cortados;
  for (QWidget* w : ventana->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(ventana) || w->width() == 0) continue;
    const QFontMetrics fm(w->font());
    if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && !l->text().isEmpty() && !l->text().contains('<')) {
      const int ancho = fm.horizontalAdvance(QString(l->text()).remove('&')) + 2 * l->margin() + l->indent();
      if (ancho > l->contentsRect().width() + 1)
        cortados << QStringLiteral("%1 \"%2\": %3 px of %4").arg(l->objectName(), l->text()).arg(l->contentsRect().width()).arg(ancho);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      if (e->height() < e->minimumSizeHint().height())
        cortados << QStringLiteral("%1: %2 px high of %3").arg(e->objectName()).arg(e->height()).arg(e->minimumSizeHint().height());
      if (!e->text().isEmpty() && e->width() < fm.horizontalAdvance(e->text()) + 12 && e->width() < 260)
        cortados << QStringLiteral("%1 \"%2\": %3 px wide").arg(e->objectName(), e->text()).arg(e->width());
    }
  }
  return cortados;
}

// The invoice window maximised in the main window of a 1280 x 800 screen,
// with a desktop's default font (10 and 11 points): a client of a long name
// shows it whole, the side panel's captions and the boxes are whole, and
// with the line editor open its fields keep their height and the lines grid
// still shows rows. Screenshots of both, at each size.
void ZerorivuEn1280x800(int puntos) {
  SCOPED_TRACE(puntos);
  const QFont antes = QApplication::font();
  QFont escritorio(QStringLiteral("DejaVu Sans"));
  escritorio.setPointSize(puntos);
  QApplication::setFont(escritorio);
  struct Restaura {
    QFont f;
    ~Restaura() { QApplication::setFont(f); }
  } restaura{antes};
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  Frmduderea* f = p.AbreEmpresa();
  ASSERT_TRUE(f);
  const QRect pantalla(0, 0, 1280, 800);
  // The main window maximised on that screen: its title bar and the
  // desktop's panel take their share of the 800 points.
  ui::AjustaAPantalla(p.principal, QSize(1280, 800), pantalla);
  p.principal->resize(1280, 800 - 64);
  espera();
  const QString carpeta = QCoreApplication::applicationDirPath();
  // Client 3's name, the longest of the demo, made longer still.
  MMain::ConexionPrincipal().execute(
      "UPDATE Rakoval.dbo.DirCon SET Dir_Ape1 = ? WHERE Dir_Nif = 'B87654323'",
      {QString::fromUtf8("TALLERES Y RECAMBIOS DEL NORTE DE ESPAÑA SL")});
  ASSERT_NO_FATAL_FAILURE(duderea_nueva::Nueva(f, "01", "3"));
  auto* nombre = f->findChild<QLineEdit*>("txtNomCli");
  ASSERT_TRUE(nombre);
  EXPECT_TRUE(nombre->text().contains("RECAMBIOS")) << nombre->text().toStdString();
  EXPECT_GE(nombre->width(), QFontMetrics(nombre->font()).horizontalAdvance(nombre->text().trimmed()) + 8)
      << nombre->width();
  EXPECT_TRUE(f->grab().save(carpeta + QString("/app_frmduderea_1280x800_%1pt.png").arg(puntos)));
  EXPECT_TRUE(CortadosEn(f).isEmpty()) << CortadosEn(f).join("\n").toStdString();
  // The line editor open.
  f->txtFecFac()->setValue(QDate(2021, 3, 15));
  tecla(f->txtFecFac(), Qt::Key_Return);
  espera();
  auto* editor = f->findChild<QWidget*>("FraDatos");
  ASSERT_TRUE(editor && editor->isVisible());
  EXPECT_TRUE(f->grab().save(carpeta + QString("/app_frmduderea_lineas_1280x800_%1pt.png").arg(puntos)));
  EXPECT_TRUE(CortadosEn(f).isEmpty()) << CortadosEn(f).join("\n").toStdString();
  ui::grid::TnGrid* g = f->Gfac();
  ASSERT_TRUE(g);
  auto* vista = g->findChild<QAbstractItemView*>();
  ASSERT_TRUE(vista);
  const int fila = qMax(1, vista->sizeHintForRow(0) > 0 ? vista->sizeHintForRow(0) : QFontMetrics(vista->font()).height() + 6);
  EXPECT_GE(vista->viewport()->height() / fila, 3) << vista->viewport()->height() << " / " << fila;
  // Nothing is laid over anything: the window holds what its layout asks for.
  EXPECT_LE(f->minimumSizeHint().height(), f->height());
  EXPECT_LE(f->minimumSizeHint().width(), f->width());
  const QRect rejilla(g->mapTo(f, QPoint(0, 0)), g->size()), campos(editor->mapTo(f, QPoint(0, 0)), editor->size());
  EXPECT_FALSE(rejilla.intersects(campos)) << rejilla.bottom() << " " << campos.top();
  tecla(f, Qt::Key_Escape);
  espera();
}

}  // namespace

TEST(Aperturas, LaVentanaDeZerorivuEnUnaPantallaDe1280x800) {
  for (const int puntos : {10, 11}) ZerorivuEn1280x800(puntos);
}

TEST(Aperturas, LosDialogosDeQtHablanEspanol) {
  ASSERT_TRUE(arranque::CargaTraduccionesQt());
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancelar");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QString::fromUtf8("&Nombre de fichero:"));
  // The widgets' own names of months and days, and the week from Monday.
  QCalendarWidget calendario;
  calendario.setSelectedDate(QDate(2021, 12, 20));
  EXPECT_EQ(calendario.locale().monthName(12), "diciembre");
  EXPECT_EQ(calendario.locale().dayName(1), "lunes");
  EXPECT_EQ(calendario.firstDayOfWeek(), Qt::Monday);
  // The file dialog's kind of a folder.
  QFileSystemModel modelo;
  const QModelIndex raiz = modelo.setRootPath(QDir::tempPath());
  Q_UNUSED(raiz);
  EXPECT_EQ(modelo.iconProvider()->type(QFileInfo(QDir::tempPath())), "Carpeta");
}

// The vehicle window is reachable from the start: its three variants by name
// for the road desk and the case-file menus, and the creation that the plate
// pickers offer (ComunF::CreaVehiculo) by FichaVehiculoAmpliada.
TEST(Aperturas, LaVentanaDeVehiculosEstaRegistrada) {
  Duderea::AperturasMenu().Registradas.clear();
  ElegirCodigos::Aperturas() = {};
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  const auto& r = Duderea::AperturasMenu().Registradas;
  for (const char* v : {"frmReferS", "frmReferN", "Frmrefer"}) EXPECT_TRUE(r.contains(v) && r.value(v)) << v;
  EXPECT_TRUE(bool(ElegirCodigos::Aperturas().frmReferN));
  EXPECT_TRUE(bool(ElegirCodigos::Aperturas().Frmrefer));
}

// The case-file masters in the running program: the concept and procedure
// pickers' creation offers open their windows, and the case-file opener
// table holds every window of the area by name.
TEST(Aperturas, LasVentanasDeExpedientesEstanRegistradas) {
  Duderea::AperturasMenu().Registradas.clear();
  ElegirCodigos::Aperturas() = {};
  casefiles::AperturasExpedientes().Registradas.clear();
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  EXPECT_TRUE(bool(ElegirCodigos::Aperturas().Frmconex));
  EXPECT_TRUE(bool(ElegirCodigos::Aperturas().frmGestiones));
  const auto& r = casefiles::AperturasExpedientes().Registradas;
  const auto& menu = Duderea::AperturasMenu().Registradas;
  for (const char* v : {"frmCAviso", "Frmconex", "frmGestiones", "Frmlexpavi", "frmFacAgr", "FrmIniExp"}) {
    EXPECT_TRUE(r.contains(v) && r.value(v)) << v;
    EXPECT_TRUE(menu.contains(v)) << v;
  }
  // The grouped invoicing of case files, as the case-file desks' menu opens
  // it: by name, with the desk's two fee concepts.
  ASSERT_TRUE(p.AbreEmpresa());
  casefiles::AbreVentana("frmFacAgr", {{"CodHono", 11}, {"CodHono2", 12}}, false);
  espera();
  QPointer<frmFacAgr> agr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = dynamic_cast<frmFacAgr*>(w); f && f->isVisible()) agr = f;
  ASSERT_TRUE(agr);
  EXPECT_EQ(agr->CodHono, 11);
  EXPECT_EQ(agr->CodHono2, 12);
  agr->close();
  espera();
}

// The case-file listings and the delivery of documentation in the running
// program: registered in the case-file opener table and published to the
// menus, for the desk's and the classic case-file window's entries.
TEST(Aperturas, LosListadosDeExpedientesEstanRegistrados) {
  Duderea::AperturasMenu().Registradas.clear();
  casefiles::AperturasExpedientes().Registradas.clear();
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  const auto& r = casefiles::AperturasExpedientes().Registradas;
  const auto& menu = Duderea::AperturasMenu().Registradas;
  for (const char* v : {"frmEntregaDocu", "FrmLEstGes", "Frmlexpest", "Frmltotexp", "frmLCtrTiempo"}) {
    EXPECT_TRUE(r.contains(v) && r.value(v)) << v;
    EXPECT_TRUE(menu.contains(v) && menu.value(v)) << v;
  }
}

// The case-file routines' windows in the running program: the renumbering,
// the search and the listing by mandate state, by name for the case-file
// menus and the desk.
TEST(Aperturas, LasRutinasDeExpedientesEstanRegistradas) {
  Duderea::AperturasMenu().Registradas.clear();
  casefiles::AperturasExpedientes().Registradas.clear();
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  const auto& r = casefiles::AperturasExpedientes().Registradas;
  const auto& menu = Duderea::AperturasMenu().Registradas;
  for (const char* v : {"frmCambNExp", "frmBusExp", "frmLEstadosMandatos"}) {
    EXPECT_TRUE(r.contains(v) && r.value(v)) << v;
    EXPECT_TRUE(menu.contains(v)) << v;
  }
}

// The case-file invoice dialog, the labels and the economic summary in the
// running program: registered by name for the case-file windows and menus.
TEST(Aperturas, ElDialogoDeDudereaLasEtiquetasYElResumenDeExpedientes) {
  Duderea::AperturasMenu().Registradas.clear();
  casefiles::AperturasExpedientes().Registradas.clear();
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  const auto& r = casefiles::AperturasExpedientes().Registradas;
  for (const char* v : {"frmFactExpe", "FrmExpEti", "ResumenEconomico"}) {
    EXPECT_TRUE(r.contains(v) && r.value(v)) << v;
    EXPECT_TRUE(Duderea::AperturasMenu().Registradas.contains(v)) << v;
  }
}

// The case-file client card and the address window in the running program:
// "mnuCli" of a company that starts on its case files and "mnumandir" open
// them, the client picker's creation prompt opens the card while a case-file
// window is open, and none of their openers is a stand-in.
TEST(Aperturas, LaFichaDeClientesDeExpedientesYLasDirecciones) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  Frmduderea* f = p.AbreEmpresa();
  ASSERT_TRUE(f);
  auto* menu = f->findChild<Duderea::MenuDuderea*>();
  ASSERT_TRUE(menu);
  ModalesVistas vistas;
  QStringList& abiertas = vistas.nombres;
  Recorrido r(p.msg);
  const QString inicio = MMain::InicioEmpresa;
  MMain::InicioEmpresa = QStringLiteral("E");
  for (const char* n : {"mnuCli", "mnumandir"})
    r.entrada(QStringLiteral("Frmduderea.") + n, [&] { f->Paso([&] { menu->Logica().Ejecuta(n); }); });
  MMain::InicioEmpresa = inicio;
  r.entrada("RutComu.AbreDireccionesDudereacion", [] { RutComu::AbreDireccionesDudereacion(); });
  r.entrada("frmDocTransAux.frmDirFac", [] {
    QString nif = QStringLiteral("12345678Z"), ndir;
    frmDocTransAux::Ganchos().frmDirFac(nif, ndir);
  });
  // The client check while the classic case-file window is open.
  QWidget expe;
  expe.setObjectName("Frmexpe");
  expe.show();
  {
    CierraModales c;
    QLineEdit campo;
    QString codigo = QStringLiteral("654321");
    p.msg.button(6);  // " El Cliente No Existe. ¿ Desea Crearlo ?"
    ComunF::ValidaCliente(&campo, codigo, QString());
    espera();
  }
  expe.hide();
  EXPECT_TRUE(r.provisionales.isEmpty()) << r.provisionales.join(", ").toStdString();
  EXPECT_TRUE(r.fuera.isEmpty()) << r.fuera.join(", ").toStdString();
  EXPECT_TRUE(abiertas.contains("frmCliExp")) << abiertas.join(",").toStdString();
  EXPECT_TRUE(abiertas.contains("frmDirFac")) << abiertas.join(",").toStdString();
  EXPECT_TRUE(bool(ElegirCodigos::Aperturas().frmCliExp));
  EXPECT_TRUE(bool(ElegirCodigos::Aperturas().frmCliExpS));
  EXPECT_TRUE(casefiles::AperturasExpedientes().Registradas.contains("frmCliExpS"));
}

// The company's case-file options and the envelopes in the running program:
// the desk's "Opciones de Con&figuración" and "&Impresion de Sobres", and
// RutComu::AbreSobres, open their windows, never a stand-in.
TEST(Aperturas, LasOpcionesYLosSobresDeExpedientes) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  ASSERT_TRUE(p.AbreEmpresa());
  ModalesVistas vistas;
  QStringList& abiertas = vistas.nombres;
  Recorrido r(p.msg);
  bool sobres = false;
  r.entrada("RutComu.AbreSobres", [&] {
    RutComu::AbreSobres(QStringLiteral("125"));
    sobres = frmlSobExp::Instancia() && frmlSobExp::Instancia()->isVisible() &&
             frmlSobExp::Instancia()->txtSec0->Value() == 125;
  });
  EXPECT_TRUE(sobres);
  FrmIniExp* mesa = FrmIniExp::Abre();
  espera();
  ASSERT_TRUE(mesa);
  QList<QAction*> hojas;
  accionesHoja(mesa->Menu->actions(), hojas);
  for (QAction* a : hojas) {
    if (a->objectName() != "mnuOpcConfi" && a->objectName() != "mnulImpSobres") continue;
    sobres = false;
    r.entrada("FrmIniExp." + a->objectName(), [&] {
      a->trigger();
      if (frmlSobExp::Instancia() && frmlSobExp::Instancia()->isVisible()) sobres = true;
    });
    if (a->objectName() == "mnulImpSobres") {
      EXPECT_TRUE(sobres);
    }
  }
  if (auto* sub = qobject_cast<QMdiSubWindow*>(mesa->parentWidget())) sub->close();
  espera();
  EXPECT_TRUE(abiertas.contains("frmConfEmp")) << abiertas.join(",").toStdString();
  EXPECT_TRUE(r.provisionales.isEmpty()) << r.provisionales.join(", ").toStdString();
  EXPECT_TRUE(r.fuera.isEmpty()) << r.fuera.join(", ").toStdString();
  EXPECT_TRUE(bool(collections::Ganchos().ImpresionSobrePla));
}

// The traffic desk's add button and its searches' Colocate open the case-file
// form itself, never the stand-in; the desk waits while the form is open.
TEST(Aperturas, LaMesaDeTraficoAbreElFormularioDeExpedientes) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  ASSERT_TRUE(p.AbreEmpresa());
  Recorrido r(p.msg);
  FrmIniExp* mesa = FrmIniExp::Abre();
  espera();
  ASSERT_TRUE(mesa);
  mesa->MuestraVista(1);
  bool abierto = false, mesaEspera = false;
  r.entrada("FrmIniExp.TnBotAna", [&] {
    mesa->Nuevo();
    espera();
    abierto = casefiles::frmExpeS::Instancia() != nullptr;
    mesaEspera = !mesa->window()->isEnabled() || !mesa->parentWidget()->isEnabled();
  });
  EXPECT_TRUE(abierto);
  EXPECT_TRUE(mesaEspera);
  EXPECT_TRUE(mesa->parentWidget()->isEnabled());
  abierto = false;
  r.entrada("FrmIniExp.Colocate", [&] {
    FrmIniExp::Ganchos().Colocate(1);
    espera();
    abierto = casefiles::frmExpeS::Instancia() != nullptr;
  });
  EXPECT_TRUE(abierto);
  for (const QString& v : r.provisionales) EXPECT_FALSE(v.endsWith(" -> frmExpeS")) << v.toStdString();
  EXPECT_TRUE(r.falsas.isEmpty()) << r.falsas.join("\n").toStdString();
  EXPECT_TRUE(r.detras.isEmpty()) << r.detras.join("\n").toStdString();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(mesa->parentWidget())) sub->close();
  espera();
}

// The platform export desk opens from the traffic desk's "Enviar", from
// option 1 of the options drop-down of the case-file form and of the classic
// case-file window (and from "mnuSIGA", walked with that window's menu):
// the desk itself, or the presenter's window when the company has no
// presenter; never the stand-in.
TEST(Aperturas, ElEscritorioDeLaPlataformaSeAbreDesdeSusEntradas) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  ASSERT_TRUE(p.AbreEmpresa());
  Recorrido r(p.msg);
  ModalesVistas vistas;
  int abiertas = 0;
  const auto cuenta = [&] {
    if (frmExpGest::Instancia() || vistas.nombres.contains("frmPres")) ++abiertas;
    vistas.nombres.removeAll("frmPres");
  };
  FrmIniExp* mesa = FrmIniExp::Abre();
  espera();
  ASSERT_TRUE(mesa);
  r.entrada("FrmIniExp.Enviar", [&] {
    mesa->Enviar();
    cuenta();
  });
  if (auto* sub = qobject_cast<QMdiSubWindow*>(mesa->parentWidget())) sub->close();
  espera();
  QPointer<casefiles::frmExpeS> f = casefiles::frmExpeS::Abre();
  espera();
  ASSERT_TRUE(f);
  f->txtExpediente->setText("1");
  r.entrada("frmExpeS.TnOpciones 1", [&] {
    f->Editor().OpcionElegida(1);
    cuenta();
  });
  if (f) f->close();
  espera();
  QPointer<casefiles::Frmexpe> w = casefiles::Frmexpe::Abre("G", false);
  espera();
  ASSERT_TRUE(w);
  w->txtExpediente->setText("1");
  r.entrada("Frmexpe.TnOpciones 1", [&] {
    w->Editor().OpcionElegida(1);
    cuenta();
  });
  EXPECT_EQ(abiertas, 3);
  for (const QString& v : r.provisionales) EXPECT_FALSE(v.endsWith("-> frmExpGest")) << v.toStdString();
  EXPECT_TRUE(r.falsas.isEmpty()) << r.falsas.join("\n").toStdString();
  if (w) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
    else w->close();
  }
  espera();
}

// A plate change in the running program: the document folder of the
// vehicle's case file takes the new plate, and the classic case-file window
// that shows that case file reloads it.
TEST(Aperturas, UnCambioDeMatriculaRenombraLasCarpetasYRefrescaFrmexpe) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  ASSERT_TRUE(p.AbreEmpresa());
  db::Connection& bd = MMain::ConexionBDEmpresa();
  bd.execute("INSERT INTO Clientes (Cli_cod, Cli_nif, Cli_cola) VALUES (901, '30000000A', 1)");
  bd.execute("INSERT INTO Referen (Ref_cod, Ref_mar) VALUES ('1234ABC', 'SEAT')");
  bd.execute("INSERT INTO Expedien (Exp_num, Exp_des, Exp_est, Exp_TipoE, Exp_age, Exp_cli, Exp_clic, Exp_ref) "
             "VALUES (9001, 'TRANSFERENCIA', 1, 'G', 901, 901, 901, '1234ABC')");
  const QString col = ComunF12::CarpetaColaborador(MMain::CifEmpresa, "30000000A");
  const QString nombre = ComunF12::NombreCliente("901");
  const QString vieja = col + "/" + ComunF12::NombreCarpetaExpediente(9001, "TRANSFERENCIA", "1234ABC", nombre);
  const QString nueva = col + "/" + ComunF12::NombreCarpetaExpediente(9001, "TRANSFERENCIA", "5678DEF", nombre);
  ASSERT_TRUE(QDir().mkpath(vieja));
  QFile(vieja + "/permiso.pdf").open(QIODevice::WriteOnly);
  QPointer<casefiles::Frmexpe> w = casefiles::Frmexpe::Abre("G", true);
  espera();
  ASSERT_TRUE(w);
  w->Colocate(9001);
  espera();
  ASSERT_EQ(w->txtMatricula->text().trimmed(), "1234ABC");
  QString matricula = "1234ABC";
  ASSERT_TRUE(MComVta::CambiaMatricula(matricula, "5678DEF"));
  espera();
  EXPECT_EQ(matricula, "5678DEF");
  EXPECT_FALSE(QFileInfo::exists(vieja));
  EXPECT_TRUE(QFileInfo::exists(nueva + "/permiso.pdf")) << nueva.toStdString();
  EXPECT_EQ(w->txtMatricula->text().trimmed(), "5678DEF");
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
    sub->close();
  else
    w->close();
  espera();
}

namespace {

// The case-file windows' entries that hand a value back, in the running
// program: the plate's vehicle import (F12, filled by the traffic side) and
// the invoice-data dialog of the invoicing are the real windows, never the
// stand-in; left, they hand back nothing and Tag "0".
TEST(Aperturas, LasVentanasDeExpedientesQueDevuelvenUnValor) {
  casefiles::AperturasExpedientes().ConResultado.clear();
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  ASSERT_TRUE(p.AbreEmpresa());
  const auto antes = p.msg.asked().size();
  QStringList abiertas;
  QTimer mira;
  mira.setInterval(5);
  QObject::connect(&mira, &QTimer::timeout, [&] {
    QWidget* m = QApplication::activeModalWidget();
    if (!m) return;
    abiertas << m->objectName();
    if (auto* d = qobject_cast<QDialog*>(m)) {
      if (auto* salir = d->findChild<QPushButton*>(d->objectName() == "frmImpVeh" ? "cmdSalir" : "CmdSalir"))
        salir->click();
      else
        d->reject();
    }
  });
  mira.start();
  EXPECT_TRUE(casefiles::AbreVentanaResultado("frmImpVeh").toString().isEmpty());
  espera();
  const QVariantMap f = casefiles::AbreVentanaResultado("frmFactExpe", {{"Nser", QStringLiteral("01")}}).toMap();
  espera();
  mira.stop();
  EXPECT_EQ(f.value("Tag").toString(), "0");
  EXPECT_EQ(abiertas, (QStringList{"frmImpVeh", "frmFactExpe"}));
  EXPECT_EQ(p.msg.asked().size(), antes) << p.msg.last().text.toStdString();  // no stand-in
}

}  // namespace
// The default concepts in the running program: "Cargar Conceptos" (cmdCargar)
// of the classic case-file window and of the case-file form, and the lines
// control's own button open the choice window frmInsConceptos through the
// lines record's entry, never a stand-in.
TEST(Aperturas, CargarConceptosAbreLaEleccionDeConceptos) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  ASSERT_TRUE(p.AbreEmpresa());
  db::Connection& bd = MMain::ConexionBDEmpresa();
  bd.execute("INSERT INTO Conceexp (Cexp_cod, Cexp_des, CExp_Imp, CExp_Tasa, Cexp_Iva, Cexp_Fact) "
             "VALUES (9901, 'CONCEPTO DE PRUEBA', 12.5, 0, 21, 'S')");
  bd.execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (99, 'GESTION DE PRUEBA', 1)");
  bd.execute("INSERT INTO GestAux (Ges_cod, ges_lin, Ges_Doc, Ges_Conce) VALUES (99, 1, 'DOC', 9901)");
  bd.execute("INSERT INTO Expedien (Exp_num, Exp_est, Exp_TipoE, Exp_ges) VALUES (99001, 0, 'G', 99)");
  QStringList abiertas;
  QTimer mira;
  mira.setInterval(10);
  QObject::connect(&mira, &QTimer::timeout, [&] {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !m->isVisible()) return;
    abiertas << m->objectName();
    if (auto* b = m->findChild<QPushButton*>("Cmdaceptar"); b && m->objectName() == "frmInsConceptos") b->click();
    else if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
  });
  mira.start();
  Recorrido r(p.msg);
  casefiles::AbreVentana("Frmexpe", {{"TExpediente", "G"}, {"PantaSiga", true}});
  espera();
  QPointer<casefiles::Frmexpe> w = casefiles::Frmexpe::Instancia();
  ASSERT_TRUE(w);
  w->txtExpediente->setText("99001");
  tecla(w->txtExpediente, Qt::Key_Return);
  espera();
  ASSERT_TRUE(w->cmdCargar->isVisible());
  r.entrada("Frmexpe.cmdCargar", [&] { w->cmdCargar->click(); });
  EXPECT_EQ(abiertas, QStringList{"frmInsConceptos"});
  EXPECT_EQ(bd.query("SELECT COUNT(*) FROM linexp WHERE Exp_num = 99001 AND Lin_lcon = 9901")->value(0).toInt(), 1);
  // The lines control of the case files opens the same window.
  abiertas.clear();
  r.entrada("DetExp.cmdCargar", [&] {
    casefiles::DetExp d;
    std::int32_t n = 99001;
    d.CargarDatos(n, false);
    d.logica().CargarConceptosGestion();
  });
  EXPECT_EQ(abiertas.value(0), "frmInsConceptos");
  if (w) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
    else w->close();
  }
  espera();
  // The traffic desk's case-file form: its own "Cargar Conceptos".
  bd.execute("DELETE FROM linexp WHERE Exp_num = 99001");
  abiertas.clear();
  casefiles::AbreVentana("frmExpeS", {{"NExpe", 99001}}, false);
  espera();
  QPointer<casefiles::frmExpeS> f = casefiles::frmExpeS::Instancia();
  ASSERT_TRUE(f);
  ASSERT_TRUE(f->cmdCargar->isVisible());
  r.entrada("frmExpeS.cmdCargar", [&] { Q_EMIT f->cmdCargar->Click(); });
  EXPECT_EQ(abiertas, QStringList{"frmInsConceptos"});
  EXPECT_EQ(bd.query("SELECT COUNT(*) FROM linexp WHERE Exp_num = 99001 AND Lin_lcon = 9901")->value(0).toInt(), 1);
  EXPECT_EQ(f->Gexp->filas(), 1);
  if (f) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget())) sub->close();
    else f->close();
  }
  espera();
  EXPECT_TRUE(r.provisionales.isEmpty()) << r.provisionales.join("\n").toStdString();
  EXPECT_TRUE(r.fuera.isEmpty()) << r.fuera.join("\n").toStdString();
  if (w) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
    else w->close();
  }
  espera();
}

namespace {

// The case-file client card's "Gen &List" shows the client listing modally,
// in front of the modal card.
TEST(Aperturas, ElListadoDeLaFichaDeClientesEsModal) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  ASSERT_TRUE(p.AbreEmpresa());
  QStringList modales;
  QTimer mira;
  mira.setInterval(20);
  QObject::connect(&mira, &QTimer::timeout, [&] {
    if (QWidget* m = QApplication::activeModalWidget()) {
      modales << QString::fromLatin1(m->metaObject()->className());
      if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
      else m->close();
    }
  });
  mira.start();
  parties::CliExpLogica::Ventanas().frmListCli();
  mira.stop();
  EXPECT_TRUE(modales.contains("frmListCli")) << modales.join(",").toStdString();
  espera();
}

}  // namespace
// The document button of a transfer case file, in the classic case-file
// window and in the case-file form: the transfer document itself opens (no
// stand-in) and, left, its total to pay goes to the line of the company's
// transfer-fees concept, stored once the user confirms the line; the traffic
// desk's view 4 opens it too.
TEST(Aperturas, ElDocumentoDeUnaTransferenciaAbreSuVentanaYSuTotalLlegaALasTasas) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  ASSERT_TRUE(p.AbreEmpresa());
  db::Connection& bd = MMain::ConexionBDEmpresa();
  bd.execute("INSERT INTO Conceexp (Cexp_cod, Cexp_des, CExp_Imp, CExp_Tasa, Cexp_Iva, Cexp_Fact) "
             "VALUES (9902, 'TASAS TRANSFERENCIA', 0, 0, 0, 'S')");
  MMain::ConexionPrincipal().execute("DELETE FROM Config WHERE Con_Emp = ?", {MMain::CodEmpresa});
  MMain::ConexionPrincipal().execute("INSERT INTO Config (Con_Emp, Con_Emple, Con_TTrans, Con_TMatri, Con_Hono, "
                                     "Con_Hono2) VALUES (?, 0, 9902, 0, 0, 0)",
                                     {MMain::CodEmpresa});
  bd.execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (98, 'TRANSFERENCIA', 1)");
  const int cliente = bd.query("SELECT MIN(Cli_cod) FROM Clientes")->value(0).toInt();
  for (int n : {99002, 99003})
    bd.execute("INSERT INTO Expedien (Exp_num, Exp_est, Exp_TipoE, Exp_ges, Exp_ref, Exp_cli, Exp_age, Exp_clic, "
               "Exp_fag, Exp_CAviso, Exp_ini) VALUES (?, 0, 'G', 98, '1234BCD', ?, ?, ?, 'N', 0, ?)",
               {n, cliente, cliente, cliente, QDateTime(QDate::currentDate(), QTime(0, 0))});
  bd.execute("UPDATE Clientes SET Cli_cola = 1 WHERE Cli_cod = ?", {cliente});
  bd.execute("INSERT INTO Referen (Ref_cod, Ref_VTasa, Ref_mat) VALUES ('1234BCD', 10000.00, ?)",
             {QDateTime(QDate(2018, 3, 15), QTime(0, 0))});
  QStringList abiertas;
  QTimer mira;
  mira.setInterval(10);
  QObject::connect(&mira, &QTimer::timeout, [&] {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !m->isVisible()) return;
    abiertas << m->objectName();
    if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
  });
  mira.start();
  Recorrido r(p.msg);
  auto tasas = [&](int n) {
    auto rs = bd.query("SELECT Lin_tasa FROM linexp WHERE Exp_num = ? AND Lin_lcon = 9902", {n});
    return rs->eof() ? -1.0 : rs->value(0).toDouble();
  };

  casefiles::AbreVentana("Frmexpe", {{"TExpediente", "G"}, {"PantaSiga", true}});
  espera();
  QPointer<casefiles::Frmexpe> w = casefiles::Frmexpe::Instancia();
  ASSERT_TRUE(w);
  w->txtExpediente->setText("99002");
  tecla(w->txtExpediente, Qt::Key_Return);
  espera();
  r.entrada("Frmexpe.F5", [&] { tecla(w, Qt::Key_F5); });
  EXPECT_EQ(abiertas, QStringList{"frmDocTrans"});
  // The fee waits in the entry frame until the user confirms the line.
  EXPECT_DOUBLE_EQ(tasas(99002), -1.0);
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->Editor().GrabaLinea());
  w->Editor().ModoLinea("B");
  EXPECT_DOUBLE_EQ(tasas(99002), 800.00);
  if (w) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
    else w->close();
  }
  espera();

  abiertas.clear();
  casefiles::AbreVentana("frmExpeS", {{"NExpe", 99003}}, false);
  espera();
  QPointer<casefiles::frmExpeS> f = casefiles::frmExpeS::Instancia();
  ASSERT_TRUE(f);
  r.entrada("frmExpeS.F5", [&] { tecla(f, Qt::Key_F5); });
  EXPECT_EQ(abiertas, QStringList{"frmDocTrans"});
  // The fee waits in the entry frame until the user confirms the line.
  EXPECT_DOUBLE_EQ(tasas(99003), -1.0);
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->Editor().GrabaLinea());
  f->Editor().ModoLinea("B");
  EXPECT_DOUBLE_EQ(tasas(99003), 800.00);
  if (f) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget())) sub->close();
    else f->close();
  }
  espera();

  // The traffic desk's view 4, "Editar" on a transfer.
  abiertas.clear();
  FrmIniExp* mesa = FrmIniExp::Abre();
  espera();
  ASSERT_TRUE(mesa);
  mesa->MuestraVista(4);
  mesa->Cmbimp->setCurrentIndex(mesa->Cmbimp->findText("1", Qt::MatchStartsWith));
  mesa->CargaVista(4);
  espera();
  ASSERT_TRUE(mesa->HayRegistros());
  r.entrada("FrmIniExp.Editar", [&] { mesa->Editar(); });
  EXPECT_EQ(abiertas, QStringList{"frmDocTrans"});
  mira.stop();
  EXPECT_TRUE(r.provisionales.isEmpty()) << r.provisionales.join("\n").toStdString();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(mesa->parentWidget())) sub->close();
  else mesa->close();
  espera();
}

// The client window's "Extracto" with the accounting program "O": the
// statement opens on the "O" books, for the person's account there (by tax
// number), without the accounting years of the "C" books: what it lists is
// the "O" books' entry, not the "C" books'.
TEST(Aperturas, ElExtractoDelClienteConProgramaOSaleDeSusLibros) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  ASSERT_TRUE(p.AbreEmpresa());
  db::Connection& bd = MMain::ConexionBDEmpresa();
  auto cli = bd.query("SELECT Cli_cod, Cli_Nif, Cli_ccta FROM Clientes WHERE Cli_Nif <> '' ORDER BY Cli_cod");
  ASSERT_FALSE(cli->eof());
  const int cliente = cli->value(0).toInt();
  const QString nif = cli->value(1).toString().trimmed(), cuentaC = cli->value(2).toString().trimmed();
  cli.reset();
  const int empresaConta = MMain::EmpresaConta;
  ASSERT_GT(empresaConta, 0);
  // The "C" books hold an entry of the card's account; the "O" books one of
  // the person's account there.
  db::pooled(MMain::CadenaConexionContabilidad(empresaConta, MMain::NomServidor, "D", "C"))
      .execute("INSERT INTO Diario (ejer, dia_asien, dia_lin, dia_fecha, dia_cuent, Dia_debe, Dia_haber, dia_descr) "
               "VALUES (2021, 1, 1, ?, ?, 10.25, 0, 'LIBROS C')",
               {QDateTime(QDate(2021, 3, 1), QTime()), cuentaC});
  // The "O" books on the office's server, as the accounting program keeps them.
  const QString conta = MMain::CadenaConexionContabilidad(empresaConta, MMain::NomServidor, "D", "O");
  {
    db::Connection servidor(MMain::PrefijoAutenticacion("N") + "Data Source=" + MMain::NomServidor);
    servidor.createCatalog("TNBRELT" + QString::number(empresaConta));
    db::Connection c(conta);
    db::Transaction t(c);
    testing_support::ejecutaScript(c, "data/catalogs/contabilidad.sql");
    t.commit();
  }
  db::pooled(conta).execute("INSERT INTO Mayor (may_cuenta, may_titulo, may_nif) VALUES ('43000777', 'CLIENTE O', ?)",
                            {nif});
  db::pooled(conta).execute(
      "INSERT INTO Diario (ejer, dia_asien, dia_lin, dia_fecha, dia_cuent, Dia_debe, Dia_haber, dia_descr) "
      "VALUES (2021, 7, 1, ?, '43000777', 121.55, 0, 'LIBROS O')",
      {QDateTime(QDate(2021, 4, 15), QTime())});
  const QString programa = MMain::AplicacionConta;
  MMain::AplicacionConta = "O";
  QString cuenta, conexion;
  bool natural = true;
  QStringList conceptos;
  QTimer modales;
  modales.setInterval(20);
  bool dentro = false;
  QObject::connect(&modales, &QTimer::timeout, [&] {
    QWidget* m = QApplication::activeModalWidget();
    if (auto* x = dynamic_cast<FrmExtracto*>(m)) {
      cuenta = x->Logica().Cuenta;
      natural = x->Logica().EjercicioNaturalConta;
      conexion = MMain::ConexionConta;
      for (const auto& f : x->Logica().Filas) conceptos << f.concepto.trimmed();
      x->done(0);
    } else if (auto* c = dynamic_cast<parties::FrmcliFac*>(m); c && !dentro) {
      // Clicked from an event of its own, so that this timer goes on
      // answering the statement's window while the click waits on it.
      dentro = true;
      QTimer::singleShot(0, c, [&, c] {
        QPushButton* b = c->findChild<QPushButton*>("cmdExtracto");
        EXPECT_TRUE(b && b->isEnabled());
        if (b && b->isEnabled()) b->click();
        c->done(0);
      });
    } else if (auto* d = qobject_cast<QDialog*>(m); d && !dynamic_cast<parties::FrmcliFac*>(m)) {
      ADD_FAILURE() << "another window opened: " << d->objectName().toStdString();
      d->reject();
    }
  });
  modales.start();
  // A window that never comes back fails the test instead of holding it.
  QTimer reloj;
  reloj.setSingleShot(true);
  QObject::connect(&reloj, &QTimer::timeout, [] {
    ADD_FAILURE() << "the client window or its statement did not come back";
    for (QWidget* v : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(v)) d->done(0);
  });
  reloj.start(30000);
  Duderea::AbreVentana("FrmcliFac", {{"CodCli", cliente}}, true);
  reloj.stop();
  modales.stop();
  MMain::AplicacionConta = programa;
  EXPECT_EQ(cuenta, "43000777");
  EXPECT_FALSE(natural);
  EXPECT_TRUE(conexion.contains("TNBRELT", Qt::CaseInsensitive)) << conexion.toStdString();
  EXPECT_EQ(conceptos, QStringList{"LIBROS O"});
}

// The document button of a transport-card case file (kinds 6 and 10) opens
// the application of its model in the running program, not a stand-in: the
// first model for kind 6, the second for kind 10; a goods visa case file
// (kinds 7 and 8) opens the goods visa window, a private visa case file
// (kind 11) the private visa window; the first model's card and the goods
// visa, which preview their listings, declare the flag the preview clears
// (the second model and the private visa fill forms instead).
TEST(Aperturas, ElDocumentoDeUnaTarjetaDeTransporteAbreSuSolicitud) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  ASSERT_TRUE(p.AbreEmpresa());
  db::Connection& bd = MMain::ConexionBDEmpresa();
  bd.execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (96, 'TARJETA TRANSPORTE', 6)");
  bd.execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (97, 'TARJETA NUEVA', 10)");
  bd.execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (93, 'VISADO PUBLICO', 7)");
  bd.execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (94, 'VISADO PRIVADO', 8)");
  bd.execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (95, 'VISADO MPC', 11)");
  const int cliente = bd.query("SELECT MIN(Cli_cod) FROM Clientes")->value(0).toInt();
  bd.execute("UPDATE Clientes SET Cli_cola = 1 WHERE Cli_cod = ?", {cliente});
  for (const auto& [n, gestion] : {std::pair{99006, 96}, std::pair{99010, 97}, std::pair{99007, 93},
                                  std::pair{99008, 94}, std::pair{99011, 95}})
    bd.execute("INSERT INTO Expedien (Exp_num, Exp_est, Exp_TipoE, Exp_ges, Exp_ref, Exp_cli, Exp_age, Exp_clic, "
               "Exp_fag, Exp_CAviso, Exp_ini) VALUES (?, 0, 'G', ?, '1234BCD', ?, ?, ?, 'N', 0, ?)",
               {n, gestion, cliente, cliente, cliente, QDateTime(QDate::currentDate(), QTime(0, 0))});
  bd.execute("INSERT INTO Referen (Ref_cod, Ref_mar) VALUES ('1234BCD', 'PEGASO')");
  auto informe = std::make_shared<reports::Report>(reports::Definition::fromJson(
      R"j({"detail": {"height": 5, "elements": [{"type": "text", "x": 0, "y": 0, "width": 50, "height": 5, "text": "{N}"}]}})j"));
  std::vector<db::Column> columnas(1);
  columnas[0].name = QStringLiteral("N");
  informe->setRows(db::Recordset::fromRows(columnas, {{QVariant(1)}}));
  Recorrido r(p.msg);
  for (const auto& [expediente, clase] :
       {std::pair{99006, "Frmsoltar"}, std::pair{99010, "frmSoltarB"}, std::pair{99007, "frmSolVMer"},
        std::pair{99008, "frmSolVMer"}, std::pair{99011, "frmSolVisPriv"}}) {
    casefiles::AbreVentana("Frmexpe", {{"TExpediente", "G"}, {"PantaSiga", true}});
    espera();
    QPointer<casefiles::Frmexpe> w = casefiles::Frmexpe::Instancia();
    ASSERT_TRUE(w);
    w->txtExpediente->setText(QString::number(expediente));
    tecla(w->txtExpediente, Qt::Key_Return);
    espera();
    QStringList abiertas;
    r.entrada(QStringLiteral("Frmexpe.F5.%1").arg(expediente), [&] {
      tecla(w, Qt::Key_F5);
      espera();
      for (QWidget* v : QApplication::topLevelWidgets())
        if (v->isVisible() && v->windowFlags().testFlag(Qt::Window) && v->objectName() == QLatin1String(clase)) {
          abiertas << v->objectName();
          // Handed to the print preview as its listing's button hands it:
          // the preview opens and gives the window its flag back.
          if (v->objectName() == QLatin1String("Frmsoltar") || v->objectName() == QLatin1String("frmSolVMer")) {
            ASSERT_TRUE(v->property("Desactiva").isValid()) << clase;
            FrmLisCrN* vista = FrmLisCrN::Instancia();
            vista->FormPadre = v;
            vista->Crp = informe;
            v->setProperty("Desactiva", true);
            EXPECT_NO_THROW(vista->Imprime()) << clase;
            EXPECT_FALSE(v->property("Desactiva").toBool()) << clase;
            vista->close();
            espera();
            EXPECT_TRUE(v->property("Desactiva").toBool()) << clase;
          }
          v->hide();  // the next case file's window is looked for alone
        }
    });
    EXPECT_EQ(abiertas, QStringList{QString::fromLatin1(clase)});
    if (w) {
      if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
      else w->close();
    }
    espera();
  }
  EXPECT_TRUE(r.provisionales.isEmpty()) << r.provisionales.join("\n").toStdString();
  EXPECT_TRUE(r.fuera.isEmpty()) << r.fuera.join("\n").toStdString();
  EXPECT_TRUE(r.detras.isEmpty()) << r.detras.join("\n").toStdString();
}

// A transport card application tells the case-file window it was opened
// from its result when it closes; closed meanwhile, no case-file window is
// made for it.
TEST(Aperturas, LaSolicitudDeTarjetaAvisaASuExpedienteSinCrearlo) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  ASSERT_TRUE(p.AbreEmpresa());
  db::Connection& bd = MMain::ConexionBDEmpresa();
  bd.execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (96, 'TARJETA TRANSPORTE', 6)");
  const int cliente = bd.query("SELECT MIN(Cli_cod) FROM Clientes")->value(0).toInt();
  bd.execute("UPDATE Clientes SET Cli_cola = 1 WHERE Cli_cod = ?", {cliente});
  bd.execute("INSERT INTO Expedien (Exp_num, Exp_est, Exp_TipoE, Exp_ges, Exp_ref, Exp_cli, Exp_age, Exp_clic, "
             "Exp_fag, Exp_CAviso, Exp_ini) VALUES (99006, 0, 'G', 96, '1234BCD', ?, ?, ?, 'N', 0, ?)",
             {cliente, cliente, cliente, QDateTime(QDate::currentDate(), QTime(0, 0))});
  bd.execute("INSERT INTO Referen (Ref_cod, Ref_mar) VALUES ('1234BCD', 'PEGASO')");
  auto solicitud = [] {
    for (QWidget* v : QApplication::topLevelWidgets())
      if (v->isVisible() && v->objectName() == QLatin1String("Frmsoltar")) return dynamic_cast<VentanaTarjeta*>(v);
    return static_cast<VentanaTarjeta*>(nullptr);
  };
  auto abreExpediente = [] {
    casefiles::AbreVentana("Frmexpe", {{"TExpediente", "G"}, {"PantaSiga", true}});
    espera();
    QPointer<casefiles::Frmexpe> w = casefiles::Frmexpe::Instancia();
    if (!w) return w;
    w->txtExpediente->setText(QStringLiteral("99006"));
    tecla(w->txtExpediente, Qt::Key_Return);
    espera();
    tecla(w, Qt::Key_F5);
    espera();
    return w;
  };
  auto cierra = [](QWidget* w) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
    else w->close();
    espera();
  };
  QPointer<casefiles::Frmexpe> w = abreExpediente();
  ASSERT_TRUE(w);
  QPointer<VentanaTarjeta> s = solicitud();
  ASSERT_TRUE(s);
  s->Grabar();
  s->Salir();
  espera();
  EXPECT_EQ(bd.query("SELECT exp_tipodoc FROM Expedien WHERE Exp_num = 99006")->value(0).toInt(), 6);

  bd.execute("UPDATE Expedien SET exp_tipodoc = 0 WHERE Exp_num = 99006");
  s = solicitud();
  EXPECT_FALSE(s);
  w = abreExpediente();
  ASSERT_TRUE(w);
  s = solicitud();
  ASSERT_TRUE(s);
  cierra(w);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(casefiles::Frmexpe::Instancia());
  s->Salir();
  espera();
  EXPECT_FALSE(casefiles::Frmexpe::Instancia());
  EXPECT_FALSE(casefiles::frmExpeS::Instancia());
}

// The document button of a registration case file, in the classic case-file
// window, in the case-file form and in the traffic desk's view 4: the
// registration document itself opens (no stand-in) and, saved, its amount to
// pay to the tax agency goes to the line of the company's registration-fees
// concept, stored once the user confirms the line.
TEST(Aperturas, ElDocumentoDeUnaMatriculacionAbreSuVentanaYSuImporteLlegaALasTasas) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  ASSERT_TRUE(p.AbreEmpresa());
  db::Connection& bd = MMain::ConexionBDEmpresa();
  bd.execute("INSERT INTO Conceexp (Cexp_cod, Cexp_des, CExp_Imp, CExp_Tasa, Cexp_Iva, Cexp_Fact) "
             "VALUES (9903, 'TASAS MATRICULACION', 0, 0, 0, 'S')");
  MMain::ConexionPrincipal().execute("DELETE FROM Config WHERE Con_Emp = ?", {MMain::CodEmpresa});
  MMain::ConexionPrincipal().execute("INSERT INTO Config (Con_Emp, Con_Emple, Con_TTrans, Con_TMatri, Con_Hono, "
                                     "Con_Hono2) VALUES (?, 0, 0, 9903, 0, 0)",
                                     {MMain::CodEmpresa});
  bd.execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (97, 'MATRICULACION', 3)");
  const int cliente = bd.query("SELECT MIN(Cli_cod) FROM Clientes")->value(0).toInt();
  for (int n : {99102, 99103, 99104})
    bd.execute("INSERT INTO Expedien (Exp_num, Exp_est, Exp_TipoE, Exp_ges, Exp_ref, Exp_cli, Exp_age, Exp_clic, "
               "Exp_fag, Exp_CAviso, Exp_ini) VALUES (?, 0, 'G', 97, '5678CDF', ?, ?, ?, 'N', 0, ?)",
               {n, cliente, cliente, cliente, QDateTime(QDate::currentDate(), QTime(0, 0))});
  bd.execute("UPDATE Clientes SET Cli_cola = 1 WHERE Cli_cod = ?", {cliente});
  bd.execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_Valor) VALUES ('5678CDF', 'SEAT', 20000.00)");
  QStringList abiertas;
  QTimer mira;
  mira.setInterval(10);
  QObject::connect(&mira, &QTimer::timeout, [&] {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !m->isVisible()) return;
    abiertas << m->objectName();
    // The registration document is filled and saved: 20000.00 at 12.00 %.
    if (auto* doc = qobject_cast<frmDocMat*>(m)) {
      doc->logica().Provincia = [](const QString&, QString& jefatura) {
        jefatura = "OURENSE";
        return QString("32");
      };
      doc->txtBImpo->setValue(20000.00);
      doc->txtGravamen->setValue(12.00);
      if (doc->Graba()) return;
    }
    if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
  });
  mira.start();
  Recorrido r(p.msg);
  auto tasas = [&](int n) {
    auto rs = bd.query("SELECT Lin_tasa FROM linexp WHERE Exp_num = ? AND Lin_lcon = 9903", {n});
    return rs->eof() ? -1.0 : rs->value(0).toDouble();
  };

  casefiles::AbreVentana("Frmexpe", {{"TExpediente", "G"}, {"PantaSiga", true}});
  espera();
  QPointer<casefiles::Frmexpe> w = casefiles::Frmexpe::Instancia();
  ASSERT_TRUE(w);
  w->txtExpediente->setText("99102");
  tecla(w->txtExpediente, Qt::Key_Return);
  espera();
  r.entrada("Frmexpe.F5", [&] { tecla(w, Qt::Key_F5); });
  EXPECT_EQ(abiertas, QStringList{"frmDocMat"});
  // The fee waits in the entry frame until the user confirms the line.
  EXPECT_DOUBLE_EQ(tasas(99102), -1.0);
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->Editor().GrabaLinea());
  w->Editor().ModoLinea("B");
  EXPECT_DOUBLE_EQ(tasas(99102), 2400.00);
  EXPECT_EQ(bd.query("SELECT COUNT(*) FROM DocMat WHERE Mat_Exp = 99102")->value(0).toInt(), 1);
  if (w) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
    else w->close();
  }
  espera();

  abiertas.clear();
  casefiles::AbreVentana("frmExpeS", {{"NExpe", 99103}}, false);
  espera();
  QPointer<casefiles::frmExpeS> f = casefiles::frmExpeS::Instancia();
  ASSERT_TRUE(f);
  r.entrada("frmExpeS.F5", [&] { tecla(f, Qt::Key_F5); });
  EXPECT_EQ(abiertas, QStringList{"frmDocMat"});
  // The fee waits in the entry frame until the user confirms the line.
  EXPECT_DOUBLE_EQ(tasas(99103), -1.0);
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->Editor().GrabaLinea());
  f->Editor().ModoLinea("B");
  EXPECT_DOUBLE_EQ(tasas(99103), 2400.00);
  if (f) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget())) sub->close();
    else f->close();
  }
  espera();

  // The traffic desk's view 4, "Editar" on a registration.
  abiertas.clear();
  FrmIniExp* mesa = FrmIniExp::Abre();
  espera();
  ASSERT_TRUE(mesa);
  mesa->MuestraVista(4);
  mesa->Cmbimp->setCurrentIndex(mesa->Cmbimp->findText("3", Qt::MatchStartsWith));
  mesa->CargaVista(4);
  espera();
  ASSERT_TRUE(mesa->HayRegistros());
  auto cierra = [](QWidget* w) {
    if (!w) return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
    else w->close();
    espera();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  r.entrada("FrmIniExp.Editar", [&] { mesa->Editar(); });
  if (Mutilidades::Desarrollo()) {
    // A development build: the registration case window, not the document.
    EXPECT_TRUE(abiertas.isEmpty()) << abiertas.join(",").toStdString();
    EXPECT_TRUE(frmGestMat::Instancia());
    cierra(frmGestMat::Instancia());
  } else {
    EXPECT_EQ(abiertas, QStringList{"frmDocMat"});
  }
  mira.stop();
  // The create button only in a development build.
  EXPECT_EQ(mesa->TnBotCrear->isHidden(), !Mutilidades::Desarrollo());
  cierra(mesa);

  // A development run (whatever the build): the desk offers the create
  // button, and both it and "Editar" on a registration open the
  // registration case window.
  const bool desarrollo = Mutilidades::SinAccion();
  EXPECT_EQ(desarrollo, Mutilidades::Desarrollo());  // the build's own setting
  Mutilidades::SinAccion() = true;
  mesa = FrmIniExp::Abre();
  espera();
  ASSERT_TRUE(mesa);
  EXPECT_FALSE(mesa->TnBotCrear->isHidden());
  r.entrada("FrmIniExp.TnBotCrear", [&] { mesa->TnBotCrear->Click(); });
  QPointer<frmGestMat> g = frmGestMat::Instancia();
  ASSERT_TRUE(g);
  EXPECT_TRUE(g->logica().Nuevo);
  EXPECT_EQ(g->logica().TipoTramite, 3);
  cierra(g);
  EXPECT_FALSE(frmGestMat::Instancia());
  mesa->MuestraVista(4);
  mesa->Cmbimp->setCurrentIndex(mesa->Cmbimp->findText("3", Qt::MatchStartsWith));
  mesa->CargaVista(4);
  espera();
  ASSERT_TRUE(mesa->HayRegistros());
  abiertas.clear();
  r.entrada("FrmIniExp.Editar (desarrollo)", [&] { mesa->Editar(); });
  EXPECT_TRUE(abiertas.isEmpty());
  g = frmGestMat::Instancia();
  ASSERT_TRUE(g);
  EXPECT_FALSE(g->logica().Nuevo);
  EXPECT_GE(g->logica().Expediente, 99102);
  cierra(g);
  Mutilidades::SinAccion() = desarrollo;
  EXPECT_TRUE(r.provisionales.isEmpty()) << r.provisionales.join("\n").toStdString();
  cierra(mesa);
}

// The document button of the other procedure kinds (extension, de-registration,
// duplicate, data request, the requests and the miscellaneous procedures), in
// the classic case-file window and in the case-file form, and the traffic
// desk's view 4 for the kinds it offers: each opens its own window, no
// stand-in.
TEST(Aperturas, ElDocumentoDeCadaGestionAbreSuVentana) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  ASSERT_TRUE(p.AbreEmpresa());
  db::Connection& bd = MMain::ConexionBDEmpresa();
  const int cliente = bd.query("SELECT MIN(Cli_cod) FROM Clientes")->value(0).toInt();
  bd.execute("UPDATE Clientes SET Cli_cola = 1 WHERE Cli_cod = ?", {cliente});
  bd.execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo, Ref_mat) VALUES ('1234BCD', 'SEAT', 'IBIZA', ?)",
             {QDateTime(QDate(2018, 3, 15), QTime(0, 0))});
  const std::vector<std::pair<int, QString>> tipos = {
      {2, "frmDocProrroga"}, {4, "frmDocBaja"},     {5, "frmDocDupli"},    {9, "FrmSolDatos"},
      {12, "frmDocVar"},     {13, "frmDocVar"},     {14, "frmDocVar"},     {15, "frmDocTramites"},
      {16, "frmDocTramites"}, {17, "frmDocTramites"}, {18, "frmDocTramites"}, {19, "frmDocTramites"}};
  for (const auto& [tipo, clase] : tipos) {
    bd.execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (?, ?, ?)",
               {100 + tipo, "GESTION " + QString::number(tipo), tipo});
    bd.execute("INSERT INTO Expedien (Exp_num, Exp_est, Exp_TipoE, Exp_ges, Exp_ref, Exp_cli, Exp_age, Exp_clic, "
               "Exp_fag, Exp_CAviso, Exp_ini) VALUES (?, 0, 'G', ?, '1234BCD', ?, ?, ?, 'N', 0, ?)",
               {99100 + tipo, 100 + tipo, cliente, cliente, cliente, QDateTime(QDate::currentDate(), QTime(0, 0))});
  }
  QStringList abiertas;
  QTimer mira;
  mira.setInterval(10);
  QObject::connect(&mira, &QTimer::timeout, [&] {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !m->isVisible()) return;
    abiertas << m->objectName();
    if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
  });
  mira.start();
  Recorrido r(p.msg);

  casefiles::AbreVentana("Frmexpe", {{"TExpediente", "G"}, {"PantaSiga", true}});
  espera();
  QPointer<casefiles::Frmexpe> w = casefiles::Frmexpe::Instancia();
  ASSERT_TRUE(w);
  for (const auto& [tipo, clase] : tipos) {
    abiertas.clear();
    w->txtExpediente->setText(QString::number(99100 + tipo));
    tecla(w->txtExpediente, Qt::Key_Return);
    espera();
    r.entrada("Frmexpe.F5 " + QString::number(tipo), [&] { tecla(w, Qt::Key_F5); });
    EXPECT_EQ(abiertas, QStringList{clase}) << tipo;
  }
  if (w) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
    else w->close();
  }
  espera();

  for (const auto& [tipo, clase] : tipos) {
    abiertas.clear();
    casefiles::AbreVentana("frmExpeS", {{"NExpe", 99100 + tipo}}, false);
    espera();
    QPointer<casefiles::frmExpeS> f = casefiles::frmExpeS::Instancia();
    ASSERT_TRUE(f);
    r.entrada("frmExpeS.F5 " + QString::number(tipo), [&] { tecla(f, Qt::Key_F5); });
    EXPECT_EQ(abiertas, QStringList{clase}) << tipo;
    if (f) {
      if (auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget())) sub->close();
      else f->close();
    }
    espera();
    // The next case file opens in a window of its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    espera();
    ASSERT_FALSE(casefiles::frmExpeS::Instancia()) << tipo;
  }

  // The desk lists a data request with the traffic office it names.
  bd.execute("INSERT INTO DocSolDat (Sol_Exp, Sol_CodJef, Sol_PrimDat, Sol_SegDat) VALUES (99109, '27', '0', '1234BCD')");
  FrmIniExp* mesa = FrmIniExp::Abre();
  espera();
  ASSERT_TRUE(mesa);
  mesa->MuestraVista(4);
  for (const auto& [tipo, clase] : tipos) {
    const int i = mesa->Cmbimp->findText(QString::number(tipo) + ".", Qt::MatchStartsWith);
    if (i < 0) continue;  // a kind the desk does not list
    abiertas.clear();
    mesa->Cmbimp->setCurrentIndex(i);
    mesa->CargaVista(4);
    espera();
    ASSERT_TRUE(mesa->HayRegistros()) << tipo;
    r.entrada("FrmIniExp.Editar " + QString::number(tipo), [&] { mesa->Editar(); });
    EXPECT_EQ(abiertas, QStringList{clase}) << tipo;
  }
  mira.stop();
  EXPECT_TRUE(r.provisionales.isEmpty()) << r.provisionales.join("\n").toStdString();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(mesa->parentWidget())) sub->close();
  else mesa->close();
  espera();
}

// The address window's button 3 and F12 in the running program open the
// address purge window and the deactivation grid, not stand-ins.
TEST(Aperturas, LaDepuracionDeDireccionesDesdeLaVentanaDeDirecciones) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  ASSERT_TRUE(p.AbreEmpresa());
  ModalesVistas vistas;
  QStringList& abiertas = vistas.nombres;
  Recorrido r(p.msg);
  r.entrada("frmDirFac.Purga", [] { parties::frmDirFacLogica::Ventanas().frmPurgaNif(); });
  r.entrada("frmDirFac.F12", [] { parties::frmDirFacLogica::Ventanas().frmDepuraNif(); });
  EXPECT_TRUE(r.provisionales.isEmpty()) << r.provisionales.join(", ").toStdString();
  EXPECT_TRUE(abiertas.contains("frmPurgaNif")) << abiertas.join(",").toStdString();
  EXPECT_TRUE(abiertas.contains("frmDepuraNif")) << abiertas.join(",").toStdString();

  // "Depurar Duplicados" of the purge window: the clean-up in tax-number mode.
  QStringList modos;
  QTimer mira;
  mira.setInterval(5);
  QObject::connect(&mira, &QTimer::timeout, [&] {
    if (auto* f = qobject_cast<FrmDepNif*>(QApplication::activeModalWidget()))
      if (!modos.contains(f->windowTitle())) modos << f->windowTitle();
  });
  mira.start();
  abiertas.clear();
  r.entrada("frmPurgaNif.cmdDepurar", [] { frmPurgaNif::Depurar()(); });
  mira.stop();
  EXPECT_TRUE(r.provisionales.isEmpty()) << r.provisionales.join(", ").toStdString();
  EXPECT_EQ(abiertas, QStringList{"FrmDepNif"});
  EXPECT_EQ(modos, QStringList{"Depurar Nif"});
}

// The rate changes of the company chooser and the client utilities of the
// invoice window open the maintenance windows in the running program.
TEST(Aperturas, LosCambiosEntreEmpresasYDeClientesAbrenSusVentanas) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  ModalesVistas vistas;
  QStringList& abiertas = vistas.nombres;
  Recorrido r(p.msg);
  r.entrada("FElegirEmpresa.mnuActIVA", [] { FElegirEmpresa::Aperturas()["frmActualizaIVA"](); });
  r.entrada("FElegirEmpresa.mnuActIGIC", [] { FElegirEmpresa::Aperturas()["frmActIVA"](); });
  r.entrada("FElegirEmpresa.mnuActRet", [] { FElegirEmpresa::Aperturas()["frmActualizaReten"](); });
  EXPECT_EQ(abiertas, (QStringList{"frmActualizaIVA", "frmActIVA", "frmActualizaReten"}));
  ASSERT_TRUE(p.AbreEmpresa());
  abiertas.clear();
  for (const char* v : {"frmImpEmpresa", "frmActSeries"})
    r.entrada(QString("Frmduderea.") + v, [v] { Duderea::AperturasMenu().Registradas[v]({}, true); });
  EXPECT_EQ(abiertas, (QStringList{"frmImpEmpresa", "frmActSeries"}));
  // Modeless, one window.
  bool cret = false;
  r.entrada("Frmduderea.mnugescli", [&] {
    Duderea::AperturasMenu().Registradas["Frmcret"]({{"Clitab", true}}, false);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "Frmcret" && w->isVisible()) cret = true;
  });
  EXPECT_TRUE(cret);
  EXPECT_TRUE(r.provisionales.isEmpty()) << r.provisionales.join(", ").toStdString();
}

// Form 620 in the running program: "mnuMod620" of the classic case-file
// window's menu and of the desk (its routine hook) reach it through
// RutComu::AbreModelo620, option 5 of the case-file window's options through
// the same opener with its case file; each opens the real window.
TEST(Aperturas, ElModelo620SeAbreDesdeElMenuElEscritorioYLaOpcion) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  ASSERT_TRUE(p.AbreEmpresa());
  auto abierta = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "frmMod620" && w->isVisible()) return w;
    return static_cast<QWidget*>(nullptr);
  };
  auto cierra = [&] {
    if (QWidget* w = abierta()) w->close();
    espera();
  };
  // The company's presenter, without which the window sends the user to the
  // presenter's window instead; any modal window shown is closed and kept.
  MMain::ConexionPrincipal().execute("DELETE FROM Repres WHERE rep_emp = ?", {MMain::CodEmpresa});
  MMain::ConexionPrincipal().execute(
      "INSERT INTO Repres (rep_emp, Rep_cif, Rep_Nom, rep_NProf, rep_NomProf) VALUES (?, '33333333P', "
      "'GESTORIA PRUEBA', 123, 'GESTORIA PRUEBA')",
      {MMain::CodEmpresa});
  // A transfer case file presented today, for option 5.
  db::Connection& bd = MMain::ConexionBDEmpresa();
  const int cliente = bd.query("SELECT MIN(Cli_cod) FROM Clientes")->value(0).toInt();
  const QDateTime hoy(QDate::currentDate(), QTime(0, 0));
  bd.execute("INSERT INTO Expedien (Exp_num, Exp_est, Exp_TipoE, Exp_ref, Exp_cli, Exp_age, Exp_clic, Exp_fag, "
             "Exp_CAviso, Exp_ini, Exp_FPres) VALUES (99620, 0, 'G', '1234BCD', ?, ?, ?, 'N', 0, ?, ?)",
             {cliente, cliente, cliente, hoy, hoy});
  bd.execute("INSERT INTO DocTrans (Trans_Exp, Trans_Ref, Trans_Fecha, Trans_FPres) VALUES (99620, '1234BCD', ?, ?)",
             {hoy, hoy});
  QStringList modales;
  QTimer mira;
  mira.setInterval(10);
  QObject::connect(&mira, &QTimer::timeout, [&] {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !m->isVisible()) return;
    modales << m->objectName();
    if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
  });
  mira.start();
  p.msg.clear();
  casefiles::AbreVentana("Frmexpe", {{"TExpediente", "G"}, {"PantaSiga", true}});
  espera();
  QPointer<casefiles::Frmexpe> f = casefiles::Frmexpe::Instancia();
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->MenuLogica().Ejecuta("mnuMod620"));
  espera();
  EXPECT_TRUE(abierta()) << "mnuMod620";
  cierra();
  ASSERT_TRUE(FrmIniExp::Ganchos().Rutina);
  FrmIniExp::Ganchos().Rutina("mnuMod620");
  espera();
  EXPECT_TRUE(abierta()) << "FrmIniExp mnuMod620";
  cierra();
  f->txtExpediente->setText("99620");
  tecla(f->txtExpediente, Qt::Key_Return);
  espera();
  f->Editor().OpcionElegida(5);
  espera();
  EXPECT_TRUE(abierta()) << "option 5 " << [&] {
    QStringList t;
    for (const auto& a : p.msg.asked()) t << a.text;
    return t.join(" | ").toStdString();
  }();
  cierra();
  if (f) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget())) sub->close();
    else f->close();
  }
  espera();
  EXPECT_EQ(modales, QStringList()) << modales.join(",").toStdString();
  for (const auto& a : p.msg.asked()) EXPECT_TRUE(VentanaDelProvisional(a.text).isEmpty()) << a.text.toStdString();
}

// Forms 06 and 05 and the two sale-contract windows in the running program:
// "mnuMod06", "mnuMod05" and "mnuCompVta" of the classic case-file window's
// menu and of the desk's, and options 3, 2 and 6 of the case-file window's
// options for a registration case file presented today; each opens the real
// window, never a stand-in.
TEST(Aperturas, LosModelos06Y05YLosContratosSeAbrenDesdeSusEntradas) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  ASSERT_TRUE(p.AbreEmpresa());
  auto abierta = [](const QString& nombre) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == nombre && w->isVisible()) return w;
    if (Frmini1* m = Frmini1::Instancia())
      for (QMdiSubWindow* s : m->Mdi()->subWindowList())
        if (s->widget() && s->widget()->objectName() == nombre && s->isVisible()) return s->widget();
    return static_cast<QWidget*>(nullptr);
  };
  auto cierra = [&](const QString& nombre) {
    if (QWidget* w = abierta(nombre)) {
      if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
      else w->close();
    }
    espera();
  };
  // A registration case file presented today, with its exemption key.
  db::Connection& bd = MMain::ConexionBDEmpresa();
  const int cliente = bd.query("SELECT MIN(Cli_cod) FROM Clientes")->value(0).toInt();
  const QDateTime hoy(QDate::currentDate(), QTime(0, 0));
  bd.execute("INSERT INTO Expedien (Exp_num, Exp_est, Exp_TipoE, Exp_ref, Exp_cli, Exp_age, Exp_clic, Exp_fag, "
             "Exp_CAviso, Exp_ini, Exp_FPres) VALUES (99606, 0, 'G', '6060BCD', ?, ?, ?, 'N', 0, ?, ?)",
             {cliente, cliente, cliente, hoy, hoy});
  bd.execute("INSERT INTO DocMat (Mat_Exp, Mat_Ref, Mat_Fecha, Mat_FPres, Mat_ClaveF) VALUES (99606, '6060BCD', ?, ?, "
             "'E1')",
             {hoy, hoy});
  QStringList modales;
  QTimer mira;
  mira.setInterval(10);
  QObject::connect(&mira, &QTimer::timeout, [&] {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !m->isVisible()) return;
    modales << m->objectName();
    if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
  });
  mira.start();
  p.msg.clear();
  const std::vector<std::pair<const char*, const char*>> menu{
      {"mnuMod06", "frmMod06"}, {"mnuMod05", "frmMod06"}, {"mnuCompVta", "FrmListV"}};
  casefiles::AbreVentana("Frmexpe", {{"TExpediente", "G"}, {"PantaSiga", true}});
  espera();
  QPointer<casefiles::Frmexpe> f = casefiles::Frmexpe::Instancia();
  ASSERT_TRUE(f);
  for (const auto& [entrada, ventana] : menu) {
    EXPECT_TRUE(f->MenuLogica().Ejecuta(entrada)) << entrada;
    espera();
    EXPECT_TRUE(abierta(ventana)) << "Frmexpe " << entrada;
    cierra(ventana);
  }
  FrmIniExp* mesa = FrmIniExp::Abre();
  espera();
  ASSERT_TRUE(mesa);
  QList<QAction*> hojas;
  accionesHoja(mesa->Menu->actions(), hojas);
  for (const auto& [entrada, ventana] : menu) {
    QAction* a = nullptr;
    for (QAction* h : hojas)
      if (h->objectName() == entrada) a = h;
    ASSERT_TRUE(a) << entrada;
    a->trigger();
    espera();
    EXPECT_TRUE(abierta(ventana)) << "FrmIniExp " << entrada;
    cierra(ventana);
  }
  if (auto* sub = qobject_cast<QMdiSubWindow*>(mesa->parentWidget())) sub->close();
  espera();
  f->txtExpediente->setText("99606");
  tecla(f->txtExpediente, Qt::Key_Return);
  espera();
  auto mensajes = [&] {
    QStringList t;
    for (const auto& a : p.msg.asked()) t << a.text;
    return t.join(" | ").toStdString();
  };
  for (const auto& [opcion, ventana] :
       std::vector<std::pair<int, const char*>>{{3, "frmMod06"}, {2, "frmMod06"}, {6, "frmLisCV"}}) {
    f->Editor().OpcionElegida(opcion);
    espera();
    EXPECT_TRUE(abierta(ventana)) << "option " << opcion << " " << mensajes();
    cierra(ventana);
  }
  if (f) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget())) sub->close();
    else f->close();
  }
  espera();
  EXPECT_EQ(modales, QStringList()) << modales.join(",").toStdString();
  for (const auto& a : p.msg.asked()) EXPECT_TRUE(VentanaDelProvisional(a.text).isEmpty()) << a.text.toStdString();
}

// A company whose data the activations refuse (no bank, no series, no
// client): the client window opened from the delivery-note window says why
// and gives control back to its caller, and so does every window the
// invoice window's menus open; none is left hidden with its loop waiting.
TEST(Aperturas, LasVentanasQueSeNieganAlAbrirDevuelvenElControl) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  ASSERT_TRUE(p.AbreEmpresa());
  MMain::ConexionPrincipal().execute("DELETE FROM BancosE");
  MMain::ConexionPrincipal().execute("DELETE FROM Series");
  MMain::ConexionBDEmpresa().execute("DELETE FROM Clientes");
  Recorrido r(p.msg);
  const Albaranes::DestinoMenu cliente = Albaranes::DestinoMenuAlbaran("mnuCli", "A", "C");
  ASSERT_EQ(cliente.ventana, "FrmcliFac");
  const std::size_t antes = p.msg.asked().size();
  bool volvio = false;
  r.entrada("FrmAlbaran1.mnuCli", [&] {
    Duderea::AperturasMenu().Registradas.value(cliente.ventana)(cliente.propiedades, cliente.modal);
    volvio = true;
  }, false);
  EXPECT_TRUE(volvio);
  QStringList dichos;
  for (std::size_t i = antes; i < p.msg.asked().size(); ++i) dichos << p.msg.asked()[i].text;
  EXPECT_TRUE(dichos.contains("No hay creado ningún banco para la empresa, debe crear antes los bancos"))
      << dichos.join(" | ").toStdString();
  const auto& registradas = Duderea::AperturasMenu().Registradas;
  for (auto it = registradas.cbegin(); it != registradas.cend(); ++it) {
    const auto abre = it.value();
    if (abre) r.entrada("Frmduderea." + it.key(), [abre] { abre({}, true); }, false);
  }
  EXPECT_FALSE(QApplication::activeModalWidget());
}

// The walks below run last: they open and close every window of the menus,
// and the windows kept between openings stay as they leave them.
// Every entry of a menu bar's drop-downs picked by clicks as the user picks
// it (title, then entry; a submenu's entries through their submenu); what it
// opened left as the user leaves it (a modal window or a message by Esc, a
// window by closing it); then its title and the next one clicked again must
// drop their menus at the first click, and the window under the bar must
// not have moved meanwhile. Each problem "window: entry: what".
struct MenusTrasCadaEntrada {
  QStringList fallos;
  int entradas = 0;
  QString nombre;
  QPoint posicion;
  QTimer t;
  bool dentro = false;
  QWidget* principal = nullptr;

  MenusTrasCadaEntrada() {
    t.setInterval(30);
    QObject::connect(&t, &QTimer::timeout, [this] {
      QWidget* m = QApplication::activeModalWidget();
      if (!m || dentro) return;
      // Hidden yet modal (closed by its activation before its loop ran):
      // named, and shown again so that Esc ends that loop.
      if (!m->isVisible()) {
        fallos << nombre + ": " + m->objectName() + " left hidden with its loop waiting";
        m->show();
      }
      dentro = true;
      if (principal && principal->pos() != posicion)
        fallos << QStringLiteral("%1: the main window moved from %2,%3 to %4,%5 while %6 was open")
                      .arg(nombre)
                      .arg(posicion.x())
                      .arg(posicion.y())
                      .arg(principal->pos().x())
                      .arg(principal->pos().y())
                      .arg(m->objectName());
      testing_support::PantallazoReal("menus_" + QString(nombre).replace(QRegularExpression("[^A-Za-z0-9_]+"), "_"));
      testing_support::teclaUsuario(m, "Escape", Qt::Key_Escape);
      testing_support::esperaHasta([&] { return QApplication::activeModalWidget() != m || !m->isVisible(); },
                                   testing_support::EnPantallaReal() && !qobject_cast<MsgFrm*>(m) ? 3000 : 0);
      // A window that Esc does not leave is closed as a last resort (a
      // question's buttons are its only answers).
      if (QApplication::activeModalWidget() == m && m->isVisible()) {
        if (!qobject_cast<MsgFrm*>(m)) fallos << nombre + ": Esc does not leave " + m->objectName();
        if (auto* d = qobject_cast<QDialog*>(m))
          d->reject();
        else
          m->close();
      }
      dentro = false;
    });
    t.start();
  }

  static QString ruta(QMenuBar* barra, QAction* a, QList<QMenu*>& menus) {
    for (QObject* o = a->parent(); o; o = o->parent()) {
      auto* m = qobject_cast<QMenu*>(o);
      if (!m) break;
      menus.prepend(m);
    }
    // Actions whose parent is the bar's window: the menus that hold them.
    if (menus.isEmpty())
      for (QMenu* m : barra->findChildren<QMenu*>())
        if (m->actions().contains(a)) {
          QMenu* x = m;
          while (x) {
            menus.prepend(x);
            QMenu* padre = nullptr;
            for (QMenu* y : barra->findChildren<QMenu*>())
              if (y->actions().contains(x->menuAction())) padre = y;
            x = padre;
          }
          break;
        }
    return menus.isEmpty() ? QString() : menus.first()->objectName();
  }

  void recorre(const QString& donde, QMenuBar* barra, const QStringList& fuera) {
    principal = Frmini1::Instancia();
    QList<QAction*> hojas;
    accionesHoja(barra->actions(), hojas);
    QList<QMenu*> titulos;
    // The titles the bar shows (a narrow screen puts the last ones in the
    // bar's extension).
    for (QAction* a : barra->actions())
      if (a->menu() && a->isVisible() && !barra->actionGeometry(a).isEmpty() &&
          barra->rect().contains(barra->actionGeometry(a)))
        titulos << a->menu();
    for (QAction* a : hojas) {
      if (!a->isVisible() || !a->isEnabled() || fuera.contains(a->objectName())) continue;
      QList<QMenu*> menus;
      ruta(barra, a, menus);
      if (menus.isEmpty() || !titulos.contains(menus.first()) ||
          std::any_of(menus.begin(), menus.end(), [](QMenu* m) { return !m->menuAction()->isVisible(); }))
        continue;
      nombre = donde + ": " + a->objectName();
      ++entradas;
      testing_support::activaVentana(barra);
      posicion = principal ? principal->pos() : QPoint();
      QList<QPointer<QWidget>> previas;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) previas << w;
      QList<QPointer<QMdiSubWindow>> hijas;
      if (principal)
        for (QMdiSubWindow* s : Frmini1::Instancia()->Mdi()->subWindowList()) hijas << s;
      // Title, submenus, entry.
      QMenu* titulo = menus.first();
      qint64 desde = testing_support::AntesDeEntrada();
      bool llego = testing_support::clicUsuario(barra, barra->actionGeometry(titulo->menuAction()).center());
      bool abierto = testing_support::esperaHasta([&] { return titulo->isVisible(); });
      for (int i = 1; abierto && i < menus.size(); ++i) {
        desde = testing_support::AntesDeEntrada();
        llego = testing_support::clicUsuario(menus[i - 1], menus[i - 1]->actionGeometry(menus[i]->menuAction()).center());
        // Qt's test events give no pointer over the entry: the submenu by
        // its key.
        if (!menus[i]->isVisible() && !testing_support::EnPantallaReal()) {
          menus[i - 1]->setActiveAction(menus[i]->menuAction());
          QTest::keyClick(menus[i - 1], Qt::Key_Right);
          espera();
        }
        abierto = testing_support::esperaHasta([&] { return menus[i]->isVisible(); },
                                               testing_support::EnPantallaReal() ? 5000 : 0);
      }
      if (!abierto) {
        fallos << nombre + ": its menu did not drop down to pick it" + testing_support::PorQue(llego, desde);
        if (QWidget* p = QApplication::activePopupWidget()) p->close();
        testing_support::esperaReal();
        continue;
      }
      // The entry picked: its menus close as the release triggers it (what
      // it opened has run by then, a modal window's loop included).
      desde = testing_support::AntesDeEntrada();
      const QPointer<QMenu> ultimo(menus.last());
      llego = testing_support::clicUsuario(menus.last(), menus.last()->actionGeometry(a).center());
      if (!testing_support::esperaHasta([&] { return !ultimo || !ultimo->isVisible(); },
                                        testing_support::EnPantallaReal() ? 5000 : 0))
        fallos << nombre + ": its menu stays open after the click on it" + testing_support::PorQue(llego, desde);
      // What it opened without stopping, closed.
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !previas.contains(w) && !qobject_cast<QMenu*>(w)) w->close();
      if (principal)
        for (QMdiSubWindow* s : Frmini1::Instancia()->Mdi()->subWindowList())
          if (!hijas.contains(s)) s->close();
      testing_support::esperaReal();
      if (!barra->window()->isVisible()) {
        fallos << nombre + ": the window of the menu closed";
        return;
      }
      testing_support::activaVentana(barra);
      const int i = titulos.indexOf(titulo);
      QString porque;
      for (QMenu* m : {titulo, titulos[(i + 1) % titulos.size()]})
        if (!CaeAlPulsar(barra, m, &porque))
          fallos << nombre + ": " + m->objectName() + " does not drop down at the first click after it" + porque;
    }
  }
};

// The program's own message windows installed for one test, and the test
// program's presenter back after it: the tests after it in the same process
// answer their boxes by script, never a real window that waits for a user.
struct PresentadorDelPrograma {
  PresentadorDelPrograma() : previo(seam::setPresenter(nullptr)) { ui::installPresenter(); }
  ~PresentadorDelPrograma() { seam::setPresenter(previo); }
  PresentadorDelPrograma(const PresentadorDelPrograma&) = delete;
  PresentadorDelPrograma& operator=(const PresentadorDelPrograma&) = delete;
  seam::Presenter previo;
};

TEST(Aperturas, CadaMenuCaeAlPrimerClicTrasCadaEntrada) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  p.principal->showMaximized();
  Frmduderea* f = p.AbreEmpresa();
  ASSERT_TRUE(f);
  // The program's own message windows, as the user meets them (the test
  // program's own again after this test).
  const PresentadorDelPrograma presentador;
  MenusTrasCadaEntrada r;
  r.recorre("Frmduderea", f->findChild<QMenuBar*>("MenuDuderea"), {"mnusalir"});
  FrmIniExp* mesa = FrmIniExp::Abre();
  espera();
  ASSERT_TRUE(mesa && mesa->Menu);
  // Leaving the desk or the program, the update run, the employee change
  // and the help PDF are no windows.
  r.recorre("FrmIniExp", mesa->Menu, {"mnugsal", "mnuFac", "mnuAct", "mnuCambEmpleado", "Mnuaycon"});
  EXPECT_GE(r.entradas, 40);
  EXPECT_TRUE(r.fallos.isEmpty()) << r.fallos.size() << " problems\n" << r.fallos.join("\n").toStdString();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(mesa->parentWidget())) sub->close();
  espera();
}

// The toolbar's "Salir" of every window with a toolbar that the company
// chooser's, the invoice window's and the traffic desk's menus open, clicked
// once while a box of the window has the keyboard (put there by a click): the
// window closes, and its width did not change meanwhile. A window's exit that
// first leaves what the user opened (its line entry, a filter typed into, a
// panel) is its rule; a filter bar it showed by itself is not. In the cash
// books a filter typed into is left first by that click, the second one
// leaves the window. Each problem "entry -> window: what".
struct SalirTrasCadaEntrada {
  QStringList fallos;
  QStringList probadas;  // "entry -> window"
  QString entrada;
  QList<QPointer<QWidget>> vistas;  // the windows met, tested or not
  QList<QWidget*> enPrueba;
  std::function<void()> trasCada;  // run after each entry
  QTimer t;

  SalirTrasCadaEntrada() {
    t.setInterval(30);
    QObject::connect(&t, &QTimer::timeout, [this] {
      QWidget* m = QApplication::activeModalWidget();
      if (!m || enPrueba.contains(m)) return;
      // Hidden yet modal (closed by its activation before its loop ran):
      // named, and shown again so that it can be left.
      if (!m->isVisible()) {
        fallos << entrada + ": " + m->objectName() + " left hidden with its loop waiting";
        m->show();
      }
      // A modal window opened by the entry: tested in its own loop.
      if (enPrueba.isEmpty() && !vistas.contains(m) && salirDe(m)) {
        prueba(m, false);
        return;
      }
      // Anything else (a question, a picker): left by Esc, else closed.
      if (enPrueba.isEmpty()) vistas << m;
      if (!enPrueba.isEmpty())
        fallos << entrada + " -> " + enPrueba.last()->objectName() + ": " + m->objectName() + " opened on the way";
      testing_support::teclaUsuario(m, "Escape", Qt::Key_Escape);
      testing_support::esperaHasta([&] { return QApplication::activeModalWidget() != m || !m->isVisible(); },
                                   testing_support::EnPantallaReal() && !qobject_cast<MsgFrm*>(m) ? 3000 : 0);
      if (QApplication::activeModalWidget() == m && m->isVisible()) {
        if (auto* d = qobject_cast<QDialog*>(m))
          d->reject();
        else
          m->close();
      }
    });
    t.start();
  }

  // The toolbar's exit button of the window, when it shows one.
  static QWidget* salirDe(QWidget* w) {
    for (TnTool* barra : w->findChildren<TnTool*>())
      if (QAction* a = barra->Boton(15))
        if (QWidget* b = barra->Tool()->widgetForAction(a); b && b->isVisible() && b->isEnabled()) return b;
    return nullptr;
  }

  // The first box of the window's own the user types into and a click can
  // put the keyboard in (not a grid's filter cell).
  static QWidget* cajaDe(QWidget* w, const char* nombre) {
    if (*nombre)
      if (auto* c = w->findChild<QWidget*>(nombre)) return c;
    for (QWidget* x : w->findChildren<QWidget*>()) {
      auto* e = qobject_cast<QLineEdit*>(x);
      if (!((e && !e->isReadOnly()) || qobject_cast<QAbstractSpinBox*>(x)) || !x->isVisible() || !x->isEnabled() ||
          !(x->focusPolicy() & Qt::ClickFocus) || qobject_cast<QAbstractSpinBox*>(x->parentWidget()) ||
          qobject_cast<QComboBox*>(x->parentWidget()))
        continue;
      bool enRejilla = false;
      for (QWidget* p = x->parentWidget(); p && p != w; p = p->parentWidget())
        if (p->inherits("ui::grid::TnGrid")) enRejilla = true;
      // The click lands on the box itself (not on another drawn over it).
      const QPoint punto = x->mapTo(w, QPoint(4, x->height() / 2));
      if (!enRejilla && w->childAt(punto) == x) return x;
    }
    return nullptr;
  }

  // Notes a width the window's frame takes while the window is shown (what
  // it does as it closes, the user does not see).
  struct Ancho : QObject {
    QWidget* marco = nullptr;
    int ancho = 0, otro = 0;
    bool cerrando = false;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Close || e->type() == QEvent::Hide) cerrando = true;
      if (!cerrando && o == marco && e->type() == QEvent::Resize && marco->width() != ancho) otro = marco->width();
      return false;
    }
  };

  // A click into its first box, then on "Salir" (with a filter typed into
  // first, where `tecleado`): closed at that click, as wide as it was.
  void prueba(QWidget* w, bool tecleado, const char* caja = "") {
    vistas << w;
    QWidget* salir = salirDe(w);
    if (!salir) {
      // One shown but out of sight (in the toolbar's extension) takes two
      // clicks.
      // One disabled with a window that holds it (the action itself
      // enabled) answers no click at all.
      for (TnTool* barra : w->findChildren<TnTool*>())
        if (barra->isVisible() && barra->Boton(15)->isVisible() && barra->Boton(15)->isEnabled()) {
          testing_support::PantallazoReal("salir_" + QString(entrada).replace(QRegularExpression("[^A-Za-z0-9_]+"), "_"));
          QWidget* b = barra->Tool()->widgetForAction(barra->Boton(15));
          QWidget* apagada = nullptr;
          for (QWidget* x = b; x && !apagada; x = x->parentWidget())
            if (x->testAttribute(Qt::WA_ForceDisabled)) apagada = x;
          if (apagada)
            fallos << entrada + " -> " + w->objectName() + ": Salir answers nothing, disabled with " +
                          ui::formularios::Nombre(apagada);
          else
            fallos << entrada + " -> " + w->objectName() +
                          QStringLiteral(": Salir is out of sight in the toolbar's extension (the toolbar %1 px of the "
                                         "%2 it needs, the window %3)")
                              .arg(barra->Tool()->width())
                              .arg(barra->Tool()->sizeHint().width())
                              .arg(w->width());
        }
      return;
    }
    enPrueba << w;
    const QString nombre = entrada + " -> " + w->objectName();
    probadas << nombre;
    QPointer<QWidget> v(w);
    QWidget* marco = qobject_cast<QMdiSubWindow*>(w->parentWidget()) ? w->parentWidget() : w->window();
    QPointer<QWidget> m(marco);
    testing_support::activaVentana(w);
    if (QWidget* cuadro = cajaDe(w, caja)) {
      const qint64 desde = testing_support::AntesDeEntrada();
      const bool llego = testing_support::clicUsuario(cuadro, QPoint(4, cuadro->height() / 2));
      if (!v) {
        fallos << nombre + ": closed by a click into " + cuadro->objectName();
        enPrueba.removeAll(w);
        return;
      }
      // Where the window moves the keyboard on from that box (the address's
      // own order), a box all the same.
      const auto enCaja = [&] {
        QWidget* foco = QApplication::focusWidget();
        return v && foco && w->isAncestorOf(foco) &&
               (qobject_cast<QLineEdit*>(foco) || qobject_cast<QAbstractSpinBox*>(foco) ||
                qobject_cast<QAbstractSpinBox*>(foco->parentWidget()));
      };
      if (!testing_support::esperaHasta(enCaja, testing_support::EnPantallaReal() ? 3000 : 0)) {
        QWidget* foco = QApplication::focusWidget();
        fallos << nombre + ": a click into " + cuadro->objectName() + " put the keyboard in no box of it (" +
                      (foco ? foco->objectName() : QStringLiteral("none")) + ")" + testing_support::PorQue(llego, desde);
      }
      if (!v) {
        enPrueba.removeAll(w);
        return;
      }
    }
    // The filter bars the window shows by itself (none the user opened yet).
    QStringList barras;
    for (auto* g : w->findChildren<ui::grid::TnGrid*>())
      if (g->isVisible() && g->FilterBar()) barras << g->objectName();
    Ancho ancho;
    ancho.marco = marco;
    ancho.ancho = marco->width();
    marco->installEventFilter(&ancho);
    w->installEventFilter(&ancho);
    testing_support::PantallazoReal("salir_" + QString(nombre).replace(QRegularExpression("[^A-Za-z0-9_]+"), "_"));
    QWidget* tecleo = tecleado ? QApplication::focusWidget() : nullptr;
    if (tecleado && !tecleo)
      fallos << nombre + ": no box had the keyboard to type a filter into (" +
                    (QApplication::activeWindow() ? QStringLiteral("another window active") : QStringLiteral("no window active")) +
                    ")";
    if (tecleo) {
      QTest::keyClick(tecleo, Qt::Key_End);
      QTest::keyClick(tecleo, Qt::Key_Backspace);
      QTest::keyClicks(tecleo, "7");
      const qint64 desde = testing_support::AntesDeEntrada();
      const bool llego = testing_support::clicUsuario(salir);
      // The first click leaves, the typed box's value whatever it is.
      if (!testing_support::esperaHasta([&] { return !v || !v->isVisible(); },
                                        testing_support::EnPantallaReal() ? 3000 : 0))
        fallos << nombre + ": still open after one click on Salir with a filter typed" +
                      testing_support::PorQue(llego, desde);
    }
    qint64 desde = 0;
    bool llego = true;
    if (v && v->isVisible()) {
      desde = testing_support::AntesDeEntrada();
      llego = testing_support::clicUsuario(salir);
      testing_support::esperaHasta([&] { return !v || !v->isVisible(); }, testing_support::EnPantallaReal() ? 3000 : 0,
                                   "the window closed by Salir");
    }
    if (v && v->isVisible()) {
      QString estado = testing_support::PorQue(llego, desde);
      if (QWidget* f = QApplication::focusWidget()) estado += ", the focus in " + f->objectName();
      if (!barras.isEmpty()) estado += ", the filter bar shown at opening in " + barras.join(", ");
      fallos << nombre + ": still open after one click on Salir" + estado;
    }
    if (m) m->removeEventFilter(&ancho);
    if (v) v->removeEventFilter(&ancho);
    if (ancho.otro) fallos << nombre + QStringLiteral(": its width went from %1 to %2").arg(ancho.ancho).arg(ancho.otro);
    if (v && v->isVisible()) v->close();
    if (m && m->isVisible() && qobject_cast<QMdiSubWindow*>(m)) m->close();
    testing_support::esperaReal();
    enPrueba.removeAll(w);
  }

  // Every visible, enabled entry of the bar but those of `fuera`, triggered;
  // each window it opened with a toolbar's "Salir", tested; the rest closed.
  void recorre(const QString& donde, QMenuBar* barra, const QStringList& fuera) {
    QList<QAction*> hojas;
    accionesHoja(barra->actions(), hojas);
    for (QAction* a : hojas) {
      if (!a->isVisible() || !a->isEnabled() || fuera.contains(a->objectName())) continue;
      bool oculto = false;
      for (QObject* o = a->parent(); o; o = o->parent())
        if (auto* m = qobject_cast<QMenu*>(o); m && !m->menuAction()->isVisible()) oculto = true;
      if (oculto) continue;
      entrada = donde + "." + a->objectName();
      QList<QPointer<QWidget>> previas;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) previas << w;
      QList<QPointer<QMdiSubWindow>> hijas;
      for (QMdiSubWindow* s : Frmini1::Instancia()->Mdi()->subWindowList()) hijas << s;
      a->trigger();
      testing_support::esperaReal();
      if (trasCada) trasCada();
      QList<QPointer<QWidget>> nuevas;
      for (QMdiSubWindow* s : Frmini1::Instancia()->Mdi()->subWindowList())
        if (!hijas.contains(s) && s->isVisible() && s->widget()) nuevas << s->widget();
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !previas.contains(w) && !qobject_cast<QMenu*>(w)) nuevas << w;
      for (const QPointer<QWidget>& w : nuevas)
        if (w && w->isVisible() && !vistas.contains(w)) prueba(w, false);
      for (const QPointer<QWidget>& w : nuevas)
        if (w && w->isVisible()) w->close();
      for (QMdiSubWindow* s : Frmini1::Instancia()->Mdi()->subWindowList())
        if (!hijas.contains(s)) s->close();
      testing_support::esperaReal();
      if (!barra->window()->isVisible()) {
        fallos << entrada + ": the window of the menu closed";
        return;
      }
      testing_support::activaVentana(barra);
    }
  }
};

TEST(Aperturas, ElSalirDeLaBarraActuaAlPrimerClicEnCadaVentana) {
  // As the program starts: its windows followed from their first show (the
  // window an opening disables is one of them) and its own message windows.
  const PresentadorDelPrograma presentador;
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  p.principal->showMaximized();
  // The offscreen platform's screen is smaller than the program's: the main
  // window as a 1280 x 800 desktop maximises it.
  if (!testing_support::EnPantallaReal()) {
    p.principal->showNormal();
    p.principal->setGeometry(ui::AreaPantalla(p.principal));
  }
  SalirTrasCadaEntrada r;
  // The company chooser's own windows first (the programs it starts are no
  // windows); the connection settings window loads the workstation's
  // settings even when left: the walk goes on with the office's server.
  {
    const QString servidor = MMain::NomServidor, inf = MMain::RutaInf, con = MMain::RutaCon;
    r.trasCada = [&] {
      MMain::NomServidor = servidor;
      MMain::RutaInf = inf;
      MMain::RutaCon = con;
    };
    r.recorre("FElegirEmpresa", FElegirEmpresa::Instancia()->findChild<QMenuBar*>(),
              {"mnuGestion", "mnuExpe", "mnuFact", "mnuGesDoc"});
    r.trasCada = {};
  }
  Frmduderea* f = p.AbreEmpresa();
  ASSERT_TRUE(f);
  // Client charges show their boxes over a row: a charge of the first client.
  const auto cli = MMain::ConexionBDEmpresa().query("SELECT MIN(Cli_cod) FROM Clientes");
  ASSERT_TRUE(cli && !cli->value(0).isNull());
  MMain::ConexionBDEmpresa().execute(
      "INSERT INTO CargosCli (Car_Lin, Car_Clicod, Car_CodCon, Car_DesCon, Car_Importe, Car_Dto, Car_IVA, Car_Reten, "
      "Car_Fecha, Car_Estado, Car_Sup, Car_Unid, CEmp, Car_DesLA, Ejer, Car_NFac, Car_SerFac, Car_EstadoAnt) VALUES "
      "(9001, ?, 1, 'HONORARIOS', 10.25, 0, 21, 'N', ?, 'S', 'N', 1, 0, '', '', '', '', 'S')",
      {cli->value(0), QDate::currentDate()});
  r.recorre("Frmduderea", f->findChild<QMenuBar*>("MenuDuderea"), {"mnusalir"});
  FrmIniExp* mesa = FrmIniExp::Abre();
  espera();
  ASSERT_TRUE(mesa && mesa->Menu);
  r.recorre("FrmIniExp", mesa->Menu, {"mnugsal", "mnuFac", "mnuAct", "mnuCambEmpleado", "Mnuaycon"});
  // A filter typed into in the cash books.
  for (const char* e : {"mnucage", "mnuCEmp"}) {
    QAction* a = nullptr;
    for (QMenu* m : mesa->Menu->findChildren<QMenu*>())
      for (QAction* x : m->actions())
        if (x->objectName() == QLatin1String(e)) a = x;
    ASSERT_TRUE(a) << e;
    r.entrada = QStringLiteral("FrmIniExp.%1, typed").arg(e);
    a->trigger();
    testing_support::esperaReal();
    QWidget* w = nullptr;
    for (QMdiSubWindow* s : Frmini1::Instancia()->Mdi()->subWindowList())
      if (s->isVisible() && s->widget() && SalirTrasCadaEntrada::salirDe(s->widget()) && s->widget() != mesa)
        w = s->widget();
    for (QWidget* x : QApplication::topLevelWidgets())
      if (x->isVisible() && SalirTrasCadaEntrada::salirDe(x) && x != mesa && x != f && x != p.principal) w = x;
    ASSERT_TRUE(w) << e;
    r.prueba(w, true, "txtFInicio");
  }
  for (const char* v : {"FrmCaja", "FrmCajaEmp", "frmCarCli", "FrmMantBic"})
    EXPECT_TRUE(r.probadas.filter(QRegularExpression(QStringLiteral("-> %1$").arg(v))).size() >= 1) << v;
  std::cout << r.probadas.size() << " windows with a toolbar's Salir\n";
  EXPECT_TRUE(r.fallos.isEmpty()) << r.fallos.size() << " problems\n" << r.fallos.join("\n").toStdString();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(mesa->parentWidget())) sub->close();
  espera();
}

// Both walks name a modal window its activation closed before its loop ran
// (hidden yet modal: its opener's exec() would never return), and go on.
TEST(Aperturas, LosRecorridosNombranUnaVentanaModalOculta) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  struct SeCierraAlAbrir : QDialog {
    void showEvent(QShowEvent* e) override {
      QDialog::showEvent(e);
      done(QDialog::Rejected);  // not through ui::CierraVentana
    }
  };
  QMainWindow w;
  auto* barra = new QMenuBar(&w);
  w.setMenuBar(barra);
  QMenu* menu = barra->addMenu("Ventanas");
  menu->setObjectName("mnuVentanas");
  QAction* a = menu->addAction("Oculta");
  a->setObjectName("mnuOculta");
  int vueltas = 0;
  QObject::connect(a, &QAction::triggered, [&] {
    SeCierraAlAbrir d;
    d.setObjectName("SeCierraAlAbrir");
    d.exec();
    ++vueltas;
  });
  w.show();
  espera();
  {
    MenusTrasCadaEntrada r;
    r.recorre("Prueba", barra, {});
    EXPECT_EQ(r.fallos.filter("SeCierraAlAbrir left hidden with its loop waiting").size(), 1) << r.fallos.join("\n").toStdString();
  }
  {
    SalirTrasCadaEntrada r;
    r.recorre("Prueba", barra, {});
    EXPECT_EQ(r.fallos.filter("SeCierraAlAbrir left hidden with its loop waiting").size(), 1) << r.fallos.join("\n").toStdString();
  }
  EXPECT_EQ(vueltas, 2);
}
