#include "invoicing/masters/frmPorcent.h"

#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/masters/Porcentajes.h"
#include "invoicing/tools/ModPdf.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/grid/TnGrid.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QHeaderView>
#include <QShowEvent>
#include <QTableView>
#include <QLabel>
#include <QVBoxLayout>

frmPorcent::frmPorcent(QWidget* parent) : QDialog(parent) {
  ModPdf::TeclaAyuda(this);
  setObjectName("frmPorcent");
  setWindowTitle("Mantenimiento de Porcentajes");
  auto* v = new QVBoxLayout(this);
  tool_ = new TnTool(this);
  tool_->setObjectName("TnTool1");
  tool_->setVisibleAna(false);
  v->addWidget(tool_);
  v->addWidget(new QLabel("Porcentajes\nMantenimiento de porcentajes", this));
  grid_ = new ui::grid::TnGrid(this);
  grid_->setObjectName("dbGrid");
  grid_->setConexion(&MMain::ConexionBDEmpresa());
  grid_->setColumnas({{QString::fromUtf8("Por_Año"), "Años de Uso", 120},
                      {"Por_Porcen", "Porcentaje a Aplicar", 160, Qt::AlignRight, 2}});
  v->addWidget(grid_);
  frame_ = new QFrame(this);
  frame_->setObjectName("fraDat");
  auto* g = new QGridLayout(frame_);
  años_ = new TnControl::txtNum(frame_);
  años_->setObjectName(QString::fromUtf8("txtAños"));
  años_->setEnteros(3);
  años_->setNegativos(false);
  años_->setTextoayuda(QString::fromUtf8("Años de Uso del Vehículo"));
  años_->setLocked(true);
  porcen_ = new TnControl::txtNum(frame_);
  porcen_->setObjectName("txtPorcen");
  porcen_->setEnteros(3);
  porcen_->setDecimales(2);
  porcen_->setNegativos(false);
  porcen_->setTextoayuda("Porcentajes a Aplicar");
  porcen_->installEventFilter(this);
  g->addWidget(new QLabel(QString::fromUtf8("Años de Uso"), frame_), 0, 0);
  g->addWidget(años_, 0, 1);
  g->addWidget(new QLabel("Porcentaje a Aplicar", frame_), 1, 0);
  g->addWidget(porcen_, 1, 1);
  v->addWidget(frame_);
  auto* ayuda = new QLabel("Mantenimiento de Porcentajes", this);
  ayuda->setObjectName("TnAyu");
  v->addWidget(ayuda);
  frame_->hide();

  connect(tool_, &TnTool::BotMod, this, [this] { CambiaModo("M"); });
  connect(tool_, &TnTool::BotBor, this, &frmPorcent::Borrar);
  connect(tool_, &TnTool::BotGra, this, [this] { GrabaPorcentaje(); });
  connect(tool_, &TnTool::BotSal, this, &frmPorcent::Salir);
  connect(grid_, &ui::grid::TnGrid::DobleClick, this, [this] {
    if (tool_->BotonActivo(3)) CambiaModo("M");
  });
  connect(grid_, &ui::grid::TnGrid::TeclaEnter, this, [this] {
    if (tool_->BotonActivo(3)) CambiaModo("M");
  });

  CargaRejilla();
  if (grid_->filas() == 0 && Porcentajes::CreaPorcentajes(MMain::ConexionBDEmpresa())) CargaRejilla();
}

void frmPorcent::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  AnchoRejilla();
}

void frmPorcent::AnchoRejilla() {
  const int ancho = grid_->AnchoParaColumnas(grid_->vista()->horizontalHeader()->length());
  if (grid_->minimumWidth() < ancho) grid_->setMinimumWidth(ancho);
}

bool frmPorcent::Editando() const { return !frame_->isHidden(); }

void frmPorcent::CargaRejilla() {
  grid_->Abrir(QString::fromUtf8("SELECT Por_Año,Por_Porcen FROM Porcentajes ORDER BY Por_Año"));
  tool_->Habilita(true, grid_->filas() == 0);
}

void frmPorcent::CambiaModo(const QString& modo) {
  if (modo == "M") {
    if (grid_->Row() < 0) return;
    frame_->show();
    grid_->setEnabled(false);
    tool_->Habilita(false, grid_->filas() == 0);
    tool_->HabiAux(false, 1);
    años_->setValue(grid_->valor(0).toDouble());
    porcen_->setValue(grid_->valor(1).toDouble());
    leido_ = grid_->valor(1).toDouble();  // as shown: the save goes against it
    años_->setLocked(true);
    porcen_->setFocus();
  } else {
    frame_->hide();
    tool_->Habilita(true, grid_->filas() == 0);
    tool_->HabiAux(true, 1);
    grid_->setEnabled(true);
    grid_->setFocus();
  }
}

bool frmPorcent::GrabaPorcentaje() {
  if (!Editando()) return false;
  const int años = static_cast<int>(años_->Value());
  QString rechazo;
  try {
    rechazo = Porcentajes::Graba(MMain::ConexionBDEmpresa(), años, porcen_->Value(), leido_);
  } catch (const db::Error& e) {
    rechazo = db::UserText(e);
  }
  if (!rechazo.isEmpty()) {
    // The typed percentage stays on screen so that the user can correct it.
    seam::message(rechazo, 16);
    return false;
  }
  CargaRejilla();
  for (int i = 0; i < grid_->filas(); ++i) {
    grid_->setRow(i);
    if (grid_->valor(0).toInt() == años) break;
  }
  CambiaModo("B");
  return true;
}

void frmPorcent::Borrar() {
  tool_->Boton(4)->setEnabled(false);
  seam::message("Opción no disponible en Mantenimiento de Porcentajes", 64);
}

void frmPorcent::Salir() {
  if (Editando())
    CambiaModo("B");
  else
    close();
}

void frmPorcent::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Salir();
    return;
  }
  if (e->key() == Qt::Key_PageDown && Editando()) {
    GrabaPorcentaje();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool frmPorcent::eventFilter(QObject* o, QEvent* e) {
  if (o == porcen_ && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      GrabaPorcentaje();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

frmPorcent* frmPorcent::Abre(QWidget* parent) {
  static QPointer<frmPorcent> unica;
  if (!unica) {
    unica = new frmPorcent(parent);
    unica->setAttribute(Qt::WA_DeleteOnClose);
  }
  unica->show();
  unica->raise();
  unica->activateWindow();
  return unica;
}
