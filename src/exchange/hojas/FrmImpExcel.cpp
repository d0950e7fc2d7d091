#include "exchange/hojas/FrmImpExcel.h"

#include "paths/Paths.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace exchange::hojas {

namespace {
QString u(const char* t) { return QString::fromUtf8(t); }

QCheckBox* casilla(const QString& nombre, const QString& texto) {
  auto* c = new QCheckBox(texto);
  c->setObjectName(nombre);
  c->setChecked(true);
  return c;
}
}  // namespace

FrmImpExcel::FrmImpExcel(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmImpExcel"));
  setWindowTitle(u("Importación de datos"));
  setModal(true);
  auto* v = new QVBoxLayout(this);

  auto* barra = new QHBoxLayout;
  cmdTraspasar = new QPushButton(u("Traspasar"));
  cmdTraspasar->setObjectName(QStringLiteral("cmdTraspasar"));
  cmdSalir = new QPushButton(u("Salir"));
  cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
  barra->addWidget(cmdTraspasar);
  barra->addWidget(cmdSalir);
  barra->addStretch();
  v->addLayout(barra);

  auto* titulo = new QLabel(u("Importación de datos desde hoja excel de Tornal"));
  QFont f = titulo->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.3);
  titulo->setFont(f);
  v->addWidget(titulo);

  auto* frmCampos = new QGroupBox(u("Datos importación"));
  frmCampos->setObjectName(QStringLiteral("frmCampos"));
  auto* g = new QGridLayout(frmCampos);
  g->addWidget(new QLabel(u("Fichero de hoja excel")), 0, 0);
  auto* ruta = new QHBoxLayout;
  txtEmp = new QLineEdit(logica_.txtEmp);
  txtEmp->setObjectName(QStringLiteral("txtEmp"));
  cmdEmp = new QPushButton(QStringLiteral("..."));
  cmdEmp->setObjectName(QStringLiteral("cmdEmp"));
  cmdEmp->setFixedWidth(28);
  ruta->addWidget(txtEmp);
  ruta->addWidget(cmdEmp);
  g->addLayout(ruta, 0, 1);
  LblDescarga = new QLabel(QStringLiteral("<a href=\"#\">") + u("Descargar Fichero") + QStringLiteral("</a>"));
  LblDescarga->setObjectName(QStringLiteral("LblDescarga"));
  g->addWidget(LblDescarga, 0, 2);
  ChkCli = casilla(QStringLiteral("ChkCli"), u("Importar clientes"));
  ChkCodCli = casilla(QStringLiteral("ChkCodCli"), u("Mantener el código de cliente de la excel"));
  ChkManCli = casilla(QStringLiteral("ChkManCli"), u("Mantener los datos del cliente de dudereación"));
  ChkConceptos = casilla(QStringLiteral("ChkConceptos"), u("Importar conceptos"));
  ChkManConceptos = casilla(QStringLiteral("ChkManConceptos"), u("Mantener los conceptos "));
  ChkConceAsig = casilla(QStringLiteral("ChkConceAsig"), u("Importar conceptos asignados"));
  ChkManConAsig = casilla(QStringLiteral("ChkManConAsig"), u("Mantener los datos de los conceptos de dudereación"));
  const std::pair<QCheckBox*, const char*> filas[] = {
      {ChkCli, nullptr},
      {ChkCodCli, "( X -> Asignar como código de cliente el de la hoja excel)"},
      {ChkManCli, "( X -> En caso de que el cliente ya exista, no se actualizan los datos que figuran en la hoja excel)"},
      {ChkConceptos, nullptr},
      {ChkManConceptos,
       "( X -> En caso de que el concepto ya exista, no se actualizan los datos que figuran en la hoja excel)"},
      {ChkConceAsig, nullptr},
      {ChkManConAsig, nullptr}};
  int fila = 1;
  for (const auto& [c, ayuda] : filas) {
    g->addWidget(c, fila, 0, 1, ayuda ? 1 : 3);
    if (ayuda) g->addWidget(new QLabel(u(ayuda)), fila, 1, 1, 2);
    ++fila;
  }
  v->addWidget(frmCampos);
  Lblmensa = new QLabel(u("Traspasando cliente . . . . . . "));
  Lblmensa->setObjectName(QStringLiteral("Lblmensa"));
  Lblmensa->setVisible(false);
  v->addWidget(Lblmensa);

  logica_.Progreso = [this](const QString& t) {
    Lblmensa->setText(t);
    Lblmensa->setVisible(!t.isEmpty());
    Lblmensa->repaint();
  };
  connect(cmdTraspasar, &QPushButton::clicked, this, &FrmImpExcel::Traspasar);
  connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdEmp, &QPushButton::clicked, this, &FrmImpExcel::EligeFichero);
  connect(LblDescarga, &QLabel::linkActivated, this, [this] { logica_.Descarga(); });
}

void FrmImpExcel::recoge() {
  logica_.txtEmp = txtEmp->text();
  ModImpExcel::Opciones& o = logica_.opciones;
  o.clientes = ChkCli->isChecked();
  o.codigoHoja = ChkCodCli->isChecked();
  o.mantenerClientes = ChkManCli->isChecked();
  o.conceptos = ChkConceptos->isChecked();
  o.mantenerConceptos = ChkManConceptos->isChecked();
  o.cargos = ChkConceAsig->isChecked();
  o.mantenerCargos = ChkManConAsig->isChecked();
}

void FrmImpExcel::Traspasar() {
  recoge();
  logica_.ImportaDatos();
}

void FrmImpExcel::EligeFichero() {
  const QString f = QFileDialog::getOpenFileName(this, u("Fichero de hoja excel"), paths::local(QStringLiteral("C:\\")),
                                                 u("Fichero de datos de excel (*.xls *.xlsx);;*"));
  // A cancelled dialog leaves the path as it was.
  if (!f.isEmpty()) txtEmp->setText(f);
  txtEmp->setFocus();
}

void FrmImpExcel::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyReleaseEvent(e);
}

}  // namespace exchange::hojas
