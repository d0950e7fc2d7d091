#pragma once
// A window's keys, declared once: which key does what, on its press or its
// release, from whichever box of the window has the focus. The window sees
// its keys before its boxes (a line box, a list, the scroll area or the tab
// page that holds them would otherwise take the key: a list would turn, a
// scroll area would scroll). The window's handler and its tests read the same
// table.

#include <QList>
#include <QObject>
#include <QString>
#include <Qt>
#include <functional>

class QWidget;

namespace ui::teclas {

// What a key of the table does, as the user sees it.
enum class Efecto {
  Graba,     // saves the record (the window closes after a save)
  Sale,      // leaves the window
  Ayuda,     // opens the manual at the window's page
  Reverso,   // turns to the back page and back
  Ventana,   // opens another window over it
  Factura,   // invoices the record
  Cierra,    // closes the record (a case file's close)
  Nuevo,     // makes a new record (the next delivery note)
};

struct EntradaTecla {
  int tecla;              // Qt::Key
  bool alSoltar;          // acts on the key's release (its press is kept from the boxes)
  Efecto efecto;
  QString que;            // what it does, as the key's line of the window's help would say it
  std::function<void()> accion;
  // When it holds (null: always); otherwise the key is not the window's and
  // goes to the box. Rows of one key are tried in their order.
  std::function<bool()> cuando = {};
  // The press goes on to the box too (a box with its own action on the
  // key's press); the window acts on the release.
  bool pulsacionALaCaja = false;
  // Acts with Shift or Ctrl held as well (the action reads them from
  // Modificadores()).
  bool conModificadores = false;
};

class TablaTeclas : public QObject {
 public:
  // Watches the keys given to `ventana` or any box inside it (a window it
  // opens over itself keeps its own keys). `ventana` may be a window or a
  // form shown inside another window's area: the boxes counted are those
  // whose nearest window or table-holding form is `ventana`.
  TablaTeclas(QWidget* ventana, QList<EntradaTecla> entradas);
  ~TablaTeclas() override;

  const QList<EntradaTecla>& Entradas() const { return entradas_; }
  // The table a window declared; null for a window without one.
  static const TablaTeclas* De(const QWidget* ventana);
  // The Shift and Ctrl of the key being acted on.
  Qt::KeyboardModifiers Modificadores() const { return modificadores_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QWidget* ventana_;
  QList<EntradaTecla> entradas_;
  bool esSuya(QWidget* w) const;
  const EntradaTecla* entrada(int tecla, Qt::KeyboardModifiers m) const;
  int pulsada_ = 0;
  int desplegable_ = 0;  // the Esc given while a list or a menu was open, until its press or release
  Qt::KeyboardModifiers modificadores_;  // the release-acting key whose press was given to this window
};

}  // namespace ui::teclas
