// A workstation that runs the posting of company 1's invoices of series A
// (as the emission does) into its accounting company.
// Arguments: <server (Data Source)> <root folder> [milliseconds to wait between
// the accounting commit and the marks]
#include "accounting/posting/ClsContabilizaF.h"
#include "foundation/Estado.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 3) return 2;
  try {
    qputenv("MORVAN_ROOT", a[2].toUtf8());
    const QString prefijo = QStringLiteral("Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;");
    const auto cadena = [&](const QString& c) { return prefijo + "Initial Catalog=" + c + ";Data Source=" + a[1]; };
    MMain::Ejercicio = QStringLiteral("2021");
    MMain::NomServidor = a[1];
    MMain::ConexionEmpresas = cadena("empresas");
    MMain::ConexionRakoval = cadena("Rakoval");
    MMain::ConexionComun = MMain::ConexionRakoval;
    MMain::ConexionEmpresa = cadena("TnEmp1");
    MMain::CodEmpresa = 1;
    MMain::EmpresaConta = 7;
    MMain::ControlTasas = QStringLiteral("N");
    MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
    MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
    ClsContabilizaF::EstableceActualizador([](const QString&, int) {});
    if (a.size() > 3) {
      const unsigned long espera = a[3].toULong();
      // sleep-is-time: the time the test gives the posting after its books
      ClsContabilizaF::GanchosTraspaso().TrasContabilidad = [espera] { QThread::msleep(espera); };
    }
    ClsContabilizaF p;
    p.SerieI = p.SerieF = QStringLiteral("A");
    p.Contabilizar();
    std::printf("%d\n", p.Contabilizadas);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
