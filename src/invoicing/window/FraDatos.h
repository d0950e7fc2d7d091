#pragma once
// The line area of the invoice window on screen: the grid Gfac (its 11
// columns, keys Ins, Enter, Supr and keypad + and -, the popup menu
// "Emergente" and the long-text popup), the line toolbar TnTool, the line
// editor in the frame FraDatos and the state frame's padlock. The window
// creates one beside itself and calls Sincroniza after each of its own steps.
//
// This class only shows: the state and the rules are Duderea::LineasDuderea's.
// On an event it reads the editor's fields into the logic object (`lee`),
// runs one of its steps and shows the fields and its PantallaLineas. The
// hooks that need this screen (the employee pick list and name over the code
// field) are handed to the logic object at construction, not rebound globally.

#include "invoicing/window/LineasDuderea.h"
#include "invoicing/window/FrmdudereaLogica.h"

#include <QObject>
#include <array>
#include <optional>

class Frmduderea;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolBar;
namespace TnControl {
class txtFec;
class txtNum;
class txtLetras;
}  // namespace TnControl
namespace ui::grid {
class TnGrid;
}

class FraDatosLineas : public QObject {
  Q_OBJECT
 public:
  explicit FraDatosLineas(Frmduderea& ventana);

  Duderea::LineasDuderea& Logica() { return l_; }

  // After each step of the window: the invoice shown, the editor's visibility.
  void Sincroniza();
  // The invoice's payment and posting state as stored now (another window
  // wrote it), the editor and the rows left as they are.
  void EstadoGuardado();
  // The grid's rows as stored now (another program or computer wrote the
  // invoice's lines). While a line is typed the editor, the line it edits and
  // its marks are left as they are: only the rows listed beside it change.
  void LineasGuardadas();
  // The grid and the editor at the company's decimals as loaded now; false,
  // and nothing changed, while a line is being edited.
  bool AplicaDecimales();
  // The captions of the surcharge column and of the editor's box under it as
  // the window's logic gives them for the company's fee setting; the rows and
  // a line being typed stay as they are.
  void PonRotulos();
  // Buttons 2 ("Borrar") and 6 ("Entregas") of the invoice toolbar.
  void PulsaToolFac(int boton);

  // The line actions, as the toolbar, the keys and the popup run them.
  void NuevaLinea();
  void ModificaLinea();
  void BorraLinea();
  void GrabaApunte();
  void Desbloquea();
  // A key of the grid (Ins, Enter, Supr, the keypad's "+" and "-"), as every
  // lines grid runs it.
  void TeclaRejilla(int tecla, bool teclado);
  // Enter in an editor field (as the keys table says).
  void EnterCampo(QObject* campo);
  // The posting titles' pointers and tips by the posting states shown.
  void PunterosContabilidad();
  // The long-text popup for the current row, shown or hidden.
  void TextoLargo(bool mostrar, int y = 0);

  QToolBar* TnTool() const { return TnTool_; }
  QMenu* Emer() const { return Emer_; }
  QLabel* FraGrande() const { return FraGrande_; }
  QPlainTextEdit* txtDescrip() const { return txtDescrip_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  Duderea::GanchosLineas ganchosPropios();
  void construye();
  void lee();
  void pinta();
  void pintaEstado();  // all but the editor's boxes
  // The editor's fields (only those that differ from `leido`, all without
  // it), the multi-line box, the employee's name and the focus.
  void pintaEditor(const Duderea::CamposLinea* leido);
  void enfoca();
  // The employee's name under the editor, shown only when there is one.
  void muestraEmpleado(const QString& nombre);
  void empleadoVisible();
  void cargaLineas();
  void columnasRejilla();  // the grid's columns at the company's money mask
  void decimalesCampos();  // the editor's number boxes at the company's decimals
  void filaCambiada();
  void botones();
  void botones(const Duderea::PantallaLineas& v);
  Duderea::CampoLinea campo(QObject* o) const;
  void focoCampo(QObject* o);
  void medidaConcepto(const QString& texto);
  // Whether the invoice toolbar offers its button `boton` (1 to 8).
  bool ofreceToolFac(int boton) const;
  void tras(bool dudereaBorrada = false);
  void toolFac(const Duderea::PantallaLineas& v);

  Frmduderea& w_;
  Duderea::LineasDuderea l_;
  bool sincronizando_ = false;
  ui::grid::TnGrid* Gfac_ = nullptr;
  QFrame* FraDatos_ = nullptr;
  QToolBar* TnTool_ = nullptr;
  QAction *anadir_ = nullptr, *modificar_ = nullptr, *borrar_ = nullptr, *grabar_ = nullptr;
  QMenu* Emer_ = nullptr;
  QAction *emeAnadir_ = nullptr, *emeMod_ = nullptr, *emeBor_ = nullptr, *emeSal_ = nullptr;
  QLabel* FraGrande_ = nullptr;
  QLabel *ImgBloqueo_ = nullptr, *lblStock_ = nullptr, *lblNomEmp_ = nullptr;
  QLabel *lblEstado_ = nullptr, *Lblconta_ = nullptr, *lblGtos_ = nullptr, *lblErrCtbl_ = nullptr;
  TnControl::txtFec* Txtfec_ = nullptr;
  TnControl::txtNum *Txtuds_ = nullptr, *txtBas_ = nullptr, *txtDto_ = nullptr, *txtIva_ = nullptr,
                    *txtRet_ = nullptr, *txtRec_ = nullptr, *Txttli_ = nullptr;
  QLabel* lblRec_ = nullptr;  // the caption over txtRec
  TnControl::txtLetras *Txtcon_ = nullptr, *Txtdes_ = nullptr, *txtCEmp_ = nullptr;
  QPlainTextEdit* txtDescrip_ = nullptr;
  QWidget* ImgPerFac_ = nullptr;
  QLabel* lblTitCon_[2] = {nullptr, nullptr};
};
