#include "startup/AcercaDe.h"

#include "foundation/Estado.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "startup/MMain.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Frmacerca::Frmacerca(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Frmacerca"));
  setWindowTitle(QStringLiteral("Acerca de Zerorivu"));
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);

  picture1_ = new QWidget(this);
  picture1_->setObjectName(QStringLiteral("Picture1"));
  picture1_->setAutoFillBackground(true);
  QPalette pal = picture1_->palette();
  pal.setColor(QPalette::Window, Qt::white);
  picture1_->setPalette(pal);
  lblTit_ = new QLabel(picture1_);
  lblTit_->setObjectName(QStringLiteral("lblTit"));
  QFont f = lblTit_->font();
  f.setPointSize(f.pointSize() + 8);
  f.setBold(true);
  lblTit_->setFont(f);
  auto* banda = new QHBoxLayout(picture1_);
  banda->addWidget(lblTit_);

  lblinf_ = new QLabel(this);
  lblinf_->setObjectName(QStringLiteral("Lblinf"));
  lblAdver_ = new QLabel(this);
  lblAdver_->setObjectName(QStringLiteral("lblAdver"));
  lblAdver_->setWordWrap(true);
  lblAdver_->setText(QStringLiteral(
      "Advertencia: este programa está protegido por las leyes de derechos de autor. Su reproducción o "
      "distribución sin autorización puede dar lugar a responsabilidades civiles y penales."));

  cmdOK_ = new QPushButton(QStringLiteral("Aceptar"), this);
  cmdOK_->setObjectName(QStringLiteral("cmdOK"));
  cmdSysInfo_ = new QPushButton(QStringLiteral("&Info. del sistema..."), this);
  cmdSysInfo_->setObjectName(QStringLiteral("cmdSysInfo"));
  connect(cmdOK_, &QPushButton::clicked, this, &QDialog::close);
  connect(cmdSysInfo_, &QPushButton::clicked, this, &Frmacerca::InfoSistema);

  auto* botones = new QVBoxLayout;
  botones->addWidget(cmdOK_);
  botones->addWidget(cmdSysInfo_);
  botones->addStretch();
  auto* abajo = new QHBoxLayout;
  abajo->addWidget(lblAdver_, 1);
  abajo->addLayout(botones);
  auto* todo = new QVBoxLayout(this);
  todo->addWidget(picture1_);
  todo->addWidget(lblinf_);
  todo->addLayout(abajo);

  lblinf_->setText(LineaInformacion());
  resize(520, 260);
}

QString Frmacerca::LeeVersion() {
  QFile f(paths::local(MMain::RutaPrograma + "/Verfac" + MMain::Ejercicio.right(2) + ".txt"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(f.readLine()).trimmed();
}

QString Frmacerca::LineaInformacion() {
  QString linea = LeeVersion() + QString(10, ' ') + QStringLiteral("Fecha Ejecutable:  ");
  // The program file of the working year, with or without the Windows ending.
  const QString nombre = "Morvan" + MMain::Ejercicio.right(2);
  QFileInfo programa(paths::local(MMain::CarpetaPrograma() + "/" + nombre));
  if (!programa.isFile()) programa = QFileInfo(paths::local(MMain::CarpetaPrograma() + "/" + nombre + ".exe"));
  linea += programa.isFile() ? programa.lastModified().toString(QStringLiteral("dd/MM/yyyy"))
                             : QStringLiteral("Desconocida");
  return linea;
}

void Frmacerca::InfoSistema() {
  // This platform has no system-information program of its own.
  seam::message(QStringLiteral("La información del sistema no está disponible en este momento"), 0,
                MMain::TituloAplicacion);
}

void Frmacerca::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  lblTit_->setText(Tipo == QLatin1String("F") ? QStringLiteral("ZERORIVU ") : QStringLiteral("EXPEDIENTES "));
  if (QWidget* p = parentWidget()) {
    const QPoint c = p->mapToGlobal(p->rect().center());
    move(c.x() - width() / 2, c.y() - height() / 2);
  }
}
