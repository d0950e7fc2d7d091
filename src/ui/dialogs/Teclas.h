#pragma once
// Keyboard helpers: key codes as the windows handle them (the platform's
// virtual-key numbering), moving the focus between fields, and typing keys into
// the program's own windows without going through the operating system.

#include <QString>
#include <Qt>

class QWidget;

namespace ui::teclas {

// Virtual-key codes the windows test.
enum Vk : int {
  VkBack = 8, VkTab = 9, VkReturn = 13, VkEscape = 27, VkPrior = 33, VkNext = 34, VkEnd = 35,
  VkHome = 36, VkLeft = 37, VkUp = 38, VkRight = 39, VkDown = 40, VkInsert = 45, VkDelete = 46,
  VkF1 = 112, VkAdd = 107, VkSubtract = 109
};

// The virtual-key code of a Qt key (letters and digits give their upper-case
// character code); 0 for keys without one.
int vkDeQt(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier);
// Shift state as the key events report it: 1 Shift, 2 Ctrl, 4 Alt.
int estadoShift(Qt::KeyboardModifiers mods);

// Moves the focus to the next (previous) field of the window that holds the
// focus, or of the given widget's window.
void siguienteCampo(QWidget* desde = nullptr);
void campoAnterior(QWidget* desde = nullptr);

// Sends one key to the widget that has the focus (or to the given widget), as
// a press followed by a release.
void enviarTecla(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier, QWidget* destino = nullptr);

}  // namespace ui::teclas

namespace NoTocarSendkeys {

// Types keys in brace notation ("{TAB}", "+{TAB}", "{end}", "{F4}", plain
// characters) into the focused widget of the active window, in order. Tab and
// Shift+Tab move the focus. Names match without regard to case; an empty text
// sends nothing. With wait False the keys are delivered after the caller's
// current event has finished; with True before returning.
void EnviarTeclas(const QString& teclas, bool esperar = false);

// The keys of a notation text, each as a Qt key and its modifiers; a name that
// is not known is skipped.
struct Tecla {
  int key;
  Qt::KeyboardModifiers mods;
  QString text;
};
QList<Tecla> Interpreta(const QString& teclas);

}  // namespace NoTocarSendkeys
