#include "db/Database.h"
#include "foundation/ModSQLTexto.h"
#include "db/Importes.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

struct Lista {
  QStringList entries;
  int ListCount() const { return int(entries.size()); }
  QString List(int i) const { return entries.at(i); }
};

TEST(ModSQLTexto, BuscaEnLista) {
  const QStringList codes = {"01 Madrid", "b Barcelona", "03 valencia"};
  struct Case { QStringList list; QString text; int width; bool minusOne; int expected; };
  for (const Case& c : {Case{{}, "x", 2, false, -1}, Case{{}, "x", 99, true, -1},
                        Case{codes, "B ", 2, false, 1},           // first two characters, trimmed, any case
                        Case{codes, "03 VALENCIA", 99, false, 2},  // whole text, any case
                        Case{codes, "03", 99, false, 0},           // not whole: first entry
                        Case{codes, "03", 99, true, -1},
                        Case{codes, "zz", 0, true, 0}}) {         // width 0: the first entry matches
    EXPECT_EQ(ModSQL::BuscaEnLista(c.list, c.text, c.width, c.minusOne), c.expected) << c.text.toStdString();
    EXPECT_EQ(ModSQL::BuscaEnLista(Lista{c.list}, c.text, c.width, c.minusOne), c.expected);
  }
}

TEST(ModSQLTexto, TextosAuxiliares) {
  EXPECT_EQ(ModSQL::SoloAlfanumericos(QString::fromUtf8("pc-Oficina 2 Ñandú")), "PCOFICINA2AND");
  EXPECT_EQ(ModSQL::Reemplaza("1.234,5", ".", " "), "1 234,5");
  EXPECT_EQ(ModSQL::Reemplaza("1.234,5", ",", ""), "1.2345");
  EXPECT_EQ(ModSQL::Reemplaza("a b c", " ", "_x"), "a_b_c");
  EXPECT_EQ(ModSQL::QuitaSufijo("informe.rpt", ".rpt"), "informe");
  EXPECT_EQ(ModSQL::QuitaSufijo("informe.RPT", ".rpt"), "informe.RPT");
  EXPECT_EQ(ModSQL::QuitaSufijo(".rpt", ".rpt"), ".rpt");
}

TEST(ModSQLTexto, NumeroYApostrofes) {
  QVariant nulo;
  EXPECT_EQ(ModSQL::NumeroSql(nulo, ",").toString(), "0");
  EXPECT_EQ(nulo, QVariant(0));
  QVariant texto = QString("12,50");
  EXPECT_EQ(ModSQL::NumeroSql(texto, ","), QVariant(QString("12.50")));
  QVariant siete = 7;
  EXPECT_EQ(ModSQL::NumeroSql(siete, ","), QVariant(7));
  QVariant decimal = -7.25;
  EXPECT_EQ(ModSQL::NumeroSql(decimal, ",").toString(), "-7.25");
  // A text that is not a number cannot change the statement.
  QVariant malo = QString("1,5); DELETE FROM x; --");
  EXPECT_EQ(ModSQL::NumeroSql(malo, ",").toString(), "'1.5); DELETE FROM x; --'");

  QVariant nombre = QString("  O'Brien  ");
  EXPECT_EQ(ModSQL::ApostrofesSql(nombre), "O Brien");
  EXPECT_EQ(nombre.toString(), "O Brien");
}

TEST(ModSQLTexto, Formatos) {
  EXPECT_EQ(ModSQL::FechaNulaSql("f"), " CASE WHEN Year(f) <= 1900 THEN Null ELSE f END ");
  EXPECT_EQ(ModSQL::RedondeoSql("x", 2), "(" + db::importes::redondeoSql("Isnull(x,0)", 2) + ") ");
  EXPECT_EQ(ModSQL::RedondeoSql("x", 0), "(" + db::importes::redondeoSql("Isnull(x,0)", 0) + ") ");
  struct Case { int type; const char* format; };
  for (const Case& c : {Case{2, "###,##0"}, Case{3, "###,##0"}, Case{7, "dd/mm/yyyy"}, Case{135, "dd/mm/yyyy"},
                        Case{202, ""}, Case{11, ""}, Case{18, "##0"}, Case{17, "###,##0.00"}, Case{5, "###,##0.00"}})
    EXPECT_EQ(ModSQL::FormatoPorTipo(c.type), c.format) << c.type;
}

TEST(ModSQLTexto, AnadeCampoSql) {
  QString values, columns;
  ModSQL::AnadeCampoSql("Cli_Imp", "N", QVariant(), false, values, columns);
  EXPECT_EQ(values, "Cli_Imp = 0,");
  EXPECT_EQ(columns, "");

  values.clear();
  ModSQL::AnadeCampoSql("Cli_Fec", "D", QString(), false, values, columns);
  ModSQL::AnadeCampoSql("Cli_Alt", "D", QString("05/03/2021"), false, values, columns);
  ModSQL::AnadeCampoSql("Cli_Nom", "C", QString("O'Brien"), false, values, columns);
  ModSQL::AnadeCampoSql("Cli_Imp", "N", QString("12,5"), false, values, columns);
  ModSQL::AnadeCampoSql("Cli_X", "Z", 1, false, values, columns);
  EXPECT_EQ(values, "Cli_Fec = " + db::dateLiteral(QDate(1900, 1, 1)) + ",Cli_Alt = " + db::dateLiteral(QDate(2021, 3, 5)) +
                        ",Cli_Nom = 'O''Brien',Cli_Imp = 12.5,Cli_X = ");

  values.clear();
  ModSQL::AnadeCampoSql("Cli_Nom", "C", QVariant(), true, values, columns);
  ModSQL::AnadeCampoSql("Cli_Imp", "N", 3.5, true, values, columns);
  EXPECT_EQ(columns, "Cli_Nom,Cli_Imp,");
  EXPECT_EQ(values, "'',3.5,");
  EXPECT_THROW(ModSQL::AnadeCampoSql("f", "D", QString("no es fecha"), true, values, columns), std::runtime_error);
}

// The engine-side expressions give the same results on every engine.
TEST(ModSQLTexto, ExpresionesEnElMotor) {
  testing_support::TestServer server;
  server.createCatalog("TnEmp1");
  db::Connection c(server.connectionString("TnEmp1"));
  c.execute("CREATE TABLE Pruebas (Id INT, Imp FLOAT, Ent INT, Fec DATETIME)");

  struct Case { int id; QVariant value; int decimals; double expected; };
  const std::vector<Case> cases = {{1, 2.675, 2, 2.68}, {2, 1.005, 2, 1.01}, {3, -2.5, 0, -3}, {4, 2.5, 0, 3},
                                   {5, -1.235, 2, -1.24}, {6, QVariant(), 2, 0}, {7, 0.0, 2, 0},
                                   // a half held just under itself at eight, nine and twelve integer digits
                                   {-1, 20456183.685, 2, 20456183.69}, {-2, -76581290.865, 2, -76581290.87},
                                   {-3, 999999999999.985, 2, 999999999999.99}, {-4, 20456183.684, 2, 20456183.68},
                                   {-5, 99999999999.4999, 0, 99999999999}, {-6, 1234567890.12345, 4, 1234567890.1235}};
  for (const Case& k : cases) c.execute("INSERT INTO Pruebas (Id, Imp) VALUES (?, ?)", {k.id, k.value});
  for (const Case& k : cases) {
    auto rs = c.query("SELECT " + ModSQL::RedondeoSql("Imp", k.decimals) + " AS r FROM Pruebas WHERE Id = " +
                      QString::number(k.id));
    ASSERT_FALSE(rs->eof());
    EXPECT_NEAR(rs->value("r").toDouble(), k.expected, 1e-9) << k.id;
  }
  // Whole-number columns are not cut by integer division.
  c.execute("INSERT INTO Pruebas (Id, Ent, Fec) VALUES (8, -7, ?)", {QDateTime(QDate(2021, 3, 5), QTime(0, 0))});
  auto ent = c.query("SELECT " + ModSQL::RedondeoSql("Ent", 2) + " AS r, " + ModSQL::RedondeoSql("Ent / 2.0", 0) +
                     " AS h FROM Pruebas WHERE Id = 8");
  EXPECT_DOUBLE_EQ(ent->value("r").toDouble(), -7);
  EXPECT_DOUBLE_EQ(ent->value("h").toDouble(), -4);

  c.execute("INSERT INTO Pruebas (Id, Fec) VALUES (9, ?), (10, ?)",
            {QDateTime(QDate(2021, 12, 25), QTime(10, 30)), QDateTime(QDate(1900, 1, 1), QTime(0, 0))});
  auto fechas = c.query("SELECT Id, " + ModSQL::FechaTextoSql("Fec") + " AS t, " + ModSQL::FechaNulaSql("Fec") +
                        " AS n FROM Pruebas WHERE Id >= 8 ORDER BY Id");
  ASSERT_EQ(fechas->recordCount(), 3);
  EXPECT_EQ(fechas->value("t").toString(), "05/03/2021");
  EXPECT_FALSE(fechas->value("n").isNull());
  fechas->moveNext();
  EXPECT_EQ(fechas->value("t").toString(), "25/12/2021");
  fechas->moveNext();
  EXPECT_EQ(fechas->value("t").toString(), "01/01/1900");
  EXPECT_TRUE(fechas->value("n").isNull());

  // The pieces of AnadeCampoSql make a statement that runs.
  QString values, columns;
  ModSQL::AnadeCampoSql("Id", "N", 11, true, values, columns);
  ModSQL::AnadeCampoSql("Imp", "N", QString("1234,56"), true, values, columns);
  ModSQL::AnadeCampoSql("Fec", "D", QString(), true, values, columns);
  columns.chop(1);
  values.chop(1);
  c.execute("INSERT INTO Pruebas (" + columns + ") VALUES (" + values + ")");
  QString update;
  ModSQL::AnadeCampoSql("Fec", "D", QString("02/01/2022"), false, update, columns);
  update.chop(1);
  c.execute("UPDATE Pruebas SET " + update + " WHERE Id = 9");
  auto back = c.query("SELECT Id, Imp, Fec FROM Pruebas WHERE Id IN (9, 11) ORDER BY Id");
  EXPECT_EQ(back->value("Fec").toDate(), QDate(2022, 1, 2));
  back->moveNext();
  EXPECT_DOUBLE_EQ(back->value("Imp").toDouble(), 1234.56);
  EXPECT_EQ(back->value("Fec").toDate(), QDate(1900, 1, 1));
}

}  // namespace
