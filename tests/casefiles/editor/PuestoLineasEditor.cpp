// A workstation of the editor's two-workstation lines test: opens case file
// <case> in the classic case-file editor, adds `veces` lines one after
// another through its line entry and prints the number each got.
// Arguments: <connection to "empresas"> <connection to the company> <folder> <case> <times>
// It starts once <folder>/sigue exists.

#include "VistaPrueba.h"
#include "seam/MessageSeam.h"
#include "support/ProgramaPuesto.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 6) return 2;
  QString errores;
  seam::setPresenter([&errores](const seam::Request& r) {
    errores += r.text + r.errorDescription + "\n";
    return seam::Answer{};
  });
  try {
    puesto_prueba::AbreEmpresa(a[1], a[2]);
    vista_prueba::VistaPrueba v;
    casefiles::EditorExpediente e(v, casefiles::VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
    casefiles::GanchosDetExp g;
    g.EligeConcepto = [](const QString& t) { return t; };
    g.EligeEmpleado = [](const QString& t, QString&) { return t.isEmpty() ? QStringLiteral("0") : t; };
    g.ValidaTipo = [](const QString&, bool) { return true; };
    e.GanchosLineas(g);
    e.Colocate(a[4].toInt());
    while (!QFile::exists(a[3] + "/sigue")) QThread::msleep(5);
    e.AnadeLinea();
    for (int i = 0; i < a[5].toInt(); ++i) {
      auto& c = v.pantalla.lineas.campos;
      c.concepto = QStringLiteral("0");
      c.descripcion = QStringLiteral("PUESTO %1 %2").arg(QCoreApplication::applicationPid()).arg(i);
      c.importe = 1.5;
      if (!e.GrabaLinea() || !errores.isEmpty()) {
        std::fprintf(stderr, "no grabada: %s\n", qPrintable(errores));
        return 1;
      }
      const auto& l = v.pantalla.lineas;
      std::printf("%d\n", l.filas[size_t(l.fila)].lin);
      std::fflush(stdout);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
