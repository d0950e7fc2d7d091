#pragma once
// What the tests read of their second-workstation programs: each program
// awaited (four minutes at the most), expected to end with 0 (its standard
// error in the failure), and the whole numbers it printed, one a line, in
// the programs' order.

#include <QByteArray>
#include <QProcess>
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

}  // namespace procesos_prueba
