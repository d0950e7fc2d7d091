#pragma once
// A report ready to print: a definition (ReportDefinition.h) laid over the
// rows of a work table. The caller loads the definition, sets its formula
// values, names the table and the connection it lies on, and then renders:
// to a PDF file (toPdf), to a printer (print), or page by page onto any
// painter (the preview window draws pages this way).
//
//   reports::Report r(reports::Definition::load(path));
//   r.definition().setFormula("Empresa", name);
//   r.setSource(conn, "lisfac");         // reads the column names
//   r.setSort({"Fac_Ser", "Fac_Num"});   // optional: replaces the designed order
//   r.readRows();
//   r.toPdf("/tmp/x.pdf");
//
// Layout works in tenths of a millimetre from the page's top left corner.

#include "db/Database.h"
#include "reports/ReportDefinition.h"

#include <QFont>
#include <QImage>
#include <QPagedPaintDevice>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

class QPainter;
class QPrinter;

namespace reports {

class ReportError : public std::runtime_error {
 public:
  explicit ReportError(const QString& text);
  const QString& text() const { return text_; }

 private:
  QString text_;
};

// A value as the report prints it: numbers with "," for decimals and "." for
// thousands, dates as dd/mm/yyyy, or through a mask ("#,##0.00", "0.00 €",
// "#,##0.00;-#,##0.00;" with sections for positive, negative and zero,
// "dd/mm/yyyy", "hh:nn").
QString formatValue(const QVariant& value, const QString& mask = {});

// A text from data as the report draws it: plain text, without the marks that
// change the direction of what follows (U+202A..U+202E, U+2066..U+2069,
// U+200E, U+200F, U+061C) and without the engine's own placeholder.
QString plainText(QString text);

// What one page holds once laid out.
struct PageItem {
  enum class Kind { Text, Line, Box, Image };
  Kind kind = Kind::Text;
  QRectF rect;       // tenths of a millimetre
  QLineF line;
  QString text;      // may hold pageCountMark for {#pages}
  QFont font;
  QColor color;      // text: invalid for black
  int flags = 0;     // Qt alignment and wrapping flags
  double lineWidth = 0;
  QColor fill;
  QImage image;
};
struct LaidOutPage {
  std::vector<PageItem> items;
  int number = 1;    // the number printed for {#page}
  int segment = 0;   // pages of one segment are counted together for {#pages}
};
struct LaidOut {
  QSizeF pageSize;   // tenths of a millimetre
  bool landscape = false;
  std::vector<LaidOutPage> pages;
  std::vector<int> segmentPages;  // pages in each segment
  // What the layout had to leave out, one line each: a wrapped text that does
  // not grow keeps the lines its box holds, and the cut is noted here.
  QStringList log;
  // Each label of a sheet, in the order laid out: the size (points) its
  // texts sized by a formula printed at (0 when it has none) and whether it
  // held whole there, nothing cut.
  struct Label {
    double points = 0;
    bool whole = true;
  };
  std::vector<Label> labels;
};
// Stands in the laid-out text for the page count, filled in when painting.
constexpr char16_t pageCountMark = 0xE000;

class Report {
 public:
  explicit Report(Definition definition);
  ~Report();

  Definition& definition() { return def_; }
  const Definition& definition() const { return def_; }

  // The work table the rows come from, on a connection that outlives the
  // report's reads. Reads the table's column names (db::Error when the table
  // cannot be read).
  void setSource(db::Connection& connection, const QString& table);
  const QString& table() const { return table_; }
  const QStringList& fieldNames() const { return fields_; }
  // Replaces the designed sort order; each name must be a column of the table.
  void setSort(const QStringList& columns);
  // Reads the rows: ordered by the groups' columns, then by the sort columns.
  void readRows();
  // Rows given directly (the columns' names come with them).
  void setRows(db::Recordset rows);
  const db::Recordset& rows() const { return rows_; }

  // Lays the definition over the rows (again after any change).
  const LaidOut& layout();
  int pageCount() { return int(layout().pages.size()); }
  // The layout's notes (LaidOut::log).
  const QStringList& log() { return layout().log; }

  // Paints one page; the painter's unit must be a tenth of a millimetre
  // (see scalePainter) with the page's corner at the origin.
  void paintPage(QPainter& painter, int page);
  static void scalePainter(QPainter& painter, double dotsPerInch);

  // Writes every page to a PDF file; ReportError when it cannot be written.
  void toPdf(const QString& file);
  // Prints on a printer already set up: the pages of its range (all when it
  // has none), its number of copies, collated or not. Copies the printer
  // cannot make itself are sent as repeated pages.
  void print(QPrinter& printer);
  // The 0-based pages, in the order they go to a printer that makes no
  // copies itself: pages from..to (1-based, 0 for all), each copy of the
  // whole range in turn when collated, else each page repeated.
  static std::vector<int> printOrder(int pageCount, int from, int to, int copies, bool collate);
  // Page size and orientation for a printer or PDF writer.
  void applyPageLayout(QPagedPaintDevice& device);

  // Whether a text element of the definition holds the text whole in its box
  // at its font, as the layout draws it: in its lines when it wraps, on its
  // one line when it does not (trailing blanks take no room); one that grows
  // holds any. A caller that must shorten a value to fit (a street on a label
  // of fixed pitch) measures it here.
  static bool holds(const Definition& definition, const Element& element, const QString& text);
  // The lines a text element wraps the text into at its font and width, as
  // the layout draws them (a label's growing street is kept to its lines).
  static int lineCount(const Definition& definition, const Element& element, const QString& text);
  // The first label of a sheet of labels laid out over the rows, as it
  // prints: at what size, and whether whole. A caller that must shorten a
  // value so that its label holds (a street) measures the label here.
  static LaidOut::Label fitLabel(const Definition& definition, db::Recordset rows);

 private:
  void pintaMientrasMaqueta(QPainter& painter, QPagedPaintDevice& device);

  Definition def_;
  db::Connection* connection_ = nullptr;
  QString table_;
  QStringList fields_;
  db::Recordset rows_;
  std::unique_ptr<LaidOut> laidOut_;
};

}  // namespace reports
