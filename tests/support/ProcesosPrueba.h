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
// Whether process `pid` has ended within `ms` milliseconds.
inline bool Termina(qint64 pid, int ms) {
  QElapsedTimer reloj;
  reloj.start();
  while (Vive(pid) && reloj.elapsed() < ms) QThread::msleep(5);
  return !Vive(pid);
}

}  // namespace procesos_prueba
