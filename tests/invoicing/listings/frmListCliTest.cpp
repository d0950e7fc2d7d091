// The client and supplier listing: the fixed-width lines of listcli, the
// order and the filters, the width count and its report, the export file's
// bytes, the report in PDF and the window.
#include "invoicing/listings/frmListCli.h"
#include "invoicing/listings/frmListCliLogica.h"
#include "output/MICrystal.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>

namespace {

using listados::frmListCliLogica;

class ListCli : public ::testing::Test {
 protected:
  void SetUp() override {
    // 1: a 30-character name, Madrid (28), two periodic lines, a note.
    persona("00000001X", "ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ1234", "28001", "MADRID", "CL", "MAYOR", "5");
    cliente(1, "00000001X", 0);
    e.bd().execute("UPDATE Clientes SET Cli_ret = 15, Cli_dto = 2.5, Cli_TarAct = 2, Iban = NULL, "
                   "Cli_Comen = ? WHERE Cli_cod = 1",
                   {QString(120, 'c')});
    e.bd().execute("INSERT INTO NotCli (Cli_Cod, Notas) VALUES (1, 'Paga tarde')");
    e.bd().execute("INSERT INTO Lineas (Cli_cod, con_cod) VALUES (1, 2)");
    e.bd().execute("INSERT INTO Lineas (Cli_cod, con_cod) VALUES (1, 3)");
    // 2: Lugo (27), agent 4, no periodic line, tariff update 1.
    persona("00000002X", "BOUZAS", "RIOS", "LUIS", "27001", "LUGO", "RU", "DO SOL", "12");
    cliente(2, "00000002X", 4);
    e.bd().execute("UPDATE Clientes SET Cli_TarAct = 1, Cli_PartComu = 10 WHERE Cli_cod = 2");
    // 3: A Coruña (15), withdrawn.
    persona("00000003X", "CASTRO", "", "ANA", "15001", "CORUNA", "AV", "MARINA", "1");
    cliente(3, "00000003X", 0);
    e.bd().execute("UPDATE Clientes SET Cli_Baja = 'S' WHERE Cli_cod = 3");
    // 4: no address register row at all.
    cliente(4, "00000009X", 0);
  }
  void TearDown() override { listados::Imprime() = nullptr; }
  void persona(const QString& nif, const QString& a1, const QString& a2, const QString& nom, const QString& cpo,
               const QString& pob, const QString& sig, const QString& dom, const QString& num) {
    e.principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, Dir_Ape1, Dir_Ape2, Dir_Nom, Dir_cpo, "
                          "Dir_pob, Dir_sig, Dir_dom, Dir_num) VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?, ?)",
                          {nif, a1, a2, nom, cpo, pob, sig, dom, num});
  }
  void cliente(int cod, const QString& nif, int age, const QString& tabla = "Clientes") {
    e.bd().execute("INSERT INTO " + tabla + " (Cli_cod, Cli_Nif, Cli_NDirCli, Age_cod, Cli_Cola, Cli_Baja) "
                   "VALUES (?, ?, 0, ?, 0, '')",
                   {cod, nif, age});
  }
  // The lines of this workstation's listcli in the order the report reads them.
  QStringList lineas(const QString& orden) {
    QStringList l;
    auto rs = e.bd().query("SELECT Campo FROM PC01listcli ORDER BY " + QString(orden).replace("PC01listcli.", ""));
    for (; !rs->eof(); rs->moveNext()) l << rs->value(0).toString();
    return l;
  }
  QString orden_;
  bool imprime(frmListCliLogica& l) {
    listados::Imprime() = [this](const QString&, const QString&, bool, QWidget*, const QString& orden) {
      orden_ = orden;
      return true;
    };
    return l.GeneraListado(true);
  }
  empresa_prueba::Empresa e;
};

TEST_F(ListCli, PrintLinesFollowTheBoxes) {
  struct Caso {
    const char* nombre;
    std::function<void(frmListCliLogica&)> elige;
    QStringList esperado;
  };
  const QString nom30 = "ABCDEFGHIJ KLMNOPQRST UVWXYZ1234";
  const std::vector<Caso> casos = {
      // Only the code: the code padded to 6; the assigned-concepts box keeps
      // client 1 only (2 has no lines; 3 is withdrawn; 4 has no address).
      {"code only", [](auto&) {}, {"1     "}},
      // A name of 30 characters is cut to 25, or to 50 with "Nom. Largo".
      {"name", [](auto& l) { l.CambiaCampo(1, true); }, {"1      " + nom30.left(25)}},
      {"long name", [](auto& l) { l.CambiaCampo(28, true); }, {"1      " + nom30.leftJustified(50)}},
      // Numbers go in as text; a Null column is blanks and keeps the line.
      {"numbers and nulls",
       [](auto& l) {
         l.CambiaCampo(11, true);
         l.CambiaCampo(12, true);
         l.CambiaCampo(31, true);
         l.CambiaCampo(5, true);
       },
       {"1      " + QString("MADRID").leftJustified(20) + " 15   2.5    " + QString(34, ' ')}},
      {"address",
       [](auto& l) {
         l.CambiaCampo(3, true);
         l.P().Chkasig = false;
         l.P().CmbFiltroClientes = 2;
       },
       {"1      " + QString("CL MAYOR 5").leftJustified(30), "2      " + QString("RU DO SOL 12").leftJustified(30),
        "3      " + QString("AV MARINA 1").leftJustified(30), "4      " + QString(30, ' ')}},
  };
  for (const Caso& c : casos) {
    frmListCliLogica l;
    c.elige(l);
    ASSERT_TRUE(imprime(l) || e.cuenta("PC01listcli") == 0) << c.nombre;
    EXPECT_EQ(lineas(orden_), c.esperado) << c.nombre;
  }
}

TEST_F(ListCli, OrderFiltersAndProvinces) {
  struct Caso {
    const char* nombre;
    std::function<void(frmListCliLogica&)> elige;
    QList<int> codigos;
    bool orden;  // listcli has Orden
  };
  const std::vector<Caso> casos = {
      // "5  - Población." without its box: code order, no Orden column.
      {"order without box", [](auto& l) { l.P().Lstord = 5; }, {1, 2, 4}, false},
      {"order by town", [](auto& l) { l.P().Lstord = 5; l.CambiaCampo(5, true); }, {4, 2, 1}, true},
      // "Tipo Actualización": by tariff update, then code, whatever the list says.
      {"tariff update", [](auto& l) { l.P().Lstord = 1; l.CambiaCampo(1, true); l.CambiaCampo(30, true); },
       {4, 2, 1}, true},
      {"provinces 0-28", [](auto& l) { l.P().txtPro1 = "0"; l.P().txtPro2 = "28"; }, {1, 2, 4}, false},
      {"provinces 15-99", [](auto& l) { l.P().txtPro1 = "15"; l.P().txtPro2 = "99"; }, {1, 2, 4}, false},
      {"provinces 1-28", [](auto& l) { l.P().txtPro1 = "1"; l.P().txtPro2 = "28"; }, {1, 2}, false},
      {"provinces 1-27", [](auto& l) { l.P().txtPro1 = "1"; l.P().txtPro2 = "27"; }, {2}, false},
      {"withdrawn", [](auto& l) { l.P().CmbFiltroClientes = 1; }, {3}, false},
      {"agents 4-9", [](auto& l) { l.P().Txttipo1 = "4"; l.P().Txttipo2 = "9"; }, {2}, false},
      {"print key", [](auto& l) { l.P().txtClaImp = "X'1"; }, {}, false},
      {"participation", [](auto& l) { l.CambiaCampo(29, true); }, {2}, false},
  };
  for (const Caso& c : casos) {
    frmListCliLogica l;
    l.P().Chkasig = false;
    c.elige(l);
    imprime(l);
    QList<int> codigos;
    auto rs = e.bd().query("SELECT cli_cod FROM PC01listcli ORDER BY " + QString(orden_).replace("PC01listcli.", ""));
    for (; !rs->eof(); rs->moveNext()) codigos << rs->value(0).toInt();
    EXPECT_EQ(codigos, c.codigos) << c.nombre;
    auto cols = e.bd().query("SELECT * FROM PC01listcli" + db::limit(1));
    EXPECT_EQ(cols->fieldIndex("Orden") >= 0, c.orden) << c.nombre;
    EXPECT_EQ(l.P().Lstord, 0) << c.nombre;  // opening values back
  }
  // The participation total counts every client, whatever the filters.
  frmListCliLogica l;
  l.CambiaCampo(29, true);
  l.P().Txtcli1 = l.P().Txtcli2 = "1";
  imprime(l);
  ASSERT_TRUE(MICrystal::ValoresFormulas && MICrystal::ValoresFormulas->size() == 5);  // 1-based
  EXPECT_EQ(MICrystal::NombresFormulas->at(4).toString(), "TotPorcen");
  EXPECT_EQ(MICrystal::ValoresFormulas->at(4).toString(), "10%");
}

TEST_F(ListCli, WidthChoosesTheReport) {
  frmListCliLogica l;
  EXPECT_EQ(l.P().Lblpos, 6);
  l.CambiaCampo(28, true);
  EXPECT_TRUE(l.P().Chkcampo[1]);
  EXPECT_EQ(l.P().Lblpos, 80);
  EXPECT_EQ(l.Informe(), "LCliFVSql.rpt");
  l.CambiaCampo(13, true);
  EXPECT_EQ(l.P().Lblpos, 84);
  EXPECT_EQ(l.Informe(), "LCliFHSql.rpt");
  EXPECT_TRUE(l.P().Imprimir);
  l.CambiaCampo(37, true);
  EXPECT_TRUE(l.P().lblAviso);
  EXPECT_FALSE(l.P().Imprimir);
  l.CambiaCampo(37, false);
  EXPECT_TRUE(l.P().Imprimir);
  l = frmListCliLogica();
  l.CambiaCampo(35, true);  // export-only, width 106
  EXPECT_FALSE(l.P().lblAviso);
  EXPECT_FALSE(l.P().Imprimir);
  EXPECT_TRUE(l.P().Chkasig);
  EXPECT_TRUE(l.ValidaDatos(0, true));
  EXPECT_FALSE(l.P().Chkasig);  // cleared at the run

  testing_support::ScriptedMessages m;
  m.allowUnscripted();
  l.P().Txtcab.clear();
  EXPECT_FALSE(l.GeneraListado(true));
  EXPECT_EQ(m.last().text, QString::fromUtf8(" Debe especificar un título para la consulta."));
}

TEST_F(ListCli, SuppliersHaveNoCollaboratorsAndNoAssignedConcepts) {
  persona("00000007X", "PROVE", "", "UNO", "36001", "VIGO", "CL", "PRAZA", "1");
  cliente(7, "00000007X", 99999999, "Proveedo");
  frmListCliLogica l("P");
  EXPECT_EQ(l.Tabla(), "Proveedo");
  EXPECT_FALSE(l.P().Chkasig);
  EXPECT_FALSE(l.P().VerColab);
  EXPECT_EQ(l.P().Txtcab, "LISTADO FICHERO DE PROVEEDORES");
  l.CambiaCampo(1, true);
  imprime(l);
  EXPECT_EQ(lineas(orden_), QStringList{"7      " + QString("PROVE  UNO").leftJustified(27)});
  l.CambiaCampo(1, true);
  l.CargaCampos();
  EXPECT_EQ(l.Titulos()[1], "Nombre del Proveedor       ");
}

TEST_F(ListCli, ExportFileBytes) {
  frmListCliLogica l;
  testing_support::ScriptedMessages m;
  m.allowUnscripted();
  l.P().Chkasig = false;
  l.P().Txtcli2 = "2";
  l.CambiaCampo(1, true);
  l.CambiaCampo(3, true);
  l.CambiaCampo(11, true);
  l.CambiaCampo(34, true);
  l.CambiaCampo(37, true);
  const QString ruta = e.raiz.path() + "/clientes";
  ASSERT_TRUE(l.Exporta(ruta));
  EXPECT_EQ(m.last().text, QString::fromUtf8("Proceso de exportación Terminado"));
  QFile f(ruta + ".txt");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray esperado =
      "cli_cod#Nombre del Cliente       #Direcci\xf3n" + QByteArray(31, ' ') + "#%Ret#Notas" + QByteArray(24, ' ') +
      "#Comentario" + QByteArray(26, ' ') + "\r\n" +
      "1#ABCDEFGHIJ KLMNOPQRST UVW#CL MAYOR 5   #15#Paga tarde#" + QByteArray(120, 'c') + "\r\n" +
      "2#BOUZAS RIOS LUIS#RU DO SOL 12   ###\r\n";
  EXPECT_EQ(f.readAll(), esperado);
  EXPECT_EQ(l.P().Lblpos, 6);  // opening values back

  // Only the code: the single column.
  ASSERT_TRUE(l.Exporta(e.raiz.path() + "/solo.csv"));
  QFile g(e.raiz.path() + "/solo.csv");
  ASSERT_TRUE(g.open(QIODevice::ReadOnly));
  EXPECT_EQ(g.readAll(), QByteArray("cli_cod\r\n1\r\n"));

  l.P().Txtcli1 = "900";
  EXPECT_FALSE(l.Exporta(e.raiz.path() + "/nada"));
  EXPECT_EQ(m.last().text, "No existen datos para exportar");
}

TEST_F(ListCli, RendersToPdfAndShowsTheWindow) {
  MMain::RutaPrograma = e.raiz.path() + "/TNFAC21";
  QDir().mkpath(MMain::RutaPrograma + "/informes");
  for (const char* n : {"LCliFVSql.json", "LCliFHSql.json"})
    ASSERT_TRUE(QFile::copy(testing_support::sourceDir() + "/data/informes/" + n, MMain::RutaPrograma + "/informes/" + n));
  for (int caja : {1, 13}) {
    const QString pdf = e.raiz.path() + QString("/cli%1.pdf").arg(caja);
    listados::Imprime() = [&](const QString& tabla, const QString& informe, bool, QWidget*, const QString& orden) {
      return MICrystal::ExportaInforme(tabla, MMain::ConexionEmpresa, informe, orden, true, false, {}, {}, {}, {}, pdf,
                                       false);
    };
    frmListCliLogica l;
    l.CambiaCampo(28, true);
    if (caja == 13) l.CambiaCampo(13, true);  // 84 positions: landscape
    l.P().Txtcab = "MIS CLIENTES";
    ASSERT_TRUE(l.GeneraListado(false));
    QProcess p;
    p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString t = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(t.contains("MIS CLIENTES")) << t.toStdString();
    EXPECT_TRUE(t.contains(QString::fromUtf8("Código Nombre del Cliente"))) << t.toStdString();
    EXPECT_TRUE(t.contains("ABCDEFGHIJ KLMNOPQRST UVWXYZ1234")) << t.toStdString();
  }

  frmListCli w;
  w.show();
  w.Chkcampo[28]->setChecked(true);
  EXPECT_TRUE(w.Chkcampo[1]->isChecked());
  EXPECT_EQ(w.Lblpos->text(), "80");
  w.Chkcampo[37]->setChecked(true);
  EXPECT_FALSE(w.CmdLista->isEnabled());
  EXPECT_TRUE(w.lblAviso->isVisible());
  w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("frmListCli.png"));
}

}  // namespace
