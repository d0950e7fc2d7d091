// The report engine: a listing of 10,000 detail rows (two group levels with
// totals, page header and footer) read from a work table of the embedded
// database and written to PDF, beside the raw way of doing the same: the rows
// read through SQLite's own API and drawn line by line with QPainter on a
// QPdfWriter, groups, totals, page header and footer worked out in plain code.

#include "db/Database.h"
#include "reports/Report.h"

#include <QDate>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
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

// The raw way of both listings: the same rows read, the same page header,
// group headers and footers with their totals, summary and page footer drawn
// line by line. With expressions, the same texts worked out in plain code
// (amount with tax through the mask, red above 3,000, concept and client
// joined, running totals in the page footer).
void rawListing(benchmark::State& state, bool expresiones, const char* name) {
  const QByteArray file = tmp->filePath("bench.db").toUtf8();
  const QString pdf = tmp->filePath(name);
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT Fecha, Concepto, Importe, Zona, Cliente FROM ventas ORDER BY Zona COLLATE BINARY, "
                       "Cliente COLLATE BINARY, Linea",
                       -1, &st, nullptr);
    QPdfWriter w(pdf);
    w.setResolution(600);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&w);
    p.scale(600 / 254.0, 600 / 254.0);
    QFont f("DejaVu Sans");
    f.setPixelSize(32);
    f.setHintingPreference(QFont::PreferNoHinting);  // as the report's fonts
    p.setFont(f);
    const QFontMetricsF medida(f);
    const QPen negro = p.pen(), rojo(QColor("red"));
    // "#,##0.00" in Spanish: thousands parted by a point, a comma before the cents
    // (the cents rounded as the report rounds them: halves away from zero)
    const auto importe = [](double v) {
      const double c = std::floor(std::fabs(v) * 100 + 0.5 + 1e-9) / 100;
      const QString n = QString::number(v < 0 && c > 0 ? -c : c, 'f', 2);
      const qsizetype coma = n.size() - 3, desde = n.startsWith(u'-') ? 1 : 0;
      QString r = n.left(desde);
      for (qsizetype i = desde; i < coma; ++i) {
        if (i > desde && (coma - i) % 3 == 0) r += u'.';
        r += n.at(i);
      }
      return r + u',' + n.mid(coma + 1);
    };
    double y = 0, acumulado = 0, grandes = 0, total = 0, sumaZona = 0, sumaCliente = 0;
    int pages = 0;
    QString zona, cliente;
    bool primera = true;
    const auto linea = [&](double x, double ancho, const QString& t, Qt::Alignment a) {
      p.drawText(QRectF(150 + x * 10, y, ancho * 10, 50), a | Qt::AlignTop, t);
    };
    // The page footer 1 mm into its band above the bottom margin; a footer
    // wider than its 50 mm is drawn smaller to fit, as the report draws it:
    // the largest size down to 6 points that holds it, tried first at the
    // size its width points to.
    const auto pie = [&] {
      const double guarda = y;
      y = 2800;
      const QString t = expresiones
                            ? "Página: " + QString::number(pages) + " " + importe(grandes) + " " + importe(acumulado)
                            : "Página: " + QString::number(pages);
      const double ancho = 500.5;
      const double w = medida.horizontalAdvance(t);
      if (w > ancho) {
        QFont g = f;
        const auto cabe = [&](int px) {
          g.setPixelSize(px);
          return QFontMetricsF(g).horizontalAdvance(t) <= ancho;
        };
        int px = qBound(21, int(std::floor(32 * ancho / w)), 31);
        if (cabe(px)) {
          while (px < 31 && cabe(px + 1)) ++px;
        } else {
          do --px;
          while (px > 21 && !cabe(px));
        }
        g.setPixelSize(px);
        p.setFont(g);
        linea(130, 50, t, Qt::AlignRight);
        p.setFont(f);
      } else {
        linea(130, 50, t, Qt::AlignRight);
      }
      y = guarda;
    };
    const auto pagina = [&] {
      if (pages > 0) {
        pie();
        w.newPage();
      }
      ++pages;
      grandes = 0;
      y = 120;
      linea(0, 120, "Empresa de prueba", Qt::AlignLeft);
      y += 60;
      linea(0, 25, "Fecha", Qt::AlignLeft);
      linea(30, 100, "Concepto", Qt::AlignLeft);
      linea(140, 40, "Importe", Qt::AlignRight);
      p.drawLine(QPointF(150, y + 55), QPointF(1950, y + 55));
      y += 60;
    };
    const auto sitio = [&](double alto) {
      if (pages == 0 || y + alto > 2790) pagina();  // above the page footer's band
    };
    const auto cierraCliente = [&] {
      sitio(60);
      linea(140, 40, importe(sumaCliente), Qt::AlignRight);
      y += 60;
    };
    const auto cierraZona = [&] {
      sitio(60);
      linea(140, 40, importe(sumaZona), Qt::AlignRight);
      y += 60;
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
      const QString z = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
      const QString c = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 4)));
      if (primera || z != zona || c != cliente) {
        if (!primera) cierraCliente();
        if (!primera && z != zona) cierraZona();
        // A group header is not left alone at the foot of a page: it goes
        // on to the next one when the group's first row does not fit below it.
        if (primera || z != zona) {
          sitio(60 + 50);
          linea(0, 170, "Zona: " + z, Qt::AlignLeft);
          y += 60;
          sumaZona = 0;
        }
        sitio(60 + 50);
        linea(4, 170, "Cliente: " + c, Qt::AlignLeft);
        y += 60;
        sumaCliente = 0;
        zona = z;
        cliente = c;
        primera = false;
      }
      sitio(50);
      const double v = sqlite3_column_double(st, 2);
      const QDate fecha =
          QDate::fromString(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).left(10),
                            Qt::ISODate);
      linea(0, 25, fecha.toString("dd/MM/yyyy"), Qt::AlignLeft);
      const QString concepto = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
      if (expresiones) {
        linea(30, 100, concepto + " / " + c, Qt::AlignLeft);
        p.setPen(v > 3000 ? rojo : negro);
        linea(140, 40, importe(v * 1.21 > 0 ? v * 1.21 : 0), Qt::AlignRight);
        p.setPen(negro);
      } else {
        linea(30, 100, concepto, Qt::AlignLeft);
        linea(140, 40, importe(v), Qt::AlignRight);
      }
      y += 50;
      acumulado += v;
      if (v > 2000) grandes += v;
      total += v;
      sumaZona += v;
      sumaCliente += v;
    }
    cierraCliente();
    cierraZona();
    sitio(80);
    y += 10;  // the summary's total 1 mm into its band
    linea(140, 40, importe(total), Qt::AlignRight);
    pie();
    p.end();
    sqlite3_finalize(st);
    sqlite3_close(db);
    state.counters["pages"] = pages;
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RawQPainterPdf(benchmark::State& state) { rawListing(state, false, "raw.pdf"); }
void BM_RawQPainterExpressionsPdf(benchmark::State& state) { rawListing(state, true, "raw-expresiones.pdf"); }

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
