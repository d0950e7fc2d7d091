#include "ui/dialogs/Teclas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace ui::teclas {

int vkDeQt(int k, Qt::KeyboardModifiers mods) {
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;  // same codes as ASCII upper case
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return (mods & Qt::KeypadModifier) ? 96 + (k - Qt::Key_0) : k;
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return VkF1 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Backspace: return VkBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VkTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VkReturn;
    case Qt::Key_Escape: return VkEscape;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return VkPrior;
    case Qt::Key_PageDown: return VkNext;
    case Qt::Key_End: return VkEnd;
    case Qt::Key_Home: return VkHome;
    case Qt::Key_Left: return VkLeft;
    case Qt::Key_Up: return VkUp;
    case Qt::Key_Right: return VkRight;
    case Qt::Key_Down: return VkDown;
    case Qt::Key_Insert: return VkInsert;
    case Qt::Key_Delete: return VkDelete;
    case Qt::Key_Plus: return (mods & Qt::KeypadModifier) ? VkAdd : 187;
    case Qt::Key_Minus: return (mods & Qt::KeypadModifier) ? VkSubtract : 189;
    default: return 0;
  }
}

int estadoShift(Qt::KeyboardModifiers mods) {
  return ((mods & Qt::ShiftModifier) ? 1 : 0) | ((mods & Qt::ControlModifier) ? 2 : 0) |
         ((mods & Qt::AltModifier) ? 4 : 0);
}

namespace {
QWidget* foco(QWidget* desde) {
  if (desde) return desde;
  if (QWidget* f = QApplication::focusWidget()) return f;
  if (QWidget* w = QApplication::activeWindow()) return w;
  return nullptr;
}

// The next or previous widget in the tab chain of w's window that takes focus.
QWidget* vecino(QWidget* w, bool siguiente) {
  QWidget* x = w;
  for (int guard = 0; guard < 1000; ++guard) {
    x = siguiente ? x->nextInFocusChain() : x->previousInFocusChain();
    if (!x || x == w) return nullptr;
    if (x->window() == w->window() && x->isVisibleTo(w->window()) && x->isEnabled() &&
        (x->focusPolicy() & Qt::TabFocus))
      return x;
  }
  return nullptr;
}
}  // namespace

void siguienteCampo(QWidget* desde) {
  if (QWidget* w = foco(desde))
    if (QWidget* n = vecino(w, true)) n->setFocus(Qt::TabFocusReason);
}

void campoAnterior(QWidget* desde) {
  if (QWidget* w = foco(desde))
    if (QWidget* n = vecino(w, false)) n->setFocus(Qt::BacktabFocusReason);
}

void enviarTecla(int qtKey, Qt::KeyboardModifiers mods, QWidget* destino) {
  QWidget* w = foco(destino);
  if (!w) return;
  QString text;
  if (qtKey >= 0x20 && qtKey < 0x7f) text = QString(QChar(qtKey));
  QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
  QApplication::sendEvent(w, &release);
}

}  // namespace ui::teclas

namespace NoTocarSendkeys {

QList<Tecla> Interpreta(const QString& teclas) {
  static const QHash<QString, int> nombres = {
      {"TAB", Qt::Key_Tab},         {"END", Qt::Key_End},       {"HOME", Qt::Key_Home},
      {"UP", Qt::Key_Up},           {"DOWN", Qt::Key_Down},     {"LEFT", Qt::Key_Left},
      {"RIGHT", Qt::Key_Right},     {"INSERT", Qt::Key_Insert}, {"INS", Qt::Key_Insert},
      {"DELETE", Qt::Key_Delete},   {"DEL", Qt::Key_Delete},    {"ESC", Qt::Key_Escape},
      {"ESCAPE", Qt::Key_Escape},   {"ENTER", Qt::Key_Return},  {"BACKSPACE", Qt::Key_Backspace},
      {"BS", Qt::Key_Backspace},    {"PGUP", Qt::Key_PageUp},   {"PGDN", Qt::Key_PageDown}};
  QList<Tecla> out;
  Qt::KeyboardModifiers mods;
  for (int i = 0; i < teclas.size(); ++i) {
    const QChar c = teclas[i];
    if (c == '+') { mods |= Qt::ShiftModifier; continue; }
    if (c == '^') { mods |= Qt::ControlModifier; continue; }
    if (c == '%') { mods |= Qt::AltModifier; continue; }
    if (c == '~') { out.append({Qt::Key_Return, mods, QString()}); mods = {}; continue; }
    if (c == '{') {
      const int end = teclas.indexOf('}', i + 2);  // "{}}" names the brace itself
      if (end < 0) break;
      const QString name = teclas.mid(i + 1, end - i - 1).toUpper();
      i = end;
      int key = nombres.value(name, 0);
      if (!key && name.size() > 1 && name[0] == 'F') {
        bool ok = false;
        const int n = name.mid(1).toInt(&ok);
        if (ok && n >= 1 && n <= 16) key = Qt::Key_F1 + n - 1;
      }
      if (key == Qt::Key_Tab && (mods & Qt::ShiftModifier)) key = Qt::Key_Backtab;
      if (!key && name.size() == 1) {
        out.append({name[0].unicode(), mods, name});
      } else if (key) {
        out.append({key, mods, QString()});
      }
      mods = {};
      continue;
    }
    out.append({c.toUpper().unicode(), mods, QString(c)});
    mods = {};
  }
  return out;
}

namespace {
void entrega(const QList<Tecla>& lista) {
  for (const Tecla& t : lista) {
    if (t.key == Qt::Key_Tab) { ui::teclas::siguienteCampo(); continue; }
    if (t.key == Qt::Key_Backtab) { ui::teclas::campoAnterior(); continue; }
    QWidget* w = QApplication::focusWidget();
    if (!w) w = QApplication::activeWindow();
    if (!w) continue;
    QKeyEvent press(QEvent::KeyPress, t.key, t.mods, t.text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, t.key, t.mods, t.text);
    QApplication::sendEvent(w, &release);
  }
}
}  // namespace

void EnviarTeclas(const QString& teclas, bool esperar) {
  const QList<Tecla> lista = Interpreta(teclas);
  if (lista.isEmpty()) return;
  if (esperar) entrega(lista);
  else QTimer::singleShot(0, qApp, [lista] { entrega(lista); });
}

}  // namespace NoTocarSendkeys
