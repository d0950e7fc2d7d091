#pragma once
// The notice "Version Obsoleta": the application launcher of the base folder
// is older than this program needs. The user chooses how to update it (from
// the launcher's own menu, or by downloading it from the web, whose address
// the help line opens); "Aceptar" brings the launcher forward or starts it.
// The update runner shows it modal and ends the program afterwards.

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

class FrmErrorPortal : public QDialog {
  Q_OBJECT
 public:
  explicit FrmErrorPortal(QWidget* parent = nullptr);

  // The maker's base folder, where the launcher "TornalE.exe" lies.
  QString RutaAplicacion;

  QComboBox* CmbMetodo() const { return cmbMetodo_; }
  QLabel* LblAyuda() const { return lblAyuda_; }
  QPushButton* Cmdaceptar() const { return cmdAceptar_; }

  // A click on the help line: with "A través de la web" chosen, opens the
  // launcher's download address; with the other choice it does nothing.
  void LblAyudaClick();
  // "Aceptar": closes the window, then shows the launcher's window when this
  // program has one open, else starts the launcher of RutaAplicacion.
  void CmdaceptarClick();

  // Shows the notice modal for the base folder (centred on the active window).
  static void Muestra(const QString& rutaAplicacion);

  // The launcher's download address: $MORVAN_DESCARGA_GESTOR, else the
  // "DescargaGestor" setting of the program; empty when none is set.
  static QString DireccionDescarga();

  // Starting the launcher (its path) with its folder as working folder; true
  // when it started. Tests replace it; returns the one it replaces (an empty
  // function restores the default).
  using Lanzador = std::function<bool(const QString& programa)>;
  static Lanzador EstableceLanzador(Lanzador lanzador);

 private:
  void cambiaMetodo(int indice);

  QComboBox* cmbMetodo_;
  QLabel* lblAyuda_;
  QPushButton* cmdAceptar_;
};
