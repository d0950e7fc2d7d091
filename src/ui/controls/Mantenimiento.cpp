#include "ui/controls/Mantenimiento.h"

#include "ui/controls/TnTool.h"
#include "ui/grid/TnGrid.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QVBoxLayout>

namespace ui::mantenimiento {

namespace {

// The record keys on a grid's view, for as long as the grid lives.
class FiltroRegistro : public QObject {
 public:
  FiltroRegistro(QObject* padre, TnTool* barra, Acciones a) : QObject(padre), barra_(barra), a_(std::move(a)) {}

  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || !barra_) return QObject::eventFilter(o, e);
    const int k = static_cast<QKeyEvent*>(e)->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && barra_->Modificar()) a_.modificar();
    else if (k == Qt::Key_Insert && barra_->Anadir()) a_.anadir();
    else if (k == Qt::Key_Delete && barra_->Borrar()) a_.borrar();
    else return false;
    return true;
  }

 private:
  QPointer<TnTool> barra_;
  Acciones a_;
};

}  // namespace

QFrame* Cabecera(QWidget* padre, const QString& titulo, const QString& subtitulo) {
  auto* cab = new QFrame(padre);
  cab->setObjectName("PicCabe");
  auto* v = new QVBoxLayout(cab);
  auto* t1 = new QLabel(titulo, cab);
  t1->setObjectName("Lblcabe");
  QFont f = t1->font();
  f.setBold(true);
  t1->setFont(f);
  auto* t2 = new QLabel(subtitulo, cab);
  t2->setObjectName("Label7_0");
  v->addWidget(t1);
  v->addWidget(t2);
  return cab;
}

void TeclasRegistro(ui::grid::TnGrid* grid, TnTool* barra, Acciones acciones) {
  QObject::connect(grid, &ui::grid::TnGrid::DobleClick, barra, [barra, m = acciones.modificar] {
    if (barra->Modificar()) m();
  });
  grid->vista()->installEventFilter(new FiltroRegistro(grid, barra, std::move(acciones)));
}

bool TeclaVentana(int tecla, bool grabable, const std::function<void()>& salir, const std::function<void()>& grabar) {
  switch (tecla) {
    case Qt::Key_Escape:
      salir();
      return true;
    case Qt::Key_PageDown:
      if (grabable) grabar();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return true;
    default:
      return false;
  }
}

}  // namespace ui::mantenimiento
