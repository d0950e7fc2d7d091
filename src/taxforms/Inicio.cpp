#include "taxforms/Inicio.h"

#include "invoicing/routines/RutComu.h"
#include "invoicing/window/MenuDuderea.h"
#include "taxforms/frmMod06.h"
#include "taxforms/frmMod620.h"

namespace taxforms {

namespace {
QVariant propiedad(const Duderea::Propiedades& p, const QString& nombre) {
  for (const auto& [n, v] : p)
    if (n.compare(nombre, Qt::CaseInsensitive) == 0) return v;
  return {};
}
}  // namespace

void InstalaInicio() {
  // Forms 06 and 05, from the case-file menus and the options of the
  // case-file windows (Modelo, NExp, FecGes).
  Duderea::AperturasMenu().Registradas["frmMod06"] = [](const Duderea::Propiedades& p, bool) {
    const QString modelo = propiedad(p, QStringLiteral("Modelo")).toString();
    frmMod06::Abre(modelo == QLatin1String("05") ? modelo : QStringLiteral("06"),
                   propiedad(p, QStringLiteral("NExp")).toInt(), propiedad(p, QStringLiteral("FecGes")).toDate());
  };
  // Form 620, from the case-file menu, the desk and option 5 of the case-file
  // windows, in the variant of the company's region.
  RutComu::Aperturas().Modelo620 = [](const QString& tipo, std::int32_t expediente, const QDate& fecha) {
    frmMod620::Abre(tipo, expediente, fecha);
  };
}

}  // namespace taxforms
