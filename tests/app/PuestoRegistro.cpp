// A second workstation of the record-save tests: one statement on a database,
// run by its own process while a window of the test keeps a record loaded.
// Arguments: <connection> <statement> [values...]; a value "n:<number>" is
// bound as a number, any other as a text. Prints the rows it changed.

#include "db/Database.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 3) return 2;
  try {
    db::Connection c(a[1]);
    db::Params p;
    for (int i = 3; i < a.size(); ++i)
      p << (a[i].startsWith(QLatin1String("n:")) ? QVariant(a[i].mid(2).toDouble()) : QVariant(a[i]));
    std::printf("%lld\n", static_cast<long long>(c.execute(a[2], p)));
    return 0;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.description()));
    return 1;
  }
}
