// A workstation posting invoice entries into one accounting database: each
// entry a client line with three instalments, a sales line and a VAT line,
// in one entry scope. Prints "<entry> <due-date number>" per entry.
// Arguments: <connection to the accounting database> <entries>

#include "accounting/ClsDiario.h"
#include "foundation/Estado.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 3) return 2;
  try {
    MMain::Ejercicio = QStringLiteral("2021");
    MMain::ConexionConta = a[1];
    const int veces = a[2].toInt();
    for (int i = 0; i < veces; ++i) {
      ClsDiario d;
      d.Anadir = true;
      d.Fecha = QDate(2021, 3, 15);
      d.Tipo_Fpa = QStringLiteral("A");
      d.FPago = 1;
      d.CtaPago = QStringLiteral("5720000001");
      d.Duderea = QStringLiteral("F-%1").arg(i);
      d.Lin = 1;
      d.Subcta = QStringLiteral("4300000001");
      d.Debe = 121;
      d.Grabar(true, true, false, false, true);
      d.Lin = 2;
      d.Subcta = QStringLiteral("7000000000");
      d.Debe = 0;
      d.Haber = 100;
      d.Grabar(true, true, false, false, true);
      d.Lin = 3;
      d.Subcta = QStringLiteral("4770000021");
      d.Haber = 21;
      d.PorIva = 21;
      d.GraApteIva(false, true);
      d.Confirma();
      std::printf("%d %d\n", d.Asto, d.NumVen);
      std::fflush(stdout);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
