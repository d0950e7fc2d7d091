// A workstation of the delivery-note invoicing test: invoices the pending
// notes of a range of clients of the open company and prints "serie-número"
// of each invoice it made.
// Arguments: <connection to "empresas"> <connection to the company> <first client> <last client>
// With "rechaza-presupuesto" <quote> <ms> in place of the clients: rejects
// that pending quote of 2021 as the quote window does, prints "rechazado" and
// commits that many milliseconds later.

#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/generation/MGenFac.h"
#include "seam/MessageSeam.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 5) return 2;
  try {
    MMain::Ejercicio = QStringLiteral("2021");
    MMain::CodEmpresa = 7;
    MMain::DecimalesEmpresa = 2;
    MMain::ConexionEmpresas = a[1];
    MMain::ConexionEmpresa = a[2];
    MMain::ConexionPrincipal().open(a[1]);
    MMain::ConexionBDEmpresa().open(a[2]);
    if (a[3] == QLatin1String("rechaza-presupuesto") && a.size() >= 6) {
      db::Connection& c = MMain::ConexionBDEmpresa();
      db::Transaction t(c);
      c.execute("UPDATE CabAlb SET Alb_Estado = 2 WHERE Ejer = 2021 AND Alb_Tipo = 'P' AND Alb_Cod = ? "
                "AND Alb_Estado = 0",
                {a[4].toInt()});
      std::printf("rechazado\n");
      std::fflush(stdout);
      // sleep-is-time: holds its lock the time the test gives, having told it holds it
      QThread::msleep(a[5].toULong());
      t.commit();
      return 0;
    }
    ArgumentosGeneracion g;
    g.cliI = a[3].toInt();
    g.cliF = a[4].toInt();
    g.fecI = QDate(2021, 1, 1);
    g.fecF = QDate(2021, 12, 31);
    g.fecFac = QDate(2021, 6, 30);
    g.tipo = QStringLiteral("A");
    // A little work per document, as the window's progress would take.
    // sleep-is-time: the work a document takes in the window
    const QStringList hechas = MGenFac::DudereaAlbaranes(g, false, [](const QString&) { QThread::msleep(2); });
    for (const QString& h : hechas) std::printf("%s\n", qPrintable(h));
    std::fflush(stdout);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
