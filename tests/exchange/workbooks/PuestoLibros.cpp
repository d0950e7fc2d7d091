// A workstation of the two-workstation import test: imports one
// delivery-note workbook into the company and prints "ok" or "error".
// Arguments: <connection to "empresas"> <connection to the company> <company> <workbook>

#include "exchange/workbooks/ModImportaAlbaran.h"
#include "foundation/Estado.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 5) return 2;
  try {
    MMain::Ejercicio = QStringLiteral("2021");
    MMain::CodEmpresa = a[3].toInt();
    MMain::ConexionEmpresas = a[1];
    MMain::ConexionEmpresa = a[2];
    MMain::ConexionPrincipal().open(a[1]);
    MMain::ConexionBDEmpresa().open(a[2]);
    exchange::workbooks::ModImportaAlbaran::Ganchos().Progreso = [](const QString&) {};
    const bool ok = exchange::workbooks::ModImportaAlbaran::ImportaLibroAlbaranes(a[4], QString());
    std::printf(ok ? "ok\n" : "error\n");
    return ok ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 3;
  }
}
