// Writes sent without waiting for each answer (db::QueuedWrites): on the
// server they go in the pipeline, on the embedded database at once; on
// either engine what a run reads sees every write before it, a failing write
// fails the transaction before it commits, and the connection stays usable.

#include "db/Database.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace db;
using testing_support::TestServer;

namespace {

class QueuedWritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.createCatalog("TnEmp1");
    c.open(server.connectionString("TnEmp1"));
    c.execute("CREATE TABLE Filas (Id INT NOT NULL PRIMARY KEY, Txt NVARCHAR(20), Imp MONEY)");
  }
  int cuenta() { return c.query("SELECT COUNT(*) FROM Filas")->value(0).toInt(); }
  void inserta(int id) { c.execute("INSERT INTO Filas (Id, Txt, Imp) VALUES (?, ?, ?)", {id, QString("f%1").arg(id), 1.5}); }
  TestServer server;
  Connection c;
};

// More rows than one block of answers: a read in the middle sees the rows
// written before it, the commit keeps them all, values as bound.
TEST_F(QueuedWritesTest, RowsLandInOrderAndReadsSeeThem) {
  {
    Transaction t(c);
    const QueuedWrites enCola(c);
    for (int i = 1; i <= 300; ++i) inserta(i);
    EXPECT_EQ(cuenta(), 300);
    auto lote = c.prepare("INSERT INTO Filas (Id, Txt, Imp) VALUES (?, ?, ?)");
    for (int i = 301; i <= 700; ++i) lote.run({i, QString("f%1").arg(i), 1.5});
    c.execute("UPDATE Filas SET Txt = 'ultima' WHERE Id = ?", {700});
    t.commit();
  }
  EXPECT_EQ(cuenta(), 700);
  auto rs = c.query("SELECT Txt, Imp FROM Filas WHERE Id IN (1, 700) ORDER BY Id");
  EXPECT_EQ(rs->value(0).toString(), "f1");
  EXPECT_DOUBLE_EQ(rs->value(1).toDouble(), 1.5);
  rs->moveNext();
  EXPECT_EQ(rs->value(0).toString(), "ultima");
  // Outside a transaction a write runs at once and tells its count.
  const QueuedWrites enCola(c);
  EXPECT_EQ(c.execute("DELETE FROM Filas WHERE Id > ?", {600}), 100);
}

// A write that fails (a key taken twice) is reported at the latest by the
// commit, which then keeps nothing; whether the transaction is committed or
// left, the connection goes on working.
TEST_F(QueuedWritesTest, AFailingWriteFailsTheTransaction) {
  struct Caso { bool commits, lote; } casos[] = {{true, false}, {false, false}, {true, true}, {false, true}};
  for (const Caso& k : casos) {
    const bool commits = k.commits;
    SCOPED_TRACE(std::string(commits ? "commit" : "left without commit") + (k.lote ? ", batch" : ""));
    bool fallo = false;
    try {
      Transaction t(c);
      const QueuedWrites enCola(c);
      for (int i = 1; i <= 50; ++i) inserta(i);
      if (k.lote) {
        // the batch goes before the commit: its failure is not lost with it
        auto lote = c.prepare("INSERT INTO Filas (Id) VALUES (?)");
        lote.run({7});
      } else {
        inserta(7);
      }
      for (int i = 51; i <= 60; ++i) inserta(i);
      if (commits) t.commit();
    } catch (const Error& e) {
      fallo = true;
      EXPECT_FALSE(e.description().isEmpty());
    }
    EXPECT_EQ(fallo, commits || c.engine() == Engine::SQLite);
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(cuenta(), 0);
    inserta(1);
    EXPECT_EQ(cuenta(), 1);
    c.execute("DELETE FROM Filas");
  }
}


// A nested unit whose queued write fails and that is left undone takes only
// its own rows with it: the caller's transaction goes on and commits.
TEST_F(QueuedWritesTest, ANestedUnitLeftUndoneKeepsTheCallersWork) {
  {
    Transaction t(c);
    const QueuedWrites enCola(c);
    for (int i = 1; i <= 10; ++i) inserta(i);
    try {
      NestedTransaction u(c);
      inserta(11);
      inserta(3);
      inserta(12);
    } catch (const Error&) {
      // the embedded database refuses the key at once
    }
    inserta(20);
    t.commit();
  }
  EXPECT_EQ(cuenta(), 11);
  EXPECT_TRUE(c.query("SELECT Id FROM Filas WHERE Id IN (11, 12)")->eof());
}

}  // namespace
