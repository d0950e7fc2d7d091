#include "exchange/hojas/InicioHojas.h"

#include "exchange/hojas/FrmImpExcel.h"
#include "exchange/hojas/ModImpExcel.h"
#include "exchange/workbooks/ModImportaAlbaran.h"
#include "foundation/Estado.h"
#include "invoicing/window/MenuDuderea.h"

namespace exchange::hojas {

void InstalaInicio() {
  Duderea::AperturasMenu().Registradas["FrmImpExcel"] = [](const Duderea::Propiedades&, bool) {
    FrmImpExcel w;
    w.exec();
  };
  // The three-sheet delivery-note workbooks bring their clients and
  // concepts with both client options and the keep option on; the rows left
  // out go to the workbook's daily log.
  namespace M = workbooks::ModImportaAlbaran;
  M::Ganchos().PreguntaHojaClientes = [](const workbooks::LibroHojas& l, int hoja) {
    return ModImpExcel::PreguntaOcultasClientes(l, hoja, true, true);
  };
  M::Ganchos().ImportaHojaClientes = [](const workbooks::LibroHojas& l, int hoja, const QString& fichero,
                                        const QHash<QString, bool>& ocultas) {
    QStringList avisos;
    ModImpExcel::RutasImportacion rutas(MMain::ConexionBDEmpresa());
    ModImpExcel::ImportaHojaClientes(MMain::ConexionBDEmpresa(), l, hoja, true, true, {}, avisos, &ocultas);
    for (const QString& a : avisos) M::EscribeLogImportacion(fichero, "No", a);
  };
  M::Ganchos().ImportaHojaConceptos = [](const workbooks::LibroHojas& l, int hoja, const QString&) {
    ModImpExcel::RutasImportacion rutas(MMain::ConexionBDEmpresa());
    ModImpExcel::ImportaHojaConceptos(MMain::ConexionBDEmpresa(), l, hoja, true, {});
  };
}

}  // namespace exchange::hojas
