// The report definition format and the value masks, without a database.
#include "reports/Report.h"
#include "reports/ReportDefinition.h"

#include <QDate>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using reports::Definition;
using reports::DefinitionError;

namespace {
QString fixture(const QString& name) { return QDir(QStringLiteral(MORVAN_TEST_INFORMES)).filePath(name); }
}  // namespace

TEST(Definicion, SavedDefinitionReadsBackTheSameAndKeepsUnknownKeys) {
  for (const char* f : {"ListadoPrueba.json", "FacturaPrueba.json", "EtiquetasPrueba.json"}) {
    SCOPED_TRACE(f);
    QFile in(fixture(f));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QJsonObject o = QJsonDocument::fromJson(in.readAll()).object();
    // What an editor of layouts may add: keys this program does not read.
    o["editor"] = QJsonObject{{"grid", 1.0}};
    const QByteArray once = Definition::fromJson(QJsonDocument(o).toJson()).toJson();
    const Definition again = Definition::fromJson(once);
    EXPECT_EQ(again.toJson(), once);
    EXPECT_EQ(QJsonDocument::fromJson(once).object()["editor"].toObject()["grid"].toDouble(), 1.0);
  }
  const Definition d = Definition::load(fixture("FacturaPrueba.json"));
  const Definition r = Definition::fromJson(d.toJson());
  ASSERT_EQ(r.groups.size(), 1u);
  EXPECT_TRUE(r.groups[0].newPage && r.groups[0].repeatHeader && r.groups[0].ownPageNumbers && r.groups[0].footerAtBottom);
  EXPECT_EQ(r.groups[0].fields, QStringList({"Fac_Ser", "Fac_Num", "Fac_Eje"}));
  EXPECT_EQ(r.groups[0].footer.elements.back().visible.name, "verLOPD");
  EXPECT_EQ(r.groups[0].header.elements[0].sideFrom, "PosLogo");
  EXPECT_EQ(r.formulas.size(), d.formulas.size());
}

TEST(Definicion, FormulasByNameWithoutRegardToCase) {
  Definition d = Definition::load(fixture("ListadoPrueba.json"));
  EXPECT_TRUE(d.setFormula("EMPRESA", "L'Olivera"));
  EXPECT_EQ(d.formula("empresa"), "L'Olivera");
  EXPECT_FALSE(d.setFormula("NoExiste", "x"));
  EXPECT_FALSE(d.hasFormula("NoExiste"));
  EXPECT_EQ(d.formula("NoExiste"), "");
}

TEST(Definicion, BadDefinitionsSayWhatIsWrong) {
  const struct { const char* json; const char* says; } casos[] = {
      {"{ \"detail\": ", "JSON no válido"},
      {"[1, 2]", "objeto JSON"},
      {R"({"detail": {"height": 5, "elements": [{"type": "circle"}]}})", "circle"},
      {R"({"detail": {"height": 5, "elements": [{"type": "text", "text": "{Importe"}]}})", "Falta \"}\""},
      {R"({"detail": {"height": 5, "elements": [{"type": "text", "text": "{#pagina}"}]}})", "#pagina"},
      {R"({"groups": [{"header": {"height": 5}}]})", "grupo sin columnas"},
      {R"({"formulas": [{"value": "x"}]})", "fórmula sin nombre"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.json);
    EXPECT_THROW(Definition::fromJson(c.json), DefinitionError);
    try {
      Definition::fromJson(c.json);
    } catch (const DefinitionError& e) {
      EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.says))) << e.text().toStdString();
    }
  }
  EXPECT_THROW(Definition::load("/nonexistent/x.json"), DefinitionError);
}

TEST(Definicion, TemplatesMixLiteralsAndReferences) {
  const auto t = reports::Template::parse("Factura {Fac_Ser}/{Fac_Num|000000} de {@Empresa} {{sic}} {sum:Imp|#,##0.00} {count}");
  using K = reports::TemplatePart::Kind;
  std::vector<std::pair<K, QString>> esperado = {
      {K::Literal, "Factura "}, {K::Field, "Fac_Ser"}, {K::Literal, "/"}, {K::Field, "Fac_Num"},
      {K::Literal, " de "}, {K::Formula, "Empresa"}, {K::Literal, " {sic} "}, {K::Sum, "Imp"},
      {K::Literal, " "}, {K::Count, ""}};
  ASSERT_EQ(t.parts.size(), esperado.size());
  for (size_t i = 0; i < esperado.size(); ++i) {
    EXPECT_EQ(t.parts[i].kind, esperado[i].first) << i;
    EXPECT_EQ(t.parts[i].text, esperado[i].second) << i;
  }
  EXPECT_EQ(t.parts[3].mask, "000000");
}

TEST(Definicion, ValuesThroughMasks) {
  const struct { QVariant v; const char* mask; const char* out; } casos[] = {
      {1234567.891, "#,##0.00", "1.234.567,89"},
      {-1234.5, "#,##0.00", "-1.234,50"},
      {0.0, "#,##0.00", "0,00"},
      {0.0, "#,##0.00;-#,##0.00;", ""},
      {-5.0, "#,##0.00;(#,##0.00)", "(5,00)"},
      {12.5, "#,##0.00 €", "12,50 €"},
      {0.215, "0.0%", "21,5%"},
      {42, "000000", "000042"},
      {3.14159, "#,##0.##", "3,14"},
      {3.0, "#,##0.##", "3"},
      {-0.001, "#,##0.00", "0,00"},
      {QDate(2021, 3, 5), "dd/mm/yyyy", "05/03/2021"},
      {QDate(2021, 12, 31), "DD/MM/YYYY", "31/12/2021"},
      {QDateTime(QDate(2021, 11, 20), QTime(23, 59)), "dd/mm/yyyy", "20/11/2021"},
      // The zero date the program keeps for none (1900 or before) prints empty.
      {QDate(999, 1, 2), "dd/mm/yyyy", ""},
      {QDate(1900, 1, 1), "dd/mm/yyyy", ""},
      {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), "", ""},
      {QString("1900-01-01 00:00:00"), "dd/mm/yyyy", ""},
      {QString("01/01/1900"), "dd/mm/yyyy", ""},
      {QDate(1901, 1, 1), "dd/mm/yyyy", "01/01/1901"},
      {QDateTime(QDate(2021, 3, 5), QTime(9, 7)), "dd/mm/yyyy hh:nn", "05/03/2021 09:07"},
      {QDate(2021, 3, 5), "", "05/03/2021"},
      {QString("2021-03-05"), "dd/mm/yyyy", "05/03/2021"},
      {QString("1234,5"), "#,##0.00", "1.234,50"},
      {QString("texto"), "#,##0.00", "texto"},
      {1234.5, "", "1234,5"},
      {7, "", "7"},
      {QVariant(), "#,##0.00", ""},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(reports::formatValue(c.v, c.mask), QString::fromUtf8(c.out)) << c.v.toString().toStdString() << " " << c.mask;
  }
}
