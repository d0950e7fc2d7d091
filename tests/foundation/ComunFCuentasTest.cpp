#include "foundation/ComunFCuentas.h"
#include "OficinaPrueba.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

using testing_support::ScriptedMessages;

namespace {

TEST(CompruebaCuenta, ExpandsThePointShorthandWithinTheDigits) {
  struct Caso {
    const char* cuenta;
    int digitos;
    const char* resultado;
  };
  const Caso casos[] = {
      {"43.5", 8, "43000005"},      {"4300.12", 8, "43000012"},  {"430000015", 8, "43000001"},
      {"572", 8, "572"},            {"43,5", 8, "43000005"},     {"4.3,5", 8, "40000305"},
      {"43.", 8, "43000000"},       {"4300000.1", 8, "43000001"}, {"43000000.1", 8, "43000000"},
      {"57.2", 10, "5700000002"},   {"0", 8, "0"},               {"", 8, ""},
      {"0430", 0, "0430"},          {"43.5", 0, "43.5"},
  };
  for (const Caso& c : casos) {
    ScriptedMessages script;
    QString cuenta = c.cuenta;
    EXPECT_EQ(ComunF::CompruebaCuenta(cuenta, std::uint8_t(c.digitos)), c.resultado) << c.cuenta;
    EXPECT_EQ(cuenta, c.resultado) << c.cuenta;
    EXPECT_TRUE(script.asked().empty()) << c.cuenta;
  }
}

TEST(CompruebaCuenta, ACodeBelowOneIsOutOfRange) {
  for (const char* a : {"0430", ".5", " 43", ",5"}) {
    ScriptedMessages script;
    script.button(seam::Ok);
    QString cuenta = a;
    EXPECT_EQ(ComunF::CompruebaCuenta(cuenta, 8), "") << a;
    EXPECT_EQ(cuenta, a);
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.last().text, "La cuenta está fuera de Rango");
  }
}

// A client's ledger account in an accounting database, with the company bank
// that collects from it in "empresas" and its holder in the address register.
class TraspasaCuentaTest : public testing_support::OficinaPrueba {
 protected:
  void SetUp() override {
    OficinaPrueba::SetUp();
    empresas();
    principal();
    rakoval();
    conta = creaCatalogo("TnCon1", "data/catalogs/contabilidad.sql");
    db::Connection e(MMain::ConexionEmpresas);
    e.execute("INSERT INTO BancosE (emp_cod, emp_numban, emp_ctactbl) VALUES (1, 2, '5720002'), "
              "(1, 3, '57200000002'), (2, 3, '57299999999')");
    db::Connection r(MMain::ConexionRakoval);
    r.execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, dir_pais) VALUES ('B12345678', 1, 'PT'), ('B12345678', 2, NULL)");
  }

  // The client record as a caller's SELECT gives it.
  static db::Recordset cliente(const QVariant& banco, const QVariant& bancoEmpresa, const QVariant& pago,
                               const QVariant& tipoIva = QVariant()) {
    std::vector<db::Column> columnas;
    for (const char* n : {"Cli_cod", "Cli_Nom", "NomCli", "dir_Raz", "Cli_Nif", "Cli_NDirCli", "Cli_bemp", "Cli_ban",
                          "Cli_cta", "Iban", "Bic", "Cli_rec", "Cli_Ret", "Cli_pago", "Cli_TIVA"}) {
      db::Column c;
      c.name = n;
      columnas.push_back(c);
    }
    return db::Recordset::fromRows(columnas,
                         {{12, "PEREZ O'HARA, ANA", "PEREZ O'HARA, ANA", "", " B12345678 ", 1, bancoEmpresa, banco,
                           "001234567890", "ES7620770024003102575766", "CAHMESMMXXX", "S", 7.5, pago, tipoIva}});
  }

  db::RecordsetPtr cuenta(const QString& codigo) {
    return db::Connection(conta).query("SELECT * FROM Mayor WHERE may_cuenta = ?", {codigo});
  }

  QString conta;
};

TEST_F(TraspasaCuentaTest, CreatesTheAccountFromTheClientAndTheRegister) {
  db::Recordset c = cliente("20770024", 2, 5);
  ASSERT_TRUE(ComunF::TraspasaCuentaCliente(true, c, "43000001", conta, conta, "CON", "S", 8, false, true));
  auto rs = cuenta("43000001");
  ASSERT_EQ(rs->recordCount(), 1);
  EXPECT_EQ(rs->value("may_fpago").toString(), "CON");
  EXPECT_EQ(rs->value("may_titulo").toString(), "PEREZ O'HARA, ANA");
  EXPECT_EQ(rs->value("may_nif").toString(), "B12345678");
  EXPECT_EQ(rs->value("NDir").toInt(), 1);
  EXPECT_EQ(rs->value("may_pais").toString(), "PT");
  EXPECT_EQ(rs->value("May_Banco").toString(), "20770024");
  EXPECT_EQ(rs->value("may_cta").toString(), "001234567890");
  EXPECT_EQ(rs->value("Iban").toString(), "ES7620770024003102575766");
  EXPECT_EQ(rs->value("Bic").toString(), "CAHMESMMXXX");
  EXPECT_EQ(rs->value("may_cobro").toString(), "57200000");  // bank account shorter than 8
  EXPECT_DOUBLE_EQ(rs->value("may_tiva").toDouble(), 21);
  EXPECT_EQ(rs->value("May_Rec").toString(), "S");
  EXPECT_DOUBLE_EQ(rs->value("May_TRet").toDouble(), 7.5);
  EXPECT_EQ(rs->value("May_347").toString(), "S");
  EXPECT_EQ(rs->value("May_DiaP").toInt(), 5);
}

TEST_F(TraspasaCuentaTest, CollectionAccountFromTheCompanyBank) {
  struct Caso {
    QVariant banco;
    QVariant bancoEmpresa;
    const char* cuenta;
    const char* cobro;
  };
  const Caso casos[] = {
      {"20770024", 2, "43000001", "57200000"},   // short ledger account, numeric bank: 572
      {"", 2, "43000002", "57000000"},           // not numeric: cash 570
      {QVariant(), QVariant(), "43000003", "57000000"},
      {"20770024", 3, "43000004", "57200002"},   // 11 characters fitted to 8
      {"20770024", 3, "4300000005", "5720000002"},
      {"20770024", 9, "43000006", "57200000"},   // no such bank
  };
  for (const Caso& k : casos) {
    db::Recordset c = cliente(k.banco, k.bancoEmpresa, 0);
    ASSERT_TRUE(ComunF::TraspasaCuentaCliente(true, c, k.cuenta, conta, conta, "CON", "N",
                                              std::uint8_t(QString(k.cuenta).size()), false, false));
    EXPECT_EQ(cuenta(k.cuenta)->value("may_cobro").toString(), k.cobro) << k.cuenta;
  }
  EXPECT_TRUE(cuenta("43000002")->isNull("May_Banco"));  // bank data only when the bank is numeric
}

TEST_F(TraspasaCuentaTest, RefreshKeepsWhatOnlyCreationWrites) {
  db::Connection(conta).execute(
      "INSERT INTO Mayor (may_cuenta, may_cobro, May_DiaP, May_Banco, may_tiva) VALUES ('43000001', '57000099', 9, "
      "'11112222', 10)");
  db::Recordset c = cliente("20770024", 2, 32);
  ASSERT_TRUE(ComunF::TraspasaCuentaCliente(false, c, "43000001", conta, conta, "TRF", "N", 8, false, false));
  auto rs = cuenta("43000001");
  EXPECT_EQ(rs->value("may_fpago").toString(), "TRF");
  EXPECT_EQ(rs->value("may_cobro").toString(), "57000099");
  EXPECT_EQ(rs->value("May_Banco").toString(), "11112222");
  EXPECT_EQ(rs->value("May_DiaP").toInt(), 9);
  EXPECT_DOUBLE_EQ(rs->value("may_tiva").toDouble(), 21);

  // Refresh with bank data: the collection account and the bank come again.
  ASSERT_TRUE(ComunF::TraspasaCuentaCliente(false, c, "43000001", conta, conta, "TRF", "N", 8, true, false));
  rs = cuenta("43000001");
  EXPECT_EQ(rs->value("may_cobro").toString(), "57200000");
  EXPECT_EQ(rs->value("May_Banco").toString(), "20770024");
  EXPECT_EQ(rs->value("May_DiaP").toInt(), 9);
}

TEST_F(TraspasaCuentaTest, PaymentDayOnlyWhenADayOfTheMonth) {
  for (const auto& [pago, cuentaCodigo] : {std::pair{32, "43000032"}, std::pair{0, "43000000"}, std::pair{31, "43000031"}}) {
    db::Recordset c = cliente("", 2, pago);
    ASSERT_TRUE(ComunF::TraspasaCuentaCliente(true, c, cuentaCodigo, conta, conta, "CON", "N", 8, false, false));
    auto rs = cuenta(cuentaCodigo);
    if (pago > 31)
      EXPECT_TRUE(rs->isNull("May_DiaP"));
    else
      EXPECT_EQ(rs->value("May_DiaP").toInt(), pago);
  }
}

TEST_F(TraspasaCuentaTest, FarmingRegimeAccountKeepsItsRate) {
  db::Connection(conta).execute("INSERT INTO Mayor (may_cuenta, may_tiva) VALUES ('43000001', 12)");
  db::Recordset c = cliente("", 2, 0, "4");
  ASSERT_TRUE(ComunF::TraspasaCuentaCliente(false, c, "43000001", conta, conta, "CON", "N", 8, false, false));
  EXPECT_DOUBLE_EQ(cuenta("43000001")->value("may_tiva").toDouble(), 12);
  db::Recordset general = cliente("", 2, 0, "1");
  ASSERT_TRUE(ComunF::TraspasaCuentaCliente(false, general, "43000001", conta, conta, "CON", "N", 8, false, false));
  EXPECT_DOUBLE_EQ(cuenta("43000001")->value("may_tiva").toDouble(), 21);
}

TEST_F(TraspasaCuentaTest, WrongLengthWritesNothing) {
  db::Recordset c = cliente("20770024", 2, 5);
  {
    ScriptedMessages script;
    EXPECT_FALSE(ComunF::TraspasaCuentaCliente(true, c, "4300001", conta, conta, "CON", "S", 8, false, false));
    EXPECT_TRUE(script.asked().empty());
  }
  ScriptedMessages script;
  script.button(seam::Ok);
  EXPECT_FALSE(ComunF::TraspasaCuentaCliente(true, c, "4300001", conta, conta, "CON", "S", 8, false, true));
  ASSERT_EQ(script.asked().size(), 1u);
  EXPECT_EQ(script.last().text,
            "El Código contable: 4300001 del cliente: 12 - PEREZ O'HARA, ANA tiene distinto Nivel que la empresa.\r\n"
            "Imposible realizar el Traspaso del Cliente.\r\nNivel de la empresa de contabilidad: 8");
  EXPECT_EQ(script.last().style, 16);
  EXPECT_EQ(db::Connection(conta).query("SELECT may_cuenta FROM Mayor")->recordCount(), 0);
}

TEST_F(TraspasaCuentaTest, AFailedInsertShowsTheErrorAndIsRaised) {
  db::Connection(conta).execute("INSERT INTO Mayor (may_cuenta) VALUES ('43000001')");
  db::Recordset c = cliente("", 2, 0);
  ScriptedMessages script;
  script.allowUnscripted();
  EXPECT_THROW(ComunF::TraspasaCuentaCliente(true, c, "43000001", conta, conta, "CON", "N", 8, false, false),
               db::Error);
  EXPECT_EQ(script.count(seam::Request::Kind::Error), 1);
}

TEST_F(TraspasaCuentaTest, LedgerAccountOfACompanyBank) {
  EXPECT_EQ(ComunF::CuentaBancoEmpresa(2), "5720002");
  EXPECT_EQ(ComunF::CuentaBancoEmpresa(4), "");
  MMain::CodEmpresa = 2;
  EXPECT_EQ(ComunF::CuentaBancoEmpresa(3), "57299999999");
}

}  // namespace
