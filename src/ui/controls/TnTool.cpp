#include "ui/controls/TnTool.h"

#include "ui/Imagenes.h"
#include "ui/controls/TnControl.h"

#include <QAction>
#include <QEvent>
#include <QMdiSubWindow>
#include <QToolBar>

namespace {
struct Definicion {
  const char* caption;
  const char* tooltip;
  int icono;
};
// Buttons 1 to 15; custom buttons and separators take their texts elsewhere.
const Definicion kBotones[15] = {
    {"", "", 0},
    {"Añadir   ", "Añadir un Apunte", 1},
    {"Modificar", "Modificar un Apunte", 2},
    {"Borrar   ", "Borrar un Apunte", 3},
    {"Filtrar   ", "Filtrar", 4},
    {"Imprimir", "", 9},
    {nullptr, nullptr, 0},
    {"Anterior", "Registro anterior", 7},
    {"Siguiente", "Registro Siguiente", 8},
    {"", "", 0},
    {"", "", 0},
    {"", "", 0},
    {nullptr, nullptr, 0},
    {"Grabar  ", "Grabar el Apunte", 5},
    {"Salir       ", "Salir o Cancelar", 14},
};
}  // namespace

TnTool::TnTool(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(122, 150, 223));
  setPalette(pal);
  tool_ = new QToolBar(this);
  tool_->setObjectName("Tool");
  tool_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  tool_->setIconSize(QSize(16, 16));
  tool_->setMovable(false);
  // The captions in the window's own font: the bar asks its window for the
  // width its buttons take at that font.
  for (int i = 0; i < 15; ++i) {
    const Definicion& d = kBotones[i];
    QAction* a;
    if (!d.caption) {
      a = tool_->addSeparator();
    } else {
      a = tool_->addAction(QString::fromUtf8(d.caption));
      if (*d.tooltip) a->setToolTip(QString::fromUtf8(d.tooltip));
      if (d.icono) a->setIcon(QIcon(ui::imagenes::iconoBarra(d.icono)));
      const int n = i + 1;
      connect(a, &QAction::triggered, this, [this, n] { Pulsa(n); });
    }
    botones_[i] = a;
  }
  // The leading slot has neither caption nor icon: a narrow margin.
  if (QWidget* slot = tool_->widgetForAction(botones_[0])) slot->setFixedWidth(6);
  Refresca();
}

void TnTool::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Refresca();
}

void TnTool::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() != QEvent::FontChange) return;
  Refresca();
  updateGeometry();
}

void TnTool::Refresca() {
  tool_->setGeometry(0, 0, width(), tool_->sizeHint().height());
  for (int i = 0; i < 3; ++i) {
    const Custom& c = custom_[i];
    if (c.caption.trimmed().isEmpty()) continue;
    QAction* a = botones_[9 + i];
    a->setText(c.caption);
    a->setIcon(c.img ? QIcon(ui::imagenes::iconoBarra(c.img)) : QIcon());
    a->setToolTip(c.tool);
  }
  aplicaVisibilidad();
  if (!enabled_) desactivaTodo();
}

void TnTool::aplicaVisibilidad() {
  const QSize antes = tool_->sizeHint();
  botones_[1]->setVisible(vis_.ana);
  botones_[2]->setVisible(vis_.mod);
  botones_[4]->setVisible(vis_.fil);
  botones_[5]->setVisible(vis_.imp);
  botones_[7]->setVisible(vis_.ant);
  botones_[8]->setVisible(vis_.sig);
  for (int i = 0; i < 3; ++i) botones_[9 + i]->setVisible(vis_.bot[i]);
  botones_[12]->setVisible(!pantaGrid_);
  botones_[14]->setVisible(vis_.sal);
  botones_[3]->setVisible(!ocultaBorrar_);
  botones_[13]->setVisible(!ocultaGrabar_);
  // The layout that holds the bar learns the width its buttons now take.
  if (tool_->sizeHint() != antes) updateGeometry();
}

void TnTool::desactivaTodo() {
  for (int n = 1; n <= 15; ++n) pon(n, false);
}

// A hidden button keeps its own enabled state.
void TnTool::pon(int n, bool activo) {
  activo_[n - 1] = activo;
  botones_[n - 1]->setEnabled(activo);
}

void TnTool::Habilita(bool enReposo, bool vacia, bool nuevo) {
  if (!enabled_) {
    desactivaTodo();
    return;
  }
  for (int n : {2, 3, 4, 5, 6, 8, 9}) pon(n, enReposo);
  pon(14, !enReposo);
  pon(15, true);
  if (pantaGrid_) {
    if (enReposo && vacia)
      for (int n : {3, 4, 5, 6, 8, 9}) pon(n, false);
  } else if (!nuevo) {
    for (int n : {4, 8, 9}) pon(n, !enReposo);
  }
  const int leidos[8] = {2, 3, 4, 5, 6, 8, 9, 14};
  for (int i = 0; i < 8; ++i) disp_[i] = activo_[leidos[i] - 1];
  Q_EMIT CambioEstadoBoton();
  aplicaVisibilidad();
}

void TnTool::HabiAux(bool disponible, int cual) {
  if (cual < 1 || cual > 3) return;
  pon(9 + cual, disponible);
}

void TnTool::setBoton1(bool b) {
  boton_[0] = b;
  HabiAux(b, 1);
}

void TnTool::HabiManual(bool anadir, bool modificar, bool borrar, bool filtro, bool imprimir, bool anterior,
                        bool siguiente, bool bot1, bool bot2, bool bot3, bool grabar, bool salir) {
  const bool valores[12] = {anadir, modificar, borrar, filtro, imprimir, anterior,
                            siguiente, bot1, bot2, bot3, grabar, salir};
  const int numeros[12] = {2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 14, 15};
  for (int i = 0; i < 12; ++i) pon(numeros[i], valores[i]);
  disp_ = {anadir, modificar, borrar, filtro, imprimir, anterior, siguiente, grabar};
  boton_ = {bot1, bot2, bot3};
  Q_EMIT CambioEstadoBoton();
}

void TnTool::Pulsa(int n) {
  if (n < 1 || n > 15 || !activo_[n - 1]) return;
  switch (n) {
    case 2: Q_EMIT BotAna(); break;
    case 3: Q_EMIT BotMod(); break;
    case 4: Q_EMIT BotBor(); break;
    case 5: Q_EMIT BotFil(); break;
    case 6: Q_EMIT BotImp(); break;
    case 8: Q_EMIT BotAnt(); break;
    case 9: Q_EMIT BotSig(); break;
    case 10: Q_EMIT BotBot1(); break;
    case 11: Q_EMIT BotBot2(); break;
    case 12: Q_EMIT BotBot3(); break;
    case 14:
      // A save with the focus still in a number box holding a text it does
      // not take is refused, naming that box, before the window saves.
      if (TnControl::ImportesCorrectos(Ventana())) Q_EMIT BotGra();
      break;
    case 15: Q_EMIT BotSal(); break;
    default: break;
  }
}

QWidget* TnTool::Ventana() const {
  QWidget* w = const_cast<TnTool*>(this);
  while (w->parentWidget() && !w->isWindow() && !qobject_cast<QMdiSubWindow*>(w->parentWidget()))
    w = w->parentWidget();
  return w;
}

QSize TnTool::sizeHint() const { return tool_->sizeHint(); }
// Every button it shows stays in sight: a layout never squeezes the bar so
// far that its extension ("»") holds one.
QSize TnTool::minimumSizeHint() const { return tool_->sizeHint(); }
