#pragma once
// Change of a VAT (or IGIC) rate across companies: the old rate is replaced by
// its successor in the concepts (Conceptos, Conceexp; a negative rate keeps its
// sign) and in the clients' periodic lines (quota and surcharge computed again)
// and pending charges (Lineas, CargosCli) of one company or of a range.
//
// Each company's statements run in one transaction on that company's database
// (the data layer's connection string for it; no credentials of its own): a
// failure rolls that company back, stops the run and names the companies
// already changed. The plain part (ActIva) holds the rate tables and the
// statements; frmActIVA is the window.

#include "db/Database.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ActIva {

// The old rates offered, as the list shows them ("13,5" with a decimal comma).
QStringList TiposIva(bool igic);
// The successor of an old rate; false when the rate is not in the table.
bool Sucesor(const QString& viejo, bool igic, double& nuevo);
// The equivalence surcharge percentage of a rate (0 for a rate without one).
double Recargo(double tipo);
// A rate as SQL number text (point as decimal separator).
QString Numero(double x);
// The statements of one company, in their order. With `anterior` each row
// changed keeps its rate in the previous-rate column (Con_IvaAnt,
// Cexp_IvaAnt, Lin_IvaAnt, Car_IVAAnt) and a row whose previous rate is
// not 0 (NULL counts as 0) is left as it is.
QStringList Sentencias(double viejo, double nuevo, bool conceptos, bool asignados, bool anterior = false);
// Runs statements in their order on the connection (inside the caller's
// transaction); a failing one shows its error window and raises db::Error.
void EjecutaSentencias(db::Connection& c, const QStringList& sentencias);
// Runs them on the connection in one transaction.
void ActualizaTiposEmpresa(db::Connection& c, double viejo, double nuevo, bool conceptos, bool asignados);

// The run over the companies of a range, shared by the rate changes: the
// companies whose database TnEmp<code> is missing on the server are passed
// over; each other one is changed on its own connection (`cadena` of its
// code) in one transaction, `progreso` told its code first; `envuelve`, when
// given, runs each company's unit itself (to hold something over it, or to
// refuse it by raising db::Error). The first failure rolls that company back
// and ends the run.
struct Recorrido {
  QStringList hechas;  // the companies changed, in order
  QString fallida;     // the company that failed; empty when every one was changed
  QString error;       // its error
};
std::vector<std::int32_t> ConBaseDatos(const std::vector<std::int32_t>& codigos, const QString& conexionEmpresas);
Recorrido RecorreEmpresas(const std::vector<std::int32_t>& codigos, const std::function<QString(std::int32_t)>& cadena,
                          const std::function<void(std::int32_t, db::Connection&)>& cambia,
                          const std::function<void(std::int32_t)>& progreso = {},
                          const std::function<void(std::int32_t, const std::function<void()>&)>& envuelve = {});
// The failure of a run: the company not changed and those that were.
QString MensajeFallo(const Recorrido& r);

}  // namespace ActIva

class frmActIVA : public QDialog {
  Q_OBJECT
 public:
  explicit frmActIVA(QWidget* parent = nullptr);

  // Set by the opener before showing the window.
  bool DesdeEmpresa = false;
  bool IGIC = false;

  void CargaTiposIva();
  bool ValidaDatos();
  void ActualizaEmpresas();
  // The connection string of a company's database (the program's own form).
  static QString CadenaConexionEmpresa(std::int32_t codigo);

  // Controls, by their names.
  QLineEdit* txtcampo[2];
  QComboBox* CmbIva;
  QLabel* lblIva;
  double nuevoIva_ = 0;  // the rate lblIva shows
  QCheckBox* ChkConce;
  QCheckBox* chkConAsig;
  QPushButton* Cmdcamb;
  QPushButton* Cmdsalir;
  QLabel* Lblmensa;

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Cmdcamb_Click();
  bool cargado_ = false;
};
