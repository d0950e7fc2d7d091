// A second workstation of the cash-close tests, on the same company:
// "cierre" closes the day through the close window's logic (no cash
// transfer, opening on the next working day) and prints what it answered;
// "apunte" enters one cash movement of the day in the employees' cash book.
// Arguments: <connection to "empresas"> <connection to the company> <day yyyy-MM-dd>
//            cierre <employee> | apunte <employee> <debit>

#include "cash/frmCierreCajaLogica.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "seam/MessageSeam.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 6) return 2;
  try {
    MMain::CodEmpresa = 7;
    MMain::ConexionEmpresas = a[1];
    MMain::ConexionEmpresa = a[2];
    MMain::ConexionPrincipal().open(a[1]);
    MMain::ConexionBDEmpresa().open(a[2]);
    seam::setPresenter([](const seam::Request& r) {
      std::printf("MSG %s\n", qPrintable(r.text));
      return seam::Answer{};
    });
    db::Connection& c = MMain::ConexionBDEmpresa();
    const QDate dia = QDate::fromString(a[3], QStringLiteral("yyyy-MM-dd"));
    if (a[4] == QLatin1String("cierre")) {
      frmCierreCajaLogica l(c);
      l.FecCierre = dia;
      l.Carga();
      l.txtEmp = a[5];
      std::printf("RESULT %d\n", int(l.GrabaCierre()));
    } else if (a.size() > 6) {
      db::Transaction t(c);
      const int cod = ModSQL::SiguienteCodigo(c, QStringLiteral("Caja"), QStringLiteral("Caj_cod"), QString()).toInt();
      c.execute("INSERT INTO Caja (Caj_cod, Caj_fecha, Caj_age, Caj_des, Caj_debe, Caj_haber, Caj_Exp, Caj_ET, "
                "Caj_Conta, Caj_CtaCtb, Caj_Estado) VALUES (?, ?, ?, 'COBRO OTRO PUESTO', ?, 0, 0, 'E', 'N', '0', 0)",
                {cod, QDateTime(dia, QTime(0, 0)), a[5].toInt(), a[6].toDouble()});
      t.commit();
      std::printf("RESULT %d\n", cod);
    }
    std::fflush(stdout);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
