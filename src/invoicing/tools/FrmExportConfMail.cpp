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

namespace ExportaDuderea {

namespace {

QString lee(const QString& clave) { return Ficini::LeerValorIni(Seccion, clave, Configuracion::ZerorivuIni); }
bool graba(const QString& clave, const QString& valor) {
  return Ficini::GrabarValorIni(Seccion, clave, valor, Configuracion::ZerorivuIni);
}
QString sn(bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); }
QString clavePlantilla(int empresa) { return QString::number(empresa) + QStringLiteral("RutaPlantilla"); }

}  // namespace

QString Password() {
  const QString antigua = lee(QStringLiteral("Password"));
  if (!antigua.isEmpty()) {
    // Left scrambled by an older version: into the store, then out of the file.
    const QString clara = ModEncrP::Desencripta(antigua);
    if (secretos::Actual().Graba(ClaveSecreto, clara)) graba(QStringLiteral("Password"), QString());
    return clara;
  }
  return secretos::Actual().Lee(ClaveSecreto).value_or(QString());
}

QString RutaPlantilla(int empresa) {
  const QString propia = lee(clavePlantilla(empresa));
  return propia.isEmpty() ? lee(QStringLiteral("RutaPlantilla")) : propia;
}

Opciones Lee(int empresa, bool outlook) {
  Opciones o;
  o.Acuse = lee(QStringLiteral("Acuse")) != QLatin1String("N");
  o.Proteccion = lee(QStringLiteral("Proteccion")) == QLatin1String("S");
  if (o.Proteccion) o.Password = Password();
  o.IncluirCIF = lee(QStringLiteral("IncluirCIF")) != QLatin1String("N");
  o.GenNoMail = lee(QStringLiteral("GenNoMail")) != QLatin1String("N");
  if (!outlook) o.RutaPlantilla = RutaPlantilla(empresa);
  return o;
}

bool Graba(const Opciones& o, int empresa) {
  if (o.Proteccion && o.Password.isEmpty()) {
    ModMsgBox::MuestraMensaje(QStringLiteral("Debe especificar una contraseña"), 64, MMain::TituloAplicacion);
    return false;
  }
  // The password first: a store that refuses it leaves the settings as they were.
  QString error;
  if (!secretos::Actual().Graba(ClaveSecreto, o.Proteccion ? o.Password : QString(), &error)) {
    ModMsgBox::MuestraMensaje(
        QStringLiteral("No se ha podido guardar la contraseña en el almacén de claves del sistema: ") + error, 16,
        MMain::TituloAplicacion);
    return false;
  }
  const bool escrito = graba(QStringLiteral("Acuse"), sn(o.Acuse)) &&
                       graba(QStringLiteral("Proteccion"), sn(o.Proteccion)) &&
                       graba(QStringLiteral("Password"), QString()) &&
                       graba(QStringLiteral("GenNoMail"), sn(o.GenNoMail)) &&
                       graba(QStringLiteral("IncluirCIF"), sn(o.IncluirCIF)) &&
                       graba(clavePlantilla(empresa), o.RutaPlantilla);
  if (!escrito) {
    ModMsgBox::MuestraMensaje(
        QStringLiteral("No se ha podido grabar la configuración en ") + paths::local(Configuracion::ZerorivuIni), 16,
        MMain::TituloAplicacion);
    return false;
  }
  ModMsgBox::MuestraMensaje(QStringLiteral("Configuración grabada correctamente."), 64, MMain::TituloAplicacion);
  return true;
}

}  // namespace ExportaDuderea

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
  resize(520, 330);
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
