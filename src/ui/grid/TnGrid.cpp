#include "ui/grid/TnGrid.h"

#include "db/Importes.h"

#include "ui/dialogs/Pantalla.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "seam/MessageSeam.h"

#include <algorithm>

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace ui::grid {

namespace {
const QColor kAzulOscuro(ComGrid::kCabeceraFiltro);
const QColor kMagenta(ComGrid::kCabeceraBuscada);
constexpr int kAltoFila = 20;
// Rows a column sized to its content is measured on: those in view first, then
// the nearest ones (a grid not shown yet: its first rows). A screen of 800
// lines shows some 35 rows; a long list costs no more to size than a short one.
constexpr int kMuestraAnchos = 64;
}  // namespace

// The table view with room for the filter bar between the headings and the
// rows; the bar's cells follow the columns' positions and widths.
class VistaGrid : public QTableView {
 public:
  explicit VistaGrid(TnGrid* grid) : QTableView(grid), grid_(grid) {}
  void colocaBarra() {
    QWidget* barra = grid_->barra_;
    const int alto = grid_->barraVisible_ ? grid_->altoBarra() : 0;
    setViewportMargins(0, horizontalHeader()->height() + alto, 0, 0);
    const QRect vp = viewport()->geometry();
    horizontalHeader()->setGeometry(vp.left(), vp.top() - alto - horizontalHeader()->height(), vp.width(),
                                    horizontalHeader()->height());
    barra->setVisible(grid_->barraVisible_);
    barra->setGeometry(vp.left(), vp.top() - alto, vp.width(), alto);
    for (size_t c = 0; c < grid_->celdas_.size(); ++c) {
      QLineEdit* e = grid_->celdas_[c];
      const int col = int(c);
      if (isColumnHidden(col)) {
        e->hide();
        continue;
      }
      e->setGeometry(columnViewportPosition(col), 0, columnWidth(col), alto);
      e->show();
    }
  }

 protected:
  void updateGeometries() override {
    QTableView::updateGeometries();
    colocaBarra();
  }
  void scrollContentsBy(int dx, int dy) override {
    QTableView::scrollContentsBy(dx, dy);
    if (dx) colocaBarra();
  }

 private:
  TnGrid* grid_;
};

TnGrid::TnGrid(QWidget* parent) : QWidget(parent), modelo_(new GridModelo(this)) {
  vista_ = new VistaGrid(this);
  vista_->setObjectName("vista");
  barra_ = new QWidget(vista_);
  barra_->setObjectName("barraFiltro");
  barra_->setAutoFillBackground(true);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(vista_);
  vista_->setModel(modelo_);
  vista_->setSelectionMode(QAbstractItemView::SingleSelection);
  vista_->setSelectionBehavior(QAbstractItemView::SelectRows);
  vista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  vista_->setWordWrap(false);
  vista_->verticalHeader()->hide();
  vista_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  vista_->verticalHeader()->setDefaultSectionSize(kAltoFila);
  vista_->horizontalHeader()->setSectionsClickable(true);
  vista_->horizontalHeader()->setHighlightSections(false);
  vista_->horizontalHeader()->setSortIndicatorShown(false);
  vista_->horizontalHeader()->setResizeContentsPrecision(kMuestraAnchos);
  // a heading click sorts, it never selects the column
  QObject::disconnect(vista_->horizontalHeader(), SIGNAL(sectionPressed(int)), vista_, SLOT(selectColumn(int)));
  QObject::disconnect(vista_->horizontalHeader(), SIGNAL(sectionEntered(int)), vista_, SLOT(_q_selectColumn(int)));
  vista_->installEventFilter(this);
  vista_->viewport()->installEventFilter(this);
  vista_->horizontalHeader()->viewport()->installEventFilter(this);
  setFocusProxy(vista_);
  connect(vista_->selectionModel(), &QItemSelectionModel::currentChanged, this, &TnGrid::alCambiarFila);
  connect(vista_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TnGrid::alPulsarCabecera);
  connect(vista_->horizontalHeader(), &QHeaderView::sectionResized, this, &TnGrid::alRedimensionar);
  connect(vista_->horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { vista_->colocaBarra(); });
  connect(vista_, &QTableView::doubleClicked, this, [this] { Q_EMIT DobleClick(); });
}

TnGrid::~TnGrid() = default;

QTableView* TnGrid::vista() const { return vista_; }

int TnGrid::altoBarra() const {
  static const int alto = QLineEdit().sizeHint().height();
  return alto;
}

// ---- data ---------------------------------------------------------------------

void TnGrid::setCadena(const QString& cadena) {
  cadena_ = cadena;
  conexion_ = nullptr;
}

void TnGrid::setConexion(db::Connection* conexion) {
  conexion_ = conexion;
  cadena_.clear();
}

db::Connection& TnGrid::conexion() {
  if (conexion_) return *conexion_;
  return db::pooled(cadena_);
}

void TnGrid::Abrir(const QString& sentencia) {
  recordSource_ = sentencia;
  ejecuta(sentencia);
}

void TnGrid::Refrescar() { ejecuta(recordSource_); }

void TnGrid::ejecuta(const QString& sentencia) {
  db::RecordsetPtr rs;
  if (parametros_.isEmpty()) ModSQL::AbreRsConexion(rs, sentencia, ModSQL::adOpenStatic, conexion());
  else rs = conexion().query(sentencia, parametros_);
  const bool primera = modelo_->columnas().empty();
  const int col = colActual_;
  filaAviso_ = -2;
  modelo_->setRecordset(std::move(rs));
  {
    // Money fields: by the column the engine says a field comes from, or,
    // for a computed one (a sum), by the statement's select item. The same
    // text described alike gives the same fields: kept for the next opening.
    QStringList campos, bases;
    if (const db::Recordset* r = modelo_->recordset())
      for (int i = 0; i < r->fieldCount(); ++i) {
        const db::Column& f = r->field(i);
        campos << f.name;
        bases << f.baseTable << f.baseColumn;
      }
    ImportesDeSentencia& k = importesDeSentencia_;
    if (k.sentencia != sentencia || k.campos != campos || k.bases != bases) {
      const QSet<QString> porSentencia = ComGrid::CamposImporte(sentencia, campos);
      QSet<QString> importes;
      for (qsizetype i = 0; i < campos.size(); ++i) {
        const QString& tabla = bases[2 * i];
        const QString& columna = bases[2 * i + 1];
        if (columna.isEmpty() ? porSentencia.contains(campos[i].toLower()) : db::importes::esImporte(tabla, columna))
          importes.insert(campos[i].toLower());
      }
      k = {sentencia, std::move(campos), std::move(bases), std::move(importes)};
    }
    modelo_->setCamposImporte(k.importes);
  }
  if (primera) {
    // headings as the statement writes its aliases (an engine may fold their case)
    const QStringList nombres = ComGrid::NombresColumnas(sentencia);
    if (nombres.size() == columnas())
      for (int c = 0; c < columnas(); ++c)
        if (nombres[c].compare(modelo_->columna(c).campo, Qt::CaseInsensitive) == 0) modelo_->columna(c).titulo = nombres[c];
  }
  if (primera || celdas_.size() != modelo_->columnas().size()) reconstruyeBarra();
  marcas_.resize(modelo_->columnas().size());
  fijadas_.resize(modelo_->columnas().size(), kLibre);
  ajusta(filtrando_, false);
  if (filas() > 0) {
    Recordset().moveFirst();
    if (!EnBarraFiltro()) {
      vista_->setCurrentIndex(modelo_->index(0, std::clamp(col, 0, columnas() - 1)));
    } else {
      QSignalBlocker b(vista_->selectionModel());
      vista_->setCurrentIndex(modelo_->index(0, std::clamp(col, 0, columnas() - 1)));
      alCambiarFila(vista_->currentIndex(), {});
    }
  } else {
    alCambiarFila({}, {});
  }
  Q_EMIT Refrescado();
}

db::Recordset& TnGrid::Recordset() {
  db::Recordset* rs = modelo_->recordset();
  return rs ? *rs : vacio_;
}

// ---- columns ---------------------------------------------------------------------

void TnGrid::setColumnas(std::vector<ColumnaGrid> cols) {
  const QScopedValueRollback<bool> propio(ajustando_, true);
  modelo_->setColumnas(std::move(cols));
  marcas_.assign(modelo_->columnas().size(), QString());
  fijadas_.assign(modelo_->columnas().size(), kLibre);
  medidas_.clear();
  reconstruyeBarra();
  for (int c = 0; c < columnas(); ++c) {
    const ColumnaGrid& col = modelo_->columnas()[size_t(c)];
    vista_->setColumnHidden(c, !col.visible);
    if (col.ancho >= 0) vista_->setColumnWidth(c, AnchoALaFuente(col.ancho));
  }
}

// A width stated in pixels was laid out at the windows' design font; at a
// larger one it grows with the font, so headings and values still fit.
int TnGrid::AnchoALaFuente(int ancho) const {
  return int(std::lround(ancho * ui::EscalaFuente(vista_->font())));
}

int TnGrid::AnchoParaColumnas(int columnas) const {
  const int barra = std::max(vista_->verticalScrollBar()->sizeHint().width(),
                             vista_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vista_));
  const int filas = vista_->verticalHeader()->isVisible() ? vista_->verticalHeader()->sizeHint().width() : 0;
  const QMargins m = layout() ? layout()->contentsMargins() : QMargins();  // what the grid keeps around its view
  const int margen = m.left() + m.right();
  return columnas + filas + barra + 2 * vista_->frameWidth() + margen;
}

int TnGrid::AnchoDicho() const {
  int r = 0;
  for (int c = 0; c < columnas(); ++c) {
    const int dicho = modelo_->columnas()[size_t(c)].ancho;
    if (dicho > 0 && !vista_->isColumnHidden(c)) r += AnchoALaFuente(dicho);
  }
  return r;
}

int TnGrid::columnas() const { return modelo_->columnCount(); }

void TnGrid::AplicarAlineaciones(const QString& codigos) {
  const QStringList piezas = codigos.split(',');
  // the text after the last comma is not a code
  for (int i = 0; i + 1 < piezas.size() && i < columnas(); ++i) {
    const QString c = piezas[i].trimmed().toUpper();
    Qt::Alignment a = {};
    if (c == "I") a = Qt::AlignLeft;
    else if (c == "D") a = Qt::AlignRight;
    else if (c == "C") a = Qt::AlignHCenter;
    modelo_->columna(i).alineacion = a;
  }
  if (columnas() > 0) Q_EMIT modelo_->dataChanged(modelo_->index(0, 0), modelo_->index(std::max(0, filas() - 1), columnas() - 1));
  AjustarColumnas();
}

void TnGrid::AjustarColumnas() { ajusta(false, true); }

// A digest of what the fit of column `col` measures: the rows QTableView
// samples for it (those in view, then up to kMuestraAnchos in all from the
// rows beside them: every row that may be among them is read), each cell's
// text and image, the heading and the font. Reading a cell's text costs a
// small part of laying it out.
size_t TnGrid::huellaColumna(int col) const {
  QHeaderView* v = vista_->verticalHeader();
  const int total = filas();
  int arriba = std::max(0, v->visualIndexAt(0));
  int abajo = v->visualIndexAt(vista_->viewport()->height());
  if (!vista_->isVisible() || abajo == -1) abajo = total - 1;
  const int resto = std::max(0, kMuestraAnchos - (abajo - arriba + 1));
  const int desde = std::max(0, arriba - resto);
  const int hasta = std::min(total - 1, std::min(abajo, arriba + kMuestraAnchos - 1) + resto);
  size_t h = qHashMulti(0, desde, hasta, arriba, abajo, claveFuente(), vista_->showGrid(),
                        modelo_->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString());
  for (int r = desde; r <= hasta; ++r) {
    if (v->isSectionHidden(v->logicalIndex(r))) {
      h = qHashMulti(h, -1 - r);
      continue;
    }
    const int fila = v->logicalIndex(r);
    const QPixmap* imagen = modelo_->imagen(fila, col);
    h = qHashMulti(h, imagen ? imagen->cacheKey() : 0, modelo_->data(modelo_->index(fila, col), Qt::DisplayRole).toString());
  }
  return h;
}

// The view's font as a text (QFont::key, which writes every attribute out),
// made again only when the font is another.
const QString& TnGrid::claveFuente() const {
  const QFont f = vista_->font();
  if (fuenteMedida_.clave.isEmpty() || !(fuenteMedida_.fuente == f)) fuenteMedida_ = {f, f.key()};
  return fuenteMedida_.clave;
}

void TnGrid::ajusta(bool soloEnsanchar, bool aPeticion) {
  QHeaderView* h = vista_->horizontalHeader();
  const QScopedValueRollback<bool> propio(ajustando_, true);
  fijadas_.resize(size_t(columnas()), kLibre);
  medidas_.resize(size_t(columnas()));
  for (int c = 0; c < columnas(); ++c) {
    const Fijada f = fijadas_[size_t(c)];
    const int dicho = modelo_->columnas()[size_t(c)].ancho;
    if (dicho == 0 || f == kUsuario || (f == kVentana && !aPeticion)) continue;
    if (h->sectionResizeMode(c) != QHeaderView::Interactive) continue;
    // the heading counts too (QTableView takes it with the rows it samples);
    // a stated width is the least the column takes at the font in use
    Medida& m = medidas_[size_t(c)];
    const size_t huella = huellaColumna(c);
    if (m.ancho < 0 || m.huella != huella)
      m = {huella, std::max(static_cast<QAbstractItemView*>(vista_)->sizeHintForColumn(c), h->sectionSizeHint(c))};
    int ancho = m.ancho;
    if (dicho > 0) ancho = std::max(ancho, AnchoALaFuente(dicho));
    if (soloEnsanchar && ancho <= vista_->columnWidth(c)) continue;
    vista_->setColumnWidth(c, ancho);
    fijadas_[size_t(c)] = kLibre;
  }
  vista_->colocaBarra();
}

// A width the grid's own pass did not set is the user's (a drag or a double
// click on the divider, a button down on the headings) or the window's.
// Hiding and showing a column, and the stretched last section following the
// window, do not count.
void TnGrid::alRedimensionar(int col, int antes, int ahora) {
  vista_->colocaBarra();
  if (ajustando_ || antes == 0 || ahora == 0 || col < 0 || size_t(col) >= fijadas_.size()) return;
  QHeaderView* h = vista_->horizontalHeader();
  if (h->sectionResizeMode(col) != QHeaderView::Interactive) return;
  if (h->stretchLastSection()) {
    int ultima = h->count() - 1;
    while (ultima >= 0 && h->isSectionHidden(h->logicalIndex(ultima))) --ultima;
    if (ultima >= 0 && h->logicalIndex(ultima) == col) return;
  }
  fijadas_[size_t(col)] = ratonEnCabecera_ ? kUsuario : std::max(fijadas_[size_t(col)], kVentana);
}

// ---- current row ---------------------------------------------------------------------

int TnGrid::filas() const { return modelo_->rowCount(); }

int TnGrid::Row() const {
  const QModelIndex i = vista_->currentIndex();
  return i.isValid() ? i.row() : -1;
}

void TnGrid::setRow(int fila) {
  if (fila < 0 || fila >= filas()) return;
  const QModelIndex i = modelo_->index(fila, std::clamp(colActual_, 0, std::max(0, columnas() - 1)));
  if (EnBarraFiltro()) {
    QSignalBlocker b(vista_->selectionModel());
    vista_->setCurrentIndex(i);
    alCambiarFila(i, {});
  } else {
    vista_->setCurrentIndex(i);
  }
  vista_->scrollTo(i);
}

void TnGrid::FueraDeFilas() {
  vista_->selectionModel()->clearCurrentIndex();
  vista_->selectionModel()->clearSelection();
  if (db::Recordset* rs = modelo_->recordset(); rs && rs->recordCount() > 0) {
    rs->moveLast();
    rs->moveNext();
  }
}

void TnGrid::setCol(int col) {
  if (col < 0 || col >= columnas()) return;
  if (EnBarraFiltro()) {
    EntrarFiltro(col);
    return;
  }
  colActual_ = col;
  if (Row() >= 0) vista_->setCurrentIndex(modelo_->index(Row(), col));
}

QVariant TnGrid::valor(int columna) const { return modelo_->valor(Row(), columna); }

QVariant TnGrid::valor(const QString& campo) const {
  db::Recordset* rs = modelo_->recordset();
  const int r = Row();
  if (!rs || r < 0) return {};
  const int f = rs->fieldIndex(campo);
  if (f < 0) throw db::Error(db::kErrItemNotFound, "El elemento no se encontró en la colección: " + campo);
  return rs->cell(r, f);
}

db::Record TnGrid::identidadDeFila(const QString& tabla) const {
  const QString columna = db::identityColumn(tabla);
  if (columna.isEmpty()) throw db::Error(db::kErrCommand, "La tabla " + tabla + " no tiene columna de identidad.");
  return {{columna, valor(columna)}};
}

QString TnGrid::texto(int columna) const { return modelo_->texto(Row(), columna); }

void TnGrid::alCambiarFila(const QModelIndex& actual, const QModelIndex& previo) {
  db::Recordset* rs = modelo_->recordset();
  const int fila = actual.isValid() ? actual.row() : -1;
  if (rs) {
    if (fila >= 0) rs->setAbsolutePosition(fila + 1);
  }
  if (actual.isValid() && !EnBarraFiltro()) colActual_ = actual.column();
  if (fila != filaAviso_) {
    filaAviso_ = fila;
    Q_EMIT FilaCambiada(fila);
  }
  if (previo.isValid() && actual.isValid() && previo.column() != actual.column())
    Q_EMIT CeldaCambiada(previo.row(), previo.column());
}

// ---- filter bar ---------------------------------------------------------------------

void TnGrid::reconstruyeBarra() {
  for (QLineEdit* e : celdas_) delete e;
  celdas_.clear();
  QPalette pal = barra_->palette();
  for (int c = 0; c < columnas(); ++c) {
    auto* e = new QLineEdit(barra_);
    e->setObjectName(QStringLiteral("filtro%1").arg(c));
    e->setFrame(false);
    QPalette p = e->palette();
    p.setColor(QPalette::Text, QColor(128, 0, 0));
    e->setPalette(p);
    e->installEventFilter(this);
    connect(e, &QLineEdit::textEdited, this, [this] {
      Q_EMIT FilterChange();
      if (modoFiltro_ == ModoFiltro::AlEscribir) FiltrarGrid();
    });
    celdas_.push_back(e);
  }
  // Tab goes from cell to cell
  for (size_t c = 1; c < celdas_.size(); ++c) QWidget::setTabOrder(celdas_[c - 1], celdas_[c]);
  vista_->colocaBarra();
}

void TnGrid::setFilterBar(bool visible) {
  barraVisible_ = visible;
  vista_->colocaBarra();
}

QString TnGrid::FilterText(int col) const {
  return col >= 0 && size_t(col) < celdas_.size() ? celdas_[size_t(col)]->text() : QString();
}

void TnGrid::setFilterText(int col, const QString& texto) {
  if (col >= 0 && size_t(col) < celdas_.size()) celdas_[size_t(col)]->setText(texto);
}

QLineEdit* TnGrid::celdaFiltro(int col) const {
  return col >= 0 && size_t(col) < celdas_.size() ? celdas_[size_t(col)] : nullptr;
}

bool TnGrid::EnBarraFiltro() const {
  for (QLineEdit* e : celdas_)
    if (e->hasFocus()) return true;
  return false;
}

void TnGrid::FiltrarGrid() {
  if (filtrando_) return;
  filtrando_ = true;
  const int col = colActual_;
  const bool enBarra = EnBarraFiltro();
  const QString anterior = recordSource_;
  std::vector<ComGrid::CeldaFiltro> celdas;
  for (int c = 0; c < columnas(); ++c) celdas.push_back({modelo_->columnas()[size_t(c)].campo, FilterText(c)});
  const QString nuevo = ComGrid::ConstruirFiltro(anterior, celdas, ComGrid::CamposDe(Recordset()), comparaTexto_);
  // texts the builder rewrote (a trailing apostrophe, a number) go back to their cells
  for (int c = 0; c < columnas(); ++c) {
    QLineEdit* e = celdas_[size_t(c)];
    if (e->text() != celdas[size_t(c)].texto) {
      const int pos = e->cursorPosition();
      e->setText(celdas[size_t(c)].texto);
      e->setCursorPosition(std::min<int>(pos, int(e->text().size())));
    }
  }
  if (nuevo.toUpper() != anterior.toUpper()) {
    try {
      if (nuevo.isEmpty())
        throw db::Error(db::kErrCommand, "No se pudo componer la condición del filtro sobre la sentencia.", anterior);
      recordSource_ = nuevo;
      ejecuta(nuevo);
      if (filas() == 0) {
        // nothing matches: the list shown before comes back, the cells keep the texts
        recordSource_ = anterior;
        ejecuta(anterior);
      }
    } catch (const db::Error& e) {
      seam::message(MMain::NombreEjecutable + ":" + "\n" + db::UserText(e), 0, MMain::TituloAplicacion);
      // the cells are emptied; the failed statement stays, the next filter replaces its condition
      for (QLineEdit* c : celdas_) c->clear();
    }
  }
  if (enBarra) EntrarFiltro(col);
  colActual_ = col;
  filtrando_ = false;
}

void TnGrid::AnularFiltro() {
  for (QLineEdit* c : celdas_) c->clear();
  std::vector<ComGrid::CeldaFiltro> vacias;
  for (int c = 0; c < columnas(); ++c) vacias.push_back({modelo_->columnas()[size_t(c)].campo, {}});
  const QString sin = ComGrid::ConstruirFiltro(recordSource_, vacias, ComGrid::CamposDe(Recordset()), comparaTexto_);
  if (!sin.isEmpty()) recordSource_ = sin;
  Refrescar();
}

void TnGrid::LimpiarFiltro() {
  for (QLineEdit* c : celdas_) c->clear();
  const QColor textoBoton = QApplication::palette().color(QPalette::ButtonText);
  for (int c = 0; c < columnas(); ++c) modelo_->setColorCabecera(c, textoBoton);
  setMarqueeStyle(3);
}

void TnGrid::ActivarFiltro() {
  if (filas() == 0) return;
  setFilterBar(true);
  setMarqueeStyle(6);
  setRow(0);
  EntrarFiltro(0);
  setEnabled(true);
}

void TnGrid::EntrarFiltro(int col) {
  if (!barraVisible_ || col < 0 || size_t(col) >= celdas_.size()) return;
  const int previa = EnBarraFiltro() ? colActual_ : -1;
  QLineEdit* e = celdas_[size_t(col)];
  colActual_ = col;
  vista_->scrollTo(modelo_->index(std::max(0, Row()), col));
  e->setFocus(Qt::OtherFocusReason);
  miraFiltro(previa);
}

void TnGrid::EntrarFilas() {
  if (filas() == 0) return;
  const int fila = std::max(0, Row());
  setMarqueeStyle(3);
  modelo_->setColorCabecera(colActual_, kAzulOscuro);
  vista_->setFocus(Qt::OtherFocusReason);
  vista_->setCurrentIndex(modelo_->index(fila, std::clamp(colActual_, 0, columnas() - 1)));
}

// The filter-bar look when the cursor arrives in a filter cell: floating
// editor, the previous column's heading dark blue, this one's magenta.
void TnGrid::miraFiltro(int previa) {
  if (marquee_ != 6) setMarqueeStyle(6);
  if (previa >= 0 && previa != colActual_) modelo_->setColorCabecera(previa, kAzulOscuro);
  modelo_->setColorCabecera(colActual_, kMagenta);
}

void TnGrid::setMarqueeStyle(int estilo) {
  marquee_ = estilo;
  vista_->setSelectionBehavior(estilo == 6 ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
  if (Row() >= 0) vista_->selectionModel()->select(vista_->currentIndex(), QItemSelectionModel::ClearAndSelect |
                                                       (estilo == 6 ? QItemSelectionModel::NoUpdate
                                                                    : QItemSelectionModel::Rows));
}

// ---- keys ---------------------------------------------------------------------------

bool TnGrid::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (o == vista_) return teclaEnVista(k);
    for (size_t c = 0; c < celdas_.size(); ++c)
      if (o == celdas_[c]) return teclaEnCelda(int(c), k);
  } else if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick ||
              e->type() == QEvent::MouseButtonRelease) &&
             o == vista_->horizontalHeader()->viewport()) {
    ratonEnCabecera_ = static_cast<QMouseEvent*>(e)->buttons() != Qt::NoButton;
  } else if (e->type() == QEvent::Show && o == vista_ && !mostrado_) {
    // fonts and styles are final once shown
    mostrado_ = true;
    if (filas() > 0) ajusta(false, false);
  } else if (e->type() == QEvent::FocusIn) {
    if (o == vista_) {
      if (marquee_ != 3) {
        setMarqueeStyle(3);
        modelo_->setColorCabecera(colActual_, kAzulOscuro);
      }
      Q_EMIT FocoRecibido();
    } else {
      for (size_t c = 0; c < celdas_.size(); ++c)
        if (o == celdas_[c] && colActual_ != int(c)) {
          const int previa = colActual_;
          colActual_ = int(c);
          miraFiltro(previa);
          Q_EMIT CeldaCambiada(Row(), previa);
        }
    }
  }
  return QWidget::eventFilter(o, e);
}

bool TnGrid::teclaEnVista(QKeyEvent* k) {
  int key = k->key();
  if (key == 0) return false;
  Q_EMIT KeyDown(key, int(k->modifiers() >> 25));
  if (key == 0) return true;
  switch (key) {
    case Qt::Key_Up:
      if (barraVisible_ && Row() <= 0) {
        EntrarFiltro(0);
        return true;
      }
      return false;
    case Qt::Key_F3:
      if (barraVisible_ && filas() > 0) {
        setRow(0);
        EntrarFiltro(0);
      }
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Q_EMIT TeclaEnter();
      return true;
    default:
      return false;
  }
}

bool TnGrid::teclaEnCelda(int col, QKeyEvent* k) {
  int key = k->key();
  if (key == 0) return false;
  Q_EMIT KeyDown(key, int(k->modifiers() >> 25));
  if (key == 0) return true;
  QLineEdit* e = celdas_[size_t(col)];
  switch (key) {
    case Qt::Key_Down:
      EntrarFilas();
      return true;
    case Qt::Key_Up:
      if (col != 0) EntrarFiltro(0);
      return true;
    case Qt::Key_F3:
      if (filas() > 0) {
        setRow(0);
        EntrarFiltro(0);
      }
      return true;
    case Qt::Key_Left:
      if (e->cursorPosition() == 0 && col > 0) {
        EntrarFiltro(col - 1);
        return true;
      }
      return false;
    case Qt::Key_Right:
      if (e->cursorPosition() == e->text().size() && col + 1 < columnas()) {
        EntrarFiltro(col + 1);
        return true;
      }
      return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (modoFiltro_ == ModoFiltro::AlPulsarEnter) FiltrarGrid();
      else Q_EMIT TeclaEnter();
      return true;
    default:
      return false;
  }
}

// ---- sort ---------------------------------------------------------------------------

QString TnGrid::MarcaOrden(int col) const {
  return col >= 0 && size_t(col) < marcas_.size() ? marcas_[size_t(col)] : QString();
}

QString TnGrid::SentidoOrden(int col) const { return MarcaOrden(col) == "D" ? QStringLiteral("DESC") : QString(); }

QString TnGrid::OrdenarRecordset(int col, bool toggle) {
  QString sentido = SentidoOrden(col);
  if (!toggle) return sentido;
  marcas_.resize(size_t(columnas()));
  for (int c = 0; c < columnas(); ++c) {
    if (c != col) {
      marcas_[size_t(c)].clear();
      continue;
    }
    if (marcas_[size_t(c)] == "A") {
      marcas_[size_t(c)] = "D";
      sentido = QStringLiteral("Desc");
    } else {
      marcas_[size_t(c)] = "A";
      sentido.clear();
    }
  }
  QHeaderView* h = vista_->horizontalHeader();
  h->setSortIndicatorShown(true);
  h->setSortIndicator(col, MarcaOrden(col) == "D" ? Qt::DescendingOrder : Qt::AscendingOrder);
  return sentido;
}

void TnGrid::LimpiarOrden() {
  for (QString& m : marcas_) m.clear();
}

void TnGrid::alPulsarCabecera(int col) {
  Q_EMIT HeadClick(col);
  if (!ordenAlPulsar_) return;
  const QString sentido = OrdenarRecordset(col, true);
  const QString orden = modelo_->columnas()[size_t(col)].campo + (sentido.isEmpty() ? QString() : " " + sentido);
  const QString anterior = recordSource_;
  try {
    Abrir(ComGrid::ConOrden(recordSource_, orden));
  } catch (const db::Error&) {
    // the field is an alias the engine does not sort by: sort by position
    Abrir(ComGrid::ConOrden(anterior, QString::number(col + 1) + (sentido.isEmpty() ? QString() : " " + sentido)));
  }
}

// ---- look ---------------------------------------------------------------------------

void TnGrid::PrepararGrid(int split, bool alternas, int esquema, bool variante) {
  const ComGrid::ColoresCabecera cc = ComGrid::ColoresEsquema(esquema, variante);
  QHeaderView* h = vista_->horizontalHeader();
  QPalette ph = h->palette();
  ph.setColor(QPalette::Button, QColor::fromRgb(cc.fondo));
  ph.setColor(QPalette::Window, QColor::fromRgb(cc.fondo));
  ph.setColor(QPalette::ButtonText, QColor::fromRgb(cc.texto));
  h->setPalette(ph);
  modelo_->setColorCabeceraDefecto(QColor::fromRgb(cc.texto));
  vista_->setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(224, 223, 227); }"));
  QPalette pv = vista_->palette();
  pv.setColor(QPalette::Highlight, QColor(241, 205, 137));
  pv.setColor(QPalette::HighlightedText, Qt::black);
  if (alternas) {
    pv.setColor(QPalette::AlternateBase, QColor(228, 252, 235));
    pv.setColor(QPalette::Base, Qt::white);
  }
  vista_->setPalette(pv);
  vista_->setAlternatingRowColors(alternas);
  for (QLineEdit* e : celdas_) e->setAlignment(Qt::AlignHCenter);
}

// ---- print --------------------------------------------------------------------------

QPrinter& TnGrid::Impresora() {
  if (!impresora_) impresora_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *impresora_;
}

int TnGrid::PintarPaginas(QPrinter& impresora, const QString& cabecera) {
  // margins: 350 twips left and right, 700 top and bottom (20 twips a point)
  impresora.setPageMargins(QMarginsF(17.5, 35, 17.5, 35), QPageLayout::Point);
  QPainter p;
  if (!p.begin(&impresora)) return 0;
  const QRect area = impresora.pageLayout().paintRectPixels(impresora.resolution());
  const int ancho = area.width(), alto = area.height();
  const double escalaPantalla = impresora.resolution() / 96.0;

  QFont fCabecera = QApplication::font();
  fCabecera.setItalic(true);
  fCabecera.setPointSizeF(12);
  QFont fTitulos = QApplication::font();
  fTitulos.setPointSizeF(9);
  fTitulos.setBold(true);
  QFont fFilas = QApplication::font();
  fFilas.setPointSizeF(9);

  // columns shown, with the grid's widths scaled to the page when wider
  std::vector<int> cols;
  std::vector<double> anchos;
  double total = 0;
  for (int c = 0; c < columnas(); ++c) {
    if (vista_->isColumnHidden(c)) continue;
    cols.push_back(c);
    anchos.push_back(std::max(20, vista_->columnWidth(c)) * escalaPantalla);
    total += anchos.back();
  }
  if (total > ancho)
    for (double& a : anchos) a *= ancho / total;

  p.setFont(fCabecera);
  const int altoCabecera = int(p.fontMetrics().height() * 1.6);
  p.setFont(fFilas);
  const int altoFila = int(p.fontMetrics().height() * 1.35);
  const int altoPie = int(p.fontMetrics().height() * 2);
  const int filasPagina = std::max(1, (alto - altoCabecera - altoFila - altoPie) / altoFila);
  const int n = filas();
  const int paginas = std::max(1, (n + filasPagina - 1) / filasPagina);

  // one line of cells; alinear(c) gives each cell's alignment
  auto filaCeldas = [&](int y, auto textoDe, auto alinear) {
    double x = 0;
    for (size_t i = 0; i < cols.size(); ++i) {
      const QRect r(int(x), y, int(anchos[i]), altoFila);
      const int margen = int(3 * escalaPantalla);
      const QString t = p.fontMetrics().elidedText(textoDe(cols[i]), Qt::ElideRight, r.width() - 2 * margen);
      p.drawText(r.adjusted(margen, 0, -margen, 0), int(alinear(cols[i])) | Qt::AlignVCenter, t);
      p.drawRect(r);
      x += anchos[i];
    }
  };

  for (int pg = 1; pg <= paginas; ++pg) {
    if (pg > 1) impresora.newPage();
    p.setFont(fCabecera);
    p.drawText(QRect(0, 0, ancho, altoCabecera), Qt::AlignHCenter | Qt::AlignTop, " " + cabecera);
    int y = altoCabecera;
    p.setFont(fTitulos);
    p.setPen(QColor(160, 160, 160));
    p.fillRect(QRect(0, y, int(std::min<double>(ancho, total > ancho ? ancho : total)), altoFila), QColor(230, 230, 230));
    p.setPen(Qt::black);
    filaCeldas(y, [&](int c) { return modelo_->columnas()[size_t(c)].titulo; }, [](int) { return Qt::AlignHCenter; });
    y += altoFila;
    p.setFont(fFilas);
    const int desde = (pg - 1) * filasPagina;
    for (int r = desde; r < std::min(n, desde + filasPagina); ++r) {
      filaCeldas(
          y, [&](int c) { return modelo_->texto(r, c); },
          [&](int c) {
            const auto a = modelo_->data(modelo_->index(r, c), Qt::TextAlignmentRole).value<Qt::Alignment>();
            return a & Qt::AlignHorizontal_Mask;
          });
      y += altoFila;
    }
    p.drawText(QRect(0, alto - altoPie, ancho, altoPie), Qt::AlignHCenter | Qt::AlignBottom,
               QStringLiteral(" Página: %1").arg(pg));
  }
  p.end();
  return paginas;
}

bool TnGrid::ImprimirGrid(bool preview, const QString& caption, const QString& cabecera, const QString& orientacion) {
  QPrinter& pr = Impresora();
  pr.setPageMargins(QMarginsF(17.5, 35, 17.5, 35), QPageLayout::Point);
  if (!preview) {
    QPageSetupDialog d(&pr, window());
    if (d.exec() != QDialog::Accepted) return false;
  }
  const QPageLayout::Orientation antes = pr.pageLayout().orientation();
  if (antes == QPageLayout::Portrait)
    pr.setPageOrientation(orientacion.toUpper() == "V" ? QPageLayout::Portrait : QPageLayout::Landscape);
  if (preview) {
    QPrintPreviewDialog d(&pr, window());
    d.setObjectName("VistaPrevia");
    d.setWindowTitle(caption);
    connect(&d, &QPrintPreviewDialog::paintRequested, this, [this, cabecera](QPrinter* p) { PintarPaginas(*p, cabecera); });
    if (auto* w = d.findChild<QPrintPreviewWidget*>()) {
      w->setZoomMode(QPrintPreviewWidget::CustomZoom);
      w->setZoomFactor(0.9);
    }
    d.setWindowState(Qt::WindowMaximized);
    d.exec();
  } else {
    PintarPaginas(pr, cabecera);
  }
  pr.setPageOrientation(antes);
  return true;
}

}  // namespace ui::grid
