#include "invoicing/listings/frmTotFac.h"

#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

frmTotFac::frmTotFac(QWidget* parent, const QDate& hoy) : VentanaListado(parent), logica_(hoy) {
  setObjectName("frmTotFac");
  setWindowTitle("Total Dudereado");
  auto* v = new QVBoxLayout(this);
  auto* titulo = new QLabel("Listado de Ventas", this);
  titulo->setObjectName("Label1");
  v->addWidget(titulo);
  auto* tipo = new QGroupBox(" Tipo de listado ", this);
  tipo->setObjectName("Frame1");
  auto* tl = new QGridLayout(tipo);
  const char* opciones[] = {"Por &Conceptos", "Por C&lientes"};
  for (int i = 0; i < 2; ++i) {
    optListado[i] = new QRadioButton(opciones[i], tipo);
    optListado[i]->setObjectName(QString("optListado(%1)").arg(i));
    optListado[i]->installEventFilter(this);
    tl->addWidget(optListado[i], 0, i);
    connect(optListado[i], &QRadioButton::clicked, this, [this, i] {
      Recoge();
      logica_.ClickOpcion(i);
      Muestra();
    });
  }
  auto caja = [&](const QString& nombre, const QString& rotulo, const QString& ayuda) {
    auto* c = new QCheckBox(rotulo, tipo);
    c->setObjectName(nombre);
    c->setToolTip(ayuda);
    return c;
  };
  chkDesCon = caja("chkDesCon", "Desglose de conceptos .......", "Desglose de los conceptos por cliente.");
  chkTot = caja("chkTot", QString::fromUtf8("Sólo Totales.........."), "Totaliza todas las zerorivu del cliente");
  chkDesFac = caja("chkDesFac", "Desglose de zerorivu .........", "Desglose de las zerorivu");
  chkTotalizar = caja("chkTotalizar", "Totalizar Zerorivu ................", "Totaliza el desglose de los conceptos.");
  chkImportes = caja("chkImportes", "Ocultar Importes ...", "Oculta los importes monetarios.");
  tl->addWidget(chkDesCon, 1, 0);
  tl->addWidget(chkTot, 1, 1);
  tl->addWidget(chkDesFac, 2, 1);
  tl->addWidget(chkTotalizar, 3, 1);
  tl->addWidget(chkImportes, 2, 0);
  connect(chkTot, &QCheckBox::clicked, this, [this] {
    Recoge();
    logica_.ClickTot();
    Muestra();
  });
  connect(chkDesFac, &QCheckBox::clicked, this, [this] {
    Recoge();
    logica_.ClickDesFac();
    Muestra();
  });
  v->addWidget(tipo);

  auto* rangos = new QGroupBox(this);
  auto* g = new QGridLayout(rangos);
  auto texto = [&](const QString& nombre, const QString& ayuda, int largo) {
    auto* t = new TnControl::txtLetras(rangos);
    t->setObjectName(nombre);
    t->setToolTip(ayuda);
    t->setMaxLength(largo);
    t->installEventFilter(this);
    return t;
  };
  const char* etiquetas[4][2] = {{"Cliente Inicial............", "Cliente Final.............."},
                                 {"Concepto Inicial ........", "Concepto Final .........."},
                                 {"Fecha Inicial ..............", "Fecha Final ..............."},
                                 {"Agente Inicial ..........", "Agente Final ............"}};
  const char* ayudas[3][2] = {{"Código Cliente Inicial. [Enter] -> Elegir", "Código Cliente Final. [Enter] -> Elegir"},
                              {"Cód.Concepto Inicial. [Enter] -> Elegir", "Cód. Concepto Final. [Enter] -> Elegir"},
                              {"Fecha Inicial", "Fecha Final"}};
  for (int i = 0; i < 2; ++i) {
    Txtcli[i] = texto(QString("Txtcli(%1)").arg(i), QString::fromUtf8(ayudas[0][i]), 30);
    Txtcon[i] = texto(QString("Txtcon(%1)").arg(i), QString::fromUtf8(ayudas[1][i]), 30);
    Txtfec[i] = new TnControl::txtFec(rangos);
    Txtfec[i]->setObjectName(QString("Txtfec(%1)").arg(i));
    Txtfec[i]->setToolTip(ayudas[2][i]);
    Txtage[i] = texto(QString("Txtage(%1)").arg(i), {}, 30);
    QWidget* campos[4] = {Txtcli[i], Txtcon[i], Txtfec[i], Txtage[i]};
    for (int f = 0; f < 4; ++f) {
      g->addWidget(new QLabel(etiquetas[f][i], rangos), f, 2 * i);
      g->addWidget(campos[f], f, 2 * i + 1);
    }
  }
  Txtser1 = texto("Txtser1", {}, 2);
  Txtser2 = texto("Txtser2", {}, 2);
  g->addWidget(new QLabel("Serie Inicial .........", rangos), 4, 0);
  g->addWidget(Txtser1, 4, 1);
  g->addWidget(new QLabel("Serie Final ...........", rangos), 4, 2);
  g->addWidget(Txtser2, 4, 3);
  lblImp = new QLabel("Importe superior a.....", rangos);
  lblImp->setObjectName("lblImp");
  txtImp = TnControl::CajaImporte(rangos, "txtImp", "", this, 12);
  txtImp->setToolTip(QString::fromUtf8("Importe a superar por el total de las zerorivu"));
  g->addWidget(lblImp, 5, 0);
  g->addWidget(txtImp, 5, 1);
  v->addWidget(rangos);

  auto* botones = new QHBoxLayout;
  Boton(botones, "Cmdaceptar", "&Pantalla", "Hacer el listado ", [this] { HacerListado(true); });
  Boton(botones, "cmdImpresora", "&Impresora", {}, [this] { HacerListado(false); });
  Boton(botones, "Cmdsalir", "&Salir", "Salir del listado", [this] { close(); });
  v->addLayout(botones);
  TnAyu = new QLabel(this);
  TnAyu->setObjectName("TnAyu");
  v->addWidget(TnAyu);
  Comun05::PintaFormulario(this, "Z");
  Muestra();
}

QWidget* frmTotFac::Campo(int n) const {
  switch (n) {
    case 0:
    case 1: return Txtcli[n];
    case 2:
    case 3: return Txtcon[n - 2];
    case 5: return Txtfec[0];
    case 6: return Txtser1;
    case 7: return Txtser2;
    default: return nullptr;
  }
}

void frmTotFac::Muestra() {
  mostrando_ = true;
  const listados::PantallaTotFac& p = logica_.P();
  optListado[p.optListado]->setChecked(true);
  const std::tuple<QCheckBox*, bool, bool> cajas[] = {{chkDesCon, p.chkDesCon, p.chkDesConVisible},
                                                      {chkTot, p.chkTot, p.chkTotVisible},
                                                      {chkDesFac, p.chkDesFac, p.chkDesFacVisible},
                                                      {chkTotalizar, p.chkTotalizar, p.chkTotalizarVisible},
                                                      {chkImportes, p.chkImportes, true}};
  for (const auto& [c, marcado, visible] : cajas) {
    c->setChecked(marcado);
    c->setVisible(visible);
  }
  for (int i = 0; i < 2; ++i) {
    Txtcli[i]->setText(p.cli[i]);
    Txtcon[i]->setText(p.con[i]);
    Txtage[i]->setText(p.age[i]);
    Txtfec[i]->setValue(p.fec[i]);
  }
  Txtser1->setText(p.ser[0]);
  Txtser2->setText(p.ser[1]);
  txtImp->setText(p.txtImp);
  txtImp->setVisible(p.txtImpVisible);
  lblImp->setVisible(p.txtImpVisible);
  mostrando_ = false;
}

void frmTotFac::Recoge() {
  listados::PantallaTotFac& p = logica_.P();
  p.optListado = optListado[1]->isChecked() ? 1 : 0;
  p.chkDesCon = chkDesCon->isChecked();
  p.chkTot = chkTot->isChecked();
  p.chkDesFac = chkDesFac->isChecked();
  p.chkTotalizar = chkTotalizar->isChecked();
  p.chkImportes = chkImportes->isChecked();
  for (int i = 0; i < 2; ++i) {
    p.cli[i] = Txtcli[i]->text();
    p.con[i] = Txtcon[i]->text();
    p.age[i] = Txtage[i]->text();
    p.fec[i] = Txtfec[i]->Value();
  }
  p.ser = {Txtser1->text(), Txtser2->text()};
  p.txtImp = txtImp->text();
}

void frmTotFac::HacerListado(bool preliminar) {
  Recoge();
  try {
    logica_.HacerListado(preliminar, this);
  } catch (const db::Error& e) {
    seam::message("Error " + QString::number(e.number()) + "\n" + db::UserText(e), 16, MMain::TituloAplicacion);
  }
  const int foco = logica_.P().foco;
  Muestra();
  if (QWidget* w = Campo(foco)) w->setFocus();
  else optListado[0]->setFocus();
}

bool frmTotFac::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn && (o == optListado[0] || o == optListado[1])) TnAyu->setText("Elija tipo de Listado");
  if (e->type() != QEvent::KeyPress) return VentanaListado::eventFilter(o, e);
  const int k = static_cast<QKeyEvent*>(e)->key();
  if (k != Qt::Key_Return && k != Qt::Key_Enter) return VentanaListado::eventFilter(o, e);
  if (o == optListado[0] || o == optListado[1]) {
    focusNextChild();
    return true;
  }
  const std::pair<QObject*, int> campos[] = {{Txtcli[0], 0}, {Txtcli[1], 1}, {Txtcon[0], 2},
                                             {Txtcon[1], 3}, {Txtser1, 6},   {Txtser2, 7}};
  for (const auto& [c, n] : campos) {
    if (o != c) continue;
    Recoge();
    const bool pasa = logica_.ValidaCampo(n, false);
    Muestra();
    if (!pasa) {
      if (QWidget* w = Campo(logica_.P().foco)) w->setFocus();
      return true;
    }
  }
  for (int i = 0; i < 2; ++i) {
    if (o != Txtage[i]) continue;
    Recoge();
    const bool pasa = logica_.ValidaAgente(i);
    Muestra();
    if (!pasa) return true;
  }
  return VentanaListado::eventFilter(o, e);
}

frmTotFac* frmTotFac::Abre(QWidget* parent) {
  static QPointer<frmTotFac> unica;
  if (!unica) {
    unica = new frmTotFac(parent);
    unica->setAttribute(Qt::WA_DeleteOnClose);
  }
  unica->show();
  unica->raise();
  unica->activateWindow();
  return unica;
}
