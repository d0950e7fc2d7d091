#include "invoicing/listings/Frmlasig.h"

#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/TurnoEventos.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

Frmlasig::Frmlasig(QWidget* parent) : VentanaListado(parent) {
  setObjectName("Frmlasig");
  setWindowTitle("Listado de Conceptos Dudereados a Clientes.");
  auto* v = new QVBoxLayout(this);
  auto* titulo = new QLabel("Listado Conceptos dudereados", this);
  titulo->setObjectName("Lbltit");
  v->addWidget(titulo);
  auto* arriba = new QHBoxLayout;
  v->addLayout(arriba);
  auto* marco = new QGroupBox(" Rangos Consulta ", this);
  auto* g = new QGridLayout(marco);
  const char* etiquetas[5][2] = {{"Duderea Inicial..", "Duderea Final...."},
                                 {"Fecha Inicial.......", "Fecha Final.........."},
                                 {"Cliente Inicial..", "Cliente Final...."},
                                 {"Agente Inicial..", "Agente Final...."},
                                 {"Serie Inicial.....", "Serie Final......"}};
  for (int i = 0; i < 2; ++i) {
    auto texto = [&](const QString& nombre, int largo) {
      auto* t = new TnControl::txtLetras(marco);
      t->setMinimumWidth(80);
      t->setObjectName(QString("%1(%2)").arg(nombre).arg(i));
      t->setMaxLength(largo);
      t->installEventFilter(this);
      return t;
    };
    Txtfac[i] = texto("Txtfac", 6);
    Txtfec[i] = new TnControl::txtFec(marco);
    Txtfec[i]->setMinimumWidth(95);
    Txtfec[i]->setObjectName(QString("Txtfec(%1)").arg(i));
    Txtcli[i] = texto("Txtcli", 30);
    Txtage[i] = texto("Txtage", 30);
    Txtser[i] = texto("Txtser", 2);
    QWidget* campos[5] = {Txtfac[i], Txtfec[i], Txtcli[i], Txtage[i], Txtser[i]};
    for (int f = 0; f < 5; ++f) {
      g->addWidget(new QLabel(etiquetas[f][i], marco), f, 2 * i);
      g->addWidget(campos[f], f, 2 * i + 1);
    }
  }
  auto* orden = new QGroupBox("Ordenado Por:", marco);
  auto* ol = new QHBoxLayout(orden);
  const char* opciones[] = {"&Nombre", "&Código"};
  for (int i = 0; i < 2; ++i) {
    Optnom[i] = new QRadioButton(QString::fromUtf8(opciones[i]), orden);
    Optnom[i]->setObjectName(QString("Optnom(%1)").arg(i));
    Optnom[i]->installEventFilter(this);
    ol->addWidget(Optnom[i]);
  }
  g->addWidget(orden, 5, 0, 1, 4);
  arriba->addWidget(marco);
  auto* listas = new QGridLayout;
  arriba->addLayout(listas);
  Lstcon = new QListWidget(this);
  Lstcon->setObjectName("Lstcon");
  Lstcon->setToolTip("ENTER para Seleccionar el Concepto.");
  Lstsel = new QListWidget(this);
  Lstsel->setObjectName("Lstsel");
  Lstsel->setToolTip("Pulse ENTER para Eliminar el Concepto de la Lista.");
  listas->addWidget(new QLabel("Conceptos Disponibles: ", this), 0, 0);
  listas->addWidget(Lstcon, 1, 0);
  listas->addWidget(new QLabel("Conceptos Seleccionados:", this), 0, 1);
  listas->addWidget(Lstsel, 1, 1);
  for (QListWidget* l : {Lstcon, Lstsel}) l->installEventFilter(this);
  connect(Lstcon, &QListWidget::itemDoubleClicked, this, [this] { Mueve(true); });
  connect(Lstsel, &QListWidget::itemDoubleClicked, this, [this] { Mueve(false); });
  PBar = new QProgressBar(this);
  PBar->setObjectName("PBar");
  PBar->setRange(0, 100);
  v->addWidget(PBar);
  logica_.Progreso = [this](int n) {
    PBar->setValue(n);
    ui::RepintaProgreso(this);
  };
  v->addLayout(FilaBotones(QStringLiteral("Comenzar el listado"), [this](bool pantalla) { Listar(pantalla); }));
  Comun05::PintaFormulario(this, "Z");
  Muestra();
}

void Frmlasig::Muestra() {
  const listados::PantallaAsig& p = logica_.P();
  for (int i = 0; i < 2; ++i) {
    Txtfac[i]->setText(p.Txtfac[i]);
    Txtfec[i]->setValue(p.Txtfec[i]);
    Txtcli[i]->setText(p.Txtcli[i]);
    Txtage[i]->setText(p.Txtage[i]);
    Txtser[i]->setText(p.Txtser[i]);
  }
  Optnom[p.Optnom]->setChecked(true);
  Lstcon->clear();
  Lstcon->addItems(p.Lstcon);
  Lstcon->setCurrentRow(p.conElegido);
  Lstsel->clear();
  Lstsel->addItems(p.Lstsel);
  Lstsel->setCurrentRow(p.selElegido);
  PBar->setVisible(p.PBarVisible);
}

void Frmlasig::Recoge() {
  listados::PantallaAsig& p = logica_.P();
  for (int i = 0; i < 2; ++i) {
    p.Txtfac[i] = Txtfac[i]->text();
    p.Txtfec[i] = Txtfec[i]->Value();
    p.Txtcli[i] = Txtcli[i]->text();
    p.Txtage[i] = Txtage[i]->text();
    p.Txtser[i] = Txtser[i]->text();
  }
  p.Optnom = Optnom[1]->isChecked() ? 1 : 0;
  p.conElegido = Lstcon->currentRow();
  p.selElegido = Lstsel->currentRow();
}

void Frmlasig::Mueve(bool haciaElegidos) {
  Recoge();
  logica_.MueveConcepto(haciaElegidos);
  Muestra();
}

void Frmlasig::Listar(bool preliminar) {
  Recoge();
  PBar->setVisible(true);
  try {
    // While the report is up the window stays where it is.
    if (!logica_.P().Lstsel.isEmpty()) Desactiva = false;
    logica_.ImprimeListado(preliminar, this);
  } catch (const db::Error& e) {
    seam::message("Error " + QString::number(e.number()) + "\n" + db::UserText(e), 16, MMain::TituloAplicacion);
  }
  Muestra();
  if (logica_.P().Lstsel.isEmpty()) Lstcon->setFocus();
}

bool Frmlasig::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return VentanaListado::eventFilter(o, e);
  const int k = static_cast<QKeyEvent*>(e)->key();
  if (k != Qt::Key_Return && k != Qt::Key_Enter) return VentanaListado::eventFilter(o, e);
  if (o == Lstcon || o == Lstsel) {
    Mueve(o == Lstcon);
    return true;
  }
  if (o == Optnom[0] || o == Optnom[1]) {
    Lstcon->setFocus();
    return true;
  }
  for (int i = 0; i < 2; ++i) {
    if (o == Txtser[i]) {
      Recoge();
      const bool pasa = logica_.ValidaSerie(i, false);
      Muestra();
      if (!pasa) return true;
    }
    if (o == Txtcli[i] || o == Txtage[i]) {
      Recoge();
      QString& t = o == Txtcli[i] ? logica_.P().Txtcli[i] : logica_.P().Txtage[i];
      const bool pasa = listados::ValidaCampo(o == Txtcli[i] ? listados::Campo::Cliente : listados::Campo::Agente, t);
      Muestra();
      if (!pasa) return true;
    }
  }
  return VentanaListado::eventFilter(o, e);
}

Frmlasig* Frmlasig::Abre(QWidget* parent) {
  static QPointer<Frmlasig> unica;
  if (!unica) {
    unica = new Frmlasig(parent);
    unica->setAttribute(Qt::WA_DeleteOnClose);
  }
  unica->Desactiva = true;
  unica->show();
  unica->raise();
  unica->activateWindow();
  return unica;
}
