#pragma once
// The window loaded just before a case-file window (the classic window, the
// form) waits disabled until the case-file window closes: in the main
// window's area the sub-window created before it, else the previous
// top-level form.

#include "ui/dialogs/Formularios.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

namespace casefiles {

class VentanaPrevia {
 public:
  // On opening: `sub` is the window's sub-window in `area`, or null for a
  // window of its own.
  void Toma(QMdiArea* area, QMdiSubWindow* sub, QWidget* ventana) {
    if (area && sub) {
      const auto l = area->subWindowList(QMdiArea::CreationOrder);
      if (const auto i = l.indexOf(sub); i > 0) previa_ = l[i - 1];
      if (previa_) {
        previa_->setEnabled(false);
        maximizada_ = previa_->isMaximized();
      }
    } else {
      topLevel_ = true;
      ComunF::ActivaFormularioPrevio(false, ventana);
    }
  }
  // On closing (once; again does nothing).
  void Devuelve(QWidget* ventana) {
    if (previa_) {
      previa_->setEnabled(true);
      // Back in front, as it was (the desk maximised), not the window the
      // main area would activate next.
      if (auto* sub = qobject_cast<QMdiSubWindow*>(previa_.data()); sub && sub->widget())
        Mutilidades::TraeAlFrente(sub->widget(), maximizada_);
    }
    previa_ = nullptr;
    if (topLevel_) ComunF::CierraFormularioHijo(ventana);
    topLevel_ = false;
  }

 private:
  QPointer<QWidget> previa_;
  bool topLevel_ = false;
  bool maximizada_ = false;
};

}  // namespace casefiles
