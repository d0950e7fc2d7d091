#pragma once
// The one place through which every message box, question, input prompt and
// error window of the program is shown. The user-interface layer installs the
// real windows as the presenter; tests install a scripted presenter so that no
// test and no headless run ever waits on a dialog.

#include <QString>
#include <QStringList>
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
  QString defaultText;     // input prompts: the text offered
  bool password = false;   // input prompts: typed text hidden
  // error window
  std::int32_t errorNumber = 0;
  QString errorDescription;
  QString statement;
};

struct Answer {
  int button = Ok;         // the button chosen (Button numbering)
  QString text;            // input prompts: what was typed
  bool accepted = true;    // input prompts: false when cancelled
  bool closeProgram = false;  // error window: the user chose to end the program
};

using Presenter = std::function<Answer(const Request&)>;

// Installs the presenter; returns the one it replaces. An empty presenter
// restores the built-in one.
Presenter setPresenter(Presenter presenter);

// Shows the request through the installed presenter.
Answer ask(const Request& request);

// Convenience forms.
int message(const QString& text, int style = 0, const QString& title = {});
Answer input(const QString& prompt, const QString& title = {}, const QString& defaultText = {},
             bool password = false);

// The buttons a style offers, in order, and the one that is the default.
QList<int> buttonsOfStyle(int style);
int defaultButtonOfStyle(int style);

// Answer given when nobody can be asked (no presenter, no screen): the default
// button of the style, a cancelled input, "Continuar" in the error window.
Answer unattendedAnswer(const Request& request);

}  // namespace seam
