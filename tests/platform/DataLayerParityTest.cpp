// One table of statements and the answers both engines must give: what the
// program's statements were written to expect of their server.

#include "db/Database.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace db;
using testing_support::TestServer;

namespace {

// The rows of a result as "a|b;c|d" (dates as yyyy-MM-dd).
QString answer(Connection& c, const QString& sql, const Params& params) {
  QStringList rows;
  for (auto rs = c.query(sql, params); !rs->eof(); rs->moveNext()) {
    QStringList cells;
    for (int i = 0; i < rs->fieldCount(); ++i) {
      const QVariant v = rs->value(i);
      if (v.isNull()) cells << "NULL";
      else if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) cells << v.toDate().toString("yyyy-MM-dd");
      else if (v.typeId() == QMetaType::Double) cells << QString::number(v.toDouble());
      else cells << v.toString();
    }
    rows << cells.join('|');
  }
  return rows.join(';');
}

TEST(DataLayerParity, BothEnginesGiveTheServersAnswers) {
  TestServer server;
  server.createCatalog("TnEmp1");
  Connection c(server.connectionString("TnEmp1"));
  c.execute("CREATE TABLE Par (Id INT, Cod NVARCHAR(10), Nom NVARCHAR(40), Por_Año INT, Fecha DATETIME, Imp FLOAT, "
            "Tas REAL, Act BIT)");
  c.execute("INSERT INTO Par (Id, Cod, Nom, Por_Año, Fecha, Imp, Tas, Act) VALUES "
            "(1, '1.5', 'alba', 2020, '2021-03-04 10:30:00', 12.5, 2.25, 1), (2, 'b', 'Bea', 2021, '2021-12-31', 3, 21, 0), "
            "(3, 'c', 'carla', 2022, NULL, 125.75, 0.5, 0), (4, 'd  ', 'D', 2023, NULL, NULL, NULL, NULL)");
  const struct {
    QString sql;
    Params params;
    QString expected;
  } cases[] = {
      // a fractional number against a text column compares as its text
      {"SELECT Id FROM Par WHERE Cod = ?", {1.5}, "1"},
      // CAST to DATE keeps the day; to a sized text it cuts
      {"SELECT CAST(Fecha AS DATE) FROM Par WHERE Id = 1", {}, "2021-03-04"},
      {"SELECT Id FROM Par WHERE CAST(Fecha AS DATE) = '2021-12-31'", {}, "2"},
      {"SELECT CAST(Nom AS NVARCHAR(3)) FROM Par ORDER BY Id", {}, "alb;Bea;car;D"},
      // bracket classes in patterns
      {"SELECT Id FROM Par WHERE Nom LIKE '[a-b]%' ORDER BY Id", {}, "1;2"},
      {"SELECT Id FROM Par WHERE Nom LIKE '[^a]%' ORDER BY Id", {}, "2;3;4"},
      {"SELECT Id FROM Par WHERE Nom NOT LIKE '[ac]%' ORDER BY Id", {}, "2;4"},
      {"SELECT Id FROM Par WHERE Nom LIKE 'c[a]rl_'", {}, "3"},
      // names beyond ASCII without regard to case
      {"SELECT POR_AÑO FROM Par WHERE por_año = 2021", {}, "2021"},
      {"SELECT [Por_Año] AS Año FROM Par WHERE Id = 1", {}, "2020"},
      // aliases named like types stay aliases
      {"SELECT Id AS Bit, Id AS Money, Nom AS Text FROM Par WHERE Id = 2", {}, "2|2|Bea"},
      // quotes doubled inside quoted names; a quoted collation
      {"SELECT Id AS \"a\"\"b\", Id AS [c]]d] FROM Par WHERE Id = 3", {}, "3|3"},
      {"SELECT Nom FROM Par ORDER BY Nom COLLATE \"C\"", {}, "Bea;D;alba;carla"},
      // trailing blanks do not count in comparisons, inner ones do; the
      // value keeps the blanks it was written with
      {"SELECT Id FROM Par WHERE Nom = 'ALBA   '", {}, "1"},
      {"SELECT Id FROM Par WHERE Nom = ?", {"Bea "}, "2"},
      {"SELECT Id FROM Par WHERE Nom = 'car la'", {}, ""},
      {"SELECT '[' || Cod || ']' FROM Par WHERE Cod = 'd'", {}, "[d  ]"},
      {"SELECT Id FROM Par WHERE Cod IN ('d', 'x')", {}, "4"},
      {"SELECT Id FROM Par WHERE (Nom || Cod) = 'dD'", {}, "4"},
      {"SELECT COUNT(*) FROM Par a JOIN Par b ON a.Cod = b.Nom", {}, "1"},
      {"SELECT Cod, COUNT(*) FROM Par WHERE Cod LIKE 'D%' GROUP BY Cod", {}, "d  |1"},
      {"SELECT LEN(Cod), CHARINDEX('D', Cod) FROM Par WHERE Id = 4", {}, "1|1"},
      // computed texts compare without regard to letter case, as the columns do
      {"SELECT Id FROM Par WHERE LTRIM(Nom) = 'ALBA'", {}, "1"},
      {"SELECT Id FROM Par WHERE LEFT(Nom, 1) = 'C'", {}, "3"},
      {"SELECT Id FROM Par WHERE RIGHT(Cod, 3) = 'D'", {}, "4"},
      {"SELECT Id FROM Par WHERE SUBSTRING(Nom, 2, 4) = 'ARLA'", {}, "3"},
      {"SELECT Id FROM Par WHERE CAST(Nom AS NVARCHAR(3)) = 'BEA'", {}, "2"},
      {"SELECT Id FROM Par WHERE UPPER(RTRIM(Cod)) = ? ORDER BY Id", {"d"}, "4"},
      {"SELECT COUNT(DISTINCT LEFT(Nom, 1)) FROM Par WHERE LEFT(Nom, 1) IN ('b', 'D')", {}, "2"},
      // texts counted and cut by characters: a character outside the basic
      // plane is one, never parted
      {"SELECT LEFT(?, 3), RIGHT(?, 2), LEN(?) FROM Par WHERE Id = 1", {"ab\U0001F697cd", "ab\U0001F697c", "a\U0001F697 "}, "ab\U0001F697|\U0001F697c|2"},
      // a pattern against a REAL or FLOAT column matches the number's text
      {"SELECT Id FROM Par WHERE Imp LIKE '12%' ORDER BY Id", {}, "1;3"},
      {"SELECT Id FROM Par WHERE Tas LIKE '%.25' ORDER BY Id", {}, "1"},
      {"SELECT Id FROM Par WHERE Imp NOT LIKE '1%' ORDER BY Id", {}, "2"},
      // REPLACE finds what it replaces without regard to letter case
      {"SELECT REPLACE(Nom, 'A', 'o') FROM Par WHERE Id = 1", {}, "olbo"},
      {"SELECT Id FROM Par WHERE REPLACE(Nom, 'L', '') = 'ABA'", {}, "1"},
      {"SELECT REPLACE(Cod, '', 'x'), REPLACE(NULL, 'a', 'b') FROM Par WHERE Id = 2", {}, "b|NULL"},
      // flags read as 0 and 1
      {"SELECT Act FROM Par ORDER BY Id", {}, "1;0;0;NULL"},
      // CASE results and single-value sub-queries compare as the columns do
      {"SELECT Id FROM Par WHERE CASE WHEN Id = 1 THEN Nom ELSE Cod END = 'ALBA'", {}, "1"},
      {"SELECT Id FROM Par WHERE CASE Id WHEN 2 THEN Nom END = ?", {"bea"}, "2"},
      {"SELECT Id FROM Par WHERE (CASE WHEN Id > 2 THEN RTRIM(Cod) ELSE 'x' END) IN ('C', 'D') ORDER BY Id", {}, "3;4"},
      {"SELECT Id FROM Par WHERE Id = 3 AND (SELECT Nom FROM Par WHERE Id = 3) = 'CARLA'", {}, "3"},
      {"SELECT COUNT(*) FROM Par WHERE 'BEA' = (SELECT MAX(Nom) FROM Par WHERE Id < 3)", {}, "4"},
      {"SELECT (SELECT Nom FROM Par WHERE Id = 1), CASE WHEN Nom = 'BEA' THEN 'si' ELSE 'no' END FROM Par WHERE Id = 2",
       {}, "alba|si"},
      {"SELECT COUNT(*) FROM (SELECT Nom FROM Par) x WHERE x.Nom = 'BEA'", {}, "1"},
      {"SELECT Id FROM Par WHERE Nom IN (SELECT Nom FROM Par WHERE Id = 2) AND EXISTS (SELECT 1 FROM Par)", {}, "2"},
      {"SELECT Id FROM Par ORDER BY CASE WHEN Id = 3 THEN 0 ELSE Id END", {}, "3;1;2;4"},
      // a CASE of written texts too: in comparisons, DISTINCT and GROUP BY
      {"SELECT Id FROM Par WHERE CASE WHEN Id = 1 THEN 'abc' END = 'ABC'", {}, "1"},
      {"SELECT Id FROM Par WHERE CASE Id WHEN 2 THEN N'Bea' ELSE NULL END = ?", {"BEA"}, "2"},
      {"SELECT COUNT(DISTINCT CASE WHEN Id < 3 THEN 'si' ELSE 'SI' END) FROM Par", {}, "1"},
      {"SELECT COUNT(*) FROM Par GROUP BY CASE WHEN Id < 3 THEN 'x' ELSE 'X' END", {}, "4"},
      {"SELECT Id FROM Par WHERE CASE WHEN Id > 1 THEN CASE WHEN Id = 4 THEN 'd' END END = 'D'", {}, "4"},
      // CAST(x AS BIT) is a flag: 1 for any number but 0
      {"SELECT CAST(Imp AS BIT), CAST(Id - 1 AS BIT), CAST(Tas AS BIT) FROM Par ORDER BY Id", {},
       "1|0|1;1|1|1;1|1|1;NULL|1|NULL"},
  };
  for (const auto& k : cases) {
    QString got;
    try {
      got = answer(c, k.sql, k.params);
    } catch (const Error& e) {
      got = "error: " + e.description();
    }
    EXPECT_EQ(got.toStdString(), k.expected.toStdString()) << k.sql.toStdString();
  }
  // the names a result gives for quoted aliases
  auto rs = c.query("SELECT Id AS \"a\"\"b\", Id AS [c]]d] FROM Par WHERE Id = 3");
  EXPECT_EQ(rs->field(0).name, "a\"b");
  EXPECT_EQ(rs->field(1).name, "c]d");
  // the type codes of flags, numbers and texts
  rs = c.query("SELECT Act, Imp, Tas, Nom FROM Par WHERE Id = 1");
  EXPECT_EQ(rs->field(0).type, adBoolean);
  EXPECT_EQ(rs->field(1).type, adDouble);
  EXPECT_EQ(rs->field(2).type, adSingle);
  EXPECT_EQ(rs->field(3).type, adVarWChar);
  // and of a CASE of written texts
  rs = c.query("SELECT CASE WHEN Id = 1 THEN 'si' ELSE 'no' END FROM Par WHERE Id = 1");
  EXPECT_EQ(rs->field(0).type, adVarWChar);
  EXPECT_EQ(rs->value(0).toString(), "si");
  // a cast to BIT reports the flags' type
  rs = c.query("SELECT CAST(Imp AS BIT), CAST(Id AS BIT) FROM Par WHERE Id = 2");
  EXPECT_EQ(rs->field(0).type, adBoolean);
  EXPECT_EQ(rs->field(1).type, adBoolean);
  EXPECT_EQ(rs->value(1).toInt(), 1);
}

// A computed integer column keeps values wider than 32 bits whole, also
// after a first row that fits (ten-digit account codes cast to bigint).
TEST(DataLayerParity, WideComputedIntegersAreKeptWhole) {
  TestServer server;
  server.createCatalog("TnCon1");
  Connection c(server.connectionString("TnCon1"));
  c.execute("CREATE TABLE Cta (May_cuenta NVARCHAR(12))");
  c.execute("INSERT INTO Cta (May_cuenta) VALUES ('5'), ('4300000123')");
  auto rs = c.query("SELECT MAX(CAST(May_cuenta AS BIGINT)) AS T FROM Cta");
  EXPECT_EQ(rs->value(0).toLongLong(), 4300000123LL);
  rs = c.query("SELECT CAST(May_cuenta AS BIGINT) AS T FROM Cta ORDER BY 1");
  EXPECT_EQ(rs->value(0).toLongLong(), 5);
  rs->moveNext();
  EXPECT_EQ(rs->value(0).toLongLong(), 4300000123LL);
}

// The values of a statement of many rows come back as they were bound,
// every kind in one statement, on either engine (the server's texts of
// them are written one after another into one buffer).
TEST(DataLayerParity, BoundValuesOfManyRowsComeBackAsBound) {
  TestServer server;
  server.createCatalog("TnEmp1");
  Connection c(server.connectionString("TnEmp1"));
  c.execute("CREATE TABLE Val (Id INT, Nom NVARCHAR(40), Imp FLOAT, Big BIGINT, Fecha DATETIME, Act BIT)");
  const struct {
    QVariant nom, imp, big, fecha, act;
    QString expected;
  } rows[] = {
      {"alba", 0.1, qlonglong(-9007199254740993LL), QDate(2021, 3, 4), true, "alba|0.1|-9007199254740993|2021-03-04|1"},
      {QString::fromUtf8("Año \u00e9\U0001F697"), -2.5, 0, QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)), false,
       QString::fromUtf8("Año \u00e9\U0001F697|-2.5|0|1999-12-31 23:59:58|0")},
      {QVariant(), 1e-5, 4300000123LL, QVariant(), QVariant(), "NULL|1e-05|4300000123|NULL|NULL"},
      {"", 123456789.125, uint(7), QDate(2000, 1, 1), 1, "|123456789.125|7|2000-01-01|1"},
      {"x", 1e300, short(-3), QDate(2020, 2, 29), 0, "x|1e+300|-3|2020-02-29|0"},
  };
  // the rows repeated: some hundreds of values in one statement
  constexpr int kVeces = 60;
  QString sql = "INSERT INTO Val (Id, Nom, Imp, Big, Fecha, Act) VALUES ";
  Params params;
  for (int i = 0; i < kVeces * int(std::size(rows)); ++i) {
    const auto& r = rows[size_t(i) % std::size(rows)];
    sql += QString(i ? ",(?,?,?,?,?,?)" : "(?,?,?,?,?,?)");
    params << i << r.nom << r.imp << r.big << r.fecha << r.act;
  }
  c.execute(sql, params);
  auto rs = c.query("SELECT Id, Nom, Imp, Big, Fecha, Act FROM Val ORDER BY Id");
  for (int i = 0; i < kVeces * int(std::size(rows)); ++i, rs->moveNext()) {
    ASSERT_FALSE(rs->eof());
    QStringList cells;
    for (int k = 1; k < 6; ++k) {
      const QVariant v = rs->value(k);
      if (v.isNull()) cells << "NULL";
      else if (k == 2) cells << QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
      else if (k == 4) cells << (v.toDateTime().time() == QTime(0, 0) ? v.toDate().toString("yyyy-MM-dd")
                                                                        : v.toDateTime().toString("yyyy-MM-dd HH:mm:ss"));
      else if (k == 5) cells << QString::number(v.toInt());
      else cells << v.toString();
    }
    EXPECT_EQ(cells.join('|').toStdString(), rows[size_t(i) % std::size(rows)].expected.toStdString()) << i;
  }
  // a text holding NUL is refused, not cut
  EXPECT_THROW(c.execute("INSERT INTO Val (Id, Nom) VALUES (?, ?)", {1, QString("a") + QChar(0) + "b"}), Error);
}

}  // namespace
