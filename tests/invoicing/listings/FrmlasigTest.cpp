// Invoiced concepts per client: the lines folded per invoice into this
// workstation's table, the concept lists, the formulas and the report.
#include "invoicing/listings/Frmlasig.h"
#include "invoicing/listings/FrmlasigLogica.h"
#include "invoicing/listings/InformePdf.h"
#include "output/PalabrasPdf.h"
#include "invoicing/listings/ListadosPrueba.h"
#include "output/MICrystal.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>

namespace {

class Asig : public listados_prueba::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    e.bd().execute("DELETE FROM LinFac");
    for (auto [cod, des] : std::initializer_list<std::pair<int, const char*>>{
             {1, "CUOTA"}, {10, "HONORARIOS"}, {12, "TASAS"}, {20, "SUPLIDOS"}, {99, "OTROS"}, {1234, "VARIOS"}})
      e.concepto(cod, "N", 0, 0, des);
    e.principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES (2021, 7, 'B', 'B', 0, 'F')");
    factura({{"Serie", "B"}, {"Fac_cod", 3}, {"Cli_cod", 1}, {"Fac_fec", QDate(2021, 1, 15)}, {"Fac_est", "PAGADA"}});
    e.bd().execute("UPDATE CabFac SET Fac_tot = 115.7 WHERE Serie = 'A' AND Fac_cod = 1");
    // A-1: half off a concept line, a line of no concept with its surcharge, an
    // outlay of another concept, a line of quantity 0.
    lin("A", 1, 1, 10, 1, 100, 50, 21, 10.5, 0, 0);
    lin("A", 1, 2, 0, 2, 10, 0, 21, 4.2, 1, 0);
    lin("A", 1, 3, 20, 1, 30, 0, 0, 0, 0, 1);
    lin("A", 1, 4, 10, 0, 500, 0, 21, 105, 0, 0);
    lin("A", 3, 1, 10, 1, 40, 0, 0, 0, 0, 0);
    lin("B", 3, 1, 10, 1, 7, 0, 0, 0, 0, 0);
    lin("PR", 1, 1, 10, 1, 1000, 0, 0, 0, 0, 0);
  }
  void TearDown() override {
    listados::Imprime() = nullptr;
    listados::Ganchos() = {};
  }
  void lin(const QString& serie, int fac, int n, int con, double can, double bas, double dto, double iva, double cuo,
           double rec, int sup) {
    e.bd().execute("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Con_cod, Fac_des, Fac_can, Fac_bas, Fac_tli, "
                   "Fac_dto, fac_iva, Fac_cuo, Fac_rec, fac_ret, Fac_sup) VALUES (?,2021,?,?,?,'L',?,?,?,?,?,?,?,0,?)",
                   {serie, fac, n, con, can, bas, can * bas, dto, iva, cuo, rec, sup});
  }
  QStringList filas(const QString& tabla) {
    QStringList r;
    auto rs = e.bd().query("SELECT Pos, Serie, Duderea, cliente, Con1, Con2, Varios, Suplidos, Iva, Total FROM " + tabla +
                           " ORDER BY Pos");
    for (; !rs->eof(); rs->moveNext()) {
      QStringList f;
      for (int i = 0; i < 10; ++i)
        f << (i >= 4 ? QString::number(rs->value(i).toDouble()) : rs->value(i).toString());
      r << f.join('|');
    }
    return r;
  }
  static listados::FrmlasigLogica::Rangos rangos() {
    listados::FrmlasigLogica::Rangos r;
    r.fac = {1, 999999};
    r.cli = {1, 999999};
    r.age = {0, 999999};
    r.fec = {QDate(2021, 1, 1), QDate(2021, 12, 31)};
    r.ser = {"00", "ZZ"};
    return r;
  }
};

TEST_F(Asig, LinesFoldPerInvoiceAndTheTotalCarriesTheSurcharge) {
  listados::FrmlasigLogica l;
  std::vector<int> progreso;
  l.Progreso = [&](int n) { progreso.push_back(n); };
  EXPECT_EQ(l.LlenaFacasig(rangos(), {10, 99, 0, 0, 0}), 3);
  EXPECT_EQ(l.Tabla(), "PC01facasig");
  // Two invoices numbered 3 in two series are two rows; the total of A-1 is
  // its invoice total, surcharge included.
  EXPECT_EQ(filas(l.Tabla()), (QStringList{"1|A|1|ALVAREZ RIOS ANA|50|0|50|30|14.7|115.7",
                                            "2|A|3|ALVAREZ RIOS ANA|40|0|0|0|0|40",
                                            "3|B|3|ALVAREZ RIOS ANA|7|0|0|0|0|7"}));
  EXPECT_EQ(progreso.front(), 0);
  EXPECT_EQ(progreso.back(), 100);
  // Under fee control the fee of every line is an outlay too.
  MMain::ControlTasas = "S";
  ASSERT_EQ(l.LlenaFacasig(rangos(), {10, 99, 0, 0, 0}), 3);
  EXPECT_EQ(filas(l.Tabla()).first(), "1|A|1|ALVAREZ RIOS ANA|50|0|50|31|14.7|115.7");
  // By code, one client: the same rows.
  auto r = rangos();
  r.porCodigo = true;
  r.ser = {"B", "B"};
  EXPECT_EQ(l.LlenaFacasig(r, {10, 0, 0, 0, 0}), 1);
  r.cli = {2, 2};
  EXPECT_EQ(l.LlenaFacasig(r, {10, 0, 0, 0, 0}), 0);
}

TEST_F(Asig, ConceptListsFormulasAndTheRun) {
  testing_support::ScriptedMessages m;
  m.allowUnscripted();
  listados::FrmlasigLogica l;
  auto& p = l.P();
  EXPECT_EQ(p.Lstcon.first(), "   1 - CUOTA");
  EXPECT_EQ(p.Lstcon.last(), "1234 - VARIOS");
  EXPECT_FALSE(l.ImprimeListado(true));
  EXPECT_EQ(m.last().text, " Debe seleccionar al menos un concepto para generar el Listado.");
  for (int i = 0; i < 6; ++i) {
    p.conElegido = 0;
    l.MueveConcepto(true);
  }
  EXPECT_EQ(p.Lstsel.size(), 5);
  EXPECT_EQ(m.last().text, QString::fromUtf8(" No se pueden Seleccionar más de 5 Conceptos."));
  p.selElegido = 0;  // back to the end of the available list
  l.MueveConcepto(false);
  EXPECT_EQ(p.Lstcon.last(), "   1 - CUOTA");
  EXPECT_EQ(p.Lstsel.first(), "  10 - HONORARIOS");

  QStringList formulas;
  listados::Imprime() = [&](const QString&, const QString& informe, bool, QWidget*, const QString&) {
    const auto& n = *MICrystal::NombresFormulas;
    const auto& v = *MICrystal::ValoresFormulas;
    for (size_t i = 1; i < n.size(); ++i) formulas << n[i].toString() + "=" + v[i].toString();
    formulas << informe;
    return true;
  };
  p.Txtcli = {"1", "1"};
  ASSERT_TRUE(l.ImprimeListado(false));
  EXPECT_EQ(formulas, (QStringList{"empresa=7 - EMPRESA DE PRUEBA             ", "Ncon1= HONORARIOS", "IGIC=N",
                                   "Ncon2= TASAS", "Ncon3= SUPLIDOS", "Ncon4= OTROS",
                                   "LfacasigSql.rpt"}));
  EXPECT_EQ(p.Txtcli[1], "999999");  // opening values back, the chosen concepts kept
  EXPECT_EQ(p.Lstsel.size(), 4);
  p.Txtcli = {"2", "2"};
  EXPECT_FALSE(l.ImprimeListado(false));
  EXPECT_EQ(m.last().text, " No existen Datos en el rango especificado.");
  EXPECT_EQ(p.Txtcli[0], "1");
}

TEST_F(Asig, RendersToPdf) {
  MMain::RutaPrograma = e.raiz.path() + "/TNFAC21";
  QDir().mkpath(MMain::RutaPrograma + "/informes");
  ASSERT_TRUE(QFile::copy(testing_support::sourceDir() + "/data/informes/LfacasigSql.json",
                          MMain::RutaPrograma + "/informes/LfacasigSql.json"));
  const QString pdf = e.raiz.path() + "/asig.pdf";
  listados::Imprime() = [&](const QString& tabla, const QString& informe, bool, QWidget*, const QString& orden) {
    return MICrystal::ExportaInforme(tabla, MMain::ConexionEmpresa, informe, orden, true, false, {}, {}, {}, {}, pdf,
                                     false);
  };
  testing_support::ScriptedMessages m;
  Frmlasig w;
  w.show();
  w.Lstcon->setCurrentRow(1);
  w.Mueve(true);
  ASSERT_EQ(w.Lstsel->count(), 1);
  w.Listar(false);
  QProcess p;
  p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString t = QString::fromUtf8(p.readAllStandardOutput());
  // The concept's name as its column's box holds it, from its start.
  EXPECT_TRUE(t.contains("HONORA")) << t.toStdString();
  EXPECT_TRUE(t.contains("115,70")) << t.toStdString();
  EXPECT_TRUE(t.contains("IVA")) << t.toStdString();
  EXPECT_TRUE(m.asked().empty());
  w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("Frmlasig.png"));
}

// The VAT of an invoice of nine figures, negative too, and its total print
// whole beside the invoice's total, read back word by word.
TEST_F(Asig, NineFigureVatPrintsWhole) {
  e.bd().execute("DELETE FROM LinFac");
  lin("A", 1, 1, 10, 1, 100, 0, 21, 999999999.99, 0, 0);
  lin("A", 3, 1, 10, 1, 100, 0, 21, -999999999.99, 0, 0);
  lin("B", 3, 1, 10, 1, 100, 0, 21, 500000000, 0, 0);
  listados_prueba::InformePdf pdf(e.raiz.path(), {"LfacasigSql"});
  testing_support::ScriptedMessages m;
  Frmlasig w;
  w.Lstcon->setCurrentRow(1);
  w.Mueve(true);
  w.Listar(false);
  EXPECT_EQ(pdf.Informe(), "LfacasigSql.rpt");
  pdf.Captura("LfacasigSql_nueve_cifras");
  QStringList ws;
  for (const auto& x : pdf_prueba::palabras(pdf.Fichero())) ws << x.texto;
  for (const char* iva : {"999.999.999,99", "-999.999.999,99", "500.000.000,00"})
    EXPECT_TRUE(ws.contains(iva)) << iva << "\n" << ws.join(' ').toStdString();
  EXPECT_FALSE(ws.join(' ').contains("###"));
}

}  // namespace
