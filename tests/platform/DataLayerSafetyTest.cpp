// Hostile values against the data layer, on the engine of the run: quoted
// texts that try to end their literal, second statements, catalog names that
// try to escape their quotes, NUL characters, bytes, secrets in messages and
// a server that never answers.

#include "db/Database.h"
#include "paths/Paths.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace db;
using testing_support::TestServer;

namespace {

class DataLayerSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.createCatalog("TnEmp1");
    cadena = server.connectionString("TnEmp1");
    c.open(cadena);
    c.execute("CREATE TABLE Victim (Id INT, Texto NVARCHAR(80), Foto IMAGE)");
    c.execute("INSERT INTO Victim (Id, Texto) VALUES (0, 'x')");
  }
  bool victimThere() { return c.tableExists("Victim"); }
  TestServer server;
  QString cadena;
  Connection c;
};

// Texts quoted with db::quote or bound stay one value, also when the server
// is told to read backslashes as escapes.
TEST_F(DataLayerSafetyTest, QuotedAndBoundTextsStayValues) {
  QString hostileCadena = cadena;
  if (server.isPostgres())
    hostileCadena = server.connectionString("TnEmp1") + " options='-c standard_conforming_strings=off'";
  Connection h(hostileCadena);
  const QString values[] = {"\\'); DROP TABLE Victim; --", "C:\\tmp\\new", "a''b'", "\\", "'; SELECT 1; --",
                            "ñ\\n\\t"};
  int id = 1;
  for (const QString& v : values) {
    h.execute("INSERT INTO Victim (Id, Texto) VALUES (" + QString::number(id) + ", " + quote(v) + ")");
    h.execute("INSERT INTO Victim (Id, Texto) VALUES (?, ?)", {id + 100, v});
    ASSERT_TRUE(victimThere()) << v.toStdString();
    EXPECT_EQ(h.query("SELECT Texto FROM Victim WHERE Id = ?", {id})->value(0).toString(), v);
    EXPECT_EQ(h.query("SELECT Texto FROM Victim WHERE Id = ?", {id + 100})->value(0).toString(), v);
    EXPECT_EQ(h.query("SELECT COUNT(*) FROM Victim WHERE Texto = " + quote(v))->value(0).toInt(), 2);
    ++id;
  }
}

// One call runs one statement on both engines, with parameters or without
// (a value put unquoted into the text cannot add a statement); scripts go
// through executeScript(), which splits them.
TEST_F(DataLayerSafetyTest, ASecondStatementIsRefused) {
  const struct {
    QString sql;
    Params params;
  } cases[] = {
      {"SELECT Id FROM Victim; DROP TABLE Victim", {}},
      {"SELECT Id FROM Victim WHERE Id = ?; DROP TABLE Victim", {1}},
      {"UPDATE Victim SET Texto = ? WHERE Id = 0; DROP TABLE Victim", {"y"}},
  };
  for (const auto& k : cases) {
    EXPECT_THROW(c.query(k.sql, k.params), Error) << k.sql.toStdString();
    EXPECT_THROW(c.execute(k.sql, k.params), Error) << k.sql.toStdString();
    EXPECT_TRUE(victimThere());
  }
  EXPECT_EQ(c.query("SELECT Texto FROM Victim WHERE Id = 0 -- a comment; and more")->value(0).toString(), "x");
  EXPECT_THROW(c.execute("UPDATE Victim SET Texto = 'x' WHERE Id = 0; DROP TABLE Victim"), Error);
  EXPECT_THROW(c.execute("DELETE FROM Victim WHERE Id = 0; DROP TABLE Victim"), Error);
  EXPECT_TRUE(victimThere());
  EXPECT_EQ(c.query("SELECT COUNT(*) FROM Victim")->value(0).toInt(), 1);
  c.executeScript("UPDATE Victim SET Texto = 'a;b' WHERE Id = 0; UPDATE Victim SET Id = 5 WHERE Id = 0");
  EXPECT_EQ(c.query("SELECT Texto FROM Victim WHERE Id = 5")->value(0).toString(), "a;b");
}

// Catalog names are letters, digits and '_' (at most 63): anything else is
// refused with a clear error before it reaches the engine.
TEST_F(DataLayerSafetyTest, CatalogNamesOutsideTheirAlphabetAreRefused) {
  Connection s(server.connectionString(QString()));
  const QString names[] = {"x\"; drop table Victim; --", "x'", "a b", "../TnEmp1", "TnEmp1;x", "C:x",
                           QString(64, 'a'), "añ"};
  for (const QString& n : names) {
    EXPECT_THROW(s.createCatalog(n), Error) << n.toStdString();
    EXPECT_FALSE(s.catalogExists(n));
    EXPECT_THROW(c.query("SELECT * FROM [" + n + "].dbo.Victim"), Error);
    if (!n.contains(';')) { EXPECT_THROW(Connection(server.connectionString(n)), Error); }
  }
  s.createCatalog(QString(63, 'b'));
  EXPECT_TRUE(s.catalogExists(QString(63, 'b')));
  EXPECT_TRUE(victimThere());
}

// PostgreSQL would cut a text at NUL: refused on both engines.
TEST_F(DataLayerSafetyTest, TextsWithNulAreRefused) {
  // the NUL among plain characters, and after one that is not
  for (const QString& nul : {QString("a") + QChar(0) + "b", QString::fromUtf8("ñ") + QChar(0) + "b"}) {
    EXPECT_THROW(c.execute("INSERT INTO Victim (Id, Texto) VALUES (?, ?)", {9, nul}), Error);
    EXPECT_THROW(c.query("SELECT Id FROM Victim WHERE Texto = ?", {nul}), Error);
    EXPECT_THROW(quote(nul), Error);
    auto batch = c.prepare("INSERT INTO Victim (Id, Texto) VALUES (?, ?)");
    EXPECT_THROW(batch.run({10, nul}), Error);
  }
  EXPECT_EQ(c.query("SELECT COUNT(*) FROM Victim")->value(0).toInt(), 1);
}

// Bytes are bytes on both engines: they come back as they went into a
// binary column, and a text column refuses them (never their hexadecimal
// text on one engine and a blob on the other).
TEST_F(DataLayerSafetyTest, BytesKeepTheirMeaning) {
  const QByteArray bytes("\x00\x01\xff" "abc", 6);
  c.execute("INSERT INTO Victim (Id, Foto) VALUES (?, ?)", {2, bytes});
  EXPECT_EQ(c.query("SELECT Foto FROM Victim WHERE Id = 2")->value(0).toByteArray(), bytes);
  c.execute("CREATE TABLE Notas (Id INT, Nota NTEXT)");
  EXPECT_THROW(c.execute("INSERT INTO Victim (Id, Texto) VALUES (?, ?)", {3, QByteArray("abc")}), Error);
  EXPECT_THROW(c.execute("UPDATE Victim SET Texto = ? WHERE Id = 0", {QByteArray("abc")}), Error);
  EXPECT_THROW(c.execute("INSERT INTO Notas (Id, Nota) VALUES (?, ?)", {1, QByteArray("abc")}), Error);
  EXPECT_EQ(c.query("SELECT COUNT(*) FROM Victim WHERE Texto = 'x'")->value(0).toInt(), 1);
  // the same through a statement run many times, and bytes bound where no
  // column says what they meet stay bytes
  auto batch = c.prepare("INSERT INTO Victim (Id, Texto) VALUES (?, ?)");
  EXPECT_THROW(batch.run({4, QByteArray("abc")}), Error);
  batch.run({5, "abc"});
  EXPECT_EQ(c.query("SELECT COUNT(*) FROM Victim WHERE Texto = 'abc'")->value(0).toInt(), 1);
  EXPECT_EQ(c.query("SELECT ? AS b", {bytes})->value(0).toByteArray(), bytes);
  c.execute("UPDATE Victim SET Foto = ? WHERE Id = 5", {bytes});
  EXPECT_EQ(c.query("SELECT Foto FROM Victim WHERE Id = ?", {5})->value(0).toByteArray(), bytes);
}

// Catalog files are for the owner and the group only.
TEST_F(DataLayerSafetyTest, CatalogFilesAreNotForEveryone) {
  if (server.isPostgres()) GTEST_SKIP() << "the server keeps its own files";
  const QFileInfo f(server.source() + "/tnemp1.db");
  ASSERT_TRUE(f.exists());
  EXPECT_FALSE(f.permissions() & (QFile::ReadOther | QFile::WriteOther));
}

}  // namespace

// One masker for every text that may show a connection or server string.
TEST(DataLayerSecrets, MaskSecretsHidesEveryPassword) {
  const struct {
    QString in, out;
  } cases[] = {
      {"pg:host=db port=5432 user=ana password=s3creta dbname=m", "pg:host=db port=5432 user=ana password=*** dbname=m"},
      {"pg:password = 'a b' host=db", "pg:password = *** host=db"},
      {"pg:password='a\\' b c' host=db", "pg:password=*** host=db"},
      {"Provider=SQLOLEDB.1;User ID=sa;Password=a b;c;Data Source=x", "Provider=SQLOLEDB.1;User ID=sa;Password=***;c;Data Source=x"},
      {"User ID=sa;Password=\"a;b\"\"c\";Data Source=x", "User ID=sa;Password=***;Data Source=x"},
      {"PWD=x;Initial Catalog=y", "PWD=***;Initial Catalog=y"},
      {"postgresql://ana:s3creta@db/m", "postgresql://ana:***@db/m"},
      {"postgresql://ana:p@ss@db:5/m?x=1", "postgresql://ana:***@db:5/m?x=1"},
      {"postgresql://ana@db/m", "postgresql://ana@db/m"},
      {"/srv/datos/servidor", "/srv/datos/servidor"},
      {"Servidor: pg:host=h password=x", "Servidor: pg:host=h password=***"},
  };
  for (const auto& k : cases) EXPECT_EQ(maskSecrets(k.in), k.out) << k.in.toStdString();
}

// Values are quoted as connection strings quote them, so a ';' in a password
// no longer cuts it.
TEST(DataLayerSecrets, ConnectionStringValuesMayHoldSemicolons) {
  for (const QString pw : {"a;b", "x\"y", " lead", "plain", "'q'"}) {
    const auto info = ConnectionInfo::parse("User ID=u;Password=" + connectionValue(pw) + ";Initial Catalog=c;Data Source=s");
    EXPECT_EQ(info.password, pw);
    EXPECT_EQ(info.catalog, "c");
    EXPECT_EQ(info.server, "s");
  }
  EXPECT_EQ(ConnectionInfo::parse("Data Source=s;Connect Timeout=7").connectTimeout, 7);
  EXPECT_EQ(ConnectionInfo::parse("Data Source=s").connectTimeout, -1);
}

// A server that takes the connection and never answers, on loopback: opening
// fails within the connection time-out, and the message does not carry the
// password.
TEST(DataLayerSecrets, AServerThatNeverAnswersFailsWithinTheTimeOut) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::listen(fd, 8), 0);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  const QString source = QStringLiteral("pg:host=127.0.0.1 port=%1 user=x dbname=y sslmode=disable").arg(ntohs(a.sin_port));
  for (const QString& cs : {"Password=se cret;Initial Catalog=c;Data Source=" + source,
                            "Password=se cret;Connect Timeout=2;Initial Catalog=c;Data Source=" + source}) {
    Connection c;
    c.setConnectionTimeout(2);
    QElapsedTimer t;
    t.start();
    try {
      c.open(cs);
      ADD_FAILURE() << "opened a server that never answers";
    } catch (const Error& e) {
      EXPECT_FALSE(e.description().contains("cret")) << e.description().toStdString();
    }
    EXPECT_LT(t.elapsed(), 10000);
  }
  ::close(fd);
}

TEST(DataLayerSecrets, AnUnreadableServerStringIsNotQuoted) {
  Connection c;
  try {
    c.open("Initial Catalog=c;Data Source=pg:host=127.0.0.1 password=se cret");
    ADD_FAILURE() << "opened";
  } catch (const Error& e) {
    EXPECT_FALSE(e.description().contains("cret")) << e.description().toStdString();
  }
}
