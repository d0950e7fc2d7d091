#include "casefiles/classic/PanelLineasExpediente.h"

#include "casefiles/lines/DetExp.h"

#include "foundation/Estado.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/Pantalla.h"
#include "ui/dialogs/Teclas.h"
#include "ui/grid/TnGrid.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace casefiles {

namespace {

constexpr int kEnter = 13;
constexpr int kTeclado = 16;  // the keypad, in the grid's shift state

class FiltroEstadoLinea : public QObject {
 public:
  FiltroEstadoLinea(QObject* padre, std::function<void()> foco, std::function<void()> enter)
      : QObject(padre), foco_(std::move(foco)), enter_(std::move(enter)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) {
      foco_();
    } else if (e->type() == QEvent::KeyPress) {
      const int k = static_cast<QKeyEvent*>(e)->key();
      if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        enter_();
        return true;
      }
    }
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<void()> foco_, enter_;
};

}  // namespace

PanelLineasExpediente::PanelLineasExpediente(EditorExpediente& editor, bool barra, QWidget* parent)
    : QWidget(parent), ed_(editor), formulario_(editor.Variante().Formulario) {
  setObjectName(QStringLiteral("PanelLineas"));
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  raiz->setSpacing(2);
  if (barra) construyeBarra();
  construyeGrid();
  construyeEntrada();
  construyeTotales();
  auto* cab = new QHBoxLayout;
  if (TntoolG) cab->addWidget(TntoolG);
  cab->addWidget(lblNomAge, 1);
  raiz->addLayout(cab);
  raiz->addWidget(Gexp, 1);
  raiz->addWidget(FraLin);
  raiz->addWidget(PicDet);
  FraLin->hide();
}

void PanelLineasExpediente::construyeBarra() {
  TntoolG = new TnTool(this);
  TntoolG->setObjectName(QStringLiteral("TntoolG"));
  TntoolG->setVisibleSal(false);
  TntoolG->setBot1Caption(QStringLiteral("Entregas"));
  TntoolG->setBot1Tool(QStringLiteral("Entregas a cuenta del expediente"));
  TntoolG->setVisibleBot1(true);
  connect(TntoolG, &TnTool::BotAna, this, [this] { ed_.AnadeLinea(); });
  connect(TntoolG, &TnTool::BotMod, this, [this] { ed_.ModificaLinea(); });
  connect(TntoolG, &TnTool::BotBor, this, [this] { ed_.BorraLinea(); });
  connect(TntoolG, &TnTool::BotGra, this, [this] { ed_.GrabaLinea(); });
  connect(TntoolG, &TnTool::BotBot1, this, [this] { ed_.EntregasExpediente(); });
}

void PanelLineasExpediente::construyeGrid() {
  Gexp = new ui::grid::TnGrid(this);
  Gexp->setObjectName(QStringLiteral("Gexp"));
  Gexp->setFilterBar(false);
  Gexp->setConexion(&MMain::ConexionBDEmpresa());
  ColumnasGexp o;
  for (int i = 0; i <= 5; ++i)
    o.estados.insert(QString::number(i), EditorExpediente::TextoEstadoLinea(QString::number(i), formulario_));
  o.tituloIva = MMain::EmpresaIgic ? QStringLiteral("IGIC") : QStringLiteral("IVA");
  const GeometriaTiempo geo = GeometriaControlTiempo(MMain::ControlTiempo);
  o.anchoEstado = geo.anchoColumna8;
  o.campoTiempo = geo.campoTiempo;
  o.tituloTiempo = geo.captionTiempo;
  o.anchoTiempo = geo.anchoColumnaTiempo;
  o.tiempoVisible = geo.columnaTiempo;
  Gexp->setColumnas(ColumnasLineaExp(o));
  // The pop-up menu is the classic window's; the form has none.
  if (!formulario_) {
    Gexp->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Gexp, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { menu(p); });
  }
  connect(Gexp, &ui::grid::TnGrid::FilaCambiada, this, [this](int fila) {
    if (!mostrando_) ed_.FilaLinea(fila);
  });
  connect(Gexp, &ui::grid::TnGrid::FocoRecibido, this, [this] {
    ed_.FocoLineas();
    if (Mensaje) Mensaje(ed_.P().Lblmensa);
  });
  connect(Gexp, &ui::grid::TnGrid::KeyDown, this, [this](int& tecla, int shift) {
    if (tecla != Qt::Key_Insert && tecla != Qt::Key_Delete && tecla != Qt::Key_Plus && tecla != Qt::Key_Minus) return;
    const auto hecho = ed_.TeclaGrid(tecla, shift & kTeclado);
    tecla = 0;
    using T = EditorExpediente::TeclaLineas;
    if ((hecho == T::Siguiente || hecho == T::Anterior) && Navega) Navega(hecho == T::Siguiente);
  });
  connect(Gexp, &ui::grid::TnGrid::TeclaEnter, this, [this] { ed_.TeclaGrid(Qt::Key_Return, false); });
  connect(Gexp, &ui::grid::TnGrid::DobleClick, this, [this] { ed_.TeclaGrid(Qt::Key_Return, false); });
}

void PanelLineasExpediente::menu(const QPoint& donde) {
  const std::array<bool, 3> e = ed_.MenuLineas();
  QMenu m(this);
  m.setObjectName(QStringLiteral("Eme_exp"));
  QAction* anadir = m.addAction(QStringLiteral("Añadir"));
  QAction* modificar = m.addAction(QStringLiteral("Modificar"));
  QAction* borrar = m.addAction(QStringLiteral("Borrar"));
  m.addSeparator();
  QAction* salir = m.addAction(QStringLiteral("Salir"));
  anadir->setEnabled(e[0]);
  modificar->setEnabled(e[1]);
  borrar->setEnabled(e[2]);
  QAction* elegida = m.exec(Gexp->mapToGlobal(donde));
  if (elegida == anadir) ed_.AnadeLinea();
  else if (elegida == modificar) ed_.ModificaLinea();
  else if (elegida == borrar) ed_.BorraLinea();
  else if (elegida == salir && Salir) Salir();
}

int PanelLineasExpediente::pxf(double twips) const { return int(twips / 15 * escala_ + 0.5); }

void PanelLineasExpediente::construyeEntrada() {
  using namespace TnControl;
  lblNomAge = new QLabel(this);
  lblNomAge->setObjectName(QStringLiteral("lblNomAge"));
  FraLin = new QFrame(this);
  FraLin->setObjectName(QStringLiteral("FraLin"));
  FraLin->setFrameShape(QFrame::StyledPanel);
  // The entry's boxes sit over the grid's columns, which grow with the
  // font (as they do, from the widths laid out at 9 points): a date, an
  // amount and a state read whole at a desktop's font.
  escala_ = ui::EscalaFuente(font());
  FraLin->setFixedHeight(pxf(420));
  const CajasLineaExp c = ConstruyeCajasLineaExp(FraLin);
  Txtfec = c.Txtfec;
  Txtcon = c.Txtcon;
  Txtdes = c.Txtdes;
  txtImp = c.txtImp;
  txtIva = c.txtIva;
  Txttasas = c.Txttasas;
  Txtage = c.Txtage;
  Txtsfac = c.Txtsfac;
  Cmbest = c.Cmbest;
  txtRet = c.txtRet;
  txtTiempo = c.txtTiempo;
  Cmbest->addItems(EditorExpediente::EstadosLinea(formulario_));
  txtTiempo->hide();
  const GeometriaTiempo geo = GeometriaControlTiempo(MMain::ControlTiempo);
  struct Sitio {
    QWidget* w;
    int left, width;
  };
  for (const Sitio& s : {Sitio{Txtfec, 60, 900}, Sitio{Txtcon, 975, 540}, Sitio{Txtdes, 1530, 3900},
                         Sitio{txtImp, 5445, 1050}, Sitio{txtIva, 6510, 750}, Sitio{Txttasas, 7275, 1050},
                         Sitio{Txtage, 8340, 500}, Sitio{Txtsfac, 8855, 300}, Sitio{Cmbest, 9170, geo.anchoEstado},
                         Sitio{txtRet, geo.izquierdaRet, 300}, Sitio{txtTiempo, 11970, 700}})
    s.w->setGeometry(pxf(s.left), pxf(45), pxf(s.width), pxf(300));

  // Enter in the boxes: the editor's test of the box; false keeps the focus.
  const std::pair<TnControl::TnEntrada*, CampoExp> cajas[] = {
      {Txtcon, CampoExp::Concepto}, {Txtdes, CampoExp::Descripcion}, {txtImp, CampoExp::Importe},
      {Txttasas, CampoExp::Tasas},  {Txtage, CampoExp::Empleado},    {Txtsfac, CampoExp::Factura},
      {txtIva, CampoExp::Iva},      {txtRet, CampoExp::Retencion},   {txtTiempo, CampoExp::Tiempo}};
  for (const auto& [caja, campo] : cajas) {
    const CampoExp cual = campo;
    connect(caja, &TnControl::TnEntrada::KeyPress, this, [this, cual](int& tecla) {
      if (tecla == kEnter && !ed_.EnterLinea(cual)) tecla = 0;
    });
  }
  connect(Txtcon, &TnControl::TnEntrada::GotFocus, this, [this] { ed_.FocoConcepto(Txtcon->text()); });
  connect(Txtcon, &TnControl::TnEntrada::KeyDown, this, [this](int& tecla, int) {
    if (tecla != ui::teclas::VkF1 + 1) return;
    tecla = 0;
    ed_.F2Concepto();
  });
  connect(txtImp, &TnControl::TnEntrada::Change, this, [this] {
    ed_.CambiaImporte(txtImp->Value());
    txtIva->setFocusPolicy(ed_.P().lineas.ivaEnTabulacion ? Qt::StrongFocus : Qt::ClickFocus);
  });
  // The line-state list: its hint when it gets the focus; Enter moves on to
  // the withholding box (its other keys are the list's own).
  Cmbest->installEventFilter(new FiltroEstadoLinea(
      this,
      [this] {
        ed_.FocoEstadoLinea();
        if (Mensaje) Mensaje(ed_.P().Lblmensa);
      },
      [this] { txtRet->setFocus(); }));
  connect(txtTiempo, &TnControl::TnEntrada::LostFocus, this, [this] {
    ed_.SaleTiempo();
    Cmbest->resize(pxf(ed_.P().lineas.anchoEstado), Cmbest->height());
  });
}

void PanelLineasExpediente::construyeTotales() {
  PicDet = new QWidget(this);
  PicDet->setObjectName(QStringLiteral("PicDet"));
  auto* g = new QGridLayout(PicDet);
  g->setContentsMargins(4, 2, 4, 2);
  int col = 0;
  auto total = [&](const char* nombre, const QString& caption, QLabel** etiqueta = nullptr) {
    auto* l = new QLabel(caption, PicDet);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (etiqueta) *etiqueta = l;
    auto* n = new TnControl::txtNum(PicDet);
    n->setObjectName(QString::fromLatin1(nombre));
    n->setDecimales(2);
    n->setLocked(true);
    n->setFocusPolicy(Qt::NoFocus);
    n->setAlignment(Qt::AlignRight);
    g->addWidget(l, 0, col++);
    g->addWidget(n, 0, col++);
    return n;
  };
  txtSumImp = total("txtSumImp", QStringLiteral("Importe"));
  txtSumTasa = total("txtSumTasa", QStringLiteral("Tasas"));
  txtSumIva = total("txtSumIva", MMain::EmpresaIgic ? QStringLiteral("IGIC") : QStringLiteral("Iva"), &lblIva);
  lblIva->setObjectName(QStringLiteral("lblIva"));
  txtSumRet = total("txtSumRet", formulario_ ? QStringLiteral("Retenc") : QStringLiteral("Retención"));
  Lbltot = total("Lbltot", QStringLiteral("Total"));
  lblEnt = total("lblEnt", QStringLiteral("Entregas"));
  TxtTotExp = total("TxtTotExp", formulario_ ? QStringLiteral("Total E.") : QStringLiteral("Total Exp."));
  txtTotT = total("txtTotT", QStringLiteral("Tiempo Total .."), &lblTiempo);
  lblTiempo->setObjectName(QStringLiteral("lblTiempo"));
  lblTiempo->setVisible(MMain::ControlTiempo);
  txtTotT->setVisible(MMain::ControlTiempo);
}

QWidget* PanelLineasExpediente::Campo(CampoExp c) const {
  switch (c) {
    case CampoExp::Fecha: return Txtfec;
    case CampoExp::Concepto: return Txtcon;
    case CampoExp::Descripcion: return Txtdes;
    case CampoExp::Importe: return txtImp;
    case CampoExp::Tasas: return Txttasas;
    case CampoExp::Empleado: return Txtage;
    case CampoExp::Factura: return Txtsfac;
    case CampoExp::Iva: return txtIva;
    case CampoExp::Estado: return Cmbest;
    case CampoExp::Retencion: return txtRet;
    case CampoExp::Tiempo: return txtTiempo;
  }
  return nullptr;
}

void PanelLineasExpediente::Lee(PantallaExpediente& p) const {
  CamposLineaExp& c = p.lineas.campos;
  c.fecha = Txtfec->Value();
  c.concepto = Txtcon->text();
  c.descripcion = Txtdes->text();
  c.importe = txtImp->Value();
  c.tasa = Txttasas->Value();
  c.empleado = Txtage->text();
  c.factura = Txtsfac->text();
  c.iva = txtIva->Value();
  c.estado = Cmbest->currentIndex();
  c.ret = txtRet->text();
  c.tiempo = txtTiempo->Value();
  p.lineas.fila = Gexp->Row();
}

void PanelLineasExpediente::Muestra(const PantallaExpediente& p) {
  const auto& l = p.lineas;
  mostrando_ = true;
  if (l.cargas != cargas_) {
    cargas_ = l.cargas;
    Gexp->setParametros({l.filas.empty() ? 0 : l.filas.front().exp});
    Gexp->Abrir(DetExpLogica::SqlLineas());
  }
  if (l.fila >= 0 && l.fila < Gexp->filas()) {
    if (Gexp->Row() != l.fila) Gexp->setRow(l.fila);
  } else {
    Gexp->FueraDeFilas();
  }
  mostrando_ = false;
  Gexp->setEnabled(l.gridHabilitado);
  FraLin->setVisible(l.fraLinVisible);
  if (l.fraLinVisible) {
    const CamposLineaExp& c = l.campos;
    if (Cmbest->count() != l.estados.size() && !l.estados.isEmpty()) {
      Cmbest->clear();
      Cmbest->addItems(l.estados);
    }
    Txtfec->setValue(c.fecha);
    if (Txtcon->text() != c.concepto) Txtcon->setText(c.concepto);
    if (Txtdes->text() != c.descripcion) Txtdes->setText(c.descripcion);
    if (txtImp->Value() != c.importe) txtImp->setValue(c.importe);
    if (Txttasas->Value() != c.tasa) Txttasas->setValue(c.tasa);
    if (Txtage->text() != c.empleado) Txtage->setText(c.empleado);
    if (Txtsfac->text() != c.factura) Txtsfac->setText(c.factura);
    if (txtIva->Value() != c.iva) txtIva->setValue(c.iva);
    Cmbest->setCurrentIndex(c.estado);
    if (txtRet->text() != c.ret) txtRet->setText(c.ret);
    if (txtTiempo->Value() != c.tiempo) txtTiempo->setValue(c.tiempo);
    txtIva->setFocusPolicy(l.ivaEnTabulacion ? Qt::StrongFocus : Qt::ClickFocus);
    txtTiempo->setVisible(l.tiempoVisible);
    if (l.anchoEstado > 0) Cmbest->resize(pxf(l.anchoEstado), Cmbest->height());
  }
  lblNomAge->setText(p.lblNomAge);
  if (TntoolG) {
    const BarraLineas b = EstadoBarraLineas(p);
    TntoolG->setEnabledBarra(b.activa);
    if (b.activa) {
      TntoolG->Habilita(p.barraLineas[1], l.vacia, l.nueva);
      TntoolG->HabiAux(b.entregas, 1);
    }
  }
  const TotalesExpediente& t = l.totales;
  txtSumImp->setValue(t.importe);
  txtSumTasa->setValue(t.tasas);
  txtSumIva->setValue(t.iva);
  txtSumRet->setValue(t.retencion);
  Lbltot->setValue(t.total);
  lblEnt->setValue(t.entregas);
  TxtTotExp->setValue(t.totalE);
  txtTotT->setValue(t.tiempo);
  if (l.foco) {
    if (QWidget* w = Campo(*l.foco)) w->setFocus();
  }
}

}  // namespace casefiles
