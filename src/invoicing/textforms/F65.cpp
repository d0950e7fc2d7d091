// Invoice text layout F65: a pre-printed form of 66 lines, 16 header lines,
// a body of 19 and 31 footer lines; the account line joins bank code and
// account with no separator.

#include "collections/Formatfac.h"
#include "invoicing/textforms/Bloques.h"

namespace Formatfac::bloques {

using TextoPlano::Izq;
using TextoPlano::Linea;

void CabeceraF65(Ejecucion& e, const Fila& f) {
  const QString numero = f.txt("Serie") + "/" + ("00000" + f.txt("fac_cod")).right(5);
  e.blancas(2);
  e.linea(Linea()
              .blancos(42)
              .izq(TextoPlano::FormatoValor(f.valor("Cli_cod"), QStringLiteral("####")), 4)
              .blancos(2)
              .tal(TextoPlano::FormatoFecha(f.fecha("FecFac"), QStringLiteral("dd/mm/yy")))
              .blancos(1)
              .tal(numero),
          true);
  e.blancas(4);
  for (const QString& t : {f.txt("Cli_Nom"),
                           f.txt("cli_sig") + " " + f.txt("Cli_Dom") + f.txt("cli_num") + " " + f.txt("cli_pis"),
                           f.txt("Cli_cpo") + " - " + f.txt("Cli_pob"), f.txt("Cli_pro"), f.txt("Cli_Nif")})
    e.linea(Linea().blancos(42).izq(t, 30), true);
  e.blancas(4);
}

void LineaF65(Ejecucion& e, const Fila& f) {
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

void PieF65(Ejecucion& e, const Fila& f, const ValoresPie& v) {
  e.blancas(19 - e.LineasCuerpo);
  e.linea(Linea()
              .blancos(2)
              .der(ImporteEuros(f.num("sumbas")), 10)
              .blancos(3)
              .der(ImporteEuros(v.TotalBases), 10)
              .blancos(3)
              .der(v.PorIvaPie, 3)
              .blancos(3)
              .der(ImporteEuros(v.TotalCuotas), 9)
              .blancos(20)
              .der(ImporteEuros(f.num("TotFac")), 10));
  e.blancas(2);
  const QDate ven = f.fecha("fac_ven");
  const QString vence = ven.isValid() ? TextoPlano::FormatoFecha(ven) : QStringLiteral("A LA VISTA");
  e.linea(Linea().blancos(10).izq(vence, 15).blancos(10).tal(Plegado(f.txt("ban_nom") + " " + f.txt("ban_Ofi")).left(40)));
  e.linea(Linea().blancos(10).tal(Plegado(f.txt("Cli_ban")).left(8)).tal(Plegado(f.txt("Cli_cta")).left(12)));
  e.blancas(25);
  e.linea(QStringLiteral("."));
}

}  // namespace Formatfac::bloques
