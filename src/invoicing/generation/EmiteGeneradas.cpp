// Emission of the invoices just made (or of the invoice on screen), and the
// wiring of the generation routines into the windows that call them.
#include "invoicing/generation/MGenFac.h"
#include "invoicing/generation/MGenFacGanchos.h"

#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "invoicing/emission/Emitir.h"
#include "invoicing/routines/RutComu.h"
#include "seam/MessageSeam.h"
#include "startup/Configuracion.h"

#include <QWidget>
#include <map>

namespace MGenFac {

namespace {
constexpr int kInfo = 64;
constexpr int kCritico = 16;

QString Fecha(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

bool EsSerie2(const QString& serie) {
  if (serie.trimmed().isEmpty()) return false;
  QString descripcion;
  return RutComu::TipoSerie(serie, std::int16_t(MMain::Ejercicio.toInt()), descripcion) == QLatin1String("B");
}
}  // namespace

GanchosEmision& Ganchos() {
  static GanchosEmision g;
  return g;
}

std::vector<ClaveFactura> ClavesDeLista(const QStringList& lista) {
  std::vector<ClaveFactura> r;
  for (const QString& e : lista) {
    const int guion = e.indexOf('-');
    if (guion < 0) continue;
    bool ok = false;
    const std::int32_t n = e.mid(guion + 1).trimmed().toInt(&ok);
    if (ok) r.push_back({e.left(guion), n});
  }
  return r;
}

void EmiteZerorivuGeneradas(std::int32_t numI, std::int32_t numF, const QString& serie, const QDate& fecI,
                            const QDate& fecF, QObject* ventana, const std::vector<ClaveFactura>& claves) {
  const QString ini = Configuracion::ZerorivuIni;
  const bool ticket = Ficini::LeerValorIni("Tickets", "chkticket", ini).trimmed().toInt() == 1;
  QString formatoTicket;
  int pregunta = 2;
  if (ticket) {
    formatoTicket = Ficini::LeerValorIni("Tickets", "FDuderea", ini).trimmed();
    pregunta = Ficini::LeerValorIni("Tickets", "optImp", ini).trimmed().toInt();
  }
  QString formato = MMain::TipoDuderea.trimmed().isEmpty() ? QStringLiteral("F2") : MMain::TipoDuderea;
  int salida = 2;
  bool elegido = false;
  const bool serie2 = EsSerie2(serie);
  if (pregunta != 0) {
    const QString f = formato.trimmed();
    if (f == QLatin1String("F") || f == QLatin1String("R") || f == QLatin1String("FR")) {
      if (serie2) seam::message(QStringLiteral("Va a imprimir zerorivu de la serie 2, Revise formato."), kInfo);
      const QString tag = Ganchos().EligeFormato(formato.left(2), ventana);
      if (tag.isEmpty()) return;
      const int coma = tag.indexOf(',');
      formato = coma < 0 ? tag : tag.left(coma);
      salida = tag.endsWith('P') ? 1 : tag.endsWith('I') ? 2 : 3;
      elegido = true;
    } else {
      const int r = seam::message(QStringLiteral("¿ Listar la Duderea actual por PANTALLA ?"), 3 + 32);
      if (r == seam::Cancel) return;
      if (r == seam::Yes) salida = 1;
    }
  }
  if (!elegido && (formato.startsWith('F') || formato.startsWith('R')) && serie2) formato = QStringLiteral("FS2");
  if (ticket) {
    formato = formatoTicket;
    // Without a ticket layout there is nothing to print in: say so and stop.
    if (formato.isEmpty()) {
      seam::message(QStringLiteral("No tiene ningun modelo de impresión de Tickets definido"), kCritico);
      return;
    }
  }

  Emitir::Peticion p;
  p.documento = QStringLiteral("F");
  p.formato = formato;
  p.tipoSalida = salida;
  p.bancoEmpresa = 0;
  p.facturaDesde = QString::number(numI);
  p.facturaHasta = QString::number(numF);
  p.serie = serie;
  p.fechaDesde = Fecha(fecI);
  p.fechaHasta = Fecha(fecF);
  p.ventana = ventana;
  p.colaborador = QStringLiteral("0");
  p.clienteDesde = QStringLiteral("1");
  p.clienteHasta = QStringLiteral("999999");
  if (claves.empty()) {
    Ganchos().Emite(p);
    return;
  }
  // The invoices named by key, one emission per series, in the order made.
  std::vector<QString> orden;
  std::map<QString, std::vector<long long>> porSerie;
  for (const ClaveFactura& c : claves) {
    if (!porSerie.count(c.serie)) orden.push_back(c.serie);
    porSerie[c.serie].push_back(c.numero);
  }
  for (const QString& s : orden) {
    Emitir::Peticion q = p;
    q.claves.serie = s;
    q.claves.ejercicio = MMain::Ejercicio.toInt();
    q.claves.numeros = porSerie[s];
    Ganchos().Emite(q);
  }
}

}  // namespace MGenFac
