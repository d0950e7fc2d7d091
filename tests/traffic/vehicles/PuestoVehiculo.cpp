// A workstation of the two-workstation test of the vehicle window.
// Arguments: <variant S|N|R> <connection to "empresas"> <connection to the company> <folder> <plate>
// Opens the window of the variant offscreen, types the plate and Enter (a new
// vehicle), prints "listo", waits for <folder>/sigue, saves and prints
// "refusado" when the save said that the plate exists, else "grabado".
// With a sixth argument <new plate>: loads the stored <plate> instead, gives it
// the new plate through the window's plate change (the prompt answered with
// it, the confirmation with Yes) and prints "cambiada" or "sin cambio".
// Questions get their default answer; messages go to stderr.

#include "foundation/Estado.h"
#include "ui/controls/ListasElegidas.h"
#include "seam/MessageSeam.h"
#include "traffic/vehicles/frmRefer.h"
#include "ui/controls/TnControl.h"

#include <QApplication>
#include <QFile>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The wheel turns only a list the user chose.
  ui::ListasSoloPorEleccion();
  const QStringList a = app.arguments();
  if (a.size() < 6) return 2;
  bool refusado = false;
  const QString nueva = a.size() > 6 ? a[6] : QString();
  seam::setPresenter([&](const seam::Request& r) {
    std::fprintf(stderr, "%s\n", r.text.toUtf8().constData());
    if (r.text.startsWith(QString::fromUtf8("Ya existe un vehículo con código: "))) refusado = true;
    if (!nueva.isEmpty() && r.kind == seam::Request::Kind::Input) {
      seam::Answer t;
      t.text = nueva;
      return t;
    }
    if (!nueva.isEmpty() && (r.style & 7) == 4) {
      seam::Answer si;
      si.button = seam::Yes;
      return si;
    }
    return seam::unattendedAnswer(r);
  });
  try {
    MMain::CodEmpresa = 7;
    MMain::ConexionEmpresas = a[2];
    MMain::ConexionEmpresa = a[3];
    MMain::ConexionPrincipal().open(a[2]);
    MMain::ConexionBDEmpresa().open(a[3]);
    vehiculos::Variante v = vehiculos::Variante::N;
    vehiculos::VariantePorNombre(a[1] == "S" ? "frmReferS" : a[1] == "R" ? "Frmrefer" : "frmReferN", v);
    frmRefer w(v);
    w.TxtCod->setText(a[5]);
    w.EnterMatricula();
    if (!nueva.isEmpty()) {
      if (w.Nuevo) return 3;
      w.cmdCambio->click();
      std::printf("%s\n", w.TxtCod->text() == nueva ? "cambiada" : "sin cambio");
      std::fflush(stdout);
      return 0;
    }
    if (!w.Nuevo) return 3;
    w.campo<TnControl::txtNum>("txtTipo")->setValue(1);
    w.campo<TnControl::txtLetras>("txtMarca")->setText("PUESTO " + QString::number(QCoreApplication::applicationPid()));
    std::printf("listo\n");
    std::fflush(stdout);
    while (!QFile::exists(a[4] + "/sigue")) QThread::msleep(20);
    w.GrabaDatosVehiculo();
    std::printf("%s\n", refusado ? "refusado" : "grabado");
    std::fflush(stdout);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
