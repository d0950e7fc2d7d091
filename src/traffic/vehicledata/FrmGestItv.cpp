#include "traffic/vehicledata/FrmGestItv.h"

#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/controls/Mantenimiento.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/Comun05.h"
#include "ui/grid/GridModelo.h"
#include "ui/grid/TnGrid.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

FrmGestItv::FrmGestItv(QWidget* parent, long cod) : QDialog(parent) {
  logica_.Cod = cod;
  setObjectName("FrmGestItv");
  setWindowTitle(QStringLiteral("Mantenimiento de Estaciones de Itv"));
  resize(560, 480);
  auto* v = new QVBoxLayout(this);
  v->addWidget(ui::mantenimiento::Cabecera(this, QStringLiteral("Mantenimiento de estaciones de Itv"),
                                           QStringLiteral("Estaciones de Itv")));
  auto* hp = new QHBoxLayout;
  hp->addWidget(new QLabel(QStringLiteral("Codigo Provincia ...."), this));
  txtProItv = new TnControl::txtLetras(this);
  txtProItv->setObjectName("txtProItv");
  txtProItv->setSolonumeros(true);
  txtProItv->setMaxLength(2);
  txtProItv->setLupa(true);
  txtProItv->setToolTip(QStringLiteral("Código Provincia"));
  txtProItv->installEventFilter(this);
  hp->addWidget(txtProItv);
  LblCodPro = new QLabel(this);
  LblCodPro->setObjectName("LblCodPro");
  hp->addWidget(LblCodPro, 1);
  v->addLayout(hp);
  TnTool1 = new TnTool(this);
  TnTool1->setObjectName("TnTool1");
  v->addWidget(TnTool1);
  Grid1 = new ui::grid::TnGrid(this);
  Grid1->setObjectName("Grid1");
  Grid1->setCadena(MMain::ConexionCOMUN);
  Grid1->setColumnas({{"CodEstacion", QString::fromUtf8("Código"), 70}, {"Estacion", QString::fromUtf8("Descripción"), 380}});
  Grid1->PrepararGrid(0, false, 0, false);
  Grid1->setFilterBar(false);
  v->addWidget(Grid1, 1);
  fraDat = new QFrame(this);
  fraDat->setObjectName("fraDat");
  fraDat->setFrameShape(QFrame::StyledPanel);
  auto* g = new QGridLayout(fraDat);
  Txtcod = new TnControl::txtLetras(fraDat);
  Txtcod->setObjectName("Txtcod");
  Txtcod->setSolonumeros(true);
  Txtcod->setMaxLength(3);
  Txtcod->setDataField(QStringLiteral("CodEstacion"));
  Txtcod->setTabla(QStringLiteral("EstacionItv"));
  Txtdes = new TnControl::txtLetras(fraDat);
  Txtdes->setObjectName("Txtdes");
  Txtdes->setMaxLength(50);
  Txtdes->setDataField(QStringLiteral("Estacion"));
  Txtdes->setTabla(QStringLiteral("EstacionItv"));
  for (auto* c : {Txtcod, Txtdes}) c->installEventFilter(this);
  g->addWidget(new QLabel(QString::fromUtf8("Código"), fraDat), 0, 0);
  g->addWidget(Txtcod, 0, 1);
  g->addWidget(new QLabel(QString::fromUtf8("Descripción"), fraDat), 1, 0);
  g->addWidget(Txtdes, 1, 1);
  v->addWidget(fraDat);
  TnAyu = new TnControl::TnMensa(this);
  TnAyu->setObjectName("TnAyu");
  v->addWidget(TnAyu);

  connect(TnTool1, &TnTool::BotAna, this, &FrmGestItv::Anadir);
  connect(TnTool1, &TnTool::BotMod, this, &FrmGestItv::Modificar);
  connect(TnTool1, &TnTool::BotBor, this, &FrmGestItv::Borrar);
  connect(TnTool1, &TnTool::BotGra, this, &FrmGestItv::Grabar);
  connect(TnTool1, &TnTool::BotSal, this, &FrmGestItv::Salir);
  connect(txtProItv, &TnControl::txtLetras::LupaClick, this, [this] {
    if (!txtProItv->isEnabled()) return;
    txtProItv->setText(QStringLiteral("0"));
    EnterProvincia();
  });
  connect(Grid1, &ui::grid::TnGrid::FilaCambiada, this, [this](int fila) { logica_.setActual(fila); });
  ui::mantenimiento::TeclasRegistro(Grid1, TnTool1, {[this] { Anadir(); }, [this] { Modificar(); }, [this] { Borrar(); }});
  connect(Grid1, &ui::grid::TnGrid::FocoRecibido, this,
          [this] { TnAyu->setText(QString::fromUtf8("[ENTER] -> Modificar. [INSERT] -> Añadir.")); });
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  muestra();
  if (cod != 0) {
    txtProItv->setText(QString::number(cod).rightJustified(2, '0'));
    EnterProvincia();
  }
}

void FrmGestItv::muestra() {
  const bool editando = logica_.modo() != FrmGestItvLogica::Modo::Browse;
  fraDat->setVisible(editando);
  Grid1->setEnabled(!editando);
  txtProItv->setEnabled(!editando);
  if (editando) {
    Txtcod->setText(logica_.Txtcod);
    Txtdes->setText(logica_.Txtdes);
    Txtcod->setEnabled(logica_.codEditable);
    TnTool1->Habilita(false, false, logica_.anadiendo());
    (logica_.codEditable && logica_.Txtcod.isEmpty() ? Txtcod : Txtdes)->setFocus();
  } else {
    LblCodPro->setText(logica_.LblCodPro);
    const int actual = logica_.Actual();  // the grid's reload moves to its first row
    Grid1->setParametros({logica_.txtProItv.trimmed()});
    Grid1->Abrir(QStringLiteral("SELECT CodEstacion, Estacion FROM EstacionItv WHERE CodPro = ? ORDER BY CodEstacion"));
    if (actual >= 0 && Grid1->filas() > actual) Grid1->setRow(actual);
    logica_.setActual(actual);
    const bool vacia = logica_.Lista().empty();
    if (logica_.hayProvincia()) {
      TnTool1->HabiManual(true, !vacia, !vacia, false, false, false, false, false, false, false, false, true);
    } else {
      // no province: only Exit
      TnTool1->HabiManual(false, false, false, false, false, false, false, false, false, false, false, true);
    }
    Grid1->setFocus();
  }
}

void FrmGestItv::leeCampos() {
  logica_.Txtcod = Txtcod->text();
  logica_.Txtdes = Txtdes->text();
}

void FrmGestItv::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!activada_) {
    activada_ = true;
    if (logica_.Cod != 0 && logica_.hayProvincia()) Anadir();
  }
}

void FrmGestItv::EnterProvincia() {
  logica_.txtProItv = txtProItv->text();
  const bool hay = logica_.EnterProvincia(txtProItv);
  txtProItv->setText(logica_.txtProItv);
  if (hay) muestra();
  else if (!logica_.hayProvincia())
    TnTool1->HabiManual(false, false, false, false, false, false, false, false, false, false, false, true);
}

void FrmGestItv::Anadir() {
  if (logica_.Anadir()) muestra();
}

void FrmGestItv::Modificar() {
  if (logica_.Modificar()) muestra();
}

void FrmGestItv::Borrar() {
  logica_.Borrar();
  muestra();
}

void FrmGestItv::Grabar() {
  leeCampos();
  bool cerrar = false;
  if (!logica_.Grabar(cerrar)) {
    Txtcod->setText(logica_.Txtcod);
    return;
  }
  if (cerrar) {
    setProperty("Tag", logica_.Txtcod.trimmed());
    hide();
    accept();
    return;
  }
  muestra();
}

void FrmGestItv::Salir() {
  if (logica_.modo() != FrmGestItvLogica::Modo::Browse) {
    logica_.Cancela();
    muestra();
    return;
  }
  reject();
}

bool FrmGestItv::EnterCodigo() {
  leeCampos();
  const bool paso = logica_.ValidaDatos(1, false);
  Txtcod->setText(logica_.Txtcod);
  (paso ? Txtdes : Txtcod)->setFocus();
  return paso;
}

void FrmGestItv::EnterDescripcion() {
  leeCampos();
  if (logica_.ValidaDatos(2, false)) Grabar();
}

void FrmGestItv::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  if (!ui::mantenimiento::TeclaVentana(e->key(), fraDat->isVisible(), [this] { Salir(); }, [this] { Grabar(); }))
    QDialog::keyPressEvent(e);
}

bool FrmGestItv::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
  auto* ke = static_cast<QKeyEvent*>(e);
  const int k = ke->key();
  const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
  if (k == Qt::Key_Escape || (k == Qt::Key_PageDown && fraDat->isVisible())) {
    keyPressEvent(ke);
    return true;
  }
  if (o == Txtdes && k == Qt::Key_Up && Txtcod->isEnabled()) {
    Txtcod->setFocus();
    return true;
  }
  if (!enter) return QDialog::eventFilter(o, e);
  if (o == txtProItv) EnterProvincia();
  else if (o == Txtcod) EnterCodigo();
  else if (o == Txtdes) EnterDescripcion();
  else return QDialog::eventFilter(o, e);
  return true;
}

void FrmGestItv::Abre() {
  FrmGestItv f(nullptr, 0);
  f.exec();
}
