// Every amount a window reads from a box is read the one way: the windows'
// sources (a source that builds boxes, and the logic of a window) hold no
// reading of a typed number of their own (a comma turned into a point, a
// locale's reading, a box's text read as a double), and a box whose text is
// handed to the one reading is the number box, which refuses a text that is
// no amount naming the box. The sources are walked, so a window added later
// is held to it too.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

const QString kFuentes = QStringLiteral(MORVAN_SOURCE_DIR "/src/");

QString lee(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A window's source: it builds boxes, or it is a window's logic.
bool esDeVentana(const QString& ruta, const QString& texto) {
  static const QRegularExpression cajas(
      QStringLiteral(R"(#include\s+[<"](?:ui/controls/TnControl\.h|QLineEdit|QDoubleSpinBox|QSpinBox)[>"])"));
  return ruta.endsWith("Logica.cpp") || QFile::exists(QString(ruta).replace(".cpp", "Logica.cpp")) ||
         cajas.match(texto).hasMatch();
}

// The one reading itself, and the number box that uses it.
bool esLaLectura(const QString& ruta) {
  return ruta.endsWith("src/foundation/TorRCom.cpp") || ruta.endsWith("src/ui/controls/TnControl.cpp");
}

QStringList fuentesDeVentanas() {
  QStringList r;
  QDirIterator it(kFuentes, {"*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString ruta = it.next();
    if (!esLaLectura(ruta) && esDeVentana(ruta, lee(ruta))) r << ruta;
  }
  r.sort();
  return r;
}

QString donde(const QString& ruta, const QString& texto, qsizetype pos) {
  return QString(ruta).remove(kFuentes) + ":" + QString::number(texto.left(pos).count('\n') + 1);
}

TEST(LecturaImportes, LasVentanasNoLeenNumerosTecleadosASuManera) {
  const QStringList fuentes = fuentesDeVentanas();
  ASSERT_GT(fuentes.size(), 300);
  const QRegularExpression propias[] = {
      // a box's text, or the logic's copy of it, read as a double
      QRegularExpression(QStringLiteral(R"(text\(\)[^;]*\.to(?:Double|Float)\()")),
      QRegularExpression(QStringLiteral(R"(\b[Tt]xt\w*(?:\.trimmed\(\))?\.to(?:Double|Float)\()")),
      // a locale's reading of a text
      QRegularExpression(QStringLiteral(R"(\.to(?:Double|Float)\(\s*(?!&|nullptr|\)))")),
      // a decimal comma turned into a point
      QRegularExpression(QStringLiteral(
          R"re(replace\((?:',',\s*'\.'|QLatin1Char\(','\),\s*QLatin1Char\('\.'\)|",",\s*"\.")\))re")),
  };
  QStringList halladas;
  for (const QString& ruta : fuentes) {
    const QString t = lee(ruta);
    for (const QRegularExpression& re : propias) {
      auto m = re.globalMatch(t);
      while (m.hasNext()) {
        const auto h = m.next();
        halladas << donde(ruta, t, h.capturedStart()) + ": " + h.captured(0);
      }
    }
  }
  EXPECT_TRUE(halladas.isEmpty()) << halladas.join("\n").toStdString();
}

// The declared class of a box or parameter named `nombre`, read at `pos`:
// the parameter of the function it is read in (the last one declared before
// it), else a box of the window's header; empty when none declares it.
QString claseDeclarada(const QString& fuente, qsizetype pos, const QString& cabecera, const QString& nombre) {
  const QRegularExpression parametro(
      QStringLiteral(R"([(,]\s*(?:const\s+)?([\w:]+)\s*\*\s*(?:const\s+)?%1\s*[,)][^;{]*\{)").arg(nombre));
  QString clase;
  for (auto m = parametro.globalMatch(fuente.left(pos)); m.hasNext();) clase = m.next().captured(1);
  if (!clase.isEmpty()) return clase;
  const QRegularExpression decl(QStringLiteral(R"(([\w:]+)\s*\*\s*(?:const\s+)?%1\b)").arg(nombre));
  const QRegularExpression lista(
      QStringLiteral(R"(([\w:]+)\s*\*\s*\w+(?:\s*=\s*nullptr)?(?:\s*,\s*\*\s*\w+(?:\s*=\s*nullptr)?)*\s*,\s*\*\s*%1\b)")
          .arg(nombre));
  if (const auto m = decl.match(cabecera); m.hasMatch()) return m.captured(1);
  if (const auto m = lista.match(cabecera); m.hasMatch()) return m.captured(1);
  return {};
}

// The one reading and the helpers of a source that hand the text they are
// given to it, as the alternatives of a pattern.
QString lectores(const QString& fuente) {
  static const QRegularExpression ayudante(
      QStringLiteral(R"((\w+)\(const QString&\s*(\w+)[^)]*\)[^{;]*\{[^}]*?LeeImporte\(\s*(?:QString\()?\2\b)"));
  QStringList r = {QStringLiteral("LeeImporte")};
  for (auto m = ayudante.globalMatch(fuente); m.hasNext();) r << QRegularExpression::escape(m.next().captured(1));
  return r.join('|');
}

// The members of a window's logic read as amounts: handed to the one
// reading, or to a helper of the logic that hands its text to it.
QSet<QString> leidosComoImporte(const QString& logica) {
  QSet<QString> r;
  const QRegularExpression leido(QStringLiteral(R"(\b(?:%1)\(\s*(?:\w+\.)?(\w+)\s*[,)])").arg(lectores(logica)));
  for (auto m = leido.globalMatch(logica); m.hasNext();) r.insert(m.next().captured(1));
  return r;
}

TEST(LecturaImportes, UnaCajaLeidaComoImporteEsLaCajaDeNumeros) {
  QStringList otras;
  int cajas = 0;
  // A box whose text the window reads as an amount, itself or through a
  // helper of its own.
  for (const QString& ruta : fuentesDeVentanas()) {
    const QString t = lee(ruta);
    const QRegularExpression leida(QStringLiteral(R"(\b(?:%1)\(\s*(\w+)->text\(\))").arg(lectores(t)));
    auto m = leida.globalMatch(t);
    if (!m.hasNext()) continue;
    const QString cabecera = lee(QString(ruta).replace(".cpp", ".h"));
    while (m.hasNext()) {
      const auto h = m.next();
      ++cajas;
      const QString clase = claseDeclarada(t, h.capturedStart(), cabecera, h.captured(1));
      if (!clase.endsWith("txtNum"))
        otras << donde(ruta, t, h.capturedStart()) + ": " + h.captured(1) + " (" + clase + ")";
    }
  }
  // A box whose text the window hands to its logic, where it is read as an
  // amount.
  static const QRegularExpression copia(QStringLiteral(R"((\w+)\.(\w+)\s*=\s*(\w+)->text\(\))"));
  for (const QString& ruta : fuentesDeVentanas()) {
    const QString logica = lee(QString(ruta).replace(".cpp", "Logica.cpp"));
    if (ruta.endsWith("Logica.cpp") || logica.isEmpty()) continue;
    const QSet<QString> importes = leidosComoImporte(logica);
    const QString t = lee(ruta);
    const QString cabecera = lee(QString(ruta).replace(".cpp", ".h"));
    for (auto m = copia.globalMatch(t); m.hasNext();) {
      const auto h = m.next();
      if (!importes.contains(h.captured(2))) continue;
      ++cajas;
      const QString clase = claseDeclarada(t, h.capturedStart(), cabecera, h.captured(3));
      if (!clase.endsWith("txtNum"))
        otras << donde(ruta, t, h.capturedStart()) + ": " + h.captured(3) + " (" + clase + ")";
    }
  }
  EXPECT_GE(cajas, 20);
  EXPECT_TRUE(otras.isEmpty()) << otras.join("\n").toStdString();
}

}  // namespace
