#pragma once
// A report definition: the program's own description of a printed report
// (listings, invoices, receipts, labels), kept as one JSON file per report
// (docs/REPORTS.md describes the format). A definition holds the page, the
// bands (report header, page header, group headers and footers, detail, page
// footer, summary), their elements (texts, lines, boxes, images) and the
// formula fields with their designed values.
//
// Callers load a definition, set formula values by name, and hand it to a
// reports::Report (Report.h) together with the work table to print. Saving a
// loaded definition writes back every key it was read with, known or not, so
// that a layout editor can open and save a definition without losing anything.

#include <QByteArray>
#include <QColor>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace reports {

// A definition that cannot be read (missing file, bad JSON, unknown kind of
// element); the text says which and where.
class DefinitionError : public std::runtime_error {
 public:
  explicit DefinitionError(const QString& text);
  const QString& text() const { return text_; }

 private:
  QString text_;
};

// One piece of a text: a literal, or a reference written between braces.
struct TemplatePart {
  enum class Kind {
    Literal,    // text as written
    Field,      // {Column}            a column of the current row
    Formula,    // {@Name}             a formula value
    Page,       // {#page}             page number (the group's own when it counts them)
    Pages,      // {#pages}            number of pages (of the group, when it counts them)
    PrintDate,  // {#date}             the day of printing
    RecordNo,   // {#record}           1-based number of the current row
    Sum, Count, Avg, Min, Max,  // {sum:Column} ... over the band's group or the report
    Expression, // {=expression}       a computed value (text holds the expression)
    Variable    // {$Name}             a running value (Definition::variables)
  };
  Kind kind = Kind::Literal;
  QString text;  // literal text, or the column / formula name
  QString mask;  // after "|": "#,##0.00", "dd/mm/yyyy"
};
struct Template {
  std::vector<TemplatePart> parts;
  bool isLiteral() const;
  static Template parse(const QString& text);  // throws DefinitionError
};

// When an element or band is shown: the value of a formula or column compared
// with values (trimmed, without regard to case). An empty condition is true.
struct Condition {
  enum class Source { None, Formula, Field, Expression };
  enum class Op { Equals, NotEquals, In, NotIn, Empty, NotEmpty };
  Source source = Source::None;
  QString name;  // formula or column; the expression itself for Source::Expression
  Op op = Op::NotEmpty;
  QStringList values;
  QJsonObject raw;
  bool isSet() const { return source != Source::None; }
};

struct FontSpec {
  QString family;   // empty: the definition's font
  double size = 0;  // points; 0: the definition's size
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

struct Element {
  enum class Type { Text, Line, Box, Image };
  Type type = Type::Text;
  // Millimetres from the band's top left corner (inside the left margin).
  double x = 0, y = 0, width = 0, height = 0;
  double x2 = 0, y2 = 0;      // line end
  Template text;              // text: what is printed; image: the file
  FontSpec font;
  int align = 0;              // Qt::AlignLeft / AlignRight / AlignHCenter / AlignJustify
  QString alignFrom;          // formula whose value gives the alignment ("I", "D", "C", "J")
  QString fontSizeFrom;       // formula whose value gives the size in points
  QString sideFrom;           // image: formula "D" right (mirrored), "I" left, empty: not shown
  bool grow = false;          // text: wraps and makes the band taller when needed
  bool wrap = false;          // text: wraps inside its box
  double lineWidth = 0.2;     // millimetres
  QColor fill;                // box: fill colour; invalid: none
  QColor color;               // text: its colour; invalid: black
  QString colorExpression;    // text: an expression giving a colour; empty answer: `color`
  bool collapse = false;      // when hidden, the band loses its height and what lies below moves up
  Condition visible;
  QJsonObject raw;
};

struct Band {
  bool present = false;
  double height = 0;          // millimetres
  Condition visible;
  std::vector<Element> elements;
  // Detail only: labels laid out across the page in several columns.
  int columns = 1;
  double columnWidth = 0;
  double columnGap = 0;
  // A sheet of labels: the least size (points) its texts sized by a formula
  // are drawn smaller to, to hold a label whole ("minFontSize"; 0: the
  // engine's least).
  double minFontSize = 0;
  QJsonObject raw;
};

struct Group {
  QStringList fields;         // a new group starts when any of them changes
  bool newPage = false;       // each group starts on a new page
  bool repeatHeader = false;  // the header is printed again at the top of each page of the group
  bool ownPageNumbers = false;  // page numbers (and {#pages}) count within the group
  bool footerAtBottom = false;  // the footer sits at the foot of the group's last page
  bool descending = false;    // groups come in descending order of their columns
  Band header;
  Band footer;
  QJsonObject raw;
};

struct Formula {
  QString name;
  QString value;  // the designed value; replaced by setFormula
};

// A running value, worked out row by row as the detail rows are laid out:
// the sum (count, minimum, maximum, or last value) of an expression over the
// rows since it was last reset, optionally only over the rows where a
// condition holds.
struct Variable {
  enum class Calc { Sum, Count, Min, Max, Value };
  enum class Reset { Report, Page, Group };
  QString name;
  QString expression;
  QString when;             // expression; empty: every row
  Calc calc = Calc::Sum;
  Reset reset = Reset::Report;
  int groupLevel = -1;      // Reset::Group: 0-based level; -1 the innermost
  QJsonObject raw;
};

class Definition {
 public:
  // Reads a definition file / text. Throws DefinitionError.
  static Definition load(const QString& path);
  static Definition fromJson(const QByteArray& json, const QString& where = {});
  // The definition as JSON, every key it was read with kept.
  QByteArray toJson() const;

  // Formula values by name, without regard to case. Sets the value when the
  // definition has the formula and returns whether it had it.
  bool setFormula(const QString& name, const QString& value);
  bool hasFormula(const QString& name) const;
  QString formula(const QString& name) const;  // empty when the definition lacks it

  QString title;
  QString table;                 // the work table it is designed over (informative)
  QString pageSize = "A4";       // A4, A5, Letter, Legal, or "<w>x<h>" millimetres
  bool landscape = false;
  double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
  FontSpec font{QStringLiteral("DejaVu Sans"), 9};
  QStringList sort;              // columns the rows are sorted by, after the groups' columns; "-Column" descending
  std::vector<Formula> formulas;
  std::vector<Variable> variables;
  std::vector<Group> groups;     // outermost first
  Band reportHeader, pageHeader, detail, pageFooter, summary;
  QJsonObject raw;
};

}  // namespace reports
