#pragma once
// The printing of the traffic documents' request forms, as the document
// windows reach it: one entry point shared by every document window. Until
// the forms' printing is installed the entry records what was asked and
// prints nothing, so the windows and their tests run the same way.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace documentos {

struct ClsTramites;

struct Impresiones {
  // The request form of one kind for a case file, filled from the stored
  // document (1 transfer request, 2 transfer notification, 3 registration,
  // 4 de-registration, 5 notification of a temporary de-registration).
  std::function<void(int expediente, int tipo)> ImprimeSolicitud;
  // The traffic authority's form of a document kind (3, 6, 7, 12 to 15) for
  // the case files from `primero` to `ultimo`, through its work table.
  std::function<void(int tipo, int primero, int ultimo, QWidget* ventana, bool vista, bool soloDatos)>
      ImprimeDocumentoTrafico;
  // The request form of a miscellaneous procedure from its document, on the
  // named template ("Plantilla solicitudes 2021").
  std::function<void(const ClsTramites& tramite, const QString& plantilla)> ImprimeTramites;
  // A template of numbered text fields filled for a case file.
  std::function<void(int expediente, const QString& plantilla)> ImprimePlantillaTextos;
  // What the stand-ins were asked, one line a call ("ImprimeSolicitud 12 2").
  QStringList Registro;
};
Impresiones& Impresion();

}  // namespace documentos
