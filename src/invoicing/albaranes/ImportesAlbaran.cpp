#include "invoicing/albaranes/ImportesAlbaran.h"
#include "invoicing/generation/EstadoAlbaran.h"

#include "foundation/AyudasComunes.h"
#include "foundation/TorRCom.h"
#include "invoicing/window/FrmdudereaLogica.h"
#include "invoicing/lines/ReglasLineas.h"
#include "invoicing/routines/ImportesLinea.h"

#include "db/Importes.h"

#include <algorithm>
#include <cmath>

namespace Albaranes {

namespace {
bool igual(double a, double b) { return std::fabs(a - b) < 1e-9; }

// Every amount from the exact decimals of its factors, rounded once (q x p
// of twelve figures has sixteen digits, which no double's product keeps).
using db::importes::Decimal;
Decimal D(double x) { return db::importes::decimal(x); }
Decimal R(const Decimal& x, int k) { return db::importes::redondeado(x, k); }
// A percentage of an amount to k decimals.
Decimal porcentaje(const Decimal& importe, double tasa, int k) {
  return R(db::importes::centesimas(importe * D(tasa)), k);
}
// The price without the tax it holds: p / ((|r| + 100 + surcharge) / 100).
double sinImpuesto(double precio, double tasa, double recargo, int k) {
  return db::importes::redondeaProducto(precio, 100, std::fabs(tasa) + 100 + recargo, k);
}
// What an amount keeps: every decimal when a double gives them back, else
// the amount at the k decimals it is judged at (a twelve-figure amount of six
// decimals has no double, and its 15-digit reading may round otherwise at
// the fourth).
double guardado(const Decimal& importe, int k) {
  const Decimal leido = D(db::importes::valor(importe));
  const int escala = std::max({leido.escala, importe.escala, 0});
  const bool mismo = R(leido, escala).digitos == R(importe, escala).digitos;
  return db::importes::valor(mismo ? importe : R(importe, k));
}
}  // namespace

double PorcentajeRecargoIva(double iva) { return LineasDocumento::PorcentajeRecargoDeTipo(iva, false); }

std::optional<TasaCombinada> Combinada(double tasa) {
  if (igual(tasa, 22)) return TasaCombinada{18, 4};
  if (igual(tasa, 9)) return TasaCombinada{8, 1};
  if (igual(tasa, 4.5)) return TasaCombinada{4, 0.5};
  return std::nullopt;
}

bool TasaSimple(double tasa) {
  for (double t : {0.0, 4.0, 7.0, 8.0, 10.0, 10.5, 12.0, 16.0, 18.0, 21.0})
    if (igual(tasa, t)) return true;
  return false;
}

void CalculaRecargo(Linea& l, double& porcentajeRecargo, bool clienteRecargo, bool calcular, const Calculo& c) {
  if (!calcular) return;
  const int k = c.k();
  porcentajeRecargo = clienteRecargo ? PorcentajeRecargoIva(l.iva) : 0;
  if (auto comb = Combinada(l.iva)) {
    l.iva = comb->iva;
    porcentajeRecargo = comb->recargo;
  }
  const double n = l.iva < 0 ? sinImpuesto(l.bas, l.iva, porcentajeRecargo, k) : l.bas;
  const Decimal bruto = D(l.can) * D(n);
  const Decimal e = porcentaje(bruto, l.dto, k);
  l.rec = db::importes::valor(porcentaje(bruto - e, porcentajeRecargo, k));
}

QString CalculaLinea(Linea& l, double porcentajeRecargo, bool nueva, const Calculo& c) {
  const int k = c.k();
  Linea r = l;
  LineasDocumento::LineaSinImporte(r.con, r.can, r.bas, r.iva);
  // q x p as the line takes it: to the cent when rounding line by line.
  const auto bruto = [&] {
    const Decimal b = D(r.can) * D(r.bas);
    return c.redondeo ? R(b, 2) : b;
  };
  Decimal e, b;
  if (r.sup) {
    r.rec = 0;
    r.dto = 0;
  } else if (r.iva == 0) {
    b = c.redondeo ? R(D(r.bas), 2) : D(r.bas);
  } else {
    if (!TasaSimple(r.iva)) {
      r.iva = std::fabs(r.iva);
      r.bas = sinImpuesto(r.bas, r.iva, porcentajeRecargo, k);
    }
    e = porcentaje(bruto(), r.dto, k);
    b = R(bruto() - e, k);
  }
  // A figure no double holds at the line's decimals is refused, the line
  // left as it was.
  const Decimal importe = bruto();
  if (QString no = ImportesLinea::RechazoDeLinea({{QStringLiteral("El precio"), D(r.bas)},
                                                   {QStringLiteral("El importe"), importe},
                                                   {QStringLiteral("El descuento"), e},
                                                   {QStringLiteral("La base"), b}},
                                                  k);
      !no.isEmpty())
    return no;
  r.tli = c.redondeo ? db::importes::valor(importe) : guardado(importe, k);
  if (nueva) r.rec = db::importes::valor(porcentaje(b, porcentajeRecargo, k));
  l = r;
  return {};
}

double ImporteLinea(double cantidad, double precio, int decimales) {
  return guardado(D(cantidad) * D(precio), decimales);
}

Totales CalculaTotales(const std::vector<Linea>& lineas, std::uint8_t decimales, double entregas,
                       const QString& documento) {
  const int d = decimales;
  Decimal bases, descuentos, iva, recargo, suplidos;
  for (const Linea& l : lineas) {
    if (l.sup) {
      suplidos = suplidos + D(l.tli);
      continue;
    }
    bases = bases + D(l.tli);
    const Decimal bruto = D(l.can) * D(l.bas);
    const Decimal dto = porcentaje(bruto, l.dto, d);
    descuentos = descuentos + dto;
    recargo = recargo + D(l.rec);
    iva = iva + porcentaje(bruto - dto, l.iva, 6);
  }
  recargo = R(recargo, d);
  suplidos = R(suplidos, d);
  const Decimal total = bases + R(iva, d) + recargo - descuentos + suplidos;
  const Decimal aPagar = total - D(entregas);
  Totales t;
  const QString del = QStringLiteral(" del ") + documento;
  t.noCabe = ImportesLinea::PrimeraFueraDeLimite({{QStringLiteral("La base") + del, bases},
                                                  {QStringLiteral("El descuento") + del, descuentos},
                                                  {QStringLiteral("El IVA") + del, R(iva, d)},
                                                  {QStringLiteral("El recargo") + del, recargo},
                                                  {QStringLiteral("Los suplidos") + del, suplidos},
                                                  {QStringLiteral("El total") + del, total},
                                                  {QStringLiteral("El total a pagar") + del, aPagar}},
                                                 d);
  // Each sum with every decimal a double gives back, else at the company's
  // decimals (never cut to fifteen digits, which could round otherwise).
  t.bases = guardado(bases, d);
  t.descuentos = guardado(descuentos, d);
  t.iva = guardado(iva, d);
  t.recargo = guardado(recargo, d);
  t.suplidos = guardado(suplidos, d);
  t.total = guardado(total, d);
  t.entregas = entregas;
  t.aPagar = guardado(aPagar, d);
  return t;
}

TextoEstado MuestraEstado(const QString& codigo, const QString& tipo) {
  bool ok = false;
  const int estado = codigo.trimmed().toInt(&ok);
  const int e = ok ? estado : -1;
  const bool bloquea = e == EstadoAlbaran::Dudereado || e == EstadoAlbaran::Rechazado || e == EstadoAlbaran::EnAlbaran;
  return {EstadoAlbaran::TextoEstado(tipo, e), EstadoAlbaran::TituloNumero(e), bloquea};
}

std::optional<QString> TextoTipoVenta(const QString& codigo) { return EstadoAlbaran::EtiquetaTipoVenta(codigo); }

// The members are the invoice window's list, so that both windows follow one.
const QStringList& PaisesIntracomunitarios() {
  static const QStringList p = [] {
    QStringList l;
    for (const char* c : Duderea::kPaisesIntracomunitarios) l << QLatin1String(c);
    return l;
  }();
  return p;
}

bool EsIntracomunitario(const QString& pais, const QString& tipoNif) {
  return pais != QLatin1String("ES") && pais.size() == 2 && tipoNif == QLatin1String("2") &&
         PaisesIntracomunitarios().contains(pais, Qt::CaseSensitive);
}

QStringList PartirDescripcion(const QString& texto, bool larga) { return LineasDocumento::PiezasTexto(texto, larga); }

Impresion PreparaImpresion(const QString& tipo, const QString& tipoAlbaran, const QString& tipoPresupuesto) {
  Impresion i;
  const QString propio = tipo == QLatin1String("P") ? tipoPresupuesto : tipoAlbaran;
  const QString t = propio.trimmed();
  if (t == QLatin1String("A") || t == QLatin1String("P")) {
    i.paso = Impresion::Paso::Eleccion;
    i.forma = propio.left(2);
    return i;
  }
  i.formato = tipoAlbaran;
  if (tipo == QLatin1String("P") && tipoPresupuesto.mid(1) != tipoAlbaran.mid(1)) i.formato = tipoPresupuesto;
  return i;
}

std::optional<Destino> LeeEleccion(const QString& tag) {
  if (tag.isEmpty()) return std::nullopt;
  Destino d;
  d.formato = tag.section(QLatin1Char(','), 0, 0);
  d.salida = tag.endsWith(QLatin1Char('P')) ? 1 : 2;
  return d;
}

}  // namespace Albaranes
