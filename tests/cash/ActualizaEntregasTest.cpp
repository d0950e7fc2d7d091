// The update that makes the payment number unique: numbers given twice in an
// existing company database are renumbered after the highest, then a second
// payment under a taken number is refused.

#include "db/Database.h"
#include "foundation/Estado.h"
#include "startup/ActualizaBD.h"
#include "startup/CreaBDemp.h"
#include "support/ScriptedMessages.h"
#include "support/EmpresaActualizable.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace {

using testing_support::sourceDir;

TEST(ActualizaEntregas, RepeatedNumbersAreRenumberedAndTheNumberBecomesUnique) {
  testing_support::EmpresaActualizable e;
  db::Connection& c = *e.empresa;
  // As a database made before: the number indexed but not unique, and given twice.
  c.execute("DROP INDEX IX_Entregas_Ent_Lin");
  c.execute("CREATE INDEX IX_Entregas_Ent_Lin ON Entregas (Ent_Lin)");
  const int filas[][2] = {{10, 1}, {11, 1}, {12, 1}, {10, 2}, {10, 3}, {11, 3}};
  for (const auto& f : filas)
    c.execute("INSERT INTO Entregas (Ent_Cli, Ent_Lin, Ent_Importe) VALUES (?, ?, ?)", {f[0], f[1], f[0] * 10 + f[1]});
  e.Version("V0000004");

  testing_support::ScriptedMessages msgs;
  ComunF::ActualizaBaseDatos(9, false);
  EXPECT_EQ(msgs.asked().size(), 0u);
  std::set<int> numeros;
  auto rs = c.query("SELECT Ent_Cli, Ent_Lin, Ent_Importe FROM Entregas ORDER BY Ent_Lin");
  for (; !rs->eof(); rs->moveNext()) numeros.insert(rs->value(1).toInt());
  EXPECT_EQ(numeros, (std::set<int>{1, 2, 3, 4, 5, 6}));
  // The lowest client keeps its number; the others follow the highest, in order.
  auto importe = [&](int lin) { return c.query("SELECT Ent_Importe FROM Entregas WHERE Ent_Lin = ?", {lin})->value(0).toInt(); };
  EXPECT_EQ(importe(1), 101);
  EXPECT_EQ(importe(4), 111);
  EXPECT_EQ(importe(5), 121);
  EXPECT_EQ(importe(6), 113);
  EXPECT_THROW(c.execute("INSERT INTO Entregas (Ent_Cli, Ent_Lin) VALUES (99, 1)"), db::Error);
}

}  // namespace
