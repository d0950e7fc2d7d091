#include "output/Enlaces.h"

#include "foundation/EnganchesComunes.h"
#include "foundation/Estado.h"
#include "output/MICrystal.h"

#include <QWidget>

namespace MICrystal {

void EnlazaRutinasComunes() {
  ComunF::GanchosComunes().ImprimeInforme = [](const ComunF::PeticionInforme& p) {
    NombresFormulas = p.formulas;
    ValoresFormulas = p.valores;
    db::Connection& conexion = p.conexion ? *p.conexion : MMain::ConexionBDEmpresa();
    const int copias = p.copias < 1 ? 1 : (p.copias > 255 ? 255 : p.copias);
    ImprimeInforme(p.tabla1, conexion, p.informe, p.vistaPrevia, qobject_cast<QWidget*>(p.padre), p.ordenacion,
                   p.reubicar, p.tabla2, p.tabla3, p.tabla4, std::uint8_t(copias));
  };
}

}  // namespace MICrystal
