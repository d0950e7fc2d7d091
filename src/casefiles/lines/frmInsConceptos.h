#pragma once
// frmInsConceptos, "Conceptos expedientes.": the choice of the default
// concepts of a case file before they become its lines. The grid Gexp lists
// this workstation's work table; Enter or a double click flips a row's
// "Traspasar" and keeps it current; "&Traspasar" (Cmdaceptar) answers with
// an empty Tag, "&Salir" (Cmdsalir), Escape and the frame's close with
// "ESC". Everything it decides is frmInsConceptosLogica's.
//
// `frmInsConceptos::Abre(tabla)` shows it modal and gives its Tag; it is the
// entry AperturasExpedientes().frmInsConceptos (installed by
// casefiles::InstalaInicio), which the lines record's load of default
// concepts opens for the lines control and both case-file windows.

#include "casefiles/lines/frmInsConceptosLogica.h"

#include <QDialog>

class QLabel;
namespace TnControl {
class TnBoton;
}
namespace ui::grid {
class TnGrid;
}

namespace casefiles {

class frmInsConceptos : public QDialog {
  Q_OBJECT
 public:
  explicit frmInsConceptos(const QString& tabla, QWidget* parent = nullptr);

  // Shown modal over the work table; the Tag once it is hidden.
  static QString Abre(const QString& tabla);

  frmInsConceptosLogica& logica() { return l_; }
  QString Tag() const { return l_.Tag; }

  QLabel* Label1 = nullptr;
  ui::grid::TnGrid* Gexp = nullptr;
  TnControl::TnBoton *Cmdaceptar = nullptr, *Cmdsalir = nullptr;

  // The grid bound again to the work table (CargaConceptos).
  void CargaConceptos();
  void Alterna();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  frmInsConceptosLogica l_;
  bool centrada_ = false;
};

}  // namespace casefiles
