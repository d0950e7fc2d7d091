// The generation routines put into the entry points of the windows that run
// them: the invoicing dialog, the delivery-note window and the invoice window.
#include "invoicing/generation/MGenAlb.h"
#include "invoicing/generation/MGenFac.h"
#include "invoicing/generation/MGenFacGanchos.h"

#include "foundation/Estado.h"
#include "invoicing/albaranes/FrmAlbaran1Logica.h"
#include "invoicing/albaranes/frmEleForma.h"
#include "invoicing/generation/ImpresionAlbaranes.h"
#include "invoicing/generation/frmPedTVenta.h"
#include "invoicing/window/AperturasDuderea.h"
#include "ui/dialogs/TurnoEventos.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QWidget>

namespace MGenFac {

// The progress texts go to the caller's label; the window stays painted but
// takes no keys or clicks while the run holds its transaction (a second
// "Generar" would start another run inside this one).
Progreso EnEtiqueta(QLabel* etiqueta) {
  return [etiqueta](const QString& t) {
    if (!etiqueta) return;
    etiqueta->setText(t);
    QWidget* ventana = etiqueta->window();
    ui::RepintaProgreso(ventana);
  };
}

GeneracionDocumentos Rutinas() {
  GeneracionDocumentos g;
  g.DudereaAlbaranes = [](const ArgumentosGeneracion& a, QStringList& lista, QLabel* etiqueta) {
    lista = DudereaAlbaranes(a, false, EnEtiqueta(etiqueta));
  };
  g.DudereaAlbaranesRedondeoLinea = [](const ArgumentosGeneracion& a, QStringList& lista, QLabel* etiqueta) {
    lista = DudereaAlbaranes(a, true, EnEtiqueta(etiqueta));
  };
  g.CompruebaIvaFecha = [](const ArgumentosGeneracion& a) { return CompruebaIvaFecha(a); };
  g.CompruebaIvaMezclado = [](const ArgumentosGeneracion& a) { return CompruebaIvaMezclado(a); };
  g.EmiteZerorivuGeneradas = [](std::int32_t numI, std::int32_t numF, const QString& serie, const QDate& fecI,
                                const QDate& fecF, QWidget* ventana, const QStringList& facturas) {
    EmiteZerorivuGeneradas(numI, numF, serie, fecI, fecF, ventana, ClavesDeLista(facturas));
  };
  g.PresupuestosAAlbaranes = [](const ArgumentosGeneracion& a, QStringList&, QLabel*) {
    std::int32_t primero = a.numero;
    MGenAlb::PresupuestosAAlbaranes(a.albI, a.albF, a.cliI, a.cliF, a.fecI, a.fecF, a.fecFac, a.serieUnica, primero,
                                    a.marcados, a.serieI, a.serieF);
  };
  return g;
}

void InstalaGeneracion() {
  Generacion() = Rutinas();
  Ganchos().EligeFormato = [](const QString& forma, QObject* ventana) {
    return frmEleForma::Elige(forma, qobject_cast<QWidget*>(ventana));
  };
  // The sale-type prompt, from the invoice window and from the delivery-note window.
  Duderea::AperturasDuderea().PideTipoVenta = [](std::int32_t nfac, const QString& serie, bool sinGrabar,
                                                 const QString& tventa) {
    return frmPedTVenta::Abre(nfac, serie, sinGrabar, tventa, false, QString());
  };
  Albaranes::AperturasAlbaran().PideTipoVenta =
      [](std::int32_t nalb, const QString& serie, const QString& tipo, bool sinGrabar, const QString& tventa,
         const std::function<void(const QString&, const QString&)>& graba) -> std::optional<std::pair<QString, QString>> {
    const auto r = frmPedTVenta::Abre(nalb, serie, sinGrabar, tventa, true, tipo, nullptr, graba);
    if (r.Tag == QLatin1String("ESC")) return std::nullopt;
    return std::make_pair(r.TVenta, r.textoTVenta);
  };
  // Printing of delivery notes and quotes, every output kind.
  Albaranes::AperturasAlbaran().ImprimeAlbaranes = [](const Albaranes::ArgumentosImpresion& a) {
    ImprimeAlbaranes(a, nullptr);
  };
  // The invoice window prints its invoice: its number twice, its date twice.
  Duderea::AperturasDuderea().EmiteDuderea = [](std::int32_t, std::int32_t numero, const QString& serie,
                                                const QDate& fecha) {
    EmiteZerorivuGeneradas(numero, numero, serie, fecha, fecha, nullptr, {});
  };
}

}  // namespace MGenFac
