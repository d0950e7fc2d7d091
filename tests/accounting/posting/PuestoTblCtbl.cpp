// One workstation that chooses invoices for a posting: it empties its rows of
// the work table (creating the table when missing) and adds its own.
// Arguments: company connection string, computer name (or "<computer>:<user>",
// a program of that user started on that computer), number of invoices, and
// optionally the first invoice (1 when not given) and a file: then it prints
// "elegidas", waits for that file and prints the invoices its posting would
// take (its own rows of the work table).
#include "accounting/posting/ModTrasContaBrelt.h"
#include "foundation/Estado.h"
#include "startup/MMain.h"
#include "support/ProgramaPuesto.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 4) return 2;
  MMain::ConexionEmpresa = a[1];
  if (a[2].contains(QLatin1Char(':')))
    MMain::IdentificaPuesto(a[2].section(QLatin1Char(':'), 0, 0), a[2].section(QLatin1Char(':'), 1));
  else
    MMain::NomEquipo = MMain::NomEquipoLimpio = a[2];
  const int primera = a.size() > 4 ? a[4].toInt() : 1;
  try {
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
      ModTrasContaBrelt::CreaTblCtbl();
      for (int i = primera; i < primera + a[3].toInt(); ++i) ModTrasContaBrelt::AnadeTblCtbl("A", i, 2021);
    }
    if (a.size() > 5) {
      std::printf("elegidas\n");
      std::fflush(stdout);
      puesto_prueba::Espera(a[5]);
      db::Connection c(MMain::ConexionEmpresa);
      for (auto rs = c.query("SELECT Fac_Cod FROM TblCtbl WHERE Usuario = ? ORDER BY Fac_Cod",
                             {ModTrasContaBrelt::PuestoTblCtbl()});
           !rs->eof(); rs->moveNext())
        std::printf("%d ", rs->value(0).toInt());
      std::printf("\n");
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
