// Effects by bank, outlays and the agents' account: the work tables with
// their figures, the checks, the reports printed to PDF, and two
// workstations listing at once.
#include "invoicing/listings/InformePdf.h"
#include "invoicing/listings/ListadosFacturasLogica.h"
#include "invoicing/listings/ListadosPrueba.h"
#include "support/ScriptedMessages.h"

#include <QProcess>

namespace {

class ListadosFacturas : public listados_prueba::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    auto& p = e.principal();
    p.execute("INSERT INTO Bancos (Ban_cod, Ban_Nom, Ban_Ofi, Ban_dir, Ban_cpo, Ban_Pob) VALUES ('2080', 'BANCO NORTE', "
              "'OF. 1', 'RUA 1', '36001', 'PONTEVEDRA')");
    p.execute("INSERT INTO Bancos (Ban_cod, Ban_Nom, Ban_Ofi) VALUES ('2100', 'CAJA SUR', 'OF. 2')");
    p.execute("INSERT INTO BancosE (emp_cod, emp_numban, emp_ban, emp_cta) VALUES (7, 1, '2080', '1111111111')");
    p.execute("INSERT INTO BancosE (emp_cod, emp_numban, emp_ban, emp_cta) VALUES (7, 12, '2100', '1212121212')");
    e.bd().execute("UPDATE CabFac SET fac_ban = 12 WHERE Serie IN ('A', 'PR') AND Fac_cod = 1");
    e.bd().execute("UPDATE CabFac SET fac_ban = 1 WHERE Serie = 'A' AND Fac_cod = 3");
    e.bd().execute("UPDATE Clientes SET cli_ban = '20800001', cli_cta = '1234567890' WHERE Cli_cod = 1");
  }
  QStringList filas(const QString& tabla, const QString& columnas, const QString& orden) {
    QStringList r;
    auto rs = e.bd().query("SELECT " + columnas + " FROM " + tabla + " ORDER BY " + orden);
    for (; !rs->eof(); rs->moveNext()) {
      QStringList f;
      for (int i = 0; i < rs->fieldCount(); ++i) {
        const QVariant v = rs->value(i);
        f << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2) : v.toString().trimmed());
      }
      r << f.join('|');
    }
    return r;
  }
};

TEST_F(ListadosFacturas, EffectsOfOneMonthByBankNumberReadWhole) {
  testing_support::ScriptedMessages m;
  m.allowUnscripted();
  EXPECT_EQ(listados::NumeroBanco("12 -CAJA SUR"), 12);
  EXPECT_EQ(listados::NumeroBanco("1 -BANCO NORTE-ES12***345678"), 1);
  listados::FrmrelefecLogica l(QDate(2021, 3, 4));
  ASSERT_EQ(l.P().Cmbban.size(), 2);
  EXPECT_EQ(l.P().CmbbanIndice, (std::array<int, 2>{0, 1}));
  // 01/03 to 15/04: refused, focus on the first date.
  l.P().Txtfec = {QDate(2021, 3, 1), QDate(2021, 4, 15)};
  EXPECT_FALSE(l.ImprimeEfectos(true));
  EXPECT_EQ(m.last().text, QString::fromUtf8("La Relación de Efectos sólo puede relacionarse en el mismo mes."));
  EXPECT_EQ(l.P().foco, "Txtfec0");
  l.P().Txtfec = {QDate(2021, 1, 1), QDate(2021, 1, 31)};
  ASSERT_TRUE(l.LlenaEfectos());
  // The pro-forma invoice of bank 12 is left out.
  EXPECT_EQ(filas(l.Tabla(), "Serie, Fac, Ban, Ban_cod, cuenta, Total", "Ban, Fac"),
            (QStringList{"A|3|1|2080|20800001 - 1234567890|80.00", "A|1|12|2100|20800001 - 1234567890|121.00"}));
  l.P().CmbbanIndice = {1, 1};  // bank 12 alone: not bank 1 again
  ASSERT_TRUE(l.LlenaEfectos());
  EXPECT_EQ(e.cuenta(l.Tabla()), 1);
  EXPECT_EQ(l.Mes(), "ENERO   2021");
  l.P().Txtfec = {QDate(2021, 5, 1), QDate(2021, 5, 31)};
  EXPECT_FALSE(l.ImprimeEfectos(true));
  EXPECT_EQ(m.last().text, "No existen zerorivu en el rango de Fechas y de Bancos.");
  EXPECT_EQ(l.P().Txtfec[0], QDate(2021, 3, 1));  // back to the current month
}

TEST_F(ListadosFacturas, OutlaysAndTheAgentsAccount) {
  linea("A", 2021, 1, 2, 7, "TASA DGT", 2, 10.00);
  linea("A", 2021, 1, 3, 7, "TASA AYTO", 1, 5.5);
  linea("PR", 2021, 1, 2, 7, "TASA PROFORMA", 1, 9);
  e.bd().execute("UPDATE LinFac SET Fac_sup = 1 WHERE Fac_Lin IN (2, 3)");
  listados::FrmlsupFacLogica s;
  ASSERT_TRUE(s.LlenaSuplidos());
  EXPECT_EQ(filas(s.Tabla(), "Fac_cod, Cli_Nom, Fac_des, Total", "Total"),
            (QStringList{"1|ALVAREZ RIOS ANA|TASA AYTO|5.50", "1|ALVAREZ RIOS ANA|TASA DGT|20.00"}));

  e.bd().execute("UPDATE Clientes SET Cli_Cola = 1 WHERE Cli_cod = 5");
  factura({{"Serie", "A"}, {"Fac_cod", 9}, {"Cli_cod", 2}, {"Fac_fec", QDate(2021, 2, 1)}, {"Fac_est", "ENTREGA"},
           {"Fac_Colab", 5}, {"Fac_tot", 40}});
  listados::frmlCtaAgeLogica a;
  ASSERT_TRUE(a.ValidaAgentes(1, true));
  ASSERT_TRUE(a.LlenaAgeFac());
  // Every year, by date; the total in the column of its state.
  EXPECT_EQ(filas(a.Tabla(), "CodAge, CodCli, fac_cod, devueltas, Pagadas, Debidas, Entregas", "fac_fec"),
            (QStringList{"5|2|7|121.00|0.00|0.00|0.00", "5|1|1|0.00|121.00|0.00|0.00", "5|1|3|0.00|0.00|80.00|0.00",
                         "5|2|0|0.00|0.00|0.00|40.00"}));
  a.chkProforma = true;
  EXPECT_FALSE(a.LlenaAgeFac());
  // A code that is not an agent: the pick list's answer, cancelled, puts the default back.
  const listados::Selectores guarda = listados::Ganchos();
  listados::Ganchos().Agente = [](const QString&) { return QStringLiteral("-1"); };
  a.txtCli[1] = "2";
  EXPECT_FALSE(a.ValidaAgentes(1, false));
  EXPECT_EQ(a.txtCli[1], "999999");
  EXPECT_EQ(a.foco, "txtCli1");
  listados::Ganchos() = guarda;
}

TEST_F(ListadosFacturas, TheThreeReportsToPdf) {
  e.principal().execute("INSERT INTO Empresas (emp_cod, emp_cif, emp_ndir) VALUES (7, 'B36000000', 0)");
  e.principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, Dir_Ape1, Dir_sig, Dir_dom, dir_num, "
                        "Dir_pis, Dir_pro) VALUES ('B36000000', 0, 'EMPRESA', 'RU', 'DO PASEO', '12', '3', 'OURENSE')");
  MMain::CifEmpresa = "B36000000";
  linea("A", 2021, 1, 2, 7, "TASA DGT", 2, 10.00);
  e.bd().execute("UPDATE LinFac SET Fac_sup = 1 WHERE Fac_Lin = 2");
  e.bd().execute("UPDATE Clientes SET Cli_Cola = 1 WHERE Cli_cod = 5");
  listados_prueba::InformePdf pdf(e.raiz.path(), {"LrelefecSQL", "lsuplidSql", "LctaageSql"});

  listados::FrmrelefecLogica l(QDate(2021, 1, 4));
  EXPECT_EQ(listados::FrmrelefecLogica::Direccion(), "RU DO PASEO 12 3 OURENSE");
  ASSERT_TRUE(l.ImprimeEfectos(true));
  EXPECT_EQ(e.cuenta(l.Tabla()), 2);
  QString t = pdf.Texto();
  EXPECT_TRUE(t.contains("ENERO") && t.contains("CAJA SUR") && t.contains("121,00") &&
              t.contains("B36000000") && t.contains("DO PASEO"))
      << t.toStdString();

  listados::FrmlsupFacLogica s;
  s.Txtfac = {"1", "1"};
  ASSERT_TRUE(s.ImprimeSuplidos(true));
  t = pdf.Texto();
  EXPECT_TRUE(t.contains("TASA DGT") && t.contains("20,00")) << t.toStdString();
  EXPECT_EQ(s.Txtfac[1], "999999");  // back to the whole range

  listados::frmlCtaAgeLogica a;
  ASSERT_TRUE(a.ImprimeCuentaAgentes(true));
  t = pdf.Texto();
  EXPECT_TRUE(t.contains("CASTRO RIOS AGENTE") && t.contains("BOUZAS RIOS LUIS") && t.contains("121,00"))
      << t.toStdString();
}

// Two workstations fill their outlay tables at once on one company, each
// with its own invoice range: neither sees the other's rows.
TEST_F(ListadosFacturas, TwoWorkstationsListAtOnce) {
  for (int fac : {1, 3}) linea("A", 2021, fac, 2, 7, QString("SUPLIDO %1").arg(fac), 1, fac);
  e.bd().execute("UPDATE LinFac SET Fac_sup = 1 WHERE Fac_Lin = 2");
  const int veces = 15;
  QProcess p1, p2;
  p1.start(SUPLIDOS_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "PUESTO1", "1", QString::number(veces)});
  p2.start(SUPLIDOS_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "PUESTO2", "3", QString::number(veces)});
  ASSERT_TRUE(p1.waitForFinished(120000));
  ASSERT_TRUE(p2.waitForFinished(120000));
  for (QProcess* p : {&p1, &p2}) {
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    EXPECT_EQ(p->readAllStandardOutput().trimmed().split('\n').size(), veces);
  }
  EXPECT_EQ(filas("PUESTO1suplid", "Fac_des", "Fac_des"), (QStringList{"SUPLIDO 1"}));
  EXPECT_EQ(filas("PUESTO2suplid", "Fac_des", "Fac_des"), (QStringList{"SUPLIDO 3"}));
}

}  // namespace
