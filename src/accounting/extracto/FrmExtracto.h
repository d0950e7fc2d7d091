#pragma once
// "Consulta de Extractos": the window over FrmExtractoLogica, on the
// program's grid. The client cards open it through Abre (modal).

#include "accounting/extracto/FrmExtractoLogica.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;
class QAction;
namespace ui::grid {
class TnGrid;
}

class FrmExtracto : public QDialog {
 public:
  explicit FrmExtracto(QWidget* parent = nullptr);
  FrmExtractoLogica& Logica() { return l_; }
  ui::grid::TnGrid* Grid() const { return grid_; }
  QLabel* PieDe(const QString& columna) const;
  // Takes the logic's state onto the controls.
  void muestra();
  // The actions as the user triggers them.
  void Salir();
  void Buscar();
  void Tecla(int tecla, int modificadores);
  // Sets the opening contract for the statement of an account of the linked
  // accounting company and shows the window modally.
  static void Abre(const QString& cuenta);

 protected:
  void showEvent(QShowEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void reject() override;

 private:
  void llenaGrid();
  void menuContextual(const QPoint& donde);
  void tras();  // after a step: show, close when asked

  FrmExtractoLogica l_;
  QLineEdit *txtCta_, *txtNom_;
  QLabel *alerta_, *ayuda_;
  QComboBox* ejercicios_;
  QCheckBox* noConcilia_;
  QPushButton *cmdNot_, *cmdVerFac_;
  ui::grid::TnGrid* grid_;
  QWidget* picSig_;
  QAction *buscar_, *salir_;
  bool llenando_ = false;
};
