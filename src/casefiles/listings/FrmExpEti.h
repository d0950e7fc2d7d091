#pragma once
// "Listado de Etiquetas de Expedientes": address labels of the case files of
// a number and opening-date range, printed over this workstation's ImpSobre
// with "lEetiqexpSql.rpt", starting at a label position of the sheet (the
// labels before it stay blank). Modeless, one instance.

#include "db/Database.h"

#include <QDate>
#include <QDialog>
#include <QStringList>
#include <cstdint>

class QLineEdit;
class QPushButton;
namespace TnControl {
class txtFec;
}

namespace casefiles {

// Fills ImpSobre with the case files of the ranges (ModExpe::LlenaImpSobre),
// then, for a start position above 1 (at most 255), position - 1 blank rows
// (Exp_num 0, Ref_Cod " ") that the report, sorted by number, prints first.
// Gives the number of rows. Database errors reach the caller.
int PreparaEtiquetas(db::Connection& c, std::int32_t desde, std::int32_t hasta, const QDate& fIni,
                     const QDate& fFin, int posicion);
// The street name (Cli_dom) of each label of ImpSobre that does not hold
// whole on the sheet, as it prints, loses its last words until it does
// (EtiquetasAjuste); its number, floor, door and the whole town stay. Gives
// the names of the labels that do not hold even so; empty without the sheet.
QStringList AjustaEtiquetas(db::Connection& c, QString* aviso = nullptr);

}  // namespace casefiles

class FrmExpEti : public QDialog {
  Q_OBJECT
  Q_PROPERTY(bool Desactiva MEMBER Desactiva)
 public:
  explicit FrmExpEti(QWidget* parent = nullptr);

  // First number 1, last 999999, both dates today, position empty.
  void PonDefectos();
  // "&Pantalla" (true) or "&Impresora" (false). True when the report was
  // produced; a database error is shown and stops the run.
  bool Imprime(bool pantalla);

  // Set while loading; the first print with preview clears it. While set,
  // the window goes to the back when it loses the activation.
  bool Desactiva = true;
  QLineEdit *Tini = nullptr, *Tfin = nullptr, *txtNumEti = nullptr;
  TnControl::txtFec *Fini = nullptr, *FFin = nullptr;
  QPushButton *CmdPantalla = nullptr, *CmdImpresora = nullptr, *CmdSalir = nullptr;

  static FrmExpEti* Abre();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};
