// Another program of the invoice window's test: collects an amount of
// invoice 5 of series "01" of 2020 at the cash desk, as its user enters it
// (operation "F", the amount accepted in the dialog), and ends.
// Arguments: <connection to "empresas"> <connection to the company> <amount> <pending>

#include "CobroCajaPrueba.h"
#include "cash/FrmCajaLogica.h"
#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "support/ProgramaPuesto.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 5) return 2;
  seam::setPresenter([](const seam::Request& r) {
    std::fprintf(stderr, "%s\n", r.text.toUtf8().constData());
    return seam::Answer{};
  });
  try {
    puesto_prueba::AbreEmpresa(a[1], a[2]);
    MMain::DecimalesEmpresa = 2;
    const double importe = a[3].toDouble(), pendiente = a[4].toDouble();
    FrmCajaLogica caja(MMain::ConexionBDEmpresa());
    caja.txtFInicio = caja.txtFFin = QDate(2021, 3, 5);
    caja.CargaGrid();
    caja_prueba::CobraDudereaCinco(caja, importe, pendiente);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
