#include "casefiles/widgets/OpcionesExpediente.h"

#include "casefiles/editor/EditorExpediente.h"
#include "invoicing/window/Frmduderea.h"

#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollArea>
#include <QMouseEvent>
#include <QPointer>

namespace casefiles {

QString VentanaActivaDe(const QWidget* ventana) {
  QWidget* a = QApplication::activeModalWidget();
  if (!a) a = QApplication::activeWindow();
  if (!a) return {};
  // Inside the main window the active one is its active child.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(ventana->parentWidget()); sub && sub->mdiArea() && a == sub->window()) {
    QMdiSubWindow* activa = sub->mdiArea()->activeSubWindow();
    return activa && activa->widget() ? activa->widget()->objectName() : QString();
  }
  return a->objectName();
}

namespace {
// Whether `w`, the widget under the pointer inside `tope`, is `tope`'s own
// surface: itself, or plain panels of its layout all the way up to it (a
// plain scroll area that holds the window's page when the screen is small
// included). A plain widget inside a control (a page of a tab strip, its
// blank cells) is that control's.
bool esSuperficie(const QWidget* w, const QWidget* tope) {
  for (; w && w != tope; w = w->parentWidget())
    if (w->metaObject() != &QWidget::staticMetaObject && w->metaObject() != &QScrollArea::staticMetaObject &&
        w->metaObject() != tope->metaObject())
      return false;
  return true;
}
}  // namespace

bool SobreElFondo(const QWidget* ventana, const QPoint& global) {
  const QPoint p = ventana->mapFromGlobal(global);
  if (!ventana->rect().contains(p)) return false;
  // The window itself, or a plain panel of its layout; not a control.
  return esSuperficie(ventana->childAt(p), ventana);
}

namespace {
// While the options list is unfolded it has the mouse: a move over the
// window's own surface (or a panel's) folds it.
class Plegado : public QObject {
 public:
  Plegado(QMenu* menu, const QWidget* ventana, const QList<const QWidget*>& paneles)
      : QObject(menu), menu_(menu), ventana_(ventana) {
    for (const QWidget* p : paneles) paneles_ << QPointer<const QWidget>(p);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::MouseMove || !menu_->isVisible() || !ventana_) return false;
    const QPoint g = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
    if (menu_->rect().contains(menu_->mapFromGlobal(g))) return false;
    bool fondo = SobreElFondo(ventana_, g);
    for (const QPointer<const QWidget>& p : paneles_) {
      if (fondo || !p || !p->isVisible()) continue;
      const QPoint l = p->mapFromGlobal(g);
      if (!p->rect().contains(l)) continue;
      fondo = esSuperficie(p->childAt(l), p);
    }
    if (fondo) menu_->hide();
    return false;
  }

 private:
  QMenu* menu_;
  QPointer<const QWidget> ventana_;
  QList<QPointer<const QWidget>> paneles_;
};
}  // namespace

void PliegaSobreElFondo(QMenu* menu, const QWidget* ventana, const QList<const QWidget*>& paneles) {
  if (menu->property("pliegaSobreElFondo").toBool()) return;
  menu->installEventFilter(new Plegado(menu, ventana, paneles));
  menu->setProperty("pliegaSobreElFondo", true);
}

void AbreMenuOpciones(EditorExpediente& ed, const QWidget* ventana, QMenu* menu, const QWidget* boton) {
  if (!ed.AbreOpciones(VentanaActivaDe(ventana), ventana->objectName())) return;
  PliegaSobreElFondo(menu, ventana);
  menu->clear();
  const auto& ofrecidas = ed.P().opciones.ofrecidas;
  for (int n = 1; n <= 9; ++n) {
    if (!ofrecidas[size_t(n - 1)]) continue;
    QAction* a = menu->addAction(EditorExpediente::TextoOpcion(n));
    a->setObjectName(QStringLiteral("opcion%1").arg(n));
    a->setData(n);
  }
  menu->popup(boton->mapToGlobal(QPoint(0, boton->height())));
}

void MuestraLista(QListWidget* lista, const QStringList& elementos) {
  QStringList actuales;
  for (int i = 0; i < lista->count(); ++i) actuales << lista->item(i)->text();
  if (actuales == elementos) return;
  lista->clear();
  lista->addItems(elementos);
}

bool AbreDudereaDelExpediente(const QString& nombre, const Duderea::Propiedades& p) {
  if (nombre != QLatin1String("Frmduderea")) return false;
  std::int32_t numero = 0;
  QString serie;
  std::int16_t ejer = 0;
  for (const auto& [k, v] : p) {
    if (k == QLatin1String("MuestraFact")) numero = v.toInt();
    if (k == QLatin1String("Serie")) serie = v.toString();
    if (k == QLatin1String("Ejer")) ejer = static_cast<std::int16_t>(v.toInt());
  }
  if (Frmduderea* f = Frmduderea::Abre()) f->MuestraFact(numero, serie, ejer);
  return true;
}

}  // namespace casefiles
