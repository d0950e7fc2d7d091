#pragma once
// The invoice export window, one instance, modeless, opened from the invoice
// window's menu; its logic is frmExpFacLogica.

#include "accounting/exchange/frmExpFacLogica.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmExpFac : public QWidget {
 public:
  explicit frmExpFac(QWidget* parent = nullptr);
  static frmExpFac* Abre(QWidget* parent = nullptr);
  frmExpFacLogica& Logica() { return logica_; }
  void Acepta();
  void Muestra();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  void recoge();
  frmExpFacLogica logica_;
  QLineEdit *txtRuta_, *txtFIni_, *txtFFin_, *TxtfacI_, *txtFacF_;
  QCheckBox *ChkGenCta_, *chkDesgloseIVA_;
  QPushButton *Cmdaceptar_, *Cmdsalir_;
  QLabel* tnAyu_;
};
