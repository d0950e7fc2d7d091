#include "collections/Formatfac.h"

#include "foundation/TorRCom.h"

#include <QRegularExpression>
#include <cmath>

namespace Formatfac {

QString FormatoMiles(double valor, int decimales) {
  const double r = TorRCom::Redondea(valor, std::uint8_t(decimales));
  const bool negativo = r < 0;
  QString digitos = QString::number(std::fabs(r), 'f', decimales);
  QString entera = digitos, fraccion;
  if (decimales > 0) {
    const qsizetype p = digitos.indexOf('.');
    entera = digitos.left(p);
    fraccion = digitos.mid(p + 1);
  }
  QString conMiles;
  for (qsizetype i = 0; i < entera.size(); ++i) {
    if (i > 0 && (entera.size() - i) % 3 == 0) conMiles += '.';
    conMiles += entera.at(i);
  }
  QString s = conMiles;
  if (decimales > 0) s += ',' + fraccion;
  if (negativo && s.contains(QRegularExpression("[1-9]"))) s.prepend('-');
  return s;
}

QString FormatoImporte(double importe, const QString& moneda) {
  if (importe == 0) return {};
  return FormatoMiles(importe, moneda.compare(QLatin1String("E"), Qt::CaseInsensitive) == 0 ? 2 : 0);
}

}  // namespace Formatfac
