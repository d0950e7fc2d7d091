// Invoice text layouts F43 and F12: a pre-printed form of 66 lines, 40 header
// lines, a body of 16 and 10 footer lines, with continuation pages. F12 prints
// the company's column of the address block; F43 leaves it blank.

#include "collections/Formatfac.h"
#include "invoicing/textforms/Bloques.h"

namespace Formatfac::bloques {

using TextoPlano::Der;
using TextoPlano::Izq;
using TextoPlano::Linea;

void CabeceraF43(Ejecucion& e, const Fila& f) {
  const bool pliega = e.imprime();
  const bool f12 = e.codigo == QLatin1String("F12");
  const DatosEmpresa& emp = e.empresa();
  e.blancas(9);
  const QString prefijo = pliega && !f12 ? e.ajustes.PrefijoF43 : e.ajustes.PrefijoF12;
  e.linea(Linea()
              .blancos(41)
              .der(prefijo, 5)
              .blancos(4)
              .tal(("00" + f.txt("Serie")).right(2))
              .tal(QStringLiteral("/"))
              .tal(("000000" + f.txt("fac_cod")).right(6))
              .blancos(5)
              .tal(TextoPlano::FormatoFecha(f.fecha("FecFac"))),
          pliega);
  e.blancas(1);
  e.linea(Linea().blancos(51).tal(emp.pob), pliega);
  e.blancas(7);

  QStringList empresa(6), cliente(5);
  if (f12) {
    empresa[0] = emp.nom.trimmed();
    empresa[1] = "N.I.F.: " + emp.cif;
    empresa[2] = SinBlancosIzq(emp.sig + " ") + emp.dir.trimmed() + " " + emp.num.trimmed();
    empresa[3] = emp.cpos + " - " + emp.pob;
    empresa[4] = emp.pro;
    empresa[5] = QString::fromUtf8("Teléfono: ") + emp.tel;
  }
  cliente[0] = f.txt("Cli_Nom").trimmed();
  cliente[1] = "C.I.F.: " + f.txt("Cli_Nif");
  cliente[2] = SinBlancosIzq(f.txt("cli_sig") + " ") + f.txt("Cli_Dom").trimmed() + " " + f.txt("cli_num").trimmed() +
               " " + f.txt("cli_pis").trimmed();
  cliente[3] = f.txt("Cli_cpo") + " - " + f.txt("Cli_pob");
  cliente[4] = f.txt("Cli_pro");
  for (int i = 0; i < 5; ++i) e.linea(Linea().blancos(5).izq(empresa[i], 31).blancos(5).izq(cliente[i], 30), pliega);
  e.linea(Linea().blancos(5).izq(empresa[5], 30), pliega);
  e.blancas(5);

  QString etiqueta, vence;
  if (f.num("FPago") != 33) {
    etiqueta = QStringLiteral("Pago: ");
    vence = QStringLiteral("Vencimiento:   ");
  }
  const QString pago = etiqueta + f.txt("FormaPago");
  const QDate ven = f.fecha("fac_ven");
  if (!ven.isValid()) vence += QStringLiteral("A LA VISTA");
  else if (ven != QDate(1980, 1, 1)) vence += TextoPlano::FormatoFecha(ven).left(10);
  if (!vence.isEmpty()) vence = Izq(vence, 40);
  vence += "IBAN: " + f.txt("CCC");
  e.linea(Linea().blancos(9).tal(pago.left(90)), pliega);
  e.linea(Linea().blancos(9).tal(vence), pliega);
  e.blancas(8);
}

void LineaF43(Ejecucion& e, const Fila& f) {
  const QString codigo = f.num("con_cod") == 0 && f.num("fac_can") == 0 ? QString() : f.txt("con_cod");
  const int ancho = codigo.isEmpty() ? 60 : 23;
  const QString des = e.imprime() ? Plegado(f.txt("Fac_Des")) : f.txt("Fac_Des");
  e.linea(Linea()
              .blancos(4)
              .izq(codigo, 6)
              .blancos(2)
              .izq(des, ancho)
              .der(FormatoDecimales(f.num("fac_can")), 12)
              .der(FormatoDecimales(f.num("baselin")), 13)
              .der(ImporteEuros(f.num("TotLin")), 15));
}

void PieF43(Ejecucion& e, const Fila& f, const ValoresPie& v) {
  e.blancas(16 - e.LineasCuerpo);
  e.linea(Linea().blancos(60).der(ImporteEuros(f.num("sumbas")), 15), true);
  e.linea(Linea().blancos(60).der(ImporteEuros(v.TotalCuotas), 15));
  e.blancas(2);
  e.linea(Linea().blancos(60).der(ImporteEuros(f.num("TotFac")), 15));
  e.blancas(5);
}

}  // namespace Formatfac::bloques
