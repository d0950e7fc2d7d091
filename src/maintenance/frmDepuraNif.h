#pragma once
// "Depuración de direcciones": every entry of the shared register, hidden
// (withdrawal mark 'S') or shown again ('N') one tax number, address and
// country at a time. It deletes nothing. Opened modal by F12 of the address
// window frmDirFac.

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;

namespace db {
class Connection;
}
namespace ui::grid {
class TnGrid;
}

class frmDepuraNif : public QDialog {
  Q_OBJECT
 public:
  explicit frmDepuraNif(QWidget* parent = nullptr);
  static void Abre();

  ui::grid::TnGrid* GNif = nullptr;
  QComboBox* cmbFil = nullptr;
  QLabel* TnAyu = nullptr;
  // The toolbar: the filter button, the exit button and the two own ones.
  QAction *Filtro = nullptr, *Salir = nullptr, *Marcar = nullptr, *Desmarcar = nullptr;

  void CargarLista();
  void MarcarBaja(bool marca);
  void QuitarFiltro();
  // Exit and Esc: the filter bar first, then the window.
  void Sale();

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  db::Connection& rakoval();
};
