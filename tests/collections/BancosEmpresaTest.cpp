// The company's banks, the BIC table, the mandates and the check-digit
// calculator on a company of the test server (both engines).
#include "collections/bancos/ClsMandato.h"
#include "collections/bancos/CuentasLogica.h"
#include "collections/bancos/FrmBanEmpLogica.h"
#include "collections/bancos/FrmMantBicLogica.h"
#include "foundation/Bancos.h"
#include "startup/ActBD.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace collections;
using testing_support::ScriptedMessages;

// Bank 2100 0418, account 45 0200051332: ES91 2100 0418 4502 0005 1332.
const QString kBanco = "21000418";
const QString kCuenta = "450200051332";
const QString kIban = "ES9121000418450200051332";

class Bancos : public ::testing::Test {
 protected:
  void SetUp() override {
    e.principal().execute("INSERT INTO bancos (Ban_cod, Ban_Nom) VALUES ('21000418', 'CAIXA'), ('99990001', 'SIN BIC')");
    db::Connection t(MMain::ConexionComun);
    t.execute("INSERT INTO bicbanco (cod, banco, bic) VALUES ('2100', 'CAIXA', 'CAIXESBBXXX')");
  }
  DatosBancoEmpresa datos() {
    DatosBancoEmpresa d;
    d.ban = kBanco;
    d.cta = kCuenta;
    d.suf = "000";
    d.ctaCtbl = "57200001";
    return d;
  }
  empresa_prueba::Empresa e;
};

TEST_F(Bancos, CuentaErroneaPreguntaSiSeguir) {
  struct Caso {
    int respuesta;
    bool valida;
  };
  for (const Caso c : {Caso{seam::Yes, true}, Caso{seam::No, false}}) {
    ScriptedMessages m;
    FrmBanEmpLogica l(7);
    auto d = datos();
    d.cta = "990200051332";
    m.button(c.respuesta);
    QString foco;
    EXPECT_EQ(l.ValidaCampos(d, 2, false, foco), c.valida);
    EXPECT_EQ(m.last().text, "La cuenta bancaria 21000418 990200051332 es errónea.\r\n¿Desea continuar de todas formas?");
    EXPECT_EQ(foco, c.valida ? "" : "Tcta");
  }
}

TEST_F(Bancos, IbanEspanolSeCompletaYElBicSeToma) {
  struct Caso {
    QString ban, iban, bic;
    int preguntas;
    QString ibanFinal, bicFinal;
  };
  const Caso casos[] = {
      {kBanco, "", "OTRO", 0, "", "OTRO"},                  // empty IBAN: nothing filled
      {kBanco, kIban, "OTROBIC1234", 0, kIban, "CAIXESBBXXX"},  // BIC overwritten
      {kBanco, "ES", "", 1, kIban, "CAIXESBBXXX"},          // just ES: the whole IBAN offered
      {kBanco, "es91", "X", 0, "es91", "X"},                // lower case left alone
  };
  for (const auto& c : casos) {
    ScriptedMessages m;
    for (int i = 0; i < c.preguntas; ++i) m.button(seam::Yes);
    FrmBanEmpLogica l(7);
    auto d = datos();
    d.iban = c.iban;
    d.bic = c.bic;
    QString foco;
    EXPECT_TRUE(l.ValidaCampos(d, 2, false, foco));
    EXPECT_EQ(d.iban, c.ibanFinal) << c.iban.toStdString();
    EXPECT_EQ(d.bic, c.bicFinal) << c.iban.toStdString();
  }
  // An entity the BIC table has no row for keeps the BIC typed.
  ScriptedMessages m;
  m.button(seam::Yes);
  FrmBanEmpLogica l(7);
  DatosBancoEmpresa d{"", "99990001", "", "", "000", "57200001", "", "TYPEDBIC123"};
  d.cta = Mutilidades::CalculaDigitosCcc("99990001", "0000000001") + "0000000001";
  d.iban = "ES";
  QString foco;
  EXPECT_TRUE(l.ValidaCampos(d, 2, false, foco));
  EXPECT_EQ(d.iban.size(), 24);
  EXPECT_EQ(d.bic, "TYPEDBIC123");
  // Saved as typed, on the whole-record check of the save too.
  m.button(seam::Yes);
  EXPECT_TRUE(l.ValidaCampos(d, 1, true, foco)) << foco.toStdString();
  EXPECT_EQ(d.bic, "TYPEDBIC123");
}

// A whole account typed in "Cuenta" is split into bank and account, the
// bank then looked up; one that is neither is refused with how to type it.
TEST_F(Bancos, CuentaDeVeinteDigitosSeParte) {
  struct Caso {
    QString cta;
    bool valida;
    QString ban, ctaFinal, nom;
  };
  const Caso casos[] = {
      {"2100 0418 45 0200051332", true, kBanco, kCuenta, "CAIXA"},
      {"21000418450200051332", true, kBanco, kCuenta, "CAIXA"},
      {"2100-0418-45-0200051332", true, kBanco, kCuenta, "CAIXA"},
      {"210004184502000513", false, "", "", ""},
      {"ABCD0418450200051332", false, "", "", ""},
  };
  for (const auto& c : casos) {
    ScriptedMessages m;
    m.allowUnscripted();
    FrmBanEmpLogica l(7);
    auto d = datos();
    d.ban = "99990001";
    d.cta = c.cta;
    QString foco;
    EXPECT_EQ(l.ValidaCampos(d, 2, false, foco), c.valida) << c.cta.toStdString();
    if (c.valida) {
      EXPECT_EQ(d.ban, c.ban);
      EXPECT_EQ(d.cta, c.ctaFinal);
      EXPECT_EQ(d.nom, c.nom);
      EXPECT_TRUE(m.asked().empty());
    } else {
      EXPECT_EQ(foco, "Tcta");
      ASSERT_EQ(m.asked().size(), 1u);
      EXPECT_EQ(m.last().text, Mutilidades::TextoCuentaLarga());
      EXPECT_TRUE(m.last().text.contains("20 dígitos"));
      EXPECT_EQ(d.cta, c.cta);  // left as typed, to mend
    }
  }
}

TEST_F(Bancos, CuentaContableYMensajes) {
  struct Caso {
    QString cta;
    QStringList mensajes;
  };
  const QString nivel = "Nivel de la cuenta contable incorrecto. El nivel debe estar entre 8 y 11.";
  const QString prefijo = "Cuenta Contable incorrecta. Debe ser una cuenta que empiece por 520 ó 57.";
  const Caso casos[] = {{"5200001", {nivel}},          {"43000001", {prefijo}}, {"", {nivel, prefijo}},
                        {"52000001", {}},             {"57000000001", {}},     {"572000000011", {nivel}}};
  for (const auto& c : casos) {
    ScriptedMessages m;
    for (int i = 0; i < c.mensajes.size(); ++i) m.button(seam::Ok);
    FrmBanEmpLogica l(7);
    auto d = datos();
    d.ctaCtbl = c.cta;
    QString foco;
    EXPECT_EQ(l.ValidaCampos(d, 3, false, foco), c.mensajes.isEmpty()) << c.cta.toStdString();
    QStringList vistos;
    for (const auto& r : m.asked()) vistos << r.text;
    EXPECT_EQ(vistos, c.mensajes) << c.cta.toStdString();
  }
}

TEST_F(Bancos, BicDelBancoPorLongitud) {
  struct Caso {
    QString bic;
    bool valido;
  };
  const Caso casos[] = {{"", true},           {"CAIXESBB", true},    {"caixesbb", false}, {"CAIXESB", false},
                        {"CAIXESBBX", false}, {"CAIXESBBXX", false}, {"CAIXESBBXXX", true},
                        {"CAIXES0BXXX", false}, {"CAIXESBBXXX\n", false}, {"CAIXESBOXXX", false}};
  for (const auto& c : casos) EXPECT_EQ(BicBancoValido(c.bic), c.valido) << c.bic.toStdString();
}

TEST_F(Bancos, AltaNumeraSufijoYDuplicado) {
  ScriptedMessages m;
  FrmBanEmpLogica l(7);
  l.setAnadiendo(true);
  EXPECT_EQ(l.SiguienteNumero(), 1);
  auto d = datos();
  d.suf = "7";
  QString foco;
  ASSERT_TRUE(l.ValidaCampos(d, 1, true, foco));
  EXPECT_EQ(d.suf, "007");
  EXPECT_EQ(d.nom, "CAIXA");
  l.GrabaBanco(d);
  EXPECT_EQ(d.num, "1");
  auto rs = e.principal().query("SELECT emp_suf, emp_ctactbl FROM BancosE WHERE emp_cod = 7 AND emp_numban = 1");
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->value(0).toString().trimmed(), "007");

  // The same bank and account again: asked on add (No refuses), never on modify.
  auto otra = datos();
  m.button(seam::No);
  EXPECT_FALSE(l.ValidaCampos(otra, 1, true, foco));
  EXPECT_EQ(foco, "Tcta");
  EXPECT_TRUE(m.last().text.startsWith("La cuenta: 450200051332 del Banco: 21000418 CAIXA\r\n ya está asignada."));
  const auto preguntas = m.asked().size();
  l.setAnadiendo(false);
  otra.num = "1";
  otra.suf = "";
  EXPECT_TRUE(l.ValidaCampos(otra, 1, true, foco));
  EXPECT_EQ(m.asked().size(), preguntas);
  EXPECT_EQ(otra.suf, "000");
  l.GrabaBanco(otra, &d);
  EXPECT_EQ(e.principal().query("SELECT emp_suf FROM BancosE WHERE emp_cod = 7")->value(0).toString(), "000");

  // The list shows the bank; deleting empties it.
  EXPECT_EQ(e.principal().query(FrmBanEmpLogica::SentenciaLista(), l.ParametrosLista())->recordCount(), 1);
  l.BorraBanco(1);
  EXPECT_EQ(e.principal().query(FrmBanEmpLogica::SentenciaLista(), l.ParametrosLista())->recordCount(), 0);
}

// Two windows adding a bank to one company both propose number 1; the second
// save takes the next free number instead of failing or overwriting.
TEST_F(Bancos, DosVentanasAnadenALaVez) {
  FrmBanEmpLogica a(7), b(7);
  a.setAnadiendo(true);
  b.setAnadiendo(true);
  auto da = datos();
  auto dbn = datos();
  da.num = QString::number(a.SiguienteNumero());
  dbn.num = QString::number(b.SiguienteNumero());
  EXPECT_EQ(da.num, dbn.num);
  a.GrabaBanco(da);
  b.GrabaBanco(dbn);
  EXPECT_EQ(da.num, "1");
  EXPECT_EQ(dbn.num, "2");
}

// One window modifies a bank that another deleted meanwhile: the save says so
// and writes nothing (no row comes back).
TEST_F(Bancos, ModificaBancoBorradoDesdeOtraVentana) {
  FrmBanEmpLogica a(7), b(7);
  a.setAnadiendo(true);
  auto d = datos();
  a.GrabaBanco(d);
  a.setAnadiendo(false);
  b.BorraBanco(d.num.toInt());
  const auto cargado = d;
  d.ctaCtbl = "57200002";
  try {
    a.GrabaBanco(d, &cargado);
    ADD_FAILURE() << "the save of a deleted bank must fail";
  } catch (const db::Error& err) {
    EXPECT_EQ(err.description(), "El banco ya no existe: se ha eliminado desde otro puesto.");
  }
  EXPECT_EQ(e.principal().query("SELECT COUNT(*) FROM BancosE WHERE emp_cod = 7")->value(0).toInt(), 0);
}

TEST_F(Bancos, TablaBic) {
  struct Caso {
    QString cod, bic;
    bool anadiendo, valido;
    QStringList mensajes;
  };
  const QString existe = "El banco 2100 ya tiene asignado un Bic";
  const QString erroneo = "Código Bic del banco erróneo";
  const Caso casos[] = {
      {"2100", "CAIXESBBXXX", true, false, {existe}},
      {"2100", "CAIXESBBXXX", false, true, {}},
      {"2100", "  CAIXESB  ", false, false, {erroneo}},
      {"2100", "CAIXESBB", false, true, {}},
      {"2100", "CAIXESBBX", false, false, {erroneo}},
      {"2100", "CAIXESBBXX", false, false, {erroneo}},
      {"2100", "CAIX1SBBXXX", false, false, {erroneo}},
      {"2100", "12345678", false, false, {erroneo}},
      {"2100", "X", true, false, {existe, erroneo}},
      {"0049", "BSCHESMMXXX", true, true, {}},
  };
  for (const auto& c : casos) {
    ScriptedMessages m;
    for (int i = 0; i < c.mensajes.size(); ++i) m.button(seam::Ok);
    QString foco;
    EXPECT_EQ(FrmMantBicLogica::ValidaBic(c.cod, c.bic, c.anadiendo, foco), c.valido) << c.bic.toStdString();
    QStringList vistos;
    for (const auto& r : m.asked()) vistos << r.text;
    EXPECT_EQ(vistos, c.mensajes) << c.bic.toStdString();
  }
}

TEST_F(Bancos, AsignarBicATodos) {
  // A company bank with a Spanish IBAN and a client of company 7.
  e.principal().execute("INSERT INTO Empresas (emp_cod, emp_cif, emp_ndir) VALUES (7, 'B1', 0)");
  e.principal().execute("INSERT INTO BancosE (emp_cod, emp_numban, emp_ban, emp_cta, iban, bic) VALUES (7, 1, ?, ?, ?, '')",
                        {kBanco, kCuenta, kIban});
  e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, cli_ban, cli_cta, iban, bic) VALUES "
                 "(1, 'N1', 0, ?, ?, ?, 'VIEJO'), (2, 'N2', 0, ?, ?, 'ES91', 'VIEJO')",
                 {kBanco, kCuenta, kIban, kBanco, kCuenta});
  MMain::NomServidor = e.servidor.source();
  ScriptedMessages m;
  m.allowUnscripted();
  FrmMantBicLogica::GrabaBic("2100", "CAIXA", " CAIXESBBYYY ", false);
  m.button(seam::No);
  EXPECT_FALSE(FrmMantBicLogica::OfreceAsignacion());
  EXPECT_EQ(e.valor("SELECT bic FROM Clientes WHERE Cli_cod = 1").toString(), "VIEJO");
  m.button(seam::Yes).button(seam::Ok);
  EXPECT_TRUE(FrmMantBicLogica::OfreceAsignacion());
  EXPECT_EQ(m.last().text, "Proceso de asignación terminado");
  EXPECT_EQ(e.valor("SELECT bic FROM Clientes WHERE Cli_cod = 1").toString(), "CAIXESBBYYY");
  EXPECT_EQ(e.valor("SELECT bic FROM Clientes WHERE Cli_cod = 2").toString(), "VIEJO");
  EXPECT_EQ(e.principal().query("SELECT bic FROM BancosE")->value(0).toString(), "CAIXESBBYYY");
  MMain::NomServidor.clear();
}

TEST(Mandato, Referencias) {
  EXPECT_EQ(ClsMandato::Automatica("3", "125", "12345678Z"), "0003/000125/F/12345678Z");
  EXPECT_EQ(ClsMandato::Automatica("123456", "12345678", "X1234567Ñ"), "3456/345678/F/X1234567N");
  struct Caso {
    QString antes, despues;
  };
  const Caso casos[] = {{"0003/000125/F/12345678Z", "01/0003/000125/F/12345678Z"},
                        {"01/0003/000125/F/12345678Z", "02/0003/000125/F/12345678Z"},
                        {"ABCDEFGHIJ", "01/ABCDEFGHIJ"},
                        {"99/X", "00/X"}};
  for (const auto& c : casos) EXPECT_EQ(ClsMandato::IncrementaPrefijo(c.antes), c.despues);
  ClsMandato m;
  m.Empresa = "3";
  m.Codigo = "125";
  m.NifCli = "12345678Z";
  m.AsignarNuevaReferencia();
  EXPECT_EQ(m.Referencia, "01/0003/000125/F/12345678Z");
  m.Referencia.clear();
  m.NuevaReferencia();
  EXPECT_EQ(m.Referencia, "0003/000125/F/12345678Z");
}

TEST_F(Bancos, MandatoGrabaCargaYRenueva) {
  e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli) VALUES (125, '12345678Z', 0)");
  ClsMandato m;
  m.Empresa = "7";
  m.Codigo = "125";
  m.NifCli = "12345678Z";
  EXPECT_FALSE(m.Cargar());
  m.CargarDatosSoporte();  // unsigned and without row: nothing written
  EXPECT_EQ(m.Firma, QDate(2009, 10, 31));
  EXPECT_EQ(m.Referencia, QString("0003/000125/F/12345678Z").replace(0, 4, "0007").leftJustified(35));
  EXPECT_EQ(m.Referencia.size(), 35);
  db::Connection t(MMain::ConexionComun);
  EXPECT_TRUE(t.query("SELECT * FROM Mandato")->eof());

  m.Firma = QDate(2021, 5, 3);
  m.Referencia = "REF'CON APÓSTROFO";
  EXPECT_EQ(m.Graba(), QString());
  e.bd().execute("INSERT INTO mandatodoc (CodCli, Ref) VALUES (125, 'X'), (126, 'Y')");
  ClsMandato l;
  l.Empresa = "7";
  l.Codigo = "125";
  ASSERT_TRUE(l.Cargar());
  EXPECT_EQ(l.Firma, QDate(2021, 5, 3));
  EXPECT_EQ(l.Referencia, "REF'CON APÓSTROFO");

  l.Renueva(125);
  ClsMandato r;
  r.Empresa = "7";
  r.Codigo = "125";
  ASSERT_TRUE(r.Cargar());
  EXPECT_FALSE(r.Firma.isValid());
  EXPECT_EQ(r.Referencia, "01/REF'CON APÓSTROFO");
  EXPECT_EQ(e.cuenta("mandatodoc WHERE codcli = 125"), 0);
  EXPECT_EQ(e.cuenta("mandatodoc WHERE codcli = 126"), 1);
}

// Two windows on one client's mandate: one read no row and saves after the
// other added it; one saves after the other deleted it. Neither writes over
// nor back what the other did: each is refused and says why.
TEST_F(Bancos, MandatoDeDosVentanas) {
  e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli) VALUES (125, '12345678Z', 0)");
  const auto mandato = [](const QString& referencia) {
    ClsMandato m;
    m.Empresa = "7";
    m.Codigo = "125";
    m.Cargar();
    m.Firma = QDate(2021, 5, 3);
    m.Referencia = referencia;
    return m;
  };
  db::Connection t(MMain::ConexionComun);
  const auto filas = [&t] { return t.query("SELECT COUNT(*) FROM Mandato")->value(0).toInt(); };
  auto a = mandato("REFERENCIA A");
  auto b = mandato("REFERENCIA B");
  EXPECT_EQ(b.Graba(), QString());
  EXPECT_TRUE(a.Graba().contains("modificado por otro usuario"));
  EXPECT_EQ(filas(), 1);
  ClsMandato l;
  l.Empresa = "7";
  l.Codigo = "125";
  ASSERT_TRUE(l.Cargar());
  EXPECT_EQ(l.Referencia, "REFERENCIA B");

  t.execute("DELETE FROM Mandato");
  b.Referencia = "REFERENCIA B2";
  EXPECT_TRUE(b.Graba().contains("ya no existe")) << b.Graba().toStdString();
  EXPECT_EQ(filas(), 0);
}

TEST(DigitoControl, DigitosEIban) {
  ScriptedMessages m;
  DigitoControl d;
  d.txtBan = kBanco;
  d.txtCta = "0200051332";
  EXPECT_TRUE(d.PasoCuenta());
  EXPECT_EQ(d.txtDC, "45");
  EXPECT_EQ(d.TxtIban, kIban);
  // A second account without clearing asks; No keeps the first IBAN.
  d.txtCta = "0200051333";
  m.button(seam::No);
  EXPECT_TRUE(d.PasoCuenta());
  EXPECT_NE(d.txtDC, "45");
  EXPECT_EQ(d.TxtIban, kIban);
  // A 9-digit account: no check digits, the IBAN stays.
  d.txtCta = "020005133";
  EXPECT_TRUE(d.PasoCuenta());
  EXPECT_EQ(d.txtDC, "");
  EXPECT_EQ(d.TxtIban, kIban);
  // A bank without account is refused.
  d.txtCta.clear();
  m.button(seam::Ok);
  EXPECT_FALSE(d.PasoCuenta());
  EXPECT_EQ(m.last().text, "Debe especificar la cuenta del Banco.");
  d.Limpia();
  EXPECT_TRUE(d.TxtIban.isEmpty() && d.txtBan.isEmpty());
  // No bank with an account: no message, no digits.
  d.txtCta = "0200051332";
  EXPECT_TRUE(d.PasoCuenta());
  EXPECT_EQ(d.txtDC, "");
  EXPECT_EQ(d.TxtIban, "");
}

}  // namespace

namespace {

TEST_F(Bancos, IncidenciasDelPuestoYExportacion) {
  const QString tabla = ActBD::TablaIncidencias();
  e.bd().execute("CREATE TABLE " + tabla +
                 " (cli_cod INT,nombre Nvarchar(50),cli_ban Nvarchar(8),cli_cta Nvarchar(12),Des Nvarchar(50),"
                 "Usu Nvarchar(30))");
  e.bd().execute("INSERT INTO " + tabla + " VALUES (1,'UNO','2100','12','Cuenta bancaria incompleta','PC01'),"
                 "(2,'DOS','2100','12','Cuenta bancaria incompleta','PC01'),"
                 "(3,'TRES','2100','12','Cuenta bancaria incompleta','PC02')");
  // Client 1: two current charge lines; client 2: one that ended in 2020.
  e.bd().execute("INSERT INTO Lineas (Cli_cod, con_cod, Lin_fin) VALUES (1, 1, ?), (1, 2, ?), (2, 1, ?)",
                 {QDate(1900, 1, 1), QDate(2021, 6, 30), QDate(2020, 12, 31)});
  for (const auto& [conConceptos, filas] : {std::pair{false, 2}, std::pair{true, 1}}) {
    db::Params p;
    EXPECT_EQ(e.bd().query(FrmCompCtaLogica::Sentencia(conConceptos, p), p)->recordCount(), filas);
  }
  ScriptedMessages m;
  ASSERT_TRUE(FrmCompCtaLogica::ExportaExcel(false, false));
  ASSERT_TRUE(FrmCompCtaLogica::ExportaExcel(false, false));  // the same file again
  EXPECT_TRUE(QFile::exists(FrmCompCtaLogica::FicheroExcel()));
  EXPECT_TRUE(FrmCompCtaLogica::FicheroExcel().endsWith("Errctaban.xlsx"));
}

}  // namespace
