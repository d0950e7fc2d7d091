#include "parties/ctrldireccion/CtrlDireccion.h"

#include "ui/controls/TnControl.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/Pantalla.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMetaMethod>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QPalette>
#include <algorithm>
#include <cmath>

using ctrldireccion::Campo;

namespace {
constexpr int kTwips = 15;     // twips to the pixel at the design font
constexpr int kAncho = 11130;  // the block's width in twips: every row ends within it
constexpr double kDisenoPt = 8;  // the font the twips were laid out for
}

// The window that holds the block: the nearest window, or the form of a
// child window of the main window's area (the main window holds the other
// forms too, and their help lines).
QWidget* ctrlDireccion::ventanaPropia() const {
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget())) return w;
  return window();
}

ctrlDireccion::ctrlDireccion(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Direccion"));
  setMouseTracking(true);
  escala_ = ui::EscalaFuente(font(), kDisenoPt);
  resize(Pixeles(kAncho), Pixeles(altoTwips_));
  // As tall as its host gives it: a layout does not stretch it.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  creaHijos();
  l_.alCambiarCampo = [this](const QString& n) { sincroniza(n); };
  l_.ponFocoVista = [this](const QString& n) {
    if (n.isEmpty()) {
      if (QWidget* f = ActiveControl()) f->clearFocus();
      return;
    }
    if (QWidget* w = Hijo(n)) w->setFocus(Qt::OtherFocusReason);
  };
  l_.focoVista = [this]() -> QString {
    for (QWidget* w = QApplication::focusWidget(); w && w != this; w = w->parentWidget()) {
      auto it = nombreDe_.find(w);
      if (it != nombreDe_.end()) return it->second;
    }
    return {};
  };
  l_.ayudaHost = [this](const QString& control, const QString& texto) {
    QWidget* host = ventanaPropia();
    if (!host || host == this) return;
    for (QObject* o : host->findChildren<QObject*>(control))
      if (!isAncestorOf(qobject_cast<QWidget*>(o))) {
        o->setProperty("text", texto);
        return;
      }
  };
  l_.valorHost = [this](const QString& control) -> QString {
    QWidget* host = ventanaPropia();
    if (!host || host == this) return {};
    QObject* o = host->findChild<QObject*>(control);
    return o ? o->property("text").toString() : QString();
  };
  l_.ponAlto = [this](int twips) { setAltoTwips(twips); };
  l_.ventanaHost = [this]() -> QWidget* {
    QWidget* host = window();
    return host == this ? nullptr : host;
  };
  l_.CambioNacionalidad = [this] { Q_EMIT CambioNacionalidad(); };
  l_.GrabarDatos = [this] { Q_EMIT GrabarDatos(); };
  l_.Encontrado = [this] { Q_EMIT Encontrado(); };
  l_.MarcaPrincipal = [this] { Q_EMIT MarcaPrincipal(); };
  l_.CdmDirRep = [this] { Q_EMIT CdmDirRep(); };
  l_.FocoControlNif = [this] { Q_EMIT FocoControlNif(); };
  l_.ErrorIniciar = [this](const QString& d) {
    if (isSignalConnected(QMetaMethod::fromSignal(&ctrlDireccion::ErrorIniciar))) Q_EMIT ErrorIniciar(d);
    else ModMsgBox::MuestraMensaje(d, 16);
  };
  for (const QString& n : l_.nombres()) sincroniza(n);
  ordenTab();
}

ctrlDireccion::~ctrlDireccion() {
  // The children go before the logic; their last events must not reach it.
  l_.alCambiarCampo = nullptr;
  l_.ponFocoVista = nullptr;
  l_.focoVista = nullptr;
  for (auto& [n, w] : hijos_) w->removeEventFilter(this), w->disconnect(this);
  for (auto& [n, w] : hijos_) w->blockSignals(true);
}

QWidget* ctrlDireccion::Hijo(const QString& nombre) const {
  auto it = hijos_.find(nombre);
  return it == hijos_.end() ? nullptr : it->second;
}

int ctrlDireccion::Pixeles(int twips) const { return int(std::lround(twips * escala_ / kTwips)); }

void ctrlDireccion::setAltoTwips(int twips) {
  altoTwips_ = twips;
  resize(width(), Pixeles(twips));
  updateGeometry();
}

QSize ctrlDireccion::sizeHint() const { return {Pixeles(kAncho), Pixeles(altoTwips_)}; }

QSize ctrlDireccion::minimumSizeHint() const { return sizeHint(); }

void ctrlDireccion::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() != QEvent::FontChange || hijos_.empty()) return;
  // Another font (the window's, once the block is placed in it, or the
  // desktop's): every row again at its size, and the block's with them.
  const double escala = ui::EscalaFuente(font(), kDisenoPt);
  if (escala != escala_) {
    escala_ = escala;
    resize(Pixeles(kAncho), Pixeles(altoTwips_));
    updateGeometry();
  }
  for (auto& [n, w] : hijos_) sincroniza(n);
}

QWidget* ctrlDireccion::ActiveControl() const {
  const QString n = l_.Foco();
  return n.isEmpty() ? nullptr : Hijo(n);
}

void ctrlDireccion::creaHijos() {
  // Frames first: the lists inside them need their parent.
  for (const QString& n : l_.nombres()) {
    const Campo& k = l_.c(n);
    if (k.tipo != Campo::Marco) continue;
    auto* g = new QGroupBox(this);
    hijos_[n] = g;
  }
  for (const QString& n : l_.nombres()) {
    const Campo& k = l_.c(n);
    QWidget* padre = k.padre.isEmpty() ? this : Hijo(k.padre);
    QWidget* w = nullptr;
    switch (k.tipo) {
      case Campo::Marco: w = Hijo(n); break;
      case Campo::Texto:
      case Campo::Fecha: {
        TnControl::TnEntrada* e = k.tipo == Campo::Texto ? static_cast<TnControl::TnEntrada*>(new TnControl2::txtLetras2(padre))
                                                         : new TnControl2::txtFec2(padre);
        connect(e, &TnControl::TnEntrada::Change, this, [this, n, e] {
          if (!sincronizando_) l_.PonTexto(n, e->text());
        });
        connect(e, &TnControl::TnEntrada::KeyPress, this, [this, n](int& k) { l_.TeclaPulsada(n, k); });
        connect(e, &TnControl::TnEntrada::KeyDown, this, [this, n](int& k, int s) { l_.TeclaAbajo(n, k, s); });
        connect(e, &TnControl::TnEntrada::GotFocus, this, [this, n] { l_.TomaFoco(n); });
        connect(e, &TnControl::TnEntrada::Validate, this, [this, n](bool& c) { l_.Valida(n, c); });
        connect(e, &TnControl::TnEntrada::LostFocus, this, [this, n] { l_.PierdeFoco(n); });
        if (auto* t = qobject_cast<TnControl2::txtLetras2*>(e))
          connect(t, &TnControl2::txtLetras2::LupaClick, this, [this, n] { l_.Lupa(n); });
        w = e;
        break;
      }
      case Campo::Boton: {
        auto* b = new TnControl2::TnBoton2(padre);
        connect(b, &TnControl2::TnBoton2::Click, this, [this, n](int) { l_.Click(n); });
        w = b;
        break;
      }
      case Campo::Lista: {
        auto* l = new QListWidget(padre);
        l->addItems(k.items);
        connect(l, &QListWidget::currentRowChanged, this, [this, n](int r) {
          if (!sincronizando_) l_.PonIndice(n, r);
        });
        connect(l, &QListWidget::itemClicked, this, [this, n, l] {
          l_.c(n).indice = l->currentRow();
          l_.Click(n);
        });
        connect(l, &QListWidget::itemDoubleClicked, this, [this, n, l] {
          l_.c(n).indice = l->currentRow();
          l_.DobleClick(n);
        });
        l->installEventFilter(this);
        if (n == "lstCRep") {
          QPalette p = l->palette();
          p.setColor(QPalette::Base, QColor(255, 255, 192));
          l->setPalette(p);
        }
        w = l;
        break;
      }
      case Campo::Etiqueta: {
        auto* lb = new QLabel(padre);
        if (n == "lblVies") {
          lb->setToolTip(QStringLiteral("Comprobación de Operadores Intracomunitarios"));
          lb->setMouseTracking(true);
          lb->installEventFilter(this);
        }
        w = lb;
        break;
      }
      case Campo::Forma: {
        auto* f = new QFrame(padre);
        f->setFrameShape(QFrame::Box);
        f->setAttribute(Qt::WA_TransparentForMouseEvents);
        w = f;
        break;
      }
      case Campo::TextoPlano: w = new QLineEdit(padre); break;
    }
    w->setObjectName(n);
    hijos_[n] = w;
    nombreDe_[w] = n;
  }
  // The frame of the residence keys stands over the rows it opens on.
  if (QWidget* f = Hijo("FraCla")) f->raise();
  if (QWidget* f = Hijo("lstCRep")) f->raise();
  if (QWidget* f = Hijo("ShapeRep")) f->lower();
}

void ctrlDireccion::sincroniza(const QString& n) {
  QWidget* w = Hijo(n);
  if (!w) return;
  const Campo& k = l_.c(n);
  sincronizando_ = true;
  w->setGeometry(Pixeles(k.left), Pixeles(k.top), std::max(1, Pixeles(k.width)), std::max(1, Pixeles(k.height)));
  w->setEnabled(k.enabled);
  if (auto* e = qobject_cast<TnControl::TnEntrada*>(w)) {
    if (e->text() != k.texto) e->setText(k.texto);
    e->setLocked(k.locked);
    e->setTeclaenter(k.teclaenter);
    e->setTextoayuda(k.ayuda);
    e->setToolTip(k.ayuda);
    e->setFocusPolicy(k.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    if (auto* t = qobject_cast<TnControl2::txtLetras2*>(w)) {
      t->setMaxLength(k.maxLength > 0 ? k.maxLength : 32767);
      t->setIncluirsolo(k.incluirsolo);
      t->setExcluir(k.excluir);
      t->setIncluir(k.incluir);
      t->setSinblancos(k.sinblancos);
      t->setSimbolos(k.simbolos);
      t->setSolonumeros(k.solonumeros);
      t->setNumeros(k.numeros);
      t->setTipotexto(k.tipotexto);
      t->setLupa(k.lupa);
      t->setLupaenter(k.lupaenter);
    }
  } else if (auto* b = qobject_cast<QPushButton*>(w)) {
    b->setText(k.texto);
    b->setFocusPolicy(k.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    g->setTitle(k.texto);
  } else if (auto* l = qobject_cast<QListWidget*>(w)) {
    if (l->currentRow() != k.indice) l->setCurrentRow(k.indice);
  } else if (auto* lb = qobject_cast<QLabel*>(w)) {
    lb->setText(k.texto);
    // The captions were measured in twips for a narrower face than the
    // desktop's: one wider than its place is condensed until it shows whole
    // (from the block's font each time, whatever an earlier pass condensed).
    QFont f = font();
    const QString texto = QString(k.texto).remove(QLatin1Char('&'));
    const int sitio = lb->contentsRect().width();
    const auto ancho = [&texto](const QFont& x) { return QFontMetrics(x).horizontalAdvance(texto); };
    if (sitio > 0 && ancho(f) > sitio) {
      int estirado = std::max(60, 100 * sitio / ancho(f));
      for (f.setStretch(estirado); estirado > 60 && ancho(f) > sitio; f.setStretch(estirado)) estirado -= 2;
      lb->setFont(f);
    } else {
      lb->setFont(QFont());  // the block's own
    }
  } else if (auto* t = qobject_cast<QLineEdit*>(w)) {
    if (t->text() != k.texto) t->setText(k.texto);
  }
  muestra(n, w);
  sincronizando_ = false;
}

void ctrlDireccion::muestra(const QString& n, QWidget* w) {
  w->setVisible(l_.c(n).visible && (w->parentWidget() != this || w->y() < height()));
}

void ctrlDireccion::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  for (auto& [n, w] : hijos_) muestra(n, w);
}

void ctrlDireccion::ordenTab() {
  std::vector<std::pair<int, QWidget*>> orden;
  for (auto& [n, w] : hijos_) {
    const Campo& k = l_.c(n);
    if (k.tabIndex >= 0 && k.padre.isEmpty() && (k.esCaja() || k.tipo == Campo::Boton || k.tipo == Campo::Lista))
      orden.emplace_back(k.tabIndex, w);
  }
  std::sort(orden.begin(), orden.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (size_t i = 1; i < orden.size(); ++i) QWidget::setTabOrder(orden[i - 1].second, orden[i].second);
}

void ctrlDireccion::setModo(int modo) {
  l_.setModo(modo);
  ordenTab();
}

void ctrlDireccion::setEnabled_(bool b) {
  l_.setEnabled(b);
  setEnabled(b);
}

void ctrlDireccion::LeePropiedades(int modo, bool extranjero, bool enabled) {
  l_.LeePropiedades(modo, extranjero, enabled);
  setEnabled(enabled);
  ordenTab();
  const unsigned rgb = ctrldireccion::CtrlDireccionLogica::ColorFondo(window() ? window()->objectName() : QString());
  const QColor color(QRgb(0xFF000000u | rgb));
  for (QWidget* w : {static_cast<QWidget*>(this), Hijo("lblDatos")}) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
  }
}

bool ctrlDireccion::eventFilter(QObject* o, QEvent* e) {
  auto it = nombreDe_.find(o);
  if (it == nombreDe_.end()) return QWidget::eventFilter(o, e);
  const QString n = it->second;
  switch (e->type()) {
    case QEvent::FocusIn:
      if (qobject_cast<QListWidget*>(o)) l_.TomaFoco(n);
      break;
    case QEvent::FocusOut: {
      auto* fe = static_cast<QFocusEvent*>(e);
      if (qobject_cast<QListWidget*>(o) && fe->reason() != Qt::ActiveWindowFocusReason &&
          fe->reason() != Qt::PopupFocusReason)
        l_.PierdeFoco(n);
      break;
    }
    case QEvent::KeyPress: {
      auto* ke = static_cast<QKeyEvent*>(e);
      if (qobject_cast<QListWidget*>(o) && (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)) {
        l_.c(n).indice = static_cast<QListWidget*>(o)->currentRow();
        int tecla = 13;
        l_.TeclaPulsada(n, tecla);
        return true;
      }
      break;
    }
    case QEvent::MouseButtonRelease:
      if (n == "lblVies") l_.Click(n);
      break;
    case QEvent::MouseMove:
      if (n == "lblVies") {
        auto* lb = static_cast<QLabel*>(o);
        lb->setCursor(Qt::BusyCursor);
        QPalette p = lb->palette();
        p.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
        lb->setPalette(p);
      }
      break;
    default: break;
  }
  return QWidget::eventFilter(o, e);
}

void ctrlDireccion::mouseMoveEvent(QMouseEvent* e) {
  // Over the block's own background the VIES label takes its colour back.
  if (QWidget* lb = Hijo("lblVies")) lb->setPalette(palette());
  QWidget::mouseMoveEvent(e);
}
