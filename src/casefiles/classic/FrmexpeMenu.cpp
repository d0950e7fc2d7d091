// Frmexpe's menu bar, its band CoolBar2 with the toolbars ToolExp and
// ToolVer, the side panel of links, the leave step and the openers these
// need. The rules are MenuExpedienteLogica's and the editor's.

#include "casefiles/Inicio.h"
#include "casefiles/classic/Frmexpe.h"
#include "casefiles/masters/frmGestiones.h"
#include "foundation/Estado.h"
#include "invoicing/masters/Frmbran.h"
#include "invoicing/masters/frmTarifa.h"
#include "invoicing/tools/ModPdf.h"
#include "invoicing/window/Frmduderea.h"
#include "ui/controls/PanelLateral.h"
#include "ui/controls/TnControl.h"
#include "ui/pickers/FElegir.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QApplication>
#include <map>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace casefiles {

namespace {

// Clicks on the side links, by their index.
class ClicEnlace : public QObject {
 public:
  ClicEnlace(QObject* padre, std::function<void(int)> f) : QObject(padre), f_(std::move(f)) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease) {
      const QVariant i = o->property("indiceLblMar");
      if (i.isValid() && static_cast<QWidget*>(o)->isEnabled()) {
        f_(i.toInt());
        return true;
      }
    }
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<void(int)> f_;
};

QVariant propiedad(const Duderea::Propiedades& p, const char* nombre) {
  for (const auto& [k, v] : p)
    if (k.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0) return v;
  return {};
}

}  // namespace

void Frmexpe::InstalaMenu() {
  auto& r = AperturasExpedientes().Registradas;
  // The range deletion of case files (toolbar "Borrar" with no case file loaded).
  r[QStringLiteral("Frmbran")] = [](const Duderea::Propiedades& p, bool) {
    FrmbranVentana::Abre(propiedad(p, "Tabla").toString(), propiedad(p, "Tipo").toString(),
                         QApplication::activeWindow());
  };
  // The procedure types on a code, the tariffs on a procedure type and a
  // collaborator type (side links "Gestiones" and "Tarifas").
  r[QStringLiteral("frmGestiones")] = [](const Duderea::Propiedades& p, bool) {
    frmGestiones::Abre(propiedad(p, "NCod").toString());
  };
  r[QStringLiteral("frmTarifa")] = [](const Duderea::Propiedades& p, bool) {
    frmTarifa::Abre(propiedad(p, "Tipo").toInt(), propiedad(p, "Colabora").toInt());
  };
}

void Frmexpe::construyeMenu() {
  menu_ = std::make_unique<MenuExpedienteLogica>(*editor_);
  menu_->Salir = [this] { Salir(); };
  menu_->Borra = [this] { aplicaSalida(editor_->BorraExpedienteActual()); };
  menu_->Ayuda = [this] { ModPdf::AyudaFormulario(this); };
  editor_->EligeLista = [this](const QString& sql, const QVariantList& valores, const QString& alineacion,
                               const QString& cabecera) {
    TnControl::txtLetras numero;
    FElegir f(this);
    f.sSql = sql;
    f.Dbgpri()->setParametros(valores);
    f.CString = MMain::ConexionEmpresa;
    f.malinea = alineacion;
    f.cControl = &numero;
    f.Cabecera = cabecera;
    f.Mostrar();
    unsetCursor();
    return numero.text();
  };
  const QString tipo = editor_->Variante().TExpediente;

  // The menu bar, from the case-file side's table.
  Menu = new QMenuBar(this);
  Menu->setObjectName(QStringLiteral("MenuExpediente"));
  Menu->setNativeMenuBar(false);
  QMap<QString, QMenu*> menus;
  for (const EntradaMenuExpediente& e : EntradasBarra(false)) {
    QMenu* padre = e.padre.isEmpty() ? nullptr : menus.value(e.padre);
    QAction* a = nullptr;
    if (e.Separador()) {
      if (!padre) continue;
      a = padre->addSeparator();
    } else if (EsMenuPadre(e.nombre, false)) {
      QMenu* m = padre ? padre->addMenu(e.caption) : Menu->addMenu(e.caption);
      m->setObjectName(e.nombre);
      menus[e.nombre] = m;
      a = m->menuAction();
    } else {
      a = padre ? padre->addAction(e.caption) : Menu->addAction(e.caption);
      const QString nombre = e.nombre;
      Mutilidades::ConectaEntradaMenu(a, this, [this, nombre] { menu_->Ejecuta(nombre); });
    }
    a->setObjectName(e.nombre);
    a->setVisible(VisibleEnClasica(e, tipo));
    accionesMenu_[e.nombre] = a;
  }
  auto* raiz = qobject_cast<QVBoxLayout*>(layout());
  raiz->setMenuBar(Menu);

  // CoolBar2: the case-file toolbar, then the view toolbar.
  CoolBar2 = new QFrame(this);
  CoolBar2->setObjectName(QStringLiteral("CoolBar2"));
  CoolBar2->setFrameShape(QFrame::StyledPanel);
  auto* banda = new QHBoxLayout(CoolBar2);
  banda->setContentsMargins(2, 2, 2, 2);
  ToolExp = new QToolBar(CoolBar2);
  ToolExp->setObjectName(QStringLiteral("ToolExp"));
  ToolExp->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  const std::map<int, QStyle::StandardPixmap> imagenes = {
      {1, QStyle::SP_TrashIcon},        {3, QStyle::SP_FileDialogDetailedView}, {5, QStyle::SP_ArrowBack},
      {6, QStyle::SP_ArrowForward},     {8, QStyle::SP_DialogApplyButton},      {9, QStyle::SP_FileDialogInfoView},
      {11, QStyle::SP_DialogSaveButton}, {12, QStyle::SP_DialogCloseButton}};
  for (const BotonBarra& b : BotonesToolExp()) {
    if (b.indice == 3 || b.indice == 5 || b.indice == 8 || b.indice == 11) ToolExp->addSeparator();
    QAction* a = ToolExp->addAction(style()->standardIcon(imagenes.at(b.indice)), b.caption);
    a->setObjectName(QStringLiteral("ToolExp_%1").arg(b.indice));
    if (!b.tooltip.isEmpty()) a->setToolTip(b.tooltip);
    botonesExp_[b.indice] = a;
    const int i = b.indice;
    connect(a, &QAction::triggered, this, [this, i] { menu_->PulsaToolExp(i); });
  }
  ToolVer = new QToolBar(CoolBar2);
  ToolVer->setObjectName(QStringLiteral("ToolVer"));
  const std::map<int, QStyle::StandardPixmap> ver = {{1, QStyle::SP_DirOpenIcon},
                                                     {3, QStyle::SP_FileDialogContentsView},
                                                     {5, QStyle::SP_FileDialogListView},
                                                     {7, QStyle::SP_DriveHDIcon},
                                                     {9, QStyle::SP_DirLinkIcon}};
  for (const BotonBarra& b : BotonesToolVer()) {
    if (b.indice > 1) ToolVer->addSeparator();
    QAction* a = ToolVer->addAction(style()->standardIcon(ver.at(b.indice)), QString());
    a->setObjectName(QStringLiteral("ToolVer_%1").arg(b.indice));
    a->setToolTip(b.tooltip);
    botonesVer_[b.indice] = a;
    const int i = b.indice;
    connect(a, &QAction::triggered, this, [this, i] { menu_->PulsaToolVer(i); });
  }
  banda->addWidget(ToolExp);
  banda->addWidget(ToolVer);
  banda->addStretch();

  // The side panel: four groups of links.
  PanelLateral = new QFrame(this);
  PanelLateral->setObjectName(QStringLiteral("Picture1"));
  auto* capa = new QVBoxLayout(PanelLateral);
  capa->setContentsMargins(4, 4, 4, 4);
  QList<ui::GrupoLateral> grupos;
  for (const GrupoEnlaces& g : PanelLateralExpediente()) {
    ui::GrupoLateral x{g.titulo, {}};
    for (const auto& [i, t] : g.enlaces) x.etiquetas.append({i, t});
    grupos.append(x);
  }
  LblMar = ui::EtiquetasLaterales(PanelLateral, capa, grupos);
  capa->addStretch();
  int h = 0;
  for (QLabel* l : PanelLateral->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (!l->property("indiceLblMar").isValid() && h < 4) {
      l->setObjectName(QStringLiteral("Label1_%1").arg(h));
      Label1[size_t(h++)] = l;
    }
  auto* clic = new ClicEnlace(this, [this](int i) { menu_->PulsaLblMar(i); });
  for (QLabel* l : LblMar)
    if (l) l->installEventFilter(clic);
  // The advisory kind has no vehicles: no group "Otros".
  if (tipo == QLatin1String("A")) {
    if (Label1[3]) Label1[3]->hide();
    for (int i : {9, 11})
      if (i < LblMar.size() && LblMar[i]) LblMar[i]->hide();
  }
  PanelLateral->setMaximumWidth(150);

  // The band above, the panel beside what the window already holds.
  auto* derecha = new QVBoxLayout;
  std::vector<int> estiramientos;
  for (int i = 0; i < raiz->count(); ++i) estiramientos.push_back(raiz->stretch(i));
  for (std::size_t i = 0; raiz->count() > 0; ++i) {
    derecha->addItem(raiz->takeAt(0));
    derecha->setStretch(int(i), estiramientos[i]);
  }
  auto* cuerpo = new QHBoxLayout;
  cuerpo->addWidget(PanelLateral);
  cuerpo->addLayout(derecha, 1);
  raiz->addWidget(CoolBar2);
  raiz->addLayout(cuerpo, 1);
}

QAction* Frmexpe::AccionMenu(const QString& nombre) const { return accionesMenu_.value(nombre); }
QAction* Frmexpe::BotonExp(int indice) const { return botonesExp_.value(indice); }
QAction* Frmexpe::BotonVer(int indice) const { return botonesVer_.value(indice); }

void Frmexpe::pintaBarras(const PantallaExpediente& p) {
  if (botonesExp_.isEmpty()) return;
  const auto s = EstadosDeAcciones(p.acciones);
  const auto exp = EstadoBarraExpediente(s[0], s[1], s[2], s[3], s[4], s[5]);
  // The grid's "-" and "+" follow ToolExp's previous and next.
  editor_->P().lineas.anterior = s[1];
  editor_->P().lineas.siguiente = s[2];
  for (auto it = botonesExp_.begin(); it != botonesExp_.end(); ++it) it.value()->setEnabled(exp[size_t(it.key())]);
  const auto ver = EstadoBarraVer(p.barraVer, MMain::TipoExpediente);
  for (auto it = botonesVer_.begin(); it != botonesVer_.end(); ++it) it.value()->setEnabled(ver[size_t(it.key())]);
  // Button 9 tells whether the case file has documents (picture 22) or not (24).
  if (QAction* b = botonesVer_.value(9))
    b->setIcon(style()->standardIcon(p.imagenDocumentos == 22 ? QStyle::SP_DirLinkOpenIcon : QStyle::SP_DirLinkIcon));
}

void Frmexpe::Salir() { aplicaSalida(editor_->Salir()); }

void Frmexpe::aplicaSalida(EditorExpediente::PasoSalida paso) {
  using P = EditorExpediente::PasoSalida;
  if (paso != P::AbreDuderea && paso != P::Cierra) return;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->close();
  else
    close();
  if (paso == P::AbreDuderea) Frmduderea::Abre();
}

bool Frmexpe::PanelTipoVisible() const {
  const auto* w = findChild<QWidget*>(QStringLiteral("pctTipo"));
  return w && w->isVisibleTo(this);
}

void Frmexpe::OcultaPanelTipo() {
  if (auto* w = findChild<QWidget*>(QStringLiteral("pctTipo"))) w->hide();
}

bool Frmexpe::OpcionesAbiertas() const {
  const auto* b = findChild<QToolButton*>(QStringLiteral("TnOpciones"));
  return b && b->menu() && b->menu()->isVisible();
}

void Frmexpe::PliegaOpciones() {
  if (auto* b = findChild<QToolButton*>(QStringLiteral("TnOpciones")); b && b->menu()) b->menu()->hide();
}

bool Frmexpe::LineaEnEntrada() const {
  const auto* w = findChild<QWidget*>(QStringLiteral("Txtfec"));
  return w && w->isVisibleTo(this);
}

}  // namespace casefiles
