#include "ui/dialogs/Comun05.h"

#include "foundation/AyudasComunes.h"
#include "ui/Imagenes.h"
#include "ui/controls/TnControl.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <cmath>

namespace Comun05 {

Preset ColoresAplicacion(const QString& modo) {
  Preset p{};
  Mutilidades::ColoresAplicacion(modo, p.r, p.g, p.b, p.dr, p.dg, p.db);
  return p;
}

namespace {
// Nearest whole number, halves to even, capped at 255.
int componente(double v) { return int(std::min(255.0, std::nearbyint(v))); }
}  // namespace

QVector<QColor> Bandas(const QString& modo) {
  Preset p = ColoresAplicacion(modo);
  QVector<QColor> r;
  r.reserve(256);
  for (int i = 0; i < 256; ++i) {
    r.append(QColor(componente(p.r), componente(p.g), componente(p.b)));
    p.r += p.dr;
    p.g += p.dg;
    p.b += p.db;
  }
  return r;
}

QColor ColorControles(const QString& modo) {
  const Preset p = ColoresAplicacion(modo);
  return QColor(componente(p.r + 129 * p.dr), componente(p.g + 129 * p.dg), componente(p.b + 129 * p.db));
}

namespace {
QPixmap degradado(const QString& modo, QSize size) {
  const QVector<QColor> bandas = Bandas(modo);
  QPixmap pm(qMax(1, size.width()), qMax(1, size.height()));
  QPainter p(&pm);
  const double alto = pm.height() / 256.0;
  for (int i = 0; i < 256; ++i) {
    // band 0 at the bottom of the surface
    const double y1 = pm.height() - (i + 1) * alto;
    p.fillRect(QRectF(0, y1, pm.width(), alto + 1), bandas[i]);
  }
  return pm;
}

// Keeps a surface's gradient the size of the surface.
class Fondo : public QObject {
 public:
  Fondo(QWidget* w, const QString& modo) : QObject(w), modo_(modo) { aplica(w); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Resize) aplica(static_cast<QWidget*>(o));
    return false;
  }
  void aplica(QWidget* w) {
    QPalette pal = w->palette();
    pal.setBrush(QPalette::Window, QBrush(degradado(modo_, w->size())));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
  }

 private:
  QString modo_;
};

void pintaFondo(QWidget* w, const QString& modo) {
  if (w->findChild<QObject*>("FondoComun05", Qt::FindDirectChildrenOnly)) return;
  auto* f = new Fondo(w, modo);
  f->setObjectName("FondoComun05");
  w->installEventFilter(f);
}

QString tag(const QWidget* w) { return w->property("Tag").toString(); }
}  // namespace

void PintaFormulario(QWidget* ventana, const QString& modo) {
  if (!ventana) return;
  const bool pinta = modo != QLatin1String("Z");
  if (pinta) pintaFondo(ventana, modo);
  const QColor tinte = ColorControles(modo);
  for (QWidget* c : ventana->findChildren<QWidget*>()) {
    if (auto* b = qobject_cast<TnControl::TnBoton*>(c)) {
      if (b->IdImg() != 0) b->setIcon(QIcon(ui::imagenes::botones(b->IdImg())));
      continue;
    }
    if (auto* img = qobject_cast<QLabel*>(c)) {
      const QString n = img->objectName().toUpper();
      if (n.startsWith(QLatin1String("IMGBTN"))) img->setPixmap(ui::imagenes::boton());
      else if (n.startsWith(QLatin1String("IMGTIT"))) img->setPixmap(ui::imagenes::titulo(img->size()));
      else if (n == QLatin1String("IMGBUS")) img->setPixmap(ui::imagenes::botones(7));
      // a picture box (an image named Picture...) takes the gradient too
      if (pinta && n.startsWith(QLatin1String("PICTURE")) && tag(img) != QLatin1String("N")) pintaFondo(img, modo);
      continue;
    }
    if (!pinta || tag(c) == QLatin1String("N")) continue;
    const bool tinta = qobject_cast<QGroupBox*>(c) || qobject_cast<QCheckBox*>(c) ||
                       qobject_cast<QRadioButton*>(c) ||
                       (qobject_cast<QFrame*>(c) && c->metaObject() == &QFrame::staticMetaObject);
    if (tinta) {
      // Check boxes and option buttons fill their background with the button
      // colour: the tint goes to the role each control fills with.
      QPalette pal = c->palette();
      pal.setColor(QPalette::Window, tinte);
      pal.setColor(c->backgroundRole(), tinte);
      c->setPalette(pal);
      c->setAutoFillBackground(true);
    }
  }
}

}  // namespace Comun05
