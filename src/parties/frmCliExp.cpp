#include "parties/frmCliExp.h"

#include "foundation/Estado.h"
#include "parties/FrmcliFacLogica.h"
#include "parties/ctrldireccion/CtrlDireccion.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/CierreAlAbrir.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ComunF12.h"
#include "ui/dialogs/Pantalla.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace parties {

namespace {
const QColor kFoco(192, 255, 255);  // &HFFFFC0
void pinta(QWidget* w, const QColor& color) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, color);
  p.setColor(QPalette::Button, color);
  w->setPalette(p);
}
QColor deBgr(unsigned bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
}  // namespace

TnControl::TnEntrada* frmCliExp::caja(const QString& nombre, QWidget* padre) {
  const CampoFicha& f = l_->c(nombre);
  TnControl::TnEntrada* e;
  if (f.tipo == CampoFicha::Numero && nombre.compare("txtAgeCod", Qt::CaseInsensitive) != 0) {
    auto* n = new TnControl::txtNum(padre);
    n->setDecimales(nombre == "txtDto" || nombre == "txtRet" ? 2 : 0);
    e = n;
  } else {
    auto* t = new TnControl::txtLetras(padre);
    if (f.largo > 0) t->setMaxLength(f.largo);
    t->setTipotexto(0);
    e = t;
  }
  e->setObjectName(nombre);
  if (!f.columna.isEmpty()) e->setDataField(f.columna);
  e->setTabla(f.tabla);
  e->installEventFilter(this);
  connect(e, &QLineEdit::textEdited, this, [this, nombre](const QString& t) {
    if (!reflejando_) l_->PonTexto(nombre, t);
  });
  campos_.insert(nombre.toLower(), e);
  return e;
}

frmCliExp::frmCliExp(DisenoFicha diseno, QWidget* parent) : QDialog(parent) {
  setObjectName(diseno == DisenoFicha::Barra ? "frmCliExp" : "frmCliExpS");
  auto* v = new QVBoxLayout(this);
  direccion_ = new ctrlDireccion(this);
  direccion_->setObjectName("Direccion");
  l_ = std::make_unique<CliExpLogica>(diseno, direccion_->Logica());
  const bool barra = diseno == DisenoFicha::Barra;
  if (barra) {
    tool_ = new TnTool(this);
    tool_->setObjectName("TnTool1");
    tool_->setPantaGrid(false);  // a record card: previous and next while a client is shown
    tool_->setVisibleMod(false);
    tool_->setVisibleFil(false);
    tool_->setVisibleImp(false);
    tool_->setVisibleBot1(true);
    tool_->setBot1Caption(QStringLiteral("Gen &List"));
    tool_->setBot1Tool(QStringLiteral("Generar Listado Clientes"));
    tool_->Refresca();
    v->addWidget(tool_);
    setWindowTitle(QStringLiteral("Mantenimiento de Clientes y colaboradores") + QString(66, ' ') +
                   QStringLiteral("<F5 Busqueda rápida>"));
  } else {
    setWindowTitle(QStringLiteral("Personas"));
  }
  auto etiqueta = [this](const QString& nombre, const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    etiquetas_.insert(nombre.toLower(), l);
    return l;
  };
  auto boton = [this](const QString& nombre, const QString& texto, QWidget* padre) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    botones_.insert(nombre.toLower(), b);
    return b;
  };

  // ---- header ----
  auto* cab = new QHBoxLayout;
  cab->addWidget(new QLabel(QStringLiteral("Código:"), this));
  auto* cod = caja("txtCodCli", this);
  static_cast<TnControl::txtLetras*>(cod)->setIncluir("*+/-");
  cod->setMaximumWidth(90);
  cab->addWidget(cod);
  cab->addWidget(new QLabel(QStringLiteral("Nombre .."), this));
  auto* nom = caja("txtNombreCliente", this);
  nom->setLocked(true);
  cab->addWidget(nom, 1);
  cab->addWidget(etiqueta("lblcrea", QString(), this));
  v->addLayout(cab);

  auto* cmds = new QHBoxLayout;
  if (barra) {
    cmds->addWidget(boton("CmdVerCliBaja", QStringLiteral("Clientes de Baja"), this));
    cmds->addWidget(boton("cmdExtracto", QStringLiteral("Extracto"), this));
  }
  cmds->addWidget(boton("CmdFicha", QStringLiteral("&Ficha cliente"), this));
  cmds->addWidget(boton("cmdDatCon", QStringLiteral("Da&tos contables [F8]"), this));
  cmds->addWidget(boton("cmdGestion", QStringLiteral("&Gestión [F11]"), this));
  for (const char* n : {"CmdFicha", "cmdDatCon", "cmdGestion", "cmdExtracto"})
    if (auto* b = Boton(n)) b->setToolTip(QStringLiteral("Gestión de documentos"));
  if (auto* b = Boton("CmdVerCliBaja")) b->setToolTip(QStringLiteral("Ver Clientes de Baja"));
  cmds->addStretch();
  if (!barra) {
    cmds->addWidget(boton("CmdGrabar", QStringLiteral("&Grabar"), this));
    cmds->addWidget(boton("cmdBorrar", QStringLiteral("&Borrar"), this));
    cmds->addWidget(boton("Cmdsalir", QStringLiteral("&Salir"), this));
  }
  v->addLayout(cmds);

  fichas_ = new QTabWidget(this);
  fichas_->setObjectName("Fichas");
  auto fila = [&](QGridLayout* g, int r, int col, const QString& texto, QWidget* x, int ancho = 1) {
    auto* l = new QLabel(texto, x->parentWidget());
    l->setObjectName("lbl_" + x->objectName());
    g->addWidget(l, r, col);
    g->addWidget(x, r, col + 1, 1, ancho);
  };

  // ---- page 0: the person and the kind of client ----
  auto* p0 = new QWidget;
  p0->setObjectName("Picdatos");
  auto* g0 = new QGridLayout(p0);
  direccion_->setParent(p0);
  direccion_->LeePropiedades(9, false, true);
  direccion_->setAltoTwips(3960);
  g0->addWidget(direccion_, 0, 0, 1, 6);
  cmbcola_ = new QComboBox(p0);
  cmbcola_->setObjectName("Cmbcola");
  cmbcola_->addItems(l_->Cmbcola.items);
  cmbfac_ = new QComboBox(p0);
  cmbfac_->setObjectName("Cmbfac");
  cmbfac_->addItems(l_->Cmbfac.items);
  fila(g0, 1, 0, QStringLiteral("Cliente/Colaborador"), cmbcola_);
  fila(g0, 1, 2, QStringLiteral("Duderear a:"), cmbfac_);
  fraCola_ = new QFrame(p0);
  fraCola_->setObjectName("fraCola");
  auto* hc = new QHBoxLayout(fraCola_);
  hc->setContentsMargins(0, 0, 0, 0);
  hc->addWidget(new QLabel(QStringLiteral("Colaborador"), fraCola_));
  hc->addWidget(caja("txtAgeCod", fraCola_));
  hc->addWidget(etiqueta("lblNomAge", QString(), fraCola_), 1);
  fraTipo_ = new QFrame(p0);
  fraTipo_->setObjectName("fraTipo");
  auto* ht = new QHBoxLayout(fraTipo_);
  ht->setContentsMargins(0, 0, 0, 0);
  ht->addWidget(new QLabel(QStringLiteral("Tipo de cliente"), fraTipo_));
  ht->addWidget(caja("txtTipo", fraTipo_));
  ht->addWidget(etiqueta("lblTipoCliente", QString(), fraTipo_), 1);
  g0->addWidget(fraCola_, 2, 0, 1, 3);
  g0->addWidget(fraTipo_, 2, 3, 1, 3);
  fila(g0, 3, 0, QStringLiteral("Cliente de Baja (S/N)"), caja("txtCliBaja", p0));
  g0->addWidget(etiqueta("LblBaja", QStringLiteral("Cliente de BAJA"), p0), 3, 2);
  fila(g0, 4, 0, QStringLiteral("Cód. Contable:"), caja("txtCcta", p0));
  Campo("txtCcta")->setToolTip(
      QStringLiteral("Cuenta contable en Contabilidad. [F2] Siguiente código a crear de contabilidad. "
                     "[F3] 43000 + Cód. Cliente"));
  fila(g0, 4, 2, QStringLiteral("Código de Soporte:"), caja("txtSop", p0));
  g0->setRowStretch(5, 1);
  fichas_->addTab(ui::Desplazable(p0), QStringLiteral("&Datos clientes"));

  // ---- page 1: bank and invoicing ----
  auto* p1 = new QWidget;
  p1->setObjectName("Picdatos1");
  auto* g1 = new QGridLayout(p1);
  int r = 0;
  auto* titulo1 = new QLabel(QStringLiteral("DATOS BANCARIOS Y DE DUDEREACIÓN DEL CLIENTE"), p1);
  g1->addWidget(titulo1, r++, 0, 1, 6);
  fila(g1, r, 0, QStringLiteral("Banco cliente"), caja("txtBan", p1));
  g1->addWidget(etiqueta("lblbanco", QString(), p1), r, 2, 1, 2);
  fila(g1, r++, 4, QStringLiteral("Cuenta"), caja("txtCta", p1));
  fila(g1, r, 0, QStringLiteral("Iban"), caja("TxtIban", p1), 2);
  fila(g1, r, 3, QStringLiteral("Bic"), caja("TxtBic", p1));
  auto* mandato = etiqueta("LblMandato", QStringLiteral("<a href=\"#\">Datos mandato</a>"), p1);
  g1->addWidget(mandato, r++, 5);
  cmbbanco_ = new QComboBox(p1);
  cmbbanco_->setObjectName("Cmbbanco");
  fila(g1, r, 0, QStringLiteral("Banco abono."), cmbbanco_, 2);
  cmbintra_ = new QComboBox(p1);
  cmbintra_->setObjectName("CmbIntra");
  cmbintra_->addItems(l_->CmbIntra.items);
  cmbintra_->setToolTip(QStringLiteral("Seleccione el Tipo de Venta"));
  fila(g1, r, 3, QStringLiteral("Tipo venta"), cmbintra_);
  g1->addWidget(caja("txtTVenta", p1), r++, 5);
  const std::pair<const char*, const char*> datos[] = {
      {"txtTar", "Tarifa"},           {"txtDto", "Dto."},           {"txtRet", "Retención"},
      {"txtRec", "Recargo"},          {"txtSec", "Sección"},        {"txtPago", "Día pago"},
      {"txtAplaza", "Días aplaza."},  {"txtClaImp", "Clave impr."}, {"Txtser", "Serie"},
      {"txtMoroso", "Moroso"},        {"txtCliLet", "Letra"},       {"txtTarAct", "Tipo act. P.V.P"},
      {"txtFacAColab", "Dud. colab."}, {"txtImpDirEnv", "Dir. envío en dud."}, {"txtIAE", "I.A.E."},
      {"txtAutonomo", "Autónomo"},    {"txtFacAgr", "Dud. agrupada"}};
  int k = 0;
  for (const auto& [n, texto] : datos) {
    fila(g1, r, (k % 3) * 2, QString::fromUtf8(texto), caja(QString::fromLatin1(n), p1));
    if (++k % 3 == 0) ++r;
  }
  ++r;
  fila(g1, r++, 0, QStringLiteral("Epígrafe"), caja("txtCliEpi", p1), 5);
  fila(g1, r++, 0, QStringLiteral("Comentario"), caja("txtComentario", p1), 5);
  fila(g1, r, 0, QStringLiteral("Referencia 1"), caja("txtCliRef1", p1), 2);
  fila(g1, r++, 3, QStringLiteral("Referencia 2"), caja("txtCliRef2", p1), 2);
  g1->addWidget(new QLabel(QStringLiteral("Centros administrativos - Para Dudereación Electrónica"), p1), r++, 0, 1, 6);
  const char* centros[4] = {"Órgano gestor", "Oficina contable", "Unidad tramitadora", "Órgano proponente"};
  for (int i = 0; i < 4; ++i, ++r) {
    fila(g1, r, 0, QString::fromUtf8(centros[i]), caja(QStringLiteral("txtCodCentAdm%1").arg(i), p1));
    g1->addWidget(caja(QStringLiteral("txtDescCentAdm%1").arg(i), p1), r, 2, 1, 4);
  }
  auto* face = etiqueta("lblFace", "<a href=\"#\">" + FrmcliFacLogica::DirectorioEntidades().toHtmlEscaped() + "</a>", p1);
  g1->addWidget(face, r++, 0, 1, 6);
  g1->setRowStretch(r, 1);
  fichas_->addTab(ui::Desplazable(p1), QStringLiteral("Datos &económicos"));

  // ---- page 2: notes and the qualified person ----
  auto* p2 = new QWidget;
  p2->setObjectName("Picdatos2");
  auto* g2 = new QGridLayout(p2);
  g2->addWidget(new QLabel(QStringLiteral("NOTAS Y OBSERVACIONES DEL CLIENTE"), p2), 0, 0, 1, 6);
  notas_ = new QPlainTextEdit(p2);
  notas_->setObjectName("Txtnotas");
  notas_->installEventFilter(this);
  g2->addWidget(notas_, 1, 0, 1, 6);
  g2->addWidget(new QLabel(QStringLiteral("DATOS DEL CAPACITADO"), p2), 2, 0, 1, 6);
  fila(g2, 3, 0, QStringLiteral("C.I.F. Capacitado"), caja("txtCifCap", p2));
  fila(g2, 3, 2, QStringLiteral("Nombre Capacitado"), caja("txtNomCap", p2), 3);
  fila(g2, 4, 0, QStringLiteral("Fecha Capacitación"), caja("txtFCap", p2));
  fila(g2, 4, 2, QStringLiteral("Tipo Adscripción"), caja("txtTAdsc", p2));
  g2->addWidget(etiqueta("lblTAdsc", QString(), p2), 4, 4);
  lstTAds_ = new QListWidget(p2);
  lstTAds_->setObjectName("lstTAds");
  lstTAds_->addItems({"1  - Cta  Propia", "2  - Cta Ajena", "3  - Accionista", "4  - Conyuge"});
  lstTAds_->setMaximumHeight(80);
  lstTAds_->hide();
  g2->addWidget(lstTAds_, 5, 3, 1, 2);
  g2->setRowStretch(6, 1);
  fichas_->addTab(ui::Desplazable(p2), QStringLiteral("Datos &auxilares"));
  v->addWidget(fichas_, 1);

  // The fields that only hold values.
  auto* ocultos = new QWidget(this);
  ocultos->hide();
  for (const char* n : {"txtNif", "txtNDirCli", "txtNDirEnv", "txtNDirRep", "txtPCon", "txtCliCola", "txtFact", "txtBEmp"})
    caja(QString::fromLatin1(n), ocultos);
  ayuda_ = new TnControl::TnMensa(this);
  ayuda_->setObjectName("TnAyu");
  v->addWidget(ayuda_);
  // Designed at 1000 x 760, and as wide as the address block asks at the
  // desktop's font, with room for the scroll bar of a tab taller than the
  // screen leaves; on a smaller screen the tabs scroll.
  const int anchoBarra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  ui::AjustaAPantalla(this, QSize(std::max(1000, sizeHint().width() + anchoBarra), 760));

  // ---- the model ----
  l_->alCambiar = [this] { refleja(); };
  l_->ponFoco = [this](const QString& n) { ponFoco(n); };
  l_->cierra = [this](bool) {
    // Closed by its own activation (no bank yet, say) while it is being
    // shown: it closes once exec() runs its loop.
    if (!ui::EnApertura(this)) hide();
    ui::CierraVentana(this, QDialog::Accepted);
  };
  l_->focoActual = [this]() -> QString { return focusWidget() ? focusWidget()->objectName() : QString(); };

  // ---- commands ----
  if (tool_) {
    connect(tool_, &TnTool::BotAna, this, [this] { l_->Anadir(); });
    connect(tool_, &TnTool::BotGra, this, [this] { l_->Grabar(focusWidget() == notas_); });
    connect(tool_, &TnTool::BotBor, this, [this] { l_->Borrar(); });
    connect(tool_, &TnTool::BotSal, this, [this] { l_->SalirFicha(); });
    connect(tool_, &TnTool::BotAnt, this, [this] { l_->NavegaCliente(false); });
    connect(tool_, &TnTool::BotSig, this, [this] { l_->NavegaCliente(true); });
    connect(tool_, &TnTool::BotBot1, this, [this] { l_->ClickListado(); });
    connect(Boton("CmdVerCliBaja"), &QPushButton::clicked, this, [this] { l_->ClickCmdVerCliBaja(); });
    connect(Boton("cmdExtracto"), &QPushButton::clicked, this, [this] { l_->ClickCmdExtracto(); });
  } else {
    connect(Boton("CmdGrabar"), &QPushButton::clicked, this, [this] {
      if (TnControl::ImportesCorrectos(this)) l_->Grabar(false);
    });
    connect(Boton("cmdBorrar"), &QPushButton::clicked, this, [this] { l_->Borrar(); });
    connect(Boton("Cmdsalir"), &QPushButton::clicked, this, [this] { l_->SalirFicha(); });
  }
  connect(Boton("CmdFicha"), &QPushButton::clicked, this, [this] { l_->ClickCmdFicha(); });
  connect(Boton("cmdDatCon"), &QPushButton::clicked, this, [this] { l_->ClickCmdDatCon(); });
  connect(Boton("cmdGestion"), &QPushButton::clicked, this, [this] { l_->ClickCmdGestion(); });
  connect(mandato, &QLabel::linkActivated, this, [this] { l_->ClickMandato(); });
  connect(face, &QLabel::linkActivated, this,
          [] { Mutilidades::AbreDocumento(FrmcliFacLogica::DirectorioEntidades()); });
  connect(cmbcola_, QOverload<int>::of(&QComboBox::activated), this, [this](int i) { l_->ClickCmbcola(i); });
  connect(cmbbanco_, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int i) {
    if (!reflejando_) l_->Cmbbanco.indice = i;
  });
  connect(cmbfac_, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int i) {
    if (!reflejando_) l_->Cmbfac.indice = i;
  });
  connect(cmbintra_, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int i) {
    if (!reflejando_) l_->CmbIntra.indice = i;
  });
  connect(fichas_, &QTabWidget::currentChanged, this, [this](int i) {
    if (!reflejando_) l_->CambioFicha(i);
  });
  connect(notas_, &QPlainTextEdit::textChanged, this, [this] {
    if (!reflejando_) l_->Notas = notas_->toPlainText();
  });
  connect(lstTAds_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* it) { l_->PonTexto("txtTAdsc", QString::number(lstTAds_->row(it) + 1)); });
  for (QWidget* x : std::initializer_list<QWidget*>{cmbcola_, cmbfac_, cmbbanco_, cmbintra_}) x->installEventFilter(this);

  if (barra) Comun05::PintaFormulario(this, QStringLiteral("Z"));
  else ComunF12::AplicaEstiloFormulario(this);
  if (!barra) {
    // The tab strip's solid background.
    QPalette p = fichas_->palette();
    p.setColor(QPalette::Window, deBgr(0xC7D0D4));
    fichas_->setAutoFillBackground(true);
    fichas_->setPalette(p);
  }
}

frmCliExp::~frmCliExp() = default;

QComboBox* frmCliExp::Combo(const QString& nombre) const {
  const QString n = nombre.toLower();
  if (n == "cmbcola") return cmbcola_;
  if (n == "cmbfac") return cmbfac_;
  if (n == "cmbbanco") return cmbbanco_;
  if (n == "cmbintra") return cmbintra_;
  return nullptr;
}
QPushButton* frmCliExp::Boton(const QString& nombre) const { return botones_.value(nombre.toLower()); }
QLabel* frmCliExp::Etiqueta(const QString& nombre) const { return etiquetas_.value(nombre.toLower()); }

bool frmCliExp::Abre() {
  if (abierta_) return !l_->Cerrada();
  abierta_ = true;
  reflejando_ = true;
  cmbbanco_->clear();
  reflejando_ = false;
  const bool ok = l_->Abre();
  reflejando_ = true;
  cmbbanco_->addItems(l_->Cmbbanco.items);
  reflejando_ = false;
  refleja();
  return ok;
}

bool frmCliExp::Activa() { return Abre() && l_->Activacion(); }

void frmCliExp::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  ui::MantenEnPantalla(this);
  ui::EnSuApertura abriendo(this);
  if (!l_->Cerrada()) Activa();
}

void frmCliExp::closeEvent(QCloseEvent* e) {
  if (l_->Cerrada() || l_->PuedeCerrar()) e->accept();
  else e->ignore();
}

void frmCliExp::reject() {
  // Esc is the exit command (handled with the keys); a close asked by the
  // system goes through the close box's rule.
  if (l_->Cerrada() || l_->PuedeCerrar()) QDialog::reject();
}

void frmCliExp::refleja() {
  if (reflejando_) return;
  reflejando_ = true;
  for (const QString& n : l_->nombres()) {
    auto* e = Campo(n);
    if (!e) continue;
    const CampoFicha& f = l_->c(n);
    if (e->text() != f.texto) e->setText(f.texto);
    e->setEnabled(f.enabled);
    e->setTag(f.tag);
  }
  auto combo = [](QComboBox* cb, const ListaFicha& l) {
    if (cb->currentIndex() != l.indice) cb->setCurrentIndex(l.indice);
    cb->setEnabled(l.enabled);
  };
  combo(cmbcola_, l_->Cmbcola);
  combo(cmbfac_, l_->Cmbfac);
  if (cmbbanco_->count() == l_->Cmbbanco.items.size()) combo(cmbbanco_, l_->Cmbbanco);
  combo(cmbintra_, l_->CmbIntra);
  Etiqueta("lblcrea")->setText(l_->lblcrea);
  Etiqueta("lblbanco")->setText(l_->lblbanco);
  Etiqueta("lblNomAge")->setText(l_->lblNomAge);
  Etiqueta("lblTipoCliente")->setText(l_->lblTipoCliente);
  Etiqueta("lblTAdsc")->setText(l_->lblTAdsc);
  Etiqueta("LblBaja")->setVisible(l_->LblBajaVisible);
  Etiqueta("LblMandato")->setEnabled(l_->LblMandatoEnabled);
  lstTAds_->setVisible(l_->lstTAdsVisible);
  const int ads = l_->t("txtTAdsc").toInt();
  lstTAds_->setCurrentRow(ads >= 1 && ads <= 4 ? ads - 1 : -1);
  fraCola_->setVisible(l_->fraColaVisible);
  fraTipo_->setVisible(l_->fraTipoVisible);
  for (int i = 0; i < 3; ++i) fichas_->setTabEnabled(i, l_->FichaDisponible[size_t(i)]);
  if (fichas_->currentIndex() != l_->Ficha) fichas_->setCurrentIndex(l_->Ficha);
  fichas_->tabBar()->setTabTextColor(0, deBgr(l_->ColorFichas));
  fichas_->tabBar()->setTabTextColor(1, deBgr(l_->ColorFichas));
  fichas_->tabBar()->setTabTextColor(2, deBgr(l_->ColorFichas));
  if (notas_->toPlainText() != l_->Notas) notas_->setPlainText(l_->Notas);
  notas_->setEnabled(l_->NotasEnabled || l_->Ficha == 2);
  if (l_->NotasEnabled) pinta(notas_, kFoco);
  Boton("CmdFicha")->setEnabled(l_->CmdFichaEnabled);
  Boton("cmdDatCon")->setEnabled(l_->CmdDatConEnabled);
  Boton("cmdGestion")->setEnabled(l_->CmdGestionEnabled);
  if (tool_) {
    Boton("cmdExtracto")->setEnabled(l_->CmdExtractoEnabled);
    Boton("CmdVerCliBaja")->setEnabled(l_->CmdVerCliBajaEnabled);
    tool_->Habilita(l_->BarraReposo, false, l_->BarraNuevo);
    tool_->HabiAux(l_->BarraAux1, 1);
  } else {
    Boton("CmdGrabar")->setEnabled(l_->CmdGrabarEnabled);
    Boton("cmdBorrar")->setEnabled(l_->CmdBorrarEnabled);
  }
  if (ayuda_->text() != l_->TnAyu && !l_->TnAyu.isEmpty()) ayuda_->setText(l_->TnAyu);
  reflejando_ = false;
}

void frmCliExp::ponFoco(const QString& nombre) {
  const QString n = nombre.toLower();
  QWidget* w = Campo(nombre);
  if (!w) w = Combo(nombre);
  if (!w && n == "txtnotas") w = notas_;
  if (!w) return;
  // A field on another page brings its page to the front.
  for (int i = 0; i < fichas_->count(); ++i)
    if (fichas_->widget(i)->isAncestorOf(w) && fichas_->currentIndex() != i && fichas_->isTabEnabled(i)) {
      reflejando_ = true;
      fichas_->setCurrentIndex(i);
      l_->Ficha = i;
      reflejando_ = false;
    }
  w->setFocus();
}

void frmCliExp::siguiente(QWidget* desde, bool atras) {
  if (desde) desde->setFocus();
  focusNextPrevChild(!atras);
}

bool frmCliExp::Tecla(int tecla, Qt::KeyboardModifiers mod) {
  const bool ctrl = mod & Qt::ControlModifier;
  switch (tecla) {
    case Qt::Key_F1: return true;
    case Qt::Key_F5: l_->BusquedaRapida(); return true;
    case Qt::Key_F8:
      if (l_->CmdDatConEnabled) l_->ClickCmdDatCon();
      return true;
    case Qt::Key_F11:
      if (l_->CmdGestionEnabled) l_->ClickCmdGestion();
      return true;
    case Qt::Key_Escape: l_->SalirFicha(); return true;
    case Qt::Key_PageDown:
      if (!l_->c("txtCodCli").enabled) {
        l_->Grabar(focusWidget() == notas_);
        return true;
      }
      return false;
    case Qt::Key_A:
    case Qt::Key_Minus:
      if (!ctrl || !tool_) return false;
      if (tool_->Ante()) l_->NavegaCliente(false);
      return true;
    case Qt::Key_S:
    case Qt::Key_Plus:
      if (!ctrl || !tool_) return false;
      if (tool_->Sig()) l_->NavegaCliente(true);
      return true;
    default: return false;
  }
}

bool frmCliExp::eventFilter(QObject* o, QEvent* e) {
  const QString n = o->objectName();
  auto* cb = qobject_cast<QComboBox*>(o);
  if (e->type() == QEvent::FocusIn) {
    if (cb) {
      pinta(cb, kFoco);
      if (cb == cmbbanco_) ayuda_->setText(QStringLiteral("Elegir el Banco de la Empresa"));
      else if (cb == cmbintra_) ayuda_->setText(cmbintra_->toolTip());
      else if (cb == cmbcola_) ayuda_->setText(QStringLiteral("Cliente o Colaborador."));
      else ayuda_->setText(QStringLiteral("Duderear a Cliente o Colaborador."));
    } else if (n == "txtAgeCod") {
      l_->TomaFocoAgeCod();
    } else if (n == "txtTAdsc") {
      l_->TomaFocoTAdsc();
    } else if (o == notas_) {
      l_->TomaFocoNotas();
    } else if (n == "txtCodCli") {
      // frmCliExpS confirms a code typed without Enter when the field is left.
      l_->TomaFocoCodigo();
    } else if (n == "txtAplaza" || n == "Txtser") {
      if (fichas_->currentIndex() != 1) ponFoco(n);
    } else if (n == "txtCifCap" && fichas_->isTabEnabled(2) && fichas_->currentIndex() != 2) {
      ponFoco(n);
    }
    return false;
  }
  if (e->type() == QEvent::FocusOut) {
    if (cb) {
      pinta(cb, Qt::white);
      if (cb == cmbfac_) l_->SaleCmbfac(cb->currentIndex());
      else if (cb == cmbintra_) l_->SaleCmbIntra(cb->currentIndex());
    } else if (n == "txtTAdsc") {
      l_->PierdeFocoTAdsc();
    } else if (o == notas_) {
      l_->Notas = notas_->toPlainText();
      l_->SaleNotas();
    } else if (n == "txtCodCli" && !l_->Barra()) {
      const auto r = static_cast<QFocusEvent*>(e)->reason();
      if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason)
        QMetaObject::invokeMethod(this, [this] { l_->SaleCodigo(); }, Qt::QueuedConnection);
    }
    return false;
  }
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
  auto* k = static_cast<QKeyEvent*>(e);
  if (Tecla(k->key(), k->modifiers())) return true;
  const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  auto* w = static_cast<QWidget*>(o);
  if (cb) {
    if (cb == cmbbanco_ && (k->key() == Qt::Key_PageUp || k->key() == Qt::Key_PageDown)) return true;
    if (enter) {
      if (cb == cmbbanco_) ponFoco("CmbIntra");
      else if (cb == cmbintra_) {
        if (Campo("txtDto")->isEnabled()) ponFoco("txtDto");
      } else siguiente(w);
      return true;
    }
    if (k->key() == Qt::Key_Up) {
      if (cb == cmbbanco_ && cb->currentIndex() <= 0) {
        if (Campo("txtCta")->isEnabled()) ponFoco("txtCta");
        return true;
      }
      if (cb == cmbfac_ && cb->currentIndex() <= 0) {
        siguiente(w, true);
        return true;
      }
      if (cb == cmbintra_) {
        // The selection moves up, then the focus goes back.
        QMetaObject::invokeMethod(this, [this, w] { siguiente(w, true); }, Qt::QueuedConnection);
        return false;
      }
    }
    return false;
  }
  if (n == "txtCodCli") {
    if (enter) l_->EnterCodigo();
    else if (k->key() == Qt::Key_F2) l_->F2Codigo();
    else return false;
    return true;
  }
  if (n == "txtCcta") {
    if (k->key() == Qt::Key_F2) l_->F2Ccta();
    else if (k->key() == Qt::Key_F3) l_->F3Ccta();
    else if (enter) {
      l_->EnterCcta();
      siguiente(w);
    } else return false;
    return true;
  }
  if (n == "txtTAdsc" && !enter && !k->text().isEmpty()) {
    l_->TeclaTAdsc(k->text().at(0));
    return true;
  }
  if (k->key() == Qt::Key_Up && k->modifiers() == Qt::NoModifier &&
      (n == "txtAgeCod" || n == "txtBEmp" || n == "txtCifCap" || n == "txtNomCap" || n == "txtFCap" || n == "txtTAdsc")) {
    siguiente(w, true);
    return true;
  }
  if (!enter || o == notas_) return false;
  if (Campo(n)) {
    // Enter on the last fields saves the card.
    if (TnControl::ImportesCorrectos(this) && l_->EnterCampo(n) && !l_->Cerrada()) siguiente(w);
    return true;
  }
  return false;
}

QString AbreFichaCreacion(DisenoFicha diseno, const QString& codigo, const QString& nif) {
  frmCliExp f(diseno, nullptr);
  f.Logica().Tag = QStringLiteral("crea_cli");
  f.Logica().NifCli = nif;
  f.Logica().PonTexto("txtCodCli", codigo);
  f.exec();
  return f.Logica().Tag == QLatin1String("crea_cli") ? QString() : f.Logica().Tag;
}

void AbreFicha(DisenoFicha diseno, const QString& codCli, QObject* llamadora) {
  frmCliExp f(diseno, nullptr);
  f.Logica().CodCli = codCli;
  f.Logica().Llamadora = llamadora;
  f.exec();
}

}  // namespace parties
