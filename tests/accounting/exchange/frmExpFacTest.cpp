// Invoice export: the four variants into the export file made from the
// template the installer lays out, the checks, and a file without template.
#include "accounting/exchange/frmExpFac.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "startup/Configuracion.h"
#include "startup/Instalacion.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"
#include "support/ProcesosPrueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using testing_support::ScriptedMessages;

namespace {

class Exporta : public ::testing::Test {
 protected:
  void SetUp() override {
    l.Hoy = [] { return QDate(2021, 6, 1); };
    l.Carga();
    QDir(paths::root()).mkpath("exporta");
    l.P.txtRuta = "C:\\exporta";
    e.bd().execute("INSERT INTO clientes (Cli_cod, Cli_ccta, Age_cod) VALUES (1, '43000001', 5), (2, '430', 7), "
                   "(3, '4300001', 12), (4, NULL, NULL)");
  }
  void TearDown() override { MMain::RutaPrograma.clear(); }
  // The template of the program folder as the installer leaves it.
  void instala() {
    Instalacion::Opciones o;
    o.datos = testing_support::sourceDir() + "/data";
    QStringList informe;
    ASSERT_TRUE(Instalacion::Instala(o, informe)) << informe.join("\n").toStdString();
    MMain::RutaPrograma = "c:\\Tornal\\TNFAC21";
  }
  void factura(const QString& serie, int numero, int cliente, const QDate& fecha,
               const std::map<QString, QVariant>& otros) {
    QStringList c{"Serie", "Ejer", "Fac_cod", "Cli_cod", "Fac_fec", "Fac_Exp"};
    db::Params v{serie, fecha.year(), numero, cliente, fecha, 900 + numero};
    for (const auto& [k, x] : otros) {
      c << k;
      v << x;
    }
    e.bd().execute("INSERT INTO CabFac (" + c.join(",") + ") VALUES (" + QStringList(c.size(), "?").join(",") + ")", v);
  }
  void entrega(int linea, int expediente, int fac, const QDate& fecha, double importe) {
    e.bd().execute("INSERT INTO Entregas (Ent_Cli, Ent_Lin, Ent_Exp, Ent_Fac, Ent_Fecha, Ent_Importe) VALUES "
                   "(1, ?, ?, ?, ?, ?)",
                   {linea, expediente, fac, fecha, importe});
  }
  std::vector<QStringList> filas(const QString& columnas) {
    db::Connection c(l.Conexion);
    auto rs = c.query("SELECT " + columnas + " FROM ExFact ORDER BY Ex_Fecha, Ex_CodFac, Ex_CtaCli");
    std::vector<QStringList> r;
    for (; !rs->eof(); rs->moveNext()) {
      QStringList f;
      for (int i = 0; i < rs->fieldCount(); ++i) {
        const QVariant v = rs->value(i);
        // Dates as the engine keeps them (ISO text on the embedded one).
        const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date()
                                                           : QDate::fromString(v.toString().left(10), Qt::ISODate);
        f << (d.isValid() ? d.toString("dd/MM/yyyy") : v.toString().trimmed());
      }
      r.push_back(f);
    }
    return r;
  }
  void datos() {
    factura("A", 1, 1, {2021, 3, 1},
            {{"Fac_bas21", 100}, {"Fac_cuo21", 21}, {"Fac_Bas", 100}, {"Fac_tot", 121}, {"Fac_Ent", 5},
             {"Fac_ven", QDate(2021, 4, 1)}});
    factura("B", 1, 1, {2021, 3, 1}, {{"Fac_bas18", 50}, {"Fac_cuo18", 9}, {"Fac_Bas", 50}, {"Fac_tot", 59}});
    factura("A", 2, 2, {2021, 3, 2}, {{"Fac_bas10", 10}, {"Fac_cuo10", 1}, {"Fac_Bas", 10}, {"Fac_tot", 11}});
    factura("A", 3, 3, {2021, 3, 3}, {{"Fac_Bas", 0}, {"Fac_tot", 0}});
    factura("A", 4, 1, {2022, 1, 3}, {{"Fac_bas21", 1}});  // out of the dates
  }

  empresa_prueba::Empresa e;
  frmExpFacLogica l;
};

TEST_F(Exporta, PlainAndBreakdownFromTheInstalledTemplate) {
  instala();
  datos();
  ScriptedMessages script;
  script.allowUnscripted();
  ASSERT_TRUE(l.Exporta());
  EXPECT_EQ(script.last().text, "Proceso terminado Satisfactoriamente");
  EXPECT_EQ(Ficini::LeerValorIni("Emp7", "ExpF", Configuracion::ZerorivuIni), "C:\\exporta");
  EXPECT_TRUE(QFile::exists(frmExpFacLogica::FicheroExportacion("C:\\exporta")));
  // Clients without an account of more than three characters are left out;
  // an 18 % base never sets the rate; no due date is the zero date.
  EXPECT_EQ(filas("Ex_CtaCli, Ex_CodFac, Ex_Fecha, Ex_BasIVA, Ex_Base, Ex_IVAPcen, Ex_Cuota, Ex_FVenci, Ex_Total, "
                  "Ex_Entregas"),
            (std::vector<QStringList>{
                {"43000001", "1", "01/03/2021", "100", "100", "21", "21", "01/04/2021", "121", "5"},
                {"43000001", "1", "01/03/2021", "50", "50", "0", "9", "30/12/1899", "59", "0"},
                {"4300001", "3", "03/03/2021", "0", "0", "0", "0", "30/12/1899", "0", "0"}}));
  // A second export: ExFact replaced, the file's other tables kept.
  {
    db::Connection c(l.Conexion);
    c.execute("CREATE TABLE Otra (x INT)");
  }
  l.P.chkDesgloseIVA = true;
  ASSERT_TRUE(l.Exporta());
  EXPECT_EQ(filas("Ex_CtaCli, Ex_Bas16, Ex_Bas7, Ex_Cuo16, Ex_Cuo7, Ex_Base"),
            (std::vector<QStringList>{{"43000001", "100", "0", "21", "0", "100"},
                                      {"43000001", "50", "0", "9", "0", "50"},
                                      {"4300001", "0", "0", "0", "0", "0"}}));
  db::Connection c(l.Conexion);
  EXPECT_TRUE(c.query("SELECT COUNT(*) FROM Otra")->value(0).isValid());
}

TEST_F(Exporta, CollaboratorAccountsRatesAndPaymentsOnAccount) {
  instala();
  datos();
  entrega(1, 901, 0, {2021, 2, 1}, 30);   // case file only: Ent_Fac 0 leaves it out
  entrega(2, 901, 1, {2021, 2, 1}, 10);
  entrega(3, 901, 1, {2021, 2, 15}, 20);  // a second date: counted too
  entrega(4, 901, 1, {2021, 3, 1}, 40);   // on the invoice date: not before it
  // Payments name the invoice by its number alone: A/1 and B/1 both take them.
  ScriptedMessages script;
  script.allowUnscripted();
  l.P.ChkGenCta = true;
  ASSERT_TRUE(l.Exporta());
  EXPECT_EQ(filas("Ex_CtaCli, Ex_CodFac, Ex_IVAPcen, Ex_Entregas"),
            (std::vector<QStringList>{{"43000001", "1", "21", "30"},
                                      {"43000001", "1", "18", "30"},
                                      {"43000700", "2", "10", "0"},
                                      {"43001200", "3", "0", "0"}}));
  l.P.chkDesgloseIVA = true;
  ASSERT_TRUE(l.Exporta());
  EXPECT_EQ(filas("Ex_CtaCli, Ex_Bas7, Ex_Cuo7, Ex_Entregas"),
            (std::vector<QStringList>{{"43000001", "0", "0", "30"},
                                      {"43000001", "0", "0", "30"},
                                      {"43000700", "10", "1", "0"},
                                      {"43001200", "0", "0", "0"}}));
  EXPECT_DOUBLE_EQ(frmExpFacLogica::EntregasACuenta(1, 901, {2021, 3, 2}), 70);
}

TEST_F(Exporta, ChecksNoInvoicesAndAFileWithoutTemplate) {
  const struct {
    QString ruta, fini, ffin, faci, facf;
    const char *mensaje, *foco;
  } casos[] = {
      {"", "01/01/2021", "31/12/2021", "1", "999999", "La ruta de datos no es valida", "txtRuta"},
      {"C:\\no\\existe", "01/01/2021", "31/12/2021", "1", "999999", "La Ruta especificada no se encuentra disponible",
       "txtRuta"},
      {"C:\\exporta", "02/01/2021", "01/01/2021", "1", "999999", "La Fecha de Inicial no puede ser superior a la Final",
       "txtFIni"},
      {"C:\\exporta", "01/01/2021", "31/12/2021", "9", "8", "La Duderea de Inicial no puede ser superior a la Final",
       "TxtfacI"},
  };
  for (const auto& c : casos) {
    ScriptedMessages script;
    l.P = {};
    l.P.txtRuta = c.ruta;
    l.P.txtFIni = c.fini;
    l.P.txtFFin = c.ffin;
    l.P.TxtfacI = c.faci;
    l.P.txtFacF = c.facf;
    script.button(1);
    EXPECT_FALSE(l.Exporta());
    EXPECT_EQ(script.last().text, c.mensaje);
    EXPECT_EQ(l.P.Foco, c.foco);
    EXPECT_TRUE(l.P.BotonesHabilitados);
  }
  EXPECT_EQ(Ficini::LeerValorIni("Emp7", "ExpF", Configuracion::ZerorivuIni), "");
  // A drive letter alone becomes "D:".
  QDir(paths::root()).mkpath("D");
  l.P.txtRuta = "D";
  EXPECT_TRUE(l.CompruebaDatos(0, false));
  EXPECT_EQ(l.P.txtRuta, "D:");

  // No template in the program folder: an empty file, the table step fails
  // and the window stays open.
  l.P = {};
  l.Carga();
  l.P.txtRuta = "C:\\exporta";
  {
    ScriptedMessages script;
    script.allowUnscripted();
    EXPECT_FALSE(l.Exporta());
    for (const auto& r : script.asked()) EXPECT_NE(r.text, "Proceso terminado Satisfactoriamente");
    EXPECT_TRUE(l.P.BotonesHabilitados);
  }
  // No invoice in the ranges: the plain variant says nothing of its own.
  QFile::remove(frmExpFacLogica::FicheroExportacion("C:\\exporta"));
  instala();
  for (bool colaborador : {false, true}) {
    ScriptedMessages script;
    script.allowUnscripted();
    l.P.ChkGenCta = colaborador;
    EXPECT_TRUE(l.Exporta());
    EXPECT_EQ(script.asked().size(), colaborador ? 2u : 1u);
    EXPECT_EQ(script.asked()[0].text,
              colaborador ? "No existen zerorivu a traspasar." : "Proceso terminado Satisfactoriamente");
  }
}

// Two desks exporting into one folder at once: each gives one whole file, in
// turn, every invoice in it once. An export killed at its 8th invoice leaves
// the previous file whole; the next export removes what it left.
TEST_F(Exporta, TwoDesksInTurnAndAKilledExportLeavesThePreviousFile) {
  // A temporary folder of the test's own, for it and the desks it starts:
  // the work folders it counts are its exports' alone (an export of another
  // test running meanwhile adds its own there and removes a stopped one's).
  QTemporaryDir temporal;
  ASSERT_TRUE(temporal.isValid());
  const QByteArray tmpAntes = qgetenv("TMPDIR");
  struct Vuelve {
    QByteArray tmp;
    ~Vuelve() {
      if (tmp.isEmpty())
        qunsetenv("TMPDIR");
      else
        qputenv("TMPDIR", tmp);
    }
  } vuelve{tmpAntes};
  qputenv("TMPDIR", temporal.path().toLocal8Bit());
  ASSERT_EQ(QDir::tempPath(), QDir(temporal.path()).canonicalPath());
  instala();
  for (int i = 1; i <= 20; ++i) factura("A", i, 1, {2021, 3, 1}, {{"Fac_Bas", i}, {"Fac_tot", i}});
  const QString carpeta = paths::local("C:\\exporta"), programa = paths::local(MMain::RutaPrograma);
  const auto codigos = [&] {
    QStringList c;
    for (const QStringList& f : filas("Ex_CodFac")) c << f[0];
    c.sort();
    return c;
  };
  QStringList esperados;
  for (int i = 1; i <= 20; ++i) esperados << QString::number(i);
  esperados.sort();
  ScriptedMessages script;
  script.allowUnscripted();
  std::unique_ptr<QProcess> otra;
  l.Refresca = [&] {
    if (otra) return;
    otra = std::make_unique<QProcess>();
    otra->start(PUESTO_EXPORTA, {MMain::ConexionEmpresa, carpeta, programa});
    otra->waitForStarted();
    // The other desk asks for the file meanwhile (an embedded catalog of
    // the folder's): waiting on its lock.
    EXPECT_TRUE(procesos_prueba::EsperaEnEspera({otra->processId()})) << "the other desk never waited";
  };
  ASSERT_TRUE(l.Exporta());
  l.Refresca = nullptr;
  ASSERT_TRUE(otra);
  ASSERT_TRUE(otra->waitForFinished(150000));
  EXPECT_EQ(otra->exitCode(), 0) << otra->readAllStandardError().toStdString();
  EXPECT_EQ(otra->readAllStandardOutput(), "Proceso terminado Satisfactoriamente\n");
  EXPECT_EQ(codigos(), esperados);

  for (int i = 21; i <= 25; ++i) factura("A", i, 1, {2021, 3, 2}, {{"Fac_Bas", i}, {"Fac_tot", i}});
  const auto trabajos = [] {
    return QDir(QDir::tempPath()).entryList({"morvan-exportacion-*"}, QDir::Dirs | QDir::NoDotAndDotDot);
  };
  const QStringList antes = trabajos();
  QProcess muerta;
  muerta.start(PUESTO_EXPORTA, {MMain::ConexionEmpresa, carpeta, programa, "8"});
  ASSERT_TRUE(muerta.waitForFinished(150000));
  EXPECT_EQ(muerta.exitStatus(), QProcess::CrashExit);
  EXPECT_EQ(codigos(), esperados);
  EXPECT_EQ(QDir(carpeta).entryList(QDir::Files), QStringList{"tnexporf.db"});
  // The killed export's work copy stays in the temporary folder until the
  // next export, which removes it.
  QStringList suyos;
  for (const QString& t : trabajos())
    if (!antes.contains(t)) suyos << t;
  ASSERT_EQ(suyos.size(), 1);
  ASSERT_TRUE(l.Exporta());
  EXPECT_FALSE(QFileInfo::exists(QDir(QDir::tempPath()).filePath(suyos[0])));
  EXPECT_EQ(codigos().size(), 25);
  EXPECT_EQ(QDir(carpeta).entryList(QDir::Files | QDir::Hidden), QStringList{"tnexporf.db"});
}

TEST_F(Exporta, WindowScreenshot) {
  auto* w = frmExpFac::Abre();
  EXPECT_EQ(frmExpFac::Abre(), w);
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Exportación de Zerorivu"));
  w->grab().save(QCoreApplication::applicationDirPath() + "/exchange_frmExpFac.png");
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
