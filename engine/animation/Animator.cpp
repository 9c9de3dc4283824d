#include "engine/animation/Animator.h"

namespace Engine {

float Animator::GetFloat(std::string_view name) const {
    const auto found = floats.find(name);
    return found == floats.end() ? 0.0f : found->second;
}

void Animator::SetFloat(std::string_view name, float value) {
    const auto found = floats.find(name);
    if (found == floats.end()) {
        floats.emplace(std::string(name), value);
    } else {
        found->second = value;
    }
}

void Animator::SetTrigger(std::string_view name) {
    const auto found = triggers.find(name);
    if (found == triggers.end()) {
        triggers.emplace(std::string(name), true);
    } else {
        found->second = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    const auto found = triggers.find(name);
    if (found != triggers.end()) found->second = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const auto found = triggers.find(name);
    return found != triggers.end() && found->second;
}

}  // namespace Engine
