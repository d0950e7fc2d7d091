// Grouped invoicing on two workstations at once: two processes invoice
// overlapping client ranges of one company; every case file is invoiced
// once, under a number no other invoice has.

#include "support/EmpresaPrueba.h"

#include <QProcess>
#include <set>

TEST(AgrupadaDosPuestos, CadaExpedienteUnaVezConNumerosDistintos) {
  empresa_prueba::Empresa e;
  e.principal().execute(
      "INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES (2021, 7, '01', 'SERIE', 0, 'A')");
  const int expedientes = 40;
  for (int i = 1; i <= expedientes; ++i) {
    const int cli = (i - 1) / 2 + 1;  // clients 1 to 20, two case files each
    e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_clic, Exp_age, Exp_Serie, Exp_fag, Exp_est, Exp_fin) "
                   "VALUES (?,?,?,1,'01','N',1,?)",
                   {i, cli, cli, QDate(2021, 5, 1)});
  }
  QProcess p1, p2;
  p1.start(AGRUPADA_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "7", "1", "14"});
  p2.start(AGRUPADA_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "7", "7", "20"});
  ASSERT_TRUE(p1.waitForFinished(120000));
  ASSERT_TRUE(p2.waitForFinished(120000));
  EXPECT_EQ(p1.exitCode(), 0) << p1.readAllStandardError().toStdString();
  EXPECT_EQ(p2.exitCode(), 0) << p2.readAllStandardError().toStdString();
  std::multiset<int> numeros;
  for (QProcess* p : {&p1, &p2}) {
    const QByteArray salida = p->readAllStandardOutput();
    EXPECT_TRUE(salida.contains("MSG Proceso Terminado")) << salida.toStdString();
    for (const QByteArray& l : salida.split('\n'))
      if (!l.trimmed().isEmpty() && !l.startsWith("MSG")) numeros.insert(l.trimmed().toInt());
  }
  EXPECT_EQ(int(numeros.size()), expedientes);
  EXPECT_EQ(int(std::set<int>(numeros.begin(), numeros.end()).size()), expedientes);  // none twice
  EXPECT_EQ(*numeros.rbegin(), expedientes);                                          // none skipped
  EXPECT_EQ(e.cuenta("CabFac WHERE Serie = '01' AND Ejer = 2021"), expedientes);
  EXPECT_EQ(e.cuenta("Expedien WHERE Exp_est = 2"), expedientes);
  EXPECT_EQ(e.valor("SELECT COUNT(DISTINCT Exp_nfac) FROM Expedien").toInt(), expedientes);
}

// Two workstations invoice overlapping ranges of case files one by one, each
// call taking the next number of series "01": every case file is invoiced
// once, on an invoice of its own, and no number is given twice.
TEST(AgrupadaDosPuestos, DudereaExpedienteConNumeroCeroEnUnaSerie) {
  empresa_prueba::Empresa e;
  e.principal().execute(
      "INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES (2021, 7, '01', 'SERIE', 0, 'A')");
  e.principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_nom) VALUES "
                        "('N1', 0, 'GARCIA', 'ANA')");
  e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_bemp, Cli_Ret) VALUES (1, 'N1', 0, 1, 0)");
  e.bd().execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (1, 'CONSULTA', 14)");
  const int expedientes = 40;
  for (int i = 1; i <= expedientes; ++i) {
    e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_clic, Exp_age, Exp_ges, Exp_Serie, Exp_est, Exp_fin) "
                   "VALUES (?,1,1,1,1,'01',1,?)",
                   {i, QDate(2021, 5, 1)});
    e.bd().execute("INSERT INTO LinExp (Exp_num, Lin_lin, Lin_lfec, Lin_lcon, Lin_ldes, Lin_limp, Lin_tasa, lin_Iva, "
                   "lin_Ret, Lin_cage, Lin_lfac, Lin_lest) VALUES (?, 1, ?, 10, 'HONORARIOS', 50.25, 0, 21, 'N', 0, "
                   "'S', '1')",
                   {i, QDate(2021, 5, 2)});
  }
  QProcess p1, p2;
  p1.start(DUDEREAEXP_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "7", "1", "30"});
  p2.start(DUDEREAEXP_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "7", "11", "40"});
  ASSERT_TRUE(p1.waitForFinished(120000));
  ASSERT_TRUE(p2.waitForFinished(120000));
  EXPECT_EQ(p1.exitCode(), 0) << p1.readAllStandardError().toStdString();
  EXPECT_EQ(p2.exitCode(), 0) << p2.readAllStandardError().toStdString();
  std::multiset<int> numeros, dudereados;
  for (QProcess* p : {&p1, &p2})
    for (const QByteArray& l : p->readAllStandardOutput().split('\n')) {
      const QList<QByteArray> c = l.trimmed().split(' ');
      if (c.size() != 2 || l.startsWith("MSG")) continue;  // a case file the other one took first
      dudereados.insert(c[0].toInt());
      numeros.insert(c[1].toInt());
    }
  EXPECT_EQ(int(dudereados.size()), expedientes);
  EXPECT_EQ(int(std::set<int>(dudereados.begin(), dudereados.end()).size()), expedientes);  // each once
  EXPECT_EQ(int(std::set<int>(numeros.begin(), numeros.end()).size()), expedientes);      // none twice
  EXPECT_EQ(*numeros.rbegin(), expedientes);                                              // none skipped
  EXPECT_EQ(e.cuenta("CabFac WHERE Serie = '01' AND Ejer = 2021"), expedientes);
  EXPECT_EQ(e.cuenta("LinFac WHERE Serie = '01' AND Ejer = 2021"), expedientes);
  // Each case file's line on one invoice, the invoice of that case file.
  EXPECT_EQ(e.valor("SELECT COUNT(DISTINCT Lin_exp) FROM LinFac").toInt(), expedientes);
  EXPECT_EQ(e.cuenta("LinFac INNER JOIN CabFac ON CabFac.Serie = LinFac.Serie AND CabFac.Ejer = LinFac.Ejer AND "
                     "CabFac.Fac_cod = LinFac.Fac_cod WHERE CabFac.Fac_Exp = LinFac.Lin_exp"),
            expedientes);
  EXPECT_EQ(e.cuenta("LinExp WHERE Lin_lest = '2'"), expedientes);
}
