#pragma once
// "Desglose de Zerorivu por Iva": the ranges of FrmLEmiDesLogica.

#include "invoicing/listings/FrmLEmiDesLogica.h"
#include "invoicing/listings/MarcoListado.h"

#include <array>

namespace TnControl {
class txtLetras;
class txtFec;
}  // namespace TnControl

class FrmLEmiDes : public listados::VentanaListado {
  Q_OBJECT
 public:
  static FrmLEmiDes* Abre(QWidget* parent = nullptr);
  explicit FrmLEmiDes(QWidget* parent = nullptr, const QDate& hoy = QDate::currentDate());
  listados::FrmLEmiDesLogica& Logica() { return logica_; }
  void Muestra();
  void Recoge();
  void Listar(bool preliminar);

  std::array<TnControl::txtLetras*, 2> Txtfac{}, Txtcli{};
  std::array<TnControl::txtFec*, 2> Txtfec{};
  TnControl::txtLetras *Txtser1 = nullptr, *Txtser2 = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  listados::FrmLEmiDesLogica logica_;
};
