#pragma once
// Keeps the document windows' printing entry as it was (the recording
// stand-ins other tests read) across a test that installs the traffic side.

#include "traffic/documents/Impresion.h"

namespace impresion_guardada {

struct ImpresionGuardada {
  ImpresionGuardada() : previa(documentos::Impresion()) {}
  ~ImpresionGuardada() { documentos::Impresion() = previa; }
  documentos::Impresiones previa;
};

}  // namespace impresion_guardada
