// The account level of client, concept and invoice-line accounts, and a
// concept's account onto its invoice lines.
#include "invoicing/listings/ListadosPrueba.h"
#include "invoicing/listings/MarcoListado.h"
#include "invoicing/tools/frmCambNiv.h"
#include "invoicing/tools/frmCambNivLogica.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"

#include <QCoreApplication>
#include <QDir>

namespace {

TEST(CambioNivel, NewAccountAtLevel) {
  struct Caso {
    QString valor;
    int n;
    QString nuevo;
    bool cabe;
  };
  const Caso casos[] = {
      {"4300000123", 8, "43000123", true},   {"430001", 8, "43000001", true},
      {"43000123", 10, "4300000123", true},  {"43000", 8, "43000", true},
      {"4300", 11, "4300", true},            {"", 8, "", true},
      {"43000000", 9, "430000000", true},    {"43000123", 8, "43000123", true},
      {"ABCDE0099", 8, "ABCDE099", true},    {"430001234", 8, "43000234", false},
      {"43000123  ", 10, "4300000123", true},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(CambioNivel::NuevaCuenta(c.valor, c.n), c.nuevo) << c.valor.toStdString() << " " << c.n;
    EXPECT_EQ(CambioNivel::Cabe(c.valor, c.n), c.cabe) << c.valor.toStdString() << " " << c.n;
  }
}

class Nivel : public listados_prueba::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    e.bd().execute("UPDATE Clientes SET Cli_ccta = '4300000001' WHERE Cli_cod = 1");
    e.bd().execute("UPDATE Clientes SET Cli_ccta = '430002' WHERE Cli_cod = 2");
    e.bd().execute("UPDATE Clientes SET Cli_ccta = '4300' WHERE Cli_cod = 5");
    e.concepto(7, "N", 0, 0, "GESTION");
    e.bd().execute("UPDATE Conceptos SET con_ctactb = '7050000007' WHERE con_cod = 7");
    linea("A", 2021, 1, 2, 7, "GESTION", 1, 10);
    linea("A", 2021, 3, 2, 7, "GESTION", 1, 10);
    linea("A", 2021, 3, 3, 8, "OTRA", 1, 10);
    e.bd().execute("UPDATE LinFac SET fac_ctaImp = '70500007' WHERE Fac_Lin = 2");
    e.bd().execute("UPDATE LinFac SET fac_ctaImp = '70500099' WHERE Fac_Lin = 3");
  }
  QStringList cuentas() {
    QStringList r;
    for (const char* sql : {"SELECT Cli_ccta FROM Clientes ORDER BY Cli_cod", "SELECT con_ctactb FROM Conceptos",
                            "SELECT fac_ctaImp FROM LinFac WHERE Fac_Lin > 1 ORDER BY Fac_cod, Fac_Lin"}) {
      auto rs = e.bd().query(sql);
      for (; !rs->eof(); rs->moveNext()) r << rs->value(0).toString().trimmed();
    }
    return r;
  }
};

TEST_F(Nivel, LevelChangeAsksRefusesWhatDoesNotFitAndRunsAsOne) {
  testing_support::ScriptedMessages m;
  frmCambNiv w;
  w.txtNivO->setText("12");
  m.answer({seam::Ok});
  EXPECT_FALSE(w.Cambiar());
  EXPECT_EQ(m.last().text, "Error en Nivel Contable. Valores: de 8 a 11");

  w.txtNivO->setText("8");
  m.answer({7});  // the question answered No: nothing written
  EXPECT_FALSE(w.Cambiar());
  EXPECT_EQ(cuentas(), (QStringList{"4300000001", "430002", "4300", "7050000007", "70500007", "70500007", "70500099"}));

  m.answer({6}).answer({seam::Ok});
  EXPECT_TRUE(w.Cambiar());
  EXPECT_EQ(m.last().text, "Proceso Terminado.");
  EXPECT_EQ(cuentas(), (QStringList{"43000001", "43000002", "4300", "70500007", "70500007", "70500007", "70500099"}));

  CambioNivel::CambiaNivel(e.bd(), 10);
  EXPECT_EQ(cuentas(), (QStringList{"4300000001", "4300000002", "4300", "7050000007", "7050000007", "7050000007",
                                    "7050000099"}));
  // An account whose significant part does not fit is listed and nothing changes.
  e.bd().execute("UPDATE Clientes SET Cli_ccta = '4300012345' WHERE Cli_cod = 5");
  frmCambNiv w2;
  w2.txtNivO->setText("8");
  m.answer({seam::Ok});
  EXPECT_FALSE(w2.Cambiar());
  EXPECT_TRUE(m.last().text.contains("clientes.Cli_ccta: 4300012345")) << m.last().text.toStdString();
  EXPECT_EQ(CambioNivel::NoCaben(e.bd(), 8), (QStringList{"clientes.Cli_ccta: 4300012345"}));
  EXPECT_EQ(cuentas().first(), "4300000001");
}

TEST_F(Nivel, ConceptAccountOntoItsLinesOfTheRange) {
  e.bd().execute("UPDATE LinFac SET Con_cod = 7 WHERE Fac_Lin = 3");
  // A 1 of 10/01, A 3 of 15/01: only the lines of the range change.
  EXPECT_EQ(CambioNivel::ActualizaConcepto(e.bd(), 7, QDate(2021, 1, 12), QDate(2021, 1, 31)), 2);
  EXPECT_EQ(cuentas().mid(4), (QStringList{"70500007", "7050000007", "7050000007"}));
  EXPECT_EQ(CambioNivel::ActualizaConcepto(e.bd(), 99, QDate(2021, 1, 1), QDate(2021, 12, 31)), 0);

  testing_support::ScriptedMessages m;
  const listados::Selectores guarda = listados::Ganchos();
  listados::Ganchos().Concepto = [](const QString& t) { return t; };
  frmCambNivConce w(nullptr, QDate(2021, 1, 20));
  w.Txtcod->setText("7");
  m.answer({seam::Ok});
  w.show();
  w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("frmCambNivConce.png"));
  EXPECT_TRUE(w.Cambiar());
  EXPECT_EQ(m.last().text, "Proceso Terminado.");
  EXPECT_EQ(cuentas().mid(4), (QStringList{"7050000007", "7050000007", "7050000007"}));
  listados::Ganchos() = guarda;
}

}  // namespace
