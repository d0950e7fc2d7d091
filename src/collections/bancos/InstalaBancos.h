#pragma once
// Puts the bank, BIC, mandate and incidence windows behind the entry points
// that lower areas declare for them: the company record window's banks
// button, the chooser's BIC table item, the client window's mandate link and
// the account review at company open. The invoicing side's entry points are
// filled by the programs (src/app/Arranque.cpp).

namespace collections {
void InstalaBancos();
}
