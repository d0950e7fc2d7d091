// Invoice ticket layouts F55 (40 characters a line) and F699 (about 30): the
// company centred, date and number, one line per row, a short column of
// totals, three comment lines of the ticket settings and the paper fed out.

#include "collections/Formatfac.h"
#include "foundation/TorRCom.h"
#include "invoicing/textforms/Bloques.h"

#include <cmath>

namespace Formatfac::bloques {

using TextoPlano::Linea;

namespace {
bool estrecho(const Ejecucion& e) { return e.codigo == QLatin1String("F699"); }
int ancho(const Ejecucion& e) { return estrecho(e) ? 30 : 40; }
QString regla(const Ejecucion& e) { return QString(estrecho(e) ? 32 : 40, '-'); }
QString total(const Ejecucion& e, const QString& tipo, double importe, const QString& tasa) {
  return estrecho(e) ? Emitir::LineaTotalTicketBis(tipo, importe, tasa) : Emitir::LineaTotalTicket(tipo, importe, tasa);
}
}  // namespace

void CabeceraF55(Ejecucion& e, const Fila& f) {
  const QString numero = NumeroSerie(f);
  const DatosEmpresa& emp = e.empresa();
  const int w = ancho(e);
  e.linea(Emitir::CentraTexto(emp.nom, w), true);
  e.linea(Emitir::CentraTexto("N.I.F.: " + emp.cif, w), true);
  e.linea(Emitir::CentraTexto(emp.sig + " " + emp.dir + " " + emp.num, w), true);
  e.linea(Emitir::CentraTexto((emp.cpos + " " + emp.pob).trimmed(), w), true);
  e.linea(Emitir::CentraTexto("TELEFONO: " + emp.tel, w), true);
  const QString fecha = TextoPlano::FormatoFecha(f.fecha("FecFac"));
  if (estrecho(e)) {
    e.linea("FECHA: " + fecha);
    e.linea("DUDEREA: " + numero);
  } else {
    e.linea("FECHA: " + fecha + "  DUDEREA: " + numero);
  }
  e.linea(regla(e), true);
}

void LineaF55(Ejecucion& e, const Fila& f) {
  const bool conIva = e.ajustes.chkIva != 0;
  const auto cantidad = std::int32_t(std::nearbyint(f.num("fac_can")));
  const int iva = int(std::nearbyint(f.num("fac_iva")));
  e.linea(estrecho(e) ? Emitir::LineaTicketBis(f.txt("Fac_Des"), cantidad, f.num("TotLin"), iva, conIva)
                      : Emitir::LineaTicket(f.txt("Fac_Des"), cantidad, f.num("TotLin"), iva, conIva));
}

void PieF55(Ejecucion& e, const Fila& f, const ValoresPie& v) {
  const QString otra = QStringLiteral("18");
  const double dto = f.num("totdto");
  const bool conDto = dto > 0;
  e.linea(regla(e));
  if (e.ajustes.chkIva == 1) {
    e.linea(total(e, QStringLiteral("B"), conDto ? v.TotalBases + dto : v.TotalBases, otra));
    if (conDto) e.linea(total(e, QStringLiteral("D"), dto, otra));
    e.linea(total(e, QStringLiteral("I"), v.TotalCuotas, v.PorIvaPie));
  } else if (conDto) {
    e.linea(total(e, QStringLiteral("B"), f.num("TotFac") + dto, otra));
    e.linea(total(e, QStringLiteral("D"), dto, otra));
  }
  e.linea(total(e, QStringLiteral("T"), f.num("TotFac"), otra));
  e.blancas(1);
  for (const QString& c : {e.ajustes.Com1, e.ajustes.Com2, e.ajustes.Com3}) e.linea(Emitir::CentraTexto(c, ancho(e)));
  e.blancas(6);
}

}  // namespace Formatfac::bloques
