// The names of the work tables each running program fills on its own: the
// user's name written so that no two users share it, and names bounded to
// what the server keeps, on both engines.

#include "db/Database.h"
#include "db/WorkTable.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using testing_support::TestServer;

namespace {

struct Instancia : ::testing::Test {
  void TearDown() override { db::setWorkTableInstance({}); }
};

// Two users whose names differ never share a name, not even in the case of
// their letters ("ana" and "ANA" are two system users).
TEST_F(Instancia, DosUsuariosNuncaDanElMismoNombre) {
  const struct {
    const char* uno;
    const char* otro;
    bool iguales;
  } casos[] = {
      {"ana.perez", "anaperez", false},
      {"José", "Jos", false},
      {"José", "Jose", false},
      {"ana perez", "ana_perez", false},
      {"ana", "ANA", false},
      {"ana", "Ana", false},
      {"ana", "ana", true},
  };
  for (const auto& c : casos) {
    const QString uno = db::nameText(QString::fromUtf8(c.uno)), otro = db::nameText(QString::fromUtf8(c.otro));
    EXPECT_EQ(uno == otro, c.iguales) << c.uno << " / " << c.otro;
    db::setWorkTableInstance(uno);  // a valid instance as it is
    EXPECT_EQ(db::workTableInstance(), uno);
  }
  EXPECT_EQ(db::nameText("ana.perez"), "ANA_002EPEREZ");
  EXPECT_EQ(db::nameText(QString::fromUtf8("josé")), "JOS_00E9");
  EXPECT_EQ(db::nameText("Ana"), "_0041NA");
  EXPECT_THROW(db::setWorkTableInstance("ana.perez"), db::Error);
}

// A name past 63 characters keeps a readable head and a hash of the whole:
// two long names that only differ at their end are two tables on the
// server, and the same name is found again.
TEST_F(Instancia, LosNombresLargosNoChocan) {
  TestServer server;
  server.createCatalog("TnEmp1");
  db::Connection c(server.connectionString("TnEmp1"));
  db::setWorkTableInstance(db::nameText("administradora.de.la.oficina.central") + "_12");
  const QString una = db::workTable("TERMINALSERVER01", "ListadoDeFacturasEmitidasPorCliente");
  const QString otra = db::workTable("TERMINALSERVER01", "ListadoDeFacturasEmitidasPorClienteAgr");
  EXPECT_EQ(una.size(), 63);
  EXPECT_EQ(otra.size(), 63);
  EXPECT_NE(una, otra);
  EXPECT_TRUE(una.startsWith("TERMINALSERVER01_ADMINISTRADORA_002EDE"));
  EXPECT_EQ(una, db::workTable("TERMINALSERVER01", "ListadoDeFacturasEmitidasPorCliente"));
  c.execute("CREATE TABLE " + una + " (Id INT)");
  c.execute("CREATE TABLE " + otra + " (Id INT)");
  c.execute("INSERT INTO " + una + " (Id) VALUES (1)");
  c.execute("INSERT INTO " + otra + " (Id) VALUES (2)");
  EXPECT_EQ(c.query("SELECT Id FROM " + una)->value(0).toInt(), 1);
  EXPECT_EQ(c.query("SELECT Id FROM " + otra)->value(0).toInt(), 2);
  EXPECT_TRUE(c.tableExists(una));
  // The key of a program's rows in a column of 20 characters.
  const QString clave = db::workTableKey("TERMINALSERVER01", 20);
  EXPECT_EQ(clave.size(), 20);
  EXPECT_TRUE(clave.startsWith("TERMINALSER_"));
  db::setWorkTableInstance("ANA_1");
  EXPECT_EQ(db::workTableKey("PC01", 20), "PC01_ANA_1");
}

// The run number this program claims is held while it runs; a name that is
// no program's, or that no program of this computer ever held, cannot be
// judged from here.
TEST_F(Instancia, LaInstanciaReclamadaSeSabeViva) {
  const QString usuario = "prueba" + QString::number(QCoreApplication::applicationPid());
  const QString instancia = db::claimWorkTableInstance("PCX", usuario);
  EXPECT_EQ(instancia, usuario.toUpper() + "_1");
  EXPECT_EQ(db::workTableInstance(), instancia);
  EXPECT_EQ(db::workTableOwnerState("PCX_" + instancia), db::OwnerState::Running);
  EXPECT_EQ(db::workTableOwnerState("PCX_" + instancia.chopped(1) + "2"), db::OwnerState::Unknown);
  EXPECT_EQ(db::workTableOwnerState("../PCX_" + instancia), db::OwnerState::Unknown);
  EXPECT_EQ(db::workTableOwnerState(QString()), db::OwnerState::Unknown);
}

}  // namespace
