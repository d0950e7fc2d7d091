// Invoice text layouts F58 and F121: one header (the client's window, the
// date, the number and a reference of client type and case file). F58 is the
// full invoice: dated rows with fee and rest, the body filled to 27 lines (44
// for a series of type "B"), a totals line and the amount in pesetas. F121
// prints only the text rows and a footer of total, payments and balance.

#include "collections/Formatfac.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/textforms/Bloques.h"
#include "ui/pickers/ElegirCodigos.h"

#include <cmath>

namespace Formatfac::bloques {

using TextoPlano::Izq;
using TextoPlano::Linea;

std::int16_t TipoClienteColaborador(const Fila& f) {
  const double colaborador = f.num("fac_Colab");
  if (colaborador == 0) return std::int16_t(f.num("Cli_Tipo"));
  auto rs = MMain::ConexionBDEmpresa().query(QStringLiteral("SELECT Cli_Tipo, Cli_cod FROM clientes WHERE Cli_cod = ?"),
                                             {qint64(colaborador)});
  if (rs->eof()) return 0;
  return std::int16_t(TorRCom::detail::aDoble(TorRCom::NumeroNoNulo(rs->value(0))));
}

int CuerpoF58(const Fila& f) { return f.txt("tipserie") == QLatin1String("B") ? 44 : 27; }

namespace {

QString referencia(const Fila& f) {
  return (TextoPlano::Formato(TipoClienteColaborador(f), QStringLiteral("00")) + "/" +
          TextoPlano::Formato(f.num("fac_Exp"), QStringLiteral("00000000")))
      .left(12);
}

// A row with no quantity: its description alone.
QString lineaTexto(const Ejecucion& e, const Fila& f) {
  if (e.imprime()) return Linea().blancos(10).tal(Plegado(Izq(f.txt("Fac_Des"), 50)));
  return Linea().blancos(4).izq(f.txt("Fac_Des"), 50);
}

QString lineaTotal(const char* rotulo, double importe) {
  return Linea().blancos(30).tal(QLatin1String(rotulo)).der(ImporteEuros(importe), 11);
}

}  // namespace

void CabeceraF58(Ejecucion& e, const Fila& f) {
  const bool f121 = e.codigo == QLatin1String("F121");
  e.blancas(4);
  for (const QString& t : {f.txt("Cli_Nom"),
                           f.txt("cli_sig") + " " + f.txt("Cli_Dom") + " " + f.txt("cli_num") + " " + f.txt("cli_pis") +
                               " " + f.txt("cli_pue") + " " + f.txt("Cli_esc"),
                           f.txt("Cli_cpo") + " - " + f.txt("Cli_pob"), f.txt("Cli_pro")})
    e.linea(Linea().blancos(36).izq(t, 36), true);
  const QString fecha = TextoPlano::FormatoFecha(f.fecha("FecFac"));
  const QString ref = referencia(f) + QString(25, ' ') + f.txt("Cli_Nif") + QString(12, ' ');
  if (f121) {
    e.blancas(1);
    e.linea(Linea().blancos(3).tal(QStringLiteral("Fecha:")).blancos(4).tal(fecha), true);
    e.linea(Linea().blancos(3).tal(QStringLiteral("Ref:  ")).blancos(4).tal(ref), true);
  } else {
    e.linea(Linea().blancos(13).tal(fecha), true);
    e.linea(Linea().blancos(13).tal(TextoPlano::Formato(f.num("fac_cod"), QStringLiteral("000000000"))), true);
    e.linea(Linea().blancos(13).tal(ref), true);
  }
  e.blancas(4);
}

void LineaF58(Ejecucion& e, const Fila& f) {
  if (f.num("fac_can") == 0) {
    e.linea(lineaTexto(e, f));
    return;
  }
  const bool tasas = MMain::ControlTasas != QLatin1String("N");
  const double tasa = tasas ? f.num("Fac_Rec") : 0;
  const double resto = f.num("TotLin") - tasa;
  const QString fecha = TextoPlano::FormatoFecha(f.fecha("FecFac"), QStringLiteral("dd/mm/yy"));
  Linea l;
  if (e.imprime()) l.tal(fecha).blancos(2).tal(Plegado(Izq(f.txt("Fac_Des"), 38))).blancos(4);
  else l.blancos(4).tal(fecha).blancos(2).izq(f.txt("Fac_Des"), 38);
  e.linea(l.der(ImporteEuros(tasa), 11).blancos(3).der(ImporteEuros(resto), 11));
}

void LineaF121(Ejecucion& e, const Fila& f) {
  if (f.num("fac_can") == 0) e.linea(lineaTexto(e, f));
}

void PieF58(Ejecucion& e, const Fila& f, const ValoresPie& v) {
  e.blancas(CuerpoF58(f) - e.LineasCuerpo);
  // Payments dated after the invoice are not deducted.
  const QDate fecha = f.fecha("FecFac");
  const double posteriores = ComunF::SumaEntregas(
      QStringLiteral("F"), std::int32_t(f.num("fac_cod")),
      QStringLiteral("(Ent_Fecha >= ? AND Ent_FacSer = ? AND Ent_FacEjer = ?)"),
      {QDateTime((fecha.isValid() ? fecha : QDate(1900, 1, 1)).addDays(1), QTime(0, 0)), f.txt("Serie"),
       qint64(f.num("Ejer"))});
  const double iva = TorRCom::Redondea(v.TotalCuotas, 2);
  const double baseIva = f.num("sumbas") + iva;
  const double entregas = f.num("Entregas");
  const double aPagar = baseIva + f.num("TotRec") - entregas + posteriores;
  e.linea(Linea()
              .der(ImporteEuros(f.num("sumbas")), 11)
              .blancos(3)
              .der(f.txt("fac_iva"), 2)
              .blancos(1)
              .der(ImporteEuros(iva), 8)
              .blancos(2)
              .der(ImporteEuros(baseIva), 11)
              .blancos(2)
              .der(ImporteEuros(f.num("TotRec")), 11)
              .blancos(2)
              .der(ImporteEuros(entregas - posteriores), 11)
              .blancos(2)
              .der(ImporteEuros(aPagar), 11));
  e.blancas(2);
  const double pesetas = std::nearbyint(aPagar * 166.386);  // halves to even
  e.linea(Linea()
              .blancos(23)
              .tal(QStringLiteral("Total importe equivalente en PESETAS: "))
              .blancos(4)
              .der(FormatoImporte(pesetas, QStringLiteral("P")), 10));
  e.blancas(1);
  e.linea(QStringLiteral("."));
}

void PieF121(Ejecucion& e, const Fila& f, const ValoresPie&) {
  const double entregas = f.num("Fac_Ent");
  const double saldo = f.num("TotFac") - entregas;
  if (entregas == 0) {
    e.blancas(1);
    e.linea(lineaTotal(" TOTAL GESTION ..................", saldo));
    e.blancas(13);
  } else {
    e.linea(lineaTotal(" TOTAL DUDEREA ..................", f.num("TotFac")));
    e.linea(lineaTotal(" ENTREGAS A CUENTA ..............", entregas));
    e.linea(lineaTotal(" TOTAL GESTION ..................", saldo));
    e.blancas(12);
  }
  e.linea(QStringLiteral("."));
}

}  // namespace Formatfac::bloques
