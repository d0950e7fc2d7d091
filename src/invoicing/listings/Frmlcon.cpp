#include "invoicing/listings/Frmlcon.h"

#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const char* kCian = "background-color: rgb(192, 255, 255);";
}

Frmlcon::Frmlcon(QWidget* parent) : VentanaListado(parent) {
  setObjectName("Frmlcon");
  setWindowTitle("Listado de conceptos asignados a Clientes.");
  auto* v = new QVBoxLayout(this);
  auto* titulo = new QLabel("Listado conceptos asignados a clientes", this);
  titulo->setObjectName("Lbltit");
  v->addWidget(titulo);
  auto* rangos = new QGroupBox(" Rangos Consulta ", this);
  auto* g = new QGridLayout(rangos);
  int fila = 0;
  auto par = [&](std::array<TnControl::txtLetras*, 2>& c, const char* nombre, const char* e0, const char* e1) {
    const char* e[2] = {e0, e1};
    for (int i = 0; i < 2; ++i) {
      c[i] = new TnControl::txtLetras(rangos);
      c[i]->setObjectName(QString("%1(%2)").arg(nombre).arg(i));
      c[i]->installEventFilter(this);
      g->addWidget(new QLabel(e[i], rangos), fila, 0);
      g->addWidget(c[i], fila++, 1);
    }
  };
  par(Txtcli, "Txtcli", "Cliente Inicial..", "Cliente Final....");
  par(Txtage, "Txtage", "Agente Inicial..", "Agente Final....");
  txtSec1 = new TnControl::txtNum(rangos);
  txtSec1->setObjectName("txtSec1");
  txtSec1->setMaxLength(3);
  txtSec2 = new TnControl::txtNum(rangos);
  txtSec2->setObjectName("txtSec2");
  txtSec2->setMaxLength(3);
  txtSec2->setText("999");
  g->addWidget(new QLabel(QString::fromUtf8("Sección Inicial.."), rangos), fila, 0);
  g->addWidget(txtSec1, fila++, 1);
  g->addWidget(new QLabel(QString::fromUtf8("Sección Final..."), rangos), fila, 0);
  g->addWidget(txtSec2, fila++, 1);
  v->addWidget(rangos);

  ChkTodos = new TnControl::TnCheck(this);
  ChkTodos->setObjectName("ChkTodos");
  ChkTodos->setText("&Todos los Conceptos");
  v->addWidget(ChkTodos);
  Cmbcon = new QComboBox(this);
  Cmbcon->setObjectName("Cmbcon");
  Cmbcon->addItems(logica_.P().Cmbcon);
  Cmbcon->installEventFilter(this);
  v->addWidget(new QLabel("Concepto:", this));
  v->addWidget(Cmbcon);
  v->addWidget(new QLabel("Deshabilite la casilla de Todos los conceptos si quiere listar un concepto en concreto. ", this));
  connect(ChkTodos, &QCheckBox::clicked, this, [this](bool marcado) {
    Recoge();
    logica_.MarcaTodos(marcado);
    Muestra();
  });
  connect(Cmbcon, &QComboBox::activated, this, [this](int i) { logica_.EligeConcepto(i); });
  Lstper = new QListWidget(this);
  Lstper->setObjectName("Lstper");
  Lstper->addItems(listados::FrmlconLogica::Periodicidades());
  Lstper->setMaximumHeight(110);
  Lstper->installEventFilter(this);
  v->addWidget(new QLabel("Periodicidad:", this));
  v->addWidget(Lstper);

  bloqueDestino = new QWidget(this);
  auto* bd = new QGridLayout(bloqueDestino);
  cmbFact = new QComboBox(bloqueDestino);
  cmbFact->setObjectName("cmbFact");
  cmbFact->addItems(listados::FrmlconLogica::Destinos());
  cmbFact->installEventFilter(this);
  ChkDatAux = new TnControl::TnCheck(bloqueDestino);
  ChkDatAux->setObjectName("ChkDatAux");
  ChkDatAux->setText("Datos Auxiliares");
  ChkDatBanco = new TnControl::TnCheck(bloqueDestino);
  ChkDatBanco->setObjectName("ChkDatBanco");
  ChkDatBanco->setText("Datos Bancarios");
  bd->addWidget(new QLabel("Duderear a .", bloqueDestino), 0, 0);
  bd->addWidget(cmbFact, 0, 1);
  bd->addWidget(ChkDatAux, 1, 0);
  bd->addWidget(ChkDatBanco, 1, 1);
  v->addWidget(bloqueDestino);

  auto* fechas = new QGroupBox("Rango fechas Por:", this);
  auto* gf = new QGridLayout(fechas);
  const char* periodos[] = {"F. Alta", "F. Baja", "Solo de alta actualmente"};
  auto* grupoPer = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    OptPer[i] = new QRadioButton(periodos[i], fechas);
    OptPer[i]->setObjectName(QString("OptPer(%1)").arg(i));
    OptPer[i]->installEventFilter(this);
    grupoPer->addButton(OptPer[i]);
    gf->addWidget(OptPer[i], 0, i);
  }
  const char* ef[] = {"Fec.Inicial.. ", "Fec.Final...."};
  for (int i = 0; i < 2; ++i) {
    Txtfec[i] = new TnControl::txtFec(fechas);
    Txtfec[i]->setObjectName(QString("Txtfec(%1)").arg(i));
    gf->addWidget(new QLabel(ef[i], fechas), i + 1, 0);
    gf->addWidget(Txtfec[i], i + 1, 1);
  }
  v->addWidget(fechas);
  auto* orden = new QGroupBox("Ordenado Por:", this);
  auto* go = new QGridLayout(orden);
  const char* ordenes[] = {"Por Nombre", "Por Código"};
  auto* grupoOrd = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    Optord[i] = new QRadioButton(QString::fromUtf8(ordenes[i]), orden);
    Optord[i]->setObjectName(QString("Optord(%1)").arg(i));
    Optord[i]->installEventFilter(this);
    grupoOrd->addButton(Optord[i]);
    go->addWidget(Optord[i], 0, i);
  }
  v->addWidget(orden);
  chkImpMens = new TnControl::TnCheck(this);
  chkImpMens->setObjectName("chkImpMens");
  chkImpMens->setText("&Importes mensuales");
  v->addWidget(chkImpMens);
  chkTornal = new QCheckBox("Listado Tornal", this);
  chkTornal->setObjectName("chkTornal");
  v->addWidget(chkTornal);
  // Without the marker the invoicing target stays "CLIENTES".
  bloqueDestino->setVisible(MMain::OpcionDirCon);
  chkTornal->setVisible(MMain::OpcionDirCon);
  v->addLayout(FilaPantalla([this](bool pantalla) { Listar(pantalla); }, QStringLiteral("Comenzar el listado"),
                            QStringLiteral("Listar etiquetas"), QStringLiteral("Salir de la pantalla")));
  Comun05::PintaFormulario(this, "Z");
  Muestra();
}

void Frmlcon::Muestra() {
  const auto& p = logica_.P();
  for (int i = 0; i < 2; ++i) {
    Txtcli[i]->setText(p.Txtcli[i]);
    Txtage[i]->setText(p.Txtage[i]);
    Txtfec[i]->setValue(p.Txtfec[i]);
    Optord[i]->setChecked(p.Optord == i);
  }
  for (int i = 0; i < 3; ++i) OptPer[i]->setChecked(p.OptPer == i);
  ChkTodos->setChecked(p.ChkTodos);
  ChkTodos->setEnabled(p.ChkTodosHabilitado);
  Cmbcon->setEnabled(p.CmbconHabilitado);
  Cmbcon->setCurrentIndex(p.CmbconIndice);
  Lstper->setCurrentRow(p.Lstper);
  cmbFact->setCurrentIndex(p.cmbFact);
  ChkDatAux->setChecked(p.ChkDatAux);
  ChkDatBanco->setChecked(p.ChkDatBanco);
}

void Frmlcon::Recoge() {
  auto& p = logica_.P();
  for (int i = 0; i < 2; ++i) {
    p.Txtcli[i] = Txtcli[i]->text();
    p.Txtage[i] = Txtage[i]->text();
    p.Txtfec[i] = Txtfec[i]->Value();
    if (Optord[i]->isChecked()) p.Optord = i;
  }
  for (int i = 0; i < 3; ++i)
    if (OptPer[i]->isChecked()) p.OptPer = i;
  p.txtSec1 = txtSec1->text();
  p.txtSec2 = txtSec2->text();
  p.ChkTodos = ChkTodos->isChecked();
  p.Lstper = Lstper->currentRow();
  p.cmbFact = std::max(0, cmbFact->currentIndex());
  p.chkImpMens = chkImpMens->isChecked();
  p.ChkDatAux = ChkDatAux->isChecked();
  p.ChkDatBanco = ChkDatBanco->isChecked();
  p.chkTornal = chkTornal->isChecked();
}

void Frmlcon::Listar(bool preliminar) {
  Recoge();
  try {
    logica_.ImprimeListado(preliminar, this);
  } catch (const db::Error& e) {
    seam::message("Error " + QString::number(e.number()) + "\n" + db::UserText(e), 16, MMain::TituloAplicacion);
  }
  Muestra();
  const QString f = logica_.P().foco;
  if (f == QLatin1String("Cmbcon")) Cmbcon->setFocus();
  else if (f == QLatin1String("Lstper")) Lstper->setFocus();
  else Txtcli[0]->setFocus();
}

bool Frmlcon::eventFilter(QObject* o, QEvent* e) {
  auto* w = qobject_cast<QWidget*>(o);
  if ((o == Cmbcon || o == cmbFact || o == Lstper) && e->type() == QEvent::FocusIn) w->setStyleSheet(kCian);
  if ((o == Cmbcon || o == Lstper) && e->type() == QEvent::FocusOut) w->setStyleSheet("background-color: white;");
  if (o == cmbFact && e->type() == QEvent::FocusOut) w->setStyleSheet({});
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    const bool intro = k == Qt::Key_Return || k == Qt::Key_Enter;
    for (int i = 0; i < 2 && intro; ++i) {
      for (auto [campo, tipo] : {std::pair{Txtcli[i], listados::Campo::Cliente}, std::pair{Txtage[i], listados::Campo::Agente}}) {
        if (o != campo) continue;
        QString t = campo->text();
        const bool pasa = listados::ValidaCampo(tipo, t);
        campo->setText(t);
        if (!pasa) return true;
      }
    }
    const bool saltaConIntro = o == Cmbcon || o == cmbFact || o == Lstper || o == Optord[0] || o == Optord[1] ||
                               o == OptPer[0] || o == OptPer[1] || o == OptPer[2];
    if (intro && saltaConIntro) {
      focusNextChild();
      return true;
    }
  }
  if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Up &&
      (o == Optord[0] || o == Optord[1])) {
    focusPreviousChild();
    return true;
  }
  return VentanaListado::eventFilter(o, e);
}

Frmlcon* Frmlcon::Abre(QWidget* parent) {
  static QPointer<Frmlcon> unica;
  if (!unica) {
    unica = new Frmlcon(parent);
    unica->setAttribute(Qt::WA_DeleteOnClose);
  }
  unica->show();
  unica->raise();
  unica->activateWindow();
  return unica;
}
