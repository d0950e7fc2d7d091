#pragma once
// "Carga Masiva": the bulk collection of a client's owed invoices, over
// frmCargaMasivaLogica. The company cash book sets Tipo ("F") through
// logica() and shows it modally; "&Cargar" lists the invoices, Enter or a
// double click marks a row, B, E or T sets its form of payment, "&Traspasar"
// collects the marked ones.

#include "cash/frmCargaMasivaLogica.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
namespace TnControl {
class txtLetras;
}
namespace ui::grid {
class TnGrid;
}

class frmCargaMasiva : public QDialog {
  Q_OBJECT
 public:
  explicit frmCargaMasiva(QWidget* parent = nullptr);

  frmCargaMasivaLogica& logica() { return logica_; }

  TnControl::txtLetras *txtCli = nullptr, *Txtser1 = nullptr, *txtFacIni = nullptr, *txtFacFin = nullptr,
                       *txtFecIni = nullptr, *txtFecFin = nullptr, *txtCon = nullptr, *txtET = nullptr,
                       *txtFecCobro = nullptr;
  QCheckBox* chkColaborador = nullptr;
  QLabel *Lbltit = nullptr, *lblNomCli = nullptr, *Ttot = nullptr, *Lblmensa = nullptr;
  QPushButton *cmdCargar = nullptr, *cmdTraspasar = nullptr, *cmdSalir = nullptr;
  ui::grid::TnGrid* Grid = nullptr;

  void Cargar();
  void Traspasar();
  void Salir();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void leeCampos();
  void muestra();
  void muestraLista();
  frmCargaMasivaLogica logica_;
};
