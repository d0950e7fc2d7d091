#include "invoicing/generation/EstadoAlbaran.h"

#include <QList>
#include <QPair>

namespace EstadoAlbaran {

QString TextoEstado(const QString& tipo, int estado) {
  switch (estado) {
    case Pendiente:
      return tipo.trimmed().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0 ? QStringLiteral("SIN DUDEREAR")
                                                                                 : QStringLiteral("PENDIENTE");
    case Dudereado: return QStringLiteral("DUDEREADO");
    case Rechazado: return QStringLiteral("RECHAZADO");
    case EnAlbaran: return QStringLiteral("EN ALBARAN");
    default: return QStringLiteral("PENDIENTE");
  }
}

QString TituloNumero(int estado) {
  if (estado == Dudereado) return QStringLiteral("Núm. Duderea");
  if (estado == EnAlbaran) return QStringLiteral("Num. Albarán");
  return QStringLiteral("Número");
}

std::optional<QString> EtiquetaTipoVenta(const QString& codigo) {
  static const QList<QPair<QString, QString>> etiquetas = {
      {"E", "Entrega  Intrac.- C59-303 y 349"},
      {"M", "Ent. Intrac. posterior importación exenta"},
      {"H", "Ent. Intrac. Post. importación exenta efec. Repres legal"},
      {"T", "Operación Triangular - 349"},
      {"S", "Pre. servicio UE - C59-303 y 349"},
      {"X", "Exportaciones - C60 - 303"},
      {"Z", "Op. No sujeta - C61-303"},
      {"I", "Op. sujeta - No exenta - Inv. Suj. Pasivo"},
      {"O", "Op. asimiladas a las exportaciones"},
      {"R", "Régimenes aduaneros y fiscales"},
      {"F", "Otros / Zonas francas y depósitos"},
  };
  const QString c = codigo.trimmed();
  if (c.isEmpty()) return QStringLiteral("Operación Normal");
  for (const auto& e : etiquetas)
    if (e.first == c) return e.second;
  return std::nullopt;
}

std::int32_t SiguienteNumero(db::Connection& c, const QString& tipo, int ejer) {
  auto rs = c.query("SELECT MAX(Alb_Cod) FROM CabAlb WHERE Alb_Tipo = ? AND Ejer = ?", {tipo, ejer});
  return (rs->eof() || rs->value(0).isNull()) ? 1 : rs->value(0).toInt() + 1;
}

}  // namespace EstadoAlbaran
