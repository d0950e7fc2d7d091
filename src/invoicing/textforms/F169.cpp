// Invoice text layout F169: continuous paper of 66 lines, its own titles and
// rules, a body of up to 21 lines a page with continuation pages, a totals
// block in two columns and the firm's registry line at the foot.

#include "invoicing/textforms/Bloques.h"

namespace Formatfac::bloques {

using TextoPlano::Der;
using TextoPlano::Izq;
using TextoPlano::Linea;

namespace {
// This form prints zero amounts as "0,00".
QString importe(double v) { return TextoPlano::Formato(v, QStringLiteral("###,##0.00")); }
const QString kRegla = QString(74, '=');
}  // namespace

void CabeceraF169(Ejecucion& e, const Fila& f) {
  e.blancas(7);
  e.linea(Linea().blancos(37).izq(f.txt("Cli_Nom"), 30), true);
  e.linea(Linea().blancos(37).izq(f.txt("cli_sig") + " " + f.txt("Cli_Dom") + " " + f.txt("cli_num") + " " +
                                      f.txt("cli_pis"),
                                  30),
          true);
  e.linea(Linea().blancos(37).izq(f.txt("Cli_cpo") + " - " + f.txt("Cli_pob"), 30), true);
  e.linea(Linea().blancos(37).izq(f.txt("Cli_pro"), 30), true);
  e.blancas(6);
  e.linea(Linea().blancos(7).tal("DUDEREA").blancos(11).tal("DATA").blancos(10).tal("CLIENTE").blancos(9).tal("C.I.F."));
  e.linea(Linea()
              .blancos(7)
              .tal(QString(7, '-'))
              .blancos(8)
              .tal(QString(10, '-'))
              .blancos(7)
              .tal(QString(7, '-'))
              .blancos(7)
              .tal(QString(10, '-')));
  const QString numero = f.txt("Serie") + "/" + ("00000" + f.txt("fac_cod")).right(5);
  e.linea(Linea()
              .blancos(6)
              .tal(Plegado(AjustaTexto(numero, 8, QStringLiteral("C"))))
              .blancos(8)
              .tal(Plegado(TextoPlano::FormatoFecha(f.fecha("FecFac"))))
              .blancos(7)
              .tal(Plegado(AjustaTexto(TextoPlano::FormatoValor(f.valor("Cli_cod"), QStringLiteral("####")), 10,
                                       QStringLiteral("C"))))
              .blancos(5)
              .tal(Plegado(Izq(TextoPlano::FormatoValor(f.txt("Cli_Nif"), QStringLiteral("####")), 10)))
              .blancos(2));
  e.blancas(4);
  e.linea(Linea()
              .blancos(11)
              .tal("C O N C E P T O")
              .blancos(12)
              .tal("CANTIDADE")
              .blancos(2)
              .tal("PRECIO")
              .blancos(14)
              .tal("IMPORTE"));
  e.linea(Linea().blancos(4).tal(kRegla));
}

void LineaF169(Ejecucion& e, const Fila& f) {
  e.linea(Linea()
              .blancos(5)
              .tal(Plegado(Izq(f.txt("Fac_Des"), 31)))
              .blancos(2)
              .tal(AjustaTexto(f.txt("fac_can"), 6, QStringLiteral("C")))
              .blancos(4)
              .tal(AjustaTexto(importe(f.num("baselin")), 7, QStringLiteral("D")))
              .blancos(10)
              .der(importe(f.num("TotLin")), 10));
}

void PieF169(Ejecucion& e, const Fila& f, const ValoresPie& v) {
  e.blancas(21 - e.LineasCuerpo);
  const QDate ven = f.fecha("fac_ven");
  const QString vence = ven.isValid() ? TextoPlano::FormatoFecha(ven) : QStringLiteral("A LA VISTA");
  const QString bases = importe(v.TotalBases), cuotas = importe(v.TotalCuotas), rec = importe(f.num("TotRec"));
  e.linea(Linea().blancos(3).tal(kRegla));
  e.linea(Linea().blancos(3).tal("SUMA IMPORTES").blancos(16).der(bases, 10).blancos(25).der(bases, 10));
  e.blancas(2);
  e.linea(Linea().blancos(3).tal("BASE IMPONIBLE").blancos(15).der(bases, 10).blancos(25).der(bases, 10));
  e.linea(Linea()
              .blancos(3)
              .tal("% I V E ")
              .blancos(14)
              .tal(AjustaTexto(FormatoNumeroTexto(v.PorIvaPie), 5, QStringLiteral("D")))
              .blancos(2)
              .der(cuotas, 10)
              .blancos(25)
              .der(cuotas, 10));
  e.linea(Linea().blancos(3).tal("R. Equiv.").blancos(26).tal(rec).blancos(25).der(rec, 10));
  e.blancas(3);
  e.linea(Linea().blancos(3).tal(kRegla));
  e.linea(Linea().blancos(50).tal("TOTAL DUDEREA :").blancos(4).tal(importe(f.num("TotFac"))));
  e.linea(Linea().blancos(3).tal(kRegla));
  e.linea(Linea()
              .blancos(7)
              .izq(f.txt("ban_nom") + " " + f.txt("ban_Ofi"), 25)
              .blancos(2)
              .der(vence, 15)
              .blancos(2)
              .der(f.txt("Cli_ban") + f.txt("Cli_cta"), 20));
  e.blancas(1);
  e.linea(Linea().blancos(3).tal(Plegado(e.ajustes.RegistroF169)));
  e.blancas(2);
  e.linea(QStringLiteral("."));
}

}  // namespace Formatfac::bloques
