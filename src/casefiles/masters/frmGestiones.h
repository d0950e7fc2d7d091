#pragma once
// "Mantenimiento de Gestiones": a procedure type's header (code, description,
// kind) and its lines of required documents, edited with the record toolbar.
// The logic lives in frmGestionesLogica. Opened modal with NCod (a code to
// open with) and PantaSiga (from the traffic desk: closes after "&Aceptar",
// no "&Borrar"; without a code it starts a new procedure type).

#include "casefiles/masters/frmGestionesLogica.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class TnTool;
namespace TnControl {
class txtLetras;
class TnMensa;
class TnBoton;
}  // namespace TnControl
namespace ui::grid {
class TnGrid;
}

namespace casefiles {

class frmGestiones : public QDialog {
  Q_OBJECT
 public:
  explicit frmGestiones(QWidget* parent = nullptr);

  frmGestionesLogica& logica() { return logica_; }
  QString NCod;
  bool PantaSiga = false;

  QFrame *FraCab = nullptr, *fradat = nullptr;
  TnControl::txtLetras *txtCod = nullptr, *txtdes = nullptr, *txtDesGes = nullptr, *txtCodCon = nullptr;
  QComboBox* cmbTipo = nullptr;
  QLabel* lblTipo = nullptr;
  ui::grid::TnGrid* Dbgest = nullptr;
  TnTool* TnTool1 = nullptr;
  TnControl::TnBoton *cmdAceptar = nullptr, *cmdBorrar = nullptr, *cmdImprimir = nullptr, *cmdSalir = nullptr;
  TnControl::TnMensa* TnAyu = nullptr;

  void Limpia();
  // The grid's current row (as the user moves it).
  void setFilaActual(int fila);
  bool EnterCodigo();
  void EnterDescripcion();
  void EnterTipo();
  void Aceptar();
  void Borrar();
  void Imprimir();
  void Salir();
  void AnadeLinea();
  void ModificaLinea();
  void BorraLinea();
  void GrabaLinea();
  void CancelaLinea();
  bool EnterConcepto();

  // The openers: from a pick field with a code, and with every member.
  static QString AbreParaCrear(const QString& codigo);
  static void Abre(const QString& ncod = {}, bool pantaSiga = false);

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void muestra();
  void leeCabecera();
  void aLineas();
  frmGestionesLogica logica_;
  bool activado_ = false;
  int fila_ = -1;  // the grid's current row
};

}  // namespace casefiles
