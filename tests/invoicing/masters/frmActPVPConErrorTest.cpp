// The concept price update refused by the database: the error is said, the
// window stays open with what was typed and the program goes on.

#include "ui/controls/TnControl.h"
#include "invoicing/masters/frmActPVPCon.h"

#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(frmActPVPCon, ErrorDeLaBaseDeDatosNoCierraElPrograma) {
  empresa_prueba::Empresa e;
  testing_support::ScriptedMessages msg;
  e.bd().execute("DROP TABLE Conceptos");  // the update cannot reach the prices
  frmActPVPCon w;
  w.show();
  w.txtPor->setText("10");
  msg.button(seam::Ok);
  EXPECT_NO_THROW(w.Cmdaceptar->click());
  ASSERT_EQ(msg.asked().size(), 1u);
  EXPECT_EQ(msg.last().style, 16);
  EXPECT_FALSE(msg.last().text.isEmpty());
  EXPECT_NE(msg.last().text, "Proceso de actualización de PVP Terminado.");
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.txtPor->text(), "10");
}
