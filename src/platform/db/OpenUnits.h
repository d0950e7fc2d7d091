#pragma once
// The watch over open units of work (see db::checkNoOpenWriteUnit in
// Database.h) at the event loop itself: the first writing unit a thread
// opens connects that thread's event dispatcher (its aboutToBlock and
// awake), so any turn of its loop while a writing unit is open there (a
// dialog's exec(), a QEventLoop, a file or print dialog, a picker,
// processEvents) is reported as a box would be. Each unit is reported once,
// with the first box or turn found inside it.

#include <QString>
#include <functional>

namespace db {

// Whether this thread holds a run lock (db::RunLock) or a numbering lock
// (Connection::lockNumbering) now. A box or an event-loop turn while one is
// held, even with no writing unit open, is reported as one inside a unit
// (the report's unit names the lock as its caller: "run lock NAME", "numbering
// lock NAME"): every other workstation's run of that name waits for it.
bool holdsRunOrNumberingLock();

// What turns the event loop, as the user interface tells it (the modal
// window or the popup at work), for the report of a turn the event
// dispatcher sees; without it the report says only that the loop turned.
// Returns the one it replaces.
using EventLoopTurnText = std::function<QString()>;
EventLoopTurnText setEventLoopTurnText(EventLoopTurnText text);

// A program started by a test program (a second workstation, the installer)
// inherits this variable from it: there a box or a turn inside a writing
// unit writes the report on the error output and ends the program with
// kOpenUnitExitCode, whatever report it installed, so the test that started
// it fails. The test program sets the variable for the programs it starts
// and turns the ending off for its own process.
inline constexpr const char* kOpenUnitsFatalVariable = "MORVAN_TEST_OPEN_UNITS_FATAL";
inline constexpr int kOpenUnitExitCode = 86;
void setOpenUnitsFatal(bool fatal);

}  // namespace db
