#pragma once
// The record-save harness (GuardadoRegistrosTest.cpp) as the opener walk
// (AperturasTest.cpp) asks it: the walk opens every window the running
// program's menus reach, and each of them that saves a record a window showed
// must have its row in the harness.

#include <QStringList>

namespace guardado_registros {

// The window classes among `clases` (as the walk found them open, namespaces
// included) that save a record and have no row in the harness; empty when
// every one has its row.
QStringList VentanasDeRegistroSinFila(const QStringList& clases);

}  // namespace guardado_registros
