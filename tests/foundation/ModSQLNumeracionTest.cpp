// Numbering across workstations: four processes take the next free code and
// write a row under it, 200 times each, every pair in one transaction. No
// code may be given twice and no attempt may fail, on either engine.

#include "db/Database.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using testing_support::TestServer;

TEST(ModSQLNumeracion, FourWorkstationsNeverShareACode) {
  TestServer server;
  server.createCatalog("TnEmp1");
  const QString cadena = server.connectionString("TnEmp1");
  db::Connection c(cadena);
  c.execute("CREATE TABLE Numeros (Cod INT, Puesto INT)");  // no key: a duplicate would be stored

  constexpr int kProcesses = 4, kRows = 200;
  std::vector<std::unique_ptr<QProcess>> workers;
  for (int p = 0; p < kProcesses; ++p) {
    auto w = std::make_unique<QProcess>();
    w->setProcessChannelMode(QProcess::SeparateChannels);
    w->start(QStringLiteral(MODSQL_NUMERADOR), {cadena, QString::number(p + 1), QString::number(kRows)});
    ASSERT_TRUE(w->waitForStarted());
    workers.push_back(std::move(w));
  }
  for (auto& w : workers) {
    ASSERT_TRUE(w->waitForFinished(120000));
    EXPECT_EQ(w->exitCode(), 0) << w->readAllStandardError().left(400).toStdString();
  }
  auto rs = c.query("SELECT COUNT(*), COUNT(DISTINCT Cod), MIN(Cod), MAX(Cod) FROM Numeros");
  EXPECT_EQ(rs->value(0).toInt(), kProcesses * kRows);
  EXPECT_EQ(rs->value(1).toInt(), kProcesses * kRows);
  EXPECT_EQ(rs->value(2).toInt(), 1);
  EXPECT_EQ(rs->value(3).toInt(), kProcesses * kRows);
  for (int p = 1; p <= kProcesses; ++p)
    EXPECT_EQ(c.query("SELECT COUNT(*) FROM Numeros WHERE Puesto = ?", {p})->value(0).toInt(), kRows);
}
