// "Datos Correo": see FrmEnvCor.h.

#include "invoicing/tools/FrmEnvCor.h"

#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "invoicing/tools/ModPdf.h"
#include "paths/Paths.h"
#include "startup/Configuracion.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/Formularios.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/controls/TnControl.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

namespace CorreoDudereas {

namespace {
QString seccion(std::int32_t empresa) { return Ficini::SeccionEmpresa(QString::number(empresa)); }
}  // namespace

QString Codifica(const QString& contenido) {
  QString s = contenido;
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
  s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
  return s;
}

QString Decodifica(const QString& guardado) {
  QString s = guardado;
  return s.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
}

bool Cabe(const QString& contenido) { return Codifica(contenido).size() < Ficini::TamanoBuffer; }

Datos Lee(std::int32_t empresa) {
  const QString sec = seccion(empresa);
  Datos d;
  d.Asunto = Ficini::LeerValorIni(sec, QStringLiteral("CorreoAsun"), Configuracion::ZerorivuIni);
  d.Contenido = Decodifica(Ficini::LeerValorIni(sec, QStringLiteral("CorreoCont"), Configuracion::ZerorivuIni));
  d.Acuse = Ficini::LeerValorIni(sec, QStringLiteral("CorreoAcuse"), Configuracion::ZerorivuIni) != QLatin1String("N");
  return d;
}

bool Graba(const Datos& d, std::int32_t empresa) {
  const QString sec = seccion(empresa);
  const bool ok =
      Ficini::GrabarValorIni(sec, QStringLiteral("CorreoAsun"), d.Asunto, Configuracion::ZerorivuIni) &&
      Ficini::GrabarValorIni(sec, QStringLiteral("CorreoCont"), Codifica(d.Contenido), Configuracion::ZerorivuIni) &&
      Ficini::GrabarValorIni(sec, QStringLiteral("CorreoAcuse"), d.Acuse ? QStringLiteral("S") : QStringLiteral("N"),
                             Configuracion::ZerorivuIni);
  if (!ok)
    ModMsgBox::MuestraMensaje(
        QStringLiteral("No se ha podido grabar la configuración en ") + paths::local(Configuracion::ZerorivuIni), 16,
        MMain::TituloAplicacion);
  return ok;
}

}  // namespace CorreoDudereas

FrmEnvCor::FrmEnvCor(QWidget* parent) : QDialog(parent) {
  ModPdf::TeclaAyuda(this);
  setObjectName(QStringLiteral("FrmEnvCor"));
  setWindowTitle(QStringLiteral("Datos Correo"));
  auto* v = new QVBoxLayout(this);
  auto* marco = new QGroupBox(QStringLiteral("Mensaje de Correo"), this);
  marco->setObjectName(QStringLiteral("FraCorreo"));
  auto* g = new QGridLayout(marco);
  auto* lblAsun = new QLabel(QStringLiteral("Asunto .............."), marco);
  lblAsun->setObjectName(QStringLiteral("LblAsunMail"));
  TxtAsunMail = new QLineEdit(marco);
  TxtAsunMail->setObjectName(QStringLiteral("TxtAsunMail"));
  TxtAsunMail->setMaxLength(64);
  TxtAsunMail->setToolTip(QStringLiteral("Asunto del mensaje. * se sustituye por el número y serie de la duderea"));
  auto* lblCont = new QLabel(QStringLiteral("Contenido del mensaje:"), marco);
  lblCont->setObjectName(QStringLiteral("LblConteMail"));
  TxtConteMail = new QPlainTextEdit(marco);
  TxtConteMail->setObjectName(QStringLiteral("TxtConteMail"));
  TxtConteMail->setTabChangesFocus(true);
  ChkAcuse = new QCheckBox(QStringLiteral("Acuse de recibo"), marco);
  ChkAcuse->setObjectName(QStringLiteral("ChkAcuse"));
  ChkAcuse->setToolTip(QStringLiteral("Recibir un correo de respuesta cuando se lea el correo"));
  ChkAcuse->setChecked(true);
  g->addWidget(lblAsun, 0, 0);
  g->addWidget(TxtAsunMail, 0, 1);
  g->addWidget(lblCont, 1, 0, 1, 2);
  g->addWidget(TxtConteMail, 2, 0, 1, 2);
  g->addWidget(ChkAcuse, 3, 0, 1, 2);
  v->addWidget(marco, 1);
  Lblmensa = new QLabel(this);
  Lblmensa->setObjectName(QStringLiteral("Lblmensa"));
  v->addWidget(Lblmensa);
  auto* fila = new QHBoxLayout;
  fila->addStretch();
  auto* aceptar = ui::formularios::Boton(this, "CmdAceptar", QStringLiteral("&Aceptar"), 0);
  fila->addWidget(aceptar);
  v->addLayout(fila);

  connect(aceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
  // The body may not grow past what one INI value gives back.
  connect(TxtConteMail, &QPlainTextEdit::textChanged, this, [this] {
    const QString t = TxtConteMail->toPlainText();
    if (CorreoDudereas::Cabe(t)) {
      ultimoCuerpo_ = t;
      return;
    }
    const int pos = std::min<int>(TxtConteMail->textCursor().position(), ultimoCuerpo_.size());
    const QSignalBlocker b(TxtConteMail);
    TxtConteMail->setPlainText(ultimoCuerpo_);
    QTextCursor c = TxtConteMail->textCursor();
    c.setPosition(pos);
    TxtConteMail->setTextCursor(c);
  });
  for (QWidget* w : {static_cast<QWidget*>(TxtAsunMail), static_cast<QWidget*>(TxtConteMail),
                     static_cast<QWidget*>(ChkAcuse)})
    w->installEventFilter(this);
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  resize(560, 400);
}

void FrmEnvCor::Carga() {
  const auto d = CorreoDudereas::Lee(MMain::CodEmpresa);
  TxtAsunMail->setText(d.Asunto);
  // A stored body longer than the limit (written by hand) is shown as read.
  ultimoCuerpo_ = d.Contenido;
  const QSignalBlocker b(TxtConteMail);
  TxtConteMail->setPlainText(QString(d.Contenido).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  ChkAcuse->setChecked(d.Acuse);
}

QString FrmEnvCor::Asunto() const { return TxtAsunMail->text(); }
QString FrmEnvCor::Contenido() const {
  return TxtConteMail->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}
bool FrmEnvCor::Acuse() const { return ChkAcuse->isChecked(); }

void FrmEnvCor::Aceptar() {
  if (!CorreoDudereas::Graba({Asunto(), Contenido(), Acuse()}, MMain::CodEmpresa)) return;
  Acepto = true;
  accept();
}

void FrmEnvCor::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) return;  // Escape closes on release
  QDialog::keyPressEvent(e);
}

void FrmEnvCor::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    reject();  // nothing stored; Acepto stays false
    return;
  }
  QDialog::keyReleaseEvent(e);
}

bool FrmEnvCor::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn) {
    if (o == TxtConteMail)
      Lblmensa->setText(QStringLiteral("Contenido del mensaje"));
    else if (auto* w = qobject_cast<QWidget*>(o))
      Lblmensa->setText(w->toolTip());
  }
  return QDialog::eventFilter(o, e);
}
