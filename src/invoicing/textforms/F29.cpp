// Invoice text layout F29: 72 lines (27 header, 26 of summary and filler, 19
// footer). The rows are not listed in order but gathered in two groups: rows
// with VAT under " CONCEPTO " with their subtotal, and the rest under
// "SUPLIDOS Y OTROS:". The place before the date is the setting LugarF29.

#include "collections/Formatfac.h"
#include "invoicing/textforms/Bloques.h"

namespace Formatfac::bloques {

using TextoPlano::Izq;
using TextoPlano::Linea;

namespace {
constexpr int kMargen = 20;

// A footer line: the dotted text cut or padded to 43, the amount right-aligned in 11.
QString lineaPie(const QString& texto, double importe) {
  return Linea().blancos(kMargen).izq(texto, 43).der(ImporteEuros(importe), 11);
}
}  // namespace

void CabeceraF29(Ejecucion& e, const Fila& f) {
  const QString numero = NumeroSerie(f);
  e.blancas(13);
  e.linea(Linea()
              .blancos(3)
              .izq("CODIGO CLIENTE ...  " + TextoPlano::FormatoValor(f.valor("Cli_cod"), QStringLiteral("####")), 42)
              .izq(f.txt("Cli_Nom"), 35),
          true);
  e.blancas(1);
  e.linea(Linea()
              .blancos(3)
              .izq("DUDEREA NUM.:  " + numero, 42)
              .izq(f.txt("cli_sig") + " " + f.txt("Cli_Dom").left(25) + f.txt("cli_num") + " " + f.txt("cli_pis"), 35),
          true);
  e.blancas(1);
  e.linea(Linea()
              .blancos(3)
              .izq(e.ajustes.LugarF29 + TextoPlano::FormatoFecha(f.fecha("FecFac")), 42)
              .tal(f.txt("Cli_cpo") + " - ")
              .izq(f.txt("Cli_pob"), 28),
          true);
  e.blancas(1);
  e.linea(Linea().blancos(45).tal(f.txt("Cli_pro").left(35)), true);
  e.blancas(1);
  e.linea(Linea().blancos(45).tal(f.txt("Cli_Nif")), true);
  e.blancas(5);
}

void LineaF29(Ejecucion& e, const Fila& f) {
  const QString l = Linea().izq(f.txt("Fac_Des"), 40).blancos(2).der(ImporteEuros(f.num("TotLin")), 11);
  (f.num("fac_iva") != 0 ? e.LineasConceptoF29 : e.LineasSuplidoF29) << l;
}

void ResumenConceptosF29(Ejecucion& e, const Fila& f) {
  e.linea(Linea().blancos(10).tal(QStringLiteral(" CONCEPTO ")).blancos(35).tal(QStringLiteral(" IMPORTE ")));
  e.blancas(1);
  for (const QString& l : e.LineasConceptoF29) e.linea(QString(10, ' ') + l);
  e.blancas(1);
  if (!e.LineasConceptoF29.isEmpty()) {
    double bases = 0;
    for (const char* c :
         {"fac_bas21", "fac_bas18", "fac_bas16", "fac_bas10", "fac_bas8", "fac_bas7", "fac_bas4", "fac_bas0"})
      bases += f.num(c);
    e.linea(Linea().blancos(40).tal(QStringLiteral("SUBTOTAL...............")).der(ImporteEuros(bases), 11));
  } else {
    e.blancas(1);
  }
  e.blancas(2);
  if (!e.LineasSuplidoF29.isEmpty()) e.linea(Linea().blancos(15).tal(QStringLiteral("SUPLIDOS Y OTROS:")));
  else e.blancas(1);
  e.blancas(2);
  for (const QString& l : e.LineasSuplidoF29) e.linea(QString(10, ' ') + l);
  e.blancas(1);
  e.LineasConceptoF29.clear();
  e.LineasSuplidoF29.clear();
}

void PieF29(Ejecucion& e, const Fila& f, const ValoresPie& v) {
  ResumenConceptosF29(e, f);
  e.blancas(16 - e.LineasCuerpo);
  e.linea(lineaPie("SUBTOTAL " + QString(35, '.'), f.num("sumbas")));
  e.blancas(1);
  e.linea(lineaPie("I.V.A. " + TextoPlano::Der(v.PorIvaPie, 3) + " s/base .( " + ImporteEuros(v.TotalBases) + " ) " +
                       QString(15, '.') + " ",
                   v.TotalCuotas));
  e.blancas(1);
  e.linea(lineaPie("TOTAL DUDEREA " + QString(30, '.'), f.num("TotFac")));
  e.blancas(1);
  e.linea(Linea().blancos(kMargen).tal(QString(55, '=')));
  e.blancas(11);
  e.linea(QStringLiteral("."));
}

}  // namespace Formatfac::bloques
