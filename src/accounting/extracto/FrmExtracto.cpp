#include "accounting/extracto/FrmExtracto.h"

#include "accounting/AyudaVentanas.h"
#include "accounting/extracto/FrmSitu.h"
#include "accounting/extracto/FrmVerNot.h"
#include "accounting/posting/ModTrasContaBrelt.h"
#include "foundation/Estado.h"
#include "startup/Conexiones.h"
#include "ui/dialogs/CierreAlAbrir.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/Formularios.h"
#include "ui/dialogs/Pantalla.h"
#include "ui/grid/TnGrid.h"
#include "ui/Imagenes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const char* const kPies[] = {"Fecha", "Debe", "Haber", "Saldo", "Concepto"};

}  // namespace

FrmExtracto::FrmExtracto(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmExtracto"));
  setWindowTitle(QStringLiteral("Consulta de Extractos"));
  setModal(true);
  auto* lv = new QVBoxLayout(this);

  auto* barra = new QToolBar(this);
  barra->setObjectName(QStringLiteral("TnTool1"));
  for (const char* t : {"Imprimir", "Anterior", "Siguiente", "Ir a Diario"}) {
    QAction* a = barra->addAction(QString::fromUtf8(t));
    a->setEnabled(false);
  }
  buscar_ = barra->addAction(QStringLiteral(" Buscar"));
  buscar_->setToolTip(QStringLiteral("Buscar movimiento"));
  salir_ = barra->addAction(QStringLiteral("Salir"));
  connect(buscar_, &QAction::triggered, this, &FrmExtracto::Buscar);
  connect(salir_, &QAction::triggered, this, &FrmExtracto::Salir);
  lv->addWidget(barra);

  auto* cabecera = new QLabel(QStringLiteral("Consulta de extractos de subcuentas"), this);
  QFont f = cabecera->font();
  f.setBold(true);
  cabecera->setFont(f);
  lv->addWidget(cabecera);

  auto* marco = new QGroupBox(QStringLiteral("Cuenta "), this);
  auto* hm = new QHBoxLayout(marco);
  txtCta_ = new QLineEdit(marco);
  txtCta_->setObjectName(QStringLiteral("txtCta"));
  txtCta_->setReadOnly(true);
  txtCta_->setMaxLength(11);
  txtCta_->setFixedWidth(110);
  txtNom_ = new QLineEdit(marco);
  txtNom_->setObjectName(QStringLiteral("TxtNom"));
  txtNom_->setReadOnly(true);
  hm->addWidget(txtCta_);
  hm->addWidget(txtNom_, 1);
  lv->addWidget(marco);
  alerta_ = new QLabel(this);
  alerta_->setObjectName(QStringLiteral("tnAlerta"));
  alerta_->setStyleSheet(QStringLiteral("background:#ffffe1; border:1px solid #808080; padding:4px"));
  alerta_->setWordWrap(true);
  alerta_->hide();
  lv->addWidget(alerta_);

  auto* fila = new QHBoxLayout;
  auto* cmdEjer = new QPushButton(QStringLiteral("&Ejercicios"), this);
  cmdEjer->setObjectName(QStringLiteral("cmdEjer"));
  cmdEjer->setAutoDefault(false);
  ejercicios_ = new QComboBox(this);
  ejercicios_->setObjectName(QStringLiteral("CmbEjercicios"));
  noConcilia_ = new QCheckBox(QString::fromUtf8("Sólo No Conciliados "), this);
  noConcilia_->setObjectName(QStringLiteral("chkNoConcilia"));
  cmdNot_ = new QPushButton(QStringLiteral("Ver &Notas"), this);
  cmdNot_->setObjectName(QStringLiteral("CmdNot"));
  cmdNot_->setAutoDefault(false);
  cmdVerFac_ = new QPushButton(QStringLiteral("Ver &Duderea"), this);
  cmdVerFac_->setObjectName(QStringLiteral("cmdVerFac"));
  cmdVerFac_->setAutoDefault(false);
  fila->addWidget(cmdEjer);
  fila->addWidget(ejercicios_);
  fila->addWidget(noConcilia_);
  fila->addStretch();
  fila->addWidget(cmdNot_);
  fila->addWidget(cmdVerFac_);
  lv->addLayout(fila);

  auto* valores = new QGroupBox(QStringLiteral("Valores"), this);
  auto* vv = new QVBoxLayout(valores);
  grid_ = new ui::grid::TnGrid(valores);
  grid_->setObjectName(QStringLiteral("Gextrac"));
  grid_->setFilterBar(false);
  vv->addWidget(grid_, 1);
  auto* pies = new QHBoxLayout;
  for (const char* p : kPies) {
    auto* l = new QLabel(valores);
    l->setObjectName(QStringLiteral("lblPie") + QString::fromLatin1(p));
    pies->addWidget(l, QByteArray(p) == "Concepto" ? 3 : 1);
  }
  vv->addLayout(pies);
  lv->addWidget(valores, 1);

  picSig_ = new QWidget(this);
  picSig_->setObjectName(QStringLiteral("PicSig"));
  auto* hs = new QHBoxLayout(picSig_);
  hs->addWidget(new QLabel(QString::fromUtf8("Opciones Búsqueda"), picSig_));
  auto* sig = new QPushButton(QStringLiteral("Siguiente"), picSig_);
  sig->setObjectName(QStringLiteral("Cmdsig"));
  auto* este = new QPushButton(QStringLiteral("Cancelar"), picSig_);
  este->setObjectName(QStringLiteral("Cmdeste"));
  hs->addWidget(sig);
  hs->addWidget(este);
  hs->addStretch();
  picSig_->hide();
  lv->addWidget(picSig_);
  ayuda_ = new QLabel(FrmExtractoLogica::TextoAyuda, this);
  ayuda_->setObjectName(QStringLiteral("tnAyu"));
  ayuda_->setWordWrap(true);
  lv->addWidget(ayuda_);

  connect(sig, &QPushButton::clicked, this, [this] {
    l_.BuscaSiguiente(false);
    tras();
  });
  connect(este, &QPushButton::clicked, this, &FrmExtracto::Salir);
  connect(cmdEjer, &QPushButton::clicked, this, [this] {
    l_.FocoEjercicios();
    ejercicios_->setFocus();
    ejercicios_->showPopup();
  });
  connect(ejercicios_, &QComboBox::activated, this, [this](int i) {
    if (llenando_) return;
    l_.ClickEjercicio(ejercicios_->itemText(i));
    tras();
  });
  connect(noConcilia_, &QCheckBox::clicked, this, [this](bool b) {
    l_.ClickNoConcilia(b);
    tras();
  });
  connect(cmdNot_, &QPushButton::clicked, this, [this] {
    l_.NotasCuentaVer();
    tras();
  });
  connect(cmdVerFac_, &QPushButton::clicked, this, [this] { l_.AbreDocumento(); });
  connect(grid_, &ui::grid::TnGrid::HeadClick, this, [this](int col) {
    l_.ClickCabecera(col);
    tras();
  });
  connect(grid_, &ui::grid::TnGrid::FilaCambiada, this, [this](int fila) {
    if (llenando_) return;
    l_.CambiaFila(fila);
    for (const char* p : kPies) PieDe(QString::fromLatin1(p))->setText(l_.Pie.value(QString::fromLatin1(p)));
    cmdVerFac_->setEnabled(l_.VerDuderea);
  });
  connect(grid_, &ui::grid::TnGrid::KeyDown, this, [this](int& tecla, int mods) {
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      tecla = 0;  // consumed; nothing else
      return;
    }
    if (mods != 0 && tecla == Qt::Key_P) {
      tecla = 0;
      Buscar();
      return;
    }
    if (mods == 0 && l_.Tecla(tecla)) {
      tecla = 0;
      tras();
    }
  });
  grid_->vista()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid_->vista(), &QWidget::customContextMenuRequested, this, &FrmExtracto::menuContextual);

  l_.PideBusqueda = [this] {
    FrmSitu s(this);
    s.Logica().Desde = QStringLiteral("EXTRACTO");
    s.Carga();
    s.exec();
    const FrmSituLogica& r = s.Logica();
    FrmExtractoLogica::Busqueda b;
    b.tipo = r.TipoBusqueda.isEmpty() ? QStringLiteral("X") : r.TipoBusqueda;
    b.asiento = r.AstoB;
    b.fecha = r.FecB;
    b.marca = r.Marca;
    b.texto = r.DesB;
    b.imp1 = r.ImpB1;
    b.imp2 = r.ImpB2;
    return b;
  };
  l_.VerNotas = [this](const QString& cta, const QString& nom, std::int32_t apte, int ejer) {
    FrmVerNot v(this);
    v.Logica().Cta = cta;
    v.Logica().NomCta = nom;
    v.Logica().Apte = apte;
    if (apte != 0) v.Logica().Ejer = ejer;
    v.Logica().Desde = QStringLiteral("FrmExtracto");
    v.Carga();
    v.exec();
  };
  // An empty statement: the year list takes the focus and opens, once the
  // load that asks for it has finished.
  l_.AbreEjercicios = [this] {
    l_.FocoEjercicios();
    QTimer::singleShot(0, this, [this] {
      if (!isVisible() || l_.Cerrar) return;
      ejercicios_->setFocus();
      ejercicios_->showPopup();
    });
  };
  Comun05::PintaFormulario(this, "Z");
  l_.Carga();
  ui::AjustaAPantalla(this, QSize(820, 560));
}

QLabel* FrmExtracto::PieDe(const QString& columna) const {
  return findChild<QLabel*>(QStringLiteral("lblPie") + columna);
}

void FrmExtracto::llenaGrid() {
  using ui::grid::ColumnaGrid;
  std::vector<db::Column> cols;
  for (const char* n : {"dia_marca", "dia_asien", "Concilia", "dia_fecha", "Dia_debe", "Dia_haber", "saldo",
                        "Dia_descr", "dia_efect", "Dia_TipoFic", "Dia_Lin", "Dia_Cen", "Dia_NomFic", "Dia_RutaFic",
                        "ejer"}) {
    db::Column c;
    c.name = QString::fromLatin1(n);
    cols.push_back(c);
  }
  cols[1].type = cols[10].type = cols[14].type = 3;
  cols[3].type = 135;
  cols[4].type = cols[5].type = cols[6].type = 5;
  std::vector<std::vector<QVariant>> filas;
  for (const auto& f : l_.Filas)
    filas.push_back({f.marca, f.asiento, f.concilia, QDateTime(f.fecha, QTime(0, 0)), f.debe, f.haber, f.saldo,
                     f.concepto, f.efect, f.tipoFic, f.lin, f.cen, f.nomFic, f.rutaFic, f.ejer});
  llenando_ = true;
  grid_->modelo()->setRecordset(std::make_unique<db::Recordset>(db::Recordset::fromRows(cols, filas)));
  std::vector<ColumnaGrid> c;
  c.push_back({"dia_marca", "M", 30});
  c.push_back({"dia_asien", "Apte", 70, Qt::AlignRight, -1, {}, true, "#,###,##0"});
  c.push_back({"Concilia", "C", 30, {}, -1, {}, l_.ColConcilia});
  // Pending and reconciled lines show a cross and a tick.
  c.back().imagenes = {{QStringLiteral("X"), ui::imagenes::lbot(6)}, {QStringLiteral("C"), ui::imagenes::lbot(12)}};
  c.push_back({"dia_fecha", "Fecha", 80, {}, -1, {}, true, l_.FormatoAno ? "dd/mm/yy" : "dd/mm"});
  for (const char* n : {"Dia_debe", "Dia_haber", "saldo"})
    c.push_back({n, QString::fromLatin1(n) == "Dia_debe" ? "Debe" : QString::fromLatin1(n) == "Dia_haber" ? "Haber" : "Saldo",
                 100, Qt::AlignRight, 2});
  c.push_back({"Dia_descr", "Concepto", int(l_.AnchoConcepto / 15)});
  c.push_back({"dia_efect", "Ef", 30, {}, -1, {}, l_.ColEfect});
  c.back().imagenes = {{QStringLiteral("S"), ui::imagenes::lbot(12)}};
  // The attached document: electronic invoice, document-manager file, scan.
  c.push_back({"Dia_TipoFic", " V", 30});
  c.back().imagenes = {{QStringLiteral("E"), ui::imagenes::iconoBarra(6)},
                       {QStringLiteral("G"), ui::imagenes::iconoBarra(5)},
                       {QStringLiteral("S"), ui::imagenes::iconoBarra(9)}};
  for (const char* n : {"Dia_Lin", "Dia_Cen", "Dia_NomFic", "Dia_RutaFic", "ejer"})
    c.push_back({n, {}, -1, {}, -1, {}, false});
  grid_->setColumnas(c);
  for (int i = 0; i < grid_->columnas(); ++i) grid_->vista()->setColumnHidden(i, !c[size_t(i)].visible);
  // The sorted column's header shows the sort picture.
  QHeaderView* cabecera = grid_->vista()->horizontalHeader();
  cabecera->setSortIndicatorShown(false);
  for (int i = 0; i < grid_->columnas(); ++i) {
    const QString o = l_.Orden(i);
    if (o.isEmpty()) continue;
    cabecera->setSortIndicator(i, o == QLatin1String("D") ? Qt::DescendingOrder : Qt::AscendingOrder);
    cabecera->setSortIndicatorShown(true);
  }
  if (l_.Actual >= 0) grid_->setRow(l_.Actual);
  llenando_ = false;
}

void FrmExtracto::muestra() {
  llenaGrid();
  txtCta_->setText(l_.TxtCta);
  txtNom_->setText(l_.TxtNom);
  alerta_->setText(l_.Alerta);
  alerta_->setVisible(l_.AlertaVisible);
  noConcilia_->setVisible(l_.ColConcilia);
  noConcilia_->setChecked(l_.NoConcilia);
  {
    llenando_ = true;
    if (ejercicios_->count() != l_.Ejercicios.size()) {
      ejercicios_->clear();
      ejercicios_->addItems(l_.Ejercicios);
    }
    ejercicios_->setCurrentIndex(qMax(0, l_.Ejercicios.indexOf(l_.EjerSel)));
    llenando_ = false;
  }
  QFont fn = cmdNot_->font();
  fn.setBold(l_.NotasCuenta);
  cmdNot_->setFont(fn);
  cmdNot_->setStyleSheet(l_.NotasCuenta ? QStringLiteral("color: rgb(255,0,0)") : QString());
  cmdVerFac_->setEnabled(l_.VerDuderea);
  for (const char* p : kPies) PieDe(QString::fromLatin1(p))->setText(l_.Pie.value(QString::fromLatin1(p)));
  PieDe(QStringLiteral("Concepto"))->setStyleSheet(QStringLiteral("color: rgb(0,0,255)"));
  picSig_->setVisible(l_.PicSig);
  buscar_->setEnabled(!l_.SoloSalir);
  if (!l_.Foco.isEmpty()) {
    if (l_.Foco == QLatin1String("Gextrac")) grid_->vista()->setFocus();
    l_.Foco.clear();
  }
}

void FrmExtracto::tras() {
  if (l_.Cerrar) {
    ui::CierraVentana(this, QDialog::Rejected);
    return;
  }
  muestra();
}

void FrmExtracto::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Its first activation may refuse the account (no entries in the year, the
  // user answers No): the close waits for the loop of the opener's exec().
  ui::EnSuApertura abriendo(this);
  l_.Activa();
  tras();
}

void FrmExtracto::Salir() {
  l_.Salir();
  tras();
}

void FrmExtracto::Buscar() {
  l_.Buscar();
  tras();
}

void FrmExtracto::Tecla(int tecla, int modificadores) {
  int k = tecla;
  Q_EMIT grid_->KeyDown(k, modificadores);
}

void FrmExtracto::menuContextual(const QPoint& donde) {
  bool conciliar = true;
  const QString cual = l_.Menu(&conciliar);
  if (cual.isEmpty()) return;
  QMenu m(this);
  if (cual == QLatin1String("MnuEmer")) {
    m.setObjectName(QStringLiteral("MnuEmer"));
    QAction* t = m.addAction(QStringLiteral("Opciones de Cobro en efectivo"));
    t->setEnabled(false);
    QAction* si = m.addAction(QStringLiteral("Marcar cobro en efectivo"));
    QAction* no = m.addAction(QStringLiteral("Desmarcar cobro en efectivo"));
    QAction* r = m.exec(grid_->vista()->viewport()->mapToGlobal(donde));
    if (r == si || r == no) l_.MarcaCobroEfectivo(r == si);
  } else {
    m.setObjectName(QStringLiteral("mnuVerNotas"));
    QAction* notas = m.addAction(QStringLiteral("Notas Apunte"));
    QAction* doc = m.addAction(QStringLiteral("Visualizar Duderea"));
    doc->setEnabled(l_.VerDuderea);
    m.addSeparator()->setVisible(!conciliar);
    QAction* des = m.addAction(QString::fromUtf8("Desmarcar Conciliación"));
    des->setVisible(!conciliar);
    QAction* con = m.addAction(QStringLiteral("Conciliar Apunte"));
    con->setVisible(conciliar);
    QAction* r = m.exec(grid_->vista()->viewport()->mapToGlobal(donde));
    if (r == notas) l_.VerNotApteExt();
    else if (r == doc) l_.AbreDocumento();
    else if (r == des || r == con) l_.Concilia(r == con);
  }
  tras();
}

void FrmExtracto::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    contabilidad::Ayuda(this);
    return;
  }
  QDialog::keyReleaseEvent(e);
}

void FrmExtracto::reject() {
  // Esc (the dialog's own key) and the close button come here, once per
  // press: the exit action decides what one Esc does.
  Salir();
}

void FrmExtracto::Abre(const QString& cuenta) {
  // The statement on the books of the company's accounting program: the
  // accounting years are those of the accounting company ("C") only; other
  // programs keep no such year, and the statement goes without its flag.
  MMain::ConexionConta = MMain::CadenaConexionContabilidad(MMain::EmpresaConta, MMain::NomServidor,
                                                           QStringLiteral("D"), MMain::AplicacionConta);
  bool natural = false;
  if (MMain::AplicacionConta == QLatin1String("C")) {
    QDate inicio = MMain::FechaInicioConta, fin = MMain::FechaFinConta;
    natural = ModTrasContaBrelt::FechasEjercicio(inicio, fin, MMain::EmpresaConta);
    MMain::FechaInicioConta = inicio;
    MMain::FechaFinConta = fin;
  }
  FrmExtracto v;
  v.Logica().EjercicioNaturalConta = natural;
  v.Logica().Carga();
  v.Logica().Cuenta = cuenta;
  v.Logica().AnaDiario = false;
  v.Logica().Apte = 0;
  v.exec();
}
