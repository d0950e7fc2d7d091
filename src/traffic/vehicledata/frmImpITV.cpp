#include "traffic/vehicledata/frmImpITV.h"

#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/Formularios.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/TurnoEventos.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>

std::function<QString(const QString&, const QString&)>& frmImpITV::DialogoAbrir() {
  static std::function<QString(const QString&, const QString&)> d;
  return d;
}

frmImpITV::frmImpITV(QWidget* parent) : QDialog(parent) {
  logica_ = std::make_unique<frmImpITVLogica>(MMain::ConexionPrincipal());
  setObjectName("frmImpITV");
  setWindowTitle(QStringLiteral("Importación de Codigos de I.T.V."));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  resize(520, 300);
  auto* v = new QVBoxLayout(this);
  picInf = new QLabel(QString::fromUtf8("Está Opción actualiza los datos del fichero de códigos de I.T.V.") +
                          QString(22, ' ') + QString::fromUtf8("Puede recoger una copia actualizada de nuestra página."),
                      this);
  picInf->setObjectName("picInf");
  picInf->setWordWrap(true);
  picInf->setMinimumHeight(48);
  v->addWidget(picInf);
  pctTras = new QFrame(this);
  pctTras->setObjectName("pctTras");
  pctTras->setFrameShape(QFrame::StyledPanel);
  pctTras->setMinimumHeight(48);
  auto* vt = new QVBoxLayout(pctTras);
  Label1 = new QLabel(QStringLiteral("TRASPASANDO"), pctTras);
  Label1->setObjectName("Label1_3");
  Label1->setStyleSheet("font: bold;");
  lblMensa = new QLabel(pctTras);
  lblMensa->setObjectName("lblMensa");
  vt->addWidget(Label1);
  vt->addWidget(lblMensa);
  pctTras->hide();
  v->addWidget(pctTras);
  auto* g = new QGridLayout;
  txtBase1 = new TnControl::txtLetras(this);
  txtBase1->setObjectName("txtBase1");
  txtBase1->setTipotexto(0);
  txtBase1->installEventFilter(this);
  g->addWidget(txtBase1, 0, 0, 1, 3);
  CmdBase1 = ui::formularios::Boton(this, "CmdBase1", QStringLiteral("Buscar B. D. Origen"), 0);
  Cmdactu = ui::formularios::Boton(this, "Cmdactu", QStringLiteral("&Actualizar"), 0);
  Cmdsalir = ui::formularios::Boton(this, "Cmdsalir", QStringLiteral("&Salir"), 0);
  g->addWidget(CmdBase1, 1, 0);
  g->addWidget(Cmdactu, 1, 1);
  g->addWidget(Cmdsalir, 1, 2);
  v->addLayout(g);
  FrmNet = new QGroupBox(QString::fromUtf8("Opción Online"), this);
  FrmNet->setObjectName("FrmNet");
  auto* gn = new QGridLayout(FrmNet);
  CmdNet = ui::formularios::Boton(FrmNet, "CmdNet", QStringLiteral("Descargar y actualizar"), 0);
  LblDescarga = new QLabel(QStringLiteral("Descargando: "), FrmNet);
  LblDescarga->setObjectName("LblDescarga");
  LblDescarga->hide();
  Label3 = new QLabel(QString::fromUtf8("Esta opción descargar e importa los código de la red, debe estar conectado "
                                        "a internet."),
                      FrmNet);
  Label3->setObjectName("Label3");
  Label3->setWordWrap(true);
  gn->addWidget(CmdNet, 0, 0);
  gn->addWidget(LblDescarga, 0, 1);
  gn->addWidget(Label3, 1, 0, 1, 2);
  v->addWidget(FrmNet);
  TnDescargar = new TnDescarga(this);
  TnDescargar->setObjectName("TnDescargar");

  logica_->Titulo = [this](const QString& t) {
    traspasando(true);
    lblMensa->clear();
    Label1->setText(t);
  };
  logica_->Progreso = [this](const QString& linea) { lblMensa->setText(linea); };
  logica_->Bombea = [this] { ui::Pausa(this); };
  connect(CmdBase1, &QPushButton::clicked, this, &frmImpITV::Examinar);
  connect(Cmdactu, &QPushButton::clicked, this, &frmImpITV::Actualizar);
  connect(Cmdsalir, &QPushButton::clicked, this, &QDialog::reject);
  connect(CmdNet, &QPushButton::clicked, this, &frmImpITV::Descargar);
  connect(TnDescargar, &TnDescarga::Progress, this, [this](const TnDescarga::Lectura& x, float) { progreso(x); });
  connect(TnDescargar, &TnDescarga::Finished, this, &frmImpITV::terminada);
  ModPdf::TeclaAyuda(this);
  Comun05::PintaFormulario(this, QStringLiteral("G"));
}

frmImpITV::~frmImpITV() = default;

QString frmImpITV::TextoDescarga(qint64 bytes) {
  QString n = QString::number(qRound64(double(bytes) / 1024.0));
  for (int i = n.size() - 3; i > 0; i -= 3) n.insert(i, '.');
  return "Descargando: " + n + " KB";
}

void frmImpITV::traspasando(bool si) {
  picInf->setVisible(!si);
  pctTras->setVisible(si);
  Cmdactu->setEnabled(!si);
  CmdBase1->setEnabled(!si);
  Cmdsalir->setEnabled(!si);
}

void frmImpITV::Examinar() {
  if (!txtBase1->text().isEmpty() || logica_->enCurso()) return;
  const QString inicial = paths::local(QStringLiteral("C:\\"));
  const QString filtro = QStringLiteral("*.txt");
  const QString ruta = DialogoAbrir() ? DialogoAbrir()(inicial, filtro)
                                      : QFileDialog::getOpenFileName(this, QString(), inicial, filtro);
  txtBase1->setText(ruta);
}

void frmImpITV::Actualizar() {
  if (logica_->enCurso()) return;
  CmdNet->setEnabled(false);
  logica_->ImportaCodigos(txtBase1->text());
  traspasando(false);
  CmdNet->setEnabled(true);
  // A download that ended meanwhile takes its turn now.
  if (pendiente_) {
    const TnDescarga::Lectura x = *pendiente_;
    pendiente_.reset();
    terminada(x);
  }
}

void frmImpITV::Descargar() {
  CmdNet->setEnabled(false);
  LblDescarga->setText(QStringLiteral("Descargando: "));
  LblDescarga->show();
  TnDescargar->Download(codigositv::Direccion());
}

void frmImpITV::progreso(const TnDescarga::Lectura& x) { LblDescarga->setText(TextoDescarga(x.BytesRead)); }

void frmImpITV::terminada(const TnDescarga::Lectura& x) {
  if (logica_->enCurso()) {
    pendiente_ = x;
    return;
  }
  LblDescarga->hide();
  if (x.StatusCode == TnDescarga::kDescargaDemasiadoGrande) {
    // Stopped at the budget: nothing of it is unpacked or imported.
    seam::message(QString::fromUtf8("El fichero descargado %1 es demasiado grande para leerlo (%2 MB)")
                      .arg(QFileInfo(QUrl(x.Name).path()).fileName())
                      .arg(TnDescargar->Maximo() / (1024 * 1024)),
                  0);
    CmdNet->setEnabled(true);
    return;
  }
  if (x.StatusCode != TnDescarga::kDescargaTerminada) {
    seam::message(QStringLiteral("Fallo al descargar"), 0);
    return;
  }
  QTemporaryDir carpeta;
  QString ruta;
  try {
    if (!carpeta.isValid()) throw db::Error(75, QStringLiteral("No se puede crear la carpeta temporal"));
    ruta = codigositv::ExtraeCodigos(x.Value, carpeta.path());
  } catch (const db::Error& e) {
    // A refused archive stops the run here: nothing of it is imported.
    ModMsgBox::MuestraMensaje("Error " + QString::number(e.number()) + " (" + db::UserText(e) + ") GrabarFichero ", 0);
    CmdNet->setEnabled(true);
    return;
  }
  // The archive without the code file: the import says the file is missing.
  txtBase1->setText(ruta.isEmpty() ? QDir(carpeta.path()).filePath(QStringLiteral("codigositv.txt")) : ruta);
  Actualizar();
  txtBase1->clear();
}

void frmImpITV::closeEvent(QCloseEvent* e) {
  if (logica_->enCurso()) {
    e->ignore();
    return;
  }
  TnDescargar->CancelarDescargas();
  QDialog::closeEvent(e);
}

void frmImpITV::reject() {
  if (logica_->enCurso()) return;
  TnDescargar->CancelarDescargas();
  QDialog::reject();
}

bool frmImpITV::eventFilter(QObject* o, QEvent* e) {
  if (o == txtBase1 && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (txtBase1->text().isEmpty()) Examinar();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmImpITV::Abre() {
  frmImpITV f;
  f.exec();
}
