#include "ui/dialogs/EscSuelta.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <utility>

namespace ui {
namespace {

class FiltroEsc : public QObject {
 public:
  FiltroEsc(QWidget* ventana, std::function<void()> cierra)
      : QObject(ventana), ventana_(ventana), cierra_(std::move(cierra)) {
    ventana->installEventFilter(this);
    // A drop-down list's window may be made after the first showing: its
    // Esc is seen here (see below).
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == ventana_ && e->type() == QEvent::Show)
      for (QWidget* w : ventana_->findChildren<QWidget*>()) w->installEventFilter(this);
    // The press that closes a drop-down list or menu of the window (a window
    // of its own): its release, which then reaches the window, is no exit.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape && o->isWidgetType() &&
        static_cast<QWidget*>(o)->window() != ventana_->window() && deLaVentana(o))
      desplegable_ = true;
    if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape && o->isWidgetType() &&
        (o == ventana_ || ventana_->isAncestorOf(static_cast<QWidget*>(o)))) {
      e->accept();
      if (std::exchange(desplegable_, false)) return true;
      cierra_();
      return true;
    }
    return QObject::eventFilter(o, e);
  }

 private:
  // An object made by the window (a list's or a menu's window included).
  bool deLaVentana(const QObject* o) const {
    for (; o; o = o->parent())
      if (o == ventana_) return true;
    return false;
  }

  QWidget* ventana_;
  std::function<void()> cierra_;
  bool desplegable_ = false;
};

}  // namespace

void EscSueltaCierra(QWidget* ventana, std::function<void()> cierra) { new FiltroEsc(ventana, std::move(cierra)); }

}  // namespace ui
