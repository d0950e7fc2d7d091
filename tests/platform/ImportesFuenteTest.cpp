// Every statement of the program that writes a money column stores it to its
// cents: the amount is bound (the data layer rounds it), copied from another
// column, written as a literal, or computed in the statement through
// db::importes::alCentimo. The walk reads the statements from the sources
// themselves: the text of each chain of string literals, with the code
// spliced between them kept apart, read as the data layer reads it.

#include "db/Importes.h"
#include "support/TestDatabase.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A source's chains of string literals: the literals of one C++ statement
// joined, each piece of code spliced between two of them standing as
// "\x01<n>\x02" (n its index in `codigo`).
struct Cadena {
  QString texto;
  int linea = 0;
  // where each literal starts in `texto`, and its line in the source
  std::vector<std::pair<qsizetype, int>> lineas;
};
// The source line of a position of a chain's text.
int lineaDe(const Cadena& c, qsizetype posicion) {
  std::pair<qsizetype, int> desde{0, c.linea};
  for (const auto& l : c.lineas)
    if (l.first <= posicion) desde = l;
  return desde.second + int(c.texto.mid(desde.first, posicion - desde.first).count('\n'));
}
struct Fuente {
  std::vector<Cadena> cadenas;
  QStringList codigo;
};

Fuente lee(const QString& s) {
  Fuente f;
  Cadena actual;
  QString entre;  // the code since the last literal
  bool abierta = false;
  int linea = 1;
  const auto cierra = [&] {
    if (abierta && !actual.texto.isEmpty()) f.cadenas.push_back(actual);
    actual = Cadena{};
    abierta = false;
    entre.clear();
  };
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c == '\n') ++linea;
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
      while (i < s.size() && s[i] != '\n') ++i;
      ++linea;
      continue;
    }
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      const qsizetype fin = s.indexOf(QLatin1String("*/"), i + 2);
      linea += int(s.mid(i, (fin < 0 ? s.size() : fin) - i).count('\n'));
      i = fin < 0 ? s.size() : fin + 1;
      continue;
    }
    if (c == '\'' ) {  // a character literal
      const qsizetype fin = s.indexOf('\'', i + (s.mid(i + 1, 1) == QLatin1String("\\") ? 3 : 2));
      entre += s.mid(i, fin - i + 1);
      i = fin < 0 ? s.size() : fin;
      continue;
    }
    if (c == '"') {
      QString literal;
      const int primera = linea;
      const bool crudo = i > 0 && s[i - 1] == 'R';
      if (crudo) {
        const qsizetype abre = s.indexOf('(', i);
        const QString cierre = ')' + s.mid(i + 1, abre - i - 1) + '"';
        const qsizetype fin = s.indexOf(cierre, abre);
        literal = s.mid(abre + 1, fin - abre - 1);
        linea += int(literal.count('\n'));
        i = fin + cierre.size() - 1;
      } else {
        qsizetype j = i + 1;
        for (; j < s.size() && s[j] != '"'; ++j)
          if (s[j] == '\\') ++j;
        literal = s.mid(i + 1, j - i - 1);
        i = j;
      }
      if (!abierta) {
        actual.linea = linea;
        abierta = true;
      } else {
        // Literals only joined (adjacent, or added as QStringLiteral) join
        // their texts; any other code stands apart.
        QString resto = entre;
        resto.remove(QRegularExpression(QStringLiteral(R"(QStringLiteral|QLatin1String|QString|[\s+()]|\bR$|\bu8?$)")));
        if (!resto.isEmpty()) {
          actual.texto += QChar(1) + QString::number(f.codigo.size()) + QChar(2);
          f.codigo << entre;
        }
      }
      actual.lineas.emplace_back(actual.texto.size(), primera);
      actual.texto += literal;
      entre.clear();
      continue;
    }
    if (c == ';' || c == '{' || c == '}') {
      cierra();
      continue;
    }
    if (abierta) entre += c;
  }
  cierra();
  return f;
}

// A money column in cents of the table; of any table when the code names the
// table. The columns that keep the company's decimals or every decimal are
// the code's to round.
bool esDinero(const QString& tabla, const QString& columna) {
  using db::importes::Decimales;
  if (!tabla.contains(QChar(1))) return db::importes::decimalesDe(tabla, columna) == Decimales::Centimos;
  const QString nombre = columna.mid(columna.lastIndexOf('.') + 1);
  for (const QString& c : db::importes::columnas())
    if (c.section('.', -1).compare(nombre, Qt::CaseInsensitive) == 0 &&
        db::importes::decimalesDe(c.section('.', 0, -2), nombre) == Decimales::Centimos)
      return true;
  return false;
}

// Whether the expression a money column is given keeps it to its cents: a
// bound value, null, a literal of cents, another money column (null as 0 or
// not), or alCentimo.
bool aSusCentimos(const QString& expresion, const Fuente& f) {
  static const QRegularExpression literal(QStringLiteral(R"(^(\?|NULL|\(?\s*-?\d+(\.\d{1,2})?\s*\)?)$)"),
                                          QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression columna(
      QStringLiteral(R"(^(?:(?:ISNULL|COALESCE)\s*\(\s*)?((?:\w+\.)*\w+)(?:\s*,\s*0\s*\))?$)"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression empalme(QStringLiteral("^\x01(\\d+)\x02"));
  if (literal.match(expresion).hasMatch()) return true;
  if (const auto m = columna.match(expresion); m.hasMatch()) return esDinero(QString(QChar(1)), m.captured(1));
  const auto m = empalme.match(expresion);
  return m.hasMatch() && f.codigo[m.captured(1).toInt()].contains(QLatin1String("alCentimo("));
}

TEST(ImportesFuente, CadaSentenciaQueEscribeDineroLoGuardaASusCentimos) {
  static const QRegularExpression sentencia(QStringLiteral(R"(\b(?:UPDATE\s+\S+\s+SET|INSERT\s+INTO\s)\s*)"),
                                            QRegularExpression::CaseInsensitiveOption);
  const QString raiz = testing_support::sourceDir() + "/src/";
  int vistas = 0;
  QStringList faltas;
  for (QDirIterator it(raiz, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    QFile archivo(it.next());
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly)) << archivo.fileName().toStdString();
    const Fuente f = lee(QString::fromUtf8(archivo.readAll()));
    for (const Cadena& c : f.cadenas)
      for (auto m = sentencia.globalMatch(c.texto); m.hasNext();) {
        const QString sql = c.texto.mid(m.next().capturedStart());
        QString tabla;
        const QList<db::importes::Asignacion> lista = db::importes::asignaciones(sql, &tabla);
        for (const db::importes::Asignacion& a : lista) {
          if (!esDinero(tabla, a.columna)) continue;
          ++vistas;
          if (aSusCentimos(a.expresion, f)) continue;
          QString e = a.expresion;
          e.replace(QRegularExpression(QStringLiteral("\x01(\\d+)\x02")), QStringLiteral("<code>"));
          faltas << QString("%1:%2: %3.%4 = %5")
                        .arg(archivo.fileName().mid(raiz.size()))
                        .arg(c.linea)
                        .arg(tabla, a.columna, e.simplified());
        }
      }
  }
  // the walk reads the statements it should: the header's totals, the
  // payments on account, the cash books, the fees
  EXPECT_GT(vistas, 40) << vistas;
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join('\n').toStdString();
}

// Money is rounded in one place, db::importes::redondea (and centimos,
// redondeaProducto over it): no source rounds an amount by hand, by
// floor(x + 0.5) or by taking cents through llround(x * 100). A rounding
// that is no money's and follows another rule says so on its line
// ("halves to even"). Comments are not code; quoted texts are SQL, where a
// rounding by hand (FLOOR, a half or its 1e-7 added) is nobody's: a
// statement rounds through db::importes::redondeoSql (next test).
TEST(ImportesFuente, ElDineroSeRedondeaEnUnSoloSitio) {
  static const QRegularExpression aMano(QStringLiteral(
      R"((floor|ceil)\s*\([^;]*[+-]\s*0\.5\b|(llround|lround|qRound64|qRound|std::round|nearbyint|rint)\s*\([^;]*\*\s*(100|1000|10000)(\.0)?\s*\))"));
  static const QRegularExpression enSql(QStringLiteral(R"(\bfloor\s*\(|\+\s*0\.5\b|0\.0000001)"),
                                        QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression literal(QStringLiteral(R"("(?:[^"\\]|\\.)*")"));
  const QString raiz = testing_support::sourceDir() + "/src/";
  QStringList faltas;
  int leidos = 0;
  QDirIterator it(raiz, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString ruta = it.next();
    if (ruta.endsWith(QLatin1String("/db/Importes.cpp"))) continue;  // the rounding itself
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
    ++leidos;
    bool enComentario = false;
    int n = 0;
    for (QString linea : QString::fromUtf8(f.readAll()).split('\n')) {
      ++n;
      QString comentario;
      if (enComentario) {
        const qsizetype fin = linea.indexOf(QLatin1String("*/"));
        if (fin < 0) continue;
        linea = linea.mid(fin + 2);
        enComentario = false;
      }
      QStringList textos;
      for (auto m = literal.globalMatch(linea); m.hasNext();) textos << m.next().captured();
      linea.replace(literal, QStringLiteral("\"\""));
      if (const qsizetype c = linea.indexOf(QLatin1String("//")); c >= 0) {
        comentario = linea.mid(c);
        linea = linea.left(c);
        textos = textos.mid(0, int(linea.count(QLatin1String("\"\""))));  // a comment's quotes are not SQL
      }
      if (!comentario.contains(QLatin1String("halves to even")))
        for (const QString& t : textos)
          if (enSql.match(t).hasMatch()) faltas << QString("%1:%2: SQL %3").arg(ruta.mid(raiz.size())).arg(n).arg(t);
      if (const qsizetype c = linea.indexOf(QLatin1String("/*")); c >= 0) {
        const qsizetype fin = linea.indexOf(QLatin1String("*/"), c + 2);
        if (fin < 0) {
          enComentario = true;
          linea = linea.left(c);
        } else {
          linea.remove(c, fin + 2 - c);
        }
      }
      if (!aMano.match(linea).hasMatch() || comentario.contains(QLatin1String("halves to even"))) continue;
      faltas << QString("%1:%2: %3").arg(ruta.mid(raiz.size())).arg(n).arg(linea.trimmed());
    }
  }
  EXPECT_GT(leidos, 500);
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join('\n').toStdString();
  // what it catches
  for (const char* mal : {"double c = std::floor(v * 100 + 0.5) / 100;", "long long c = std::llround(x * 100);",
                          "qint64 m = qRound64(importe * 1000.0);", "r = -std::floor(-v + 0.5);"})
    EXPECT_TRUE(aMano.match(QString::fromLatin1(mal)).hasMatch()) << mal;
  EXPECT_FALSE(aMano.match(QStringLiteral("int pct = qRound64(double(b) * 100.0 / total);")).hasMatch());
  for (const char* mal : {"\"SUM(FLOOR(fac_ret * 100 + 0.5) / 100)\"", "\"ROUND(x * 100 + 0.5, 0)\"",
                          "\"(x*100+0.5+0.0000001)\""})
    EXPECT_TRUE(enSql.match(QString::fromLatin1(mal)).hasMatch()) << mal;
  for (const char* bien : {"\"CASE WHEN x = 0 THEN 1 ELSE 0.5 END\"", "\"CEILING((lin_bas + (lin_bas * ?)))\"",
                           "\"x * 0.55\""})
    EXPECT_FALSE(enSql.match(QString::fromLatin1(bien)).hasMatch()) << bien;
}

// An amount worked out from amounts (a gross Q x P, a discount, a base, a
// quota, a surcharge, a withholding, a share) is formed from the exact
// decimals of its factors (db::importes::redondeaProducto, or the Decimal
// arithmetic) and rounded once: no rounding in the invoices, the posting and
// the e-invoice takes a double's product as its amount, R(q * p - dto, n).
// The walk reads the first argument of every rounding call, leaves out what
// nested calls hold (their products are theirs to judge) and refuses a
// product left; a rounding of what is no money's (a rate worked out from a
// quota) says so on its line ("not money: why").
TEST(ImportesFuente, NingunImporteSeRedondeaDeUnProductoDeDobles) {
  static const QRegularExpression llamada(QStringLiteral(R"(\b(R|R2|RP|Redondea|redondea|redondeaProducto)\s*\()"));
  static const QRegularExpression anidada(QStringLiteral(R"([A-Za-z_][\w:]*\s*\([^()]*\))"));
  static const QRegularExpression producto(QStringLiteral(R"([\w)\]]\s*\*\s*[\w(])"));
  static const QRegularExpression literal(QStringLiteral(R"("(?:[^"\\]|\\.)*")"));
  const auto primerArgumento = [](const QString& linea, qsizetype desde) {
    QString arg;
    int nivel = 0;
    for (qsizetype j = desde; j < linea.size(); ++j) {
      const QChar ch = linea[j];
      if (ch == '(' || ch == '[') ++nivel;
      else if (ch == ')' || ch == ']') {
        if (nivel == 0) break;
        --nivel;
      } else if (ch == ',' && nivel == 0) break;
      arg += ch;
    }
    for (QString antes; antes != arg;) antes = arg, arg.replace(anidada, QStringLiteral("x"));
    return arg;
  };
  // A file's own names for the rounding (double red(double v) { return
  // TorRCom::Redondea(v, 2); }) count as it, read from the file.
  static const QRegularExpression alias(QStringLiteral(
      R"(\b([A-Za-z_]\w*)\s*\([^()]*\)\s*\{\s*return\s+(?:TorRCom::Redondea|db::importes::redondea)\s*\()"));
  QRegularExpression propias;
  const auto comprueba = [&](const QString& codigo) {
    for (const QRegularExpression* r : {&llamada, static_cast<const QRegularExpression*>(&propias)})
      if (r->isValid() && !r->pattern().isEmpty())
        for (auto m = r->globalMatch(codigo); m.hasNext();)
          if (producto.match(primerArgumento(codigo, m.next().capturedEnd())).hasMatch()) return false;
    return true;
  };
  QStringList faltas;
  int leidos = 0;
  for (const char* carpeta : {"/src/invoicing/", "/src/accounting/", "/src/einvoice/"}) {
    const QString raiz = testing_support::sourceDir() + QString::fromLatin1(carpeta);
    QDirIterator it(raiz, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString ruta = it.next();
      QFile f(ruta);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
      ++leidos;
      int n = 0;
      const QString texto = QString::fromUtf8(f.readAll());
      QStringList nombres;
      for (auto m = alias.globalMatch(texto); m.hasNext();) nombres << QRegularExpression::escape(m.next().captured(1));
      propias.setPattern(nombres.isEmpty() ? QString() : QStringLiteral("\\b(") + nombres.join('|') + QStringLiteral(")\\s*\\("));
      for (QString linea : texto.split('\n')) {
        ++n;
        linea.replace(literal, QStringLiteral("\"\""));
        QString comentario;
        if (const qsizetype c = linea.indexOf(QLatin1String("//")); c >= 0) comentario = linea.mid(c), linea = linea.left(c);
        if (comentario.contains(QLatin1String("not money")) || comprueba(linea)) continue;
        faltas << QString("%1:%2: %3").arg(ruta.mid(testing_support::sourceDir().size())).arg(n).arg(linea.trimmed());
      }
    }
  }
  EXPECT_GT(leidos, 300);
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join('\n').toStdString();
  // what it catches, and what it lets be
  for (const char* mal : {"base = R(Q * P - dto, n);", "dto = RP(Q * P, d, 100, n);",
                          "x = TorRCom::Redondea(l.dto / 100 * (l.precio * l.cantidad), r);",
                          "d.Debe = c.TotCuota - R(prorrata * c.TotCuota / 100) + c.TotBase;"})
    EXPECT_FALSE(comprueba(QString::fromLatin1(mal))) << mal;
  for (const char* bien : {"dto = R(db::importes::centesimas(bruto * D(d)), n);",
                           "r = db::importes::redondeaProducto(N, iva + R, 100, 6);", "t = R2(t.Bas - t.Dto);"})
    EXPECT_TRUE(comprueba(QString::fromLatin1(bien))) << bien;
  // a file's own name for the rounding, as the delivery notes' once was
  const QString muestra = QStringLiteral("double red(double x, std::uint8_t k) { return TorRCom::Redondea(x, k); }");
  ASSERT_EQ(alias.match(muestra).captured(1), QStringLiteral("red"));
  propias.setPattern(QStringLiteral("\\b(red)\\s*\\("));
  EXPECT_FALSE(comprueba(QStringLiteral("const double e = red(l.can * n * l.dto / 100, k);")));
}

// A ROUND in a statement is db::importes::redondeoSql's alone (ModSQL::
// RedondeoSql and alCentimo go through it): what one source or shipped file
// rounds outside it, as "file:line: text". In the program's sources the
// statements are the chains of string literals; a ROUND that is no money's
// (a rate, a count) says so in a comment on its line ("not money: why"). In
// the shipped SQL scripts every ROUND outside a comment counts; in the
// report layouts, whose only SQL-like text is the report engine's own
// round() (redondea itself) inside "{=...}", every ROUND outside one.
QStringList redondeosFuera(const QString& ruta, const QString& texto) {
  static const QRegularExpression round(QStringLiteral(R"(\bROUND\s*\()"), QRegularExpression::CaseInsensitiveOption);
  QStringList r;
  const QStringList lineas = texto.split('\n');
  const auto falta = [&](int n) { r << QString("%1:%2: %3").arg(ruta).arg(n).arg(lineas.value(n - 1).trimmed()); };
  if (ruta.endsWith(QLatin1String(".cpp")) || ruta.endsWith(QLatin1String(".h"))) {
    if (ruta.endsWith(QLatin1String("db/Importes.cpp"))) return r;  // the one routine
    for (const Cadena& c : lee(texto).cadenas)
      for (auto m = round.globalMatch(c.texto); m.hasNext();) {
        const int n = lineaDe(c, m.next().capturedStart());
        const QString linea = lineas.value(n - 1);
        // the rounding's own faces: the server's ROUND of a double (which the
        // routine's form reaches) and the report engine's round(), both
        // redondea's rule
        static const std::pair<const char*, const char*> propios[] = {
            {"db/SqlFunctions.cpp", "CREATE OR REPLACE FUNCTION morvan_sys.round(double precision, integer)"},
            {"db/SqlFunctions.cpp", "CREATE OR REPLACE FUNCTION morvan_sys.redondea(double precision, integer)"},
            {"reports/ReportScripts.cpp", "    round: function (v, d) { return h.round(Number(v), d || 0); }"}};
        if (std::any_of(std::begin(propios), std::end(propios), [&](const auto& p) {
              return ruta.endsWith(QLatin1String(p.first)) && linea.startsWith(QLatin1String(p.second));
            }))
          continue;
        const qsizetype comentario = linea.indexOf(QLatin1String("//"));
        if (comentario >= 0 && linea.indexOf(QLatin1String("not money:"), comentario) > 0) continue;
        falta(n);
      }
    return r;
  }
  const bool informe = ruta.endsWith(QLatin1String(".json"));
  static const QRegularExpression expresion(QStringLiteral(R"(\{=[^}]*\})"));
  for (int n = 1; n <= lineas.size(); ++n) {
    QString linea = lineas[n - 1];
    if (informe) linea.replace(expresion, QString());
    else if (const qsizetype c = linea.indexOf(QLatin1String("--")); c >= 0) linea = linea.left(c);
    if (round.match(linea).hasMatch()) falta(n);
  }
  return r;
}

TEST(ImportesFuente, CadaRoundDeUnaSentenciaEsElRedondeoDelPrograma) {
  const QString raiz = testing_support::sourceDir() + '/';
  QStringList faltas;
  int fuentes = 0, datos = 0;
  for (const auto& [carpeta, tipos] : {std::pair{QStringLiteral("src"), QStringList{"*.cpp", "*.h"}},
                                       std::pair{QStringLiteral("data"), QStringList{"*.sql", "*.act", "*.json"}}})
    for (QDirIterator it(raiz + carpeta, tipos, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
      QFile f(it.next());
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
      ++(carpeta == QLatin1String("src") ? fuentes : datos);
      faltas << redondeosFuera(f.fileName().mid(raiz.size()), QString::fromUtf8(f.readAll()));
    }
  EXPECT_GT(fuentes, 500);
  EXPECT_GT(datos, 100);  // the creation and update scripts and the layouts
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join('\n').toStdString();
}

// What the walk above finds, on small texts: a ROUND put back in a source's
// statement (in one literal, in a raw one, after a splice) or in a shipped
// script or layout is named with its file and line; the routine's form, a
// marked rate, a comment and the report engine's round() are not.
TEST(ImportesFuente, ElRoundFueraDelRedondeoSeNombra) {
  const QString fuente = QStringLiteral(
      "QString a() { return \"SELECT \" + x + \", ROUND(SUM(fac_tot), 2) AS t FROM CabFac\"; }\n"
      "QString b() { return db::importes::redondeoSql(\"SUM(fac_tot)\", 2); }  // ROUND(x, 2) in a comment\n"
      "QString c() {\n"
      "  return R\"(SELECT 1,\n"
      "    round(fac_bas * 21 / 100, 2) FROM CabFac)\";\n"
      "}\n"
      "QString d() { return \"ROUND(a / b, 2)\"; }  // not money: a rate, to group by\n"
      "QString e() { return \"SELECT \"\n"
      "                     \"Round (fac_cuo, 2)\"; }\n"
      "QString f() { return \"SELECT AROUND(x) FROM t\"; }\n");
  EXPECT_EQ(redondeosFuera("src/x/Uno.cpp", fuente),
            (QStringList{"src/x/Uno.cpp:1: QString a() { return \"SELECT \" + x + \", ROUND(SUM(fac_tot), 2) AS t FROM "
                         "CabFac\"; }",
                         "src/x/Uno.cpp:5: round(fac_bas * 21 / 100, 2) FROM CabFac)\";",
                         "src/x/Uno.cpp:9: \"Round (fac_cuo, 2)\"; }"}));
  // the one routine itself
  EXPECT_TRUE(redondeosFuera("src/platform/db/Importes.cpp", fuente).isEmpty());
  const QString script = QStringLiteral(
      "-- ROUND(x, 2) in a comment\n"
      "UPDATE Lineas SET Lin_cuo = Lin_bas * Lin_iva / 100;\n"
      "UPDATE CabFac SET Fac_tot = ROUND(Fac_bas + Fac_cuo, 2); -- a total\n");
  EXPECT_EQ(redondeosFuera("data/actualiza/TnE/V9.act", script),
            QStringList{"data/actualiza/TnE/V9.act:3: UPDATE CabFac SET Fac_tot = ROUND(Fac_bas + Fac_cuo, 2); -- a "
                        "total"});
  const QString informe = QStringLiteral(
      "{ \"text\": \"{=format(round(Cuota, 2), '#,##0.00')}\",\n"
      "  \"sql\": \"SELECT ROUND(Fac_tot, 2) FROM CabFac\" }\n");
  EXPECT_EQ(redondeosFuera("data/informes/X.json", informe),
            QStringList{"data/informes/X.json:2: \"sql\": \"SELECT ROUND(Fac_tot, 2) FROM CabFac\" }"});
}

// The walk's own reading of a source.
TEST(ImportesFuente, LeeLasSentenciasComoLasEscribeElCodigo) {
  const Fuente f = lee(QStringLiteral(
      "c.execute(\"UPDATE CabFac SET Fac_Ent = \" + db::importes::alCentimo(\"COALESCE(Fac_Ent, 0) + ?\") +\n"
      "          QStringLiteral(\" WHERE Fac_cod = ?\"), {x});  // \"UPDATE Caja SET Caj_debe = 1.005\"\n"
      "q = \"INSERT INTO Caja (Caj_cod, Caj_debe) \"\n  \"SELECT 1, \" + suma + \" FROM x\";"));
  ASSERT_EQ(f.cadenas.size(), 2u);
  EXPECT_EQ(f.cadenas[1].linea, 3);
  QString tabla;
  const auto a = db::importes::asignaciones(f.cadenas[0].texto, &tabla);
  ASSERT_EQ(a.size(), 1);
  EXPECT_EQ(tabla, "CabFac");
  EXPECT_TRUE(aSusCentimos(a[0].expresion, f));
  const auto b = db::importes::asignaciones(f.cadenas[1].texto, &tabla);
  ASSERT_EQ(b.size(), 2);
  EXPECT_TRUE(aSusCentimos(b[0].expresion, f));
  EXPECT_FALSE(aSusCentimos(b[1].expresion, f));
  // a copy of another money column keeps its cents; a quota's, its decimals
  EXPECT_TRUE(aSusCentimos("ISNULL(CabFac.fac_tot, 0)", f));
  EXPECT_FALSE(aSusCentimos("fac_cuo21", f));
}

}  // namespace
