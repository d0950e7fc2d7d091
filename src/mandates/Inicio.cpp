#include "mandates/Inicio.h"

#include "invoicing/window/MenuDuderea.h"
#include "mandates/FrmListV.h"
#include "mandates/frmDocMandato.h"
#include "mandates/frmLisCV.h"

namespace mandates {

namespace {
QVariant propiedad(const Duderea::Propiedades& p, const QString& nombre) {
  for (const auto& [n, v] : p)
    if (n.compare(nombre, Qt::CaseInsensitive) == 0) return v;
  return {};
}
}  // namespace

void InstalaInicio() {
  auto& r = Duderea::AperturasMenu().Registradas;
  // "Contrato Compra/Venta" of the case-file menus (CodCli, NumExp, FecExp,
  // TipoGest, TipoLis).
  r["FrmListV"] = [](const Duderea::Propiedades& p, bool) {
    const QVariant tg = propiedad(p, QStringLiteral("TipoGest")), tl = propiedad(p, QStringLiteral("TipoLis"));
    FrmListV::Abre(propiedad(p, QStringLiteral("CodCli")).toInt(), propiedad(p, QStringLiteral("NumExp")).toInt(),
                   propiedad(p, QStringLiteral("FecExp")).toDate(), tg.isValid() ? tg.toInt() : -10,
                   tl.isValid() ? tl.toInt() : 1);
  };
  // The contract of one case file, from the options of the case-file windows.
  r["frmLisCV"] = [](const Duderea::Propiedades& p, bool) {
    frmLisCV::Abre(propiedad(p, QStringLiteral("NExp")).toInt());
  };
  // "Contrato Mandato" of the case-file menus (TpMandato 1) and option 7 of
  // the case-file windows (NumExp, CodCli, FecExp, TpMandato 5).
  r["frmDocMandato"] = [](const Duderea::Propiedades& p, bool) {
    frmDocMandato::Abre(propiedad(p, QStringLiteral("NumExp")).toInt(), propiedad(p, QStringLiteral("CodCli")).toInt(),
                        propiedad(p, QStringLiteral("FecExp")).toDate(), propiedad(p, QStringLiteral("TpMandato")).toInt());
  };
}

}  // namespace mandates
