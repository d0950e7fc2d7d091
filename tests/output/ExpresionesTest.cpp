// What a definition can compute: expressions over the row, its formulas and
// running values; running, page and conditional group totals; colours;
// elements that collapse; bands that go on over the next page; the order of
// pages sent to a printer; and what an expression cannot reach.
#include "output/InformePrueba.h"
#include "reports/Report.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using informe_prueba::filas;
using informe_prueba::informe;
using informe_prueba::textos;

// The text one detail element prints for one row.
QString calcula(const QString& texto, const std::vector<QVariant>& fila = {}) {
  QJsonObject el{{"type", "text"}, {"x", 0}, {"y", 0}, {"width", 150}, {"height", 5}, {"text", texto}};
  QJsonObject def{{"formulas", QJsonArray{QJsonObject{{"name", "Empresa"}, {"value", "L'Olivera"}}}},
                  {"detail", QJsonObject{{"height", 5}, {"elements", QJsonArray{el}}}}};
  auto r = informe(QJsonDocument(def).toJson(),
                   filas({"Importe", "Nombre", "Fecha", "Tipo", "Nulo"},
                         {fila.empty() ? std::vector<QVariant>{1234.5, "Ana", QDate(2021, 3, 7), "U", QVariant()} : fila}));
  const auto t = textos(r->layout().pages[0]);
  return t.isEmpty() ? QString() : t[0];
}

TEST(Expresiones, ComputeOverTheRowAndTheFormulas) {
  const struct {
    const char* texto;
    const char* esperado;
  } casos[] = {
      {"{=Importe * 2}", "2469"},
      {"{=Importe / 4}", "308,625"},
      {"{=(Importe - 234.5) % 7}", "6"},
      {"{=Importe > 1000}", "true"},
      {"{=Importe > 1000 && Tipo == 'U' ? 'urgente' : 'normal'}", "urgente"},
      {"{=!(Importe < 0) || false}", "true"},
      {"{=iif(tipo == 'X', 'sí', 'no')}", "no"},  // names without regard to case
      {"{=Nombre + ' (' + Tipo + ')'}", "Ana (U)"},
      {"{=format(Importe * 1.21, '#,##0.00 €')}", "1.493,75 €"},
      {"{=format(Importe, '#,##0.00;-#,##0.00;')}", "1.234,50"},
      {"{=format(-Importe, '#,##0.00;(#,##0.00);')}", "(1.234,50)"},
      {"{=format(Fecha, 'dd/mm/yyyy')}", "07/03/2021"},
      {"{=format(Fecha, 'mmmm yyyy')}", "marzo 2021"},
      {"{=Fecha}", "07/03/2021"},
      {"{=format(Fecha)}", "07/03/2021"},
      {"{=format(Nulo, '#,##0.00')}", ""},
      {"{=format( (Importe) , \"#,##0.0\" )}", "1.234,5"},
      {"{=format([Importe, 2][1], '0.00')}", "2,00"},
      {"{=format(Importe, '0.0') + '/' + format(Importe, '0.00')}", "1234,5/1234,50"},
      {"{=format(format(Importe, '0.00'), '#,##0.0')}", "1.234,5"},
      {"{=text(Nulo) + '|'}", "|"},
      {"{=Nulo === null}", "true"},
      {"{=round(2.675, 2)}", "2,68"},
      {"{=Empresa + ' ' + {a: 1}.a}", "L'Olivera 1"},  // a formula; braces inside the expression
      {"Total: {=Importe + 0.5} euros", "Total: 1235 euros"},
      {"{=\"}\"}", "}"},
  };
  for (const auto& c : casos) EXPECT_EQ(calcula(c.texto), QString::fromUtf8(c.esperado)) << c.texto;
}

// The usual forms (names, numbers, texts, arithmetic, comparisons, !, &&,
// ||, ?:) are worked out without the engine while their values allow; each
// answers what the language gives, also where it converts (a text beside a
// number, a null, a date) or answers an operand rather than a boolean.
TEST(Expresiones, TheUsualFormsAnswerAsTheLanguage) {
  const struct {
    const char* texto;
    const char* esperado;
  } casos[] = {
      {"{=1 + 2 * 3 - 4 / 2}", "5"},
      {"{=(1 + 2) * 3}", "9"},
      {"{=-Importe * 2}", "-2469"},
      {"{=Importe - -1}", "1235,5"},
      {"{=0.1 + 0.2}", "0,30000000000000004"},
      {"{=Importe / 0}", ""},
      {"{=Importe >= 1234.5 && Importe <= 1234.5}", "true"},
      {"{=Importe != 1234.5 || Tipo !== 'U'}", "false"},
      {"{=Importe > 1000 ? Nombre + '!' : Nulo}", "Ana!"},
      {"{=Importe < 1000 ? Nombre : Nulo}", ""},
      {"{=Nombre && Importe}", "1234,5"},
      {"{=true && Tipo}", "U"},
      {"{=Nulo || 'vacío'}", "vacío"},
      {"{='' || 0}", "0"},
      {"{=!Nombre}", "false"},
      {"{=!Nulo}", "true"},
      {"{=Nulo == null}", "true"},
      {"{=Nulo == 0}", "false"},
      {"{=Nulo === 0}", "false"},
      {"{=Tipo == 'U' && Tipo != 'u'}", "true"},
      // where the language converts
      {"{=Nombre + 1}", "Ana1"},
      {"{=Nulo + 1}", "1"},
      {"{=Nulo > -1}", "true"},
      {"{=Importe == '1234.5'}", "true"},
      {"{=Importe === '1234.5'}", "false"},
      {"{=Tipo < 'V'}", "true"},
      {"{=Fecha > 0}", "true"},
      {"{=Empresa + 1}", "L'Olivera1"},
  };
  for (const auto& c : casos) EXPECT_EQ(calcula(c.texto), QString::fromUtf8(c.esperado)) << c.texto;
}

TEST(Expresiones, ABadExpressionSaysWhichOne) {
  auto r = informe(R"j({"detail": {"height": 5, "elements": [{"type": "text", "x": 0, "y": 0, "width": 50, "height": 5,
                       "text": "{=Importe * }"}]}})j",
                   filas({"Importe"}, {{1}}));
  try {
    r->layout();
    FAIL() << "no error";
  } catch (const reports::ReportError& e) {
    EXPECT_TRUE(e.text().contains("\"Importe *\"")) << e.text().toStdString();
  }
  auto f = informe(R"j({"detail": {"height": 5, "elements": [{"type": "text", "x": 0, "y": 0, "width": 50, "height": 5,
                       "text": "{=format(Importe * , '0')}"}]}})j",
                   filas({"Importe"}, {{1}}));
  try {
    f->layout();
    FAIL() << "no error";
  } catch (const reports::ReportError& e) {
    EXPECT_TRUE(e.text().contains("\"format(Importe * , '0')\"")) << e.text().toStdString();
  }
  EXPECT_THROW(reports::Definition::fromJson(R"({"detail": {"elements": [{"type": "text", "text": "{=1 + (2"}]}})"),
               reports::DefinitionError);
}

// An expression has the language and the helpers, nothing else: no file, no
// process, no network, no module loading, no host objects.
TEST(Expresiones, ReachNoFileProcessOrNetwork) {
  QTemporaryDir dir;
  const QString secreto = dir.filePath("secreto.mjs");
  {
    QFile f(secreto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("export default 'LEIDO';");
  }
  for (const QString& e : {QString("typeof XMLHttpRequest"), QString("typeof Qt"), QString("typeof require"),
                           QString("typeof console"), QString("typeof process"), QString("typeof gc"),
                           QString("typeof print"), QString("typeof fetch"), QString("typeof WebSocket")})
    EXPECT_EQ(calcula("{=" + e + "}"), "undefined") << e.toStdString();
  // Dynamic loading of a module from the disk does not happen.
  bool leido = false;
  try {
    leido = calcula("{=String(import('" + secreto + "'))}").contains("LEIDO");
  } catch (const reports::ReportError&) {
  }
  EXPECT_FALSE(leido);
  // The helper object behind format() is not reachable.
  EXPECT_EQ(calcula("{=typeof format.h}"), "undefined");
}

TEST(Expresiones, RunningPageAndConditionalGroupTotals) {
  // Page of 100 x 60 mm: 5 mm margins, 10 mm footer, 10 mm rows: three rows a page
  // after the 10 mm header.
  auto r = informe(R"j({
    "page": {"size": "100x60", "margins": {"left": 5, "top": 5, "right": 5, "bottom": 5}},
    "variables": [
      {"name": "Acumulado", "expression": "Imp"},
      {"name": "EnPagina", "expression": "Imp", "reset": "page"},
      {"name": "SoloA", "expression": "Imp", "when": "Tipo == 'A'", "reset": "group"},
      {"name": "CuantasA", "calculation": "count", "when": "Tipo == 'A'", "reset": "group"},
      {"name": "Mayor", "expression": "Imp", "calculation": "max"},
      {"name": "Saldo", "expression": "Saldo === null ? Imp : Saldo - Imp", "calculation": "value"}],
    "groups": [{"fields": ["G"], "footer": {"height": 10, "elements": [
      {"type": "text", "x": 0, "y": 0, "width": 90, "height": 5, "text": "G{G} A={$SoloA} n={$CuantasA}"}]}}],
    "pageHeader": {"height": 10, "elements": [{"type": "text", "x": 0, "y": 0, "width": 90, "height": 5, "text": "Cabecera"}]},
    "detail": {"height": 10, "elements": [
      {"type": "text", "x": 0, "y": 0, "width": 90, "height": 5, "text": "{Imp} acum {$Acumulado|0.00} saldo {$Saldo}"}]},
    "pageFooter": {"height": 10, "elements": [{"type": "text", "x": 0, "y": 0, "width": 90, "height": 5, "text": "Suma página {$EnPagina}"}]},
    "summary": {"height": 10, "elements": [{"type": "text", "x": 0, "y": 0, "width": 90, "height": 5, "text": "Total {$Acumulado} mayor {$Mayor}"}]}})j",
                   filas({"G", "Tipo", "Imp"}, {{"1", "A", 10}, {"1", "B", 20}, {"1", "A", 30}, {"2", "B", 40},
                                                {"2", "A", 50}}));
  const auto& lo = r->layout();
  ASSERT_EQ(lo.pages.size(), 3u);
  EXPECT_EQ(textos(lo.pages[0]), QStringList({"Cabecera", "10 acum 10,00 saldo 10", "20 acum 30,00 saldo -10",
                                              "30 acum 60,00 saldo -40", "Suma página 60"}));
  EXPECT_EQ(textos(lo.pages[1]), QStringList({"Cabecera", "G1 A=40 n=2", "40 acum 100,00 saldo -80",
                                              "50 acum 150,00 saldo -130", "Suma página 90"}));
  EXPECT_EQ(textos(lo.pages[2]), QStringList({"Cabecera", "G2 A=50 n=1", "Total 150 mayor 50", "Suma página 0"}));
}

TEST(Expresiones, ColoursConditionsAndCollapsingElements) {
  auto r = informe(R"j({"detail": {"height": 20, "elements": [
      {"type": "text", "x": 0, "y": 0, "width": 40, "height": 5, "text": "{Imp}", "color": "#0000ff",
       "colorExpression": "Imp < 0 ? 'red' : ''"},
      {"type": "text", "x": 0, "y": 5, "width": 40, "height": 5, "text": "Nota: {Nota}", "collapse": true,
       "visible": {"expression": "text(Nota) != ''"}},
      {"type": "text", "x": 0, "y": 10, "width": 40, "height": 5, "text": "Debajo", "color": "green"}]}})j",
                   filas({"Imp", "Nota"}, {{5, "hola"}, {-5, QVariant()}}));
  const auto& items = r->layout().pages[0].items;
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0].color, QColor("#0000ff"));
  EXPECT_EQ(items[1].text, "Nota: hola");
  EXPECT_EQ(items[2].color, QColor("green"));
  EXPECT_DOUBLE_EQ(items[2].rect.top(), 100 + 100);
  // Second row at 20 mm (the first band's full height); its note is hidden and
  // takes its 5 mm with it: "Debajo" moves up and the band is 15 mm tall.
  EXPECT_EQ(items[3].text, "-5");
  EXPECT_EQ(items[3].color, QColor("red"));
  EXPECT_DOUBLE_EQ(items[3].rect.top(), 100 + 200);
  EXPECT_EQ(items[4].text, "Debajo");
  EXPECT_DOUBLE_EQ(items[4].rect.top(), 100 + 200 + 50);
}

// A growing text taller than the page goes on over the next pages, split
// between lines, with the page header and footer on every page.
TEST(Expresiones, ABandTallerThanThePageContinuesOnTheNextOne) {
  QStringList palabras;
  for (int i = 1; i <= 400; ++i) palabras << QString("palabra%1").arg(i);
  auto r = informe(R"j({"page": {"size": "100x80", "margins": {"left": 5, "top": 5, "right": 5, "bottom": 5}},
      "pageHeader": {"height": 6, "elements": [{"type": "text", "x": 0, "y": 0, "width": 90, "height": 5, "text": "Cabecera"}]},
      "pageFooter": {"height": 6, "elements": [{"type": "text", "x": 0, "y": 0, "width": 90, "height": 5, "text": "Pie {#page}"}]},
      "detail": {"height": 5, "elements": [
        {"type": "text", "x": 0, "y": 0, "width": 90, "height": 5, "text": "{Des}", "grow": true},
        {"type": "text", "x": 0, "y": 0, "width": 10, "height": 5, "text": "", "grow": false}]},
      "summary": {"height": 5, "elements": [{"type": "text", "x": 0, "y": 0, "width": 90, "height": 5, "text": "Fin"}]}})j",
                   filas({"Des"}, {{"corta"}, {palabras.join(' ')}}));
  const auto& lo = r->layout();
  ASSERT_GE(lo.pages.size(), 3u);
  QStringList cuerpo;
  for (size_t p = 0; p < lo.pages.size(); ++p) {
    const QStringList t = textos(lo.pages[p]);
    EXPECT_EQ(t.first(), "Cabecera");
    EXPECT_EQ(t.last(), QString("Pie %1").arg(p + 1));
    for (const auto& it : lo.pages[p].items) {
      if (!it.text.startsWith("palabra")) continue;
      EXPECT_LE(it.rect.bottom(), lo.pageSize.height() - 50 - 60 + 1) << p;  // above the page footer
      cuerpo << it.text;
    }
  }
  EXPECT_EQ(cuerpo.join(' ').simplified(), palabras.join(' '));
  // What follows the band starts below the end of its text.
  double fin = -1, finTexto = 0;
  for (const auto& it : lo.pages.back().items) {
    if (it.text == "Fin") fin = it.rect.top();
    if (it.text.startsWith("palabra")) finTexto = qMax(finTexto, it.rect.bottom());
  }
  EXPECT_GE(fin, finTexto - 0.5);
}

TEST(Expresiones, PagesSentToThePrinter) {
  using V = std::vector<int>;
  EXPECT_EQ(reports::Report::printOrder(5, 0, 0, 1, true), V({0, 1, 2, 3, 4}));
  EXPECT_EQ(reports::Report::printOrder(5, 2, 2, 1, true), V({1}));
  EXPECT_EQ(reports::Report::printOrder(5, 2, 3, 2, true), V({1, 2, 1, 2}));
  EXPECT_EQ(reports::Report::printOrder(5, 2, 3, 2, false), V({1, 1, 2, 2}));
  EXPECT_EQ(reports::Report::printOrder(5, 4, 9, 1, true), V({3, 4}));
  EXPECT_EQ(reports::Report::printOrder(5, 6, 9, 1, true), V({4}));
  EXPECT_EQ(reports::Report::printOrder(0, 0, 0, 1, true), V());
}

TEST(Expresiones, NewKeysSurviveSavingAndLoading) {
  const QByteArray json = R"j({"sort": ["-Fecha", "Num"],
    "variables": [{"name": "T", "expression": "Imp", "when": "Imp > 0", "reset": "group", "group": 1, "extra": 7}],
    "groups": [{"fields": ["G"], "descending": true}],
    "detail": {"height": 5, "elements": [{"type": "text", "x": 0, "y": 0, "width": 5, "height": 5,
      "text": "{=a + '}'} {$T|0.00}", "color": "#ff0000", "colorExpression": "'blue'", "collapse": true,
      "visible": {"expression": "a > 1"}}]}})j";
  const auto d = reports::Definition::fromJson(json);
  const auto again = reports::Definition::fromJson(d.toJson());
  EXPECT_EQ(again.toJson(), d.toJson());
  EXPECT_EQ(again.sort, QStringList({"-Fecha", "Num"}));
  EXPECT_TRUE(again.groups[0].descending);
  ASSERT_EQ(again.variables.size(), 1u);
  EXPECT_EQ(again.variables[0].when, "Imp > 0");
  EXPECT_EQ(again.variables[0].groupLevel, 0);
  EXPECT_EQ(again.variables[0].raw["extra"].toInt(), 7);
  const auto& e = again.detail.elements[0];
  EXPECT_EQ(e.text.parts[0].kind, reports::TemplatePart::Kind::Expression);
  EXPECT_EQ(e.text.parts[0].text, "a + '}'");
  EXPECT_EQ(e.text.parts[2].kind, reports::TemplatePart::Kind::Variable);
  EXPECT_EQ(e.color, QColor("#ff0000"));
  EXPECT_TRUE(e.collapse);
  EXPECT_EQ(e.visible.source, reports::Condition::Source::Expression);
}

// Data is drawn as plain text: direction marks and the page-count
// placeholder in a value are dropped.
TEST(Expresiones, DataTextsLoseDirectionMarksAndThePlaceholder) {
  const QString calle = QString("Calle ") + QChar(0x202E) + "Mayor 12" + QChar(0x202C) + QChar(0xE000);
  EXPECT_EQ(reports::plainText(calle), "Calle Mayor 12");
  auto r = informe(R"j({"formulas": [{"name": "F", "value": ""}], "detail": {"height": 5, "elements": [
      {"type": "text", "x": 0, "y": 0, "width": 90, "height": 5, "text": "{Dir} {@F} {=Dir} de {#pages}"}]}})j",
                   filas({"Dir"}, {{calle}}));
  r->definition().setFormula("F", QString(QChar(0x2067)) + "x");
  const QString t = textos(r->layout().pages[0])[0];
  EXPECT_EQ(t, "Calle Mayor 12 x Calle Mayor 12 de " + QString(QChar(reports::pageCountMark)));
}

}  // namespace
