#pragma once
// The remittance in preparation (table soporte) from the invoicing side,
// without widgets: marking its entries by ranges ("Marcar apuntes del
// soporte por rangos"), its listing over this workstation's "ListSop"
// ("LrelsopSQL15.rpt") and the two options of a cuaderno 32 file.

#include "invoicing/listings/MarcoListado.h"

#include <QDate>
#include <QStringList>
#include <array>

namespace listados {

// ---- FrmSopRan ----------------------------------------------------------
struct PantallaSopRan {
  int CmbMar = -1;  // -1: no mark chosen
  QStringList Cmbbanco;
  int CmbbancoIndice = -1;
  QString Txtser1, Txtser2, Tcli1, Tcli2;
  QString Txtcod1, Txtcod2;
  QDate Txtfec1, Txtfec2;
  QString foco;
};

class FrmSopRanLogica {
 public:
  // Reads the company's banks with a numeric entity code.
  FrmSopRanLogica();
  PantallaSopRan& P() { return p_; }
  static const QStringList& Marcas();

  void ValoresIniciales();
  // Field 1 to 4 (series from, to, client from, to), or every field and the
  // mark with `todos`.
  bool ValidaRangos(int campo, bool todos);
  // Writes the mark and the chosen bank on every entry inside the ranges, in
  // one statement; returns the entries marked. IndiceMarca takes the mark.
  int MarcaApuntes();
  // 10 until a marking succeeds, then the index of the mark set.
  std::int16_t IndiceMarca = 10;

 private:
  PantallaSopRan p_;
};

// ---- Frmrelsop ----------------------------------------------------------
class FrmrelsopLogica {
 public:
  FrmrelsopLogica() { ValoresIniciales(); }
  bool ChkLin = true, ChkOrd = true, ChkIban = true;
  bool ChkIbanHabilitado = true;
  void ValoresIniciales();
  void MarcaLineas(bool detalle);
  // Builds the table: one row per prepared receipt, or one totals line.
  void CreaListSop(bool detalle);
  // "MARZO - 2021" of the latest receipt date of the table; empty without one.
  QString MesDelSoporte();
  bool ImprimeListado(bool preliminar, QWidget* padre = nullptr);
  QString Tabla() const { return TablaTrabajo(QStringLiteral("ListSop")); }
  QString Orden() const;
};

// ---- FrmOp32 ------------------------------------------------------------
struct FrmOp32Logica {
  static const QStringList& Gastos();
  std::int16_t NOrd = 1;
  QString Cgas = QStringLiteral("0");
  // "&Aceptar" (or Enter on the clause): the number typed and the clause
  // chosen. An empty or unreadable number keeps 1.
  void Acepta(const QString& TxtOrd, int Cmbgas);
  // The number as the file's header writes it: four digits ("0012").
  QString OrdenFichero() const { return QString("%1").arg(NOrd, 4, 10, QChar('0')); }
};

}  // namespace listados
