// The traffic side's window theme and the placement in the main window's
// working area.
#include "foundation/Estado.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/ComunF12.h"
#include "ui/dialogs/Formularios.h"
#include "ui/grid/TnGrid.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableView>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

QColor rgb(quint32 bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// A window with one control of each kind the theme looks at.
struct Ventana {
  QWidget w;
  QFrame* picCabe = new QFrame(&w);
  QFrame* picN = new QFrame(&w);
  QFrame* pic = new QFrame(&w);
  QFrame* sh = new QFrame(&w);
  QGroupBox* marco = new QGroupBox(&w);
  TnControl::txtLetras* libre = new TnControl::txtLetras(&w);
  TnControl::txtNum* bloqueada = new TnControl::txtNum(&w);
  TnControl::TnMensa* mensa = new TnControl::TnMensa(&w);
  TnControl::TnBoton* conImagen = new TnControl::TnBoton(&w);
  TnControl::TnBoton* sinImagen = new TnControl::TnBoton(&w);
  QLabel* imgsiga = new QLabel(&w);
  ui::grid::TnGrid* grid = new ui::grid::TnGrid(&w);
  QIcon disenio;

  Ventana() {
    picCabe->setObjectName("PicCabe");
    picN->setProperty("Tag", "N");
    sh->setObjectName("shBotones");
    imgsiga->setObjectName("ImgSiga");
    bloqueada->setLocked(true);
    QPalette pal = bloqueada->palette();
    pal.setColor(QPalette::Text, QColor(0, 0, 255));
    bloqueada->setPalette(pal);
    libre->setPalette(pal);
    for (QWidget* f : {static_cast<QWidget*>(picCabe), static_cast<QWidget*>(picN), static_cast<QWidget*>(pic),
                       static_cast<QWidget*>(marco)}) {
      QPalette p = f->palette();
      p.setColor(QPalette::Window, QColor(1, 2, 3));
      f->setPalette(p);
    }
    QPixmap pm(8, 8);
    pm.fill(Qt::green);
    disenio = QIcon(pm);
    conImagen->setIdImg(1);
    sinImagen->setIcon(disenio);
    conImagen->setIcon(disenio);
  }
  QColor fondo(QWidget* c) const { return c->palette().color(QPalette::Window); }
};

struct Estado {
  QString tipo = MMain::TipoExpediente, colaborador = MMain::Colaborador;
  ~Estado() {
    MMain::TipoExpediente = tipo;
    MMain::Colaborador = colaborador;
  }
};

bool misma(const QPixmap& a, const QPixmap& b) { return a.toImage() == b.toImage(); }

}  // namespace

TEST(ComunF12, TraficoPintaLaVentanaYRespetaLosMarcados) {
  Estado e;
  MMain::TipoExpediente = "G";
  Ventana v;
  ComunF12::AplicaEstiloFormulario(&v.w);
  const QColor tema = rgb(ComunF12::kFondoTema);
  EXPECT_EQ(tema, QColor(212, 208, 200));
  EXPECT_EQ(v.fondo(&v.w), tema);
  EXPECT_EQ(v.fondo(v.pic), tema);
  EXPECT_EQ(v.fondo(v.marco), tema);
  EXPECT_EQ(v.fondo(v.sh), QColor(175, 182, 188));
  const QPalette cabecera = v.grid->vista()->horizontalHeader()->palette();
  EXPECT_EQ(cabecera.color(QPalette::Button), tema);
  EXPECT_EQ(cabecera.color(QPalette::ButtonText), QColor(0, 0, 0));
  // the header picture (any case) and a Tag "N" keep their background
  EXPECT_EQ(v.fondo(v.picCabe), QColor(1, 2, 3));
  EXPECT_EQ(v.fondo(v.picN), QColor(1, 2, 3));
  // unlocked box: focus background 16768990 and black; locked one untouched
  EXPECT_EQ(v.libre->property("FocoBackColor").toUInt(), 16768990u);
  EXPECT_EQ(v.libre->palette().color(QPalette::Text), QColor(0, 0, 0));
  EXPECT_FALSE(v.bloqueada->property("FocoBackColor").isValid());
  EXPECT_EQ(v.bloqueada->palette().color(QPalette::Text), QColor(0, 0, 255));
  EXPECT_EQ(v.mensa->property("TipoDegradado").toInt(), 0);
  EXPECT_EQ(v.mensa->palette().color(QPalette::WindowText), QColor(0, 0, 0));
  // IdImg 0 keeps the design picture; IdImg 1 takes button image 1
  EXPECT_EQ(v.sinImagen->icon().cacheKey(), v.disenio.cacheKey());
  EXPECT_NE(v.conImagen->icon().cacheKey(), v.disenio.cacheKey());
  EXPECT_TRUE(misma(v.imgsiga->pixmap(), ComunF12::Imagenes().siga));

  // the focus background shows while the box has the focus
  v.w.show();
  v.libre->setFocus();
  QApplication::processEvents();
  if (v.libre->hasFocus()) {
    EXPECT_EQ(v.libre->palette().color(QPalette::Base), QColor(222, 223, 255));
  }
}

TEST(ComunF12, AsesoriaSoloCambiaLaImagenDeMarca) {
  Estado e;
  MMain::TipoExpediente = "A";
  for (const QString& colaborador : {QString(), QStringLiteral("47")}) {
    MMain::Colaborador = colaborador;
    Ventana v;
    const QColor antes = v.fondo(&v.w);
    ComunF12::AplicaEstiloFormulario(&v.w);
    EXPECT_EQ(v.fondo(&v.w), antes);
    EXPECT_EQ(v.fondo(v.pic), QColor(1, 2, 3));
    EXPECT_EQ(v.fondo(v.marco), QColor(1, 2, 3));
    EXPECT_FALSE(v.libre->property("FocoBackColor").isValid());
    EXPECT_EQ(v.libre->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_FALSE(v.mensa->property("TipoDegradado").isValid());
    EXPECT_EQ(v.conImagen->icon().cacheKey(), v.disenio.cacheKey());
    const QPixmap& marca =
        colaborador.isEmpty() ? ComunF12::Imagenes().fabricante : ComunF12::Imagenes().colaborador;
    EXPECT_TRUE(misma(v.imgsiga->pixmap(), marca)) << colaborador.toStdString();
  }
}

TEST(ComunF12, CentraEnLaZonaDeTrabajo) {
  // 9000 twips wide in a 15000-twip main window: left 2900
  const QPoint p = ComunF12::PosicionMDI(QSize(15000, 9000), 600, 300, QSize(9000, 4000));
  EXPECT_EQ(p.x(), 2900);
  EXPECT_EQ(p.y(), (9000 - 600 - 300 - 4000) / 2 - 420);

  // a loaded window placed in the main window, its size kept
  QWidget principal;
  principal.setObjectName("Frmini1");
  auto* l = new QVBoxLayout(&principal);
  auto* banda = new QToolBar(&principal);
  banda->setObjectName("CoolBar1");
  banda->setFixedHeight(40);
  auto* stb = new QStatusBar(&principal);
  stb->setObjectName("Stb");
  stb->setFixedHeight(20);
  l->addWidget(banda);
  l->addStretch();
  l->addWidget(stb);
  principal.setGeometry(0, 0, 1000, 700);
  ui::formularios::Registra(&principal);
  principal.show();
  QWidget hija;
  hija.setObjectName("frmPruebaCentrada");
  hija.resize(600, 300);
  ui::formularios::Registra(&hija);
  hija.show();
  QApplication::processEvents();
  if (ui::formularios::Principal() != &principal) GTEST_SKIP() << "another main window is loaded";
  const QSize antes = hija.size();
  ComunF12::CentraFormularioMDI(&hija);
  const QPoint t = ComunF12::PosicionMDI(principal.geometry().size() * 15, banda->height() * 15, stb->height() * 15,
                                         hija.frameSize() * 15);
  EXPECT_EQ(hija.pos(), principal.geometry().topLeft() + t / 15);
  EXPECT_EQ(hija.size(), antes);
  // A window not loaded yet (it centres itself as it is built): it moves, the
  // main window stays where it is.
  const QRect sitio = principal.geometry();
  QWidget nueva;
  nueva.setObjectName("frmAunNoCargada");
  nueva.resize(400, 200);
  ComunF12::CentraFormularioMDI(&nueva);
  const QPoint tn = ComunF12::PosicionMDI(sitio.size() * 15, banda->height() * 15, stb->height() * 15,
                                          nueva.frameSize() * 15);
  EXPECT_EQ(principal.geometry(), sitio);
  EXPECT_EQ(nueva.pos(), sitio.topLeft() + tn / 15);
}
