// A second workstation of the range-deletion tests: deletes the documents of a
// range of numbers of 2021, all series and dates, and prints "borrado". The
// invoices, unless a header table (and the kind, for delivery notes) follows.
// Arguments: <connection to "empresas"> <connection to the company> <first> <last> [<table> [<kind>]]

#include "foundation/Estado.h"
#include "invoicing/masters/FrmbranLogica.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 5) return 2;
  try {
    MMain::Ejercicio = QStringLiteral("2021");
    MMain::CodEmpresa = 7;
    MMain::ConexionEmpresas = a[1];
    MMain::ConexionEmpresa = a[2];
    MMain::ConexionPrincipal().open(a[1]);
    MMain::ConexionBDEmpresa().open(a[2]);
    Frmbran::Rango r;
    r.Tabla = a.size() > 5 ? a[5] : QStringLiteral("CabFac");
    if (a.size() > 6) r.Tipo = a[6];
    r.cod1 = a[3].toLongLong();
    r.cod2 = a[4].toLongLong();
    r.fec1 = QDate(r.Tabla == QLatin1String("expedien") ? 1900 : 2021, 1, 1);
    r.fec2 = QDate(2021, 12, 31);
    Frmbran::BorraRango(r);
    std::printf("borrado\n");
    std::fflush(stdout);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
