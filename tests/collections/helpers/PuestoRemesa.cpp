// A second workstation for the remittance tests: adds to the remittance in
// preparation of the open company the invoices of a range of clients, with
// grouping, and prints the lines it wrote.
// Arguments: <connection to "empresas"> <connection to the company> <company>
//            <first client> <last client> <workstation> [nueva]
// With "nueva" the workstation starts a new remittance instead. A workstation
// "<computer>:<user>" is a program of that user started on that computer.
//
// Or: genera <connection to "empresas"> <connection to the company> <root>
// [despues] generates the remittance's layout-19 file as the tests' window
// does and, just before the commit, prints "ANTES DE CONFIRMAR" and waits to
// be killed (with "despues": just after the commit, before the file takes its
// name, "DESPUES DE CONFIRMAR").

#include "collections/Enganches.h"
#include "collections/remesas/FrmgendisLogica.h"
#include "collections/remesas/FrmgensopLogica.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "startup/MMain.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

namespace {

int generaYEspera(const QStringList& a) {
  paths::setRoot(a[4]);
  MMain::Ejercicio = QStringLiteral("2021");
  MMain::CodEmpresa = 7;
  MMain::CifEmpresa = QStringLiteral("B15000000");
  MMain::DudereaDebito = QStringLiteral("N");
  MMain::EntregaSoporte = QStringLiteral("N");
  MMain::NomEquipoLimpio = QStringLiteral("PC02");
  MMain::ConexionEmpresas = a[2];
  MMain::ConexionEmpresa = a[3];
  MMain::ConexionPrincipal().open(a[2]);
  MMain::ConexionBDEmpresa().open(a[3]);
  seam::setPresenter([](const seam::Request& r) {
    std::printf("MSG %s\n", qPrintable(r.text));
    std::fflush(stdout);
    return seam::Answer{};
  });
  collections::FrmgendisLogica v;
  v.Hoy = [] { return QDate(2026, 3, 10); };
  v.Carga();
  v.EligeNorma(3);
  auto& p = v.P();
  v.CambiaExtension(QStringLiteral("TXT"));
  p.txtRuta = QStringLiteral("C:\\Remesas");
  p.Txtfiche = QStringLiteral("ENE21");
  p.Txtsuf = QStringLiteral("5");
  p.Txtnifpre = QStringLiteral("ESB15000000X");
  p.Txtnompre = QStringLiteral("EMPRESA PRESENTADORA DE PRUEBAS");
  p.txtNifOrd = QStringLiteral("A123");
  p.txtNomOrd = QStringLiteral("ORDENANTE");
  p.Txtfcon = QDate(2021, 3, 10);
  p.Txtfeccar = QDate(2021, 3, 15);
  p.ChkDesglo = false;
  const auto espera = [](const char* donde) {
    return [donde] {
      std::printf("%s\n", donde);
      std::fflush(stdout);
      // sleep-is-time: parked halfway until the test kills it
      QThread::sleep(600);
    };
  };
  if (a.size() > 5 && a[5] == QLatin1String("despues")) v.DespuesDeConfirmar = espera("DESPUES DE CONFIRMAR");
  else v.AntesDeConfirmar = espera("ANTES DE CONFIRMAR");
  std::printf("RESULT %d\n", int(v.Acepta()));
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if ((a.size() == 5 || a.size() == 6) && a[1] == QLatin1String("genera")) return generaYEspera(a);
  if (a.size() < 7) return 2;
  try {
    MMain::Ejercicio = QStringLiteral("2021");
    MMain::CodEmpresa = a[3].toInt();
    MMain::ConexionEmpresas = a[1];
    MMain::ConexionEmpresa = a[2];
    if (a[6].contains(QLatin1Char(':')))
      MMain::IdentificaPuesto(a[6].section(QLatin1Char(':'), 0, 0), a[6].section(QLatin1Char(':'), 1));
    else
      MMain::NomEquipoLimpio = a[6];
    MMain::ConexionPrincipal().open(a[1]);
    MMain::ConexionBDEmpresa().open(a[2]);
    seam::setPresenter([](const seam::Request& r) {
      std::printf("MSG %s\n", qPrintable(r.text));
      return seam::Answer{};
    });
    collections::Ganchos().BancosSoporte = [] { return QStringList{QStringLiteral("1 -BANCO")}; };
    remesas::FrmgensopLogica l;
    l.Carga();
    l.P().caption = a.size() > 7 && a[7] == QLatin1String("nueva") ? QStringLiteral("Generar remesa")
                                                                   : QStringLiteral("Incluir apuntes en la remesa");
    l.P().cliIni = a[4];
    l.P().cliFin = a[5];
    l.P().fechaIni = QDate(2021, 1, 1);
    l.P().fechaFin = QDate(2021, 12, 31);
    l.P().recAgr = QStringLiteral("S");
    // The time a screen's progress window takes per invoice.
    // sleep-is-time: the work each step of the run takes
    l.Progreso = [](const QString&) { QThread::msleep(2); };
    const auto r = l.Genera();
    std::printf("RESULT %d %d\n", int(r), l.LineasEscritas());
    std::fflush(stdout);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
