#pragma once
// The lines part of a case-file window, the one both windows host: the line
// toolbar TntoolG (the classic window; the form has its own buttons), the
// grid Gexp, the entry frame FraLin with the boxes of one line, and the
// totals under it. Everything it decides is its EditorExpediente's: the boxes
// call the editor's line steps, and the window's Lee/Muestra call this
// panel's Lee/Muestra with the rest of the screen.

#include "casefiles/editor/EditorExpediente.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class TnTool;
namespace TnControl {
class txtLetras;
class txtNum;
class txtFec;
}  // namespace TnControl
namespace ui::grid {
class TnGrid;
}

namespace casefiles {

class PanelLineasExpediente : public QWidget {
  Q_OBJECT

 public:
  // `barra`: with the line toolbar TntoolG (the classic window).
  PanelLineasExpediente(EditorExpediente& editor, bool barra, QWidget* parent = nullptr);

  // The entry boxes and the grid's row into the screen.
  void Lee(PantallaExpediente& p) const;
  // The lines part of the screen: grid, entry frame, toolbar, totals, focus.
  void Muestra(const PantallaExpediente& p);
  QWidget* Campo(CampoExp c) const;

  // The window's message line (the grid's help line) and its "Salir".
  std::function<void(const QString&)> Mensaje;
  std::function<void()> Salir;
  // The grid's "-" and "+": the previous or next case file.
  std::function<void(bool siguiente)> Navega;

  TnTool* TntoolG = nullptr;
  ui::grid::TnGrid* Gexp = nullptr;
  QFrame* FraLin = nullptr;
  QWidget* PicDet = nullptr;  // the totals
  QLabel* lblNomAge = nullptr;
  TnControl::txtFec* Txtfec = nullptr;
  TnControl::txtLetras *Txtcon = nullptr, *Txtdes = nullptr, *Txtage = nullptr, *Txtsfac = nullptr,
                       *txtRet = nullptr;
  TnControl::txtNum *txtImp = nullptr, *txtIva = nullptr, *Txttasas = nullptr, *txtTiempo = nullptr;
  QComboBox* Cmbest = nullptr;
  TnControl::txtNum *txtSumImp = nullptr, *txtSumTasa = nullptr, *txtSumIva = nullptr, *txtSumRet = nullptr,
                    *Lbltot = nullptr, *lblEnt = nullptr, *TxtTotExp = nullptr, *txtTotT = nullptr;
  QLabel *lblIva = nullptr, *lblTiempo = nullptr;

 private:
  void construyeBarra();
  void construyeGrid();
  void construyeEntrada();
  void construyeTotales();
  void menu(const QPoint& donde);
  // Twips of the entry's layout in pixels at the panel's font.
  int pxf(double twips) const;

  EditorExpediente& ed_;
  bool formulario_ = false;
  bool mostrando_ = false;
  int cargas_ = -1;
  double escala_ = 1;
};

}  // namespace casefiles
