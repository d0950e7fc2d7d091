// Money stored to its cents on both engines: the money columns come from the
// creation scripts' marks, and every write through the connection (a record
// save, a bound INSERT or UPDATE, a prepared batch) rounds the amounts bound
// to them half away from zero; percentages, quantities and the quotas that
// keep their lines' decimals are stored as given.

#include "db/Importes.h"
#include "db/RecordSave.h"
#include "db/SqlText.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QFile>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iomanip>
#include <string>
#include <tuple>
#include <vector>
#include <gtest/gtest.h>

using testing_support::TestServer;

namespace {

// The company database's creation script run on a fresh catalog.
void creaEmpresa(db::Connection& c) {
  QFile f(testing_support::sourceDir() + "/data/scripsF/TablasEmpFac.sql");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  for (const QString& s : db::splitStatements(QString::fromUtf8(f.readAll())))
    if (s.startsWith("CREATE TABLE", Qt::CaseInsensitive)) c.execute(s);
}

TEST(Importes, LasColumnasDeDineroSonLasQueMarcanLosScripts) {
  EXPECT_TRUE(db::importes::esImporte("CabFac", "Fac_tot"));
  EXPECT_TRUE(db::importes::esImporte("TnEmp1.dbo.cabfac", "FAC_TOT"));
  EXPECT_TRUE(db::importes::esImporte("[Caja]", "c.Caj_debe"));
  EXPECT_TRUE(db::importes::esImporte("FicTasas", "Fic_Importe"));
  EXPECT_TRUE(db::importes::esImporte("Diario", "Dia_debe"));  // the accounting database's
  for (const auto& [t, c] : {std::pair{"Diario", "dia_impret"}, {"DocTrans", "Trans_Cuota"}, {"DocBaja", "Baja_VVenta"},
                             {"DocMat", "Mat_BImpo"}})
    EXPECT_TRUE(db::importes::esImporte(t, c)) << t << "." << c;
  // quotas by rate and the header's surcharge keep their lines' decimals, the vehicle catalogue
  // its published values, a case file's line the company's decimals, a client's payment on
  // account the amount its dialog gives; rates, quantities and prices are no money
  for (const auto& [t, c] : {std::pair{"CabFac", "fac_cuo21"}, {"LinFac", "Fac_cuo"}, {"LinFac", "fac_iva"},
                             {"LinFac", "Fac_can"}, {"Clientes", "Cli_dto"}, {"CabFac", "Fac_est"},
                             {"CabFac", "Fac_Rec"}, {"Diario", "dia_iva"}, {"DocTrans", "Trans_Gravamen"},
                             {"Vehiculos", "Veh_Valor"}, {"LinExp", "Lin_limp"}, {"Entregas", "Ent_Importe"}})
    EXPECT_FALSE(db::importes::esImporte(t, c)) << t << "." << c;
  // The decimals each keeps: totals, payments on account and cash in cents; a
  // client's tariff price and charge at the company's decimals; the header's
  // sums of its lines as they add up.
  using D = db::importes::Decimales;
  for (const auto& [t, c, d] :
       {std::tuple{"CabFac", "Fac_tot", D::Centimos}, {"CabFac", "Fac_Ent", D::Centimos},
        {"Caja", "Caj_debe", D::Centimos}, {"CabFac", "Fac_Bas", D::Exacto}, {"CabFac", "Fac_dto", D::Exacto},
        {"CabFac", "fac_bas21", D::Exacto}, {"CabFac", "fac_bas0", D::Exacto}, {"TarifaFac", "Importe", D::Empresa},
        {"CargosCli", "Car_Importe", D::Empresa}, {"CargosCliHist", "Car_Importe", D::Empresa}})
    EXPECT_EQ(db::importes::decimalesDe(t, c), d) << t << "." << c;
  EXPECT_EQ(db::importes::decimalesDe("LinFac", "fac_iva"), std::nullopt);
}

TEST(Importes, CadaEscrituraGuardaElDineroASusCentimos) {
  TestServer server;
  server.createCatalog("TnEmp7");
  db::Connection c;
  c.open(server.connectionString("TnEmp7"));
  creaEmpresa(c);
  c.execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Fac_tot, fac_cuo21) VALUES ('A', 2021, 1, 0, 0)");
  c.execute("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin) VALUES ('A', 2021, 1, 1)");
  c.execute("INSERT INTO Caja (Caj_cod, Caj_debe) VALUES (1, 0)");

  struct Caso {
    const char* como;
    std::function<void(double)> escribe;
    const char* lee;  // the stored value
    int decimales;    // those it is stored at; -1 as given
  } casos[] = {
      {"the invoice header saved by its window",
       [&](double v) {
         const db::RecordKey clave{"CabFac", "Serie = ? AND Ejer = ? AND Fac_cod = ?", {"A", 2021, 1}};
         const db::RecordSave r = db::saveRecord(c, clave, db::readRecord(c, clave, {"Fac_tot", "Fac_RegId"}), {{"Fac_tot", v}});
         // what the window keeps as stored is what was stored
         EXPECT_EQ(db::recordValue(r.stored, "Fac_tot"), db::readRecord(c, clave, {"Fac_tot"}).front().second);
       },
       "SELECT Fac_tot FROM CabFac", 2},
      {"a fee's amount inserted",
       [&](double v) {
         c.execute("DELETE FROM FicTasas");
         c.execute("INSERT INTO FicTasas (Fic_Tasa, Fic_Lin, Fic_Fec, Fic_Importe) VALUES (?, ?, ?, ?)",
                   {"123456789012", 1, QDate(2021, 3, 1), v});
       },
       "SELECT Fic_Importe FROM FicTasas", 2},
      {"a cash entry updated",
       [&](double v) { c.execute("UPDATE Caja SET Caj_des = 'COBRO', Caj_haber = ? WHERE Caj_cod = ?", {v, 1}); },
       "SELECT Caj_haber FROM Caja", 2},
      {"a client charge through a prepared batch, at the company's decimals",
       [&](double v) {
         c.execute("DELETE FROM CargosCli");
         auto b = c.prepare("INSERT INTO CargosCli (Car_lin, Car_Clicod, Car_Importe, Car_Unid) VALUES (?, 3, ?, ?)");
         b.run({1, v, v});
       },
       "SELECT Car_Importe FROM CargosCli", 3},
      {"a client's tariff price, at the company's decimals",
       [&](double v) {
         c.execute("DELETE FROM TarifaFac");
         c.execute("INSERT INTO TarifaFac (Lin, Cli_Cod, Con_Cod, Importe) VALUES (1, 3, 1, ?)", {v});
       },
       "SELECT Importe FROM TarifaFac", 3},
      {"the quantity of that charge",
       [&](double) {}, "SELECT Car_Unid FROM CargosCli", -1},
      {"a quota by rate",
       [&](double v) { c.execute("UPDATE CabFac SET fac_cuo21 = ? WHERE Fac_cod = 1", {v}); },
       "SELECT fac_cuo21 FROM CabFac", -1},
      {"the header's sum of line amounts, every decimal",
       [&](double v) { c.execute("UPDATE CabFac SET Fac_Bas = ?, fac_bas21 = ? WHERE Fac_cod = 1", {v, v}); },
       "SELECT Fac_Bas FROM CabFac", -1},
      {"a line's VAT rate",
       [&](double v) { c.execute("UPDATE LinFac SET fac_iva = ? WHERE Fac_Lin = 1", {v}); },
       "SELECT fac_iva FROM LinFac", -1},
  };
  struct Valor {
    double escrito, aCentimos, aTres;
  } valores[] = {{2.375, 2.38, 2.375},          {2.3749999, 2.37, 2.375},     {2.369999999999999, 2.37, 2.37},
                 {-1234.505, -1234.51, -1234.505}, {128.3, 128.3, 128.3},      {10.0044, 10.0, 10.004},
                 {0.3345, 0.33, 0.335}};
  db::importes::ponDecimalesEmpresa(3);
  for (const Valor& v : valores)
    for (const Caso& k : casos) {
      k.escribe(v.escrito);
      auto rs = c.query(k.lee);
      ASSERT_FALSE(rs->eof()) << k.como;
      const double esperado = k.decimales == 2 ? v.aCentimos : k.decimales == 3 ? v.aTres : v.escrito;
      EXPECT_EQ(rs->value(0).toDouble(), esperado) << k.como << ": " << v.escrito;
    }
  // Until the company's decimals are known, its columns keep what they are given.
  db::importes::ponDecimalesEmpresa(-1);
  c.execute("UPDATE TarifaFac SET Importe = ? WHERE Lin = 1", {10.00449});
  EXPECT_EQ(c.query("SELECT Importe FROM TarifaFac")->value(0).toDouble(), 10.00449);
  // Nulls stay null, and a value the statement computes is its own.
  c.execute("UPDATE CabFac SET Fac_tot = ? WHERE Fac_cod = 1", {QVariant()});
  EXPECT_TRUE(c.query("SELECT Fac_tot FROM CabFac")->value(0).isNull());
  c.execute("UPDATE CabFac SET Fac_tot = 1.005 + ? WHERE Fac_cod = 1", {0.0});
  EXPECT_DOUBLE_EQ(c.query("SELECT Fac_tot FROM CabFac")->value(0).toDouble(), 1.005);
  // An import copies the other program's amounts as they are.
  {
    const db::importes::ComoVienen comoVienen;
    c.execute("UPDATE CabFac SET Fac_tot = ? WHERE Fac_cod = 1", {10.005});
  }
  EXPECT_DOUBLE_EQ(c.query("SELECT Fac_tot FROM CabFac")->value(0).toDouble(), 10.005);
  c.execute("UPDATE CabFac SET Fac_tot = ? WHERE Fac_cod = 1", {10.005});
  EXPECT_DOUBLE_EQ(c.query("SELECT Fac_tot FROM CabFac")->value(0).toDouble(), 10.01);
}

// An amount the statement computes, rounded in it by the same rule as the
// program rounds a bound one, on both engines, and read back as a double.
TEST(Importes, LoQueCalculaLaSentenciaSeGuardaASusCentimos) {
  TestServer server;
  server.createCatalog("TnEmp7");
  db::Connection c;
  c.open(server.connectionString("TnEmp7"));
  creaEmpresa(c);
  c.execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Fac_Ent) VALUES ('A', 2021, 1, NULL)");
  const QString suma = "UPDATE CabFac SET Fac_Ent = " + db::importes::alCentimo("COALESCE(Fac_Ent, 0) + ?") +
                       " WHERE Fac_cod = ?";
  for (const double v : {2.375, 2.3749999, -1234.505, 0.005, 1.015, 2.675, 1.005, -0.004, 14.5 * 0.15,
                         1.02 * 1.21 + 1.03 * 1.10, 123456789.125}) {
    SCOPED_TRACE(v);
    const double esperado = db::importes::redondea(v, 2);
    c.execute("UPDATE CabFac SET Fac_Ent = NULL");
    c.execute(suma, {v, 1});
    EXPECT_EQ(c.query("SELECT Fac_Ent FROM CabFac")->value(0).toDouble(), esperado);
    // a sum of other rows into a new one
    c.execute("DELETE FROM Caja");
    c.execute("INSERT INTO Caja (Caj_cod, Caj_debe) VALUES (1, ?), (2, ?)", {v, v});
    // every row of the values is stored to its cents
    EXPECT_EQ(c.query("SELECT Caj_debe FROM Caja WHERE Caj_cod = 2")->value(0).toDouble(), esperado);
    c.execute("UPDATE Caja SET Caj_debe = 0 WHERE Caj_cod = 2");
    {
      const db::importes::ComoVienen comoVienen;  // the rows as they are, to be summed
      c.execute("UPDATE Caja SET Caj_debe = ? WHERE Caj_cod = 1", {v});
    }
    c.execute("INSERT INTO Caja (Caj_cod, Caj_debe) SELECT 3, " + db::importes::alCentimo("SUM(Caj_debe)") +
              " FROM Caja");
    EXPECT_EQ(c.query("SELECT Caj_debe FROM Caja WHERE Caj_cod = 3")->value(0).toDouble(), esperado);
    // what the layer reads back of the expression is a double, as the column
    const QVariant leido = c.query("SELECT " + db::importes::alCentimo("?"), {v})->value(0);
    EXPECT_EQ(leido.typeId(), QMetaType::Double);
    EXPECT_EQ(leido.toDouble(), esperado);
  }
  // a null stays null
  c.execute("UPDATE CabFac SET Fac_Ent = " + db::importes::alCentimo("NULL + ?"), {1.0});
  EXPECT_TRUE(c.query("SELECT Fac_Ent FROM CabFac")->value(0).isNull());
}

// A xorshift sequence: the same cases on every run.
struct Azar {
  std::uint64_t semilla = 0x9e3779b97f4a7c15ull;
  std::uint64_t operator()() {
    semilla ^= semilla << 13, semilla ^= semilla >> 7, semilla ^= semilla << 17;
    return semilla;
  }
};

// The decimal digits x 10^-escala as text, for the messages.
std::string texto(__int128 digitos, int escala) {
  std::string s;
  const bool negativo = digitos < 0;
  if (negativo) digitos = -digitos;
  do {
    s.insert(s.begin(), char('0' + int(digitos % 10)));
    digitos /= 10;
  } while (digitos != 0);
  if (escala > 0) {
    while (int(s.size()) <= escala) s.insert(s.begin(), '0');
    s.insert(s.end() - escala, '.');
  }
  return negativo ? "-" + s : s;
}

// Half amounts of 1 to 12 integer digits at 0 to 4 decimals (the half on the
// decimal after them), each against integer arithmetic: M + 0,5 units of
// its last decimal rounds to M + 1 away from zero, one step under the half
// to M. An amount a double holds (up to 15 significant digits) is rounded
// as a double, as the product that forms it (2X x 50 / 100) and from its
// digits; an amount of more digits from its digits.
TEST(Importes, LaMitadSeRedondeaLejosDelCeroATodoTamano) {
  Azar siguiente;
  int comprobados = 0;
  for (int enteros = 1; enteros <= 12; ++enteros)
    for (int d = 0; d <= 4; ++d)
      for (int k = 0; k < 300; ++k) {
        __int128 desde = 1;
        for (int i = 1; i < enteros; ++i) desde *= 10;
        const __int128 hasta = desde * 10;  // M has `enteros` integer digits
        __int128 escalaM = 1;
        for (int i = 0; i < d; ++i) escalaM *= 10;
        const __int128 rango = (hasta - (enteros == 1 ? 0 : desde)) * escalaM;
        const __int128 m = (enteros == 1 ? 0 : desde * escalaM) + __int128(siguiente() % std::uint64_t(rango));
        const __int128 mitad = m * 10 + 5;  // at d + 1 decimals
        for (const int signo : {1, -1}) {
          const __int128 esperado = signo * (m + 1), debajo = signo * m;
          // the nearest double to each decimal, as strtod reads it
          const double e = std::strtod(texto(esperado, d).c_str(), nullptr),
                       b = std::strtod(texto(debajo, d).c_str(), nullptr);
          const std::string x = texto(signo * mitad, d + 1);
          ASSERT_EQ(db::importes::redondea(db::importes::Decimal{signo * mitad, d + 1}, d), e) << x;
          ASSERT_EQ(db::importes::redondea(db::importes::Decimal{signo * (mitad - 1), d + 1}, d), b) << x;
          if (enteros + d + 1 <= 15) {
            ASSERT_EQ(db::importes::redondea(std::strtod(x.c_str(), nullptr), d), e) << x;
            const std::string casi = texto(signo * (mitad - 1), d + 1);
            ASSERT_EQ(db::importes::redondea(std::strtod(casi.c_str(), nullptr), d), b) << casi;
            const std::string doble = texto(signo * (2 * m + 1), d);
            ASSERT_EQ(db::importes::redondeaProducto(std::strtod(doble.c_str(), nullptr), 50, 100, d), e)
                << doble << " x 50 / 100";
          }
          ++comprobados;
        }
      }
  EXPECT_EQ(comprobados, 12 * 5 * 300 * 2);
}

// An amount read as a decimal is the 15 significant digits the double's text
// gives (std::to_chars, as printf writes them), with no trailing zeros, or,
// from 10^11 to 2^39, its shortest text when that has four decimals at most: at
// the ends of the range read from the double's bits (1e-8 and just under
// 1e15), across each power of ten (where the 15th digit moves), at a text
// that rounds up to the next power (9.999999999999995), at the exact halves
// a double holds on the 16th digit (100000000000000.5, written to the even
// digit), and for amounts, quotas and sums of every size and random doubles.
TEST(Importes, UnDobleSeLeeALasQuinceCifrasDeSuTexto) {
  const auto delTexto = [](double v) {
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    const std::string t(buf, r.ptr);
    const std::size_t e = t.find('e');
    std::string cifras;
    for (std::size_t i = 0; i < e; ++i)
      if (t[i] != '.' && t[i] != '-') cifras += t[i];
    int escala = 14 - std::stoi(t.substr(e + 1));
    while (escala > 0 && cifras.size() > 1 && cifras.back() == '0') cifras.pop_back(), --escala;
    if (std::fabs(v) >= 1e11 && std::fabs(v) < 549755813888.0) {
      char corto[40];
      const auto c = std::to_chars(corto, corto + sizeof corto, v, std::chars_format::fixed);
      const std::string ct(corto, c.ptr);
      const std::size_t punto = ct.find('.');
      if (punto == std::string::npos || ct.size() - punto - 1 <= 4) {
        cifras.clear();
        for (const char x : ct)
          if (x != '.' && x != '-') cifras += x;
        escala = punto == std::string::npos ? 0 : int(ct.size() - punto - 1);
        while (escala > 0 && cifras.back() == '0') cifras.pop_back(), --escala;
      }
    }
    __int128 d = 0;
    for (const char c : cifras) d = d * 10 + (c - '0');
    for (; escala < 0; ++escala) d *= 10;
    return std::pair{v < 0 ? -d : d, escala};
  };
  const auto comprueba = [&](double v) {
    const db::importes::Decimal d = db::importes::decimal(v);
    const auto [digitos, escala] = delTexto(v);
    ASSERT_TRUE(d.digitos == digitos && d.escala == escala)
        << std::setprecision(17) << v << ": " << texto(d.digitos, d.escala) << " for " << texto(digitos, escala);
  };
  std::vector<double> casos{1e-8, std::nextafter(1e-8, 0.0), std::nextafter(1e15, 0.0), 1e15, 2.675, 1.005,
                            0.1 + 0.2, 9.999999999999995, 9.9999999999999995, 999999999999999.5,
                            100000000000000.5, 100000000000001.5, 123456789012.345, 1e-7 / 3, 18.375};
  for (int e = -8; e <= 15; ++e) {
    const double p = std::pow(10.0, e);
    for (const double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300), p * 9.999999999999995}) casos.push_back(v);
  }
  std::uint64_t semilla = 0x2545f4914f6cdd1dull;
  const auto siguiente = [&] {
    semilla ^= semilla << 13, semilla ^= semilla >> 7, semilla ^= semilla << 17;
    return semilla;
  };
  for (int i = 0; i < 50000; ++i) {
    const double importe = double(std::int64_t(siguiente() % 200000000000ull) - 100000000000ll) / std::pow(10.0, double(i % 7));
    for (const double v : {importe, importe * 21 / 100, importe + 0.005, std::nextafter(importe, 1e300)}) casos.push_back(v);
    // (beyond 1e22 the digits stand with a power of ten of their own)
    const double bits = std::bit_cast<double>(siguiente());
    if (std::fabs(bits) >= 1e-30 && std::fabs(bits) < 1e22) casos.push_back(bits);
    casos.push_back(std::ldexp(double(siguiente() >> 11), -int(siguiente() % 90)));
    casos.push_back(100000000000000.0 + double(i) + 0.5);
  }
  for (const double v : casos) {
    comprueba(v);
    comprueba(-v);
  }
}

// Every amount a double holds at its decimals reads back as the decimal it
// was typed or formed as: a sweep of 1 to 12 integer digits at 0 to 4
// decimals under the limit of its decimals (2^39 at four), each as strtod
// reads its text, against its digits; a table of the edges: the error of a
// sum or a product at every size is still left out (a double one step or
// more off a decimal of up to four decimals reads at its 15 digits), halves
// on the fourth decimal round as written, and past 2^39 a double is read to
// its 15 digits. An exact sum is stored as the double that reads back as it,
// or cut toward zero to the digits that do.
TEST(Importes, CadaImporteQueCabeEnUnDobleSeLeeComoSeFormo) {
  using db::importes::Decimal;
  const auto igual = [](const Decimal& d, __int128 digitos, int escala) {
    while (escala > 0 && digitos % 10 == 0) digitos /= 10, --escala;
    return d.digitos == digitos && d.escala == escala;
  };
  EXPECT_EQ(db::importes::limiteImporte(4), 549755813888.0);
  EXPECT_EQ(db::importes::limiteImporte(2), 1e13);
  EXPECT_EQ(db::importes::limiteImporte(0), 1e15);
  Azar siguiente;
  for (int enteros = 1; enteros <= 12; ++enteros)
    for (int d = 0; d <= 4; ++d)
      for (int k = 0; k < 400; ++k) {
        __int128 hasta = 1;
        for (int i = 0; i < enteros + d; ++i) hasta *= 10;
        // under the limit of its decimals (2^39 at four)
        __int128 tope = __int128(db::importes::limiteImporte(d));
        for (int i = 0; i < d; ++i) tope *= 10;
        hasta = std::min(hasta, tope);
        const __int128 m = __int128(siguiente() % std::uint64_t(hasta));
        for (const __int128 x : {m, -m}) {
          const std::string t = texto(x, d);
          const double v = std::strtod(t.c_str(), nullptr);
          if (std::fabs(v) >= db::importes::limiteImporte(d)) continue;
          ASSERT_TRUE(igual(db::importes::decimal(v), x, d)) << t;
          ASSERT_TRUE(igual(db::importes::decimal(db::importes::valorGuardado(Decimal{x, d})), x, d)) << t;
        }
      }
  struct Caso {
    double v;
    const char* leido;
    int d;
    const char* redondeado;
  };
  const auto D = [](double v) { return db::importes::decimal(v); };
  const Caso casos[] = {
      {171908086030.1948, "171908086030.1948", 2, "171908086030.19"},
      {171908086030.1945, "171908086030.1945", 3, "171908086030.195"},
      {171908086030.1945, "171908086030.1945", 2, "171908086030.19"},
      {-171908086030.1945, "-171908086030.1945", 3, "-171908086030.195"},
      {549755813887.9999, "549755813887.9999", 2, "549755813888.00"},
      {100000000000.0001, "100000000000.0001", 4, "100000000000.0001"},
      {99999999999.9999, "99999999999.9999", 4, "99999999999.9999"},
      // the double one step above 171.908.086.030,1948 is no amount's
      {std::nextafter(171908086030.1948, 1e300), "171908086030.195", 2, "171908086030.20"},
      // a sum's error at twelve digits: 171.908.086.030,19 + 0,005
      {171908086030.19 + 0.005, "171908086030.195", 2, "171908086030.20"},
      {123456789012.34 + 0.005 + 0.0001 - 0.0001, "123456789012.345", 2, "123456789012.35"},
      // past 2^39 a double is read to its 15 digits
      {600000000000.1234, "600000000000.123", 4, "600000000000.1230"},
      {2.675, "2.675", 2, "2.68"},
      {1.001 + 0.004, "1.005", 2, "1.01"},
  };
  for (const Caso& c : casos) {
    const auto texto4 = [](const Decimal& x) { return texto(x.digitos, x.escala); };
    EXPECT_EQ(texto4(D(c.v)), c.leido) << std::setprecision(17) << c.v;
    EXPECT_EQ(texto4(db::importes::redondeado(D(c.v), c.d)), c.redondeado) << std::setprecision(17) << c.v;
  }
  // stored sums: 36.100.698.066,340908 (21 % of ...030,1948) is no double's
  // at six decimals; kept as ...066,3409, it rounds as the sum at four and
  // fewer decimals short of them
  const auto guardado = [](__int128 x, int e) { return db::importes::decimal(db::importes::valorGuardado({x, e})); };
  EXPECT_TRUE(igual(guardado(36100698066340908, 6), 361006980663409, 4));
  EXPECT_TRUE(igual(guardado(1719080860301948, 4), 1719080860301948, 4));
  EXPECT_TRUE(igual(guardado(157833962472455052, 6), 1578339624724550, 4));
  EXPECT_TRUE(igual(guardado(-157833962472455052, 6), -1578339624724550, 4));
  EXPECT_TRUE(igual(guardado(6000000000001234, 4), 600000000000123, 3));
  EXPECT_EQ(db::importes::valorGuardado({0, 4}), 0.0);
  // what the invoice accepts at its decimals
  for (const auto& [x, e, d, cabe] :
       {std::tuple{__int128(5497558138879999), 4, 4, true}, {__int128(751590297487883), 3, 4, true},
        {__int128(7515902974878831), 4, 4, false}, {__int128(-7515902974878831), 4, 4, false},
        {__int128(5497558138880001), 4, 4, false}, {__int128(1719080860301948), 4, 2, true},
        {__int128(99999999999999999), 2, 2, false}, {__int128(9999999999999), 0, 0, true}})
    EXPECT_EQ(db::importes::cabeExacto({x, e}, d), cabe) << texto(x, e) << " a " << d;
}

// Products of amounts to twelve integer digits at 0 to 4 decimals, as the
// invoices form them (a gross Q x P, its discount, its base and the quota
// of that base), agree with the integer arithmetic of their digits, where
// the double's product would have sixteen or more: 905,38 x 830.137.950,35
// is 751.590.297.487,883, 184,07 x 933.927.777,64 is 171.908.086.030,1948,
// whose base reads back at its four decimals. Each figure is checked as the
// double it is stored as, read again, up to the limit of its decimals
// (limiteImporte); past it the invoice refuses the line.
TEST(Importes, LosProductosDeImportesSonLosDeLaAritmeticaEntera) {
  using db::importes::Decimal;
  const auto D = [](double v) { return db::importes::decimal(v); };
  const auto al = [](__int128 x, int escala, int d) {  // x 10^-escala at d decimals, half away from zero
    __int128 p = 1;
    for (int i = d; i < escala; ++i) p *= 10;
    if (p == 1) return x;
    const __int128 q = x / p, r = x % p;
    return (r < 0 ? -r : r) * 2 >= p ? q + (x < 0 ? -1 : 1) : q;
  };
  EXPECT_EQ(db::importes::redondeaProducto(905.38, 830137950.35, 1, 2), 751590297487.88);
  EXPECT_EQ(db::importes::redondea(D(184.07) * D(933927777.64) - D(0), 2), 171908086030.19);
  EXPECT_EQ(db::importes::redondea(db::importes::centesimas(D(751590297487.88) * D(21)), 2), 157833962472.45);
  EXPECT_EQ(db::importes::valorGuardado(db::importes::centesimas(D(751590297487.88) * D(21))), 157833962472.4548);
  EXPECT_EQ(db::importes::redondea(D(184.07) * D(933927777.64), 4), 171908086030.1948);
  EXPECT_EQ(db::importes::redondea(D(171908086030.1948), 2), 171908086030.19);
  EXPECT_EQ(db::importes::redondea(db::importes::centesimas(D(171908086030.1948) * D(21)), 2), 36100698066.34);
  Azar siguiente;
  int comprobados = 0, refusados = 0;
  for (int enteros = 1; enteros <= 12; ++enteros)
    for (int d = 0; d <= 4; ++d)
      for (int k = 0; k < 200; ++k) {
        // a quantity of up to 4 integer digits and 0 to 2 decimals, a price
        // at d decimals, their product of `enteros` integer digits at most
        const int dq = int(siguiente() % 3), eq = 1 + int(siguiente() % std::uint64_t(std::min(4, enteros)));
        __int128 potQ = 1, potP = 1;
        for (int i = 0; i < eq + dq; ++i) potQ *= 10;
        const int ep = std::max(1, enteros - eq);
        for (int i = 0; i < ep + d; ++i) potP *= 10;
        const __int128 Q = 1 + __int128(siguiente() % std::uint64_t(potQ - 1));
        const __int128 P = 1 + __int128(siguiente() % std::uint64_t(potP - 1));
        const __int128 dto = __int128(siguiente() % 31);  // whole percent
        const double q = std::strtod(texto(Q, dq).c_str(), nullptr), p = std::strtod(texto(P, d).c_str(), nullptr);
        const auto doble = [&](__int128 x) { return std::strtod(texto(x, d).c_str(), nullptr); };
        const std::string donde = texto(Q, dq) + " x " + texto(P, d) + " less " + texto(dto, 0) + " %";
        // gross, discount and base at d decimals; 21 % of the base at d
        const __int128 bruto = Q * P;  // scale dq + d
        const __int128 descuento = al(bruto * dto, dq + d + 2, d);
        const __int128 base = al(bruto - descuento * [&] {
          __int128 x = 1;
          for (int i = 0; i < dq; ++i) x *= 10;
          return x;
        }(), dq + d, d);
        const __int128 cuota = al(base * 21, d + 2, d);
        ASSERT_EQ(db::importes::redondeaProducto(q, p, 1, d), doble(al(bruto, dq + d, d))) << donde;
        const Decimal exacto = D(q) * D(p);
        const double dtoCalculado = db::importes::redondea(db::importes::centesimas(exacto * D(double(dto))), d);
        ASSERT_EQ(dtoCalculado, doble(descuento)) << donde;
        ++comprobados;
        // Past the limit of its decimals (2^39 at four) a figure of sixteen
        // digits has no double of its own: the invoice refuses it (its tests
        // type one).
        if (!db::importes::cabeExacto({al(bruto, dq + d, d), d}, d) || !db::importes::cabeExacto({base, d}, d)) {
          ASSERT_GE(std::max(std::fabs(doble(al(bruto, dq + d, d))), std::fabs(doble(base))),
                    db::importes::limiteImporte(d))
              << donde;
          ++refusados;
          continue;
        }
        const double baseCalculada = db::importes::redondea(exacto - D(dtoCalculado), d);
        ASSERT_EQ(baseCalculada, doble(base)) << donde;
        ASSERT_EQ(db::importes::redondea(db::importes::centesimas(D(baseCalculada) * D(21)), d), doble(cuota))
            << donde;
      }
  EXPECT_EQ(comprobados, 12 * 5 * 200);
  EXPECT_GT(refusados, 0);  // the sweep reaches past 2^39 at four decimals
}

// Quotas and totals of nine figures: 21 % of 97.410.398,50 is
// 20.456.183,685, 20.456.183,69; 10 % of 765.812.908,65 is 76.581.290,865,
// 76.581.290,87. The largest amount the program holds keeps its cents.
TEST(Importes, CuotasDeNueveCifras) {
  EXPECT_EQ(db::importes::redondeaProducto(97410398.50, 21, 100, 2), 20456183.69);
  EXPECT_EQ(db::importes::redondea(97410398.50 * 21 / 100, 2), 20456183.69);
  EXPECT_EQ(db::importes::redondea(97410398.50 * (21.0 / 100), 2), 20456183.69);
  EXPECT_EQ(db::importes::redondea(97410398.50 + 20456183.69, 2), 117866582.19);
  EXPECT_EQ(db::importes::redondeaProducto(765812908.65, 10, 100, 2), 76581290.87);
  EXPECT_EQ(db::importes::redondea(765812908.65 * (10.0 / 100), 2), 76581290.87);
  EXPECT_EQ(db::importes::redondea(765812908.65 + 76581290.87, 2), 842394199.52);
  EXPECT_EQ(db::importes::redondea(999999999999.995, 2), 1000000000000.00);
  EXPECT_EQ(db::importes::redondea(999999999999.994, 2), 999999999999.99);
  EXPECT_EQ(db::importes::redondeaProducto(999999999999.99, 21, 100, 2), 210000000000.00);  // 209.999.999.999,9979
  EXPECT_EQ(db::importes::centimos(117866582.19), 11786658219LL);
  EXPECT_EQ(db::importes::centimos(-2.675), -268LL);
  // a sum's own error does not decide the half: 1,001 + 0,004 is 1,005
  EXPECT_EQ(db::importes::redondea(1.001 + 0.004, 2), 1.01);
  for (const int n : {0, 1, 2, 3, 4, 5, 6})
    EXPECT_EQ(db::importes::redondea(1.0 / 3, n), std::round(std::pow(10.0, n) / 3) / std::pow(10.0, n)) << n;
}

// The cents of an amount are those of its rounding to cents, for whole cents
// carrying a double's error, halves and values just off them, on both sides
// of 10^7 and of zero.
TEST(Importes, LosCentimosSonLosDelRedondeo) {
  std::vector<double> casos = {0.1 + 0.2,    1.001 + 0.004, 2.675,       -2.675,       1.005,     0.005,
                               -0.005,       0.0049999999,  1e-9,        -1e-9,        9999999.99, 9999999.995,
                               9999999.9949, 10000000.005,  10000000.004, 12345678.905, -9999999.995};
  for (int k = -3000; k <= 3000; ++k) {
    casos.push_back(k / 1000.0);
    casos.push_back(k / 100.0 * 1.21);
    casos.push_back(9999000 + k / 1000.0);
  }
  for (const double v : casos)
    EXPECT_EQ(db::importes::centimos(v), std::llround(db::importes::redondea(v, 2) * 100)) << std::setprecision(17) << v;
}

// The rounding a statement does is the program's, on both engines: each
// amount of a table of hard halves (and of values one step off a half, where
// a nudge of the double would round the wrong way) and of a sweep of halves
// of 1 to 12 integer digits at 0 to 4 decimals, stored in a column and
// bound, rounded in the statement by db::importes::redondeoSql gives exactly
// redondea's double; a product the statement forms is rounded from its
// decimal value; a null stays null.
TEST(Importes, LaSentenciaRedondeaComoElPrograma) {
  struct Caso {
    double v;
    int d;
  };
  std::vector<Caso> casos = {{1.005, 2},          {2.675, 2},         {1.115, 2},          {0.125, 2},
                             {10.0005, 3},        {1234567.125, 2},   {117866582.185, 2},  {20456183.685, 2},
                             {76581290.865, 2},   {999999999999.985, 2}, {0.285, 2},       {2.5, 0},
                             {0.5, 0},            {1.0049999999999999, 2}, {1.001 + 0.004, 2}, {14.5 * 0.15, 2},
                             {1234567890.12345, 4}, {0.0000005, 6},   {99999999999.4999, 0},
                             // one step under a half: stays under
                             {2.67499999999999, 2}, {2.4999999, 0},  {0.004999999, 2},    {20456183.684, 2},
                             {1.0049999, 2},      {0.0, 2},           {7.0, 0},
                             // sixteen digits under 2^39, as the double reads them back
                             {171908086030.1948, 2}, {171908086030.1945, 3}, {549755813887.9995, 3},
                             {157833962472.4548, 2}, {600000000000.1235, 3}};
  for (std::size_t i = 0, n = casos.size(); i < n; ++i) casos.push_back({-casos[i].v, casos[i].d});
  std::uint64_t semilla = 0x2545f4914f6cdd1dull;
  const auto siguiente = [&] {
    semilla ^= semilla << 13, semilla ^= semilla >> 7, semilla ^= semilla << 17;
    return semilla;
  };
  for (int enteros = 1; enteros <= 12; ++enteros)
    for (int d = 0; d <= 4 && enteros + d + 1 <= 15; ++d)
      for (int k = 0; k < 160; ++k) {
        __int128 desde = 1, escalaM = 1;
        for (int i = 1; i < enteros; ++i) desde *= 10;
        for (int i = 0; i < d; ++i) escalaM *= 10;
        const __int128 rango = (desde * 10 - (enteros == 1 ? 0 : desde)) * escalaM;
        const __int128 m = (enteros == 1 ? 0 : desde * escalaM) + __int128(siguiente() % std::uint64_t(rango));
        for (const __int128 x : {m * 10 + 5, m * 10 + 4, -(m * 10 + 5), -(m * 10 + 4)})
          casos.push_back({std::strtod(texto(x, d + 1).c_str(), nullptr), d});
      }

  TestServer server;
  server.createCatalog("TnEmp8");
  db::Connection c;
  c.open(server.connectionString("TnEmp8"));
  c.execute("CREATE TABLE Mitades (Id INT, Imp FLOAT, Nd INT)");
  c.begin();
  {
    auto lote = c.prepare("INSERT INTO Mitades (Id, Imp, Nd) VALUES (?, ?, ?)");
    for (std::size_t i = 0; i < casos.size(); ++i) lote.run({int(i), casos[i].v, casos[i].d});
  }
  c.commit();
  // a column, written into the statement, and a subquery, which the server
  // rounds in a call of its own (REDONDEA)
  ASSERT_TRUE(db::importes::redondeoSql("(SELECT Imp)", 2).contains("REDONDEA"));
  for (const QString arg : {"Imp", "(SELECT Imp)"}) {
    int vistos = 0;
    for (int d = 0; d <= 6; ++d) {
      auto rs = c.query(
          "SELECT Id, " + db::importes::redondeoSql(arg, d) + " AS r FROM Mitades WHERE Nd = ? ORDER BY Id", {d});
      for (; !rs->eof(); rs->moveNext(), ++vistos) {
        const Caso& k = casos[std::size_t(rs->value("Id").toInt())];
        ASSERT_EQ(rs->value("r").toDouble(), db::importes::redondea(k.v, d))
            << std::setprecision(17) << k.v << " a " << d << " de " << arg.toStdString();
      }
    }
    EXPECT_EQ(vistos, int(casos.size()));
  }
  // bound, and as a product the statement forms (the quota of 97.410.398,50
  // at 21 %)
  for (const Caso& k : {casos[0], casos[1], casos[5], casos[19], casos[20]})
    EXPECT_EQ(c.query("SELECT " + db::importes::redondeoSql("?", k.d), {k.v})->value(0).toDouble(),
              db::importes::redondea(k.v, k.d))
        << k.v;
  EXPECT_EQ(c.query("SELECT " + db::importes::redondeoSql("? * 21 / 100", 2), {97410398.50})->value(0).toDouble(),
            20456183.69);
  EXPECT_TRUE(c.query("SELECT " + db::importes::redondeoSql("NULL + ?", 2), {1.0})->value(0).isNull());
  EXPECT_TRUE(c.query("SELECT " + db::importes::redondeoSql("(SELECT NULL + ?)", 2), {1.0})->value(0).isNull());
  // a rounding within a rounding: a net base less its rounded discount, and
  // its quota
  const QString cuota =
      db::importes::redondeoSql("(? - " + db::importes::redondeoSql("? * 5 / 100", 2) + ") * 21 / 100", 2);
  EXPECT_EQ(c.query("SELECT " + cuota, {20.5, 20.5})->value(0).toDouble(),
            db::importes::redondea((20.5 - db::importes::redondea(20.5 * 5 / 100, 2)) * 21 / 100, 2));
  // the engine's own ROUND of a number is the same rounding (the embedded
  // engine's built-in one rounds these halves of twelve and ten integer
  // digits down)
  EXPECT_EQ(c.query("SELECT ROUND(?, 2)", {738240305941.245})->value(0).toDouble(), 738240305941.25);
  EXPECT_EQ(c.query("SELECT ROUND(?, 4)", {8633039837.81255})->value(0).toDouble(), 8633039837.8126);
  EXPECT_EQ(c.query("SELECT ROUND(?, 2)", {2.67499999999999})->value(0).toDouble(), 2.67);
}

TEST(Importes, RedondeaComoSeEscribio) {
  for (const auto& [v, r] : {std::pair{2.375, 2.38}, {2.3749999, 2.37}, {2.675, 2.68}, {-2.375, -2.38}, {0.005, 0.01},
                             {-0.004, 0.0}})
    EXPECT_EQ(db::importes::redondea(v, 2), r) << v;
}

}  // namespace

// A write whose money is already at its cents keeps the caller's list as it
// is (nothing copied); one that is not gets the rounded value, -0 made 0.
TEST(Importes, ElDineroYaRedondeadoNoCopiaLosValores) {
  const QString sql = QStringLiteral("INSERT INTO Caja (Caj_cod, Caj_debe) VALUES (?, ?)");
  struct Caso {
    double dado, guardado;
    bool copia;
  } casos[] = {{12.34, 12.34, false}, {-7.0, -7.0, false}, {12.345, 12.35, true}, {-0.0, 0.0, true}};
  for (const Caso& k : casos) {
    const db::Params dados{1, k.dado};
    db::Params p = dados;
    db::importes::redondeaEscritura(sql, p);
    EXPECT_EQ(p.constData() != dados.constData(), k.copia) << k.dado;
    EXPECT_EQ(p[1].typeId(), QMetaType::Double);
    EXPECT_EQ(std::bit_cast<quint64>(p[1].toDouble()), std::bit_cast<quint64>(k.guardado)) << k.dado;
  }
}
