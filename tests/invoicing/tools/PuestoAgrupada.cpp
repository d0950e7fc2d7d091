// A second workstation for the grouped-invoicing test: runs grouped
// invoicing over a range of clients of the open company, with case-file
// routines that write the invoice header and mark the case file invoiced,
// and prints each invoice number it used and its closing message.
// Arguments: <connection to "empresas"> <connection to the company> <company>
//            <first client> <last client>

#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/routines/RutComu.h"
#include "invoicing/tools/frmFacAgrLogica.h"
#include "seam/MessageSeam.h"
#include "support/ProgramaPuesto.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 6) return 2;
  try {
    puesto_prueba::AbreEmpresa(a[1], a[2], a[3].toInt());
    seam::setPresenter([](const seam::Request& r) {
      std::printf("MSG %s\n", qPrintable(r.text));
      return seam::Answer{};
    });
    FacAgr::Rutinas().DudereaExpediente = [](std::int64_t exp, const QDate& fecha, std::int32_t, std::int32_t,
                                             const QString&, int ejer, std::int32_t nfac, const QString& serie,
                                             bool nueva, QStringList&) {
      if (nueva) {
        RutComu::InsertaCabeceraDuderea(nfac, serie, 1, fecha, QVariant(), 0, 1, {}, QString(), QString(), QVariant(),
                                        QVariant());
        std::printf("%d\n", nfac);
      }
      MMain::ConexionBDEmpresa().execute(
          "UPDATE expedien SET Exp_est = 2, Exp_nfac = ?, Exp_FacEjer = ? WHERE Exp_num = ?",
          {QString::number(nfac), ejer, qlonglong(exp)});
      // The time a case file's lines would take.
      // sleep-is-time: the work a case file's lines take
      QThread::msleep(2);
      return true;
    };
    FacAgr::Rangos r;
    r.cli1 = a[4].toLongLong();
    r.cli2 = a[5].toLongLong();
    r.fecha = QDate(2021, 6, 1);
    FacAgr::Ejecuta(r, false);
    std::fflush(stdout);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
