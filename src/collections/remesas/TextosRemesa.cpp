#include "collections/remesas/TextosRemesa.h"
#include "db/Importes.h"

#include "foundation/TorRCom.h"

#include <cmath>

namespace remesas {

QString Ajusta(const QString& texto, int n) { return texto.leftJustified(n, QLatin1Char(' '), true); }

QString TextoCentimos(double euros) {
  const long long c = db::importes::centimos(euros);
  return QString::number(c < 0 ? -c : c).rightJustified(10, QLatin1Char('0'));
}

QString ExpandeCuenta(const QString& cuenta) {
  if (cuenta.size() >= 12) return cuenta.right(12);
  return cuenta.left(2) + QString(12 - cuenta.size(), QLatin1Char('0')) + cuenta.mid(2);
}

QString TextoCantidad(double cantidad) {
  if (cantidad == std::floor(cantidad) && std::fabs(cantidad) < 1e15)
    return QString::number(static_cast<long long>(cantidad)).rightJustified(7);
  QString t = QString::number(cantidad, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(','));
  return t.right(7);
}

double LeeCantidad(const QString& texto) {
  QString t = texto.trimmed();
  t.replace(QLatin1Char('.'), QString()).replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = t.toDouble(&ok);
  return ok ? v : 0;
}

QString ImporteEs(double importe) {
  const double r = TorRCom::Redondea(importe, 2);
  const long long centimos = db::importes::centimos(std::fabs(r));
  QString entero = QString::number(centimos / 100);
  for (int i = entero.size() - 3; i > 0; i -= 3) entero.insert(i, QLatin1Char('.'));
  const QString texto = entero + QLatin1Char(',') + QString::number(centimos % 100).rightJustified(2, QLatin1Char('0'));
  return r < 0 && centimos != 0 ? QLatin1Char('-') + texto : texto;
}

QString ReferenciaFactura(std::int32_t numero, const QDate& fecha) {
  return QStringLiteral("FRA NUM.- ") + QString::number(numero).rightJustified(10) + QStringLiteral("   Fecha: ") +
         fecha.toString(QStringLiteral("dd/MM/yyyy"));
}

namespace {
// An amount in its 10 places of a text line.
QString Importe10(double importe) { return ImporteEs(importe).rightJustified(10).right(10); }
}  // namespace

QString LineaConcepto(const QString& cantidad, const QString& descripcion, double importe) {
  const double total = TorRCom::Redondea(LeeCantidad(cantidad) * importe, 2);
  return cantidad.trimmed().rightJustified(7) + QLatin1Char(' ') + Ajusta(descripcion, 21) + QLatin1Char(' ') +
         Importe10(total);
}

QString LineaRetencion(double retencion) {
  return QStringLiteral("Total Retenciones") + QString(13, QLatin1Char('.')) + Importe10(retencion);
}

QString LineaBaseIva(double base) {
  return QStringLiteral("Total Base I.V.A") + QString(14, QLatin1Char('.')) + Importe10(base);
}

QString LineaIva(const QString& porIva, double cuota) {
  // A rate of three characters ("VAR", several rates) takes the last dot of
  // the label, so no letter of it is lost and the line keeps its 40 places.
  const QString tipo = porIva.trimmed();
  const QString rotulo = tipo.size() >= 3 ? QStringLiteral("I.V.A..") + tipo.right(3)
                                          : QStringLiteral("I.V.A...") + tipo.rightJustified(2);
  return rotulo + QLatin1Char('%') + QString(19, QLatin1Char('.')) + Importe10(cuota);
}

QString RegistroOpcional(const QString& codigo, const QString& pre, const QString& cli, const QString& l1,
                         const QString& l2, const QString& l3) {
  return codigo + pre + cli + l1 + l2 + l3 + QString(13, QLatin1Char(' ')) + QLatin1Char('.');
}

QString Presentador(const QString& cif, const QString& sufijo) {
  return cif.trimmed().rightJustified(9, QLatin1Char('0')).right(9) + sufijo;
}

QString NombreDeudor(const QString& nombre, const QString& nif) {
  return Ajusta(nombre, 30) + nif.trimmed().rightJustified(9, QLatin1Char('0')).right(9) + QLatin1Char(' ');
}

QString ReferenciaDeudor(const QString& cliSop, std::int32_t codigo, bool* valido) {
  const QString s = cliSop.trimmed();
  bool ok = true;
  long long n = 0;
  if (!s.isEmpty()) {
    n = s.toLongLong(&ok);
    if (!ok) {
      // A text such as "1.5" still reads as a number, as it always did.
      const double d = s.toDouble(&ok);
      n = ok ? static_cast<long long>(d) : 0;
    }
  }
  if (valido) *valido = ok;
  if (!ok || n == 0) n = codigo;
  return QString::number(n).rightJustified(12, QLatin1Char('0')).right(12);
}

QString LineaDireccionEmpresa(const QString& sig, const QString& dom, const QString& num, const QString& cpo,
                              const QString& pob) {
  const QString via = (sig.trimmed() + QLatin1Char(' ') + dom.trimmed()).trimmed();
  const QString calle = (via.size() < 20 ? via : via.left(19)) + QLatin1Char('-') + num;
  return Ajusta(calle, 23) + QLatin1Char(' ') + Ajusta(cpo, 5) + QLatin1Char(' ') + Ajusta(pob, 10);
}

}  // namespace remesas
