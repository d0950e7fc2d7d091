#include "ui/dialogs/UtilidadesVentana.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "paths/Paths.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/Pantalla.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <algorithm>

namespace Mutilidades {
namespace {
Abridor& abridor() {
  static Abridor a;
  return a;
}
SelectorCarpeta& selector() {
  static SelectorCarpeta s;
  return s;
}

// Set while a menu or a menu bar handles the user's pick (the release of a
// click, a key); cleared once that event is over.
bool& eligiendoEnMenu() {
  static bool b = false;
  return b;
}
class EleccionEnMenu : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if ((e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::KeyPress) &&
        (qobject_cast<QMenu*>(o) || qobject_cast<QMenuBar*>(o)) && !eligiendoEnMenu()) {
      eligiendoEnMenu() = true;
      QTimer::singleShot(0, this, [] { eligiendoEnMenu() = false; });
    }
    return false;
  }
};

// Sets or clears the always-on-top flag; a shown window is shown again, as
// changing the flags hides it.
void encima(QWidget* v, bool siempre) {
  if (v->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == siempre) return;
  const bool visible = v->isVisible();
  v->setWindowFlag(Qt::WindowStaysOnTopHint, siempre);
  if (visible) v->show();
}
}  // namespace

Abridor PonAbridor(Abridor nuevo) {
  Abridor viejo = std::move(abridor());
  abridor() = std::move(nuevo);
  return viejo;
}

SelectorCarpeta PonSelectorCarpeta(SelectorCarpeta nuevo) {
  SelectorCarpeta viejo = std::move(selector());
  selector() = std::move(nuevo);
  return viejo;
}

void ConectaEntradaMenu(QAction* entrada, QObject* contexto, std::function<void()> accion) {
  static QObject* filtro = nullptr;
  if (!filtro && qApp) {
    filtro = new EleccionEnMenu(qApp);
    qApp->installEventFilter(filtro);
  }
  QObject::connect(entrada, &QAction::triggered, contexto, [contexto, accion = std::move(accion)] {
    if (!eligiendoEnMenu()) {
      accion();
      return;
    }
    eligiendoEnMenu() = false;
    QTimer::singleShot(0, contexto, accion);
  });
}

QString SinMnemonicos(QString caption) {
  caption.replace(QLatin1String("&&"), QLatin1String("\x01"));
  caption.remove(QLatin1Char('&'));
  caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return caption;
}

QString TituloDeEtiqueta(const QString& caption) {
  QString t = SinMnemonicos(caption);
  while (!t.isEmpty() && (t.back() == QLatin1Char('.') || t.back() == QLatin1Char(':') || t.back().isSpace()))
    t.chop(1);
  return t.trimmed();
}

std::vector<std::pair<QString, QString>> TitulosDeEtiquetas(
    std::initializer_list<std::pair<const char*, const char*>> etiquetas) {
  std::vector<std::pair<QString, QString>> r;
  for (const auto& [columna, etiqueta] : etiquetas)
    r.emplace_back(QString::fromUtf8(columna), TituloDeEtiqueta(QString::fromUtf8(etiqueta)));
  return r;
}

namespace {

// The layout under `raiz` that holds `caja` itself.
QLayout* LayoutDe(QLayout* raiz, const QWidget* caja) {
  if (!raiz) return nullptr;
  for (int i = 0; i < raiz->count(); ++i) {
    QLayoutItem* it = raiz->itemAt(i);
    if (it->widget() == caja) return raiz;
    if (QLayout* l = LayoutDe(it->layout(), caja)) return l;
  }
  return nullptr;
}

const QLabel* EtiquetaEn(QLayoutItem* it) { return it ? qobject_cast<const QLabel*>(it->widget()) : nullptr; }

// The label the layout shows for a box no label names as its buddy: in a
// grid, the cell on its left, else the one above it; in a form, its row's
// label; in a row or column of widgets, the widget before it.
const QLabel* EtiquetaDelLayout(const QWidget* caja) {
  const QWidget* padre = caja->parentWidget();
  QLayout* l = padre ? LayoutDe(padre->layout(), caja) : nullptr;
  if (!l) return nullptr;
  if (auto* f = qobject_cast<QFormLayout*>(l)) return qobject_cast<const QLabel*>(f->labelForField(const_cast<QWidget*>(caja)));
  const int i = l->indexOf(caja);
  if (auto* g = qobject_cast<QGridLayout*>(l)) {
    int fila = 0, columna = 0, filas = 0, columnas = 0;
    g->getItemPosition(i, &fila, &columna, &filas, &columnas);
    if (const QLabel* e = columna > 0 ? EtiquetaEn(g->itemAtPosition(fila, columna - 1)) : nullptr) return e;
    return fila > 0 ? EtiquetaEn(g->itemAtPosition(fila - 1, columna)) : nullptr;
  }
  return i > 0 ? EtiquetaEn(l->itemAt(i - 1)) : nullptr;
}

}  // namespace

QString EtiquetaDe(const QWidget* caja) {
  if (!caja) return {};
  const QLabel* etiqueta = nullptr;
  for (const QLabel* l : caja->window()->findChildren<QLabel*>())
    if (l->buddy() == caja) etiqueta = l;
  if (!etiqueta) etiqueta = EtiquetaDelLayout(caja);
  if (!etiqueta) return {};
  return TituloDeEtiqueta(etiqueta->text());
}

QString TituloDe(const QWidget* control) {
  if (!control) return {};
  QString t;
  if (auto* b = qobject_cast<const QAbstractButton*>(control)) t = TituloDeEtiqueta(b->text());
  if (t.isEmpty()) t = EtiquetaDe(control);
  for (const QWidget* w = control->parentWidget(); t.isEmpty() && w && !w->isWindow(); w = w->parentWidget())
    if (auto* g = qobject_cast<const QGroupBox*>(w)) t = TituloDeEtiqueta(g->title());
  // on one line: a caption wrapped on screen is named as one
  return t.simplified();
}

namespace {

// The separate window last brought to the front while the window manager has
// not made it active yet, and the number of bring-to-front requests so far.
// Until it is active, a focus put into another window of the program asks
// the window manager to activate that one instead, which then stacks over it.
struct Delante {
  QPointer<QWidget> pendiente;
  quint64 peticiones = 0;
};
Delante& delante() {
  static Delante d;
  return d;
}

// Ends the wait for the pending window: once it is active or hidden, or once
// the user clicks or types in another window (a window manager that refused
// the activation leaves the user there).
class EsperaActivacion : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    QWidget* p = delante().pendiente;
    if (!p) return false;
    switch (e->type()) {
      case QEvent::WindowActivate:
      case QEvent::Hide:
        if (o == p) delante().pendiente = nullptr;
        break;
      case QEvent::MouseButtonPress:
      case QEvent::KeyPress:
        if (o->isWidgetType() && static_cast<QWidget*>(o)->window() != p) delante().pendiente = nullptr;
        break;
      default:
        break;
    }
    return false;
  }
};

void esperaActivacion(QWidget* ventana) {
  static QObject* filtro = nullptr;
  if (!filtro && qApp) {
    filtro = new EsperaActivacion(qApp);
    qApp->installEventFilter(filtro);
  }
  delante().pendiente = ventana && !ventana->isActiveWindow() ? ventana : nullptr;
}

}  // namespace

bool OtraVentanaDelante(const QWidget* ventana) {
  if (!ventana) return false;
  // A separate window brought to the front and not active yet.
  if (QWidget* p = delante().pendiente) {
    if (p->isActiveWindow()) delante().pendiente = nullptr;
    else if (p != ventana->window() && p->isVisible()) return true;
  }
  for (const QWidget* w = ventana; w; w = w->parentWidget())
    if (auto* sub = qobject_cast<const QMdiSubWindow*>(w)) {
      QMdiArea* area = sub->mdiArea();
      return area && area->activeSubWindow() && area->activeSubWindow() != sub;
    }
  return false;
}

void TraeAlFrente(QWidget* ventana, bool maximizada) {
  const QPointer<QWidget> p(ventana);
  const quint64 peticion = ++delante().peticiones;
  const auto trae = [p, maximizada] {
    if (!p) return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(p->parentWidget())) {
      if (maximizada) {
        sub->showMaximized();
      } else if (sub->isMinimized()) {
        sub->showNormal();
      } else {
        sub->show();
      }
      if (QMdiArea* a = sub->mdiArea()) {
        if (!sub->isMaximized()) {
          const QRect area = a->viewport()->rect();
          QRect r = sub->geometry();
          r.setSize(r.size().boundedTo(area.size()));
          r.moveLeft(std::clamp(r.left(), area.left(), area.right() - r.width() + 1));
          r.moveTop(std::clamp(r.top(), area.top(), area.bottom() - r.height() + 1));
          if (r != sub->geometry()) sub->setGeometry(r);
        }
        a->setActiveSubWindow(sub);
      }
      sub->raise();
    } else {
      // A separate window left minimised comes back as it was before.
      if (p->isWindow() && p->isMinimized()) p->setWindowState(p->windowState() & ~Qt::WindowMinimized);
      if (maximizada) p->showMaximized();
      else p->show();
      if (p->isWindow() && !(p->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        ui::MantenEnPantalla(p);
      p->raise();
    }
    p->show();
    p->window()->raise();
    p->window()->activateWindow();
    // A sub-window's frame is the main window, which is to be active now.
    esperaActivacion(qobject_cast<QMdiSubWindow*>(p->parentWidget()) ? nullptr : p->window());
  };
  trae();
  // Again after the event that asked for it, unless another window was
  // brought to the front meanwhile: this one would then cover it.
  QTimer::singleShot(0, p, [trae, peticion] {
    if (peticion == delante().peticiones) trae();
  });
}

void OrdenVentana(QWidget* ventana, const QString& posicion) {
  if (!ventana) return;
  QWidget* v = ventana->window();
  const QString t = posicion.trimmed();
  bool ok = true;
  const int n = t.isEmpty() ? 1 : t.toInt(&ok);
  if (!ok) return;
  switch (n) {
    case 1:
      v->lower();
      break;
    case 0:
      v->raise();
      break;
    case -1:
      encima(v, true);
      v->raise();
      break;
    case -2:
      encima(v, false);
      break;
    default:
      break;  // the handle of another window: not a position this program uses
  }
}

bool AbreDocumento(const QString& ruta, int) {
  const QString r = ruta.trimmed();
  if (r.isEmpty()) return false;
  QUrl url;
  // A scheme of two letters or more ("http:", "mailto:"); "c:" is a drive.
  static const QRegularExpression esquema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  if (esquema.match(r).hasMatch()) {
    url = QUrl(r);
  } else {
    const QString local = paths::local(r);
    if (!QFileInfo::exists(local)) return false;
    url = QUrl::fromLocalFile(local);
  }
  if (!url.isValid()) return false;
  if (abridor()) return abridor()(url);
  return QDesktopServices::openUrl(url);
}

QString CarpetaOficina() {
  for (const QString& c : {MMain::RutaInf, MMain::RutaPrograma}) {
    if (c.trimmed().isEmpty()) continue;
    const QString local = paths::local(c);
    if (QFileInfo(local).isDir()) return local;
  }
  return QDir::homePath();
}

void MuestraCarpeta(QLineEdit* caja, const QString& guardada, const QString& porDefecto) {
  const QString carpeta = paths::local(guardada.isEmpty() ? porDefecto : guardada);
  if (carpeta.size() > caja->maxLength()) caja->setMaxLength(int(carpeta.size()));
  caja->setText(carpeta);
}

QString EligeCarpeta(QWidget* propietario, const QString& titulo, int, bool) {
  if (selector()) return selector()(propietario, titulo);
  return QFileDialog::getExistingDirectory(propietario, titulo, CarpetaOficina());
}

}  // namespace Mutilidades

namespace ComunF {
namespace {
QString textoDe(const QWidget* c) {
  if (auto* e = qobject_cast<const QLineEdit*>(c)) return e->text();
  if (auto* e = qobject_cast<const QComboBox*>(c)) return e->currentText();
  if (auto* e = qobject_cast<const QPlainTextEdit*>(c)) return e->toPlainText();
  if (auto* e = qobject_cast<const QTextEdit*>(c)) return e->toPlainText();
  if (auto* e = qobject_cast<const QLabel*>(c)) return e->text();
  if (auto* e = qobject_cast<const QAbstractButton*>(c)) return e->text();
  return c->property("Text").toString();
}
}  // namespace

bool CampoVacio(QWidget* control, const QString& tipo, const QString& mensaje) {
  if (!control) return false;
  const QString texto = textoDe(control).trimmed();
  bool vacio;
  if (tipo == QLatin1String("S")) vacio = texto.isEmpty();
  else if (tipo == QLatin1String("D")) vacio = TorRCom::FechaNoNula(texto) == TorRCom::FechaCero();
  else vacio = TorRCom::detail::aDoble(TorRCom::NumeroNoNulo(texto)) == 0;
  if (!vacio) return false;
  ModMsgBox::MuestraMensaje(mensaje, 64, QString());
  if (control->isEnabled()) control->setFocus();
  return true;
}

}  // namespace ComunF
