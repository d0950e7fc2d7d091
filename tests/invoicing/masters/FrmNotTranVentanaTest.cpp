// "Nota de Entregas" offscreen: defaults and the empty listing.
#include "support/EmpresaPrueba.h"
#include "invoicing/masters/FrmNotTran.h"
#include "support/ScriptedMessages.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

using empresa_prueba::Empresa;
using testing_support::ScriptedMessages;

TEST(FrmNotTranVentana, ValoresInicialesYListadoVacio) {
  Empresa e;
  ScriptedMessages m;
  MMain::RutaPrograma = testing_support::sourceDir() + "/data";
  FrmNotTran f;
  EXPECT_EQ(f.windowTitle(), "Nota de Entregas");
  EXPECT_EQ(f.txtAlb[1]->text(), "999999");
  EXPECT_EQ(f.Txtfec[0]->date().year(), 2021);
  f.txtAlb[0]->setText("7");
  m.allowUnscripted();
  EXPECT_FALSE(f.ImprimeNotaTransporte(true));
  EXPECT_EQ(f.txtAlb[0]->text(), "1");  // back to the defaults
  EXPECT_EQ(e.cuenta("PC01LisNotTrans"), 0);
  MMain::RutaPrograma.clear();
}
