#pragma once
// The one place through which every message box, question, input prompt and
// error window of the program is shown. The user-interface layer installs the
// real windows as the presenter; tests install a scripted presenter so that no
// test and no headless run ever waits on a dialog.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

namespace seam {

// Button numbers as message boxes report them.
enum Button : int { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct Request {
  enum class Kind { Message, Input, Error };
  Kind kind = Kind::Message;
  QString text;            // the message or the prompt
  QString title;           // caption of the window
  int style = 0;           // message-box style code (buttons + icon + default button)
  QStringList captions;    // button set 6: the caller's captions, buttons 1 to 4
  QString defaultText;     // input prompts: the text offered
  bool password = false;   // input prompts: typed text hidden
  // error window
  std::int32_t errorNumber = 0;
  QString errorDescription;
  QString statement;
};

struct Answer {
  int button = Ok;         // the button chosen (Button numbering)
  QString text{};          // input prompts: what was typed
  bool accepted = true;    // input prompts: false when cancelled
  bool closeProgram = false;  // error window: the user chose to end the program
};

using Presenter = std::function<Answer(const Request&)>;

// Installs the presenter; returns the one it replaces. An empty presenter
// restores the built-in one.
Presenter setPresenter(Presenter presenter);

// Shows the request through the installed presenter. A request while a
// writing unit of work is open on this thread is reported first
// (db::checkNoOpenWriteUnit), and shown all the same.
Answer ask(const Request& request);

// Convenience forms.
int message(const QString& text, int style = 0, const QString& title = {});
Answer input(const QString& prompt, const QString& title = {}, const QString& defaultText = {},
             bool password = false);

// The program's message box offers, by style And 7:
//   1 "&Aceptar" 1, "&Cancelar" 2;  3 "&Si" 6, "&No" 7, "&Cancelar" 2;
//   4 "&Si" 6, "&No" 7;  5 "&Reintentar" 4, "&Cancelar" 2;
//   6 the caller's captions on buttons 1 to 4, each only when not empty,
//     answering their position (none at all: "&Aceptar" 1);
//   0, 2 and 7 "&Aceptar" 1 alone.
// The default button (style And 0x300) is 1 for 0, 2 for 256, 3 for 512 and,
// for 768, the one the previous box had; when the set does not show it, the
// first button shown is the default.
struct StyleButton {
  QString caption = QStringLiteral("Cmd");
  int result = 0;   // Button numbering, or the position in set 6
  int picture = 0;  // picture of the label image list, 0 none
  bool shown = false;
};
using ButtonSet = std::array<StyleButton, 4>;
ButtonSet buttonSetOfStyle(int style, const QStringList& captions = {});
// Number (1 to 3) of the default button for a style, given the previous one.
int defaultButtonNumber(int style, int previous);
// The default button number the last message box took (0 before the first).
int lastDefaultButton();
void setLastDefaultButton(int number);

// The answers of the buttons a style offers, in order, and the answer of the
// default button (the previous box's default counts for 768).
QList<int> buttonsOfStyle(int style, const QStringList& captions = {});
int defaultButtonOfStyle(int style, const QStringList& captions = {});

// Answer given when nobody can be asked (no presenter, no screen): the default
// button of the style, a cancelled input, "Continuar" in the error window.
Answer unattendedAnswer(const Request& request);

}  // namespace seam
