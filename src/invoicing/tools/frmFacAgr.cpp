// Grouped invoicing window: see frmFacAgr.h.

#include "invoicing/tools/frmFacAgr.h"

#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Comun05.h"
#include "ui/pickers/ElegirCodigos.h"
#include "ui/dialogs/TurnoEventos.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QPointer<frmFacAgr>& instancia() {
  static QPointer<frmFacAgr> f;
  return f;
}

bool numerico(const QString& t) {
  bool ok = false;
  t.trimmed().toLongLong(&ok);
  return ok;
}

}  // namespace

frmFacAgr::frmFacAgr(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmFacAgr"));
  setWindowTitle(QString::fromUtf8("Dudereación Agrupada"));
  auto* lv = new QVBoxLayout(this);
  auto* cab = new QLabel(QString::fromUtf8("<b>Dudereación de expedientes</b><br>Proceso de dudereación de expedientes"),
                         this);
  lv->addWidget(cab);
  const auto letras = [this](const char* nombre, const char* ayuda) {
    auto* t = new TnControl::txtLetras(this);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setToolTip(QString::fromUtf8(ayuda));
    t->setMaximumWidth(110);
    t->installEventFilter(this);
    return t;
  };
  Txtcli0 = letras("Txtcli0", "Cliente Inicial. [Enter] Elegir");
  Txtcli1 = letras("Txtcli1", "Cliente Final. [Enter] Elegir");
  Txtage0 = letras("Txtage0", "Agente Inicial. [Enter] Elegir");
  Txtage1 = letras("Txtage1", "Agente Final. [Enter] Elegir");
  Txtfac0 = letras("Txtfac0", "Expediente Inicial.");
  Txtfac1 = letras("Txtfac1", "Expediente Final.");
  TxtNfac = letras("TxtNfac", "Nº de Duderea en la que irá el primer grupo. [0] El que corresponda.");
  Txtfec = new TnControl::txtFec(this);
  Txtfec->setObjectName(QStringLiteral("Txtfec"));
  Txtfec->setMiformato(QStringLiteral("dd/mm/yyyy"));
  Txtfec->setToolTip(QString::fromUtf8("Fecha con la que se creará la duderea."));
  Txtfec->setMaximumWidth(110);
  auto* g = new QGridLayout;
  const std::pair<const char*, QWidget*> filas[] = {
      {"Cliente Inicial:", Txtcli0}, {"Cliente Final.:", Txtcli1}, {"Agente Inicial:", Txtage0},
      {"Agente Final.:", Txtage1},   {"Exped. Inicial:", Txtfac0}, {"Exped. Final:", Txtfac1},
      {"Fecha Duderea:", Txtfec},    {"Duderea Inicial:", TxtNfac}};
  int r = 0;
  for (const auto& [etiqueta, w] : filas) {
    g->addWidget(new QLabel(QString::fromUtf8(etiqueta), this), r / 2, (r % 2) * 2);
    g->addWidget(w, r / 2, (r % 2) * 2 + 1);
    ++r;
  }
  lv->addLayout(g);
  const auto casilla = [this](const char* nombre, const char* texto, const char* ayuda) {
    auto* c = new TnControl::TnCheck(this);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setText(QString::fromUtf8(texto));
    if (*ayuda) c->setToolTip(QString::fromUtf8(ayuda));
    c->installEventFilter(this);
    return c;
  };
  chkAgrCon = casilla("chkAgrCon", "Agrupar &Conceptos", "Agrupar los conceptos a la hora de duderear");
  Chklinea = casilla("Chklinea", "&Línea Expediente",
                     "Marcando la casilla, añade línea en duderea referente al expediente.");
  chkDatVeh = casilla("chkDatVeh", "Datos &Veh.", "Marcando la casilla, añade línea con datos del Vehículo.");
  chkBastidor = casilla("chkBastidor", "Llevar &Bastidor", "");
  chkTit = casilla("chkTit", "Llevar &Titular", "");
  chkTitSM = casilla("chkTitSM", "Titular en Gest sin &Matricula", "");
  optLinea0 = new QRadioButton(QStringLiteral("Llevar &Gest."), this);
  optLinea0->setObjectName(QStringLiteral("optLinea0"));
  optLinea0->setProperty("ayuda", QString::fromUtf8("Lleva la Gestión a la linea de la duderea."));
  optLinea1 = new QRadioButton(QStringLiteral("Llevar &Desc"), this);
  optLinea1->setObjectName(QStringLiteral("optLinea1"));
  optLinea1->setProperty("ayuda", QString::fromUtf8("Lleva la Descripción a la linea de la duderea."));
  for (QRadioButton* o : {optLinea0, optLinea1}) o->installEventFilter(this);
  auto* opc = new QGridLayout;
  opc->addWidget(chkAgrCon, 0, 0);
  opc->addWidget(Chklinea, 1, 0);
  opc->addWidget(optLinea0, 1, 1);
  opc->addWidget(optLinea1, 1, 2);
  opc->addWidget(chkDatVeh, 2, 0);
  opc->addWidget(chkBastidor, 2, 1);
  opc->addWidget(chkTit, 3, 0);
  opc->addWidget(chkTitSM, 3, 1, 1, 2);
  lv->addLayout(opc);
  PBar = new QProgressBar(this);
  PBar->setObjectName(QStringLiteral("PBar"));
  PBar->setRange(0, 100);
  lv->addWidget(PBar);
  auto* b = new QHBoxLayout;
  Cmdaceptar = new TnControl::TnBoton(this);
  Cmdaceptar->setObjectName(QStringLiteral("Cmdaceptar"));
  Cmdaceptar->setText(QStringLiteral("&Aceptar"));
  Cmdsalir = new TnControl::TnBoton(this);
  Cmdsalir->setObjectName(QStringLiteral("Cmdsalir"));
  Cmdsalir->setText(QStringLiteral("&Salir"));
  Cmdsalir->setToolTip(QStringLiteral("Salir de la pantalla"));
  for (auto* x : {Cmdaceptar, Cmdsalir}) {
    x->setAutoDefault(false);
    b->addWidget(x);
  }
  lv->addLayout(b);
  TnAyu = new QLabel(this);
  TnAyu->setObjectName(QStringLiteral("TnAyu"));
  lv->addWidget(TnAyu);

  connect(Chklinea, &QCheckBox::clicked, this, &frmFacAgr::habilitaLinea);
  connect(chkDatVeh, &QCheckBox::clicked, this, &frmFacAgr::habilitaLinea);
  connect(Cmdaceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
  connect(Cmdsalir, &QPushButton::clicked, this, &frmFacAgr::Salir);
  Comun05::PintaFormulario(this, "Z");
  Carga();
  Mutilidades::AlFondoAlDesactivar(this);
}

void frmFacAgr::Carga() {
  const FacAgr::Opciones o = FacAgr::LeeOpciones();
  Chklinea->setValue(o.Linea);
  chkDatVeh->setValue(o.DatVeh);
  (o.TPComen == 0 ? optLinea0 : optLinea1)->setChecked(true);
  chkTit->setValue(o.Titular);
  chkTitSM->setValue(o.TitularSM);
  chkAgrCon->setValue(o.AgrCon);
  chkBastidor->setValue(o.LLevarBastidor);
  habilitaLinea();
  ValoresIniciales();
  if (Txtcli0->isVisible()) Txtcli0->setFocus();
}

void frmFacAgr::ValoresIniciales() {
  PBar->hide();
  Txtcli0->setText(QStringLiteral("1"));
  Txtcli1->setText(QStringLiteral("999999"));
  Txtage0->setText(QStringLiteral("0"));
  Txtage1->setText(QStringLiteral("999999"));
  Txtfac0->setText(QStringLiteral("1"));
  Txtfac1->setText(QStringLiteral("999999999"));
  Txtfec->setValue(QDate::currentDate());
  TxtNfac->setText(QStringLiteral("0"));
}

void frmFacAgr::habilitaLinea() {
  const bool linea = Chklinea->isChecked();
  optLinea0->setEnabled(linea);
  optLinea1->setEnabled(linea);
  chkDatVeh->setEnabled(linea);
  if (!chkDatVeh->isChecked()) chkBastidor->setChecked(false);
  chkBastidor->setEnabled(chkDatVeh->isChecked());
}

FacAgr::Opciones frmFacAgr::Opciones() const {
  FacAgr::Opciones o;
  o.Linea = Chklinea->Value();
  o.DatVeh = chkDatVeh->Value();
  o.TPComen = optLinea0->isChecked() ? 0 : 1;
  o.Titular = chkTit->Value();
  o.TitularSM = chkTitSM->Value();
  o.AgrCon = chkAgrCon->Value();
  o.LLevarBastidor = chkBastidor->Value();
  return o;
}

FacAgr::Resultado frmFacAgr::Aceptar() {
  FacAgr::GrabaOpciones(Opciones());
  FacAgr::Rangos r;
  r.cli1 = Txtcli0->text().toLongLong();
  r.cli2 = Txtcli1->text().toLongLong();
  r.age1 = Txtage0->text().toLongLong();
  r.age2 = Txtage1->text().toLongLong();
  r.exp1 = Txtfac0->text().toLongLong();
  r.exp2 = Txtfac1->text().toLongLong();
  r.fecha = Txtfec->Value();
  r.nfac = TxtNfac->text().toInt();
  r.codHono = CodHono;
  r.codHono2 = CodHono2;
  PBar->setValue(0);
  PBar->show();
  ui::RepintaProgreso(this);
  const FacAgr::Resultado res = FacAgr::Ejecuta(r, chkAgrCon->isChecked());
  PBar->hide();
  switch (res.fin) {
    case FacAgr::Fin::Terminado:
    case FacAgr::Fin::SinDatos: Carga(); break;
    case FacAgr::Fin::NumeroNoValido: TxtNfac->setText(QStringLiteral("0")); break;
    case FacAgr::Fin::Error: break;
  }
  return res;
}

void frmFacAgr::Salir() {
  FacAgr::GrabaOpciones(Opciones());
  close();
}

bool frmFacAgr::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn && (o == optLinea0 || o == optLinea1))
    TnAyu->setText(o->property("ayuda").toString());
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
  const int k = static_cast<QKeyEvent*>(e)->key();
  if (k != Qt::Key_Return && k != Qt::Key_Enter) return QDialog::eventFilter(o, e);
  auto* t = qobject_cast<TnControl::txtLetras*>(o);
  if (t == Txtcli0 || t == Txtcli1 || t == Txtage0 || t == Txtage1) {
    if (!numerico(t->text())) {
      QString codigo = t->text();
      if (t == Txtcli0 || t == Txtcli1) ComunF::EligeCliente(codigo, t, false, QString(), QString(), false, QString());
      else ComunF::EligeColaborador(codigo, t, false, QString());
    }
    focusNextChild();
    return true;
  }
  if (t == Txtfac0 || t == Txtfac1 || t == TxtNfac) {
    if (!numerico(t->text()))
      seam::message(QString::fromUtf8(" Sólo se permiten datos numéricos en el Campo actual"), 16,
                    MMain::TituloAplicacion);
    else focusNextChild();
    return true;
  }
  if (o == Chklinea) {
    if (Chklinea->isChecked()) (optLinea0->isChecked() ? optLinea0 : optLinea1)->setFocus();
    else Cmdaceptar->setFocus();
    return true;
  }
  if (o == chkDatVeh) {
    focusNextChild();
    return true;
  }
  if (o == optLinea0 || o == optLinea1) {
    Cmdaceptar->setFocus();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

void frmFacAgr::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  QDialog::keyPressEvent(e);
}

frmFacAgr* frmFacAgr::Abre(std::int32_t codHono, std::int32_t codHono2) {
  QPointer<frmFacAgr>& f = instancia();
  if (!f) {
    f = new frmFacAgr(QApplication::activeWindow());
    f->setAttribute(Qt::WA_DeleteOnClose);
  }
  f->CodHono = codHono;
  f->CodHono2 = codHono2;
  Mutilidades::TraeAlFrente(f);
  return f;
}
