// Invoice text layout F45: 36 lines (14 header, a body of 15, 7 footer). A
// series of type "A" prints the company's data, the number and the caption
// over the totals; any other type leaves them out.

#include "collections/Formatfac.h"
#include "invoicing/textforms/Bloques.h"

#include <QRegularExpression>

namespace Formatfac::bloques {

using TextoPlano::Izq;
using TextoPlano::Linea;

namespace {
bool serieA(const Fila& f) { return f.txt("tipserie") == QLatin1String("A"); }

// The invoice's own VAT rate for the caption: a whole number below 100,
// right-aligned in 2; two blanks for any other rate text ("VAR", "10,5").
QString tasaRotulo(const QString& poriva) {
  static const QRegularExpression entero(QStringLiteral("^[0-9]{1,2}$"));
  const QString t = poriva.trimmed();
  return entero.match(t).hasMatch() ? TextoPlano::Der(t, 2) : QString(2, ' ');
}
}  // namespace

void CabeceraF45(Ejecucion& e, const Fila& f) {
  const bool a = serieA(f);
  QStringList izq(4, QString(42, ' '));
  if (a) {
    const DatosEmpresa& emp = e.empresa();
    const QString dir =
        (emp.sig + " " + emp.dir + " " + emp.num + " " + emp.cpos + " " + emp.pob).trimmed();
    const QString textos[] = {emp.nom, "N.I.F.: " + emp.cif, dir, "TELEFONO: " + emp.tel};
    for (int i = 0; i < 4; ++i) izq[i] = Linea().blancos(5).izq(textos[i], 37);
  }
  const QString cliente[] = {
      a ? Izq(f.txt("Cli_Nom"), 30) : f.txt("Cli_Nom"),
      (f.txt("cli_sig") + " " + f.txt("Cli_Dom") + " " + f.txt("cli_num") + " " + f.txt("cli_pis")).trimmed(),
      f.txt("Cli_cpo") + " - " + f.txt("Cli_pob"), f.txt("Cli_pro")};
  e.blancas(1);
  for (int i = 0; i < 4; ++i) e.linea(Plegado(izq[i]) + Plegado(QString(5, ' ') + cliente[i]));
  e.linea(Linea().blancos(47).tal(f.txt("Cli_Nif")), true);
  e.blancas(2);
  Linea l;
  l.blancos(3).tal(TextoPlano::FormatoFecha(f.fecha("FecFac")));
  if (a) l.blancos(5).tal(QStringLiteral("DUDEREA: ")).tal(NumeroSerie(f));
  e.linea(l);
  e.blancas(5);
}

void LineaF45(Ejecucion& e, const Fila& f) {
  e.linea(Linea()
              .blancos(2)
              .der(TextoPlano::Formato(f.num("fac_can"), QStringLiteral("####")), 4)
              .blancos(2)
              .izq(f.txt("Fac_Des"), 38)
              .der(ImporteEuros(f.num("baselin")), 10)
              .blancos(1)
              .der(TextoPlano::Formato(f.num("fac_dto"), QStringLiteral("##")), 2)
              .blancos(2)
              .der(ImporteEuros(f.num("TotLin")), 10));
}

void PieF45(Ejecucion& e, const Fila& f, const ValoresPie& v) {
  e.blancas(15 - e.LineasCuerpo);
  e.linea(Linea()
              .blancos(5)
              .tal(Plegado(f.txt("ban_nom") + " " + f.txt("ban_Ofi")).left(30))
              .blancos(2)
              .tal(Plegado(f.txt("Cli_ban")).left(8))
              .tal(QStringLiteral(" - "))
              .tal(Plegado(f.txt("Cli_cta")).left(12)));
  if (serieA(f)) {
    e.linea(Linea()
                .blancos(5)
                .tal(QStringLiteral("BASE"))
                .blancos(16)
                .tal(QStringLiteral("IVA "))
                .tal(tasaRotulo(v.PorIvaPie))
                .tal(QStringLiteral("% "))
                .blancos(16)
                .tal(QStringLiteral(" TOTAL ")));
    e.linea(Linea()
                .blancos(5)
                .tal(QStringLiteral("----"))
                .blancos(16)
                .tal(QStringLiteral("--------"))
                .blancos(16)
                .tal(QStringLiteral("-------")));
  } else {
    e.blancas(2);
  }
  e.linea(Linea()
              .blancos(5)
              .izq(ImporteEuros(v.TotalBases), 10)
              .blancos(10)
              .izq(ImporteEuros(v.TotalCuotas), 10)
              .blancos(15)
              .izq(ImporteEuros(f.num("TotFac")), 11));
  e.blancas(2);
  e.linea(QStringLiteral("."));
}

}  // namespace Formatfac::bloques
