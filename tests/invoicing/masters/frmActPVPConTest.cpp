// Concept price update by percentage (the worked example on the engine in
// use) and the price proposals from a supplier's delivery note.

#include "ui/controls/TnControl.h"
#include "invoicing/masters/frmActPVPCon.h"
#include "invoicing/masters/frmActPvPProv.h"

#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {
void conceptos(empresa_prueba::Empresa& e) {
  e.bd().execute("INSERT INTO Conceptos (con_cod, con_imp1, con_imp2, con_per) VALUES (1, 12.34, 12.34, 'M'), "
                 "(5, 12.34, NULL, 'K'), (9999, 10, 10, 'M'), (10000, 10, 10, 'M')");
}
double precio(empresa_prueba::Empresa& e, const char* col, int cod) {
  return e.valor(QString("SELECT %1 FROM Conceptos WHERE con_cod = ?").arg(col), {cod}).toDouble();
}
}  // namespace

TEST(frmActPVPCon, EjemploDeRedondeos) {
  empresa_prueba::Empresa e;
  conceptos(e);
  struct Caso {
    int decimales;
    bool multiplo;
    double esperado;
  } casos[] = {{2, false, 13.57}, {2, true, 13.55}, {1, false, 13.6}, {1, true, 13.5}, {0, false, 14}};
  for (const auto& k : casos) {
    e.bd().execute("UPDATE Conceptos SET con_imp1 = 12.34 WHERE con_cod = 1");
    ActPvp::ActualizaPrecios(1, 1, 1, 10, k.decimales, k.multiplo);
    EXPECT_NEAR(precio(e, "con_imp1", 1), k.esperado, 1e-9) << k.decimales << k.multiplo;
  }
  // -100 % sets the prices to 0; a percentage of 0 with 1 decimal only rounds.
  ActPvp::ActualizaPrecios(0, 1, 1, 0, 1, false);
  EXPECT_NEAR(precio(e, "con_imp2", 1), 12.3, 1e-9);
  ActPvp::ActualizaPrecios(0, 1, 1, -100, 2, false);
  EXPECT_EQ(precio(e, "con_imp1", 1), 0);
  EXPECT_EQ(precio(e, "con_imp2", 1), 0);
  // Bounds above each other change nothing.
  EXPECT_EQ(ActPvp::ActualizaPrecios(0, 10, 1, 10, 2, false), 0);
}

TEST(frmActPVPCon, VentanaTodosPrecio2YLimites) {
  empresa_prueba::Empresa e;
  conceptos(e);
  testing_support::ScriptedMessages msg;
  {
    frmActPVPCon w;
    EXPECT_EQ(w.CmbTipo->currentText(), "Todos");
    EXPECT_EQ(w.Txtcon[0]->text(), "1");
    EXPECT_EQ(w.Txtcon[1]->text(), "9999");
    w.txtPor->setText("10");
    msg.button(seam::Ok);
    w.Cmdaceptar_Click();
    EXPECT_EQ(msg.last().text, "Proceso de actualización de PVP Terminado.");
    EXPECT_NEAR(precio(e, "con_imp1", 1), 13.57, 1e-9);
    EXPECT_NEAR(precio(e, "con_imp2", 1), 13.57, 1e-9);
    EXPECT_NEAR(precio(e, "con_imp1", 5), 13.57, 1e-9);  // stock articles too
    EXPECT_TRUE(e.valor("SELECT con_imp2 FROM Conceptos WHERE con_cod = 5").isNull());  // null stays null
    EXPECT_EQ(precio(e, "con_imp1", 9999), 11);
    EXPECT_EQ(precio(e, "con_imp1", 10000), 10);  // outside the range
  }
  {
    frmActPVPCon w;
    w.CmbTipo->setCurrentIndex(2);
    w.txtPor->setText("10");
    msg.button(seam::Ok);
    w.Cmdaceptar_Click();
    EXPECT_NEAR(precio(e, "con_imp1", 1), 13.57, 1e-9);  // price 1 untouched
    EXPECT_NEAR(precio(e, "con_imp2", 1), 14.93, 1e-9);
    // Decimals 0 clear and lock the multiple; back to 1 unlocks it, still clear.
    w.chkMultiplo->setChecked(true);
    w.txtDec->setValue(0);
    EXPECT_FALSE(w.chkMultiplo->isChecked());
    EXPECT_FALSE(w.chkMultiplo->isEnabled());
    w.txtDec->setValue(1);
    EXPECT_TRUE(w.chkMultiplo->isEnabled());
    EXPECT_FALSE(w.chkMultiplo->isChecked());
    // An unreadable percentage is refused with a message, nothing written.
    w.txtPor->setText("diez");
    msg.button(seam::Ok);
    w.Cmdaceptar_Click();
    EXPECT_EQ(msg.last().text, "El porcentaje debe ser un número entre -100 y 100.");
    EXPECT_NEAR(precio(e, "con_imp2", 1), 14.93, 1e-9);
  }
}

TEST(frmActPvPProv, PropuestasYActualizacion) {
  double a = 0, b = 0;
  frmActPvPProv::Propuesta(10, 12, 1, 11, a, b);
  EXPECT_EQ(a, 11);
  EXPECT_EQ(b, 13);
  frmActPvPProv::Propuesta(10, 12, 2, 14, a, b);
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, 14);

  empresa_prueba::Empresa e;
  conceptos(e);
  // The prices as the delivery note read them.
  e.bd().execute("UPDATE Conceptos SET con_imp1 = 10, con_imp2 = 12 WHERE con_cod = 1");
  frmActPvPProv w;
  w.Precio1 = 10;
  w.Precio2 = 12;
  w.Codcon = "1";
  w.TipoPVP = 1;
  w.NuevoPVP = 11;
  w.Carga();
  EXPECT_EQ(w.lblPVP1->text(), QLocale(QLocale::Spanish).toString(10.0, 'f', 2));
  EXPECT_EQ(w.txtPvp2->text(), QLocale(QLocale::Spanish).toString(13.0, 'f', 2));
  w.txtPvp2->setText("13,25");  // edited by the user
  w.cmdActualizar_Click();
  EXPECT_EQ(precio(e, "con_imp1", 1), 11);
  EXPECT_EQ(precio(e, "con_imp2", 1), 13.25);
  frmActPvPProv c;
  c.Codcon = "5";
  c.Carga();
  c.cmdCancelar->click();
  EXPECT_NEAR(precio(e, "con_imp1", 5), 12.34, 1e-9);
}
