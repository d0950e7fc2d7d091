// Invoice text layout F28: a pre-printed form of 48 lines (25 header, a body
// of 18, 5 footer); the reference line has a printing and a preview form.

#include "collections/Formatfac.h"
#include "invoicing/textforms/Bloques.h"

namespace Formatfac::bloques {

using TextoPlano::Linea;

void CabeceraF28(Ejecucion& e, const Fila& f) {
  e.blancas(8);
  for (const QString& t : {f.txt("Cli_Nom").trimmed(),
                           SinBlancosIzq(f.txt("cli_sig") + " ") + f.txt("Cli_Dom").trimmed() + " " +
                               f.txt("cli_num").trimmed() + " " + f.txt("cli_pis").trimmed(),
                           f.txt("Cli_cpo") + " - " + f.txt("Cli_pob"), f.txt("Cli_pro"), f.txt("Cli_Nif")})
    e.linea(Linea().blancos(45).izq(t, 30), true);
  e.blancas(9);
  const QString numero = NumeroSerie(f);
  const QString cliente = TextoPlano::FormatoValor(f.valor("Cli_cod"), QStringLiteral("####"));
  const QString fecha = TextoPlano::FormatoFecha(f.fecha("FecFac"));
  if (e.imprime()) {
    e.linea(Linea()
                .blancos(3)
                .izq(f.txt("ban_nom") + " " + f.txt("ban_Ofi"), 30)
                .blancos(17)
                .der(cliente, 4)
                .blancos(5)
                .tal(fecha)
                .tal(numero),
            true);
  } else {
    e.linea(Linea().blancos(20).tal(cliente).blancos(18).tal(fecha).blancos(17).tal(numero));
  }
  e.blancas(2);
}

void LineaF28(Ejecucion& e, const Fila& f) {
  e.linea(Linea()
              .blancos(4)
              .der(TextoPlano::Formato(f.num("fac_can"), QStringLiteral("####")), 4)
              .blancos(5)
              .tal(Plegado(TextoPlano::Izq(f.txt("Fac_Des"), 50)))
              .blancos(8)
              .der(ImporteEuros(f.num("baselin")), 10));
}

void PieF28(Ejecucion& e, const Fila& f, const ValoresPie& v) {
  e.blancas(18 - e.LineasCuerpo);
  e.linea(Linea()
              .blancos(2)
              .der(ImporteEuros(f.num("Basret")), 10)
              .blancos(2)
              .der(f.txt("Cli_Ret"), 2)
              .blancos(2)
              .der(ImporteEuros(f.num("totret")), 9)
              .blancos(2)
              .der(ImporteEuros(v.TotalBases), 10)
              .blancos(1)
              .der(v.PorIvaPie, 3)
              .blancos(3)
              .der(ImporteEuros(v.TotalCuotas), 8)
              .blancos(2)
              .der(ImporteEuros(f.num("TotRec")), 10)
              .blancos(2)
              .der(ImporteEuros(f.num("TotFac")), 10));
  e.blancas(3);
  e.linea(QStringLiteral("."));
}

}  // namespace Formatfac::bloques
