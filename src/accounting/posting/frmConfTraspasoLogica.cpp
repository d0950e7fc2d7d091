#include "accounting/posting/frmConfTraspasoLogica.h"

namespace frmConfTraspaso {

QString FormateaCuenta(const QString& codigo, int nivel, const QString& defecto) {
  const QString c = (!defecto.isEmpty() && codigo.isEmpty()) ? defecto : codigo;
  if (c.isEmpty()) return c;
  const QString resto = QStringLiteral("000000") + c.mid(5);
  const qsizetype n = qMax(0, nivel - 5);
  return c.left(5).leftJustified(5, '0') + resto.right(qMin(n, resto.size()));
}

}  // namespace frmConfTraspaso
