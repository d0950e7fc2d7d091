#include "startup/Ayuda.h"

#include "paths/Paths.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QToolTip>
#include <QUrl>
#include <QWidget>

namespace MMain {

std::function<bool(const QString&)>& cHtmlHelp::Abridor() {
  static std::function<bool(const QString&)> abridor = [](const QString& fichero) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(fichero));
  };
  return abridor;
}

QString cHtmlHelp::ParteFichero() const {
  const qsizetype corte = HelpFile.indexOf(QStringLiteral("::/"));
  return (corte < 0 ? HelpFile : HelpFile.left(corte)).trimmed();
}

std::int32_t cHtmlHelp::abrir(const QString& fichero) const {
  if (fichero.isEmpty()) return 0;
  const QString ruta = paths::local(fichero);
  if (!QFileInfo(ruta).isFile()) return 0;
  return Abridor() && Abridor()(ruta) ? 1 : 0;
}

std::int32_t cHtmlHelp::DisplayContext(std::int32_t) { return abrir(ParteFichero()); }
std::int32_t cHtmlHelp::DisplayTopic(const QString&) { return abrir(ParteFichero()); }
std::int32_t cHtmlHelp::DisplaySearch() { return abrir(ParteFichero()); }
std::int32_t cHtmlHelp::DisplayTOC() { return abrir(ParteFichero()); }
std::int32_t cHtmlHelp::DisplayIndex(const QString&) { return abrir(ParteFichero()); }

std::int32_t cHtmlHelp::PopUp(const QString& text) {
  QWidget* activa = QApplication::activeWindow();
  if (!activa || text.isEmpty()) return 0;
  // Beside the active window, half-way down, as the pop-up of the help viewer.
  const QPoint p = activa->mapToGlobal(QPoint(24, activa->height() / 2 + 16));
  QToolTip::showText(p, text, activa);
  return 1;
}

std::int32_t cHtmlHelp::HelpContextPop(QWidget* elControl) {
  QWidget* control = elControl ? elControl : QApplication::focusWidget();
  if (!control) return 0;
  return abrir(ParteFichero());
}

std::int32_t cHtmlHelp::HelpContext(QWidget* elControl, const QString&) {
  QWidget* control = elControl ? elControl : QApplication::focusWidget();
  if (!control) return 0;
  return abrir(ParteFichero());
}

cHtmlHelp& AyudaHtml() {
  static cHtmlHelp ayuda;
  return ayuda;
}

}  // namespace MMain
