// "Duderear" offscreen, with a screenshot.
#include "support/EmpresaPrueba.h"
#include "invoicing/masters/frmGTFacAlb.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using empresa_prueba::Empresa;
using testing_support::ScriptedMessages;

TEST(frmGTFacAlbVentana, SeleccionRechazoYSalirDesmarca) {
  Empresa e;
  ScriptedMessages m;
  e.bd().execute("INSERT INTO CabAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Serie, Cli_Cod, Alb_Fec, Alb_Estado, Alb_Marca) "
                 "VALUES (2021, 'A', 1, '01', 5, ?, 0, ' ')",
                 {QDate(2021, 6, 1)});
  e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Fac_fec) VALUES ('01', 2021, 9, ?)", {QDate(2099, 1, 1)});
  auto anterior = frmGTFacAlb::SeleccionAlbaranes();
  frmGTFacAlb::SeleccionAlbaranes() = [&](const QString& tipo, int, int, const QDate&, const QDate&, int, int) {
    e.bd().execute("UPDATE CabAlb SET Alb_Marca = 'X' WHERE Alb_Tipo = ?", {tipo});
    return true;
  };
  frmGTFacAlb f("A", true);
  f.show();
  EXPECT_EQ(f.lblTit->text(), "Dudereación de  Albaranes");
  EXPECT_EQ(f.txtFecAlb[0]->Value(), QDate(2021, 1, 1));
  EXPECT_FALSE(f.TxtNfac->isEnabled());
  f.Txtcli[0]->setText("5");
  f.Txtcli[1]->setText("5");
  EXPECT_TRUE(f.TxtNfac->isEnabled());
  f.cmdSeleccionar->click();
  EXPECT_FALSE(f.Txtcli[0]->isEnabled());
  EXPECT_TRUE(f.grab().save(QCoreApplication::applicationDirPath() + "/frmgtfacalb.png"));
  // The date boxes take a date typed as the invoice window's box takes it.
  for (const char* tecleado : {"20/06/2021", "20062021", "1/7/21"}) {
    f.txtFecFac->clear();
    f.txtFecFac->setFocus();
    for (const QChar c : QString(tecleado)) {
      QKeyEvent k(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(f.txtFecFac, &k);
    }
    EXPECT_EQ(f.txtFecFac->Value(), QString(tecleado) == "1/7/21" ? QDate(2021, 7, 1) : QDate(2021, 6, 20))
        << tecleado << " " << f.txtFecFac->text().toStdString();
  }
  f.txtFecFac->setValue(QDate(2021, 7, 1));
  m.button(seam::Ok);
  f.cmdGenerar->click();
  EXPECT_EQ(m.last().text, frmGTFacAlbLogica::MensajeRefusal(1));
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(e.cuenta("CabAlb WHERE Alb_Marca = 'X'"), 1);
  f.cmdCancelar->click();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(e.cuenta("CabAlb WHERE Alb_Marca = 'X'"), 0);
  frmGTFacAlb::SeleccionAlbaranes() = anterior;
  frmGTFacAlb p("P", false);
  EXPECT_EQ(p.lblTit->text(), "Generación  de   Albaranes  ");
  EXPECT_TRUE(p.Txtser->isHidden());
}
