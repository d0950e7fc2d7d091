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

}  // namespace
