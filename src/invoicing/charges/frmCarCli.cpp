#include "invoicing/charges/frmCarCli.h"
#include "ui/controls/TnControl.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "invoicing/charges/VentanasListadosCargos.h"
#include "invoicing/listings/MarcoListado.h"
#include "invoicing/masters/MComVta.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/Formularios.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/grid/ComGrid.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Boxes of both kinds, walked alike.
using Cajas = std::initializer_list<QLineEdit*>;

constexpr int kInfo = 64, kError = 16;
const QString kTitulo = QStringLiteral("Cargos a Clientes");

QString num(double v, int dec) { return QLocale(QLocale::Spanish).toString(v, 'f', dec); }
// A number typed, read as every amount box reads it (TorRCom::LeeImporte);
// 0 when it is none.
double leeNum(const QString& t) { return TorRCom::LeeImporte(t).value_or(0.0); }
QLineEdit* campo(QWidget* p, const char* n, int lon, const QString& ayuda = {}) {
  auto* e = new QLineEdit(p);
  e->setObjectName(n);
  if (lon) e->setMaxLength(lon);
  e->setStatusTip(ayuda);
  return e;
}
// An amount box of the charge: a number box of the whole digits its length
// leaves, with its help.
TnControl::txtNum* importe(QWidget* p, const char* n, int lon, const QString& ayuda = {}) {
  auto* e = TnControl::CajaImporte(p, n, "", nullptr, std::max(1, lon - 3));
  e->setNegativos(true);
  e->setStatusTip(ayuda);
  return e;
}
QDateEdit* fecha(QWidget* p, const char* n) {
  auto* d = new QDateEdit(p);
  d->setObjectName(n);
  d->setDisplayFormat("dd/MM/yyyy");
  return d;
}

}  // namespace

frmCarCli* frmCarCli::Abre(std::int32_t codCliente, QWidget* parent) {
  static QPointer<frmCarCli> unica;
  if (!unica) {
    unica = new frmCarCli(parent);
    unica->setAttribute(Qt::WA_DeleteOnClose);
    unica->CodCliente = codCliente;
    ComunF::ActivaFormularioPrevio(false, unica);  // the opener waits until this window closes
    unica->Carga();
  } else if (codCliente != 0) {
    unica->CodCliente = codCliente;
  }
  // Asked for again: back as it was left, not minimised.
  if (unica->isMinimized()) unica->setWindowState(unica->windowState() & ~Qt::WindowMinimized);
  unica->show();
  unica->raise();
  unica->activateWindow();
  return unica;
}

frmCarCli::frmCarCli(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frmCarCli");
  setWindowTitle(QString::fromUtf8("Cargos No Periódicos a Clientes"));
  ModPdf::TeclaAyuda(this);
  auto* v = new QVBoxLayout(this);
  auto* arriba = new QHBoxLayout;
  cmbEjer = new QComboBox(this);
  cmbEjer->setObjectName("cmbEjer");
  cmbEjer->addItems({"Actual", "Historicos"});
  Cmbestado = new QComboBox(this);
  Cmbestado->setObjectName("Cmbestado");
  Cmbestado->addItems({"Pendientes", "No Dudereados", "Dudereados", "Todos"});
  Cmbestado->installEventFilter(this);
  chkTot = new QCheckBox("Totales", this);
  chkTot->setObjectName("chkTot");
  chkPedEmp = new QCheckBox(QString::fromUtf8("Pedir código empleado"), this);
  chkPedEmp->setObjectName("chkPedEmp");
  arriba->addWidget(new QLabel("Ejercicio ...", this));
  arriba->addWidget(cmbEjer);
  arriba->addWidget(Cmbestado);
  arriba->addWidget(chkTot);
  arriba->addWidget(chkPedEmp);
  arriba->addStretch();
  v->addLayout(arriba);

  auto* barra = new QHBoxLayout;
  TnTool1 = new TnTool(this);
  TnTool1->setObjectName("TnTool1");
  TnTool1->setVisibleAnt(false);
  TnTool1->setVisibleSig(false);
  TnTool1->setVisibleBot1(true);
  TnTool1->setBot1Caption("V Previa");
  TnTool1->setVisibleBot2(true);
  TnTool1->setBot2Caption("Estado");
  barra->addWidget(TnTool1);
  ToolExt = new QToolBar(this);
  ToolExt->setObjectName("ToolExt");
  cmdCambiar = new QToolButton(ToolExt);
  cmdCambiar->setObjectName("cmdCambiar");
  cmdCambiar->setText("&Cambiar ");
  cmdCambiar->setPopupMode(QToolButton::InstantPopup);
  cmdCambiar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto* menuCambiar = new QMenu(cmdCambiar);
  menuCambiar->setObjectName("mnuCambiar");
  mnuCambiarEstado = menuCambiar->addAction("Estado");
  mnuCambiarEstado->setObjectName("mnuCambiarEstado");
  mnuCambiarFecha = menuCambiar->addAction("Fecha de Cargo");
  mnuCambiarFecha->setObjectName("mnuCambiarFecha");
  cmdCambiar->setMenu(menuCambiar);
  ToolExt->addWidget(cmdCambiar);
  mnuBorrRan = new QPushButton("Borrado de &Rangos", this);
  mnuBorrRan->setObjectName("mnuBorrRan");
  barra->addWidget(ToolExt);
  barra->addWidget(mnuBorrRan);
  barra->addStretch();
  v->addLayout(barra);

  tdbgCar = new QTableWidget(0, 13, this);
  tdbgCar->setObjectName("tdbgCar");
  tdbgCar->setHorizontalHeaderLabels({"C.Cli", "Cliente", "Emp", "C.Co", "Concepto", "Unid", "Importe", "Dto",
                                      MMain::EmpresaIgic ? "Igic" : "Iva", "Re", "F.Cargo", "Sup", "E"});
  tdbgCar->setSelectionBehavior(QAbstractItemView::SelectRows);
  tdbgCar->setSelectionMode(QAbstractItemView::SingleSelection);
  tdbgCar->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tdbgCar->verticalHeader()->hide();
  tdbgCar->installEventFilter(this);
  tdbgCar->setContextMenuPolicy(Qt::CustomContextMenu);
  mnuemer = new QMenu(tdbgCar);
  mnuemer->setObjectName("mnuemer");
  mnuCambia = mnuemer->addAction("Cambiar Cargo a Ejercicio actual");
  mnuCambia->setObjectName("mnuCambia");
  // The filter bar: a cell over each column, hidden until the Filter button.
  barraFiltro_ = new QWidget(this);
  barraFiltro_->setObjectName("barraFiltro");
  barraFiltro_->setFixedHeight(22);
  for (int c = 0; c < tdbgCar->columnCount(); ++c) {
    auto* celda = new QLineEdit(barraFiltro_);
    celda->setObjectName(QString("filtro%1").arg(c));
    celda->installEventFilter(this);
    connect(celda, &QLineEdit::textChanged, this, [this] { FiltraGrid(); });
    celdas_.push_back(celda);
  }
  barraFiltro_->hide();
  v->addWidget(barraFiltro_);
  v->addWidget(tdbgCar, 1);
  // The grid's footer row: the total of "Importe" stands under its column.
  pieGrid_ = new QWidget(this);
  pieGrid_->setObjectName("pieGrid");
  pieGrid_->setFixedHeight(22);
  lblTotal = new QLabel(pieGrid_);
  lblTotal->setObjectName("lblTotal");
  lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblTotal->setFrameShape(QFrame::Panel);
  pieGrid_->hide();
  v->addWidget(pieGrid_);
  connect(tdbgCar->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { ColocaPie(); });
  connect(tdbgCar->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { ColocaPie(); });

  auto* medio = new QHBoxLayout;
  Datfac = new QGroupBox(this);
  Datfac->setObjectName("Datfac");
  auto* hf = new QHBoxLayout(Datfac);
  txtEjer = campo(Datfac, "txtEjer", 0);
  txtSerFac = campo(Datfac, "txtSerFac", 0);
  txtNFac = campo(Datfac, "txtNFac", 0, QString::fromUtf8("Nº Duderea en la que se ha dudereado el cargo"));
  for (auto [et, e] : {std::pair{"Ejercicio...", txtEjer}, std::pair{"Serie...", txtSerFac},
                       std::pair{"Nº Duderea...", txtNFac}}) {
    e->setReadOnly(true);
    hf->addWidget(new QLabel(QString::fromUtf8(et), Datfac));
    hf->addWidget(e);
  }
  medio->addWidget(Datfac);
  lblDescripcion = new QLabel(QString::fromUtf8("Pulse para ver la descripción completa del concepto."), this);
  lblDescripcion->setObjectName("lblDescripcion");
  lblDescripcion->hide();
  lblDescripcion->installEventFilter(this);
  medio->addWidget(lblDescripcion);
  v->addLayout(medio);
  txtDescrip = new QPlainTextEdit(this);
  txtDescrip->setObjectName("txtDescrip");
  txtDescrip->setMaximumHeight(60);
  txtDescrip->hide();
  txtDescrip->installEventFilter(this);
  v->addWidget(txtDescrip);

  fradat = new QGroupBox(this);
  fradat->setObjectName("fradat");
  auto* ge = new QGridLayout(fradat);
  txtCodCli = campo(fradat, "txtCodCli", 15,
                    QString::fromUtf8("Código de cliente.     [ Enter ] -> Elegir.         [ Caracteres inicio nombre ] "
                                      "-> Selección."));
  txtCliente = campo(fradat, "txtCliente", 0);
  txtCliente->setReadOnly(true);
  txtCodCon = campo(fradat, "txtCodCon", 4,
                    "Codigo del Concepto.   [Enter] -> Elegir   [0] -> Texto Libre   [998] -> Provisiones");
  Txtcon = campo(fradat, "Txtcon", 50,
                 QString::fromUtf8("Descripción del Concepto. Pulsar [F4] para conceptos con varias líneas "));
  txtUnid = importe(fradat, "txtUnid", 13, QString::fromUtf8("Número de Unidades del cargo"));
  txtImporte = importe(fradat, "txtImporte", 13, "Importe del Cargo");
  txtDto = importe(fradat, "txtDto", 6, "Porcentaje de Descuento del cargo.");
  txtIva = importe(fradat, "txtIva", 5,
                 MMain::EmpresaIgic ? "Porcentaje de IGIC del Cargo" : "Porcentaje de I.V.A. del Cargo");
  txtReten = campo(fradat, "txtReten", 1, QString::fromUtf8("[S] -> El cargo tiene Retención         [N] -> Cargo sin retención"));
  Txtsup = campo(fradat, "Txtsup", 1, "[S] -> El Cargo es un Suplido           [N] -> No es un suplido");
  TxtFecha = campo(fradat, "TxtFecha", 10, QString::fromUtf8("Fecha en la que se efecturá el Cargo"));
  txtEmp = campo(fradat, "txtEmp", 4,
                 QString::fromUtf8("Teclee el Empleado. [ Enter ] Elegir. [ Caract. ] Selección por nombre.  0 Sin "
                                   "Empleado"));
  txtEstado = campo(fradat, "txtEstado", 1,
                    "[S] -> Zerorivu en fecha de cargo.    [N] -> No duderear (hasta cambio).    [A] -> Agrupado en "
                    "duderea.");
  int i = 0;
  for (auto [et, e] : std::initializer_list<std::pair<const char*, QLineEdit*>>{
           {"Cliente", txtCodCli}, {"", txtCliente}, {"Concepto", txtCodCon}, {"", Txtcon}, {"Unid", txtUnid},
           {"Importe", txtImporte}, {"Dto", txtDto}, {"Iva", txtIva}, {"Ret", txtReten}, {"Sup", Txtsup},
           {"F.Cargo", TxtFecha}, {"Emp", txtEmp}, {"Estado", txtEstado}}) {
    ge->addWidget(new QLabel(et, fradat), (i / 7) * 2, i % 7);
    ge->addWidget(e, (i / 7) * 2 + 1, i % 7);
    e->installEventFilter(this);
    ++i;
  }
  lblCargos = new QLabel("Total Cargos No Dudereados...", fradat);
  lblCargos->setObjectName("lblCargos");
  txtCargos = campo(fradat, "txtCargos", 0);
  txtCargos->setReadOnly(true);
  ge->addWidget(lblCargos, 4, 0, 1, 2);
  ge->addWidget(txtCargos, 4, 2);
  lblCargos->hide();
  txtCargos->hide();
  fradat->hide();
  v->addWidget(fradat);

  auto panel = [&](const char* nombre, const QString& titulo,
                   std::initializer_list<std::pair<QString, QWidget*>> campos, const QString& boton,
                   std::function<void()> accion) {
    auto* g = new QGroupBox(titulo, this);
    g->setObjectName(nombre);
    auto* l = new QGridLayout(g);
    int f = 0;
    for (auto [et, w] : campos) {
      w->setParent(g);
      l->addWidget(new QLabel(et, g), f, 0);
      l->addWidget(w, f++, 1);
    }
    auto* b = new QPushButton(boton, g);
    connect(b, &QPushButton::clicked, this, accion);
    l->addWidget(b, f, 1);
    g->hide();
    v->addWidget(g);
    return g;
  };
  txtFIni = fecha(this, "txtFIni");
  txtFFin = fecha(this, "txtFFin");
  txtEstAnt = campo(this, "txtEstAnt", 1);
  txtEstNue = campo(this, "txtEstNue", 1);
  PicEstado = panel("PicEstado", "GESTIONAR ESTADO DE CONCEPTOS",
                    {{"Fecha Cargo Inicial ........", txtFIni},
                     {"Fecha Cargo Final ..........", txtFFin},
                     {"Estado anterior ..............", txtEstAnt},
                     {"Estado nuevo .................", txtEstNue}},
                    "Aceptar", [this] { ActEstado(); });
  txtFecCarIni = fecha(this, "txtFecCarIni");
  txtFecCarFin = fecha(this, "txtFecCarFin");
  txtFecCarNueva = fecha(this, "txtFecCarNueva");
  PicFechaCargo = panel("PicFechaCargo", "CAMBIAR FECHAS DE CARGO",
                        {{"Fecha Cargo Inicial ........", txtFecCarIni},
                         {"Fecha Cargo Final ..........", txtFecCarFin},
                         {"Nueva Fecha de Cargo ...", txtFecCarNueva}},
                        "Aceptar", [this] { ActFechaCargo(); });
  txtBFIni = fecha(this, "txtBFIni");
  txtBFFin = fecha(this, "txtBFFin");
  txtBEstado = campo(this, "txtBEstado", 1, "[T]-> Todos [P]->Pendientes [N]->No dudereados");
  PicBorr = panel("PicBorr", "BORRADO DE RANGOS",
                  {{"Fecha Cargo Inicial ........", txtBFIni},
                   {"Fecha Cargo Final ..........", txtBFFin},
                   {"Estado del cargo .............", txtBEstado}},
                  "Borrar", [this] { BorraRango(); });
  Lblmensa = new QLabel(this);
  Lblmensa->setObjectName("Lblmensa");
  v->addWidget(Lblmensa);

  connect(TnTool1, &TnTool::BotAna, this, [this] { Anade(); });
  connect(TnTool1, &TnTool::BotMod, this, [this] { Modifica(); });
  connect(TnTool1, &TnTool::BotBor, this, [this] { Borra(); });
  connect(TnTool1, &TnTool::BotGra, this, [this] { GrabaCargo(); });
  connect(TnTool1, &TnTool::BotSal, this, [this] { Salir(); });
  connect(TnTool1, &TnTool::BotFil, this, [this] { ActivaFiltro(); });
  connect(TnTool1, &TnTool::BotImp, this, [this] { frmLCarCli::Abre(Tabla, parentWidget()); });
  connect(TnTool1, &TnTool::BotBot2, this, [this] { AbrePanel(PicEstado); });
  connect(TnTool1, &TnTool::BotBot1, this, [this] {
    tdbgCar->setFocus();
    db::Params p;
    listados::MuestraVistaPrevia()(
        {"CARGOS A CLIENTES", CarCli::SqlCargos(Tabla, CarCli::CodigoEstado(Cmbestado->currentIndex()), Orden,
                                                CodCliente, p),
         {}, false});
  });
  connect(mnuCambiarEstado, &QAction::triggered, this, [this] { AbrePanel(PicEstado); });
  connect(mnuCambiarFecha, &QAction::triggered, this, [this] { AbrePanel(PicFechaCargo); });
  connect(tdbgCar, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) { MenuHistorico(pos); });
  connect(mnuCambia, &QAction::triggered, this, [this] { CambiaCargoActual(); });
  connect(chkPedEmp, &QCheckBox::toggled, this, [this] { AplicaPedirEmpleado(); });
  connect(mnuBorrRan, &QPushButton::clicked, this, [this] { AbrePanel(PicBorr); });
  connect(cmbEjer, &QComboBox::activated, this, [this](int i) { CambiaEjercicio(i); });
  connect(Cmbestado, &QComboBox::activated, this, [this] {
    Datfac->setVisible(Cmbestado->currentIndex() == 2);
    chkPedEmp->setVisible(!Datfac->isVisible());
    CargaCargos();
  });
  connect(chkTot, &QCheckBox::toggled, this, [this] { MuestraTotal(); });
  connect(tdbgCar->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
    Orden = c + 1;
    CargaCargos();
  });
  connect(tdbgCar, &QTableWidget::cellDoubleClicked, this, [this] {
    if (TnTool1->BotonActivo(2)) Modifica();
  });
  connect(tdbgCar, &QTableWidget::currentCellChanged, this, [this](int r) {
    txtDescrip->hide();
    lblDescripcion->hide();
    if (r < 0 || r >= int(filas_.size())) return;
    const auto& c = filas_[std::size_t(r)];
    txtDescrip->setPlainText(c.desLA);
    lblDescripcion->setVisible(!c.desLA.trimmed().isEmpty());
    txtEjer->setText(c.ejer);
    txtSerFac->setText(c.serie);
    txtNFac->setText(c.nfac);
  });
  resize(1000, 620);
}

void frmCarCli::Carga() {
  try {
    CarCli::PurgaSinEstado();
    hayHistorico_ = CarCli::ExisteHistorico();
    cmbEjer->setEnabled(hayHistorico_);
    cmbEjer->setCurrentIndex(0);
    Cmbestado->setCurrentIndex(0);
    Datfac->hide();
    {
      const QSignalBlocker sinAviso(chkPedEmp);
      chkPedEmp->setChecked(CarCli::LeePedirEmpleado());
    }
    CargaCargos();
    AplicaPedirEmpleado();
  } catch (const db::Error& e) {
    // A company database that lacks a table or a column of the charges.
    if (e.number() == db::kErrObjectMissing || e.number() == db::kErrCommand)
      ModMsgBox::MuestraMensaje(CarCli::MensajeSinActualizar(), kError);
    else
      ModMsgBox::MuestraMensaje(db::UserText(e), kError);
  }
}

void frmCarCli::CargaCargos() {
  const int r = FilaActual();
  filas_ = ListaActual();
  MuestraFilas(r);
  Navegando();
}

std::vector<CarCli::Cargo> frmCarCli::ListaActual() {
  const QString estado = CarCli::CodigoEstado(Cmbestado->currentIndex());
  if (FiltroActivo()) {
    // A reload keeps the filter typed; when it no longer finds a row, the whole list.
    std::vector<ComGrid::CeldaFiltro> celdas;
    for (int c = 0; c < int(celdas_.size()); ++c) celdas.push_back({CarCli::CamposGrid()[c], celdas_[std::size_t(c)]->text()});
    try {
      auto v = CarCli::ListaFiltrada(Tabla, estado, Orden, CodCliente, celdas);
      if (!v.empty()) return v;
    } catch (const db::Error&) {
    }
  }
  return CarCli::Lista(Tabla, estado, Orden, CodCliente);
}

bool frmCarCli::FiltroActivo() const {
  if (barraFiltro_->isHidden()) return false;
  for (const QLineEdit* c : celdas_)
    if (!c->text().isEmpty()) return true;
  return false;
}

void frmCarCli::ActivaFiltro() {
  if (filas_.empty()) return;
  barraFiltro_->show();
  ColocaPie();
  tdbgCar->setEnabled(true);
  tdbgCar->setCurrentCell(0, 0);
  celdas_.front()->setFocus();
}

void frmCarCli::FiltraGrid() {
  if (filtrando_) return;
  filtrando_ = true;
  std::vector<ComGrid::CeldaFiltro> celdas;
  for (int c = 0; c < int(celdas_.size()); ++c) celdas.push_back({CarCli::CamposGrid()[c], celdas_[std::size_t(c)]->text()});
  try {
    auto v = CarCli::ListaFiltrada(Tabla, CarCli::CodigoEstado(Cmbestado->currentIndex()), Orden, CodCliente, celdas);
    // Texts the builder rewrote (a trailing apostrophe, a number) go back to their cells.
    for (int c = 0; c < int(celdas_.size()); ++c)
      if (celdas_[std::size_t(c)]->text() != celdas[std::size_t(c)].texto)
        celdas_[std::size_t(c)]->setText(celdas[std::size_t(c)].texto);
    // Nothing matching: the list shown stays.
    if (!v.empty()) {
      filas_ = std::move(v);
      MuestraFilas(0);
      Navegando();
    }
  } catch (const db::Error& e) {
    ModMsgBox::MuestraMensaje(db::UserText(e), kInfo, kTitulo);
    for (QLineEdit* c : celdas_) c->clear();
  }
  filtrando_ = false;
}

void frmCarCli::QuitaFiltro() {
  filtrando_ = true;
  for (QLineEdit* c : celdas_) c->clear();
  filtrando_ = false;
  barraFiltro_->hide();
  LimpiaCabeceras();
  CargaCargos();
  if (tdbgCar->isEnabled()) tdbgCar->setFocus();
}

void frmCarCli::MiraFiltro(int col) {
  const bool celda = col >= 0;
  tdbgCar->setSelectionBehavior(celda ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
  if (tdbgCar->currentRow() >= 0)
    tdbgCar->selectionModel()->select(tdbgCar->currentIndex(), QItemSelectionModel::ClearAndSelect |
                                                                   (celda ? QItemSelectionModel::NoUpdate
                                                                          : QItemSelectionModel::Rows));
  for (int c = 0; c < tdbgCar->columnCount(); ++c)
    if (auto* h = tdbgCar->horizontalHeaderItem(c))
      h->setForeground(QColor(c == col ? ComGrid::kCabeceraBuscada : ComGrid::kCabeceraFiltro));
}

void frmCarCli::LimpiaCabeceras() {
  tdbgCar->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (int c = 0; c < tdbgCar->columnCount(); ++c)
    if (auto* h = tdbgCar->horizontalHeaderItem(c)) h->setData(Qt::ForegroundRole, QVariant());
  if (tdbgCar->currentRow() >= 0)
    tdbgCar->selectionModel()->select(tdbgCar->currentIndex(),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void frmCarCli::MuestraFilas(int r) {
  tdbgCar->setRowCount(int(filas_.size()));
  const int dec = MMain::DecimalesEmpresa;
  for (int i = 0; i < int(filas_.size()); ++i) {
    const auto& c = filas_[std::size_t(i)];
    const QStringList t{QString::number(c.cli), c.nombre, QString::number(c.emp), QString::number(c.con), c.des,
                        ComGrid::ConMiles(c.unid, std::max(2, dec)), ComGrid::ConMiles(c.importe, 2), num(c.dto, 2),
                        QString::number(c.iva).replace('.', ','), c.reten, c.fecha.toString("dd/MM/yy"), c.sup,
                        c.estado};
    // The three styles: invoiced, pending, not to invoice.
    const QString estilo = CarCli::EstiloFila(c.estado);
    const QColor fondo = estilo == "fact" ? QColor(220, 235, 255) : estilo == "sinfact" ? QColor(255, 255, 255)
                         : estilo == "nofact" ? QColor(255, 225, 225) : QColor();
    for (int k = 0; k < t.size(); ++k) {
      auto* it = new QTableWidgetItem(t[k]);
      if (fondo.isValid()) it->setBackground(fondo);
      if (estilo == "nofact") it->setForeground(QColor(150, 0, 0));
      tdbgCar->setItem(i, k, it);
    }
  }
  tdbgCar->resizeColumnsToContents();
  if (!filas_.empty()) tdbgCar->setCurrentCell(std::clamp(r, 0, int(filas_.size()) - 1), 0);
  ColocaPie();
}

void frmCarCli::Navegando() {
  TnTool1->Habilita(true, filas_.empty());
  const bool libre = TnTool1->BotonActivo(1);
  Cmbestado->setEnabled(libre);
  cmbEjer->setEnabled(libre && hayHistorico_);
  cmdCambiar->setEnabled(libre && !cambiarBloqueado_);
  mnuBorrRan->setEnabled(libre);
}

void frmCarCli::ColocaPie() {
  // The footer and the filter cells stand under and over their columns.
  auto* h = tdbgCar->horizontalHeader();
  const int x0 = tdbgCar->frameWidth() + (tdbgCar->verticalHeader()->isVisible() ? tdbgCar->verticalHeader()->width() : 0);
  lblTotal->setGeometry(x0 + h->sectionViewportPosition(6), 0, h->sectionSize(6), pieGrid_->height());
  for (int c = 0; c < int(celdas_.size()); ++c)
    celdas_[std::size_t(c)]->setGeometry(x0 + h->sectionViewportPosition(c), 0, h->sectionSize(c),
                                         barraFiltro_->height());
}

void frmCarCli::MuestraTotal() {
  pieGrid_->setVisible(chkTot->isChecked());
  ColocaPie();
  double s = 0;
  for (const auto& c : filas_) s += c.importe;  // plain sum: provisions count as they stand
  lblTotal->setText(QLocale(QLocale::Spanish).toString(s, 'f', 2));
}

int frmCarCli::FilaActual() const { return tdbgCar->currentRow(); }

void frmCarCli::VaciaEntrada() {
  for (QLineEdit* e : Cajas{txtCodCli, txtCliente, txtCodCon, Txtcon, txtImporte}) e->clear();
  txtIva->setText("0");
  txtReten->setText("N");
  txtEstado->setText("S");
  txtUnid->setText("1");
  Txtsup->setText("S");
  txtEmp->setText(chkPedEmp->isChecked() ? QString() : "0");
  txtDescrip->clear();
  txtDescrip->hide();
  supliDefecto_.clear();
  for (QLineEdit* e : Cajas{txtCodCon, txtReten, Txtcon, txtIva, txtDto, Txtsup}) e->setEnabled(true);
  lblCargos->hide();
  txtCargos->hide();
  txtCodCli->setFocus();
}

void frmCarCli::CambiaModo(const QString& modo) {
  if (modo == "B") {
    cambiarBloqueado_ = false;
    fradat->hide();
    lblCargos->hide();
    txtCargos->hide();
    tdbgCar->setEnabled(true);
    anadiendo_ = false;
    Navegando();
    tdbgCar->setFocus();
    return;
  }
  fradat->show();
  lblCargos->hide();
  txtCargos->hide();
  cmdCambiar->setEnabled(false);
  TnTool1->Habilita(false, false);
  tdbgCar->setEnabled(false);
  completaDes_ = false;
  if (modo == "A") {
    txtDto->clear();
    TxtFecha->setText(QDate::currentDate().toString("dd/MM/yyyy"));
    VaciaEntrada();
  } else {
    const int r = FilaActual();
    if (r < 0 || r >= int(filas_.size())) return;
    actual_ = filas_[std::size_t(r)];
    const auto& c = actual_;
    txtCodCli->setText(QString::number(c.cli));
    txtCliente->setText(c.nombre);
    txtCodCon->setText(QString::number(c.con));
    Txtcon->setText(c.des);
    txtUnid->setText(num(c.unid, 2));
    txtImporte->setText(num(c.importe, MMain::DecimalesEmpresa));
    txtDto->setText(num(c.dto, 2));
    txtIva->setText(QString::number(c.iva).replace('.', ','));
    txtReten->setText(c.reten);
    Txtsup->setText(c.sup);
    TxtFecha->setText(c.fecha.toString("dd/MM/yyyy"));
    txtEmp->setText(QString::number(c.emp));
    txtEstado->setText(c.estado);
    txtDescrip->setPlainText(c.desLA);
    cliente_.tventa = c.tventa;
    const bool prov = c.con == 998;
    for (QLineEdit* e : Cajas{txtCodCon, txtUnid, Txtcon, txtIva, txtDto, txtReten}) e->setEnabled(!prov);
    if (prov) {
      txtCargos->setText(num(CarCli::TotalPendiente(Tabla, c.cli), 2));
      lblCargos->show();
      txtCargos->show();
    }
    txtCodCli->setFocus();
  }
}

void frmCarCli::Anade() {
  if (Tabla != CarCli::kActual) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("Para añadir Cargos debe hacerlo desde la configuración de ejercicio "
                                                "actual."),
                              kInfo, kTitulo);
    return;
  }
  anadiendo_ = true;
  CambiaModo("A");
}

void frmCarCli::Modifica() {
  const int r = FilaActual();
  if (r < 0 || r >= int(filas_.size())) return;
  if (Tabla != CarCli::kActual) {
    if (ModMsgBox::MuestraMensaje(QString::fromUtf8("Para modificar el Cargo debe hacerlo desde la configuración de "
                                                    "ejercicio actual.\r\n¿Desea cambiar el cargo al ejercicio "
                                                    "actual?"),
                                  36) == seam::Yes)
      PasaCargoActual();
    return;
  }
  const auto& c = filas_[std::size_t(r)];
  if (c.estado == "F") {
    if (ModMsgBox::MuestraMensaje("El estado del Cargo es DUDEREADO ¿Desea Cambiar el estado a SIN DUDEREAR?",
                                  4 + 64 + 256) != seam::No) {
      const std::int32_t lin = c.lin;
      CarCli::RevierteCargo(lin);
      CargaCargos();
      for (int i = 0; i < int(filas_.size()); ++i)
        if (filas_[std::size_t(i)].lin == lin) tdbgCar->setCurrentCell(i, 0);
    }
    tdbgCar->setFocus();
    return;
  }
  anadiendo_ = false;
  CambiaModo("M");
}

void frmCarCli::Borra() {
  const int r = FilaActual();
  if (r < 0 || r >= int(filas_.size())) return;
  if (ModMsgBox::MuestraMensaje(QString::fromUtf8(" ¿ Está Seguro de Eliminar La línea Actual de Cargos ?"),
                                4 + 16 + 256) == seam::Yes) {
    const auto c = filas_[std::size_t(r)];
    if (!CarCli::BorraCargo(Tabla, c.lin, c.fecha))
      ModMsgBox::MuestraMensaje(QString::fromUtf8("El cargo no se ha borrado: hay más de un cargo con ese número y "
                                                  "fecha de cargo."),
                                kInfo, kTitulo);
    CargaCargos();
  }
  if (!filas_.empty()) tdbgCar->setCurrentCell(0, 0);
  tdbgCar->setFocus();
}

void frmCarCli::EnterCliente() {
  QString t = txtCodCli->text().trimmed();
  bool num6 = false;
  t.toLongLong(&num6);
  if (num6 && t.size() > 6) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("El código de cliente no puede ser mayor de 6 dígitos"), kError);
    txtCodCli->clear();
    return;
  }
  QString codigo = t;
  if (!num6 || t.toInt() <= 0)
    t = ComunF::EligeCliente(codigo, txtCodCli, false, num6 ? QString() : QString("IsNull(Cli_Baja,'')<>'S' "), {},
                             true, {});
  if (t.isEmpty() || t == "-1") {
    txtCodCli->clear();
    txtCliente->clear();
    return;
  }
  txtCodCli->setText(t);
  const std::int32_t cod = t.toInt();
  cliente_ = CarCli::LeeCliente(cod);
  if (cliente_.baja && ModMsgBox::MuestraMensaje(QString::fromUtf8("El cliente está dado de baja. Desea asignarle "
                                                                   "cargos igualmente"),
                                                 4 + 32 + 256) != seam::Yes) {
    txtCodCli->clear();
    txtCliente->clear();
    return;
  }
  txtCliente->setText(cliente_.nombre);
  const int con = txtCodCon->text().trimmed().toInt();
  if (t != cliFoco_ && con != 0) {
    const auto k = CarCli::LeeConcepto(con);
    if (k.existe) {
      txtReten->setText(cliente_.reten);
      txtImporte->setText(num(CarCli::PrecioTarifa(k, cliente_.tar), MMain::DecimalesEmpresa));
      txtIva->setText(QString::number(k.iva).replace('.', ','));
      txtDto->setText(num(cliente_.dto, 2));
    }
  }
  cliFoco_ = t;
  txtCodCon->setFocus();
}

void frmCarCli::EnterConcepto() {
  const QString t = txtCodCon->text().trimmed();
  if (!(t.isEmpty() || (t != "0" && t.size() < 4))) return (void)Txtcon->setFocus();
  for (QLineEdit* e : Cajas{Txtcon, txtReten, txtIva, txtDto, Txtsup}) e->setEnabled(true);
  lblCargos->hide();
  txtCargos->hide();
  if (t == "998") {
    txtCargos->setText(num(CarCli::TotalPendiente(Tabla, txtCodCli->text().toInt()), 2));
    lblCargos->show();
    txtCargos->show();
    Txtcon->setText("PROVISIONES ");
    txtReten->setText("N");
    txtIva->setText("0");
    txtDto->setText("0");
    Txtsup->setText("N");
    for (QLineEdit* e : Cajas{Txtcon, txtReten, txtIva, txtDto, Txtsup}) e->setEnabled(false);
    txtUnid->setFocus();
    return;
  }
  if (t == "0") {
    Txtsup->setEnabled(true);
    Txtsup->setReadOnly(false);
    Txtsup->setFocusPolicy(Qt::StrongFocus);
    Txtcon->setFocus();
    return;
  }
  if (t != conFoco_ || anadiendo_) {
    const QString cod = ComunF::EligeConcepto(txtCodCon, false, true, "", true);
    if (cod.toInt() <= 0) {
      Txtcon->clear();
      return;
    }
    const auto k = CarCli::LeeConcepto(cod.toInt());
    supliDefecto_.clear();
    if (k.existe) {
      txtCodCon->setText(cod);
      Txtcon->setText(k.des);
      txtDescrip->setPlainText(k.desLA);
      txtReten->setText(cliente_.reten);
    }
    if (anadiendo_ && k.existe) {
      txtImporte->setText(num(CarCli::PrecioTarifa(k, cliente_.tar), MMain::DecimalesEmpresa));
      txtIva->setText(QString::number(k.iva).replace('.', ','));
      txtDto->setText(num(cliente_.dto, 2));
      supliDefecto_ = k.supli;
      double precio = 0, iva = 0;
      QString sup;
      if (MComVta::TarifaCliente(txtCodCli->text().toInt(), cod.toInt(), precio, iva, sup)) {
        txtImporte->setText(num(precio, MMain::DecimalesEmpresa));
        txtIva->setText(QString::number(iva).replace('.', ','));
        supliDefecto_ = sup.trimmed();
      }
      Txtsup->setText(supliDefecto_.isEmpty() ? Txtsup->text() : supliDefecto_);
      completaDes_ = k.esp != "N";
      (completaDes_ ? Txtcon : txtUnid)->setFocus();
      conFoco_ = cod;
      return;
    }
    conFoco_ = cod;
  }
  txtUnid->setFocus();
}

CarCli::Cargo frmCarCli::LeeEntrada() const {
  CarCli::Cargo c = actual_;
  c.cli = txtCodCli->text().trimmed().toInt();
  c.con = txtCodCon->text().trimmed().toInt();
  c.des = Txtcon->text();
  c.desLA = txtDescrip->toPlainText();
  c.unid = leeNum(txtUnid->text());
  c.importe = leeNum(txtImporte->text());
  c.dto = leeNum(txtDto->text());
  c.iva = leeNum(txtIva->text());
  c.reten = txtReten->text().trimmed().toUpper();
  c.sup = Txtsup->text().trimmed().toUpper();
  c.fecha = QDate::fromString(TxtFecha->text().trimmed(), "dd/MM/yyyy");
  c.emp = txtEmp->text().trimmed().toInt();
  c.estado = txtEstado->text().trimmed().toUpper();
  return c;
}

bool frmCarCli::ValidaEmpleado() {
  if (!chkPedEmp->isChecked()) {
    txtEmp->setText("0");
    return true;
  }
  const QString e = ComunF::EligeEmpleado(txtEmp, false);
  txtEmp->setText(e.isEmpty() ? "0" : e);
  if (e.isEmpty()) txtEmp->setFocus();
  return !e.isEmpty();
}

void frmCarCli::AplicaPedirEmpleado() {
  txtEmp->setFocusPolicy(chkPedEmp->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
  if (tdbgCar->isEnabled() && isVisible()) tdbgCar->setFocus();
  else if (txtCodCli->isVisible()) txtCodCli->setFocus();
}

bool frmCarCli::GrabaCargo() {
  CarCli::Cargo c = LeeEntrada();
  if (!ValidaEmpleado()) return false;
  c.emp = txtEmp->text().trimmed().toInt();
  if (c.cli <= 0 || !CarCli::LeeCliente(c.cli).existe) {
    ModMsgBox::MuestraMensaje(" Debe especificar un Cliente ", kError);
    return txtCodCli->setFocus(), false;
  }
  if (!QStringLiteral("SNFA").contains(c.estado) || c.estado.size() != 1) return txtEstado->setFocus(), false;
  if (!c.fecha.isValid()) return TxtFecha->setFocus(), false;
  if (!CarCli::ValidaIva(c.iva, c.fecha, MMain::EmpresaIgic)) return txtIva->setFocus(), false;
  if (!CarCli::ValidaImporte(c.importe)) return txtImporte->setFocus(), false;
  if (cliente_.codigo == c.cli) c.clienteLeido = cliente_.identidad;
  std::optional<std::int32_t> lin;
  try {
    lin = CarCli::GrabaCargo(c, anadiendo_, cliente_.tventa, anadiendo_ ? nullptr : &actual_);
  } catch (const db::Error& e) {
    ModMsgBox::MuestraMensaje(db::UserText(e), kError);
    CambiaModo("B");
    return false;
  }
  if (!lin) {
    txtEstado->setText(c.estado);
    txtEstado->setFocus();
    return false;
  }
  const bool seguir = anadiendo_;
  CargaCargos();
  for (int i = 0; i < int(filas_.size()); ++i)
    if (filas_[std::size_t(i)].lin == *lin) tdbgCar->setCurrentCell(i, 0);
  if (seguir) {
    TnTool1->Habilita(false, false);
    tdbgCar->setEnabled(false);
    VaciaEntrada();
  } else {
    CambiaModo("B");
  }
  return true;
}

void frmCarCli::CambiaEjercicio(int indice) {
  Tabla = cmbEjer->itemText(indice).toUpper() == "HISTORICOS" ? CarCli::kHistorico : CarCli::kActual;
  cambiarBloqueado_ = Tabla == CarCli::kHistorico;
  CargaCargos();
  if (!filas_.empty() && isVisible()) tdbgCar->setFocus();
}

void frmCarCli::AbrePanel(QGroupBox* panel) {
  const QDate hoy = QDate::currentDate(), primero(hoy.year(), hoy.month(), 1);
  const QDate ultimo = TorRCom::UltimoDiaMes(primero);
  for (QDateEdit* d : {txtFIni, txtFecCarIni, txtBFIni}) d->setDate(primero);
  for (QDateEdit* d : {txtFFin, txtFecCarFin, txtBFFin}) d->setDate(ultimo);
  txtFecCarNueva->setDate(hoy);
  if (txtEstAnt->text().isEmpty()) txtEstAnt->setText("N");
  if (txtEstNue->text().isEmpty()) txtEstNue->setText("N");
  if (txtBEstado->text().isEmpty()) txtBEstado->setText("T");
  TnTool1->HabiManual(false, false, false, false, false, false, false, false, false, false, false, true);
  for (QWidget* w : std::initializer_list<QWidget*>{cmdCambiar, mnuBorrRan, Cmbestado, cmbEjer})
    w->setEnabled(false);
  for (QGroupBox* g : {PicEstado, PicFechaCargo, PicBorr}) g->setVisible(g == panel);
  tdbgCar->setEnabled(false);
  (panel == PicEstado ? txtFIni : panel == PicFechaCargo ? txtFecCarIni : txtBFIni)->setFocus();
}

void frmCarCli::CierraPanel() {
  for (QGroupBox* g : {PicEstado, PicFechaCargo, PicBorr}) g->hide();
  cambiarBloqueado_ = false;
  Navegando();
  tdbgCar->setEnabled(true);
  tdbgCar->setFocus();
}

void frmCarCli::ActEstado() {
  if (txtFFin->date() < txtFIni->date()) {
    ModMsgBox::MuestraMensaje("La fecha inicial no puede ser superior a la final.", kInfo);
    return txtFIni->setFocus();
  }
  CarCli::CambiaEstado(Tabla, txtFIni->date(), txtFFin->date(), txtEstAnt->text(), txtEstNue->text());
  CargaCargos();
  ModMsgBox::MuestraMensaje("Proceso terminado.", kInfo);
  CierraPanel();
}

void frmCarCli::ActFechaCargo() {
  if (txtFecCarFin->date() < txtFecCarIni->date()) {
    ModMsgBox::MuestraMensaje("La fecha inicial no puede ser superior a la final.", kInfo);
    return txtFecCarIni->setFocus();
  }
  CarCli::CambiaFecha(Tabla, txtFecCarIni->date(), txtFecCarFin->date(), txtFecCarNueva->date());
  CargaCargos();
  ModMsgBox::MuestraMensaje("Proceso terminado.", kInfo);
  CierraPanel();
}

void frmCarCli::BorraRango() {
  if (txtBFFin->date() < txtBFIni->date()) {
    ModMsgBox::MuestraMensaje("La fecha final debe ser mayor que la fecha incial.", kInfo);
    return txtBFIni->setFocus();
  }
  if (ModMsgBox::MuestraMensaje(QString::fromUtf8("¿Desea borrar los cargos de clientes en el rango especificado?"),
                                4 + 64 + 256) != seam::Yes)
    return txtBFIni->setFocus();
  CarCli::BorraRango(Tabla, txtBFIni->date(), txtBFFin->date(), txtBEstado->text().trimmed());
  CargaCargos();
  ModMsgBox::MuestraMensaje("Proceso terminado.", kInfo);
  CierraPanel();
}

void frmCarCli::PasaCargoActual() {
  const int r = FilaActual();
  if (r < 0 || r >= int(filas_.size())) return;
  const auto c = filas_[std::size_t(r)];
  try {
    if (!CarCli::PasaCargoActual(c.lin, c.fecha))
      ModMsgBox::MuestraMensaje(QString::fromUtf8("El cargo no se ha pasado: hay más de un cargo con ese número y "
                                                  "fecha de cargo."),
                                kInfo, kTitulo);
  } catch (const db::Error& e) {
    ModMsgBox::MuestraMensaje(db::UserText(e), kError, kTitulo);
  }
  CargaCargos();
  for (int i = 0; i < int(filas_.size()); ++i)
    if (filas_[std::size_t(i)].lin >= c.lin) {
      tdbgCar->setCurrentCell(i, 0);
      break;
    }
}

void frmCarCli::MenuHistorico(const QPoint& pos) {
  if (Tabla != CarCli::kHistorico || filas_.empty() || !tdbgCar->isEnabled()) return;
  mnuemer->popup(tdbgCar->viewport()->mapToGlobal(pos));
}

void frmCarCli::CambiaCargoActual() {
  if (ModMsgBox::MuestraMensaje(QString::fromUtf8("¿Desea cambiar el cargo al ejercicio actual?"), 4 + 32) ==
      seam::Yes)
    PasaCargoActual();
}

void frmCarCli::Salir() {
  if (PicEstado->isVisible() || PicFechaCargo->isVisible() || PicBorr->isVisible()) return CierraPanel();
  if (fradat->isVisible()) return CambiaModo("B");
  if (!barraFiltro_->isHidden()) return QuitaFiltro();
  close();
}

void frmCarCli::closeEvent(QCloseEvent* e) {
  CarCli::GrabaPedirEmpleado(chkPedEmp->isChecked());
  ComunF::ActivaFormularioPrevio(true, this);
  QWidget::closeEvent(e);
}

void frmCarCli::EntraDescripcion() {
  if (!txtDescrip->toPlainText().trimmed().isEmpty()) {
    txtDescrip->setReadOnly(false);
    txtDescrip->show();
  }
  if (!completaDes_) return;
  if (!Txtcon->text().endsWith(' ')) Txtcon->setText(Txtcon->text() + ' ');
  Txtcon->end(false);
}

bool frmCarCli::eventFilter(QObject* o, QEvent* e) {
  if (o == lblDescripcion && e->type() == QEvent::MouseButtonPress) {
    txtDescrip->setReadOnly(true);
    txtDescrip->setVisible(!txtDescrip->isVisible());
    return true;
  }
  if (e->type() == QEvent::FocusIn && !barraFiltro_->isHidden()) {
    const auto celda = std::find(celdas_.begin(), celdas_.end(), o);
    if (celda != celdas_.end()) MiraFiltro(int(celda - celdas_.begin()));
    else if (o == tdbgCar) MiraFiltro(-1);
  }
  // The long description stays open while the cursor moves between it and the
  // description; going anywhere else in the window hides it.
  if (e->type() == QEvent::FocusOut && (o == Txtcon || o == txtDescrip)) {
    const auto razon = static_cast<QFocusEvent*>(e)->reason();
    QWidget* nuevo = QApplication::focusWidget();
    if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason && nuevo != Txtcon &&
        nuevo != txtDescrip)
      txtDescrip->hide();
  }
  if (e->type() == QEvent::FocusIn) {
    if (o == tdbgCar)
      Lblmensa->setText(QString::fromUtf8("Pulse:  [ Enter ] para Modificar  [ Insertar ] Para añadir   [ Suprimir ] "
                                          "para Borrar."));
    else if (auto* w = qobject_cast<QLineEdit*>(o))
      Lblmensa->setText(w->statusTip());
    if (o == Txtcon) EntraDescripcion();
  }
  if (e->type() == QEvent::FocusOut && o == txtIva) {
    const bool sup = (leeNum(txtIva->text()) == 0 && supliDefecto_.isEmpty()) || supliDefecto_ == "S";
    Txtsup->setReadOnly(!sup);
    Txtsup->setFocusPolicy(sup ? Qt::StrongFocus : Qt::ClickFocus);
    Txtsup->setText(sup ? "S" : "N");
  }
  if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(o, e);
  auto* k = static_cast<QKeyEvent*>(e);
  const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  // F4 opens the long description; F2 proposes the next free concept code,
  // ready for the picker to offer its creation.
  if (k->key() == Qt::Key_F4 && (o == txtCodCon || o == Txtcon)) {
    txtDescrip->setReadOnly(false);
    txtDescrip->show();
    txtDescrip->setFocus();
    txtDescrip->moveCursor(QTextCursor::End);
    return true;
  }
  if (k->key() == Qt::Key_F2 && o == txtCodCon && Txtcon->text().trimmed().isEmpty()) {
    txtCodCon->setText(ModSQL::SiguienteCodigo(MMain::ConexionBDEmpresa(), "Conceptos", "Con_cod", ""));
    return true;
  }
  // The long description takes no apostrophe; Enter goes on to the units, or
  // back to the grid when the entry is closed (Shift+Enter breaks the line).
  if (o == txtDescrip) {
    if (k->text().contains('\'')) return true;
    if (enter && !(k->modifiers() & Qt::ShiftModifier)) {
      if (fradat->isVisible()) txtUnid->setFocus();
      else if (tdbgCar->isEnabled()) tdbgCar->setFocus();
      return true;
    }
    return QWidget::eventFilter(o, e);
  }
  if (o == Cmbestado) {
    if (enter && tdbgCar->isEnabled()) return tdbgCar->setFocus(), true;
    return QWidget::eventFilter(o, e);
  }
  if (k->key() == Qt::Key_Down && std::find(celdas_.begin(), celdas_.end(), o) != celdas_.end()) {
    tdbgCar->setFocus();
    return true;
  }
  if (o == tdbgCar) {
    if (k->key() == Qt::Key_Up && !barraFiltro_->isHidden() && tdbgCar->currentRow() <= 0) {
      celdas_[std::size_t(std::max(0, tdbgCar->currentColumn()))]->setFocus();
      return true;
    }
    if (enter && TnTool1->BotonActivo(2)) return Modifica(), true;
    if (k->key() == Qt::Key_Insert) return Anade(), true;
    if (k->key() == Qt::Key_Delete && TnTool1->BotonActivo(3)) return Borra(), true;
    return false;
  }
  if (!enter) return QWidget::eventFilter(o, e);
  if (o == txtCodCli) return EnterCliente(), true;
  if (o == txtCodCon) return EnterConcepto(), true;
  if (o == txtEstado) return GrabaCargo(), true;
  if (o == txtEmp && !ValidaEmpleado()) return true;
  if (o == txtIva && !CarCli::ValidaIva(leeNum(txtIva->text()),
                                        QDate::fromString(TxtFecha->text().trimmed(), "dd/MM/yyyy"),
                                        MMain::EmpresaIgic))
    return true;
  focusNextChild();
  return true;
}

void frmCarCli::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) return Salir();
  if (e->key() == Qt::Key_PageDown && fradat->isVisible()) return (void)GrabaCargo();
  QWidget::keyPressEvent(e);
}
