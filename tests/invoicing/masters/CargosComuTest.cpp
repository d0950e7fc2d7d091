// Community charges: instalments, participation check and the distribution.
#include "foundation/ComunF12.h"
#include "support/EmpresaPrueba.h"
#include "db/Importes.h"
#include "invoicing/masters/CargosComu.h"
#include "parties/ModCli.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <cstdio>

using empresa_prueba::Empresa;
using testing_support::ScriptedMessages;

namespace {

TEST(CargosComu, PlazosConRedondeoYFechasMensuales) {
  struct Caso {
    double a;
    int n;
    double p;
    std::vector<double> esperado;
  };
  for (const Caso& c : {Caso{100, 3, 100, {33.33, 33.33, 33.34}}, Caso{10, 3, 50, {1.67, 1.67, 1.66}},
                        Caso{90, 3, 100, {30, 30, 30}}, Caso{100, 1, 33.333, {33.33}}}) {
    const auto pl = CargosComu::Plazos(c.a, c.n, c.p, QDate(2021, 1, 31));
    ASSERT_EQ(pl.size(), c.esperado.size());
    for (size_t i = 0; i < pl.size(); ++i) EXPECT_DOUBLE_EQ(pl[i].importe, c.esperado[i]) << c.a << " " << i;
  }
  const auto pl = CargosComu::Plazos(120, 5, 100, QDate(2021, 1, 31));
  const std::vector<QDate> fechas{{2021, 1, 31}, {2021, 2, 28}, {2021, 3, 28}, {2021, 4, 28}, {2021, 5, 28}};
  for (size_t i = 0; i < fechas.size(); ++i) EXPECT_EQ(pl[i].fecha, fechas[i]);
  // instalments that run into the next year are written like the others
  EXPECT_EQ(CargosComu::Plazos(12, 12, 100, QDate(2021, 6, 15)).back().fecha, QDate(2022, 5, 15));
}

TEST(CargosComu, LaParticipacionLeidaComoEnteroDebeSerCien) {
  EXPECT_TRUE(CargosComu::ParticipacionCompleta(99.6));
  EXPECT_TRUE(CargosComu::ParticipacionCompleta(100.0));
  EXPECT_FALSE(CargosComu::ParticipacionCompleta(100.6));
  EXPECT_FALSE(CargosComu::ParticipacionCompleta(99.4));
}

struct Distribucion : ::testing::Test {
  Empresa e;
  ScriptedMessages m;
  void TearDown() override { CargosComu::TrasInsertar() = nullptr; }
  void cliente(int cod, double part) {
    e.cliente(cod);
    e.bd().execute("UPDATE Clientes SET Cli_PartComu = ? WHERE Cli_cod = ?", {part, cod});
  }
  void cargo(int cod, double imp, int plazos, int marca = 1) {
    e.bd().execute("INSERT INTO CargosComu (CarCod, CarDesc, CarImp, CarPlazo, CarFecIni, CarDist, Marca) "
                   "VALUES (?,?,?,?,?,'N',?)",
                   {cod, QString("CUOTA %1 ").arg(cod) + QString(60, 'X'), imp, plazos, QDate(2021, 1, 31), marca});
  }
  double suma(int cli) {
    return e.valor("SELECT SUM(Car_Importe) FROM CargosCli WHERE Car_Clicod = ?", {cli}).toDouble();
  }
  // The run, another workstation (a child of this test program) deleting
  // client `borrado` as the run writes its first instalment, with `recrea`
  // making a new client under its code at once; the child said it deleted.
  void distribuyeMientrasOtroBorra(int borrado, bool recrea = false) {
    QProcess hijo;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("MORVAN_HIJO_CADENA", MMain::ConexionEmpresa);
    env.insert("MORVAN_HIJO_CLIENTE", QString::number(borrado));
    if (recrea) env.insert("MORVAN_HIJO_RECREA", "1");
    hijo.setProcessEnvironment(env);
    int escritas = 0;
    CargosComu::TrasInsertar() = [&] {
      if (++escritas != 1) return;
      hijo.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=DistribucionHijo.BorraElCliente"});
      ASSERT_TRUE(hijo.waitForStarted());
      // Where the deletion need not wait for this run, it ends before the run goes on.
      hijo.waitForFinished(5000);
    };
    m.button(seam::Ok);
    ASSERT_TRUE(CargosComu::DistribuyeCargos());
    CargosComu::TrasInsertar() = nullptr;
    ASSERT_TRUE(hijo.state() == QProcess::NotRunning || hijo.waitForFinished(120000));
    ASSERT_EQ(hijo.exitCode(), 0) << hijo.readAllStandardError().toStdString();
    EXPECT_TRUE(hijo.readAllStandardOutput().contains("BORRADO=1"));
  }
};

TEST_F(Distribucion, DosClientesAlCincuentaEnTresPlazos) {
  cliente(1, 50);
  cliente(2, 50);
  cliente(3, 0);
  e.bd().execute("INSERT INTO CargosCli (Car_lin, Car_Clicod, Car_Estado) VALUES (40, 3, 'S')");
  cargo(1, 10, 3);
  m.button(seam::Ok);
  EXPECT_TRUE(CargosComu::DistribuyeCargos());
  EXPECT_EQ(m.last().text, "Proceso de distribución finalizado");
  EXPECT_EQ(e.cuenta("CargosCli WHERE Cod_CarComu = '1'"), 6);
  EXPECT_EQ(e.valor("SELECT MIN(Car_lin) FROM CargosCli WHERE Cod_CarComu = '1'").toInt(), 41);
  EXPECT_EQ(e.valor("SELECT MAX(Car_lin) FROM CargosCli WHERE Cod_CarComu = '1'").toInt(), 46);
  for (int cli : {1, 2}) {
    auto rs = e.bd().query("SELECT Car_Importe, Car_Fecha, Car_DesCon, Car_Estado, Car_EstadoAnt, Car_Reten, Car_Unid "
                           "FROM CargosCli WHERE Car_Clicod = ? ORDER BY Car_lin",
                           {cli});
    const std::vector<double> imp{1.67, 1.67, 1.66};
    const std::vector<QDate> fec{{2021, 1, 31}, {2021, 2, 28}, {2021, 3, 28}};
    for (int i = 0; i < 3; ++i, rs->moveNext()) {
      EXPECT_DOUBLE_EQ(rs->value(0).toDouble(), imp[i]);
      EXPECT_EQ(rs->value(1).toDate(), fec[i]);
      EXPECT_EQ(rs->value(2).toString().size(), 50);
      EXPECT_EQ(rs->value(3).toString(), "S");
      EXPECT_EQ(rs->value(4).toString(), "S");
      EXPECT_EQ(rs->value(5).toString(), "N");
      EXPECT_EQ(rs->value(6).toDouble(), 1);
    }
  }
  EXPECT_EQ(e.cuenta("CargosComu WHERE CarDist = 'S' AND Marca = 0"), 1);
}

// A charge is kept at the company's decimals: in a company of 3 decimals
// 100,005 and 7,004 are stored so, and 10,005 shared 50/50 charges
// R(10,005 x 50 / 100, 2) = 5,00 to each client.
TEST_F(Distribucion, ElCargoGuardaLosDecimalesDeLaEmpresa) {
  db::importes::ponDecimalesEmpresa(3);
  struct Vuelve {
    ~Vuelve() { db::importes::ponDecimalesEmpresa(-1); }
  } vuelve;
  const QDate f(2021, 3, 1);
  CargosComu::GrabaCargo({1, "A", 100.005, 1, f}, true, 0);
  CargosComu::GrabaCargo({2, "B", 7.004, 1, f}, true, 0);
  EXPECT_DOUBLE_EQ(e.valor("SELECT CarImp FROM CargosComu WHERE CarCod = 1").toDouble(), 100.005);
  EXPECT_DOUBLE_EQ(e.valor("SELECT CarImp FROM CargosComu WHERE CarCod = 2").toDouble(), 7.004);
  e.bd().execute("DELETE FROM CargosComu");
  cliente(1, 50);
  cliente(2, 50);
  CargosComu::GrabaCargo({3, "C", 10.005, 1, f}, true, 0);
  e.bd().execute("UPDATE CargosComu SET Marca = 1");
  m.button(seam::Ok);
  EXPECT_TRUE(CargosComu::DistribuyeCargos());
  EXPECT_DOUBLE_EQ(suma(1), 5.00);
  EXPECT_DOUBLE_EQ(suma(2), 5.00);
}

TEST_F(Distribucion, AvisosSinMarcarYSinParticipacion) {
  cargo(1, 10, 3, 0);
  m.button(seam::Ok);
  EXPECT_FALSE(CargosComu::DistribuyeCargos());
  EXPECT_EQ(m.last().text, "No se ha seleccionado ningún cargo");
  CargosComu::MarcaCargo(1);
  m.button(seam::Ok);
  EXPECT_FALSE(CargosComu::DistribuyeCargos());
  EXPECT_EQ(m.last().text, "El pocentaje de participación de los clientes es distinto de 100");
  cliente(1, 100.6);
  m.button(seam::Ok);
  EXPECT_FALSE(CargosComu::DistribuyeCargos());
  EXPECT_EQ(e.cuenta("CargosCli"), 0);
}

TEST_F(Distribucion, RedistribuirSiNoYCancelar) {
  cliente(1, 100);
  cargo(1, 100, 3);
  cargo(2, 50, 2);
  cargo(3, 30, 1);
  m.button(seam::Ok);
  ASSERT_TRUE(CargosComu::DistribuyeCargos());
  e.bd().execute("UPDATE CargosCli SET Car_Estado = 'F' WHERE Cod_CarComu = '1'");
  // Yes on 1 (its invoiced rows go too), No on 2 (its rows stay)
  e.bd().execute("UPDATE CargosComu SET Marca = 1 WHERE CarCod IN (1, 2)");
  m.button(seam::Yes).button(seam::No).button(seam::Ok);
  ASSERT_TRUE(CargosComu::DistribuyeCargos());
  EXPECT_EQ(m.asked()[m.asked().size() - 3].text, "El cargo 1 ya ha sido distribuido.\n\n¿Desea volver a distribuirlo?");
  EXPECT_EQ(e.cuenta("CargosCli WHERE Cod_CarComu = '1' AND Car_Estado = 'S'"), 3);
  EXPECT_EQ(e.cuenta("CargosCli WHERE Cod_CarComu = '1'"), 3);
  EXPECT_EQ(e.cuenta("CargosCli WHERE Cod_CarComu = '2'"), 2);
  EXPECT_EQ(e.cuenta("CargosComu WHERE CarDist = 'S' AND Marca = 0"), 3);
  EXPECT_DOUBLE_EQ(suma(1), 180);
  // Cancel on the first: every marked charge is flagged, nothing more written
  e.bd().execute("UPDATE CargosComu SET Marca = 1, CarDist = 'N'");
  m.button(seam::Cancel);
  EXPECT_FALSE(CargosComu::DistribuyeCargos());
  EXPECT_EQ(e.cuenta("CargosComu WHERE CarDist = 'S' AND Marca = 0"), 3);
  EXPECT_EQ(e.cuenta("CargosCli"), 6);
}

TEST_F(Distribucion, UnFalloAMitadNoDejaNadaDelCargo) {
  cliente(1, 60);
  cliente(2, 40);
  cargo(1, 100, 12);
  int escritas = 0;
  CargosComu::TrasInsertar() = [&] {
    if (++escritas == 15) throw db::Error(db::kErrCommand, "corte");
  };
  EXPECT_THROW(CargosComu::DistribuyeCargos(), db::Error);
  EXPECT_EQ(e.cuenta("CargosCli"), 0);
  EXPECT_EQ(e.cuenta("CargosComu WHERE CarDist = 'N' AND Marca = 1"), 1);
  // a second run after an earlier distribution that failed midway keeps the earlier rows
  CargosComu::TrasInsertar() = nullptr;
  m.button(seam::Ok);
  ASSERT_TRUE(CargosComu::DistribuyeCargos());
  EXPECT_EQ(e.cuenta("CargosCli"), 24);
  e.bd().execute("UPDATE CargosComu SET Marca = 1");
  escritas = 0;
  CargosComu::TrasInsertar() = [&] {
    if (++escritas == 3) throw db::Error(db::kErrCommand, "corte");
  };
  m.button(seam::Yes);
  EXPECT_THROW(CargosComu::DistribuyeCargos(), db::Error);
  EXPECT_EQ(e.cuenta("CargosCli"), 24);
  EXPECT_DOUBLE_EQ(suma(1) + suma(2), 100);
}

TEST_F(Distribucion, ValidaYGrabaElCargo) {
  struct Caso {
    CargosComu::Cargo c;
    int campo;
    const char* texto;
  };
  cargo(5, 10, 1, 0);
  const QDate f(2021, 3, 1);
  for (const Caso& k : {Caso{{0, "A", 1, 1, f}, 1, "Debe indicar el código que se le asignará al cargo"},
                        Caso{{6, " ", 1, 1, f}, 2, "Debe indicar la descripción del cargo"},
                        Caso{{6, "A", 0, 1, f}, 3, "El importe del cargo debe ser mayor que 0"},
                        Caso{{6, "A", 1, 0, f}, 4, "El número de plazos debe ser mayor que 0"},
                        Caso{{6, "A", 1, 1, {}}, 5, "Debe indicar la fecha de inicio del cargo"},
                        Caso{{5, "A", 1, 1, f}, 6,
                             "Ya existe un cargo identificado con el código 5.\n\nIndique un código distinto."}}) {
    m.button(seam::Ok);
    EXPECT_EQ(CargosComu::ValidaCargo(k.c, true, 0), k.campo);
    EXPECT_EQ(m.last().text, k.texto);
  }
  EXPECT_EQ(CargosComu::ValidaCargo({5, "A", 1, 1, f}, false, 5), 0);
  EXPECT_EQ(CargosComu::SiguienteCodigo(), 6);
  e.bd().execute("UPDATE CargosComu SET CarDist = 'S', Marca = 1");
  // a typed code that looks like a condition is only a value
  CargosComu::GrabaCargo({7, "1' OR '1'='1", 20, 2, f}, false, 5);
  EXPECT_EQ(e.valor("SELECT CarDesc FROM CargosComu WHERE CarCod = 7 AND CarDist = 'N' AND Marca = 0").toString(),
            "1' OR '1'='1");
  CargosComu::BorraCargo(7);
  EXPECT_EQ(e.cuenta("CargosComu"), 0);
}

// The workstation that is stopped midway: run only as the child of the test
// below, on the company database it names.
TEST(DistribucionHijo, DistribuyeHastaQueLaParan) {
  const QString cadena = qEnvironmentVariable("MORVAN_HIJO_CADENA");
  if (cadena.isEmpty()) GTEST_SKIP() << "child of UnaEstacionParadaAMitadNoDejaNada";
  MMain::ConexionEmpresa = cadena;
  MMain::ConexionBDEmpresa().open(cadena);
  int escritas = 0;
  CargosComu::TrasInsertar() = [&] {
    if (++escritas != 500) return;
    std::printf("MEDIO\n");
    std::fflush(stdout);
    // sleep-is-time: parked halfway until the test kills it
    QThread::sleep(60);
  };
  CargosComu::DistribuyeCargo({1, "DERRAMA", 1000, 12, QDate(2021, 1, 31)});
}

TEST_F(Distribucion, UnaEstacionParadaAMitadNoDejaNada) {
  for (int c = 1; c <= 100; ++c) cliente(c, 1);
  cargo(1, 1000, 12);
  QProcess hijo;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("MORVAN_HIJO_CADENA", MMain::ConexionEmpresa);
  hijo.setProcessEnvironment(env);
  hijo.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=DistribucionHijo.*"});
  QByteArray salida;
  for (int i = 0; i < 300 && !salida.contains("MEDIO"); ++i) {
    hijo.waitForReadyRead(100);
    salida += hijo.readAllStandardOutput();
  }
  ASSERT_TRUE(salida.contains("MEDIO")) << salida.toStdString();
  hijo.kill();
  hijo.waitForFinished(10000);
  EXPECT_EQ(e.cuenta("CargosCli"), 0);
  // the numbering is free again: this workstation distributes the charge
  m.button(seam::Ok);
  ASSERT_TRUE(CargosComu::DistribuyeCargos());
  EXPECT_EQ(e.cuenta("CargosCli"), 1200);
}

// The other workstation deleting a client: run only as the child of the
// test below, on the company database it names.
TEST(DistribucionHijo, BorraElCliente) {
  const QString cadena = qEnvironmentVariable("MORVAN_HIJO_CADENA");
  if (cadena.isEmpty()) GTEST_SKIP() << "child of UnClienteBorradoAMitadNoQuedaConCargos";
  MMain::ConexionEmpresa = cadena;
  MMain::ConexionBDEmpresa().open(cadena);
  const int cliente = qEnvironmentVariableIntValue("MORVAN_HIJO_CLIENTE");
  ScriptedMessages m;
  m.allowUnscripted();
  const bool borrado = ModCli::BorraCliente(cliente, cliente, MMain::ConexionBDEmpresa(), false, ComunF12::IdentidadCliente(MMain::ConexionBDEmpresa(), cliente));
  // And, asked, the next client made under its code, with no share.
  if (borrado && qEnvironmentVariableIsSet("MORVAN_HIJO_RECREA"))
    MMain::ConexionBDEmpresa().execute(
        "INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_PartComu) VALUES (?, 'NUEVO', 0, 0)", {cliente});
  std::printf("BORRADO=%d\n", borrado ? 1 : 0);
}

// Another workstation deletes a client while the distribution runs, one the
// run has written under already and one it has not reached: whichever comes
// first, no charge is left under a client that is gone (the next client
// given its code would be billed for them), and the others get theirs.
TEST_F(Distribucion, UnClienteBorradoAMitadNoQuedaConCargos) {
  for (const int borrado : {1, 3}) {
    SCOPED_TRACE(borrado);
    e.bd().execute("DELETE FROM Clientes");
    e.bd().execute("DELETE FROM CargosCli");
    e.bd().execute("DELETE FROM CargosComu");
    cliente(1, 40);
    cliente(2, 30);
    cliente(3, 30);
    cargo(1, 900, 3);
    ASSERT_NO_FATAL_FAILURE(distribuyeMientrasOtroBorra(borrado));
    EXPECT_EQ(e.cuenta(QString("Clientes WHERE Cli_cod = %1").arg(borrado)), 0);
    EXPECT_EQ(e.cuenta(QString("CargosCli WHERE Car_Clicod = %1").arg(borrado)), 0);
    EXPECT_EQ(e.cuenta("CargosCli WHERE Car_Clicod NOT IN (SELECT Cli_cod FROM Clientes)"), 0);
    // The client left standing has its three instalments of 270,00.
    EXPECT_EQ(e.cuenta("CargosCli WHERE Car_Clicod = 2"), 3);
    EXPECT_DOUBLE_EQ(suma(2), 270);
  }
}

// The same, the other workstation making a new client under the deleted
// one's code at once, with no share: the run read the one deleted, so the
// new one is charged nothing.
TEST_F(Distribucion, UnClienteRehechoAMitadConSuCodigoNoRecibeCargos) {
  cliente(1, 40);
  cliente(2, 30);
  cliente(3, 30);
  cargo(1, 900, 3);
  ASSERT_NO_FATAL_FAILURE(distribuyeMientrasOtroBorra(3, true));
  EXPECT_EQ(e.cuenta("Clientes WHERE Cli_cod = 3 AND Cli_Nif = 'NUEVO'"), 1);
  EXPECT_EQ(e.cuenta("CargosCli WHERE Car_Clicod = 3"), 0);
  EXPECT_EQ(e.cuenta("CargosCli WHERE Car_Clicod = 2"), 3);
}

}  // namespace
