// The installation: a working office from nothing on the engine under test,
// and nothing changed when it runs again.

#include "db/OfficeGroup.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "startup/Conexiones.h"
#include "startup/Claves.h"
#include "startup/Configuracion.h"
#include "startup/CreaBDemp.h"
#include "startup/Instalacion.h"
#include "files/Presupuesto.h"
#include "startup/MMain.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {

using testing_support::sourceDir;

// One statement on the server as the login of `conninfo`: the first value
// it gives, an empty text when it ran without rows, else "ERROR " and the
// server's message.
QString ejecuta(const QString& conninfo, const QString& sql) {
  PGconn* k = PQconnectdb(conninfo.toUtf8().constData());
  PGresult* r = PQexec(k, sql.toUtf8().constData());
  const ExecStatusType st = PQresultStatus(r);
  const QString out = st == PGRES_TUPLES_OK ? QString::fromUtf8(PQgetvalue(r, 0, 0))
                      : st == PGRES_COMMAND_OK ? QString()
                                               : "ERROR " + QString::fromUtf8(PQresultErrorMessage(r));
  PQclear(r);
  PQfinish(k);
  return out;
}

class InstalacionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    paths::setRoot(raiz.path());
    QDir().mkpath(programas.path());
    for (const char* p : {"Morvan21", "Morvan20"}) {
      QFile f(programas.filePath(p));
      f.open(QIODevice::WriteOnly);
      f.write("programa");
    }
    opciones.datos = sourceDir() + "/data";
    opciones.programas = programas.path();
    if (server.isPostgres()) opciones.servidor = server.source();
  }
  void TearDown() override {
    MMain::ConexionBDEmpresa().close();
    MMain::ConexionPrincipal().close();
    paths::setRoot(QString());
  }

  QString servidor() const { return Instalacion::Servidor(opciones); }
  QString cadena(const QString& catalogo) const {
    return "Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;Initial Catalog=" + catalogo +
           ";Data Source=" + servidor();
  }
  // The server's own connection string, with no catalog.
  QString cadenaServidor() const {
    return "Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;Data Source=" + servidor();
  }
  // An empty catalog on the installation's server, as a stopped run leaves it.
  void catalogoVacio(const QString& catalogo) {
    if (!server.isPostgres()) QDir().mkpath(servidor());
    db::Connection s(cadenaServidor());
    s.createCatalog(catalogo);
  }
  long filas(const QString& catalogo, const QString& sql) {
    db::Connection c(cadena(catalogo));
    return c.query(sql)->recordCount();
  }

  // Every file of the root with its content's hash, and the rows of the tables
  // the installation fills.
  QMap<QString, QString> foto() {
    QMap<QString, QString> out;
    QDirIterator it(raiz.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString f = it.next();
      if (f.contains("/servidor/")) continue;  // the embedded server's files change as they are opened
      QFile file(f);
      file.open(QIODevice::ReadOnly);
      out[f] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex() + " " +
               QFileInfo(f).lastModified().toString(Qt::ISODateWithMs);
    }
    const QStringList consultas[] = {
        {"empresas", "SELECT * FROM Empresas"},      {"empresas", "SELECT * FROM Series"},
        {"empresas", "SELECT * FROM Bancos"},        {"empresas", "SELECT * FROM BancosE"},
        {"Rakoval", "SELECT * FROM DirCon"},         {"comun", "SELECT * FROM Provincias"},
        {"comun", "SELECT * FROM PaisesISO3166"},    {"TNEmp1", "SELECT * FROM Clientes"},
        {"TNEmp1", "SELECT * FROM Conceptos"},       {"TNEmp1", "SELECT * FROM Proveedo"},
        {"TNEmp1", "SELECT * FROM Empleados"},       {"empresas", "SELECT * FROM Municipios"},
        {"Tornal", "SELECT * FROM Municipios"},      {"Tornal", "SELECT * FROM BicBanco"},
        {"Rakoval", "SELECT * FROM EmpConta"},       {"Rakoval", "SELECT * FROM EjerConta"},
        {"TnCon1", "SELECT * FROM Mayor"},
    };
    for (const QStringList& q : consultas) out[q.join(": ")] = QString::number(filas(q[0], q[1]));
    db::Connection s(cadenaServidor());
    QStringList catalogos = s.catalogs();
    for (QString& c : catalogos) c = c.toLower();
    catalogos.sort();
    out["catalogos"] = catalogos.join(",");
    return out;
  }

  testing_support::TestServer server;
  QTemporaryDir raiz;
  QTemporaryDir programas;
  Instalacion::Opciones opciones;
};

TEST_F(InstalacionTest, LaysOutAWorkingOfficeFromNothingAndChangesNothingTheSecondTime) {
  testing_support::ScriptedMessages msgs;  // the installation asks nothing
  QStringList informe;
  ASSERT_TRUE(Instalacion::Instala(opciones, informe)) << informe.join("\n").toStdString();

  const QString base = raiz.path() + "/Tornal";
  for (const QString& f : {raiz.path() + "/tornalw/log", base + "/datos/log", base + "/TNFAC21/Morvan21",
                           base + "/TNFAC20/Morvan20", base + "/datos/scripsF/TablasEmpFac.sql", base + "/Zerorivu.ini",
                           raiz.path() + "/tornalw/Zerorivu.ini", base + "/TNFAC21/actualiza/TnF/V0000001.act",
                           base + "/TNFAC20/actualiza/TnE/V0000001.act", base + "/TNFAC21/actualiza/TnC",
                           base + "/TNFAC20/actualiza/TnC", base + "/TNFAC21/informes/SlfacF4.rpt",
                           base + "/TNFAC20/informes/SlfacR22.rpt"})
    EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
  EXPECT_EQ(Ficini::LeerValorIni("Confi", "AutenSql", "c:\\tornalw\\IniTor.ini"), "N");
  // The reading budget is named in the settings, and is the one in force.
  EXPECT_EQ(Ficini::LeerValorIni("Importacion", "Memoria", "c:\\tornalw\\Zerorivu.ini"), "1024");
  EXPECT_EQ(presupuesto::DeImportacion(), 1024LL * 1024 * 1024);
  // The embedded server lies in the base folder and is written relative to it.
  EXPECT_EQ(Ficini::LeerValorIni("Confi", "NomServidor", "c:\\Tornal\\IniTor.ini"),
            server.isPostgres() ? servidor() : QString("datos\\servidor"));
  if (!server.isPostgres()) {
    EXPECT_EQ(servidor(), base + "/datos/servidor");
  }

  EXPECT_EQ(filas("comun", "SELECT Cod FROM Provincias"), 52);
  EXPECT_EQ(filas("empresas", "SELECT emp_cod FROM Empresas WHERE emp_cod = 1 AND emp_nom = 'ASESORIA DEMO SL'"), 1);
  EXPECT_EQ(filas("empresas", "SELECT e.emp_cod FROM Empresas e INNER JOIN Rakoval.dbo.DirCon d "
                              "ON e.emp_cif = d.Dir_Nif AND e.emp_ndir = d.Dir_NDir"),
            1);
  EXPECT_EQ(filas("empresas", "SELECT Ser_Serie FROM Series WHERE Emp = 1 AND Ejer = 2021"), 5);
  EXPECT_EQ(filas("TNEmp1", "SELECT Cli_cod FROM Proveedo"), 1);
  const long clientes = filas("TNEmp1", "SELECT Cli_cod FROM Clientes");
  EXPECT_GE(clientes, 3);
  EXPECT_EQ(filas("TNEmp1", "SELECT c.Cli_cod FROM Clientes c INNER JOIN Rakoval.dbo.DirCon d "
                            "ON c.Cli_Nif = d.Dir_Nif AND c.Cli_NDirCli = d.Dir_NDir"),
            clientes);
  EXPECT_GE(filas("TNEmp1", "SELECT con_cod FROM Conceptos"), 3);
  // The municipalities of the sample addresses are in both lists the
  // address block looks them up in.
  for (const char* lista : {"empresas.dbo.Municipios", "Tornal.dbo.Municipios"})
    EXPECT_EQ(filas("Rakoval", QString("SELECT d.Dir_Nif FROM DirCon d WHERE NOT EXISTS (SELECT m.mun_des FROM ") +
                                   lista + " m WHERE m.mun_cod = d.Dir_CPro AND m.mun_des = d.Dir_pob)"),
              0)
        << lista;

  // The demo company is linked to accounting company 1, laid out with its
  // years and ledger, and each demo client has its ledger account; its VAT
  // account is the root with "?", one account per rate.
  EXPECT_EQ(filas("empresas", "SELECT emp_cod FROM Empresas WHERE emp_cod = 1 AND EMP_EmpCon = 1 AND "
                              "emp_TApli = 'C' AND Emp_TCtaVtas = '70500000' AND emp_Tctaiva = '4770000?'"),
            1);
  EXPECT_EQ(filas("Rakoval", "SELECT emp_cod FROM EmpConta WHERE emp_cod = 1 AND Apli = 'C' AND emp_niv_08 = 8"), 1);
  EXPECT_EQ(filas("Rakoval", "SELECT Emp FROM EjerConta WHERE Emp = 1 AND ejer IN (2020, 2021)"), 2);
  EXPECT_GE(filas("TnCon1", "SELECT may_cuenta FROM Mayor"), 5);
  EXPECT_EQ(filas("TNEmp1", "SELECT Cli_cod FROM Clientes WHERE Cli_ccta = '43000001'"), 1);
  EXPECT_EQ(filas("TNEmp1", "SELECT Cli_cod FROM Clientes WHERE Cli_ccta IS NULL OR Cli_ccta = ''"), 0);
  // The BIC of the Spanish entities.
  EXPECT_GE(filas("Tornal", "SELECT cod FROM BicBanco"), 20);
  for (const auto& [cod, bic] : {std::pair{"2100", "CAIXESBBXXX"}, std::pair{"0049", "BSCHESMMXXX"},
                                 std::pair{"0182", "BBVAESMMXXX"}, std::pair{"0081", "BSABESBBXXX"}})
    EXPECT_EQ(filas("Tornal", QString("SELECT cod FROM BicBanco WHERE cod = '%1' AND bic = '%2'").arg(cod, bic)), 1)
        << cod;

  // Free fees of every kind in stock, and the presenter and professional of
  // the platform files: the first transfer and platform file need no detour.
  for (const auto& [grupo, tipo] : {std::pair{1, "1"}, std::pair{1, "2"}, std::pair{1, "4"}, std::pair{1, "5"},
                                    std::pair{1, "6"}, std::pair{4, "1"}, std::pair{4, "4"}})
    EXPECT_EQ(filas("TNEmp1", QString("SELECT Fic_Tasa FROM FicTasas WHERE Fic_Expe = 0 AND Fic_Grupo = %1 AND "
                                      "Fic_Tipo = '%2' AND Fic_Importe > 0")
                                  .arg(grupo)
                                  .arg(tipo)),
              5)
        << grupo << "." << tipo;
  EXPECT_EQ(filas("empresas", "SELECT rep_emp FROM Repres WHERE rep_emp = 1 AND Rep_cif = 'B12345674' AND "
                              "Rep_NifProf = '12345678Z' AND rep_NProf = '123' AND Rep_CProvProf = '28'"),
            1);

  // The program finds the office and opens the demo company without asking.
  MMain::NomServidor = Configuracion::ServidorGuardado(
      Ficini::LeerValorIni("Confi", "NomServidor", "c:\\Tornal\\IniTor.ini"), base);
  MMain::AutenSql = "N";
  MMain::RutaInf = "c:\\Tornal\\datos";
  ASSERT_TRUE(MMain::AbrirConexionPrincipal());
  EXPECT_TRUE(CreaBDemp::AbrirBDEmpresa("1"));
  MMain::ConexionBDEmpresa().close();
  MMain::ConexionPrincipal().close();
  db::clearPool();

  const auto antes = foto();
  informe.clear();
  ASSERT_TRUE(Instalacion::Instala(opciones, informe)) << informe.join("\n").toStdString();
  EXPECT_TRUE(informe.isEmpty()) << informe.join("\n").toStdString();
  EXPECT_EQ(foto(), antes);
}

TEST_F(InstalacionTest, ACatalogLeftEmptyByAnInterruptedRunGetsItsTables) {
  catalogoVacio("comun");
  testing_support::ScriptedMessages msgs;
  QStringList informe;
  ASSERT_TRUE(Instalacion::Instala(opciones, informe)) << informe.join("\n").toStdString();
  EXPECT_EQ(filas("comun", "SELECT Cod FROM Provincias"), 52);
  EXPECT_EQ(filas("TNEmp1", "SELECT Cli_cod FROM Proveedo"), 1);
}

// A copy of a whole office (another root folder) opens the copy's databases,
// not the original's: the embedded server is found from the base folder.
TEST_F(InstalacionTest, ACopiedOfficeOpensItsOwnDatabases) {
  if (server.isPostgres()) GTEST_SKIP() << "the databases of a server office are not in its folders";
  testing_support::ScriptedMessages msgs;
  QStringList informe;
  ASSERT_TRUE(Instalacion::Instala(opciones, informe)) << informe.join("\n").toStdString();
  MMain::ConexionBDEmpresa().close();
  MMain::ConexionPrincipal().close();
  db::clearPool();

  QTemporaryDir copia;
  for (QDirIterator it(raiz.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    const QString f = it.next();
    const QString destino = copia.path() + f.mid(raiz.path().size());
    QDir().mkpath(QFileInfo(destino).path());
    ASSERT_TRUE(QFile::copy(f, destino)) << f.toStdString();
  }
  const QString original = servidor();
  paths::setRoot(copia.path());
  MMain::EstableceCarpetaPrograma(copia.path() + "/Tornal/TNFAC21");
  MMain::LeerConfiguracion();
  MMain::EstableceCarpetaPrograma({});
  EXPECT_EQ(QFileInfo(MMain::NomServidor).canonicalFilePath(),
            QFileInfo(copia.path() + "/Tornal/datos/servidor").canonicalFilePath());
  {
    db::Connection c(MMain::PrefijoAutenticacion("N") + "Initial Catalog=empresas;Data Source=" + MMain::NomServidor);
    c.execute("UPDATE Empresas SET emp_nom = 'COPIA' WHERE emp_cod = 1");
  }
  db::clearPool();
  db::Connection c(MMain::PrefijoAutenticacion("N") + "Initial Catalog=empresas;Data Source=" + original);
  EXPECT_EQ(c.query("SELECT emp_nom FROM Empresas WHERE emp_cod = 1")->value(0).toString(), "ASESORIA DEMO SL");
  MMain::NomServidor.clear();
  MMain::ConexionPrincipal().close();
  db::clearPool();
}

// The installer stopped while it made the demo company's database: the
// next run makes it again instead of failing on the empty database.
TEST_F(InstalacionTest, AnEmptyDemoCompanyLeftByAStoppedRunIsMadeAgain) {
  catalogoVacio("TNEmp1");
  testing_support::ScriptedMessages msgs;
  QStringList informe;
  ASSERT_TRUE(Instalacion::Instala(opciones, informe)) << informe.join("\n").toStdString();
  EXPECT_GT(filas("TNEmp1", "SELECT Cli_cod FROM Clientes"), 0);
  informe.clear();
  ASSERT_TRUE(Instalacion::Instala(opciones, informe)) << informe.join("\n").toStdString();
}

// Keys asked for at installation go, hashed, into the office's shared
// configuration: the programs of the office check them whoever runs them; a
// key longer than the key box takes is refused and the office keeps its keys,
// both of them.
TEST_F(InstalacionTest, KeysAskedForGoHashedIntoTheOfficesSharedConfiguration) {
  testing_support::ScriptedMessages msgs;
  opciones.claveAcceso = "Zeta9";
  opciones.claveBorrado = "Xq7Lw";
  QStringList informe;
  ASSERT_TRUE(Instalacion::Instala(opciones, informe)) << informe.join("\n").toStdString();
  const QString ini = paths::local(Configuracion::IniTorBase(Instalacion::CarpetaBase));
  QFile f(ini);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray texto = f.readAll();
  EXPECT_TRUE(texto.contains("[Claves]"));
  EXPECT_TRUE(texto.contains("argon2id"));
  EXPECT_FALSE(texto.contains("Zeta9"));
  EXPECT_FALSE(texto.contains("Xq7Lw"));

  // A program of the office reads them from there.
  MMain::EstableceCarpetaPrograma(paths::local(Instalacion::CarpetaBase) + "/TNFAC21");
  EXPECT_TRUE(Claves::CompruebaClave(Claves::Tipo::Acceso, "Zeta9"));
  EXPECT_FALSE(Claves::CompruebaClave(Claves::Tipo::Acceso, "KWD"));
  EXPECT_TRUE(Claves::CompruebaClave(Claves::Tipo::Borrado, "XQ7LW", true));
  EXPECT_FALSE(Claves::CompruebaClave(Claves::Tipo::Borrado, "PLUMO", true));

  opciones.claveAcceso = "Ocho1234";
  opciones.claveBorrado.clear();
  informe.clear();
  EXPECT_FALSE(Instalacion::Instala(opciones, informe));
  EXPECT_TRUE(informe.join("\n").contains("de 1 a 7 caracteres")) << informe.join("\n").toStdString();
  EXPECT_TRUE(Claves::CompruebaClave(Claves::Tipo::Acceso, "Zeta9"));
  for (const char* mala : {" clave", "clave ", ""}) EXPECT_FALSE(Claves::EstableceClave(Claves::Tipo::Acceso, mala));

  // both or neither: a good access key with a refused deletion key leaves
  // both keys as they were
  opciones.claveAcceso = "Nueva1";
  opciones.claveBorrado = "Borrado12";
  informe.clear();
  EXPECT_FALSE(Instalacion::Instala(opciones, informe));
  EXPECT_TRUE(informe.join("\n").contains("no se ha guardado ninguna clave")) << informe.join("\n").toStdString();
  EXPECT_TRUE(Claves::CompruebaClave(Claves::Tipo::Acceso, "Zeta9"));
  EXPECT_FALSE(Claves::CompruebaClave(Claves::Tipo::Acceso, "Nueva1"));
  EXPECT_TRUE(Claves::CompruebaClave(Claves::Tipo::Borrado, "Xq7Lw"));
  MMain::EstableceCarpetaPrograma(QString());
}

TEST_F(InstalacionTest, RefusesAServerNameWithAPassword) {
  opciones.servidor = "pg:host=127.0.0.1 user=postgres password=secreta";
  QStringList informe;
  EXPECT_FALSE(Instalacion::Instala(opciones, informe));
  EXPECT_FALSE(informe.join("\n").contains("secreta"));
  EXPECT_FALSE(QFileInfo::exists(raiz.path() + "/Tornal"));
}

// The installer run once, by a role that may create roles and owns the
// database but is no member of a group that does not exist yet, with a
// workstation's login: that login works on the office at once.
TEST_F(InstalacionTest, UnaSolaInstalacionDejaLaOficinaParaElGrupo) {
  if (!server.isPostgres()) GTEST_SKIP() << "the embedded database has no roles";
  const QString admin = qEnvironmentVariable("MORVAN_TEST_PG");
  const QString pid = QString::number(QCoreApplication::applicationPid());
  const QString grupo = "morvan_una_" + pid, base = grupo + "_db", puesto = "morvan_una_puesto_" + pid;
  ASSERT_EQ(ejecuta(admin, "CREATE ROLE " + puesto + " LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE"), "");
  ASSERT_EQ(ejecuta(admin, "CREATE DATABASE " + base +
                               " TEMPLATE template0 ENCODING 'UTF8' LOCALE 'C.UTF-8' LOCALE_PROVIDER icu ICU_LOCALE 'es-ES'"),
            "");
  opciones.servidor = "pg:" + admin + " dbname=" + base;
  opciones.grupo = grupo;
  opciones.puesto = puesto;
  QStringList informe;
  ASSERT_TRUE(Instalacion::Instala(opciones, informe)) << informe.join('\n').toStdString();
  EXPECT_TRUE(informe.join('\n').contains("creado el grupo " + grupo)) << informe.join('\n').toStdString();
  MMain::ConexionBDEmpresa().close();
  MMain::ConexionPrincipal().close();
  db::clearPool();
  {
    const QString fuente = "Data Source=pg:" + admin + " dbname=" + base + " user=" + puesto + ";Initial Catalog=";
    db::Connection e(fuente + "empresas");
    EXPECT_GE(e.query("SELECT COUNT(*) FROM Empresas")->value(0).toInt(), 1);
    db::Connection s(fuente);
    s.createCatalog("TnEmp8");
    db::Connection c(fuente + "TnEmp8");
    c.execute("CREATE TABLE PC02lisfac (Id INT)");
    s.dropCatalog("TnEmp8");
  }
  db::clearPool();
  db::setOfficeGroup(QString());
  EXPECT_EQ(ejecuta(admin, "DROP DATABASE " + base + " WITH (FORCE)"), "");
  EXPECT_EQ(ejecuta(admin, "DROP ROLE " + puesto), "");
  EXPECT_EQ(ejecuta(admin, "DROP ROLE " + grupo), "");
}

// An office laid out on a server before its group existed belongs to the login
// that laid it out, and another login of the group is refused there. The
// installer run again with the group hands the office over: a workstation's
// own login then reads, changes and drops what the first login made, and the
// first login works on what the workstation made. As CI runs the server pass:
// the office laid out by a role without administrator rights (MORVAN_TEST_PG),
// the workstation a login of the group (MORVAN_TEST_PG_LOGIN, or one made
// here).
TEST_F(InstalacionTest, AnOfficeLaidOutBeforeItsGroupExistedIsHandedOverToTheGroup) {
  if (!server.isPostgres()) GTEST_SKIP() << "the embedded database has no roles";
  const QString admin = qEnvironmentVariable("MORVAN_TEST_PG");
  const QString pid = QString::number(QCoreApplication::applicationPid());
  const QString grupo = "morvan_tarde_" + pid, base = grupo + "_db";
  QString puestoInfo = qEnvironmentVariable("MORVAN_TEST_PG_LOGIN");
  const bool puestoPropio = puestoInfo.isEmpty();
  if (puestoPropio) {
    ASSERT_EQ(ejecuta(admin, "CREATE ROLE morvan_puesto_" + pid + " LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE"), "");
    puestoInfo = admin + " user=morvan_puesto_" + pid;
  }
  const QString puesto = ejecuta(puestoInfo, "SELECT current_user");
  const QString instalador = ejecuta(admin, "SELECT current_user");
  ASSERT_FALSE(puesto.startsWith("ERROR")) << puesto.toStdString();
  ASSERT_EQ(ejecuta(admin, "CREATE DATABASE " + base +
                               " TEMPLATE template0 ENCODING 'UTF8' LOCALE 'C.UTF-8' LOCALE_PROVIDER icu ICU_LOCALE 'es-ES'"),
            "");
  auto fuente = [&](const QString& conninfo, const QString& catalogo) {
    return "Data Source=pg:" + conninfo + " dbname=" + base + ";Initial Catalog=" + catalogo;
  };
  db::setOfficeGroup(grupo);
  {
    // the office as laid out without a group: a company with its clients, a
    // view and a work table
    db::Connection s(fuente(admin, QString()));
    s.createCatalog("TnEmp9");
    db::Connection c(fuente(admin, "TnEmp9"));
    c.execute("CREATE TABLE Clientes (Cli_cod INT, Cli_Nom NVARCHAR(30))");
    c.execute("INSERT INTO Clientes (Cli_cod, Cli_Nom) VALUES (?, ?)", {1, "Alba"});
    c.execute("CREATE VIEW VClientes AS SELECT Cli_cod, Cli_Nom FROM Clientes");
    c.execute("CREATE TABLE PC01lisfac (Id INT)");
    EXPECT_EQ(c.query("SELECT n.nspowner::regrole::text FROM pg_namespace n WHERE n.nspname = 'tnemp9'")
                  ->value(0)
                  .toString(),
              instalador);
  }
  db::clearPool();
  EXPECT_THROW(
      {
        db::Connection c2(fuente(puestoInfo, "TnEmp9"));
        c2.query("SELECT Cli_Nom FROM Clientes");
      },
      db::Error);
  db::clearPool();

  opciones.servidor = "pg:" + admin + " dbname=" + base;
  opciones.grupo = grupo;
  opciones.puesto = puesto;
  QStringList informe;
  ASSERT_TRUE(Instalacion::Instala(opciones, informe)) << informe.join('\n').toStdString();
  EXPECT_TRUE(informe.join('\n').contains("que era del usuario " + instalador + ", es ahora del grupo " + grupo))
      << informe.join('\n').toStdString();
  // nothing of the office's schemas is left to the login that laid it out
  const QString sinGrupo = ejecuta(
      admin + " dbname=" + base,
      "WITH e AS (SELECT oid FROM pg_namespace WHERE nspname IN ('morvan_sys', 'tnemp9', 'empresas', 'rakoval')) "
      "SELECT count(*) FILTER (WHERE o <> '" + grupo + "'::regrole) || ' ' || count(*) FROM ("
      "SELECT nspowner AS o FROM pg_namespace WHERE oid IN (SELECT oid FROM e) "
      "UNION ALL SELECT relowner FROM pg_class WHERE relnamespace IN (SELECT oid FROM e) AND relkind IN ('r', 'v') "
      "UNION ALL SELECT typowner FROM pg_type WHERE typnamespace IN (SELECT oid FROM e) AND typtype = 'd' "
      "UNION ALL SELECT proowner FROM pg_proc WHERE pronamespace IN (SELECT oid FROM e) "
      "UNION ALL SELECT oprowner FROM pg_operator WHERE oprnamespace IN (SELECT oid FROM e) "
      "UNION ALL SELECT collowner FROM pg_collation WHERE collnamespace IN (SELECT oid FROM e)) x");
  EXPECT_TRUE(sinGrupo.startsWith("0 ")) << sinGrupo.toStdString();
  db::clearPool();
  {
    db::Connection c2(fuente(puestoInfo, "TnEmp9"));
    EXPECT_EQ(c2.query("SELECT Cli_Nom FROM VClientes WHERE Cli_Nom = 'ALBA'")->value(0).toString(), "Alba");
    c2.execute("ALTER TABLE Clientes ADD Cli_Tel NVARCHAR(12) NULL");  // a company update script
    c2.execute("INSERT INTO Clientes (Cli_cod, Cli_Nom, Cli_Tel) VALUES (?, ?, ?)", {2, "Bea", "915550102"});
    c2.execute("DROP TABLE PC01lisfac");
    c2.execute("CREATE TABLE PC02lisfac (Id INT)");
    db::Connection s2(fuente(puestoInfo, QString()));
    s2.createCatalog("TnEmp8");
    db::Connection e2(fuente(puestoInfo, "empresas"));
    EXPECT_GE(e2.query("SELECT COUNT(*) FROM Empresas")->value(0).toInt(), 1);

    db::Connection c1(fuente(admin, "TnEmp9"));
    c1.execute("DROP TABLE PC02lisfac");
    EXPECT_EQ(c1.query("SELECT COUNT(*) FROM Clientes WHERE Cli_Tel IS NOT NULL")->value(0).toInt(), 1);
    db::Connection s1(fuente(admin, QString()));
    s1.dropCatalog("TnEmp8");
  }
  // once handed over, a second run has nothing to hand over
  db::clearPool();
  informe.clear();
  ASSERT_TRUE(Instalacion::Instala(opciones, informe)) << informe.join('\n').toStdString();
  EXPECT_FALSE(informe.join('\n').contains("que era del usuario")) << informe.join('\n').toStdString();

  MMain::ConexionBDEmpresa().close();
  MMain::ConexionPrincipal().close();
  db::clearPool();
  db::setOfficeGroup(QString());
  EXPECT_EQ(ejecuta(admin, "DROP DATABASE " + base + " WITH (FORCE)"), "");
  if (puestoPropio) {
    EXPECT_EQ(ejecuta(admin, "DROP ROLE morvan_puesto_" + pid), "");
  }
  EXPECT_EQ(ejecuta(admin, "DROP ROLE " + grupo), "");
}

}  // namespace
