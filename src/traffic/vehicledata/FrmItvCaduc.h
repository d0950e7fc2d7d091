#pragma once
// "Listado ITV caducadas": the transfers and de-registrations of a range of
// case files presented in a period, with the client, the plate, the traffic
// headquarters and the date split into day, month name and year; this
// workstation's work table TblItvCad (ListadosVehiculos) printed with
// "LTransfItvCad.rpt". Modeless, one instance.

#include <QDate>
#include <QDialog>

class QPushButton;
namespace TnControl {
class txtLetras;
class txtFec;
}  // namespace TnControl

class FrmItvCaduc : public QDialog {
  Q_OBJECT
  // The listing windows' flag: while set, losing the activation sends the
  // window behind the others; the print preview clears it while it is open.
  Q_PROPERTY(bool Desactiva MEMBER Desactiva)
 public:
  // numExp and fecExp: the case file the classic case-file window passes
  // (0 and an invalid date: none); read once, when the window is made.
  explicit FrmItvCaduc(int numExp = 0, const QDate& fecExp = {}, QWidget* parent = nullptr);

  bool ImprimeListado(bool preliminar);
  void HabilitaFechaDocumento();

  bool Desactiva = true;
  TnControl::txtLetras* txtExp[2] = {nullptr, nullptr};
  TnControl::txtFec* Txtfec[3] = {nullptr, nullptr, nullptr};
  QPushButton *CmdAceptar = nullptr, *cmdImprimir = nullptr, *Cmdsalir = nullptr;

  static FrmItvCaduc* Abre(int numExp = 0, const QDate& fecExp = {});

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};
