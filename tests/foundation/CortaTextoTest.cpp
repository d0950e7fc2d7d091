// Cutting a text to a column's size in whole characters.
#include "foundation/TorRCom.h"

#include <gtest/gtest.h>

namespace {

TEST(CortaTexto, CortaEnCaracteresEnteros) {
  const QString g = QString::fromUcs4(U"\U0001D11E");  // two UTF-16 units
  const QString alto = QString(QChar(0xD834));         // half a character, as a bad cut leaves it
  const struct {
    QString texto;
    qsizetype n;
    QString corte;
    qsizetype largo;
  } casos[] = {
      {"ABC", 2, "AB", 3},
      {"AB" + g, 3, "AB" + g, 3},
      {"AB" + g, 4, "AB" + g, 3},  // as many units as the cut: whole
      {"AB" + g + "C", 3, "AB" + g, 4},
      {g + g, 1, g, 2},
      {"AB", 5, "AB", 2},
      {"AB", -1, "AB", 2},
      {"AB", 0, "", 2},
      {"A" + alto, 2, "A" + alto, 2},
      {QString::fromUtf8("ÑÁ"), 1, QString::fromUtf8("Ñ"), 2},
      // The registration file's staircase and floor, 5 characters: a
      // vehicle emoji (two units) counts as one and is never parted.
      {QString::fromUtf8("B🚗DCHA"), 5, QString::fromUtf8("B🚗DCH"), 6},
      {QString::fromUtf8("1🚗🚗🚗🚗"), 5, QString::fromUtf8("1🚗🚗🚗🚗"), 5},
      {QString::fromUtf8("IZQ🚗🚗X"), 5, QString::fromUtf8("IZQ🚗🚗"), 6},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(TorRCom::CortaTexto(c.texto, c.n), c.corte) << c.texto.toStdString() << " " << c.n;
    EXPECT_EQ(TorRCom::LargoTexto(c.texto), c.largo) << c.texto.toStdString();
  }
  EXPECT_EQ(TorRCom::TextoNoNuloCorto(QVariant("AB" + g + "C"), 3), "AB" + g);
}

}  // namespace
