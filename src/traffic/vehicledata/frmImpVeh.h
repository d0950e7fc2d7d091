#pragma once
// "Importación de Matrículas": picks a technical-data XML file and creates
// the vehicle from it (ModVehiculos::ImportaVehiculo); the plate goes back
// to the opener in Tag. The folder of the last file is kept per company
// (setting "ImpMatricula" of section "Emp" + company number).
//
//   const QString plate = frmImpVeh::Pide();  // empty when left without a vehicle

#include <QDialog>
#include <QString>
#include <functional>

class QLineEdit;
class QPushButton;
namespace TnControl {
class txtLetras;
}

// The window's rules without widgets.
class frmImpVehLogica {
 public:
  // The folder of the last import of the open company (empty the first time).
  static QString RutaGuardada();
  // The import of the file: "El fichero de importación no existe" (false
  // result, empty plate) when there is no such file; otherwise the plate of
  // ModVehiculos (empty after its message). The setting takes the path up
  // to its last separator whatever the outcome of the import.
  static bool ValidaFichero(const QString& ruta);
  static QString Importa(const QString& ruta, QObject* campoTipo);
};

class frmImpVeh : public QDialog {
  Q_OBJECT
 public:
  explicit frmImpVeh(QWidget* parent = nullptr);

  TnControl::txtLetras* txtRuta = nullptr;
  QLineEdit* txtBasu = nullptr;
  QPushButton *cmdImportar = nullptr, *cmdSalir = nullptr;
  QString Tag;  // the plate imported (or already there); empty when left

  void Importar();
  void EligeFichero();
  void Salir();

  // The file dialog (initial folder, filter) -> the chosen path, empty when
  // cancelled. Empty: the desktop's open-file dialog. Tests replace it.
  static std::function<QString(const QString&, const QString&)>& DialogoAbrir();

  // Shows the window modally and returns its Tag.
  static QString Pide();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
};
