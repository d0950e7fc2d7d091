// The invoiced-totals listing: its five fills over a small company on both
// engines, the rules of its options, its checks, and its reports in PDF.
#include "invoicing/listings/ListadosPrueba.h"
#include "invoicing/listings/frmTotFac.h"
#include "invoicing/listings/frmTotFacLogica.h"
#include "output/MICrystal.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>

namespace {

using listados::frmTotFacLogica;

class TotFac : public listados_prueba::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    // Concept 10 under two descriptions; concept 20 sold and credited back
    // (its quantities cancel out); a line of the pro-forma invoice.
    linea("A", 2021, 1, 2, 10, "ASESORIA", 2, 50, 21, 0.5, 1);
    linea("A", 2021, 1, 3, 10, "ASESORIA FISCAL", 1, 30, 6.3);
    linea("A", 2021, 2, 2, 20, "MODELO 303", 1, 40);
    linea("A", 2021, 3, 2, 20, "MODELO 303", -1, 40);
    linea("A", 2021, 3, 3, 30, "TASA", 3, 10, 0, 2);
    linea("PR", 2021, 1, 2, 10, "ASESORIA", 5, 50);
    s.fec = {QDate(2021, 1, 1), QDate(2021, 1, 31)};
    s.cli = {1, 999999};
    s.con = {0, 9999};
    s.age = {0, 999999};
    s.ser = {"00", "ZZ"};
  }
  void TearDown() override {
    listados::Imprime() = nullptr;
    listados::Ganchos() = {};
  }
  QStringList filas(const QString& tabla, const QString& cols, const QString& orden) {
    QStringList r;
    auto rs = e.bd().query("SELECT " + cols + " FROM " + tabla + " ORDER BY " + orden);
    for (; !rs->eof(); rs->moveNext()) {
      QStringList f;
      for (int i = 0; i < rs->fieldCount(); ++i) {
        const QVariant v = rs->value(i);
        f << (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float ? QString::number(v.toDouble())
                                                                                  : v.toString().trimmed());
      }
      r << f.join('|');
    }
    return r;
  }
  frmTotFacLogica l{QDate(2021, 1, 20)};
  frmTotFacLogica::Seleccion s;
};

TEST_F(TotFac, ByConceptWithAndWithoutFeeControl) {
  ASSERT_TRUE(l.TotalesPorConcepto(s));
  const QString t = listados::TablaTrabajo("ListTotFac");
  EXPECT_EQ(t, "PC01ListTotFac");
  // One row per description; concept 20 gone; the pro-forma line left out.
  EXPECT_EQ(filas(t, "Codigo, Concepto, Cantidad, Importe, Cuota, Recargo, Retencion, Total", "Codigo, Concepto"),
            (QStringList{"10|ASESORIA|2|100|21|0.5|1|120", "10|ASESORIA FISCAL|1|30|6.3|0|0|36.3",
                         "30|TASA|3|30|0|2|0|30"}));
  MMain::ControlTasas = "S";  // the fee of each unit goes into the total
  ASSERT_TRUE(l.TotalesPorConcepto(s));
  EXPECT_EQ(filas(t, "Codigo, Recargo, Total", "Codigo, Concepto"), (QStringList{"10|0|121", "10|0|36.3", "30|0|36"}));
  s.con = {40, 50};
  testing_support::ScriptedMessages m;
  m.allowUnscripted();
  EXPECT_FALSE(l.TotalesPorConcepto(s));
  EXPECT_EQ(m.last().text, QString::fromUtf8("No existen datos en la condición especificada."));
}

TEST_F(TotFac, ByClientAndConceptAndTheConceptBreakdown) {
  MMain::HayCodigo2Clientes = true;
  e.bd().execute("UPDATE Clientes SET Cli_cod2 = 'C-2' WHERE Cli_cod = 2");
  linea("A", 2021, 2, 3, 10, "ASESORIA", 1, 50);
  ASSERT_TRUE(l.TotalesPorClienteConcepto(s));
  const QString t = listados::TablaTrabajo("ListTotFac");
  EXPECT_EQ(filas(t, "Orden, Cli_cod, Cli_Nom, Codigo, Concepto, Total", "Orden, Codigo, Concepto"),
            (QStringList{"1|1|ALVAREZ RIOS ANA|10|ASESORIA|120", "1|1|ALVAREZ RIOS ANA|10|ASESORIA FISCAL|36.3",
                         "1|1|ALVAREZ RIOS ANA|20|MODELO 303|-40", "1|1|ALVAREZ RIOS ANA|30|TASA|30",
                         "2|C-2|BOUZAS RIOS LUIS|10|ASESORIA|50", "2|C-2|BOUZAS RIOS LUIS|20|MODELO 303|40"}));
  MMain::HayCodigo2Clientes = false;

  // The same line in two series under one number: two rows.
  factura({{"Serie", "B"}, {"Fac_cod", 1}, {"Cli_cod", 1}, {"Fac_fec", QDate(2021, 1, 10)}, {"Fac_est", "PAGADA"}});
  e.principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES (2021, 7, 'B', 'B', 0, 'F')");
  linea("B", 2021, 1, 2, 10, "ASESORIA", 2, 50);
  ASSERT_TRUE(l.DesgloseConceptoCliente(s));
  EXPECT_EQ(filas(t, "codigo, duderea, Cliente, Cantidad", "codigo, Cliente, duderea, Importe"),
            (QStringList{"10|1|1|1", "10|1|1|2", "10|1|1|2", "10|2|C-2|1", "20|3|1|-1", "20|2|C-2|1", "30|3|1|3"}));
}

TEST_F(TotFac, InvoiceLinesPerClientIncludeProForma) {
  ASSERT_TRUE(l.DesgloseZerorivuCliente(s));
  const QString t = listados::TablaTrabajo("ListTotFacF");
  EXPECT_EQ(filas(t, "CodFac, Cli_Cod, Concepto, TotLin, Total, Lin", "serie, Fac_cod, Lin"),
            (QStringList{"A/1|1|ASESORIA|120|121|2", "A/1|1|ASESORIA FISCAL|36.3|121|3", "A/2|2|MODELO 303|40|242|2",
                         "A/3|1|MODELO 303|-40|80|2", "A/3|1|TASA|30|80|3", "PR/1|1|ASESORIA|250|12.1|2"}));
}

TEST_F(TotFac, QuartersPerTaxNumberAboveTheThreshold) {
  // Client 9 shares client 1's tax number and address; client 2 has only a credit note.
  e.cliente(9, "1", 0, 0, "", "00000001X");
  factura({{"Serie", "A"}, {"Fac_cod", 20}, {"Cli_cod", 9}, {"Fac_fec", QDate(2021, 5, 3)}, {"fac_bas21", 10.005}});
  factura({{"Serie", "A"}, {"Fac_cod", 21}, {"Cli_cod", 2}, {"Fac_fec", QDate(2021, 11, 3)}, {"fac_bas21", -300}});
  e.bd().execute("DELETE FROM CabFac WHERE Cli_cod = 2 AND Fac_cod <> 21");
  s.fec = {QDate(2021, 1, 1), QDate(2021, 12, 31)};
  ASSERT_TRUE(l.TotalesTrimestrales(s));
  const QString t = listados::TablaTrabajo("ListTotFac");
  // Pro-forma invoice PR-1 (12.1) counts; 10.005 is rounded half up.
  EXPECT_EQ(filas(t, "Nif, Nombre, T1, T2, T3, T4, Total", "Nif"),
            (QStringList{"00000001X|ALVAREZ RIOS ANA|183.1|10.01|0|0|193.11"}));
  s.umbral = 193.12;
  testing_support::ScriptedMessages m;
  m.allowUnscripted();
  EXPECT_FALSE(l.TotalesTrimestrales(s));
}

TEST_F(TotFac, OptionRulesChecksAndTheRun) {
  auto& p = l.P();
  EXPECT_EQ(p.fec[0], QDate(2021, 1, 1));
  EXPECT_EQ(p.fec[1], QDate(2021, 1, 31));
  l.ClickOpcion(1);
  EXPECT_FALSE(p.chkDesConVisible);
  EXPECT_TRUE(p.chkTotVisible && p.chkDesFacVisible);
  p.chkImportes = true;
  p.chkTot = true;
  l.ClickTot();
  EXPECT_FALSE(p.chkImportes);
  EXPECT_TRUE(p.txtImpVisible);
  EXPECT_FALSE(p.chkDesFacVisible);
  p.chkTot = false;
  l.ClickTot();
  p.chkDesFac = true;
  l.ClickDesFac();
  EXPECT_TRUE(p.chkTotalizarVisible);
  EXPECT_EQ(l.Informe(), "LConceTotDesFacSql.rpt");
  EXPECT_EQ(l.Tabla(), "PC01ListTotFacF");
  p.chkDesFac = false;
  l.ClickDesFac();
  EXPECT_EQ(l.Informe(), "LConceFacCSql.rpt");
  l.ClickOpcion(0);
  p.chkDesCon = true;
  EXPECT_EQ(l.Informe(), "LConceFacTraSql.rpt");

  // A failed check keeps what was typed; the series picker left without a
  // choice puts "ZZ" back.
  testing_support::ScriptedMessages m;
  m.allowUnscripted();
  listados::Ganchos().Serie = [](const QString&) { return QString(); };
  p.cli = {"50", "7"};
  EXPECT_FALSE(l.HacerListado(true));
  EXPECT_EQ(m.last().text, QString::fromUtf8("El Código de cliente inicial no puede ser mayor que el cliente final"));
  EXPECT_EQ(p.cli[0], "50");
  EXPECT_EQ(p.foco, 0);
  p.cli = {"1", "999999"};
  p.ser[1] = "";
  EXPECT_FALSE(l.HacerListado(true));
  EXPECT_EQ(p.ser[1], "ZZ");
  EXPECT_EQ(p.foco, 7);
  p.age[0] = "X";
  EXPECT_FALSE(l.HacerListado(true));
  EXPECT_EQ(m.last().text, QString::fromUtf8("El campo Agente debe ser numérico."));

  // A run: the formulas, then the opening values back.
  QStringList formulas;
  listados::Imprime() = [&](const QString& tabla, const QString& informe, bool, QWidget*, const QString&) {
    const auto& n = *MICrystal::NombresFormulas;
    const auto& v = *MICrystal::ValoresFormulas;
    for (size_t i = 1; i < n.size(); ++i) formulas << n[i].toString() + "=" + v[i].toString();
    formulas << informe << tabla;
    return true;
  };
  p.age[0] = "0";
  l.ClickOpcion(1);
  p.chkDesFac = true;
  l.ClickDesFac();
  p.chkTotalizar = true;
  p.txtImp = "12,5";
  ASSERT_TRUE(l.HacerListado(false));
  EXPECT_EQ(formulas, (QStringList{"empresa=7 - EMPRESA DE PRUEBA             ",
                                   QString::fromUtf8("rango=Período desde el 01/01/2021 hasta el 31/01/2021. Importe superior a: 12,5"),
                                   "Totalizar=1", "LConceTotDesFacSql.rpt", "PC01ListTotFacF"}));
  EXPECT_EQ(p.optListado, 0);
  EXPECT_FALSE(p.chkDesFac);
  EXPECT_EQ(p.txtImp, "0");
  // No data: the opening values come back too.
  p.con = {"90", "99"};
  EXPECT_FALSE(l.HacerListado(false));
  EXPECT_EQ(p.con[0], "0");
}

TEST_F(TotFac, EveryReportRendersToPdf) {
  MMain::RutaPrograma = e.raiz.path() + "/TNFAC21";
  QDir().mkpath(MMain::RutaPrograma + "/informes");
  for (const QString& f : QDir(testing_support::sourceDir() + "/data/informes").entryList({"LConce*.json"}))
    QFile::copy(testing_support::sourceDir() + "/data/informes/" + f, MMain::RutaPrograma + "/informes/" + f);
  const QString pdf = e.raiz.path() + "/totfac.pdf";
  listados::Imprime() = [&](const QString& tabla, const QString& informe, bool, QWidget*, const QString& orden) {
    QFile::remove(pdf);
    return MICrystal::ExportaInforme(tabla, MMain::ConexionEmpresa, informe, orden, true, false, {}, {}, {}, {}, pdf,
                                     false);
  };
  auto texto = [&] {
    QProcess p;
    p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
  };
  struct Caso {
    std::function<void(frmTotFacLogica&)> opciones;
    QStringList vistos, ocultos;
  } casos[] = {
      {[](auto&) {}, {"ASESORIA FISCAL", "120,00", QString::fromUtf8("Período desde el 01/01/2021 hasta el 31/01/2021")}, {}},
      {[](auto& l) { l.P().chkImportes = true; }, {"ASESORIA FISCAL"}, {"120,00"}},
      {[](auto& l) { l.P().chkDesCon = true; }, {"ALVAREZ RIOS ANA", "ASESORIA FISCAL"}, {}},
      {[](auto& l) { l.ClickOpcion(1); }, {"ALVAREZ RIOS ANA", "TASA", "146,30"}, {}},
      {[](auto& l) {
         l.ClickOpcion(1);
         l.P().chkTot = true;
         l.ClickTot();
       },
       {"00000001X", "183,10"}, {}},
      {[](auto& l) {
         l.ClickOpcion(1);
         l.P().chkDesFac = true;
         l.ClickDesFac();
       },
       {"A/1", "MODELO 303", "-40,00"}, {}},
  };
  testing_support::ScriptedMessages m;
  for (const Caso& c : casos) {
    frmTotFacLogica v(QDate(2021, 1, 20));
    c.opciones(v);
    const QString informe = v.Informe();
    ASSERT_TRUE(v.HacerListado(false)) << informe.toStdString();
    const QString t = texto();
    for (const QString& s : c.vistos)
      EXPECT_TRUE(t.contains(s)) << informe.toStdString() << ": " << s.toStdString() << "\n" << t.toStdString();
    for (const QString& s : c.ocultos) EXPECT_FALSE(t.contains(s)) << informe.toStdString() << ": " << s.toStdString();
  }
  EXPECT_TRUE(m.asked().empty());
}

TEST_F(TotFac, WindowOffscreen) {
  frmTotFac w(nullptr, QDate(2021, 1, 20));
  w.show();
  EXPECT_TRUE(w.chkDesCon->isVisible());
  EXPECT_FALSE(w.chkTot->isVisible());
  w.optListado[1]->click();
  EXPECT_TRUE(w.chkTot->isVisible());
  EXPECT_FALSE(w.chkDesCon->isVisible());
  w.chkTot->click();
  EXPECT_TRUE(w.txtImp->isVisible());
  EXPECT_TRUE(w.lblImp->isVisible());
  EXPECT_TRUE(w.property("Desactiva").toBool());
  w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("frmTotFac.png"));
}

}  // namespace
