#pragma once
// The windows and the emission that the generation routines hand over to:
// the layout chooser "Formato Zerorivu" and Emitir::EmiteZerorivu. Tests put
// their doubles here; InstalaGeneracion fills them with the real ones.

#include "invoicing/emission/Emitir.h"

#include <QObject>
#include <QString>
#include <functional>

namespace MGenFac {

struct GanchosEmision {
  // The layout chooser over the family `forma`: "<layout>,P|I|E", empty when
  // cancelled.
  std::function<QString(const QString& forma, QObject* ventana)> EligeFormato = [](const QString&, QObject*) {
    return QString();
  };
  // The emission of subsystem 11.
  std::function<void(const Emitir::Peticion&)> Emite = [](const Emitir::Peticion& p) { Emitir::EmiteZerorivu(p); };
};
GanchosEmision& Ganchos();

}  // namespace MGenFac
