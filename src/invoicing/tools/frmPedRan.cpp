// Range prompt: see frmPedRan.h.

#include "invoicing/tools/frmPedRan.h"

#include "foundation/TorRCom.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Duderea {

void frmPedRanLogica::Inicia(const QDate& hoy) {
  txtCod1 = 1;
  txtCod2 = 999999;
  Txtfec1 = TorRCom::PrimerDiaMes(hoy);
  Txtfec2 = TorRCom::UltimoDiaMes(hoy);
  txtEstado.clear();
}

QString frmPedRanLogica::ValidaRangos() const {
  if (txtCod1 > txtCod2) {
    ModMsgBox::MuestraMensaje(QStringLiteral("El codigo Final no puede ser inferior al Inicial."), 64);
    return QStringLiteral("txtCod1");
  }
  if (Txtfec1.isValid() && Txtfec2.isValid() && Txtfec1 > Txtfec2) {
    ModMsgBox::MuestraMensaje(QStringLiteral("La Fecha Final no puede ser inferior al Inicial."), 64);
    return QStringLiteral("Txtfec1");
  }
  if (txtEstado.trimmed().isEmpty()) {
    ModMsgBox::MuestraMensaje(QStringLiteral("Debe seleccionar el estado final de las zerorivu."), 64);
    return QStringLiteral("txtEstado");
  }
  return {};
}

}  // namespace Duderea

frmPedRan::frmPedRan(QWidget* parent) : QDialog(parent) {
  ModPdf::TeclaAyuda(this);
  setObjectName(QStringLiteral("frmPedRan"));
  setWindowTitle(QString::fromUtf8("Selección de rangos"));
  auto* l = new QVBoxLayout(this);
  auto* cab = new QLabel(QString::fromUtf8(" Selección de Rangos "), this);
  l->addWidget(cab);
  auto* g = new QGridLayout;
  TnAyu_ = new TnControl::TnMensa(this);
  TnAyu_->setObjectName(QStringLiteral("TnAyu"));
  auto fila = [&](int r, const char* etiqueta, QWidget* w, const char* nombre, const char* ayuda) {
    w->setObjectName(QString::fromUtf8(nombre));
    g->addWidget(new QLabel(QString::fromUtf8(etiqueta), this), r, 0);
    g->addWidget(w, r, 1);
    const QString a = QString::fromUtf8(ayuda);
    w->setToolTip(a);
  };
  txtCod1_ = new TnControl::txtNum(this);
  txtCod2_ = new TnControl::txtNum(this);
  Txtfec1_ = new TnControl::txtFec(this);
  Txtfec2_ = new TnControl::txtFec(this);
  txtEstado_ = new TnControl::txtLetras(this);
  txtEstado_->setIncluirsolo(QStringLiteral("PDEpde"));
  txtEstado_->setMaxLength(1);
  fila(0, "Duderea Inicial...", txtCod1_, "txtCod1", "Duderea inicial");
  fila(1, "Duderea Final..", txtCod2_, "txtCod2", "Duderea final");
  fila(2, "Fecha Inicial......", Txtfec1_, "Txtfec1", "Fecha Inicial");
  fila(3, "Fecha Final......", Txtfec2_, "Txtfec2", "Fecha Final");
  fila(4, "Estado Final......", txtEstado_, "txtEstado", "P -> Pagada. D -> Debida. E -> Devuelta.");
  l->addLayout(g);
  auto* botones = new QHBoxLayout;
  auto* aceptar = new TnControl::TnBoton(this);
  aceptar->setObjectName(QStringLiteral("cmdAceptar"));
  aceptar->setText(QStringLiteral("&Aceptar"));
  auto* salir = new TnControl::TnBoton(this);
  salir->setObjectName(QStringLiteral("CmdSalir"));
  salir->setText(QStringLiteral("&Salir"));
  botones->addStretch();
  botones->addWidget(aceptar);
  botones->addWidget(salir);
  l->addLayout(botones);
  l->addWidget(TnAyu_);
  connect(aceptar, &QPushButton::clicked, this, &frmPedRan::Aceptar);
  connect(salir, &QPushButton::clicked, this, &frmPedRan::Salir);
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  L.Inicia(QDate::currentDate());
  txtCod1_->setValue(L.txtCod1);
  txtCod2_->setValue(L.txtCod2);
  Txtfec1_->setValue(L.Txtfec1);
  Txtfec2_->setValue(L.Txtfec2);
}

void frmPedRan::lee() {
  L.txtCod1 = txtCod1_->Value();
  L.txtCod2 = txtCod2_->Value();
  L.Txtfec1 = Txtfec1_->Value();
  L.Txtfec2 = Txtfec2_->Value();
  L.txtEstado = txtEstado_->text().toUpper();
}

void frmPedRan::Aceptar() {
  lee();
  const QString campo = L.ValidaRangos();
  if (!campo.isEmpty()) {
    if (auto* w = findChild<QWidget*>(campo)) w->setFocus();
    return;
  }
  L.Tag.clear();
  hide();
  done(QDialog::Accepted);
}

void frmPedRan::Salir() {
  L.Tag = QStringLiteral("-1");
  hide();
  done(QDialog::Rejected);
}

void frmPedRan::reject() {
  L.Tag = QStringLiteral("-1");
  QDialog::reject();
}
