// Invoice text layout F168: a form of 69 lines with no company data and no
// labels (27 header lines, a body of 24, the figures in a right-hand column).

#include "collections/Formatfac.h"
#include "invoicing/textforms/Bloques.h"

namespace Formatfac::bloques {

using TextoPlano::Izq;
using TextoPlano::Linea;

void CabeceraF168(Ejecucion& e, const Fila& f) {
  e.blancas(10);
  for (const QString& t : {f.txt("Cli_Nom"),
                           f.txt("cli_sig") + " " + f.txt("Cli_Dom") + " " + f.txt("cli_num") + " " + f.txt("cli_pis"),
                           f.txt("Cli_cpo") + " - " + f.txt("Cli_pob"), f.txt("Cli_pro")})
    e.linea(Linea().blancos(40).izq(t, 30), true);
  e.blancas(8);
  const QString numero = NumeroSerie(f);
  e.linea(Linea()
              .blancos(9)
              .tal(Plegado(numero))
              .blancos(5)
              .tal(Plegado(TextoPlano::FormatoFecha(f.fecha("FecFac"))))
              .blancos(4)
              .tal(Plegado(Izq(TextoPlano::FormatoValor(f.valor("Cli_cod"), QStringLiteral("####")), 10)))
              .blancos(2)
              .tal(Plegado(Izq(TextoPlano::FormatoValor(f.txt("Cli_Nif"), QStringLiteral("####")), 10)))
              .blancos(2));
  e.blancas(4);
}

void LineaF168(Ejecucion& e, const Fila& f) {
  e.linea(Linea()
              .blancos(14)
              .izq(f.txt("fac_can"), 5)
              .blancos(2)
              .tal(Plegado(Izq(f.txt("Fac_Des"), 34)))
              .blancos(10)
              .der(ImporteEuros(f.num("TotLin")), 10));
}

void PieF168(Ejecucion& e, const Fila& f, const ValoresPie& v) {
  e.blancas(24 - e.LineasCuerpo);
  const QDate ven = f.fecha("fac_ven");
  const QString vence = ven.isValid() ? TextoPlano::FormatoFecha(ven) : QStringLiteral("A LA VISTA");
  e.linea(Linea().blancos(65).der(ImporteEuros(v.TotalBases), 10), true);
  e.blancas(5);
  e.linea(Linea().blancos(60).der(FormatoNumeroTexto(v.PorIvaPie), 5).der(ImporteEuros(v.TotalCuotas), 10), true);
  e.blancas(1);
  e.linea(Linea().blancos(65).der(ImporteEuros(f.num("TotRec")), 10), true);
  e.blancas(1);
  e.linea(Linea().blancos(65).der(ImporteEuros(f.num("TotFac")), 10), true);
  e.blancas(2);
  e.linea(Linea()
              .blancos(10)
              .izq(f.txt("ban_nom") + " " + f.txt("ban_Ofi"), 25)
              .blancos(2)
              .der(vence, 15)
              .blancos(2)
              .der(f.txt("Cli_ban") + f.txt("Cli_cta"), 20));
  e.blancas(3);
  e.linea(QStringLiteral("."));
}

}  // namespace Formatfac::bloques
