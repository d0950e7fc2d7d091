#pragma once
// The addresses of one tax number: choose one (its number goes back to the
// opener), ask for a new one (the next free number), make one the main
// address, make one a client's delivery address, hide or show one again.
// The window cannot be left while the tax number has no main address.

#include "parties/EnganchesParties.h"

#include <QDialog>

class QLabel;
class QMenu;
class QAction;
class QPushButton;
namespace TnControl1 {
class Tntool;
}
namespace TnControl {
class TnMensa;
class txtLetras;
}

namespace ui::grid {
class TnGrid;
}

namespace parties {

class frmMDirCo : public QDialog {
  Q_OBJECT
 public:
  explicit frmMDirCo(const PeticionDirecciones& p, QWidget* parent = nullptr);

  // Opens the window modally and gives back its result.
  static ResultadoDirecciones Abre(const PeticionDirecciones& p);

  // ---- actions, as the toolbar, keys and menu run them ----
  void Salir();             // exit: refused while there is no main address
  void Seleccion();         // the current row's number
  void NuevaDireccion();    // the next free number
  void EstablecePrincipal();
  void DarDeBaja();
  void Activar();
  void EstableceEnvio();
  // Which pop-up items the current row offers: {Dar de Baja, Activar}; the
  // menu is not offered on the main address (returns false).
  bool PreparaMenu();

  // ---- state ----
  QString Tag() const { return tag_; }
  bool DirPrincipal() const { return dirPrincipal_; }
  bool PuedeCerrar() const { return puedeCerrar_; }
  int NumeroPrincipal() const { return principal_; }
  ui::grid::TnGrid* Grid() const { return tdbDir_; }
  // A field of the current row, as text.
  QString Campo(const char* campo) const;
  TnControl1::Tntool* Tool() const { return TnTool1_; }
  QAction* mnuDarBaja() const { return mnuDarBaja_; }
  QAction* mnuActivar() const { return mnuActivar_; }
  QString Nombre() const;

  void CargaDirecciones();
  int DamePrincipal(const QString& nif);

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  // Esc: gives up a choice or new address that the exit check refused, then
  // leaves as the exit button does.
  void reject() override;

 private:
  void CompruebaPrincipal();
  void MuestraDireccion();
  void Oculta();
  QString cadenaEmpresa() const;

  PeticionDirecciones p_;
  QString tag_;
  bool dirPrincipal_ = false;
  bool puedeCerrar_ = false;
  bool primeraVez_ = true;
  int principal_ = -1;

  QLabel* lblTit_;
  QLabel* Lblnom_;
  TnControl1::Tntool* TnTool1_;
  ui::grid::TnGrid* tdbDir_;
  QWidget* Picdir_;
  TnControl::TnMensa* TnAyu_;
  QPushButton* Cmdest_;
  QMenu* mnudirecc_;
  QAction* mnuDarBaja_;
  QAction* mnuActivar_;
};

}  // namespace parties
