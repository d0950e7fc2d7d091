#include "files/Presupuesto.h"

#include "ini/Ficini.h"

#include <QFile>
#include <algorithm>
#include <limits>
#include <sys/resource.h>
#include <unistd.h>

namespace presupuesto {

qint64 PorDefecto() {
  rlimit r{};
  if (::getrlimit(RLIMIT_AS, &r) != 0 || r.rlim_cur == RLIM_INFINITY) return kNominal;
  // what the program maps now, from the first field of /proc/self/statm (pages)
  QFile statm(QStringLiteral("/proc/self/statm"));
  qint64 usado = 0;
  if (statm.open(QIODevice::ReadOnly)) usado = statm.readAll().split(' ').value(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
  const qint64 libre = std::max<qint64>(qint64(r.rlim_cur) - usado, 0);
  constexpr qint64 kMega = 1024 * 1024;
  return std::clamp<qint64>(libre / 2 / kMega * kMega, kMega, kNominal);
}

qint64 DeImportacion() {
  bool ok = false;
  const qint64 megas =
      Ficini::LeerValorIni(QStringLiteral("Importacion"), QStringLiteral("Memoria"),
                           QStringLiteral("c:\\tornalw\\Zerorivu.ini")).trimmed().toLongLong(&ok);
  // A value whose bytes no counter holds is no number of megabytes either.
  return ok && megas > 0 && megas <= (std::numeric_limits<qint64>::max() >> 20) ? megas * 1024 * 1024 : PorDefecto();
}

}  // namespace presupuesto
