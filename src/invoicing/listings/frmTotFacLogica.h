#pragma once
// The invoiced-totals listing ("Total Dudereado") without its widgets: the
// list kind and options, the checks of its ranges, and the five fills of this
// workstation's "ListTotFac" / "ListTotFacF" (by concept; concept with its
// client lines; by client and concept; the lines of every invoice per client;
// the calendar quarters per tax number above a threshold), then the report.

#include "invoicing/listings/MarcoListado.h"

#include <QDate>
#include <array>

namespace listados {

struct PantallaTotFac {
  int optListado = 0;  // 0 "Por &Conceptos", 1 "Por C&lientes"
  bool chkDesCon = false, chkDesConVisible = true;
  bool chkTot = false, chkTotVisible = false;
  bool chkDesFac = false, chkDesFacVisible = false;
  bool chkTotalizar = false, chkTotalizarVisible = false;
  bool chkImportes = false;
  std::array<QString, 2> cli, con, age, ser;
  std::array<QDate, 2> fec;
  QString txtImp;
  bool txtImpVisible = false;
  // The field a failed check leaves the focus on: the numbers of ValidaCampo.
  int foco = -1;
};

class frmTotFacLogica {
 public:
  explicit frmTotFacLogica(const QDate& hoy = QDate::currentDate());
  PantallaTotFac& P() { return p_; }

  void PonValoresIniciales();
  // Rule A (list kind i chosen), B ("Sólo Totales"), C ("Desglose de zerorivu").
  void ClickOpcion(int i);
  void ClickTot();
  void ClickDesFac();

  // One field (0, 1 clients, 2, 3 concepts, 5 dates, 6, 7 series) or, with
  // todos, every field in that order. False after its message; P().foco
  // names the field.
  bool ValidaCampo(int campo, bool todos);
  // Enter in an agent field: the picker when it is empty or not a number.
  bool ValidaAgente(int i);

  // The listing: checks, the fill, the report; the opening values come back
  // after the fill ran (data or none). False when nothing was printed.
  bool HacerListado(bool preliminar, QWidget* padre = nullptr);

  QString Tabla() const;    // the table the current options fill
  QString Informe() const;  // and its report file

  // The fills, exposed for the tests; true when the table holds a row
  // ("No existen datos en la condición especificada." otherwise).
  struct Seleccion {
    std::array<std::int32_t, 2> cli{}, con{}, age{};
    std::array<QDate, 2> fec;
    std::array<QString, 2> ser;
    double umbral = 0;
  };
  bool TotalesPorConcepto(const Seleccion& s);
  bool DesgloseConceptoCliente(const Seleccion& s);
  bool TotalesPorClienteConcepto(const Seleccion& s);
  bool DesgloseZerorivuCliente(const Seleccion& s);
  bool TotalesTrimestrales(const Seleccion& s);

 private:
  bool Lee(Seleccion& s);
  bool HayFilas(const QString& tabla);
  PantallaTotFac p_;
  QDate hoy_;
};

}  // namespace listados
