#pragma once
// "Seleccione el Tipo de Venta" (frmPedTVentaLogica): the sale-type combo box,
// the mention box and the two buttons.
//   Duderea::ResultadoTipoVenta r = frmPedTVenta::Abre(nfac, serie, sinGrabar, tventa, desdeAlbaran, tipo);

#include "invoicing/generation/frmPedTVentaLogica.h"
#include "invoicing/window/AperturasDuderea.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmPedTVenta : public QDialog {
  Q_OBJECT
 public:
  explicit frmPedTVenta(QWidget* parent = nullptr);
  frmPedTVentaLogica& Logica() { return l_; }
  // Shown modal; "ESC" in Tag when cancelled.
  static Duderea::ResultadoTipoVenta Abre(std::int32_t nfac, const QString& serie, bool sinGrabar,
                                          const QString& tventa, bool desdeAlbaran, const QString& tipo,
                                          QWidget* parent = nullptr,
                                          std::function<void(const QString&, const QString&)> graba = {});
  // Loads the state into the controls (after the caller set the members).
  void Prepara();

  QComboBox* CmbIntra = nullptr;
  QLineEdit* txtTextoTVenta = nullptr;
  QLabel* lblTexto = nullptr;
  QPushButton *Cmdaceptar = nullptr, *Cmdsal = nullptr;

 protected:
  void keyReleaseEvent(QKeyEvent* e) override;
  void reject() override;

 private:
  void muestra();
  void acepta();
  frmPedTVentaLogica l_;
};
