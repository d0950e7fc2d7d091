#pragma once
// "Crear Cliente en Contabilidad": the review of every client against the
// ledger (frmCliConta) and, with the two-stage panel, the account of one
// client or supplier (Frmctacon); both over frmCliContaLogica.

#include "accounting/clientes/frmCliContaLogica.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

class frmCliConta : public QDialog {
 public:
  explicit frmCliConta(QWidget* parent = nullptr) : frmCliConta(false, parent) {}
  frmCliContaLogica& Logica() { return l_; }
  QLineEdit* Campo(const QString& nombre) const;
  QCheckBox* Marca(const QString& nombre) const;
  void muestra();
  void Aceptar();
  void Continuar();
  void Enter(const QString& campo);
  // The review, modal, from the invoice window's menu.
  static void Abre();

 protected:
  frmCliConta(bool unCliente, QWidget* parent);
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  void recoge();
  void tras();
  frmCliContaLogica l_;
};

class Frmctacon : public frmCliConta {
 public:
  explicit Frmctacon(QWidget* parent = nullptr) : frmCliConta(true, parent) {}
  // After a client's (or supplier's) card was saved: the record's code and
  // the account typed on the card.
  static void Abre(const QString& clicod, const QString& cuenta, bool proveedores);
};
