// One workstation importing one XML file into company 7: arguments the
// connection strings of the company, of "empresas" and of "COMUN", the kind
// ("G" procedures, "Z" invoices), the file and a file whose appearance starts
// the import (so that every workstation of a test imports at once). Ends with
// 0 when the import said "Proceso terminado", else prints what it said.
#include "db/Database.h"
#include "exchange/xml/ModImporCli.h"
#include "foundation/Estado.h"
#include "seam/MessageSeam.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 7) return 2;
  MMain::Ejercicio = "2021";
  MMain::CodEmpresa = 7;
  MMain::DecimalesEmpresa = 2;
  MMain::ControlTasas = "N";
  MMain::ConexionEmpresa = a[1];
  MMain::ConexionEmpresas = MMain::ConexionEmpresasCopia = a[2];
  MMain::ConexionCOMUN = a[3];
  QString dicho;
  seam::setPresenter([&](const seam::Request& r) {
    dicho = r.text;
    return seam::Answer{};
  });
  // An embedded catalog opened at the same moment by another process may
  // be busy while it is opened: tried again for a while.
  for (int intento = 0;; ++intento) {
    try {
      MMain::ConexionBDEmpresa().open(a[1]);
      MMain::ConexionBDEmpresa().query("SELECT cli_cod FROM Clientes WHERE cli_cod = -1");
      break;
    } catch (const std::exception& e) {
      MMain::ConexionBDEmpresa().close();
      if (intento >= 50) {
        std::fprintf(stderr, "apertura: %s\n", e.what());
        return 3;
      }
      // sleep-is-time: the interval between two tries at opening
      QThread::msleep(20);
    }
  }
  MMain::ConexionBDEmpresa().setCommandTimeout(120);
  for (int i = 0; i < 500 && !QFileInfo::exists(a[6]); ++i) QThread::msleep(10);
  if (a[4] == "G")
    ModImporCli::ImportaGestionesXml(a[5]);
  else
    ModImporCli::ImportaZerorivuXml(a[5]);
  if (dicho == "Proceso terminado") return 0;
  std::fprintf(stderr, "%s\n", dicho.toUtf8().constData());
  return 1;
}
