#pragma once
// "Listado Conceptos por Empleado": the ranges and the state over
// frmTotConceEmpLogica, for invoices ("F") or delivery notes ("A").

#include "invoicing/listings/MarcoListado.h"
#include "invoicing/listings/frmTotConceEmpLogica.h"

#include <array>

class QComboBox;
class QLabel;
namespace TnControl {
class txtLetras;
class txtFec;
class TnMensa;
}  // namespace TnControl

class frmTotConceEmp : public listados::VentanaListado {
  Q_OBJECT
 public:
  static frmTotConceEmp* Abre(const QString& tipo, QWidget* parent = nullptr);
  explicit frmTotConceEmp(const QString& tipo, QWidget* parent = nullptr, const QDate& hoy = QDate::currentDate());
  listados::frmTotConceEmpLogica& Logica() { return logica_; }
  void Muestra();
  void Recoge();
  void Listar(bool preliminar);

  std::array<TnControl::txtLetras*, 2> txtEmp{}, Txtcli{}, Txtcon{};
  std::array<TnControl::txtFec*, 2> Txtfec{};
  QComboBox* Cmbestado = nullptr;
  QLabel *lblTipo = nullptr, *lblEstado = nullptr;
  TnControl::TnMensa* TnAyu = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void ponFoco();
  listados::frmTotConceEmpLogica logica_;
};
