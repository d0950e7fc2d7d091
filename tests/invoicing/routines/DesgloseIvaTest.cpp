// The totals panel: what it shows of a stored invoice header (rate label,
// VAT and IGIC rows, fee mode, special regime), and the panel widget filled
// from the company database, with a screenshot.

#include "invoicing/routines/DesgloseIva.h"
#include "invoicing/routines/RutComu.h"
#include "invoicing/routines/TotalesPanel.h"

#include "support/EmpresaPrueba.h"
#include "foundation/Estado.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

const char* kColumnas[] = {"fac_tot", "fac_bas", "fac_dto", "fac_rec", "fac_ret", "fac_ent", "Fac_fec", "TIva"};

// A header row: every amount 0 unless given, the date 2021, TIva "1".
db::Recordset cabecera(std::map<QString, QVariant> v) {
  std::vector<db::Column> cols;
  std::vector<QVariant> fila;
  auto pon = [&](const QString& n, const QVariant& def) {
    cols.push_back(db::Column{n});
    auto it = v.find(n);
    fila.push_back(it == v.end() ? def : it->second);
  };
  for (const char* c : kColumnas) {
    const QString n(c);
    pon(n, n == "Fac_fec" ? QVariant(QDateTime(QDate(2021, 3, 1), QTime())) : n == "TIva" ? QVariant("1") : 0.0);
  }
  for (const char* t : {"21", "18", "16", "10", "8", "7", "4", "0"}) {
    for (const char* p : {"fac_bas", "fac_cuo", "fac_rec", "fac_ret"}) pon(QString(p) + t, 0.0);
  }
  return db::Recordset::fromRows(std::move(cols), {fila});
}

QString fila(const QStringList& celdas) { return celdas.join('\t'); }
QString b(double x) { return QLocale().toString(x, 'f', 2); }
QString c(double x) { return QLocale().toString(x, 'f', 3); }

DesgloseIva::Ajustes iva() { return {}; }
DesgloseIva::Ajustes igic() {
  DesgloseIva::Ajustes a;
  a.igic = true;
  return a;
}

}  // namespace

TEST(DesgloseIva, EtiquetaDelTipoVARYFilasIva) {
  // Lines at 21 % and 10 %: "VAR", rows 21 and 10, then the 4 and 0 rows.
  auto p = DesgloseIva::Desglose(
      cabecera({{"fac_bas21", 100.0}, {"fac_cuo21", 21.0}, {"fac_bas10", 50.0}, {"fac_cuo10", 5.0}}), iva());
  EXPECT_EQ(p.lblIva, "VAR");
  EXPECT_EQ(p.formato, DesgloseIva::FormatoIva());
  ASSERT_EQ(p.filas.size(), 4);
  EXPECT_EQ(p.filas[0], fila({b(100), "21", c(21), c(0), c(0)}));
  EXPECT_EQ(p.filas[1], fila({b(50), "10", c(5), c(0), c(0)}));
  EXPECT_EQ(p.filas[2], fila({b(0), "4", c(0), c(0), c(0)}));
  EXPECT_EQ(p.filas[3], fila({b(0), "0", "0", "0", c(0)}));
  EXPECT_DOUBLE_EQ(p.Lblbasiva.toDouble(), 150);
  EXPECT_DOUBLE_EQ(p.Lblcuoiva.toDouble(), 26);

  struct Caso {
    std::map<QString, QVariant> v;
    const char* etiqueta;
  };
  const Caso casos[] = {
      {{{"fac_bas0", 40.0}}, "0"},
      {{{"fac_bas21", 10.0}, {"fac_bas0", 40.0}}, "VAR"},
      {{{"fac_bas21", 10.0}}, "21"},
      {{{"fac_bas21", 10.0}, {"TIva", "4"}}, "12"},                 // special regime
      {{{"fac_bas18", 10.0}, {"TIva", "4"}}, "10"},
      {{{"fac_bas4", 10.0}, {"TIva", "4"}}, "4"},
  };
  for (const auto& k : casos) EXPECT_EQ(DesgloseIva::Desglose(cabecera(k.v), iva()).lblIva, k.etiqueta);
}

TEST(DesgloseIva, TipoDeLasFilasSegunTipoIvaDelCliente) {
  // Type 4: label and row "12". Type 1 (or the '1' of a company without
  // supplier management): ordinary. Null or another type: ordinary label,
  // special-regime rows.
  auto p4 = DesgloseIva::Desglose(cabecera({{"fac_bas21", 10.0}, {"TIva", "4"}}), iva());
  EXPECT_EQ(p4.filas[0].split('\t')[1], "12");
  auto p1 = DesgloseIva::Desglose(cabecera({{"fac_bas21", 10.0}, {"TIva", 1}}), iva());
  EXPECT_EQ(p1.filas[0].split('\t')[1], "21");
  auto p2 = DesgloseIva::Desglose(cabecera({{"fac_bas16", 10.0}, {"TIva", QVariant()}}), iva());
  EXPECT_EQ(p2.lblIva, "16");
  EXPECT_EQ(p2.filas[0].split('\t')[1], "9");
}

TEST(DesgloseIva, ModoTasasCeroEnRecargoYCeldasNulas) {
  auto datos = std::map<QString, QVariant>{{"fac_bas21", 100.0}, {"fac_cuo21", 21.0}, {"fac_rec21", 5.2},
                                           {"fac_rec", 5.2},      {"fac_rec4", 1.0},    {"fac_ret21", QVariant()}};
  auto normal = DesgloseIva::Desglose(cabecera(datos), iva());
  EXPECT_EQ(normal.filas[0], fila({b(100), "21", c(21), c(5.2), ""}));  // a null amount: empty cell
  auto a = iva();
  a.controlTasas = true;
  auto tasas = DesgloseIva::Desglose(cabecera(datos), a);
  EXPECT_EQ(tasas.filas[0].split('\t')[3], c(0));
  EXPECT_EQ(tasas.filas[1].split('\t')[3], c(0));
  EXPECT_DOUBLE_EQ(tasas.Lbltrec.toDouble(), 5.2);
}

TEST(DesgloseIva, IgicSeisFilasYTipoDeducidoDeBaseYCuota) {
  auto fecha = [](int y, int m, int d) { return QVariant(QDateTime(QDate(y, m, d), QTime())); };
  // Zero buckets: six rows; bucket 18 reads "13,5" from July 2012, "13" before.
  auto p = DesgloseIva::Desglose(cabecera({{"Fac_fec", fecha(2013, 1, 1)}}), igic());
  EXPECT_EQ(p.formato, DesgloseIva::FormatoIgic());
  ASSERT_EQ(p.filas.size(), 6);
  EXPECT_EQ(p.filas[0].split('\t')[1], "13,5");
  EXPECT_EQ(p.filas[4].split('\t')[1], "0");  // the 4 bucket shows 0
  EXPECT_EQ(p.filas[4].split('\t')[3], c(0));
  EXPECT_EQ(DesgloseIva::Desglose(cabecera({{"Fac_fec", fecha(2011, 1, 1)}}), igic()).filas[0].split('\t')[1],
            "13");

  struct Caso {
    QVariant fecha;
    const char* tramo;
    double base, cuota;
    const char* etiqueta;
    const char* filaTipo;
  };
  const Caso casos[] = {
      {fecha(2012, 6, 30), "8", 100, 5, "5", "5"},
      {fecha(2012, 7, 1), "8", 100, 7, "7", "7"},
      {fecha(2012, 7, 1), "8", 100, 6.5, "6,5", "6,5"},
      {fecha(2012, 7, 1), "8", 100, 9, "6,5", "7"},   // no rate matches: the two tables differ
      {fecha(2012, 7, 1), "18", 100, 15, "15", "15"},
      {fecha(2012, 7, 1), "18", 100, 13.5, "13,5", "13,5"},
      {fecha(2012, 7, 1), "16", 100, 9.5, "9,5", "9,5"},
      {fecha(2012, 7, 1), "7", 100, 3, "3", "3"},
      {fecha(2012, 7, 1), "7", 100, 1, "2", "3"},
  };
  for (const auto& k : casos) {
    auto rs = cabecera({{"Fac_fec", k.fecha}, {QString("fac_bas") + k.tramo, k.base},
                        {QString("fac_cuo") + k.tramo, k.cuota}});
    auto q = DesgloseIva::Desglose(rs, igic());
    EXPECT_EQ(q.lblIva, k.etiqueta) << k.tramo << " " << k.cuota;
    int i = QStringList{"18", "16", "8", "7"}.indexOf(k.tramo);
    EXPECT_EQ(q.filas[i].split('\t')[1], k.filaTipo) << k.tramo << " " << k.cuota;
  }
  // Two buckets: VAR; a 4 bucket before July 2012 labels 0.
  EXPECT_EQ(DesgloseIva::Desglose(cabecera({{"fac_bas18", 1.0}, {"fac_bas8", 1.0}}), igic()).lblIva, "VAR");
  EXPECT_EQ(DesgloseIva::Desglose(cabecera({{"Fac_fec", fecha(2012, 1, 1)}, {"fac_bas4", 1.0}}), igic()).lblIva,
            "0");
}

TEST(DesgloseIva, PanelDeLaCabeceraGuardadaConEntregas) {
  empresa_prueba::Empresa e;
  MMain::DecimalesEmpresa = 2;
  e.cliente(1);
  e.bd().execute(
      "INSERT INTO CabFac (Fac_cod, Serie, Ejer, Cli_cod, Fac_fec, fac_tot, fac_bas, fac_ent, fac_bas21, "
      "fac_cuo21) VALUES (5, 'B''', 2021, 1, ?, 121, 100, 21, 100, 21)",
      {QDateTime(QDate(2021, 5, 4), QTime())});
  TotalesPanel panel;
  bool propia = true;
  db::RecordsetPtr rs;
  auto p = DesgloseIva::MuestraTotales(propia, rs, &panel, 5, "B'", 2021);
  EXPECT_FALSE(rs && rs->isOpen());
  EXPECT_EQ(p.lblIva, "21");
  EXPECT_DOUBLE_EQ(p.lblTotal.toDouble(), 100.0);
  EXPECT_EQ(panel.campo("lblTotal")->text(), QLocale().toString(100.0, 'f', 2));
  EXPECT_EQ(panel.campo("lblIva")->text(), "21");
  EXPECT_DOUBLE_EQ(panel.Lbltot(), 121);
  EXPECT_DOUBLE_EQ(panel.lblEntCta(), 21);
  EXPECT_EQ(panel.Flexiva()->rowCount(), 3);
  EXPECT_EQ(panel.Flexiva()->horizontalHeaderItem(1)->text(), "Iva");
  EXPECT_EQ(panel.Flexiva()->item(0, 0)->text(), b(100));

  // With supplier management the client's type comes through the join.
  MMain::GestionProveedores = "S";
  e.bd().execute("UPDATE Clientes SET Cli_TIVA = '4' WHERE Cli_cod = 1");
  propia = true;
  EXPECT_EQ(DesgloseIva::MuestraTotales(propia, rs, &panel, 5, "B'", 2021).lblIva, "12");

  // The caller's own recordset is left open and where it stood.
  propia = false;
  rs = e.bd().query(DesgloseIva::SqlCabecera(true), {5, "B'", 2021});
  DesgloseIva::MuestraTotales(propia, rs, &panel, 5, "B'", 2021);
  EXPECT_TRUE(rs->isOpen());
  EXPECT_FALSE(rs->eof());

  // No header row: an error for the window to report.
  propia = true;
  EXPECT_THROW(DesgloseIva::MuestraTotales(propia, rs, &panel, 6, "B'", 2021), db::Error);

  panel.resize(1000, 220);
  const QString ruta = QDir(QCoreApplication::applicationDirPath()).filePath("totales_panel.png");
  EXPECT_TRUE(panel.grab().save(ruta));
  MMain::DecimalesEmpresa = 0;
}

// Three rates with half cents: each row's quota is the printed invoice's,
// to the cent, and the rows add up to the invoice's quota shown beside them.
TEST(DesgloseIva, CuotasDeLasFilasSumanLaCuotaDeLaDuderea) {
  auto p = DesgloseIva::Desglose(cabecera({{"fac_bas21", 39.5},
                                           {"fac_cuo21", 8.295},
                                           {"fac_bas10", 37.05},
                                           {"fac_cuo10", 3.705},
                                           {"fac_bas4", 14.5},
                                           {"fac_cuo4", 0.58}}),
                                 iva());
  EXPECT_DOUBLE_EQ(p.Lblcuoiva.toDouble(), 12.58);
  double suma = 0;
  for (const QString& f : p.filas) {
    const QString cuota = f.split('\t')[2];
    EXPECT_TRUE(cuota.endsWith('0')) << f.toStdString();  // whole cents
    suma += QLocale().toDouble(cuota);
  }
  EXPECT_NEAR(suma, 12.58, 1e-9);
}

TEST(DesgloseIva, LasCeldasAgrupanLosMilesConLosSeparadoresDelPuesto) {
  // Spanish settings group from the first thousand on (Qt's own Spanish
  // numbers start at ten thousand: "1234,50"); the workstation's separators.
  const QLocale antes;
  struct Caso {
    QLocale regional;
    double valor;
    const char *base, *cuota;
  };
  for (const Caso& k : {Caso{QLocale(QLocale::Spanish, QLocale::Spain), 1234.5, "1.234,50", "1.234,500"},
                        Caso{QLocale(QLocale::Spanish, QLocale::Spain), -1234567.125, "-1.234.567,13", "-1.234.567,125"},
                        Caso{QLocale(QLocale::Spanish, QLocale::Spain), 128.3, "128,30", "128,300"},
                        Caso{QLocale::c(), 1234.5, "1,234.50", "1,234.500"}}) {
    QLocale::setDefault(k.regional);
    EXPECT_EQ(DesgloseIva::FormatoBase(k.valor), k.base) << k.valor;
    EXPECT_EQ(DesgloseIva::FormatoCuota(k.valor), k.cuota) << k.valor;
  }
  QLocale::setDefault(antes);
  EXPECT_EQ(DesgloseIva::FormatoBase(QVariant()), "");
}

// Bases kept with more decimals than cents: the panel's "Base" is their sum
// to the cent, and the grid's rows, in cents, are squared to it, a cent
// either way.
TEST(DesgloseIva, BasesDeLasFilasSumanLaBaseDelPanel) {
  struct Caso {
    double base;
    double suma;
  };
  for (const Caso& k : {Caso{10.005, 30.02}, Caso{10.0045, 30.01}, Caso{-10.005, -30.02}}) {
    auto p = DesgloseIva::Desglose(
        cabecera({{"fac_bas21", k.base}, {"fac_bas10", k.base}, {"fac_bas4", k.base}}), iva());
    // The panel's "Base" is the cent the total is formed from.
    EXPECT_NEAR(p.Lblbasiva.toDouble(), k.suma, 1e-9);
    double suma = 0;
    for (const QString& f : p.filas) suma += QLocale().toDouble(f.split('\t')[0]);
    EXPECT_NEAR(suma, k.suma, 1e-9) << k.base;
  }
}

// A header of a 3-decimal company with a surcharge of half a cent: the panel
// widget shows each figure at the decimals the invoice keeps it at. Out of
// fee mode the surcharge, and so the total, keep the company's decimals
// (60,11 + 7,08 + 0,005 - 9,02 = 58,175); in fee mode the fees are cents.
// Then a surcharge line at 2, 3 and 4 decimals in both twins.
TEST(DesgloseIva, CadaCajaALosDecimalesQueGuardaLaDuderea) {
  struct Caso {
    bool tasas;
    double rec, tot;
    const char *recargo, *total;
  };
  const QLocale antes;
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  const int decimales = MMain::DecimalesEmpresa;
  const QString controlTasas = MMain::ControlTasas;
  const bool redondeo = MMain::EDudereaActiva;
  MMain::DecimalesEmpresa = 3;
  MMain::EDudereaActiva = false;
  for (const Caso& k : {Caso{false, 0.005, 58.175, "0,005", "58,175"}, Caso{true, 0.01, 58.18, "0,01", "58,18"}}) {
    SCOPED_TRACE(k.tasas);
    MMain::ControlTasas = k.tasas ? "S" : "N";
    auto p = DesgloseIva::Desglose(cabecera({{"fac_bas", 63.68},
                                             {"fac_dto", 3.575},
                                             {"fac_bas21", 24.0},
                                             {"fac_cuo21", 5.04},
                                             {"fac_bas10", 10.005},
                                             {"fac_cuo10", 1.0005},
                                             {"fac_bas4", 26.1},
                                             {"fac_cuo4", 1.044},
                                             {"fac_rec", k.rec},
                                             {"fac_ret", 9.01575},
                                             {"fac_tot", k.tot}}),
                                   DesgloseIva::Ajustes::DeEmpresa());
    TotalesPanel panel;
    panel.Muestra(p);
    const std::vector<std::pair<const char*, const char*>> cajas = {
        {"Lblsbases", "63,680"}, {"Lbldescuen", "3,575"}, {"Lblbasiva", "60,11"}, {"Lblcuoiva", "7,08"},
        {"Lbltrec", k.recargo},  {"Lbltret", "9,02"},     {"lblEntCta", "0,00"},  {"Lbltot", k.total},
        {"lblTotal", k.total}};
    for (const auto& [nombre, texto] : cajas) {
      ASSERT_TRUE(panel.campo(nombre)) << nombre;
      EXPECT_EQ(panel.campo(nombre)->text().toStdString(), texto) << nombre;
    }
  }

  // One line of 10,30 at 21 % with a 5,2 % surcharge, in either twin. By hand:
  //   summing: surcharge 0,5356 to the company's decimals (0,54 / 0,536 /
  //            0,5356), total 10,30 + 2,16 + it = 13,00 / 12,996 / 12,9956
  //   rounding line by line: the line's surcharge is cents, but one kept with
  //            the company's decimals (read from a file, or typed) stays so on
  //            the header; the total adds it to the cent: 10,30 + 2,16 + 0,54
  //            = 13,00 at any decimals, and the panel shows 0,54
  struct Recargo {
    bool redondeo;
    int n;
    double rec, tot;
    const char *sumaBases, *recargo, *total;
  };
  MMain::ControlTasas = "N";
  for (const Recargo& k : {Recargo{false, 2, 0.54, 13.0, "10,30", "0,54", "13,00"},
                           Recargo{false, 3, 0.536, 12.996, "10,300", "0,536", "12,996"},
                           Recargo{false, 4, 0.5356, 12.9956, "10,3000", "0,5356", "12,9956"},
                           Recargo{true, 2, 0.54, 13.0, "10,30", "0,54", "13,00"},
                           Recargo{true, 3, 0.536, 13.0, "10,300", "0,54", "13,00"},
                           Recargo{true, 4, 0.5356, 13.0, "10,3000", "0,54", "13,00"}}) {
    SCOPED_TRACE(std::to_string(k.n) + (k.redondeo ? " rounding" : " summing"));
    MMain::DecimalesEmpresa = std::uint8_t(k.n);
    MMain::EDudereaActiva = k.redondeo;
    // The header is the one the twin stores from the line.
    RutComu::TotalesDuderea t;
    RutComu::OpcionesTotales op;
    op.redondeoLinea = k.redondeo;
    RutComu::AcumulaTotales({RutComu::LineaTotales{1, 21.0, 10.3, 0, 0, k.rec, 10.3}}, op, t);
    EXPECT_NEAR(t.Tot, k.tot, 1e-9);
    auto p = DesgloseIva::Desglose(cabecera({{"fac_bas", 10.3},
                                             {"fac_bas21", 10.3},
                                             {"fac_cuo21", k.redondeo ? 2.16 : 2.163},
                                             {"fac_rec", k.rec},
                                             {"fac_rec21", k.rec},
                                             {"fac_tot", k.tot}}),
                                   DesgloseIva::Ajustes::DeEmpresa());
    TotalesPanel panel;
    panel.Muestra(p);
    const std::vector<std::pair<const char*, const char*>> cajas = {
        {"Lblsbases", k.sumaBases}, {"Lblbasiva", "10,30"}, {"Lblcuoiva", "2,16"}, {"Lbltrec", k.recargo},
        {"Lbltret", "0,00"},        {"Lbltot", k.total},    {"lblTotal", k.total}};
    for (const auto& [nombre, texto] : cajas) {
      ASSERT_TRUE(panel.campo(nombre)) << nombre;
      EXPECT_EQ(panel.campo(nombre)->text().toStdString(), texto) << nombre;
    }
  }
  MMain::EDudereaActiva = redondeo;
  MMain::DecimalesEmpresa = decimales;
  MMain::ControlTasas = controlTasas;
  QLocale::setDefault(antes);
}
