// The name split of the tax forms and the electronic invoice.

#include "foundation/Mod620.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Caso {
  const char *nombre, *nif, *ape1, *ape2, *nom;
};

TEST(Mod620, SeparaNombre) {
  const Caso casos[] = {
      {"GARCIA LOPEZ, JUAN", "12345678Z", "GARCIA", "LOPEZ", "JUAN"},
      {"GARCIA LOPEZ JUAN JOSE", "12345678Z", "GARCIA", "LOPEZ", "JUAN JOSE"},
      {"  GARCIA LOPEZ JUAN  ", "x1234567L", "GARCIA", "LOPEZ", "JUAN"},
      {"SMITH, JOHN", "X1234567L", "SMITH", "", "JOHN"},
      {"PEREZ", "12345678Z", "PEREZ", "", ""},
      {"PEREZ GIL", "", "PEREZ", "GIL", ""},
      {"TALLERES S.L.", "B12345678", "TALLERES S L ", "", ""},
      {"SMITH JOHN", "K1234567L", "SMITH JOHN", "", ""},
      {"J.R. PEREZ, ANA", "Y1234567L", "J R ", "PEREZ", "ANA"},
  };
  for (const Caso& c : casos) {
    QString nombre = QString::fromUtf8(c.nombre), a1, a2, n;
    Mod620::SeparaNombre(nombre, QString::fromUtf8(c.nif), a1, a2, n);
    EXPECT_EQ(a1.toStdString(), c.ape1) << c.nombre;
    EXPECT_EQ(a2.toStdString(), c.ape2) << c.nombre;
    EXPECT_EQ(n.toStdString(), c.nom) << c.nombre;
    EXPECT_EQ(nombre, QString::fromUtf8(c.nombre).trimmed());
  }
}

// A number at 15 significant digits is what its text of 15 digits reads
// back as, ties of the 16th digit away from zero, for numbers of every size.
TEST(Mod620, Redondea15ComoSuTextoDeQuinceCifras) {
  auto comoTexto = [](double v) { return QString::number(v, 'g', 15).toDouble(); };
  std::vector<double> valores = {0.0, -0.0, 0.1 + 0.2, 1.0 / 3, 20000.5, 5000.25, 2.675, 1e20, 1e-5, 0.0001,
                                 123456789012345.6, 1234567890123456.0, 1.0000000000000002, 0.30000000000000004,
                                 5e-324, 1.7976931348623157e308, -7.45, 100000.0, 0.125, 9.999999999999999e22};
  std::uint64_t x = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < 20000; ++i) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    valores.push_back(double(std::int64_t(x % 100000000)) / 100);  // amounts with cents
    valores.push_back(double(std::int64_t(x % 1000000)) / 7);
    double d;
    std::memcpy(&d, &x, sizeof d);
    if (std::isfinite(d)) valores.push_back(d);
  }
  for (const double v : valores) {
    EXPECT_EQ(Mod620::Redondea15(v), comoTexto(v)) << QString::number(v, 'g', 17).toStdString();
  }
}

}  // namespace
