#pragma once
// "Listado de etiquetas de clientes": the fields of FrmetiLogica, the
// marking list over the criteria, and the preview and print buttons.

#include "invoicing/listings/MarcoListado.h"
#include "invoicing/mailing/FrmetiLogica.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
namespace TnControl {
class txtFec;
}

class Frmeti : public listados::VentanaListado {
  Q_OBJECT
 public:
  static Frmeti* Abre(QWidget* parent = nullptr);
  explicit Frmeti(QWidget* parent = nullptr);
  etiquetas::FrmetiLogica& Logica() { return logica_; }

  void Muestra();   // the logic's values into the fields
  void Recoge();    // the fields into the logic
  void Imprime(bool preliminar);
  void Seleccionar();
  void Salir();
  void MarcaActual();
  void MuestraSeleccion();

  QLineEdit *Txtcli0 = nullptr, *Txtcli1 = nullptr, *txtSec0 = nullptr, *txtSec1 = nullptr, *txtClaImp = nullptr;
  QRadioButton* optFiltro[3] = {};
  QCheckBox *ChkFacEmi = nullptr, *ChkDirCom = nullptr, *Chksaca = nullptr, *chkSacaTel = nullptr,
            *chkEtiRep = nullptr;
  TnControl::txtFec *txtFecI = nullptr, *txtFecF = nullptr;
  QSpinBox *txtNEti = nullptr, *Txtfuente = nullptr;
  QListWidget *Lstforma = nullptr, *Lstorden = nullptr;
  QTableWidget* Grid = nullptr;
  QPushButton *CmdAceptar = nullptr, *cmdImp = nullptr, *cmdSeleccionar = nullptr, *Cmdsalir = nullptr;
  QGroupBox *fraFechas = nullptr, *fraTipo = nullptr, *fraRep = nullptr;
  QWidget* Shconte = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  etiquetas::FrmetiLogica logica_;
};
