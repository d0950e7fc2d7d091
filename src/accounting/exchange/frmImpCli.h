#pragma once
// The import of clients from accounting, shown modally by the invoice
// window's menu with Apli "C" or "O"; its logic is frmImpCliLogica.

#include "accounting/exchange/frmImpCliLogica.h"

#include <QDialog>

class QLabel;
class QLineEdit;

class frmImpCli : public QDialog {
 public:
  explicit frmImpCli(const QString& apli, QWidget* parent = nullptr);
  static void Abre(const QString& apli, QWidget* parent = nullptr);
  frmImpCliLogica& Logica() { return logica_; }
  void Acepta();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void muestra();
  frmImpCliLogica logica_;
  QLabel* LblCodEmp_;
  QLineEdit* txtEmp_;
  QLabel* tnAyu_;
};
