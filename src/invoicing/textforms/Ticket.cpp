// Ticket lines of the ticket layouts.

#include "collections/Formatfac.h"
#include "invoicing/textforms/FormatfacTexto.h"
#include "output/TextoPlano.h"

#include <cmath>
#include <stdexcept>

namespace Emitir {

using TextoPlano::Der;
using TextoPlano::Izq;

QString CentraTexto(const QString& texto, int ancho) {
  const QString t = texto.trimmed();
  const int largo = int(qMin<qsizetype>(t.size(), ancho));
  if (largo < ancho) return QString((ancho - largo) / 2, ' ') + t;
  return texto;
}

namespace {

QString lineaTicket(const QString& descripcion, std::int32_t cantidad, double importe, int iva, bool conIva,
                    int ancho) {
  const double aImprimir = conIva ? importe : importe + std::floor(importe * iva / 100.0);
  return " " + Izq(descripcion.trimmed(), ancho) + "  " +
         Der(TextoPlano::Formato(cantidad, QStringLiteral("###")), 3) + " " +
         Der(Formatfac::FormatoImporte(aImprimir, QStringLiteral("E")), 8);
}

QString lineaTotal(const QString& tipo, double importe, const QString& tasa, int margen) {
  const QString k = tipo.toUpper();
  QString rotulo, mascara = QStringLiteral("###,##0.00");
  if (k == QLatin1String("B")) rotulo = QStringLiteral("Base");
  else if (k == QLatin1String("D")) rotulo = QStringLiteral("Dto.");
  else if (k == QLatin1String("E")) {
    rotulo = QStringLiteral("Euros");
    mascara = QStringLiteral("##,##0.00");
  } else if (k == QLatin1String("T")) rotulo = QStringLiteral("Total");
  else if (k == QLatin1String("I")) {
    if (tasa == QLatin1String("VAR")) {
      rotulo = QStringLiteral("IVA Var");
    } else {
      QString s = tasa.trimmed();
      s.replace(',', '.');
      bool ok = false;
      const double d = s.toDouble(&ok);
      const double r = std::nearbyint(d);  // halves to even
      if (!ok || r < 0 || r > 255) throw std::invalid_argument("Tipo de IVA no válido: " + tasa.toStdString());
      rotulo = "IVA " + Der(TextoPlano::Formato(r, QStringLiteral("##")), 2) + "%";
    }
  }
  return QString(margen, ' ') + rotulo + QString(qMax(0, 12 - int(rotulo.size())), ' ') +
         Der(TextoPlano::Formato(importe, mascara), 8);
}

}  // namespace

QString LineaTicket(const QString& d, std::int32_t c, double i, int iva, bool conIva) {
  return lineaTicket(d, c, i, iva, conIva, 24);
}
QString LineaTicketBis(const QString& d, std::int32_t c, double i, int iva, bool conIva) {
  return lineaTicket(d, c, i, iva, conIva, 17);
}
QString LineaTotalTicket(const QString& tipo, double importe, const QString& tasa) {
  return lineaTotal(tipo, importe, tasa, 15);
}
QString LineaTotalTicketBis(const QString& tipo, double importe, const QString& tasa) {
  return lineaTotal(tipo, importe, tasa, 1);
}

}  // namespace Emitir
