#include "startup/Frmclave.h"

#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "startup/Claves.h"
#include "startup/VentanasModales.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/Formularios.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

Frmclave::Frmclave(QWidget* parent) : QDialog(parent) {
  setObjectName("Frmclave");
  setWindowTitle(QStringLiteral("Petición de Clave"));
  setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  auto* v = new QVBoxLayout(this);
  label2_ = new QLabel(QStringLiteral(" Introducir la clave de acceso "), this);
  label2_->setObjectName("Label2");
  v->addWidget(label2_);
  auto* h = new QHBoxLayout;
  label1_ = new QLabel(QStringLiteral("Clave Acceso...."), this);
  label1_->setObjectName("Label1");
  txtClave_ = new TnControl::txtLetras(this);
  txtClave_->setObjectName("TxtClave");
  txtClave_->setPasswordChar(QStringLiteral("*"));
  txtClave_->setMaxLength(7);
  txtClave_->setTipotexto(0);
  txtClave_->setTeclaenter(false);
  h->addWidget(label1_);
  h->addWidget(txtClave_);
  cmdaceptar_ = ui::formularios::Boton(this, "Cmdaceptar", QString(), 1);
  cmdsalir_ = ui::formularios::Boton(this, "Cmdsalir", QString(), 2);
  h->addWidget(cmdaceptar_);
  h->addWidget(cmdsalir_);
  v->addLayout(h);
  connect(cmdaceptar_, &QPushButton::clicked, this, &Frmclave::CmdaceptarClick);
  connect(cmdsalir_, &QPushButton::clicked, this, &Frmclave::CmdsalirClick);
  connect(txtClave_, &TnControl::TnEntrada::KeyPress, this, [this](int& tecla) {
    if (tecla == 13) {
      tecla = 0;
      CmdaceptarClick();
    }
  });
}

Frmclave::~Frmclave() { MMain::CancelarInicio = !Correcto; }

bool Frmclave::Pide(std::uint8_t tipo) {
  Frmclave f;
  f.Tipo = tipo;
  if (VentanasModales::SePuedenMostrar()) {
    f.exec();
  } else {
    f.carga();
    while (!f.Agotado()) {
      const seam::Answer a = seam::input(f.label2_->text().trimmed(), f.windowTitle(), QString(), true);
      if (!a.accepted || f.Intento(a.text)) break;
    }
  }
  return f.Correcto;
}

void Frmclave::carga() {
  cargado_ = true;
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  intentos_ = 0;
  Correcto = false;
  if (Tipo == 2) {
    label1_->setText(QStringLiteral("Clave Borrado...."));
    label2_->setText(QStringLiteral(" Introducir Clave de Borrado "));
  }
}

void Frmclave::showEvent(QShowEvent* e) {
  if (!cargado_) carga();
  QDialog::showEvent(e);
  txtClave_->setFocus();
}

bool Frmclave::Intento(const QString& tecleada) {
  if (!cargado_) carga();
  const Claves::Tipo tipo = Tipo == 2 ? Claves::Tipo::Borrado : Claves::Tipo::Acceso;
  if (Claves::CompruebaClave(tipo, tecleada.trimmed())) {
    Correcto = true;
    return true;
  }
  ++intentos_;
  if (intentos_ >= 3) {
    // At start-up the program ends (the caller sees CancelarInicio); a
    // deletion is only cancelled.
    seam::message(Tipo == 2 ? Claves::TextoTresIntentosBorrado() : Claves::TextoTresIntentosFin(), 64,
                  MMain::TituloAplicacion);
    Correcto = false;
  } else {
    seam::message(ModMsgBox::textoClaveIncorrecta(3 - intentos_), 16, MMain::TituloAplicacion);
  }
  return false;
}

void Frmclave::CmdaceptarClick() {
  if (Intento(txtClave_->text())) {
    done(Accepted);
  } else if (Agotado()) {
    done(Rejected);
  } else {
    txtClave_->clear();
    txtClave_->setFocus();
  }
}

void Frmclave::CmdsalirClick() { done(Rejected); }

void Frmclave::reject() { CmdsalirClick(); }
