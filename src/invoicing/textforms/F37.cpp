// Invoice text layout F37: a pre-printed form of 48 lines (26 header, a body
// of 17, 5 footer). The concept code prints as is, so a short code moves the
// rest of its line left.

#include "collections/Formatfac.h"
#include "invoicing/textforms/Bloques.h"

namespace Formatfac::bloques {

using TextoPlano::Linea;

void CabeceraF37(Ejecucion& e, const Fila& f) {
  e.blancas(9);
  for (const QString& t : {f.txt("Cli_Nom"),
                           f.txt("cli_sig") + " " + f.txt("Cli_Dom") + f.txt("cli_num") + " " + f.txt("cli_pis"),
                           f.txt("Cli_cpo") + " - " + f.txt("Cli_pob"), f.txt("Cli_pro"), f.txt("Cli_Nif")})
    e.linea(Linea().blancos(42).izq(t, 30), true);
  e.blancas(8);
  e.linea(Linea()
              .blancos(6)
              .izq(f.txt("ban_nom") + " " + f.txt("ban_Ofi"), 30)
              .blancos(17)
              .izq(TextoPlano::FormatoValor(f.valor("Cli_cod"), QStringLiteral("####")), 4)
              .blancos(2)
              .tal(TextoPlano::FormatoFecha(f.fecha("FecFac")))
              .blancos(1)
              .tal(NumeroSerie(f)),
          true);
  e.blancas(3);
}

void LineaF37(Ejecucion& e, const Fila& f) {
  e.linea(Linea()
              .blancos(4)
              .tal(TextoPlano::FormatoValor(f.valor("con_cod"), QStringLiteral("####")))
              .blancos(1)
              .der(TextoPlano::Formato(f.num("fac_can"), QStringLiteral("####")), 9)
              .blancos(2)
              .izq(f.txt("Fac_Des"), 50)
              .blancos(1)
              .der(ImporteEuros(f.num("TotLin")), 10),
          true);
}

void PieF37(Ejecucion& e, const Fila& f, const ValoresPie& v) {
  e.blancas(17 - e.LineasCuerpo);
  e.linea(Linea()
              .blancos(2)
              .der(ImporteEuros(f.num("Basret")), 10)
              .blancos(1)
              .der(f.txt("Cli_Ret"), 2)
              .blancos(1)
              .der(ImporteEuros(f.num("totret")), 10)
              .blancos(2)
              .der(ImporteEuros(f.num("sumbas")), 10)
              .blancos(2)
              .der(v.PorIvaPie, 3)
              .blancos(2)
              .der(ImporteEuros(v.TotalCuotas), 9)
              .blancos(1)
              .der(ImporteEuros(f.num("TotRec")), 10)
              .blancos(1)
              .der(ImporteEuros(f.num("TotFac")), 10));
  e.blancas(3);
  e.linea(QStringLiteral("."));
}

}  // namespace Formatfac::bloques
