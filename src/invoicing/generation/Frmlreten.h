#pragma once
// "Listado de Retenciones": the ranges of FrmlretenLogica, opened modeless
// from the listing menus of the invoice and delivery-note windows.

#include "invoicing/generation/FrmlretenLogica.h"

#include <array>

class QCheckBox;
namespace TnControl {
class txtLetras;
class txtNum;
class txtFec;
}  // namespace TnControl

class Frmlreten : public listados::VentanaListado {
  Q_OBJECT
 public:
  static Frmlreten* Abre(QWidget* parent = nullptr);
  explicit Frmlreten(QWidget* parent = nullptr);
  FrmlretenLogica& Logica() { return logica_; }
  void Muestra();
  void Recoge();
  void Listar(bool preliminar);

  std::array<TnControl::txtNum*, 2> Txtfac{};
  std::array<TnControl::txtFec*, 2> Txtfec{};
  std::array<TnControl::txtLetras*, 2> Txtcli{};
  QCheckBox* chkOrden = nullptr;

 protected:
  // Losing the activation puts this window above the others again, never
  // behind them.
  void changeEvent(QEvent* e) override;
  bool VaAlFondo() const override { return false; }

 private:
  FrmlretenLogica logica_;
};
