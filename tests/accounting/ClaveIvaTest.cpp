// The operation key and the VAT-return box of a VAT line, rule by rule.

#include "accounting/ClsDiario.h"
#include "foundation/TorRCom.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
  const char* nombre;
  std::function<void(ClsDiario&)> prepara;
  std::int32_t apartado;
};

// A sales line at 21 % of an F1 invoice with base 100 and quota 21.
void venta(ClsDiario& d) {
  d.Subcta = "4770000021";
  d.Duderea = "F-1";
  d.Tipofact = "F1";
  d.ClRegEspecial = "01";
  d.Fecha = QDate(2021, 3, 15);
  d.PorIva = 21;
  d.BaseIva = 100;
  d.Haber = 21;
  d.Tiva = "0";
  d.BInver = "N";
}

// A purchase line, VAT kind 1 at 21 %, quota 21.
void compra(ClsDiario& d) {
  venta(d);
  d.Subcta = "4720000021";
  d.Haber = 0;
  d.Debe = 21;
  d.Tiva = "1";
}

TEST(ApartadoIva, VentasYCompras) {
  const Caso ventas[] = {
      {"ordinaria", [](ClsDiario&) {}, 1},
      {"recargo", [](ClsDiario& d) { d.CuoRec = 5.2; d.Haber = 26.2; }, 5},
      {"recargo a tipo antiguo", [](ClsDiario& d) { d.PorIva = 7; d.CuoRec = 1; d.Haber = 8; }, 6},
      {"rectificativa R1", [](ClsDiario& d) { d.Tipofact = "R1"; }, 3},
      {"rectificativa R1 con recargo", [](ClsDiario& d) { d.Tipofact = "R1"; d.CuoRec = 1; d.Haber = 22; }, 6},
      {"rectificativa R2", [](ClsDiario& d) { d.Tipofact = "R2"; }, 11},
      {"rectificativa R2 con recargo", [](ClsDiario& d) { d.Tipofact = "R2"; d.CuoRec = 1; d.Haber = 22; }, 7},
      {"entrega intracomunitaria sin importe", [](ClsDiario& d) { d.Intra = "E"; d.Haber = 0; }, 16},
      {"sin importe", [](ClsDiario& d) { d.Haber = 0; }, 231},
      {"adquisición intracomunitaria", [](ClsDiario& d) { d.Intra = "A"; }, 8},
      {"adquisición intracomunitaria al 5 %", [](ClsDiario& d) { d.Intra = "A"; d.PorIva = 5; }, 3},
      {"clave F antes de julio de 2017", [](ClsDiario& d) { d.ClaOpe = "F"; d.Fecha = QDate(2017, 6, 30); }, 25},
      {"clave F desde julio de 2017", [](ClsDiario& d) { d.ClaOpe = "F"; d.Fecha = QDate(2017, 7, 1); }, 1},
      {"régimen 08", [](ClsDiario& d) { d.ClRegEspecial1 = "08"; }, 1001},
      {"sin factura queda igual", [](ClsDiario& d) { d.Duderea = "  "; d.AptdoIVA = 7; }, 7},
      {"liquidación queda igual", [](ClsDiario& d) { d.RegulIva = "S"; d.AptdoIVA = 9; }, 9},
      {"sin factura en régimen 08 suma 1000", [](ClsDiario& d) { d.Duderea = ""; d.AptdoIVA = 7; d.ClRegEspecial2 = "08"; }, 1007},
  };
  for (const Caso& c : ventas) {
    ClsDiario d;
    venta(d);
    c.prepara(d);
    EXPECT_EQ(ClaveIva::CalculaApartadoIVA(d), c.apartado) << "venta " << c.nombre;
  }
  const Caso compras[] = {
      {"tipo 1", [](ClsDiario&) {}, 30},
      {"tipo 1 bien de inversión", [](ClsDiario& d) { d.BInver = "S"; }, 34},
      {"tipo 3", [](ClsDiario& d) { d.Tiva = "3"; }, 31},
      {"tipo 3 bien de inversión", [](ClsDiario& d) { d.Tiva = "3"; d.BInver = "S"; }, 35},
      {"abono tipo 1", [](ClsDiario& d) { d.Debe = 0; d.Haber = 21; }, 41},
      {"abono tipo 1 bien de inversión", [](ClsDiario& d) { d.Debe = 0; d.Haber = 21; d.BInver = "S"; }, 45},
      {"tipo 4", [](ClsDiario& d) { d.Tiva = "4"; }, 40},
      {"tipo 5 queda igual", [](ClsDiario& d) { d.Tiva = "5"; d.AptdoIVA = 12; }, 12},
      {"cuota 0", [](ClsDiario& d) { d.Debe = 0; }, 270},
      {"clave F antes de julio de 2017", [](ClsDiario& d) { d.ClaOpe = "F"; d.Fecha = QDate(2017, 6, 30); }, 29},
      {"régimen 07 y 08, tipo 0 clase 3", [](ClsDiario& d) { d.ClRegEspecial = "07"; d.ClRegEspecial1 = "08"; d.Tipo0 = 3; }, 1282},
  };
  for (const Caso& c : compras) {
    ClsDiario d;
    compra(d);
    c.prepara(d);
    EXPECT_EQ(ClaveIva::CalculaApartadoIVA(d), c.apartado) << "compra " << c.nombre;
  }
}

TEST(ApartadoIva, TipoNoNumericoEsErrorDeConversion) {
  ClsDiario d;
    compra(d);
  d.Tiva = "X";
  EXPECT_THROW(ClaveIva::CalculaApartadoIVA(d), TorRCom::ErrorConversion);
}

TEST(ClaveOperacion, VentasYCompras) {
  const struct {
    bool ventas;
    const char* tipofact;
    const char* intra;
    const char* regimen;
    const char* antes;
    const char* criCP;
    const char* clave;
  } casos[] = {
      {true, "F2", "", "01", "", "", "J"},
      {true, "F2", "", "01", "", "S", ""},
      {true, "R1", "I", "01", "", "", "I"},   // intra-EU decides whatever the type
      {true, "F4", "", "01", "", "S", "1"},
      {true, "F1", "N", "09", "K", "", "K"},  // kept
      {true, "F1", "", "09", "", "", "N"},
      {true, "F1", "", "01", "X", "", ""},
      {false, "F1", "A", "09", "", "", "P"},
      {false, "F1", "", "09", "", "", "I"},
      {false, "F1", "", "05", "", "S", "4"},
      {false, "R3", "", "01", "", "", "D"},
  };
  for (const auto& c : casos) {
    ClsDiario d;
    if (c.ventas) venta(d);
    else compra(d);
    d.Tipofact = c.tipofact;
    d.Intra = c.intra;
    d.ClRegEspecial = c.regimen;
    d.ClaOpe = c.antes;
    d.CriCP = c.criCP;
    EXPECT_EQ(ClaveIva::CalculaClaveOperacion(d), QString(c.clave))
        << (c.ventas ? "venta " : "compra ") << c.tipofact << " " << c.intra << " " << c.regimen;
  }
}

}  // namespace
