#pragma once
// The repair utilities window: fourteen one-off repairs and migrations of the
// open company's data, one chosen and started with "&Aceptar"; the window
// closes after every run. Modal. The logic lives in frmUtilesLogica. It opens
// with no option chosen, so that "&Aceptar" alone runs nothing.

#include "maintenance/Reparaciones.h"

#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

class frmUtiles : public QDialog {
  Q_OBJECT
 public:
  explicit frmUtiles(QWidget* parent = nullptr);

  frmUtilesLogica& logica() { return logica_; }
  std::array<QRadioButton*, frmUtilesLogica::kOpciones + 1> OptOpcion{};  // 1 to 14
  QFrame* picMensa = nullptr;
  QLabel* lblMensa = nullptr;
  QPushButton *Cmdaceptar = nullptr, *Cmdsalir = nullptr, *cmdDC = nullptr;

  // The option chosen (0: none).
  int Elegida() const;
  void Aceptar();

  static void Abre();

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  frmUtilesLogica logica_;
};
