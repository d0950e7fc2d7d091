#include "casefiles/listings/InstalaListados.h"

#include "casefiles/Inicio.h"
#include "casefiles/listings/VentanasListadosExpedientes.h"
#include "casefiles/listings/frmEntregaDocu.h"

namespace casefiles::listados_exp {

void Instala() {
  auto& r = AperturasExpedientes().Registradas;
  r[QStringLiteral("frmEntregaDocu")] = [](const Duderea::Propiedades&, bool) { frmEntregaDocu::Abre(); };
  r[QStringLiteral("FrmLEstGes")] = [](const Duderea::Propiedades&, bool) { FrmLEstGes::Abre(); };
  r[QStringLiteral("Frmlexpest")] = [](const Duderea::Propiedades&, bool) { Frmlexpest::Abre(); };
  r[QStringLiteral("Frmltotexp")] = [](const Duderea::Propiedades&, bool) { Frmltotexp::Abre(); };
  r[QStringLiteral("frmLCtrTiempo")] = [](const Duderea::Propiedades& p, bool) {
    QString tipo = QStringLiteral("C");
    for (const auto& [nombre, valor] : p)
      if (nombre.compare(QLatin1String("Tipo"), Qt::CaseInsensitive) == 0) tipo = valor.toString();
    frmLCtrTiempo::Abre(tipo);
  };
}

}  // namespace casefiles::listados_exp
