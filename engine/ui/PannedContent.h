#pragma once
// Marks a picture larger than the screen that pans and zooms in front of the player (a map):
// its pieces cross the screen's edges and the safe area by design, so the layout rules
// (LayoutAudit) leave everything under it out. Controls belong beside it, not inside it.

#include "engine/core/Component.h"

namespace Engine {

class PannedContent final : public Component {};

}  // namespace Engine
