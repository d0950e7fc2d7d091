// The main window: closing question, timed import, lock report, reminders,
// and the program started on a laid-out office; the about box and the help
// wrapper.

#include "OficinaPrueba.h"
#include "startup/AcercaDe.h"
#include "startup/Ayuda.h"
#include "startup/Configuracion.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

using oficina_prueba::Oficina;
using testing_support::ScriptedMessages;

namespace {

const QString kPregunta = "¿ Desea cerrar la aplicación ?";

QMdiSubWindow* hija(Frmini1* w, const QString& nombre) {
  auto* c = new QWidget;
  c->setObjectName(nombre);
  c->setAttribute(Qt::WA_DeleteOnClose);
  QMdiSubWindow* s = w->Mdi()->addSubWindow(c);
  s->setAttribute(Qt::WA_DeleteOnClose);
  s->show();
  return s;
}

struct Ventana {
  Ventana() {
    oficina_prueba::reiniciaEstado();
    w = new Frmini1;
    w->show();
  }
  ~Ventana() {
    if (w) delete w.data();
    oficina_prueba::reiniciaEstado();
  }
  QPointer<Frmini1> w;
};

// Turns the event loop until `hecho` holds, for a few seconds at most
// (on a real screen the window manager answers a change of state a moment
// later, later still on a busy desktop): whether it held.
template <class F>
bool esperaHasta(F hecho, int ms = 5000) {
  QElapsedTimer t;
  t.start();
  while (!hecho() && t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // sleep-is-time: the interval of the poll on the state above
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) QThread::msleep(5);
  }
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  return hecho();
}

// The status bar laid out for the texts and the width it has now: the
// layout requests posted have run.
void asienta() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  }
  QCoreApplication::processEvents();
}

// What the window system has said of the window (the platform's reports,
// which come after the program's requests): the last state it gave, and how
// many times it has minimized the window: taken it off the screen, or where
// minimized windows stay on it (the offscreen platform), said it is
// minimized. (Under a window manager its word of the state may be late: it
// may say "minimized" of a window asked to maximize it has not shown yet.)
class DichoDelSistema : public QObject {
 public:
  explicit DichoDelSistema(QWidget* w) : ventana_(w->windowHandle()) {
    if (ventana_) ventana_->installEventFilter(this);
  }
  Qt::WindowStates estado() const { return estado_; }
  int minimizada() const { return minimizada_; }
  int informes() const { return informes_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o != ventana_ || !e->spontaneous()) return false;
    if (e->type() == QEvent::WindowStateChange) {
      estado_ = ventana_->windowStates();
      ++informes_;
      if ((estado_ & Qt::WindowMinimized) && QGuiApplication::platformName() != QLatin1String("xcb")) ++minimizada_;
    } else if (e->type() == QEvent::Expose && !ventana_->isExposed()) {
      ++informes_;
      ++minimizada_;
    }
    return false;
  }

 private:
  QPointer<QWindow> ventana_;
  Qt::WindowStates estado_;
  int minimizada_ = 0, informes_ = 0;
};

}  // namespace

TEST(Frmini1, ClosingQuestion) {
  struct Caso {
    int hijas;
    bool inicioNormal;
    int respuesta;  // 0: no question expected
    bool cierra;
  } casos[] = {
      {1, true, 0, true},           // the main window and the chooser: no question
      {2, true, seam::No, false},   // a start window open: No keeps everything open
      {2, true, seam::Yes, true},
      {2, false, 0, true},          // started for a company: no question
  };
  for (const Caso& c : casos) {
    Ventana v;
    MMain::InicioNormal = c.inicioNormal;
    QList<QPointer<QMdiSubWindow>> hijas;
    hijas << hija(v.w, "FElegirEmpresa");
    if (c.hijas > 1) hijas << hija(v.w, "Frmduderea");
    ScriptedMessages s;
    if (c.respuesta) s.button(c.respuesta);
    const bool cerrada = v.w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(cerrada, c.cierra);
    if (c.respuesta) {
      ASSERT_EQ(s.asked().size(), 1u);
      EXPECT_EQ(s.last().text, kPregunta);
      EXPECT_EQ(s.last().style, 68);
    } else {
      EXPECT_TRUE(s.asked().empty());
    }
    for (const auto& h : hijas) EXPECT_EQ(h.isNull(), c.cierra);
    EXPECT_EQ(v.w.isNull(), c.cierra);
  }
}

TEST(Frmini1, TimedImportRunsEveryIntervalAndNeverTwice) {
  Ventana v;
  EXPECT_EQ(v.w->tImpAlb()->interval(), 60000);
  std::vector<int> importes;
  int tick = 0;
  Frmini1::Ganchos().ImportaAlbaranesCarpeta = [&](bool, const QDate& fecha) {
    importes.push_back(tick);
    EXPECT_EQ(fecha, QDate::currentDate());
    EXPECT_TRUE(MMain::ImportandoAlbaranes);
  };
  MMain::MinutosImportacion = 5;
  MMain::ContadorImportacion = 4;
  for (tick = 1; tick <= 11; ++tick) v.w->TickImportacion();
  EXPECT_EQ(importes, (std::vector<int>{1, 6, 11}));
  EXPECT_FALSE(MMain::ImportandoAlbaranes);

  // While an import runs the tick does not start another, and the count restarts.
  importes.clear();
  MMain::ImportandoAlbaranes = true;
  MMain::ContadorImportacion = 4;
  v.w->TickImportacion();
  EXPECT_TRUE(importes.empty());
  EXPECT_EQ(MMain::ContadorImportacion, 0);

  MMain::ImportandoAlbaranes = false;
  MMain::ContadorImportacion = 4;
  MMain::FechaImportacion = QDate(2021, 3, 1);
  Frmini1::Ganchos().ImportaAlbaranesCarpeta = [&](bool, const QDate& fecha) { EXPECT_EQ(fecha, QDate(2021, 3, 1)); };
  v.w->TickImportacion();
  MMain::FechaImportacion = {};
  MMain::MinutosImportacion = 0;
  MMain::ContadorImportacion = 0;
}

TEST(Frmini1, LockReportedWhenMaximized) {
  QTemporaryDir raiz;
  QDir().mkpath(raiz.path() + "/Tornal/TNFAC21");
  Ventana v;
  MMain::EstableceCarpetaPrograma(raiz.path() + "/Tornal/TNFAC21");
  EXPECT_FALSE(Frmini1::AplicacionBloqueada());
  ASSERT_TRUE(Configuracion::GrabarCifrado("Confi", "BloqueoApli", "S", raiz.path() + "/Tornal/IniTor.ini"));
  EXPECT_TRUE(Frmini1::AplicacionBloqueada());
  {
    ScriptedMessages s;
    v.w->showNormal();
    v.w->ComprobarBloqueo();  // not maximized: not read
    EXPECT_TRUE(s.asked().empty());
  }
  {
    ScriptedMessages s;
    s.button(seam::Ok);
    DichoDelSistema dicho(v.w);
    v.w->setWindowState(Qt::WindowMaximized);
    v.w->ComprobarBloqueo();
    ASSERT_EQ(s.asked().size(), 1u);
    EXPECT_TRUE(v.w->isMinimized());
    // Minimized, it keeps its maximized flag: what the window system says
    // of the two changes, until it says the window is minimized (on a busy
    // desktop the maximize's word may come after the minimize was asked),
    // reports nothing more.
    ASSERT_TRUE(esperaHasta([&] { return dicho.minimizada() > 0; }))
        << "the window system never minimized the window (" << dicho.informes() << " reports)";
    EXPECT_EQ(s.asked().size(), 1u);
  }
  {
    // Maximized again from the task bar, at the same size: the lock is read
    // again, once.
    ScriptedMessages s;
    s.button(seam::Ok);
    DichoDelSistema dicho(v.w);
    v.w->setWindowState(Qt::WindowMaximized);
    ASSERT_TRUE(esperaHasta([&] { return !s.asked().empty(); }));
    ASSERT_TRUE(esperaHasta([&] { return dicho.minimizada() > 0; }))
        << "the window system never minimized the window (" << dicho.informes() << " reports)";
    ASSERT_EQ(s.asked().size(), 1u);
    EXPECT_TRUE(v.w->isMinimized());
  }
  Configuracion::GrabarCifrado("Confi", "BloqueoApli", "N", raiz.path() + "/Tornal/IniTor.ini");
  EXPECT_FALSE(Frmini1::AplicacionBloqueada());
}

TEST(Frmini1, ToolbarsAndReminders) {
  Ventana v;
  int entrar = 0, mantenimiento = 0, gestion = 0, ayuda = 0, salir = 0;
  auto& g = Frmini1::Ganchos();
  g.EntrarEmpresa = [&] { ++entrar; };
  g.MantenimientoEmpresas = [&] { ++mantenimiento; };
  g.GestionDocumental = [&] { ++gestion; };
  g.Ayuda = [&] { ++ayuda; };
  g.Salir = [&] { ++salir; };
  QList<QString> empresas;
  MMain::Ganchos().MostrarAvisos = [&](bool mostrar, const QString& cod) {
    EXPECT_FALSE(mostrar);
    empresas << cod;
  };
  for (int i = 1; i <= 6; ++i) {
    v.w->Toolbar6Click(i);
    v.w->Toolbar3Click(i);
  }
  EXPECT_EQ(entrar + mantenimiento + gestion + ayuda + salir, 5);
  QStringList tips;
  for (QAction* a : v.w->Toolbar6()->actions() + v.w->Toolbar3()->actions())
    if (!a->isSeparator()) tips << a->toolTip();
  EXPECT_EQ(tips, QStringList({"Entrar en la empresa seleccionada", "Mantenimiento de Empresas",
                               "Gestión Documental", "Avisos", "Calculadora", "Ayuda", "Salir o cancelar"}));
  MMain::CodEmpresa = 12;
  v.w->CoolBar1()->hide();  // a company's start window works
  v.w->AbreAvisos();
  EXPECT_EQ(empresas, QList<QString>({"", "12"}));
}

TEST(Frmini1, ProgramStartsOnALaidOutOffice) {
  Oficina o;
  MMain::EstableceArgumentosPrograma("007;Ana;0");
  std::vector<QString> progreso;
  MMain::Ganchos().MuestraProgreso = [&](bool activo, const QString& texto, bool) {
    progreso.push_back(activo ? texto : QString("-"));
  };
  ScriptedMessages s;
  MMain::Main();
  Frmini1* w = Frmini1::Instancia();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(s.asked().empty());
  EXPECT_EQ(w->windowTitle(), "Zerorivu 2021         Ruta: " + o.datos);
  EXPECT_EQ(w->Panel(1), " Tornal - Dudereación");
  EXPECT_EQ(w->Panel(2), "Servidor: " + MMain::ServidorVisible(o.servidor.source()) + " ");
  EXPECT_EQ(w->Panel(3), "Ejer: 2021 ");
  EXPECT_EQ(w->Panel(4), "");
  EXPECT_EQ(w->Panel(6), QDate::currentDate().toString("dd/MM/yyyy"));
  EXPECT_FALSE(w->Panel(7).isEmpty());
  EXPECT_EQ(MMain::CodUsuario, "007");
  EXPECT_FALSE(MMain::NomEquipo.isEmpty());
  EXPECT_EQ(progreso.front(), "ABRIENDO CONEXION");
  EXPECT_EQ(progreso.back(), "-");
}

// The server panel: with a company and a user of ordinary length, an
// ordinary path shows whole on a window as wide as the screen, at any font;
// a path longer than the bar has room for, or any path on a narrow window,
// is cut visibly in the middle with the whole (masked) text as tooltip. No
// text of the bar changes what the window asks for.
TEST(Frmini1, TheServerPanelElidesVisiblyWithTheWholeTextAsTooltip) {
  Frmini1 w;
  w.show();
  w.PonPanel(1, " Tornal - Dudereación");
  w.PonPanel(3, "Ejer: 2027 ");
  w.PonPanel(4, "1 - " + QString("ASESORIA Y GESTION DEL NORTE SL").leftJustified(30));
  w.PonPanel(5, "Usuario: 001 - Usuario");
  QLabel* panel = w.findChild<QLabel*>("Panel2");
  ASSERT_TRUE(panel);
  const QString corto = "/home/oficina/Morvan/Tornal/datos/servidor";
  w.PonPanel(2, "Servidor: " + corto + " ");
  QCoreApplication::processEvents();
  const QSize pide = w.sizeHint(), minimo = w.minimumSizeHint();
  const bool real = QGuiApplication::platformName() != QLatin1String("offscreen");
  // As wide as the screen: maximized where a window manager places it (once
  // it manages the window), the desktop's width where the program draws the
  // screen itself (a maximized state there takes effect only when shown)
  // and on the small offscreen screen.
  const bool gestor = QGuiApplication::platformName() == QLatin1String("xcb");
  esperaHasta([&] { return !gestor || (w.windowHandle() && w.windowHandle()->isExposed()); });
  asienta();
  // The window manager's word of each change of state awaited, not only the
  // size it gave first.
  DichoDelSistema dicho(&w);
  auto ancha = [&] {
    if (gestor) {
      w.showMaximized();
      esperaHasta([&] { return w.isMaximized() && w.width() > 1200 && (dicho.estado() & Qt::WindowMaximized); });
    } else {
      w.showNormal();
      w.resize(1280, 700);
    }
    asienta();
  };
  auto estrecha = [&] {
    w.showNormal();
    w.resize(640, 400);
    esperaHasta([&] { return !w.isMaximized() && w.width() < 1200 && !(dicho.estado() & Qt::WindowMaximized); });
    asienta();
  };
  struct Caso {
    QString servidor;
    bool anchaVentana;
    bool entero;
  };
  const Caso casos[] = {
      {corto, true, true},
      {corto, false, false},
      {"pg:host=servidor-central.oficina.local port=55433 user=morvan password=secreta dbname=morvan", false, false},
      {"/home/oficina/" + QString("carpeta-compartida-de-la-gestoria/").repeated(8) + "servidor", true, false},
  };
  for (const Caso& c : casos) {
    c.anchaVentana ? ancha() : estrecha();
    const QString texto = "Servidor: " + MMain::ServidorVisible(c.servidor) + " ";
    w.PonPanel(2, texto);
    asienta();
    std::string donde = c.servidor.left(30).toStdString() + (c.anchaVentana ? ", wide" : ", narrow") + ": " +
                              panel->text().toStdString() + " in " + std::to_string(panel->width()) + " px, window " +
                              std::to_string(w.width()) + " px, font " + std::to_string(w.font().pointSize()) + " pt, panels";
    for (int i = 1; i <= 7; ++i) {
      auto* p = w.findChild<QLabel*>(QStringLiteral("Panel%1").arg(i));
      donde += " " + std::to_string(p->width()) + "/" + std::to_string(p->sizeHint().width()) + "/" + std::to_string(p->minimumWidth());
    }
    EXPECT_EQ(w.Panel(2), texto) << donde;
    EXPECT_FALSE(panel->text().contains("secreta")) << donde;
    if (c.entero) {
      EXPECT_EQ(panel->text(), texto) << donde;
      EXPECT_TRUE(panel->toolTip().isEmpty()) << donde;
    } else {
      EXPECT_TRUE(panel->text().contains(QChar(0x2026))) << donde;
      EXPECT_EQ(panel->toolTip(), texto) << donde;
    }
    EXPECT_GE(panel->width(), panel->minimumWidth()) << donde;
    // The user's panel whole beside any path: the name shown once.
    EXPECT_EQ(w.findChild<QLabel*>("Panel5")->text(), "Usuario: 001 - Usuario") << donde;
    // (Maximized, the bar hides its size grip and asks for less.)
    EXPECT_LE(w.sizeHint().width(), pide.width()) << donde;
    EXPECT_LE(w.minimumSizeHint().width(), minimo.width()) << donde;
    if (real) {
      EXPECT_LE(w.frameGeometry().right(), w.screen()->geometry().right()) << donde;
    }
    ASSERT_TRUE(w.grab().save(QDir(QCoreApplication::applicationDirPath())
                                  .filePath(QStringLiteral("frmini1_servidor_%1.png").arg(&c - casos))));
  }
  EXPECT_TRUE(panel->toolTip().contains("carpeta-compartida"));
  // In the chooser the company's panel is empty: it takes no room from a path
  // cut for want of it, and the window asks for the sizes it asked for.
  {
    const QSize pideAntes = w.sizeHint(), minimoAntes = w.minimumSizeHint();
    const int servidor = panel->width();
    w.PonPanel(4, QString());
    asienta();
    auto* empresa = w.findChild<QLabel*>("Panel4");
    ASSERT_TRUE(empresa);
    EXPECT_LT(empresa->width(), 20) << empresa->width();
    EXPECT_GT(panel->width(), servidor);
    EXPECT_EQ(w.sizeHint(), pideAntes);
    EXPECT_EQ(w.minimumSizeHint(), minimoAntes);
    w.PonPanel(4, "1 - ASESORIA");
    asienta();
  }
  w.PonPanel(2, "Servidor: local ");
  QCoreApplication::processEvents();
  EXPECT_EQ(panel->text(), "Servidor: local ");
  EXPECT_TRUE(panel->toolTip().isEmpty());
  w.close();
}

TEST(Frmini1, ProgramEndsWhenStartUpFails) {
  Oficina o(false);  // no catalog of companies
  MMain::EstableceArgumentosPrograma("007;Ana;0");
  ScriptedMessages s;
  s.button(seam::Ok);
  MMain::Main();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(!Frmini1::Instancia() || !Frmini1::Instancia()->isVisible());
  EXPECT_EQ(s.asked().size(), 1u);
}

TEST(AcercaDe, InformationLineAndTitle) {
  Oficina o(false);
  MMain::RutaPrograma = o.programa;
  EXPECT_EQ(Frmacerca::LineaInformacion(), QString(10, ' ') + "Fecha Ejecutable:  Desconocida");
  oficina_prueba::escribe(o.programa + "/Verfac21.txt", " 05.1001 \r\nsegunda\r\n");
  oficina_prueba::escribe(o.programa + "/Morvan21");
  EXPECT_EQ(Frmacerca::LineaInformacion(), "05.1001" + QString(10, ' ') + "Fecha Ejecutable:  " +
                                               QDate::currentDate().toString("dd/MM/yyyy"));
  MMain::Ejercicio = "2020";  // the file of another year's name: unknown date
  EXPECT_TRUE(Frmacerca::LineaInformacion().endsWith("Desconocida"));
  MMain::Ejercicio = "2021";
  for (const char* tipo : {"F", "E"}) {
    auto* f = new Frmacerca;
    f->Tipo = tipo;
    f->show();
    EXPECT_EQ(f->lblTit()->text(), QString(tipo) == "F" ? "ZERORIVU " : "EXPEDIENTES ");
    EXPECT_EQ(f->windowTitle(), "Acerca de Zerorivu");
    ScriptedMessages s;
    s.button(seam::Ok);
    f->InfoSistema();
    EXPECT_EQ(s.last().text, "La información del sistema no está disponible en este momento");
    f->close();
  }
}

TEST(Ayuda, OpensTheHelpDocument) {
  QTemporaryDir d;
  oficina_prueba::escribe(d.path() + "/zerorivu.chm");
  QStringList abiertos;
  auto previo = MMain::cHtmlHelp::Abridor();
  MMain::cHtmlHelp::Abridor() = [&](const QString& f) {
    abiertos << f;
    return true;
  };
  MMain::cHtmlHelp h;
  h.HelpFile = d.path() + "/zerorivu.chm::/temas/inicio.htm ";
  EXPECT_EQ(h.ParteFichero(), d.path() + "/zerorivu.chm");
  EXPECT_EQ(h.DisplayTopic(""), 1);
  EXPECT_EQ(h.DisplayIndex("clientes"), 1);
  EXPECT_EQ(h.DisplayContext(7), 1);
  EXPECT_EQ(abiertos.size(), 3);
  EXPECT_EQ(abiertos.value(0), d.path() + "/zerorivu.chm");
  h.HelpFile = d.path() + "/no-existe.chm";
  EXPECT_EQ(h.DisplayTOC(), 0);
  MMain::cHtmlHelp::Abridor() = previo;
}
