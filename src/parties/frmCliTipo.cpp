#include "parties/frmCliTipo.h"

#include "foundation/Estado.h"
#include "parties/CliTipo.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/grid/TnGrid.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace parties {

frmCliTipo::frmCliTipo(QWidget* parent, std::int32_t cod) : QDialog(parent), Cod(cod) {
  setObjectName("frmCliTipo");
  setWindowTitle(QStringLiteral("Mantenimiento de Tipos de Colaboradores."));
  resize(560, 460);
  auto* v = new QVBoxLayout(this);
  tool_ = new TnTool(this);
  tool_->setObjectName("TnTool1");
  tool_->setVisibleImp(false);
  tool_->setVisibleFil(false);
  tool_->setVisibleAnt(false);
  tool_->setVisibleSig(false);
  tool_->setPantaGrid(true);
  tool_->setBot1Caption(QStringLiteral("Situarse"));
  tool_->setVisibleBot1(true);
  v->addWidget(tool_);
  grid_ = new ui::grid::TnGrid(this);
  grid_->setObjectName("Grid1");
  grid_->setCadena(MMain::ConexionEmpresa);
  grid_->setColumnas({{"CliT_Cod", QStringLiteral("Código"), 80}, {"CliT_Des", QStringLiteral("Descripción"), 380}});
  grid_->PrepararGrid(0, false, 0, false);
  grid_->setFilterBar(false);
  grid_->vista()->installEventFilter(this);
  v->addWidget(grid_, 1);

  panel_ = new QFrame(this);
  panel_->setObjectName("fradat");
  panel_->setFrameShape(QFrame::StyledPanel);
  auto* g = new QGridLayout(panel_);
  cod_ = new TnControl::txtLetras(panel_);
  cod_->setObjectName("TxtCod");
  cod_->setMaxLength(3);
  cod_->setSolonumeros(true);
  cod_->setDataField("CliT_Cod");
  cod_->setTabla("clitipo");
  des_ = new TnControl::txtLetras(panel_);
  des_->setObjectName("Txtdes");
  des_->setMaxLength(50);
  des_->setDataField("CliT_Des");
  des_->setTabla("clitipo");
  g->addWidget(new QLabel(QStringLiteral("Código......."), panel_), 0, 0);
  g->addWidget(cod_, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Descripción."), panel_), 1, 0);
  g->addWidget(des_, 1, 1);
  v->addWidget(panel_);
  cod_->installEventFilter(this);
  des_->installEventFilter(this);
  ayuda_ = new TnControl::TnMensa(this);
  ayuda_->setObjectName("TnAyu");
  ayuda_->setText(QStringLiteral("[ENTER] -> Modificar. [INSERT] -> Añadir."));
  v->addWidget(ayuda_);

  connect(tool_, &TnTool::BotAna, this, &frmCliTipo::Anadir);
  connect(tool_, &TnTool::BotMod, this, &frmCliTipo::Modificar);
  connect(tool_, &TnTool::BotBor, this, &frmCliTipo::Borrar);
  connect(tool_, &TnTool::BotGra, this, &frmCliTipo::Grabar);
  connect(tool_, &TnTool::BotSal, this, &frmCliTipo::Salir);
  connect(tool_, &TnTool::BotBot1, this, &frmCliTipo::Situarse);
  connect(grid_, &ui::grid::TnGrid::DobleClick, this, [this] {
    if (tool_->Modificar()) Modificar();
  });

  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  panel_->hide();
  CargaTipos();
  if (Cod != 0) Anadir();
}

int frmCliTipo::filas() const { return grid_->filas(); }

// The rows as loaded in the window (a code is compared with these only).
std::vector<CliTipo::Tipo> frmCliTipo::ListaVentana() {
  std::vector<CliTipo::Tipo> l;
  const db::Recordset& rs = grid_->Recordset();
  for (long i = 0; i < rs.rowCount(); ++i) l.push_back({rs.cell(i, 0).toInt(), rs.cell(i, 1).toString()});
  return l;
}

std::int32_t frmCliTipo::CodigoActual() const {
  return filas() == 0 || grid_->Row() < 0 ? 0 : grid_->valor(QStringLiteral("CliT_Cod")).toInt();
}

void frmCliTipo::CargaTipos(std::int32_t situar) {
  grid_->Abrir(QStringLiteral("SELECT CliT_Cod,CliT_Des FROM CliTipo ORDER BY CliT_Cod"));
  int fila = 0;
  if (situar != 0) {
    for (int i = 0; i < filas(); ++i) {
      grid_->setRow(i);
      if (grid_->valor(QStringLiteral("CliT_Cod")).toInt() == situar) {
        fila = i;
        break;
      }
    }
  }
  if (filas() > 0) grid_->setRow(fila);
  tool_->Habilita(true, filas() == 0);
  tool_->HabiAux(filas() > 0, 1);
}

void frmCliTipo::ModoEdicion(QChar modo) {
  modo_ = modo;
  if (modo == 'A' || modo == 'M') {
    panel_->show();
    grid_->setEnabled(false);
    tool_->Habilita(false, false, modo == 'A');
    tool_->HabiAux(false, 1);
    if (modo == 'A') {
      cod_->clear();
      des_->clear();
      cod_->setText(QString::number(Cod != 0 ? Cod : CliTipo::SiguienteCodigo()));
      cod_->setEnabled(true);
      des_->setEnabled(true);
      cod_->setFocus();
    } else {
      cod_->setText(QString::number(CodigoActual()));
      des_->setText(grid_->valor(QStringLiteral("CliT_Des")).toString());
      desLeida_ = des_->text();
      cod_->setEnabled(false);
      des_->setEnabled(true);
      des_->setFocus();
    }
  } else {
    panel_->hide();
    tool_->Habilita(true, filas() == 0);
    tool_->HabiAux(filas() > 0, 1);
    grid_->setEnabled(true);
    grid_->setFocus();
  }
}

void frmCliTipo::Anadir() {
  if (filas() > 0) grid_->setRow(filas() - 1);
  ModoEdicion('A');
}

void frmCliTipo::Modificar() {
  if (filas() == 0) return;
  ModoEdicion('M');
}

void frmCliTipo::Borrar() {
  if (filas() == 0 || modo_ != 'B') return;
  CliTipo::Borra(CodigoActual());
  CargaTipos();
  grid_->setFocus();
}

void frmCliTipo::Grabar() {
  if (modo_ == 'B') return;
  const auto lista = ListaVentana();
  const auto fallo = CliTipo::Valida(0, cod_->text(), des_->text(), modo_ == 'A', lista);
  if (fallo != CliTipo::Ninguno) {
    if (fallo == CliTipo::FalloCodigo) {
      if (filas() > 0) grid_->setRow(filas() - 1);
      cod_->setFocus();
    } else {
      des_->setFocus();
    }
    return;
  }
  // A failed write keeps the edit mode and what was typed.
  if (!CliTipo::Graba(cod_->text(), des_->text(), modo_ == 'A', desLeida_)) return;
  if (Cod != 0) {
    accept();
    return;
  }
  const std::int32_t guardado = cod_->text().trimmed().toInt();
  CargaTipos(guardado);
  ModoEdicion('B');
}

void frmCliTipo::Salir() {
  if (modo_ != 'B') {
    ModoEdicion('B');
    return;
  }
  reject();
}

void frmCliTipo::Situarse() {
  if (filas() == 0) return;
  const QString r = ModMsgBox::PedirDato(QStringLiteral(" Código de Registro a Buscar ó  \n Tipo Cliente a buscar:\n Esc -> Salir"), 0,
                                         0, 0, 0, 0, nullptr);
  const int i = CliTipo::Busca(ListaVentana(), r);
  if (i >= 0) grid_->setRow(i);
  grid_->setFocus();
}

bool frmCliTipo::EnterCodigo() {
  if (CliTipo::Valida(1, cod_->text(), {}, modo_ == 'A', ListaVentana()) != CliTipo::Ninguno) {
    cod_->setFocus();
    return false;
  }
  des_->setFocus();
  return true;
}

void frmCliTipo::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Escape:
      Salir();
      return;
    case Qt::Key_PageDown:
      if (modo_ != 'B') Grabar();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return;  // Enter never closes the dialog
    default:
      QDialog::keyPressEvent(e);
  }
}

bool frmCliTipo::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
  const int k = static_cast<QKeyEvent*>(e)->key();
  const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
  if (o == grid_->vista()) {
    if (enter && tool_->Modificar()) Modificar();
    else if (k == Qt::Key_Insert && tool_->Anadir()) Anadir();
    else if (k == Qt::Key_Delete && tool_->Borrar()) Borrar();
    else return false;
    return true;
  }
  if (o == cod_ && enter) {
    EnterCodigo();
    return true;
  }
  if (o == des_ && enter) {
    if (CliTipo::Valida(2, {}, des_->text(), false, {}) == CliTipo::Ninguno) Grabar();
    return true;
  }
  if (o == des_ && k == Qt::Key_Up && cod_->isEnabled()) {
    cod_->setFocus();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

void AbreTiposCliente(std::int32_t cod) {
  frmCliTipo f(nullptr, cod);
  f.exec();
}

}  // namespace parties
