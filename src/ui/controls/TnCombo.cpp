#include "ui/controls/TnCombo.h"

#include "ui/controls/Fondos.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <cmath>

namespace {
const QColor kCampoIluminado(198, 214, 239);
QColor sistema(int indice) { return ModSubClassing::AColor(0x80000000u | quint32(indice)); }
}  // namespace

TnCombo::TnCombo(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setFontName(QStringLiteral("Tahoma"));
  setAttribute(Qt::WA_Hover);
  connect(this, &QComboBox::currentIndexChanged, this, [this] { Q_EMIT Click(); });
  estado();
}

void TnCombo::AddItem(const QString& item, int index) {
  if (index < 0 || index > count()) index = count();
  insertItem(index, item);
  nuevo_ = index;
}

void TnCombo::Clear() {
  clear();
  nuevo_ = -1;
}

void TnCombo::setText(const QString& t) {
  if (isEditable()) setEditText(t);
  else setCurrentIndex(findText(t));
}

void TnCombo::setBorderColor(quint32 c) {
  borde_ = c;
  update();
}

void TnCombo::setLocked(bool b) {
  locked_ = b;
  if (lineEdit()) lineEdit()->setReadOnly(b);
}

void TnCombo::setBackColor(quint32 c) {
  back_ = c;
  estado();
}

void TnCombo::setForeColor(quint32 c) {
  fore_ = c;
  estado();
}

void TnCombo::setFontName(const QString& n) {
  QFont f = font();
  f.setFamily(n);
  setFont(f);
}

bool TnCombo::Iluminado() const { return abierta_ || hasFocus() || underMouse(); }

void TnCombo::showPopup() {
  if (locked_) return;
  abierta_ = true;
  estado();
  QComboBox::showPopup();
}

void TnCombo::hidePopup() {
  QComboBox::hidePopup();
  abierta_ = false;
  estado();
}

QColor TnCombo::MezclarColores(const QColor& a, const QColor& b, int peso) {
  auto c = [peso](int x, int y) {
    return int(std::nearbyint((255.0 - peso) * y / 255.0 + double(peso) * x / 255.0));
  };
  return QColor(c(a.red(), b.red()), c(a.green(), b.green()), c(a.blue(), b.blue()));
}

// The field's colours for the state: light blue while lit.
void TnCombo::estado() {
  QPalette p = palette();
  const QColor fondo = Iluminado() ? kCampoIluminado : ModSubClassing::AColor(back_);
  p.setColor(QPalette::Base, fondo);
  p.setColor(QPalette::Text, ModSubClassing::AColor(fore_));
  setPalette(p);
  update();
}

bool TnCombo::event(QEvent* e) {
  const bool r = QComboBox::event(e);
  switch (e->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      estado();
      break;
    default:
      break;
  }
  return r;
}

void TnCombo::keyPressEvent(QKeyEvent* e) {
  if (locked_ && e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab) return;
  QComboBox::keyPressEvent(e);
}

void TnCombo::mousePressEvent(QMouseEvent* e) {
  if (locked_) return;
  QComboBox::mousePressEvent(e);
}

void TnCombo::wheelEvent(QWheelEvent* e) {
  if (locked_) return;
  QComboBox::wheelEvent(e);
}

// The flat frame over the combo box's own drawing.
void TnCombo::paintEvent(QPaintEvent* e) {
  QComboBox::paintEvent(e);
  QPainter p(this);
  const QColor resalte = sistema(13), fondoVentana = sistema(5);
  const bool lit = Iluminado();
  const QColor marco = lit ? resalte : ModSubClassing::AColor(borde_);
  QRect r = rect();
  p.setPen(marco);
  p.setBrush(Qt::NoBrush);
  p.drawRect(r.adjusted(0, 0, -1, -1));
  r.adjust(1, 1, -1, -1);
  p.setPen(fondoVentana);
  p.drawRect(r.adjusted(0, 0, -1, -1));
  QRect b = r;
  b.setLeft(r.right() + 1 - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) - 2);
  QColor relleno = sistema(15);
  if (lit) {
    const QColor claro = MezclarColores(resalte, fondoVentana, 70);
    relleno = abierta_ ? MezclarColores(resalte, claro, 70) : claro;
  }
  p.fillRect(b, relleno);
  p.setPen(lit ? resalte : fondoVentana);
  p.drawLine(b.topLeft(), b.bottomLeft());
  // The arrow: 7, 5, 3 and 1 pixels.
  p.setPen(sistema(8));
  const int x = b.left() + b.width() / 2, y = b.top() + b.height() / 2;
  p.drawLine(x - 2, y - 2, x + 4, y - 2);
  p.drawLine(x - 1, y - 1, x + 3, y - 1);
  p.drawLine(x, y, x + 2, y);
  p.drawPoint(x + 1, y + 1);
}
