// The client's accounting data for the expense posting: opening, the switch
// between the two programs, the checks with their messages, saving and
// clearing the ten columns of "Clientes", and the window offscreen.
#include "accounting/clientes/frmDatCont.h"
#include "accounting/clientes/frmDatContLogica.h"
#include "accounting/AyudaVentanas.h"
#include "foundation/Estado.h"
#include "support/ScriptedMessages.h"
#include "support/Scripts.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QLineEdit>
#include <gtest/gtest.h>

using testing_support::ScriptedMessages;

namespace {

class DatContTest : public ::testing::Test {
 protected:
  testing_support::TestServer servidor;
  ScriptedMessages mensajes;
  std::unique_ptr<db::Connection> emp;
  std::vector<QString> condiciones;

  void SetUp() override {
    MMain::NomServidor = servidor.source();
    for (const char* c : {"Rakoval", "empresas", "TnEmp1"}) servidor.createCatalog(c);
    {
      db::Connection r(servidor.connectionString("Rakoval"));
      testing_support::ejecutaScript(r, "data/catalogs/rakoval.sql");
      r.execute("INSERT INTO EmpConta (emp_cod, Apli, emp_niv_08, emp_regpro) VALUES (1, 'C', 10, 'S'), "
                "(3, 'C', 8, 'N'), (2, 'O', NULL, 'N')");
    }
    MMain::ConexionEmpresas = servidor.connectionString("empresas");
    MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
    MMain::ConexionEmpresa = servidor.connectionString("TnEmp1");
    emp = std::make_unique<db::Connection>(MMain::ConexionEmpresa);
    testing_support::ejecutaScript(*emp, "data/scripsF/TablasEmpFac.sql");
    MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
    emp->execute("INSERT INTO Clientes (cli_cod, Cli_Nom) VALUES (1, 'SIN DATOS'), (2, 'CON DATOS')");
    emp->execute("UPDATE Clientes SET EmpCon = 1, CtaPro = '4000000001', CtaGtos = '6230000000', ContaBrelt = 'C', "
                 "CodAct = 0, TieneProrra = 'S', ClaRet = 'G', SubClaRet = '01', CtaRet = '4751000001' "
                 "WHERE cli_cod = 2");
  }
  void TearDown() override {
    emp.reset();
    MMain::ConexionBDEmpresa().close();
    MMain::ConexionPrincipal().close();
    db::clearPool();
    MMain::ConexionEmpresa.clear();
    MMain::ConexionEmpresas.clear();
  }
  void seams(frmDatContLogica& l) {
    l.EligeEmpresa = [](const QString& t, const QString&, const QString&) { return t.trimmed(); };
    l.EligeCuenta = [this](const QString& t, const QString& cadena, const QString& c) {
      condiciones.push_back(t + "|" + c);
      EXPECT_TRUE(cadena.contains("TNCON") || cadena.contains("TNBRELT")) << cadena.toStdString();
      return t;
    };
    l.EligeActividad = [](const QString& t, const QString&, const QString& c) {
      EXPECT_TRUE(c.startsWith("Ram_emp = "));
      return t.isEmpty() ? QString("-1") : t;
    };
  }
  QVariant columna(const QString& c, int cli) {
    auto rs = emp->query("SELECT " + c + " FROM Clientes WHERE cli_cod = ?", {cli});
    return rs->value(0);
  }
};

TEST_F(DatContTest, AClientWithoutDataOpensInTheAccountingProgramWithEverythingButTheCompanyDisabled) {
  frmDatContLogica l;
  seams(l);
  l.CodCli = 1;
  l.Carga();
  EXPECT_TRUE(l.chkConta);
  EXPECT_FALSE(l.chkEstimacion);
  EXPECT_EQ(l.Modalidad, "C");
  EXPECT_EQ(l.NivelContable, 8);
  EXPECT_EQ(l.t("lblNivel"), "NIVEL CONTABLE");
  EXPECT_EQ(l.t("lblEmp"), QString::fromUtf8("Código de Empresa de Contabilidad."));
  for (const char* c : {"txtCtaPro", "txtCtaGtos", "txtCtaTasas", "txtCtaRet", "txtAct", "txtCl", "txtSubCl", "chkProrra"})
    EXPECT_TRUE(l.Deshabilitados.contains(c)) << c;
  EXPECT_FALSE(l.Deshabilitados.contains("txtEmp"));
  EXPECT_TRUE(mensajes.asked().empty());
}

TEST_F(DatContTest, SwitchingToEstimationAndSavingWritesItsFixedAccounts) {
  frmDatContLogica l;
  seams(l);
  l.CodCli = 2;
  l.Carga();
  EXPECT_EQ(l.t("txtEmp"), "1");
  EXPECT_EQ(l.NivelContable, 10);
  EXPECT_TRUE(l.chkProrra);
  EXPECT_FALSE(l.Deshabilitados.contains("txtSubCl"));
  // The client has no row for mode "O": empty boxes.
  l.ClickEstimacion();
  EXPECT_EQ(l.Modalidad, "O");
  EXPECT_EQ(l.t("txtEmp"), "");
  EXPECT_EQ(l.t("lblPro"), QString::fromUtf8("Código de la Actividad ......................."));
  EXPECT_TRUE(l.Ocultos.contains("txtCtaPro"));
  l.pon("txtEmp", "2");
  EXPECT_TRUE(l.Enter("txtEmp"));
  EXPECT_EQ(l.t("txtCtaTasas"), "--");
  EXPECT_EQ(l.t("txtCtaRet"), "4751000000");
  EXPECT_TRUE(l.Deshabilitados.contains("txtCtaTasas"));
  EXPECT_TRUE(l.Deshabilitados.contains("txtCtaRet"));
  EXPECT_EQ(l.NivelContable, 10);
  EXPECT_EQ(l.t("lblNivel"), "NIVEL CONTABLE 10");
  l.pon("txtCtaGtos", "6.1");
  l.pon("txtCl", "N");
  l.pon("txtSubCl", "03");
  // Without an activity: the message, then the picker refuses.
  mensajes.button(seam::Ok);
  EXPECT_FALSE(l.GrabarDatos(true));
  EXPECT_EQ(mensajes.last().text, "Debe seleccionar la actividad.");
  l.pon("txtAct", "4");
  ASSERT_TRUE(l.GrabarDatos(true));
  EXPECT_EQ(columna("EmpCon", 2).toInt(), 2);
  EXPECT_EQ(columna("ContaBrelt", 2).toString(), "O");
  EXPECT_EQ(columna("CtaTasas", 2).toString().trimmed(), "");
  EXPECT_EQ(columna("CtaRet", 2).toString(), "4751000000");
  EXPECT_EQ(columna("CtaPro", 2).toString().trimmed(), "");
  EXPECT_EQ(columna("CtaGtos", 2).toString(), "6000000001");
  EXPECT_EQ(columna("CodAct", 2).toInt(), 4);
  EXPECT_EQ(columna("SubClaRet", 2).toString().trimmed(), "");  // key N has no subkey
  EXPECT_EQ(columna("TieneProrra", 2).toString(), "N");
}

TEST_F(DatContTest, ChecksAndTheirRefusals) {
  frmDatContLogica l;
  seams(l);
  l.CodCli = 2;
  l.Carga();
  // A supplier account with the point shorthand is expanded to the level before the lookup.
  l.pon("txtCtaPro", "400.");
  EXPECT_TRUE(l.Enter("txtCtaPro"));
  EXPECT_EQ(l.t("txtCtaPro"), "4000000000");
  EXPECT_TRUE(condiciones.back().endsWith("left(may_cuenta,3) ='400' or left(may_cuenta,3) ='410' "));
  // Not found or cancelled: the focus stays.
  for (const char* r : {"", "-1"}) {
    l.EligeCuenta = [r](const QString&, const QString&, const QString&) { return QString(r); };
    EXPECT_FALSE(l.Enter("txtCtaGtos"));
    EXPECT_EQ(l.Foco, "txtCtaGtos");
  }
  seams(l);
  // An empty fees or withholding account passes; the empty withholding empties key and subkey.
  l.pon("txtCtaTasas", "");
  EXPECT_TRUE(l.Enter("txtCtaTasas"));
  l.pon("txtCtaRet", "");
  EXPECT_TRUE(l.Enter("txtCtaRet"));
  EXPECT_EQ(l.t("txtCl"), "");
  EXPECT_EQ(l.t("txtSubCl"), "");
  EXPECT_TRUE(l.Deshabilitados.contains("txtCl"));
  // Subkeys of keys G and H.
  const QString subclave =
      QString::fromUtf8("Debe seleccionar una subclave de retención correcta. Valores: 01, 02, 03, 04");
  l.pon("txtCtaRet", "4751000001");
  l.pon("txtCl", "G");
  for (const char* s : {"00", ""}) {
    l.pon("txtSubCl", s);
    mensajes.button(seam::Ok);
    EXPECT_FALSE(l.Enter("txtSubCl")) << s;
    EXPECT_EQ(mensajes.last().text, subclave);
    EXPECT_EQ(l.Foco, "txtSubCl");
  }
  l.pon("txtCl", "N");
  l.pon("txtSubCl", "02");
  EXPECT_TRUE(l.Enter("txtCl"));
  EXPECT_EQ(l.t("txtSubCl"), "");
  EXPECT_TRUE(l.Deshabilitados.contains("txtSubCl"));
  // An account of another length than the level refuses the save.
  l.pon("txtCtaGtos", "623000000");
  mensajes.button(seam::Ok);
  EXPECT_FALSE(l.GrabarDatos(true));
  EXPECT_EQ(mensajes.last().text, "Revise las cuentas, no coinciden con el nivel contable de la empresa.");
  // Accepting without a company writes nothing and says nothing.
  const auto antes = mensajes.asked().size();
  l.pon("txtEmp", "");
  EXPECT_FALSE(l.GrabarDatos(true));
  EXPECT_EQ(mensajes.asked().size(), antes);
  EXPECT_EQ(columna("EmpCon", 2).toInt(), 1);
  // Without the shared register: two wordings.
  l.pon("txtEmp", "1");
  l.ExisteCatalogo = [](const QString&) { return false; };
  mensajes.button(seam::Ok).button(seam::Ok);
  EXPECT_FALSE(l.GrabarDatos(true));
  EXPECT_EQ(mensajes.last().text, " No existe datos de Contabilidad en la carpeta especificada");
  EXPECT_FALSE(l.Enter("txtCtaGtos"));
  EXPECT_EQ(mensajes.last().text,
            QString::fromUtf8(" No se puede establecer una conexión válida con las empresas de Contabilidad."));
}

TEST_F(DatContTest, SavingInTheAccountingProgramAndClearing) {
  frmDatContLogica l;
  seams(l);
  l.CodCli = 2;
  l.Carga();
  l.pon("txtAct", "7");
  ASSERT_TRUE(l.GrabarDatos(true));
  EXPECT_EQ(columna("CodAct", 2).toInt(), 0);
  EXPECT_EQ(columna("ContaBrelt", 2).toString(), "C");
  EXPECT_EQ(columna("TieneProrra", 2).toString(), "S");
  EXPECT_EQ(columna("CtaRet", 2).toString(), "4751000001");
  // A company without the pro-rata regime leaves the box cleared.
  l.pon("txtEmp", "3");
  l.pon("txtCtaPro", "40000001");
  l.pon("txtCtaGtos", "62300000");
  l.pon("txtCtaRet", "47510001");
  ASSERT_TRUE(l.GrabarDatos(true));
  EXPECT_EQ(columna("TieneProrra", 2).toString(), "N");
  EXPECT_EQ(columna("EmpCon", 2).toInt(), 3);
  // Clearing: no company is written as 0, which the column accepts.
  EXPECT_TRUE(l.GrabarDatos(false));
  EXPECT_EQ(columna("EmpCon", 2).toInt(), 0);
  EXPECT_FALSE(columna("EmpCon", 2).isNull());
  EXPECT_EQ(columna("CtaGtos", 2).toString().trimmed(), "");
  EXPECT_EQ(columna("TieneProrra", 2).toString(), "N");
}

TEST_F(DatContTest, ASaveKeepsWhatAnotherWorkstationChangedAndRefusesAClashOrADeletedClient) {
  frmDatContLogica l;
  seams(l);
  l.CodCli = 2;
  l.Carga();
  // The supplier account changed elsewhere; the expense account here.
  emp->execute("UPDATE Clientes SET CtaPro = '4100000009' WHERE cli_cod = 2");
  l.pon("txtCtaGtos", "6290000000");
  ASSERT_TRUE(l.GrabarDatos(true));
  EXPECT_EQ(columna("CtaPro", 2).toString(), "4100000009");
  EXPECT_EQ(columna("CtaGtos", 2).toString(), "6290000000");
  // Clearing over a column changed elsewhere since: refused, nothing cleared.
  emp->execute("UPDATE Clientes SET CtaGtos = '6280000000' WHERE cli_cod = 2");
  mensajes.button(seam::Ok);
  EXPECT_FALSE(l.GrabarDatos(false));
  // ... named by the caption of its box, as is every column the window saves.
  EXPECT_EQ(mensajes.last().text, db::textoModificadoPorOtro("El cliente 2", {"Cuenta de Gastos"}));
  for (const char* c : {"EmpCon", "CtaPro", "CtaGtos", "CtaTasas", "CtaRet", "ClaRet", "SubClaRet", "ContaBrelt",
                        "CodAct", "TieneProrra"})
    EXPECT_NE(db::captionsOf({c}, l.Titulos()).value(0), c);
  EXPECT_EQ(db::captionsOf({"EmpCon"}, l.Titulos()).value(0), QString::fromUtf8("Código de Empresa de Contabilidad"));
  frmDatContLogica estimacion;
  estimacion.chkConta = false;
  estimacion.chkEstimacion = true;
  estimacion.AjustaModalidad(false);
  EXPECT_EQ(db::captionsOf({"EmpCon"}, estimacion.Titulos()).value(0),
            QString::fromUtf8("Código de Empresa de Estimación"));
  EXPECT_EQ(columna("EmpCon", 2).toInt(), 1);
  EXPECT_EQ(columna("CtaGtos", 2).toString(), "6280000000");
  // Deleted elsewhere: said, and no row comes back.
  emp->execute("DELETE FROM Clientes WHERE cli_cod = 2");
  mensajes.button(seam::Ok);
  EXPECT_FALSE(l.GrabarDatos(false));
  EXPECT_TRUE(mensajes.last().text.startsWith("El cliente 2 ya no existe: se ha borrado desde otro puesto"));
  EXPECT_TRUE(emp->query("SELECT cli_cod FROM Clientes WHERE cli_cod = 2")->eof());
}

TEST_F(DatContTest, TheWindowOffscreen) {
  mensajes.allowUnscripted();
  frmDatCont w(2);
  seams(w.Logica());
  w.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(w.Campo("txtEmp")->text(), "1");
  EXPECT_EQ(w.findChild<QLabel*>("lblNivel")->text(), "NIVEL CONTABLE 10");
  EXPECT_TRUE(w.findChild<QCheckBox*>("chkConta")->isChecked());
  EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + "/clientes_frmDatCont.png"));
  w.findChild<QCheckBox*>("chkEstimacion")->click();
  EXPECT_TRUE(w.Campo("txtCtaPro")->isHidden());
  EXPECT_EQ(w.Campo("txtCtaRet")->text(), "4751000000");
}

// The withholding keys float over the window while their box has the focus:
// left edge at 1,200 twips (80 px), bottom on the key box's top edge; the
// subkeys at 675 twips (45 px) from the left under their box, refilled for
// the key typed;
// both hidden once the focus leaves, and neither takes room in the layout.
TEST_F(DatContTest, ThePopUpListsStandWhereTheyBelongWhileTheirBoxHasTheFocus) {
  mensajes.allowUnscripted();
  frmDatCont w(2);
  seams(w.Logica());
  w.show();
  w.activateWindow();
  QCoreApplication::processEvents();
  auto* claves = w.findChild<QListWidget*>("Lstclaves");
  auto* subclaves = w.findChild<QListWidget*>("lstClH");
  ASSERT_TRUE(claves && subclaves);
  EXPECT_LT(w.layout()->indexOf(claves), 0);
  EXPECT_LT(w.layout()->indexOf(subclaves), 0);
  QWidget* cl = w.Campo("txtCl");
  QWidget* subcl = w.Campo("txtSubCl");
  for (QWidget* c : {cl, subcl}) c->setEnabled(true);
  cl->setFocus();
  QCoreApplication::processEvents();
  ASSERT_TRUE(claves->isVisible());
  EXPECT_EQ(claves->geometry().left(), 80);
  EXPECT_EQ(claves->geometry().bottom() + 1, cl->mapTo(&w, QPoint(0, 0)).y());
  EXPECT_EQ(claves->count(), 8);
  EXPECT_GE(claves->height(), claves->sizeHintForRow(0) * 8);
  static_cast<QLineEdit*>(cl)->setText("H");
  subcl->setFocus();
  QCoreApplication::processEvents();
  EXPECT_FALSE(claves->isVisible());
  ASSERT_TRUE(subclaves->isVisible());
  EXPECT_EQ(subclaves->pos(), QPoint(45, subcl->mapTo(&w, QPoint(0, subcl->height())).y()));  // under its box
  EXPECT_EQ(subclaves->count(), 4);
  EXPECT_LE(subclaves->geometry().bottom(), w.height());  // whole, inside the window
  w.Campo("txtEmp")->setFocus();
  QCoreApplication::processEvents();
  EXPECT_FALSE(subclaves->isVisible());
}

TEST_F(DatContTest, LookupButtonsModeBoxesAndHelpInTheWindow) {
  mensajes.allowUnscripted();
  frmDatCont w(2);
  seams(w.Logica());
  int empresas = 0;
  w.Logica().EligeEmpresa = [&](const QString& t, const QString&, const QString&) {
    ++empresas;
    return t.trimmed();
  };
  w.show();
  QCoreApplication::processEvents();
  const auto lupa = [&w](const char* campo) {
    QAction* a = w.Campo(campo)->findChild<QAction*>("Lupa");
    EXPECT_NE(a, nullptr) << campo;
    if (a) a->trigger();
  };
  // The fees and withholding lookups run the picker even on an empty box.
  w.Campo("txtCtaTasas")->clear();
  condiciones.clear();
  lupa("txtCtaTasas");
  ASSERT_EQ(condiciones.size(), 1u);
  EXPECT_TRUE(condiciones[0].startsWith("|(left(may_cuenta,1) ='1'")) << condiciones[0].toStdString();
  w.Campo("txtCtaRet")->clear();
  lupa("txtCtaRet");
  ASSERT_EQ(condiciones.size(), 2u);
  EXPECT_EQ(condiciones[1], "|left(may_cuenta,4) ='4751' ");
  // The other lookups act as Enter: the check runs and the focus moves on.
  const int antes = empresas;
  lupa("txtEmp");
  EXPECT_EQ(empresas, antes + 1);
  EXPECT_EQ(w.focusWidget(), w.Campo("txtCtaPro"));
  lupa("txtCtaGtos");
  EXPECT_EQ(condiciones.back().left(10), "6230000000");
  // Enter on a mode box: the company when ticked, else the other box.
  auto* conta = w.findChild<QCheckBox*>("chkConta");
  auto* estimacion = w.findChild<QCheckBox*>("chkEstimacion");
  const auto enter = [](QWidget* o) {
    QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(o, &k);
  };
  enter(estimacion);
  EXPECT_EQ(w.focusWidget(), conta);
  enter(conta);
  EXPECT_EQ(w.focusWidget(), w.Campo("txtEmp"));
  // F1 from a box, a mode box or a button opens the help of the window.
  int ayudas = 0;
  contabilidad::AyudaVentana() = [&](QWidget* v) {
    EXPECT_EQ(v, &w);
    ++ayudas;
  };
  for (QWidget* o : std::initializer_list<QWidget*>{w.Campo("txtEmp"), conta, w.findChild<QPushButton*>("cmdBorrar")}) {
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(o, &f1);
  }
  contabilidad::AyudaVentana() = {};
  EXPECT_EQ(ayudas, 3);
}

}  // namespace
