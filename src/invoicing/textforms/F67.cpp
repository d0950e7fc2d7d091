// Invoice text layout F67: a cover letter on plain paper for the invoice of
// a vehicle case file: the plate, the documents taken from the case file's
// notes, the procedure, the rows and their total. The town of the place line
// is the setting PoblacionF67.

#include "collections/Formatfac.h"
#include "foundation/Estado.h"
#include "invoicing/textforms/Bloques.h"

namespace Formatfac::bloques {

using TextoPlano::Linea;

CasoExpediente BuscaExpediente(const Fila& f) {
  CasoExpediente c;
  const QVariant numero = f.valor("fac_Exp");
  if (numero.isNull() || !numero.isValid()) return c;  // no number: no case file
  c.numero = numero.toInt();
  auto rs = MMain::ConexionBDEmpresa().query(QStringLiteral("SELECT exp_des, exp_ref FROM expedien WHERE exp_num = ?"),
                                             {c.numero});
  if (!rs->eof()) {
    const Fila r(*rs, rs->absolutePosition() - 1);
    c.encontrado = true;
    c.descripcion = r.txt("exp_des");
    c.matricula = r.txt("exp_ref");
  }
  return c;
}

void NotasExpediente(Ejecucion& e, int numero) {
  auto rs = MMain::ConexionBDEmpresa().query(QStringLiteral("SELECT Not_tex FROM Notas WHERE Exp_num = ?"), {numero});
  int escritas = 0;
  if (!rs->eof()) {
    // Each item starts after a "*" and ends at the line end; at most five.
    const QString t = rs->value(0).toString();
    qsizetype i = t.indexOf('*');
    while (i >= 0 && escritas < 5) {
      const qsizetype fin = t.indexOf(QStringLiteral("\r\n"), i);
      ++escritas;
      if (fin < 0) {
        e.linea(QString(10, ' ') + TextoPlano::Campo(t.mid(i + 1).left(60)));
        break;
      }
      e.linea(QString(10, ' ') + TextoPlano::Campo(t.mid(i + 1, fin - i - 1).left(60)));
      i = t.indexOf('*', fin);
    }
  }
  e.blancas(5 - escritas);
}

void CabeceraF67(Ejecucion& e, const Fila& f) {
  const QString numero = NumeroSerie(f);
  const QString poblacion = e.ajustes.PoblacionF67.trimmed();
  const QString lugar = poblacion.isEmpty() ? QString() : " " + poblacion + " A ";
  e.blancas(11);
  e.linea(Linea().blancos(30).tal(QStringLiteral("CERTIFICADO NUMERO: ")).tal(numero), true);
  e.linea(Linea()
              .blancos(30)
              .tal(QStringLiteral("EXPEDIENTE NUMERO:  "))
              .der(TextoPlano::FormatoValor(f.valor("fac_Exp"), QStringLiteral("########")), 8),
          true);
  e.blancas(2);
  e.linea(Linea().blancos(50).tal(lugar + TextoPlano::FormatoFecha(f.fecha("FecFac"), QStringLiteral("dd/mm/yy"))),
          true);
  e.blancas(3);
  const CasoExpediente c = BuscaExpediente(f);
  for (const QString& t : {f.txt("Cli_Nom"),
                           f.txt("cli_sig") + " " + f.txt("Cli_Dom") + f.txt("cli_num") + " " + f.txt("cli_pis"),
                           f.txt("Cli_cpo") + " - " + f.txt("Cli_pob"), f.txt("Cli_pro"), f.txt("Cli_Nif")})
    e.linea(Linea().blancos(35).izq(t, 30), true);
  e.blancas(3);
  e.linea(Linea().blancos(10).tal(QStringLiteral(" Muy Sres. nuestros:")), true);
  e.blancas(2);
  e.linea(Linea().blancos(15).tal(QString::fromUtf8(" Del vehículo matricula  ") + TextoPlano::Campo(c.matricula) +
                                  QStringLiteral("  , que hemos tramitado a")),
          true);
  e.linea(Linea().blancos(5).tal(
              QStringLiteral(" favor de ustedes, les adjuntamos al presente escrito los siguientes")),
          true);
  e.linea(Linea().blancos(5).tal(QStringLiteral(" documentos: ")), true);
  e.blancas(2);
  if (c.encontrado) NotasExpediente(e, c.numero);
  else e.blancas(6);
  e.blancas(2);
  e.linea(Linea().blancos(15).tal(QStringLiteral(" Los gastos ocasionados son los que se detallan a ")), true);
  e.linea(Linea().blancos(5).tal(QString::fromUtf8(" continuación correspondientes al tramite de ") +
                                 TextoPlano::Campo(c.descripcion)),
          true);
  e.blancas(2);
}

void LineaF67(Ejecucion& e, const Fila& f) {
  e.linea(Plegado(Linea().blancos(10).izq(f.txt("Fac_Des"), 40)) +
          Linea().blancos(1).der(ImporteEuros(f.num("TotLin")), 10).texto());
}

void PieF67(Ejecucion& e, const Fila& f, const ValoresPie&) {
  // A letter prints all its rows: a longer body leaves no filler lines.
  e.blancas(11 - qMin(e.LineasCuerpo, 11));
  e.linea(Linea().blancos(40).tal(QString(27, '-')));
  e.linea(Linea().blancos(40).tal(QStringLiteral("TOTAL........   ")).tal(ImporteEuros(f.num("TotFac"))));
  e.blancas(1);
  e.linea(Linea().blancos(15).tal(QStringLiteral(" Sin otro particular, aprovechamos para saludarles atte.")), true);
  e.blancas(1);
  e.linea(QStringLiteral("."));
}

}  // namespace Formatfac::bloques
