// The help panel: see FrmPanAyuda.h.

#include "invoicing/tools/FrmPanAyuda.h"

#include "foundation/EnganchesComunes.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "invoicing/tools/ModPdf.h"
#include "startup/Configuracion.h"
#include "ui/dialogs/Formularios.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ModAyuda {

QString Portal() {
  const QString p = Ficini::LeerValorIni(QStringLiteral("Ayuda"), QStringLiteral("Portal"), Configuracion::ZerorivuIni);
  return p.isEmpty() ? PortalDefecto : p;
}

void ArbolAyudaDudereacion(QTreeWidget* treeD, QTreeWidget* treeV) {
  const auto nodo = [](QTreeWidget* arbol, const char* clave, const QString& texto, const QString& tag) {
    auto* n = new QTreeWidgetItem(arbol, {texto});
    n->setData(0, Qt::UserRole, QString::fromLatin1(clave));
    n->setData(0, Qt::UserRole + 1, tag);
  };
  for (QTreeWidget* a : {treeD, treeV}) {
    a->setFrameShape(QFrame::NoFrame);
    a->setHeaderHidden(true);
    a->setRootIsDecorated(false);
  }
  nodo(treeD, "D1", QString::fromUtf8("Manual completo dudereación"), QStringLiteral("ManualDuderea09.pdf"));
  nodo(treeD, "D2", QString::fromUtf8("Preguntas más frecuentes"), QString::fromUtf8("Preguntas más frecuentes.pdf"));
  nodo(treeD, "D3", QString::fromUtf8("Curso de dudereación"), QStringLiteral("Curso_de_Dudereacion.pdf"));
  nodo(treeV, "V1", QStringLiteral("Videos demostrativos"), QStringLiteral("dudereacion-videos"));
}

namespace {
QString base(const QString& clave) {
  const QString tipo = clave.left(1);
  if (tipo == QLatin1String("D")) return MMain::RutaPrograma + QStringLiteral("\\vazide\\");
  if (tipo == QLatin1String("V")) return Portal();
  return {};
}
bool esWeb(const QString& s) { return s.left(4).toUpper() == QLatin1String("HTTP"); }
}  // namespace

QString Direccion(const QString& clave, const QString& tag) { return base(clave) + tag; }

void AbreAyuda(const QString& clave, const QString& tag) {
  const QString b = base(clave);
  if (esWeb(b) || esWeb(tag))
    ComunF::AbreDocumento(b + tag);
  else
    ModPdf::AbrePdfAyuda(b + tag);
}

}  // namespace ModAyuda

FrmPanAyuda::FrmPanAyuda(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("FrmPanAyuda"));
  setWindowTitle(QStringLiteral("Ayuda"));
  auto* v = new QVBoxLayout(this);
  auto* cab = new QHBoxLayout;
  LblAyu = new QLabel(this);
  LblAyu->setObjectName(QStringLiteral("LblAyu"));
  LblAyu->setStyleSheet(QStringLiteral("font-weight:bold;font-size:12pt;"));
  cab->addWidget(LblAyu, 1);
  auto* sal = new QPushButton(QStringLiteral("X"), this);
  sal->setObjectName(QStringLiteral("ImgSal"));
  sal->setFlat(true);
  sal->setToolTip(QStringLiteral("Salir"));
  cab->addWidget(sal);
  v->addLayout(cab);
  auto marco = [&](const QString& titulo, const char* nombre) {
    auto* g = new QGroupBox(titulo, this);
    auto* l = new QVBoxLayout(g);
    auto* t = new QTreeWidget(g);
    t->setObjectName(QString::fromLatin1(nombre));
    l->addWidget(t);
    v->addWidget(g);
    return t;
  };
  TreeD = marco(QStringLiteral("Documentos"), "TreeD");
  TreeV = marco(QString::fromUtf8("Vídeos"), "TreeV");
  v->addWidget(new QLabel(QStringLiteral("Para ver la ayuda, pulsar [F1] en el apartado correspondiente."), this));
  LblAyu->setText(QString::fromUtf8("Ayuda dudereación"));
  ModAyuda::ArbolAyudaDudereacion(TreeD, TreeV);
  for (QTreeWidget* t : {TreeD, TreeV})
    connect(t, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { PulsaNodo(n); });
  connect(sal, &QPushButton::clicked, this, &QWidget::close);
  resize(380, 360);
}

FrmPanAyuda::~FrmPanAyuda() = default;

void FrmPanAyuda::PulsaNodo(QTreeWidgetItem* nodo) {
  if (!nodo) return;
  ModAyuda::AbreAyuda(nodo->data(0, Qt::UserRole).toString(), nodo->data(0, Qt::UserRole + 1).toString());
}

void FrmPanAyuda::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyReleaseEvent(e);
}

void FrmPanAyuda::closeEvent(QCloseEvent* e) {
  ComunF::CierraFormularioHijo(this);
  QWidget::closeEvent(e);
}

FrmPanAyuda* FrmPanAyuda::Abre() {
  static QPointer<FrmPanAyuda> unica;
  if (unica) {
    Mutilidades::TraeAlFrente(unica);
    return unica;
  }
  auto* f = new FrmPanAyuda;
  unica = f;
  f->setAttribute(Qt::WA_DeleteOnClose);
  ComunF::PreparaFormulario(f, true);
  ComunF::ActivaFormularioPrevio(false, f);
  f->show();
  return f;
}
