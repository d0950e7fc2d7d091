#include "invoicing/listings/frmLVencim.h"

#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

frmLVencim::frmLVencim(QWidget* parent, const QDate& hoy) : VentanaListado(parent), logica_(hoy) {
  setObjectName("frmLVencim");
  setWindowTitle("Listado de Vencimientos");
  auto* v = new QVBoxLayout(this);
  auto* titulo = new QLabel("  Listado  de Vtos", this);
  titulo->setObjectName("Lbltit");
  v->addWidget(titulo);
  auto* marco = new QGroupBox(" Rangos Listado ", this);
  auto* g = new QGridLayout(marco);
  txtFInicio = new TnControl::txtFec(marco);
  txtFInicio->setMinimumWidth(95);
  txtFInicio->setObjectName("txtFInicio");
  txtFFin = new TnControl::txtFec(marco);
  txtFFin->setMinimumWidth(95);
  txtFFin->setObjectName("txtFFin");
  txtFFin->installEventFilter(this);
  txtFPago = new TnControl::txtLetras(marco);
  txtFPago->setMinimumWidth(80);
  txtFPago->setObjectName("txtFPago");
  Cmbestado = new QComboBox(marco);
  Cmbestado->setObjectName("Cmbestado");
  Cmbestado->setToolTip("Seleccione el Tipo de Venta");
  Cmbestado->addItems(listados::frmLVencimLogica::Estados());
  Cmbestado->installEventFilter(this);
  chkAgrAgente = new QCheckBox("Agrupar por Agente .......", marco);
  chkAgrAgente->setObjectName("chkAgrAgente");
  g->addWidget(new QLabel("Fecha Inicial ........", marco), 0, 0);
  g->addWidget(txtFInicio, 0, 1);
  g->addWidget(new QLabel("Fecha Final ...........", marco), 1, 0);
  g->addWidget(txtFFin, 1, 1);
  g->addWidget(new QLabel("Forma Cobro ....", marco), 2, 0);
  g->addWidget(txtFPago, 2, 1);
  g->addWidget(new QLabel("(En blanco todos)", marco), 2, 2);
  g->addWidget(Cmbestado, 3, 0, 1, 3);
  g->addWidget(chkAgrAgente, 4, 0, 1, 3);
  v->addWidget(marco);
  v->addLayout(FilaBotones(QStringLiteral("Comenzar el listado"), [this](bool pantalla) { Listar(pantalla); }));
  Comun05::PintaFormulario(this, "Z");
  Muestra();
}

void frmLVencim::Muestra() {
  const auto& p = logica_.P();
  txtFInicio->setValue(p.txtFInicio);
  txtFFin->setValue(p.txtFFin);
  txtFPago->setText(p.txtFPago);
  Cmbestado->setCurrentIndex(p.Cmbestado);
  chkAgrAgente->setChecked(p.chkAgrAgente);
}

void frmLVencim::Recoge() {
  auto& p = logica_.P();
  p.txtFInicio = txtFInicio->Value();
  p.txtFFin = txtFFin->Value();
  p.txtFPago = txtFPago->text();
  p.Cmbestado = std::max(0, Cmbestado->currentIndex());
  p.chkAgrAgente = chkAgrAgente->isChecked();
}

void frmLVencim::Listar(bool preliminar) {
  Recoge();
  try {
    logica_.ImprimeListado(preliminar, this);
  } catch (const db::Error& e) {
    seam::message("Error " + QString::number(e.number()) + "\n" + db::UserText(e), 16, MMain::TituloAplicacion);
  }
  Muestra();
  (logica_.P().foco == 1 ? txtFFin : txtFInicio)->setFocus();
}

bool frmLVencim::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (o == Cmbestado) {
        focusNextChild();
        return true;
      }
      if (o == txtFFin) {
        Recoge();
        const bool pasa = logica_.ValidaFechas();
        Muestra();
        if (!pasa) return true;
      }
    }
  }
  return VentanaListado::eventFilter(o, e);
}

frmLVencim* frmLVencim::Abre(QWidget* parent) {
  static QPointer<frmLVencim> unica;
  if (!unica) {
    unica = new frmLVencim(parent);
    unica->setAttribute(Qt::WA_DeleteOnClose);
  }
  unica->show();
  unica->raise();
  unica->activateWindow();
  return unica;
}
