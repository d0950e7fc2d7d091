#pragma once
// "Opciones de Configuración": the case-file options of the open company
// (casefiles::ConfEmpLogica), modal. The openers read Config again when it
// closes (RutComu::CargaConfigExpedientes).

#include "casefiles/settings/frmConfEmpLogica.h"

#include <QDialog>
#include <array>

class QLabel;
namespace TnControl {
class TnBoton;
class TnMensa;
class txtLetras;
}  // namespace TnControl

class frmConfEmp : public QDialog {
  Q_OBJECT
 public:
  explicit frmConfEmp(QWidget* parent = nullptr);

  casefiles::ConfEmpLogica& Logica() { return l_; }

  // Txtcon(0) to Txtcon(3), then Txtage, by the logic's field index.
  std::array<TnControl::txtLetras*, 5> campos{};
  std::array<QLabel*, 5> etiquetas{};
  TnControl::TnMensa* Lblmensa = nullptr;
  TnControl::TnBoton *cmdAceptar = nullptr, *cmdSalir = nullptr;

  // "&Aceptar": stores and closes when the checks pass.
  void Aceptar();
  // Enter in a field: that field's check; false keeps the focus there.
  bool EnterEnCampo(int indice);

  // The dialog, modal (the case-file menus' "Opciones de Con&figuración").
  static void Abre();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void lee();
  void muestra();
  casefiles::ConfEmpLogica l_;
};
