#include "casefiles/routines/frmCambNExp.h"

#include "casefiles/routines/CambioNumeroExpediente.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/ComunF12.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
const char* const kNoCreado = "El Nº de expediente no está creado.";
const char* const kCero = "No se puede crear un expediente con Nº 0.";
const char* const kYaCreado = "El Nº de expediente ya está creado. Seleccione un Nº que no esté creado.";
const char* const kOcupado =
    "No se puede hacer el cambio de número de expedientes, existen expedientes creados en el rango de destino.";

qint64 valor(const TnControl::txtNum* t) { return qint64(t->Value()); }

TnControl::txtNum* numero(QWidget* padre, const char* nombre, int digitos) {
  auto* t = new TnControl::txtNum(padre);
  t->setObjectName(nombre);
  t->setEnteros(digitos);
  t->setDecimales(0);
  t->setNegativos(false);
  t->setMaxLength(digitos);
  t->setAlignment(Qt::AlignRight);
  return t;
}

bool existe(qint64 n, QString* descripcion = nullptr) {
  auto rs = MMain::ConexionBDEmpresa().query(QStringLiteral("SELECT Exp_Des FROM Expedien WHERE Exp_num = ?"), {n});
  if (rs->eof()) return false;
  if (descripcion) *descripcion = TorRCom::TextoNoNulo(rs->value(0));
  return true;
}
}  // namespace

frmCambNExp::frmCambNExp(QWidget* parent) : QDialog(parent) {
  setObjectName("frmCambNExp");
  setWindowTitle(u("Cambio Nº de Expediente."));
  auto* v = new QVBoxLayout(this);
  chkRangos = new QCheckBox(u("Cambio por Rangos ....."), this);
  chkRangos->setObjectName("chkRangos");
  v->addWidget(chkRangos);

  fraUno = new QFrame(this);
  fraUno->setObjectName("fraUno");
  auto* g1 = new QGridLayout(fraUno);
  txtExpeOri = numero(fraUno, "txtExpeOri", 8);
  txtExpeDes = numero(fraUno, "txtExpeDes", 8);
  g1->addWidget(new QLabel(u("Nº Expdiente Origen ...."), fraUno), 0, 0);
  g1->addWidget(txtExpeOri, 0, 1);
  g1->addWidget(new QLabel(u("Nº Expdiente Destino ..."), fraUno), 1, 0);
  g1->addWidget(txtExpeDes, 1, 1);
  v->addWidget(fraUno);

  fraRangos = new QFrame(this);
  fraRangos->setObjectName("fraRangos");
  auto* g2 = new QVBoxLayout(fraRangos);
  auto* ori = new QGroupBox(u("Origen:"), fraRangos);
  auto* go = new QGridLayout(ori);
  txtExpI = numero(ori, "txtExpI", 10);
  txtExpF = numero(ori, "txtExpF", 10);
  go->addWidget(new QLabel(u("Expdiente Inicial ...."), ori), 0, 0);
  go->addWidget(txtExpI, 0, 1);
  go->addWidget(new QLabel(u("Final ...."), ori), 0, 2);
  go->addWidget(txtExpF, 0, 3);
  auto* des = new QGroupBox(u("Destino:"), fraRangos);
  auto* gd = new QGridLayout(des);
  txtRUno = numero(des, "txtRUno", 8);
  gd->addWidget(new QLabel(u("Primer Expdiente ..."), des), 0, 0);
  gd->addWidget(txtRUno, 0, 1);
  g2->addWidget(ori);
  g2->addWidget(des);
  v->addWidget(fraRangos);

  Lblori = new QLabel(u("Origen.:"), this);
  Lblori->setObjectName("Lblori");
  v->addWidget(Lblori);
  auto* b = new QHBoxLayout;
  Cmdaceptar = new QPushButton(u("&Traspasar"), this);
  Cmdaceptar->setObjectName("Cmdaceptar");
  Cmdsalir = new QPushButton(u("&Salir"), this);
  Cmdsalir->setObjectName("Cmdsalir");
  for (auto* p : {Cmdaceptar, Cmdsalir}) {
    p->setAutoDefault(false);
    b->addWidget(p);
  }
  v->addLayout(b);
  for (auto* t : {txtExpeOri, txtExpeDes, txtExpI, txtExpF, txtRUno}) {
    t->setValue(0);
    t->installEventFilter(this);
  }
  connect(chkRangos, &QCheckBox::toggled, this, [this] { CambiaModo(); });
  connect(Cmdaceptar, &QPushButton::clicked, this, [this] { Traspasar(); });
  connect(Cmdsalir, &QPushButton::clicked, this, &QDialog::reject);
  ComunF12::AplicaEstiloFormulario(this);
  fraRangos->setVisible(false);
  fraUno->setVisible(true);
}

void frmCambNExp::CambiaModo() {
  const bool rangos = chkRangos->isChecked();
  fraRangos->setVisible(rangos);
  fraUno->setVisible(!rangos);
  (rangos ? txtExpI : txtExpeOri)->setFocus();
}

TnControl::txtNum* frmCambNExp::campo(int n) const {
  switch (n) {
    case 1: return txtExpeOri;
    case 2: return txtExpeDes;
    case 3: return txtExpI;
    case 4: return txtExpF;
    default: return txtRUno;
  }
}

bool frmCambNExp::rechaza(TnControl::txtNum* t, const QString& mensaje, bool aCero) {
  ModMsgBox::MuestraMensaje(mensaje, 64);
  if (aCero) t->setValue(0);
  t->setFocus();
  return false;
}

bool frmCambNExp::ValidarCampo(int n, bool all) {
  if (!chkRangos->isChecked()) {
    if (n == 1 || all) {
      QString des;
      if (!existe(valor(txtExpeOri), &des)) return rechaza(txtExpeOri, u(kNoCreado));
      Lblori->setText(u("Origen.: ") + des);
    }
    if (n == 2 || all) {
      if (valor(txtExpeDes) == 0) return rechaza(txtExpeDes, u(kCero));
      if (existe(valor(txtExpeDes))) return rechaza(txtExpeDes, u(kYaCreado));
    }
    return true;
  }
  if (n == 3 || all) {
    if (!existe(valor(txtExpI))) return rechaza(txtExpI, u("El Nº de expediente inicial no está creado."));
  }
  if (n == 4 || all) {
    if (valor(txtExpI) > valor(txtExpF))
      return rechaza(txtExpF, u("El expediente inicial no puede ser mayor que el final."), false);
    if (!existe(valor(txtExpF))) return rechaza(txtExpF, u("El Nº de expediente Final no está creado."));
  }
  if (n == 5 || all) {
    const qint64 r = valor(txtRUno);
    if (r == 0) return rechaza(txtRUno, u(kCero));
    if (existe(r)) return rechaza(txtRUno, u(kYaCreado));
    if (r >= valor(txtExpI) && r <= valor(txtExpF))
      return rechaza(txtRUno,
                     u("El Nº de expediente destino no puede estár en el rango de expedientes seleccionados."));
  }
  return true;
}

void frmCambNExp::Traspasar() {
  if (!ValidarCampo(0, true)) return;
  const bool rangos = chkRangos->isChecked();
  casefiles::ResultadoCambio r{};
  try {
    r = rangos ? casefiles::CambiaRango(MMain::ConexionBDEmpresa(), valor(txtExpI), valor(txtExpF), valor(txtRUno))
               : casefiles::CambiaUno(MMain::ConexionBDEmpresa(), valor(txtExpeOri), valor(txtExpeDes));
  } catch (const db::Error& e) {
    // Nothing was changed: the transaction was undone.
    ModSQL::MuestraErrorSentencia(e, e.statement());
    return;
  }
  switch (r) {
    case casefiles::ResultadoCambio::Hecho:
      ModMsgBox::MuestraMensaje(rangos ? u("Proceso de cambio de expedientes realizado.")
                                       : u("Proceso de cambio de expediente realizado."),
                                64);
      accept();
      return;
    case casefiles::ResultadoCambio::OrigenFalta:
      // Renumbered or deleted at another workstation meanwhile.
      if (rangos)
        rechaza(txtExpI, u("El Nº de expediente inicial no está creado."));
      else
        rechaza(txtExpeOri, u(kNoCreado));
      return;
    case casefiles::ResultadoCambio::DestinoOcupado:
      if (rangos) {
        ModMsgBox::MuestraMensaje(u(kOcupado), 64);
        txtExpI->setFocus();
      } else {
        rechaza(txtExpeDes, u(kYaCreado));
      }
      return;
  }
}

bool frmCambNExp::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      for (int n = 1; n <= 5; ++n)
        if (o == campo(n)) {
          // The field's own check; a refusal keeps the focus there.
          if (ValidarCampo(n, false)) focusNextChild();
          return true;
        }
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmCambNExp::Abre() {
  frmCambNExp w;
  w.exec();
}
