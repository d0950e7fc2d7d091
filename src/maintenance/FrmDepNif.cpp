#include "maintenance/FrmDepNif.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "maintenance/DepuraEmpresas.h"
#include "maintenance/PurgaRegistro.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

FrmDepNif::FrmDepNif(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmDepNif");
  auto* v = new QVBoxLayout(this);
  auto* tool = new QToolBar(this);
  tool->setObjectName("TnTool1");
  Depurar = tool->addAction(QStringLiteral("Depurar"));
  Depurar->setToolTip(QStringLiteral("Empezar el Proceso"));
  v->addWidget(tool);
  LblCabe = new QLabel(QString::fromUtf8("Depuración de Empresas"), this);
  LblCabe->setObjectName("LblCabe");
  LblCabe->setStyleSheet(QStringLiteral("font-weight: bold;"));
  v->addWidget(LblCabe);
  auto* marco = new QGroupBox(QStringLiteral("Proceso"), this);
  marco->setObjectName("Frame1");
  auto* m = new QVBoxLayout(marco);
  Label1 = new QLabel(QString::fromUtf8("- Se Buscarán las Empresas duplicadas para dejar sólo una."), marco);
  Label1->setObjectName("Label1");
  m->addWidget(Label1);
  v->addWidget(marco);
  setWindowTitle(LblCabe->text());
  connect(Depurar, &QAction::triggered, this, &FrmDepNif::DepurarEmpresas);
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
}

void FrmDepNif::DepurarEmpresas() {
  try {
    // With no company open the chooser's connection to "empresas" is the one.
    db::Connection propia;
    db::Connection* c = &MMain::ConexionPrincipal();
    if (!c->isOpen()) {
      propia.open(MMain::ConexionEmpresas);
      c = &propia;
    }
    const PurgaNif::EmpresasDepuradas d = PurgaNif::DepuraEmpresas(*c);
    if (d.ocupada) return;  // the guard has named the workstations in the way
    ModMsgBox::MuestraMensaje(PurgaNif::MensajeEmpresas(d.codigos), 64);
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, QString());
    ModMsgBox::MuestraMensaje(PurgaNif::MensajeSinCambios(), 48);
    return;
  }
  accept();
}

void FrmDepNif::Abre() {
  FrmDepNif f;
  f.exec();
}
