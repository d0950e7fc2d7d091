#pragma once
// "Listado por Fecha de Aviso": the case files whose notice falls in a range
// of dates, within ranges of case numbers, collaborators and notice causes,
// printed over this workstation's work table lexpavi with one of four
// reports (grouped by collaborator, landscape). Modeless, one instance.

#include "db/Database.h"

#include <QDate>
#include <QDialog>

class QCheckBox;
class QPushButton;
namespace TnControl {
class txtFec;
}
class QLineEdit;

namespace casefiles {

// This workstation's name of the work table.
QString TablaLexpavi();

struct RangoAvisos {
  int expIni = 1, expFin = 999999999;
  int ageIni = 1, ageFin = 999999;
  int cauIni = 1, cauFin = 999;
  QDate fIni, fFin;  // both days included
};

// Creates the work table when missing, else empties it, and fills it with the
// case files of the ranges ordered by notice date (a case file needs a client
// and a collaborator with a register entry). Gives the number of rows.
// Database errors reach the caller.
int LlenaLexpavi(db::Connection& c, const RangoAvisos& r);

// The report file of the two options.
QString InformeLexpavi(bool agrupar, bool apaisado);

}  // namespace casefiles

class Frmlexpavi : public QDialog {
  Q_OBJECT
  Q_PROPERTY(bool Desactiva MEMBER Desactiva)
 public:
  explicit Frmlexpavi(QWidget* parent = nullptr);

  // The fields' defaults (working year).
  void PonDefectos();
  // The ranges the fields give: an empty or non-numeric number counts as 0.
  casefiles::RangoAvisos Rango() const;
  // "&Pantalla" (true) or "&Impresora" (false). True when a report was
  // produced; a database error is shown and stops the run.
  bool Ejecuta(bool pantalla);
  // Enter in a collaborator or cause field: the pick when the text is not a
  // number; false when the field stays empty.
  bool ValidaCampo(QLineEdit* campo);

  bool Desactiva = true;
  QLineEdit *Txtnum0 = nullptr, *Txtnum1 = nullptr;
  TnControl::txtFec *Txtfec0 = nullptr, *Txtfec1 = nullptr;
  QLineEdit *Txtage1 = nullptr, *Txtage2 = nullptr, *txtCavi1 = nullptr, *txtCavi2 = nullptr;
  QCheckBox *chkAgrAgente = nullptr, *chkApaisado = nullptr;
  QPushButton *CmdPantalla = nullptr, *CmdImpresora = nullptr, *CmdSalir = nullptr;

  static Frmlexpavi* Abre();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};
