#pragma once
// Who prints each shipped definition, read from the program's own source:
// the files that name it (literally, "LSecSql.rpt", or by a name they
// compose, "Slfac" + format + ".rpt"), the work-table columns they declare
// (a CREATE TABLE's columns, a select's "<expression> AS <alias>") and the
// formulas they hand the engine (AnadeFormula, the formula arrays) with the
// expression of each value. The layout tests fill each definition with what
// its callers build, at its widest; the work-table test compares each
// declared column with the column it is filled from.

#include "output/EsquemaPrueba.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace llamadores_prueba {

using Ancho = esquema_prueba::Columna;

// A source file of src/ with its comment lines left out.
struct Fuente {
  QString ruta;  // relative to the source tree: "src/cash/Entregas.cpp"
  QString texto;
};

inline const std::vector<Fuente>& fuentes() {
  static const std::vector<Fuente> r = [] {
    std::vector<Fuente> v;
    const QDir raiz(testing_support::sourceDir());
    QDirIterator it(raiz.filePath("src"), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString p = it.next();
      QFile f(p);
      if (!f.open(QIODevice::ReadOnly)) continue;
      QStringList lineas;
      for (const QString& l : QString::fromUtf8(f.readAll()).split('\n'))
        if (!l.trimmed().startsWith(QLatin1String("//"))) lineas << l;
      v.push_back({raiz.relativeFilePath(p), lineas.join('\n')});
    }
    std::sort(v.begin(), v.end(), [](const Fuente& a, const Fuente& b) { return a.ruta < b.ruta; });
    return v;
  }();
  return r;
}

// The source file at that path of the tree; null when there is none.
inline const Fuente* fuenteDe(const QString& ruta) {
  const Fuente* f = nullptr;
  for (const Fuente& x : fuentes())
    if (x.ruta == ruta) f = &x;
  return f;
}

// The files that print a definition, and how they name it.
struct Llamador {
  std::vector<const Fuente*> ficheros;
  QString como;  // empty: no file names it
};

// Whether a file hands a report to the engine (prints, exports or prepares
// one), as a designer or the installation that only name a file do not.
inline bool imprime(const Fuente& f) {
  static const QRegularExpression marca(
      R"(ImprimeInforme|ExportaInforme|EligeImpresora|ImprimeEn\b|Imprime\(\)|PreparaInforme|VentanaExportacion|\.informe\s*=)");
  return marca.match(f.texto).hasMatch();
}

// The files that print a definition: of those that name it, the ones that
// hand a report to the engine when there are such.
inline Llamador llamador(const QString& definicion);
inline Llamador quienesNombran(const QString& definicion);
// The files whose selects a caller builds its work table from: a function
// of another file returning the select ("QString SqlSobres(...)") that the
// caller's CREATE TABLE, INSERT INTO or createTableAs statement calls.
inline std::vector<const Fuente*> queConstruyen(const Fuente& f) {
  std::vector<const Fuente*> r;
  static const QRegularExpression construye(
      R"re((?:createTableAs\s*\(|CREATE\s+TABLE\b|INSERT\s+INTO\b)[^;]*?\b\w+::(\w+)\s*\()re",
      QRegularExpression::CaseInsensitiveOption);
  for (auto m = construye.globalMatch(f.texto); m.hasNext();) {
    const QRegularExpression def("^QString\\s+" + QRegularExpression::escape(m.next().captured(1)) + "\\s*\\([^;{]*\\)\\s*\\{",
                                 QRegularExpression::MultilineOption);
    for (const Fuente& x : fuentes())
      if (&x != &f && x.ruta.endsWith(QLatin1String(".cpp")) && def.match(x.texto).hasMatch() &&
          std::find(r.begin(), r.end(), &x) == r.end())
        r.push_back(&x);
  }
  // A function of another file the caller calls that builds the work table
  // itself ("ListadosVehiculos::CreaTablaItvCad(c, ...)"): its body creates or
  // fills a table, or composes the select it makes one of.
  static const QRegularExpression llamada(R"(\b([A-Z]\w*)::([A-Z]\w*)\s*\()"),
      llena(R"(createTableAs\s*\(|CREATE\s+TABLE\b|INSERT\s+INTO\b|LlenaTabla\s*\(|\bSELECT\b[^;]*\bAS\b)");
  QSet<QString> vistas;
  for (auto m = llamada.globalMatch(f.texto); m.hasNext();) {
    const QString fn = m.next().captured(2);
    if (vistas.contains(fn)) continue;
    vistas.insert(fn);
    const QRegularExpression def("^(?:void|long long)\\s+(?:\\w+::)?" + QRegularExpression::escape(fn) +
                                     "\\s*\\([^;{]*\\)\\s*\\{",
                                 QRegularExpression::MultilineOption);
    for (const Fuente& x : fuentes()) {
      if (&x == &f || !x.ruta.endsWith(QLatin1String(".cpp")) || std::find(r.begin(), r.end(), &x) != r.end()) continue;
      const auto d = def.match(x.texto);
      if (!d.hasMatch()) continue;
      const qsizetype fin = x.texto.indexOf(QLatin1String("\n}\n"), d.capturedEnd());
      if (llena.match(x.texto.mid(d.capturedEnd(), fin < 0 ? -1 : fin - d.capturedEnd())).hasMatch()) r.push_back(&x);
    }
  }
  return r;
}

inline Llamador llamador(const QString& definicion) {
  Llamador r = quienesNombran(definicion);
  if (std::any_of(r.ficheros.begin(), r.ficheros.end(), [](const Fuente* f) { return imprime(*f); }))
    r.ficheros.erase(std::remove_if(r.ficheros.begin(), r.ficheros.end(), [](const Fuente* f) { return !imprime(*f); }),
                     r.ficheros.end());
  for (const Fuente* f : std::vector<const Fuente*>(r.ficheros))
    for (const Fuente* x : queConstruyen(*f))
      if (std::find(r.ficheros.begin(), r.ficheros.end(), x) == r.ficheros.end()) r.ficheros.push_back(x);
  return r;
}

inline Llamador quienesNombran(const QString& definicion) {
  Llamador r;
  const QRegularExpression literal("\"(?:[^\"\\n]*/)?" + QRegularExpression::escape(definicion) + "\\.(?:rpt|json)\"",
                                   QRegularExpression::CaseInsensitiveOption);
  for (const Fuente& f : fuentes())
    if (literal.match(f.texto).hasMatch()) r.ficheros.push_back(&f);
  if (!r.ficheros.empty()) {
    r.como = QStringLiteral("names it");
    return r;
  }
  // A name composed of a literal start, what the user chose and ".rpt":
  // first where the start is joined to it in one expression, then any
  // literal start in a file that composes a name ending in ".rpt".
  static const QRegularExpression compuesto(
      R"re("([A-Za-z][A-Za-z0-9_]*)"\)?\s*\+[^;"]*?\+\s*(?:QStringLiteral\(|u\()?"\.rpt")re"),
      termina(R"re(\+\s*(?:QStringLiteral\(|u\()?"\.rpt")re"), cita(R"re("([A-Za-z][A-Za-z0-9_]{3,})")re");
  for (const bool junto : {true, false}) {
    qsizetype mejor = 0;
    for (const Fuente& f : fuentes()) {
      if (!junto && !termina.match(f.texto).hasMatch()) continue;
      for (auto m = (junto ? compuesto : cita).globalMatch(f.texto); m.hasNext();) {
        const QString p = m.next().captured(1);
        if (!definicion.startsWith(p, Qt::CaseInsensitive) || p.size() < mejor) continue;
        if (p.size() > mejor) r.ficheros.clear();
        mejor = p.size();
        if (std::find(r.ficheros.begin(), r.ficheros.end(), &f) == r.ficheros.end()) r.ficheros.push_back(&f);
        r.como = "composes it from \"" + p + "\"";
      }
    }
    if (!r.ficheros.empty()) return r;
  }
  return r;
}

// The bodies of the helpers an expression calls that the same file defines
// (a lambda "auto f = [..](..) { ... }" or a function "QString f(..) { ... }").
inline QString conAyudantes(const QString& expresion, const QString& fichero) {
  QString r = expresion;
  static const QRegularExpression llamada(R"(\b([A-Za-z_][A-Za-z_0-9]*)\s*\()");
  for (auto m = llamada.globalMatch(expresion); m.hasNext();) {
    const QString n = QRegularExpression::escape(m.next().captured(1));
    const QRegularExpression def("(?:\\b" + n + "\\s*=\\s*\\[[^\\]]*\\]\\s*\\([^)]*\\)[^{;]*|\\bQString\\s+" + n +
                                 "\\s*\\([^)]*\\)\\s*)\\{([^}]*)\\}");
    if (const auto d = def.match(fichero); d.hasMatch()) r += ' ' + d.captured(1);
  }
  // The values of the file's texts it joins ("... + nom + \" AS Cliente\"").
  static const QRegularExpression nombre(R"(\b([A-Za-z_][A-Za-z_0-9]*)\b(?!\s*[(":]))");
  QStringList vistos;
  for (auto m = nombre.globalMatch(expresion); m.hasNext();) {
    const QString n = m.next().captured(1);
    if (vistos.contains(n)) continue;
    vistos << n;
    const QRegularExpression def("\\b(?:QString|auto)\\s+" + QRegularExpression::escape(n) + "\\s*=\\s*([^;]+);");
    if (const auto d = def.match(fichero); d.hasMatch()) r += ' ' + d.captured(1);
  }
  return r;
}

// The expression of a select's "<expression> AS <alias>" that ends at
// `fin`: back to the comma, "<<", SELECT or statement start at its own depth
// of brackets; empty when the AS is a CAST's (inside brackets).
inline QString expresionAntes(const QString& t, qsizetype fin) {
  int hondo = 0;
  for (qsizetype i = fin - 1; i >= 0 && fin - i < 800; --i) {
    const QChar c = t.at(i);
    if (c == ')') ++hondo;
    else if (c == '(' && --hondo < 0) return {};
    if (hondo > 0) continue;
    if (c == ',' || c == ';' || c == '{' || (c == '<' && i > 0 && t.at(i - 1) == '<') ||
        (i >= 6 && t.mid(i - 5, 6).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0))
      return t.mid(i + 1, fin - i - 1);
  }
  return {};
}

// The widest text the tables a file reads hold in a column of that name; 0
// for none.
inline int largoLeido(const QString& ruta, const QString& columna);

// The longest literal a CASE of the database gives in its branches (CASE
// WHEN ... THEN 'BANCO' ELSE 'CONTADO' END), whatever its conditions join;
// 0 when a branch gives anything but a literal text.
inline int casoDeLiterales(const QString& expresion) {
  static const QRegularExpression caso(R"re(^[\s"]*CASE\b.*\bEND[\s"]*$)re",
                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption),
      rama(R"(\b(?:THEN|ELSE)\s+(\S))", QRegularExpression::CaseInsensitiveOption),
      literal(R"(\b(?:THEN|ELSE)\s+'([^']*)')", QRegularExpression::CaseInsensitiveOption);
  if (!caso.match(expresion).hasMatch()) return 0;
  int r = 0;
  for (auto m = rama.globalMatch(expresion); m.hasNext();)
    if (m.next().captured(1) != QLatin1String("'")) return 0;
  for (auto m = literal.globalMatch(expresion); m.hasNext();) r = qMax(r, int(m.next().captured(1).size()));
  return r;
}

// The widest text a C++ variable joined into a select holds, read from
// every assignment of it in the file (a date's day, month name or year);
// 0 when one of them is not read.
inline int largoDeVariable(const Fuente& f, const QString& variable);

// A work-table column as a caller declares it.
struct Declarada {
  Ancho ancho;
  QString fuente;  // the column it is filled from, when the declaration shows it
  QString donde;   // the file
  bool deSelect = false;
  int origen = 0;  // the width of the text the select composes into it (a full name), 0 when it shows none
  // Every text declaration of the column in the file, each branch of each
  // select: its width and what fills it (a column, or the width composed).
  struct Rama {
    int largo = 0;
    QString fuente;
    int origen = 0;
    int largoFuente = 0;  // the width of `fuente` in the table the select names, 0 when unknown
  };
  std::vector<Rama> ramas;
  int largoFuente = 0;  // the width of `fuente` in the table the select names, 0 when unknown
};

// The width of a text column of the schema scripts, 0 for none.
inline int largoFuente(const QString& columna) { return esquema_prueba::largo(columna); }

// A full name as the program composes it: two surnames and the name, with
// the spaces between them.
inline int largoCompleto() { return largoFuente("dir_ape1") + largoFuente("dir_ape2") + largoFuente("dir_nom") + 2; }

// The table of the schema a qualifier of the file names: the table itself
// or the alias a FROM or JOIN gives it; empty for a subquery's alias.
inline QString tablaDe(const Fuente& f, const QString& calificador) {
  const QString q = calificador.toLower();
  if (esquema_prueba::tablas().contains(q)) return q;
  static QHash<QString, QHash<QString, QString>> porFichero;
  auto i = porFichero.find(f.ruta);
  if (i == porFichero.end()) {
    QHash<QString, QString> alias;
    static const QRegularExpression union_(
        R"(\b(?:FROM|JOIN)\s+(?:\w+\.)*(\w+)\s+(?:AS\s+)?([A-Za-z_][A-Za-z_0-9]*))",
        QRegularExpression::CaseInsensitiveOption);
    for (auto m = union_.globalMatch(f.texto); m.hasNext();) {
      const auto k = m.next();
      const QString t = k.captured(1).toLower();
      if (esquema_prueba::tablas().contains(t)) alias.insert(k.captured(2).toLower(), t);
    }
    // A subquery of all a table's columns ("(SELECT CabFac.*, ... FROM CabFac WHERE ...) CFac").
    static const QRegularExpression todas(
        R"(\(\s*SELECT\s+(\w+)\.\*[^()]*?\bFROM\s+(?:\w+\.)*(\w+)\b[^()]*\)\s*(?:AS\s+)?([A-Za-z_]\w*))",
        QRegularExpression::CaseInsensitiveOption);
    for (auto m = todas.globalMatch(f.texto); m.hasNext();) {
      const auto k = m.next();
      const QString t = k.captured(2).toLower();
      if (k.captured(1).compare(t, Qt::CaseInsensitive) == 0 && esquema_prueba::tablas().contains(t))
        alias.insert(k.captured(3).toLower(), t);
    }
    i = porFichero.insert(f.ruta, alias);
  }
  return i->value(q);
}

inline QString valorDePareja(const QString& t, qsizetype desde);

// What a builder of selects composes, read as the program composes it: a
// C++ expression of the file (literals joined with +, db::concat, the
// file's helpers and lambdas called with the arguments each call gives, its
// named texts, a list joined from a loop, an entry of a literal array)
// written out as the SQL it makes, and the width of an SQL expression of it
// (a literal, a column of the schema, a CASE of its branches, a joining of
// its parts, a number worked out).
namespace compone {

// `t` from `desde` to the end of its statement (the ";" at its own depth,
// outside literals).
inline qsizetype finDeSentencia(const QString& t, qsizetype desde) {
  int hondo = 0;
  for (qsizetype i = desde; i < t.size(); ++i) {
    const QChar c = t.at(i);
    if (c == '"') {
      while (++i < t.size() && t.at(i) != '"')
        if (t.at(i) == '\\') ++i;
    } else if (c == '\'' && i + 2 < t.size() && (t.at(i + 2) == '\'' || t.at(i + 1) == '\\')) {
      i += t.at(i + 1) == '\\' ? 3 : 2;  // a C++ character
    } else if (c == '(' || c == '{' || c == '[') {
      ++hondo;
    } else if (c == ')' || c == '}' || c == ']') {
      if (--hondo < 0) return i;
    } else if (c == ';' && hondo == 0) {
      return i;
    }
  }
  return t.size();
}

// A C++ expression split at the operator `op` ('+', '?', ':', ',') of its
// own depth, outside literals.
inline QStringList parteCpp(const QString& e, QChar op) {
  QStringList r;
  int hondo = 0;
  qsizetype inicio = 0;
  for (qsizetype i = 0; i < e.size(); ++i) {
    const QChar c = e.at(i);
    if (c == '"') {
      while (++i < e.size() && e.at(i) != '"')
        if (e.at(i) == '\\') ++i;
    } else if (c == '\'' && i + 2 < e.size() && (e.at(i + 2) == '\'' || e.at(i + 1) == '\\')) {
      i += e.at(i + 1) == '\\' ? 3 : 2;
    } else if (c == '(' || c == '{' || c == '[') {
      ++hondo;
    } else if (c == ')' || c == '}' || c == ']') {
      --hondo;
    } else if (hondo == 0 && c == op && !(op == ':' && ((i + 1 < e.size() && e.at(i + 1) == ':') || (i > 0 && e.at(i - 1) == ':'))) &&
               !(op == '+' && i + 1 < e.size() && (e.at(i + 1) == '+' || e.at(i + 1) == '='))) {
      r << e.mid(inicio, i - inicio).trimmed();
      inicio = i + 1;
    }
  }
  r << e.mid(inicio).trimmed();
  return r;
}

// The contents of the bracket that opens at `abre`, to the one that closes it.
inline QString dentro(const QString& t, qsizetype abre) {
  int hondo = 0;
  for (qsizetype i = abre; i < t.size(); ++i) {
    const QChar c = t.at(i);
    if (c == '"') {
      while (++i < t.size() && t.at(i) != '"')
        if (t.at(i) == '\\') ++i;
    } else if (c == '(' || c == '{' || c == '[') {
      ++hondo;
    } else if ((c == ')' || c == '}' || c == ']') && --hondo == 0) {
      return t.mid(abre + 1, i - abre - 1);
    }
  }
  return {};
}

// A function or lambda of the file that composes a text: its parameters'
// names and its body.
struct Ayudante {
  QString nombre;
  QStringList parametros;
  QString cuerpo;
  qsizetype inicio = 0, desde = 0;  // where its definition and its body begin in the file
};

inline const std::vector<Ayudante>& ayudantes(const Fuente& f) {
  static QHash<QString, std::vector<Ayudante>> hechos;
  if (const auto i = hechos.find(f.ruta); i != hechos.end()) return *i;
  std::vector<Ayudante> r;
  static const QRegularExpression def(
      R"(^\s*(?:(?:inline|static|const)\s+)*(?!(?:else|return|new|delete)\b)(?:[A-Za-z_][\w:<>]*[\s*&]+)+(?:\w+::)*(?!(?:if|for|while|switch|catch)\b)(\w+)\s*(?:=\s*\[[^\]]*\]\s*)?\(([^()]*)\)\s*(?:const\s*)?(?:->\s*\w+\s*)?\{)",
      QRegularExpression::MultilineOption);
  // The file's own, then the inline ones of its header ("QString lin()
  // const { return ...; }"), whose bodies lie in no place of the file.
  const Fuente* cabecera = f.ruta.endsWith(QLatin1String(".cpp")) ? fuenteDe(f.ruta.chopped(4) + ".h") : nullptr;
  for (const Fuente* x : {&f, cabecera})
  for (auto m = x ? def.globalMatch(x->texto) : QRegularExpressionMatchIterator(); x && m.hasNext();) {
    const auto k = m.next();
    Ayudante a;
    a.nombre = k.captured(1);
    for (const QString& p : k.captured(2).split(',', Qt::SkipEmptyParts)) {
      static const QRegularExpression nombre(R"((\w+)\s*(?:=[^,]*)?$)");
      if (const auto n = nombre.match(p.trimmed()); n.hasMatch()) a.parametros << n.captured(1);
    }
    a.inicio = x == &f ? k.capturedStart(1) : -1;
    a.desde = k.capturedEnd() - 1;
    a.cuerpo = dentro(x->texto, a.desde);
    if (x != &f) a.desde = -2 - a.cuerpo.size();
    r.push_back(a);
  }
  return *hechos.insert(f.ruta, r);
}

// The arguments of each call the file makes of a helper (outside its own
// body), as written.
inline std::vector<QStringList> llamadas(const Fuente& f, const Ayudante& a) {
  std::vector<QStringList> r;
  const QRegularExpression llamada("(?<![\\w.:>])" + QRegularExpression::escape(a.nombre) + "\\s*\\(");
  for (auto m = llamada.globalMatch(f.texto); m.hasNext();) {
    const auto k = m.next();
    if (k.capturedStart() == a.inicio) continue;  // its definition
    const QString args = dentro(f.texto, k.capturedEnd() - 1);
    QStringList l = parteCpp(args, ',');
    if (l.size() == 1 && l[0].isEmpty()) l.clear();
    if (l.size() == a.parametros.size()) r.push_back(l);
  }
  return r;
}

// What a name of the file the SQL is composed with holds when its value is
// not read: no expression that takes it has a width.
constexpr QChar kSinLeer(0x2047);

using Ligaduras = QHash<QString, QString>;  // a parameter's name: the SQL its argument makes

inline std::optional<QString> sql(const Fuente& f, const QString& cpp, const Ligaduras& l, const QString& cuerpo,
                                  int hondo = 0);

// The contents of a C++ literal text ("..." joined with the literals after it).
inline std::optional<QString> literal(const QString& e) {
  static const QRegularExpression todo(R"re(^(?:u8?|L)?"((?:[^"\\]|\\.)*)"(?:\s*"((?:[^"\\]|\\.)*)")*\s*$)re"),
      uno(R"re("((?:[^"\\]|\\.)*)")re");
  if (!todo.match(e).hasMatch()) return std::nullopt;
  QString r;
  for (auto m = uno.globalMatch(e); m.hasNext();) r += m.next().captured(1).replace(QLatin1String("\\\""), QLatin1String("\""));
  return r;
}

// The value a name of the file holds: a text it assigns in the body that
// uses it or in the file ("const QString sinCalle = ...;").
inline std::optional<QString> nombrado(const Fuente& f, const QString& n, const Ligaduras& l, const QString& cuerpo,
                                       int hondo) {
  const QRegularExpression asigna("\\b(?:const\\s+)?(?:QString|auto)\\s+" + QRegularExpression::escape(n) + "\\s*=\\s*"),
      // A list joined from a loop ("servicios << ...;"): what each turn adds.
      anade("\\b" + QRegularExpression::escape(n) + "\\s*<<\\s*");
  // Of the file, a name given outside every helper's body: another
  // helper's own name is not this one's.
  const auto deFuera = [&](qsizetype en) {
    return std::none_of(ayudantes(f).begin(), ayudantes(f).end(), [&](const Ayudante& a) {
      return en > a.desde && en < a.desde + a.cuerpo.size() + 1;
    });
  };
  // The body, the helpers' bodies it lies in (a lambda's enclosing
  // function), then the file outside every helper.
  std::vector<const QString*> dondes{&cuerpo};
  for (const Ayudante& a : ayudantes(f))
    if (!cuerpo.isEmpty() && a.cuerpo.size() > cuerpo.size() && a.cuerpo.contains(cuerpo)) dondes.push_back(&a.cuerpo);
  dondes.push_back(&f.texto);
  for (const QString* t : dondes)
    for (auto i = asigna.globalMatch(*t); i.hasNext();) {
      const auto m = i.next();
      if (t == &f.texto && !deFuera(m.capturedStart())) continue;
      const qsizetype fin = finDeSentencia(*t, m.capturedEnd());
      return sql(f, t->mid(m.capturedEnd(), fin - m.capturedEnd()), l, cuerpo, hondo + 1);
    }
  // A list: each item it is given is the same text (a loop's turn), or
  // it is not read.
  for (const QString* t : dondes) {
    std::optional<QString> r;
    for (auto i = anade.globalMatch(*t); i.hasNext();) {
      const auto m = i.next();
      if (t == &f.texto && !deFuera(m.capturedStart())) continue;
      const qsizetype fin = finDeSentencia(*t, m.capturedEnd());
      const auto s = sql(f, t->mid(m.capturedEnd(), fin - m.capturedEnd()), l, cuerpo, hondo + 1);
      if (r && s != r) return std::nullopt;
      r = s;
    }
    if (r) return r;
  }
  return std::nullopt;
}

inline std::optional<QString> sqlDe(const Fuente& f, const QString& cppEntrada, const Ligaduras& l, const QString& cuerpo,
                                    int hondo);
// The SQL a C++ expression of the file makes, with the parameters bound;
// a part of it that is not read stays a mark (kSinLeer).
inline std::optional<QString> sql(const Fuente& f, const QString& cpp, const Ligaduras& l, const QString& cuerpo,
                                  int hondo) {
  if (hondo > 12) return std::nullopt;
  const auto s = sqlDe(f, cpp, l, cuerpo, hondo);
  return s ? *s : QString(kSinLeer);
}
inline std::optional<QString> sqlDe(const Fuente& f, const QString& cppEntrada, const Ligaduras& l, const QString& cuerpo,
                                    int hondo) {
  QString e = cppEntrada.trimmed();
  while (e.startsWith('(') && dentro(e, 0).size() == e.size() - 2) e = e.mid(1, e.size() - 2).trimmed();
  // A choice of two values: a CASE of both (either may be printed).
  if (const QStringList q = parteCpp(e, '?'); q.size() == 2) {
    const QStringList ab = parteCpp(q[1], ':');
    if (ab.size() != 2) return std::nullopt;
    const auto a = sql(f, ab[0], l, cuerpo, hondo + 1), b = sql(f, ab[1], l, cuerpo, hondo + 1);
    if (!a || !b) return std::nullopt;
    return "CASE WHEN 1 = 1 THEN " + *a + " ELSE " + *b + " END";
  }
  if (const QStringList p = parteCpp(e, '+'); p.size() > 1) {
    QString r;
    for (const QString& x : p) {
      const auto s = sql(f, x, l, cuerpo, hondo + 1);
      if (!s) return std::nullopt;
      r += *s;
    }
    return r;
  }
  if (e.isEmpty()) return QString();
  if (const auto t = literal(e)) return *t;
  if (l.contains(e)) return l.value(e);
  // A text whose marks are filled in ("...%1...").arg(a, b)): each mark
  // with the SQL of its argument.
  if (e.endsWith(')')) {
    int n = 0;
    qsizetype abre = -1;
    for (qsizetype i = e.size() - 1; i >= 0 && abre < 0; --i) {
      if (e.at(i) == '"') {
        while (--i >= 0 && e.at(i) != '"') {
        }
        continue;
      }
      if (e.at(i) == ')') ++n;
      else if (e.at(i) == '(' && --n == 0) abre = i;
    }
    static const QRegularExpression marca(R"(\.\s*arg\s*$)");
    if (const auto m = abre > 0 ? marca.match(e.left(abre)) : QRegularExpressionMatch(); m.hasMatch()) {
      auto base = sql(f, e.left(m.capturedStart()), l, cuerpo, hondo + 1);
      if (!base) return std::nullopt;
      // Each argument fills the lowest mark left, as QString::arg does.
      const QStringList args = parteCpp(e.mid(abre + 1, e.size() - abre - 2), ',');
      static const QRegularExpression numeroDeMarca(R"(%(\d))");
      std::set<int> marcas;
      for (auto i = numeroDeMarca.globalMatch(*base); i.hasNext();) marcas.insert(i.next().captured(1).toInt());
      std::vector<int> orden(marcas.begin(), marcas.end());
      for (qsizetype i = qMin(args.size(), qsizetype(orden.size())); i >= 1; --i) {
        const auto a = sql(f, args[i - 1], l, cuerpo, hondo + 1);
        base->replace("%" + QString::number(orden[size_t(i - 1)]), a.value_or(QString(kSinLeer)));
      }
      return base;
    }
  }
  // A truth the program passes or tests: no text of the select's.
  if (e == QLatin1String("true") || e == QLatin1String("false") || e.contains(QLatin1String("==")) ||
      e.contains(QLatin1String("!=")))
    return QStringLiteral("0");
  static const QRegularExpression envuelto(
      R"(^(?:QStringLiteral|QLatin1String|QString::fromLatin1|QString::fromUtf8|QString|QStringView)\s*\()"),
      numero(R"(^(?:QString::number\s*\(|\d+$))"), fecha(R"(^db::dateLiteral\s*\()"), comilla(R"(^db::quote\s*\()"),
      concat(R"(^db::concat\s*\(\s*\{)"), une(R"(^(\w+)\s*\.\s*join\s*\()"), entrada(R"(^(\w+)\s*\[\s*\w+\s*\]$)"),
      llamada(R"(^(\w+)\s*\()"), nombre(R"(^[A-Za-z_]\w*$)");
  if (const auto m = envuelto.match(e); m.hasMatch() && dentro(e, m.capturedEnd() - 1).size() == e.size() - m.capturedEnd() - 1)
    return sql(f, dentro(e, m.capturedEnd() - 1), l, cuerpo, hondo + 1);
  if (numero.match(e).hasMatch()) return QStringLiteral("0");
  // A lambda called where it is written ("[](const QString& v) { return ...; }(x)").
  static const QRegularExpression enSitio(R"(^\[[^\]]*\]\s*\(\s*(?:[\w:&<>*]+\s+)*[&*]?\s*(\w+)\s*\)\s*\{)");
  if (const auto m = enSitio.match(e); m.hasMatch()) {
    const QString c = dentro(e, m.capturedEnd() - 1);
    const qsizetype tras = m.capturedEnd() - 1 + c.size() + 2;
    const QString resto = e.mid(tras).trimmed();
    static const QRegularExpression devuelve(R"(^\s*return\s+)");
    const auto d = devuelve.match(c);
    if (resto.startsWith('(') && dentro(resto, 0).size() == resto.size() - 2 && d.hasMatch()) {
      const auto arg = sql(f, dentro(resto, 0), l, cuerpo, hondo + 1);
      Ligaduras dentroDe = l;
      dentroDe.insert(m.captured(1), arg ? *arg : QString(kSinLeer));
      return sql(f, c.mid(d.capturedEnd(), finDeSentencia(c, d.capturedEnd()) - d.capturedEnd()), dentroDe, c, hondo + 1);
    }
  }
  if (fecha.match(e).hasMatch()) return QStringLiteral("DATE '1900-01-01'");
  if (const auto m = comilla.match(e); m.hasMatch()) {
    const auto s = sql(f, dentro(e, m.capturedEnd() - 1), l, cuerpo, hondo + 1);
    if (!s) return std::nullopt;
    return "'" + QString(*s).replace('\'', QLatin1String("''")) + "'";
  }
  if (const auto m = concat.match(e); m.hasMatch()) {
    QStringList partes;
    for (const QString& x : parteCpp(dentro(e, m.capturedEnd() - 1), ',')) {
      const auto s = sql(f, x, l, cuerpo, hondo + 1);
      if (!s) return std::nullopt;
      partes << *s;
    }
    return "CONCAT(" + partes.join(", ") + ")";
  }
  if (const auto m = une.match(e); m.hasMatch()) return nombrado(f, m.captured(1), l, cuerpo, hondo);
  // A joining of a list the body fills in a loop over a literal array
  // ("for (const char* c : kPartes) { ... partes << parte(c); }"): each
  // turn's items, in order, with the loop's name bound to each entry. An
  // item the turn adds only under a condition (a separator) counts in each
  // turn: the widest the list may be.
  static const QRegularExpression uneLista(R"(^db::concat\s*\(\s*(\w+)\s*\)$)");
  if (const auto m = uneLista.match(e); m.hasMatch()) {
    const QString lista = QRegularExpression::escape(m.captured(1));
    const QRegularExpression bucle(R"(\bfor\s*\(\s*(?:const\s+)?[\w:*&<>\s]+?\b(\w+)\s*:\s*(\w+)\s*\)\s*\{)"),
        anade("\\b" + lista + "\\s*<<\\s*");
    for (auto b = bucle.globalMatch(cuerpo); b.hasNext();) {
      const auto k = b.next();
      const QString turno = dentro(cuerpo, k.capturedEnd() - 1);
      if (!anade.match(turno).hasMatch()) continue;
      const QRegularExpression arr("\\b" + QRegularExpression::escape(k.captured(2)) + "\\s*(?:\\[[^\\]]*\\])?\\s*=\\s*\\{");
      const auto a = arr.match(f.texto);
      if (!a.hasMatch()) return std::nullopt;
      QStringList partes;
      for (const QString& x : parteCpp(dentro(f.texto, a.capturedEnd() - 1), ',')) {
        const auto v = literal(x);
        if (!v) return std::nullopt;
        Ligaduras conEntrada = l;
        conEntrada.insert(k.captured(1), *v);
        for (auto i = anade.globalMatch(turno); i.hasNext();) {
          const auto n = i.next();
          const auto s = sql(f, turno.mid(n.capturedEnd(), finDeSentencia(turno, n.capturedEnd()) - n.capturedEnd()), conEntrada,
                             cuerpo, hondo + 1);
          partes << s.value_or(QString(kSinLeer));
        }
      }
      return "CONCAT(" + partes.join(", ") + ")";
    }
    return std::nullopt;
  }
  // A field of the entry a loop takes from a literal array of a struct
  // ("for (const Tipo& t : tipos)", "t.tipo"): the longest it holds there.
  static const QRegularExpression campo(R"(^([A-Za-z_]\w*)\.([A-Za-z_]\w*)$)");
  if (const auto m = campo.match(e); m.hasMatch()) {
    const QRegularExpression bucle("\\bfor\\s*\\(\\s*(?:const\\s+)?(\\w+)\\s*&?\\s*" + QRegularExpression::escape(m.captured(1)) +
                                   "\\s*:\\s*(\\w+)\\s*\\)");
    const auto b = bucle.match(cuerpo);
    const QRegularExpression tipo("\\bstruct\\s+" + QRegularExpression::escape(b.captured(1)) + "\\s*\\{");
    const auto s = b.hasMatch() ? tipo.match(f.texto) : QRegularExpressionMatch();
    if (s.hasMatch()) {
      static const QRegularExpression miembro(R"(([A-Za-z_]\w*)\s*;)");
      QStringList campos;
      for (auto c = miembro.globalMatch(dentro(f.texto, s.capturedEnd() - 1)); c.hasNext();) campos << c.next().captured(1);
      const qsizetype i = campos.indexOf(m.captured(2));
      const QRegularExpression arr("\\b" + QRegularExpression::escape(b.captured(2)) + "\\s*(?:\\[[^\\]]*\\])?\\s*=\\s*\\{");
      const auto a = arr.match(f.texto);
      if (i < 0 || !a.hasMatch()) return std::nullopt;
      QString r;
      for (const QString& x : parteCpp(dentro(f.texto, a.capturedEnd() - 1), ',')) {
        const QStringList v = x.startsWith('{') ? parteCpp(dentro(x, 0), ',') : QStringList{};
        const auto lit = i < v.size() ? literal(v[i]) : std::nullopt;
        if (!lit) return std::nullopt;
        if (lit->size() > r.size()) r = *lit;
      }
      return r;
    }
  }
  // An entry of a literal array of the file: its longest.
  if (const auto m = entrada.match(e); m.hasMatch()) {
    const QRegularExpression arr("\\b" + QRegularExpression::escape(m.captured(1)) + "\\s*\\[[^\\]]*\\]\\s*=\\s*\\{");
    const auto a = arr.match(f.texto);
    if (!a.hasMatch()) return std::nullopt;
    QString r;
    for (const QString& x : parteCpp(dentro(f.texto, a.capturedEnd() - 1), ',')) {
      const auto t = literal(x);
      if (!t) return std::nullopt;
      if (t->size() > r.size()) r = *t;
    }
    return r;
  }
  // The program's full name of a person ("ComunF::NombreCompletoSql(col,
  // alias)" gives "<two surnames and the name> AS col"): as wide as a full
  // name, under each name the call may give it.
  static const QRegularExpression completo(R"(^(?:\w+::)?NombreCompleto(?:Dircon)?Sql\s*\()");
  if (const auto m = completo.match(e); m.hasMatch()) {
    const QStringList args = parteCpp(dentro(e, m.capturedEnd() - 1), ',');
    const auto col = sql(f, args.value(0), l, cuerpo, hondo + 1);
    static const QRegularExpression dos(R"(^CASE WHEN 1 = 1 THEN (\w+) ELSE (\w+) END$)"), uno(R"(^\w+$)");
    QStringList nombres;
    if (const auto d = dos.match(col.value_or(QString())); d.hasMatch()) nombres << d.captured(1) << d.captured(2);
    else if (uno.match(col.value_or(QString())).hasMatch()) nombres << *col;
    else return QString(kSinLeer);
    QStringList r;
    for (const QString& n : nombres) r << "CAST(NULL AS NVARCHAR(" + QString::number(largoCompleto()) + ")) AS " + n;
    return r.join(", ");
  }
  // A helper of the file, its parameters bound to the arguments.
  if (const auto m = llamada.match(e); m.hasMatch() && dentro(e, m.capturedEnd() - 1).size() == e.size() - m.capturedEnd() - 1)
    for (const Ayudante& a : ayudantes(f)) {
      if (a.nombre != m.captured(1)) continue;
      QStringList args = parteCpp(dentro(e, m.capturedEnd() - 1), ',');
      if (args.size() == 1 && args[0].isEmpty()) args.clear();
      if (args.size() != a.parametros.size()) continue;
      Ligaduras dentroDe;
      for (qsizetype i = 0; i < args.size(); ++i) {
        const auto s = sql(f, args[i], l, cuerpo, hondo + 1);
        if (!s) return std::nullopt;
        dentroDe.insert(a.parametros[i], *s);
      }
      static const QRegularExpression devuelve(R"(\breturn\s+)");
      const auto d = devuelve.match(a.cuerpo);
      if (!d.hasMatch()) return QString(kSinLeer);
      return sql(f, a.cuerpo.mid(d.capturedEnd(), finDeSentencia(a.cuerpo, d.capturedEnd()) - d.capturedEnd()), dentroDe,
                 a.cuerpo, hondo + 1);
    }
  // A name whose value the file does not show (a number of the call, the
  // table's name) stays a mark no width is read from.
  if (nombre.match(e).hasMatch()) {
    const auto v = nombrado(f, e, l, cuerpo, hondo);
    return v ? *v : QString(kSinLeer);
  }
  // Any other part (a call of another file, a member's value): a mark.
  return QString(kSinLeer);
}

// An SQL text split at the commas (or the words of `palabras`) of its own
// depth of brackets and CASE ... END, outside its literals.
inline QStringList parteSql(const QString& s, const QStringList& palabras = {}) {
  QStringList r;
  int hondo = 0;
  qsizetype inicio = 0;
  const auto palabra = [&](qsizetype i, const QString& p) {
    return s.mid(i, p.size()).compare(p, Qt::CaseInsensitive) == 0 && (i == 0 || !(s.at(i - 1).isLetterOrNumber() || s.at(i - 1) == '_')) &&
           (i + p.size() >= s.size() || !(s.at(i + p.size()).isLetterOrNumber() || s.at(i + p.size()) == '_'));
  };
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s.at(i);
    if (c == '\'') {
      while (++i < s.size() && !(s.at(i) == '\'' && (i + 1 >= s.size() || s.at(i + 1) != '\'')))
        if (s.at(i) == '\'') ++i;
    } else if (c == '(' || palabra(i, "CASE")) {
      ++hondo;
    } else if (c == ')' || palabra(i, "END")) {
      --hondo;
    } else if (hondo == 0 && palabras.isEmpty() && c == ',') {
      r << s.mid(inicio, i - inicio).trimmed();
      inicio = i + 1;
    } else if (hondo == 0)
      for (const QString& p : palabras)
        if (palabra(i, p)) {
          r << s.mid(inicio, i - inicio).trimmed();
          r << p.toUpper();
          inicio = i + p.size();
          i += p.size() - 1;
          break;
        }
  }
  r << s.mid(inicio).trimmed();
  return r;
}

// The expression of an SQL "<expression> AS <alias>" whose AS begins at
// `fin`: back to the comma or SELECT of its own depth; empty when the AS is
// a CAST's.
inline QString expresionAntesSql(const QString& s, qsizetype fin) {
  int hondo = 0;
  for (qsizetype i = fin - 1; i >= 0; --i) {
    const QChar c = s.at(i);
    if (c == '\'') {
      while (--i >= 0 && s.at(i) != '\'') {
      }
      continue;
    }
    if (c == ')') ++hondo;
    else if (c == '(' && --hondo < 0) return {};
    if (hondo > 0) continue;
    if (c == ',') return s.mid(i + 1, fin - i - 1);
    if (i >= 6 && s.mid(i - 5, 6).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0 &&
        (i + 1 >= s.size() || s.at(i + 1).isSpace()))
      return s.mid(i + 1, fin - i - 1);
  }
  return {};
}

// What an SQL expression of the file holds at its widest; nullopt when it
// is not read.
inline std::optional<Ancho> ancho(const Fuente& f, const QString& entrada, const QString& contexto = {}) {
  QString s = entrada.trimmed();
  while (s.startsWith('(') && dentro(s, 0).size() == s.size() - 2) s = s.mid(1, s.size() - 2).trimmed();
  // A value cast to a type holds what the type holds, whatever it is cast
  // from. A free text (NTEXT) has no bound of its own: it is filled as the
  // schema's free texts are (esquema_prueba::columnas, 400 characters).
  static const QRegularExpression cast(
      R"(^CAST\s*\((.*)\bAS\s+(N?VARCHAR|N?CHAR|NTEXT|INT|INTEGER|SMALLINT|BIGINT|FLOAT|REAL|MONEY|DECIMAL|NUMERIC|DATE|DATETIME|SMALLDATETIME)\b(?:\s*\(\s*(\d+)[^)]*\))?\s*\)$)",
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  if (const auto m = cast.match(s); m.hasMatch() && dentro(s, s.indexOf('(')).size() == s.size() - s.indexOf('(') - 2) {
    const QString ty = m.captured(2).toUpper();
    if (ty == QLatin1String("NTEXT")) return Ancho{Ancho::Texto, 400};
    if (ty.contains(QLatin1String("CHAR"))) return Ancho{Ancho::Texto, m.captured(3).isEmpty() ? 1 : m.captured(3).toInt()};
    if (ty.contains(QLatin1String("INT"))) return Ancho{Ancho::Entero, 0};
    if (ty.contains(QLatin1String("DATE"))) return Ancho{Ancho::Fecha, 0};
    return Ancho{Ancho::Importe, 0};
  }
  if (s.contains(kSinLeer)) return std::nullopt;
  static const QRegularExpression caso(R"(^CASE\b(.*)\bEND$)", QRegularExpression::CaseInsensitiveOption |
                                                                   QRegularExpression::DotMatchesEverythingOption),
      lit(R"(^'((?:[^']|'')*)'$)"), entero(R"(^-?\d+$)"), decimal(R"(^-?\d+\.\d+$)"),
      fecha(R"(^DATE\s+'[^']*'$)", QRegularExpression::CaseInsensitiveOption),
      columna(R"(^(?:(\w+)\.)?([A-Za-z_]\w*)$)"), concat(R"(^CONCAT\s*\()", QRegularExpression::CaseInsensitiveOption),
      cuenta(R"(^[\w.\s()]+[-*/+][\w.\s()]+$)");
  if (const auto m = caso.match(s); m.hasMatch() && parteSql(s, {}).size() == 1) {
    // The values of its branches, after each THEN and ELSE of its own depth.
    const QStringList t = parteSql(m.captured(1), {"WHEN", "THEN", "ELSE"});
    std::optional<Ancho> r;
    for (qsizetype i = 1; i < t.size(); ++i) {
      if (t[i - 1] != QLatin1String("THEN") && t[i - 1] != QLatin1String("ELSE")) continue;
      if (t[i].compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) continue;
      const auto a = ancho(f, t[i], contexto);
      if (!a) return std::nullopt;
      if (!r) r = a;
      else if (r->clase == Ancho::Texto && a->clase == Ancho::Texto) r->largo = qMax(r->largo, a->largo);
      else if (r->clase == Ancho::Texto || a->clase == Ancho::Texto) return std::nullopt;  // a text or a number
      else if (r->clase != a->clase) r = Ancho{Ancho::Importe, 0};
    }
    return r;
  }
  if (const auto m = lit.match(s); m.hasMatch()) return Ancho{Ancho::Texto, int(m.captured(1).replace("''", "'").size())};
  if (entero.match(s).hasMatch()) return Ancho{Ancho::Entero, 0};
  if (decimal.match(s).hasMatch()) return Ancho{Ancho::Importe, 0};
  if (fecha.match(s).hasMatch()) return Ancho{Ancho::Fecha, 0};
  if (const auto m = concat.match(s); m.hasMatch() && dentro(s, m.capturedEnd() - 1).size() == s.size() - m.capturedEnd() - 1) {
    int r = 0;
    for (const QString& p : parteSql(dentro(s, m.capturedEnd() - 1))) {
      const auto a = ancho(f, p, contexto);
      if (!a || a->clase != Ancho::Texto) return std::nullopt;
      r += a->largo;
    }
    return Ancho{Ancho::Texto, r};
  }
  // A text trimmed or put in capitals: as wide as the text.
  static const QRegularExpression recorte(R"(^(?:LTRIM|RTRIM|TRIM|UPPER|LOWER)\s*\()", QRegularExpression::CaseInsensitiveOption);
  if (const auto m = recorte.match(s); m.hasMatch() && dentro(s, m.capturedEnd() - 1).size() == s.size() - m.capturedEnd() - 1)
    return ancho(f, dentro(s, m.capturedEnd() - 1), contexto);
  // A value or its stand-in when it is null: the wider of both.
  static const QRegularExpression nulo(R"(^(?:ISNULL|COALESCE)\s*\()", QRegularExpression::CaseInsensitiveOption);
  if (const auto m = nulo.match(s); m.hasMatch() && dentro(s, m.capturedEnd() - 1).size() == s.size() - m.capturedEnd() - 1) {
    std::optional<Ancho> r;
    for (const QString& p : parteSql(dentro(s, m.capturedEnd() - 1))) {
      const auto a = ancho(f, p, contexto);
      if (!a) return std::nullopt;
      if (!r) r = a;
      else if (r->clase == Ancho::Texto && a->clase == Ancho::Texto) r->largo = qMax(r->largo, a->largo);
      else if (r->clase == Ancho::Texto || a->clase == Ancho::Texto) return std::nullopt;
    }
    return r;
  }
  if (const auto m = columna.match(s); m.hasMatch()) {
    if (!m.captured(1).isEmpty()) {
      // The table the qualifier names: the file's, or an alias the
      // composed statement gives it ("LEFT JOIN Rakoval.dbo.DirCon D2").
      QString tabla = tablaDe(f, m.captured(1));
      static const QRegularExpression union_(R"(\b(?:FROM|JOIN)\s+(?:\w+\.)*(\w+)\s+(?:AS\s+)?([A-Za-z_]\w*))",
                                             QRegularExpression::CaseInsensitiveOption);
      // A choice of joins ("INNER JOIN " or "LEFT JOIN ") joins the same table.
      static const QRegularExpression uniones(R"(CASE WHEN 1 = 1 THEN ((?:\w+\s+)*JOIN)\s+ELSE\s+(?:\w+\s+)*JOIN\s+END)");
      const QString conUniones = QString(contexto).replace(uniones, QStringLiteral("\\1 "));
      for (auto u = union_.globalMatch(conUniones); tabla.isEmpty() && u.hasNext();)
        if (const auto k = u.next(); k.captured(2).compare(m.captured(1), Qt::CaseInsensitive) == 0 &&
                                     esquema_prueba::tablas().contains(k.captured(1).toLower()))
          tabla = k.captured(1).toLower();
      // Of a table the program chooses between two ("FROM " + lin() + " D",
      // LinAlb or LinAlbP): the wider of both.
      static const QRegularExpression eleccion(
          R"(\b(?:FROM|JOIN)\s+\(?\s*CASE WHEN 1 = 1 THEN (\w+) ELSE (\w+) END\s+(?:AS\s+)?([A-Za-z_]\w*))",
          QRegularExpression::CaseInsensitiveOption);
      for (auto u = eleccion.globalMatch(contexto); tabla.isEmpty() && u.hasNext();)
        if (const auto k = u.next(); k.captured(3).compare(m.captured(1), Qt::CaseInsensitive) == 0) {
          std::optional<Ancho> r;
          for (const QString& t : {k.captured(1), k.captured(2)}) {
            const auto c = esquema_prueba::columnaDeTabla(t, m.captured(2));
            if (!c || (r && (r->clase != c->clase))) return std::nullopt;
            if (!r || c->largo > r->largo) r = c;
          }
          return r;
        }
      if (const auto c = esquema_prueba::columnaDeTabla(tabla, m.captured(2))) return *c;
      // A qualifier the file composes of a name it does not show: the
      // column as the tables the file reads hold it.
      if (tabla.isEmpty() && largoLeido(f.ruta, m.captured(2)) > 0) return Ancho{Ancho::Texto, largoLeido(f.ruta, m.captured(2))};
      return std::nullopt;
    }
    const auto i = esquema_prueba::columnas().find(m.captured(2).toLower());
    return i != esquema_prueba::columnas().end() ? std::optional<Ancho>(*i) : std::nullopt;
  }
  // Columns and figures worked out: an amount.
  if (cuenta.match(s).hasMatch() && !s.contains('\'')) return Ancho{Ancho::Importe, 0};
  return std::nullopt;
}

// The names and what they hold that the file's builders compose: each
// pair {"Name", <expression>} and each emplace_back("Name", <expression>),
// of a name listed in the call ({"ProcEEE", ...} looped over as a
// parameter) too, and each "<expression> AS Name" of a text the file
// composes (a named text or a returned one), in every call the file makes
// of the helper they lie in.
struct Compuesta {
  Ancho ancho;
  QString fuente;  // the one column of the schema it copies, when it copies one
};
inline QHash<QString, Compuesta> compuestas(const Fuente& f) {
  QHash<QString, Compuesta> r;
  const auto anota = [&](const QString& n, const Ancho& a, const QString& sql = {}) {
    static const QRegularExpression columna(R"(^\s*(?:\w+\.)?([A-Za-z_]\w*)\s*$)");
    const QString k = n.toLower(), fuente = columna.match(sql).captured(1);
    if (!r.contains(k)) r.insert(k, {a, fuente});
    else {
      if (r[k].fuente != fuente) r[k].fuente.clear();
      if (r[k].ancho.clase == Ancho::Texto && a.clase == Ancho::Texto) r[k].ancho.largo = qMax(r[k].ancho.largo, a.largo);
    }
  };
  static const QRegularExpression pareja(R"re(\{\s*"([A-Za-z_]\w*)"\s*,\s*)re"), pone(R"(\bemplace_back\s*\()"),
      texto(R"(\b(?:const\s+)?(?:QString|auto)\s+\w+\s*=\s*|\breturn\s+|^\s*\w+\s*\+?=\s*(?="))",
            QRegularExpression::MultilineOption), alias(R"(\bAS\s+([A-Za-z_]\w*)\b)",
                                                                               QRegularExpression::CaseInsensitiveOption),
      bucle(R"(\bfor\s*\(\s*(?:const\s+)?[\w:*&<>\s]+?\b(\w+)\s*:\s*(\w+)\s*\))");
  QSet<QString> sinLeer;  // names one of whose expressions is not read: no width
  std::vector<std::pair<const Ayudante*, Ligaduras>> vueltas;
  std::vector<std::pair<const Ayudante*, QStringList>> crudas;  // the arguments as written
  for (const Ayudante& a : ayudantes(f)) {
    const auto ls = llamadas(f, a);
    if (a.parametros.isEmpty() || ls.empty()) {
      vueltas.emplace_back(&a, Ligaduras{});
      crudas.emplace_back(&a, QStringList{});
    }
    for (const QStringList& args : ls) {
      Ligaduras l;
      for (qsizetype i = 0; i < args.size(); ++i)
        if (const auto s = sql(f, args[i], {}, {})) l.insert(a.parametros[i], *s);
      vueltas.emplace_back(&a, l);
      crudas.emplace_back(&a, args);
    }
  }
  for (size_t v = 0; v < vueltas.size(); ++v) {
    const Ayudante& a = *vueltas[v].first;
    const Ligaduras& l = vueltas[v].second;
    // The names a loop of the body takes from a list the call writes out.
    QHash<QString, QStringList> listas;
    for (auto m = bucle.globalMatch(a.cuerpo); m.hasNext();) {
      const auto k = m.next();
      const qsizetype i = a.parametros.indexOf(k.captured(2));
      if (i < 0 || i >= crudas[v].second.size() || !crudas[v].second[i].startsWith('{')) continue;
      QStringList ns;
      for (const QString& x : parteCpp(dentro(crudas[v].second[i], 0), ','))
        if (const auto t = literal(x)) ns << *t;
      listas.insert(k.captured(1), ns);
    }
    const auto nombresDe = [&](const QString& e) -> QStringList {
      if (const auto t = literal(e)) return {*t};
      static const QRegularExpression envuelto(R"(^QString::fromLatin1\s*\(\s*(\w+)\s*\)$|^(\w+)$)");
      if (const auto m = envuelto.match(e); m.hasMatch()) {
        const QString n = m.captured(1) + m.captured(2);
        if (listas.contains(n)) return listas.value(n);
        if (l.contains(n)) return {l.value(n)};
      }
      return {};
    };
    for (auto m = pareja.globalMatch(a.cuerpo); m.hasNext();) {
      const auto k = m.next();
      const QString valor = valorDePareja(a.cuerpo, k.capturedEnd());
      if (valor.isEmpty()) continue;
      const auto s = sql(f, valor, l, a.cuerpo);
      if (const auto w = s ? ancho(f, *s) : std::nullopt) anota(k.captured(1), *w, *s);
      else sinLeer << k.captured(1).toLower();
    }
    for (auto m = pone.globalMatch(a.cuerpo); m.hasNext();) {
      const QStringList args = parteCpp(dentro(a.cuerpo, m.next().capturedEnd() - 1), ',');
      if (args.size() != 2) continue;
      const auto s = sql(f, args[1], l, a.cuerpo);
      const auto w = s ? ancho(f, *s) : std::nullopt;
      for (const QString& n : nombresDe(args[0]))
        if (w) anota(n, *w, *s);
        else sinLeer << n.toLower();
    }
    // The texts the body composes: what it names or returns, and each
    // select it writes where an expression begins (an argument, a list's
    // item), to the end of that expression.
    std::vector<std::pair<qsizetype, qsizetype>> trozos;
    for (auto m = texto.globalMatch(a.cuerpo); m.hasNext();) {
      const auto k = m.next();
      trozos.emplace_back(k.capturedEnd(), finDeSentencia(a.cuerpo, k.capturedEnd()));
    }
    static const QRegularExpression select(
        R"re((?:[(,=?:]|<<|\breturn)\s*((?:QStringLiteral\(\s*)?"[^"\n]*\b(?:SELECT|CREATE\s+TABLE)\b))re",
        QRegularExpression::CaseInsensitiveOption);
    for (auto m = select.globalMatch(a.cuerpo); m.hasNext();) {
      const auto k = m.next();
      qsizetype fin = finDeSentencia(a.cuerpo, k.capturedStart(1));
      if (const QStringList p = parteCpp(a.cuerpo.mid(k.capturedStart(1), fin - k.capturedStart(1)), ','); p.size() > 1)
        fin = k.capturedStart(1) + p[0].size();
      trozos.emplace_back(k.capturedStart(1), fin);
    }
    for (const auto& [desde, fin] : trozos) {
      const auto s = sql(f, a.cuerpo.mid(desde, fin - desde), l, a.cuerpo);
      if (!s) continue;
      // A work table the text creates: its columns as it declares them,
      // in whatever case it writes their types.
      static const QRegularExpression crea(R"(\bCREATE\s+TABLE\s+\S+\s*\()", QRegularExpression::CaseInsensitiveOption),
          columna(R"(^\s*([A-Za-z_]\w*)\s+(N?VARCHAR|N?CHAR|NTEXT|INT|INTEGER|SMALLINT|BIGINT|FLOAT|REAL|MONEY|DECIMAL|NUMERIC|DATE|DATETIME|SMALLDATETIME)\b(?:\s*\(\s*(\d+))?)",
                  QRegularExpression::CaseInsensitiveOption);
      for (auto c = crea.globalMatch(*s); c.hasNext();)
        for (const QString& d : parteSql(dentro(*s, c.next().capturedEnd() - 1)))
          if (const auto k = columna.match(d); k.hasMatch())
            if (const auto w = ancho(f, "CAST(NULL AS " + k.captured(2) + (k.captured(3).isEmpty() ? QString() : "(" + k.captured(3) + ")") + ")"))
              anota(k.captured(1), *w);
      for (auto q = alias.globalMatch(*s); q.hasNext();) {
        const auto x = q.next();
        // A name composed of what is not read ("Nif" + n + "Tit").
        if (x.capturedEnd() < s->size() && s->at(x.capturedEnd()) == kSinLeer &&
            (x.capturedEnd() + 1 >= s->size() || s->at(x.capturedEnd() + 1).isLetterOrNumber() || s->at(x.capturedEnd() + 1) == '_'))
          continue;
        const QString e = expresionAntesSql(*s, x.capturedStart());
        if (e.trimmed().isEmpty()) continue;
        if (const auto w = ancho(f, e, *s)) anota(x.captured(1), *w, e);
        else sinLeer << x.captured(1).toLower();
      }
    }
  }
  for (const QString& n : sinLeer) r.remove(n);
  return r;
}

}  // namespace compone

// The columns a file declares: the columns of its CREATE TABLE statements
// and the aliases of its selects whose expression tells what they hold (a
// column of the schema, a cut of one, an amount the database turns into text).
inline QHash<QString, Declarada> declaradas(const Fuente& f, bool conSelects = true) {
  QHash<QString, Declarada> r;
  static const QRegularExpression col(
      R"(\b([A-Za-z_][A-Za-z_0-9]*)\s+(NVARCHAR|VARCHAR|NCHAR|CHAR|NTEXT|FLOAT|REAL|MONEY|DECIMAL|NUMERIC|INTEGER|INT|SMALLINT|BIGINT|DATETIME|SMALLDATETIME|DATE)\b(?:\s*\((\d+))?)",
      QRegularExpression::CaseInsensitiveOption);
  static const QStringList reservadas = {"as", "not", "null", "table", "const", "static", "return", "unsigned", "auto"};
  for (auto m = col.globalMatch(f.texto); m.hasNext();) {
    const auto k = m.next();
    const QString n = k.captured(1).toLower();
    if (reservadas.contains(n)) continue;
    const QString t = k.captured(2).toUpper();
    // A C++ declaration ("int n") is no column: SQL types are written in capitals or after a column name.
    if (k.captured(2) == k.captured(2).toLower() && k.captured(3).isEmpty()) continue;
    Ancho a;
    if (t.contains("CHAR")) a = {Ancho::Texto, k.captured(3).toInt()};
    else if (t == "NTEXT") a = {Ancho::Texto, 4000};
    else if (t.contains("INT")) a = {Ancho::Entero, 0};
    else if (t.contains("DATE")) a = {Ancho::Fecha, 0};
    else a = {Ancho::Importe, 0};
    auto i = r.find(n);
    if (i == r.end() || (a.clase == Ancho::Texto && i->ancho.clase == Ancho::Texto && a.largo > i->ancho.largo))
      r[n] = {a, QString(), f.ruta, false, 0, {}};
  }
  static const QRegularExpression alias(R"(\bAS\s+([A-Za-z_][A-Za-z_0-9]*)\b(?!\s*\())", QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression tipos("^(N?VARCHAR|N?CHAR|INT|INTEGER|FLOAT|REAL|DATE|DATETIME|SMALLDATETIME|SELECT)$",
                                        QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression redondeo(R"(CAST\s*\(\s*(ROUND|SUM)\s*\()", QRegularExpression::CaseInsensitiveOption),
      simple(R"re(^[\s"]*(?:DISTINCT\s+)?(?:(?:ISNULL|COALESCE)\s*\(\s*)?([A-Za-z_][A-Za-z_0-9]*)\.([A-Za-z_][A-Za-z_0-9]*)(?:\s*,[^,()]*\))?[\s"]*$)re",
             QRegularExpression::CaseInsensitiveOption),
      corte(R"re(^[\s"]*(?:LEFT\s*\(\s*(?:[A-Za-z_][A-Za-z_0-9]*\.)?([A-Za-z_][A-Za-z_0-9]*)\s*,\s*(\d+)\s*\)|CAST\s*\(\s*(?:[A-Za-z_][A-Za-z_0-9]*\.)?([A-Za-z_][A-Za-z_0-9]*)\s+AS\s+N?VARCHAR\s*\(\s*(\d+)\s*\)\s*\))[\s"]*$)re",
            QRegularExpression::CaseInsensitiveOption);
  // The joins of the C++ literals a statement is written in.
  static const QRegularExpression juntas(R"re("\s*\+\s*")re");
  // A text of C++ joined into the statement ("... " + col + " AS x"): what
  // it holds is not the statement's to tell.
  static const QRegularExpression unido(R"re("\s*\+|\+\s*")re");
  static const QRegularExpression cortaCompuesto(R"re(^[\s"]*CAST\s*\((.*)\s+AS\s+N?VARCHAR\s*\(\s*(\d+)\s*\)\s*\)[\s"]*$)re",
                                                QRegularExpression::CaseInsensitiveOption |
                                                    QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression completoEn(R"(\bNombreCompleto(?:Dircon)?Sql\s*\()"),
      // Only numbers: columns, figures, brackets, arithmetic and the
      // aggregates and roundings of the database, no literal text.
      cuenta(R"re(^(?=.*\b(?:SUM|ROUND|ABS)\s*\(|.*[A-Za-z_0-9)]\s*[-+*/]\s*[A-Za-z_(0-9])(?:[\s()+\-*/.,0-9]|\b(?:SUM|ROUND|ABS|COALESCE|ISNULL)\b|\b[A-Za-z_][A-Za-z_0-9]*\b(?!\s*\())+$)re",
             QRegularExpression::CaseInsensitiveOption);
  // A full name joined from its parts (db::concat of the two surnames and
  // the name, each through COALESCE).
  static const QRegularExpression partesDelNombre(R"(\bDir_Ape1\b[^;]*\bDir_Ape2\b[^;]*\bDir_Nom\b)",
                                                  QRegularExpression::CaseInsensitiveOption);
  // The names of the full names the file composes: a select that reads
  // one of them ("ISNULL(Ag.Nombre, '')") holds a full name.
  static const QRegularExpression completo(
      R"re(NombreCompleto(?:Dircon)?Sql\s*\(\s*(?:QStringLiteral\(|u\(|u)?"([A-Za-z_][A-Za-z_0-9]*)")re");
  QStringList compuestos;
  for (auto m = completo.globalMatch(f.texto); m.hasNext();) compuestos << m.next().captured(1);
  QHash<QString, std::vector<Declarada::Rama>> ramas;
  for (auto m = alias.globalMatch(f.texto); conSelects && m.hasNext();) {
    const auto k = m.next();
    const QString n = k.captured(1).toLower();
    if (tipos.match(n).hasMatch()) continue;
    const QString e = expresionAntes(f.texto, k.capturedStart());
    if (e.trimmed().isEmpty()) continue;
    Declarada d{{}, {}, f.ruta, true, 0, {}};
    const QString conSus = conAyudantes(conAyudantes(e, f.texto), f.texto);
    static const QRegularExpression sola(R"re(^[\s"]*([A-Za-z_][A-Za-z_0-9]*)[\s"]*$)re");
    static const QRegularExpression variable(R"re(^\s*"\s*\+\s*([A-Za-z_]\w*)\s*\+\s*"?\s*$)re");
    if (const auto v = variable.match(e); v.hasMatch() && largoDeVariable(f, v.captured(1)) > 0) {
      // A part of a date the file works out into a variable of its own.
      d.ancho = {Ancho::Texto, largoDeVariable(f, v.captured(1))};
      d.origen = d.ancho.largo;
    } else if (const auto w = casoDeLiterales(QString(e).remove(juntas)); w > 0) {
      // A CASE that gives a literal text in each branch: its longest.
      d.ancho = {Ancho::Texto, w};
      d.origen = w;
    } else if (const auto b = sola.match(e);
               b.hasMatch() && !tipos.match(b.captured(1)).hasMatch() && largoLeido(f.ruta, b.captured(1)) > 0) {
      // A text column named bare: as the tables the file reads hold it.
      d.fuente = b.captured(1);
      d.ancho = {Ancho::Texto, largoLeido(f.ruta, d.fuente)};
      d.largoFuente = d.ancho.largo;
    } else if (redondeo.match(conSus).hasMatch()) {
      d.ancho = {Ancho::ImporteBD, 0};
    } else if (const auto c = cortaCompuesto.match(QString(e).remove(juntas));
               c.hasMatch() && completoEn.match(conAyudantes(conAyudantes(c.captured(1), f.texto), f.texto)).hasMatch()) {
      // A full name the select cuts to a width of its own.
      d.ancho = {Ancho::Texto, c.captured(2).toInt()};
      d.origen = largoCompleto();
    } else if (completoEn.match(conSus).hasMatch() || partesDelNombre.match(e).hasMatch() ||
               std::any_of(compuestos.begin(), compuestos.end(), [&](const QString& c) {
                 return QRegularExpression("\\.\\s*" + QRegularExpression::escape(c) + "\\b",
                                           QRegularExpression::CaseInsensitiveOption)
                     .match(e)
                     .hasMatch();
               })) {
      // A full name the select composes, through the file's own helper or
      // text too, or reads from a subquery that composes it ("Ag.Nombre").
      d.ancho = {Ancho::Texto, largoCompleto()};
      d.origen = largoCompleto();
    } else if (const QString sinJuntas = QString(e).remove(juntas);
               !unido.match(sinJuntas).hasMatch() && cuenta.match(QString(sinJuntas).remove('"')).hasMatch()) {
      // A number the select works out (a sum, a rounding, a product of
      // columns): an amount, whatever its name.
      d.ancho = {Ancho::Importe, 0};
    } else if (const auto c = corte.match(e); c.hasMatch()) {
      d.fuente = c.captured(1).isEmpty() ? c.captured(3) : c.captured(1);
      d.ancho = {Ancho::Texto, (c.captured(2).isEmpty() ? c.captured(4) : c.captured(2)).toInt()};
    } else if (const auto s = simple.match(e);
               s.hasMatch() && esquema_prueba::tablas().value(tablaDe(f, s.captured(1))).contains(s.captured(2).toLower())) {
      // A text column of a table of the schema, named through the table or
      // its alias in the file (a subquery's alias tells nothing).
      d.fuente = s.captured(2);
      d.ancho = {Ancho::Texto, esquema_prueba::tablas().value(tablaDe(f, s.captured(1))).value(d.fuente.toLower())};
      d.largoFuente = d.ancho.largo;
    } else if (const auto t = s.hasMatch() ? esquema_prueba::columnaDeTabla(tablaDe(f, s.captured(1)), s.captured(2))
                                           : std::nullopt;
               t && (t->clase == Ancho::Entero || t->clase == Ancho::Fecha)) {
      // A number or a date of the table of the schema it names (an
      // invoice's number, a client's code): no text.
      d.ancho = {t->clase, 0};
    } else {
      continue;
    }
    if (d.ancho.clase == Ancho::Texto) ramas[n].push_back({d.ancho.largo, d.fuente, d.origen, d.largoFuente});
    // What a select builds beats what a table declares of the same name;
    // an amount turned into text beats both.
    auto i = r.find(n);
    if (i == r.end() || !i->deSelect || d.ancho.clase == Ancho::ImporteBD ||
        (i->ancho.clase != Ancho::ImporteBD && d.ancho.clase == Ancho::Texto && i->ancho.clase == Ancho::Texto &&
         d.ancho.largo > i->ancho.largo))
      r[n] = d;
  }
  // A full name the program composes: two surnames and the name, with the
  // spaces between them.
  for (const QString& c : compuestos) {
    if (!conSelects) break;
    const QString n = c.toLower();
    r[n] = {{Ancho::Texto, largoCompleto()}, {}, f.ruta, true, largoCompleto(), {}};
  }
  // A full name joined by db::concat from the two surnames and the name,
  // followed by its alias in the next literal ("db::concat({...}) +
  // QStringLiteral(\" AS Nombre, ...\")").
  static const QRegularExpression unidoComoNombre(
      R"re(\bconcat\s*\(\s*\{([^}]*)\}\s*\)\s*\+\s*(?:QStringLiteral\(|u\()?"\s*AS\s+([A-Za-z_][A-Za-z_0-9]*))re",
      QRegularExpression::CaseInsensitiveOption);
  for (auto m = unidoComoNombre.globalMatch(f.texto); conSelects && m.hasNext();) {
    const auto k = m.next();
    if (partesDelNombre.match(k.captured(1)).hasMatch()) {
      r[k.captured(2).toLower()] = {{Ancho::Texto, largoCompleto()}, {}, f.ruta, true, largoCompleto(), {}};
      continue;
    }
    // Any other joining of columns and literals (an address): as wide as
    // its parts, when each is read.
    static const QRegularExpression parte(R"re("([^"]*)")re"), literalSql(R"(^\s*'([^']*)'\s*$)"),
        columnaDe(R"(^\s*(?:[A-Za-z_][A-Za-z_0-9]*\.)?([A-Za-z_][A-Za-z_0-9]*)\s*$)");
    int largo = 0;
    bool leido = true;
    for (auto q = parte.globalMatch(k.captured(1)); q.hasNext() && leido;) {
      const QString t = q.next().captured(1);
      if (const auto l = literalSql.match(t); l.hasMatch()) largo += int(l.captured(1).size());
      else if (const auto c = columnaDe.match(t); c.hasMatch() && esquema_prueba::largo(c.captured(1)) > 0)
        largo += esquema_prueba::largo(c.captured(1));
      else leido = false;
    }
    const QString n = k.captured(2).toLower();
    if (leido && largo > 0 && !(r.contains(n) && r[n].deSelect))
      r[n] = {{Ancho::Texto, largo}, {}, f.ruta, true, largo, {}};
  }
  // A column a file lists as a pair of its alias and its expression
  // ({"DomCli", db::concat({"DirCon.Dir_Sig", "' '", "DirCon.Dir_Dom"})},
  // {"PobCli", "DirCon.Dir_Pob"}): a column of the schema, or a joining of
  // columns and literals, as wide as its parts; a CASE of literals as its
  // longest.
  static const QRegularExpression pareja(
      R"re(\{\s*"([A-Za-z_][A-Za-z_0-9]*)"\s*,\s*((?:db::concat\s*\(\s*\{[^}]*\}\s*\))|"[^"\n]*"(?:\s*"[^"\n]*")*)\s*\})re"),
      parte(R"re("([^"]*)")re"), columnaDe(R"(^\s*(?:[A-Za-z_][A-Za-z_0-9]*\.)?([A-Za-z_][A-Za-z_0-9]*)\s*$)"),
      literalSql(R"(^\s*'([^']*)'\s*$)"), casoLiterales(R"(^\s*CASE\b(?:.(?!\bEND\b))*.\bEND\s*$)",
                                                         QRegularExpression::CaseInsensitiveOption |
                                                             QRegularExpression::DotMatchesEverythingOption),
      entreComillas(R"('([^']*)')"), soloLiterales(R"(\b(?:THEN|ELSE)\s+(?!')\S)", QRegularExpression::CaseInsensitiveOption);
  for (auto m = pareja.globalMatch(f.texto); conSelects && m.hasNext();) {
    const auto k = m.next();
    const QString n = k.captured(1).toLower();
    if (r.contains(n) && r[n].deSelect) continue;
    const QString e = k.captured(2);
    int largo = 0;
    bool leido = true;
    QString fuente;  // the one column it copies
    if (e.startsWith(QLatin1String("db::concat"))) {
      for (auto q = parte.globalMatch(e); q.hasNext() && leido;) {
        const QString t = q.next().captured(1);
        if (const auto l = literalSql.match(t); l.hasMatch()) largo += int(l.captured(1).size());
        else if (const auto c = columnaDe.match(t); c.hasMatch() && esquema_prueba::largo(c.captured(1)) > 0)
          largo += esquema_prueba::largo(c.captured(1));
        else leido = false;
      }
    } else {
      QString t;
      for (auto q = parte.globalMatch(e); q.hasNext();) t += q.next().captured(1);
      if (const auto c = columnaDe.match(t); c.hasMatch() && esquema_prueba::largo(c.captured(1)) > 0) {
        fuente = c.captured(1);
        largo = esquema_prueba::largo(fuente);
      } else if (casoLiterales.match(t).hasMatch() && !soloLiterales.match(t).hasMatch())
        for (auto q = entreComillas.globalMatch(t); q.hasNext();) largo = qMax(largo, int(q.next().captured(1).size()));
      else leido = false;
    }
    if (!leido || largo == 0) continue;
    Declarada d{{Ancho::Texto, largo}, fuente, f.ruta, true, fuente.isEmpty() ? largo : 0, {}};
    d.largoFuente = fuente.isEmpty() ? 0 : largo;
    r[n] = d;
  }
  // What the file's builders compose through their helpers and the
  // arguments each call gives them, for the names read no other way.
  if (conSelects) {
    const auto c = compone::compuestas(f);
    for (auto i = c.begin(); i != c.end(); ++i) {
      if (r.contains(i.key())) continue;
      // A text as wide as what it copies or composes; a number as the
      // file's number columns are (no amount of the select's own: a rate
      // it copies stays what its name makes it).
      const bool texto = i->ancho.clase == Ancho::Texto;
      Declarada d{i->ancho, texto ? i->fuente : QString(), f.ruta, texto, texto && i->fuente.isEmpty() ? i->ancho.largo : 0, {}};
      if (texto && !i->fuente.isEmpty()) d.largoFuente = i->ancho.largo;
      r.insert(i.key(), d);
    }
  }
  for (auto i = r.begin(); i != r.end(); ++i)
    if (i->deSelect && i->donde == f.ruta) i->ramas = ramas.value(i.key());
  return r;
}

// The columns a definition's callers declare: those of the calling files,
// then the work tables the other files of their folders create (their
// selects serve other listings).
inline QHash<QString, Declarada> columnasDelLlamador(const Llamador& l) {
  QHash<QString, Declarada> r;
  QStringList carpetas;
  for (const Fuente* f : l.ficheros) {
    const auto d = declaradas(*f);
    for (auto i = d.begin(); i != d.end(); ++i)
      if (!r.contains(i.key())) r.insert(i.key(), i.value());
    carpetas << QFileInfo(f->ruta).path();
  }
  QHash<QString, Declarada> vecinas;
  for (const Fuente& f : fuentes()) {
    if (!carpetas.contains(QFileInfo(f.ruta).path())) continue;
    if (std::find(l.ficheros.begin(), l.ficheros.end(), &f) != l.ficheros.end()) continue;
    const auto d = declaradas(f, false);
    for (auto i = d.begin(); i != d.end(); ++i)
      if (!r.contains(i.key()) && !vecinas.contains(i.key())) vecinas.insert(i.key(), i.value());
  }
  for (auto i = vecinas.begin(); i != vecinas.end(); ++i) r.insert(i.key(), i.value());
  return r;
}

// The tables of the schema a file reads or writes (FROM, JOIN, INTO, UPDATE).
inline QStringList tablasLeidas(const QString& ruta) {
  QStringList r;
  static const QRegularExpression nombre(R"(\b(?:FROM|JOIN|INTO|UPDATE)\s+(?:\w+\.)*(\w+))",
                                         QRegularExpression::CaseInsensitiveOption);
  for (const Fuente& f : fuentes()) {
    if (f.ruta != ruta) continue;
    for (auto m = nombre.globalMatch(f.texto); m.hasNext();) {
      const QString t = m.next().captured(1).toLower();
      if (esquema_prueba::tablas().contains(t) && !r.contains(t)) r << t;
    }
  }
  return r;
}

// The widest text the tables a file reads hold in a column of that name; 0
// for none.
inline int largoLeido(const QString& ruta, const QString& columna) {
  int l = 0;
  for (const QString& t : tablasLeidas(ruta)) l = qMax(l, esquema_prueba::tablas().value(t).value(columna.toLower()));
  return l;
}

// The SQL of a statement as its literals write it, the joins of C++ left out.
inline QString sinComillas(QString t) {
  static const QRegularExpression union_(R"re("\s*(?:\+\s*)?\n?\s*")re"), comillas("\"");
  t.replace(union_, QString());
  t.replace(comillas, QString());
  return t.simplified();
}

// The items of a list in brackets or of a select, split at the commas of
// their own depth, from `desde` to the bracket that closes the list or to
// FROM.
inline QStringList elementos(const QString& t, qsizetype desde) {
  QStringList r;
  int hondo = 0;
  qsizetype inicio = desde;
  for (qsizetype i = desde; i < t.size(); ++i) {
    const QChar c = t.at(i);
    if (c == '(') ++hondo;
    else if (c == ')' && --hondo < 0) {
      r << t.mid(inicio, i - inicio).trimmed();
      return r;
    } else if (hondo == 0 && c == ',') {
      r << t.mid(inicio, i - inicio).trimmed();
      inicio = i + 1;
    } else if (hondo == 0 && t.mid(i, 6).compare(QLatin1String(" FROM "), Qt::CaseInsensitive) == 0) {
      r << t.mid(inicio, i - inicio).trimmed();
      return r;
    }
  }
  return r;
}

// The column of the schema an INSERT INTO <work table> [(<columns>)] SELECT
// <items> of the file fills a work column from, by position (without a
// list of columns, in the order of the CREATE TABLE before it); empty when
// no such statement names the column or its item is no plain column.
inline QString itemInsertado(const QString& ruta, const QString& columna);
inline QString fuenteInsertada(const QString& ruta, const QString& columna) {
  static const QRegularExpression simple(
      R"(^(?:(?:ISNULL|COALESCE)\s*\(\s*)?(?:[A-Za-z_][A-Za-z_0-9]*\.)?([A-Za-z_][A-Za-z_0-9]*)(?:\s*,[^,()]*\))?$)",
      QRegularExpression::CaseInsensitiveOption);
  const auto v = simple.match(itemInsertado(ruta, columna));
  return v.hasMatch() && esquema_prueba::columnas().contains(v.captured(1).toLower()) ? v.captured(1) : QString();
}

// The width of the cut an INSERT INTO ... SELECT's item for the column makes
// ("left(<full name>, 30) AS Age_nom"), 0 for none.
inline int corteInsertado(const QString& ruta, const QString& columna) {
  static const QRegularExpression corte(R"(^LEFT\s*\(.*,\s*(\d+)\s*\)(?:\s+AS\s+\w+)?$)",
                                        QRegularExpression::CaseInsensitiveOption);
  return corte.match(itemInsertado(ruta, columna)).captured(1).toInt();
}

// The place of the column among the columns of the INSERT at `inicio` of the
// file: the list the statement names before `hasta` of its `sql`, or else the
// columns of the table the file created last before the statement; -1 when
// it is not among them.
inline qsizetype lugarDeColumna(const QString& texto, qsizetype inicio, const QString& sql, qsizetype hasta,
                                const QString& columna) {
  static const QRegularExpression crea(R"(CREATE\s+TABLE\b)", QRegularExpression::CaseInsensitiveOption);
  QStringList cols;
  if (const qsizetype a = sql.left(hasta).indexOf('('); a >= 0) {
    cols = elementos(sql, a + 1);
  } else {
    const QString antes = texto.left(inicio);
    const qsizetype c = antes.lastIndexOf(crea);
    if (c < 0) return -1;
    const QString def = sinComillas(antes.mid(c, 3000));
    const qsizetype abre = def.indexOf('(');
    if (abre < 0) return -1;
    for (const QString& e : elementos(def, abre + 1)) cols << e.section(' ', 0, 0);
  }
  qsizetype pos = -1;
  for (qsizetype i = 0; i < cols.size(); ++i)
    if (cols[i].trimmed().compare(columna, Qt::CaseInsensitive) == 0) pos = i;
  return pos;
}

// The item of that statement's select for the column, as written.
inline QString itemInsertado(const QString& ruta, const QString& columna) {
  const Fuente* f = fuenteDe(ruta);
  if (!f) return {};
  static const QRegularExpression inserta(R"(INSERT\s+INTO\b)", QRegularExpression::CaseInsensitiveOption),
      select(R"(\bSELECT\b)", QRegularExpression::CaseInsensitiveOption);
  for (auto m = inserta.globalMatch(f->texto); m.hasNext();) {
    const auto k = m.next();
    const QString sql = sinComillas(f->texto.mid(k.capturedEnd(), 3000));
    const auto s = select.match(sql);
    if (!s.hasMatch()) continue;
    const qsizetype pos = lugarDeColumna(f->texto, k.capturedStart(), sql, s.capturedStart(), columna);
    if (pos < 0) continue;
    const QStringList items = elementos(sql, s.capturedEnd());
    if (pos >= items.size()) return {};
    return items[pos].trimmed();
  }
  return {};
}

// The items of a braced C++ list from `desde` to the brace that closes it,
// split at the commas of its own depth.
inline QStringList elementosDeLlave(const QString& t, qsizetype desde) {
  QStringList r;
  int hondo = 0;
  qsizetype inicio = desde;
  for (qsizetype i = desde; i < t.size() && i - desde < 2000; ++i) {
    const QChar c = t.at(i);
    if (c == '"') {
      while (++i < t.size() && t.at(i) != '"')
        if (t.at(i) == '\\') ++i;
    } else if (c == '(' || c == '{' || c == '[') {
      ++hondo;
    } else if ((c == ')' || c == '}' || c == ']') && --hondo < 0) {
      if (c != '}') return {};
      r << t.mid(inicio, i - inicio).trimmed();
      return r;
    } else if (hondo == 0 && c == ',') {
      r << t.mid(inicio, i - inicio).trimmed();
      inicio = i + 1;
    } else if (c == ';') {
      return {};
    }
  }
  return {};
}

// A chain "a << b << c" split at its own depth of brackets.
inline QStringList partesDeCadena(const QString& cadena) {
  QStringList partes;
  int hondo = 0;
  qsizetype inicio = 0;
  for (qsizetype i = 0; i < cadena.size(); ++i) {
    const QChar c = cadena.at(i);
    if (c == '(' || c == '[' || c == '{') ++hondo;
    else if (c == ')' || c == ']' || c == '}') --hondo;
    else if (hondo == 0 && c == '<' && i + 1 < cadena.size() && cadena.at(i + 1) == '<') {
      partes << cadena.mid(inicio, i - inicio).trimmed();
      inicio = ++i + 1;
    }
  }
  partes << cadena.mid(inicio).trimmed();
  return partes;
}

// The C++ expression a file binds to a work column: an INSERT INTO <work
// table> [(<columns>)] VALUES (...) or SELECT ... whose item for the column
// is a "?", and the braced list of values bound to the statement (".run({..})",
// "execute(sql, {..})", "Params v{..}") with as many items as the statement
// has marks, by the mark's place; empty when the file shows no such list.
inline QStringList valoresLigados(const QString& ruta, const QString& columna) {
  const Fuente* f = fuenteDe(ruta);
  if (!f) return {};
  QStringList r;
  static const QRegularExpression inserta(R"(INSERT\s+INTO\b)", QRegularExpression::CaseInsensitiveOption),
      valores(R"(\b(?:VALUES|SELECT)\s*\(?)", QRegularExpression::CaseInsensitiveOption),
      llave(R"(\{)");
  for (auto m = inserta.globalMatch(f->texto); m.hasNext();) {
    const auto k = m.next();
    // The statement: its literals to the end of the C++ statement.
    const qsizetype fin = f->texto.indexOf(';', k.capturedEnd());
    if (fin < 0) continue;
    // A statement of two forms ("+ (c ? \" (a, b) VALUES (?, ?)\" : \" (a) VALUES (?)\")"): each.
    const QString entero = f->texto.mid(k.capturedEnd(), fin - k.capturedEnd());
    QStringList formas{entero};
    static const QRegularExpression dosFormas(R"re(\(\s*[\w.]+\s*\?\s*("[^"]*")\s*:\s*("[^"]*")\s*\))re");
    if (const auto c = dosFormas.match(entero); c.hasMatch())
      formas = {QString(entero).replace(c.capturedStart(), c.capturedLength(), c.captured(1)),
                QString(entero).replace(c.capturedStart(), c.capturedLength(), c.captured(2))};
    for (const QString& crudo : formas) {
      const QString sql = sinComillas(crudo);
      const auto v = valores.match(sql);
      if (!v.hasMatch()) continue;
      const qsizetype pos = lugarDeColumna(f->texto, k.capturedStart(), sql, v.capturedStart(), columna);
      if (pos < 0) continue;
      const QStringList items = elementos(sql, v.capturedEnd());
      if (pos >= items.size() || items[pos].trimmed() != QLatin1String("?")) continue;
      qsizetype marca = 0, marcas = 0;
      for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i].trimmed() == QLatin1String("?")) {
          if (i < pos) ++marca;
          ++marcas;
        }
      // Marks outside the list (a condition's): their order is not the list's.
      static const QRegularExpression cita(R"re("((?:[^"\\]|\\.)*)")re");
      qsizetype enLiterales = 0;
      const QString entero = '"' + crudo;  // it starts inside the literal of INSERT INTO
      for (auto q = cita.globalMatch(entero); q.hasNext();) enLiterales += q.next().captured(1).count('?');
      // Marks after the list (a WHERE's) are bound after its own.
      if (enLiterales < marcas) continue;
      marcas = enLiterales;
      // The braced lists of that many values, in the statement or after it,
      // within the function that runs it: each run of the statement.
      static const QRegularExpression finDeFuncion(R"(\n\})");
      const qsizetype acaba = f->texto.indexOf(finDeFuncion, fin);
      bool enLlaves = false;
      for (auto b = llave.globalMatch(f->texto, k.capturedEnd()); b.hasNext();) {
        const auto l = b.next();
        if (l.capturedStart() - fin > 1500 || (acaba >= 0 && l.capturedStart() > acaba)) break;
        const QStringList ls = elementosDeLlave(f->texto, l.capturedEnd());
        if (ls.size() == marcas) {
          r << ls[marca];
          enLlaves = true;
        }
      }
      if (enLlaves) continue;
      // Or the values a list of parameters gathers ("cab << a << b;", a loop
      // "for (int i = 1; i <= 8; ++i) cab << x;") before the statement runs it.
      static const QRegularExpression corre(R"(\.run\s*\(\s*(\w+)\s*\))");
      static const QRegularExpression ultimo(R"(,\s*(\w+)\s*\)\s*$)");  // "execute(sql, p);"
      const auto rc = corre.match(f->texto, k.capturedEnd());
      const auto ul = ultimo.match(crudo);
      if (!ul.hasMatch() && (!rc.hasMatch() || rc.capturedStart() - fin > 6000)) continue;
      const QString lista = ul.hasMatch() ? ul.captured(1) : rc.captured(1);
      const qsizetype hasta = ul.hasMatch() ? k.capturedStart() : rc.capturedStart();
      const qsizetype decl = f->texto.lastIndexOf(QRegularExpression("\\bdb::Params\\s+" + lista + "\\b"), hasta);
      if (decl < 0) continue;
      const QString tramo = f->texto.mid(decl, hasta - decl);
      if (tramo.contains(QRegularExpression("\\b" + lista + "\\s*\\."))) continue;  // gathered some other way
      QStringList todos;
      // Its braced start ("db::Params p{a}"), then in order what is pushed
      // ("p << x;") and what is appended: the list a function of the file
      // returns ("const auto e = datos(); p += *e;").
      if (const auto inicio = QRegularExpression("^db::Params\\s+" + lista + "\\s*\\{").match(tramo); inicio.hasMatch())
        todos << elementosDeLlave(tramo, inicio.capturedEnd());
      const QRegularExpression empuja("(?:for\\s*\\(\\s*int\\s+\\w+\\s*=\\s*(\\d+)\\s*;\\s*\\w+\\s*<=\\s*(\\d+)\\s*;[^)]*\\)\\s*)?\\b" +
                                      lista + "\\s*(?:<<([^;]+)|\\+=\\s*\\*?\\s*(\\w+)\\s*);");
      bool leido = true;
      for (auto q = empuja.globalMatch(tramo); q.hasNext() && leido;) {
        const auto e = q.next();
        if (!e.captured(4).isEmpty()) {
          // The function the appended list comes from, and the list it returns.
          const auto llamada =
              QRegularExpression("\\b" + e.captured(4) + "\\s*=\\s*(\\w+)\\s*\\(\\s*\\)\\s*;").match(f->texto.left(hasta));
          const auto cuerpo = llamada.hasMatch() ? QRegularExpression("\\b" + llamada.captured(1) +
                                                                          "\\s*\\(\\s*\\)\\s*\\{.*?\\breturn\\s+(?:QVariantList|db::Params)\\s*\\{",
                                                                      QRegularExpression::DotMatchesEverythingOption)
                                                       .match(f->texto)
                                                 : QRegularExpressionMatch();
          const QStringList devueltos = cuerpo.hasMatch() ? elementosDeLlave(f->texto, cuerpo.capturedEnd()) : QStringList();
          if (devueltos.isEmpty()) leido = false;
          todos << devueltos;
          continue;
        }
        const QStringList partes = partesDeCadena(e.captured(3));
        const int veces = e.captured(1).isEmpty() ? 1 : e.captured(2).toInt() - e.captured(1).toInt() + 1;
        for (int v = 0; v < veces; ++v) todos << partes;
      }
      if (leido && todos.size() == marcas) r << todos[marca];
    }
  }
  return r;
}

// The first of them: what the statement binds to the column where it runs first.
inline QString valorLigado(const QString& ruta, const QString& columna) {
  const QStringList v = valoresLigados(ruta, columna);
  return v.isEmpty() ? QString() : v.first();
}

// The definition of a function "<tipo> <nombre>(<parameters>) {" in the
// sources, the file first, then those of its namespace when one is named: its parameter names and its body to the brace
// that closes it.
struct Funcion {
  const Fuente* donde = nullptr;
  QStringList parametros;
  QString cuerpo;
};
inline Funcion funcionDe(const QString& nombre, const Fuente* primero, const QString& espacio = {}) {
  const QRegularExpression def("^\\s*(?:\\w+(?:::\\w+)*\\s+)" + QRegularExpression::escape(nombre) +
                               "\\s*\\(([^;{)]*)\\)\\s*\\{", QRegularExpression::MultilineOption);
  std::vector<const Fuente*> orden{primero};
  for (const Fuente& x : fuentes())
    if (&x != primero && x.ruta.endsWith(QLatin1String(".cpp")) &&
        (espacio.isEmpty() || QRegularExpression("\\bnamespace\\s+" + espacio + "\\b").match(x.texto).hasMatch()))
      orden.push_back(&x);
  for (const Fuente* x : orden) {
    const auto m = def.match(x->texto);
    if (!m.hasMatch()) continue;
    Funcion r{x, {}, {}};
    for (const QString& p : m.captured(1).split(',')) {
      static const QRegularExpression ultimo(R"((\w+)\s*$)");
      r.parametros << ultimo.match(p).captured(1);
    }
    int hondo = 0;
    for (qsizetype i = m.capturedEnd(); i < x->texto.size(); ++i) {
      if (x->texto.at(i) == '{') ++hondo;
      else if (x->texto.at(i) == '}' && --hondo < 0) {
        r.cuerpo = x->texto.mid(m.capturedEnd(), i - m.capturedEnd());
        break;
      }
    }
    return r;
  }
  return {};
}


// The widest text an expression of the file holds as a part of a date: a
// day or a month as a number (two figures), a year (four), or what a
// function of the file returns, the longest text of the list of literals it
// picks from (a month's name) or of the functions it calls; 0 when none.
inline int largoDeParteDeFecha(const Fuente& f, const QString& expresion, int hondo = 0) {
  static const QRegularExpression dia(R"(\.day\s*\(\s*\)|\bDAY\s*\(|\.month\s*\(\s*\)|\bMONTH\s*\()",
                                      QRegularExpression::CaseInsensitiveOption),
      ano(R"(\.year\s*\(\s*\)|\bYEAR\s*\()", QRegularExpression::CaseInsensitiveOption),
      llamada(R"(\b([A-Za-z_]\w*)\s*\()"), lista(R"re(\{\s*"[^"]*"(?:\s*,\s*"[^"]*")*\s*\})re"), literal(R"re("([^"]*)")re");
  int r = 0;
  for (auto m = llamada.globalMatch(expresion); hondo < 3 && m.hasNext();) {
    const QString n = m.next().captured(1);
    const Funcion fn = funcionDe(n, &f);
    if (fn.donde != &f || fn.cuerpo.isEmpty()) continue;
    for (auto l = lista.globalMatch(fn.cuerpo); l.hasNext();)
      for (auto q = literal.globalMatch(l.next().captured(0)); q.hasNext();) r = qMax(r, int(q.next().captured(1).size()));
    if (r == 0) r = qMax(r, largoDeParteDeFecha(f, fn.cuerpo, hondo + 1));
  }
  if (r > 0) return r;
  if (ano.match(expresion).hasMatch()) return 4;
  if (dia.match(expresion).hasMatch()) return 2;
  return 0;
}

inline int largoDeVariable(const Fuente& f, const QString& variable) {
  const QRegularExpression asigna("\\b" + QRegularExpression::escape(variable) + "\\s*=\\s*([^;=][^;]*);");
  int r = 0;
  for (auto m = asigna.globalMatch(f.texto); m.hasNext();) {
    const int l = largoDeParteDeFecha(f, m.next().captured(1));
    if (l == 0) return 0;
    r = qMax(r, l);
  }
  return r;
}

// What a bound value holds, read from its expression: a cut of the program
// (".left(n)", CortaTexto(x, n), TextoOPuntos(x, n), a padding to n), a
// column read from a recordset, or a literal text.
struct Ligado {
  int largo = 0;       // the widest text it holds, 0 when unread
  QString como;        // how it was read
  bool suma = false;   // a number the file adds up ("f.iva += ...") or works out
};

// The widest value of a whole-number column written as text. A state the
// program keeps within bounds ("std::clamp(x.toInt(), 0, 8)" beside the
// column's name) has the digits of the greatest figure it clamps, writes or
// compares it to ("Exp_est = 2", "Exp_est IN (0, 3, 4)"); any other column
// (a code, a count) the ten digits of a 32-bit number.
inline int largoEntero(const QString& columna) {
  static QHash<QString, int> hechos;
  const QString clave = columna.toLower();
  if (const auto i = hechos.find(clave); i != hechos.end()) return *i;
  const QString n = QRegularExpression::escape(columna);
  const QRegularExpression literal("\\b" + n + "\\s*(?:=|<>|<=|>=|<|>)\\s*'?(\\d+)'?(?!\\w)",
                                   QRegularExpression::CaseInsensitiveOption),
      lista("\\b" + n + "\\s+IN\\s*\\(([\\d,\\s]+)\\)", QRegularExpression::CaseInsensitiveOption),
      acotada("\\b" + n + "\\b[^\\n]*\\bclamp\\s*\\([^\\n]*,\\s*(\\d+)\\s*\\)", QRegularExpression::CaseInsensitiveOption);
  int mayor = -1;
  bool estado = false;
  for (const Fuente& f : fuentes()) {
    for (auto m = literal.globalMatch(f.texto); m.hasNext();) mayor = qMax(mayor, m.next().captured(1).toInt());
    for (auto m = lista.globalMatch(f.texto); m.hasNext();)
      for (const QString& v : m.next().captured(1).split(',')) mayor = qMax(mayor, v.trimmed().toInt());
    for (auto m = acotada.globalMatch(f.texto); m.hasNext();) {
      mayor = qMax(mayor, m.next().captured(1).toInt());
      estado = true;
    }
  }
  const int r = estado && mayor >= 0 ? int(QString::number(mayor).size()) : 10;
  hechos.insert(clave, r);
  return r;
}

// The width of the column a select of the file or of the other files of its
// folder names by that alias ("CFac.Serie AS Serie"): the column of the table
// its qualifier names, or else the column of that name in the tables the
// file reads; 0 when none does.
inline int largoLeido(const QString& ruta, const QString& columna);
inline int largoDeAlias(const QString& ruta, const QString& alias) {
  const QRegularExpression item("\\b(\\w+)\\.(\\w+)\\s+AS\\s+" + QRegularExpression::escape(alias) + "\\b",
                                QRegularExpression::CaseInsensitiveOption);
  const QString carpeta = QFileInfo(ruta).path();
  int r = 0;
  for (const bool propio : {true, false}) {
    for (const Fuente& f : fuentes()) {
      if ((f.ruta == ruta) != propio || QFileInfo(f.ruta).path() != carpeta) continue;
      for (auto m = item.globalMatch(f.texto); m.hasNext();) {
        const auto k = m.next();
        const QString t = tablaDe(f, k.captured(1));
        const int l = t.isEmpty() ? largoLeido(f.ruta, k.captured(2)) : esquema_prueba::tablas().value(t).value(k.captured(2).toLower());
        r = qMax(r, l);
      }
    }
    if (r > 0) return r;
  }
  return r;
}

// A number a function of the file formats as text ("QString::number(v, 'g',
// 15)"): as wide as the widest amount, nine figures with cents and a sign,
// in that format; 0 for none.
inline int largoFormateado(const Fuente& f, const QString& funcion);

// The width of a column of the schema a file reads: its text, the column a
// select names by that alias, or a whole number as text (a column no table
// the file reads holds as text).
inline int largoDeFuente(const QString& ruta, const QString& columna);

// Amounts in words: the longest words of an amount of nine figures with
// cents, either sign.
int largoImporteEnLetra();

// The longest of the branches of a choice "c ? a : b" at its own depth;
// empty when the expression is none.
inline QStringList ramasDeEleccion(const QString& e) {
  int hondo = 0;
  qsizetype pregunta = -1;
  for (qsizetype i = 0; i < e.size(); ++i) {
    const QChar c = e.at(i);
    if (c == '"' || c == '\'') {
      const QChar cierre = c;
      while (++i < e.size() && e.at(i) != cierre)
        if (e.at(i) == '\\') ++i;
    } else if (c == '(' || c == '[' || c == '{') {
      ++hondo;
    } else if (c == ')' || c == ']' || c == '}') {
      --hondo;
    } else if (hondo == 0 && c == '?' && pregunta < 0) {
      pregunta = i;
    } else if (hondo == 0 && c == ':' && pregunta >= 0 && (i + 1 >= e.size() || e.at(i + 1) != ':') && e.at(i - 1) != ':') {
      return {e.mid(pregunta + 1, i - pregunta - 1).trimmed(), e.mid(i + 1).trimmed()};
    }
  }
  return {};
}

inline Ligado leeLigado(const QString& ruta, const QString& valor, int hondo = 0);

// A part a loop adds for each entry of a list of titles, cut to its title's
// width ("linea += ' ' + x.leftJustified(int(titulos_[i].size()), ' ', true)"):
// a blank and the title of each entry at its widest, the titles read where the
// file sets them ("titulos_[i] = tituloBase(i)": each case of that function's
// switch); 0 when any is unread.
inline int largoPorTitulos(const Fuente& f, const QString& parte);
inline int largoDeCampo(const Fuente& f, const QString& variable, const QString& campo);
inline int largoDeCampoDe(const Fuente& f, const QString& espacio, const QString& funcion, const QString& campo);

inline Ligado leeLigado(const QString& ruta, const QString& valor, int hondo) {
  const QString e = valor.trimmed();
  static const QRegularExpression corte(
      R"re((?:\.left\s*\(\s*(\w+)\s*\)|\.leftJustified\s*\(\s*(\w+)\s*,[^,()]*,\s*true\s*\)|(?:CortaTexto|TextoOPuntos|FechaLargaOPuntos|workTableKey)\s*\(.*,\s*(\w+)\s*\))\s*$)re"),
      lectura(R"re(^(?:\w+::)*(?:TextoNoNulo\s*\()?\s*(?:texto\s*\(\s*\*?\s*\w+\s*,\s*|\w+\s*(?:->|\.)\s*value\s*\(\s*)(?:QStringLiteral\(|u\()?"(\w+)"\)?\s*\)\)?$)re"),
      literal(R"re(^(?:QStringLiteral\(|u\(|QString\(|QLatin1String\()?"([^"]*)"\)?$)re"), nombre(R"(^(?:\w+\s*\.\s*)?(\w+)$)"),
      cuenta(R"(^[\w.\s()+\-*/\[\]]+$)"), operacion(R"([+\-*/])");
  const Fuente* f = fuenteDe(ruta);
  if (!f) return {};
  if (const auto c = corte.match(e); c.hasMatch()) {
    // The width as a figure or as a constant of the file.
    const QString n = c.captured(1) + c.captured(2) + c.captured(3);
    bool cifra = false;
    int largo = n.toInt(&cifra);
    if (!cifra) {
      const QRegularExpression k("\\b(?:constexpr|const)\\s+int\\s+" + QRegularExpression::escape(n) + "\\s*=\\s*(\\d+)\\s*;");
      largo = k.match(f->texto).captured(1).toInt();
    }
    if (largo > 0) return {largo, QStringLiteral("a cut"), false};
  }
  if (const auto c = lectura.match(e); c.hasMatch()) {
    // A text column, the column a select names by that alias, or a whole
    // number turned into text.
    const int l = largoDeFuente(ruta, c.captured(1));
    if (l == 0) return {};
    return {l, "the column " + c.captured(1), false};
  }
  if (const auto c = literal.match(e); c.hasMatch()) return {int(c.captured(1).size()), QStringLiteral("a literal"), false};
  // Blanks to a width ("QString(50, ' ')"), and a text quoted for a statement.
  static const QRegularExpression blancos(R"(^QString\s*\(\s*(\d+)\s*,\s*(?:QLatin1Char\s*\(\s*)?'.'\s*\)?\s*\)$)"),
      citado(R"(^db::quote\s*\((.*)\)$)");
  if (const auto c = blancos.match(e); c.hasMatch()) return {c.captured(1).toInt(), QStringLiteral("blanks"), false};
  if (const auto c = citado.match(e); c.hasMatch() && hondo < 4) return leeLigado(ruta, c.captured(1), hondo + 1);
  // A choice: its widest branch, when both are read.
  if (const QStringList r = ramasDeEleccion(e); r.size() == 2 && hondo < 4) {
    const Ligado a = leeLigado(ruta, r[0], hondo + 1), b = leeLigado(ruta, r[1], hondo + 1);
    if ((a.largo > 0 || literal.match(r[0]).hasMatch()) && (b.largo > 0 || literal.match(r[1]).hasMatch()))
      return a.largo >= b.largo ? a : b;
    return {};
  }
  // An amount in words, and a number a function of the file formats.
  static const QRegularExpression enLetra(R"(^(?:\w+::)*ImporteEnLetra\s*\()"), llamadaF(R"(^(\w+)\s*\((.*)\)$)");
  if (enLetra.match(e).hasMatch()) return {largoImporteEnLetra(), QStringLiteral("an amount in words"), false};
  if (const auto c = llamadaF.match(e); c.hasMatch()) {
    if (const int l = largoFormateado(*f, c.captured(1)); l > 0) return {l, QStringLiteral("a number as text"), false};
    // A helper of the file that makes that many blanks ("blancos(7)").
    if (const auto b = QRegularExpression("\\bQString\\s+" + c.captured(1) +
                                          "\\s*\\(\\s*int\\s+(\\w+)\\s*\\)\\s*\\{\\s*return\\s+QString\\s*\\(\\s*\\1\\s*,")
                           .match(f->texto);
        b.hasMatch() && QRegularExpression(R"(^\s*\d+\s*$)").match(c.captured(2)).hasMatch())
      return {c.captured(2).trimmed().toInt(), QStringLiteral("blanks"), false};
    // A function of the file without parameters: what it returns.
    static const QRegularExpression devuelve(R"(^\s*return\s+([^;]+);\s*$)");
    const auto d = QRegularExpression("\\bQString\\s+" + c.captured(1) + "\\s*\\(\\s*\\)\\s*\\{([^{}]*)\\}").match(f->texto);
    if (c.captured(2).trimmed().isEmpty() && d.hasMatch() && hondo < 4)
      if (const auto r = devuelve.match(d.captured(1)); r.hasMatch()) return leeLigado(ruta, r.captured(1), hondo + 1);
  }
  // A helper of the file that reads the column it is given ("t(\"Dir_pob\")").
  static const QRegularExpression porAyudante(R"re(^(\w+)\s*\(\s*"(\w+)"\s*\)$)re");
  if (const auto c = porAyudante.match(e); c.hasMatch() &&
      QRegularExpression("\\b" + c.captured(1) + "\\s*=\\s*\\[[^\\]]*\\]\\s*\\([^)]*\\)\\s*\\{[^}]*\\bvalue\\s*\\(")
          .match(f->texto)
          .hasMatch())
    return {largoLeido(ruta, c.captured(2)), "the column " + c.captured(2), false};
  // The field of a record read into a variable ("cli.nombre") or returned
  // by a call ("NS::LeePersona(...).nombre").
  static const QRegularExpression deVariable(R"(^(\w+)\s*\.\s*(\w+)$)"),
      deLlamada(R"(^(?:(\w+)::)?(\w+)\s*\(.*\)\s*\.\s*(\w+)$)");
  if (const auto c = deVariable.match(e); c.hasMatch())
    if (const int l = largoDeCampo(*f, c.captured(1), c.captured(2)); l > 0)
      return {l, "the field " + c.captured(2) + " of " + c.captured(1), false};
  if (const auto c = deLlamada.match(e); c.hasMatch())
    if (const int l = largoDeCampoDe(*f, c.captured(1), c.captured(2), c.captured(3)); l > 0)
      return {l, "the field " + c.captured(3) + " of what " + c.captured(2) + " returns", false};
  // A named value the file sums into, or a sum of such values; a local
  // text read through its definition.
  if (const auto n = nombre.match(e); n.hasMatch()) {
    const QRegularExpression def("\\bQString\\s+" + QRegularExpression::escape(n.captured(1)) + "\\s*=\\s*([^;]+);"),
        // One of several declared together ("const QVariant a = x, b = rs->value(\"B\");").
        otra("\\b(?:QString|QVariant)\\s+\\w+\\s*=[^;]*?,\\s*" + QRegularExpression::escape(n.captured(1)) +
             "\\s*=\\s*([^,;]+(?:\\([^()]*\\))?[^,;]*)[,;]");
    if (const auto d = otra.match(f->texto); d.hasMatch() && !def.match(f->texto).hasMatch() && hondo < 4 &&
                                             !n.captured(0).contains('.')) {
      Ligado l = leeLigado(ruta, d.captured(1), hondo + 1);
      // What a helper of the file appends to it through a reference
      // ("dos(nif, nombre, ...)" with "nombre += \" y D. \" + segundo.nombre").
      const QRegularExpression pasa("\\b(\\w+)\\s*\\(([^;]*\\b" + QRegularExpression::escape(n.captured(1)) + "\\b[^;]*)\\)\\s*;");
      for (auto a = pasa.globalMatch(f->texto, d.capturedEnd()); a.hasNext() && l.largo > 0;) {
        const auto k = a.next();
        const QStringList args = elementos(k.captured(2) + ')', 0);
        const qsizetype i = args.indexOf(n.captured(1));
        const auto firma = QRegularExpression("\\bvoid\\s+" + k.captured(1) + "\\s*\\(([^)]*)\\)\\s*\\{").match(f->texto);
        const Funcion h = funcionDe(k.captured(1), f);
        if (i < 0 || !firma.hasMatch() || h.donde != f || i >= h.parametros.size()) continue;
        const QStringList decl = firma.captured(1).split(',');
        if (i >= decl.size() || !QRegularExpression(R"(^\s*QString\s*&\s*\w+\s*$)").match(decl[i]).hasMatch()) continue;
        for (auto m = QRegularExpression("\\b" + h.parametros[i] + "\\s*\\+=\\s*([^;]+);").globalMatch(h.cuerpo); m.hasNext();) {
          // The helper's parameters read as the arguments of this call.
          QString anadido = m.next().captured(1);
          for (qsizetype p = 0; p < h.parametros.size() && p < args.size(); ++p)
            anadido.replace(QRegularExpression("\\b" + h.parametros[p] + "\\b(?=\\s*\\.)"), args[p]);
          const Ligado x = leeLigado(ruta, anadido, hondo + 1);
          l = x.largo > 0 ? Ligado{l.largo + x.largo, QStringLiteral("a text joined of columns and literals"), false} : Ligado{};
        }
      }
      return l;
    }
    if (const auto d = def.match(f->texto); d.hasMatch() && hondo < 4) {
      // What it starts with and what each "+=" after it adds.
      Ligado l = leeLigado(ruta, d.captured(1), hondo + 1);
      const QRegularExpression anade("\\b" + QRegularExpression::escape(n.captured(1)) + "\\s*\\+=\\s*([^;]+);");
      for (auto a = anade.globalMatch(f->texto, d.capturedEnd()); a.hasNext() && l.largo > 0;) {
        const QString parte = a.next().captured(1);
        Ligado m = leeLigado(ruta, parte, hondo + 1);
        if (m.largo == 0) m = {largoPorTitulos(*f, parte), {}, false};
        l = m.largo > 0 ? Ligado{l.largo + m.largo, l.como, false} : Ligado{};
      }
      if (l.largo > 0) l.como = QStringLiteral("a text joined of columns and literals");
      return l;
    }
    const QRegularExpression suma("\\b" + QRegularExpression::escape(n.captured(1)) + "\\s*\\+=");
    return {0, {}, suma.match(f->texto).hasMatch()};
  }
  if (cuenta.match(e).hasMatch() && operacion.match(e).hasMatch()) return {0, {}, true};
  // A text joined of parts ("t(\"Dir_cpo\") + \" \" + t(\"Dir_pob\")"): the sum
  // of their widths, when each is read.
  const QStringList partes = compone::parteCpp(e, '+');
  if (partes.size() < 2 || hondo >= 4) return {};
  int largo = 0;
  for (const QString& p : partes) {
    const Ligado l = leeLigado(ruta, p, hondo + 1);
    if (l.largo == 0 && !literal.match(p).hasMatch()) return {};
    largo += l.largo;
  }
  return {largo, QStringLiteral("a text joined of columns and literals"), false};
}

// The columns a file lists in a literal of column definitions
// ("const char* const kBase = \"Exp_num INT, Cli_sig NVARCHAR(2), ...\"")
// that a function of the file splits into names ("QStringList& base()").
inline QStringList columnasDeLiteral(const Fuente& f, const QString& funcion) {
  const QRegularExpression cuerpo("\\b" + QRegularExpression::escape(funcion) +
                                  "\\s*\\(\\s*\\)\\s*\\{[^}]*?fromLatin1\\s*\\(\\s*(\\w+)\\s*\\)",
                                  QRegularExpression::DotMatchesEverythingOption);
  const auto c = cuerpo.match(f.texto);
  if (!c.hasMatch()) return {};
  const auto l = QRegularExpression("\\bconst\\s+char\\s*\\*\\s*const\\s+" + c.captured(1) + "\\s*=\\s*((?:\\s*\"[^\"]*\")+)\\s*;")
                     .match(f.texto);
  if (!l.hasMatch()) return {};
  QStringList r;
  for (const QString& d : sinComillas(l.captured(1)).split(',')) r << d.trimmed().section(' ', 0, 0);
  return r;
}

// The field of a record a function of the sources fills from its select
// ("Persona LeePersona(...) { ... p.sig = t(rs->value(4)); ...}"): the width
// of the column at that place of the select, in the file that reads it.
inline int largoDeCampoDe(const Fuente& f, const QString& espacio, const QString& funcion, const QString& campo);
inline int largoDeCampo(const Fuente& f, const QString& variable, const QString& campo) {
  const auto a = QRegularExpression("\\b" + QRegularExpression::escape(variable) + "\\s*=\\s*(?:\\w+::)*?(?:(\\w+)::)?(\\w+)\\s*\\(")
                     .match(f.texto);
  if (!a.hasMatch()) return 0;
  return largoDeCampoDe(f, a.captured(1), a.captured(2), campo);
}

// The field of the record a function returns ("NS::LeePersona(...).nombre").
inline int largoDeCampoDe(const Fuente& f, const QString& espacio, const QString& funcion, const QString& campo) {
  const Funcion fn = funcionDe(funcion, &f, espacio);
  if (!fn.donde) return 0;
  const auto p = QRegularExpression("\\b\\w+\\." + QRegularExpression::escape(campo) +
                                    "\\s*=\\s*(?:\\w+\\s*\\()?\\s*\\w+\\s*->\\s*value\\s*\\(\\s*(\\d+)\\s*\\)\\s*\\)?\\s*;")
                     .match(fn.cuerpo);
  const auto s = QRegularExpression(R"(\bSELECT\b)", QRegularExpression::CaseInsensitiveOption).match(sinComillas(fn.cuerpo));
  if (!s.hasMatch()) return 0;
  const QStringList items = elementos(sinComillas(fn.cuerpo), s.capturedEnd());
  const auto deItem = [&](int i) { return i < items.size() ? largoLeido(fn.donde->ruta, items[i].section('.', -1).trimmed()) : 0; };
  if (p.hasMatch()) return deItem(p.captured(1).toInt());
  // A field joined of columns of the select and spaces ("t(rs->value(1)).trimmed() + ' ' + ...").
  const auto j = QRegularExpression("\\b\\w+\\." + QRegularExpression::escape(campo) + "\\s*=\\s*([^;]+);").match(fn.cuerpo);
  if (!j.hasMatch()) return 0;
  static const QRegularExpression parte(R"(^(?:\w+\s*\()?\s*\w+\s*->\s*value\s*\(\s*(\d+)\s*\)\s*\)?(?:\.trimmed\(\))?$)"),
      caracter(R"(^'[^']'$)");
  int largo = 0;
  for (const QString& x : j.captured(1).split('+')) {
    const QString q = x.trimmed();
    if (caracter.match(q).hasMatch()) ++largo;
    else if (const auto m = parte.match(q); m.hasMatch() && deItem(m.captured(1).toInt()) > 0) largo += deItem(m.captured(1).toInt());
    else return 0;
  }
  return largo;
}

inline int largoDeCampoEscrito(const Fuente& f, const QString& campo, int hondo = 0);

// A value bound to a work column through helpers of the file: the columns
// of the statement a function of the file composes ("insercion(tabla,
// cols)") from the lists of column definitions ("QStringList cols =
// base(); cols << \"Tipo\";"), and the list of values its run binds
// ("db::Params v{x}; comprador(v, cli, ...); v << y; c.execute(ins, v);"),
// each helper's pushes read with its arguments. A field of a record read
// in another file is read at its select there. Of the first branch of an
// if, the widest of the runs.
inline Ligado ligadoPorAyudantes(const QString& ruta, const QString& columna) {
  const Fuente* f = fuenteDe(ruta);
  if (!f) return {};
  Ligado r;
  static const QRegularExpression corre(R"(\b(\w+)\s*\.\s*execute\s*\(\s*(\w+)\s*,\s*(\w+)\s*\)\s*;)");
  for (auto m = corre.globalMatch(f->texto); m.hasNext();) {
    const auto k = m.next();
    const QString ins = k.captured(2), lista = k.captured(3);
    const QString antes = f->texto.left(k.capturedStart());
    // The statement's columns: of each definition of it in the file (a
    // parameter is defined by the caller), the one with as many columns
    // as the run binds values.
    std::vector<QStringList> listas;
    for (auto di = QRegularExpression("\\b" + ins + "\\s*=\\s*\\w+\\s*\\(\\s*\\w+\\s*,\\s*(\\w+)\\s*\\)\\s*;")
                       .globalMatch(f->texto);
         di.hasNext();) {
      const auto dIns = di.next();
      const QString cols = dIns.captured(1);
      const QString previo = f->texto.left(dIns.capturedStart());
      const qsizetype dCols =
          previo.lastIndexOf(QRegularExpression("\\bQStringList\\s+" + cols + "\\s*=\\s*\\w+\\s*\\(\\s*\\)\\s*;"));
      if (dCols < 0) continue;
      const QString tramoCols = previo.mid(dCols);
      QStringList columnas = columnasDeLiteral(*f, QRegularExpression("=\\s*(\\w+)\\s*\\(").match(tramoCols).captured(1));
      if (columnas.isEmpty()) continue;
      for (auto e = QRegularExpression("\\b" + cols + "\\s*<<([^;]+);").globalMatch(tramoCols); e.hasNext();)
        for (const QString& p : partesDeCadena(e.next().captured(1))) {
          const auto lit = QRegularExpression(R"re(^(?:QStringLiteral\(|u\()?"(\w+)"\)?$)re").match(p);
          const auto fn = QRegularExpression(R"(^(\w+)\s*\(\s*\)$)").match(p);
          if (lit.hasMatch()) columnas << lit.captured(1);
          else if (fn.hasMatch()) columnas << columnasDeLiteral(*f, fn.captured(1));
        }
      listas.push_back(columnas);
    }
    if (listas.empty()) continue;
    // The values, in order; an else's branch left out.
    const qsizetype dLista = antes.lastIndexOf(QRegularExpression("\\bdb::Params\\s+" + lista + "\\s*\\{"));
    if (dLista < 0) continue;
    QString tramo = antes.mid(dLista);
    // A loop over the names of a list of column definitions that pushes one
    // value a turn ("for (i = 1; i < base().size(); ++i) if (..) v << a;
    // else v << b;"): one value for each name from the first turn's on.
    static const QRegularExpression bucle(
        R"(\bfor\s*\(\s*(?:qsizetype|int)\s+(\w+)\s*=\s*(\d+)\s*;\s*\1\s*<\s*(\w+)\s*\(\s*\)\s*\.\s*size\s*\(\s*\)\s*;[^)]*\)\s*\{)");
    for (auto b = bucle.match(tramo); b.hasMatch(); b = bucle.match(tramo)) {
      const QStringList nombres = columnasDeLiteral(*f, b.captured(3));
      int hondo = 0;
      qsizetype cierra = b.capturedEnd() - 1;
      for (; cierra < tramo.size(); ++cierra)
        if (tramo.at(cierra) == '{') ++hondo;
        else if (tramo.at(cierra) == '}' && --hondo == 0) break;
      const QString cuerpo = tramo.mid(b.capturedEnd(), cierra - b.capturedEnd());
      int empujes = 0;
      bool simples = true;
      for (auto e = QRegularExpression("\\b" + lista + "\\s*<<([^;]+);").globalMatch(cuerpo); e.hasNext();) {
        ++empujes;
        simples = simples && partesDeCadena(e.next().captured(1)).size() == 1;
      }
      const int ramas = int(cuerpo.count(QRegularExpression(R"(\belse\b)"))) + 1;
      if (nombres.isEmpty() || !simples || empujes != ramas || cuerpo.contains('{')) break;
      QStringList turnos;
      for (qsizetype i = b.captured(2).toInt(); i < nombres.size(); ++i) turnos << QStringLiteral("QVariant()");
      tramo.replace(b.capturedStart(), cierra + 1 - b.capturedStart(),
                    turnos.isEmpty() ? QString() : lista + " << " + turnos.join(" << ") + ";");
    }
    for (qsizetype e; (e = tramo.indexOf(QRegularExpression(R"(\}\s*else\s*\{)"))) >= 0;) {
      const qsizetype abre = tramo.indexOf('{', e + 1);
      int hondo = 0;
      qsizetype cierra = abre;
      for (; cierra < tramo.size(); ++cierra)
        if (tramo.at(cierra) == '{') ++hondo;
        else if (tramo.at(cierra) == '}' && --hondo == 0) break;
      tramo.remove(e + 1, cierra - e);
    }
    if (tramo.contains(QRegularExpression(R"(\bfor\s*\()"))) continue;
    QStringList valores =
        elementosDeLlave(tramo, QRegularExpression("\\bdb::Params\\s+" + lista + "\\s*\\{").match(tramo).capturedEnd());
    // Each value with the variable it is read through in this file.
    QStringList leidos = valores;
    const QRegularExpression paso("\\b(?:" + lista + "\\s*<<([^;]+)|(\\w+)\\s*\\(\\s*" + lista + "\\s*,([^;]*)\\)\\s*);");
    for (auto e = paso.globalMatch(tramo); e.hasNext();) {
      const auto q = e.next();
      if (!q.captured(1).isEmpty()) {
        valores << partesDeCadena(q.captured(1));
        leidos << partesDeCadena(q.captured(1));
        continue;
      }
      const Funcion h = funcionDe(q.captured(2), f);
      const auto empuja = QRegularExpression("\\b" + (h.parametros.isEmpty() ? QString() : h.parametros[0]) +
                                             "\\s*<<([^;]+);").match(h.cuerpo);
      if (h.donde != f || !empuja.hasMatch()) {
        valores.clear();
        break;
      }
      const QStringList args = elementos(q.captured(3) + ')', 0);
      for (const QString& v : partesDeCadena(empuja.captured(1))) {
        // A parameter's field read through its argument: "c.sig" of "cli".
        const auto campo = QRegularExpression(R"(^(\w+)\.(\w+)$)").match(v);
        const qsizetype ip = h.parametros.indexOf(campo.hasMatch() ? campo.captured(1) : v);
        valores << v;
        leidos << (ip > 0 && ip - 1 < args.size() ? (campo.hasMatch() ? args[ip - 1] + '.' + campo.captured(2) : args[ip - 1])
                                                  : v);
      }
    }
    QStringList columnas;
    for (const QStringList& c : listas)
      if (c.size() == valores.size()) columnas = c;
    qsizetype pos = -1;
    for (qsizetype i = 0; i < columnas.size(); ++i)
      if (columnas[i].compare(columna, Qt::CaseInsensitive) == 0) pos = i;
    if (pos < 0) continue;
    Ligado l = leeLigado(ruta, valores[pos]);
    // A parameter of a helper read through the argument of this run.
    if (l.largo == 0 && leidos[pos] != valores[pos] && !leidos[pos].contains('.')) l = leeLigado(ruta, leidos[pos]);
    if (l.largo == 0) {
      if (const auto campo = QRegularExpression(R"(^(\w+)\.(\w+)$)").match(leidos[pos]); campo.hasMatch()) {
        if (const int w = largoDeCampo(*f, campo.captured(1), campo.captured(2)); w > 0)
          l = {w, "the field " + campo.captured(2) + " of " + campo.captured(1), false};
        else if (const int e = largoDeCampoEscrito(*f, campo.captured(2)); e > 0)
          l = {e, "the field " + campo.captured(2) + " as the program fills it", false};
      }
    }
    if (l.largo > r.largo) r = l;
  }
  return r;
}

// A value a file sets a work column to by an UPDATE, its own or one of a
// function of another file it calls ("NS::Actualiza(c, tabla, ...)"): the
// statement's "<column> = ?" of its SET, and the value at that mark of the
// braced list bound before it ("db::Params p{a.nif.left(15), ...}"); of a
// choice ("x ? a : b"), the widest.
inline Ligado ligadoPorActualizacion(const QString& ruta, const QString& columna) {
  const Fuente* f = fuenteDe(ruta);
  if (!f) return {};
  static QHash<QString, std::vector<std::pair<const Fuente*, QString>>> hechos;
  auto h = hechos.find(ruta);
  if (h == hechos.end()) {
    std::vector<std::pair<const Fuente*, QString>> t{{f, f->texto}};
    static const QRegularExpression llama(R"(\b(\w+)::(\w+)\s*\()");
    QStringList vistas;
    for (auto m = llama.globalMatch(f->texto); m.hasNext();) {
      const auto k = m.next();
      if (vistas.contains(k.captured(0)) || k.captured(1) == QLatin1String("db") || k.captured(1) == QLatin1String("seam"))
        continue;
      vistas << k.captured(0);
      const Funcion fn = funcionDe(k.captured(2), f, k.captured(1));
      if (fn.donde && fn.donde != f && fn.cuerpo.contains(QRegularExpression(R"(\bUPDATE\b)"))) t.push_back({fn.donde, fn.cuerpo});
    }
    h = hechos.insert(ruta, t);
  }
  const auto& textos = *h;
  const QRegularExpression marca("\\b" + QRegularExpression::escape(columna) + "\\s*=\\s*\\?", QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression actualiza(R"(\bUPDATE\b[^;]*?\bSET\b)"), eleccion(R"(^[^?]+\?\s*(.+?)\s*:\s*(.+)$)");
  Ligado r;
  for (const auto& [donde, texto] : textos)
    for (auto m = actualiza.globalMatch(texto); m.hasNext();) {
      const auto k = m.next();
      const qsizetype fin = texto.indexOf(';', k.capturedEnd());
      const QString set = sinComillas(texto.mid(k.capturedEnd(), fin - k.capturedEnd()));
      const auto c = marca.match(set);
      if (!c.hasMatch()) continue;
      const qsizetype n = set.left(c.capturedStart()).count('?');
      // The values braced in the call that runs it, or a list declared before.
      static const QRegularExpression enLaLlamada(R"re("\s*,\s*\{)re");
      const auto propia = enLaLlamada.match(texto.mid(k.capturedEnd(), fin - k.capturedEnd()));
      const qsizetype decl = texto.lastIndexOf(QRegularExpression(R"(\bdb::Params\s+\w+\s*\{)"), k.capturedStart());
      if (!propia.hasMatch() && (decl < 0 || k.capturedStart() - decl > 1500)) continue;
      const QStringList vs = propia.hasMatch() ? elementosDeLlave(texto, k.capturedEnd() + propia.capturedEnd())
                                               : elementosDeLlave(texto, texto.indexOf('{', decl) + 1);
      if (n >= vs.size()) continue;
      QStringList opciones{vs[n]};
      if (const auto e = eleccion.match(vs[n]); e.hasMatch()) opciones = {e.captured(1), e.captured(2)};
      for (const QString& o : opciones)
        if (const Ligado l = leeLigado(donde->ruta, o); l.largo > r.largo) r = l;
    }
  return r;
}

// A formula a caller hands: its name and the expression of its value.
struct Entregada {
  QString nombre;
  QString valor;  // the C++ expression, with the helpers it calls
  QString donde;
};

// The value's expression from `desde` to the bracket that closes its call.
inline QString argumento(const QString& t, qsizetype desde) {
  int hondo = 0;
  for (qsizetype i = desde; i < t.size() && i - desde < 600; ++i) {
    const QChar c = t.at(i);
    if (c == '(') ++hondo;
    else if (c == ')' && --hondo < 0) return t.mid(desde, i - desde);
    else if (c == ';') break;
  }
  return {};
}

// The value of a pair "{"Name", <value>}" from `desde` to the brace that
// closes it.
inline QString valorDePareja(const QString& t, qsizetype desde) {
  int hondo = 0;
  for (qsizetype i = desde; i < t.size() && i - desde < 600; ++i) {
    const QChar c = t.at(i);
    if (c == '(' || c == '{') ++hondo;
    else if ((c == ')' || c == '}') && --hondo < 0) return c == '}' ? t.mid(desde, i - desde) : QString();
    else if (c == ';' || (c == ',' && hondo == 0)) break;
  }
  return {};
}

// The texts the program stores in a column, written in its sources as
// literals it compares the column with or sets it to ("Fac_est = 'PAGADA'"):
// a state's column holds these; empty when the sources show none.
inline QStringList literalesDe(const QString& columna) {
  static QHash<QString, QStringList> hechos;
  const QString clave = columna.toLower();
  if (const auto i = hechos.find(clave); i != hechos.end()) return *i;
  QStringList r;
  const QRegularExpression lit("\\b" + QRegularExpression::escape(columna) + "\\s*(?:=|<>)\\s*'([^'%?]+)'",
                               QRegularExpression::CaseInsensitiveOption);
  for (const Fuente& f : fuentes())
    for (auto m = lit.globalMatch(f.texto); m.hasNext();)
      if (const QString v = m.next().captured(1); !r.contains(v)) r << v;
  hechos.insert(clave, r);
  return r;
}

// Whether the program's sources read a column as a whole number
// (EnteroSql("sop_f02"), CAST(col AS INT)): it holds digits.
inline bool deCifras(const QString& columna) {
  const QRegularExpression n(R"re((?:EnteroSql\(\s*(?:QStringLiteral\(|u\()?"|CAST\s*\(\s*(?:\w+\.)?))re" +
                                 QRegularExpression::escape(columna) + R"re(\b(?:"|\s+AS\s+(?:INT|INTEGER|BIGINT)\b))re",
                             QRegularExpression::CaseInsensitiveOption);
  for (const Fuente& f : fuentes())
    if (n.match(f.texto).hasMatch()) return true;
  return false;
}

inline std::vector<Entregada> formulasDelLlamador(const Llamador& l) {
  std::vector<Entregada> r;
  // A formula handed as a pair of a list the caller hands in a loop.
  static const QRegularExpression llave(R"re(\{\s*(?:QStringLiteral\(|u\()?"([A-Za-z_][A-Za-z_0-9]*)"\)?\s*,)re");
  for (const Fuente* f : l.ficheros)
    for (auto m = llave.globalMatch(f->texto); m.hasNext();) {
      const auto k = m.next();
      const QString v = valorDePareja(f->texto, k.capturedEnd());
      if (!v.trimmed().isEmpty()) r.push_back({k.captured(1), conAyudantes(v, f->texto), f->ruta});
    }
  static const QRegularExpression anade(
      R"re(\b[A-Za-z_]*[Ff]ormula\s*\(\s*(?:QStringLiteral\(|u\(|QLatin1String\()?"([A-Za-z_][A-Za-z_0-9]*)"\)?\s*,)re"),
      pareja(
          R"re(AnadeAVector\(\s*[^,()]+,\s*(?:QStringLiteral\(|u\(|QLatin1String\()?"([A-Za-z_][A-Za-z_0-9]*)"\)?\s*\)\s*;\s*(?:TorRCom::)?AnadeAVector\(\s*[^,()]+,)re");
  for (const Fuente* f : l.ficheros)
    for (const auto* e : {&anade, &pareja})
      for (auto m = e->globalMatch(f->texto); m.hasNext();) {
        const auto k = m.next();
        const QString v = argumento(f->texto, k.capturedEnd());
        if (!v.isEmpty()) r.push_back({k.captured(1), conAyudantes(v, f->texto), f->ruta});
      }
  return r;
}


// Whether a bound value was read: a width, or a text known to be empty.
inline bool leido(const Ligado& l) { return l.largo > 0 || !l.como.isEmpty(); }

inline int largoFormateado(const Fuente& f, const QString& funcion) {
  const auto d = QRegularExpression("\\bQString\\s+" + QRegularExpression::escape(funcion) +
                                    "\\s*\\(\\s*double\\s+(\\w+)\\s*\\)\\s*\\{([^}]*)\\}")
                     .match(f.texto);
  if (!d.hasMatch()) return 0;
  const auto n = QRegularExpression("QString::number\\s*\\(\\s*" + d.captured(1) + "\\s*,\\s*'([gfe])'\\s*,\\s*(\\d+)\\s*\\)")
                     .match(d.captured(2));
  if (!n.hasMatch()) return 0;
  return int(QString::number(-999999999.99, n.captured(1).at(0).toLatin1(), n.captured(2).toInt()).size());
}

// The width of a column of the schema a file reads: its text, a whole
// number as text, or the column a select names by that alias.
inline int largoDeFuente(const QString& ruta, const QString& columna) {
  if (const int l = largoLeido(ruta, columna); l > 0) return l;
  if (const int l = largoDeAlias(ruta, columna); l > 0) return l;
  const auto c = esquema_prueba::columnas().find(columna.toLower());
  if (c != esquema_prueba::columnas().end() && (c->clase == Ancho::Entero || c->clase == Ancho::Texto))
    return largoEntero(columna);
  return 0;
}

// A bound value, or the field of a record it names as the program fills it.
inline Ligado leeLigadoOCampo(const QString& ruta, const QString& valor) {
  const Ligado l = leeLigado(ruta, valor);
  const Fuente* f = fuenteDe(ruta);
  static const QRegularExpression campo(R"(^\w+\s*\.\s*(\w+)$)");
  if (const auto c = campo.match(valor.trimmed()); !leido(l) && f && c.hasMatch())
    if (const int w = largoDeCampoEscrito(*f, c.captured(1)); w > 0)
      return {w, "the field " + c.captured(1) + " as the program fills it", false};
  return l;
}

// The cut a helper of the file that writes SQL makes of what it is given
// ("QString corta(e) { return \"LEFT(\" + e + \", 50)\"; }"), through the
// helpers it calls; 0 for none.
inline int corteDeAyudante(const Fuente& f, const QString& nombre, int hondo = 0) {
  const Funcion fn = funcionDe(nombre, &f);
  if (fn.donde != &f) return 0;
  static const QRegularExpression corte(R"re("\s*LEFT\s*\(\s*"\s*\+[^;]*\+\s*"\s*,\s*(\d+)\s*\)\s*")re",
                                        QRegularExpression::CaseInsensitiveOption),
      llama(R"(^\s*return\s+(\w+)\s*\()");
  if (const auto m = corte.match(fn.cuerpo); m.hasMatch()) return m.captured(1).toInt();
  if (const auto m = llama.match(fn.cuerpo); m.hasMatch() && hondo < 4) return corteDeAyudante(f, m.captured(1), hondo + 1);
  return 0;
}

// The items every INSERT INTO ... SELECT of the file gives the column, a
// statement kept in a text ("const QString inserta = \"INSERT INTO t (a, b) \"")
// with each select it is completed by ("inserta + \"SELECT ...\"").
inline QStringList itemsInsertados(const QString& ruta, const QString& columna) {
  const Fuente* f = fuenteDe(ruta);
  if (!f) return {};
  QStringList r;
  static const QRegularExpression inserta(R"(INSERT\s+INTO\b)", QRegularExpression::CaseInsensitiveOption),
      select(R"(\bSELECT\b)", QRegularExpression::CaseInsensitiveOption), guardada(R"(\bQString\s+(\w+)\s*=\s*"$)");
  const auto lee = [&](qsizetype inicio, const QString& sql) {
    const auto s = select.match(sql);
    if (!s.hasMatch()) return;
    const qsizetype pos = lugarDeColumna(f->texto, inicio, sql, s.capturedStart(), columna);
    if (pos < 0) return;
    const QStringList items = elementos(sql, s.capturedEnd());
    if (pos < items.size()) r << items[pos].trimmed();
  };
  for (auto m = inserta.globalMatch(f->texto); m.hasNext();) {
    const auto k = m.next();
    const auto g = guardada.match(f->texto.left(k.capturedStart()));
    if (!g.hasMatch()) {
      lee(k.capturedStart(), sinComillas(f->texto.mid(k.capturedEnd(), 3000)));
      continue;
    }
    const qsizetype fin = f->texto.indexOf(';', k.capturedEnd());
    const QString cabeza = sinComillas(f->texto.mid(k.capturedEnd(), fin - k.capturedEnd()));
    for (auto u = QRegularExpression("\\b" + g.captured(1) + "\\s*\\+\\s*\"").globalMatch(f->texto, fin); u.hasNext();) {
      const auto x = u.next();
      lee(k.capturedStart(), cabeza + ' ' + sinComillas(f->texto.mid(x.capturedEnd() - 1, 3000)));
    }
  }
  return r;
}

// What a select's item holds: a literal, a cut (LEFT, CAST AS NVARCHAR), a
// column of the schema, or a piece of C++ joined into the statement (a
// helper of the file that cuts, a text of the file).
inline Ligado anchoDeItem(const Fuente& f, const QString& item) {
  static const QRegularExpression nombrado(R"(\s+AS\s+\w+$)", QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression distintas(R"(^DISTINCT\s+)", QRegularExpression::CaseInsensitiveOption);
  const QString e = QString(item).remove(nombrado).trimmed().remove(distintas);
  static const QRegularExpression unido(R"(^\+\s*(.+?)\s*\+$)"), llamada(R"(^(\w+)\s*\()"),
      literal(R"(^'([^']*)'$)"), izquierda(R"(^LEFT\s*\(.*,\s*(\d+)\s*\)$)", QRegularExpression::CaseInsensitiveOption),
      molde(R"(^CAST\s*\(.*\s+AS\s+N?VARCHAR\s*\(\s*(\d+)\s*\)\s*\)$)", QRegularExpression::CaseInsensitiveOption),
      columna(R"(^(?:(\w+)\.)?(\w+)$)");
  if (const auto u = unido.match(e); u.hasMatch()) {
    if (const auto c = llamada.match(u.captured(1)); c.hasMatch())
      if (const int l = corteDeAyudante(f, c.captured(1)); l > 0) return {l, QStringLiteral("a cut"), false};
    return leeLigado(f.ruta, u.captured(1));
  }
  if (const auto c = literal.match(e); c.hasMatch()) return {int(c.captured(1).size()), QStringLiteral("a literal"), false};
  if (const auto c = izquierda.match(e); c.hasMatch()) return {c.captured(1).toInt(), QStringLiteral("a cut"), false};
  if (const auto c = molde.match(e); c.hasMatch()) return {c.captured(1).toInt(), QStringLiteral("a cut"), false};
  if (const auto c = columna.match(e); c.hasMatch()) {
    const QString t = c.captured(1).isEmpty() ? QString() : tablaDe(f, c.captured(1));
    const int l = t.isEmpty() ? largoDeFuente(f.ruta, c.captured(2)) : esquema_prueba::tablas().value(t).value(c.captured(2).toLower());
    if (l > 0) return {l, "the column " + c.captured(2), false};
  }
  return {};
}

// The widest of what the file's INSERT ... SELECT statements put in the
// column, when each is read; unread otherwise.
inline Ligado ligadoPorInserciones(const QString& ruta, const QString& columna) {
  const Fuente* f = fuenteDe(ruta);
  const QStringList items = f ? itemsInsertados(ruta, columna) : QStringList();
  if (items.isEmpty()) return {};
  Ligado r{0, QStringLiteral("what its selects put in it"), false};
  for (const QString& i : items) {
    const Ligado l = anchoDeItem(*f, i);
    if (!leido(l)) return {};
    if (l.largo > r.largo) r = {l.largo, "what its selects put in it (" + l.como + ")", false};
  }
  return r;
}

// A field of a record as the program fills it ("f.NumDom = p.num;",
// "p.num = t(rs->value(6));"), in the file or in the files of the functions
// it calls through their namespace: the widest of every assignment, when each
// is read (a cut, a helper that cuts, a column of the select it reads, a
// field filled so in its turn, a name of a list of the file's columns).
inline int largoDeCampoEscrito(const Fuente& f, const QString& campo, int hondo) {
  std::vector<const Fuente*> ficheros{&f};
  if (hondo == 0) {
    static const QRegularExpression llama(R"(\b(\w+)::(\w+)\s*\()");
    for (auto m = llama.globalMatch(f.texto); m.hasNext();) {
      const auto k = m.next();
      if (k.captured(1) == QLatin1String("db") || k.captured(1) == QLatin1String("seam")) continue;
      const Funcion fn = funcionDe(k.captured(2), &f, k.captured(1));
      if (fn.donde && std::find(ficheros.begin(), ficheros.end(), fn.donde) == ficheros.end()) ficheros.push_back(fn.donde);
    }
  }
  // A statement of C++ ("f.serie = ...;"), not the SQL of a literal.
  const QRegularExpression asigna("(?:^|[;{])\\s*\\w+\\s*\\.\\s*" + QRegularExpression::escape(campo) + "\\s*=(?!=)\\s*([^;]+);",
                                  QRegularExpression::MultilineOption);
  static const QRegularExpression ayudante(R"(^(\w+)\s*\(\s*(.+)\s*,\s*(\d+)\s*\)$)"),
      lectura(R"(^(?:\w+\s*\()?\s*(\w+)\s*(?:->|\.)\s*value\s*\(\s*(\d+)\s*\)\s*\)?$)"), campoDe(R"(^\w+\s*\.\s*(\w+)$)"),
      nombrada(R"(^(?:\w+\s*\()?\s*(\w+)\s*\(\s*(\d+)\s*\)\s*\)?$)"), select(R"(\bSELECT\b)", QRegularExpression::CaseInsensitiveOption);
  int r = 0;
  for (const Fuente* x : ficheros)
    for (auto m = asigna.globalMatch(x->texto); m.hasNext();) {
      const auto k = m.next();
      const QString e = k.captured(1).trimmed();
      int l = leeLigado(x->ruta, e).largo;
      if (l == 0)
        if (const QStringList ramas = ramasDeEleccion(e); ramas.size() == 2) {
          const int a = leeLigado(x->ruta, ramas[0]).largo, b = leeLigado(x->ruta, ramas[1]).largo;
          l = a > 0 && b > 0 ? qMax(a, b) : 0;
        }
      if (const auto a = ayudante.match(e); l == 0 && a.hasMatch()) {
        // A helper that pads and cuts to its second parameter.
        const Funcion h = funcionDe(a.captured(1), x);
        if (h.donde == x && h.parametros.size() == 2 &&
            QRegularExpression("\\.(?:leftJustified\\s*\\(\\s*" + h.parametros[1] + "\\s*,[^;]*true|left\\s*\\(\\s*" +
                               h.parametros[1] + "\\s*\\))")
                .match(h.cuerpo)
                .hasMatch())
          l = a.captured(3).toInt();
      }
      if (const auto c = lectura.match(e); l == 0 && c.hasMatch()) {
        // The column at that place of the select read before it.
        const qsizetype s = x->texto.lastIndexOf(select, k.capturedStart());
        if (s >= 0 && k.capturedStart() - s < 3000) {
          const QString sql = sinComillas(x->texto.mid(s, k.capturedStart() - s));
          const QStringList items = elementos(sql, 6);
          const int i = c.captured(2).toInt();
          if (i < items.size()) l = largoDeFuente(x->ruta, items[i].section('.', -1).trimmed());
        }
      }
      if (const auto c = nombrada.match(e); l == 0 && c.hasMatch()) {
        // A helper reading the column a list of the file's names gives at that place.
        const auto def = QRegularExpression("\\b" + c.captured(1) + "\\s*=\\s*\\[[^\\]]*\\]\\s*\\([^)]*\\)\\s*\\{([^}]*)\\}").match(x->texto);
        const auto nombres = def.hasMatch() ? QRegularExpression(R"(\b(\w+)\s*\[\s*\w+\s*\])").globalMatch(def.captured(1))
                                            : QRegularExpressionMatchIterator();
        for (auto n = nombres; n.hasNext() && l == 0;) {
          const auto lista = QRegularExpression("\\b" + n.next().captured(1) + "\\s*\\[\\s*\\]\\s*=\\s*\\{([^}]*)\\}").match(x->texto);
          if (!lista.hasMatch()) continue;
          QStringList cols;
          for (const QString& p : lista.captured(1).split(',')) cols << p.trimmed().remove('"');
          const int i = c.captured(2).toInt();
          if (i < cols.size()) l = largoDeFuente(x->ruta, cols[i]);
        }
      }
      if (const auto c = campoDe.match(e); l == 0 && c.hasMatch() && hondo < 3 && c.captured(1) != campo)
        l = largoDeCampoEscrito(*x, c.captured(1), hondo + 1);
      if (l == 0) return 0;
      r = qMax(r, l);
    }
  return r;
}

inline int largoPorTitulos(const Fuente& f, const QString& parte) {
  static const QRegularExpression forma(
      R"(^' '\s*\+\s*.+\.leftJustified\s*\(\s*int\s*\(\s*(\w+)\s*\[\s*\w+\s*\]\s*\.\s*size\s*\(\s*\)\s*\)\s*,\s*' '\s*,\s*true\s*\)$)");
  const auto m = forma.match(parte.trimmed());
  if (!m.hasMatch()) return 0;
  const QRegularExpression pone("^\\s*" + m.captured(1) + "\\s*\\[\\s*\\w+\\s*\\]\\s*=\\s*([^;]+);", QRegularExpression::MultilineOption);
  static const QRegularExpression porFuncion(R"(^(\w+)\s*\(\s*\w+\s*\)$)"), caso(R"(\bcase\s+\d+\s*:\s*return\s+([^;]+);)");
  int r = 0;
  for (auto a = pone.globalMatch(f.texto); a.hasNext();) {
    const QString e = a.next().captured(1).trimmed();
    const auto fn = porFuncion.match(e);
    const Funcion h = fn.hasMatch() ? funcionDe(fn.captured(1), &f) : Funcion{};
    if (h.donde == &f && caso.match(h.cuerpo).hasMatch()) {
      for (auto c = caso.globalMatch(h.cuerpo); c.hasNext();) {
        const int l = leeLigado(f.ruta, c.next().captured(1)).largo;
        if (l == 0) return 0;
        r += 1 + l;
      }
      continue;
    }
    const int l = leeLigado(f.ruta, e).largo;
    if (l == 0) return 0;
    r += 1 + l;
  }
  return r;
}

}  // namespace llamadores_prueba
