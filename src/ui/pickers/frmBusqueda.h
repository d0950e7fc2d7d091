#pragma once
// The search window: a small list that drops down under a code field and
// narrows or positions itself as the user types in its search box. The
// opener sets the statement (StrBus), the typed text (Pulsacion), the
// narrowing head (StrWhere, e.g. "Dir_ape1 LIKE "), the searched column
// (lColBus) and the returned one (lColMos), calls Mostrar() and reads Tag
// ("ESC" or empty: nothing chosen) and ValSec. The list runs on the open
// company's connection (MMain::ConexionBDEmpresa).

#include "ui/grid/TnGrid.h"

#include <QDialog>
#include <QVariant>

class QLabel;
namespace TnControl {
class txtLetras;
}
class QPushButton;

class frmBusqueda : public QDialog {
  Q_OBJECT
 public:
  explicit frmBusqueda(QWidget* parent = nullptr);

  QString StrBus;
  QString StrWhere;
  QString Pulsacion;
  int lColBus = 0;
  int lColMos = 0;
  QString CampSec;
  QVariant ValSec;
  QString Tag;  // the result: the chosen value, the new client code, or "ESC"

  // Load, activation (an empty list ends the search with "ESC") and the
  // modal show.
  void Mostrar();

  // ---- actions -------------------------------------------------------------------
  void Seleccionar();
  void Nuevo();
  void Cancelar();
  void PulsarCabecera(int col);
  // The incremental search on the search box's text.
  void Buscar();

  ui::grid::TnGrid* dbDatos() const { return grid_; }
  TnControl::txtLetras* Txtbus() const { return txtbus_; }
  QLabel* lblColBusqueda() const { return lblCol_; }
  QPushButton* cmdNuevo() const { return cmdNuevo_; }
  QLabel* lblACrear() const { return lblACrear_; }
  QString Condicion() const { return condicion_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void reject() override;

 private:
  void cargar();
  bool activar();
  void ejecuta();
  void columnas();
  bool cumple(const QVariant& v, int tipo, const QString& t) const;

  ui::grid::TnGrid* grid_;
  TnControl::txtLetras* txtbus_;
  QLabel* lblCol_;
  QPushButton* cmdSeleccionar_;
  QPushButton* cmdNuevo_;
  QPushButton* cmdCancelar_;
  QLabel* lblACrear_;
  QString condicion_;
  QString orden_;
  QString siguiente_;
  bool cargando_ = false;
};
