// VAT lines of an invoice's entry: per rate from the invoice's columns (VAT
// or the Canary Islands IGIC) and per row of the line sums by account.
#include "accounting/ClsDiario.h"
#include "accounting/posting/ClsContabilizaF.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"

#include <QDateTime>
#include <array>
#include <vector>

namespace {

double R(double v) { return TorRCom::Redondea(v, 2); }
double num(const db::Recordset& rs, const QString& col) { return TorRCom::NumeroNoNulo(rs.value(col)).toDouble(); }
QString txt(const db::Recordset& rs, const QString& col) { return TorRCom::TextoNoNulo(rs.value(col)); }
// The name of an amount column of one rate ("fac_bas" and "21"), made once:
// a run reads a score of them for every invoice.
const QString& columna(const char* prefijo, const char* tasa) {
  thread_local QHash<QPair<const void*, const void*>, QString> hechos;
  QString& n = hechos[qMakePair(static_cast<const void*>(prefijo), static_cast<const void*>(tasa))];
  if (n.isNull()) n = QLatin1String(prefijo) + QLatin1String(tasa);
  return n;
}

struct Hueco {
  double base = 0, cuota = 0, cuotaAntes = 0, rec = 0, baseRet = 0, ret = 0, tipo = 0;
  double cuotaExacta = 0, recExacto = 0, retExacta = 0;  // the header's sums, every decimal kept
};

// The slots' quotas, surcharges and withholdings to the cent, squared to
// the invoice's totals by the rule its page and e-invoice follow: each
// rate's rounding may leave the sum a cent or two from the rounded total
// (5,04 + 1,001 + 1,044 is 7,085, 7,09; rounded one by one 7,08), and the
// cent goes to the rate its rounding took it from.
void cuadraHuecos(std::array<Hueco, 6>& h, int desde, int hasta) {
  std::vector<double> cuotas, recargos, retenciones, orden;
  double sc = 0, sr = 0, sw = 0;
  for (int i = desde; i <= hasta; ++i) {
    cuotas.push_back(h[size_t(i)].cuotaExacta);
    recargos.push_back(h[size_t(i)].recExacto);
    retenciones.push_back(h[size_t(i)].retExacta);
    sc += h[size_t(i)].cuotaExacta, sr += h[size_t(i)].recExacto, sw += h[size_t(i)].retExacta;
    orden.push_back(double(hasta - i + 1));  // the slots run from the largest rate down
  }
  const auto c = TorRCom::CuadraConTotal(cuotas, R(sc), orden);
  const auto r = TorRCom::CuadraConTotal(recargos, R(sr), orden);
  const auto w = TorRCom::CuadraConTotal(retenciones, R(sw), orden);
  for (int i = desde; i <= hasta; ++i) {
    Hueco& s = h[size_t(i)];
    s.cuota = s.cuotaAntes = c[size_t(i - desde)];
    s.rec = r[size_t(i - desde)];
    s.ret = w[size_t(i - desde)];
  }
}

// The general and reduced rate of a period, and the farming compensations.
struct Par {
  double general, reducido, compGeneral, compReducido;
};
constexpr Par kActual{21, 10, 12, 10.5};
constexpr Par k2010{18, 8, 10, 8.5};
constexpr Par kAntiguo{16, 7, 9, 7.5};

const Par& parPorFecha(const QDate& fecha) { return fecha < QDate(2010, 7, 1) ? kAntiguo : k2010; }

const Par& parFactura(const db::Recordset& f) {
  if (num(f, QStringLiteral("fac_bas21")) != 0 || num(f, QStringLiteral("fac_bas10")) != 0) return kActual;
  if (num(f, QStringLiteral("fac_bas18")) != 0 || num(f, QStringLiteral("fac_bas8")) != 0) return k2010;
  if (num(f, QStringLiteral("fac_bas16")) != 0 || num(f, QStringLiteral("fac_bas7")) != 0) return kAntiguo;
  return parPorFecha(TorRCom::FechaNoNula(f.value("fac_fec")).date());
}

double tasaRecargo(double tipo) {
  if (tipo == 21) return 5.2;
  if (tipo == 18 || tipo == 16) return 4;
  if (tipo == 10) return 1.4;
  if (tipo == 8 || tipo == 7) return 1;
  if (tipo == 4) return 0.5;
  return 0;
}

// A rate as the digits of an account code: 21 "21", 10.5 "105", 13.5 "135".
QString codigoTasa(double tipo) {
  QString s = QString::number(tipo, 'f', 2);
  while (s.endsWith(QLatin1Char('0'))) s.chop(1);
  if (s.endsWith(QLatin1Char('.'))) s.chop(1);
  return s.remove(QLatin1Char('.'));
}

// Code of a line in several-rates mode.
QString codigoLinea(double tipo, const QString& tipoIva) {
  if (tipo == 10) return tipoIva == QLatin1String("4") ? QStringLiteral("010") : QStringLiteral("110");
  return codigoTasa(tipo);
}

// Code of the single VAT account of the estimation program.
QString codigoUnica(double tipo, const QString& tipoIva) {
  if (tipo == 12) return tipoIva == QLatin1String("4") ? QStringLiteral("105") : QStringLiteral("012");
  return codigoLinea(tipo, tipoIva);
}

QString conCodigo(const QString& cuenta, int conserva, const QString& codigo, int digitos) {
  return cuenta.left(conserva) + (QStringLiteral("0000000") + codigo).right(qMax(0, digitos - conserva));
}

QString ceros(const QString& raiz, qsizetype largo) {
  return raiz + QString(qMax<qsizetype>(0, largo - raiz.size()), QLatin1Char('0'));
}

bool agraria(const ClsDiario& d, const QString& tipoIva) {
  if (tipoIva != QLatin1String("4")) return false;
  return (d.Cl190 == QLatin1String("H") &&
          (d.SubClave == QLatin1String("01") || d.SubClave == QLatin1String("02") ||
           d.SubClave == QLatin1String("03"))) ||
         d.Cl190 == QLatin1String("P");
}

// The IGIC slot (1 to 4) of a line's rate, 0 for none.
int huecoIgic(double tipo) {
  if (tipo == 13 || tipo == 13.5 || tipo == 15) return 1;
  if (tipo == 9 || tipo == 9.5) return 2;
  if (tipo == 5 || tipo == 6.5 || tipo == 7) return 3;
  if (tipo == 2 || tipo == 3) return 4;
  return 0;
}

// The IGIC rate of each slot as the invoice's taxed lines give it (0 where
// no line or lines of more than one rate fall in the slot): a rate worked
// out from a rounded quota misses on small bases (13,5 % of 0,10 is a quota
// of 0,01, a tenth of the base).
std::array<double, 5> tasasIgicDeLineas(const db::Recordset& f) {
  std::array<double, 5> t{};
  if (f.fieldIndex(QStringLiteral("Serie")) < 0 || f.fieldIndex(QStringLiteral("Fac_cod")) < 0 ||
      f.fieldIndex(QStringLiteral("Ejer")) < 0)
    return t;
  std::array<bool, 5> varios{};
  auto rs = MMain::ConexionBDEmpresa().query(
      "SELECT DISTINCT fac_iva FROM LinFac WHERE Serie = ? AND Fac_cod = ? AND Ejer = ? AND "
      "COALESCE(con_cod, 0) <> 9999 AND COALESCE(fac_can, 0) <> 0 AND COALESCE(fac_biva, 0) <> 0 AND "
      "fac_iva IS NOT NULL",
      {txt(f, QStringLiteral("Serie")), f.value(QStringLiteral("Fac_cod")), f.value(QStringLiteral("Ejer"))});
  for (; !rs->eof(); rs->moveNext()) {
    const double tipo = rs->value(0).toDouble();
    const int h = huecoIgic(tipo);
    if (h == 0) continue;
    if (t[h] != 0 && t[h] != tipo) varios[h] = true;
    t[h] = tipo;
  }
  for (int h = 1; h <= 4; ++h)
    if (varios[h]) t[h] = 0;
  return t;
}

// IGIC rate of a slot from its quota and base.
double tasaIgic(int hueco, double base, double cuota) {
  if (base == 0) return hueco == 1 ? 15 : hueco == 2 ? 9.5 : hueco == 3 ? 7 : 3;
  const double p = R(cuota * 100 / base);  // not money: the rate a quota and its base give
  switch (hueco) {
    case 1: return p < 13.5 ? 13 : p < 15 ? 13.5 : 15;
    case 2: return p < 9.5 ? 9 : 9.5;
    case 3: return p < 6 ? 5 : p < 7 ? 6.5 : 7;
    default: return p < 3 ? 2 : 3;
  }
}

// The posting's own operation key (ClaOpe) holds for the VAT lines of one
// invoice only: the lines written after them (the withholding, the outlays)
// take the key their own data give.
class ClaveDelTraspaso {
 public:
  explicit ClaveDelTraspaso(ClsDiario& d) : d_(d) { d_.ClaOpeDelTraspaso = true; }
  ~ClaveDelTraspaso() { d_.ClaOpeDelTraspaso = false; }
  ClaveDelTraspaso(const ClaveDelTraspaso&) = delete;
  ClaveDelTraspaso& operator=(const ClaveDelTraspaso&) = delete;

 private:
  ClsDiario& d_;
};

}  // namespace

void ClsContabilizaF::GrabaApuntesIva(const ContextoAsiento& c, const db::Recordset& factura,
                                      const QString& rectificativa, const QString& tipoIva, ClsDiario& d,
                                      bool regimenEjercicio, const QString& aplicacion, double prorrata,
                                      const QString& claveProrrata) {
  grabaPorTasa(false, c, factura, rectificativa, tipoIva, d, regimenEjercicio, aplicacion, prorrata, claveProrrata);
}

void ClsContabilizaF::GrabaApuntesIgic(const ContextoAsiento& c, const db::Recordset& factura,
                                       const QString& rectificativa, const QString& tipoIva, ClsDiario& d,
                                       bool regimenEjercicio, const QString& aplicacion, double prorrata,
                                       const QString& claveProrrata) {
  grabaPorTasa(true, c, factura, rectificativa, tipoIva, d, regimenEjercicio, aplicacion, prorrata, claveProrrata);
}

QString ClsContabilizaF::cuentaIvaGastos() const {
  return QStringLiteral("472") + (QStringLiteral("00000000000") + TCtaIvaSop).right(qMax(0, int(DigitosCta) - 3));
}

void ClsContabilizaF::grabaPorTasa(bool igic, const ContextoAsiento& c, const db::Recordset& f,
                                   const QString& rectificativa, const QString& tipoIva, ClsDiario& d,
                                   bool regimenEjercicio, const QString& aplicacion, double prorrata,
                                   const QString& claveProrrata) {
  const bool compra = EsCompra();
  const bool conRecargo = MMain::ControlTasas != QLatin1String("S");
  std::array<Hueco, 6> h{};  // slots 1 to 5
  const auto llena = [&](Hueco& s, std::initializer_list<const char*> tasas, bool conCuota) {
    double base = 0, cuota = 0, rec = 0, br = 0, ret = 0;
    for (const char* t : tasas) {
      base += num(f, columna("fac_bas", t));
      if (conCuota) {
        cuota += num(f, columna("fac_cuo", t));
        if (conRecargo) rec += num(f, columna("fac_rec", t));
      }
      br += num(f, columna("fac_br", t));
      ret += num(f, columna("fac_ret", t));
    }
    s.base = R(base);
    s.cuota = R(cuota);
    s.cuotaAntes = s.cuota;
    s.rec = rec;
    s.baseRet = R(br);
    s.ret = R(ret);
    s.cuotaExacta = cuota, s.recExacto = rec, s.retExacta = ret;
  };
  if (!igic) {
    llena(h[1], {"21", "18", "16"}, true);
    llena(h[2], {"10", "8", "7"}, true);
    llena(h[3], {"4"}, true);
    llena(h[4], {"0"}, false);
    cuadraHuecos(h, 1, 4);
  } else {
    llena(h[1], {"18"}, true);
    llena(h[2], {"16"}, true);
    llena(h[3], {"8"}, true);
    llena(h[4], {"7"}, true);
    cuadraHuecos(h, 1, 4);
  }

  // Pro rata.
  d.ProPor = 0;
  if (d.Prorra == QLatin1String("S")) {
    for (int i = 1; i <= 3; ++i) h[i].cuota = h[i].cuota * prorrata / 100;
    d.ProPor = prorrata;
    d.ProCla = claveProrrata;
  }

  // Rates.
  const Par& par = parFactura(f);
  const bool compensa = GesProv == QLatin1String("S") && tipoIva == QLatin1String("4");
  if (!igic) {
    h[1].tipo = compensa ? par.compGeneral : par.general;
    h[2].tipo = compensa ? par.compReducido : par.reducido;
    h[3].tipo = 4;
  } else {
    const std::array<double, 5> deLineas = tasasIgicDeLineas(f);
    for (int i = 1; i <= 4; ++i)
      h[i].tipo = deLineas[i] != 0 ? deLineas[i] : tasaIgic(i, h[i].base, h[i].cuotaAntes);
    if (compensa) {
      h[1].tipo = par.compGeneral;
      h[2].tipo = par.compReducido;
    }
  }

  // VAT account.
  QString cuenta;
  if (EnGastos)
    cuenta = cuentaIvaGastos();
  else if (aplicacion == QLatin1String("C") || GesProv == QLatin1String("S"))
    cuenta = TCtaIva;
  else
    cuenta = ceros(igic ? QStringLiteral("4777") : QStringLiteral("477"), c.CtaCliente.size());

  int conBase = 0;
  double sumaBases = 0;
  for (int i = 1; i <= 5; ++i) {
    if (h[i].base != 0) ++conBase;
    sumaBases += h[i].base;
  }
  bool varios = cuenta.contains(QLatin1Char('?'));
  if (aplicacion == QLatin1String("O")) varios = conBase > 1;

  // Operation key.
  d.ClaOpe = (d.Intra == QLatin1String("Z") || d.Intra == QLatin1String("S")) ? QStringLiteral("I") : QString();
  if (agraria(d, tipoIva)) {
    d.ClaOpe = QStringLiteral("X");
  } else {
    const bool caja = d.CriCP == QLatin1String("Z");
    if (conBase > 1) d.ClaOpe = caja ? QStringLiteral("2") : QStringLiteral("C");
    if (rectificativa == QLatin1String("S")) {
      d.ClaOpe = caja ? QStringLiteral("3") : QStringLiteral("D");
      d.FacRect = txt(f, "Fac_NumRecti");
    }
  }
  const ClaveDelTraspaso clave(d);

  bool soloSuplidos = false;
  if (aplicacion == QLatin1String("O")) {
    soloSuplidos = sumaBases == 0 && c.TotSuplidos != 0;
    if (!varios) cuenta = conCodigo(cuenta, 3, codigoUnica(h[1].tipo, tipoIva), DigitosCta);
  }

  const int conserva = igic ? 4 : 3;
  for (int i = 1; i <= 5; ++i) {
    Hueco& s = h[i];
    if (s.base == 0 && s.cuota == 0 && !soloSuplidos) continue;
    if (EnGastos && varios) cuenta = cuentaIvaGastos();
    QString cuentaLinea = cuenta;
    if (varios) cuentaLinea = conCodigo(cuenta, conserva, igic ? codigoTasa(s.tipo) : codigoLinea(s.tipo, tipoIva),
                                        DigitosCta);
    d.PorRec = c.TotRecargo > 0 ? tasaRecargo(s.tipo) : 0;
    if (!varios && i < 5) {
      // One line for every rate: the slots add up in the fifth.
      Hueco& t = h[5];
      t.base += s.base;
      t.cuota += s.cuota;
      t.cuotaAntes += s.cuotaAntes;
      t.rec += s.rec;
      t.baseRet += s.baseRet;
      t.ret += s.ret;
      t.tipo += s.tipo;
      continue;
    }
    double porIva = s.base == 0 ? 0 : s.tipo;
    d.BaseIva = s.base;
    if (!compra) {
      d.Debe = 0;
      d.Haber = R(s.cuota) + R(s.rec);
      d.BaseFac = 0;
      d.CuoFac = 0;
      d.CuoRec = R(s.rec);
      if (regimenEjercicio) {
        d.Haber = 0;
        d.CuoRec = 0;
        if (igic || Edicion2020 || aplicacion == QLatin1String("C")) {
          d.BaseIva = s.base + R(s.cuota) + R(s.rec);
          porIva = 0;
        }
      }
    } else {
      d.Debe = R(s.cuota);
      d.Haber = 0;
      d.BaseFac = s.base;
      d.CuoFac = s.cuotaAntes;
      d.CuoRec = s.rec;
      if (regimenEjercicio) {
        if (claveProrrata.isEmpty()) d.Debe = 0;
        if (aplicacion == QLatin1String("O")) d.Debe = d.Haber = 0;
      }
    }
    d.Cta_Cv = c.CtaContrapartida;
    d.Subcta = cuentaLinea;
    d.PorIva = porIva;
    d.Tiva = tipoIva;
    d.BaseRet = s.baseRet;
    d.CuoRet = s.ret;
    if (!compra && !igic && !Edicion2020) d.CuoFac = R(s.cuota);
    d.DesC = c.DesAsiento;
    AsignaClavesSII(f, d, tipoIva, rectificativa);
    d.Anadir = true;
    ++d.Lin;
    d.GraApteIva(false, true);
    soloSuplidos = false;
    if (GesProv == QLatin1String("S") && d.Intra == QLatin1String("I")) {
      // Reverse charge: the same VAT again on the output account.
      ++d.Lin;
      d.Subcta = QStringLiteral("477") + cuentaLinea.mid(3);
      std::swap(d.Debe, d.Haber);
      d.GraApteIva(false, true);
      AnotaInformeISP(d.Asto, d.Duderea);
    }
    d.Supli = 0;
    d.Basesi = 0;
  }
}

void ClsContabilizaF::GrabaApuntesIvaCuenta(const ContextoAsiento& c, const db::Recordset& f,
                                            const QString& rectificativa, const QString& tipoIva, ClsDiario& d,
                                            bool regimenEjercicio, db::Recordset& sumas, double cuota,
                                            double rec, const QString& aplicacion, double prorrata,
                                            const QString&) {
  const bool compra = EsCompra();
  const double piva = num(sumas, "PIVA");
  int hueco = 1;
  if (piva == 10 || piva == 8 || piva == 7) hueco = 2;
  else if (piva == 4) hueco = 3;
  else if (piva == 0) hueco = 4;
  double base = num(sumas, "Supli") != 0 ? 0 : R(num(sumas, "Linbas"));
  const QString ctaImp = txt(sumas, "Fac_CtaImp").trimmed();
  const double cuotaEntera = cuota;
  if (hueco <= 3 && d.Prorra == QLatin1String("S")) {
    const double deducible = cuota * prorrata / 100;
    base += cuota - deducible;
    cuota = deducible;
  }

  // Rates: the pair of the row's own rate, else of the invoice's date.
  const Par& par = (piva == 21 || piva == 10)  ? kActual
                   : (piva == 18 || piva == 8) ? k2010
                   : (piva == 16 || piva == 7) ? kAntiguo
                                               : parPorFecha(TorRCom::FechaNoNula(f.value("fac_fec")).date());
  const bool compensa = GesProv == QLatin1String("S") && tipoIva == QLatin1String("4");
  double tipo = 0;
  if (hueco == 1) tipo = compensa ? par.compGeneral : par.general;
  if (hueco == 2) tipo = compensa ? par.compReducido : par.reducido;
  if (hueco == 3) tipo = 4;

  QString cuenta;
  if (EnGastos) cuenta = cuentaIvaGastos();
  else if (aplicacion == QLatin1String("C")) cuenta = TCtaIva;
  else cuenta = ceros(QStringLiteral("477"), c.CtaCliente.size());
  if (!EnGastos && !TCtaIva.trimmed().isEmpty()) cuenta = TCtaIva;
  bool varios = cuenta.contains(QLatin1Char('?'));
  if (aplicacion == QLatin1String("O")) varios = base != 0;

  d.ClaOpe = (d.Intra == QLatin1String("Z") || d.Intra == QLatin1String("S")) ? QStringLiteral("I") : QString();
  if (agraria(d, tipoIva))
    d.ClaOpe = QStringLiteral("X");
  else if (rectificativa == QLatin1String("S"))
    d.ClaOpe = d.CriCP == QLatin1String("Z") ? QStringLiteral("3") : QStringLiteral("D");
  const ClaveDelTraspaso clave(d);

  sumas.moveNext();
  // A row whose base rounds to nothing still books the cent its VAT was
  // given, or the entry would not balance.
  const bool escribe = base != 0 || cuota != 0 || rec != 0 || c.TotSuplidos != 0;
  if (!escribe) return;
  if (base == 0) hueco = 1;  // outlays alone: the first slot once

  if (varios) cuenta = conCodigo(cuenta, 3, codigoLinea(tipo, tipoIva), DigitosCta);
  d.PorRec = c.TotRecargo > 0 ? tasaRecargo(tipo) : 0;
  d.PorIva = base == 0 ? 0 : tipo;
  d.BaseIva = base;
  // The row's VAT comes squared with the other rows' (TorRCom::CuadraPorTipo), so
  // each rate books what the page shows and the rows add up to the
  // invoice's VAT; none takes a remainder of the others.
  if (compra) {
    d.Debe = R(cuota + rec);
    d.Haber = 0;
    d.BaseFac = base;
    d.CuoFac = d.Debe;
    d.CuoRec = rec;
    if (regimenEjercicio) {
      d.Debe = d.Haber = 0;
      d.PorIva = 0;
      d.CuoFac = cuotaEntera;
    }
  } else {
    d.Debe = 0;
    d.Haber = R(cuota + rec);
    d.CuoFac = d.Haber;
    d.BaseFac = 0;
    d.CuoRec = rec;
  }
  d.Cta_Cv = (ctaImp.isEmpty() || ctaImp == QLatin1String("0")) ? c.CtaContrapartida : ctaImp;
  d.Tiva = (cuota == 0 && !d.Cta_Cv.startsWith(QLatin1Char('7'))) ? QStringLiteral("5")
                                                                  : QString::number(tipoIva.trimmed().toInt());
  d.Subcta = cuenta;
  d.DesC = c.DesAsiento;
  AsignaClavesSII(f, d, tipoIva, rectificativa);
  d.Anadir = true;
  ++d.Lin;
  d.GraApteIva(false, true);
}
