#pragma once
// "Listado Entregas": the collections of invoices and the payments on account
// (FrmLCobBcoLogica), by dates or, for invoices, by clients. Opened modeless
// from the menus with Entregas and Opcion; one window at a time.

#include "collections/bancos/FrmLCobBcoLogica.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
namespace TnControl {
class txtFec;
class txtNum;
}  // namespace TnControl

namespace collections {

class frmLCobBco : public QWidget {
  Q_OBJECT
  // The preview clears it while it is open.
  Q_PROPERTY(bool Desactiva MEMBER Desactiva)

 public:
  explicit frmLCobBco(QWidget* parent = nullptr);

  bool Entregas = false;
  std::uint8_t Opcion = 0;
  bool Desactiva = false;

  // The load step, after the properties are set.
  void Carga();
  void IniciaCampos();
  // Date order of "Por Fechas": a final date before the initial one is
  // refused and takes the initial date.
  void CompruebaFechas();
  // One run of the active tab (Cmdaceptar previews, cmdImprimir prints).
  bool Ejecuta(bool preliminar);

  QTabWidget* STab() const { return tab_; }
  TnControl::txtFec* Fecha(const QString& nombre) const;
  QLineEdit* Campo(const QString& nombre) const;
  QCheckBox* ChkAlbCob() const { return chk_; }

  // The window for a menu entry (created on first use, brought forward after).
  static frmLCobBco* Abre(bool entregas, std::uint8_t opcion, QWidget* padre = nullptr);

 private:
  QTabWidget* tab_;
  QCheckBox* chk_;
  QLabel* cabe_;
  QLabel* cabe1_;
};

}  // namespace collections
