// A workstation of the registration case window's two-workstation test.
// Arguments: <connection to "empresas"> <connection to the company> <folder>:
//   opens a new registration, takes a fee (the provisional number), prints
//   "listo", waits for <folder>/sigue and saves it; prints the provisional
//   number and the case number saved. Messages go to stderr.

#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "traffic/registration/GestMatLogica.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 4) return 2;
  seam::setPresenter([](const seam::Request& r) {
    std::fprintf(stderr, "%s\n", r.text.toUtf8().constData());
    return seam::unattendedAnswer(r);
  });
  try {
    MMain::CodEmpresa = 7;
    MMain::ConexionEmpresas = a[1];
    MMain::ConexionEmpresa = a[2];
    MMain::ConexionPrincipal().open(a[1]);
    db::Connection& bd = MMain::ConexionBDEmpresa();
    bd.open(a[2]);
    registro::GestMatLogica l(bd);
    l.Hoy = QDate(2021, 3, 10);
    l.TipoTramite = 3;
    l.Carga();
    const QString tasa = "T" + QString::number(QCoreApplication::applicationPid());
    l.PideTasa([&](std::int32_t n, const QString&) {
      bd.execute("INSERT INTO FicTasas (Fic_Autoli, Fic_Lin, Fic_Tasa, Fic_Expe) VALUES (?, 1, ?, ?)", {tasa, tasa, n});
      return tasa;
    });
    const std::int32_t provisional = l.Expediente;
    auto& p = l.p;
    p.txtCodCli = "5";
    p.txtMatricula = "1234BCD";
    p.CodCola = p.CodCliFac = 5;
    p.SerFac = "A";
    p.txtCProv = "32";
    p.txtJefatura = "OURENSE";
    p.txtBImpo = 20000.50;
    p.txtFMat = l.Hoy;
    p.txtNTrim = 4;
    l.EligeProvincia = [](const QString& c, QString& n) {
      n = "OURENSE";
      return c;
    };
    l.CompruebaTasa = [](const QString& t) { return t; };
    std::printf("listo\n");
    std::fflush(stdout);
    while (!QFile::exists(a[3] + "/sigue")) QThread::msleep(20);
    l.PreguntaImpresion = [] { return 3; };
    // The fees of the provisional number go with the first save.
    if (!l.GrabaMatriculacion(false)) return 3;
    std::printf("%d %d\n", provisional, l.Expediente);
    std::fflush(stdout);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
