// Taxes, lines and payment details of the electronic invoice: see ClsFactuE.h.

#include "einvoice/ClsFactuE.h"
#include "db/Importes.h"
#include "einvoice/FormatoDuderea.h"
#include "foundation/Bancos.h"
#include "foundation/Estado.h"
#include "foundation/ModSQLTexto.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace duderea_formato;

namespace {

QString tipoImpuesto() { return MMain::EmpresaIgic ? QStringLiteral("03") : QStringLiteral("01"); }
bool conTasas() { return MMain::ControlTasas.trimmed().toUpper() == QLatin1String("S"); }

// The invoice's rows of the work table.
const QString kClave = QStringLiteral(" fac_cod = ? And serie = ? And Ejer = ? ");

void importe(const QString& elemento, double valor, int decimales = 2) {
  abre(elemento);
  hoja("TotalAmount", ClsFactuE::FormateaNumero(valor, decimales));
  cierra(elemento);
}

// Withholding rate of a net amount; a zero net amount gives rate 0.
double tipoRetencion(double retencion, double neto) {
  return neto == 0 ? 0 : TorRCom::Redondea(retencion / neto * 100, 2);  // not money: a rate
}

}  // namespace

double ClsFactuE::TipoRecargo(double iva, double recargo, double base) {
  static const std::pair<double, double> tabla[] = {{21, 5.2}, {10, 1.4}, {18, 4}, {16, 4}, {8, 1}, {7, 1},
                                                    {5, 0.5},  {4, 0.5},  {13, 1.3}, {9, 0.9}, {2, 0.2}};
  for (const auto& [i, r] : tabla)
    if (std::abs(iva - i) < 1e-9) return r;
  return base == 0 ? 0 : TorRCom::Redondea(recargo / base * 100, 2);  // not money: a rate
}

std::vector<double> ClsFactuE::CuadraConTotal(const std::vector<double>& importes, double total,
                                              const std::vector<double>& tipos) {
  return TorRCom::CuadraConTotal(importes, total, tipos);
}

void ClsFactuE::EscribeImpuestos(std::int32_t numero, const QString& serie, int ejer, double cuotaFactura,
                                 double recargoFactura) {
  db::Connection& c = MMain::ConexionBDEmpresa();
  const db::Params clave{numero, serie, ejer};
  const auto suma = [](const QString& col) {
    return MMain::EDudereaActiva ? "SUM(" + ModSQL::RedondeoSql(col, 2) + ")" : "SUM(" + col + ")";
  };
  // The base of a rate is the sum of its lines' bases as each line keeps it
  // (to the cent, or to the company's decimals where it keeps more), the
  // invoice's base of that rate, whatever the rounding of the quotas.
  const int decimales = MMain::EDudereaActiva ? 2 : std::max(2, int(MMain::DecimalesEmpresa));
  const QString bases = "SUM(" + ModSQL::RedondeoSql(QStringLiteral("TotNeto"), std::uint8_t(decimales)) + ")";
  QString sql;
  if (!conTasas())
    sql = "SELECT Fac_iva, " + bases + " AS TotNeto, " + suma("Fac_Cuo") + " AS CuoIva, " +
          suma("Fac_Rec") + " AS RecEqui, CASE WHEN Fac_Rec<>0 THEN 'S' ELSE 'N' END AS Reca FROM " + tabla_ +
          " WHERE fac_Sup = 0 AND" + kClave +
          "GROUP BY Fac_iva, Fac_Sup, CASE WHEN Fac_Rec<>0 THEN 'S' ELSE 'N' END ORDER BY Fac_iva, Reca DESC";
  else
    sql = "SELECT Fac_iva, " + bases + " AS TotNeto, " + suma("Fac_Cuo") +
          " AS CuoIva, SUM(CAST(0 AS FLOAT)) AS RecEqui, 'N' AS Reca FROM " + tabla_ +
          " WHERE (fac_iva<>0 OR fac_sup=0) AND" + kClave +
          "AND baselin<>0 GROUP BY Fac_iva, CASE WHEN fac_iva<>0 THEN 0 WHEN fac_sup=0 THEN 0 ELSE 1 END "
          "ORDER BY Fac_iva";
  struct Grupo {
    double iva, neto, cuota, recargo;
    bool conRecargo;
  };
  std::vector<Grupo> grupos;
  for (const auto rs = c.query(sql, clave); !rs->eof(); rs->moveNext())
    grupos.push_back({numero_(*rs, "Fac_iva"), numero_(*rs, "TotNeto"), numero_(*rs, "CuoIva"),
                      numero_(*rs, "RecEqui"), texto(*rs, "Reca").trimmed() == QLatin1String("S")});
  // Each rate's quota rounded on its own need not add up to the invoice's
  // stored tax, rounded once over all its lines; the invoice's figure holds
  // (it is what was printed and charged), so the rates' cents are made to
  // add up to it: the file's tax lines then sum to its TotalTaxOutputs.
  std::vector<double> cuotas, recargos, tiposCuota, tiposRecargo;
  for (const Grupo& g : grupos) {
    cuotas.push_back(g.cuota);
    tiposCuota.push_back(g.iva);
    if (g.conRecargo) {
      recargos.push_back(g.recargo);
      tiposRecargo.push_back(g.iva);
    }
  }
  cuotas = CuadraConTotal(cuotas, cuotaFactura, tiposCuota);
  recargos = CuadraConTotal(recargos, recargoFactura, tiposRecargo);
  // Bases kept with more decimals than the file's cents are written to the
  // cent adding up to their sum to the cent, by the same rule: three bases
  // of 10,005 are 10.00 at the largest rate, 10.01 and 10.01, adding to 30.02.
  std::vector<double> netos;
  double sumaNetos = 0;
  for (const Grupo& g : grupos) {
    netos.push_back(g.neto);
    sumaNetos += g.neto;
  }
  netos = CuadraConTotal(netos, TorRCom::Redondea(sumaNetos, 2), tiposCuota);
  abre("TaxesOutputs");
  if (grupos.empty()) {
    abre("Tax");
    hoja("TaxTypeCode", tipoImpuesto());
    hoja("TaxRate", FormateaNumero(21, 2));
    importe("TaxableBase", 0);
    importe("TaxAmount", 0);
    cierra("Tax");
  }
  std::size_t r = 0;
  tramosEscritos_.clear();
  for (std::size_t i = 0; i < grupos.size(); ++i) {
    const Grupo& g = grupos[i];
    const auto tramo = std::find_if(tramosEscritos_.begin(), tramosEscritos_.end(),
                                    [&](const auto& t) { return t.first == g.iva; });
    TramoEscrito& escrito = tramo != tramosEscritos_.end() ? tramo->second
                                                           : tramosEscritos_.emplace_back(g.iva, TramoEscrito{}).second;
    escrito.base += netos[i];
    escrito.cuota += cuotas[i];
    abre("Tax");
    hoja("TaxTypeCode", tipoImpuesto());
    hoja("TaxRate", FormateaNumero(g.iva, 2));
    importe("TaxableBase", netos[i]);
    importe("TaxAmount", cuotas[i]);
    if (g.conRecargo) {
      hoja("EquivalenceSurcharge", FormateaNumero(TipoRecargo(g.iva, g.recargo, g.neto), 2));
      importe("EquivalenceSurchargeAmount", recargos[r++]);
    }
    cierra("Tax");
  }
  cierra("TaxesOutputs");

  // Withholdings grouped by their rate to the hundredth of the base; a line
  // withheld on a zero net amount goes with rate 0.
  const QString grupo =
      "CASE WHEN totneto = 0 THEN 0 ELSE ROUND(linret / totneto, 2) END";  // not money: a rate, to group by
  const auto ret = c.query("SELECT SUM(TotNeto) AS TotNeto, SUM(Linret) AS LinRet FROM " + tabla_ + " WHERE" + kClave +
                               "AND linret<>0 GROUP BY " + grupo + " ORDER BY " + grupo,
                           clave);
  if (ret->eof()) return;
  abre("TaxesWithheld");
  for (; !ret->eof(); ret->moveNext()) {
    const double neto = numero_(*ret, "TotNeto"), retencion = numero_(*ret, "LinRet");
    abre("Tax");
    hoja("TaxTypeCode", "04");
    hoja("TaxRate", FormateaNumero(tipoRetencion(retencion, neto), 2));
    importe("TaxableBase", neto);
    importe("TaxAmount", retencion);
    cierra("Tax");
  }
  cierra("TaxesWithheld");
}

QString ClsFactuE::LeeTextoLinea(const db::Recordset& linea, std::int32_t numero, const QString& serie, int ejer) {
  const auto rs = MMain::ConexionBDEmpresa().query(
      "SELECT Fac_Des FROM LinFacaux WHERE fac_cod = ? AND Serie = ? AND Ejer = ? AND Fac_Lin = ?",
      {numero, serie, ejer, int(numero_(linea, "DesLin"))});
  return rs->eof() ? QString() : TorRCom::TextoNoNulo(rs->value(0));
}

void ClsFactuE::EscribeLineas(std::int32_t numero, const QString& serie, int ejer, const QString& pedido,
                              const QString& albaran) {
  escribeLineas(numero, serie, ejer, pedido, albaran, false);
}

void ClsFactuE::EscribeLineasCalculoEDuderea(std::int32_t numero, const QString& serie, int ejer,
                                             const QString& pedido, const QString& albaran) {
  escribeLineas(numero, serie, ejer, pedido, albaran, true);
}

void ClsFactuE::escribeLineas(std::int32_t numero, const QString& serie, int ejer, const QString& pedido,
                              const QString& albaran, bool calculo) {
  const auto rs = MMain::ConexionBDEmpresa().query(
      "SELECT Fac_Lin, Fac_can, Fac_Des, DesLin, BaseLin, Fac_dto, Fac_CDto, TotNeto, LinRet, Fac_iva, Fac_Cuo, " +
          QString(conTasas() ? "CAST(0 AS FLOAT) AS Fac_Rec" : "Fac_Rec") +
          ", Fac_Sup, Fac_ExpRef, Fac_ExpFec, fac_InfAdicional, Fac_TipoOper, Fac_DesOper FROM " + tabla_ +
          " WHERE" + kClave + "AND Fac_can<>0 ORDER BY fac_Lin",
      {numero, serie, ejer});
  if (rs->eof()) return;
  // The delivery-note number as a number, a point taken as the decimal sign.
  QString nAlb = albaran.trimmed();
  bool albaranNumerico = false;
  const double numAlbaran = QString(nAlb).replace(',', '.').toDouble(&albaranNumerico);
  // The schema's limits of a line's texts: a long text is cut at its limit
  // (and the closing message says so); a reference is not cut, it names the
  // invoice's failure.
  constexpr int kTexto = 2500, kReferencia = 20;
  const auto limitado = [this](const QString& t, int linea, const QString& que) {
    if (t.size() <= kTexto) return t;
    avisos_ << QStringLiteral("línea %1: %2 de %3 caracteres cortado a %4").arg(linea).arg(que).arg(t.size()).arg(kTexto);
    return corta(t, kTexto);
  };
  // The lines' amounts at the decimals the invoice keeps them with (its
  // company's, or cents while rounding line by line): their gross adds up
  // to the file's gross amount. A line's taxable base and quota, which the
  // format writes in cents, are its rate's figure of the tax block shared
  // out among the rate's lines, so they add up to it.
  const int decimales = MMain::EDudereaActiva ? 2 : std::clamp(int(MMain::DecimalesEmpresa), 2, 6);
  std::vector<double> netosLinea, cuotasLinea, tiposLinea;
  for (; !rs->eof(); rs->moveNext()) {
    const bool suplido = numero_(*rs, "Fac_Sup") != 0;
    netosLinea.push_back(suplido ? 0 : numero_(*rs, "TotNeto"));
    cuotasLinea.push_back(suplido ? 0 : numero_(*rs, "Fac_Cuo"));
    tiposLinea.push_back(numero_(*rs, "Fac_iva"));
  }
  rs->moveFirst();
  std::vector<double> baseLinea(netosLinea.size()), cuotaLinea(netosLinea.size());
  for (const auto& [tipo, tramo] : tramosEscritos_) {
    std::vector<double> b, q;
    std::vector<std::size_t> cuales;
    for (std::size_t i = 0; i < tiposLinea.size(); ++i)
      if (tiposLinea[i] == tipo && (netosLinea[i] != 0 || cuotasLinea[i] != 0))
        cuales.push_back(i), b.push_back(netosLinea[i]), q.push_back(cuotasLinea[i]);
    b = TorRCom::CuadraPorTipo(b, {}, tramo.base);
    q = TorRCom::CuadraPorTipo(q, {}, tramo.cuota);
    for (std::size_t k = 0; k < cuales.size(); ++k) baseLinea[cuales[k]] = b[k], cuotaLinea[cuales[k]] = q[k];
  }
  abre("Items");
  for (std::size_t n = 0; !rs->eof(); rs->moveNext(), ++n) {
    const db::Recordset& l = *rs;
    const int linea = int(numero_(l, "Fac_Lin"));
    const bool suplido = numero_(l, "Fac_Sup") != 0;
    const QString des = texto(l, "Fac_Des");
    QString largo = numero_(l, "DesLin") > 0 ? LeeTextoLinea(l, numero, serie, ejer) : QString();
    QString descripcion = des;
    if (largo.size() > des.size() && largo.size() <= 1000) {
      descripcion = largo;
      largo.clear();
    }
    abre("InvoiceLine");
    if (!pedido.isEmpty()) hoja("ReceiverTransactionReference", corta(pedido, 20));
    const QString referencia = texto(l, "Fac_ExpRef");
    if (referencia.size() > kReferencia)
      faltas_ << QStringLiteral("la referencia del expediente de la línea %1 tiene %2 caracteres y el formato admite %3")
                     .arg(linea)
                     .arg(referencia.size())
                     .arg(kReferencia);
    if (!referencia.isEmpty()) hoja("FileReference", referencia);
    const QDateTime fExp = TorRCom::FechaNoNula(l.value("Fac_ExpFec"));
    if (fExp != TorRCom::FechaCero()) hoja("FileDate", fecha(fExp.date()));
    if (albaranNumerico) hoja("SequenceNumber", FormateaNumero(numAlbaran, 2));
    hoja("ItemDescription", limitado(descripcion, linea, QStringLiteral("el texto")));
    const double cantidad = numero_(l, "Fac_can");
    hoja("Quantity", FormateaNumero(cantidad, 6));
    hoja("UnitOfMeasure", "01");
    const double neto = numero_(l, "TotNeto");
    if (suplido) {
      hoja("UnitPriceWithoutTax", FormateaNumero(0, 6));
      hoja("TotalCost", FormateaNumero(0, 6));
      hoja("GrossAmount", FormateaNumero(0, 6));
    } else {
      const double precio = TorRCom::Redondea(numero_(l, "BaseLin"), 6);
      hoja("UnitPriceWithoutTax", FormateaNumero(precio, 6));
      // The format's own arithmetic: TotalCost is Quantity x
      // UnitPriceWithoutTax, GrossAmount is TotalCost less the discounts
      // plus the charges. The line keeps its amount at the invoice's
      // decimals (3 x 12,35 is 37 in a company of whole amounts): what that
      // rounding moved goes as a discount or a charge of its own,
      // "Redondeo", so the gross is the line's and the lines add up.
      const db::importes::Decimal coste =
          db::importes::redondeado(db::importes::decimal(cantidad) * db::importes::decimal(precio), 6);
      const double descuento = numero_(l, "Fac_CDto");
      const double bruto = TorRCom::Redondea(neto, std::uint8_t(decimales));
      const db::importes::Decimal ajusteExacto =
          db::importes::decimal(bruto) - (coste - db::importes::decimal(descuento));
      const double ajuste = db::importes::redondea(ajusteExacto, 6);
      hoja("TotalCost", FormateaDecimal(coste, 6));
      const auto redondeo = [](const char* que, const db::importes::Decimal& cuanto) {
        abre(QString::fromLatin1(que));
        hoja(QString::fromLatin1(que) + "Reason", QStringLiteral("Redondeo"));
        hoja(QString::fromLatin1(que) + "Amount", FormateaDecimal(cuanto, 6));
        cierra(QString::fromLatin1(que));
      };
      if (numero_(l, "Fac_dto") != 0 || ajuste < 0) {
        abre("DiscountsAndRebates");
        if (numero_(l, "Fac_dto") != 0) {
          abre("Discount");
          hoja("DiscountReason", QString::fromUtf8("Promoción"));
          hoja("DiscountRate", FormateaNumero(numero_(l, "Fac_dto"), 4));
          hoja("DiscountAmount", FormateaNumero(descuento, 6));
          cierra("Discount");
        }
        if (ajuste < 0) redondeo("Discount", db::importes::Decimal{-ajusteExacto.digitos, ajusteExacto.escala});
        cierra("DiscountsAndRebates");
      }
      if (ajuste > 0) {
        abre("Charges");
        redondeo("Charge", ajusteExacto);
        cierra("Charges");
      }
      hoja("GrossAmount", FormateaNumero(bruto, 6));
      const double retencion = numero_(l, "LinRet");
      if (retencion != 0) {
        abre("TaxesWithheld");
        abre("Tax");
        hoja("TaxTypeCode", "04");
        hoja("TaxRate", FormateaNumero(tipoRetencion(retencion, neto), 2));
        importe("TaxableBase", neto);
        importe("TaxAmount", retencion);
        cierra("Tax");
        cierra("TaxesWithheld");
      }
    }
    const double iva = numero_(l, "Fac_iva");
    abre("TaxesOutputs");
    abre("Tax");
    hoja("TaxTypeCode", tipoImpuesto());
    hoja("TaxRate", FormateaNumero(iva, 2));
    importe("TaxableBase", suplido ? 0 : baseLinea[n]);
    importe("TaxAmount", suplido ? 0 : cuotaLinea[n]);
    const double rec = numero_(l, "Fac_Rec");
    if (!suplido && !conTasas() && rec > 0) {
      hoja("EquivalenceSurcharge", FormateaNumero(TipoRecargo(iva, rec, neto), 2));
      importe("EquivalenceSurchargeAmount", rec);
    }
    cierra("Tax");
    cierra("TaxesOutputs");
    const bool queda = !largo.isEmpty();
    if (queda) {
      hoja("AdditionalLineItemInformation", limitado(largo, linea, QStringLiteral("el texto largo")));
    } else if (!calculo && !texto(l, "fac_InfAdicional").isEmpty()) {
      hoja("AdditionalLineItemInformation",
           limitado(texto(l, "fac_InfAdicional"), linea, QStringLiteral("la información adicional")));
    }
    if (calculo) {
      const QString oper = texto(l, "Fac_TipoOper").trimmed();
      if (soloDigitos(oper)) {
        abre("SpecialTaxableEvent");
        hoja("SpecialTaxableEventCode", QString::number(oper.toLongLong()).rightJustified(2, '0'));
        hoja("SpecialTaxableEventReason", texto(l, "Fac_DesOper"));
        cierra("SpecialTaxableEvent");
      }
    }
    cierra("InvoiceLine");
  }
  cierra("Items");
}

void ClsFactuE::BuscaDireccionBanco(const QString& oficina, QString& direccion, QString& poblacion, QString& postal,
                                    QString& provincia) {
  direccion.clear();
  poblacion.clear();
  postal.clear();
  provincia.clear();
  db::Connection& c = MMain::ConexionBDEmpresa();
  const auto rs = c.query("SELECT Ban_dir, Ban_Pob, Ban_cpo FROM Empresas.dbo.bancos WHERE ban_cod = ?", {oficina});
  if (rs->eof()) return;
  direccion = TorRCom::TextoNoNulo(rs->value("Ban_dir"));
  poblacion = TorRCom::TextoNoNulo(rs->value("Ban_Pob"));
  postal = TorRCom::TextoNoNulo(rs->value("Ban_cpo"));
  if (!postal.isEmpty() && postal.size() > 2) {
    const auto p = c.query("SELECT Des FROM comun.dbo.Provincias WHERE cod = ?", {postal.left(2)});
    if (!p->eof()) provincia = TorRCom::TextoNoNulo(p->value(0));
  }
}

void ClsFactuE::EscribeDatosPago(const db::Recordset& r) {
  QDate vence = TorRCom::FechaNoNula(r.value("FecFac")).date();
  const QDateTime v = TorRCom::FechaNoNula(r.value("fac_ven"));
  if (v != TorRCom::FechaCero() && v.date() != QDate(1980, 1, 1)) vence = v.date();

  const QString ccc = texto(r, "CCC");
  const QString cuentaEmpresa = texto(r, "BanEmp") + texto(r, "CtaEmp");
  const QString cuentaCliente = texto(r, "Cli_ban") + texto(r, "Cli_cta");
  const bool empresaValida = cuentaEmpresa.size() == 20 && soloDigitos(cuentaEmpresa);
  QString medio = QStringLiteral("01"), oficina, iban;
  if (texto(r, "FPago").trimmed() == QLatin1String("33") && ccc.size() == 24 && empresaValida) {
    medio = QStringLiteral("04");
    oficina = texto(r, "BanEmp");
    iban = ccc;
  } else if (cuentaCliente.size() == 20 && soloDigitos(cuentaCliente) && empresaValida) {
    medio = QStringLiteral("02");
    oficina = texto(r, "Cli_ban");
    // The client's account as an IBAN, whatever the account text holds.
    iban = Mutilidades::IbanDesdeCcc(cuentaCliente, true);
  }

  abre("PaymentDetails");
  abre("Installment");
  hoja("InstallmentDueDate", fecha(vence));
  hoja("InstallmentAmount", FormateaNumero(numero_(r, "TotFac"), 2));
  hoja("PaymentMeans", medio);
  if (medio != QLatin1String("01")) {
    QString dir, pob, cpo, pro;
    BuscaDireccionBanco(oficina, dir, pob, cpo, pro);
    // A postcode of fewer digits is zero-filled; one that is no postcode
    // leaves the branch address out.
    const QString c = cpo.trimmed();
    const bool cpoValido = soloDigitos(c) && c.size() <= 5;
    if (cpoValido && c.size() < 5) {
      cpo = c.rightJustified(5, '0');
      if (pro.isEmpty()) {
        const auto p = MMain::ConexionBDEmpresa().query("SELECT Des FROM comun.dbo.Provincias WHERE cod = ?",
                                                        {cpo.left(2)});
        if (!p->eof()) pro = TorRCom::TextoNoNulo(p->value(0));
      }
    }
    const QString cuenta = medio == QLatin1String("02") ? QStringLiteral("AccountToBeDebited")
                                                        : QStringLiteral("AccountToBeCredited");
    abre(cuenta);
    hoja("IBAN", iban);
    hoja("BankCode", oficina.left(4));
    hoja("BranchCode", oficina.right(4));
    if (cpoValido && !dir.trimmed().isEmpty() && !pob.trimmed().isEmpty() && !pro.trimmed().isEmpty()) {
      abre("BranchInSpainAddress");
      hoja("Address", dir);
      hoja("PostCode", cpo.trimmed());
      hoja("Town", pob);
      hoja("Province", corta(pro, 20));
      hoja("CountryCode", "ESP");
      cierra("BranchInSpainAddress");
    }
    cierra(cuenta);
  }
  cierra("Installment");
  cierra("PaymentDetails");
}
