#pragma once
// "Duplicado de Zerorivu.": copies an invoice under a new series, number and
// date of the working year. The invoice window opens it modally
// (frmDupFac::Abre); when the copy is made, the new invoice is shown through
// Duplicada (the invoice window's MuestraFact once it exists).

#include <QDialog>
#include <cstdint>
#include <functional>

#include "invoicing/masters/frmDupFacLogica.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class frmDupFac : public QDialog {
  Q_OBJECT
 public:
  explicit frmDupFac(QWidget* parent = nullptr);
  static void Abre(QWidget* parent = nullptr);

  // Shows the new invoice (number, series, year) in the invoice window.
  static std::function<void(std::int32_t, const QString&, std::int32_t)>& Duplicada();

  void IniciaCampos();
  bool Valida(int campo, bool todo);
  void Aceptar();

  QLineEdit *Txtser1 = nullptr, *txtEjer = nullptr, *Txtcod1 = nullptr, *Txtser2 = nullptr, *TSerCrea = nullptr,
            *txtCod2 = nullptr;
  QDateEdit* txtFecFac = nullptr;
  QCheckBox* chkFecCon = nullptr;
  QPushButton *Cmdaceptar = nullptr, *Cmdsalir = nullptr;

 private:
  void aLogica();
  void deLogica();
  frmDupFacLogica l_;
};
