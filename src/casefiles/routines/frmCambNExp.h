#pragma once
// "Cambio Nº de Expediente.": one case file gets a new number, or a range of
// case files a new first number, in every table that carries it
// (casefiles::CambiaUno / CambiaRango). Modal; nothing set before or read
// back after.

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
namespace TnControl {
class txtNum;
}

class frmCambNExp : public QDialog {
  Q_OBJECT
 public:
  explicit frmCambNExp(QWidget* parent = nullptr);

  // Field 1 origin, 2 target, 3 range start, 4 range end, 5 first target;
  // with `all` every check of the mode shown. A refusal shows its message,
  // sets the field to 0 (the range end keeps its value when it is below the
  // start) and puts the focus in it.
  bool ValidarCampo(int campo, bool all);
  // "&Traspasar": every check, then the renumbering; the window closes when
  // it was done.
  void Traspasar();
  void CambiaModo();

  QCheckBox* chkRangos = nullptr;
  QFrame *fraUno = nullptr, *fraRangos = nullptr;
  TnControl::txtNum *txtExpeOri = nullptr, *txtExpeDes = nullptr, *txtExpI = nullptr, *txtExpF = nullptr,
                    *txtRUno = nullptr;
  QLabel* Lblori = nullptr;
  QPushButton *Cmdaceptar = nullptr, *Cmdsalir = nullptr;

  // The window, modal (the menus' opener).
  static void Abre();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  bool rechaza(TnControl::txtNum* campo, const QString& mensaje, bool aCero = true);
  TnControl::txtNum* campo(int n) const;
};
