#pragma once
// The table of amounts typed into every amount box of a window: the number
// boxes with decimals it holds, each typed over as a user types (the numeric
// keypad's decimal key included) and left. A comma, a point before one or
// two digits (three in a box of three or more decimals) and the keypad's key
// are the decimal separator, a thousands point is taken in a valid grouping
// not starting with 0, decimals beyond the box's are rounded half away from
// zero, and any other text is refused with a message naming the box by its
// caption, nothing kept; what the box held is put back. Only the box's own
// reading runs: its signals are held, so no handler of the window acts on the
// texts tried.

#include "foundation/TorRCom.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"

#include <QAbstractButton>
#include <QAction>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <optional>

namespace testing_support {

struct ImporteTecleado {
  const char* tecleado;  // "|" is the numeric keypad's decimal key
  std::optional<double> leido;  // what is read, before the box's rounding
  bool soloConTres = false;     // read so only in a box of three or more decimals
};
inline constexpr ImporteTecleado kImportesTecleados[] = {
    {"12.50", 12.5},          {"0.5", 0.5},           {"1.234,56", 1234.56}, {"12,5", 12.5},
    {"12|5", 12.5},           {"1.2.3", std::nullopt}, {"1,234.56", std::nullopt}, {"1e3", std::nullopt},
    {"12.5.0", std::nullopt}, {"-0,005", -0.005},     {"0,125", 0.125},      {"0.125", 0.125, true},
    {"0|125", 0.125},
};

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
  int grabaciones = 0;  // toolbar saves tried with a refused text in a box
  QStringList fallos;  // "window.box: typed -> what happened"

  void prueba(QWidget* ventana, ScriptedMessages& msg, const QString& donde) {
    if (!ventana) return;
    for (TnControl::txtNum* caja : ventana->findChildren<TnControl::txtNum*>()) {
      if (caja->decimales() <= 0 || caja->isReadOnly() || !caja->isEnabled()) continue;
      ++probadas;
      const QString antes = caja->text();
      const QSignalBlocker quieta(caja);
      const QString nombre = donde + "." + caja->objectName();
      // The name the user sees: never the box's internal one.
      const QString titulo = caja->titulo();
      if (titulo == caja->objectName()) fallos << nombre + ": no caption";
      for (const ImporteTecleado& c : kImportesTecleados) {
        // Kept at the box's decimals, half away from zero; a negative amount
        // in a box of none is refused.
        const double esperado =
            TorRCom::Redondea(c.leido.value_or(0.0), std::uint8_t(std::min(caja->decimales(), 15))) + 0.0;
        const bool leido = c.leido.has_value() && (!c.soloConTres || caja->decimales() >= 3) &&
                           (c.leido.value_or(0.0) >= 0 || caja->negativos());
        // An amount beyond the box's whole digits is no amount it takes.
        if (leido && std::abs(esperado) >= std::pow(10.0, caja->enteros())) continue;
        const std::size_t mensajes = msg.asked().size();
        TecleaImporte(caja, c.tecleado);
        const QString tecleado = caja->text();
        const QString caso = nombre + ": \"" + QString::fromLatin1(c.tecleado) + "\" -> ";
        // Every key stays as typed, the keypad's as the comma.
        if (tecleado != QString::fromLatin1(c.tecleado).replace('|', ',')) fallos << caso + "typed as " + tecleado;
        const bool sale = caja->ValidarSalida();
        if (leido) {
          if (!sale || msg.asked().size() != mensajes)
            fallos << caso + "refused (" + (msg.asked().size() > mensajes ? msg.last().text : QString()) + ")";
          else if (std::abs(caja->Value() - esperado) > 1e-9)
            fallos << caso + QString::number(caja->Value(), 'f', 4);
        } else if (sale || msg.asked().size() == mensajes) {
          fallos << caso + "taken as " + QString::number(caja->Value(), 'f', 4);
        } else if (const QString aviso = msg.asked()[mensajes].text;
                   aviso != TorRCom::ImporteIncorrecto(titulo, tecleado)) {
          fallos << caso + "refused without naming the box (" + aviso + ")";
        }
      }
      caja->setText(antes);
    }
    // A save from the window's toolbar with the focus still in an amount box
    // holding a text it does not take: nothing is saved, and the message
    // names the box by its caption.
    for (TnTool* barra : ventana->findChildren<TnTool*>()) {
      if (!barra->Boton(14)->isVisible()) continue;
      TnControl::txtNum* caja = nullptr;
      for (TnControl::txtNum* c : barra->Ventana()->findChildren<TnControl::txtNum*>())
        if (c->decimales() > 0 && !c->isReadOnly() && c->isEnabled()) {
          caja = c;
          break;
        }
      if (!caja) continue;
      ++grabaciones;
      const QString antes = caja->text();
      const auto activo = [barra](int n) { return barra->BotonActivo(n); };
      const bool estado[12] = {activo(2),  activo(3),  activo(4),  activo(5),  activo(6),  activo(8),
                               activo(9),  activo(10), activo(11), activo(12), activo(14), activo(15)};
      const auto pon = [barra](const bool (&e)[12], bool grabar) {
        const QSignalBlocker quieta(barra);
        barra->HabiManual(e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8], e[9], grabar, e[11]);
      };
      TecleaImporte(caja, "1e3");
      pon(estado, true);
      int grabadas = 0;
      const auto cuenta = QObject::connect(barra, &TnTool::BotGra, [&grabadas] { ++grabadas; });
      const std::size_t mensajes = msg.asked().size();
      barra->Pulsa(14);
      QObject::disconnect(cuenta);
      const QString caso = donde + "." + barra->objectName() + ": save with \"1e3\" in " + caja->objectName();
      if (grabadas) fallos << caso + " saved";
      else if (msg.asked().size() == mensajes) fallos << caso + " refused without a message";
      else if (msg.asked()[mensajes].text != TorRCom::ImporteIncorrecto(caja->titulo(), QStringLiteral("1e3")))
        fallos << caso + " refused without naming the box (" + msg.asked()[mensajes].text + ")";
      pon(estado, estado[10]);
      caja->setText(antes);
    }
    // The same through every plain save button of the window ("Grabar",
    // "Guardar"), found by its caption: the refusal comes first, before any
    // other word of the save.
    for (QAbstractButton* boton : ventana->findChildren<QAbstractButton*>()) {
      const QString rotulo = boton->text().remove('&').trimmed();
      if (rotulo != QStringLiteral("Grabar") && rotulo != QStringLiteral("Guardar")) continue;
      if (!boton->isEnabled() || !boton->isVisible()) continue;
      TnControl::txtNum* caja = nullptr;
      for (TnControl::txtNum* c : boton->window()->findChildren<TnControl::txtNum*>())
        if (c->decimales() > 0 && !c->isReadOnly() && c->isEnabled() && c->isVisible()) {
          caja = c;
          break;
        }
      if (!caja) continue;
      ++grabaciones;
      const QString antes = caja->text();
      TecleaImporte(caja, "1e3");
      const std::size_t mensajes = msg.asked().size();
      boton->click();
      const QString caso = donde + "." + boton->objectName() + ": save with \"1e3\" in " + caja->objectName();
      if (msg.asked().size() == mensajes) fallos << caso + " refused without a message";
      else if (msg.asked()[mensajes].text != TorRCom::ImporteIncorrecto(caja->titulo(), QStringLiteral("1e3")))
        fallos << caso + " not refused naming the box (" + msg.asked()[mensajes].text + ")";
      caja->setText(antes);
    }
  }
};

}  // namespace testing_support
