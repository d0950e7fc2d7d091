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
