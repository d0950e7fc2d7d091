// The update that makes the case-file notes one row per case file: rows
// given more than once in an existing company database are joined, every
// text kept in the order the rows were written, then a second row for one
// case file is refused.

#include "startup/ActBD.h"
#include "startup/ActualizaBD.h"
#include "startup/ClsActualiza.h"
#include "support/EmpresaActualizable.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

namespace {

TEST(ActualizaNotas, NotesGivenMoreThanOnceAreJoinedInTheirOrderAndTheCaseFileBecomesUnique) {
  testing_support::EmpresaActualizable e;
  db::Connection& c = *e.empresa;
  MMain::ConexionEmpresa = e.server.connectionString("TnEmp9");
  const ClsActualiza::Paso previo = ClsActualiza::EstablecePaso(&ActBD::ActualizarVersion);
  // As a database made before: the case file indexed but not unique, and given
  // three times (the middle text neither the first nor the last in the
  // alphabet), twice with one text, once.
  c.execute("DROP INDEX IX_Notas_Exp_num");
  c.execute("CREATE INDEX IX_Notas_Exp_num ON Notas (Exp_num)");
  for (const auto& [exp, texto] : std::initializer_list<std::pair<int, const char*>>{
           {200, "BORRADA"}, {100, "LLAMAR"}, {101, "UNA"}, {100, "ZONA AZUL"}, {102, "IGUAL"}, {100, "ENTREGADA"},
           {102, "IGUAL"}, {103, "PRIMERA"}, {103, "SEGUNDA"}})
    c.execute("INSERT INTO Notas (Exp_num, Not_tex) VALUES (?, ?)", {exp, texto});
  // The first row deleted and its place freed: the row written last goes
  // there, before the others in the table's physical order.
  c.execute("DELETE FROM Notas WHERE Exp_num = 200");
  c.execute(c.engine() == db::Engine::PostgreSQL ? "VACUUM Notas" : "VACUUM");
  c.execute("INSERT INTO Notas (Exp_num, Not_tex) VALUES (103, 'TERCERA')");
  e.Version("V0000009");

  testing_support::ScriptedMessages msgs;
  ComunF::ActualizaBaseDatos(9, false);
  ClsActualiza::EstablecePaso(previo);
  MMain::ConexionEmpresa.clear();
  EXPECT_EQ(msgs.asked().size(), 0u);
  QStringList filas;
  for (auto rs = c.query("SELECT Exp_num, Not_tex FROM Notas ORDER BY Exp_num"); !rs->eof(); rs->moveNext())
    filas << rs->value(0).toString() + "=" + rs->value(1).toString();
  EXPECT_EQ(filas,
            QStringList({"100=LLAMAR ZONA AZUL ENTREGADA", "101=UNA", "102=IGUAL", "103=PRIMERA SEGUNDA TERCERA"}));
  EXPECT_THROW(c.execute("INSERT INTO Notas (Exp_num, Not_tex) VALUES (101, 'OTRA')"), db::Error);
}

}  // namespace
