#pragma once
// Sees every request any ScriptedMessages answers, nested scripts included
// (a harness whose windows script their own answers), while it is set.

#include "seam/MessageSeam.h"

#include <functional>

namespace testing_support {

std::function<void(const seam::Request&)>& ObservadorMensajes();

}  // namespace testing_support
