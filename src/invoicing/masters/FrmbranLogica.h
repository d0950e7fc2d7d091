#pragma once
// Deletion by range of invoices (CabFac), client delivery notes or quotes
// (CabAlb), supplier delivery notes (CabAlbP) or case files (expedien), with
// the rows that hang on them. The documents whose number and date fall in the
// range (and, for invoices, whose series falls between the two series, "00"
// to "ZZ" meaning every series) are the selection; every dependent statement
// refers to exactly that set. The whole sequence runs in one transaction on
// the open company connection: it is all deleted or nothing is. It holds the
// selected headers first, so a line another workstation saves meanwhile is
// either deleted with its document or refused.

#include <QDate>
#include <QString>
#include <cstdint>

namespace Frmbran {

struct Rango {
  QString Tabla;   // "CabFac", "CabAlb", "CabAlbP", "expedien" (any case)
  QString Tipo;    // "A" or "P" for CabAlb / CabAlbP
  std::int64_t cod1 = 1, cod2 = 999999;
  QDate fec1, fec2;  // invalid: the earliest date
  QString ser1 = QStringLiteral("00"), ser2 = QStringLiteral("ZZ");
};

// The default range: numbers 1 to 999999, series "00" to "ZZ", the first and
// last day of the computer's current month in the working year.
Rango RangoInicial(const QDate& hoy, int ejercicio);

// Captions and labels by table and kind.
QString Titulo(const QString& tabla, const QString& ejercicio);
QString EtiquetaInicial(const QString& tipo);  // label 0
QString EtiquetaFinal(const QString& tipo);    // label 1

// Runs the table's sequence in one transaction. Unknown tables do nothing.
void BorraRango(const Rango& r);

// Gives the client charges billed by the lines of the selected invoices back
// their previous state (run on the caller's open transaction).
void RestauraCargos(const Rango& r);

}  // namespace Frmbran
