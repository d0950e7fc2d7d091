#pragma once
// The unmarking window, one instance, modeless, opened from the invoice
// control window's menu; its logic is frmDesmCLogica.

#include "accounting/exchange/frmDesmCLogica.h"

#include <QWidget>

class QLineEdit;
class QLabel;

class frmDesmC : public QWidget {
 public:
  explicit frmDesmC(QWidget* parent = nullptr);
  ~frmDesmC() override;
  static frmDesmC* Abre(QWidget* parent = nullptr);
  frmDesmCLogica& Logica() { return logica_; }
  // Runs a toolbar button: 1 "Desmarcar", 3 "Salir".
  void PulsaBoton(int indice);
  void Muestra();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void recoge();
  frmDesmCLogica logica_;
  QLineEdit *txtSerI_, *txtSerF_, *txtNFacI_, *txtNfacF_, *txtFecI_, *txtFecF_;
  QLabel* tnAyu_;
};
