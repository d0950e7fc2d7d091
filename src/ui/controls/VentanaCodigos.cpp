#include "ui/controls/VentanaCodigos.h"

#include "seam/MessageSeam.h"
#include "ui/controls/Mantenimiento.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/grid/TnGrid.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace ui::mantenimiento {

VentanaCodigos::VentanaCodigos(QWidget* parent, Forma forma) : QDialog(parent), forma_(std::move(forma)) {
  setObjectName(forma_.nombre);
  setWindowTitle(forma_.titulo);
  resize(forma_.tamano);
  auto* v = new QVBoxLayout(this);
  v->addWidget(Cabecera(this, forma_.cabecera, forma_.subtitulo));
  TnTool1 = new TnTool(this);
  TnTool1->setObjectName("TnTool1");
  TnTool1->setBot1Caption(QStringLiteral("Situarse"));
  TnTool1->setVisibleBot1(true);
  v->addWidget(TnTool1);
  Grid1 = new ui::grid::TnGrid(this);
  Grid1->setObjectName("Grid1");
  Grid1->setConexion(forma_.conexion);
  Grid1->setColumnas(forma_.columnas);
  Grid1->PrepararGrid(0, false, 0, false);
  Grid1->setFilterBar(false);
  v->addWidget(Grid1, 1);
  marco_ = new QFrame(this);
  marco_->setObjectName(forma_.marco);
  marco_->setFrameShape(QFrame::StyledPanel);
  campos_ = new QGridLayout(marco_);
  v->addWidget(marco_);
  TnAyu = new TnControl::TnMensa(this);
  TnAyu->setObjectName("TnAyu");
  v->addWidget(TnAyu);
}

TnControl::txtLetras* VentanaCodigos::campo(const char* nombre, const char* columna, const QString& tabla,
                                            const QString& etiqueta, int largo, int fila) {
  auto* c = new TnControl::txtLetras(marco_);
  c->setObjectName(QString::fromLatin1(nombre));
  c->setMaxLength(largo);
  c->setDataField(QString::fromLatin1(columna));
  c->setTabla(tabla);
  c->installEventFilter(this);
  campos_->addWidget(new QLabel(etiqueta, marco_), fila, 0);
  campos_->addWidget(c, fila, 1);
  return c;
}

void VentanaCodigos::Conecta() {
  connect(TnTool1, &TnTool::BotAna, this, [this] { Anadir(); });
  connect(TnTool1, &TnTool::BotMod, this, [this] { Modificar(); });
  connect(TnTool1, &TnTool::BotBor, this, [this] { Borrar(); });
  connect(TnTool1, &TnTool::BotGra, this, [this] { Grabar(); });
  connect(TnTool1, &TnTool::BotSal, this, [this] { Salir(); });
  connect(TnTool1, &TnTool::BotBot1, this, [this] { Situarse(); });
  connect(Grid1, &ui::grid::TnGrid::FilaCambiada, this, [this](int fila) { setFilaActual(fila); });
  TeclasRegistro(Grid1, TnTool1, {[this] { Anadir(); }, [this] { Modificar(); }, [this] { Borrar(); }});
}

void VentanaCodigos::muestraLista() {
  marco_->setVisible(false);
  Grid1->setEnabled(true);
  const int actual = filaActual();  // the grid's reload moves to its first row
  Grid1->Abrir(forma_.sqlLista);
  if (actual >= 0 && Grid1->filas() > actual) Grid1->setRow(actual);
  setFilaActual(actual);
  TnTool1->Habilita(true, listaVacia());
  TnTool1->HabiAux(true, 1);
  Grid1->setFocus();
}

void VentanaCodigos::muestraEdicion(bool anadiendo) {
  marco_->setVisible(true);
  Grid1->setEnabled(false);
  TnTool1->Habilita(false, false, anadiendo);
  TnTool1->HabiAux(false, 1);
}

void VentanaCodigos::Situarse() {
  if (listaVacia()) {
    Grid1->setFocus();
    return;
  }
  const seam::Answer a = seam::input(forma_.preguntaSituarse, QStringLiteral("Situarse"));
  const int fila = filaSituada(a.accepted ? a.text : QString());
  if (fila >= 0) Grid1->setRow(fila);
  Grid1->setFocus();
}

void VentanaCodigos::keyPressEvent(QKeyEvent* e) {
  if (!TeclaVentana(e->key(), marco_->isVisible(), [this] { Salir(); }, [this] { Grabar(); }))
    QDialog::keyPressEvent(e);
}

bool VentanaCodigos::TeclaDeCampo(QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  if (k->key() != Qt::Key_Escape && !(k->key() == Qt::Key_PageDown && marco_->isVisible())) return false;
  keyPressEvent(k);
  return true;
}

}  // namespace ui::mantenimiento
