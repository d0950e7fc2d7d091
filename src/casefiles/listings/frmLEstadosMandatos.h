#pragma once
// "Estados Mandatos": the case files in one mandate state, within a range of
// case numbers and opening dates, with client, procedure, collaborator and
// plate, over this workstation's work table LEstadoMandato, printed with
// "LEstadoMandato.rpt". Modeless, one instance.

#include "db/Database.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
namespace TnControl {
class txtFec;
}

namespace casefiles {

// This workstation's name of the work table.
QString TablaLEstadoMandato();

struct SeleccionMandatos {
  int estado = 0;  // 0 pending signature, 1 pending receipt, 2 received
  qint64 expIni = 1, expFin = 9999999;
  QDate fIni, fFin;  // opening dates, both days included
};
// Makes the work table afresh from the case files of the selection (client
// and collaborator each with a client row and a register entry), in case
// number order; the number of rows. Database errors reach the caller.
int LlenaLEstadoMandato(db::Connection& c, const SeleccionMandatos& s);
// The report's title of a state.
QString TextoEstadoMandato(int estado);

}  // namespace casefiles

class frmLEstadosMandatos : public QDialog {
  Q_OBJECT
  Q_PROPERTY(bool Desactiva MEMBER Desactiva)
 public:
  explicit frmLEstadosMandatos(QWidget* parent = nullptr);

  // The current month, case files 1 to 9999999, the first state.
  void PonDefectos(const QDate& hoy = QDate::currentDate());
  casefiles::SeleccionMandatos Seleccion() const;
  // "&Pantalla" (true) or "&Impresora" (false): true when a report was
  // produced. A database error is shown with its number and ends the run.
  bool Listar(bool pantalla);

  bool Desactiva = true;
  QLineEdit *txtExp0 = nullptr, *txtExp1 = nullptr;
  TnControl::txtFec *Txtfec0 = nullptr, *Txtfec1 = nullptr;
  QComboBox* cmbEstadoMandato = nullptr;
  QPushButton *Cmdaceptar = nullptr, *cmdImprimir = nullptr, *Cmdsalir = nullptr;

  static frmLEstadosMandatos* Abre();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};
