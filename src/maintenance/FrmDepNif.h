#pragma once
// The register clean-up window. In tax-number mode ("Depuración de Nifs",
// opened by "Depurar Duplicados" of the address purge window) "Depurar"
// deletes the register rows without tax number, offers every address held
// by more than one row to the chooser FrmDepNifDup and turns numeric
// countries into country keys. In company mode ("Depuración de Empresas",
// "Depura Nif " of the company chooser and "Depurar Nif" of the invoice
// window) it leaves one row per company code of catalog "empresas". Modal.

#include "maintenance/DepuraNifs.h"

#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;

namespace ui::grid {
class TnGrid;
}

class FrmDepNif : public QDialog {
  Q_OBJECT
 public:
  // depNif: tax-number mode; else company mode.
  explicit FrmDepNif(bool depNif, QWidget* parent = nullptr);
  static void Abre(bool depNif);

  const bool DepNif;
  QLabel *LblCabe = nullptr, *Label1 = nullptr, *Label2 = nullptr;
  QAction *Depurar = nullptr, *Salir = nullptr;

  void DepurarNifs();
  void DepurarEmpresas();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

// "Dirección duplicada": the rows of one address given more than once; a
// double-click on one keeps it as the address's only row. Made anew for
// every pair.
class FrmDepNifDup : public QDialog {
  Q_OBJECT
 public:
  FrmDepNifDup(const QString& nif, std::int32_t ndir, QWidget* parent = nullptr);

  const QString MNif;
  const std::int32_t Mndir;
  QLineEdit* Tnif = nullptr;
  QLabel *LblCabe = nullptr, *Label1 = nullptr, *Label2 = nullptr;
  ui::grid::TnGrid* tdbDir = nullptr;

  enum class Fin { SinCambio, Resuelto, Fallo };
  Fin fin() const { return fin_; }

  void CargarDuplicados();
  // The double-click on a row (0-based): the pair settled with it.
  void Elige(int fila);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  Fin fin_ = Fin::SinCambio;
};
