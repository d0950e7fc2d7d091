#include "cash/frmConTicket.h"

#include "seam/MessageSeam.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

std::function<QStringList()>& frmConTicket::Impresoras() {
  static std::function<QStringList()> f = [] { return ConTicket::ImpresorasInstaladas(); };
  return f;
}

frmConTicket::frmConTicket(QWidget* parent) : QDialog(parent) {
  setObjectName("frmConTicket");
  setWindowTitle(QStringLiteral("Configuración de la Impresión de Tickets"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* v = new QVBoxLayout(this);
  chkTicket = new QCheckBox(QStringLiteral("&Imprimir Ticket"), this);
  chkTicket->setObjectName("chkTicket");
  v->addWidget(chkTicket);
  fraTicket = new QGroupBox(this);
  fraTicket->setObjectName("fraTicket");
  auto* vf = new QVBoxLayout(fraTicket);
  tabs = new QTabWidget(fraTicket);
  vf->addWidget(tabs);
  v->addWidget(fraTicket);

  auto* salida = new QWidget;
  auto* fs = new QVBoxLayout(salida);
  auto* formato = new QFormLayout;
  txtFDuderea = new QLineEdit(salida);
  txtFDuderea->setObjectName("txtFDuderea");
  txtFDuderea->setMaxLength(4);
  formato->addRow(QStringLiteral("Formato Duderea"), txtFDuderea);
  fs->addLayout(formato);
  chkIva = new QCheckBox(QStringLiteral("Desglosar I.V.A."), salida);
  chkIva->setObjectName("chkIva");
  fs->addWidget(chkIva);
  auto* conf = new QGroupBox(QStringLiteral(" Configuración Impresión "), salida);
  auto* vc = new QVBoxLayout(conf);
  const QString opciones[3] = {QStringLiteral("Imprimir &Directamente Sobre la Impresora"),
                               QStringLiteral("&Preguntar Modo de Salida (Pantalla o Impresora)"),
                               QStringLiteral("Pedir &Impresora en la que saldrá el Informe")};
  for (int i = 0; i < 3; ++i) {
    optImp[i] = new QRadioButton(opciones[i], conf);
    optImp[i]->setObjectName(QStringLiteral("optImp%1").arg(i));
    vc->addWidget(optImp[i]);
  }
  fs->addWidget(conf);
  auto* com = new QGroupBox(QStringLiteral(" Comentarios "), salida);
  auto* fc = new QFormLayout(com);
  QLineEdit** comentarios[3] = {&txtCom1, &txtCom2, &txtCom3};
  for (int i = 0; i < 3; ++i) {
    auto* t = new QLineEdit(com);
    t->setObjectName(QStringLiteral("txtCom%1").arg(i + 1));
    t->setMaxLength(38);
    fc->addRow(QStringLiteral("%1.").arg(i + 1), t);
    *comentarios[i] = t;
  }
  fs->addWidget(com);
  tabs->addTab(salida, QStringLiteral("Opciones Salida"));

  auto* impresora = new QWidget;
  auto* fi = new QVBoxLayout(impresora);
  fi->addWidget(new QLabel(QStringLiteral("Seleccione la Impresora que desee predeterminar para la impresión de tikets"),
                           impresora));
  lstImpresoras = new QListWidget(impresora);
  lstImpresoras->setObjectName("lstImpresoras");
  fi->addWidget(lstImpresoras);
  auto* fp = new QFormLayout;
  txtPrnPredet = new QLineEdit(impresora);
  txtPrnPredet->setObjectName("txtPrnPredet");
  txtPrnPredet->setReadOnly(true);
  txtPrnPredet->setMaxLength(38);
  fp->addRow(QStringLiteral("Impresora predeterminada:"), txtPrnPredet);
  fi->addLayout(fp);
  tabs->addTab(impresora, QStringLiteral("Opciones Impresora"));

  auto* botones = new QDialogButtonBox(this);
  cmdAceptar = botones->addButton(QStringLiteral("&Aceptar"), QDialogButtonBox::AcceptRole);
  cmdAceptar->setObjectName("cmdAceptar");
  cmdCancelar = botones->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
  cmdCancelar->setObjectName("cmdCancelar");
  v->addWidget(botones);

  const ConTicket::Ajustes a = ConTicket::Lee();
  txtFDuderea->setText(a.FDuderea);
  txtCom1->setText(a.Com1);
  txtCom2->setText(a.Com2);
  txtCom3->setText(a.Com3);
  txtPrnPredet->setText(a.Impresora);
  chkTicket->setChecked(a.chkTicket);
  chkIva->setChecked(a.chkIva);
  optImp[a.optimp]->setChecked(true);
  habilita();

  connect(chkTicket, &QCheckBox::toggled, this, &frmConTicket::habilita);
  connect(tabs, &QTabWidget::currentChanged, this, [this](int i) {
    if (i == 1) {
      CargaImpresoras();
      lstImpresoras->setFocus();
    }
  });
  connect(lstImpresoras, &QListWidget::currentTextChanged, this, [this](const QString& t) {
    if (!t.isEmpty()) txtPrnPredet->setText(t);
  });
  connect(cmdAceptar, &QPushButton::clicked, this, &frmConTicket::Aceptar);
  connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
  Comun05::PintaFormulario(this, "G");
  Mutilidades::AlFondoAlDesactivar(this);
}

void frmConTicket::habilita() { fraTicket->setEnabled(chkTicket->isChecked()); }

void frmConTicket::CargaImpresoras() {
  const QStringList instaladas = Impresoras()();
  lstImpresoras->blockSignals(true);
  lstImpresoras->clear();
  lstImpresoras->addItems(instaladas);
  lstImpresoras->blockSignals(false);
  QString impresora = txtPrnPredet->text();
  const int i = ConTicket::EligeImpresora(instaladas, impresora);
  if (i >= 0) lstImpresoras->setCurrentRow(i);
  txtPrnPredet->setText(impresora);
}

void frmConTicket::Aceptar() {
  ConTicket::Ajustes a;
  a.FDuderea = txtFDuderea->text();
  a.chkTicket = chkTicket->isChecked();
  a.chkIva = chkIva->isChecked();
  for (int i = 0; i < 3; ++i)
    if (optImp[i]->isChecked()) a.optimp = i;
  a.Impresora = txtPrnPredet->text();
  a.Com1 = txtCom1->text();
  a.Com2 = txtCom2->text();
  a.Com3 = txtCom3->text();
  if (!ConTicket::Graba(a)) seam::message(QStringLiteral("No se puede escribir en el Fichero INI"), 16);
  accept();
}

void frmConTicket::Abre() {
  static QPointer<frmConTicket> unica;
  Mutilidades::VentanaUnica(unica, nullptr);
}
