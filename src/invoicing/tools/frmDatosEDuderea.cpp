// E-invoice extra data: see frmDatosEDuderea.h.

#include "invoicing/tools/frmDatosEDuderea.h"

#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

namespace Duderea {

namespace {
bool vacia(const QDate& d) { return !d.isValid() || d.year() <= 1900; }
}  // namespace

const QStringList& frmDatosEDudereaLogica::TiposOperacion() {
  static const QStringList t = {QString::fromUtf8("N - Operación Normal"), QString::fromUtf8("1 - Operación sujeta y exenta"),
                                QString::fromUtf8("2 - Operación no sujeta ")};
  return t;
}

bool frmDatosEDudereaLogica::ConOperacion() { return MMain::Ejercicio == QStringLiteral("2020"); }

void frmDatosEDudereaLogica::Activa() {
  fraPerFac = Tipo == "P";
  fraExpediente = fraInfAdic = Tipo == "E";
  fraTipoOper = TipoOperAplica();
  fraOperacion = Tipo == "E" && ConOperacion();
  if (Tipo == "P") {
    txtFecI = vacia(FecI) ? QDate() : FecI;
    txtFecF = vacia(FecF) ? QDate() : FecF;
  } else if (Tipo == "E") {
    txtExpediente = Expediente;
    txtFecExpe = vacia(FecE) ? QDate() : FecE;
    txtInfAdic = InfAdicional;
    if (ConOperacion()) txtOper = Oper;
  }
  if (!TipoOperAplica()) {
    cmbTipoOper = 0;
    txtDesOper.clear();
    txtDesOperEnabled = false;
  } else {
    cmbTipoOper = -1;
    for (int i = 0; i < TiposOperacion().size(); ++i)
      if (!TipoOper.isEmpty() && TiposOperacion()[i].left(1).compare(TipoOper.left(1), Qt::CaseInsensitive) == 0 &&
          TipoOper.size() == 1)
        cmbTipoOper = i;
    txtDesOper = DesOper;
    txtDesOperEnabled = cmbTipoOper > 0;
  }
}

void frmDatosEDudereaLogica::EligeTipoOper(int indice) {
  cmbTipoOper = indice;
  txtDesOperEnabled = indice > 0;
  if (indice == 0) txtDesOper.clear();
}

bool frmDatosEDudereaLogica::CompruebaDatos() {
  if (Tipo == "P") {
    if (vacia(txtFecI)) txtFecF = {};
    if (!vacia(txtFecI) && vacia(txtFecF)) {
      ModMsgBox::MuestraMensaje(QStringLiteral("La fecha fin de periodo debe tener contenido."), 64);
      return false;
    }
  }
  if (Tipo == "E" && cmbTipoOper == 0) txtDesOper.clear();
  return true;
}

bool frmDatosEDudereaLogica::Aceptar() {
  Tag.clear();
  return CompruebaDatos();
}

bool frmDatosEDudereaLogica::Borrar() {
  if (ModMsgBox::MuestraMensaje(QStringLiteral("¿Desea borrar los datos introducidos?"), 4 + 32) != 6) return false;
  txtExpediente.clear();
  txtFecExpe = txtFecI = txtFecF = {};
  txtInfAdic.clear();
  cmbTipoOper = 0;
  txtDesOper.clear();
  txtDesOperEnabled = false;
  Tag.clear();
  return true;
}

QString frmDatosEDudereaLogica::CodigoTipoOper() const {
  if (!SinIVA || cmbTipoOper < 0 || cmbTipoOper >= TiposOperacion().size()) return {};
  return TiposOperacion()[cmbTipoOper].left(1);
}

}  // namespace Duderea

frmDatosEDuderea::frmDatosEDuderea(QWidget* parent) : QDialog(parent) {
  ModPdf::TeclaAyuda(this);
  setObjectName(QStringLiteral("frmDatosEDuderea"));
  setWindowTitle(QStringLiteral("Datos eDuderea"));
  auto* l = new QVBoxLayout(this);
  auto marco = [this](const QString& nombre, const QString& titulo) {
    auto* g = new QGroupBox(titulo, this);
    g->setObjectName(nombre);
    return g;
  };
  fraPerFac_ = marco("fraPerFac", QString::fromUtf8(" Periodo Dudereación "));
  auto* gp = new QGridLayout(fraPerFac_);
  txtFecI_ = new TnControl::txtFec(fraPerFac_);
  txtFecI_->setObjectName("txtFecI");
  txtFecI_->setToolTip(QString::fromUtf8("Teclee la Fecha de incio del periodo de Dudereación."));
  txtFecF_ = new TnControl::txtFec(fraPerFac_);
  txtFecF_->setObjectName("txtFecF");
  txtFecF_->setToolTip(QString::fromUtf8("Teclee la Fecha de finalización del periodo de Dudereación."));
  gp->addWidget(new QLabel(QStringLiteral("Fecha Incio Periodo ..............."), fraPerFac_), 0, 0);
  gp->addWidget(txtFecI_, 0, 1);
  gp->addWidget(new QLabel(QStringLiteral("Fecha Final Periodo ..............."), fraPerFac_), 1, 0);
  gp->addWidget(txtFecF_, 1, 1);
  l->addWidget(fraPerFac_);

  fraExpediente_ = marco("fraExpediente", QStringLiteral(" Expediente "));
  auto* ge = new QGridLayout(fraExpediente_);
  txtExpediente_ = new QPlainTextEdit(fraExpediente_);
  txtExpediente_->setObjectName("txtExpediente");
  txtExpediente_->setToolTip(QStringLiteral("Referencia del expediente"));
  txtExpediente_->setTabChangesFocus(true);
  txtExpediente_->setMaximumHeight(50);
  // The e-invoice's file reference holds 20 characters: no more are taken.
  connect(txtExpediente_, &QPlainTextEdit::textChanged, this, [this] {
    const QString t = txtExpediente_->toPlainText();
    if (t.size() <= Duderea::frmDatosEDudereaLogica::kLargoExpediente) return;
    QSignalBlocker b(txtExpediente_);
    txtExpediente_->setPlainText(t.left(Duderea::frmDatosEDudereaLogica::kLargoExpediente));
    txtExpediente_->moveCursor(QTextCursor::End);
  });
  txtFecExpe_ = new TnControl::txtFec(fraExpediente_);
  txtFecExpe_->setObjectName("txtFecExpe");
  txtFecExpe_->setToolTip(QStringLiteral("Teclee la Fecha del expediente"));
  ge->addWidget(new QLabel(QStringLiteral("Referencia Expediente"), fraExpediente_), 0, 0);
  ge->addWidget(txtExpediente_, 0, 1);
  ge->addWidget(new QLabel(QStringLiteral("Fecha Expediente .."), fraExpediente_), 1, 0);
  ge->addWidget(txtFecExpe_, 1, 1);
  l->addWidget(fraExpediente_);

  fraOperacion_ = marco("fraOperacion", QString());
  auto* go = new QHBoxLayout(fraOperacion_);
  txtOper_ = new QLineEdit(fraOperacion_);
  txtOper_->setObjectName("txtOper");
  txtOper_->setToolTip(QString::fromUtf8("Referencia Operación/pedido"));
  go->addWidget(new QLabel(QString::fromUtf8("Ref. Operación/pedido"), fraOperacion_));
  go->addWidget(txtOper_);
  l->addWidget(fraOperacion_);

  fraInfAdic_ = marco("fraInfAdic", QString::fromUtf8(" Información adicional "));
  auto* gi = new QVBoxLayout(fraInfAdic_);
  txtInfAdic_ = new QPlainTextEdit(fraInfAdic_);
  txtInfAdic_->setObjectName("txtInfAdic");
  txtInfAdic_->setToolTip(QStringLiteral("Información adicional de la linea"));
  txtInfAdic_->setTabChangesFocus(true);
  txtInfAdic_->setMaximumHeight(60);
  gi->addWidget(txtInfAdic_);
  l->addWidget(fraInfAdic_);

  fraTipoOper_ = marco("fraTipoOper", QString::fromUtf8(" Tipo Operación "));
  auto* gt = new QGridLayout(fraTipoOper_);
  cmbTipoOper_ = new QComboBox(fraTipoOper_);
  cmbTipoOper_->setObjectName("cmbTipoOper");
  cmbTipoOper_->setToolTip(QStringLiteral("Seleccione el Tipo de Venta"));
  cmbTipoOper_->addItems(Duderea::frmDatosEDudereaLogica::TiposOperacion());
  txtDesOper_ = new QLineEdit(fraTipoOper_);
  txtDesOper_->setObjectName("txtDesOper");
  txtDesOper_->setMaxLength(250);
  txtDesOper_->setToolTip(QStringLiteral("Motivo Operacion"));
  gt->addWidget(new QLabel(QStringLiteral("Tipo Venta."), fraTipoOper_), 0, 0);
  gt->addWidget(cmbTipoOper_, 0, 1);
  gt->addWidget(new QLabel(QStringLiteral("Motivo"), fraTipoOper_), 1, 0);
  gt->addWidget(txtDesOper_, 1, 1);
  l->addWidget(fraTipoOper_);

  auto* fraBoton = marco("fraBoton", QString());
  auto* gb = new QHBoxLayout(fraBoton);
  auto boton = [&](const char* nombre, const char* texto) {
    auto* b = new TnControl::TnBoton(fraBoton);
    b->setObjectName(nombre);
    b->setText(texto);
    gb->addWidget(b);
    return b;
  };
  auto* aceptar = boton("Cmdaceptar", "&Aceptar");
  auto* cancelar = boton("cmdCancelar", "&Cancelar");
  auto* borrar = boton("cmdBorrar", "&Borrar");
  l->addWidget(fraBoton);
  TnAyu_ = new TnControl::TnMensa(this);
  TnAyu_->setObjectName("TnAyu");
  l->addWidget(TnAyu_);
  connect(aceptar, &QPushButton::clicked, this, &frmDatosEDuderea::Aceptar);
  connect(cancelar, &QPushButton::clicked, this, &frmDatosEDuderea::Cancelar);
  connect(borrar, &QPushButton::clicked, this, &frmDatosEDuderea::Borrar);
  connect(cmbTipoOper_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    lee();
    L.EligeTipoOper(i);
    pinta();
  });
  for (QWidget* w : {static_cast<QWidget*>(txtExpediente_), static_cast<QWidget*>(txtInfAdic_),
                     static_cast<QWidget*>(cmbTipoOper_)})
    w->installEventFilter(this);
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
}

bool frmDatosEDuderea::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn && o == txtExpediente_) TnAyu_->setText(txtExpediente_->toolTip());
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      // Enter moves on instead of breaking the line.
      if (o == txtExpediente_) {
        txtFecExpe_->setFocus();
        return true;
      }
      if (o == txtInfAdic_) {
        focusNextChild();
        return true;
      }
      if (o == cmbTipoOper_) {
        if (txtDesOper_->isEnabled())
          txtDesOper_->setFocus();
        else if (auto* b = findChild<QWidget*>("Cmdaceptar"))
          b->setFocus();
        return true;
      }
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmDatosEDuderea::Activa() {
  L.Activa();
  pinta();
  if (L.Tipo == "P") txtFecI_->setFocus();
  if (L.Tipo == "E") txtExpediente_->setFocus();
  adjustSize();
}

void frmDatosEDuderea::lee() {
  L.txtFecI = txtFecI_->Value();
  L.txtFecF = txtFecF_->Value();
  L.txtFecExpe = txtFecExpe_->Value();
  L.txtExpediente = txtExpediente_->toPlainText().left(Duderea::frmDatosEDudereaLogica::kLargoExpediente);
  L.txtInfAdic = txtInfAdic_->toPlainText().left(2500);
  L.txtDesOper = txtDesOper_->text();
  L.txtOper = txtOper_->text();
  L.cmbTipoOper = cmbTipoOper_->currentIndex();
}

void frmDatosEDuderea::pinta() {
  fraPerFac_->setVisible(L.fraPerFac);
  fraExpediente_->setVisible(L.fraExpediente);
  fraInfAdic_->setVisible(L.fraInfAdic);
  fraTipoOper_->setVisible(L.fraTipoOper);
  fraOperacion_->setVisible(L.fraOperacion);
  txtFecI_->setValue(L.txtFecI);
  txtFecF_->setValue(L.txtFecF);
  txtFecExpe_->setValue(L.txtFecExpe);
  if (txtExpediente_->toPlainText() != L.txtExpediente) txtExpediente_->setPlainText(L.txtExpediente);
  if (txtInfAdic_->toPlainText() != L.txtInfAdic) txtInfAdic_->setPlainText(L.txtInfAdic);
  txtDesOper_->setText(L.txtDesOper);
  txtDesOper_->setEnabled(L.txtDesOperEnabled);
  txtOper_->setText(L.txtOper);
  cmbTipoOper_->setCurrentIndex(L.cmbTipoOper);
}

void frmDatosEDuderea::Aceptar() {
  lee();
  const bool ok = L.Aceptar();
  pinta();
  if (!ok) {
    txtFecF_->setFocus();
    return;
  }
  hide();
  done(QDialog::Accepted);
}

void frmDatosEDuderea::Cancelar() {
  L.Cancelar();
  hide();
  done(QDialog::Rejected);
}

void frmDatosEDuderea::Borrar() {
  lee();
  if (!L.Borrar()) {
    (L.Tipo == "P" ? txtFecI_ : txtFecExpe_)->setFocus();
    return;
  }
  pinta();
  hide();
  done(QDialog::Accepted);
}

void frmDatosEDuderea::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_PageDown) Aceptar();
  QDialog::keyReleaseEvent(e);
}
