#include "ui/dialogs/EscSuelta.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace ui {
namespace {

class FiltroEsc : public QObject {
 public:
  FiltroEsc(QWidget* ventana, std::function<void()> cierra)
      : QObject(ventana), ventana_(ventana), cierra_(std::move(cierra)) {
    ventana->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == ventana_ && e->type() == QEvent::Show)
      for (QWidget* w : ventana_->findChildren<QWidget*>()) w->installEventFilter(this);
    if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape && o->isWidgetType() &&
        (o == ventana_ || ventana_->isAncestorOf(static_cast<QWidget*>(o)))) {
      e->accept();
      cierra_();
      return true;
    }
    return QObject::eventFilter(o, e);
  }

 private:
  QWidget* ventana_;
  std::function<void()> cierra_;
};

}  // namespace

void EscSueltaCierra(QWidget* ventana, std::function<void()> cierra) { new FiltroEsc(ventana, std::move(cierra)); }

}  // namespace ui
