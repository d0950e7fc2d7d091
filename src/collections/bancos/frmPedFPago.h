#pragma once
// "Seleccione Banco de Abono.": the company bank one invoice is paid into,
// opened modally by the invoice window (FrmPedFPagoLogica).

#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <optional>

class QComboBox;

namespace collections {

class frmPedFPago : public QDialog {
  Q_OBJECT
 public:
  explicit frmPedFPago(QWidget* parent = nullptr);

  std::int32_t NFac = 0;
  QString Serie;
  std::int32_t Ejercicio = 0;
  std::int32_t BAbono = 0;
  bool SinGrabar = false;  // the caller writes the bank chosen

  // Selects the entry of BAbono (the activation step).
  void Activa();
  // Cmdaceptar: writes the bank (unless SinGrabar) and closes; false when
  // nothing was chosen.
  bool Acepta();
  QComboBox* Cmbbanco() const { return combo_; }

  // The invoice window's prompt: the bank chosen, nullopt when cancelled;
  // with sinGrabar nothing is written.
  static std::optional<std::int32_t> Pide(std::int32_t nfac, const QString& serie, std::int32_t banco,
                                          std::int32_t ejer, bool sinGrabar = false);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QComboBox* combo_;
  QStringList entradas_;
};

}  // namespace collections
