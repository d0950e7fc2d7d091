#pragma once
// "Listado de Conceptos Dudereados a Clientes.": ranges, the two concept
// lists and the progress bar over FrmlasigLogica.

#include "invoicing/listings/FrmlasigLogica.h"
#include "invoicing/listings/MarcoListado.h"

#include <array>

class QListWidget;
class QProgressBar;
class QRadioButton;
namespace TnControl {
class txtLetras;
class txtFec;
}  // namespace TnControl

class Frmlasig : public listados::VentanaListado {
  Q_OBJECT
 public:
  static Frmlasig* Abre(QWidget* parent = nullptr);
  explicit Frmlasig(QWidget* parent = nullptr);
  listados::FrmlasigLogica& Logica() { return logica_; }
  void Muestra();
  void Recoge();
  void Listar(bool preliminar);
  void Mueve(bool haciaElegidos);

  std::array<TnControl::txtLetras*, 2> Txtfac{}, Txtcli{}, Txtage{}, Txtser{};
  std::array<TnControl::txtFec*, 2> Txtfec{};
  std::array<QRadioButton*, 2> Optnom{};
  QListWidget *Lstcon = nullptr, *Lstsel = nullptr;
  QProgressBar* PBar = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  listados::FrmlasigLogica logica_;
};
