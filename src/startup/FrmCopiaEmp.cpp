#include "startup/FrmCopiaEmp.h"

#include "startup/EmpresaCopia.h"
#include "startup/Frmini1.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/EscSuelta.h"
#include "ui/dialogs/Formularios.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVBoxLayout>

FrmCopiaEmp::FrmCopiaEmp(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FrmCopiaEmp"));
  setWindowTitle(QStringLiteral("Duplicado de empresas"));
  auto* v = new QVBoxLayout(this);
  tnTool1_ = new TnTool(this);
  tnTool1_->setObjectName(QStringLiteral("TnTool1"));
  tnTool1_->HabiManual(false, false, false, false, false, false, false, false, false, false, true, true);
  v->addWidget(tnTool1_);
  auto* cab = new TnControl1::TnCabecera(this);
  cab->setText(QStringLiteral("Duplicado de empresas"));
  v->addWidget(cab);
  auto* marco = new QGroupBox(QStringLiteral("Datos Traspaso"), this);
  auto* g = new QGridLayout(marco);
  auto campo = [&](int fila, const QString& etiqueta, const char* nombre, QLabel*& lbl, const char* nombreLbl) {
    g->addWidget(new QLabel(etiqueta, marco), fila, 0);
    auto* t = new TnControl::txtLetras(marco);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setMaxLength(4);
    t->setSolonumeros(true);  // company numbers only
    g->addWidget(t, fila, 1);
    lbl = new QLabel(marco);
    lbl->setObjectName(QString::fromLatin1(nombreLbl));
    g->addWidget(lbl, fila, 2);
    return t;
  };
  txtEmp1_ = campo(0, QStringLiteral("Empresa Origen.."), "TxtEmp1", lblemp1_, "Lblemp1");
  txtEmp2_ = campo(1, QStringLiteral("Empresa Destino."), "TxtEmp2", lblemp2_, "Lblemp2");
  v->addWidget(marco);
  v->addStretch();

  connect(txtEmp1_, &TnControl::TnEntrada::KeyPress, this, [this](int& k) {
    if (k != 13) return;
    k = 0;
    if (EmpresaCopia::CompruebaEmpresas(txtEmp1_->text(), txtEmp2_->text(), 1, false)) txtEmp2_->setFocus();
  });
  connect(txtEmp2_, &TnControl::TnEntrada::KeyPress, this, [this](int& k) {
    if (k != 13) return;
    k = 0;
    if (EmpresaCopia::CompruebaEmpresas(txtEmp1_->text(), txtEmp2_->text(), 2, false)) Aceptar();
  });
  connect(tnTool1_, &TnTool::BotGra, this, [this] { Aceptar(); });
  connect(tnTool1_, &TnTool::BotSal, this, [this] { close(); });
  // Esc released leaves as "Salir" does, whichever box has the keyboard.
  ui::EscSueltaCierra(this, [this] { close(); });
  ComunF::PreparaFormulario(this, true);
}

FrmCopiaEmp::~FrmCopiaEmp() { ComunF::CierraFormularioHijo(this); }

FrmCopiaEmp* FrmCopiaEmp::Mostrar() {
  // One copy window: opened again, the open one comes back to the front.
  static QPointer<FrmCopiaEmp> abierta;
  if (abierta) {
    Mutilidades::TraeAlFrente(abierta);
    return abierta;
  }
  auto* f = new FrmCopiaEmp;
  abierta = f;
  f->setAttribute(Qt::WA_DeleteOnClose);
  if (Frmini1* w = Frmini1::Instancia()) {
    QMdiSubWindow* s = w->Mdi()->addSubWindow(f);
    s->setAttribute(Qt::WA_DeleteOnClose);
    s->show();
  }
  // The opener waits, once the window is where it stays: made before it has
  // its holder, the window loaded before it may be the main window that is
  // about to hold it, and disabling that would leave nothing in it to answer.
  ComunF::ActivaFormularioPrevio(false, f);
  f->show();
  return f;
}

bool FrmCopiaEmp::Aceptar() {
  int foco = 0;
  if (!EmpresaCopia::CompruebaEmpresas(txtEmp1_->text(), txtEmp2_->text(), 1, true, &foco)) {
    (foco == 2 ? txtEmp2_ : txtEmp1_)->setFocus();
    return false;
  }
  if (!EmpresaCopia::PideClave()) return false;
  return EmpresaCopia::CopiaEmpresa(txtEmp1_->text().toInt(), txtEmp2_->text().toInt(), lblemp1_->text(),
                                    lblemp2_->text());
}

