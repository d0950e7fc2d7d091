// The case-file client card without a screen (CliExpLogica over the address
// block's logic), and its two layouts and the address window offscreen.
#include "foundation/ComunF12.h"
#include "AjusteDireccion.h"
#include "db/RecordSave.h"
#include "foundation/Bancos.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "parties/CliExpLogica.h"
#include "parties/ModCli.h"
#include "parties/frmCliExp.h"
#include "parties/frmDirFac.h"
#include "parties/ctrldireccion/CtrlDireccion.h"
#include "paths/Paths.h"
#include "startup/Configuracion.h"

#include "VentanaClientePrueba.h"
#include "support/ScriptedMessages.h"
#include "ui/GridPrueba.h"
#include "ui/pickers/FElegir.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "support/ProcesosPrueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>

using testing_support::ScriptedMessages;
using testing_support::VentanaClientePrueba;

namespace {

class CliExpTest : public VentanaClientePrueba {
 protected:
  void SetUp() override {
    VentanaClientePrueba::SetUp();
    registro().execute("INSERT INTO Bancos (ban_cod, ban_nom) VALUES ('21000418', 'CAIXABANK')");
    registro().execute("INSERT INTO BancosE (emp_cod, emp_numban, emp_ban, emp_cta) VALUES (1, 1, '21000418', "
                       "'450200051332')");
    db::pooled(MMain::ConexionComun).execute("INSERT INTO BicBanco (cod, bic) VALUES ('2100', 'CAIXESBBXXX')");
    parties::Ganchos().ElegirDeXml = [](const QString& tipo) {
      ADD_FAILURE() << "catalog list " << tipo.toStdString();
      return QString();
    };
    enlaces_ = parties::CliExpLogica::Ventanas();
    parties::FrmcliFac::Ventanas().Frmctacon = [](std::int32_t, const QString&) {};
  }
  void TearDown() override {
    parties::CliExpLogica::Ventanas() = enlaces_;
    parties::frmDirFacLogica::Ventanas() = direcciones_;
    VentanaClientePrueba::TearDown();
  }
  // A person of the register with a valid tax number, and a client on it.
  QString persona(int n) {
    const QString nif = QString::number(n).rightJustified(8, '0') + QString("TRWAGMYFPDXBNJZSQVHLCKE").at(n % 23);
    fila(nif, 0, {"dir_ape1=APELLIDO", "dir_ape2=SEGUNDO", "dir_nom=NOMBRE", "dir_pais=ES", "Dir_sig=CL",
                  "Dir_dom=MAYOR", "dir_num=1", "Dir_Sexo=V", "Dir_PF=S", "Dir_Nacion=ES", "Dir_TipNif=1"});
    return nif;
  }
  void cliente(int cod, int n, int cola = 0, int fact = 0) {
    empresa().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_ban, Cli_cta, Cli_ser, Cli_tar, "
                      "Cli_bemp, Cli_rec, Cli_pago, Cli_Cola, Age_cod, Cli_Fact) VALUES (?, ?, 0, 'PAG_CONT', "
                      "'CONTADO', '01', 1, 1, 'N', 0, ?, 0, ?)",
                      {cod, persona(n), cola, fact});
  }
  QString dato(const QString& sql, const db::Params& v = {}) {
    auto rs = empresa().query(sql, v);
    return rs->eof() ? QStringLiteral("<none>") : rs->value(0).isNull() ? QStringLiteral("<null>")
                                                                         : rs->value(0).toString();
  }
  // A card opened by itself with the code reserved as a new client.
  std::unique_ptr<parties::CliExpLogica> nueva(const QString& cod, parties::DisenoFicha d = parties::DisenoFicha::Barra) {
    bloques_.push_back(std::make_unique<ctrldireccion::CtrlDireccionLogica>());
    bloques_.back()->setModo(9);
    auto f = std::make_unique<parties::CliExpLogica>(d, *bloques_.back());
    EXPECT_TRUE(f->Abre());
    EXPECT_TRUE(f->Activacion());
    f->PonTexto("txtCodCli", cod);
    ScriptedMessages msg;
    f->EnterCodigo();
    EXPECT_TRUE(f->ReservadoAqui) << cod.toStdString();
    return f;
  }
  void pantallazo(QWidget& w, const QString& nombre) {
    EXPECT_TRUE(w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(nombre)));
  }
  ctrldireccion::CtrlDireccionLogica dir;
  parties::CliExpLogica::Enlaces enlaces_;
  parties::frmDirFacLogica::Enlaces direcciones_ = parties::frmDirFacLogica::Ventanas();
  std::vector<std::unique_ptr<ctrldireccion::CtrlDireccionLogica>> bloques_;
};

TEST_F(CliExpTest, CadaComprobacionDelGuardadoConSuTexto) {
  auto f = nueva("5");
  f->PonTexto("txtNif", "11111111H");
  {
    ScriptedMessages msg;
    EXPECT_TRUE(f->ValidaCampo("txtNif", true));
    EXPECT_TRUE(msg.asked().empty());
    EXPECT_EQ(f->t("txtBan"), "PAG_CONT");
    EXPECT_EQ(f->t("txtCta"), "CONTADO");
    EXPECT_EQ(f->t("TxtIban"), "");
    EXPECT_EQ(f->t("TxtBic"), "");
  }
  const struct {
    const char* campo;
    const char* valor;
    const char* mensaje;
  } casos[] = {
      {"txtCliCola", "2", "Valores Válidos: 0 -> Se trata de un Cliente , 1 ->  Se trata de un Colaborador "},
      {"txtTar", "", "La Tarifa tiene que ser 1 ó 2."},
      {"txtTar", "3", "La Tarifa tiene que ser 1 ó 2."},
      {"txtRec", "X", "Valores Válidos: S -> Si tiene Recargo , N -> No tiene."},
      {"txtPago", "34",
       " El Día de Pago sólo Puede tener los siguientes valores: \n  '0' -> A La Vista. , '1 - 31' -> Día de Pago. ,  "
       "'32' -> Pago Aplazado.,  '33' -> Pago por Transferencia."},
      {"txtPago", "-1",
       " El Día de Pago sólo Puede tener los siguientes valores: \n  '0' -> A La Vista. , '1 - 31' -> Día de Pago. ,  "
       "'32' -> Pago Aplazado.,  '33' -> Pago por Transferencia."},
      {"txtFact", "2", "Duderear de forma Predeterminada: \n          0 -> al Cliente , 1 ->  al Colaborador "},
      {"txtNif", "", "El N.I.F. No puede quedar a blanco \n"},
      {"TxtIban", "ES12", "El Iban debe tener al menos 24 caracteres"},
      // A foreign IBAN shorter than 24 characters that is not a whole IBAN.
      {"TxtIban", "NO9386011117948", "El Iban debe tener al menos 24 caracteres"},
  };
  for (const auto& c : casos) {
    const QString antes = f->t(c.campo);
    f->PonTexto(c.campo, QString::fromUtf8(c.valor));
    // The IBAN and BIC are derived again from the bank while the IBAN is short:
    // a real bank account keeps them from being emptied.
    ScriptedMessages msg;
    msg.allowUnscripted();
    EXPECT_FALSE(f->ValidaCampo("txtNif", true)) << c.campo << "=" << c.valor;
    ASSERT_FALSE(msg.asked().empty()) << c.campo;
    EXPECT_EQ(msg.last().text, QString::fromUtf8(c.mensaje)) << c.campo << "=" << c.valor;
    f->PonTexto(c.campo, antes);
    if (QString(c.campo) == "txtCliCola" || QString(c.campo) == "txtFact") f->PonTexto(c.campo, "0");
  }
  // A whole short foreign IBAN passes.
  {
    f->PonTexto("TxtIban", "NO9386011117947");
    ScriptedMessages msg;
    EXPECT_TRUE(f->ValidaCampo("txtNif", true));
    EXPECT_TRUE(msg.asked().empty());
  }
  // With an IBAN of 25 characters or more the BIC typed stays: one of 8
  // passes, one of 9 does not.
  {
    f->PonTexto("TxtIban", "FR1420041010050500013M02606");
    f->PonTexto("TxtBic", "BNPAFRPP");
    ScriptedMessages msg;
    EXPECT_TRUE(f->ValidaCampo("txtNif", true));
    EXPECT_TRUE(msg.asked().empty());
    EXPECT_EQ(f->t("TxtBic"), "BNPAFRPP");
    f->PonTexto("TxtBic", "BNPAFRPPX");
    msg.button(1);
    EXPECT_FALSE(f->ValidaCampo("txtNif", true));
    EXPECT_EQ(msg.last().text, "El Código Bic debe tener al menos 10 caracteres");
    f->PonTexto("TxtBic", "");
    f->PonTexto("TxtIban", "");
  }
  // A collaborator without a type.
  {
    f->ClickCmbcola(1);
    ScriptedMessages msg;
    msg.button(1);
    EXPECT_FALSE(f->ValidaCampo("txtNif", true));
    EXPECT_EQ(msg.last().text, " Debe especificar un Tipo de Cliente ");
    f->ClickCmbcola(0);
  }
  // A real bank without account, on the field and in the save.
  {
    f->PonTexto("txtBan", "21000418");
    f->PonTexto("txtCta", "");
    ScriptedMessages msg;
    msg.button(1).button(1);
    EXPECT_FALSE(f->ValidaCampo("txtCta", false));
    EXPECT_EQ(msg.last().text, "Debe especificar la cuenta del Banco.");
    EXPECT_FALSE(f->ValidaCampo("txtNif", true));
    EXPECT_EQ(msg.last().text, "Debe especificar la cuenta del Banco.");
  }
}

TEST_F(CliExpTest, IbanYBicDesdeLaCuenta) {
  auto f = nueva("6");
  f->PonTexto("txtBan", "21000418");
  f->PonTexto("txtCta", "450200051332");
  f->PonTexto("TxtBic", "OTROESMMXXX");
  ScriptedMessages msg;
  EXPECT_TRUE(f->ValidaCampo("txtBan", false));
  EXPECT_TRUE(f->ValidaCampo("txtCta", false));
  EXPECT_EQ(f->t("TxtIban"), "ES9121000418450200051332");
  // Recomputed while the IBAN has under 25 characters, over what was typed.
  EXPECT_EQ(f->t("TxtBic"), "CAIXESBBXXX");
  EXPECT_EQ(f->lblbanco, "CAIXABANK");
}

TEST_F(CliExpTest, AvisoDeFormaDePagoConAplazamiento) {
  auto f = nueva("7");
  const struct {
    const char *pago, *aplaza, *aviso;
  } casos[] = {{"33", "10", "Ha creado una forma de pago para el cliente, con pago por transferencia y pago aplazado"},
               {"15", "10", "Ha creado una forma de pago para el cliente, con día fijo de pago y pago aplazado"},
               {"0", "10", nullptr},
               {"32", "10", nullptr},
               {"15", "0", nullptr}};
  for (const auto& c : casos) {
    f->PonTexto("txtPago", c.pago);
    f->PonTexto("txtAplaza", c.aplaza);
    ScriptedMessages msg;
    if (c.aviso) msg.button(1);
    EXPECT_TRUE(f->EnterCampo("txtAplaza"));
    if (c.aviso) {
      ASSERT_EQ(msg.asked().size(), 1u) << c.pago;
      EXPECT_EQ(msg.last().text, QString::fromUtf8(c.aviso));
    } else {
      EXPECT_TRUE(msg.asked().empty()) << c.pago << "/" << c.aplaza;
    }
  }
}

TEST_F(CliExpTest, CuentaContableF3YPunto) {
  MMain::DigitosCuenta = 10;
  cliente(25, 25);
  const QString nif = dato("SELECT Cli_Nif FROM Clientes WHERE cli_cod = 25");
  auto f = std::make_unique<parties::CliExpLogica>(parties::DisenoFicha::Botones, dir);
  ASSERT_TRUE(f->Abre());
  f->PonTexto("txtCodCli", "25");
  {
    ScriptedMessages msg;
    msg.allowUnscripted();
    f->EnterCodigo();
  }
  ASSERT_EQ(f->t("txtNif"), nif);
  f->F3Ccta();
  EXPECT_EQ(f->t("txtCcta"), "4300000025");
  f->PonTexto("txtCcta", "430.25");
  f->EnterCampo("txtCcta");
  EXPECT_EQ(f->t("txtCcta"), "4300000025");
  ScriptedMessages msg;
  msg.button(1);
  f->PonTexto("txtCcta", "-5");
  f->EnterCampo("txtCcta");
  EXPECT_EQ(msg.last().text, "La cuenta está fuera de Rango");
  EXPECT_EQ(f->t("txtCcta"), "");
}

TEST_F(CliExpTest, ColaboradorFacturadoPorElColaboradorYAdscripcion) {
  cliente(40, 40, 1, 1);
  auto f = nueva("41");
  EXPECT_EQ(f->Cmbfac.indice, 0);
  f->TomaFocoAgeCod();
  f->PonTexto("txtAgeCod", "40");
  {
    ScriptedMessages msg;
    EXPECT_TRUE(f->EnterAgeCod());
  }
  EXPECT_EQ(f->Cmbfac.actual(), "COLABORADOR");
  EXPECT_EQ(f->t("txtFact"), "1");
  EXPECT_EQ(f->lblNomAge, "APELLIDO SEGUNDO NOMBRE");
  // Confirmed again, the choice made meanwhile stays.
  f->SaleCmbfac(0);
  f->TomaFocoAgeCod();
  EXPECT_TRUE(f->EnterAgeCod());
  EXPECT_EQ(f->t("txtFact"), "0");
  f->PonTexto("txtAgeCod", "41");
  EXPECT_TRUE(f->EnterAgeCod());
  EXPECT_EQ(f->lblNomAge, "EL MISMO");
  f->PonTexto("txtAgeCod", "0");
  EXPECT_TRUE(f->EnterAgeCod());
  EXPECT_EQ(f->lblNomAge, "");

  f->TeclaTAdsc('3');
  EXPECT_EQ(f->t("txtTAdsc"), "3");
  EXPECT_EQ(f->lblTAdsc, "Accionista.");
  f->TeclaTAdsc('0');
  EXPECT_EQ(f->lblTAdsc, "");
}

TEST_F(CliExpTest, SalirBorraLaReservaSoloSiNadaLaNombra) {
  auto f = nueva("50");
  EXPECT_EQ(dato("SELECT CtBloqueo FROM Clientes WHERE cli_cod = 50"), "S");
  EXPECT_EQ(dato("SELECT Cli_BEmp FROM Clientes WHERE cli_cod = 50"), "0");
  f->SalirFicha();
  EXPECT_EQ(dato("SELECT cli_cod FROM Clientes WHERE cli_cod = 50"), "<none>");
  EXPECT_EQ(f->t("txtCodCli"), "");  // opened by itself: the card empties and stays
  EXPECT_FALSE(f->Cerrada());

  auto g = nueva("51");
  empresa().execute("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_clic, Exp_age) VALUES (900, 0, 51, 0)");
  g->SalirFicha();
  EXPECT_EQ(dato("SELECT cli_cod FROM Clientes WHERE cli_cod = 51"), "51");
  // Nor is that client deleted while the case file names it.
  ScriptedMessages msg;
  msg.button(6).button(1);
  EXPECT_FALSE(ModCli::BorraCliente(51, 51, empresa(), true, ComunF12::IdentidadCliente(empresa(), 51)));
  EXPECT_EQ(msg.last().text, "El Cliente no se puede borrar. Es cliente a facturar del Expediente Nº: 900");
  EXPECT_EQ(dato("SELECT cli_cod FROM Clientes WHERE cli_cod = 51"), "51");
  // Loaded without person, "¿Lo Borramos?" is refused the same way.
  empresa().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_BEmp) VALUES (52, '', 1)");
  empresa().execute("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_clic, Exp_age) VALUES (902, 0, 0, 52)");
  msg.clear();
  msg.button(6).button(1);
  g->PonTexto("txtCodCli", "52");
  g->EnterCodigo();
  ASSERT_EQ(msg.asked().size(), 2u) << msg.last().text.toStdString();
  EXPECT_EQ(msg.asked()[0].text, "El código de cliente seleccionado no tiene datos asignados.\n¿Lo Borramos?");
  EXPECT_EQ(msg.last().text, "El Cliente no se puede borrar. Es colaborador del Expediente Nº: 902");
  EXPECT_EQ(dato("SELECT cli_cod FROM Clientes WHERE cli_cod = 52"), "52");
}

// A workstation whose program ends with a new client on the card (killed
// here) leaves the reserved row; this workstation's next opening frees it
// unless a case file already names it. A card open in a running program keeps
// its reservation.
TEST_F(CliExpTest, ReservaQueDejoUnCierreSeLiberaAlAbrir) {
  QDir().mkpath(paths::local("c:\\tornalw"));
  const QString nif = persona(60);
  const QString ya = QDir(paths::local("c:\\tornalw")).filePath("ya");
  QFile(ya).open(QIODevice::WriteOnly);
  auto reservaYMuere = [&](const QString& cod) {
    QProcess p;
    p.start(FICHA_PUESTO, {MMain::ConexionEmpresa, MMain::ConexionEmpresas, MMain::ConexionComun,
                           MMain::ConexionRakoval, MMain::ConexionCOMUN, cod, nif, ya, ya + "-nunca"});
    ASSERT_TRUE(p.waitForReadyRead(60000)) << p.readAllStandardError().toStdString();
    ASSERT_EQ(QString::fromLatin1(p.readLine()).trimmed(), "RESERVADO");
    p.kill();
    p.waitForFinished();
  };
  reservaYMuere("60");
  EXPECT_EQ(parties::CliExpLogica::Reservas(), QStringList({"60"}));
  EXPECT_EQ(dato("SELECT CtBloqueo FROM Clientes WHERE cli_cod = 60"), "S");
  reservaYMuere("61");  // its opening freed what the first one left
  EXPECT_EQ(dato("SELECT cli_cod FROM Clientes WHERE cli_cod = 60"), "<none>");
  EXPECT_EQ(parties::CliExpLogica::Reservas(), QStringList({"61"}));
  empresa().execute("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_clic, Exp_age) VALUES (901, 61, 0, 0)");
  auto f = nueva("62");
  EXPECT_EQ(dato("SELECT cli_cod FROM Clientes WHERE cli_cod = 61"), "61");  // named by a case file
  EXPECT_EQ(parties::CliExpLogica::Reservas(), QStringList({"62"}));
  // A second card of this program does not free the first one's reservation.
  auto g = nueva("63");
  EXPECT_EQ(dato("SELECT CtBloqueo FROM Clientes WHERE cli_cod = 62"), "S");
  f->SalirFicha();
  EXPECT_EQ(parties::CliExpLogica::Reservas(), QStringList({"63"}));
}

TEST_F(CliExpTest, GuardarUnNuevoYElBloqueQueRehusa) {
  const QString nif = persona(70);
  auto f = nueva("70");
  EXPECT_EQ(f->Direccion().Foco(), "txtNif");
  // The block refuses a person without sex: the save stops and the card can
  // be closed again.
  f->Direccion().CargarDatos(nif, 0, QString());
  {
    ScriptedMessages msg;
    msg.allowUnscripted();
    f->Direccion().PonTexto("txtSexo", "");
    f->GrabaCliente();
    EXPECT_EQ(msg.last().text, "Debe cubrir el campo sexo.");
  }
  EXPECT_FALSE(f->Grabando);
  EXPECT_EQ(dato("SELECT CtBloqueo FROM Clientes WHERE cli_cod = 70"), "S");
  f->Direccion().PonTexto("txtSexo", "V");
  f->PonTexto("txtCifCap", "12345678");
  f->EnterCampo("txtCifCap");
  EXPECT_EQ(f->t("txtCifCap"), "12345678Z");
  f->SaleCmbIntra(0);
  ScriptedMessages msg;
  msg.allowUnscripted();
  f->GrabaCliente();
  EXPECT_FALSE(f->Grabando);
  EXPECT_EQ(dato("SELECT Cli_Nif FROM Clientes WHERE cli_cod = 70"), nif);
  EXPECT_EQ(dato("SELECT CtBloqueo FROM Clientes WHERE cli_cod = 70"), "");
  EXPECT_EQ(dato("SELECT cli_tiva FROM Clientes WHERE cli_cod = 70"), "1");
  EXPECT_EQ(dato("SELECT Cli_FacCola FROM Clientes WHERE cli_cod = 70"), "N");
  EXPECT_EQ(dato("SELECT Cli_TVenta FROM Clientes WHERE cli_cod = 70"), " ");
  EXPECT_EQ(dato("SELECT Cli_Ban FROM Clientes WHERE cli_cod = 70"), "PAG_CONT");
  EXPECT_EQ(dato("SELECT Cli_BEmp FROM Clientes WHERE cli_cod = 70"), "1");
  EXPECT_EQ(dato("SELECT Cli_NifCap FROM Clientes WHERE cli_cod = 70"), "12345678Z");
  // Opened by itself, the card is empty again with the next free code.
  EXPECT_EQ(f->t("txtCodCli"), "");
  EXPECT_EQ(f->lblcrea, " A Crear: 71");
  // Leaving the card now deletes nothing.
  f->SalirFicha();
  EXPECT_EQ(dato("SELECT cli_cod FROM Clientes WHERE cli_cod = 70"), "70");
}

// Two workstations on one company: A reserves a free code; B, confirming the
// same code, is told it is being created and offered the next one; after A's
// save B confirming that code loads A's client.
TEST_F(CliExpTest, DosPuestosConElMismoCodigo) {
  const QString nif = persona(80);
  const QString dirTmp = QDir::tempPath() + "/cliexp-" + QString::number(QCoreApplication::applicationPid());
  QDir().mkpath(dirTmp);
  const QString ya = dirTmp + "/ya", graba = dirTmp + "/graba";
  QFile::remove(ya);
  QFile::remove(graba);
  QFile(ya).open(QIODevice::WriteOnly);
  QProcess a;
  a.start(FICHA_PUESTO, {MMain::ConexionEmpresa, MMain::ConexionEmpresas, MMain::ConexionComun, MMain::ConexionRakoval, MMain::ConexionCOMUN, "80", nif, ya, graba});
  ASSERT_TRUE(a.waitForReadyRead(60000)) << a.readAllStandardError().toStdString();
  ASSERT_EQ(QString::fromLatin1(a.readLine()).trimmed(), "RESERVADO") << a.readAllStandardError().toStdString();

  EXPECT_EQ(dato("SELECT CtBloqueo FROM Clientes WHERE cli_cod = 80"), "S");
  parties::CliExpLogica b(parties::DisenoFicha::Barra, dir);
  ASSERT_TRUE(b.Abre());
  b.PonTexto("txtCodCli", "80");
  {
    ScriptedMessages msg;
    msg.button(1);
    b.EnterCodigo();
    ASSERT_EQ(msg.asked().size(), 1u) << b.t("txtCodCli").toStdString() << " " << b.ReservadoAqui;
    EXPECT_EQ(msg.last().text, "El cliente esta siendo creado por otro usuario.\nSe creará el cliente con otro codigo");
  }
  EXPECT_EQ(b.t("txtCodCli"), "81");
  EXPECT_FALSE(b.ReservadoAqui);

  QFile(graba).open(QIODevice::WriteOnly);
  ASSERT_TRUE(a.waitForFinished(60000));
  ASSERT_EQ(QString::fromLatin1(a.readAll()).trimmed(), "GRABADO") << a.readAllStandardError().toStdString();
  EXPECT_EQ(dato("SELECT CtBloqueo FROM Clientes WHERE cli_cod = 80"), "");

  b.PonTexto("txtCodCli", "80");
  {
    ScriptedMessages msg;
    msg.allowUnscripted();
    b.EnterCodigo();
  }
  EXPECT_EQ(b.t("txtNif"), nif);
  EXPECT_FALSE(b.ReservadoAqui);

  // Two workstations confirming one free code at the same moment: one
  // reserves it, the other is offered another code.
  const QString ya2 = dirTmp + "/ya2";
  QFile::remove(ya2);
  QProcess p1, p2;
  for (QProcess* p : {&p1, &p2})
    p->start(FICHA_PUESTO, {MMain::ConexionEmpresa, MMain::ConexionEmpresas, MMain::ConexionComun, MMain::ConexionRakoval, MMain::ConexionCOMUN, "90", nif, ya2,
                            dirTmp + "/nunca"});
  // Both at the starting line (polling for it).
  for (QProcess* p : {&p1, &p2}) ASSERT_TRUE(p->waitForStarted());
  EXPECT_TRUE(procesos_prueba::EsperaEnEspera({p1.processId(), p2.processId()}));
  QFile(ya2).open(QIODevice::WriteOnly);
  QStringList salidas;
  for (QProcess* p : {&p1, &p2}) {
    ASSERT_TRUE(p->waitForReadyRead(60000)) << p->readAllStandardError().toStdString();
    salidas << QString::fromLatin1(p->readLine()).trimmed();
    p->kill();
    p->waitForFinished();
  }
  salidas.sort();
  EXPECT_EQ(salidas, QStringList({"BLOQUEO 91", "RESERVADO"}));
  QDir(dirTmp).removeRecursively();
}

// Where the layouts differ: F2 on the code, a code left without Enter, the
// new client asked for by the opener.
TEST_F(CliExpTest, DiferenciasDeLaDisposicionDeBotones) {
  bloques_.push_back(std::make_unique<ctrldireccion::CtrlDireccionLogica>());
  parties::CliExpLogica s(parties::DisenoFicha::Botones, *bloques_.back());
  ASSERT_TRUE(s.Abre());
  s.F2Codigo();
  EXPECT_EQ(s.t("txtCodCli"), "1");  // no client at all
  {
    ScriptedMessages msg;
    msg.button(1);
    s.PonTexto("txtCodCli", "1234567");
    s.EnterCodigo();
    EXPECT_EQ(msg.last().text, "El código de cliente no puede ser mayor de 6 dígitos");
    EXPECT_EQ(s.t("txtCodCli"), "");
  }
  s.TomaFocoCodigo();
  s.PonTexto("txtCodCli", "12");
  {
    ScriptedMessages msg;
    s.SaleCodigo();  // leaving the field confirms it
  }
  EXPECT_TRUE(s.ReservadoAqui);
  EXPECT_EQ(dato("SELECT CtBloqueo FROM Clientes WHERE cli_cod = 12"), "S");
  EXPECT_TRUE(s.CmdGrabarEnabled);
  s.SalirFicha();
  // The toolbar layout says the first free code instead.
  cliente(1, 1);
  cliente(3, 3);
  parties::CliExpLogica b(parties::DisenoFicha::Barra, dir);
  ASSERT_TRUE(b.Abre());
  ScriptedMessages msg;
  msg.button(1);
  b.F2Codigo();
  EXPECT_EQ(msg.last().text, "Primer código libre: 2");
  EXPECT_EQ(b.t("txtCodCli"), "");
  // Nuevo: the next free code is reserved at the first activation.
  bloques_.push_back(std::make_unique<ctrldireccion::CtrlDireccionLogica>());
  parties::CliExpLogica n(parties::DisenoFicha::Botones, *bloques_.back());
  n.Nuevo = true;
  ASSERT_TRUE(n.Abre());
  EXPECT_EQ(n.lblcrea, " A Crear: 4");
  ASSERT_TRUE(n.Activacion());
  EXPECT_EQ(n.t("txtCodCli"), "4");
  EXPECT_TRUE(n.ReservadoAqui);
  n.SalirFicha();
  EXPECT_EQ(dato("SELECT cli_cod FROM Clientes WHERE cli_cod = 4"), "<none>");
}

// "*" asks for the tax number: a wrong one is refused, an unknown one makes a
// new client under the next code, a known one loads its client. F5 leaves the
// client shown before loading the chosen one; the representative's address
// window gets the block's representative.
TEST_F(CliExpTest, AltaPorNifBusquedaRapidaYRepresentante) {
  cliente(20, 20);
  const QString nif20 = dato("SELECT Cli_Nif FROM Clientes WHERE cli_cod = 20");
  const QString nuevoNif = persona(21);
  bloques_.push_back(std::make_unique<ctrldireccion::CtrlDireccionLogica>());
  parties::CliExpLogica f(parties::DisenoFicha::Barra, *bloques_.back());
  ASSERT_TRUE(f.Abre());
  {
    ScriptedMessages msg;
    msg.text("12345678A").button(1);
    f.PonTexto("txtCodCli", "*");
    f.EnterCodigo();
    EXPECT_EQ(msg.asked().front().text, "Introduzca el Nif del Cliente.\nEsc-Cancela el Alta.");
    EXPECT_EQ(msg.last().text, "El NIF escrito no es Válido.");
    EXPECT_EQ(f.t("txtCodCli"), "");
  }
  {
    ScriptedMessages msg;
    msg.allowUnscripted();
    msg.text(nuevoNif.toLower());
    f.PonTexto("txtCodCli", "+");
    f.EnterCodigo();
    EXPECT_EQ(f.t("txtCodCli"), "21");
    EXPECT_TRUE(f.ReservadoAqui);
    EXPECT_EQ(f.t("txtNif"), nuevoNif);
    EXPECT_EQ(dato("SELECT CtBloqueo FROM Clientes WHERE cli_cod = 21"), "S");
  }
  // F5 on a card with a client: that one is left (the reservation goes),
  // then the chosen one is loaded.
  parties::CliExpLogica::Ventanas().frmBusCli = [](const QString&) { return 20; };
  {
    ScriptedMessages msg;
    msg.allowUnscripted();
    f.BusquedaRapida();
  }
  EXPECT_EQ(dato("SELECT cli_cod FROM Clientes WHERE cli_cod = 21"), "<none>");
  EXPECT_EQ(f.t("txtCodCli"), "20");
  EXPECT_EQ(f.t("txtNif"), nif20);
  EXPECT_FALSE(f.ReservadoAqui);
  // A new client on a person and address that another client has: said, and
  // the card goes on.
  {
    ScriptedMessages msg;
    msg.allowUnscripted();
    f.SalirFicha();
    f.PonTexto("txtCodCli", "22");
    f.EnterCodigo();
    ASSERT_TRUE(f.ReservadoAqui);
    msg.clear();
    f.Direccion().PonTexto("txtNif", nif20);
    int enter = 13;
    f.Direccion().txtNif_KeyPress(enter);
    bool dicho = false;
    for (const auto& r : msg.asked()) dicho |= r.text == "La dirección pertenece a: APELLIDO SEGUNDO NOMBRE    \n\n";
    EXPECT_TRUE(dicho);
    EXPECT_EQ(f.t("txtNif"), nif20);
    EXPECT_EQ(f.t("txtNDirCli"), "0");
  }
  QStringList representantes;
  parties::CliExpLogica::Ventanas().frmDirFacRepresentante = [&](const QString& n) { representantes << n; };
  f.Direccion().PonTexto("txtNifRep", nuevoNif);
  f.Direccion().CdmDirRep();
  EXPECT_EQ(representantes, QStringList({nuevoNif}));
}

// ---------------------------------------------------------------- offscreen

TEST_F(CliExpTest, VentanaCreacionDevuelveElCodigoOVacio) {
  const QString nif = persona(100);
  for (auto d : {parties::DisenoFicha::Barra, parties::DisenoFicha::Botones}) {
    const QString cod = d == parties::DisenoFicha::Barra ? "100" : "101";
    parties::frmCliExp f(d, nullptr);
    f.Logica().Tag = "crea_cli";
    f.Logica().PonTexto("txtCodCli", cod);
    ScriptedMessages msg;
    msg.allowUnscripted();
    ASSERT_TRUE(f.Activa());
    EXPECT_TRUE(f.Logica().ReservadoAqui);
    f.Direccion()->CargarDatos(nif, 0, QString());
    f.Logica().GrabaCliente();
    EXPECT_TRUE(f.Logica().Cerrada());
    EXPECT_EQ(f.Logica().Tag, cod);
  }
  parties::frmCliExp g(parties::DisenoFicha::Botones, nullptr);
  g.Logica().Tag = "crea_cli";
  ASSERT_TRUE(g.Activa());
  EXPECT_EQ(g.Logica().t("txtCodCli"), "102");  // the next free code
  g.Logica().SalirFicha();
  EXPECT_TRUE(g.Logica().Cerrada());
  EXPECT_EQ(g.Logica().Tag, "");
  EXPECT_EQ(dato("SELECT cli_cod FROM Clientes WHERE cli_cod = 102"), "<none>");
}

TEST_F(CliExpTest, AbiertaSobreUnClienteAvisaSoloAlExpedienteYALaDuderea) {
  cliente(110, 110);
  const QString nif = dato("SELECT Cli_Nif FROM Clientes WHERE cli_cod = 110");
  QList<QObject*> avisadas;
  parties::CliExpLogica::Ventanas().actualizadatos = [&](QObject* o) { avisadas << o; };
  QWidget expe, gestMat;
  expe.setObjectName("Frmexpe");
  gestMat.setObjectName("frmGestMat");
  for (QWidget* llamadora : {&expe, &gestMat}) {
    parties::frmCliExp f(llamadora == &expe ? parties::DisenoFicha::Barra : parties::DisenoFicha::Botones, nullptr);
    f.Logica().CodCli = "110";
    f.Logica().Llamadora = llamadora;
    ScriptedMessages msg;
    msg.allowUnscripted();
    ASSERT_TRUE(f.Activa());
    EXPECT_EQ(f.Logica().t("txtNif"), nif);
    EXPECT_FALSE(f.Campo("txtCodCli")->isEnabled());
    f.Logica().GrabaCliente();
    EXPECT_TRUE(f.Logica().Cerrada());
  }
  EXPECT_EQ(avisadas, QList<QObject*>({&expe}));
}

TEST_F(CliExpTest, SinBancoDeLaEmpresaLaFichaSeCierra) {
  registro().execute("DELETE FROM BancosE");
  for (auto d : {parties::DisenoFicha::Barra, parties::DisenoFicha::Botones}) {
    parties::frmCliExp f(d, nullptr);
    ScriptedMessages msg;
    msg.button(1);
    EXPECT_FALSE(f.Activa());
    EXPECT_EQ(msg.last().text, "No hay creado ningún banco para la empresa; debe crear antes los bancos");
    EXPECT_TRUE(f.Logica().Cerrada());
  }
  // The cash pseudo-bank is created on opening.
  EXPECT_EQ(valor("SELECT Ban_nom FROM Bancos WHERE Ban_cod = 'PAG_CONT'"), "CONTADO");
}

// Both layouts of the card and the address window on a person of long names
// at the desktop's font: each fits a 1280 x 800 screen and shows every value
// whole, the address block at the window's font.
TEST_F(CliExpTest, ALaFuenteDelEscritorio) {
  ajuste_direccion::GrabaPersona(registro(), "50000005Y");
  empresa().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_ban, Cli_cta, Cli_ser, Cli_tar, "
                    "Cli_bemp, Cli_rec, Cli_pago, Cli_Cola, Age_cod, Cli_Fact) VALUES (125, '50000005Y', 0, "
                    "'PAG_CONT', 'CONTADO', '01', 1, 1, 'N', 0, 0, 0, 0)");
  for (double pt : ajuste_direccion::kPuntos) {
    SCOPED_TRACE(pt);
    ajuste_direccion::Escritorio escritorio(pt);
    ScriptedMessages msg;
    msg.allowUnscripted();
    for (auto d : {parties::DisenoFicha::Barra, parties::DisenoFicha::Botones}) {
      parties::frmCliExp f(d, nullptr);
      f.Logica().CodCli = "125";
      f.show();
      ASSERT_EQ(f.Direccion()->Logica().t("txtApe1"), "FERNANDEZ DE LA TORRE");
      const QStringList p = ajuste_direccion::Problemas(f, f.objectName());
      EXPECT_TRUE(p.isEmpty()) << f.objectName().toStdString() << "\n" << p.join("\n").toStdString();
    }
    for (bool representante : {false, true}) {
      parties::frmDirFac f;
      f.MiNIF = "50000005Y";
      f.Representante = representante;
      f.show();
      ASSERT_EQ(f.Direccion()->Logica().t("txtApe1"), "FERNANDEZ DE LA TORRE");
      const QStringList p = ajuste_direccion::Problemas(f, representante ? "frmDirFac_representante" : "frmDirFac");
      EXPECT_TRUE(p.isEmpty()) << representante << "\n" << p.join("\n").toStdString();
    }
  }
}

TEST_F(CliExpTest, PantallazosDeLasDosDisposiciones) {
  cliente(120, 120);
  empresa().execute("UPDATE Clientes SET Cli_TAds = 3, Iban = 'ES9121000418450200051332' WHERE cli_cod = 120");
  empresa().execute("INSERT INTO NotCli (Cli_Cod, Notas) VALUES (120, 'Trámites de la flota')");
  for (auto d : {parties::DisenoFicha::Barra, parties::DisenoFicha::Botones}) {
    parties::frmCliExp f(d, nullptr);
    f.Logica().CodCli = "120";
    ScriptedMessages msg;
    msg.allowUnscripted();
    f.show();
    EXPECT_EQ(f.windowTitle(), d == parties::DisenoFicha::Barra
                                   ? QStringLiteral("Mantenimiento de Clientes y colaboradores") + QString(66, ' ') +
                                         "<F5 Busqueda rápida>"
                                   : QStringLiteral("Personas"));
    EXPECT_EQ(f.Logica().lblTAdsc, "Accionista.");
    EXPECT_EQ(f.Logica().ColorFichas, 0xFF0000u);
    for (int i = 0; i < 3; ++i) {
      f.Fichas()->setCurrentIndex(i);
      pantallazo(f, QString("%1_ficha%2.png").arg(f.objectName()).arg(i));
    }
    EXPECT_EQ(f.Logica().Notas, "Trámites de la flota");
    f.hide();
  }
}

// A refusal names each column by the caption the card shows for its box.
TEST_F(CliExpTest, ElRechazoNombraCadaCampoComoLaFicha) {
  for (auto d : {parties::DisenoFicha::Barra, parties::DisenoFicha::Botones}) {
    parties::frmCliExp f(d, nullptr);
    const auto titulos = f.Logica().Titulos();
    int vistos = 0;
    for (const QString& n : f.Logica().nombres()) {
      const QString columna = f.Logica().c(n).columna;
      QWidget* caja = f.Campo(n);
      if (columna.isEmpty() || !caja || caja->parentWidget()->isHidden()) continue;
      // A box beside another under the row's one label is named by that label.
      QString junto = n == "txtTVenta" ? QStringLiteral("CmbIntra") : QString();
      if (n.startsWith("txtDescCentAdm")) junto = "txtCodCentAdm" + n.right(1);
      const QString titulo = Mutilidades::TituloDe(junto.isEmpty() ? caja : f.findChild<QWidget*>(junto));
      if (titulo.isEmpty()) continue;
      EXPECT_EQ(db::captionsOf({columna}, titulos).value(0), titulo) << n.toStdString();
      ++vistos;
    }
    EXPECT_GE(vistos, 30);
  }
}

TEST_F(CliExpTest, DireccionesLibreYSobreUnNif) {
  const QString nif = persona(130);
  // On a tax number: address 0 loaded, a person on screen; Exit closes.
  {
    parties::frmDirFac d;
    d.MiNIF = nif;
    ScriptedMessages msg;
    msg.allowUnscripted();
    d.show();
    EXPECT_EQ(d.Direccion()->Nif(), nif);
    EXPECT_EQ(d.Direccion()->Modo(), 9);
    EXPECT_EQ(d.Logica().MiNdir, "0");
    EXPECT_TRUE(d.Logica().Grabar);
    EXPECT_TRUE(d.Logica().Boton2);
    EXPECT_FALSE(d.Logica().Anadir);
    EXPECT_TRUE(d.TnTool1()->Grabar());
    pantallazo(d, "frmDirFac_nif.png");
    d.Tecla(Qt::Key_Escape);
    EXPECT_TRUE(d.Logica().Cerrada());
  }
  // Free: a person typed and found, Exit empties, a second Exit closes.
  {
    parties::frmDirFac d;
    ScriptedMessages msg;
    msg.allowUnscripted();
    d.show();
    EXPECT_TRUE(d.Logica().Anadir);
    EXPECT_FALSE(d.Logica().Grabar);
    // The tax number typed and confirmed.
    auto& l = d.Direccion()->Logica();
    l.PonTexto("txtNif", nif);
    int enter = 13;
    l.txtNif_KeyPress(enter);
    EXPECT_TRUE(d.Logica().Grabar);
    pantallazo(d, "frmDirFac_libre.png");
    d.Tecla(Qt::Key_Escape);
    EXPECT_FALSE(d.Logica().Cerrada());
    EXPECT_EQ(d.Direccion()->Nif(), "");
    EXPECT_TRUE(d.Logica().Anadir);
    d.Tecla(Qt::Key_Escape);
    EXPECT_TRUE(d.Logica().Cerrada());
  }
  // Hiding asks, and hides the address on screen.
  {
    parties::frmDirFac d;
    d.MiNIF = nif;
    ScriptedMessages msg;
    msg.allowUnscripted();
    d.show();
    msg.button(6);
    d.Logica().Oculta();
    EXPECT_EQ(msg.last().text, "Con esta operación se ocultará la dirección seleccionada.\n¿Desea continuar con el "
                               "proceso?.");
    EXPECT_EQ(valor("SELECT dir_Baja FROM Rakoval.dbo.DirCon WHERE Dir_Nif = ? AND Dir_NDir = 0", {nif}), "S");
    EXPECT_TRUE(d.Logica().Cerrada());
  }
}

TEST_F(CliExpTest, VentanaDelRepresentanteEsOtraInstancia) {
  const QString nif = persona(140), rep = persona(141);
  QStringList abiertas;
  parties::frmDirFacLogica::Ventanas().Representante = [&](const QString& n) {
    // The nested window of its own, in representative mode.
    parties::frmDirFac r;
    r.MiNIF = n;
    r.Representante = true;
    ScriptedMessages msg;
    msg.allowUnscripted();
    r.show();
    abiertas << r.Cabecera()->text() << QString::number(r.Direccion()->Modo()) << r.Direccion()->Nif();
    pantallazo(r, "frmDirFac_representante.png");
    r.Tecla(Qt::Key_Escape);
  };
  parties::frmDirFac d;
  d.MiNIF = nif;
  ScriptedMessages msg;
  msg.allowUnscripted();
  d.show();
  d.Direccion()->setNifRep(rep);
  d.Logica().CdmDirRep();
  EXPECT_EQ(abiertas, QStringList({"Mantenimiento de Dirección del Representante", "10", rep}));
  EXPECT_EQ(d.Logica().Cabecera, "Mantenimiento de Direcciones");
  EXPECT_FALSE(d.Logica().Cerrada());
}

}  // namespace

namespace {

// The toolbar layout's keys: Ctrl with A or minus goes back, with S or plus
// forward (the characters, whichever key gives them); the button layout has
// none of them.
TEST_F(CliExpTest, TeclasDeAnteriorYSiguiente) {
  for (int c : {30, 31, 32}) cliente(c, c);
  parties::frmCliExp f(parties::DisenoFicha::Barra, nullptr);
  f.Logica().CodCli = "31";
  ScriptedMessages msg;
  msg.allowUnscripted();
  ASSERT_TRUE(f.Activa());
  const struct {
    int tecla;
    Qt::KeyboardModifiers mod;
    const char* codigo;
  } casos[] = {{Qt::Key_S, Qt::ControlModifier, "32"},
               {Qt::Key_Minus, Qt::ControlModifier, "31"},
               {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, "30"},
               {Qt::Key_Plus, Qt::ControlModifier, "31"},
               {Qt::Key_A, Qt::ControlModifier, "30"},
               {Qt::Key_A, Qt::NoModifier, "30"}};
  for (const auto& c : casos) {
    f.Tecla(c.tecla, c.mod);
    EXPECT_EQ(f.Logica().t("txtCodCli"), c.codigo) << c.tecla;
  }
  parties::frmCliExp s(parties::DisenoFicha::Botones, nullptr);
  s.Logica().CodCli = "31";
  ASSERT_TRUE(s.Activa());
  EXPECT_FALSE(s.Tecla(Qt::Key_S, Qt::ControlModifier));
  EXPECT_EQ(s.Logica().t("txtCodCli"), "31");
}

}  // namespace

namespace {

// The save's last steps: the representative's own row in the register, and
// the accounting questions by the account's first digits.
TEST_F(CliExpTest, RepresentanteYPreguntasDeContabilidad) {
  cliente(75, 75);
  const QString rep = "12345678Z";
  // The block offers the address window for a representative the register
  // lacks; nothing is typed there.
  int ofrecido = 0;
  parties::CliExpLogica::Ventanas().frmDirFacRepresentante = [&](const QString&) { ++ofrecido; };
  // The supplier question needs the accounting folder to exist, not only to
  // be named; the data window of a client too.
  QTemporaryDir conta;
  int datos = 0;
  const auto datCont = parties::FrmcliFac::Ventanas().frmDatCont;
  parties::FrmcliFac::Ventanas().frmDatCont = [&](std::int32_t) { ++datos; };
  MMain::ControlZerorivuGasto = true;
  const struct {
    const char* gestion;
    QString rutaCon;
    const char* cuenta;
    const char* pregunta;
    int datos;  // frmDatCont shown so far
  } casos[] = {{"", "", "4300000075", " Creamos/Modificamos el Cliente en Contabilidad", 0},
               {"", "c:\\conta", "4400000075", " Creamos/Modificamos el Cliente en Contabilidad", 0},
               {"", conta.path(), "4300000075", " Creamos/Modificamos el Cliente en Contabilidad", 1},
               {"", "", "4000000075", nullptr, 1},
               {"S", "", "4000000075", nullptr, 1},
               {"S", "c:\\conta", "4100000075", nullptr, 1},
               {"S", conta.path(), "4100000075", " Creamos/Modificamos el Proveedor en Contabilidad", 1},
               {"S", conta.path(), "4300000075", nullptr, 1}};
  for (const auto& c : casos) {
    MMain::GestionProveedores = c.gestion;
    MMain::RutaCon = c.rutaCon;
    bloques_.push_back(std::make_unique<ctrldireccion::CtrlDireccionLogica>());
    bloques_.back()->setModo(9);
    parties::CliExpLogica f(parties::DisenoFicha::Barra, *bloques_.back());
    ASSERT_TRUE(f.Abre());
    ScriptedMessages msg;
    msg.allowUnscripted();
    f.PonTexto("txtCodCli", "75");
    f.EnterCodigo();
    f.PonTexto("txtCcta", c.cuenta);
    f.Direccion().PonTexto("txtNifRep", rep);
    f.Direccion().PonTexto("txtNomRep", "PEREZ LOPEZ JUAN");
    msg.clear();
    f.GrabaCliente();
    bool preguntado = false;
    for (const auto& r : msg.asked()) preguntado |= c.pregunta && r.text == QString::fromUtf8(c.pregunta);
    EXPECT_EQ(preguntado, c.pregunta != nullptr) << c.gestion << "/" << c.cuenta << "/" << c.rutaCon.toStdString();
    EXPECT_EQ(datos, c.datos) << c.gestion << "/" << c.cuenta << "/" << c.rutaCon.toStdString();
    for (const auto& r : msg.asked())
      EXPECT_FALSE(r.text.startsWith(" Creamos") && !c.pregunta) << r.text.toStdString();
    EXPECT_EQ(dato("SELECT Cli_RepNif FROM Clientes WHERE cli_cod = 75"), rep);
  }
  MMain::GestionProveedores.clear();
  MMain::RutaCon.clear();
  MMain::ControlZerorivuGasto = false;
  parties::FrmcliFac::Ventanas().frmDatCont = datCont;
  EXPECT_EQ(valor("SELECT Dir_Nacion FROM Rakoval.dbo.DirCon WHERE Dir_Nif = ? AND Dir_NDir = 0", {rep}), "724");
  EXPECT_EQ(cuenta(rep), 1);
}

// A card saved with something else changed leaves its representative's name
// in the register as it is: its three parts are not split again from the
// text the card shows.
TEST_F(CliExpTest, ElNombreDelRepresentanteSoloSeGrabaSiLaFichaLoCambia) {
  const struct {
    const char *nif, *ape1, *ape2, *nom;
  } casos[] = {{"12345678Z", "DE LA FUENTE", "GARCIA", "ANA"}, {"X1234567L", "SMITH", "", "JOHN"}};
  int cod = 80;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nif);
    fila(k.nif, 0, {QString("dir_ape1=") + k.ape1, QString("dir_ape2=") + k.ape2, QString("dir_nom=") + k.nom,
                    "dir_pais=ES", "Dir_TipNif=1"});
    ++cod;
    cliente(cod, cod);
    const QString nif = dato("SELECT Cli_Nif FROM Clientes WHERE cli_cod = ?", {cod});
    registro().execute("UPDATE Rakoval.dbo.DirCon SET Dir_NifRep = ?, Dir_NDirRep = 0, Dir_nomRep = ? WHERE "
                       "Dir_Nif = ? AND Dir_NDir = 0",
                       {k.nif, QString(k.ape1) + " " + k.ape2 + " " + k.nom, nif});
    bloques_.push_back(std::make_unique<ctrldireccion::CtrlDireccionLogica>());
    bloques_.back()->setModo(9);
    parties::CliExpLogica f(parties::DisenoFicha::Barra, *bloques_.back());
    ASSERT_TRUE(f.Abre());
    ScriptedMessages msg;
    msg.allowUnscripted();
    f.PonTexto("txtCodCli", QString::number(cod));
    f.EnterCodigo();
    ASSERT_EQ(f.Direccion().t("txtNifRep"), k.nif);
    f.PonTexto("txtComentario", "SOLO EL COMENTARIO");
    f.GrabaCliente();
    EXPECT_EQ(dato("SELECT Cli_Comen FROM Clientes WHERE cli_cod = ?", {cod}), "SOLO EL COMENTARIO");
    const std::pair<const char*, const char*> partes[] = {{"Dir_Ape1", k.ape1}, {"Dir_Ape2", k.ape2}, {"Dir_Nom", k.nom}};
    for (const auto& [columna, esperado] : partes)
      EXPECT_EQ(valor(QString("SELECT ") + columna + " FROM Rakoval.dbo.DirCon WHERE Dir_Nif = ? AND Dir_NDir = 0",
                      {k.nif})
                    .trimmed(),
                esperado)
          << columna;
  }
}

}  // namespace

namespace {

// Deleting the client shown: asked first, then the row goes and the card is
// empty; the person stays in the register.
TEST_F(CliExpTest, BorrarElClienteMostrado) {
  cliente(85, 85);
  const QString nif = dato("SELECT Cli_Nif FROM Clientes WHERE cli_cod = 85");
  bloques_.push_back(std::make_unique<ctrldireccion::CtrlDireccionLogica>());
  parties::CliExpLogica f(parties::DisenoFicha::Botones, *bloques_.back());
  ASSERT_TRUE(f.Abre());
  ScriptedMessages msg;
  msg.allowUnscripted();
  f.PonTexto("txtCodCli", "85");
  f.EnterCodigo();
  ASSERT_TRUE(f.CmdBorrarEnabled);
  msg.clear();
  msg.button(7);  // No
  f.Borrar();
  EXPECT_EQ(msg.last().text, " ¿ Está seguro de Borrar el Cliente Actual ? ");
  EXPECT_EQ(dato("SELECT cli_cod FROM Clientes WHERE cli_cod = 85"), "85");
  msg.button(6);
  f.Borrar();
  EXPECT_EQ(dato("SELECT cli_cod FROM Clientes WHERE cli_cod = 85"), "<none>");
  EXPECT_EQ(f.t("txtCodCli"), "");
  EXPECT_FALSE(f.CmdBorrarEnabled);
  EXPECT_EQ(cuenta(nif), 1);
}

}  // namespace

namespace {

// Loading a client: a stored value the card has no room or no line for is
// said with the collecting bank's notice and the rest of the client is
// loaded; a failure of the database is said with the support telephone and
// ends the load where it stood.
TEST_F(CliExpTest, CargaConValoresQueNoCabenYConErrorDeLaBase) {
  const QString aviso = " No se puede cargar banco de abono. Revise los bancos en el fichero de empresas.";
  const struct {
    int cod;
    const char* cambio;  // what the stored row carries
    int avisos;          // notices said
    int fac, cola, banco;  // the combos' lines afterwards
  } casos[] = {
      {160, "Cli_TAds = 3", 0, 0, 0, 0},
      {161, "Cli_TAds = 3, Cli_ccta = '430000000161'", 1, 0, 0, 0},  // 12 characters, field of 11
      {162, "Cli_TAds = 3, Cli_tar = 12", 1, 0, 0, 0},                // number of 2 digits, field of 1
      {163, "Cli_TAds = 3, Cli_Fact = 2", 1, -1, 0, 0},
      {164, "Cli_TAds = 3, Cli_Cola = 2", 1, 0, -1, 0},
      {165, "Cli_TAds = 3, Cli_bemp = 7", 1, 0, 0, -1},
      {166, "Cli_TAds = 3, Cli_Fact = 5, Cli_bemp = 7, Cli_ccta = '430000000166'", 3, -1, 0, -1},
  };
  for (const auto& c : casos) {
    cliente(c.cod, c.cod);
    empresa().execute(QStringLiteral("UPDATE Clientes SET %1 WHERE cli_cod = ?").arg(QString::fromLatin1(c.cambio)),
                      {c.cod});
    const QString antes = dato("SELECT Cli_ccta FROM Clientes WHERE cli_cod = ?", {c.cod});
    bloques_.push_back(std::make_unique<ctrldireccion::CtrlDireccionLogica>());
    bloques_.back()->setModo(9);
    parties::CliExpLogica f(parties::DisenoFicha::Barra, *bloques_.back());
    ASSERT_TRUE(f.Abre());
    ScriptedMessages msg;
    for (int i = 0; i < c.avisos; ++i) msg.button(1);
    f.PonTexto("txtCodCli", QString::number(c.cod));
    f.EnterCodigo();
    ASSERT_EQ(int(msg.asked().size()), c.avisos) << c.cambio;
    for (const auto& r : msg.asked()) {
      EXPECT_EQ(r.text, aviso) << c.cambio;
      EXPECT_EQ(r.style, 64) << c.cambio;
    }
    EXPECT_EQ(f.Cmbfac.indice, c.fac) << c.cambio;
    EXPECT_EQ(f.Cmbcola.indice, c.cola) << c.cambio;
    EXPECT_EQ(f.Cmbbanco.indice, c.banco) << c.cambio;
    // The load went on to its last steps, and a value that did not fit is
    // kept whole for the save.
    EXPECT_EQ(f.lblTAdsc, "Accionista.") << c.cambio;
    EXPECT_TRUE(f.CmdFichaEnabled) << c.cambio;
    EXPECT_FALSE(f.c("txtCodCli").enabled) << c.cambio;
    EXPECT_EQ(f.t("txtCcta"), antes == "<null>" ? "" : antes) << c.cambio;
  }

  // A collaborator whose type cannot be read: the load stops before the
  // combos, the buttons and the adscription.
  const QString telefono = MMain::TelefonoSoporte;
  MMain::TelefonoSoporte = "900 000 000";
  cliente(170, 170, 1, 1);
  empresa().execute("UPDATE Clientes SET Cli_TAds = 3, Cli_Tipo = 5 WHERE cli_cod = 170");
  empresa().execute("DROP TABLE CliTipo");
  parties::CliExpLogica f(parties::DisenoFicha::Barra, dir);
  ASSERT_TRUE(f.Abre());
  ScriptedMessages msg;
  msg.button(1);
  f.PonTexto("txtCodCli", "170");
  f.EnterCodigo();
  MMain::TelefonoSoporte = telefono;
  ASSERT_EQ(msg.asked().size(), 1u);
  EXPECT_EQ(msg.last().style, 16);
  EXPECT_TRUE(msg.last().text.endsWith("\nConsulte con su distribuidor 900 000 000")) << msg.last().text.toStdString();
  EXPECT_GT(msg.last().text.indexOf('\n'), 0) << "the error's description first";
  EXPECT_EQ(f.t("txtNif"), dato("SELECT Cli_Nif FROM Clientes WHERE cli_cod = 170"));
  EXPECT_EQ(f.Cmbfac.indice, -1);
  EXPECT_EQ(f.lblTAdsc, "");
  EXPECT_FALSE(f.CmdFichaEnabled);
}

// "Clientes de Baja" of the toolbar layout: offered on the empty card, not
// while a client is shown; it lists only the dropped clients and shows the one
// picked.
TEST_F(CliExpTest, ClientesDeBajaEnLaBarra) {
  cliente(180, 180);
  cliente(181, 181);
  cliente(182, 182);
  empresa().execute("UPDATE Clientes SET Cli_Baja = 'S', Cli_PCon = 'ANA' WHERE cli_cod IN (181, 182)");
  const QString nif = dato("SELECT Cli_Nif FROM Clientes WHERE cli_cod = 181");
  parties::frmCliExp f(parties::DisenoFicha::Barra, nullptr);
  ScriptedMessages msg;
  msg.allowUnscripted();
  f.show();
  QPushButton* baja = f.Boton("CmdVerCliBaja");
  ASSERT_TRUE(baja);
  EXPECT_TRUE(baja->isEnabled());
  EXPECT_EQ(baja->toolTip(), "Ver Clientes de Baja");
  f.Logica().PonTexto("txtCodCli", "180");
  f.Logica().EnterCodigo();
  EXPECT_EQ(f.Logica().t("txtCodCli"), "180");
  EXPECT_FALSE(baja->isEnabled());
  f.Logica().SalirFicha();  // opened by itself: the card empties
  EXPECT_TRUE(baja->isEnabled());

  // Closed without a choice: nothing is loaded and the code field stays open.
  QStringList filas;
  grid_prueba::alMostrarse<FElegir>([&](FElegir* d) {
    for (int r = 0; r < d->Dbgpri()->filas(); ++r) filas << d->Dbgpri()->modelo()->texto(r, 0).trimmed();
    d->Cerrar();
  });
  baja->click();
  EXPECT_EQ(filas, QStringList({"181", "182"}));
  EXPECT_EQ(f.Logica().t("txtCodCli"), "");
  EXPECT_TRUE(f.Campo("txtCodCli")->isEnabled());
  EXPECT_TRUE(baja->isEnabled());

  grid_prueba::alMostrarse<FElegir>([](FElegir* d) {
    ui::grid::TnGrid* g = d->Dbgpri();
    g->EntrarFilas();
    for (int r = 0; r < g->filas(); ++r)
      if (g->modelo()->texto(r, 0).trimmed() == "181") g->setRow(r);
    d->Elegir();
  });
  baja->click();
  EXPECT_EQ(f.Logica().t("txtCodCli"), "181");
  EXPECT_EQ(f.Logica().t("txtNif"), nif);
  EXPECT_EQ(f.Direccion()->Nif(), nif);
  EXPECT_EQ(f.Direccion()->Logica().t("txtPCon"), "ANA");
  EXPECT_TRUE(f.Etiqueta("LblBaja")->isVisibleTo(&f));
  EXPECT_TRUE(f.Etiqueta("LblMandato")->isEnabled());
  EXPECT_FALSE(f.Campo("txtCodCli")->isEnabled());
  EXPECT_FALSE(baja->isEnabled());
  EXPECT_FALSE(f.TnTool1()->BotonActivo(10));  // the client listing
  EXPECT_TRUE(f.TnTool1()->Grabar());
  f.hide();
}

}  // namespace

namespace {

// Three cards on one stored client, as three windows or workstations: what
// one saved stays when another saves a field it did not touch, and a save
// over a field saved elsewhere since the card showed it is refused whole.
TEST_F(CliExpTest, UnaFichaCargadaAntesDeOtroGuardadoNoLoDeshace) {
  cliente(25, 25);
  const QString nif = dato("SELECT Cli_Nif FROM Clientes WHERE cli_cod = 25");
  std::vector<std::unique_ptr<parties::CliExpLogica>> fichas;
  for (int i = 0; i < 3; ++i) {
    bloques_.push_back(std::make_unique<ctrldireccion::CtrlDireccionLogica>());
    bloques_.back()->setModo(9);
    fichas.push_back(std::make_unique<parties::CliExpLogica>(parties::DisenoFicha::Barra, *bloques_.back()));
    ASSERT_TRUE(fichas.back()->Abre());
    fichas.back()->PonTexto("txtCodCli", "25");
    ScriptedMessages msg;
    msg.allowUnscripted();
    fichas.back()->EnterCodigo();
    ASSERT_EQ(fichas.back()->t("txtNif"), nif);
  }
  ScriptedMessages msg;
  msg.allowUnscripted();
  fichas[0]->PonTexto("txtComentario", "DE LA PRIMERA");
  fichas[0]->GrabaCliente();
  fichas[1]->PonTexto("txtCliRef1", "DE LA SEGUNDA");
  fichas[1]->GrabaCliente();
  EXPECT_EQ(dato("SELECT Cli_Comen FROM Clientes WHERE cli_cod = 25"), "DE LA PRIMERA");
  EXPECT_EQ(dato("SELECT Cli_Refer1 FROM Clientes WHERE cli_cod = 25"), "DE LA SEGUNDA");
  fichas[2]->PonTexto("txtComentario", "DE LA TERCERA");
  fichas[2]->PonTexto("txtCliRef2", "TAMBIEN");
  fichas[2]->GrabaCliente();
  // Named by the caption of the field changed at both.
  EXPECT_EQ(msg.last().text, db::textoModificadoPorOtro("El cliente 25", {"Comentario"}));
  EXPECT_EQ(dato("SELECT Cli_Comen FROM Clientes WHERE cli_cod = 25"), "DE LA PRIMERA");
  EXPECT_EQ(dato("SELECT Cli_Refer2 FROM Clientes WHERE cli_cod = 25"), "<null>");
  EXPECT_EQ(fichas[2]->t("txtComentario"), "DE LA TERCERA");  // what was typed stays
}

}  // namespace

namespace {

// Another workstation creating client 26 (its code reserved): moving on from
// 25 lands on 27 and back, never on the reservation, which stays.
TEST_F(CliExpTest, NavegarSaltaElCodigoQueOtroPuestoEstaCreando) {
  cliente(25, 25);
  cliente(27, 27);
  const QString nif = persona(26);
  const QString ya = QDir(paths::local("c:\\tornalw")).filePath("ya");
  QFile(ya).open(QIODevice::WriteOnly);
  QProcess p;
  p.start(FICHA_PUESTO, {MMain::ConexionEmpresa, MMain::ConexionEmpresas, MMain::ConexionComun,
                         MMain::ConexionRakoval, MMain::ConexionCOMUN, "26", nif, ya, ya + "-nunca"});
  ASSERT_TRUE(p.waitForReadyRead(60000)) << p.readAllStandardError().toStdString();
  ASSERT_EQ(QString::fromLatin1(p.readLine()).trimmed(), "RESERVADO");
  parties::CliExpLogica f(parties::DisenoFicha::Barra, dir);
  ASSERT_TRUE(f.Abre());
  {
    ScriptedMessages msg;
    msg.allowUnscripted();
    f.PonTexto("txtCodCli", "25");
    f.EnterCodigo();
  }
  ScriptedMessages msg;
  f.NavegaCliente(true);
  EXPECT_EQ(f.t("txtCodCli"), "27");
  f.NavegaCliente(false);
  EXPECT_EQ(f.t("txtCodCli"), "25");
  EXPECT_TRUE(msg.asked().empty());
  EXPECT_EQ(dato("SELECT CtBloqueo FROM Clientes WHERE cli_cod = 26"), "S");
  p.kill();
  p.waitForFinished();
}

}  // namespace
