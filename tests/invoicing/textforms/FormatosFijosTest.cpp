// The fixed invoice text layouts without continuation pages (F65, F68,
// F168, F173, F178) over a hand-filled work table, byte for byte against
// golden files written by hand from each layout.
#include "TextoPrueba.h"

using texto_prueba::Fac;
using texto_prueba::Lin;
using texto_prueba::TextoPrueba;

namespace {

class FormatosFijos : public TextoPrueba {};

TEST_F(FormatosFijos, F65CuerpoExactoYCuentaSinSeparador) {
  Fac a = cuerpoExacto(19);
  a.lineas[1].can = 1.25;
  a.lineas[2].con = 1234;
  a.lineas[3].base = 0;
  inserta(a);
  Fac b;
  b.numero = 37;
  b.ven = QVariant();
  b.lineas = {Lin{QString::fromUtf8("Cuota ñandú"), 2, 50}, Lin{"TASA", 1, 20, 0, true}};
  inserta(b);
  const auto r = escribe("F65");
  EXPECT_EQ(r.lineas.size(), 2 * 66);
  comparaPatron("F65", r.lineas);
  // The mode changes nothing.
  EXPECT_EQ(escribe("F65", "I").lineas, r.lineas);
}

TEST_F(FormatosFijos, F68SuplidosYHonorarios) {
  Fac a = cuerpoExacto(12);
  a.lineas[1].sup = true;
  a.lineas[1].iva = 0;
  inserta(a);
  Fac b;
  b.numero = 37;
  b.ven = QVariant();
  b.poriva = "VAR";
  b.lineas = {Lin{QString::fromUtf8("Gestión"), 1, 100}, Lin{"Copias", 2, 5, 10}};
  inserta(b);
  const auto r = escribe("F68");
  EXPECT_EQ(r.lineas.size(), 2 * 48);
  comparaPatron("F68", r.lineas);
}

TEST_F(FormatosFijos, F168CifraYNumeroDeCliente) {
  Fac a = cuerpoExacto(24);
  a.nif = "00123456";
  a.poriva = "VAR";
  a.totrec = 4.2;
  inserta(a);
  Fac b;
  b.numero = 37;
  b.ven = QVariant();
  b.lineas = {Lin{QString::fromUtf8("Inspección"), 1, 30}};
  inserta(b);
  const auto r = escribe("F168");
  EXPECT_EQ(r.lineas.size(), 2 * 69);
  comparaPatron("F168", r.lineas);
}

TEST_F(FormatosFijos, F173DescripcionesPartidas) {
  Fac a;
  a.numero = 12345678;
  a.nif = "00012345";
  a.lineas = {
      Lin{QStringLiteral("TRANSFERENCIA VEHICUL"), 1, 100},                              // 21: one line
      Lin{QStringLiteral("TRANSFERENCIA VEHICULO"), 2, 10},                              // 22: split at 14
      Lin{QStringLiteral("MATRICULACION DEFINI VA"), 1, 5},                              // blank 21st
      Lin{QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), 1, 7},                           // no blank
      Lin{QString::fromUtf8("Gestión de la transferencia del vehículo con informe de cargas y más"), 0, 0, 21,
          false, 0},
  };
  inserta(a);
  Fac b;
  b.numero = 37;
  b.poriva = "VAR";
  b.ven = QVariant();
  // 21 rows of two lines and one of one: the body is full.
  for (int i = 10; i <= 30; ++i) b.lineas.push_back({"UNA LINEA QUE PARTE " + QString::number(i), 1, 1});
  b.lineas.push_back({"CORTA", 1, 1});
  inserta(b);
  const auto r = escribe("F173");
  EXPECT_TRUE(r.avisos.isEmpty());
  EXPECT_EQ(r.lineas.size(), 2 * 65);
  comparaPatron("F173", r.lineas);

  // One more wrapped row does not fit: the invoice is left out.
  MMain::ConexionBDEmpresa().execute("DELETE FROM lisfac");
  b.lineas.back().des = "UNA LINEA QUE PARTE 31";
  inserta(b);
  const auto fuera = escribe("F173");
  ASSERT_EQ(fuera.avisos.size(), 1);
  EXPECT_EQ(fuera.avisos[0],
            QString::fromUtf8("La duderea Nº: 37 excede de 43 lineas, no se puede imprimir con este formato"));
  EXPECT_TRUE(fuera.escritas.empty());
}

TEST_F(FormatosFijos, F178GarantiaYImportesCortados) {
  Fac a = cuerpoExacto(32);
  a.numero = 37;
  a.ret = 15;
  a.totdto = 12.5;
  a.lineas[1].base = 1234.56;
  a.lineas[1].dto = 10;
  a.lineas[2].base = 123456.78;
  inserta(a);
  Fac b;
  b.numero = 38;
  b.poriva = "VAR";
  b.ven = QVariant();
  b.lineas = {Lin{QString::fromUtf8("Reparación ñ"), 1, 80}, Lin{"Aceite", 2, 10, 10}};
  inserta(b);
  const auto r = escribe("F178");
  EXPECT_EQ(r.lineas.size(), 2 * 65);
  comparaPatron("F178", r.lineas);
}

TEST_F(FormatosFijos, CuerposQueNoCabenQuedanFuera) {
  struct Caso {
    const char* codigo;
    int cuerpo;
  } casos[] = {{"F65", 19}, {"F68", 12}, {"F168", 24}, {"F178", 32}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    MMain::ConexionBDEmpresa().execute("DELETE FROM lisfac");
    Fac a;
    a.numero = 7;
    a.lineas = lineas(c.cuerpo + 1);
    inserta(a);
    Fac b;
    b.numero = 8;
    b.lineas = lineas(c.cuerpo);
    inserta(b);
    const auto r = escribe(c.codigo);
    ASSERT_EQ(r.avisos.size(), 1);
    EXPECT_EQ(r.avisos[0], "La duderea Nº: 7 excede de " + QString::number(c.cuerpo) +
                               " lineas, no se puede imprimir con este formato");
    ASSERT_EQ(r.escritas.size(), 1u);
    EXPECT_EQ(r.escritas[0].numero, 8);
  }
}

}  // namespace
