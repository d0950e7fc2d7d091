#include "ui/dialogs/EscSuelta.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <utility>

namespace ui {

EscDeDesplegable::EscDeDesplegable(QWidget* ventana) : QObject(ventana), ventana_(ventana) {
  // A drop-down list's window may be made after the first showing: its Esc
  // is seen on the application.
  qApp->installEventFilter(this);
}

bool EscDeDesplegable::SueltaDeDesplegable() { return std::exchange(desplegable_, false); }

bool EscDeDesplegable::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape && o->isWidgetType() &&
      !static_cast<QKeyEvent*>(e)->isAutoRepeat()) {
    // An object made by the window (a list's or a menu's window included).
    bool deLaVentana = false;
    for (const QObject* x = o; x && !deLaVentana; x = x->parent()) deLaVentana = x == ventana_;
    if (deLaVentana) {
      // The press in a list's window marks its release; a press in the
      // window itself comes after that release, whoever took it (a key
      // table keeps a release whose press it did not see): the mark goes.
      desplegable_ = static_cast<QWidget*>(o)->window() != ventana_->window();
    }
  }
  return QObject::eventFilter(o, e);
}

namespace {

class FiltroEsc : public QObject {
 public:
  FiltroEsc(QWidget* ventana, std::function<void()> cierra)
      : QObject(ventana), ventana_(ventana), cierra_(std::move(cierra)), desplegable_(new EscDeDesplegable(ventana)) {
    ventana->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == ventana_ && e->type() == QEvent::Show)
      for (QWidget* w : ventana_->findChildren<QWidget*>()) w->installEventFilter(this);
    if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape && o->isWidgetType() &&
        (o == ventana_ || ventana_->isAncestorOf(static_cast<QWidget*>(o)))) {
      e->accept();
      if (desplegable_->SueltaDeDesplegable()) return true;
      cierra_();
      return true;
    }
    return QObject::eventFilter(o, e);
  }

 private:
  QWidget* ventana_;
  std::function<void()> cierra_;
  EscDeDesplegable* desplegable_;
};

}  // namespace

void EscSueltaCierra(QWidget* ventana, std::function<void()> cierra) { new FiltroEsc(ventana, std::move(cierra)); }

}  // namespace ui
