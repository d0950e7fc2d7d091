#pragma once
// Find a client by tax number: a one-field prompt placed under the opener's
// client-code field. Enter completes the number with its control letter and
// looks up the client of the open company that carries it.

#include <QDialog>

namespace TnControl {
class txtLetras;
}

namespace parties {

class frmNif : public QDialog {
  Q_OBJECT
 public:
  explicit frmNif(QWidget* parent = nullptr);
  // The client code found; "0" for none; empty after Esc or an empty field.
  QString CodCli;
  TnControl::txtLetras* txtNif() const { return txtNif_; }
  // Enter in the field.
  void Acepta();
  // Cli_cod of the client with that tax number, "0" when there is none.
  static QString CodigoCliente(const QString& nif);

  // Esc: no client, whatever the field holds.
  void reject() override;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  TnControl::txtLetras* txtNif_;
};

}  // namespace parties
