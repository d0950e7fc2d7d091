// Two workstations on one office, as two processes: two new vehicle types
// get two numbers, one new plate saved twice leaves one row, a second
// catalogue import waits for the first, so does a second code import, two
// fee files imported at once keep distinct line numbers and store no fee
// twice, two cost quotes saved at once get two numbers.

#include "PuestosTrafico.h"
#include "TraficoPrueba.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

namespace {

using trafico_prueba::Puestos;
using trafico_prueba::Trafico;

TEST(DosPuestos, TwoNewVehicleTypesGetTwoNumbers) {
  Trafico e;
  e.principal().execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des) VALUES (4, 'TURISMO')");
  Puestos p;
  p.arranca("tipo");
  p.arranca("tipo");
  ASSERT_TRUE(p.listos());
  for (auto& q : p.p) EXPECT_EQ(q->readLine().trimmed(), "propuesto 5");  // both proposed the same number
  p.sigue();
  QStringList n = p.termina();
  n.sort();
  EXPECT_EQ(n, QStringList({"5", "6"}));
  EXPECT_EQ(e.valorPrincipal("SELECT COUNT(*) FROM VehTipo").toInt(), 3);
}

TEST(DosPuestos, OneNewPlateSavedTwiceLeavesOneRow) {
  Trafico e;
  Puestos p;
  p.arranca("vehiculo", "1234BCD");
  p.arranca("vehiculo", "1234bcd");
  ASSERT_TRUE(p.listos());
  for (auto& q : p.p) q->readLine();
  p.sigue();
  QStringList r = p.termina();
  r.sort();
  EXPECT_EQ(r, QStringList({"0", "1"}));
  EXPECT_EQ(e.cuenta("Referen"), 1);
}

TEST(DosPuestos, ASecondCatalogueImportWaitsForTheFirst) {
  Trafico e;
  Puestos p;
  p.arranca("importa", "300");
  QElapsedTimer t;
  t.start();
  while (!QFile::exists(p.carpeta.path() + "/dentro") && t.elapsed() < 60000) QThread::msleep(20);
  ASSERT_TRUE(QFile::exists(p.carpeta.path() + "/dentro"));
  p.arranca("importa", "200");
  // the second one waits while the first is inside its run
  EXPECT_FALSE(p.p[1]->waitForFinished(1500));
  EXPECT_EQ(e.valorPrincipal("SELECT COUNT(*) FROM Vehiculos").toInt(), 0);
  p.sigue();
  EXPECT_EQ(p.termina(), QStringList({"terminado", "terminado"}));
  // the second run came last: its catalogue is the one kept
  EXPECT_EQ(e.valorPrincipal("SELECT COUNT(*) FROM Vehiculos").toInt(), 200);
}

TEST(DosPuestos, ASecondCodeImportWaitsForTheFirst) {
  Trafico e;
  Puestos p;
  auto fichero = [&](const QString& nombre, const QString& prefijo, int n) {
    QFile f(p.carpeta.path() + "/" + nombre);
    f.open(QIODevice::WriteOnly);
    for (int i = 1; i <= n; ++i) {
      QString l(405, ' ');
      l.replace(0, 9, prefijo + QString::number(i).rightJustified(8, '0'));
      l.replace(111, 16, "0810001250000120");  // the two powers and the CO2
      f.write(l.toLatin1() + "\r\n");
    }
    return f.fileName();
  };
  const QString primero = fichero("a.txt", "A", 3), segundo = fichero("b.txt", "B", 2);
  p.arranca("codigos", primero);
  QElapsedTimer t;
  t.start();
  while (!QFile::exists(p.carpeta.path() + "/dentro") && t.elapsed() < 60000) QThread::msleep(20);
  ASSERT_TRUE(QFile::exists(p.carpeta.path() + "/dentro"));
  p.arranca("codigos", segundo);
  // the second one waits while the first is storing its lines
  EXPECT_FALSE(p.p[1]->waitForFinished(1500));
  EXPECT_EQ(e.valorPrincipal("SELECT COUNT(*) FROM CodITV").toInt(), 0);
  p.sigue();
  EXPECT_EQ(p.termina(), QStringList({"terminado", "terminado"}));
  // the second came last, was asked (the default: Yes) and replaced the first's codes
  EXPECT_EQ(e.valorPrincipal("SELECT COUNT(*) FROM CodITV").toInt(), 2);
  EXPECT_EQ(e.valorPrincipal("SELECT COUNT(*) FROM CodITV WHERE Itv_Cod LIKE 'B%'").toInt(), 2);
}

// An import whose question over the data already there waits holds no lock:
// another workstation's import of the same kind, started meanwhile, finishes
// at once (alone it takes well under a second); the one asked then goes on.
TEST(DosPuestos, AnImportWhileAnotherOnesQuestionWaitsFinishesAtOnce) {
  for (const char* clase : {"importa", "codigos"}) {
    SCOPED_TRACE(clase);
    Trafico e;
    Puestos p;
    const bool codigos = QByteArray(clase) == "codigos";
    QString primero = "3", segundo = "2";
    if (codigos) {
      auto fichero = [&](const QString& nombre, const QString& prefijo, int n) {
        QFile f(p.carpeta.path() + "/" + nombre);
        f.open(QIODevice::WriteOnly);
        for (int i = 1; i <= n; ++i) {
          QString l(405, ' ');
          l.replace(0, 9, prefijo + QString::number(i).rightJustified(8, '0'));
          l.replace(111, 16, "0810001250000120");
          f.write(l.toLatin1() + "\r\n");
        }
        return f.fileName();
      };
      primero = fichero("a.txt", "A", 3);
      segundo = fichero("b.txt", "B", 2);
      e.principal().execute("INSERT INTO CodITV (Itv_Cod) VALUES ('VIEJO0001')");
    } else {
      e.principal().execute("INSERT INTO Vehiculos (Veh_Cod) VALUES (999999)");
    }
    p.arranca(clase, primero, {"pregunta"});
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(p.carpeta.path() + "/pregunta") && t.elapsed() < 60000) QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(p.carpeta.path() + "/pregunta"));
    p.arranca(clase, segundo);
    t.restart();
    ASSERT_TRUE(p.p[1]->waitForFinished(20000)) << "the second import waited on the first one's question";
    EXPECT_EQ(p.p[1]->readAllStandardOutput().trimmed(), "terminado");
    EXPECT_LT(t.elapsed(), 20000);
    EXPECT_NE(p.p[0]->state(), QProcess::NotRunning);
    p.sigue();
    ASSERT_TRUE(p.p[0]->waitForFinished(60000));
    EXPECT_EQ(p.p[0]->readAllStandardOutput().trimmed(), "terminado");
    // The one asked came last: its data are those kept.
    if (codigos)
      EXPECT_EQ(e.valorPrincipal("SELECT COUNT(*) FROM CodITV WHERE Itv_Cod LIKE 'A%'").toInt(), 3);
    else
      EXPECT_EQ(e.valorPrincipal("SELECT COUNT(*) FROM Vehiculos").toInt(), 3);
  }
}

TEST(DosPuestos, TwoFeeFilesAtOnceKeepDistinctLinesAndNoFeeTwice) {
  Trafico e;
  Puestos p;
  // Both files without a number of their own, so both runs of the same
  // minute take one reference; fee F3 is in both.
  auto fichero = [&](const QString& nombre, const QStringList& tasas) {
    QString t = "000000000000" + QString("20261219") + QString(19, ' ') + "003\r\n";
    for (const QString& n : tasas) t += n.leftJustified(12) + " 1 1  0   10.00\r\n";
    QFile f(p.carpeta.path() + "/" + nombre);
    f.open(QIODevice::WriteOnly);
    f.write(t.toLatin1());
    return f.fileName();
  };
  p.arranca("tasas", fichero("a.txt", {"F1", "F2", "F3"}));
  p.arranca("tasas", fichero("b.txt", {"F3", "F4", "F5"}));
  ASSERT_TRUE(p.listos());
  p.sigue();
  const QStringList r = p.termina();
  EXPECT_EQ(r[0].toInt() + r[1].toInt(), 5) << r.join(',').toStdString();
  EXPECT_EQ(e.cuenta("FicTasas"), 5);
  EXPECT_EQ(e.cuenta("FicTasas WHERE Fic_Tasa = 'F3'"), 1);
  EXPECT_EQ(e.valor("SELECT COUNT(DISTINCT Fic_Lin) FROM FicTasas WHERE Fic_Autoli = 'TN2612191305'").toInt(), 5);
}

}  // namespace

TEST(DosPuestos, TwoMunicipalityImportsAtOnceLeaveOneWholeFile) {
  Trafico e;
  e.principal().execute("INSERT INTO Municipios (mun_cod, mun_des, mun_clave, mun_clave2, mun_lin) "
                        "VALUES ('28', 'ANTES', '1', '', 1)");
  Puestos p;
  QStringList rutas;
  for (const char* nombre : {"A", "B"}) {
    const QString ruta = p.carpeta.filePath(QStringLiteral("m%1.txt").arg(nombre));
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    for (int i = 1; i <= 200; ++i) f.write(QStringLiteral("28;%1%2;%2;\n").arg(nombre).arg(i).toLatin1());
    f.close();
    p.arranca("municipios", ruta);
  }
  ASSERT_TRUE(p.listos());
  for (auto& q : p.p) q->readLine();
  p.sigue();
  EXPECT_EQ(p.termina(), QStringList({"1", "1"}));
  // One file's 200 lines, numbered 1 to 200: never a mix, nothing of before.
  EXPECT_EQ(e.valorPrincipal("SELECT COUNT(*) FROM Municipios").toInt(), 200);
  EXPECT_EQ(e.valorPrincipal("SELECT COUNT(DISTINCT mun_lin) FROM Municipios").toInt(), 200);
  const int a = e.valorPrincipal("SELECT COUNT(*) FROM Municipios WHERE mun_des LIKE 'A%'").toInt();
  EXPECT_TRUE(a == 0 || a == 200) << a;
}

TEST(DosPuestos, TwoMunicipalitiesAddedAtOnceGetTwoLines) {
  Trafico e;
  e.comun().execute("INSERT INTO Provincias (Cod, Des) VALUES ('28', 'MADRID')");
  e.principal().execute("INSERT INTO Municipios (mun_cod, mun_des, mun_clave, mun_clave2, mun_lin) "
                        "VALUES ('28', 'MADRID', '079', '', 4)");
  Puestos p;
  p.arranca("municipio", MMain::ConexionCOMUN);
  p.arranca("municipio", MMain::ConexionCOMUN);
  ASSERT_TRUE(p.listos());
  for (auto& q : p.p) q->readLine();
  p.sigue();
  QStringList n = p.termina();
  n.sort();
  EXPECT_EQ(n, QStringList({"5", "6"}));
  EXPECT_EQ(e.valorPrincipal("SELECT COUNT(DISTINCT mun_lin) FROM Municipios").toInt(), 3);
}

TEST(DosPuestos, OneFeeTypeTakenTwiceAtOnceGivesTwoFees) {
  Trafico e;
  for (int i = 1; i <= 3; ++i)
    e.bd().execute("INSERT INTO FicTasas (Fic_Autoli, Fic_Lin, Fic_Fec, Fic_Tasa, Fic_Grupo, Fic_Tipo, Fic_Expe) "
                   "VALUES ('L1', ?, ?, ?, 1, '5', 0)",
                   {i, QDateTime(QDate(2021, 1, 1), QTime(0, 0)), QString("T%1").arg(i)});
  Puestos p;
  p.arranca("tasa", "101");
  p.arranca("tasa", "102");
  ASSERT_TRUE(p.listos());
  for (auto& q : p.p) q->readLine();
  p.sigue();
  // Both have taken theirs while the other still runs.
  for (auto& q : p.p) ASSERT_TRUE(q->canReadLine() || q->waitForReadyRead(60000));
  QFile(p.carpeta.path() + "/fin").open(QIODevice::WriteOnly);
  QStringList t = p.termina();
  t.sort();
  EXPECT_EQ(t, QStringList({"T1", "T2"}));
  EXPECT_EQ(e.bd().query("SELECT COUNT(*) FROM FicTasas WHERE Fic_Expe > 0")->value(0).toInt(), 2);
}

TEST(DosPuestos, TwoQuotesSavedAtOnceGetTwoNumbers) {
  Trafico e;
  Puestos p;
  p.arranca("presupuesto", "1");
  p.arranca("presupuesto", "0");
  ASSERT_TRUE(p.listos());
  for (auto& q : p.p) q->readLine();
  p.sigue();
  QStringList n = p.termina();
  n.sort();
  EXPECT_EQ(n, QStringList({"1", "2"}));
  EXPECT_EQ(e.cuenta("PresTar"), 2);
}
