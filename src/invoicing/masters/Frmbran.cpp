// "Borrado entre Rangos".
#include "invoicing/masters/Frmbran.h"

#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/masters/FrmbranLogica.h"
#include "invoicing/masters/Series.h"
#include "invoicing/tools/ModPdf.h"
#include "seam/MessageSeam.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmbranVentana::FrmbranVentana(const QString& tabla, const QString& tipo, QWidget* parent)
    : QDialog(parent), Tabla(tabla), Tipo(tipo) {
  ModPdf::TeclaAyuda(this);
  setObjectName("Frmbran");
  setWindowTitle(Frmbran::Titulo(Tabla, MMain::Ejercicio));
  auto* v = new QVBoxLayout(this);
  Label1[4] = new QLabel("Borrado de Registros", this);
  v->addWidget(Label1[4]);
  auto* marco = new QGroupBox(" Rangos de Borrado ", this);
  auto* g = new QGridLayout(marco);
  const char* textos[] = {"Duderea Inicial ...", "Duderea Final ....", "Fecha Final ........", "Fecha Inicial ......",
                          nullptr, "Serie Inicial .............", "Serie Final ..............."};
  for (int i : {0, 1, 2, 3, 5, 6}) Label1[i] = new QLabel(textos[i], marco);
  auto numero = [&](QLineEdit*& c, const char* nombre) {
    c = new QLineEdit(marco);
    c->setObjectName(nombre);
    c->setMaxLength(11);
    c->setValidator(new QIntValidator(0, 999999999, c));
  };
  auto fecha = [&](QDateEdit*& c, const char* nombre) {
    c = new QDateEdit(marco);
    c->setObjectName(nombre);
    c->setDisplayFormat("dd/MM/yy");
  };
  auto serie = [&](QLineEdit*& c, const char* nombre) {
    c = new QLineEdit(marco);
    c->setObjectName(nombre);
    c->setMaxLength(2);
  };
  numero(Txtcod1, "Txtcod1");
  numero(txtCod2, "txtCod2");
  fecha(Txtfec1, "Txtfec1");
  fecha(Txtfec2, "Txtfec2");
  serie(Txtser1, "Txtser1");
  serie(Txtser2, "Txtser2");
  g->addWidget(Label1[0], 0, 0);
  g->addWidget(Txtcod1, 0, 1);
  g->addWidget(Label1[1], 0, 2);
  g->addWidget(txtCod2, 0, 3);
  g->addWidget(Label1[3], 1, 0);
  g->addWidget(Txtfec1, 1, 1);
  g->addWidget(Label1[2], 1, 2);
  g->addWidget(Txtfec2, 1, 3);
  g->addWidget(Label1[5], 2, 0);
  g->addWidget(Txtser1, 2, 1);
  g->addWidget(Label1[6], 2, 2);
  g->addWidget(Txtser2, 2, 3);
  v->addWidget(marco);
  auto* b = new QHBoxLayout;
  Cmdaceptar = new QPushButton("&Borrar", this);
  Cmdaceptar->setObjectName("Cmdaceptar");
  Cmdsalir = new QPushButton("&Salir", this);
  Cmdsalir->setObjectName("Cmdsalir");
  b->addStretch();
  b->addWidget(Cmdaceptar);
  b->addWidget(Cmdsalir);
  v->addLayout(b);

  const bool facturas = Tabla.compare("CabFac", Qt::CaseInsensitive) == 0;
  Txtser1->setEnabled(facturas);
  Txtser2->setEnabled(facturas);
  Label1[0]->setText(Frmbran::EtiquetaInicial(Tipo));
  Label1[1]->setText(Frmbran::EtiquetaFinal(Tipo));
  connect(Cmdaceptar, &QPushButton::clicked, this, &FrmbranVentana::Borrar);
  connect(Cmdsalir, &QPushButton::clicked, this, &QDialog::reject);
  connect(Txtser1, &QLineEdit::returnPressed, this, [this] {
    if (ValidaSerie(1)) focusNextChild();
  });
  connect(Txtser2, &QLineEdit::returnPressed, this, [this] {
    if (ValidaSerie(2)) focusNextChild();
  });
  IniciaCampos();
}

void FrmbranVentana::Abre(const QString& tabla, const QString& tipo, QWidget* parent) {
  FrmbranVentana f(tabla, tipo, parent);
  f.exec();
}

void FrmbranVentana::IniciaCampos() {
  const Frmbran::Rango r = Frmbran::RangoInicial(QDate::currentDate(), MMain::Ejercicio.toInt());
  Txtcod1->setText("1");
  txtCod2->setText("999999");
  Txtser1->setText(r.ser1);
  Txtser2->setText(r.ser2);
  Txtfec1->setDate(r.fec1);
  Txtfec2->setDate(r.fec2);
  if (Txtcod1->isEnabled()) Txtcod1->setFocus();
}

bool FrmbranVentana::ValidaSerie(int cual) {
  QLineEdit* campo = cual == 1 ? Txtser1 : Txtser2;
  if (campo->isEnabled() && campo->text().trimmed().isEmpty())
    campo->setText(Series::EligeSerie()(QString(), MMain::Ejercicio.toInt(), false));
  if (campo->text().trimmed().isEmpty()) {
    Txtser1->setText(cual == 1 ? "00" : Txtser1->text());
    Txtser2->setText(cual == 2 ? "ZZ" : Txtser2->text());
    campo->setFocus();
    return false;
  }
  return true;
}

void FrmbranVentana::Borrar() {
  if (seam::message(" ¿ Está Seguro de Borrar el Rango Especificado ?", 4 + 32 + 256) != seam::Yes) {
    IniciaCampos();
    return;
  }
  Frmbran::Rango r;
  r.Tabla = Tabla;
  r.Tipo = Tipo;
  r.cod1 = Txtcod1->text().toLongLong();
  r.cod2 = txtCod2->text().toLongLong();
  r.fec1 = Txtfec1->date();
  r.fec2 = Txtfec2->date();
  r.ser1 = Txtser1->text();
  r.ser2 = Txtser2->text();
  try {
    Frmbran::BorraRango(r);
  } catch (const db::Error& e) {
    // Nothing was deleted: the window stays open with the range typed.
    seam::message(db::UserText(e), 16);
    return;
  }
  seam::message(" Los registros seleccionados se han borrado correctamente.", 64);
  accept();
}
