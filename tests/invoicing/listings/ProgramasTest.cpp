// Clients and their programs, and the mail-merge data: the counts of
// LCliTor, the Fusion rows of the clients that lack programs and of the
// unpaid invoices, two workstations preparing letters at once, the reports
// and the windows.
#include "invoicing/listings/ProgramasLogica.h"
#include "invoicing/listings/frmProgramas.h"
#include "output/MICrystal.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

class Programas : public ::testing::Test {
 protected:
  void SetUp() override {
    listados::Frmcombinar() = [this](const QString& origen, const QString& tabla) { combinado_ << origen + ":" + tabla; };
  }
  void TearDown() override {
    listados::Imprime() = nullptr;
    listados::Frmcombinar() = nullptr;
  }
  void cliente(int cod, const QString& nombre, int age = 0, const QVariant& facCola = "N", const QString& baja = "",
               bool direccion = true) {
    const QString nif = QString("%1X").arg(cod, 8, 10, QChar('0'));
    if (direccion)
      e.principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, Dir_Ape1, Dir_Ape2, Dir_Nom, Dir_dom, "
                            "Dir_num, Dir_pob, Dir_pro, Dir_cpo) VALUES (?, 0, ?, 'RIOS', 'ANA', 'RUA', ?, 'LUGO', "
                            "'LUGO', '27001')",
                            {nif, nombre, QString::number(cod)});
    e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_NDirEnv, Age_cod, Cli_FacCola, Cli_Baja, "
                   "Cli_Ban, Cli_Cta) VALUES (?, ?, 0, 0, ?, ?, ?, '20800001', '1234567890')",
                   {cod, nif, age, facCola, baja});
  }
  void linea(int cli, int con, const QDate& inicio, const QDate& fin = QDate(1900, 1, 1)) {
    e.bd().execute("INSERT INTO Lineas (Cli_cod, con_cod, Lin_fec, Lin_fin) VALUES (?, ?, ?, ?)", {cli, con, inicio, fin});
  }
  QStringList filas(const QString& sql) {
    QStringList r;
    auto rs = e.bd().query(sql);
    for (; !rs->eof(); rs->moveNext()) {
      QStringList v;
      for (int i = 0; i < rs->fieldCount(); ++i) v << rs->value(i).toString();
      r << v.join('|');
    }
    return r;
  }
  QStringList combinado_;
  empresa_prueba::Empresa e;
};

TEST_F(Programas, ContractedProgramCounts) {
  const QDate control(2021, 3, 31), antes(2020, 1, 1);
  cliente(1, "UNO");
  linea(1, 3, antes);  // code 3: N = 3
  linea(1, 4, antes, control);             // ends on the control date: in force
  cliente(2, "DOS");
  linea(2, 4, antes, control.addDays(-1));  // ended the day before
  linea(2, 7, antes);                       // only a code above 5 in force
  cliente(3, "TRES", 0, QVariant());        // Cli_FacCola null
  linea(3, 2, antes);
  cliente(4, "CUATRO", 0, "S");             // invoiced to its agent
  linea(4, 1, antes);
  cliente(5, "CINCO", 0, "N", "S");         // withdrawn
  linea(5, 1, antes);
  cliente(6, "SEIS", 0, "N", "", false);    // no address register row
  linea(6, 1, antes);

  struct Caso {
    const char* nombre;
    std::function<void(listados::PantallaCliTor&)> elige;
    QStringList esperado;  // Cli_cod|O|f|N|R|C
  };
  const std::vector<Caso> casos = {
      {"defaults", [](auto&) {}, {"1|0|0|3|4|0", "2|0|0|0|0|0"}},
      {"income tax only",
       [](auto& p) { p.chkFac = p.chkCon = p.chkNom = p.chkBrelt = false; },
       {"1|0|0|3|4|0"}},
      {"all", [](auto& p) { p.cmbFact = "TODOS"; }, {"1|0|0|3|4|0", "2|0|0|0|0|0", "3|0|2|0|0|0", "4|1|0|0|0|0"}},
      {"agent", [](auto& p) { p.cmbFact = "AGENTE"; }, {"4|1|0|0|0|0"}},
  };
  for (const Caso& c : casos) {
    listados::frmListaCliTorLogica l(QDate(2021, 3, 10));
    EXPECT_EQ(l.P().txtFec, control);
    c.elige(l.P());
    listados::Imprime() = [](auto&&...) { return true; };
    EXPECT_TRUE(l.ImprimeListado(true)) << c.nombre;
    EXPECT_EQ(filas("SELECT Cli_cod, O, f, N, R, C FROM PC01LCliTor ORDER BY Cli_cod"), c.esperado) << c.nombre;
  }
  // A company has no second surname nor first name: its name is still listed.
  e.principal().execute("UPDATE Rakoval.dbo.DirCon SET Dir_Ape2 = NULL, Dir_Nom = NULL WHERE Dir_Nif = '00000002X'");
  {
    listados::frmListaCliTorLogica l(QDate(2021, 3, 10));
    listados::Imprime() = [](auto&&...) { return true; };
    EXPECT_TRUE(l.ImprimeListado(true));
    EXPECT_EQ(filas("SELECT Cli_cod, cliente FROM PC01LCliTor WHERE Cli_cod = 2").value(0).trimmed(), "2|DOS");
  }
  // No box: nobody has 50 invoicing lines.
  testing_support::ScriptedMessages m;
  m.allowUnscripted();
  listados::frmListaCliTorLogica l(QDate(2021, 3, 10));
  l.P().chkFac = l.P().chkCon = l.P().chkNom = l.P().chkBrelt = l.P().chkRen = false;
  EXPECT_FALSE(l.ImprimeListado(true));
  EXPECT_EQ(m.last().text, QString::fromUtf8(" No existen Datos en el rango especificado."));
}

TEST_F(Programas, ClientsWithoutEveryProgram) {
  const QDate fin(2021, 12, 31), antes(2020, 1, 1);
  // 1 lacks 1 and 4.
  cliente(1, "O'NEILL");
  for (int c : {2, 3, 5}) linea(1, c, antes);
  // 2: lines of 2, 3, 4 and 5 (a client holds one line a concept): lacks 1.
  cliente(2, "DOS");
  for (int c : {2, 3, 4, 5}) linea(2, c, antes);
  // 3 has all five; one ends on the control date (does not count) -> lacks 5.
  cliente(3, "TRES");
  for (int c : {1, 2, 3, 4}) linea(3, c, antes);
  linea(3, 5, antes, fin);
  // 4 has all five in force.
  cliente(4, "CUATRO");
  for (int c : {1, 2, 3, 4, 5}) linea(4, c, antes);
  // 5 has an agent; 6 only a line starting on the control date.
  cliente(5, "CINCO", 9);
  linea(5, 1, antes);
  cliente(6, "SEIS");
  linea(6, 1, fin);
  // 7: a full name longer than its column.
  cliente(7, QString(45, 'N'));
  linea(7, 2, antes);

  listados::frmCliSinProgLogica l;
  EXPECT_EQ(l.txtFec, fin);
  QList<int> vistos;
  ASSERT_TRUE(l.Combinar([&](int cod, const QString&) { vistos << cod; }));
  EXPECT_EQ(vistos, (QList<int>{1, 2, 3, 7}));
  EXPECT_EQ(combinado_, QStringList{"P:PC01Fusion"});
  const QString b = QString::fromUtf8("BRELT (Módulos y Estimación Directa)");
  const QString r = "Renta y Patrimonio", c = "Contabilidad e Impuestos de Sociedades";
  const QString n = QString::fromUtf8("Nóminas y Seguros Sociales");
  EXPECT_EQ(filas("SELECT Cod, Nombre, Numero, Prg1, Prg2, Prg3, Prg4, Prg5, Sel FROM PC01Fusion ORDER BY Cod"),
            (QStringList{"1|O'NEILL RIOS ANA|1|" + b + "|" + r + "||||0", "2|DOS RIOS ANA|2|" + b + "|||||0",
                         "3|TRES RIOS ANA|3|" + c + "|||||0",
                         "7|" + (QString(45, 'N') + " RIOS ANA").left(50) + "|7|" + b + "|" + n + "|" + r + "|" + c + "||0"}));
  auto cols = e.bd().query("SELECT * FROM PC01Fusion" + db::limit(1));
  QStringList nombres;
  for (int i = 0; i < cols->fieldCount(); ++i) nombres << cols->field(i).name;
  // PostgreSQL gives the names in lower case.
  EXPECT_EQ(nombres.join(",").toLower(), QString("Cod,Nombre,Sig,Calle,Numero,Piso,Puerta,Escalera,CPostal,Poblacion,"
                                                 "Provincia,Email,Prg1,Prg2,Prg3,Prg4,Prg5,Sel").toLower());

  // Every client has every program: message, Fusion untouched.
  e.bd().execute("DELETE FROM Lineas WHERE Cli_cod IN (1, 2, 3, 7)");
  testing_support::ScriptedMessages m;
  m.allowUnscripted();
  combinado_.clear();
  EXPECT_FALSE(l.Combinar());
  EXPECT_EQ(m.last().text, "TODOS LOS CLIENTES DE TORNAL TIENEN ASIGNADOS TODOS LOS PROGRAMAS.");
  EXPECT_TRUE(combinado_.isEmpty());
  EXPECT_EQ(e.cuenta("PC01Fusion"), 4);
}

class Combinar : public Programas {
 protected:
  void factura(int cod, int cli, const QDate& dia, double total, const QVariant& estado, const QString& serie = "A") {
    e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_tot, Fac_est, Fac_cuo21) "
                   "VALUES (?, 2021, ?, ?, ?, ?, ?, 21)",
                   {serie, cod, cli, dia, total, estado});
  }
};

TEST_F(Combinar, UnpaidInvoicesSideBySide) {
  cliente(1, "O'NEILL");
  cliente(2, "DOS");
  cliente(3, "SIN DIRECCION", 0, "N", "", false);
  const QDate ene(2021, 1, 10);
  factura(1234, 1, ene, 100, "DEVUELTA");
  factura(5, 1, ene.addDays(1), 50.5, "DEBIDA", "B");
  factura(7, 1, ene.addDays(2), 10, "DEVUELTA");
  factura(8, 1, ene.addDays(3), 99, "PAGADA");
  factura(9, 1, QDate(2021, 2, 1), 99, "DEVUELTA");  // outside January
  factura(10, 3, ene, 10, "DEVUELTA");                // no mailing address
  for (int i = 0; i < 20; ++i) factura(100 + i, 2, ene, 1, i % 2 ? "DEBIDA" : "DEVUELTA");

  listados::frmCombFactLogica l;
  EXPECT_EQ(l.txtFInicio, QDate(2021, 1, 1));
  EXPECT_EQ(l.txtFFin, QDate(2021, 1, 31));
  // Defaults: returned invoices of January; 10 of client 2 -> 12 groups.
  l.txtGastos = 6;
  ASSERT_TRUE(l.Combinar());
  EXPECT_EQ(combinado_, QStringList{"F:PC01Fusion"});
  EXPECT_EQ(filas("SELECT Cod, Nombre, Banco, Cta, Fact1, Imp1, Venci1, Estado1, Fact2, Fact3, TotF, Gtos, Iva, TotD, "
                  "Sel FROM PC01Fusion WHERE Cod = 1"),
            QStringList{"1|O'NEILL RIOS ANA|20800001|1234567890|7|10,00|12/01/2021|DEVUELTA|1.234||110,00|12,00|0,00|"
                        "122,00|0"});
  auto cols = e.bd().query("SELECT * FROM PC01Fusion" + db::limit(1));
  EXPECT_EQ(cols->fieldCount(), 19 + 4 * 12);
  EXPECT_EQ(cols->field(14).name.toLower(), "fact1");
  EXPECT_EQ(cols->field(cols->fieldCount() - 1).name.toLower(), "sel");

  // Both states: 20 invoices of client 2 -> 20 groups; owed and returned
  // share the row, only the returned count for the charges.
  l.chkFacDeb = true;
  l.txtGastos = 6;
  ASSERT_TRUE(l.Combinar());
  EXPECT_EQ(e.bd().query("SELECT * FROM PC01Fusion" + db::limit(1))->fieldCount(), 19 + 4 * 20);
  EXPECT_EQ(filas("SELECT Fact1, Fact2, Fact3, Estado1, TotF, Gtos, TotD FROM PC01Fusion WHERE Cod = 1"),
            QStringList{"5|7|1.234|DEBIDA|160,50|12,00|172,50"});
  EXPECT_EQ(filas("SELECT Fact20, Gtos FROM PC01Fusion WHERE Cod = 2"), QStringList{"119|60,00"});
  EXPECT_EQ(e.cuenta("PC01Fusion WHERE Cod = 3"), 0);

  // A negative charge gives 0,00.
  l.txtGastos = -5;
  ASSERT_TRUE(l.Combinar());
  EXPECT_EQ(filas("SELECT Gtos FROM PC01Fusion WHERE Cod = 1"), QStringList{"0,00"});

  testing_support::ScriptedMessages m;
  m.allowUnscripted();
  l.txtFFin = QDate(2020, 12, 1);
  EXPECT_FALSE(l.Combinar());
  EXPECT_EQ(m.last().text, "La Fecha Final no puede ser inferior a la Fecha Inicial");
  EXPECT_EQ(l.txtFFin, l.txtFInicio);
  l.chkFacDeb = l.chkFacDevu = false;
  EXPECT_FALSE(l.Combinar());
  EXPECT_EQ(m.last().text, "Debe seleccionar almenos uno de los estados de las zerorivu.");
  l.chkFacDevu = true;
  l.txtFInicio = l.txtFFin = QDate(2021, 6, 1);
  combinado_.clear();
  EXPECT_FALSE(l.Combinar());
  EXPECT_EQ(m.last().text, "No hay datos para combinar");
  EXPECT_TRUE(combinado_.isEmpty());
  EXPECT_EQ(e.cuenta("PC01Fusion"), 2);  // untouched
}

// Two workstations prepare letters at the same moment on one company: each
// ends with its own rows.
TEST_F(Combinar, DosPuestosPreparanSuPropiaCombinacion) {
  for (int c = 1; c <= 2; ++c) cliente(c, c == 1 ? "UNO" : "DOS");
  for (int i = 0; i < 30; ++i) factura(i + 1, 1 + i % 2, QDate(2021, 1 + i % 2, 10), 1, "DEVUELTA");
  const int veces = 10;
  QProcess p1, p2;
  p1.start(FUSION_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "PUESTO1", "1", QString::number(veces)});
  p2.start(FUSION_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "PUESTO2", "2", QString::number(veces)});
  ASSERT_TRUE(p1.waitForFinished(120000));
  ASSERT_TRUE(p2.waitForFinished(120000));
  for (QProcess* p : {&p1, &p2}) {
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    EXPECT_EQ(p->readAllStandardOutput().trimmed().split('\n').size(), veces);
  }
  EXPECT_EQ(filas("SELECT Cod, Fact1 FROM PUESTO1Fusion"), QStringList{"1|1"});
  EXPECT_EQ(filas("SELECT Cod, Fact1 FROM PUESTO2Fusion"), QStringList{"2|2"});
}

TEST_F(Programas, ReportAndWindows) {
  MMain::RutaPrograma = e.raiz.path() + "/TNFAC21";
  QDir().mkpath(MMain::RutaPrograma + "/informes");
  ASSERT_TRUE(QFile::copy(testing_support::sourceDir() + "/data/informes/LCliTor.json",
                          MMain::RutaPrograma + "/informes/LCliTor.json"));
  cliente(1, "UNO");
  linea(1, 3, QDate(2020, 1, 1));
  const QString pdf = e.raiz.path() + "/tor.pdf";
  listados::Imprime() = [&](const QString& tabla, const QString& informe, bool, QWidget*, const QString& orden) {
    return MICrystal::ExportaInforme(tabla, MMain::ConexionEmpresa, informe, orden, true, false, {}, {}, {}, {}, pdf,
                                     false);
  };
  listados::frmListaCliTorLogica l;
  ASSERT_TRUE(l.ImprimeListado(false));
  QProcess p;
  p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString t = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(t.contains("UNO RIOS ANA")) << t.toStdString();
  EXPECT_TRUE(t.contains("Total clientes: 1")) << t.toStdString();

  const QString dir = QCoreApplication::applicationDirPath();
  frmListaCliTor w1;
  w1.show();
  w1.grab().save(QDir(dir).filePath("frmListaCliTor.png"));
  frmCliSinProg w2;
  w2.show();
  w2.grab().save(QDir(dir).filePath("frmCliSinProg.png"));
  frmCombFact w3;
  w3.show();
  EXPECT_EQ(w3.txtFFin->Value(), QDate(2021, 1, 31));
  w3.grab().save(QDir(dir).filePath("frmCombFact.png"));
}

}  // namespace
