#pragma once
// The price update of the clients' periodic concepts (table Lineas): raises or
// lowers the base of the lines of a range of clients (of one update class) and
// concepts by a percentage, rounds it (to 1 or 2 decimals, optionally to
// multiples of 5 units of the last decimal, or up to whole units), and then
// recomputes the stored VAT, surcharge and withholding amounts. The four
// updates run in one transaction on the company connection: all or nothing.

#include <QDate>
#include <QString>
#include <cstdint>

namespace ActPvPLineas {

struct Datos {
  std::int32_t cli1 = 1, cli2 = 999999, con1 = 1, con2 = 9999;
  double porcentaje = 0;  // -100 .. 100
  int decimales = 2;      // 0 .. 2
  bool multiplo = false;  // only with decimals above 0
  int tarAct = 0;         // update class of the client (Cli_TarAct, null counts as 0)
  QString periodo;        // one letter, or empty for every periodicity
  QDate alta;             // only lines registered strictly before it; invalid: no limit
};

// The statement of the base prices (values bound in the order p, c1, c2, k1,
// k2, [P], [D]); m and the decimals are the program's own digits.
QString SentenciaBases(const Datos& d);
// Runs the four updates; `retencionCero` is the answer to the withholding
// question (true also updates lines whose withholding is 0). Returns the
// number of bases changed.
long long Actualiza(const Datos& d, bool retencionCero);

}  // namespace ActPvPLineas
