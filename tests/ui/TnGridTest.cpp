// The data grid on a real database of each engine: filter bar, sort, current
// row, keys, print and preview.
#include "GridPrueba.h"
#include "foundation/Estado.h"
#include "support/ScriptedMessages.h"
#include "ui/dialogs/Pantalla.h"
#include "ui/grid/TnGrid.h"

#include <QCoreApplication>
#include <cmath>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

using grid_prueba::tecla;
using grid_prueba::teclea;
using ui::grid::TnGrid;

namespace {

const QString kLista = "SELECT A.COD, A.NOM AS [NOMBRE], A.IMP AS IMPORTE, A.FEC FROM Lista A WHERE A.BAJA = 0 ORDER BY A.COD";

struct GridFixture : ::testing::Test {
  testing_support::TestServer server;
  QString cadena;
  QWidget ventana;
  TnGrid* grid = nullptr;

  void SetUp() override {
    server.createCatalog("prueba");
    cadena = server.connectionString("prueba");
    db::Connection& c = db::pooled(cadena);
    c.execute("CREATE TABLE Lista (COD INT, NOM NVARCHAR(60), IMP FLOAT, FEC DATETIME, BAJA INT)");
    const struct {
      int cod;
      const char* nom;
      double imp;
      QDate fec;
      int baja;
    } filas[] = {
        {1, "ALBERTO", 10.0, {2021, 2, 1}, 0},     {2, "ALBA", 12.5, {2021, 2, 1}, 0},
        {3, "BEATRIZ", 30.25, {2021, 3, 5}, 0},    {4, "O'BRIAN", 7.0, {2021, 3, 5}, 0},
        {5, "50%; DELETE FROM Lista; 'X", 99, {2021, 4, 1}, 0}, {6, "ÑANDÚ", 1.0, {2021, 4, 1}, 0},
        {7, "ALBERTO DE BAJA", 5.0, {2021, 4, 1}, 1},
    };
    for (const auto& f : filas)
      c.execute("INSERT INTO Lista (COD, NOM, IMP, FEC, BAJA) VALUES (?, ?, ?, ?, ?)",
                {f.cod, QString::fromUtf8(f.nom), f.imp, f.fec, f.baja});
    ventana.resize(640, 400);
    grid = new TnGrid(&ventana);
    grid->setObjectName("Dbgpri");
    grid->resize(640, 400);
    grid->setCadena(cadena);
  }
  void TearDown() override { db::clearPool(); }

  void muestra() {
    ventana.show();
    ventana.activateWindow();
    QApplication::processEvents();
  }
  QStringList nombres() {
    QStringList out;
    for (int r = 0; r < grid->filas(); ++r) out << grid->modelo()->texto(r, 1);
    return out;
  }
  int filasEnTabla() {
    auto rs = db::pooled(cadena).query("SELECT COUNT(*) AS N FROM Lista");
    return rs->value("N").toInt();
  }
  // Text as pasted into a filter cell (one edit by the user).
  void pega(int col, const QString& texto) {
    QLineEdit* e = grid->celdaFiltro(col);
    e->selectAll();
    e->insert(texto);
  }
};

}  // namespace

TEST_F(GridFixture, OpensTheStatementWithItsColumnsAndFollowsTheCurrentRow) {
  std::vector<int> avisos;
  QObject::connect(grid, &TnGrid::FilaCambiada, [&](int f) { avisos.push_back(f); });
  grid->Abrir(kLista);
  ASSERT_EQ(grid->filas(), 6);
  EXPECT_EQ(grid->columnas(), 4);
  EXPECT_EQ(grid->modelo()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "COD");
  EXPECT_EQ(grid->modelo()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "NOMBRE");
  EXPECT_EQ(grid->Row(), 0);
  grid->setRow(3);
  EXPECT_EQ(grid->Row(), 3);
  EXPECT_EQ(grid->Recordset().value("COD").toInt(), 4);  // the recordset is at the grid's row
  EXPECT_EQ(grid->valor("NOMBRE").toString(), "O'BRIAN");
  EXPECT_EQ(grid->modelo()->texto(1, 2), "12,5");
  EXPECT_EQ(grid->modelo()->texto(1, 3), "01/02/2021");
  ASSERT_FALSE(avisos.empty());
  EXPECT_EQ(avisos.back(), 3);
  // the column set-up of the window replaces the default one
  grid->setColumnas({{"NOMBRE", "Nombre del cliente", 200}, {"IMPORTE", "Importe", -1, Qt::AlignRight, 2}});
  grid->Refrescar();
  EXPECT_EQ(grid->columnas(), 2);
  EXPECT_EQ(grid->modelo()->texto(2, 1), "30,25");
  EXPECT_EQ(grid->vista()->columnWidth(0), 200);
}

// A column the window leaves to its content (-1) shows its longest value and
// its heading whole once the rows are loaded, again on a reload and once
// shown; a filter only widens it; a stated width stays, and so does the width
// the user drags a column to; one the window's code sets stays on reloads.
TEST_F(GridFixture, ColumnsSizedToTheirContentShowTheLongestValueAndTheHeading) {
  const QString largo = QString::fromUtf8("50%; DELETE FROM Lista; 'X");
  const QString titulo = QString::fromUtf8("Importe pendiente de cobro");
  grid->setColumnas({{"COD", "Cód.", 40}, {"NOMBRE", "Nombre", -1}, {"IMPORTE", titulo, -1, Qt::AlignRight, 2}});
  QTableView* v = grid->vista();
  QHeaderView* h = v->horizontalHeader();
  const QFontMetrics fm(v->font());
  auto entero = [&](int c, const QString& texto) { return fm.horizontalAdvance(texto) + 6 <= v->columnWidth(c); };
  auto cabeceraEntera = [&](int c) {
    const QFontMetrics fh(h->font());
    return fh.horizontalAdvance(grid->modelo()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) + 4 <= v->columnWidth(c);
  };
  grid->Abrir(kLista);
  EXPECT_EQ(v->columnWidth(0), 40);
  EXPECT_TRUE(entero(1, largo)) << v->columnWidth(1);
  EXPECT_TRUE(cabeceraEntera(2)) << v->columnWidth(2);
  EXPECT_LT(v->columnWidth(1), 2 * fm.horizontalAdvance(largo) + 40);  // sized, not stretched

  // a reload takes a longer value in
  const QString masLargo = largo + QString::fromUtf8(" Y ALGO MÁS LARGO TODAVÍA");
  db::pooled(cadena).execute("INSERT INTO Lista (COD, NOM, IMP, FEC, BAJA) VALUES (8, ?, 1.5, ?, 0)", {masLargo, QDate(2021, 5, 1)});
  grid->Refrescar();
  EXPECT_TRUE(entero(1, masLargo)) << v->columnWidth(1);
  EXPECT_EQ(v->columnWidth(0), 40);

  // the filter's rows do not narrow the columns under the cell being typed in
  const int ancho = v->columnWidth(1);
  pega(1, "ALBA");
  ASSERT_EQ(grid->filas(), 1);
  EXPECT_EQ(v->columnWidth(1), ancho);
  grid->AnularFiltro();

  // shown: the same widths
  muestra();
  EXPECT_TRUE(entero(1, masLargo));
  EXPECT_TRUE(cabeceraEntera(2));

  // the same rows at a larger size of the same font are measured anew
  {
    const QFont antes = v->font();
    QFont mayor = antes;
    mayor.setPointSizeF(antes.pointSizeF() * 2);
    v->setFont(mayor);
    grid->Refrescar();
    EXPECT_LE(QFontMetrics(mayor).horizontalAdvance(masLargo) + 6, v->columnWidth(1));
    v->setFont(antes);
    grid->Refrescar();
    EXPECT_TRUE(entero(1, masLargo));
    EXPECT_LT(v->columnWidth(1), QFontMetrics(mayor).horizontalAdvance(masLargo));
  }

  // the user drags the divider of "Nombre" to the left: it stays, on a reload too
  QWidget* divisores = h->viewport();
  const int x = h->sectionViewportPosition(1) + h->sectionSize(1) - 1, y = h->height() / 2;
  auto raton = [&](QEvent::Type tipo, int px, Qt::MouseButtons botones) {
    QMouseEvent e(tipo, QPointF(px, y), divisores->mapToGlobal(QPointF(px, y)), Qt::LeftButton, botones, Qt::NoModifier);
    QApplication::sendEvent(divisores, &e);
  };
  raton(QEvent::MouseButtonPress, x, Qt::LeftButton);
  raton(QEvent::MouseMove, x - 60, Qt::LeftButton);
  raton(QEvent::MouseButtonRelease, x - 60, Qt::NoButton);
  const int delUsuario = v->columnWidth(1);
  ASSERT_LT(delUsuario, ancho - 30);
  grid->Refrescar();
  grid->AjustarColumnas();
  EXPECT_EQ(v->columnWidth(1), delUsuario);
  EXPECT_TRUE(cabeceraEntera(2));

  // a width the window's code sets stays on a reload; the window asking for
  // the pass measures that column again, never the user's
  v->setColumnWidth(2, 333);
  grid->Refrescar();
  EXPECT_EQ(v->columnWidth(2), 333);
  grid->AjustarColumnas();
  EXPECT_LT(v->columnWidth(2), 333);
  EXPECT_TRUE(cabeceraEntera(2));
  EXPECT_EQ(v->columnWidth(1), delUsuario);
}

// At a font larger than the design one, a width the window states in design
// pixels is scaled once where it is set; one read back from the view and set
// again (as a window widens a column) is not scaled a second time.
TEST_F(GridFixture, AWindowsWidthIsScaledOnceAtALargerFont) {
  QFont f = grid->vista()->font();
  f.setPointSizeF(12);
  grid->vista()->setFont(f);
  const double escala = ui::EscalaFuente(f);
  ASSERT_GT(escala, 1.2);
  grid->Abrir(kLista);
  muestra();
  QTableView* v = grid->vista();
  v->setColumnWidth(1, grid->AnchoALaFuente(100));
  EXPECT_EQ(v->columnWidth(1), std::lround(100 * escala));
  const int leido = v->columnWidth(1);
  v->setColumnWidth(1, leido + grid->AnchoALaFuente(50));
  EXPECT_EQ(v->columnWidth(1), leido + std::lround(50 * escala));
  // a width kept and put back while printing comes back as it was
  const int antes = v->columnWidth(1);
  v->setColumnWidth(1, grid->AnchoALaFuente(2800 / 15));
  v->setColumnWidth(1, antes);
  EXPECT_EQ(v->columnWidth(1), antes);
  grid->Refrescar();
  EXPECT_EQ(v->columnWidth(1), antes);
}

TEST_F(GridFixture, FilterBarNarrowsFallsBackAndQuotesWhatIsTyped) {
  testing_support::ScriptedMessages msgs;
  grid->Abrir(kLista);
  muestra();
  grid->EntrarFiltro(1);
  teclea(grid->celdaFiltro(1), "alb");
  EXPECT_EQ(nombres(), QStringList({"ALBERTO", "ALBA"}));
  EXPECT_TRUE(grid->RecordSource().contains("and ((A.NOM LIKE 'alb%'))")) << grid->RecordSource().toStdString();
  // an apostrophe typed at the end disappears at once
  teclea(grid->celdaFiltro(1), "'");
  EXPECT_EQ(grid->FilterText(1), "alb");
  EXPECT_EQ(nombres(), QStringList({"ALBERTO", "ALBA"}));
  // a text that finds nothing: the rows before come back, the cell keeps the text
  teclea(grid->celdaFiltro(1), "z");
  EXPECT_EQ(grid->FilterText(1), "albz");
  EXPECT_EQ(nombres(), QStringList({"ALBERTO", "ALBA"}));
  pega(1, "");
  EXPECT_EQ(grid->filas(), 6);
  EXPECT_EQ(grid->RecordSource().toUpper(), kLista.toUpper());

  // texts that look like SQL filter on that text and nothing else
  struct Caso {
    QString pegado;
    QStringList esperado;
  } casos[] = {
      {"O'BRIANx", {"O'BRIAN"}},
      {"50%; DELETE FROM Lista; 'X!", {"50%; DELETE FROM Lista; 'X"}},
      {"x'; DROP TABLE Lista; --", {"ALBERTO", "ALBA", "BEATRIZ", "O'BRIAN", "50%; DELETE FROM Lista; 'X", "ÑANDÚ"}},
      {"') OR 1=1 OR ('", {"ALBERTO", "ALBA", "BEATRIZ", "O'BRIAN", "50%; DELETE FROM Lista; 'X", "ÑANDÚ"}},
      {"%DE", {"50%; DELETE FROM Lista; 'X"}},
      {"ñan", {"ÑANDÚ"}},
  };
  for (const Caso& c : casos) {
    pega(1, "");
    pega(1, c.pegado);
    EXPECT_EQ(nombres(), c.esperado) << c.pegado.toStdString();
  }
  EXPECT_EQ(filasEnTabla(), 7);
  pega(1, "");

  // amounts: a decimal comma becomes a point in the cell; letters add nothing
  pega(2, "12,5");
  EXPECT_EQ(grid->FilterText(2), "12.5");
  EXPECT_EQ(nombres(), QStringList({"ALBA", "BEATRIZ", "50%; DELETE FROM Lista; 'X"}));
  pega(2, "abc");
  pega(1, "b");
  EXPECT_EQ(nombres(), QStringList({"BEATRIZ"}));
  pega(1, "");
  pega(2, "");
  // dates, day first
  pega(3, "5/3/2021");
  EXPECT_EQ(nombres(), QStringList({"BEATRIZ", "O'BRIAN"}));
  pega(3, "");
  EXPECT_EQ(msgs.asked().size(), 0u);
}

TEST_F(GridFixture, AmountsComparedAsText) {
  grid->setComparaTexto(true);
  grid->Abrir(kLista);
  pega(2, "12,5");
  EXPECT_EQ(nombres(), QStringList({"ALBA"}));
  pega(2, "12,50");  // 12.5 and 12.50, not 12.51 ... 12.59
  EXPECT_EQ(nombres(), QStringList({"ALBA"}));
  pega(2, "30,2");
  EXPECT_EQ(nombres(), QStringList({"BEATRIZ"}));
}

TEST_F(GridFixture, FilterOnEnterAndAFailingStatementShowsTheErrorAndEmptiesTheCells) {
  testing_support::ScriptedMessages msgs;
  grid->setModoFiltro(TnGrid::ModoFiltro::AlPulsarEnter);
  grid->Abrir(kLista);
  muestra();
  grid->EntrarFiltro(1);
  teclea(grid->celdaFiltro(1), "be");
  EXPECT_EQ(grid->filas(), 6);  // nothing yet
  tecla(grid->celdaFiltro(1), Qt::Key_Return);
  EXPECT_EQ(nombres(), QStringList({"BEATRIZ"}));

  // a statement whose select list gives no expressions: the refresh fails
  grid->setModoFiltro(TnGrid::ModoFiltro::AlEscribir);
  grid->Abrir("SELECT * FROM Lista");
  msgs.button(seam::Ok);
  pega(1, "al");
  ASSERT_EQ(msgs.asked().size(), 1u);
  EXPECT_TRUE(msgs.last().text.startsWith(MMain::NombreEjecutable + ":\n"));
  EXPECT_EQ(grid->FilterText(1), "");
  EXPECT_EQ(grid->filas(), 7);  // the rows shown stay
}

TEST_F(GridFixture, HeadingClicksSortWithArrowsAndMarks) {
  grid->setOrdenAlPulsar(true);
  grid->Abrir(kLista);
  QHeaderView* h = grid->vista()->horizontalHeader();
  Q_EMIT h->sectionClicked(2);
  EXPECT_EQ(grid->MarcaOrden(2), "A");
  EXPECT_EQ(grid->modelo()->texto(0, 1), "ÑANDÚ");  // the smallest amount first
  EXPECT_TRUE(grid->RecordSource().endsWith("ORDER BY IMPORTE", Qt::CaseInsensitive)) << grid->RecordSource().toStdString();
  Q_EMIT h->sectionClicked(2);
  EXPECT_EQ(grid->MarcaOrden(2), "D");
  EXPECT_EQ(grid->SentidoOrden(2), "DESC");
  EXPECT_EQ(h->sortIndicatorOrder(), Qt::DescendingOrder);
  EXPECT_EQ(grid->modelo()->texto(0, 1), "50%; DELETE FROM Lista; 'X");
  EXPECT_EQ(grid->OrdenarRecordset(2, true), "");
  EXPECT_EQ(grid->MarcaOrden(2), "A");
  // another heading starts ascending and the first one loses its mark
  EXPECT_EQ(grid->OrdenarRecordset(1, true), "");
  EXPECT_EQ(grid->MarcaOrden(2), "");
  EXPECT_EQ(h->sortIndicatorSection(), 1);
  EXPECT_EQ(grid->OrdenarRecordset(1, true), "Desc");
  EXPECT_EQ(grid->OrdenarRecordset(1, false), "DESC");
  grid->LimpiarOrden();
  EXPECT_EQ(grid->SentidoOrden(1), "");
}

TEST_F(GridFixture, KeysMoveBetweenTheFilterBarAndTheRows) {
  grid->Abrir(kLista);
  grid->PrepararGrid(0, true, 0, false);
  muestra();
  grid->setFocus();
  QApplication::processEvents();
  grid->setRow(0);
  grid->setCol(2);
  tecla(grid->vista(), Qt::Key_Up);
  EXPECT_TRUE(grid->EnBarraFiltro());
  EXPECT_EQ(grid->Col(), 0);
  EXPECT_EQ(grid->MarqueeStyle(), 6);
  EXPECT_EQ(grid->ColorCabecera(0), QColor(192, 0, 192));
  grid->EntrarFiltro(3);
  EXPECT_EQ(grid->ColorCabecera(0), QColor(0, 0, 128));
  EXPECT_EQ(grid->ColorCabecera(3), QColor(192, 0, 192));
  tecla(grid->celdaFiltro(3), Qt::Key_Up);
  EXPECT_EQ(grid->Col(), 0);
  tecla(grid->celdaFiltro(0), Qt::Key_Down);
  EXPECT_FALSE(grid->EnBarraFiltro());
  EXPECT_EQ(grid->MarqueeStyle(), 3);
  EXPECT_EQ(grid->ColorCabecera(0), QColor(0, 0, 128));
  grid->setRow(4);
  tecla(grid->vista(), Qt::Key_F3);
  EXPECT_TRUE(grid->EnBarraFiltro());
  EXPECT_EQ(grid->Row(), 0);
  grid->LimpiarFiltro();
  EXPECT_EQ(grid->ColorCabecera(0), QApplication::palette().color(QPalette::ButtonText));
  EXPECT_EQ(grid->MarqueeStyle(), 3);
  // F3 with the filter bar hidden does nothing
  grid->EntrarFilas();
  grid->setRow(3);
  grid->setFilterBar(false);
  tecla(grid->vista(), Qt::Key_F3);
  EXPECT_FALSE(grid->EnBarraFiltro());
  EXPECT_EQ(grid->Row(), 3);
  grid->setFilterBar(true);
  // the grid's look, saved for a visual check
  grid->EntrarFiltro(1);
  teclea(grid->celdaFiltro(1), "al");
  QApplication::processEvents();
  EXPECT_TRUE(ventana.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("tngrid.png")));
}

TEST_F(GridFixture, PrintedPagesCarryTheHeaderTheHeadingsAndThePageFooter) {
  db::Connection& c = db::pooled(cadena);
  db::Transaction t(c);
  auto lote = c.prepare("INSERT INTO Lista (COD, NOM, IMP, FEC, BAJA) VALUES (?, ?, ?, ?, 0)");
  for (int i = 100; i < 220; ++i) lote.run({i, QString("CLIENTE %1").arg(i), i * 1.5, QDate(2021, 5, 1)});
  t.commit();
  grid->Abrir(kLista);
  QTemporaryDir dir;
  const QString pdf = dir.filePath("lista.pdf");
  QPrinter& pr = grid->Impresora();
  pr.setOutputFormat(QPrinter::PdfFormat);
  pr.setOutputFileName(pdf);

  // the page set-up dialog cancelled: nothing printed
  grid_prueba::alMostrarse<QPageSetupDialog>([](QPageSetupDialog* d) { d->reject(); });
  EXPECT_FALSE(grid->ImprimirGrid(false, "Clientes", "Listado de clientes", "V"));
  EXPECT_FALSE(QFileInfo::exists(pdf));

  // accepted: printed portrait, pages with header, headings and "Página: n"
  grid_prueba::alMostrarse<QPageSetupDialog>([](QPageSetupDialog* d) { d->accept(); });
  EXPECT_TRUE(grid->ImprimirGrid(false, "Clientes", "Listado de clientes", "V"));
  ASSERT_TRUE(QFileInfo::exists(pdf));
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(20000));
  const QString texto = QString::fromUtf8(p.readAllStandardOutput());
  const QStringList paginas = texto.split('\f', Qt::SkipEmptyParts);
  ASSERT_GE(paginas.size(), 3);
  for (int i = 0; i < paginas.size(); ++i) {
    if (paginas[i].trimmed().isEmpty()) continue;
    EXPECT_TRUE(paginas[i].contains("Listado de clientes")) << i;
    EXPECT_TRUE(paginas[i].contains("NOMBRE", Qt::CaseInsensitive)) << i;
    EXPECT_TRUE(paginas[i].contains(QString("Página: %1").arg(i + 1))) << i;
  }
  EXPECT_TRUE(texto.contains("CLIENTE 219"));

  // the preview: maximised, landscape for "H", the printer back to portrait afterwards
  int paginasVista = 0;
  QPageLayout::Orientation enVista = QPageLayout::Portrait;
  grid_prueba::alMostrarse<QPrintPreviewDialog>([&](QPrintPreviewDialog* d) {
    QApplication::processEvents();
    auto* w = d->findChild<QPrintPreviewWidget*>();
    paginasVista = w ? w->pageCount() : 0;
    enVista = grid->Impresora().pageLayout().orientation();
    EXPECT_EQ(d->windowTitle(), "Vista previa de clientes");
    EXPECT_TRUE(d->windowState() & Qt::WindowMaximized);
    d->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("tngrid_preview.png"));
    d->reject();
  });
  EXPECT_TRUE(grid->ImprimirGrid(true, "Vista previa de clientes", "Listado de clientes", "H"));
  EXPECT_GE(paginasVista, 2);
  EXPECT_EQ(enVista, QPageLayout::Landscape);
  EXPECT_EQ(grid->Impresora().pageLayout().orientation(), QPageLayout::Portrait);
}
