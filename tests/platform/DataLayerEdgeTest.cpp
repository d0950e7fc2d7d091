// Corners of the data layer where the two engines are easy to tell apart:
// patterns, ordering of computed texts, bound numbers, pooled connections
// and catalog names.

#include "db/Backend.h"
#include "db/Database.h"
#include "db/StatementObserver.h"
#include "files/Escritura.h"
#include "support/OtroEquipo.h"
#include "support/PantallaAsentada.h"
#include "support/ServidorPropio.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include <signal.h>

#include <libpq-fe.h>

#include "support/DiscoPequeno.h"

using namespace db;
using testing_support::TestServer;
using testing_support::esperaHasta;

namespace {

class DataLayerEdgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.createCatalog("TnEmp1");
    cadena = server.connectionString("TnEmp1");
    c.open(cadena);
    c.execute(
        "CREATE TABLE Rutas (Id INT, Ape NVARCHAR(40), Nom NVARCHAR(40), Ruta NVARCHAR(80), Imp MONEY, "
        "Cant FLOAT)");
  }
  QStringList column(const QString& sql, const Params& params = {}) {
    QStringList out;
    for (auto rs = c.query(sql, params); !rs->eof(); rs->moveNext()) out << rs->value(0).toString();
    return out;
  }
  TestServer server;
  QString cadena;
  Connection c;
};

// Patterns behave as on the server: no letter case, accents kept, a
// backslash is an ordinary character and ESCAPE still works; also on texts
// the statement computes.
TEST_F(DataLayerEdgeTest, LikeIgnoresCaseKeepsBackslashesAndHonoursEscape) {
  c.execute(
      "INSERT INTO Rutas (Id, Ape, Nom, Ruta) VALUES (1, 'GÓMEZ', 'ANA', 'c:\\tornalw\\datos'), "
      "(2, 'RUIZ', 'LUIS', 'c:\\tornalw\\log'), (3, 'PEÑA', 'EVA', '50% de c:\\x'), (4, 'PENA', 'EVA', '50 de')");
  const QString full = concat({"Ape", "' '", "Nom"});
  struct Case { QString where; Params params; QString expected; } cases[] = {
      {"Ruta LIKE 'c:\\tornalw\\%'", {}, "1,2"},
      {"Ruta LIKE ?", {"C:\\TORNALW\\D%"}, "1"},
      {"Ruta NOT LIKE 'c:\\tornalw\\%' AND Id < 4", {}, "3"},
      {full + " LIKE '%gómez an%'", {}, "1"},
      {full + " LIKE ?", {"%gomez%"}, ""},
      {full + " LIKE '%peña%' OR Ruta LIKE 'c:\\tornalw\\l%'", {}, "2,3"},
      {"Ruta LIKE '50!%%' ESCAPE '!'", {}, "3"},
      {"(CASE WHEN Ruta LIKE '%\\log' THEN 1 ELSE 0 END) = 1", {}, "2"},
      {"Ruta LIKE " + concat({"'c:\\'", "?"}) + " AND Id > 0", {"tornalw\\d%"}, "1"},
      {"Id LIKE '3%' OR Id NOT LIKE ?", {"%2%"}, "1,3,4"},
  };
  for (const auto& k : cases) {
    const QStringList got = column("SELECT Id FROM Rutas WHERE " + k.where + " ORDER BY Id", k.params);
    EXPECT_EQ(got.join(','), k.expected) << k.where.toStdString();
  }
}

// An empty text reads as an empty text, not as a null, and a null of each
// kind as a null.
TEST_F(DataLayerEdgeTest, EmptyTextIsNotNull) {
  c.execute("CREATE TABLE Vacios (Id INT, T NVARCHAR(10), N INT, F FLOAT)");
  c.execute("INSERT INTO Vacios (Id, T, N, F) VALUES (1, '', 0, 0)");
  c.execute("INSERT INTO Vacios (Id) VALUES (2)");
  auto rs = c.query("SELECT T, N, F FROM Vacios ORDER BY Id");
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(rs->value(i).isNull()) << i;
  EXPECT_EQ(rs->value(0).toString(), QString(""));
  rs->moveNext();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(rs->value(i).isNull()) << i;
}

// The server's functions give null for a null argument, as the server did,
// except ISNUMERIC (0) and ISNULL.
TEST_F(DataLayerEdgeTest, ServerFunctionsOnNulls) {
  c.execute("CREATE TABLE Nulos (Id INT, T NVARCHAR(10), N INT, F DATETIME)");
  c.execute("INSERT INTO Nulos (Id) VALUES (1)");
  const QStringList nulls = {"LEN(T)", "LEFT(T, 2)", "RIGHT(T, 2)", "LEFT('abc', N)", "SPACE(N)", "REPLICATE(T, 2)",
                             "REPLICATE('a', N)", "CHARINDEX(T, 'abc')", "CHARINDEX('a', T)", "YEAR(F)", "MONTH(F)",
                             "DAY(F)", "UPPER(T)", "LOWER(T)", "LEN(N)", concat({"T", "'x'"})};
  for (const QString& e : nulls)
    EXPECT_TRUE(c.query("SELECT " + e + " AS v FROM Nulos")->value("v").isNull()) << e.toStdString();
  auto rs = c.query("SELECT ISNUMERIC(T) AS a, ISNUMERIC(N) AS b, ISNULL(T, 'x') AS d, "
                    "(CASE WHEN T LIKE '%' THEN 1 ELSE 0 END) AS e FROM Nulos");
  EXPECT_EQ(rs->value("a").toInt(), 0);
  EXPECT_EQ(rs->value("b").toInt(), 0);
  EXPECT_EQ(rs->value("d").toString(), "x");
  EXPECT_EQ(rs->value("e").toInt(), 0);
}

// A computed text (the full name of a person) sorts as a column does: no
// letter case, accents next to their letter, "ñ" after "n".
TEST_F(DataLayerEdgeTest, ComputedTextsSortLikeColumns) {
  c.execute(
      "INSERT INTO Rutas (Id, Ape, Nom) VALUES (1, 'muñoz', 'a'), (2, 'MUOZ', 'A'), (3, 'Munoz', 'A'), "
      "(4, 'ÁLVAREZ', 'a'), (5, 'alvarez', 'A'), (6, 'Zapata', 'a')");
  const QString full = concat({"Ape", "' '", "Nom"});
  EXPECT_EQ(column("SELECT Id FROM Rutas ORDER BY Ape, Id").join(','), "5,4,3,1,2,6");
  EXPECT_EQ(column("SELECT Id FROM Rutas ORDER BY " + full + ", Id").join(','), "5,4,3,1,2,6");
  // and compares as a column does
  EXPECT_EQ(column("SELECT Id FROM Rutas WHERE " + full + " = 'MUÑOZ A'").join(','), "1");
  EXPECT_EQ(column("SELECT count(DISTINCT " + concat({"Nom", "''"}) + ") FROM Rutas").join(','), "1");
  EXPECT_EQ(column("SELECT Id FROM Rutas WHERE ISNULL(Ape, '') = 'zapata'").join(','), "6");
  EXPECT_EQ(column("SELECT Id, " + full + " AS n FROM Rutas ORDER BY n DESC, Id").join(','), "6,2,1,3,4,5");
  EXPECT_EQ(column("SELECT Id, " + full + " AS n FROM Rutas ORDER BY 2, 1").join(','), "5,4,3,1,2,6");
}

// Two columns compare with no letter case, trailing blanks not counted, plain
// and accented texts alike.
TEST_F(DataLayerEdgeTest, TextColumnsCompareWithoutCaseNorTrailingBlanks) {
  const struct {
    const char* a;
    const char* b;
    int esperado;
  } casos[] = {
      {"abc", "ABC", 0},      {"abc  ", "abc", 0},     {"abc", "abc ", 0},       {"abd", "abc", 1},
      {"ab", "abc", -1},      {"Zona 1", "zona 10", -1}, {"Zona 2", "zona 10", 1}, {"", "a", -1},
      {"", "  ", 0},          {"Cliente 007", "cliente 007", 0}, {"ábc", "abd", -1}, {"Ñu", "Nz", 1},
      {"muñoz", "MUNOZ", 1},  {"Álvarez", "alvarez b", -1},
  };
  int id = 0;
  for (const auto& k : casos)
    c.execute("INSERT INTO Rutas (Id, Ape, Nom) VALUES (?, ?, ?)", {++id, QString(k.a), QString(k.b)});
  QStringList esperado;
  for (const auto& k : casos) esperado << QString::number(k.esperado);
  EXPECT_EQ(column("SELECT CASE WHEN Ape < Nom THEN -1 WHEN Ape = Nom THEN 0 ELSE 1 END FROM Rutas ORDER BY Id"),
            esperado);
}

// A bound number compared with a column of another numeric type gives the
// server's answer instead of an error or a near miss.
TEST_F(DataLayerEdgeTest, BoundNumbersCompareWithNumberColumns) {
  c.execute("INSERT INTO Rutas (Id, Imp, Cant) VALUES (1, 0.1, 0.1), (2, 2.5, 2.5), (3, 1234.56, 3)");
  struct Case { QString where; QVariant value; QString expected; } cases[] = {
      {"Imp = ?", 0.1, "1"},
      {"Imp = ?", 1234.56, "3"},
      {"Cant = ?", 0.1, "1"},
      {"Id = ?", 2.5, ""},
      {"Id < ?", 2.5, "1,2"},
      {"Id = ?", 3.0, "3"},
      {"Id = ?", 3, "3"},
      {"Cant > ?", 2, "2,3"},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(column("SELECT Id FROM Rutas WHERE " + k.where + " ORDER BY Id", {k.value}).join(','), k.expected)
        << k.where.toStdString() << " " << k.value.toString().toStdString();
  }
  // A number bound into a text column is written as its text.
  c.execute("UPDATE Rutas SET Ruta = ? WHERE Id = ?", {2.5, 2});
  EXPECT_EQ(column("SELECT Ruta FROM Rutas WHERE Id = 2"), QStringList{"2.5"});
}

// Binary data and times written without seconds come back as stored; a
// prepared statement whose connection has closed refuses to run.
TEST_F(DataLayerEdgeTest, BinaryDataTimesAndPreparedStatementsAfterClose) {
  c.execute("CREATE TABLE Docs (Id INT, Datos IMAGE, Hora DATETIME)");
  QByteArray bytes;
  for (int i = 0; i < 256; ++i) bytes.append(char(i));
  c.execute("INSERT INTO Docs (Id, Datos, Hora) VALUES (1, ?, '2021-03-09 10:20')", {bytes});
  auto rs = c.query("SELECT Datos, Hora FROM Docs");
  EXPECT_EQ(rs->value("Datos").toByteArray(), bytes);
  EXPECT_EQ(rs->value("Hora").toDateTime(), QDateTime(QDate(2021, 3, 9), QTime(10, 20)));

  // The server's date conversions: day counts from 01/01/1900 (0 is the
  // empty date) and texts read day first.
  c.execute("INSERT INTO Docs (Id, Hora) VALUES (5, " + dateLiteral(emptyDate()) + ")");
  auto conv = c.query(
      "SELECT Id, DAY(CAST('05/03/2021' AS DATETIME)) AS d, MONTH(CAST('05/03/2021 10:20' AS SMALLDATETIME)) AS m, "
      "YEAR(CAST(0 AS SMALLDATETIME)) AS y0, DAY(CAST(31 AS DATETIME)) AS d31, YEAR(CAST(Hora AS DATETIME)) AS yh "
      "FROM Docs WHERE Hora = CAST(0 AS SMALLDATETIME)");
  ASSERT_EQ(conv->recordCount(), 1);
  EXPECT_EQ(conv->value("Id").toInt(), 5);
  EXPECT_EQ(conv->value("d").toInt(), 5);
  EXPECT_EQ(conv->value("m").toInt(), 3);
  EXPECT_EQ(conv->value("y0").toInt(), 1900);
  EXPECT_EQ(conv->value("d31").toInt(), 1);
  EXPECT_EQ(conv->value("yh").toInt(), 1900);
  c.execute("DELETE FROM Docs WHERE Id = 5");

  auto batch = std::make_unique<Connection::Batch>(c.prepare("INSERT INTO Docs (Id) VALUES (?)"));
  batch->run({2});
  c.close();
  EXPECT_THROW(batch->run({3}), Error);
  batch.reset();
  c.open(cadena);
  EXPECT_EQ(c.query("SELECT count(*) FROM Docs")->value(0).toInt(), 2);
}

// A pooled connection that the server dropped is opened again for the next
// call instead of failing from then on.
TEST_F(DataLayerEdgeTest, PooledConnectionRecoversFromAServerDrop) {
  if (!server.isPostgres()) GTEST_SKIP() << "server engine only";
  Connection& p = pooled(cadena);
  const int pid = p.query("SELECT pg_backend_pid()")->value(0).toInt();
  // the server's side drops it (a workstation's own connection acts as the
  // office's group, which may not end another login's connection)
  PGconn* admin = PQconnectdb(qEnvironmentVariable("MORVAN_TEST_PG").toUtf8().constData());
  PGresult* r = PQexec(admin, QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid).toUtf8().constData());
  EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
  PQclear(r);
  PQfinish(admin);
  try {
    pooled(cadena).query("SELECT 1");
  } catch (const Error&) {
    // the call that meets the dropped connection may fail
  }
  EXPECT_EQ(pooled(cadena).query("SELECT 7")->value(0).toInt(), 7);
}

namespace {
// The server ends the session `pid` (as a restart or an administrator does).
void terminaSesion(int pid, const QString& servidor = qEnvironmentVariable("MORVAN_TEST_PG")) {
  PGconn* admin = PQconnectdb(servidor.toUtf8().constData());
  PGresult* r = PQexec(admin, QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid).toUtf8().constData());
  EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
  PQclear(r);
  PQfinish(admin);
}
}  // namespace

// The server ends a connection's session inside a unit of work, at a
// statement, at a queued write or at the commit: the error says the
// connection was lost and nothing of the step was stored; nothing more of
// the unit runs (its later statements refused the same way, none in a
// session of its own); once the unit is rolled back, the next statement
// opens a new session through the same string and works.
TEST_F(DataLayerEdgeTest, ALostSessionIsSaidAndTheNextActionOpensANewOne) {
  if (!server.isPostgres()) GTEST_SKIP() << "server engine only";
  enum class Donde { Sentencia, Cola, Confirmacion };
  for (const Donde donde : {Donde::Sentencia, Donde::Cola, Donde::Confirmacion}) {
    SCOPED_TRACE(int(donde));
    const int pid = c.query("SELECT pg_backend_pid()")->value(0).toInt();
    bool perdida = false;
    try {
      Transaction t(c);
      c.execute("INSERT INTO Rutas (Id) VALUES (1)");
      terminaSesion(pid);
      if (donde == Donde::Sentencia) c.query("SELECT count(*) FROM Rutas");
      if (donde == Donde::Cola) {
        try {
          c.execute("INSERT INTO Rutas (Id) VALUES (2)").rows();
        } catch (const Error& e) {
          EXPECT_EQ(e.reason(), Error::Reason::ConnectionLost) << e.description().toStdString();
        }
        // What follows in the unit is refused too, never run on its own.
        c.execute("INSERT INTO Rutas (Id) VALUES (3)").rows();
      }
      t.commit();
    } catch (const Error& e) {
      perdida = e.reason() == Error::Reason::ConnectionLost;
      EXPECT_TRUE(perdida) << e.description().toStdString();
      EXPECT_EQ(UserText(e), QString::fromUtf8("Se ha perdido la conexión con el servidor de la base de datos: no se "
                                               "ha guardado nada del paso interrumpido. La próxima operación abrirá "
                                               "una conexión nueva."));
    }
    EXPECT_TRUE(perdida);
    EXPECT_EQ(c.query("SELECT count(*) FROM Rutas")->value(0).toInt(), 0);
    EXPECT_NE(c.query("SELECT pg_backend_pid()")->value(0).toInt(), pid);
    c.execute("INSERT INTO Rutas (Id) VALUES (4)");
    EXPECT_EQ(c.query("SELECT count(*) FROM Rutas")->value(0).toInt(), 1);
    c.execute("DELETE FROM Rutas");
  }
}

namespace {
// Whether the server still has the session `pid` (read on `otra`).
bool sesionViva(Connection& otra, int pid) {
  return otra.query("SELECT count(*) FROM pg_stat_activity WHERE pid = ?", {pid})->value(0).toInt() > 0;
}
// Waits (without turning the event loop: a run lock may be held) until the
// server has ended the session `pid`: whether it did within ten seconds.
bool terminada(Connection& otra, int pid) {
  QElapsedTimer reloj;
  reloj.start();
  while (sesionViva(otra, pid) && reloj.elapsed() < 10000) QThread::msleep(5);
  return !sesionViva(otra, pid);
}
// Whether another workstation (`otra`) could take the lock `clave` now
// (given back at once).
bool libreParaOtro(Connection& otra, const QString& clave) {
  const bool libre = otra.query("SELECT pg_try_advisory_lock(hashtext(?))", {clave})->value(0).toBool();
  if (libre) otra.query("SELECT pg_advisory_unlock(hashtext(?))", {clave});
  return libre;
}
const QString kPerdidaServidor = QString::fromUtf8(
    "Se ha perdido la conexión con el servidor de la base de datos: no se ha guardado nada del paso interrumpido. "
    "La próxima operación abrirá una conexión nueva.");
}  // namespace

// The server ends the session of a connection that holds a run lock: the
// new session takes the lock again before anything else, and no other
// workstation gets it; where another one took it meanwhile, the run is
// told and nothing of it runs (its write refused) until the run lets its
// lock go.
TEST_F(DataLayerEdgeTest, ARunLockIsTakenAgainWithTheNewSessionOrTheRunStops) {
  if (!server.isPostgres()) GTEST_SKIP() << "server engine only";
  Connection otra(cadena);
  const QString clave = "run.tnemp1.firma";
  for (const bool tomadaEntretanto : {false, true}) {
    SCOPED_TRACE(tomadaEntretanto);
    {
      RunLock run(c, "Firma");
      ASSERT_FALSE(libreParaOtro(otra, clave));
      const int pid = c.query("SELECT pg_backend_pid()")->value(0).toInt();
      terminaSesion(pid);
      ASSERT_TRUE(terminada(otra, pid));
      if (tomadaEntretanto) {
        ASSERT_TRUE(otra.query("SELECT pg_try_advisory_lock(hashtext(?))", {clave})->value(0).toBool());
      }
      for (int vez = 0; vez < 2; ++vez) {
        try {
          c.execute("INSERT INTO Rutas (Id) VALUES (1)");
          EXPECT_FALSE(tomadaEntretanto) << "the run went on without its lock";
        } catch (const Error& e) {
          EXPECT_TRUE(tomadaEntretanto) << e.description().toStdString();
          EXPECT_EQ(UserText(e), QString::fromUtf8("Se ha perdido la conexión con el servidor de la base de datos y, "
                                                   "mientras tanto, otro puesto ha empezado el mismo proceso (Firma) "
                                                   "en TnEmp1: este se detiene aquí, sin grabar nada más. Repita la "
                                                   "operación cuando el otro termine."));
        }
      }
      if (!tomadaEntretanto) {
        EXPECT_FALSE(libreParaOtro(otra, clave));
        EXPECT_EQ(c.sessionLocks(), QStringList{clave});
      } else {
        EXPECT_EQ(c.lostSessionLocks(), QStringList{clave});
      }
    }
    if (tomadaEntretanto) otra.query("SELECT pg_advisory_unlock(hashtext(?))", {clave});
    // The run over, the connection works again and holds nothing.
    EXPECT_TRUE(libreParaOtro(otra, clave));
    EXPECT_EQ(c.query("SELECT count(*) FROM Rutas")->value(0).toInt(), tomadaEntretanto ? 0 : 2);
    c.execute("DELETE FROM Rutas");
  }
}

// Another computer of the office (DataLayerEdgeTest.AKeyAnotherComputerTookInTheGapIsLostToItsHolder
// starts it): takes a key alone and gives it back, as a run of the same
// process that ends, or a company taken to be removed.
TEST(OtroPuestoClave, LaTomaSolaYLaDevuelve) {
  const QString cadena = qEnvironmentVariable("MORVAN_CLAVE_CADENA");
  if (cadena.isEmpty()) GTEST_SKIP() << "only run by another computer of a test";
  Connection c(cadena);
  const QString clave = qEnvironmentVariable("MORVAN_CLAVE");
  if (clave.startsWith("run.")) {
    RunLock run(c, "Firma");
    c.query("SELECT 1");
  } else {
    Transaction t(c);
    ASSERT_TRUE(c.takeAloneInTransaction(clave));
    t.commit();
  }
}

// The server ends the session of a connection that holds a key across
// actions, and before its new session is there another computer takes the
// key alone and gives it back (the same run, ended; a company removed): the
// server had let the key go, but the new session finds the other's take,
// counts the key lost and gives it back; every statement of the holder is
// refused with its text, nothing written, until it lets the key go.
TEST_F(DataLayerEdgeTest, AKeyAnotherComputerTookInTheGapIsLostToItsHolder) {
  if (!server.isPostgres()) GTEST_SKIP() << "server engine only";
  if (!otro_equipo::Disponible()) GTEST_SKIP() << "this machine cannot make another computer";
  Connection otra(cadena);
  const QString textoMarca = QString::fromUtf8("La empresa se ha tomado en otro puesto.");
  const QString textoProceso = QString::fromUtf8(
      "Se ha perdido la conexión con el servidor de la base de datos y, mientras tanto, otro puesto ha empezado el "
      "mismo proceso (Firma) en TnEmp1: este se detiene aquí, sin grabar nada más. Repita la operación cuando el "
      "otro termine.");
  struct Caso {
    QString clave;
    bool compartida;  // the mark of a company open here; else a run lock
    QString texto;
  } const casos[] = {{"run.tnemp1.firma", false, textoProceso}, {"prueba.empresa.tnemp1", true, textoMarca}};
  QTemporaryDir dir;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.clave.toStdString());
    {
      std::optional<RunLock> run;
      if (caso.compartida)
        c.holdSessionLock(caso.clave, true, caso.texto, {});
      else
        run.emplace(c, "Firma");
      const int pid = c.query("SELECT pg_backend_pid()")->value(0).toInt();
      terminaSesion(pid);
      ASSERT_TRUE(terminada(otra, pid));
      // This program does not turn its event loop meanwhile: the key stays free.
      otro_equipo::Equipo b;
      b.nombre = "PUESTO-B";
      b.raiz = dir.filePath("b");
      b.MaquinaPropia(dir.filePath("maquina-b"));
      qputenv("MORVAN_CLAVE_CADENA", cadena.toUtf8());
      qputenv("MORVAN_CLAVE", caso.clave.toUtf8());
      auto p = b.Arranca(QCoreApplication::applicationFilePath(), {"--gtest_filter=OtroPuestoClave.*"});
      qunsetenv("MORVAN_CLAVE_CADENA");
      qunsetenv("MORVAN_CLAVE");
      ASSERT_TRUE(p);
      const otro_equipo::Resultado r = otro_equipo::Termina(*p);
      ASSERT_EQ(r.codigo, 0) << r.salida.toStdString() << r.errores.toStdString();
      ASSERT_TRUE(r.salida.contains("[       OK ] OtroPuestoClave")) << r.salida.toStdString();
      for (int vez = 0; vez < 2; ++vez) {
        try {
          c.execute("INSERT INTO Rutas (Id) VALUES (1)");
          ADD_FAILURE() << "written after another computer took the key";
        } catch (const Error& e) {
          EXPECT_EQ(UserText(e), caso.texto) << e.description().toStdString();
        }
      }
      EXPECT_EQ(c.lostSessionLocks(), QStringList{caso.clave});
      EXPECT_TRUE(libreParaOtro(otra, caso.clave));
      if (caso.compartida) c.releaseSessionLock(caso.clave);
    }
    EXPECT_EQ(c.query("SELECT count(*) FROM Rutas")->value(0).toInt(), 0);
    EXPECT_TRUE(c.sessionLocks().isEmpty());
  }
}

// A connection that keeps a lock while the program waits between actions
// (the mark of a company open here) gets it back within a second of a
// session the server ended, with no action of the user's: another
// workstation finds it held again.
TEST_F(DataLayerEdgeTest, ALockHeldBetweenActionsIsTakenAgainWhileTheProgramWaits) {
  if (!server.isPostgres()) GTEST_SKIP() << "server engine only";
  Connection otra(cadena);
  const QString clave = "prueba.empresa.tnemp1";
  c.holdSessionLock(clave, true, QStringLiteral("perdida"), {});
  ASSERT_FALSE(libreParaOtro(otra, clave));
  const int pid = c.query("SELECT pg_backend_pid()")->value(0).toInt();
  terminaSesion(pid);
  ASSERT_TRUE(terminada(otra, pid));
  EXPECT_TRUE(esperaHasta([&] { return !libreParaOtro(otra, clave); }, 10000));
  EXPECT_NE(c.query("SELECT pg_backend_pid()")->value(0).toInt(), pid);
  c.releaseSessionLock(clave);
  EXPECT_TRUE(libreParaOtro(otra, clave));
}

// A hold with a record on the server (a company open here) given back while
// a unit of work is open on its connection, or its connection closed then:
// the record goes with the lock, whether the unit is committed, undone or
// cut by the close; while the unit is open both stay.
TEST_F(DataLayerEdgeTest, AHoldGivenBackWithAUnitOpenTakesItsRecordWithIt) {
  if (!server.isPostgres()) GTEST_SKIP() << "server engine only";
  c.execute("CREATE TABLE Marcas (Clave NVARCHAR(40))");
  Connection otra(cadena);
  const QString clave = "prueba.empresa.tnemp1";
  const Connection::SessionRecord fila{{"INSERT INTO Marcas (Clave) VALUES (?)", {clave}},
                                       {"SELECT 1 FROM Marcas WHERE Clave = ?", {clave}},
                                       {"DELETE FROM Marcas WHERE Clave = ?", {clave}}};
  const auto marcas = [&] { return otra.query("SELECT count(*) FROM Marcas")->value(0).toInt(); };
  enum class Fin { Confirma, Deshace, Cierra };
  for (const Fin fin : {Fin::Confirma, Fin::Deshace, Fin::Cierra}) {
    SCOPED_TRACE(int(fin));
    if (!c.isOpen()) c.open(cadena);
    c.execute("DELETE FROM Rutas");
    c.holdSessionLock(clave, true, QStringLiteral("perdida"), fila);
    ASSERT_EQ(marcas(), 1);
    {
      Transaction t(c);
      c.execute("INSERT INTO Rutas (Id) VALUES (1)");
      if (fin == Fin::Cierra) {
        c.close();
      } else {
        c.releaseSessionLock(clave);
        EXPECT_EQ(marcas(), 1);
        EXPECT_FALSE(libreParaOtro(otra, clave));
        if (fin == Fin::Confirma) t.commit();
        else t.rollback();
        EXPECT_TRUE(c.sessionLocks().isEmpty());
      }
    }
    EXPECT_EQ(marcas(), 0);
    EXPECT_TRUE(libreParaOtro(otra, clave));
    EXPECT_EQ(otra.query("SELECT count(*) FROM Rutas")->value(0).toInt(), fin == Fin::Confirma ? 1 : 0);
  }
}

// The office's server stopped and started again: while it is down every
// statement of the connection (its own, a pooled one) is refused as the
// lost server, again and again, never as a closed connection nor in the
// engine's words; once it is up, the next statement works, with the locks
// the connection held taken again.
TEST_F(DataLayerEdgeTest, EveryConnectionComesBackAfterTheServerStopsAndStartsAgain) {
  if (!server.isPostgres()) GTEST_SKIP() << "server engine only";
  servidor_propio::Servidor propio;
  if (!propio.Disponible()) GTEST_SKIP() << "no server of the test's own";
  Connection("Initial Catalog=;Data Source=" + propio.Fuente()).createCatalog("TnEmp1");
  const QString cadenaPropia = "Initial Catalog=TnEmp1;Data Source=" + propio.Fuente();
  Connection propia(cadenaPropia);
  propia.execute("CREATE TABLE Rutas (Id INT)");
  Connection& compartida = pooled(cadenaPropia);
  {
    RunLock run(propia, "Firma");
    compartida.holdSessionLock("prueba.marca", true, QStringLiteral("perdida"), {});
    propio.Para();
    for (Connection* con : {&propia, &compartida})
      for (int vez = 0; vez < 3; ++vez) {
        SCOPED_TRACE(vez);
        try {
          con->execute("INSERT INTO Rutas (Id) VALUES (1)");
          ADD_FAILURE() << "written with the server down";
        } catch (const Error& e) {
          EXPECT_EQ(e.reason(), Error::Reason::ConnectionLost) << e.description().toStdString();
          EXPECT_EQ(UserText(e), kPerdidaServidor);
        }
        EXPECT_TRUE(con->isOpen());
      }
    // The pool hands out the same connection, still coming back.
    EXPECT_EQ(&pooled(cadenaPropia), &compartida);
    keepSessionLocks();  // the program's timer while it waits: nothing thrown
    propio.Arranca();
    propia.execute("INSERT INTO Rutas (Id) VALUES (2)");
    EXPECT_EQ(pooled(cadenaPropia).query("SELECT count(*) FROM Rutas")->value(0).toInt(), 1);
    EXPECT_EQ(propia.sessionLocks(), QStringList{"run.tnemp1.firma"});
    EXPECT_EQ(compartida.sessionLocks(), QStringList{"prueba.marca"});
    Connection otra(cadenaPropia);
    EXPECT_FALSE(libreParaOtro(otra, "run.tnemp1.firma"));
    EXPECT_FALSE(libreParaOtro(otra, "prueba.marca"));
  }
  compartida.releaseSessionLock("prueba.marca");
  clearPool();
}

// A connection holds a key while the program waits; the server ends its
// session and then takes connections without answering them (its main
// process stopped, as a server behind a cut network): the new session is
// tried on a thread of its own, so the event loop keeps turning with no
// pause of the connection time-out; an action meanwhile is told the lost
// server in Spanish; once the server answers, the key is held again without
// an action of the user's.
TEST_F(DataLayerEdgeTest, TheEventLoopKeepsTurningWhileTheServerDoesNotAnswer) {
  if (!server.isPostgres()) GTEST_SKIP() << "server engine only";
  servidor_propio::Servidor propio;
  if (!propio.Disponible()) GTEST_SKIP() << "no server of the test's own";
  const QString cadenaPropia = "Initial Catalog=;Connect Timeout=4;Data Source=" + propio.Fuente();
  Connection propia(cadenaPropia), otra(cadenaPropia);
  propia.holdSessionLock("prueba.marca", true, QStringLiteral("perdida"), {});
  const int pid = propia.query("SELECT pg_backend_pid()")->value(0).toInt();
  // The server's main process: the parent of every session's.
  QFile estado(QStringLiteral("/proc/%1/stat").arg(pid));
  ASSERT_TRUE(estado.open(QIODevice::ReadOnly));
  const pid_t principal = pid_t(estado.readAll().split(')').value(1).trimmed().split(' ').value(1).toInt());
  ASSERT_GT(principal, 1);
  terminaSesion(pid, propio.Conninfo());
  ASSERT_TRUE(terminada(otra, pid));
  ASSERT_EQ(::kill(principal, SIGSTOP), 0);
  struct Reanuda {
    pid_t p;
    ~Reanuda() { ::kill(p, SIGCONT); }
  } reanuda{principal};
  // The loop's turns, timed: the longest pause between two of them.
  QElapsedTimer reloj;
  reloj.start();
  qint64 ultima = 0, pausa = 0;
  int vueltas = 0;
  QTimer latido;
  QObject::connect(&latido, &QTimer::timeout, [&] {
    pausa = qMax(pausa, reloj.elapsed() - ultima);
    ultima = reloj.elapsed();
    ++vueltas;
  });
  latido.start(20);
  // Over twice the connection time-out, with the timer of the kept locks
  // trying a new session meanwhile.
  ASSERT_TRUE(esperaHasta([&] { return reloj.elapsed() > 9000 && vueltas > 0; }, 30000));
  EXPECT_LT(pausa, 2000) << "the event loop stopped while a new session was tried";
  try {
    propia.query("SELECT 1");
    ADD_FAILURE() << "answered by a server that does not answer";
  } catch (const Error& e) {
    EXPECT_EQ(e.reason(), Error::Reason::ConnectionLost) << e.description().toStdString();
    EXPECT_EQ(UserText(e), kPerdidaServidor);
  }
  ASSERT_EQ(::kill(principal, SIGCONT), 0);
  EXPECT_TRUE(esperaHasta([&] { return !libreParaOtro(otra, "prueba.marca"); }, 20000));
  EXPECT_EQ(propia.sessionLocks(), QStringList{"prueba.marca"});
  EXPECT_EQ(propia.query("SELECT 1")->value(0).toInt(), 1);
  propia.releaseSessionLock("prueba.marca");
}

// Run as a program of its own by the test below: it holds a key on that
// test's server through a connection that lives to the program's end (as
// the program's own do), has its session ended and the server's main
// process stopped, lets the timer of kept locks start a new session, and
// ends while that session is still being opened.
TEST(ProgramaQueTermina, MientrasSeAbreUnaSesionNueva) {
  const QString cadena = qEnvironmentVariable("MORVAN_TERMINA_CADENA");
  if (cadena.isEmpty()) GTEST_SKIP() << "only run by TheProgramEndsCleanlyWhileANewSessionIsStillBeingOpened";
  static Connection c(cadena);
  c.holdSessionLock("prueba.marca", true, QStringLiteral("perdida"), {});
  const int pid = c.query("SELECT pg_backend_pid()")->value(0).toInt();
  QFile estado(QStringLiteral("/proc/%1/stat").arg(pid));
  ASSERT_TRUE(estado.open(QIODevice::ReadOnly));
  const QByteArray principal = estado.readAll().split(')').value(1).trimmed().split(' ').value(1);
  ASSERT_GT(principal.toInt(), 1);
  {
    QFile f(qEnvironmentVariable("MORVAN_TERMINA_LISTO"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(principal);
  }
  {
    Connection otra(cadena);
    terminaSesion(pid, qEnvironmentVariable("MORVAN_TERMINA_ADMIN"));
    ASSERT_TRUE(terminada(otra, pid));
  }
  ASSERT_EQ(::kill(pid_t(principal.toInt()), SIGSTOP), 0);
  const auto hilos = [] { return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(); };
  const qsizetype antes = hilos();
  keepSessionLocks();  // the timer's turn: the new session tried on a thread of its own
  EXPECT_GT(hilos(), antes);
}

// A program ends while a new session for a lock it kept is still being
// opened against a server that does not answer: its end waits for that
// attempt (at most the connection time-out) instead of leaving it to run
// on over what the program frees as it ends, and the program ends cleanly.
TEST_F(DataLayerEdgeTest, TheProgramEndsCleanlyWhileANewSessionIsStillBeingOpened) {
  if (!server.isPostgres()) GTEST_SKIP() << "server engine only";
  servidor_propio::Servidor propio;
  if (!propio.Disponible()) GTEST_SKIP() << "no server of the test's own";
  QTemporaryDir dir;
  const QString listo = dir.filePath("principal");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("MORVAN_TERMINA_CADENA", "Initial Catalog=;Connect Timeout=4;Data Source=" + propio.Fuente());
  env.insert("MORVAN_TERMINA_ADMIN", propio.Conninfo());
  env.insert("MORVAN_TERMINA_LISTO", listo);
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ProgramaQueTermina.*"});
  const bool acabo = p.waitForFinished(60000);
  QFile f(listo);
  if (f.open(QIODevice::ReadOnly) && f.readAll().toInt() > 1) {
    f.seek(0);
    ::kill(pid_t(f.readAll().toInt()), SIGCONT);
  }
  if (!acabo) p.kill();
  ASSERT_TRUE(acabo);
  const QByteArray salida = p.readAll();
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << salida.toStdString();
  EXPECT_EQ(p.exitCode(), 0) << salida.toStdString();
  EXPECT_TRUE(salida.contains("[  PASSED  ] 1 test")) << salida.toStdString();
  // The attempt's failure, in the log, came after the tests ended: the
  // program was there until the attempt ended.
  EXPECT_GT(salida.indexOf("morvan: ", salida.indexOf("[  PASSED  ] 1 test")), 0) << salida.toStdString();
}

// Each call on a connection string stands alone: a transaction an earlier
// call left open (a script that stopped half-way) does not swallow the next
// call's work.
TEST_F(DataLayerEdgeTest, PooledCallsDoNotInheritAnOpenTransaction) {
  pooled(cadena).execute("BEGIN");
  EXPECT_THROW(pooled(cadena).execute("INSERT INTO NoHay VALUES (1)"), Error);
  pooled(cadena).execute("INSERT INTO Rutas (Id) VALUES (1)");
  EXPECT_EQ(c.query("SELECT count(*) FROM Rutas")->value(0).toInt(), 1);
}

// A unit of work open on the pooled connection is its caller's: another call
// is refused and names who opened it, and the unit goes on to commit its
// work.
TEST_F(DataLayerEdgeTest, APooledCallNeverEndsAUnitOfWorkStillOpenOnIt) {
  Connection& p = pooled(cadena);
  {
    Transaction t(p);
    p.execute("INSERT INTO Rutas (Id) VALUES (1)");
    try {
      pooled(cadena);
      ADD_FAILURE() << "the open unit was handed on";
    } catch (const Error& e) {
      EXPECT_TRUE(e.description().startsWith("Error interno")) << e.description().toStdString();
      EXPECT_TRUE(e.description().contains("DataLayerEdgeTest.cpp")) << e.description().toStdString();
    }
    ASSERT_TRUE(p.inTransaction());
    t.commit();
  }
  EXPECT_EQ(c.query("SELECT count(*) FROM Rutas")->value(0).toInt(), 1);
  // Once it has ended, the connection is handed on as before.
  EXPECT_EQ(&pooled(cadena), &p);
}

// While a thread's commits are wrapped (a guarded run's check of its lease),
// a plain write outside any unit of work runs in a unit of its own: a check
// that refuses leaves nothing of it written, one that lets it through stores
// it; a read outside a unit is not wrapped, and the wrapper is told each
// write before it commits.
TEST_F(DataLayerEdgeTest, AWriteOutsideAUnitIsCommittedThroughTheWrapper) {
  struct Case { bool perdida; const char* via; int stored; } cases[] = {
      {true, "execute", 0}, {true, "executeOnce", 0}, {true, "batch", 0},
      {false, "execute", 1}, {false, "executeOnce", 1}, {false, "batch", 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.via) + (k.perdida ? " lost" : " held"));
    c.execute("DELETE FROM Rutas");
    int llamadas = 0;
    const CommitWrapper antes = setCommitWrapper([&](Connection& w, const std::function<void()>& commit) {
      ++llamadas;
      EXPECT_TRUE(w.inTransaction());
      if (k.perdida) throw Error(-1, "guarda perdida");
      commit();
    });
    EXPECT_EQ(c.query("SELECT count(*) FROM Rutas")->value(0).toInt(), 0);
    const QString sql = "INSERT INTO Rutas (Id) VALUES (?)";
    try {
      if (std::string(k.via) == "execute") c.execute(sql, {7});
      else if (std::string(k.via) == "executeOnce") c.executeOnce(sql, {7});
      else c.prepare(sql).run({7});
      EXPECT_FALSE(k.perdida) << "a refused write was told as done";
    } catch (const Error& e) {
      EXPECT_TRUE(k.perdida) << e.description().toStdString();
    }
    setCommitWrapper(antes);
    EXPECT_EQ(llamadas, 1);
    EXPECT_FALSE(c.inTransaction());
    Connection otra(cadena);
    EXPECT_EQ(otra.query("SELECT count(*) FROM Rutas")->value(0).toInt(), k.stored);
  }
}

// Which statements a guarded run puts in an implicit unit is the engine's
// answer, not the first word: a WITH that inserts or updates, a comment
// first, lower case and odd blanks, an INSERT ... RETURNING read as a query
// are refused with nothing written (and stored once let through); a WITH
// that only reads and a parenthesised SELECT are not wrapped. The embedded
// engine refuses some texts itself: nothing is written then either.
TEST_F(DataLayerEdgeTest, EveryStatementThatMayWriteRunsInAnImplicitUnit) {
  const bool sqlite = c.engine() == Engine::SQLite;
  const struct Case {
    const char* sql;
    const char* via;
    bool writes;
    bool sqliteRefuses;
  } cases[] = {
      {"WITH n(v) AS (SELECT 7) INSERT INTO Rutas (Id) SELECT v FROM n", "execute", true, false},
      {"with n as (select 7 as v)\n  update Rutas set Id = (select v from n)", "executeOnce", true, false},
      {"WITH n(v) AS (SELECT CAST(? AS INT)) INSERT INTO Rutas (Id) SELECT v FROM n", "batch", true, false},
      {"WITH n AS (SELECT Id FROM Rutas) SELECT count(*) FROM n", "query", false, false},
      {"/* el lote */ INSERT INTO Rutas (Id) VALUES (7)", "execute", true, false},
      {"-- el lote\nDELETE FROM Rutas", "execute", true, false},
      {"insert\n\tinto   Rutas (Id) values (7)", "execute", true, false},
      {"(SELECT count(*) FROM Rutas)", "query", false, true},
      {"INSERT INTO Rutas (Id) VALUES (7) RETURNING Id", "query", true, false},
      {"INSERT INTO Rutas (Id) VALUES (7) RETURNING Id", "queryOnce", true, false},
      {"INSERT INTO Rutas (Id) VALUES (7) RETURNING Id", "forEachRow", true, false},
      {"WITH d AS (DELETE FROM Rutas RETURNING Id) SELECT count(*) FROM d", "query", true, true},
  };
  auto estado = [&] {
    Connection otra(cadena);
    auto rs = otra.query("SELECT count(*), COALESCE(SUM(Id), 0) FROM Rutas");
    return rs->value(0).toString() + "/" + rs->value(1).toString();
  };
  for (const Case& k : cases) {
    for (const bool perdida : {true, false}) {
      SCOPED_TRACE(std::string(k.sql) + " " + k.via + (perdida ? " lost" : " held"));
      c.execute("DELETE FROM Rutas");
      c.execute("INSERT INTO Rutas (Id) VALUES (1)");
      const QString antes = estado();
      int llamadas = 0;
      const CommitWrapper previa = setCommitWrapper([&](Connection&, const std::function<void()>& commit) {
        ++llamadas;
        if (perdida) throw Error(-1, "guarda perdida");
        commit();
      });
      QString error;
      try {
        const std::string via = k.via;
        if (via == "execute") c.execute(k.sql);
        else if (via == "executeOnce") c.executeOnce(k.sql);
        else if (via == "batch") c.prepare(k.sql).run({7});
        else if (via == "query") c.query(k.sql);
        else if (via == "queryOnce") c.queryOnce(k.sql);
        else c.forEachRow(k.sql, {}, [](const Recordset&) {});
      } catch (const Error& e) {
        error = e.description();
      }
      setCommitWrapper(previa);
      EXPECT_FALSE(c.inTransaction());
      if (sqlite && k.sqliteRefuses) {
        EXPECT_FALSE(error.isEmpty());
        EXPECT_NE(error.toStdString(), "guarda perdida");
        EXPECT_EQ(llamadas, 0);
        EXPECT_EQ(estado(), antes);
        continue;
      }
      EXPECT_EQ(llamadas, k.writes ? 1 : 0);
      EXPECT_EQ(error.toStdString(), k.writes && perdida ? "guarda perdida" : "");
      if (k.writes && !perdida) EXPECT_NE(estado(), antes);
      else EXPECT_EQ(estado(), antes);
    }
  }
}

// Units of work nest as savepoints: one undone keeps the caller's work and
// the units around it, and a run that opens one unit after another reuses
// the savepoint of its depth instead of naming a new one each time.
TEST_F(DataLayerEdgeTest, NestedUnitsUndoOnlyTheirOwnWorkAndReuseTheirNames) {
  QStringList puntos;
  setStatementObserver(
      [&](const QString&, const QString& sql, const Params&) {
        if (sql.contains("SAVEPOINT")) puntos << sql;
      },
      true);
  {
    Transaction t(c);
    for (int doc = 1; doc <= 3; ++doc) {
      NestedTransaction unidad(c);
      c.execute("INSERT INTO Rutas (Id) VALUES (?)", {doc});
      {
        NestedTransaction linea(c);
        c.execute("INSERT INTO Rutas (Id) VALUES (?)", {doc * 10});
        if (doc != 2) linea.commit();  // the second document's line goes
      }
      if (doc != 3) unidad.commit();  // the whole third document goes
    }
    t.commit();
  }
  setStatementObserver({});
  EXPECT_EQ(column("SELECT Id FROM Rutas ORDER BY Id"), QStringList({"1", "2", "10"}));
  EXPECT_EQ(QSet<QString>(puntos.begin(), puntos.end()),
            QSet<QString>({"SAVEPOINT morvan_unidad_1", "SAVEPOINT morvan_unidad_2",
                           "RELEASE SAVEPOINT morvan_unidad_1", "RELEASE SAVEPOINT morvan_unidad_2",
                           "ROLLBACK TO SAVEPOINT morvan_unidad_1", "ROLLBACK TO SAVEPOINT morvan_unidad_2"}));
  // An outer unit that ends before the inner one: the unit opened after it
  // takes a name of its own, not the inner one's, which is still open.
  puntos.clear();
  setStatementObserver(
      [&](const QString&, const QString& sql, const Params&) {
        if (sql.startsWith("SAVEPOINT")) puntos << sql;
      },
      true);
  {
    Transaction t(c);
    auto exterior = std::make_unique<NestedTransaction>(c);
    NestedTransaction interior(c);
    exterior->commit();
    exterior.reset();
    NestedTransaction siguiente(c);
    t.rollback();
  }
  setStatementObserver({});
  EXPECT_EQ(puntos, QStringList({"SAVEPOINT morvan_unidad_1", "SAVEPOINT morvan_unidad_2",
                                 "SAVEPOINT morvan_unidad_3"}));
  for (const QString& mal : {QString(), QString("1uno"), QString("uno;DROP TABLE Rutas"), QString(64, 'a')})
    EXPECT_THROW(c.savepoint(mal), Error) << mal.toStdString();
  EXPECT_TRUE(c.tableExists("Rutas"));
}

// A catalog that cannot be made is said in Spanish, naming it and why (the
// user reads it when a company cannot be created): one there already, a file
// the system keeps under its name (a link to nothing) and, on the embedded
// engine, a folder its disk keeps read-only.
TEST_F(DataLayerEdgeTest, ACatalogThatCannotBeMadeIsSaidInSpanish) {
  const auto dice = [&](const QString& nombre) -> QString {
    try {
      c.createCatalog(nombre);
    } catch (const Error& e) {
      return UserText(e);
    }
    return {};
  };
  EXPECT_TRUE(dice("TnEmp1").startsWith(QString::fromUtf8("Ya existe la base de datos «TnEmp1»"))) << dice("TnEmp1").toStdString();
  if (c.engine() != Engine::SQLite) return;
  const QString carpeta = server.folder() + "/server";
  ASSERT_TRUE(QFile::link(carpeta + "/nada", carpeta + "/tnemp7.db"));
  const QString enlace = dice("TnEmp7");
  std::printf("[ message  ] %s\n", qPrintable(enlace));
  EXPECT_EQ(enlace, QString::fromUtf8("No se puede crear la base de datos «%1»: ya existe")
                        .arg(QDir::toNativeSeparators(carpeta + "/tnemp7.db")));
  disco_pequeno::Disco disco(1, true);
  if (!disco.montado) return;
  Connection ro;
  ro.open("Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;Initial Catalog=;"
          "Data Source=" + disco.punto);
  QString leida;
  try {
    ro.createCatalog("TnEmp8");
  } catch (const Error& e) {
    leida = UserText(e);
  }
  EXPECT_TRUE(leida.startsWith(QString::fromUtf8("No se puede crear la base de datos «"))) << leida.toStdString();
  EXPECT_TRUE(leida.endsWith(QString::fromUtf8("el disco «%1» es de solo lectura").arg(disco.punto)))
      << leida.toStdString();
  // A disk that runs out while the engine lays the catalog out: said, and
  // no half-made catalog left under its name.
  disco_pequeno::Disco lleno(1);
  lleno.llena(0);
  Connection sinSitio;
  sinSitio.open("Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;Initial Catalog=;"
                "Data Source=" + lleno.punto);
  leida.clear();
  try {
    sinSitio.createCatalog("TnEmp9");
  } catch (const Error& e) {
    leida = UserText(e);
  }
  std::printf("[ message  ] %s\n", qPrintable(leida));
  EXPECT_EQ(leida, QString::fromUtf8("No se puede crear la base de datos «%1»: el disco «%2» está lleno")
                       .arg(lleno.ruta("tnemp9.db"), lleno.punto));
  EXPECT_FALSE(sinSitio.catalogExists("TnEmp9"));
}

// A catalog being made is never found under its name before it is whole:
// another program that finds the name opens a database (it used to find an
// empty file first, take it for a damaged database, and the maker then
// removed it under that program). Made many times while another thread
// reads each name the moment it appears.
TEST_F(DataLayerEdgeTest, ACatalogAppearsUnderItsNameOnlyWhole) {
  if (c.engine() != Engine::SQLite) GTEST_SKIP() << "embedded engine only";
  const QString carpeta = server.folder() + "/server";
  constexpr int kVeces = 60;
  std::atomic<int> hecho{-1};
  QStringList malas;
  std::thread lector([&] {
    for (int i = 0; i < kVeces; ++i) {
      const QString ruta = carpeta + QStringLiteral("/tncarrera%1.db").arg(i);
      while (!QFileInfo::exists(ruta) && hecho.load() < i) std::this_thread::yield();
      if (const QString razon = ficheros::lector::Sqlite()(ruta); !razon.isEmpty()) malas << ruta + ": " + razon;
    }
  });
  QStringList fallidas;
  for (int i = 0; i < kVeces; ++i) {
    try {
      c.createCatalog(QStringLiteral("TnCarrera%1").arg(i));
    } catch (const Error& e) {
      fallidas << UserText(e);
    }
    hecho = i;
  }
  lector.join();
  EXPECT_TRUE(fallidas.isEmpty()) << fallidas.join('\n').toStdString();
  EXPECT_TRUE(malas.isEmpty()) << malas.join('\n').toStdString();
  // Nothing of the making is left beside the catalogs.
  EXPECT_EQ(QDir(carpeta).entryList({"tncarrera*.db"}, QDir::Files).size(), kVeces);
  EXPECT_EQ(QDir(carpeta).entryList({"tncarrera*.nueva.*"}, QDir::Files).join(" ").toStdString(), "");
}

// Catalog names never reach outside the server's folder or change a
// statement.
TEST_F(DataLayerEdgeTest, CatalogNamesStayCatalogNames) {
  for (const QString& name : {QString("../fuera"), QString("a/b"), QString("x\\y"), QString("..")}) {
    EXPECT_THROW(c.createCatalog(name), Error) << name.toStdString();
    EXPECT_FALSE(c.catalogExists(name)) << name.toStdString();
  }
  EXPECT_FALSE(c.tableExists("ot\"ro.Rutas"));
  EXPECT_TRUE(c.tableExists("TnEmp1.dbo.Rutas"));
  EXPECT_TRUE(c.tableExists("[TnEmp1].[dbo].[Rutas]"));
  EXPECT_TRUE(c.tableExists("TnEmp1..Rutas"));
  EXPECT_TRUE(c.tableExists("dbo.Rutas"));
  EXPECT_EQ(c.columns("[tnemp1].[Dbo].[Rutas]").size(), 6u);
}

// A catalog whose file is there but holds no database fails to open as a
// connection fails (the general error), not as a statement.
TEST_F(DataLayerEdgeTest, ACatalogFileThatIsNoDatabaseFailsToOpen) {
  if (server.isPostgres()) GTEST_SKIP() << "the embedded database keeps one file per catalog";
  QFile f(QDir(server.source()).filePath("tncon12.db"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(8192, 'x'));
  f.close();
  Connection otra;
  try {
    otra.open(server.connectionString("TnCon12"));
    ADD_FAILURE() << "opened";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kErrGeneral) << e.description().toStdString();
  }
  EXPECT_FALSE(otra.isOpen());
}

// Texts read back exactly as written whatever their letters: plain ASCII,
// and a letter beyond ASCII (two, three or four bytes in UTF-8) at every
// place of texts up to 20 characters; and a computed column whose first
// values are null takes the type of its first value that is not.
TEST_F(DataLayerEdgeTest, TextsReadBackAsWrittenAndComputedColumnsTakeTheirFirstValuesType) {
  QStringList textos = {"", " ", "abcdefgh", "abcdefghi", "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789"};
  for (const QString& letra : {QStringLiteral("ñ"), QStringLiteral("€"), QStringLiteral("\U0001D11E")})
    for (int largo = 1; largo <= 20; ++largo)
      for (int donde = 0; donde < largo; ++donde)
        textos << QString(donde, 'a') + letra + QString(largo - donde - 1, 'b');
  {
    Transaction t(c);
    auto ins = c.prepare("INSERT INTO Rutas (Id, Ruta) VALUES (?, ?)");
    for (int i = 0; i < textos.size(); ++i) ins.run({i, textos[i]});
    t.commit();
  }
  auto rs = c.query("SELECT Id, Ruta, CASE WHEN Id >= 3 THEN Id * 2 END AS Doble FROM Rutas ORDER BY Id");
  ASSERT_EQ(rs->recordCount(), textos.size());
  for (int i = 0; !rs->eof(); rs->moveNext(), ++i) {
    EXPECT_EQ(rs->value(1).toString(), textos[i]) << i;
    EXPECT_EQ(rs->value(2), i >= 3 ? QVariant(i * 2) : QVariant()) << i;
  }
  EXPECT_EQ(rs->field(2).type, adInteger);
}

}  // namespace

// The forms a stored date comes back in, read as the layer wrote them.
TEST(StoredDates, EveryFormTheLayerReads) {
  const struct {
    const char* texto;
    QDateTime esperado;
  } casos[] = {
      {"2021-03-15", QDateTime(QDate(2021, 3, 15), QTime(0, 0))},
      {"2021-03-15 10:20:30", QDateTime(QDate(2021, 3, 15), QTime(10, 20, 30))},
      {"2021-03-15T10:20:30", QDateTime(QDate(2021, 3, 15), QTime(10, 20, 30))},
      {"2021-03-15 10:20:30.250", QDateTime(QDate(2021, 3, 15), QTime(10, 20, 30))},
      {"2021-03-15 10:20", QDateTime(QDate(2021, 3, 15), QTime(10, 20))},
      {" 2021-03-15 ", QDateTime(QDate(2021, 3, 15), QTime(0, 0))},
      {"0999-01-02", QDateTime(QDate(999, 1, 2), QTime(0, 0))},
      {"2021-02-30", QDateTime()},
      {"2021-03-15 25:00:00", QDateTime(QDate(2021, 3, 15), QTime(0, 0))},
      {"15/03/2021", QDateTime()},
      {"", QDateTime()},
  };
  for (const auto& c : casos) EXPECT_EQ(db::parseStoredDate(QString::fromLatin1(c.texto)), c.esperado) << c.texto;
}

// The dates read are kept for the next reads: more of them than are kept,
// read again and mixed with times, still come back as written.
TEST(StoredDates, ManyDatesReadAgainComeBackAsWritten) {
  const QDate desde(2000, 1, 1);
  for (int vuelta = 0; vuelta < 2; ++vuelta)
    for (int i = 0; i < 5000; ++i) {
      const QDate d = desde.addDays(i);
      ASSERT_EQ(db::parseStoredDate(d.toString("yyyy-MM-dd")), QDateTime(d, QTime(0, 0))) << i;
      ASSERT_EQ(db::parseStoredDate(d.toString("yyyy-MM-dd") + " 08:15:00"), QDateTime(d, QTime(8, 15))) << i;
    }
}
