// Two workstations emitting at once: each builds and reads its own work
// tables. The second workstation is this test program run again as a
// separate process (test EmisionPuestoHijo, which only runs when asked).

#include "invoicing/emission/EmisionFixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <cstdio>

using testing_support::EmisionPrueba;
using testing_support::Linea;

namespace {

// Builds lisfac and lisrec of one series twenty times; its lisfac, read after
// the receipts (while the other workstation builds its own), and its lisrec
// hold only that series. Returns the number of wrong readings.
int emiteVariasVeces(const QString& serie) {
  int errores = 0;
  for (int i = 0; i < 20; ++i) {
    Emitir::Peticion p;
    p.formato = "F2";
    p.facturaDesde = "1";
    p.facturaHasta = "100";
    p.serie = serie;
    p.fechaDesde = "01/01/2021";
    p.fechaHasta = "31/12/2021";
    Emitir::ConstruyeTablaFacturas(p);
    // sleep-is-time: the time a user's step takes, room for the other workstation
    QThread::msleep(10);  // room for the other workstation between the steps
    p.formato = "R3";
    Emitir::LlenaRecibos(p);
    // sleep-is-time: the time a user's step takes, room for the other workstation
    QThread::msleep(10);
    auto& c = MMain::ConexionBDEmpresa();
    auto f = c.query("SELECT Serie, COUNT(*) AS n FROM " + Emitir::Tabla("lisfac") + " GROUP BY Serie");
    if (f->recordCount() != 1 || f->value("Serie").toString() != serie || f->value("n").toInt() != 40) ++errores;
    auto r = c.query("SELECT serie, COUNT(*) AS n FROM " + Emitir::Tabla("lisrec") + " GROUP BY serie");
    if (r->recordCount() != 1 || r->value("serie").toString() != serie || r->value("n").toInt() != 20) ++errores;
  }
  return errores;
}

}  // namespace

class EmisionPuestos : public EmisionPrueba {};

TEST_F(EmisionPuestos, DosPuestosALaVez) {
  for (const char* s : {"A", "B"})
    for (int n = 1; n <= 20; ++n) factura(s, n, 1 + n % 6, QDate(2021, 3, 1), {Linea{}, Linea{}});
  // One emission first: the server creates its text domains once, on first use
  // (two processes doing that at the same moment collide in the data layer).
  auto p = peticion("R3");
  Emitir::LlenaRecibos(p);
  QProcess hijo;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("MORVAN_EMISION_PUESTO", "PC02");
  env.insert("MORVAN_EMISION_EMPRESAS", MMain::ConexionEmpresas);
  env.insert("MORVAN_EMISION_RAKOVAL", MMain::ConexionRakoval);
  env.insert("MORVAN_EMISION_EMPRESA", MMain::ConexionEmpresa);
  hijo.setProcessEnvironment(env);
  hijo.setProcessChannelMode(QProcess::MergedChannels);
  hijo.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=EmisionPuestoHijo.*"});
  ASSERT_TRUE(hijo.waitForStarted(10000));
  // Start together: the second workstation says when its connections are open.
  QByteArray leido;
  while (!leido.contains("LISTO") && hijo.waitForReadyRead(30000)) leido += hijo.readAll();
  ASSERT_TRUE(leido.contains("LISTO")) << leido.toStdString();
  EXPECT_EQ(emiteVariasVeces("A"), 0);
  ASSERT_TRUE(hijo.waitForFinished(120000));
  const QString salida = QString::fromUtf8(leido + hijo.readAll());
  EXPECT_EQ(hijo.exitCode(), 0) << salida.toStdString();
  EXPECT_TRUE(salida.contains("[  PASSED  ] 1 test")) << salida.toStdString();
  EXPECT_TRUE(emp().tableExists("PC02lisfac"));
}

// The second workstation (run by the test above in its own process).
TEST(EmisionPuestoHijo, EmiteSuSerie) {
  const QString puesto = qEnvironmentVariable("MORVAN_EMISION_PUESTO");
  if (puesto.isEmpty()) GTEST_SKIP() << "only as the second workstation of EmisionPuestos";
  MMain::CodEmpresa = 1;
  MMain::Ejercicio = "2021";
  MMain::NomEquipoLimpio = puesto;
  MMain::ConexionEmpresas = qEnvironmentVariable("MORVAN_EMISION_EMPRESAS");
  MMain::ConexionRakoval = qEnvironmentVariable("MORVAN_EMISION_RAKOVAL");
  MMain::ConexionEmpresa = qEnvironmentVariable("MORVAN_EMISION_EMPRESA");
  MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
  MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
  std::printf("LISTO\n");
  std::fflush(stdout);
  EXPECT_EQ(emiteVariasVeces("B"), 0);
  MMain::ConexionBDEmpresa().close();
  MMain::ConexionPrincipal().close();
  db::clearPool();
}
