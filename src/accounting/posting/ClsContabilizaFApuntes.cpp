// The journal entry of one invoice: client, income, VAT, withholding and
// outlays lines written through one ClsDiario, the SII keys of a line, and the
// check that the entry balances before it is kept.
#include "accounting/ClsDiario.h"
#include "accounting/posting/ClsContabilizaF.h"
#include "accounting/posting/ModTrasContaBrelt.h"
#include "db/Importes.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"

#include <QDateTime>
#include <vector>

namespace {

double R(double v) { return TorRCom::Redondea(v, 2); }
double num(const db::Recordset& rs, const QString& col) {
  return TorRCom::NumeroNoNulo(rs.value(col)).toDouble();
}
QString txt(const db::Recordset& rs, const QString& col) { return TorRCom::TextoNoNulo(rs.value(col)); }
double suma(const db::Recordset& rs, const QString& prefijo, std::initializer_list<const char*> tasas) {
  double s = 0;
  for (const char* t : tasas) s += num(rs, prefijo + QLatin1String(t));
  return s;
}
// Percentages kept as text ("15", "0", "" ...) read as a number.
double porcentaje(const QString& t) { return QString(t).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(); }
QString textoPorcentaje(double v) { return QString::number(v, 'g', 15); }

void graba(ClsDiario& d) {
  d.Anadir = true;
  ++d.Lin;
  d.Grabar(true, true, false, false, true);
}

void grabaIva(ClsDiario& d) {
  d.Anadir = true;
  ++d.Lin;
  d.GraApteIva(false, true);
}

}  // namespace

void ClsContabilizaF::AsignaClavesSII(const db::Recordset& factura, ClsDiario& d, const QString& tipoIva,
                                      const QString& rectificativa) {
  d.Tipofact = QStringLiteral("F1");
  d.ClRegEspecial = MMain::EmpresaIgic ? QStringLiteral("08") : QStringLiteral("01");
  if (tipoIva == QLatin1String("4")) {
    d.Tipofact = QStringLiteral("F6");
    d.ClRegEspecial = QStringLiteral("02");
  }
  if (d.CriCP == QLatin1String("Z")) d.ClRegEspecial = QStringLiteral("07");
  if (rectificativa == QLatin1String("S")) {
    const QString tipo = txt(factura, "Fac_TipoRecti");
    d.Tiporecti = tipo.isEmpty() ? QStringLiteral("I") : tipo;
    const QString clave = txt(factura, "Fac_ClaveRecti");
    d.Tipofact = clave.isEmpty() ? QStringLiteral("R4") : clave;
    d.FacRect = txt(factura, "Fac_NumRecti");
    d.BaseRect = 0;
    d.CuotaRect = 0;
    const QDateTime f = TorRCom::FechaNoNula(factura.value("Fac_FechaRecti"));
    d.FechaRecti = (f.isValid() && f.date().year() > 1900) ? f.date().toString(QStringLiteral("dd/MM/yyyy"))
                                                          : QStringLiteral("0:00:00");
  }
  if (Edicion2020) return;
  if (d.PorIva != 0)
    d.DesgloseTO = d.Cta_Cv.left(3) == QLatin1String("705") ? QStringLiteral("P") : QStringLiteral("E");
  else
    d.DesgloseTO = (d.Intra == QLatin1String("S") || d.Intra == QLatin1String("Z")) ? QStringLiteral("P")
                                                                                    : QStringLiteral("E");
}

namespace {

QString sumaLineas(const QString& serie, std::int32_t numero, int ejer, int suplidos, bool desgloseTasas, bool conIva,
                   db::Params& valores) {
  QString sql = QStringLiteral(
      "SELECT SUM(case when fac_sup<>0 then (LinFac.fac_tli+(linfac.fac_rec*linfac.Fac_Can)) else LinFac.fac_Biva end) "
      "AS Linbas, SUM(fac_cuo) As Cuo, Sum(fac_rec) as Rec, Sum(Fac_Ret) as Ret, "
      "CASE WHEN LinFac.Fac_CtaImp IS NULL OR LinFac.Fac_CtaImp = '' THEN '0' ELSE LinFac.Fac_CtaImp END AS Fac_CtaImp, "
      "CASE WHEN LinFac.Fac_CtaTasa IS NULL OR LinFac.Fac_CtaTasa = '' THEN '0' ELSE LinFac.Fac_CtaTasa END AS "
      "Fac_CtaTasa ");
  sql += conIva ? QStringLiteral(", Fac_sup as Supli, Fac_IVA as PIVA ") : QStringLiteral(", Fac_sup as Supli ");
  sql += QStringLiteral("FROM LinFac Where Serie =? AND fac_cod=? and Ejer=? ");
  valores = {serie, numero, ejer};
  if (!desgloseTasas) sql += suplidos != 0 ? QStringLiteral(" AND Fac_sup=1 ") : QStringLiteral(" AND Fac_sup=0 ");
  sql += QStringLiteral(
      "GROUP BY Serie, ejer, Fac_cod, CASE WHEN LinFac.Fac_CtaImp IS NULL OR LinFac.Fac_CtaImp = '' THEN '0' "
      "ELSE LinFac.Fac_CtaImp END, CASE WHEN LinFac.Fac_CtaTasa IS NULL OR LinFac.Fac_CtaTasa = '' THEN '0' "
      "ELSE LinFac.Fac_CtaTasa END ");
  sql += conIva ? QStringLiteral(", Fac_sup, Fac_IVA") : QStringLiteral(", Fac_sup ");
  return sql;
}

}  // namespace

db::RecordsetPtr ClsContabilizaF::SumaLineasPorCuenta(const QString& serie, std::int32_t numero, int suplidos,
                                                      bool desgloseTasas) {
  db::Params v;
  const QString sql = sumaLineas(serie, numero, ejercicioFactura_, suplidos, desgloseTasas, false, v) +
                      QStringLiteral("ORDER BY Serie, Fac_cod, Fac_CtaImp DESC, Fac_CtaTasa DESC ");
  return MMain::ConexionBDEmpresa().query(sql, v);
}

db::RecordsetPtr ClsContabilizaF::SumaLineasPorCuentaIva(const QString& serie, std::int32_t numero, int suplidos,
                                                         bool desgloseTasas) {
  db::Params v;
  const QString sql = QStringLiteral("SELECT Linbas, Cuo, Rec, Ret, Fac_CtaImp, Fac_CtaTasa, Supli, PIVA FROM (") +
                      sumaLineas(serie, numero, ejercicioFactura_, suplidos, desgloseTasas, true, v) +
                      QStringLiteral(") Uno WHERE LinBas<>0 OR Cuo<>0 OR Rec<>0 OR Ret<>0 "
                                     "ORDER BY Cuo, LinBas, Fac_CtaImp DESC, Fac_CtaTasa DESC ");
  return MMain::ConexionBDEmpresa().query(sql, v);
}

void ClsContabilizaF::CreaCuentaMayor(ClsDiario& d, const QString& cuenta, const QString& titulo) {
  // On the entry's own connection: the account stands or falls with the entry.
  d.Conexion().execute(QStringLiteral("INSERT INTO mayor (may_cuenta,may_titulo) Values (?,?)"), {cuenta, titulo});
}

void ClsContabilizaF::GrabaApuntesDuderea(ContextoAsiento& c, const db::Recordset& factura,
                                          const QString& rectificativa, const QString& tipoIva, bool,
                                          ClsDiario& d, bool abreSuplidos, bool noDeducible,
                                          const QString& aplicacion, double prorrata,
                                          const QString& claveProrrata) {
  const bool compra = EsCompra();
  const bool desglose = TDesVtas && !EnGastos;
  // The lines of an invoice are read in the invoice's own year, whatever
  // year its entry is written in.
  ejercicioFactura_ = factura.fieldIndex(QStringLiteral("Ejer")) >= 0 ? int(num(factura, "Ejer"))
                                                                       : MMain::Ejercicio.trimmed().toInt();
  bool bloquear = false;
  // An entry that its outlays line will lock (section 5) is written locked
  // from its first line.
  d.BloqueoPrevisto = TApli == QLatin1String("C") &&
                      ((c.TotSuplidos != 0 && !(desglose && TDesTasas)) || c.Diferencia != 0) && !compra &&
                      !c.CtaSuplidos.startsWith(QLatin1Char('7'));

  // 1. Client line.
  const QString intra = d.Intra;
  d.Lin = 0;
  // The stored total (its parts to cents, and what an older header's total
  // exceeds them by); outlays posted apart (TCtblSup) stay outside it.
  const double T = R(c.TotBase) + R(c.TotCuota) + R(c.TotRecargo) - R(c.TotRetencion) +
                   (TCtblSup ? 0 : R(c.TotSuplidos)) + c.Diferencia;
  // Every line of the entry is a new one, also when the client line is not
  // written (a total of 0).
  d.Anadir = true;
  d.Fecha = c.FecDuderea;
  const QString textoCargado = c.DesAsiento;
  if (T != 0) {
    d.Subcta = c.CtaCliente;
    d.CliProv = c.CtaCliente;
    d.Debe = compra ? 0 : T;
    d.Haber = compra ? T : 0;
    d.DesC = c.DesAsiento;
    graba(d);
  }

  // 2. Common data of the other lines.
  d.Intra = intra;
  d.FPago = 0;
  d.Tipo_Fpa.clear();
  d.Duderea = c.NumDuderea;
  c.DesAsiento = ((compra ? QStringLiteral("S/FRA.- ") : QStringLiteral("N/FRA.- ")) + c.NumDuderea + " " +
                  c.TituloCuenta)
                     .left(50);

  // 3. Income lines.
  int contador = 0;
  if (c.TotBase != 0 || c.TotCuota != 0 || (c.TotSuplidos != 0 && abreSuplidos)) {
    if (!desglose) {
      ++contador;
      if (!compra) {
        d.Debe = 0;
        // Under a non-deductible year the VAT lines carry no VAT: the income
        // line takes it, or the entry would not balance.
        d.Haber = noDeducible ? R(c.TotBase) + R(c.TotCuota) + R(c.TotRecargo) : c.TotBase;
      } else {
        d.Haber = 0;
        // The surcharge a supplier charges is part of the cost.
        d.Debe = c.TotBase + c.TotRecargo;
        if (d.Prorra == QLatin1String("S"))
          d.Debe = c.TotCuota - db::importes::redondeaProducto(prorrata, c.TotCuota, 100, 2) + c.TotBase + c.TotRecargo;
        else if (noDeducible)
          d.Debe = R(c.TotBase) + R(c.TotCuota) + R(c.TotRecargo);
      }
      d.Cta_Cv = c.CtaCliente;
      d.Subcta = c.CtaContrapartida;
      d.DesC = c.DesAsiento;
      graba(d);
    } else {
      auto rs = SumaLineasPorCuenta(txt(factura, "Serie"), std::int32_t(num(factura, "fac_cod")), 0, TDesTasas);
      struct Grupo {
        double base, cuota;
        QString imp, tasa;
        bool supli;
      };
      std::vector<Grupo> grupos;
      for (; !rs->eof(); rs->moveNext())
        grupos.push_back({num(*rs, "Linbas"), num(*rs, "Cuo"), txt(*rs, "Fac_CtaImp"), txt(*rs, "Fac_CtaTasa"),
                          num(*rs, "Supli") != 0});
      rs->close();
      // Each part to cents, as the client's line takes it.
      const double objetivo = R(c.TotBase) + (TDesTasas ? R(c.TotSuplidos) : 0);
      double escrito = 0;
      for (std::size_t i = 0; i < grupos.size(); ++i) {
        const Grupo& g = grupos[i];
        ++contador;
        double importe = R(g.base);
        QString cuenta;
        if (g.supli)
          cuenta = g.tasa != QLatin1String("0") ? g.tasa : g.imp != QLatin1String("0") ? g.imp : c.CtaSuplidos;
        else
          cuenta = g.imp != QLatin1String("0") ? g.imp : c.CtaContrapartida;
        if (i + 1 == grupos.size())
          importe = TorRCom::Redondea(objetivo - escrito, 5);
        else
          escrito += importe;
        if (importe == 0) continue;
        d.Debe = compra ? importe : 0;
        d.Haber = compra ? 0 : importe;
        d.Cta_Cv = c.CtaCliente;
        d.Subcta = cuenta;
        d.DesC = c.DesAsiento;
        graba(d);
        if (!cuenta.startsWith(QLatin1Char('7')) && g.cuota == 0) bloquear = true;
      }
    }
  }

  // 4. VAT and withholding lines.
  const auto cuentaRetencion = [&] {
    if (c.CtaRetencion.isEmpty())
      c.CtaRetencion = (compra ? QStringLiteral("47510") : QStringLiteral("47300")) +
                       QString(qMax(0, int(DigitosCta) - 5), QLatin1Char('0'));
    return c.CtaRetencion;
  };
  const auto camposIva = [&](double supli) {
    d.PorRet = porcentaje(c.RetCliente);
    d.Ano = std::int16_t((c.EjerAsiento.trimmed().isEmpty() ? MMain::Ejercicio : c.EjerAsiento).trimmed().toInt());
    d.Caja = QStringLiteral("N");
    if (d.PaisNif.isEmpty()) d.PaisNif = QStringLiteral("ES");
    d.FecExpe = d.Fecha;
    d.FecOpe = d.Fecha;
    d.BaseCoste = 0;
    d.NumFac = 0;
    d.IntraPla = 0;
    d.Basesi = 0;
    d.PorcenSI = 0;
    d.CuotaSi = 0;
    d.CuoRecSI = 0;
    d.PriFac.clear();
    d.UltFac.clear();
    d.CtaGas.clear();
    d.IntraOpe.clear();
    d.IntraCla.clear();
    d.IntraPai.clear();
    d.IntraDes.clear();
    d.IntraDoc.clear();
    d.Supli = supli;
  };
  const auto lineaRetencion = [&](double importe, double base) {
    d.Debe = compra ? 0 : importe;
    d.Haber = compra ? importe : 0;
    d.Cta_Cv = c.CtaContrapartida;
    d.Subcta = cuentaRetencion();
    d.PorRet = porcentaje(c.RetCliente);
    d.PorIva = d.PorRet;
    d.BaseIva = base;
    d.BaseRet = base;
    d.CuoRet = importe;
    d.DesC = c.DesAsiento;
    grabaIva(d);
  };
  if (!desglose) {
    d.VarCtas.clear();
    d.Cl190.clear();
    d.SubClave.clear();
    double B = 0;
    if (c.TotRetencion != 0) {
      B = suma(factura, "fac_br", {"21", "10", "18", "16", "8", "7", "4", "0"});
      d.BaseRet = B;
      d.CuoRet = c.TotRetencion;
      d.CtaRet = c.CtaRetencion;
      d.Cl190 = c.ClaveRetencion;
      d.SubClave = c.SubClaveRetencion;
      if (porcentaje(c.RetCliente) == 0 && B != 0) c.RetCliente = textoPorcentaje(c.TotRetencion / B * 100);
    }
    camposIva(c.TotSuplidos);
    d.Art72_61 = QStringLiteral("N");
    if (compra) d.Tip193 = QStringLiteral("1");
    if (MMain::EmpresaIgic)
      GrabaApuntesIgic(c, factura, rectificativa, tipoIva, d, noDeducible, aplicacion, prorrata, claveProrrata);
    else
      GrabaApuntesIva(c, factura, rectificativa, tipoIva, d, noDeducible, aplicacion, prorrata, claveProrrata);
    if (porcentaje(c.RetCliente) != 0 && c.TotRetencion != 0) {
      d.Cl190 = c.ClaveRetencion;
      d.SubClave = c.SubClaveRetencion;
      lineaRetencion(c.TotRetencion, B);
    }
  } else {
    auto rs = SumaLineasPorCuentaIva(txt(factura, "Serie"), std::int32_t(num(factura, "fac_cod")), 0, TDesTasas);
    d.VarCtas = contador > 1 ? QStringLiteral("S") : QString();
    // Each row's VAT, surcharge and withholding to the cent, squared by rate
    // to the sums the client's line takes: every rate books what the page
    // and the e-invoice show.
    const bool conRecargo = MMain::ControlTasas != QLatin1String("S");
    std::vector<double> tipos, cuotas, recargos, retenciones;
    for (; !rs->eof(); rs->moveNext()) {
      const double piva = num(*rs, "PIVA");
      tipos.push_back(piva);
      cuotas.push_back(piva == 0 ? 0 : num(*rs, "Cuo"));
      recargos.push_back(conRecargo ? num(*rs, "Rec") : 0);
      retenciones.push_back(num(*rs, "Ret"));
    }
    rs->moveFirst();
    const std::vector<double> cuotaFila = TorRCom::CuadraPorTipo(cuotas, tipos, R(c.TotCuota));
    const std::vector<double> recargoFila = TorRCom::CuadraPorTipo(recargos, tipos, conRecargo ? R(c.TotRecargo) : 0);
    const std::vector<double> retencionFila = TorRCom::CuadraPorTipo(retenciones, tipos, R(c.TotRetencion));
    double suplidos = c.TotSuplidos;
    for (std::size_t k = 0; !rs->eof(); ++k) {
      d.Cl190.clear();
      d.SubClave.clear();
      const double r = num(*rs, "Ret");
      double b = 0;
      if (r != 0) {
        b = num(*rs, "Linbas");
        d.BaseRet = b;
        d.CuoRet = r;
        d.CtaRet = c.CtaRetencion;
        d.Cl190 = c.ClaveRetencion;
        d.SubClave = c.SubClaveRetencion;
        if (porcentaje(c.RetCliente) == 0 && b != 0) c.RetCliente = textoPorcentaje(r / b * 100);
      }
      camposIva(suplidos);
      d.Art72_61 = QStringLiteral("N");
      if (compra) d.Tip193 = QStringLiteral("1");
      GrabaApuntesIvaCuenta(c, factura, rectificativa, tipoIva, d, noDeducible, *rs, cuotaFila[k], recargoFila[k],
                            aplicacion, prorrata, QString());
      suplidos = 0;
      if (porcentaje(c.RetCliente) == 0 || (r == 0 && retencionFila[k] == 0)) continue;
      d.Cl190 = c.ClaveRetencion;
      d.SubClave = c.SubClaveRetencion;
      lineaRetencion(retencionFila[k], b);
    }
  }

  // 5. Outlays lines. With the fee breakdown inside the income breakdown
  // the groups already carry them; outside the client's total (TCtblSup)
  // the outlays account also gets the other side.
  const bool enGrupos = desglose && TDesTasas;
  const bool conSuplidos = c.TotSuplidos != 0 && (TCtblSup || !enGrupos);
  if (conSuplidos || c.Diferencia != 0) {
    // A missing outlays account is made once the entry's work is open, so
    // that an entry that is not kept takes it back too.
    bool cuentaVista = false;
    const auto asegura = [&] {
      if (cuentaVista) return;
      cuentaVista = true;
      // In a posting run (one accounting database) an account seen or made
      // earlier stands until an invoice's work is undone, when the run
      // forgets what it saw.
      const bool enRun = enLote_ && !EnGastos;
      if (enRun && cuentasVistas_.contains(c.CtaSuplidos)) return;
      if (!existeCuentaEnAsiento(d, c.CtaSuplidos)) CreaCuentaMayor(d, c.CtaSuplidos, TTituloSup);
      if (enRun) cuentasVistas_.insert(c.CtaSuplidos);
    };
    if (d.AmbitoAbierto()) asegura();
    if (conSuplidos && TCtblSup) {
      d.Cta_Cv = c.CtaContrapartida;
      d.Subcta = c.CtaSuplidos;
      d.Debe = compra ? 0 : c.TotSuplidos;
      d.Haber = compra ? c.TotSuplidos : 0;
      d.DesC = (textoCargado + " " + TTituloSup).left(50);
      graba(d);
      asegura();
    }
    // The credit of the outlays, and an older header's difference with its
    // stored total beside it on the same account whatever the options.
    for (const double importe : {conSuplidos && !enGrupos ? c.TotSuplidos : 0.0, c.Diferencia}) {
      if (importe == 0) continue;
      d.Cta_Cv = c.CtaContrapartida;
      d.Subcta = c.CtaSuplidos;
      d.Debe = compra ? importe : 0;
      d.Haber = compra ? 0 : importe;
      d.DesC = c.DesAsiento;
      if (!compra && !c.CtaSuplidos.startsWith(QLatin1Char('7'))) bloquear = true;
      graba(d);
      asegura();
    }
  }

  // 6. Lock of an entry the accounting program must not change.
  if (TApli == QLatin1String("C") && bloquear) d.BloquearDuderea();
  d.BloqueoPrevisto = false;
}

bool ClsContabilizaF::existeCuentaEnAsiento(ClsDiario& d, const QString& cuenta) {
  auto rs = d.Conexion().query(QStringLiteral("SELECT may_cuenta From mayor Where may_cuenta = ?"), {cuenta});
  return !rs->eof();
}

bool ClsContabilizaF::ConfirmaAsientoDuderea(ClsDiario& d, std::int32_t ejer, const QString& serie,
                                             std::int32_t numero) {
  try {
    d.Confirma();
    return true;
  } catch (const ErrorAsiento& e) {
    AnotaErrorContable(std::int16_t(ejer), serie, numero, e.description(), EnGastos);
    return false;
  }
}
