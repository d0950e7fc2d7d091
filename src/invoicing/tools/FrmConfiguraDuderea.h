#pragma once
// The invoice layouts window ("Diseño Zerorivu") and its copy to another
// company ("Exportar Modelo"). The logic is FrmConfiguraDudereaLogica; these
// windows mirror it: Lee() puts the controls into it, Muestra() shows it back.

#include "invoicing/tools/FrmConfiguraDudereaLogica.h"

#include <QDialog>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TnTool;

class FrmConfiguraDuderea : public QWidget {
  Q_OBJECT
 public:
  explicit FrmConfiguraDuderea(QWidget* parent = nullptr);

  DisenoDuderea::FrmConfiguraDudereaLogica& Logica() { return l_; }

  // Public members other windows use.
  QString Formato;  // set by the opener before Carga
  QString rutaLogo() const { return l_.c.rutaLogo; }
  bool existeFormato(const QString& codigo, std::int32_t empresa) const { return l_.existeFormato(codigo, empresa); }
  void borraFormato(const QString& codigo, std::int32_t empresa) { l_.borraFormato(codigo, empresa); }
  QString DameBase(const QString& codigo) const { return l_.DameBase(codigo); }
  QString CalculaPlantilla() { Lee(); return l_.CalculaPlantilla(); }

  // The window's load: the empty work table, then the layout of Formato.
  void Carga();
  void CargaFormato(const QString& codigo);
  bool GrabaFormato();
  void Borra();
  void Avanzado();
  void Exportar();
  void VistaPrevia();
  void PintaMuestra();
  void EligeLogo();

  void Lee();
  void Muestra();

  // Losing the activation to the main window or the invoice window: takes
  // the focus back, sets the emission window's Desactiva and brings the
  // emission window, then itself, to the front.
  void PonDelante();

  // Opens the one window for that code ("" for a new layout).
  static FrmConfiguraDuderea* Abre(const QString& formato);

  QLabel* Label1 = nullptr;
  QLineEdit* txtNumero = nullptr;
  QLineEdit* txtDescripcion = nullptr;
  QCheckBox* chkLogo = nullptr;
  QLineEdit* txtLogo = nullptr;
  QToolButton* btnLogo = nullptr;
  QLabel* Label2 = nullptr;
  QCheckBox* ChkPosIzqda = nullptr;
  QCheckBox* chkPosDer = nullptr;
  QCheckBox* chkDatContacto = nullptr;
  QComboBox* CmbAlineacion = nullptr;
  QCheckBox* chkDatLOPD = nullptr;
  QLineEdit* TxtLOPD = nullptr;
  QCheckBox* chkDatRegistro = nullptr;
  QLineEdit* Txtreg = nullptr;
  QCheckBox* chkMultibase = nullptr;
  QCheckBox* chkPredeterminado = nullptr;
  QLabel* ImgLogo = nullptr;
  QLabel* ImgVPrevFondo = nullptr;
  QLabel* ImgVPrevLopd = nullptr;
  QLabel* ImgVPrevRegMer = nullptr;
  QToolButton* Image1 = nullptr;
  TnTool* tool = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void foco(const QString& control);
  void habilita();
  void pulsaPosicion(QCheckBox* pulsada, QCheckBox* otra);
  DisenoDuderea::FrmConfiguraDudereaLogica l_;
  bool mostrando_ = false;
};

class FrmExportarModelo : public QDialog {
  Q_OBJECT
 public:
  explicit FrmExportarModelo(FrmConfiguraDuderea& origen, QWidget* parent = nullptr);
  DisenoDuderea::FrmExportarModeloLogica& Logica() { return l_; }
  bool Acepta();

  QLineEdit* txtNumero = nullptr;
  QLineEdit* txtEmpresa = nullptr;
  QCheckBox* chkExportLogo = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  FrmConfiguraDuderea& origen_;
  DisenoDuderea::FrmExportarModeloLogica l_;
};
