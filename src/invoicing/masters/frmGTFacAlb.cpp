// "Duderear".
#include "invoicing/masters/frmGTFacAlb.h"

#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

frmGTFacAlb::Seleccion& frmGTFacAlb::SeleccionAlbaranes() {
  static Seleccion s = [](const QString&, int, int, const QDate&, const QDate&, int, int) {
    seam::message("La selección de albaranes no está disponible todavía.", 64);
    return false;
  };
  return s;
}

std::function<void()>& frmGTFacAlb::ActCabeceraAlb() {
  static std::function<void()> f;
  return f;
}

frmGTFacAlb::frmGTFacAlb(const QString& tipo, bool duderea, QWidget* parent) : QDialog(parent) {
  ModPdf::TeclaAyuda(this);
  l_.Tipo = tipo;
  l_.Duderea = duderea;
  setObjectName("frmGTFacAlb");
  setWindowTitle("Duderear");
  auto* v = new QVBoxLayout(this);
  lblTit = new QLabel(this);
  lblTit->setObjectName("lblTit");
  QFont grande = lblTit->font();
  grande.setPointSize(grande.pointSize() + 4);
  grande.setBold(true);
  lblTit->setFont(grande);
  v->addWidget(lblTit);
  auto* g = new QGridLayout;
  int fila = 0;
  auto par = [&](QWidget* a, QWidget* b, const QString& ea, const QString& eb) {
    g->addWidget(new QLabel(ea, this), fila, 0);
    g->addWidget(a, fila, 1);
    if (b) {
      g->addWidget(new QLabel(eb, this), fila, 2);
      g->addWidget(b, fila, 3);
    }
    ++fila;
  };
  auto texto = [this](const char* nombre, int largo, const QString& ayuda) {
    auto* c = new QLineEdit(this);
    c->setObjectName(nombre);
    c->setMaxLength(largo);
    c->setToolTip(ayuda);
    return c;
  };
  auto fecha = [this](const char* nombre) {
    auto* c = new TnControl::txtFec(this);
    c->setObjectName(nombre);
    return c;
  };
  const auto r = l_.Rotulos();
  txtAlb[0] = texto("txtAlb0", 6, r.ayudaAlbI);
  txtAlb[1] = texto("txtAlb1", 6, r.ayudaAlbF);
  Txtcli[0] = texto("Txtcli0", 6, "Cliente inicial");
  Txtcli[1] = texto("Txtcli1", 6, "Cliente Final");
  txtFecAlb[0] = fecha("txtFecAlb0");
  txtFecAlb[1] = fecha("txtFecAlb1");
  txtFecFac = fecha("txtFecFac");
  txtFecFac->setToolTip("Teclee la Fecha de la Duderea");
  txtSerI = texto("txtSerI", 2, "Serie Inicial de zerorivu a generar. [ Enter ] -> Elegir.");
  txtSerF = texto("txtSerF", 2, "Serie Final de zerorivu a generar. [ Enter ] -> Elegir");
  TxtNfac = texto("TxtNfac", 6, r.ayudaNumero);
  TxtNfac->setValidator(new QIntValidator(0, 999999, TxtNfac));
  Txtser = texto("Txtser", 2, "Serie de la duderea [Enter] -> Elegir");
  txtAgrCon = texto("txtAgrCon", 1, "Duderear Conceptos Agrupados (S/N)");
  txtAgrCon->setValidator(new QRegularExpressionValidator(QRegularExpression("[sSnN]?"), txtAgrCon));
  chkImpFac = new QCheckBox("Imprimir Duderea..", this);
  chkImpFac->setObjectName("chkImpFac");
  chkImpFac->setToolTip("Imprimir Zerorivu Generadas");
  par(Txtcli[0], Txtcli[1], "Cliente Inicial..", "Cliente Final....");
  par(txtAlb[0], txtAlb[1], r.etiquetaAlbI, r.etiquetaAlbF);
  par(txtFecAlb[0], txtFecAlb[1], "Fecha Inicial.....", "Fecha Final.......");
  par(txtSerI, txtSerF, "Serie Inicial..........", "Serie Final.............");
  par(txtFecFac, nullptr, r.etiquetaFecha, {});
  par(TxtNfac, Txtser, r.etiquetaNumero, "Serie ....................");
  par(txtAgrCon, chkImpFac, "Conceptos Agrupados......", {});
  v->addLayout(g);
  Lblmensa = new QLabel(this);
  Lblmensa->setObjectName("Lblmensa");
  v->addWidget(Lblmensa);
  auto* b = new QHBoxLayout;
  cmdSeleccionar = new QPushButton("S&eleccionar", this);
  cmdSeleccionar->setObjectName("cmdSeleccionar");
  cmdGenerar = new QPushButton("&Generar", this);
  cmdGenerar->setObjectName("cmdGenerar");
  cmdCancelar = new QPushButton("&Salir", this);
  cmdCancelar->setObjectName("cmdCancelar");
  b->addStretch();
  for (QPushButton* p : {cmdSeleccionar, cmdGenerar, cmdCancelar}) b->addWidget(p);
  v->addLayout(b);
  lblTit->setText(r.titulo);
  if (r.ocultaFactura) {
    for (QWidget* w : {static_cast<QWidget*>(txtAgrCon), static_cast<QWidget*>(Txtser),
                       static_cast<QWidget*>(chkImpFac)}) {
      w->hide();
    }
    for (int i = 0; i < g->count(); ++i)
      if (auto* lab = qobject_cast<QLabel*>(g->itemAt(i)->widget()))
        if (lab->text().startsWith("Conceptos") || lab->text().startsWith("Serie ....")) lab->hide();
  }

  l_.Inicia(QDate::currentDate());
  deLogica();
  connect(Txtcli[0], &QLineEdit::textChanged, this, [this] { TxtNfac->setEnabled(Txtcli[0]->text() == Txtcli[1]->text()); });
  connect(Txtcli[1], &QLineEdit::textChanged, this, [this] { TxtNfac->setEnabled(Txtcli[0]->text() == Txtcli[1]->text()); });
  connect(TxtNfac, &QLineEdit::textChanged, this, [this] {
    const bool hay = TxtNfac->text().toInt() != 0;
    Txtser->setEnabled(hay);
    if (!hay) Txtser->clear();
  });
  TxtNfac->setEnabled(false);
  Txtser->setEnabled(false);
  const std::pair<QLineEdit*, int> enter[] = {{Txtcli[0], 1}, {Txtcli[1], 5}, {txtAlb[0], 2}, {txtAlb[1], 2},
                                              {txtSerI, 6},   {txtSerF, 7}};
  for (const auto& [c, n] : enter)
    connect(c, &QLineEdit::returnPressed, this, [this, n = n] {
      if (Valida(n, false)) focusNextChild();
    });
  connect(Txtser, &QLineEdit::returnPressed, this, [this] {
    if (Valida(4, true)) focusNextChild();
  });
  connect(cmdSeleccionar, &QPushButton::clicked, this, &frmGTFacAlb::Seleccionar);
  connect(cmdGenerar, &QPushButton::clicked, this, &frmGTFacAlb::Generar);
  connect(cmdCancelar, &QPushButton::clicked, this, &frmGTFacAlb::DesmarcaYCierra);
}

void frmGTFacAlb::Abre(const QString& tipo, bool duderea, QWidget* parent) {
  frmGTFacAlb f(tipo, duderea, parent);
  f.exec();
}

void frmGTFacAlb::aLogica() {
  for (int i = 0; i < 2; ++i) {
    l_.txtAlb[i] = txtAlb[i]->text();
    l_.Txtcli[i] = Txtcli[i]->text();
    l_.txtFecAlb[i] = txtFecAlb[i]->Value();
  }
  l_.txtFecFac = txtFecFac->Value();
  l_.txtSerI = txtSerI->text();
  l_.txtSerF = txtSerF->text();
  l_.TxtNfac = TxtNfac->text().toInt();
  l_.Txtser = Txtser->text();
  l_.txtAgrCon = txtAgrCon->text();
  l_.chkImpFac = chkImpFac->isChecked();
}

void frmGTFacAlb::deLogica() {
  for (int i = 0; i < 2; ++i) {
    txtAlb[i]->setText(l_.txtAlb[i]);
    Txtcli[i]->setText(l_.Txtcli[i]);
    txtFecAlb[i]->setValue(l_.txtFecAlb[i]);
  }
  txtFecFac->setValue(l_.txtFecFac);
  txtSerI->setText(l_.txtSerI);
  txtSerF->setText(l_.txtSerF);
  TxtNfac->setText(QString::number(l_.TxtNfac));
  Txtser->setText(l_.Txtser);
  txtAgrCon->setText(l_.txtAgrCon);
  chkImpFac->setChecked(l_.chkImpFac);
}

bool frmGTFacAlb::Valida(int campo, bool todo) {
  aLogica();
  const int falla = l_.ValidaCampos(campo, todo);
  deLogica();
  QWidget* campos[] = {nullptr, Txtcli[0], txtAlb[0], txtFecAlb[0], Txtser, Txtcli[1], txtSerI, txtSerF};
  if (falla > 0) campos[falla]->setFocus();
  return falla == 0;
}

void frmGTFacAlb::bloqueaRangos(bool b) {
  for (QWidget* w : {static_cast<QWidget*>(Txtcli[0]), static_cast<QWidget*>(Txtcli[1]),
                     static_cast<QWidget*>(txtAlb[0]), static_cast<QWidget*>(txtAlb[1]),
                     static_cast<QWidget*>(txtFecAlb[0]), static_cast<QWidget*>(txtFecAlb[1])})
    w->setEnabled(!b);
}

void frmGTFacAlb::Seleccionar() {
  aLogica();
  l_.marcados = SeleccionAlbaranes()(l_.Tipo, l_.Txtcli[0].toInt(), l_.Txtcli[1].toInt(), l_.txtFecAlb[0],
                                     l_.txtFecAlb[1], l_.txtAlb[0].toInt(), l_.txtAlb[1].toInt());
  bloqueaRangos(l_.marcados);
  if (l_.marcados) txtFecFac->setFocus();
  else Txtcli[0]->setFocus();
}

void frmGTFacAlb::Generar() {
  aLogica();
  // Genera validates every field first; a refusal leaves the marks and the dialog.
  const bool generado = l_.Genera(this, Lblmensa);
  deLogica();
  if (!generado) {
    txtFecFac->setFocus();
    return;
  }
  done(QDialog::Accepted);
}

void frmGTFacAlb::DesmarcaYCierra() {
  l_.Desmarca();
  done(QDialog::Rejected);
}

void frmGTFacAlb::done(int r) {
  aLogica();
  l_.GuardaAgrupacion();
  if (ActCabeceraAlb()) ActCabeceraAlb()();
  QDialog::done(r);
}
