// Frmexpe: the close button CmdCerrar, the windows that hand a value back
// (the invoice data, the vehicle import) and the long-description panel
// FraGrande over the bottom of the lines grid.

#include "casefiles/lines/DetExp.h"
#include "casefiles/Inicio.h"
#include "casefiles/classic/Frmexpe.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace casefiles {

namespace {

constexpr int kTwips = 15;
constexpr int kAltoGrande = 1095, kAnchoGrande = 6000;

// The line description box's focus and keys, for the window's panel.
class FiltroDescripcion : public QObject {
 public:
  FiltroDescripcion(Frmexpe* w, QLineEdit* des) : QObject(w), w_(w), des_(des) {}

  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == des_) {
      switch (e->type()) {
        case QEvent::FocusIn: w_->MuestraDescripcionLarga(); break;
        case QEvent::FocusOut: w_->FraGrande->hide(); break;
        case QEvent::KeyPress:
          // Only while a line is being entered.
          if (QWidget* lin = w_->Fichas->findChild<QWidget*>(QStringLiteral("FraLin")); lin && !lin->isVisible())
            break;
          if (w_->FraGrande->isVisible())
            w_->Txtgrande->setText(des_->text());
          else
            w_->MuestraDescripcionLarga();
          break;
        default: break;
      }
    }
    return QObject::eventFilter(o, e);
  }

 private:
  Frmexpe* w_;
  QLineEdit* des_;
};

}  // namespace

void Frmexpe::construyeDuderea() {
  CmdCerrar = new QPushButton(QStringLiteral("Cerrar Expediente"), FraCab);
  CmdCerrar->setObjectName(QStringLiteral("CmdCerrar"));
  CmdCerrar->setEnabled(false);
  if (auto* g = qobject_cast<QGridLayout*>(FraCab->layout())) g->addWidget(CmdCerrar, g->rowCount(), 0, 1, 2);
  connect(CmdCerrar, &QPushButton::clicked, this, [this] { editor_->CerrarExpediente(); });

  const PanelGrande grande = ConstruyePanelGrande(this, QRect(4, 4, kAnchoGrande / kTwips - 8,
                                                              kAltoGrande / kTwips - 8));
  FraGrande = grande.FraGrande;
  Txtgrande = grande.Txtgrande;
  if (auto* des = Fichas->findChild<QLineEdit*>(QStringLiteral("Txtdes"))) {
    des->installEventFilter(new FiltroDescripcion(this, des));
  }
}

void Frmexpe::muestraDuderea(const PantallaExpediente& p) {
  if (CmdCerrar) CmdCerrar->setEnabled(p.acciones[0]);
}

void Frmexpe::MuestraDescripcionLarga() {
  auto* des = Fichas->findChild<QLineEdit*>(QStringLiteral("Txtdes"));
  QWidget* grid = Fichas->findChild<QWidget*>(QStringLiteral("Gexp"));
  if (!des || !grid || !casefiles::MuestraDescripcionLarga(des->text())) return;
  // Over the bottom of the grid, under the description box.
  const int alto = kAltoGrande / kTwips;
  const int top = grid->mapTo(this, QPoint(0, 0)).y() + grid->height() - alto;
  const int left = des->isVisible() ? des->mapTo(this, QPoint(0, 0)).x() : grid->mapTo(this, QPoint(0, 0)).x();
  FraGrande->setGeometry(left, top, kAnchoGrande / kTwips, alto);
  Txtgrande->setText(des->text());
  FraGrande->show();
  FraGrande->raise();
}

QVariant Frmexpe::AbreVentanaResultado(const QString& nombre, const Duderea::Propiedades& p) {
  return casefiles::AbreVentanaResultado(nombre, p);
}

}  // namespace casefiles
