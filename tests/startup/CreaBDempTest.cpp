// Opening and creating company databases: the script's tables, supplier 1 and
// its register row; nothing made when the user refuses, the script is missing
// or a statement fails.

#include "foundation/Estado.h"
#include "startup/Conexiones.h"
#include "startup/CreaBDemp.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using testing_support::sourceDir;

QString leer(const QString& fichero) {
  QFile f(fichero);
  f.open(QIODevice::ReadOnly);
  return QString::fromUtf8(f.readAll());
}

QStringList tablasDelScript() {
  static const QRegularExpression create("^\\s*CREATE\\s+TABLE\\s+(\\w+)", QRegularExpression::CaseInsensitiveOption);
  QStringList out;
  for (const QString& s : CreaBDemp::SentenciasScript(leer(sourceDir() + "/data/scripsF/TablasEmpFac.sql"))) {
    const auto m = create.match(s);
    if (m.hasMatch()) out << m.captured(1);
  }
  return out;
}

class CreaBDempTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const struct {
      const char* catalogo;
      const char* script;
    } compartidos[] = {{"empresas", "empresas.sql"}, {"Rakoval", "rakoval.sql"}, {"comun", "comun.sql"},
                       {"tornal", "tornal.sql"}};
    for (const auto& k : compartidos) {
      server.createCatalog(k.catalogo);
      db::Connection c(server.connectionString(k.catalogo));
      CreaBDemp::EjecutarScript(sourceDir() + "/data/catalogs/" + k.script, c);
    }
    datos = server.folder() + "/datos";
    QDir().mkpath(datos + "/scripsF");
    escribeScript(leer(sourceDir() + "/data/scripsF/TablasEmpFac.sql"));
    MMain::NomServidor = server.source();
    MMain::AutenSql = "N";
    MMain::RutaInf = datos;
    MMain::AbrirConexionPrincipal();
    MMain::ConexionPrincipal().execute(
        "INSERT INTO empresas (emp_cod, emp_cif, emp_ndir, emp_nom) VALUES (5, 'B12345674', 0, 'DEMO')");
    MMain::ConexionPrincipal().execute(
        "INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) "
        "VALUES ('B12345674', 0, 'ASESORIA', 'DEMO', 'SL')");
    progreso = CreaBDemp::EstableceProgreso(
        [this](bool visible, const QString& texto) { vistos << (visible ? texto : QStringLiteral("<cerrar>")); });
  }
  void TearDown() override {
    CreaBDemp::EstableceProgreso(progreso);
    MMain::ConexionBDEmpresa().close();
    MMain::ConexionPrincipal().close();
  }
  void escribeScript(const QString& texto) {
    QFile f(datos + "/scripsF/TablasEmpFac.sql");
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(texto.toUtf8());
  }
  bool existe(const QString& catalogo) {
    db::Connection c(server.connectionString(QString()));
    return c.catalogExists(catalogo);
  }
  long filas(const QString& sql) { return MMain::ConexionPrincipal().query(sql)->recordCount(); }
  long registrosProveedor() {
    return filas("SELECT Dir_Nif FROM Rakoval.dbo.DirCon WHERE Dir_Nif = 'S11111111H'");
  }

  testing_support::TestServer server;
  QString datos;
  QStringList vistos;
  CreaBDemp::Progreso progreso;
};

TEST_F(CreaBDempTest, NewCompanyGetsTheScriptSupplierOneAndTheRegisterRowOnce) {
  testing_support::ScriptedMessages msgs;
  msgs.button(seam::Yes);
  ASSERT_TRUE(CreaBDemp::AbrirBDEmpresa("5"));
  EXPECT_EQ(MMain::CodEmpresa, 5);
  EXPECT_EQ(MMain::PrefijoBDEmpresa, "Tnemp5.dbo");
  ASSERT_EQ(msgs.asked().size(), 1u);
  EXPECT_EQ(msgs.last().title, QString::fromUtf8("Proceso Crítico"));
  EXPECT_TRUE(msgs.last().text.contains("Empresa: 5 ASESORIA DEMO SL")) << msgs.last().text.toStdString();
  EXPECT_EQ(vistos, QStringList({"Generando Base de Datos Espere ...", "<cerrar>"}));

  db::Connection& emp = MMain::ConexionBDEmpresa();
  ASSERT_TRUE(emp.isOpen());
  const QStringList tablas = tablasDelScript();
  EXPECT_EQ(tablas.size(), 64);  // with the journal of outgoing files, FicSal
  for (const QString& t : tablas) EXPECT_TRUE(emp.tableExists(t)) << t.toStdString();

  auto p = emp.query("SELECT * FROM Proveedo");
  ASSERT_EQ(p->recordCount(), 1);
  const struct {
    const char* columna;
    QVariant valor;
  } esperados[] = {
      {"Cli_cod", 1},         {"Cli_Nif", "S11111111H"}, {"Cli_NDirCli", 0},     {"Cli_ban", "PAG_CONT"},
      {"Cli_cta", "CONTADO"}, {"Cli_ret", 0},            {"Cli_rec", "N"},       {"Cli_tar", 1},
      {"Cli_ser", "01"},      {"Cli_sec", "1"},          {"Cli_ccta", "0"},      {"Cli_TIVA", "1"},
      {"Cli_Ape1", ""},       {"Cli_Comen", ""},         {"Cli_PartComu", 0},    {"EmpCon", 0},
  };
  for (const auto& e : esperados)
    EXPECT_EQ(p->value(e.columna).toString(), e.valor.toString()) << e.columna;
  EXPECT_EQ(p->value("Cli_FNac").toDate(), QDate(1900, 1, 1));
  EXPECT_EQ(p->value("Cli_FCap").toDate(), QDate(1900, 1, 1));

  auto d = emp.query("SELECT * FROM Rakoval.dbo.DirCon WHERE Dir_Nif = 'S11111111H'");
  ASSERT_EQ(d->recordCount(), 1);
  EXPECT_EQ(d->value("Dir_Ape1").toString(), "CONTROL STOCKS");
  EXPECT_EQ(d->value("Dir_NDir").toInt(), 0);
  EXPECT_EQ(d->value("Dir_cpo").toString(), "28080");
  EXPECT_EQ(d->value("Dir_Sigla").toString(), "CALLE");
  EXPECT_EQ(d->value("Dir_PaisN").toString(), "724");
  EXPECT_EQ(d->value("Dir_FNac").toDate(), QDate(1900, 1, 1));
  EXPECT_EQ(d->value("Dir_FinRep").toDate(), QDate(1900, 1, 1));

  // A second company gets its own supplier 1 but no second register row.
  msgs.button(seam::Yes);
  ASSERT_TRUE(CreaBDemp::AbrirBDEmpresa("6"));
  EXPECT_EQ(MMain::ConexionBDEmpresa().query("SELECT Cli_cod FROM Proveedo")->recordCount(), 1);
  EXPECT_EQ(registrosProveedor(), 1);
}

TEST_F(CreaBDempTest, OpeningAnExistingDatabaseCreatesNothing) {
  ASSERT_TRUE(CreaBDemp::CrearBDEmpresa("5"));
  vistos.clear();
  testing_support::ScriptedMessages msgs;  // any question fails the test
  ASSERT_TRUE(CreaBDemp::AbrirBDEmpresa("5"));
  EXPECT_TRUE(vistos.isEmpty());
  EXPECT_EQ(MMain::ConexionBDEmpresa().query("SELECT Cli_cod FROM Proveedo")->recordCount(), 1);
  EXPECT_EQ(registrosProveedor(), 1);
}

TEST_F(CreaBDempTest, ADatabaseLeftEmptyByAnInterruptedCreationGetsItsTables) {
  server.createCatalog("TNEmp5");  // the catalog was made, its tables never were
  testing_support::ScriptedMessages msgs;  // nothing to confirm: the database exists
  ASSERT_TRUE(CreaBDemp::AbrirBDEmpresa("5"));
  EXPECT_TRUE(MMain::ConexionBDEmpresa().tableExists("Clientes"));
  EXPECT_EQ(MMain::ConexionBDEmpresa().query("SELECT Cli_cod FROM Proveedo")->recordCount(), 1);
  EXPECT_EQ(registrosProveedor(), 1);
}

TEST_F(CreaBDempTest, ACodeThatIsNotANumberOpensAndCreatesNothing) {
  testing_support::ScriptedMessages msgs;  // nothing is asked
  for (const QString& codigo : {QStringLiteral("5;Data Source=/tmp"), QStringLiteral("x"), QStringLiteral("0"),
                                QStringLiteral("-3")}) {
    EXPECT_FALSE(CreaBDemp::AbrirBDEmpresa(codigo)) << codigo.toStdString();
    EXPECT_FALSE(CreaBDemp::CrearBDEmpresa(codigo)) << codigo.toStdString();
  }
  EXPECT_FALSE(existe("TNEmp5"));
}

TEST_F(CreaBDempTest, ACodeWithLeadingZerosIsThePlainCompany) {
  {
    testing_support::ScriptedMessages msgs;
    msgs.button(seam::Yes);
    ASSERT_TRUE(CreaBDemp::AbrirBDEmpresa("05"));
  }
  EXPECT_EQ(MMain::CodEmpresa, 5);
  EXPECT_EQ(MMain::PrefijoBDEmpresa, "Tnemp5.dbo");
  EXPECT_TRUE(existe("TnEmp5"));
  EXPECT_FALSE(existe("TnEmp05"));
  // Opened again under either spelling, nothing is asked or created.
  testing_support::ScriptedMessages msgs;
  EXPECT_TRUE(CreaBDemp::AbrirBDEmpresa("5"));
  EXPECT_TRUE(CreaBDemp::AbrirBDEmpresa(" 05"));
  EXPECT_EQ(MMain::ConexionBDEmpresa().query("SELECT Cli_cod FROM Proveedo")->recordCount(), 1);
}

TEST_F(CreaBDempTest, RefusedConfirmationOrMissingScriptCreatesNothing) {
  {
    testing_support::ScriptedMessages msgs;
    msgs.button(seam::No);
    EXPECT_FALSE(CreaBDemp::AbrirBDEmpresa("5"));
    EXPECT_FALSE(existe("TnEmp5"));
  }
  {
    QFile::remove(datos + "/scripsF/TablasEmpFac.sql");
    testing_support::ScriptedMessages msgs;
    msgs.button(seam::Yes).button(seam::Ok);
    EXPECT_FALSE(CreaBDemp::AbrirBDEmpresa("5"));
    ASSERT_EQ(msgs.asked().size(), 2u);
    EXPECT_EQ(msgs.last().text, "No existe el Scrip: TablasEmpFac.sql\r\nRuta: " + datos +
                                    "\r\nConsulte con su proveedor ");
    EXPECT_FALSE(existe("TnEmp5"));
  }
  EXPECT_EQ(registrosProveedor(), 0);
  EXPECT_TRUE(vistos.isEmpty());
}

TEST_F(CreaBDempTest, AFailingCreationLeavesNothingBehind) {
  const QString completo = leer(sourceDir() + "/data/scripsF/TablasEmpFac.sql");
  const struct {
    const char* caso;
    QString script;
  } casos[] = {
      {"failing statement at the end", completo + "\nINSERT INTO NoSuchTable (x) VALUES (1);\n"},
      {"no supplier table", "CREATE TABLE Otra (x INT);\n"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    escribeScript(k.script);
    testing_support::ScriptedMessages msgs;
    msgs.button(seam::Yes).answer(seam::Answer{});
    EXPECT_THROW(CreaBDemp::AbrirBDEmpresa("5"), db::Error);
    EXPECT_EQ(msgs.count(seam::Request::Kind::Error), 1);
    EXPECT_FALSE(existe("TnEmp5"));
    EXPECT_EQ(registrosProveedor(), 0);
    EXPECT_EQ(vistos.last(), "<cerrar>");
  }
}

TEST_F(CreaBDempTest, EliminarBDEmpresaRemovesOnlyWhenAsked) {
  ASSERT_TRUE(CreaBDemp::CrearBDEmpresa("5"));
  EXPECT_TRUE(ModBDSql::EliminarBDEmpresa(MMain::NomServidor, 5));
  EXPECT_FALSE(existe("TnEmp5"));
  EXPECT_TRUE(ModBDSql::EliminarBDEmpresa(MMain::NomServidor, 5));
}

}  // namespace
