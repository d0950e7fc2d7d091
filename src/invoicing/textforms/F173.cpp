// Invoice text layout F173: a wide pre-printed form of 65 lines (15 header, a
// body of 43 printed lines, 7 footer); a description longer than 21
// characters wraps onto a second line, which counts as a body line.

#include "collections/Formatfac.h"
#include "invoicing/textforms/Bloques.h"

namespace Formatfac::bloques {

using TextoPlano::Izq;
using TextoPlano::Linea;

namespace {
constexpr int kAncho = 21;

// Where a description is cut for its first line, and where its second line
// starts (1-based; 0 when it has no second line). A description with no
// blank among its first 21 characters is cut at 21 and goes on with the
// 22nd character.
struct Corte {
  int largo = 0, resto = 0;
};
Corte corteF173(const QString& des) {
  const int c = CortePalabra(des, kAncho);
  if (c >= kAncho) return {kAncho, 0};
  if (c == 0) return {kAncho, kAncho + 1};
  return {c, c};
}
}  // namespace

int LineasF173(const Fila& f) { return corteF173(f.txt("Fac_Des")).resto > 0 ? 2 : 1; }

void CabeceraF173(Ejecucion& e, const Fila& f) {
  const QString numero = f.txt("Serie") + "/" + ("0000000" + f.txt("fac_cod")).right(7);
  e.blancas(1);
  e.linea(Linea().blancos(45).tal(Plegado(numero)));
  e.blancas(1);
  e.linea(Linea().blancos(49).tal(Plegado(TextoPlano::FormatoFecha(f.fecha("FecFac")))));
  e.linea(Linea().blancos(40).izq(Plegado(f.txt("Cli_Nom")), 30));
  e.blancas(1);
  e.linea(Linea().blancos(40).izq(Plegado(f.txt("Cli_Dom")), 30).tal(QStringLiteral("   ")).izq(Plegado(f.txt("cli_num")), 5));
  e.linea(Linea().blancos(41).izq(f.txt("cli_pis"), 5).blancos(2).izq(f.txt("Cli_cpo"), 5).blancos(10).izq(
      Plegado(f.txt("Cli_pob")), 30));
  e.linea(Linea().blancos(46).izq(Plegado(f.txt("Cli_pro")), 30));
  e.blancas(1);
  e.linea(Linea().blancos(46).izq(Plegado(TextoPlano::FormatoValor(f.txt("Cli_Nif"), QStringLiteral("####"))), 10));
  e.blancas(4);
}

void LineaF173(Ejecucion& e, const Fila& f) {
  const QString des = f.txt("Fac_Des");
  const Corte c = corteF173(des);
  e.linea(Linea()
              .blancos(4)
              .tal(AjustaTexto(f.txt("fac_can"), 3, QStringLiteral("C")))
              .blancos(2)
              .izq(Plegado(des.left(c.largo)), kAncho)
              .blancos(38)
              .der(ImporteEuros(f.num("TotLin")), 10));
  if (c.resto == c.largo) {
    // The second line starts with the blank the description was cut at.
    e.linea(Linea().blancos(8).tal(Plegado(des.mid(c.resto - 1, 42))));
    e.LineasCuerpo += 1;
  } else if (c.resto > 0) {
    e.linea(Linea().blancos(9).tal(Plegado(des.mid(c.resto - 1, 41))));
    e.LineasCuerpo += 1;
  }
}

void PieF173(Ejecucion& e, const Fila& f, const ValoresPie& v) {
  e.blancas(43 - e.LineasCuerpo);
  e.linea(Linea().blancos(68).der(ImporteEuros(v.TotalBases), 10));
  e.blancas(1);
  e.linea(Linea().blancos(61).tal(FormatoNumeroTexto(v.PorIvaPie)).blancos(2).der(ImporteEuros(v.TotalCuotas), 10));
  e.blancas(1);
  e.linea(Linea().blancos(68).der(ImporteEuros(f.num("TotRec")), 10));
  e.blancas(1);
  e.linea(Linea().blancos(68).der(ImporteEuros(f.num("TotFac")), 10));
}

}  // namespace Formatfac::bloques
