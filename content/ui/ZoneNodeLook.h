#pragma once
// How one zone's node reads on the zone map, from where the campaign stands: a zone reached (the
// one just finished and those before it, on which the map puts its cleared marks), the zone ahead
// (with a pin over it), or a zone still locked (greyed, under a lock instead of its number).
// Content wires the map's onMapOpened to Refresh: the campaign moves on only while the map is shut.

#include "game/core/TolvaneBehaviour.h"
#include "game/progression/ZoneManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>

namespace Content {

class ZoneNodeLook final : public Tolvane::Core::TolvaneBehaviour {
public:
    enum class State { Reached, Ahead, Locked };

    // Designer values.
    int32_t index = 0;  // the zone's, from 0
    const ZoneManager* zoneManager = nullptr;
    Engine::Ref<Engine::Image> node;
    Engine::Ref<Engine::GameObject> number, lock, pin;
    Engine::Color reachedColor{}, lockedColor{};

    // The state of zone `index` while the map shows the passing of the zone manager's Zone.
    static State StateOf(int32_t index, const ZoneManager& zones);

    // Shows the state of zone `index` now.
    void Refresh();
};

// A caption that fades with the image it stands on (the tweens fade images only): its text keeps
// the image's alpha.
class FadesWith final : public Tolvane::Core::TolvaneBehaviour {
public:
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Text> text;
    float fullAlpha = 1.0f;  // the image's alpha at which the text is fully shown
    void LateUpdate() override;
};

}  // namespace Content
