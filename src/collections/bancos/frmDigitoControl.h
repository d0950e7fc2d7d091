#pragma once
// "Cálculo del dígito de contol.": check digits and IBAN of a Spanish account
// (DigitoControl), nothing stored; and "Listado de incidencias en la
// adaptación de cuentas bancarias" (FrmCompCta), the workstation's rows of the
// account review, printed or exported to the spreadsheet.

#include "collections/bancos/CuentasLogica.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
namespace ui::grid {
class TnGrid;
}

namespace collections {

class frmDigitoControl : public QDialog {
  Q_OBJECT
 public:
  explicit frmDigitoControl(QWidget* parent = nullptr);
  static void Abre();

  QLineEdit* Campo(const QString& nombre) const;
  // Enter in the bank field; false when no bank resulted.
  bool PasoBanco();
  // Enter in the account field; false when refused.
  bool PasoCuenta();
  void Limpia();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void muestra();
  DigitoControl d_;
};

class FrmCompCta : public QDialog {
  Q_OBJECT
 public:
  explicit FrmCompCta(QWidget* parent = nullptr);
  static void Abre();

  void CargaIncidencias();
  bool Imprime(bool preliminar);
  bool ExportaExcel();
  ui::grid::TnGrid* GDat() const { return grid_; }
  QCheckBox* ChkConce() const { return chk_; }
  QLabel* Lblnum() const { return num_; }

 private:
  ui::grid::TnGrid* grid_;
  QCheckBox* chk_;
  QLabel* num_;
};

}  // namespace collections
