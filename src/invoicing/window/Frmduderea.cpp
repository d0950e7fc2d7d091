// The invoice window: see Frmduderea.h.

#include "invoicing/window/Frmduderea.h"

#include "invoicing/routines/DesgloseIva.h"

#include "parties/FrmFicCli.h"
#include "parties/FrmImportCli.h"
#include "invoicing/window/FraDatos.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "invoicing/window/MenuDuderea.h"
#include "invoicing/window/AperturasDuderea.h"
#include "parties/FrmFicCli.h"
#include "parties/FrmImportCli.h"
#include "startup/FElegirEmpresaLogica.h"
#include "startup/Frmini1.h"
#include "ui/controls/PanelLateral.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/Pantalla.h"
#include "ui/dialogs/Teclas.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/ElegirCodigos.h"
#include "ui/pickers/FElegir.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using Duderea::Campo;
using Duderea::EstadoVentana;

namespace {

QPointer<Frmduderea> instancia;

// Windows that exist now take over their stand-ins when the window is
// created: the pick window over a statement, the series pick list, the test
// for the other main windows.
void instalaAperturas() {
  auto& a = Duderea::AperturasDuderea();
  a.Elige = [](const QString& sql, const db::Params& valores, const QString& titulo, const QString& alineaciones)
      -> std::optional<QVariantList> {
    TnControl::txtLetras numero, serie, ejer;
    FElegir f(Frmduderea::Instancia());
    // The values stay bound, also through the filter bar and the sorts.
    f.sSql = sql;
    f.Dbgpri()->setParametros(valores);
    f.CString = MMain::ConexionEmpresa;
    f.malinea = alineaciones;
    f.importes = {QStringLiteral("Total")};
    f.cControl = &numero;
    f.cCont2 = &serie;
    f.Campo2 = QStringLiteral("Serie");
    f.cCont3 = &ejer;
    f.Cabecera = titulo;
    f.Mostrar();
    if (numero.text().trimmed().isEmpty()) return std::nullopt;
    return QVariantList{numero.text(), serie.text(), ejer.text()};
  };
  a.EligeSerie = [] {
    TnControl::txtLetras serie;
    QString codigo;
    return ComunF::EligeSerie(codigo, &serie, {}, true).trimmed();
  };
  a.VuelveAlElegidor = [] {
    // The company's connection closes and the chooser comes back.
    MMain::ConexionBDEmpresa().close();
    if (FElegirEmpresaLogica::Ganchos().VuelveElegir) FElegirEmpresaLogica::Ganchos().VuelveElegir();
  };
  // The loaded main window of another area with that name (upper case), or none.
  static const auto principal = [](const QStringList& nombres) -> QWidget* {
    Frmini1* m = Frmini1::Instancia();
    if (!m) return nullptr;
    for (QWidget* w : m->Cargados()) {
      QWidget* v = w;
      if (auto* sub = qobject_cast<QMdiSubWindow*>(w); sub && sub->widget()) v = sub->widget();
      if (v && v != Frmduderea::Instancia() && nombres.contains(v->objectName().toUpper())) return w;
    }
    return nullptr;
  };
  a.OtraVentanaPrincipal = [] { return principal({"FRMEXPE", "FRMALBARAN1", "FRMINIEXP"}) != nullptr; };
  a.MuestraAlbaranes = [] {
    if (QWidget* w = principal({"FRMALBARAN1"})) {
      w->show();
      w->raise();
    } else {
      Duderea::VentanaNoDisponible("frmAlbaran1", QStringLiteral("Albaranes"));
    }
  };
}

QLabel* etiqueta(const QString& texto, QWidget* padre, const QString& nombre = {}) {
  auto* l = new QLabel(texto, padre);
  if (!nombre.isEmpty()) l->setObjectName(nombre);
  return l;
}

template <class T>
T* control(const QString& nombre, QWidget* padre) {
  auto* c = new T(padre);
  c->setObjectName(nombre);
  return c;
}

const char* const kColumnasLineas =
    "SELECT fac_dia, fac_can, con_cod, fac_des, fac_bas, fac_dto, fac_iva, fac_ret, fac_rec, Fac_CEmp, "
    "fac_tli AS T, fac_lin FROM LinFac ";

}  // namespace

Frmduderea* Frmduderea::Instancia() { return instancia.data(); }

void Frmduderea::InstalaInicio() {
  // The client card and the imports (parties area) reach this window: an
  // invoice of the card is shown here, and an import refreshes the series.
  FrmFicCli::Ganchos().MuestraFact = [](std::int32_t numero, const QString& serie, std::int16_t ejer) {
    if (auto* f = Abre()) f->MuestraFact(numero, serie, ejer);
  };
  FrmImportCli::Ganchos().ActualizaSerie = [] {
    if (auto* f = Instancia()) f->ActualizaSerie();
  };
  using FElegirEmpresaLogica::VentanaInicio;
  auto& g = FElegirEmpresaLogica::Ganchos();
  const auto otras = g.AbreVentanaInicio;
  g.AbreVentanaInicio = [otras](VentanaInicio v) {
    if (v == VentanaInicio::Facturas) {
      Frmduderea* w = Abre();
      if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->showMaximized();
      return;
    }
    if (otras) {
      otras(v);
      return;
    }
    // The start windows of other areas are not built yet: a child window
    // with their caption that says which window it stands for; closing it
    // brings the chooser back.
    auto* ventana = new QWidget;
    ventana->setObjectName(FElegirEmpresaLogica::NombreVentana(v));
    ventana->setWindowTitle(FElegirEmpresaLogica::TituloVentana(v));
    auto* l = new QVBoxLayout(ventana);
    auto* t = new QLabel(FElegirEmpresaLogica::TituloVentana(v) + "\n\n" + MMain::NomEmpresa.trimmed() + "\n\n" +
                             "Ventana provisional: " + FElegirEmpresaLogica::NombreVentana(v),
                         ventana);
    t->setAlignment(Qt::AlignCenter);
    l->addWidget(t);
    Frmini1* m = Frmini1::Instancia();
    if (!m) {
      ventana->setAttribute(Qt::WA_DeleteOnClose);
      ventana->show();
      return;
    }
    QMdiSubWindow* sub = m->Mdi()->addSubWindow(ventana);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(sub, &QObject::destroyed, [] {
      if (FElegirEmpresaLogica::Ganchos().VuelveElegir) FElegirEmpresaLogica::Ganchos().VuelveElegir();
    });
    sub->showMaximized();
  };
}

Frmduderea* Frmduderea::Abre(QMdiArea* area) {
  if (!instancia) {
    if (!area && Frmini1::Instancia()) area = Frmini1::Instancia()->Mdi();
    auto* w = new Frmduderea;
    if (area) {
      QMdiSubWindow* sub = area->addSubWindow(w);
      sub->setAttribute(Qt::WA_DeleteOnClose);
      sub->setObjectName(QStringLiteral("Frmduderea"));
      // Brought to the front among the main window's windows (the company's
      // window, saved over this one, closed): the company's settings as
      // they stand now.
      QObject::connect(area, &QMdiArea::subWindowActivated, w, [w, sub](QMdiSubWindow* activa) {
        if (activa == sub) w->tomaAjustesEmpresa();
      });
    } else {
      w->setAttribute(Qt::WA_DeleteOnClose);
    }
  }
  Mutilidades::TraeAlFrente(instancia);
  return instancia;
}

Frmduderea::Frmduderea(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Frmduderea"));
  instancia = this;
  instalaAperturas();
  Duderea::InstalaAperturasMenu();
  construye();
  menu_ = new Duderea::MenuDuderea(this, logica_);
  conecta();
  lineas_ = new FraDatosLineas(*this);  // line area
  logica_.Carga();
  setWindowTitle(logica_.Caption());
  tomaDecimales();
  ponRotulos();
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  pinta();
}

Frmduderea::~Frmduderea() {
  if (instancia == this) instancia = nullptr;
  // The line area watches the grid and the labels of this window: it goes
  // before them, or the labels' last events would reach it once the grid
  // is gone.
  delete lineas_;
  lineas_ = nullptr;
}

void Frmduderea::construye() {
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(4, 4, 4, 4);
  raiz->setSpacing(4);

  // Cool bar: year band and the three toolbars.
  auto* cool = new QWidget(this);
  cool->setObjectName(QStringLiteral("CoolBar1"));
  auto* lc = new QHBoxLayout(cool);
  lc->setContentsMargins(0, 0, 0, 0);
  auto* banda = new QWidget(cool);
  banda->setObjectName(QStringLiteral("CBEjer"));
  auto* lb = new QHBoxLayout(banda);
  lb->setContentsMargins(0, 0, 0, 0);
  cmdEjer_ = control<QPushButton>("cmdEjer", banda);
  cmdEjer_->setText(QStringLiteral("&Ejercicios"));
  CmbEjercicios_ = control<QComboBox>("CmbEjercicios", banda);
  CmbEjercicios_->setMinimumWidth(70);
  lb->addWidget(cmdEjer_);
  lb->addWidget(CmbEjercicios_);
  lc->addWidget(banda);
  ToolFac_ = control<QToolBar>("ToolFac", cool);
  for (const char* t : {"Añadir   ", "Borrar    ", "Imprimir ", "Fac.Ant ", "Fac.Sig ", "Entregas", "Notas   ",
                        "Salir     "})
    botonesFac_ << ToolFac_->addAction(QString::fromUtf8(t));
  lc->addWidget(ToolFac_);
  ToolExt_ = control<QToolBar>("ToolExt", cool);
  cambiar_ = new QToolButton(ToolExt_);
  cambiar_->setText(QStringLiteral("&Cambiar "));
  cambiar_->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(cambiar_);
  for (const char* t : {"Cambiar Fecha Duderea", "Cambiar Vencimiento", "Cambiar Duderea Rectificada",
                        "Cambiar Tipo Venta", "Cambiar Forma de Pago"})
    itemsCambiar_ << menu->addAction(QString::fromUtf8(t));
  cambiar_->setMenu(menu);
  ToolExt_->addWidget(cambiar_);
  lc->addWidget(ToolExt_);
  ToolVer_ = control<QToolBar>("ToolVer", cool);
  botonesVer_ << ToolVer_->addAction(QStringLiteral("Ver cliente"));
  botonesVer_ << ToolVer_->addSeparator();
  botonesVer_ << ToolVer_->addAction(QStringLiteral("Ver Colaborador"));
  lc->addWidget(ToolVer_);
  lc->addStretch();
  raiz->addWidget(cool);

  auto* cuerpo = new QHBoxLayout;
  raiz->addLayout(cuerpo, 1);

  // Side panel.
  auto* frame2 = control<QGroupBox>("Frame2", this);
  auto* lp = new QVBoxLayout(frame2);
  Picture1_ = control<QWidget>("Picture1", frame2);
  auto* lpic = new QVBoxLayout(Picture1_);
  lpic->setContentsMargins(2, 2, 2, 2);
  LblMar_ = ui::EtiquetasLaterales(
      Picture1_, lpic,
      {{"Mantenimiento", {{0, "Datos Empresa"}, {1, "Clientes"}, {2, "Direcciones"}, {3, "Agenda"}}},
       {"Cola / Emple", {{4, "Tipo Colaborador"}, {5, "Empleados"}}},
       {"Conceptos", {{6, "Conceptos"}, {7, "Asignar conceptos"}, {8, "Cargos a clientes"}}},
       {"Otros", {{9, "Bancos"}, {10, "Ficha clientes"}, {11, "Tarifas Clientes"}}}});
  lpic->addWidget(etiqueta(QStringLiteral("Gestión de Stocks"), Picture1_, "LblAyu"));
  lpic->addStretch();
  lp->addWidget(Picture1_);
  // As wide as its widest caption, whatever the desktop's font.
  frame2->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  cuerpo->addWidget(frame2);

  auto* derecha = new QVBoxLayout;
  derecha->setSpacing(2);
  cuerpo->addLayout(derecha, 1);

  // Invoice, client and other data.
  auto* fila1 = new QHBoxLayout;
  auto* frame1 = control<QGroupBox>("Frame1", this);
  frame1->setTitle(QStringLiteral("Datos Duderea"));
  auto* g1 = new QGridLayout(frame1);
  Txtser_ = control<TnControl::txtLetras>("Txtser", frame1);
  Txtser_->setMaxLength(2);
  Txtser_->setDataField("serie");
  TxtNfac_ = control<TnControl::txtNum>("TxtNfac", frame1);
  TxtNfac_->setDataField("fac_cod");
  TxtNfac_->setNegativos(false);
  TxtNfac_->setNumero(true);  // the invoice's number: what it refuses is no number
  txtFecFac_ = control<TnControl::txtFec>("txtFecFac", frame1);
  txtFecFac_->setDataField("fac_fec");
  txtFecI_ = control<TnControl::txtFec>("txtFecI", frame1);
  txtFecF_ = control<TnControl::txtFec>("txtFecF", frame1);
  // Each box as wide as what it holds, so that the client's name has the
  // room on a 1280 x 800 screen.
  ui::AnchoParaTexto(Txtser_, QStringLiteral("WW"), true);
  ui::AnchoParaTexto(TxtNfac_, QStringLiteral("0000000"), true);
  for (auto* f : {txtFecFac_, txtFecI_, txtFecF_}) ui::AnchoParaTexto(f, QStringLiteral("00/00/0000"), true);
  g1->addWidget(etiqueta("Serie", frame1), 0, 0);
  g1->addWidget(Txtser_, 0, 1);
  g1->addWidget(etiqueta(QStringLiteral("Núm Duderea"), frame1), 0, 2);
  g1->addWidget(TxtNfac_, 0, 3);
  g1->addWidget(etiqueta("Fecha:", frame1), 1, 0);
  g1->addWidget(txtFecFac_, 1, 1, 1, 3);
  g1->addWidget(txtFecI_, 2, 0, 1, 2);
  g1->addWidget(txtFecF_, 2, 2, 1, 2);
  fila1->addWidget(frame1);

  auto* fracli = control<QGroupBox>("Fracli", this);
  fracli->setTitle(QStringLiteral("Datos Cliente"));
  auto* g2 = new QGridLayout(fracli);
  Txtclien_ = control<TnControl::txtLetras>("Txtclien", fracli);
  Txtclien_->setDataField("cli_cod");
  txtNomCli_ = control<TnControl::txtLetras>("txtNomCli", fracli);
  Txtdircli_ = control<TnControl::txtLetras>("Txtdircli", fracli);
  TxtpobCli_ = control<TnControl::txtLetras>("TxtpobCli", fracli);
  Txtprocli_ = control<TnControl::txtLetras>("Txtprocli", fracli);
  for (auto* t : {txtNomCli_, Txtdircli_, TxtpobCli_, Txtprocli_}) t->setReadOnly(true);
  ui::AnchoParaTexto(Txtclien_, QStringLiteral("0000000"), true);
  ui::AnchoParaTexto(txtNomCli_, QStringLiteral("TALLERES Y RECAMBIOS DEL NORTE SL"));
  lblEtiCrea_ = etiqueta("Nuevo", fracli, "lblEtiCrea");
  LblcreaCli_ = etiqueta({}, fracli, "LblcreaCli");
  chkVerNotas_ = control<QCheckBox>("chkVerNotas", fracli);
  chkVerNotas_->setText(QStringLiteral("Ver Notas Cliente (Alt + N)"));
  g2->addWidget(etiqueta(QStringLiteral("Código:"), fracli), 0, 0);
  g2->addWidget(Txtclien_, 0, 1);
  g2->addWidget(txtNomCli_, 0, 2);
  g2->addWidget(lblEtiCrea_, 0, 3);
  g2->addWidget(LblcreaCli_, 0, 4);
  g2->addWidget(etiqueta(QStringLiteral("Dirección:"), fracli), 1, 0);
  g2->addWidget(Txtdircli_, 1, 1, 1, 4);
  g2->addWidget(etiqueta(QStringLiteral("Población:"), fracli), 2, 0);
  g2->addWidget(TxtpobCli_, 2, 1, 1, 4);
  g2->addWidget(etiqueta(QStringLiteral("Provincia:"), fracli), 3, 0);
  // The province and the notes box share their row, so that the box's
  // caption leaves the columns beside the name to "Nuevo".
  auto* provincia = new QHBoxLayout;
  provincia->addWidget(Txtprocli_, 1);
  provincia->addWidget(chkVerNotas_);
  g2->addLayout(provincia, 3, 1, 1, 4);
  g2->setColumnStretch(2, 1);
  fila1->addWidget(fracli, 1);
  derecha->addLayout(fila1);

  auto* fila2 = new QHBoxLayout;
  auto* frame4 = control<QGroupBox>("Frame4", this);
  frame4->setTitle(QStringLiteral("Otros datos"));
  auto* g4 = new QGridLayout(frame4);
  Txtfven_ = control<TnControl::txtFec>("Txtfven", frame4);
  Txtfven_->setDataField("fac_ven");
  Txtagente_ = control<TnControl::txtNum>("Txtagente", frame4);
  Txtagente_->setDataField("fac_colab");
  lblExpediente_ = control<TnControl::txtNum>("lblExpediente", frame4);
  lblEtiExpe_ = etiqueta("Expediente.", frame4, "lblEtiExpe");
  txtTVenta_ = control<TnControl::txtLetras>("txtTVenta", frame4);
  txtTVenta_->setDataField("Fac_TVenta");
  txtTVenta_->setMaxLength(1);
  lblTipoVenta_ = etiqueta({}, frame4, "lblTipoVenta");
  g4->addWidget(etiqueta("Vencimiento.", frame4), 0, 0);
  g4->addWidget(Txtfven_, 0, 1);
  g4->addWidget(etiqueta("Agente..", frame4), 0, 2);
  g4->addWidget(Txtagente_, 0, 3);
  g4->addWidget(lblEtiExpe_, 1, 0);
  g4->addWidget(lblExpediente_, 1, 1);
  g4->addWidget(txtTVenta_, 1, 2);
  g4->addWidget(lblTipoVenta_, 1, 3);
  fila2->addWidget(frame4);
  auto* frame5 = control<QGroupBox>("Frame5", this);
  frame5->setTitle(QStringLiteral("Duderea a crear de la serie"));
  auto* l5 = new QVBoxLayout(frame5);
  TSerCrea_ = control<TnControl::txtNum>("TSerCrea", frame5);
  TSerCrea_->setReadOnly(true);
  Lblnomser_ = etiqueta({}, frame5, "Lblnomser");
  l5->addWidget(TSerCrea_);
  l5->addWidget(Lblnomser_);
  fila2->addWidget(frame5);
  auto* frame3 = control<QGroupBox>("Frame3", this);
  frame3->setTitle(QStringLiteral("Estado Duderea"));
  auto* g3 = new QGridLayout(frame3);
  lblEstado_ = etiqueta({}, frame3, "lblEstado");
  QFont negrita = lblEstado_->font();
  negrita.setBold(true);
  lblEstado_->setFont(negrita);
  lblTitCon_[0] = etiqueta("Ingresos", frame3, "lblTitCon_0");
  lblTitCon_[1] = etiqueta("Gastos", frame3, "lblTitCon_1");
  Lblconta_ = etiqueta("CONT", frame3, "Lblconta");
  lblGtos_ = etiqueta("PEND", frame3, "lblGtos");
  lblErrCtbl_ = etiqueta({}, frame3, "lblErrCtbl");
  // A long state or posting error wraps within the frame: its text never
  // widens the window past the totals beside it.
  for (QLabel* e : {lblEstado_, lblErrCtbl_}) {
    e->setWordWrap(true);
    e->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }
  g3->addWidget(lblEstado_, 0, 0, 1, 2);
  g3->addWidget(lblTitCon_[0], 1, 0);
  g3->addWidget(Lblconta_, 1, 1);
  g3->addWidget(lblTitCon_[1], 2, 0);
  g3->addWidget(lblGtos_, 2, 1);
  g3->addWidget(lblErrCtbl_, 3, 0, 1, 2);
  // The state frame takes a share of the row's width beside the other data,
  // so that a posting error as long as the table of errors keeps wraps in
  // the lines the frame has.
  fila2->setStretchFactor(frame4, 3);
  fila2->addWidget(frame3, 2);
  derecha->addLayout(fila2);

  // Lines.
  auto* frame6 = control<QGroupBox>("Frame6", this);
  frame6->setTitle(QStringLiteral("Líneas Duderea"));
  auto* l6 = new QVBoxLayout(frame6);
  Gfac_ = control<ui::grid::TnGrid>("Gfac", frame6);
  Gfac_->setConexion(&MMain::ConexionBDEmpresa());
  Gfac_->setFilterBar(false);
  const bool igic = MMain::EmpresaIgic;
  const Duderea::RotulosRecargo rotulos = Duderea::RotulosDeRecargo(Duderea::ControlaTasas(MMain::ControlTasas));
  const bool empleado = MMain::ControlEmpleadosDuderea;
  Gfac_->setColumnas({{"fac_dia", "Fecha", 80},
                      {"fac_can", "Uni.", 50, Qt::AlignRight, logica_.Decimales().Txtuds},
                      {"con_cod", " ", 50, Qt::AlignRight},
                      {"fac_des", QStringLiteral("Descripción del Concepto"), 280},
                      {"fac_bas", "Precio", 80, Qt::AlignRight, std::max<int>(MMain::DecimalesEmpresa, 2)},
                      {"fac_dto", " ", 40, Qt::AlignRight, 2},
                      {"fac_iva", igic ? "IGIC" : "Iva", 45, Qt::AlignRight, 2},
                      {"fac_ret", "Retenc.", 60, Qt::AlignRight, 2},
                      {"fac_rec", rotulos.columna, 60, Qt::AlignRight, 2},
                      {"Fac_CEmp", " ", empleado ? 30 : 0, Qt::AlignRight, -1, {}, empleado},
                      {"fac_tli", "Total", 90, Qt::AlignRight, std::max<int>(MMain::DecimalesEmpresa, 2)}});
  Gfac_->PrepararGrid(0, false, 0, false);
  // Its heading and three rows stay in sight while the line editor is open.
  Gfac_->setMinimumHeight(QFontMetrics(Gfac_->font()).height() * 6);
  l6->addWidget(Gfac_);
  FraDatos_ = control<QFrame>("FraDatos", frame6);
  FraDatos_->hide();
  l6->addWidget(FraDatos_);
  TnVPLisEmi_ = control<QPushButton>("TnVPLisEmi", frame6);
  TnVPLisEmi_->setText(QStringLiteral("Volver Vista Previa"));
  TnVPLisEmi_->hide();
  l6->addWidget(TnVPLisEmi_);
  derecha->addWidget(frame6, 1);

  // Totals.
  auto* frame7 = control<QGroupBox>("Frame7", this);
  frame7->setTitle(QStringLiteral("Totales"));
  auto* g7 = new QGridLayout(frame7);
  auto numero = [&](const QString& nombre) {
    auto* n = control<TnControl::txtNum>(nombre, frame7);
    n->setReadOnly(true);
    n->setAlignment(Qt::AlignRight);
    return n;
  };
  Lblsbases_ = numero("Lblsbases");
  Lbldescuen_ = numero("Lbldescuen");
  Lblbasiva_ = numero("Lblbasiva");
  Lblcuoiva_ = numero("Lblcuoiva");
  Lbltrec_ = numero("Lbltrec");
  Lbltret_ = numero("Lbltret");
  Lbltot_ = numero("Lbltot");
  lblEntCta_ = numero("lblEntCta");
  lblTotal_ = numero("lblTotal");
  lblTitIva_ = etiqueta(igic ? "IGIC" : "IVA", frame7, "lblTitIva");
  lblTitRec_ = etiqueta(rotulos.totales, frame7);
  lblIva_ = etiqueta({}, frame7, "lblIva");
  const QList<QPair<QWidget*, TnControl::txtNum*>> celdas = {
      {etiqueta("Suma Bases", frame7), Lblsbases_}, {etiqueta("Descuento", frame7), Lbldescuen_},
      {etiqueta("Base", frame7), Lblbasiva_},       {lblTitIva_, Lblcuoiva_},
      {lblTitRec_, Lbltrec_},                       {etiqueta(QStringLiteral("Retención"), frame7), Lbltret_},
      {etiqueta("TOTAL FAC:(A)", frame7), Lbltot_}, {etiqueta("Entrega Cta(B)", frame7, "lblEntrega"), lblEntCta_},
      {etiqueta("T. PAGAR (A-B):", frame7), lblTotal_}};
  for (int i = 0; i < celdas.size(); ++i) {
    g7->addWidget(celdas[i].first, 0, i);
    g7->addWidget(celdas[i].second, 1, i);
  }
  g7->addWidget(lblIva_, 2, 3);
  g7->addWidget(etiqueta("Forma de Pago:", frame7), 3, 0);
  lblFPago_ = etiqueta({}, frame7, "lblFPago");
  lblFPago_->installEventFilter(this);  // double-click: the credited bank
  g7->addWidget(lblFPago_, 3, 1, 1, 6);
  Cmddes_ = control<QPushButton>("Cmddes", frame7);
  Cmddes_->setText(QStringLiteral("%"));
  g7->addWidget(Cmddes_, 3, 8);
  Flexiva_ = control<QTableWidget>("Flexiva", frame7);
  Flexiva_->setColumnCount(5);
  Flexiva_->setHorizontalHeaderLabels(
      {"Base", igic ? "IGIC" : "Iva", "Cuota", "Recargo", QStringLiteral("Retención")});
  Flexiva_->verticalHeader()->hide();
  Flexiva_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Flexiva_->setMaximumHeight(120);
  Flexiva_->hide();
  g7->addWidget(Flexiva_, 4, 0, 1, 9);
  lblError_ = etiqueta("Existen lineas de IVA con valores anteriores y posteriores al 01/09/2012", frame7, "lblError");
  lblError_->hide();
  g7->addWidget(lblError_, 5, 0, 1, 9);
  derecha->addWidget(frame7);

  tnAyu_ = control<TnControl::TnMensa>("tnAyu", this);
  raiz->addWidget(tnAyu_);

  // Client notes, over the client frame while shown.
  Txtnotas_ = control<QPlainTextEdit>("Txtnotas", this);
  Txtnotas_->hide();
  // Frames packed close: on a 1280 x 800 screen with the desktop's font the
  // window, the line editor open, holds every field whole and several rows.
  for (QGroupBox* marco : findChildren<QGroupBox*>())
    if (QLayout* capa = marco->layout()) {
      capa->setContentsMargins(6, 2, 6, 3);
      if (auto* rejilla = qobject_cast<QGridLayout*>(capa)) rejilla->setVerticalSpacing(2);
      else capa->setSpacing(2);
    }
  resize(1100, 720);
}

void Frmduderea::conecta() {
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  for (auto* campo : {static_cast<TnControl::TnEntrada*>(Txtser_), static_cast<TnControl::TnEntrada*>(TxtNfac_),
                      static_cast<TnControl::TnEntrada*>(Txtclien_), static_cast<TnControl::TnEntrada*>(txtFecFac_)}) {
    connect(campo, &TnControl::TnEntrada::KeyPress, this, [this, campo](int& k) {
      if (k != 13) return;
      k = 0;
      enterCampo(campo);
    });
    connect(campo, &TnControl::TnEntrada::KeyDown, this, [this, campo](int& code, int) {
      if (code == 113 || code == 116 || code == 117 || code == 120) teclaCampo(campo, code);
    });
  }
  connect(Txtser_, &TnControl::TnEntrada::Change, this, [this] {
    if (pintando_) return;
    paso([&] {
      logica_.CambiaSerie(Txtser_->text());
    });
  });
  connect(CmbEjercicios_, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { paso([&] { logica_.EligeEjercicio(i); }); });
  connect(cmdEjer_, &QPushButton::clicked, this, [this] {
    CmbEjercicios_->setFocus();
    CmbEjercicios_->showPopup();
  });
  for (int i = 0; i < botonesFac_.size(); ++i)
    connect(botonesFac_[i], &QAction::triggered, this, [this, i] { PulsaToolFac(i + 1); });
  connect(itemsCambiar_[3], &QAction::triggered, this, [this] {
    if (TnControl::ImportesCorrectos(this)) paso([&] { logica_.CambiaTipoVenta(); });
  });
  connect(itemsCambiar_[4], &QAction::triggered, this, [this] {
    if (TnControl::ImportesCorrectos(this)) paso([&] { logica_.CambiaFormaPago(); });
  });
  connect(chkVerNotas_, &QCheckBox::clicked, this, [this](bool b) { paso([&] { logica_.MarcaVerNotas(b); }); });
  connect(Cmddes_, &QPushButton::clicked, this, [this] {
    Flexiva_->setVisible(!Flexiva_->isVisible());
    Gfac_->setFocus();
  });
}

template <class F>
void Frmduderea::paso(F&& f) {
  lee();
  try {
    f();
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, e.statement());
  }
  pinta();
  anotaCabecera();
}

void Frmduderea::Paso(const std::function<void()>& f) { paso(f); }

void Frmduderea::lee() {
  auto& p = logica_.P();
  p.Txtser = Txtser_->text();
  p.TxtNfac = TxtNfac_->text();
  p.Txtclien = Txtclien_->text();
  p.txtFecFac = txtFecFac_->Value();
  p.Txtnotas = Txtnotas_->toPlainText();
}

void Frmduderea::tomaDecimales() {
  if (decimalesTomados_ == MMain::DecimalesEmpresa) return;
  const int antes = decimalesTomados_;
  decimalesTomados_ = MMain::DecimalesEmpresa;
  // A line being edited keeps its boxes as the user sees them: the
  // company's new decimals are taken once it is saved or left.
  if (antes >= 0 && lineas_ && !lineas_->AplicaDecimales()) {
    decimalesTomados_ = antes;
    return;
  }
  logica_.TomaDecimales();
  const DesgloseIva::DecimalesPanel d = DesgloseIva::Decimales(DesgloseIva::Ajustes::DeEmpresa());
  Lblsbases_->setDecimales(d.Lblsbases);
  Lbldescuen_->setDecimales(d.Lbldescuen);
  Lblbasiva_->setDecimales(d.Lblbasiva);
  Lblcuoiva_->setDecimales(d.Lblcuoiva);
  Lbltrec_->setDecimales(d.Lbltrec);
  Lbltret_->setDecimales(d.Lbltret);
  Lbltot_->setDecimales(d.Lbltot);
  lblEntCta_->setDecimales(d.lblEntCta);
  lblTotal_->setDecimales(d.lblTotal);
  if (antes >= 0) pintaTotales();
}

void Frmduderea::tomaAjustesEmpresa() {
  tomaDecimales();
  if (logica_.TomaControlTasas()) ponRotulos();
}

void Frmduderea::ponRotulos() {
  lblTitRec_->setText(logica_.Rotulos().totales);
  if (lineas_) lineas_->PonRotulos();
}

void Frmduderea::pinta() {
  // The company's settings changed meanwhile (its window was opened over
  // this one): the panel, the grid and the editor show them from now on.
  tomaAjustesEmpresa();
  pintando_ = true;
  const auto& p = logica_.P();
  auto texto = [](QLineEdit* e, const QString& t) {
    if (e->text() != t) e->setText(t);
  };
  texto(Txtser_, p.Txtser);
  texto(TxtNfac_, p.TxtNfac);
  texto(Txtclien_, p.Txtclien);
  texto(txtNomCli_, p.txtNomCli);
  texto(Txtdircli_, p.Txtdircli);
  texto(TxtpobCli_, p.TxtpobCli);
  texto(Txtprocli_, p.Txtprocli);
  texto(Txtagente_, p.Txtagente);
  texto(txtTVenta_, p.txtTVenta);
  texto(TSerCrea_, p.TSerCrea);
  txtFecFac_->setValue(p.txtFecFac);
  Txtfven_->setValue(p.Txtfven);
  txtFecI_->setValue(p.txtFecI);
  txtFecF_->setValue(p.txtFecF);
  Lblnomser_->setText(p.Lblnomser);
  lblFPago_->setText(p.lblFPago);
  lblEstado_->setText(p.lblEstado);
  Lblconta_->setText(p.Lblconta);
  lblGtos_->setText(p.lblGtos);
  lblGtos_->setVisible(p.lblGtosVisible);
  lblEtiCrea_->setText(p.lblEtiCrea);
  LblcreaCli_->setText(p.LblcreaCli);
  lblExpediente_->setValue(p.lblExpediente);
  lblExpediente_->setVisible(p.lblExpedienteVisible);
  lblEtiExpe_->setVisible(p.lblExpedienteVisible);
  lblTitCon_[1]->setToolTip(logica_.TipTitConGastos);
  lblTitCon_[0]->setToolTip(logica_.TipTitConIngresos);
  if (Txtnotas_->toPlainText() != p.Txtnotas) Txtnotas_->setPlainText(p.Txtnotas);
  if (p.TxtnotasVisible && !Txtnotas_->isVisible()) {
    const QWidget* cli = Txtclien_->parentWidget();
    Txtnotas_->setGeometry(QRect(cli->mapTo(this, Txtclien_->geometry().topLeft()), QSize(cli->width() - 20, 90)));
    Txtnotas_->raise();
  }
  Txtnotas_->setVisible(p.TxtnotasVisible);
  chkVerNotas_->setChecked(p.chkVerNotas);

  Txtser_->setEnabled(p.TxtserEnabled);
  TxtNfac_->setEnabled(p.TxtNfacEnabled);
  Txtclien_->setEnabled(p.TxtclienEnabled);
  txtFecFac_->setEnabled(p.txtFecFacEnabled);
  Txtfven_->setEnabled(false);
  Txtagente_->setEnabled(false);
  txtTVenta_->setEnabled(false);
  Gfac_->setEnabled(p.GfacEnabled);
  FraDatos_->setVisible(p.FraDatosVisible);
  TnVPLisEmi_->setVisible(p.TnVPLisEmiVisible);
  for (int i = 0; i < botonesFac_.size(); ++i) botonesFac_[i]->setEnabled(p.ToolFac[i]);
  cambiar_->setEnabled(p.CambiarEnabled);
  for (QAction* a : itemsCambiar_) a->setEnabled(p.CambiarEnabled);
  itemsCambiar_[2]->setVisible(p.CambiarRectificadaVisible);
  botonesVer_[0]->setEnabled(p.VerClienteEnabled);
  botonesVer_[2]->setEnabled(p.VerClienteEnabled);
  LblMar_[10]->setEnabled(p.FichaClientesEnabled);

  // Years.
  QStringList items;
  for (int i = 0; i < CmbEjercicios_->count(); ++i) items << CmbEjercicios_->itemText(i);
  if (items != p.ejercicios) {
    CmbEjercicios_->clear();
    CmbEjercicios_->addItems(p.ejercicios);
  }
  if (CmbEjercicios_->currentIndex() != p.ejercicioActual) CmbEjercicios_->setCurrentIndex(p.ejercicioActual);

  // Lines: the line area (FraDatosLineas::Sincroniza, below) loads the grid
  // of the invoice shown; without one the grid is emptied here.
  const EstadoVentana estado = logica_.Estado();
  const bool mostrada = estado == EstadoVentana::Mostrada || estado == EstadoVentana::Linea ||
                        (estado == EstadoVentana::Notas && !p.TxtNfacEnabled && !logica_.NuevaDudereaPendiente());
  const QString clave = mostrada ? p.Txtser + "|" + QString::number(logica_.Ejercicio) + "|" + p.TxtNfac : QString();
  if (!mostrada && (!lineasMostradas_.isEmpty() || Gfac_->RecordSource().isEmpty())) {
    try {
      Gfac_->Abrir(QString::fromLatin1(kColumnasLineas) + "WHERE fac_cod = 0 AND serie = '@#'");
    } catch (const db::Error&) {
    }
  }
  lineasMostradas_ = clave;

  pintaTotales();
  if (!mostrada) Cmddes_->setEnabled(false);  // with an invoice: the line area
  if (!mostrada) Flexiva_->hide();

  // Focus.
  QWidget* foco = nullptr;
  switch (p.foco) {
    case Campo::Txtser: foco = Txtser_; break;
    case Campo::TxtNfac: foco = TxtNfac_; break;
    case Campo::Txtclien: foco = Txtclien_; break;
    case Campo::txtFecFac: foco = txtFecFac_; break;
    case Campo::Gfac: foco = Gfac_; break;
    case Campo::Txtnotas: foco = Txtnotas_; break;
    case Campo::CmbEjercicios: foco = CmbEjercicios_; break;
    case Campo::Ninguno: break;
  }
  if (foco && foco->isEnabled() && isVisible() && !Mutilidades::OtraVentanaDelante(this)) foco->setFocus();
  if (menu_) menu_->Pinta();
  pintando_ = false;
  if (lineas_) lineas_->Sincroniza();  // line area
}

void Frmduderea::pintaTotales() {
  const auto& t = logica_.P().totales;
  Lblsbases_->setValue(t.Lblsbases);
  Lbldescuen_->setValue(t.Lbldescuen);
  Lblbasiva_->setValue(t.Lblbasiva);
  Lblcuoiva_->setValue(t.Lblcuoiva);
  Lbltrec_->setValue(t.Lbltrec);
  Lbltret_->setValue(t.Lbltret);
  Lbltot_->setValue(t.Lbltot);
  lblEntCta_->setValue(t.lblEntCta);
  lblTotal_->setValue(t.lblTotal);
  lblIva_->setText(t.lblIva);
  Flexiva_->setRowCount(int(t.Flexiva.size()));
  for (int r = 0; r < t.Flexiva.size(); ++r) {
    const QStringList c = t.Flexiva[r].split('\t');
    for (int k = 0; k < 5 && k < c.size(); ++k) {
      auto* item = new QTableWidgetItem(c[k]);
      item->setTextAlignment(k == 1 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
      Flexiva_->setItem(r, k, item);
    }
  }
}

void Frmduderea::enterCampo(QObject* campo) {
  if (!TnControl::ImportesCorrectos(this)) return;
  paso([&] {
    if (campo == Txtser_) {
      logica_.EnterSerie();
    } else if (campo == TxtNfac_) {
      logica_.EnterNumero();
    } else if (campo == Txtclien_) {
      logica_.EnterCliente();
    } else if (campo == txtFecFac_) {
      logica_.EnterFecha();
    }
  });
}

void Frmduderea::teclaCampo(QObject* campo, int vk) {
  paso([&] {
    if (campo == TxtNfac_) {
      if (vk == 113) logica_.F2Numero();
      if (vk == 116) logica_.F5Numero();
      if (vk == 117) logica_.F6Numero();
      if (vk == 120) logica_.F9Numero();
    } else if (campo == Txtser_ && vk == 120) {
      logica_.EligeDudereaCliente({}, false);
    } else if (campo == Txtclien_) {
      if (vk == 113) logica_.F2Cliente();
      if (vk == 120) {
        const QString codigo = Duderea::AperturasDuderea().BuscaCliente(false).trimmed();
        if (!codigo.isEmpty() && codigo != "0") {
          logica_.P().Txtclien = codigo;
          logica_.EnterCliente();
        }
      }
    }
  });
}

void Frmduderea::Tecla(int tecla, bool alt) {
  Duderea::Salida s = Duderea::Salida::Sigue;
  paso([&] { s = logica_.Tecla(tecla, alt); });
  if (s == Duderea::Salida::Cierra) cierra();
}

void Frmduderea::PulsaToolFac(int boton) {
  Duderea::Salida s = Duderea::Salida::Sigue;
  paso([&] {
    switch (boton) {
      case 1: logica_.NuevaDuderea(); break;
      case 3:
        logica_.ImprimeDuderea();
        // The emission may have changed the payment and posting state: the
        // state frame (and the padlock) are read back.
        if (lineas_) lineas_->Logica().MuestraEstadoLeido();
        break;
      case 4: logica_.MueveDuderea(false); break;
      case 5: logica_.MueveDuderea(true); break;
      case 7:
        Duderea::AperturasDuderea().NotasDuderea(logica_.P().Txtser, logica_.Ejercicio,
                                                 logica_.P().TxtNfac.toInt());
        break;
      case 8: s = logica_.VolverAtras(); break;
      case 2:
      case 6:
        if (lineas_) lineas_->PulsaToolFac(boton);  // line area: deletion, payments on account
        break;
      default: break;  // deletion and payments on account come with their own stage
    }
  });
  if (s == Duderea::Salida::Cierra) cierra();
}

void Frmduderea::cierra() {
  cerrando_ = true;
  QWidget* marco = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
  marco->close();
}

void Frmduderea::BuscarDuderea() { paso([&] { logica_.BuscarDuderea(); }); }
void Frmduderea::MuestraFact(std::int32_t numero, const QString& serie, std::int16_t ejer) {
  paso([&] { logica_.MuestraFact(numero, serie, ejer); });
}
void Frmduderea::DudereaCambiada(std::int32_t numero, const QString& serie, std::int16_t ejer) {
  const auto& p = logica_.P();
  if (p.TxtNfacEnabled || p.TxtNfac.trimmed() != QString::number(numero) ||
      p.Txtser.trimmed() != serie.trimmed() || logica_.Ejercicio != ejer)
    return;
  releeCabecera();
}

// Another window or another program wrote the invoice (its lines, totals,
// payments on account, payment or posting state): the grid's rows, the
// totals and the states are read again and shown, so the totals add up to
// the lines listed. What the user is typing (the header's boxes, a line in
// the editor) stays as it is, so the window is not painted whole.
void Frmduderea::releeCabecera() {
  const auto& p = logica_.P();
  try {
    logica_.MuestraDesgloseIva(true, nullptr);
    logica_.RefrescaEstado();
    if (lineas_) {
      lineas_->LineasGuardadas();
      lineas_->EstadoGuardado();
    }
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, e.statement());
    return;
  }
  pintaTotales();
  lblEstado_->setText(p.lblEstado);
  Lblconta_->setText(p.Lblconta);
  anotaCabecera();
}

// The invoice's lines, totals, payments and states read again when another
// program or computer committed to them since the window showed them (this
// program's own writes tell the window at once: DudereaCambiada). Checked
// whenever the window comes to the front.
void Frmduderea::compruebaCabecera() {
  try {
    const QString antes = cabeceraMostrada_;
    const QString ahora = logica_.HuellaCabecera();
    const auto clave = [](const QString& h) { return h.section(u'|', 0, 2); };
    if (!antes.isEmpty() && !ahora.isEmpty() && ahora != antes && clave(ahora) == clave(antes)) releeCabecera();
    cabeceraMostrada_ = ahora;
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, e.statement());
  }
}

bool Frmduderea::event(QEvent* e) {
  // (The window's frame, a sub-window of the main window, hands it on when
  // the main window comes to the front.)
  // The company's settings too: its window, saved over this one, closed.
  if (e->type() == QEvent::WindowActivate) {
    tomaAjustesEmpresa();
    compruebaCabecera();
  }
  return QWidget::event(e);
}

void Frmduderea::anotaCabecera() {
  try {
    cabeceraMostrada_ = logica_.HuellaCabecera();
  } catch (const db::Error&) {
    cabeceraMostrada_.clear();  // read again at the next look
  }
}
void Frmduderea::ActualizaSerie() { paso([&] { logica_.ActualizaSerie(); }); }
void Frmduderea::actualizadatos() { paso([&] { logica_.actualizadatos(); }); }
QString Frmduderea::OcultaVisPrev() {
  TnVPLisEmi_->hide();
  logica_.P().TnVPLisEmiVisible = false;
  return {};
}

bool Frmduderea::eventFilter(QObject* o, QEvent* e) {
  if (o == lblFPago_ && e->type() == QEvent::MouseButtonDblClick) {
    // Only while the first button of ToolExt ("&Cambiar ") is on.
    if (cambiar_->isEnabled() && TnControl::ImportesCorrectos(this)) paso([&] { logica_.CambiaFormaPago(); });
    return true;
  }
  if (e->type() == QEvent::FocusIn) {
    auto& p = logica_.P();
    if (o == Txtser_) p.foco = Campo::Txtser;
    else if (o == TxtNfac_) p.foco = Campo::TxtNfac;
    else if (o == txtFecFac_) p.foco = Campo::txtFecFac;
    else if (o == Gfac_) p.foco = Campo::Gfac;
    else if (o == Txtnotas_) {
      p.foco = Campo::Txtnotas;
      logica_.NotasConFoco();
    } else if (o == Txtclien_) {
      p.foco = Campo::Txtclien;
      if (!pintando_ && Txtclien_->isEnabled()) {
        logica_.FocoCliente();
        LblcreaCli_->setText(p.LblcreaCli);
        lblEtiCrea_->setText(p.lblEtiCrea);
      }
    }
  } else if (e->type() == QEvent::FocusOut && !pintando_) {
    if (o == Txtser_) logica_.P().Txtser = Txtser_->text(), logica_.SalidaSerie();
    if (o == Txtnotas_ && Txtnotas_->isVisible()) paso([&] { logica_.CierraNotasCliente(); });
  } else if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_F1) {
      Duderea::AperturasDuderea().Ayuda();
      return true;
    }
    if (k->key() == Qt::Key_Escape) {
      // Escape acts when pressed in this window: the press that closes a
      // drop-down menu or list goes to that menu (which closes, the menu
      // bar ready for the next click), and its release, which then reaches
      // the window, does nothing.
      if (QApplication::activePopupWidget()) return false;
      if (!k->isAutoRepeat() && teclaDeLaVentana(o)) Tecla(Qt::Key_Escape);
      return true;
    }
  } else if (e->type() == QEvent::KeyRelease) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Escape) return true;
    if (k->isAutoRepeat()) return false;
    const bool alt = k->modifiers() & Qt::AltModifier;
    static const QList<int> teclas = {Qt::Key_PageDown, Qt::Key_F11, Qt::Key_F12, Qt::Key_F9, Qt::Key_F2};
    if (teclas.contains(k->key()) || (alt && k->key() == Qt::Key_N)) {
      Tecla(k->key(), alt);
      return false;
    }
  }
  return QWidget::eventFilter(o, e);
}

bool Frmduderea::teclaDeLaVentana(QObject* o) const {
  if (QApplication::activePopupWidget()) return false;
  auto* w = qobject_cast<QWidget*>(o);
  if (!w || (w != this && !isAncestorOf(w))) return false;
  QWidget* foco = QApplication::focusWidget();
  return !foco || foco == this || isAncestorOf(foco);
}

void Frmduderea::changeEvent(QEvent* e) {
  if (e->type() == QEvent::ActivationChange) {
    const bool activa = isActiveWindow();
    if (activa && menu_) menu_->Refresca();
    // Back from another window: the invoice shown as stored now.
    if (activa) {
      compruebaCabecera();
      try {
        logica_.RefrescaEstado();
        lblEstado_->setText(logica_.P().lblEstado);
        Lblconta_->setText(logica_.P().Lblconta);
        if (TSerCrea_->text() != logica_.P().TSerCrea) TSerCrea_->setText(logica_.P().TSerCrea);
      } catch (const db::Error& e) {
        ModSQL::MuestraErrorSentencia(e, e.statement());
      }
    }
    Picture1_->setEnabled(activa);
    tnAyu_->setVisible(activa);
    // Back in this window: the number when searching, else the date of a new invoice.
    if (activa && QApplication::activeModalWidget() == nullptr) {
      if (!Txtser_->text().isEmpty() && TxtNfac_->isEnabled() && TxtNfac_->isVisible())
        TxtNfac_->setFocus();
      else if (txtFecFac_->isEnabled())
        txtFecFac_->setFocus();
    }
  }
  QWidget::changeEvent(e);
}

void Frmduderea::closeEvent(QCloseEvent* e) {
  if (!cerrando_) {
    // The window's close box asks as Escape does in the search state.
    lee();
    logica_.P().foco = Campo::Ninguno;
    if (!logica_.P().TxtNfacEnabled) logica_.LimpiaVentana();
    if (logica_.VolverAtras() != Duderea::Salida::Cierra) {
      pinta();
      e->ignore();
      return;
    }
  }
  logica_.P().Txtser = Txtser_->text();
  logica_.Cierre();
  e->accept();
}
