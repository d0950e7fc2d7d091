#include "invoicing/masters/frmMovimientos.h"

#include "invoicing/tools/ModPdf.h"
#include "ui/controls/TnControl.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "invoicing/masters/ClsControlStock.h"
#include "invoicing/routines/RutComu.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/grid/TnGrid.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The program's date box reads the short forms too ("1/1/21", "010121").
QDate fecha(TnControl::txtFec* t) { return t->Value(); }

class EstiloStock : public QStyledItemDelegate {
 public:
  EstiloStock(ui::grid::TnGrid* g, QObject* p) : QStyledItemDelegate(p), g_(g) {}
  void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
    QStyledItemDelegate::initStyleOption(o, i);
    const auto& rs = g_->Recordset();
    const int f = rs.isOpen() ? rs.fieldIndex("Stock") : -1;
    if (f < 0 || i.row() >= int(rs.rowCount())) return;
    if (frmMovimientos::EstiloFila(rs.cell(i.row(), f)) == "Negativo")
      o->palette.setColor(QPalette::Text, Qt::red);
  }

 private:
  ui::grid::TnGrid* g_;
};

}  // namespace

frmMovimientos::frmMovimientos(QWidget* parent) : QDialog(parent) {
  ModPdf::TeclaAyuda(this);
  setObjectName("frmMovimientos");
  setWindowTitle("Registro Entradas/Salidas Conceptos");
  auto* g = new QGridLayout;
  g->addWidget(new QLabel("FILTROS", this), 0, 0);
  const int anio = MMain::Ejercicio.toInt();
  txtFIni = new TnControl::txtFec(this);
  txtFIni->setObjectName("txtFIni");
  txtFIni->setValue(QDate(anio, 1, 1));
  txtFFin = new TnControl::txtFec(this);
  txtFFin->setObjectName("txtFFin");
  txtFFin->setValue(QDate(anio, 12, 31));
  for (TnControl::txtFec* f : {txtFIni, txtFFin}) {
    f->setPermitirnulo(false);
    f->setTeclaenter(false);
  }
  Txtcon = new QLineEdit("T", this);
  Txtcon->setObjectName("Txtcon");
  int col = 1;
  for (auto [t, titulo] : {std::pair<QLineEdit*, const char*>{txtFIni, "F. Inicial"}, {txtFFin, "F. Final"},
                           {Txtcon, "Concepto"}}) {
    g->addWidget(new QLabel(titulo, this), 0, col);
    g->addWidget(t, 1, col++);
    t->installEventFilter(this);
  }
  GCon = new ui::grid::TnGrid(this);
  GCon->setObjectName("GCon");
  if (auto* v = GCon->findChild<QTableView*>()) v->setItemDelegate(new EstiloStock(GCon, v));
  TnAyu = new QLabel(this);
  TnAyu->setObjectName("TnAyu");
  cmdImp = new QPushButton("&Imprimir", this);
  cmdImp->setObjectName("cmdImp");
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addWidget(GCon, 1);
  auto* pie = new QHBoxLayout;
  pie->addWidget(TnAyu, 1);
  pie->addWidget(cmdImp);
  v->addLayout(pie);

  connect(cmdImp, &QPushButton::clicked, this, [this] { Imprime(false); });
  connect(GCon, &ui::grid::TnGrid::FocoRecibido, this,
          [this] { TnAyu->setText("[F2] Activar filtros. Dbl Click ó Enter Ver desglose concepto."); });
  connect(GCon, &ui::grid::TnGrid::DobleClick, this, [this] { Desglose(); });
  connect(GCon, &ui::grid::TnGrid::TeclaEnter, this, [this] { Desglose(); });
  GCon->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(GCon, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    QMenu emer(this);
    QAction* borra = emer.addAction(QString::fromUtf8("Borrar línea"));
    borra->setObjectName("mnuBorLin");
    if (emer.exec(GCon->mapToGlobal(p)) == borra) BorraLinea();
  });
}

QString frmMovimientos::EstiloFila(const QVariant& stock) {
  return (stock.isNull() ? 0.0 : stock.toDouble()) < 0 ? QStringLiteral("Negativo") : QStringLiteral("Normal");
}

void frmMovimientos::showEvent(QShowEvent* e) {
  if (!cargado_) {
    cargado_ = true;
    if (Codcon.trimmed().toDouble() > 0) Txtcon->setText(QString::number(Codcon.trimmed().toInt()));
    CargaMovimientos();
  }
  QDialog::showEvent(e);
}

bool frmMovimientos::CargaMovimientos() {
  const QString c = Txtcon->text().trimmed().toUpper();
  bool numero = false;
  const int codigo = c.toInt(&numero);
  if (c != "T" && c != "*" && !(numero && codigo >= -32768 && codigo <= 32767)) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("Concepto: T todos, * bajo mínimos o un código de concepto."), 64);
    Txtcon->setFocus();
    return false;
  }
  const QDate ini = fecha(txtFIni), fin = fecha(txtFFin);
  if (!ini.isValid() || !fin.isValid()) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("La fecha no es válida."), 64);
    return false;
  }
  ClsControlStock stock;
  GCon->setConexion(&MMain::ConexionBDEmpresa());
  GCon->setColumnas({{"ConCod", "C.Co", 50},
                     {"Conce", QString::fromUtf8("Descripción del Concepto"), 220},
                     {"Ent", "Entradas", 75, Qt::AlignRight, 2},
                     {"Sal", "Salidas", 75, Qt::AlignRight, 2},
                     {"Stock", "Stock", 75, Qt::AlignRight, 2},
                     {"StkMin", QString::fromUtf8("St Mín"), 75, Qt::AlignRight, 2},
                     {"StkMax", QString::fromUtf8("St Máx"), 75, Qt::AlignRight, 2},
                     {"Pedir", "Pedir", 75, Qt::AlignRight, 2},
                     {"Marca", "", 25}});
  GCon->Abrir(stock.DameMovimientos(ini, fin, c));
  return true;
}

void frmMovimientos::Desglose() {
  if (GCon->Row() < 0) return;
  RutComu::Aperturas().DesgloseMovimientos(GCon->valor("ConCod").toString(), GCon->valor("Conce").toString(),
                                           fecha(txtFIni), fecha(txtFFin));
}

void frmMovimientos::BorraLinea() {
  if (GCon->Row() < 0) return;
  if (ModMsgBox::MuestraMensaje(QString::fromUtf8("¿Desea borrar la línea seleccionada?"), 36) != seam::Yes) return;
  const QString sql = "DELETE FROM FicMov WHERE FM_concod = ? AND Ejer = ?";
  try {
    MMain::ConexionBDEmpresa().execute(sql, {GCon->valor("ConCod").toInt(), MMain::Ejercicio.toInt()});
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, sql);
    ModMsgBox::MuestraMensaje(QString::fromUtf8("Se ha producido el siguiente error:\n\nProcedimiento: "
                                                "mnuBorLin_Click\nNúmero de Línea: 0\nError número: ") +
                                  QString::number(e.number()) + QString::fromUtf8("\nDescripción: ") + db::UserText(e),
                              16, QStringLiteral("Error"));
    return;
  }
  CargaMovimientos();
}

bool frmMovimientos::Imprime(bool preliminar) {
  GCon->setFocus();
  return GCon->ImprimirGrid(preliminar, QString::fromUtf8("Movimientos Almacén"),
                            QString::fromUtf8("Movimientos Almacén      Periodo: ") + txtFIni->text().trimmed() +
                                " al " + txtFFin->text().trimmed(),
                            "H");
}

void frmMovimientos::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F2) return txtFIni->setFocus();
  if (e->key() == Qt::Key_Escape) return void(close());
  QDialog::keyReleaseEvent(e);
}

bool frmMovimientos::eventFilter(QObject* o, QEvent* e) {
  auto* t = qobject_cast<QLineEdit*>(o);
  if (t && e->type() == QEvent::FocusIn) alEntrar_ = t->text();
  if (t && e->type() == QEvent::FocusOut && t->text() != alEntrar_) CargaMovimientos();
  if (t && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (t == Txtcon) GCon->setFocus();
      else focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}
