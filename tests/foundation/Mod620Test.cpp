// The name split of the tax forms and the electronic invoice.

#include "foundation/Mod620.h"

#include <gtest/gtest.h>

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

}  // namespace
