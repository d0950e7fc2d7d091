#pragma once
// The handlers of the program's windows that write what their number boxes
// hold, read from the sources: in every file that makes or declares a number
// box (`txtNum`), each button, action, toolbar button or key a `connect`
// ties to a handler, and each key filter (`eventFilter`, `keyPressEvent`),
// whose body, followed through the calls it makes (the class's own methods,
// the calls a name qualifies, a member's methods by its declared class, six
// calls deep), reaches a write: a statement that changes rows, a unit of
// work, a record save or a file leaving the office. Each must pass the
// number-box check of its window (`ImportesCorrectos`) on its way. The
// toolbar's save runs it itself and is left out; so are the toolbar's
// buttons that write no box (delete, exit, filter, modify, the moves between
// records), a deletion, a row held or freed for the window and rows marked
// as chosen, and a handler that does not read any number box of its own
// window.

#include "support/TestDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace testing_support {

struct Grabacion {
  QString archivo;   // relative to the repository
  int linea = 0;     // of the connect or the filter
  QString clase;     // the window's class
  QString emisor;    // the button or action's name in the code, or the filter's name
  QString objeto;    // the emitter's objectName where the code sets it (else its name)
  QString senal;     // "clicked", "triggered", "BotBot", "eventFilter", ...
  bool compruebaImportes = false;
  QString escritura;  // the first function on its way that writes
};

namespace grabaciones_importe {

// A function's body, from its opening brace to the matching one.
struct Cuerpo {
  QString clase;  // empty for a free function
  QString nombre;
  QString archivo;
  QString texto;
};

// The position after the bracket matching the one at `i` (`(` or `{`),
// strings, characters and comments skipped.
inline qsizetype cierra(const QString& s, qsizetype i) {
  const QChar abre = s[i], fin = abre == '(' ? ')' : abre == '[' ? ']' : '}';
  int nivel = 0;
  for (qsizetype k = i; k < s.size(); ++k) {
    const QChar c = s[k];
    if (c == '/' && k + 1 < s.size() && s[k + 1] == '/') {
      k = s.indexOf('\n', k);
      if (k < 0) return s.size();
    } else if (c == '/' && k + 1 < s.size() && s[k + 1] == '*') {
      k = s.indexOf(QStringLiteral("*/"), k + 2);
      if (k < 0) return s.size();
      ++k;
    } else if (c == '"' || c == '\'') {
      // A raw string keeps its own delimiters.
      if (c == '"' && k > 0 && s[k - 1] == 'R') {
        const qsizetype p = s.indexOf('(', k);
        const QString tope = ")" + s.mid(k + 1, p - k - 1) + "\"";
        k = s.indexOf(tope, p);
        if (k < 0) return s.size();
        k += tope.size() - 1;
        continue;
      }
      for (++k; k < s.size() && s[k] != c; ++k)
        if (s[k] == '\\') ++k;
    } else if (c == abre) {
      ++nivel;
    } else if (c == fin && --nivel == 0) {
      return k + 1;
    }
  }
  return s.size();
}

inline QString lee(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Every function defined in src, by its name.
struct Fuentes {
  QString raiz = sourceDir();
  QHash<QString, QString> textos;  // relative path -> text
  QMultiHash<QString, Cuerpo> porNombre;

  Fuentes() {
    static const QRegularExpression def(
        QStringLiteral(R"(^(?:[\w:<>,*&]+[ \t*&]+)*(?:(\w+)::)?(~?\w+)\s*\(([^;{}]*)\)\s*(?:const\s*)?(?:override\s*)?(?:noexcept\s*)?(?::[^;{]*)?\{)"),
        QRegularExpression::MultilineOption);
    QDirIterator it(raiz + "/src", {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString ruta = it.next();
      const QString rel = QDir(raiz).relativeFilePath(ruta);
      const QString t = lee(ruta);
      textos.insert(rel, t);
      for (auto m = def.globalMatch(t); m.hasNext();) {
        const auto d = m.next();
        const QString nombre = d.captured(2);
        if (nombre == "if" || nombre == "for" || nombre == "while" || nombre == "switch") continue;
        const qsizetype abre = d.capturedEnd() - 1;
        porNombre.insert(nombre, {d.captured(1), nombre, rel, t.mid(abre, cierra(t, abre) - abre)});
      }
    }
  }

  static QString carpeta(const QString& archivo) { return QFileInfo(archivo).path(); }

  // The class of the member `miembro` as the file or its header declares
  // it ("T m", "T* m", "std::unique_ptr<T> m"); empty when not found.
  QString tipoDe(const QString& miembro, const QString& archivo) const {
    const QRegularExpression decl("\\b(\\w+)>?\\s*[*&]?\\s+" + QRegularExpression::escape(miembro) + "\\s*[;{=]");
    static const QSet<QString> palabras{"auto", "return", "else", "delete", "case", "throw", "new", "const", "do"};
    for (const QString& a : {archivo.chopped(4) + ".h", archivo})
      for (auto m = decl.globalMatch(textos.value(a)); m.hasNext();)
        if (const QString t = m.next().captured(1); !palabras.contains(t)) return t;
    return {};
  }

  // The bodies `texto` (of class `clase`, in `archivo`) reaches through the
  // calls it makes, down to `hondo` calls deep; `visto` keeps each once. An
  // unqualified call is a method of the caller's class or a free function
  // of its own file, or of its folder when the caller is free too: one of
  // that name in another area (each file's helpers in their unnamed
  // namespace) is another.
  void alcanza(const QString& texto, const QString& clase, const QString& archivo, int hondo, QSet<QString>& visto,
               QStringList& cuerpos, QStringList* nombres = nullptr, const QString& nombre = {}) const {
    cuerpos << texto;
    if (nombres) *nombres << nombre;
    if (hondo == 0) return;
    static const QRegularExpression llamada(QStringLiteral(R"((?:(\w+)::|(\w+)\s*(?:\.|->)\s*)?\b(\w+)\s*\()"));
    for (auto m = llamada.globalMatch(texto); m.hasNext();) {
      const auto c = m.next();
      const QString calificado = c.captured(1), miembro = c.captured(2), nombre = c.captured(3);
      // A member's methods are its class's, where its declaration names it.
      const QString tipo = miembro.isEmpty() ? QString() : tipoDe(miembro, archivo);
      for (auto d = porNombre.constFind(nombre); d != porNombre.cend() && d.key() == nombre; ++d) {
        const Cuerpo& b = d.value();
        const bool sigue =
            !calificado.isEmpty() ? b.clase == calificado
            : !tipo.isEmpty()     ? b.clase == tipo
            : !miembro.isEmpty()  ? carpeta(b.archivo) == carpeta(archivo) && !b.clase.isEmpty()
                                  : b.clase.isEmpty() ? b.archivo == archivo || (clase.isEmpty() && carpeta(b.archivo) == carpeta(archivo))
                                                      : b.clase == clase;
        // A routine that deletes, holds or frees a row for its window, or
        // marks rows chosen, writes nothing a number box holds.
        static const QRegularExpression sinCajas(QStringLiteral("^(?:Borra|Elimina|Libera|Marca)|Reserva"));
        if (!sigue || sinCajas.match(b.nombre).hasMatch()) continue;
        const QString clave = b.archivo + "|" + b.clase + "::" + b.nombre + "|" + QString::number(qHash(b.texto));
        if (visto.contains(clave)) continue;
        visto.insert(clave);
        alcanza(b.texto, b.clase, b.archivo, hondo - 1, visto, cuerpos, nombres, b.clase + "::" + b.nombre);
      }
    }
  }
};

// What writes: a statement that changes rows, a unit of work, a record
// save, a file leaving the office; a row deleted is no write of a box.
inline bool escribe(QString t) {
  // A row deleted writes nothing a box holds.
  static const QRegularExpression borra(
      QStringLiteral(R"(\bexecute\s*\(\s*(?:QStringLiteral\s*\()?\s*"DELETE\s+FROM[^"]*")"),
      QRegularExpression::CaseInsensitiveOption);
  t.remove(borra);
  static const QRegularExpression re(QStringLiteral(
      R"(\b(?:execute|executeOnce|executeScript|saveRecord|EscribeYColoca|CopiaComprobada)\s*\(|)"
      R"(\bdb::Transaction\b|\bFicheroSaliente\b|\bINSERT\s+INTO\b|\bUPDATE\s+\w+\s+SET\b|\bDELETE\s+FROM\b)"));
  return re.match(t).hasMatch();
}

// The names of the number boxes `texto` declares or makes.
inline QSet<QString> cajas(const QString& texto) {
  QSet<QString> v;
  static const QRegularExpression decl(QStringLiteral(R"(\btxtNum\s*\*\s*(\w+)((?:\s*(?:=\s*[\w:]+\s*)?,\s*\*\s*\w+)*))"));
  static const QRegularExpression resto(QStringLiteral(R"(\*\s*(\w+))"));
  static const QRegularExpression hecha(
      QStringLiteral(R"(\b(\w+)\s*=\s*(?:new\s+(?:TnControl::)?txtNum\b|(?:TnControl::)?CajaImporte\s*\(|importe\s*\())"));
  static const QRegularExpression nombrada(QStringLiteral(R"(\btxtNum\s*>\s*\(\s*(?:QStringLiteral\()?\"(\w+)\")"));
  for (auto m = decl.globalMatch(texto); m.hasNext();) {
    const auto d = m.next();
    v << d.captured(1);
    for (auto r = resto.globalMatch(d.captured(2)); r.hasNext();) v << r.next().captured(1);
  }
  for (const QRegularExpression* re : {&hecha, &nombrada})
    for (auto m = re->globalMatch(texto); m.hasNext();) v << m.next().captured(1);
  v.remove(QStringLiteral("nullptr"));
  return v;
}

// The class whose member the code at `pos` of `texto` is in: the nearest
// definition "Class::name(" before it.
inline QString claseEn(const QString& texto, qsizetype pos) {
  static const QRegularExpression def(QStringLiteral(R"(^(?:[\w:<>*&]+[ \t*&]+)*(\w+)::~?\w+\s*\()"),
                                      QRegularExpression::MultilineOption);
  QString c;
  for (auto m = def.globalMatch(texto); m.hasNext();) {
    const auto d = m.next();
    if (d.capturedStart() > pos) break;
    c = d.captured(1);
  }
  return c;
}

// The objectName the code gives the emitter `emisor`: `Boton("x")`, or
// `emisor->setObjectName("x")`; else its own name.
inline QString objetoDe(const QString& emisor, const QString& texto) {
  static const QRegularExpression boton(QStringLiteral(R"re(^\w+\(\s*(?:QStringLiteral\()?"(\w+)"\)?\s*\)$)re"));
  if (const auto m = boton.match(emisor); m.hasMatch()) return m.captured(1);
  const QRegularExpression pone("\\b" + QRegularExpression::escape(emisor) +
                                R"re(\s*->\s*setObjectName\(\s*(?:QStringLiteral\()?"(\w+)")re");
  if (const auto m = pone.match(texto); m.hasMatch()) return m.captured(1);
  return emisor;
}

}  // namespace grabaciones_importe

// Every writing handler of a window with number boxes, as the sources stand.
inline std::vector<Grabacion> GrabacionesConImportes() {
  using namespace grabaciones_importe;
  static const std::vector<Grabacion> hechas = [] {
    std::vector<Grabacion> v;
    const Fuentes f;
    // The toolbar's own save checks the boxes; its delete, exit, filter,
    // modify and moves write no box.
    static const QSet<QString> senales{"clicked", "triggered", "Click",      "BotBot",   "BotImp", "BotAna",
                                       "KeyPress", "KeyDown",  "TeclaEnter", "DobleClick", "returnPressed"};
    static const QRegularExpression conecta(QStringLiteral(R"(\bconnect\s*\()"));
    static const QRegularExpression senal(QStringLiteral(R"(^\s*([^,]+?)\s*,\s*&\s*[\w:]+::(\w+)\s*,)"));
    static const QRegularExpression metodo(QStringLiteral(R"(&\s*(\w+)::(\w+)\s*\)\s*$)"));
    static const QRegularExpression filtro(
        QStringLiteral(R"(^[\w:<>*& \t]*?\b(\w+)::(eventFilter|keyPressEvent)\s*\([^;{]*\)\s*(?:const\s*)?\{)"),
        QRegularExpression::MultilineOption);
    for (auto it = f.textos.cbegin(); it != f.textos.cend(); ++it) {
      const QString& rel = it.key();
      if (!rel.endsWith(".cpp") || rel.startsWith("src/ui/controls/")) continue;
      const QString& t = it.value();
      const QString cabecera = f.textos.value(rel.chopped(4) + ".h");
      const QSet<QString> propias = cajas(t) + cajas(cabecera);
      if (propias.isEmpty()) continue;
      const auto lineaDe = [&t](qsizetype pos) { return int(t.left(pos).count('\n')) + 1; };
      // Whether the handler's reach writes from a box of its window, and
      // passes the check.
      const auto revisa = [&](const QString& cuerpo, const QString& clase, Grabacion g) {
        QSet<QString> visto;
        QStringList alcance, nombres;
        f.alcanza(cuerpo, clase, rel, 6, visto, alcance, &nombres, g.emisor);
        const QString todo = alcance.join('\n');
        if (!escribe(todo)) return;
        bool lee = false;
        for (const QString& c : propias)
          if (QRegularExpression("\\b" + c + "\\b").match(todo).hasMatch()) {
            lee = true;
            break;
          }
        if (!lee) return;
        g.compruebaImportes = todo.contains(QStringLiteral("ImportesCorrectos("));
        for (qsizetype i = 0; i < alcance.size() && g.escritura.isEmpty(); ++i)
          if (escribe(alcance[i])) g.escritura = nombres[i];
        v.push_back(g);
      };
      for (auto m = conecta.globalMatch(t); m.hasNext();) {
        const auto c = m.next();
        const qsizetype abre = c.capturedEnd() - 1;
        const QString args = t.mid(abre + 1, cierra(t, abre) - abre - 2);
        const auto s = senal.match(args);
        if (!s.hasMatch() || !senales.contains(s.captured(2).remove(QRegularExpression("\\d+$")))) continue;
        const QString resto = args.mid(s.capturedEnd());
        const QString clase = claseEn(t, abre);
        const QString emisor = s.captured(1).section("->", -1).section('.', -1).trimmed();
        Grabacion g{rel, lineaDe(abre), clase, emisor, objetoDe(emisor, t), s.captured(2), false, {}};
        const qsizetype lambda = resto.indexOf('[');
        if (lambda >= 0 && resto.indexOf('{', lambda) >= 0) {
          const qsizetype cuerpo = resto.indexOf('{', lambda);
          revisa(resto.mid(cuerpo, cierra(resto, cuerpo) - cuerpo), clase, g);
        } else if (const auto mm = metodo.match(resto.trimmed()); mm.hasMatch()) {
          for (auto d = f.porNombre.constFind(mm.captured(2)); d != f.porNombre.cend() && d.key() == mm.captured(2);
               ++d)
            if (d->clase == mm.captured(1)) revisa(d->texto, d->clase, g);
        }
      }
      for (auto m = filtro.globalMatch(t); m.hasNext();) {
        const auto d = m.next();
        const qsizetype abre = d.capturedEnd() - 1;
        revisa(t.mid(abre, cierra(t, abre) - abre), d.captured(1),
               {rel, lineaDe(abre), d.captured(1), d.captured(2), {}, d.captured(2), false, {}});
      }
    }
    return v;
  }();
  return hechas;
}

}  // namespace testing_support
