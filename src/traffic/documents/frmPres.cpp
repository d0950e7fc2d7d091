#include "traffic/documents/frmPres.h"

#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "seam/MessageSeam.h"
#include "ui/controls/Mantenimiento.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/ComunF12.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The fields of each frame, in their order on the screen.
struct Grupo {
  const char* titulo;
  std::vector<int> campos;
};
const std::vector<Grupo>& Grupos() {
  static const std::vector<Grupo> g{{"Datos Presentador", {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 9, 11, 12, 13, 14}},
                                    {"Datos Colegiado", {15, 16, 17, 18, 19}},
                                    {"Datos Autorizado Presentación Mod. 620", {20, 21}},
                                    {"", {22}}};
  return g;
}
}  // namespace

frmPres::frmPres(QWidget* parent) : QDialog(parent), logica_(MMain::ConexionPrincipal()) {
  setObjectName("frmPres");
  setWindowTitle(QStringLiteral("Presentador y Colegiado."));
  auto* v = new QVBoxLayout(this);
  v->addWidget(ui::mantenimiento::Cabecera(this, QStringLiteral("Datos presentador y colegiado"),
                                           QStringLiteral("datos del presentador y colegiado")));
  for (const Grupo& g : Grupos()) {
    auto* caja = new QGroupBox(QString::fromUtf8(g.titulo), this);
    auto* rejilla = new QGridLayout(caja);
    int n = 0;
    for (int i : g.campos) {
      const auto& d = frmPresLogica::Campos()[i];
      auto* c = new TnControl::txtLetras(caja);
      c->setObjectName(QStringLiteral("Txtrep_%1").arg(i));
      c->setProperty("Index", i);
      c->setMaxLength(d.largo);
      c->setSolonumeros(d.digitos);
      c->setMinimumWidth(c->fontMetrics().averageCharWidth() * (std::min(d.largo, 30) + 3));
      c->installEventFilter(this);
      Txtrep[i] = c;
      // Two fields a row, each after its label.
      rejilla->addWidget(new QLabel(QString::fromUtf8(d.etiqueta), caja), n / 2, (n % 2) * 2);
      rejilla->addWidget(c, n / 2, (n % 2) * 2 + 1);
      ++n;
    }
    rejilla->setColumnStretch(1, 1);
    rejilla->setColumnStretch(3, 1);
    v->addWidget(caja);
  }
  {
    // The installation's own: the developer's tax number of the platform files.
    auto* caja = new QGroupBox(QString::fromUtf8("Datos de la instalación"), this);
    auto* rejilla = new QGridLayout(caja);
    TxtNifDesarrollador = new TnControl::txtLetras(caja);
    TxtNifDesarrollador->setObjectName("TxtNifDesarrollador");
    // Longer than a number may be, so that a pasted one is refused whole
    // rather than cut.
    TxtNifDesarrollador->setMaxLength(20);
    TxtNifDesarrollador->setMinimumWidth(TxtNifDesarrollador->fontMetrics().averageCharWidth() * 12);
    rejilla->addWidget(new QLabel(QString::fromUtf8("NIF del desarrollador (ficheros de la plataforma)"), caja), 0, 0);
    rejilla->addWidget(TxtNifDesarrollador, 0, 1);
    rejilla->setColumnStretch(1, 1);
    v->addWidget(caja);
  }
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
  cmdAceptar->setObjectName("cmdAceptar");
  Cmdsalir = new QPushButton(QStringLiteral("&Salir"), this);
  Cmdsalir->setObjectName("Cmdsalir");
  cmdAceptar->setAutoDefault(false);
  Cmdsalir->setAutoDefault(false);
  botones->addWidget(cmdAceptar);
  botones->addWidget(Cmdsalir);
  v->addLayout(botones);
  connect(cmdAceptar, &QPushButton::clicked, this, &frmPres::Aceptar);
  connect(Cmdsalir, &QPushButton::clicked, this, &QDialog::reject);

  ComunF12::AplicaEstiloFormulario(this);
  try {
    frmPresLogica::CreaTablaRepres(MMain::ConexionPrincipal());
    logica_.Carga(MMain::CodEmpresa);
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 16);
  }
  ponCampos();
}

void frmPres::leeCampos() {
  for (int i = 0; i < frmPresLogica::kCampos; ++i) logica_.Txtrep[i] = Txtrep[i]->text();
  logica_.NifDesarrollador = TxtNifDesarrollador->text();
}

void frmPres::ponCampos() {
  for (int i = 0; i < frmPresLogica::kCampos; ++i) Txtrep[i]->setText(logica_.Txtrep[i]);
  TxtNifDesarrollador->setText(logica_.NifDesarrollador);
}

void frmPres::EnterCampo(int i) {
  leeCampos();
  if (i == 22) {
    Aceptar();
    return;
  }
  if (i == 18 && logica_.Txtrep[19].trimmed().isEmpty()) {
    // The association's province: the picker takes the code (the list when it
    // is empty or "0") and hands the name back in the field's Tag.
    ComunF::EligeProvincia(Txtrep[18]);
    logica_.Txtrep[18] = Txtrep[18]->text();
    logica_.Txtrep[19] = Txtrep[18]->property("Tag").toString();
  }
  logica_.EnterCampo(i);
  ponCampos();
  focusNextChild();
}

void frmPres::Aceptar() {
  leeCampos();
  try {
    if (!logica_.GrabaPresentador(MMain::CodEmpresa)) {
      seam::message(logica_.Rechazo(), 48);
      TxtNifDesarrollador->setText(logica_.NifDesarrollador);
      return;
    }
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 16);
    return;
  }
  if (!logica_.Aviso().isEmpty()) seam::message(logica_.Aviso(), 48);
  accept();
}

void frmPres::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_F1: ModPdf::AyudaFormulario(this, QString()); return;
    case Qt::Key_PageDown: Aceptar(); return;
    case Qt::Key_Escape: reject(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: return;  // Enter never closes the window
    default: QDialog::keyPressEvent(e);
  }
}

bool frmPres::eventFilter(QObject* o, QEvent* e) {
  const int i = o->property("Index").isValid() ? o->property("Index").toInt() : -1;
  if (i == 11 && e->type() == QEvent::FocusIn) {
    leeCampos();
    logica_.EntraProvincia();
    Txtrep[11]->setText(logica_.Txtrep[11]);
  }
  if (i >= 0 && e->type() == QEvent::KeyPress) {
    auto* ke = static_cast<QKeyEvent*>(e);
    if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
      EnterCampo(i);
      return true;
    }
    if (ke->key() == Qt::Key_Escape || ke->key() == Qt::Key_PageDown || ke->key() == Qt::Key_F1) {
      keyPressEvent(ke);
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmPres::Abre() {
  frmPres f;
  f.exec();
}
