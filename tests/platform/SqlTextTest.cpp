#include "db/Database.h"
#include "db/SqlText.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

QString onSqlite(const QString& sql, const QString& own = "TnEmp1") {
  return translateSql(sql, {Engine::SQLite, own, [](const QString& t) { return t.compare("Series", Qt::CaseInsensitive) == 0; }}).text;
}
QString onPg(const QString& sql) { return translateSql(sql, {Engine::PostgreSQL, "TnEmp1", {}}).text; }

TEST(SqlText, CarriesStatementsOver) {
  struct Case { QString in, sqlite, pg; } cases[] = {
      {"SELECT * FROM Rakoval.dbo.DirCon D", "SELECT * FROM Rakoval.DirCon D", "SELECT * FROM Rakoval.DirCon D"},
      {"SELECT * FROM [Rakoval].[Dbo].[DirCon]", "SELECT * FROM Rakoval.DirCon", "SELECT * FROM Rakoval.DirCon"},
      {"SELECT [Mi Col] FROM t", "SELECT \"Mi Col\" FROM t", "SELECT \"mi col\" FROM t"},
      {"SELECT * FROM Rakoval..DirCon", "SELECT * FROM Rakoval.DirCon", "SELECT * FROM Rakoval.DirCon"},
      {"SELECT * FROM TnEmp1.dbo.Clientes", "SELECT * FROM Clientes", "SELECT * FROM TnEmp1.Clientes"},
      {"SELECT * FROM tnemp1.Series", "SELECT * FROM Series", "SELECT * FROM tnemp1.Series"},
      {"SELECT empresas.emp_cif FROM empresas", "SELECT empresas.emp_cif FROM empresas", "SELECT empresas.emp_cif FROM empresas"},
      {"SELECT isnull(a, 0), ISNULL (b,'') FROM t", "SELECT COALESCE(a, 0) COLLATE ES_CI, COALESCE (b,'') COLLATE ES_CI FROM t",
       "SELECT COALESCE(a, 0), COALESCE (b,'') FROM t"},
      {"SELECT 'isnull(x) [a] dbo.x ?' FROM t WHERE a = ? AND b = ?", "SELECT 'isnull(x) [a] dbo.x ?' FROM t WHERE a = ? AND b = ?",
       "SELECT 'isnull(x) [a] dbo.x ?' FROM t WHERE a = $1 AND b = $2"},
      {"SELECT N'O''Brien'", "SELECT 'O''Brien'", "SELECT 'O''Brien'"},
      {"SELECT cast(x as nvarchar(10)), cast(y AS float) FROM t", "SELECT substr(cast(x as nvarchar(10)) COLLATE ES_CI,1,10) COLLATE ES_CI, cast(y AS float) FROM t",
       "SELECT cast(x as varchar(10)), cast(y AS double precision) FROM t"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(onSqlite(c.in), c.sqlite) << c.in.toStdString();
    EXPECT_EQ(onPg(c.in), c.pg) << c.in.toStdString();
  }
}

TEST(SqlText, MapsColumnTypesOfTableDefinitions) {
  const QString ddl = "CREATE TABLE T (A NVARCHAR(50) NOT NULL, B TINYINT, C BIT, D SMALLDATETIME, E NTEXT, F FLOAT, G INT)";
  EXPECT_EQ(onSqlite(ddl),
            "CREATE TABLE T (A NVARCHAR(50) COLLATE ES_CI CHECK (length(A) <= 50 AND typeof(A) <> 'blob') NOT NULL, B TINYINT, C BIT, D SMALLDATETIME, E NTEXT COLLATE ES_CI CHECK (typeof(E) <> 'blob'), F FLOAT, G INT)");
  EXPECT_EQ(onPg(ddl),
            "CREATE TABLE T (A morvan_sys.vchar_50 NOT NULL, B smallint, C morvan_sys.vbit, D timestamp, E morvan_sys.vtext, F double precision, G INT)");
  EXPECT_EQ(pgTextDomainsIn(onPg(ddl)), QList<int>{50});
  EXPECT_EQ(onPg("ALTER TABLE T ADD H NVARCHAR(3) NULL"), "ALTER TABLE T ADD H morvan_sys.vchar_3 NULL");
}

// Patterns and computed texts: only where they stand as values, never inside
// a list, a function's arguments or a derived table.
TEST(SqlText, PatternsAndComputedTexts) {
  struct Case { QString in, sqlite, pg; } cases[] = {
      {"SELECT a FROM t WHERE b LIKE 'x\\%' AND c = 1", "SELECT a FROM t WHERE b LIKE 'x\\%' AND c = 1",
       "SELECT a FROM t WHERE b ILIKE 'x\\%' ::text COLLATE \"default\" ESCAPE '' AND c = 1"},
      {"SELECT a FROM t WHERE b NOT LIKE ? ESCAPE '!'", "SELECT a FROM t WHERE b NOT LIKE ? ESCAPE '!'",
       "SELECT a FROM t WHERE b NOT ILIKE $1 ::text COLLATE \"default\" ESCAPE '!'"},
      {"SELECT a FROM t WHERE (b LIKE (x || '%'))", "SELECT a FROM t WHERE (b LIKE (x || '%') COLLATE ES_CI)",
       "SELECT a FROM t WHERE (b ILIKE (x || '%') ::text COLLATE \"default\" ESCAPE '')"},
      {"INSERT INTO t (a, b) VALUES ((x || y), 2)", "INSERT INTO t (a, b) VALUES ((x || y) COLLATE ES_CI, 2)",
       "INSERT INTO t (a, b) VALUES ((x || y), 2)"},
      {"SELECT a FROM t WHERE a IN (x || y) AND f(x || y) = 1", "SELECT a FROM t WHERE a IN (x || y) AND f(x || y) = 1",
       "SELECT a FROM t WHERE a IN (x || y) AND f(x || y) = 1"},
      {"SELECT n FROM (SELECT (a || b) AS n FROM t) d ORDER BY n DESC, d.a, 2",
       "SELECT n FROM (SELECT (a || b) COLLATE ES_CI AS n FROM t) d ORDER BY n COLLATE ES_CI DESC, d.a, 2 COLLATE ES_CI",
       "SELECT n FROM (SELECT (a || b) AS n FROM t) d ORDER BY n DESC, d.a, 2"},
      {"SELECT a FROM t WHERE f = cast(0 as smalldatetime) OR CAST(x + 1 AS DateTime) > CAST(y AS INT)",
       "SELECT a FROM t WHERE f = morvan_fecha(0) OR morvan_fecha(x + 1) > CAST(y AS INT)",
       "SELECT a FROM t WHERE f = morvan_fecha(0) OR morvan_fecha(x + 1) > CAST(y AS INT)"},
      {"SELECT a FROM t WHERE LTRIM(b) = 'ALBA' AND left(c, 1) = 'X' AND REPLACE(d, 'a', 'b') = e LEFT JOIN u ON 1=1",
       "SELECT a FROM t WHERE LTRIM(b) COLLATE ES_CI = 'ALBA' AND morvan_left(c, 1) COLLATE ES_CI = 'X' AND "
       "morvan_replace(d, 'a', 'b') COLLATE ES_CI = e LEFT JOIN u ON 1=1",
       "SELECT a FROM t WHERE LTRIM(b) = 'ALBA' AND left(c, 1) = 'X' AND morvan_replace(d, 'a', 'b') = e LEFT JOIN u ON 1=1"},
      {"SELECT a FROM t ORDER BY isnull(b, '') LIMIT 3", "SELECT a FROM t ORDER BY COALESCE(b, '') COLLATE ES_CI LIMIT 3",
       "SELECT a FROM t ORDER BY COALESCE(b, '') LIMIT 3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(onSqlite(c.in).toStdString(), c.sqlite.toStdString());
    EXPECT_EQ(onPg(c.in).toStdString(), c.pg.toStdString());
  }
}

TEST(SqlText, ConnectionStringsAreParsed) {
  const auto info = ConnectionInfo::parse(
      "Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;Initial Catalog= Tornal;Data Source=/srv/datos");
  EXPECT_EQ(info.catalog, "Tornal");
  EXPECT_EQ(info.server, "/srv/datos");
  EXPECT_EQ(info.engine(), Engine::SQLite);
  EXPECT_EQ(ConnectionInfo::parse("Initial Catalog=x;Data Source=pg:host=127.0.0.1 port=5432").engine(), Engine::PostgreSQL);
}

// A comment parts the words around it when a script is split, so that
// "n -/*c*/-10" stays a subtraction of a negative number.
TEST(SqlText, ScriptSplitterKeepsWordsApart) {
  const struct { QString script; QStringList statements; } cases[] = {
      {"UPDATE T SET n = n -/*c*/-10", {"UPDATE T SET n = n - -10"}},
      {"SELECT 1 -- x\n; SELECT 'a;b'", {"SELECT 1", "SELECT 'a;b'"}},
      {"SELECT/**/2;;", {"SELECT 2"}},
  };
  for (const auto& k : cases) EXPECT_EQ(splitStatements(k.script), k.statements) << k.script.toStdString();
}

// A statement's kind by its words: what reads, what may change rows, and
// what sets up the schema or the connection, whatever comes before the first
// word and in any letter case.
TEST(SqlText, StatementKindReadsPastCommentsParenthesesAndWith) {
  using K = StatementKind;
  const struct { const char* sql; K kind; } cases[] = {
      {"WITH n(v) AS (SELECT 7) INSERT INTO T (a) SELECT v FROM n", K::Writes},
      {"with d as (delete from T where a = 1 returning a) select count(*) from d", K::Writes},
      {"WITH n AS (SELECT a FROM T) SELECT count(*) FROM n", K::Reads},
      {"/* lote */ INSERT INTO T (a) VALUES (1)", K::Writes},
      {"-- lote\n\tupdate T set a = 2", K::Writes},
      {"((SELECT a FROM T))", K::Reads},
      {"SELECT a FROM T FOR UPDATE", K::Reads},
      {"SELECT a FROM T FOR NO KEY UPDATE", K::Reads},
      {"SELECT a INTO Copia FROM T", K::Writes},
      {"SELECT a FROM T WHERE a IN (SELECT b FROM U)", K::Reads},
      {"EXPLAIN SELECT a FROM T", K::Reads},
      {"EXPLAIN ANALYZE DELETE FROM T", K::Writes},
      {"EXPLAIN (ANALYZE, COSTS OFF) SELECT a FROM T", K::Reads},
      {"EXPLAIN (ANALYZE) INSERT INTO T VALUES (1)", K::Writes},
      {"TRUNCATE T", K::Writes},
      {"MERGE INTO T USING U ON T.a = U.a WHEN MATCHED THEN DELETE", K::Writes},
      {"COPY T FROM STDIN", K::Writes},
      {"SHOW search_path", K::Reads},
      {"  /* x */ ", K::Reads},
      {"SET search_path TO x", K::SetsUp},
      {"alter table T add b int", K::SetsUp},
      {"VACUUM", K::SetsUp},
  };
  for (const auto& k : cases) EXPECT_EQ(statementKind(k.sql), k.kind) << k.sql;
}

}  // namespace
