#include "ui/dialogs/TurnoEventos.h"

#include "db/Database.h"
#include "db/OpenUnits.h"
#include "ui/dialogs/Frmprogre.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace ui {

void TurnoEventos(QEventLoop::ProcessEventsFlags flags, std::source_location donde) {
  QString archivo = QString::fromUtf8(donde.file_name());
  if (const qsizetype i = archivo.lastIndexOf(QLatin1String("/src/")); i >= 0) archivo = archivo.mid(i + 1);
  db::checkNoOpenWriteUnit(QStringLiteral("event-loop turn at %1:%2").arg(archivo).arg(donde.line()));
  QCoreApplication::processEvents(flags);
}

namespace {
void repinta(QWidget* w) {
  if (!w || !w->isVisible()) return;
  // Layouts and pending paints of that window alone, then the paint itself:
  // posted events of other objects (timers, sockets, queued calls) wait.
  QCoreApplication::sendPostedEvents(w, QEvent::LayoutRequest);
  w->repaint();
}
}  // namespace

void RepintaProgreso(QWidget* ventana) {
  if (Frmprogre::Existe()) repinta(Frmprogre::Instancia());
  if (ventana) repinta(ventana->window());
}

void Pausa(QWidget* ventana, std::source_location donde) {
  if (db::openWriteUnit() || db::holdsRunOrNumberingLock()) RepintaProgreso(ventana);
  else TurnoEventos(QEventLoop::AllEvents, donde);
}

}  // namespace ui
