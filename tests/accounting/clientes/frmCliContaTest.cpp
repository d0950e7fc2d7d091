// The transfer of clients to the ledger of an accounting company: the request
// panel, the review of every client (messages, new accounts with the
// supplementary one, the question before updating), the one-client window in
// its two stages, a supplier read from its own table, and a failure that
// leaves no bare account.
#include "accounting/clientes/frmCliConta.h"
#include "accounting/clientes/frmCliContaLogica.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "support/ScriptedMessages.h"
#include "support/Scripts.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testing_support::ScriptedMessages;

namespace {

class CliContaTest : public ::testing::Test {
 protected:
  testing_support::TestServer servidor;
  ScriptedMessages mensajes;
  QTemporaryDir dir;
  std::unique_ptr<db::Connection> emp, conta;
  std::int32_t empresaConta = 0;
  QString gestion;

  void SetUp() override {
    MMain::NomServidor = servidor.source();
    MMain::CodEmpresa = 1;
    empresaConta = MMain::EmpresaConta;
    gestion = MMain::GestionProveedores;
    MMain::EmpresaConta = 0;
    MMain::GestionProveedores = "N";
    for (const char* c : {"Rakoval", "empresas", "TnEmp1", "TnCon1"}) servidor.createCatalog(c);
    {
      db::Connection r(servidor.connectionString("Rakoval"));
      testing_support::ejecutaScript(r, "data/catalogs/rakoval.sql");
      r.execute("INSERT INTO EmpConta (emp_cod, Apli, emp_niv_08) VALUES (1, 'C', 8)");
      r.execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_Raz, dir_pais) VALUES "
                "('11111111H', 0, 'GARCIA', 'LOPEZ', 'ANA', '', 'ES'), ('22222222J', 0, 'PEREZ', 'DIAZ', 'LUIS', '', 'PT'), "
                "('33333333P', 0, '', '', '', 'TALLERES SL', 'ES'), ('44444444A', 0, 'SIN', 'CUENTA', 'NADIE', '', 'ES'), "
                "('55555555K', 0, 'CORTA', 'CUENTA', 'UNO', '', 'ES')");
    }
    MMain::ConexionEmpresas = servidor.connectionString("empresas");
    MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
    testing_support::ejecutaScript(MMain::ConexionPrincipal(), "data/catalogs/empresas.sql");
    MMain::ConexionPrincipal().execute(
        "INSERT INTO BancosE (emp_cod, emp_numban, emp_ctactbl) VALUES (1, 1, '57200009')");
    MMain::ConexionEmpresa = servidor.connectionString("TnEmp1");
    emp = std::make_unique<db::Connection>(MMain::ConexionEmpresa);
    testing_support::ejecutaScript(*emp, "data/scripsF/TablasEmpFac.sql");
    MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
    emp->execute("INSERT INTO Clientes (cli_cod, Cli_Nom, Cli_Nif, Cli_NDirCli, Cli_ccta, Cli_ban, Cli_cta, Iban, "
                 "Cli_rec, Cli_Ret, Cli_pago, Cli_bemp) VALUES "
                 "(1, 'ANA', '11111111H', 0, '43000001', '2100', '0001112223', 'ES7621000001112223', 'N', 15, 10, 1), "
                 "(2, 'LUIS', '22222222J', 0, '43000002', 'CAJA', '', '', 'N', 0, 40, 0), "
                 "(3, 'TALLERES', '33333333P', 0, '43000003', '', '', '', 'S', 0, 5, 0), "
                 "(4, 'NADIE', '44444444A', 0, '0', '', '', '', 'N', 0, 0, 0), "
                 "(5, 'CORTA', '55555555K', 0, '4300005', '', '', '', 'N', 0, 0, 0)");
    conta = std::make_unique<db::Connection>(servidor.connectionString("TnCon1"));
    testing_support::ejecutaScript(*conta, "data/catalogs/contabilidad.sql");
    conta->execute("INSERT INTO [Plan] (Plan_Cta) VALUES ('44000')");
    conta->execute("INSERT INTO FPagos (Fpa_cod, Fpa_des) VALUES (1, 'CONTADO')");
    // Client 3 is already in the ledger, under another title.
    conta->execute("INSERT INTO Mayor (may_cuenta, may_titulo, may_nif, May_Banco, may_cobro) VALUES "
                   "('43000003', 'TALLERES ANTIGUOS', '33333333P', '0049', '57000000')");
  }
  void TearDown() override {
    emp.reset();
    conta.reset();
    MMain::ConexionBDEmpresa().close();
    MMain::ConexionPrincipal().close();
    db::clearPool();
    MMain::ConexionEmpresa.clear();
    MMain::ConexionEmpresas.clear();
    MMain::ConexionContaEmisor.clear();
    MMain::EmpresaConta = empresaConta;
    MMain::GestionProveedores = gestion;
    MMain::CodEmpresa = 0;
  }
  void seams(frmCliContaLogica& l) {
    l.Ini = dir.filePath("Zerorivu.ini");
    l.EligeEmpresa = [](const QString& t, const QString&, std::uint8_t& nivel) {
      nivel = 8;
      return t.trimmed() == "1" ? QString("1") : QString();
    };
    l.EligeFPago = [](const QString& t, const QString&) { return t.trimmed() == "1" ? QString("1") : QString(); };
  }
  QVariant mayor(const QString& col, const QString& cuenta) {
    auto rs = conta->query("SELECT " + col + " FROM Mayor WHERE may_cuenta = ?", {cuenta});
    return rs->eof() ? QVariant() : rs->value(0);
  }
  long long cuentas() { return conta->query("SELECT COUNT(*) FROM Mayor")->value(0).toLongLong(); }
};

TEST_F(CliContaTest, TheRequestPanelUnlocksInOrder) {
  frmCliContaLogica l;
  seams(l);
  l.Carga();
  EXPECT_EQ(l.t("caption"), "Crear Cliente en Contabilidad");
  EXPECT_TRUE(l.Deshabilitados.contains("txtFPago"));
  EXPECT_TRUE(l.Ocultos.contains("txtCtaTasas"));
  Ficini::GrabarValorIni("Emp1", "EmpCon", "1", l.Ini);
  Ficini::GrabarValorIni("Emp1", "FPagoCon", "1", l.Ini);
  l.Activa();
  EXPECT_FALSE(l.Cerrar);
  EXPECT_EQ(l.t("txtEmp"), "1");
  EXPECT_EQ(l.t("txtFPago"), "1");
  EXPECT_EQ(l.Nivel, 8);
  EXPECT_FALSE(l.Deshabilitados.contains("chkExclu"));
  EXPECT_TRUE(MMain::ConexionContaEmisor.contains("TNCON1"));
  // The root of the supplementary account: length and chart.
  struct Caso {
    const char* raiz;
    const char* mensaje;
  };
  const Caso casos[] = {{"4400", "La longitud de la cuenta debe ser 5."},
                        {"440000", "La longitud de la cuenta debe ser 5."},
                        {"44100", "La cuenta 44100 no existe en el plan. \r\n Debe crear la cuenta en el plan antes de traspasar."}};
  for (const Caso& c : casos) {
    l.pon("txtCtaTasas", c.raiz);
    mensajes.button(seam::Ok);
    EXPECT_FALSE(l.Enter("txtCtaTasas")) << c.raiz;
    EXPECT_EQ(mensajes.last().text, c.mensaje);
  }
  // A company without its database.
  l.EligeEmpresa = [](const QString&, const QString&, std::uint8_t& n) {
    n = 8;
    return QString("9");
  };
  mensajes.button(seam::Ok);
  EXPECT_FALSE(l.Enter("txtEmp"));
  EXPECT_EQ(mensajes.last().text, QString::fromUtf8("No Existe la Empresa en Contabilidad o bien no existe el diario en "
                                                    "el año 2021."));
  EXPECT_TRUE(MMain::ConexionContaEmisor.isEmpty());
  // Without the shared register the first activation closes silently.
  frmCliContaLogica m;
  seams(m);
  m.ExisteCatalogo = [](const QString&) { return false; };
  m.Carga();
  m.Activa();
  EXPECT_TRUE(m.Cerrar);
}

TEST_F(CliContaTest, TheReviewCreatesAsksAndUpdates) {
  frmCliContaLogica l;
  seams(l);
  l.Carga();
  l.Activa();
  l.pon("txtEmp", "1");
  l.pon("txtFPago", "1");
  l.chkExclu = false;
  l.ClickCtaSup(true);
  // Client 4 has no account, client 5 another length; client 3 differs in title: Actualizar.
  mensajes.button(seam::Ok).button(1).button(seam::Ok).button(seam::Ok);
  l.Traspasar();
  EXPECT_FALSE(l.Cerrar) << mensajes.last().text.toStdString();
  std::vector<QString> textos;
  for (const auto& r : mensajes.asked()) textos.push_back(r.text.section("\r\n", 0, 0));
  EXPECT_EQ(textos, std::vector<QString>({"El Cliente 3 ya existe en contablidad.",
                                          "El cliente 4 no tiene cuenta contable.",
                                          QString::fromUtf8("El código contable del cliente 5 tiene distinto nivel que la "
                                                            "Contabilidad.")}));
  // New accounts with their bank data, collection account and payment day.
  EXPECT_EQ(mayor("may_titulo", "43000001").toString(), "GARCIA LOPEZ ANA");
  EXPECT_EQ(mayor("May_Banco", "43000001").toString(), "2100");
  EXPECT_EQ(mayor("may_cobro", "43000001").toString(), "57200009");
  EXPECT_EQ(mayor("May_DiaP", "43000001").toInt(), 10);
  EXPECT_EQ(mayor("May_347", "43000001").toString(), "S");
  EXPECT_EQ(mayor("may_pais", "43000002").toString(), "PT");
  EXPECT_EQ(mayor("may_cobro", "43000002").toString(), "57000000");
  EXPECT_TRUE(mayor("May_DiaP", "43000002").isNull() || mayor("May_DiaP", "43000002").toInt() == 0);
  // The supplementary accounts: root and the client's digits after the fifth.
  EXPECT_EQ(mayor("may_titulo", "44000001").toString(), "GARCIA LOPEZ ANA");
  EXPECT_EQ(mayor("may_titulo", "44000003").toString(), "TALLERES SL");
  // Actualizar rewrote the title but not the bank data.
  EXPECT_EQ(mayor("may_titulo", "43000003").toString(), "TALLERES SL");
  EXPECT_EQ(mayor("May_Banco", "43000003").toString(), "0049");
  EXPECT_EQ(mayor("may_cobro", "43000003").toString(), "57000000");
  EXPECT_EQ(Ficini::LeerValorIni("Emp1", "FPagoCon", l.Ini), "1");
  // A second run, without the clients that have no account, asks again only
  // for the account whose title differs from the client's name (a company's
  // title is its company name), and Cancelar writes nothing.
  mensajes.clear();
  l.chkExclu = true;
  const auto antes = cuentas();
  mensajes.button(2).button(seam::Ok);
  l.Traspasar();
  ASSERT_EQ(mensajes.asked().size(), 2u);
  EXPECT_TRUE(mensajes.asked()[0].text.startsWith("El Cliente 3 ya existe"));
  EXPECT_TRUE(mensajes.asked()[1].text.contains("cliente 5"));
  EXPECT_EQ(cuentas(), antes);
}

TEST_F(CliContaTest, AFailedAccountLeavesNoBareRow) {
  frmCliContaLogica l;
  seams(l);
  l.Carga();
  l.Activa();
  l.pon("txtEmp", "1");
  l.pon("txtFPago", "1");
  // The ledger refuses the update that fills a new row.
  if (servidor.isPostgres())
    conta->execute("ALTER TABLE Mayor ADD CONSTRAINT sin_titulo CHECK (may_titulo IS NULL OR may_titulo <> 'GARCIA LOPEZ ANA')");
  else {
    conta->execute("CREATE TRIGGER sin_titulo BEFORE UPDATE ON Mayor WHEN NEW.may_titulo = 'GARCIA LOPEZ ANA' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  }
  mensajes.allowUnscripted();
  l.Traspasar();
  EXPECT_TRUE(l.Cerrar);
  EXPECT_TRUE(mayor("may_cuenta", "43000001").isNull());
  EXPECT_EQ(cuentas(), 1);
}

TEST_F(CliContaTest, OneClientInTwoStages) {
  {
    // A new account: written at once, then the closing message.
    frmCliContaLogica l;
    seams(l);
    l.UnCliente = true;
    l.Clicod = "1";
    l.Tag = "43000001";
    l.Carga();
    EXPECT_TRUE(l.Ocultos.contains("FraCli"));
    l.Activa();
    l.pon("txtEmp", "1");
    l.pon("txtFPago", "1");
    mensajes.button(seam::Ok);
    l.CrearCuenta();
    EXPECT_EQ(mensajes.last().text, " Cliente Creado/Modificado correctamente");
    EXPECT_TRUE(l.Cerrar);
    EXPECT_EQ(mayor("May_Banco", "43000001").toString(), "2100");
  }
  {
    // The account typed on the card of another length.
    frmCliContaLogica l;
    seams(l);
    l.UnCliente = true;
    l.Clicod = "3";
    l.Tag = "4300003";
    l.Carga();
    l.Activa();
    l.pon("txtEmp", "1");
    l.pon("txtFPago", "1");
    mensajes.button(seam::Ok);
    l.CrearCuenta();
    EXPECT_EQ(mensajes.last().text, "El Código contable del cliente tiene distinto Nivel que la empresa.\r\nImposible "
                                    "realizar el Traspaso del Cliente.\r\nNivel de la empresa de contabilidad: 8");
    EXPECT_FALSE(l.Cerrar);
    // An existing account: the account panel, nothing written until "Continuar".
    l.Tag = "43000003";
    l.CrearCuenta();
    EXPECT_TRUE(l.Ocultos.contains("FraRut"));
    EXPECT_FALSE(l.Ocultos.contains("FraCli"));
    EXPECT_EQ(l.t("Txtnom"), "TALLERES ANTIGUOS");
    EXPECT_EQ(mayor("may_titulo", "43000003").toString(), "TALLERES ANTIGUOS");
    l.ChkModBan = true;
    mensajes.button(seam::Ok);
    l.ActualizarCuenta();
    EXPECT_TRUE(l.Cerrar);
    EXPECT_EQ(mayor("may_titulo", "43000003").toString(), "TALLERES SL");
    // With the bank data asked for, the collection account is rewritten (no bank: cash).
    EXPECT_EQ(mayor("may_cobro", "43000003").toString(), "57000000");
    EXPECT_EQ(mayor("May_Banco", "43000003").toString(), "0049");
  }
}

TEST_F(CliContaTest, TheSupplierCardReadsTheSupplierTable) {
  emp->execute("INSERT INTO Proveedo (Cli_cod, Cli_Nom, Cli_Nif, Cli_NDirCli, Cli_ccta, Cli_ban, Cli_rec, Cli_Ret, "
               "Cli_pago, Cli_bemp) VALUES (1, 'PROVEEDOR', '22222222J', 0, '40000001', '', 'N', 0, 0, 0)");
  MMain::GestionProveedores = "S";
  frmCliContaLogica l;
  seams(l);
  l.UnCliente = true;
  l.DesdeProveedores = true;
  l.Clicod = "1";
  l.Tag = "40000001";
  l.Carga();
  EXPECT_EQ(l.t("caption"), "Crear Proveedor en Contabilidad");
  EXPECT_EQ(l.t("Label3"), "El Proveedor ya existe en contablidad.");
  EXPECT_TRUE(l.Deshabilitados.contains("chkCtaSup"));
  l.Activa();
  l.pon("txtEmp", "1");
  l.pon("txtFPago", "1");
  mensajes.button(seam::Ok);
  l.CrearCuenta();
  EXPECT_EQ(mayor("may_titulo", "40000001").toString(), "PEREZ DIAZ LUIS");
  EXPECT_TRUE(mayor("may_cuenta", "43000001").isNull());  // not client 1's row
}

TEST_F(CliContaTest, TheWindowsOffscreen) {
  mensajes.allowUnscripted();
  Ficini::GrabarValorIni("Emp1", "EmpCon", "1", dir.filePath("Zerorivu.ini"));
  {
    frmCliConta w;
    seams(w.Logica());
    w.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Campo("txtEmp")->text(), "1");
    EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + "/clientes_frmCliConta.png"));
  }
  Frmctacon w;
  seams(w.Logica());
  w.Logica().Clicod = "3";
  w.Logica().Tag = "43000003";
  w.show();
  QCoreApplication::processEvents();
  w.Campo("txtFPago")->setText("1");
  w.Aceptar();
  EXPECT_TRUE(w.findChild<QWidget*>("FraCli")->isVisible());
  EXPECT_EQ(w.Campo("txtCcta")->text(), "43000003");
  EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + "/clientes_Frmctacon.png"));
}

}  // namespace
