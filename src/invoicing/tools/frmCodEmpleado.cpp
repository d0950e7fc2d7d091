// Employee code of the workstation: see frmCodEmpleado.h.

#include "invoicing/tools/frmCodEmpleado.h"

#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/controls/TnControl.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

frmCodEmpleado::frmCodEmpleado(const QString& codigoEmpleado, QWidget* parent)
    : QDialog(parent), CodigoEmpleado(codigoEmpleado) {
  setObjectName(QStringLiteral("frmCodEmpleado"));
  setWindowTitle(QStringLiteral("Empleados."));
  auto* lv = new QVBoxLayout(this);
  auto* titulo = new QLabel(QString::fromUtf8("Código de empleado para el usuario"), this);
  QFont f = titulo->font();
  f.setBold(true);
  titulo->setFont(f);
  lv->addWidget(titulo);
  auto* g = new QGridLayout;
  g->addWidget(new QLabel(QStringLiteral("Usuario..............."), this), 0, 0);
  auto* usuario = new QLabel(MMain::NomEquipo.toUpper(), this);
  usuario->setObjectName(QStringLiteral("lblUsuario"));
  g->addWidget(usuario, 0, 1);
  g->addWidget(new QLabel(QString::fromUtf8("Cód. Empleado ..."), this), 1, 0);
  txtCodEmp = new TnControl::txtLetras(this);
  txtCodEmp->setObjectName(QStringLiteral("txtCodEmp"));
  txtCodEmp->setMaxLength(1);
  txtCodEmp->setSolonumeros(true);
  txtCodEmp->setMaximumWidth(60);
  txtCodEmp->setText(CodigoEmpleado);
  txtCodEmp->installEventFilter(this);
  g->addWidget(txtCodEmp, 1, 1);
  lv->addLayout(g);
  auto* b = new QHBoxLayout;
  auto* aceptar = new TnControl::TnBoton(this);
  aceptar->setObjectName(QStringLiteral("Cmdaceptar"));
  aceptar->setText(QStringLiteral("Aceptar"));
  auto* salir = new TnControl::TnBoton(this);
  salir->setObjectName(QStringLiteral("Cmdsal"));
  salir->setText(QStringLiteral("Salir"));
  for (auto* x : {aceptar, salir}) {
    x->setAutoDefault(false);
    b->addWidget(x);
  }
  lv->addLayout(b);
  connect(aceptar, &QPushButton::clicked, this, &frmCodEmpleado::Aceptar);
  connect(salir, &QPushButton::clicked, this, &frmCodEmpleado::Salir);
}

bool frmCodEmpleado::ValidaCodigo() {
  ComunF::EligeEmpleado(txtCodEmp, true);
  if (!txtCodEmp->text().trimmed().isEmpty()) return true;
  txtCodEmp->setText(QStringLiteral("0"));
  txtCodEmp->setFocus();
  return false;
}

void frmCodEmpleado::Aceptar() {
  Tag = txtCodEmp->text();
  done(QDialog::Accepted);
}

void frmCodEmpleado::Salir() {
  Tag.clear();
  done(QDialog::Rejected);
}

bool frmCodEmpleado::eventFilter(QObject* o, QEvent* e) {
  if (o == txtCodEmp && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (ValidaCodigo()) focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmCodEmpleado::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  QDialog::keyPressEvent(e);
}

QString frmCodEmpleado::Pide(const QString& codigoEmpleado) {
  frmCodEmpleado w(codigoEmpleado, QApplication::activeWindow());
  w.exec();
  return w.Tag;
}
