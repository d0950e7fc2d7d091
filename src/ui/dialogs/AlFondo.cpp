// Windows sent to the back on deactivation: see AlFondo.h.

#include "ui/dialogs/AlFondo.h"

#include "ui/dialogs/UtilidadesVentana.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace Mutilidades {

namespace {

MandaAlFondo& manda() {
  static MandaAlFondo f;
  return f;
}

class AlFondo : public QObject {
 public:
  AlFondo(QWidget* ventana, std::function<bool()> mientras)
      : QObject(ventana), ventana_(ventana), mientras_(std::move(mientras)) {
    setObjectName(QStringLiteral("AlFondoAlDesactivar"));
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    if (o != ventana_ || e->type() != QEvent::WindowDeactivate || !ventana_->isVisible()) return false;
    // A window losing the activation because it is being hidden (or
    // destroyed: its destructor hides it after its own members are gone)
    // has nowhere to go and must not be asked anything.
    if (ventana_->testAttribute(Qt::WA_WState_Hidden)) return false;
    const QWidget* modal = QApplication::activeModalWidget();
    if ((!modal || modal == ventana_) && (!mientras_ || mientras_())) {
      if (manda())
        manda()(ventana_);
      else
        OrdenVentana(ventana_, QString());
    }
    return false;
  }

 private:
  QWidget* ventana_;
  std::function<bool()> mientras_;
};

}  // namespace

void AlFondoAlDesactivar(QWidget* ventana, std::function<bool()> mientras) {
  if (!ventana || ventana->findChild<QObject*>(QStringLiteral("AlFondoAlDesactivar"), Qt::FindDirectChildrenOnly))
    return;
  ventana->installEventFilter(new AlFondo(ventana, std::move(mientras)));
}

MandaAlFondo PonMandaAlFondo(MandaAlFondo f) {
  MandaAlFondo anterior = std::move(manda());
  manda() = std::move(f);
  return anterior;
}

}  // namespace Mutilidades
