#include "invoicing/albaranes/ImportesAlbaran.h"
#include "invoicing/generation/EstadoAlbaran.h"

#include "foundation/AyudasComunes.h"
#include "foundation/TorRCom.h"
#include "invoicing/window/FrmdudereaLogica.h"
#include "invoicing/lines/ReglasLineas.h"

#include <cmath>

namespace Albaranes {

namespace {
bool igual(double a, double b) { return std::fabs(a - b) < 1e-9; }
double red(double x, std::uint8_t k) { return TorRCom::Redondea(x, k); }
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
  const std::uint8_t k = c.k();
  porcentajeRecargo = clienteRecargo ? PorcentajeRecargoIva(l.iva) : 0;
  if (auto comb = Combinada(l.iva)) {
    l.iva = comb->iva;
    porcentajeRecargo = comb->recargo;
  }
  const double n = l.iva < 0 ? red(l.bas / ((std::fabs(l.iva) + 100 + porcentajeRecargo) / 100), k) : l.bas;
  const double e = red(l.can * n * l.dto / 100, k);
  l.rec = red((l.can * n - e) * porcentajeRecargo / 100, k);
}

void CalculaLinea(Linea& l, double porcentajeRecargo, bool nueva, const Calculo& c) {
  const std::uint8_t k = c.k();
  auto a = [&c](double x) { return c.redondeo ? red(x, 2) : x; };
  LineasDocumento::LineaSinImporte(l.con, l.can, l.bas, l.iva);
  const auto bruto = [&] { return LineasDocumento::ImporteBruto(l.can, l.bas, c.redondeo); };
  double b = 0;
  if (l.sup) {
    l.rec = 0;
    l.dto = 0;
  } else if (l.iva == 0) {
    b = a(l.bas);
  } else if (TasaSimple(l.iva)) {
    const double e = red(bruto() * l.dto / 100, k);
    b = red(bruto() - e, k);
  } else {
    l.iva = std::fabs(l.iva);
    l.bas = red(l.bas / ((l.iva + 100 + porcentajeRecargo) / 100), k);
    const double e = red(bruto() * l.dto / 100, k);
    b = red(bruto() - e, k);
  }
  l.tli = bruto();
  if (nueva) l.rec = red(porcentajeRecargo / 100 * b, k);
}

Totales CalculaTotales(const std::vector<Linea>& lineas, std::uint8_t d, double entregas) {
  Totales t;
  double iva = 0, recargo = 0, suplidos = 0;
  for (const Linea& l : lineas) {
    if (l.sup) {
      suplidos += l.tli;
      continue;
    }
    t.bases += l.tli;
    const double dto = red(l.can * l.bas * l.dto / 100, d);
    t.descuentos += dto;
    recargo += l.rec;
    iva += red((l.can * l.bas - dto) * l.iva / 100, 6);
  }
  t.iva = iva;
  t.recargo = red(recargo, d);
  t.suplidos = red(suplidos, d);
  t.total = t.bases + red(iva, d) + t.recargo - t.descuentos + t.suplidos;
  t.entregas = entregas;
  t.aPagar = t.total - entregas;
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
