// A second workstation on the open company for the invoice-line tests. It does
// one thing to an invoice of the company and ends:
//   borra-duderea <series> <year> <number> <ms>
//       deletes the invoice in one transaction, prints "listo" before the
//       commit and holds the transaction <ms> milliseconds;
//   borra-linea <series> <year> <number> <line> <ms>
//       deletes the line (the group it heads) with its stock movement and
//       text row as the line area does (header held first), printing
//       "listo" and holding likewise;
//   graba-linea <series> <year> <number>
//       saves a new line through the line area and prints "grabada".
// First two arguments: the connections to "empresas" and to the company.

#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/masters/ClsControlStock.h"
#include "invoicing/routines/RutComu.h"
#include "invoicing/window/LineasDuderea.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

namespace {

void listoYEspera(int ms) {
  std::printf("listo\n");
  std::fflush(stdout);
  // sleep-is-time: holds its lock the time the test gives, having told it holds it
  QThread::msleep(ms);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 7) return 2;
  try {
    MMain::Ejercicio = QStringLiteral("2021");
    MMain::CodEmpresa = 7;
    MMain::ConexionEmpresas = a[1];
    MMain::ConexionEmpresa = a[2];
    MMain::ConexionPrincipal().open(a[1]);
    db::Connection& bd = MMain::ConexionBDEmpresa();
    bd.open(a[2]);
    const QString accion = a[3], serie = a[4];
    const auto ejer = static_cast<std::int16_t>(a[5].toInt());
    const std::int32_t numero = a[6].toInt();
    if (accion == QLatin1String("borra-duderea") && a.size() >= 8) {
      db::Transaction tr(bd);
      (void)RutComu::BorraDuderea(numero, serie, ejer, RutComu::IdentidadDuderea(bd, serie, ejer, numero));
      listoYEspera(a[7].toInt());
      tr.commit();
    } else if (accion == QLatin1String("borra-linea") && a.size() >= 9) {
      const std::int32_t linea = a[7].toInt();
      const db::Params clave = {serie, int(ejer), numero, linea};
      db::Transaction tr(bd);
      bd.execute("UPDATE CabFac SET Fac_est = Fac_est WHERE serie = ? AND ejer = ? AND fac_cod = ?",
                 {serie, int(ejer), numero});
      auto rs = bd.query("SELECT con_cod FROM LinFac WHERE serie = ? AND ejer = ? AND fac_cod = ? AND fac_lin = ?",
                         clave);
      if (!rs->eof()) {
        ClsControlStock stock;
        stock.Accion = QStringLiteral("B");
        stock.Ejer = ejer;
        stock.Serie = serie;
        stock.Numero = numero;
        stock.ConCod = rs->value(0).toInt();
        stock.Lin = linea;
        stock.Tipo = QStringLiteral("F");
        stock.GestionaStock();
      }
      // The line, or the whole group when it is a group's first line.
      bd.execute("DELETE FROM LinFac WHERE serie = ? AND ejer = ? AND fac_cod = ? AND (fac_lin = ? OR fac_deslin = ?)",
                 clave + db::Params{linea});
      bd.execute("DELETE FROM LinFacAux WHERE serie = ? AND ejer = ? AND fac_cod = ? AND fac_lin = ?", clave);
      listoYEspera(a[8].toInt());
      tr.commit();
    } else if (accion == QLatin1String("graba-linea")) {
      Duderea::LineasDuderea l;
      l.serie = serie;
      l.ejer = ejer;
      l.numero = numero;
      l.FechaLinea = QDate(2021, 3, 4);
      l.NuevaLinea();
      l.c.Txtcon = QStringLiteral("5");
      l.c.Txtuds = 1;
      l.c.txtBas = 10;
      l.c.txtIva = 21;
      l.c.Txtdes = QStringLiteral("OTRO PUESTO");
      if (!l.GrabaApunte()) return 1;
      std::printf("grabada\n");
      std::fflush(stdout);
    } else {
      return 2;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
