// Invoice text layout F4: a pre-printed continuous form, 22 header lines, a
// body of 16 lines and 10 footer lines; outlays in a column of their own.

#include "collections/Formatfac.h"
#include "invoicing/textforms/Bloques.h"

namespace Formatfac::bloques {

using TextoPlano::Der;
using TextoPlano::Izq;
using TextoPlano::Linea;

void CabeceraF4(Ejecucion& e, const Fila& f) {
  e.blancas(5);
  e.linea(Linea().blancos(50).tal(TextoPlano::FormatoFecha(f.fecha("FecFac"))));
  e.blancas(5);
  e.linea(Linea().blancos(45).izq(f.txt("Cli_Nom"), 30), true);
  e.linea(Linea().blancos(45).izq(f.txt("cli_sig") + " " + f.txt("Cli_Dom") + " " + f.txt("cli_num") + " " +
                                      f.txt("cli_pis"),
                                  30),
          true);
  e.linea(Linea().blancos(45).izq(f.txt("Cli_cpo") + " - " + f.txt("Cli_pob"), 30), true);
  e.linea(Linea().blancos(45).izq(f.txt("Cli_pro"), 30), true);
  e.blancas(3);
  const QString numero = f.txt("Serie") + "/" + ("0000000" + f.txt("fac_cod")).right(7);
  e.linea(Linea().blancos(25).tal(numero).blancos(10).tal(f.txt("Cli_Nif")));
  e.blancas(3);
}

void LineaF4(Ejecucion& e, const Fila& f) {
  Linea l;
  l.blancos(9).izq(f.txt("Fac_Des"), 35);
  if (f.verdadero("Fac_sup")) l.blancos(8).der(ImporteEuros(f.num("baselin")), 11);
  else l.blancos(18).der(ImporteEuros(f.num("baselin")), 11);
  e.linea(l);
}

void PieF4(Ejecucion& e, const Fila& f, const ValoresPie& v) {
  e.blancas(16 - e.LineasCuerpo);
  e.linea(Linea()
              .blancos(10)
              .tal(QStringLiteral("BASE RETENCION: "))
              .tal(ImporteEuros(f.num("Basret")))
              .tal(QStringLiteral("  "))
              .tal(f.txt("Cli_Ret"))
              .tal(QStringLiteral(" %  Total:"))
              .tal(ImporteEuros(f.num("totret"))));
  e.blancas(3);
  e.linea(Linea()
              .blancos(5)
              .der(ImporteEuros(f.num("sumbas")), 10)
              .blancos(5)
              .der(v.PorIvaPie, 5)
              .blancos(8)
              .der(ImporteEuros(v.TotalCuotas), 11)
              .blancos(8)
              .der(ImporteEuros(f.num("TotRec")), 11)
              .blancos(5)
              .der(ImporteEuros(f.num("TotFac")), 11),
          true);
  e.blancas(3);
  e.linea(Linea().blancos(56).tal(QStringLiteral(".")));
  e.blancas(1);
}

}  // namespace Formatfac::bloques
