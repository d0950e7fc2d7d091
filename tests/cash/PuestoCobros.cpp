// A workstation of the bulk collection test: loads the owed invoices of one
// client into its own work table and collects them all.
// Arguments: <connection to "empresas"> <connection to the company> <computer> <client>

#include "cash/frmCargaMasivaLogica.h"
#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "support/ProgramaPuesto.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 5) return 2;
  QString fallo;
  seam::setPresenter([&](const seam::Request& r) {
    if (r.text != QLatin1String("Proceso Terminado.")) fallo = r.text;
    return seam::Answer{};
  });
  try {
    puesto_prueba::AbreEmpresa(a[1], a[2]);
    MMain::NomEquipoLimpio = a[3];
    frmCargaMasivaLogica m(MMain::ConexionBDEmpresa());
    m.Inicializa();
    m.EligeCliente = [](const QString& t, QString&) { return t; };
    m.txtCli = a[4];
    if (!m.CargaZerorivu() || m.Filas().empty()) return 3;
    // One invoice per transfer, so that both workstations interleave.
    const auto filas = m.Filas();
    for (size_t i = 0; i < filas.size(); ++i) {
      for (size_t j = 0; j < m.Filas().size(); ++j) {
        m.setActual(int(j));
        if (j > 0 && m.Filas()[j].Marca) m.CambiaLinea(true, {});
      }
      if (!m.TraspasaCobros()) {
        std::fprintf(stderr, "%s\n", fallo.toUtf8().constData());
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
