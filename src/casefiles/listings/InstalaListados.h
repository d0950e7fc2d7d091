#pragma once
// Registers the case-file listings and the delivery of documentation in the
// case-file opener table (casefiles::AperturasExpedientes), under their
// class names: frmEntregaDocu, FrmLEstGes, Frmlexpest, Frmltotexp and
// frmLCtrTiempo (its property "Tipo", "C" or "E", chooses clients or
// employees). All of them open modeless.

namespace casefiles::listados_exp {
void Instala();
}  // namespace casefiles::listados_exp
