#include "parties/ListaDatos.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace parties {

ListaDatos::ListaDatos(QWidget* parent) : QTableView(parent), modelo_(new QStandardItemModel(this)) {
  setModel(modelo_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  verticalHeader()->setVisible(false);
  horizontalHeader()->setStretchLastSection(true);
  connect(this, &QTableView::doubleClicked, this, [this] { Q_EMIT Elegida(); });
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { Q_EMIT FilaCambiada(); });
}

void ListaDatos::Carga(const db::Recordset& rs, const QStringList& titulos) {
  modelo_->clear();
  nombres_.clear();
  for (int i = 0; i < rs.fieldCount(); ++i) nombres_ << rs.field(i).name;
  QStringList cab = nombres_;
  for (int i = 0; i < titulos.size() && i < cab.size(); ++i)
    if (!titulos[i].isEmpty()) cab[i] = titulos[i];
  modelo_->setHorizontalHeaderLabels(cab);
  for (const auto& r : rs.rows()) {
    QList<QStandardItem*> items;
    for (const QVariant& v : r) {
      QString t = v.toString();
      if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) t = v.toDate().toString("dd/MM/yyyy");
      items << new QStandardItem(t);
    }
    modelo_->appendRow(items);
  }
  if (filas() > 0) ponFila(0);
  Q_EMIT FilaCambiada();
}

void ListaDatos::CargaSql(const QString& sql, const QString& cadena) {
  modelo_->clear();
  auto rs = db::pooled(cadena).query(sql);
  Carga(*rs);
}

int ListaDatos::fila() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.row() : -1;
}

void ListaDatos::ponFila(int f) {
  if (f < 0 || f >= filas()) return;
  setCurrentIndex(modelo_->index(f, 0));
  selectRow(f);
}

int ListaDatos::columna(const QString& nombre) const {
  for (int i = 0; i < nombres_.size(); ++i)
    if (nombres_[i].compare(nombre, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QString ListaDatos::valor(int c, int f) const {
  if (f < 0) f = fila();
  if (f < 0 || c < 0 || f >= filas() || c >= modelo_->columnCount()) return {};
  const QVariant propio = modelo_->item(f, c)->data(Qt::UserRole);
  return propio.isValid() ? propio.toString() : modelo_->item(f, c)->text();
}

QString ListaDatos::valor(const QString& nombre, int f) const { return valor(columna(nombre), f); }

QStringList ListaDatos::valoresFila(int f) const {
  if (f < 0) f = fila();
  QStringList r;
  if (f < 0 || f >= filas()) return r;
  for (int c = 0; c < modelo_->columnCount(); ++c) r << valor(c, f);
  return r;
}

void ListaDatos::Marca(const QString& nombre, const QString& simbolo) {
  const int c = columna(nombre);
  if (c < 0) return;
  for (int f = 0; f < filas(); ++f) {
    QStandardItem* it = modelo_->item(f, c);
    const QString v = it->text();
    it->setData(v, Qt::UserRole);
    it->setText(v == QLatin1String("S") ? simbolo : QString());
    it->setTextAlignment(Qt::AlignCenter);
  }
}

void ListaDatos::Ordena(int c) {
  if (c < 0 || c >= modelo_->columnCount()) return;
  modelo_->sort(c, Qt::AscendingOrder);
  if (filas() > 0) ponFila(0);
}

void ListaDatos::keyPressEvent(QKeyEvent* e) {
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && fila() >= 0) {
    Q_EMIT Elegida();
    return;
  }
  QTableView::keyPressEvent(e);
}

}  // namespace parties
