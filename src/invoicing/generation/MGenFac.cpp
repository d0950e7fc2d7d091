#include "invoicing/generation/MGenFac.h"

namespace MGenFac {

namespace {
// Day `dia` of the month of `d`, or that month's last day when it has none.
QDate DiaDelMes(const QDate& d, int dia) {
  return QDate(d.year(), d.month(), std::min(dia, d.daysInMonth()));
}
}  // namespace

QDate CalculaVencimiento(int pago, int aplaza, const QDate& fecha) {
  if (pago == 33 && aplaza == 0) return QDate(1980, 1, 1);
  const bool diaPago = pago > 0 && pago < 32;
  if (!diaPago && aplaza <= 0) return QDate();
  QDate d = fecha;
  if (aplaza > 0) d = d.addDays(aplaza);
  if (diaPago) {
    if (pago < d.day()) {
      const QDate siguiente = QDate(d.year(), d.month(), 1).addMonths(1);
      d = DiaDelMes(siguiente, pago);
    } else {
      d = DiaDelMes(d, pago);
    }
  }
  return d;
}

QDate CalculaVencimiento(db::Connection& c, std::int32_t cliente, const QDate& fecha) {
  auto rs = c.query("SELECT Cli_pago, cli_aplaza FROM Clientes WHERE cli_cod = ?", {cliente});
  if (rs->eof()) return CalculaVencimiento(0, 0, fecha);
  return CalculaVencimiento(rs->value(0).toInt(), rs->value(1).toInt(), fecha);
}

QString CuentaConcepto(db::Connection& c, std::int32_t concepto) {
  auto rs = c.query("SELECT Con_CtaCtb FROM Conceptos WHERE Con_cod = ?", {concepto});
  if (rs->eof()) return QStringLiteral("0");
  const QString cuenta = rs->value(0).toString();
  return cuenta.isEmpty() ? QStringLiteral("0") : cuenta;
}

}  // namespace MGenFac
