#include "exchange/workbooks/frmImportaAlb.h"

#include "foundation/Estado.h"
#include "paths/Paths.h"
#include "ui/dialogs/TurnoEventos.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace exchange::workbooks {

namespace {
QString u(const char* t) { return QString::fromUtf8(t); }

QLineEdit* conBoton(QFormLayout* f, const QString& etiqueta, const QString& nombre, QPushButton*& boton,
                    const QString& ayuda) {
  auto* fila = new QHBoxLayout;
  auto* t = new QLineEdit;
  t->setObjectName(nombre);
  t->setToolTip(ayuda);
  boton = new QPushButton(QStringLiteral("..."));
  boton->setObjectName(QStringLiteral("cmd") + nombre.mid(3));
  boton->setFixedWidth(28);
  fila->addWidget(t);
  fila->addWidget(boton);
  f->addRow(etiqueta, fila);
  return t;
}

QDateEdit* fecha(const QString& nombre) {
  auto* d = new QDateEdit;
  d->setObjectName(nombre);
  d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  d->setCalendarPopup(true);
  d->setToolTip(u("Teclee la Fecha del Albarán."));
  return d;
}
}  // namespace

frmImportaAlb::frmImportaAlb(const QString& tipo, QWidget* parent) : QDialog(parent), logica_(tipo) {
  setObjectName(QStringLiteral("frmImportaAlb"));
  setWindowTitle(u("Importación de Albaranes"));
  auto* v = new QVBoxLayout(this);
  LblTitulo = new QLabel(u("Importación de Albaranes"));
  LblTitulo->setObjectName(QStringLiteral("LblTitulo"));
  QFont f = LblTitulo->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.3);
  LblTitulo->setFont(f);
  v->addWidget(LblTitulo);

  picConf = new QFrame;
  picConf->setObjectName(QStringLiteral("picConf"));
  auto* fc = new QFormLayout(picConf);
  txtRuta = conBoton(fc, u("Carpeta de ficheros de importación:"), QStringLiteral("txtRuta"), cmdRuta,
                     u("Seleccione la carpeta de los ficheros a importar"));
  txtTiempo = new QSpinBox;
  txtTiempo->setObjectName(QStringLiteral("txtTiempo"));
  txtTiempo->setRange(0, 30);
  txtTiempo->setToolTip(u("Tiempo en minutos para hacer una nueva importación"));
  fc->addRow(u("Tiempo Chequeo ..."), txtTiempo);
  chkActivar = new QCheckBox(u("Activar la importación automática de albaranes ......."));
  chkActivar->setObjectName(QStringLiteral("chkActivar"));
  chkActivar->setToolTip(u("Marque para activar la importación automática."));
  fc->addRow(chkActivar);
  txtFecImp = fecha(QStringLiteral("txtFecImp"));
  fc->addRow(u("Fecha de Albarán ..."), txtFecImp);
  v->addWidget(picConf);

  picImpor = new QFrame;
  picImpor->setObjectName(QStringLiteral("picImpor"));
  auto* fi = new QFormLayout(picImpor);
  txtRFic = conBoton(fi, u("Fichero Importación:"), QStringLiteral("txtRFic"), cmdRFic,
                     u("Seleccione el fichero a importar"));
  txtFecAlb = fecha(QStringLiteral("txtFecAlb"));
  fi->addRow(u("Fecha Albarán.."), txtFecAlb);
  txtNomHoja = new QLineEdit;
  txtNomHoja->setObjectName(QStringLiteral("txtNomHoja"));
  txtNomHoja->setToolTip(u("Nombre de la hoja a importar. En blanco última hoja"));
  fi->addRow(u("Nombre Hoja.."), txtNomHoja);
  v->addWidget(picImpor);

  Lblmensa = new QLabel(u("Traspasando . . . . . . . . . . . . . . . . . ."));
  Lblmensa->setObjectName(QStringLiteral("Lblmensa"));
  Lblmensa->hide();
  v->addWidget(Lblmensa);
  TnAyu = new QLabel;
  TnAyu->setObjectName(QStringLiteral("TnAyu"));
  v->addWidget(TnAyu);

  auto* botones = new QHBoxLayout;
  cmdGuardar = new QPushButton(u("&Guardar"));
  cmdGuardar->setObjectName(QStringLiteral("cmdGuardar"));
  cmdImportar = new QPushButton(u("Importar"));
  cmdImportar->setObjectName(QStringLiteral("cmdImportar"));
  cmdImportar->setToolTip(u("Importar Albaranes"));
  cmdSalir = new QPushButton(u("&Salir"));
  cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
  botones->addStretch();
  botones->addWidget(cmdGuardar);
  botones->addWidget(cmdImportar);
  botones->addWidget(cmdSalir);
  v->addLayout(botones);

  const bool conf = tipo == QLatin1String("C");
  picConf->setVisible(conf);
  cmdGuardar->setVisible(conf);
  picImpor->setVisible(!conf);
  cmdImportar->setVisible(!conf);
  if (MMain::ImportaAlbaranesLemar) txtNomHoja->clear();
  logica_.Etiqueta = [this](const QString& t) {
    Lblmensa->setText(t);
    Lblmensa->setVisible(!t.isEmpty());
    ui::Pausa();
  };

  logica_.Carga();
  desdeLogica();
  for (QWidget* w : findChildren<QWidget*>())
    if (!w->toolTip().isEmpty()) w->installEventFilter(this);

  connect(cmdGuardar, &QPushButton::clicked, this, &frmImportaAlb::Guardar);
  connect(cmdImportar, &QPushButton::clicked, this, &frmImportaAlb::Importar);
  connect(cmdSalir, &QPushButton::clicked, this, &frmImportaAlb::Salir);
  connect(cmdRuta, &QPushButton::clicked, this, [this] {
    const QString d = QFileDialog::getExistingDirectory(this, u("Carpeta de ficheros de importación:"),
                                                        paths::local(txtRuta->text()));
    if (!d.isEmpty()) txtRuta->setText(d);
    txtRuta->setFocus();
  });
  connect(cmdRFic, &QPushButton::clicked, this, [this] {
    const QString d = QFileDialog::getOpenFileName(this, u("Fichero Importación:"), paths::local(txtRuta->text()),
                                                   u("Ficheros Xlsx (*.xlsx);;Todos los archivos (*.*)"));
    txtRFic->setText(d);
  });
}

void frmImportaAlb::aLogica() {
  logica_.txtRuta = txtRuta->text();
  logica_.txtRFic = txtRFic->text();
  logica_.txtNomHoja = txtNomHoja->text();
  logica_.txtTiempo = txtTiempo->value();
  logica_.chkActivar = chkActivar->isChecked();
  logica_.txtFecImp = txtFecImp->date();
  logica_.txtFecAlb = txtFecAlb->date();
}

void frmImportaAlb::desdeLogica() {
  txtRuta->setText(logica_.txtRuta);
  txtRFic->setText(logica_.txtRFic);
  txtNomHoja->setText(logica_.txtNomHoja);
  txtTiempo->setValue(logica_.txtTiempo);
  chkActivar->setChecked(logica_.chkActivar);
  txtFecImp->setDate(logica_.txtFecImp);
  txtFecAlb->setDate(logica_.txtFecAlb);
}

void frmImportaAlb::enfoca() {
  if (QWidget* w = findChild<QWidget*>(logica_.Foco)) w->setFocus();
}

void frmImportaAlb::Guardar() {
  aLogica();
  const bool ok = logica_.Guarda();
  desdeLogica();
  if (ok) accept();
  else enfoca();
}

void frmImportaAlb::Importar() {
  aLogica();
  if (logica_.Importa()) accept();
  else enfoca();
}

void frmImportaAlb::Salir() { reject(); }

void frmImportaAlb::reject() {
  logica_.Sale();
  QDialog::reject();
}

bool frmImportaAlb::eventFilter(QObject* o, QEvent* e) {
  // The help line shows the help of the field in focus.
  if (e->type() == QEvent::FocusIn)
    if (auto* w = qobject_cast<QWidget*>(o)) TnAyu->setText(w->toolTip());
  return QDialog::eventFilter(o, e);
}

}  // namespace exchange::workbooks
