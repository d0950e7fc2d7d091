#pragma once
// "Generación de Listado de Clientes" / "... de Proveedores": the boxes,
// ranges and buttons over frmListCliLogica.

#include "invoicing/listings/MarcoListado.h"
#include "invoicing/listings/frmListCliLogica.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
namespace TnControl {
class txtLetras;
}

class frmListCli : public listados::VentanaListado {
  Q_OBJECT
 public:
  // The single window; `tipo` "C" clients (also empty) or "P" suppliers.
  static frmListCli* Abre(const QString& tipo = {}, QWidget* parent = nullptr);
  explicit frmListCli(const QString& tipo = {}, QWidget* parent = nullptr);
  listados::frmListCliLogica& Logica() { return logica_; }
  void Muestra();
  void Recoge();
  void Listar(bool preliminar);
  void Exportar();

  std::array<QCheckBox*, listados::kCajasCliente> Chkcampo{};
  QCheckBox *Chkmor = nullptr, *Chkasig = nullptr;
  QListWidget* Lstord = nullptr;
  QComboBox *CmbTipo = nullptr, *CmbFiltroClientes = nullptr;
  TnControl::txtLetras *Txtcli1 = nullptr, *Txtcli2 = nullptr, *Txttipo1 = nullptr, *Txttipo2 = nullptr,
                       *txtPro1 = nullptr, *txtPro2 = nullptr, *txtClaImp = nullptr, *Txtcab = nullptr;
  QLabel *Lblpos = nullptr, *lblAviso = nullptr;
  QPushButton *cmdExport = nullptr, *CmdLista = nullptr, *cmdImprimir = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  listados::frmListCliLogica logica_;
  QList<QWidget*> colaborador_;
  bool mostrando_ = false;
};
