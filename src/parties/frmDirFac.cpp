#include "parties/frmDirFac.h"

#include "parties/ctrldireccion/CtrlDireccion.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/Pantalla.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace parties {


std::function<void(QWidget*)>& frmDirFac::Ayuda() {
  static std::function<void(QWidget*)> a;
  return a;
}

frmDirFac::frmDirFac(QWidget* parent) : QDialog(parent) {
  setObjectName("frmDirFac");
  setWindowTitle(QStringLiteral("Mantenimiento de Direcciones"));
  auto* v = new QVBoxLayout(this);
  tool_ = new TnTool(this);
  tool_->setObjectName("TnTool1");
  tool_->setPantaGrid(false);
  tool_->setVisibleMod(false);
  tool_->setVisibleFil(false);
  tool_->setVisibleImp(false);
  tool_->setVisibleAnt(false);
  tool_->setVisibleSig(false);
  tool_->setVisibleBot2(true);
  tool_->setBot2Caption(QStringLiteral("&Ocultar"));
  tool_->setBot2Tool(QStringLiteral("Ocultar la dirección seleccionada"));
  tool_->setVisibleBot3(true);
  tool_->setBot3Caption(QStringLiteral("&Depurar"));
  tool_->setBot3Tool(QStringLiteral("Depuración de Direcciones"));
  tool_->Refresca();
  v->addWidget(tool_);
  cabecera_ = new QLabel(QStringLiteral("Mantenimiento de Direcciones"), this);
  cabecera_->setObjectName("LblCabecera");
  QFont f = cabecera_->font();
  f.setBold(true);
  cabecera_->setFont(f);
  v->addWidget(cabecera_);
  marco_ = new QFrame(this);
  marco_->setObjectName("Frame1");
  marco_->setFrameShape(QFrame::StyledPanel);
  auto* vm = new QVBoxLayout(marco_);
  vm->setContentsMargins(2, 2, 2, 2);
  direccion_ = new ctrlDireccion(marco_);
  direccion_->setObjectName("Direccion");
  direccion_->LeePropiedades(9, false, true);
  vm->addWidget(direccion_);
  v->addWidget(marco_);
  auto* prin = new QHBoxLayout;
  imgPrin_ = new QLabel(this);
  imgPrin_->setObjectName("ImgPrin");
  imgPrin_->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16));
  lblPrin_ = new QLabel(QStringLiteral("Dirección principal"), this);
  lblPrin_->setObjectName("LblPrin");
  prin->addWidget(imgPrin_);
  prin->addWidget(lblPrin_);
  prin->addStretch();
  v->addLayout(prin);
  auto* ayuda = new TnControl::TnMensa(this);
  ayuda->setObjectName("tnAyu");
  v->addWidget(ayuda);

  l_ = std::make_unique<frmDirFacLogica>(direccion_->Logica());
  l_->alCambiar = [this] { refleja(); };
  l_->cierra = [this] { hide(); done(QDialog::Accepted); };
  connect(tool_, &TnTool::BotAna, this, [this] { l_->Reset(); });
  connect(tool_, &TnTool::BotGra, this, [this] { l_->Guarda(); });
  connect(tool_, &TnTool::BotSal, this, [this] { l_->Sal(); });
  connect(tool_, &TnTool::BotBot2, this, [this] { l_->Oculta(); });
  connect(tool_, &TnTool::BotBot3, this, [this] { l_->Purga(); });
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  qApp->installEventFilter(this);
  l_->Carga();
  refleja();
}

frmDirFac::~frmDirFac() { qApp->removeEventFilter(this); }

void frmDirFac::refleja() {
  cabecera_->setText(l_->Cabecera);
  lblPrin_->setVisible(l_->PrincipalVisible);
  imgPrin_->setVisible(l_->PrincipalVisible);
  tool_->HabiManual(l_->Anadir, false, false, false, false, false, false, false, l_->Boton2, l_->Boton3, l_->Grabar,
                    l_->Salir);
}

void frmDirFac::Activa() {
  l_->MiNIF = MiNIF;
  l_->MiNdir = MiNdir;
  l_->Representante = Representante;
  l_->Activacion();
  // The heights in twips at the block's font; the frame holds the block
  // and its own margins.
  direccion_->setAltoTwips(l_->AltoControl);
  const QMargins m = marco_->contentsMargins() + marco_->layout()->contentsMargins();
  marco_->setFixedHeight(std::max(direccion_->Pixeles(l_->AltoMarco), direccion_->height() + m.top() + m.bottom()));
  resize(std::max({width(), direccion_->Pixeles(11400), sizeHint().width()}),
         std::max(direccion_->Pixeles(l_->AltoVentana), sizeHint().height()));
  refleja();
}

void frmDirFac::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Activa();
  ui::MantenEnPantalla(this);
}

void frmDirFac::reject() { l_->Sal(); }

void frmDirFac::Tecla(int tecla) {
  switch (tecla) {
    case Qt::Key_F1:
      if (Ayuda()) Ayuda()(this);
      break;
    case Qt::Key_PageDown: l_->Guarda(); break;
    case Qt::Key_F8: l_->F8(); break;
    case Qt::Key_F12: l_->F12(); break;
    case Qt::Key_Escape: l_->Sal(); break;
    default: break;
  }
}

bool frmDirFac::eventFilter(QObject* o, QEvent* e) {
  // The window sees its keys before its controls, on key up.
  if ((e->type() == QEvent::KeyRelease || e->type() == QEvent::KeyPress) && o->isWidgetType() && isVisible() &&
      QApplication::activeModalWidget() == this) {
    auto* w = static_cast<QWidget*>(o);
    if (w == this || isAncestorOf(w)) {
      const int k = static_cast<QKeyEvent*>(e)->key();
      if (k == Qt::Key_F1 || k == Qt::Key_PageDown || k == Qt::Key_F8 || k == Qt::Key_F12 || k == Qt::Key_Escape) {
        if (e->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(e)->isAutoRepeat()) Tecla(k);
        return true;
      }
    }
  }
  return QDialog::eventFilter(o, e);
}

void AbreDirecciones(const QString& miNif, const QString& miNdir, bool representante) {
  frmDirFac d;
  d.MiNIF = miNif;
  d.MiNdir = miNdir;
  d.Representante = representante;
  d.exec();
}

}  // namespace parties
