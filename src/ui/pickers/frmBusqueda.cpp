#include "ui/pickers/frmBusqueda.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

using ui::grid::TnGrid;

frmBusqueda::frmBusqueda(QWidget* parent) : QDialog(parent) {
  setObjectName("frmBusqueda");
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  resize(7845 / 15, 3015 / 15);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(122, 150, 223));
  setPalette(p);
  setAutoFillBackground(true);
  auto* l = new QGridLayout(this);
  l->setContentsMargins(4, 4, 4, 4);
  auto* label1 = new QLabel("Columna Busqueda", this);
  label1->setObjectName("Label1");
  lblCol_ = new QLabel(this);
  lblCol_->setObjectName("lblColBusqueda");
  txtbus_ = new TnControl::txtLetras(this);
  txtbus_->setObjectName("Txtbus");
  txtbus_->setTeclaenter(false);
  cmdSeleccionar_ = new QPushButton("&Seleccionar", this);
  cmdSeleccionar_->setObjectName("cmdSeleccionar");
  cmdNuevo_ = new QPushButton("&Nuevo", this);
  cmdNuevo_->setObjectName("cmdNuevo");
  cmdCancelar_ = new QPushButton("&Cancelar", this);
  cmdCancelar_->setObjectName("cmdCancelar");
  lblACrear_ = new QLabel(this);
  lblACrear_->setObjectName("lblACrear");
  for (QPushButton* b : {cmdSeleccionar_, cmdNuevo_, cmdCancelar_}) b->setAutoDefault(false);
  grid_ = new TnGrid(this);
  grid_->setObjectName("dbDatos");
  grid_->setFilterBar(false);
  l->addWidget(label1, 0, 0);
  l->addWidget(lblCol_, 0, 1);
  l->addWidget(txtbus_, 0, 2);
  l->addWidget(lblACrear_, 0, 3);
  l->addWidget(cmdNuevo_, 0, 4);
  l->addWidget(cmdSeleccionar_, 0, 5);
  l->addWidget(cmdCancelar_, 0, 6);
  l->addWidget(grid_, 1, 0, 1, 7);
  l->setRowStretch(1, 1);

  connect(cmdSeleccionar_, &QPushButton::clicked, this, &frmBusqueda::Seleccionar);
  connect(cmdNuevo_, &QPushButton::clicked, this, &frmBusqueda::Nuevo);
  connect(cmdCancelar_, &QPushButton::clicked, this, &frmBusqueda::Cancelar);
  connect(grid_, &TnGrid::TeclaEnter, this, &frmBusqueda::Seleccionar);
  connect(grid_, &TnGrid::DobleClick, this, &frmBusqueda::Seleccionar);
  connect(grid_, &TnGrid::HeadClick, this, &frmBusqueda::PulsarCabecera);
  connect(txtbus_, &QLineEdit::textChanged, this, [this] {
    if (!cargando_) Buscar();
  });
  connect(txtbus_, &TnControl::TnEntrada::KeyDown, this, [this](int& key, int) {
    const int n = grid_->filas();
    if (key == Qt::Key_Up) {
      if (n > 0) grid_->setRow(std::max(0, grid_->Row() - 1));
      key = 0;
    } else if (key == Qt::Key_Down) {
      if (n > 0) grid_->setRow(grid_->Row() < 0 ? 0 : std::min(n - 1, grid_->Row() + 1));
      key = 0;
    }
  });
  connect(txtbus_, &TnControl::TnEntrada::GotFocus, this, [this] { txtbus_->setCursorPosition(int(txtbus_->text().size())); });
}

void frmBusqueda::Mostrar() {
  cargar();
  if (!activar()) return;
  exec();
}

void frmBusqueda::ejecuta() {
  grid_->setConexion(&MMain::ConexionBDEmpresa());
  grid_->Abrir(StrBus + condicion_ + orden_);
  columnas();
}

void frmBusqueda::cargar() {
  cargando_ = true;
  const qsizetype o = StrBus.indexOf(QLatin1String("ORDER BY"));
  if (o >= 0) StrBus = ComGrid::Mayusculas(StrBus.left(o));
  condicion_.clear();
  if (!StrWhere.trimmed().isEmpty() && !Pulsacion.isEmpty()) {
    const bool tieneWhere = ComGrid::PrimeraPalabra(ComGrid::Mayusculas(StrBus), QStringLiteral("WHERE")) >= 0;
    condicion_ = (tieneWhere ? " And " : " Where ") + StrWhere + db::quote(Pulsacion + "%");
  }
  orden_ = " ORDER BY " + QString::number(lColBus + 1);
  ejecuta();
  grid_->setCol(lColBus);
  const bool clientes = ComGrid::Mayusculas(StrBus).contains(QLatin1String("FROM CLIENTES"));
  cmdNuevo_->setVisible(clientes);
  lblACrear_->setVisible(clientes);
  siguiente_.clear();
  if (clientes) siguiente_ = ModSQL::SiguienteCodigo(MMain::ConexionBDEmpresa(), "clientes", "cli_cod", QString());
  lblACrear_->setText(siguiente_);
  txtbus_->setText(Pulsacion);
  txtbus_->setCursorPosition(int(Pulsacion.size()));
  Tag = QStringLiteral("ESC");
  lblCol_->setText(grid_->modelo()->headerData(lColBus, Qt::Horizontal, Qt::DisplayRole).toString());
  cargando_ = false;
  if (!Pulsacion.isEmpty()) Buscar();
}

bool frmBusqueda::activar() {
  if (grid_->filas() == 0) {
    seam::message("No existen datos con la condición especificada", 64, MMain::TituloAplicacion);
    Tag = QStringLiteral("ESC");
    return false;
  }
  return true;
}

// Widths to the content, at most 3,600 twips; a case file's state by name,
// the column before it 6,000 twips wide.
void frmBusqueda::columnas() {
  static const QHash<QString, QString> estados = {{"0", "En Curso"},    {"1", "Pen Fact"},
                                                   {"2", "Liquidado"},   {"3", "Pen Documentacíon"},
                                                   {"4", "Impedimento"}, {"5", "Anulado"}};
  const db::Recordset& rs = grid_->Recordset();
  for (int c = 0; c < grid_->columnas(); ++c) {
    const int f = grid_->modelo()->campoDeColumna(c);
    if (f >= 0 && rs.field(f).baseColumn.toUpper() == "EXP_EST") grid_->columna(c).valores = estados;
  }
  grid_->AjustarColumnas();
  QTableView* v = grid_->vista();
  const int tope = grid_->AnchoALaFuente(3600 / 15);
  for (int c = 0; c < grid_->columnas(); ++c) {
    if (v->columnWidth(c) > tope) v->setColumnWidth(c, tope);
    const int f = grid_->modelo()->campoDeColumna(c);
    if (c > 0 && f >= 0 && rs.field(f).baseColumn.toUpper() == "EXP_EST")
      v->setColumnWidth(c - 1, grid_->AnchoALaFuente(6000 / 15));
  }
}

void frmBusqueda::PulsarCabecera(int col) {
  lColBus = col;
  lblCol_->setText(grid_->modelo()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString());
  orden_ = " ORDER BY " + QString::number(col + 1);
  ejecuta();
  grid_->setCol(col);
  txtbus_->setFocus();
  if (!txtbus_->text().isEmpty()) Buscar();
}

// Like with % (any run) and _ (one character), without regard to case: the
// criterion "(f) like 'text%'" applied to one value.
static bool pareceA(const QString& valor, const QString& patron) {
  QString re;
  for (QChar c : patron) {
    if (c == '%') re += ".*";
    else if (c == '_') re += ".";
    else re += QRegularExpression::escape(QString(c));
  }
  return QRegularExpression("^" + re + "$", QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption)
      .match(valor)
      .hasMatch();
}

bool frmBusqueda::cumple(const QVariant& v, int tipo, const QString& t) const {
  if (v.isNull()) return false;
  if (!ComGrid::EsNumero(t)) return pareceA(TorRCom::TextoNoNulo(v), t + "%");
  const bool texto = tipo == db::adVarChar || tipo == db::adVarWChar;
  if (texto) return v.toString().compare(t, Qt::CaseInsensitive) >= 0;
  return v.toDouble() >= TorRCom::LeeImporte(t, 15).value_or(0.0);
}

void frmBusqueda::Buscar() {
  const QString t = txtbus_->text();
  if (!condicion_.isEmpty() && t.isEmpty()) {
    condicion_.clear();
    PulsarCabecera(lColBus);
    return;
  }
  const int n = grid_->filas();
  if (t.isEmpty()) {
    if (n > 0) grid_->setRow(0);
    return;
  }
  const db::Recordset& rs = grid_->Recordset();
  const int f = grid_->modelo()->campoDeColumna(lColBus);
  if (f < 0 || n == 0) return;
  const int tipo = rs.field(f).type;
  const int desde = std::max(0, grid_->Row());
  for (int r = desde; r < n; ++r)
    if (cumple(rs.cell(r, f), tipo, t)) {
      grid_->setRow(r);
      return;
    }
  for (int r = 0; r < n; ++r)
    if (cumple(rs.cell(r, f), tipo, t)) {
      grid_->setRow(r);
      return;
    }
  grid_->FueraDeFilas();
}

void frmBusqueda::Seleccionar() {
  if (grid_->Row() < 0) return;  // past the last row: nothing to take
  Tag = TorRCom::TextoNoNulo(grid_->valor(lColMos));
  ValSec = QVariant();
  if (!CampSec.isEmpty()) {
    const QVariant v = grid_->valor(CampSec);
    if (!v.isNull()) ValSec = v;
  }
  accept();
}

void frmBusqueda::Nuevo() {
  Tag = siguiente_;
  ValSec = QVariant();
  accept();
}

void frmBusqueda::Cancelar() {
  Tag = QStringLiteral("ESC");
  QDialog::reject();
}

void frmBusqueda::reject() { Cancelar(); }

void frmBusqueda::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Cancelar();
    return;
  }
  QDialog::keyPressEvent(e);
}
