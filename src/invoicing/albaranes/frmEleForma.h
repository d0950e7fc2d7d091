#pragma once
// "Formato Zerorivu": the print layout and output chooser (frmEleFormaLogica).
//   const QString tag = frmEleForma::Elige("A1", this);  // "A6,P", or empty

#include "invoicing/albaranes/frmEleFormaLogica.h"

#include <QDialog>

class QListWidget;
class QPushButton;

class frmEleForma : public QDialog {
  Q_OBJECT
 public:
  explicit frmEleForma(const QString& forma, QWidget* parent = nullptr);
  static QString Elige(const QString& forma, QWidget* parent);
  frmEleFormaLogica& Logica() { return l_; }
  QListWidget* Lstforma = nullptr;
  QPushButton *cmdPantalla = nullptr, *cmdImpresora = nullptr, *cmdExporta = nullptr, *cmdCancelar = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void elige(const QString& salida);
  frmEleFormaLogica l_;
};
