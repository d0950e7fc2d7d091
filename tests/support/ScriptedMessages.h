#pragma once
// Answers the program's message boxes, prompts and error windows from a script
// and keeps a transcript of what was asked. Installed for the lifetime of the
// object; an unexpected question fails the running test.

#include "seam/MessageSeam.h"

#include <deque>
#include <vector>

namespace testing_support {

class ScriptedMessages {
 public:
  ScriptedMessages();
  ~ScriptedMessages();

  // Queue the next answers, in order.
  ScriptedMessages& button(int b);
  ScriptedMessages& text(const QString& typed);
  ScriptedMessages& cancel();
  ScriptedMessages& closeProgram();
  ScriptedMessages& answer(const seam::Answer& a);
  // Without a queued answer: give the unattended answer instead of failing.
  void allowUnscripted(bool allow = true) { allowUnscripted_ = allow; }

  const std::vector<seam::Request>& asked() const { return asked_; }
  const seam::Request& last() const { return asked_.back(); }
  int count(seam::Request::Kind kind) const;
  void clear() { asked_.clear(); }

 private:
  seam::Answer respond(const seam::Request& r);
  std::deque<seam::Answer> queue_;
  std::vector<seam::Request> asked_;
  seam::Presenter previous_;
  bool allowUnscripted_ = false;
};

}  // namespace testing_support
