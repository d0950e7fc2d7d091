#include "parties/EnganchesParties.h"

namespace parties {

void InstalaVentanas() {}

}  // namespace parties
