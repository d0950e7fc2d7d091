#pragma once
// "Mantenimiento de Direcciones": look up, complete, correct, create and hide
// the persons and addresses of the shared register from wherever a tax
// number is typed. One address block (Direccion), the record toolbar, the
// principal-address mark and a nested window of its own for a
// representative's address. The opener sets MiNIF, MiNdir and Representante,
// shows it modally and deletes it; nothing is handed back. The rules are in
// frmDirFacLogica.

#include "parties/frmDirFacLogica.h"

#include <QDialog>
#include <functional>

class QFrame;
class QLabel;
class TnTool;
class ctrlDireccion;

namespace parties {

class frmDirFac : public QDialog {
  Q_OBJECT
 public:
  explicit frmDirFac(QWidget* parent = nullptr);
  ~frmDirFac() override;

  QString MiNIF, MiNdir;
  bool Representante = false;

  // F1: the manual at this window's page (filled at start).
  static std::function<void(QWidget*)>& Ayuda();

  frmDirFacLogica& Logica() { return *l_; }
  ctrlDireccion* Direccion() const { return direccion_; }
  TnTool* TnTool1() const { return tool_; }
  QLabel* Cabecera() const { return cabecera_; }
  QLabel* LblPrin() const { return lblPrin_; }
  // The first activation, as the window does when it is shown (tests call it
  // without a screen).
  void Activa();
  void Tecla(int tecla);

 protected:
  void showEvent(QShowEvent* e) override;
  void reject() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void refleja();
  TnTool* tool_;
  QLabel *cabecera_, *lblPrin_, *imgPrin_;
  QFrame* marco_;
  ctrlDireccion* direccion_;
  std::unique_ptr<frmDirFacLogica> l_;
};

// Opens the window modally on a tax number (empty: free maintenance).
void AbreDirecciones(const QString& miNif, const QString& miNdir, bool representante = false);

}  // namespace parties
