// The update that makes the case-file notes one row per case file: rows
// given twice in an existing company database are joined, both texts kept,
// then a second row for one case file is refused.

#include "startup/ActualizaBD.h"
#include "support/EmpresaActualizable.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

namespace {

TEST(ActualizaNotas, NotesGivenTwiceAreJoinedAndTheCaseFileBecomesUnique) {
  testing_support::EmpresaActualizable e;
  db::Connection& c = *e.empresa;
  // As a database made before: the case file indexed but not unique, and given twice.
  c.execute("DROP INDEX IX_Notas_Exp_num");
  c.execute("CREATE INDEX IX_Notas_Exp_num ON Notas (Exp_num)");
  for (const auto& [exp, texto] : std::initializer_list<std::pair<int, const char*>>{
           {100, "LLAMAR"}, {100, "ENTREGADA"}, {101, "UNA"}, {102, "IGUAL"}, {102, "IGUAL"}})
    c.execute("INSERT INTO Notas (Exp_num, Not_tex) VALUES (?, ?)", {exp, texto});
  e.Version("V0000009");

  testing_support::ScriptedMessages msgs;
  ComunF::ActualizaBaseDatos(9, false);
  EXPECT_EQ(msgs.asked().size(), 0u);
  QStringList filas;
  for (auto rs = c.query("SELECT Exp_num, Not_tex FROM Notas ORDER BY Exp_num"); !rs->eof(); rs->moveNext())
    filas << rs->value(0).toString() + "=" + rs->value(1).toString();
  EXPECT_EQ(filas, QStringList({"100=ENTREGADA LLAMAR", "101=UNA", "102=IGUAL"}));
  EXPECT_THROW(c.execute("INSERT INTO Notas (Exp_num, Not_tex) VALUES (101, 'OTRA')"), db::Error);
}

}  // namespace
