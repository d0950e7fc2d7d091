// One workstation running the accounting link over the invoices of one
// client, several times: load (its own work table made afresh), journal run,
// subaccount file. Arguments: company connection string, computer name,
// client code, link folder, rounds.
#include "accounting/exchange/frmExpFacContaLogica.h"
#include "db/Database.h"
#include "foundation/Estado.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 6) return 2;
  MMain::ConexionEmpresa = a[1];
  MMain::NomEquipoLimpio = a[2];
  MMain::Ejercicio = "2021";
  try {
    MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
    for (int vuelta = 0; vuelta < a[5].toInt(); ++vuelta) {
      frmExpFacContaLogica l;
      l.Carga();
      l.P.txtRuta = a[4];
      auto rs = MMain::ConexionBDEmpresa().query(
          "SELECT CabFac.*, clientes.Cli_ccta, clientes.Cli_Ret FROM CabFac INNER JOIN clientes ON "
          "CabFac.Cli_cod = clientes.Cli_cod WHERE CabFac.Cli_cod = ? AND CabFac.Serie = 'A'",
          {a[3].toInt()});
      l.TotalZerorivuRango = std::int32_t(rs->recordCount());
      l.ExportaDiario(*rs, false, false, a[4], 0);
      l.TraspasaClientes();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
