// The company record without a screen: a new company's rows, the checks
// before a save, navigation, the removal (all or nothing, refused while another
// workstation has the company open, tested with a real second process) and the
// copy under a new number. Both engines.

#include "ElegirEmpresaPrueba.h"
#include "ini/Ansi.h"
#include "process/Identidad.h"
#include "support/OtroEquipo.h"
#include "support/PantallaAsentada.h"
#include "support/ScriptedMessages.h"
#include "startup/EmpresaCopia.h"
#include "startup/EmpresaFicha.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <libpq-fe.h>
#include <csignal>

using testing_support::ScriptedMessages;

namespace {

class EmpresaFichaTest : public elegir_prueba::OficinaEmpresas {
 protected:
  QStringList filas(const QString& sql, const db::Params& p = {}) {
    QStringList out;
    for (auto rs = principal().query(sql, p); !rs->eof(); rs->moveNext()) {
      QStringList f;
      for (int i = 0; i < rs->fieldCount(); ++i) f << rs->value(i).toString().trimmed();
      out << f.join('|');
    }
    return out;
  }
  int cuenta(const QString& sql) { return principal().query(sql)->value(0).toInt(); }
  bool hayBD(int n) { return principal().catalogExists("TnEmp" + QString::number(n)); }
  static QStringList textos(const ScriptedMessages& s) {
    QStringList r;
    for (const auto& q : s.asked()) r << q.text;
    return r;
  }
};

TEST_F(EmpresaFichaTest, NewCompanyGetsItsSeriesCashAccountAndOfficeOnce) {
  MMain::Ejercicio = "2021";
  principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, Ser_NumFac, Ser_Tipo) "
                      "VALUES ('2019', 5, 'X', 'VIEJA', 40, 'A')");
  principal().execute("INSERT INTO BancosE (emp_cod, Emp_numban, emp_ban, emp_cta) VALUES (5, 3, '00491500', '051234567890')");
  principal().execute("INSERT INTO Bancos (Ban_Cod, Ban_Nom) VALUES ('pag_cont', 'CONTADO')");
  EmpresaFicha::NuevaEmpresa(5);
  EXPECT_EQ(filas("SELECT Ejer, Ser_Serie, Ser_Des, Ser_NumFac, Ser_Tipo FROM Series WHERE Emp = 5 ORDER BY Ser_Tipo"),
            QStringList({"2021|01|SERIE 1|0|A", "2021|02|SERIE 2|0|B", "2021|AB|ZERORIVU ABONO|0|H",
                         "2021|PR|ZERORIVU PROFORMA|0|P", "2021|R|RECTIFICATIVAS|0|R"}));
  EXPECT_EQ(filas("SELECT Emp_numban, emp_ban, emp_cta, emp_suf, emp_ctactbl FROM BancosE WHERE emp_cod = 5"),
            QStringList({"1|PAG_CONT|CONTADO|000|57000000000"}));
  EmpresaFicha::NuevaEmpresa(6);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM Bancos WHERE Upper(Ban_Cod) = 'PAG_CONT'"), 1);
  // Exit while adding: the series of the year go, the cash account stays.
  EmpresaFicha::QuitaSeriesNuevas(6);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM Series WHERE Emp = 6"), 0);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM BancosE WHERE emp_cod = 6"), 1);
  EXPECT_EQ(EmpresaFicha::ProximoCodigo(), "1");
}

TEST_F(EmpresaFichaTest, CompanyNumbersAreDigitsOnly) {
  for (const char* bueno : {"1", "7", "9999", "0012"}) EXPECT_TRUE(EmpresaFicha::NumeroValido(bueno)) << bueno;
  for (const char* malo : {"", "0", "12345", "1 OR 1=1", "-3", "1.5", "A1", " 7"})
    EXPECT_FALSE(EmpresaFicha::NumeroValido(malo)) << malo;
}

TEST_F(EmpresaFichaTest, ChecksBeforeSaveCorrectOrRefuse) {
  struct Caso {
    EmpresaFicha::Opciones entrada;
    bool aceptada;
    EmpresaFicha::Opciones salida;
  };
  const Caso casos[] = {
      {{"", "", "", "s", 0}, true, {"N", "N", "A1", "N", 1}},
      {{"S", "s", "P3", "S", 2}, true, {"S", "s", "P3", "S", 2}},
      {{"N", "N", "a1", "N", 1}, false, {"N", "N", "a1", "N", 1}},
      {{"N", "N", "F1", "N", 1}, false, {"N", "N", "F1", "N", 1}},
  };
  for (const Caso& c : casos) {
    ScriptedMessages s;
    s.allowUnscripted();
    EmpresaFicha::Opciones o = c.entrada;
    EXPECT_EQ(EmpresaFicha::ValidaOpciones(o), c.aceptada) << c.entrada.tipoAlb.toStdString();
    EXPECT_EQ(o.gesProv, c.salida.gesProv);
    EXPECT_EQ(o.incCuo, c.salida.incCuo);
    EXPECT_EQ(o.tipoAlb, c.salida.tipoAlb);
    if (c.aceptada) {
      EXPECT_EQ(o.criCP, c.salida.criCP);
      EXPECT_EQ(o.nCopias, c.salida.nCopias);
      EXPECT_TRUE(s.asked().empty());
    } else {
      EXPECT_EQ(textos(s), QStringList({"El tipo de albarán seleccionado no es correcto."}));
    }
  }
}

TEST_F(EmpresaFichaTest, BankCheck) {
  {
    ScriptedMessages s;
    s.allowUnscripted();
    auto rs = principal().query(EmpresaFicha::SentenciaBancos(8));
    EXPECT_FALSE(EmpresaFicha::ValidaBancos(*rs));
    EXPECT_EQ(textos(s), QStringList({"Debe existir al menos un banco en la empresa."}));
  }
  EmpresaFicha::NuevaEmpresa(8);
  principal().execute("INSERT INTO Bancos (Ban_Cod, Ban_Nom) VALUES ('00491500', 'BANCO')");
  principal().execute("INSERT INTO BancosE (emp_cod, Emp_numban, emp_ban, emp_cta) VALUES (8, 2, '00491500', '991234567890')");
  {
    ScriptedMessages s;
    s.button(7);  // No
    auto rs = principal().query(EmpresaFicha::SentenciaBancos(8));
    int fila = -1;
    EXPECT_FALSE(EmpresaFicha::ValidaBancos(*rs, &fila));
    EXPECT_EQ(fila, 1);
    EXPECT_EQ(textos(s), QStringList({"La cuenta bancaria 00491500 991234567890 es errónea.\r\n¿Desea continuar de todas "
                                      "formas?"}));
  }
  ScriptedMessages s;
  s.button(6);  // Yes: goes on
  auto rs = principal().query(EmpresaFicha::SentenciaBancos(8));
  EXPECT_TRUE(EmpresaFicha::ValidaBancos(*rs));
}

TEST_F(EmpresaFichaTest, SaveWritesNoRowWhenThePersonIsRefused) {
  bool fila = false;
  EXPECT_FALSE(EmpresaFicha::GrabaEmpresa([] { return false; }, [&](db::Connection&) { fila = true; }));
  EXPECT_FALSE(fila);
  // A failing row is rolled back whole.
  EXPECT_THROW(EmpresaFicha::GrabaEmpresa([] { return true; },
                                          [](db::Connection& c) {
                                            c.execute("INSERT INTO empresas (emp_cod, emp_cif) VALUES (9, 'B9')");
                                            c.execute("INSERT INTO tabla_que_no_existe VALUES (1)");
                                          }),
               db::Error);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM empresas WHERE emp_cod = 9"), 0);
}

TEST_F(EmpresaFichaTest, NavigationSkipsWithdrawnAndForbiddenCompanies) {
  MMain::Ejercicio = "2021";
  empresa(1, "A1", "UNO");
  empresa(2, "A2", "DOS", "F", "G", "31/12/2020");  // withdrawn before the working year
  empresa(3, "A3", "TRES");
  empresa(4, "A4", "CUATRO", "F", "G", "15/06/2021");  // still active this year
  empresa(5, "A5", "CINCO");
  db::pooled(MMain::ConexionComun).execute("INSERT INTO permisos (usu, emp, apli, deneg) VALUES ('002', '5', 'F', 1)");
  MMain::CodUsuario = "002";
  ScriptedMessages s;
  s.allowUnscripted();
  EXPECT_EQ(EmpresaFicha::Navega(1, true), 3);
  EXPECT_EQ(EmpresaFicha::Navega(3, true), 4);
  EXPECT_EQ(EmpresaFicha::Navega(4, true), 0);  // 5 is denied to this user
  EXPECT_EQ(EmpresaFicha::Navega(3, false), 1);
  EXPECT_EQ(EmpresaFicha::Navega(1, false), 0);
  EXPECT_EQ(textos(s), QStringList({"LLegamos al último registro.", "LLegamos al primer Registro."}));
  MMain::CodUsuario = "001";
}

// ---- removal ------------------------------------------------------------------

// Run as a separate program by the test below: a workstation that has the
// company open until it is told to leave.
TEST(EmpresaEstacion, TieneLaEmpresaAbierta) {
  const QByteArray cadena = qgetenv("MORVAN_EMPRESA_ABIERTA");
  if (cadena.isEmpty()) GTEST_SKIP() << "only run by RemovalRefusedWhileOpenElsewhere";
  db::Connection c(QString::fromUtf8(cadena));
  c.query("SELECT COUNT(*) FROM Clientes");
  EmpresaFicha::MarcaAbierta(c, qgetenv("MORVAN_EMPRESA_NUMERO").toInt());
  const QString listo = QString::fromUtf8(qgetenv("MORVAN_EMPRESA_LISTO"));
  {
    // Ready, and which session of the server is its own.
    QFile f(listo + ".tmp");
    f.open(QIODevice::WriteOnly);
    if (c.engine() == db::Engine::PostgreSQL) f.write(c.query("SELECT pg_backend_pid()")->value(0).toByteArray());
    f.close();
    QFile::rename(listo + ".tmp", listo);
  }
  // The program waits for its user: its event loop turns.
  const QString fin = listo + ".fin";
  testing_support::esperaHasta([&] { return QFileInfo::exists(fin); }, 60000);
  // Back at work in the company: what its connection says, in the file
  // `listo`.resultado ("ok", or the text the user is told).
  QString resultado = QStringLiteral("ok");
  try {
    c.query("SELECT COUNT(*) FROM Clientes");
  } catch (const db::Error& e) {
    resultado = db::UserText(e);
  }
  QFile r(listo + ".resultado");
  if (r.open(QIODevice::WriteOnly)) r.write(resultado.toUtf8());
  r.close();
  c.close();
}

class EmpresaBorradoTest : public EmpresaFichaTest {
 protected:
  void SetUp() override {
    EmpresaFichaTest::SetUp();
    empresa(7, "B7", "SIETE");
    EmpresaFicha::NuevaEmpresa(7);
    principal().execute("INSERT INTO formatos (CodEmp, apli) VALUES ('7', 'F')");
    principal().execute("INSERT INTO Rakoval.dbo.Actualiza (emp, apli, version) VALUES ('7', 'F', '3'), ('7', 'C', '3')");
    ASSERT_TRUE(CreaBDemp::CrearBDEmpresa("7"));
  }
  int filasEmpresa() {
    return cuenta("SELECT COUNT(*) FROM empresas WHERE emp_cod = 7") +
           cuenta("SELECT COUNT(*) FROM Series WHERE Emp = 7") + cuenta("SELECT COUNT(*) FROM BancosE WHERE emp_cod = 7") +
           cuenta("SELECT COUNT(*) FROM formatos WHERE CodEmp = '7'") +
           cuenta("SELECT COUNT(*) FROM Rakoval.dbo.Actualiza WHERE emp = '7' AND apli = 'F'");
  }
};

TEST_F(EmpresaBorradoTest, RemovesDatabaseAndRowsButNotOfficesNorRegister) {
  ScriptedMessages s;
  EXPECT_EQ(EmpresaFicha::BorraEmpresa(7, principal()), EmpresaFicha::Borrado::Hecho);
  EXPECT_TRUE(s.asked().empty());
  EXPECT_FALSE(hayBD(7));
  EXPECT_EQ(filasEmpresa(), 0);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM Rakoval.dbo.Actualiza WHERE emp = '7' AND apli = 'C'"), 1);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM Bancos WHERE Ban_Cod = 'PAG_CONT'"), 1);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM Rakoval.dbo.DirCon WHERE Dir_Nif = 'B7'"), 1);
  // A company whose database is gone but whose old files stay in the data folder.
  empresa(8, "B8", "OCHO");
  for (const char* f : {"TnEmp8.mdf", "TnEmp8.ldf"}) QFile(o.datos + "/" + f).open(QIODevice::WriteOnly);
  EXPECT_EQ(EmpresaFicha::BorraEmpresa(8, principal()), EmpresaFicha::Borrado::Hecho);
  EXPECT_FALSE(QFileInfo::exists(o.datos + "/TnEmp8.mdf"));
  EXPECT_FALSE(QFileInfo::exists(o.datos + "/TnEmp8.ldf"));
}

TEST_F(EmpresaBorradoTest, AFailingStepUndoesTheWholeRemoval) {
  // formatos cannot be emptied: the database and every row stay.
  principal().execute("ALTER TABLE formatos RENAME TO formatos_aparte");
  ScriptedMessages s;
  s.allowUnscripted();
  EXPECT_EQ(EmpresaFicha::BorraEmpresa(7, principal()), EmpresaFicha::Borrado::Fallo);
  principal().execute("ALTER TABLE formatos_aparte RENAME TO formatos");
  EXPECT_TRUE(hayBD(7));
  EXPECT_EQ(filasEmpresa(), 5 + 1 + 1 + 1 + 1);
  EXPECT_EQ(textos(s).last(), "La empresa está bloqueada, imposible borrar\r\nintentelo más tarde");
  db::Connection c(MMain::CadenaConexionEmpresa(7, MMain::NomServidor));
  EXPECT_EQ(c.query("SELECT COUNT(*) FROM Proveedo")->value(0).toInt(), 1);
}

// What the server's administrator reads (a count), and the session it ends
// (a workstation's own login may see and end only its own).
int cuentaAdmin(const QString& sql) {
  PGconn* admin = PQconnectdb(qEnvironmentVariable("MORVAN_TEST_PG").toUtf8().constData());
  PGresult* r = PQexec(admin, sql.toUtf8().constData());
  const int n = PQresultStatus(r) == PGRES_TUPLES_OK ? QByteArray(PQgetvalue(r, 0, 0)).toInt() : -1;
  PQclear(r);
  PQfinish(admin);
  return n;
}
void terminaSesion(int pid) { cuentaAdmin(QStringLiteral("SELECT count(*) FROM pg_terminate_backend(%1)").arg(pid)); }

// Another workstation (a second process) with company 7 open; `listo` is
// there once it is, holding its server session's number.
void abreEnOtroPuesto(QProcess& p, const QString& listo) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("MORVAN_EMPRESA_ABIERTA", MMain::CadenaConexionEmpresa(7, MMain::NomServidor));
  env.insert("MORVAN_EMPRESA_NUMERO", "7");
  env.insert("MORVAN_EMPRESA_LISTO", listo);
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=EmpresaEstacion.TieneLaEmpresaAbierta"});
  const qint64 limite = QDateTime::currentMSecsSinceEpoch() + 30000;
  while (!QFileInfo::exists(listo) && QDateTime::currentMSecsSinceEpoch() < limite) QThread::msleep(50);
}

TEST_F(EmpresaBorradoTest, RemovalRefusedWhileOpenElsewhere) {
  QTemporaryDir dir;
  const QString listo = dir.filePath("listo");
  QProcess p;
  abreEnOtroPuesto(p, listo);
  ASSERT_TRUE(QFileInfo::exists(listo)) << p.readAll().toStdString();

  {
    ScriptedMessages s;
    s.allowUnscripted();
    EXPECT_TRUE(EmpresaFicha::EnUsoEnOtroPuesto(7));
    EXPECT_EQ(EmpresaFicha::BorraEmpresa(7, principal()), EmpresaFicha::Borrado::EnUso);
    // The server names the computer (this one's other program).
    const QString quien =
        principal().engine() == db::Engine::PostgreSQL ? " (" + identidad::NombreEquipo() + ")" : QString();
    EXPECT_EQ(textos(s), QStringList({"La empresa 7 está abierta en otro puesto" + quien +
                                      ", imposible borrar\r\nCiérrela en los demás puestos e intentelo más tarde"}));
    EXPECT_TRUE(hayBD(7));
    EXPECT_EQ(filasEmpresa(), 9);
  }
  QFile(listo + ".fin").open(QIODevice::WriteOnly);
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
  EXPECT_FALSE(EmpresaFicha::EnUsoEnOtroPuesto(7));
  ScriptedMessages s;
  EXPECT_EQ(EmpresaFicha::BorraEmpresa(7, principal()), EmpresaFicha::Borrado::Hecho);
  EXPECT_FALSE(hayBD(7));
}

// The server ends the session of the workstation that has the company open
// (a restart, an administrator): that workstation, waiting for its user,
// opens a new one and marks the company open again, so the removal stays
// refused and the database stays.
TEST_F(EmpresaBorradoTest, RemovalStaysRefusedAfterTheServerEndedTheOtherWorkstationsSession) {
  if (principal().engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "server engine only";
  QTemporaryDir dir;
  const QString listo = dir.filePath("listo");
  QProcess p;
  abreEnOtroPuesto(p, listo);
  ASSERT_TRUE(QFileInfo::exists(listo)) << p.readAll().toStdString();
  QFile f(listo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const int pid = f.readAll().toInt();
  ASSERT_GT(pid, 0);
  // The server's administrator ends it (a workstation's own login may not).
  terminaSesion(pid);
  const auto sesionViva = [&] {
    return cuenta(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid)) > 0;
  };
  ASSERT_TRUE(testing_support::esperaHasta([&] { return !sesionViva() && EmpresaFicha::EnUsoEnOtroPuesto(7); }, 10000))
      << p.readAll().toStdString();
  {
    ScriptedMessages s;
    s.allowUnscripted();
    EXPECT_EQ(EmpresaFicha::BorraEmpresa(7, principal()), EmpresaFicha::Borrado::EnUso);
    EXPECT_TRUE(hayBD(7));
    EXPECT_EQ(filasEmpresa(), 9);
  }
  QFile(listo + ".fin").open(QIODevice::WriteOnly);
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
}

// Company 7 open on another computer of the office (PUESTO-B, a machine of
// its own, a program of its own started by each Arranca): the server's
// record of it outlives that computer's server session.
class EmpresaAbiertaEnOtroEquipo : public EmpresaBorradoTest {
 protected:
  void SetUp() override {
    EmpresaBorradoTest::SetUp();
    if (principal().engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "server engine only";
    if (!otro_equipo::Disponible()) GTEST_SKIP() << "this machine cannot make another computer";
    b_.nombre = QStringLiteral("PUESTO-B");
    b_.raiz = dir_.filePath("b");
    b_.MaquinaPropia(dir_.filePath("maquina-b"));
  }
  // Starts a program of PUESTO-B with the company open; its server session's
  // number once it is there.
  int Arranca() {
    listo_ = dir_.filePath("listo" + QString::number(++arranques_));
    qputenv("MORVAN_EMPRESA_ABIERTA", MMain::CadenaConexionEmpresa(7, MMain::NomServidor).toUtf8());
    qputenv("MORVAN_EMPRESA_NUMERO", "7");
    qputenv("MORVAN_EMPRESA_LISTO", listo_.toUtf8());
    p_ = b_.Arranca(QCoreApplication::applicationFilePath(), {"--gtest_filter=EmpresaEstacion.TieneLaEmpresaAbierta"});
    for (const char* v : {"MORVAN_EMPRESA_ABIERTA", "MORVAN_EMPRESA_NUMERO", "MORVAN_EMPRESA_LISTO"}) qunsetenv(v);
    if (!p_ || !testing_support::esperaHasta([&] { return QFileInfo::exists(listo_); }, 30000)) return 0;
    QFile f(listo_);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toInt() : 0;
  }
  // Told to go back to work and leave: what its company connection said.
  QString Termina() {
    QFile(listo_ + ".fin").open(QIODevice::WriteOnly);
    const otro_equipo::Resultado r = otro_equipo::Termina(*p_, 60000);
    EXPECT_EQ(r.codigo, 0) << r.salida.toStdString() << r.errores.toStdString();
    QFile f(listo_ + ".resultado");
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  void Mata() {
    p_->kill();
    p_->waitForFinished(30000);
  }
  // The server's administrator ends the session, and it is gone.
  static void TerminaSesion(int pid) {
    terminaSesion(pid);
    testing_support::esperaHasta(
        [&] { return cuentaAdmin(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid)) == 0; },
        10000);
  }
  // The runs whose rows say company 7 is open.
  QStringList Ejecuciones() {
    return filas("SELECT run_id FROM morvan_sys.open_marks WHERE lock_key = 'morvan.empresa.tnemp7' ORDER BY run_id");
  }
  static QString EnUso() {
    return QString::fromUtf8("La empresa 7 está abierta en otro puesto (PUESTO-B), imposible borrar\r\nCiérrela en "
                             "los demás puestos e intentelo más tarde");
  }
  static QString Pregunta() {
    return QString::fromUtf8("La empresa 7 consta abierta en el puesto PUESTO-B, que ahora no tiene conexión con el "
                             "servidor (apagado, detenido o sin red).\r\nSi sigue trabajando en ella, perderá lo que no "
                             "haya grabado y no podrá seguir.\r\n¿Desea borrar la empresa de todas formas?");
  }

  QTemporaryDir dir_;
  otro_equipo::Equipo b_;
  std::unique_ptr<QProcess> p_;
  QString listo_;
  int arranques_ = 0;
};

// PUESTO-B's session ended by the server while its program is stopped, so
// it cannot open another: its lock is free, its row stays. The removal asks,
// naming it; answered No it is refused and PUESTO-B, going on, works in the
// company; answered Yes the company goes and PUESTO-B, going on, is told it
// lost it, nothing written.
TEST_F(EmpresaAbiertaEnOtroEquipo, ARemovalWhileTheOtherComputersSessionIsGoneAsksAndItsAnswerHolds) {
  const QString perdida = QString::fromUtf8(
      "Se ha perdido la conexión con el servidor de la base de datos y, mientras tanto, otro puesto ha tomado la "
      "empresa 7 para borrarla: no se ha grabado nada. Vuelva a abrir la empresa.");
  for (const bool borrar : {false, true}) {
    SCOPED_TRACE(borrar ? "Yes" : "No");
    const int sesion = Arranca();
    ASSERT_GT(sesion, 0) << p_->readAll().toStdString();
    const QStringList suya = Ejecuciones();
    ASSERT_EQ(suya.size(), 1);
    ASSERT_EQ(::kill(pid_t(p_->processId()), SIGSTOP), 0);
    TerminaSesion(sesion);
    EXPECT_TRUE(EmpresaFicha::EnUsoEnOtroPuesto(7));
    {
      ScriptedMessages s;
      s.button(borrar ? 6 : 7).allowUnscripted();
      EXPECT_EQ(EmpresaFicha::BorraEmpresa(7, principal()),
                borrar ? EmpresaFicha::Borrado::Hecho : EmpresaFicha::Borrado::EnUso);
      EXPECT_EQ(textos(s), borrar ? QStringList{Pregunta()} : QStringList({Pregunta(), EnUso()}));
      EXPECT_EQ(s.asked().front().style, 4 + 32 + 256);  // No by default
    }
    EXPECT_EQ(hayBD(7), !borrar);
    EXPECT_EQ(filasEmpresa(), borrar ? 0 : 9);
    EXPECT_EQ(Ejecuciones(), borrar ? QStringList() : suya);
    ::kill(pid_t(p_->processId()), SIGCONT);
    if (!borrar) {
      // Its lock taken again within a second of its going on: held again.
      EXPECT_TRUE(testing_support::esperaHasta(
          [&] {
            return cuentaAdmin("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND mode = 'ShareLock' AND "
                               "granted") > 0;
          },
          10000));
      EXPECT_EQ(Termina(), "ok");
      // Its program ended, the company is open nowhere.
      EXPECT_TRUE(Ejecuciones().isEmpty());
      EXPECT_FALSE(EmpresaFicha::EnUsoEnOtroPuesto(7));
    } else {
      EXPECT_EQ(Termina(), perdida);
    }
  }
}

// PUESTO-B's program killed (a computer that crashed and never comes back):
// the removal asks, answered No it is refused; PUESTO-B's next start leaves
// no row of the ended run; that one killed too, answered Yes the company goes.
TEST_F(EmpresaAbiertaEnOtroEquipo, ACompanyLeftOpenByAKilledProgramGoesOnlyWhenTheUserSaysSo) {
  ASSERT_GT(Arranca(), 0) << p_->readAll().toStdString();
  const QStringList primera = Ejecuciones();
  ASSERT_EQ(primera.size(), 1);
  Mata();
  {
    ScriptedMessages s;
    s.button(7).allowUnscripted();
    EXPECT_EQ(EmpresaFicha::BorraEmpresa(7, principal()), EmpresaFicha::Borrado::EnUso);
    EXPECT_EQ(textos(s), QStringList({Pregunta(), EnUso()}));
  }
  EXPECT_TRUE(hayBD(7));
  EXPECT_EQ(filasEmpresa(), 9);
  EXPECT_EQ(Ejecuciones(), primera);
  ASSERT_GT(Arranca(), 0) << p_->readAll().toStdString();
  const QStringList segunda = Ejecuciones();
  ASSERT_EQ(segunda.size(), 1);
  EXPECT_NE(segunda, primera);
  Mata();
  ScriptedMessages s;
  s.button(6);
  EXPECT_EQ(EmpresaFicha::BorraEmpresa(7, principal()), EmpresaFicha::Borrado::Hecho);
  EXPECT_EQ(textos(s), QStringList{Pregunta()});
  EXPECT_FALSE(hayBD(7));
  EXPECT_EQ(filasEmpresa(), 0);
  EXPECT_TRUE(Ejecuciones().isEmpty());
}

// ---- copy -----------------------------------------------------------------------

TEST_F(EmpresaBorradoTest, CopyChecksTheNumbers) {
  struct Caso {
    const char* origen;
    const char* destino;
    const char* mensaje;
    int foco;
  };
  const Caso casos[] = {
      {"7; DROP", "9", "El código de empresa debe ser un número de hasta 4 cifras.", 1},
      {"7", "9'", "El código de empresa debe ser un número de hasta 4 cifras.", 2},
      {"3", "9", "La Empresa de Origen NO tiene estructura \r\n\r\nImposible Continuar", 1},
      {"7", "7", "La empresa 7 ya existe.\r\n\r\nBorre la empresa para continuar", 2},
  };
  for (const Caso& c : casos) {
    ScriptedMessages s;
    s.allowUnscripted();
    int foco = 0;
    EXPECT_FALSE(EmpresaCopia::CompruebaEmpresas(c.origen, c.destino, 1, true, &foco)) << c.origen;
    EXPECT_EQ(textos(s), QStringList({QString::fromUtf8(c.mensaje)}));
    EXPECT_EQ(foco, c.foco);
  }
  ScriptedMessages s;
  EXPECT_TRUE(EmpresaCopia::CompruebaEmpresas("7", "9", 1, true));
}

TEST_F(EmpresaBorradoTest, CopyMakesTheNewCompanyWithItsDatabaseRowsAndLog) {
  principal().execute("INSERT INTO formatos (CodEmp, apli) VALUES ('7', 'C')");
  principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, Ser_NumFac, Ser_Tipo) "
                      "VALUES ('2019', 7, 'V', 'VIEJA', 40, 'A')");
  {
    db::Connection c(MMain::CadenaConexionEmpresa(7, MMain::NomServidor));
    c.execute("INSERT INTO Clientes (cli_cod, Cli_Nif, Cli_NDirCli) VALUES (1, 'C1', 0), (2, 'C2', 0)");
  }
  ScriptedMessages s;
  s.allowUnscripted();
  ASSERT_TRUE(EmpresaCopia::CopiaEmpresa(7, 12, "SIETE", ""));
  EXPECT_TRUE(hayBD(12));
  EXPECT_EQ(filas("SELECT emp_cif FROM empresas WHERE emp_cod = 12"), QStringList({"B7"}));
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM Series WHERE Emp = 12"), 6);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM BancosE WHERE emp_cod = 12"), 1);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM formatos WHERE CodEmp = '12'"), 1);  // only this program's layouts
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM Series WHERE Emp = 7"), 6);       // the origin keeps its rows
  db::Connection c(MMain::CadenaConexionEmpresa(12, MMain::NomServidor));
  EXPECT_EQ(c.query("SELECT COUNT(*) FROM Clientes")->value(0).toInt(), 2);
  EXPECT_EQ(c.query("SELECT COUNT(*) FROM Proveedo")->value(0).toInt(), 1);

  QFile log(paths::local("c:\\tornalw\\ResTras.txt"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QStringList lineas = ansi::decode(log.readAll()).split("\r\n");
  ASSERT_GE(lineas.size(), 8);
  const QString guiones = QString(13, ' ') + QString(37, '-') + QString(25, ' ');
  EXPECT_EQ(lineas.mid(0, 3), QStringList({"", guiones, guiones}));
  EXPECT_TRUE(lineas[3].startsWith("Duplicado de Dudereación     Fecha : ")) << lineas[3].toStdString();
  EXPECT_EQ(lineas.mid(4, 4), QStringList({guiones, "", "Empresa origen: 7 - SIETE", "Empresa destino: 12 - "}));
}

TEST_F(EmpresaBorradoTest, AFailedCopyLeavesNothingBehind) {
  // The destination already has a row in a shared table: that insert fails.
  principal().execute("INSERT INTO repres (rep_emp) VALUES (12)");
  principal().execute("INSERT INTO repres (rep_emp) VALUES (7)");
  principal().execute("CREATE UNIQUE INDEX repres_una ON repres (rep_emp)");
  ScriptedMessages s;
  s.allowUnscripted();
  EXPECT_FALSE(EmpresaCopia::CopiaEmpresa(7, 12));
  EXPECT_FALSE(hayBD(12));
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM empresas WHERE emp_cod = 12"), 0);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM Series WHERE Emp = 12"), 0);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM BancosE WHERE emp_cod = 12"), 0);
}

TEST_F(EmpresaBorradoTest, CopyAsksForTheDeletionKey) {
  ScriptedMessages s;
  s.cancel();
  EXPECT_FALSE(EmpresaCopia::PideClave());
  EXPECT_TRUE(s.last().text.startsWith("Si existen datos en la empresa de destino, se borrarán."));
  ScriptedMessages t;
  t.text("plumo");
  EXPECT_TRUE(EmpresaCopia::PideClave());
}

}  // namespace
