// A workstation of the case-file invoicing test: invoices the case files of a
// range one by one with the next number of series "01" (each call its own
// transaction), and prints the invoice number each one got; a refusal prints
// its message.
// Arguments: <connection to "empresas"> <connection to the company> <company>
//            <first case file> <last case file>

#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/routines/ModExpeDuderea.h"
#include "seam/MessageSeam.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 6) return 2;
  try {
    MMain::Ejercicio = QStringLiteral("2021");
    MMain::CodEmpresa = a[3].toInt();
    MMain::ControlTasas = QStringLiteral("N");
    MMain::ConexionEmpresas = a[1];
    MMain::ConexionEmpresa = a[2];
    MMain::ConexionPrincipal().open(a[1]);
    MMain::ConexionBDEmpresa().open(a[2]);
    seam::setPresenter([](const seam::Request& r) {
      std::printf("MSG %s\n", qPrintable(r.text));
      return seam::Answer{};
    });
    for (int exp = a[4].toInt(); exp <= a[5].toInt(); ++exp) {
      if (ModExpe::DudereaExpediente(exp, QDate(2021, 6, 1), true, 0, 0, "A", 2021, 0, "01", false) !=
          ModExpe::Resultado::Dudereado)
        continue;
      const auto rs = MMain::ConexionBDEmpresa().query("SELECT Exp_nfac FROM Expedien WHERE Exp_num = ?", {exp});
      std::printf("%d %s\n", exp, qPrintable(rs->value(0).toString().trimmed()));
    }
    std::fflush(stdout);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
