#pragma once
// An animator's parameters: named floats and triggers that game code sets and the animation
// state machine reads. Until animation playback lands this is the parameter store alone, which is
// all that game code and tweens touch.

#include "engine/core/Component.h"

#include <map>
#include <string>
#include <string_view>

namespace Engine {

class Animator final : public Component {
public:
    // The float parameter `name`; 0 if it was never set.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);

    // Raises the trigger `name` until the state machine consumes it (or ResetTrigger).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

private:
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, bool, std::less<>> triggers;
};

}  // namespace Engine
