// A workstation of the default-concepts test: loads default concepts into
// one case file through the case-file editor, `veces` times, and prints the
// line number of every line it added. Run r loads procedure type
// 100 * <index> + r (concepts of its own); every fourth run first loads type
// 7, shared by both workstations, answering Replace. The choice window
// accepts every row. Its employee is <index>.
// Arguments: <connection to "empresas"> <connection to the company> <workstation> <index> <case file> <times>
//            <folder> (it starts once <folder>/sigue exists)

#include "VistaPrueba.h"
#include "casefiles/lines/DetExpLogica.h"
#include "casefiles/Inicio.h"
#include "seam/MessageSeam.h"
#include "support/ProgramaPuesto.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 8) return 2;
  QString errores;
  seam::setPresenter([&errores](const seam::Request& r) {
    seam::Answer x;
    if ((r.style & 7) == 4) {
      x.button = seam::Yes;
      return x;
    }
    // The other workstation's load got there first: refused, nothing written.
    if (r.text != casefiles::DetExpLogica::TextoLineasCambiadas())
      errores += r.text + r.errorDescription + r.statement + "\n";
    return x;
  });
  try {
    puesto_prueba::AbreEmpresa(a[1], a[2]);
    MMain::NomEquipoLimpio = a[3];
    const int indice = a[4].toInt();
    const int expediente = a[5].toInt();
    casefiles::AperturasExpedientes().frmInsConceptos = [](const QString&) { return QString(); };
    vista_prueba::VistaPrueba v;
    casefiles::EditorExpediente e(v, casefiles::VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
    e.EmpleadoEquipo = a[4];
    while (!QFile::exists(a[7] + "/sigue")) QThread::msleep(5);
    for (int r = 0; r < a[6].toInt(); ++r) {
      if (r % 4 == 3) e.CargaConceptosGestion(expediente, 7, 30, QStringLiteral("N"));
      const int tipo = 100 * indice + r;
      e.CargaConceptosGestion(expediente, static_cast<std::int16_t>(tipo), 30, QStringLiteral("N"));
      if (!errores.isEmpty()) break;
      auto rs = MMain::ConexionBDEmpresa().query(
          "SELECT Lin_lin FROM linexp WHERE Exp_num = ? AND Lin_lcon IN (?, ?) ORDER BY Lin_lin",
          {expediente, 1000 + 10 * tipo, 1000 + 10 * tipo + 1});
      for (; !rs->eof(); rs->moveNext()) std::printf("%d\n", rs->value(0).toInt());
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
