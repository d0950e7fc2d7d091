#include "seam/MessageSeam.h"

#include "db/Database.h"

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

ButtonSet buttonSetOfStyle(int style, const QStringList& captions) {
  ButtonSet set;
  auto put = [&set](int i, const QString& caption, int result, int picture) {
    set[i].caption = caption;
    set[i].result = result;
    set[i].picture = picture;
    set[i].shown = true;
  };
  switch (style & 7) {
    case 1:
      put(0, QStringLiteral("&Aceptar"), Ok, 12);
      put(1, QStringLiteral("&Cancelar"), Cancel, 6);
      break;
    case 3:
      put(0, QStringLiteral("&Si"), Yes, 12);
      put(1, QStringLiteral("&No"), No, 6);
      put(2, QStringLiteral("&Cancelar"), Cancel, 17);
      break;
    case 4:
      put(0, QStringLiteral("&Si"), Yes, 12);
      put(1, QStringLiteral("&No"), No, 6);
      break;
    case 5:
      put(0, QStringLiteral("&Reintentar"), Retry, 12);
      put(1, QStringLiteral("&Cancelar"), Cancel, 6);
      break;
    case 6: {
      bool any = false;
      for (int i = 0; i < 4; ++i) {
        const QString c = captions.value(i);
        if (c.isEmpty()) continue;
        put(i, c, i + 1, 0);
        any = true;
      }
      // Without any caption the box could not be closed: it offers "&Aceptar".
      if (!any) put(0, QStringLiteral("&Aceptar"), Ok, 12);
      break;
    }
    default:
      put(0, QStringLiteral("&Aceptar"), Ok, 12);
      break;
  }
  return set;
}

int defaultButtonNumber(int style, int previous) {
  switch (style & 0x300) {
    case 0: return 1;
    case 0x100: return 2;
    case 0x200: return 3;
    default: return previous;
  }
}

namespace {
int& lastDefault() {
  static int n = 0;
  return n;
}
}  // namespace

int lastDefaultButton() { return lastDefault(); }
void setLastDefaultButton(int number) { lastDefault() = number; }

QList<int> buttonsOfStyle(int style, const QStringList& captions) {
  QList<int> r;
  for (const StyleButton& b : buttonSetOfStyle(style, captions))
    if (b.shown) r.append(b.result);
  return r;
}

int defaultButtonOfStyle(int style, const QStringList& captions) {
  const ButtonSet set = buttonSetOfStyle(style, captions);
  const int n = defaultButtonNumber(style, lastDefaultButton());
  if (n >= 1 && n <= 3 && set[n - 1].shown) return set[n - 1].result;
  for (const StyleButton& b : set)
    if (b.shown) return b.result;
  return Ok;
}

Answer unattendedAnswer(const Request& request) {
  Answer a;
  switch (request.kind) {
    case Request::Kind::Message:
      a.button = defaultButtonOfStyle(request.style, request.captions);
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
  // A box while a writing unit of work is open holds its locks for as long as
  // the user takes: named (error log, or the running test fails), then shown.
  db::checkNoOpenWriteUnit(request.text.isEmpty() ? request.errorDescription : request.text);
  if (installed()) return installed()(request);
  qWarning().noquote() << "[unattended]" << request.title << ":" << request.text
                       << request.errorDescription;
  const Answer a = unattendedAnswer(request);
  // An unattended box counts as shown for the next box's default button.
  if (request.kind == Request::Kind::Message)
    setLastDefaultButton(defaultButtonNumber(request.style, lastDefaultButton()));
  return a;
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
