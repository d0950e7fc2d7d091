#include "traffic/vehicledata/frmImpTasas.h"

#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "paths/Paths.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

std::function<QString(const QString&, const QString&)>& frmImpTasas::DialogoAbrir() {
  static std::function<QString(const QString&, const QString&)> d;
  return d;
}

frmImpTasas::frmImpTasas(QWidget* parent) : QDialog(parent) {
  logica_ = std::make_unique<frmImpTasasLogica>(MMain::ConexionBDEmpresa());
  setObjectName("frmImpTasas");
  setWindowTitle(QString::fromUtf8("Importar Tasas Tráfico"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  resize(324, 137);
  auto* g = new QGridLayout(this);
  auto* l1 = new QLabel(QString::fromUtf8("Desde esta opción se importan las tasas electrónicas de tráfico."), this);
  l1->setObjectName("Label1");
  l1->setWordWrap(true);
  l1->setStyleSheet("background: rgb(255,255,192); color: rgb(0,0,192); font: bold 8.25pt 'Verdana';");
  l1->setProperty("letraPropia", true);  // its design size, whatever the window's font
  g->addWidget(l1, 0, 0, 1, 3);
  auto* l2 = new QLabel(QStringLiteral("Origen del Fichero de Tasas"), this);
  l2->setObjectName("Label2");
  g->addWidget(l2, 1, 0, 1, 3);
  txtBase1 = new TnControl::txtLetras(this);
  txtBase1->setObjectName("txtBase1");
  txtBase1->setTipotexto(0);
  txtBase1->installEventFilter(this);
  g->addWidget(txtBase1, 2, 0, 1, 2);
  CmdBase1 = new QPushButton(QStringLiteral("..."), this);
  CmdBase1->setObjectName("CmdBase1");
  g->addWidget(CmdBase1, 2, 2);
  Prg = new QProgressBar(this);
  Prg->setObjectName("Prg");
  Prg->hide();
  g->addWidget(Prg, 3, 0, 1, 3);
  Cmdactu = new QPushButton(QStringLiteral("&Importar"), this);
  Cmdactu->setObjectName("Cmdactu");
  Cmdsalir = new QPushButton(QStringLiteral("&Salir"), this);
  Cmdsalir->setObjectName("Cmdsalir");
  g->addWidget(Cmdactu, 4, 1);
  g->addWidget(Cmdsalir, 4, 2);
  connect(CmdBase1, &QPushButton::clicked, this, &frmImpTasas::Examinar);
  connect(Cmdactu, &QPushButton::clicked, this, &frmImpTasas::Importar);
  connect(Cmdsalir, &QPushButton::clicked, this, &QDialog::accept);
  Comun05::PintaFormulario(this, QStringLiteral("G"));
}

frmImpTasas::~frmImpTasas() = default;

void frmImpTasas::Examinar() {
  if (!txtBase1->text().isEmpty()) return;
  const QString inicial = paths::local(QStringLiteral("C:\\"));
  const QString filtro = QStringLiteral("Ficheros txt (*.txt);;Ficheros Xml (*.xml)");
  const QString ruta = DialogoAbrir() ? DialogoAbrir()(inicial, filtro)
                                      : QFileDialog::getOpenFileName(this, QString(), inicial, filtro);
  txtBase1->setText(ruta);
}

void frmImpTasas::Importar() {
  const QString ruta = txtBase1->text();
  const bool texto = ruta.right(3).toUpper() == "TXT";
  if (texto) {
    txtBase1->setEnabled(false);
    Cmdactu->setEnabled(false);
    Cmdsalir->setEnabled(false);
    Prg->setRange(0, 0);
    Prg->show();
  }
  logica_->ImportaFichero(ruta);
  if (texto) {
    Prg->hide();
    txtBase1->setEnabled(true);
    Cmdactu->setEnabled(true);
    Cmdsalir->setEnabled(true);
  }
}

void frmImpTasas::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  QDialog::keyPressEvent(e);
}

bool frmImpTasas::eventFilter(QObject* o, QEvent* e) {
  if (o == txtBase1 && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (txtBase1->text().isEmpty()) Examinar();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmImpTasas::Abre() {
  frmImpTasas f;
  f.exec();
}
