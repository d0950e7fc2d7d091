// Invoice text layout F5: a long pre-printed form of 72 lines (24 header, a
// body of 33, 15 footer), one detailed line per row. In print mode the
// reference line and the descriptions are folded.

#include "collections/Formatfac.h"
#include "invoicing/textforms/Bloques.h"

namespace Formatfac::bloques {

using TextoPlano::Linea;

void CabeceraF5(Ejecucion& e, const Fila& f) {
  e.blancas(11);
  for (const QString& t : {f.txt("Cli_Nom"),
                           f.txt("cli_sig") + " " + f.txt("Cli_Dom") + " " + f.txt("cli_num") + " " + f.txt("cli_pis"),
                           f.txt("Cli_cpo") + " - " + f.txt("Cli_pob"), f.txt("Cli_pro"), f.txt("Cli_Nif")})
    e.linea(Linea().blancos(45).izq(t, 30), true);
  e.blancas(2);
  // The reference date is the invoice date in both modes.
  const QString numero = NumeroSerie(f);
  e.linea(Linea()
              .blancos(20)
              .tal(TextoPlano::FormatoValor(f.valor("Cli_cod"), QStringLiteral("####")))
              .blancos(18)
              .tal(TextoPlano::FormatoFecha(f.fecha("FecFac")))
              .blancos(17)
              .tal(numero),
          e.imprime());
  e.blancas(5);
}

void LineaF5(Ejecucion& e, const Fila& f) {
  const QString des = e.imprime() ? Plegado(f.txt("Fac_Des")) : f.txt("Fac_Des");
  e.linea(Linea()
              .blancos(2)
              .tal(TextoPlano::FormatoFecha(f.fecha("fac_dia"), QStringLiteral("dd/mm/yy")))
              .der(TextoPlano::Formato(f.num("fac_can"), QStringLiteral("####")), 4)
              .blancos(2)
              .izq(des, 38)
              .der(ImporteEuros(f.num("baselin")), 11)
              .blancos(1)
              .der(TextoPlano::Formato(f.num("fac_dto"), QStringLiteral("##")), 2)
              .blancos(2)
              .der(TextoPlano::Formato(f.num("fac_iva"), QStringLiteral("##")), 2)
              .der(ImporteEuros(f.num("TotLin")), 11));
}

void PieF5(Ejecucion& e, const Fila& f, const ValoresPie& v) {
  e.blancas(33 - e.LineasCuerpo);
  // The totals line has no line end of its own: the first of the five empty
  // lines after it ends it.
  e.linea(Linea()
              .blancos(3)
              .der(ImporteEuros(f.num("sumbas")), 10)
              .der(ImporteEuros(v.TotalBases), 10)
              .der(v.PorIvaPie, 5)
              .blancos(1)
              .der(ImporteEuros(v.TotalCuotas), 10)
              .der(ImporteEuros(f.num("totdto")), 10)
              .blancos(1)
              .der(ImporteEuros(f.num("totret")), 10)
              .der(ImporteEuros(f.num("TotRec")), 10)
              .der(ImporteEuros(f.num("TotFac")), 10));
  e.blancas(4);
  e.linea(Linea().blancos(70).der(ImporteEuros(f.num("TotFac")), 10));
  e.blancas(3);
  e.linea(Linea().blancos(16).tal((f.txt("ban_nom") + " " + f.txt("ban_Ofi")).left(30)));
  e.blancas(1);
  const QDate ven = f.fecha("fac_ven");
  e.linea(Linea()
              .blancos(16)
              .tal(ven.isValid() ? TextoPlano::FormatoFecha(ven) : QStringLiteral("A LA VISTA"))
              .blancos(32)
              .tal(f.txt("Cli_ban").left(8))
              .tal(QStringLiteral(" - "))
              .tal(f.txt("Cli_cta").left(12)));
  e.blancas(2);
  e.linea(QStringLiteral("."));
}

}  // namespace Formatfac::bloques
