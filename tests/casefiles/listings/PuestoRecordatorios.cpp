// A workstation of the two-workstation reminders test.
// Arguments: <connection to the maker's catalog> <folder> <count>
// Once <folder>/sigue exists it adds <count> reminders of company 7.

#include "casefiles/listings/AvisosLogica.h"
#include "db/Database.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 4) return 2;
  try {
    db::Connection c(a[1]);
    while (!QFile::exists(a[2] + "/sigue")) QThread::msleep(5);
    for (int i = 0; i < a[3].toInt(); ++i) avisos::Graba(c, {"7", "AVISO", QDate(2021, 3, 20), 5});
  } catch (const db::Error& e) {
    std::fprintf(stderr, "%s\n", e.description().toUtf8().constData());
    return 1;
  }
  return 0;
}
