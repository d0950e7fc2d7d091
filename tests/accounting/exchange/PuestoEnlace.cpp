// One workstation running the accounting link over the invoices of one
// client, several times: load (its own work table made afresh), journal run,
// subaccount file. Arguments: company connection string, computer name,
// client code, link folder, rounds. With a sixth argument "traspasa" the
// workstation runs the window's whole run once over March 2021 instead and
// prints the messages it shows.
#include "accounting/exchange/frmExpFacContaLogica.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "seam/MessageSeam.h"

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
    if (a.size() > 6 && a[6] == QLatin1String("traspasa")) {
      MMain::CodEmpresa = 7;
      seam::setPresenter([](const seam::Request& r) {
        std::printf("MSG %s\n", qPrintable(r.text));
        return seam::Answer{};
      });
      frmExpFacContaLogica l;
      l.Carga();
      l.P.txtRuta = a[4];
      l.P.Txtfec = {QStringLiteral("01/03/2021"), QStringLiteral("31/03/2021")};
      l.P.Txtser1 = QStringLiteral("00");
      l.P.Txtser2 = QStringLiteral("ZZ");
      l.P.Txttra[2] = QStringLiteral("0");
      l.P.Txttra[3] = QStringLiteral("999999");
      l.Traspasa();
      std::fflush(stdout);
      return 0;
    }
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
