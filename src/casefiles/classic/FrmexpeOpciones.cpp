// The classic case-file window's document button, options drop-down,
// required-documents panel, state list and mandate button. What they do is
// the editor's; the window shows them and passes their events on.

#include "casefiles/classic/Frmexpe.h"
#include "casefiles/widgets/OpcionesExpediente.h"
#include "ui/controls/Fondos.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace casefiles {

namespace {

// The state list's focus and Enter.
class FiltroEstado : public QObject {
 public:
  FiltroEstado(EditorExpediente& e, QObject* padre) : QObject(padre), e_(e) {}
  bool eventFilter(QObject* o, QEvent* ev) override {
    if (ev->type() == QEvent::FocusIn) e_.FocoEstado();
    if (ev->type() == QEvent::KeyPress) {
      const int k = static_cast<QKeyEvent*>(ev)->key();
      if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        e_.EnterEstado();
        return true;
      }
    }
    return QObject::eventFilter(o, ev);
  }

 private:
  EditorExpediente& e_;
};

void colorTexto(QWidget* w, quint32 color) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::ButtonText, ModSubClassing::AColor(color));
  w->setPalette(pal);
}

}  // namespace

void Frmexpe::construyeOpciones() {
  auto* g = qobject_cast<QGridLayout*>(FraCab->layout());
  const int fila = g->rowCount();
  cmdGestion = new QPushButton(FraCab);
  cmdGestion->setObjectName(QStringLiteral("cmdGestion"));
  TnOpciones = new QToolButton(FraCab);
  TnOpciones->setObjectName(QStringLiteral("TnOpciones"));
  TnOpciones->setText(QStringLiteral("OPCIONES"));
  menuOpciones = new QMenu(TnOpciones);
  menuOpciones->setObjectName(QStringLiteral("menuOpciones"));
  cmdTipo = new QPushButton(QStringLiteral("..."), FraCab);
  cmdTipo->setObjectName(QStringLiteral("cmdTipo"));
  cmdTipo->hide();
  g->addWidget(cmdGestion, fila, 1, 1, 2);
  g->addWidget(TnOpciones, fila, 3);
  g->addWidget(cmdTipo, fila, 4);

  // The documents a procedure type asks the client for, over the window.
  pctTipo = new QFrame(this);
  pctTipo->setObjectName(QStringLiteral("pctTipo"));
  pctTipo->setFrameShape(QFrame::Box);
  pctTipo->setAutoFillBackground(true);
  auto* v = new QVBoxLayout(pctTipo);
  auto* cabecera = new QHBoxLayout;
  cabecera->addWidget(new QLabel(QString::fromUtf8("Documentos de la Gestión"), pctTipo), 1);
  cmdCierraTipo = new QPushButton(QStringLiteral("X"), pctTipo);
  cmdCierraTipo->setObjectName(QStringLiteral("cmdCierraTipo"));
  cabecera->addWidget(cmdCierraTipo);
  v->addLayout(cabecera);
  lstTipo = new QListWidget(pctTipo);
  lstTipo->setObjectName(QStringLiteral("lstTipo"));
  v->addWidget(lstTipo);
  cmdImpDoc = new QPushButton(QStringLiteral("Imprimir"), pctTipo);
  cmdImpDoc->setObjectName(QStringLiteral("cmdImpDoc"));
  v->addWidget(cmdImpDoc);
  pctTipo->resize(330, 220);
  pctTipo->hide();

  connect(cmdGestion, &QPushButton::clicked, this, [this] { editor_->DocumentoGestion(); });
  connect(TnOpciones, &QToolButton::clicked, this, [this] { abreOpciones(); });
  connect(menuOpciones, &QMenu::triggered, this,
          [this](QAction* a) { editor_->OpcionElegida(a->data().toInt()); });
  connect(cmdTipo, &QPushButton::clicked, this, [this] { editor_->AbreDocumentosGestion(); });
  connect(cmdCierraTipo, &QPushButton::clicked, this, [this] { editor_->CierraDocumentosGestion(); });
  connect(cmdImpDoc, &QPushButton::clicked, this, [this] { editor_->ImprimeDocumentosGestion(); });
  connect(cmdMandato, &QPushButton::clicked, this, [this] { editor_->ClickMandato(); });
  Cmbestado->installEventFilter(new FiltroEstado(*editor_, this));
}

QString Frmexpe::VentanaActiva() const { return VentanaActivaDe(this); }

void Frmexpe::abreOpciones() { AbreMenuOpciones(*editor_, this, menuOpciones, TnOpciones); }

void Frmexpe::muestraOpciones(const PantallaExpediente& p) {
  const auto& o = p.opciones;
  cmdGestion->setText(o.gestionCaption);
  colorTexto(cmdGestion, o.gestionColor);
  QFont f = cmdGestion->font();
  f.setBold(o.gestionNegrita);
  cmdGestion->setFont(f);
  cmdGestion->setEnabled(o.gestionHabilitado);
  cmdGestion->setVisible(o.gestionVisible);
  TnOpciones->setVisible(o.opcionesVisible);
  TnOpciones->setEnabled(o.opcionesHabilitado);
  cmdTipo->setVisible(p.cmdTipoVisible);
  MuestraLista(lstTipo, o.lstTipo);
  if (o.panelTipoVisible && !pctTipo->isVisible()) {
    // Under the button, 390 twips below its top.
    const QPoint b = cmdTipo->mapTo(this, QPoint(0, 0));
    pctTipo->move(b.x(), b.y() + 26);
    pctTipo->raise();
  }
  pctTipo->setVisible(o.panelTipoVisible);
  cmdMandato->setText(o.mandatoCaption);
  colorTexto(cmdMandato, o.mandatoColor);
}

}  // namespace casefiles
