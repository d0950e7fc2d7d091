// Collections and payments of invoices paid on the spot: in the invoice's
// entry or in an entry of their own, under the cash criterion, and one entry
// per due date. Everything runs in the invoice's entry work, so an entry
// that cannot be kept takes its collections with it.
#include "accounting/ClsDiario.h"
#include "accounting/posting/ClsContabilizaF.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"

#include <QDateTime>

namespace {

double R(double v) { return TorRCom::Redondea(v, 2); }

double total(const ContextoAsiento& c, bool conSuplidos) {
  return c.TotCuota + c.TotBase + c.TotRecargo - c.TotRetencion + (conSuplidos ? c.TotSuplidos : 0) + c.Diferencia;
}

void graba(ClsDiario& d) {
  ++d.Lin;
  d.Grabar(true, true, false, false, true);
}

}  // namespace

void ClsContabilizaF::AnotaCobroDuderea(const ContextoAsiento& c, bool grabar, ClsDiario& d) {
  QDate fecha = c.FecDuderea;
  std::int32_t asiento = d.Asto;
  if (FecCobro.isValid() && FecCobro.year() > 1900) {
    fecha = FecCobro;
    asiento = 0;
  }
  const QString texto = GesProv == QLatin1String("S") ? QStringLiteral("PAGO DUDEREA Nº ")
                                                      : QStringLiteral("COBRO DUDEREA Nº ");
  if (!grabar) return;
  const double A = total(c, true);
  const bool venta = GesProv == QLatin1String("N") || GesProv.isEmpty();
  d.NumAsto = d.Asto;
  d.EjerAsto = d.Ano;
  d.Fecha = fecha;
  d.CobroEfec = QStringLiteral("N");
  d.EjerEfec = 0;
  d.Efectivo.clear();
  d.Asto = asiento;
  // The two lines are new lines, in the invoice's entry or in a new one.
  d.Anadir = true;
  d.Cta_Cv = c.CtaContrapartida;
  d.Subcta = c.CtaCliente;
  d.Debe = venta ? 0 : A;
  d.Haber = venta ? A : 0;
  d.DesC = (texto + c.NumDuderea.trimmed()).left(50);
  graba(d);
  d.Cta_Cv = c.CtaContrapartida;
  d.Subcta = c.CtaCobro;
  d.Debe = venta ? A : 0;
  d.Haber = venta ? 0 : A;
  graba(d);
}

void ClsContabilizaF::AnotaCobroCriterioCaja(const ContextoAsiento& c, ClsDiario& d, const QString& tipo) {
  QString texto;
  if (GesProv != QLatin1String("S") && tipo != QLatin1String("P")) {
    texto = QStringLiteral("COBRO DUDEREA Nº ");
    d.Haber = total(c, true);
    d.Debe = 0;
  } else {
    texto = QStringLiteral("PAGO DUDEREA Nº ");
    d.Debe = total(c, false);
    d.Haber = 0;
  }
  d.CuoRec = 0;
  d.DesC = texto;
  d.Subcta = c.CtaCliente;
  d.TotReten = c.TotRetencion;
  d.TotSupli = c.TotSuplidos;
  d.GrabaApunteCriterioCaja(tipo);
  if (c.TipoFpa == QLatin1String("C") && !c.CtaCobro.isEmpty()) {
    const QDateTime p = TorRCom::FechaNoNula(d.Pagofecha);
    const QVariant pago = contabilidad::FechaSql(p.isValid() ? p.date() : QDate());
    // The settlement date is kept where it is already set.
    d.Conexion().execute(
        QStringLiteral("Update Vencim Set Ven_tipoCobro='O', Ven_FecCobro=?, Ven_MedioCobro='CONTADO', "
                       "Ven_ultimo='C', Ven_FecLiq= Case When Ven_FecLiq IS NULL or year(Ven_FecLiq)<=1900 Then ? "
                       "else Ven_FecLiq End Where Ven_Num=? and Ven_Carte=? and Ven_Eje=?"),
        {pago, pago, d.NumVen, tipo == QLatin1String("P") ? QStringLiteral("P") : QStringLiteral("C"),
         MMain::Ejercicio.trimmed().toInt()});
  }
  if (tipo == QLatin1String("C")) GrabaCobrosVencimientos(d);
}

void ClsContabilizaF::GrabaCobrosVencimientos(ClsDiario& w) {
  auto rs = w.Conexion().query(
      QStringLiteral("SELECT ven_num,Ven_ven,ven_cta_08,ven_impore,ven_desc,ven_contra_08,Ven_cen,ven_eje FROM vencim "
                     "WHERE ven_num=? And Ven_Carte='C' ORDER BY Ven_ven, ven_num "),
      {w.NumVen});
  for (; !rs->eof(); rs->moveNext()) {
    ClsDiario e;
    e.UsaConexion(w.Conexion());
    e.PlanAmortizable = w.PlanAmortizable;
    e.MuestraFallos = w.MuestraFallos;
    e.UltimoAsiento = w.UltimoAsiento;
    const QDate vence = contabilidad::FechaLeida(rs->value(1));
    const QString cuenta = TorRCom::TextoNoNulo(rs->value(2));
    const double importe = R(TorRCom::NumeroNoNulo(rs->value(3)).toDouble());
    e.CriCP = w.CriCP;
    e.Anadir = true;
    e.NumAsto = w.Asto;
    e.EjerAsto = std::int16_t(TorRCom::NumeroNoNulo(rs->value(7)).toInt());
    e.Asto = 0;
    e.Lin = 1;
    e.Ano = std::int16_t(vence.year());
    e.Fecha = vence;
    e.FecAnt = vence;
    e.Subcta = cuenta;
    e.Centro = TorRCom::TextoNoNulo(rs->value(6));
    e.Haber = importe;
    e.Debe = 0;
    e.DesC = (QStringLiteral("COBRO N/FRA. Nº ") + w.Duderea).left(50);
    e.Efectivo = w.Efectivo;
    e.CobroEfec = w.CobroEfec;
    e.EjerEfec = w.EjerEfec;
    e.NumVen = w.NumVen;
    e.NumVencim = w.NumVen;
    e.TipoVencim = QStringLiteral("C");
    e.EjerVencim = std::int16_t(MMain::Ejercicio.trimmed().toInt());
    e.PlazoVencim = 1;
    e.Grabar(false, true, false, false, true);
    auto t = w.Conexion().query(QStringLiteral("SELECT may_titulo FROM mayor WHERE may_cuenta = ?"), {cuenta});
    const QString titulo = t->eof() ? QString() : TorRCom::TextoNoNulo(t->value(0));
    e.Lin = 2;
    e.Subcta = TorRCom::TextoNoNulo(rs->value(5));
    e.Haber = 0;
    e.Debe = importe;
    e.DesC = (e.DesC + " " + titulo).left(50);
    e.Grabar(false, true, false, false, true);
    e.Confirma();
  }
}
