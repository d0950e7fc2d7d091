// A workstation of the two-workstation contract test.
// Arguments: <connection to "empresas"> <connection to the company> <folder>
//            <program folder> <workstation> <case file>
// Once <folder>/sigue exists it loads its contract table for the case file,
// writes <folder>/<workstation>.hecho, waits for the .hecho of every
// workstation named in <folder>/puestos, then writes the contract to
// <folder>/<workstation>.pdf and prints the number of rows of its table.

#include "foundation/Estado.h"
#include "ui/controls/ListasElegidas.h"
#include "mandates/ModComVta.h"
#include "output/MICrystal.h"
#include "seam/MessageSeam.h"

#include <QApplication>
#include <QFile>
#include <QThread>
#include <cstdio>

namespace {
void espera(const QString& fichero) {
  while (!QFile::exists(fichero)) QThread::msleep(20);
}
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The wheel turns only a list the user chose.
  ui::ListasSoloPorEleccion();
  const QStringList a = app.arguments();
  if (a.size() < 7) return 2;
  seam::setPresenter([](const seam::Request& r) {
    std::fprintf(stderr, "%s\n", r.text.toUtf8().constData());
    return seam::unattendedAnswer(r);
  });
  const QString carpeta = a[3];
  try {
    MMain::CodEmpresa = 7;
    MMain::ConexionEmpresas = a[1];
    MMain::ConexionEmpresa = a[2];
    MMain::RutaPrograma = a[4];
    MMain::NomEquipoLimpio = a[5];
    MMain::ConexionPrincipal().open(a[1]);
    MMain::ConexionBDEmpresa().open(a[2]);
    espera(carpeta + "/sigue");
    const int exp = a[6].toInt();
    if (!ModComVta::CargaContratosCompraVenta(MMain::ConexionBDEmpresa(), {exp, exp, 0, 0, {}, {}}, false)) return 1;
    QFile(carpeta + "/" + a[5] + ".hecho").open(QIODevice::WriteOnly);
    QFile lista(carpeta + "/puestos");
    lista.open(QIODevice::ReadOnly);
    for (const QByteArray& p : lista.readAll().split(' '))
      if (!p.trimmed().isEmpty()) espera(carpeta + "/" + QString::fromUtf8(p.trimmed()) + ".hecho");
    MICrystal::NombresFormulas.reset();
    MICrystal::ValoresFormulas.reset();
    if (!MICrystal::ExportaInforme(ModComVta::Tabla(), MMain::ConexionEmpresa, "COMVTAC1.rpt", {}, true, false, {}, {},
                                   {}, {}, carpeta + "/" + a[5] + ".pdf", false))
      return 1;
    std::printf("%d\n",
                MMain::ConexionBDEmpresa().query("SELECT COUNT(*) FROM " + ModComVta::Tabla())->value(0).toInt());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
