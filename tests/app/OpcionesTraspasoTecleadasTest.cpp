// Invoices typed key by key in the invoice window of the demo office as
// shipped (fee mode on), in companies of 0 to 4 decimals; each page
// printed, the e-invoices sent, the month remitted, then posted from
// Utilidades > Contabilización de Zerorivu under every option of the
// posting set-up, each chosen in its window: the income broken down
// ("Desglose de Ventas") or not, the outlays posted apart ("Contabilizar
// Suplidos solos") or not. Every figure is worked by hand below, never by
// the code under test.
//
// n is the company's decimals: a line amount and discount keep n decimals, a
// quota every decimal; the header rounds the bases less discounts, the
// quotas' sum and the withholding to cents. Each rate's quota on the page,
// the e-invoice and the entry is the rate's quota to the cent, squared to the
// rounded sum of the quotas: a cent more to a rate its rounding took from, a
// cent less to one its rounding gave to, the largest rate first.
//
// TRES, withheld 15 % (as in the hand table of the running program's tests):
//   2,5 x 0,87 = 2,175 at 21 %; 0,5 x 20,01 = 10,005 at 10 %; 2 x 14,50 =
//   29 less 10 % at 4 %; 1,5 x 15 = 22,5 less 3 % at 21 %. The withholding
//   is 15 % of each amount less its discount, every decimal kept.
//   n = 2, 3, 4: bases 60,11; by rate 21 % 5,04, 10 % 1,01 at n = 2 (7,085
//   -> 7,09 beside 5,04 + 1,00 + 1,04), 1,00 at 3 and 4 (7,0845 -> 7,08);
//   4 % 1,04; withholding 9,02; total 58,18 at 2, 58,17 at 3 and 4.
//   n = 0: amounts 2, 10, 29, 23 less 0, 0, 3 (2,9), 1 (0,675): bases 2,
//   10, 26, 22 (21,5 half away) = 60; quotas 0,42 + 4,62 = 5,04, 1,00, 1,04
//   = 7,08; withholding 0,32625 + 1,50075 + 3,9 + 3,225 = 8,952 -> 8,95;
//   total 60 + 7,08 - 8,95 = 58,13.
//   n = 1: amounts 2,2, 10,0, 29,0, 22,5 less 2,9 and 0,7: bases 2,2, 10,
//   26,1, 21,8 = 60,10; quotas 0,462 + 4,578 = 5,04, 1,00, 1,044 -> 1,04
//   (7,084 -> 7,08); withholding 0,32625 + 1,50075 + 3,915 + 3,27 = 9,012
//   -> 9,01; total 58,17.
// ABONO, a credit note with discounts, no withholding:
//   -2 x 14,50 at 4 % less 10 %: -29,00 less -2,90 = -26,10; quota -1,044
//   -1,5 x 15 at 21 % less 3 %: -22,50 less -0,675 (-0,68 at 2, half away
//   from zero): -21,82 at 2, quota -4,5822; -21,825 at 3 and 4, quota
//   -4,58325
//   n = 2: bases -47,92; quotas -5,6262 -> -5,63; total -53,55
//   n = 3, 4: bases -47,925 -> -47,93; quotas -5,62725 -> -5,63; total
//          -53,56
//   By rate -4,58 and -1,04 make -5,62: the cent less goes to 21 % (both
//   rounded towards zero), -4,59.
//   n = 0: -29 less -3, -23 (-22,5) less -1: bases -26 and -22 (-21,5) =
//   -48; quotas -1,04 and -4,62 = -5,66; total -53,66; discounts "-3", "-1".
//   n = 1: -29,0 less -2,9, -22,5 less -0,7: bases -26,1 and -21,8 = -47,90;
//   quotas -1,044 and -4,578 = -5,622 -> -5,62 (-1,04 and -4,58); total
//   -53,52; discounts "-2,9", "-0,7".
// DOCE21, 905,38 x 830.137.950,35 at 21 %: 751.590.297.487,883
//   n = 0: base ...488; quota 157.833.962.472,48; total 909.424.259.960,48
//   n = 1: base ,9; quota 157.833.962.472,459 -> ,46; total
//          909.424.259.960,36
//   n = 2: base ,88; quota 157.833.962.472,4548 -> ,45; total
//          909.424.259.960,33
//   n = 3, 4: base ,883 -> ,88; quota 157.833.962.472,45543 -> ,46; total
//          909.424.259.960,34
// DOCE21B, 184,07 x 933.927.777,64 at 21 %: 171.908.086.030,1948 (sixteen
// digits under 2^39: each figure read back at its four decimals)
//   n = 0: base ...030; quota 36.100.698.066,30; total 208.008.784.096,30
//   n = 1: base ,2; quota 36.100.698.066,342 -> ,34; total ,54
//   n = 2: base ,19; quota 36.100.698.066,3399 -> ,34; total
//          208.008.784.096,53
//   n = 3: base ,195 -> ,20; quota 36.100.698.066,34095 -> ,34; total ,54
//   n = 4: base ,1948 -> ,19; quota 36.100.698.066,340908 -> ,34; total ,53
// SUPLIDO, no withholding: 1 x 100 at 21 % and a fee of 12,50 on a line of
//   its own (an outlay): base 100, quota 21, total 133,50, outlays 12,50.
// ANTIGUA, no withholding: two lines of 0,5 x 0,25 at 21 % typed, then
//   stored as the program before the last change stored them: line amounts
//   0,125 summed 0,25 beside bases of 0,26; quota 0,0546 -> 0,05; its total,
//   0,30, is what was issued and remitted.
//
// The posting: the client's line is the invoice's total, less its outlays
// when they are posted apart (the outlays account then takes them on both
// sides), else the outlays account takes them on the credit side; an older
// header's total is posted as stored, the cent its parts leave (0,31 less
// 0,30) on the outlays account's debit side, and the run names it.
// The remittance takes the collections: TRES, SUPLIDO and ANTIGUA; the two of
// twelve figures are left out naming their amount, the credit note is none.
// Control sum 58,18 + 133,50 + 0,30 = 191,98 at 2, 191,97 at 1, 3 and 4,
// 191,93 at 0. No invoice but ANTIGUA and the outlays posts to 555.

#include "app/DudereaNueva.h"
#include "app/PasosOficina.h"

#include "accounting/posting/frmConfTraspaso.h"
#include "db/Importes.h"
#include "startup/Instalacion.h"
#include "support/LineasEDuderea.h"
#include "ui/controls/TnControl.h"

#include <QApplication>
#include <QDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <map>
#include <vector>

namespace {

using testing_support::espera;

QWidget* foco() { return QApplication::focusWidget(); }

struct Tecleada {
  const char *cantidad, *precio, *descuento, *tipo, *tasa;
};

// In cents, by n = 0 to 4.
struct Caso {
  const char* nombre;
  double retencion;  // the client's, when the invoice is typed
  bool antigua;      // stored afterwards as before the last change
  std::vector<Tecleada> lineas;
  long long tot[5], ret[5], bases[5];
  std::map<int, long long> iva[5];  // by rate, as the page shows it
  long long suplidos;
  std::vector<const char*> pagina[5];  // also on the page, as printed
};

const std::vector<Caso>& Casos() {
  static const std::vector<Caso> t = {
      {"TRES",
       15,
       false,
       {{"2,5", "0,87", "0", "21", ""}, {"0,5", "20,01", "0", "10", ""}, {"2", "14,50", "10", "4", ""},
        {"1,5", "15", "3", "21", ""}},
       {5813, 5817, 5818, 5817, 5817},
       {895, 901, 902, 902, 902},
       {6000, 6010, 6011, 6011, 6011},
       {{{21, 504}, {10, 100}, {4, 104}},
        {{21, 504}, {10, 100}, {4, 104}},
        {{21, 504}, {10, 101}, {4, 104}},
        {{21, 504}, {10, 100}, {4, 104}},
        {{21, 504}, {10, 100}, {4, 104}}},
       0,
       {{"24,00", "10,00", "26,00"},
        {"24,00", "10,00", "26,10"},
        {"24,00", "10,01", "26,10"},
        {"24,00", "10,01", "26,10"},
        {"24,00", "10,01", "26,10"}}},
      {"ABONO",
       0,
       false,
       {{"-2", "14,50", "10", "4", ""}, {"-1,5", "15", "3", "21", ""}},
       {-5366, -5352, -5355, -5356, -5356},
       {0, 0, 0, 0, 0},
       {-4800, -4790, -4792, -4793, -4793},
       {{{21, -462}, {4, -104}},
        {{21, -458}, {4, -104}},
        {{21, -459}, {4, -104}},
        {{21, -459}, {4, -104}},
        {{21, -459}, {4, -104}}},
       0,
       {{"-3", "-1"}, {"-2,9", "-0,7"}, {"-2,90", "-0,68"}, {"-2,900", "-0,675"}, {"-2,9000", "-0,6750"}}},
      {"DOCE21",
       0,
       false,
       {{"905,38", "830137950,35", "0", "21", ""}},
       {90942425996048, 90942425996036, 90942425996033, 90942425996034, 90942425996034},
       {0, 0, 0, 0, 0},
       {75159029748800, 75159029748790, 75159029748788, 75159029748788, 75159029748788},
       {{{21, 15783396247248}},
        {{21, 15783396247246}},
        {{21, 15783396247245}},
        {{21, 15783396247246}},
        {{21, 15783396247246}}},
       0,
       {}},
      {"DOCE21B",
       0,
       false,
       {{"184,07", "933927777,64", "0", "21", ""}},
       {20800878409630, 20800878409654, 20800878409653, 20800878409654, 20800878409653},
       {0, 0, 0, 0, 0},
       {17190808603000, 17190808603020, 17190808603019, 17190808603020, 17190808603019},
       {{{21, 3610069806630}},
        {{21, 3610069806634}},
        {{21, 3610069806634}},
        {{21, 3610069806634}},
        {{21, 3610069806634}}},
       0,
       {}},
      {"SUPLIDO",
       0,
       false,
       {{"1", "100", "0", "21", ""}, {"1", "0", "0", "0", "12,50"}},
       {13350, 13350, 13350, 13350, 13350},
       {0, 0, 0, 0, 0},
       {10000, 10000, 10000, 10000, 10000},
       {{{21, 2100}}, {{21, 2100}}, {{21, 2100}}, {{21, 2100}}, {{21, 2100}}},
       1250,
       {{"12,50"}, {"12,50"}, {"12,50"}, {"12,50"}, {"12,50"}}},
      {"ANTIGUA",
       0,
       true,
       {{"0,5", "0,25", "0", "21", ""}, {"0,5", "0,25", "0", "21", ""}},
       {30, 30, 30, 30, 30},
       {0, 0, 0, 0, 0},
       {26, 26, 26, 26, 26},
       {{{21, 5}}, {{21, 5}}, {{21, 5}}, {{21, 5}}, {{21, 5}}},
       0,
       {}},
  };
  return t;
}
const int kDecimales[] = {0, 1, 2, 3, 4};
const char* const kControlRemesa[] = {"191.93", "191.97", "191.98", "191.97", "191.97"};
// The VAT account of each rate, as the demo office's set-up ("4770000?") makes it.
const std::map<int, const char*> kCuentaIva = {{21, "47700021"}, {10, "47700110"}, {4, "47700004"}};

double euros(long long centimos) { return double(centimos) / 100; }
long long centimos(double x) { return std::llround(x * 100); }
// An amount in the e-invoice's totals: two decimals and a point.
std::string punto(long long c) { return QString::number(euros(c), 'f', 2).toStdString(); }

// The posting set-up's two options chosen in its window as the user does:
// each box clicked, "S" or "N" typed, then "Grabar".
void EligeOpciones(bool desglose, bool aparte) {
  frmConfTraspasoVentana w(MMain::CodEmpresa);
  w.show();
  w.activateWindow();
  espera();
  // The breakdown is one of the posting by concepts ("Activar
  // Contabilización"), its box enabled once that one is "S"; the outlays
  // posted apart take the title of their lines.
  std::vector<std::pair<const char*, const char*>> cajas = {{"txtTraCon", desglose ? "S" : "N"}};
  if (desglose) cajas.push_back({"txtDesVtas", "S"});
  cajas.push_back({"txtSupliC", aparte ? "S" : "N"});
  if (aparte) cajas.push_back({"txtDesSupliC", "SUPLIDOS"});
  for (const auto& [caja, texto] : cajas) {
    QLineEdit* e = w.Campo(caja);
    ASSERT_TRUE(e && e->isVisible() && e->isEnabled()) << caja;
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(4, e->height() / 2));
    espera();
    if (foco() != e) e->setFocus();  // an offscreen window is not activated by the click
    ASSERT_EQ(foco(), e) << caja;
    ASSERT_NO_FATAL_FAILURE(testing_support::escribeEnFoco(texto));
  }
  static bool vista = false;
  if (!vista) vista = w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("app_opciones_traspaso.png"));
  w.Grabar();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  auto rs = MMain::ConexionPrincipal().query("SELECT Emp_TDesVtas, Emp_TCtblSup FROM Empresas WHERE emp_cod = ?",
                                             {MMain::CodEmpresa});
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->value(0).toString().trimmed(), desglose ? "S" : "N");
  EXPECT_EQ(rs->value(1).toString().trimmed(), aparte ? "S" : "N");
}

}  // namespace

TEST(OpcionesTraspasoTecleadas, CadaOpcionContabilizaLasCifrasDeLaPagina) {
  for (const int n : kDecimales) {
    const int k = n;
    SCOPED_TRACE(n);
    // Each company of its own, as a new office starts.
    programa_demo::ProgramaDemo p;
    Frmduderea* f = nullptr;
    ASSERT_NO_FATAL_FAILURE(duderea_nueva::AbreDemo(p, n, f));

    // Typed and saved.
    std::map<int, const Caso*> numeros;
    for (const Caso& a : Casos()) {
      SCOPED_TRACE(a.nombre);
      MMain::ConexionBDEmpresa().execute("UPDATE Clientes SET Cli_Ret = ? WHERE Cli_cod = 1", {a.retencion});
      ASSERT_NO_FATAL_FAILURE(duderea_nueva::Nueva(f, "01", "1"));
      const int numero = f->TxtNfac()->text().toInt();
      numeros[numero] = &a;
      ASSERT_NO_FATAL_FAILURE(duderea_nueva::ALineas(f, QDate(2021, 3, 15)));
      // Date, quantity, free text, description, price, discount, rate,
      // withholding as offered, fee, employee 0.
      for (const Tecleada& t : a.lineas)
        ASSERT_NO_FATAL_FAILURE(duderea_nueva::TecleaLinea(
            f, {"", t.cantidad, "0", a.nombre, t.precio, t.descuento, t.tipo, "", t.tasa, "0"}, &p.msg));
      auto cab = MMain::ConexionBDEmpresa().query(
          "SELECT Fac_tot FROM CabFac WHERE Serie = '01' AND Ejer = 2021 AND Fac_cod = ?", {numero});
      ASSERT_FALSE(cab->eof());
      if (!a.antigua) {
        EXPECT_EQ(centimos(cab->value(0).toDouble()), a.tot[k]);
        EXPECT_EQ(centimos(f->findChild<TnControl::txtNum*>("Lbltot")->Value()), a.tot[k]);
      }
      EXPECT_TRUE(f->window()->grab().save(QDir(QCoreApplication::applicationDirPath())
                                               .filePath(QString("app_opciones_%1_%2.png").arg(a.nombre).arg(n))));
      ASSERT_NO_FATAL_FAILURE(duderea_nueva::AlNumero(f));
      if (a.antigua) {
        // As the program before the last change stored it.
        db::Connection& e = MMain::ConexionBDEmpresa();
        e.execute("UPDATE LinFac SET Fac_tli = 0.125, Fac_biva = 0.13, Fac_cuo = 0.0273 WHERE Serie = '01' AND "
                  "Ejer = 2021 AND Fac_cod = ?",
                  {numero});
        e.execute("UPDATE CabFac SET Fac_Bas = 0.25, fac_bas21 = 0.26, fac_cuo21 = 0.0546, Fac_tot = 0.30 WHERE "
                  "Serie = '01' AND Ejer = 2021 AND Fac_cod = ?",
                  {numero});
      }
    }

    // Each page, layout F2: its total and each rate's quota, one minus sign.
    for (const auto& [num, a] : numeros) {
      SCOPED_TRACE(a->nombre);
      const QString t = duderea_nueva::PaginaF2(num);
      ASSERT_FALSE(t.isEmpty());
      QStringList vistos{duderea_nueva::impreso(euros(a->tot[k]))};
      for (const auto& [tipo, cuota] : a->iva[k]) vistos << duderea_nueva::impreso(euros(cuota));
      for (const char* x : a->pagina[k]) vistos << x;
      for (const QString& v : vistos) EXPECT_TRUE(t.contains(v)) << v.toStdString() << "\n" << t.toStdString();
      EXPECT_FALSE(t.contains("--")) << t.toStdString();
    }

    // Each e-invoice from the e-invoice window (the credit note is a
    // corrective one, the older invoice was sent when it was issued): valid,
    // its lines adding up, its totals and each rate's quota the hand ones.
    for (const auto& [num, a] : numeros) {
      if (a->tot[k] < 0 || a->antigua) continue;
      SCOPED_TRACE(a->nombre);
      const QByteArray bytes = duderea_nueva::GeneraEDuderea(num);
      ASSERT_FALSE(bytes.isEmpty());
      EXPECT_EQ(duderea_nueva::errorEsquema(bytes, testing_support::sourceDir() + "/data/xsd/Dudereaev3_2.xsd"), "");
      const QString x = QString::fromLatin1(bytes);
      ASSERT_NO_FATAL_FAILURE(testing_support::LineasEDudereaCuadran(x));
      const auto valor = [&x](const char* e) { return testing_support::ValorXml(x, e).toStdString(); };
      long long cuotas = 0;
      for (const auto& [tipo, cuota] : a->iva[k]) cuotas += cuota;
      EXPECT_EQ(valor("TotalExecutableAmount"), punto(a->tot[k]));
      EXPECT_EQ(valor("TotalGrossAmount"), punto(a->bases[k]));
      EXPECT_EQ(valor("TotalTaxOutputs"), punto(cuotas));
      EXPECT_EQ(valor("TotalTaxesWithheld"), punto(a->ret[k]));
      const QString resumen = x.section("<TaxesOutputs>", 1, 1).section("</TaxesOutputs>", 0, 0);
      std::map<int, long long> porTipo;
      for (const QString& t : resumen.split("</Tax>", Qt::SkipEmptyParts))
        if (t.contains("<TaxRate>"))
          porTipo[int(testing_support::ValorXml(t, "TaxRate").toDouble())] +=
              centimos(testing_support::ValorXml(t, "TotalAmount", 1).toDouble());
      EXPECT_EQ(porTipo, a->iva[k]);
    }

    // The month's remittance, written as the pain file.
    {
      const QByteArray x = duderea_nueva::RemesaDeMarzo(p);
      ASSERT_FALSE(x.isEmpty());
      EXPECT_EQ(duderea_nueva::errorEsquema(x, testing_support::sourceDir() +
                                                   "/tests/collections/xsd/pain.008.001.02.xsd"),
                "");
      QStringList esperados;
      for (const auto& [num, a] : numeros) {
        auto rs = MMain::ConexionBDEmpresa().query("SELECT Error FROM ErrSop WHERE Fac_Cod = ?", {num});
        const QString error = rs->eof() ? QString() : rs->value(0).toString().trimmed();
        if (a->tot[k] > 9999999999) EXPECT_EQ(error, "Importe mayor de 99.999.999,99") << a->nombre;
        else if (a->tot[k] > 0) esperados << QString::fromStdString(punto(a->tot[k]));
      }
      esperados.sort();
      EXPECT_EQ(duderea_nueva::ImportesRemesa(x).join(' ').toStdString(), esperados.join(' ').toStdString());
      EXPECT_EQ(duderea_nueva::ControlRemesa(x).toStdString(), kControlRemesa[k]);
    }

    // Posted under each option of the set-up, each run after the last: the
    // invoices already posted are asked for again (Yes).
    db::Connection conta(
        MMain::CadenaConexionContabilidad(Instalacion::EmpresaContaDemo, MMain::NomServidor, "", "C"));
    for (const bool desglose : {false, true})
      for (const bool aparte : {false, true}) {
        SCOPED_TRACE(std::string("desglose ") + (desglose ? "S" : "N") + " suplidos aparte " + (aparte ? "S" : "N"));
        ASSERT_NO_FATAL_FAILURE(EligeOpciones(desglose, aparte));
        QStringList textos;
        ASSERT_NO_FATAL_FAILURE(duderea_nueva::ContabilizaMarzo(p, f, textos));
        QString resumen = QString("Traspaso de zerorivu realizado correctamente.\r\nZerorivu Traspasadas: %1.\r\n")
                              .arg(numeros.size());
        for (const auto& [numero, a] : numeros)
          if (a->antigua)
            resumen += QString("Zerorivu traspasadas por su total con diferencia en sus importes: 1.\r\n01/%1: "
                               "total 0,30, sus importes suman 0,31; la diferencia de -0,01 va a la cuenta "
                               "55500000.\r\n")
                           .arg(numero);
        EXPECT_EQ(textos.join(" | ").toStdString(), resumen.toStdString());
        for (const auto& [numero, a] : numeros) {
          SCOPED_TRACE(a->nombre);
          int entrada = -1;
          ASSERT_NO_FATAL_FAILURE(duderea_nueva::AsientoDe(conta, numero, entrada));
          const auto saldo = [&](const QString& cuenta) {
            return centimos(duderea_nueva::SumaAsiento(conta, entrada, cuenta, true)) -
                   centimos(duderea_nueva::SumaAsiento(conta, entrada, cuenta, false));
          };
          EXPECT_EQ(saldo(""), 0);  // balanced
          EXPECT_EQ(saldo("430"), a->tot[k] - (aparte ? a->suplidos : 0));
          EXPECT_EQ(saldo("473"), a->ret[k]);
          EXPECT_EQ(-saldo("7"), a->bases[k]);
          for (const auto& [tipo, cuota] : a->iva[k]) EXPECT_EQ(-saldo(kCuentaIva.at(tipo)), cuota) << tipo;
          EXPECT_EQ(saldo("555"), (aparte ? 0 : -a->suplidos) + (a->antigua ? 1 : 0));
        }
      }
  }
}

// At four decimals a figure of sixteen digits past 549.755.813.887,9999 has
// no double of its own: typed, the line is refused with a message that names
// the figure and the limit, and nothing is stored; two lines each under it
// (a figure of sixteen digits kept to its last one) whose base passes it
// together are refused on the second, the invoice left with the first.
TEST(OpcionesTraspasoTecleadas, UnaCifraQueNoGuardaUnDobleSeRechazaConSuLimite) {
  programa_demo::ProgramaDemo p;
  Frmduderea* f = nullptr;
  ASSERT_NO_FATAL_FAILURE(duderea_nueva::AbreDemo(p, 4, f));
  MMain::ConexionBDEmpresa().execute("UPDATE Clientes SET Cli_Ret = 0 WHERE Cli_cod = 1");
  struct Caso {
    const char *cantidad, *precio;  // each line at 21 %
    int lineas, guardadas;
    const char* aviso;  // in the message on the last line
    long long base;     // the header's base, in ten-thousandths
  };
  // 905,38 x 830.137.950,3517 is 751.590.297.489,422146; 1000,5 x
  // 300.000.000,0001 is 300.150.000.000,10005, twice ...000,2002.
  const Caso casos[] = {
      {"905,38", "830137950,3517", 1, 0,
       "El importe de la línea, 751.590.297.489,4221, no se puede guardar exacto con 4 decimales: el programa "
       "guarda exacto todo importe de 4 decimales hasta 549.755.813.887,9999",
       0},
      {"1000,5", "300000000,0001", 2, 1, "La base de la duderea, 600.300.000.000,2002, no se puede guardar exacto",
       3001500000001001},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.precio);
    ASSERT_NO_FATAL_FAILURE(duderea_nueva::Nueva(f, "01", "1"));
    const int numero = f->TxtNfac()->text().toInt();
    ASSERT_NO_FATAL_FAILURE(duderea_nueva::ALineas(f, QDate(2021, 3, 15)));
    for (int i = 0; i < c.lineas; ++i) {
      p.msg.clear();
      if (i + 1 < c.lineas) {
        ASSERT_NO_FATAL_FAILURE(
            duderea_nueva::TecleaLinea(f, {"", c.cantidad, "0", "LIMITE", c.precio, "0", "21", "", "", "0"}, &p.msg));
        continue;
      }
      // the refused line: every box typed, the last Enter answered by the message
      for (const char* caja : {"", c.cantidad, "0", "LIMITE", c.precio, "0", "21", "", "", "0"})
        ASSERT_NO_FATAL_FAILURE(testing_support::escribeEnFoco(QString::fromLatin1(caja)));
      QStringList dichos;
      for (const seam::Request& r : p.msg.asked()) dichos << r.text;
      EXPECT_TRUE(dichos.join('|').contains(QString::fromUtf8(c.aviso))) << dichos.join('|').toStdString();
    }
    EXPECT_TRUE(f->window()->grab().save(QDir(QCoreApplication::applicationDirPath())
                                             .filePath(QString("app_limite_%1.png").arg(c.lineas))));
    ASSERT_NO_FATAL_FAILURE(duderea_nueva::AlNumero(f));
    auto rs = MMain::ConexionBDEmpresa().query(
        "SELECT COUNT(*) FROM LinFac WHERE Serie = '01' AND Ejer = 2021 AND Fac_cod = ? AND Fac_can <> 0", {numero});
    EXPECT_EQ(rs->value(0).toInt(), c.guardadas);
    auto cab = MMain::ConexionBDEmpresa().query(
        "SELECT Fac_bas FROM CabFac WHERE Serie = '01' AND Ejer = 2021 AND Fac_cod = ?", {numero});
    const double base = cab->eof() ? 0.0 : cab->value(0).toDouble();
    const db::importes::Decimal d = db::importes::redondeado(db::importes::decimal(base), 4);
    EXPECT_TRUE(d.digitos == c.base) << std::setprecision(17) << base;
  }
}
