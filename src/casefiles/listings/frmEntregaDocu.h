#pragma once
// "Entrega de documentación": the fields, the grid of this workstation's
// EntregaDocu and the buttons over EntregaDocuLogica. One instance, made on
// first use and released on close.

#include "casefiles/listings/EntregaDocuLogica.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
namespace TnControl {
class txtFec;
class TnMensa;
}  // namespace TnControl

class frmEntregaDocu : public QDialog {
  Q_OBJECT
  Q_PROPERTY(bool Desactiva MEMBER Desactiva)
 public:
  explicit frmEntregaDocu(QWidget* parent = nullptr, const QDate& hoy = QDate::currentDate());
  static frmEntregaDocu* Abre();
  casefiles::entrega::EntregaDocuLogica& Logica() { return l_; }
  void Recoge();
  void Muestra();
  // The grid from the work table, by start date (nothing before a selection).
  void MuestraRejilla();
  // The toggle of the current row, then the grid again on that row.
  void MarcaActual();
  void ClickMarcar();
  bool RegistraEntrega(bool pantalla);
  bool GeneraEnvioCorreos();
  // Enter in a selection field: the check of its group, then the selection.
  bool Confirma(QObject* campo);

  bool Desactiva = true;
  QLineEdit *txtColaborador, *txtNomColaborador, *txtExpeIni, *txtExpeFin, *txtNifEntrega, *txtNomEntrega;
  TnControl::txtFec *txtFInicio, *txtFFin, *txtFEntrega;
  QCheckBox* chkNotaEntrega;
  QPushButton *cmdMarcar, *Cmdaceptar, *cmdImprimir, *cmdCorreos, *Cmdsalir;
  QTableWidget* tdbgExp;
  TnControl::TnMensa* Lblmensa;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void ponFoco();
  void error(const std::exception& e);
  casefiles::entrega::EntregaDocuLogica l_;
  bool primera_ = true;
  bool cargada_ = false;
};
