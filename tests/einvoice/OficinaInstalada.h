#pragma once
// The data folder of an office laid out by MorvanInstala, once per test
// program: its schema copy checks every file the tests write.

#include "support/TestDatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testing_support {

// The data folder of an office installed by MorvanInstala for this test program.
inline const QString& DatosOficinaInstalada() {
  static QTemporaryDir raiz;
  static const QString datos = [] {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MORVAN_ROOT", raiz.path());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(MORVAN_INSTALA), {"--data", sourceDir() + "/data"});
    if (!p.waitForFinished(240000) || p.exitCode() != 0)
      ADD_FAILURE() << "MorvanInstala: " << p.readAllStandardError().toStdString();
    return raiz.path() + "/Tornal/datos";
  }();
  return datos;
}

}  // namespace testing_support
