// The mail account settings window: see FrmConfMail.h.

#include "mail/ventanas/FrmConfMail.h"

#include "mail/ventanas/AyudaCorreo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

FrmConfMail::FrmConfMail(std::int16_t codEmp, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmConfMail"));
  setWindowTitle(QStringLiteral("Configuración del gestor de correo electrónico"));
  logica.CodEmp = codEmp;
  auto* v = new QVBoxLayout(this);
  auto* gestor = new QGroupBox(QStringLiteral("Gestor de correo electrónico"), this);
  auto* vg = new QVBoxLayout(gestor);
  OpcMail = new QComboBox(gestor);
  OpcMail->setObjectName(QStringLiteral("OpcMail"));
  OpcMail->addItems({QStringLiteral("Sin especificar"),
                     QStringLiteral("Microsoft Office Outlook, Outlook Express o Windows Mail"),
                     QStringLiteral("Configuración manual"), QStringLiteral("Configuración del gestor de aplicaciones")});
  vg->addWidget(OpcMail);
  v->addWidget(gestor);

  FOutlook = new QGroupBox(QStringLiteral("Opciones de Configuración"), this);
  FOutlook->setObjectName(QStringLiteral("FOutlook"));
  auto* vo = new QVBoxLayout(FOutlook);
  ChkVisMsg = new QCheckBox(QStringLiteral("Visualizar mensajes antes de enviar"), FOutlook);
  ChkVisMsg->setObjectName(QStringLiteral("ChkVisMsg"));
  ChkVisMsg->setToolTip(QStringLiteral("Visualizar mensajes en Outlook antes de enviar"));
  vo->addWidget(ChkVisMsg);
  v->addWidget(FOutlook);

  FConfManual = new QGroupBox(QStringLiteral("Opciones de Configuración"), this);
  FConfManual->setObjectName(QStringLiteral("FConfManual"));
  auto* f = new QFormLayout(FConfManual);
  auto campo = [&](QLineEdit*& e, const char* nombre, const QString& etiqueta, const QString& ayuda, int max) {
    e = new QLineEdit(FConfManual);
    e->setObjectName(QLatin1String(nombre));
    e->setToolTip(ayuda);
    e->setMaxLength(max);
    f->addRow(etiqueta, e);
  };
  campo(TxtMail, "TxtMail", QStringLiteral("Dirección Email ........"), QStringLiteral("Dirección de correo electrónico"), 100);
  campo(TxtSmtp, "TxtSmtp", QStringLiteral("Servidor SMTP ........"), QStringLiteral("Servidor de correo saliente (SMTP)"), 100);
  campo(TxtPto, "TxtPto", QStringLiteral("Puerto SMTP ..........."), QStringLiteral("Puerto servidor SMTP"), 5);
  TxtPto->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), TxtPto));
  ChkSsl = new QCheckBox(QStringLiteral("Usar SSL "), FConfManual);
  ChkSsl->setObjectName(QStringLiteral("ChkSsl"));
  ChkSsl->setToolTip(QStringLiteral("El servidor SMTP requiere conexión segura"));
  f->addRow(QString(), ChkSsl);
  campo(Txtusu, "Txtusu", QStringLiteral("Usuario ..................."),
        QStringLiteral("Nombre de usuario de la cuenta de correo"), 100);
  campo(TxtPass, "TxtPass", QStringLiteral("Contraseña ............."), QStringLiteral("Contraseña de la cuenta de correo"), 30);
  TxtPass->setEchoMode(QLineEdit::Password);
  v->addWidget(FConfManual);

  TnAyu = new QLabel(this);
  TnAyu->setObjectName(QStringLiteral("TnAyu"));
  v->addWidget(TnAyu);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  Cmdaceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
  Cmdaceptar->setObjectName(QStringLiteral("Cmdaceptar"));
  Cmdsalir = new QPushButton(QStringLiteral("&Salir"), this);
  Cmdsalir->setObjectName(QStringLiteral("Cmdsalir"));
  botones->addWidget(Cmdaceptar);
  botones->addWidget(Cmdsalir);
  v->addLayout(botones);

  connect(OpcMail, &QComboBox::currentIndexChanged, this, [this](int i) {
    logica.p.OpcMail = i;
    FOutlook->setVisible(logica.FOutlookVisible());
    FConfManual->setVisible(logica.FConfManualVisible());
    adjustSize();
  });
  connect(Cmdaceptar, &QPushButton::clicked, this, &FrmConfMail::Aceptar);
  connect(Cmdsalir, &QPushButton::clicked, this, &QDialog::reject);
  connect(TxtPass, &QLineEdit::returnPressed, this, &FrmConfMail::Aceptar);
  connect(TxtMail, &QLineEdit::editingFinished, this, [this] {
    Recoge();
    if (logica.AplicaPreset()) Muestra();
  });
  for (QWidget* w : {static_cast<QWidget*>(OpcMail), static_cast<QWidget*>(TxtMail), static_cast<QWidget*>(TxtSmtp),
                     static_cast<QWidget*>(TxtPto), static_cast<QWidget*>(Txtusu), static_cast<QWidget*>(TxtPass),
                     static_cast<QWidget*>(ChkVisMsg), static_cast<QWidget*>(ChkSsl)})
    w->installEventFilter(this);

  // Enter belongs to the fields (each has its own step), never to a default button.
  for (auto* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  logica.Carga();
  Muestra();
}

void FrmConfMail::Abre(std::int16_t codEmp, QWidget* parent) {
  FrmConfMail v(codEmp, parent);
  v.exec();
}

void FrmConfMail::Muestra() {
  const auto& p = logica.p;
  OpcMail->setCurrentIndex(p.OpcMail);
  ChkVisMsg->setChecked(p.ChkVisMsg);
  TxtMail->setText(p.TxtMail);
  TxtSmtp->setText(p.TxtSmtp);
  TxtPto->setText(p.TxtPto);
  ChkSsl->setChecked(p.ChkSsl);
  Txtusu->setText(p.Txtusu);
  TxtPass->setText(p.TxtPass);
  FOutlook->setVisible(logica.FOutlookVisible());
  FConfManual->setVisible(logica.FConfManualVisible());
}

void FrmConfMail::Recoge() {
  auto& p = logica.p;
  p.OpcMail = OpcMail->currentIndex();
  p.ChkVisMsg = ChkVisMsg->isChecked();
  p.TxtMail = TxtMail->text();
  p.TxtSmtp = TxtSmtp->text();
  p.TxtPto = TxtPto->text();
  p.ChkSsl = ChkSsl->isChecked();
  p.Txtusu = Txtusu->text();
  p.TxtPass = TxtPass->text();
}

void FrmConfMail::Aceptar() {
  Recoge();
  const QString campo = logica.ValidaDatos();
  if (!campo.isEmpty()) {
    if (auto* w = findChild<QWidget*>(campo)) w->setFocus();
    return;
  }
  if (logica.Graba())
    accept();
  else
    Muestra();  // refused: what is stored now where this window changed nothing
}

void FrmConfMail::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_PageDown) return Aceptar();
  if (e->key() == Qt::Key_Escape) return reject();
  if (e->key() == Qt::Key_F1) return AyudaCorreo::Muestra(this);
  QDialog::keyPressEvent(e);
}

bool FrmConfMail::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn) {
    if (o == OpcMail) TnAyu->setText(QStringLiteral("Gestor de correo electrónico"));
    else if (auto* w = qobject_cast<QWidget*>(o)) TnAyu->setText(w->toolTip());
  } else if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (o == OpcMail && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
      if (FOutlook->isVisible()) ChkVisMsg->setFocus();
      else if (FConfManual->isVisible()) TxtMail->setFocus();
      return true;
    }
    if ((o == TxtMail || o == ChkVisMsg) && k->key() == Qt::Key_Up) {
      OpcMail->setFocus();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}
