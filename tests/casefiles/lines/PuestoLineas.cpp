// A workstation of the case-file lines tests: on the open company, adds
// `veces` lines to one case file through the lines record, loading the
// procedure type's default concepts every tenth line, and prints the number
// of every line it added. The overwrite question is answered No.
// Arguments: <connection to "empresas"> <connection to the company> <workstation> <case file> <times>

#include "casefiles/lines/DetExpLogica.h"
#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "support/ProgramaPuesto.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 6) return 2;
  QString errores;
  seam::setPresenter([&errores](const seam::Request& r) {
    seam::Answer x;
    if ((r.style & 7) == 4) {
      x.button = seam::No;
      return x;
    }
    // Another workstation's load got there first: refused, nothing written.
    if (r.text != casefiles::DetExpLogica::TextoLineasCambiadas())
      errores += r.text + r.errorDescription + r.statement + "\n";
    return x;
  });
  try {
    puesto_prueba::AbreEmpresa(a[1], a[2]);
    MMain::NomEquipoLimpio = a[3];
    casefiles::GanchosDetExp g;
    g.EligeConcepto = [](const QString& t) { return t; };
    g.EligeEmpleado = [](const QString& t, QString&) { return t.isEmpty() ? QStringLiteral("0") : t; };
    g.ValidaTipo = [](const QString&, bool) { return true; };
    g.InsConceptos = [](const QString&) { return QString(); };
    casefiles::DetExpLogica l(g);
    l.CargarDatos(a[4].toInt());
    l.CambiarModo('A');
    const int veces = a[5].toInt();
    for (int i = 0; i < veces; ++i) {
      if (i % 10 == 0) l.CargarConceptosGestion();
      l.c.concepto = QStringLiteral("0");
      l.c.descripcion = a[3] + QStringLiteral(" ") + QString::number(i);
      l.c.importe = 1.5;
      if (!l.GrabarLinea()) {
        std::fprintf(stderr, "no grabada: %s\n", qPrintable(errores));
        return 1;
      }
      std::printf("%d\n", l.Lineas[size_t(l.Actual)].lin);
      std::fflush(stdout);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  if (!errores.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(errores));
    return 1;
  }
  return 0;
}
