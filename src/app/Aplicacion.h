#pragma once
// The programs' application object: every event goes through a last guard.
// An error that a window's handler lets escape (a database error, any other
// exception) is shown in the error window and logged, as a failed statement
// is, and the program goes on; only the error window's "Cerrar el programa"
// ends it.

#include <QApplication>
#include <functional>

namespace arranque {

// Runs one delivery of an event; an exception that escapes it is shown in the
// error window and the event counts as not handled (false).
bool Protegido(const std::function<bool()>& entrega);

}  // namespace arranque

class AplicacionMorvan : public QApplication {
 public:
  AplicacionMorvan(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receptor, QEvent* evento) override;
};
