#pragma once
// "Listado de Cuadro de Gestión" without its widgets: what each client was
// invoiced in each calendar month of a date range (with or without VAT, all
// states or one, optionally by agent), shown in the grid with month totals or
// printed from this workstation's "LCuaGesFac".

#include "invoicing/listings/FrmlemiLogica.h"
#include "invoicing/listings/MarcoListado.h"

#include <QDate>
#include <QStringList>
#include <array>

namespace listados {

struct PantallaCuaGes {
  std::array<QDate, 2> fec;
  std::array<QString, 2> ser;
  int CmbTip = 0;  // "1 - Todas" ... "5 - Sin Emitir"
  bool chkIva = true;
  bool chkAgrAgente = false;
  std::array<QString, 2> age;
  bool ageEnabled = false;
  QDate TxtFechaListado;
  // The grid's month footers and grand total, as shown.
  std::array<QString, 12> pies;
  QString TxtRes = "0,00";
  int foco = -1;  // the field a failed check names: 1, 2 series, 3, 4 agents, 0 date
};

class FrmLcuaGesLogica {
 public:
  explicit FrmLcuaGesLogica(const QDate& hoy = QDate::currentDate());
  PantallaCuaGes& P() { return p_; }
  static const QStringList& Estados();
  static const QStringList& Meses();  // "Ene" ... "Dic"

  void PonValoresIniciales();
  void ClickAgrAgente();
  bool ValidaCampo(int campo, bool todos);
  // The statement of the table, with its values; into the work table when
  // enTabla. False (after the message) when an agent bound is not a number.
  bool ConsultaMensual(Sentencia& s, bool enTabla);
  // 'I' print and 'P' preview (both open the report viewer), 'V' the grid:
  // the statement is left in Vista for the window to show, with the footers
  // worked out. False when nothing was shown.
  bool HacerListado(char tipo, QWidget* padre = nullptr);
  Sentencia Vista;
  QString Tabla() const { return TablaTrabajo(QStringLiteral("LCuaGesFac")); }

 private:
  void TotalizaRejilla();
  PantallaCuaGes p_;
  QDate hoy_;
};

}  // namespace listados
