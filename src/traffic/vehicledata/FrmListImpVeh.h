#pragma once
// "Listado Impuesto Vehículos": the registration case files of a range of
// case numbers and registration dates whose client has an address in the
// municipality of Ourense (any address of the client's tax number), and the
// municipal vehicle-tax form of the chosen one (ModImpVeh, "T03Ourense").
// Modeless, one instance.

#include "db/Database.h"

#include <QDate>
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
namespace TnControl {
class txtNum;
class txtFec;
}  // namespace TnControl
namespace ui::grid {
class TnGrid;
}

namespace ImpuestoVehiculos {
struct Criterios {
  int expIni = 1, expFin = 999999;
  QDate fIni, fFin;
};
// The message of criteria that cannot be used (empty when they can) and the
// field that then takes the focus.
QString ValidaCriterios(const Criterios& c, QString* campo = nullptr);
QString SentenciaLista();
db::Params Valores(const Criterios& c);
}  // namespace ImpuestoVehiculos

class FrmListImpVeh : public QDialog {
  Q_OBJECT
 public:
  explicit FrmListImpVeh(QWidget* parent = nullptr);

  bool CargaLista();   // Enter in txtFFin
  void Pantalla();     // "&Pantalla", double click or Enter on the grid

  TnControl::txtNum *txtExpeIni = nullptr, *txtExpeFin = nullptr;
  TnControl::txtFec *txtFInicio = nullptr, *txtFFin = nullptr;
  ui::grid::TnGrid* GImpVeh = nullptr;
  QPushButton *cmdPanta = nullptr, *cmdSalir = nullptr;
  QLabel* lblMensa = nullptr;

  static FrmListImpVeh* Abre();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};
