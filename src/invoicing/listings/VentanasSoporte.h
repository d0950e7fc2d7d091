#pragma once
// The windows of the remittance in preparation opened from the remittance
// windows: "Marcar apuntes del soporte por rangos" (FrmSopRan, modal; hands
// back the index of the mark it set, 10 when none), "Opciones del listado del
// soporte." (Frmrelsop) and "Opciones Norma 32" (FrmOp32, modal; NOrd, Cgas).

#include "invoicing/listings/MarcoListado.h"
#include "invoicing/listings/SoporteLogica.h"

class QCheckBox;
class QComboBox;
namespace TnControl {
class txtLetras;
class txtFec;
class txtNum;
class TnMensa;
}  // namespace TnControl

class FrmSopRan : public listados::VentanaListado {
  Q_OBJECT
 public:
  // Shows the window modal; the opener's IndOpt: 10, or 0, 1, 2.
  static std::int16_t Abre(QWidget* parent = nullptr);
  explicit FrmSopRan(QWidget* parent = nullptr);
  listados::FrmSopRanLogica& Logica() { return logica_; }
  void Muestra();
  void Recoge();
  void Marcar();
  std::int16_t IndOpt() const { return logica_.IndiceMarca; }

  QComboBox *CmbMar = nullptr, *Cmbbanco = nullptr;
  TnControl::txtLetras *Txtser1 = nullptr, *Txtser2 = nullptr, *Tcli1 = nullptr, *Tcli2 = nullptr;
  TnControl::txtNum *Txtcod1 = nullptr, *Txtcod2 = nullptr;
  TnControl::txtFec *Txtfec1 = nullptr, *Txtfec2 = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void ponFoco();
  listados::FrmSopRanLogica logica_;
};

class Frmrelsop : public listados::VentanaListado {
  Q_OBJECT
 public:
  static Frmrelsop* Abre(QWidget* parent = nullptr);
  explicit Frmrelsop(QWidget* parent = nullptr);
  listados::FrmrelsopLogica& Logica() { return logica_; }
  void Muestra();
  void Listar(bool preliminar);
  QCheckBox *ChkLin = nullptr, *ChkOrd = nullptr, *ChkIban = nullptr;

 private:
  listados::FrmrelsopLogica logica_;
};

class FrmOp32 : public QDialog {
  Q_OBJECT
 public:
  explicit FrmOp32(QWidget* parent = nullptr);
  void Acepta();
  std::int16_t NOrd() const { return logica_.NOrd; }
  QString Cgas() const { return logica_.Cgas; }
  QString OrdenFichero() const { return logica_.OrdenFichero(); }

  TnControl::txtLetras* TxtOrd = nullptr;
  QComboBox* Cmbgas = nullptr;
  TnControl::TnMensa* TnAyu = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  listados::FrmOp32Logica logica_;
};
