#pragma once
// The issuing company's header as the printed layouts (receipts, invoices)
// read it. Part of the emission module; built here, below invoicing, so that
// the receipt layouts and the later invoice emission share it.

#include "foundation/ModSQL.h"

#include <cstdint>

namespace Emitir {

// Opens on the main connection (catalog "empresas") the header of the company:
// emp_cod, emp_nom (surnames and name of its entry in the address register),
// emp_cif and, from that entry, emp_sig, emp_dir, emp_num, emp_pue, Emp_pis,
// emp_cpos, emp_pob, emp_tel, Emp_pro. No row when the company or its
// address is missing. Errors reach the caller; close with ModSQL::CierraRs.
void AbreDatosEmpresa(ModSQL::RecordsetPtr& rs, std::int32_t empresa);

}  // namespace Emitir
