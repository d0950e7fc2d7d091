// Invoice text layout F73 with its receipt block, over a hand-filled work
// table, byte for byte against a golden file written by hand from the layout.
#include "TextoPrueba.h"

using texto_prueba::Fac;
using texto_prueba::Lin;
using texto_prueba::TextoPrueba;

namespace {

class FormatoF73 : public TextoPrueba {};

TEST_F(FormatoF73, DieciochoFilasYLaQueNoCabe) {
  Fac a = cuerpoExacto(18);
  a.numero = 37;
  a.basret = 100;
  a.ret = 15;
  a.totret = 15;
  a.entregas = 50;
  a.lineas[1].des = QString::fromUtf8("Una descripción larga que no se corta en el recibo");
  a.lineas[2].sup = true;
  a.lineas[2].iva = 0;
  inserta(a);
  Fac b = cuerpoExacto(19);
  b.numero = 38;
  inserta(b);
  Fac c;
  c.numero = 39;
  c.ven = QVariant();
  c.poriva = "0";
  c.lineas = {Lin{QString::fromUtf8("Gestión ñ"), 1, 1000, 0}};
  inserta(c);
  const auto r = escribe("F73");
  EXPECT_EQ(r.lineas.size(), 3 * 72);
  ASSERT_EQ(r.avisos.size(), 1);
  EXPECT_EQ(r.avisos[0],
            QString::fromUtf8("La duderea Nº: 38 excede de 18 lineas, no se puede imprimir con este formato"));
  ASSERT_EQ(r.escritas.size(), 2u);
  EXPECT_EQ(r.escritas[0].numero, 37);
  EXPECT_EQ(r.escritas[1].numero, 39);
  comparaPatron("F73", r.lineas);
}

}  // namespace
