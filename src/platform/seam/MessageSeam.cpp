#include "seam/MessageSeam.h"

#include <QDebug>

namespace seam {
namespace {
Presenter& installed() {
  static Presenter p;
  return p;
}
}  // namespace

Presenter setPresenter(Presenter presenter) {
  Presenter old = std::move(installed());
  installed() = std::move(presenter);
  return old;
}

QList<int> buttonsOfStyle(int style) {
  switch (style & 0x7) {
    case 1: return {Ok, Cancel};
    case 2: return {Abort, Retry, Ignore};
    case 3: return {Yes, No, Cancel};
    case 4: return {Yes, No};
    case 5: return {Retry, Cancel};
    default: return {Ok};
  }
}

int defaultButtonOfStyle(int style) {
  const QList<int> buttons = buttonsOfStyle(style);
  const int index = (style & 0x300) >> 8;  // 0, 256, 512, 768
  return index < buttons.size() ? buttons[index] : buttons.first();
}

Answer unattendedAnswer(const Request& request) {
  Answer a;
  switch (request.kind) {
    case Request::Kind::Message:
      a.button = defaultButtonOfStyle(request.style);
      break;
    case Request::Kind::Input:
      a.button = Cancel;
      a.accepted = false;
      break;
    case Request::Kind::Error:
      a.button = Ok;
      break;
  }
  return a;
}

Answer ask(const Request& request) {
  if (installed()) return installed()(request);
  qWarning().noquote() << "[unattended]" << request.title << ":" << request.text
                       << request.errorDescription;
  return unattendedAnswer(request);
}

int message(const QString& text, int style, const QString& title) {
  Request r;
  r.kind = Request::Kind::Message;
  r.text = text;
  r.style = style;
  r.title = title;
  return ask(r).button;
}

Answer input(const QString& prompt, const QString& title, const QString& defaultText,
             bool password) {
  Request r;
  r.kind = Request::Kind::Input;
  r.text = prompt;
  r.title = title;
  r.defaultText = defaultText;
  r.password = password;
  return ask(r);
}

}  // namespace seam
