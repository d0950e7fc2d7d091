#pragma once
// "Datos Contables. Contabilización de gastos": the window over
// frmDatContLogica, opened modally by the client cards with the client code.

#include "accounting/clientes/frmDatContLogica.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;

class frmDatCont : public QDialog {
 public:
  explicit frmDatCont(std::int32_t codCli, QWidget* parent = nullptr);
  frmDatContLogica& Logica() { return l_; }
  QLineEdit* Campo(const QString& nombre) const;
  void muestra();
  void Aceptar();
  void Borrar();
  void Enter(const QString& campo);
  // The lookup button of a box: Enter for the company, supplier, expense
  // and activity boxes; for the fees and withholding boxes their check with
  // the picker even when the box is empty.
  void Lupa(const QString& campo);
  static void Abre(std::int32_t codCli);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void recoge();
  // Enter in a box: its check; when it passes the focus moves on.
  void pulsaEnter(QWidget* caja);
  QCheckBox *chkConta_, *chkEstimacion_, *chkProrra_;
  QListWidget *lstClaves_, *lstClH_;
  frmDatContLogica l_;
  bool cargado_ = false;
};
