#include "exchange/workbooks/InicioLibros.h"

#include "exchange/workbooks/ModImportaAlbaran.h"
#include "exchange/workbooks/frmImportaAlb.h"
#include "foundation/Estado.h"
#include "invoicing/albaranes/FrmAlbaran1Logica.h"
#include "invoicing/window/MenuDuderea.h"
#include "startup/Frmini1.h"

namespace exchange::workbooks {

void InstalaInicio() {
  // The timer hands over a flag and a date that the folder import does not read.
  Frmini1::Ganchos().ImportaAlbaranesCarpeta = [](bool, const QDate&) { ModImportaAlbaran::ImportaAlbaranesCarpeta(); };
  // The delivery-note window's set-up of the timed import: mode "C".
  Albaranes::AperturasAlbaran().ConfiguraImportacion = []() -> std::optional<Albaranes::AjustesImportacion> {
    frmImportaAlb w(QStringLiteral("C"));
    w.exec();
    if (w.logica().Tag == QLatin1String("ESC")) return std::nullopt;
    return Albaranes::AjustesImportacion{w.logica().chkActivar, w.logica().txtTiempo, w.logica().txtFecImp};
  };
  // "Importar Albaranes" of the delivery-note window: mode "I" (or as told).
  Duderea::AperturasMenu().Registradas["frmImportaAlb"] = [](const Duderea::Propiedades& p, bool) {
    QString tipo = QStringLiteral("I");
    for (const auto& [nombre, valor] : p)
      if (nombre == QLatin1String("Tipo")) tipo = valor.toString();
    frmImportaAlb w(tipo);
    w.exec();
  };
}

}  // namespace exchange::workbooks
