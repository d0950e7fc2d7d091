#include "startup/FrmPClave.h"

#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "startup/FrmcambClave.h"
#include "startup/VentanasModales.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Formularios.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <exception>

FrmPClave::FrmPClave(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmPClave");
  setWindowTitle(QStringLiteral("Inicio de Sesión"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);

  auto* v = new QVBoxLayout(this);
  auto* titulo = ui::formularios::Etiqueta(this, "Label3", QStringLiteral("Verdana"), 11, QColor(0, 0, 128));
  titulo->setText(QStringLiteral("Acceso Dudereación y Expedientes."));
  v->addWidget(titulo);

  auto* g = new QGridLayout;
  auto* l1 = new QLabel(QStringLiteral("Usuario"), this);
  l1->setObjectName("Label1");
  cmb_ = new QComboBox(this);
  cmb_->setObjectName("Cmb");
  cmb_->setMinimumWidth(320);
  auto* l2 = new QLabel(QStringLiteral("Clave"), this);
  l2->setObjectName("Label2");
  txtPass_ = new TnControl::txtLetras(this);
  txtPass_->setObjectName("TxtPass");
  txtPass_->setPasswordChar(QStringLiteral("*"));
  txtPass_->setTipotexto(0);
  txtPass_->setTeclaenter(false);
  g->addWidget(l1, 0, 0);
  g->addWidget(cmb_, 0, 1);
  g->addWidget(l2, 1, 0);
  g->addWidget(txtPass_, 1, 1);
  v->addLayout(g);

  auto* botones = new QHBoxLayout;
  cmdaceptar_ = ui::formularios::Boton(this, "Cmdaceptar", QStringLiteral("Aceptar"), 1);
  cmdsal_ = ui::formularios::Boton(this, "Cmdsal", QStringLiteral("Salir"), 2);
  botones->addStretch();
  botones->addWidget(cmdaceptar_);
  botones->addWidget(cmdsal_);
  v->addLayout(botones);

  connect(cmdaceptar_, &QPushButton::clicked, this, &FrmPClave::CmdaceptarClick);
  connect(cmdsal_, &QPushButton::clicked, this, &FrmPClave::CmdsalClick);
  connect(txtPass_, &TnControl::TnEntrada::KeyPress, this, [this](int& tecla) {
    if (tecla == 13) {
      tecla = 0;
      CmdaceptarClick();
    }
  });
  cmb_->installEventFilter(this);

  logica_.CambiarClave = [this](const QString& codigo, const QString& nombre) {
    FrmcambClave cambio(this);
    cambio.CodU = codigo;
    cambio.Nombre = nombre;
    cambio.exec();
    return cambio.MPass;
  };
}

bool FrmPClave::PideLogin(bool copias) {
  if (!VentanasModales::SePuedenMostrar()) {
    seam::message(QStringLiteral("No se puede identificar al usuario en este puesto."), 16, MMain::TituloAplicacion);
    return false;
  }
  FrmPClave f;
  f.Copias = copias;
  f.exec();
  return f.Correcto();
}

void FrmPClave::Cargar() {
  cargado_ = true;
  ComunF::PreparaFormulario(this, true);
  logica_.Copias = Copias;
  try {
    logica_.Carga();
  } catch (const std::exception&) {
    // The error window has shown the failing statement; the list stays empty.
  }
  cmb_->clear();
  cmb_->addItems(logica_.Lineas());
  cmb_->setCurrentIndex(logica_.Recordado());
  if (logica_.Recordado() >= 0) txtPass_->setFocus();
  else cmb_->setFocus();
}

void FrmPClave::showEvent(QShowEvent* e) {
  if (!cargado_) Cargar();
  QDialog::showEvent(e);
}

void FrmPClave::CmdaceptarClick() {
  logica_.Copias = Copias;
  QString password = txtPass_->text();
  FrmPClaveLogica::Accion accion = FrmPClaveLogica::Accion::FocoPassword;
  try {
    accion = logica_.Aceptar(cmb_->currentIndex() >= 0 ? cmb_->currentText() : QString(), password);
  } catch (const db::Error&) {
    // Shown by the error window with its statement.
  } catch (const std::exception& e) {
    seam::message(QString::fromLocal8Bit(e.what()), 0, MMain::TituloAplicacion);
  }
  switch (accion) {
    case FrmPClaveLogica::Accion::FocoLista:
      cmb_->setFocus();
      break;
    case FrmPClaveLogica::Accion::FocoPassword:
      txtPass_->setText(password);
      txtPass_->setFocus();
      txtPass_->selectAll();
      break;
    case FrmPClaveLogica::Accion::Ocultar:
      done(Accepted);
      break;
    case FrmPClaveLogica::Accion::Descargar:
      done(Rejected);
      break;
  }
}

void FrmPClave::CmdsalClick() { done(Rejected); }

void FrmPClave::reject() { CmdsalClick(); }

bool FrmPClave::eventFilter(QObject* o, QEvent* e) {
  if (o == cmb_ && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      txtPass_->setFocus();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}
