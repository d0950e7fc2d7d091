#pragma once
// Invoice lines of one unit of a concept, each a base at its rate, written
// through the program's own line routine as the invoice window writes them.

#include "invoicing/routines/RutComu.h"

#include <utility>
#include <vector>

namespace lineas_sencillas {

inline void graba(const QString& serie, int ejer, int numero, const std::vector<std::pair<double, double>>& basesYTipos) {
  int lin = 0;
  for (const auto& [base, iva] : basesYTipos) {
    RutComu::LineaDuderea r;
    r.serie = serie;
    r.ejer = ejer;
    r.Fac_cod = numero;
    r.Fac_Lin = ++lin;
    r.Con_cod = 1;
    r.Fac_can = 1;
    r.fac_iva = iva;
    r.Fac_biva = r.Fac_tli = base;
    RutComu::GrabaLineaDuderea(true, r);
  }
}

}  // namespace lineas_sencillas
