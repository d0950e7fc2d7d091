// The tables that carry a record identity ("<prefix>_RegId", in the creation
// scripts) grew a column: a reader that takes the columns of "SELECT *" or
// "SELECT t.*" over one of them by position would read the identity, or the
// column after it, where it read another column before. Every such reader in
// the program's sources takes its columns by name: no value or field by a
// number, and a walk over every column takes each one's name with it.

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

QString leeTexto(const QString& ruta) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

// The tables of the creation scripts with a column "<prefix>_RegId", in lower case.
QSet<QString> TablasConIdentidad() {
  static const QRegularExpression crea(R"(CREATE TABLE\s+(\w+)\s*\((.*?)\n\);)",
                                       QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression identidad(R"(^\s*\w+_RegId\s)", QRegularExpression::CaseInsensitiveOption |
                                                                      QRegularExpression::MultilineOption);
  QSet<QString> r;
  QDirIterator it(QStringLiteral(MORVAN_SOURCE_DIR "/data"), {"*.sql"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext())
    for (auto m = crea.globalMatch(leeTexto(it.next())); m.hasNext();) {
      const auto t = m.next();
      if (identidad.match(t.captured(2)).hasMatch()) r.insert(t.captured(1).toLower());
    }
  return r;
}

// "path:line: text" of each reader by position over a whole row of `tablas`.
QStringList LectoresPorPosicion(const QSet<QString>& tablas) {
  static const QRegularExpression todo(R"(\bselect\s+(?:distinct\s+)?(?:top\s+\d+\s+)?(\*|(\w+)\.\*))",
                                       QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression palabra(R"(\b(\w+)\b)");
  static const QRegularExpression otraConsulta(R"(\b(?:query|execute|prepare|Abre\w*)\s*\(|\bselect\b)",
                                               QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression porNumero(R"(\b(?:value|field|isNull)\s*\(\s*\d+\s*\))");
  static const QRegularExpression porIndice(R"(\bvalue\s*\(\s*([a-z]\w*)\s*\))");
  QStringList r;
  QDirIterator it(QStringLiteral(MORVAN_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString ruta = it.next();
    const QStringList lineas = leeTexto(ruta).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lineas.size(); ++i) {
      const auto m = todo.match(lineas[i]);
      if (!m.hasMatch()) continue;
      // The statement's tables: the one before ".*", or any named on its
      // line and the next three.
      bool sobreIdentidad = !m.captured(2).isEmpty() && tablas.contains(m.captured(2).toLower());
      if (m.captured(2).isEmpty())
        for (qsizetype j = i; j < qMin(i + 4, lineas.size()) && !sobreIdentidad; ++j)
          for (auto w = palabra.globalMatch(lineas[j]); w.hasNext() && !sobreIdentidad;)
            sobreIdentidad = tablas.contains(w.next().captured(1).toLower());
      if (!sobreIdentidad) continue;
      // Its reader: the lines up to the next statement.
      QString lector;
      for (qsizetype j = i + 1; j < qMin(i + 40, lineas.size()); ++j) {
        if (otraConsulta.match(lineas[j]).hasMatch() && j > i + 3) break;
        lector += lineas[j] + QLatin1Char('\n');
      }
      // A value by a number, or by a counter (an integer declared in the
      // reader) whose column's name is not taken with it.
      bool porPosicion = porNumero.match(lector).hasMatch();
      for (auto x = porIndice.globalMatch(lector); x.hasNext() && !porPosicion;) {
        const QString v = QRegularExpression::escape(x.next().captured(1));
        const bool contador =
            lector.contains(QRegularExpression(R"(\b(?:int|qsizetype|std::size_t|size_t|auto)\s+)" + v + R"(\s*=)"));
        const bool conNombre = lector.contains(QRegularExpression(R"(\bfield\s*\(\s*)" + v + R"(\s*\)\s*\.name)"));
        porPosicion = contador && !conNombre;
      }
      if (porPosicion)
        r << QStringLiteral("%1:%2: %3").arg(ruta.mid(ruta.indexOf(QLatin1String("/src/")) + 1)).arg(i + 1).arg(
                 lineas[i].trimmed());
    }
  }
  return r;
}

}  // namespace

TEST(LectoresPosicionales, NingunLectorDeUnaFilaConIdentidadTomaSusColumnasPorPosicion) {
  const QSet<QString> tablas = TablasConIdentidad();
  // The records others hang from: case files, clients, suppliers, invoices,
  // delivery notes (client and supplier) and procedure types.
  for (const char* t : {"expedien", "clientes", "proveedo", "cabfac", "cabalb", "cabalbp", "gestiones"})
    EXPECT_TRUE(tablas.contains(QString::fromLatin1(t))) << t;
  const QStringList hallados = LectoresPorPosicion(tablas);
  EXPECT_TRUE(hallados.isEmpty()) << hallados.join(QLatin1Char('\n')).toStdString();
}
