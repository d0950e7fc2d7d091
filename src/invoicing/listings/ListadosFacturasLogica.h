#pragma once
// Three listings of issued invoices without their widgets: the effects of a
// month by collecting bank ("Listado del Control de Efectos", "Efectos",
// "LrelefecSQL.rpt"), the outlay lines ("Listado de Suplidos", "suplid",
// "lsuplidSql.rpt") and the agents' account ("Cuenta de Agentes", "AgeFac",
// "LctaageSql.rpt"), each in this workstation's work table.

#include "invoicing/listings/MarcoListado.h"

#include <QDate>
#include <QStringList>
#include <array>

namespace listados {

// ---- Frmrelefec ---------------------------------------------------------
struct PantallaRelefec {
  QStringList Cmbban;  // the company's banks, both lists
  std::array<int, 2> CmbbanIndice{-1, -1};
  std::array<QString, 2> Txtser;
  std::array<QDate, 2> Txtfec;
  QString foco;
};

class FrmrelefecLogica {
 public:
  explicit FrmrelefecLogica(const QDate& hoy = QDate::currentDate());
  PantallaRelefec& P() { return p_; }
  void Carga();  // the bank lists and the opening values
  void ValoresIniciales();
  bool ValidaRangos(int indice, bool todos);
  // The fill alone; true when the table holds a row.
  bool LlenaEfectos();
  bool ImprimeEfectos(bool preliminar, QWidget* padre = nullptr);
  // "MARZO   2021" of the first date.
  QString Mes() const;
  // The company's street type, street, number, floor and province.
  static QString Direccion();
  QString Tabla() const { return TablaTrabajo(QStringLiteral("Efectos")); }

 private:
  PantallaRelefec p_;
  QDate hoy_;
};

// ---- FrmlsupFac ---------------------------------------------------------
class FrmlsupFacLogica {
 public:
  FrmlsupFacLogica() { ValoresIniciales(); }
  std::array<QDate, 2> Txtfec;
  std::array<QString, 2> Txtfac;
  void ValoresIniciales();
  bool LlenaSuplidos();
  bool ImprimeSuplidos(bool preliminar, QWidget* padre = nullptr);
  QString Tabla() const { return TablaTrabajo(QStringLiteral("suplid")); }
};

// ---- frmlCtaAge ---------------------------------------------------------
class frmlCtaAgeLogica {
 public:
  std::array<QString, 2> txtCli{"1", "999999"};
  bool chkProforma = false;
  QString foco;
  bool ValidaAgentes(int indice, bool todos);
  bool LlenaAgeFac();
  bool ImprimeCuentaAgentes(bool preliminar, QWidget* padre = nullptr);
  QString Tabla() const { return TablaTrabajo(QStringLiteral("AgeFac")); }
};

}  // namespace listados
