#pragma once
// "Listado de Zerorivu Emitidas": the ranges and options of the issued-invoice
// listing over FrmlemiLogica; the widgets only show its Pantalla and pass the
// user's clicks and keys to it.

#include "invoicing/listings/FrmlemiLogica.h"
#include "invoicing/listings/MarcoListado.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
namespace TnControl {
class txtLetras;
class txtFec;
}  // namespace TnControl

class Frmlemi : public listados::VentanaListado {
  Q_OBJECT
 public:
  // The one instance, shown modeless (created on first use, released when closed).
  static Frmlemi* Abre(QWidget* parent = nullptr);

  explicit Frmlemi(QWidget* parent = nullptr, const QDate& hoy = QDate::currentDate());

  listados::FrmlemiLogica& Logica() { return logica_; }
  // The logic's Pantalla into the widgets, and the widgets into it.
  void Muestra();
  void Recoge();
  // The three start buttons.
  void Pantalla();
  void Impresora();
  void VistaPrevia();

  std::array<TnControl::txtLetras*, 2> Txtfac{}, Txtcli{}, Txtage{};
  std::array<TnControl::txtFec*, 2> Txtfec{};
  TnControl::txtLetras* Txtser1 = nullptr;
  TnControl::txtLetras* Txtser2 = nullptr;
  QComboBox* CmbIntra = nullptr;
  std::array<QCheckBox*, 5> Chkop{};
  QCheckBox *chkEstado = nullptr, *chkAgrAgente = nullptr, *chkAgrCli = nullptr, *chkTotCli = nullptr,
            *chkProforma = nullptr, *ChkEntregas = nullptr, *chkNegativos = nullptr, *chkExpe = nullptr,
            *chKDesglose = nullptr, *chkSuplid = nullptr, *chkMarca = nullptr, *chkBastidor = nullptr;
  QListWidget* Lstorden = nullptr;
  QComboBox* txtComentario = nullptr;
  TnControl::txtFec* txtFPago = nullptr;
  QLabel* LblConce = nullptr;
  TnControl::txtLetras* txtConce = nullptr;
  QGroupBox *fraEntregas = nullptr, *fraExpe = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Corre(bool preliminar, bool soloTabla);
  listados::FrmlemiLogica logica_;
  bool mostrando_ = false;
};
