#pragma once
// "Listado de Vencimientos": the due-date range and options of frmLVencimLogica.

#include "invoicing/listings/MarcoListado.h"
#include "invoicing/listings/frmLVencimLogica.h"

class QCheckBox;
class QComboBox;
namespace TnControl {
class txtLetras;
class txtFec;
}  // namespace TnControl

class frmLVencim : public listados::VentanaListado {
  Q_OBJECT
 public:
  static frmLVencim* Abre(QWidget* parent = nullptr);
  explicit frmLVencim(QWidget* parent = nullptr, const QDate& hoy = QDate::currentDate());
  listados::frmLVencimLogica& Logica() { return logica_; }
  void Muestra();
  void Recoge();
  void Listar(bool preliminar);

  TnControl::txtFec *txtFInicio = nullptr, *txtFFin = nullptr;
  TnControl::txtLetras* txtFPago = nullptr;
  QComboBox* Cmbestado = nullptr;
  QCheckBox* chkAgrAgente = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  listados::frmLVencimLogica logica_;
};
