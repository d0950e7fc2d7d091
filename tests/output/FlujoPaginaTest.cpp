// How texts flow over the pages: a note over three pages, a word wider than
// its box, a header taller than the room left, a growing text above a rule,
// and the shipped ledger-notes layout with a note of 120 lines, read back from
// its PDF.
#include "output/InformePrueba.h"
#include "output/PalabrasPdf.h"
#include "reports/Report.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using informe_prueba::filas;
using informe_prueba::textos;

// These cases print in the font the project installs (fonts-dejavu-core,
// scripts/deps/base.txt) and the PDF embeds, not in the machine's default
// family: where a page breaks and where a line is cut hang on its measures.
const QString kFuente = QStringLiteral("DejaVu Sans");
std::unique_ptr<reports::Report> informe(const char* json, db::Recordset rs) {
  EXPECT_EQ(QFontInfo(QFont(kFuente)).family(), kFuente) << "scripts/install-deps.sh installs it";
  QJsonObject o = QJsonDocument::fromJson(json).object();
  EXPECT_FALSE(o.isEmpty()) << json;
  if (!o.contains("font")) o["font"] = QJsonObject{{"family", kFuente}, {"size", 9}};
  return informe_prueba::informe(QJsonDocument(o).toJson(), std::move(rs));
}

// The PDF's text, as pdftotext reads it without layout.
QString textoPdf(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-enc", "UTF-8", pdf, "-"});
  EXPECT_TRUE(p.waitForFinished(30000));
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The text operations of a PDF Qt wrote (fonts, positions, glyphs), from its
// page streams inflated: what places each letter, to the last digit written.
QStringList operacionesDeTexto(const QString& pdf) {
  QFile f(pdf);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray todo = f.readAll();
  QStringList ops;
  static const QRegularExpression flujo(QStringLiteral("/FlateDecode\\s*>>\\s*stream\\r?\\n"));
  for (auto m = flujo.globalMatch(QString::fromLatin1(todo)); m.hasNext();) {
    const auto c = m.next();
    const qsizetype desde = c.capturedEnd(), hasta = todo.indexOf("endstream", desde);
    QByteArray z = todo.mid(desde, hasta - desde);
    const quint32 n = quint32(z.size()) * 64;
    z.prepend(char(n & 0xFF)).prepend(char((n >> 8) & 0xFF)).prepend(char((n >> 16) & 0xFF)).prepend(char(n >> 24));
    for (const QByteArray& l : qUncompress(z).split('\n'))
      if (l.endsWith(" Td") || l.endsWith(" Tj") || l.endsWith(" Tf") || l.endsWith(" Tm")) ops << QString::fromLatin1(l);
  }
  return ops;
}

// The lowest point of the page's items other than those at or below `pie`.
double fondoSobrePie(const reports::LaidOutPage& p, double pie) {
  double fondo = 0;
  for (const auto& it : p.items) {
    const double top = it.kind == reports::PageItem::Kind::Line ? qMin(it.line.y1(), it.line.y2()) : it.rect.top();
    const double bottom = it.kind == reports::PageItem::Kind::Line ? qMax(it.line.y1(), it.line.y2()) : it.rect.bottom();
    if (top >= pie - 1e-6) continue;  // the footer's own items
    fondo = qMax(fondo, bottom);
  }
  return fondo;
}

QString numeradas(int n, const QString& prefijo) {
  QStringList l;
  for (int i = 1; i <= n; ++i) l << prefijo + QString::number(i);
  return l.join('\n');
}

// A note of 50 lines over three pages of 100 mm: every line once, in order,
// none over the page footer, and the page header on every page above it.
TEST(FlujoPagina, UnaNotaDeTresPaginasNoPisaElPie) {
  auto r = informe(R"j({"page": {"size": "100x100", "margins": {"left": 5, "top": 5, "right": 5, "bottom": 5}},
                       "pageHeader": {"height": 6, "elements": [{"type": "text", "x": 0, "y": 0, "width": 80, "height": 5, "text": "Cabecera"}]},
                       "pageFooter": {"height": 6, "elements": [{"type": "text", "x": 0, "y": 0, "width": 80, "height": 5, "text": "Pie {#page}"}]},
                       "detail": {"height": 5, "elements": [{"type": "text", "x": 0, "y": 0, "width": 80, "height": 5, "text": "{Nota}", "grow": true}]}})j",
                   filas({"Nota"}, {{numeradas(50, "linea ")}}));
  const auto& lo = r->layout();
  ASSERT_EQ(lo.pages.size(), 3u);
  const double pie = (100 - 5 - 6) * 10.0;
  QStringList todo;
  for (const auto& p : lo.pages) {
    EXPECT_LE(fondoSobrePie(p, pie), pie + 0.01);
    const QStringList t = textos(p);
    ASSERT_GE(t.size(), 3);
    EXPECT_EQ(t.first(), "Cabecera");
    EXPECT_TRUE(t.last().startsWith("Pie "));
    for (int i = 1; i < t.size() - 1; ++i) todo << t[i].split('\n');
  }
  EXPECT_EQ(todo.join('\n'), numeradas(50, "linea "));
}

// A word of 200 letters in a box 40 mm wide breaks inside the box: every
// letter reaches the PDF.
TEST(FlujoPagina, UnaPalabraMasAnchaQueSuCajaSeParteDentro) {
  const QString palabra = QString("abcdefghij").repeated(20);
  auto r = informe(R"j({"detail": {"height": 5, "elements": [
                         {"type": "text", "x": 0, "y": 0, "width": 40, "height": 5, "text": "{T}", "grow": true},
                         {"type": "text", "x": 60, "y": 0, "width": 30, "height": 5, "text": "al lado"}]}})j",
                   filas({"T"}, {{palabra}}));
  const auto& it = r->layout().pages[0].items[0];
  EXPECT_GT(it.rect.height(), 5 * 10.0 * 3);  // several lines
  QTemporaryDir d;
  const QString pdf = d.filePath("palabra.pdf");
  r->toPdf(pdf);
  QString t = textoPdf(pdf);
  t.remove("al lado");
  t.remove(QRegularExpression("\\s"));
  EXPECT_EQ(t, palabra);
}

// A text that wraps but does not grow stays inside its box: the lines the
// box holds are printed, the rest is left out and the cut is noted in the
// report's log; the text under the box is not written over. A text that fits
// is not noted.
TEST(FlujoPagina, UnTextoQueNoCreceNoSaleDeSuCaja) {
  auto r = informe(R"j({"title": "Prueba", "page": {"size": "100x100", "margins": {"left": 5, "top": 5, "right": 5, "bottom": 5}},
                       "detail": {"height": 30, "elements": [
                         {"type": "text", "x": 0, "y": 0, "width": 80, "height": 20, "text": "{Nota}", "wrap": true},
                         {"type": "text", "x": 0, "y": 22, "width": 80, "height": 5, "text": "Debajo"}]}})j",
                   filas({"Nota"}, {{numeradas(40, "linea ")}, {QString("corta")}}));
  const auto& lo = r->layout();
  ASSERT_EQ(lo.pages.size(), 1u);
  const auto& caja = lo.pages[0].items[0];
  const QStringList impresas = caja.text.split('\n');
  EXPECT_GE(impresas.size(), 3);
  EXPECT_LT(impresas.size(), 40);
  EXPECT_EQ(impresas, numeradas(int(impresas.size()), "linea ").split('\n'));
  ASSERT_EQ(r->log().size(), 1) << r->log().join('\n').toStdString();
  EXPECT_TRUE(r->log()[0].startsWith(QString::fromUtf8("Prueba: el texto «linea 1 linea 2"))) << r->log()[0].toStdString();
  EXPECT_TRUE(r->log()[0].contains(QString("se imprimen %1 de sus 40 líneas").arg(impresas.size())))
      << r->log()[0].toStdString();
  QTemporaryDir d;
  const QString pdf = d.filePath("caja.pdf");
  r->toPdf(pdf);
  const QString t = textoPdf(pdf);
  EXPECT_TRUE(t.contains("linea 1\n")) << t.toStdString();
  EXPECT_FALSE(t.contains(QString("linea %1\n").arg(impresas.size() + 1))) << t.toStdString();
  EXPECT_FALSE(t.contains("linea 40")) << t.toStdString();
  EXPECT_EQ(t.count("Debajo"), 2);
  EXPECT_TRUE(t.contains("corta"));
}

// A one-line text keeps the characters from its start that its box's width
// holds, measured shaped (kerning, ligatures, accents, other scripts), and a
// text that fits stays whole.
TEST(FlujoPagina, UnTextoDeUnaLineaSeCortaAlAnchoDeSuCaja) {
  const QStringList casos = {
      "Venta 12 / Cliente 003",
      "Venta 12",
      "AVAVAVAV",
      "office fi",
      "Tí Wá Ty",
      "AVAVAVAVAVAVAVAVAVAVAVAVAVAVAVAVAVAV",
      "Wa To Ty Yo LT AW fi fl ffi office affluent",
      QString::fromUtf8("Ñandú, pingüino, acción y «comillas» ¡ya!"),
      QString::fromUtf8("Ελληνικά και Кириллица 中文 עברית"),
      QString::fromUtf8("e\u0301 combinada y \U0001F600 fuera del plano"),
      "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
      "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii",
      "corta"};
  std::vector<std::vector<QVariant>> valores;
  for (const auto& c : casos) valores.push_back({c});
  auto r = informe(R"j({"detail": {"height": 5, "elements": [
                         {"type": "text", "x": 0, "y": 0, "width": 30, "height": 5, "text": "{T}"}]}})j",
                   filas({"T"}, valores));
  const auto& items = r->layout().pages.at(0).items;
  ASSERT_EQ(items.size(), size_t(casos.size()));
  for (size_t i = 0; i < items.size(); ++i) {
    const QString& todo = casos[int(i)];
    const QFontMetricsF fm(items[i].font);
    const double ancho = items[i].rect.width() + 0.5;
    // The longest start that fits, a surrogate pair not parted.
    int n = int(todo.size());
    while (n > 0 && (fm.horizontalAdvance(todo.left(n)) > ancho || (n < todo.size() && todo.at(n).isLowSurrogate()))) --n;
    QString esperado = todo.left(n);
    if (n < todo.size())
      while (esperado.endsWith(' ')) esperado.chop(1);
    EXPECT_EQ(items[i].text, esperado) << todo.toStdString();
  }
  EXPECT_EQ(items.back().text, "corta");
}

// A group header taller than what is left of the page goes on over the next
// page below its page header; the rows follow it there.
TEST(FlujoPagina, UnaCabeceraMasAltaQueElHuecoSigueBajoLaCabeceraDePagina) {
  auto r = informe(R"j({"page": {"size": "100x80", "margins": {"left": 5, "top": 5, "right": 5, "bottom": 5}},
                       "formulas": [{"name": "Notas", "value": ""}],
                       "pageHeader": {"height": 6, "elements": [{"type": "text", "x": 0, "y": 0, "width": 80, "height": 5, "text": "Cabecera"}]},
                       "pageFooter": {"height": 6, "elements": [{"type": "text", "x": 0, "y": 0, "width": 80, "height": 5, "text": "Pie"}]},
                       "reportHeader": {"height": 5, "elements": [{"type": "text", "x": 0, "y": 0, "width": 80, "height": 5, "text": "{@Notas}", "grow": true}]},
                       "detail": {"height": 5, "elements": [{"type": "text", "x": 0, "y": 0, "width": 80, "height": 5, "text": "{N}"}]}})j",
                   filas({"N"}, {{"fila 1"}, {"fila 2"}}));
  r->definition().setFormula("Notas", numeradas(20, "nota "));
  const auto& lo = r->layout();
  ASSERT_GE(lo.pages.size(), 2u);
  const double pie = (80 - 5 - 6) * 10.0;
  for (const auto& p : lo.pages) EXPECT_LE(fondoSobrePie(p, pie), pie + 0.01);
  const QStringList segunda = textos(lo.pages[1]);
  ASSERT_GE(segunda.size(), 3);
  EXPECT_EQ(segunda[0], "Cabecera");
  EXPECT_TRUE(segunda[1].endsWith("nota 20") || segunda[1].contains("nota ")) << segunda[1].toStdString();
  // The header's lines, whole, then the rows.
  QStringList notas;
  for (const auto& p : lo.pages)
    for (const QString& t : textos(p))
      if (t.startsWith("nota ")) notas << t.split('\n');
  EXPECT_EQ(notas.join('\n'), numeradas(20, "nota "));
  const QStringList ultima = textos(lo.pages.back());
  EXPECT_TRUE(ultima.contains("fila 1") && ultima.contains("fila 2"));
  // Its items stand below the page header.
  for (const auto& it : lo.pages[1].items) {
    if (it.text.startsWith("nota ")) {
      EXPECT_GE(it.rect.top(), (5 + 6) * 10.0 - 0.01);
    }
  }
}

// A growing text pushes down what lies below it in its band: the rule under
// a note of five lines is drawn under its last line, and the band grows by as
// much.
TEST(FlujoPagina, UnTextoQueCreceEmpujaLaRayaDeDebajo) {
  auto r = informe(R"j({"detail": {"height": 12, "elements": [
                         {"type": "text", "x": 0, "y": 0, "width": 80, "height": 5, "text": "{T}", "grow": true},
                         {"type": "text", "x": 90, "y": 0, "width": 40, "height": 5, "text": "fijo"},
                         {"type": "line", "x": 0, "y": 7, "x2": 180, "y2": 7},
                         {"type": "text", "x": 0, "y": 8, "width": 80, "height": 4, "text": "debajo"}]}})j",
                   filas({"T"}, {{numeradas(5, "renglon ")}, {"corta"}}));
  const auto& items = r->layout().pages[0].items;
  ASSERT_EQ(items.size(), 8u);
  const auto& nota = items[0];
  EXPECT_NEAR(items[1].rect.top(), nota.rect.top(), 0.01);  // beside it: not moved
  EXPECT_GT(items[2].line.y1(), nota.rect.bottom());        // the rule under the note's last line
  EXPECT_NEAR(items[2].line.y1() - nota.rect.bottom(), 20, 0.5);  // as far below it as designed
  EXPECT_GT(items[3].rect.top(), items[2].line.y1());
  // The next row starts below the grown band, 5 mm under the moved text.
  EXPECT_NEAR(items[4].rect.top(), items[3].rect.top() + 40, 0.5);
}

// The ledger-notes layout as the program ships it: a note of 120 lines comes
// out whole, in order, over the pages it needs.
TEST(FlujoPagina, VerNotasImprimeUnaNotaDe120Lineas) {
  auto def = reports::Definition::load(QStringLiteral(MORVAN_SOURCE_DIR "/data/informes/VerNotas.json"));
  reports::Report r(def);
  r.definition().setFormula("Empresa", "7 GESTORIA DE PRUEBA");
  r.definition().setFormula("Titulo", "Notas de la cuenta 430000001");
  QStringList nota;
  for (int i = 1; i <= 120; ++i) nota << QString("Nota de prueba, renglon %1 de la cuenta").arg(i);
  r.definition().setFormula("Notas", nota.join('\n'));
  r.setRows(filas({"Uno"}, {{1}}));
  ASSERT_GE(r.pageCount(), 2);
  QTemporaryDir d;
  const QString pdf = d.filePath("vernotas.pdf");
  r.toPdf(pdf);
  QStringList leidas;
  for (const QString& l : textoPdf(pdf).split('\n'))
    if (l.trimmed().startsWith("Nota de prueba")) leidas << l.trimmed();
  EXPECT_EQ(leidas, nota);
  const QString todo = textoPdf(pdf);
  EXPECT_TRUE(todo.contains("EMPRESA: 7 GESTORIA DE PRUEBA"));
  EXPECT_TRUE(todo.contains("Notas de la cuenta 430000001"));
  // The closing rule stands under the note's last line, on the last page.
  const auto& ultima = r.layout().pages.back();
  double fondoNota = 0, raya = -1;
  for (const auto& it : ultima.items) {
    if (it.kind == reports::PageItem::Kind::Text && it.text.contains("renglon 120")) fondoNota = it.rect.bottom();
    if (it.kind == reports::PageItem::Kind::Line) raya = qMax(raya, it.line.y1());
  }
  EXPECT_GT(fondoNota, 0);
  EXPECT_GT(raya, fondoNota);
}

// A text is drawn where a text layout of its box puts it, letter for letter,
// whatever way the page draws it: at tops that are not whole units, with
// letters that kern, accented and Latin Extended letters, inner double
// spaces, a soft hyphen, a combining accent, a tab, amounts, aligned left,
// right and centred, one wider than its box and one cut to it. The PDF's words and
// their boxes against the same items drawn each through QPainter::drawText
// in its box, and the operations that place their letters.
TEST(FlujoPagina, UnTextoSeDibujaDondeLoPoneLaMaquetaDeSuCaja) {
  const std::vector<std::vector<QVariant>> valores = {
      {"AVATAR Te Vo LT Yo"}, {QString::fromUtf8("Ñandú çà ŁŻ ő ǅ")}, {"dos  espacios"}, {QString::fromUtf8("in\u00ADter")},
      {QString::fromUtf8("cafe\u0301")}, {"con\ttab"}, {"1.234.567,89"}, {"-0,05"}, {QString("W").repeated(60)}, {" al borde "}};
  auto r = informe(R"j({"page": {"size": "A4", "margins": {"left": 10.33, "top": 7.1, "right": 10, "bottom": 10}},
                       "detail": {"height": 7.37, "elements": [
                         {"type": "text", "x": 0, "y": 0.33, "width": 60, "height": 5, "text": "{T}"},
                         {"type": "text", "x": 62.1, "y": 1.07, "width": 60, "height": 5, "text": "{T}", "align": "right"},
                         {"type": "text", "x": 125, "y": 0, "width": 60, "height": 5.3, "text": "{T}", "align": "center"},
                         {"type": "text", "x": 0, "y": 5.01, "width": 3, "height": 2.3, "text": "{T}", "font": {"size": 5}}]}})j",
                   filas({"T"}, valores));
  QTemporaryDir d;
  const QString informePdf = d.filePath("informe.pdf"), cajasPdf = d.filePath("cajas.pdf");
  r->toPdf(informePdf);
  {
    QPdfWriter w(cajasPdf);
    w.setResolution(600);
    r->applyPageLayout(w);
    QPainter p(&w);
    reports::Report::scalePainter(p, w.resolution());
    p.setPen(Qt::black);
    for (const auto& it : r->layout().pages.at(0).items) {
      p.setFont(it.font);
      p.drawText(it.rect, it.flags, it.text);
    }
  }
  const QStringList ops = operacionesDeTexto(informePdf);
  EXPECT_GT(ops.size(), 100);
  EXPECT_EQ(ops.join('\n').toStdString(), operacionesDeTexto(cajasPdf).join('\n').toStdString());
  const auto dibujadas = pdf_prueba::palabras(informePdf), esperadas = pdf_prueba::palabras(cajasPdf);
  ASSERT_EQ(dibujadas.size(), esperadas.size());
  ASSERT_GT(dibujadas.size(), valores.size() * 3);
  for (size_t i = 0; i < dibujadas.size(); ++i) {
    EXPECT_EQ(dibujadas[i].texto, esperadas[i].texto) << i;
    EXPECT_EQ(dibujadas[i].caja, esperadas[i].caja) << i << " " << dibujadas[i].texto.toStdString();
  }
}

}  // namespace
