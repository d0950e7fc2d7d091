#include "traffic/vehicledata/frmImpor.h"

#include "foundation/Estado.h"
#include "paths/Paths.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/TurnoEventos.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

std::function<QString(const QString&, const QString&)>& frmImpor::DialogoAbrir() {
  static std::function<QString(const QString&, const QString&)> d;
  return d;
}

frmImpor::frmImpor(QWidget* parent, std::unique_ptr<FuenteCatalogo> fuente)
    : QDialog(parent), fuente_(fuente ? std::move(fuente) : FuenteAccess()) {
  logica_ = std::make_unique<frmImporLogica>(MMain::ConexionPrincipal(), *fuente_);
  setObjectName("frmImpor");
  setWindowTitle(QString::fromUtf8("Importación de datos"));
  resize(620, 420);
  auto* g = new QGridLayout(this);
  auto* l2 = new QLabel(QStringLiteral("Origen de los Datos"), this);
  l2->setObjectName("Label2");
  g->addWidget(l2, 0, 0, 1, 3);
  txtBase1 = new TnControl::txtLetras(this);
  txtBase1->setObjectName("txtBase1");
  txtBase1->setTipotexto(0);
  txtBase1->installEventFilter(this);
  g->addWidget(txtBase1, 1, 0, 1, 2);
  CmdBase1 = new QPushButton(QStringLiteral("B.D.0. ...."), this);
  CmdBase1->setObjectName("CmdBase1");
  CmdBase1->setToolTip(QStringLiteral("Buscar B. D. Origen"));
  g->addWidget(CmdBase1, 1, 2);
  auto* l10 = new QLabel(QString::fromUtf8("Está Opción actualiza los datos del fichero de vehiculos de la empresa "
                                           "actual.") +
                             QString(22, ' ') + QString::fromUtf8("Puede recoger una copia actualizada de nuestra página."),
                         this);
  l10->setObjectName("Label1_0");
  l10->setWordWrap(true);
  g->addWidget(l10, 2, 0, 1, 3);
  auto* l11 = new QLabel(QString::fromUtf8("Consulte la página web de su distribuidor."), this);
  l11->setObjectName("Label1_1");
  g->addWidget(l11, 3, 0, 1, 3);
  lstProceso = new QListWidget(this);
  lstProceso->setObjectName("lstProceso");
  lstProceso->hide();
  g->addWidget(lstProceso, 4, 0, 1, 3);
  Cmdactu = new QPushButton(QStringLiteral("&Actualizar"), this);
  Cmdactu->setObjectName("Cmdactu");
  Cmdsalir = new QPushButton(QStringLiteral("&Salir"), this);
  Cmdsalir->setObjectName("Cmdsalir");
  g->addWidget(Cmdactu, 5, 1);
  g->addWidget(Cmdsalir, 5, 2);
  g->setRowStretch(4, 1);

  logica_->Progreso = [this](const QString& linea) {
    if (!lstProceso->isVisible()) {
      lstProceso->clear();
      lstProceso->show();
    }
    if (lstProceso->count() > 9) delete lstProceso->takeItem(0);
    lstProceso->addItem(linea);
  };
  logica_->Bombea = [] { ui::TurnoEventos(); };
  connect(CmdBase1, &QPushButton::clicked, this, &frmImpor::Examinar);
  connect(Cmdactu, &QPushButton::clicked, this, &frmImpor::Actualizar);
  connect(Cmdsalir, &QPushButton::clicked, this, &frmImpor::Salir);
  Comun05::PintaFormulario(this, QStringLiteral("G"));
}

frmImpor::~frmImpor() = default;

void frmImpor::Examinar() {
  if (!txtBase1->text().isEmpty() || logica_->enCurso()) return;
  const QString inicial = paths::local(QStringLiteral("C:\\"));
  const QString filtro = QStringLiteral("*.Mdb (*.Mdb *.mdb)");
  const QString ruta = DialogoAbrir() ? DialogoAbrir()(inicial, filtro)
                                      : QFileDialog::getOpenFileName(this, QString(), inicial, filtro);
  txtBase1->setText(ruta);
}

void frmImpor::Actualizar() {
  if (logica_->enCurso()) return;
  if (txtBase1->text().isEmpty()) {
    Examinar();
    return;
  }
  Cmdactu->setEnabled(false);
  Cmdsalir->setEnabled(false);
  logica_->Actualiza(txtBase1->text().trimmed());
  lstProceso->hide();
  Cmdactu->setEnabled(true);
  Cmdsalir->setEnabled(true);
}

void frmImpor::Salir() {
  if (!logica_->enCurso()) accept();
}

void frmImpor::closeEvent(QCloseEvent* e) {
  if (logica_->enCurso()) {
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

void frmImpor::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  if (e->key() == Qt::Key_Escape && logica_->enCurso()) return;
  QDialog::keyPressEvent(e);
}

bool frmImpor::eventFilter(QObject* o, QEvent* e) {
  if (o == txtBase1 && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (txtBase1->text().isEmpty()) Examinar();
      else Actualizar();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmImpor::Abre() {
  frmImpor f;
  f.exec();
}
