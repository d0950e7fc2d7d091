// Invoice text layout F73: a form of 72 lines (15 header, a body of 18, the
// totals and a receipt block of 20 lines that repeats the first three
// descriptions). An invoice of more than 18 rows is refused at its footer
// with a message and blank lines in place of the totals.

#include "collections/Formatfac.h"
#include "db/Importes.h"
#include "foundation/TorRCom.h"
#include "invoicing/textforms/Bloques.h"

namespace Formatfac::bloques {

using TextoPlano::Der;
using TextoPlano::Izq;
using TextoPlano::Linea;

namespace {

constexpr int kCuerpo = 18;

QString direccionCliente(const Fila& f) {
  return (f.txt("cli_sig") + " " + f.txt("Cli_Dom") + " " + f.txt("cli_num") + " " + f.txt("cli_pis")).trimmed();
}
// The euro total in whole pesetas, as a plain number.
QString pesetas(const Fila& f) {
  return QString::number(qint64(db::importes::redondeaProducto(f.num("TotFac"), 166.386, 1, 0)));
}

void BloqueReciboTexto(Ejecucion& e, const Fila& f, const QString& banco, const QString& vence, double cuotas) {
  const DatosEmpresa& emp = e.empresa();
  e.blancas(1);
  e.linea(Linea().blancos(72).tal(QStringLiteral("PESETAS")));
  e.linea(Linea()
              .blancos(13)
              .tal(NumeroSerie(f))
              .der(Plegado(f.txt("Cli_pob")), 20)
              .blancos(15)
              .der(ImporteEuros(f.num("TotFac")), 10)
              .blancos(2)
              .der(pesetas(f), 10));
  e.blancas(1);
  e.linea(Linea().blancos(15).tal(TextoPlano::FormatoFecha(f.fecha("FecFac"))).blancos(30).tal(vence));
  e.blancas(1);
  for (int i = 0; i < 3; ++i) e.linea(Linea().blancos(18).tal(Plegado(e.ConceptosF73.value(i))));
  e.linea(Linea()
              .blancos(16)
              .tal(QStringLiteral("B.Imponible"))
              .blancos(5)
              .tal(QStringLiteral("IVA"))
              .blancos(8)
              .tal(QString::fromUtf8("Retención"))
              .blancos(3)
              .tal(QStringLiteral("A Percibir")));
  e.linea(Linea()
              .blancos(15)
              .der(ImporteEuros(f.num("sumbas")), 9)
              .blancos(2)
              .der(ImporteEuros(cuotas), 8)
              .blancos(5)
              .der(ImporteEuros(f.num("totret")), 10)
              .blancos(5)
              .der(ImporteEuros(f.num("TotFac")), 10));
  e.blancas(1);
  e.linea(Linea().blancos(7).der(banco, 30).blancos(6).tal(f.txt("Cli_ban") + " - " + f.txt("Cli_cta")));
  e.blancas(1);
  e.linea(Linea().blancos(56).izq(emp.nom, 25), true);
  e.linea(Plegado(Linea().blancos(15).izq(f.txt("Cli_Nom"), 25)) +
          Plegado(Linea().blancos(16).izq(emp.sig + " " + emp.dir + " " + emp.num, 25)));
  e.linea(Linea()
              .blancos(15)
              .izq(direccionCliente(f), 30)
              .izq(QString(11, ' ') + emp.cpos + " " + emp.pob, 25),
          true);
  e.linea(Plegado(Linea().blancos(15).izq(f.txt("Cli_cpo") + " - " + f.txt("Cli_pob"), 30)) +
          Plegado(Linea().blancos(11).izq("N.I.F.: " + emp.cif, 37)));
  e.linea(Linea().blancos(15).izq(f.txt("Cli_pro"), 30).blancos(11).izq("TEL/FAX: " + emp.tel, 37), true);
  e.linea(Linea().blancos(15).tal(f.txt("Cli_Nif")), true);
}

}  // namespace

void CabeceraF73(Ejecucion& e, const Fila& f) {
  e.ConceptosF73 = QStringList(3);
  e.LineasF73 = 0;
  const DatosEmpresa& emp = e.empresa();
  e.blancas(2);
  e.linea(Linea().blancos(5).izq(emp.nom, 37), true);
  e.linea(Linea().blancos(5).izq(emp.sig + " " + emp.dir + " " + emp.num, 37), true);
  e.linea(Linea().blancos(5).tal(emp.cpos + " " + emp.pob + " (" + emp.pro + ")"), true);
  e.linea(Plegado(Linea().blancos(5).izq("N.I.F.: " + emp.cif, 37)) +
          Plegado(Linea().blancos(5).izq(f.txt("Cli_Nom"), 30)));
  e.linea(Plegado(Linea().blancos(5).izq("TEL/FAX: " + emp.tel, 37)) +
          Plegado(Linea().blancos(5).tal(direccionCliente(f))));
  for (const QString& t : {f.txt("Cli_cpo") + " - " + f.txt("Cli_pob"), f.txt("Cli_pro"), f.txt("Cli_Nif")})
    e.linea(Linea().blancos(47).tal(t), true);
  e.linea(Linea()
              .blancos(3)
              .tal(TextoPlano::FormatoFecha(f.fecha("FecFac"), QStringLiteral("dd/mm/yy")))
              .blancos(3)
              .tal(f.txt("Cli_cod") + " " + NumeroSerie(f)));
  e.blancas(4);
}

void LineaF73(Ejecucion& e, const Fila& f) {
  e.linea(Plegado(Linea().blancos(10).izq(f.txt("Fac_Des"), 40)) +
          Linea().blancos(8).der(ImporteEuros(f.num("TotLin")), 10).texto());
  if (e.LineasF73 < 3) e.ConceptosF73[e.LineasF73] = f.txt("Fac_Des");
}

void PieF73(Ejecucion& e, const Fila& f, const ValoresPie& v) {
  if (e.LineasCuerpo > kCuerpo) {
    // The form has no room for the totals: refused, the form still 72 lines.
    e.rechazo = "La duderea Nº: " + f.txt("fac_cod") + " excede de 18 lineas, no se puede imprimir con este formato";
    e.blancas(qMax(0, 57 - e.LineasCuerpo));
    return;
  }
  e.blancas(kCuerpo - e.LineasCuerpo);
  const QString banco = f.txt("ban_nom") + " " + f.txt("ban_Ofi");
  const QDate ven = f.fecha("fac_ven");
  const QString vence = ven.isValid() ? TextoPlano::FormatoFecha(ven) : QStringLiteral("A LA VISTA");
  e.linea(Linea()
              .blancos(3)
              .der(ImporteEuros(v.TotalBases), 8)
              .tal(QStringLiteral(" / "))
              .tal(v.PorIvaPie)
              .blancos(20)
              .tal(ImporteEuros(f.num("Basret")) + "/" + f.txt("Cli_Ret")));
  e.blancas(1);
  e.linea(Linea().blancos(58).der(ImporteEuros(f.num("sumbas")), 10));
  e.blancas(2);
  e.linea(Linea()
              .blancos(3)
              .der(ImporteEuros(f.num("sumbas")), 10)
              .blancos(3)
              .der(ImporteEuros(TorRCom::Redondea(f.num("sumbas") - v.TotalBases, 2)), 10)
              .blancos(16)
              .der(ImporteEuros(v.TotalCuotas), 10)
              .blancos(3)
              .der(ImporteEuros(f.num("totret")), 10)
              .blancos(3)
              .der(ImporteEuros(f.num("Entregas")), 10));
  e.blancas(1);
  e.linea(Linea().blancos(3).izq(banco, 28).blancos(2).tal(f.txt("Cli_ban") + " - " + f.txt("Cli_cta")));
  e.linea(Linea().blancos(60).tal(QStringLiteral("PESETAS")));
  e.linea(Linea()
              .blancos(10)
              .tal(vence)
              .blancos(37)
              .der(pesetas(f), 10)
              .blancos(3)
              .tal(ImporteEuros(f.num("TotFac"))));
  e.blancas(2);
  e.linea(QStringLiteral("."));
  BloqueReciboTexto(e, f, banco, vence, v.TotalCuotas);
  e.blancas(5);
  e.linea(QStringLiteral("."));
}

}  // namespace Formatfac::bloques
