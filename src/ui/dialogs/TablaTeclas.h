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
};

struct EntradaTecla {
  int tecla;              // Qt::Key
  bool alSoltar;          // acts on the key's release (its press is kept from the boxes)
  Efecto efecto;
  QString que;            // what it does, as the key's line of the window's help would say it
  std::function<void()> accion;
};

class TablaTeclas : public QObject {
 public:
  // Watches the keys given to `ventana` or any box inside it (a window it
  // opens over itself keeps its own keys).
  TablaTeclas(QWidget* ventana, QList<EntradaTecla> entradas);
  ~TablaTeclas() override;

  const QList<EntradaTecla>& Entradas() const { return entradas_; }
  // The table a window declared; null for a window without one.
  static const TablaTeclas* De(const QWidget* ventana);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QWidget* ventana_;
  QList<EntradaTecla> entradas_;
  int pulsada_ = 0;  // the release-acting key whose press was given to this window
};

}  // namespace ui::teclas
