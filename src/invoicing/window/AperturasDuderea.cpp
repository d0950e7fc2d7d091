// The stand-ins of the windows the invoice window opens.

#include "invoicing/window/AperturasDuderea.h"

#include "foundation/Estado.h"
#include "ui/dialogs/VentanaNoDisponible.h"

namespace Duderea {

void VentanaNoDisponible(const QString& nombre, const QString& caption) {
  ui::VentanaNoDisponible(caption, nombre);
}

VentanasDuderea AperturasDudereaProvisionales() {
  VentanasDuderea v;
  v.EligeSerie = [] {
    VentanaNoDisponible("FElegir", QStringLiteral("Selección de Series"));
    return QString();
  };
  v.Elige = [](const QString&, const db::Params&, const QString& titulo, const QString&) {
    VentanaNoDisponible("FElegir", titulo);
    return std::optional<QVariantList>();
  };
  v.BuscaReferencia = [] {
    VentanaNoDisponible("frmBusRef", QStringLiteral("Búsqueda por Referencia"));
    return QString();
  };
  v.BuscaCliente = [](bool) {
    VentanaNoDisponible("frmBusCli", QStringLiteral("Búsqueda de Clientes"));
    return QStringLiteral("0");
  };
  v.CreaCliente = [](const QString&) { VentanaNoDisponible("FrmcliFac", QStringLiteral("Clientes")); };
  v.PideTipoVenta = [](std::int32_t, const QString&, bool, const QString&) {
    VentanaNoDisponible("frmPedTVenta", QStringLiteral("Tipo de Venta"));
    return ResultadoTipoVenta{};
  };
  v.PideFormaPago = [](std::int32_t, const QString&, std::uint8_t, std::int16_t) {
    VentanaNoDisponible("frmPedFPago", QStringLiteral("Forma de Pago"));
    return std::optional<std::uint8_t>();
  };
  v.EmiteDuderea = [](std::int32_t, std::int32_t, const QString&, const QDate&) {
    VentanaNoDisponible("Frmemifac", QStringLiteral("Emisión de Zerorivu"));
  };
  v.DatosAuxiliares = [](const QString&, std::int16_t, std::int32_t, bool) {
    VentanaNoDisponible("frmDatFacAux", QStringLiteral("Datos Auxiliares"));
  };
  v.NotasDuderea = [](const QString&, std::int16_t, std::int32_t) {
    VentanaNoDisponible("frmNotFac", QStringLiteral("Notas Duderea"));
  };
  v.DudereaRectificada = [](bool) {
    VentanaNoDisponible("frmPedRecti", QStringLiteral("Duderea Rectificada"));
  };
  v.PeriodoDudereacion = [](const QDate&, const QDate&) {
    VentanaNoDisponible("frmPerFac", QStringLiteral("Periodo dudereación"));
    return std::optional<std::pair<QDate, QDate>>();
  };
  v.Ayuda = [] {};
  v.OtraVentanaPrincipal = [] { return false; };
  v.VuelveAlElegidor = [] {
    // The company's connection closes; the chooser shows itself again when it
    // sees no window of the company left.
    MMain::ConexionBDEmpresa().close();
  };
  v.MuestraAlbaranes = [] { VentanaNoDisponible("frmAlbaran1", QStringLiteral("Albaranes")); };
  return v;
}

VentanasDuderea& AperturasDuderea() {
  static VentanasDuderea v = AperturasDudereaProvisionales();
  return v;
}

}  // namespace Duderea
