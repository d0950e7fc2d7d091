#pragma once
// "Lista de Vehículos por Marcas.": the modal pick window over the vehicle
// model catalogue (Vehiculos of "empresas"). The user chooses a make, browses
// its models (narrowed by typing or by the filter bar, F3) and picks one; the
// window's Tag is the model's Veh_Cod ("" for none). Openers position it
// with PosDato before showing it. "Importar Vehículos" runs the catalogue
// import.

#include <QDialog>
#include <QStringList>

class QComboBox;
class QPushButton;
namespace ui::grid {
class TnGrid;
}

namespace modelos {

// The statement of a make's models (the make bound): by code for
// "MOTOCICLETAS" (any case), by model text then code for the others.
QString SqlModelos(const QString& marca);
// The first make of the list that begins with the text (no regard to case); -1 for none.
int BuscaMarca(const QStringList& marcas, const QString& texto);
// The row PosDato lands on among the models' texts: the model itself (or,
// partial, the first at or after its first six characters); not found, the
// first at or after its first three characters, with `encontrado` false;
// -1 when no model is at or after them.
int FilaModelo(const QStringList& modelos, const QString& modelo, bool parcial, bool& encontrado);

}  // namespace modelos

class frmVehiculos : public QDialog {
  Q_OBJECT
 public:
  explicit frmVehiculos(QWidget* parent = nullptr);

  QComboBox* cmbMarca = nullptr;
  ui::grid::TnGrid* dbVehiculos = nullptr;
  QPushButton *cmdFijar = nullptr, *cmdCancelar = nullptr, *cmdImportar = nullptr;

  void CargaMarcas();
  // Positions the window on a make and a model before it is shown.
  void PosDato(const QString& marca, const QString& modelo, int parcial);
  bool Posicionado() const { return posicionado_; }
  void Fija();
  void Cancela();
  // A key typed in the make list (type-ahead).
  void TeclaMarca(const QString& texto, bool retroceso);
  // A key typed in the grid: the next model beginning with it.
  void TeclaRejilla(QChar c);
  void ConmutaFiltro();

  // The opener of the vehicle windows and the quotes: the Veh_Cod picked, 0 for none.
  static int Elige(const QString& marca, const QString& modelo, bool aproximado);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void muestraModelos();
  QStringList modelos() const;
  bool posicionado_ = false;
  QString tecleado_;
};
