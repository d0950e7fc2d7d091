#pragma once
// The client tariffs window "Tarifas": the grid of tariff rows (one client or
// all) above an edit panel; adding a pair that exists loads its row into the
// panel, and the save is a modification of that row as the grid showed it
// (a pair another workstation added meanwhile is refused, not written over).
// The rules and statements are TarifaFac's (TarifaFac.h).

#include "invoicing/masters/TarifaFac.h"
#include "ui/controls/TnControl.h"

#include <QDialog>
#include <QString>
#include <cstdint>
#include <map>

class QLabel;
class QLineEdit;
class TnTool;
namespace ui::grid {
class TnGrid;
}

class frmTarFac : public QDialog {
  Q_OBJECT
 public:
  explicit frmTarFac(QWidget* parent = nullptr);

  std::int32_t Cliente = 0;  // set by the opener: 0 all clients

  QString CargaTarifas(std::int32_t cliente, const QString& orden);
  void ModoEdicion(const QString& modo);
  bool ValidaTarifa(std::int16_t campo, bool todos);
  void GrabaTarifa();
  void Borra();
  void Ordena(int col);
  // Enter in the client, concept and rate fields.
  bool EntraCliente();
  bool EntraConcepto();
  void EntraIva();

  bool Anadiendo() const { return anadiendo_; }

  TnTool* TnTool1;
  ui::grid::TnGrid* GTar;
  QLabel *lblOrden, *TnAyu;
  QWidget* fraDat;
  QLineEdit *txtCodCli, *txtNomCli, *txtCodCon, *txtConce, *txtSupli;
  TnControl::txtNum *txtImporte, *txtIva;

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The grid's current row as a tariff.
  TarifaFac::Tarifa filaDelGrid() const;
  void SituaEnLinea(std::int32_t lin);
  bool anadiendo_ = false;
  // The identities of the clients the list or the entry read: a tariff is
  // saved under the client read, not one given its code since.
  std::map<std::int32_t, db::Record> clientesLeidos_;
  void leeClientes(std::int32_t cliente);
  // The pair's row the panel was loaded from while adding (Lin 0: none) and
  // its values as the grid showed them.
  std::int32_t linDelPar_ = 0;
  TarifaFac::Tarifa parCargado_;
  int tarifaCliente_ = 1;
  bool cargado_ = false;
};
