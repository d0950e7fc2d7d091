#pragma once
// The client sheet beside the summary of the address purge window: the
// ledger accounts of the accounting company in use (ConexionContaEmisor)
// that carry a tax number, one at a time, each with the register address it
// points to.

#include "db/Database.h"

#include <QString>
#include <vector>

namespace PurgaNif {

struct CuentaNif {
  QString cuenta, nif, titulo;
  std::int32_t ndir = 0;
};

// The accounts of `Mayor` with the tax number; none without an accounting
// connection string.
std::vector<CuentaNif> CuentasNif(const QString& conexionConta, const QString& nif);

// The sheet's labels, each a blank and its value (lblNDir: the number alone).
struct Ficha {
  bool direccion = false;  // the account's address is in the register
  QString codcli, cif, nom, contac, dir, cp, pob, pro, tel, mov, mail, ndir;
};
// "Ficha" of an account (nullptr: no account, every label blank and the
// code and number empty).
Ficha LeeFicha(db::Connection& rakoval, const CuentaNif* cuenta);

}  // namespace PurgaNif
