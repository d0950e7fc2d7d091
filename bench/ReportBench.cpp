// The report engine: a listing of 10,000 detail rows (two group levels with
// totals, page header and footer) read from a work table of the embedded
// database and written to PDF, beside the raw way of doing the same: the rows
// read through SQLite's own API and drawn line by line with QPainter on a
// QPdfWriter, no groups, no totals; for the listing with expressions, the
// same values worked out in plain C++.

#include "db/Database.h"
#include "reports/Report.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <sqlite3.h>

namespace {

constexpr int kRows = 10000;
QTemporaryDir* tmp = nullptr;

const char* kDefinition = R"({
  "page": {"size": "A4", "margins": {"left": 15, "top": 12, "right": 15, "bottom": 12}},
  "font": {"family": "DejaVu Sans", "size": 9},
  "formulas": [{"name": "Empresa", "value": "Empresa de prueba"}],
  "sort": ["Linea"],
  "pageHeader": {"height": 12, "elements": [
    {"type": "text", "x": 0, "y": 0, "width": 120, "height": 5, "text": "{@Empresa}"},
    {"type": "text", "x": 0, "y": 6, "width": 25, "height": 5, "text": "Fecha"},
    {"type": "text", "x": 30, "y": 6, "width": 100, "height": 5, "text": "Concepto"},
    {"type": "text", "x": 140, "y": 6, "width": 40, "height": 5, "text": "Importe", "align": "right"},
    {"type": "line", "x": 0, "y": 11.5, "x2": 180, "y2": 11.5}]},
  "groups": [
    {"fields": ["Zona"],
     "header": {"height": 6, "elements": [{"type": "text", "x": 0, "y": 0, "width": 170, "height": 5, "text": "Zona: {Zona}"}]},
     "footer": {"height": 6, "elements": [{"type": "text", "x": 140, "y": 0, "width": 40, "height": 5, "text": "{sum:Importe|#,##0.00}", "align": "right"}]}},
    {"fields": ["Cliente"],
     "header": {"height": 6, "elements": [{"type": "text", "x": 4, "y": 0, "width": 170, "height": 5, "text": "Cliente: {Cliente}"}]},
     "footer": {"height": 6, "elements": [{"type": "text", "x": 140, "y": 0, "width": 40, "height": 5, "text": "{sum:Importe|#,##0.00}", "align": "right"}]}}],
  "detail": {"height": 5, "elements": [
    {"type": "text", "x": 0, "y": 0, "width": 25, "height": 5, "text": "{Fecha|dd/mm/yyyy}"},
    {"type": "text", "x": 30, "y": 0, "width": 100, "height": 5, "text": "{Concepto}"},
    {"type": "text", "x": 140, "y": 0, "width": 40, "height": 5, "text": "{Importe|#,##0.00}", "align": "right"}]},
  "pageFooter": {"height": 6, "elements": [
    {"type": "text", "x": 130, "y": 1, "width": 50, "height": 5, "text": "Página: {#page}", "align": "right"}]},
  "summary": {"height": 8, "elements": [
    {"type": "text", "x": 140, "y": 1, "width": 40, "height": 5, "text": "{sum:Importe|#,##0.00}", "align": "right"}]}
})";

// The same listing with expressions in every detail row: a computed amount
// with tax through a mask, a conditional colour, a condition on an element,
// a text joined from two columns and a running total.
QByteArray expressionDefinition() {
  QByteArray d(kDefinition);
  const QByteArray detail = R"j("detail": {"height": 5, "elements": [
    {"type": "text", "x": 0, "y": 0, "width": 25, "height": 5, "text": "{Fecha|dd/mm/yyyy}"},
    {"type": "text", "x": 30, "y": 0, "width": 100, "height": 5, "text": "{Concepto}"},
    {"type": "text", "x": 140, "y": 0, "width": 40, "height": 5, "text": "{Importe|#,##0.00}", "align": "right"}]})j";
  if (!d.contains(detail)) std::abort();
  d.replace(detail, R"j("variables": [{"name": "Acumulado", "expression": "Importe"},
                             {"name": "Grandes", "expression": "Importe", "when": "Importe > 2000", "reset": "page"}],
  "detail": {"height": 5, "elements": [
    {"type": "text", "x": 0, "y": 0, "width": 25, "height": 5, "text": "{=format(Fecha, 'dd/mm/yyyy')}"},
    {"type": "text", "x": 30, "y": 0, "width": 100, "height": 5, "text": "{=Concepto + ' / ' + Cliente}",
     "visible": {"expression": "Importe >= 0 && !(Linea < 0)"}},
    {"type": "text", "x": 140, "y": 0, "width": 40, "height": 5, "align": "right",
     "text": "{=format(Importe * 1.21 > 0 ? Importe * 1.21 : 0, '#,##0.00')}",
     "colorExpression": "Importe > 3000 ? 'red' : ''"}]})j");
  d.replace(R"j("text": "Página: {#page}")j", R"j("text": "Página: {#page} {$Grandes|#,##0.00} {$Acumulado|#,##0.00}")j");
  return d;
}

QString source() { return tmp->path(); }

void fillTable() {
  db::Connection server("Initial Catalog=;Data Source=" + source());
  if (!server.catalogExists("Bench")) server.createCatalog("Bench");
  db::Connection c("Initial Catalog=Bench;Data Source=" + source());
  c.execute("CREATE TABLE ventas (Zona VARCHAR(20), Cliente VARCHAR(40), Linea INT, Fecha DATETIME, "
            "Concepto VARCHAR(60), Importe FLOAT)");
  db::Transaction t(c);
  auto batch = c.prepare("INSERT INTO ventas VALUES (?, ?, ?, ?, ?, ?)");
  for (int i = 0; i < kRows; ++i)
    batch.run({QString("Zona %1").arg(i % 4), QString("Cliente %1").arg(i % 50, 3, 10, QChar('0')), i,
               QDate(2021, 1, 1).addDays(i % 365), QString("Venta número %1").arg(i), 100.0 + i * 0.37});
  t.commit();
}

void BM_ReportToPdf(benchmark::State& state) {
  db::Connection c("Initial Catalog=Bench;Data Source=" + source());
  const QString pdf = tmp->filePath("informe.pdf");
  for (auto _ : state) {
    reports::Report r(reports::Definition::fromJson(kDefinition));
    r.setSource(c, "ventas");
    r.readRows();
    r.toPdf(pdf);
    state.counters["pages"] = r.pageCount();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ReportExpressionsToPdf(benchmark::State& state) {
  db::Connection c("Initial Catalog=Bench;Data Source=" + source());
  const QString pdf = tmp->filePath("expresiones.pdf");
  const QByteArray def = expressionDefinition();
  for (auto _ : state) {
    reports::Report r(reports::Definition::fromJson(def));
    r.setSource(c, "ventas");
    r.readRows();
    r.toPdf(pdf);
    state.counters["pages"] = r.pageCount();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RawQPainterPdf(benchmark::State& state) {
  const QByteArray file = tmp->filePath("bench.db").toUtf8();
  const QString pdf = tmp->filePath("raw.pdf");
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT Fecha, Concepto, Importe FROM ventas ORDER BY Zona COLLATE BINARY, Cliente COLLATE BINARY, Linea", -1, &st, nullptr);
    QPdfWriter w(pdf);
    w.setResolution(600);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&w);
    p.scale(600 / 254.0, 600 / 254.0);
    QFont f("DejaVu Sans");
    f.setPixelSize(32);
    p.setFont(f);
    double y = 120;
    int pages = 1;
    QLocale es(QLocale::Spanish, QLocale::Spain);
    while (sqlite3_step(st) == SQLITE_ROW) {
      if (y > 2700) {
        w.newPage();
        ++pages;
        y = 120;
      }
      const QString fecha = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).left(10);
      const QString concepto = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
      const QString importe = es.toString(sqlite3_column_double(st, 2), 'f', 2);
      p.drawText(QRectF(150, y, 250, 50), Qt::AlignLeft | Qt::AlignTop, fecha);
      p.drawText(QRectF(450, y, 1000, 50), Qt::AlignLeft | Qt::AlignTop, concepto);
      p.drawText(QRectF(1550, y, 400, 50), Qt::AlignRight | Qt::AlignTop, importe);
      y += 50;
    }
    p.end();
    sqlite3_finalize(st);
    sqlite3_close(db);
    state.counters["pages"] = pages;
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// The raw side of the listing with expressions: the same values worked out
// in plain C++ per row (the date through a mask, the joined text under its
// condition, the amount with tax, the colour, the two running totals that
// the page footer prints, one of them reset per page).
void BM_RawQPainterExpressionsPdf(benchmark::State& state) {
  const QByteArray file = tmp->filePath("bench.db").toUtf8();
  const QString pdf = tmp->filePath("raw-expresiones.pdf");
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT Fecha, Concepto, Cliente, Linea, Importe FROM ventas ORDER BY Zona COLLATE BINARY, Cliente COLLATE BINARY, Linea", -1, &st, nullptr);
    QPdfWriter w(pdf);
    w.setResolution(600);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&w);
    p.scale(600 / 254.0, 600 / 254.0);
    QFont f("DejaVu Sans");
    f.setPixelSize(32);
    p.setFont(f);
    double y = 120;
    int pages = 1;
    double acumulado = 0, grandes = 0;
    QLocale es(QLocale::Spanish, QLocale::Spain);
    auto footer = [&] {
      p.drawText(QRectF(1300, 2850, 500, 50), Qt::AlignRight | Qt::AlignTop,
                 QString("Página: %1 %2 %3").arg(pages).arg(es.toString(grandes, 'f', 2), es.toString(acumulado, 'f', 2)));
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
      if (y > 2700) {
        footer();
        w.newPage();
        ++pages;
        grandes = 0;
        y = 120;
      }
      const QDate d = QDate::fromString(
          QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).left(10), Qt::ISODate);
      const QString fecha = d.toString("dd/MM/yyyy");
      const QString concepto = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
      const QString cliente = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
      const int linea = sqlite3_column_int(st, 3);
      const double importe = sqlite3_column_double(st, 4);
      acumulado += importe;
      if (importe > 2000) grandes += importe;
      const double conIva = importe * 1.21 > 0 ? importe * 1.21 : 0;
      p.drawText(QRectF(150, y, 250, 50), Qt::AlignLeft | Qt::AlignTop, fecha);
      if (importe >= 0 && !(linea < 0))
        p.drawText(QRectF(450, y, 1000, 50), Qt::AlignLeft | Qt::AlignTop, concepto + " / " + cliente);
      p.setPen(importe > 3000 ? QColor(Qt::red) : QColor(Qt::black));
      p.drawText(QRectF(1550, y, 400, 50), Qt::AlignRight | Qt::AlignTop, es.toString(conIva, 'f', 2));
      p.setPen(QColor(Qt::black));
      y += 50;
    }
    footer();
    p.end();
    sqlite3_finalize(st);
    sqlite3_close(db);
    state.counters["pages"] = pages;
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReportExpressionsToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawQPainterPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawQPainterExpressionsPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QTemporaryDir dir;
  tmp = &dir;
  fillTable();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
