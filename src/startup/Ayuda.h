#pragma once
// The help wrapper on one help document. This platform has no compiled help
// viewer: every method opens the document (the part of HelpFile before "::/")
// with the desktop's viewer for its kind of file; the pop-up text shows as a
// tool tip by the active window. Results: 1 when the document was handed to
// the viewer (or the pop-up shown), 0 on failure.

#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

namespace MMain {

class cHtmlHelp {
 public:
  std::int32_t hwnd = 0;  // owner window; 0 = the desktop
  QString HelpFile;       // the help document, optionally "::/" + a topic path

  std::int32_t DisplayContext(std::int32_t TopicNum);
  std::int32_t DisplayTopic(const QString& TopicName);
  std::int32_t PopUp(const QString& text);
  std::int32_t DisplaySearch();
  std::int32_t DisplayTOC();
  std::int32_t DisplayIndex(const QString& sKeyWord);
  std::int32_t HelpContextPop(QWidget* elControl);
  std::int32_t HelpContext(QWidget* elControl, const QString& laVentana);

  // HelpFile cut before its first "::/" and trimmed.
  QString ParteFichero() const;

  // Opens a local file with the desktop's viewer (replaceable in tests).
  static std::function<bool(const QString& fichero)>& Abridor();

 private:
  std::int32_t abrir(const QString& fichero) const;
};

// The wrapper on the application's help file (FicheroAyuda), set at start-up.
cHtmlHelp& AyudaHtml();

}  // namespace MMain
