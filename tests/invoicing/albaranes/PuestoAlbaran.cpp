// A workstation of the delivery-note numbering test: `veces` times it types
// the proposed number of a new client delivery note, which reserves it, and
// prints the number it got.
// Arguments: <connection to "empresas"> <connection to the company> <company> <times>
// With "entrega" <ms> in place of <times>: writes payment on account line 1
// without holding the numbering, as the cash desk's windows do, prints
// "escrita" and commits that many milliseconds later.
// With "borra-linea" <note> <line> <group> <ms>: deletes that line of a client
// delivery note of series "01" (its group when <group> is not 0) with its
// stock movement, as the note window does (header held first), prints
// "listo" and commits that many milliseconds later.

#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/albaranes/FrmAlbaran1Logica.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 5) return 2;
  try {
    MMain::Ejercicio = QStringLiteral("2021");
    MMain::CodEmpresa = a[3].toInt();
    MMain::ConexionEmpresas = a[1];
    MMain::ConexionEmpresa = a[2];
    MMain::ConexionPrincipal().open(a[1]);
    MMain::ConexionBDEmpresa().open(a[2]);
    if (a[4] == QLatin1String("entrega") && a.size() > 5) {
      db::Connection& c = MMain::ConexionBDEmpresa();
      c.begin();
      c.execute(QStringLiteral("INSERT INTO Entregas (Ent_Cli, Ent_Lin, Ent_NAlb, Ent_FacEjer, Ent_Importe, Ent_Exp, "
                               "Ent_Fac) VALUES (5, 1, 99, 2021, 5, 0, 0)"));
      std::printf("escrita\n");
      std::fflush(stdout);
      QThread::msleep(a[5].toULong());
      c.commit();
      return 0;
    }
    if (a[4] == QLatin1String("borra-linea") && a.size() > 8) {
      Albaranes::FrmAlbaran1Logica l(QStringLiteral("A"), QStringLiteral("C"));
      l.TxtNAlb = a[5].toInt();
      l.Txtser = QStringLiteral("01");
      l.txtFecAlb = QDate(2021, 3, 1);
      const LineasDocumento::Almacen almacen(l.DocumentoDeLineas());
      db::Transaction t(MMain::ConexionBDEmpresa());
      almacen.RetieneCabecera();
      almacen.BorraLinea(a[6].toInt(), a[7].toInt());
      std::printf("listo\n");
      std::fflush(stdout);
      QThread::msleep(a[8].toULong());
      t.commit();
      return 0;
    }
    const int veces = a[4].toInt();
    for (int i = 0; i < veces; ++i) {
      Albaranes::FrmAlbaran1Logica l(QStringLiteral("A"), QStringLiteral("C"));
      l.TxtNAlb = l.NAlbCrear();
      l.CargaAlbaran(QDate(2021, 3, 1));
      std::printf("%d\n", l.TxtNAlb);
      std::fflush(stdout);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
