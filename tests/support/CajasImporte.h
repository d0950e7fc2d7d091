#pragma once
// The table of amounts typed into every amount box of a window: the number
// boxes with decimals it holds, each typed over as a user types (the numeric
// keypad's decimal key included) and left. A point before one or two digits
// and the keypad's key are the decimal separator, a thousands point is taken
// in a valid grouping, and "1.2.3" is refused with a message naming the box;
// what the box held is put back. Only the box's own reading runs: its signals
// are held, so no handler of the window acts on the texts tried.

#include "foundation/TorRCom.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStringList>
#include <QWidget>

#include <cmath>

#include <optional>

namespace testing_support {

struct ImporteTecleado {
  const char* tecleado;  // "|" is the numeric keypad's decimal key
  std::optional<double> leido;
};
inline constexpr ImporteTecleado kImportesTecleados[] = {
    {"12.50", 12.5}, {"0.5", 0.5}, {"1.234,56", 1234.56}, {"12,5", 12.5}, {"12|5", 12.5}, {"1.2.3", std::nullopt}};

// Types `texto` into the box as keys, over what it held.
inline void TecleaImporte(QWidget* caja, const char* texto) {
  if (auto* l = qobject_cast<QLineEdit*>(caja)) l->selectAll();
  for (const QChar c : QString::fromLatin1(texto)) {
    const bool teclado = c == '|';
    const int k = teclado ? int(Qt::Key_Period) : int(c.unicode());
    const QString t = teclado ? QStringLiteral(".") : QString(c);
    const Qt::KeyboardModifiers m = teclado ? Qt::KeypadModifier : Qt::NoModifier;
    QKeyEvent p(QEvent::KeyPress, k, m, t);
    QCoreApplication::sendEvent(caja, &p);
    QKeyEvent r(QEvent::KeyRelease, k, m, t);
    QCoreApplication::sendEvent(caja, &r);
  }
}

// The amount boxes of `ventana` (its number boxes with decimals, that a user
// can type into); `donde` names the window in what is told.
struct CajasImporte {
  int probadas = 0;
  QStringList fallos;  // "window.box: typed -> what happened"

  void prueba(QWidget* ventana, ScriptedMessages& msg, const QString& donde) {
    if (!ventana) return;
    for (TnControl::txtNum* caja : ventana->findChildren<TnControl::txtNum*>()) {
      if (caja->decimales() <= 0 || caja->isReadOnly() || !caja->isEnabled()) continue;
      ++probadas;
      const QString antes = caja->text();
      const QSignalBlocker quieta(caja);
      const QString nombre = donde + "." + caja->objectName();
      for (const ImporteTecleado& c : kImportesTecleados) {
        // An amount beyond the box's whole digits is no amount it takes.
        if (c.leido && std::abs(*c.leido) >= std::pow(10.0, caja->enteros())) continue;
        const std::size_t mensajes = msg.asked().size();
        TecleaImporte(caja, c.tecleado);
        const QString tecleado = caja->text();
        const bool sale = caja->ValidarSalida();
        const QString caso = nombre + ": \"" + QString::fromLatin1(c.tecleado) + "\" -> ";
        if (c.leido) {
          if (!sale || msg.asked().size() != mensajes)
            fallos << caso + "refused (" + (msg.asked().size() > mensajes ? msg.last().text : QString()) + ")";
          else if (std::abs(caja->Value() - *c.leido) > 1e-9)
            fallos << caso + QString::number(caja->Value(), 'f', 4);
        } else if (sale || msg.asked().size() == mensajes) {
          fallos << caso + "taken as " + QString::number(caja->Value(), 'f', 4);
        } else {
          const QString aviso = msg.asked()[mensajes].text;
          const QString cola = TorRCom::ImporteIncorrecto(QString(), tecleado);  // ': "…" no es …'
          if (!aviso.endsWith(cola) || aviso.size() <= cola.size())
            fallos << caso + "refused without naming the box (" + aviso + ")";
        }
      }
      caja->setText(antes);
    }
  }
};

}  // namespace testing_support
