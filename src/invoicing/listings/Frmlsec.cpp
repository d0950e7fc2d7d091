#include "invoicing/listings/Frmlsec.h"

#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

Frmlsec::Frmlsec(QWidget* parent) : VentanaListado(parent) {
  setObjectName("Frmlsec");
  setWindowTitle("Listado de totales por secciones.");
  auto* v = new QVBoxLayout(this);
  auto* titulo = new QLabel(QString::fromUtf8(" Listado de   Totales   por Sección"), this);
  titulo->setObjectName("Lbltit");
  v->addWidget(titulo);
  auto* marco = new QGroupBox(" Rangos Consulta ", this);
  auto* g = new QGridLayout(marco);
  const char* etiquetas[3][2] = {{"Sección Inicial ...............", "Sección Final ................."},
                                 {"Duderea Inicial ..", "Duderea Final ...."},
                                 {"Fecha Inicial ............", "Fecha Final .............."}};
  for (int i = 0; i < 2; ++i) {
    txtSec[i] = new TnControl::txtLetras(marco);
    txtSec[i]->setMinimumWidth(80);
    txtSec[i]->setObjectName(QString("txtSec(%1)").arg(i));
    Txtfac[i] = new TnControl::txtLetras(marco);
    Txtfac[i]->setMinimumWidth(80);
    Txtfac[i]->setObjectName(QString("Txtfac(%1)").arg(i));
    Txtfec[i] = new TnControl::txtFec(marco);
    Txtfec[i]->setMinimumWidth(95);
    Txtfec[i]->setObjectName(QString("Txtfec(%1)").arg(i));
    QWidget* campos[3] = {txtSec[i], Txtfac[i], Txtfec[i]};
    for (int f = 0; f < 3; ++f) {
      g->addWidget(new QLabel(QString::fromUtf8(etiquetas[f][i]), marco), 3 * i + f, 0);
      g->addWidget(campos[f], 3 * i + f, 1);
    }
  }
  v->addWidget(marco);
  v->addLayout(FilaBotones(QStringLiteral("Listar etiquetas"), [this](bool pantalla) { Listar(pantalla); }));
  Comun05::PintaFormulario(this, "Z");
  Muestra();
}

void Frmlsec::Muestra() {
  for (int i = 0; i < 2; ++i) {
    txtSec[i]->setText(logica_.P().txtSec[i]);
    Txtfac[i]->setText(logica_.P().Txtfac[i]);
    Txtfec[i]->setValue(logica_.P().Txtfec[i]);
  }
}

void Frmlsec::Recoge() {
  for (int i = 0; i < 2; ++i) {
    logica_.P().txtSec[i] = txtSec[i]->text();
    logica_.P().Txtfac[i] = Txtfac[i]->text();
    logica_.P().Txtfec[i] = Txtfec[i]->Value();
  }
}

void Frmlsec::Listar(bool preliminar) {
  Recoge();
  txtSec[0]->setFocus();
  try {
    logica_.ImprimeListado(preliminar, this);
  } catch (const db::Error& e) {
    seam::message("Error " + QString::number(e.number()) + "\n" + db::UserText(e), 16, MMain::TituloAplicacion);
  }
  Muestra();
}

Frmlsec* Frmlsec::Abre(QWidget* parent) {
  static QPointer<Frmlsec> unica;
  if (!unica) {
    unica = new Frmlsec(parent);
    unica->setAttribute(Qt::WA_DeleteOnClose);
  }
  unica->show();
  unica->raise();
  unica->activateWindow();
  return unica;
}
