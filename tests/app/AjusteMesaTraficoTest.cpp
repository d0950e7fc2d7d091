// Every window a user reaches from the traffic desk, on a 1280 x 800 screen
// in the demo office as the installer lays it out, with a stored transfer
// case file (client, collaborator, vehicle) so that values are shown: the
// desk's five views, each leaf of its menu, its add and modify buttons in
// each view, its notices and platform buttons, and the case-file form's
// side links and the buttons beside its boxes, the invoice window on a
// stored invoice, its e-invoice desk and the main window's status bar; then
// every entry of the invoice window's menu table, of the main window's menus
// and of the delivery notes' menu bar, with their side links. Each
// window opened the way the program opens it shows every control inside the
// screen (inside the main window's area for its child windows) and inside
// what its scroll areas show across, its contents not squeezed, and no
// caption, heading or value cut; a screenshot of each. Each is checked
// again in the states a user meets: every button disabled and every label
// its code writes a state, a message or a posting error into holding the
// longest text that code writes there; the invoice window and each kind of
// delivery notes' window also after the company window closed over them and
// with a line being edited, its line boxes and totals in sight.

#include "app/Arranque.h"
#include "app/DudereaNueva.h"
#include "app/DudereaTecleada.h"
#include "support/Teclado.h"
#include "casefiles/Inicio.h"
#include "casefiles/desk/FrmIniExp.h"
#include "casefiles/classic/PanelLineasExpediente.h"
#include "casefiles/form/frmExpeS.h"
#include "invoicing/albaranes/FrmAlbaran1.h"
#include "invoicing/albaranes/MenuAlbaran.h"
#include "invoicing/window/AperturasDuderea.h"
#include "invoicing/window/FraDatos.h"
#include "invoicing/window/Frmduderea.h"
#include "invoicing/window/MenuDuderea.h"
#include "paths/Paths.h"
#include "startup/FElegirEmpresa.h"
#include "startup/Frmini1.h"
#include "startup/MMain.h"
#include "startup/OficinaPrueba.h"
#include "startup/Recientes.h"
#include "foundation/ComunF12.h"
#include "foundation/Estado.h"
#include "support/ScriptedMessages.h"
#include "support/EstadosVentana.h"
#include "support/PantallaReal.h"
#include "support/Teclado.h"
#include "support/TestDatabase.h"
#include "traffic/AjustePantalla.h"
#include "ui/controls/TnBotones.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/MsgFrm.h"
#include "ui/dialogs/Pantalla.h"
#include "ui/grid/TnGrid.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using testing_support::espera;
using testing_support::tecla;

const QRect kPantalla(0, 0, 1280, 800);

// A window of the program's own (not Qt's file or colour dialogs).
bool propia(const QWidget* w) {
  const QString c = QString::fromLatin1(w->metaObject()->className());
  return !c.startsWith('Q') || c == QLatin1String("QDialog") || c == QLatin1String("QWidget");
}

QString nombreVentana(const QWidget* w) {
  const QString c = QString::fromLatin1(w->metaObject()->className());
  return w->objectName().isEmpty() || w->objectName() == c ? c : c + "/" + w->objectName();
}

// Checks each window as it comes: a modal window once while it is shown
// (then it is cancelled), a window opened without stopping once the entry
// returned (then it is closed).
struct Revisor {
  QString donde;
  QStringList fallos;  // "entry -> window: problem"
  QStringList vistas;  // "entry -> window"
  QStringList nada;    // entries that opened no window
  QStringList largos;  // "entry -> window: label: long text" of the states tried
  QSet<const QObject*> hechas;
  QTimer t;
  int pantallazos = 0;

  Revisor() {
    t.setInterval(25);
    QObject::connect(&t, &QTimer::timeout, [this] {
      QWidget* m = QApplication::activeModalWidget();
      if (!m || !m->isVisible() || m == escapando) return;
      if (propia(m) && !hechas.contains(m)) {
        // On the real screen the window manager places, frames and
        // activates it first.
        testing_support::quedaActiva(m);
        revisa(m, kPantalla, m);
      }
      if (propia(m) && !qobject_cast<MsgFrm*>(m) && !saleConEscape(m)) return;
      if (auto* d = qobject_cast<QDialog*>(m))
        d->reject();
      else
        m->close();
    });
    t.start();
  }

  // Esc leaves the window as the user presses it (a message's own buttons
  // are its answers): true when it is still open.
  QWidget* escapando = nullptr;
  bool saleConEscape(QWidget* w) {
    // Windows that keep Esc for something else: the listing by state and the
    // envelopes do not act on it, and a new case file or person leaves its
    // entry through the record's own cancel first.
    static const QStringList otraCosa = {"Frmlexpest", "frmlSobExp"};
    if (otraCosa.contains(w->objectName()) || donde.endsWith("TnBotAna")) return true;
    QPointer<QWidget> v(w);
    escapando = w;
    // Qt's own key events, to the box with the keyboard (the X server's
    // would go to whichever window the desktop keeps the keyboard in).
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClick(foco && w->isAncestorOf(foco) ? foco : w, Qt::Key_Escape);
    testing_support::esperaHasta([&] { return !v || !v->isVisible(); }, testing_support::EnPantallaReal() ? 3000 : 0);
    escapando = nullptr;
    const bool abierta = v && v->isVisible();
    if (abierta) fallos << donde + " -> " + nombreVentana(w) + ": Esc no cierra la ventana";
    return abierta;
  }

  // `ventana` is what is checked; `marco` the window that holds it (itself,
  // or its MDI sub-window), kept inside `area`: as it opens, then with every
  // button disabled and every state and message label holding the longest
  // text its code shows there (the main window's status bar left as it is).
  void revisa(QWidget* ventana, const QRect& area, QWidget* marco) {
    hechas.insert(marco);
    const QString n = nombreVentana(ventana);
    const QString quien = donde + " -> " + n;
    vistas << quien;
    QString archivo = QString("trafico_" + donde + "_" + n).replace(QRegularExpression("[^A-Za-z0-9_]+"), "_");
    // On the real screen the window manager's answer to a size asked (the
    // main window grown to hold a child, a window grown to its layout) comes
    // back later: the check reads the window once it fits, a few seconds at
    // most (what never fits is told).
    const QPointer<QWidget> vigilada(ventana), suMarco(marco);
    const auto problemas = [&] {
      const qsizetype n = fallos.size();
      if (vigilada && suMarco) comprueba(ventana, area, marco, quien);
      const QStringList p = fallos.mid(n);
      fallos.resize(n);
      return p;
    };
    testing_support::esperaHasta([&] { return problemas().isEmpty(); }, testing_support::EnPantallaReal() ? 3000 : 0,
                                 "the window fits");
    if (ventana->grab().save(QCoreApplication::applicationDirPath() + "/" + archivo.left(100) + "_1280x800.png"))
      ++pantallazos;
    const qsizetype alAbrir = fallos.size();
    comprueba(ventana, area, marco, quien);
    const QStringList vistos = fallos.mid(alAbrir);
    QPointer<QWidget> v(ventana), m(marco);
    const QRect antes = marco->geometry();
    QPointer<QWidget> foco = QApplication::focusWidget();
    estados_ventana::Estados estados;
    estados.Pon(ventana, Frmini1::Instancia() ? Frmini1::Instancia()->statusBar() : nullptr);
    espera();
    // The layouts the long texts asked for, run, and the window manager's
    // answer to what they asked of the window's size back: no problem but
    // those it had as it opened, a few seconds at most.
    testing_support::esperaReal();
    testing_support::esperaHasta([&] {
      for (const QString& p : problemas())
        if (!vistos.contains(p)) return false;
      return true;
    }, testing_support::EnPantallaReal() ? 3000 : 0, "the window fits with its long texts");
    if (v && m) {
      const QString textos = estados.Textos().join("; ");
      for (const QString& t : estados.Textos()) largos << quien + ": " + t;
      ventana->grab().save(QCoreApplication::applicationDirPath() + "/" + archivo.left(92) + "_estados_1280x800.png");
      // What it shows so only: the problems it had as it opened are told once.
      const qsizetype previos = fallos.size();
      comprueba(ventana, area, marco, quien);
      QStringList nuevos = fallos.mid(previos);
      fallos.resize(previos);
      nuevos.removeIf([&vistos](const QString& x) { return vistos.contains(x); });
      for (const QString& x : nuevos) fallos << QString(x).insert(quien.size(), " [sin botones, textos largos]");
      if (!nuevos.isEmpty() && !textos.isEmpty()) fallos << quien + " [textos largos]: " + textos;
    }
    estados.Quita();
    if (foco && foco->isVisible()) foco->setFocus();
    espera();
    if (m && m->geometry() != antes) m->setGeometry(antes);
    espera();
  }

  void comprueba(QWidget* ventana, const QRect& area, QWidget* marco, const QString& quien) {
    const QRect g = marco->isWindow() ? ui::MarcoPrevisto(marco) : QRect(marco->mapToGlobal(QPoint(0, 0)), marco->size());
    if (!area.contains(g))
      fallos << QStringLiteral("%1: la ventana fuera de la pantalla (%2,%3 %4x%5)")
                    .arg(quien)
                    .arg(g.x())
                    .arg(g.y())
                    .arg(g.width())
                    .arg(g.height());
    const QSize minimo = ventana->minimumSizeHint();
    if (ventana->layout() && (minimo.width() > ventana->width() || minimo.height() > ventana->height()))
      fallos << QStringLiteral("%1: pide %2x%3 y tiene %4x%5")
                    .arg(quien)
                    .arg(minimo.width())
                    .arg(minimo.height())
                    .arg(ventana->width())
                    .arg(ventana->height());
    for (const QString& p : ajuste_pantalla::Problemas(ventana, area)) fallos << quien + ": " + p;
    // Every toolbar of the window, not only its top one, shows each of its
    // buttons: none held in the bar's extension ("»").
    for (QToolBar* b : ventana->findChildren<QToolBar*>()) {
      if (!b->isVisibleTo(ventana)) continue;
      for (QAction* a : b->actions()) {
        if (!a->isVisible() || a->isSeparator()) continue;
        QWidget* boton = b->widgetForAction(a);
        // A button shows its text, or only its icon and its tip; a bar held
        // in another, its name.
        QString texto = QString(a->text()).remove('&').trimmed();
        if (texto.isEmpty()) texto = a->toolTip().trimmed();
        if (texto.isEmpty() && boton) texto = boton->objectName();
        if (!boton || !boton->isVisibleTo(b))
          fallos << QStringLiteral("%1: \"%2\" de la barra %3 en su extensión (%4 de %5)")
                        .arg(quien, texto, ajuste_pantalla::nombre(b->parentWidget() ? b->parentWidget() : b))
                        .arg(b->width())
                        .arg(b->sizeHint().width());
      }
    }
  }

  // The part of the screen the main window's child windows are shown in.
  static QRect areaHijas() {
    QWidget* v = Frmini1::Instancia()->Mdi()->viewport();
    return QRect(v->mapToGlobal(QPoint(0, 0)), v->size()) & kPantalla;
  }

  void revisaHija(QMdiSubWindow* s, const QString& como = {}) {
    if (!s->widget()) return;
    const QString antes = donde;
    if (!como.isEmpty()) donde += " " + como;
    revisa(s->widget(), areaHijas(), s);
    donde = antes;
  }

  // Runs one entry, checks what it opened and closes it.
  void entrada(const QString& d, const std::function<void()>& pulsa) {
    donde = d;
    hechas.clear();  // a window kept between openings is checked each time
    const qsizetype vistasAntes = vistas.size();
    QList<QPointer<QWidget>> previas;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) previas << w;
    QList<QPointer<QMdiSubWindow>> hijas;
    for (QMdiSubWindow* s : Frmini1::Instancia()->Mdi()->subWindowList()) hijas << s;
    pulsa();
    // What it opened placed and activated (by the window manager on the
    // real screen): the last window or child window it opened active.
    testing_support::esperaHasta([&] {
      QWidget* activa = QApplication::activeWindow();
      QMdiSubWindow* ultima = nullptr;
      for (QMdiSubWindow* s : Frmini1::Instancia()->Mdi()->subWindowList())
        if (!hijas.contains(s) && s->isVisible()) ultima = s;
      if (ultima) return activa == Frmini1::Instancia() && Frmini1::Instancia()->Mdi()->activeSubWindow() == ultima;
      bool hay = false;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !previas.contains(w) && !qobject_cast<QMenu*>(w) && propia(w)) {
          if (w == activa) return true;
          hay = true;
        }
      return !hay;
    }, testing_support::EnPantallaReal() ? 3000 : 0);
    QList<QPointer<QWidget>> nuevas;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && !previas.contains(w) && !qobject_cast<QMenu*>(w) && propia(w)) nuevas << w;
    QList<QPointer<QMdiSubWindow>> nuevasHijas;
    for (QMdiSubWindow* s : Frmini1::Instancia()->Mdi()->subWindowList())
      if (!hijas.contains(s) && s->isVisible()) nuevasHijas << s;
    for (const QPointer<QWidget>& w : nuevas)
      if (w && !hechas.contains(w)) revisa(w, kPantalla, w);
    for (const QPointer<QMdiSubWindow>& s : nuevasHijas)
      if (s && !hechas.contains(s)) revisaHija(s);
    if (vistas.size() == vistasAntes) nada << d;
    for (const QPointer<QWidget>& w : nuevas)
      if (w && saleConEscape(w)) w->close();
    for (const QPointer<QMdiSubWindow>& s : nuevasHijas)
      if (s && s->widget()) {
        Frmini1::Instancia()->Mdi()->setActiveSubWindow(s);
        if (s->widget()->focusWidget()) s->widget()->focusWidget()->setFocus();
        if (saleConEscape(s->widget()) && s) s->close();
      } else if (s) {
        s->close();
      }
    espera();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    espera();
  }
};

void clic(QWidget* w) {
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

// The leaf actions of a menu bar, in menu order; with `ocultas` those the
// installation hides too (shown by another: a distributor's, one with
// tickets).
void accionesHoja(const QList<QAction*>& acciones, QList<QAction*>& hojas, bool ocultas = false) {
  for (QAction* a : acciones) {
    if (a->isSeparator() || (!a->isVisible() && !ocultas)) continue;
    if (a->menu())
      accionesHoja(a->menu()->actions(), hojas, ocultas);
    else if (!a->objectName().isEmpty())
      hojas << a;
  }
}

// The windows the opener tables open (the menu table's, which the desk and
// the invoice window open theirs by name through, and the case files' own,
// the case-file form's), noted as they open while it lives.
struct TablaAnotada {
  using Tabla = decltype(Duderea::AperturasMenu().Registradas);
  QStringList abiertas;
  Tabla menus = Duderea::AperturasMenu().Registradas;
  Tabla expedientes = casefiles::AperturasExpedientes().Registradas;
  TablaAnotada() {
    for (Tabla* t : {&Duderea::AperturasMenu().Registradas, &casefiles::AperturasExpedientes().Registradas})
      for (auto it = t->begin(); it != t->end(); ++it)
        it.value() = [this, nombre = it.key(), abre = it.value()](const Duderea::Propiedades& p, bool modal) {
          abiertas << nombre;
          abre(p, modal);
        };
  }
  ~TablaAnotada() {
    Duderea::AperturasMenu().Registradas = menus;
    casefiles::AperturasExpedientes().Registradas = expedientes;
  }
  TablaAnotada(const TablaAnotada&) = delete;
  TablaAnotada& operator=(const TablaAnotada&) = delete;
  // Those opened that the walk did not check (but `salvo`).
  QStringList sinRevisar(const QStringList& vistas, const QStringList& salvo = {}) const {
    QStringList v;
    for (const QString& x : vistas) v << x.section(" -> ", 1).section('/', -1).section("::", -1).toLower();
    QStringList r;
    for (const QString& a : abiertas)
      if (!v.contains(a.toLower()) && !salvo.contains(a)) r << a;
    r.removeDuplicates();
    return r;
  }
};

// The invoice window's menu entries that run a routine of their own, leave
// or start another program, rather than open a window through the table.
const QStringList kRutinasDuderea = {"mnusalir", "mnuDepCliDup", "mnuAct", "mnurevctaban", "mnugesasig",
                                     "mnuDiscrepancia", "mnuBrelt_Conta", "mnuexpe"};

// The kinds of the delivery notes' window (Tipo, TpAlb) the program opens,
// in the order first reached: those the invoice window's menu table asks the
// opener table for (its entries run against a table that only notes what
// it is asked), then those each such window's own menu opens in its turn.
QList<std::pair<QString, QString>> clasesDeAlbaran(Duderea::MenuDudereaLogica& menu) {
  QList<std::pair<QString, QString>> clases;
  const auto anota = [&clases](const Duderea::Propiedades& p) {
    QString tipo, tpAlb;
    for (const auto& [k, v] : p) {
      if (k == QLatin1String("Tipo")) tipo = v.toString();
      if (k == QLatin1String("TpAlb")) tpAlb = v.toString();
    }
    const Albaranes::FrmAlbaran1Logica clase(tipo, tpAlb);
    if (!clases.contains(std::pair{clase.Tipo, clase.TpAlb})) clases << std::pair{clase.Tipo, clase.TpAlb};
  };
  const Duderea::VentanasMenu antes = Duderea::AperturasMenu();
  Duderea::VentanasMenu& t = Duderea::AperturasMenu();
  for (auto it = t.Registradas.begin(); it != t.Registradas.end(); ++it) it.value() = [](const Duderea::Propiedades&, bool) {};
  t.Registradas["FrmAlbaran1"] = [&anota](const Duderea::Propiedades& p, bool) { anota(p); };
  t.Provisional = [](const QString&, const Duderea::Propiedades&, bool) {};
  t.RevisaCuotasLineas = t.ValidarCuentasBancarias = t.AmpliaTranspor1 = [] {};
  t.ActualizaBaseDatos = [](std::int32_t) { return false; };
  t.TieneAcceso = [](const QString&, const QString&) { return false; };
  QSet<QString> padres;
  for (const Duderea::EntradaMenu& e : Duderea::EntradasMenu()) padres.insert(e.padre);
  for (const Duderea::EntradaMenu& e : Duderea::EntradasMenu())
    if (!padres.contains(e.nombre) && !kRutinasDuderea.contains(e.nombre)) menu.Ejecuta(e.nombre);
  Duderea::AperturasMenu() = antes;
  for (qsizetype i = 0; i < clases.size(); ++i) {
    const auto [tipo, tpAlb] = clases[i];
    for (const Albaranes::EntradaMenuAlbaran& e :
         Albaranes::EntradasMenuAlbaran(tipo, tpAlb, MMain::InicioEmpresa, MMain::ImportaAlbaranes)) {
      const Albaranes::DestinoMenu d = Albaranes::DestinoMenuAlbaran(e.nombre, tipo, tpAlb);
      if (d.ventana == QLatin1String("FrmAlbaran1")) anota(d.propiedades);
    }
  }
  return clases;
}

struct AjusteMesaTrafico : ::testing::Test {
  QTemporaryDir raiz;
  testing_support::TestServer servidor;
  Duderea::VentanasDuderea previas = Duderea::AperturasDuderea();
  testing_support::ScriptedMessages msg;
  QPointer<Frmini1> principal;
  int cliente = 0;

  void SetUp() override {
    ui::FijaAreaPantalla(kPantalla);
    oficina_prueba::InstalaDemo(raiz, servidor, "001;Usuario;0");
    if (HasFatalFailure()) return;
    arranque::InstalaVentanas();
    msg.allowUnscripted();
    MMain::Main();
    espera();
    principal = Frmini1::Instancia();
    ASSERT_TRUE(principal && FElegirEmpresa::Instancia());
    // The main window over the whole screen, as a user at that size keeps
    // it. The offscreen platform's own screen is narrower than the walk's
    // (maximised there, the window would keep its minimum width): there it
    // takes the area a maximised window has on the real screen, the
    // screen less the window manager's frame.
    if (testing_support::EnPantallaReal()) {
      principal->setGeometry(kPantalla);
      principal->showMaximized();
    } else {
      principal->showNormal();
      principal->setGeometry(kPantalla.adjusted(5, 23, -5, -5));
    }
    espera();
    tecla(FElegirEmpresa::Instancia()->Filtro(0), Qt::Key_Return);
    espera();
    ASSERT_TRUE(Frmduderea::Instancia());
    // The company's presenter (without it the platform windows send the
    // user to the presenter's window first).
    MMain::ConexionPrincipal().execute("DELETE FROM Repres WHERE rep_emp = ?", {MMain::CodEmpresa});
    MMain::ConexionPrincipal().execute(
        "INSERT INTO Repres (rep_emp, Rep_cif, Rep_Nom, rep_NProf, rep_NomProf) VALUES (?, '33333333P', "
        "'GESTORIA PRUEBA', 123, 'GESTORIA PRUEBA')",
        {MMain::CodEmpresa});
    // A stored transfer case file of a demo client started and presented
    // today (the desk's period), with the demo's collaborator and a vehicle
    // with its data.
    db::Connection& bd = MMain::ConexionBDEmpresa();
    cliente = bd.query("SELECT MIN(Cli_cod) FROM Clientes WHERE Cli_Cola = 0 OR Cli_Cola IS NULL")->value(0).toInt();
    const int agente = bd.query("SELECT MIN(Cli_cod) FROM Clientes WHERE Cli_Cola = 1")->value(0).toInt();
    bd.execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo, Ref_TVeh, Ref_Valor, Ref_AnoVal, Ref_mat, "
               "Ref_cilin, Ref_bas) VALUES ('1234BCD', 'VOLKSWAGEN', 'GOLF 2.0 TDI ADVANCE', 1, 15000.50, 2020, ?, "
               "1968, 'WVWZZZ1KZ8W123456')",
               {QDateTime(QDate(2018, 3, 15), QTime(0, 0))});
    bd.execute("INSERT INTO Expedien (Exp_num, Exp_est, Exp_TipoE, Exp_ges, Exp_ref, Exp_cli, Exp_age, Exp_clic, "
               "Exp_fag, Exp_CAviso, Exp_ini, Exp_FPres, Exp_des, Exp_Serie) VALUES (501, 0, 'G', 1, '1234BCD', ?, ?, ?, "
               "'N', 0, ?, ?, 'TRANSFERENCIA DE UN TURISMO DE SEGUNDA MANO', '01')",
               {cliente, agente, cliente, QDateTime(QDate::currentDate(), QTime(0, 0)),
                QDateTime(QDate::currentDate(), QTime(0, 0))});
    // Its transfer document, presented today, a normal transfer with a fee
    // of the demo stock.
    bd.execute("INSERT INTO DocTrans (Trans_Exp, Trans_Ref, Trans_Fecha, Trans_FPres, Trans_TipoTrans, Trans_Tasa) "
               "VALUES (501, '1234BCD', ?, ?, '0', '150000000012')",
               {QDateTime(QDate::currentDate(), QTime(0, 0)), QDateTime(QDate::currentDate(), QTime(0, 0))});
    // Its fees and the traffic fee, as the demo's transfer procedure loads them.
    for (const auto& [lin, con, des, imp, tasa, iva] :
         {std::tuple{1, 1, "HONORARIOS TRANSFERENCIA", 120.50, 0.0, 21}, {2, 2, "TASA DGT TRANSFERENCIA", 0.0, 55.70, 0}})
      bd.execute("INSERT INTO linexp (Exp_num, Lin_lin, Lin_lfec, Lin_lcon, Lin_ldes, Lin_limp, Lin_lfac, Lin_lest, "
                 "Lin_tasa, Lin_cage, Lin_ECta, lin_Tiempo, lin_Iva, lin_Ret) VALUES (501, ?, ?, ?, ?, ?, 'S', '0', ?, "
                 "0, 'N', 0, ?, 'N')",
                 {lin, QDateTime(QDate::currentDate(), QTime(0, 0)), con, QString(des), imp, tasa, iva});
  }

  void TearDown() override {
    Duderea::AperturasDuderea() = previas;
    delete principal.data();
    oficina_prueba::CierraOficina();
    // The screen stays 1280 x 800: the suite's other tests run on it too.
  }

  // A supplier at the demo client's address (the demo office has none).
  int proveedor() {
    db::Connection& bd = MMain::ConexionBDEmpresa();
    if (bd.query("SELECT COUNT(*) FROM Proveedo WHERE Cli_cod = 9001")->value(0).toInt() == 0)
      bd.execute("INSERT INTO Proveedo (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_dto, Cli_rec, Cli_tar, Cli_ser) SELECT 9001, "
                 "Cli_Nif, Cli_NDirCli, 0, 'N', 1, '01' FROM Clientes WHERE Cli_cod = ?",
                 {cliente});
    return 9001;
  }

  static QMdiSubWindow* subventana(QWidget* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }

  // The invoice window on a stored invoice of the demo's series with its
  // lines.
  Frmduderea* facturaGuardada() {
    db::Connection& bd = MMain::ConexionBDEmpresa();
    bd.execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_tot, Fac_Bas, Fac_dto, fac_bas21, "
               "fac_cuo21, Fac_est, Fac_Ent) VALUES ('01', 2021, 9001, ?, ?, 1452.02, 1200.02, 0, 1200.02, 252.00, '', "
               "0)",
               {cliente, QDateTime(QDate(2021, 6, 15), QTime(0, 0))});
    for (const auto& [lin, des, bas] : {std::tuple{1, "HONORARIOS TRANSFERENCIA DE UN TURISMO", 1080.01},
                                        {2, "GESTION DE LA DOCUMENTACION DEL VEHICULO", 120.01}})
      bd.execute("INSERT INTO LinFac (serie, ejer, Fac_cod, Fac_Lin, Con_cod, Fac_dia, Fac_can, Fac_des, Fac_bas, "
                 "Fac_dto, fac_iva, Fac_tli, Fac_biva, Fac_cdto, fac_ret, Fac_rec) VALUES ('01', 2021, 9001, ?, 1, ?, "
                 "1, ?, ?, 0, 21, ?, ?, 0, 0, 0)",
                 {lin, QDateTime(QDate(2021, 6, 15), QTime(0, 0)), QString(des), bas, bas, bas});
    Frmduderea* f = Frmduderea::Abre();
    if (!f) return nullptr;
    f->MuestraFact(9001, "01", 2021);
    espera();
    return f;
  }
};

// Whether the whole of `w` is in sight: inside what every scroll area and
// child window around it shows, and inside the screen.
bool enVista(QWidget* w) {
  if (!w || !w->isVisible()) return false;
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    QWidget* hueco = p;
    if (auto* a = qobject_cast<QAbstractScrollArea*>(p)) hueco = a->viewport();
    else if (!qobject_cast<QMdiSubWindow*>(p) && !p->isWindow()) continue;
    const QRect r(w->mapTo(hueco, QPoint(0, 0)), w->size());
    if (!hueco->rect().contains(r)) return false;
  }
  return kPantalla.contains(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
}

// Where `w` lies against the window's edge, for a failing check.
QString dondeEsta(QWidget* w) {
  QWidget* v = w->window();
  const QRect r(w->mapTo(v, QPoint(0, 0)), w->size());
  return QStringLiteral("%1,%2 %3x%4 in %5x%6").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).arg(v->width()).arg(v->height());
}

// What a toolbar's button or a drop-down's entry is called: its text, or
// its tip when it shows an icon only.
QString textoDe(const QAction* a) {
  const QString t = QString(a->text()).remove('&').trimmed();
  return t.isEmpty() ? a->toolTip().trimmed() : t;
}

// Every button of every toolbar a window shows, in order, with the entries
// of the drop-downs its buttons hold, but those named in `salvo` (not those
// of the child windows it holds).
QList<QAction*> botonesDeBarras(QWidget* ventana, const QStringList& salvo) {
  QList<QAction*> r;
  for (QToolBar* b : ventana->findChildren<QToolBar*>()) {
    if (!b->isVisibleTo(ventana)) continue;
    bool deHija = false;
    for (QWidget* p = b->parentWidget(); p && p != ventana; p = p->parentWidget())
      deHija = deHija || qobject_cast<QMdiSubWindow*>(p);
    if (deHija) continue;
    for (QAction* a : b->actions()) {
      if (a->isSeparator() || !a->isVisible()) continue;
      QList<QAction*> estas{a};
      if (auto* t = qobject_cast<QToolButton*>(b->widgetForAction(a)); t && t->menu()) estas = t->menu()->actions();
      for (QAction* x : estas)
        if (!x->isSeparator() && x->isVisible() && !textoDe(x).isEmpty() && !salvo.contains(textoDe(x))) r << x;
    }
  }
  return r;
}

TEST_F(AjusteMesaTrafico, CadaVentanaDeLaMesaCabeEnLaPantalla) {
  Revisor r;
  TablaAnotada tabla;
  FrmIniExp* mesa = FrmIniExp::Abre();
  espera();
  ASSERT_TRUE(mesa && subventana(mesa));
  // The desk itself as it opens.
  r.donde = "FrmIniExp";
  r.revisaHija(subventana(mesa), "inicio");

  // Its menu: each leaf entry that opens a window (leaving the desk, the
  // invoice window, the update run, the employee change and the help PDF
  // are no windows of its own).
  QList<QAction*> hojas;
  accionesHoja(mesa->Menu->actions(), hojas);
  ASSERT_GE(hojas.size(), 40);
  const QStringList propias = {"mnugsal", "mnuFac", "mnuAct", "mnuCambEmpleado", "Mnuaycon"};
  for (QAction* a : hojas) {
    if (propias.contains(a->objectName())) continue;
    r.entrada("FrmIniExp." + a->objectName(), [a] { a->trigger(); });
    ASSERT_TRUE(FrmIniExp::Instancia()) << a->objectName().toStdString();
    // The window closed, the desk fills the main window's area again.
    EXPECT_TRUE(subventana(mesa)->isMaximized()) << a->objectName().toStdString();
  }

  // Each view, and its add and modify buttons (the case-file form, the
  // procedure window, the person card, the data-sheet and vehicle windows),
  // the notices and the platform export desk.
  for (int v = 1; v <= 5; ++v) {
    mesa->MuestraVista(v);
    espera();
    if (v == 4) mesa->Cmbimp->setCurrentIndex(mesa->Cmbimp->findText("1", Qt::MatchStartsWith));
    // Every person and every vehicle, not only those of a search.
    if (v == 3) clic(mesa->ChkTodosP);
    if (v == 5) clic(mesa->ChkTodos);
    mesa->CargaVista(v);
    espera();
    // The desk on the view, with its rows.
    r.donde = "FrmIniExp";
    r.hechas.clear();
    r.revisaHija(subventana(mesa), "vista " + QString::number(v));
    // (Its listing and preview give a document, its platform button the
    // browser, its exports a file: none a window of the program's.)
    for (TnBotSiga* b : {mesa->TnBotAna, mesa->TnBotMod, mesa->TnBotAvi, mesa->TnBotEnv}) {
      if (!b->isVisible() || !b->isEnabled()) continue;  // a button the view does not offer
      if (b == mesa->TnBotMod) {
        ASSERT_TRUE(mesa->HayRegistros()) << v;  // the fixture's row in each view
      }
      r.entrada("FrmIniExp.vista" + QString::number(v) + "." + b->objectName(), [b] { clic(b); });
      ASSERT_TRUE(FrmIniExp::Instancia());
    }
  }

  // The case-file form on the stored case file: its side links, its
  // options, its print, invoice and concepts buttons and the buttons beside its boxes.
  mesa->MuestraVista(1);
  espera();
  casefiles::AbreVentana("frmExpeS", {{"NExpe", 501}}, false);
  espera();
  QPointer<casefiles::frmExpeS> f = casefiles::frmExpeS::Instancia();
  ASSERT_TRUE(f && subventana(f));
  ASSERT_EQ(f->txtExpediente->text(), "501");
  r.donde = "frmExpeS";
  r.revisaHija(subventana(f), "501");
  for (int i = 0; i < 14; ++i) {
    auto* l = f->findChild<QLabel*>("LblMar_" + QString::number(i));
    ASSERT_TRUE(l) << i;
    r.entrada("frmExpeS.LblMar_" + QString::number(i) + "." + l->text(), [l] {
      QMouseEvent suelta(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                         Qt::NoModifier);
      QCoreApplication::sendEvent(l, &suelta);
    });
    ASSERT_TRUE(f);
  }
  // Its options, each picked from the drop-down as the user picks it (the
  // form in front, as the user's click on it leaves it).
  // The options drop down only over the active window: the main window is
  // waited for until the window manager made it active, and the drop-down
  // until it is shown, each within a bound that names what did not come.
  const auto alFrente = [&f] {
    Frmini1::Instancia()->Mdi()->setActiveSubWindow(subventana(f));
    EXPECT_TRUE(testing_support::activaVentana(Frmini1::Instancia()))
        << "the main window was not made active by the window manager";
  };
  const auto despliega = [&f] {
    clic(f->TnOpciones);
    EXPECT_TRUE(testing_support::esperaHasta([&f] { return !f || f->OpcionesAbiertas(); },
                                             testing_support::EnPantallaReal() ? 5000 : 0))
        << (QApplication::activeWindow() == Frmini1::Instancia()
                ? "the click on OPCIONES came to the active form and no drop-down was shown"
                : "the main window was no longer active when the click on OPCIONES came");
  };
  alFrente();
  despliega();
  QStringList opciones;
  for (QAction* a : f->menuOpciones->actions()) opciones << a->objectName();
  f->menuOpciones->hide();
  EXPECT_GE(opciones.size(), 3);
  for (const QString& o : opciones) {
    r.entrada("frmExpeS.OPCIONES." + o, [&f, o, alFrente, despliega] {
      alFrente();
      despliega();
      QAction* a = f->menuOpciones->findChild<QAction*>(o);
      f->menuOpciones->hide();
      if (a) a->trigger();
    });
    ASSERT_TRUE(f);
  }
  // Its procedure's document (F5, the transfer document of the case file),
  // then the form with the fee line it leaves in the line entry.
  alFrente();
  r.entrada("frmExpeS.F5", [&f] { tecla(f, Qt::Key_F5); });
  ASSERT_TRUE(f);
  r.donde = "frmExpeS";
  r.hechas.clear();
  r.revisaHija(subventana(f), "linea");
  // The line entry open on its first line (its date, concept, amounts and
  // state in their boxes), as Modificar opens it.
  alFrente();
  f->Editor().ModoLinea("M");
  espera();
  ASSERT_TRUE(f->FraLin->isVisible());
  ASSERT_FALSE(f->Lineas->Txtfec->text().trimmed().isEmpty());
  r.hechas.clear();
  r.revisaHija(subventana(f), "entrada de linea");
  f->Editor().ModoLinea("B");
  espera();
  // The procedure's documents: their panel over the form, and its print.
  if (f->cmdTipo->isVisible() && f->cmdTipo->isEnabled()) {
    alFrente();
    clic(f->cmdTipo);
    espera();
    if (f->fraTipo->isVisible()) {
      r.hechas.clear();
      r.revisaHija(subventana(f), "documentos de la gestion");
      if (f->cmdImpDoc->isEnabled()) r.entrada("frmExpeS.cmdImpDoc", [&f] { clic(f->cmdImpDoc); });
      ASSERT_TRUE(f);
      clic(f->cmdCierraTipo);
      espera();
    } else {
      r.nada << "frmExpeS.cmdTipo";
    }
  } else {
    r.nada << "frmExpeS.cmdTipo";
  }
  for (const char* n : {"cmdImp", "CmdFact", "cmdCargar", "CmdVerCli", "CmdVerClicob", "CmdVerCola", "CmdVerVeh", "CmdEnt", "CmdModCabe", "CmdBusCli",
                        "CmdBusFacA", "CmdBusCola", "CmdBusTra", "CmdBusAvi", "CmdBusVhe"}) {
    auto* b = f->findChild<TnBotSiga*>(n);
    ASSERT_TRUE(b) << n;
    if (!b->isVisible() || !b->isEnabled()) continue;  // the procedure's search on a stored case file
    if (QLatin1String(n) == "CmdModCabe") {  // the header open for changes: its searches on
      clic(b);
      espera();
      continue;
    }
    r.entrada(QString("frmExpeS.") + n, [b] { clic(b); });
    ASSERT_TRUE(f);
  }
  subventana(f)->close();
  espera();

  // The invoice window on a stored invoice of the demo's series with its
  // lines, and the e-invoice desk from its menu; the main window's status
  // bar with every panel whole.
  Frmduderea* facturas = facturaGuardada();
  ASSERT_TRUE(facturas && subventana(facturas));
  ASSERT_GE(facturas->Gfac()->filas(), 2);
  r.donde = "Frmduderea";
  r.hechas.clear();
  r.revisaHija(subventana(facturas), "9001");
  QAction* electronica = facturas->Menu()->Barra()->findChild<QAction*>("mnufacE");
  ASSERT_TRUE(electronica);
  r.entrada("Frmduderea.mnufacE", [electronica] { electronica->trigger(); });
  QStatusBar* estado = principal->statusBar();
  ASSERT_TRUE(estado);
  r.vistas << "Frmini1 -> Stb";
  for (const QString& p : ajuste_pantalla::Problemas(estado, kPantalla)) r.fallos << "Frmini1 -> Stb: " + p;
  // The program, the year, the date and the time always whole; the server,
  // the company and the user cut (in the middle, whole in the tooltip) only
  // when the bar cannot hold every panel's whole text.
  int todos = 0;
  for (QWidget* w : estado->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w->isVisibleTo(estado))
      todos += std::max(w->sizeHint().width(), w->minimumWidth()) + std::max(0, estado->layout()->spacing());
  for (QLabel* l : estado->findChildren<QLabel*>()) {
    if (!l->isVisibleTo(estado) || !l->text().contains(QChar(0x2026))) continue;
    const bool siempre = QStringList{"Panel1", "Panel3", "Panel6", "Panel7"}.contains(l->objectName());
    if (siempre || todos + 8 <= estado->width())  // its margins besides the panels
      r.fallos << QStringLiteral("Frmini1 -> Stb: %1 cortado: \"%2\"").arg(l->objectName(), l->text());
  }
  if (estado->grab().save(QCoreApplication::applicationDirPath() + "/trafico_Frmini1_Stb_1280x800.png")) ++r.pantallazos;

  // Every entry opened its window but the document management of the
  // client and of the case file (the document manager, a program of its
  // own), the print of the procedure's documents with none marked and the
  // vehicle search of a header whose plate is not open for changes.
  EXPECT_EQ(r.nada.join(", ").toStdString(),
            "frmExpeS.LblMar_12.del cliente, frmExpeS.LblMar_13.del expediente, frmExpeS.cmdImpDoc, "
            "frmExpeS.CmdBusVhe");
  // A window the tables reached that the walk did not check fails it (the
  // case file's economic summary is a report, shown in the listings'
  // preview, FrmLisCrN, checked as the print button's window).
  EXPECT_GE(tabla.abiertas.size(), 30);
  const QStringList sinRevisar = tabla.sinRevisar(r.vistas, {"ResumenEconomico"});
  EXPECT_TRUE(sinRevisar.isEmpty()) << sinRevisar.join(", ").toStdString();
  EXPECT_GE(r.vistas.size(), 90) << r.vistas.join("\n").toStdString();
  EXPECT_EQ(r.pantallazos, r.vistas.size());
  EXPECT_TRUE(r.fallos.isEmpty()) << r.fallos.size() << " problems\n" << r.fallos.join("\n").toStdString();
}

// Every window the invoice window's menu table and side links open, in the
// order of the table (Duderea::EntradasMenu), each checked as the desk's:
// whole inside the main window's area, nothing cut, every toolbar whole,
// and Esc closing it. An entry that opens nothing is a routine of its own.
TEST_F(AjusteMesaTrafico, CadaVentanaDeLaFacturacionCabeEnLaPantalla) {
  Revisor r;
  // Every window the menu table opens, noted: each must be one the walk checked.
  TablaAnotada tabla;
  Frmduderea* f = Frmduderea::Instancia();
  ASSERT_TRUE(f && subventana(f));
  r.donde = "Frmduderea";
  r.revisaHija(subventana(f), "inicio");
  auto* menu = f->findChild<Duderea::MenuDuderea*>();
  ASSERT_TRUE(menu);
  // Entries that leave, run a routine or start another program, and those
  // that reach the traffic desk and the case files (walked above).
  const QStringList& otras = kRutinasDuderea;
  QSet<QString> padres;
  for (const Duderea::EntradaMenu& e : Duderea::EntradasMenu()) padres.insert(e.padre);
  int entradas = 0;
  for (const Duderea::EntradaMenu& e : Duderea::EntradasMenu()) {
    if (padres.contains(e.nombre) || otras.contains(e.nombre)) continue;
    QAction* a = menu->Accion(e.nombre);
    ASSERT_TRUE(a) << e.nombre.toStdString();
    ++entradas;
    r.entrada("Frmduderea." + e.nombre, [&] {
      if (a->isEnabled())
        a->trigger();
      else
        f->Paso([&] { menu->Logica().Ejecuta(e.nombre); });
    });
    ASSERT_EQ(Frmduderea::Instancia(), f) << e.nombre.toStdString();
  }
  EXPECT_GE(entradas, 65);
  for (int i = 0; i < 12; ++i) {
    auto* l = f->findChild<QLabel*>("LblMar_" + QString::number(i));
    ASSERT_TRUE(l) << i;
    r.entrada("Frmduderea.LblMar_" + QString::number(i) + "." + l->text(), [l] {
      QMouseEvent suelta(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                         Qt::NoModifier);
      QCoreApplication::sendEvent(l, &suelta);
    });
    ASSERT_EQ(Frmduderea::Instancia(), f);
  }
  // The main window's toolbar: the reminders and the company record.
  r.entrada("Frmini1.Toolbar3.Avisos", [this] { principal->Toolbar3Click(1); });
  r.entrada("Frmini1.Toolbar6.Empresas", [this] { principal->Toolbar6Click(3); });
  ASSERT_EQ(Frmduderea::Instancia(), f);
  // The states a user meets it in: after the company window closed over it,
  // and on a stored invoice with a line being edited, its totals in sight.
  testing_support::esperaReal();
  r.donde = "Frmduderea";
  r.revisaHija(subventana(f), "tras la empresa");
  ASSERT_EQ(facturaGuardada(), f);
  QAction* anadir = nullptr;
  for (QAction* a : f->Lineas()->TnTool()->actions())
    if (a->text() == QStringLiteral("Añadir")) anadir = a;
  ASSERT_TRUE(anadir && anadir->isEnabled());
  anadir->trigger();
  espera();
  QWidget* editor = f->findChild<QWidget*>("FraDatos");
  ASSERT_TRUE(editor && editor->isVisible());
  r.revisaHija(subventana(f), "linea editada");
  const auto enVistaTodos = [f](std::initializer_list<const char*> nombres, const char* cuando) {
    for (const char* n : nombres) {
      auto* w = f->findChild<QWidget*>(n);
      ASSERT_TRUE(w) << n;
      EXPECT_TRUE(testing_support::esperaHasta([&] { return enVista(w); }, testing_support::EnPantallaReal() ? 3000 : 0))
          << n << " out of sight " << cuando << ": " << dondeEsta(w).toStdString();
    }
  };
  enVistaTodos({"Frame7", "Lbltot"}, "with a line being edited");
  tecla(f->findChild<QWidget*>("Txtfec"), Qt::Key_Escape);
  espera();
  // A new invoice: its first line typed and saved with its employee, the
  // next one being typed (the employee's name under the editor): the
  // invoice's toolbar, the totals and "T. PAGAR" in sight.
  db::Connection& bd = MMain::ConexionBDEmpresa();
  if (bd.query("SELECT COUNT(*) FROM Empleados WHERE Emp_Cod = 1")->value(0).toInt() == 0)
    bd.execute("INSERT INTO Empleados (Emp_Cod, Emp_Nom) VALUES (1, 'LUIS FERNANDEZ DE LA CALLE')");
  f->PulsaToolFac(8);  // "Volver": back to the number
  espera();
  ASSERT_NO_FATAL_FAILURE(duderea_nueva::Nueva(f, "01", QString::number(cliente)));
  f->txtFecFac()->setValue(QDate(2021, 6, 15));
  tecla(f->txtFecFac(), Qt::Key_Return);
  espera();
  if (QApplication::focusWidget() != f->findChild<QWidget*>("Txtfec") && anadir->isEnabled()) anadir->trigger();
  espera();
  ASSERT_NO_FATAL_FAILURE(duderea_nueva::TecleaLinea(f, {"", "1", "0", "REVISION", "25", "0", "21", "", "", "1"}));
  ASSERT_EQ(f->Gfac()->filas(), 1);
  for (const char* caja : {"", "1", "0", "SEGUNDA"}) testing_support::escribeEnFoco(QString::fromLatin1(caja));
  r.revisaHija(subventana(f), "primera linea");
  enVistaTodos({"ToolFac", "Frame7", "Lbltot", "lblTotal"}, "after the first line, the next being typed");
  tecla(f->findChild<QWidget*>("Txtfec"), Qt::Key_Escape);
  espera();
  // The states were tried: the invoice window's posting error as long as the
  // posting code writes one, the delivery notes' help line.
  const QString error = estados_ventana::detalle::fuentes().errorContable;
  EXPECT_GE(error.size(), 60) << error.toStdString();
  EXPECT_TRUE(r.largos.contains("Frmduderea inicio -> Frmduderea: lblErrCtbl: " + error))
      << r.largos.join("\n").toStdString();
  EXPECT_FALSE(r.largos.filter(QRegularExpression("^Frmduderea.mnuAlbaranes -> FrmAlbaran1: tnAyu: .{60,}")).isEmpty())
      << r.largos.join("\n").toStdString();
  // Every entry opened its window but the payroll import, which says the
  // demo office has no payroll databases.
  EXPECT_EQ(r.nada.join(", ").toStdString(), "Frmduderea.mnuImpNom");
  // A window the table reached that the walk did not check fails it.
  EXPECT_GE(tabla.abiertas.size(), 30);
  const QStringList sinRevisar = tabla.sinRevisar(r.vistas, {"frmImpNom"});
  EXPECT_TRUE(sinRevisar.isEmpty()) << sinRevisar.join(", ").toStdString();
  EXPECT_GE(r.vistas.size(), 75) << r.vistas.join("\n").toStdString();
  EXPECT_EQ(r.pantallazos, r.vistas.size());
  EXPECT_TRUE(r.fallos.isEmpty()) << r.fallos.size() << " problems\n" << r.fallos.join("\n").toStdString();
}

// The main window's own menus, those of the company chooser it holds:
// every entry of its menu bar (Datos Empresas, Gestión, the utilities, the
// reminders, the imports and the courses), those this installation hides
// included, each checked as the desk's. Every
// window of the chooser's opener table (FElegirEmpresa::Aperturas) is one an
// entry opened and the walk checked.
TEST_F(AjusteMesaTrafico, CadaVentanaDelMenuPrincipalCabeEnLaPantalla) {
  Revisor r;
  QStringList abiertas;
  const auto registradas = FElegirEmpresa::Aperturas();
  for (auto it = FElegirEmpresa::Aperturas().begin(); it != FElegirEmpresa::Aperturas().end(); ++it)
    it.value() = [nombre = it.key(), abre = it.value(), &abiertas] {
      abiertas << nombre;
      abre();
    };
  QPointer<FElegirEmpresa> elegir = FElegirEmpresa::Instancia();
  ASSERT_TRUE(elegir && elegir->Marco());
  const auto alFrente = [&elegir] {
    Frmini1::Instancia()->Mdi()->setActiveSubWindow(elegir->Marco());
    espera();
  };
  alFrente();
  r.donde = "FElegirEmpresa";
  r.revisaHija(elegir->Marco(), "inicio");
  auto* barra = elegir->findChild<QMenuBar*>();
  ASSERT_TRUE(barra);
  QList<QAction*> hojas;
  accionesHoja(barra->actions(), hojas, true);
  ASSERT_GE(hojas.size(), 15);
  for (QAction* a : hojas) {
    // An entry hidden here shown as the installation that offers it shows it.
    const bool oculta = !a->isVisible();
    a->setVisible(true);
    r.entrada("FElegirEmpresa." + a->objectName(), [a, alFrente] {
      alFrente();
      a->trigger();
    });
    ASSERT_TRUE(elegir) << a->objectName().toStdString();
    if (oculta) a->setVisible(false);
  }
  FElegirEmpresa::Aperturas() = registradas;
  // Every entry opened its window but the document manager (a program of
  // its own) and the three courses (documents the demo office lacks, told
  // in a message).
  EXPECT_EQ(r.nada.join(", ").toStdString(),
            "FElegirEmpresa.mnuGestion, FElegirEmpresa.mnuExpe, FElegirEmpresa.mnuFact, FElegirEmpresa.mnuGesDoc");
  // Each window of the table was reached, and checked.
  QStringList vistas;
  for (const QString& v : r.vistas) vistas << v.section(" -> ", 1).section('/', -1).section("::", -1).toLower();
  QStringList sinAbrir, sinRevisar;
  for (auto it = registradas.cbegin(); it != registradas.cend(); ++it) {
    if (!abiertas.contains(it.key())) sinAbrir << it.key();
    else if (!vistas.contains(it.key().toLower())) sinRevisar << it.key();
  }
  EXPECT_TRUE(sinAbrir.isEmpty()) << sinAbrir.join(", ").toStdString();
  EXPECT_TRUE(sinRevisar.isEmpty()) << sinRevisar.join(", ").toStdString();
  EXPECT_GE(r.vistas.size(), 12) << r.vistas.join("\n").toStdString();
  EXPECT_EQ(r.pantallazos, r.vistas.size());
  EXPECT_TRUE(r.fallos.isEmpty()) << r.fallos.size() << " problems\n" << r.fallos.join("\n").toStdString();
}

// The delivery notes' window the same way, for each kind the program opens
// (customers' notes, quotes and suppliers' notes, as its menus reach them):
// each entry of its menu table (the leaves of its menu bar, built from
// Albaranes::EntradasMenuAlbaran) and each of its side links; every window
// of the opener table it reaches is one the walk checked. Each kind again in
// the states a user meets it in: after the company window closed over it,
// and on a stored note with a line being edited (its "Añadir"), its line
// boxes and its totals in sight.
TEST_F(AjusteMesaTrafico, CadaVentanaDeLosAlbaranesCabeEnLaPantalla) {
  auto* menu = Frmduderea::Instancia() ? Frmduderea::Instancia()->findChild<Duderea::MenuDuderea*>() : nullptr;
  ASSERT_TRUE(menu);
  const QList<std::pair<QString, QString>> clases = clasesDeAlbaran(menu->Logica());
  ASSERT_TRUE(clases.contains(std::pair{QStringLiteral("A"), QStringLiteral("P")}));
  ASSERT_GE(clases.size(), 3);
  const auto nombre = [](const std::pair<QString, QString>& c) {
    return QStringLiteral("FrmAlbaran1(%1%2)").arg(c.first, c.second);
  };
  Revisor r;
  TablaAnotada tabla;
  db::Connection& bd = MMain::ConexionBDEmpresa();
  const int ejer = MMain::Ejercicio.toInt();
  for (const auto& clase : clases) {
    const auto& [tipo, tpAlb] = clase;
    const QString ventana = nombre(clase);
    QPointer<FrmAlbaran1> alb = FrmAlbaran1::Abre(tipo, tpAlb);
    espera();
    ASSERT_TRUE(alb && subventana(alb)) << ventana.toStdString();
    r.donde = ventana;
    r.revisaHija(subventana(alb), "inicio");
    QList<QAction*> hojas;
    accionesHoja(alb->Barra->actions(), hojas);
    ASSERT_GE(hojas.size(), 5);
    for (QAction* a : hojas) {
      if (!a->isEnabled()) continue;  // an entry the company does not offer
      const QString n = a->objectName();
      r.entrada(ventana + "." + n, [a] { a->trigger(); });
      if (!alb) {  // the entry leaves the window (its "Salir")
        r.nada.removeAll(ventana + "." + n);
        alb = FrmAlbaran1::Abre(tipo, tpAlb);
        espera();
        ASSERT_TRUE(alb);
      }
    }
    for (auto it = alb->LblMar.cbegin(); it != alb->LblMar.cend(); ++it) {
      QLabel* l = it.value();
      r.entrada(ventana + ".LblMar_" + QString::number(it.key()) + "." + l->text(), [l] {
        QMouseEvent suelta(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                           Qt::NoModifier);
        QCoreApplication::sendEvent(l, &suelta);
      });
      ASSERT_TRUE(alb);
    }
    // The states a user meets it in, on a stored note of its tables with a
    // line, of a party of its kind.
    const Albaranes::FrmAlbaran1Logica& l = alb->Logica();
    const int parte = l.Proveedor() ? proveedor() : cliente;
    bd.execute("INSERT INTO " + l.TablaCab +
                   " (Ejer, Alb_Tipo, Alb_Cod, Alb_Serie, Cli_Cod, Alb_Fec, Alb_Estado, Alb_NFac, Alb_EjerFac, "
                   "Alb_Marca) VALUES (?, ?, 9002, '01', ?, ?, 0, 0, 0, ' ')",
               {ejer, l.Tipo, parte, QDateTime(QDate::currentDate(), QTime(0, 0))});
    bd.execute("INSERT INTO " + l.TablaLin +
                   " (Ejer, Alb_Tipo, Alb_Cod, Alb_Lin, con_cod, Alb_can, Alb_des, Alb_bas, Alb_dto, Alb_iva, "
                   "Alb_rec, Alb_tli, Alb_Sup, Alb_deslin) VALUES (?, ?, 9002, 1, 1, 1, 'HONORARIOS', 120.50, 0, 21, "
                   "0, 120.50, 0, 0)",
               {ejer, l.Tipo});
    r.entrada(ventana + ".Frmini1.Toolbar6.Empresas", [this] { principal->Toolbar6Click(3); });
    ASSERT_TRUE(alb);
    testing_support::esperaReal();
    r.donde = ventana;
    r.revisaHija(subventana(alb), "tras la empresa");
    Frmini1::Instancia()->Mdi()->setActiveSubWindow(subventana(alb));
    alb->MuestraAlb(9002);
    espera();
    ASSERT_GE(alb->GAlb->rowCount(), 1) << ventana.toStdString();
    QAction* anadir = nullptr;
    for (QAction* a : alb->TnToolL->Tool()->actions())
      if (textoDe(a) == QStringLiteral("Añadir")) anadir = a;
    ASSERT_TRUE(anadir && anadir->isEnabled()) << ventana.toStdString();
    anadir->trigger();
    espera();
    ASSERT_TRUE(alb->fradat->isVisible()) << ventana.toStdString();
    r.hechas.clear();
    r.revisaHija(subventana(alb), "linea editada");
    for (auto [n, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"Txtcon", alb->Txtcon}, {"Txtdes", alb->Txtdes}, {"Txtuds", alb->Txtuds}, {"txtBas", alb->txtBas},
             {"txtDto", alb->txtDto}, {"txtIva", alb->txtIva}, {"Txttli", alb->Txttli}, {"Lblsbases", alb->Lblsbases},
             {"Lbltot", alb->Lbltot}, {"LbltotAlb", alb->LbltotAlb}}) {
      EXPECT_TRUE(testing_support::esperaHasta([&] { return enVista(w); }, testing_support::EnPantallaReal() ? 3000 : 0))
          << ventana.toStdString() << ": " << n << " out of sight with a line being edited: " << dondeEsta(w).toStdString();
    }
    tecla(alb->Txtcon, Qt::Key_Escape);
    espera();
    if (alb) subventana(alb)->close();
    espera();
  }
  // Every entry opened its window but the update run and the help manual
  // (no windows of their own, as on the desk).
  QStringList nada;
  for (const auto& clase : clases) nada << nombre(clase) + ".mnuAct" << nombre(clase) + ".Mnuaycon";
  EXPECT_EQ(r.nada.join(", ").toStdString(), nada.join(", ").toStdString());
  const QStringList sinRevisar = tabla.sinRevisar(r.vistas);
  EXPECT_TRUE(sinRevisar.isEmpty()) << sinRevisar.join(", ").toStdString();
  EXPECT_GE(r.vistas.size(), 18 * clases.size()) << r.vistas.join("\n").toStdString();
  EXPECT_EQ(r.pantallazos, r.vistas.size());
  EXPECT_TRUE(r.fallos.isEmpty()) << r.fallos.size() << " problems\n" << r.fallos.join("\n").toStdString();
}

// The toolbars' buttons and the documents' buttons of the main window, the
// invoice window and the delivery notes' window, each checked as the menus'
// entries are: the main window's toolbar, the invoice window's toolbars on a
// stored invoice (with the changes' drop-down, the views of the client and
// the collaborator and the lines' toolbar) and the buttons beside its totals,
// the delivery notes' toolbars with no note (a range's deletion) and on a
// stored note, and its collection button. The buttons that leave, move to
// another record, start a new one or save are the record's own, no window.
TEST_F(AjusteMesaTrafico, CadaVentanaDeLasBarrasYLosBotonesCabeEnLaPantalla) {
  Revisor r;
  TablaAnotada tabla;
  const QStringList propios = {"Entrar en la empresa seleccionada", "Salir o cancelar", "Salir", "Añadir",
                               "Fac.Ant", "Fac.Sig", "Anterior", "Siguiente", "Grabar", "Modificar", "Cabecera"};
  const auto pulsaBarras = [&r](const QString& donde, QWidget* ventana, const QStringList& salvo) {
    int n = 0;
    for (QAction* a : botonesDeBarras(ventana, salvo)) {
      if (!a->isEnabled()) continue;  // a button the record does not offer
      ++n;
      r.entrada(donde + "." + textoDe(a), [a] { a->trigger(); });
    }
    return n;
  };
  // The invoice window on a stored invoice (its deletion asks, the question
  // answered as a user who wants it would answer: left out).
  QPointer<Frmduderea> f = facturaGuardada();
  ASSERT_TRUE(f && subventana(f));
  const auto alFrente = [&f] {
    Frmini1::Instancia()->Mdi()->setActiveSubWindow(subventana(f));
    espera();
  };
  alFrente();
  QStringList salvoFac = propios;
  salvoFac << "Borrar";
  for (QAction* a : botonesDeBarras(f, salvoFac)) {
    if (!a->isEnabled()) continue;
    const QString n = textoDe(a);
    r.entrada("Frmduderea." + n, [a, alFrente] {
      alFrente();
      a->trigger();
    });
    ASSERT_EQ(Frmduderea::Instancia(), f.data()) << n.toStdString();
    if (f->Gfac()->filas() < 2) f->MuestraFact(9001, "01", 2021);  // a change left the invoice
  }
  for (QPushButton* b : f->findChildren<QPushButton*>()) {
    if (!b->isVisibleTo(f) || !b->isEnabled() || qobject_cast<QToolBar*>(b->parentWidget())) continue;
    r.entrada("Frmduderea." + b->objectName(), [b, alFrente] {
      alFrente();
      clic(b);
    });
    if (QWidget* p = QApplication::activePopupWidget()) p->close();  // the years' drop-down
    ASSERT_EQ(Frmduderea::Instancia(), f.data());
  }
  // The delivery notes' window: with no note its deletion asks for a range.
  QPointer<FrmAlbaran1> alb = FrmAlbaran1::Abre("A", "C");
  espera();
  ASSERT_TRUE(alb && subventana(alb));
  for (QAction* a : botonesDeBarras(alb->TnToolG, propios))
    if (textoDe(a) == "Borrar" && a->isEnabled())
      r.entrada("FrmAlbaran1.sin albarán.Borrar", [a] { a->trigger(); });
  // On a stored note with a line: its print, entries and collection, and last
  // its invoicing (which leaves the note invoiced).
  db::Connection& bd = MMain::ConexionBDEmpresa();
  const int ejer = MMain::Ejercicio.toInt();
  bd.execute("INSERT INTO CabAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Serie, Cli_Cod, Alb_Fec, Alb_Estado, Alb_NFac, "
             "Alb_EjerFac, Alb_Marca) VALUES (?, 'A', 9001, '01', ?, ?, 0, 0, 0, ' ')",
             {ejer, cliente, QDateTime(QDate::currentDate(), QTime(0, 0))});
  bd.execute("INSERT INTO LinAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Lin, con_cod, Alb_can, Alb_des, Alb_bas, Alb_dto, "
             "Alb_iva, Alb_rec, Alb_tli, Alb_Sup, Alb_deslin) VALUES (?, 'A', 9001, 1, 1, 1, 'HONORARIOS', 120.50, 0, "
             "21, 0, 120.50, 0, 0)",
             {ejer});
  const auto muestra = [&alb] {
    Frmini1::Instancia()->Mdi()->setActiveSubWindow(subventana(alb));
    alb->MuestraAlb(9001);
    espera();
  };
  muestra();
  ASSERT_TRUE(alb->cmdCobrar->isEnabled());
  QStringList salvoAlb = propios;
  salvoAlb << "Borrar" << "Duderear";
  for (QAction* a : botonesDeBarras(alb, salvoAlb)) {
    if (!a->isEnabled()) continue;
    r.entrada("FrmAlbaran1." + textoDe(a), [a, muestra] {
      muestra();
      a->trigger();
    });
    ASSERT_TRUE(alb);
  }
  r.entrada("FrmAlbaran1.cmdCobrar", [&alb, muestra] {
    muestra();
    clic(alb->cmdCobrar);
  });
  ASSERT_TRUE(alb);
  for (QAction* a : botonesDeBarras(alb, propios))
    if (textoDe(a) == "Duderear" && a->isEnabled())
      r.entrada("FrmAlbaran1.Duderear", [a, muestra] {
        muestra();
        a->trigger();
      });
  if (alb) subventana(alb)->close();
  espera();
  // The main window's toolbar, shown with the company chooser: the invoice
  // window left by its own "Salir".
  if (QAction* salir = f->findChild<QAction*>("mnusalir")) salir->trigger();
  espera();
  ASSERT_TRUE(FElegirEmpresa::Instancia() && FElegirEmpresa::Instancia()->isVisible());
  ASSERT_TRUE(principal->CoolBar1()->isVisible());
  // (The document manager is a program of the desktop.)
  EXPECT_GE(pulsaBarras("Frmini1", principal, QStringList(propios) << "Gestión Documental"), 3);
  // The main window itself with the chooser: its toolbars whole.
  r.donde = "Frmini1";
  r.hechas.clear();
  r.revisa(principal, kPantalla, principal);
  // Every button opened its window but those of the record itself (the
  // collaborator's view of an invoice with none, the years' drop-down, the
  // tax table shown or hidden) and the note's print, which goes straight to
  // the printer with the one form.
  EXPECT_EQ(r.nada.join(", ").toStdString(),
            "Frmduderea.Ver Colaborador, Frmduderea.cmdEjer, Frmduderea.Cmddes, FrmAlbaran1.Imprimir");
  EXPECT_GE(r.vistas.size(), 15) << r.vistas.join("\n").toStdString();
  const QStringList sinRevisar = tabla.sinRevisar(r.vistas);
  EXPECT_TRUE(sinRevisar.isEmpty()) << sinRevisar.join(", ").toStdString();
  EXPECT_EQ(r.pantallazos, r.vistas.size());
  EXPECT_TRUE(r.fallos.isEmpty()) << r.fallos.size() << " problems\n" << r.fallos.join("\n").toStdString();
}

}  // namespace
