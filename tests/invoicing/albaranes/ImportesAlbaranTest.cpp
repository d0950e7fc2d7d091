// The money and text rules of delivery notes, without a database.
#include "invoicing/albaranes/ImportesAlbaran.h"

#include <gtest/gtest.h>

using namespace Albaranes;

namespace {

Linea linea(double can, double bas, double dto, double iva, std::int32_t con = 1) {
  Linea l;
  l.con = con;
  l.can = can;
  l.bas = bas;
  l.dto = dto;
  l.iva = iva;
  return l;
}

}  // namespace

TEST(ImportesAlbaran, RecargoDelIvaYTasasCombinadas) {
  const struct {
    double iva, recargo;
  } tabla[] = {{21, 5.2}, {-21, 5.2}, {10, 1.4}, {18, 4}, {16, 4}, {8, 1}, {7, 1}, {4, 0.5}, {0, 0}, {12, 0}};
  for (const auto& c : tabla) EXPECT_DOUBLE_EQ(PorcentajeRecargoIva(c.iva), c.recargo) << c.iva;

  // Party with surcharge, VAT 21, 2 x 50 at 10 %: 5.2 % on 90.00.
  Linea l = linea(2, 50, 10, 21);
  double pr = 0;
  CalculaRecargo(l, pr, true, true, Calculo{true, 2});
  EXPECT_DOUBLE_EQ(pr, 5.2);
  EXPECT_DOUBLE_EQ(l.rec, 4.68);
  // Combined rates, also for a party without surcharge.
  const struct {
    double tasa, iva, pr;
  } combinadas[] = {{22, 18, 4}, {9, 8, 1}, {4.5, 4, 0.5}};
  for (const auto& c : combinadas) {
    Linea m = linea(1, 100, 0, c.tasa);
    CalculaRecargo(m, pr, false, true, Calculo{true, 2});
    EXPECT_DOUBLE_EQ(m.iva, c.iva) << c.tasa;
    EXPECT_DOUBLE_EQ(pr, c.pr) << c.tasa;
    EXPECT_DOUBLE_EQ(m.rec, c.pr) << c.tasa;
  }
  // Neither new nor to be computed again: nothing changes.
  Linea fija = linea(1, 100, 0, 22);
  fija.rec = 7;
  CalculaRecargo(fija, pr, true, false, Calculo{true, 2});
  EXPECT_DOUBLE_EQ(fija.iva, 22);
  EXPECT_DOUBLE_EQ(fija.rec, 7);
}

TEST(ImportesAlbaran, PreciosConImpuestoIncluido) {
  // -21 on 121: price 100 at 21.
  Linea l = linea(1, 121, 0, -21);
  EXPECT_EQ(CalculaLinea(l, 0, true, Calculo{true, 2}), QString());
  EXPECT_DOUBLE_EQ(l.bas, 100);
  EXPECT_DOUBLE_EQ(l.iva, 21);
  EXPECT_DOUBLE_EQ(l.tli, 100);
  // With surcharge the divisor is 1.262.
  Linea r = linea(1, 126.2, 0, -21);
  EXPECT_EQ(CalculaLinea(r, 5.2, true, Calculo{true, 2}), QString());
  EXPECT_DOUBLE_EQ(r.bas, 100);
  EXPECT_DOUBLE_EQ(r.rec, 5.2);
  // A rate that is not a plain one: 107.5 at 7.5 holds the tax.
  Linea o = linea(1, 107.5, 0, 7.5);
  EXPECT_EQ(CalculaLinea(o, 0, true, Calculo{true, 2}), QString());
  EXPECT_DOUBLE_EQ(o.bas, 100);
  EXPECT_DOUBLE_EQ(o.iva, 7.5);
  // The surcharge computation on Enter leaves a positive rate alone.
  Linea e = linea(1, 107.5, 0, 7.5);
  double pr = 0;
  CalculaRecargo(e, pr, false, true, Calculo{true, 2});
  EXPECT_DOUBLE_EQ(e.bas, 107.5);
}

TEST(ImportesAlbaran, SuplidosComentariosYDecimalesDeEmpresa) {
  Linea s = linea(1, 50, 10, 0);
  s.sup = true;
  s.rec = 3;
  EXPECT_EQ(CalculaLinea(s, 5.2, true, Calculo{true, 2}), QString());
  EXPECT_DOUBLE_EQ(s.dto, 0);
  EXPECT_DOUBLE_EQ(s.rec, 0);
  EXPECT_DOUBLE_EQ(s.tli, 50);
  Linea c = linea(0, 12, 0, 21, 0);
  EXPECT_EQ(CalculaLinea(c, 0, true, Calculo{true, 2}), QString());
  EXPECT_DOUBLE_EQ(c.can, 0);
  EXPECT_DOUBLE_EQ(c.bas, 0);
  EXPECT_DOUBLE_EQ(c.iva, 0);
  // Line rounding off, three company decimals: the total is not rounded.
  Linea d = linea(3, 0.3333, 10, 21);
  EXPECT_EQ(CalculaLinea(d, 5.2, true, Calculo{false, 3}), QString());
  EXPECT_DOUBLE_EQ(d.tli, 0.9999);
  // discount round(0.9999 x 10 %, 3) = 0.1; surcharge round(5.2 % of 0.9, 3)
  EXPECT_DOUBLE_EQ(d.rec, 0.047);
  // A modified line keeps its surcharge.
  Linea m = linea(1, 100, 0, 21);
  m.rec = 9;
  EXPECT_EQ(CalculaLinea(m, 5.2, false, Calculo{true, 2}), QString());
  EXPECT_DOUBLE_EQ(m.rec, 9);
}

TEST(ImportesAlbaran, TotalesDeLaNota) {
  Linea l = linea(3, 10, 10, 21);
  l.tli = 30;
  Linea s = linea(1, 50, 0, 0);
  s.tli = 50;
  s.sup = true;
  Totales t = CalculaTotales({l}, 2, 0, "albarán");
  EXPECT_DOUBLE_EQ(t.bases, 30);
  EXPECT_DOUBLE_EQ(t.descuentos, 3);
  EXPECT_NEAR(t.iva, 5.67, 1e-9);
  EXPECT_NEAR(t.total, 32.67, 1e-9);
  t = CalculaTotales({l, s}, 2, 82.67, "albarán");
  EXPECT_DOUBLE_EQ(t.suplidos, 50);
  EXPECT_DOUBLE_EQ(t.bases, 30);
  EXPECT_NEAR(t.total, 82.67, 1e-9);
  EXPECT_NEAR(t.aPagar, 0, 1e-9);
}

TEST(ImportesAlbaran, EstadosYTiposDeOperacion) {
  const struct {
    const char *codigo, *tipo, *estado, *titulo;
    bool bloquea;
  } tabla[] = {{"0", "A", "SIN DUDEREAR", "Número", false}, {"0", "P", "PENDIENTE", "Número", false},
               {"1", "A", "DUDEREADO", "Núm. Duderea", true},  {"2", "P", "RECHAZADO", "Número", true},
               {"3", "P", "EN ALBARAN", "Num. Albarán", true}, {"", "A", "PENDIENTE", "Número", false}};
  for (const auto& c : tabla) {
    const TextoEstado e = MuestraEstado(c.codigo, c.tipo);
    EXPECT_EQ(e.estado, QString::fromUtf8(c.estado)) << c.codigo << c.tipo;
    EXPECT_EQ(e.titulo, QString::fromUtf8(c.titulo));
    EXPECT_EQ(e.bloquea, c.bloquea);
  }
  EXPECT_EQ(TextoTipoVenta("R").value(), QString::fromUtf8("Régimenes aduaneros y fiscales"));
  EXPECT_EQ(TextoTipoVenta("E").value(), "Entrega  Intrac.- C59-303 y 349");
  EXPECT_EQ(TextoTipoVenta(" ").value(), QString::fromUtf8("Operación Normal"));
  EXPECT_FALSE(TextoTipoVenta("Q").has_value());
}

TEST(ImportesAlbaran, Intracomunitario) {
  EXPECT_EQ(PaisesIntracomunitarios().size(), 28);
  const struct {
    const char *pais, *tipo;
    bool si;
  } tabla[] = {{"ES", "2", false}, {"FR", "2", true}, {"FR", "1", false}, {"fr", "2", false},
               {"FRA", "2", false}, {"", "2", false}, {"EL", "2", true},  {"XI", "2", true}, {"US", "2", false}};
  for (const auto& c : tabla) EXPECT_EQ(EsIntracomunitario(c.pais, c.tipo), c.si) << c.pais << c.tipo;
}

TEST(ImportesAlbaran, TextoLargoEnFilas) {
  const QString texto = QString("palabra ").repeated(16).left(130);
  const QStringList p = PartirDescripcion(texto, false);
  ASSERT_EQ(p.size(), 3);
  for (const QString& s : p) EXPECT_LE(s.size(), 55);
  EXPECT_EQ(p.join(QString()), texto);
  EXPECT_EQ(PartirDescripcion(texto, true).size(), 1);
  EXPECT_EQ(PartirDescripcion("uno\ndos", false), QStringList({"uno", "dos"}));
  EXPECT_EQ(PartirDescripcion(QString(), false), QStringList({QString()}));
}

TEST(ImportesAlbaran, FormatoDeImpresion) {
  const struct {
    const char *tipo, *albaran, *presupuesto, *formato;
  } tabla[] = {{"P", "A1", "P1", "A1"}, {"P", "A1", "P2", "P2"}, {"A", "A3", "P1", "A3"}};
  for (const auto& c : tabla) {
    const Impresion i = PreparaImpresion(c.tipo, c.albaran, c.presupuesto);
    EXPECT_EQ(i.paso, Impresion::Paso::Pregunta);
    EXPECT_EQ(i.formato, c.formato) << c.tipo << c.albaran << c.presupuesto;
  }
  const Impresion e = PreparaImpresion("A", "A", "P1");
  EXPECT_EQ(e.paso, Impresion::Paso::Eleccion);
  EXPECT_EQ(e.forma, "A");
  EXPECT_EQ(PreparaImpresion("P", "A1", "P ").paso, Impresion::Paso::Eleccion);
  const auto d = LeeEleccion("A6,P");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->formato, "A6");
  EXPECT_EQ(d->salida, 1);
  EXPECT_EQ(LeeEleccion("A6,I")->salida, 2);
  EXPECT_FALSE(LeeEleccion(QString()));
}

#include "invoicing/albaranes/MenuAlbaran.h"

TEST(MenuAlbaranes, EntradasPorClaseYDestinos) {
  auto nombres = [](const QString& tipo, const QString& tpAlb, const QString& inicio) {
    QStringList r;
    for (const auto& e : EntradasMenuAlbaran(tipo, tpAlb, inicio)) r << e.nombre;
    return r;
  };
  const QStringList prov = nombres("A", "P", "A");
  for (const char* n : {"mnuCargos", "MnuEti", "mnulisemi", "mnuConAlb", "mnuPresu", "mnuAlbProv", "mnuGenerar"})
    EXPECT_FALSE(prov.contains(n)) << n;
  EXPECT_TRUE(prov.contains("mnuGen"));
  const QStringList presu = nombres("P", "C", "A");
  EXPECT_TRUE(presu.contains("mnuGenerar_Albaranes"));
  EXPECT_FALSE(presu.contains("mnuGen"));
  EXPECT_FALSE(presu.contains("mnuZerorivu"));
  EXPECT_FALSE(presu.contains("mnuAlbProv"));
  const QStringList presuF = nombres("P", "C", "F");
  EXPECT_TRUE(presuF.contains("mnuZerorivu"));
  EXPECT_TRUE(presuF.contains("mnuAlbProv"));
  EXPECT_FALSE(MenuAlbaranHabilitado("mnuZerorivu", "C", "F"));
  EXPECT_FALSE(nombres("A", "C", "A").contains("mnuLCage"));
  for (const auto& e : EntradasMenuAlbaran("P", "P", "A")) {
    if (e.nombre == "mnuCli") {
      EXPECT_EQ(e.caption, "Proveedores");
    }
    if (e.nombre == "mnuAlbaranes") {
      EXPECT_EQ(e.caption, "Presupuestos");
    }
    if (e.nombre == "mnuTotAlb") {
      EXPECT_EQ(e.caption, "&Total Recibido Conceptos/Proveedores");
    }
  }
  const DestinoMenu d = DestinoMenuAlbaran("mnuPresu", "A", "C");
  EXPECT_EQ(d.ventana, "FrmAlbaran1");
  EXPECT_EQ(d.propiedades.value(1).second.toString(), "P");
  EXPECT_EQ(DestinoMenuAlbaran("mnuCli", "A", "P").ventana, "FrmProveedo");
  EXPECT_TRUE(DestinoMenuAlbaran("mnuconce", "A", "C").modal);
  EXPECT_EQ(DestinoMenuAlbaran("mnuListCli", "A", "P").propiedades.value(0).second.toString(), "P");
}

// The side bar: what each label opens, with or without a party fixed.
TEST(MenuAlbaranes, BarraLateral) {
  auto texto = [](const DestinoMenu& d) {
    QString t = d.ventana + (d.modal ? " modal" : "");
    for (const auto& [k, v] : d.propiedades) t += " " + k + "=" + v.toString();
    return t;
  };
  const struct {
    int indice;
    const char *tpAlb, *inicio;
    bool fijada;
    int parte;
    const char* esperado;
  } casos[] = {
      {1, "C", "A", false, 0, "FrmcliFac modal"},
      {1, "C", "A", true, 5, "FrmcliFac modal CodCli=5"},
      {1, "C", "E", true, 5, "frmCliExp modal NifCli= CodCli=5"},
      {1, "P", "A", true, 9, "FrmProveedo modal CodCli=9"},
      {1, "P", "A", false, 0, "FrmProveedo modal"},
      {2, "C", "A", true, 5, "frmDirFac modal"},
      {3, "C", "A", false, 0, "frmAgenda"},
      {6, "C", "A", false, 0, "Frmconceptos modal Mcod=0"},
      {7, "C", "A", false, 0, "Frmasig DesdeDuderea=true CodCliente=0"},
      // A party typed into a new note is not fixed yet: the charges take it,
      // the tariffs do not.
      {8, "C", "A", false, 5, "frmCarCli CodCliente=5"},
      {8, "C", "A", false, 0, "frmCarCli"},
      {9, "C", "A", false, 0, "Frmbancos modal Tag="},
      {10, "C", "A", false, 5, "frmTarFac modal Cliente=0"},
      {10, "C", "A", true, 5, "frmTarFac modal Cliente=5"},
      {4, "C", "A", true, 5, ""},
  };
  for (const auto& c : casos)
    EXPECT_EQ(texto(DestinoLblMar(c.indice, "A", c.tpAlb, c.inicio, c.fijada, c.parte)), c.esperado)
        << c.indice << " " << c.tpAlb << " " << c.inicio;
  int etiquetas = 0;
  for (const GrupoLblMar& g : BarraLblMar("P")) {
    etiquetas += int(g.etiquetas.size());
    if (g.titulo == "Mantenimiento") {
      EXPECT_EQ(g.etiquetas.value(0).second, "Proveedores");
    }
  }
  EXPECT_EQ(etiquetas, 8);
}

#include "db/Importes.h"

#include <tuple>

namespace {

// A figure as the program reads it, at the decimals of the text it is
// compared with ("171.908.086.030,1948": four).
QString leida(double x, const QString& como) {
  const qsizetype coma = como.indexOf(QLatin1Char(','));
  return db::importes::textoImporte(db::importes::decimal(x), coma < 0 ? 0 : int(como.size() - coma - 1));
}

}  // namespace

// A note of one line at 0 to 4 company decimals, and line by line to the
// cent (redondeo) in a company of 4, each figure worked by hand in integer
// arithmetic: the price (net of a price with tax), the line amount (q x p,
// unrounded unless to the cent), the surcharge computed on Enter in the rate
// and at the save of a new line (5,2 % of the base), and the totals under
// the grid (the discount to the company's decimals from q x p, each line's
// VAT to 6 decimals, their sum to the company's decimals in the total).
TEST(ImportesAlbaran, LineasYTotalesComoLaAritmeticaEntera) {
  struct Caso {
    const char *can, *bas, *dto, *iva;
    double recargo;
    bool redondeo;
    int decimales;
    const char *precio, *importe, *recargoIva, *recargoLinea, *bases, *descuentos, *cuota, *total;
    // Past 549.755.813.887,9999 at four decimals: the refusal of the line
    // (nothing else then) or of its totals.
    const char* rechazo = nullptr;
  };
  // 184,07 x 933.927.777,64 = 171.908.086.030,1948 less 10 %, VAT 21 %
  // 905,38 x 830.137.950,35 = 751.590.297.487,883 less 10 %, VAT 21 %
  // 2,5 x 0,87 = 2,175 less 3 %; 333.333.333.333,33 with 10 % inside
  const Caso casos[] = {
      {"184.07", "933927777.64", "10", "21", 5.2, false, 0, "933.927.777,64", "171.908.086.030,1948", "8.045.298.426",
       "8.045.298.426", "171.908.086.030,1948", "17.190.808.603", "32.490.628.260", "195.253.204.113"},
      {"184.07", "933927777.64", "10", "21", 5.2, false, 1, "933.927.777,64", "171.908.086.030,1948",
       "8.045.298.426,2", "8.045.298.426,2", "171.908.086.030,1948", "17.190.808.603,0", "32.490.628.259,7",
       "195.253.204.113,1"},
      {"184.07", "933927777.64", "10", "21", 5.2, false, 2, "933.927.777,64", "171.908.086.030,1948",
       "8.045.298.426,21", "8.045.298.426,21", "171.908.086.030,1948", "17.190.808.603,02", "32.490.628.259,71",
       "195.253.204.113,09"},
      {"184.07", "933927777.64", "10", "21", 5.2, false, 3, "933.927.777,64", "171.908.086.030,1948",
       "8.045.298.426,213", "8.045.298.426,213", "171.908.086.030,1948", "17.190.808.603,019", "32.490.628.259,707",
       "195.253.204.113,096"},
      {"184.07", "933927777.64", "10", "21", 5.2, false, 4, "933.927.777,64", "171.908.086.030,1948",
       "8.045.298.426,2131", "8.045.298.426,2131", "171.908.086.030,1948", "17.190.808.603,0195",
       "32.490.628.259,7068", "195.253.204.113,0952"},
      {"184.07", "933927777.64", "10", "21", 5.2, true, 4, "933.927.777,64", "171.908.086.030,19",
       "8.045.298.426,21", "8.045.298.426,21", "171.908.086.030,19", "17.190.808.603,0195", "32.490.628.259,7068",
       "195.253.204.113,0873"},
      {"905.38", "830137950.35", "10", "21", 5.2, false, 0, "830.137.950,35", "751.590.297.487,883",
       "35.174.425.922", "35.174.425.922", "751.590.297.487,883", "75.159.029.749", "142.050.566.225",
       "853.656.259.886"},
      {"905.38", "830137950.35", "10", "21", 5.2, false, 1, "830.137.950,35", "751.590.297.487,883",
       "35.174.425.922,4", "35.174.425.922,4", "751.590.297.487,883", "75.159.029.748,8", "142.050.566.225,2",
       "853.656.259.886,7"},
      {"905.38", "830137950.35", "10", "21", 5.2, false, 2, "830.137.950,35", "751.590.297.487,883",
       "35.174.425.922,43", "35.174.425.922,43", "751.590.297.487,883", "75.159.029.748,79", "142.050.566.225,21",
       "853.656.259.886,73"},
      {"905.38", "830137950.35", "10", "21", 5.2, false, 3, "830.137.950,35", "751.590.297.487,883",
       "35.174.425.922,433", "35.174.425.922,433", "751.590.297.487,883", "75.159.029.748,788",
       "142.050.566.225,210", "853.656.259.886,738"},
      // the base ...739,0947 has sixteen digits past the limit
      {"905.38", "830137950.35", "10", "21", 5.2, false, 4, "830.137.950,35", "751.590.297.487,883",
       "35.174.425.922,4329", "35.174.425.922,4329", "751.590.297.487,883", "75.159.029.748,7883",
       "142.050.566.225,2099", "853.656.259.886,7375", "La base de la línea, 676.431.267.739,0947, no se puede"},
      // to the cent the line holds; the total ...886,7316 at four does not
      {"905.38", "830137950.35", "10", "21", 5.2, true, 4, "830.137.950,35", "751.590.297.487,88",
       "35.174.425.922,43", "35.174.425.922,43", "751.590.297.487,88", "75.159.029.748,7883", "142.050.566.225,2099",
       "853.656.259.886,7316", "El total del albarán, 853.656.259.886,7316, no se puede guardar exacto con 4"},
      {"2.5", "0.87", "3", "21", 5.2, false, 0, "0,87", "2,175", "0", "0", "2,175", "0", "0", "2"},
      {"2.5", "0.87", "3", "21", 5.2, false, 1, "0,87", "2,175", "0,1", "0,1", "2,175", "0,1", "0,4", "2,6"},
      {"2.5", "0.87", "3", "21", 5.2, false, 2, "0,87", "2,175", "0,11", "0,11", "2,175", "0,07", "0,44", "2,66"},
      {"2.5", "0.87", "3", "21", 5.2, false, 3, "0,87", "2,175", "0,110", "0,110", "2,175", "0,065", "0,443",
       "2,663"},
      {"2.5", "0.87", "3", "21", 5.2, false, 4, "0,87", "2,175", "0,1097", "0,1097", "2,175", "0,0653", "0,4430",
       "2,6624"},
      {"2.5", "0.87", "3", "21", 5.2, true, 4, "0,87", "2,18", "0,11", "0,11", "2,18", "0,0653", "0,4430", "2,6677"},
      {"1", "333333333333.33", "0", "-10", 0, false, 0, "303.030.303.030", "303.030.303.030", "0", "0",
       "303.030.303.030", "0", "30.303.030.303", "333.333.333.333"},
      {"1", "333333333333.33", "0", "-10", 0, false, 2, "303.030.303.030,30", "303.030.303.030,30", "0,00", "0,00",
       "303.030.303.030,30", "0,00", "30.303.030.303,03", "333.333.333.333,33"},
      {"1", "333333333333.33", "0", "-10", 0, false, 4, "303.030.303.030,3000", "303.030.303.030,3000", "0,0000",
       "0,0000", "303.030.303.030,3000", "0,0000", "30.303.030.303,0300", "333.333.333.333,3300"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.can) + " x " + c.bas + (c.redondeo ? " al céntimo" : " a ") +
                 std::to_string(c.decimales));
    const Calculo calculo{c.redondeo, std::uint8_t(c.decimales)};
    Linea l = linea(std::stod(c.can), std::stod(c.bas), std::stod(c.dto), std::stod(c.iva));
    // Enter in the rate, then the save of the new line.
    double pr = 0;
    Linea enIva = l;
    CalculaRecargo(enIva, pr, c.recargo != 0, true, calculo);
    EXPECT_EQ(leida(enIva.rec, c.recargoIva), QString::fromUtf8(c.recargoIva));
    const Linea tecleada = l;
    const QString rechazo = CalculaLinea(l, c.recargo, true, calculo);
    if (c.rechazo && rechazo.contains(QString::fromUtf8(c.rechazo))) {
      EXPECT_TRUE(rechazo.endsWith(QString::fromUtf8("La línea no se graba."))) << rechazo.toStdString();
      // left as it was
      EXPECT_EQ(std::tie(l.can, l.bas, l.dto, l.iva, l.rec, l.tli),
                std::tie(tecleada.can, tecleada.bas, tecleada.dto, tecleada.iva, tecleada.rec, tecleada.tli));
      continue;
    }
    EXPECT_EQ(rechazo, QString());
    EXPECT_EQ(leida(l.bas, c.precio), QString::fromUtf8(c.precio));
    EXPECT_EQ(leida(l.tli, c.importe), QString::fromUtf8(c.importe));
    EXPECT_EQ(leida(l.rec, c.recargoLinea), QString::fromUtf8(c.recargoLinea));
    const Totales t = CalculaTotales({l}, std::uint8_t(c.decimales), 0, "albarán");
    EXPECT_EQ(leida(t.bases, c.bases), QString::fromUtf8(c.bases));
    EXPECT_EQ(leida(t.descuentos, c.descuentos), QString::fromUtf8(c.descuentos));
    EXPECT_EQ(leida(db::importes::redondea(t.iva, c.decimales), c.cuota), QString::fromUtf8(c.cuota));
    if (!c.rechazo) {
      EXPECT_EQ(leida(t.total, c.total), QString::fromUtf8(c.total));
    }
    EXPECT_TRUE(c.rechazo ? t.noCabe.contains(QString::fromUtf8(c.rechazo)) : t.noCabe.isEmpty())
        << t.noCabe.toStdString();
  }
  // Two lines that each hold, 184,07 x 933.927.777,64 and 905,38 x
  // 830.137.950,35: their base 923.498.383.518,0778 is past the limit at
  // four decimals; at three their total 923.498.383.518,0778 +
  // 193.934.660.538,796 = 1.117.433.044.056,874 has sixteen digits; at two
  // it holds (...056,88).
  const struct {
    int decimales;
    const char* noCabe;
  } notas[] = {{4, "La base del presupuesto, 923.498.383.518,0778, no se puede guardar exacto con 4 decimales"},
               {3, "El total del presupuesto, 1.117.433.044.056,874, no se puede guardar exacto con 3 decimales"},
               {2, ""}};
  for (const auto& n : notas) {
    std::vector<Linea> lineas = {linea(184.07, 933927777.64, 0, 21), linea(905.38, 830137950.35, 0, 21)};
    for (Linea& l : lineas) EXPECT_EQ(CalculaLinea(l, 0, true, Calculo{false, std::uint8_t(n.decimales)}), QString());
    const Totales t = CalculaTotales(lineas, std::uint8_t(n.decimales), 0, "presupuesto");
    const QString no = t.noCabe;
    if (n.decimales == 2) {
      EXPECT_EQ(leida(t.total, "0,00"), "1.117.433.044.056,88");
    }
    EXPECT_TRUE(QString::fromUtf8(n.noCabe).isEmpty() ? no.isEmpty() : no.startsWith(QString::fromUtf8(n.noCabe)))
        << n.decimales << " " << no.toStdString();
  }
}
