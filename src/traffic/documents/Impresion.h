#pragma once
// The printing of the traffic documents' request forms, as the document
// windows reach it: one entry point shared by every document window. Until
// the forms' printing is installed the entry records what was asked and
// prints nothing, so the windows and their tests run the same way.

#include <QString>
#include <QStringList>
#include <functional>

namespace documentos {

struct Impresiones {
  // The request form of one kind for a case file, filled from the stored
  // document (the transfer: 1 transfer request, 2 notification).
  std::function<void(int expediente, int tipo)> ImprimeSolicitud;
  // What the stand-ins were asked, one line a call ("ImprimeSolicitud 12 2").
  QStringList Registro;
};
Impresiones& Impresion();

}  // namespace documentos
