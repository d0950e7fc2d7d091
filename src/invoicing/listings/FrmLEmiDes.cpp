#include "invoicing/listings/FrmLEmiDes.h"

#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

FrmLEmiDes::FrmLEmiDes(QWidget* parent, const QDate& hoy) : VentanaListado(parent), logica_(hoy) {
  setObjectName("FrmLEmiDes");
  setWindowTitle("Desglose de Zerorivu por Iva");
  auto* v = new QVBoxLayout(this);
  auto* titulo = new QLabel("Desglose Zerorivu por Iva", this);
  titulo->setObjectName("Lbltit");
  v->addWidget(titulo);
  auto* marco = new QGroupBox(" Rangos Consulta ", this);
  auto* g = new QGridLayout(marco);
  const char* etiquetas[3][2] = {{"Duderea Inicial...", "Duderea Final...."},
                                 {"Fecha Inicial.....", "Fecha Final......."},
                                 {"Cliente Inicial....", "Cliente Final....."}};
  for (int i = 0; i < 2; ++i) {
    Txtfac[i] = new TnControl::txtLetras(marco);
    Txtfac[i]->setMinimumWidth(80);
    Txtfac[i]->setObjectName(QString("Txtfac(%1)").arg(i));
    Txtfec[i] = new TnControl::txtFec(marco);
    Txtfec[i]->setMinimumWidth(95);
    Txtfec[i]->setObjectName(QString("Txtfec(%1)").arg(i));
    Txtcli[i] = new TnControl::txtLetras(marco);
    Txtcli[i]->setMinimumWidth(80);
    Txtcli[i]->setObjectName(QString("Txtcli(%1)").arg(i));
    Txtcli[i]->installEventFilter(this);
    QWidget* campos[3] = {Txtfac[i], Txtfec[i], Txtcli[i]};
    for (int f = 0; f < 3; ++f) {
      g->addWidget(new QLabel(etiquetas[f][i], marco), f, 2 * i);
      g->addWidget(campos[f], f, 2 * i + 1);
    }
  }
  Txtser1 = new TnControl::txtLetras(marco);
  Txtser1->setMinimumWidth(80);
  Txtser1->setObjectName("Txtser1");
  Txtser2 = new TnControl::txtLetras(marco);
  Txtser2->setMinimumWidth(80);
  Txtser2->setObjectName("Txtser2");
  for (auto* s : {Txtser1, Txtser2}) {
    s->setMaxLength(2);
    s->installEventFilter(this);
  }
  g->addWidget(new QLabel("Serie Inicial .........", marco), 3, 0);
  g->addWidget(Txtser1, 3, 1);
  g->addWidget(new QLabel("Serie Final ...........", marco), 3, 2);
  g->addWidget(Txtser2, 3, 3);
  v->addWidget(marco);
  v->addLayout(FilaBotones(QStringLiteral("Listar etiquetas"), [this](bool pantalla) { Listar(pantalla); }));
  Comun05::PintaFormulario(this, "Z");
  Muestra();
}

void FrmLEmiDes::Muestra() {
  const auto& r = logica_.P().r;
  for (int i = 0; i < 2; ++i) {
    Txtfac[i]->setText(r.fac[i]);
    Txtfec[i]->setValue(r.fec[i]);
    Txtcli[i]->setText(r.cli[i]);
  }
  Txtser1->setText(r.ser[0]);
  Txtser2->setText(r.ser[1]);
}

void FrmLEmiDes::Recoge() {
  auto& r = logica_.P().r;
  for (int i = 0; i < 2; ++i) {
    r.fac[i] = Txtfac[i]->text();
    r.fec[i] = Txtfec[i]->Value();
    r.cli[i] = Txtcli[i]->text();
  }
  r.ser = {Txtser1->text(), Txtser2->text()};
}

void FrmLEmiDes::Listar(bool preliminar) {
  Recoge();
  bool hecho = false;
  try {
    hecho = logica_.ImprimeListado(preliminar, this);
  } catch (const db::Error& e) {
    seam::message("Error " + QString::number(e.number()) + "\n" + db::UserText(e), 16, MMain::TituloAplicacion);
  }
  Muestra();
  if (!hecho) Txtfac[0]->setFocus();
}

bool FrmLEmiDes::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      const QObject* campos[4] = {Txtcli[0], Txtcli[1], Txtser1, Txtser2};
      for (int n = 0; n < 4; ++n) {
        if (o != campos[n]) continue;
        Recoge();
        const bool pasa = logica_.ValidaCampo(n);
        Muestra();
        if (!pasa) return true;
      }
    }
  }
  return VentanaListado::eventFilter(o, e);
}

FrmLEmiDes* FrmLEmiDes::Abre(QWidget* parent) {
  static QPointer<FrmLEmiDes> unica;
  if (!unica) {
    unica = new FrmLEmiDes(parent);
    unica->setAttribute(Qt::WA_DeleteOnClose);
  }
  unica->show();
  unica->raise();
  unica->activateWindow();
  return unica;
}
