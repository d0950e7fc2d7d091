// The data layer knows the units of work open on each connection; a box asked
// while a writing one is open fails the running test (the shared test main's
// listener), naming the box and who opened the unit.
#include "db/Database.h"
#include "db/OpenUnits.h"
#include "seam/MessageSeam.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using testing_support::TestServer;

namespace {

struct Unidades : ::testing::Test {
  Unidades() {
    server.createCatalog("Pruebas");
    a.open(server.connectionString("Pruebas"));
    a.execute("CREATE TABLE Notas (Id INT, Txt NVARCHAR(40))");
    b.open(server.connectionString("Pruebas"));
  }
  // The failures a box asked now adds to the running test (from any thread).
  std::vector<std::string> fallosDe(const std::function<void()>& paso) {
    ::testing::TestPartResultArray resultados;
    {
      ::testing::ScopedFakeTestPartResultReporter espia(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &resultados);
      paso();
    }
    std::vector<std::string> r;
    for (int i = 0; i < resultados.size(); ++i)
      if (resultados.GetTestPartResult(i).failed()) r.push_back(resultados.GetTestPartResult(i).message());
    return r;
  }
  int pregunta(const QString& texto) {
    testing_support::ScriptedMessages msgs;
    msgs.button(seam::Yes);
    return seam::message(texto, 4 + 32);
  }
  TestServer server;
  db::Connection a, b;
};

}  // namespace

// The test that asks inside its unit of work fails, naming the box's text
// and the line that opened the unit; the box is answered all the same.
TEST_F(Unidades, UnaPreguntaDentroDeUnaTransaccionHaceFallarLaPrueba) {
  int respuesta = 0;
  const auto fallos = fallosDe([&] {
    db::Transaction t(a);
    a.execute("INSERT INTO Notas VALUES (1, 'x')");
    respuesta = pregunta("¿ Grabamos las Notas ?");
    t.commit();
  });
  EXPECT_EQ(respuesta, seam::Yes);
  ASSERT_EQ(fallos.size(), 1u);
  EXPECT_NE(fallos[0].find("\"¿ Grabamos las Notas ?\""), std::string::npos) << fallos[0];
  EXPECT_NE(fallos[0].find("tests/platform/OpenUnitsTest.cpp:"), std::string::npos) << fallos[0];
  EXPECT_NE(fallos[0].find("Pruebas"), std::string::npos) << fallos[0];
}

// What counts: a writing unit open on any of the thread's connections, the
// outermost one named; nothing once it ended, nor for a reading unit.
TEST_F(Unidades, SoloCuentaUnaUnidadQueEscribeAbierta) {
  struct Caso {
    const char* que;
    std::function<void(const std::function<void()>& preguntar)> corre;
    bool falla;
  };
  const Caso casos[] = {
      {"sin unidad", [](auto p) { p(); }, false},
      {"transacción", [&](auto p) { db::Transaction t(a); p(); }, true},
      {"en otra conexión", [&](auto p) { db::Transaction t(b); p(); }, true},
      {"después del commit", [&](auto p) { db::Transaction t(a); t.commit(); p(); }, false},
      {"después del rollback", [&](auto p) { db::Transaction t(a); t.rollback(); p(); }, false},
      {"unidad anidada propia", [&](auto p) { db::NestedTransaction u(a); p(); }, true},
      {"anidada dentro de otra",
       [&](auto p) {
         db::Transaction t(a);
         db::NestedTransaction u(a);
         u.commit();
         p();
       },
       true},
      {"anidada terminada, exterior terminada",
       [&](auto p) {
         {
           db::NestedTransaction u(a);
           db::NestedTransaction v(a);
           v.commit();
           u.commit();
         }
         p();
       },
       false},
      {"de lectura", [&](auto p) { db::Transaction t(a, db::UnitKind::Read); p(); }, false},
      {"anidada de lectura", [&](auto p) { db::NestedTransaction u(a, db::UnitKind::Read); p(); }, false},
      // A run lock or a numbering lock makes the other workstations' runs
      // of that name wait as a unit does.
      {"bajo un cerrojo de proceso", [&](auto p) { db::RunLock l(a, "Importa"); p(); }, true},
      {"cerrojo de proceso soltado", [&](auto p) { { db::RunLock l(a, "Importa"); } p(); }, false},
      {"cerrojo de numeración en una unidad de lectura",
       [&](auto p) {
         db::Transaction t(a, db::UnitKind::Read);
         a.lockNumbering("Facturas");
         p();
       },
       true},
      {"cerrojo de numeración terminada su unidad",
       [&](auto p) {
         {
           db::Transaction t(a, db::UnitKind::Read);
           a.lockNumbering("Facturas");
         }
         p();
       },
       false},
      {"conexión cerrada con la unidad abierta",
       [&](auto p) {
         db::Connection c(server.connectionString("Pruebas"));
         c.begin();
         c.close();
         p();
       },
       false},
  };
  for (const Caso& c : casos) {
    const auto fallos = fallosDe([&] { c.corre([&] { pregunta("¿Seguimos?"); }); });
    EXPECT_EQ(fallos.size(), c.falla ? 1u : 0u) << c.que;
  }
}

// Each connection tells its open units, outermost first, with their kind and
// caller; a reading unit on the server refuses writes.
TEST_F(Unidades, LasUnidadesAbiertasConSuLlamador) {
  EXPECT_TRUE(db::openUnits().empty());
  {
    db::Transaction t(a, db::UnitKind::Read);
    db::NestedTransaction u(a);
    const auto abiertas = db::openUnits();
    ASSERT_EQ(abiertas.size(), 2u);
    EXPECT_EQ(abiertas[0].kind, db::UnitKind::Read);
    EXPECT_EQ(abiertas[1].kind, db::UnitKind::Write);
    EXPECT_TRUE(abiertas[0].caller.startsWith("tests/platform/OpenUnitsTest.cpp:")) << abiertas[0].caller.toStdString();
    EXPECT_TRUE(abiertas[0].caller.contains("TestBody")) << abiertas[0].caller.toStdString();
    EXPECT_FALSE(db::openWriteUnit());  // the transaction reads
    if (server.isPostgres()) {
      EXPECT_THROW(a.execute("INSERT INTO Notas VALUES (2, 'y')"), db::Error);
    }
  }
  EXPECT_TRUE(db::openUnits().empty());
  // A reading unit on the embedded engine holds no write lock: another
  // connection writes meanwhile.
  db::Transaction lee(a, db::UnitKind::Read);
  a.query("SELECT COUNT(*) FROM Notas");
  b.setCommandTimeout(2);
  EXPECT_EQ(b.execute("INSERT INTO Notas VALUES (3, 'z')"), 1);
}

// A box that only tells, found inside a unit, shows once the thread's last
// writing unit has ended (commit or rollback), in order; at once outside one.
TEST_F(Unidades, UnAvisoDeDentroSeMuestraAlTerminarLaUnidad) {
  QStringList vistos;
  auto aviso = [&](const QString& t) { return [&vistos, t] { vistos << t; }; };
  db::afterWriteUnits(aviso("fuera"));
  EXPECT_EQ(vistos, QStringList{"fuera"});
  {
    db::Transaction t(a);
    db::afterWriteUnits(aviso("uno"));
    {
      db::NestedTransaction u(a);
      db::afterWriteUnits(aviso("dos"));
      u.commit();
    }
    EXPECT_EQ(vistos, QStringList{"fuera"});  // the transaction still open
  }
  EXPECT_EQ(vistos, (QStringList{"fuera", "uno", "dos"}));
}

// What follows a write runs once per key after the commit, in order, and
// never for work rolled back: a whole transaction, or a savepoint rolled back
// to while the transaction goes on. Outside a transaction it runs at once.
TEST_F(Unidades, LoQueSigueAUnaEscrituraEsperaALaConfirmacion) {
  QStringList hechos;
  auto tras = [&](const QString& clave, const QString& t) {
    a.afterCommit(clave, [&hechos, t] { hechos << t; });
  };
  tras("k", "fuera");
  EXPECT_EQ(hechos, QStringList{"fuera"});
  hechos.clear();
  {
    db::Transaction t(a);
    a.execute("INSERT INTO Notas VALUES (10, 'x')");
    tras("f1", "uno");
    tras("f1", "uno otra vez");
    {
      db::NestedTransaction u(a);
      tras("f2", "dos");
      u.rollback();
    }
    {
      db::NestedTransaction u(a);
      tras("f2", "dos confirmado");
      tras("f3", "tres");
      u.commit();
    }
    EXPECT_TRUE(hechos.isEmpty());  // the transaction still open
    t.commit();
  }
  EXPECT_EQ(hechos, (QStringList{"uno", "dos confirmado", "tres"}));
  hechos.clear();
  // What follows and fails leaves the commit as it was: done.
  {
    db::Transaction t(a);
    a.execute("INSERT INTO Notas VALUES (11, 'y')");
    a.afterCommit("f9", [] { throw db::Error(db::kErrGeneral, "falla"); });
    EXPECT_NO_THROW(t.commit());
  }
  EXPECT_EQ(b.query("SELECT COUNT(*) FROM Notas WHERE Id = 11")->value(0).toInt(), 1);
  // Outside a transaction (the write already stored) it runs at once, and
  // what it throws is dropped there too.
  EXPECT_NO_THROW(a.afterCommit("f9", [] { throw db::Error(db::kErrGeneral, "falla"); }));
  {
    db::Transaction t(a);
    tras("f1", "deshecho");
  }
  {
    db::Transaction t(a);
    tras("f1", "deshecho a mano");
    t.rollback();
  }
  EXPECT_TRUE(hechos.isEmpty());
  // A statement refused inside the unit: its commit never comes.
  {
    db::Transaction t(a);
    tras("f1", "tras el fallo");
    EXPECT_THROW(
        {
          a.execute("INSERT INTO NoExiste VALUES (1)");
          t.commit();
        },
        db::Error);
  }
  EXPECT_TRUE(hechos.isEmpty());
}

// Under a run lock, a question is reported and a notice waits until the
// lock is given back: when it shows, another workstation's run of that name
// starts at once.
TEST_F(Unidades, UnAvisoBajoUnCerrojoDeProcesoSeMuestraAlSoltarlo) {
  b.setCommandTimeout(1);
  QStringList vistos;
  {
    db::RunLock l(a, "CorridaPrueba");
    EXPECT_TRUE(db::holdsRunOrNumberingLock());
    EXPECT_EQ(fallosDe([&] { pregunta("¿Seguro?"); }).size(), 1u);
    db::afterWriteUnits([&] {
      db::RunLock otro(b, "CorridaPrueba");  // would fail after a second's wait while held
      vistos << "hecho";
    });
    EXPECT_TRUE(vistos.isEmpty());
  }
  EXPECT_EQ(vistos, QStringList{"hecho"});
}

namespace {
// Closes whatever modal window is open as soon as its loop runs.
struct CierraModales {
  CierraModales() {
    QObject::connect(&reloj, &QTimer::timeout, [] {
      if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    reloj.start(5);
  }
  QTimer reloj;
};
}  // namespace

// The event loop itself is watched: a dialog's exec(), a QEventLoop, a file
// dialog or processEvents inside a writing unit fails the test once, naming
// the unit's opener, however many times the loop turned; outside a unit, or
// in a reading one, nothing is said; a unit of another thread that turns its
// own loop is caught there too.
TEST_F(Unidades, CualquierVueltaDelBucleDeEventosDentroDeUnaUnidad) {
  const std::function<void()> vueltas[] = {
      [] {
        QDialog d;
        QTimer::singleShot(30, &d, &QDialog::accept);
        d.exec();
      },
      [] {
        QEventLoop bucle;
        QTimer::singleShot(30, &bucle, &QEventLoop::quit);
        bucle.exec();
      },
      [] {
        CierraModales cierra;
        QFileDialog::getOpenFileName(nullptr, "Abrir", QString(), QString(), nullptr, QFileDialog::DontUseNativeDialog);
      },
      [] { QCoreApplication::processEvents(); },
  };
  const char* nombres[] = {"QDialog::exec", "QEventLoop", "QFileDialog", "processEvents"};
  for (size_t i = 0; i < std::size(vueltas); ++i) {
    const auto& vuelta = vueltas[i];
    const auto dentro = fallosDe([&] {
      db::Transaction t(a);
      a.execute("INSERT INTO Notas VALUES (1, 'x')");
      vuelta();
      t.commit();
    });
    ASSERT_EQ(dentro.size(), 1u) << nombres[i];
    EXPECT_NE(dentro[0].find("event-loop turn"), std::string::npos) << dentro[0];
    EXPECT_NE(dentro[0].find("tests/platform/OpenUnitsTest.cpp:"), std::string::npos) << dentro[0];
    EXPECT_TRUE(fallosDe(vuelta).empty()) << nombres[i];
    // Under a run lock with no unit open: the lock is named.
    const auto bajoCerrojo = fallosDe([&] {
      db::RunLock l(a, "Importa");
      vuelta();
    });
    ASSERT_EQ(bajoCerrojo.size(), 1u) << nombres[i];
    EXPECT_NE(bajoCerrojo[0].find("run lock Importa"), std::string::npos) << bajoCerrojo[0];
    EXPECT_TRUE(fallosDe([&] {
                  db::Transaction t(a, db::UnitKind::Read);
                  vuelta();
                }).empty())
        << nombres[i];
  }
  // Nested in a unit already told: one failure for the unit, with a box and
  // a loop inside it.
  EXPECT_EQ(fallosDe([&] {
              db::Transaction t(a);
              pregunta("¿Seguimos?");
              vueltas[1]();
              pregunta("¿Seguimos?");
            }).size(),
            1u);
  // Another thread's unit and its own event loop.
  const auto otroHilo = fallosDe([&] {
    QThread* hilo = QThread::create([&] {
      db::Transaction t(b);
      QEventLoop bucle;
      QTimer::singleShot(20, &bucle, &QEventLoop::quit);
      bucle.exec();
    });
    hilo->start();
    hilo->wait();
    delete hilo;
  });
  ASSERT_EQ(otroHilo.size(), 1u);
  EXPECT_NE(otroHilo[0].find("tests/platform/OpenUnitsTest.cpp:"), std::string::npos) << otroHilo[0];
}

// A program a test starts inherits the variable of the test programs: there
// the turn inside its unit ends it with an error naming the unit's opener,
// and nothing it did inside the unit stays. Without the variable it only
// warns.
TEST_F(Unidades, UnProgramaQueArrancaUnaPruebaTerminaConError) {
  for (const bool conVariable : {true, false}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!conVariable) env.remove(db::kOpenUnitsFatalVariable);
    p.setProcessEnvironment(env);
    p.start(UNIDAD_EN_BUCLE, {server.connectionString("Pruebas")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_TRUE(err.contains("tests/platform/helpers/UnidadEnBucle.cpp:")) << err.toStdString();
    const int hijas = a.query("SELECT COUNT(*) FROM Notas WHERE Id = 9")->value(0).toInt();
    if (conVariable) {
      EXPECT_EQ(p.exitCode(), db::kOpenUnitExitCode);
      EXPECT_EQ(hijas, 0);
    } else {
      EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
      EXPECT_EQ(hijas, 1);
    }
  }
}
