#pragma once
// Kept for scenes that still carry it; shows nothing.

#include "game/core/TolvaneBehaviour.h"

namespace Tolvane::Core {

class FPSDisplay : public TolvaneBehaviour {};

}  // namespace Tolvane::Core
