// Emission preview: see FrmVistaP.h.

#include "invoicing/tools/FrmVistaP.h"

#include "db/Database.h"
#include "foundation/ModSQL.h"
#include "invoicing/tools/FrmVistaPLogica.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/CierreAlAbrir.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/VentanaNoDisponible.h"
#include "reports/Report.h"
#include "ui/grid/TnGrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QFont>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>

FrmVistaP::Ventanas& FrmVistaP::Aperturas() {
  static Ventanas v{[](std::int32_t, const QString&, std::int16_t, std::int32_t) {
    ui::VentanaNoDisponible(QStringLiteral("Zerorivu"), QStringLiteral("Frmduderea"));
  }};
  return v;
}

FrmVistaP::FrmVistaP(QWidget* parent) : QDialog(parent) {
  ModPdf::TeclaAyuda(this);
  setObjectName(QStringLiteral("FrmVistaP"));
  resize(980, 560);
  auto* l = new QVBoxLayout(this);
  auto* b = new QHBoxLayout;
  auto* imp = new TnControl::TnBoton(this);
  imp->setObjectName(QStringLiteral("Imprimir"));
  imp->setText(QStringLiteral("&Imprimir"));
  auto* sal = new TnControl::TnBoton(this);
  sal->setObjectName(QStringLiteral("Salir"));
  sal->setText(QStringLiteral("&Salir"));
  b->addWidget(imp);
  b->addWidget(sal);
  b->addStretch();
  l->addLayout(b);
  grid_ = new ui::grid::TnGrid(this);
  grid_->setObjectName(QStringLiteral("GVistaP"));
  grid_->setComparaTexto(true);
  l->addWidget(grid_, 1);
  // The column footers: one total under each listed column, kept under it
  // when the columns are resized or scrolled.
  pie_ = new QWidget(this);
  pie_->setObjectName(QStringLiteral("PieGVistaP"));
  pie_->setFixedHeight(fontMetrics().height() + 6);
  pie_->hide();
  l->addWidget(pie_);
  connect(grid_->vista()->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { colocaPies(); });
  connect(grid_->vista()->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { colocaPies(); });
  connect(imp, &QPushButton::clicked, this, &FrmVistaP::Imprimir);
  connect(sal, &QPushButton::clicked, this, &QDialog::close);
  connect(grid_, &ui::grid::TnGrid::DobleClick, this, &FrmVistaP::DobleClick);
}

bool FrmVistaP::Carga() {
  setWindowTitle(Titulo);
  CDatos(NCon, Ordat);
  OcultaColumnas();
  if (Linea > 0 && Linea <= grid_->filas()) grid_->setRow(Linea - 1);
  cargada_ = true;
  return grid_->filas() > 0;
}

void FrmVistaP::CDatos(const QString& cadena, const QString& sentencia) {
  // A missing work table or a failing statement is reported once, not retried.
  try {
    grid_->setCadena(cadena);
    grid_->Abrir(sentencia);
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, sentencia);
    return;
  }
  // Number formats by field type.
  db::Recordset& rs = grid_->Recordset();
  for (int c = 0; c < grid_->columnas() && c < rs.fieldCount(); ++c) {
    const int t = rs.field(c).type;
    if (t == db::adInteger || t == db::adSmallInt || t == db::adBigInt) grid_->columna(c).formato = "###,##0";
    else if (t == db::adDBTimeStamp || t == db::adDate) grid_->columna(c).formato = "dd/mm/yyyy";
    else if (t == db::adDouble || t == db::adSingle || t == db::adCurrency || t == db::adNumeric)
      grid_->columna(c).formato = "###,##0.00";
  }
  if (grid_->filas() == 0)
    ModMsgBox::MuestraMensaje(QStringLiteral("No existen datos en la condicion especificada"), 64);
  SumaCol(ColSum);
}

void FrmVistaP::SumaCol(const QString& lista) {
  for (auto& [c, etiqueta] : pies_) delete etiqueta;
  pies_.clear();
  const std::vector<int> cols = VistaP::ColumnasSuma(lista);
  if (cols.empty() || grid_->filas() == 0) {
    pie_->hide();
    return;
  }
  for (const int c : cols) {
    if (c >= grid_->columnas() || pies_.count(c)) continue;
    double suma = 0;
    for (int f = 0; f < grid_->filas(); ++f) suma += grid_->modelo()->valor(f, c).toDouble();  // null adds 0
    auto* etiqueta = new QLabel(reports::formatValue(suma, QStringLiteral("#,##0.00")), pie_);
    etiqueta->setObjectName(QStringLiteral("Pie_%1").arg(c));
    etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etiqueta->setFrameShape(QFrame::Panel);
    etiqueta->setFrameShadow(QFrame::Sunken);
    pies_[c] = etiqueta;
  }
  pie_->show();
  colocaPies();
}

QString FrmVistaP::Pie(int columna) const {
  const auto it = pies_.find(columna);
  return it == pies_.end() || !pie_->isVisibleTo(const_cast<FrmVistaP*>(this)) ? QString() : it->second->text();
}

void FrmVistaP::colocaPies() {
  QTableView* v = grid_->vista();
  const int x0 = v->mapTo(this, QPoint(0, 0)).x() - pie_->x() + v->frameWidth() +
                 (v->verticalHeader()->isVisible() ? v->verticalHeader()->width() : 0);
  for (auto& [c, etiqueta] : pies_) {
    const bool oculta = v->isColumnHidden(c);
    etiqueta->setVisible(!oculta);
    if (oculta) continue;
    etiqueta->setGeometry(x0 + v->horizontalHeader()->sectionViewportPosition(c), 0,
                          v->horizontalHeader()->sectionSize(c), pie_->height());
  }
}

void FrmVistaP::OcultaColumnas() {
  for (int c = 0; c < grid_->columnas(); ++c) {
    grid_->columna(c).visible = !VistaP::ColumnaOculta(c, OcultaCol);
    grid_->vista()->setColumnHidden(c, !grid_->columna(c).visible);
  }
}

void FrmVistaP::DobleClick() {
  if (grid_->Row() < 0) return;
  const std::int32_t numero = grid_->valor(0).toInt();
  const QString serie = grid_->valor(1).toString();
  const std::int16_t ejer = std::int16_t(grid_->valor(2).toDate().year());
  const std::int32_t linea = grid_->Row() + 1;
  close();
  Aperturas().AbreDuderea(numero, serie, ejer, linea);
}

void FrmVistaP::Imprimir() { grid_->ImprimirGrid(false, windowTitle(), windowTitle(), QStringLiteral("V")); }

void FrmVistaP::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  ui::EnSuApertura abriendo(this);
  if (!cargada_) Carga();
  if (grid_->filas() == 0) {
    ui::CierraVentana(this, QDialog::Rejected);
    return;
  }
  // The font first: the columns are sized to their contents in the font
  // they are drawn in, so no amount is cut short.
  if (Courier == QLatin1String("S")) {
    QFont f(QStringLiteral("Courier"));
    f.setPointSizeF(9.75);
    grid_->setFont(f);
    grid_->vista()->setFont(f);
  }
  grid_->AjustarColumnas();
  colocaPies();
}

void FrmVistaP::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyReleaseEvent(e);
}
