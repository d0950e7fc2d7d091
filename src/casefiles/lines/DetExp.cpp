#include "casefiles/lines/DetExp.h"

#include "invoicing/lines/EditorLineas.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "ui/controls/TnBotones.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Teclas.h"
#include "ui/grid/TnGrid.h"

#include <QApplication>
#include <QComboBox>
#include <algorithm>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QResizeEvent>

namespace casefiles {

namespace {

// Heights and offsets of the parts, in twips.
constexpr int kAltoBarra = 420;   // the buttons' bar; the grid starts below it
constexpr int kAltoLinea = 360;   // the entry frame
constexpr int kAltoGrande = 1095; // the enlarged description
constexpr int kAnchoGrande = 6000;

constexpr int kEnter = 13;
// The boxes report keys by their virtual-key codes.
constexpr int kF2 = ui::teclas::VkF1 + 1;

GanchosDetExp conEvento(GanchosDetExp g, DetExp* d) {
  auto previo = g.EditarLinea;
  g.EditarLinea = [previo, d] {
    if (previo) previo();
    Q_EMIT d->EditarLinea();
  };
  return g;
}

void ayuda(TnControl::TnEntrada* e, const QString& texto) {
  e->setToolTip(texto);
  e->setTextoayuda(texto);
}

}  // namespace

CajasLineaExp ConstruyeCajasLineaExp(QFrame* fraLin) {
  using namespace TnControl;
  CajasLineaExp c;
  c.Txtfec = new txtFec(fraLin);
  c.Txtfec->setObjectName(QStringLiteral("Txtfec"));
  c.Txtfec->setMiformato(QStringLiteral("dd/mm/yy"));
  ayuda(c.Txtfec, QStringLiteral("Teclee la fecha de la gestión"));
  c.Txtcon = new txtLetras(fraLin);
  c.Txtcon->setObjectName(QStringLiteral("Txtcon"));
  c.Txtcon->setMaxLength(10);
  ayuda(c.Txtcon, QStringLiteral("Teclee el concepto. [ Enter ] Elegir. [ Caract. ] Selección por descripción. "
                                "[ F2 ] Concepto a crear."));
  c.Txtdes = new txtLetras(fraLin);
  c.Txtdes->setObjectName(QStringLiteral("Txtdes"));
  c.Txtdes->setMaxLength(200);
  c.Txtdes->setTipotexto(0);
  ayuda(c.Txtdes, QStringLiteral("Teclee la descripción del concepto. Max. 200 carácteres por Línea."));
  c.txtImp = new txtNum(fraLin);
  c.txtImp->setObjectName(QStringLiteral("txtImp"));
  c.txtImp->setDecimales(2);
  // The line's boxes stand over the grid's columns: they are named by their
  // column's heading.
  c.txtImp->setAccessibleName(QStringLiteral("Importe"));
  ayuda(c.txtImp, QStringLiteral("Teclee el Importe de la Línea."));
  c.txtIva = new txtNum(fraLin);
  c.txtIva->setObjectName(QStringLiteral("txtIva"));
  c.txtIva->setEnteros(2);
  c.txtIva->setDecimales(2);
  c.txtIva->setNegativos(false);
  c.txtIva->setAccessibleName(QStringLiteral("IVA"));
  ayuda(c.txtIva, QStringLiteral("Teclee el porcentaje del impuesto  de la Línea."));
  c.Txttasas = new txtNum(fraLin);
  c.Txttasas->setObjectName(QStringLiteral("Txttasas"));
  c.Txttasas->setDecimales(2);
  c.Txttasas->setAccessibleName(QStringLiteral("Tasas"));
  ayuda(c.Txttasas, QStringLiteral("Teclee el Importe de Tasa de la Línea."));
  c.Txtage = new txtLetras(fraLin);
  c.Txtage->setObjectName(QStringLiteral("Txtage"));
  c.Txtage->setMaxLength(4);
  c.Txtage->setSolonumeros(true);
  c.Txtage->setSinblancos(true);
  ayuda(c.Txtage, QStringLiteral("Teclee el Empleado. [ Enter ] Elegir. [ Caract. ] Selección por nombre. "
                                "[ F2 ] Empleado a crear. 0 Sin Empleado"));
  c.Txtsfac = new txtLetras(fraLin);
  c.Txtsfac->setObjectName(QStringLiteral("Txtsfac"));
  c.Txtsfac->setMaxLength(1);
  c.Txtsfac->setIncluirsolo(QStringLiteral("SsNn"));
  c.Txtsfac->setValorDefecto(QStringLiteral("S"));
  ayuda(c.Txtsfac, QStringLiteral(" Valores: [ S ] -> Se Incluirá en la Duderea  [ N ] -> No se incluirá en la "
                                 "Duderea."));
  c.Cmbest = new QComboBox(fraLin);
  c.Cmbest->setObjectName(QStringLiteral("Cmbest"));
  c.txtRet = new txtLetras(fraLin);
  c.txtRet->setObjectName(QStringLiteral("txtRet"));
  c.txtRet->setMaxLength(1);
  c.txtRet->setIncluirsolo(QStringLiteral("SsNn"));
  c.txtRet->setValorDefecto(QStringLiteral("N"));
  ayuda(c.txtRet, QStringLiteral("Especifica si se aplica retención al concepto.  ( S - Si, N - No )"));
  c.txtTiempo = new txtNum(fraLin);
  c.txtTiempo->setObjectName(QStringLiteral("txtTiempo"));
  c.txtTiempo->setDecimales(2);
  c.txtTiempo->setAccessibleName(QStringLiteral("Tiempo"));
  ayuda(c.txtTiempo, QStringLiteral("Teclee el tiempo empleado en la gestión."));
  return c;
}

DetExp::DetExp(QWidget* parent, GanchosDetExp ganchos) : QWidget(parent), l_(conEvento(std::move(ganchos), this)) {
  setObjectName(QStringLiteral("DetalleExpe"));
  construye();
  setFixedWidth(px(kAncho));
  setMinimumHeight(px(kAltoMinimo));
  resize(px(kAncho), px(kAltoMinimo));
  setIGIC(false);
  setControlarTiempo(false);
  cambiadas_ = false;
  muestra();
}

QSize DetExp::sizeHint() const { return {px(kAncho), px(kAltoMinimo)}; }
QSize DetExp::minimumSizeHint() const { return {px(kAncho), px(kAltoMinimo)}; }

void DetExp::construye() {
  using namespace TnControl;
  picCab_ = new QWidget(this);
  picCab_->setObjectName(QStringLiteral("PicCab"));
  const char* nombres[] = {"cmdCargar", "CmdAna", "CmdMod", "Cmdbor", "CmdEnt"};
  const QString captions[] = {QStringLiteral("Cargar conceptos"), QStringLiteral("Añadir"),
                              QStringLiteral("Modificar"), QStringLiteral("Borrar"), QStringLiteral("Entregas")};
  const int anchos[] = {1800, 1200, 1200, 1200, 1200};
  int x = 60;
  for (int i = 0; i < 5; ++i) {
    auto* b = new TnBotSiga(picCab_);
    b->setObjectName(QString::fromLatin1(nombres[i]));
    b->setCaption(captions[i]);
    b->setGeometry(px(x), px(30), px(anchos[i]), px(360));
    x += anchos[i] + 60;
    botones_[size_t(i)] = b;
  }
  connect(botones_[DetExpLogica::Cargar], &TnBotSiga::Click, this, [this] { pulsaCargar(); });
  connect(botones_[DetExpLogica::Anadir], &TnBotSiga::Click, this, [this] { pulsaAnadirModificar('A'); });
  connect(botones_[DetExpLogica::Modificar], &TnBotSiga::Click, this, [this] { pulsaAnadirModificar('M'); });
  connect(botones_[DetExpLogica::Borrar], &TnBotSiga::Click, this, [this] { pulsaBorrar(); });
  connect(botones_[DetExpLogica::Entregas], &TnBotSiga::Click, this, [this] { Q_EMIT AbreEntregas(); });
  lblNomAge_ = new QLabel(picCab_);
  lblNomAge_->setObjectName(QStringLiteral("lblNomAge"));
  lblNomAge_->setGeometry(px(x + 120), px(60), px(kAncho - x - 180), px(300));

  gexp_ = new ui::grid::TnGrid(this);
  gexp_->setObjectName(QStringLiteral("Gexp"));
  gexp_->setFilterBar(false);
  gexp_->setConexion(&MMain::ConexionBDEmpresa());
  columnas();
  connect(gexp_, &ui::grid::TnGrid::FilaCambiada, this, [this](int fila) {
    if (!mostrando_) l_.Actual = fila;
  });
  // The grid's keys as every lines grid runs them (no next or previous
  // document here); Enter comes as TeclaEnter.
  auto tecla = [this](int codigo) {
    const LineasDocumento::OfertaRejilla oferta{l_.Botones[DetExpLogica::Anadir], l_.Botones[DetExpLogica::Modificar],
                                                l_.Botones[DetExpLogica::Borrar]};
    switch (LineasDocumento::AccionDeTecla(codigo, false, oferta)) {
      case LineasDocumento::AccionRejilla::Anadir: pulsaAnadirModificar('A'); break;
      case LineasDocumento::AccionRejilla::Modificar: pulsaAnadirModificar('M'); break;
      case LineasDocumento::AccionRejilla::Borrar: pulsaBorrar(); break;
      default: break;
    }
  };
  connect(gexp_, &ui::grid::TnGrid::KeyDown, this, [tecla](int& codigo, int) {
    if (codigo != Qt::Key_Insert && codigo != Qt::Key_Delete) return;
    tecla(codigo);
    codigo = 0;
  });
  connect(gexp_, &ui::grid::TnGrid::TeclaEnter, this, [tecla] { tecla(Qt::Key_Return); });
  connect(gexp_, &ui::grid::TnGrid::DobleClick, this, [tecla] { tecla(Qt::Key_Return); });

  // The entry frame: one field per column of the line, in the grid's order.
  fraLin_ = new QFrame(this);
  fraLin_->setObjectName(QStringLiteral("FraLin"));
  fraLin_->setFrameShape(QFrame::StyledPanel);
  fraLin_->setAutoFillBackground(true);
  const CajasLineaExp c = ConstruyeCajasLineaExp(fraLin_);
  txtfec_ = c.Txtfec;
  txtcon_ = c.Txtcon;
  txtdes_ = c.Txtdes;
  txtImp_ = c.txtImp;
  txtIva_ = c.txtIva;
  txttasas_ = c.Txttasas;
  txtage_ = c.Txtage;
  txtsfac_ = c.Txtsfac;
  cmbest_ = c.Cmbest;
  txtRet_ = c.txtRet;
  txtTiempo_ = c.txtTiempo;
  cmbest_->addItems(EntradasEstadoLinea());
  cmbest_->installEventFilter(this);
  struct Sitio {
    QWidget* w;
    int left, width;
  };
  for (const Sitio& s : {Sitio{txtfec_, 60, 900}, Sitio{txtcon_, 975, 540}, Sitio{txtdes_, 1530, 3900},
                         Sitio{txtImp_, 5445, 1050}, Sitio{txtIva_, 6510, 750}, Sitio{txttasas_, 7275, 1050},
                         Sitio{txtage_, 8340, 500}, Sitio{txtsfac_, 8855, 300}, Sitio{cmbest_, 9170, 2700},
                         Sitio{txtRet_, 12500, 300}, Sitio{txtTiempo_, 11970, 700}})
    s.w->setGeometry(px(s.left), px(30), px(s.width), px(300));

  const std::pair<TnControl::TnEntrada*, CampoExp> campos[] = {
      {txtfec_, CampoExp::Fecha},       {txtcon_, CampoExp::Concepto}, {txtdes_, CampoExp::Descripcion},
      {txtImp_, CampoExp::Importe},     {txttasas_, CampoExp::Tasas},  {txtage_, CampoExp::Empleado},
      {txtsfac_, CampoExp::Factura},    {txtIva_, CampoExp::Iva},      {txtRet_, CampoExp::Retencion},
      {txtTiempo_, CampoExp::Tiempo}};
  for (const auto& [caja, campo] : campos) {
    const CampoExp cual = campo;
    connect(caja, &TnControl::TnEntrada::KeyPress, this, [this, cual](int& tecla) {
      if (tecla == kEnter) enterEn(cual, tecla);
    });
  }
  connect(txtcon_, &TnControl::TnEntrada::GotFocus, this, [this] { l_.ConceptoAlFoco = txtcon_->text(); });
  connect(txtcon_, &TnControl::TnEntrada::KeyDown, this, [this](int& tecla, int) {
    if (tecla != kF2) return;
    txtcon_->setText(ModSQL::SiguienteCodigo(MMain::ConexionBDEmpresa(), QStringLiteral("conceexp"),
                                             QStringLiteral("cexp_cod"), QString()));
    tecla = 0;
  });
  connect(txtage_, &TnControl::TnEntrada::KeyDown, this, [this](int& tecla, int) {
    if (tecla != kF2) return;
    txtage_->setText(ModSQL::SiguienteCodigo(MMain::ConexionBDEmpresa(), QStringLiteral("Empleados"),
                                             QStringLiteral("Emp_cod"), QString()));
    tecla = 0;
  });
  connect(txtdes_, &TnControl::TnEntrada::GotFocus, this, [this] { descripcionLarga(); });
  connect(txtdes_, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (fraGrande_->isVisible()) txtGrande_->setText(t);
    else if (txtdes_->hasFocus()) descripcionLarga();
  });
  connect(txtdes_, &TnControl::TnEntrada::LostFocus, this, [this] { ocultaGrande(); });
  connect(txtImp_, &TnControl::TnEntrada::Change, this, [this] {
    txtIva_->setFocusPolicy(txtImp_->Value() != 0 ? Qt::StrongFocus : Qt::ClickFocus);
  });
  connect(txtTiempo_, &TnControl::TnEntrada::LostFocus, this, [this] {
    cmbest_->resize(px(1755), cmbest_->height());
  });

  const PanelGrande grande = ConstruyePanelGrande(this, QRect(px(60), px(60), px(kAnchoGrande - 120),
                                                              px(kAltoGrande - 120)));
  fraGrande_ = grande.FraGrande;
  txtGrande_ = grande.Txtgrande;

  // The totals.
  picDet_ = new QWidget(this);
  picDet_->setObjectName(QStringLiteral("PicDet"));
  auto total = [this](const char* nombre, const QString& caption, int left, QLabel** etiqueta = nullptr) {
    auto* l = new QLabel(caption, picDet_);
    l->setGeometry(px(left), px(90), px(860), px(300));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (etiqueta) *etiqueta = l;
    auto* n = new TnControl::txtNum(picDet_);
    n->setObjectName(QString::fromLatin1(nombre));
    n->setDecimales(2);
    n->setLocked(true);
    n->setFocusPolicy(Qt::NoFocus);
    n->setAlignment(Qt::AlignRight);
    n->setGeometry(px(left + 900), px(60), px(960), px(330));
    return n;
  };
  txtSumImp_ = total("txtSumImp", QStringLiteral("Importe"), 0);
  txtSumTasa_ = total("txtSumTasa", QStringLiteral("Tasas"), 1800);
  txtSumIva_ = total("txtSumIva", QStringLiteral("Iva"), 3600, &lblIva_);
  lblIva_->setObjectName(QStringLiteral("lblIva"));
  txtSumRet_ = total("txtSumRet", QStringLiteral("Reten."), 5400);
  lbltot_ = total("Lbltot", QStringLiteral("Total"), 7200);
  lblEnt_ = total("lblEnt", QStringLiteral("Entregas"), 9000);
  txtTotExp_ = total("TxtTotExp", QStringLiteral("Total E."), 10800);

  picTiempo_ = new QWidget(this);
  picTiempo_->setObjectName(QStringLiteral("PicTiempo"));
  lblTiempo_ = new QLabel(QStringLiteral("Tiempo Total .."), picTiempo_);
  lblTiempo_->setObjectName(QStringLiteral("lblTiempo"));
  lblTiempo_->setGeometry(0, 0, px(1300), px(300));
  txtTotT_ = new TnControl::txtNum(picTiempo_);
  txtTotT_->setObjectName(QStringLiteral("txtTotT"));
  txtTotT_->setDecimales(2);
  txtTotT_->setLocked(true);
  txtTotT_->setFocusPolicy(Qt::NoFocus);
  txtTotT_->setGeometry(px(1360), 0, px(1000), px(300));
  fraLin_->hide();
}

void DetExp::columnas() {
  ColumnasGexp o;
  o.anchoEstado = 2654.929;
  for (int i = 0; i < 5; ++i) o.estados.insert(QString::number(i), NombreEstadoLinea(QString::number(i)));
  gexp_->setColumnas(ColumnasLineaExp(o));
}

std::vector<ui::grid::ColumnaGrid> ColumnasLineaExp(const ColumnasGexp& o) {
  std::vector<ui::grid::ColumnaGrid> c;
  auto col = [&c](const QString& campo, const QString& titulo, double ancho, const QString& formato = {}) {
    ui::grid::ColumnaGrid g;
    g.campo = campo;
    g.titulo = titulo;
    // Each column at least as wide as its heading in the desktop's face
    // (the widths were measured in twips for a narrower one), a date column
    // as its whole date.
    const QFontMetrics fm(QApplication::font("QHeaderView"));
    const QString fecha = formato.contains('/') ? QString(formato).replace(QRegularExpression("[dmy]"), "0") : QString();
    g.ancho = std::max({DetExp::px(ancho), titulo.isEmpty() ? 0 : fm.horizontalAdvance(titulo) + 12,
                        fecha.isEmpty() ? 0 : QFontMetrics(QApplication::font("QTableView")).horizontalAdvance(fecha) + 12});
    g.formato = formato;
    c.push_back(g);
  };
  col(QStringLiteral("lin_lfec"), QStringLiteral("Fecha"), 840, QStringLiteral("dd/mm/yy"));
  col(QStringLiteral("lin_lCon"), QStringLiteral("Con"), 540, QStringLiteral("###0"));
  col(QStringLiteral("lin_lDes"), QStringLiteral("Descripción del Concepto"), 4200);
  col(QStringLiteral("lin_limp"), QStringLiteral("Importe"), 1050, QStringLiteral("#,##0.00"));
  col(QStringLiteral("Lin_Iva"), o.tituloIva, 450, QStringLiteral("#0.#"));
  col(QStringLiteral("lin_tasa"), QStringLiteral("Tasas"), 1050, QStringLiteral("#,##0.00"));
  col(QStringLiteral("lin_cage"), QStringLiteral("Emp"), 500, QStringLiteral("###0"));
  col(QStringLiteral("lin_lfac"), QStringLiteral("Fa"), 300);
  col(QStringLiteral("lin_lest"), QStringLiteral("Est"), o.anchoEstado);
  c.back().valores = o.estados;
  col(QStringLiteral("Lin_Ret"), QStringLiteral("Ret"), 400);
  col(o.campoTiempo, o.tituloTiempo, o.anchoTiempo);
  c.back().visible = o.tiempoVisible;
  return c;
}

PanelGrande ConstruyePanelGrande(QWidget* padre, const QRect& texto) {
  PanelGrande p;
  p.FraGrande = new QFrame(padre);
  p.FraGrande->setObjectName(QStringLiteral("FraGrande"));
  p.FraGrande->setFrameShape(QFrame::Box);
  p.FraGrande->setAutoFillBackground(true);
  p.Txtgrande = new QLabel(p.FraGrande);
  p.Txtgrande->setObjectName(QStringLiteral("Txtgrande"));
  p.Txtgrande->setWordWrap(true);
  p.Txtgrande->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  p.Txtgrande->setGeometry(texto);
  p.FraGrande->hide();
  return p;
}

QWidget* DetExp::Campo(CampoExp campo) const {
  switch (campo) {
    case CampoExp::Fecha: return txtfec_;
    case CampoExp::Concepto: return txtcon_;
    case CampoExp::Descripcion: return txtdes_;
    case CampoExp::Importe: return txtImp_;
    case CampoExp::Tasas: return txttasas_;
    case CampoExp::Empleado: return txtage_;
    case CampoExp::Factura: return txtsfac_;
    case CampoExp::Iva: return txtIva_;
    case CampoExp::Estado: return cmbest_;
    case CampoExp::Retencion: return txtRet_;
    case CampoExp::Tiempo: return txtTiempo_;
  }
  return nullptr;
}

void DetExp::leeCampos() {
  CamposLineaExp& c = l_.c;
  c.fecha = txtfec_->Value();
  c.concepto = txtcon_->text();
  c.descripcion = txtdes_->text();
  c.importe = txtImp_->Value();
  c.tasa = txttasas_->Value();
  c.empleado = txtage_->text();
  c.factura = txtsfac_->text();
  c.iva = txtIva_->Value();
  c.estado = cmbest_->currentIndex();
  c.ret = txtRet_->text();
  c.tiempo = txtTiempo_->Value();
}

void DetExp::muestraCampos() {
  const CamposLineaExp& c = l_.c;
  txtfec_->setValue(c.fecha);
  txtcon_->setText(c.concepto);
  txtdes_->setText(c.descripcion);
  txtImp_->setValue(c.importe);
  txttasas_->setValue(c.tasa);
  txtage_->setText(c.empleado);
  txtsfac_->setText(c.factura);
  txtIva_->setValue(c.iva);
  cmbest_->setCurrentIndex(c.estado);
  txtRet_->setText(c.ret);
  txtTiempo_->setValue(c.tiempo);
  lblNomAge_->setText(l_.NombreEmpleado);
  txtIva_->setFocusPolicy(c.importe != 0 ? Qt::StrongFocus : Qt::ClickFocus);
}

void DetExp::muestra() {
  for (int i = 0; i < 5; ++i) botones_[size_t(i)]->setEnabled_(l_.Botones[size_t(i)]);
  gexp_->setEnabled(l_.GridActivo && enabled_);
  fraLin_->setVisible(l_.editor.abierto);
  if (!l_.editor.abierto) fraGrande_->hide();
  lblNomAge_->setText(l_.NombreEmpleado);
  const TotalesExpediente& t = l_.Totales;
  txtSumImp_->setValue(t.importe);
  txtSumTasa_->setValue(t.tasas);
  txtSumIva_->setValue(t.iva);
  txtSumRet_->setValue(t.retencion);
  lbltot_->setValue(t.total);
  lblEnt_->setValue(t.entregas);
  txtTotExp_->setValue(t.totalE);
  txtTotT_->setValue(t.tiempo);
}

void DetExp::cargaGrid() {
  mostrando_ = true;
  gexp_->setParametros({l_.Expediente});
  gexp_->Abrir(DetExpLogica::SqlLineas());
  if (l_.Actual >= 0 && l_.Actual < gexp_->filas()) gexp_->setRow(l_.Actual);
  else gexp_->FueraDeFilas();
  mostrando_ = false;
}

void DetExp::CargarDatos(std::int32_t& expediente, bool soloCarga) {
  l_.CargarDatos(expediente);
  cargaGrid();
  if (!soloCarga) {
    l_.HabilitarBotones(true, true);
    botones_[DetExpLogica::Cargar]->setVisible(true);
    l_.GridActivo = true;
  }
  muestra();
  if (!soloCarga) gexp_->setFocus();
}

void DetExp::Total() {
  l_.Total();
  muestra();
}

void DetExp::PonFoco() {
  if (gexp_->isEnabled()) gexp_->setFocus();
  else txtfec_->setFocus();
}

void DetExp::setEnabled_(bool b) {
  enabled_ = b;
  gexp_->setEnabled(b && l_.GridActivo);
  setEnabled(b);
  cambiadas_ = true;
}

void DetExp::setIGIC(bool b) {
  l_.IGIC = b;
  gexp_->columna(4).titulo = b ? QStringLiteral("IGIC") : QStringLiteral("IVA");
  gexp_->setColumnas(std::vector<ui::grid::ColumnaGrid>(gexp_->modelo()->columnas()));
  lblIva_->setText(b ? QStringLiteral("IGIC") : QStringLiteral("Iva"));
  txtIva_->setAccessibleName(gexp_->columna(4).titulo);
  cambiadas_ = true;
}

void DetExp::setControlarTiempo(bool b) {
  l_.ControlarTiempo = b;
  lblTiempo_->setVisible(b);
  txtTotT_->setVisible(b);
  picTiempo_->setVisible(b);
  txtTiempo_->setVisible(b);
  std::vector<ui::grid::ColumnaGrid> c = gexp_->modelo()->columnas();
  ui::grid::ColumnaGrid& tiempo = c[10];
  if (b) {
    tiempo.visible = true;
    tiempo.titulo = QStringLiteral("Tiempo");
    tiempo.campo = QStringLiteral("Lin_Tiempo");
    tiempo.ancho = px(524.9764);
    c[8].ancho = px(1769.953);
    txtRet_->move(px(11610), txtRet_->y());
    txtTiempo_->move(px(11970), txtTiempo_->y());
    cmbest_->resize(px(1800), cmbest_->height());
  } else {
    c[8].ancho = px(2654.929);
    tiempo.visible = false;
    tiempo.titulo.clear();
    tiempo.campo.clear();
    tiempo.ancho = 0;
    txtRet_->move(px(12500), txtRet_->y());
    cmbest_->resize(px(2700), cmbest_->height());
  }
  gexp_->setColumnas(std::move(c));
  cambiadas_ = true;
}

void DetExp::GuardaPropiedades(QMap<QString, QVariant>& bolsa) const {
  bolsa.insert(QStringLiteral("Enabled"), enabled_);
  bolsa.insert(QStringLiteral("IGIC"), l_.IGIC);
  bolsa.insert(QStringLiteral("ControlarTiempo"), l_.ControlarTiempo);
}

void DetExp::LeePropiedades(const QMap<QString, QVariant>& bolsa) {
  setEnabled_(bolsa.value(QStringLiteral("Enabled"), true).toBool());
  setIGIC(bolsa.value(QStringLiteral("IGIC"), false).toBool());
  setControlarTiempo(bolsa.value(QStringLiteral("ControlarTiempo"), false).toBool());
  cambiadas_ = false;
}

void DetExp::Cerrar() {
  if (l_.editor.abierto) cambiaModo('B');
}

void DetExp::cambiaModo(QChar modo) {
  const bool cambiado = l_.CambiarModo(modo);
  if (cambiado && l_.editor.anadiendo) cmbest_->resize(px(1905), cmbest_->height());
  muestraCampos();
  if (!cambiado && modo == QLatin1Char('M')) cargaGrid();
  muestra();
  if (l_.editor.abierto) focoEn(l_.Foco);
  else gexp_->setFocus();
}

void DetExp::pulsaAnadirModificar(QChar modo) {
  if (l_.PuedeEditar()) cambiaModo(modo);
  else gexp_->setFocus();
}

void DetExp::pulsaBorrar() {
  if (l_.EstaVacio()) return;
  l_.BorrarLinea();
  cargaGrid();
  l_.HabilitarBotones(true, true);
  muestra();
  gexp_->setFocus();
}

void DetExp::pulsaCargar() {
  if (!TnControl::ImportesCorrectos(this)) return;
  l_.CargarConceptosGestion();
  cargaGrid();
  muestra();
}

void DetExp::GrabarLinea() {
  if (!TnControl::ImportesCorrectos(this)) return;
  leeCampos();
  ocultaGrande();
  const bool anadiendo = l_.editor.anadiendo;
  const bool grabada = l_.GrabarLinea();
  cargaGrid();
  if (grabada && anadiendo) cmbest_->resize(px(1905), cmbest_->height());
  muestraCampos();
  muestra();
  if (l_.editor.abierto) focoEn(grabada ? CampoExp::Fecha : l_.Foco);
  else gexp_->setFocus();
}

bool DetExp::BuscarConcepto(const QString& campo, const QString& valor) {
  const bool hallado = l_.BuscarConcepto(campo, valor);
  if (hallado) {
    mostrando_ = true;
    gexp_->setRow(l_.Actual);
    mostrando_ = false;
  }
  return hallado;
}

void DetExp::ControlLineasDudereadas() {
  l_.ControlLineasDudereadas();
  cargaGrid();
  muestra();
}

void DetExp::focoEn(CampoExp campo) {
  if (QWidget* w = Campo(campo)) w->setFocus();
}

void DetExp::enterEn(CampoExp campo, int& tecla) {
  leeCampos();
  switch (campo) {
    case CampoExp::Concepto:
    case CampoExp::Descripcion:
    case CampoExp::Empleado:
    case CampoExp::Factura:
    case CampoExp::Iva: {
      const bool ok = l_.ValidarCampo(campo);
      muestraCampos();
      if (!ok) {
        tecla = 0;
        focoEn(l_.Foco);
      }
      return;
    }
    case CampoExp::Retencion:
      tecla = 0;
      if (l_.ControlarTiempo) {
        txtTiempo_->show();
        txtTiempo_->setFocus();
      } else {
        GrabarLinea();
      }
      return;
    case CampoExp::Tiempo:
      tecla = 0;
      GrabarLinea();
      return;
    default:
      return;
  }
}

void DetExp::descripcionLarga() {
  if (txtdes_->text().size() <= 40) return;
  const int top = gexp_->y() + gexp_->height() - px(kAltoGrande);
  fraGrande_->setGeometry(fraLin_->x() + txtdes_->x(), top, px(kAnchoGrande), px(kAltoGrande));
  txtGrande_->setText(txtdes_->text());
  fraGrande_->show();
  fraGrande_->raise();
}

void DetExp::ocultaGrande() { fraGrande_->hide(); }

bool DetExp::eventFilter(QObject* o, QEvent* e) {
  if (o == cmbest_ && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      txtRet_->setFocus();
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

void DetExp::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  const int h = std::max(height(), px(kAltoMinimo));
  const int w = px(kAncho);
  picCab_->setGeometry(0, 0, w, px(kAltoBarra));
  const int topGrid = px(kAltoBarra);
  gexp_->setGeometry(0, topGrid, w, h - topGrid - px(840));
  fraLin_->setGeometry(0, h - px(885), w, px(kAltoLinea));
  picTiempo_->setGeometry(w - px(2500), h - px(825), px(2400), px(300));
  picDet_->setGeometry(0, h - px(525), w, px(525));
  fraLin_->raise();
  if (fraGrande_->isVisible()) descripcionLarga();
}

}  // namespace casefiles
