// The remittance in preparation from the invoicing side: marking entries by
// ranges, the remittance listing (detail and totals line) and the options of
// the cuaderno 32 file.
#include "invoicing/listings/InformePdf.h"
#include "invoicing/listings/ListadosPrueba.h"
#include "invoicing/listings/SoporteLogica.h"
#include "invoicing/listings/VentanasSoporte.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"

#include <QComboBox>
#include <QCoreApplication>

namespace {

class Soporte : public listados_prueba::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    auto& p = e.principal();
    p.execute("INSERT INTO Bancos (Ban_cod, Ban_Nom, Ban_Ofi) VALUES ('2080', 'BANCO NORTE', 'OFICINA 1')");
    p.execute("INSERT INTO Bancos (Ban_cod, Ban_Nom, Ban_Ofi) VALUES ('2100', 'CAJA SUR', 'OFICINA 2')");
    p.execute("INSERT INTO BancosE (emp_cod, emp_numban, emp_ban, emp_cta) VALUES (7, 1, '2080', '1111111111')");
    p.execute("INSERT INTO BancosE (emp_cod, emp_numban, emp_ban, emp_cta) VALUES (7, 12, '2100', '1212121212')");
    apunte(1, "1", "1", QDate(2021, 1, 10), "A", "D", "123456", "2080", "ALVAREZ RIOS ANA");
    apunte(2, "2", "2", QDate(2021, 6, 1), "B", "P", "100", "9999", "BOUZAS RIOS LUIS");
    apunte(3, "X1", "1", QDate(2021, 2, 2), "A", "P", "50", "2080", "SIN NUMERO");
    apunte(4, "3", "1", QDate(2020, 12, 31), "A", "D", "70", "2080", "DEL ANO PASADO");
  }
  void apunte(int lin, const QString& f02, const QString& cli, const QDate& fec, const QString& serie,
              const QString& mar, const QString& pts, const QString& bemp, const QString& nom) {
    e.bd().execute("INSERT INTO soporte (Sop_Lin, sop_f02, sop_cli, sop_fec, Serie, sop_mar, sop_pts, sop_bemp, "
                   "sop_nom, sop_reg, sop_ban, sop_cta, ibancli) VALUES (?,?,?,?,?,?,?,?,?,'0001','0049','123',"
                   "'ES0000490001')",
                   {lin, f02, cli, fec, serie, mar, pts, bemp, nom});
  }
  QStringList marcas() {
    QStringList r;
    auto rs = e.bd().query("SELECT Sop_Lin, sop_mar, sop_bemp, sop_ctab FROM soporte ORDER BY Sop_Lin");
    for (; !rs->eof(); rs->moveNext())
      r << QString("%1|%2|%3|%4")
               .arg(rs->value(0).toInt())
               .arg(rs->value(1).toString().trimmed(), rs->value(2).toString().trimmed(),
                    rs->value(3).toString().trimmed());
    return r;
  }
};

TEST_F(Soporte, DefaultRangesMarkEveryEntryOfTheYearWithTheBankReadWhole) {
  testing_support::ScriptedMessages m;
  m.allowUnscripted();
  listados::FrmSopRanLogica l;
  ASSERT_EQ(l.P().Cmbbanco.size(), 2);
  EXPECT_EQ(l.IndiceMarca, 10);
  // No mark chosen: the message, and nothing written.
  EXPECT_FALSE(l.ValidaRangos(0, true));
  EXPECT_EQ(m.last().text, QString::fromUtf8("Debe especificar la Marca que desea establecer."));
  EXPECT_EQ(l.P().foco, "CmbMar");
  EXPECT_EQ(marcas().first(), "1|D|2080|");
  l.P().CmbMar = 1;  // "L -> Liquidado"
  l.P().CmbbancoIndice = 1;  // bank 12, not bank 1
  ASSERT_TRUE(l.P().Cmbbanco[1].startsWith("12 -"));
  ASSERT_TRUE(l.ValidaRangos(0, true));
  EXPECT_EQ(l.MarcaApuntes(), 2);
  EXPECT_EQ(l.IndiceMarca, 1);
  // An invoice number that is not a number is outside the ranges, and so is
  // the entry of another year.
  EXPECT_EQ(marcas(), (QStringList{"1|L|2100|1212121212", "2|L|2100|1212121212", "3|P|2080|", "4|D|2080|"}));
  // Enter on an empty client field: the pick list, cancelled, puts "1" back.
  const listados::Selectores guarda = listados::Ganchos();
  listados::Ganchos().Cliente = [](const QString&) { return QStringLiteral("-1"); };
  l.P().Tcli1.clear();
  EXPECT_FALSE(l.ValidaRangos(3, false));
  EXPECT_EQ(l.P().Tcli1, "1");
  EXPECT_TRUE(l.ValidaRangos(3, false));
  listados::Ganchos() = guarda;
}

TEST_F(Soporte, ListingDetailAndTotalsKeptWhole) {
  e.bd().execute("UPDATE soporte SET sop_mar = 'D' WHERE Sop_Lin <> 1");
  e.bd().execute("UPDATE soporte SET sop_mar = 'P' WHERE Sop_Lin = 1");
  listados::FrmrelsopLogica l;
  l.CreaListSop(false);
  // 1234.56 euros: the whole number of cents, without leading zeros.
  auto rs = e.bd().query("SELECT sop_nom, sop_ban, sop_pts FROM " + l.Tabla());
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->value(0).toString().trimmed(), QString::fromUtf8("Número Total de Recibos:"));
  EXPECT_EQ(rs->value(1).toString().trimmed(), "1");
  EXPECT_EQ(rs->value(2).toString().trimmed(), "123456");
  EXPECT_EQ(l.MesDelSoporte(), "ENERO - 2021");
  // Past ten digits the total is kept whole, the column widens.
  e.bd().execute("UPDATE soporte SET sop_mar = 'P', sop_pts = '9999999999'");
  l.CreaListSop(false);
  EXPECT_EQ(e.valor("SELECT sop_pts FROM " + l.Tabla()).toString().trimmed(), "39999999996");
  EXPECT_EQ(e.valor("SELECT sop_ban FROM " + l.Tabla()).toString().trimmed(), "4");
  // An amount that is not a whole number of cents counts as nothing.
  e.bd().execute("UPDATE soporte SET sop_pts = '12,5' WHERE Sop_Lin = 4");
  l.CreaListSop(false);
  EXPECT_EQ(e.valor("SELECT sop_pts FROM " + l.Tabla()).toString().trimmed(), "29999999997");
  // Detail: receipts without a known collecting bank are not shown.
  l.CreaListSop(true);
  EXPECT_EQ(e.cuenta(l.Tabla()), 3);
  EXPECT_EQ(l.MesDelSoporte(), "FEBRERO - 2021");
  e.bd().execute("UPDATE soporte SET sop_mar = 'D'");
  l.CreaListSop(false);
  EXPECT_EQ(e.cuenta(l.Tabla()), 0);
  EXPECT_EQ(l.MesDelSoporte(), "");
}

TEST_F(Soporte, ListingReportAndItsChecks) {
  listados_prueba::InformePdf pdf(e.raiz.path(), {"LrelsopSQL15"});
  listados::FrmrelsopLogica l;
  l.MarcaLineas(false);
  EXPECT_FALSE(l.ChkIban);
  EXPECT_FALSE(l.ChkIbanHabilitado);
  l.MarcaLineas(true);
  EXPECT_FALSE(l.ChkIban);  // enabled again, but left cleared
  l.ChkLin = true;
  l.ChkOrd = false;
  EXPECT_EQ(l.Orden(), "PC01ListSop.sop_ban,PC01ListSop.sop_cta");
  ASSERT_TRUE(l.ImprimeListado(true));
  const QString t = pdf.Texto();
  EXPECT_TRUE(t.contains("SIN NUMERO") && t.contains("FEBRERO - 2021") && !t.contains("BOUZAS")) << t.toStdString();
  EXPECT_TRUE(l.ChkLin && l.ChkOrd && l.ChkIban);  // ticked again after the listing
}

TEST(Op32, SequenceNumberAndExpensesClause) {
  listados::FrmOp32Logica l;
  EXPECT_EQ(l.NOrd, 1);
  EXPECT_EQ(l.Cgas, "0");
  EXPECT_EQ(l.OrdenFichero(), "0001");
  struct Caso {
    QString texto;
    int gastos;
    int nord;
    QString cgas, fichero;
  };
  for (const Caso& c : {Caso{"1", 0, 1, "0", "0001"}, Caso{"12", 2, 12, "9", "0012"}, Caso{"", 1, 1, "1", "0001"}}) {
    listados::FrmOp32Logica x;
    x.Acepta(c.texto, c.gastos);
    EXPECT_EQ(x.NOrd, c.nord) << c.texto.toStdString();
    EXPECT_EQ(x.Cgas, c.cgas);
    EXPECT_EQ(x.OrdenFichero(), c.fichero);
  }
  // Closing by the close box after changing both fields keeps 1 and "0".
  FrmOp32 w;
  w.TxtOrd->setText("33");
  w.Cmbgas->setCurrentIndex(2);
  w.show();
  w.close();
  EXPECT_EQ(w.NOrd(), 1);
  EXPECT_EQ(w.Cgas(), "0");
}

}  // namespace
