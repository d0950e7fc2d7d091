#include "traffic/vehicledata/frmPideRuta.h"

#include "paths/Paths.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

std::function<QString(const QString&, const QString&)>& frmPideRuta::DialogoAbrir() {
  static std::function<QString(const QString&, const QString&)> d;
  return d;
}

frmPideRuta::frmPideRuta(QWidget* parent) : QDialog(parent) {
  setObjectName("frmPideRuta");
  setWindowTitle(QStringLiteral("Busque la ruta del fichero."));
  resize(550, 28);
  setStyleSheet("QDialog { background: rgb(122,150,223); }");
  auto* h = new QHBoxLayout(this);
  Lbltit = new QLabel(this);
  Lbltit->setObjectName("Lbltit");
  Lbltit->setStyleSheet("color: white; font: bold 9.75pt 'Verdana';");
  h->addWidget(Lbltit);
  txtRuta = new TnControl::txtLetras(this);
  txtRuta->setObjectName("txtRuta");
  txtRuta->setTipotexto(0);
  txtRuta->setLupa(true);
  txtRuta->installEventFilter(this);
  h->addWidget(txtRuta, 1);
  Cmdaceptar = new QPushButton(QString::fromUtf8("✔"), this);
  Cmdaceptar->setObjectName("Cmdaceptar");
  Cmdsal = new QPushButton(QString::fromUtf8("✖"), this);
  Cmdsal->setObjectName("Cmdsal");
  Cmdaceptar->setAutoDefault(false);
  Cmdsal->setAutoDefault(false);
  h->addWidget(Cmdaceptar);
  h->addWidget(Cmdsal);
  connect(Cmdaceptar, &QPushButton::clicked, this, &frmPideRuta::Acepta);
  connect(Cmdsal, &QPushButton::clicked, this, &frmPideRuta::Sal);
  connect(txtRuta, &TnControl::txtLetras::LupaClick, this, &frmPideRuta::Examinar);
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
}

void frmPideRuta::Carga() {
  Lbltit->setText(RotuloRuta.isEmpty() ? QStringLiteral("Ruta del fichero .............") : RotuloRuta);
  if (ClaseFichero == "M" && !cargado_) setWindowTitle(windowTitle() + "    Municipios ");
  cargado_ = true;
}

void frmPideRuta::showEvent(QShowEvent* e) {
  Carga();
  QDialog::showEvent(e);
}

void frmPideRuta::Acepta() {
  Tag = txtRuta->text();
  hide();
  accept();
}

void frmPideRuta::Sal() {
  Tag = QStringLiteral("ESC");
  hide();
  QDialog::reject();
}

void frmPideRuta::reject() { Sal(); }

void frmPideRuta::Examinar() {
  const QString inicial = paths::local(QStringLiteral("C:\\"));
  const QString filtro = QStringLiteral("*.txt");
  txtRuta->setText(DialogoAbrir() ? DialogoAbrir()(inicial, filtro)
                                  : QFileDialog::getOpenFileName(this, QString(), inicial, filtro));
  txtRuta->setFocus();
}

bool frmPideRuta::eventFilter(QObject* o, QEvent* e) {
  if (o == txtRuta && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (txtRuta->text().isEmpty()) Examinar();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

QString frmPideRuta::Pide(const QString& clase, const QString& rotulo) {
  frmPideRuta f;
  f.ClaseFichero = clase;
  f.RotuloRuta = rotulo;
  f.exec();
  return f.Tag;
}
