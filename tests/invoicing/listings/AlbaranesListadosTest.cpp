// The delivery-note listings: the three shapes of the totals (VAT rounded
// per unit price or at the end), clients and suppliers, and the control
// listing's states, payments on account and pending amounts for delivery
// notes and quotes; reports in PDF and the windows.
#include "invoicing/listings/AlbaranesListadosLogica.h"
#include "invoicing/listings/InformePdf.h"
#include "invoicing/listings/frmAlbaranesListados.h"
#include "output/PalabrasPdf.h"
#include "output/MICrystal.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

class ListadosAlbaranes : public ::testing::Test {
 protected:
  void SetUp() override {
    listados::Imprime() = [this](const QString&, const QString& informe, bool, QWidget*, const QString&) {
      informe_ = informe;
      return true;
    };
    parte("Clientes", 1, "ALVAREZ");
    parte("Clientes", 2, "BOUZAS", "B-2");
    parte("Proveedo", 1, "PROVE");
  }
  void TearDown() override { listados::Imprime() = nullptr; }
  void parte(const QString& tabla, int cod, const QString& ape, const QString& cod2 = "", const QString& baja = "") {
    const QString nif = tabla.left(1) + QString("%1X").arg(cod, 7, 10, QChar('0'));
    e.principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, Dir_Ape1, Dir_Ape2, Dir_Nom) "
                          "VALUES (?, 0, ?, 'RIOS', 'ANA')",
                          {nif, ape});
    e.bd().execute("INSERT INTO " + tabla + " (Cli_cod, Cli_Nif, Cli_NDirCli, cli_cod2, Cli_Baja, Age_cod) "
                   "VALUES (?, ?, 0, ?, ?, 0)",
                   {cod, nif, cod2, baja});
  }
  void nota(const QString& cab, const QString& tipo, int cod, int cli, const QDate& dia, int estado = 0,
            int ejer = 2021, int emp = 0) {
    e.bd().execute("INSERT INTO " + cab + " (Ejer, Alb_Tipo, Alb_Cod, Alb_Serie, Cli_Cod, Alb_Fec, Alb_Estado, "
                   "Alb_NFac, Alb_CEmp) VALUES (?, ?, ?, 'A', ?, ?, ?, 0, ?)",
                   {ejer, tipo, cod, cli, dia, estado, emp});
  }
  void linea(const QString& lin, const QString& tipo, int cod, int n, int con, const QString& des, double can,
             double bas, double dto = 0, double iva = 21, int ejer = 2021) {
    e.bd().execute("INSERT INTO " + lin + " (Ejer, Alb_Tipo, Alb_Cod, Alb_Lin, con_cod, Alb_des, Alb_can, Alb_bas, "
                   "Alb_tli, Alb_dto, Alb_iva, Alb_rec) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                   {ejer, tipo, cod, n, con, des, can, bas, can * bas, dto, iva});
  }
  QStringList filas(const QString& sql) {
    QStringList r;
    auto rs = e.bd().query(sql);
    for (; !rs->eof(); rs->moveNext()) {
      QStringList v;
      for (int i = 0; i < rs->fieldCount(); ++i)
        v << (rs->value(i).typeId() == QMetaType::Double ? QString::number(rs->value(i).toDouble(), 'f', 2)
                                                         : rs->value(i).toString());
      r << v.join('|');
    }
    return r;
  }
  QString informe_;
  empresa_prueba::Empresa e;
};

TEST_F(ListadosAlbaranes, TotalsPerConceptClientAndNote) {
  const QDate ene(2021, 1, 10);
  nota("CabAlb", "A", 1, 1, ene);
  linea("LinAlb", "A", 1, 1, 7, "HONORARIOS", 10, 10.125);
  linea("LinAlb", "A", 1, 2, 8, "CERO", 1, 5);
  linea("LinAlb", "A", 1, 3, 8, "CERO", -1, 5);  // adds up to quantity 0
  nota("CabAlb", "A", 2, 2, ene.addDays(5));
  linea("LinAlb", "A", 2, 1, 7, "HONORARIOS BIS", 1, 100, 10);
  nota("CabAlb", "A", 3, 1, ene, 0, 2020);  // another year
  linea("LinAlb", "A", 3, 1, 7, "HONORARIOS", 99, 1, 0, 21, 2020);
  nota("CabAlb", "P", 4, 1, ene);  // a quote
  linea("LinAlb", "P", 4, 1, 7, "HONORARIOS", 99, 1);

  listados::frmTotAlbLogica l("A", "C", QDate(2021, 1, 15));
  EXPECT_EQ(l.P().Txtfec[0], QDate(2021, 1, 1));
  EXPECT_EQ(l.P().Txtfec[1], QDate(2021, 1, 31));
  ASSERT_TRUE(l.HacerListado(true));
  EXPECT_EQ(informe_, "LConceAlbSql.rpt");
  // 10 x 10.125 at 21 %: the unit price rounded first gives 21.27.
  EXPECT_EQ(filas("SELECT Codigo, Concepto, Cantidad, Importe, Dto, Cuota, Total FROM " + l.Tabla() +
                  " ORDER BY Codigo, Concepto"),
            (QStringList{"7|HONORARIOS|10.00|101.25|0.00|21.27|122.52", "7|HONORARIOS BIS|1.00|100.00|10.00|18.90|108.90"}));
  ASSERT_TRUE(MICrystal::ValoresFormulas);
  EXPECT_EQ(MICrystal::ValoresFormulas->at(2).toString(), QString::fromUtf8("Período desde el 01/01/2021 hasta el 31/01/2021"));
  EXPECT_EQ(MICrystal::ValoresFormulas->at(3).toString(), "1");

  // Per client: rounded at the end, 21.26.
  l.EligeListado(1);
  l.P().Txtfec = {QDate(2021, 1, 1), QDate(2021, 1, 31)};
  l.P().chkImportes = true;
  ASSERT_TRUE(l.HacerListado(true));
  EXPECT_EQ(informe_, "LConceAlbCSql.rpt");
  EXPECT_EQ(filas("SELECT Cli_cod, Cli_Nom, Codigo, Cuota FROM " + l.Tabla() + " ORDER BY Cli_cod"),
            (QStringList{"1|ALVAREZ RIOS ANA|7|21.26", "2|BOUZAS RIOS ANA|7|18.90"}));
  EXPECT_EQ(MICrystal::ValoresFormulas->at(3).toString(), "0");
  EXPECT_EQ(l.P().optListado, 0);  // opening values back

  // Per note, with the party's second code.
  l.P().chkDesCon = true;
  l.P().Txtfec = {QDate(2021, 1, 1), QDate(2021, 1, 31)};
  ASSERT_TRUE(l.HacerListado(true));
  EXPECT_EQ(informe_, "LConceAlbTraSql.rpt");
  EXPECT_EQ(filas("SELECT codigo, Albaran, Cantidad, Cliente, Cli_Nom FROM " + l.Tabla() + " ORDER BY Albaran"),
            (QStringList{"7|1|10.00|1|ALVAREZ RIOS ANA", "7|2|1.00|B-2|BOUZAS RIOS ANA"}));

  // Reversed ranges and no rows.
  testing_support::ScriptedMessages m;
  m.allowUnscripted();
  l.P().Txtcon = {"9", "1"};
  EXPECT_FALSE(l.HacerListado(true));
  EXPECT_EQ(m.last().text, QString::fromUtf8("El Código del concepto inicial no puede ser mayor que el concepto final"));
  l.P().Txtcon = {"100", "200"};
  EXPECT_FALSE(l.HacerListado(true));
  EXPECT_EQ(m.last().text, QString::fromUtf8("No existen datos en la condición especificada."));
}

TEST_F(ListadosAlbaranes, SupplierTotals) {
  nota("CabAlbP", "A", 1, 1, QDate(2021, 1, 10));
  linea("LinAlbP", "A", 1, 1, 3, "COMPRA", 2, 50);
  listados::frmTotAlbLogica l("A", "P", QDate(2021, 1, 15));
  l.EligeListado(1);
  ASSERT_TRUE(l.HacerListado(true));
  EXPECT_EQ(filas("SELECT Cli_cod, Cli_Nom, Importe, Total FROM " + l.Tabla()),
            QStringList{"1|PROVE RIOS ANA|100.00|121.00"});
  EXPECT_EQ(MICrystal::ValoresFormulas->at(4).toString(), "P");
}

TEST_F(ListadosAlbaranes, ControlStatesOfNotesAndQuotes) {
  parte("Clientes", 3, "BAJA", "", "S");
  const QDate dia(2021, 3, 5);
  // Delivery notes: 1 paid in full, 2 partly paid, 3 invoiced, 4 of a
  // withdrawn client, 5 without lines.
  for (int n = 1; n <= 5; ++n) nota("CabAlb", "A", n, n == 4 ? 3 : 1, dia, n == 3 ? 1 : 0);
  for (int n = 1; n <= 4; ++n) linea("LinAlb", "A", n, 1, 1, "L", 1, 100);
  e.bd().execute("INSERT INTO Entregas (Ent_Cli, Ent_Lin, Ent_NAlb, Ent_FacEjer, Ent_Importe) VALUES (1, 1, 1, 2021, 121)");
  e.bd().execute("INSERT INTO Entregas (Ent_Cli, Ent_Lin, Ent_NAlb, Ent_FacEjer, Ent_Importe) VALUES (1, 2, 2, 2021, 21)");
  // Quotes in states 0 to 3.
  for (int n = 1; n <= 4; ++n) {
    nota("CabAlb", "P", n, 2, dia, n - 1);
    linea("LinAlb", "P", n, 1, 1, "P", 1, 10, 10);
  }

  struct Caso {
    const char* nombre;
    QString tipo;
    std::array<bool, 3> estados;
    QStringList esperado;  // Alb_Cod|Alb_Estado|Entregas|Pendiente
  };
  const std::vector<Caso> casos = {
      {"notes, both", "A", {true, true, false}, {"1|0|121.00|0.00", "2|0|21.00|100.00", "3|1|0.00|121.00"}},
      {"notes, invoiced", "A", {true, false, false}, {"3|1|0.00|121.00"}},
      {"notes, to collect", "A", {false, true, true}, {"2|0|21.00|100.00"}},
      {"quotes, defaults", "P", {true, true, false}, {"1|0|0.00|10.89", "2|1|0.00|10.89"}},
      {"quotes, invoiced and rejected", "P", {true, false, true}, {"2|1|0.00|10.89", "3|2|0.00|10.89"}},
      {"quotes, all", "P", {true, true, true}, {"1|0|0.00|10.89", "2|1|0.00|10.89", "3|2|0.00|10.89", "4|3|0.00|10.89"}},
  };
  for (const Caso& c : casos) {
    listados::frmLConAlbLogica l(c.tipo, QDate(2021, 3, 20));
    l.P().Chkop = c.estados;
    ASSERT_TRUE(l.HacerListado(true)) << c.nombre;
    EXPECT_EQ(informe_, "lConAlbSql.rpt");
    EXPECT_EQ(filas("SELECT Alb_Cod, Alb_Estado, Entregas, Pendiente FROM " + l.Tabla() + " ORDER BY Alb_Cod"),
              c.esperado)
        << c.nombre;
  }
  EXPECT_EQ(filas("SELECT Cli_cod, Cli_Nom, base, Dto, Iva, total FROM PC01controlAlb WHERE Alb_Cod = 1"),
            QStringList{"B-2|BOUZAS RIOS ANA|10.00|1.00|1.89|10.89"});
  EXPECT_EQ(MICrystal::ValoresFormulas->at(2).toString(), "Listado Control Presupuestos   Del:  01/03/2021 al 31/03/2021");

  // Employees: the breakdown by employee, with its names.
  e.bd().execute("INSERT INTO Empleados (Emp_Cod, Emp_Nom) VALUES (4, 'PEPE')");
  e.bd().execute("UPDATE CabAlb SET Alb_CEmp = 4 WHERE Alb_Tipo = 'A' AND Alb_Cod = 2");
  listados::frmLConAlbLogica l("A", QDate(2021, 3, 20));
  l.PulsaEmpleados(true);
  l.P().txtEmp = {"1", "99"};
  ASSERT_TRUE(l.HacerListado(true));
  EXPECT_EQ(informe_, "lConAlbAgrEmpSql.rpt");
  EXPECT_EQ(filas("SELECT Alb_Cod, Alb_Cemp, Emp_Nom FROM " + l.Tabla()), QStringList{"2|4|PEPE"});
}

// Amounts of nine figures, negative too, print whole in the control listing
// and its total: the VAT of a note of 82.644.628,10 at 21 %, one of minus a
// hundred million and one of 840 million, read back word by word.
TEST_F(ListadosAlbaranes, ControlListingPrintsNineFigureVatWhole) {
  listados_prueba::InformePdf pdf(e.raiz.path(), {"lConAlbSql"});
  const QDate dia(2021, 3, 5);
  const std::vector<double> bases = {82644628.10, -476190476.19, 4000000000.0};
  for (int n = 1; n <= int(bases.size()); ++n) {
    nota("CabAlb", "A", n, 1, dia);
    linea("LinAlb", "A", n, 1, 1, "L", 1, bases[size_t(n - 1)]);
  }
  listados::frmLConAlbLogica l("A", QDate(2021, 3, 20));
  ASSERT_TRUE(l.HacerListado(false));
  EXPECT_EQ(pdf.Informe(), "lConAlbSql.rpt");
  pdf.Captura("lConAlbSql_nueve_cifras");
  QStringList ws;
  for (const auto& w : pdf_prueba::palabras(pdf.Fichero())) ws << w.texto;
  for (const char* iva : {"17.355.371,90", "-100.000.000,00", "840.000.000,00", "757.355.371,90"})
    EXPECT_TRUE(ws.contains(iva)) << iva << "\n" << ws.join(' ').toStdString();
  EXPECT_FALSE(ws.join(' ').contains("###"));
}

TEST_F(ListadosAlbaranes, StateBoxRules) {
  listados::frmLConAlbLogica a("A", QDate(2021, 3, 20));
  EXPECT_EQ(a.P().Txtfec[0], QDate(2021, 3, 1));
  a.PulsaEstado(2, true);  // to collect: invoiced cleared, not invoiced ticked
  EXPECT_EQ(a.P().Chkop, (std::array<bool, 3>{false, true, true}));
  a.PulsaEstado(1, false);  // clearing the last of the two ticks the other
  EXPECT_EQ(a.P().Chkop, (std::array<bool, 3>{true, false, false}));
  a.PulsaEstado(0, false);
  EXPECT_EQ(a.P().Chkop, (std::array<bool, 3>{false, true, false}));
  a.PulsaAgrupar(true);
  EXPECT_FALSE(a.P().chkEmp);
  a.PulsaEmpleados(true);
  EXPECT_FALSE(a.P().ChkCli);
  listados::frmLConAlbLogica p("P", QDate(2021, 3, 20));
  for (int i = 0; i < 3; ++i) p.PulsaEstado(i, false);
  EXPECT_EQ(p.P().Chkop, (std::array<bool, 3>{false, false, false}));
  testing_support::ScriptedMessages m;
  m.allowUnscripted();
  EXPECT_FALSE(p.HacerListado(true));
  EXPECT_EQ(m.last().text, QString::fromUtf8("Debe seleccionar algún tipo de presupuesto a listar."));
}

TEST_F(ListadosAlbaranes, RendersToPdfAndShowsTheWindows) {
  MMain::RutaPrograma = e.raiz.path() + "/TNFAC21";
  QDir().mkpath(MMain::RutaPrograma + "/informes");
  for (const char* n : {"LConceAlbSql.json", "LConceAlbCSql.json", "LConceAlbTraSql.json", "lConAlbSql.json",
                        "lConAlbAgrSql.json", "lConAlbAgrEmpSql.json"})
    ASSERT_TRUE(QFile::copy(testing_support::sourceDir() + "/data/informes/" + n, MMain::RutaPrograma + "/informes/" + n));
  nota("CabAlb", "A", 1, 1, QDate(2021, 1, 10));
  linea("LinAlb", "A", 1, 1, 7, "HONORARIOS", 10, 10.125);
  const QString pdf = e.raiz.path() + "/alb.pdf";
  listados::Imprime() = [&](const QString& tabla, const QString& informe, bool, QWidget*, const QString& orden) {
    return MICrystal::ExportaInforme(tabla, MMain::ConexionEmpresa, informe, orden, true, false, {}, {}, {}, {}, pdf,
                                     false);
  };
  auto texto = [&] {
    QProcess p;
    p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
  };
  for (int forma = 0; forma < 3; ++forma) {
    listados::frmTotAlbLogica l("A", "C", QDate(2021, 1, 15));
    if (forma == 1) l.EligeListado(1);
    l.P().chkDesCon = forma == 2;
    ASSERT_TRUE(l.HacerListado(false)) << forma;
    const QString t = texto();
    EXPECT_TRUE(t.contains("HONORARIOS")) << t.toStdString();
    EXPECT_TRUE(t.contains("101,25")) << t.toStdString();
  }
  for (int forma = 0; forma < 2; ++forma) {
    listados::frmLConAlbLogica l("A", QDate(2021, 1, 15));
    l.PulsaAgrupar(forma == 1);
    ASSERT_TRUE(l.HacerListado(false)) << forma;
    const QString t = texto();
    EXPECT_TRUE(t.contains("Listado Control Albaranes")) << t.toStdString();
    EXPECT_TRUE(t.contains("122,51")) << t.toStdString();
  }

  const QString dir = QCoreApplication::applicationDirPath();
  frmTotAlb w1("A", "P");
  w1.show();
  EXPECT_FALSE(w1.txtCli[0]->isEnabled());
  w1.grab().save(QDir(dir).filePath("frmTotAlb.png"));
  MMain::PedirEmpleado = true;
  frmLConAlb w2("P");
  w2.show();
  MMain::PedirEmpleado = false;
  EXPECT_EQ(w2.Chkop[2]->text(), "&Rechazados");
  w2.grab().save(QDir(dir).filePath("frmLConAlb.png"));
}

}  // namespace
