#pragma once
// Price update of a concept from a supplier's delivery note: shows the
// concept's two current prices, proposes two new ones that keep their
// difference, and writes the (possibly corrected) prices to the concept.

#include <QDialog>
#include <QString>
#include <cstdint>

namespace TnControl {
class txtNum;
}
class QLabel;
class QLineEdit;
class QPushButton;

class frmActPvPProv : public QDialog {
  Q_OBJECT
 public:
  explicit frmActPvPProv(QWidget* parent = nullptr);

  // Set by the opener before showing the window.
  double Precio1 = 0;
  double Precio2 = 0;
  QString Codcon;
  std::uint8_t TipoPVP = 1;
  double NuevoPVP = 0;

  // The proposals: with price 1 the party's, price 2 keeps the difference, and
  // the other way round.
  static void Propuesta(double precio1, double precio2, std::uint8_t tipo, double nuevo, double& pvp1,
                        double& pvp2);

  void Carga();
  void cmdActualizar_Click();

  QLabel* lblPVP1;
  QLabel* lblPVP2;
  TnControl::txtNum* txtPvp1;
  TnControl::txtNum* txtPvp2;
  QPushButton* cmdActualizar;
  QPushButton* cmdCancelar;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool cargado_ = false;
};
