#pragma once
// The mandate and sale-contract windows into the menu table by name:
// "frmDocMandato" (the mandate window), "FrmListV" (the listing of
// purchase-sale contracts) and "frmLisCV" (the contract of one case file).
// Called once at start by the programs.

namespace mandates {
void InstalaInicio();
}
