// The date prompt (invoice date and due date of the invoice shown, under the
// window's year) and the range prompt (initial values, the three checks in
// order, the close box as cancel).

#include "invoicing/window/FrmdudereaPrueba.h"
#include "invoicing/tools/FrmPedFec.h"
#include "invoicing/tools/frmPedRan.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"

#include <QPushButton>

using frmduderea_prueba::Oficina;

namespace {

QDate fecha(db::Connection& c, const char* columna, int ejer) {
  const auto rs = c.query(QString("SELECT ") + columna + " FROM CabFac WHERE serie = '01' AND fac_cod = 5 AND ejer = ?",
                          {ejer});
  return rs->eof() ? QDate() : rs->value(0).toDate();
}

}  // namespace

TEST(FrmPedFec, FechaYVencimientoDeLaDudereaMostrada) {
  Oficina o;
  o.cabecera("01", 2021, 5, 1, QDate(2021, 5, 6), 10, 10, 0);  // same number in the working year
  testing_support::ScriptedMessages msg;
  Duderea::FrmPedFecLogica l{5, "01", false, 2020};

  // The invoice date may not go past the working year.
  msg.button(1);
  EXPECT_FALSE(l.GrabaFecha(QDate(2022, 1, 3)));
  EXPECT_EQ(msg.last().text, QString::fromUtf8("El año de la fecha es superior a la del año a trabajar"));
  EXPECT_EQ(fecha(o.bd(), "fac_fec", 2020), QDate(2020, 3, 4));

  // Accepted: the invoice of the window's year changes, not the one of 2021.
  EXPECT_TRUE(l.GrabaFecha(QDate(2020, 3, 9)));
  EXPECT_EQ(fecha(o.bd(), "fac_fec", 2020), QDate(2020, 3, 9));
  EXPECT_EQ(fecha(o.bd(), "fac_fec", 2021), QDate(2021, 5, 6));

  // The due date has no year check; an empty one is written as the empty date.
  l.Venci = true;
  EXPECT_EQ(l.Titulo(), "Fecha de Vencimiento..");
  EXPECT_TRUE(l.GrabaFecha(QDate(2022, 1, 3)));
  EXPECT_EQ(fecha(o.bd(), "fac_ven", 2020), QDate(2022, 1, 3));
  EXPECT_TRUE(l.GrabaFecha(QDate()));
  EXPECT_EQ(fecha(o.bd(), "fac_ven", 2020), db::emptyDate());
  EXPECT_EQ(fecha(o.bd(), "fac_fec", 2020), QDate(2020, 3, 9));  // nothing else changes
  EXPECT_EQ(msg.asked().size(), 1u);

  // The window: Enter in the date saves and closes.
  FrmPedFec f;
  f.L = {5, "01", false, 2020};
  f.Prepara(QDate(2020, 3, 9));
  EXPECT_EQ(f.findChild<QLabel*>("Lbltit")->text(), "Fecha de Duderea.........");
  EXPECT_FALSE(f.Tfec()->permitirnulo());
  f.Tfec()->setValue(QDate(2020, 4, 1));
  EXPECT_TRUE(f.Acepta());
  EXPECT_TRUE(f.Grabada());
  EXPECT_EQ(fecha(o.bd(), "fac_fec", 2020), QDate(2020, 4, 1));
}

TEST(frmPedRan, ValoresInicialesYComprobaciones) {
  Duderea::frmPedRanLogica l;
  l.Inicia(QDate(2021, 12, 15));
  EXPECT_EQ(l.txtCod1, 1);
  EXPECT_EQ(l.txtCod2, 999999);
  EXPECT_EQ(l.Txtfec1, QDate(2021, 12, 1));
  EXPECT_EQ(l.Txtfec2, QDate(2021, 12, 31));
  l.Inicia(QDate(2021, 2, 10));
  EXPECT_EQ(l.Txtfec2, QDate(2021, 2, 28));

  testing_support::ScriptedMessages msg;
  struct Caso {
    double desde, hasta;
    QDate f1, f2;
    QString estado, campo, mensaje;
  };
  const QDate a(2021, 3, 1), b(2021, 3, 31);
  const Caso casos[] = {
      {10, 5, b, a, "P", "txtCod1", "El codigo Final no puede ser inferior al Inicial."},
      {1, 5, b, a, "", "Txtfec1", "La Fecha Final no puede ser inferior al Inicial."},
      {1, 999999, a, b, "", "txtEstado", "Debe seleccionar el estado final de las zerorivu."},
      {5, 5, a, a, "D", "", ""},
  };
  for (const Caso& c : casos) {
    l.txtCod1 = c.desde;
    l.txtCod2 = c.hasta;
    l.Txtfec1 = c.f1;
    l.Txtfec2 = c.f2;
    l.txtEstado = c.estado;
    msg.clear();
    if (!c.mensaje.isEmpty()) msg.button(1);
    EXPECT_EQ(l.ValidaRangos(), c.campo) << c.desde;
    if (!c.mensaje.isEmpty()) {
      ASSERT_EQ(msg.asked().size(), 1u);
      EXPECT_EQ(msg.last().text, c.mensaje);
    }
  }
}

TEST(frmPedRan, VentanaAceptarSalirYCierre) {
  testing_support::ScriptedMessages msg;
  frmPedRan f;
  f.show();
  EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Selección de rangos"));
  EXPECT_EQ(f.txtCod1()->Value(), 1);
  EXPECT_EQ(f.txtCod2()->Value(), 999999);
  EXPECT_EQ(f.Txtfec1()->Value(), QDate::currentDate().addDays(1 - QDate::currentDate().day()));
  msg.button(1);
  f.findChild<QPushButton*>("cmdAceptar")->click();
  EXPECT_EQ(msg.last().text, "Debe seleccionar el estado final de las zerorivu.");
  EXPECT_TRUE(f.isVisible());
  f.txtEstado()->setText("d");
  f.findChild<QPushButton*>("cmdAceptar")->click();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.Tag(), "");
  EXPECT_EQ(f.L.txtEstado, "D");

  // The close box reports a cancel.
  frmPedRan g;
  g.show();
  g.close();
  EXPECT_EQ(g.Tag(), "-1");
  frmPedRan h;
  h.show();
  h.findChild<QPushButton*>("CmdSalir")->click();
  EXPECT_EQ(h.Tag(), "-1");
}
