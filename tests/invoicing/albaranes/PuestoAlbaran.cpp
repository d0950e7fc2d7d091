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
// With "nueva" <computer> <instance> <party>: F2 on a client delivery note as
// that workstation; with a party other than 0 the header is saved for it.
// Prints the number and ends without leaving the window (a placeholder stays
// behind, as after a crash).
// With "programa" <computer> <user> <file>: a program of that user started
// on that computer opens the window (it clears what crashed runs left, and
// prints "borradas" and how many), presses F2 and prints the number; then it
// stays on that note until the file exists, or with "-" ends at once without
// leaving the window.
// With "retiene-texto" <note> <line> <ms>: holds the long-text row of that
// line of a client delivery note, prints "retenida" and commits that many
// milliseconds later.
// With "crea-bucle" <ms>: for that many milliseconds creates client delivery
// notes of client 5 on the next number, one transaction each under the
// numbering, as the conversion of quotes does; prints "empieza" first and the
// count at the end.
// With "borra-nota" <note>: loads that client delivery note, prints
// "borrando", deletes it as the window does and prints "borrada".
// With "graba-linea" <kind> <party> <note>: loads that note of that kind
// ("A"/"P") and party ("C" client, "P" supplier) and saves a new line of
// 10.05 at 21 % through the line frame; prints "grabada", or the refusal
// shown and "rechazada".
// With "borra-ultima" <note>: loads that client delivery note, prints
// "borrando", deletes its first line as the line toolbar does (the question
// answered Yes) and prints "borrada" when the note went with it, else "queda".

#include "db/Database.h"
#include "db/WorkTable.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "invoicing/albaranes/FrmAlbaran1Logica.h"
#include "seam/MessageSeam.h"
#include "startup/MMain.h"
#include "support/ProgramaPuesto.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 5) return 2;
  try {
    puesto_prueba::AbreEmpresa(a[1], a[2], a[3].toInt());
    if (a[4] == QLatin1String("entrega") && a.size() > 5) {
      db::Connection& c = MMain::ConexionBDEmpresa();
      c.begin();
      c.execute(QStringLiteral("INSERT INTO Entregas (Ent_Cli, Ent_Lin, Ent_NAlb, Ent_FacEjer, Ent_Importe, Ent_Exp, "
                               "Ent_Fac) VALUES (5, 1, 99, 2021, 5, 0, 0)"));
      std::printf("escrita\n");
      std::fflush(stdout);
      // sleep-is-time: holds its lock the time the test gives, having told it holds it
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
      // sleep-is-time: holds its lock the time the test gives, having told it holds it
      QThread::msleep(a[8].toULong());
      t.commit();
      return 0;
    }
    if (a[4] == QLatin1String("nueva") && a.size() > 7) {
      MMain::NomEquipoLimpio = a[5];
      db::setWorkTableInstance(a[6]);
      Albaranes::FrmAlbaran1Logica l(QStringLiteral("A"), QStringLiteral("C"));
      l.LimpiaAlbaran();
      l.NuevoAlbaran(QDate(2021, 3, 1));
      if (a[7].toInt() != 0) {
        l.txtDCli = a[7];
        l.Txtser = QStringLiteral("01");
        if (!l.GrabaCabecera()) return 3;
      }
      std::printf("%d\n", l.TxtNAlb);
      std::fflush(stdout);
      return 0;
    }
    if (a[4] == QLatin1String("programa") && a.size() > 7) {
      MMain::IdentificaPuesto(a[5], a[6]);
      Albaranes::FrmAlbaran1Logica l(QStringLiteral("A"), QStringLiteral("C"));
      std::printf("borradas %d\n", l.BorraReservasCaidas());
      l.LimpiaAlbaran();
      l.NuevoAlbaran(QDate(2021, 3, 1));
      std::printf("%d\n", l.TxtNAlb);
      std::fflush(stdout);
      if (a[7] == QLatin1String("-")) return 0;
      puesto_prueba::Espera(a[7]);
      l.LiberaReserva();
      return 0;
    }
    if (a[4] == QLatin1String("retiene-texto") && a.size() > 7) {
      db::Connection& c = MMain::ConexionBDEmpresa();
      db::Transaction t(c);
      c.execute(QStringLiteral("UPDATE LinAlbAux SET Alb_des = Alb_des WHERE Ejer = 2021 AND Alb_Tipo = 'A' AND "
                               "Alb_cod = ? AND Alb_Lin = ?"),
                {a[5].toInt(), a[6].toInt()});
      std::printf("retenida\n");
      std::fflush(stdout);
      // sleep-is-time: holds its lock the time the test gives, having told it holds it
      QThread::msleep(a[7].toULong());
      t.commit();
      return 0;
    }
    if (a[4] == QLatin1String("crea-bucle") && a.size() > 5) {
      db::Connection& c = MMain::ConexionBDEmpresa();
      std::printf("empieza\n");
      std::fflush(stdout);
      QElapsedTimer reloj;
      reloj.start();
      int creadas = 0;
      while (reloj.elapsed() < a[5].toLongLong()) {
        db::Transaction t(c);
        const int n = ModSQL::SiguienteCodigo(c, QStringLiteral("CabAlb"), QStringLiteral("Alb_Cod"),
                                              QStringLiteral("Alb_tipo = 'A' and ejer=2021"))
                          .toInt();
        c.execute(QStringLiteral("INSERT INTO CabAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Serie, Cli_Cod, Alb_Fec, Alb_Estado, "
                                 "Alb_NFac, Alb_EjerFac) VALUES (2021, 'A', ?, '01', 5, ?, 0, 0, 0)"),
                  {n, QDate(2021, 3, 1)});
        t.commit();
        ++creadas;
      }
      std::printf("%d\n", creadas);
      std::fflush(stdout);
      return 0;
    }
    if (a[4] == QLatin1String("borra-nota") && a.size() > 5) {
      Albaranes::FrmAlbaran1Logica l(QStringLiteral("A"), QStringLiteral("C"));
      l.TxtNAlb = a[5].toInt();
      l.CargaAlbaran(QDate(2021, 3, 1));
      std::printf("borrando\n");
      std::fflush(stdout);
      l.BorraAlbaran();
      std::printf("borrada\n");
      std::fflush(stdout);
      return 0;
    }
    if (a[4] == QLatin1String("graba-linea") && a.size() > 7) {
      seam::setPresenter([](const seam::Request& r) {
        std::printf("%s\n", qPrintable(r.text));
        return seam::Answer{seam::No};
      });
      Albaranes::FrmAlbaran1Logica l(a[5], a[6]);
      l.TxtNAlb = a[7].toInt();
      l.CargaAlbaran(QDate(2021, 3, 1));
      l.editor.anadiendo = true;
      l.EditaLinea(QStringLiteral("A"));
      l.BuscaConcepto(0, false);
      l.linea.des = QStringLiteral("OTRO PUESTO");
      l.txtDescrip = l.linea.des;
      l.linea.can = 1;
      l.linea.bas = 10.05;
      l.linea.iva = 21;
      l.EntraIva();
      std::printf(l.GrabaLinea() ? "grabada\n" : "rechazada\n");
      std::fflush(stdout);
      return 0;
    }
    if (a[4] == QLatin1String("borra-ultima") && a.size() > 5) {
      seam::setPresenter([](const seam::Request&) { return seam::Answer{seam::Yes}; });
      Albaranes::FrmAlbaran1Logica l(QStringLiteral("A"), QStringLiteral("C"));
      l.TxtNAlb = a[5].toInt();
      l.CargaAlbaran(QDate(2021, 3, 1));
      l.fila = 0;
      std::printf("borrando\n");
      std::fflush(stdout);
      l.BorraLinea();
      std::printf(l.TxtNAlb == 0 ? "borrada\n" : "queda\n");
      std::fflush(stdout);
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
