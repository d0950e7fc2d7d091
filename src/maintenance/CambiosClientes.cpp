#include "maintenance/CambiosClientes.h"

#include <optional>

namespace CambiosClientes {

QStringList SeriesDeClientes(db::Connection& empresa) {
  QStringList r;
  for (auto rs = empresa.query(QStringLiteral("SELECT Cli_ser FROM clientes GROUP BY Cli_Ser ORDER BY Cli_Ser"));
       !rs->eof(); rs->moveNext()) {
    const QVariant v = rs->value(0);
    r << (v.isNull() ? QString() : v.toString());
  }
  return r;
}

long long CambiaSerie(db::Connection& empresa, const QString& antigua, const QString& nueva) {
  return empresa.execute(QStringLiteral("UPDATE Clientes SET Cli_Ser = ? WHERE Cli_Ser = ?"), {nueva, antigua});
}

std::optional<double> Porcentaje(const QString& texto) {
  QString t = texto.trimmed();
  const qsizetype coma = t.indexOf(',');
  if (coma >= 0) t[coma] = '.';
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok) return std::nullopt;
  return v;
}

long long CambiaRetencion(db::Connection& empresa, double antigua, double nueva) {
  return empresa.execute(QStringLiteral("UPDATE clientes SET cli_ret = ? WHERE cli_ret = ?"), {nueva, antigua});
}

QString MensajeSerieActualizada() { return QStringLiteral("     Serie Actualizada."); }
QString MensajeRetencionCambiada() {
  return QStringLiteral("Cambio de porcentaje de realizado correctamente.");
}

}  // namespace CambiosClientes
