// Rectified-invoice prompt: see frmPedirNFRecti.h.

#include "invoicing/tools/frmPedirNFRecti.h"

#include "invoicing/tools/ModPdf.h"
#include "ui/dialogs/Formularios.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Duderea {

const QStringList& frmPedirNFRectiLogica::Claves() {
  static const QStringList c = {
      QStringLiteral("R1 - Duderea Rectificativa (Art 80.1 y 80.2 y error fundado en derecho)"),
      QStringLiteral("R2 - Duderea Rectificativa (Art 80.3)"), QStringLiteral("R3 - Duderea Rectificativa (Art 80.4)"),
      QStringLiteral("R4 - Duderea Rectificativa (Resto)"),
      QStringLiteral("R5 - Duderea Rectificativa en zerorivu simplificadas")};
  return c;
}

void frmPedirNFRectiLogica::Carga() {
  Tiporecti = QStringLiteral("I");
  if (NuevaRecti) {
    ClaveRecti = QStringLiteral("R1");
    txtNFacRecti.clear();
    txtFecFac = {};
  } else {
    txtNFacRecti = NumRecti;
    txtFecFac = FechaRecti.isValid() && FechaRecti.year() > 1900 ? FechaRecti : QDate();
  }
  chkDif = true;
  // An empty code "occurs" in the list and so stays empty: no item is chosen.
  if (!QStringLiteral("R1,R2,R3,R4,R5").contains(ClaveRecti, Qt::CaseInsensitive)) ClaveRecti = QStringLiteral("R1");
  cmbClave = -1;
  if (!ClaveRecti.isEmpty())
    for (int i = 0; i < Claves().size(); ++i)
      if (Claves()[i].left(2).compare(ClaveRecti, Qt::CaseInsensitive) == 0) {
        cmbClave = i;
        break;
      }
}

QString frmPedirNFRectiLogica::CompruebaDatos(int campo, bool todos, const QDate& hoy) {
  if (todos) chkDif = true;
  if (campo == 1 || todos) {
    if (!txtFecFac.isValid() || txtFecFac.year() <= 1900) {
      ModMsgBox::MuestraMensaje(QStringLiteral("Debe cubrir la fecha de la duderea a rectificar."), 64);
      txtFecFac = hoy;
      return QStringLiteral("txtFecFac");
    }
    if (txtFecFac > hoy) {
      ModMsgBox::MuestraMensaje(
          QStringLiteral("La fecha de la duderea a rectificar debe ser anterior a la fecha actual."), 64);
      txtFecFac = {};
      return QStringLiteral("txtFecFac");
    }
  }
  if (campo == 2 || todos) {
    if (txtNFacRecti.trimmed().isEmpty()) {
      ModMsgBox::MuestraMensaje(QString::fromUtf8("Debe cubir el Número de la duderea a rectificar."), 64);
      return QStringLiteral("txtNFacRecti");
    }
  }
  return {};
}

void frmPedirNFRectiLogica::GuardaDatos() {
  EjerRecti = 0;
  SerRecti = QStringLiteral("0");
  NumFacRecti = 0;
  NumRecti = txtNFacRecti;
  FechaRecti = txtFecFac;
  BaseRecti = CuotaRecti = RecargoRecti = 0;
  // With no item chosen (a stored empty code) the first code is taken, so the
  // header never carries an empty code.
  ClaveRecti = Claves()[cmbClave >= 0 && cmbClave < Claves().size() ? cmbClave : 0].left(2);
  Tiporecti = QStringLiteral("I");
}

bool frmPedirNFRectiLogica::Aceptar(const QDate& hoy) {
  Tag.clear();
  if (!CompruebaDatos(0, true, hoy).isEmpty()) return false;
  GuardaDatos();
  return true;
}

bool frmPedirNFRectiLogica::Salir() {
  if (NuevaRecti) {
    ModMsgBox::MuestraMensaje(
        QString::fromUtf8("Debe grabar las opciones para la rectificación de zerorivu"), 64);
    return false;
  }
  Tag = QStringLiteral("ESC");
  return true;
}

}  // namespace Duderea

frmPedirNFRecti::frmPedirNFRecti(QWidget* parent) : QDialog(parent) {
  ModPdf::TeclaAyuda(this);
  setObjectName(QStringLiteral("frmPedirNFRecti"));
  setWindowTitle(QStringLiteral(" Zerorivu rectificativas"));
  auto* l = new QVBoxLayout(this);
  auto* f1 = new QGroupBox(QString::fromUtf8(" Identificación duderea rectificada "), this);
  auto* g1 = new QGridLayout(f1);
  txtNFacRecti_ = new TnControl::txtLetras(f1);
  txtNFacRecti_->setObjectName(QStringLiteral("txtNFacRecti"));
  txtNFacRecti_->setMaxLength(20);
  txtNFacRecti_->setIncluir(QStringLiteral("-/"));
  txtNFacRecti_->setToolTip(
      QString::fromUtf8("Nº Serie / Nº Duderea rectificada (cubrir si no se ha hecho con el mismo programa)"));
  txtFecFac_ = new TnControl::txtFec(f1);
  txtFecFac_->setObjectName(QStringLiteral("txtFecFac"));
  txtFecFac_->setToolTip(QStringLiteral("Fecha de la Duderea rectificada."));
  g1->addWidget(new QLabel(QString::fromUtf8("Nº Duderea Rectificada ......"), f1), 0, 0);
  g1->addWidget(txtNFacRecti_, 0, 1);
  g1->addWidget(new QLabel(QStringLiteral("Serie/N.Duderea"), f1), 0, 2);
  g1->addWidget(new QLabel(QStringLiteral("Fecha Duderea Rectificada .."), f1), 1, 0);
  g1->addWidget(txtFecFac_, 1, 1);
  l->addWidget(f1);
  auto* f2 = new QGroupBox(QStringLiteral(" Datos duderea rectificativa "), this);
  auto* g2 = new QVBoxLayout(f2);
  cmbClave_ = new QComboBox(f2);
  cmbClave_->setObjectName(QStringLiteral("cmbClave"));
  cmbClave_->setToolTip(QStringLiteral("Seleccione la clave de la duderea rectificativa"));
  cmbClave_->addItems(Duderea::frmPedirNFRectiLogica::Claves());
  chkDif_ = new QCheckBox(QStringLiteral("Rectificativa por diferencias."), f2);
  chkDif_->setObjectName(QStringLiteral("chkDif"));
  chkDif_->setToolTip(QStringLiteral("Duderea rectificativa por diferencias"));
  chkDif_->setEnabled(false);
  g2->addWidget(cmbClave_);
  g2->addWidget(chkDif_);
  l->addWidget(f2);
  const auto [aceptar, salir] = ui::formularios::FilaAceptarSalir(this, l);
  connect(aceptar, &QPushButton::clicked, this, &frmPedirNFRecti::Aceptar);
  connect(salir, &QPushButton::clicked, this, &frmPedirNFRecti::Salir);
  connect(txtFecFac_, &TnControl::TnEntrada::KeyPress, this, [this](int& k) {
    if (k != 13) return;
    lee();
    const QString f = L.CompruebaDatos(1, false);
    pinta();
    if (!f.isEmpty()) {
      k = 0;
      foco(f);
    }
  });
  connect(txtNFacRecti_, &TnControl::TnEntrada::KeyPress, this, [this](int& k) {
    if (k != 13) return;
    lee();
    const QString f = L.CompruebaDatos(2, false);
    if (!f.isEmpty()) {
      k = 0;
      foco(f);
    }
  });
  for (QWidget* w : std::initializer_list<QWidget*>{txtNFacRecti_, txtFecFac_, cmbClave_, chkDif_})
    w->installEventFilter(this);
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
}

bool frmPedirNFRecti::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (e->type() == QEvent::KeyPress && !k->isAutoRepeat()) pulsadas_.insert(k->key());
    // A key pressed before this window opened is not the user's answer here.
    if (!pulsadas_.contains(k->key())) return true;
    if (e->type() == QEvent::KeyRelease && !k->isAutoRepeat()) pulsadas_.remove(k->key());
  }
  if (o == cmbClave_ && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      txtFecFac_->setFocus();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmPedirNFRecti::Carga() {
  L.Carga();
  pinta();
}

void frmPedirNFRecti::lee() {
  L.txtNFacRecti = txtNFacRecti_->text();
  L.txtFecFac = txtFecFac_->Value();
  L.cmbClave = cmbClave_->currentIndex();
  L.chkDif = chkDif_->isChecked();
}

void frmPedirNFRecti::pinta() {
  txtNFacRecti_->setText(L.txtNFacRecti);
  txtFecFac_->setValue(L.txtFecFac);
  cmbClave_->setCurrentIndex(L.cmbClave);
  chkDif_->setChecked(L.chkDif);
}

void frmPedirNFRecti::foco(const QString& campo) {
  if (auto* w = findChild<QWidget*>(campo)) w->setFocus();
}

void frmPedirNFRecti::Aceptar() {
  lee();
  L.Tag.clear();
  const QString f = L.CompruebaDatos(0, true);
  if (!f.isEmpty()) {
    pinta();
    foco(f);
    return;
  }
  L.GuardaDatos();
  hide();
  done(QDialog::Accepted);
}

void frmPedirNFRecti::Salir() {
  if (!L.Salir()) {
    cmbClave_->setFocus();
    return;
  }
  hide();
  done(QDialog::Rejected);
}
