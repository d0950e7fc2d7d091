#pragma once
// The table of amounts typed into every amount box of a window: the number
// boxes with decimals it holds, each typed over as a user types (the numeric
// keypad's decimal key included) and left. A comma, a point before one or
// two digits (three in a box of three or more decimals) and the keypad's key
// are the decimal separator, a thousands point is taken in a valid grouping
// not starting with 0, and any other text is refused with a message naming
// the box by its caption, nothing kept; what the box held is put back. A
// digit beyond the box's decimals (after a comma, the keypad's key, or a
// point no thousands grouping can take) is not taken, and the box says so
// naming itself (txtNum::rehusada); every other key stays as typed. Only
// the box's own reading runs: its signals are held, so no handler of the
// window acts on the texts tried.

#include "db/Tablas.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "support/GrabacionesImporte.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"

#include <QAbstractButton>
#include <QAction>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QHash>
#include <QSet>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include <optional>

namespace testing_support {

struct ImporteTecleado {
  const char* tecleado;  // "|" is the numeric keypad's decimal key
  std::optional<double> leido;  // what the keys mean, before the box's rounding
};
inline constexpr ImporteTecleado kImportesTecleados[] = {
    {"12.50", 12.5},          {"0.5", 0.5},            {"1.234,56", 1234.56},      {"12,5", 12.5},
    {"12|5", 12.5},           {"1.2.3", std::nullopt}, {"1,234.56", std::nullopt}, {"1e3", std::nullopt},
    {"12.5.0", std::nullopt}, {"-0,005", -0.005},      {"0,125", 0.125},           {"0.125", 0.125},
    {"0|125", 0.125},
};

// What a box of `decimales` decimals keeps of the keys of `texto` ("|" the
// keypad's key, typed as the comma), and how many of them it refuses: a
// digit is refused when it would leave more digits than the box's decimals
// after a comma, or after a lone point that no thousands grouping whole or
// begun ("1.23", "12.345") can take.
struct TecleoEsperado {
  QString queda;
  int rehusadas = 0;
};
inline TecleoEsperado TecleoEnCaja(const char* texto, int decimales) {
  const auto decimalesDe = [](const QString& t) {
    const auto cifrasTras = [&t](qsizetype p) {
      int n = 0;
      for (qsizetype i = p + 1; i < t.size(); ++i) n += t.at(i).isDigit() ? 1 : 0;
      return n;
    };
    if (t.contains(',')) return cifrasTras(t.indexOf(','));
    if (t.count('.') != 1) return 0;
    QString sin = t;
    if (sin.startsWith('-')) sin.remove(0, 1);
    const qsizetype p = sin.indexOf('.');
    const bool miles = p >= 1 && p <= 3 && sin.at(0) != '0' && sin.size() - p - 1 <= 3;
    return miles ? 0 : cifrasTras(t.indexOf('.'));
  };
  TecleoEsperado e;
  for (QChar c : QString::fromLatin1(texto)) {
    const QString con = e.queda + (c == '|' ? QChar(',') : c);
    if (c.isDigit() && decimalesDe(con) > decimales && decimalesDe(con) > decimalesDe(e.queda)) {
      ++e.rehusadas;
      continue;
    }
    e.queda = con;
  }
  return e;
}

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
  int grabaciones = 0;  // saves tried with a refused text in a box
  QStringList refusadas;  // "window.button" of each save refused naming the box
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
        // Kept at the box's decimals: half away from zero as typed, the
        // digits it refused dropped; a negative amount in a box of none is
        // refused.
        const TecleoEsperado queda = TecleoEnCaja(c.tecleado, caja->decimales());
        const int d = std::min(caja->decimales(), 15);
        const double v = c.leido.value_or(0.0);
        const double esperado =
            (queda.rehusadas ? std::trunc(v * std::pow(10.0, d) + (v < 0 ? -1e-7 : 1e-7)) / std::pow(10.0, d)
                             : TorRCom::Redondea(v, std::uint8_t(d))) +
            0.0;
        const bool leido = c.leido.has_value() && (v >= 0 || caja->negativos());
        // An amount beyond the box's whole digits is no amount it takes.
        if (leido && std::abs(esperado) >= std::pow(10.0, caja->enteros())) continue;
        const std::size_t mensajes = msg.asked().size();
        const int rehusadasAntes = caja->rehusadas();
        TecleaImporte(caja, c.tecleado);
        const QString tecleado = caja->text();
        const QString caso = nombre + ": \"" + QString::fromLatin1(c.tecleado) + "\" -> ";
        // Every key the box takes stays as typed, the keypad's as the comma;
        // a digit beyond its decimals is refused, said naming the box.
        if (tecleado != queda.queda) fallos << caso + "typed as " + tecleado + " (" + queda.queda + " expected)";
        const QString dicho = caja->decimales() == 1 ? titulo + ": admite 1 decimal."
                                                     : titulo + QStringLiteral(": admite %1 decimales.").arg(d);
        if (caja->rehusadas() - rehusadasAntes != queda.rehusadas || (queda.rehusadas && caja->rehusada() != dicho))
          fallos << caso + QStringLiteral("%1 keys refused, said \"%2\"")
                               .arg(caja->rehusadas() - rehusadasAntes)
                               .arg(caja->rehusada());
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
      const auto activo = [barra](int n) { return barra->BotonActivo(n); };
      const bool estado[12] = {activo(2),  activo(3),  activo(4),  activo(5),  activo(6),  activo(8),
                               activo(9),  activo(10), activo(11), activo(12), activo(14), activo(15)};
      const auto pon = [barra](const bool (&e)[12], bool grabar) {
        const QSignalBlocker quieta(barra);
        barra->HabiManual(e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8], e[9], grabar, e[11]);
      };
      int grabadas = 0;
      const auto cuenta = QObject::connect(barra, &TnTool::BotGra, [&grabadas] { ++grabadas; });
      rechaza(barra->Ventana(), donde + "." + barra->objectName(), msg, false, true, [&] {
        pon(estado, true);
        barra->Pulsa(14);
        pon(estado, estado[10]);
      });
      QObject::disconnect(cuenta);
      if (grabadas) fallos << donde + "." + barra->objectName() + ": saved with \"1e3\" in an amount box";
    }
    // The same through every plain save button of the window ("Grabar",
    // "Guardar", found by its caption) and every button, action or toolbar
    // button whose handler the source scan finds writing what the window's
    // number boxes hold: the refusal comes first, before any other word.
    QSet<QPair<QObject*, int>> pulsados;
    for (QAbstractButton* boton : ventana->findChildren<QAbstractButton*>()) {
      const QString rotulo = boton->text().remove('&').trimmed();
      if (rotulo != QStringLiteral("Grabar") && rotulo != QStringLiteral("Guardar")) continue;
      if (!boton->isEnabled() || !boton->isVisible()) continue;
      pulsados.insert({boton, 0});
      rechaza(suya(ventana, boton), donde + "." + boton->objectName(), msg, true, true, [boton] { boton->click(); });
    }
    QList<QWidget*> partes = ventana->findChildren<QWidget*>();
    partes.prepend(ventana);
    for (const Grabacion& g : GrabacionesConImportes())
      for (QWidget* parte : partes) {
        if (QString::fromLatin1(parte->metaObject()->className()).section("::", -1) != g.clase) continue;
        if (g.objeto.isEmpty()) continue;  // a key filter: the scan alone
        for (QObject* o : parte->findChildren<QObject*>(g.objeto)) {
          const QString caso = donde + "." + g.objeto + " (" + g.senal + ")";
          if (auto* b = qobject_cast<QAbstractButton*>(o)) {
            if (!b->isEnabled() || !b->isVisible() || pulsados.contains({b, 0})) continue;
            pulsados.insert({b, 0});
            rechaza(suya(ventana, b), caso, msg, true, false, [b] { b->click(); });
          } else if (auto* a = qobject_cast<QAction*>(o)) {
            if (!a->isEnabled() || pulsados.contains({a, 0})) continue;
            pulsados.insert({a, 0});
            rechaza(suya(ventana, parte), caso, msg, true, false, [a] { a->trigger(); });
          } else if (auto* barra = qobject_cast<TnTool*>(o)) {
            // The toolbar's own buttons by the signal the handler takes.
            static const QHash<QString, int> botones{{"BotAna", 2},  {"BotImp", 6},  {"BotBot1", 10},
                                                     {"BotBot2", 11}, {"BotBot3", 12}};
            const int n = botones.value(g.senal);
            if (!n || !barra->BotonActivo(n) || !barra->Boton(n)->isVisible() || pulsados.contains({barra, n}))
              continue;
            pulsados.insert({barra, n});
            rechaza(barra->Ventana(), caso, msg, true, false, [barra, n] { barra->Pulsa(n); });
          }
        }
      }
  }

  // The window whose boxes a save of `w` checks: its own window where that
  // is `ventana` or a window `ventana` opened, else `ventana` (a sub-window
  // of the main window).
  static QWidget* suya(QWidget* ventana, QWidget* w) {
    QWidget* propia = w->window();
    for (QWidget* p = propia; p; p = p->parentWidget())
      if (p == ventana) return propia;
    return ventana;
  }

  // Types "1e3" into each number box of `ventana` (the shown ones where
  // `vista`) in turn and runs `pulsa`, a save: no row of the open catalogs
  // changes, and what is said first is the refusal naming that box by its
  // caption. Unless `avisa` (a save the window always offers), a save that
  // says nothing (nothing to save in the state the walk left) is let be.
  void rechaza(QWidget* ventana, const QString& caso, ScriptedMessages& msg, bool vista, bool avisa,
               const std::function<void()>& pulsa) {
    QList<QPointer<TnControl::txtNum>> cajas;
    for (TnControl::txtNum* c : ventana->findChildren<TnControl::txtNum*>())
      if (!c->isReadOnly() && c->isEnabled() && (!vista || c->isVisible())) cajas << c;
    for (const QPointer<TnControl::txtNum>& caja : cajas) {
      if (!caja || !caja->isEnabled() || caja->isReadOnly()) continue;
      ++grabaciones;
      const QString antes = caja->text();
      TecleaImporte(caja, "1e3");
      const QStringList filas = FilasDeLasBases();
      const std::size_t mensajes = msg.asked().size();
      const QString donde = caso + ": save with \"1e3\" in " + caja->objectName();
      const QString aviso = TorRCom::ImporteIncorrecto(caja->titulo(), QStringLiteral("1e3"));
      pulsa();
      if (FilasDeLasBases() != filas) fallos << donde + " wrote to the database";
      if (msg.asked().size() > mensajes) {
        if (msg.asked()[mensajes].text != aviso)
          fallos << donde + " not refused naming the box (" + msg.asked()[mensajes].text + ")";
        else
          refusadas << caso;
      } else if (avisa) {
        fallos << donde + " refused without a message";
      }
      if (caja) caja->setText(antes);
    }
  }

  // Every row of every table of the open catalogs, one digest a table.
  static QStringList FilasDeLasBases() {
    QStringList v;
    for (db::Connection* c : {&MMain::ConexionPrincipal(), &MMain::ConexionBDEmpresa()}) {
      if (!c->isOpen()) continue;
      for (const QString& t : db::tables(*c)) {
        QStringList filas;
        for (auto rs = c->query("SELECT * FROM " + t); !rs->eof(); rs->moveNext()) {
          QStringList f;
          for (int i = 0; i < rs->fieldCount(); ++i) f << rs->value(i).toString();
          filas << f.join(QChar(0x1f));
        }
        filas.sort();
        v << t + ":" + QString::fromLatin1(QCryptographicHash::hash(filas.join('\n').toUtf8(),
                                                                   QCryptographicHash::Sha1).toHex());
      }
    }
    return v;
  }
};

}  // namespace testing_support
