#pragma once
// The client export window "Exportación de Clientes": one instance,
// modeless, opened from the invoice window's menu; its logic is
// frmExpCliLogica.

#include "exchange/clients/frmExpCliLogica.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace exchange::clients {

class frmExpCli : public QWidget {
  Q_OBJECT
 public:
  explicit frmExpCli(QWidget* parent = nullptr);
  static frmExpCli* Abre(QWidget* parent = nullptr);
  frmExpCliLogica& Logica() { return logica_; }
  void Exportar();
  void Muestra();

  QLineEdit *txtRuta = nullptr, *Txtcli0 = nullptr, *Txtcli1 = nullptr;
  QPushButton *Cmdaceptar = nullptr, *Cmdsalir = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  void recoge();
  frmExpCliLogica logica_;
  QLabel* tnAyu_ = nullptr;
};

}  // namespace exchange::clients
