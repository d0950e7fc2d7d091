#include "cash/frmCobroAlb.h"
#include "ui/grid/ComGrid.h"

#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

namespace {
// The amounts in the money format, as the amount box reads them back.
QString importe(double v) { return ComGrid::ConMiles(v, 2); }
}  // namespace

frmCobroAlb::frmCobroAlb(QWidget* parent) : QDialog(parent) {
  setObjectName("frmCobroAlb");
  setWindowTitle(frmCobroAlbLogica::Caption());
  auto* g = new QGridLayout(this);
  auto fila = [&](int f, const QString& etiqueta, QWidget* w, QLabel** lbl = nullptr) {
    auto* l = new QLabel(etiqueta, this);
    if (lbl) *lbl = l;
    g->addWidget(l, f, 0);
    g->addWidget(w, f, 1);
  };
  lblTotal = new QLabel(this);
  lblTotal->setObjectName("lblTotal");
  lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  fila(0, QStringLiteral(" A PAGAR "), lblTotal);
  txtCobrar = TnControl::CajaImporte(this, "txtCobrar", "", this);
  fila(1, QStringLiteral("Entregado."), txtCobrar);
  lblDevolver = new QLabel(this);
  lblDevolver->setObjectName("lblDevolver");
  lblDevolver->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  fila(2, QStringLiteral("A Devolver."), lblDevolver, &lblADev);
  lblADev->setObjectName("lblADev");
  cmbFPago = new QComboBox(this);
  cmbFPago->setObjectName("cmbFPago");
  cmbFPago->addItems(frmCobroAlbLogica::FormasPago());
  cmbFPago->installEventFilter(this);
  fila(3, QStringLiteral("F. de Pago."), cmbFPago);
  auto* emp = new QWidget(this);
  auto* h = new QHBoxLayout(emp);
  h->setContentsMargins(0, 0, 0, 0);
  txtCli = new TnControl::txtLetras(emp);
  txtCli->setObjectName("txtCli");
  txtCli->setTipotexto(0);
  txtCli->setMaxLength(3);
  txtCli->installEventFilter(this);
  lblNomCli = new QLabel(emp);
  lblNomCli->setObjectName("lblNomCli");
  h->addWidget(txtCli);
  h->addWidget(lblNomCli, 1);
  fila(4, QStringLiteral("Empleado."), emp);
  cmdCobrar = new QPushButton(QStringLiteral("Cobrar"), this);
  cmdCobrar->setObjectName("cmdCobrar");
  cmdImprimir = new QPushButton(QStringLiteral("       Cobrar        Imprimir"), this);
  cmdImprimir->setObjectName("cmdImprimir");
  g->addWidget(cmdCobrar, 5, 0);
  g->addWidget(cmdImprimir, 5, 1);
  connect(cmdCobrar, &QPushButton::clicked, this, [this] { Cobrar(false); });
  connect(cmdImprimir, &QPushButton::clicked, this, [this] { Cobrar(true); });
  Comun05::PintaFormulario(this, "Z");
}

void frmCobroAlb::Abre(double total) {
  logica_.Abre(total);
  lblNomCli->clear();
  cmbFPago->setCurrentIndex(0);
  lblTotal->setText(importe(total));
  txtCobrar->setText(importe(logica_.txtCobrar));
  txtCli->setText(logica_.txtCli);
  if (!logica_.txtCli.trimmed().isEmpty()) ValidaEmpleado();
  CalculaDevolver();
}

void frmCobroAlb::leeCampos() {
  logica_.txtCobrar = txtCobrar->Value();
  logica_.cmbFPago = cmbFPago->currentIndex();
  logica_.txtCli = txtCli->text();
}

void frmCobroAlb::CalculaDevolver() {
  leeCampos();
  logica_.CalculaDevolver();
  lblDevolver->setText(importe(logica_.lblDevolver));
  lblADev->setText(logica_.lblADev);
  lblADev->setStyleSheet(logica_.enRojo ? QStringLiteral("color: rgb(255,0,0)") : QString());
}

void frmCobroAlb::Cobrar(bool imprimir) {
  // An amount that is no amount is told, naming its box, and not collected.
  if (!TnControl::ImportesCorrectos(this)) return;
  if (!txtCobrar->ValidarSalida()) {
    txtCobrar->setFocus();
    return;
  }
  leeCampos();
  logica_.Cobrar(imprimir);
  hide();
}

bool frmCobroAlb::ValidaEmpleado() {
  const QString cod = ComunF::EligeEmpleado(txtCli, true);
  if (cod.isEmpty()) {
    txtCli->clear();
    lblNomCli->clear();
    return false;
  }
  txtCli->setText(cod);
  lblNomCli->setText(txtCli->Tag());
  return true;
}

void frmCobroAlb::keyReleaseEvent(QKeyEvent* e) {
  QString tecla;
  if (e->key() == Qt::Key_Escape) tecla = QStringLiteral("ESC");
  else if (e->key() == Qt::Key_E || e->key() == Qt::Key_B || e->key() == Qt::Key_T) tecla = e->text();
  if (!tecla.isEmpty() && logica_.Tecla(tecla)) {
    if (tecla == "ESC") {
      setProperty("Tag", logica_.Tag);
      hide();
      return;
    }
    cmbFPago->setCurrentIndex(logica_.cmbFPago);
    cmbFPago->setFocus();
    cmbFPago->showPopup();
    return;
  }
  QDialog::keyReleaseEvent(e);
}

bool frmCobroAlb::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyRelease) {
    auto* k = static_cast<QKeyEvent*>(e);
    // The window sees key releases before its controls; letters typed in the
    // boxes stay theirs.
    if (k->key() == Qt::Key_Escape || (o == cmbFPago && !k->text().isEmpty())) {
      keyReleaseEvent(k);
      return true;
    }
  } else if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Escape) return true;
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (o == cmbFPago) txtCobrar->setFocus();
      else if (o == txtCobrar) CalculaDevolver();
      else if (o == txtCli) ValidaEmpleado();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}
