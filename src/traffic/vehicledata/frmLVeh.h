#pragma once
// "Relación de Transferencias de Vehículos.": the transfers the
// collaborators brought in during a period, printed with "LVehGesSql.rpt"
// over this workstation's work table LVeh (ListadosVehiculos). Modeless,
// one instance.

#include <QDialog>

class QPushButton;
namespace TnControl {
class txtLetras;
class txtFec;
}  // namespace TnControl

class frmLVeh : public QDialog {
  Q_OBJECT
  // Cleared by the preview while it is open (FrmLisCrN).
  Q_PROPERTY(bool Desactiva MEMBER Desactiva)
 public:
  explicit frmLVeh(QWidget* parent = nullptr);

  // Field 1 TIni, 2 TFin; todo: the full check.
  bool ValidaDatos(int campo, bool todo);
  bool ImprimeListado(bool preliminar);

  bool Desactiva = true;
  TnControl::txtLetras *TIni = nullptr, *TFin = nullptr;
  TnControl::txtFec *FIni = nullptr, *FFin = nullptr;
  QPushButton *CmdAceptar = nullptr, *cmdImprimir = nullptr, *Cmdsalir = nullptr;

  static frmLVeh* Abre();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};
