#pragma once
// Marks that tell the layout rules (LayoutAudit) what a piece of the screen is for.
//
// - Callout: an overlay that points at one control, as a tutorial's hint does. It stands over the
//   screen (often over a dimmed layer) beside its control and must hide no other control or label,
//   dimmed or not: half a button showing under a hint reads as a fault, and a hint over the
//   wrong button points at it.
// - Landmark: a place a player reads off panned content, as a map's node. The content itself may
//   run past the screen's edges, but where a landmark is on the screen nothing drawn over it (a
//   heading, a banner, a button) may hide it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Engine {

class Callout final : public Component {
public:
    Ref<Transform> target;  // what it points at: its own control and that control's parts
};

class Landmark final : public Component {};

}  // namespace Engine
