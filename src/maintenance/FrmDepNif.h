#pragma once
// The register clean-up window in company mode ("Depuración de Empresas"):
// "Depurar" leaves one row per company code of catalog "empresas". Opened
// modal by "Depura Nif " of the company chooser and "Depurar Nif" of the
// invoice window.

#include <QDialog>

class QAction;
class QLabel;

class FrmDepNif : public QDialog {
  Q_OBJECT
 public:
  explicit FrmDepNif(QWidget* parent = nullptr);
  static void Abre();

  QLabel *LblCabe = nullptr, *Label1 = nullptr;
  QAction* Depurar = nullptr;

  void DepurarEmpresas();
};
