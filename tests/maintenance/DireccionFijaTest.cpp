// The kept address of a tax number across every catalog of the server, on
// the test's engine: all or nothing, and under the guard over every company.

#include "ReferenciasServidor.h"
#include "foundation/GuardaMantenimiento.h"
#include "maintenance/DireccionFija.h"

#include <QProcess>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

using namespace PurgaNif;
using referencias_prueba::Servidor;

namespace {

const QString kNif = "B12'345";

// Addresses 1 (withdrawn), 2 and 3 (active), 4 (no mark); references to each
// and to 9, which is gone from the register.
void rellena(Servidor& s) {
  s.c("Rakoval").execute("INSERT INTO DirCon VALUES (?, 1, 'S', ''), (?, 2, 'N', ''), (?, 3, 'N', 'B'), (?, 4, NULL, '')",
                         {kNif, kNif, kNif, kNif});
  s.c("Rakoval").execute("INSERT INTO DirCon VALUES ('OTRO', 1, 'S', '')");
  s.c("Rakoval").execute("INSERT INTO Empconta (emp_cod, Apli, emp_cif, ndir) VALUES (12, 'O', ?, 1), (7, 'C', ?, 3)",
                         {kNif, kNif});
  s.c("Modelos").execute("INSERT INTO Mod390 VALUES ('C', 5, ?, 4, 2020)", {kNif});
  s.c("Modelos").execute("INSERT INTO CtaAnu1 VALUES (2019, 6, 'OTRO', 1, ?, 9)", {kNif});
  s.c("Renta15").execute("INSERT INTO famili VALUES (?, 1, '999')", {kNif});
  s.c("Nomina12").execute("INSERT INTO Datos VALUES (8, ?, 1)", {kNif});
  s.c("empresas").execute("INSERT INTO Empresas VALUES (1, 'X', 1), (2, ?, 1)", {kNif});
  s.c("TnBrelt0012").execute("INSERT INTO Mayor VALUES ('4300001', ?, 1)", {kNif});
  s.c("TnCon7").execute("INSERT INTO diario VALUES (5, ?, 3)", {kNif});
  s.c("TnEmp1").execute("INSERT INTO Clientes VALUES (1, ?, 9, 'OTRO', 1, 1)", {kNif});
  s.c("TnEmp2").execute("INSERT INTO Clientes VALUES (31, ?, 1, ?, 4, 3)", {kNif, kNif});
  s.c("TnEmp2").execute("INSERT INTO DocTrans (Trans_Exp, Trans_nifarrendador, Trans_ndirarrendador) VALUES (41, ?, 1)",
                        {kNif});
}

QString una(Servidor& s, const QString& catalogo, const QString& sql) {
  auto rs = s.c(catalogo).query(sql);
  QStringList v;
  for (; !rs->eof(); rs->moveNext()) {
    QStringList f;
    for (int i = 0; i < rs->fieldCount(); ++i) f << rs->value(i).toString();
    v << f.join(',');
  }
  return v.join(';');
}

// The assignment of K = 2 to kNif on another workstation (PCKILL), killed
// once its first catalog is committed.
void mataTrasElPrimerCatalogo(Servidor& s) {
  QProcess kill;
  kill.start(PUESTO_DIRECCION, {s.cadena(), s.servidor().connectionString("empresas"), kNif, "2", "1"});
  ASSERT_TRUE(kill.waitForReadyRead(60000)) << kill.readAllStandardError().toStdString();
  ASSERT_EQ(kill.readLine().trimmed(), "1");
  kill.kill();
  ASSERT_TRUE(kill.waitForFinished(10000));
}

}  // namespace

TEST(DireccionFija, LaListaActiva) {
  EXPECT_EQ(ListaActiva({1, 3}, 2), "1, 3,  2");
  EXPECT_EQ(ListaActiva({}, 2), " 2");
  EXPECT_EQ(ListaActiva({300}, 300), "300,  300");
}

TEST(DireccionFija, TodaReferenciaANoActivasPasaALaFijadaEnTodosLosCatalogos) {
  Servidor s;
  rellena(s);
  const Entorno e = s.entorno();
  const Fijada f = FijaDireccion(e, s.c("empresas"), kNif, 2);
  ASSERT_EQ(f.resultado, ResultadoFija::Hecho);
  EXPECT_EQ(una(s, "Rakoval", "SELECT Dir_NDir, Dir_Baja, Revision FROM DirCon WHERE Dir_Nif = 'B12''345' ORDER BY 1"),
            "1,S,R;2,N,R;3,N,R;4,S,R");  // the one without a mark is withdrawn now
  EXPECT_EQ(una(s, "Rakoval", "SELECT Dir_Baja, Revision FROM DirCon WHERE Dir_Nif = 'OTRO'"), "S,");
  EXPECT_EQ(una(s, "Rakoval", "SELECT emp_cod, ndir FROM Empconta ORDER BY 1"), "7,3;12,2");  // 3 is active: stays
  EXPECT_EQ(una(s, "Modelos", "SELECT NDir FROM Mod390"), "2");
  EXPECT_EQ(una(s, "Modelos", "SELECT ndir, NDirPres FROM CtaAnu1"), "1,2");  // another tax number's address stays
  EXPECT_EQ(una(s, "Renta15", "SELECT ndir FROM famili"), "2");
  EXPECT_EQ(una(s, "Nomina12", "SELECT NDir FROM Datos"), "2");
  EXPECT_EQ(una(s, "empresas", "SELECT emp_cod, emp_ndir FROM Empresas ORDER BY 1"), "1,1;2,2");
  EXPECT_EQ(una(s, "TnBrelt0012", "SELECT ndir FROM Mayor"), "2");
  EXPECT_EQ(una(s, "TnCon7", "SELECT ndir FROM diario"), "3");
  EXPECT_EQ(una(s, "TnEmp1", "SELECT Cli_ndircli, Cli_ndirrep, cli_ndirenv FROM Clientes"), "2,1,2");
  EXPECT_EQ(una(s, "TnEmp2", "SELECT Cli_ndircli, Cli_ndirrep, cli_ndirenv FROM Clientes"), "2,2,3");
  EXPECT_EQ(una(s, "TnEmp2", "SELECT Trans_ndirarrendador FROM DocTrans"), "2");
  // A second run changes nothing.
  const QString antes = s.foto();
  FijaDireccion(e, s.c("empresas"), kNif, 2);
  EXPECT_EQ(s.foto(), antes);
}

TEST(DireccionFija, UnFalloEnLaUltimaEmpresaDejaTodoComoEstaba) {
  Servidor s;
  rellena(s);
  s.c("TnEmp2").execute("DROP TABLE DocTrans");
  s.c("TnEmp2").execute("CREATE TABLE DocTrans (Trans_Exp INT)");  // the last company's table lacks its columns
  const QString antes = s.foto();
  EXPECT_THROW(FijaDireccion(s.entorno(), s.c("empresas"), kNif, 2), db::Error);
  EXPECT_EQ(s.foto(), antes);
}

// Killed after its first catalog committed: on the embedded engine the
// earlier catalogs stay written and the run's note stays; the next run (of
// another tax number, on another workstation) finishes it first, so that the
// office ends as two whole runs leave it. On the server the one commit holds
// everything.
TEST(DireccionFija, MatadaEntreDosCatalogosLaSiguienteLaTermina) {
  Servidor completa;
  rellena(completa);
  ASSERT_EQ(FijaDireccion(completa.entorno(), completa.c("empresas"), kNif, 2).resultado, ResultadoFija::Hecho);
  FijaDireccion(completa.entorno(), completa.c("empresas"), "OTRO", 1);

  Servidor s;
  rellena(s);
  const QString antes = s.foto();
  ASSERT_NO_FATAL_FAILURE(mataTrasElPrimerCatalogo(s));
  const bool servidor = db::ConnectionInfo::parse(s.cadena()).engine() == db::Engine::PostgreSQL;
  const QString matada = s.foto();
  EXPECT_NE(matada, antes);
  if (!servidor) {
    EXPECT_NE(matada, completa.foto());  // part-way: only the first catalog
    EXPECT_EQ(una(s, "empresas", "SELECT Dfp_Nif, Dfp_NDir, Dfp_Activas, Dfp_Equipo FROM DireccionFijaPendiente"),
              "B12'345,2,2,3,PCKILL");
  }
  // The killed workstation's guard is no hindrance: it ran on this computer.
  MMain::NomEquipoLimpio = "PC02";
  const Fijada f = FijaDireccion(s.entorno(), s.c("empresas"), "OTRO", 1);
  EXPECT_EQ(f.resultado, ResultadoFija::Hecho);
  EXPECT_EQ(s.foto(), completa.foto());
  if (!servidor) {
    EXPECT_EQ(s.c("empresas").query("SELECT COUNT(*) FROM DireccionFijaPendiente")->value(0).toInt(), 0);
  }
}

// Killed between two catalogs; then another workstation adds an address of
// the tax number and points a client at it. Finishing the noted run changes
// only the rows that run had read, while they hold what it read: the new
// address stays active and the client where that workstation left it, as if
// the whole run had come first.
TEST(DireccionFija, LaQueTerminaUnaMatadaSoloCambiaLoQueEstaIbaACambiar) {
  auto otroPuesto = [](Servidor& s) {
    s.c("Rakoval").execute("INSERT INTO DirCon VALUES (?, 9, 'N', '')", {kNif});
    s.c("TnEmp2").execute("UPDATE Clientes SET Cli_ndircli = 9 WHERE Cli_cod = 31");
  };
  Servidor completa;
  rellena(completa);
  ASSERT_EQ(FijaDireccion(completa.entorno(), completa.c("empresas"), kNif, 2).resultado, ResultadoFija::Hecho);
  otroPuesto(completa);

  Servidor s;
  rellena(s);
  ASSERT_NO_FATAL_FAILURE(mataTrasElPrimerCatalogo(s));
  const bool servidor = db::ConnectionInfo::parse(s.cadena()).engine() == db::Engine::PostgreSQL;
  if (!servidor) {
    EXPECT_EQ(NifsPendientes(s.entorno(), s.c("empresas")), QStringList{kNif});
    // Rakoval first: the register and the shared references are written.
    EXPECT_EQ(una(s, "Rakoval", "SELECT Dir_NDir, Dir_Baja, Revision FROM DirCon WHERE Dir_Nif = 'B12''345' ORDER BY 1"),
              "1,S,R;2,N,R;3,N,R;4,S,R");
    EXPECT_EQ(una(s, "TnEmp2", "SELECT Cli_ndircli, Cli_ndirrep, cli_ndirenv FROM Clientes"), "1,4,3");
  }
  otroPuesto(s);
  EXPECT_EQ(CompletaPendientes(s.entorno(), s.c("empresas")), servidor ? 0 : 1);
  EXPECT_EQ(una(s, "Rakoval", "SELECT Dir_Baja, Revision FROM DirCon WHERE Dir_Nif = 'B12''345' AND Dir_NDir = 9"), "N,");
  EXPECT_EQ(una(s, "TnEmp2", "SELECT Cli_ndircli, Cli_ndirrep, cli_ndirenv FROM Clientes"), "9,2,3");
  EXPECT_EQ(s.foto(), completa.foto());
  EXPECT_TRUE(NifsPendientes(s.entorno(), s.c("empresas")).isEmpty());
}

// A company deleted after the run was noted: the rest is finished, the note
// goes, and later runs are not held up by it.
TEST(DireccionFija, UnaEmpresaBorradaTrasLaNotaNoDetieneLaTerminacion) {
  Servidor s;
  rellena(s);
  ASSERT_NO_FATAL_FAILURE(mataTrasElPrimerCatalogo(s));
  if (db::ConnectionInfo::parse(s.cadena()).engine() == db::Engine::PostgreSQL) return;  // nothing noted there
  db::clearPool();
  s.c("Rakoval").dropCatalog("TnEmp2");
  EXPECT_EQ(CompletaPendientes(s.entorno(), s.c("empresas")), 1);
  EXPECT_TRUE(NifsPendientes(s.entorno(), s.c("empresas")).isEmpty());
  EXPECT_EQ(una(s, "TnEmp1", "SELECT Cli_ndircli, Cli_ndirrep, cli_ndirenv FROM Clientes"), "2,1,2");
}

// A noted run whose table is gone from a catalog still there cannot finish:
// it is said, naming the table and the rows left; an assignment meanwhile
// writes nothing and names nothing as its own; once its note is dropped the
// later runs go on.
TEST(DireccionFija, UnaNotaQueNoSePuedeTerminarSeDiceYSePuedeDescartar) {
  Servidor s;
  rellena(s);
  ASSERT_NO_FATAL_FAILURE(mataTrasElPrimerCatalogo(s));
  if (db::ConnectionInfo::parse(s.cadena()).engine() == db::Engine::PostgreSQL) return;  // nothing noted there
  s.c("TnEmp1").execute("ALTER TABLE Clientes RENAME TO ClientesAparte");
  const auto atascada = [&](const std::function<void()>& corre) -> std::optional<PendienteAtascada> {
    try {
      corre();
    } catch (const PendienteAtascada& a) {
      return a;
    }
    return std::nullopt;
  };
  const auto a = atascada([&] { CompletaPendientes(s.entorno(), s.c("empresas")); });
  ASSERT_TRUE(a);
  EXPECT_EQ(a->nif, kNif);
  EXPECT_EQ(a->k, 2);
  EXPECT_EQ(a->faltan, QStringList{"la tabla Clientes de tnemp1"});
  EXPECT_GT(a->filas, 1);
  EXPECT_EQ(MensajeAtascada(*a),
            QString::fromUtf8("La asignación de dirección anotada del NIF B12'345 (dirección 2) no se puede completar: "
                              "falta la tabla Clientes de tnemp1. Quedan %1 filas sin cambiar.")
                .arg(a->filas));
  // Another assignment first finishes the note, which stops it: nothing of
  // its own written, nothing named as written.
  const QString otro = "SELECT Dir_NDir, Dir_Baja, Revision FROM DirCon WHERE Dir_Nif = 'OTRO'";
  const QString antes = una(s, "Rakoval", otro);
  QStringList confirmados;
  EXPECT_TRUE(atascada([&] { FijaDireccion(s.entorno(), s.c("empresas"), "OTRO", 1, &confirmados); }));
  EXPECT_TRUE(confirmados.isEmpty()) << confirmados.join(",").toStdString();
  EXPECT_EQ(una(s, "Rakoval", otro), antes);
  ASSERT_TRUE(DescartaPendiente(s.c("empresas"), a->nif, a->k));
  EXPECT_TRUE(NifsPendientes(s.entorno(), s.c("empresas")).isEmpty());
  s.c("TnEmp1").execute("ALTER TABLE ClientesAparte RENAME TO Clientes");
  EXPECT_EQ(FijaDireccion(s.entorno(), s.c("empresas"), "OTRO", 1).resultado, ResultadoFija::Hecho);
  EXPECT_NE(una(s, "Rakoval", otro), antes);
}

// An assignment that first finishes a noted run and then fails on its own
// reading names nothing as written: what it finished was that run's, whole
// now, and it leaves no note of its own.
TEST(DireccionFija, LaQueTerminaUnaAnotadaYLuegoFallaNoNombraLoDeEsa) {
  Servidor completa;
  rellena(completa);
  ASSERT_EQ(FijaDireccion(completa.entorno(), completa.c("empresas"), kNif, 2).resultado, ResultadoFija::Hecho);
  Servidor s;
  rellena(s);
  ASSERT_NO_FATAL_FAILURE(mataTrasElPrimerCatalogo(s));
  if (db::ConnectionInfo::parse(s.cadena()).engine() == db::Engine::PostgreSQL) return;  // nothing noted there
  s.c("TnEmp1").execute("DROP TABLE DocTrans");  // none of the noted rows: its own reading fails there
  QStringList confirmados;
  EXPECT_THROW(FijaDireccion(s.entorno(), s.c("empresas"), "OTRO", 1, &confirmados), db::Error);
  EXPECT_TRUE(confirmados.isEmpty()) << confirmados.join(",").toStdString();
  EXPECT_EQ(MensajeFijaFallida(confirmados), "No se ha cambiado nada.");
  EXPECT_TRUE(NifsPendientes(s.entorno(), s.c("empresas")).isEmpty());
  const QString clientes = "SELECT Cli_ndircli, Cli_ndirrep, cli_ndirenv FROM Clientes";
  for (const char* empresa : {"TnEmp1", "TnEmp2"}) EXPECT_EQ(una(s, empresa, clientes), una(completa, empresa, clientes));
}

// A failure after a commit says which catalogs stay written; one before any
// commit that nothing changed.
TEST(DireccionFija, UnFalloDiceLoQueYaSeGuardo) {
  EXPECT_EQ(MensajeFijaFallida({}), "No se ha cambiado nada.");
  EXPECT_EQ(MensajeFijaFallida({"Rakoval", "TnEmp1"}),
            QString::fromUtf8("Ya se han guardado los cambios en: Rakoval, TnEmp1. El resto queda anotado y se "
                              "completará en la próxima asignación de dirección o al abrir de nuevo la depuración de "
                              "direcciones."));
  Servidor s;
  rellena(s);
  s.c("TnEmp2").execute("DROP TABLE DocTrans");
  QStringList confirmados;
  EXPECT_THROW(FijaDireccion(s.entorno(), s.c("empresas"), kNif, 2, &confirmados), db::Error);
  EXPECT_TRUE(confirmados.isEmpty());
}

// A failing statement leaves no note behind: nothing was committed.
TEST(DireccionFija, UnFalloAntesDeConfirmarNoDejaNadaPendiente) {
  Servidor s;
  rellena(s);
  s.c("TnEmp2").execute("DROP TABLE DocTrans");
  EXPECT_THROW(FijaDireccion(s.entorno(), s.c("empresas"), kNif, 2), db::Error);
  EXPECT_EQ(CompletaPendientes(s.entorno(), s.c("empresas")), 0);
}

TEST(DireccionFija, OtroPuestoTrabajandoConUnaEmpresaLaImpideSinCambiarNada) {
  Servidor s;
  rellena(s);
  GuardaMantenimiento::CreaTablaSiFalta(s.c("empresas"));
  const QDateTime ahora = s.c("empresas").query("SELECT getdate() AS T")->value(0).toDateTime();
  GuardaMantenimiento::Conexion(s.c("empresas")).execute("INSERT INTO PuestosEmpresa (Pue_Proceso, Pue_Equipo, Pue_Empresa, Pue_Desde, Pue_Visto, "
                          "Pue_Exclusiva) VALUES ('PCOTRO_ANA_1', 'PCOTRO', 1, ?, ?, 0)",
                          {ahora, ahora});
  const QString antes = s.foto();
  const Fijada f = FijaDireccion(s.entorno(), s.c("empresas"), kNif, 2);
  EXPECT_EQ(f.resultado, ResultadoFija::Ocupada);
  EXPECT_EQ(f.equipos, QStringList{"PCOTRO"});
  EXPECT_EQ(s.foto(), antes);
}

// Thirty company and thirty accounting databases: more catalogs than one
// embedded connection attaches, each source asked and written on its own.
TEST(DireccionFija, TreintaEmpresasYTreintaContabilidades) {
  Servidor s;
  s.c("Rakoval").execute("INSERT INTO DirCon VALUES (?, 1, 'S', ''), (?, 2, 'N', '')", {kNif, kNif});
  testing_support::TestServer& server = s.servidor();
  for (int i = 1; i <= 30; ++i) {
    const QString emp = QString("TnEmp%1").arg(100 + i), con = QString("TnCon%1").arg(100 + i);
    server.createCatalog(emp);
    server.createCatalog(con);
    db::Connection ce(server.connectionString(emp)), cc(server.connectionString(con));
    for (const QString& t : referencias_prueba::TablasEmpresa()) ce.execute(t);
    ce.execute("INSERT INTO Clientes VALUES (1, ?, 1, NULL, NULL, NULL)", {kNif});
    for (const QString& t : referencias_prueba::TablasContabilidad()) cc.execute(t);
    cc.execute("INSERT INTO Mayor VALUES ('4300001', ?, 1)", {kNif});
    s.c("empresas").execute("INSERT INTO Empresas VALUES (?, 'X', 1)", {100 + i});
    s.c("Rakoval").execute("INSERT INTO Empconta (emp_cod, Apli) VALUES (?, 'C')", {100 + i});
  }
  const Entorno e = s.entorno();
  EXPECT_EQ(e.catalogos.bases.size(), 64);
  QStandardItemModel lista;
  EXPECT_TRUE(BuscaUsosNif(e, kNif, std::nullopt, false, &lista));
  EXPECT_EQ(lista.rowCount(), 60);
  EXPECT_TRUE(BuscaUsosNif(e, kNif, 1, true));
  ASSERT_EQ(FijaDireccion(e, s.c("empresas"), kNif, 2).resultado, ResultadoFija::Hecho);
  EXPECT_FALSE(BuscaUsosNif(e, kNif, 1, true));
  EXPECT_TRUE(BuscaUsosNif(e, kNif, 2, true));
  db::Connection ultima(server.connectionString("TnEmp130"));
  EXPECT_EQ(ultima.query("SELECT Cli_ndircli FROM Clientes")->value(0).toInt(), 2);
}
