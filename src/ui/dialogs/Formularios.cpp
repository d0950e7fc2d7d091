#include "ui/dialogs/Formularios.h"

#include "ui/Imagenes.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Teclas.h"

#include <QApplication>
#include <QBoxLayout>
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace ui::formularios {

QLabel* Etiqueta(QWidget* padre, const char* nombre, const QString& letra, double puntos, const QColor& color) {
  auto* l = new QLabel(padre);
  l->setObjectName(QString::fromLatin1(nombre));
  QFont f(letra);
  f.setPointSizeF(puntos);
  l->setFont(f);
  // The size its design gives it, whatever the window's font.
  l->setProperty("letraPropia", true);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, color);
  l->setPalette(p);
  return l;
}
namespace {
QList<QPointer<QWidget>>& lista() {
  static QList<QPointer<QWidget>> l;
  return l;
}
void limpia() { lista().removeIf([](const QPointer<QWidget>& p) { return p.isNull(); }); }

bool seSigue(QWidget* w) {
  if (!w->isWindow()) return false;
  const Qt::WindowType t = w->windowType();
  if (t != Qt::Window && t != Qt::Dialog && t != Qt::Tool) return false;
  const QString clase = w->metaObject()->className();
  return clase != QLatin1String("MsgFrm") && !clase.startsWith(QLatin1String("QMenu"));
}

class Seguidor : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && o->isWidgetType()) {
      auto* w = static_cast<QWidget*>(o);
      if (seSigue(w)) Registra(w);
    }
    return false;
  }
};
}  // namespace

TnControl::TnBoton* Boton(QWidget* padre, const char* nombre, const QString& texto, int idImg) {
  auto* b = new TnControl::TnBoton(padre);
  b->setObjectName(nombre);
  b->setText(texto);
  b->setIdImg(idImg);
  b->setIcon(QIcon(ui::imagenes::lbot(idImg)));
  b->setAutoDefault(false);
  return b;
}

AceptarSalir FilaAceptarSalir(QWidget* padre, QBoxLayout* layout) {
  auto* botones = new QHBoxLayout;
  AceptarSalir b{new TnControl::TnBoton(padre), new TnControl::TnBoton(padre)};
  b.aceptar->setObjectName(QStringLiteral("Cmdaceptar"));
  b.aceptar->setText(QStringLiteral("&Aceptar"));
  b.salir->setObjectName(QStringLiteral("Cmdsal"));
  b.salir->setText(QStringLiteral("&Salir"));
  botones->addStretch();
  botones->addWidget(b.aceptar);
  botones->addWidget(b.salir);
  layout->addLayout(botones);
  return b;
}

void Registra(QWidget* ventana) {
  if (!ventana) return;
  limpia();
  for (const auto& p : lista())
    if (p == ventana) return;
  lista().append(ventana);
}

void InstalaSeguimiento() {
  static Seguidor* seguidor = nullptr;
  if (seguidor || !qApp) return;
  seguidor = new Seguidor(qApp);
  qApp->installEventFilter(seguidor);
}

QList<QWidget*> Cargados() {
  limpia();
  QList<QWidget*> r;
  for (const auto& p : lista()) r.append(p.data());
  return r;
}

QString Nombre(const QWidget* v) {
  if (!v) return {};
  return v->objectName().isEmpty() ? QString::fromLatin1(v->metaObject()->className()) : v->objectName();
}

QStringList Nombres() {
  QStringList r;
  for (QWidget* w : Cargados()) r.append(Nombre(w));
  return r;
}

QWidget* Principal() {
  const auto l = Cargados();
  return l.isEmpty() ? nullptr : l.first();
}

QPoint Centrado(QSize principal, QSize ventana, int arriba) {
  return {(principal.width() - ventana.width()) / 2 - 100, (principal.height() - ventana.height()) / 2 - arriba};
}

namespace {
constexpr int kTwipsPorPixel = 15;

// Places a window in the main window (or the screen) from a position in twips
// relative to it.
void coloca(QWidget* v, QWidget* principal, QPoint twips, bool x, bool y) {
  QRect base;
  if (principal && principal != v) base = principal->geometry();
  else if (QScreen* s = QGuiApplication::primaryScreen()) base = s->availableGeometry();
  const QPoint p(x ? twips.x() / kTwipsPorPixel : 0, y ? twips.y() / kTwipsPorPixel : 0);
  v->move(base.topLeft() + p);
}
}  // namespace

}  // namespace ui::formularios

namespace TorRCom {

int IndiceFormulario(const QString& nombre) {
  const QStringList n = ui::formularios::Nombres();
  for (int i = 0; i < n.size(); ++i)
    if (n[i].compare(nombre, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

void CentraFormulario(int indice, QWidget* principal) {
  const auto l = ui::formularios::Cargados();
  if (indice < 0 || indice >= l.size()) return;
  CentraFormulario(l[indice], principal);
}

void CentraFormulario(QWidget* v, QWidget* principal) {
  if (!v) return;
  ui::formularios::Registra(v);
  QSize base = principal && principal != v ? principal->size()
                                           : (QGuiApplication::primaryScreen()
                                                  ? QGuiApplication::primaryScreen()->availableSize()
                                                  : QSize(1024, 768));
  const QPoint t = ui::formularios::Centrado(base * 15, v->frameSize() * 15, 350);
  ui::formularios::coloca(v, principal, t, true, true);
}

}  // namespace TorRCom

namespace Mutilidades {

bool FormularioCargado(const QString& nombre) {
  for (const QString& n : ui::formularios::Nombres())
    if (n.compare(nombre, Qt::CaseInsensitive) == 0) return true;
  return false;
}

void TeclaSiguiente() { ui::teclas::siguienteCampo(); }

void TeclaAnterior() { ui::teclas::enviarTecla(Qt::Key_Up); }

}  // namespace Mutilidades

namespace ComunF {

void PonIconosBotones(QWidget* ventana) {
  if (!ventana) return;
  for (auto* b : ventana->findChildren<TnControl::TnBoton*>()) {
    if (b->IdImg() == 0) continue;
    b->setIcon(QIcon(b->TipoIcon() != 0 ? ui::imagenes::botones(b->IdImg()) : ui::imagenes::lbot(b->IdImg())));
  }
  for (auto* l : ventana->findChildren<QLabel*>()) {
    bool ok = false;
    const int n = l->property("DataField").toString().trimmed().toInt(&ok);
    if (ok && n != 0) l->setPixmap(ui::imagenes::lbot(n));
  }
}

void PreparaFormulario(QWidget* ventana, bool centrar, bool horizontal, bool vertical) {
  if (!ventana) return;
  // Called while the window loads: from then on it counts as loaded.
  if (ventana->isWindow()) ui::formularios::Registra(ventana);
  PonIconosBotones(ventana);
  QWidget* principal = ui::formularios::Principal();
  QSize base = principal && principal != ventana
                   ? principal->size()
                   : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableSize()
                                                       : QSize(1024, 768));
  const QPoint t = ui::formularios::Centrado(base * 15, ventana->frameSize() * 15, 420);
  if (centrar) ui::formularios::coloca(ventana, principal, t, true, true);
  else ui::formularios::coloca(ventana, principal, t, horizontal, vertical);
}

void ActivaFormularioPrevio(bool activar, QWidget* ventana) {
  // A child calls this while it loads, before it is first shown: it is the
  // last loaded window from then on, and its opener the one before it.
  if (ventana && ventana->isWindow()) ui::formularios::Registra(ventana);
  // Looked up as itself, not by a name another loaded window may share; one
  // not loaded has no opener here (the first window, the main one, would
  // otherwise be taken for it).
  const auto l = ui::formularios::Cargados();
  const auto i = l.indexOf(ventana);
  if (i <= 0) return;
  const auto indice = i - 1;
  // Never the window that holds this one (or this one itself): disabling it
  // would disable this one too, and nothing could be answered.
  for (QWidget* p = ventana; p; p = p->parentWidget())
    if (p == l[indice]) return;
  l[indice]->setEnabled(activar);
}

void CierraFormularioHijo(QWidget* ventana) { ActivaFormularioPrevio(true, ventana); }

}  // namespace ComunF
