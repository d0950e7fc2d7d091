// Invoice text layout F68: a pre-printed form of 48 lines (18 header, a body
// of 12, 18 footer) whose foot splits the invoice into outlays and fees.

#include "collections/Formatfac.h"
#include "foundation/TorRCom.h"
#include "invoicing/textforms/Bloques.h"

namespace Formatfac::bloques {

using TextoPlano::Linea;

void CabeceraF68(Ejecucion& e, const Fila& f) {
  e.blancas(9);
  e.linea(Linea().blancos(10).tal(TextoPlano::FormatoFecha(f.fecha("FecFac"))).blancos(20).izq(f.txt("Cli_Nom"), 30),
          true);
  e.linea(Linea().blancos(40).izq(f.txt("Cli_Nif"), 30), true);
  e.linea(Linea().blancos(40).izq(f.txt("cli_sig") + " " + f.txt("Cli_Dom") + " " + f.txt("cli_num") + " " +
                                      f.txt("cli_pis"),
                                  30),
          true);
  e.linea(Linea()
              .blancos(15)
              .der(TextoPlano::FormatoValor(f.valor("fac_cod"), QStringLiteral("#####")), 5)
              .blancos(20)
              .izq(f.txt("Cli_cpo") + " - " + f.txt("Cli_pob"), 30),
          true);
  e.linea(Linea().blancos(40).izq(f.txt("Cli_Nif"), 30), true);
  e.blancas(4);
}

void LineaF68(Ejecucion& e, const Fila& f) {
  e.linea(Linea()
              .blancos(5)
              .der(TextoPlano::Formato(f.num("fac_can"), QStringLiteral("####")), 4)
              .blancos(2)
              .izq(f.txt("Fac_Des"), 50)
              .blancos(1)
              .der(ImporteEuros(f.num("TotLin")), 10),
          true);
}

void PieF68(Ejecucion& e, const Fila& f, const ValoresPie& v) {
  e.blancas(12 - e.LineasCuerpo);
  // Outlays are the part of the base sum that carries no VAT.
  const double suplidos = TorRCom::Redondea(f.num("sumbas") - v.TotalBases, 2);
  e.linea(Linea().blancos(50).tal(QStringLiteral("Suplidos...: ")).der(ImporteEuros(suplidos), 9), true);
  e.linea(Linea().blancos(50).tal(QStringLiteral("Honorarios.: ")).der(ImporteEuros(v.TotalBases), 9), true);
  e.blancas(2);
  e.linea(Linea().blancos(62).der(ImporteEuros(f.num("sumbas")), 10), true);
  e.linea(Linea().blancos(4).izq(f.txt("ban_nom") + " " + f.txt("ban_Ofi"), 15).der(f.txt("Cli_cta"), 12), true);
  e.linea(Linea()
              .blancos(44)
              .tal(QStringLiteral("Iva al "))
              .der(v.PorIvaPie, 3)
              .tal(QStringLiteral("%..: "))
              .blancos(3)
              .der(ImporteEuros(v.TotalCuotas), 10),
          true);
  e.blancas(1);
  e.linea(Linea().blancos(62).der(ImporteEuros(f.num("TotFac")), 10));
  e.blancas(8);
  e.linea(QStringLiteral("."));
}

}  // namespace Formatfac::bloques
