#pragma once
// The effects listing by bank (Frmrelefec), the outlays listing
// (FrmlsupFac) and the agents' account (frmlCtaAge) over
// ListadosFacturasLogica.

#include "invoicing/listings/ListadosFacturasLogica.h"
#include "invoicing/listings/MarcoListado.h"

#include <array>

class QCheckBox;
class QComboBox;
namespace TnControl {
class txtLetras;
class txtFec;
class txtNum;
}  // namespace TnControl

class Frmrelefec : public listados::VentanaListado {
  Q_OBJECT
 public:
  static Frmrelefec* Abre(QWidget* parent = nullptr);
  explicit Frmrelefec(QWidget* parent = nullptr, const QDate& hoy = QDate::currentDate());
  listados::FrmrelefecLogica& Logica() { return logica_; }
  void Muestra();
  void Recoge();
  void Listar(bool preliminar);
  std::array<QComboBox*, 2> Cmbban{};
  std::array<TnControl::txtLetras*, 2> Txtser{};
  std::array<TnControl::txtFec*, 2> Txtfec{};

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void ponFoco();
  listados::FrmrelefecLogica logica_;
};

class FrmlsupFac : public listados::VentanaListado {
  Q_OBJECT
 public:
  static FrmlsupFac* Abre(QWidget* parent = nullptr);
  explicit FrmlsupFac(QWidget* parent = nullptr);
  listados::FrmlsupFacLogica& Logica() { return logica_; }
  void Muestra();
  void Listar(bool preliminar);
  std::array<TnControl::txtFec*, 2> Txtfec{};
  std::array<TnControl::txtNum*, 2> Txtfac{};

 private:
  listados::FrmlsupFacLogica logica_;
};

class frmlCtaAge : public listados::VentanaListado {
  Q_OBJECT
 public:
  static frmlCtaAge* Abre(QWidget* parent = nullptr);
  explicit frmlCtaAge(QWidget* parent = nullptr);
  listados::frmlCtaAgeLogica& Logica() { return logica_; }
  void Muestra();
  void Listar(bool preliminar);
  std::array<TnControl::txtLetras*, 2> txtCli{};
  QCheckBox* chkProforma = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  listados::frmlCtaAgeLogica logica_;
};
