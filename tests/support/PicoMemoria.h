#pragma once
// The highest resident set a piece of work reaches, measured: the kernel's
// high-water mark of this process is reset (clear_refs 5), the work runs, and
// the mark read back, in KB above what was resident before. -1 where the
// mark cannot be reset.

#include <QByteArray>
#include <QFile>

#include <cstring>
#include <functional>

namespace pico_memoria {

inline long PicoKb(const std::function<void()>& trabajo) {
  const auto campo = [](const char* nombre) {
    QFile estado(QStringLiteral("/proc/self/status"));
    if (estado.open(QIODevice::ReadOnly))
      for (const QByteArray& l : estado.readAll().split('\n'))
        if (l.startsWith(nombre)) return l.mid(int(std::strlen(nombre))).trimmed().split(' ').value(0).toLong();
    return 0L;
  };
  QFile limpia(QStringLiteral("/proc/self/clear_refs"));
  if (!limpia.open(QIODevice::WriteOnly) || limpia.write("5") != 1) return -1;
  limpia.close();
  const long antes = campo("VmRSS:");
  trabajo();
  return campo("VmHWM:") - antes;
}

}  // namespace pico_memoria
