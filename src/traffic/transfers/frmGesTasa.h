#pragma once
// "Control de Tasas": the stock book of the prepaid traffic fees. A grid of
// the fees with a filter box ("Ejercicio actual", "Todas", "Sin asignar"),
// the edit panel where the case file holding the current fee is typed, the
// deletion of a fee or of a settlement ("Rangos") under the deletion key, and
// the summary of the free fees by type ("Contador"). Modeless, one instance.
// The logic lives in frmGesTasaLogica.

#include "traffic/transfers/GesTasa.h"

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QTableWidget;
class TnTool;
namespace TnControl {
class txtLetras;
class txtNum;
class TnMensa;
}  // namespace TnControl
namespace ui::grid {
class TnGrid;
}

class frmGesTasa : public QWidget {
  Q_OBJECT
 public:
  explicit frmGesTasa(QWidget* parent = nullptr);

  frmGesTasaLogica& logica() { return logica_; }
  QComboBox* cmbFiltro = nullptr;
  ui::grid::TnGrid* Grid1 = nullptr;
  QFrame *fraDat = nullptr, *PicTasa = nullptr;
  TnControl::txtLetras *txtAutoLiq = nullptr, *Txtfec = nullptr, *txtTasa = nullptr, *txtTipoTasa = nullptr,
                       *txtImp = nullptr;
  TnControl::txtNum* txtExpe = nullptr;
  QTableWidget* FTasas = nullptr;
  TnControl::TnMensa* tnAyu = nullptr;
  TnTool* TnTool1 = nullptr;

  // The fees of a filter item (the box's choice).
  void Filtra(int item);
  void CargaTasas(const QString& condicion, const db::Params& valores = {});
  void CambiaModo(const QString& modo);  // "M" edit, "B" browse
  void GrabaTasa();
  // Enter in the case-file field: the checks, then the save.
  void EnterExpediente();
  void Borrar();
  void BorraRango();
  void Contador();
  void Salir();
  void Imprimir();
  bool resumenVisible() const;
  frmGesTasaLogica::Fila filaActual() const;

  static frmGesTasa* Abre();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void escribeResumen();
  void modoLista();
  void situa(const QString& tasa);
  frmGesTasaLogica logica_;
};
