#include "casefiles/settings/frmConfEmp.h"

#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
}  // namespace

frmConfEmp::frmConfEmp(QWidget* parent) : QDialog(parent) {
  setObjectName("frmConfEmp");
  setWindowTitle(u("Opciones de Configuración"));
  setModal(true);
  auto* v = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  struct Campo {
    const char *nombre, *etiqueta;
  };
  // By the logic's index: Txtcon(0), (1), (2), (3), Txtage; shown top to
  // bottom as the dialog always had them, with the logic's captions.
  static const Campo def[] = {{"Txtcon_0", "lblTTrans"},
                              {"Txtcon_1", "lblHono"},
                              {"Txtcon_2", "lblTMat"},
                              {"Txtcon_3", "lblHono2"},
                              {"Txtage", "lblEmple"}};
  static const int fila[] = {0, 2, 1, 3, 4};
  for (int i = 0; i < 5; ++i) {
    auto* t = new TnControl::txtLetras(this);
    t->setObjectName(def[i].nombre);
    t->setMaxLength(4);
    t->setSolonumeros(true);
    t->setTextoayuda(casefiles::ConfEmpLogica::Ayuda(i));
    t->setMaximumWidth(60);
    t->installEventFilter(this);
    campos[i] = t;
    auto* e = new QLabel(this);
    e->setObjectName(def[i].etiqueta);
    e->setMinimumWidth(260);
    etiquetas[i] = e;
    g->addWidget(new QLabel(casefiles::ConfEmpLogica::Rotulo(i), this), fila[i], 0);
    g->addWidget(t, fila[i], 1);
    g->addWidget(e, fila[i], 2);
  }
  v->addLayout(g);
  Lblmensa = new TnControl::TnMensa(this);
  Lblmensa->setObjectName("Lblmensa");
  Lblmensa->setWordWrap(true);
  Lblmensa->setMinimumHeight(48);
  v->addWidget(Lblmensa);
  auto* b = new QHBoxLayout;
  b->addStretch();
  cmdAceptar = new TnControl::TnBoton(this);
  cmdAceptar->setObjectName("cmdAceptar");
  cmdAceptar->setText("&Aceptar");
  cmdSalir = new TnControl::TnBoton(this);
  cmdSalir->setObjectName("cmdSalir");
  cmdSalir->setText("&Salir");
  for (auto* p : {cmdAceptar, cmdSalir}) {
    p->setAutoDefault(false);
    b->addWidget(p);
  }
  v->addLayout(b);
  connect(cmdAceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
  connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  l_.CargaConfiguracion();
  muestra();
}

void frmConfEmp::lee() {
  for (int i = 0; i < 5; ++i) l_.campos[i] = campos[i]->text();
}

void frmConfEmp::muestra() {
  for (int i = 0; i < 5; ++i) {
    campos[i]->setText(l_.campos[i]);
    etiquetas[i]->setText(l_.etiquetas[i]);
  }
  if (l_.foco >= 0) campos[l_.foco]->setFocus();
}

bool frmConfEmp::event(QEvent* e) {
  const bool r = QDialog::event(e);
  if (e->type() == QEvent::WindowActivate) {
    lee();
    l_.PrimeraActivacion();
    muestra();
  }
  return r;
}

void frmConfEmp::Aceptar() {
  lee();
  const bool hecho = l_.Acepta();
  muestra();
  if (hecho) accept();
}

bool frmConfEmp::EnterEnCampo(int indice) {
  lee();
  const bool ok = l_.ValidaCampos(indice, false);
  muestra();
  return ok;
}

bool frmConfEmp::eventFilter(QObject* o, QEvent* e) {
  // The dialog sees F1 and Esc before its fields.
  if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_F1 || k->key() == Qt::Key_Escape) {
      if (e->type() == QEvent::KeyPress) keyPressEvent(k);
      else keyReleaseEvent(k);
      return true;
    }
  }
  for (int i = 0; i < 5; ++i) {
    if (o != campos[i]) continue;
    if (e->type() == QEvent::FocusIn) Lblmensa->setText(casefiles::ConfEmpLogica::Ayuda(i));
    if (e->type() == QEvent::KeyPress) {
      const int k = static_cast<QKeyEvent*>(e)->key();
      if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        // A failed check discards the key: the focus stays in the field.
        if (EnterEnCampo(i)) focusNextChild();
        return true;
      }
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmConfEmp::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  // Esc acts when released, as "&Salir".
  if (e->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(e);
}

void frmConfEmp::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyReleaseEvent(e);
}

void frmConfEmp::Abre() {
  frmConfEmp f;
  f.exec();
}
