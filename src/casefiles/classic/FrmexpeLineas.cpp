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
  Lineas->Salir = [this] { Salir(); };
  // The keypad's "+" and "-" on the grid: the next or previous case file.
  Lineas->Navega = [this](bool siguiente) { editor_->NavegaExpediente(siguiente); };
  editor_->DejaEntradaLinea = [this] { editor_->ModoLinea(QStringLiteral("B")); };
  Fichas->addTab(Lineas, QStringLiteral("Ficha &Expediente"));
}

}  // namespace casefiles
