// A program that turns its event loop inside a writing unit of work:
// UnidadEnBucle <connection string>. Started by the open-units test with and
// without the variable a test program hands the programs it starts.

#include "db/Database.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() != 2) return 2;
  db::Connection c(a[1]);
  db::Transaction t(c);
  c.execute("INSERT INTO Notas VALUES (9, 'hijo')");
  QEventLoop bucle;
  QTimer::singleShot(20, &bucle, &QEventLoop::quit);
  bucle.exec();
  t.commit();
  std::printf("terminado\n");
  return 0;
}
