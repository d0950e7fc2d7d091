#pragma once
// The columns of the catalogues' tables as the schema scripts declare them
// (data/scripsF, data/catalogs), by name without regard to case: what each
// holds at its widest, for the tests that fill printed pages and forms with
// every value at its longest.

#include "support/TestDatabase.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <optional>
#include <gtest/gtest.h>

namespace esquema_prueba {

struct Columna {
  // ImporteTexto: an amount a print routine stores as text ("999999999,99");
  // ImporteBD: one the database turns into text (CAST(ROUND(x, 2) AS
  // NVARCHAR), "999999999.99").
  enum Clase { Texto, Importe, ImporteTexto, ImporteBD, Tanto, Entero, Fecha } clase = Texto;
  int largo = 0;  // texts
};

// The longest of each name (a text beats a number of the same name).
inline const QHash<QString, Columna>& columnas() {
  static const QHash<QString, Columna> e = [] {
    QHash<QString, Columna> r;
    QStringList archivos = {testing_support::sourceDir() + "/data/scripsF/TablasEmpFac.sql"};
    for (const char* c : {"comun", "contabilidad", "empresas", "rakoval", "tornal"})
      archivos << testing_support::sourceDir() + "/data/catalogs/" + c + ".sql";
    static const QRegularExpression col(
        R"(^\s*([A-Za-z_][A-Za-z_0-9]*)\s+(NVARCHAR|VARCHAR|NCHAR|CHAR|NTEXT|FLOAT|REAL|MONEY|DECIMAL|NUMERIC|INT|TINYINT|SMALLINT|BIGINT|DATETIME|SMALLDATETIME|DATE)\b(?:\((\d+))?)",
        QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    for (const QString& a : archivos) {
      QFile f(a);
      EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << a.toStdString();
      for (auto m = col.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();) {
        const auto k = m.next();
        const QString t = k.captured(2).toUpper();
        Columna w;
        if (t.contains("CHAR")) w = {Columna::Texto, k.captured(3).toInt()};
        else if (t == "NTEXT") w = {Columna::Texto, 400};
        else if (t.contains("INT")) w = {Columna::Entero, 0};
        else if (t.contains("DATE")) w = {Columna::Fecha, 0};
        else w = {Columna::Importe, 0};
        const QString n = k.captured(1).toLower();
        auto i = r.find(n);
        if (i == r.end() || (w.clase == Columna::Texto && (i->clase != Columna::Texto || i->largo < w.largo))) r[n] = w;
      }
    }
    return r;
  }();
  return e;
}

// The text columns of each table of the schema scripts, by table and column
// name without regard to case.
inline const QHash<QString, QHash<QString, int>>& tablas() {
  static const QHash<QString, QHash<QString, int>> e = [] {
    QHash<QString, QHash<QString, int>> r;
    QStringList archivos = {testing_support::sourceDir() + "/data/scripsF/TablasEmpFac.sql"};
    for (const char* c : {"comun", "contabilidad", "empresas", "rakoval", "tornal"})
      archivos << testing_support::sourceDir() + "/data/catalogs/" + c + ".sql";
    static const QRegularExpression inicio(R"(CREATE TABLE\s+(?:\w+\.)*(\w+)\s*\()",
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression col(R"(\b([A-Za-z_][A-Za-z_0-9]*)\s+N?(?:VAR)?CHAR\s*\((\d+)\))",
                                        QRegularExpression::CaseInsensitiveOption);
    for (const QString& a : archivos) {
      QFile f(a);
      if (!f.open(QIODevice::ReadOnly)) continue;
      const QString s = QString::fromUtf8(f.readAll());
      for (auto m = inicio.globalMatch(s); m.hasNext();) {
        const auto k = m.next();
        const qsizetype fin = s.indexOf(QStringLiteral(");"), k.capturedEnd());
        auto& t = r[k.captured(1).toLower()];
        for (auto c = col.globalMatch(s.mid(k.capturedEnd(), fin - k.capturedEnd())); c.hasNext();) {
          const auto d = c.next();
          int& l = t[d.captured(1).toLower()];
          l = qMax(l, d.captured(2).toInt());
        }
      }
    }
    return r;
  }();
  return e;
}

// What a column of one table of the schema scripts holds, by table and
// column name without regard to case; nullopt when the table declares no
// such column (a name may be a number in one table and a text in another).
inline std::optional<Columna> columnaDeTabla(const QString& tabla, const QString& columna) {
  static const QHash<QString, QHash<QString, Columna>> e = [] {
    QHash<QString, QHash<QString, Columna>> r;
    QStringList archivos = {testing_support::sourceDir() + "/data/scripsF/TablasEmpFac.sql"};
    for (const char* c : {"comun", "contabilidad", "empresas", "rakoval", "tornal"})
      archivos << testing_support::sourceDir() + "/data/catalogs/" + c + ".sql";
    static const QRegularExpression inicio(R"(CREATE TABLE\s+(?:\w+\.)*(\w+)\s*\()",
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression col(
        R"(^\s*([A-Za-z_][A-Za-z_0-9]*)\s+(NVARCHAR|VARCHAR|NCHAR|CHAR|NTEXT|FLOAT|REAL|MONEY|DECIMAL|NUMERIC|INTEGER|INT|TINYINT|SMALLINT|BIGINT|DATETIME|SMALLDATETIME|DATE)\b(?:\s*\((\d+))?)",
        QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    for (const QString& a : archivos) {
      QFile f(a);
      if (!f.open(QIODevice::ReadOnly)) continue;
      const QString s = QString::fromUtf8(f.readAll());
      for (auto m = inicio.globalMatch(s); m.hasNext();) {
        const auto k = m.next();
        const qsizetype fin = s.indexOf(QStringLiteral(");"), k.capturedEnd());
        auto& t = r[k.captured(1).toLower()];
        for (auto c = col.globalMatch(s.mid(k.capturedEnd(), fin - k.capturedEnd())); c.hasNext();) {
          const auto d = c.next();
          const QString ty = d.captured(2).toUpper();
          Columna w;
          if (ty.contains("CHAR")) w = {Columna::Texto, d.captured(3).toInt()};
          else if (ty == "NTEXT") w = {Columna::Texto, 400};
          else if (ty.contains("INT")) w = {Columna::Entero, 0};
          else if (ty.contains("DATE")) w = {Columna::Fecha, 0};
          else w = {Columna::Importe, 0};
          t.insert(d.captured(1).toLower(), w);
        }
      }
    }
    return r;
  }();
  const auto t = e.find(tabla.toLower());
  if (t == e.end()) return std::nullopt;
  const auto c = t->find(columna.toLower());
  if (c == t->end()) return std::nullopt;
  return *c;
}

// The longest text a column holds, 0 for one the scripts do not declare as text.
inline int largo(const QString& columna) {
  const auto i = columnas().find(columna.toLower());
  return i != columnas().end() && i->clase == Columna::Texto ? i->largo : 0;
}

// The text columns a text declares ("Nombre NVARCHAR(152)"), the longest of
// each name: a table of the schema scripts (its CREATE TABLE), or a work
// table the program creates, read from the source file that declares it.
inline QHash<QString, int> columnasDeclaradas(const QString& texto) {
  static const QRegularExpression col(R"(\b([A-Za-z_][A-Za-z_0-9]*)\s+N?(?:VAR)?CHAR\s*\((\d+)\))",
                                      QRegularExpression::CaseInsensitiveOption);
  QHash<QString, int> r;
  for (auto m = col.globalMatch(texto); m.hasNext();) {
    const auto k = m.next();
    int& l = r[k.captured(1).toLower()];
    l = qMax(l, k.captured(2).toInt());
  }
  return r;
}
inline QString leeFuente(const QString& relativo) {
  QFile f(testing_support::sourceDir() + "/" + relativo);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relativo.toStdString();
  return QString::fromUtf8(f.readAll());
}

// The longest text a column of one table of the schema scripts holds.
inline int largoEnTabla(const QString& tabla, const QString& columna) {
  static QHash<QString, QHash<QString, int>> tablas;
  auto i = tablas.find(tabla.toLower());
  if (i == tablas.end()) {
    const QString s = leeFuente(QStringLiteral("data/scripsF/TablasEmpFac.sql"));
    const QRegularExpression inicio("CREATE TABLE\\s+" + QRegularExpression::escape(tabla) + "\\s*\\(",
                                    QRegularExpression::CaseInsensitiveOption);
    const auto m = inicio.match(s);
    EXPECT_TRUE(m.hasMatch()) << tabla.toStdString();
    const qsizetype fin = m.hasMatch() ? s.indexOf(QStringLiteral(");"), m.capturedEnd()) : -1;
    i = tablas.insert(tabla.toLower(),
                      m.hasMatch() ? columnasDeclaradas(s.mid(m.capturedEnd(), fin - m.capturedEnd())) : QHash<QString, int>());
  }
  EXPECT_TRUE(i->contains(columna.toLower())) << tabla.toStdString() << "." << columna.toStdString();
  return i->value(columna.toLower());
}

// The longest text a column of a work table holds, from the source file that
// creates it.
inline int largoEnFuente(const QString& fuente, const QString& columna) {
  static QHash<QString, QHash<QString, int>> fuentes;
  auto i = fuentes.find(fuente);
  if (i == fuentes.end()) i = fuentes.insert(fuente, columnasDeclaradas(leeFuente(fuente)));
  EXPECT_TRUE(i->contains(columna.toLower())) << fuente.toStdString() << ": " << columna.toStdString();
  return i->value(columna.toLower());
}

}  // namespace esquema_prueba
