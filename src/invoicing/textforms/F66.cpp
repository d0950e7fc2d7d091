// Invoice text layout F66: 66 lines (25 header, a body of 31, 10 footer) for
// invoices of case files: the header prints the case file's number and
// description, the totals split the outlays from the taxable base.

#include "collections/Formatfac.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/textforms/Bloques.h"

namespace Formatfac::bloques {

using TextoPlano::Linea;

void CabeceraF66(Ejecucion& e, const Fila& f) {
  e.blancas(9);
  e.linea(Linea().blancos(63).tal(NumeroSerie(f) + "/4"), true);
  e.blancas(1);
  e.linea(Linea().blancos(64).tal(TextoPlano::FormatoFecha(f.fecha("FecFac"), QStringLiteral("dd/mm/yy"))), true);
  e.blancas(1);
  e.linea(Linea().blancos(64).izq(TextoPlano::FormatoValor(f.valor("fac_Exp"), QStringLiteral("########")), 8), true);
  e.blancas(4);
  const CasoExpediente c = BuscaExpediente(f);
  e.linea(Linea().blancos(12).izq(f.txt("Cli_Nom"), 30).blancos(20).izq(f.txt("Cli_Nif"), 12), true);
  e.blancas(1);
  e.linea(Plegado(Linea().blancos(15).izq(f.txt("cli_sig") + " " + f.txt("Cli_Dom") + f.txt("cli_num") + " " +
                                               f.txt("cli_pis"),
                                           30)) +
          Linea().blancos(2).izq(f.txt("Cli_cpo") + " - " + f.txt("Cli_pob"), 20).texto());
  e.blancas(1);
  if (c.encontrado) e.linea(Linea().blancos(20).tal(c.descripcion.left(40)), true);
  else e.blancas(1);
  e.blancas(2);
}

void LineaF66(Ejecucion& e, const Fila& f) {
  e.linea(Linea()
              .blancos(5)
              .der(TextoPlano::Formato(f.num("fac_can"), QStringLiteral("####")), 4)
              .blancos(2)
              .izq(f.txt("Fac_Des"), 50)
              .blancos(1)
              .der(ImporteEuros(f.num("TotLin")), 10),
          true);
}

void PieF66(Ejecucion& e, const Fila& f, const ValoresPie& v) {
  e.blancas(31 - e.LineasCuerpo);
  const QDate ven = f.fecha("fac_ven");
  const double suplidos = TorRCom::Redondea(f.num("sumbas") - v.TotalBases, 2);
  e.linea(Linea()
              .blancos(10)
              .der(ven.isValid() ? TextoPlano::FormatoFecha(ven) : QStringLiteral("A LA VISTA"), 10)
              .blancos(3)
              .der(ImporteEuros(v.TotalBases), 10)
              .blancos(3)
              .der(ImporteEuros(v.TotalCuotas), 10)
              .blancos(3)
              .der(ImporteEuros(suplidos), 10)
              .blancos(3)
              .der(ImporteEuros(f.num("TotFac")), 10));
  e.blancas(8);
  e.linea(QStringLiteral("."));
}

}  // namespace Formatfac::bloques
