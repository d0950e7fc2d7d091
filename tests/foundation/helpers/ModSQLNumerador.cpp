// A workstation that numbers rows: takes the next free code of Numeros.Cod
// and writes a row under it, each pair in one transaction, as many times as
// asked. Started several times at once by ModSQLNumeracionTest.
//   ModSQLNumerador <connection string> <process tag> <rows>
// Prints the number of failed attempts and exits 0 when there were none.

#include "db/Database.h"
#include "foundation/ModSQL.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 4) {
    std::fprintf(stderr, "usage: ModSQLNumerador <connection string> <tag> <rows>\n");
    return 2;
  }
  const QString cadena = args[1];
  const int tag = args[2].toInt();
  const int rows = args[3].toInt();
  int failures = 0;
  try {
    db::Connection c(cadena);
    for (int i = 0; i < rows; ++i) {
      try {
        db::Transaction t(c);
        const QString code = ModSQL::SiguienteCodigo(c, "Numeros", "Cod", "");
        if (code.isEmpty()) throw db::Error(db::kErrCommand, "no code");
        c.execute("INSERT INTO Numeros (Cod, Puesto) VALUES (?, ?)", {code.toInt(), tag});
        t.commit();
      } catch (const db::Error& e) {
        ++failures;
        std::fprintf(stderr, "%s\n", e.description().toUtf8().constData());
      }
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "%s\n", e.description().toUtf8().constData());
    return 3;
  }
  std::printf("%d\n", failures);
  return failures == 0 ? 0 : 1;
}
