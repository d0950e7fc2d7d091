// "Nota de Entregas".
#include "invoicing/masters/FrmNotTran.h"

#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/masters/FrmNotTranLogica.h"
#include "invoicing/tools/ModPdf.h"
#include "output/MICrystal.h"
#include "seam/MessageSeam.h"
#include "ui/dialogs/AlFondo.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmNotTran::FrmNotTran(QWidget* parent) : QDialog(parent) {
  ModPdf::TeclaAyuda(this);
  setObjectName("FrmNotTran");
  setWindowTitle("Nota de Entregas");
  auto* v = new QVBoxLayout(this);
  auto* titulo = new QLabel("Nota de Transporte", this);
  v->addWidget(titulo);
  auto* marco = new QGroupBox(" Selección de Albaranes ", this);
  auto* g = new QGridLayout(marco);
  const char* ayudasAlb[] = {"Albarán Inicial", "Albarán Final."};
  const char* ayudasFec[] = {"Fecha Inicial", "Fecha Final"};
  for (int i = 0; i < 2; ++i) {
    txtAlb[i] = new QLineEdit(marco);
    txtAlb[i]->setObjectName(QString("txtAlb%1").arg(i));
    txtAlb[i]->setMaxLength(6);
    txtAlb[i]->setValidator(new QIntValidator(0, 999999, txtAlb[i]));
    txtAlb[i]->setToolTip(ayudasAlb[i]);
    Txtfec[i] = new QDateEdit(marco);
    Txtfec[i]->setObjectName(QString("Txtfec%1").arg(i));
    Txtfec[i]->setDisplayFormat("dd/MM/yyyy");
    Txtfec[i]->setToolTip(ayudasFec[i]);
    g->addWidget(new QLabel(ayudasAlb[i], marco), i, 0);
    g->addWidget(txtAlb[i], i, 1);
    g->addWidget(new QLabel(ayudasFec[i], marco), i, 2);
    g->addWidget(Txtfec[i], i, 3);
  }
  v->addWidget(marco);
  Lblmensa = new QLabel(this);
  Lblmensa->setObjectName("Lblmensa");
  v->addWidget(Lblmensa);
  auto* b = new QHBoxLayout;
  CmdAceptar = new QPushButton("&Pantalla", this);
  CmdAceptar->setObjectName("CmdAceptar");
  CmdAceptar->setToolTip("Comenzar el listado");
  cmdImprime = new QPushButton("&Impresora", this);
  cmdImprime->setObjectName("cmdImprime");
  cmdImprime->setToolTip("Comenzar el listado");
  Cmdsalir = new QPushButton("&Salir", this);
  Cmdsalir->setObjectName("Cmdsalir");
  Cmdsalir->setToolTip("Salir de la pantalla");
  b->addStretch();
  for (QPushButton* p : {CmdAceptar, cmdImprime, Cmdsalir}) b->addWidget(p);
  v->addLayout(b);
  connect(CmdAceptar, &QPushButton::clicked, this, [this] { ImprimeNotaTransporte(true); });
  connect(cmdImprime, &QPushButton::clicked, this, [this] { ImprimeNotaTransporte(false); });
  connect(Cmdsalir, &QPushButton::clicked, this, &QDialog::close);
  PreparaCampos();
  Mutilidades::AlFondoAlDesactivar(this);
}

void FrmNotTran::PreparaCampos() {
  const FrmNotTranLogica::Seleccion s = FrmNotTranLogica::PreparaCampos(QDate::currentDate(), MMain::Ejercicio.toInt());
  txtAlb[0]->setText(QString::number(s.alb1));
  txtAlb[1]->setText(QString::number(s.alb2));
  Txtfec[0]->setDate(s.fec1);
  Txtfec[1]->setDate(s.fec2);
  if (isVisible()) txtAlb[0]->setFocus();
}

bool FrmNotTran::ImprimeNotaTransporte(bool preliminar) {
  FrmNotTranLogica::Seleccion s;
  s.alb1 = txtAlb[0]->text().toInt();
  s.alb2 = txtAlb[1]->text().toInt();
  s.fec1 = Txtfec[0]->date();
  s.fec2 = Txtfec[1]->date();
  try {
    FrmNotTranLogica::ConstruyeLista(s);
    const auto formulas = FrmNotTranLogica::Formulas(FrmNotTranLogica::LeeDireccionEmpresa(), QDate::currentDate());
    MICrystal::NombresFormulas.reset();
    MICrystal::ValoresFormulas.reset();
    for (const auto& [n, valor] : formulas) {
      TorRCom::AnadeAVector(MICrystal::NombresFormulas, n);
      TorRCom::AnadeAVector(MICrystal::ValoresFormulas, valor);
    }
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 16);
    return false;
  }
  PreparaCampos();
  return MICrystal::ImprimeInforme(FrmNotTranLogica::TablaLista(), MMain::ConexionBDEmpresa(), "LisNotTrans.rpt",
                                   preliminar, this);
}
