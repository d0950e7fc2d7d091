// Totals of an invoice computed from its stored lines, and their store on the
// header.

#include "collections/Enganches.h"
#include "db/Importes.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/routines/ConexionFactura.h"
#include "invoicing/routines/ImportesLinea.h"
#include "invoicing/routines/RutComu.h"

#include <cmath>
#include <stdexcept>

namespace RutComu {
namespace {

double R2(double v) { return TorRCom::Redondea(v, 2); }

// The condition that names the invoice's rows in LinFac and CabFac.
const QString kFiltro = QStringLiteral("fac_cod = ? And serie = ? and ejer = ?");
QVariantList claveFactura(std::int32_t numero, const QString& serie, std::int16_t ejer) {
  return {numero, serie, int(ejer)};
}

// A counted line's amount: null stops the computation, as a conversion would.
double importe(const db::Recordset& rs, const char* campo) {
  const QVariant v = rs.value(QString::fromLatin1(campo));
  if (v.isNull() || !v.isValid()) throw TorRCom::ErrorConversion();
  return detail::numero(v);
}

void acumula(TotalesDuderea& t, std::int32_t numero, const QString& serie, std::int16_t ejer, std::int32_t cliente,
             bool redondeoLinea, const std::vector<LineaTotales>& lineas);

void calcula(double& entregas, TotalesDuderea& t, std::int32_t numero, const QString& serie, std::int16_t ejer,
             std::int32_t cliente, bool redondeoLinea) {
  entregas = SumaEntregasDuderea(numero, serie, ejer);
  std::vector<LineaTotales> lineas;
  {
    const db::RecordsetPtr rs = detail::empresa().query(
        "Select fac_can, fac_iva,fac_biva,fac_cdto,fac_ret,fac_rec,fac_tli From LinFac Where " + kFiltro +
            " And con_cod <> 9999 And fac_can <> 0 ",
        claveFactura(numero, serie, ejer));
    for (; !rs->eof(); rs->moveNext()) {
      LineaTotales l;
      l.can = detail::numero(rs->value("fac_can"));
      const QVariant iva = rs->value("fac_iva");
      if (!iva.isNull() && iva.isValid()) l.iva = detail::numero(iva);
      l.biva = importe(*rs, "fac_biva");
      l.cdto = importe(*rs, "fac_cdto");
      l.ret = importe(*rs, "fac_ret");
      l.rec = importe(*rs, "fac_rec");
      l.tli = importe(*rs, "fac_tli");
      lineas.push_back(l);
    }
  }
  acumula(t, numero, serie, ejer, cliente, redondeoLinea, lineas);
}

}  // namespace

void CalculaTotalesDeLineas(double& entregas, TotalesDuderea& t, std::int32_t numero, const QString& serie,
                            std::int16_t ejer, std::int32_t cliente, const std::vector<LineaTotales>& lineas) {
  entregas = SumaEntregasDuderea(numero, serie, ejer);
  acumula(t, numero, serie, ejer, cliente, MMain::EDudereaActiva, lineas);
}

namespace {

void acumula(TotalesDuderea& t, std::int32_t numero, const QString& serie, std::int16_t ejer, std::int32_t cliente,
             bool redondeoLinea, const std::vector<LineaTotales>& lineas) {
  OpcionesTotales op;
  op.igic = MMain::EmpresaIgic;
  op.controlTasas = MMain::ControlTasas == "S";
  op.redondeoLinea = redondeoLinea;
  op.clienteRegimenEspecial =
      MMain::GestionProveedores == "S" && !lineas.empty() && TipoIvaCliente(numero, serie, ejer, cliente);
  AcumulaTotales(lineas, op, t);
}

}  // namespace

std::optional<Tramo> TramoDeTipo(std::optional<double> iva, bool igic, bool clienteRegimenEspecial) {
  if (!iva) return std::nullopt;
  const double v = *iva;
  if (igic) {
    if (v == 13 || v == 13.5 || v == 15) return T18;
    if (v == 9 || v == 9.5) return T16;
    if (v == 5 || v == 7 || v == 6.5) return T8;
    if (v == 2 || v == 3) return T7;
    if (v == 0) return T0;
    return std::nullopt;
  }
  if (v == 21 || v == 12) return T21;
  if (v == 10) return clienteRegimenEspecial ? T18 : T10;
  if (v == 10.5) return T10;
  if (v == 18) return T18;
  if (v == 16 || v == 9) return T16;
  if (v == 8 || v == 8.5) return T8;
  if (v == 7 || v == 7.5) return T7;
  if (v == 4) return T4;
  if (v == 0) return T0;
  return std::nullopt;
}

void AcumulaTotales(const std::vector<LineaTotales>& lineas, const OpcionesTotales& op, TotalesDuderea& t) {
  // The sums that make the total, kept exact: a double holds no sum of
  // twelve-figure amounts with their quotas' four decimals, and one read
  // again to its fifteen digits may round the other way (…,3348 as …,335).
  using db::importes::Decimal;
  const auto D = [](double x) { return db::importes::decimal(x); };
  // On what the record already holds.
  Decimal bas = D(t.Bas), dto = D(t.Dto), ret = D(t.Ret), rec = D(t.Rec);
  std::array<Decimal, NumTramos> basT{}, cuoT{};
  for (std::size_t b = 0; b < basT.size(); ++b) basT[b] = D(t.BasT[b]), cuoT[b] = D(t.CuoT[b]);
  for (const LineaTotales& l : lineas) {
    t.Ret += l.ret;
    const double recargo = op.controlTasas ? db::importes::redondeaProducto(l.rec, l.can, 1, 2) : l.rec;
    t.Rec += recargo;
    bas = bas + D(l.tli), dto = dto + D(l.cdto), ret = ret + D(l.ret), rec = rec + D(recargo);
    const std::optional<Tramo> tramo = TramoDeTipo(l.iva, op.igic, op.clienteRegimenEspecial);
    if (!tramo) continue;
    const int b = *tramo;
    const double tipo = *l.iva;
    // The quota from base x rate exactly: rounded to the cent line by line,
    // or with every decimal while summing.
    const Decimal exacta = db::importes::centesimas(D(l.biva) * D(tipo));
    const Decimal cuotaLinea = op.redondeoLinea ? D(db::importes::redondea(exacta, 2)) : exacta;
    const double cuota = db::importes::valor(cuotaLinea);
    basT[size_t(b)] = basT[size_t(b)] + D(l.biva);
    t.RetT[b] += l.ret;
    if (b != T0) {
      cuoT[size_t(b)] = cuoT[size_t(b)] + cuotaLinea;
      t.RecT[b] += l.rec;
    }
    if (l.ret != 0) {
      t.BrT[b] += l.biva;
      if (op.clienteRegimenEspecial && b != T4 && b != T0) {
        // In the 21 bucket the summing routine forms the quota from the base
        // rounded to cents.
        if (b == T21 && !op.redondeoLinea)
          t.BrT[b] += db::importes::valor(db::importes::centesimas(D(R2(l.biva)) * D(tipo)));
        else
          t.BrT[b] += cuota;
      }
    }
  }
  // A base no double holds at the company's decimals is named, never kept
  // as another (the line's own figures were refused as they were formed).
  {
    const int n = op.redondeoLinea ? 2 : MMain::DecimalesEmpresa;
    std::vector<std::pair<QString, Decimal>> sumas = {{QStringLiteral("La base de la duderea"), bas},
                                                      {QStringLiteral("El descuento de la duderea"), dto}};
    for (std::size_t b = 0; b < basT.size(); ++b)
      sumas.emplace_back(QStringLiteral("La base al %1 % de la duderea").arg(kTipoTramo[b]), basT[b]);
    if (t.NoCabe.isEmpty()) t.NoCabe = ImportesLinea::PrimeraFueraDeLimite(sumas, n);
  }
  // The header keeps the exact sums as a double reads them back.
  t.Bas = db::importes::valorGuardado(bas);
  t.Dto = db::importes::valorGuardado(dto);
  for (std::size_t b = 0; b < basT.size(); ++b) {
    t.BasT[b] = db::importes::valorGuardado(basT[b]);
    t.CuoT[b] = db::importes::valorGuardado(cuoT[b]);
  }
  Decimal cuotas;
  for (std::size_t b = 0; b < cuoT.size(); ++b)
    if (int(b) != T0) cuotas = cuotas + cuoT[b];
  const auto& c = t.CuoT;
  const auto R = [](const Decimal& x) { return db::importes::redondea(x, 2); };
  if (op.redondeoLinea) {
    // Each group of rates to the cent (their quotas are cents already).
    double tot = t.Bas;
    tot += R2(c[T21] + c[T18] + c[T16]);
    tot += R2(c[T8] + c[T10] + c[T7]);
    tot += R2(c[T4]);
    tot += R2(t.Rec);
    tot -= R2(t.Dto);
    tot -= R2(t.Ret);
    t.Tot = R2(tot);
  } else {
    // The parts each to the cent from their exact sums, added in cents; the
    // surcharge as it sums (the header's total column takes it to cents).
    const long long centimos = db::importes::centimos(R(bas - dto)) + db::importes::centimos(R(cuotas)) -
                               db::importes::centimos(R(ret));
    const Decimal total = db::importes::Decimal{centimos, 2} + rec;
    if (t.NoCabe.isEmpty())
      t.NoCabe = ImportesLinea::PrimeraFueraDeLimite({{QStringLiteral("El total de la duderea"), total}}, 2);
    t.Tot = db::importes::valor(total);
  }
}

void CompruebaLimitesTotales(const TotalesDuderea& t) {
  if (!t.NoCabe.isEmpty()) throw std::runtime_error(t.NoCabe.toStdString());
}

double CampoTotales(const TotalesDuderea& t, const QString& nombre) {
  const QString n = nombre.toLower();
  if (n == "bas") return t.Bas;
  if (n == "dto") return t.Dto;
  if (n == "rec") return t.Rec;
  if (n == "ret") return t.Ret;
  if (n == "tot") return t.Tot;
  static const char* const grupos[] = {"bas", "cuo", "rec", "ret", "br"};
  const std::array<double, NumTramos>* arrays[] = {&t.BasT, &t.CuoT, &t.RecT, &t.RetT, &t.BrT};
  for (int g = 0; g < 5; ++g) {
    const QString p = QString::fromLatin1(grupos[g]);
    if (!n.startsWith(p)) continue;
    bool ok = false;
    const int tipo = n.mid(p.size()).toInt(&ok);
    if (!ok) continue;
    for (int b = 0; b < NumTramos; ++b)
      if (kTipoTramo[size_t(b)] == tipo) {
        if (b == T0 && (g == 1 || g == 2)) break;  // no quota nor surcharge in the 0 bucket
        return (*arrays[g])[size_t(b)];
      }
  }
  throw std::out_of_range(("no such totals field: " + nombre).toStdString());
}

double SumaEntregasDuderea(std::int32_t numero, const QString& serie, std::int16_t ejer) {
  const db::RecordsetPtr rs = detail::empresa().query(
      "SELECT Sum(Ent_Importe) AS Importe From Entregas WHERE Ent_Fac = ? and Ent_Facser = ? And ent_facejer = ?",
      claveFactura(numero, serie, ejer));
  if (rs->eof()) return 0;
  return R2(detail::numero(rs->value("Importe")));
}

bool TipoIvaCliente(std::int32_t numero, const QString& serie, std::int16_t ejer, std::int32_t cliente) {
  db::RecordsetPtr rs;
  if (cliente >= 1)
    rs = detail::consultaCadena("SELECT Cli_Tiva FROM Clientes Where Cli_cod=?", {cliente});
  else
    rs = detail::consultaCadena(
        "SELECT Cli_Tiva FROM CabFac Inner Join Clientes on CabFac.Cli_Cod = Clientes.Cli_cod Where "
        "CabFac.fac_cod = ? And CabFac.serie = ? and CabFac.ejer = ?",
        claveFactura(numero, serie, ejer));
  if (rs->eof()) return false;
  return detail::numero(rs->value("Cli_Tiva")) == 4;
}

void CalculaTotales(double& entregas, TotalesDuderea& t, std::int32_t numero, const QString& serie,
                    std::int16_t ejer, std::int32_t cliente) {
  calcula(entregas, t, numero, serie, ejer, cliente, false);
}

void CalculaTotalesRedondeoLinea(double& entregas, TotalesDuderea& t, std::int32_t numero,
                                 const QString& serie, std::int16_t ejer, std::int32_t cliente) {
  calcula(entregas, t, numero, serie, ejer, cliente, true);
}

LugarTotales LugarCampoTotales(const QString& nombre) {
  using T = TotalesDuderea;
  for (double T::*m : {&T::Bas, &T::Dto, &T::Rec, &T::Ret, &T::Tot}) {
    T p;
    p.*m = 1;
    if (CampoTotales(p, nombre) == 1) return {m, nullptr, 0};
  }
  for (std::array<double, NumTramos> T::*a : {&T::BasT, &T::CuoT, &T::RecT, &T::RetT, &T::BrT})
    for (int b = 0; b < NumTramos; ++b) {
      T p;
      (p.*a)[size_t(b)] = 1;
      if (CampoTotales(p, nombre) == 1) return {nullptr, a, b};
    }
  throw std::out_of_range(("no such totals field: " + nombre).toStdString());
}

namespace {

// The header's UPDATE of its totals, built once: its text (with or without
// the expenses state) and where each amount comes from; nullopt stands for
// the payments on account.
struct SentenciaTotales {
  QString texto, textoGastos;
  QStringList columnas;  // those the UPDATE sets, without the expenses state
  std::vector<std::optional<LugarTotales>> campos;
};
const SentenciaTotales& sentenciaTotales() {
  static const SentenciaTotales s = [] {
    // The columns in the order the header has always been written.
    static const char* const columnas[] = {
        "bas",   "dto",   "rec",   "ret",   "bas16", "cuo16", "bas18", "cuo18", "bas21", "cuo21", "bas10",
        "cuo10", "bas7",  "cuo7",  "bas4",  "bas8",  "cuo8",  "cuo4",  "bas0",  nullptr /* ent */,
        "rec16", "rec7",  "rec4",  "ret16", "ret7",  "ret4",  "ret0",  "br16",  "br7",   "br4",   "br0",
        "rec18", "ret18", "br18",  "rec8",  "ret8",  "br8",   "rec21", "ret21", "br21",  "rec10", "ret10",
        "br10",  "tot"};
    SentenciaTotales r;
    QStringList asignaciones;
    for (const char* c : columnas) {
      if (!c) {
        asignaciones << "fac_ent = ?";
        r.campos.emplace_back();
        continue;
      }
      const QString nombre = QString::fromLatin1(c);
      asignaciones << "fac_" + nombre + " = ?";
      r.campos.emplace_back(LugarCampoTotales(nombre));
    }
    asignaciones << "Fac_est = ?" << "Fac_EstCon = ?";
    for (const QString& a : asignaciones) r.columnas << a.left(a.indexOf(' '));
    r.texto = "UPDATE cabfac SET " + asignaciones.join(", ") + " Where " + kFiltro;
    asignaciones << "Fac_EstCGtos = ?";
    r.textoGastos = "UPDATE cabfac SET " + asignaciones.join(", ") + " Where " + kFiltro;
    return r;
  }();
  return s;
}

// The totals stored on the header in one UPDATE.
// The values of the UPDATE's columns, appended.
void valoresTotales(const SentenciaTotales& s, bool contabilizada, const TotalesDuderea& t, double entregas,
                    QVariantList& valores) {
  CompruebaLimitesTotales(t);
  for (const auto& c : s.campos) valores << (c ? c->de(t) : entregas);
  valores << QStringLiteral("") << QString(contabilizada ? "C" : "N");
}

void guardaTotales(std::int32_t numero, const QString& serie, std::int16_t ejer, bool contabilizada,
                   const QString& estadoGastos, const TotalesDuderea& t, double entregas) {
  const SentenciaTotales& s = sentenciaTotales();
  QVariantList valores;
  valores.reserve(qsizetype(s.campos.size()) + 6);
  valoresTotales(s, contabilizada, t, entregas, valores);
  const bool gastos = estadoGastos != "-1";
  if (gastos) valores << estadoGastos;
  valores << claveFactura(numero, serie, ejer);
  detail::empresa().execute(gastos ? s.textoGastos : s.texto, valores);
  collections::AvisaDudereaCambiada(detail::empresa(), numero, serie, ejer);
}

}  // namespace

void ActualizaTotalesDuderea(std::int32_t numero, const QString& serie, std::int16_t ejer, bool contabilizada,
                             const QString& estadoGastos) {
  TotalesDuderea t;
  double entregas = 0;
  if (MMain::EDudereaActiva)
    CalculaTotalesRedondeoLinea(entregas, t, numero, serie, ejer, 0);
  else
    CalculaTotales(entregas, t, numero, serie, ejer, 0);
  guardaTotales(numero, serie, ejer, contabilizada, estadoGastos, t, entregas);
}

namespace {
TotalesDuderea totalesDeLineas(std::int32_t numero, const QString& serie, std::int16_t ejer, std::int32_t cliente,
                               const std::vector<LineaTotales>& lineas) {
  OpcionesTotales op;
  op.igic = MMain::EmpresaIgic;
  op.controlTasas = MMain::ControlTasas == "S";
  op.redondeoLinea = MMain::EDudereaActiva;
  op.clienteRegimenEspecial =
      MMain::GestionProveedores == "S" && !lineas.empty() && TipoIvaCliente(numero, serie, ejer, cliente);
  TotalesDuderea t;
  AcumulaTotales(lineas, op, t);
  return t;
}
}  // namespace

void ActualizaTotalesDudereaLineas(std::int32_t numero, const QString& serie, std::int16_t ejer,
                                   std::int32_t cliente, const std::vector<LineaTotales>& lineas, double entregas,
                                   bool contabilizada, const QString& estadoGastos) {
  guardaTotales(numero, serie, ejer, contabilizada, estadoGastos, totalesDeLineas(numero, serie, ejer, cliente, lineas),
                entregas);
}

const QStringList& ColumnasTotalesDuderea() { return sentenciaTotales().columnas; }

void ValoresTotalesDudereaLineas(std::int32_t numero, const QString& serie, std::int16_t ejer, std::int32_t cliente,
                                 const std::vector<LineaTotales>& lineas, double entregas, bool contabilizada,
                                 QVariantList& valores) {
  valoresTotales(sentenciaTotales(), contabilizada, totalesDeLineas(numero, serie, ejer, cliente, lineas), entregas,
                 valores);
}

void CuentaLinea(const LineaDuderea& linea, std::vector<LineaTotales>& contadas) {
  if (linea.Con_cod == 9999 || linea.Fac_can == 0) return;
  LineaTotales t;
  t.can = linea.Fac_can;
  t.iva = linea.fac_iva;
  t.biva = linea.Fac_biva;
  t.cdto = linea.Fac_cdto;
  t.ret = linea.fac_ret;
  t.rec = linea.Fac_rec;
  t.tli = linea.Fac_tli;
  contadas.push_back(t);
}

}  // namespace RutComu
