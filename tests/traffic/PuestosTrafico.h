#pragma once
// Workstations of the two-workstation tests: each a process of the program
// PUESTO_TRAFICO on the same office (see PuestoTrafico.cpp), started with the
// connections of the running test and one shared folder.

#include "db/Database.h"
#include "foundation/Estado.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace trafico_prueba {

struct Puestos {
  QTemporaryDir carpeta;
  std::vector<std::unique_ptr<QProcess>> p;
  // The workstation program (another suite's own, when it has one).
  QString programa = QStringLiteral(PUESTO_TRAFICO);
  void arranca(const QString& que, const QString& valor = {}, const QStringList& mas = {}) {
    p.push_back(std::make_unique<QProcess>());
    QStringList args{que, MMain::ConexionEmpresas, MMain::ConexionEmpresa, carpeta.path()};
    if (!valor.isEmpty()) args << valor;
    args << mas;
    p.back()->start(programa, args);
  }
  // Waits until every workstation has written a line.
  bool listos() {
    for (auto& q : p)
      if (!q->canReadLine() && !q->waitForReadyRead(60000)) return false;
    return true;
  }
  void sigue() {
    QFile f(carpeta.path() + "/sigue");
    f.open(QIODevice::WriteOnly);
  }
  // The last line each one printed.
  QStringList termina() {
    QStringList r;
    for (auto& q : p) {
      EXPECT_TRUE(q->waitForFinished(120000));
      EXPECT_EQ(q->exitCode(), 0) << q->readAllStandardError().toStdString();
      const QList<QByteArray> l = q->readAllStandardOutput().trimmed().split('\n');
      r << QString::fromUtf8(l.isEmpty() ? QByteArray() : l.last().trimmed());
    }
    return r;
  }
};

}  // namespace trafico_prueba
