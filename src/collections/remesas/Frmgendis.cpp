#include "collections/remesas/Frmgendis.h"

#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace collections {

namespace {

TnControl::txtLetras* caja(QWidget* padre, const char* nombre, int largo, QObject* filtro) {
  auto* t = new TnControl::txtLetras(padre);
  t->setObjectName(nombre);
  t->setMaxLength(largo);
  t->setTipotexto(0);
  t->installEventFilter(filtro);
  return t;
}

}  // namespace

Frmgendis::Frmgendis(QWidget* parent) : QDialog(parent) {
  setObjectName("Frmgendis");
  setWindowTitle("Generar fichero");
  auto* v = new QVBoxLayout(this);
  auto* titulo = new QLabel("Generación  de  fichero", this);
  titulo->setObjectName("Lbltit");
  QFont f = titulo->font();
  f.setPointSize(f.pointSize() + 4);
  f.setBold(true);
  titulo->setFont(f);
  v->addWidget(titulo);

  auto* g = new QGridLayout;
  int fila = 0;
  auto etiqueta = [&](const QString& texto) {
    auto* l = new QLabel(texto, this);
    g->addWidget(l, fila, 0);
    return l;
  };
  etiqueta("Norma a aplicar.........");
  CmbNorma = new QComboBox(this);
  CmbNorma->setObjectName("CmbNorma");
  CmbNorma->addItems(FrmgendisLogica::Normas());
  CmbNorma->installEventFilter(this);
  g->addWidget(CmbNorma, fila++, 1, 1, 2);

  ChkConce = new QCheckBox("Concepto manual en recibo (Suprime datos económicos duderea) .", this);
  ChkConce->setObjectName("ChkConce");
  g->addWidget(ChkConce, fila++, 0, 1, 3);
  LblConce = etiqueta("Concepto Recibo ......");
  LblConce->setObjectName("LblConce");
  txtConce = caja(this, "txtConce", 140, this);
  g->addWidget(txtConce, fila++, 1, 1, 2);
  ChkDesglo = new QCheckBox("Desglose de conceptos ( máximo 12 conceptos ) ......................", this);
  ChkDesglo->setObjectName("ChkDesglo");
  g->addWidget(ChkDesglo, fila++, 0, 1, 3);

  etiqueta("Sufijo......................");
  Txtsuf = caja(this, "Txtsuf", 3, this);
  g->addWidget(Txtsuf, fila++, 1);
  etiqueta("Carpeta generación....");
  txtRuta = caja(this, "txtRuta", 255, this);
  g->addWidget(txtRuta, fila, 1);
  CmdRuta = new QPushButton("...", this);
  CmdRuta->setObjectName("CmdRuta");
  g->addWidget(CmdRuta, fila++, 2);
  etiqueta("Nombre de fichero ....");
  Txtfiche = caja(this, "Txtfiche", 8, this);
  Txtfiche->setExcluir("/\\.");
  g->addWidget(Txtfiche, fila++, 1);
  etiqueta("Extensión fichero.......");
  txtExt = caja(this, "txtExt", 3, this);
  txtExt->setExcluir("/\\.");
  g->addWidget(txtExt, fila++, 1);
  chkFinanciado = new QCheckBox("Marque la opción para adeudos directos SEPA financiados [XML] .", this);
  chkFinanciado->setObjectName("chkFinanciado");
  g->addWidget(chkFinanciado, fila++, 0, 1, 3);
  chkVencimiento = new QCheckBox("Fecha cargo al vencimiento. (desmarcar para seleccionar fecha)", this);
  chkVencimiento->setObjectName("chkVencimiento");
  g->addWidget(chkVencimiento, fila++, 0, 1, 3);
  etiqueta("Fecha confección.........");
  Txtfcon = new TnControl::txtFec(this);
  Txtfcon->setObjectName("Txtfcon");
  g->addWidget(Txtfcon, fila++, 1);
  etiqueta("Fecha cargo........");
  Txtfeccar = new TnControl::txtFec(this);
  Txtfeccar->setObjectName("Txtfeccar");
  g->addWidget(Txtfeccar, fila, 1);
  lblVenci = new QLabel("Al Vencimiento", this);
  lblVenci->setObjectName("lblVenci");
  g->addWidget(lblVenci, fila++, 2);
  etiqueta("Nombre presentador..");
  Txtnompre = caja(this, "Txtnompre", 30, this);
  g->addWidget(Txtnompre, fila++, 1, 1, 2);
  etiqueta("N.I.F presentador......");
  Txtnifpre = caja(this, "Txtnifpre", 15, this);
  g->addWidget(Txtnifpre, fila++, 1);
  lblDatOrd = new QLabel("F4 Cambiar datos ordenante", this);
  lblDatOrd->setObjectName("lblDatOrd");
  g->addWidget(lblDatOrd, fila++, 1, 1, 2);
  v->addLayout(g);

  PicOrd = new QFrame(this);
  PicOrd->setObjectName("PicOrd");
  PicOrd->setFrameShape(QFrame::Box);
  auto* po = new QGridLayout(PicOrd);
  po->addWidget(new QLabel("  Datos del Ordenante del Soporte.   ", PicOrd), 0, 0, 1, 2);
  po->addWidget(new QLabel("Nombre Ordenante ..", PicOrd), 1, 0);
  txtNomOrd = caja(PicOrd, "txtNomOrd", 30, this);
  po->addWidget(txtNomOrd, 1, 1);
  po->addWidget(new QLabel("N.I.F Ordenante ......", PicOrd), 2, 0);
  txtNifOrd = caja(PicOrd, "txtNifOrd", 15, this);
  po->addWidget(txtNifOrd, 2, 1);
  v->addWidget(PicOrd);

  Progre = new QProgressBar(this);
  Progre->setObjectName("Progre");
  Progre->setRange(0, 100);
  v->addWidget(Progre);
  auto* b = new QHBoxLayout;
  Cmdaceptar = new QPushButton("&Aceptar", this);
  Cmdaceptar->setObjectName("Cmdaceptar");
  Cmdaceptar->setToolTip("Generar diskete ");
  Cmdsalir = new QPushButton("&Salir", this);
  Cmdsalir->setObjectName("Cmdsalir");
  Cmdsalir->setToolTip("Salir de la pantalla");
  b->addStretch();
  b->addWidget(Cmdaceptar);
  b->addWidget(Cmdsalir);
  v->addLayout(b);
  TnAyu = new TnControl::TnMensa(this);
  TnAyu->setObjectName("TnAyu");
  v->addWidget(TnAyu);

  connect(CmbNorma, &QComboBox::activated, this, [this](int i) {
    Toma();
    logica_.EligeNorma(i);
    Muestra();
  });
  connect(ChkConce, &QCheckBox::clicked, this, [this](bool m) {
    Toma();
    logica_.ClickConce(m);
    Muestra();
  });
  connect(chkFinanciado, &QCheckBox::clicked, this, [this](bool m) {
    Toma();
    logica_.ClickFinanciado(m);
    Muestra();
  });
  connect(chkVencimiento, &QCheckBox::clicked, this, [this](bool m) {
    Toma();
    logica_.ClickVencimiento(m);
    Muestra();
  });
  connect(txtExt, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (mostrando_) return;
    Toma();
    logica_.CambiaExtension(t);
    Muestra();
  });
  connect(CmdRuta, &QPushButton::clicked, this, [this] {
    const QString r = Mutilidades::EligeCarpeta(this, QStringLiteral("Carpeta de Exportación:"), 0x40);
    if (!r.isEmpty()) txtRuta->setText(r);
    txtRuta->setFocus();
  });
  connect(Cmdaceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
  connect(Cmdsalir, &QPushButton::clicked, this, [this] { Salir(); });
  logica_.AlValidar = [this] { Muestra(); };
  logica_.AlProgresar = [this](int p) {
    Progre->setVisible(true);
    Progre->setValue(p);
  };

  Comun05::PintaFormulario(this, "Z");
  logica_.Carga();
  Muestra();
}

void Frmgendis::Muestra() {
  mostrando_ = true;
  const auto& p = logica_.P();
  CmbNorma->setCurrentIndex(p.CmbNorma);
  ChkConce->setChecked(p.ChkConce);
  ChkConce->setEnabled(p.ChkConceHabilitado);
  txtConce->setText(p.txtConce);
  txtConce->setEnabled(p.txtConceHabilitado);
  LblConce->setEnabled(p.txtConceHabilitado);
  ChkDesglo->setChecked(p.ChkDesglo);
  ChkDesglo->setEnabled(p.ChkDesgloHabilitado);
  chkFinanciado->setChecked(p.chkFinanciado);
  chkFinanciado->setEnabled(p.chkFinanciadoHabilitado);
  chkVencimiento->setChecked(p.chkVencimiento);
  chkVencimiento->setEnabled(p.chkVencimientoHabilitado);
  Txtsuf->setText(p.Txtsuf);
  txtRuta->setText(p.txtRuta);
  Txtfiche->setText(p.Txtfiche);
  if (txtExt->text() != p.txtExt) txtExt->setText(p.txtExt);
  Txtfcon->setValue(p.Txtfcon);
  Txtfeccar->setValue(p.Txtfeccar);
  Txtfeccar->setVisible(!p.lblVenci);
  lblVenci->setVisible(p.lblVenci);
  Txtnompre->setText(p.Txtnompre);
  Txtnifpre->setText(p.Txtnifpre);
  PicOrd->setVisible(p.PicOrd);
  txtNomOrd->setText(p.txtNomOrd);
  txtNifOrd->setText(p.txtNifOrd);
  lblDatOrd->setVisible(p.lblDatOrd);
  Progre->setVisible(p.Progre);
  Progre->setValue(p.ProgreValor);
  if (!p.foco.isEmpty())
    if (auto* w = findChild<QWidget*>(p.foco)) w->setFocus();
  logica_.P().foco.clear();
  mostrando_ = false;
}

void Frmgendis::Toma() {
  auto& p = logica_.P();
  p.ChkDesglo = ChkDesglo->isChecked();
  p.txtConce = txtConce->text();
  p.Txtsuf = Txtsuf->text();
  p.txtRuta = txtRuta->text();
  p.Txtfiche = Txtfiche->text();
  p.txtExt = txtExt->text();
  p.Txtfcon = Txtfcon->Value();
  p.Txtfeccar = Txtfeccar->Value();
  p.Txtnompre = Txtnompre->text();
  p.Txtnifpre = Txtnifpre->text();
  p.txtNomOrd = txtNomOrd->text();
  p.txtNifOrd = txtNifOrd->text();
}

void Frmgendis::Aceptar() {
  Toma();
  Cmdaceptar->setEnabled(false);
  const bool hecho = logica_.Acepta();
  Cmdaceptar->setEnabled(true);
  Muestra();
  if (!hecho) return;
  // The file is written where the folder field says; the user is told
  // where, and with which charge date.
  ModMsgBox::MuestraMensaje(logica_.MensajeGenerado(), 64);
  accept();
}

void Frmgendis::Salir() {
  if (logica_.Salir())
    reject();
  else
    Muestra();
}

void Frmgendis::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Salir();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool Frmgendis::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn) {
    if (o == CmbNorma) TnAyu->setText("Seleccione la norma bancaria a aplicar");
    const bool presentador = o == Txtnompre || o == Txtnifpre;
    logica_.P().lblDatOrd = presentador;
    lblDatOrd->setVisible(presentador);
  }
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
  const int k = static_cast<QKeyEvent*>(e)->key();
  const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
  if (o == CmbNorma) {
    // The list does not move with the keys; Enter and Up leave it, and Tab
    // and Backtab move on as in every other field.
    if (k == Qt::Key_Tab || k == Qt::Key_Backtab) return QDialog::eventFilter(o, e);
    if (enter) {
      if (auto* w = findChild<QWidget*>(logica_.FocoTrasNorma())) w->setFocus();
    } else if (k == Qt::Key_Up) {
      (chkFinanciado->isEnabled() ? static_cast<QWidget*>(chkFinanciado) : txtExt)->setFocus();
    }
    return true;
  }
  if ((o == Txtnompre || o == Txtnifpre) && k == Qt::Key_F4) {
    Toma();
    logica_.AbrePanelOrdenante();
    Muestra();
    return true;
  }
  if (o == txtNomOrd && enter) {
    Toma();
    logica_.CierraPanelOrdenante();
    Muestra();
    return true;
  }
  if (enter && (o == Txtfiche || o == txtExt || o == txtRuta)) {
    Toma();
    const auto campo = o == Txtfiche ? FrmgendisLogica::Fichero
                       : o == txtExt ? FrmgendisLogica::Extension
                                     : FrmgendisLogica::Ruta;
    const bool bien = logica_.ValidaDatos(campo, false);
    Muestra();
    if (!bien) return true;
  }
  return QDialog::eventFilter(o, e);
}

void AbreFrmgendis(QWidget* padre) {
  Frmgendis w(padre);
  w.exec();
}

}  // namespace collections
