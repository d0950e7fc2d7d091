#include "traffic/vehicles/InicioVehiculos.h"

#include "foundation/Estado.h"
#include "invoicing/window/MenuDuderea.h"
#include "traffic/vehicles/frmRefer.h"
#include "ui/controls/TnControl.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QApplication>

namespace vehiculos {

namespace {
void abrePorNombre(Variante v, const Duderea::Propiedades& p) {
  frmRefer w(v, QApplication::activeWindow());
  for (const auto& [nombre, valor] : p) {
    if (nombre.compare(QLatin1String("Dato"), Qt::CaseInsensitive) == 0) w.Dato = valor.toString();
    else if (nombre.compare(QLatin1String("Tag"), Qt::CaseInsensitive) == 0) w.setProperty("Tag", valor.toString());
    else if (nombre.compare(QLatin1String("TxtCod"), Qt::CaseInsensitive) == 0) w.TxtCod->setText(valor.toString());
  }
  w.exec();
}
}  // namespace

Variante VarianteFicha() { return MMain::FichaVehiculoAmpliada ? Variante::N : Variante::R; }

void AbreFichaVehiculo(const QString& dato) { frmRefer::Abre(VarianteFicha(), dato); }

void InstalaVentanas() {
  ElegirCodigos::Aperturas().frmReferN = [](const ElegirCodigos::Alta& a) {
    return frmRefer::AbreParaCrear(Variante::N, a.codigo);
  };
  ElegirCodigos::Aperturas().Frmrefer = [](const ElegirCodigos::Alta& a) {
    return frmRefer::AbreParaCrear(Variante::R, a.codigo);
  };
  auto& r = Duderea::AperturasMenu().Registradas;
  for (Variante v : {Variante::S, Variante::N, Variante::R})
    r[QString::fromLatin1(Datos(v).nombre)] = [v](const Duderea::Propiedades& p, bool) { abrePorNombre(v, p); };
}

}  // namespace vehiculos
