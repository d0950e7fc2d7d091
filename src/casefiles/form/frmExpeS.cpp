#include "casefiles/form/frmExpeS.h"

#include "casefiles/classic/MenuExpediente.h"
#include "casefiles/widgets/OpcionesExpediente.h"
#include "casefiles/classic/PanelLineasExpediente.h"
#include "casefiles/routines/DocumentosGestion.h"
#include "casefiles/Inicio.h"
#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "startup/Frmini1.h"
#include "ui/Imagenes.h"
#include "ui/controls/Fondos.h"
#include "ui/controls/TnBotones.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Formularios.h"
#include "ui/dialogs/Pantalla.h"
#include "ui/dialogs/TablaTeclas.h"
#include "ui/grid/TnGrid.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QCloseEvent>
#include <QComboBox>
#include <QApplication>
#include <QFrame>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace casefiles {

namespace {

QPointer<frmExpeS> instancia;

QString u(const char* s) { return QString::fromUtf8(s); }

TnBotSiga* boton(const char* nombre, const char* caption, int imagen, QWidget* padre) {
  auto* b = new TnBotSiga(padre);
  b->setObjectName(QString::fromLatin1(nombre));
  b->setCaption(u(caption));
  b->setPicture(ui::imagenes::botones(imagen));
  b->setMinimumSize(100, 36);
  return b;
}

// A button of the bottom row as wide as its caption asks, no narrower than
// the others: the row fits the main window's area with every caption whole.
void anchoCaption(TnBotSiga* b) {
  b->setMinimumWidth(std::max(100, QFontMetrics(b->Font()).horizontalAdvance(b->Caption().remove('&')) + 24));
}

// The form's tab pages on its solid background.
void fondo(QWidget* w) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, FormularioExpediente::ColorFichas());
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

}  // namespace

frmExpeS* frmExpeS::Instancia() { return instancia.data(); }

frmExpeS* frmExpeS::Abre(const Duderea::Propiedades& p, QMdiArea* area) {
  std::optional<std::int32_t> colocate;
  const bool nueva = !instancia;
  if (nueva) {
    if (!area && Frmini1::Instancia()) area = Frmini1::Instancia()->Mdi();
    auto* w = new frmExpeS;
    QMdiSubWindow* sub = nullptr;
    if (area) {
      sub = area->addSubWindow(w);
      sub->setAttribute(Qt::WA_DeleteOnClose);
      sub->setObjectName(QStringLiteral("frmExpeS"));
    } else {
      w->setAttribute(Qt::WA_DeleteOnClose);
    }
    w->previa_.Toma(area, sub, w);
  }
  FormularioExpediente& l = instancia->Logica();
  for (const auto& [nombre, valor] : p) {
    if (nombre == QLatin1String("AnadirExp")) l.AnadirExp = valor.toBool();
    if (nombre == QLatin1String("TipGesSiga")) l.TipGesSiga = static_cast<std::uint8_t>(valor.toInt());
    if (nombre == QLatin1String("NExpe")) l.NExpe = valor.toInt();
    if (nombre == QLatin1String("Colocate")) colocate = valor.toInt();
  }
  QWidget* marco = instancia->parentWidget() ? instancia->parentWidget() : instancia.data();
  marco->show();
  instancia->show();
  marco->raise();
  if (colocate) instancia->Colocate(*colocate);
  return instancia;
}

frmExpeS::frmExpeS(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmExpeS"));
  instancia = this;
  logica_ = std::make_unique<FormularioExpediente>(*this);

  auto* raiz = new QVBoxLayout(this);
  // The header takes the window's width but for a narrow margin: at a
  // desktop's 12 points its names read whole within a 1280-pixel screen.
  const QMargins m = raiz->contentsMargins();
  raiz->setContentsMargins(6, m.top(), 6, m.bottom());
  ConstruyeCabecera(this, Diseno::Formulario);
  // The boxes of the narrow columns show a whole tax number, brand and date.
  for (QWidget* w : {static_cast<QWidget*>(txtNif), static_cast<QWidget*>(txtMatricula), static_cast<QWidget*>(txtFPres),
                     static_cast<QWidget*>(txtFFin)})
    ui::AnchoParaTexto(w, QStringLiteral("X12345678Z"));
  for (QWidget* w : {static_cast<QWidget*>(txtMarca), static_cast<QWidget*>(txtFInicio)})
    ui::AnchoParaTexto(w, QStringLiteral("VOLKSWAGEN"));
  // The names of the client, the collaborator and the one invoiced read
  // whole at any desktop font: the columns they span grow with it.
  for (QWidget* w : {static_cast<QWidget*>(Txtnomc), static_cast<QWidget*>(Txtnage), static_cast<QWidget*>(Txtnomcob)})
    ui::AnchoParaTexto(w, QStringLiteral("FERNANDEZ DE LA TORRE MARTINEZ MARIA JOSEFA"));
  // The case file's documents picture sits in the header's top right
  // corner, free beside the state, so that the header has the whole width
  // of the window at a large font; the boxes keep their columns close.
  auto* rejilla = static_cast<QGridLayout*>(FraCab->layout());
  rejilla->setHorizontalSpacing(4);
  ImgDocExp = new QLabel(FraCab);
  ImgDocExp->setObjectName(QStringLiteral("ImgDocExp"));
  ImgDocExp->setFixedSize(32, 32);
  ImgDocExp->setToolTip(QStringLiteral("Documentos del expediente"));
  rejilla->addWidget(ImgDocExp, 0, rejilla->columnCount() - 1, 2, 1, Qt::AlignTop | Qt::AlignRight);
  raiz->addWidget(FraCab);

  Ficha = new QTabWidget(this);
  Ficha->setObjectName(QStringLiteral("Ficha"));
  auto* pagina0 = new QWidget(Ficha);
  auto* l0 = new QHBoxLayout(pagina0);
  construyeLineas(l0);
  Ficha->addTab(pagina0, QStringLiteral("Ficha &Expediente"));
  auto* pagina1 = new QWidget(Ficha);
  auto* l1 = new QVBoxLayout(pagina1);
  Txtnotas = new QPlainTextEdit(pagina1);
  Txtnotas->setObjectName(QStringLiteral("Txtnotas"));
  l1->addWidget(Txtnotas);
  Ficha->addTab(pagina1, QStringLiteral("Observaciones"));
  Ficha->addTab(construyeEnlaces(), QStringLiteral("&Accesos"));
  for (int i = 0; i < Ficha->count(); ++i) fondo(Ficha->widget(i));
  fondo(Ficha);
  connect(Ficha, &QTabWidget::currentChanged, this, [this](int i) {
    if (i == 1) {
      Editor().P().txtExpediente = txtExpediente->text();
      Editor().CargaNotas();
      Txtnotas->setPlainText(Editor().P().Txtnotas);
      Txtnotas->setEnabled(true);
      Txtnotas->setFocus();
    } else if (i == 0) {
      if (txtExpediente->isEnabled() && txtExpediente->isVisible())
        txtExpediente->setFocus();
      else if (Gexp->isEnabled())
        Gexp->setFocus();
    }
  });
  raiz->addWidget(Ficha, 1);
  construyeBotones(raiz);
  Lblmensa = new QLabel(this);
  Lblmensa->setObjectName(QStringLiteral("Lblmensa"));
  raiz->addWidget(Lblmensa);
  construyeOpciones();

  FiltraCajas(this, Txtnotas);

  // The buttons beside the boxes.
  const std::pair<TnBotSiga*, CampoCab> busquedas[] = {{CmdBusCli, CampoCab::txtCodCli},
                                                       {CmdBusFacA, CampoCab::txtCliCobro},
                                                       {CmdBusCola, CampoCab::Txtagente},
                                                       {CmdBusTra, CampoCab::txtTipo},
                                                       {CmdBusAvi, CampoCab::txtCAviso}};
  for (const auto& [b, caja] : busquedas)
    connect(b, &TnBotSiga::Click, this, [this, caja = caja] { logica_->Busca(caja); });
  connect(CmdBusVhe, &TnBotSiga::Click, this, [this] { logica_->CmdBusVhe(); });
  connect(CmdVerCli, &TnBotSiga::Click, this, [this] { logica_->AbreFichaPersona(txtCodCli->text()); });
  connect(CmdVerClicob, &TnBotSiga::Click, this, [this] { logica_->AbreFichaPersona(txtCliCobro->text()); });
  connect(CmdVerCola, &TnBotSiga::Click, this, [this] { logica_->AbreFichaPersona(Txtagente->text()); });
  connect(CmdVerVeh, &TnBotSiga::Click, this, [this] { logica_->AbreFichaVehiculo(); });

  declaraTeclas();
  logica_->Carga();
  ComunF12::VentanasExpediente().frmExpeS = []() -> ComunF12::VentanaExpediente* {
    return instancia ? instancia->VistaFechaPresentacion() : nullptr;
  };
  resize(1060, 720);
}

frmExpeS::~frmExpeS() {
  previa_.Devuelve(this);
  if (instancia == this) instancia = nullptr;
}

void frmExpeS::construyeBotones(QBoxLayout* raiz) {
  auto* fila = new QHBoxLayout;
  Cmdaceptar = boton("Cmdaceptar", "Aceptar", 1, this);
  cmdCancelar = boton("cmdCancelar", "Cancelar", 2, this);
  cmdImp = boton("cmdImp", "Imprimir", 12, this);
  CmdModCabe = boton("CmdModCabe", "Mod.Cabecera", 4, this);
  CmdFact = boton("CmdFact", "Duderear", 5, this);
  CmdCerrar = boton("CmdCerrar", "Cerrar Expediente", 6, this);
  cmdGestion = boton("cmdGestion", "", 8, this);
  cmdTipo = boton("cmdTipo", "...", 9, this);
  cmdTipo->setMinimumSize(36, 36);
  cmdTipo->hide();
  cmdCargar = boton("cmdCargar", "Cargar Conceptos", 10, this);
  cmdCargar->hide();
  for (TnBotSiga* b : {CmdCerrar, cmdGestion, cmdCargar}) anchoCaption(b);
  TnOpciones = new QToolButton(this);
  TnOpciones->setObjectName(QStringLiteral("TnOpciones"));
  TnOpciones->setText(QStringLiteral("OPCIONES"));
  TnOpciones->setMinimumHeight(36);
  menuOpciones = new QMenu(TnOpciones);
  menuOpciones->setObjectName(QStringLiteral("menuOpciones"));
  for (QWidget* b : {static_cast<QWidget*>(CmdModCabe), static_cast<QWidget*>(CmdFact),
                     static_cast<QWidget*>(cmdImp), static_cast<QWidget*>(CmdCerrar),
                     static_cast<QWidget*>(cmdGestion), static_cast<QWidget*>(cmdTipo),
                     static_cast<QWidget*>(TnOpciones), static_cast<QWidget*>(cmdCargar)})
    fila->addWidget(b);
  fila->addStretch();
  fila->addWidget(Cmdaceptar);
  fila->addWidget(cmdCancelar);
  raiz->addLayout(fila);
  connect(Cmdaceptar, &TnBotSiga::Click, this, [this] { aceptar(); });
  connect(cmdCancelar, &TnBotSiga::Click, this, [this] { Salir(); });
  connect(cmdImp, &TnBotSiga::Click, this, [this] { logica_->cmdImp(); });
  connect(CmdModCabe, &TnBotSiga::Click, this, [this] { logica_->CmdModCabe(); });
  connect(CmdFact, &TnBotSiga::Click, this, [this] { Editor().Duderear(true); });
  connect(CmdCerrar, &TnBotSiga::Click, this, [this] { Editor().CerrarExpediente(); });
  connect(cmdCargar, &TnBotSiga::Click, this, [this] { Editor().cmdCargar_Click(); });
  connect(cmdGestion, &TnBotSiga::Click, this, [this] {
    // What is being edited is stored before the document opens.
    if (!CmdModCabe->Enabled()) aceptar();
    Editor().DocumentoGestion();
  });
}

void frmExpeS::aceptar() {
  if (Txtnotas->hasFocus()) Editor().GrabaNotas();
  if (logica_->Cmdaceptar(Editor().P().lineas.fraLinVisible) == FormularioExpediente::Aceptar::GrabaLinea)
    Editor().GrabaLinea();
}

void frmExpeS::construyeLineas(QBoxLayout* pagina) {
  Lineas = new PanelLineasExpediente(Editor(), false, Ficha);
  Gexp = Lineas->Gexp;
  FraLin = Lineas->FraLin;
  Lineas->Mensaje = [this](const QString& texto) { Lblmensa->setText(texto); };
  Lineas->Salir = [this] { Salir(); };
  Editor().DejaEntradaLinea = [this] { Editor().ModoLinea(QStringLiteral("B")); };
  pagina->addWidget(Lineas, 1);
  auto* botones = new QVBoxLayout;
  CmdAna = boton("CmdAna", "Añadir", 13, Ficha);
  CmdMod = boton("CmdMod", "Modificar", 14, Ficha);
  Cmdbor = boton("Cmdbor", "Borrar", 15, Ficha);
  CmdEnt = boton("CmdEnt", "Entregas", 16, Ficha);
  CmdEnt->setToolTip(QStringLiteral("Entregas a cuenta del expediente"));
  for (TnBotSiga* b : {CmdAna, CmdMod, Cmdbor, CmdEnt}) {
    b->setEnabled_(false);
    botones->addWidget(b);
  }
  botones->addStretch();
  pagina->addLayout(botones);
  connect(CmdAna, &TnBotSiga::Click, this, [this] { Editor().AnadeLinea(); });
  connect(CmdMod, &TnBotSiga::Click, this, [this] { Editor().ModificaLinea(); });
  connect(Cmdbor, &TnBotSiga::Click, this, [this] { Editor().BorraLinea(); });
  connect(CmdEnt, &TnBotSiga::Click, this, [this] { Editor().EntregasExpediente(); });
}

void frmExpeS::muestraBotones(const PantallaExpediente& p) {
  // HabilitaBotonesLineas: the four line buttons.
  const BarraLineas b = EstadoBotonesLineasFormulario(p);
  CmdAna->setEnabled_(b.anadir);
  CmdMod->setEnabled_(b.modificar);
  Cmdbor->setEnabled_(b.borrar);
  CmdEnt->setEnabled_(b.entregas);
  // HabilitaAcciones: the invoice, close, header and print buttons.
  CmdFact->setEnabled_(p.acciones[0]);
  CmdCerrar->setEnabled_(p.acciones[0]);
  cmdCargar->setVisible(p.cmdCargarVisible);
}

void frmExpeS::construyeOpciones() {
  // The documents a procedure type asks the client for, over the form.
  fraTipo = new QFrame(this);
  fraTipo->setObjectName(QStringLiteral("fraTipo"));
  fraTipo->setFrameShape(QFrame::Box);
  fraTipo->setAutoFillBackground(true);
  auto* v = new QVBoxLayout(fraTipo);
  auto* cabecera = new QHBoxLayout;
  cabecera->addWidget(new QLabel(u("Documentos de la Gestión"), fraTipo), 1);
  cmdCierraTipo = new QPushButton(QStringLiteral("X"), fraTipo);
  cmdCierraTipo->setObjectName(QStringLiteral("cmdCierraTipo"));
  cabecera->addWidget(cmdCierraTipo);
  v->addLayout(cabecera);
  lstTipo = new QListWidget(fraTipo);
  lstTipo->setObjectName(QStringLiteral("lstTipo"));
  v->addWidget(lstTipo);
  cmdImpDoc = new QPushButton(QStringLiteral("Imprimir"), fraTipo);
  cmdImpDoc->setObjectName(QStringLiteral("cmdImpDoc"));
  v->addWidget(cmdImpDoc);
  fraTipo->resize(330, 220);
  fraTipo->hide();

  connect(TnOpciones, &QToolButton::clicked, this, [this] { abreOpciones(); });
  connect(menuOpciones, &QMenu::triggered, this, [this](QAction* a) { Editor().OpcionElegida(a->data().toInt()); });
  connect(cmdTipo, &TnBotSiga::Click, this, [this] { Editor().AbreDocumentosGestion(); });
  connect(cmdCierraTipo, &QPushButton::clicked, this, [this] { Editor().CierraDocumentosGestion(); });
  connect(cmdImpDoc, &QPushButton::clicked, this, [this] { Editor().ImprimeDocumentosGestion(); });
  connect(cmdMandato, &QPushButton::clicked, this, [this] { Editor().ClickMandato(); });
}

QString frmExpeS::ventanaActiva() const { return VentanaActivaDe(this); }

void frmExpeS::abreOpciones() { AbreMenuOpciones(Editor(), this, menuOpciones, TnOpciones); }

void frmExpeS::muestraOpciones(const PantallaExpediente& p) {
  const auto& o = p.opciones;
  cmdGestion->setCaption(o.gestionCaption);
  cmdGestion->setForeColor(ModSubClassing::AColor(o.gestionColor));
  QFont f = cmdGestion->font();
  f.setBold(o.gestionNegrita);
  cmdGestion->setFont_(f);
  // Its width for the caption in the font it now shows it in (bold for a
  // procedure with its document).
  anchoCaption(cmdGestion);
  cmdGestion->setEnabled_(o.gestionHabilitado);
  cmdGestion->setVisible(o.gestionVisible);
  TnOpciones->setVisible(o.opcionesVisible);
  TnOpciones->setEnabled(o.opcionesHabilitado);
  cmdTipo->setVisible(p.cmdTipoVisible);
  MuestraLista(lstTipo, o.lstTipo);
  if (o.panelTipoVisible && !fraTipo->isVisible()) {
    // Under the button.
    const QPoint b = cmdTipo->mapTo(this, QPoint(0, 0));
    fraTipo->move(b.x(), std::max(0, b.y() - fraTipo->height()));
    fraTipo->raise();
  }
  fraTipo->setVisible(o.panelTipoVisible);
}

QWidget* frmExpeS::construyeEnlaces() {
  auto* pagina = new QWidget(Ficha);
  pagina->setObjectName(QStringLiteral("PicMar"));
  auto* g = new QGridLayout(pagina);
  static const char* const titulos[5] = {"Mantenimiento", "Colaboradores / Empleados", "Conceptos", "Otros",
                                         "Gestión documentos"};
  static const char* const enlaces[14] = {"Datos Empresa", "Clientes",  "Direcciones", "Agenda", "Tipo Colaborador",
                                          "Empleados",     "Conceptos", "Gestiones",   "Cargos a clientes",
                                          "Vehículos",     "Tarifas",   "Tipos de Vehículos", "del cliente",
                                          "del expediente"};
  static const std::array<std::vector<int>, 5> grupos = {
      std::vector<int>{0, 1, 2, 3}, {4, 5, 10}, {6, 7, 8}, {9, 11}, {12, 13}};
  // The groups in two blocks side by side (the first three on the left),
  // so that the page is no taller than the lines' page at a large font.
  for (int gr = 0; gr < 5; ++gr) {
    const int fila = gr < 3 ? 2 * gr : 2 * (gr - 3);
    const int columna = gr < 3 ? 0 : 5;
    auto* t = new QLabel(u(titulos[gr]), pagina);
    t->setObjectName(QStringLiteral("Label1_%1").arg(gr));
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
    Label1[size_t(gr)] = t;
    g->addWidget(t, fila, columna, 1, 4);
    int col = columna;
    for (int i : grupos[size_t(gr)]) {
      auto* l = new QLabel(u(enlaces[i]), pagina);
      l->setObjectName(QStringLiteral("LblMar_%1").arg(i));
      l->setCursor(Qt::PointingHandCursor);
      l->setStyleSheet(QStringLiteral("color: #0000c0; text-decoration: underline"));
      l->installEventFilter(this);
      LblMar[size_t(i)] = l;
      g->addWidget(l, fila + 1, col++);
    }
  }
  g->setColumnMinimumWidth(4, 40);
  g->setRowStretch(6, 1);
  g->setColumnStretch(9, 1);
  return pagina;
}

QWidget* frmExpeS::campo(CampoCab c) const {
  if (c == CampoCab::Txtnotas) return Txtnotas;
  if (c == CampoCab::Gexp) return Gexp;
  return CampoCabecera(c);
}

void frmExpeS::Lee(PantallaExpediente& p) {
  LeeCabecera(p);
  p.Txtnotas = Txtnotas->toPlainText();
  p.pestana = Ficha->currentIndex();
  Lineas->Lee(p);
  // The box the user is in keeps the focus unless the step moves it.
  if (const QWidget* f = focusWidget())
    for (int c = 1; c < static_cast<int>(CampoCab::NumCampos); ++c)
      if (campo(static_cast<CampoCab>(c)) == f) p.foco = static_cast<CampoCab>(c);
}

void frmExpeS::Muestra(const PantallaExpediente& p) {
  setWindowTitle(p.caption);
  MuestraCabecera(p);
  if (Txtnotas->toPlainText() != p.Txtnotas) Txtnotas->setPlainText(p.Txtnotas);
  Txtnotas->setEnabled(p.Habilitado(CampoCab::Txtnotas) || Ficha->currentIndex() == 1);
  if (p.imagenDocumentos == 22)
    ImgDocExp->setPixmap(ui::imagenes::lbot(22));
  else
    ImgDocExp->clear();
  ImgDocExp->setProperty("Imagen", p.imagenDocumentos == 22 ? 22 : 0);
  // HabilitaBotonesCabecera: the invoice button, the header and print buttons.
  CmdModCabe->setEnabled_(p.acciones[0]);
  cmdImp->setEnabled_(p.acciones[0]);
  Ficha->setEnabled(p.fichasEnabled);
  if (Ficha->currentIndex() != p.pestana) {
    const QSignalBlocker b(Ficha);
    Ficha->setCurrentIndex(p.pestana);
  }
  Lblmensa->setText(p.Lblmensa);
  Lineas->Muestra(p);
  muestraBotones(p);
  muestraOpciones(p);
  if (QWidget* w = campo(p.foco)) w->setFocus();
  if (p.mueveFoco != PantallaExpediente::Mueve::No) focusNextPrevChild(p.mueveFoco == PantallaExpediente::Mueve::Siguiente);
}

void frmExpeS::CargaLineas(std::int32_t) {
  // The editor's lines reach the grid through Muestra.
}

void frmExpeS::CargaConceptosGestion(std::int32_t expediente, std::int16_t gestion, std::int32_t colaborador,
                                     const QString& retencion) {
  Editor().CargaConceptosGestion(expediente, gestion, colaborador, retencion);
}

QVariant frmExpeS::AbreVentanaResultado(const QString& nombre, const Duderea::Propiedades& p) {
  return casefiles::AbreVentanaResultado(nombre, p);
}

void frmExpeS::AbreVentana(const QString& nombre, const Duderea::Propiedades& p, bool modal) {
  if (AbreDudereaDelExpediente(nombre, p)) return;
  AbreVentanaMenuExpediente(nombre, p, modal);
}

std::optional<MedidasBusqueda> frmExpeS::MedidasDe(CampoCab caja) const {
  return MedidasEnCabecera(this, campo(caja));
}

bool frmExpeS::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease)
    for (int i = 0; i < int(LblMar.size()); ++i)
      if (o == LblMar[size_t(i)]) {
        logica_->PulsaLblMar(i);
        return true;
      }
  FormularioExpediente& f = *logica_;
  return FiltraCabecera(
             o, e, Txtnotas, Editor(), [&f](CampoCab c) { return f.EnterCaja(c); },
             [&f](CampoCab c, int t, const QString& x, bool m) { return f.TeclaCaja(c, t, x, m); }) ||
         QWidget::eventFilter(o, e);
}

void frmExpeS::declaraTeclas() {
  using ui::teclas::Efecto;
  using ui::teclas::EntradaTecla;
  // Each key acts on its release, from whichever box has the focus, while
  // the form's key map gives it its action; otherwise the box has the key.
  auto cuando = [this](int tecla, AccionTecla a) {
    return [this, tecla, a] { return FormularioExpediente::Tecla(tecla, false, false, estadoTeclas()) == a; };
  };
  auto fila = [&](int tecla, AccionTecla a, Efecto ef, const char* que, std::function<void()> accion) {
    return EntradaTecla{tecla, true, ef, QString::fromUtf8(que), std::move(accion), cuando(tecla, a)};
  };
  QList<EntradaTecla> t;
  t << EntradaTecla{Qt::Key_F1, false, Efecto::Ayuda, QString::fromUtf8("abre el manual"),
                    [this] { ModPdf::AyudaFormulario(this); }};
  // F3's press is also the client box's own (the next client's code).
  EntradaTecla f3 = fila(Qt::Key_F3, AccionTecla::AbreDuderea, Efecto::Ventana, "abre la factura",
                         [this] { Editor().AbreDudereaExpediente(); });
  f3.pulsacionALaCaja = true;
  t << f3;
  t << fila(Qt::Key_F5, AccionTecla::Documento, Efecto::Ventana, "documento de la gestión",
            [this] { Q_EMIT cmdGestion->Click(); });
  EntradaTecla f6 = fila(Qt::Key_F6, AccionTecla::FichaCliente, Efecto::Ventana, "ficha del cliente", [this] {
    const Qt::KeyboardModifiers m = tablaTeclas_->Modificadores();
    Editor().AbreFichaCliente(m & Qt::ShiftModifier, m & Qt::ControlModifier);
  });
  f6.conModificadores = true;
  t << f6;
  t << fila(Qt::Key_F7, AccionTecla::VerVehiculo, Efecto::Ventana, "ficha del vehículo",
            [this] { logica_->VerVehiculo(); });
  t << fila(Qt::Key_F8, AccionTecla::Cerrar, Efecto::Cierra, "cierra el expediente",
            [this] { Q_EMIT CmdCerrar->Click(); });
  t << fila(Qt::Key_F9, AccionTecla::DudereaDirecto, Efecto::Factura, "factura",
            [this] { Editor().Duderear(false); });
  t << fila(Qt::Key_F10, AccionTecla::DudereaDialogo, Efecto::Factura, "factura con los datos de la factura",
            [this] { Editor().Duderear(true); });
  // (The Esc that closes one of its lists or menus is the list's: the
  // table takes no key while one is open, nor the release of its press.)
  t << fila(Qt::Key_Escape, AccionTecla::Salir, Efecto::Sale, "sale", [this] { Salir(); });
  // Page Down: the line being entered first, else the header being entered.
  t << fila(Qt::Key_PageDown, AccionTecla::GrabaLinea, Efecto::Graba, "graba la línea", [this] { aceptar(); });
  t << fila(Qt::Key_PageDown, AccionTecla::GrabaCabecera, Efecto::Graba, "graba la cabecera",
            [this] { logica_->Grabar(); });
  tablaTeclas_ = new ui::teclas::TablaTeclas(this, std::move(t));
}

EstadoTeclas frmExpeS::estadoTeclas() {
  EstadoTeclas t;
  t.lineasActivas = CmdAna->Enabled();
  t.facAgrHabilitado = ChkFacAgr->isEnabled();
  t.fraLinVisible = Editor().P().lineas.fraLinVisible;
  t.cmdGestion = cmdGestion->Enabled() && cmdGestion->isVisible();
  return t;
}

bool frmExpeS::event(QEvent* e) {
  // (The form's frame, a sub-window of the main window, hands it on when the
  // main window comes to the front.)
  if (e->type() == QEvent::WindowActivate && logica_) logica_->CompruebaLineas();
  return QWidget::event(e);
}

void frmExpeS::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // The desk's request, once the form is on screen.
  QTimer::singleShot(0, this, [this] { logica_->Activa(); });
}

void frmExpeS::Salir() {
  if (!logica_->Salir()) return;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->close();
  else
    close();
}

bool frmExpeS::PanelTipoVisible() const { return fraTipo && fraTipo->isVisibleTo(this); }

void frmExpeS::OcultaPanelTipo() {
  if (fraTipo) fraTipo->hide();
}

bool frmExpeS::OpcionesAbiertas() const { return menuOpciones && menuOpciones->isVisible(); }

void frmExpeS::PliegaOpciones() {
  if (menuOpciones) menuOpciones->hide();
}

bool frmExpeS::LineaEnEntrada() const { return Lineas && Lineas->Txtfec->isVisibleTo(this); }

void frmExpeS::closeEvent(QCloseEvent* e) {
  if (Txtnotas->hasFocus()) Editor().GrabaNotas();
  e->accept();
  previa_.Devuelve(this);
}

void frmExpeS::Instala() {
  AperturasExpedientes().Registradas[QStringLiteral("frmExpeS")] = [](const Duderea::Propiedades& p, bool) {
    Abre(p);
  };
}

}  // namespace casefiles
