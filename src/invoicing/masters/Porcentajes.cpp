#include "invoicing/masters/Porcentajes.h"

#include "db/RecordSave.h"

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

QString Graba(db::Connection& c, int años, double porcentaje, std::optional<double> leido) {
  const QString columna = QStringLiteral("Por_Porcen");
  const db::RecordSave r = db::saveRecord(c, {QStringLiteral("Porcentajes"), QString::fromUtf8("Por_Año = ?"), {años}},
                                          leido ? db::Record{{columna, *leido}} : db::Record{}, {{columna, porcentaje}});
  const QString fila = QString::fromUtf8("El porcentaje de ") + QString::number(años) + QString::fromUtf8(" años");
  if (r.outcome == db::RecordSave::Missing)
    return fila + QString::fromUtf8(" ya no existe: se ha borrado desde otro puesto.\n\nNo se ha grabado nada.");
  if (r.outcome == db::RecordSave::Conflict)
    return db::textoModificadoPorOtro(fila, {QStringLiteral("Porcentaje a Aplicar")});
  return {};
}

}  // namespace Porcentajes
