#include "ui/dialogs/MsgFrm.h"

#include "seam/MessageSeam.h"
#include "ui/Imagenes.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/dialogs/VentanaRehecha.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace ui::msgfrm {

Botones botonesDeEstilo(int style, const QStringList& captions, int anchoPanel) {
  Botones r;
  const QString c4 = captions.value(3);
  if (c4.isEmpty()) {
    r.b[0].left = 75;
    r.b[1].left = 1680;
    r.b[2].left = 3285;
  }
  // The captions, answers and pictures are the seam's table, so that an
  // unattended answer is always one this box could have given.
  const seam::ButtonSet set = seam::buttonSetOfStyle(style, captions);
  for (int i = 0; i < 4; ++i) {
    if (!set[i].shown) continue;
    r.b[i].caption = set[i].caption;
    r.b[i].resultado = set[i].result;
    r.b[i].imagen = set[i].picture;
    r.b[i].visible = true;
    r.cuenta = i + 1;
  }
  const int P = anchoPanel;
  auto& b = r.b;
  switch (r.cuenta) {
    case 1:
      b[0].left = (P - b[1].width) / 2;
      break;
    case 2:
      b[0].left = P / 3 - b[0].width / 2;
      b[1].left = P - b[0].left - b[0].width;
      break;
    case 3:
      b[0].left = (b[1].left - b[0].width) / 2;
      b[1].left = (P - b[1].width) / 2;
      b[2].left = P - b[0].left - b[1].width;
      break;
    case 4: {
      const int lefts[4] = {75, 1125, 2205, 3330};
      for (int i = 0; i < 4; ++i) {
        b[i].left = lefts[i];
        b[i].width = 1000;
      }
      break;
    }
    default:
      break;
  }
  return r;
}

int botonDeTecla(const Botones& botones, QChar letra) {
  const QChar key = letra.toUpper();
  for (int i = 0; i < 3; ++i) {
    const QString& c = botones.b[i].caption;
    const int amp = c.indexOf('&');
    if (amp < 0 || amp + 1 >= c.size()) continue;
    if (c[amp + 1].toUpper() == key) return i;
  }
  return -1;
}

int botonPorDefecto(int style, int anterior) { return seam::defaultButtonNumber(style, anterior); }

int normalizaFactor(int factor) { return factor > 10 ? 10 : factor; }

int anchoConFactor(int ancho, int factor) {
  factor = normalizaFactor(factor);
  if (factor < 2) return ancho;
  return int(float(ancho) + float(ancho) / 5.0f * float(factor));
}

int celdaIcono(int style) {
  switch (style & 0x70) {
    case 16: return 1;
    case 32: return 4;
    case 48: return 2;
    case 64: return 3;
    case 80: return 5;
    case 96: return 6;
    case 112: return 7;
    default: return 0;
  }
}

QString valorCancelado(bool password, bool escape) {
  if (password) return QStringLiteral("-1");
  if (escape) return QStringLiteral("ESCAPE");
  return QString();
}

namespace {
QRegion redondeado(int x1, int y1, int x2, int y2, int ew, int eh) {
  QPainterPath path;
  path.addRoundedRect(QRectF(x1, y1, x2 - x1, y2 - y1), ew / 2.0, eh / 2.0);
  return QRegion(path.toFillPolygon().toPolygon());
}
QPolygon triangulo(int estilo, int w, int h, bool exterior) {
  switch (estilo) {
    case 1:
      return exterior ? QPolygon({QPoint(w - 61, h - 34), QPoint(w - 36, h - 34), QPoint(w - 36, h - 9)})
                      : QPolygon({QPoint(w - 62, h - 35), QPoint(w - 37, h - 35), QPoint(w - 37, h - 11)});
    case 2:
      return exterior ? QPolygon({QPoint(w - 58, 20), QPoint(w - 38, 20), QPoint(w - 38, 0)})
                      : QPolygon({QPoint(w - 59, 22), QPoint(w - 39, 22), QPoint(w - 39, 2)});
    case 3:
      return exterior ? QPolygon({QPoint(41, h - 34), QPoint(66, h - 34), QPoint(41, h - 9)})
                      : QPolygon({QPoint(42, h - 35), QPoint(66, h - 35), QPoint(42, h - 11)});
    case 4:
      return exterior ? QPolygon({QPoint(40, 20), QPoint(60, 20), QPoint(40, 0)})
                      : QPolygon({QPoint(41, 21), QPoint(59, 21), QPoint(41, 3)});
    default:
      return {};
  }
}
}  // namespace

QRegion regionCuerpo(int w, int h) { return redondeado(0, 20, w - 14, h - 32, 20, 20); }
QRegion regionSombra(int w, int h) { return redondeado(11, 29, w - 5, h - 23, 45, 35); }
QPolygon colaPoligono(int estilo, int w, int h, bool exterior) { return triangulo(estilo, w, h, exterior); }
QRegion regionCola(int estilo, int w, int h) {
  const QPolygon t = triangulo(estilo, w, h, true);
  return t.isEmpty() ? QRegion() : QRegion(t);
}

int estiloPuntero(QPoint p, QSize s, QSize v, QPoint* esquina) {
  const bool izquierda = p.x() <= s.width() / 2;
  const bool arriba = p.y() <= s.height() / 2;
  int estilo;
  QPoint c;
  if (izquierda && arriba) {
    estilo = 4;
    c = {p.x() - 42, p.y()};
  } else if (!izquierda && arriba) {
    estilo = 2;
    c = {p.x() + 42 - v.width(), p.y()};
  } else if (!izquierda) {
    estilo = 1;
    c = {p.x() + 42 - v.width(), p.y() - v.height()};
  } else {
    estilo = 3;
    c = {p.x() - 42, p.y() - v.height()};
  }
  if (esquina) *esquina = c;
  return estilo;
}

}  // namespace ui::msgfrm

using namespace ui::msgfrm;

namespace {
MsgFrm* g_actual = nullptr;

QColor colorDe(quint32 bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// A caption that does not fit its button (the narrow buttons of four own
// captions) is drawn in a smaller letter, down to 6 points, rather than cut.
void ajustaLetra(QPushButton* b, const QFont& base) {
  QFont f = base;
  const QString t = Mutilidades::SinMnemonicos(b->text());
  const int extra = (b->icon().isNull() ? 0 : b->iconSize().width() + 4) + 8;
  while (QFontMetrics(f).horizontalAdvance(t) + extra > b->width() && f.pointSizeF() > 6.0)
    f.setPointSizeF(f.pointSizeF() - 0.5);
  b->setFont(f);
}

QLabel* etiqueta(QWidget* parent, const char* name, bool bold) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  QFont f(QStringLiteral("Tahoma"));
  f.setPointSize(9);
  f.setBold(bold);
  l->setFont(f);
  if (bold) {
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, QColor(64, 0, 0));
    l->setPalette(pal);
  }
  return l;
}
}  // namespace

MsgFrm::MsgFrm(QWidget* parent) : QDialog(parent) {
  setObjectName("MsgFrm");
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setModal(true);
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    const int dpi = qRound(s->logicalDotsPerInchX());
    if (dpi >= 48 && dpi <= 480) tpp_ = qMax(1, qRound(1440.0 / dpi));
  }
  construye();
  resize(px(kAnchoDiseno), px(3180));
}

MsgFrm::~MsgFrm() {
  if (g_actual == this) g_actual = nullptr;
}

MsgFrm* MsgFrm::actual() { return g_actual; }

void MsgFrm::construye() {
  f0_ = new QFrame(this);
  f0_->setObjectName("F1_0");
  f0_->setAutoFillBackground(true);
  f0_->hide();
  p1_ = new QLabel(f0_);
  p1_->setObjectName("P1");
  p1_->setGeometry(px(45), px(30), 16, 16);
  lblTitle_ = etiqueta(f0_, "LblTitle", true);
  lblmsg_ = etiqueta(f0_, "lblmsg", false);
  lblmsg_->setWordWrap(true);
  for (int i = 0; i < 4; ++i) {
    auto* b = new TnControl::TnBoton(f0_);
    b->setObjectName("Cmd1");
    b->setIndex(i);
    b->setText("Cmd");
    b->hide();
    connect(b, &TnControl::TnBoton::Click, this, [this](int index) { pulsa(botones_.b[index].resultado); });
    cmd_[i] = b;
  }

  f1_ = new QFrame(this);
  f1_->setObjectName("F1_1");
  f1_->setAutoFillBackground(true);
  f1_->hide();
  iPic_ = new QLabel(f1_);
  iPic_->setObjectName("iPic");
  iPic_->setGeometry(px(45), px(30), 16, 16);
  iTitle_ = etiqueta(f1_, "iTitle", true);
  iMsg_ = etiqueta(f1_, "iMsg", false);
  iMsg_->setWordWrap(true);
  txtC_ = new TnControl::txtLetras(f1_);
  txtC_->setObjectName("txtC");
  txtC_->setTipotexto(0);
  txtC_->setTeclaenter(true);
  txtN_ = new TnControl::txtNum(f1_);
  txtN_->setObjectName("TxtN");
  txtF_ = new TnControl::txtFec(f1_);
  txtF_->setObjectName("TxtF");
  for (auto* w : {static_cast<QWidget*>(txtC_), static_cast<QWidget*>(txtN_), static_cast<QWidget*>(txtF_)})
    w->hide();
  const char* captions[2] = {"&Cancelar", "&Aceptar"};
  const int pictures[2] = {6, 12};
  for (int i = 0; i < 2; ++i) {
    auto* b = new TnControl::TnBoton(f1_);
    b->setObjectName("iCmd");
    b->setIndex(i);
    b->setText(captions[i]);
    b->setIcon(QIcon(ui::imagenes::lbot(pictures[i])));
    b->resize(px(kAnchoBoton), px(360));
    connect(b, &TnControl::TnBoton::Click, this, [this](int index) { pulsa(index == 1 ? 0 : -1); });
    iCmd_[i] = b;
  }
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void MsgFrm::pulsa(int resultado) {
  resultado_ = resultado;
  hayResultado_ = true;
  done(QDialog::Accepted);
}

void MsgFrm::colocaGlobo(bool centrado, float x, float y) {
  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect s = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  if (centrado) {
    move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    cola_ = 0;
  } else {
    QPoint p = (x != 0 && y != 0) ? QPoint(qRound(x), qRound(y)) : QCursor::pos();
    QPoint esquina;
    cola_ = estiloPuntero(p - s.topLeft(), s.size(), size(), &esquina);
    move(esquina + s.topLeft());
  }
  detras_ = QPixmap();
  if (ui::PantallaPropia() && screen && !isVisible())
    detras_ = screen->grabWindow(0, pos().x() - s.x(), pos().y() - s.y(), width(), height());
  aplicaRegion(true, true);
}

void MsgFrm::aplicaRegion(bool conSombra, bool conCola) {
  const int w = width(), h = height();
  QRegion r = regionCuerpo(w, h);
  if (conSombra) r += regionSombra(w, h);
  if (conCola && cola_) r += regionCola(cola_, w, h);
  region_ = r;
  if (QGuiApplication::platformName() != QLatin1String("offscreen") && !ui::PantallaPropia()) setMask(r);
  update();
}

void MsgFrm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int w = width(), h = height();
  // A screen that takes no window shape (one the program draws itself,
  // which composes no transparency either) shows, outside the shape, what
  // lay behind the box as it opened.
  if (!detras_.isNull()) {
    p.drawPixmap(0, 0, detras_);
    p.setClipRegion(region_);
  }
  p.fillRect(rect(), QColor(224, 224, 224));
  // Body: dark edge, then the rounded balloon with a black outline.
  p.setClipRegion(regionCuerpo(w, h));
  p.fillRect(rect(), QColor(70, 70, 70));
  p.setClipping(false);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(globo_);
  p.drawRoundedRect(QRectF(0.5, 20.5, w - 16, h - 54), 12, 12);
  if (cola_ && !arrastrando_) {
    // The tail: the outer triangle black, the inner one in the balloon colour.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(colaPoligono(cola_, w, h, true));
    p.setBrush(globo_);
    p.drawPolygon(colaPoligono(cola_, w, h, false));
  }
  if (arrastrando_) {
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(5, 20, w - 5, 20);
    p.drawLine(5, h - 25, w - 5, h - 25);
  }
}

bool MsgFrm::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
    // The window sees the keys before its controls; each key once, at the
    // widget that has the focus.
    if (o != QApplication::focusWidget()) return false;
    return teclaVentana(static_cast<QKeyEvent*>(e), e->type() == QEvent::KeyRelease);
  }
  if (o == f0_ || o == f1_ || o == lblmsg_ || o == iMsg_) arrastre(e);
  return false;
}

void MsgFrm::mousePressEvent(QMouseEvent* e) { arrastre(e); }
void MsgFrm::mouseMoveEvent(QMouseEvent* e) { arrastre(e); }
void MsgFrm::mouseReleaseEvent(QMouseEvent* e) { arrastre(e); }

// Dragging the box by its surface, its panels or its message labels: while
// dragged it shows the body alone; afterwards the shadow comes back and the
// tail does not.
void MsgFrm::arrastre(QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress) {
    auto* me = static_cast<QMouseEvent*>(e);
    if (me->button() == Qt::LeftButton) {
      arrastrando_ = true;
      origenArrastre_ = me->globalPosition().toPoint() - pos();
      aplicaRegion(false, false);
    }
  } else if (e->type() == QEvent::MouseMove && arrastrando_) {
    auto* me = static_cast<QMouseEvent*>(e);
    // What lay behind the box is no longer behind it.
    detras_ = QPixmap();
    move(me->globalPosition().toPoint() - origenArrastre_);
  } else if (e->type() == QEvent::MouseButtonRelease && arrastrando_) {
    arrastrando_ = false;
    cola_ = 0;
    aplicaRegion(true, false);
  }
}

bool MsgFrm::teclaVentana(QKeyEvent* e, bool release) {
  if (e->key() == Qt::Key_Escape) {
    if (release && !enMensaje_) pulsa(-1);
    return true;  // the message panel has no Esc of its own
  }
  if (!release || !enMensaje_) return false;
  if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  if (e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z) {
    const int i = botonDeTecla(botones_, QChar(e->key()));
    if (i >= 0 && cmd_[i]->isVisible()) {
      cmd_[i]->click();
      return true;
    }
  }
  return false;
}

void MsgFrm::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) return;  // handled on release
  QDialog::keyPressEvent(e);
}

void MsgFrm::keyReleaseEvent(QKeyEvent* e) {
  if (!teclaVentana(e, true)) QDialog::keyReleaseEvent(e);
}

void MsgFrm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (enMensaje_) {
    int d = seam::lastDefaultButton();
    QWidget* foco = nullptr;
    if (d >= 1 && d <= 3 && cmd_[d - 1]->isVisibleTo(this)) foco = cmd_[d - 1];
    for (int i = 0; !foco && i < 4; ++i)
      if (cmd_[i]->isVisibleTo(this)) foco = cmd_[i];
    if (foco) {
      foco->setFocus();
      if (auto* b = qobject_cast<QPushButton*>(foco)) b->setDefault(true);
    }
  } else {
    for (QWidget* w : {static_cast<QWidget*>(txtC_), static_cast<QWidget*>(txtN_), static_cast<QWidget*>(txtF_)})
      if (w->isVisibleTo(this)) {
        w->setFocus();
        if (w == txtC_) txtC_->end(false);
      }
  }
}

void MsgFrm::closeEvent(QCloseEvent* e) {
  // Only the buttons and keys close the box; the input box takes any other
  // close as a cancel.
  if (hayResultado_) return QDialog::closeEvent(e);
  if (!enMensaje_) {
    resultado_ = -1;
    hayResultado_ = true;
    return QDialog::closeEvent(e);
  }
  e->ignore();
}

// A message breaks its lines at CR LF, at LF and at a lone CR alike (the
// program's texts use all three; a label breaks only at LF).
QString MsgFrm::conSaltos(QString texto) {
  texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return texto;
}

int MsgFrm::msg_Box(const QString& mensaje, int estilo, const QString& titulo, bool centrado,
                    const QString& caption1, const QString& caption2, const QString& caption3,
                    quint32 colorGlobo, float x, float y, const QString& caption4, int& factorAncho) {
  enMensaje_ = true;
  hayResultado_ = false;
  resultado_ = 0;
  factorAncho = normalizaFactor(factorAncho);
  const int wTw = anchoConFactor(kAnchoDiseno, factorAncho);
  const int w = px(wTw);
  globo_ = colorDe(colorGlobo ? colorGlobo : 0x00CCFFFFu);

  lblTitle_->setText(titulo);
  lblmsg_->setText(conSaltos(mensaje));
  QPalette pal = f0_->palette();
  pal.setColor(QPalette::Window, globo_);
  f0_->setPalette(pal);
  f1_->hide();
  const int panelW = w - 30;
  const int P = tw(panelW);
  lblmsg_->setGeometry(px(75), px(450), px(P - 130), 10);
  lblmsg_->resize(lblmsg_->width(), qMax(lblmsg_->heightForWidth(lblmsg_->width()), 16));
  const int panelH = (tw(lblmsg_->y()) + tw(lblmsg_->height()) + 900) / tpp_;
  f0_->setGeometry(8, 30, panelW, panelH);
  f0_->show();
  resize(w, panelH + 65);
  colocaGlobo(centrado, x, y);

  botones_ = botonesDeEstilo(estilo, {caption1, caption2, caption3, caption4}, P);
  const int top = tw(panelH) - kAltoBoton - 100;
  for (int i = 0; i < 4; ++i) {
    const Boton& b = botones_.b[i];
    cmd_[i]->setText(b.caption);
    cmd_[i]->setIcon(b.imagen ? QIcon(ui::imagenes::lbot(b.imagen)) : QIcon());
    cmd_[i]->setGeometry(px(b.left), px(top), px(b.width), px(kAltoBoton));
    ajustaLetra(cmd_[i], font());
    cmd_[i]->setVisible(b.visible);
  }
  const int celda = celdaIcono(estilo);
  if (celda) {
    p1_->setPixmap(ui::imagenes::iconoMensaje(celda, globo_));
    p1_->show();
    lblTitle_->setGeometry(px(375), px(45), px(4215), 18);
  } else {
    p1_->hide();
    lblTitle_->setGeometry(lblmsg_->x(), px(45), px(4215), 18);
  }
  seam::setLastDefaultButton(botonPorDefecto(estilo, seam::lastDefaultButton()));

  g_actual = this;
  exec();
  g_actual = nullptr;
  return resultado_;
}

MsgFrm::Entrada MsgFrm::input_box(const QString& mensaje, int estilo, const QString& titulo, int tipo,
                                  const QString& valorDefecto, int longitud, int enteros,
                                  int decimales, bool centrado, quint32 colorGlobo, float x, float y,
                                  bool password, bool escape) {
  enMensaje_ = false;
  hayResultado_ = false;
  resultado_ = 0;
  globo_ = colorDe(colorGlobo ? colorGlobo : 0x00CCFFFFu);
  iTitle_->setText(titulo);
  iMsg_->setText(conSaltos(mensaje));
  QPalette pal = f1_->palette();
  pal.setColor(QPalette::Window, globo_);
  f1_->setPalette(pal);
  f0_->hide();
  const int w = px(kAnchoDiseno);
  const int panelW = w - 30;
  const int P = tw(panelW);
  iMsg_->setGeometry(px(105), px(420), px(P - 130), 10);
  iMsg_->resize(iMsg_->width(), qMax(iMsg_->heightForWidth(iMsg_->width()), 16));

  txtC_->hide();
  txtN_->hide();
  txtF_->hide();
  const int top = tw(iMsg_->y()) + tw(iMsg_->height()) + 300;
  const int altoTexto = 315;
  txtC_->setGeometry(iMsg_->x(), px(top), iMsg_->width(), px(altoTexto));
  txtN_->setGeometry(iMsg_->x(), px(top), px(1500), px(altoTexto));
  txtF_->setGeometry(iMsg_->x(), px(top), px(1300), px(altoTexto));
  txtC_->setText(QString());
  txtN_->setText(QString());
  txtF_->setText(QString());
  QWidget* campo;
  if (tipo == 0) {
    txtC_->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    txtC_->setStyleSheet(password ? "lineedit-password-character: 42" : "");
    txtC_->setMaxLength(longitud > 0 ? longitud : 32767);
    if (!valorDefecto.isEmpty()) txtC_->setText(valorDefecto);
    campo = txtC_;
  } else if (tipo == 6) {
    if (!valorDefecto.isEmpty()) txtF_->setText(valorDefecto);
    campo = txtF_;
  } else {
    txtN_->setDecimales(decimales);
    txtN_->setEnteros(enteros > 0 ? enteros : 9);
    if (!valorDefecto.isEmpty()) txtN_->setText(valorDefecto);
    campo = txtN_;
  }
  campo->show();
  const int topBotones = top + altoTexto + 70;
  const int leftAceptar = tw(txtC_->x()) + tw(txtC_->width()) - kAnchoBoton;
  iCmd_[1]->setGeometry(px(leftAceptar), px(topBotones), px(kAnchoBoton), px(360));
  iCmd_[0]->setGeometry(px(leftAceptar - kAnchoBoton - 70), px(topBotones), px(kAnchoBoton), px(360));
  // "&Cancelar" and "&Aceptar" whole at a larger desktop font too.
  for (TnControl::TnBoton* b : iCmd_) ajustaLetra(b, font());
  setTabOrder(campo, iCmd_[1]);
  setTabOrder(iCmd_[1], iCmd_[0]);
  const int panelH = (topBotones + 360 + 115) / tpp_;
  f1_->setGeometry(8, 30, panelW, panelH);
  f1_->show();
  resize(w, panelH + 65);
  colocaGlobo(centrado, x, y);
  const int celda = celdaIcono(estilo);
  if (celda) {
    iPic_->setPixmap(ui::imagenes::iconoMensaje(celda, globo_));
    iPic_->show();
    iTitle_->setGeometry(px(405), px(45), px(3285), 18);
  } else {
    iPic_->hide();
    iTitle_->setGeometry(iMsg_->x(), px(45), px(3285), 18);
  }

  g_actual = this;
  exec();
  g_actual = nullptr;

  Entrada r;
  if (resultado_ == -1) {
    r.cancelado = true;
    r.valor = valorCancelado(password, escape);
  } else if (txtF_->isVisibleTo(this)) {
    r.valor = txtF_->text();
  } else if (txtN_->isVisibleTo(this)) {
    r.valor = txtN_->text();
  } else {
    r.valor = txtC_->text();
  }
  return r;
}
