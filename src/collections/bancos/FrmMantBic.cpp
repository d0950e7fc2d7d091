#include "collections/bancos/FrmMantBic.h"

#include "collections/bancos/FrmBanEmpLogica.h"
#include "collections/bancos/FrmMantBicLogica.h"
#include "foundation/Estado.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/grid/GridModelo.h"
#include "ui/grid/TnGrid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace collections {

namespace {
const char* const kCampos[] = {"cod", "banco", "bic"};
}

FrmMantBic::FrmMantBic(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmMantBic");
  setWindowTitle(QStringLiteral("Listado de código Bic / Swift"));
  resize(640, 480);
  auto* v = new QVBoxLayout(this);
  tool_ = new TnTool(this);
  tool_->setObjectName("TnTool1");
  tool_->setVisibleAnt(false);
  tool_->setVisibleSig(false);
  v->addWidget(tool_);
  grid_ = new ui::grid::TnGrid(this);
  grid_->setObjectName("GTop");
  grid_->setCadena(MMain::ConexionComun);
  grid_->setColumnas(Columnas({{"cod", "Banco"}, {"banco", QStringLiteral("Descripción")}, {"bic", "Bic/Swift"}}));
  // The filter bar comes with the filter button; exit leaves the window at
  // the first click until then.
  grid_->setFilterBar(false);
  v->addWidget(grid_, 1);
  fradat_ = new QGroupBox(this);
  fradat_->setObjectName("fradat");
  auto* g = new QGridLayout(fradat_);
  const auto campo = [&](const char* nombre, const QString& etiqueta, int largo, int fila) {
    auto* t = new TnControl::txtLetras(fradat_);
    t->setObjectName(nombre);
    t->setMaxLength(largo);
    t->installEventFilter(this);
    g->addWidget(new QLabel(etiqueta, fradat_), fila, 0);
    g->addWidget(t, fila, 1);
    return t;
  };
  ban_ = campo("txtBan", QStringLiteral("Banco"), 4, 0);
  des_ = campo("Txtdes", QStringLiteral("Descripción"), 100, 1);
  bic_ = campo("TxtBic", QStringLiteral("Bic/Swift"), 11, 2);
  v->addWidget(fradat_);
  fradat_->hide();

  connect(tool_, &TnTool::BotAna, this, [this] { CambiaModo("A"); });
  connect(tool_, &TnTool::BotMod, this, [this] { CambiaModo("M"); });
  connect(tool_, &TnTool::BotFil, this, [this] {
    if (grid_->FilterBar()) QuitaFiltro();
    else grid_->ActivarFiltro();
  });
  connect(tool_, &TnTool::BotImp, this, [this] {
    grid_->ImprimirGrid(true, QStringLiteral("Listado de codigos Bic"), QStringLiteral("Listado de codigos Bic"),
                        QStringLiteral("V"));
  });
  connect(tool_, &TnTool::BotGra, this, &FrmMantBic::GrabaBic);
  connect(tool_, &TnTool::BotSal, this, &FrmMantBic::Salir);
  connect(grid_, &ui::grid::TnGrid::HeadClick, this, [this](int c) { CargaBics(c, true); });
  const auto modifica = [this] {
    if (tool_->Modificar()) CambiaModo("M");
  };
  connect(grid_, &ui::grid::TnGrid::DobleClick, this, modifica);
  connect(grid_, &ui::grid::TnGrid::TeclaEnter, this, modifica);
  connect(grid_, &ui::grid::TnGrid::FilterChange, this, [this] {
    grid_->FiltrarGrid();
    tool_->Habilita(true, grid_->filas() == 0);
  });
  connect(grid_, &ui::grid::TnGrid::KeyDown, this, [this](int& tecla, int) {
    if (tecla == Qt::Key_Insert && tool_->Anadir()) {
      tecla = 0;
      CambiaModo("A");
    } else if (tecla == Qt::Key_F3) {
      tecla = 0;
      if (grid_->FilterBar()) QuitaFiltro();
      else grid_->ActivarFiltro();
    }
  });
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  descendente_ = true;
  CargaBics(0, true);
}

void FrmMantBic::Abre() {
  FrmMantBic f;
  f.exec();
}

bool FrmMantBic::Editando() const { return !fradat_->isHidden(); }

void FrmMantBic::CargaBics(int columna, bool cambiar) {
  if (cambiar) descendente_ = columna == columna_ ? !descendente_ : false;
  columna_ = columna;
  grid_->Abrir(FrmMantBicLogica::SentenciaLista(kCampos[std::clamp(columna, 0, 2)], descendente_));
  tool_->Habilita(true, grid_->filas() == 0);
}

void FrmMantBic::CambiaModo(const QString& modo) {
  anadiendo_ = modo == "A";
  if (modo == "B") {
    fradat_->hide();
    tool_->Habilita(true, grid_->filas() == 0);
    grid_->setEnabled(true);
    grid_->setFocus();
    return;
  }
  fradat_->show();
  tool_->Habilita(false, false, anadiendo_);
  grid_->setEnabled(false);
  if (anadiendo_) {
    ban_->clear();
    des_->clear();
    bic_->clear();
  } else {
    ban_->setText(grid_->valor(QStringLiteral("cod")).toString());
    des_->setText(grid_->valor(QStringLiteral("banco")).toString());
    bic_->setText(grid_->valor(QStringLiteral("bic")).toString());
  }
  leido_ = FrmMantBicLogica::BicMostrado{des_->text(), bic_->text()};
  ban_->setReadOnly(!anadiendo_);
  (anadiendo_ ? ban_ : bic_)->setFocus();
}

void FrmMantBic::QuitaFiltro() {
  grid_->LimpiarFiltro();
  grid_->setFilterBar(false);
  CargaBics(0, false);
  grid_->setFocus();
}

bool FrmMantBic::GrabaBic() {
  if (!Editando()) return false;
  bic_->setText(bic_->text().trimmed());
  QString foco;
  if (!FrmMantBicLogica::ValidaBic(ban_->text().trimmed(), bic_->text(), anadiendo_, foco)) {
    (foco == "txtBan" ? ban_ : bic_)->setFocus();
    return false;
  }
  const QString cod = ban_->text().trimmed();
  if (const QString no = FrmMantBicLogica::GrabaBic(cod, des_->text(), bic_->text(), anadiendo_, leido_);
      !no.isEmpty()) {
    // Deleted or changed meanwhile elsewhere: nothing written, what was
    // typed stays.
    ModMsgBox::MuestraMensaje(no, 64);
    bic_->setFocus();
    return false;
  }
  if (grid_->FilterBar()) QuitaFiltro();
  else CargaBics(0, false);
  CambiaModo("B");
  for (int f = 0; f < grid_->filas(); ++f) {
    grid_->setRow(f);
    if (grid_->valor(QStringLiteral("cod")).toString().trimmed() == cod) break;
  }
  FrmMantBicLogica::OfreceAsignacion();
  return true;
}

void FrmMantBic::Salir() {
  if (Editando()) CambiaModo("B");
  else if (grid_->FilterBar()) QuitaFiltro();
  else reject();
}

bool FrmMantBic::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (o == bic_ && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
      GrabaBic();
      return true;
    }
    if (o == bic_ && k == Qt::Key_Up) {
      des_->setFocus();
      return true;
    }
    if (k == Qt::Key_PageDown && Editando()) {
      GrabaBic();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void FrmMantBic::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Salir();
    return;
  }
  QDialog::keyPressEvent(e);
}

}  // namespace collections
