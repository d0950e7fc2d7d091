// How the engine lays a definition out over rows, without a database: page
// breaks, numbering, growing texts, conditions, empty tables.
#include "output/InformePrueba.h"
#include "reports/Report.h"

#include <gtest/gtest.h>

namespace {

using informe_prueba::filas;
using informe_prueba::informe;
using informe_prueba::textos;

TEST(Maquetacion, ABandTallerThanThePageTakesOnePageEach) {
  auto r = informe(R"j({"page": {"size": "100x100", "margins": {"left": 5, "top": 5, "right": 5, "bottom": 5}},
                       "pageFooter": {"height": 5, "elements": [{"type": "text", "x": 0, "y": 0, "width": 50, "height": 5, "text": "P{#page}/{#pages}"}]},
                       "detail": {"height": 150, "elements": [{"type": "text", "x": 0, "y": 0, "width": 50, "height": 5, "text": "{N}"}]}})j",
                   filas({"N"}, {{1}, {2}, {3}}));
  const auto& lo = r->layout();
  ASSERT_EQ(lo.pages.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(textos(lo.pages[i]).contains(QString::number(i + 1)));
    EXPECT_TRUE(textos(lo.pages[i]).contains(QString("P%1/").arg(i + 1) + QChar(reports::pageCountMark)));
  }
  EXPECT_EQ(lo.segmentPages, std::vector<int>({3}));
}

TEST(Maquetacion, NoRowsStillPrintsHeadersAndSummary) {
  auto r = informe(R"j({"pageHeader": {"height": 5, "elements": [{"type": "text", "x": 0, "y": 0, "width": 50, "height": 5, "text": "Cabecera"}]},
                       "detail": {"height": 5, "elements": [{"type": "text", "x": 0, "y": 0, "width": 50, "height": 5, "text": "{N}"}]},
                       "summary": {"height": 5, "elements": [{"type": "text", "x": 0, "y": 0, "width": 50, "height": 5, "text": "Total {sum:N|#,##0.00} ({count})"}]}})j",
                   filas({"N"}, {}));
  ASSERT_EQ(r->pageCount(), 1);
  EXPECT_EQ(textos(r->layout().pages[0]), QStringList({"Cabecera", "Total 0,00 (0)"}));
}

TEST(Maquetacion, GroupsOnNewPagesNumberedThroughoutUnlessTheyCountTheirOwn) {
  const char* json = R"j({"groups": [{"fields": ["Doc"], "newPage": true, %1
                           "header": {"height": 5, "elements": [{"type": "text", "x": 0, "y": 0, "width": 50, "height": 5, "text": "Doc {Doc}"}]},
                           "footer": {"height": 5, "elements": [{"type": "text", "x": 0, "y": 0, "width": 50, "height": 5, "text": "Suma {sum:Imp}"}]}}],
                         "detail": {"height": 100, "elements": []},
                         "pageFooter": {"height": 5, "elements": [{"type": "text", "x": 0, "y": 0, "width": 50, "height": 5, "text": "{#page}"}]}})j";
  const std::vector<std::vector<QVariant>> rows = {{"a", 1}, {"a", 2}, {"a", 3}, {"B", 4}, {"b", 5}};
  auto seguidas = informe(QString(json).arg("").toUtf8(), filas({"Doc", "Imp"}, rows));
  auto propias = informe(QString(json).arg("\"ownPageNumbers\": true,").toUtf8(), filas({"Doc", "Imp"}, rows));
  const auto& a = seguidas->layout();
  const auto& b = propias->layout();
  ASSERT_EQ(a.pages.size(), 3u);  // two of "a" (three rows of 100 mm), one of "B"/"b": same group
  ASSERT_EQ(b.pages.size(), 3u);
  EXPECT_EQ(textos(a.pages[1]).last(), "2");
  EXPECT_EQ(textos(a.pages[2]).last(), "3");
  EXPECT_EQ(textos(b.pages[2]).last(), "1");
  EXPECT_EQ(b.segmentPages, std::vector<int>({2, 1}));
  EXPECT_TRUE(textos(a.pages[1]).contains("Suma 6"));
  EXPECT_TRUE(textos(a.pages[2]).contains("Doc B"));
  EXPECT_TRUE(textos(a.pages[2]).contains("Suma 9"));
}

TEST(Maquetacion, AGroupHeaderMovesToTheNextPageWithItsFirstRow) {
  auto r = informe(R"j({"page": {"size": "100x60", "margins": {"left": 5, "top": 5, "right": 5, "bottom": 5}},
                       "groups": [{"fields": ["G"], "header": {"height": 10, "elements": [
                         {"type": "text", "x": 0, "y": 0, "width": 50, "height": 5, "text": "Grupo {G}"}]}}],
                       "detail": {"height": 10, "elements": [{"type": "text", "x": 0, "y": 0, "width": 50, "height": 5, "text": "{N}"}]}})j",
                   filas({"G", "N"}, {{"a", 1}, {"a", 2}, {"a", 3}, {"b", 4}}));
  const auto& lo = r->layout();
  ASSERT_EQ(lo.pages.size(), 2u);
  EXPECT_EQ(textos(lo.pages[0]), QStringList({"Grupo a", "1", "2", "3"}));
  EXPECT_EQ(textos(lo.pages[1]), QStringList({"Grupo b", "4"}));
}

TEST(Maquetacion, GrowingTextPushesTheNextRowDownAndConditionsHideElements) {
  auto r = informe(R"j({"detail": {"height": 5, "elements": [
                         {"type": "text", "x": 0, "y": 0, "width": 40, "height": 5, "text": "{Des}", "grow": true},
                         {"type": "text", "x": 50, "y": 0, "width": 30, "height": 5, "text": "Urgente",
                          "visible": {"field": "Tipo", "equals": "u"}}]}})j",
                   filas({"Des", "Tipo"}, {{QString("palabra ").repeated(30), "U"}, {"corta", ""}}));
  const auto& items = r->layout().pages[0].items;
  ASSERT_EQ(items.size(), 3u);  // the second row's "Urgente" is hidden
  EXPECT_EQ(items[1].text, "Urgente");
  EXPECT_GT(items[0].rect.height(), 150);  // several lines
  EXPECT_EQ(items[2].text, "corta");
  EXPECT_NEAR(items[2].rect.top(), items[0].rect.bottom(), 0.5);
}

// A number that does not fit its box is drawn smaller, never cut; narrower
// than even the smallest size holds, the box shows "###" and the log names
// the field. A text that is not a number keeps what its box holds, and the
// log says it was cut.
TEST(Maquetacion, AnAmountTooWideIsDrawnSmallerAndNeverLosesADigit) {
  auto r = informe(R"j({"font": {"family": "DejaVu Sans", "size": 9}, "detail": {"height": 5, "elements": [
                         {"type": "text", "x": 0, "y": 0, "width": 18, "height": 5, "text": "{Imp|#,##0.00}", "align": "right"},
                         {"type": "text", "x": 20, "y": 0, "width": 30, "height": 5, "text": "{Imp|#,##0.00}"},
                         {"type": "text", "x": 60, "y": 0, "width": 8, "height": 5, "text": "{Imp|#,##0.00}"},
                         {"type": "text", "x": 70, "y": 0, "width": 22, "height": 5, "text": "Base: {Txt|#,##0.00}"},
                         {"type": "text", "x": 100, "y": 0, "width": 10, "height": 5, "text": "{Nom}"}]}})j",
                   filas({"Imp", "Txt", "Nom"}, {{999999999.99, "1234.5", "MMMMMMMMMMMMMMMMMMMM"}}));
  const auto& items = r->layout().pages[0].items;
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0].text, "999.999.999,99");
  EXPECT_LT(items[0].font.pixelSize(), items[1].font.pixelSize());
  EXPECT_GE(items[0].font.pixelSize(), 21);  // about 6 points
  EXPECT_EQ(items[1].text, "999.999.999,99");
  EXPECT_EQ(items[1].font.pixelSize(), 32);  // 9 points: it fits as it is
  EXPECT_EQ(items[2].text, "###");
  EXPECT_EQ(items[3].text, "Base: 1.234,50");
  EXPECT_LT(items[3].font.pixelSize(), 32);
  EXPECT_TRUE(items[4].text.startsWith("MM") && items[4].text.size() < 20) << items[4].text.toStdString();
  EXPECT_EQ(items[4].font.pixelSize(), 32);
  // The log names the amount as an amount and the name it cut as a text.
  const QStringList log = r->log();
  ASSERT_EQ(log.size(), 2) << log.join('\n').toStdString();
  EXPECT_TRUE(log[0].contains("el importe") && log[0].contains("Imp") && log[0].contains("###")) << log[0].toStdString();
  EXPECT_TRUE(log[1].contains(QString::fromUtf8("el texto «MMMMMMMMMMMMMMMMMMMM»")) && !log[1].contains("el importe"))
      << log[1].toStdString();
}

// Past the smallest size, only the number that does not fit shows "###":
// what was written round it and the other numbers of its box stay, and the
// log names that field; a box whose words alone do not fit shows "###".
TEST(Maquetacion, TheMarkReplacesOnlyTheNumberThatDoesNotFit) {
  auto r = informe(R"j({"font": {"family": "DejaVu Sans", "size": 9}, "detail": {"height": 5, "elements": [
                         {"type": "text", "x": 0, "y": 0, "width": 32, "height": 5, "text": "Base: {Base|#,##0.00}   Cuota: {Cuota|#,##0.00}"},
                         {"type": "text", "x": 0, "y": 10, "width": 32, "height": 5, "text": "Base: {Cuota|#,##0.00}   Cuota: {Base|#,##0.00}"},
                         {"type": "text", "x": 0, "y": 20, "width": 14, "height": 5, "text": "Base: {Base|#,##0.00}"},
                         {"type": "text", "x": 0, "y": 30, "width": 12, "height": 5, "text": "Importe total: {Cuota|#,##0.00}"}]}})j",
                   filas({"Base", "Cuota"}, {{999999999.99, 1.5}}));
  const auto& items = r->layout().pages[0].items;
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].text, "Base: ###   Cuota: 1,50");
  EXPECT_EQ(items[1].text, "Base: 1,50   Cuota: ###");
  EXPECT_EQ(items[2].text, "Base: ###");
  EXPECT_EQ(items[3].text, "###");
  for (const auto& it : items) EXPECT_GE(it.font.pixelSize(), 21) << it.text.toStdString();  // about 6 points
  const QStringList log = r->log();
  ASSERT_EQ(log.size(), 4) << log.join('\n').toStdString();
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(log[i].contains("campo Base ") && log[i].contains("«" + items[i].text + "»")) << log[i].toStdString();
  EXPECT_TRUE(log[3].contains("campo Cuota ")) << log[3].toStdString();
}

// A box that holds a code and a name is a text: too narrow, it keeps what
// fits from its start (the code and the first words), never "###", and the
// log calls it a text. A formula that carries an amount as text is a number:
// drawn smaller, whole.
TEST(Maquetacion, ACodeAndANameAreATextAndAFormulaAmountANumber) {
  auto r = informe(R"j({"font": {"family": "DejaVu Sans", "size": 9},
                       "formulas": [{"name": "Total", "value": ""}, {"name": "Cliente", "value": ""}],
                       "detail": {"height": 5, "elements": [
                         {"type": "text", "x": 0, "y": 0, "width": 40, "height": 5, "text": "{Cod} {Des}"},
                         {"type": "text", "x": 0, "y": 10, "width": 40, "height": 5, "text": "Cliente: {Cod} {@Cliente}"},
                         {"type": "text", "x": 50, "y": 0, "width": 20, "height": 5, "text": "{@Total}"},
                         {"type": "text", "x": 50, "y": 10, "width": 20, "height": 5, "text": "{@Total|#,##0.00}"}]}})j",
                   filas({"Cod", "Des"}, {{20, QString::fromUtf8("TRANSFERENCIA DE VEHÍCULO ENTRE PARTICULARES")}}));
  r->definition().setFormula("Total", "-123.456.789,99");
  r->definition().setFormula("Cliente", QString("MARTINEZ ").repeated(7));
  r->setRows(filas({"Cod", "Des"}, {{20, QString::fromUtf8("TRANSFERENCIA DE VEHÍCULO ENTRE PARTICULARES")}}));
  const auto& items = r->layout().pages[0].items;
  ASSERT_EQ(items.size(), 4u);
  EXPECT_TRUE(items[0].text.startsWith("20 TRANSFERENCIA")) << items[0].text.toStdString();
  EXPECT_TRUE(items[1].text.startsWith("Cliente: 20 MARTINEZ")) << items[1].text.toStdString();
  EXPECT_EQ(items[2].text, "-123.456.789,99");
  EXPECT_LT(items[2].font.pixelSize(), 32);
  EXPECT_EQ(items[3].text, "-123.456.789,99");
  const QStringList log = r->log();
  ASSERT_EQ(log.size(), 2) << log.join('\n').toStdString();
  for (const auto& l : log) {
    EXPECT_TRUE(l.contains("el texto") && !l.contains("###")) << l.toStdString();
  }
}

// A text that grows pushes down what it would otherwise cover, even an
// element designed to start above its box's foot; what stands beside it stays.
TEST(Maquetacion, AGrowingTextPushesDownWhatStartsInsideItsBox) {
  auto r = informe(R"j({"detail": {"height": 12, "elements": [
                         {"type": "text", "x": 0, "y": 0, "width": 40, "height": 5, "text": "{Pob}", "grow": true},
                         {"type": "text", "x": 0, "y": 4, "width": 80, "height": 5, "text": "Domiciliación: {Ban}", "grow": true},
                         {"type": "text", "x": 50, "y": 2, "width": 30, "height": 5, "text": "Al lado"}]}})j",
                   filas({"Pob", "Ban"}, {{QString("SANTIAGO DE COMPOSTELA (A CORUÑA) ").repeated(3), "Banco"}}));
  const auto& items = r->layout().pages[0].items;
  ASSERT_EQ(items.size(), 3u);
  EXPECT_GT(items[0].rect.height(), 100);
  EXPECT_GE(items[1].rect.top(), items[0].rect.bottom() - 0.01);
  EXPECT_NEAR(items[2].rect.top() - items[0].rect.top(), 20, 0.01);
}

// A footer kept at the foot of the page that is taller than what the page
// leaves below the repeated group header starts below it and goes on over
// the next page, over nothing.
TEST(Maquetacion, ABottomFooterTallerThanThePageLeavesFlowsBelowTheHeader) {
  auto r = informe(R"j({"page": {"size": "100x100", "margins": {"left": 5, "top": 5, "right": 5, "bottom": 5}},
                       "groups": [{"fields": ["G"], "repeatHeader": true, "footerAtBottom": true,
                         "header": {"height": 30, "elements": [{"type": "text", "x": 0, "y": 0, "width": 80, "height": 5, "text": "Cabecera {G}"}]},
                         "footer": {"height": 10, "elements": [
                           {"type": "text", "x": 0, "y": 0, "width": 80, "height": 5, "text": "Total"},
                           {"type": "text", "x": 0, "y": 5, "width": 80, "height": 5, "text": "{Cla}", "grow": true}]}}],
                       "detail": {"height": 5, "elements": [{"type": "text", "x": 0, "y": 0, "width": 80, "height": 5, "text": "{N}"}]}})j",
                   filas({"G", "N", "Cla"}, {{"a", 1, QString("clausula ").repeated(150)}}));
  const auto& lo = r->layout();
  ASSERT_GE(lo.pages.size(), 2u);
  for (const auto& p : lo.pages) {
    double cabecera = -1;
    for (const auto& it : p.items)
      if (it.text.startsWith("Cabecera")) cabecera = it.rect.bottom();
    for (const auto& it : p.items)
      if (!it.text.startsWith("Cabecera") && it.kind == reports::PageItem::Kind::Text && cabecera >= 0) {
        EXPECT_GE(it.rect.top(), cabecera - 0.01) << it.text.left(20).toStdString() << " over the header";
      }
  }
}

}  // namespace

// A sheet of labels keeps its pitch: a growing line pushes the next down
// inside its label, never the next row of labels. A label whose lines its
// pitch cannot hold at the chosen size is laid out smaller, the log says at
// what size; with no size to choose, what falls below the foot keeps the
// lines that fit and the log says what was cut.
TEST(Maquetacion, ALabelKeepsItsPitchAndTellsWhatItCouldNotHold) {
  struct Caso {
    const char* tamano;  // a formula's size, or none
    QString nombre;
    bool menor, cortado;  // printed smaller, a text cut
  };
  const QString largo = QString("PALABRA ").repeated(14).trimmed();
  for (const Caso& c : {Caso{"12", "CORTO", false, false}, Caso{"12", largo, true, false},
                        Caso{nullptr, largo + " " + largo, false, true}}) {
    SCOPED_TRACE(c.nombre.size());
    const QString tam = c.tamano ? QString(R"(, "fontSizeFrom": "Fuente")") : QString();
    const QString json = QString(R"j({"title": "ETIQUETAS", "formulas": [{"name": "Fuente", "value": "%1"}],
        "font": {"size": 10},
        "detail": {"height": 20, "columns": 2, "columnWidth": 60, "columnGap": 2, "elements": [
          {"type": "text", "x": 0, "y": 0, "width": 58, "height": 3.4, "text": "{Nom}", "grow": true%2},
          {"type": "text", "x": 0, "y": 3.4, "width": 58, "height": 3.4, "text": "{Pob}", "grow": true%2}]}})j")
                             .arg(c.tamano ? c.tamano : "10", tam);
    auto r = informe(json.toUtf8(), filas({"Nom", "Pob"}, {{c.nombre, "LUGO"}, {"B", "OURENSE"}, {"C", "VIGO"}}));
    const auto& items = r->layout().pages[0].items;
    // The third label starts one pitch below the first, whatever the first holds.
    double primera = 0, tercera = 0;
    for (const auto& it : items) {
      if (it.text == "C") tercera = it.rect.top();
      if (it.text.startsWith(c.nombre.left(5))) primera = it.rect.top();
    }
    EXPECT_NEAR(tercera - primera, 200, 0.5);
    for (const auto& it : items)
      if (it.rect.top() < tercera - 1) {
        EXPECT_LE(it.rect.bottom(), primera + 200 + 0.5) << it.text.toStdString();
      }
    const QString log = r->log().join('\n');
    EXPECT_EQ(log.contains(QString::fromUtf8("la etiqueta de «") + c.nombre.left(20)), c.menor) << log.toStdString();
    EXPECT_EQ(log.contains(QString::fromUtf8("no cabe en su etiqueta")), c.cortado) << log.toStdString();
  }
}
