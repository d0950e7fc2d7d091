#include "ui/dialogs/ComunF12.h"

#include "foundation/Estado.h"
#include "ui/Imagenes.h"
#include "ui/controls/Fondos.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Formularios.h"
#include "ui/grid/GridModelo.h"
#include "ui/grid/TnGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>

namespace ComunF12 {

namespace {

QPixmap dibujada(const QColor& fondo, const QString& texto) {
  QPixmap pm(120, 40);
  pm.fill(fondo);
  QPainter p(&pm);
  p.setPen(Qt::white);
  p.drawText(pm.rect(), Qt::AlignCenter, texto);
  return pm;
}

void colorFondo(QWidget* w, quint32 color) {
  QPalette pal = w->palette();
  const QColor c = ModSubClassing::AColor(color);
  pal.setColor(QPalette::Window, c);
  pal.setColor(w->backgroundRole(), c);
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}

void colorTexto(QWidget* w, QPalette::ColorRole rol) {
  QPalette pal = w->palette();
  pal.setColor(rol, ModSubClassing::AColor(kTexto));
  w->setPalette(pal);
}

// Lays the box's "FocoBackColor" under its text while it has the focus.
class Foco : public QObject {
 public:
  explicit Foco(QWidget* caja) : QObject(caja) { setObjectName("FocoComunF12"); }
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = static_cast<QWidget*>(o);
    if (e->type() == QEvent::FocusIn) {
      bool ok = false;
      const quint32 c = w->property("FocoBackColor").toUInt(&ok);
      if (!ok) return false;
      QPalette pal = w->palette();
      base_ = pal.color(QPalette::Base);
      pal.setColor(QPalette::Base, ModSubClassing::AColor(c));
      w->setPalette(pal);
      dentro_ = true;
    } else if (e->type() == QEvent::FocusOut && dentro_) {
      QPalette pal = w->palette();
      pal.setColor(QPalette::Base, base_);
      w->setPalette(pal);
      dentro_ = false;
    }
    return false;
  }

 private:
  QColor base_;
  bool dentro_ = false;
};

QString tag(const QWidget* w) { return w->property("Tag").toString(); }
bool esFramePlano(const QWidget* w) { return w->metaObject() == &QFrame::staticMetaObject; }

}  // namespace

Marcas& Imagenes() {
  static Marcas m{dibujada(QColor(0, 70, 140), QStringLiteral("SIGA")),
                  dibujada(QColor(90, 90, 90), QStringLiteral("")),
                  dibujada(QColor(140, 30, 30), QStringLiteral(""))};
  return m;
}

void AplicaEstiloFormulario(QWidget* ventana) {
  if (!ventana) return;
  const bool trafico = MMain::TipoExpediente == QLatin1String("G");
  if (trafico) colorFondo(ventana, kFondoTema);
  for (QWidget* c : ventana->findChildren<QWidget*>()) {
    const QString nombre = c->objectName().toUpper();
    if (nombre == QLatin1String("IMGSIGA")) {
      if (auto* img = qobject_cast<QLabel*>(c)) {
        const Marcas& m = Imagenes();
        img->setPixmap(trafico ? m.siga : (!MMain::Colaborador.isEmpty() ? m.colaborador : m.fabricante));
      }
      continue;
    }
    if (!trafico) continue;
    if (nombre == QLatin1String("SHBOTONES")) {
      colorFondo(c, kBandaBotones);
    } else if (auto* caja = qobject_cast<TnControl::TnEntrada*>(c)) {
      if (caja->locked()) continue;
      caja->setProperty("FocoBackColor", kFocoEditable);
      colorTexto(caja, QPalette::Text);
      if (!caja->findChild<QObject*>("FocoComunF12", Qt::FindDirectChildrenOnly)) caja->installEventFilter(new Foco(caja));
    } else if (auto* g = qobject_cast<ui::grid::TnGrid*>(c)) {
      QHeaderView* h = g->vista()->horizontalHeader();
      QPalette pal = h->palette();
      pal.setColor(QPalette::Button, ModSubClassing::AColor(kFondoTema));
      pal.setColor(QPalette::Window, ModSubClassing::AColor(kFondoTema));
      pal.setColor(QPalette::ButtonText, ModSubClassing::AColor(kTexto));
      h->setPalette(pal);
      g->modelo()->setColorCabeceraDefecto(ModSubClassing::AColor(kTexto));
    } else if (qobject_cast<TnControl::TnMensa*>(c)) {
      c->setProperty("TipoDegradado", 0);
      colorTexto(c, QPalette::WindowText);
    } else if (qobject_cast<QComboBox*>(c)) {
      colorTexto(c, QPalette::Text);
      colorTexto(c, QPalette::ButtonText);
    } else if (auto* b = qobject_cast<TnControl::TnBoton*>(c)) {
      if (b->IdImg() != 0) b->setIcon(QIcon(ui::imagenes::botones(b->IdImg())));
    } else if (qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c) || qobject_cast<QGroupBox*>(c)) {
      colorFondo(c, kFondoTema);
    } else if (esFramePlano(c)) {
      // a picture box: the window's header and those marked "N" keep their own
      if (nombre == QLatin1String("PICCABE") || tag(c) == QLatin1String("N")) continue;
      colorFondo(c, kFondoTema);
    }
  }
}

QPoint PosicionMDI(QSize principal, int banda, int estado, QSize ventana) {
  return ui::formularios::Centrado(QSize(principal.width(), principal.height() - banda - estado), ventana, 420);
}

void CentraFormularioMDI(QWidget* ventana) {
  if (!ventana) return;
  // The window given, loaded or not yet (a window centres itself as it is
  // built): the lookup by name falls back on the main window, which would
  // move instead.
  QWidget* v = ventana;
  QWidget* principal = ui::formularios::Principal();
  constexpr int kTwips = 15;
  QRect base;
  int banda = 0, estado = 0;
  if (principal && principal != v) {
    base = principal->geometry();
    if (auto* b = principal->findChild<QWidget*>(QStringLiteral("CoolBar1"))) banda = b->height();
    if (auto* s = principal->findChild<QWidget*>(QStringLiteral("Stb"))) estado = s->height();
  } else if (QScreen* s = QGuiApplication::primaryScreen()) {
    base = s->availableGeometry();
  }
  const QPoint t = PosicionMDI(base.size() * kTwips, banda * kTwips, estado * kTwips, v->frameSize() * kTwips);
  v->move(base.topLeft() + t / kTwips);
}

}  // namespace ComunF12
