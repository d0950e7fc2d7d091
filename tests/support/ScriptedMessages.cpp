#include "support/ScriptedMessages.h"

#include "support/ObservadorMensajes.h"

#include <gtest/gtest.h>

namespace testing_support {

ScriptedMessages::ScriptedMessages() {
  previous_ = seam::setPresenter([this](const seam::Request& r) { return respond(r); });
}
ScriptedMessages::~ScriptedMessages() { seam::setPresenter(previous_); }

ScriptedMessages& ScriptedMessages::button(int b) {
  seam::Answer a;
  a.button = b;
  queue_.push_back(a);
  return *this;
}
ScriptedMessages& ScriptedMessages::text(const QString& typed) {
  seam::Answer a;
  a.text = typed;
  queue_.push_back(a);
  return *this;
}
ScriptedMessages& ScriptedMessages::cancel() {
  seam::Answer a;
  a.button = seam::Cancel;
  a.accepted = false;
  queue_.push_back(a);
  return *this;
}
ScriptedMessages& ScriptedMessages::closeProgram() {
  seam::Answer a;
  a.closeProgram = true;
  queue_.push_back(a);
  return *this;
}
ScriptedMessages& ScriptedMessages::answer(const seam::Answer& a) {
  queue_.push_back(a);
  return *this;
}

int ScriptedMessages::count(seam::Request::Kind kind) const {
  int n = 0;
  for (const auto& r : asked_) n += r.kind == kind ? 1 : 0;
  return n;
}

std::function<void(const seam::Request&)>& ObservadorMensajes() {
  static std::function<void(const seam::Request&)> o;
  return o;
}

seam::Answer ScriptedMessages::respond(const seam::Request& r) {
  asked_.push_back(r);
  if (ObservadorMensajes()) ObservadorMensajes()(r);
  if (queue_.empty()) {
    if (!allowUnscripted_)
      ADD_FAILURE() << "Unexpected dialog: " << r.title.toStdString() << ": " << r.text.toStdString()
                    << r.errorDescription.toStdString();
    return seam::unattendedAnswer(r);
  }
  seam::Answer a = queue_.front();
  queue_.pop_front();
  return a;
}

}  // namespace testing_support
