// Invoice text layout F673: pages of 66 lines (22 header, a body of 27, 17
// footer) with continuation pages, for sellers that charge the equivalence
// surcharge: the footer prints its rate beside the VAT rate.

#include "collections/Formatfac.h"
#include "foundation/TorRCom.h"
#include "invoicing/textforms/Bloques.h"

namespace Formatfac::bloques {

using TextoPlano::Der;
using TextoPlano::Izq;
using TextoPlano::Linea;

namespace {

// The surcharge rate of a VAT rate.
QString tasaRecargo(double iva) {
  if (iva == 4) return QStringLiteral("0,5");
  if (iva == 7 || iva == 8) return QStringLiteral("1");
  if (iva == 10) return QStringLiteral("1,4");
  if (iva == 16 || iva == 18) return QStringLiteral("4");
  if (iva == 21) return QStringLiteral("5,2");
  return {};
}
}  // namespace

void CabeceraF673(Ejecucion& e, const Fila& f) {
  const bool pliega = e.imprime();
  e.blancas(9);
  e.linea(Linea().blancos(45).izq(f.txt("Cli_Nom").trimmed(), 30), pliega);
  e.linea(Linea().blancos(45).izq(SinBlancosIzq(f.txt("cli_sig") + " ") + f.txt("Cli_Dom").trimmed() + " " +
                                      f.txt("cli_num").trimmed() + " " + f.txt("cli_pis").trimmed(),
                                  30),
          pliega);
  e.linea(Linea().blancos(45).izq(f.txt("Cli_cpo") + " - " + f.txt("Cli_pob"), 30), pliega);
  e.linea(Linea().blancos(45).izq(f.txt("Cli_pro"), 30), pliega);
  e.blancas(1);
  e.linea(Linea()
              .blancos(5)
              .tal(("00" + f.txt("Serie")).right(2))
              .tal(QStringLiteral("/"))
              .tal(("000000" + f.txt("fac_cod")).right(6)),
          pliega);
  e.linea(Linea().blancos(50).izq(f.txt("Cli_Nif"), 20), true);
  e.blancas(1);
  e.linea(Linea().blancos(5).tal(TextoPlano::FormatoFecha(f.fecha("FecFac"))), true);
  e.blancas(4);
}

void LineaF673(Ejecucion& e, const Fila& f) {
  const QString des = e.imprime() ? Plegado(f.txt("Fac_Des")) : f.txt("Fac_Des");
  e.linea(Linea()
              .blancos(10)
              .izq(des, 31)
              .der(FormatoDecimales(f.num("fac_can")), 11)
              .der(FormatoDecimales(f.num("baselin")), 12)
              .der(ImporteEuros(f.num("TotLin")), 15));
}

void PieF673(Ejecucion& e, const Fila& f, const ValoresPie& v) {
  e.blancas(27 - e.LineasCuerpo);
  const double recargo = TorRCom::Redondea(f.num("TotRec"), 2);
  QString tasa;
  if (recargo != 0 && v.PorIvaPie.toUpper() != QLatin1String("VAR")) tasa = tasaRecargo(f.num("PorIva"));
  e.blancas(1);
  e.linea(Linea()
              .blancos(15)
              .tal(f.num("totdto") != 0 ? QStringLiteral("Dto.") : QString(4, ' '))
              .blancos(21)
              .der(v.PorIvaPie, 4)
              .blancos(10)
              .der(tasa, 3));
  e.blancas(2);
  e.linea(Linea()
              .der(ImporteEuros(f.num("sumbas")), 11)
              .blancos(2)
              .der(ImporteEuros(f.num("totdto")), 9)
              .blancos(9)
              .der(ImporteEuros(v.TotalBases), 9)
              .blancos(3)
              .der(ImporteEuros(v.TotalCuotas), 8)
              .blancos(4)
              .der(ImporteEuros(recargo), 8)
              .blancos(1)
              .der(ImporteEuros(f.num("TotFac")), 15),
          true);
  e.blancas(4);
  e.linea(Linea().blancos(1).izq(f.txt("FormaPago"), 25).blancos(2).izq(f.txt("CCC"), 30));
  e.blancas(7);
}

}  // namespace Formatfac::bloques
