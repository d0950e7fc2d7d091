// Cash-collection prompt: see frmCobEfec.h.

#include "invoicing/tools/frmCobEfec.h"

#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace CobEfec {

void Logica::Carga() {
  chkCobEfec = CobEfec == QLatin1String("S");
  txtEjer = AnoCobro;
}

bool Logica::ValidaEjercicio() {
  const int ejercicio = MMain::Ejercicio.toInt();
  if (txtEjer > ejercicio) {
    ModMsgBox::MuestraMensaje(QStringLiteral("El cobro no puede ser superior al ejercicio."), 64);
    txtEjer = ejercicio;
    return false;
  }
  return true;
}

bool Logica::Acepta() {
  if (!ValidaEjercicio()) return false;
  CobEfec = chkCobEfec ? QStringLiteral("S") : QStringLiteral("N");
  AnoCobro = CobEfec != QLatin1String("N") ? txtEjer : 0;
  Tag.clear();
  return true;
}

bool Logica::EnterEnCasilla() {
  if (chkCobEfec) return false;
  txtEjer = 0;
  return Acepta();
}

bool Pide(QString& cobEfec, int& anoCobro) {
  frmCobEfec f;
  f.L.CobEfec = cobEfec;
  f.L.AnoCobro = anoCobro;
  f.Carga();
  f.exec();
  if (!f.L.Tag.isEmpty()) return false;
  cobEfec = f.L.CobEfec;
  anoCobro = f.L.AnoCobro;
  return true;
}

}  // namespace CobEfec

frmCobEfec::frmCobEfec(QWidget* parent) : QDialog(parent) {
  ModPdf::TeclaAyuda(this);
  setObjectName(QStringLiteral("frmCobEfec"));
  setWindowTitle(QStringLiteral("Cobros en efectivo"));
  auto* l = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  chk_ = new TnControl::TnCheck(this);
  chk_->setObjectName(QStringLiteral("chkCobEfec"));
  chk_->setText(QString::fromUtf8("¿Es un Cobro en Efectivo?"));
  chk_->setToolTip(QStringLiteral("X-> Cobro en efectivo"));
  g->addWidget(chk_, 0, 0, 1, 2);
  ejer_ = new TnControl::txtNum(this);
  ejer_->setObjectName(QStringLiteral("txtEjer"));
  ejer_->setDecimales(0);
  ejer_->setToolTip(QString::fromUtf8("Teclee el año en el que se realizó el cobro."));
  g->addWidget(new QLabel(QStringLiteral("Ejercicio de la duderea ..."), this), 1, 0);
  g->addWidget(ejer_, 1, 1);
  l->addLayout(g);
  auto* b = new QHBoxLayout;
  auto* aceptar = new TnControl::TnBoton(this);
  aceptar->setObjectName(QStringLiteral("CmdCopiar"));
  aceptar->setText(QStringLiteral("&Aceptar"));
  auto* cancelar = new TnControl::TnBoton(this);
  cancelar->setObjectName(QStringLiteral("cmdCancelar"));
  cancelar->setText(QStringLiteral("Cancelar"));
  b->addWidget(aceptar);
  b->addWidget(cancelar);
  l->addLayout(b);
  connect(aceptar, &QPushButton::clicked, this, &frmCobEfec::Aceptar);
  connect(cancelar, &QPushButton::clicked, this, &frmCobEfec::Cancelar);
  chk_->installEventFilter(this);
  ejer_->installEventFilter(this);
}

void frmCobEfec::Carga() {
  L.Carga();
  chk_->setChecked(L.chkCobEfec);
  ejer_->setValue(L.txtEjer);
}

void frmCobEfec::lee() {
  L.chkCobEfec = chk_->isChecked();
  L.txtEjer = int(ejer_->Value());
}

void frmCobEfec::Aceptar() {
  if (!TnControl::ImportesCorrectos(this)) return;
  lee();
  const bool ok = L.Acepta();
  ejer_->setValue(L.txtEjer);
  if (ok) accept();
  else ejer_->setFocus();
}

void frmCobEfec::Cancelar() {
  L.Cancela();
  QDialog::reject();
}

void frmCobEfec::reject() { Cancelar(); }

bool frmCobEfec::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      lee();
      if (o == chk_) {
        if (L.EnterEnCasilla()) {
          ejer_->setValue(L.txtEjer);
          accept();
        }
        return true;
      }
      if (o == ejer_) {
        const bool ok = L.ValidaEjercicio();
        ejer_->setValue(L.txtEjer);
        if (ok) Aceptar();
        return true;
      }
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmCobEfec::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_PageDown) {
    Aceptar();
    return;
  }
  QDialog::keyReleaseEvent(e);
}
