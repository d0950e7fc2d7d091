#include "startup/FrmcambClave.h"

#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "startup/Usuarios.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Formularios.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <exception>

FrmcambClave::FrmcambClave(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmcambClave");
  setWindowTitle(QStringLiteral("Asignación / Cambio de Clave"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  auto* v = new QVBoxLayout(this);
  lbltit_ = ui::formularios::Etiqueta(this, "Lbltit", QStringLiteral("Verdana"), 9, QColor(0, 0, 128));
  v->addWidget(lbltit_);
  auto* f = new QFormLayout;
  auto caja = [this](const char* nombre) {
    auto* t = new TnControl::txtLetras(this);
    t->setObjectName(nombre);
    t->setPasswordChar(QStringLiteral("*"));
    t->setTipotexto(0);
    return t;
  };
  txtPass1_ = caja("TxtPass1");
  txtPass2_ = caja("TxtPass2");
  f->addRow(QStringLiteral("Clave"), txtPass1_);
  f->addRow(QStringLiteral("Repetir Clave"), txtPass2_);
  v->addLayout(f);
  auto* h = new QHBoxLayout;
  cmdgra_ = ui::formularios::Boton(this, "Cmdgra", QStringLiteral("Grabar"), 3);
  cmdsal_ = ui::formularios::Boton(this, "Cmdsal", QStringLiteral("Salir"), 2);
  h->addStretch();
  h->addWidget(cmdgra_);
  h->addWidget(cmdsal_);
  v->addLayout(h);
  connect(cmdgra_, &QPushButton::clicked, this, &FrmcambClave::CmdgraClick);
  connect(cmdsal_, &QPushButton::clicked, this, &FrmcambClave::CmdsalClick);
}

void FrmcambClave::showEvent(QShowEvent* e) {
  ComunF::PreparaFormulario(this, true);
  lbltit_->setText(QStringLiteral("Teclear Password del Usuario: ") + Nombre);
  QDialog::showEvent(e);
}

void FrmcambClave::vacia() {
  txtPass1_->clear();
  txtPass2_->clear();
  txtPass1_->setFocus();
}

void FrmcambClave::CmdgraClick() {
  const QString p1 = txtPass1_->text();
  if (p1.trimmed().isEmpty()) {
    ModMsgBox::MuestraMensaje(QStringLiteral("El Password no puede estar en blanco."), 0, QString(), true, 0);
    vacia();
    return;
  }
  if (p1 != txtPass2_->text()) {
    ModMsgBox::MuestraMensaje(QStringLiteral("Las Claves no coinciden. Repita la introducción"), 0, QString(), true,
                              0);
    vacia();
    return;
  }
  try {
    if (!ComunF::CompruebaUsuario(false, Nombre, CodU, p1)) {
      txtPass1_->setFocus();
      return;
    }
    Usuarios::GrabaClave(CodU, p1, Usuarios::Hoy());
  } catch (const db::Error&) {
    // Shown by the error window with its statement; nothing was saved.
    txtPass1_->setFocus();
    return;
  } catch (const std::exception& e) {
    seam::message(QString::fromLocal8Bit(e.what()), 0, MMain::TituloAplicacion);
    return;
  }
  MPass = p1;
  done(Accepted);
}

void FrmcambClave::CmdsalClick() {
  MPass.clear();
  done(Rejected);
}

void FrmcambClave::reject() { CmdsalClick(); }
