// The company's link to the accounting company, through its logic and its window.
#include "accounting/posting/frmEmpConta.h"
#include "foundation/Estado.h"
#include "support/OficinaCatalogos.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

using testing_support::ScriptedMessages;

namespace {

class EmpContaTest : public testing_support::OficinaCatalogos {
 protected:
  void SetUp() override {
    empresas();
    MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
    MMain::ConexionPrincipal().execute(
        "INSERT INTO Empresas (emp_cod, EMP_EmpCon, Emp_Nivel, EMP_CtrFacGas, EMP_TraCon, emp_TApli) VALUES "
        "(1, NULL, 9, NULL, 'S', 'O'), (2, 15, 0, 'S', 'S', 'C')");
  }
  void TearDown() override {
    MMain::ConexionPrincipal().close();
    db::clearPool();
  }
  QStringList fila(int cod) {
    auto rs = MMain::ConexionPrincipal().query(
        "SELECT EMP_EmpCon, EMP_CtrFacGas, EMP_TraCon, Emp_TApli, Emp_Nivel FROM Empresas WHERE emp_cod = ?", {cod});
    QStringList l;
    for (int i = 0; i < 5; ++i) l << (rs->value(i).isNull() ? "<null>" : rs->value(i).toString().trimmed());
    return l;
  }
};

TEST_F(EmpContaTest, LevelRuleOnlyWithoutAnAccountingCompany) {
  const struct {
    const char* empresa;
    const char* nivel;
    bool pasa;
    const char* nivelDespues;
  } casos[] = {{"0", "7", false, "8"},  {"0", "12", false, "8"}, {"0", "", false, "8"},
               {"0", "8", true, "8"},   {"0", "11", true, "11"}, {"15", "3", true, "0"}};
  for (const auto& c : casos) {
    ScriptedMessages script;
    script.allowUnscripted();
    frmEmpContaLogica l;
    l.CodEmp = "1";
    l.EligeEmpresa = [](const QString& t) { return t; };
    l.P.EmpCon = c.empresa;
    l.P.Nivel = c.nivel;
    EXPECT_EQ(l.ValidaCampos(0, true), c.pasa) << c.empresa << "/" << c.nivel;
    EXPECT_EQ(l.P.Nivel, c.nivelDespues);
    if (!c.pasa) EXPECT_EQ(script.last().text, "El nivel contable debe estar comprendido entre <8-11>");
    else EXPECT_TRUE(script.asked().empty());
  }
}

TEST_F(EmpContaTest, AcceptClearAndAnUnknownCompany) {
  frmEmpContaLogica l;
  l.CodEmp = "1";
  l.EligeEmpresa = [](const QString& t) { return t == "99" ? QString() : t; };
  l.Carga();
  EXPECT_EQ(l.P.EmpCon, "0");
  EXPECT_EQ(l.P.Nivel, "9");
  EXPECT_TRUE(l.P.NivelHabilitado);
  EXPECT_FALSE(l.P.TraConHabilitado);
  // Without a company: the number is written as 0, the empty switches as "N".
  ASSERT_TRUE(l.GrabarDatos(true));
  EXPECT_EQ(fila(1), QStringList({"0", "N", "S", "C", "9"}));

  l.CambiaEmpCon("99");
  EXPECT_EQ(l.P.Nivel, "0");
  EXPECT_FALSE(l.P.NivelHabilitado);
  EXPECT_FALSE(l.GrabarDatos(true));  // not a company of the accounting program
  EXPECT_EQ(l.P.EmpCon, "0");
  EXPECT_EQ(l.P.Foco, "txtEmpCon");
  EXPECT_EQ(fila(1), QStringList({"0", "N", "S", "C", "9"}));

  l.CambiaEmpCon("15");
  l.P.CtrFacGas = "S";
  ASSERT_TRUE(l.GrabarDatos(true));
  EXPECT_TRUE(l.P.TraConHabilitado);
  EXPECT_EQ(fila(1), QStringList({"15", "S", "S", "C", "0"}));

  frmEmpContaLogica b;
  b.CodEmp = "2";
  b.Carga();
  b.P.Nivel = "10";
  ASSERT_TRUE(b.GrabarDatos(false));
  EXPECT_EQ(fila(2), QStringList({"0", "N", "N", "C", "10"}));
}

TEST_F(EmpContaTest, OnlyWhatChangedIsWrittenAndAClashOrADeletedCompanyIsRefused) {
  ScriptedMessages m;
  m.allowUnscripted();
  frmEmpContaLogica l;
  l.CodEmp = "2";
  l.EligeEmpresa = [](const QString& t) { return t; };
  l.Carga();
  // Another workstation switches the posting by concepts off; this one the expense invoices.
  MMain::ConexionPrincipal().execute("UPDATE Empresas SET EMP_TraCon = 'N' WHERE emp_cod = 2");
  l.P.CtrFacGas = "N";
  ASSERT_TRUE(l.GrabarDatos(true));
  EXPECT_EQ(fila(2), QStringList({"15", "N", "N", "C", "0"}));
  // The same switch changed there: refused, what is stored stays.
  MMain::ConexionPrincipal().execute("UPDATE Empresas SET EMP_CtrFacGas = 'S' WHERE emp_cod = 2");
  l.P.CtrFacGas = "X";
  EXPECT_FALSE(l.GrabarDatos(true));
  EXPECT_TRUE(m.last().text.startsWith("La empresa 2 ha sido modificado por otro usuario")) << m.last().text.toStdString();
  EXPECT_EQ(fila(2), QStringList({"15", "S", "N", "C", "0"}));
  // Deleted there: said, nothing written.
  MMain::ConexionPrincipal().execute("DELETE FROM Empresas WHERE emp_cod = 2");
  EXPECT_FALSE(l.GrabarDatos(false));
  EXPECT_TRUE(m.last().text.startsWith("La empresa 2 ya no existe: se ha borrado desde otro puesto"));
}

TEST_F(EmpContaTest, WindowOfALinkedCompany) {
  frmEmpConta w("2");
  w.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(w.windowTitle(), "Opciones contables");
  EXPECT_EQ(w.Campo("txtEmpCon")->text(), "15");
  EXPECT_FALSE(w.Campo("txtNivel")->isEnabled());
  EXPECT_TRUE(w.Campo("txtTraCon")->isEnabled());
  w.grab().save(QCoreApplication::applicationDirPath() + "/posting_frmEmpConta.png");
  w.Borrar();
  EXPECT_EQ(fila(2), QStringList({"0", "N", "N", "C", "0"}));
}

}  // namespace
