#include "invoicing/generation/Frmlreten.h"

#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

Frmlreten::Frmlreten(QWidget* parent) : VentanaListado(parent) {
  setObjectName("Frmlreten");
  setWindowTitle(QStringLiteral("Listado de Retenciones"));
  auto* v = new QVBoxLayout(this);
  auto* marco = new QGroupBox(this);
  auto* g = new QGridLayout(marco);
  const char* etiquetas[3][2] = {{"Duderea Inicial .", "Duderea Final .."},
                                 {"Fecha Inicial ...............", "Fecha Final ................."},
                                 {"Cliente Inicial ..", "Cliente Final ...."}};
  for (int i = 0; i < 2; ++i) {
    Txtfac[i] = new TnControl::txtNum(marco);
    Txtfac[i]->setObjectName(QString("Txtfac(%1)").arg(i));
    Txtfac[i]->setEnteros(6);
    Txtfec[i] = new TnControl::txtFec(marco);
    Txtfec[i]->setObjectName(QString("Txtfec(%1)").arg(i));
    Txtfec[i]->setMiformato(QStringLiteral("dd/mm"));  // the year is the working year
    Txtcli[i] = new TnControl::txtLetras(marco);
    Txtcli[i]->setObjectName(QString("Txtcli(%1)").arg(i));
    Txtcli[i]->setMaxLength(10);
    Txtcli[i]->setLupa(true);
    QWidget* campos[3] = {Txtfac[i], Txtfec[i], Txtcli[i]};
    for (int f = 0; f < 3; ++f) {
      g->addWidget(new QLabel(QString::fromUtf8(etiquetas[f][i]), marco), f, 2 * i);
      g->addWidget(campos[f], f, 2 * i + 1);
    }
    // Enter in a client box: the picker for an empty or non-numeric text.
    connect(Txtcli[i], &TnControl::TnEntrada::KeyPress, this, [this, i](int& tecla) {
      if (tecla != 13) return;
      QString t = Txtcli[i]->text();
      const bool pasa = listados::ValidaCampo(listados::Campo::Cliente, t);
      Txtcli[i]->setText(t);
      if (!pasa) tecla = 0;
    });
  }
  chkOrden = new QCheckBox(QStringLiteral("Ordenado por Nombre de Cliente"), marco);
  chkOrden->setObjectName("chkOrden");
  g->addWidget(chkOrden, 3, 0, 1, 4);
  v->addWidget(marco);
  v->addLayout(FilaPantalla([this](bool pantalla) { Listar(pantalla); }, QStringLiteral("Comenzar el listado"), {},
                            QStringLiteral("Salir de la pantalla")));
  Comun05::PintaFormulario(this, "Z");
  Muestra();
}

void Frmlreten::Muestra() {
  const auto& p = logica_.P();
  for (int i = 0; i < 2; ++i) {
    Txtfac[i]->setText(p.Txtfac[i]);
    Txtfec[i]->setValue(p.Txtfec[i]);
    Txtcli[i]->setText(p.Txtcli[i]);
  }
  chkOrden->setChecked(p.chkOrden);
}

void Frmlreten::Recoge() {
  auto& p = logica_.P();
  for (int i = 0; i < 2; ++i) {
    p.Txtfac[i] = Txtfac[i]->text();
    // Day and month as shown; the year is the working year.
    const QStringList dm = Txtfec[i]->text().trimmed().split('/');
    const QDate d = dm.size() >= 2 ? QDate(MMain::Ejercicio.toInt(), dm[1].toInt(), dm[0].toInt()) : QDate();
    p.Txtfec[i] = d.isValid() ? d : Txtfec[i]->Value();
    p.Txtcli[i] = Txtcli[i]->text();
  }
  p.chkOrden = chkOrden->isChecked();
}

void Frmlreten::Listar(bool preliminar) {
  Recoge();
  Txtfac[0]->setFocus();
  try {
    logica_.ImprimeListado(preliminar, this);
  } catch (const db::Error& e) {
    seam::message("Error " + QString::number(e.number()) + "\n" + db::UserText(e), 16, MMain::TituloAplicacion);
  }
  Muestra();
}

void Frmlreten::changeEvent(QEvent* e) {
  // Unlike the other listing windows, which go to the back, this one stays
  // in sight above the others; a modal window it opened keeps the front.
  QDialog::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow() &&
      !QApplication::activeModalWidget())
    raise();
}

Frmlreten* Frmlreten::Abre(QWidget* parent) {
  static QPointer<Frmlreten> unica;
  if (!unica) {
    unica = new Frmlreten(parent);
    unica->setAttribute(Qt::WA_DeleteOnClose);
  }
  unica->show();
  unica->raise();
  unica->activateWindow();
  return unica;
}
