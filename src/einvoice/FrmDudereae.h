#pragma once
// "Duderea Electrónica": the e-invoice desk, modeless, one at a time. The
// invoice window's menu ("mnufacE", no properties) and its e-invoice button
// (eSer, eNFac, Todos) open it through Abre. Its logic is FrmDudereaeLogica;
// the window shows the Pantalla and the rows, and hands the clicks over.

#include "einvoice/FrmDudereaeLogica.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QTableWidget;
class QToolBar;
class QAction;
namespace TnControl {
class TnCheck;
class TnBoton;
}  // namespace TnControl

class FrmDudereae : public QDialog {
  Q_OBJECT
 public:
  explicit FrmDudereae(QWidget* parent = nullptr);
  FrmDudereaeLogica& Logica() { return l_; }

  // Shows the desk; when it is already open it is only brought forward (the
  // properties then have no effect).
  static FrmDudereae* Abre(const QString& eSer = QString(), std::int32_t eNFac = 0, bool Todos = true);
  static FrmDudereae* Instancia();

  // The opening steps (properties already set).
  void Carga();
  // The Pantalla and the rows onto the widgets.
  void Muestra();

  QComboBox* CmbPer = nullptr;
  TnControl::TnCheck *TnChTodos = nullptr, *TnChGen = nullptr, *TnChFir = nullptr, *TnChEnv = nullptr;
  TnControl::TnBoton *CmdMarca = nullptr, *CmdDesmar = nullptr;
  QTableWidget* Gfac = nullptr;
  QLabel* TnAyu = nullptr;
  QLabel* lblValida[2] = {};
  QLabel* lblEnlaceEtiqueta = nullptr;
  QToolBar *Toolbar1 = nullptr, *Tool = nullptr;
  QAction* Boton[8] = {};  // 1 to 7, by index

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void filaActual();
  void corre(const std::function<void()>& paso);
  FrmDudereaeLogica l_;
  bool mostrando_ = false;
};
