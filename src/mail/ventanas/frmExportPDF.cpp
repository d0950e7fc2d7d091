// The PDF export and mailing window: see frmExportPDF.h.

#include "mail/ventanas/frmExportPDF.h"

#include "mail/ventanas/FrmRegistroCorreo.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Frmerror.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmExportPDF::Aperturas& frmExportPDF::Ganchos() {
  static Aperturas a;
  return a;
}

frmExportPDF::frmExportPDF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmExportPDF"));
  auto* v = new QVBoxLayout(this);
  auto* barra = new QHBoxLayout;
  auto boton = [&](QPushButton*& b, const char* nombre, const QString& texto) {
    b = new QPushButton(texto, this);
    b->setObjectName(QLatin1String(nombre));
    barra->addWidget(b);
  };
  boton(CmdGenerar, "CmdGenerar", QStringLiteral("Generar"));
  boton(CmdConfigurar, "CmdConfigurar", QStringLiteral("Configurar"));
  boton(CmdAyuda, "CmdAyuda", QStringLiteral("Ayuda    "));
  boton(CmdHistorico, "CmdHistorico", QStringLiteral("Historico"));
  barra->addStretch();
  boton(CmdSalir, "CmdSalir", QStringLiteral("Salir"));
  v->addLayout(barra);

  FrmMarco = new QGroupBox(QStringLiteral("Exportación"), this);
  FrmMarco->setObjectName(QStringLiteral("FrmMarco"));
  auto* f = new QFormLayout(FrmMarco);
  auto* filaCarpeta = new QHBoxLayout;
  txtRutafic = new QLineEdit(FrmMarco);
  txtRutafic->setObjectName(QStringLiteral("txtRutafic"));
  CmdCarpeta = new QPushButton(QStringLiteral("..."), FrmMarco);
  filaCarpeta->addWidget(txtRutafic);
  filaCarpeta->addWidget(CmdCarpeta);
  f->addRow(QStringLiteral("Carpeta Exportación ...."), filaCarpeta);
  cmbTipSal = new QComboBox(FrmMarco);
  cmbTipSal->setObjectName(QStringLiteral("cmbTipSal"));
  cmbTipSal->addItems({QStringLiteral("CADA DUDEREA EN UN DOCUMENTO"), QStringLiteral("UN SOLO DOCUMENTO POR CADA CLIENTE"),
                       QStringLiteral("TODAS LAS ZERORIVU EN UN SOLO DOCUMENTO")});
  f->addRow(QStringLiteral("Modo Salida ................."), cmbTipSal);
  ChkEnvMail = new QCheckBox(FrmMarco);
  ChkEnvMail->setObjectName(QStringLiteral("ChkEnvMail"));
  f->addRow(ChkEnvMail);
  v->addWidget(FrmMarco);

  FraCorreo = new QGroupBox(QStringLiteral("Mensaje de Correo"), this);
  FraCorreo->setObjectName(QStringLiteral("FraCorreo"));
  auto* fc = new QVBoxLayout(FraCorreo);
  TxtAsunMail = new QLineEdit(FraCorreo);
  TxtAsunMail->setObjectName(QStringLiteral("TxtAsunMail"));
  TxtConteMail = new QPlainTextEdit(FraCorreo);
  TxtConteMail->setObjectName(QStringLiteral("TxtConteMail"));
  fc->addWidget(new QLabel(QStringLiteral("Asunto"), FraCorreo));
  fc->addWidget(TxtAsunMail);
  fc->addWidget(TxtConteMail);
  v->addWidget(FraCorreo);
  Lblmensa = new QLabel(this);
  Lblmensa->setObjectName(QStringLiteral("Lblmensa"));
  v->addWidget(Lblmensa);

  logica.g.MuestraErrores = [this](const QString& caption, const QString& titulo, const QString& fichero,
                                   const QString& estado) {
    Frmerror e(false, this);
    e.setWindowTitle(caption);
    e.Label1()->setText(titulo);
    e.CargaFichero(fichero);
    e.Lblmensa()->setText(estado);
    e.exec();
  };
  logica.g.EligeCarpeta = [this](const QString& titulo) { return Mutilidades::EligeCarpeta(this, titulo, 64); };

  // Enter belongs to the fields (each has its own step), never to a default button.
  for (auto* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  for (QWidget* w : {static_cast<QWidget*>(cmbTipSal), static_cast<QWidget*>(TxtConteMail), static_cast<QWidget*>(ChkEnvMail)})
    w->installEventFilter(this);
  connect(cmbTipSal, &QComboBox::activated, this, [this](int i) {
    recoge();
    logica.EligeSalida(i);
    muestra();
  });
  connect(ChkEnvMail, &QCheckBox::clicked, this, [this] {
    recoge();
    logica.p.FraCorreoVisible = logica.p.ChkEnvMail || (logica.Facturas() && logica.EnvioMail);
    muestra();
    if (TxtAsunMail->isVisible()) TxtAsunMail->setFocus();
  });
  connect(CmdCarpeta, &QPushButton::clicked, this, [this] {
    const QString c = Mutilidades::EligeCarpeta(this, QStringLiteral("Carpeta Exportación ...."), 64);
    if (!c.isEmpty()) txtRutafic->setText(c);
    txtRutafic->setFocus();
  });
  connect(txtRutafic, &QLineEdit::returnPressed, this, [this] {
    recoge();
    logica.GrabaCarpeta();
    muestra();
  });
  connect(TxtAsunMail, &QLineEdit::textEdited, this, [this] {
    recoge();
    logica.GrabaAsunto();
  });
  connect(CmdGenerar, &QPushButton::clicked, this, &frmExportPDF::Generar);
  connect(CmdSalir, &QPushButton::clicked, this, [this] {
    logica.Sal();
    hide();
    reject();
  });
  connect(CmdConfigurar, &QPushButton::clicked, this, [this] {
    if (Ganchos().Configuracion) Ganchos().Configuracion(logica.EnvioMapi);
  });
  connect(CmdAyuda, &QPushButton::clicked, this, [] {
    if (Ganchos().Ayuda) Ganchos().Ayuda();
  });
  connect(CmdHistorico, &QPushButton::clicked, this, [this] { FrmRegistroCorreo::Abre(this); });
}

QString frmExportPDF::Muestra(const QString& origen, const QString& tabla, const QString& informe, const QString& orden,
                              bool envioMail, QWidget* parent) {
  frmExportPDF w(parent);
  w.logica.Origen = origen;
  w.logica.Tabla = tabla;
  w.logica.NomInforme = informe;
  w.logica.Orden = orden;
  w.logica.EnvioMail = envioMail;
  w.Carga();
  w.exec();
  return w.logica.Tag;
}

void frmExportPDF::Carga() {
  logica.Abre();
  muestra();
}

void frmExportPDF::muestra() {
  const auto& p = logica.p;
  setWindowTitle(p.Caption);
  txtRutafic->setText(p.txtRutafic);
  cmbTipSal->setCurrentIndex(p.cmbTipSal);
  ChkEnvMail->setText(p.ChkEnvMailCaption);
  ChkEnvMail->setChecked(p.ChkEnvMail);
  ChkEnvMail->setVisible(p.ChkEnvMailVisible);
  FraCorreo->setVisible(p.FraCorreoVisible);
  if (TxtAsunMail->text() != p.TxtAsunMail) TxtAsunMail->setText(p.TxtAsunMail);
  QString cuerpo = p.TxtConteMail;
  cuerpo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (TxtConteMail->toPlainText() != cuerpo) TxtConteMail->setPlainText(cuerpo);
  Lblmensa->setText(p.Lblmensa);
  adjustSize();
}

void frmExportPDF::recoge() {
  auto& p = logica.p;
  p.txtRutafic = txtRutafic->text();
  p.cmbTipSal = cmbTipSal->currentIndex();
  p.ChkEnvMail = ChkEnvMail->isChecked();
  p.TxtAsunMail = TxtAsunMail->text();
  p.TxtConteMail = TxtConteMail->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void frmExportPDF::Generar() {
  recoge();
  CmdGenerar->setEnabled(false);
  CmdSalir->setEnabled(false);
  const bool terminado = logica.Generar();
  CmdGenerar->setEnabled(true);
  CmdSalir->setEnabled(true);
  muestra();
  if (terminado) {
    hide();
    accept();
  }
}

bool frmExportPDF::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
    const bool entra = e->type() == QEvent::FocusIn;
    if (o == cmbTipSal && entra) Lblmensa->setText(QStringLiteral("Seleccione el tipo de documento de salida."));
    if (o == TxtConteMail) Lblmensa->setText(entra ? QStringLiteral("Contenido del mensaje") : QString());
  } else if (e->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (o == cmbTipSal && enter) {
      if (ChkEnvMail->isVisible()) ChkEnvMail->setFocus();
      else if (!logica.EnvioMail) Generar();
      else TxtAsunMail->setFocus();
      return true;
    }
    if (o == cmbTipSal && tecla == Qt::Key_Up) {
      txtRutafic->setFocus();
      return true;
    }
    if (o == ChkEnvMail && enter && !ChkEnvMail->isChecked()) {
      Generar();
      return true;
    }
    // Page Down anywhere, the body included, starts the run on release (the window's).
  } else if (e->type() == QEvent::KeyRelease && o == TxtConteMail &&
             static_cast<QKeyEvent*>(e)->key() == Qt::Key_Up) {
    TxtAsunMail->setFocus();
  }
  return QDialog::eventFilter(o, e);
}

void frmExportPDF::closeEvent(QCloseEvent* e) {
  if (result() != QDialog::Accepted) logica.Sal();
  QDialog::closeEvent(e);
}

void frmExportPDF::reject() {
  logica.Sal();
  QDialog::reject();
}

void frmExportPDF::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) return;  // handled on release
  QDialog::keyPressEvent(e);
}

void frmExportPDF::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    logica.Sal();
    hide();
    reject();
    return;
  }
  if (e->key() == Qt::Key_PageDown) return Generar();
  QDialog::keyReleaseEvent(e);
}
