// Invoices from delivery notes and quotes: checks, refusal codes and the
// hand-over to the generation routines (a fake that records its arguments).
#include "support/EmpresaPrueba.h"
#include "invoicing/masters/Series.h"
#include "invoicing/masters/frmGTFacAlbLogica.h"
#include "invoicing/generation/MGenFac.h"
#include "support/ScriptedMessages.h"

using empresa_prueba::Empresa;
using testing_support::ScriptedMessages;

namespace {

struct Generar : ::testing::Test {
  Empresa e;
  ScriptedMessages m;
  GeneracionDocumentos anterior = Generacion();
  Series::Selector serieAnterior = Series::EligeSerie();
  std::vector<std::pair<QString, ArgumentosGeneracion>> llamadas;
  QString condicionEmitida;
  QStringList generadas{"01-7", "02-3"};
  bool ivaFecha = true, ivaMezclado = false;

  void SetUp() override {
    GeneracionDocumentos g;
    auto registra = [this](const char* nombre) {
      return [this, nombre](const ArgumentosGeneracion& a, QStringList& lista, QLabel*) {
        llamadas.push_back({nombre, a});
        lista = generadas;
      };
    };
    g.DudereaAlbaranes = registra("DudereaAlbaranes");
    g.DudereaAlbaranesRedondeoLinea = registra("DudereaAlbaranesRedondeoLinea");
    g.PresupuestosAAlbaranes = registra("PresupuestosAAlbaranes");
    g.CompruebaIvaFecha = [this](const ArgumentosGeneracion&) { return ivaFecha; };
    g.CompruebaIvaMezclado = [this](const ArgumentosGeneracion&) { return ivaMezclado; };
    g.EmiteZerorivuGeneradas = [this](std::int32_t, std::int32_t, const QString&, const QDate&, const QDate&, QWidget*,
                                      const QStringList& l) { condicionEmitida = frmGTFacAlbLogica::CondicionGeneradas(l); };
    Generacion() = g;
  }
  void TearDown() override {
    Generacion() = anterior;
    Series::EligeSerie() = serieAnterior;
  }
  void albaran(int cod, int cli, const QString& serie, const QDate& f, const QString& marca = " ",
               const QString& tipo = "A", int ejer = 2021) {
    e.bd().execute("INSERT INTO CabAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Serie, Cli_Cod, Alb_Fec, Alb_Estado, Alb_Marca) "
                   "VALUES (?,?,?,?,?,?,0,?)",
                   {ejer, tipo, cod, serie, cli, f, marca});
  }
  void factura(const QString& serie, int num, const QDate& f) {
    e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Fac_fec) VALUES (?, 2021, ?, ?)", {serie, num, f});
  }
  frmGTFacAlbLogica dialogo() {
    frmGTFacAlbLogica d;
    d.Inicia(QDate(2021, 6, 30));
    return d;
  }
};

TEST_F(Generar, CodigosDeRechazo) {
  albaran(1, 5, "01", {2021, 6, 1});
  albaran(2, 5, "02", {2021, 6, 2});
  albaran(3, 6, "01", {2021, 6, 3});
  factura("01", 10, {2021, 6, 30});
  factura("02", 4, {2021, 7, 1});
  factura("03", 1, {2021, 12, 1});  // a series without documents does not count
  frmGTFacAlbLogica d = dialogo();
  EXPECT_EQ(d.CompruebaDudereacion(), 1);
  d.txtFecFac = QDate(2021, 7, 1);  // equal to the latest invoice date: accepted
  EXPECT_EQ(d.CompruebaDudereacion(), 0);
  d.txtAlb[0] = "50";
  EXPECT_EQ(d.CompruebaDudereacion(), 3);
  // with a number: one client and series only
  d = dialogo();
  d.TxtNfac = 3;
  d.Txtser = "02";
  EXPECT_EQ(d.CompruebaDudereacion(), 4);  // two clients, and two series of client 5
  d.Txtcli[0] = d.Txtcli[1] = "5";
  EXPECT_EQ(d.CompruebaDudereacion(), 4);
  d.txtAlb[0] = d.txtAlb[1] = "2";
  EXPECT_EQ(d.CompruebaDudereacion(), 0);  // the later invoice 4 is above the number 3
  d.TxtNfac = 5;
  EXPECT_EQ(d.CompruebaDudereacion(), 2);
  d.txtFecFac = QDate(2021, 7, 2);
  EXPECT_EQ(d.CompruebaDudereacion(), 0);
  d.txtAlb[0] = d.txtAlb[1] = "99";
  EXPECT_EQ(d.CompruebaDudereacion(), 3);
  // marked documents replace the ranges
  e.bd().execute("UPDATE CabAlb SET Alb_Marca = 'X' WHERE Alb_Cod IN (1, 3)");
  d.marcados = true;
  EXPECT_EQ(d.CompruebaDudereacion(), 4);
  EXPECT_EQ(frmGTFacAlbLogica::MensajeRefusal(2),
            "Existen ZERORIVU con Código Inferior al número de duderea y Fecha Superior a la Fecha de dudereación. "
            "Imposible continuar.");
  EXPECT_EQ(frmGTFacAlbLogica::IconoRefusal(3), 64);
  EXPECT_EQ(frmGTFacAlbLogica::IconoRefusal(4), 16);
}

TEST_F(Generar, UnRechazoNoGeneraYDejaLasMarcas) {
  albaran(1, 5, "01", {2021, 6, 1}, "X");
  factura("01", 10, {2021, 7, 30});
  frmGTFacAlbLogica d = dialogo();
  d.marcados = true;
  m.button(seam::Ok);
  EXPECT_FALSE(d.Genera(nullptr, nullptr));
  EXPECT_EQ(m.last().text, frmGTFacAlbLogica::MensajeRefusal(1));
  EXPECT_EQ(m.last().style, 16);
  EXPECT_TRUE(llamadas.empty());
  EXPECT_EQ(e.cuenta("CabAlb WHERE Alb_Marca = 'X'"), 1);
  // an invoice date outside the working year, before any other check
  for (const QDate& fuera : {QDate(2026, 12, 19), QDate(2022, 1, 1)}) {
    d.txtFecFac = fuera;
    m.button(seam::Ok);
    EXPECT_FALSE(d.Genera(nullptr, nullptr));
    EXPECT_EQ(m.last().text, QString::fromUtf8("El año de la fecha no puede ser distinto al año de trabajo."));
  }
  EXPECT_TRUE(llamadas.empty());
  // a VAT check refuses by itself
  d.txtFecFac = QDate(2021, 7, 30);
  ivaMezclado = true;
  EXPECT_FALSE(d.Genera(nullptr, nullptr));
  ivaMezclado = false;
  ivaFecha = false;
  EXPECT_FALSE(d.Genera(nullptr, nullptr));
  EXPECT_TRUE(llamadas.empty());
}

TEST_F(Generar, ArgumentosDeLaGeneracionYEmision) {
  albaran(1, 5, "01", {2021, 6, 1}, "X");
  albaran(2, 5, "01", {2020, 6, 1}, "X", "A", 2020);  // another year keeps its mark
  albaran(3, 5, "01", {2021, 6, 1}, "X", "P");       // another kind too
  frmGTFacAlbLogica d = dialogo();
  d.Txtcli[0] = d.Txtcli[1] = "5";
  d.TxtNfac = 7;
  d.Txtser = "01";
  d.txtAgrCon = "s";
  d.chkImpFac = true;
  d.marcados = true;
  ASSERT_TRUE(d.Genera(nullptr, nullptr));
  ASSERT_EQ(llamadas.size(), 1u);
  EXPECT_EQ(llamadas[0].first, "DudereaAlbaranes");
  const ArgumentosGeneracion& a = llamadas[0].second;
  EXPECT_EQ(a.cliI, 5);
  EXPECT_EQ(a.cliF, 5);
  EXPECT_EQ(a.albI, 1);
  EXPECT_EQ(a.albF, 999999);
  EXPECT_EQ(a.fecI, QDate(2021, 1, 1));
  EXPECT_EQ(a.fecF, QDate(2021, 12, 31));
  EXPECT_EQ(a.fecFac, QDate(2021, 6, 30));
  EXPECT_TRUE(a.serieUnica.isEmpty());
  EXPECT_EQ(a.numero, 7);
  EXPECT_EQ(a.serie, "01");
  EXPECT_TRUE(a.marcados);
  EXPECT_EQ(a.tipo, "A");
  EXPECT_TRUE(a.agrupar);
  EXPECT_EQ(a.serieI, "00");
  EXPECT_EQ(a.serieF, "ZZ");
  EXPECT_EQ(condicionEmitida, "(Fac_cod = 7 AND serie = '01') OR (Fac_cod = 3 AND serie = '02')");
  EXPECT_EQ(e.cuenta("CabAlb WHERE Alb_Marca = 'X'"), 2);
  EXPECT_EQ(e.cuenta("CabAlb WHERE Ejer = 2021 AND Alb_Tipo = 'A' AND Alb_Marca = 'X'"), 0);
  // the per-line rounding variant, and quotes to delivery notes
  MMain::EDudereaActiva = true;
  d.chkImpFac = false;
  e.bd().execute("UPDATE CabAlb SET Alb_Marca = 'X' WHERE Ejer = 2021 AND Alb_Tipo = 'A'");
  ASSERT_TRUE(d.Genera(nullptr, nullptr));
  EXPECT_EQ(llamadas.back().first, "DudereaAlbaranesRedondeoLinea");
  d.Duderea = false;
  d.Tipo = "P";
  ASSERT_TRUE(d.Genera(nullptr, nullptr));
  EXPECT_EQ(llamadas.back().first, "PresupuestosAAlbaranes");
  EXPECT_EQ(e.cuenta("CabAlb WHERE Alb_Marca = 'X'"), 1);
  EXPECT_EQ(frmGTFacAlbLogica::CondicionGeneradas({"01-x", "R-12", "sin guion"}), "(Fac_cod = 12 AND serie = 'R')");
}

TEST_F(Generar, ValidaCamposYRotulos) {
  frmGTFacAlbLogica d = dialogo();
  EXPECT_FALSE(d.NumeroHabilitado());
  d.Txtcli[0] = "9";
  d.Txtcli[1] = "3";
  m.button(seam::Ok);
  EXPECT_EQ(d.ValidaCampos(1, false), 1);
  EXPECT_EQ(m.last().text, "El cliente inicial no puede ser mayor que el final");
  d.Txtcli[1] = "9";
  EXPECT_TRUE(d.NumeroHabilitado());
  d.txtAlb[0] = "";
  d.txtAlb[1] = "";
  EXPECT_EQ(d.ValidaCampos(2, false), 0);
  EXPECT_EQ(d.txtAlb[0], "1");
  EXPECT_EQ(d.txtAlb[1], "999999");
  d.txtAlb[0] = "8";
  d.txtAlb[1] = "7";
  m.button(seam::Ok);
  EXPECT_EQ(d.ValidaCampos(2, false), 2);
  EXPECT_EQ(m.last().text, "El Albarán inicial no puede ser mayor que el final");
  d.txtAlb[0] = "1";
  d.txtFecAlb[0] = QDate(2021, 5, 1);
  d.txtFecAlb[1] = QDate(2021, 4, 1);
  m.button(seam::Ok);
  EXPECT_EQ(d.ValidaCampos(3, false), 3);
  EXPECT_EQ(m.last().text, "La Fecha inicial no puede ser mayor que el final");
  d.txtFecAlb[1] = QDate(2021, 6, 1);
  // an upper series left empty after the picker becomes "ZZ" and fails once
  Series::EligeSerie() = [](const QString&, std::int32_t, bool) { return QString(); };
  d.txtSerF.clear();
  EXPECT_EQ(d.ValidaCampos(4, true), 7);
  EXPECT_EQ(d.txtSerF, "ZZ");
  EXPECT_EQ(d.ValidaCampos(4, true), 0);
  d.TxtNfac = 4;
  EXPECT_EQ(d.ValidaCampos(4, true), 4);  // the series of the number is asked for
  // captions
  d.Tipo = "P";
  d.Duderea = false;
  auto t = d.Rotulos();
  EXPECT_EQ(t.titulo, "Generación  de   Albaranes  ");
  EXPECT_EQ(t.etiquetaFecha, "Fecha Albarán..");
  EXPECT_EQ(t.etiquetaAlbI, "Presup.Inicial.");
  EXPECT_TRUE(t.ocultaFactura);
  d.Duderea = true;
  EXPECT_EQ(d.Rotulos().titulo, "Dudereación de Presupuestos");
  d.Tipo = "A";
  EXPECT_EQ(d.Rotulos().titulo, "Dudereación de  Albaranes");
  // the grouping setting per company
  d.txtAgrCon = "S";
  d.GuardaAgrupacion();
  EXPECT_EQ(dialogo().txtAgrCon, "S");
}

// The dialog with the generation's own routines: the guards, the run and the
// clearing of the marks.
TEST_F(Generar, GeneraConLasRutinasDeLaGeneracion) {
  Generacion() = MGenFac::Rutinas();
  e.cliente(5);
  e.principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES "
                        "(2021, 7, '01', 'S', 0, 'A')");
  albaran(1, 5, "01", {2021, 6, 1}, "X");
  frmGTFacAlbLogica d = dialogo();
  ASSERT_TRUE(d.Genera(nullptr, nullptr));
  EXPECT_EQ(e.cuenta("CabFac WHERE Serie = '01' AND Fac_cod = 1 AND Cli_cod = 5"), 1);
  EXPECT_EQ(e.cuenta("CabAlb WHERE Alb_Estado = 1 AND Alb_NFac = 1 AND Alb_Marca = ' '"), 1);
}

}  // namespace
