// "Duplicado de Zerorivu.".
#include "invoicing/masters/frmDupFac.h"

#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "seam/MessageSeam.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

std::function<void(std::int32_t, const QString&, std::int32_t)>& frmDupFac::Duplicada() {
  static std::function<void(std::int32_t, const QString&, std::int32_t)> f;
  return f;
}

frmDupFac::frmDupFac(QWidget* parent) : QDialog(parent) {
  ModPdf::TeclaAyuda(this);
  setObjectName("frmDupFac");
  setWindowTitle("Duplicado de Zerorivu.");
  auto* v = new QVBoxLayout(this);
  auto* titulo = new QLabel("  Duplicado    de  Zerorivu", this);
  titulo->setObjectName("lblTit");
  v->addWidget(titulo);
  auto texto = [](QLineEdit*& c, QWidget* padre, const char* nombre, int largo) {
    c = new QLineEdit(padre);
    c->setObjectName(nombre);
    c->setMaxLength(largo);
  };
  auto* origen = new QGroupBox("Origen ", this);
  auto* fo = new QFormLayout(origen);
  texto(Txtser1, origen, "Txtser1", 2);
  texto(txtEjer, origen, "txtEjer", 9);
  texto(Txtcod1, origen, "Txtcod1", 9);
  fo->addRow("Serie .......................", Txtser1);
  fo->addRow("Ejercicio ..................", txtEjer);
  fo->addRow("Nº Duderea ..............", Txtcod1);
  auto* destino = new QGroupBox("Destino  ", this);
  auto* fd = new QFormLayout(destino);
  texto(Txtser2, destino, "Txtser2", 2);
  texto(TSerCrea, destino, "TSerCrea", 9);
  TSerCrea->setReadOnly(true);
  texto(txtCod2, destino, "txtCod2", 9);
  txtFecFac = new QDateEdit(destino);
  txtFecFac->setObjectName("txtFecFac");
  txtFecFac->setDisplayFormat("dd/MM/yyyy");
  txtFecFac->setToolTip("Teclee la Fecha de la Duderea.");
  chkFecCon = new QCheckBox("Mantener fecha en conceptos", destino);
  chkFecCon->setObjectName("chkFecCon");
  fd->addRow("Serie .......................", Txtser2);
  fd->addRow("Duderea a crear  ......", TSerCrea);
  fd->addRow("Nº Duderea ..............", txtCod2);
  fd->addRow("Fecha Fact. .............", txtFecFac);
  fd->addRow(chkFecCon);
  auto* grupos = new QHBoxLayout;
  grupos->addWidget(origen);
  grupos->addWidget(destino);
  v->addLayout(grupos);
  for (QLineEdit* c : {txtEjer, Txtcod1, txtCod2}) c->setValidator(new QIntValidator(0, 999999999, c));
  auto* b = new QHBoxLayout;
  Cmdaceptar = new QPushButton("&Aceptar", this);
  Cmdaceptar->setObjectName("Cmdaceptar");
  Cmdaceptar->setToolTip("Generar las zerorivu ");
  Cmdsalir = new QPushButton("&Salir", this);
  Cmdsalir->setObjectName("Cmdsalir");
  Cmdsalir->setToolTip("Cancelar la operación actual");
  b->addStretch();
  b->addWidget(Cmdaceptar);
  b->addWidget(Cmdsalir);
  v->addLayout(b);

  connect(Cmdaceptar, &QPushButton::clicked, this, &frmDupFac::Aceptar);
  connect(Cmdsalir, &QPushButton::clicked, this, &QDialog::reject);
  connect(txtEjer, &QLineEdit::returnPressed, this, [this] {
    txtEjer->setText(frmDupFacLogica::FormateaEjercicio(txtEjer->text()));
    focusNextChild();
  });
  connect(Txtser2, &QLineEdit::textChanged, this, [this] {
    l_.Txtser2 = Txtser2->text();
    TSerCrea->setText(QString::number(l_.SerieACrear()));
  });
  const std::pair<QLineEdit*, int> enter[] = {{Txtser1, 1}, {Txtcod1, 2}, {Txtser2, 3}, {txtCod2, 4}};
  for (const auto& [c, n] : enter)
    connect(c, &QLineEdit::returnPressed, this, [this, n = n] {
      if (Valida(n, false)) focusNextChild();
    });
  IniciaCampos();
}

void frmDupFac::Abre(QWidget* parent) {
  frmDupFac f(parent);
  f.exec();
}

void frmDupFac::aLogica() {
  l_.Txtser1 = Txtser1->text();
  l_.txtEjer = txtEjer->text();
  l_.Txtcod1 = Txtcod1->text();
  l_.Txtser2 = Txtser2->text();
  l_.txtCod2 = txtCod2->text();
  l_.txtFecFac = txtFecFac->date();
  l_.chkFecCon = chkFecCon->isChecked();
}

void frmDupFac::deLogica() {
  const QSignalBlocker bloqueo(Txtser2);
  Txtser1->setText(l_.Txtser1);
  txtEjer->setText(l_.txtEjer);
  Txtcod1->setText(l_.Txtcod1);
  Txtser2->setText(l_.Txtser2);
  txtCod2->setText(l_.txtCod2);
  chkFecCon->setChecked(l_.chkFecCon);
}

void frmDupFac::IniciaCampos() {
  l_.IniciaCampos();
  deLogica();
  TSerCrea->clear();
  txtFecFac->setDate(QDate::currentDate());
}

bool frmDupFac::Valida(int campo, bool todo) {
  aLogica();
  const int falla = l_.ValidaDuplicado(campo, todo);
  deLogica();
  QWidget* campos[] = {nullptr, Txtser1, Txtcod1, Txtser2, txtCod2, txtFecFac};
  if (falla > 0) campos[falla]->setFocus();
  return falla == 0;
}

void frmDupFac::Aceptar() {
  if (!Valida(0, true)) return;
  if (seam::message(" ¿ Está Seguro de duplicar la duderea seleccionada ?", 4 + 32 + 256) != seam::Yes) {
    IniciaCampos();
    return;
  }
  aLogica();
  try {
    if (!l_.Duplica()) return;
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 16);  // nothing was written
    return;
  }
  seam::message(" Proceso terminado.", 64);
  if (Duplicada()) Duplicada()(l_.txtCod2.toInt(), l_.Txtser2.trimmed(), MMain::Ejercicio.toInt());
  accept();
}
