#pragma once
// The one way work lets the event loop run, beside the progress window
// (Frmprogre). Two kinds of pause:
//
// - TurnoEventos: the event loop runs (windows repaint, the user may press a
//   stop button, timers fire: the main window's timed imports among them).
//   Only outside a writing unit of work: a turn while one is open is reported
//   as a box would be (db::checkNoOpenWriteUnit), then taken.
// - RepintaProgreso: the progress window (and the window given) repaints at
//   once, and nothing else runs: no user input, no timer. The pause for a long
//   run inside a unit of work.
//
// Work never calls QCoreApplication::processEvents itself.

#include <QEventLoop>
#include <source_location>

class QWidget;

namespace ui {

void TurnoEventos(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents,
                  std::source_location donde = std::source_location::current());

// `ventana`: a window of the run's own that shows its progress (a counter, a
// bar), repainted with the progress window; may be null.
void RepintaProgreso(QWidget* ventana = nullptr);

// The pause of a long run that may go on inside a unit of work or outside
// one: a turn of the event loop where no writing unit is open and no run or
// numbering lock is held, else RepintaProgreso.
void Pausa(QWidget* ventana = nullptr, std::source_location donde = std::source_location::current());

}  // namespace ui
