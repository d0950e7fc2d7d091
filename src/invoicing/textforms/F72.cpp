// Invoice text layout F72: 66 lines (16 header, a body of 37, 13 footer) with
// two amount columns, outlays on the left and fees on the right. Under fee
// control "S" an outlay row splits its line amount into the fee (outlays
// column) and the rest (fees column).

#include "collections/Formatfac.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/textforms/Bloques.h"

namespace Formatfac::bloques {

using TextoPlano::Linea;

void CabeceraF72(Ejecucion& e, const Fila& f) {
  e.blancas(6);
  for (const QString& t : {f.txt("Cli_Nom"),
                           f.txt("cli_sig") + " " + f.txt("Cli_Dom") + " " + f.txt("cli_num") + " " + f.txt("cli_pis"),
                           f.txt("Cli_cpo") + " - " + f.txt("Cli_pob"), f.txt("Cli_Nif")})
    e.linea(Linea().blancos(50).izq(t, 30), true);
  e.blancas(1);
  e.linea(Linea()
              .blancos(5)
              .der(TextoPlano::FormatoValor(f.valor("fac_cod"), QStringLiteral("#####")), 5)
              .blancos(5)
              .tal(TextoPlano::FormatoFecha(f.fecha("FecFac")))
              .blancos(2)
              .izq(TextoPlano::FormatoValor(f.valor("Cli_cod"), QStringLiteral("####")), 4),
          true);
  e.blancas(4);
}

void LineaF72(Ejecucion& e, const Fila& f) {
  const bool suplido = f.verdadero("Fac_sup");
  const bool tasas = suplido && MMain::ControlTasas == QLatin1String("S");
  const QDate fecha = f.fecha(tasas ? "fac_fec" : "FecFac");
  Linea l;
  l.blancos(4)
      .tal(TextoPlano::FormatoFecha(fecha, QStringLiteral("dd/mm/yy")))
      .blancos(2)
      .tal(Plegado(TextoPlano::Izq(f.txt("Fac_Des"), 34)))
      .blancos(2);
  if (tasas) {
    l.der(ImporteEuros(f.num("Fac_Rec")), 10).blancos(2).der(ImporteEuros(f.num("Fac_Tli") - f.num("Fac_Rec")), 10);
  } else if (suplido) {
    l.der(ImporteEuros(f.num("TotLin")), 10);
  } else {
    l.blancos(12).der(ImporteEuros(f.num("TotLin")), 10);
  }
  e.linea(l);
}

void PieF72(Ejecucion& e, const Fila& f, const ValoresPie& v) {
  e.blancas(37 - e.LineasCuerpo);
  const double suplidos = TorRCom::Redondea(f.num("sumbas") - v.TotalBases, 2);
  e.linea(Linea().blancos(50).der(ImporteEuros(suplidos), 10).blancos(4).der(ImporteEuros(v.TotalBases), 10), true);
  e.blancas(1);
  e.linea(Linea().blancos(64).der(ImporteEuros(v.TotalCuotas), 10), true);
  e.blancas(1);
  e.linea(Linea()
              .blancos(4)
              .izq(f.txt("ban_nom") + " " + f.txt("ban_Ofi"), 15)
              .der(f.txt("Cli_cta"), 12)
              .blancos(33)
              .der(ImporteEuros(v.TotalBases + v.TotalCuotas), 10),
          true);
  e.blancas(2);
  e.linea(Linea().blancos(64).der(ImporteEuros(f.num("TotFac")), 10), true);
  e.blancas(4);
  e.linea(QStringLiteral("."));
}

}  // namespace Formatfac::bloques
