// A desk exporting the invoices of company 7 to the accounting side (the
// invoice export window's run, March 2021 and every number). Arguments: the
// company's connection string, the export folder, the program folder (its
// template) and, optionally, the invoice at which it is killed (kill -9).
// Prints the messages it shows, one a line.
#include "accounting/exchange/frmExpFacLogica.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "seam/MessageSeam.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 4) return 2;
  MMain::ConexionEmpresa = a[1];
  MMain::CodEmpresa = 7;
  MMain::Ejercicio = "2021";
  MMain::RutaPrograma = a[3];
  try {
    MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
    seam::setPresenter([](const seam::Request& r) {
      std::printf("%s\n", qPrintable(r.text));
      std::fflush(stdout);
      return seam::Answer{};
    });
    frmExpFacLogica l;
    l.Hoy = [] { return QDate(2021, 6, 1); };
    l.Carga();
    l.P.txtRuta = a[2];
    const int muere = a.size() > 4 ? a[4].toInt() : 0;
    int vistas = 0;
    l.Refresca = [&] {
      if (l.P.Progreso.startsWith("Exportando Duderea: ") && ++vistas == muere) ::raise(SIGKILL);
    };
    l.Exporta();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
