// Emission preview rules: see FrmVistaPLogica.h.

#include "invoicing/tools/FrmVistaPLogica.h"

#include <QStringList>

namespace VistaP {

std::vector<int> ColumnasSuma(const QString& lista) {
  std::vector<int> r;
  for (const QString& pieza : (lista + QLatin1Char(',')).split(QLatin1Char(','))) {
    bool ok = false;
    const int n = pieza.trimmed().toInt(&ok);
    if (!ok || n < 0) continue;
    if (r.size() == 30) break;
    r.push_back(n);
  }
  return r;
}

bool ColumnaOculta(int columna, const QString& ocultas) {
  return !ocultas.isEmpty() && ocultas.contains(QString::number(columna));
}

}  // namespace VistaP
