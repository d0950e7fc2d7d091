#pragma once
// Stock movements of stock articles (concepts whose Con_Per is "K"): one row of
// FicMov per line of a client delivery note ("A"), an invoice ("F") or a
// supplier delivery note ("P"); exits for the first two, entries for the last.
// A caller makes a fresh object, sets the fields a member needs, calls that
// member and drops the object. Statements run on the open company's database;
// a failing write shows the error window with the statement and is raised.

#include <QDate>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

class ClsControlStock {
 public:
  std::int16_t Ejer = 0;
  QString Serie;
  std::int32_t Numero = 0;
  std::int32_t ConCod = 0;
  std::int32_t Lin = 0;  // 0: the whole document where a member allows it
  double Ent = 0;        // kept for callers; no member reads it
  double Sal = 0;        // kept for callers; no member reads it
  double Uds = 0;
  double Min = 0;        // kept for callers; no member reads it
  double Max = 0;        // kept for callers; no member reads it
  QVariant Fec;          // date of the document
  QString Tipo;          // "A", "F" or "P"
  QString Accion;        // "A" add, "M" modify, "B" delete
  // Whether ConCod keeps stock, when the caller has read it (ConStock) for
  // its run; empty: GestionaStock reads it.
  std::optional<bool> EsDeStock;

  // Applies Accion to the movement row of the line.
  void GestionaStock();
  // Whether the concept exists and is stock-controlled.
  bool ConStock(std::int32_t Conce);
  // Entries minus exits of the concept over every year; 0 when not stock-controlled.
  double DameStock(std::int32_t Conce);
  // No effect; kept in the interface.
  void BorraRangos();
  // SQL text of the stock summary per concept for the period: Conce "T" every
  // stock article, "*" those at or under their minimum, or a concept code.
  QString DameMovimientos(const QDate& FecIni, const QDate& FecFin, const QString& Conce);
  // SQL text of the movements of one concept in the period, by document.
  QString DameMovimientosConce(const QDate& FecIni, const QDate& FecFin, const QString& Conce);
  // Whether a line of this concept may be added ("A"), changed ("M") or
  // deleted (other) on an invoice from a delivery note or a case file; an
  // empty action refuses silently, any other shows the refusal.
  bool MantenimientoLineas(std::int32_t Conce, const QString& Accion, bool VDAlb, bool VDExp);
  // Deletes every movement row of the document, whatever its concept.
  void BorraStock();

  // The refusal MantenimientoLineas shows.
  static QString TextoRefusa(const QString& accion, bool VDAlb);
  // The FicMov column that holds the document number of a movement kind.
  static QString ColumnaNumero(const QString& tipo);

 private:
  bool ExisteMovimiento();
  QString columnaNumero() const { return ColumnaNumero(Tipo); }
  void ejecuta(const QString& sql, const QVariantList& params);
};
