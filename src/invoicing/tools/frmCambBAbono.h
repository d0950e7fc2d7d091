#pragma once
// "Cambio Banco Abono en Zerorivu": the window over frmCambBAbonoLogica.
// Modal, from the invoice window's menu.

#include <QDialog>

class QComboBox;
class QLabel;
namespace TnControl {
class txtLetras;
class txtFec;
}  // namespace TnControl

class frmCambBAbono : public QDialog {
 public:
  explicit frmCambBAbono(QWidget* parent = nullptr);
  static void Abre();
  // Series check of one field (1 initial, 2 final), as Enter runs it.
  bool ValidaSerie(int cual);
  // "Actualizar": the checks, the question, the update; true when done.
  bool Actualizar();

  QComboBox* Cmbbanco;
  TnControl::txtLetras *Txtser1, *Txtser2, *Txttra2, *Txttra3;
  TnControl::txtFec *Txtfec0, *Txtfec1;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  void ValoresIniciales();
  QLabel* TnAyu;
};
