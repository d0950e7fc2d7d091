// Auxiliary invoice data: both modes keep each other's values, the notes are
// never touched, a row inserted meanwhile by another workstation gets only what
// was typed here (its own fields stay), Borrar removes only that invoice's row.

#include "invoicing/window/FrmdudereaPrueba.h"
#include "invoicing/tools/frmDatFacAux.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using frmduderea_prueba::Oficina;

namespace {
QStringList fila(db::Connection& c, const QString& serie, int ejer, int cod) {
  const auto r = c.query("SELECT DFA_NPed, DFA_NAlb, DFA_CObra, DFA_Texto, DFA_Notas FROM DatFacAux WHERE Serie = ? "
                         "AND Ejer = ? AND DFA_Cod = ?",
                         {serie, ejer, cod});
  if (r->eof()) return {};
  QStringList v;
  for (int i = 0; i < 5; ++i) v << (r->value(i).isNull() ? "<null>" : r->value(i).toString());
  return v;
}
}  // namespace

TEST(DatFacAux, ReferenciasYTextoSinTocarLasNotas) {
  Oficina o;
  o.bd().execute("INSERT INTO DatFacAux (Serie, Ejer, DFA_Cod, DFA_Notas) VALUES ('01', 2020, 5, 'importada')");
  Duderea::DatFacAuxLogica f12{5, false, "01", 2020};
  f12.Carga();
  EXPECT_FALSE(f12.InsertarDatos);
  EXPECT_EQ(f12.txtNPed, "");
  f12.txtNPed = "PED1";
  f12.GrabaDatos();
  Duderea::DatFacAuxLogica f11{5, true, "01", 2020};
  f11.Carga();
  EXPECT_EQ(f11.txtNPed, "PED1");
  f11.txtTexto = "texto libre";
  f11.GrabaDatos();
  EXPECT_EQ(fila(o.bd(), "01", 2020, 5), QStringList({"PED1", "<null>", "<null>", "texto libre", "importada"}));
}

TEST(DatFacAux, InsercionDeOtroPuestoYBorrado) {
  Oficina o;
  Duderea::DatFacAuxLogica a{5, false, "01", 2020};
  a.Carga();
  EXPECT_TRUE(a.InsertarDatos);
  // Another workstation saves the same invoice's row first.
  o.bd().execute("INSERT INTO DatFacAux (Serie, Ejer, DFA_Cod, DFA_NAlb) VALUES ('01', 2020, 5, 'OTRO')");
  a.txtNPed = "P9";
  a.txtCObra = "OBRA";
  a.GrabaDatos();
  EXPECT_FALSE(a.InsertarDatos);
  EXPECT_EQ(fila(o.bd(), "01", 2020, 5), QStringList({"P9", "OTRO", "OBRA", "<null>", "<null>"}));
  // Rows of the same number in another series or year stay.
  o.bd().execute("INSERT INTO DatFacAux (Serie, Ejer, DFA_Cod) VALUES ('02', 2020, 5), ('01', 2021, 5)");
  frmDatFacAux f;
  f.L = {5, false, "01", 2020};
  f.Carga();
  f.show();
  EXPECT_EQ(f.txtNPed()->text(), "P9");
  EXPECT_FALSE(f.txtTexto()->isVisible());
  f.Borrar();
  EXPECT_TRUE(fila(o.bd(), "01", 2020, 5).isEmpty());
  EXPECT_FALSE(fila(o.bd(), "02", 2020, 5).isEmpty());
  EXPECT_FALSE(fila(o.bd(), "01", 2021, 5).isEmpty());
}
