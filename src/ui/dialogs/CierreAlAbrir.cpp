#include "ui/dialogs/CierreAlAbrir.h"

#include <QDialog>
#include <QMetaObject>
#include <QPointer>
#include <QVariant>

namespace ui {

namespace {
constexpr const char* kAbriendo = "morvanAbriendo";

void cierra(QWidget* w, int resultado) {
  if (auto* d = qobject_cast<QDialog*>(w)) d->done(resultado);
  else w->close();
}
}  // namespace

EnSuApertura::EnSuApertura(QWidget* ventana) : ventana_(ventana), antes_(EnApertura(ventana)) {
  if (ventana_) ventana_->setProperty(kAbriendo, true);
}

EnSuApertura::~EnSuApertura() {
  if (ventana_) ventana_->setProperty(kAbriendo, antes_);
}

bool EnApertura(const QWidget* ventana) { return ventana && ventana->property(kAbriendo).toBool(); }

void CierraVentana(QWidget* ventana, int resultado) {
  if (!ventana) return;
  if (!EnApertura(ventana)) {
    cierra(ventana, resultado);
    return;
  }
  // Once the loop of its exec() (or the caller's) runs; dropped if the
  // window is gone by then.
  QMetaObject::invokeMethod(ventana, [w = QPointer<QWidget>(ventana), resultado] {
    if (w) cierra(w, resultado);
  }, Qt::QueuedConnection);
}

}  // namespace ui
