// Concepts assigned to clients and sales by employee: the work tables with
// their figures, the checks, and the reports printed to PDF.
#include "invoicing/listings/FrmlconLogica.h"
#include "invoicing/listings/InformePdf.h"
#include "output/PalabrasPdf.h"
#include "invoicing/listings/ListadosPrueba.h"
#include "invoicing/listings/frmTotConceEmp.h"
#include "invoicing/listings/frmTotConceEmpLogica.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <memory>

namespace {

class Lcon : public listados_prueba::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    MMain::OpcionDirCon = false;
    e.concepto(1, "T", 0, 0, "CUOTA TRIMESTRAL");
    e.concepto(2, "C", 0, 0, "IGUALA 5%");
    linea(1, 1, "CUOTA TRIMESTRAL", "T", 300, QDate(2021, 2, 1));
    linea(1, 2, "IGUALA 5%", "C", 400, QDate(2021, 3, 1));
    linea(2, 3, "IGUALA 5% EXTRA", "A", 1200, QDate(2021, 3, 15));
    linea(2, 4, "OTRA", "X", 90, QDate(2021, 4, 1));
    linea(2, 5, "ANUAL VIEJA", "A", 1200, QDate(2020, 3, 15));
    l = std::make_unique<listados::FrmlconLogica>();
  }
  void TearDown() override { MMain::OpcionDirCon = false; }
  void linea(int cli, int con, const QString& des, const QString& per, double bas, const QDate& fec) {
    e.bd().execute("INSERT INTO Lineas (Cli_cod, con_cod, Lin_des, Lin_per, Lin_bas, Lin_Iva, Lin_fec, Lin_fin) "
                   "VALUES (?,?,?,?,?,21,?,?)",
                   {cli, con, des, per, bas, fec, QDate(1900, 1, 1)});
  }
  QStringList filas(const QString& columnas) {
    QStringList r;
    auto rs = e.bd().query("SELECT " + columnas + " FROM " + l->Tabla() + " ORDER BY Cli_cod, Lin_per");
    for (; !rs->eof(); rs->moveNext()) {
      QStringList f;
      for (int i = 0; i < rs->fieldCount(); ++i) f << rs->value(i).toString().trimmed();
      r << f.join('|');
    }
    return r;
  }
  std::unique_ptr<listados::FrmlconLogica> l;
};

TEST_F(Lcon, MonthlyAmountsAndTheDescriptionComparedWhole) {
  l->P().chkImpMens = true;
  l->P().Txtfec = {QDate(2020, 1, 1), QDate(2021, 12, 31)};
  ASSERT_TRUE(l->LlenaConasig(" ", 0));
  // Quarterly 300, four-monthly 400 and yearly 1200 are 100 a month; "X" has none.
  EXPECT_EQ(filas("Cli_cod, Lin_per, lin_bas"),
            (QStringList{"1|C|100", "1|T|100", "2|A|100", "2|A|100", "2|X|"}));
  // One concept: "%" in its description is a character, not a pattern; the
  // line text column holds the client's telephones.
  e.principal().execute(
      "UPDATE Rakoval.dbo.DirCon SET Dir_Tel = '986000111', dir_movil = '600111222' WHERE Dir_Ape1 = 'ALVAREZ'");
  l->MarcaTodos(false);
  l->EligeConcepto(l->P().Cmbcon.indexOf("IGUALA 5%"));
  ASSERT_TRUE(l->LlenaConasig(" ", 0));
  EXPECT_EQ(filas("Cli_cod, Lin_per"), (QStringList{"1|C"}));
  EXPECT_EQ(filas("Lin_des"), (QStringList{"986000111  600111222"}));
  l->EligeConcepto(l->P().Cmbcon.indexOf("CUOTA TRIMESTRAL"));
  e.bd().execute("UPDATE Lineas SET Lin_des = 'cuota trimestral  ' WHERE con_cod = 1");
  ASSERT_TRUE(l->LlenaConasig(" ", 0));
  EXPECT_EQ(filas("Cli_cod, Lin_per"), (QStringList{"1|T"}));
}

TEST_F(Lcon, YearlyLinesAskTheMonthAgainUntilItIsRight) {
  testing_support::ScriptedMessages m;
  m.allowUnscripted();
  QStringList respuestas{"13", "0", "3"};
  l->PideMes = [&](const QString&) { return respuestas.takeFirst(); };
  l->P().Lstper = 6;  // "A - Sólo Anuales"
  listados::Imprime() = [](const QString&, const QString&, bool, QWidget*, const QString&) { return true; };
  EXPECT_TRUE(l->ImprimeListado(true));
  EXPECT_EQ(m.asked().size(), 2u);
  EXPECT_EQ(m.last().text, "Mes tecleado no es correcto");
  // The yearly line of 2020 is outside the year's dates under "F. Alta".
  EXPECT_EQ(filas("Cli_cod, Lin_per, lin_bas"), (QStringList{"2|A|1200"}));
  EXPECT_EQ(l->P().Lstper, 0);  // criteria back to their defaults
  // Cancel ends without a listing and keeps the criteria.
  l->P().Lstper = 6;
  l->PideMes = [](const QString&) { return QStringLiteral("-1"); };
  EXPECT_FALSE(l->ImprimeListado(true));
  EXPECT_EQ(l->P().Lstper, 6);
  listados::Imprime() = nullptr;
}

TEST_F(Lcon, AgentVariantAndTheThreeReports) {
  MMain::OpcionDirCon = true;
  e.bd().execute("UPDATE Clientes SET Age_cod = 5, Cli_FacCola = 'S' WHERE Cli_cod = 1");
  e.bd().execute("UPDATE Clientes SET Cli_FacCola = 'N' WHERE Cli_cod = 2");
  e.bd().execute("UPDATE Clientes SET Cli_Cola = 1 WHERE Cli_cod = 5");
  e.bd().execute("INSERT INTO LinAux (cli_cod, con_cod, Lin_Ran, Lin_Reg) VALUES (2, 3, 'R1', 'REG9')");
  e.bd().execute("UPDATE Clientes SET cli_ban = '2080', cli_cta = '99887766' WHERE Cli_cod = 2");
  testing_support::ScriptedMessages m;
  m.allowUnscripted();
  listados_prueba::InformePdf pdf(e.raiz.path(), {"LconasigSql", "SQLconasigAgr", "SQLconasigApa"});

  l->P().cmbFact = 1;  // "AGENTE"
  m.answer({7});      // "¿Solo clientes nuevos?" No
  ASSERT_TRUE(l->ImprimeListado(true));
  EXPECT_EQ(pdf.Informe(), "SQLconasigAgr.rpt");
  EXPECT_EQ(filas("Cli_cod, Lin_per, CodAge, Agente"),
            (QStringList{"1|C|5|CASTRO RIOS AGENTE", "1|T|5|CASTRO RIOS AGENTE"}));
  QString t = pdf.Texto();
  EXPECT_TRUE(t.contains("CASTRO RIOS AGENTE") && t.contains("ALVAREZ RIOS ANA") && t.contains("TODOS LOS CONCEPTOS"))
      << t.toStdString();

  // Clients invoiced directly, with the auxiliary data: lines without it drop out.
  l->P().ChkDatBanco = true;
  m.answer({7});
  ASSERT_TRUE(l->ImprimeListado(true));
  EXPECT_EQ(pdf.Informe(), "SQLconasigApa.rpt");
  EXPECT_EQ(filas("Cli_cod, Lin_per, banco, Lin_Reg"), (QStringList{"2|A|2080 99887766|REG9"}));
  t = pdf.Texto();
  EXPECT_TRUE(t.contains("BOUZAS RIOS LUIS") && t.contains("REG9") && t.contains("EMPRESA DE PRUEBA")) << t.toStdString();

  MMain::OpcionDirCon = false;
  ASSERT_TRUE(l->ImprimeListado(true));
  EXPECT_EQ(pdf.Informe(), "LconasigSql.rpt");
  t = pdf.Texto();
  EXPECT_TRUE(t.contains("CUOTA TRIMESTRAL") && t.contains("1.200,00")) << t.toStdString();
}

// ---- sales by employee ----------------------------------------------------

class ConceEmp : public listados_prueba::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    e.bd().execute("INSERT INTO Empleados (Emp_Cod, Emp_Nom) VALUES (1, 'PEPE VENDEDOR')");
    // Quantity 2, unit base 50, VAT 21, surcharge 5.2, discount 10, retention 15.
    linea("A", 2021, 1, 2, 7, "VENTA", 2, 50, 21, 5.2, 15, 10, QDate(2021, 1, 10));
    linea("A", 2021, 3, 2, 7, "OTRA VENTA", 1, 10, 0, 0, 0, 0, QDate(2021, 1, 15));
    linea("PR", 2021, 1, 2, 7, "PROFORMA", 1, 10, 0, 0, 0, 0, QDate(2021, 1, 11));
    e.bd().execute("UPDATE LinFac SET Fac_CEmp = 1 WHERE Fac_Lin = 2");
    for (int cod : {1, 2})
      e.bd().execute("INSERT INTO CabAlb (Ejer, Alb_Tipo, Alb_Cod, Cli_Cod, Alb_Fec, Alb_Estado, Alb_CEmp, Alb_Serie, "
                     "Alb_NFac) VALUES (2021, ?, 1, 1, ?, 0, 1, '', 0)",
                     {cod == 1 ? "A" : "P", QDate(2021, 1, 5)});
    // Two lines of 50 with 10 % discount and 21 % VAT, one concept and text.
    for (int lin : {1, 2})
      for (const char* tipo : {"A", "P"})
        e.bd().execute("INSERT INTO LinAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Lin, con_cod, Alb_des, Alb_can, Alb_tli, "
                       "Alb_dto, Alb_iva, Alb_rec) VALUES (2021, ?, 1, ?, 7, 'GESTION', 1, 50, 10, 21, 0)",
                       {tipo, lin});
  }
  QStringList filas(listados::frmTotConceEmpLogica& l, const QString& columnas, const QString& orden) {
    QStringList r;
    auto rs = e.bd().query("SELECT " + columnas + " FROM " + l.Tabla() + " ORDER BY " + orden);
    for (; !rs->eof(); rs->moveNext()) {
      QStringList f;
      for (int i = 0; i < rs->fieldCount(); ++i) f << QString::number(rs->value(i).toDouble());
      r << f.join('|');
    }
    return r;
  }
};

TEST_F(ConceEmp, InvoiceLinesWithTheirTotalAndTheFeeControl) {
  listados::frmTotConceEmpLogica l("F", QDate(2021, 1, 20));
  ASSERT_TRUE(l.Rellena());
  EXPECT_EQ(filas(l, "NumFac, Recargo, Total", "NumFac").size(), 2);
  EXPECT_EQ(filas(l, "Recargo, Total, Dto, Retencion", "Total DESC").first(), "5.2|101.2|10|15");
  MMain::ControlTasas = "S";
  ASSERT_TRUE(l.Rellena());
  EXPECT_EQ(filas(l, "Recargo, Total", "Total DESC").first(), "0|101.2");
  l.P().Cmbestado = 1;  // "Pagadas": only A-1
  ASSERT_TRUE(l.Rellena());
  EXPECT_EQ(e.valor("SELECT Estado FROM " + l.Tabla()).toString(), "PAG");
  l.P().Cmbestado = 3;  // "Devueltas"
  EXPECT_FALSE(l.Rellena());
}

TEST_F(ConceEmp, DeliveryNotesGroupedWithDiscountAndVat) {
  listados::frmTotConceEmpLogica l("A", QDate(2021, 1, 20));
  ASSERT_TRUE(l.Rellena());
  // One row: quotes never appear; 100 at 10 % and 21 % gives 10, 18.9, 108.9.
  EXPECT_EQ(filas(l, "Unid, Base, Dto, Iva, Total, Estado", "NAlb"), (QStringList{"2|100|10|18.9|108.9|0"}));
  l.P().Cmbestado = 2;  // "Dudereados"
  EXPECT_FALSE(l.Rellena());
}

// VAT of nine figures, negative too, prints whole in the delivery-note
// listing, beside its totals: a line of 800.000.000 less 10 % at 21 % and
// one of minus 476.190.476,19 at 21 %, read back word by word.
TEST_F(ConceEmp, DeliveryNoteListingPrintsNineFigureVatWhole) {
  e.bd().execute("UPDATE LinAlb SET Alb_tli = 800000000 WHERE Alb_Tipo = 'A' AND Alb_Lin = 1");
  e.bd().execute("UPDATE LinAlb SET Alb_tli = -476190476.19, Alb_dto = 0, Alb_des = 'DEVOLUCION' "
                 "WHERE Alb_Tipo = 'A' AND Alb_Lin = 2");
  listados_prueba::InformePdf pdf(e.raiz.path(), {"LConceEmpA"});
  listados::frmTotConceEmpLogica a("A", QDate(2021, 1, 20));
  ASSERT_TRUE(a.GeneraListado(true));
  EXPECT_EQ(pdf.Informe(), "LConceEmpA.rpt");
  pdf.Captura("LConceEmpA_nueve_cifras");
  QStringList ws;
  for (const auto& w : pdf_prueba::palabras(pdf.Fichero())) ws << w.texto;
  for (const char* iva : {"151.200.000,00", "-100.000.000,00", "871.200.000,00", "-576.190.476,19", "323.809.523,81"})
    EXPECT_TRUE(ws.contains(iva)) << iva << "\n" << ws.join(' ').toStdString();
  EXPECT_FALSE(ws.join(' ').contains("###"));
}

TEST_F(ConceEmp, ChecksReportsAndTheWindow) {
  testing_support::ScriptedMessages m;
  m.allowUnscripted();
  listados::frmTotConceEmpLogica l("F", QDate(2021, 1, 20));
  l.P().Txtfec = {QDate(2021, 2, 1), QDate(2021, 1, 1)};
  EXPECT_FALSE(l.GeneraListado(true));
  EXPECT_EQ(m.last().text, "La fecha inicial no puede ser mayor que la fecha final");
  EXPECT_EQ(l.P().foco, "Txtfec0");
  l.P().Txtcli = {"5", "2"};
  EXPECT_FALSE(l.ValidaCampos(1, false));
  EXPECT_EQ(m.last().text, QString::fromUtf8("El Código de cliente inicial no puede ser mayor que el cliente final"));

  listados_prueba::InformePdf pdf(e.raiz.path(), {"LConceEmp", "LConceEmpA"});
  l.InicializaCampos();
  ASSERT_TRUE(l.GeneraListado(true));
  QString t = pdf.Texto();
  EXPECT_TRUE(t.contains("PEPE VENDEDOR") && t.contains("101,20") && t.contains(QString::fromUtf8("Período desde el 01/01/2021")))
      << t.toStdString();
  listados::frmTotConceEmpLogica a("A", QDate(2021, 1, 20));
  ASSERT_TRUE(a.GeneraListado(true));
  t = pdf.Texto();
  EXPECT_TRUE(t.contains("GESTION") && t.contains("108,90") && t.contains("ALVAREZ RIOS ANA")) << t.toStdString();

  frmTotConceEmp w(QStringLiteral("A"));
  w.show();
  w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("frmTotConceEmp.png"));
}

}  // namespace
