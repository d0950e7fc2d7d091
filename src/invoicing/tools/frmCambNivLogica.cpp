#include "invoicing/tools/frmCambNivLogica.h"

#include <QHash>
#include <array>

namespace CambioNivel {

namespace {

// Trailing blanks do not count, as the engines compare texts.
QString sinBlancosFinales(const QString& v) {
  qsizetype n = v.size();
  while (n > 0 && v[n - 1] == QLatin1Char(' ')) --n;
  return v.left(n);
}

QString significativa(const QString& valor) {
  QString r = sinBlancosFinales(valor).mid(5);
  qsizetype i = 0;
  while (i < r.size() && r[i] == QLatin1Char('0')) ++i;
  return r.mid(i);
}

QString seleccion(const Columna& c) {
  return QString("SELECT DISTINCT %2 FROM %1 WHERE %2 IS NOT NULL AND LEN(%2) > 5").arg(c.tabla, c.columna);
}

}  // namespace

const std::array<Columna, 3>& Columnas() {
  static const std::array<Columna, 3> c{{{"clientes", "Cli_ccta"}, {"conceptos", "con_ctactb"}, {"linfac", "fac_ctaImp"}}};
  return c;
}

QString NuevaCuenta(const QString& valor, int n) {
  const QString v = sinBlancosFinales(valor);
  if (v.size() <= 5) return valor;
  const QString r = significativa(v);
  return v.left(5) + (QString(8, QLatin1Char('0')) + r).right(n - 5);
}

bool Cabe(const QString& valor, int n) {
  return sinBlancosFinales(valor).size() <= 5 || significativa(valor).size() <= n - 5;
}

QStringList NoCaben(db::Connection& c, int n) {
  QStringList l;
  for (const Columna& col : Columnas()) {
    auto rs = c.query(seleccion(col) + QString(" ORDER BY %1").arg(col.columna));
    for (; !rs->eof(); rs->moveNext()) {
      const QString v = rs->value(0).toString();
      if (!Cabe(v, n)) l << QString("%1.%2: %3").arg(col.tabla, col.columna, sinBlancosFinales(v));
    }
  }
  return l;
}

int CambiaNivel(db::Connection& c, int n) {
  int cambiados = 0;
  db::Transaction t(c);
  for (const Columna& col : Columnas()) {
    // Distinct values first, then one update per value: the new value of a
    // value is never itself changed again (the rewrite gives a value that
    // maps to itself), so the order of the updates does not matter.
    QStringList valores;
    auto rs = c.query(seleccion(col));
    for (; !rs->eof(); rs->moveNext()) valores << rs->value(0).toString();
    const QString update = QString("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(col.tabla, col.columna);
    for (const QString& v : valores) {
      if (!Cabe(v, n)) continue;
      const QString nuevo = NuevaCuenta(v, n);
      if (nuevo == sinBlancosFinales(v)) continue;
      c.execute(update, {nuevo, v});
      ++cambiados;
    }
  }
  t.commit();
  return cambiados;
}

QString CuentaConcepto(db::Connection& c, int concepto) {
  auto rs = c.query("SELECT con_ctactb FROM conceptos WHERE con_cod = ?", {concepto});
  return rs->eof() || rs->value(0).isNull() ? QString() : rs->value(0).toString().trimmed();
}

long long ActualizaConcepto(db::Connection& c, int concepto, const QDate& desde, const QDate& hasta) {
  const QString cuenta = CuentaConcepto(c, concepto);
  if (cuenta.isEmpty()) return 0;
  db::Transaction t(c);
  const long long n = c.execute(
      "UPDATE LinFac SET fac_ctaimp = ? WHERE Con_cod = ? AND EXISTS (SELECT 1 FROM CabFac WHERE CabFac.Serie = "
      "LinFac.Serie AND CabFac.Ejer = LinFac.Ejer AND CabFac.Fac_cod = LinFac.Fac_cod AND CabFac.fac_fec BETWEEN ? AND ?)",
      {cuenta, concepto, desde, hasta});
  t.commit();
  return n;
}

}  // namespace CambioNivel
