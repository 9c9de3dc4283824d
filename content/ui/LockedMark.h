#pragma once
// A lock beside a message while it reads "Locked" (what a button says of an upgrade not yet to be
// had), with the message moved right to make room for it; other messages ("MAX") stand alone.

#include "game/core/TolvaneBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Content {

class LockedMark final : public Tolvane::Core::TolvaneBehaviour {
public:
    static constexpr const char* kLocked = "Locked";

    // Designer values.
    Engine::Ref<Engine::Text> message;  // stretched over its field
    Engine::Ref<Engine::GameObject> lock;
    float room = 30.0f;  // canvas units the message gives up on its left while the lock shows

    void LateUpdate() override;
};

}  // namespace Content
