// Every modal window the running program's menus and side links open (the
// main window's own, with the company chooser on it: the chooser's menus and
// the main window's toolbars; the invoice window's, the delivery-note
// window's, the case-file desk's and the classic case-file window's), in
// companies whose data make the windows' activations ask or refuse (no bank,
// no series, no client; a client whose account has no entries), with every
// question answered Yes and then No: each one gives control back to the one
// that opened it. A window closed by its own activation before its loop ran
// stays hidden yet modal, and its opener's exec() never returns: the walk
// names it (and shows it again, so that it can go on).

#include "app/ProgramaDemo.h"

#include "casefiles/classic/Frmexpe.h"
#include "casefiles/desk/FrmIniExp.h"
#include "invoicing/albaranes/FrmAlbaran1.h"
#include "invoicing/window/AperturasDuderea.h"
#include "invoicing/window/Frmduderea.h"
#include "seam/MessageSeam.h"
#include "startup/Conexiones.h"
#include "startup/FElegirEmpresa.h"

#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>
#include <iostream>

namespace {

using programa_demo::ProgramaDemo;
using testing_support::espera;

// Every question that offers Yes and No answered `boton`; any other box as
// an unattended program answers it.
struct Respuestas {
  explicit Respuestas(int b)
      : boton(b), previo(seam::setPresenter([this](const seam::Request& r) { return responde(r); })) {}
  ~Respuestas() { seam::setPresenter(previo); }
  Respuestas(const Respuestas&) = delete;
  Respuestas& operator=(const Respuestas&) = delete;
  seam::Answer responde(const seam::Request& r) {
    preguntas << r.text;
    seam::Answer a = seam::unattendedAnswer(r);
    const int botones = r.style & 7;
    if (r.kind == seam::Request::Kind::Message && (botones == 3 || botones == 4)) a.button = boton;
    return a;
  }
  int boton;
  seam::Presenter previo;
  QStringList preguntas;
};

// Watches the modal windows while the walk runs: each one seen is closed as
// the user leaves it; one found hidden yet modal is named ("entry ->
// window"), shown again and closed. A client card's "Extracto" (the side
// link to the ledger statement) is clicked before the card is closed, from
// an event of the card's own, so that the watch goes on meanwhile.
struct Vigia {
  QString entrada;
  QStringList atascadas;
  QSet<QString> alcanzadas;  // window classes and names
  QSet<QString> extractos;   // "entry -> card" whose statement link was followed
  QHash<const QWidget*, int> intentos;
  QTimer t;
  QPointer<QWidget> siguiendo;  // the card whose click waits to run or runs

  Vigia() {
    t.setInterval(20);
    QObject::connect(&t, &QTimer::timeout, [this] { mira(); });
    t.start();
  }

  void mira() {
    QWidget* m = QApplication::activeModalWidget();
    if (!m) return;
    const QString clase = QString::fromLatin1(m->metaObject()->className());
    if (!m->isVisible()) {
      atascadas << entrada + " -> " + m->objectName() + " (" + clase + ")";
      m->show();
    }
    alcanzadas.insert(clase);
    alcanzadas.insert(m->objectName());  // a window without a class of its own for Qt (no Q_OBJECT)
    if (m == siguiendo) return;
    if (auto* b = m->findChild<QPushButton*>(QStringLiteral("cmdExtracto"));
        b && b->isVisible() && b->isEnabled() && !intentos.contains(m) && !siguiendo) {
      siguiendo = m;
      intentos[m] = 0;
      extractos.insert(entrada + " -> " + clase);
      QTimer::singleShot(0, m, [this, b = QPointer<QPushButton>(b), w = QPointer<QWidget>(m)] {
        if (b) b->click();
        siguiendo = nullptr;
        if (w) cierra(w);
      });
      return;
    }
    cierra(m);
  }

  void cierra(QWidget* m) {
    int& n = intentos[m];
    ++n;
    if (auto* d = qobject_cast<QDialog*>(m)) {
      // Its own exit first (a window may leave its line or panel before
      // itself); then at once.
      if (n < 4) d->reject();
      else d->done(QDialog::Rejected);
    } else {
      m->close();
    }
  }
};

void accionesHoja(const QList<QAction*>& acciones, QList<QAction*>& hojas) {
  for (QAction* a : acciones) {
    if (a->isSeparator()) continue;
    if (a->menu()) accionesHoja(a->menu()->actions(), hojas);
    else if (!a->objectName().isEmpty()) hojas << a;
  }
}

// Runs one entry; afterwards what it opened that is not modal is closed.
void Entrada(Vigia& v, const QString& donde, const std::function<void()>& pulsa) {
  v.entrada = donde;
  v.intentos.clear();
  QList<QPointer<QWidget>> previas;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) previas << w;
  QList<QPointer<QMdiSubWindow>> hijas;
  for (QMdiSubWindow* s : Frmini1::Instancia()->Mdi()->subWindowList()) hijas << s;
  pulsa();
  espera();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !previas.contains(w) && !qobject_cast<QMenu*>(w)) w->close();
  QList<QPointer<QMdiSubWindow>> nuevas;
  for (QMdiSubWindow* s : Frmini1::Instancia()->Mdi()->subWindowList())
    if (!hijas.contains(s)) nuevas << s;
  for (const QPointer<QMdiSubWindow>& s : nuevas)
    if (s) s->close();
  espera();
}

// Every visible, enabled entry of a menu bar but those of `fuera`.
void Menus(Vigia& v, const QString& donde, QMenuBar* barra, const QStringList& fuera) {
  QList<QAction*> hojas;
  accionesHoja(barra->actions(), hojas);
  for (const QPointer<QAction> a : hojas) {
    if (!a || !a->isVisible() || !a->isEnabled() || fuera.contains(a->objectName())) continue;
    bool oculta = false;
    for (QObject* o = a->parent(); o; o = o->parent())
      if (auto* m = qobject_cast<QMenu*>(o); m && !m->menuAction()->isVisible()) oculta = true;
    if (oculta) continue;
    Entrada(v, donde + "." + a->objectName(), [a] {
      if (a) a->trigger();
    });
    if (!barra->window()->isVisible()) return;
  }
}

// The main window's own entries, the company chooser on it: every entry of
// the chooser's menus and every button of the main window's toolbars. Left
// out: what starts a program of the desktop rather than a window (the
// document manager, the course documents), the way into the company (the
// walk's own, after it) and the program's exit.
void Principal(Vigia& v, const QString& donde, Frmini1* principal) {
  const QStringList fuera = {"mnuGestion", "mnuExpe",          "mnuFact",         "mnuGesDoc",
                             "Toolbar6.Button1", "Toolbar6.Button5", "Toolbar3.Button4"};
  // The connection settings window loads the workstation's settings into the
  // run-time state even when it is left: the walk goes on with the office's.
  const QString servidor = MMain::NomServidor, inf = MMain::RutaInf, con = MMain::RutaCon;
  Menus(v, donde + "FElegirEmpresa", FElegirEmpresa::Instancia()->findChild<QMenuBar*>(), fuera);
  for (QToolBar* barra : {principal->Toolbar6(), principal->Toolbar3()})
    for (const QPointer<QAction> a : barra->actions()) {
      const QString nombre = barra->objectName() + "." + a->objectName();
      if (a->isSeparator() || !a->isVisible() || !a->isEnabled() || fuera.contains(nombre)) continue;
      Entrada(v, donde + "Frmini1." + nombre, [a] {
        if (a) a->trigger();
      });
    }
  MMain::NomServidor = servidor;
  MMain::RutaInf = inf;
  MMain::RutaCon = con;
}

}  // namespace

TEST(ModalesAlAbrir, CadaVentanaModalDevuelveElControlAQuienLaAbre) {
  ProgramaDemo p;
  ASSERT_TRUE(p.Arranca());
  Frmduderea* f = p.AbreEmpresa();
  ASSERT_TRUE(f);
  db::Connection& bd = MMain::ConexionBDEmpresa();
  // A client whose account has no entry in the books: the statement asks
  // whether to show it all the same.
  auto cli = bd.query("SELECT Cli_cod, Cli_ccta FROM Clientes WHERE Cli_ccta <> '' ORDER BY Cli_cod");
  ASSERT_FALSE(cli->eof());
  const int cliente = cli->value(0).toInt();
  const QString cuenta = cli->value(1).toString().trimmed();
  cli.reset();
  ASSERT_GT(MMain::EmpresaConta, 0);
  db::pooled(MMain::CadenaConexionContabilidad(MMain::EmpresaConta, MMain::NomServidor, "D", "C"))
      .execute("DELETE FROM Diario WHERE dia_cuent = ?", {cuenta});
  struct Companyia {
    const char* nombre;
    std::function<void()> prepara;
  };
  const Companyia companyias[] = {
      {"una cuenta sin apuntes", [] {}},
      {"sin bancos, series ni clientes",
       [] {
         MMain::ConexionPrincipal().execute("DELETE FROM BancosE");
         MMain::ConexionPrincipal().execute("DELETE FROM Series");
         MMain::ConexionBDEmpresa().execute("DELETE FROM Clientes");
       }},
  };
  Vigia v;
  QSet<QString> alcanzadasAlguna;
  for (const Companyia& c : companyias) {
    c.prepara();
    for (const int boton : {seam::No, seam::Yes}) {
      SCOPED_TRACE(std::string(c.nombre) + (boton == seam::Yes ? ", Sí" : ", No"));
      const Respuestas respuestas(boton);
      const QString donde = QString::fromUtf8(c.nombre) + (boton == seam::Yes ? " (Sí) " : " (No) ");
      // The side panels' and menus' openers, each with the client.
      const auto registradas = Duderea::AperturasMenu().Registradas;
      for (auto it = registradas.cbegin(); it != registradas.cend(); ++it)
        if (const auto abre = it.value())
          Entrada(v, donde + "Frmduderea." + it.key(), [abre, cliente] { abre({{"CodCli", cliente}}, true); });
      if (Frmduderea::Instancia())
        Menus(v, donde + "Frmduderea", Frmduderea::Instancia()->findChild<QMenuBar*>("MenuDuderea"), {"mnusalir"});
      FrmIniExp* mesa = FrmIniExp::Abre();
      espera();
      ASSERT_TRUE(mesa && mesa->Menu);
      Menus(v, donde + "FrmIniExp", mesa->Menu, {"mnugsal", "mnuFac", "mnuAct", "mnuCambEmpleado", "Mnuaycon"});
      if (auto* sub = qobject_cast<QMdiSubWindow*>(mesa->parentWidget())) sub->close();
      espera();
      // The delivery-note window's menus, and the classic case-file window's.
      if (QPointer<FrmAlbaran1> alb = FrmAlbaran1::Abre("A", "C")) {
        espera();
        Menus(v, donde + "FrmAlbaran1", alb->Barra, {"mnusalir"});
        if (alb)
          if (auto* sub = qobject_cast<QMdiSubWindow*>(alb->parentWidget())) sub->close();
        espera();
      }
      if (QPointer<casefiles::Frmexpe> exp = casefiles::Frmexpe::Abre("G", false)) {
        espera();
        Menus(v, donde + "Frmexpe", exp->Menu, {"mnugsal", "mnuFac", "mnuAct", "mnuCambEmpleado", "Mnuaycon"});
        if (exp)
          if (auto* sub = qobject_cast<QMdiSubWindow*>(exp->parentWidget())) sub->close();
        espera();
      }
      // The statement from both client cards of the client without entries.
      if (QByteArray(c.nombre) == "una cuenta sin apuntes") {
        for (const char* ficha : {"FrmcliFac", "frmCliExp"}) {
          const QString e = donde + "Frmduderea." + ficha;
          EXPECT_TRUE(v.extractos.contains(e + " -> parties::" + ficha)) << ficha;
        }
        EXPECT_TRUE(respuestas.preguntas.filter("No tiene movimientos en el ejercicio").size() >= 2)
            << respuestas.preguntas.join("\n").toStdString();
      }
      // Back at the chooser as the invoice window's "Salir" leaves it: the
      // main window's own entries, then the company entered again.
      if (Frmduderea* fac = Frmduderea::Instancia())
        if (QAction* salir = fac->findChild<QAction*>("mnusalir")) salir->trigger();
      espera();
      ASSERT_TRUE(FElegirEmpresa::Instancia() && FElegirEmpresa::Instancia()->isVisible());
      Principal(v, donde, p.principal);
      ASSERT_TRUE(FElegirEmpresa::Instancia() && FElegirEmpresa::Instancia()->isVisible());
      ASSERT_TRUE(p.AbreEmpresa());
      EXPECT_FALSE(QApplication::activeModalWidget());
    }
  }
  for (const QString& a : v.alcanzadas) alcanzadasAlguna.insert(a);
  std::cout << alcanzadasAlguna.size() << " modal window classes and names reached\n";
  EXPECT_TRUE(alcanzadasAlguna.contains("FrmExtracto"));
  // The chooser's own windows are among them (the type-approval code import).
  EXPECT_TRUE(alcanzadasAlguna.contains("frmImpITV")) << QStringList(alcanzadasAlguna.begin(), alcanzadasAlguna.end()).join(" ").toStdString();
  EXPECT_TRUE(v.atascadas.isEmpty()) << v.atascadas.size() << " windows left hidden with their loop waiting:\n"
                                     << v.atascadas.join("\n").toStdString();
}
