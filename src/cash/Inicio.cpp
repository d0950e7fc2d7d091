#include "cash/Inicio.h"

#include "cash/FrmCaja.h"
#include "cash/FrmCajaEmp.h"
#include "cash/frmConTicket.h"
#include "cash/frmEmpleados.h"
#include "cash/frmEntregas.h"
#include "cash/frmLCaja.h"
#include "invoicing/routines/RutComu.h"
#include "invoicing/window/LineasDuderea.h"
#include "invoicing/window/MenuDuderea.h"
#include "parties/FrmFicCli.h"
#include "startup/FElegirEmpresaLogica.h"
#include "ui/pickers/ElegirCodigos.h"

namespace cash {

void InstalaInicio() {
  RutComu::Aperturas().Empleados = [] { frmEmpleados::Abre(); };
  Duderea::AperturasMenu().Registradas["frmEmpleados"] = [](const Duderea::Propiedades&, bool) {
    frmEmpleados::Abre();
  };
  Duderea::AperturasMenu().Registradas["FrmCajaEmp"] = [](const Duderea::Propiedades&, bool) {
    FrmCajaEmp::Abre();
  };
  ElegirCodigos::Aperturas().frmEmpleados = [](const ElegirCodigos::Alta& a) {
    return frmEmpleados::AbreParaCrear(a.codigo.trimmed().toInt());
  };
  Duderea::Ganchos().Entregas = [](double totalEntregas, std::int16_t ejer, const QString& serie,
                                   std::int32_t numero, std::int32_t cliente) {
    return frmEntregas::Abre(QStringLiteral("F"), cliente, numero, serie, ejer, totalEntregas);
  };
  FrmFicCli::Ganchos().Entregas = [](std::int32_t cliente) {
    frmEntregas::Abre(QStringLiteral("C"), cliente, 0, QString(), 0);
  };
  FElegirEmpresaLogica::Ganchos().AbreConTicket = [] { frmConTicket::Abre(); };
  Duderea::AperturasMenu().Registradas["FrmCaja"] = [](const Duderea::Propiedades&, bool) { FrmCaja::Abre(); };
  Duderea::AperturasMenu().Registradas["frmLCaja"] = [](const Duderea::Propiedades&, bool) { frmLCaja::Abre(); };
}

}  // namespace cash
