// The lines tab of the classic case-file window.

#include "casefiles/classic/Frmexpe.h"
#include "casefiles/classic/PanelLineasExpediente.h"

#include <QLabel>
#include <QTabWidget>

namespace casefiles {

void Frmexpe::construyeLineas() {
  Lineas = new PanelLineasExpediente(*editor_, true, Fichas);
  Gexp = Lineas->Gexp;
  FraLin = Lineas->FraLin;
  TntoolG = Lineas->TntoolG;
  Lineas->Mensaje = [this](const QString& texto) { Lblmensa->setText(texto); };
  Lineas->Salir = [this] { close(); };
  Fichas->addTab(Lineas, QStringLiteral("Ficha &Expediente"));
}

}  // namespace casefiles
