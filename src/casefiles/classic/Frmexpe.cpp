#include "casefiles/classic/Frmexpe.h"

#include "ui/dialogs/EscSuelta.h"
#include "casefiles/classic/PanelLineasExpediente.h"
#include "casefiles/routines/DocumentosGestion.h"
#include "casefiles/Inicio.h"
#include "casefiles/listings/ListadosExpedientes.h"
#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "casefiles/widgets/OpcionesExpediente.h"
#include "invoicing/window/LineasDuderea.h"
#include "startup/FElegirEmpresaLogica.h"
#include "startup/Frmini1.h"
#include "ui/controls/TnControl.h"
#include "ui/grid/TnGrid.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace casefiles {

namespace {

QPointer<Frmexpe> instancia;

template <class T>
T* control(const QString& nombre, QWidget* padre) {
  auto* c = new T(padre);
  c->setObjectName(nombre);
  return c;
}

// Another main window is loaded: the invoice window, the delivery notes or the desk.
bool otraPrincipal() {
  Frmini1* m = Frmini1::Instancia();
  if (!m) return false;
  for (QWidget* w : m->Cargados()) {
    QWidget* v = w;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w); sub && sub->widget()) v = sub->widget();
    if (!v || v == instancia.data()) continue;
    const QString n = v->objectName().toUpper();
    if (n == "FRMDUDEREA" || n == "FRMALBARAN1" || n == "FRMINIEXP") return true;
  }
  return false;
}

}  // namespace

Frmexpe* Frmexpe::Instancia() { return instancia.data(); }

Frmexpe* Frmexpe::Abre(const QString& tipo, bool pantaSiga, QMdiArea* area) {
  if (instancia) {
    // Opened again: back in front, active and on the screen.
    Mutilidades::TraeAlFrente(instancia);
    return instancia;
  }
  if (!area && Frmini1::Instancia()) area = Frmini1::Instancia()->Mdi();
  auto* w = new Frmexpe(tipo == QLatin1String("A") ? QStringLiteral("A") : QStringLiteral("G"));
  w->editor_->PantaSiga = pantaSiga;
  QMdiSubWindow* sub = nullptr;
  if (area) {
    sub = area->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setObjectName(QStringLiteral("Frmexpe"));
  } else {
    w->setAttribute(Qt::WA_DeleteOnClose);
  }
  w->previa_.Toma(area, sub, w);
  QWidget* marco = instancia->parentWidget() ? instancia->parentWidget() : instancia.data();
  marco->show();
  instancia->show();
  return instancia;
}

Frmexpe::Frmexpe(const QString& tipo, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Frmexpe"));
  instancia = this;
  // The Esc that closes one of its menus or lists leaves the window open.
  escDesplegable_ = new ui::EscDeDesplegable(this);
  editor_ = std::make_unique<EditorExpediente>(
      *this, tipo == QLatin1String("A") ? VarianteExpediente::ClasicoA() : VarianteExpediente::ClasicoG());

  auto* raiz = new QVBoxLayout(this);
  ConstruyeCabecera(this, Diseno::Clasico);
  raiz->addWidget(FraCab);

  Fichas = control<QTabWidget>(QStringLiteral("Fichas"), this);
  construyeLineas();
  auto* paginaNotas = new QWidget(Fichas);
  auto* notas = new QVBoxLayout(paginaNotas);
  notas->addWidget(new QLabel(QStringLiteral("Consideraciones y Notas del Expediente"), paginaNotas));
  Txtnotas = control<QPlainTextEdit>(QStringLiteral("Txtnotas"), paginaNotas);
  notas->addWidget(Txtnotas);
  Fichas->addTab(paginaNotas, QStringLiteral("&Notas del Expediente"));
  connect(Fichas, &QTabWidget::currentChanged, this, [this](int i) {
    if (i == 1) {
      editor_->P().txtExpediente = txtExpediente->text();
      editor_->CargaNotas();
      Txtnotas->setPlainText(editor_->P().Txtnotas);
      Txtnotas->setEnabled(true);
      Txtnotas->setFocus();
    } else if (Gexp->isEnabled()) {
      Gexp->setFocus();
    }
  });
  raiz->addWidget(Fichas, 1);
  construyeConceptos();
  Lblmensa = control<QLabel>(QStringLiteral("Lblmensa"), this);
  raiz->addWidget(Lblmensa);
  construyeOpciones();

  FiltraCajas(this, Txtnotas);
  construyeMenu();
  construyeDuderea();
  editor_->Carga();
  editor_->LimpiaPantalla();
  Muestra(editor_->P());
  ComunF12::VentanasExpediente().Frmexpe = []() -> ComunF12::VentanaExpediente* {
    return instancia ? instancia->VistaFechaPresentacion() : nullptr;
  };
  resize(1000, 700);
}

Frmexpe::~Frmexpe() {
  previa_.Devuelve(this);
  if (instancia == this) instancia = nullptr;
}

QWidget* Frmexpe::campo(CampoCab c) const {
  switch (c) {
    case CampoCab::Txtnotas: return Txtnotas;
    case CampoCab::Gexp: return Gexp;
    default: return CampoCabecera(c);
  }
}

void Frmexpe::Lee(PantallaExpediente& p) {
  LeeCabecera(p);
  p.Txtnotas = Txtnotas->toPlainText();
  p.pestana = Fichas->currentIndex();
  Lineas->Lee(p);
  // The box the user is in keeps the focus unless the step moves it.
  if (const QWidget* f = focusWidget())
    for (int c = 1; c < static_cast<int>(CampoCab::NumCampos); ++c)
      if (campo(static_cast<CampoCab>(c)) == f) p.foco = static_cast<CampoCab>(c);
}

void Frmexpe::Muestra(const PantallaExpediente& p) {
  setWindowTitle(p.caption);
  MuestraCabecera(p);
  if (Txtnotas->toPlainText() != p.Txtnotas) Txtnotas->setPlainText(p.Txtnotas);
  muestraOpciones(p);
  txtMatricula->setVisible(p.txtMatriculaVisible);
  txtMarca->setVisible(p.txtMatriculaVisible);
  Txtmodelo->setVisible(p.txtMatriculaVisible);
  for (QLabel* l : etiquetasVehiculo_) l->setVisible(p.txtMatriculaVisible);
  // Open for writing while its tab is shown, whatever the header allows.
  Txtnotas->setEnabled(p.Habilitado(CampoCab::Txtnotas) || p.pestana == 1);
  Fichas->setTabText(0, p.pestana0);
  Fichas->setTabText(1, p.pestana1);
  QFont f = Fichas->tabBar()->font();
  f.setBold(p.pestanasNegrita);
  Fichas->tabBar()->setFont(f);
  Fichas->setEnabled(p.fichasEnabled);
  if (Fichas->currentIndex() != p.pestana) {
    const QSignalBlocker b(Fichas);
    Fichas->setCurrentIndex(p.pestana);
  }
  Lblmensa->setText(p.Lblmensa);
  Lineas->Muestra(p);
  muestraConceptos(p);
  if (QWidget* w = campo(p.foco)) w->setFocus();
  if (p.mueveFoco != PantallaExpediente::Mueve::No) focusNextPrevChild(p.mueveFoco == PantallaExpediente::Mueve::Siguiente);
  pintaBarras(p);
  muestraDuderea(p);
}

void Frmexpe::CargaLineas(std::int32_t) {
  // The editor's lines reach the grid through Muestra.
}

void Frmexpe::CargaConceptosGestion(std::int32_t expediente, std::int16_t gestion, std::int32_t colaborador,
                                    const QString& retencion) {
  editor_->CargaConceptosGestion(expediente, gestion, colaborador, retencion);
}

void Frmexpe::AbreVentana(const QString& nombre, const Duderea::Propiedades& p, bool modal) {
  if (AbreDudereaDelExpediente(nombre, p)) {
    if (MMain::InicioEmpresa != QLatin1String("E")) close();
    return;
  }
  AbreVentanaMenuExpediente(nombre, p, modal);
}

std::optional<MedidasBusqueda> Frmexpe::MedidasDe(CampoCab caja) const {
  return MedidasEnCabecera(this, campo(caja));
}

bool Frmexpe::eventFilter(QObject* o, QEvent* e) {
  return FiltraCabecera(o, e, Txtnotas, *editor_) || QWidget::eventFilter(o, e);
}

void Frmexpe::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    e->accept();
    ModPdf::AyudaFormulario(this);
    return;
  }
  QWidget::keyPressEvent(e);
}

void Frmexpe::keyReleaseEvent(QKeyEvent* e) {
  if (e->isAutoRepeat()) return;
  if (e->key() == Qt::Key_Escape && escDesplegable_->SueltaDeDesplegable()) return;
  EstadoTeclas t;
  t.lineasActivas = editor_->P().barraLineas[0];
  t.facAgrHabilitado = txtFacAgr->isEnabled();
  t.fraLinVisible = editor_->P().lineas.fraLinVisible;
  t.ver1 = t.ver9 = editor_->P().barraVer;
  t.cmdGestion = cmdGestion->isEnabled() && cmdGestion->isVisible();
  switch (TeclaExpediente(editor_->Variante(), e->key(), e->modifiers() & Qt::ControlModifier, false, t)) {
    case AccionTecla::Salir: Salir(); return;
    case AccionTecla::BuscaReferencia: editor_->BuscaPorReferencia(); return;
    case AccionTecla::AbreDuderea: editor_->AbreDudereaExpediente(); return;
    case AccionTecla::FichaCliente:
      editor_->AbreFichaCliente(e->modifiers() & Qt::ShiftModifier, e->modifiers() & Qt::ControlModifier);
      return;
    case AccionTecla::VerVehiculo: editor_->VerVehiculo(); return;
    case AccionTecla::AccionVer1: editor_->EjecutaAccionVer(1); return;
    case AccionTecla::AccionVer9: editor_->EjecutaAccionVer(9); return;
    case AccionTecla::GrabaCabecera: editor_->GuardaCabecera(); return;
    case AccionTecla::GrabaLinea: editor_->GrabaLinea(); return;
    case AccionTecla::Cerrar: CmdCerrar->click(); return;
    case AccionTecla::DudereaDirecto: editor_->Duderear(false); return;
    case AccionTecla::DudereaDialogo: editor_->Duderear(true); return;
    case AccionTecla::Documento: editor_->DocumentoGestion(); return;
    default: QWidget::keyReleaseEvent(e);
  }
}

void Frmexpe::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  editor_->Activa();
}

void Frmexpe::closeEvent(QCloseEvent* e) {
  if (Txtnotas->hasFocus()) editor_->GrabaNotas();
  const bool vuelve = VuelveAlElegidor(MMain::InicioEmpresa, editor_->PantaSiga, otraPrincipal());
  e->accept();
  previa_.Devuelve(this);
  if (vuelve && FElegirEmpresaLogica::Ganchos().VuelveElegir) FElegirEmpresaLogica::Ganchos().VuelveElegir();
}

void Frmexpe::Instala() {
  InstalaMenu();
  AperturasExpedientes().Registradas[QStringLiteral("Frmexpe")] = [](const Duderea::Propiedades& p, bool) {
    QString tipo = MMain::TipoExpediente;
    bool pantaSiga = false;
    for (const auto& [nombre, valor] : p) {
      if (nombre == QLatin1String("TExpediente")) tipo = valor.toString();
      if (nombre == QLatin1String("PantaSiga")) pantaSiga = valor.toBool();
    }
    Abre(tipo, pantaSiga);
  };
  // An invoice line's case file.
  Duderea::Ganchos().AbreExpediente = [](std::int32_t numero) {
    Abre(MMain::TipoExpediente, true)->Colocate(numero);
  };
  // The listings give the focus back: the case number when enabled, else the lines.
  // The entry's first filling (it counts the calls, LlamadasFocoFrmexpe) still runs.
  static const std::function<void()> cuenta = listados_exp::FocoFrmexpe();
  listados_exp::FocoFrmexpe() = [] {
    if (cuenta) cuenta();
    if (!instancia) return;
    if (instancia->txtExpediente->isEnabled())
      instancia->txtExpediente->setFocus();
    else
      instancia->Gexp->setFocus();
  };
  using FElegirEmpresaLogica::VentanaInicio;
  auto& g = FElegirEmpresaLogica::Ganchos();
  const auto otras = g.AbreVentanaInicio;
  g.AbreVentanaInicio = [otras](VentanaInicio v) {
    if (v == VentanaInicio::ExpedientesAsesoria || v == VentanaInicio::ExpedientesTrafico) {
      Frmexpe* w = Abre(v == VentanaInicio::ExpedientesAsesoria ? QStringLiteral("A") : QStringLiteral("G"), false);
      if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->showMaximized();
      return;
    }
    if (otras) otras(v);
  };
}

}  // namespace casefiles
