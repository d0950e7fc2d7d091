#pragma once
// What the tests read of their second-workstation programs: each program
// awaited (four minutes at the most), expected to end with 0 (its standard
// error in the failure), and the whole numbers it printed, one a line, in
// the programs' order. And the children a program forked (its readers of
// outside files), to see that they end with it.

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace procesos_prueba {

inline std::vector<int> NumerosImpresos(std::vector<std::unique_ptr<QProcess>>& programas) {
  std::vector<int> numeros;
  for (auto& x : programas) {
    if (!x->waitForFinished(240000)) {
      ADD_FAILURE() << "a workstation did not finish";
      x->kill();
      x->waitForFinished();
      continue;
    }
    EXPECT_EQ(x->exitCode(), 0) << x->readAllStandardError().toStdString();
    for (const QByteArray& l : x->readAllStandardOutput().split('\n'))
      if (!l.trimmed().isEmpty()) numeros.push_back(l.trimmed().toInt());
  }
  return numeros;
}

// The children of process `pid` running its own program (forked, not
// started), from /proc.
inline std::vector<qint64> Hijos(qint64 pid) {
  std::vector<qint64> hijos;
  const QString propio = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
  for (const QString& hilo : QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile f(QStringLiteral("/proc/%1/task/%2/children").arg(pid).arg(hilo));
    if (!f.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& h : f.readAll().split(' '))
      if (const qint64 n = h.trimmed().toLongLong(); n > 0 &&
          QFileInfo(QStringLiteral("/proc/%1/exe").arg(n)).symLinkTarget() == propio)
        hijos.push_back(n);
  }
  return hijos;
}
// The first child `pid` forks within `ms` milliseconds; 0 when none came.
inline qint64 EsperaHijo(qint64 pid, int ms) {
  QElapsedTimer reloj;
  reloj.start();
  while (reloj.elapsed() < ms) {
    if (const auto h = Hijos(pid); !h.empty()) return h.front();
    // sleep-is-time: the interval of the poll on a child forked
    QThread::usleep(200);
  }
  return 0;
}
// Whether process `pid` runs (an ended one awaiting its reaping does not).
inline bool Vive(qint64 pid) {
  QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray s = f.readAll();
  const int fin = s.lastIndexOf(')');
  return fin > 0 && s.mid(fin + 2, 1) != "Z";
}
// Whether process `pid` is waiting (its main thread in a sleep, as the
// embedded engine's wait on a lock and a poll on a file are, or in a lock
// of a file) or has ended.
inline bool EnEspera(qint64 pid) {
  if (!Vive(pid)) return true;
  QFile f(QStringLiteral("/proc/%1/syscall").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray n = f.readAll().split(' ').value(0).trimmed();
  // nanosleep, clock_nanosleep, flock, fcntl (x86-64 and arm64's numbers).
#if defined(__aarch64__)
  return n == "101" || n == "115" || n == "32" || n == "25";
#else
  return n == "35" || n == "230" || n == "73" || n == "72";
#endif
}
// Until each process of `pids` waits for what another holds (or has
// ended), at most `ms`: on the server, until as many locks wait as those
// processes still run (`conexion` reads the sessions of its database whose
// lock is not granted yet); on the
// embedded engine, until each one's main thread waits (EnEspera). Whether
// they did.
template <class Conexion>
bool EsperaBloqueados(const std::vector<qint64>& pids, Conexion& conexion, int ms = 60000) {
  using Motor = decltype(conexion.engine());
  const bool servidor = conexion.engine() == Motor::PostgreSQL;
  QElapsedTimer reloj;
  reloj.start();
  for (;;) {
    int vivos = 0, esperan = 0;
    for (qint64 p : pids) {
      if (Vive(p)) ++vivos;
      if (EnEspera(p)) ++esperan;
    }
    // (A session's view of the others is kept for its transaction: let go
    // before each look.)
    if (servidor) conexion.query("SELECT pg_stat_clear_snapshot()");
    if (servidor ? conexion
                          .query("SELECT COUNT(DISTINCT l.pid) FROM pg_locks l JOIN pg_stat_activity a ON a.pid = "
                                 "l.pid WHERE NOT l.granted AND a.datname = current_database()")
                          ->value(0)
                          .toInt() >= vivos
                 : esperan == int(pids.size()))
      return true;
    if (reloj.elapsed() >= ms) return false;
    // sleep-is-time: the interval of the poll on the processes' waits
    QThread::msleep(5);
  }
}
// Until each process of `pids` waits (EnEspera: at a gate it polls, on a
// lock), at most `ms`; whether they did.
inline bool EsperaEnEspera(const std::vector<qint64>& pids, int ms = 60000) {
  QElapsedTimer reloj;
  reloj.start();
  const auto todos = [&] {
    for (qint64 p : pids)
      if (!EnEspera(p)) return false;
    return true;
  };
  // One look that finds them all waiting is the answer: a process polling a
  // gate runs between its naps, so a second look may catch it awake.
  for (;;) {
    if (todos()) return true;
    if (reloj.elapsed() >= ms) return false;
    // sleep-is-time: the interval of the poll on the processes' waits
    QThread::msleep(5);
  }
}
// Whether process `pid` has ended within `ms` milliseconds.
inline bool Termina(qint64 pid, int ms) {
  QElapsedTimer reloj;
  reloj.start();
  while (Vive(pid) && reloj.elapsed() < ms) QThread::msleep(5);
  return !Vive(pid);
}

}  // namespace procesos_prueba
