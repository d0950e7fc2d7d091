// One workstation that chooses invoices for a posting: it empties its rows of
// the work table (creating the table when missing) and adds its own.
// Arguments: company connection string, computer name, number of invoices.
#include "accounting/posting/ModTrasContaBrelt.h"
#include "foundation/Estado.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 4) return 2;
  MMain::ConexionEmpresa = a[1];
  MMain::NomEquipo = a[2];
  try {
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
      ModTrasContaBrelt::CreaTblCtbl();
      for (int i = 1; i <= a[3].toInt(); ++i) ModTrasContaBrelt::AnadeTblCtbl("A", i, 2021);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
