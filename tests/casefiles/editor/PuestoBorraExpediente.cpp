// A workstation that deletes a case file, as its editor's "Borrar" does
// (the question answered Yes), while the test's window still shows it.
// Arguments: <connection to the company> <case file>

#include "foundation/ComunF12.h"
#include "foundation/Estado.h"
#include "seam/MessageSeam.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 3) return 2;
  seam::setPresenter([](const seam::Request&) {
    seam::Answer r;
    r.button = seam::Yes;
    return r;
  });
  try {
    MMain::CodEmpresa = 7;
    MMain::TipoExpediente = QStringLiteral("G");
    MMain::ConexionEmpresa = a[1];
    MMain::ConexionBDEmpresa().open(a[1]);
    std::printf("%d\n", int(ComunF12::BorraExpediente(a[2].toInt(), ComunF12::IdentidadExpediente(MMain::ConexionBDEmpresa(), a[2].toInt()))));
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
