// One workstation saving a new client under a code: arguments the company's
// connection string, the code, the tax number and a file whose appearance
// starts the save (so that every workstation of a test saves at once).
// Prints "GRABADO" when the row was written, or "OTRO <code>" with the code
// proposed when another workstation had taken it.
#include "Puesto.h"
#include "foundation/Estado.h"
#include "parties/ClsCliente.h"
#include "parties/FrmcliFacLogica.h"
#include "seam/MessageSeam.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 5) return 2;
  MMain::ConexionEmpresa = a[1];
  seam::setPresenter([](const seam::Request&) { return seam::Answer{}; });
  if (!puesto::abre(a[1], "SELECT cli_cod FROM Clientes WHERE cli_cod = -1")) return 3;
  puesto::esperaSenal(a[4]);
  try {
    const std::int32_t codigo = a[2].toInt();
    const std::int32_t libre = FrmcliFacLogica::InsertaNuevo(codigo, [&](db::Connection& t) {
      ClsCliente c;
      c.Cli_cod = codigo;
      c.Cli_Nif = a[3];
      c.Anadir = true;
      c.Grabar(&t);
    });
    if (libre == 0) std::printf("GRABADO\n");
    else std::printf("OTRO %d\n", libre);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
