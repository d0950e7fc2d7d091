#pragma once
// "Mantenimiento Conceptos expedientes": the case concepts, a grid with the
// edit frame below and the record toolbar (filter, print and "V Previa").
// The logic lives in FrmconexLogica. Opened modal with Cod 0 from the menus,
// or with the code to create by the case-concept picker's creation offer:
// it then starts adding that code and closes after the save or on Exit.

#include "casefiles/masters/FrmconexLogica.h"

#include <QDialog>

class QFrame;
class QListWidget;
class TnTool;
namespace TnControl {
class txtLetras;
class txtNum;
class TnMensa;
}  // namespace TnControl
namespace ui::grid {
class TnGrid;
}

namespace casefiles {

class Frmconex : public QDialog {
  Q_OBJECT
 public:
  explicit Frmconex(QWidget* parent = nullptr);

  int Cod = 0;  // the code to create; 0 for plain maintenance

  FrmconexLogica& logica() { return logica_; }
  ui::grid::TnGrid* Gconex = nullptr;
  QFrame* fradat = nullptr;
  TnControl::txtLetras *TxtCod = nullptr, *Txtdes = nullptr, *txtCtaCImp = nullptr, *txtCtaCTasa = nullptr,
                       *txtRec = nullptr, *txtFact = nullptr, *txtTraf = nullptr;
  TnControl::txtNum *txtImp = nullptr, *txtTasa = nullptr, *txtIva = nullptr, *txtRet = nullptr;
  QListWidget* Lstclaves = nullptr;
  TnControl::TnMensa* TnAyu = nullptr;
  TnTool* TnTool1 = nullptr;

  void CargarConceptos();
  void CambiarModo(const QString& modo);
  void GrabarConcepto();
  void Borrar();
  void Filtrar();
  void Salir();
  // Enter in a field of the frame (and in the class list).
  void Enter(QWidget* campo);

  // Installs the picker's creation window and the opener-table entry.
  static void Instala();

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void leeCampos();
  void escribeCampos();
  void enfoca(FrmconexLogica::Campo c);
  void mostrados();
  FrmconexLogica logica_;
  bool activado_ = false;
};

}  // namespace casefiles
