#pragma once
// "Datos del mandato bancario (SEPA)": a client's mandate (signature date and
// reference) for the open company, opened modally from the client window.
// A client without a row is shown the automatic reference, nothing stored
// until "Grabar"; "Asignar referencia automática" on a saved mandate issues a
// new one (ClsMandato::Renueva).

#include "collections/bancos/ClsMandato.h"

#include <QDialog>

class QLabel;
class QLineEdit;
namespace TnControl {
class txtFec;
}

namespace collections {

class FrmMandato : public QDialog {
  Q_OBJECT
 public:
  explicit FrmMandato(QWidget* parent = nullptr);

  // Set before Carga (the opener's fields).
  QString NomCli, Clicod, Iban, NifCli;

  // The load step: labels, the mandate read, the proposal when new.
  void CargaMandato();
  // "Grabar": the checks, then the row written; false when refused.
  bool Grabar();
  // The picture "Asignar referencia automática".
  void NuevoMandato();

  bool Nuevo() const { return nuevo_; }
  ClsMandato& Mandato() { return mandato_; }
  TnControl::txtFec* TxtFec() const { return fec_; }
  QLineEdit* TxtRef() const { return ref_; }

 private:
  ClsMandato mandato_;
  bool nuevo_ = false;
  QLabel* nomEmp_;
  QLabel* nomCli_;
  TnControl::txtFec* fec_;
  QLineEdit* ref_;
};

// The window on a client, modal (the client window's link).
void AbreMandato(const QString& cod, const QString& nombre, const QString& iban, const QString& nif);

}  // namespace collections
