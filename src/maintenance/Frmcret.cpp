#include "maintenance/Frmcret.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "invoicing/tools/ModPdf.h"
#include "maintenance/CambiosClientes.h"
#include "ui/dialogs/EscSuelta.h"
#include "startup/Frmini1.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

Frmcret::Frmcret(QWidget* parent) : QDialog(parent) {
  setObjectName("Frmcret");
  setWindowTitle(QString::fromUtf8("Cambio Porcentaje Retención"));
  auto* v = new QVBoxLayout(this);
  auto* marco = new QGroupBox(QStringLiteral(" Datos de Cambio "), this);
  auto* g = new QGridLayout(marco);
  g->addWidget(new QLabel(QStringLiteral("Porcentaje a cambiar..."), marco), 0, 0);
  Txtini = new QLineEdit(QStringLiteral("0,00"), marco);
  Txtini->setObjectName("Txtini");
  g->addWidget(Txtini, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Sustituir por................"), marco), 1, 0);
  Txtfin = new QLineEdit(QStringLiteral("0,00"), marco);
  Txtfin->setObjectName("Txtfin");
  g->addWidget(Txtfin, 1, 1);
  v->addWidget(marco);
  auto* botones = new QHBoxLayout;
  Cmdcamb = new QPushButton(QStringLiteral("&Cambiar"), this);
  Cmdcamb->setObjectName("Cmdcamb");
  Cmdsalir = new QPushButton(QStringLiteral("&Salir"), this);
  Cmdsalir->setObjectName("Cmdsalir");
  for (QPushButton* b : {Cmdcamb, Cmdsalir}) b->setAutoDefault(false);
  botones->addStretch(1);
  botones->addWidget(Cmdcamb);
  botones->addWidget(Cmdsalir);
  v->addLayout(botones);
  connect(Cmdcamb, &QPushButton::clicked, this, &Frmcret::Cambia);
  connect(Cmdsalir, &QPushButton::clicked, this, &QDialog::close);
  ModPdf::TeclaAyuda(this);
  // Esc released anywhere in the window closes it.
  ui::EscSueltaCierra(this, [this] { close(); });
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  // Losing the activation, the window goes to the back.
  Mutilidades::AlFondoAlDesactivar(this);
}

void Frmcret::Cambia() {
  if (!Clitab) return;
  const auto antigua = CambiosClientes::Porcentaje(Txtini->text());
  const auto nueva = CambiosClientes::Porcentaje(Txtfin->text());
  if (!antigua || !nueva) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("El porcentaje debe ser un número."), 48);
    (antigua ? Txtfin : Txtini)->setFocus();
    return;
  }
  try {
    CambiosClientes::CambiaRetencion(db::pooled(MMain::ConexionEmpresa), *antigua, *nueva);
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, QString());
    return;
  }
  ModMsgBox::MuestraMensaje(CambiosClientes::MensajeRetencionCambiada(), 64);
  close();
}

void Frmcret::Abre(bool clitab) {
  static QPointer<Frmcret> una;
  if (!una) {
    una = new Frmcret(Frmini1::Instancia());
    una->setAttribute(Qt::WA_DeleteOnClose);
  }
  una->Clitab = clitab;
  una->show();
  una->raise();
  una->activateWindow();
}
