#pragma once
// The columns of money, the decimals each keeps, and the one rule that
// stores them so.
//
// Which columns hold money, and at which decimals, is written once, in the
// catalogs' creation scripts (data/scripsF/TablasEmpFac.sql,
// data/catalogs/*.sql), on the column's declaration:
//   FLOAT /* importe */          cents: totals, payments on account, cash,
//                                remittance and collected amounts;
//   FLOAT /* importe empresa */  the company's decimals (EMP_NDec, 0 to 6):
//                                a client's tariff price, a client's charge;
//   FLOAT /* importe exacto */   every decimal of the sum that forms it: the
//                                invoice header's sums of its lines' amounts,
//                                discounts and bases by rate.
// Percentages, quantities, prices and the quotas that keep the decimals of
// their lines are plain FLOAT. docs/SCHEMA-NOTES.md tells why each column
// keeps what it keeps. The scripts are built into the program, so the grids
// and the write path read the same knowledge as the database was created
// from.
//
// - The write path: every INSERT ... (columns) VALUES (...) and UPDATE ...
//   SET column = ? run through db::Connection (execute, executeOnce and the
//   prepared batches, so db::saveRecord and every shared helper) stores a
//   number bound to a money column rounded half away from zero to its
//   decimals (cents: 2.375 -> 2.38, 2.3749999 -> 2.37; the company's, once
//   ponDecimalesEmpresa has told them; an exact column as given). An amount
//   in cents that the statement computes itself (COALESCE(Fac_Ent, 0) + ?, a
//   sum of other columns, an INSERT ... SELECT SUM(...)) goes through
//   alCentimo(), which rounds it in the statement by the same rule on both
//   engines; a source walk (tests/platform/ImportesFuenteTest.cpp) holds
//   every statement of the program to it.
// - The grids: a column whose select item is a money column (plain or
//   table-qualified, under an alias or summed) shows the money format
//   ("2,37", "128,30", "-1.234,50") unless the window gave it a mask. What a
//   grid shows is not what is stored.

#include "db/Database.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace db::importes {

// The one rounding of money. An amount is the decimal it was typed or worked
// out as: a double is read to the 15 significant digits it holds, which
// give back the decimal it was formed from (2.675, stored 2.67499999...,
// is 2.675) and leave out a sum's error beyond them (1.0049999999999999 is
// 1.005); from 10^11 to 2^39 (549.755.813.888), where 15 digits stop short
// of the fourth decimal, a double whose shortest text (the fewest digits
// that read back as it) has at most four decimals is that text
// (171.908.086.030,1948). So every amount of up to 15 digits, and every one
// under 2^39 at up to four decimals, reads back as itself. That decimal is
// rounded half away from zero in integer arithmetic, so the half is judged
// on the decimal, not on the double's neighbour. Past 2^39 no double holds
// every amount of four decimals (the invoice refuses a line or a total that
// does not read back, cabeExacto); a Decimal built from its digits rounds any
// amount exactly.
struct Decimal {
  __int128 digitos = 0;  // the value is digitos x 10^-escala
  int escala = 0;
};
// `valor` read as above (0 for inf and nan).
Decimal decimal(double valor);
// The amount under which every amount of `decimales` (0 to 6) has a double
// of its own that reads back as it: 2^39 at four decimals, 10^(15 -
// decimales) at the others (0 out of that range).
double limiteImporte(int decimales);
// Whether the decimal, rounded to `decimales`, reads back as itself from the
// double that stores it: always under limiteImporte; past it, only a figure
// of fifteen significant digits at most (751.590.297.487,883 at four
// decimals, not ...487,8831).
bool cabeExacto(const Decimal& importe, int decimales);
// The decimal rounded to `decimales` as the program writes money:
// "549.755.813.887,9999", "-2,90".
QString textoImporte(const Decimal& importe, int decimales);

double redondea(const Decimal& valor, int decimales);
double redondea(double valor, int decimales);
// R(a x b / divisor, decimales) worked out on the exact decimals of its
// three numbers (a quota: base x rate / 100; a discount; a share), so the
// product's own error never decides a half.
double redondeaProducto(double a, double b, double divisor, int decimales);
// Exact sums, differences and products of decimals (a line's gross Q x P,
// its base Q x P - discount, a quota summed over the lines): fixed point on
// the factors' own decimals, rounded once at the end, never a double's
// product. Beyond 128 bits (no amount comes near) they fall back on the
// double's arithmetic read again to 15 digits.
Decimal operator+(const Decimal& a, const Decimal& b);
Decimal operator-(const Decimal& a, const Decimal& b);
Decimal operator*(const Decimal& a, const Decimal& b);
// a / 100, exactly: a percentage of an amount is amount x rate / 100.
Decimal centesimas(const Decimal& a);
// The decimal rounded half away from zero to `decimales` (or brought to
// them, when it has fewer), still a decimal: for a figure a double cannot
// write (a twelve-figure cost at six decimals).
Decimal redondeado(const Decimal& valor, int decimales);
// n / divisor rounded half away from zero to `decimales`, exactly.
double redondeaCociente(const Decimal& n, const Decimal& divisor, int decimales);
// The double nearest to the decimal (what a column holding every decimal
// stores).
double valor(const Decimal& a);
// The double a column keeping every decimal stores for an exact sum: the
// sum itself when its nearest double reads back as it (157.833.962.472,4548),
// otherwise the sum cut toward zero, a digit at a time, to the first
// decimal that does (fifteen digits at the latest), so that the stored sum
// rounds as the exact one at every decimal short of those it keeps
// (36.100.698.066,340908 is kept as ...066,3409).
double valorGuardado(const Decimal& a);
// An amount in whole cents, rounded as redondea(euros, 2).
long long centimos(double euros);

// The one rounding inside a statement: the SQL expression of `expresion` (a
// number; null stays null) rounded as redondea rounds it, a double on both
// engines: CAST(ROUND(CAST((x) AS FLOAT), n) AS FLOAT). The server's ROUND of
// a double (morvan_sys.round) reads it as decimal() does and rounds that
// NUMERIC half away from zero; an argument with a subquery, a rounding or ten
// operators, which the server would not write into the statement, goes to
// REDONDEA(x, n) instead (morvan_sys.redondea, the same rule in one call). On
// the embedded engine the data layer gives every connection a ROUND(x, n) and
// a REDONDEA(x, n) that are redondea itself. The expression is written once,
// so the placeholders in it keep their order.
QString redondeoSql(const QString& expresion, int decimales);
// redondeoSql(expresion, 2): what stores an amount the statement computes to
// its cents.
QString alCentimo(const QString& expresion);

// Whether a column of a table is money (names without regard to case; the
// table may be qualified, "TnEmp1.dbo.CabFac", or bracketed).
bool esImporte(const QString& tabla, const QString& columna);
// The decimals a money column keeps, by its mark; nullopt for no money.
enum class Decimales { Centimos, Empresa, Exacto };
std::optional<Decimales> decimalesDe(const QString& tabla, const QString& columna);
// The decimals of the open company (EMP_NDec), for the columns that keep
// them; -1 (as at start) stores them as given.
void ponDecimalesEmpresa(int decimales);
// The value as a write stores it in that column: a number bound to a money
// column to its decimals, anything else as it is.
QVariant comoSeGuarda(const QString& tabla, const QString& columna, const QVariant& valor);
// Every money column, "Tabla.Columna" as the scripts write them.
QStringList columnas();

// The values of `params` that an INSERT or UPDATE binds to money columns,
// rounded to their decimals; `params` unchanged for any other statement.
void redondeaEscritura(const QString& sql, Params& params);
// The same in two steps, for a statement run many times: where its money is
// bound (read once from its text; empty for a statement that binds none),
// then each run's values rounded there.
using Posiciones = QList<std::pair<int, Decimales>>;
Posiciones posicionesEscritura(const QString& sql);
void redondeaEscritura(const Posiciones& posiciones, Params& params);

// What an INSERT (... VALUES or ... SELECT) or UPDATE ... SET writes: its
// table as written and each column with the expression it is given ("?"
// for a bound value), in the statement's order; empty for any other
// statement or an INSERT without its list of columns.
struct Asignacion {
  QString columna, expresion;
};
QList<Asignacion> asignaciones(const QString& sql, QString* tabla = nullptr);

// While one lives, this thread's writes store amounts as they are given: an
// import copies another program's rows as that program left them.
class ComoVienen {
 public:
  ComoVienen();
  ~ComoVienen();
  ComoVienen(const ComoVienen&) = delete;
  ComoVienen& operator=(const ComoVienen&) = delete;
};

// The tables a SELECT reads (after FROM and JOIN, at its top level), as
// written, without their aliases.
QStringList tablasDe(const QString& sentencia);
// Whether a select item's expression (without its alias) is a money column
// of one of `tablas`: "Fac_tot", "c.Fac_tot", "SUM(Fac_tot)", "ABS(x.Caj_debe)".
bool esExpresionImporte(const QString& expresion, const QStringList& tablas);

}  // namespace db::importes
