// Invoice text layout F178: a workshop's pre-printed form of 65 lines (16
// header, a body of 32, 17 footer) ending with the warranty conditions.

#include "collections/Formatfac.h"
#include "invoicing/textforms/Bloques.h"

namespace Formatfac::bloques {

using TextoPlano::Izq;
using TextoPlano::Linea;

namespace {
// The warranty conditions, trailing blanks included.
const char* const kGarantia[] = {
    "Todas las reparaciones o instalaciones están garantizadas por tres meses o ",
    "2.000 kms. (excepto vehículos industriales y ciclomotores o motocicletas hasta ",
    "una cilindrada de 125 c.c. inclusive, en que el plazo será de 15 dias).",
    "'La garantia se entiende total, incluyendo mano de obra, piezas sustituidas,",
    "servicio de grúa, desplazamiento de operarios e impuestos, y su cumplimiento se ",
    "realizará sin que quepa postergación. La manipulación por tercros de las piezas ",
    "garantizadas invalida la garantia'.",
};
}  // namespace

void CabeceraF178(Ejecucion& e, const Fila& f) {
  const QString numero = f.txt("Serie") + "/" + ("0000000" + f.txt("fac_cod")).right(7);
  const QString direccion =
      (f.txt("cli_sig") + " " + f.txt("Cli_Dom") + " " + f.txt("cli_num") + " " + f.txt("cli_pis")).trimmed();
  const QString bloque = numero + " " + TextoPlano::FormatoFecha(f.fecha("FecFac")) + "    " +
                         Izq(TextoPlano::FormatoValor(f.valor("Cli_cod"), QStringLiteral("######")), 6);
  e.blancas(6);
  e.linea(Linea().blancos(40).izq(Plegado(f.txt("Cli_Nom")), 30));
  e.blancas(1);
  e.linea(Linea().blancos(40).izq(Plegado(direccion), 40));
  e.linea(Linea()
              .blancos(2)
              .tal(Plegado(QString::fromUtf8("Duderea Nº")))
              .blancos(28)
              .izq(f.txt("Cli_cpo"), 5)
              .blancos(1)
              .izq(Plegado(f.txt("Cli_pob")), 35));
  e.linea(Linea().blancos(2).izq(Plegado(bloque), 27).blancos(11).izq(Plegado(f.txt("Cli_pro")), 30));
  e.linea(Linea().blancos(40).tal(QStringLiteral("NIF Cliente: ")).izq(Plegado(f.txt("Cli_Nif")), 15));
  e.blancas(4);
}

void LineaF178(Ejecucion& e, const Fila& f) {
  e.linea(Linea()
              .blancos(14)
              .izq(Plegado(f.txt("Fac_Des")), 36)
              .blancos(2)
              .tal(AjustaTexto(f.txt("fac_can"), 3, QStringLiteral("C")))
              .blancos(2)
              .tal(AjustaTexto(ImporteEuros(f.num("baselin")), 7, QStringLiteral("D")))
              .blancos(2)
              .tal(AjustaTexto(f.txt("fac_dto"), 3, QStringLiteral("C")))
              .blancos(1)
              .tal(AjustaTexto(ImporteEuros(f.num("TotLin")), 10, QStringLiteral("D"))));
}

void PieF178(Ejecucion& e, const Fila& f, const ValoresPie& v) {
  e.blancas(32 - e.LineasCuerpo);
  e.linea(Linea()
              .blancos(7)
              .der(ImporteEuros(f.num("sumbas")), 10)
              .blancos(1)
              .der(ImporteEuros(f.num("totdto")), 9)
              .blancos(1)
              .der(ImporteEuros(v.TotalBases), 9)
              .blancos(2)
              .der(v.PorIvaPie, 3)
              .blancos(1)
              .der(ImporteEuros(v.TotalCuotas), 8)
              .blancos(1)
              .der(f.txt("Cli_Ret"), 2)
              .blancos(2)
              .der(ImporteEuros(f.num("TotRec")), 8)
              .blancos(5)
              .der(ImporteEuros(f.num("TotFac")), 10),
          true);
  e.blancas(2);
  e.linea(Linea().blancos(14).tal(f.txt("ban_nom")));
  e.blancas(1);
  e.linea(Linea().blancos(14).izq(f.txt("ban_nom"), 25).der(f.txt("Cli_ban") + f.txt("Cli_cta"), 20));
  e.blancas(1);
  for (const char* t : kGarantia) e.linea(Linea().blancos(2).tal(Plegado(QString::fromUtf8(t))));
  e.blancas(2);
  e.linea(QStringLiteral("."));
}

}  // namespace Formatfac::bloques
