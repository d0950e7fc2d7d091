#include "traffic/documents/ValorColumna.h"

#include "db/Database.h"
#include "foundation/TorRCom.h"

#include <QDateTime>

namespace documentos {

QVariant ValorLeido(const QVariant& v, ClaseColumna clase) {
  using C = ClaseColumna;
  switch (clase) {
    case C::Texto: return TorRCom::TextoNoNulo(v);
    case C::Numero: return TorRCom::NumeroNoNulo(v).toDouble();
    case C::Fecha: {
      const QDateTime f = TorRCom::FechaNoNula(v);
      return f.date().year() <= 1900 ? QVariant(QDate()) : QVariant(f.date());
    }
    case C::FlagSN:
    case C::Flag10: {
      const QString t = TorRCom::TextoNoNulo(v).trimmed().toUpper();
      return t == QLatin1String("S") || t == QLatin1String("1") || t == QLatin1String("-1");
    }
  }
  return {};
}

QVariant ValorGrabado(const QVariant& v, ClaseColumna clase) {
  using C = ClaseColumna;
  switch (clase) {
    case C::Texto: return v.toString();
    case C::Numero: return v.toDouble();
    case C::Fecha: return QDateTime(v.toDate().isValid() ? v.toDate() : db::emptyDate(), QTime(0, 0));
    case C::FlagSN: return v.toBool() ? QStringLiteral("S") : QStringLiteral("N");
    case C::Flag10: return v.toBool() ? 1 : 0;
  }
  return {};
}

void PonLeido(db::Record& leida, const QString& columna, const QVariant& valor) {
  for (auto& [c, v] : leida)
    if (c.compare(columna, Qt::CaseInsensitive) == 0) v = valor;
}

}  // namespace documentos
