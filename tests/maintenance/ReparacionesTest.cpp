// The repair utilities: each option's rows before and after, each option all
// or nothing (a failure midway leaves every table as it was), the guard that
// refuses a repair while another workstation works with the company, and the
// window.

#include "foundation/GuardaMantenimiento.h"
#include "invoicing/window/MenuDuderea.h"
#include "maintenance/Reparaciones.h"
#include "maintenance/frmUtiles.h"
#include "support/EmpresaPrueba.h"
#include "support/OtroEquipo.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <signal.h>

namespace {

using testing_support::ScriptedMessages;

struct Reparacion : empresa_prueba::Empresa {
  Reparacion() {
    MMain::CodEmpresa = 7;
    MMain::Ejercicio = "2021";
  }
  frmUtilesLogica logica{bd(), principal()};
  QStringList columna(const QString& sql) {
    QStringList r;
    for (auto rs = bd().query(sql); !rs->eof(); rs->moveNext()) r << rs->value(0).toString();
    return r;
  }
};

TEST(frmUtiles, CaseFileSeriesAndLockedDeliveryNotes) {
  Reparacion e;
  for (auto [num, serie] : {std::pair{1, "A"}, std::pair{2, "AB"}, std::pair{3, ""}, std::pair{4, "7"}})
    e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_Serie) VALUES (?, ?)", {num, serie});
  ScriptedMessages msgs;
  for (int vez = 0; vez < 2; ++vez) {  // a second run changes nothing more
    msgs.button(seam::Ok);
    EXPECT_EQ(e.logica.Ejecuta(3), frmUtilesLogica::Resultado::Hecho);
    EXPECT_EQ(msgs.last().text, QString::fromUtf8("Proceso teminado."));
    EXPECT_EQ(e.columna("SELECT Exp_Serie FROM Expedien ORDER BY Exp_num"), QStringList({"0A", "AB", "", "07"}));
  }
  // Delivery notes of client 0: lines and headers, client and supplier notes.
  for (const char* t : {"CabAlb", "CabAlbP"})
    for (auto [cod, cli] : {std::pair{1, 0}, std::pair{2, 5}})
      e.bd().execute(QString("INSERT INTO %1 (Ejer, Alb_tipo, Alb_cod, Cli_cod) VALUES (2021, 'A', ?, ?)").arg(t),
                     {cod, cli});
  for (const char* t : {"LinAlb", "LinAlbP"})
    for (auto [cod, lin] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 1}})
      e.bd().execute(QString("INSERT INTO %1 (Ejer, Alb_tipo, Alb_cod, Alb_Lin) VALUES (2021, 'A', ?, ?)").arg(t),
                     {cod, lin});
  const auto antes = msgs.asked().size();
  EXPECT_EQ(e.logica.Ejecuta(11), frmUtilesLogica::Resultado::Hecho);
  EXPECT_EQ(msgs.asked().size(), antes);  // no message
  for (const char* t : {"CabAlb", "CabAlbP", "LinAlb", "LinAlbP"})
    EXPECT_EQ(e.columna(QString("SELECT Alb_cod FROM %1").arg(t)), QStringList({"2"})) << t;
}

TEST(frmUtiles, InvoicesTakeTheClientsAgentInEveryYearOrNothingChanges) {
  Reparacion e;
  e.bd().execute("INSERT INTO Clientes (Cli_cod, Age_cod) VALUES (1, 20), (2, 30), (3, NULL)");
  for (auto [ejer, cod, cli] : {std::tuple{2019, 1, 1}, std::tuple{2021, 2, 1}, std::tuple{2021, 3, 2},
                                std::tuple{2021, 4, 3}})
    e.bd().execute("INSERT INTO CabFac (Ejer, Serie, Fac_cod, Cli_cod, Fac_Colab) VALUES (?, 'A', ?, ?, 9)",
                   {ejer, cod, cli});
  ScriptedMessages msgs;
  // A failure at the second client leaves every invoice as it was.
  e.logica.AntesDeFila = [](int fila) {
    if (fila == 2) throw db::Error(1, "fallo de prueba");
  };
  msgs.button(seam::Ok).button(seam::Ok);
  EXPECT_EQ(e.logica.Ejecuta(4), frmUtilesLogica::Resultado::Error);
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("El proceso no se ha realizado: no se ha modificado ningún dato."));
  EXPECT_EQ(e.columna("SELECT Fac_Colab FROM CabFac ORDER BY Fac_cod"), QStringList({"9", "9", "9", "9"}));
  e.logica.AntesDeFila = [](int) {};
  msgs.button(seam::Ok);
  EXPECT_EQ(e.logica.Ejecuta(4), frmUtilesLogica::Resultado::Hecho);
  // Every year; the client without an agent is left.
  EXPECT_EQ(e.columna("SELECT Fac_Colab FROM CabFac ORDER BY Fac_cod"), QStringList({"20", "20", "30", "9"}));
}

TEST(frmUtiles, InvoiceLinesAbove15000AreNumberedAgain) {
  Reparacion e;
  e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod) VALUES ('A', 2021, 1, 1)");
  for (int l : {15002, 15001, 3})
    e.bd().execute("INSERT INTO LinFac (serie, ejer, Fac_cod, Fac_Lin, Fac_des, fac_deslin) VALUES ('A',2021,1,?,'T',0)",
                   {l});
  ScriptedMessages msgs;
  EXPECT_EQ(e.logica.Ejecuta(10), frmUtilesLogica::Resultado::Hecho);
  EXPECT_EQ(e.columna("SELECT Fac_Lin FROM LinFac ORDER BY Fac_Lin"), QStringList({"1", "2", "3"}));
  EXPECT_TRUE(msgs.asked().empty());  // no end message
}

TEST(frmUtiles, CaseFilePaymentsTakeTheirCaseFilesClientAndInvoice) {
  Reparacion e;
  e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_clic, Exp_nfac, Exp_FacEjer, Exp_Serie) VALUES "
                 "(10, 5, '44', 2021, 'B'), (11, 6, '0', 0, '')");
  // payment: line, client, case file, invoice, cash code
  for (auto [lin, cli, exp, fac, cemp] : {std::tuple{1, 9, 10, 0, 3}, std::tuple{2, 6, 11, 0, 4},
                                          std::tuple{3, 8, 0, 0, 5}, std::tuple{4, 7, 99, 0, 0}})
    e.bd().execute("INSERT INTO Entregas (Ent_Lin, Ent_Cli, Ent_Exp, Ent_Fac, Ent_CEmp, Ent_Importe) "
                   "VALUES (?,?,?,?,?,20.05)",
                   {lin, cli, exp, fac, cemp});
  ScriptedMessages msgs;
  msgs.button(seam::Ok);
  EXPECT_EQ(e.logica.Ejecuta(1), frmUtilesLogica::Resultado::Hecho);
  EXPECT_EQ(e.columna("SELECT Ent_Cli FROM Entregas ORDER BY Ent_Lin"), QStringList({"5", "6", "8", "7"}));
  // The cash code goes from case-file payments only.
  EXPECT_EQ(e.columna("SELECT Ent_CEmp FROM Entregas ORDER BY Ent_Lin"), QStringList({"0", "0", "5", "0"}));
  // The invoice only from a case file invoiced.
  EXPECT_EQ(e.columna("SELECT " + db::concat({"CAST(Ent_Fac AS NVARCHAR(10))", "'/'", "COALESCE(Ent_FacSer,'')"}) +
                      " FROM Entregas ORDER BY Ent_Lin"),
            QStringList({"44/B", "0/", "0/", "0/"}));
}

TEST(frmUtiles, TheFeeStockFollowsTheRegistrationDocuments) {
  Reparacion e;
  for (auto [exp, tasa] : {std::pair{1, "T1"}, std::pair{2, "T2"}, std::pair{3, "T9"}, std::pair{4, "T9"}})
    e.bd().execute("INSERT INTO DocMat (Mat_Exp, Mat_Tasa) VALUES (?, ?)", {exp, tasa});
  for (auto [tasa, expe] : {std::pair{"T1", 7}, std::pair{"T2", 0}, std::pair{"T5", 2}, std::pair{"T6", 0},
                            std::pair{"T9", 0}})
    e.bd().execute("INSERT INTO FicTasas (Fic_Tasa, Fic_Expe) VALUES (?, ?)", {tasa, expe});
  ScriptedMessages msgs;
  msgs.button(seam::Ok);
  EXPECT_EQ(e.logica.Ejecuta(5), frmUtilesLogica::Resultado::Hecho);
  auto titular = [&](const char* t) {
    return e.bd().query("SELECT Fic_Expe FROM FicTasas WHERE Fic_Tasa = ?", {t})->value(0).toInt();
  };
  EXPECT_EQ(titular("T1"), 1);  // re-pointed to its document's case file
  EXPECT_EQ(titular("T2"), 2);
  EXPECT_EQ(titular("T5"), 0);  // no document carries it: released
  EXPECT_EQ(titular("T6"), 0);  // free: untouched
  EXPECT_EQ(titular("T9"), 4);  // the last document read decides
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("Los siguientes expedientes tienen asignada la misma tasa: \n\n"
                                                "3      T9\r\n4      T9\r\n"));
}

// Option 5 over a stock whose fees also name transfers, de-registrations,
// data requests and procedures: each stays with the case file whose document
// names it (one fee on one procedure), the registration's repairs compare the
// fee numbers as the stock does (blanks and case), and only a fee no document
// names goes back. The fee check closes the test.
TEST(frmUtiles, OptionFiveKeepsTheFeesOfEveryDocumentThatNamesThem) {
  Reparacion e;
  e.bd().execute("INSERT INTO DocTrans (Trans_Exp, Trans_Ref, Trans_Tasa, Trans_TNot, Trans_TCmbSer) "
                 "VALUES (7, '1234BCD', 'T7', 'N7', 'S7')");
  e.bd().execute("INSERT INTO DocBaja (Baja_Exp, Baja_Ref, Baja_Tasa) VALUES (8, '5678FGH', 'B8')");
  e.bd().execute("INSERT INTO DocSolDat (Sol_Exp, Sol_Tasa) VALUES (9, 'D9')");
  e.bd().execute("INSERT INTO DocTramites (Expediente, TipoTramite, Tasa) VALUES (10, 15, 'P10')");
  // A registration naming its fee in small letters and after a blank.
  e.bd().execute("INSERT INTO DocMat (Mat_Exp, Mat_Tasa) VALUES (11, ' m11')");
  int linea = 0;
  for (auto [tasa, expe] : {std::pair{"T7", 7}, std::pair{"N7", 7}, std::pair{"S7", 7}, std::pair{"B8", 8},
                            std::pair{"D9", 9}, std::pair{"P10", 10}, std::pair{"M11", 3}, std::pair{"X1", 13},
                            std::pair{"F1", 0}})
    e.bd().execute("INSERT INTO FicTasas (Fic_Autoli, Fic_Lin, Fic_Tasa, Fic_Expe) VALUES ('L1', ?, ?, ?)",
                   {++linea, tasa, expe});
  ScriptedMessages msgs;
  msgs.button(seam::Ok);
  EXPECT_EQ(e.logica.Ejecuta(5), frmUtilesLogica::Resultado::Hecho);
  EXPECT_EQ(e.columna("SELECT " + db::concat({"TRIM(Fic_Tasa)", "':'", "CAST(Fic_Expe AS NVARCHAR(10))"}) +
                      " FROM FicTasas ORDER BY Fic_Lin"),
            QStringList({"T7:7", "N7:7", "S7:7", "B8:8", "D9:9", "P10:10", "M11:11", "X1:0", "F1:0"}));
}

TEST(frmUtiles, RefusedWhileAnotherWorkstationHasTheCompanyOpen) {
  Reparacion e;
  e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_Serie) VALUES (1, 'A')");
  QTemporaryDir dir;
  QProcess otro;
  otro.start(PUESTO_ABIERTA, {MMain::ConexionEmpresas, "PC02", "7", dir.filePath("sigue")});
  ASSERT_TRUE(otro.waitForReadyRead(60000));
  EXPECT_EQ(otro.readLine().trimmed(), "1");
  ScriptedMessages msgs;
  msgs.button(seam::Ok);
  EXPECT_EQ(e.logica.Ejecuta(3), frmUtilesLogica::Resultado::Ocupada);
  EXPECT_TRUE(msgs.last().text.startsWith("Hay equipos trabajando con la empresa: ")) << msgs.last().text.toStdString();
  EXPECT_TRUE(msgs.last().text.contains("PC02"));
  EXPECT_EQ(e.columna("SELECT Exp_Serie FROM Expedien"), QStringList({"A"}));
  QFile(dir.filePath("sigue")).open(QIODevice::WriteOnly);
  ASSERT_TRUE(otro.waitForFinished(60000));
  msgs.button(seam::Ok);
  EXPECT_EQ(e.logica.Ejecuta(3), frmUtilesLogica::Resultado::Hecho);
}

// Another workstation's repair keeps its main thread busy past the guard's
// lifetime inside its unit of work, and this computer cannot see its program
// (another computer, or another system user): only its row's refresh tells
// that it lives. Another workstation asking to open the company or for a
// guard is refused at once, naming it, the whole time, and let in once the
// repair has ended. The periods keep the program's proportions (refresh a
// third of the lifetime, the repair past the lifetime and the last question
// past the repair's first lifetime); MORVAN_PRUEBA_PLAZOS_REALES=1 runs it
// with the program's own periods and a repair of 210 seconds, asked at 1,
// 190 and 205 seconds.
TEST(frmUtiles, ARepairLongerThanTheGuardsLifetimeKeepsTheCompanyClosedUntilItEnds) {
  Reparacion e;
  e.bd().execute("INSERT INTO Clientes (Cli_cod, Age_cod) VALUES (1, 5)");
  e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_Colab) VALUES ('A', 2021, 1, 1, 0)");
  const bool reales = qEnvironmentVariableIntValue("MORVAN_PRUEBA_PLAZOS_REALES") == 1;
  const GuardaMantenimiento::Plazos antes = GuardaMantenimiento::PlazosEnUso();
  GuardaMantenimiento::PlazosEnUso() = reales ? GuardaMantenimiento::Plazos{} : GuardaMantenimiento::Plazos{2, 6};
  const int refresco = GuardaMantenimiento::PlazosEnUso().refresco, vida = GuardaMantenimiento::PlazosEnUso().caducidad;
  const int dura = reales ? 210 : 9;
  const std::vector<int> preguntas = reales ? std::vector<int>{1000, 190000, 205000} : std::vector<int>{500, 6500, 8000};
  QProcess otro;
  otro.start(PUESTO_REPARACION, {MMain::ConexionEmpresa, MMain::ConexionEmpresas, QString::number(dura),
                                 QString::number(refresco), QString::number(vida), "nombrada"});
  ASSERT_TRUE(otro.waitForReadyRead(60000)) << otro.readAllStandardError().toStdString();
  ASSERT_EQ(otro.readLine().trimmed(), "1");
  QElapsedTimer reloj;
  reloj.start();
  for (int cuando : preguntas) {
    // sleep-is-time: the moments the test asks at, on the clock of the other's lease
    while (reloj.elapsed() < cuando) QThread::msleep(50);
    ASSERT_EQ(otro.state(), QProcess::Running) << cuando;
    QElapsedTimer respuesta;
    respuesta.start();
    QStringList equipos;
    EXPECT_FALSE(GuardaMantenimiento::RegistraApertura(e.principal(), 7, &equipos)) << cuando;
    EXPECT_EQ(equipos, QStringList{"PCREPARA"}) << cuando;
    EXPECT_EQ(GuardaMantenimiento::Aviso("PCREPARA"), "") << cuando;  // refreshed: no word of a stop
    QStringList otros;
    EXPECT_FALSE(GuardaMantenimiento::Toma(e.principal(), 7, &otros)) << cuando;
    EXPECT_EQ(otros, QStringList{"PCREPARA"}) << cuando;
    EXPECT_LT(respuesta.elapsed(), 2000) << cuando;  // refused at once, not after a wait for a lock
    EXPECT_EQ(e.columna("SELECT Fac_Colab FROM CabFac"), QStringList({"0"})) << cuando;
  }
  ASSERT_TRUE(otro.waitForFinished(dura * 1000 + 60000));
  EXPECT_EQ(otro.readAllStandardOutput().trimmed(), "0") << otro.readAllStandardError().toStdString();
  EXPECT_TRUE(GuardaMantenimiento::RegistraApertura(e.principal(), 7));
  EXPECT_EQ(e.columna("SELECT Fac_Colab FROM CabFac"), QStringList({"5"}));
  GuardaMantenimiento::QuitaPuesto(e.principal());
  GuardaMantenimiento::PlazosEnUso() = antes;
}

// A repair whose program stands still (SIGSTOP: a laptop's lid closed, a
// paused virtual machine) after it read the clients, past the guard's
// lifetime: another computer is let in, gives client 1 another agent and
// runs the same repair. Resumed, the stopped repair writes nothing (what it
// read is stale) and says it lost the guard; the company is free afterwards.
// While it stands still it keeps no other workstation from writing.
TEST(frmUtiles, ARepairThatStoodStillPastItsGuardWritesNothingOnceAnotherComputerWasLetIn) {
  if (!otro_equipo::Disponible()) GTEST_SKIP() << "this machine cannot make another computer";
  Reparacion e;
  e.bd().execute("INSERT INTO Clientes (Cli_cod, Age_cod) VALUES (1, 3)");
  e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_Colab) VALUES ('A', 2021, 1, 1, 0)");
  const GuardaMantenimiento::Plazos antes = GuardaMantenimiento::PlazosEnUso();
  GuardaMantenimiento::PlazosEnUso() = {2, 6};
  QTemporaryDir dir;
  const QString sigue = dir.filePath("sigue");
  QProcess parado;
  parado.start(PUESTO_REPARACION, {MMain::ConexionEmpresa, MMain::ConexionEmpresas, "0", "2", "6", "nombrada",
                                   "espera=" + sigue});
  ASSERT_TRUE(parado.waitForReadyRead(60000)) << parado.readAllStandardError().toStdString();
  ASSERT_EQ(parado.readLine().trimmed(), "1");
  ASSERT_EQ(::kill(pid_t(parado.processId()), SIGSTOP), 0);
  // Its last sign at most one refresh before the stop, then the lifetime.
  // sleep-is-time: the stopped program's lease left to expire
  QThread::msleep(9000);
  otro_equipo::Equipo b;
  b.raiz = dir.filePath("b");
  auto otro = b.Arranca(PUESTO_REPARACION, {MMain::ConexionEmpresa, MMain::ConexionEmpresas, "0", "2", "6",
                                            "equipo=PUESTOB", "agente=1:9"});
  ASSERT_TRUE(otro);
  const otro_equipo::Resultado r = otro_equipo::Termina(*otro, 120000);
  EXPECT_EQ(r.codigo, 0) << r.errores.toStdString();
  EXPECT_EQ(r.salida.trimmed(), "0") << r.errores.toStdString();
  EXPECT_EQ(e.columna("SELECT Fac_Colab FROM CabFac"), QStringList({"9"}));
  QFile(sigue).open(QIODevice::WriteOnly);
  ASSERT_EQ(::kill(pid_t(parado.processId()), SIGCONT), 0);
  ASSERT_TRUE(parado.waitForFinished(60000));
  EXPECT_EQ(parado.readAllStandardOutput().trimmed(), "1");
  const QString errores = QString::fromUtf8(parado.readAllStandardError());
  EXPECT_TRUE(errores.contains("mensaje: " + GuardaMantenimiento::MensajePerdida())) << errores.toStdString();
  EXPECT_FALSE(errores.contains(QString::fromUtf8("Proceso teminado."))) << errores.toStdString();
  EXPECT_EQ(e.columna("SELECT Fac_Colab FROM CabFac"), QStringList({"9"}));
  EXPECT_EQ(e.columna("SELECT Age_cod FROM Clientes"), QStringList({"9"}));
  EXPECT_TRUE(GuardaMantenimiento::Toma(e.principal(), 7));
  GuardaMantenimiento::Suelta(e.principal());
  GuardaMantenimiento::QuitaPuesto(e.principal());
  GuardaMantenimiento::PlazosEnUso() = antes;
}

// During a rollout on the embedded engine: a repair that stands still
// (SIGSTOP) past its guard's lifetime while an older program of this project,
// which keeps its rows in "PuestosEmpresa" of catalog "empresas", takes the
// repair's row there for stale and takes the guard itself (and changes an
// invoice under it). Resumed, the repair writes nothing and says it lost the
// guard, though its row in its own table was never taken.
TEST(frmUtiles, ARepairThatStoodStillWhileAnOlderProgramTookTheGuardWritesNothing) {
  Reparacion e;
  if (e.principal().engine() == db::Engine::PostgreSQL) GTEST_SKIP() << "on the server both versions share one table";
  e.bd().execute("INSERT INTO Clientes (Cli_cod, Age_cod) VALUES (1, 3)");
  e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_Colab) VALUES ('A', 2021, 1, 1, 0)");
  // The older program's table, as the shipped catalog has it.
  if (!e.principal().tableExists("PuestosEmpresa"))
    e.principal().execute(
      "CREATE TABLE PuestosEmpresa (Pue_Proceso NVARCHAR(80) NOT NULL, Pue_Equipo NVARCHAR(60), "
      "Pue_Programa NVARCHAR(30), Pue_Usuario NVARCHAR(30), Pue_Empresa INT, Pue_Desde DATETIME, "
      "Pue_Visto DATETIME, Pue_Exclusiva INT, PRIMARY KEY (Pue_Proceso))");
  const GuardaMantenimiento::Plazos antes = GuardaMantenimiento::PlazosEnUso();
  GuardaMantenimiento::PlazosEnUso() = {2, 6};
  QTemporaryDir dir;
  const QString sigue = dir.filePath("sigue");
  QProcess parado;
  parado.start(PUESTO_REPARACION, {MMain::ConexionEmpresa, MMain::ConexionEmpresas, "0", "2", "6", "nombrada",
                                   "espera=" + sigue});
  ASSERT_TRUE(parado.waitForReadyRead(60000)) << parado.readAllStandardError().toStdString();
  ASSERT_EQ(parado.readLine().trimmed(), "1");
  ASSERT_EQ(::kill(pid_t(parado.processId()), SIGSTOP), 0);
  // The older program judges the repair's row by its time, on this clock:
  // past the lifetime once the row has stood still that long.
  const auto visto = [&] {
    auto rs = e.principal().query("SELECT Pue_Visto FROM PuestosEmpresa WHERE Pue_Equipo = 'PCREPARA'");
    return rs->eof() ? QDateTime() : rs->value(0).toDateTime();
  };
  ASSERT_TRUE(visto().isValid());
  QElapsedTimer espera;
  espera.start();
  while (visto().secsTo(e.principal().query("SELECT getdate() AS T")->value(0).toDateTime()) <= 7 &&
         espera.elapsed() < 60000)
    QThread::msleep(200);  // sleep-is-time: the interval of the poll on the row's age above
  {
    // The older program takes the guard over the company and changes the invoice.
    db::Transaction t(e.principal());
    const QDateTime ahora = e.principal().query("SELECT getdate() AS T")->value(0).toDateTime();
    e.principal().execute("INSERT INTO PuestosEmpresa (Pue_Proceso, Pue_Equipo, Pue_Programa, Pue_Usuario, Pue_Empresa, "
                          "Pue_Desde, Pue_Visto, Pue_Exclusiva) VALUES ('PCVIEJO_ANTIGUO_1', 'PCVIEJO', 'Morvan21', "
                          "'001', 0, ?, ?, 7)",
                          {ahora, ahora});
    t.commit();
  }
  e.bd().execute("UPDATE CabFac SET Fac_Colab = 9");
  QFile(sigue).open(QIODevice::WriteOnly);
  ASSERT_EQ(::kill(pid_t(parado.processId()), SIGCONT), 0);
  ASSERT_TRUE(parado.waitForFinished(60000));
  EXPECT_EQ(parado.readAllStandardOutput().trimmed(), "1");
  const QString errores = QString::fromUtf8(parado.readAllStandardError());
  EXPECT_TRUE(errores.contains("mensaje: " + GuardaMantenimiento::MensajePerdida())) << errores.toStdString();
  EXPECT_FALSE(errores.contains(QString::fromUtf8("Proceso teminado."))) << errores.toStdString();
  EXPECT_EQ(e.columna("SELECT Fac_Colab FROM CabFac"), QStringList({"9"}));
  EXPECT_EQ(e.columna("SELECT Age_cod FROM Clientes"), QStringList({"3"}));
  GuardaMantenimiento::PlazosEnUso() = antes;
}

TEST(frmUtiles, TheWindowOpensWithNoOptionAndClosesAfterARun) {
  Reparacion e;
  frmUtiles w;
  EXPECT_EQ(w.Elegida(), 0);
  EXPECT_FALSE(w.picMensa->isVisible());
  EXPECT_EQ(w.OptOpcion[12]->text(), QString::fromUtf8("Revisión Albaranes Dudereados sin importes "));
  EXPECT_EQ(w.windowTitle(), w.OptOpcion[12]->text());
  ScriptedMessages msgs;
  msgs.button(seam::Ok);
  w.show();
  w.Aceptar();  // nothing chosen: the message, the window stays
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("Debe seleccionar una opción."));
  EXPECT_TRUE(w.isVisible());
  // "Digito control" opens the check-digit calculator by its name.
  bool calculadora = false;
  Duderea::AperturasMenu().Registradas["frmDigitoControl"] = [&](const Duderea::Propiedades&, bool) {
    calculadora = true;
  };
  w.cmdDC->click();
  EXPECT_TRUE(calculadora);
  Duderea::AperturasMenu().Registradas.remove("frmDigitoControl");
  w.OptOpcion[3]->setChecked(true);
  w.grab().save(QCoreApplication::applicationDirPath() + "/frmUtiles.png");
  msgs.button(seam::Ok);
  w.Aceptar();
  EXPECT_FALSE(w.isVisible());
}

}  // namespace
