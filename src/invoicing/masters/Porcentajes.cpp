#include "invoicing/masters/Porcentajes.h"

namespace Porcentajes {

const std::vector<int>& AñosPorDefecto() {
  static const std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 255, 256, 257};
  return a;
}

bool CreaPorcentajes(db::Connection& c) {
  db::Transaction t(c);
  c.lockNumbering("Porcentajes");
  auto rs = c.query("SELECT COUNT(*) FROM Porcentajes");
  if (!rs->eof() && rs->value(0).toLongLong() > 0) return false;
  for (int a : AñosPorDefecto())
    c.execute(QString::fromUtf8("INSERT INTO Porcentajes (Por_Año, Por_Porcen) VALUES (?, ?)"), {a, 100.0});
  t.commit();
  return true;
}

void Graba(db::Connection& c, int años, double porcentaje) {
  c.execute(QString::fromUtf8("UPDATE Porcentajes SET Por_Porcen = ? WHERE Por_Año = ?"), {porcentaje, años});
}

}  // namespace Porcentajes
