#include "startup/Frmjava.h"

#include "foundation/Estado.h"
#include "process/Ejecucion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QColor kGris(0x5F, 0x5F, 0x5F);
const QColor kRojo(0xFF, 0x00, 0x00);

void ponColor(QLabel* l, const QColor& c) {
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, c);
  l->setPalette(p);
}
}  // namespace

Frmjava::Frmjava(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Frmjava"));
  setWindowTitle(QStringLiteral("Ejecutando"));
  setModal(true);

  image2_ = new QLabel(this);
  image2_->setObjectName(QStringLiteral("Image2"));
  image2_->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(32, 32));
  label2_ = new QLabel(QStringLiteral("Ejecutando subprograma Java"), this);
  label2_->setObjectName(QStringLiteral("Label2"));
  QFont negrita = label2_->font();
  negrita.setBold(true);
  label2_->setFont(negrita);
  label1_ = new QLabel(this);
  label1_->setObjectName(QStringLiteral("Label1"));
  label3_ = new QLabel(QStringLiteral("Proceso en ejecución. Espere por favor....."), this);
  label3_->setObjectName(QStringLiteral("Label3"));
  ponColor(label3_, kGris);
  cmdSalir_ = new QPushButton(QStringLiteral("Salir"), this);
  cmdSalir_->setObjectName(QStringLiteral("CmdSalir"));
  cmdSalir_->hide();
  connect(cmdSalir_, &QPushButton::clicked, this, &QDialog::close);

  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  timer1_->setInterval(800);
  connect(timer1_, &QTimer::timeout, this, &Frmjava::Timer1Timer);

  auto* textos = new QVBoxLayout;
  textos->addWidget(label2_);
  textos->addWidget(label1_);
  textos->addWidget(label3_);
  auto* todo = new QHBoxLayout(this);
  todo->addWidget(image2_, 0, Qt::AlignTop);
  todo->addLayout(textos, 1);
  todo->addWidget(cmdSalir_, 0, Qt::AlignBottom);
}

void Frmjava::Timer1Timer() {
  ponColor(label3_, label3_->palette().color(QPalette::WindowText) == kGris ? kRojo : kGris);
}

void Frmjava::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Runs once the window is on screen; a second activation during the run
  // does not start the program again.
  if (!enMarcha_) {
    enMarcha_ = true;
    QTimer::singleShot(0, this, &Frmjava::Ejecuta);
  }
}

void Frmjava::Ejecuta() {
  timer1_->start();
  label1_->setText(Modelo);
  Correcto = Ejecucion::EjecutaPrograma(Orden, 0, MMain::TituloAplicacion);
  timer1_->stop();
  enMarcha_ = false;
  hide();
}
