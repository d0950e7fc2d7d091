// Collection-state desk: see Frmctrfac.h.

#include "invoicing/state/Frmctrfac.h"

#include "foundation/Estado.h"
#include "invoicing/masters/Frmbran.h"
#include "invoicing/routines/RutComu.h"
#include "invoicing/tools/ModPdf.h"
#include "invoicing/tools/frmPedRan.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/dialogs/VentanaNoDisponible.h"
#include "ui/grid/TnGrid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTableView>
#include <QVBoxLayout>

namespace {
QPointer<Frmctrfac> unica;
}

Frmctrfac::Ventanas& Frmctrfac::Aperturas() {
  static Ventanas v{
      [](std::int32_t) { ui::VentanaNoDisponible(QStringLiteral("Entregas a Cuenta"), QStringLiteral("frmEntregas")); },
      [] { ui::VentanaNoDisponible(QStringLiteral("Combinar Zerorivu"), QStringLiteral("frmCombFact")); },
      [] { ui::VentanaNoDisponible(QStringLiteral("Desmarcar Contabilizadas"), QStringLiteral("frmDesmC")); },
      [](const Ctrfac::ClaveFactura&) {
        ui::VentanaNoDisponible(QStringLiteral("Zerorivu"), QStringLiteral("Frmduderea"));
      }};
  return v;
}

Frmctrfac* Frmctrfac::Instancia() { return unica.data(); }

Frmctrfac* Frmctrfac::Abre() {
  if (!unica) {
    unica = new Frmctrfac;
    unica->setAttribute(Qt::WA_DeleteOnClose);
  }
  Mutilidades::TraeAlFrente(unica);
  return unica;
}

Frmctrfac::Frmctrfac(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("Frmctrfac"));
  setWindowTitle(QString::fromUtf8(Ctrfac::kTitulo));
  resize(900, 560);
  auto* l = new QVBoxLayout(this);
  chkTodos_ = new QCheckBox(QString::fromUtf8("&Todos los años"), this);
  chkTodos_->setObjectName(QStringLiteral("chkTodos"));
  l->addWidget(chkTodos_);
  auto* lbl = new QLabel(QString::fromUtf8("Para Cambiar el Estado: Sitúe el cursor sobre la Duderea y teclee   "
                                           "[P]->Pagada  [D]->Debida  [T]->Devuelta. También puede cambiar el "
                                           "estado haciendo Click con el botón derecho del ratón."),
                         this);
  lbl->setObjectName(QStringLiteral("lblmensa1"));
  lbl->setWordWrap(true);
  l->addWidget(lbl);
  grid_ = new ui::grid::TnGrid(this);
  grid_->setObjectName(QStringLiteral("Gcontrol"));
  grid_->setConexion(&MMain::ConexionBDEmpresa());
  std::vector<ui::grid::ColumnaGrid> cols;
  for (const auto& c : Ctrfac::ColumnasControl()) {
    ui::grid::ColumnaGrid g;
    g.campo = QString::fromUtf8(c.campo);
    g.titulo = QString::fromUtf8(c.titulo);
    if (g.campo == QLatin1String("fac_fec")) g.formato = QStringLiteral("dd/mm/yy");
    if (g.campo == QLatin1String("Fac_ent") || g.campo == QLatin1String("Fac_tot") || g.campo == QLatin1String("Total"))
      g.decimales = 2;
    cols.push_back(g);
  }
  // The year and the client, read by the actions, not shown.
  for (const char* oculta : {"Ejer", "Cli_cod"}) {
    ui::grid::ColumnaGrid g;
    g.campo = QString::fromUtf8(oculta);
    g.visible = false;
    cols.push_back(g);
  }
  grid_->setColumnas(cols);
  // Grid style "Devuelta": returned invoices stand out.
  grid_->modelo()->estiloFila = [this](int fila, int role) -> QVariant {
    const auto* rs = grid_->modelo()->recordset();
    if (!rs) return {};
    const int col = 2;
    if (grid_->modelo()->valor(fila, col).toString().trimmed() != QLatin1String("DEVUELTA")) return {};
    return role == Qt::BackgroundRole ? QVariant(QColor(255, 224, 224)) : QVariant(QColor(160, 0, 0));
  };
  l->addWidget(grid_, 1);
  auto* lbl1 = new QLabel(QString::fromUtf8("Doble click sobre la línea se posiciona en la duderea."), this);
  lbl1->setObjectName(QStringLiteral("Label1"));
  l->addWidget(lbl1);
  auto* b = new QHBoxLayout;
  auto boton = [&](const char* nombre, const char* texto, void (Frmctrfac::*accion)()) {
    auto* x = new TnControl::TnBoton(this);
    x->setObjectName(QString::fromUtf8(nombre));
    x->setText(QString::fromUtf8(texto));
    connect(x, &QPushButton::clicked, this, accion);
    b->addWidget(x);
  };
  boton("cmdEstado", "&Estado por Rangos", &Frmctrfac::EstadoPorRangos);
  boton("cmdEntregas", "E&ntregas", &Frmctrfac::Entregas);
  boton("cmdImprimir", "&Imprimir", &Frmctrfac::Imprimir);
  boton("CmdBorrar", "&Borrar", &Frmctrfac::BorrarActual);
  boton("CmdBorran", "Borrar &Rangos", &Frmctrfac::BorrarRangos);
  boton("cmdCombinar", "&Combinar", &Frmctrfac::Combinar);
  boton("cmdsalir", "&Salir", &Frmctrfac::Salir);
  l->addLayout(b);
  TnAyu_ = new TnControl::TnMensa(this);
  TnAyu_->setObjectName(QStringLiteral("TnAyu"));
  l->addWidget(TnAyu_);
  mnuEst_ = new QMenu(QStringLiteral("Cambio Estado"), this);
  mnuEst_->setObjectName(QStringLiteral("mnuEst"));
  auto* pag = mnuEst_->addAction(QStringLiteral("Pagada"));
  pag->setObjectName(QStringLiteral("mnuEstPag"));
  auto* deb = mnuEst_->addAction(QStringLiteral("Debida"));
  deb->setObjectName(QStringLiteral("mnuEstDeb"));
  auto* dev = mnuEst_->addAction(QStringLiteral("Devuelta"));
  dev->setObjectName(QStringLiteral("mnuEstDevu"));
  connect(pag, &QAction::triggered, this, [this] { CambiaEstado(QStringLiteral("P")); });
  connect(deb, &QAction::triggered, this, [this] { CambiaEstado(QStringLiteral("D")); });
  connect(dev, &QAction::triggered, this, [this] { CambiaEstado(QStringLiteral("T")); });
  // The window's menu bar holds the unmarking of posted invoices.
  auto* barra = new QMenuBar(this);
  barra->setObjectName(QStringLiteral("MenuCtrfac"));
  barra->setNativeMenuBar(false);
  auto* desm = barra->addAction(QStringLiteral("Desmarcar Contabilizadas"));
  desm->setObjectName(QStringLiteral("mnuDesmarcarC"));
  connect(desm, &QAction::triggered, this, [] { Aperturas().Desmarcar(); });
  l->setMenuBar(barra);

  connect(chkTodos_, &QCheckBox::clicked, this, [this] {
    CargaGrid();
    grid_->setFocus();
  });
  connect(grid_, &ui::grid::TnGrid::DobleClick, this, &Frmctrfac::DobleClick);
  connect(grid_, &ui::grid::TnGrid::KeyDown, this, &Frmctrfac::teclaGrid);
  connect(grid_, &ui::grid::TnGrid::FocoRecibido, this, [this] {
    TnAyu_->setText(QString::fromUtf8("Cambiar Estado: Situése encima de la Duderea y Teclee   [P] -> Pagada  "
                                      "[D] -> Debida  [T] -> Devuelta"));
  });
  grid_->vista()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid_->vista(), &QWidget::customContextMenuRequested, this, &Frmctrfac::menuEstado);
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  CargaGrid();
}

Frmctrfac::~Frmctrfac() = default;

void Frmctrfac::CargaGrid() {
  grid_->Abrir(Ctrfac::SqlControl(chkTodos_->isChecked()));
  if (grid_->filas() > 0 && grid_->Row() < 0) grid_->setRow(0);
}

bool Frmctrfac::tieneFila() const { return grid_->filas() > 0 && grid_->Row() >= 0; }

Ctrfac::ClaveFactura Frmctrfac::claveActual() const {
  if (!tieneFila()) return {};
  return {grid_->valor(QStringLiteral("Fac_cod")).toInt(), grid_->valor(QStringLiteral("serie")).toString(),
          std::int16_t(grid_->valor(QStringLiteral("Ejer")).toInt())};
}

void Frmctrfac::Restaura() {
  const Ctrfac::ClaveFactura recordada = claveActual();
  grid_->Refrescar();
  std::vector<Ctrfac::ClaveFactura> claves;
  auto* m = grid_->modelo();
  int cCod = -1, cSer = -1, cEjer = -1;
  for (int c = 0; c < grid_->columnas(); ++c) {
    const QString campo = m->columna(c).campo.toLower();
    if (campo == QLatin1String("fac_cod")) cCod = c;
    if (campo == QLatin1String("serie")) cSer = c;
    if (campo == QLatin1String("ejer")) cEjer = c;
  }
  for (int f = 0; f < grid_->filas(); ++f)
    claves.push_back({m->valor(f, cCod).toInt(), m->valor(f, cSer).toString(), std::int16_t(m->valor(f, cEjer).toInt())});
  const int fila = Ctrfac::FilaDe(claves, recordada);
  if (fila >= 0) grid_->setRow(fila);
  else if (grid_->filas() > 0) grid_->setRow(0);
  if (grid_->isEnabled() && grid_->isVisible()) grid_->setFocus();
}

void Frmctrfac::CambiaEstado(const QString& letra) {
  if (tieneFila()) {
    Ctrfac::FilaEstado f{claveActual(), grid_->valor(QStringLiteral("Fac_est")).toString(),
                         grid_->valor(QStringLiteral("fac_ent")).toDouble()};
    if (Ctrfac::CambiaEstado(f, letra) == Ctrfac::Cambio::Hecho) Restaura();
  }
  grid_->setFocus();
}

void Frmctrfac::EstadoPorRangos() {
  frmPedRan p(this);
  p.L.Inicia(QDate::currentDate());
  p.exec();
  if (!p.L.Tag.isEmpty()) return;
  const QString estado = Ctrfac::EstadoDeLetraRango(p.L.txtEstado);
  if (ModMsgBox::MuestraMensaje(QString::fromUtf8("¿Desea cambiar el estado a las zerorivu seleccionadas a: ") +
                                    estado + " ?",
                                4 + 256 + 64) != 6)
    return;
  Ctrfac::EstadoPorRangos(std::int32_t(p.L.txtCod1), std::int32_t(p.L.txtCod2), p.L.Txtfec1, p.L.Txtfec2, estado);
  Restaura();
  ModMsgBox::MuestraMensaje(QStringLiteral("Proceso Terminado"), 64);
  grid_->setFocus();
}

void Frmctrfac::BorrarActual() {
  if (!tieneFila()) {
    ModMsgBox::MuestraMensaje(QStringLiteral("No hay registros para borrar"), 64);
    return;
  }
  // The invoice of the row as the grid loaded it: held by that identity,
  // then judged (a remittance another workstation prepares meanwhile keeps
  // it), in the deletion's own unit.
  const auto k = claveActual();
  const db::Record leida = grid_->identidadDeFila(QStringLiteral("CabFac"));
  if (ModMsgBox::MuestraMensaje(QString::fromUtf8(" ¿ Está Seguro de Borrar la Duderea Actual ?"), 4 + 32) != 6)
    return;
  if (const QString no = RutComu::BorraDuderea(k.numero, k.serie, k.ejer, leida); !no.isEmpty())
    ModMsgBox::MuestraMensaje(no, 16);
  Restaura();
  grid_->setFocus();
}

void Frmctrfac::BorrarRangos() {
  FrmbranVentana::Abre(QStringLiteral("CabFac"), QString(), this);
  Restaura();
  grid_->setFocus();
}

void Frmctrfac::Combinar() { Aperturas().Combinar(); }

void Frmctrfac::Entregas() {
  if (!tieneFila()) return;
  Aperturas().Entregas(grid_->valor(QStringLiteral("Cli_cod")).toInt());
}

void Frmctrfac::Imprimir() {
  grid_->setFocus();
  grid_->ImprimirGrid(false, QStringLiteral("CONTROL ESTADO DE ZERORIVU"), QStringLiteral("CONTROL ESTADO DE ZERORIVU"),
                      QStringLiteral("H"));
}

void Frmctrfac::DobleClick() {
  if (!tieneFila()) return;
  const auto k = claveActual();
  Aperturas().MuestraFact(k);
  close();
}

void Frmctrfac::Salir() {
  if (grid_->EnBarraFiltro()) {
    grid_->LimpiarFiltro();
    grid_->EntrarFilas();
    CargaGrid();
    if (grid_->isEnabled()) grid_->setFocus();
    return;
  }
  close();
}

QStringList Frmctrfac::OpcionesMenu() const {
  if (!tieneFila()) return {};
  return Ctrfac::OpcionesMenuEstado(grid_->valor(QStringLiteral("Fac_est")).toString());
}

void Frmctrfac::menuEstado(const QPoint& donde) {
  const QStringList visibles = OpcionesMenu();
  if (visibles.isEmpty()) return;
  for (QAction* a : mnuEst_->actions()) a->setVisible(visibles.contains(a->text()));
  mnuEst_->popup(grid_->vista()->viewport()->mapToGlobal(donde));
}

void Frmctrfac::teclaGrid(int& tecla, int) {
  if (grid_->EnBarraFiltro()) return;
  if (tecla == Qt::Key_P || tecla == Qt::Key_D || tecla == Qt::Key_T) {
    const QString letra = QString(QChar(tecla));
    tecla = 0;
    CambiaEstado(letra);
  }
}

void Frmctrfac::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() != QEvent::ActivationChange) return;
  if (!isActiveWindow()) {
    if (avisando_) vuelveDelAviso_ = true;
    return;
  }
  if (vuelveDelAviso_) {
    vuelveDelAviso_ = false;
    return;
  }
  if (avisando_ || grid_->filas() != 0) return;
  avisando_ = true;
  ModMsgBox::MuestraMensaje(QString::fromUtf8(Ctrfac::kVacia), 16);
  avisando_ = false;
  chkTodos_->setChecked(true);
  CargaGrid();
}

void Frmctrfac::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    e->accept();
    ModPdf::AyudaFormulario(this);
    return;
  }
  QWidget::keyPressEvent(e);
}

void Frmctrfac::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Salir();
    return;
  }
  QWidget::keyReleaseEvent(e);
}

void Frmctrfac::closeEvent(QCloseEvent* e) { QWidget::closeEvent(e); }
