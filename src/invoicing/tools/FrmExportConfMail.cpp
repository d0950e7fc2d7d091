// The settings of the PDF export and mail sending of invoices: see FrmExportConfMail.h.

#include "invoicing/tools/FrmExportConfMail.h"

#include "invoicing/tools/ModPdf.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "secretos/Secretos.h"
#include "startup/Configuracion.h"
#include "startup/ModEncrP.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/Formularios.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmExportConfMail::FrmExportConfMail(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmExportConfMail"));
  setWindowTitle(QStringLiteral("Configuración"));
  auto* v = new QVBoxLayout(this);
  tool = new TnTool(this);
  tool->setObjectName(QStringLiteral("TnTool1"));
  tool->HabiManual(false, false, false, false, false, false, false, false, false, false, true, true);
  v->addWidget(tool);

  auto* exporta = new QGroupBox(QStringLiteral("Exportación PDF"), this);
  auto* ve = new QVBoxLayout(exporta);
  auto* opciones = new QGroupBox(QStringLiteral("Opciones"), exporta);
  auto* vo = new QVBoxLayout(opciones);
  auto caja = [&](const char* nombre, const QString& texto, const QString& ayuda) {
    auto* c = new QCheckBox(texto, opciones);
    c->setObjectName(QString::fromLatin1(nombre));
    if (!ayuda.isEmpty()) c->setToolTip(ayuda);
    vo->addWidget(c);
    return c;
  };
  chkAcuse = caja("chkAcuse", QStringLiteral("Notificar Acuse de Recibo"),
                  QStringLiteral("Solicitar notificación de entrega del mensaje"));
  chkPass = caja("chkPass", QStringLiteral("Proteger documentos adjuntos con contraseña"), {});
  auto* filaPass = new QHBoxLayout;
  auto* lblPass = new QLabel(QStringLiteral("Contraseña"), opciones);
  TxtPass = new QLineEdit(opciones);
  TxtPass->setObjectName(QStringLiteral("TxtPass"));
  TxtPass->setEchoMode(QLineEdit::Password);
  TxtPass->setMaxLength(30);
  TxtPass->setToolTip(QStringLiteral("Contraseña con la que se protegerán los ficheros adjuntos"));
  filaPass->addWidget(lblPass);
  filaPass->addWidget(TxtPass);
  vo->addLayout(filaPass);
  chkIncCif = caja("chkIncCif", QStringLiteral("Incluir en nombre documento Ejercicio y C.I.F Cliente"), {});
  chkGenNoMail = caja("chkGenNoMail", QStringLiteral("Excluir clientes sin dirección de correo"),
                      QStringLiteral("Excluir del proceso de exportación clientes que no tengan asociada una "
                                     "dirección de correo electrónico"));
  ve->addWidget(opciones);
  auto* filaRuta = new QHBoxLayout;
  filaRuta->addWidget(new QLabel(QStringLiteral("Plantilla de correo "), exporta));
  txtRutaPlantilla = new QLineEdit(exporta);
  txtRutaPlantilla->setObjectName(QStringLiteral("txtRutaPlantilla"));
  txtRutaPlantilla->setToolTip(QStringLiteral("Directorio donde se ubica la plantilla de correo"));
  filaRuta->addWidget(txtRutaPlantilla, 1);
  auto* buscar = new QPushButton(QStringLiteral("..."), exporta);
  buscar->setObjectName(QStringLiteral("CmdBuscar"));
  buscar->setAutoDefault(false);
  filaRuta->addWidget(buscar);
  ve->addLayout(filaRuta);
  auto* filaCa = new QHBoxLayout;
  filaCa->addWidget(new QLabel(QStringLiteral("Certificados CA adicionales "), exporta));
  txtArchivosCA = new QLineEdit(exporta);
  txtArchivosCA->setObjectName(QStringLiteral("txtArchivosCA"));
  txtArchivosCA->setToolTip(QStringLiteral(
      "Ficheros de certificados (PEM) de autoridades en las que confiar además de las del sistema, separados por \";\""));
  filaCa->addWidget(txtArchivosCA, 1);
  ve->addLayout(filaCa);
  v->addWidget(exporta);
  v->addStretch();

  connect(chkPass, &QCheckBox::toggled, this, [this](bool si) {
    if (!si) TxtPass->clear();
    TxtPass->setEnabled(si);
  });
  connect(buscar, &QPushButton::clicked, this, [this] { buscaPlantilla(); });
  connect(tool, &TnTool::BotGra, this, [this] { Graba(); });
  connect(tool, &TnTool::BotSal, this, &QDialog::reject);
  chkGenNoMail->installEventFilter(this);
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  resize(520, 360);
}

void FrmExportConfMail::Carga() {
  const auto o = ExportaDuderea::Lee(MMain::CodEmpresa, Outlook);
  chkAcuse->setChecked(o.Acuse);
  chkPass->setChecked(o.Proteccion);
  TxtPass->setText(o.Proteccion ? o.Password : QString());
  TxtPass->setEnabled(o.Proteccion);
  chkIncCif->setChecked(o.IncluirCIF);
  chkGenNoMail->setChecked(o.GenNoMail);
  txtRutaPlantilla->setText(o.RutaPlantilla);
  txtRutaPlantilla->setEnabled(!Outlook);
  txtArchivosCA->setText(o.ArchivosCA);
  txtArchivosCA->setEnabled(!Outlook);
  cargado_ = true;
}

ExportaDuderea::Opciones FrmExportConfMail::Opciones() const {
  ExportaDuderea::Opciones o;
  o.Acuse = chkAcuse->isChecked();
  o.Proteccion = chkPass->isChecked();
  o.Password = TxtPass->text();
  o.IncluirCIF = chkIncCif->isChecked();
  o.GenNoMail = chkGenNoMail->isChecked();
  o.RutaPlantilla = txtRutaPlantilla->text();
  o.ArchivosCA = txtArchivosCA->text();
  return o;
}

bool FrmExportConfMail::Graba() { return ExportaDuderea::Graba(Opciones(), MMain::CodEmpresa); }

void FrmExportConfMail::buscaPlantilla() {
  const QString f = QFileDialog::getOpenFileName(this, {}, paths::local(QStringLiteral("C:\\")),
                                                 QStringLiteral("Ficheros html (*.html);;Ficheros htm (*.htm)"));
  txtRutaPlantilla->setText(f);
  txtRutaPlantilla->setFocus();
}

void FrmExportConfMail::showEvent(QShowEvent* e) {
  if (!cargado_) Carga();
  QDialog::showEvent(e);
}

void FrmExportConfMail::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_PageDown) {
    Graba();
    return;
  }
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  QDialog::keyPressEvent(e);
}

bool FrmExportConfMail::eventFilter(QObject* o, QEvent* e) {
  if (o == chkGenNoMail && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      Graba();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void FrmExportConfMail::Muestra(bool outlook, QWidget* parent) {
  FrmExportConfMail f(parent);
  f.Outlook = outlook;
  f.Carga();
  f.exec();
}
