// The line editor's shared steps as each window with lines runs them: the
// field steps in each window's order, the field the concept step sends the
// cursor to, and one concept reaching the invoice, delivery-note and
// periodic-concept editors with the same price and rate (the party's tariff
// level and its own tariff).

#include "invoicing/albaranes/AlbaranPrueba.h"
#include "invoicing/albaranes/FrmAlbaran1Logica.h"
#include "invoicing/albaranes/ImportesAlbaran.h"
#include "invoicing/charges/FrmasigLogica.h"
#include "invoicing/lines/EditorLineas.h"
#include "invoicing/routines/ImportesLinea.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

using LineasDocumento::Campo;
using LineasDocumento::CampoTrasConcepto;

TEST(EditorLineasReglas, PasosDeCampoYCampoTrasElConcepto) {
  // The delivery note's frame: the concept, the rate and the surcharge run
  // steps; the multi-line box goes on as the description.
  const std::pair<Campo, std::optional<Campo>> albaran[] = {
      {Campo::Descripcion, Campo::Cantidad}, {Campo::CajaTexto, Campo::Cantidad}, {Campo::Cantidad, Campo::Precio},
      {Campo::Precio, Campo::Descuento},     {Campo::Descuento, Campo::Tipo},     {Campo::Concepto, std::nullopt},
      {Campo::Tipo, std::nullopt},           {Campo::Recargo, std::nullopt},      {Campo::Fecha, std::nullopt}};
  for (const auto& [campo, siguiente] : albaran)
    EXPECT_EQ(Albaranes::FrmAlbaran1Logica::SiguienteCampo(campo), siguiente) << int(campo);
  const std::vector<Campo> orden = {Campo::Precio, Campo::Descuento};
  EXPECT_EQ(LineasDocumento::SiguienteCampo(orden, Campo::Descuento), std::nullopt);
  EXPECT_EQ(LineasDocumento::SiguienteCampo(orden, Campo::Empleado), std::nullopt);

  struct Caso {
    bool caja, anadiendo, libre, tasa;
    CampoTrasConcepto campo;
  };
  const Caso casos[] = {{true, true, true, true, CampoTrasConcepto::CajaTexto},
                        // A modified line opens the box from the description.
                        {true, false, true, false, CampoTrasConcepto::Descripcion},
                        {false, true, false, true, CampoTrasConcepto::Tasa},
                        {true, false, false, false, CampoTrasConcepto::Siguiente},
                        {false, true, false, false, CampoTrasConcepto::Siguiente}};
  for (const Caso& c : casos)
    EXPECT_EQ(LineasDocumento::CampoDespuesDelConcepto(c.caja, c.anadiendo, c.libre, c.tasa), c.campo)
        << c.caja << c.anadiendo << c.libre << c.tasa;
}

// The keys of every lines grid: each acts only while offered; "+" and "-"
// only from the keypad.
TEST(EditorLineasReglas, TeclasDeLaRejilla) {
  using LineasDocumento::AccionRejilla;
  const LineasDocumento::OfertaRejilla todo{true, true, true, true, true}, nada{};
  const LineasDocumento::OfertaRejilla soloAnadir{true, false, false, false, false};
  struct Caso {
    int tecla;
    bool teclado;
    LineasDocumento::OfertaRejilla oferta;
    AccionRejilla accion;
  };
  const Caso casos[] = {
      {Qt::Key_Insert, false, todo, AccionRejilla::Anadir},    {Qt::Key_Return, false, todo, AccionRejilla::Modificar},
      {Qt::Key_Enter, true, todo, AccionRejilla::Modificar},   {Qt::Key_Delete, false, todo, AccionRejilla::Borrar},
      {Qt::Key_Plus, true, todo, AccionRejilla::Siguiente},    {Qt::Key_Minus, true, todo, AccionRejilla::Anterior},
      {Qt::Key_Plus, false, todo, AccionRejilla::Ninguna},     {Qt::Key_Minus, false, todo, AccionRejilla::Ninguna},
      {Qt::Key_Insert, false, nada, AccionRejilla::Ninguna},   {Qt::Key_Return, false, nada, AccionRejilla::Ninguna},
      {Qt::Key_Delete, false, soloAnadir, AccionRejilla::Ninguna},
      {Qt::Key_Plus, true, soloAnadir, AccionRejilla::Ninguna}, {Qt::Key_A, false, todo, AccionRejilla::Ninguna}};
  for (const Caso& c : casos)
    EXPECT_EQ(LineasDocumento::AccionDeTecla(c.tecla, c.teclado, c.oferta), c.accion) << c.tecla << c.teclado;
  // Ins, Supr and the keypad's signs are the grid's even when they do nothing.
  EXPECT_TRUE(LineasDocumento::TeclaDeRejilla(Qt::Key_Insert, false));
  EXPECT_TRUE(LineasDocumento::TeclaDeRejilla(Qt::Key_Delete, false));
  EXPECT_TRUE(LineasDocumento::TeclaDeRejilla(Qt::Key_Minus, true));
  EXPECT_FALSE(LineasDocumento::TeclaDeRejilla(Qt::Key_Plus, false));
  EXPECT_FALSE(LineasDocumento::TeclaDeRejilla(Qt::Key_Return, false));
}

// The employee of a line: the pick list only with employees on lines; none
// chosen leaves 0 and is refused.
TEST(EditorLineasReglas, EmpleadoDeLaLinea) {
  QStringList pedidos;
  auto elige = [&](std::optional<std::pair<int, QString>> r) {
    return [&pedidos, r](const QString& codigo) {
      pedidos << codigo;
      return r;
    };
  };
  const auto sin = LineasDocumento::CompruebaEmpleado(false, "5", elige(std::make_pair(5, QString("ANA"))));
  EXPECT_TRUE(sin.admitido);
  EXPECT_EQ(sin.codigo, "0");
  EXPECT_FALSE(sin.etiqueta);
  EXPECT_TRUE(pedidos.isEmpty());
  const auto ana = LineasDocumento::CompruebaEmpleado(true, "AN", elige(std::make_pair(5, QString("ANA"))));
  EXPECT_TRUE(ana.admitido);
  EXPECT_EQ(ana.codigo, "5");
  EXPECT_EQ(ana.etiqueta, "Empleado: ANA");
  const auto nadie = LineasDocumento::CompruebaEmpleado(true, "77", elige(std::nullopt));
  EXPECT_FALSE(nadie.admitido);
  EXPECT_EQ(nadie.codigo, "0");
  EXPECT_FALSE(nadie.etiqueta);
  EXPECT_EQ(pedidos, QStringList({"AN", "77"}));
}

// The amount rules every document computes alike: the gross amount (to the
// cent with e-invoice amounts, on a half cent too) and the lines without an
// amount, which the delivery note's line computation reaches too.
TEST(EditorLineasReglas, ImporteBrutoYLineasSinImporte) {
  EXPECT_DOUBLE_EQ(LineasDocumento::ImporteBruto(3, 3.335, false), 3 * 3.335);
  EXPECT_DOUBLE_EQ(LineasDocumento::ImporteBruto(3, 3.335, true), 10.01);
  EXPECT_DOUBLE_EQ(LineasDocumento::ImporteBruto(1, 2.505, true), 2.51);
  struct Caso {
    std::int32_t concepto;
    double cantidad, precio, tipo;
    bool sinImporte;
    double cantidadQueda, precioQueda, tipoQueda;
  };
  const Caso casos[] = {
      {9999, 0, 25.50, 21, true, 1, 25.50, 0},  // payment on account: one unit, no rate
      {0, 0, 12.25, 21, true, 0, 0, 0},        // free text: nothing
      {0, 2, 12.25, 21, false, 2, 12.25, 21},  // a free line with a quantity is priced
      {7, 0, 12.25, 21, false, 0, 12.25, 21},
  };
  for (const Caso& c : casos) {
    double cantidad = c.cantidad, precio = c.precio, tipo = c.tipo;
    EXPECT_EQ(LineasDocumento::LineaSinImporte(c.concepto, cantidad, precio, tipo), c.sinImporte) << c.concepto;
    EXPECT_DOUBLE_EQ(cantidad, c.cantidadQueda) << c.concepto;
    EXPECT_DOUBLE_EQ(precio, c.precioQueda) << c.concepto;
    EXPECT_DOUBLE_EQ(tipo, c.tipoQueda) << c.concepto;
    Albaranes::Linea a;
    a.con = c.concepto;
    a.can = c.cantidad;
    a.bas = c.precio;
    a.iva = c.tipo;
    EXPECT_EQ(Albaranes::CalculaLinea(a, 0, true, Albaranes::Calculo{true, 2}), QString()) << c.concepto;
    EXPECT_DOUBLE_EQ(a.can, c.cantidadQueda) << c.concepto;
    EXPECT_DOUBLE_EQ(a.iva, c.tipoQueda) << c.concepto;
    EXPECT_DOUBLE_EQ(a.tli, LineasDocumento::ImporteBruto(c.cantidadQueda, c.precioQueda, true)) << c.concepto;
  }
}

TEST(EditorLineas, UnConceptoLlegaIgualALasTresVentanas) {
  empresa_prueba::Empresa e;
  testing_support::ScriptedMessages msg;
  albaran_prueba::cliente(e, 5, "CLIENTE CINCO");
  e.bd().execute("UPDATE Clientes SET cli_tar = 2 WHERE cli_cod = 5");
  e.bd().execute(
      "INSERT INTO Conceptos (con_cod, con_des, con_imp1, con_imp2, con_iva, con_esp, Con_CtaCtb, Con_Supli, Con_Per) "
      "VALUES (10, 'HONORARIOS', 50.25, 60.75, 21, 'N', '7050001', 'N', 'M')");

  struct Visto {
    double precio, tipo;
    QString descripcion;
  };
  const auto tres = [&] {
    ImportesLinea::LineaEditor f;
    f.Txtclien = 5;
    f.NumTarifaCliente = 2;
    f.AnadiendoLinea = true;
    QVariant codigo = "10";
    EXPECT_TRUE(ImportesLinea::ValidaConceptoLinea(f, codigo));
    Albaranes::FrmAlbaran1Logica a("A", "C");
    a.txtDCli = "5";
    a.CargaDatosCliente(false);
    a.editor.anadiendo = true;
    EXPECT_TRUE(a.BuscaConcepto(10, false));
    FrmasigLogica g;
    EXPECT_TRUE(g.CargaCliente(5));
    LineaAsig p;
    EXPECT_TRUE(g.RellenaDesdeConcepto(10, p, {}));
    return std::vector<Visto>{{f.txtBas, f.txtIva, f.Txtdes},
                              {a.linea.bas, a.linea.iva, a.linea.des},
                              {p.bas, p.iva, p.des}};
  };
  // The party's tariff level picks the concept's second price.
  for (const Visto& v : tres()) {
    EXPECT_DOUBLE_EQ(v.precio, 60.75);
    EXPECT_DOUBLE_EQ(v.tipo, 21);
    EXPECT_EQ(v.descripcion, "HONORARIOS");
  }
  // The party's own tariff of the concept goes before both prices.
  e.bd().execute("INSERT INTO TarifaFac (Lin, Cli_Cod, Con_Cod, Importe, Iva, Suplido) VALUES (1, 5, 10, 44.505, 10, 'N')");
  for (const Visto& v : tres()) {
    EXPECT_DOUBLE_EQ(v.precio, 44.505);
    EXPECT_DOUBLE_EQ(v.tipo, 10);
  }
}

TEST(EditorLineasReglas, EventosDeLosCampos) {
  using LineasDocumento::FocoDescripcion;
  using LineasDocumento::TeclaCaja;
  // The long-text box: the apostrophe refused, Enter goes on.
  EXPECT_EQ(LineasDocumento::TeclaEnCajaTexto(Qt::Key_Apostrophe, "'"), TeclaCaja::Rechazada);
  EXPECT_EQ(LineasDocumento::TeclaEnCajaTexto(Qt::Key_Return, "\r"), TeclaCaja::Sigue);
  EXPECT_EQ(LineasDocumento::TeclaEnCajaTexto(Qt::Key_Enter, "\r"), TeclaCaja::Sigue);
  EXPECT_EQ(LineasDocumento::TeclaEnCajaTexto(Qt::Key_A, "a"), TeclaCaja::Escribe);
  // The description entered.
  struct Caso {
    bool anadiendo, enCaja, abierta, libre;
    FocoDescripcion foco;
  };
  const Caso casos[] = {{false, true, false, false, FocoDescripcion::CajaTexto},
                        {false, true, true, true, FocoDescripcion::AlFinal},
                        {true, true, false, false, FocoDescripcion::Queda},
                        {true, false, false, true, FocoDescripcion::AlFinal},
                        {false, false, false, false, FocoDescripcion::Queda}};
  for (const Caso& c : casos)
    EXPECT_EQ(LineasDocumento::AlEntrarEnDescripcion(c.anadiendo, c.enCaja, c.abierta, c.libre), c.foco)
        << c.anadiendo << c.enCaja << c.abierta << c.libre;
  // The discount entered: the total, and the party's discount only while computed again.
  const auto d = LineasDocumento::AlEntrarEnDescuento(3, 10.05, true, 5, false);
  EXPECT_NEAR(d.total, 30.15, 1e-9);
  EXPECT_EQ(d.descuento, 5);
  EXPECT_FALSE(LineasDocumento::AlEntrarEnDescuento(3, 10.004, false, 5, true).descuento);
  EXPECT_DOUBLE_EQ(LineasDocumento::AlEntrarEnDescuento(3, 10.004, false, 5, true).total, 30.01);
  // The concept: a code of 4, a name of 15 after a "+".
  EXPECT_EQ(LineasDocumento::MedidaCampoConcepto("12").largo, 4);
  EXPECT_TRUE(LineasDocumento::MedidaCampoConcepto("+TOR").ancho);
  EXPECT_EQ(LineasDocumento::MedidaCampoConcepto("+TOR").largo, 15);
}
