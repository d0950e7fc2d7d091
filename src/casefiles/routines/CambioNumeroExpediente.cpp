#include "casefiles/routines/CambioNumeroExpediente.h"
#include "foundation/ComunF12.h"

#include <limits>

namespace casefiles {

const std::vector<std::pair<QString, QString>>& TablasNumeroExpediente() {
  static const std::vector<std::pair<QString, QString>> t = [] {
    std::vector<std::pair<QString, QString>> v;
    for (const auto& x : ComunF12::TablasConNumeroExpediente()) v.emplace_back(x.tabla, x.columna);
    return v;
  }();
  return t;
}

std::pair<qint64, qint64> RangoBuscado(qint64 inicio, qint64 fin, qint64 primero) {
  const qint64 n = fin - inicio;
  if (primero < inicio && primero + n >= inicio) return {primero, inicio - 1};
  return {primero, primero + n};
}

namespace {

bool existe(db::Connection& c, qint64 numero) {
  return !c.query(QStringLiteral("SELECT Exp_num FROM Expedien WHERE Exp_num = ?"), {numero})->eof();
}

// A number of the range on any table that carries one: a case file, or a
// row a case file under that number would take over.
bool hayEntre(db::Connection& c, qint64 desde, qint64 hasta) {
  for (const auto& [tabla, col] : TablasNumeroExpediente())
    if (!c.query("SELECT " + col + " FROM " + tabla + " WHERE " + col + " BETWEEN ? AND ?", {desde, hasta})->eof())
      return true;
  return false;
}

// Every table: the numbers desde..hasta move by `salto`.
void desplaza(db::Connection& c, qint64 desde, qint64 hasta, qint64 salto) {
  for (const auto& [tabla, col] : TablasNumeroExpediente())
    c.execute("UPDATE " + tabla + " SET " + col + " = " + col + " + ? WHERE " + col + " BETWEEN ? AND ?",
              {salto, desde, hasta});
}

// Above every number that any of the tables holds.
qint64 libreArriba(db::Connection& c, qint64 fin) {
  qint64 m = fin;
  for (const auto& [tabla, col] : TablasNumeroExpediente()) {
    auto rs = c.query("SELECT MAX(" + col + ") FROM " + tabla);
    if (!rs->eof() && !rs->value(0).isNull()) m = std::max(m, rs->value(0).toLongLong());
  }
  return m + 1;
}

ResultadoCambio mueve(db::Connection& c, qint64 inicio, qint64 fin, qint64 primero, bool uno) {
  db::Transaction t(c);
  // One renumbering at a time over the company's case files; what the window
  // checked is read again under that lock.
  c.lockNumbering(QStringLiteral("Expedien"));
  if (!existe(c, inicio) || (!uno && !existe(c, fin))) return ResultadoCambio::OrigenFalta;
  const auto [desde, hasta] = RangoBuscado(inicio, fin, primero);
  if (primero == 0 || (primero >= inicio && primero <= fin) || hayEntre(c, desde, hasta))
    return ResultadoCambio::DestinoOcupado;
  const qint64 n = fin - inicio;
  if (primero + n > std::numeric_limits<std::int32_t>::max())
    throw db::Error(0x80040E14, QStringLiteral("El rango de destino supera el mayor número de expediente."));
  if (primero < inicio && primero + n >= inicio) {
    // Onto its own range: through a free range first.
    const qint64 libre = libreArriba(c, fin);
    if (libre + n > std::numeric_limits<std::int32_t>::max())
      throw db::Error(0x80040E14, QStringLiteral("No queda un rango libre para el cambio de números."));
    desplaza(c, inicio, fin, libre - inicio);
    desplaza(c, libre, libre + n, primero - libre);
  } else {
    desplaza(c, inicio, fin, primero - inicio);
  }
  t.commit();
  return ResultadoCambio::Hecho;
}

}  // namespace

ResultadoCambio CambiaUno(db::Connection& c, qint64 origen, qint64 destino) {
  return mueve(c, origen, origen, destino, true);
}

ResultadoCambio CambiaRango(db::Connection& c, qint64 inicio, qint64 fin, qint64 primero) {
  return mueve(c, inicio, fin, primero, false);
}

}  // namespace casefiles
