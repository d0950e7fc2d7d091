#pragma once
// "Duderear": invoices from delivery notes or quotes, or delivery notes from
// quotes. The delivery-note window sets Tipo ("A"/"P") and Duderea and shows
// it modally: frmGTFacAlb::Abre(tipo, duderea, parent).

#include <QDialog>
#include <functional>

#include "invoicing/masters/frmGTFacAlbLogica.h"

class QCheckBox;
namespace TnControl {
class txtFec;
}
class QLabel;
class QLineEdit;
class QPushButton;

class frmGTFacAlb : public QDialog {
  Q_OBJECT
 public:
  frmGTFacAlb(const QString& tipo, bool duderea, QWidget* parent = nullptr);
  static void Abre(const QString& tipo, bool duderea, QWidget* parent = nullptr);

  // The selection window of delivery notes (frmSelAlb, of the delivery-note
  // area): marks documents inside the ranges; returns whether any is marked.
  using Seleccion = std::function<bool(const QString& tipo, int cliI, int cliF, const QDate& fecI, const QDate& fecF,
                                       int albI, int albF)>;
  static Seleccion& SeleccionAlbaranes();
  // Asks the delivery-note window to refresh its header when the dialog closes.
  static std::function<void()>& ActCabeceraAlb();

  bool Valida(int campo, bool todo);
  void Seleccionar();
  void Generar();
  void DesmarcaYCierra();
  frmGTFacAlbLogica& Logica() { return l_; }

  QLineEdit *txtAlb[2] = {}, *Txtcli[2] = {}, *txtSerI = nullptr, *txtSerF = nullptr, *TxtNfac = nullptr,
            *Txtser = nullptr, *txtAgrCon = nullptr;
  // The invoice window's date box.
  TnControl::txtFec *txtFecAlb[2] = {}, *txtFecFac = nullptr;
  QCheckBox* chkImpFac = nullptr;
  QLabel *Lblmensa = nullptr, *lblTit = nullptr;
  QPushButton *cmdSeleccionar = nullptr, *cmdGenerar = nullptr, *cmdCancelar = nullptr;

 protected:
  void done(int r) override;
  void reject() override { DesmarcaYCierra(); }

 private:
  void aLogica();
  void deLogica();
  void bloqueaRangos(bool b);
  frmGTFacAlbLogica l_;
};
