#pragma once
// "Actualización de Series en clientes": every client of the open company on
// one invoice series moves to another series of the company and the working
// year. Shown modal by "Actualizar Series en clientes" of the invoice window;
// it stays open for the next replacement.

#include <QDialog>

class QAction;
class QComboBox;

namespace TnControl {
class txtLetras;
}

class frmActSeries : public QDialog {
  Q_OBJECT
 public:
  explicit frmActSeries(QWidget* parent = nullptr);
  static void Abre();

  QComboBox* CmbSer = nullptr;
  TnControl::txtLetras* Txtser = nullptr;
  QAction *Actualizar = nullptr, *Salir = nullptr;

  void CargaSeries();
  // Index 0: the old series chosen; 1: the new one a series of the company
  // and year (an empty box opens the series pick list); todas: both.
  bool ValidaSeries(int indice, bool todas);
  void Actualiza();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
};
