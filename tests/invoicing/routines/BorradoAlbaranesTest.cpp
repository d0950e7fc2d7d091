// Deleting an invoice gives back the payments of the delivery notes invoiced
// into it, and only those: the same number and series of another year keeps
// its notes' payments.

#include "support/EmpresaPrueba.h"
#include "invoicing/routines/RutComu.h"

namespace {

// Invoice A/12 of `ejerFac` made from delivery note `alb` of `ejerAlb`, which
// carries a payment on account (line `entLin`) linked to the invoice.
void facturaDeAlbaran(empresa_prueba::Empresa& e, int ejerFac, int alb, int ejerAlb, int entLin) {
  auto& c = e.bd();
  c.execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod) VALUES ('A', ?, 12, 1)", {ejerFac});
  c.execute("INSERT INTO CabAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Serie, Alb_Estado, Alb_NFac, Alb_EjerFac) "
            "VALUES (?, 'A', ?, 'A', 1, 12, ?)",
            {ejerAlb, alb, ejerFac});
  c.execute("INSERT INTO Entregas (Ent_Cli, Ent_Lin, Ent_Importe, Ent_Fac, Ent_FacSer, Ent_FacEjer, Ent_Exp, "
            "Ent_NAlb) VALUES (1, ?, 5, 12, 'A', ?, 0, ?)",
            {entLin, ejerAlb, alb});
}

}  // namespace

TEST(BorraDuderea, SoloDesenlazaLasEntregasDeLosAlbaranesDeEsaFactura) {
  struct Caso {
    const char* nombre;
    int albOtro, ejerAlbOtro;  // the note of A/12 of 2020
  };
  // The other year's note may share the deleted invoice's note year (a 2020
  // note invoiced in 2020 and a 2020 note invoiced in 2021) or its number.
  const Caso casos[] = {
      {"otro numero, mismo anio de albaran", 4, 2020},
      {"mismo numero de albaran de otro anio", 3, 2020},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    empresa_prueba::Empresa e;
    facturaDeAlbaran(e, 2021, 3, 2021, 1);
    facturaDeAlbaran(e, 2020, k.albOtro, k.ejerAlbOtro, 2);
    EXPECT_EQ(RutComu::BorraDuderea(12, "A", 2021, RutComu::IdentidadDuderea(MMain::ConexionBDEmpresa(), "A", 2021, 12)), "");

    // A/12 of 2021: its note's payment unlinked, the note's year kept.
    auto a = e.bd().query("SELECT Ent_Fac, Ent_FacSer, Ent_FacEjer FROM Entregas WHERE Ent_Lin = 1");
    EXPECT_EQ(a->value("Ent_Fac").toInt(), 0);
    EXPECT_EQ(a->value("Ent_FacSer").toString(), "");
    EXPECT_EQ(a->value("Ent_FacEjer").toInt(), 2021);
    // A/12 of 2020: its note and its payment untouched.
    auto b = e.bd().query("SELECT Ent_Fac, Ent_FacSer, Ent_FacEjer FROM Entregas WHERE Ent_Lin = 2");
    EXPECT_EQ(b->value("Ent_Fac").toInt(), 12);
    EXPECT_EQ(b->value("Ent_FacSer").toString(), "A");
    EXPECT_EQ(b->value("Ent_FacEjer").toInt(), k.ejerAlbOtro);
    EXPECT_EQ(e.cuenta("CabAlb WHERE Alb_NFac = 12 AND Alb_EjerFac = 2020 AND Alb_Estado = 1"), 1);
    EXPECT_EQ(e.cuenta("CabAlb WHERE Alb_NFac = 0 AND Alb_Estado = 0"), 1);
  }
}
