#pragma once
// "Tarifas": the list of tariff lines with an edit panel (add "A", modify
// "M", browse "B") and a search panel. Tipo and Colabora, when above 0,
// restrict the list to one procedure and one collaborator type.

#include <QDialog>

class TnTool;
class QFrame;
class QLabel;
namespace TnControl {
class txtLetras;
class txtNum;
}  // namespace TnControl
namespace ui::grid {
class TnGrid;
}

class frmTarifa : public QDialog {
  Q_OBJECT
 public:
  // Shown modeless; a new opening starts from Tipo and Colabora given.
  static frmTarifa* Abre(int tipo = 0, int colabora = 0, QWidget* parent = nullptr);

  explicit frmTarifa(QWidget* parent = nullptr, int tipo = 0, int colabora = 0);

  int Tipo = 0;
  int Colabora = 0;

  void CargaTarifas(int columna);
  void ModoEdicion(const QString& modo);
  bool ValidaTarifa();
  // Saves the panel; false (still editing, values kept) on a refusal or error.
  bool GrabaTarifa();
  void Borrar();
  void Salir();
  // Header click: re-sorts by one of the first six columns.
  void Ordena(int columna);
  void Situarse();
  // Enter in the search panel's procedure field.
  void Busca();
  // Hides the search panel; the toolbar back to browsing.
  void CierraBusqueda();
  // Enter in the type, concept or procedure field; false when refused.
  bool ValidaCampo(QObject* campo);
  bool Imprimir(bool vistaPrevia);

  ui::grid::TnGrid* GTar() const { return grid_; }
  TnTool* TnTool1() const { return tool_; }
  QFrame* fradat() const { return fradat_; }
  QFrame* fraPDatos() const { return fraPDatos_; }
  QLabel* lblOrden() const { return lblOrden_; }
  QLabel* lblTGestion() const { return lblTGestion_; }
  TnControl::txtLetras *txtCodCola, *txtCodCon, *txtPCola, *txtPCon, *txtPGes;
  TnControl::txtNum *txtCodGestion, *txtImporte, *txtTasa;
  TnControl::txtLetras *txtNomCola, *txtConce, *txtConGest;
  bool Anadiendo() const { return anadir_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void vaALinea(int linea);
  ui::grid::TnGrid* grid_ = nullptr;
  TnTool* tool_ = nullptr;
  QFrame* fradat_ = nullptr;
  QFrame* fraPDatos_ = nullptr;
  QLabel* lblOrden_ = nullptr;
  QLabel* lblTGestion_ = nullptr;
  QLabel* ayuda_ = nullptr;
  bool anadir_ = false;
};
