// Emission preview: see FrmVistaP.h.

#include "invoicing/tools/FrmVistaP.h"

#include "db/Database.h"
#include "foundation/ModSQL.h"
#include "invoicing/tools/FrmVistaPLogica.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/VentanaNoDisponible.h"
#include "ui/grid/TnGrid.h"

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
  totales_ = new QLabel(this);
  totales_->setObjectName(QStringLiteral("Totales"));
  totales_->hide();
  l->addWidget(totales_);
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

QString FrmVistaP::SumaCol(const QString& lista) {
  const std::vector<int> cols = VistaP::ColumnasSuma(lista);
  if (cols.empty() || grid_->filas() == 0) {
    totales_->hide();
    totales_->clear();
    return {};
  }
  QStringList partes;
  const QLocale es(QLocale::Spanish, QLocale::Spain);
  for (const int c : cols) {
    if (c >= grid_->columnas()) continue;
    double suma = 0;
    for (int f = 0; f < grid_->filas(); ++f) suma += grid_->modelo()->valor(f, c).toDouble();
    partes << grid_->modelo()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() + ": " +
                  es.toString(suma, 'f', 2);
  }
  totales_->setText(partes.join(QStringLiteral("    ")));
  totales_->show();
  return totales_->text();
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
  if (!cargada_) Carga();
  if (grid_->filas() == 0) {
    QTimer::singleShot(0, this, &QDialog::close);
    return;
  }
  grid_->AjustarColumnas();
  if (Courier == QLatin1String("S")) grid_->setFont([] { QFont f(QStringLiteral("Courier")); f.setPointSizeF(9.75); return f; }());
}

void FrmVistaP::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyReleaseEvent(e);
}
