#pragma once
// "Listado de Caja": the cash movements of a period for a range of
// employees, on screen or on the printer. The logic lives in frmLCajaLogica.
// One instance, modeless (Abre).

#include "cash/frmLCajaLogica.h"

#include <QDialog>

class QPushButton;
namespace TnControl {
class txtLetras;
class txtFec;
}  // namespace TnControl

class frmLCaja : public QDialog {
  Q_OBJECT
  Q_PROPERTY(bool Desactiva MEMBER Desactiva)
 public:
  explicit frmLCaja(QWidget* parent = nullptr);

  frmLCajaLogica& logica() { return logica_; }
  static frmLCaja* Abre(QWidget* parent = nullptr);
  // While set, losing activation sends the window to the bottom; cleared
  // before a preview so the preview is not hidden behind it, and set again
  // by the preview when it closes.
  bool Desactiva = true;

  TnControl::txtFec *txtFInicio = nullptr, *txtFFin = nullptr;
  TnControl::txtLetras *txtEmpIni = nullptr, *txtEmpFin = nullptr, *txtSoloCierre = nullptr;
  QPushButton *Cmdaceptar = nullptr, *cmdImprimir = nullptr, *Cmdsalir = nullptr;

  // "&Pantalla" (preview) or "&Impresora".
  void ImprimeListado(bool preview);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void muestra();
  void leeCampos();
  frmLCajaLogica logica_;
  QDate fechaEntrada_;
};
