#pragma once
// Concept price update: raises or lowers by one percentage the sale prices
// (price 1, price 2 or both) of the concepts whose codes lie in a range, rounds
// them (to 0, 1 or 2 decimals, or to a multiple of 0.05 / 0.5, or up to the
// whole euro for 0 decimals) and writes them in one UPDATE; the database does
// the arithmetic. The bounds and the percentage enter the statement as bound
// numbers. ActPvp holds the statement; frmActPVPCon is the window.

#include "db/Database.h"

#include <QDialog>
#include <QString>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace TnControl {
class txtNum;
}
class QSpinBox;

namespace ActPvp {

// tipo: 0 both prices, 1 price 1, 2 price 2; decimales 0..2; multiplo: round
// to a multiple of 5 units of the last decimal (ignored with 0 decimals).
QString Sentencia(int tipo, int decimales, bool multiplo);
// Runs it on the company connection; returns the rows changed.
long long ActualizaPrecios(int tipo, std::int32_t desde, std::int32_t hasta, double porcentaje, int decimales,
                           bool multiplo);

}  // namespace ActPvp

class frmActPVPCon : public QDialog {
  Q_OBJECT
 public:
  explicit frmActPVPCon(QWidget* parent = nullptr);

  // Checks the lower bound (campo 2 or todos) then the upper bound (campo 3 or todos).
  bool ValidaDatos(std::int16_t campo, bool todos);
  void Cmdaceptar_Click();

  QComboBox* CmbTipo;
  QLineEdit* Txtcon[2];
  TnControl::txtNum* txtPor;
  QSpinBox* txtDec;
  QCheckBox* chkMultiplo;
  QPushButton* Cmdaceptar;
  QPushButton* Cmdsalir;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};
