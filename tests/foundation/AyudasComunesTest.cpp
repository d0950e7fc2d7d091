#include "foundation/AyudasComunes.h"
#include "support/ScriptedMessages.h"

#include <QStringListModel>
#include <gtest/gtest.h>

namespace {
QStringList lineas(const TorRCom::Vector& v) {
  QStringList r;
  EXPECT_TRUE(v.has_value());
  if (!v) return r;
  EXPECT_TRUE((*v)[0].isNull());  // first line at index 1
  for (size_t i = 1; i < v->size(); ++i) r << (*v)[i].toString();
  return r;
}
}  // namespace

TEST(AyudasComunes, MascaraNumero) {
  EXPECT_EQ(ComunF::MascaraNumero(4, 2), "#,##0.00");
  EXPECT_EQ(ComunF::MascaraNumero(7, 3), "#,###,##0.000");
  EXPECT_EQ(ComunF::MascaraNumero(1, 0), "0.");
  EXPECT_EQ(ComunF::MascaraNumero(3, 0), "##0.");
  EXPECT_EQ(ComunF::MascaraNumero(0, 1), "0.0");
}

TEST(AyudasComunes, PartirTexto) {
  EXPECT_EQ(lineas(ComunF::PartirTexto("ABC DEF GHI", 5)), (QStringList{"ABC ", "DEF ", "GHI"}));
  EXPECT_EQ(lineas(ComunF::PartirTexto("uno\r\ndos", 10)), (QStringList{"uno", "dos"}));
  EXPECT_EQ(lineas(ComunF::PartirTexto("", 10)), QStringList{""});
  EXPECT_EQ(lineas(ComunF::PartirTexto("ABCDEFGH", 3)), (QStringList{"ABC", "DEF", "GH"}));
  // A line break beyond the width: cut at the blank first; the break then
  // ends an empty line.
  EXPECT_EQ(lineas(ComunF::PartirTexto("AB CDEF\r\nX", 4)), (QStringList{"AB ", "CDEF", "", "X"}));
  // A carriage return alone keeps the next character.
  EXPECT_EQ(lineas(ComunF::PartirTexto("ab\rcd", 10)), (QStringList{"ab", "cd"}));
}

TEST(AyudasComunes, PartirTextoSinSalidaAvisaYFalla) {
  testing_support::ScriptedMessages script;
  script.button(seam::Ok);
  try {
    ComunF::PartirTexto("ABC", 0);
    FAIL() << "no overflow";
  } catch (const TorRCom::Error& e) {
    EXPECT_EQ(e.number(), 6);
  }
  ASSERT_EQ(script.asked().size(), 1u);
  EXPECT_EQ(script.asked()[0].text, "en parseo con bucle sin salida ABC");
  EXPECT_EQ(script.asked()[0].style, 64);
}

TEST(AyudasComunes, ApostrofesVectorYColores) {
  EXPECT_EQ(ComunF::QuitaApostrofes("DON'T"), "DON T");
  EXPECT_TRUE(ComunF::FuncionVacia().isEmpty());
  EXPECT_TRUE(ComunF::VectorVacio(nullptr));
  QStringListModel m;
  EXPECT_TRUE(ComunF::VectorVacio(&m));
  m.setStringList({"a"});
  EXPECT_FALSE(ComunF::VectorVacio(&m));

  double r, g, b, dr, dg, db;
  Mutilidades::ColoresAplicacion("Z", r, g, b, dr, dg, db);
  EXPECT_EQ(QList<double>({r, g, b, dr, dg, db}), QList<double>({156, 201, 187, 0.3, 0.16, 0.21}));
  Mutilidades::ColoresAplicacion("M", r, g, b, dr, dg, db);
  EXPECT_EQ(QList<double>({r, g, b, dr, dg, db}), QList<double>({185, 216, 253, 0.231, 0.13, 0.0078}));
}
