// The client window offscreen: its checks, bank data, codes and save.
#include "foundation/Bancos.h"
#include "parties/FrmcliFac.h"
#include "parties/FrmcliFacLogica.h"
#include "parties/LeeXmlAeat.h"

#include "AjusteDireccion.h"
#include "VentanaClientePrueba.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabWidget>

using testing_support::VentanaClientePrueba;
using testing_support::ScriptedMessages;

namespace {

class FrmcliFacTest : public VentanaClientePrueba {
 protected:
  void SetUp() override {
    VentanaClientePrueba::SetUp();
    registro().execute("INSERT INTO Bancos (ban_cod, ban_nom) VALUES ('21000418', 'CAIXABANK'), "
                       "('PAG_CONT', 'CONTADO')");
    registro().execute("INSERT INTO BancosE (emp_cod, emp_numban, emp_ban, emp_cta) VALUES (1, 1, '21000418', "
                       "'450200051332')");
    db::pooled(MMain::ConexionComun).execute("INSERT INTO BicBanco (cod, bic) VALUES ('2100', 'CAIXESBBXXX')");
    // A catalog pick list would be a failure of the test: nothing is chosen.
    parties::Ganchos().ElegirDeXml = [](const QString& tipo) {
      ADD_FAILURE() << "catalog list " << tipo.toStdString();
      return QString();
    };
    parties::FrmcliFac::Ventanas().Frmctacon = [this](std::int32_t, const QString& c) { cuentas << c; };
  }
  // A client whose person has a valid tax number (the number of `nif`
  // followed by its letter) and full names.
  void cliente(int cod, QString nif) {
    const QString digitos = nif.mid(1);
    nif = digitos.rightJustified(8, '0') + QString("TRWAGMYFPDXBNJZSQVHLCKE").at(digitos.toInt() % 23);
    fila(nif, 0, {"dir_ape1=APELLIDO", "dir_ape2=SEGUNDO", "dir_nom=NOMBRE", "dir_pais=ES", "Dir_sig=CL",
                   "Dir_dom=MAYOR", "dir_num=1", "Dir_Sexo=V", "Dir_PF=S", "Dir_Nacion=ES", "Dir_TipNif=1"});
    empresa().execute(
        "INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_ban, Cli_cta, Cli_ser, Cli_tar, Cli_bemp, Cli_rec, "
        "Cli_pago, Cli_Cola, Age_cod, Cli_Fact, Cli_CodAnt) VALUES (?, ?, 0, 'PAG_CONT', 'CONTADO', '01', 1, 1, 'N', "
        "0, 0, 0, 0, 0)",
        {cod, nif});
  }
  QString dato(const QString& sql, const db::Params& v = {}) {
    auto rs = empresa().query(sql, v);
    return rs->eof() ? QStringLiteral("<none>") : rs->value(0).toString();
  }
  // A new client on screen with values that pass every check.
  void nuevo(parties::FrmcliFac& f, const QString& cod) {
    f.Campo("txtCodCli")->setText(cod);
    f.EnterCodigo();
    ASSERT_TRUE(f.EsAlta());
    f.Campo("txtNif")->setText("11111111H");
    f.Campo("txtBan")->setText("PAG_CONT");
    f.Campo("txtCta")->setText("CONTADO");
    f.Campo("Txtser")->setText("01");
    f.Campo("txtRec")->setText("N");
    f.Campo("txtPago")->setText("0");
  }
  void pantallazo(QWidget& w, const QString& nombre) {
    EXPECT_TRUE(w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(nombre)));
  }
  QStringList cuentas;
};

TEST_F(FrmcliFacTest, CadaComprobacionConSuMensaje) {
  parties::FrmcliFac f;
  nuevo(f, "5");
  {
    ScriptedMessages msg;
    EXPECT_TRUE(f.ValidaCampo(f.Campo("txtNif"), true));
    EXPECT_TRUE(msg.asked().empty());
  }
  struct Caso {
    const char* campo;
    const char* valor;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"txtTar", "3", "La Tarifa tiene que ser 1 ó 2."},
      {"txtRec", "X", "Valores Válidos: S -> Si tiene Recargo , N -> No tiene."},
      {"txtPago", "34",
       " El Día de Pago sólo Puede tener los siguientes valores: \n  '0' -> A La Vista. , '1 - 31' -> Día de Pago. ,  "
       "'32' -> Pago Aplazado. '33' -> Transferencia."},
      {"txtNif", "", "El N.I.F. No puede quedar a blanco \n"},
      {"TxtBic", "CAIXESBBX", "El Código Bic debe tener al menos 10 caracteres"},
      {"TxtBic", "1234567890", "El Código Bic no es válido"},
      {"TxtBic", "1AIXESBBXXX", "El Código Bic no es válido"},
      {"TxtBic", "CAIX12BB", "El Código Bic no es válido"},
      {"TxtIban", "ES12", "El Iban debe tener al menos 24 caracteres"},
  };
  for (const Caso& c : casos) {
    const QString antes = f.Campo(c.campo)->text();
    f.Campo(c.campo)->setText(QString::fromUtf8(c.valor));
    ScriptedMessages msg;
    msg.button(1);
    EXPECT_FALSE(f.ValidaCampo(f.Campo("txtNif"), true)) << c.campo;
    ASSERT_EQ(msg.asked().size(), 1u) << c.campo;
    EXPECT_EQ(msg.last().text, QString::fromUtf8(c.mensaje)) << c.campo;
    f.Campo(c.campo)->setText(antes);
  }
  // A bank without account.
  {
    f.Campo("txtCta")->clear();
    ScriptedMessages msg;
    msg.button(1);
    EXPECT_FALSE(f.ValidaCampo(f.Campo("txtCta"), false));
    EXPECT_EQ(msg.last().text, "Debe especificar la cuenta del Banco.");
    f.Campo("txtCta")->setText("CONTADO");
  }
  // Wrong control digits: asked on the whole record, No refuses.
  {
    f.Campo("txtBan")->setText("21000418");
    f.Campo("txtCta")->setText("990200051332");
    f.Campo("TxtIban")->clear();
    ScriptedMessages msg;
    msg.button(7);
    EXPECT_FALSE(f.ValidaCampo(f.Campo("txtNif"), true));
    EXPECT_EQ(msg.last().text, "Código de cuenta bancaria erróneo.\n¿Desea continuar de todas formas?");
  }
  // A collaborator without type: the type list, then the message; refused.
  {
    f.Campo("txtBan")->setText("PAG_CONT");
    f.Campo("txtCta")->setText("CONTADO");
    f.Cmbcola()->setCurrentIndex(1);
    f.ClickCmbcola();
    f.Campo("txtTipo")->setText("0");
    ScriptedMessages msg;
    msg.button(1);
    EXPECT_FALSE(f.ValidaCampo(f.Campo("txtNif"), true));
    EXPECT_EQ(msg.last().text, " Debe especificar un Tipo de Cliente ");
    ASSERT_FALSE(elegir.empty());
    EXPECT_EQ(elegir.back().sql, "SELECT CliT_Cod as Código,CliT_Des as Tipo FROM CliTipo;");
  }
}

TEST_F(FrmcliFacTest, CuentaEspanolaDaIbanYBic) {
  parties::FrmcliFac f;
  nuevo(f, "6");
  f.Campo("txtBan")->setText("21000418");
  f.Campo("txtCta")->setText("450200051332");
  ScriptedMessages msg;
  EXPECT_TRUE(f.ValidaCampo(f.Campo("txtBan"), false));
  EXPECT_EQ(f.Tnomban()->text(), "CAIXABANK");
  EXPECT_TRUE(f.ValidaCampo(f.Campo("txtCta"), false));
  EXPECT_EQ(f.Campo("TxtIban")->text(), "ES9121000418450200051332");
  EXPECT_EQ(f.Campo("TxtBic")->text(), "CAIXESBBXXX");
  EXPECT_TRUE(msg.asked().empty());
  for (const char* bic : {"CAIXESBB", "CAIXESBBXXX"}) {
    f.Campo("TxtBic")->setText(bic);
    EXPECT_TRUE(f.ValidaCampo(f.Campo("txtNif"), true)) << bic;
  }
  // An entity the BIC table has no row for keeps the BIC typed; one it has
  // gets the table's.
  {
    QString iban, bic = "BSCHESMMXXX";
    FrmcliFacLogica::CalculaIbanBic("00491500", "051234567892", iban, bic);
    EXPECT_EQ(iban, "ES6000491500051234567892");
    EXPECT_EQ(bic, "BSCHESMMXXX");
    iban.clear();
    bic = "OTROBICXXXX";
    FrmcliFacLogica::CalculaIbanBic("21000418", "450200051332", iban, bic);
    EXPECT_EQ(bic, "CAIXESBBXXX");
  }
  EXPECT_TRUE(FrmcliFacLogica::PareceCuentaBancaria("21000418450200051332"));
  EXPECT_TRUE(FrmcliFacLogica::PareceCuentaBancaria("2100041X45020005133X"));
  EXPECT_FALSE(FrmcliFacLogica::PareceCuentaBancaria("PAG_CONTCONTADO"));
}

// A whole account pasted in "Cuenta" goes to the bank code and the
// account, with the bank's name and the IBAN; a longer text is refused.
TEST_F(FrmcliFacTest, CuentaCompletaEnCuentaSeParte) {
  parties::FrmcliFac f;
  nuevo(f, "6");
  f.Campo("txtBan")->setText("");
  f.Campo("txtCta")->setText("2100 0418 45 0200051332");
  ScriptedMessages msg;
  EXPECT_TRUE(f.ValidaCampo(f.Campo("txtCta"), false));
  EXPECT_EQ(f.Campo("txtBan")->text(), "21000418");
  EXPECT_EQ(f.Campo("txtCta")->text(), "450200051332");
  EXPECT_EQ(f.Tnomban()->text(), "CAIXABANK");
  EXPECT_EQ(f.Campo("TxtIban")->text(), "ES9121000418450200051332");
  EXPECT_TRUE(msg.asked().empty());
  f.Campo("txtCta")->setText("45020005133299");
  msg.button(1);
  EXPECT_FALSE(f.ValidaCampo(f.Campo("txtCta"), false));
  EXPECT_EQ(msg.last().text, Mutilidades::TextoCuentaLarga());
}

// A client collected through the company's cash bank pays cash: saved
// without a bank code or account typed, it gets "PAG_CONT" and "CONTADO".
TEST_F(FrmcliFacTest, ClienteDeContadoNoPideBanco) {
  registro().execute("INSERT INTO BancosE (emp_cod, emp_numban, emp_ban, emp_cta) VALUES (1, 2, 'PAG_CONT', "
                     "'CONTADO')");
  parties::FrmcliFac f;
  nuevo(f, "6");
  auto* cmb = f.findChild<QComboBox*>("Cmbbanco");
  ASSERT_TRUE(cmb);
  int contado = -1;
  for (int i = 0; i < cmb->count(); ++i)
    if (FrmcliFacLogica::NumeroBancoItem(cmb->itemText(i)) == 2) contado = i;
  ASSERT_GE(contado, 0);
  cmb->setCurrentIndex(contado);
  f.Campo("txtBan")->setText("");
  f.Campo("txtCta")->setText("");
  ScriptedMessages msg;
  msg.allowUnscripted();
  EXPECT_TRUE(f.ValidaCampo(f.Campo("txtNif"), true));
  EXPECT_EQ(f.Campo("txtBan")->text(), "PAG_CONT");
  EXPECT_EQ(f.Campo("txtCta")->text(), "CONTADO");
  EXPECT_TRUE(f.Campo("TxtIban")->text().isEmpty());
}

TEST_F(FrmcliFacTest, CodigosPropuestosYLargos) {
  for (int c : {1, 2, 4}) cliente(c, QString("N%1").arg(c));
  parties::FrmcliFac f;
  EXPECT_EQ(f.lblcrea()->text(), " A Crear: 5");
  {
    ScriptedMessages msg;
    msg.button(1);
    f.F2Codigo();
    EXPECT_EQ(msg.last().text, "Primer código libre: 3");
  }
  {
    ScriptedMessages msg;
    msg.button(1);
    f.Campo("txtCodCli")->setText("1234567");
    f.EnterCodigo();
    EXPECT_EQ(msg.last().text, "El código de cliente no puede ser mayor de 6 dígitos");
    EXPECT_EQ(f.Campo("txtCodCli")->text(), "");
  }
  f.Campo("txtCodCli")->setText("+123");
  f.EnterCodigo();
  EXPECT_EQ(f.Campo("txtCodCli")->text(), "");
  // An existing code loads the client, locks the code and moves on.
  f.Campo("txtCodCli")->setText("2");
  f.EnterCodigo();
  EXPECT_FALSE(f.EsAlta());
  EXPECT_FALSE(f.Campo("txtCodCli")->isEnabled());
  EXPECT_EQ(f.Campo("txtNif")->text(), "00000002W");
  ScriptedMessages msg;
  f.NavegaCliente(true);
  EXPECT_TRUE(msg.asked().empty());
  msg.button(1);
  EXPECT_EQ(f.Campo("txtCodCli")->text(), "4");
  f.NavegaCliente(true);
  EXPECT_EQ(msg.last().text, "LLegamos al último registro.");
  EXPECT_EQ(f.Campo("txtCodCli")->text(), "4");
}

// A record card: a loaded client offers delete, previous and next; a client
// being created does not.
TEST_F(FrmcliFacTest, UnClienteCargadoOfreceBorrarAnteriorYSiguiente) {
  cliente(2, "N2");
  parties::FrmcliFac f;
  for (const auto& [codigo, alta] : {std::pair<QString, bool>{"2", false}, {"77", true}}) {
    f.NuevoCliente();
    EXPECT_FALSE(f.TnTool1()->Grabar());
    f.Campo("txtCodCli")->setText(codigo);
    f.EnterCodigo();
    ASSERT_EQ(f.EsAlta(), alta) << codigo.toStdString();
    EXPECT_TRUE(f.TnTool1()->Grabar());
    EXPECT_EQ(f.TnTool1()->Borrar(), !alta);
    EXPECT_EQ(f.TnTool1()->Ante(), !alta);
    EXPECT_EQ(f.TnTool1()->Sig(), !alta);
  }
}

TEST_F(FrmcliFacTest, AbiertaParaCrearYSinBancos) {
  {
    parties::FrmcliFac f;
    f.Tag = "crea_cli";
    f.Campo("txtCodCli")->setText("77");
    f.Campo("txtNif")->setText("22222222J");
    EXPECT_TRUE(f.Activacion());
    EXPECT_TRUE(f.EsAlta());
    EXPECT_FALSE(f.Campo("txtCodCli")->isEnabled());
    EXPECT_EQ(f.Campo("txtCodCli")->text(), "77");
    EXPECT_EQ(f.Campo("txtNif")->text(), "22222222J");
    EXPECT_TRUE(f.TnTool1()->Grabar());
    f.Salir();
    EXPECT_TRUE(f.Cerrada());
  }
  registro().execute("DELETE FROM BancosE");
  parties::FrmcliFac f;
  ScriptedMessages msg;
  msg.button(1);
  EXPECT_FALSE(f.Activacion());
  EXPECT_EQ(msg.last().text, "No hay creado ningún banco para la empresa, debe crear antes los bancos");
  EXPECT_TRUE(f.Cerrada());
}

TEST_F(FrmcliFacTest, GrabarEnlazaElCodigoAnteriorYConservaLoTecleadoSiElCodigoSeOcupa) {
  cliente(12, "D12");
  parties::FrmcliFac f;
  nuevo(f, "345");
  f.Campo("txtCodAnt")->setText("12");
  f.Campo("txtComentario")->setText("LO TECLEADO");
  // Another workstation takes 345 meanwhile.
  cliente(345, "OTRO");
  {
    ScriptedMessages msg;
    msg.button(1);
    f.GrabaCliente();
    ASSERT_EQ(msg.asked().size(), 1u);
    EXPECT_TRUE(msg.last().text.contains("346")) << msg.last().text.toStdString();
  }
  EXPECT_EQ(f.Campo("txtCodCli")->text(), "346");
  EXPECT_EQ(f.Campo("txtComentario")->text(), "LO TECLEADO");
  EXPECT_TRUE(f.EsAlta());
  f.Campo("txtCodCli")->setText("345");  // the test's point: the link of a client 345 that is saved
  empresa().execute("DELETE FROM Clientes WHERE cli_cod = 345");
  ScriptedMessages msg;
  f.GrabaCliente();
  EXPECT_TRUE(msg.asked().empty());
  EXPECT_EQ(dato("SELECT Cli_Comen FROM Clientes WHERE cli_cod = 345"), "LO TECLEADO");
  EXPECT_EQ(dato("SELECT Cli_CodAnt FROM Clientes WHERE cli_cod = 12"), "345");
  EXPECT_EQ(dato("SELECT Cli_CodAnt FROM Clientes WHERE cli_cod = 345"), "12");
  EXPECT_EQ(dato("SELECT Cli_bemp FROM Clientes WHERE cli_cod = 345"), "1");
  EXPECT_TRUE(f.Campo("txtCodCli")->isEnabled());  // empty again for the next client
  EXPECT_EQ(f.lblcrea()->text(), " A Crear: 346");
}

TEST_F(FrmcliFacTest, CuentaContableF3YPreguntaDeContabilidad) {
  MMain::DigitosCuenta = 8;
  parties::FrmcliFac f;
  nuevo(f, "345");
  f.F3Cuenta();
  EXPECT_EQ(f.Campo("txtCcta")->text(), "43000345");
  ScriptedMessages msg;
  msg.button(6);
  f.GrabaCliente();
  EXPECT_EQ(msg.last().text, " Creamos/Modificamos el Cliente en Contabilidad");
  EXPECT_EQ(cuentas, QStringList{"43000345"});
  MMain::DigitosCuenta = 0;
  EXPECT_EQ(FrmcliFacLogica::CuentaF3("345", 8), "");
}

TEST_F(FrmcliFacTest, CuentaContableF2DeLaEmpresaDeContabilidad) {
  MMain::EmpresaConta = 3;
  MMain::NomServidor = server.source();
  parties::FrmcliFac f;
  nuevo(f, "50");
  {
    ScriptedMessages msg;
    msg.button(1);
    f.F2Cuenta();
    EXPECT_EQ(msg.last().text, " No existe la empresa Nº 3 de Contabilidad en el servidor especificado");
    EXPECT_EQ(f.Campo("txtCcta")->text(), "");
  }
  const QString conta = creaCatalogo("TNCON3", "data/catalogs/contabilidad.sql");
  MMain::DigitosCuenta = 8;
  f.F2Cuenta();
  EXPECT_EQ(f.Campo("txtCcta")->text(), "43000001");  // no account with the prefix yet: the group's first
  MMain::DigitosCuenta = 0;
  f.Campo("txtCcta")->clear();
  for (const char* c : {"43000001", "43000007", "57000001"})
    db::pooled(conta).execute("INSERT INTO Mayor (may_cuenta) VALUES (?)", {QString(c)});
  f.F2Cuenta();
  EXPECT_EQ(f.Campo("txtCcta")->text(), "43000008");
  f.F2Cuenta();  // a filled account is left alone
  EXPECT_EQ(f.Campo("txtCcta")->text(), "43000008");
  MMain::EmpresaConta = 0;
}

TEST_F(FrmcliFacTest, AbiertaSobreUnClienteGuardaRefrescaYSeCierra) {
  cliente(30, "N30");
  int refrescos = 0;
  parties::FrmcliFac::Ventanas().ActualizaVentanaOrigen = [&] { ++refrescos; };
  parties::FrmcliFac f;
  f.CodCli = "30";
  ASSERT_TRUE(f.Activacion());
  EXPECT_FALSE(f.EsAlta());
  EXPECT_EQ(f.Campo("txtNif")->text(), "00000030F");
  f.Campo("txtComentario")->setText("CAMBIADO");
  f.Campo("txtTar")->setText("2");
  ScriptedMessages msg;
  f.GrabaCliente();
  EXPECT_TRUE(msg.asked().empty());
  EXPECT_EQ(dato("SELECT Cli_Comen FROM Clientes WHERE cli_cod = 30"), "CAMBIADO");
  EXPECT_EQ(dato("SELECT Cli_tar FROM Clientes WHERE cli_cod = 30"), "2");
  EXPECT_EQ(dato("SELECT COUNT(*) FROM Clientes"), "1");
  EXPECT_EQ(refrescos, 1);
  EXPECT_TRUE(f.Cerrada());
  parties::FrmcliFac::Ventanas().ActualizaVentanaOrigen = [] {};
}

TEST_F(FrmcliFacTest, BorrarUnaFilaSinPersonaSeNiegaSiHayFacturas) {
  empresa().execute("INSERT INTO Clientes (Cli_cod, Cli_bemp) VALUES (9, 1)");
  empresa().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod) VALUES ('01', 2020, 15, 9)");
  parties::FrmcliFac f;
  ScriptedMessages msg;
  msg.button(6).button(1);
  f.CargaCliente(9);
  EXPECT_EQ(msg.asked()[0].text, "El código de cliente seleccionado no tiene datos asignados.\n¿Lo Borramos?");
  EXPECT_EQ(msg.last().text, "El Cliente no se puede borrar. Forma parte de la Duderea Nº: 15");
  EXPECT_EQ(dato("SELECT COUNT(*) FROM Clientes WHERE cli_cod = 9"), "1");
}

TEST_F(FrmcliFacTest, CodigoDeColaborador) {
  cliente(20, "N20");
  empresa().execute("UPDATE Clientes SET Cli_Cola = 1, Cli_Fact = 1 WHERE cli_cod = 20");
  parties::FrmcliFac f;
  nuevo(f, "21");
  f.Campo("txtAgeCod")->setText("21");
  EXPECT_TRUE(f.EnterAgeCod());
  EXPECT_EQ(f.findChild<QLabel*>("lblNomAge")->text(), "EL MISMO");
  f.Campo("txtAgeCod")->setText("0");
  EXPECT_TRUE(f.EnterAgeCod());
  f.ActivaDuderearA();
  EXPECT_EQ(f.Cmbfac()->currentIndex(), 0);
  EXPECT_FALSE(f.Cmbfac()->isEnabled());
  // A collaborator: its name, and its own invoice-to choice.
  f.Campo("txtAgeCod")->setText("20");
  EXPECT_TRUE(f.EnterAgeCod());
  EXPECT_EQ(f.findChild<QLabel*>("lblNomAge")->text(), "APELLIDO SEGUNDO NOMBRE");
  EXPECT_EQ(f.Cmbfac()->currentIndex(), 1);
  EXPECT_TRUE(f.Cmbfac()->isEnabled());
}

// A client brought by a collaborator: Enter on its code loads it with the
// collaborator's name; Enter on the unchanged collaborator code keeps the
// client's own invoice-to choice; Up in the sale type never changes it.
TEST_F(FrmcliFacTest, ClienteDeUnColaborador) {
  cliente(20, "N20");
  empresa().execute("UPDATE Clientes SET Cli_Cola = 1, Cli_Fact = 1 WHERE cli_cod = 20");
  cliente(30, "N30");
  empresa().execute("UPDATE Clientes SET Age_cod = 20, Cli_Fact = 0, Cli_TVenta = 'S' WHERE cli_cod = 30");
  parties::FrmcliFac f;
  ScriptedMessages msg;
  f.Campo("txtCodCli")->setText("30");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(f.Campo("txtCodCli"), &enter);
  ASSERT_FALSE(f.EsAlta());
  EXPECT_EQ(f.findChild<QLabel*>("lblNomAge")->text(), "APELLIDO SEGUNDO NOMBRE");
  EXPECT_EQ(f.Cmbfac()->currentIndex(), 0);
  QFocusEvent entra(QEvent::FocusIn);
  QCoreApplication::sendEvent(f.Campo("txtAgeCod"), &entra);
  QCoreApplication::sendEvent(f.Campo("txtAgeCod"), &enter);
  EXPECT_EQ(f.Cmbfac()->currentIndex(), 0);
  const int tipo = f.CmbIntra()->currentIndex();
  ASSERT_GT(tipo, 0);
  QKeyEvent arriba(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  EXPECT_TRUE(QCoreApplication::sendEvent(f.CmbIntra(), &arriba));
  EXPECT_EQ(f.CmbIntra()->currentIndex(), tipo);
  f.GrabaCliente();
  EXPECT_TRUE(msg.asked().empty());
  EXPECT_EQ(dato("SELECT Cli_Fact FROM Clientes WHERE cli_cod = 30"), "0");
  EXPECT_EQ(dato("SELECT Cli_TVenta FROM Clientes WHERE cli_cod = 30"), "S");
  EXPECT_EQ(dato("SELECT Age_cod FROM Clientes WHERE cli_cod = 30"), "20");
}

// Enter on the representative's tax number names him from the register; a
// tax number the register does not hold clears the name, accreditation and
// capacity of the previous one.
TEST_F(FrmcliFacTest, RepresentanteNombradoDesdeElRegistro) {
  cliente(30, "N30");
  fila("87654321X", 0, {"dir_ape1=REPRE", "dir_ape2=NUEVO", "dir_nom=LUIS"});
  parties::FrmcliFac f;
  ScriptedMessages msg;
  f.Campo("txtCodCli")->setText("30");
  f.EnterCodigo();
  ASSERT_FALSE(f.EsAlta());
  f.Campo("txtRepNom")->setText("VIEJO");
  f.Campo("txtRepCon")->setText("ADMINISTRADOR");
  f.Campo("txtRepDoc")->setText("ESCRITURA");
  f.Campo("txtNDirRep")->setText("0");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  f.Campo("txtRepCif")->setText("87654321X");
  QCoreApplication::sendEvent(f.Campo("txtRepCif"), &enter);
  EXPECT_EQ(f.Campo("txtRepNom")->text(), "REPRE NUEVO LUIS");
  f.GrabaCliente();
  EXPECT_EQ(valor("SELECT Dir_nomRep FROM Rakoval.dbo.DirCon WHERE Dir_Nif = '00000030F'"), "REPRE NUEVO LUIS");
  EXPECT_EQ(valor("SELECT Dir_NifRep FROM Rakoval.dbo.DirCon WHERE Dir_Nif = '00000030F'"), "87654321X");

  f.Campo("txtCodCli")->setText("30");
  f.EnterCodigo();
  f.Campo("txtRepCon")->setText("ADMINISTRADOR");
  f.Campo("txtRepDoc")->setText("ESCRITURA");
  f.Campo("txtNDirRep")->setText("0");
  f.Campo("txtRepCif")->setText("11111111H");
  QCoreApplication::sendEvent(f.Campo("txtRepCif"), &enter);
  for (const char* c : {"txtRepNom", "txtRepCon", "txtRepDoc"}) EXPECT_EQ(f.Campo(c)->text(), "") << c;
  EXPECT_TRUE(msg.asked().empty());
}

// A new collaborator whose code another workstation takes before the save:
// saved again under the next code, it is its own agent.
TEST_F(FrmcliFacTest, ColaboradorGuardadoConOtroCodigoEsSuPropioAgente) {
  empresa().execute("INSERT INTO CliTipo (CliT_Cod, CliT_Des) VALUES (1, 'GENERAL')");
  parties::FrmcliFac f;
  nuevo(f, "345");
  f.Cmbcola()->setCurrentIndex(1);
  f.ClickCmbcola();
  f.Campo("txtTipo")->setText("1");
  const QString marca = QDir(server.folder()).filePath("ya");
  QFile(marca).open(QIODevice::WriteOnly);
  QProcess otro;
  otro.start(CLIENTES_GRABADOR, {MMain::ConexionEmpresa, "345", "22222222J", marca});
  ASSERT_TRUE(otro.waitForFinished(60000));
  ASSERT_EQ(QString::fromLatin1(otro.readAllStandardOutput()).trimmed(), "GRABADO")
      << otro.readAllStandardError().toStdString();
  {
    ScriptedMessages msg;
    msg.button(1);
    f.GrabaCliente();
    ASSERT_EQ(msg.asked().size(), 1u);
  }
  EXPECT_EQ(f.Campo("txtCodCli")->text(), "346");
  ScriptedMessages msg;
  f.GrabaCliente();
  EXPECT_TRUE(msg.asked().empty());
  EXPECT_EQ(dato("SELECT Age_cod FROM Clientes WHERE cli_cod = 346"), "346");
  EXPECT_EQ(dato("SELECT Cli_Cola FROM Clientes WHERE cli_cod = 346"), "1");
  EXPECT_EQ(dato("SELECT Age_cod FROM Clientes WHERE cli_cod = 345"), "0");
}

// The card on a client of long names at the desktop's font: its first tab,
// the address block with it, fits a 1280 x 800 screen and shows every value
// whole (the block at the card's font, not at the 8 points it was laid out
// for).
TEST_F(FrmcliFacTest, ALaFuenteDelEscritorio) {
  ajuste_direccion::GrabaPersona(registro(), "50000005Y");
  empresa().execute(
      "INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_ban, Cli_cta, Cli_ser, Cli_tar, Cli_bemp, Cli_rec, "
      "Cli_pago, Cli_Cola, Age_cod, Cli_Fact, Cli_CodAnt) VALUES (9, '50000005Y', 0, 'PAG_CONT', 'CONTADO', '01', 1, 1, "
      "'N', 0, 0, 0, 0, 0)");
  for (double pt : ajuste_direccion::kPuntos) {
    SCOPED_TRACE(pt);
    ajuste_direccion::Escritorio escritorio(pt);
    ScriptedMessages msg;
    msg.allowUnscripted();
    parties::FrmcliFac f;
    f.show();
    f.Campo("txtCodCli")->setText("9");
    f.EnterCodigo();
    ASSERT_EQ(f.Direccion()->Logica().t("txtApe1"), "FERNANDEZ DE LA TORRE");
    const QStringList p = ajuste_direccion::Problemas(f, "FrmcliFac");
    EXPECT_TRUE(p.isEmpty()) << p.join("\n").toStdString();
  }
}

TEST_F(FrmcliFacTest, PantallazoDeCadaFicha) {
  cliente(8, "N8");
  empresa().execute("UPDATE Clientes SET Cli_CodAnt = 3, Iban = 'ES9121000418450200051332' WHERE cli_cod = 8");
  empresa().execute("INSERT INTO NotCli (Cli_Cod, Notas) VALUES (8, 'OBRA: reforma del local')");
  parties::FrmcliFac f;
  f.show();
  f.Campo("txtCodCli")->setText("8");
  f.EnterCodigo();
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Mantenimiento de clientes y colaboradores") + QString(19, ' ') +
                                 "<F5 Busqueda rápida>" + QString(10, ' ') + "<Cod.Ant: 3>");
  for (int i = 0; i < 3; ++i) {
    f.MuestraFicha(i);
    pantallazo(f, QString("FrmcliFac_ficha%1.png").arg(i));
  }
  EXPECT_EQ(f.Txtnotas()->toPlainText(), "OBRA: reforma del local");
}

}  // namespace
