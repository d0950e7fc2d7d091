// The client window offscreen: leaving the code field, the notes, the keys
// and highlight of its fields, the representative's addresses, the directory
// link and the ledger statement's account.
#include "parties/FrmcliFac.h"
#include "parties/FrmcliFacLogica.h"
#include "parties/LeeXmlAeat.h"

#include "VentanaClientePrueba.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>

using testing_support::VentanaClientePrueba;
using testing_support::ScriptedMessages;

namespace {

class FrmcliFacCamposTest : public VentanaClientePrueba {
 protected:
  void SetUp() override {
    VentanaClientePrueba::SetUp();
    registro().execute("INSERT INTO Bancos (ban_cod, ban_nom) VALUES ('PAG_CONT', 'CONTADO')");
    registro().execute("INSERT INTO BancosE (emp_cod, emp_numban, emp_ban, emp_cta) VALUES (1, 1, '21000418', "
                       "'450200051332'), (1, 2, '21000418', '450200051333')");
  }
  // Client 30, whose person is 00000030F.
  void cliente30() {
    fila("00000030F", 0, {"dir_ape1=APELLIDO", "dir_ape2=SEGUNDO", "dir_nom=NOMBRE", "dir_pais=ES", "Dir_sig=CL",
                          "Dir_dom=MAYOR", "dir_num=1", "Dir_Sexo=V", "Dir_PF=S", "Dir_Nacion=ES", "Dir_TipNif=1"});
    empresa().execute(
        "INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_ban, Cli_cta, Cli_ser, Cli_tar, Cli_bemp, Cli_rec, "
        "Cli_pago, Cli_Cola, Age_cod, Cli_Fact, Cli_CodAnt, Cli_ccta) VALUES (30, '00000030F', 0, 'PAG_CONT', "
        "'CONTADO', '01', 1, 1, 'N', 0, 0, 0, 0, 0, '43000777')");
  }
  static void foco(QWidget* w, QEvent::Type tipo, Qt::FocusReason razon = Qt::TabFocusReason) {
    QFocusEvent e(tipo, razon);
    QCoreApplication::sendEvent(w, &e);
  }
  static bool tecla(QWidget* w, int k) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    return QCoreApplication::sendEvent(w, &e);
  }
};

// A code typed without Enter is processed when the field is left: an
// existing client loads, a free numeric code opens a new client; switching
// to another window is not leaving, and a code already handled by Enter is
// not handled twice.
TEST_F(FrmcliFacCamposTest, CodigoTecleadoSinEnterSeProcesaAlSalir) {
  cliente30();
  ScriptedMessages msg;
  {
    parties::FrmcliFac f;
    auto* cod = f.Campo("txtCodCli");
    foco(cod, QEvent::FocusIn);
    cod->setText("30");
    foco(cod, QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    EXPECT_TRUE(cod->isEnabled());
    EXPECT_EQ(f.Campo("txtNif")->text(), "");
    foco(cod, QEvent::FocusOut, Qt::MouseFocusReason);
    EXPECT_TRUE(f.CodigoTecleado());
    EXPECT_FALSE(f.EsAlta());
    EXPECT_FALSE(cod->isEnabled());
    EXPECT_EQ(f.Campo("txtNif")->text(), "00000030F");
    EXPECT_EQ(f.Campo("txtCcta")->text(), "43000777");
  }
  {
    parties::FrmcliFac f;
    auto* cod = f.Campo("txtCodCli");
    foco(cod, QEvent::FocusIn);
    cod->setText("31");
    foco(cod, QEvent::FocusOut);
    EXPECT_TRUE(f.EsAlta());
    EXPECT_EQ(cod->text(), "31");
    EXPECT_FALSE(cod->isEnabled());
  }
  {
    parties::FrmcliFac f;
    auto* cod = f.Campo("txtCodCli");
    foco(cod, QEvent::FocusIn);
    cod->setText("1234567");
    msg.button(1);
    tecla(cod, Qt::Key_Return);  // refused with its message, and emptied
    cod->setText("1234568");
    foco(cod, QEvent::FocusOut);  // Enter was handled: leaving does nothing
    EXPECT_EQ(cod->text(), "1234568");
  }
  ASSERT_EQ(msg.asked().size(), 1u);
  EXPECT_EQ(msg.last().text, "El código de cliente no puede ser mayor de 6 dígitos");
}

// Without the notes table the notes tab says where to create it.
TEST_F(FrmcliFacCamposTest, NotasSinTablaLoDice) {
  cliente30();
  empresa().execute("INSERT INTO NotCli (Cli_Cod, Notas) VALUES (30, 'LLAMAR ANTES')");
  parties::FrmcliFac f;
  f.Campo("txtCodCli")->setText("30");
  f.EnterCodigo();
  f.MuestraFicha(1);
  EXPECT_EQ(f.Txtnotas()->toPlainText(), "LLAMAR ANTES");
  EXPECT_EQ(f.Txtnotas()->palette().color(QPalette::Base), QColor(192, 255, 255));
  empresa().execute("DROP TABLE NotCli");
  ScriptedMessages msg;
  msg.button(1);
  f.MuestraFicha(1);
  ASSERT_EQ(msg.asked().size(), 1u);
  EXPECT_EQ(msg.last().text, "La tabla de Notas no existe. Ir a Utilidades -> Actualizar Ficheros.");
  EXPECT_EQ(f.Txtnotas()->toPlainText(), "");
}

// Up leaves a field and never changes a combo's value.
TEST_F(FrmcliFacCamposTest, TeclaArribaNuncaCambiaUnaLista) {
  using FrmcliFacLogica::Arriba;
  struct Caso {
    const char* control;
    int indice;
    Arriba esperado;
  };
  const Caso casos[] = {
      {"CmbIntra", 0, Arriba::FacturaAgrupada}, {"CmbIntra", 5, Arriba::FacturaAgrupada},
      {"Cmbfac", 0, Arriba::Anterior},          {"Cmbfac", 1, Arriba::Normal},
      {"Cmbbanco", 0, Arriba::UltimoDireccion}, {"Cmbbanco", 1, Arriba::Normal},
      {"txtBan", -1, Arriba::Anterior},         {"txtCta", -1, Arriba::Normal},
      {"Cmbcola", 0, Arriba::Normal},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(FrmcliFacLogica::TeclaArriba(c.control, c.indice), c.esperado) << c.control << " " << c.indice;

  cliente30();
  parties::FrmcliFac f;
  f.Campo("txtCodCli")->setText("30");
  f.EnterCodigo();
  ASSERT_EQ(f.Cmbbanco()->currentIndex(), 0);
  EXPECT_TRUE(tecla(f.Cmbbanco(), Qt::Key_Up));
  EXPECT_EQ(f.Cmbbanco()->currentIndex(), 0);
  EXPECT_TRUE(tecla(f.Cmbfac(), Qt::Key_Up));
  EXPECT_EQ(f.Cmbfac()->currentIndex(), 0);
}

// The focused combo turns light cyan and back to white; the notes take their
// tab when they get the focus; the collaborator code and the link label
// carry their tool-tips, and the link opens the directory.
TEST_F(FrmcliFacCamposTest, ResaltadoAyudasYEnlace) {
  parties::FrmcliFac f;
  for (QComboBox* c : {f.Cmbcola(), f.Cmbfac(), f.Cmbbanco()}) {
    foco(c, QEvent::FocusIn);
    EXPECT_EQ(c->palette().color(QPalette::Button), QColor(192, 255, 255)) << c->objectName().toStdString();
    foco(c, QEvent::FocusOut);
    EXPECT_EQ(c->palette().color(QPalette::Button), QColor(Qt::white)) << c->objectName().toStdString();
  }
  ASSERT_EQ(f.Fichas()->currentIndex(), 0);
  foco(f.Txtnotas(), QEvent::FocusIn);
  EXPECT_EQ(f.Fichas()->currentIndex(), 1);
  EXPECT_EQ(f.Ayuda(), "Notas y observaciones del cliente.");
  EXPECT_EQ(f.Campo("txtAgeCod")->toolTip(),
            QStringLiteral(
                "Código de Agente.  [0] - Sin Agente.   [En Blanco] - Elegir.    [Carácter] - Selección Específica."));
  auto* enlace = f.findChild<QLabel*>("lblEnlaceEtiqueta");
  ASSERT_TRUE(enlace);
  EXPECT_EQ(enlace->toolTip(), "Direcctorio de entidades.");
  QList<QUrl> abiertas;
  auto viejo = Mutilidades::PonAbridor([&](const QUrl& u) {
    abiertas << u;
    return true;
  });
  f.ClickEnlace();
  Mutilidades::PonAbridor(viejo);
  EXPECT_EQ(abiertas, QList<QUrl>{QUrl(FrmcliFacLogica::DirectorioEntidades())});
  EXPECT_TRUE(enlace->text().contains(FrmcliFacLogica::DirectorioEntidades()));
}

// F4 in the representative's tax number opens his addresses only while the
// "..." button is enabled, then names him again from the register.
TEST_F(FrmcliFacCamposTest, F4EnElRepresentante) {
  cliente30();
  fila("87654321X", 0, {"dir_ape1=REPRE", "dir_ape2=NUEVO", "dir_nom=LUIS"});
  QStringList abiertas;
  parties::FrmcliFac::Ventanas().frmDirFac = [&](const QString& nif, const QString& ndir) { abiertas << nif + "/" + ndir; };
  parties::FrmcliFac f;
  f.Campo("txtCodCli")->setText("30");
  f.EnterCodigo();
  auto* rep = f.Campo("txtRepCif");
  rep->clear();
  EXPECT_TRUE(tecla(rep, Qt::Key_F4));
  EXPECT_TRUE(abiertas.isEmpty());
  rep->setText("87654321X");
  f.Campo("txtNDirRep")->setText("0");
  EXPECT_TRUE(tecla(rep, Qt::Key_F4));
  EXPECT_EQ(abiertas, QStringList{"87654321X/0"});
  EXPECT_EQ(f.Campo("txtRepNom")->text(), "REPRE NUEVO LUIS");
}

// The ledger statement: with an accounting program other than "C" the
// account is the person's in the linked ledger (by tax number, the lowest
// 430 account), not the card's; with "C" the card's account.
TEST_F(FrmcliFacCamposTest, ExtractoConLaCuentaDelNif) {
  cliente30();
  MMain::EmpresaConta = 3;
  MMain::NomServidor = server.source();
  MMain::AplicacionConta = "O";
  const QString conta = creaCatalogo("TNBRELT3", "data/catalogs/contabilidad.sql");
  for (auto [c, n] : {std::pair{"43000009", "00000030F"}, {"43000004", "11111111H"}, {"57000001", "00000030F"},
                      {"43000012", "00000030F"}})
    db::pooled(conta).execute("INSERT INTO Mayor (may_cuenta, may_nif) VALUES (?, ?)", {QString(c), QString(n)});
  QStringList cuentas;
  parties::FrmcliFac::Ventanas().FrmExtracto = [&](const QString& c) { cuentas << c; };
  ScriptedMessages msg;
  parties::FrmcliFac f;
  f.Campo("txtCodCli")->setText("30");
  f.EnterCodigo();
  f.ClickCmdExtracto();
  EXPECT_TRUE(MMain::ConexionConta.contains("TNBRELT3"));
  MMain::AplicacionConta = "C";
  f.ClickCmdExtracto();
  EXPECT_TRUE(MMain::ConexionConta.contains("TNCON3"));
  EXPECT_EQ(cuentas, (QStringList{"43000009", "43000777"}));
  EXPECT_EQ(FrmcliFacLogica::CuentaExtracto("99999999R", "43000777"), "43000777");
  MMain::AplicacionConta = "O";
  EXPECT_EQ(FrmcliFacLogica::CuentaExtracto("99999999R", "43000777"), "");
  MMain::AplicacionConta.clear();
  MMain::EmpresaConta = 0;
  MMain::ConexionConta.clear();
}

}  // namespace
