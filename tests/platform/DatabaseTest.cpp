#include "db/Backend.h"
#include "db/Database.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace db;
using testing_support::TestServer;

namespace {

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.createCatalog("TnEmp1");
    server.createCatalog("Rakoval");
    company.open(server.connectionString("TnEmp1"));
    company.execute("CREATE TABLE Clientes (Cli_cod INT, Cli_Nif NVARCHAR(15), Cli_NDirCli SMALLINT, Cli_Fecha DATETIME, Cli_Imp FLOAT, Cli_Nom NVARCHAR(120))");
    db::Connection rak(server.connectionString("Rakoval"));
    rak.execute("CREATE TABLE DirCon (Dir_Nif NVARCHAR(15), Dir_NDir SMALLINT, dir_ape1 NVARCHAR(50), dir_ape2 NVARCHAR(50), dir_nom NVARCHAR(50))");
    rak.execute("INSERT INTO DirCon VALUES ('B12345678', 1, 'TALLERES', '', 'SL'), ('12345678Z', 1, 'GÓMEZ', 'RUIZ', 'ANA'), ('12345678Z', 2, 'GÓMEZ', 'RUIZ', 'ANA (2)')");
    company.close();
    company.open(server.connectionString("TnEmp1"));
  }
  TestServer server;
  Connection company;
};

TEST_F(DatabaseTest, CrossCatalogJoinAsTheProgramWritesIt) {
  company.execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli) VALUES (1, 'b12345678', 1), (2, '12345678Z', 2)");
  auto rs = company.query(
      "SELECT Clientes.Cli_cod, D.dir_ape1 FROM Clientes Inner join Rakoval.dbo.DirCon D on Clientes.Cli_Nif = D.dir_nif "
      "AND Clientes.Cli_NDirCli = D.dir_ndir ORDER BY Clientes.Cli_cod");
  ASSERT_EQ(rs->recordCount(), 2);
  EXPECT_EQ(rs->value("cli_cod").toInt(), 1);
  EXPECT_EQ(rs->value("DIR_APE1").toString(), "TALLERES");  // lower-case tax number found its row
  rs->moveNext();
  EXPECT_EQ(rs->value("dir_ape1").toString(), QString::fromUtf8("GÓMEZ"));
  // Two-part and bracketed names resolve too.
  auto r2 = company.query("SELECT count(*) AS n FROM [Rakoval].[Dbo].[DirCon]");
  EXPECT_EQ(r2->value("n").toInt(), 3);
  auto r3 = company.query("SELECT count(*) AS n FROM Rakoval.DirCon");
  EXPECT_EQ(r3->value("n").toInt(), 3);
  auto r4 = company.query("SELECT count(*) AS n FROM TnEmp1.dbo.Clientes");
  EXPECT_EQ(r4->value("n").toInt(), 2);
}

TEST_F(DatabaseTest, BoundTextComesBackUnchanged) {
  const QString nasty = "O'Brien; DROP TABLE Clientes; -- SELECT * FROM x WHERE 'a'='a' ñÑáÉ €𝄞";
  company.execute("INSERT INTO Clientes (Cli_cod, Cli_Nom) VALUES (?, ?)", {7, nasty});
  auto rs = company.query("SELECT Cli_Nom FROM Clientes WHERE Cli_Nom = ?", {nasty});
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->value(0).toString(), nasty);
  EXPECT_TRUE(company.tableExists("Clientes"));
  // The quoting helper gives the same result inside statement text.
  auto rq = company.query("SELECT Cli_cod FROM Clientes WHERE Cli_Nom = " + db::quote(nasty));
  ASSERT_FALSE(rq->eof());
  EXPECT_EQ(rq->value(0).toInt(), 7);
  // A text longer than its column is refused, not cut.
  EXPECT_THROW(company.execute("INSERT INTO Clientes (Cli_cod, Cli_Nif) VALUES (8, ?)", {nasty}), Error);
}

TEST_F(DatabaseTest, TextComparesWithoutCaseButWithAccents) {
  company.execute("INSERT INTO Clientes (Cli_cod, Cli_Nif) VALUES (1, 'X1234567L'), (2, 'MUÑOZ'), (3, 'PÉREZ')");
  struct Case { const char* where; int expected; } cases[] = {
      {"Cli_Nif = 'x1234567l'", 1},
      {"Cli_Nif = 'muñoz'", 1},
      {"Cli_Nif = 'MUNOZ'", 0},
      {"Cli_Nif LIKE 'pé%'", 1},
      {"Cli_Nif LIKE 'pe%'", 0},
      {"upper(Cli_Nif) = 'MUÑOZ'", 1},
  };
  for (const auto& c : cases) {
    auto rs = company.query(QString("SELECT count(*) AS n FROM Clientes WHERE ") + QString::fromUtf8(c.where));
    EXPECT_EQ(rs->value("n").toInt(), c.expected) << c.where;
  }
  auto ordered = company.query("SELECT Cli_Nif FROM Clientes WHERE Cli_cod > 1 UNION ALL SELECT 'MUNOZ' UNION ALL SELECT 'MUOZ' ORDER BY 1");
  QStringList got;
  for (; !ordered->eof(); ordered->moveNext()) got << ordered->value(0).toString();
  EXPECT_EQ(got, (QStringList{"MUNOZ", QString::fromUtf8("MUÑOZ"), "MUOZ", QString::fromUtf8("PÉREZ")}));
}

TEST_F(DatabaseTest, ServerFunctionsBehaveAlike) {
  company.execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_Fecha) VALUES (1, 'ab  ', ?)", {QDate(2021, 3, 9)});
  auto rs = company.query(
      "SELECT LEN(Cli_Nif) AS l, LEFT('abcdef', 2) AS le, RIGHT('abcdef', 2) AS ri, SPACE(3) AS sp, "
      "REPLICATE('0', 4) AS re, CHARINDEX('C', 'abcabc') AS ci, CHARINDEX('c', 'abcabc', 4) AS ci3, "
      "ISNUMERIC('12,5') AS n1, ISNUMERIC('1x') AS n2, YEAR(Cli_Fecha) AS y, MONTH(Cli_Fecha) AS m, "
      "DAY(Cli_Fecha) AS d, ISNULL(Cli_Imp, 0) AS z, YEAR(GETDATE()) AS gy FROM Clientes");
  EXPECT_EQ(rs->value("l").toInt(), 2);
  EXPECT_EQ(rs->value("le").toString(), "ab");
  EXPECT_EQ(rs->value("ri").toString(), "ef");
  EXPECT_EQ(rs->value("sp").toString(), "   ");
  EXPECT_EQ(rs->value("re").toString(), "0000");
  EXPECT_EQ(rs->value("ci").toInt(), 3);
  EXPECT_EQ(rs->value("ci3").toInt(), 6);
  EXPECT_EQ(rs->value("n1").toInt(), 1);
  EXPECT_EQ(rs->value("n2").toInt(), 0);
  EXPECT_EQ(rs->value("y").toInt(), 2021);
  EXPECT_EQ(rs->value("m").toInt(), 3);
  EXPECT_EQ(rs->value("d").toInt(), 9);
  EXPECT_EQ(rs->value("z").toDouble(), 0.0);
  EXPECT_EQ(rs->value("gy").toInt(), QDate::currentDate().year());
}

TEST_F(DatabaseTest, DatesRoundTripAndCompareWithLiterals) {
  company.execute("INSERT INTO Clientes (Cli_cod, Cli_Fecha) VALUES (1, ?), (2, ?), (3, ?)",
                  {QDate(2021, 1, 5), QDateTime(QDate(2021, 1, 31), QTime(10, 30)), QVariant()});
  auto rs = company.query("SELECT Cli_cod, Cli_Fecha FROM Clientes WHERE Cli_Fecha >= " + dateLiteral(QDate(2021, 1, 5)) +
                          " AND Cli_Fecha < " + dateLiteral(QDate(2021, 2, 1)) + " ORDER BY Cli_cod");
  ASSERT_EQ(rs->recordCount(), 2);
  EXPECT_EQ(rs->value("Cli_Fecha").toDateTime(), QDateTime(QDate(2021, 1, 5), QTime(0, 0)));
  EXPECT_TRUE(isDateType(rs->field(1).type));
  rs->moveNext();
  EXPECT_EQ(rs->value("Cli_Fecha").toDateTime(), QDateTime(QDate(2021, 1, 31), QTime(10, 30)));
}

TEST_F(DatabaseTest, ComputedDatesReadAsDates) {
  company.execute("INSERT INTO Clientes (Cli_cod, Cli_Fecha) VALUES (1, ?), (2, ?)",
                  {QDate(2021, 1, 5), QDateTime(QDate(2021, 3, 9), QTime(8, 15))});
  auto rs = company.query("SELECT MAX(Cli_Fecha) AS ultima, MIN(Cli_Fecha) AS primera, GETDATE() AS hoy, "
                          "COALESCE(MAX(Cli_Fecha), GETDATE()) AS f FROM Clientes");
  EXPECT_EQ(rs->value("ultima").toDateTime(), QDateTime(QDate(2021, 3, 9), QTime(8, 15)));
  EXPECT_EQ(rs->value("primera").toDateTime(), QDateTime(QDate(2021, 1, 5), QTime(0, 0)));
  EXPECT_EQ(rs->value("hoy").toDateTime().date(), QDate::currentDate());
  for (int i = 0; i < rs->fieldCount(); ++i) EXPECT_TRUE(isDateType(rs->field(i).type)) << i;
}

TEST_F(DatabaseTest, RecordsetNavigationAndFieldDescription) {
  company.execute("INSERT INTO Clientes (Cli_cod, Cli_Nif) VALUES (1, 'A'), (2, 'B'), (3, 'C')");
  auto rs = company.query("SELECT Cli_cod, Cli_Nif AS nif, Cli_Imp FROM Clientes ORDER BY Cli_cod");
  EXPECT_EQ(rs->recordCount(), 3);
  EXPECT_FALSE(rs->bof());
  rs->moveLast();
  EXPECT_EQ(rs->value("nif").toString(), "C");
  rs->movePrevious();
  EXPECT_EQ(rs->value(0).toInt(), 2);
  rs->moveNext();
  rs->moveNext();
  EXPECT_TRUE(rs->eof());
  EXPECT_THROW(rs->value("nif"), Error);
  rs->moveFirst();
  EXPECT_TRUE(rs->isNull("Cli_Imp"));
  EXPECT_THROW(rs->value("nope"), Error);
  EXPECT_EQ(rs->field(0).type, adInteger);
  EXPECT_EQ(rs->field(1).type, adVarWChar);
  EXPECT_EQ(rs->field(2).type, adDouble);
  EXPECT_EQ(rs->field(1).baseTable.toLower(), "clientes");
  EXPECT_EQ(rs->field(1).baseColumn.toLower(), "cli_nif");
  EXPECT_TRUE(rs->find("nif", "b"));
  EXPECT_EQ(rs->value(0).toInt(), 2);
  rs->close();  // a closed recordset says so, whatever is asked of it
  for (auto read : {+[](Recordset& r) { r.value(0); }, +[](Recordset& r) { r.value("nif"); }}) {
    try {
      read(*rs);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), kErrClosed);
    }
  }
}

TEST_F(DatabaseTest, FieldNamesAndTypesOfEachRun) {
  company.execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_Nom) VALUES (1, 'A', 'ANA')");
  // The same text run again reads by name as the first time: without regard
  // to case, a repeated name finds its first column, accents folded too.
  for (int run = 0; run < 2; ++run) {
    auto rs = company.query("SELECT Cli_cod, Cli_Nif AS Nombre, Cli_Nom AS nombre, Cli_Nom AS \"Año\" FROM Clientes");
    EXPECT_EQ(rs->fieldIndex("NOMBRE"), 1);
    EXPECT_EQ(rs->fieldIndex("cli_COD"), 0);
    EXPECT_EQ(rs->fieldIndex("AÑO"), 3);
    EXPECT_EQ(rs->fieldIndex("Ano"), -1);
    EXPECT_EQ(rs->fieldIndex(""), -1);
    EXPECT_EQ(rs->value("nombre").toString(), "A");
  }
  std::vector<Column> cols(40);
  std::vector<QVariant> fila;
  for (int i = 0; i < 40; ++i) {
    cols[size_t(i)].name = QStringLiteral("Campo%1").arg(i);
    fila.push_back(i);
  }
  Recordset ancho = Recordset::fromRows(cols, {fila});
  for (int i = 0; i < 40; ++i) EXPECT_EQ(ancho.value(QStringLiteral("CAMPO%1").arg(i)).toInt(), i);
  EXPECT_EQ(ancho.fieldIndex("Campo40"), -1);
  if (company.engine() == Engine::SQLite) {
    // A computed column takes the type of its first value in each run.
    const QString sql = "SELECT CASE WHEN ? = 1 THEN MAX(Cli_cod) WHEN ? = 2 THEN MAX(Cli_Nif) END AS m FROM Clientes";
    EXPECT_EQ(company.query(sql, {0, 0})->field(0).type, adVarWChar);
    EXPECT_EQ(company.query(sql, {1, 0})->field(0).type, adInteger);
    auto texto = company.query(sql, {2, 2});
    EXPECT_EQ(texto->field(0).type, adVarWChar);
    EXPECT_EQ(texto->value("M").toString(), "A");
    EXPECT_EQ(company.query(sql, {1, 0})->value(0), QVariant(1));
  }
}

// A value stored as text reads through text() as value() gives it; any
// other value (null, number, date) and a place outside the rows say no and
// leave the text alone.
TEST_F(DatabaseTest, StoredTextReadWithoutVariant) {
  company.execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_Fecha, Cli_Imp, Cli_Nom) VALUES "
                  "(1, 'GÓMEZ ñ', ?, 2.5, ''), (2, NULL, NULL, NULL, 'B')",
                  {QDate(2021, 1, 5)});
  auto rs = company.query("SELECT Cli_cod, Cli_Nif, Cli_Fecha, Cli_Imp, Cli_Nom FROM Clientes ORDER BY Cli_cod");
  // The embedded engine and the server tell their texts apart; the others
  // read by value().
  const bool tells = company.engine() == Engine::SQLite || company.engine() == Engine::PostgreSQL;
  struct Caso {
    int row, column;
    bool text;
  };
  for (const Caso c : {Caso{0, 1, true}, Caso{0, 4, true}, Caso{1, 4, true}, Caso{0, 0, false}, Caso{0, 2, false},
                       Caso{0, 3, false}, Caso{1, 1, false}, Caso{1, 3, false}}) {
    rs->setAbsolutePosition(c.row + 1);
    QString t = "sin leer";
    EXPECT_EQ(rs->text(c.column, t), c.text && tells) << c.row << " " << c.column;
    EXPECT_EQ(t, c.text && tells ? rs->value(c.column).toString() : QString("sin leer")) << c.row << " " << c.column;
  }
  QString t;
  EXPECT_FALSE(rs->text(5, t));
  rs->moveLast();
  rs->moveNext();
  EXPECT_FALSE(rs->text(1, t));
  rs->close();
  EXPECT_FALSE(rs->text(1, t));
  EXPECT_TRUE(t.isNull());
}

// A value stored as a number reads through number() as value().toDouble()
// gives it, on both engines; a null, a text, a date and a place outside the
// rows say no and leave the number alone.
TEST_F(DatabaseTest, StoredNumberReadWithoutVariant) {
  company.execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_Fecha, Cli_Imp, Cli_Nom) VALUES "
                  "(1, '12', ?, 2.5, ''), (-7, NULL, NULL, NULL, 'B')",
                  {QDate(2021, 1, 5)});
  auto rs = company.query("SELECT Cli_cod, Cli_Nif, Cli_Fecha, Cli_Imp, Cli_Nom FROM Clientes ORDER BY Cli_cod DESC");
  struct Caso {
    int row, column;
    bool number;
  };
  for (const Caso c : {Caso{0, 0, true}, Caso{0, 3, true}, Caso{1, 0, true}, Caso{0, 1, false}, Caso{0, 2, false},
                       Caso{0, 4, false}, Caso{1, 1, false}, Caso{1, 3, false}}) {
    rs->setAbsolutePosition(c.row + 1);
    double d = -99;
    EXPECT_EQ(rs->number(c.column, d), c.number) << c.row << " " << c.column;
    EXPECT_EQ(d, c.number ? rs->value(c.column).toDouble() : -99) << c.row << " " << c.column;
  }
  // Decimals as the server writes them (shortest text, exponents, a
  // negative zero, the largest figures money holds) read to the same double.
  const QList<double> cifras = {0.1, 1e20, -0.0, 1.0 / 3, 123456789012.3456, 5e-324, -549755813887.9999};
  for (int i = 0; i < int(cifras.size()); ++i)
    company.execute("INSERT INTO Clientes (Cli_cod, Cli_Imp, Cli_Nom) VALUES (?, ?, '')", {100 + i, cifras[i]});
  auto cf = company.query("SELECT Cli_Imp FROM Clientes WHERE Cli_cod >= 100 ORDER BY Cli_cod");
  for (; !cf->eof(); cf->moveNext()) {
    double d = -99;
    ASSERT_TRUE(cf->number(0, d));
    const double v = cf->value(0).toDouble();
    EXPECT_EQ(std::memcmp(&d, &v, sizeof d), 0) << d << " " << v;
  }
  double d = -99;
  EXPECT_FALSE(rs->number(5, d));
  rs->moveLast();
  rs->moveNext();
  EXPECT_FALSE(rs->number(0, d));
  EXPECT_EQ(d, -99);
}

// Rows read one by one give what the whole result gives, while the visitor
// writes another table and runs the same text again.
TEST_F(DatabaseTest, RowsReadOneByOneAsTheWholeResult) {
  company.execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_Fecha, Cli_Imp) VALUES (1, 'GÓMEZ', ?, 2.5), "
                  "(2, NULL, NULL, NULL), (3, 'b', ?, 7)",
                  {QDate(2021, 1, 5), QDateTime(QDate(2021, 3, 9), QTime(8, 15))});
  company.execute("CREATE TABLE Copia (n INT)");
  // m: a computed column whose first value is null
  const QString sql = "SELECT Cli_cod, Cli_Nif, Cli_Fecha, Cli_Imp, CASE WHEN Cli_cod > 1 THEN Cli_cod END AS m "
                      "FROM Clientes WHERE Cli_cod >= ? ORDER BY Cli_cod";
  auto todo = company.query(sql, {1});
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    Transaction t(company);
    int filas = 0;
    // One string read into row after row (in its own memory when it holds
    // its text alone, as a fill reads a column): what others took of it stays.
    QString leida;
    QStringList tomadas;
    company.forEachRow(sql, {1}, [&](const Recordset& rs) {
      ASSERT_FALSE(todo->eof());
      for (int vez = 0; vez < 2; ++vez) {
        QString b;
        EXPECT_EQ(rs.text(1, leida), todo->text(1, b)) << filas;
        if (!b.isNull()) {
          EXPECT_EQ(leida, b) << filas;
        }
      }
      tomadas << leida;
      for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rs.value(i), todo->value(i)) << filas << " " << i;
        // a text and a number read in place as the kept result reads them
        QString a = "-", b = "-";
        EXPECT_EQ(rs.text(i, a), todo->text(i, b)) << filas << " " << i;
        EXPECT_EQ(a, b) << filas << " " << i;
        double x = -1, y = -1;
        EXPECT_EQ(rs.number(i, x), todo->number(i, y)) << filas << " " << i;
        EXPECT_EQ(x, y) << filas << " " << i;
      }
      EXPECT_EQ(rs.value("cli_nif"), todo->value(1));
      company.execute("INSERT INTO Copia (n) VALUES (?)", {rs.value(0)});
      EXPECT_EQ(company.query(sql, {3})->value(0).toInt(), 3);
      todo->moveNext();
      ++filas;
    });
    t.commit();
    EXPECT_EQ(filas, 3);
    EXPECT_EQ(tomadas, QStringList({"GÓMEZ", "GÓMEZ", "b"}));
    todo->moveFirst();
  }
  EXPECT_EQ(company.query("SELECT COUNT(*), SUM(n) FROM Copia")->value(1).toInt(), 12);
  EXPECT_EQ(company.query(sql, {2})->recordCount(), 2);
  int ninguna = 0;
  company.forEachRow(sql, {9}, [&](const Recordset&) { ++ninguna; });
  EXPECT_EQ(ninguna, 0);
}

TEST_F(DatabaseTest, ErrorsCarryNumberAndStatement) {
  try {
    company.query("SELECT * FROM NoSuchTable");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kErrObjectMissing);
    EXPECT_EQ(e.statement(), "SELECT * FROM NoSuchTable");
  }
  try {
    company.execute("SELEC 1");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kErrCommand);
    EXPECT_FALSE(e.description().isEmpty());
  }
  Connection missing;
  EXPECT_THROW(missing.open(server.connectionString("TnEmp99")), Error);
}

TEST_F(DatabaseTest, TransactionsCommitAndRollBack) {
  {
    Transaction t(company);
    company.execute("INSERT INTO Clientes (Cli_cod) VALUES (1)");
  }
  EXPECT_EQ(company.query("SELECT count(*) FROM Clientes")->value(0).toInt(), 0);
  {
    Transaction t(company);
    company.execute("INSERT INTO Clientes (Cli_cod) VALUES (1)");
    t.commit();
  }
  EXPECT_EQ(company.query("SELECT count(*) FROM Clientes")->value(0).toInt(), 1);
}

// The numbering of a table is held per catalog: another company numbers at
// the same time, the same company waits for the first transaction.
TEST_F(DatabaseTest, NumberingLocksAreHeldPerCatalog) {
  if (!server.isPostgres()) GTEST_SKIP() << "the embedded database takes its write lock per file";
  server.createCatalog("TnEmp2");
  Connection otra(server.connectionString("TnEmp2"));
  Connection misma(server.connectionString("TnEmp1"));
  Transaction t(company);
  company.lockNumbering("CabFac");
  {
    Transaction t2(otra);
    otra.execute("SET LOCAL lock_timeout = '300ms'");
    EXPECT_NO_THROW(otra.lockNumbering("CabFac"));
  }
  Transaction t3(misma);
  misma.execute("SET LOCAL lock_timeout = '300ms'");
  EXPECT_THROW(misma.lockNumbering("cabfac"), db::Error);
}

// A run lock outlives the transactions of its connection: another
// connection waits for it (here until its time-out), whatever the case of
// the name; other names and other catalogs do not wait.
TEST_F(DatabaseTest, RunLocksSpanTransactionsPerCatalogAndName) {
  server.createCatalog("TnEmp2");
  Connection otra(server.connectionString("TnEmp2"));
  Connection misma(server.connectionString("TnEmp1"));
  misma.setCommandTimeout(1);
  {
    RunLock run(company, "Traspaso");
    { Transaction t(company); company.execute("INSERT INTO Clientes (Cli_cod) VALUES (1)"); t.commit(); }
    { Transaction t(company); t.commit(); }
    try {
      RunLock espera(misma, "TRASPASO");
      ADD_FAILURE() << "the second run did not wait";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), kErrTimeout);
    }
    EXPECT_NO_THROW(RunLock(misma, "Otro"));
    EXPECT_NO_THROW(RunLock(otra, "Traspaso"));
  }
  EXPECT_NO_THROW(RunLock(misma, "Traspaso"));
  EXPECT_THROW(RunLock(misma, "Traspaso; x"), Error);
}

TEST_F(DatabaseTest, CatalogsAndColumns) {
  EXPECT_TRUE(company.catalogExists("TNEMP1"));
  EXPECT_TRUE(company.catalogExists("tnemp1"));
  EXPECT_FALSE(company.catalogExists("TnEmp2"));
  company.createCatalog("TnEmp2");
  EXPECT_TRUE(company.catalogExists("TnEmp2"));
  {
    Connection other(server.connectionString("TNEMP2"));
    other.execute("CREATE TABLE Series (Ser_Cod NVARCHAR(4) NOT NULL, Ser_Num INT)");
  }
  const auto cols = company.columns("TnEmp2.dbo.Series");
  ASSERT_EQ(cols.size(), 2u);
  EXPECT_EQ(cols[0].length, 4);
  EXPECT_FALSE(cols[0].nullable);
  EXPECT_EQ(company.query("SELECT count(*) FROM TnEmp2.dbo.Series")->value(0).toInt(), 0);
  db::clearPool();
  company.dropCatalog("TnEmp2");
  EXPECT_FALSE(company.catalogExists("TnEmp2"));
}

TEST_F(DatabaseTest, HelpersGiveTextBothEnginesRun) {
  company.execute("INSERT INTO Clientes (Cli_cod, Cli_Nif) VALUES (1, 'A'), (2, 'B'), (3, 'C')");
  auto rs = company.query("SELECT " + concat({"Cli_Nif", "'-'", "CAST(Cli_cod AS VARCHAR(10))"}) +
                          " AS t FROM Clientes ORDER BY Cli_cod" + limit(2));
  ASSERT_EQ(rs->recordCount(), 2);
  EXPECT_EQ(rs->value("t").toString(), "A-1");
  company.execute(createTableAs("Copia", "SELECT Cli_cod, Cli_Nif FROM Clientes WHERE Cli_cod > 1"));
  EXPECT_EQ(company.query("SELECT count(*) FROM Copia")->value(0).toInt(), 2);
  company.execute("DROP TABLE Copia");
}

}  // namespace

namespace {

TEST_F(DatabaseTest, ColumnTypeChangesKeepRowsAndIndexes) {
  company.executeScript(
      "CREATE TABLE Transpor1 (Id INT NOT NULL, Dato24 NVARCHAR(24) NULL, Dato40 NVARCHAR(24) NOT NULL DEFAULT '', PRIMARY KEY (Id));\n"
      "CREATE INDEX IX_Transpor1_Dato24 ON Transpor1 (Dato24);\n"
      "INSERT INTO Transpor1 (Id, Dato24, Dato40) VALUES (1, 'uno', 'ab''c');");
  const QString larga = QString(40, 'x');
  EXPECT_THROW(company.execute("UPDATE Transpor1 SET Dato24 = ?", {larga}), Error);
  company.executeScript("Alter table Transpor1 Alter Column Dato24 NVarChar(50);\r\nAlter table Transpor1 Alter Column Dato40 NVarChar(50)");
  const auto cols = company.columns("Transpor1");
  ASSERT_EQ(cols.size(), 3u);
  EXPECT_EQ(cols[1].length, 50);
  EXPECT_EQ(cols[2].length, 50);
  company.execute("UPDATE Transpor1 SET Dato24 = ?", {larga});
  auto rs = company.query("SELECT Id, Dato24, Dato40 FROM Transpor1 WHERE Dato24 = ?", {larga.toUpper()});
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->value("Dato40").toString(), "ab'c");
  EXPECT_THROW(company.execute("INSERT INTO Transpor1 (Id) VALUES (1)"), Error);  // key kept
  // Narrowing below what is stored fails and changes nothing.
  EXPECT_THROW(company.execute("ALTER TABLE Transpor1 ALTER COLUMN Dato24 NVARCHAR(10)"), Error);
  EXPECT_EQ(company.columns("Transpor1")[1].length, 50);
  EXPECT_EQ(company.query("SELECT count(*) FROM Transpor1")->value(0).toInt(), 1);
}

// Money columns describe themselves as money on both engines.
TEST_F(DatabaseTest, MoneyColumnsReadAsMoney) {
  company.execute("CREATE TABLE Importes (Imp MONEY, Num NUMERIC(12,2))");
  company.execute("INSERT INTO Importes VALUES (1234.5, 1.25)");
  auto rs = company.query("SELECT Imp, Num FROM Importes");
  EXPECT_EQ(rs->field(0).type, db::adCurrency);
  EXPECT_NE(rs->field(1).type, db::adCurrency);
  EXPECT_DOUBLE_EQ(rs->value("Imp").toDouble(), 1234.5);
}

// A view over the table does not stop a change of another column's type.
TEST_F(DatabaseTest, ColumnTypeChangesUnderAView) {
  company.execute("CREATE TABLE CabPrueba (Id INT NOT NULL, Nota NVARCHAR(10) NULL, PRIMARY KEY (Id))");
  company.execute("INSERT INTO CabPrueba (Id, Nota) VALUES (7, 'siete')");
  company.execute("CREATE VIEW vPrueba AS SELECT Id FROM CabPrueba");
  company.execute("ALTER TABLE CabPrueba ALTER COLUMN Nota NVARCHAR(60)");
  EXPECT_EQ(company.columns("CabPrueba")[1].length, 60);
  EXPECT_EQ(company.query("SELECT Id FROM vPrueba")->value(0).toInt(), 7);
}

// The embedded engine makes the table again to change a column's type: its
// triggers come back with it (the server changes the column in place).
TEST_F(DatabaseTest, ColumnTypeChangeKeepsTheTablesTriggers) {
  if (company.engine() != db::Engine::SQLite) GTEST_SKIP() << "the server changes the column in place";
  company.execute("CREATE TABLE CabDisparo (Id INT NOT NULL, Nota NVARCHAR(10) NULL, Veces INT NULL, PRIMARY KEY (Id))");
  company.execute("CREATE TRIGGER CabDisparoCuenta AFTER UPDATE OF Nota ON CabDisparo BEGIN "
                  "UPDATE CabDisparo SET Veces = COALESCE(Veces, 0) + 1 WHERE Id = NEW.Id; END");
  company.execute("INSERT INTO CabDisparo (Id, Nota) VALUES (7, 'siete')");
  company.execute("ALTER TABLE CabDisparo ALTER COLUMN Nota NVARCHAR(60)");
  EXPECT_EQ(company.columns("CabDisparo")[1].length, 60);
  company.execute("UPDATE CabDisparo SET Nota = 'SIETE' WHERE Id = 7");
  EXPECT_EQ(company.query("SELECT Veces FROM CabDisparo WHERE Id = 7")->value(0).toInt(), 1);
}

// Widening a text column only ever makes it longer.
TEST_F(DatabaseTest, WidenTextColumnNeverNarrows) {
  company.execute("CREATE TABLE Ancho (Id INT NOT NULL, Corto NVARCHAR(40) NULL, Largo NVARCHAR(100) NULL, "
                  "Libre NTEXT NULL, PRIMARY KEY (Id))");
  EXPECT_TRUE(company.widenTextColumn("Ancho", "corto", 60));
  EXPECT_FALSE(company.widenTextColumn("Ancho", "Corto", 50));
  EXPECT_FALSE(company.widenTextColumn("Ancho", "Largo", 60));
  EXPECT_FALSE(company.widenTextColumn("Ancho", "Libre", 60));
  EXPECT_FALSE(company.widenTextColumn("Ancho", "NoHay", 60));
  const auto cols = company.columns("Ancho");
  EXPECT_EQ(cols[1].length, 60);
  EXPECT_EQ(cols[2].length, 100);
}

}  // namespace

// A bound date's text is the one the formats give, for every year (the
// stored texts of earlier runs compare with the new ones).
TEST(ParamText, DatesAsTheFormatsWriteThem) {
  const QDate dias[] = {QDate(2021, 3, 5), QDate(1000, 1, 1), QDate(9999, 12, 31), QDate(999, 6, 7), QDate(10000, 1, 2),
                        QDate(1899, 12, 30)};
  for (const QDate& d : dias) {
    EXPECT_EQ(paramText(d), d.toString("yyyy-MM-dd")) << d.toString().toStdString();
    EXPECT_EQ(paramText(QDateTime(d, QTime(0, 0))), d.toString("yyyy-MM-dd"));
    for (const QTime& h : {QTime(0, 0, 1), QTime(9, 5, 7), QTime(23, 59, 59, 999)}) {
      const QDateTime dt(d, h);
      EXPECT_EQ(paramText(dt), dt.toString("yyyy-MM-dd HH:mm:ss")) << dt.toString().toStdString();
    }
  }
  EXPECT_EQ(paramText(QDate()), QDate().toString("yyyy-MM-dd"));
  EXPECT_EQ(paramText(QDateTime()), QDateTime().toString("yyyy-MM-dd HH:mm:ss"));
}
