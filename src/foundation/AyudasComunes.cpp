#include "foundation/AyudasComunes.h"

#include "db/Database.h"
#include "seam/MessageSeam.h"

#include <QAbstractItemModel>

namespace ComunF {

QString MascaraNumero(std::uint8_t enteros, std::uint8_t decimales) {
  QString m = QStringLiteral("0");
  for (int i = 2; i <= enteros; ++i) {
    if ((i - 1) % 3 == 0) m.prepend(',');
    m.prepend('#');
  }
  return m + '.' + QString(decimales, '0');
}

TorRCom::Vector PartirTexto(const QString& texto, std::uint8_t ancho) {
  TorRCom::Vector lineas;
  QString s = texto;
  const int w = ancho;
  if (!s.trimmed().isEmpty()) {
    int piezas = 0;
    while (s.contains('\r') || s.size() > w) {
      if (piezas == 255) throw TorRCom::Error(6, QStringLiteral("Overflow"));
      ++piezas;
      if (piezas == 254) {
        // Called inside the delivery-note imports' and the periodic
        // invoicing's units of work: told once they have ended.
        const QString texto = QStringLiteral("en parseo con bucle sin salida ") + s;
        db::afterWriteUnits([texto] { seam::message(texto, 64); });
      }
      const QString cabeza = s.left(w);
      const int r = s.indexOf('\r') + 1;  // 1-based, 0 none
      if (r > 0 && r <= w) {
        TorRCom::AnadeAVector(lineas, cabeza.left(r - 1));
        // The carriage return and the line feed after it; a carriage return
        // alone takes no character of the next line with it.
        const int corte = r < s.size() && s[r] == '\n' ? r + 1 : r;
        s = s.mid(corte);
      } else {
        int b = cabeza.lastIndexOf(' ') + 1;
        if (b == 0) b = w;
        TorRCom::AnadeAVector(lineas, cabeza.left(b));
        s = s.mid(b);
      }
    }
  }
  TorRCom::AnadeAVector(lineas, s);
  return lineas;
}

QString QuitaApostrofes(const QString& texto) {
  QString r = texto;
  r.replace('\'', ' ');
  return r;
}

bool VectorVacio(const QAbstractItemModel* datos) { return !datos || datos->rowCount() - 1 < 0; }

QString FuncionVacia() { return QString(); }

}  // namespace ComunF

namespace Mutilidades {

void ColoresAplicacion(const QString& codigo, double& rojo, double& verde, double& azul, double& pasoRojo,
                       double& pasoVerde, double& pasoAzul) {
  struct Preset {
    const char* codigo;
    double r, g, b, dr, dg, db;
  };
  static const Preset presets[] = {
      {"A", 206, 227, 198, 0.098, 0.0549, 0.109},
      {"T", 254, 220, 148, 0.0109, 0.121, 0.019},
      {"M", 185, 216, 253, 0.231, 0.13, 0.0078},
      {"O", 201, 222, 222, 0.113, 0.07, 0.07},
  };
  Preset p{"", 156, 201, 187, 0.3, 0.16, 0.21};
  for (const Preset& c : presets)
    if (codigo == QLatin1String(c.codigo)) p = c;
  rojo = p.r;
  verde = p.g;
  azul = p.b;
  pasoRojo = p.dr;
  pasoVerde = p.dg;
  pasoAzul = p.db;
}

}  // namespace Mutilidades
