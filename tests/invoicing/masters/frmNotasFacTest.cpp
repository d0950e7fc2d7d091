// "Notas" and "Configuración de Títulos" offscreen.
#include "support/EmpresaPrueba.h"
#include "invoicing/masters/frmNotasFac.h"
#include "db/RecordSave.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnTool.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using empresa_prueba::Empresa;

TEST(frmNotasFac, TitulosGrabarYReabrir) {
  Empresa e;
  QDir().mkpath(e.raiz.path() + "/datos");
  MMain::RutaInf = "c:\\datos";
  {
    frmConfTit c("N");
    EXPECT_FALSE(c.fraNotFac->isHidden());
    EXPECT_EQ(c.txtTit1->text(), "Campo1");
    EXPECT_FALSE(c.chkPorEmp->isChecked());
    c.txtTit1->setText("PEDIDO");
    c.txtTit2->clear();
    c.chkPorEmp->setChecked(true);
    c.Tool->Pulsa(14);
  }
  // The invoice the notes belong to.
  e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod) VALUES ('01', 2021, 5, 1)");
  frmNotasFac f("01", 2021, 5);
  EXPECT_EQ(f.lblCampo1->text(), "PEDIDO");
  EXPECT_EQ(f.lblCampo2->text(), "Campo2:");
  f.txtNPed->setText("P-1");
  f.txtTexto->setPlainText("REF");
  f.Tool->Pulsa(14);
  frmNotasFac g("01", 2021, 5);
  EXPECT_EQ(g.txtNPed->text(), "P-1");
  g.txtNPed->setText("P-2");
  g.Tool->Pulsa(14);
  EXPECT_EQ(e.cuenta("DatFacAux WHERE DFA_NPed = 'P-2'"), 1);
  frmNotasFac h("01", 2021, 5);
  h.Tool->Pulsa(4);
  EXPECT_EQ(e.cuenta("DatFacAux"), 0);
  frmConfTit otro("X");
  EXPECT_TRUE(otro.fraNotFac->isHidden());
}

TEST(frmNotasFac, UnCambioAjenoSeNombraPorLosTitulosDeLaEmpresa) {
  Empresa e;
  QDir().mkpath(e.raiz.path() + "/datos");
  MMain::RutaInf = "c:\\datos";
  ASSERT_TRUE(ConfiNotFac::GrabaTitulos(true, {"PEDIDO", "", "OBRA"}, false));
  e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod) VALUES ('01', 2021, 5, 1)");
  e.bd().execute("INSERT INTO DatFacAux (Serie, Ejer, DFA_Cod, DFA_NPed, DFA_NAlb, DFA_CObra, DFA_Texto, DFA_Notas) "
                 "VALUES ('01', 2021, 5, 'P-1', 'A-1', 'O-1', 'REF', 'NOTA')");
  frmNotasFac f("01", 2021, 5);
  // Changed here and at another workstation: the first field, the delivery
  // note's (its default title) and the reference.
  f.txtNPed->setText("P-AQUI");
  f.TxtNAlb->setText("A-AQUI");
  f.txtTexto->setPlainText("REF AQUI");
  e.bd().execute("UPDATE DatFacAux SET DFA_NPed = 'P-OTRO', DFA_NAlb = 'A-OTRO', DFA_Texto = 'REF OTRO'");
  testing_support::ScriptedMessages m;
  m.allowUnscripted();
  EXPECT_FALSE(f.GrabaNotas());
  EXPECT_EQ(m.last().text,
            db::textoModificadoPorOtro("Las notas de la duderea 01/5", {"PEDIDO", "Campo2", "S/Referencia"}));
  EXPECT_EQ(e.cuenta("DatFacAux WHERE DFA_NPed = 'P-OTRO'"), 1);
}
