// Invoice text layouts F5, F28, F37 and F45 over a hand-filled work table,
// byte for byte against golden files written by hand from each layout.
#include "TextoPrueba.h"

using texto_prueba::Fac;
using texto_prueba::Lin;
using texto_prueba::TextoPrueba;

namespace {

class FormatosReferencia : public TextoPrueba {};

TEST_F(FormatosReferencia, F5EnLosDosModos) {
  Fac a = cuerpoExacto(33);
  a.lineas[1].dia = QDate(2021, 3, 5);
  a.lineas[1].can = 2.6;
  a.lineas[1].dto = 10;
  a.lineas[3].iva = 0;
  a.lineas[4].dto = 150;
  a.lineas[4].can = 12345;
  a.lineas[4].dia = QDate(2021, 2, 28);
  a.totret = 7.5;
  a.totrec = 1.4;
  inserta(a);
  Fac b;
  b.numero = 37;
  b.ven = QVariant();
  b.poriva = "VAR";
  b.lineas = {Lin{QString::fromUtf8("Gestión ñandú"), 1, 100}, Lin{"Copias", 2, 5, 10}};
  b.lineas[0].dia = QDate(2021, 3, 1);
  inserta(b);
  for (const char* modo : {"P", "I"}) {
    SCOPED_TRACE(modo);
    const auto r = escribe("F5", modo);
    EXPECT_EQ(r.lineas.size(), 2 * 72);
    comparaPatron(QString("F5") + modo, r.lineas);
  }
}

TEST_F(FormatosReferencia, F28EnLosDosModos) {
  Fac a = cuerpoExacto(18);
  a.nombre = QString::fromUtf8("  PEÑA GÓMEZ MARÍA  ");
  a.basret = 100;
  a.ret = 15;
  a.totret = 15;
  a.lineas[1].can = 12345;
  inserta(a);
  Fac b;
  b.numero = 37;
  b.ven = QVariant();
  b.poriva = "VAR";
  b.lineas = {Lin{QString::fromUtf8("Gestión ñandú"), 1, 1234567.5}, Lin{"Copias", 2, 5, 10}};
  inserta(b);
  for (const char* modo : {"P", "I"}) {
    SCOPED_TRACE(modo);
    const auto r = escribe("F28", modo);
    EXPECT_EQ(r.lineas.size(), 2 * 48);
    comparaPatron(QString("F28") + modo, r.lineas);
  }
}

TEST_F(FormatosReferencia, F37CodigosCortosMuevenLaLinea) {
  Fac a = cuerpoExacto(17);
  a.numero = 1234567;
  a.lineas[1].con = 1234;
  a.lineas[2].con = 7;
  a.lineas[3].con = 0;
  a.basret = 200;
  a.ret = 7;
  a.totret = 14;
  inserta(a);
  Fac b;
  b.numero = 37;
  b.poriva = "VAR";
  b.lineas = {Lin{QString::fromUtf8("Gestión ñandú"), 1, 100}, Lin{"Copias", 2, 5, 10}};
  inserta(b);
  const auto r = escribe("F37");
  EXPECT_EQ(r.lineas.size(), 2 * 48);
  comparaPatron("F37", r.lineas);
  EXPECT_EQ(escribe("F37", "I").lineas, r.lineas);
}

TEST_F(FormatosReferencia, F45SerieAYOtroTipo) {
  Fac a = cuerpoExacto(15);
  a.lineas[1].dto = 150;
  a.lineas[2].dto = 12.5;
  inserta(a);
  Fac b;
  b.numero = 37;
  b.tipserie = "B";
  b.poriva = "VAR";
  b.ven = QVariant();
  b.lineas = {Lin{QString::fromUtf8("Gestión ñandú"), 1, 100}, Lin{"Copias", 2, 5, 10}};
  inserta(b);
  Fac c;
  c.numero = 38;
  c.poriva = "4";
  c.lineas = {Lin{"LIBROS", 1, 25, 4}};
  inserta(c);
  const auto r = escribe("F45");
  EXPECT_EQ(r.lineas.size(), 3 * 36);
  comparaPatron("F45", r.lineas);
}

}  // namespace
