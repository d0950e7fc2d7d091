#pragma once
// Shared pieces of the workstation programs the register's tests start at the
// same time: the first open of a catalog, tried again while another process
// is opening it, and the wait for the file that tells every workstation to go.

#include "db/Database.h"

#include <QFileInfo>
#include <QThread>
#include <cstdio>

namespace puesto {

// Opens the pooled connection by running `consulta` on it. An embedded catalog
// opened at the same moment by another process may answer "database is locked"
// while it is being opened: the open is tried again, 50 times at the most.
// False (with the reason on stderr) when it never opened.
inline bool abre(const QString& cadena, const QString& consulta) {
  for (int intento = 0;; ++intento) {
    try {
      db::clearPool();
      db::pooled(cadena).query(consulta);
      return true;
    } catch (const std::exception& e) {
      if (intento >= 50) {
        std::fprintf(stderr, "apertura: %s\n", e.what());
        return false;
      }
      // sleep-is-time: the interval between two tries at opening
      QThread::msleep(20);
    }
  }
}

// Waits (5 seconds at the most) until the file exists.
inline void esperaSenal(const QString& fichero) {
  for (int i = 0; i < 500 && !QFileInfo::exists(fichero); ++i) QThread::msleep(10);
}

}  // namespace puesto
