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

// xmllint's verdict on a file against the office's schema copy (network
// off): empty when valid, its complaint otherwise.
inline QString QuejaXmllint(const QString& fichero) {
  QProcess x;
  x.start(QStringLiteral("xmllint"), {"--noout", "--nonet", "--schema", DatosOficinaInstalada() + "/xsd/Dudereaev3_2.xsd", fichero});
  if (!x.waitForFinished(60000)) return QStringLiteral("xmllint no responde");
  return x.exitCode() == 0 ? QString() : QString::fromLocal8Bit(x.readAllStandardError());
}

}  // namespace testing_support
