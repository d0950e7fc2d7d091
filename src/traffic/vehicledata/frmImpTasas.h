#pragma once
// "Importar Tasas Tráfico": the traffic authority's fee file (text or XML)
// into the company's fee stock. Modal. The run lives in frmImpTasasLogica.

#include "traffic/vehicledata/ImportaTasas.h"

#include <QDialog>
#include <functional>
#include <memory>

class QProgressBar;
class QPushButton;
namespace TnControl {
class txtLetras;
}

class frmImpTasas : public QDialog {
  Q_OBJECT
 public:
  explicit frmImpTasas(QWidget* parent = nullptr);
  ~frmImpTasas() override;

  TnControl::txtLetras* txtBase1 = nullptr;
  QPushButton *CmdBase1 = nullptr, *Cmdactu = nullptr, *Cmdsalir = nullptr;
  QProgressBar* Prg = nullptr;
  frmImpTasasLogica& logica() { return *logica_; }

  void Examinar();  // the magnifier: only while the path box is empty
  void Importar();  // "&Importar"

  // The file dialog (initial folder, filter) -> the chosen path, empty when
  // cancelled. Empty: the desktop's open-file dialog. Tests replace it.
  static std::function<QString(const QString&, const QString&)>& DialogoAbrir();

  static void Abre();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  std::unique_ptr<frmImpTasasLogica> logica_;
};
