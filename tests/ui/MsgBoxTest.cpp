// Message box rules, the ModMsgBox routines through the seam, and the window
// driven offscreen.
#include "foundation/Estado.h"
#include "support/ScriptedMessages.h"
#include "ui/Presentador.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/MsgFrm.h"
#include "ui/dialogs/VentanaRehecha.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QScreen>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

using namespace ui::msgfrm;

namespace {

// Runs `accion` on the box once it is shown modally.
void cuandoAbra(std::function<void(MsgFrm&)> accion) {
  QTimer::singleShot(0, [accion] {
    MsgFrm* frm = MsgFrm::actual();
    ASSERT_NE(frm, nullptr);
    accion(*frm);
  });
}

void suelta(MsgFrm& frm, int key, const QString& text = {}) {
  QWidget* destino = QApplication::focusWidget();
  if (!destino || destino->window() != &frm) destino = &frm;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(destino, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(destino, &release);
}

struct PresentadorReal {
  seam::Presenter anterior = seam::setPresenter(&ui::presenta);
  ~PresentadorReal() { seam::setPresenter(anterior); }
};

}  // namespace

TEST(MsgFrmRules, ButtonSetsOfEachStyle) {
  struct Caso {
    int style;
    QStringList captions;
    QList<int> results;
    int cuenta;
  };
  const Caso casos[] = {
      {0, {}, {1}, 1},
      {1, {}, {1, 2}, 2},
      {2, {}, {1}, 1},
      {3, {}, {6, 7, 2}, 3},
      {4, {}, {6, 7}, 2},
      {5, {}, {4, 2}, 2},
      {7, {}, {1}, 1},
      {6, {"&Crear", "&Seleccionar", "Cancela&r"}, {1, 2, 3}, 3},
      {6, {"", "B"}, {2}, 2},  // an empty caption leaves its place empty
      {6, {}, {1}, 1},         // no caption at all: "&Aceptar", so that the box can be closed
  };
  for (const Caso& c : casos) {
    const Botones b = botonesDeEstilo(c.style, c.captions, 4350);
    QList<int> shown;
    for (const Boton& x : b.b)
      if (x.visible) shown.append(x.resultado);
    EXPECT_EQ(shown, c.results) << "style " << c.style;
    EXPECT_EQ(b.cuenta, c.cuenta) << "style " << c.style;
  }
  EXPECT_EQ(botonesDeEstilo(36, {}, 4350).b[0].caption, "&Si");
  EXPECT_EQ(botonesDeEstilo(3, {}, 4350).b[2].imagen, 17);
}

TEST(MsgFrmRules, ButtonPlacement) {
  // Panel 4350 twips wide (design width 4800 minus 30 pixels).
  const Botones tres = botonesDeEstilo(3, {}, 4350);
  EXPECT_EQ(tres.b[0].left, 240);
  EXPECT_EQ(tres.b[1].left, (4350 - 1200) / 2);
  EXPECT_EQ(tres.b[2].left, 4350 - 240 - 1200);
  const Botones uno = botonesDeEstilo(0, {}, 4350);
  EXPECT_EQ(uno.b[0].left, (4350 - 1200) / 2);
  const Botones dos = botonesDeEstilo(4, {}, 4350);
  EXPECT_EQ(dos.b[0].left, 4350 / 3 - 600);
  EXPECT_EQ(dos.b[1].left, 4350 - dos.b[0].left - 1200);
  const Botones cuatro = botonesDeEstilo(6, {"a", "b", "c", "d"}, 4350);
  EXPECT_EQ(cuatro.cuenta, 4);
  const int lefts[4] = {75, 1125, 2205, 3330};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(cuatro.b[i].left, lefts[i]);
    EXPECT_EQ(cuatro.b[i].width, 1000);
  }
}

TEST(MsgFrmRules, AccessKeysDefaultsIconsAndWidth) {
  const Botones sn = botonesDeEstilo(36, {}, 4350);
  EXPECT_EQ(botonDeTecla(sn, 'S'), 0);
  EXPECT_EQ(botonDeTecla(sn, 'n'), 1);
  EXPECT_EQ(botonDeTecla(sn, 'X'), -1);
  const Botones propios = botonesDeEstilo(6, {"&Crear", "&Seleccionar", "Cancela&r", "&Otro"}, 4350);
  EXPECT_EQ(botonDeTecla(propios, 'R'), 2);
  EXPECT_EQ(botonDeTecla(propios, 'O'), -1);  // the fourth button has no access key
  EXPECT_EQ(botonDeTecla(botonesDeEstilo(0, {}, 4350), 'C'), -1);  // hidden "Cmd" captions

  EXPECT_EQ(botonPorDefecto(292, 1), 2);
  EXPECT_EQ(botonPorDefecto(512, 1), 3);
  EXPECT_EQ(botonPorDefecto(768, 2), 2);  // keeps the previous box's

  EXPECT_EQ(celdaIcono(0), 0);
  EXPECT_EQ(celdaIcono(16), 1);
  EXPECT_EQ(celdaIcono(36), 4);
  EXPECT_EQ(celdaIcono(48), 2);
  EXPECT_EQ(celdaIcono(64), 3);
  EXPECT_EQ(celdaIcono(112), 7);

  EXPECT_EQ(anchoConFactor(4800, 0), 4800);
  EXPECT_EQ(anchoConFactor(4800, 2), 6720);
  EXPECT_EQ(anchoConFactor(4800, 15), 4800 * 3);
  EXPECT_EQ(normalizaFactor(15), 10);

  EXPECT_EQ(valorCancelado(true, true), "-1");
  EXPECT_EQ(valorCancelado(false, true), "ESCAPE");
  EXPECT_EQ(valorCancelado(false, false), "");
}

TEST(MsgFrmRules, TailPointsTowardsTheMiddle) {
  const QSize pantalla(1000, 800), ventana(320, 200);
  QPoint esquina;
  EXPECT_EQ(estiloPuntero({500, 400}, pantalla, ventana, &esquina), 4);  // the middle: upper left
  EXPECT_EQ(esquina, QPoint(458, 400));
  EXPECT_EQ(estiloPuntero({900, 700}, pantalla, ventana, &esquina), 1);
  EXPECT_EQ(esquina, QPoint(900 + 42 - 320, 700 - 200));
  EXPECT_EQ(estiloPuntero({900, 100}, pantalla, ventana, nullptr), 2);
  EXPECT_EQ(estiloPuntero({100, 700}, pantalla, ventana, nullptr), 3);
  EXPECT_TRUE(regionCola(0, 320, 200).isEmpty());
  EXPECT_TRUE(regionCola(4, 320, 200).contains(QPoint(45, 15)));
  EXPECT_FALSE(regionCuerpo(320, 200).contains(QPoint(100, 10)));  // above the body
}

TEST(ModMsgBox, DefaultsAndTitleWriteBack) {
  testing_support::ScriptedMessages script;
  script.button(1).button(7);
  QString titulo;
  int factor = 15;
  EXPECT_EQ(ModMsgBox::MuestraMensaje("Hola", 0, &titulo, true, &factor), 1);
  EXPECT_EQ(titulo, MMain::TituloAplicacion);
  EXPECT_EQ(factor, 10);
  EXPECT_EQ(script.last().style, 64);
  EXPECT_EQ(script.last().title, MMain::TituloAplicacion);
  EXPECT_EQ(ModMsgBox::MuestraMensaje("¿Seguro?", 36, "Borrar"), 7);
  EXPECT_EQ(script.last().style, 36);
  EXPECT_EQ(script.last().title, "Borrar");
}

TEST(ModMsgBox, MensajeIconoUsesOwnCaptionSet) {
  testing_support::ScriptedMessages script;
  script.button(3);
  EXPECT_EQ(ModMsgBox::MensajeIcono("Dirección", "&Crear", "&Seleccionar", "Cancela&r"), 3);
  EXPECT_EQ(script.last().style, 70);
}

TEST(ModMsgBox, PedirDatoGivesEmptyTextOnCancel) {
  testing_support::ScriptedMessages script;
  script.text("12").cancel();
  EXPECT_EQ(ModMsgBox::PedirDato("Número", 2, 3, 3, 0, 0, nullptr, "0", true), "12");
  EXPECT_EQ(ModMsgBox::PedirDato("Número", 2, 3, 3, 0, 0, nullptr, "0", true), "");
  EXPECT_EQ(script.last().defaultText, "0");
  EXPECT_FALSE(script.last().password);
}

TEST(ModMsgBox, PedirClaveAttempts) {
  auto pide = [] { return ModMsgBox::PedirClave("Clave de borrado", 0, 5, 0, 0, 32, nullptr, "", true, "ABCDE"); };
  {  // lower case accepted
    testing_support::ScriptedMessages script;
    script.text("abcde");
    EXPECT_TRUE(pide());
    EXPECT_TRUE(script.last().password);
  }
  {  // cancelling the first prompt: False at once, no message
    testing_support::ScriptedMessages script;
    script.cancel();
    EXPECT_FALSE(pide());
    EXPECT_EQ(script.asked().size(), 1u);
  }
  {  // typing "-1" counts as a cancel
    testing_support::ScriptedMessages script;
    script.text("-1");
    EXPECT_FALSE(pide());
    EXPECT_EQ(script.asked().size(), 1u);
  }
  {  // two wrong keys then the right one
    testing_support::ScriptedMessages script;
    script.text("x").button(1).text("y").button(1).text("ABCDE");
    EXPECT_TRUE(pide());
    ASSERT_EQ(script.count(seam::Request::Kind::Message), 2);
    EXPECT_EQ(script.asked()[1].text, "La clave es Incorrecta. Tiene 2 intentos.");
    EXPECT_EQ(script.asked()[3].text, "La clave es Incorrecta. Tiene 1 intentos.");
    EXPECT_EQ(script.asked()[3].style, 64);
  }
  {  // three wrong keys: the closing message, False, and the program goes on
    testing_support::ScriptedMessages script;
    script.text("1").button(1).text("2").button(1).text("3").button(1);
    EXPECT_FALSE(pide());
    EXPECT_EQ(script.last().text, "Falló en los tres intentos posibles. Finalizamos la aplicación.");
    EXPECT_EQ(script.count(seam::Request::Kind::Input), 3);
  }
}

TEST(MsgFrmWindow, LinesBreakAtCrCrLfAndLf) {
  EXPECT_EQ(MsgFrm::conSaltos("generando:X.\r\rConsulte"), "generando:X.\n\nConsulte");
  EXPECT_EQ(MsgFrm::conSaltos("a\r\nb\nc\rd"), "a\nb\nc\nd");
  MsgFrm frm;
  QString mostrado;
  cuandoAbra([&](MsgFrm& f) {
    mostrado = f.findChild<QLabel*>("lblmsg")->text();
    f.boton(0)->click();
  });
  int factor = 0;
  frm.msg_Box("Uno.\r\rDos", 64, "Aviso", true, "", "", "", 0, 0, 0, "", factor);
  EXPECT_EQ(mostrado, "Uno.\n\nDos");
}

TEST(MsgFrmWindow, StyleSetsButtonsIconAndDefaultFocus) {
  MsgFrm frm;
  int factor = 0;
  bool visto = false;
  cuandoAbra([&](MsgFrm& f) {
    visto = true;
    EXPECT_TRUE(f.boton(0)->isVisible());
    EXPECT_TRUE(f.boton(1)->isVisible());
    EXPECT_FALSE(f.boton(2)->isVisible());
    EXPECT_EQ(f.boton(0)->text(), "&Si");
    EXPECT_EQ(f.findChild<QLabel*>("LblTitle")->text(), "Título");
    EXPECT_TRUE(f.findChild<QLabel*>("P1")->isVisible());
    EXPECT_EQ(f.focusWidget(), f.boton(1));  // style 292: "&No" is the default
    suelta(f, Qt::Key_S, "s");
  });
  EXPECT_EQ(frm.msg_Box("¿Seguro?", 292, "Título", true, "", "", "", 0, 0, 0, "", factor), 6);
  EXPECT_TRUE(visto);
  EXPECT_EQ(frm.estiloCola(), 0);  // centred: no tail
  EXPECT_TRUE(frm.region().contains(QPoint(frm.width() - 8, frm.height() / 2)));  // shadow at the right
}

TEST(MsgFrmWindow, EscapeDoesNotCloseAMessageAndLettersPressOwnCaptions) {
  MsgFrm frm;
  int factor = 0;
  cuandoAbra([](MsgFrm& f) {
    suelta(f, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.findChild<QLabel*>("P1")->isVisible());  // style 6 + no icon bits
    suelta(f, Qt::Key_R, "r");
  });
  EXPECT_EQ(frm.msg_Box("Dirección", 6, "T", false, "&Crear", "&Seleccionar", "Cancela&r", 0, 0, 0, "", factor), 3);
}

TEST(MsgFrmWindow, InputBoxValuesAndCancel) {
  MsgFrm frm;
  cuandoAbra([](MsgFrm& f) {
    EXPECT_TRUE(f.txtC()->isVisible());
    EXPECT_EQ(f.txtC()->echoMode(), QLineEdit::Password);
    f.txtC()->setText("SECRET");
    suelta(f, Qt::Key_Escape);
  });
  MsgFrm::Entrada e = frm.input_box("Clave", 64, "T", 0, "", 5, 0, 0, true, 0, 0, 0, true, false);
  EXPECT_TRUE(e.cancelado);
  EXPECT_EQ(e.valor, "-1");

  cuandoAbra([](MsgFrm& f) {
    EXPECT_TRUE(f.TxtN()->isVisible());
    EXPECT_FALSE(f.txtC()->isVisible());
    EXPECT_EQ(f.TxtN()->text(), "0");
    f.TxtN()->setText("15");
    f.botonEntrada(1)->click();
  });
  e = frm.input_box("Número", 64, "T", 2, "0", 3, 3, 0, true, 0, 0, 0, false, false);
  EXPECT_FALSE(e.cancelado);
  EXPECT_EQ(e.valor, "15");
}

TEST(MsgFrmWindow, PresenterShowsTheWindowForModMsgBox) {
  PresentadorReal real;
  cuandoAbra([](MsgFrm& f) {
    ASSERT_TRUE(f.txtC()->isVisible());
    EXPECT_EQ(f.txtC()->maxLength(), 5);
    f.txtC()->setText("abcde");
    f.botonEntrada(1)->click();
  });
  EXPECT_TRUE(ModMsgBox::PedirClave("Clave", 0, 5, 0, 0, 0, nullptr, "", true, "ABCDE"));

  cuandoAbra([](MsgFrm& f) {
    EXPECT_EQ(f.boton(2)->text(), "Cancela&r");
    f.boton(1)->click();
  });
  EXPECT_EQ(ModMsgBox::MensajeIcono("Dirección", "&Crear", "&Seleccionar", "Cancela&r"), 2);
}

// The window the user was in has the keyboard again, in front, once a
// message is answered.
TEST(MsgFrmWindow, AfterTheMessageTheWindowAtWorkIsActiveAgain) {
  PresentadorReal real;
  QWidget principal, trabajo;
  principal.setWindowTitle("principal");
  trabajo.setWindowTitle("trabajo");
  principal.show();
  trabajo.show();
  trabajo.activateWindow();
  QApplication::processEvents();
  if (QApplication::activeWindow() != &trabajo) GTEST_SKIP() << "the platform does not activate windows";
  cuandoAbra([&principal](MsgFrm& f) {
    // the desktop hands the activation elsewhere meanwhile
    principal.activateWindow();
    QApplication::processEvents();
    f.boton(1)->click();
  });
  ModMsgBox::MuestraMensaje("Aviso");
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &trabajo);
}

// The box and the seam follow one rule: the button that has the focus when the
// box opens answers what an unattended box answers, for every style.
TEST(MsgFrmWindow, FocusedButtonIsTheSeamDefault) {
  struct Caso {
    int style;
    QStringList captions;
  };
  const Caso casos[] = {{0, {}},       {1 + 256, {}},     {2 + 512, {}}, {3 + 512, {}},
                        {292, {}},     {5 + 256, {}},     {7, {}},       {4 + 768, {}},
                        {6 + 256, {"&Uno", "", "&Tres"}}, {6 + 512, {"&Uno", "", "&Tres"}}};
  for (const Caso& c : casos) {
    MsgFrm frm;
    int factor = 0;
    QList<int> mostrados;
    cuandoAbra([&](MsgFrm& f) {
      for (int i = 0; i < 4; ++i)
        if (f.boton(i)->isVisible()) mostrados << i;
      auto* b = qobject_cast<QPushButton*>(f.focusWidget());
      ASSERT_NE(b, nullptr) << c.style;
      b->click();
    });
    const int esperado = seam::defaultButtonOfStyle(c.style, c.captions);
    const QList<int> botones = seam::buttonsOfStyle(c.style, c.captions);
    EXPECT_EQ(frm.msg_Box("x", c.style, "T", true, c.captions.value(0), c.captions.value(1), c.captions.value(2), 0,
                          0, 0, c.captions.value(3), factor),
              esperado)
        << c.style;
    EXPECT_EQ(mostrados.size(), botones.size()) << c.style;
  }
}

// A long message grows the box downwards with the buttons 100 twips above the
// panel's bottom; the narrow buttons of four own captions show their whole
// caption.
TEST(MsgFrmWindow, LongMessageAndFourCaptionsFit) {
  auto alto = [](const QString& mensaje, const QStringList& c) {
    MsgFrm frm;
    int factor = 0;
    int h = 0;
    cuandoAbra([&](MsgFrm& f) {
      h = f.height();
      QWidget* panel = f.boton(0)->parentWidget();
      for (int i = 0; i < 4; ++i) {
        TnControl::TnBoton* b = f.boton(i);
        if (!b->isVisible()) continue;
        EXPECT_NEAR(panel->height() - b->geometry().bottom() - 1, 100 / 15 + 1, 1) << i;
        QString t = b->text();
        t.remove('&');
        EXPECT_LE(b->fontMetrics().horizontalAdvance(t) + 8, b->width()) << t.toStdString();
      }
      f.boton(0)->click();
    });
    frm.msg_Box(mensaje, 6 + 32, "Impresión", true, c.value(0), c.value(1), c.value(2), 0, 0, 0, c.value(3), factor);
    return h;
  };
  const QStringList cuatro = {"&Nueva", "&Antigua", "No &Imprimir", "Cancelar"};
  const int corto = alto("Elija la impresión.", cuatro);
  const int largo = alto(QString("Elija la forma de impresión del documento de matriculación. ").repeated(6), cuatro);
  EXPECT_GT(largo, corto + 40);
}

// The input box's "&Cancelar" and "&Aceptar" at the application fonts of
// the desktops: each caption, beside its picture, within its button.
TEST(MsgFrmWindow, InputBoxCaptionsFitAtTheDesktopFonts) {
  const QFont previa = QApplication::font();
  for (int pt : {9, 10, 11, 12}) {
    QFont f = previa;
    f.setPointSize(pt);
    QApplication::setFont(f);
    MsgFrm frm;
    cuandoAbra([pt](MsgFrm& v) {
      for (int i = 0; i < 2; ++i) {
        TnControl::TnBoton* b = v.botonEntrada(i);
        QString t = b->text();
        t.remove('&');
        EXPECT_LE(b->fontMetrics().horizontalAdvance(t) + b->iconSize().width() + 4 + 8, b->width())
            << t.toStdString() << " at " << pt << " pt";
      }
      suelta(v, Qt::Key_Escape);
    });
    frm.input_box("Introduzca el Nif del Cliente.", 64, "T", 0, "", 15, 0, 0, true, 0, 0, 0, false, false);
  }
  QApplication::setFont(previa);
}

// On a screen that takes no window shape (scripts/real-screen.sh --vnc), the
// screen shows, around the balloon, what lay behind the box as it opened, not
// a grey rectangle.
TEST(MsgFrmWindow, AroundTheBalloonTheScreenShowsWhatLayBehind) {
  if (!ui::PantallaPropia()) GTEST_SKIP() << "the platform shapes windows itself";
  // Until the screen shows `color` at the global point (a few seconds at
  // most): the window there drawn on the screen.
  auto muestra = [](QPoint g, const QColor& color) {
    QScreen* s = QGuiApplication::primaryScreen();
    QElapsedTimer t;
    t.start();
    while (s->grabWindow(0, g.x(), g.y(), 1, 1).toImage().pixelColor(0, 0) != color && t.elapsed() < 5000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  };
  QWidget fondo;
  fondo.setAutoFillBackground(true);
  QPalette pal = fondo.palette();
  pal.setColor(QPalette::Window, QColor(200, 30, 60));
  fondo.setPalette(pal);
  fondo.setGeometry(QGuiApplication::primaryScreen()->geometry());
  fondo.show();
  muestra(fondo.geometry().topLeft() + QPoint(4, 4), QColor(200, 30, 60));
  MsgFrm frm;
  QColor esquina, globo;
  cuandoAbra([&](MsgFrm& f) {
    muestra(f.mapToGlobal(f.rect().center()), QColor(255, 255, 204));
    const QImage pantalla = f.screen()->grabWindow(0, f.x(), f.y(), f.width(), f.height()).toImage();
    esquina = pantalla.pixelColor(2, 2);
    globo = pantalla.pixelColor(f.width() / 2, f.height() / 2);
    f.boton(0)->click();
  });
  int factor = 0;
  frm.msg_Box("No existe el fichero de ayuda.", 64, "Zerorivu", true, "", "", "", 0, 0, 0, "", factor);
  EXPECT_EQ(esquina, QColor(200, 30, 60));
  EXPECT_EQ(globo, QColor(255, 255, 204));
}

// Dragging the box by its message: it follows the mouse, keeps its shadow and
// loses its tail; a second drag behaves the same.
TEST(MsgFrmWindow, DragKeepsTheShadowAndDropsTheTail) {
  MsgFrm frm;
  int factor = 0;
  cuandoAbra([](MsgFrm& f) {
    EXPECT_EQ(f.estiloCola(), 4);
    EXPECT_TRUE(f.region().contains(QPoint(45, 15)));  // the tail, above the body
    QWidget* msg = f.findChild<QLabel*>("lblmsg");
    for (int vez = 0; vez < 2; ++vez) {
      const QPoint antes = f.pos();
      const QPointF local(5, 5);
      const QPointF global = msg->mapToGlobal(local);
      QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(msg, &press);
      QMouseEvent move(QEvent::MouseMove, local + QPointF(30, 20), global + QPointF(30, 20), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(msg, &move);
      QMouseEvent release(QEvent::MouseButtonRelease, local + QPointF(30, 20), global + QPointF(30, 20),
                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(msg, &release);
      EXPECT_EQ(f.pos(), antes + QPoint(30, 20)) << vez;
      EXPECT_EQ(f.estiloCola(), 0) << vez;
      EXPECT_FALSE(f.region().contains(QPoint(45, 15))) << vez;
      EXPECT_TRUE(f.region().contains(QPoint(f.width() - 8, f.height() / 2))) << vez;  // the shadow
    }
    f.boton(0)->click();
  });
  EXPECT_EQ(frm.msg_Box("Arrástreme", 0, "T", false, "", "", "", 0, 100, 100, "", factor), 1);
}
