#pragma once
// "Listado de totales por secciones.": the ranges of FrmlsecLogica.

#include "invoicing/listings/FrmlsecLogica.h"
#include "invoicing/listings/MarcoListado.h"

#include <array>

namespace TnControl {
class txtLetras;
class txtFec;
}  // namespace TnControl

class Frmlsec : public listados::VentanaListado {
  Q_OBJECT
 public:
  static Frmlsec* Abre(QWidget* parent = nullptr);
  explicit Frmlsec(QWidget* parent = nullptr);
  listados::FrmlsecLogica& Logica() { return logica_; }
  void Muestra();
  void Recoge();
  void Listar(bool preliminar);

  std::array<TnControl::txtLetras*, 2> txtSec{}, Txtfac{};
  std::array<TnControl::txtFec*, 2> Txtfec{};

 private:
  listados::FrmlsecLogica logica_;
};
