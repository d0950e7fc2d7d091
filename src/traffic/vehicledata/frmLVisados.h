#pragma once
// "Listado de Visados": the transport cards whose expiry date, or whose
// withdrawal date, falls in a period, for a range of clients, agents and
// procedures, plain or grouped by agent; this workstation's work table
// LVisado (ListadosVehiculos) printed with one of four reports. Modeless,
// one instance.

#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;
namespace TnControl {
class txtLetras;
class txtFec;
}  // namespace TnControl

class frmLVisados : public QDialog {
  Q_OBJECT
  Q_PROPERTY(bool Desactiva MEMBER Desactiva)
 public:
  explicit frmLVisados(QWidget* parent = nullptr);

  // Fields 0-3 the client and agent bounds, 4 and 5 the procedures.
  bool ValidaDatos(int campo, bool todo);
  bool GeneraListado(bool preliminar);
  void ValoresIniciales();

  bool Desactiva = true;
  TnControl::txtLetras* txtCliAge[4] = {nullptr, nullptr, nullptr, nullptr};
  TnControl::txtFec* Txtfec[2] = {nullptr, nullptr};
  TnControl::txtLetras *txtGesIni = nullptr, *txtGesFin = nullptr;
  QRadioButton* OptFecha[2] = {nullptr, nullptr};
  QCheckBox* chkAgr = nullptr;
  QPushButton *CmdAceptar = nullptr, *cmdImprimir = nullptr, *Cmdsalir = nullptr;

  static frmLVisados* Abre();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};
