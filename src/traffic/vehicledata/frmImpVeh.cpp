#include "traffic/vehicledata/frmImpVeh.h"

#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "invoicing/routines/RutComu.h"
#include "invoicing/tools/ModPdf.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "startup/Configuracion.h"
#include "traffic/vehicledata/ModVehiculos.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
QString seccion() { return "Emp" + QString::number(MMain::CodEmpresa); }
const QString kClave = QStringLiteral("ImpMatricula");
}  // namespace

QString frmImpVehLogica::RutaGuardada() {
  return Ficini::LeerValorIni(seccion(), kClave, Configuracion::ZerorivuIni);
}

bool frmImpVehLogica::ValidaFichero(const QString& ruta) {
  if (QFileInfo(ruta).isFile()) return true;
  seam::message(QString::fromUtf8("El fichero de importación no existe"), 64);
  return false;
}

QString frmImpVehLogica::Importa(const QString& ruta, QObject* campoTipo) {
  if (!ValidaFichero(ruta)) return {};
  RutComu::MuestraProgreso(true, QString::fromUtf8("Importando vehículos"), false);
  const QString plate = ModVehiculos::ImportaVehiculo(ruta, campoTipo);
  const int corte = std::max(ruta.lastIndexOf('\\'), ruta.lastIndexOf('/'));
  Ficini::GrabarValorIni(seccion(), kClave, ruta.left(corte + 1), Configuracion::ZerorivuIni);
  RutComu::MuestraProgreso(false, QString::fromUtf8("Importando vehículos"), true);
  return plate;
}

std::function<QString(const QString&, const QString&)>& frmImpVeh::DialogoAbrir() {
  static std::function<QString(const QString&, const QString&)> d;
  return d;
}

frmImpVeh::frmImpVeh(QWidget* parent) : QDialog(parent) {
  setObjectName("frmImpVeh");
  setWindowTitle(QString::fromUtf8("Importación de Matrículas"));
  resize(520, 150);
  auto* g = new QGridLayout(this);
  auto* frame = new QGroupBox(QString::fromUtf8("Importación"), this);
  frame->setObjectName("Frame1");
  auto* fg = new QGridLayout(frame);
  auto* l2 = new QLabel(QString::fromUtf8("Fichero Importación "), frame);
  l2->setObjectName("Label2");
  fg->addWidget(l2, 0, 0);
  txtRuta = new TnControl::txtLetras(frame);
  txtRuta->setObjectName("txtRuta");
  txtRuta->setTipotexto(0);
  txtRuta->setLupa(true);
  txtRuta->setToolTip(QStringLiteral("Seleccione el fichero con los datos a importar"));
  txtRuta->installEventFilter(this);
  fg->addWidget(txtRuta, 0, 1);
  g->addWidget(frame, 0, 0, 1, 3);
  txtBasu = new QLineEdit(this);
  txtBasu->setObjectName("txtBasu");
  txtBasu->hide();
  cmdImportar = new QPushButton(QStringLiteral("Importar"), this);
  cmdImportar->setObjectName("cmdImportar");
  cmdSalir = new QPushButton(QStringLiteral("&Salir"), this);
  cmdSalir->setObjectName("cmdSalir");
  g->addWidget(cmdImportar, 1, 1);
  g->addWidget(cmdSalir, 1, 2);
  connect(cmdImportar, &QPushButton::clicked, this, &frmImpVeh::Importar);
  connect(cmdSalir, &QPushButton::clicked, this, &frmImpVeh::Salir);
  connect(txtRuta, &TnControl::txtLetras::LupaClick, this, &frmImpVeh::EligeFichero);
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  txtRuta->setText(frmImpVehLogica::RutaGuardada());
}

void frmImpVeh::Importar() {
  if (!frmImpVehLogica::ValidaFichero(txtRuta->text())) {
    txtRuta->setFocus();
    return;
  }
  const QString plate = frmImpVehLogica::Importa(txtRuta->text(), txtBasu);
  if (plate.isEmpty()) return;
  Tag = plate;
  hide();
  accept();
}

void frmImpVeh::EligeFichero() {
  const QString inicial = txtRuta->text();
  const QString filtro = QStringLiteral("Ficheros Xml (*.xml)");
  const QString ruta = DialogoAbrir() ? DialogoAbrir()(inicial, filtro)
                                      : QFileDialog::getOpenFileName(this, QString(), inicial, filtro);
  txtRuta->setText(ruta);
}

void frmImpVeh::Salir() {
  Tag.clear();
  reject();
}

void frmImpVeh::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    Salir();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool frmImpVeh::eventFilter(QObject* o, QEvent* e) {
  if (o == txtRuta && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (frmImpVehLogica::ValidaFichero(txtRuta->text())) Importar();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

QString frmImpVeh::Pide() {
  frmImpVeh f;
  f.exec();
  return f.Tag;
}
