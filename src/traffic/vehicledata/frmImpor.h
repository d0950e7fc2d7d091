#pragma once
// "Importación de datos": the valuation catalogues from an Access file (the
// path box, the browse button, "&Actualizar", "&Salir" and the list of the
// last rows copied). Modal. The run lives in frmImporLogica.

#include "traffic/vehicledata/ImportaCatalogos.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
namespace TnControl {
class txtLetras;
}

class frmImpor : public QDialog {
  Q_OBJECT
 public:
  // The source of the catalogues: by default the Access reader.
  explicit frmImpor(QWidget* parent = nullptr, std::unique_ptr<FuenteCatalogo> fuente = {});
  ~frmImpor() override;

  TnControl::txtLetras* txtBase1 = nullptr;
  QPushButton *CmdBase1 = nullptr, *Cmdactu = nullptr, *Cmdsalir = nullptr;
  QListWidget* lstProceso = nullptr;
  frmImporLogica& logica() { return *logica_; }

  void Examinar();    // CmdBase1: only while the path box is empty
  void Actualizar();  // Cmdactu: the browse step when empty, else the run
  void Salir();       // not while a run is in progress

  // The file dialog (initial folder, filter) -> the chosen path, empty when
  // cancelled. Empty: the desktop's open-file dialog. Tests replace it.
  static std::function<QString(const QString&, const QString&)>& DialogoAbrir();

  static void Abre();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  std::unique_ptr<FuenteCatalogo> fuente_;
  std::unique_ptr<frmImporLogica> logica_;
};
