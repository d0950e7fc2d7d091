#include "cash/frmLCaja.h"

#include "foundation/Estado.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Comun05.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

frmLCaja::frmLCaja(QWidget* parent) : QDialog(parent), logica_(MMain::ConexionBDEmpresa()) {
  setObjectName("frmLCaja");
  setWindowTitle(QStringLiteral("Listado de Caja"));
  auto* v = new QVBoxLayout(this);
  auto* cab = new QLabel(QStringLiteral("Listado de caja"), this);
  cab->setAlignment(Qt::AlignCenter);
  v->addWidget(cab);
  auto* g = new QGridLayout;
  txtFInicio = new TnControl::txtFec(this);
  txtFInicio->setObjectName("txtFInicio");
  txtFFin = new TnControl::txtFec(this);
  txtFFin->setObjectName("txtFFin");
  txtEmpIni = new TnControl::txtLetras(this);
  txtEmpIni->setObjectName("txtEmpIni");
  txtEmpIni->setToolTip(QStringLiteral("Empleado Inicial"));
  txtEmpFin = new TnControl::txtLetras(this);
  txtEmpFin->setObjectName("txtEmpFin");
  txtEmpFin->setToolTip(QStringLiteral("Empleado Final"));
  txtSoloCierre = new TnControl::txtLetras(this);
  txtSoloCierre->setObjectName("txtSoloCierre");
  txtSoloCierre->setMaxLength(1);
  txtSoloCierre->setIncluirsolo(QStringLiteral("SsNn"));
  txtSoloCierre->setToolTip(QStringLiteral("Sacar sólamentee el/los apuntes de cierre"));
  const std::pair<const char*, QWidget*> filas[] = {
      {"Fecha Inicial ...........", txtFInicio},  {"Fecha Final .............", txtFFin},
      {"Empleado Inicial ......", txtEmpIni},      {"Empleado  Final .......", txtEmpFin},
      {"Sacar sólo asiento de cierre .", txtSoloCierre}};
  int f = 0;
  for (const auto& [etiqueta, w] : filas) {
    g->addWidget(new QLabel(QString::fromUtf8(etiqueta), this), f, 0);
    g->addWidget(w, f++, 1);
    w->installEventFilter(this);
  }
  v->addLayout(g);
  auto* h = new QHBoxLayout;
  Cmdaceptar = new QPushButton(QStringLiteral("&Pantalla"), this);
  cmdImprimir = new QPushButton(QStringLiteral("&Impresora"), this);
  Cmdsalir = new QPushButton(QStringLiteral("&Salir"), this);
  Cmdaceptar->setToolTip(QStringLiteral("Comenzar el listado"));
  cmdImprimir->setToolTip(QStringLiteral("Comenzar el listado"));
  Cmdsalir->setToolTip(QStringLiteral("Salir de la pantalla"));
  for (auto* b : {Cmdaceptar, cmdImprimir, Cmdsalir}) {
    b->setAutoDefault(false);
    h->addWidget(b);
  }
  v->addLayout(h);
  connect(Cmdaceptar, &QPushButton::clicked, this, [this] { ImprimeListado(true); });
  connect(cmdImprimir, &QPushButton::clicked, this, [this] { ImprimeListado(false); });
  connect(Cmdsalir, &QPushButton::clicked, this, &QDialog::reject);
  logica_.EligeEmpleado = [this](const QString&) {
    QObject* campo = focusWidget() == txtEmpFin ? static_cast<QObject*>(txtEmpFin) : txtEmpIni;
    return ComunF::EligeEmpleado(campo, false);
  };
  logica_.ValoresIniciales();
  muestra();
  Comun05::PintaFormulario(this, "Z");
  Mutilidades::AlFondoAlDesactivar(this, [this] { return Desactiva; });
}

frmLCaja* frmLCaja::Abre(QWidget* parent) {
  static QPointer<frmLCaja> unica;
  if (!unica) {
    unica = new frmLCaja(parent);
    unica->setAttribute(Qt::WA_DeleteOnClose);
  }
  unica->show();
  unica->raise();
  unica->activateWindow();
  return unica;
}

void frmLCaja::muestra() {
  txtFInicio->setValue(logica_.txtFInicio);
  txtFFin->setValue(logica_.txtFFin);
  txtEmpIni->setText(logica_.txtEmpIni);
  txtEmpFin->setText(logica_.txtEmpFin);
  txtSoloCierre->setText(logica_.txtSoloCierre);
  if (!logica_.Foco.isEmpty())
    if (auto* w = findChild<QWidget*>(logica_.Foco)) w->setFocus();
}

void frmLCaja::leeCampos() {
  logica_.txtFInicio = txtFInicio->Value();
  logica_.txtFFin = txtFFin->Value();
  logica_.txtEmpIni = txtEmpIni->text();
  logica_.txtEmpFin = txtEmpFin->text();
  logica_.txtSoloCierre = txtSoloCierre->text();
}

void frmLCaja::ImprimeListado(bool preview) {
  if (preview) Desactiva = false;
  leeCampos();
  logica_.ImprimeListado(preview, {}, this);
  muestra();
}

bool frmLCaja::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn && (o == txtFInicio || o == txtFFin)) {
    fechaEntrada_ = static_cast<TnControl::txtFec*>(o)->Value();
  } else if (e->type() == QEvent::FocusOut && (o == txtFInicio || o == txtFFin)) {
    if (static_cast<TnControl::txtFec*>(o)->Value() != fechaEntrada_) {
      leeCampos();
      if (!logica_.ValidaCampos(0, false)) muestra();
    }
  } else if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && (o == txtEmpIni || o == txtEmpFin)) {
      leeCampos();
      if (!logica_.ValidaCampos(o == txtEmpIni ? 1 : 2, false)) {
        muestra();
        return true;
      }
      muestra();
      focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}
