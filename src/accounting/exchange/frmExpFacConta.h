#pragma once
// The accounting link window ("Enlace contable"), opened modally from the
// invoice window's menu; its logic is frmExpFacContaLogica.

#include "accounting/exchange/frmExpFacContaLogica.h"

#include <QDialog>
#include <QMap>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class frmExpFacConta : public QDialog {
 public:
  explicit frmExpFacConta(QWidget* parent = nullptr);
  // Made, loaded and shown modally.
  static void Abre(QWidget* parent = nullptr);
  frmExpFacContaLogica& Logica() { return logica_; }
  // Shows what the logic holds.
  void Muestra();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  // Esc, the exit button and the close box: ignored while a run goes on.
  void reject() override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void recoge();
  void acepta();
  QLineEdit* caja(const QString& nombre);
  frmExpFacContaLogica logica_;
  QLineEdit* txtRuta_;
  QLineEdit *Txtser1_, *Txtser2_;
  QLineEdit* Txtfec_[2];
  QMap<int, QLineEdit*> Txttra_;
  QLabel* PicIva_;
  QLabel* tnAyu_;
  QProgressBar* Pbar1_;
  QPushButton *Cmdaceptar_, *Cmdsalir_;
};
