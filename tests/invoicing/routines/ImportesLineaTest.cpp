// The line rules of the invoice window: concept check and load, and the line
// amounts in both rounding modes.

#include "invoicing/routines/ImportesLinea.h"

#include "support/EmpresaPrueba.h"
#include "foundation/Estado.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

using ImportesLinea::LineaEditor;

namespace {

LineaEditor linea(double q, double p, double iva, double retCliente = 0, bool anadiendo = true) {
  LineaEditor l;
  l.Txtcon = "1";
  l.Txtuds = q;
  l.txtBas = p;
  l.txtIva = iva;
  l.RetencionCliente = retCliente;
  l.AnadiendoLinea = anadiendo;
  l.RecalcularLinea = anadiendo;
  l.DecimalesDuderea = 2;
  return l;
}

}  // namespace

TEST(ImportesLinea, TablaDeImportesEnAmbosModos) {
  empresa_prueba::reiniciaAjustes();
  struct Caso {
    const char* nombre;
    LineaEditor l;
    bool redondeo;
    double precio, iva, base, cuota, ret;
  };
  auto especial = linea(1, 100, -12, 2);
  especial.ClienteRegimenEspecial = true;
  auto tresDec = linea(1, 10.004, 21);
  tresDec.DecimalesDuderea = 3;
  auto suplido = linea(1, 55, 0);
  suplido.LineaSuplido = true;
  suplido.txtRet = 9;
  suplido.txtDto = 10;
  auto cambiada = linea(1, 121, -21, 15, false);
  cambiada.txtRet = 3;  // a changed line keeps its withholding
  const Caso casos[] = {
      {"iva incluido", linea(1, 121, -21), false, 100, 21, 100, 21, 0},
      {"retencion 15", linea(1, 121, -21, 15), false, 114.15, 21, 114.15, 21 * 114.15 / 100, 17.1225},
      {"retencion medio centimo", linea(1, 14.50, 4, 15), false, 14.50, 4, 14.50, 0.58, 2.175},
      {"retencion medio centimo centimos", linea(1, 30.10, 4, 15), true, 30.10, 4, 30.10, 1.20, 4.52},
      {"retencion 15 centimos", linea(1, 121, -21, 15), true, 114.15, 21, 114.15, 23.97, 17.12},
      {"linea cambiada", cambiada, false, 114.15, 21, 114.15, 21 * 114.15 / 100, 3},
      // The farming compensation is withheld over its quota too: 2 % of
      // 91,11 x 1,12, so the client is paid the 100 typed.
      {"regimen especial", especial, false, 91.11, 12, 91.11, 12 * 91.11 / 100, 2.040864},
      {"cuota sin redondeo", linea(1, 0.90, 21), false, 0.90, 21, 0.90, 0.189, 0},
      {"cuota al centimo", linea(1, 0.90, 21), true, 0.90, 21, 0.90, 0.19, 0},
      {"tres decimales", tresDec, false, 10.004, 21, 10.004, 21 * 10.004 / 100, 0},
      {"tres decimales centimos", tresDec, true, 10.004, 21, 10.00, 2.1, 0},
      {"suplido al 0", suplido, false, 55, 0, 0, 0, 0},
  };
  for (auto k : casos) {
    ASSERT_TRUE(k.redondeo ? ImportesLinea::CalculaImportesLineaRedondeo(k.l)
                           : ImportesLinea::CalculaImportesLinea(k.l))
        << k.nombre;
    EXPECT_NEAR(k.l.txtBas, k.precio, 1e-9) << k.nombre;
    EXPECT_NEAR(k.l.txtIva, k.iva, 1e-9) << k.nombre;
    EXPECT_NEAR(k.l.BaseLinea, k.base, 1e-9) << k.nombre;
    EXPECT_NEAR(k.l.CuotaLinea, k.cuota, 1e-9) << k.nombre;
    EXPECT_NEAR(k.l.txtRet, k.ret, 1e-9) << k.nombre;
  }
}

// The withholding and surcharge the editor shows before the save, by the
// twin of the company's setting: only those two fields change.
TEST(ImportesLinea, RetencionYRecargoDelEditorEnAmbosGemelos) {
  empresa_prueba::reiniciaAjustes();
  struct Caso {
    const char* nombre;
    double q, p, dto, iva, retCliente, recargo;
    bool especial;
    double suma, centimo;  // the withholding by each twin
    double rec = 0;        // the surcharge (both twins)
  };
  const Caso casos[] = {
      {"recargo 1,4 de 90", 1, 100, 10, 10, 0, 1.4, false, 0, 0, 1.26},
      {"15 % de 2 x 50", 2, 50, 0, 21, 15, 0, false, 15, 15},
      // The half cent stays while summing, to the cent while rounding.
      {"15 % de 14,50", 1, 14.50, 0, 4, 15, 0, false, 2.175, 2.18},
      {"15 % de 30,10", 1, 30.10, 0, 4, 15, 0, false, 4.515, 4.52},
      // Rounding: over the cent amount, R(45,165) = 45,17: 6,7755 -> 6,78.
      {"15 % de 1,5 x 30,11", 1.5, 30.11, 0, 21, 15, 0, false, 6.77475, 6.78},
      {"15 % de 2 x 12,35 menos 7 %", 2, 12.35, 7, 21, 15, 0, false, 3.4455, 3.45},
      // A tax-included price is turned net first: 121 x 100 / 111 = 109,01.
      {"iva incluido retencion 10", 1, 121, 0, -21, 10, 0, false, 10.901, 10.90},
      // The farming compensation over base and quota: 2 % of 180 x 1,12.
      {"compensacion agraria", 2, 100, 10, 12, 2, 0, true, 4.032, 4.03},
  };
  for (const Caso& k : casos)
    for (const bool centimo : {false, true}) {
      auto l = linea(k.q, k.p, k.iva, k.retCliente, false);
      l.txtDto = k.dto;
      l.RecargoLinea = k.recargo;
      l.ClienteRegimenEspecial = k.especial;
      l.txtRec = 99;
      ASSERT_TRUE(ImportesLinea::RetencionYRecargoLinea(l, centimo)) << k.nombre;
      EXPECT_NEAR(l.txtRet, centimo ? k.centimo : k.suma, 1e-9) << k.nombre << " " << centimo;
      EXPECT_NEAR(l.txtRec, k.rec, 1e-9) << k.nombre;
      EXPECT_DOUBLE_EQ(l.txtBas, k.p) << k.nombre;
      EXPECT_DOUBLE_EQ(l.txtIva, k.iva) << k.nombre;
      EXPECT_EQ(l.BaseLinea, 0) << k.nombre;
    }
  // Fee mode: the fee stays as typed.
  MMain::ControlTasas = "S";
  auto t = linea(1, 100, 10, 15, false);
  t.RecargoLinea = 1.4;
  t.txtRec = 7;
  ASSERT_TRUE(ImportesLinea::RetencionYRecargoLinea(t, false));
  EXPECT_DOUBLE_EQ(t.txtRec, 7);
  EXPECT_NEAR(t.txtRet, 15, 1e-9);
  MMain::ControlTasas = "N";
  // A price that cannot be turned net: nothing written, nothing said (the
  // save says it).
  testing_support::ScriptedMessages msg;
  auto cero = linea(1, 121, -21, 121, false);
  cero.txtRet = 3;
  EXPECT_FALSE(ImportesLinea::RetencionYRecargoLinea(cero, false));
  EXPECT_DOUBLE_EQ(cero.txtRet, 3);
  EXPECT_TRUE(msg.asked().empty());
}

TEST(ImportesLinea, DescuentoRecargoYLineasSinImporte) {
  empresa_prueba::reiniciaAjustes();
  auto l = linea(3, 10.01, 21);
  l.txtDto = 10;
  l.RecargoLinea = 5.2;
  ASSERT_TRUE(ImportesLinea::CalculaImportesLinea(l));
  EXPECT_NEAR(l.ImporteDtoLinea, 3.00, 1e-9);  // 3.003
  EXPECT_NEAR(l.BaseLinea, 27.03, 1e-9);
  EXPECT_NEAR(l.txtRec, 1.41, 1e-9);
  EXPECT_DOUBLE_EQ(l.DtoLinea, 10);

  // Fee mode leaves the fee as typed.
  MMain::ControlTasas = "S";
  auto t = linea(1, 10, 21);
  t.txtRec = 7;
  t.RecargoLinea = 5.2;
  ImportesLinea::CalculaImportesLinea(t);
  EXPECT_DOUBLE_EQ(t.txtRec, 7);
  MMain::ControlTasas = "N";

  // Tax-included price with a surcharge client: net of both.
  auto s = linea(2, 126.2, -21);
  s.RecargoLinea = 5.2;
  ImportesLinea::CalculaImportesLineaRedondeo(s);
  EXPECT_NEAR(s.txtBas, 100, 1e-9);
  EXPECT_NEAR(s.Txttli, 200, 1e-9);

  // Free-text line of quantity 0 and the payments-on-account code.
  auto libre = linea(0, 50, 21);
  libre.Txtcon = "0";
  ImportesLinea::CalculaImportesLinea(libre);
  EXPECT_EQ(libre.txtBas, 0);
  EXPECT_EQ(libre.Txtuds, 0);
  EXPECT_EQ(libre.txtIva, 0);
  EXPECT_EQ(libre.BaseLinea, 0);
  auto entrega = linea(0, 50, 21);
  entrega.Txtcon = "9999";
  ImportesLinea::CalculaImportesLinea(entrega);
  EXPECT_EQ(entrega.Txtuds, 1);
  EXPECT_EQ(entrega.CuotaLinea, 0);
}

TEST(ImportesLinea, RetencionIgualACienMasElTipoRechazaLaLinea) {
  empresa_prueba::reiniciaAjustes();
  testing_support::ScriptedMessages msg;
  msg.button(seam::Ok);
  // 100 + rate = withholding would divide by zero: a message, the line kept.
  auto l = linea(1, 121, -21);
  l.RetencionCliente = 121;
  EXPECT_FALSE(ImportesLinea::CalculaImportesLinea(l));
  EXPECT_EQ(msg.last().text, ImportesLinea::TextoDivisorCero());
  EXPECT_DOUBLE_EQ(l.txtBas, 121);
  EXPECT_DOUBLE_EQ(l.txtIva, -21);
}

// A figure no double holds at its decimals is refused by the line logic,
// naming it and the limit, the line left as it was: typed (a message) or read
// from a file (the reason, nothing said); the same line at fewer decimals,
// or of fifteen digits, goes on.
TEST(ImportesLinea, UnaCifraQueNoCabeEnUnDobleRechazaLaLinea) {
  empresa_prueba::reiniciaAjustes();
  struct Caso {
    double q, p, dto;
    int decimales;
    const char* aviso;  // nullptr: accepted
  };
  const Caso casos[] = {
      {905.38, 830137950.3517, 0, 4, "El importe de la línea, 751.590.297.489,4221, no se puede guardar exacto"},
      {1, 600000000.0001, 0, 4, nullptr},
      {905.38, 830137950.35, 0, 4, nullptr},  // 751.590.297.487,883: fifteen digits
      {905.38, 830137950.3517, 0, 3, nullptr},
      {905.38, 830137950.3517, 3, 4, "El importe de la línea, 751.590.297.489,4221"},
      {1000.5, 550000000.0001, 0, 4, "El importe de la línea, 550.275.000.000,1001"},
      // 751.590.297.487,883 less 3 %, 22.547.708.924,6365
      {905.38, 830137950.35, 3, 4, "La base de la línea, 729.042.588.563,2465"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.p);
    auto l = linea(c.q, c.p, 21);
    l.txtDto = c.dto;
    l.DecimalesDuderea = std::uint8_t(c.decimales);
    const auto antes = l.BaseLinea;
    testing_support::ScriptedMessages msg;
    msg.allowUnscripted();
    EXPECT_EQ(ImportesLinea::CalculaImportesLinea(l), c.aviso == nullptr);
    QString motivo;
    auto leida = linea(c.q, c.p, 21, 0, false);
    leida.txtDto = c.dto;
    leida.DecimalesDuderea = std::uint8_t(c.decimales);
    EXPECT_EQ(ImportesLinea::CalculaLineaLeida(leida, false, motivo), c.aviso == nullptr);
    if (c.aviso) {
      ASSERT_FALSE(msg.asked().empty());
      EXPECT_TRUE(msg.last().text.contains(QString::fromUtf8(c.aviso))) << msg.last().text.toStdString();
      EXPECT_TRUE(msg.last().text.contains("549.755.813.887,9999")) << msg.last().text.toStdString();
      EXPECT_EQ(motivo, msg.last().text);
      EXPECT_EQ(l.BaseLinea, antes);
    } else {
      EXPECT_TRUE(msg.asked().empty());
      EXPECT_TRUE(motivo.isEmpty());
    }
  }
}

TEST(ImportesLinea, ValidaConceptoCargaTarifaPrecioDelClienteYTasas) {
  empresa_prueba::Empresa e;
  testing_support::ScriptedMessages msg;
  e.bd().execute(
      "INSERT INTO Conceptos (con_cod, con_des, con_imp1, con_imp2, con_iva, con_esp, Con_CtaCtb, Con_Supli, "
      "Con_Per) VALUES (10, 'HONORARIOS', 50, 60, 21, 'N', '7050001', 'N', 'M'), "
      "(20, 'TASA', 30, 30, 0, 'N', '0', 'S', 'M'), (30, 'ARTICULO', 5, 5, 21, 'N', '0', 'N', 'K')");
  e.bd().execute("UPDATE Conceptos SET Con_DesLA = 'Texto largo' WHERE con_cod = 30");
  e.cliente(1);

  LineaEditor l;
  l.Txtclien = 1;
  l.NumTarifaCliente = 1;
  QVariant cod = "10";
  ASSERT_TRUE(ImportesLinea::ValidaConceptoLinea(l, cod));
  EXPECT_DOUBLE_EQ(l.txtBas, 50);
  EXPECT_DOUBLE_EQ(l.txtIva, 21);
  EXPECT_EQ(l.Txtdes, "HONORARIOS");
  EXPECT_EQ(l.CuentaIngresoLinea, "7050001");
  EXPECT_FALSE(l.DescripcionLibre);
  l.NumTarifaCliente = 2;
  ImportesLinea::ValidaConceptoLinea(l, cod);
  EXPECT_DOUBLE_EQ(l.txtBas, 60);

  // The client's own price, rate and outlay flag.
  e.bd().execute("INSERT INTO TarifaFac (Lin, Cli_Cod, Con_Cod, Importe, Iva, Suplido) VALUES (1, 1, 10, 44, 10, 'N')");
  ImportesLinea::ValidaConceptoLinea(l, cod);
  EXPECT_DOUBLE_EQ(l.txtBas, 44);
  EXPECT_DOUBLE_EQ(l.txtIva, 10);

  // Fee mode: an outlay of 30 goes into the fee, the price 0.
  MMain::ControlTasas = "S";
  QVariant tasa = "20";
  ASSERT_TRUE(ImportesLinea::ValidaConceptoLinea(l, tasa));
  EXPECT_DOUBLE_EQ(l.txtRec, 30);
  EXPECT_DOUBLE_EQ(l.txtBas, 0);
  EXPECT_EQ(l.SuplidoConcepto, "S");
  MMain::ControlTasas = "N";

  // Long description: free description, the box shown.
  QVariant art = "30";
  ASSERT_TRUE(ImportesLinea::ValidaConceptoLinea(l, art));
  EXPECT_TRUE(l.DescripcionLibre);
  EXPECT_TRUE(l.txtDescripVisible);
  EXPECT_EQ(l.txtDescrip, "Texto largo");
  EXPECT_TRUE(l.Txtdes.isEmpty());

  // 9999 refused with its message; 0 a free-text line.
  msg.button(seam::Ok);
  QVariant entrega = "9999";
  EXPECT_FALSE(ImportesLinea::ValidaConceptoLinea(l, entrega));
  EXPECT_EQ(msg.last().text, "Para realizar Entregas a Cuenta pinche en el botón Ver Entregas. ");
  QVariant libre = "0";
  EXPECT_TRUE(ImportesLinea::ValidaConceptoLinea(l, libre));
  EXPECT_TRUE(l.DescripcionLibre);

  // A missing concept: the creation offer, No refuses.
  msg.button(seam::No);
  QVariant falta = "77";
  EXPECT_FALSE(ImportesLinea::ValidaConceptoLinea(l, falta));

  // Duplicates: asked while adding a concept already on the invoice; the
  // line's own concept in a changed line asks nothing; "N" switches it off.
  e.bd().execute("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Con_cod, Fac_can) VALUES ('A', 2021, 1, 1, 10, 1)");
  l.TxtNfac = 1;
  l.Txtser = "A";
  l.Ejercicio = 2021;
  l.HayLineas = true;
  l.AnadiendoLinea = true;
  msg.button(seam::No);
  EXPECT_FALSE(ImportesLinea::ValidaConceptoLinea(l, cod));
  EXPECT_EQ(msg.last().style, 292);
  l.AnadiendoLinea = false;
  l.LineaActual = 1;
  msg.clear();
  EXPECT_TRUE(ImportesLinea::ValidaConceptoLinea(l, cod));
  EXPECT_TRUE(msg.asked().empty());
  l.AnadiendoLinea = true;
  MMain::ConceptosDuplicados = "N";
  EXPECT_TRUE(ImportesLinea::ValidaConceptoLinea(l, cod));
  EXPECT_TRUE(msg.asked().empty());
  MMain::ConceptosDuplicados.clear();

  // A stock article on an invoice from a delivery note: picker mode "P" leaves it out.
  l.DudereaDeAlbaran = true;
  msg.button(seam::No);
  EXPECT_FALSE(ImportesLinea::ValidaConceptoLinea(l, art));
}
