#include "ui/controls/TnBotones.h"

#include "ui/dialogs/Formularios.h"

#include "ui/Imagenes.h"

#include <algorithm>

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int px(int twips) { return twips / 15; }
QRect pxRect(const QRect& t) { return QRect(px(t.x()), px(t.y()), px(t.width()), px(t.height())); }
}  // namespace

// ------------------------------------------------------------- TnBotSiga

namespace ui::botsiga {

Disposicion Coloca(int W, int H, bool lineaDoble, bool soloImagen, bool fondoBoton, int alineacion,
                   bool enabled, QSize picture) {
  Disposicion d;
  d.sh1 = QRect(0, 0, W, H);
  d.sh2 = QRect(15, d.sh1.top() + 15, d.sh1.width() - 30, d.sh1.height() - 30);
  // A picture box that does not scale keeps its picture's size.
  QSize img = picture.isEmpty() ? QSize(420, 435) : picture;
  const int ch = lineaDoble ? 450 : 225;
  d.caption = QRect(90, H - ch - 60, W - 180, ch);
  d.captionVisible = !soloImagen;
  if (soloImagen) {
    if (picture.isEmpty()) img = QSize(W - 30, H - 30);
    d.image1 = QRect(QPoint(15, 15), img);
  } else {
    d.image1 = QRect(QPoint(W / 2 - img.width() / 2, 90), img);
  }
  d.fondoVisible = fondoBoton;
  if (fondoBoton) d.fondo = QRect(30, 30, W - 60, H - 60);
  d.colorCaption = enabled ? QColor(0, 0, 0) : QColor(128, 128, 128);
  if (alineacion == 1) {
    d.image1.moveLeft(60);
    d.image1.moveTop(H / 2 - d.image1.height() / 2);
    const int left = d.image1.width() + d.image1.left() + 30;
    d.caption.setLeft(left);
    d.caption.setWidth(W - left - 90);
  }
  return d;
}

}  // namespace ui::botsiga

TnBotSiga::TnBotSiga(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(212, 208, 199));
  setPalette(pal);
  imgFondo_ = new QLabel(this);
  imgFondo_->setObjectName("ImgFondo");
  imgFondo_->setScaledContents(true);
  QPixmap cara(88, 20);
  {
    cara.fill(QColor(236, 236, 236));
    QPainter p(&cara);
    QLinearGradient g(0, 0, 0, 20);
    g.setColorAt(0, QColor(250, 250, 250));
    g.setColorAt(1, QColor(214, 214, 214));
    p.fillRect(cara.rect(), g);
  }
  imgFondo_->setPixmap(cara);
  lblcaption_ = new QLabel(this);
  lblcaption_->setTextFormat(Qt::RichText);
  setCaption(QStringLiteral("Label1"));
  lblcaption_->setObjectName("Lblcaption");
  lblcaption_->setAlignment(Qt::AlignCenter);
  lblcaption_->setWordWrap(true);
  // Every picture button's caption keeps this design size.
  QFont f(QStringLiteral("Tahoma"));
  f.setPointSizeF(8.25);
  lblcaption_->setFont(f);
  lblcaption_->setProperty("letraPropia", true);
  image1_ = new QLabel(this);
  image1_->setObjectName("Image1");
  image1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  for (QLabel* l : {imgFondo_, lblcaption_, image1_}) l->setAttribute(Qt::WA_TransparentForMouseEvents);
  ColocarElementos();
}

QString TnBotSiga::Caption() const { return caption_; }
void TnBotSiga::setCaption(const QString& c) {
  caption_ = c;
  lblcaption_->setText(ui::botsiga::TextoConTecla(c));
}

QString ui::botsiga::TextoConTecla(const QString& caption) {
  // "&" marks the access key, shown underlined; "&&" is an ampersand.
  QString r;
  for (int i = 0; i < caption.size(); ++i) {
    const QChar c = caption[i];
    if (c == QLatin1Char('&') && i + 1 < caption.size()) {
      const QChar siguiente = caption[++i];
      r += siguiente == QLatin1Char('&') ? QStringLiteral("&amp;")
                                         : QStringLiteral("<u>") + QString(siguiente).toHtmlEscaped() + "</u>";
    } else {
      r += QString(c).toHtmlEscaped();
    }
  }
  return r;
}

QColor TnBotSiga::ForeColor() const { return lblcaption_->palette().color(QPalette::WindowText); }
void TnBotSiga::setForeColor(const QColor& c) {
  QPalette pal = lblcaption_->palette();
  pal.setColor(QPalette::WindowText, c);
  lblcaption_->setPalette(pal);
}
QFont TnBotSiga::Font() const { return lblcaption_->font(); }
void TnBotSiga::setFont_(const QFont& f) {
  lblcaption_->setFont(f);
  ColocarElementos();
}

void TnBotSiga::setEnabled_(bool b) {
  enabled_ = b;
  setEnabled(b);
  ColocarElementos();
}

void TnBotSiga::Refresh() { lblcaption_->update(); }

void TnBotSiga::ColocarElementos() {
  const QSize pic = picture_.isNull() ? QSize() : picture_.size() * 15;
  disp_ = ui::botsiga::Coloca(width() * 15, height() * 15, lineaDoble_, soloImagen_, fondoBoton_, alineacion_,
                              enabled_, pic);
  // The caption keeps the height its font needs at the width it has (a
  // larger font, a second line): it grows up over the picture, never clipped.
  QRect caption = pxRect(disp_.caption);
  if (disp_.captionVisible && caption.width() > 0) {
    const int alto = std::max(lblcaption_->heightForWidth(caption.width()), QFontMetrics(lblcaption_->font()).height());
    if (alto > caption.height()) caption.setTop(std::max(0, caption.bottom() + 1 - alto));
  }
  lblcaption_->setGeometry(caption);
  lblcaption_->setVisible(disp_.captionVisible);
  image1_->setPixmap(picture_);
  image1_->setScaledContents(alineacion_ == 1);
  image1_->setGeometry(pxRect(disp_.image1));
  imgFondo_->setVisible(disp_.fondoVisible);
  if (disp_.fondoVisible) imgFondo_->setGeometry(pxRect(disp_.fondo));
  setForeColor(disp_.colorCaption);
  update();
}

QRect TnBotSiga::geometriaImagen() const { return image1_->geometry(); }
QRect TnBotSiga::geometriaCaption() const { return lblcaption_->geometry(); }
bool TnBotSiga::captionVisible() const { return !lblcaption_->isHidden(); }

void TnBotSiga::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  ColocarElementos();
}

void TnBotSiga::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QColor(128, 128, 128));
  p.drawRect(QRect(0, 0, width() - 1, height() - 1));
  p.setPen(Qt::white);
  p.drawRect(QRect(1, 1, width() - 3, height() - 3));
}

void TnBotSiga::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Q_EMIT Click();
}

// ------------------------------------------------------------- Tntip

namespace ui::tntip {

Disposicion Coloca(int W, int H, int tipoIcono, bool btnCerrar) {
  Disposicion d;
  d.cerrarVisible = btnCerrar;
  d.icono = QRect(90, 75, 240, 240);
  d.iconoVisible = tipoIcono >= 1 && tipoIcono <= 3;
  d.titulo = QRect(d.iconoVisible ? 435 : 90, 105, 0, 255);
  int altoTexto = H - 390 - 90;
  if (altoTexto < 0) altoTexto = 10;
  d.texto = QRect(180, 390, W - 360, altoTexto);
  d.imgX = QRect(W - 240 - 110, 75, 240, 240);
  d.titulo.setWidth(W - d.imgX.width() - 210);
  d.lblX = QRect(d.imgX.left(), 120, 240, 240);
  return d;
}

}  // namespace ui::tntip

Tntip::Tntip(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, palette().color(QPalette::ToolTipBase));
  setPalette(pal);
  icono_ = new QLabel(this);
  icono_->setObjectName("imgDisplayIcon");
  icono_->setScaledContents(true);
  lbltitulo_ = new QLabel(this);
  lbltitulo_->setObjectName("Lbltitulo");
  QFont ft(QStringLiteral("Tahoma"));
  ft.setPointSizeF(8.25);
  ft.setBold(true);
  lbltitulo_->setFont(ft);
  lbltitulo_->setProperty("letraPropia", true);
  QPalette pt = lbltitulo_->palette();
  pt.setColor(QPalette::WindowText, QColor(128, 0, 0));
  lbltitulo_->setPalette(pt);
  lbltexto_ = ui::formularios::Etiqueta(this, "Lbltexto", QStringLiteral("Tahoma"), 9, QColor(0, 0, 255));
  lbltexto_->setWordWrap(true);
  lbltexto_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lbltexto_->setCursor(Qt::PointingHandCursor);
  imgX_ = new QLabel(this);
  imgX_->setObjectName("imgX");
  // The close button's faces: a red square lit from the top left (raised) or
  // from the bottom right (pressed).
  auto cara = [](bool pulsada) {
    QPixmap pm(16, 16);
    QPainter p(&pm);
    QLinearGradient g(pulsada ? QPointF(16, 16) : QPointF(0, 0), pulsada ? QPointF(0, 0) : QPointF(16, 16));
    g.setColorAt(0, QColor(236, 96, 80));
    g.setColorAt(1, QColor(160, 24, 24));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(120, 16, 16));
    p.drawRect(0, 0, 15, 15);
    return pm;
  };
  caraArriba_ = cara(false);
  caraAbajo_ = cara(true);
  imgX_->setPixmap(caraArriba_);
  lblX_ = new QLabel(QStringLiteral("×"), this);
  lblX_->setObjectName("lblX");
  lblX_->setAlignment(Qt::AlignCenter);
  lblX_->setToolTip(QStringLiteral("Close"));
  QPalette pw = lblX_->palette();
  pw.setColor(QPalette::WindowText, Qt::white);
  lblX_->setPalette(pw);
  for (QLabel* l : {icono_, lbltitulo_, lbltexto_, lblX_, imgX_}) l->installEventFilter(this);
  resize(4800 / 15, 1650 / 15);
  ColocarElementos();
}

void Tntip::ColocarElementos() {
  lbltitulo_->setText(titulo_);
  lbltexto_->setText(texto_);
  const ui::tntip::Disposicion d = ui::tntip::Coloca(width() * 15, height() * 15, tipoIcono_, btnCerrar_);
  imgX_->setVisible(d.cerrarVisible);
  lblX_->setVisible(d.cerrarVisible);
  icono_->setVisible(d.iconoVisible);
  if (d.iconoVisible) {
    const int celdas[4] = {0, 3, 1, 2};  // information, error, warning
    icono_->setPixmap(ui::imagenes::iconoMensaje(celdas[tipoIcono_]));
  }
  icono_->setGeometry(pxRect(d.icono));
  lbltitulo_->setGeometry(pxRect(d.titulo));
  lbltexto_->setGeometry(pxRect(d.texto));
  imgX_->setGeometry(pxRect(d.imgX));
  lblX_->setGeometry(pxRect(d.lblX));
  if (!textoClick_) lbltexto_->setCursor(Qt::ArrowCursor);
  QPainterPath path;
  path.addRoundedRect(QRectF(0, 0, width() + 1, height() + 1), 14, 14);
  setMask(QRegion(path.toFillPolygon().toPolygon()));
  update();
}

void Tntip::LanzarClick(bool cierra) {
  if (cierra) Q_EMIT CierraClick();
  else if (textoClick_) Q_EMIT TextoClick();
}

void Tntip::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  ColocarElementos();
}

void Tntip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(palette().color(QPalette::ButtonText));
  p.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), 13, 13);
}

bool Tntip::eventFilter(QObject* o, QEvent* e) {
  const bool pulsa = e->type() == QEvent::MouseButtonPress;
  if ((pulsa || e->type() == QEvent::MouseButtonRelease) &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    if (o == lblX_) imgX_->setPixmap(pulsa ? caraAbajo_ : caraArriba_);
    // The close face itself answers no click; the glyph in front of it does.
    if (!pulsa && o != imgX_) LanzarClick(o == lblX_);
    return !pulsa || o == imgX_;
  }
  return false;
}

void Tntip::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) LanzarClick(false);
}

// ------------------------------------------------------------- TnLinea

TnLinea::TnLinea(QWidget* parent) : QWidget(parent) { resize(4800 / 15, 90 / 15); }

void TnLinea::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QColor(128, 128, 128));
  p.drawLine(Line1());
  p.setPen(Qt::white);
  p.drawLine(Line2());
}
