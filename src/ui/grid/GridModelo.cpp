#include "ui/grid/GridModelo.h"

#include "ui/grid/ComGrid.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>
#include <QLocale>

namespace ui::grid {

ColumnaGrid Columna(const char* campo, const char* titulo, int ancho, const char* formato) {
  ColumnaGrid c;
  c.campo = QString::fromLatin1(campo);
  c.titulo = QString::fromUtf8(titulo);
  c.ancho = ancho;
  c.formato = QString::fromLatin1(formato);
  return c;
}

GridModelo::GridModelo(QObject* parent) : QAbstractTableModel(parent) {
  // a refresh of the cells (a column's look changed) formats them again
  connect(this, &QAbstractItemModel::dataChanged, this, [this] { olvidaTextos(); });
}

void GridModelo::setRecordset(db::RecordsetPtr rs) {
  beginResetModel();
  // The rows shown before are freed once the new ones are on the screen: a
  // long list takes a while to free and the user waits for the new one.
  if (rs_ && rs_->recordCount() > 1000 && qApp) {
    db::Recordset* viejo = rs_.release();
    QTimer::singleShot(0, qApp, [viejo] { delete viejo; });
  }
  rs_ = std::move(rs);
  if (columnas_.empty()) {
    if (rs_)
      for (int i = 0; i < rs_->fieldCount(); ++i) columnas_.push_back({rs_->field(i).name, rs_->field(i).name});
    colores_.assign(columnas_.size(), QColor());
  }
  mapea();
  endResetModel();
}

void GridModelo::setColumnas(std::vector<ColumnaGrid> columnas) {
  beginResetModel();
  columnas_ = std::move(columnas);
  for (ColumnaGrid& c : columnas_)
    if (c.titulo.isEmpty()) c.titulo = c.campo;
  colores_.assign(columnas_.size(), QColor());
  mapea();
  endResetModel();
}

void GridModelo::columnasDelRecordset() {
  std::vector<ColumnaGrid> cols;
  if (rs_)
    for (int i = 0; i < rs_->fieldCount(); ++i) cols.push_back({rs_->field(i).name, rs_->field(i).name});
  setColumnas(std::move(cols));
}

void GridModelo::mapea() {
  olvida();
  campos_.assign(columnas_.size(), -1);
  if (!rs_) return;
  for (size_t c = 0; c < columnas_.size(); ++c) campos_[c] = rs_->fieldIndex(columnas_[c].campo);
}

int GridModelo::campoDeColumna(int c) const {
  return c >= 0 && size_t(c) < campos_.size() ? campos_[size_t(c)] : -1;
}

// Rows kept at most: a few screenfuls; past them the kept rows are let go.
constexpr qsizetype kFilasVistas = 256;

const GridModelo::FilaVista* GridModelo::fila(int fila) const {
  auto it = filas_.find(fila);
  if (it != filas_.end()) return &*it;
  if (filas_.size() >= kFilasVistas) filas_.clear();
  FilaVista& f = filas_[fila];
  f.valores.resize(columnas_.size());
  f.textos.resize(columnas_.size());
  // each value read once, when first asked
  f.estado.assign(columnas_.size(), -1);
  return &f;
}

void GridModelo::setCamposImporte(QSet<QString> campos) {
  if (campos == importes_) return;
  importes_ = std::move(campos);
  olvidaTextos();
}

bool GridModelo::esImporte(int columna) const {
  return !importes_.isEmpty() && columna >= 0 && size_t(columna) < columnas_.size() &&
         importes_.contains(columnas_[size_t(columna)].campo.toLower());
}

void GridModelo::olvidaTextos() const {
  for (FilaVista& f : filas_)
    for (size_t c = 0; c < f.estado.size(); ++c)
      if (f.estado[c] == 1) {
        f.estado[c] = 0;
        f.textos[c] = QString();
      }
}

QVariant GridModelo::valor(int fila, int columna) const {
  const int f = campoDeColumna(columna);
  if (!rs_ || f < 0 || fila < 0 || fila >= rs_->rowCount()) return {};
  auto* vista = const_cast<FilaVista*>(this->fila(fila));
  const size_t c = size_t(columna);
  if (vista->estado[c] < 0) {
    vista->valores[c] = rs_->cell(fila, f);
    vista->estado[c] = 0;
  }
  return vista->valores[c];
}

QString GridModelo::texto(int fila, int columna) const {
  const int f = campoDeColumna(columna);
  if (!rs_ || f < 0 || fila < 0 || fila >= rs_->rowCount()) return {};
  const QVariant v = valor(fila, columna);
  auto* vista = const_cast<FilaVista*>(this->fila(fila));
  const size_t c = size_t(columna);
  if (vista->estado[c] != 1) {
    vista->textos[c] = formatea(v, columna);
    vista->estado[c] = 1;
  }
  return vista->textos[c];
}

namespace {

// dd/MM/yyyy of a date (years 1 to 9999), without going through a format mask
QString diaMesAnyo(const QDate& d, int extra) {
  QString t(10 + extra, Qt::Uninitialized);
  QChar* p = t.data();
  auto dos = [&p](int n) {
    *p++ = QChar(u'0' + n / 10);
    *p++ = QChar(u'0' + n % 10);
  };
  dos(d.day());
  *p++ = u'/';
  dos(d.month());
  *p++ = u'/';
  dos(d.year() / 100);
  dos(d.year() % 100);
  return t;
}

QString fechaHora(const QDateTime& dt) {
  const QDate d = dt.date();
  const QTime h = dt.time();
  if (d.year() < 1 || d.year() > 9999)
    return h == QTime(0, 0) ? dt.toString("dd/MM/yyyy") : dt.toString("dd/MM/yyyy HH:mm:ss");
  if (h == QTime(0, 0)) return diaMesAnyo(d, 0);
  QString t = diaMesAnyo(d, 9);
  QChar* p = t.data() + 10;
  auto dos = [&p](int n) {
    *p++ = QChar(u'0' + n / 10);
    *p++ = QChar(u'0' + n % 10);
  };
  *p++ = u' ';
  dos(h.hour());
  *p++ = u':';
  dos(h.minute());
  *p++ = u':';
  dos(h.second());
  return t;
}

}  // namespace

QString GridModelo::formatea(const QVariant& v, int columna) const {
  if (v.isNull() || !v.isValid()) return {};
  const ColumnaGrid& col = columnas_[size_t(columna)];
  if (!col.valores.isEmpty()) {
    const auto it = col.valores.constFind(v.toString());
    if (it != col.valores.constEnd()) return *it;
  }
  if (!col.formato.isEmpty()) return ComGrid::ConMascara(v, col.formato);
  switch (v.typeId()) {
    case QMetaType::QDateTime:
      return fechaHora(v.toDateTime());
    case QMetaType::QDate: {
      const QDate d = v.toDate();
      return d.year() >= 1 && d.year() <= 9999 ? diaMesAnyo(d, 0) : d.toString("dd/MM/yyyy");
    }
    case QMetaType::Double:
    case QMetaType::Float:
      if (col.decimales >= 0) return ComGrid::ConMiles(v.toDouble(), col.decimales);
      if (esImporte(columna)) return ComGrid::ConMiles(v.toDouble(), 2);
      {
        QString t = QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        if (t.contains('e')) t = QString::number(v.toDouble(), 'f', 6);
        return t.replace('.', ',');
      }
    case QMetaType::Int:
    case QMetaType::LongLong:
      if (col.decimales >= 0) return ComGrid::ConMiles(v.toDouble(), col.decimales);
      if (esImporte(columna)) return ComGrid::ConMiles(v.toDouble(), 2);
      return v.toString();
    default:
      return v.toString();
  }
}

void GridModelo::setColorCabecera(int c, const QColor& color) {
  if (c < 0 || size_t(c) >= colores_.size()) return;
  colores_[size_t(c)] = color;
  Q_EMIT headerDataChanged(Qt::Horizontal, c, c);
}

QColor GridModelo::colorCabecera(int c) const {
  if (c < 0 || size_t(c) >= colores_.size()) return {};
  return colores_[size_t(c)].isValid() ? colores_[size_t(c)] : colorDefecto_;
}

void GridModelo::setColorCabeceraDefecto(const QColor& color) {
  colorDefecto_ = color;
  if (!columnas_.empty()) Q_EMIT headerDataChanged(Qt::Horizontal, 0, int(columnas_.size()) - 1);
}

int GridModelo::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || !rs_) return 0;
  return int(rs_->rowCount());
}

int GridModelo::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(columnas_.size());
}

const QPixmap* GridModelo::imagen(int fila, int columna) const {
  const ColumnaGrid& col = columnas_[size_t(columna)];
  if (col.imagenes.isEmpty()) return nullptr;
  const auto it = col.imagenes.constFind(valor(fila, columna).toString().trimmed());
  return it != col.imagenes.constEnd() ? &*it : nullptr;
}

QVariant GridModelo::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
      if (imagen(index.row(), index.column())) return QString();
      return texto(index.row(), index.column());
    case Qt::ToolTipRole:
      return texto(index.row(), index.column());
    case Qt::DecorationRole:
      if (const QPixmap* p = imagen(index.row(), index.column())) return *p;
      return {};
    case Qt::EditRole:
      return valor(index.row(), index.column());
    case Qt::TextAlignmentRole: {
      const ColumnaGrid& col = columnas_[size_t(index.column())];
      if (col.alineacion) return QVariant::fromValue(col.alineacion | Qt::AlignVCenter);
      const QVariant v = valor(index.row(), index.column());
      const bool numero = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int ||
                          v.typeId() == QMetaType::LongLong;
      return QVariant::fromValue((numero && col.valores.isEmpty() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
      return estiloFila ? estiloFila(index.row(), role) : QVariant();
    default:
      return {};
  }
}

QVariant GridModelo::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || size_t(section) >= columnas_.size())
    return QAbstractTableModel::headerData(section, orientation, role);
  switch (role) {
    case Qt::DisplayRole:
      return columnas_[size_t(section)].titulo;
    case Qt::ForegroundRole: {
      const QColor c = colorCabecera(section);
      return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    default:
      return {};
  }
}

}  // namespace ui::grid
