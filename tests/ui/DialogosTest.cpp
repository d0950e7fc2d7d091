// Progress, alert and input windows.
#include "foundation/Estado.h"
#include "support/ScriptedMessages.h"
#include "ui/Presentador.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Frmalert.h"
#include "ui/dialogs/Frmprogre.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace {
template <class W>
void cuandoAbra(std::function<void(W&)> accion) {
  QTimer::singleShot(0, [accion] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* v = qobject_cast<W*>(w); v && v->isVisible()) return accion(*v);
    ADD_FAILURE() << "window not shown";
  });
}

struct PresentadorReal {
  seam::Presenter anterior = seam::setPresenter(&ui::presenta);
  ~PresentadorReal() { seam::setPresenter(anterior); }
};

void suelta(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent release(QEvent::KeyRelease, key, mods);
  QApplication::sendEvent(w, &release);
}
}  // namespace

TEST(Frmprogre, OpenTwiceCloseOnce) {
  Frmprogre::Instancia()->Mensa("Antes");  // before any show: created hidden
  EXPECT_FALSE(Frmprogre::Instancia()->isVisible());
  Frmprogre::Instancia()->Inicia();
  Frmprogre::Instancia()->Inicia();
  Frmprogre::Instancia()->Mensa("Generando facturas");
  EXPECT_TRUE(Frmprogre::Instancia()->isVisible());
  EXPECT_EQ(Frmprogre::Instancia()->texto(), "Generando facturas");
  EXPECT_EQ(Frmprogre::Instancia()->windowTitle(), "Progreso");
  Frmprogre::Instancia()->Fin();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(Frmprogre::Existe());
  // a fresh window with the next use
  Frmprogre::Instancia()->Mensa("");
  EXPECT_EQ(Frmprogre::Instancia()->texto(), "");
  Frmprogre::Instancia()->Fin();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Under a modal window the progress window stays hidden, raises nothing and
// still takes its messages; once the modal window has closed it shows again.
TEST(Frmprogre, StaysHiddenWhileAModalWindowIsOpen) {
  QDialog modal;
  modal.setModal(true);
  modal.show();
  ASSERT_EQ(QApplication::activeModalWidget(), &modal);
  Frmprogre::Instancia()->Inicia();
  Frmprogre::Instancia()->Mensa("Importando datos");
  EXPECT_FALSE(Frmprogre::Instancia()->isVisible());
  EXPECT_EQ(Frmprogre::Instancia()->texto(), "Importando datos");
  modal.close();
  Frmprogre::Instancia()->Inicia();
  EXPECT_TRUE(Frmprogre::Instancia()->isVisible());
  Frmprogre::Instancia()->Fin();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Frmprogre::Instancia()->Fin();  // not open: nothing happens
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Frmalert, KeyCodesOfCaptions) {
  EXPECT_EQ(Frmalert::CodigoTecla("Si"), 0);
  EXPECT_EQ(Frmalert::CodigoTecla("&Si"), 83);
  EXPECT_EQ(Frmalert::CodigoTecla("&si"), 115);
  EXPECT_EQ(Frmalert::CodigoTecla("Si &"), 0);
  EXPECT_EQ(Frmalert::CodigoTecla("&Ñ"), 0xD1);
}

TEST(Frmalert, AnswersThroughTheSeam) {
  PresentadorReal real;
  // Esc answers as the first button.
  cuandoAbra<Frmalert>([](Frmalert& f) {
    EXPECT_EQ(f.windowTitle(), MMain::NombreEjecutable);
    EXPECT_TRUE(f.Cmd(4)->isVisible());
    EXPECT_EQ(f.width(), 6570 / 15);
    suelta(&f, Qt::Key_S);  // "Si" has no key: nothing happens
    EXPECT_TRUE(f.isVisible());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&f, &esc);
  });
  EXPECT_EQ(ComunF::AlertaBotones("Factura contabilizada", "Si", "No", "Si a Todo", "Cancelar"), 1);

  cuandoAbra<Frmalert>([](Frmalert& f) {  // Enter on the fourth button
    f.Cmd(4)->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(f.Cmd(4), &enter);
  });
  EXPECT_EQ(ComunF::AlertaBotones("Factura contabilizada", "Si", "No", "Si a Todo", "Cancelar"), 4);

  // Two buttons, wide; the access letter of "&No" chooses it.
  cuandoAbra<Frmalert>([](Frmalert& f) {
    EXPECT_FALSE(f.Cmd(3)->isVisible());
    EXPECT_FALSE(f.Cmd(4)->isVisible());
    EXPECT_EQ(f.width(), 5010 / 15);
    EXPECT_EQ(f.Cmd(2)->width(), 1905 / 15);
    EXPECT_EQ(f.Cmd(2)->x(), 2505 / 15);
    suelta(&f, Qt::Key_N, Qt::ShiftModifier);  // with Shift: no choice
    EXPECT_TRUE(f.isVisible());
    suelta(&f, Qt::Key_N);
  });
  EXPECT_EQ(ComunF::AlertaBotones("¿Seguir?", "&Si", "&No"), 2);
}

TEST(FrmPedir_E, ValuesAndCancel) {
  EXPECT_EQ(FrmPedir_E::AnchoTexto(1), 280);
  EXPECT_EQ(FrmPedir_E::AnchoTexto(23), 3220);
  EXPECT_EQ(FrmPedir_E::AnchoTexto(24), 3300);

  PresentadorReal real;
  cuandoAbra<FrmPedir_E>([](FrmPedir_E& f) {
    EXPECT_TRUE(f.txtTexto()->isVisible());
    EXPECT_FALSE(f.TxtFecha()->isVisible());
    EXPECT_EQ(f.txtTexto()->maxLength(), 7);
    EXPECT_EQ(f.txtTexto()->text(), "1234ABC");
    f.OKButton()->click();
  });
  EXPECT_EQ(ComunF::PideDato("Matrícula", "T", 7, "1234ABC"), "1234ABC");

  cuandoAbra<FrmPedir_E>([](FrmPedir_E& f) {
    EXPECT_TRUE(f.TxtFecha()->isVisible());
    f.TxtFecha()->setText("01/02/2021");
    f.OKButton()->click();
  });
  EXPECT_EQ(ComunF::PideDato("Fecha", "D", 10), "01/02/2021");

  cuandoAbra<FrmPedir_E>([](FrmPedir_E& f) { f.CancelButton()->click(); });
  EXPECT_EQ(ComunF::PideDato("Código", "T", 5), "-1");
  cuandoAbra<FrmPedir_E>([](FrmPedir_E& f) { f.close(); });
  EXPECT_EQ(ComunF::PideDato("Código", "T", 5), "-1");
}

TEST(FrmPedir_E, ScriptedAnswers) {
  testing_support::ScriptedMessages script;
  script.text("ABC").cancel().button(3);
  EXPECT_EQ(ComunF::PideDato("Código", "T", 5), "ABC");
  EXPECT_EQ(script.last().title, MMain::NombreEjecutable);
  EXPECT_EQ(ComunF::PideDato("Código", "T", 5), "-1");
  EXPECT_EQ(ComunF::AlertaBotones("¿?", "a", "b", "c"), 3);
}

#include "ui/dialogs/Comun05.h"
#include <QCheckBox>
#include <QGroupBox>

TEST(Comun05, PresetsBandsAndTint) {
  EXPECT_EQ(Comun05::ColorControles("G"), QColor(195, 222, 214));
  EXPECT_EQ(Comun05::ColorControles("Z"), QColor(195, 222, 214));
  EXPECT_EQ(Comun05::ColorControles("A"), QColor(219, 234, 212));
  const QVector<QColor> t = Comun05::Bandas("T");
  EXPECT_EQ(t.first(), QColor(254, 220, 148));
  EXPECT_EQ(t.last().red(), 255);  // passes 255 near the top and is drawn as 255
  EXPECT_EQ(Comun05::Bandas("G").size(), 256);

  for (const char* modo : {"Z", "G"}) {
    QWidget w;
    auto* marco = new QGroupBox(&w);
    auto* propio = new QCheckBox(&w);
    propio->setProperty("Tag", "N");
    auto* chk = new TnControl::TnCheck(&w);
    auto* boton = new TnControl::TnBoton(&w);
    boton->setIdImg(1);
    auto* img = new QLabel(&w);
    img->setObjectName("imgBtnAceptar");
    auto* bus = new QLabel(&w);
    bus->setObjectName("ImgBusca");
    const QColor antes = marco->palette().color(QPalette::Window);
    Comun05::PintaFormulario(&w, modo);
    EXPECT_FALSE(boton->icon().isNull()) << modo;
    EXPECT_FALSE(img->pixmap().isNull()) << modo;
    EXPECT_TRUE(bus->pixmap().isNull()) << modo;  // "IMGBUS" is tested on the whole name
    EXPECT_FALSE(propio->autoFillBackground()) << modo;  // Tag "N": not tinted
    if (QString(modo) == "Z") {
      EXPECT_EQ(marco->palette().color(QPalette::Window), antes);
      EXPECT_FALSE(w.autoFillBackground());
    } else {
      EXPECT_EQ(marco->palette().color(QPalette::Window), QColor(195, 222, 214));
      // what the check box shows beside its indicator
      chk->setText("De baja");
      chk->resize(200, 24);
      EXPECT_EQ(chk->grab().toImage().pixelColor(190, 12), QColor(195, 222, 214));
      EXPECT_TRUE(w.autoFillBackground());
    }
  }
}

#include "ui/dialogs/UtilidadesVentana.h"
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>

// The folder dialog starts in the office's data folder, not in the folder
// the program happened to be started from.
TEST(EligeCarpeta, EmpiezaEnLaCarpetaDeLaOficina) {
  QTemporaryDir datos;
  const QString antes = MMain::RutaInf;
  MMain::RutaInf = datos.path();
  EXPECT_EQ(Mutilidades::CarpetaOficina(), datos.path());
  QString vista;
  QTimer t;
  t.setInterval(20);
  QObject::connect(&t, &QTimer::timeout, [&] {
    if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      vista = d->directory().absolutePath();
      d->reject();
    }
  });
  t.start();
  EXPECT_TRUE(Mutilidades::EligeCarpeta(nullptr, "Carpeta").isEmpty());
  EXPECT_EQ(vista, QDir(datos.path()).absolutePath());
  // No office folder: the user's home.
  const QString programa = MMain::RutaPrograma;
  MMain::RutaInf = datos.path() + "/no-existe";
  MMain::RutaPrograma.clear();
  EXPECT_EQ(Mutilidades::CarpetaOficina(), QDir::homePath());
  MMain::RutaInf = antes;
  MMain::RutaPrograma = programa;
}
