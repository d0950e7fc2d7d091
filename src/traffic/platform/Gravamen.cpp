#include "traffic/platform/Gravamen.h"

#include "foundation/ComunFMatriculacion.h"

namespace MExpGestTrans {

namespace {
QString fija(double importe, double& tipo, double& cuota) {
  tipo = 0;
  cuota = importe;
  return QStringLiteral("S");
}
}  // namespace

QString CalculaGravamen(std::uint8_t provincia, double cilindrada, std::int16_t kw, std::uint8_t edad, double& tipo,
                        double& cuota, bool sinModelo, QString& nota) {
  nota.clear();
  tipo = 8;
  const bool potente = kw > 15;
  switch (ComunF::ComunidadDeProvincia(provincia)) {
    case 1:
    case 3:
    case 6:
      tipo = potente ? 8 : 4;
      break;
    case 2:
      tipo = 4;
      if (edad > 10) {
        if (cilindrada <= 1000) {
          tipo = 0;
          cuota = 0;
        } else if (cilindrada >= 1001 && cilindrada <= 1500) {
          return fija(20, tipo, cuota);
        } else if (cilindrada > 1500 && cilindrada <= 2000) {
          return fija(30, tipo, cuota);
        }
      }
      break;
    case 4:
      tipo = 8;
      nota = QString::fromUtf8("Varios tipos de gravamen.");
      break;
    case 5:
      tipo = 5.5;
      if (edad > 10) {
        if (cilindrada <= 1000) return fija(40, tipo, cuota);
        if (cilindrada >= 1001 && cilindrada <= 1500) return fija(70, tipo, cuota);
        if (cilindrada > 1500 && cilindrada <= 2000) return fija(115, tipo, cuota);
      }
      break;
    case 7:
      tipo = 6;
      // Vehicles above 12 years whose quote has no model pay a fixed quota by
      // power band.
      if (edad > 12 && sinModelo) {
        const double importe = kw <= 59 ? 630 : kw <= 88 ? 1150 : kw <= 118 ? 1560 : kw <= 147 ? 2240 : 3960;
        return fija(importe, tipo, cuota);
      }
      break;
    case 8:
      tipo = potente ? 8 : 5;
      break;
    case 9:
      tipo = 5;
      break;
    case 10:
    case 17:
      tipo = 6;
      break;
    case 11:
      tipo = 8;
      if (edad > 15) {
        if (cilindrada < 1200) return fija(22, tipo, cuota);
        if (cilindrada < 1600) return fija(38, tipo, cuota);
      }
      break;
    case 12:
      tipo = 4;
      nota = QString::fromUtf8(
          "Para vehículos adquiridos en 2008 y 2009 con derecho a la exención provisional. El Gravamen sera 0.5");
      break;
    case 13:
    case 16:
      tipo = 4;
      break;
    case 18:
      tipo = 4;
      nota = QString::fromUtf8("Para residentes el Gravamen es el 2%");
      break;
    default:
      tipo = 8;
      break;
  }
  return QStringLiteral("N");
}

}  // namespace MExpGestTrans
