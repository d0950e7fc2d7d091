// Stock valuation: month ends, the walk over the purchases newest first
// (each movement with its own note line), negative and zero stock, the range
// check, and the report written to PDF from the workstation's work table.

#include "invoicing/masters/frmValorStock.h"

#include "support/EmpresaPrueba.h"
#include "foundation/Estado.h"
#include "output/MICrystal.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

QDateTime dia(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

// Article 7: entries of 10 (1 March, note 1 line 1, at 12) and 5 (1 April,
// note 2 line 2, at 10), exit of 7 (1 May): stock 8. Note 2 also holds
// article 7 on line 1 at 99, which must not be paired with the movement of
// line 2. Article 8: entry of 3 without a note; article 9: stock -2; article
// 10: stock 0.
void movimientos(empresa_prueba::Empresa& e) {
  for (int c : {7, 8, 9, 10}) e.concepto(c, "K", 0, 0, QString("ART %1").arg(c));
  auto& bd = e.bd();
  for (int n : {1, 2})
    bd.execute("INSERT INTO CabAlbP (Ejer, Alb_Tipo, Alb_Cod, Alb_Serie, Cli_Cod) VALUES (2024, 'A', ?, 'P', 1)", {n});
  bd.execute("INSERT INTO LinAlbP (Alb_Cod, Ejer, Alb_Tipo, Alb_Lin, con_cod, Alb_can, Alb_bas) VALUES "
             "(1, 2024, 'A', 1, 7, 10, 12), (2, 2024, 'A', 1, 7, 1, 99), (2, 2024, 'A', 2, 7, 5, 10)");
  auto m = [&](int con, int ped, int lin, double ent, double sal, const QDateTime& f) {
    bd.execute("INSERT INTO FicMov (Ejer, Serie, FM_NumPed, FM_Concod, FM_Lin, FM_Ent, FM_Sal, FM_Fec) VALUES "
               "(2024, 'P', ?, ?, ?, ?, ?, ?)",
               {ped, con, lin, ent, sal, f});
  };
  m(7, 1, 1, 10, 0, dia(2024, 3, 1));
  m(7, 2, 2, 5, 0, dia(2024, 4, 1));
  m(7, 0, 0, 0, 7, dia(2024, 5, 1));
  m(8, 0, 0, 3, 0, dia(2024, 1, 1));
  m(9, 0, 0, 0, 2, dia(2024, 1, 1));
  m(10, 0, 0, 1, 1, dia(2024, 1, 1));
}

}  // namespace

TEST(frmValorStock, FinDeMesYValoracion) {
  EXPECT_EQ(ValorStock::FechaValoracion(2, 2024), QDate(2024, 2, 29));
  EXPECT_EQ(ValorStock::FechaValoracion(12, 2021), QDate(2021, 12, 31));
  EXPECT_FALSE(ValorStock::FechaValoracion(13, 2021).isValid());

  empresa_prueba::Empresa e;
  movimientos(e);
  EXPECT_DOUBLE_EQ(ValorStock::ValoraConcepto(7, 8, QDate(2024, 5, 31)), 5 * 10 + 3 * 12);
  EXPECT_DOUBLE_EQ(ValorStock::ValoraConcepto(7, 20, QDate(2024, 5, 31)), 5 * 10 + 10 * 12);  // partly covered
  EXPECT_DOUBLE_EQ(ValorStock::ValoraConcepto(8, 3, QDate(2024, 5, 31)), 0);                  // no note line

  const QString tabla = ValorStock::Tabla();
  EXPECT_EQ(tabla, "PC01ValorStock");
  EXPECT_EQ(ValorStock::GeneraValoracion(tabla, QDate(2024, 5, 31), 1, 999), 3);
  auto rs = e.bd().query("SELECT ConCod, Stock, Precio, Total, Tipo FROM " + tabla + " ORDER BY ConCod");
  ASSERT_EQ(rs->recordCount(), 3);  // 10 (stock 0) has no row
  EXPECT_EQ(rs->value("ConCod").toInt(), 7);
  EXPECT_DOUBLE_EQ(rs->value("Stock").toDouble(), 8);
  EXPECT_DOUBLE_EQ(rs->value("Total").toDouble(), 86);
  EXPECT_DOUBLE_EQ(rs->value("Precio").toDouble(), 86.0 / 8);
  EXPECT_EQ(rs->value("Tipo").toString(), "C");
  rs->moveLast();
  EXPECT_EQ(rs->value("ConCod").toInt(), 9);
  EXPECT_DOUBLE_EQ(rs->value("Total").toDouble(), 0);

  // At the end of March only the first entry counts: 10 at 12.
  ValorStock::GeneraValoracion(tabla, QDate(2024, 3, 31), 7, 7);
  EXPECT_DOUBLE_EQ(e.valor("SELECT Total FROM " + tabla).toDouble(), 120);
}

TEST(frmValorStock, VentanaRangoAnoEInformeEnPdf) {
  empresa_prueba::Empresa e;
  movimientos(e);
  testing_support::ScriptedMessages msg;
  // The program folder with its report definitions.
  MMain::RutaPrograma = e.raiz.path() + "/programa";
  QDir().mkpath(MMain::RutaPrograma + "/informes");
  ASSERT_TRUE(QFile::copy(testing_support::sourceDir() + "/data/informes/LValorStock.json",
                          MMain::RutaPrograma + "/informes/lvalorstock.json"));
  frmValorStock w;
  EXPECT_EQ(w.Txtcon[0]->text(), "1");
  EXPECT_EQ(w.Txtcon[1]->text(), "999");
  w.Txtcon[0]->setText("5");
  w.Txtcon[1]->setText("3");
  msg.button(seam::Ok);
  EXPECT_FALSE(w.ValidaRango(1, true));
  EXPECT_EQ(msg.last().text, "El Código del concepto inicial no puede ser mayor que el concepto final");
  w.txtAno->setText("24");
  w.CompletaAno();
  EXPECT_EQ(w.txtAno->text(), "2024");

  ValorStock::GeneraValoracion(ValorStock::Tabla(), QDate(2024, 5, 31), 1, 999);
  MICrystal::NombresFormulas.reset();
  MICrystal::ValoresFormulas.reset();
  TorRCom::AnadeAVector(MICrystal::NombresFormulas, "empresa");
  TorRCom::AnadeAVector(MICrystal::ValoresFormulas, "7 - " + MMain::NomEmpresa30);
  const QString pdf = QDir(QCoreApplication::applicationDirPath()).filePath("LValorStock.pdf");
  QFile::remove(pdf);
  ASSERT_TRUE(MICrystal::ExportaInforme(ValorStock::Tabla(), MMain::ConexionEmpresa, "LValorStock.rpt", {}, true,
                                        true, {}, {}, {}, {}, pdf, false));
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(5).startsWith("%PDF"));
  MMain::RutaPrograma.clear();
}
