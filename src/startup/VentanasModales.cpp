#include "startup/VentanasModales.h"

#include <QApplication>

namespace VentanasModales {
namespace {
bool& forzadas() {
  static bool f = false;
  return f;
}
}  // namespace

bool SePuedenMostrar() {
  if (forzadas()) return true;
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  const QString plataforma = QGuiApplication::platformName();
  return plataforma != QLatin1String("offscreen") && plataforma != QLatin1String("minimal");
}

void Fuerza(bool mostrar) { forzadas() = mostrar; }

}  // namespace VentanasModales
