// The posting set-up window: its four layouts, the checks with their messages
// and picker filters, the missing-accounts warning, saving, clearing and the
// series' centres cleared on saving after a switch of program.
#include "accounting/posting/frmConfTraspaso.h"
#include "foundation/Estado.h"
#include "support/OficinaCatalogos.h"
#include "support/ScriptedMessages.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <gtest/gtest.h>

using testing_support::ScriptedMessages;

namespace {

class ConfTraspasoTest : public testing_support::OficinaCatalogos {
 protected:
  QSet<QString> cuentas;          // the ledger
  QStringList filtros;            // filters handed to the account picker
  QString respuestaPicker = "-1";  // what the account picker gives
  int recargas = 0;

  void SetUp() override {
    MMain::Ejercicio = "2021";
    MMain::CodEmpresa = 0;
    MMain::EmpresaIgic = false;
    empresas();
    rakoval();
    MMain::NomServidor = server.source();
    // 1 C sales, 2 C supplier, 3 O sales, 4 O supplier, 5 C sales of an
    // accounting company with centres, 6 level 3.
    db::Connection e(MMain::ConexionEmpresas);
    e.execute(
        "INSERT INTO Empresas (emp_cod, EMP_GesProv, emp_TApli, EMP_EmpCon, emp_TCentro, EMP_TraCon, EMP_CtrFacGas) "
        "VALUES (1, 'N', 'C', 7, '001', 'N', 'N'), (2, 'S', 'C', 7, '001', 'N', 'N'), (3, 'N', 'O', 7, '', 'N', 'N'), "
        "(4, 'S', 'O', 7, '', 'N', 'N'), (5, 'N', 'C', 8, '', 'N', 'N'), (6, 'N', 'C', 9, '', 'N', 'N')");
    e.execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Tipo, Ser_Centro) VALUES (2021, 5, '01', 'F', NULL), "
              "(2021, 5, '02', 'F', 0), (2021, 5, '03', 'F', 2), (2021, 5, 'PR', 'P', NULL), (2021, 1, '01', 'F', 4), "
              "(2020, 1, '01', 'F', 4), (2021, 3, '01', 'F', 4), (2020, 3, '01', 'F', 4)");
    db::Connection r(MMain::ConexionRakoval);
    r.execute("INSERT INTO EmpConta (emp_cod, Apli, emp_niv_08, emp_regpr2) VALUES (7, 'C', 8, 'N'), "
              "(7, 'O', NULL, 'N'), (8, 'C', 8, 'S'), (9, 'C', 3, 'N')");
  }
  void TearDown() override {
    MMain::ConexionContaEmisor.clear();
    db::clearPool();
  }
  void seams(frmConfTraspasoLogica& l) {
    l.ExisteBaseDatos = [](const QString& n, const QString&) { return n != "TnCon99"; };
    l.TieneAcceso = [](const QString&, const QString&) { return true; };
    l.ExisteCuenta = [this](const QString& c) { return cuentas.contains(c); };
    l.EligeCuenta = [this](const QString&, const QString& f) {
      filtros << f;
      return respuestaPicker;
    };
    l.EligeEmpresa = [](const QString&, int&, bool&) { return QString(); };
    l.RecargaEmpresa = [this] { ++recargas; };
  }
  frmConfTraspasoLogica abre(int cod) {
    frmConfTraspasoLogica l;
    l.CodEmp = cod;
    seams(l);
    l.Abre();
    return l;
  }
  QStringList fila(int cod) {
    auto rs = db::Connection(MMain::ConexionEmpresas)
                  .query("SELECT " + frmConfTraspaso::Columnas().join(", ") + " FROM Empresas WHERE emp_cod = ?", {cod});
    QStringList l;
    for (int i = 0; i < frmConfTraspaso::Columnas().size(); ++i)
      l << (rs->value(i).isNull() ? "<null>" : rs->value(i).toString().trimmed());
    return l;
  }
  int centro(int emp, const QString& serie, int ejer = 2021) {
    auto rs = db::Connection(MMain::ConexionEmpresas)
                  .query("SELECT Ser_Centro FROM Series WHERE Emp = ? AND Ser_Serie = ? AND Ejer = ?", {emp, serie, ejer});
    return rs->value(0).toInt();
  }
};

TEST_F(ConfTraspasoTest, FourLayoutsWithTheirFramesAndDefaults) {
  const struct {
    int empresa;
    QStringList marcos;
    const char* lblEmp;
    const char* campo;    // an account field of the layout
    const char* defecto;  // its default at level 8 (10 for the estimation program)
  } casos[] = {
      {1, {"fraCon", "Fra1", "Fra2"}, "Código Empresa de Contabilidad.", "txtCtaIvaC", "4770000?"},
      {2, {"fraProv"}, "Código Empresa de Contabilidad.", "txtCtaRetP", "47510000"},
      {3, {"fraBrelt", "Fra1", "Fra2"}, "Código Empresa de Estimación..", "txtCtaVtasO", "7000000000"},
      {4, {"fraProvO"}, "Código Empresa de Contabilidad.", "txtCtaGastosO", "6000000000"},
  };
  const QStringList todos = {"fraCon", "Fra1", "Fra2", "fraBrelt", "fraProv", "fraProvO"};
  for (const auto& c : casos) {
    ScriptedMessages m;
    frmConfTraspasoVentana w(c.empresa);
    seams(w.Logica());
    w.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m.asked().empty()) << c.empresa << ": " << m.last().text.toStdString();
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Configuración Datos Contables"));
    for (const QString& f : todos)
      EXPECT_EQ(w.findChild<QGroupBox*>(f)->isVisible(), c.marcos.contains(f)) << c.empresa << " " << f.toStdString();
    EXPECT_EQ(w.findChild<QLabel*>("lblEmp")->text(), QString::fromUtf8(c.lblEmp)) << c.empresa;
    // The first activation checks the company and fills the empty accounts.
    EXPECT_EQ(w.Campo(c.campo)->text(), c.defecto) << c.empresa;
    EXPECT_EQ(w.Campo("txtEmp")->text(), "7");
    EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() +
                              QString("/posting_frmConfTraspaso_%1.png").arg(c.empresa)));
  }
}

TEST_F(ConfTraspasoTest, AccountFormattingAndACanaryCompany) {
  MMain::EmpresaIgic = true;
  auto l = abre(1);
  l.ValidaDatos(1, false);
  EXPECT_EQ(l.t("txtCtaIvaC"), "4777000?");
  EXPECT_EQ(l.t("txtCtaCobro"), "57000000");
  EXPECT_EQ(l.t("lblNivel"), "NIVEL CONTABLE: 8");
  EXPECT_EQ(l.t("txtCen"), "001");  // no centres
  EXPECT_TRUE(l.Ocultos.contains("cmdCentros"));
}

TEST_F(ConfTraspasoTest, ChecksAndTheirMessages) {
  const struct {
    int empresa;
    const char* campo;
    const char* valor;
    int numero;
    bool pasa;
    const char* mensaje;  // the last message; "" none
    const char* filtro;   // the picker's filter; "" not opened
  } casos[] = {
      {1, "txtCtaIvaC", "477?0000", 5, false, " Sólo se permite el [?] en la ultima posición", ""},
      {1, "txtCtaIvaC", "", 5, false, "Debe cubrir la cuenta.", "Left(May_cuenta,3)='477'"},
      {1, "txtCtaRetC", "", 6, false, "Debe cubrir la cuenta.", "Left(May_cuenta,3)='473'"},
      {1, "txtCtaVtasC", "", 7, false, "Debe cubrir la cuenta.", "Left(May_cuenta,1)='7'"},
      {1, "txtCtaTasas", "44?", 8, true, "", ""},
      {1, "txtCtaCobro", "", 9, false, "Debe cubrir la cuenta.",
       "Left(May_cuenta,3)='570' or Left(May_cuenta,3)='572'"},
      {2, "txtCtaIvaP", "", 11, false, "Debe cubrir la cuenta.", "Left(May_cuenta,3)='472'"},
      {2, "txtCtaGastos", "", 12, false, "Debe cubrir la cuenta.", "Left(May_cuenta,3)='600'"},
      {2, "txtCtaRetP", "", 13, false, "Debe cubrir la cuenta.", "Left(May_cuenta,4)='4751'"},
      {2, "txtClRet", "", 14, false, "Debe cubrir la clave de retención.", ""},
      {2, "txtClRet", "P", 14, true, "", ""},
      {3, "txtCtaVtasO", "", 18, false, "Debe cubrir la cuenta.",
       "(left(may_cuenta,3) ='700' or left(may_cuenta,3) ='720' or left(may_cuenta,3) ='740' or "
       "left(may_cuenta,3) ='750' or left(may_cuenta,3) ='752' or left(may_cuenta,3) ='754') "},
      {3, "txtCtaCobroO", "", 20, false, "Debe cubrir la cuenta.",
       "Left(May_cuenta,3)='570' or Left(May_cuenta,3)='572'"},
      {4, "txtClRetO", "", 14, false, "Debe cubrir la clave de retención.", ""},
  };
  for (const auto& c : casos) {
    auto l = abre(c.empresa);
    cuentas = {"47300000", "70000000", "57200000", "6000000000", "5700000000"};
    filtros.clear();
    l.pon(c.campo, QString::fromUtf8(c.valor));
    ScriptedMessages m;
    m.allowUnscripted();
    EXPECT_EQ(l.ValidaDatos(c.numero, false), c.pasa) << c.campo << " " << c.valor;
    const std::string donde = std::string(c.campo) + " '" + c.valor + "'";
    if (*c.mensaje) {
      ASSERT_FALSE(m.asked().empty()) << donde;
      EXPECT_EQ(m.last().text, QString::fromUtf8(c.mensaje)) << donde;
    } else {
      EXPECT_TRUE(m.asked().empty()) << donde << ": " << m.last().text.toStdString();
    }
    EXPECT_EQ(filtros, *c.filtro ? QStringList{QString::fromUtf8(c.filtro)} : QStringList{}) << donde;
    if (!c.pasa) {
      EXPECT_EQ(l.Foco, c.campo) << donde;
    }
  }

  // Sub-key with keys G and H; titles of the outlays.
  auto p = abre(2);
  ScriptedMessages m;
  m.allowUnscripted();
  p.pon("txtClRet", "G");
  p.pon("txtSubCla", "05");
  EXPECT_FALSE(p.ValidaDatos(15, false));
  EXPECT_EQ(m.last().text, QString::fromUtf8("Debe cubrir la Sub Clave de retención."));
  p.pon("txtSubCla", "02");
  EXPECT_TRUE(p.ValidaDatos(15, false));
  p.pon("txtSupliP", "S");
  EXPECT_FALSE(p.ValidaDatos(17, false));
  EXPECT_EQ(m.last().text, QString::fromUtf8("Debe cubrir el título de los apuntes de suplidos."));
  EXPECT_EQ(p.Foco, "txtDesSupliP");

  // A missing accounting database; a picker that gives an account.
  auto v = abre(1);
  v.pon("txtEmp", "99");
  EXPECT_FALSE(v.ValidaDatos(1, false));
  EXPECT_EQ(m.last().text, "No existe la base de datos de la empresa: 99");
  respuestaPicker = "47300010";
  v.pon("txtCtaRetC", "");
  cuentas = {"47300010"};
  EXPECT_TRUE(v.ValidaDatos(6, false));
  EXPECT_EQ(v.t("txtCtaRetC"), "47300010");
}

TEST_F(ConfTraspasoTest, MissingAccountsWarningWithBothSuffixLists) {
  ScriptedMessages m;
  m.allowUnscripted();
  auto l = abre(1);
  cuentas = {"47700021", "47700007"};
  EXPECT_TRUE(l.CompruebaCuentasCreadas("4770000?", "N"));
  EXPECT_EQ(m.last().text, "Cuentas sin Crear: 47700000 ; 47700004 ; 47700016 ; 47700008 ; 47700018 ; ");
  EXPECT_TRUE(l.CompruebaCuentasCreadas("4720000?", "S"));
  EXPECT_EQ(m.last().text, "Cuentas sin Crear: 47200000 ; 47200004 ; 47200075 ; 47200009 ; 47200085 ; 47200010 ; "
                           "47200018 ; ");
  m.clear();
  cuentas = {"57200000"};
  EXPECT_TRUE(l.CompruebaCuentasCreadas("5720000000", "N"));  // cut to the level, found
  EXPECT_TRUE(m.asked().empty());

  // The input VAT suffix of the expense invoices: picker into the hidden box.
  l.pon("txtCtrFacGas", "S");
  l.Cambia("txtCtrFacGas");
  l.pon("txtCtaIVASop", "");
  respuestaPicker = "47200010";
  cuentas.clear();
  EXPECT_TRUE(l.ValidaDatos(19, false));
  EXPECT_EQ(l.t("txtCtaIVASop"), "10");
  EXPECT_EQ(m.asked()[0].text, "Debe cubrir la cuenta de IVA Soportado.");
  EXPECT_EQ(m.last().text, "Cuentas sin Crear: 47200010 ; ");
  l.pon("txtCtaIVASop", "7");
  EXPECT_TRUE(l.ValidaDatos(19, false));
  EXPECT_EQ(m.last().text, "Cuentas sin Crear: 47200007 ; ");
}

TEST_F(ConfTraspasoTest, SeriesWithoutCentreStopTheSave) {
  ScriptedMessages m;
  m.allowUnscripted();
  auto l = abre(5);
  cuentas = {"47300000", "70000000", "57000000", "44000000"};
  l.ValidaDatos(1, false);
  EXPECT_FALSE(l.Ocultos.contains("cmdCentros"));
  EXPECT_TRUE(l.Ocultos.contains("txtCen"));
  m.clear();
  EXPECT_FALSE(l.Grabar());
  EXPECT_EQ(m.asked()[0].text, "Las Series: 01, 02, \r\nNo tienen configurado el Centro ");
  EXPECT_EQ(fila(5)[frmConfTraspasoLogica::TCtaVtas], "<null>");
  EXPECT_EQ(recargas, 0);
}

TEST_F(ConfTraspasoTest, SaveClearAndTheSeriesCentres) {
  ScriptedMessages m;
  m.allowUnscripted();
  cuentas = {"47300000", "70000000", "57000000", "44000000", "47700000", "47700004", "47700007",
             "47700016", "47700008", "47700018", "47700021", "47200021"};
  auto l = abre(1);
  l.ValidaDatos(1, false);
  l.pon("txtTraCon", "S");
  l.Cambia("txtTraCon");
  l.pon("txtDesVtas", "S");
  l.pon("txtDesTasas", "N");
  l.pon("txtCtrFacGas", "S");
  l.Cambia("txtCtrFacGas");
  l.pon("txtAnotaFacGas", "S");
  l.pon("txtSupliC", "S");
  l.pon("txtDesSupliC", "SUPLIDOS");
  ASSERT_TRUE(l.Grabar());
  EXPECT_TRUE(m.asked().empty()) << m.last().text.toStdString();
  // Only what changed is written: a box left empty over a column never filled leaves it null.
  EXPECT_EQ(fila(1), QStringList({"N", "C", "7", "S", "001", "4770000?", "47300000", "70000000", "44000000", "<null>",
                                  "57000000", "<null>", "<null>", "S", "N", "S", "SUPLIDOS", "S", "S", "21"}));
  EXPECT_EQ(recargas, 1);
  EXPECT_EQ(centro(1, "01"), 4);

  // Switching the program clears the series' centres only when saving.
  auto o = abre(3);
  o.CambiaAplicacion("C");
  EXPECT_EQ(o.t("txtEmp"), "");
  EXPECT_EQ(centro(3, "01"), 4);
  o.pon("txtEmp", "7");
  o.ValidaDatos(1, false);  // Enter on the company: the defaults
  ASSERT_TRUE(o.Grabar()) << m.last().text.toStdString();
  EXPECT_EQ(centro(3, "01"), 0);
  EXPECT_EQ(centro(3, "01", 2020), 4);
  EXPECT_EQ(fila(3)[frmConfTraspasoLogica::TApli], "C");
  // To the estimation program: no series has an activity yet, the save waits
  // for them; the series set-up clears the old centres before it opens.
  auto e = abre(1);
  e.CambiaAplicacion("O");
  e.pon("txtEmp", "7");
  m.clear();
  EXPECT_FALSE(e.Grabar());
  EXPECT_EQ(m.asked()[0].text, "Las Series: 01, \r\nNo tienen configurado la actividad ");
  EXPECT_EQ(centro(1, "01"), 4);
  e.PreparaCentros();
  EXPECT_EQ(centro(1, "01"), 0);

  // Supplier mode: the break-down of expenses saved as "N", the
  // expense-invoice options as the supplier mode leaves them.
  auto p = abre(2);
  p.ValidaDatos(1, false);
  p.pon("txtClRet", "P");
  ASSERT_TRUE(p.Grabar()) << m.last().text.toStdString();
  const QStringList g = fila(2);
  EXPECT_EQ(g[frmConfTraspasoLogica::TDesVtas], "N");
  EXPECT_EQ(g[frmConfTraspasoLogica::TCtaGtos], "60000000");
  EXPECT_EQ(g[frmConfTraspasoLogica::CtrFacGas], "N");
  EXPECT_EQ(g[frmConfTraspasoLogica::TraCon], "");

  // "Borrar": an empty set-up at once; the program and the supplier mode stay.
  auto b = abre(2);
  b.BorraConfiguracion();
  EXPECT_EQ(fila(2), QStringList({"S", "C", "0", "", "", "", "", "<null>", "<null>", "", "", "", "<null>", "",
                                  "<null>", "<null>", "<null>", "", "", "<null>"}));

  // A company removed from another workstation meanwhile is not reported as saved.
  auto x = abre(1);
  x.ValidaDatos(1, false);
  db::Connection(MMain::ConexionEmpresas).execute("DELETE FROM Empresas WHERE Emp_cod = 1");
  const int antes = recargas;
  EXPECT_FALSE(x.Grabar());
  EXPECT_EQ(m.last().text, "La empresa 1 ya no existe: no se ha grabado la configuración.");
  EXPECT_EQ(recargas, antes);
}

TEST_F(ConfTraspasoTest, AClearOverACompanyChangedMeanwhileIsRefusedAndTheBoxesStay) {
  ScriptedMessages m;
  m.allowUnscripted();
  auto l = abre(4);
  EXPECT_EQ(l.t("txtEmp"), "7");
  db::Connection(MMain::ConexionEmpresas).execute("UPDATE Empresas SET EMP_EmpCon = 8 WHERE Emp_cod = 4");
  EXPECT_FALSE(l.BorraConfiguracion());
  EXPECT_TRUE(m.last().text.startsWith("La empresa 4 ha sido modificado por otro usuario")) << m.last().text.toStdString();
  EXPECT_EQ(l.t("txtEmp"), "7");
  EXPECT_EQ(fila(4)[frmConfTraspasoLogica::EmpCon], "8");
  EXPECT_EQ(fila(4)[frmConfTraspasoLogica::TApli], "O");
}

TEST_F(ConfTraspasoTest, ALevelBelowFiveDoesNotCrash) {
  ScriptedMessages m;
  m.allowUnscripted();
  auto l = abre(6);
  EXPECT_EQ(l.Nivel, 3);
  l.ValidaDatos(1, false);
  EXPECT_EQ(l.t("txtCtaRetC"), "47300");
  l.CompruebaCuentasCreadas("477?", "N");
  l.pon("txtCtrFacGas", "S");
  l.Cambia("txtCtrFacGas");
  l.pon("txtCtaIVASop", "21");
  EXPECT_TRUE(l.ValidaDatos(19, false));
  frmConfTraspasoVentana w(6);
  seams(w.Logica());
  w.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(w.Campo("txtCtaRetC")->maxLength(), 3);
}

TEST_F(ConfTraspasoTest, WindowSavesAndClears) {
  ScriptedMessages m;
  m.allowUnscripted();
  cuentas = {"47300000", "70000000", "57000000", "44000000"};
  {
    frmConfTraspasoVentana w(1);
    seams(w.Logica());
    w.show();
    QCoreApplication::processEvents();
    w.Campo("txtCtaCobro")->setText("572.1");
    w.Grabar();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(fila(1)[frmConfTraspasoLogica::TCtaCobro], "57200001");
  }
  frmConfTraspasoVentana w(1);
  seams(w.Logica());
  w.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(w.Campo("txtCtaCobro")->text(), "57200001");
  w.Borrar();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(fila(1)[frmConfTraspasoLogica::EmpCon], "0");
}

}  // namespace

TEST_F(ConfTraspasoTest, ARefusalNamesTheColumnByTheCaptionItsBoxHasInTheLayoutShown) {
  // The same column (the collection or payment account) in two layouts under
  // two captions; every layout names each of the twenty columns by a caption.
  db::Connection(MMain::ConexionEmpresas)
      .execute("UPDATE Empresas SET Emp_TCtaCobro = '57000000', Emp_TCtaVtas = '70000000', Emp_TSubClRet = '01'");
  const struct {
    int empresa;
    const char* columna;
    const char* caja;  // the box that shows it here
  } casos[] = {
      {1, "Emp_TCtaCobro", "txtCtaCobro"},
      {2, "Emp_TCtaCobro", "txtCtaPago"},
      {3, "Emp_TCtaVtas", "txtCtaVtasO"},
      {3, "EMP_EmpCon", "txtEmp"},
      {4, "Emp_TSubClRet", "txtSubClaO"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.empresa) + " " + c.columna);
    ScriptedMessages m;
    m.allowUnscripted();
    frmConfTraspasoVentana w(c.empresa);
    seams(w.Logica());
    const QString titulo = Mutilidades::EtiquetaDe(w.findChild<QLineEdit*>(c.caja));
    ASSERT_FALSE(titulo.isEmpty());
    for (const QString& columna : frmConfTraspaso::Columnas())
      EXPECT_NE(db::captionsOf({columna}, w.Logica().Titulos()).value(0), columna) << columna.toStdString();
    db::Connection(MMain::ConexionEmpresas)
        .execute(QString("UPDATE Empresas SET %1 = '9' WHERE Emp_cod = ?").arg(c.columna), {c.empresa});
    EXPECT_FALSE(w.Logica().BorraConfiguracion());
    EXPECT_EQ(m.last().text, db::textoModificadoPorOtro("La empresa " + QString::number(c.empresa), {titulo}));
  }
}
