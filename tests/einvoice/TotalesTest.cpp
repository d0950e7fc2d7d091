// The totals of the e-invoice file against the invoice as the invoice window
// keeps it: invoices typed through the window's line logic, with and without
// per-line rounding, every total of the file checked to the cent.

#include "einvoice/ClsFactuE.h"
#include "einvoice/EsquemaDuderea.h"
#include "einvoice/FrmGDudereaELogica.h"
#include "einvoice/DudereaTecleada.h"
#include "invoicing/emission/EmisionFixture.h"
#include "invoicing/window/EDuderea.h"
#include "invoicing/window/LineasDuderea.h"
#include "OficinaInstalada.h"
#include "support/ScriptedMessages.h"
#include "foundation/TorRCom.h"

#include <cmath>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace testing_support {
namespace {

class Totales : public DudereaTecleada {
 protected:
  void SetUp() override {
    EmisionPrueba::SetUp();
    comun();
    MMain::NomEquipo = "PC01";
    MMain::DecimalesEmpresa = 2;  // as a new company is made
    MMain::RutaInf = DatosOficinaInstalada();
    QDir(Duderea::CarpetaEDuderea()).removeRecursively();
    emp().execute("INSERT INTO Conceptos (con_cod, con_des) VALUES (1, 'HONORARIOS')");
  }
  void TearDown() override {
    Duderea::Ganchos() = Duderea::GanchosProvisionales();
    QDir(Duderea::CarpetaEDuderea()).removeRecursively();
    MMain::EDudereaActiva = false;
    MMain::DecimalesEmpresa = 0;
    EmisionPrueba::TearDown();
  }
  struct LineaTecleada {
    double uds, precio, dto, iva;
  };
  // The invoice typed line by line as in the invoice window.
  void teclea(int numero, const std::vector<LineaTecleada>& lineas) {
    Duderea::LineasDuderea l;
    abre(numero, l);
    for (const LineaTecleada& t : lineas) {
      l.NuevaLinea();
      l.c.Txtcon = "1";
      l.c.Txtuds = t.uds;
      l.c.txtBas = t.precio;
      l.c.txtDto = t.dto;
      l.c.txtIva = t.iva;
      l.c.Txtdes = "HONORARIOS";
      ASSERT_TRUE(l.GrabaApunte());
    }
  }
};

// 3 x 0,335; 0,125; 33,35 less 10 %; all at 21 %: by hand 31,15 + 6,54 =
// 37,69. The invoice keeps that total and the file's sums agree with it and
// with each other, whether or not each line's quota is rounded.
TEST_F(Totales, ElFicheroSumaComoLaDudereaAlCentimo) {
  for (const bool redondeoLinea : {false, true}) {
    SCOPED_TRACE(redondeoLinea ? "redondeo por linea" : "sin redondeo por linea");
    MMain::EDudereaActiva = redondeoLinea;
    const int n = redondeoLinea ? 2 : 1;
    teclea(n, {{3, 0.335, 0, 21}, {1, 0.125, 0, 21}, {1, 33.35, 10, 21}});
    auto cab = emp().query("SELECT Fac_tot, fac_bas21, fac_cuo21 FROM CabFac WHERE Fac_cod = ?", {n});
    const double total = cab->value(0).toDouble(), base = cab->value(1).toDouble(), cuota = cab->value(2).toDouble();
    EXPECT_NEAR(total, 37.69, 1e-9);  // what the invoice window shows and prints
    EXPECT_NEAR(base, 31.15, 1e-9);
    EXPECT_NEAR(TorRCom::Redondea(cuota, 2), 6.54, 1e-9);

    ScriptedMessages m;
    m.allowUnscripted();
    FrmGDudereaELogica g;
    g.G().Contabiliza = [] {};
    g.ImprimeSql("F", 4, 0, QString::number(n), QString::number(n), "A", "01/01/2021", "31/12/2021", "0", "", "", true);
    const QString ruta = QDir(Duderea::CarpetaEDuderea()).filePath(QString("eDuderea_1_G3_2021_A_0000%1.xml").arg(n));
    EXPECT_EQ(QuejaXmllint(ruta), QString());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString x = QString::fromLatin1(f.readAll());
    const QString impuestos = x.section("<TaxesOutputs>", 1, 1).section("</TaxesOutputs>", 0, 0);
    EXPECT_EQ(valor(impuestos, "TotalAmount", 0), "31.15");  // TaxableBase
    EXPECT_EQ(valor(impuestos, "TotalAmount", 1), "6.54");   // TaxAmount
    EXPECT_EQ(valor(x, "TotalGrossAmount"), "31.15");
    EXPECT_EQ(valor(x, "TotalGrossAmountBeforeTaxes"), "31.15");
    EXPECT_EQ(valor(x, "TotalTaxOutputs"), "6.54");
    EXPECT_EQ(valor(x, "InvoiceTotal"), "37.69");
    EXPECT_FALSE(x.contains("ReimbursableExpenses"));
    EXPECT_EQ(valor(x, "TotalOutstandingAmount"), "37.69");
    EXPECT_EQ(valor(x, "TotalExecutableAmount"), "37.69");
    EXPECT_EQ(valor(x, "InstallmentAmount"), "37.69");
    const QString cabecera = x.section("<Batch>", 1, 1).section("</Batch>", 0, 0);
    EXPECT_EQ(valor(cabecera, "TotalAmount", 0), "37.69");
    EXPECT_EQ(valor(cabecera, "TotalAmount", 1), "37.69");
    EXPECT_EQ(valor(cabecera, "TotalAmount", 2), "37.69");
    // The lines add up to the gross total.
    double lineas = 0;
    for (int i = 0; i < 3; ++i) lineas += valor(x, "GrossAmount", i).toDouble();
    EXPECT_NEAR(lineas, 31.15, 1e-9);
  }
}

// Two and three VAT rates whose quotas' half cents fall on different sides:
// each rate's quota rounded on its own and the invoice's tax rounded once over
// all its lines need not agree. The invoice's tax holds, and the file's tax
// lines add up to it and to its TotalTaxOutputs, each within a cent of its
// rate's exact quota.
TEST_F(Totales, LasCuotasDeCadaTipoSumanElImpuestoDeLaDuderea) {
  struct Caso {
    const char* nombre;
    std::vector<LineaTecleada> lineas;
    int decimales = 2;  // the company's; other than 2 only summing
    // By hand for the summing invoice, in the file's order of rates
    // (ascending), where given.
    QStringList bases = {}, cuotas = {};
  };
  const std::vector<Caso> casos = {
      {"1,02 al 21 y 1,03 al 10", {{1, 1.02, 0, 21}, {1, 1.03, 0, 10}}},
      {"0,05 al 10 y 0,125 al 4", {{1, 0.05, 0, 10}, {1, 0.125, 0, 4}}},
      {"tres tipos", {{1, 1.02, 0, 21}, {1, 1.03, 0, 10}, {1, 1.05, 0, 4}}},
      {"tres tipos, medios centimos", {{1, 0.15, 0, 21}, {1, 0.25, 0, 10}, {1, 0.375, 0, 4}}},
      // 1,044 + 5,0421 = 6,0861 -> 6,09: the cent to the 21 %, 1,04 kept
      {"26,10 al 4 y 24,01 al 21", {{1, 26.10, 0, 4}, {1, 24.01, 0, 21}}, 2, {"26.10", "24.01"}, {"1.04", "5.05"}},
      // 10,005 three times kept to the third decimal: base 30,015 -> 30,02,
      // the cent given back at the 21 %; quotas 3,50175 -> 3,50
      {"10,005 al 21, 10 y 4, tres decimales",
       {{1, 10.005, 0, 21}, {1, 10.005, 0, 10}, {1, 10.005, 0, 4}},
       3,
       {"10.01", "10.01", "10.00"},
       {"0.40", "1.00", "2.10"}},
      {"10,005 al 21, 10 y 4, cuatro decimales",
       {{1, 10.005, 0, 21}, {1, 10.005, 0, 10}, {1, 10.005, 0, 4}},
       4,
       {"10.01", "10.01", "10.00"},
       {"0.40", "1.00", "2.10"}},
  };
  const std::uint8_t decimales = MMain::DecimalesEmpresa;
  int n = 10;
  for (const bool redondeoLinea : {false, true})
    for (const Caso& caso : casos) {
      if (redondeoLinea && caso.decimales != 2) continue;
      SCOPED_TRACE(std::string(caso.nombre) + (redondeoLinea ? ", redondeo por linea" : ""));
      MMain::EDudereaActiva = redondeoLinea;
      MMain::DecimalesEmpresa = std::uint8_t(caso.decimales);
      ++n;
      teclea(n, caso.lineas);
      ScriptedMessages m;
      m.allowUnscripted();
      FrmGDudereaELogica g;
      g.G().Contabiliza = [] {};
      g.ImprimeSql("F", 4, 0, QString::number(n), QString::number(n), "A", "01/01/2021", "31/12/2021", "0", "", "",
                   true);
      const QString ruta =
          QDir(Duderea::CarpetaEDuderea()).filePath(QString("eDuderea_1_G3_2021_A_%1.xml").arg(n, 5, 10, QChar('0')));
      EXPECT_EQ(QuejaXmllint(ruta), QString());
      QFile f(ruta);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      const QString x = QString::fromLatin1(f.readAll());
      const QString impuestos = x.section("<TaxesOutputs>", 1, 1).section("</TaxesOutputs>", 0, 0);
      const QStringList tipos = impuestos.split("</Tax>", Qt::SkipEmptyParts);
      double suma = 0, sumaBases = 0;
      int grupos = 0;
      for (const QString& t : tipos) {
        if (!t.contains("<TaxRate>")) continue;
        const double tipo = valor(t, "TaxRate").toDouble();
        const double base = valor(t, "TotalAmount", 0).toDouble(), cuota = valor(t, "TotalAmount", 1).toDouble();
        EXPECT_LE(std::abs(cuota - base * tipo / 100), 0.01 + 1e-9) << tipo;
        if (!caso.bases.isEmpty() && !redondeoLinea) {
          EXPECT_EQ(valor(t, "TotalAmount", 0), caso.bases.value(grupos)) << tipo;
          EXPECT_EQ(valor(t, "TotalAmount", 1), caso.cuotas.value(grupos)) << tipo;
        }
        ++grupos;
        suma += cuota;
        sumaBases += base;
      }
      EXPECT_EQ(grupos, int(caso.lineas.size()));
      EXPECT_EQ(valor(x, "TotalGrossAmountBeforeTaxes"), ClsFactuE::FormateaNumero(sumaBases, 2));
      auto cab = emp().query("SELECT Fac_tot FROM CabFac WHERE Fac_cod = ?", {n});
      const double total = cab->value(0).toDouble();
      const double bruto = valor(x, "TotalGrossAmountBeforeTaxes").toDouble();
      EXPECT_EQ(valor(x, "TotalTaxOutputs"), ClsFactuE::FormateaNumero(suma, 2));
      EXPECT_EQ(valor(x, "InvoiceTotal"), ClsFactuE::FormateaNumero(total, 2));
      EXPECT_EQ(valor(x, "InvoiceTotal"), ClsFactuE::FormateaNumero(bruto + suma, 2));
    }
  MMain::DecimalesEmpresa = decimales;
}

// The cents of amounts rounded one by one made to add up to their rounded
// total: the cent goes to (or is taken from) the largest rate first among
// the amounts whose rounding went the other way, never to an empty amount;
// a larger gap stays.
TEST(CuadraConTotal, LosCentimosVanAlTipoMayor) {
  struct Caso {
    std::vector<double> importes, tipos;
    double total;
    std::vector<double> esperado;
  };
  const std::vector<Caso> casos = {
      // 26,10 at 4 % keeps 1,04 beside a quota at 21 % whose rounding took less
      {{1.044, 5.0421}, {4, 21}, 6.0861, {1.04, 5.05}},
      {{0.2142, 0.103}, {21, 10}, 0.3172, {0.22, 0.10}},
      // a cent taken back, at the largest rate
      {{10.005, 10.005, 10.005}, {21, 10, 4}, 30.02, {10.00, 10.01, 10.01}},
      {{-10.005, -10.005, -10.005}, {4, 10, 21}, -30.02, {-10.01, -10.01, -10.00}},
      // two cents: the two largest rates
      {{1.004, 1.004, 1.004, 1.004}, {0, 4, 21, 10}, 4.016, {1.00, 1.00, 1.01, 1.01}},
      // an unused rate takes nothing
      {{0, 0.005, 0.005}, {21, 10, 4}, 0.01, {0.00, 0.00, 0.01}},
      // the 21 % was rounded down: the cent comes back from the 10 %, so no
      // quota moves a cent from its amount
      {{0.0315, 0.025, 0.015}, {21, 10, 4}, 0.0715, {0.03, 0.02, 0.02}},
      {{-0.2142, -0.103}, {21, 10}, -0.3172, {-0.22, -0.10}},
      {{1.25, 2.5}, {21, 10}, 3.75, {1.25, 2.50}},
      {{0.21, 0.10}, {21, 10}, 5.00, {0.21, 0.10}},  // not rounding: left to be seen
      {{}, {}, 0, {}},
  };
  for (const Caso& c : casos) {
    const std::vector<double> r = ClsFactuE::CuadraConTotal(c.importes, c.total, c.tipos);
    ASSERT_EQ(r.size(), c.esperado.size());
    for (std::size_t i = 0; i < r.size(); ++i) EXPECT_NEAR(r[i], c.esperado[i], 1e-9) << c.total << " " << i;
  }
}

}  // namespace
}  // namespace testing_support
